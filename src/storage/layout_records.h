// Layout records and layout files: how a designed layer of the layout cell tables is stored.
//
// A layout record is 5002 bytes: 2501 16-bit words in the byte order of the machine that wrote
// it, holding cells 0-100 of one layer (cells 101-199 are never stored):
//
//   words    0- 605  g_cell_A   rows 0-5, word row × 101 + cell
//   words  606-1211  g_font_A   rows 0-5, word 606 + row × 101 + cell
//   words 1212-1817  g_color_A  rows 0-5, the low 16 bits
//   words 1818-2423  g_wfield_A rows 0-5
//   words 2424-2498  unused (written as the record buffer holds them)
//   word  2499       byte-order marker 12345; a reader that finds another value swaps the bytes
//   word  2500       unused
//
// A layout file is a headerless file of such records: record r at byte r × 5002. Record r holds
// a data layer and record r + 10 its control layer. Every read and write goes through the one
// record buffer gLayout. Files are replaced whole and atomically on every write, so a crash never
// leaves a torn layout file; a record beyond the end of a file reads as zeros.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int kLayoutRecordBytes = 5002;
constexpr int kLayoutRecordWords = 2501;
constexpr int kLayoutStoredCells = 101; // cells 0-100 of a layer are stored
constexpr int kLayoutTableWords = 2424; // words 0-2423 hold the four tables
constexpr int kByteOrderWord = 2499;
constexpr uint16_t kByteOrderMarker = 12345;
constexpr int kControlRecordOffset = 10; // record r + 10 (and layer L + 10) holds the controls
constexpr size_t kLayoutFileNameMax = 62;

// The record buffer: the one layout record being read or written.
inline std::array<uint16_t, kLayoutRecordWords> gLayout{};

// The screen layout files of the templates 1-5 (entry 0 unused).
inline const std::array<std::string, 6> gDBLayout_A = {"",           "DB Layout",  "DB Layout2",
                                                       "DB Layout3", "DB Layout4", "DB Layout1"};

// Unpacks the record buffer into cells 0-100 of a layer.
int place_layout_data(int layer);
// Packs cells 0-100 of a layer into the record buffer (marker set).
void pack_layout_data(int layer);

// Packs the layer and writes it as record r of the named file of a folder (5 when 0 or less),
// creating the file when missing. The name is cut to 62 characters and kept in g_filename.
// 0, or the status of the failed write (reported; the file stays as it was).
[[nodiscard]] int put_layout_record(int layer, int record, const std::string& name, int folder = 5);
// The same for a file given by its full path (a file the user chose).
[[nodiscard]] int put_layout_record_at(int layer, int record, const std::string& path);

// Reads record r into layer L and record r + 10 into layer L + 10; folder kind 0 is folder 5,
// 10 folder 24, anything else does nothing. A file that cannot be read clears the buffer and
// changes no layer; an empty file changes no layer.
int get_layout_record(int layer, int record, const std::string& name, int kind);
// The same for a file given by its full path.
int get_layout_record_at(int layer, int record, const std::string& path);

// Reads records 0 and 1 of a layout file into layers L and L + 10: kind 10 the named file of
// folder 24, kind 0 a file the user chooses.
// A file that is not exactly one layer pair with its markers (storage/layout_file_check.h) is
// refused with a message and changes nothing.
int OpenLayoutFile(int layer, const std::string& name, int kind);
// Asks the user for a file and saves layers L and L + 10 as its records 0 and 1.
int save_layout(int layer);

// Reads a layer from the file and record the kind selects (1 print forms, 4 reports).
int ReadWindowPosition(int kind, int layer, int record);
// Writes a layer into the file and record the kind selects (0 screen layouts, 4 reports); 0 or
// the status of the first failed write.
[[nodiscard]] int WriteWindowPosition(int kind, int layer, int record);
// Saves the front window's layer pair into the right file and records; 0 or the status of the
// first failed write.
[[nodiscard]] int write_layout(int kind, int record);
// Saves the report list's layout (layer 31) in layout mode.
int SaveReportLayout();

// The report layout file in use ("DB Report_layout", or "DB Report_layout1" by preference 133).
std::string report_layout_file();

// The layout record a layer stands for: the file and record it was last read from or written to
// through the named-file routines (a file the user opens into it keeps the old one), and, for a
// copy layer, the live layer it was copied from. Undo and revert put a copy back only into the
// layer and record it came from.
struct LayerSource {
    int layer = -1;   // the live layer the cells belong to (-1 unknown)
    std::string path; // the layout file, empty when never read or written
    int record = -1;  // the record in it
    bool operator==(const LayerSource&) const = default;
};
inline std::array<LayerSource, 200> g_layer_source_A{};
// What layer L stands for (a fresh entry naming L when nothing was recorded).
LayerSource layer_source(int layer);

// Copies the layer pair source/source + 10 onto target/target + 10 and marks the target.
int save_layoutmode(int source, int target);
// Copies the layer pair back (undo and revert); layers outside 0-199 do nothing.
int revert_layoutmode(int source, int target);

// Moves cells 1-100 of layers L and L + 10 up by v and left by h.
int celloffset(int v, int h, int layer);
// A label design is shown in the document layout window this much higher and further left than
// it is stored: printing puts the stored 115, 85 on the corner of the sheet's label, and the
// window outlines the label from 64, 64.
constexpr int kLabelShownUp = 51;
constexpr int kLabelShownLeft = 21;
// Moves cells 0-100 of layer L, and cell 79 of its control layer, up by v and left by h.
int fieldcelloffset(int v, int h, int layer);

// Copies labels and field values of fields 0-100 from one column to another for a printed form.
int transfer_fielddata(int source, int target);

// Sets every global above back to its value at program start.
inline void reset_layout_records() {
    gLayout = {};
    g_layer_source_A = {};
}
