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
//      before is never trusted: another station may have changed it since. (A caller whose
//      change depends on the whole record plans it inside the change, from this read.)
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
// Whoever settles another owner's pending change first leaves that owner a receipt (the hidden
// ".<name>.settled", one owner a line): the owner may have died between writing its change and
// noting that in its own record, and its recovery must still find that the change is in. The
// owner drops its receipt once its own record notes the change.
//
// A change must not update another shared record under the same name from inside the routine:
// locks are per open file, so a second lock on the same record waits for ever.
//
// Files that are not list files (journals, which grow by appending) take the lock alone through
// with_shared_lock and keep invariants 2-6 themselves.
//
// Folder operations. A record's lock is taken while holding its folder's lock shared, so one
// operation over many records of a folder (an import) holds the folder's lock alone,
// exclusively, for its whole length: every other station's update of a record there waits for
// it, and its own updates take no lock of their own (no lock file is made per record).
#pragma once

#include "storage/list_files.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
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

// update_shared_record for a record the caller has found missing, with no pending change beside
// it, in a listing of the folder taken while it holds the folder's lock (with_folder_lock): the
// change is given kSharedMissing and the record is written as a new file, nothing looked up.
// Outside that lock it is update_shared_record.
[[nodiscard]] int create_listed_record(int folder, std::string_view name, int list,
                                       const SharedChange& change, bool flush = kFlushToDisk,
                                       const std::function<void()>& written = {});

// Runs `work` with the lock of the file `name` of folder `folder` held, giving it the file's path
// (the existing file, found ignoring case, or where a new one goes). Result: kNoFolderErr or
// another lookup error, the lock's error (work not run), else work's result.
[[nodiscard]] int with_shared_lock(int folder, std::string_view name,
                                   const std::function<int(const std::string& path)>& work);

// Runs `work` holding folder `folder`'s own lock exclusively (see "Folder operations"): the
// shared-record routines called inside it for that folder lock nothing more. Result:
// kNoFolderErr, the lock's error (work not run), else work's result.
[[nodiscard]] int with_folder_lock(int folder, const std::function<int()>& work);

// What one step of a pending change does to entry `entry` of the record, applied in order to the
// record as it is when the change is settled (so two stations' changes both count):
enum EntryOp : int {
    kOpAdd = 0,        // grows by `delta`, written back with `mask` (empty: plain number text)
    kOpAddFloor = 1,   // as kOpAdd, but a result below 0 becomes 0
    kOpSet = 2,        // becomes `text`
    kOpSetIfEmpty = 3, // becomes `text` when it is empty
    kOpCopy = 4,       // becomes the text of entry `delta`
    kOpAverage = 5, // (delta + its value, or delta when its value is 0) / 2, money-rounded, `mask`
    kOpRemoveLine = 6, // the first history line from entry 500 whose first field is `text` goes
    kOpAppendLine = 7, // `text` goes into the first free history entry from the last or 500
};

// One step of a pending change (above).
struct EntryAdd {
    EntryAdd() = default;
    EntryAdd(int entry_, double delta_, std::string mask_ = {}, int op_ = kOpAdd,
             std::string text_ = {})
        : entry(entry_), delta(delta_), mask(std::move(mask_)), op(op_), text(std::move(text_)) {}

    int entry = 0;
    double delta = 0;
    std::string mask;
    int op = kOpAdd;
    std::string text;
};

// The first history entry of contact, item and gift-card records, and the last one searched.
inline constexpr long kFirstHistoryEntry = 500;
inline constexpr long kLastHistoryEntry = 100000;

// Applies the steps to string list `list` in order.
void apply_entry_ops(int list, const std::vector<EntryAdd>& ops);

// Reads the list file `name` of folder `folder` into string list `list` under its lock, after
// settling its pending change. 0, kFileNotFound (the list then empty), or the read's or lock's
// status.
[[nodiscard]] int read_shared_record(int folder, std::string_view name, int list);

// Adds `adds` to the shared list file once for `owner` (one effect of a posting), through a
// pending change (above). `pended` tells that the owner's record notes its pending change as
// written (its recovery then only settles what is left); `mark_pended` notes that durably (or
// fails, which stops here): it runs once the pending change is on disk and before the record
// changes, or when a receipt tells that the change is in. Completed twice, or after a completion
// killed at any step, the change still counts once. 0 when the change is in the record;
// otherwise the failing step's status (retry safe).
[[nodiscard]] int add_shared_once(int folder, std::string_view name, int list,
                                  const std::string& owner, const std::vector<EntryAdd>& adds,
                                  bool pended, const std::function<int()>& mark_pended);

// Holds. A change that spends a balance (a customer's credit or points, a gift card) must not
// take it below zero, and the check and the spend must be one step for every station. The
// owner locks the record, checks it, and writes a hold beside it (the hidden ".<name>.held":
// owner and change) before its own commit becomes durable, all under the lock; only then is the
// lock released. A hold is never applied by anyone but its owner (its commit is the owner's to
// know), and every station's check counts the holds as spent. Once committed, the owner turns its
// hold into a pending change (above); whoever settles that pending change also drops the hold, so
// a hold still there means its pending change was never written. A posting that never committed
// drops its hold.
struct SharedReservation {
    SharedReservation(int folder_, std::string name_, int entry_, std::vector<EntryAdd> adds_)
        : folder(folder_), name(std::move(name_)), entry(entry_), adds(std::move(adds_)) {}

    int folder = 0;
    std::string name;
    int entry = 0; // the balance; it plus the holds plus this change's kOpAdd steps stays >= 0
    std::vector<EntryAdd> adds;
};

// Locks every record (in name order, so stations never wait on each other in a ring), settles
// and checks each, writes the holds, runs `commit` with the locks held and releases them. 0 when
// held and committed; otherwise nothing is held: kSharedRefused with `refused` the index of a
// balance that does not cover its change, the read status of a record that is missing or cannot
// be read (`refused` its index too), or the status of a write or of `commit`. `available` gets
// what the refused balance holds for this station (balance less the holds).
[[nodiscard]] int reserve_shared(const std::vector<SharedReservation>& reservations, int list,
                                 const std::string& owner, const std::function<int()>& commit,
                                 int* refused = nullptr, double* available = nullptr);

// The owner's completion of its hold on a record: its pending change is written and settled.
// Safe to repeat: 0 once the change is in (the hold gone), else the failing step's status.
[[nodiscard]] int complete_hold(int folder, std::string_view name, int list,
                                const std::string& owner, const std::vector<EntryAdd>& adds);
// Drops the owner's hold (its posting never committed). 0 or the write's status.
[[nodiscard]] int drop_hold(int folder, std::string_view name, int list, const std::string& owner);
