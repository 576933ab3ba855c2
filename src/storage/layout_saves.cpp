// Locked, merged layout saves (see layout_saves.h).
#include "storage/layout_saves.h"

#include "common/alerts.h"
#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/platform_wrappers.h"
#include "platform/files.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/shared_records.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kTables = 4;
constexpr int kWordsPerCell = kTables * kCellRows;

using Record = std::array<uint16_t, kLayoutRecordWords>;

uint16_t swapped(uint16_t w) {
    return uint16_t((w >> 8) | (w << 8));
}

// A record in this machine's byte order.
Record native(Record r) {
    // Any value other than 12345 swaps the whole record, marker included, so words from both kinds
    // of machine can be compared directly.
    if (r[kByteOrderWord] != kByteOrderMarker)
        for (uint16_t& w : r)
            w = swapped(w);
    return r;
}

// Record r of a file's bytes in this machine's byte order; zeros beyond the end.
Record stored_record(const std::string& bytes, int record) {
    Record r{};
    const size_t offset = size_t(record) * kLayoutRecordBytes;
    // A record wholly beyond the end gets the marker so that native leaves its zeros alone.
    if (offset < bytes.size())
        std::memcpy(r.data(), bytes.data() + offset,
                    std::min<size_t>(kLayoutRecordBytes, bytes.size() - offset));
    else
        r[kByteOrderWord] = kByteOrderMarker;
    return native(r);
}

// Word k of cell c: table t (k / 6) row (k % 6), as the record lays them out.
size_t cell_word(int cell, int k) {
    // Cell 5, k = 8 is table 1, row 2: 606 + 202 + 5 = word 813. The highest result, for k = 23
    // and cell 100, is 2423, the last word a layer base holds.
    return size_t((k / kCellRows) * kCellRows * kLayoutStoredCells +
                  (k % kCellRows) * kLayoutStoredCells + cell);
}

bool same_cell(const uint16_t* a, const uint16_t* b, int cell) {
    for (int k = 0; k < kWordsPerCell; ++k)
        if (a[cell_word(cell, k)] != b[cell_word(cell, k)]) return false;
    return true;
}

void take_cell(uint16_t* to, const uint16_t* from, int cell) {
    for (int k = 0; k < kWordsPerCell; ++k)
        to[cell_word(cell, k)] = from[cell_word(cell, k)];
}

// One record of a save and the layer it comes from; merge fills in the result and the clashes.
struct Side {
    Side(int layer_, int record_) : layer(layer_), record(record_) {}
    int layer;
    int record;
    Record merged{};
    std::vector<int> clashes; // cells changed here and, differently, elsewhere
};

// Merges the live layer into what the file holds now, by cell. Without a stored record (a new or
// shorter file) or a base every cell is this station's.
void merge(Side& s, const Record& stored, bool is_stored) {
    // Packing overwrites the shared gLayout, so the result is copied out before the other side is
    // packed.
    pack_layout_data(s.layer);
    const Record ours = gLayout;
    const std::vector<uint16_t>& base = g_layer_base_A[size_t(s.layer)];
    const bool known = is_stored && base.size() == size_t(kLayoutTableWords);
    // Starting from our record also supplies the marker and the words after the four tables, which
    // no cell covers.
    s.merged = ours;
    for (int cell = 0; cell < kLayoutStoredCells; ++cell) {
        // A cell is compared as a whole, all its rows in all four tables. With base 10, ours 10
        // and stored 14, the stored 14 is taken; with ours 12 and stored 14, our 12 stays and the
        // cell is a clash; with both 12 there is none. Changes to different words of one cell also
        // clash, and ours replace the whole cell.
        const bool changed_here = !known || !same_cell(ours.data(), base.data(), cell);
        if (!changed_here) {
            take_cell(s.merged.data(), stored.data(), cell);
        } else if (known && !same_cell(stored.data(), base.data(), cell) &&
                   !same_cell(stored.data(), ours.data(), cell)) {
            s.clashes.push_back(cell);
        }
    }
}

void put(std::string& bytes, int record, const Record& r) {
    const size_t offset = size_t(record) * kLayoutRecordBytes;
    // Writing record 13 into a file of four records grows it from 20,008 to 70,028 bytes; the
    // records skipped over become zeros.
    if (bytes.size() < offset + kLayoutRecordBytes) bytes.resize(offset + kLayoutRecordBytes, '\0');
    std::memcpy(bytes.data() + offset, r.data(), kLayoutRecordBytes);
}

std::string cell_list(const std::vector<int>& cells) {
    std::string text;
    for (int c : cells)
        text += (text.empty() ? "" : ", ") + std::to_string(c);
    return text;
}

void tell_clashes(const std::vector<Side>& sides, const std::string& backup) {
    std::string which;
    const char* kinds[] = {"fields ", "controls "};
    // The index picks the word in kinds, so the data side must come first in sides and the control
    // side second.
    for (size_t k = 0; k < sides.size(); ++k)
        if (!sides[k].clashes.empty())
            which +=
                (which.empty() ? "" : "; ") + std::string(kinds[k]) + cell_list(sides[k].clashes);
    setparamtext();
    EZNoteAlert("Cells were changed here and at another station",
                "This station's changes were saved for " + which +
                    ". The other station's layout is kept as \"" + backup +
                    "\" in the backup folder.");
}

} // namespace

// The base is what the next save compares against to tell this station's edits from another's. It
// is kept in native order without the words after the tables.
void note_layer_base(int layer, const Record& record) {
    if (layer < 0 || layer >= kLayoutLayers) return;
    const Record r = native(record);
    g_layer_base_A[size_t(layer)].assign(r.begin(), r.begin() + kLayoutTableWords);
}

// Changes a cell for drawing without making it look like a user's edit. If live and base are both
// 40 and the value is 52, both become 52 and a save still sees no change here. If the user had
// already moved live to 45, the base stays 40 and the cell still counts as changed.
void set_drawn_cell(int cell, int row, int layer, int16_t value) {
    int16_t& live = cell_at(cell, row, layer);
    if (live == value) return;
    if (layer >= 0 && layer < kLayoutLayers && cell >= 0 && cell < kLayoutStoredCells && row >= 0 &&
        row < kCellRows) {
        std::vector<uint16_t>& base = g_layer_base_A[size_t(layer)];
        const size_t word = size_t(row * kLayoutStoredCells + cell); // g_cell_A's words
        if (word < base.size() && base[word] == uint16_t(live)) base[word] = uint16_t(value);
    }
    live = value;
}

std::string layout_backup_file_name(int tab, int64_t stamp) {
    const DateTime t = date_time_of(stamp);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return "Layout " + std::to_string(tab) + "-" + text;
}

// folder_file_path gives kNoErr while the name is taken, so the loop tries "-2", "-3" and so on
// until kFileNotFound marks a free one. Any other status ends the loop and is returned with
// nothing written.
int write_layout_backup(int tab, const std::string& bytes, std::string& name) {
    const std::string base = layout_backup_file_name(tab, stamp_now());
    std::string path;
    name = base;
    int err = folder_file_path(kBackupFolder, name, path);
    for (int n = 2; err == platform::kNoErr; ++n) { // never replace an earlier backup
        name = base + "-" + std::to_string(n);
        err = folder_file_path(kBackupFolder, name, path);
    }
    if (err == platform::kFileNotFound) err = platform::replace_file(path, bytes);
    return err;
}

// Merges the layer, and its control layer when asked, into the file under the shared lock, then
// makes the merged result the live cells and the new base. A refused or failed save leaves the
// live cells and bases as they were, so it can be tried again.
int save_layout_pair(int layer, int record, const std::string& name, int folder, bool controls) {
    const std::string cut = name.substr(0, kLayoutFileNameMax);
    g_filename = cut;
    if (folder <= 0) folder = kDefaultFolder;
    std::vector<Side> sides{Side(layer, record)};
    if (controls) sides.emplace_back(layer + kControlRecordOffset, record + kControlRecordOffset);
    for (const Side& s : sides)
        if (record < 0 || s.layer < 0 || s.layer >= kLayoutLayers) return platform::kBadNameErr;

    std::string clash_backup;
    // The guard is told true here and false after the lock call; the returns inside the lambda
    // only leave the lambda, so both calls are made on those paths too.
    if (g_layout_write_guard != nullptr) g_layout_write_guard(layer, true);
    const int err = with_shared_lock(folder, cut, [&](const std::string& path) {
        // Only into the record the layer stands for (a layer never read or written stands for
        // none yet and may be written anywhere).
        for (const Side& s : sides) {
            // A layer read from record 3 is refused as record 7 of the same file, before anything
            // is read or written.
            const LayerSource src = layer_source(s.layer);
            if (!src.path.empty() && (src.path != path || src.record != s.record))
                return kLayoutOtherRecordErr;
        }
        std::string bytes;
        // The file is read inside the lock, so the merge starts from what other stations last
        // saved.
        int status = platform::read_whole_file(path, bytes);
        if (status == platform::kFileNotFound)
            bytes.clear();
        else if (status != platform::kNoErr)
            return status; // never replace a file we could not read
        bool clashed = false;
        for (Side& s : sides) {
            // Record 3 needs at least 20,008 bytes; a record cut short counts as not stored, and
            // every cell is then ours.
            const bool is_stored = size_t(s.record + 1) * kLayoutRecordBytes <= bytes.size();
            merge(s, stored_record(bytes, s.record), is_stored);
            clashed = clashed || !s.clashes.empty();
        }
        // The backup takes the file's raw bytes before put changes them: data record first, then
        // controls, zero-filled where the file ends. It must succeed before the file is replaced,
        // or the other station's cells would be lost.
        if (clashed) {
            std::string pair;
            for (const Side& s : sides) {
                const size_t offset = size_t(s.record) * kLayoutRecordBytes;
                std::string one(kLayoutRecordBytes, '\0');
                if (offset < bytes.size())
                    one.replace(0, std::min<size_t>(kLayoutRecordBytes, bytes.size() - offset),
                                bytes, offset, kLayoutRecordBytes);
                pair += one;
            }
            status = write_layout_backup(layer, pair, clash_backup);
            if (status != platform::kNoErr) {
                report_file_failure(clash_backup, "written", status, "the layout is not saved");
                return status;
            }
        }
        // Both records go out in one replace, so the file does not get new fields with old
        // controls.
        for (const Side& s : sides)
            put(bytes, s.record, s.merged);
        status = platform::replace_file(path, bytes);
        if (status != platform::kNoErr) return status;
        // The merged pair is what the layers show now and the base of their next save.
        for (const Side& s : sides) {
            // place_layout_data reads from gLayout, so the merged record goes there first; this
            // brings the other station's cells into the live layer.
            gLayout = s.merged;
            place_layout_data(s.layer);
            note_layer_base(s.layer, s.merged);
            // The old source is read before it is overwritten, so undo and revert copies that
            // matched it can be pointed at the new record.
            const LayerSource was = layer_source(s.layer), now{s.layer, path, s.record};
            for (LayerSource& copy : g_layer_source_A)
                if (copy == was) copy = now;
            g_layer_source_A[size_t(s.layer)] = now;
        }
        return 0;
    });
    if (g_layout_write_guard != nullptr) g_layout_write_guard(layer, false);
    // Failures are tested before the clash backup, since a backup may exist although the replace
    // failed, and the clash message says the changes were saved.
    if (err == kLayoutOtherRecordErr) {
        setparamtext();
        EZNoteAlert("The layout was not saved",
                    "This window shows another layout than the one it would be saved as.");
    } else if (err != 0) {
        report_file_failure(cut, "written", err, "the layout is not saved");
    } else if (!clash_backup.empty()) {
        tell_clashes(sides, clash_backup);
    }
    return err;
}
