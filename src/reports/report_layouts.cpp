// Custom report layouts (see report_layouts.h).
#include "reports/report_layouts.h"

#include "common/app_resources.h"
#include "common/array_numbers.h"
#include "common/browser_store.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/notices.h"
#include "common/platform_wrappers.h"
#include "common/report_state.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/windows.h"
#include "records/record_save.h"
#include "records/record_windows.h"
#include "reports/report_browser.h"
#include "reports/report_browser_fill.h"
#include "reports/report_columns.h"
#include "reports/report_rows.h"
#include "storage/cell_tables.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/layout_records.h"
#include "storage/record_cache.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

using platform::BrowserRef;

namespace {

constexpr int kWindow = kBrowserLayoutWindow;
constexpr int kLayoutLayer = 31;   // the report layout plane
constexpr int kCustomRow = 5;      // row 5 of cells 0-12: the custom column block
constexpr int kEntryFormatRow = 3; // g_wfield_A row holding a field's entry format
// The marker goes into cell 0 of the custom row: 999 when a custom layout is stored, 0 when
// Default was pressed.
constexpr int16_t kCustomMarker = 999;
constexpr int16_t kNoMarker = 0;
constexpr int16_t kFieldMenu = 111;   // the field menu of the active table
constexpr int kLastMenuField = 100;   // the field menu offers fields 1-100
constexpr int kReportNameList = 3200; // the program's default report names
constexpr int kReportLayoutKind = 4;  // WriteWindowPosition: the report layout file

// Window 59's controls.
constexpr int kOK = 1;
constexpr int kCancel = 2;
constexpr int kFirstPopup = 4; // pop-ups 4-15 show the fields of columns 1-12
constexpr int kLastPopup = 15;
constexpr const char* kPopupTitle = "Field ";
constexpr int kPopupTitleWidth = 40;
constexpr int kLastChangeButton = 16; // the handler takes 4-16 as a pop-up change
constexpr int kFirstColumnLabel = 16; // statics 16-27: "Column 1" .. "Column 12"
constexpr int kDefault = 28;
constexpr int kNameLabel = 30;
constexpr int kNameField = 29;
// The marker the report's layout was last written with by OK or Default, and the column set-up
// of the next run: the browser is rebuilt and the report run again.
constexpr int16_t kLastReportUnknown = -999;

// The edited row's snapshot: element 1 of dynamic array 3 names the row, elements 2-11 hold
// the texts columns 2-11 had when editing started (after a leading 32-bit word).
constexpr int kSnapshotItem = 0;
// Text offsets differ by element: element 1 has its file name at byte 8, after the row's item
// number at byte 0, while the column elements have their text at byte 4.
constexpr int kSnapshotText = 8;
constexpr int kSnapshotColumnText = 4;
constexpr int kSnapshotTextWidth = 256;
constexpr int kFirstEditedColumn = 2;
constexpr int kLastEditedColumn = 11;
constexpr int kSecretContactFields[] = {95, 99}; // the card and the password hash
constexpr uint32_t kItemChosenEvent = 3;
constexpr uint32_t kContactChosenEvent = 5;

// The field each pop-up showed when the window was built (a field above 100 has no menu item,
// so its pop-up shows none and OK keeps this field).
std::array<int16_t, kDataColumns + 1>& shown_fields() {
    // Sized one larger than the column count so that columns index it from 1; entry 0 is unused.
    static std::array<int16_t, kDataColumns + 1> fields{};
    return fields;
}
int16_t& layout_table() {
    // Kept between calls because the button handler is given only a button number, yet OK needs
    // the table to choose formats and hide secret fields.
    static int16_t table = 0;
    return table;
}

// Takes the corners in left, top, right, bottom order and reorders them for Rect, which is filled
// top, left, bottom, right. Coordinates are narrowed to 16 bits.
platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::Rect{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)};
}

void label(int control, const platform::Rect& r, const std::string& text) {
    platform::create_control(kWindow, control, platform::ControlKind::StaticText, r, text);
    platform::ControlFont font;
    font.size = 11;
    font.just = platform::TextJust::Right;
    platform::set_control_font(kWindow, control, font);
}

void build_window() {
    const platform::Rect screen = platform::screen_bounds();
    constexpr int kWidth = 350, kHeight = 475;
    const int left = screen.left + (screen.width() - kWidth) / 2;
    const int top = screen.top + (screen.height() - kHeight) / 2;
    platform::create_window(kWindow, platform::WindowKind::Document,
                            ltrb(left, top, left + kWidth, top + kHeight), "Customize Reports");
    label(kNameLabel, ltrb(20, 23, 104, 36), "Report Name");
    platform::create_control(kWindow, kNameField, platform::ControlKind::EditText,
                             ltrb(117, 23, 295, 39));
    // Rows are 30 pixels apart. Both label branches keep that spacing, since 62 + 30 * 9 is the
    // 332 of the second; only the left edge moves, from 20 to 26, for the two-digit columns.
    // Control numbers run in step: column i + 1 has pop-up 4 + i and label 16 + i.
    for (int i = 0; i < kDataColumns; ++i) {
        const std::string title = i == 0 ? "Column 1 " : "Column " + std::to_string(i + 1);
        if (i < 9)
            label(kFirstColumnLabel + i, ltrb(20, 62 + 30 * i, 77, 75 + 30 * i), title);
        else
            label(kFirstColumnLabel + i, ltrb(26, 332 + 30 * (i - 9), 83, 345 + 30 * (i - 9)),
                  title);
        platform::create_popup_button(kWindow, kFirstPopup + i,
                                      ltrb(114, 60 + 30 * i, 298, 77 + 30 * i), kFieldMenu,
                                      kPopupTitle, kPopupTitleWidth);
    }
    platform::create_control(kWindow, kCancel, platform::ControlKind::PushButton,
                             ltrb(132, 438, 188, 455), "Cancel");
    platform::create_control(kWindow, kDefault, platform::ControlKind::PushButton,
                             ltrb(200, 438, 263, 455), "Default");
    platform::create_control(kWindow, kOK, platform::ControlKind::PushButton,
                             ltrb(275, 438, 330, 455), "OK");
    platform::set_default_button(kWindow, kOK);
}

void close_layout_window() {
    if (platform::window_exists(kWindow)) platform::close_window(kWindow);
    // Set even when the window no longer exists, so the open flag agrees with the screen and the
    // next build creates it anew.
    g_windowopen_A[kWindow] = kWindowClosed;
}

bool valid_report(int report) {
    return report >= 0 && report < kReportNumbers;
}

// The format a column takes from its field's entry format in an item or contact layout.
int16_t format_of_entry(int entry_format) {
    // Entry format 4 gives a whole number and 3 gives money; every other value falls back to text.
    return entry_format == 4 ? kColumnWhole : entry_format == 3 ? kColumnMoney : kColumnText;
}

// The numbers 95 and 99 are secret in the contact table alone; the same numbers in another table
// are ordinary fields.
bool secret_field(int table, int field) {
    if (table != kContactsTab) return false;
    for (int secret : kSecretContactFields)
        if (field == secret) return true;
    return false;
}

// Writes the custom column block (marker, and width, field and format of columns 1-12) as the
// report's layout record. 0 or the write's status.
int write_layout_record(int16_t marker) {
    const int report = g_browser_report;
    // The block is spread over parallel planes of one row: cell 0 holds the marker, cells 1-12 the
    // columns. Widths, fields and formats must be settled before this call, as it copies the
    // globals as they stand.
    wfield_at(0, kCustomRow, kLayoutLayer) = marker;
    for (int k = 1; k <= kDataColumns; ++k) {
        // Width and custom field go by position k, but the format belongs to the column placed
        // there: if g_browser_columns_A[3] is 5, cell 3 takes g_dbformat_A[5].
        const int n = g_browser_columns_A[size_t(k)];
        font_at(k, kCustomRow, kLayoutLayer) = g_browser_column_width_A[size_t(k)];
        wfield_at(k, kCustomRow, kLayoutLayer) = g_dbarray_custom_A[size_t(k)];
        color_at(k, kCustomRow, kLayoutLayer) = g_dbformat_A[size_t(n)] & 0xFFFF;
    }
    g_report_record = int16_t(report);
    const int err = WriteWindowPosition(kReportLayoutKind, kLayoutLayer, report);
    if (err != 0) showmessage("The report layout could not be saved");
    return err;
}

void ok_or_default(int button) {
    const int report = g_browser_report;
    const int table = layout_table();
    // The report number is checked against both the fixed range and the name array's real size,
    // since the array may be shorter. A name is cut to 255 characters before it is stored.
    if (valid_report(report) && report < int(g_reportname_A.size())) {
        g_reportname_A[size_t(report)] = platform::control_text(kWindow, kNameField).substr(0, 255);
        (void)save_field_names(table);
    }
    // The pop-ups are read here, before close_layout_window takes their controls away.
    for (int k = 1; k <= kDataColumns; ++k) {
        const int value = platform::control_value(kWindow, kFirstPopup + k - 1);
        // Column 1, and a column whose field the menu does not offer, keep their field.
        const bool keep = k == 1 || value < 1 || value > kLastMenuField;
        // A column showing field 120 has pop-up value 0, so 120 is put back from shown_fields
        // instead of being lost.
        g_dbarray_custom_A[size_t(k)] = keep ? shown_fields()[size_t(k)] : int16_t(value);
        // Tested after the choice is settled, so a secret field is replaced by 0 (no field)
        // whether it was picked now or kept from before.
        if (secret_field(table, g_dbarray_custom_A[size_t(k)])) g_dbarray_custom_A[size_t(k)] = 0;
    }
    g_bypass = 0;
    queue_command(kRebuildReportCommand);
    // Default still writes widths, fields and formats below; this cleared flag and the 0 marker
    // are what set it apart from OK.
    if (valid_report(report)) g_applycustombrowser_A[size_t(report)] = button == kDefault ? 0 : 1;
    close_layout_window();
    g_last_browser_report = 0;
    // Entry formats are looked up for item and contact fields only; reports on other tables keep
    // their column formats. This must come before write_layout_record, which stores g_dbformat_A.
    // A column whose field is 0 or above 100 also keeps its format.
    if (table == kItemsTab || table == kContactsTab) {
        for (int k = 1; k <= kDataColumns; ++k) {
            const int field = g_dbarray_custom_A[size_t(k)];
            const int n = g_browser_columns_A[size_t(k)];
            if (field >= 1 && field <= kLastMenuField)
                g_dbformat_A[size_t(n)] = format_of_entry(wfield_at(field, kEntryFormatRow, table));
        }
    }
    write_layout_record(button == kDefault ? kNoMarker : kCustomMarker);
    g_print_layout = 0;
}

// Gives 0 both for a handle that was never filled and for a browser that has since gone; callers
// take 0 as nothing to do.
BrowserRef browser_of(int handle) {
    const BrowserRef b = gHIBrowser_A[size_t(handle)];
    return b != 0 && platform::browser_exists(b) ? b : 0;
}

std::string snapshot_text(int element, int offset) {
    const uint8_t* e = dyn_peek(kBrowserNotesArray, element);
    return e ? get_fixed_text(e + offset, kSnapshotTextWidth) : std::string();
}

// Text without leading digits, such as an empty cell, gives 0, which the row test in editDatabase
// rejects.
int32_t number_in(const std::string& text) {
    return int32_t(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

int BuildBrowserLayoutWnd(int16_t tab) {
    layout_table() = tab;
    // Both the flag and the real window are checked, so a window closed without clearing its flag
    // is built again.
    if (window_state(kWindow) != kWindowOpen || !platform::window_exists(kWindow)) build_window();
    g_windowopen_A[kWindow] = kWindowOpen;
    platform::show_window(kWindow);
    platform::select_window(kWindow);

    const int report = g_browser_report;
    std::string name;
    if (valid_report(report) && report < int(g_reportname_A.size())) {
        // An empty name is filled from the program's list and kept in the array, so later readers
        // of g_reportname_A see it too.
        if (g_reportname_A[size_t(report)].empty())
            g_reportname_A[size_t(report)] = app_resource_string(kReportNameList, report);
        name = g_reportname_A[size_t(report)];
    }
    platform::set_control_text(kWindow, kNameField, name);
    for (int k = 1; k <= kDataColumns; ++k) {
        // The shown field is reached through the column order: position k names a column, and that
        // column names the field.
        const int16_t field = g_dbarray_A[size_t(g_browser_columns_A[size_t(k)])];
        shown_fields()[size_t(k)] = field;
        const int control = kFirstPopup + k - 1;
        // Value 0 leaves the pop-up without a choice for a field outside 1-100; the real number
        // was put in shown_fields just above for OK to restore.
        platform::set_control_value(kWindow, control,
                                    field >= 1 && field <= kLastMenuField ? field : 0);
    }
    // Column 1 cannot be changed, which matches ok_or_default keeping its field whatever the
    // control says.
    platform::set_control_enabled(kWindow, kFirstPopup, false);
    return 0;
}

int button_browserlayout(int button) {
    if (button == kCancel) {
        close_layout_window();
    } else if (button >= kFirstPopup && button <= kLastChangeButton) {
        // Column 1's pop-up and button 16 are accepted by the outer test but change nothing.
        if (button <= kLastPopup && button != kFirstPopup) {
            // Pop-up 4 stands for column 1, so the column is the button number less 3: button 7
            // sets column 4. OK reads all the pop-ups again and settles the final values.
            const int value = platform::control_value(kWindow, button);
            if (value >= 1 && value <= kLastMenuField)
                g_dbarray_custom_A[size_t(button - 3)] = int16_t(value);
        }
    } else if (button == kOK || button == kDefault) {
        ok_or_default(button);
    }
    return 0;
}

void getbrowsersize() {
    const BrowserRef b = browser_of(kReportBrowserHandle);
    // Without a live browser the widths already in g_browser_column_width_A stay as they are, and
    // SaveBrowserLayout writes those.
    if (b == 0) return;
    for (int k = 1; k <= kDataColumns; ++k) {
        // A date column 7 is shown by its twin C014.
        const int column = k == 7 && g_dbformat_A[7] == kColumnDate ? kReportDateColumn : k;
        g_browser_column_width_A[size_t(k)] =
            platform::browser_column_width(b, report_browser_property(column));
    }
}

int SaveBrowserLayout() {
    // The widths come first because write_layout_record stores them. Unlike OK, this takes the
    // fields from the columns now on screen, not from the pop-ups, and leaves the formats
    // untouched.
    getbrowsersize();
    const int report = g_browser_report;
    if (valid_report(report)) g_applycustombrowser_A[size_t(report)] = 1;
    g_bypass = 0;
    for (int k = 1; k <= kDataColumns; ++k)
        g_dbarray_custom_A[size_t(k)] = g_dbarray_A[size_t(g_browser_columns_A[size_t(k)])];
    write_layout_record(kCustomMarker);
    g_last_browser_report = kLastReportUnknown;
    return 0;
}

// Saves the edits of one browser row: the new texts of columns 2-11 are compared with the old
// ones, only the changed fields go to save_record, and the row is then redrawn. It returns 0 on
// every path, so a caller cannot tell a failed save from a good one.
int editDatabase(int window) {
    if (gEM == 0) {
        message(" Edit Mode is Off ", int16_t(window), 0);
        if (window == kReportBrowserWindow)
            report_browser_forget_edits(0); // the rows show what is stored again
        return 0;
    }
    int table = 0;
    BrowserRef b = 0;
    if (window == kReportBrowserWindow) {
        // A report can be edited only when its rows are items or contacts; any other header leaves
        // table 0 and the function ends below.
        table = g_browser_header == kItemsTab || g_browser_header == kContactsTab ? g_browser_header
                                                                                  : 0;
        b = browser_of(kReportBrowserHandle);
    } else if (window == kItemListWindow) {
        table = kItemsTab;
        b = browser_of(kItemListHandle);
    } else if (window == kContactListWindow) {
        table = kContactsTab;
        b = browser_of(kContactListHandle);
    }
    if (table == 0 || b == 0) return 0;

    const uint8_t* chosen = dyn_peek(kBrowserNotesArray, 1);
    if (!chosen) return 0;
    // Copied out as a value here, because the element is read again later through snapshot_text.
    const uint32_t item = uint32_t(get_int32(chosen + kSnapshotItem));
    const bool report = window == kReportBrowserWindow;
    // The record: the row of its table the browser names, else the snapshot's file name.
    const int32_t row = report
                            ? number_in(report_browser_text(item, kReferenceColumn))
                            : number_in(DBDataGetString(b, platform::four_char_code("Colc"), item));
    // The number comes from cell text, so it is checked against the table's size before use. An
    // empty or outdated cell gives an empty id, and the snapshot's name is used instead.
    std::string id = row >= 1 && row <= DBCount(table) ? row_key(table, row) : std::string();
    if (id.empty()) id = snapshot_text(1, kSnapshotText);

    std::vector<RecordField> changes;
    std::vector<std::pair<int, std::string>> shown;
    for (int k = kFirstEditedColumn; k <= kLastEditedColumn; ++k) {
        // g_dbfield_A is a flat table with kDbFieldTables entries per column, so column 2 of table
        // 1 is at 2 * kDbFieldTables + 1. Columns without a field are skipped, and so are secret
        // ones, whose text must not reach the record.
        const int field = g_dbfield_A[size_t(k * kDbFieldTables + table)];
        if (field < 1 || secret_field(table, field)) continue;
        std::string now, before;
        // The two sources differ: the report browser holds typed text apart from its rows, so the
        // old text is still in the row array; a list shows the new text itself, so the old one
        // must come from the snapshot.
        if (report) {
            if (!report_browser_edited(item, k, now)) continue;
            before = report_text(kReportRowsArray, int32_t(item), k);
        } else {
            // The last character counts on in letters after 9, so columns 10, 11 and 12 are Cola,
            // Colb and Colc. Entry 0 only keeps the index equal to the column.
            static const char* kIds[] = {"",     "Col1", "Col2", "Col3", "Col4", "Col5", "Col6",
                                         "Col7", "Col8", "Col9", "Cola", "Colb", "Colc"};
            now = DBDataGetString(b, platform::four_char_value(kIds[k]), item);
            before = snapshot_text(k, kSnapshotColumnText);
        }
        // An edit that ends with the same text writes nothing, so the record is not saved for it.
        if (now == before) continue;
        changes.emplace_back(field, now);
        shown.emplace_back(k, now);
    }
    // Pending edits are dropped once collected, before the save, so after a failure the redraw
    // shows the stored text and not the typed one.
    if (report) report_browser_forget_edits(item);
    if (changes.empty() || id.empty()) return 0;
    const int list = table == kItemsTab ? kItemRecordList : kContactRecordList;
    const int err = save_record(table, id, changes, kSaveStamp, list);
    if (err != 0) {
        // The record keeps what it held; the row shows that again.
        platform::browser_update_items(b, {item});
        return 0;
    }
    // Row texts change only after the record was saved; they are also the old texts the next edit
    // is compared with.
    if (report)
        for (const auto& [k, text] : shown)
            set_report_text(kReportRowsArray, int32_t(item), k, text);
    platform::browser_update_items(b, {item});
    if (table == kItemsTab) {
        show_item();
        PostWindowUserEvent(platform::kEventClassUser, kItemChosenEvent);
    } else {
        show_contact(2, row);
        PostWindowUserEvent(platform::kEventClassUser, kContactChosenEvent);
    }
    return 0;
}

// Clears only the values remembered between window calls; the window, its flag and the global
// column arrays are left alone.
void reset_report_layouts() {
    shown_fields() = {};
    layout_table() = 0;
}
