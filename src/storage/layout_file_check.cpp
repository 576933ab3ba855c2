// The form check of an outside layout file (see layout_file_check.h).
#include "storage/layout_file_check.h"

#include "platform/files.h"

#include <cstdint>

// The size test comes first because the marker reads below reach byte 10,001 of the 10,004.
int check_layout_bytes(std::string_view bytes) {
    if (bytes.size() != kLayoutPairBytes) return kLayoutFileWrongSize;
    constexpr unsigned char high = kByteOrderMarker >> 8, low = kByteOrderMarker & 0xFF;
    for (size_t record = 0; record < 2; ++record) {
        const size_t at = record * kLayoutRecordBytes + 2 * size_t(kByteOrderWord);
        const auto a = static_cast<unsigned char>(bytes[at]);
        const auto b = static_cast<unsigned char>(bytes[at + 1]);
        // 12345 is 0x3039, so the two bytes must be 30 39 or 39 30 in hex; both pass because
        // place_layout_data swaps a foreign record.
        if (!((a == high && b == low) || (a == low && b == high))) return kLayoutFileBadMarker;
    }
    return kLayoutFileOk;
}

int check_layout_file(const std::string& path) {
    const int64_t size = platform::file_size(path);
    if (size < 0) return kLayoutFileUnreadable;
    if (size_t(size) != kLayoutPairBytes) return kLayoutFileWrongSize; // never read a large file
    std::string bytes;
    if (platform::read_whole_file(path, bytes) != platform::kNoErr) return kLayoutFileUnreadable;
    // The size is compared again on the bytes read, which catches a file that changed after
    // file_size.
    return check_layout_bytes(bytes);
}
