// The label setup window 9 (see label_setup.h).
#include "layout/label_setup.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "common/print_state.h"
#include "common/report_state.h"
#include "common/window_numbers.h"
#include "designer/layout_mode.h"
#include "layout/label_printing.h"
#include "layout/layout_state.h"
#include "layout/print_jobs.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/draw.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "records/find_window.h"
#include "records/record_windows.h"
#include "storage/field_grid.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "touchkeys/picture_cache.h"

#include <algorithm>
#include <cmath>

namespace {

using platform::make_rect;

constexpr int16_t kSizeMenu = 405;       // label sheets
constexpr int16_t kMetricSizeMenu = 406; // the same with A4 sheets
constexpr int kScratchList = 0;
constexpr int kLabelDesignKind = 3;
constexpr int kUnitsPerInch = 144; // page units at the labels' 50 % scale
constexpr int kLabelScale = 50;

// The fields of a custom sheet, in the order of its stored entries b + 1 to b + 9.
constexpr int kCustomFields[] = {kLabelHeight,     kLabelWidth,     kLabelColumns,
                                 kLabelRows,       kLabelVSpacing,  kLabelHSpacing,
                                 kLabelLeftMargin, kLabelTopMargin, kLabelName};
// Fields disabled until a custom sheet is chosen.
constexpr int kSheetFields[] = {kLabelHeight, kLabelWidth,    kLabelColumns,
                                kLabelRows,   kLabelVSpacing, kLabelHSpacing};

void text(int control, const std::string& value) {
    platform::set_control_text(kLabelWindow, control, value);
}
std::string text(int control) {
    return platform::control_text(kLabelWindow, control);
}
void enable(int control, bool on) {
    platform::set_control_enabled(kLabelWindow, control, on);
}
// The fraction is dropped, so 2.5 in a field counts as 2.
int number(int control) {
    return int(text_value(text(control)));
}

// These are the places of Custom 1 to Custom 3 in the size menus.
bool custom_format(int16_t format) {
    return format >= 6 && format <= 8;
}

// Each custom sheet has its own block in the stored list: format 7 has base 20 and uses entries 21
// to 29.
int custom_base(int16_t format) {
    return format == 8 ? 40 : format == 7 ? 20 : 0;
}

// The popup's value is used as the label format, so the order of the items matters: the four
// standard sizes are 1 to 4, the separator takes 5 and the custom sheets are 6 to 8. The format
// also picks the design record, so an item put in between would connect sizes with other designs.
void make_size_menus() {
    const char* sizes[2][4] = {{"30 Labels, 1 x 2 5/8 in", "6 Labels, 3 1/3 x 4 in",
                                "1 Label per page", "80 Labels, 1/2 x 1 3/4 in"},
                               {"40 Labels, A4 4 x 10", "6 Labels, 3 1/3 x 4 in",
                                "1 Label per page", "80 Labels, A4 4 x 20"}};
    for (int m = 0; m < 2; ++m) {
        const int16_t menu = m == 0 ? kSizeMenu : kMetricSizeMenu;
        // A menu left from an earlier opening of the window is used again, not filled a second
        // time.
        if (platform::menu_exists(menu)) continue;
        platform::menu_create(menu, "Label Size");
        for (const char* item : sizes[m])
            platform::menu_append(menu, item);
        platform::menu_append_separator(menu);
        for (const char* item : {"Custom 1", "Custom 2", "Custom 3"})
            platform::menu_append(menu, item);
    }
}

// Puts a caption 90 wide at left and its field 95 to the right of it. With left 225 and the usual
// width the field runs from 320 to 380.
void label_pair(int caption, const std::string& title, int field, int top, int left,
                int width = 60) {
    platform::create_control(kLabelWindow, caption, platform::ControlKind::StaticText,
                             make_rect(top + 3, left, top + 19, left + 90), title);
    platform::create_control(kLabelWindow, field, platform::ControlKind::EditText,
                             make_rect(top, left + 95, top + 22, left + 95 + width));
}

void build_window() {
    make_size_menus();
    const platform::Rect screen = platform::screen_available_bounds();
    // The window is centred across the screen and a third of the spare height from the top: 1000
    // units of height put it 200 down. On a smaller screen the limit of 0 keeps its top left
    // corner visible.
    const int left = screen.left + std::max(0, (screen.width() - 440) / 2);
    const int top = screen.top + std::max(0, (screen.height() - 400) / 3);
    platform::create_window(kLabelWindow, platform::WindowKind::Dialog,
                            make_rect(top, left, top + 400, left + 440), "Print Labels");
    platform::create_group_box(kLabelWindow, kLabelOptionsBox, make_rect(10, 10, 350, 430),
                               "Label Options");
    platform::create_control(kLabelWindow, kLabelSizePopup + 1000,
                             platform::ControlKind::StaticText, make_rect(38, 20, 54, 110),
                             "Label Size :  ");
    platform::create_popup_button(kLabelWindow, kLabelSizePopup, make_rect(35, 115, 57, 410),
                                  g_pref_A[kPrefRegion] == 3 ? kMetricSizeMenu : kSizeMenu);
    label_pair(kLabelNameCaption, "Label Name", kLabelName, 65, 20, 200);
    label_pair(kLabelLeftMarginCaption, "Left Margin", kLabelLeftMargin, 95, 20);
    label_pair(kLabelTopMarginCaption, "Top Margin", kLabelTopMargin, 95, 225);
    label_pair(kLabelHeightCaption, "Height", kLabelHeight, 125, 20);
    label_pair(kLabelWidthCaption, "Width", kLabelWidth, 125, 225);
    label_pair(kLabelColumnsCaption, "Columns", kLabelColumns, 155, 20);
    label_pair(kLabelRowsCaption, "Rows", kLabelRows, 155, 225);
    platform::create_control(kLabelWindow, kLabelPerSheet, platform::ControlKind::StaticText,
                             make_rect(185, 20, 201, 410), "");
    label_pair(kLabelVSpacingCaption, "V Spacing", kLabelVSpacing, 210, 20);
    label_pair(kLabelHSpacingCaption, "H Spacing", kLabelHSpacing, 210, 225);
    platform::create_check_box(kLabelWindow, kLabelContinueBox, make_rect(242, 20, 262, 410),
                               "Continue from last printed label");
    platform::create_control(kLabelWindow, kLabelNextCaption, platform::ControlKind::StaticText,
                             make_rect(273, 20, 289, 110), "Row    Column");
    platform::create_control(kLabelWindow, kLabelNextRow, platform::ControlKind::EditText,
                             make_rect(270, 115, 292, 165));
    platform::create_control(kLabelWindow, kLabelNextColumn, platform::ControlKind::EditText,
                             make_rect(270, 175, 292, 225));
    label_pair(kLabelCountCaption, "Labels to Print", kLabelCount, 300, 20);
    platform::create_control(kLabelWindow, kLabelStatus, platform::ControlKind::StaticText,
                             make_rect(325, 20, 341, 420), "");
    platform::create_control(kLabelWindow, kLabelViewButton, platform::ControlKind::PushButton,
                             make_rect(362, 20, 384, 120), "View Label");
    platform::create_control(kLabelWindow, kLabelCancelButton, platform::ControlKind::PushButton,
                             make_rect(362, 250, 384, 330), "Cancel");
    platform::create_control(kLabelWindow, kLabelPrintButton, platform::ControlKind::PushButton,
                             make_rect(362, 340, 384, 420), "Print");
    platform::set_default_button(kLabelWindow, kLabelPrintButton);
}

// Labels per sheet, as the window shows it.
void show_per_sheet(int rows, int columns) {
    text(kLabelPerSheet, std::to_string(rows * columns) + " Labels per sheet");
}

// Why a custom sheet cannot be stored; empty when it can.
std::string custom_sheet_fault(double height, double width, int columns, int rows, double vspacing,
                               double hspacing) {
    // The first test that fails gives the text shown in the window. Ten columns is also the most
    // that label_sheet lays out.
    if (columns < 1 || columns > 10) return "A custom sheet needs 1 to 10 columns.";
    if (rows < 1) return "A custom sheet needs at least one row.";
    if (height <= 0 || width <= 0) return "A custom label needs a height and a width.";
    if (vspacing < 0 || hspacing < 0) return "The label spacing cannot be negative.";
    return {};
}

// Works out the number of labels the window offers. For the open order and the listed reports this
// also builds the label list, and the order and report 2 later print from that same list, since
// the print command does not build it again.
int proposed_labels() {
    switch (g_print_from_where) {
    case 20:
        fill_label_array(20);
        return g_label_copies;
    case 1:
        if (g_browser_report == 2 || (g_browser_report >= 10 && g_browser_report <= 19)) {
            fill_label_array(2);
            return g_label_copies;
        }
        // Other reports offer one label for each browser row.
        return int(g_browser_items);
    default:
        // An item offers the quantity in its field 9, a contact a single label.
        if (g_labeldatabase == 1) return int(text_value(CFIndexGet(1, 9)));
        return 1;
    }
}

} // namespace

int PrintLabels() {
    // 1.
    if (g_windowopen_A[kLabelWindow] == 0 || !platform::window_exists(kLabelWindow)) {
        // A window whose open flag is 0 is closed and built afresh, so its controls start in a
        // known state.
        if (platform::window_exists(kLabelWindow)) platform::close_window(kLabelWindow);
        build_window();
        // The place on the sheet is kept from 0 and shown from 1.
        text(kLabelNextRow, std::to_string(g_last_label + 1));
        text(kLabelNextColumn, std::to_string(g_last_label_line + 1));
        // The fields start disabled; custom_label turns them on below when the current format is a
        // custom one, so it has to run after these loops.
        for (int c : kSheetFields)
            enable(c, false);
        for (int c : {kLabelNextRow, kLabelNextColumn, kLabelNextCaption, kLabelName,
                      kLabelNameCaption, kLabelPrintButton})
            enable(c, false);
        // With no format chosen yet the popup shows the first size and Print stays disabled until
        // a refresh of the window turns it on.
        if (g_label_format == 0)
            g_label_format = 1;
        else
            enable(kLabelPrintButton, true);
        platform::set_control_value(kLabelWindow, kLabelSizePopup, g_label_format);
        if (custom_format(g_label_format)) custom_label(0);
    }
    // 2.
    g_label_margin = int16_t(g_pref_A[kPrefLabelLeftMargin]);
    g_label_top_margin = int16_t(g_pref_A[kPrefLabelTopMargin]);
    // 3.
    const int labels = std::max(proposed_labels(), 1);
    // 4.
    platform::show_window(kLabelWindow);
    platform::select_window(kLabelWindow);
    g_windowopen_A[kLabelWindow] = 1;
    text(kLabelLeftMargin, format_number("####", g_label_margin));
    text(kLabelTopMargin, format_number("####", g_label_top_margin));
    text(kLabelCount, format_number("####", labels));
    return 0;
}

// Brings the globals and fields in line with g_label_format. The result is 1 only when a custom
// sheet is refused, and callers must then stop.
int label_size() {
    struct Standard {
        int per_sheet, rows, columns;
        const char* height;
        const char* width;
    };
    const int16_t format = g_label_format;
    if (custom_format(format)) {
        // Mode 1 checks and stores what the fields hold, so the globals used below are those of
        // the sheet just accepted.
        if (custom_label(1) != 0) return 1;
        g_scale = kLabelScale;
        g_labels_page = int16_t(g_customlabel_rows * g_customlabel_columns);
        show_per_sheet(g_customlabel_rows, g_customlabel_columns);
        for (int c : kSheetFields)
            enable(c, true);
        return 0;
    }
    Standard s{};
    switch (format) {
    case 1:
        s = {30, 10, 3, "1", "2.63"};
        break;
    case 2:
        s = {6, 3, 2, "3.33", "4"};
        break;
    case 3:
        // Without a height and width the two fields keep the text they had.
        s = {1, 1, 1, nullptr, nullptr};
        break;
    case 4:
        s = {80, 20, 4, "0.5", "1.75"};
        break;
    default: // formats 0 and 5 change nothing but the fields
        return 0;
    }
    g_scale = kLabelScale;
    g_labels_page = int16_t(s.per_sheet);
    // Standard sizes fill the custom globals too, because the refresh command works out the sheets
    // from them and the print command checks the typed row and column against them.
    g_customlabel_rows = int16_t(s.rows);
    g_customlabel_columns = int16_t(s.columns);
    if (s.height) {
        text(kLabelHeight, s.height);
        text(kLabelWidth, s.width);
    }
    text(kLabelColumns, std::to_string(s.columns));
    text(kLabelRows, std::to_string(s.rows));
    show_per_sheet(s.rows, s.columns);
    text(kLabelName, "");
    for (int c : {kLabelHeight, kLabelWidth, kLabelColumns, kLabelRows})
        enable(c, false);
    return 0;
}

// Mode 1 takes the sheet from the fields and stores it; another mode shows the stored sheet in the
// fields. Both leave the globals that label_sheet reads for formats 6 to 8.
int custom_label(int mode) {
    const int b = custom_base(g_label_format);
    // The whole list is read even before storing, because it holds all three custom sheets and is
    // written back as one.
    CFIndexClear(kScratchList);
    (void)open_list(kDefaultFolder, kScratchList, kCustomLabelFile); // missing: an empty sheet
    if (mode == 1) {
        const double height = text_value(text(kLabelHeight));
        const double width = text_value(text(kLabelWidth));
        const int columns = number(kLabelColumns), rows = number(kLabelRows);
        const double vspacing = text_value(text(kLabelVSpacing));
        const double hspacing = text_value(text(kLabelHSpacing));
        const std::string fault =
            custom_sheet_fault(height, width, columns, rows, vspacing, hspacing);
        // A refused sheet changes neither the stored list nor the globals; the window shows the
        // reason and Print is disabled.
        if (!fault.empty()) {
            enable(kLabelPrintButton, false);
            text(kLabelStatus, fault);
            CFIndexClear(kScratchList);
            return 1;
        }
        // Only this sheet's nine entries change: b = 40 writes 41 to 49.
        for (int k = 0; k < 9; ++k)
            CFIndexSet(kScratchList, b + 1 + k, text(kCustomFields[k]));
        // Height and width are typed in inches, so 3.5 becomes 504 page units.
        g_customlabel_height = height * kUnitsPerInch;
        g_customlabel_width = width * kUnitsPerInch;
        g_customlabel_columns = int16_t(columns);
        g_customlabel_rows = int16_t(rows);
        // Spacing is taken directly in page units and loses its fraction, so 4.5 becomes 4.
        g_customlabel_vspacing = int16_t(vspacing);
        g_customlabel_hspacing = int16_t(hspacing);
        (void)save_list(kScratchList, kCustomLabelFile, kDefaultFolder); // reported by the writer
        CFIndexClear(kScratchList);
        return 0;
    }
    for (int c : kSheetFields)
        enable(c, true);
    for (int k = 0; k < 9; ++k)
        text(kCustomFields[k], CFIndexGet(kScratchList, b + 1 + k));
    enable(kLabelName, true);
    enable(kLabelNameCaption, true);
    // The entry numbers follow kCustomFields: columns are third and rows fourth. Changing that
    // order means changing these reads as well.
    const int rows = int(text_value(CFIndexGet(kScratchList, b + 4)));
    const int columns = int(text_value(CFIndexGet(kScratchList, b + 3)));
    show_per_sheet(rows, columns);
    // Stored values are not checked here. A sheet without rows or columns is caught by the refresh
    // command, which disables Print.
    g_customlabel_rows = int16_t(rows);
    g_customlabel_columns = int16_t(columns);
    g_customlabel_height = text_value(CFIndexGet(kScratchList, b + 1)) * kUnitsPerInch;
    g_customlabel_width = text_value(CFIndexGet(kScratchList, b + 2)) * kUnitsPerInch;
    g_customlabel_vspacing = int16_t(text_value(CFIndexGet(kScratchList, b + 5)));
    g_customlabel_hspacing = int16_t(text_value(CFIndexGet(kScratchList, b + 6)));
    CFIndexClear(kScratchList);
    return 0;
}

// Handles Escape, Return and Tab; other keys do nothing. The Print button comes through here as
// key 13, so both ways of printing share one path.
int keypress_label_setup(int key) {
    switch (key) {
    case 27: // Escape
        platform::close_window(kLabelWindow);
        g_windowopen_A[kLabelWindow] = 0;
        // Labels per sheet and the scale go back to their values outside a label job.
        g_labels_page = 1;
        g_scale = 100;
        gWR = 1;
        // Where the window was opened from decides what follows: the order gets window 1 and the
        // done command, a report only window 61, and source 0 only the command.
        if (g_print_from_where == 20) {
            platform::set_port_window(1);
            queue_command(kLabelsDoneCommand);
        } else if (g_print_from_where == 1) {
            platform::set_port_window(61);
        } else if (g_print_from_where == 0) {
            queue_command(kLabelsDoneCommand);
        }
        break;
    case 13: // Return, and the Print button
        // The popup is read again because g_label_format may still hold the size chosen before.
        g_label_format = int16_t(platform::control_value(kLabelWindow, kLabelSizePopup));
        // label_size sets the scale to 50 for a real size; for formats 0 and 5 it stays at 100.
        g_scale = 100;
        enable(kLabelPrintButton, true);
        if (label_size() != 0) return 0; // a refused custom sheet: the window says why
        // label_size counted format 1 as 30 labels, but the A4 sheet has 4 x 10 = 40. The page
        // count is worked out from this number, so it has to match label_sheet.
        if (g_pref_A[kPrefRegion] == 3 || g_pref_A[kPrefRegion] == 4) {
            if (g_label_format == 4) g_labels_page = 80;
            if (g_label_format == 1) g_labels_page = 40;
        }
        // The window is still open at this point; the queued command reads its fields and closes
        // it.
        queue_command(kPrintLabelsCommand);
        break;
    case 9: // Tab
        queue_command(kLabelWindowControlsCommand);
        break;
    default:
        break;
    }
    return 0;
}

// Shows the design of the current format in the document layout window, with the fields the View
// button copied into the label layer.
int labellayout() {
    gWR = 1;
    g_layout_format = kLabelDesignKind;
    // PrintLabel tests this value to know that it must put the shown position back after printing.
    gLayoutFormat = kLabelDesignKind;
    // The record is chosen as in PrintLabel, so the design shown is the one that prints: format 2
    // is record 33 for contacts and 3 for items.
    const int record = (g_labeldatabase == 2 ? 31 : 1) + g_label_format;
    get_layout_record(kLabelLayer, record, kLabelLayoutFile, 0);
    // The design is moved only after it has been read, since reading brings the cells back
    // unshifted.
    celloffset(kLabelShownUp, kLabelShownLeft, kLabelLayer);
    if (platform::window_exists(kDocumentLayoutWindow))
        platform::select_window(kDocumentLayoutWindow);
    else
        MakeLayoutWindow();
    buildmenus(g_labeldatabase);
    print_layout_window(int16_t(kDocumentLayoutWindow));
    return 0;
}

int labelPrintButtons(int button) {
    if (!platform::window_exists(kLabelWindow)) return 0;
    platform::set_port_window(kLabelWindow);
    switch (button) {
    case kLabelPrintButton:
        // Both are cleared before the shared Return path runs, so the job does not start in layout
        // printing.
        g_print_layout = 0;
        g_layout_format = 0;
        keypress_label_setup(13);
        break;
    case kLabelCancelButton:
        // Cancel only names the window to close; the closing does not happen here.
        g_windowtoclose = int16_t(kLabelWindow);
        break;
    case kLabelSizePopup:
        queue_command(kLabelWindowControlsCommand);
        break;
    case kLabelContinueBox: {
        // The row and column can be typed only while the box is checked, and the print command
        // reads them only then.
        const bool on = platform::control_value(kLabelWindow, kLabelContinueBox) != 0;
        for (int c : {kLabelNextRow, kLabelNextColumn, kLabelNextCaption})
            enable(c, on);
        break;
    }
    case kLabelViewButton:
        g_label_format = int16_t(platform::control_value(kLabelWindow, kLabelSizePopup));
        // Either call gives a result other than 0 only for a refused custom sheet, and then the
        // design is not opened.
        if (custom_format(g_label_format) ? custom_label(1) != 0 : label_size() != 0) break;
        kill_allpictures();
        // The current record's fields and labels are copied to the label layer first, so
        // labellayout shows the design with real contents.
        for (int f = 1; f <= 100; ++f) {
            set_field_cell(f, kLabelLayer, field_cell(f, g_labeldatabase));
            set_field_label(f, kLabelLayer, field_label(f, g_labeldatabase));
        }
        labellayout();
        break;
    default:
        break;
    }
    return 0;
}

// Reads the window's fields, fixes the starting place and the number of pages, then starts the
// print job. What it needs from the controls has to be read before the window closes in step 5.
void print_labels_command() {
    if (g_windowopen_A[kLabelWindow] == 0 || !platform::window_exists(kLabelWindow)) return;
    // 1.
    g_label_copies = int16_t(std::clamp(number(kLabelCount), 1, kMaxLabels));
    // 2. Changed margins become preferences 82 and 83.
    const int top = number(kLabelTopMargin), side = number(kLabelLeftMargin);
    // The preferences are written only when a margin differs from the one in use. They are read
    // again first because list 9 is saved as a whole.
    if (top != g_label_top_margin || side != g_label_margin) {
        g_label_top_margin = int16_t(top);
        g_label_margin = int16_t(side);
        (void)read_preferences();
        CFIndexSet(9, kPrefLabelTopMargin, number_text(top));
        CFIndexSet(9, kPrefLabelLeftMargin, number_text(side));
        // PrintLabels takes its margins from this array, so the next opening shows the new values
        // without another read.
        g_pref_A[kPrefLabelTopMargin] = top;
        g_pref_A[kPrefLabelLeftMargin] = side;
        (void)save_list(9, g_preference, kDefaultFolder); // reported by the writer
    }
    // 3.
    g_starting_label = 0;
    if (platform::control_value(kLabelWindow, kLabelContinueBox) == 0) {
        g_last_label_position = 0;
        g_last_label_line = 0;
        g_last_label = 0;
    } else {
        // The typed place counts from 1 and is kept from 0; a value off the sheet falls back to
        // the first column or row.
        g_last_label_line = int16_t(number(kLabelNextColumn) - 1);
        if (g_last_label_line < 0 || g_last_label_line >= g_customlabel_columns)
            g_last_label_line = 0;
        g_last_label = int16_t(number(kLabelNextRow) - 1);
        if (g_last_label < 0 || g_last_label >= g_customlabel_rows) g_last_label = 0;
        // On a sheet of 3 columns, typed row 2 and column 3 become 1 and 2, which is position 1 x
        // 3 + 2 = 5.
        g_last_label_position = int16_t(g_last_label * g_customlabel_columns + g_last_label_line);
    }
    // 4.
    g_store_active_tab = gAT;
    // The tab was saved just above, before an order job changes gAT to 1.
    int labels = g_label_copies;
    if (g_print_from_where == 20) gAT = 1;
    // Reports other than 2 print one label for each browser row, whatever the count field says.
    if (g_print_from_where == 1 && g_browser_report != 2) labels = int(g_browser_items);
    // 5.
    platform::close_window(kLabelWindow);
    g_windowopen_A[kLabelWindow] = 0;
    g_total_labels_printed = labels;
    // 6.
    if (g_label_format != g_lastlabel_format) {
        g_last_label_position = 0;
        g_last_label_line = 0;
        g_last_label = 0;
    }
    // At least 1, because the page count divides by it. The labels already used on the sheet count
    // as well: position 5, 40 labels and 30 per page give (5 + 40 + 29) / 30 = 2 pages.
    int per_page = std::max<int>(g_labels_page, 1);
    if (g_label_format == 3) {
        per_page = 1;
        g_last_label_position = 0;
        g_last_label_line = 0;
        g_last_label = 0;
    }
    // Stored only after the comparison above, which needs the format of the job before.
    g_lastlabel_format = g_label_format;
    // 7.
    g_print_label_pages =
        int16_t(std::max(1, (g_last_label_position + labels + per_page - 1) / per_page));
    // 8.
    gprintRoutine = kPrintLabelSheet;
    // The routine and the printer have to be set before newPrint starts the job.
    g_selectedprinter = g_reportprinter;
    newPrint(" Labels", 0);
}

// Brings the fields, the Print button and the sheet count in line with the chosen size.
void label_window_refresh_command() {
    if (!platform::window_exists(kLabelWindow)) return;
    g_label_format = int16_t(platform::control_value(kLabelWindow, kLabelSizePopup));
    g_label_copies = int16_t(std::clamp(number(kLabelCount), 1, kMaxLabels));
    // Print is turned on first and off again below when the size has no rows or columns.
    enable(kLabelPrintButton, true);
    if (custom_format(g_label_format)) {
        // Mode 0 shows the stored sheet, so what stands in the fields of a custom sheet is
        // replaced.
        custom_label(0);
    } else {
        label_size();
        enable(kLabelNameCaption, false);
    }
    std::string status;
    // These globals hold the rows and columns of standard sizes as well, as label_size sets them.
    const int per_sheet = g_customlabel_rows * g_customlabel_columns;
    if (per_sheet <= 0) {
        enable(kLabelPrintButton, false);
        status = "The label size is not defined";
    } else {
        // 45 labels on sheets of 30 give 1.5, shown as 2 sheets; 30 labels give exactly 1 and the
        // singular text. The test above keeps the divisor from being 0.
        const double sheets = double(g_label_copies) / per_sheet;
        status = sheets <= 1 ? std::string("1 sheet is needed")
                             : " " + std::to_string(int(std::ceil(sheets))) + " sheets needed";
    }
    text(kLabelStatus, status);
}
