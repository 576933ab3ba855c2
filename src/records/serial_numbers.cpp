// Serial numbers (see serial_numbers.h).
#include "records/serial_numbers.h"

#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/session_state.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "common/window_numbers.h"
#include "orders/line_record.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "records/record_ids.h"
#include "records/record_save.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/record_cache.h"

#include <array>

namespace {

constexpr int W = kSerialNumberWindow;
constexpr int kWidth = 360;
constexpr int kHeight = 300;

// Controls.
constexpr int kDone = 1;
constexpr int kCloseBox = 2;
constexpr int kList = 3;
constexpr int kEntry = 5;
constexpr int kAdd = 6;
constexpr int kRemove = 7;
constexpr int kReturnKey = 13;

// History entries of an item record; an entry shorter than 3 characters is free.
constexpr long kFirstHistory = 500;
constexpr long kLastHistory = 100000;
constexpr size_t kFreeEntryChars = 3;

constexpr size_t kClerkChars = 12;
constexpr size_t kDrawerChars = 10;
constexpr int kOrderContactField = 1;
constexpr int kOrderInvoiceField = 30;

// Takes the sides in left, top, right, bottom order and reorders them for make_rect, which wants
// top and left first.
platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(int16_t(top), int16_t(left), int16_t(bottom), int16_t(right));
}

// The first free history entry of string list `list`; 0 when the history is full.
long first_free_history(int list) {
    // An index at or past the end of the list counts as free too. With 503 entries and 500 to 502
    // filled, the loop returns 503; with fewer than 500 entries it returns 500 at once.
    const long count = CFIndexCount(list);
    for (long k = kFirstHistory; k <= kLastHistory; ++k)
        if (k >= count || CFIndexGet(list, k).size() < kFreeEntryChars) return k;
    return 0;
}

void focus_entry() {
    platform::set_keyboard_focus(W, kEntry);
}

// Reads the item's record fresh into the work list, finds a free history entry and saves the new
// line there. The number reaches the window's list last, so every earlier return leaves the list
// as it was.
void add_serial_number() {
    const std::string serial = platform::control_text(W, kEntry);
    if (serial.empty()) return;
    // An empty item id is not looked up; it ends in the same notice as an unknown one.
    const int32_t row = g_serialnumber_file.empty() ? 0 : resolve_record_id(1, g_serialnumber_file);
    if (row == 0) {
        showmessage("Item not found");
        return;
    }
    const std::string id = row_key(1, row);
    std::string file = row_file_name(1, row);
    // A row without a file name of its own uses the item id as its file name.
    if (file.empty()) file = id;
    CFIndexClear(kRecordList);
    if (open_list(kItemFolder, kRecordList, file) != 0) return;
    const long entry = first_free_history(kRecordList);
    if (entry == 0) {
        showmessage("The history of " + id + " is full; the serial number was not stored");
        return;
    }
    if (g_record_serialfromPO == 1) g_itemqty = "1";
    const std::string line = serial_number_line(id, serial);
    if (save_record(1, id, {{int(entry), line, CFIndexGet(kRecordList, int(entry))}}, 0,
                    kRecordList) != 0)
        return; // reported by the save
    // The new number goes in at row 0, so the latest one entered stands on top.
    platform::list_insert_rows(W, kList, 0, 1);
    platform::set_list_cell(W, kList, 0, 0, serial);
    platform::select_window(W);
    focus_entry();
}

void remove_row() {
    // g_cellselected counts from 1 and the list from 0, so a value of 3 deletes list row 2. With 0
    // nothing is deleted, but the selection and the button are still reset.
    if (g_cellselected > 0) {
        platform::list_delete_rows(W, kList, g_cellselected - 1, 1);
        g_cellselected = 0;
    }
    platform::list_select(W, kList, -1, 0);
    platform::set_control_enabled(W, kRemove, false);
    focus_entry();
}

} // namespace

std::string serial_number_line(const std::string& id, const std::string& serial) {
    const bool buy = g_record_serialfromPO == 1;
    // The array has 21 places so that an index equals its column number; place 0 is not written.
    // Columns 8 and 20 are never set and stay empty.
    std::array<std::string, 21> f;
    f[1] = id;
    f[2] = "Manual";
    f[3] = buy ? g_itemunitprice : number_text(0);
    f[4] = buy ? "" : number_text(0);
    f[5] = buy ? g_original_price : "";
    f[6] = buy ? field_cell(kOrderContactField, kSalesOrderTab) : "Receive";
    f[7] = buy ? g_salesaccount : "";
    f[9] = number_text(buy ? 0 : 1);
    f[10] = g_current_clerk.substr(0, kClerkChars);
    f[11] = g_active_drawer.substr(0, kDrawerChars);
    f[12] = buy ? "20-Buy" : "21-Receive Item";
    f[13] = serial;
    f[14] = localdate(0);
    f[15] = buy ? field_cell(kOrderInvoiceField, kSalesOrderTab) : "";
    f[16] = buy ? g_department : "";
    f[17] = buy ? g_itemdiscount : "";
    f[18] = buy ? g_dailypurchasefolder : "-";
    f[19] = buy ? g_sales_order_file : "-";
    std::string line;
    // Each column is followed by a tab, the empty ones and the last one included, so a line
    // carries 20 tabs and later columns keep their positions.
    for (int k = 1; k <= 20; ++k)
        line += f[size_t(k)] + '\t';
    return line;
}

int BuildSerialNumberWnd() {
    // A window already open keeps its rows and its chosen row; just the title changes to the
    // current item.
    if (window_state(W) != 0 && platform::window_exists(W)) {
        platform::set_window_title(W, "Serial Numbers : " + g_serialnumber_file);
        platform::select_window(W);
        focus_entry();
        return 0;
    }
    const platform::Rect screen = platform::screen_available_bounds();
    // Centred across and a third of the spare height down: on a 1024 by 768 area left is 332 and
    // top 156. On a smaller screen the offset stops at 0, which keeps the top left corner visible.
    const int left = screen.left + std::max(0, (screen.width() - kWidth) / 2);
    const int top = screen.top + std::max(0, (screen.height() - kHeight) / 3);
    if (platform::create_window(W, platform::WindowKind::Document,
                                platform::make_rect(int16_t(top), int16_t(left),
                                                    int16_t(top + kHeight), int16_t(left + kWidth)),
                                "Serial Numbers : " + g_serialnumber_file) != 0)
        return 0;
    using platform::ControlKind;
    platform::create_control(W, kEntry, ControlKind::EditText, ltrb(15, 15, 255, 37));
    platform::create_control(W, kAdd, ControlKind::PushButton, ltrb(265, 15, 345, 37), "Add");
    platform::create_list_box(W, kList, ltrb(15, 50, 345, 250), 0, 1, 330, 18);
    platform::create_control(W, kRemove, ControlKind::PushButton, ltrb(15, 262, 105, 286),
                             "Remove");
    platform::set_control_enabled(W, kRemove, false);
    platform::create_control(W, kDone, ControlKind::PushButton, ltrb(265, 262, 345, 286), "Done");
    // The list box has just been created empty, so a row number left from an earlier window must
    // not survive.
    g_cellselected = 0;
    g_windowopen_A[W] = kWindowOpen;
    platform::select_window(W);
    focus_entry();
    return 0;
}

int open_serial_numbers(const std::string& id, int16_t from_purchase_order) {
    // Both globals are set before the window is built: the title shows the item id, and the kind
    // decides how each later line is written.
    g_serialnumber_file = id;
    g_record_serialfromPO = from_purchase_order;
    return BuildSerialNumberWnd();
}

int button_serialnum(int n) {
    switch (n) {
    case kAdd:
    case kReturnKey:
        add_serial_number();
        break;
    case kList: {
        int row = 0, column = 0;
        // Without a selection the earlier choice and the state of Remove stay unchanged.
        if (platform::list_selection(W, kList, row, column)) {
            g_cellselected = int16_t(row + 1);
            platform::set_control_enabled(W, kRemove, true);
        }
        break;
    }
    case kRemove:
        remove_row();
        break;
    case kDone:
    case kCloseBox:
        // Closing ends the purchase order kind. The window is not closed here, only named in
        // g_windowtoclose.
        g_record_serialfromPO = 0;
        g_windowtoclose = int16_t(W);
        break;
    default:
        break;
    }
    return 0;
}
