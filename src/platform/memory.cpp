// Large buffers (see memory.h).
#include "platform/memory.h"

#include <cstdint>
#include <sys/mman.h>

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

} // namespace platform
