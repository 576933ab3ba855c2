#include "storage/layout_records.h"

#include "layout/cell_tables.h"
#include "platform/files.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kCellWords = 0;
constexpr int kFontWords = 606;
constexpr int kColorWords = 1212;
constexpr int kWfieldWords = 1818;

int word_of(int base, int row, int cell) { return base + row * kLayoutStoredCells + cell; }

uint16_t swapped(uint16_t w) { return uint16_t((w >> 8) | (w << 8)); }

// Reads record r of a layout file's bytes into the record buffer. A record that lies wholly or
// partly beyond the end of the file reads as zeros there, never as what the buffer held before.
void load_record(const std::string& bytes, int record) {
    gLayout.fill(0);
    if (record < 0)
        return;
    size_t offset = size_t(record) * kLayoutRecordBytes;
    if (offset >= bytes.size())
        return;
    size_t n = std::min<size_t>(kLayoutRecordBytes, bytes.size() - offset);
    std::memcpy(gLayout.data(), bytes.data() + offset, n);
}

// Writes the record buffer as record r of the file at `path`, extending it with zero bytes up
// to the record when it is shorter, and replaces the file whole.
int store_record(const std::string& path, int record) {
    if (record < 0)
        return platform::kBadNameErr;
    std::string bytes;
    int err = platform::read_whole_file(path, bytes);
    if (err != platform::kNoErr && err != platform::kFileNotFound)
        return err; // never replace a file we could not read with a lone record
    size_t offset = size_t(record) * kLayoutRecordBytes;
    if (bytes.size() < offset + kLayoutRecordBytes)
        bytes.resize(offset + kLayoutRecordBytes, '\0');
    std::memcpy(bytes.data() + offset, gLayout.data(), kLayoutRecordBytes);
    return platform::replace_file(path, bytes);
}

void copy_layer(int source, int target) {
    for (int cell = 0; cell < kLayoutStoredCells; ++cell) {
        for (int row = 0; row < 4; ++row)
            cell_at(cell, row, target) = cell_at(cell, row, source);
        for (int row = 0; row < kCellRows; ++row) {
            font_at(cell, row, target) = font_at(cell, row, source);
            wfield_at(cell, row, target) = wfield_at(cell, row, source);
            color_at(cell, row, target) = color_at(cell, row, source);
        }
    }
}

void copy_layer_pair(int source, int target) {
    copy_layer(source, target);
    copy_layer(source + kControlRecordOffset, target + kControlRecordOffset);
}

void offset_cell(int cell, int layer, int v, int h) {
    cell_at(cell, 0, layer) = int16_t(cell_at(cell, 0, layer) - v);
    cell_at(cell, 2, layer) = int16_t(cell_at(cell, 2, layer) - v);
    cell_at(cell, 1, layer) = int16_t(cell_at(cell, 1, layer) - h);
    cell_at(cell, 3, layer) = int16_t(cell_at(cell, 3, layer) - h);
}

} // namespace

void pack_layout_data(int layer) {
    for (int row = 0; row < kCellRows; ++row) {
        for (int cell = 0; cell < kLayoutStoredCells; ++cell) {
            gLayout[word_of(kCellWords, row, cell)] = uint16_t(cell_at(cell, row, layer));
            gLayout[word_of(kFontWords, row, cell)] = uint16_t(font_at(cell, row, layer));
            gLayout[word_of(kColorWords, row, cell)] = uint16_t(color_at(cell, row, layer));
            gLayout[word_of(kWfieldWords, row, cell)] = uint16_t(wfield_at(cell, row, layer));
        }
    }
    gLayout[kByteOrderWord] = kByteOrderMarker;
}

int place_layout_data(int layer) {
    const bool swap = gLayout[kByteOrderWord] != kByteOrderMarker;
    auto word = [&](int base, int row, int cell) {
        uint16_t w = gLayout[word_of(base, row, cell)];
        return int16_t(swap ? swapped(w) : w);
    };
    for (int row = 0; row < kCellRows; ++row) {
        for (int cell = 0; cell < kLayoutStoredCells; ++cell) {
            cell_at(cell, row, layer) = word(kCellWords, row, cell);
            font_at(cell, row, layer) = word(kFontWords, row, cell);
            color_at(cell, row, layer) = int32_t(word(kColorWords, row, cell)); // sign-extended
            wfield_at(cell, row, layer) = word(kWfieldWords, row, cell);
        }
    }
    // A negative distance from the right edge is meaningless: drop it and the anchor.
    for (int cell = 0; cell < kLayoutStoredCells; ++cell) {
        if (font_at(cell, 5, layer) < 0) {
            font_at(cell, 5, layer) = 0;
            cell_at(cell, 5, layer) = 0;
        }
    }
    return 0;
}

int put_layout_record_at(int layer, int record, const std::string& path) {
    pack_layout_data(layer);
    store_record(path, record); // write errors are not reported
    return 0;
}

int get_layout_record_at(int layer, int record, const std::string& path) {
    std::string bytes;
    if (platform::read_whole_file(path, bytes) != platform::kNoErr) {
        gLayout.fill(0);
        return 0;
    }
    if (bytes.empty())
        return 0;
    load_record(bytes, record);
    place_layout_data(layer);
    load_record(bytes, record + kControlRecordOffset);
    place_layout_data(layer + kControlRecordOffset);
    return 0;
}

int save_layoutmode(int source, int target) {
    cell_at(101, 0, target) = 1;
    copy_layer_pair(source, target);
    return 0;
}

int revert_layoutmode(int source, int target) {
    if (source < 0 || source >= kLayoutLayers || target < 0 || target >= kLayoutLayers)
        return 0;
    copy_layer_pair(source, target);
    return 0;
}

int celloffset(int v, int h, int layer) {
    for (int cell = 1; cell < kLayoutStoredCells; ++cell) {
        offset_cell(cell, layer, v, h);
        offset_cell(cell, layer + kControlRecordOffset, v, h);
    }
    return 0;
}

int fieldcelloffset(int v, int h, int layer) {
    for (int cell = 0; cell < kLayoutStoredCells; ++cell)
        offset_cell(cell, layer, v, h);
    offset_cell(79, layer + kControlRecordOffset, v, h);
    return 0;
}
