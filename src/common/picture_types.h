// The picture-type filter of the open panel through which a picture file is chosen: the
// pop-up's items and the file types each one lets through.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The pop-up's items, by index.
inline const std::array<const char*, 6> kPictureFilterTitles = {
    "All Pictures", "PSD", "JPEG", "PNG", "TIFF", "All Files"};
constexpr int kAllFilesFilter = 5;

// The index last chosen in the pop-up; the panel opens on it.
inline int32_t gCFileFilter = 0;

// The file types (lower case, no dot) index `index` lets through; empty: every file. An index
// outside the table is the first one's.
inline std::vector<std::string> picture_filter_types(int index) {
    switch (index) {
    case 1:
        return {"psd"};
    case 2:
        return {"jpg"};
    case 3:
        return {"png"};
    case 4:
        return {"tiff"};
    case kAllFilesFilter:
        return {};
    default:
        return {"jpg", "gif", "png", "psd", "qtif", "tiff", "tif", "pdf", "bmp", "pict"};
    }
}

// Sets every global above back to its value at program start.
inline void reset_picture_types() {
    gCFileFilter = 0;
}
