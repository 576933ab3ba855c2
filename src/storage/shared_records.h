// Shared records: files that several stations change (counters, totals, journals), updated by one
// station at a time.
//
// Every change of a shared record goes through one routine, update_shared_record, which keeps
// these invariants:
//   1. Lock. The record's lock is taken first (platform::FileLock: a POSIX record lock on the
//      record's hidden lock file, which is never replaced; it waits while another station holds
//      it). Nothing is read for the change or written without it: when the lock cannot be had the
//      result says so and the file is left as it is.
//   2. Re-read. The record is read again from disk under the lock. What this station held of it
//      before is never trusted: another station may have changed it since.
//   3. Change. The caller's change is applied to what was re-read. It may refuse (a counter that
//      cannot be read must not start again at 1); then nothing is written.
//   4. Replace. The file is replaced atomically (a temporary renamed over it), flushed to disk
//      first when it records money, so a crash leaves the old record or the new one.
//   5. Row. What memory keeps of the record follows the file: the string list holds exactly what
//      was written, and the caller's `written` step (a record-table row, a global) runs while the
//      lock is still held, only after a successful write.
//   6. Release. The lock is released when the routine returns, whatever happened.
//
// Pending changes. Posting changes shared records (day totals, a customer's credit) exactly once
// although the process may die at any moment. Its change is first written beside the record as
// a pending change (the hidden ".<name>.pending": its owner, the hash of the record's bytes when
// it was written, and what it adds to which entries), then applied, then the pending change is
// deleted. Whoever takes the record's lock next (the routine above, a reader, the owner's own
// recovery) settles a pending change first:
//   a. the record's bytes still hash to the base: the change was not applied; it is applied now;
//   b. they differ: it was applied (nothing else can write the record while it is pending);
// and the pending change is deleted. A record has at most one pending change at a time.
//
// A change must not update another shared record under the same name from inside the routine:
// locks are per open file, so a second lock on the same record waits for ever.
//
// Files that are not list files (journals, which grow by appending) take the lock alone through
// with_shared_lock and keep invariants 2-6 themselves.
#pragma once

#include "storage/list_files.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// How the record read under the lock came out, as the change sees it.
enum SharedReadState : int {
    kSharedRead = 0,    // the file was read; the list holds its entries
    kSharedMissing = 1, // there is no such file yet; the list is empty
    kSharedDamaged = 2, // the file is no list file (set aside by the reader); the list is empty
};

// A change's answer: write the list back, or refuse. Any value other than kSharedWrite refuses;
// it becomes the routine's result, so a caller may refuse with a status of its own.
inline constexpr int kSharedWrite = 0;
inline constexpr int kSharedRefused = 1;

// Applies itself to the string list the record was read into and answers kSharedWrite or a
// refusal.
using SharedChange = std::function<int(SharedReadState state)>;

// Updates the list file `name` of folder number `folder` under its lock: lock, re-read into string
// list `list` (emptied first), change, replace (flushed when `flush`), `written` (optional),
// release. Result:
//   0                    written;
//   the change's refusal nothing written;
//   kNoFolderErr         the folder slot holds no usable folder;
//   platform::kLockErr or the lock file's status: the lock could not be had; nothing read;
//   the read's status    the file exists but could not be read (permission, input/output): never
//                        taken for a missing file, never overwritten;
//   the write's status   the previous file stays whole.
[[nodiscard]] int update_shared_record(int folder, std::string_view name, int list,
                                       const SharedChange& change, bool flush = kFlushToDisk,
                                       const std::function<void()>& written = {});

// Runs `work` with the lock of the file `name` of folder `folder` held, giving it the file's path
// (the existing file, found ignoring case, or where a new one goes). Result: kNoFolderErr or
// another lookup error, the lock's error (work not run), else work's result.
[[nodiscard]] int with_shared_lock(int folder, std::string_view name,
                                   const std::function<int(const std::string& path)>& work);

// One addition of a pending change: entry `entry` of the list grows by `delta`, written back with
// `mask` (empty: plain number text).
struct EntryAdd {
    int entry = 0;
    double delta = 0;
    std::string mask;
};

// Reads the list file `name` of folder `folder` into string list `list` under its lock, after
// settling its pending change. 0, kFileNotFound (the list then empty), or the read's or lock's
// status.
[[nodiscard]] int read_shared_record(int folder, std::string_view name, int list);

// Adds `adds` to the shared list file once for `owner` (a posting's id), through a pending
// change (above). `pended` tells that the owner already wrote its pending change before (its
// recovery then only settles what is left); `mark_pended` runs once the pending change is on
// disk and before the record changes, and must record that durably (or fail, which stops here).
// 0 when the change is in the record; otherwise the failing step's status (retry safe).
[[nodiscard]] int add_shared_once(int folder, std::string_view name, int list,
                                  const std::string& owner, const std::vector<EntryAdd>& adds,
                                  bool pended, const std::function<int()>& mark_pended);
