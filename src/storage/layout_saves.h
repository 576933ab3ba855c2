// Saving a designed layer pair where several stations share the layout files.
//
// Each live layer remembers the stored words of the record it stands for as they were when it
// was last read or written (its base). A save locks the file, reads it again and merges by cell:
// a cell whose words differ from the base was changed here and is written; any other cell takes
// what the file holds now, so another station's saved changes survive. A cell changed here and,
// differently, at another station is written as ours, after the stored pair was kept as a dated
// copy in the backup folder; a notice names those cells. Data and control records are written in
// one atomic replace and the merged pair becomes the live layers. A layer is written only into
// the record it stands for: a layer that shows another record writes nothing and says so.
#pragma once

#include "storage/cell_tables.h"
#include "storage/layout_records.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The layer stands for another layout record: nothing was written.
constexpr int kLayoutOtherRecordErr = -5101;

// The base of each live layer: words 0-2423 of its record in this machine's byte order; empty
// when the layer was never read from or written to a record.
inline std::array<std::vector<uint16_t>, kLayoutLayers> g_layer_base_A{};

// Notes a record (a whole record in any byte order) as the base of a layer.
void note_layer_base(int layer, const std::array<uint16_t, kLayoutRecordWords>& record);

// Called with true before a layer pair is written and with false after it: a layer that the
// screen shows scaled is put back to its stored cells for the write, and scaled again after.
inline void (*g_layout_write_guard)(int layer, bool before) = nullptr;

// Sets a row of a cell's rectangle to what drawing derives from the layout (the order-line
// columns' tops, bottoms and edges): where the user has not changed that word since the read, the
// base follows it, so a save takes the derived value for no change of this station's.
void set_drawn_cell(int cell, int row, int layer, int16_t value);

// Writes layer L into record r of the named layout file of a folder (5 when 0 or less) and, with
// `controls`, layer L + 10 into record r + 10, merged and locked as above. 0, or the failed
// step's status (reported; the file is as it was), or kLayoutOtherRecordErr.
[[nodiscard]] int save_layout_pair(int layer, int record, const std::string& name, int folder,
                                   bool controls);

// "Layout {tab}-yyyyMMdd-HHmmss" of a moment (seconds of the system's clock).
std::string layout_backup_file_name(int tab, int64_t stamp);
// Keeps a layout pair's stored bytes as a new dated copy in the backup folder, never replacing
// an earlier one ("-2", "-3"...). 0 and the name used, or the failed step's status.
[[nodiscard]] int write_layout_backup(int tab, const std::string& bytes, std::string& name);

// Sets every global above back to its value at program start.
inline void reset_layout_saves() {
    g_layer_base_A = {};
    g_layout_write_guard = nullptr;
}
