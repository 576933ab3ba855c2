// The form check of a layout file that comes from outside (downloaded, or opened with File >
// Open): before a byte of it reaches the layout cell tables it must be exactly one data record
// and one control record, each carrying the byte-order marker in either byte order. Anything
// else (an error page, a cut-off or padded transfer, another kind of file) is refused whole.
#pragma once

#include "storage/layout_records.h"

#include <cstddef>
#include <string>
#include <string_view>

// The size of a layout file of one layer pair (records 0 and 1), also the download's limit.
constexpr size_t kLayoutPairBytes = 2 * size_t(kLayoutRecordBytes); // 10,004

enum LayoutFileCheck : int {
    kLayoutFileOk = 0,
    kLayoutFileWrongSize = 1, // not exactly two records
    kLayoutFileBadMarker = 2, // a record without the byte-order marker
    kLayoutFileUnreadable = 3,
};

// Checks a layout file's bytes (above).
int check_layout_bytes(std::string_view bytes);
// Checks the file at `path`; kLayoutFileUnreadable when it cannot be read.
int check_layout_file(const std::string& path);
