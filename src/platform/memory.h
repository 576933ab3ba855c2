// Large buffers: memory for caches of a hundred megabytes and more.
//
// A buffer filled page by page takes one page fault per 4 KiB page, which costs more than the
// copying itself for a record cache of 169 MB. Here such a buffer is asked for in huge pages
// where the system offers them (a hint: where it does not, nothing changes). Never throws
// beyond what std::string itself throws.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <thread>

namespace platform {

// A large byte buffer: heap memory, or a private copy-on-write mapping of a file. A cache of
// 200 MB read at start-up otherwise costs the zeroing of its fresh pages and the copy of every
// byte; mapped, its pages are the file's own until written. What is added by resize is zero, as
// with std::string.
//
// From 8 MiB on, growth takes memory of its own from the system, which comes zeroed: the buffer
// grows without writing zeros over what is about to be written, and without copying its bytes
// (the pages are moved). Growth past a file's mapping moves the bytes there too.
//
// Only files on a local file system are mapped, and only files that are replaced by rename,
// never truncated in place (a mapping of a truncated file faults on the lost pages).
class LargeBytes {
public:
    LargeBytes() = default;
    LargeBytes(LargeBytes&& other) noexcept;
    LargeBytes& operator=(LargeBytes&& other) noexcept;
    // A copy is a heap copy.
    LargeBytes(const LargeBytes& other) : heap_(other.view()) {}
    LargeBytes& operator=(const LargeBytes& other);
    ~LargeBytes();

    char* data() { return map_ ? map_ + offset_ : heap_.data(); }
    const char* data() const { return map_ ? map_ + offset_ : heap_.data(); }
    size_t size() const { return map_ ? size_ : heap_.size(); }
    bool empty() const { return size() == 0; }
    std::string_view view() const { return {data(), size()}; }
    // Releases the memory; size 0.
    void clear();
    // Resizes to n; what is added is zero.
    void resize(size_t n);
    // Resizes to n as resize does, for a caller about to write what is added: its pages are
    // faulted in on a helper thread meanwhile (the content stays as resize leaves it).
    void resize_for_writing(size_t n);
    // Whether the bytes are a file's mapping (tests).
    bool mapped() const { return map_ != nullptr && !own_; }

    // Reads the file at `path` from byte `offset` to its end into `bytes`, mapped where the file
    // allows it, else read; its first `offset` bytes go to `head` (fewer when the file is
    // shorter). The platform's status.
    friend int read_large_file(const std::string& path, size_t offset, LargeBytes& bytes,
                               std::string& head);

private:
    void unmap();
    void move_to_own(size_t n); // into memory of its own of at least n bytes, resized to n
    void finish_faulting();
    std::string heap_;
    char* map_ = nullptr; // the whole file's mapping, or the buffer's own memory
    size_t map_len_ = 0;  // its length
    size_t offset_ = 0;   // where the bytes start in it
    size_t size_ = 0;     // bytes in use from there
    bool own_ = false;    // map_ is memory of its own, zero from offset_ + size_ to map_len_
    std::thread faulting_; // faults in pages that are about to be written
};

int read_large_file(const std::string& path, size_t offset, LargeBytes& bytes, std::string& head);

// Resizes `bytes` to n as std::string::resize does (what is added is zero). When that takes new
// memory of a large size, the memory is marked for huge pages before anything touches it.
void resize_large(std::string& bytes, size_t n);

} // namespace platform
