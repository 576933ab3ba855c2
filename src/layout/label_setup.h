// The label setup window 9, "Print Labels": the label sheet, its margins and the number of
// labels, the geometry of up to three custom sheets, continuing from the last label used, the
// label design, and the start of the label print (command 243).
//
// Custom sheets are kept in the list file "Label_custom" (folder 5): sheet k (format 5 + k) in
// entries b + 1 to b + 9, b = 0, 20, 40: height and width in inches, columns, rows, vertical
// and horizontal spacing in page units, left and top margin, name. A custom sheet is checked
// when it is stored: 1-10 columns, at least one row, a height and width above 0 and spacings
// not below 0; a sheet that fails is not stored and the window says why, with Print disabled.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t kLabelWindow = 9;
inline const std::string kCustomLabelFile = "Label_custom";

// Controls of window 9.
enum LabelControl : int {
    kLabelPrintButton = 9101,
    kLabelCancelButton = 9102,
    kLabelOptionsBox = 9103,
    kLabelSizePopup = 9104,
    kLabelLeftMargin = 9105,
    kLabelTopMargin = 9106,
    kLabelLeftMarginCaption = 9107,
    kLabelCount = 9108,
    kLabelContinueBox = 9109,
    kLabelViewButton = 9110,
    kLabelHeight = 9111,
    kLabelWidth = 9112,
    kLabelColumns = 9113,
    kLabelRows = 9114,
    kLabelVSpacing = 9115,
    kLabelHSpacing = 9116,
    kLabelNextRow = 9117,
    kLabelNextColumn = 9118,
    kLabelName = 9119,
    kLabelTopMarginCaption = 9120,
    kLabelCountCaption = 9121,
    kLabelHeightCaption = 9122,
    kLabelWidthCaption = 9123,
    kLabelRowsCaption = 9124,
    kLabelColumnsCaption = 9125,
    kLabelVSpacingCaption = 9126,
    kLabelHSpacingCaption = 9127,
    kLabelNameCaption = 9128,
    kLabelPerSheet = 9129,
    kLabelStatus = 9130,
    kLabelNextCaption = 9131,
};

// Builds window 9 when it is not open, then fills margins and copies and shows it. Result 0.
int PrintLabels();
// Applies the sheet of g_label_format to the window and the label state. Result 0, or 1 when
// a custom sheet was refused.
int label_size();
// Mode 1 stores the window's custom sheet (result 1 when it is refused), mode 0 loads it into
// the window. Result 0.
int custom_label(int mode);
// Keys of window 9: 27 Escape, 13 Return (also the Print button), 9 Tab. Result 0.
int keypress_label_setup(int key);
// Opens the label design of the current format in the document layout window 4. Result 0.
int labellayout();
// Buttons of window 9. Result 0.
int labelPrintButtons(int button);
// The start of the label print (command 243) and the window's refresh (command 247).
void print_labels_command();
void label_window_refresh_command();
