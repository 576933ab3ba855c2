#include "storage/layout_records.h"
#include "common/open_order.h"
#include "common/report_state.h"

#include "common/alerts.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/platform_wrappers.h"
#include "common/upcalls.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/layout_file_check.h"
#include "storage/layout_saves.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kPrintLayoutFile = "DB Print_layout";
constexpr const char* kLabelLayoutFile = "DB Label_layout";

constexpr int kCellWords = 0;
constexpr int kFontWords = 606;
constexpr int kColorWords = 1212;
constexpr int kWfieldWords = 1818;

// The data and control records the last read of a layer pair found (the layers' bases).
std::array<std::array<uint16_t, kLayoutRecordWords>, 2> g_read_pair{};

int word_of(int base, int row, int cell) {
    return base + row * kLayoutStoredCells + cell;
}

uint16_t swapped(uint16_t w) {
    return uint16_t((w >> 8) | (w << 8));
}

// Reads record r of a layout file's bytes into the record buffer. A record that lies wholly or
// partly beyond the end of the file reads as zeros there, never as what the buffer held before.
void load_record(const std::string& bytes, int record) {
    gLayout.fill(0);
    if (record < 0) return;
    size_t offset = size_t(record) * kLayoutRecordBytes;
    if (offset >= bytes.size()) return;
    size_t n = std::min<size_t>(kLayoutRecordBytes, bytes.size() - offset);
    std::memcpy(gLayout.data(), bytes.data() + offset, n);
}

// Writes the record buffer as record r of the file at `path`, extending it with zero bytes up
// to the record when it is shorter, and replaces the file whole.
int store_record(const std::string& path, int record) {
    if (record < 0) return platform::kBadNameErr;
    std::string bytes;
    int err = platform::read_whole_file(path, bytes);
    if (err != platform::kNoErr && err != platform::kFileNotFound)
        return err; // never replace a file we could not read with a lone record
    size_t offset = size_t(record) * kLayoutRecordBytes;
    if (bytes.size() < offset + kLayoutRecordBytes) bytes.resize(offset + kLayoutRecordBytes, '\0');
    std::memcpy(bytes.data() + offset, gLayout.data(), kLayoutRecordBytes);
    return platform::replace_file(path, bytes);
}

// The path of a layout file of a numbered folder; empty when the folder is unusable.
std::string layout_path(int folder, const std::string& name) {
    std::string path;
    int err = folder_file_path(folder, name, path);
    return (err == platform::kNoErr || err == platform::kFileNotFound) ? path : std::string();
}

// The screen layout file of the current template (template 1 until one is chosen).
std::string screen_layout_file() {
    int t = g_layout_template;
    return gDBLayout_A[size_t(t >= 1 && t <= 5 ? t : 1)];
}

int report_record() {
    if (g_report_record == 0) g_report_record = 1;
    return g_report_record;
}

// Reads records 0 and 1 of a file into a layer pair (a layout file the user saved).
void read_saved_layout(const std::string& path, int layer) {
    std::string bytes;
    if (platform::read_whole_file(path, bytes) != platform::kNoErr || bytes.empty()) return;
    load_record(bytes, 0);
    place_layout_data(layer);
    load_record(bytes, 1);
    place_layout_data(layer + kControlRecordOffset);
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
    int err = store_record(path, record);
    if (err == 0) note_layer_base(layer, gLayout);
    if (err == 0 && layer >= 0 && layer < int(g_layer_source_A.size())) {
        // Copies taken of the layer (undo, revert) follow it to the record it now stands for.
        const LayerSource was = layer_source(layer), now{layer, path, record};
        for (LayerSource& s : g_layer_source_A)
            if (s == was) s = now;
        g_layer_source_A[size_t(layer)] = now;
    }
    report_file_failure(platform::file_name_of(path), "written", err, "the layout is not saved");
    return err;
}

int put_layout_record(int layer, int record, const std::string& name, int folder) {
    std::string cut = name.substr(0, kLayoutFileNameMax);
    g_filename = cut;
    std::string path = layout_path(folder <= 0 ? kDefaultFolder : folder, cut);
    if (path.empty()) {
        pack_layout_data(layer);
        report_file_failure(cut, "written", kNoFolderErr, "the layout is not saved");
        return kNoFolderErr;
    }
    return put_layout_record_at(layer, record, path);
}

int get_layout_record(int layer, int record, const std::string& name, int kind) {
    int folder = kind == 0 ? kDefaultFolder : kind == 10 ? kStationFolder : -1;
    if (folder < 0) return 0;
    std::string path = layout_path(folder, name);
    if (path.empty()) {
        gLayout.fill(0);
        return 0;
    }
    g_read_pair = {};
    int result = get_layout_record_at(layer, record, path);
    // The layer now shows that record, also when the file held none yet.
    for (int k : {0, kControlRecordOffset})
        if (layer + k >= 0 && layer + k < int(g_layer_source_A.size())) {
            g_layer_source_A[size_t(layer + k)] = LayerSource{layer + k, path, record + k};
            note_layer_base(layer + k, g_read_pair[k == 0 ? 0 : 1]);
        }
    return result;
}

int OpenLayoutFile(int layer, const std::string& name, int kind) {
    up::EraseAllPictures();
    std::string path;
    if (kind == 10) {
        if (folder_file_path(kStationFolder, name, path) != platform::kNoErr) return 0;
    } else if (kind == 0) {
        if (!platform::choose_file("Select the Layout file to Open", {}, path)) return 0;
    } else {
        return 0;
    }
    // Only a file of one layer pair with its markers reaches the cell tables.
    if (check_layout_file(path) != kLayoutFileOk) {
        setparamtext();
        EZStopAlert(kind == 10 ? "The downloaded file is not a layout" : "The file is not a layout",
                    "The layout is unchanged.");
        return 0;
    }
    read_saved_layout(path, layer);
    return 0;
}

int save_layout(int layer) {
    std::string path;
    if (!platform::choose_save_file("Save the layout", "_Lorvik  Layout", path) || path.empty())
        return 0;
    // Both records are written in one replace: a new file holding just the layer pair.
    std::string bytes(2 * kLayoutRecordBytes, '\0');
    pack_layout_data(layer);
    std::memcpy(bytes.data(), gLayout.data(), kLayoutRecordBytes);
    pack_layout_data(layer + kControlRecordOffset);
    std::memcpy(bytes.data() + kLayoutRecordBytes, gLayout.data(), kLayoutRecordBytes);
    int err = platform::replace_file(path, bytes);
    report_file_failure(platform::file_name_of(path), "written", err, "the layout is not saved");
    return err;
}

std::string report_layout_file() {
    return g_pref_A[kPrefReportPrinter] == 1 ? "DB Report_layout1" : "DB Report_layout";
}

int ReadWindowPosition(int kind, int layer, int record) {
    if (kind == 1) return get_layout_record(layer, record, kPrintLayoutFile, 0);
    if (kind == 4) return get_layout_record(layer, report_record(), report_layout_file(), 0);
    return 0;
}

int WriteWindowPosition(int kind, int layer, int record) {
    std::string file;
    if (kind == 0) {
        file = screen_layout_file();
    } else if (kind == 4) {
        file = report_layout_file();
        record = report_record();
    } else {
        return 0;
    }
    if (g_print_layout == 0 && gSM == 1) {
        if (layer == 3)
            record = 7;
        else if (layer == 13)
            record = 17;
    }
    int err = put_layout_record(layer, record, file);
    // A report owns one record per report number: record r + 10 is another report's layout.
    if (kind != 4 && err == 0) err = put_layout_record(layer, record + kControlRecordOffset, file);
    return err;
}

int write_layout(int kind, int record) {
    const int front = platform::front_window();
    std::string file = screen_layout_file();
    if (front == 1 && gAT == kSalesOrderTab) {
        return save_layout_pair(3, gSM == 1 ? 7 : 3, file, kDefaultFolder, true);
    }
    bool single_record = false;
    if (front == 2) {
        gAT = kItemsTab;
        record = 1;
    } else if (front == 3) {
        gAT = kContactsTab;
        record = 2;
    } else if (front == 4) {
        record = gAT;
        gAT = kDocumentLayoutTab;
        kind = gLayoutFormat;
        if (kind == 1) {
            // A print form is shown 30 points higher and 70 further right than it is stored.
            int form = g_invoice_print_form + (record > 9 ? 10 : 0);
            celloffset(-30, 70, 5);
            int err = save_layout_pair(5, form, kPrintLayoutFile, kDefaultFolder, true);
            celloffset(30, -70, 5);
            return err;
        }
        if (kind == 3) {
            file = kLabelLayoutFile;
            if (g_labeldatabase == 1 || g_labeldatabase == 3)
                record = g_label_format + 1;
            else if (g_labeldatabase == 2)
                record = g_label_format + 31;
        } else if (kind == 4) {
            file = report_layout_file();
            record = report_record();
            single_record = true; // record r + 10 belongs to another report
        }
    }
    if (front == 4 && kind == 3) { // a label design goes back to where it is stored
        celloffset(-kLabelShownUp, -kLabelShownLeft, gAT);
        const int err = save_layout_pair(gAT, record, file, kDefaultFolder, true);
        celloffset(kLabelShownUp, kLabelShownLeft, gAT);
        return err;
    }
    return save_layout_pair(gAT, record, file, kDefaultFolder, !single_record);
}

int SaveReportLayout() {
    if (gLM != 1) return 0;
    int tab = g_active_report_tab;
    if (g_totalfields >= 1 && tab >= 0 && tab < int(g_listfield_A.size())) {
        int columns = std::min<int>(g_totalfields, kLayoutStoredCells - 1);
        for (int k = 1; k <= columns; ++k)
            font_at(k, 4, kReportListLayer) = g_listfield_A[size_t(tab)][size_t(k)];
    }
    // A report owns one record per report number: record r + 10 is another report's layout.
    return save_layout_pair(kReportListLayer, report_record(), report_layout_file(), kDefaultFolder,
                            false);
}

int transfer_fielddata(int source, int target) {
    for (int f = 0; f <= 100; ++f) {
        set_field_label(f, target, field_label(f, source));
        set_field_cell(f, target, field_cell(f, source));
    }
    for (int f : {24, 25})
        set_field_cell(f, target, field_cell(f, target).substr(0, 8));
    set_field_cell(82, target, CFIndexGet(g_invoice_array, 307));
    set_field_cell(81, target, CFIndexGet(g_invoice_array, 302));
    // The receipt prints right after the payment, before the order's redraw copies the amount
    // tendered into field 83: taken from the order itself, as the change is.
    set_field_cell(83, target, CFIndexGet(g_invoice_array, 308));
    return 0;
}

int get_layout_record_at(int layer, int record, const std::string& path) {
    std::string bytes;
    if (platform::read_whole_file(path, bytes) != platform::kNoErr) {
        gLayout.fill(0);
        return 0;
    }
    if (bytes.empty()) return 0;
    load_record(bytes, record);
    g_read_pair[0] = gLayout;
    place_layout_data(layer);
    load_record(bytes, record + kControlRecordOffset);
    g_read_pair[1] = gLayout;
    place_layout_data(layer + kControlRecordOffset);
    return 0;
}

LayerSource layer_source(int layer) {
    if (layer < 0 || layer >= int(g_layer_source_A.size())) return {};
    LayerSource s = g_layer_source_A[size_t(layer)];
    if (s.layer < 0) s.layer = layer;
    return s;
}

int save_layoutmode(int source, int target) {
    cell_at(101, 0, target) = 1;
    copy_layer_pair(source, target);
    for (int k : {0, kControlRecordOffset})
        if (target + k >= 0 && target + k < int(g_layer_source_A.size()))
            g_layer_source_A[size_t(target + k)] = layer_source(source + k);
    return 0;
}

int revert_layoutmode(int source, int target) {
    if (source < 0 || source >= kLayoutLayers || target < 0 || target >= kLayoutLayers) return 0;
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
