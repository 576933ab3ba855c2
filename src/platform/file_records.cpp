/*
 * Stamps files and folders from a single stat call and grows a record file in place. The append
 * runs as one chain of steps on one descriptor, where the first failure skips the rest and becomes
 * the result. Each of its two writes is preceded by durable_step, which settles queued writes
 * first and lets tests stop the process between tail and header.
 */
#include "platform/file_records.h"

#include "platform/files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Loops because pwrite may take only part of the bytes; the explicit offset leaves the
// descriptor's own position unused.
bool write_at(int fd, std::string_view bytes, int64_t offset) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::pwrite(fd, p, left, off_t(offset));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= size_t(n);
        offset += n;
    }
    return true;
}

} // namespace

bool file_stamp(const std::string& path, FileStamp& stamp) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        stamp = FileStamp{};
        return false;
    }
    stamp.device = uint64_t(st.st_dev);
    stamp.inode = uint64_t(st.st_ino);
    stamp.size = int64_t(st.st_size);
    stamp.modified_ns = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    // The change time also moves when a rewritten file has its modification time set back.
    stamp.changed_ns = int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return true;
}

bool folder_modified(const std::string& path, int64_t& modified_ns) {
    struct stat st;
    // On failure modified_ns keeps its old value, unlike the stamp above, which is reset.
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    modified_ns = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

int append_with_header(const std::string& path, int64_t offset, std::string_view tail,
                       std::string_view header) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return status_of_errno(errno);
    int result = kNoErr;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        result = status_of_errno(errno);
    } else if (int64_t(st.st_size) < offset || int64_t(header.size()) > offset) {
        // The header must fit within the first offset bytes, or writing it would overwrite the new
        // tail.
        result = kFileNotFound; // not the file the caller knows
    } else if (int64_t(st.st_size) > offset && ::ftruncate(fd, off_t(offset)) != 0) {
        result = status_of_errno(errno);
    } else if ((result = durable_step()) != kNoErr) {
        // the append fails before it starts
    } else if (!write_at(fd, tail, offset) || ::fdatasync(fd) != 0) {
        result = status_of_errno(errno);
    } else if ((result = durable_step()) != kNoErr) {
        // the header keeps the old count
    } else if (!write_at(fd, header, 0) || ::fdatasync(fd) != 0) {
        result = status_of_errno(errno);
    }
    // A close error counts only when no earlier step failed.
    if (::close(fd) != 0 && result == kNoErr) result = status_of_errno(errno);
    return result;
}

} // namespace platform
