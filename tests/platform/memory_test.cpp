#include "platform/files.h"
#include "platform/memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

using platform::resize_large;

TEST(LargeBuffers, ResizeKeepsTheContentAndZeroesWhatIsAdded) {
    for (size_t n : {size_t(100), size_t(9) << 20, size_t(20) << 20}) {
        std::string bytes = "record cache";
        resize_large(bytes, n);
        ASSERT_EQ(bytes.size(), n);
        EXPECT_EQ(bytes.compare(0, 12, "record cache"), 0) << n;
        EXPECT_EQ(bytes.find_first_not_of('\0', 12), std::string::npos) << n;
    }
    std::string bytes(10 << 20, 'x');
    resize_large(bytes, 5); // shrinking keeps the first bytes
    EXPECT_EQ(bytes, "xxxxx");
}

namespace {

// A file of n bytes where byte k is k % 251, written to a temporary path.
std::string patterned_file(size_t n, std::string& bytes) {
    bytes.resize(n);
    for (size_t k = 0; k < n; ++k)
        bytes[k] = char(k % 251);
    char path[] = "/tmp/large-bytes-XXXXXX";
    int fd = ::mkstemp(path);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::write(fd, bytes.data(), n), ssize_t(n));
    ::close(fd);
    return path;
}

} // namespace

// Read from a file, the bytes behave as their own copy whether mapped or read: a change never
// reaches the file, a file replaced afterwards never changes them, and what resize adds is zero
// (also where a shrink had left the file's bytes, and past the end of a mapping).
TEST(LargeBuffers, FileBytesAreAPrivateCopyMappedOrRead) {
    for (size_t n : {size_t(5000), size_t(3) << 20}) {
        std::string expected;
        const std::string path = patterned_file(n, expected);
        platform::LargeBytes bytes;
        std::string head;
        ASSERT_EQ(platform::read_large_file(path, 4, bytes, head), 0);
        EXPECT_EQ(head, expected.substr(0, 4));
        ASSERT_EQ(bytes.size(), n - 4);
        if (n > 5000) {
            EXPECT_TRUE(bytes.mapped()); // /tmp is a local file system
        }
        EXPECT_TRUE(bytes.view() == std::string_view(expected).substr(4)) << n;

        bytes.data()[0] = 'Z'; // private: the file keeps its byte
        std::string on_disk;
        ASSERT_EQ(platform::read_whole_file(path, on_disk), 0);
        EXPECT_EQ(on_disk, expected);

        // Replaced by rename, as every writer of these files does: the bytes stay.
        const std::string other = path + ".new";
        std::FILE* f = std::fopen(other.c_str(), "wb");
        std::fputs("replaced", f);
        std::fclose(f);
        ASSERT_EQ(::rename(other.c_str(), path.c_str()), 0);
        EXPECT_EQ(bytes.view().substr(1, 100), std::string_view(expected).substr(5, 100));

        bytes.resize(10);
        bytes.resize(20);
        EXPECT_EQ(bytes.view().substr(10), std::string(10, '\0')) << n;
        const size_t past = n + 4096;
        bytes.resize(past);
        ASSERT_EQ(bytes.size(), past);
        EXPECT_EQ(bytes.view().substr(0, 1), "Z");
        EXPECT_EQ(bytes.view().substr(1, 9), std::string_view(expected).substr(5, 9));
        EXPECT_EQ(bytes.view().find_first_not_of('\0', 10), std::string::npos) << n;
        EXPECT_FALSE(bytes.mapped());

        platform::LargeBytes moved = std::move(bytes);
        EXPECT_EQ(moved.size(), past);
        EXPECT_TRUE(bytes.empty());
        ::unlink(path.c_str());
    }
}

TEST(LargeBuffers, MissingFileAndEmptyHead) {
    platform::LargeBytes bytes;
    std::string head = "stale";
    EXPECT_NE(platform::read_large_file("/nonexistent/large", 4, bytes, head), 0);
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(head.empty());
}

// Past 8 MiB a buffer grows in memory of its own, without copying or zero-filling: whatever way
// it grows (for writing, with its pages faulted in meanwhile, or plainly; from the heap, in
// place, after a shrink), it keeps its bytes and what is added is zero, and it can be written
// and moved while its pages are still being faulted in.
TEST(LargeBuffers, GrowthKeepsTheBytesAndAddsZeroes) {
    constexpr size_t kMiB = size_t(1) << 20;
    platform::LargeBytes bytes;
    bytes.resize(100);
    std::memcpy(bytes.data(), "record cache", 12);
    size_t written = 12;
    auto check = [&](size_t n) {
        ASSERT_EQ(bytes.size(), n);
        EXPECT_EQ(bytes.view().substr(0, 12), "record cache") << n;
        for (size_t k = 12; k < written; k += 4096)
            ASSERT_EQ(bytes.data()[k], char(k % 127 + 1)) << n << " at " << k;
        EXPECT_EQ(bytes.view().find_first_not_of('\0', (written + 4095) / 4096 * 4096),
                  std::string_view::npos)
            << n;
        EXPECT_FALSE(bytes.mapped());
    };
    auto write_to = [&](size_t n) { // a byte in every page, as rows are written
        for (size_t k = 12; k < n; k += 4096)
            if (k >= written) bytes.data()[k] = char(k % 127 + 1);
        written = std::max(written, n);
    };
    for (size_t n : {9 * kMiB, 20 * kMiB, 21 * kMiB}) {
        bytes.resize_for_writing(n);
        write_to(n - 3 * kMiB); // written while the helper may still fault pages in
        check(n);
    }
    bytes.resize(50 * kMiB);
    check(50 * kMiB);
    written = std::min(written, 10 * kMiB);
    bytes.resize(10 * kMiB); // a shrink, then growth again: what comes back is zero
    bytes.resize_for_writing(30 * kMiB);
    check(30 * kMiB);
    platform::LargeBytes moved = std::move(bytes);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(moved.view().substr(0, 12), "record cache");
    const platform::LargeBytes copy = moved;
    EXPECT_TRUE(copy.view() == moved.view());
}
