// Queued replacements: whole-file atomic replacements (as replace_file makes them) done by one
// writer thread, so the main loop never waits on a flush of a slow disk.
//
// Invariants:
//   1. Queued writes are done in the order they were queued; a write queued while the write
//      before it, of the same file, still waits replaces that one (the file gets the newer
//      content once, the older is never written after it).
//   2. Every durable step the main thread takes (a flushed write, a rename, an append, a
//      delete; see durable_step) first waits until the queue is empty, so changes reach the
//      disk in the order the program made them, queued or not.
//   3. Anything that looks at a folder with a queued write of its own (settle_queued_writes_in)
//      waits for that write first, so it never reads a file older than the program's last
//      change of it, nor misses a file that is still being created.
//   4. Each write is the atomic replacement: the file on disk is always the old content or the
//      new, never torn. A crash before a write's rename leaves the old content (and perhaps a
//      hidden temporary that the next start removes); after it, the new.
// A write that fails is kept with its status until the main thread takes it (taken_failures),
// to be reported and retried there.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Queues the replacement of the file of `folder` named `disk_name` (found ignoring case as
// lookup_in_folder finds it; a new file takes the name as given) with `bytes`, flushed when
// `flush`. `path` gets the file's path. kNoErr, or lookup_in_folder's status when the folder
// cannot be looked at (nothing is queued).
int queue_replace_in_folder(const std::string& folder, const std::string& disk_name,
                            std::string bytes, bool flush, std::string& path);

// Waits until every queued write is done.
void settle_queued_writes();
// Waits until no write of a file in `folder` (a path as given to queue_replace_in_folder) is
// queued or under way; returns at once when none is.
void settle_queued_writes_in(const std::string& folder);
// True while a write is queued or under way.
bool queued_writes_pending();

struct QueuedWriteFailure {
    std::string path; // the file that was not written
    int status = 0;   // the failed step's status
};
// The writes that failed since the last call, oldest first.
std::vector<QueuedWriteFailure> taken_failures();

// True on the writer thread (its durable steps must not wait for the queue).
bool on_queued_writer();

} // namespace platform
