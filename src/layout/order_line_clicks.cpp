// Order-line and field clicks (see order_line_clicks.h).
#include "layout/order_line_clicks.h"

#include "common/alerts.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/platform_wrappers.h"
#include "common/route_trace.h"
#include "common/tab_numbers.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "layout/context_menus.h"
#include "layout/hit_testing.h"
#include "layout/layout_state.h"
#include "layout/window_placement.h"
#include "orders/add_item_window.h"
#include "orders/line_editing.h"
#include "orders/order_lines_area.h"
#include "orders/order_window_redraw.h"
#include "platform/draw.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "records/field_editing.h"
#include "records/find_window.h"
#include "records/order_field_entry.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "tender/line_guard.h"
#include "touchkeys/pad_setup.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/touchkeys_state.h"

#include <string>

namespace {

// Turns the position of a click into a line and column of the order grid, and an edit click on a
// cell into a sound, an opened field or a queued command. whatcolumn leaves its result in
// g_repeat_listclick and g_repeat_list_column. handle_repeating_list_clicks, which ClickEdit calls
// for the lines area, reads those two instead of the position, so whatcolumn has to run first for
// the same click. Selecting a line goes through evaluate_selected_line, which carries the new
// state on to the lines below it.
constexpr int kLinesAreaCell = 101;
constexpr int kFirstColumn = 40;
constexpr int kLastColumn = 80;
constexpr int kQuantityColumn = 40;
constexpr int kIdColumn = 41;
constexpr int kDescriptionColumn = 42;
constexpr int kPriceColumn = 43;
constexpr int kAmountColumn = 44;
constexpr int kDiscountColumn = 45;
constexpr int kTaxColumn = 46;
constexpr int kSelectionColumn = 48;
constexpr int kRowColumn = 80; // the row template: the whole line
constexpr int kLastLine = 200;
constexpr int kSelectLineEdit = 13; // g_trans_type_edit of a line picked for a selection

const std::string& line_cell(int line, int column) {
    return g_list_data_A[size_t(line)][size_t(column)];
}

bool seat_line(int line) {
    return line_cell(line, kIdColumn) == "=";
}

bool zero_quantity(int line) {
    const std::string& q = line_cell(line, kQuantityColumn);
    // Text that does not start with a number counts as zero too, since atof gives 0 for it.
    return q.empty() || std::atof(q.c_str()) == 0;
}

bool modifier_line(int line) {
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    return line_cell(line, kDescriptionColumn).rfind("**", 0) == 0;
}

// The line menu from a column click; the context click of the same press shows no second one.
void open_line_menu() {
    note_route("HandleContextMenu", g_repeat_list_column);
    g_block_contextual = 0;
    HandleContextMenu(kSellingWindow);
    g_block_contextual = 1;
}

bool may_edit_prices() {
    // With security on, the clerk must be authenticated and have a level of 3 or lower: level 3
    // passes, level 4 is refused. With security off the level is not looked at.
    return g_security_enabled != 1 || (g_authorize_level <= 3 && g_authenticated == 1);
}

void refuse_line() {
    note_route("manager_approval", 1);
    manager_approval(1);
    // whatcolumn has already set the row rectangle by now, so a refusal has to empty it again.
    g_lineselected = {};
}

} // namespace

int click_repeating_line(int tab) {
    platform::Rect area;
    RectCell(kLinesAreaCell, tab, area);
    // The height test also keeps the division below from dividing by zero. The top edge belongs to
    // the area, the bottom edge does not.
    if (g_line_height <= 0 || gY < area.top || gY >= area.bottom) return 0;
    return (gY - area.top) / g_line_height + 1 + g_start_line;
}

int whatcolumn() {
    up::handle_edit(g_editfield);
    const int line = click_repeating_line(gAT);
    g_repeat_listclick = int16_t(line);
    // The range is tested first because the line is used as an index right after it.
    // g_repeat_listclick keeps the number even when the click ends here.
    if (line < 1 || line > kLastLine || logical_record_A[size_t(line)] < 1) return 0;
    platform::set_port_window(kSellingWindow);
    g_repeat_listitem = 0;

    int column = 0;
    // The first match from 40 upwards wins. The row template, 80, spans the whole line and comes
    // last, so it is hit only where no other column is.
    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        if (font_at(c, 3, gAT) != 1) continue;
        if (cell_at(c, 1, gAT) < gX && cell_at(c, 3, gAT) > gX) {
            column = c;
            break;
        }
    }
    g_repeat_list_column = int16_t(column);
    const bool order_tab = gAT == kSalesOrderTab;
    const bool open = g_orderstatus == 1;
    // These columns can change the line, so the order's status and the line itself are checked
    // first. Both early returns leave g_lineselected as the previous click set it, while the line
    // and column are already the new ones.
    if (order_tab && (column == kQuantityColumn || column == kPriceColumn ||
                      column == kAmountColumn || column == kDiscountColumn)) {
        if (g_orderstatus == 2) return 0;
        if (evaluate_line_edit(line) == 1) {
            manager_approval(1);
            return 0;
        }
        extract(line, g_invoice_array);
    }
    const int top = (line - 1 - g_start_line) * g_line_height + cell_at(kLinesAreaCell, 0, gAT);
    g_lineselected = platform::make_rect(top, g_left_invoice, top + g_line_height, g_right_invoice);
    g_lastselected_order = g_ordernumber;

    if (column == kIdColumn || column == kRowColumn) {
        // The toggle comes before evaluate_selected_line, which copies the line's new value to the
        // lines that belong to it.
        g_line_selected_A[size_t(line)] = g_line_selected_A[size_t(line)] == 0 ? 1 : 0;
        evaluate_selected_line(line);
        gWR = 1;
        platform::menu_item_enable(kEditMenu, kEditCut, true);
        platform::menu_item_enable(kEditMenu, kEditCopy, true);
    }
    switch (column) {
    case kQuantityColumn:
    case kTaxColumn:
        if (open) {
            g_repeat_listitem = 1;
            g_update_order = 1;
            open_line_menu();
        }
        break;
    case kIdColumn: {
        extract(line, g_invoice_array);
        // The id alone: the item table's key has no TAB after it.
        const int32_t row = IndexFind(1, 1, g_array_A[1]);
        g_last_record_A[1] = row;
        // The order tab is stored only when the item was found and a key is held during the click.
        if (row > 0 && CheckKeys() != 0) g_store_window1_tab = kSalesOrderTab;
        break;
    }
    case kDescriptionColumn:
        g_repeat_listitem = 1;
        open_line_menu();
        break;
    case kPriceColumn:
    case kAmountColumn:
        // An order that is not open is answered before the price rights are asked for; the
        // discount column below asks for the rights first, whatever the status.
        if (!open) {
            it_is_posted();
        } else if (may_edit_prices()) {
            note_route("EditField", column);
            EditField(int16_t(column));
        } else {
            refuse_line();
        }
        break;
    case kDiscountColumn:
        if (may_edit_prices()) {
            g_repeat_listitem = 1;
            if (open) open_line_menu();
        } else {
            refuse_line();
        }
        break;
    case kSelectionColumn:
        if (open) {
            g_trans_type_edit = kSelectLineEdit;
            note_route("request_selection", line);
            request_selection(int16_t(line));
        }
        break;
    case kRowColumn:
        g_repeat_listitem = 1;
        open_line_menu();
        break;
    default:
        break;
    }
    return 0;
}

int evaluate_selected_line(int line) {
    if (line < 1 || line > kLastLine) return 0;
    const int32_t s = g_line_selected_A[size_t(line)];
    // Writes only where the value differs, so gWR is set only if a line really changed.
    // Deselecting travels the same way as selecting.
    auto give = [&](int k) {
        if (g_line_selected_A[size_t(k)] != s) {
            g_line_selected_A[size_t(k)] = s;
            gWR = 1;
        }
    };
    // Only lines that exist belong to a line; a seat ends at the next seat or the last line.
    auto exists = [](int k) { return logical_record_A[size_t(k)] >= 1; };
    if (seat_line(line)) {
        for (int k = line + 1; k <= kLastLine && exists(k) && !seat_line(k); ++k)
            give(k);
        return 0;
    }
    // A note clicked by itself changes no other line.
    if (zero_quantity(line)) return 0;
    int k = line + 1;
    for (; k <= kLastLine && exists(k) && modifier_line(k) && !seat_line(k); ++k)
        give(k);
    // Notes follow the item or its modifiers.
    for (; k <= kLastLine && exists(k) && zero_quantity(k) && !seat_line(k); ++k)
        give(k);
    return 0;
}

int handle_repeating_list_clicks() {
    switch (g_repeat_list_column) {
    case kQuantityColumn:
        g_repeat_listitem = 1;
        break;
    case kRowColumn:
        g_repeat_listitem = 1;
        g_trans_type_edit = 1;
        // An add window that is already open is kept, and gets the new title as well.
        if (window_state(kAddToOrderWindow) == kWindowClosed) enter_itemtosell();
        platform::set_window_title(kAddToOrderWindow, "Edit the Transaction");
        edit_transaction(g_repeat_listclick);
        break;
    default:
        break;
    }
    return 0;
}

int OrderMainPage() {
    resetTPvalues();
    ErasePictures(kTouchPadWindowLayer);
    if (window_state(kSellingWindow) != kWindowClosed) platform::select_window(kSellingWindow);
    gTKWindow = 1;
    gtkcolor_A[1] = 0;
    gTKTextColor_A[1] = 0;
    gWR = 1;
    return 0;
}

namespace {

bool in_list(int cell, std::initializer_list<std::pair<int, int>> ranges) {
    // Both ends of a range count, so a single cell is written as a range such as 29 to 29.
    for (const auto& [from, to] : ranges)
        if (cell >= from && cell <= to) return true;
    return false;
}

} // namespace

namespace {

void sound(int cell) {
    note_route("AlertSound", cell);
    AlertSound();
}

void open_field(int cell) {
    note_route("doubleclickfield", cell);
    doubleclickfield(cell);
}

} // namespace

int ClickEdit(int16_t) {
    const int front = platform::front_window();
    if (gLM == 1 || front < kSellingWindow || front > kPaymentsWindow) return 0;
    const int cell = g_lastcell;
    // Cells above 99 are not data fields; of these only the lines area reacts.
    if (cell > 99) {
        if (cell == kLinesAreaCell) handle_repeating_list_clicks();
        return 0;
    }
    if (g_controlrect_clicked != 0) return 0;
    // A return in this switch ends the click; a break leads to the general edit at the end. On the
    // order tab only cells 14 and 15 get that far: cell 30 opens at once, cell 29 only sounds, and
    // cell 12 does nothing.
    switch (gAT) {
    case kContactsTab:
        if (cell == 35 || cell == 36 || cell == 59) {
            sound(cell);
            return 0;
        }
        break;
    case kItemsTab:
        if (cell == 35 || cell == 36 || cell == 41 || cell == 42 || cell == 59) {
            sound(cell);
            return 0;
        }
        break;
    case kHomeTab:
        if (cell == 83) {
            set_field_cell(83, kGeneralFieldsTable, "");
            open_field(83);
            return 0;
        }
        break;
    case kPaymentsTab:
        if (cell == 18 || cell == 20) {
            open_field(cell);
            return 0;
        }
        break;
    case kSalesOrderTab:
        if (cell == 99) {
            note_route("OrderMainPage", cell);
            OrderMainPage();
            return 0;
        }
        if (in_list(cell, {{1, 11}, {16, 28}, {30, 34}, {50, 58}, {62, 64}, {66, 68}, {96, 98}})) {
            open_field(cell);
            return 0;
        }
        if (in_list(cell, {{29, 29}, {59, 61}, {65, 65}, {69, 71}, {81, 83}})) {
            sound(cell);
            return 0;
        }
        if (cell == 38) {
            note_route("queue_command", cell);
            queue_command(kDatabaseMenu, kDatabaseSalesGraph);
            return 0;
        }
        if (cell == 14 || cell == 15) {
            g_update_order = 1;
            break;
        }
        return 0;
    default:
        break;
    }
    // The clicked cell is put into g_lastcell before the command is queued. Without the option key
    // a field opens only while gEM is 1; set_field_tab_order holds it at 0 during the assignment,
    // so clicks that number fields do not open them here.
    if (CheckKeys() == kKeysOption && cell >= 2) {
        note_route("queue_command", cell);
        g_lastcell = g_cell_clicked;
        queue_command(kDropDownListCommand);
        gWR = 1;
    } else if (gEM == 1) {
        open_field(g_lastcell);
    }
    return 0;
}
