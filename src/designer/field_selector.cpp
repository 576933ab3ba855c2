// The Field Selector and placing cells (see field_selector.h).
#include "designer/field_selector.h"

#include "common/command_numbers.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/platform_wrappers.h"
#include "common/tab_numbers.h"
#include "common/toolbar_state.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "designer/cell_selection.h"
#include "layout/layout_state.h"
#include "layout/window_placement.h"
#include "orders/order_lines_area.h"
#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/layout_records.h"

#include <algorithm>

namespace {

constexpr int kWidth = 235;
constexpr int kHeight = 650;
constexpr int kListedCells = 100;
constexpr int kRowWidth = 180;
constexpr int kRowHeight = 13; // one line of the small list font
constexpr int kDataHeading = 1703;
constexpr int kControlHeading = 1704;
constexpr int kAddField = 1700;
constexpr int kDeleteField = 1706;
constexpr int kAddControl = 1705;
constexpr int kDeleteControl = 1707;
constexpr int kLabelLayoutFormat = 3;
// Cells 40-57 of the data layer are the columns of the order's line list; add_field lines them up
// side by side, and column 40 is the model for their look.
constexpr int kFirstGridColumn = 40;
constexpr int kLastGridColumn = 57;
constexpr int kGridColumnStep = 100;
constexpr int kLineListMargin = 20;
constexpr int kLeastSide = 10; // a side below this is taken as 20
constexpr int kSideForTooSmall = 20;
constexpr int kPrintFormLeft = 25; // printed-form placement ranges: 25-800 and 20-800
constexpr int kDefaultLookLeft = 20;
constexpr int kPrintFormRight = 800;
constexpr int kBarcodeFormat = 8;

platform::Rect rect_of(int cell, int layer) {
    platform::Rect r;
    RectCell(cell, layer, r);
    return r;
}

void set_rect(int cell, int layer, int top, int left, int bottom, int right) {
    cell_at(cell, 0, layer) = int16_t(top);
    cell_at(cell, 1, layer) = int16_t(left);
    cell_at(cell, 2, layer) = int16_t(bottom);
    cell_at(cell, 3, layer) = int16_t(right);
}

// Also gives a removed cell a usable size: its edges are all -200, so its extent is 0 and becomes
// 20. An extent of 10 is kept, 9 becomes 20.
int side(int extent) {
    return extent < kLeastSide ? kSideForTooSmall : extent;
}

// The look of a cell: six colour rows and rows 0-4 of the font and entry tables.
void copy_look(int from, int to, int layer) {
    for (int row = 0; row < kCellRows; ++row)
        color_at(to, row, layer) = color_at(from, row, layer);
    for (int row = 0; row < 5; ++row) {
        font_at(to, row, layer) = font_at(from, row, layer);
        wfield_at(to, row, layer) = wfield_at(from, row, layer);
    }
}

// Corrects the stored position as well as returning it. Either way out of range goes to the low
// end: with low 25, both 10 and 900 become 25, not 800.
int forced(int16_t& position, int low) {
    if (position < low || position > kPrintFormRight) position = int16_t(low);
    return position;
}

// The row advances only for cells that are written, so the list has no gaps: with cells 1 and 3
// placed and left out, cell 2 is in row 0 and cell 4 in row 1. A left edge of 0 or more means
// placed.
void fill_list(int list, int layer, bool control, bool only_unplaced) {
    const int w = kFieldSelectorWindow;
    int row = 0;
    for (int n = 1; n <= kListedCells; ++n) {
        if (only_unplaced && cell_at(n, 1, layer) >= 0) continue;
        platform::set_list_cell(w, list, row++, 0, field_selector_row(n, layer, control));
    }
}

// The number at the start of the selected row of a list; 0 when none is selected or it is empty.
int selected_cell(int list) {
    int row = 0, column = 0;
    if (!platform::list_selection(kFieldSelectorWindow, list, row, column)) return 0;
    const std::string text = platform::list_cell(kFieldSelectorWindow, list, row, 0);
    if (text.empty()) return 0;
    // A row's position does not give its cell once placed cells are left out, so the number is
    // read back from the text field_selector_row wrote: "12 - Price" gives 12. The number must
    // therefore stay in the first two characters.
    return text_int(text.substr(0, 2));
}

// Shared by both lists. It acts only in layout mode (gLM 1) with a row selected, and sets up the
// globals that add_field reads before calling it.
int choose_row(int add, int list, bool control) {
    if (control) save_layoutmode(gAT, kUndoLayer);
    if (gLM != 1) return 0;
    const int n = selected_cell(list);
    if (n < 1) return 0;
    up::savebackup();
    const int w = kFieldSelectorWindow;
    platform::set_control_enabled(w, control ? kAddControl : kAddField, true);
    platform::set_control_enabled(w, control ? kDeleteControl : kDeleteField, true);
    // add_field takes its target layer from g_command_layer, so this must be set before the call.
    g_command_layer = control ? 1 : 0;
    g_controlrect_clicked = control ? 1 : 0;
    // With no clicked cell, add_field replaces nothing and keeps the look source already in
    // g_copy_this_cell.
    g_lastcell = 0;
    if (add != 0) add_field(int16_t(n), 0, 0);
    return 0;
}

} // namespace

std::string field_selector_row(int cell, int layer, bool control) {
    std::string number = cell <= 99 ? format_number("##", cell) : "??";
    const bool placed = cell_at(cell, 1, layer) >= 0;
    std::string mark = placed ? (control ? "-" : " - ") : " \xA5 "; // the bullet in Mac Roman
    return number + mark + field_label(cell, layer);
}

int BuildLayoutWnd() {
    const int w = kFieldSelectorWindow;
    // Open means both marked open and present; only then are the lists rebuilt in place.
    const bool refresh = window_state(w) != 0 && platform::window_exists(w);
    if (refresh) {
        platform::select_window(w);
        for (int list : {kFieldSelectorDataList, kFieldSelectorControlList})
            platform::dispose_control(w, list);
    } else {
        // A window that is present but not marked open is closed and built afresh, so its controls
        // are not created twice.
        if (platform::window_exists(w)) platform::close_window(w);
        const platform::Rect screen = platform::screen_available_bounds();
        const int left = screen.left + std::max(0, (screen.width() - kWidth) / 2);
        const int top = screen.top + std::max(0, (screen.height() - kHeight) / 2);
        if (platform::create_window(w, platform::WindowKind::FloatingPalette,
                                    platform::make_rect(top, left, top + kHeight, left + kWidth),
                                    "Field Selector") != 0)
            return 0;
        using platform::ControlKind;
        using platform::make_rect;
        platform::create_control(w, kDataHeading, ControlKind::StaticText,
                                 make_rect(4, 20, 16, 184), "Data Fields");
        platform::create_control(w, kAddField, ControlKind::PushButton,
                                 make_rect(300, 20, 315, 105), "Add Field");
        platform::create_control(w, kDeleteField, ControlKind::PushButton,
                                 make_rect(300, 120, 315, 220), "Delete Field");
        platform::create_control(w, kControlHeading, ControlKind::StaticText,
                                 make_rect(330, 20, 341, 184), "Control Buttons");
        platform::create_control(w, kAddControl, ControlKind::PushButton,
                                 make_rect(625, 20, 640, 105), "Add Control");
        platform::create_control(w, kDeleteControl, ControlKind::PushButton,
                                 make_rect(625, 120, 640, 220), "Delete Control");
        // Nothing is selected yet; choose_row enables the matching Add and Delete pair once a row
        // is chosen.
        for (int b : {kAddField, kDeleteField, kAddControl, kDeleteControl})
            platform::set_control_enabled(w, b, false);
    }
    platform::create_list_box(w, kFieldSelectorDataList, platform::make_rect(20, 20, 285, 220),
                              kListedCells, 1, kRowWidth, kRowHeight);
    // A first opening lists all 100 cells with their marks, a refresh only those not yet placed.
    fill_list(kFieldSelectorDataList, gAT, false, refresh);
    platform::create_list_box(w, kFieldSelectorControlList, platform::make_rect(350, 20, 610, 220),
                              kListedCells, 1, kRowWidth, kRowHeight);
    // The control list box is created in either case, but gets rows only with the selling window
    // in front; otherwise it stays empty and its heading is hidden.
    if (platform::front_window() == kSellingWindow) {
        platform::show_control(w, kControlHeading);
        fill_list(kFieldSelectorControlList, gAT + kControlLayerOffset, true, refresh);
    } else {
        platform::hide_control(w, kControlHeading);
    }
    g_windowopen_A[w] = 1;
    platform::show_window(w);
    platform::select_window(w);
    return 0;
}

int button_field_selector(int add, int list) {
    return choose_row(add, list, false);
}

int button_control_selector(int add, int list) {
    return choose_row(add, list, true);
}

// Works in three stages, each able to override the rectangle of the one before: cases A to D give
// the cell a place and perhaps a look, a given point then moves it, and an order's grid column is
// finally put at the right end of the line list. The checks on cell, mode and layer come after
// g_copy_this_cell and g_the_layer are set, so those change even when nothing is placed.
int add_field(int16_t field, int16_t x, int16_t y) {
    const int n = field;
    const int front = platform::front_window();
    int width = 0, height = 0;
    // Without a front window the size stays 0 by 0, so a cell with a left or top edge above 0
    // falls under case A.
    if (front != 0) {
        platform::set_port_window(front);
        platform::window_content_size(front, width, height);
    }
    const bool modifier = CheckKeys() != 0;
    bool selected = false;
    const int clicked = g_lastcell;
    const int clicked_layer = g_controlrect_clicked != 0 ? gAT + kControlLayerOffset : gAT;
    // The clicked cell becomes the look source and remains so for later calls that have no clicked
    // cell. The selection rectangle's cell is no source.
    if (clicked != 0 && clicked != kSelectionRectCell) {
        g_copy_this_cell = int16_t(clicked);
        selected = true;
    }
    // The target layer follows g_command_layer while the clicked cell's layer follows
    // g_controlrect_clicked. The two can differ, which is why they are compared before a cell is
    // replaced.
    const int L = g_command_layer == 1 ? gAT + kControlLayerOffset : gAT;
    g_the_layer = int16_t(L);
    // Cells 101-121 are the layer's scratch and window cells: never placed from here.
    if (n < 1 || n > kListedCells || gLM != 1 || L < 0 || L >= kLayoutLayers) return 0;
    const int copy = g_copy_this_cell;
    const bool printed = g_print_layout != 0;

    const platform::Rect own = rect_of(n, L);
    // Tested first, so a cell beyond the right or bottom edge is brought back whatever the look
    // source or modifier. It keeps its look and size: in a window 800 wide, a cell at left 900
    // that is 60 wide and 5 high returns 60 by 20.
    if (own.left > width || own.top > height) { // A: lying outside the window
        const int h = side(own.height()), wd = side(own.width());
        const int top = g_toolbar_top + 30;
        const int left = printed ? forced(g_addnewfieldposition, kPrintFormLeft) : 10;
        set_rect(n, L, top, left, top + h, left + wd);
    } else if (copy != 0 && own.top < 1) { // B: a new cell with the copied look
        const platform::Rect from = rect_of(copy, L);
        const int h = side(from.height()), wd = side(from.width());
        // Keeps the cell below the toolbar: with g_toolbar_top at 40 and no point given, top is
        // 62. An x of 9 or less becomes 10.
        int top = std::max<int>(y, g_toolbar_top + 22);
        int left = x <= 9 ? 10 : x;
        if (printed) {
            top = g_toolbar_top + 22;
            left = forced(g_addnewfieldposition, kPrintFormLeft);
        }
        set_rect(n, L, top, left, top + h, left + wd);
        copy_look(copy, n, L);
    } else if (own.top >= 1 && !modifier) { // C: placed already
    } else {                                // D: the default look of cell 1
        copy_look(1, n, L);
        if (printed) {
            const int left = forced(g_addnewfieldposition, kDefaultLookLeft);
            // Cell 1's format 8 is not passed on to a cell of a printed form; the copied code is
            // cleared to 0.
            if (wfield_at(n, 3, L) == kBarcodeFormat) wfield_at(n, 3, L) = 0;
            set_rect(n, L, g_toolbar_top + 40, left, g_toolbar_top + 60, left + 80);
        } else {
            // The last argument is the right edge, so this cell is 70 wide, from 10 to 80, while
            // the printed one above is 80 wide.
            set_rect(n, L, g_toolbar_top + 40, 10, g_toolbar_top + 60, 80);
        }
    }

    // Only y decides whether a point was given: (0, 50) counts as one, (50, 0) does not.
    if (y > 0) { // a point was given
        // Read before the cell is moved to the point, because the clicked cell may be the very one
        // being placed and its old rectangle is needed below.
        const platform::Rect c = selected ? rect_of(clicked, clicked_layer) : platform::Rect{};
        platform::Rect r = rect_of(n, L);
        int h = side(r.height()), wd = side(r.width());
        // The look source also sets the size, replacing the one chosen in cases A to D.
        if (copy != 0) {
            const platform::Rect from = rect_of(copy, L);
            h = side(from.height());
            wd = side(from.width());
        }
        set_rect(n, L, y, x, y + h, x + wd);
        // Only the clicked cell of this layer under the point is replaced; chosen for itself, it
        // stays where it is.
        if (selected && clicked_layer == L && clicked <= kListedCells) {
            // The right and bottom edges lie outside: a cell from 100 to 180 is hit at x 179 but
            // not at 180.
            const bool under = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
            if (under) {
                // The new cell takes over the exact rectangle of the one it replaces, whose edges
                // then go to -200, marking it removed. When both are the same cell it just gets
                // its old place back.
                set_rect(n, L, c.top, c.left, c.bottom, c.right);
                if (clicked != n)
                    set_rect(clicked, L, kRemovedEdge, kRemovedEdge, kRemovedEdge, kRemovedEdge);
            }
        }
        // Cases A and C copied no look and D copied that of cell 1, so the look source is applied
        // here for them.
        if (copy != 0 && copy != n) copy_look(copy, n, L);
    }

    const bool order_or_form =
        gAT == kSalesOrderTab || (gAT == kDocumentLayoutTab && gLayoutFormat != kLabelLayoutFormat);
    // Only data cells 40-57 become grid columns, and only with no clicked cell.
    if (order_or_form && !selected && n >= kFirstGridColumn && n <= kLastGridColumn && L == gAT) {
        // Each column starts one point after the last: with the right end at 300 the new column
        // runs from 301 to 400, and 400 becomes the new right end.
        const int left = g_maxrepeatinglist_right + 1;
        g_maxrepeatinglist_right = int16_t(g_maxrepeatinglist_right + kGridColumnStep);
        // The list area widens when the column passes its right edge: an end of 400 against an
        // edge of 390 moves the edge to 420. The line list button's cell on the control layer is
        // kept at the same edge.
        if (g_maxrepeatinglist_right > g_right_invoice) {
            g_right_invoice = int16_t(g_maxrepeatinglist_right + kLineListMargin);
            cell_at(kLineListButtonCell, 3, gAT + kControlLayerOffset) = g_right_invoice;
        }
        // Without a look source the column matches column 40 in font and colour.
        if (copy == 0) {
            for (int row = 0; row < kCellRows; ++row) {
                font_at(n, row, L) = font_at(kFirstGridColumn, row, L);
                color_at(n, row, L) = color_at(kFirstGridColumn, row, L);
            }
        }
        // Must follow the copy above, which writes row 3 as well.
        font_at(n, 3, L) = 1; // a grid column
        // Replaces the rectangle set earlier; a column spans the list's height plus 2 points at
        // the top and bottom.
        set_rect(n, L, g_top_invoice - 2, left, g_bottom_invoice + 2, g_maxrepeatinglist_right);
    }
    gWR = 1;
    return 0;
}
