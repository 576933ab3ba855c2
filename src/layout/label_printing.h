// Label sheet printing: one label design drawn once per label at the label's place on a sheet,
// with the record of that label in the design's fields (field 1 the record's id, cell 1 maybe
// its Code 39 barcode).
//
// Sheets are standard (fixed tables of positions, A4 ones for the regions that use A4) or the
// three custom sheets the user enters in the label window. Page units are points at the labels'
// 50 % scale: 144 to the inch. The sheet position survives between jobs: a job that ends in the
// middle of a sheet leaves row, column and position where the next label goes, so the next job
// can continue there.
#pragma once

#include "platform/geometry.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kMaxLabels = 9990;      // the label list never holds more
constexpr int kLabelDesignCells = 70; // cells 1-70 of a label design
constexpr int16_t kLabelLayer = 5;    // the design is drawn from layers 5 and 15
inline const std::string kLabelLayoutFile = "DB Label_layout";

// The label list: entry n (1-10000) is the record id of the n-th label, at most 63 characters.
inline std::vector<std::string> g_bar_label_A(10001);
inline int32_t g_total_labels_printed = 0; // labels still to print in the running job
inline int16_t g_last_label = 0;           // row of the next label on the sheet (0-based)
inline int16_t g_last_label_line = 0;      // column of the next label (0-based)
inline int16_t g_last_label_left = 0;      // x of the last label printed
inline int16_t g_label_margin = 0;         // left margin in page units (preference 83)
inline int16_t g_label_top_margin = 0;     // top margin in page units (preference 82)
inline int16_t g_lastlabel_format = 0;     // the format of the last label job
inline int16_t g_labels_page = 1;          // labels per sheet, for counting sheets
inline int16_t g_customlabel_rows = 0;     // the custom sheet in use
inline int16_t g_customlabel_columns = 0;
inline int16_t g_customlabel_vspacing = 0;
inline int16_t g_customlabel_hspacing = 0;
inline int16_t g_store_active_tab = 0; // the tab to return to after a label job
// The design rectangles of cells 1-70, saved at the start of each page.
inline std::array<platform::Rect, kLabelDesignCells + 1> g_label_pos_A{};

// A sheet's geometry in page units.
struct LabelSheet {
    int columns = 1;
    int rows = 1;
    double first_row = 50;        // Y0
    int pitch = 1580;             // P: row r starts at Y0 + r x P
    std::vector<int> column_left; // x of each column
    std::vector<double> row_top;  // A4 sheets: the top of each row (Y0 is added)
};
// The geometry of a format (custom formats from the custom sheet in use); formats without one
// are treated as format 3.
LabelSheet label_sheet(int16_t format);

// Builds the label list and g_label_copies: source 2 the report on screen, 20 the open order.
int fill_label_array(int16_t source);
// Draws one page of labels. Result 0.
int PrintLabel(int32_t copies);
// Draws the labels of one sheet. Result 0.
int print_barcodes(int16_t format, int32_t copies);

// Sets every global above back to its value at program start.
inline void reset_label_printing() {
    g_bar_label_A.assign(10001, std::string());
    g_total_labels_printed = 0;
    g_last_label = 0;
    g_last_label_line = 0;
    g_last_label_left = 0;
    g_label_margin = 0;
    g_label_top_margin = 0;
    g_lastlabel_format = 0;
    g_labels_page = 1;
    g_customlabel_rows = 0;
    g_customlabel_columns = 0;
    g_customlabel_vspacing = 0;
    g_customlabel_hspacing = 0;
    g_store_active_tab = 0;
    g_label_pos_A = {};
}
