// Hit testing and hover (see hit_testing.h).
#include "layout/hit_testing.h"

#include "common/command_numbers.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/notices.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "designer/designer_state.h"
#include "designer/help_tags.h"
#include "layout/field_links.h"
#include "layout/layout_dragging.h"
#include "layout/order_line_clicks.h"
#include "layout/window_placement.h"
#include "orders/order_scrolling.h"
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/events.h"
#include "platform/font_panel.h"
#include "platform/menus.h"
#include "platform/toolbar.h"
#include "platform/windows.h"
#include "records/field_editing.h"
#include "records/find_window.h"
#include "storage/cell_tables.h"
#include "storage/preferences.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/touchkeys_state.h"

namespace {

// Finds the cell under the pointer and acts on it, for clicks in mouse_is_where and for hover in
// mouse_in_cell. Both ask cell_layers for the window's data and control layers, switch to the
// touch pad's layers inside the keypad area, and test controls before data cells. Results are left
// in globals such as g_lastcell, g_the_layer and g_cell_clicked, as both functions return 0. A
// control clicked outside layout mode is only recorded, while hover with the button held shows it
// pressed and runs the scrolling controls.
constexpr int kKeypadAreaCell = 100;    // control cell of the order window holding the touch keys
constexpr int kSelectionAreaCell = 111; // data cell: the layout-mode selection area
constexpr int kLinesFrameCell = 79;     // control cell: the order lines' frame
constexpr int kTopDataCell = 112;       // a click tests data cells from here down
constexpr int kTopHoverCell = 100;      // hover tests data cells from here down
constexpr int kLastControl = 100;
constexpr int kUnclickableKind = 6;   // field kind of a cell that only decorates
constexpr int kLabelOnlyFormat = 100; // entry format of a label-only control
constexpr int kPictureFormat = 2;     // entry format of a picture control
constexpr int kRoundShape = 4;        // shape (row 1) of a rounded control
constexpr int kPressCorner = 12;      // corner oval of a pressed rounded control or touch key
constexpr int kBackControl = 11;      // record scroll back (held)
constexpr int kForwardControl = 12;   // record scroll forward (held)
constexpr int kLinesUpControl = 17;   // order lines up (held)
constexpr int kLinesDownControl = 18; // order lines down (held)
constexpr int kPadDataLayer = kTouchPadLayer;
constexpr int kPadControlLayer = kTouchPadWindowLayer;

bool designed_window(int w) {
    // Relies on the designed windows having consecutive numbers; the touch pad window lies outside
    // that test and is named separately.
    return (w >= kSellingWindow && w <= kPaymentsWindow) || w == kTouchPadWindow;
}

bool in_cell(int cell, int layer, int h, int v) {
    platform::Rect r;
    RectCell(cell, layer, r);
    return point_in(r, h, v);
}

// Whether control `n` of `layer` can be clicked now (the skip rules of the click test).
bool clickable_control(int n, int layer, bool layout_mode) {
    // This test comes before the layout mode one, so a label-only control needs the Command key in
    // layout mode as well.
    if (wfield_at(n, 3, layer) == kLabelOnlyFormat && CheckKeys() != kKeysCommand) return false;
    if (layout_mode) return true;
    return n != kLinesFrameCell && wfield_at(n, 0, layer) != kUnclickableKind;
}

// The font panel follows the field clicked.
void font_panel_follows(int cell, int layer) {
    if (!platform::font_panel_visible()) return;
    platform::FontSelection s;
    s.font = font_at(cell, 0, layer);
    s.size = font_at(cell, 1, layer);
    s.style = 0;
    platform::font_panel_set_selection(s);
    platform::menu_item_set_title(kDocumentMenu, kDocumentShowFonts, "Hide Font Panel");
}

void help_tag(int cell, int layer) {
    // Hover runs repeatedly over the same cell, so the last cell number is kept to avoid making
    // its tag again.
    if (g_pref_A[kPrefHelpTags] == 0 || gLM == 1 || cell == g_last_help) return;
    makehelptag(0, 0, int16_t(cell), int16_t(layer));
    g_last_help = int16_t(cell);
}

// Shows control `n` pressed: inverted (rounded for a rounded control or a touch key), and keeps
// its rectangle for the release.
void show_pressed(int n, int layer, bool rounded) {
    RectCell(n, layer, gt3);
    g_pressed_rounded = rounded;
    if (rounded)
        platform::invert_round_rect(gt3, kPressCorner, kPressCorner);
    else
        platform::invert_rect(gt3);
    // Flushes at once so that the inversion shows while the button is still down.
    platform::flush_window(platform::port_window());
}

// The press feedback of a hovered control while the button is held.
void press_feedback(int w, int control_layer) {
    // Ends the field edit in progress before the control acts, since a record scroll below changes
    // the record.
    if (w == kItemsWindow || w == kContactsWindow) EditDone(int16_t(w), g_editfield);
    const int n = g_cell_clicked;
    // This runs again on later hover passes while the button is held. g_control_cell_inverted
    // tells the first pass from the rest, so a control is inverted once and not flipped back by
    // the next pass.
    const bool newly = g_control_cell_inverted == 0;
    if (newly) {
        g_mouse_click = 1;
        g_control_cell_inverted = int16_t(n);
    }
    if (w == kTouchPadWindow) {
        if (newly) {
            g_pressed_control = int16_t(n);
            show_pressed(n, control_layer, true);
        }
        return;
    }
    bool record_scroll = false;
    if (w == kItemsWindow || w == kContactsWindow) {
        if (n == kBackControl || n == kForwardControl) {
            record_scroll = true;
            up::ScrollDatabase(n == kBackControl ? 0 : 1);
        }
    } else if (w == kSellingWindow) {
        // Only the order tab has the pad: a press on another tab is on no key, whatever the
        // press before it was on (New Sale would scroll the pad in place of starting a sale).
        int h = 0, v = 0;
        read_pointer(w, h, v);
        gTPClicked =
            gAT == kSalesOrderTab && in_cell(kKeypadAreaCell, kOrderControlsLayer, h, v) ? 1 : 0;
        // On the pad, n is a key number of the pad's layer. Keys 11, 12, 17 and 18 must therefore
        // not reach the record and line scroll tests below, which mean the window's own controls.
        if (gTPClicked == 1) {
            // The pad's arrows scroll while held and are never shown pressed.
            if (n == gTKLastArrow && gTPoffset > 0) {
                g_control_cell_inverted = 0;
                ScrollKeyPad(0);
                return;
            }
            if (n == gTKLastArrow + 1) {
                g_control_cell_inverted = 0;
                ScrollKeyPad(1);
                return;
            }
        } else if (n == kBackControl || n == kForwardControl) {
            record_scroll = true;
            up::ScrollDatabase(n == kBackControl ? 0 : 1);
        } else if (n == kLinesUpControl || n == kLinesDownControl) {
            // The arrow is inverted on the first pass only, but the scroll below runs on every
            // pass, so holding the button keeps the lines moving. Unlike a record scroll, the
            // pressed state is kept afterwards.
            if (newly) {
                g_pressed_control = int16_t(n);
                show_pressed(n, control_layer, wfield_at(n, 1, control_layer) == kRoundShape);
            }
            ScrollOrder(n == kLinesUpControl ? 0 : 1);
            return;
        }
    }
    if (record_scroll) {
        // The scroll acted while held: nothing is left for the release.
        g_control_cell_inverted = 0;
        g_cell_clicked = 0;
        g_pressed_control = 0;
        return;
    }
    if (newly) {
        g_pressed_control = int16_t(n);
        show_pressed(n, control_layer, wfield_at(n, 1, control_layer) == kRoundShape);
    }
}

} // namespace

bool point_in(const platform::Rect& r, int h, int v) {
    // Left and top edges are inside, right and bottom edges are not, so two cells sharing an edge
    // are never both hit: with edges 10 and 20, 19 is inside and 20 is not. A cell whose opposite
    // edges are equal contains no point.
    return h >= r.left && h < r.right && v >= r.top && v < r.bottom;
}

void read_pointer(int window, int& h, int& v) {
    // Without a live position the stored point in gX and gY is used, the same point mouse_is_where
    // tests.
    if (!platform::mouse_position_in(window, h, v)) {
        h = gX;
        v = gY;
    }
}

void set_layout_cursor(int number) {
    using platform::CursorShape;
    // Unlisted numbers give the arrow. g_lastcursor is not touched here, so callers must set it
    // themselves to keep later cursor decisions right.
    switch (number) {
    case 9:
        platform::set_cursor(CursorShape::OpenHand);
        break;
    case 10:
        platform::set_cursor(CursorShape::PointingHand);
        break;
    case 17:
        platform::set_cursor(CursorShape::ResizeLeftRight);
        break;
    case 6:
        platform::set_cursor(CursorShape::MoveCell);
        break;
    case 163:
        platform::set_cursor(CursorShape::CornerResize);
        break;
    case 166:
        platform::set_cursor(CursorShape::TopEdge);
        break;
    case 169:
        platform::set_cursor(CursorShape::BottomEdge);
        break;
    default:
        platform::set_cursor(CursorShape::Arrow);
        break;
    }
}

bool cell_layers(int window, bool hover, int& data_layer, int& control_layer) {
    // For a window not listed, this returns false and leaves both layers as they were; callers
    // start them at 0 so that this can be noticed. The windows that break out share the rule that
    // controls lie kControlLayerOffset above the data.
    switch (window) {
    case kSellingWindow:
        data_layer = gAT;
        control_layer = gAT + kControlLayerOffset;
        return true;
    case kItemsWindow:
        data_layer = kItemsLayer;
        break;
    case kContactsWindow:
        data_layer = kContactsLayer;
        break;
    case kDocumentLayoutWindow:
        data_layer = kDocumentLayer;
        break;
    case kPaymentsWindow:
        data_layer = kPaymentsLayer;
        break;
    case kTouchPadWindow:
        data_layer = kPadDataLayer;
        control_layer = kPadControlLayer;
        return true;
    case kReportWindow:
        data_layer = kReportListLayer;
        // The report window is the one case where hover and click look at different control
        // layers.
        control_layer = hover ? gAT : gAT + kControlLayerOffset;
        return true;
    default:
        return false;
    }
    control_layer = data_layer + kControlLayerOffset;
    return true;
}

int mouse_is_where() {
    if (gMT == 1) return 0; // the pointer left the window in layout mode
    const int w = platform::front_window();
    gactiveWnd = w;
    platform::set_port_window(w);
    const int h = gX, v = gY;
    // Cleared before the tests, so a click that hits nothing does not leave the previous click's
    // cell behind.
    g_resized = 0;
    g_last_clicked = 0;
    int data = 0, control = 0;
    if (!cell_layers(w, false, data, control)) return 0;
    if (w == kTouchPadWindow) gAT = kTouchPadLayer;
    if (data >= 60) data = 0;
    const bool layout_mode = gLM == 1;

    int hit = 0;
    bool control_hit = false;
    bool test_controls = designed_window(w);
    bool test_data = true;
    if (designed_window(w)) {
        // The selection area covers controls, so a click in it goes straight to the data cells.
        if (in_cell(kSelectionAreaCell, data, h, v)) {
            test_controls = false;
        } else if (!layout_mode) {
            // In layout mode this branch is skipped, which leaves the keypad area an ordinary
            // control that can be hit and dragged.
            const bool in_pad = in_cell(kKeypadAreaCell, control, h, v);
            gTPClicked = 0;
            if (in_pad && w == kSellingWindow) {
                gTPClicked = 1;
                // From here on both searches look at the pad's layers, so a hit is a touch key
                // number and gTPClicked records that.
                data = kPadDataLayer;
                control = kPadControlLayer;
            } else if (in_pad) {
                // In the other designed windows, a click in the area hits nothing.
                test_controls = false;
                test_data = false;
            }
        }
    }
    if (test_controls) {
        // Controls are searched upwards, so the lowest number wins where they overlap; data cells
        // below are searched downwards, so there the highest wins.
        for (int n = 1; n <= kLastControl; ++n) {
            if (!in_cell(n, control, h, v) || !clickable_control(n, control, layout_mode)) continue;
            hit = n;
            control_hit = true;
            break;
        }
    }
    if (control_hit) {
        g_controlrect_clicked = 1;
        g_control_clicked = 1;
        g_lastcell = int16_t(hit);
        // The offset of 200 keeps controls and data cells apart in one number: control 12 is
        // stored as 212, data cell 12 as 12. Data cells end at 112, so the ranges cannot meet.
        g_last_clicked = int16_t(hit + 200);
        g_keypad_clicked = hit;
        // In the selling window this is the tab's control layer even when a pad key was hit;
        // gTPClicked tells the two apart.
        g_the_layer = int16_t(w == kSellingWindow ? gAT + kControlLayerOffset : control);
        if (!layout_mode) return 0; // the control runs on release
        drag_layout_cell(hit, control, true);
        return 0;
    }
    // The later presses of the multiple click that switched the tab select no field; a new
    // single click after the switch is the clerk's next act and tests the fields as any other.
    if (gSwitchTab == 1) {
        // The flag works once: it is cleared whether or not this press is dropped. A press on a
        // control has returned above and leaves it set.
        gSwitchTab = 0;
        if (platform::current_event().click <= -2) return 0;
    }
    if (test_data) {
        const int layer = w == kReportWindow ? kReportListLayer : data;
        for (int c = kTopDataCell; c >= 1; --c) {
            if (!in_cell(c, layer, h, v)) continue;
            // Decorating cells are passed over, so a click on one reaches a lower-numbered cell
            // beneath it. In layout mode they can be selected.
            if (!layout_mode && wfield_at(c, 0, layer) == kUnclickableKind) continue;
            hit = c;
            break;
        }
    }
    if (hit != 0) {
        // The list position is cleared on every data hit, so only a click that runs whatcolumn for
        // cell 101 can leave a new one.
        g_repeat_listitem = 0;
        g_repeat_list_column = 0;
        if (w == kSellingWindow && gAT == kSalesOrderTab && hit == 101 && g_print_layout != 1 &&
            !layout_mode)
            whatcolumn();
        g_lastcell = int16_t(hit);
        g_last_clicked = int16_t(hit);
        g_control_clicked = 0;
        g_controlrect_clicked = 0;
        switch (w) {
        case kSellingWindow:
        case kTouchPadWindow:
            g_the_layer = gAT;
            break;
        case kReportWindow:
            g_the_layer = kReportListLayer;
            break;
        default:
            g_the_layer = int16_t(data);
            break;
        }
        // Mode 1 lets a link in the field open; hover makes the same call with mode 0.
        if (w == kSellingWindow || w == kItemsWindow || w == kContactsWindow ||
            w == kTouchPadWindow)
            check_fieldtype(hit, data, 1);
        if (window_state(kWindowSettingsWindow) == kWindowOpen) platform::set_port_window(w);
    }
    // Outside the report window the panel follows g_cell_clicked, the cell found by the last hover
    // pass, not the hit of this click.
    if (hit < kTopDataCell && g_controlwindow == 0) {
        if (w == kReportWindow)
            font_panel_follows(g_lastcell, kReportListLayer);
        else
            font_panel_follows(g_cell_clicked, data);
    }
    if (!layout_mode) return 0;
    // Reached with hit 0 as well, so a layout mode click on empty space is also handed on.
    drag_layout_cell(hit, data, false);
    return 0;
}

int mouse_in_cell() {
    if (g_showmessage != 0) fadewindow(0);
    if (gMT == 1) return 0;
    // Cleared on every pass before the early returns, so a pointer over nothing leaves no old cell
    // for the press feedback.
    g_cell_clicked = 0;
    const int w = platform::front_window();
    if (!designed_window(w) && w != kReportWindow) return 0;
    int h = 0, v = 0;
    read_pointer(w, h, v);
    int data = 0, control = 0;
    cell_layers(w, true, data, control);
    if (w == kTouchPadWindow) gAT = kTouchPadLayer;
    // The result of cell_layers is not checked; an unlisted window would leave data at 0 and be
    // turned away here.
    if (g_program_active != 1 || data < 1 || data > 59) return 0;
    const bool layout_mode = gLM == 1;
    platform::set_port_window(w);

    // The area is looked up on the window's own control layer, so the test must come before the
    // switch to the pad's layers.
    if (!layout_mode && w == kSellingWindow && in_cell(kKeypadAreaCell, control, h, v)) {
        control = kPadControlLayer;
        data = kPadDataLayer;
    }
    int hovered = 0;
    for (int n = 1; n <= kLastControl; ++n) {
        if (!in_cell(n, control, h, v)) continue;
        if (!layout_mode && (n == kLinesFrameCell || wfield_at(n, 0, control) == kUnclickableKind))
            continue;
        const int format = wfield_at(n, 3, control);
        if (format == kLabelOnlyFormat) {
            platform::set_cursor(platform::CursorShape::Arrow);
            g_lastcursor = kCursorOverCell;
            // A label-only control does not end the search, so another control or a data cell
            // beneath it can still be found.
            continue;
        }
        hovered = n;
        if (format == kPictureFormat && n > 99) {
            platform::set_cursor(platform::CursorShape::Arrow);
            g_lastcursor = kCursorOverCell;
        } else if (format == kPictureFormat) {
            if (!layout_mode && designed_window(w)) {
                set_layout_cursor(10);
                g_lastcursor = kCursorOverCell;
                // Marks the cell as a control, which is what allows press_feedback to run further
                // down.
                g_controlrect_clicked = 1;
                g_control_clicked = 1;
                help_tag(n, control);
            }
        } else if (!layout_mode && designed_window(w)) {
            set_layout_cursor(10);
            g_lastcursor = kCursorOverCell;
            g_controlrect_clicked = 1;
            help_tag(n, control);
        }
        g_cell_clicked = int16_t(n);
        break;
    }
    int hover_layer = control;
    if (hovered == 0) {
        // In the selling window, data may have been switched to the pad above; gAT still names the
        // tab, so its own cells are tested where no key was hit.
        const int layer = w == kSellingWindow ? gAT : data;
        for (int c = kTopHoverCell; c >= 1; --c) {
            if (!in_cell(c, layer, h, v)) continue;
            if (!layout_mode) {
                check_fieldtype(c, layer, 0); // hover only shows the link cursor
                // check_fieldtype may just have set the hand, so the link state must not be
                // overwritten.
                if (g_lastcursor != kCursorLink) g_lastcursor = kCursorOverCell;
                // A data cell gets no press feedback, even if the pass before was over a control.
                g_controlrect_clicked = 0;
                help_tag(c, layer);
            }
            g_cell_clicked = int16_t(c);
            g_control_clicked = 0;
            hover_layer = layer;
            break;
        }
    }
    // The flag can still be set from an earlier pass, so a cell must also have been found in this
    // one. The control layer passed on is the pad's when the pointer is over the keypad area.
    if (g_controlrect_clicked == 1 && g_cell_clicked != 0 && !layout_mode &&
        platform::mouse_button_down())
        press_feedback(w, control);

    if (!layout_mode) {
        // The arrow is set only when the pointer has just left a cell, not again on every pass
        // over empty space.
        if (g_cell_clicked == 0 && g_lastcursor != kCursorArrow) {
            platform::set_cursor(platform::CursorShape::Arrow);
            g_lastcursor = kCursorArrow;
        }
    } else if (!layout_hover_cursor(g_cell_clicked, hover_layer, w, h, v) &&
               g_lastcursor != kCursorArrow) {
        // In layout mode the arrow is restored only when layout_hover_cursor reports that it set
        // no cursor of its own.
        platform::set_cursor(platform::CursorShape::Arrow);
        g_lastcursor = kCursorArrow;
    }
    return 0;
}
