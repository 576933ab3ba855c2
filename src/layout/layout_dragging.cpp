// Layout-mode dragging (see layout_dragging.h).
//
// One press, one drag: the undo copy of the layer pair is taken before anything changes, then
// each poll of the button moves or resizes the cell (or the marquee, or the selection area with
// its selected cells) and redraws the window; outline and guides are drawn with the XOR pen
// after the redraw, and drawn again to erase them before the next change, so the port keeps no
// trace of them once the button comes up.
//
// Modes: 0 move, 1 bottom-right resize, 2 top edge, 3 left edge. Constraints: 1 bottom edge only,
// 2 top edge only, 3 left edge only, 8 vertical move only (Shift), 10 horizontal move only
// (Option).
#include "layout/layout_dragging.h"

#include "common/command_numbers.h"
#include "common/drawing.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/menu_command_state.h"
#include "common/numbers.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/program_names.h"
#include "common/report_state.h"
#include "common/tab_numbers.h"
#include "common/toolbar_state.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "designer/color_picker.h"
#include "designer/designer_state.h"
#include "layout/hit_testing.h"
#include "layout/layout_state.h"
#include "layout/order_columns.h"
#include "layout/window_placement.h"
#include "orders/order_lines_area.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "reports/report_window.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/layout_records.h"
#include "storage/preferences.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The selection area is kept as a cell of the data layer, so RectCell and set_cell_rect serve it
// like the others.
constexpr int kSelectionArea = 111;
constexpr int kSelectionMirror = 120; // keeps the selection area's corner on windows 1-5
constexpr int kLinesFrame = 79;
constexpr int kColumnLimitCell = 80;
constexpr int kGroupMove = 22; // the modifier code of a group move
constexpr int kMinHeight = 10;
constexpr int kMinWidth = 16;
constexpr int kPullBack = 20; // a cell dragged past the right or bottom edge comes back this far
constexpr int kPaletteUndo = 425;
constexpr int kLastReportColumn = 69; // report columns are cells 1-69 of the list layer

enum Mode { kMove = 0, kResize = 1, kTopEdge = 2, kLeftEdge = 3 };
enum Constraint {
    kFree = 0,
    kBottomOnly = 1,
    kTopOnly = 2,
    kLeftOnly = 3,
    kVerticalOnly = 8,
    kHorizontalOnly = 10
};

// A line drawn with the XOR pen: drawing it again erases it.
struct Line {
    int h1, v1, h2, v2;
};

// What the XOR pen has on the port now (outline and guides), so it can be taken off again.
struct Marks {
    // While this is false rect is ignored, so a default Marks draws nothing at all.
    bool outline = false;
    platform::Rect rect;
    std::vector<Line> guides;
};

// A column has 1 in font slot 3; g_repeat_field is excluded even when it carries that flag, so it
// keeps the freedom of an ordinary cell.
bool grid_column(int cell, int layer) {
    return font_at(cell, 3, layer) == 1 && cell != g_repeat_field;
}

// Drawing and erasing both come through here, so the same Marks touches the same pixels both
// times; the pen mode is the caller's business.
void draw_marks(const Marks& m) {
    if (m.outline) {
        platform::pen_pattern(platform::PenPattern::Solid);
        platform::frame_rect(m.rect);
    }
    platform::pen_pattern(platform::PenPattern::Gray50);
    for (const Line& l : m.guides) {
        platform::move_to(l.h1, l.v1);
        platform::line_to(l.h2, l.v2);
    }
    platform::pen_pattern(platform::PenPattern::Solid);
}

// The pen is reset on both sides: before, so no leftover size or mode alters the marks, and after,
// so later drawing does not inherit the XOR mode.
void xor_marks(const Marks& m) {
    platform::pen_normal();
    platform::pen_mode(platform::PenMode::Xor);
    draw_marks(m);
    platform::pen_normal();
}

// The alignment guides of outline `o` against cells 1-100 of the data and control layers.
std::vector<Line> guides_for(const platform::Rect& o, int cell, int data_layer, int control_layer,
                             int width, int height) {
    bool vertical = false, horizontal = false;
    int top = o.top, bottom = o.bottom, left = o.left, right = o.right;
    for (int layer : {data_layer, control_layer}) {
        for (int c = 1; c <= 100; ++c) {
            if (c == cell) continue;
            platform::Rect r;
            RectCell(c, layer, r);
            // Cells with no area, or starting outside the window, must not stretch a guide. Unset
            // cells with a left edge of 0 drop out here too.
            if (r.left < 1 || r.left >= width || r.top >= height || r.empty()) continue;
            if (r.left == o.left || r.right == o.right) {
                vertical = true;
                top = std::min<int>(top, r.top);
                bottom = std::max<int>(bottom, r.bottom);
            }
            if (r.top == o.top || r.bottom == o.bottom) {
                horizontal = true;
                left = std::min<int>(left, r.left);
                right = std::max<int>(right, r.right);
            }
        }
    }
    // The right and bottom edges lie one past the last pixel, hence the - 1 that puts the guides
    // on the outline's own pixels.
    std::vector<Line> lines;
    if (vertical) {
        lines.push_back({o.left, top, o.left, bottom - 1});
        lines.push_back({o.right - 1, top, o.right - 1, bottom - 1});
    }
    if (horizontal) {
        lines.push_back({left, o.top, right - 1, o.top});
        lines.push_back({left, o.bottom - 1, right - 1, o.bottom - 1});
    }
    return lines;
}

// Slots 0 to 3 of a cell are top, left, bottom, right; an empty rectangle clears the cell's
// position.
void set_cell_rect(int cell, int layer, const platform::Rect& r) {
    cell_at(cell, 0, layer) = r.top;
    cell_at(cell, 1, layer) = r.left;
    cell_at(cell, 2, layer) = r.bottom;
    cell_at(cell, 3, layer) = r.right;
}

// Both edges of a direction move by the same amount, so the size is kept. Callers that run on
// every pass must hand in only the step since the previous pass.
void offset_cell(int cell, int layer, int dv, int dh) {
    cell_at(cell, 0, layer) = int16_t(cell_at(cell, 0, layer) + dv);
    cell_at(cell, 1, layer) = int16_t(cell_at(cell, 1, layer) + dh);
    cell_at(cell, 2, layer) = int16_t(cell_at(cell, 2, layer) + dv);
    cell_at(cell, 3, layer) = int16_t(cell_at(cell, 3, layer) + dh);
}

std::string four_digits(int value) {
    return format_number(g_int4, value);
}

// The layout palette shows the dragged cell's numbers.
void show_in_palette(int cell, int layer, bool control, const platform::Rect& r) {
    // A closed palette also ends the update of the field label window below.
    if (window_state(kLayoutPaletteWindow) == kWindowClosed) return;
    const int w = kLayoutPaletteWindow;
    // Vertical edges are shown relative to the toolbar's lower limit, g_toolbar_top, while
    // controls 4317 and 4318 receive the raw window coordinates.
    platform::set_control_text(w, 4302, four_digits(r.top - g_toolbar_top));
    platform::set_control_text(w, 4304, four_digits(r.left));
    platform::set_control_text(w, 4307, four_digits(r.bottom - g_toolbar_top));
    platform::set_control_text(w, 4308, four_digits(r.right));
    platform::set_control_text(w, 4309, four_digits(r.height()));
    platform::set_control_text(w, 4310, four_digits(r.width()));
    platform::set_control_text(w, 4311, format_number("#####", cell));
    platform::set_control_value(w, 4317, r.bottom);
    platform::set_control_value(w, 4318, r.right);
    platform::set_control_text(
        w, 4312, std::string(control ? "Control : " : "Data : ") + field_label(cell, layer));
    if (window_state(kFieldLabelWindow) != kWindowClosed) {
        platform::set_control_text(kFieldLabelWindow, 6602, field_label(cell, layer));
        platform::set_keyboard_focus(kFieldLabelWindow, 6602);
    }
}

} // namespace

// The press is first classified into a mode and a constraint, then each poll rebuilds the
// rectangle from the press rectangle and the pointer, and the release writes the final one. Cell 0
// means a press on no cell and starts a marquee. The press point comes in through gX and gY, and
// the result is 0 on every path.
int drag_layout_cell(int cell, int layer, bool control) {
    const int w = platform::front_window();
    int data_layer = 0, control_layer = 0;
    if (!cell_layers(w, false, data_layer, control_layer)) return 0;
    int width = 0, height = 0;
    // Width and height limit the drag and decide which cells may give guides; the port's size
    // stands in when the window cannot report its own.
    if (!platform::window_content_size(w, width, height)) {
        const platform::Rect port = platform::port_rect();
        width = port.width();
        height = port.height();
    }
    const int x0 = gX, y0 = gY;

    // Press.
    platform::Rect selection;
    RectCell(kSelectionArea, data_layer, selection);
    // A data press inside the selection area takes hold of the whole area, whatever cell lies
    // under it; a control press ignores the area.
    const bool in_selection = !control && point_in(selection, x0, y0);
    if (in_selection) {
        cell = kSelectionArea;
        layer = data_layer;
    }
    platform::Rect gt1;
    if (cell == 0) {
        // The marquee starts as an empty rectangle at the press point, with g_Select_all set so
        // that the release stores it as the selection area.
        gt1 = platform::make_rect(y0, x0, y0, x0);
        g_Select_all = 1;
        g_last_clicked = kSelectionArea;
    } else {
        RectCell(cell, layer, gt1);
        g_Select_all = 0;
        // Pressing a cell outside the selection area drops the area.
        if (!in_selection) set_cell_rect(kSelectionArea, data_layer, {});
    }
    int k = CheckKeys();
    if (in_selection) {
        g_Select_all = 1;
        g_last_clicked = 0;
        // Only a press without modifier keys becomes a group move. With another key code the
        // area's rectangle changes alone and its selected cells stay where they are.
        if (k == 0) k = kGroupMove;
    }
    const bool marquee = cell == 0;
    const bool group = k == kGroupMove;
    const bool column = cell != 0 && grid_column(cell, layer);
    // For a single cell this stays the press rectangle; in a group move it follows each pass and
    // serves as the base for the next step.
    platform::Rect stored = gt1;
    const int press_w = gt1.width(), press_h = gt1.height();

    int constraint = kFree;
    bool guides = true;
    // These key constraints hold for moves and for the bottom-right corner, where Shift leaves
    // only the height free and Option only the width. A press on the left, top or bottom edge
    // replaces them below.
    if (k == kKeysOption) constraint = kHorizontalOnly;
    if (k == kKeysShift) constraint = kVerticalOnly;
    if (k == kKeysCommand) guides = false;

    int mode = kMove;
    // The tests overlap and the last match wins. For a cell at left 50, right 150, top 100, bottom
    // 120, a press at h 52, v 101 matches the left edge and then the top edge, so it becomes a top
    // edge drag. A press at h 148, v 118 matches only the corner and resizes both ways.
    bool matched = false;
    g_sideways = 0;
    if (std::abs(x0 - gt1.right) <= 4 && std::abs(y0 - gt1.bottom) <= 4) {
        mode = kResize;
        matched = true;
    }
    // Along the right edge, clear of the corner, only the width may change; g_sideways makes the
    // loop put the bottom back.
    if (y0 >= gt1.top && y0 <= gt1.bottom - 8 && std::abs(x0 - gt1.right) <= 8) {
        mode = kResize;
        g_sideways = 1;
        matched = true;
    }
    // Columns skip the left and top edge tests, as their top is held fixed and their left edge
    // changes only by moving the column.
    if (!column && y0 >= gt1.top && y0 <= gt1.bottom - 2 && x0 >= gt1.left && x0 <= gt1.left + 4) {
        mode = kLeftEdge;
        constraint = kLeftOnly;
        g_sideways = 1;
        matched = true;
    }
    if (std::abs(y0 - gt1.bottom) <= 4 && x0 >= gt1.left && x0 <= gt1.right - 4) {
        mode = kResize;
        constraint = kBottomOnly;
        matched = true;
    }
    if (!column && x0 >= gt1.left && x0 <= gt1.right - 4 && y0 >= gt1.top - 4 &&
        y0 <= gt1.top + 2) {
        mode = kTopEdge;
        constraint = kTopOnly;
        matched = true;
    }
    if (!matched) {
        mode = kMove;
        set_layout_cursor(9);
        g_lastcursor = 9;
    }
    // The empty press rectangle satisfies several edge tests, so whatever they chose is overridden
    // here.
    if (marquee) { // a marquee grows from the press point, unconstrained
        mode = kResize;
        constraint = kFree;
        g_sideways = 0;
    }

    save_layoutmode(gAT, kUndoLayer);
    platform::menu_item_set_title(kEditMenu, kEditUndo, "Undo Layout Change");
    platform::menu_item_enable(kEditMenu, kEditUndo, true);
    if (window_state(kLayoutPaletteWindow) != kWindowClosed)
        platform::set_control_enabled(kLayoutPaletteWindow, kPaletteUndo, true);
    --g_undo_level;

    // The palette shows the pressed cell at once, so its arrows start from this cell's edges.
    if (!marquee) show_in_palette(cell, layer, control, gt1);

    // Each pass while the button is held.
    Marks shown;
    // Starting from the press rectangle matters when the button is already up at the first poll:
    // the release then writes back an unchanged position.
    platform::Rect gt13 = gt1;
    int last_h = x0, last_v = y0;
    // Forces one palette update and redraw even if the pointer has not moved since the press.
    bool first_pass = true;
    const bool layout_window = w >= kSellingWindow && w <= kPaymentsWindow;
    const bool report_list = w == g_activelistwindow;
    int column_left = gt1.left;
    while (MouseIsDown() != 0) {
        int h = 0, v = 0;
        read_pointer(w, h, v);
        h = std::max(h, 0);
        v = std::max(v, 0);
        const bool moved = h != last_h || v != last_v || first_pass;
        // Starting again from the press rectangle keeps the edges that are not dragged and
        // prevents clamping from building up over passes.
        platform::Rect r = gt1;
        if (mode == kMove) {
            // The grip point stays under the pointer: a cell with left 90 pressed at h 100 has its
            // left edge at 120 when the pointer reaches h 130.
            r.left = int16_t(h - (x0 - gt1.left));
            r.top = int16_t(v - (y0 - gt1.top));
            r.right = int16_t(r.left + press_w);
            r.bottom = int16_t(r.top + press_h);
        } else if (mode == kTopEdge || mode == kLeftEdge) {
            // Both edges follow the pointer here; the constraint further down puts back the one
            // that is not being dragged.
            r.left = int16_t(h + 1);
            r.top = int16_t(v + 1);
        } else {
            r.right = int16_t(h + 1);
            r.bottom = int16_t(v + 1);
        }
        // A moved cell keeps its size at the edges; a resized one keeps its far edge.
        if (r.left < 0) {
            // The right edge must be worked out before left is overwritten. A cell 100 wide at
            // left -5, right 95 gets right 101 and then left 1, still 100 wide.
            if (mode == kMove) r.right = int16_t(r.right + 1 - r.left);
            r.left = 1;
        }
        if (r.top < 0) {
            if (mode == kMove) r.bottom = int16_t(r.bottom + 1 - r.top);
            r.top = 1;
        }
        if (r.left > width) {
            // In a window 600 wide, a left edge at 610 gives dh = -30 and comes back to 580.
            const int dh = width - kPullBack - r.left;
            r.left = int16_t(r.left + dh);
            if (mode == kMove) r.right = int16_t(r.right + dh);
        }
        if (r.top > height) {
            const int dv = height - kPullBack - r.top;
            r.top = int16_t(r.top + dv);
            if (mode == kMove) r.bottom = int16_t(r.bottom + dv);
        }
        // The value 166 is what layout_hover_cursor leaves over a top edge, and a press matched to
        // an edge does not reset it. Such a drag stops just below the toolbar; under the top-only
        // constraint the bottom is restored afterwards.
        if ((!control || cell == kLinesFrame) && (g_lastcursor == 165 || g_lastcursor == 166) &&
            r.top < g_toolbar_top) {
            r.top = int16_t(g_toolbar_top + 1);
            r.bottom = int16_t(g_toolbar_top + 20);
        }
        // A column spans the lines area: its top is fixed, its bottom is g_bottom_of_invoice, and
        // it may not start left of the limit. The limit is 2 past the right edge of cell 80 when
        // that cell has a field, otherwise g_left_invoice. With a limit of 120, a column at 100 to
        // 160 is shifted to 120 to 180.
        if (column) {
            r.top = gt1.top;
            r.bottom = g_bottom_of_invoice;
            if (constraint == kBottomOnly) r.left = gt1.left;
            const int limit = wfield_at(kColumnLimitCell, 0, layer) > 0
                                  ? cell_at(kColumnLimitCell, 3, layer) + 2
                                  : g_left_invoice;
            if (g_left_invoice > 0 && r.left < limit) {
                const int wdt = r.width();
                r.left = int16_t(limit);
                r.right = int16_t(limit + wdt);
            }
        }
        // Comes after the column block because it must also override the bottom set there.
        if (g_sideways == 1 && mode == kResize) r.bottom = gt1.bottom;
        // The minimum pushes the right or bottom edge outward. Dragging the left edge of a cell
        // ending at 150 to h 145 gives left 146 and right 162. A marquee or a group area may be
        // smaller.
        if (!marquee && !group) {
            if (r.bottom < r.top + kMinHeight) r.bottom = int16_t(r.top + kMinHeight);
            if (r.right < r.left + kMinWidth) r.right = int16_t(r.left + kMinWidth);
        }
        // Applied after the clamping and the minimum size, so a pinned edge ends exactly where it
        // was at the press.
        switch (constraint) {
        case kBottomOnly:
            r.right = gt1.right;
            r.top = gt1.top;
            break;
        case kTopOnly:
            r.left = gt1.left;
            r.bottom = gt1.bottom;
            break;
        case kLeftOnly:
        case kHorizontalOnly:
            r.top = gt1.top;
            r.bottom = gt1.bottom;
            break;
        case kVerticalOnly:
            r.left = gt1.left;
            r.right = gt1.right;
            break;
        default:
            break;
        }
        if (!marquee && moved) show_in_palette(cell, layer, control, r);
        if (first_pass && !marquee && window_state(kLayoutPaletteWindow) != kWindowClosed)
            color_cell_buttons();
        // Compared with the press size and only ever set here, so returning to the original size
        // within the drag does not clear it.
        if (r.width() != press_w || r.height() != press_h) g_resized = 1;

        // Take the marks off before the cell changes under them.
        platform::set_port_window(w);
        // The marks are redrawn at the end of every pass, moved or not, so they must also be
        // erased on every pass; a skipped erase would turn the next XOR drawing into an erase.
        if (!shown.guides.empty() || shown.outline) xor_marks(shown);
        shown = {};
        gt13 = r;
        // With gLockFields set the outline still follows the pointer but the cell keeps its stored
        // position; the selection area is exempt. A marquee is stored only at the release.
        if (cell != 0 && (!gLockFields || cell == kSelectionArea)) {
            set_cell_rect(cell, layer, gt13);
            // The report columns right of a dragged column keep their distance to it.
            if (report_list && cell >= 1 && cell <= kLastReportColumn && !group) {
                // Each pass adds only its own step: a left edge going from 100 to 110 to 114
                // shifts the later columns by 10 and then 4. Cells whose right edge is 0 are
                // passed over.
                for (int c = cell + 1; c <= kLastReportColumn; ++c)
                    if (cell_at(c, 3, layer) != 0)
                        offset_cell(c, layer, 0, gt13.left - column_left);
                column_left = gt13.left;
            }
        }
        if (cell != 0 && !marquee && g_pref_A[kPrefAutoAdjustOrderLayout] == 1 &&
            w == kSellingWindow && cell_at(cell, 5, layer) == 1) {
            // The rectangle is read back from the cell table, so the outline and the release use
            // whatever CheckBinding left there.
            CheckBinding(cell, layer);
            RectCell(cell, layer, gt13);
        }
        if (group) {
            // The offset is the step since the previous pass, because the cells already carry the
            // earlier ones. Column 0 of g_selected_cell_A marks data cells and column 1 control
            // cells, so both layers travel together.
            const int dv = gt13.top - stored.top, dh = gt13.left - stored.left;
            for (int c = 1; c <= g_totalfields && c < int(g_selected_cell_A.size()); ++c) {
                if (g_selected_cell_A[size_t(c)][0] != 0) offset_cell(c, data_layer, dv, dh);
                if (g_selected_cell_A[size_t(c)][1] != 0) offset_cell(c, control_layer, dv, dh);
            }
            if (layout_window) {
                cell_at(kSelectionMirror, 0, data_layer) = cell_at(kSelectionArea, 0, data_layer);
                cell_at(kSelectionMirror, 1, data_layer) = cell_at(kSelectionArea, 1, data_layer);
            }
            // With the base moved along, the release finds gt13 equal to stored, and a plain group
            // move is not counted as a resize.
            stored = gt13;
            g_last_rect = gt13;
        }
        // A marquee changes no cell, so erasing and redrawing its outline is enough and the window
        // is not refreshed.
        if (moved && cell != 0) {
            // Moving the lines frame affects the columns, so they are adjusted before the refresh
            // that shows them.
            if (cell == kLinesFrame && control && gAT >= kSalesOrderTab &&
                gAT <= kDocumentLayoutTab)
                AdjustOrderColumns(gAT);
            gactiveWnd = w;
            up::RefreshWindow();
            // The port is set again so that the marks land on window w whatever the refresh drew
            // into.
            platform::set_port_window(w);
        }
        // Outline and guides over what was just drawn.
        shown.outline = cell != kSelectionArea;
        shown.rect = gt13;
        // Guides are left out for columns, for the marquee and the selection area, and while
        // Command was held at the press.
        if (layout_window && guides && cell >= 1 && cell <= 100 && !column)
            shown.guides = guides_for(gt13, cell, data_layer, control_layer, width, height);
        xor_marks(shown);
        platform::flush_window(w);
        last_h = h;
        last_v = v;
        first_pass = false;
    }

    // Release.
    platform::set_port_window(w);
    // Takes off the last marks; if the loop never ran, shown is empty and nothing is drawn.
    xor_marks(shown);
    platform::pen_normal();
    platform::set_cursor(platform::CursorShape::Arrow);
    g_lastcursor = 0;
    if (g_lastcell != 0 || cell != 0) {
        // For a single cell stored is still the press rectangle, so a move without a change of
        // size also sets g_resized, and through it gWR.
        if (!(gt13 == stored)) g_resized = 1;
        if (gt13.right != stored.right || g_resized == 1) gWR = 1;
        platform::set_fore_color({65535, 0, 0});
        platform::frame_rect(g_last_rect);
        platform::set_fore_color({65535, 65535, 0});
        platform::frame_rect(gt13);
        platform::set_fore_color(platform::kBlack);
        g_last_rect = gt1;
    }
    // Covers both a new marquee and a moved selection area; for the marquee this is the first time
    // its rectangle is stored.
    if (g_Select_all == 1) {
        set_cell_rect(kSelectionArea, data_layer, gt13);
        gWR = 1;
        BindAll();
    } else {
        // Locked cells are not written at the release either.
        if (cell != 0 && !gLockFields) {
            // A report column ends at the list's right limit; the last column reaches it.
            if (report_list && g_right_column > 0 &&
                (cell == g_maxcol_list || gt13.right > g_right_column))
                gt13.right = g_right_column;
            set_cell_rect(cell, layer, gt13);
        }
        // Column 1 gets its left edge back whichever cell was dragged, so the list keeps its left
        // margin.
        if (report_list) cell_at(1, 1, layer) = g_left_column;
        if (column && (w == kSellingWindow || w == kDocumentLayoutWindow || w == kPaymentsWindow) &&
            gAT >= kSalesOrderTab && gAT <= kDocumentLayoutTab)
            AdjustOrderColumns(gAT);
    }
    platform::flush_window(w);
    return 0;
}

// Returns true when the pointer is in one of the cell's zones, and false for cell 0 or outside
// them all, with the cursor left alone. The zones are tested in order and the first match wins.
bool layout_hover_cursor(int cell, int layer, int window, int h, int v) {
    if (cell == 0) return false;
    platform::Rect r;
    RectCell(cell, layer, r);
    const bool column = font_at(cell, 3, layer) == 1;
    // The cursor is set only when the zone changes. The remembered value names the zone and not
    // the cursor: the left and right edges both show cursor 17 but are remembered as 168 and 17.
    auto take = [&](int cursor_number, int16_t last) {
        if (g_lastcursor != last) set_layout_cursor(cursor_number);
        g_lastcursor = last;
        return true;
    };
    bool taken = false;
    // Top comes first here and last in drag_layout_cell, so a point in the top left corner gives
    // the top edge in both. The flag in font slot 3 does not cover g_repeat_field here, hence the
    // separate test.
    if (window != kReportWindow && !column && cell != g_repeat_field) {
        if (h >= r.left && h <= r.right - 4 && v >= r.top && v <= r.top + 2)
            taken = take(166, 166);
        else if (v >= r.bottom - 2 && v <= r.bottom && h >= r.left && h <= r.right - 4)
            taken = take(169, 169);
        else if (v >= r.top && v <= r.bottom - 2 && h >= r.left && h <= r.left + 4)
            taken = take(17, 168);
    }
    // The right edge is open to columns and to the report window as well, since a column's width
    // can be dragged.
    if (!taken && v >= r.top && v <= r.bottom - 8 && std::abs(h - r.right) <= 8)
        taken = take(17, 17);
    // The corner is tested before the body, which overlaps it. The body zone is the cell shifted
    // by 5 right and down, so it leaves the top and left edges free and reaches 5 past the other
    // two.
    if (!taken && window >= kSellingWindow && window <= kPaymentsWindow) {
        if (!column && h >= r.right - 4 && h < r.right && v >= r.bottom - 4 && v < r.bottom)
            taken = take(163, 6);
        else if (h >= r.left + 5 && h < r.right + 5 && v >= r.top + 5 && v < r.bottom + 5)
            taken = take(6, 170);
    }
    return taken;
}
