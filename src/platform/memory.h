// Large buffers: memory for caches of a hundred megabytes and more.
//
// A buffer filled page by page takes one page fault per 4 KiB page, which costs more than the
// copying itself for a record cache of 169 MB. Here such a buffer is asked for in huge pages
// where the system offers them (a hint: where it does not, nothing changes). Never throws
// beyond what std::string itself throws.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Resizes `bytes` to n as std::string::resize does (what is added is zero). When that takes new
// memory of a large size, the memory is marked for huge pages before anything touches it.
void resize_large(std::string& bytes, size_t n);

} // namespace platform
