// Large buffers (see memory.h).
#include "platform/memory.h"

#include "platform/files.h"

#include <cerrno>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <new>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

constexpr size_t kLarge = size_t(8) << 20; // from here on a buffer is worth huge pages
constexpr uintptr_t kHugePage = uintptr_t(2) << 20;

// Marks the whole huge pages inside [p, p + n) for huge pages.
void advise_huge(char* p, size_t n) {
    uintptr_t from = (reinterpret_cast<uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
    uintptr_t to = (reinterpret_cast<uintptr_t>(p) + n) & ~(kHugePage - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

} // namespace

void resize_large(std::string& bytes, size_t n) {
    if (n < kLarge || n <= bytes.capacity()) {
        bytes.resize(n);
        return;
    }
    // New memory, marked while untouched; then the old content and the zeros are written in.
    std::string grown;
    grown.reserve(n);
    advise_huge(grown.data(), n);
    grown.append(bytes);
    grown.resize(n);
    bytes.swap(grown);
}

// ---- LargeBytes ----

LargeBytes::LargeBytes(LargeBytes&& other) noexcept {
    *this = std::move(other);
}

LargeBytes& LargeBytes::operator=(LargeBytes&& other) noexcept {
    if (this == &other) return *this;
    unmap();
    other.finish_faulting();
    heap_ = std::move(other.heap_);
    other.heap_.clear();
    map_ = std::exchange(other.map_, nullptr);
    map_len_ = std::exchange(other.map_len_, 0);
    offset_ = std::exchange(other.offset_, 0);
    size_ = std::exchange(other.size_, 0);
    own_ = std::exchange(other.own_, false);
    return *this;
}

LargeBytes& LargeBytes::operator=(const LargeBytes& other) {
    if (this == &other) return *this;
    std::string copy(other.view());
    unmap();
    heap_.swap(copy);
    return *this;
}

LargeBytes::~LargeBytes() {
    unmap();
}

void LargeBytes::finish_faulting() {
    if (faulting_.joinable()) faulting_.join();
}

void LargeBytes::unmap() {
    finish_faulting();
    if (map_) ::munmap(map_, map_len_);
    map_ = nullptr;
    map_len_ = offset_ = size_ = 0;
    own_ = false;
}

void LargeBytes::clear() {
    unmap();
    std::string().swap(heap_);
}

namespace {

size_t page_multiple(size_t n) {
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    return (n + page - 1) / page * page;
}

} // namespace

void LargeBytes::move_to_own(size_t n) {
    const size_t len = page_multiple(n);
    void* p = ::mmap(nullptr, len, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    auto* own = static_cast<char*>(p);
    // The whole mapping, not only its whole huge pages: a mapping split by the advice could not
    // be moved to a larger place in one piece.
    ::madvise(own, len, MADV_HUGEPAGE);
    const size_t kept = std::min(size(), n);
    if (kept > 0) std::memcpy(own, data(), kept);
    clear();
    map_ = own;
    map_len_ = len;
    size_ = n;
    own_ = true;
}

void LargeBytes::resize(size_t n) {
    if (!map_) {
        if (n >= kLarge && n > heap_.capacity()) {
            move_to_own(n);
            return;
        }
        resize_large(heap_, n);
        return;
    }
    if (own_) {
        if (n <= size_) {
            std::memset(map_ + n, 0, size_ - n); // what a later growth adds must be zero
        } else if (n > map_len_) {
            // The pages move to the larger place as they are: nothing is copied or zeroed.
            finish_faulting();
            const size_t len = page_multiple(n);
            void* p = ::mremap(map_, map_len_, len, MREMAP_MAYMOVE);
            if (p == MAP_FAILED) throw std::bad_alloc();
            map_ = static_cast<char*>(p);
            map_len_ = len;
        }
        size_ = n;
        return;
    }
    if (n <= size_) {
        size_ = n;
    } else if (n <= map_len_ - offset_) {
        std::memset(map_ + offset_ + size_, 0, n - size_); // a shrink left the file's bytes there
        size_ = n;
    } else {
        move_to_own(n); // past the file
    }
}

void LargeBytes::resize_for_writing(size_t n) {
    const size_t before = size();
    resize(n);
    if (!own_ || n <= before) return;
    finish_faulting();
    // Faulting a page in writes nothing to it, so the caller may write meanwhile; the first
    // writes find the pages the helper has made ready instead of each waiting for its own.
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    char* from = map_ + before / page * page;
    const size_t length = page_multiple(size_t(map_ + n - from));
    try {
        faulting_ = std::thread([from, length] {
#ifdef MADV_POPULATE_WRITE
            (void)::madvise(from, length, MADV_POPULATE_WRITE);
#else
            (void)from;
            (void)length;
#endif
        });
    } catch (...) {
        // No thread to be had: the pages are faulted in as they are written.
    }
}

namespace {

constexpr size_t kWorthMapping = size_t(1) << 20;

// File systems whose pages a private mapping can rely on. A network share may drop a mapped
// page and fail to read it again once another station replaced the file.
bool local_file_system(int fd) {
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC: // also ext2 and ext3
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
    case OVERLAYFS_SUPER_MAGIC: // containers
        return true;
    default:
        return false;
    }
}

} // namespace

int read_large_file(const std::string& path, size_t offset, LargeBytes& bytes, std::string& head) {
    bytes.clear();
    head.clear();
    int fd = open_for_reading(path);
    if (fd < 0) return status_of_errno(errno);
    struct stat st {};
    bool worth = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                 uint64_t(st.st_size) >= kWorthMapping && uint64_t(st.st_size) > offset &&
                 local_file_system(fd);
    if (worth) {
        const size_t len = size_t(st.st_size);
        // Populated read-only, so the pages are the file's own (populating a writable private
        // mapping would copy each one); writable afterwards, each page copied when first written.
        void* p = ::mmap(nullptr, len, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (p != MAP_FAILED && ::mprotect(p, len, PROT_READ | PROT_WRITE) != 0) {
            ::munmap(p, len);
            p = MAP_FAILED;
        }
        if (p != MAP_FAILED) {
            ::close(fd);
            bytes.map_ = static_cast<char*>(p);
            bytes.map_len_ = len;
            bytes.offset_ = offset;
            bytes.size_ = len - offset;
            head.assign(bytes.map_, offset);
            return kNoErr;
        }
    }
    ::close(fd);
    // Small, remote or unmappable: read as any file.
    return read_file_from(path, offset, bytes.heap_, &head);
}

} // namespace platform
