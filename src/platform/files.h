// Files and folders: special folders, whole-file reads, atomic replacement, listings, locks,
// and the one step from a stored name to a name on disk.
//
// Paths here are native UTF-8 paths. Names that come from the system (record keys, clerk names,
// fixed file names) are Mac Roman texts and become disk names only through db_file_name(), so a
// key can never leave or hide in its folder. Results are the classic status codes (kNoErr = 0).
// Nothing here throws.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Status codes the callers test.
constexpr int kNoErr = 0;
constexpr int kIoErr = -36; // read or write failed
constexpr int kDiskFullErr = -34;
constexpr int kBadNameErr = -37;
constexpr int kFileNotFound = -43;
constexpr int kDuplicateName = -48; // "already exists"
constexpr int kPermissionErr = -54;
constexpr int kNotAFolder = -120;
constexpr int kLockErr = -47; // the lock could not be had (the share gives no record locks)
constexpr int kLockHeldErr = -5006; // a tried lock is held by another station or process

// The status of a failed system call, from its errno: the one mapping every file service uses.
int status_of_errno(int e);

enum class SpecialFolder {
    Documents,   // the user's documents folder
    Desktop,     // the user's desktop folder
    Preferences, // the user's configuration folder (per user and machine)
    Shared,      // the folder shared by all users of the machine
    Resources,   // the program's own resources folder
};

// The absolute path of a special folder (created when it is missing, except Resources).
std::string special_folder(SpecialFolder which);
// Points a special folder elsewhere (tests, and the located database folder); empty restores.
void set_special_folder(SpecialFolder which, const std::string& path);

std::string join_path(const std::string& folder, const std::string& name);
std::string file_name_of(const std::string& path); // last component
std::string parent_of(const std::string& path);

bool path_exists(const std::string& path);
bool is_folder(const std::string& path);
bool is_regular_file(const std::string& path);
int64_t file_size(const std::string& path); // -1 when missing

// The disk name of a stored name (Mac Roman in, UTF-8 out), one-to-one: "/" becomes ":" (as the
// original stored it), while ":", NUL, a leading "." and a "%" that would read as an escape are
// escaped ("%3A", "%00", "%2E", "%25"), so that no two names share a file, none is hidden or
// climbs out, and the empty name cannot name the folder itself. The length is cut to fit.
std::string db_file_name(std::string_view macroman_name);
// The stored name of a disk name: the reverse of db_file_name. A name stored in decomposed
// Unicode (as Mac disks store accents) reads in composed form.
std::string db_name_from_file(std::string_view disk_name);

// The path of an existing entry of `folder` whose name equals `disk_name` ignoring case and
// Unicode composition (the exact name first); empty when none exists.
std::string find_in_folder(const std::string& folder, const std::string& disk_name);
// The same with the reason when nothing is found: kNoErr (`path` set), kFileNotFound (no such
// entry), or the folder's own error (kPermissionErr when it cannot be read, kNotAFolder when it
// is missing or not a folder).
int lookup_in_folder(const std::string& folder, const std::string& disk_name, std::string& path);

// Creates a folder; kNoErr when it exists afterwards (also when it already existed).
int make_folder(const std::string& path);

// Reads a whole file. kFileNotFound, kPermissionErr or kIoErr on failure.
int read_whole_file(const std::string& path, std::string& bytes);
// Reads a file from byte `offset` to its end into `bytes` (empty when the file is shorter), and
// when `head` is given, its bytes before `offset` into `head`, all from one opening of the file
// (a file replaced meanwhile is read whole from one version). Statuses as read_whole_file.
int read_file_from(const std::string& path, size_t offset, std::string& bytes,
                   std::string* head = nullptr);

// Reads at most `count` bytes from the start of a file (a header), without reading the rest.
int read_file_head(const std::string& path, size_t count, std::string& bytes);

// Opens a file for reading: the descriptor, or -1 with errno set. Every reader here opens through
// it, so tests can count how often a file was opened (test_read_opens).
int open_for_reading(const std::string& path);
// Reads a file from its start, sequentially, from one opening, in chunks of at most `chunk`
// bytes, handing each to `take` (which returns false to stop early). kNoErr, or the status of
// the open or read that failed.
int read_file_chunks(const std::string& path, size_t chunk,
                     const std::function<bool(std::string_view)>& take);

// Replaces a file's whole content atomically: a temporary file in the same folder is written,
// flushed to disk when `flush` (files that record money), and renamed over the old one. A crash
// leaves the old file or the new one, never a torn one, and perhaps the hidden temporary, which
// remove_stale_temporaries deletes at the next start.
int replace_file(const std::string& path, std::string_view bytes, bool flush = false);
// The same with the content given in parts, written one after the other (no copy joins them).
int replace_file(const std::string& path, std::initializer_list<std::string_view> parts,
                 bool flush = false);

// Writes a file the caller knows is not there (it holds the folder's lock and has listed it): the
// bytes go to an unnamed file in the folder, which then gets the name, so the file appears whole
// or not at all and no temporary is made and renamed. Where the name is there after all, or the
// file system makes no unnamed files, the file is replaced as replace_file does.
int write_new_file(const std::string& path, std::string_view bytes, bool flush = false);

// Appends bytes to a file and flushes it when asked; the file is created when missing.
int append_file(const std::string& path, std::string_view bytes, bool flush = false);

// A file's change stamp: its inode, size and modification time (nanoseconds) as one text,
// "inode:size:nanoseconds"; empty when there is no regular file. A file replaced by rename may
// get its old inode back, so a same-sized rewrite within one clock tick can keep its stamp.
std::string file_change_stamp(const std::string& path);

int remove_file(const std::string& path);
int rename_file(const std::string& from, const std::string& to);
int copy_file(const std::string& from, const std::string& to);

struct FolderEntry {
    std::string name; // disk name (UTF-8)
    bool folder = false;
    int64_t size = 0;
    int64_t modified = 0; // seconds since the Unix epoch
};
// The direct contents of a folder, sorted by name ignoring case (names compared composed). `err`
// gets the status. Without `details` the size and time stay 0 and the folder is listed without
// a look at each entry (quick for a folder of 100,000 records).
std::vector<FolderEntry> list_folder(const std::string& folder, int* err = nullptr,
                                     bool details = true);

// An exclusive advisory lock held for the life of the object, on the hidden lock file beside
// `path` (".<name>.lock"), never on `path` itself: atomic replacement renames a new file over
// `path`, and a lock on the old file would guard nothing. The lock is a POSIX record lock of the
// open file description (not flock, which a network share may keep local to one machine), so
// stations sharing the database over NFS or SMB wait for each other, and so do two handles of one
// process. Waits until the lock is free; a crashed holder's lock goes with its process.
class FileLock {
public:
    // With `wait` false the lock is only tried: held elsewhere, status() is kLockHeldErr. A
    // `shared` lock is held by any number of holders at once, and excludes only an exclusive one.
    explicit FileLock(const std::string& path, bool wait = true, bool shared = false);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool locked() const { return fd_ >= 0; }
    // kNoErr while locked; otherwise why the lock could not be had.
    int status() const { return status_; }

private:
    int fd_ = -1;
    int status_ = kNoErr;
};

// The hidden lock file that guards `path`.
std::string lock_file_path(const std::string& path);

// This machine's name as it appears in the names of its temporaries (letters, digits, "-", "_").
const std::string& station_tag();
// Deletes the temporaries that this station's writers left in `folder` when they were killed:
// only those named for this station, and only when their process has gone (never a temporary
// another station or a live process may be writing). The number deleted.
int remove_stale_temporaries(const std::string& folder);

// Counts one durable step (a flushed write, a rename, a flushed append, a delete) before it is
// taken;
// every file service here calls it. kNoErr, or the failure a test scripted for this step (see
// platform/testing.h).
int durable_step();

// Sets the file-creation mask of the process.
void set_creation_mask(unsigned mask);

} // namespace platform
