// Dialog, mouse and redraw routing (see dialog_routing.h).
#include "shell/dialog_routing.h"

#include "common/app_resources.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/list_boxes.h"
#include "common/list_state.h"
#include "common/lookup.h"
#include "common/loop_requests.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/route_trace.h"
#include "common/sheets.h"
#include "common/swipe_capture.h"
#include "common/toolbar_helpers.h"
#include "designer/cell_selection.h"
#include "designer/designer_state.h"
#include "designer/help_tags.h"
#include "designer/layout_mode.h"
#include "drawer/edit_mode.h"
#include "drawer/reconcile.h"
#include "drawer/session_window.h"
#include "drawer/time_clock.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/hit_testing.h"
#include "layout/layout_scaling.h"
#include "layout/layout_state.h"
#include "layout/order_line_clicks.h"
#include "layout/window_closing.h"
#include "orders/customer_window.h"
#include "orders/item_entry.h"
#include "orders/line_clipboard.h"
#include "orders/line_deletion.h"
#include "orders/order_entry.h"
#include "orders/order_scrolling.h"
#include "orders/order_window_redraw.h"
#include "orders/payment_window.h"
#include "orders/price_shortcuts.h"
#include "orders/selling_window.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/events.h"
#include "platform/geometry.h"
#include "platform/unbuilt.h"
#include "platform/window_limits.h"
#include "platform/windows.h"
#include "records/field_editing.h"
#include "records/find_window.h"
#include "records/record_windows.h"
#include "records/serial_numbers.h"
#include "reports/graphs.h"
#include "reports/printed_report.h"
#include "reports/report_browser.h"
#include "reports/report_window.h"
#include "setup/list_window_settings.h"
#include "setup/preferences_window.h"
#include "setup/window_settings.h"
#include "shell/button_dispatch.h"
#include "shell/globals.h"
#include "shell/home_window.h"
#include "shell/key_routing.h"
#include "shell/menu_state.h"
#include "shell/routing_table.h"
#include "storage/cell_tables.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "tender/card_swipes.h"
#include "tender/gift_cards.h"
#include "tender/tender_entry.h"
#include "touchkeys/floating_toolbar.h"
#include "touchkeys/keypad_file.h"
#include "touchkeys/touch_pad.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

#include <string>

namespace {

int g_front = 0; // the window in front when the dialog event being routed arrived

// Dialog event kinds (see the table in dialog_routing.h).
enum DialogKind : int32_t {
    kControlHit = 1,
    kInactiveWindowClick = 3,
    kCloseBox = 4,
    kDrawContent = 5,
    kZoomed = 8,
    kKeyTyped = 16,
    kWindowActivation = 18,
    kApplicationActivation = 19,
    kTrackingArea = 20,
    kOverControl = 21,
    kFramePhase = 22,
    kLeftControls = 29,
    kResized = 30,
};

// Application activation ids.
constexpr int32_t kAppActivated = 1;
constexpr int32_t kAppDeactivated = 2;
// Window-frame phase id of a window moved without a size change.
constexpr int32_t kFrameMoved = 3;

constexpr int16_t kStateOpen = 1;
constexpr int16_t kStateHidden = 9;

constexpr int kStartupBackdrop = 1000;  // the full-screen start-up backdrop
constexpr int kInPlaceField = 99;       // the in-place edit control of a record window
constexpr int kHelpTagsPreference = 46; // help tags on
constexpr int kAddLineCell = 97;        // the order layout's cell that command 6055 needs
constexpr int kLeftRow = 1;             // row of a cell's left edge in the cell table

bool ignored_for_resize(int w) {
    return w == kDimmedBackdropWindow || w == kDesktopWindow || w == kStartupBackdrop;
}

int16_t edit_state(const std::array<int16_t, kEditStateWindows>& table, int w) {
    return w >= 0 && w < kEditStateWindows ? table[w] : 0;
}

void set_edit_state(std::array<int16_t, kEditStateWindows>& table, int w, int16_t value) {
    if (w >= 0 && w < kEditStateWindows) table[w] = value;
}

// A click reported before the program hid its window (the payment window closing as the sale
// posts) must not show that window again.
void bring_forward(int w) {
    if (!platform::window_visible(w)) return;
    platform::select_window(w);
}

void arrow_cursor() {
    platform::set_cursor(platform::CursorShape::Arrow);
}

// The size of the output window's content, kept for the drawers.
void record_window_size(int w) {
    int width = 0, height = 0;
    if (!platform::window_content_size(w, width, height)) return;
    g_windowwidth = static_cast<int16_t>(width);
    g_windowheight = static_cast<int16_t>(height);
}

// The active tab that the front window stands for.
void tab_from_front(int front) {
    switch (front) {
    case 1:
        gAT = gLAT;
        break;
    case 2:
        gAT = kItemsTab;
        break;
    case 3:
        gAT = kContactsTab;
        break;
    case 4:
        gAT = kDocumentLayoutTab;
        break;
    case 5:
        gAT = kPaymentsTab;
        break;
    default:
        break;
    }
}

// The window under the mouse, for the debug line; 0 none.
int window_under_mouse() {
    for (int w : platform::window_order()) {
        int h = 0, v = 0, width = 0, height = 0;
        if (!platform::window_visible(w) || !platform::mouse_position_in(w, h, v)) continue;
        if (platform::window_content_size(w, width, height) && h >= 0 && v >= 0 && h < width &&
            v < height)
            return w;
    }
    return 0;
}

void debug_line(int32_t kind, int32_t id, int front) {
    platform::console_line("Evt " + format_number("####", kind) + "   ID " +
                           format_number("##### ", id) + " act W -" + std::to_string(front) +
                           " tab " + std::to_string(gAT) + " " +
                           std::to_string(window_state(front)) + "\r mouse window " +
                           std::to_string(window_under_mouse()));
}

void click_order_window(int) {
    note_route("check_backdrop", 0);
    check_backdrop();
    bring_forward(1);
    g_additems_to_order = 0;
    g_select_newcustomer = 0;
    if (window_state(kEditFieldWindow) == kStateOpen) return; // a dialog over it stays as it is
    // The click then acts on the keys it touched: the pad keeps the page it shows.
    g_department_touchpad = 0;
    gWR = 1;
}

void click_touch_pad(int) { // the touch pad shows a department page 10-20
    if (g_department_touchpad < 10 || g_department_touchpad > 20) g_department_touchpad = 11;
    g_keypad_page = g_department_touchpad;
    bring_forward(18);
    note_route("drawnewkeypad", 1);
    drawnewkeypad(1);
}

void click_report_window(int) {
    g_activelistwindow = 31;
    g_print_layout = 4;
    gAT = g_last_list_tab;
    bring_forward(31);
    g_search_array = gAT;
}

// A click in a window that was not the active one, by that window.
constexpr Route kInactiveClicks[] = {
    {1, kEveryNumber, STEP(click_order_window)},
    {2, kEveryNumber, "print_item_window",
     [](int w) {
         gAT = kItemsTab;
         bring_forward(w);
         print_item_window(w);
     }},
    {3, kEveryNumber, "print_contact_window",
     [](int w) {
         gAT = kContactsTab;
         bring_forward(w);
         print_contact_window(w);
     }},
    {18, kEveryNumber, STEP(click_touch_pad)},
    {31, kEveryNumber, STEP(click_report_window)},
    {67, kEveryNumber, "button_serialnum",
     [](int) {
         bring_forward(67);
         button_serialnum(8);
     },
     8},
    {kDimmedBackdropWindow, kEveryNumber, NOTHING},
    {kDesktopWindow, kEveryNumber, NOTHING},
    {kEveryWindow, kEveryNumber, STEP(bring_forward)},
};

// Kind 3: a click in a window that was not the active one.
void inactive_window_click(int w) {
    const int front = platform::front_window();
    if (gLM == 1 && front >= 1 && front <= 5) {
        note_route("buildmenus", gAT);
        buildmenus(gAT);
        return;
    }
    g_program_active = 1;
    if (g_update_order == 1) {
        note_route("save_order", g_ordernumber);
        (void)save_order(g_ordernumber); // reported there; stays unsaved for the next try
    }
    gactiveWnd = w;
    route(kInactiveClicks, w, w);
    // Then the click acts in the window now in front, as a touch on a till does at once; with an
    // edit dialog still over the selling window it stays a click that only brought it forward.
    if (platform::front_window() == w && window_state(kEditFieldWindow) != kStateOpen) {
        // What the pointer is over in this window: the hover followed the window that was in
        // front.
        if (g_controlwindow == 0) mouse_is_where();
        note_route("replay_inactive_click", w);
        platform::replay_inactive_click(w);
    }
}

// The content of a window must be drawn; 5, 6, 19, 31 and the rest draw themselves.
constexpr Route kContentDrawers[] = {
    {7, kEveryNumber, ROUTE_AS(start_window_buttons)},
    {18, kEveryNumber, ROUTE(drawnewkeypad), 0},
    {34, kEveryNumber, ROUTE_AS(WindowSettingsButtons)},
    {56, kEveryNumber, ROUTE_AS(buildlistwindow6)},
    {40, kEveryNumber, ROUTE(FormatWnd)},
    {kDesktopWindow, kEveryNumber, nullptr,
     [](int) {
         if (platform::front_window() != 0) gWR = 1;
     }},
};

// Kind 5: the content of window w must be drawn.
void draw_content(int w) {
    if (!draw_record_window(w)) route(kContentDrawers, w, w);
}

// A key in a record window: in layout mode it nudges the clicked cells.
void layout_mode_key(int) {
    if (g_controlrect_clicked != 0) g_the_layer = static_cast<int16_t>(gAT + 10);
    note_route("check_keys", g_front);
    check_keys(g_front);
}

bool in_layout_mode(int, int) {
    return gLM == 1;
}

bool active_list_window(int window, int) {
    return window == g_activelistwindow;
}

// Keys typed while no control has the focus, by the window in front.
constexpr Route kKeysWithoutFocus[] = {
    {{1, 5}, kEveryNumber, STEP(layout_mode_key), kRoutedNumber, Then::GoOn, in_layout_mode},
    {{1, 5}, kEveryNumber, ROUTE(keypress)},
    // Gift-card maintenance: the arrows step through its cards.
    {15, {30, 31}, ROUTE(button_editgiftcard), 100},
    {15, kEveryNumber, NOTHING},
    {33, 3, ROUTE(keypress_list)},
    {33, 13, ROUTE(keypress_list)},
    {33, kEveryNumber, NOTHING},
    {61, kEveryNumber, ROUTE(keypress_browser)},
    {{kFirstSheetWindow, kLastSheetWindow},
     kEveryNumber,
     ROUTE_AS(keypress_sheet, argument, g_front)},
    {kEveryWindow, kEveryNumber, ROUTE(keypresslist), kRoutedNumber, Then::GoOn,
     active_list_window},
    {kAddToOrderWindow, kEveryNumber, ROUTE(keypress_add_item)},
    {kPreferencesWindow, kEveryNumber, ROUTE(keypress_prefs)},
};

// Kind 16: a key typed while no control has the focus, by the front window f.
void key_typed(int key) {
    route(kKeysWithoutFocus, g_front, key);
    g_keyscroll = 0;
}

// The smallest content size of the windows that have one (width, height).
struct MinimumSize {
    int window;
    int width;
    int height;
};
constexpr MinimumSize kMinimumSizes[] = {
    {1, 1024, 768}, {7, 322, 170},  {19, 465, 420}, {31, 430, 160},
    {55, 430, 160}, {57, 740, 290}, {89, 800, 330},
};

// Kind 18: window activation (positive id) or deactivation (negative id).
void window_activation(int32_t id) {
    gMT = 0;
    if (id < 0) return;
    const int w = id;
    if (w == 18) g_keypad_page = g_department_touchpad;
    if (g_program_active != 1) return;
    if (w >= 172 && w <= 174) { // information documents
        UpdateUI(platform::front_window());
        return;
    }
    for (const MinimumSize& m : kMinimumSizes)
        if (m.window == w) {
            // Never more than the screen holds, nor than a window scaled to fit it.
            const platform::Rect limit = window_size_limit(w);
            platform::set_window_min_size(w, std::min(m.width, limit.width()),
                                          std::min(m.height, limit.height()));
        }
    switch (w) {
    case 1:
        note_route("print_window", 1);
        print_window(1);
        break;
    case 2:
        gAT = kItemsTab;
        break;
    case 3:
        gAT = kContactsTab;
        break;
    case 19:
        gAT = kSalesOrderTab;
        break;
    case 21:
    case 22:
    case 61:
        note_route("handle_edit", w);
        handle_edit(g_editfield);
        break;
    default:
        break;
    }
    note_route("win_pos", w);
    win_pos(static_cast<int16_t>(w));
}

// Kind 19: the application was activated or deactivated.
void application_activation(int32_t id) {
    arrow_cursor();
    if (id == kAppDeactivated) {
        fadewindow(0);
        g_program_active = 0;
        gResumeWindow = static_cast<int16_t>(platform::front_window());
        if (window_state(kStartupBackdrop) == kStateOpen) {
            platform::hide_window(kStartupBackdrop);
            g_windowopen_A[kStartupBackdrop] = kStateHidden;
        }
    } else if (id == kAppActivated) {
        g_program_active = 1;
        // The backdrop hidden with the deactivation comes back behind the program's windows.
        if (window_state(kStartupBackdrop) == kStateHidden) {
            platform::show_window(kStartupBackdrop);
            g_windowopen_A[kStartupBackdrop] = kStateOpen;
        }
        if (gResumeWindow == kDimmedBackdropWindow || gResumeWindow == kDesktopWindow ||
            gResumeWindow == kStartupBackdrop)
            gResumeWindow = 1;
    }
}

// Kind 20: the mouse entered or left window w's tracking area.
void tracking_area(int w) {
    switch (w) {
    case 17:
    case 34:
    case 39:
    case 43:
    case 56:
    case 66:
    case 68: // control windows
        g_controlwindow = 1;
        g_lastcursor = 0;
        arrow_cursor();
        break;
    default:
        if (g_controlwindow == 1) g_controlwindow = 0;
        break;
    }
}

// Kind 21: the pointer moved over control n.
void over_control(int n, int front) {
    note_route("convert_button", n);
    convert_button(n);
    if (n == kInPlaceField) set_edit_state(gAE_A, front, 1);
    if (gLM != 1) return;
    std::string text;
    if (n >= 1 && n <= 59)
        text = app_resource_string(4000, static_cast<int16_t>(n));
    else if (n >= 400)
        text = app_resource_string(4001, static_cast<int16_t>(n - 399));
    // A text of one character is no help; the suffix places the tag above the control.
    if (text.size() >= 2 && g_pref_A[kHelpTagsPreference] == 1) {
        note_route("ButtonHelpSetText", n);
        ButtonHelpSetText(static_cast<int16_t>(n), text + "\\@t");
    }
}

// Kind 30: the window's size changed.
void resized() {
    const int front = platform::front_window();
    gactiveWnd = front;
    if (ignored_for_resize(front)) return;
    platform::set_port_window(front);
    record_window_size(front);
    if (front == 31) { // the view is laid out again for its new size
        note_route("ReportWindow", 31);
        ReportWindow();
        PrintReport(0);
    } else if (front == 1) {
        CheckEditFields(1);
        note_route("ResizeLayout", 1);
        ResizeLayout();
        queue_command(kResizeOrderWindowCommand);
    } else {
        RefreshWindow();
    }
}

// Inverts the remembered cell's rectangle on layer gAT: rounded cells with their rounded ends.
void invert_cell(int cell) {
    platform::Rect r;
    r.top = cell_at(cell, 0, gAT);
    r.left = cell_at(cell, 1, gAT);
    r.bottom = cell_at(cell, 2, gAT);
    r.right = cell_at(cell, 3, gAT);
    constexpr int kRoundShape = 4;   // shape row of the field attributes: rounded ends
    constexpr int kRoundWiden = 5;   // the rounded ends reach past the cell on both sides
    constexpr int kRoundCorner = 12; // corner size of the rounded highlight
    if (wfield_at(cell, 1, gAT) == kRoundShape) {
        r.left = static_cast<int16_t>(r.left - kRoundWiden);
        r.right = static_cast<int16_t>(r.right + kRoundWiden);
        platform::clip_round_rect(r, kRoundCorner, kRoundCorner);
        platform::invert_rect(r);
        platform::clip_none();
    } else {
        platform::invert_rect(r);
    }
}

// Cells that a press never highlights: 40-57 on the order and payment tabs, 38 and 79 anywhere.
bool never_highlighted(int cell) {
    if ((gAT == kSalesOrderTab || gAT == kPaymentsTab) && cell >= 40 && cell <= 57) return true;
    return cell == 38 || cell == 79;
}

// The record windows' drawers (draw_record_window).
constexpr Route kRecordWindowDrawers[] = {
    {1, kEveryNumber, ROUTE(print_window)},
    {2, kEveryNumber, ROUTE(print_item_window)},
    {3, kEveryNumber, ROUTE(print_contact_window)},
    {4, kEveryNumber, ROUTE(print_layout_window)},
};

// The other windows that RefreshWindow redraws by their number.
constexpr Route kOtherWindowDrawers[] = {
    {5, kEveryNumber, ROUTE(print_payment_window)},
    {7, kEveryNumber, ROUTE_AS(start_window_buttons)},
    {18, kEveryNumber, "drawnewkeypad",
     [](int) {
         drawnewkeypad(0);
         g_redraw_newtouchpadwindow = 0;
     },
     0},
    {31, kEveryNumber, "ReportWindow",
     [](int) {
         ReportWindow();
         PrintReport(0);
     }},
    {40, kEveryNumber, ROUTE_AS(graph_data)},
    {42, kEveryNumber, ROUTE(ghost_window), 7},
};

void close_box(int w) {
    if (w == 43) queue_command(kLayoutMenu, kLayoutViewMode); // the palette leaves layout mode
    if (w == 33) {
        g_request_clerk = 0;
        g_list_function = 0;
    }
    note_route("window_close", w);
    window_close(w);
}

void frame_phase(int phase) {
    fadewindow(0);
    if (phase != kFrameMoved) return;
    toolbar_moved(); // the toolbar, dragged, keeps its room where it now is
    queue_command(kWindowMovedCommand);
}

// The dialog event kinds; each handler receives the event's id. Kinds 6, 8 (zoomed), 24, 31
// and 33 need nothing here.
constexpr Route kDialogKinds[] = {
    {kEveryWindow, kControlHit, "handlebuttons",
     [](int button) {
         handlebuttons(static_cast<int16_t>(button));
         g_hit_window = 0;
     }},
    {kEveryWindow, kInactiveWindowClick, STEP(inactive_window_click)},
    {kEveryWindow, kCloseBox, STEP(close_box)},
    {kEveryWindow, kDrawContent, STEP(draw_content)},
    {kEveryWindow, kKeyTyped, STEP(key_typed)},
    {kEveryWindow, kWindowActivation, STEP(window_activation)},
    {kEveryWindow, kApplicationActivation, STEP(application_activation)},
    {kEveryWindow, kTrackingArea, STEP(tracking_area)},
    {kEveryWindow, kOverControl, nullptr, [](int control) { over_control(control, g_front); }},
    {kEveryWindow, kLeftControls, nullptr,
     [](int) {
         arrow_cursor();
         g_last_help = 0;
     }},
    {kEveryWindow, kResized, nullptr, [](int) { resized(); }},
    {kEveryWindow, kFramePhase, STEP(frame_phase)},
};

} // namespace

void install_dialog_event_sources() {
    platform::set_control_action_handler([](int window, int control) {
        g_hit_window = window;
        g_hit_front = platform::front_window();
        platform::deliver_dialog_event(kControlHit, control);
    });
}

bool persons_dialog_event(int kind) {
    return kind == kControlHit || kind == kInactiveWindowClick || kind == kCloseBox ||
           kind == kKeyTyped;
}

int handle_application_event() {
    const int32_t id = g_application_event;
    g_application_event = 0;
    if (id != 0) application_activation(id);
    return 0;
}

int handle_dialog() {
    const int32_t kind = gdialogevent;
    const int32_t id = gdialogid;
    gdialogevent = 0;
    gdialogid = 0;
    if (kind == kControlHit && g_hit_front != 0 && g_hit_front != platform::front_window() &&
        platform::window_exists(g_hit_front)) {
        // The activation held back for the other window is out of date once this one is front.
        if (g_later_dialogevent == kWindowActivation) g_later_dialogevent = 0;
        platform::select_window(g_hit_front);
    }
    g_hit_front = 0;
    const int front = platform::front_window();
    gactiveWnd = front;
    tab_from_front(front);
    g_the_layer = gAT;
    if (g_showdebug != 0) debug_line(kind, id, front);
    const platform::UnbuiltUserAction user_action(persons_dialog_event(kind));

    g_front = front;
    route(kDialogKinds, front, kind, id);
    return 0;
}

int handle_mouse() {
    if (gLM == 1) return 0;
    const bool on_control = g_controlrect_clicked == 1; // what the hover found under the press
    g_controlrect_clicked = 0;
    const int front = platform::front_window();
    gactiveWnd = front;
    // A click keeps the order window's tab as it is; the record windows stand for their tab.
    if (front != 1) tab_from_front(front);
    // One click with the button still held: find the cell under it. Each press of a quick
    // second or third tap on a button is a press of its own ("+" twice raises twice).
    const bool repeated_press = g_mouseclick <= -2 && g_mouseclick >= -3 && on_control;
    if (g_mouseclick == -1 || repeated_press) {
        mouse_in_cell();
        if (g_controlwindow == 0) {
            mouse_is_where();
            g_cell_clicked = g_lastcell;
        }
    }
    const int cell = g_cell_clicked;
    const bool data_cell = cell >= 1 && cell <= 99;

    switch (gAT) {
    case 1:
    case 2:
        if (gEM == 1 && g_mouseclick == -1 && g_controlwindow == 0) {
            if (data_cell) {
                g_lastcell = static_cast<int16_t>(cell);
                note_route("ClickEdit", cell);
                ClickEdit(0);
            } else {
                handle_edit(g_editfield);
            }
        }
        break;
    case 4:
        if (cell == 18 || cell == 20) { // the payment amount fields
            g_lastcell = static_cast<int16_t>(cell);
            note_route("ClickEdit", cell);
            ClickEdit(0);
        }
        break;
    case 3:
        if (g_controlwindow == 0) {
            if (data_cell) {
                g_lastcell = static_cast<int16_t>(cell);
                const int16_t queued = g_menuNum;
                note_route("ClickEdit", cell);
                ClickEdit(0);
                if (g_menuNum != 0 && g_menuNum != queued) return 0; // the cell asked for more
            } else {
                handle_edit(g_editfield);
            }
        }
        break;
    default:
        break;
    }
    if (cell < 1) return 0;

    // A touch key being assigned takes the clicked control button.
    if (g_assign_keypad >= 1 && g_controlrect_clicked != 0) {
        if (front == 18 && g_keypad_page == 0) g_keypad_page = 1;
        g_assign_keypad = static_cast<int16_t>(cell);
        note_route("get_TKnumber", cell);
        get_TKnumber(cell);
        note_route("print_window", 1);
        print_window(1);
        return 0;
    }

    g_mouse_click = 1;
    if (g_controlrect_clicked == 0 && gEM == 0 && g_assign_field_order != 0)
        g_cell_inverted = static_cast<int16_t>(cell);
    if (never_highlighted(cell)) g_cell_inverted = 0;
    if (g_cell_inverted != 0) {
        invert_cell(g_cell_inverted);
        if (window_state(kWindowSettingsWindow) == kStateOpen) {
            note_route("print_attributes", 34);
            print_attributes();
            platform::set_port_window(1);
        }
    }
    return 0;
}

bool draw_record_window(int w) {
    return route(kRecordWindowDrawers, w, w) != nullptr;
}

int RefreshWindow() {
    const platform::UnbuiltQuiet redraw; // a redraw never announces what is not built
    // Window 19 (Add to Order) floats over the order: redrawing it means redrawing the order.
    const bool drawn = draw_record_window(gactiveWnd == kAddToOrderWindow ? 1 : gactiveWnd);
    if (!drawn) route(kOtherWindowDrawers, gactiveWnd, gactiveWnd);
    gWR = 0;
    const int front = platform::front_window();
    platform::set_port_window(front);
    record_window_size(front);
    platform::flush_window(front);
    return 0;
}

int refreshmain() {
    if (gWR == 2) platform::select_window(kSellingWindow);
    gactiveWnd = platform::front_window();
    RefreshWindow();
    update_buttons(static_cast<int16_t>(platform::front_window()));
    return 0;
}

int UpdateUI(int32_t window) {
    if (window_state(window) == kStateOpen) {
        platform::set_port_window(window);
        CheckEditFields(window);
    }
    update_menu(static_cast<int16_t>(window));
    update_buttons(static_cast<int16_t>(window));
    gWR = 1;
    gactiveWnd = platform::front_window();
    gMT = 0;
    arrow_cursor();
    return 0;
}

int CheckEditFields(int32_t window) {
    switch (window) {
    case 1:
        g_start_line = 0; // the order lines scroll back to the top
        note_route("ClearEdit", gactiveWnd);
        ClearEdit(gactiveWnd, 0);
        break;
    case 2:
    case 3:
    case 5:
        gAT = window == 2 ? 1 : window == 3 ? 2 : 4;
        if (gactiveWnd == kSellingWindow) {
            note_route("ClearEdit", gactiveWnd);
            ClearEdit(gactiveWnd, 0);
        }
        break;
    case 21:
    case 22:
    case 23:
    case 61:
        note_route("ClearEdit", gactiveWnd);
        ClearEdit(gactiveWnd, 0);
        break;
    default:
        break;
    }
    return 0;
}

void handle_edit(int16_t) {
    const int w = platform::front_window();
    const auto complete_edit = [w] {
        if (edit_state(gAE_A, w) == 0) return;
        set_edit_state(gAE_A, w, 0);
        note_route("EditDone", w);
        EditDone(static_cast<int16_t>(w), g_editfield);
    };
    const auto close_open_combo = [w] {
        if (edit_state(gACombo_A, w) == 0) return;
        set_edit_state(gACombo_A, w, 0);
        note_route("close_combo", w);
        close_combo(static_cast<int16_t>(w), "");
    };
    switch (w) {
    case 1:
    case 3:
        complete_edit();
        close_open_combo();
        break;
    case 2:
        close_open_combo();
        complete_edit();
        break;
    case 5:
        complete_edit();
        break;
    default:
        break;
    }
}

int add_line_item() {
    if (cell_at(kAddLineCell, kLeftRow, kSalesOrderLayer) >= 1) queue_command(kAddLineCommand);
    return 0;
}

int cardscan_check() {
    constexpr int16_t kAmountField = 5;
    constexpr size_t kAmountDigits = 10;
    if (gAT != kPaymentsTab || (g_filterkey != '%' && g_filterkey != ';')) return 0;
    if (gEFS_A[kPaymentsWindow] != kAmountField) return 0;
    const int front = platform::front_window();
    bring_forward(front);
    const std::string typed = platform::control_text(front, kInPlaceField);
    g_last_payment_amount = text_value(typed.substr(0, kAmountDigits));
    if (g_last_payment_amount != 0) {
        g_amount_tendered = typed;
        g_last_payment_amount = text_value(g_amount_tendered);
    }
    platform::dispose_control(front, kInPlaceField);
    gWR = 1;
    g_editfield = 0;
    gEFS_A[kPaymentsWindow] = 0;
    g_numberonly = 0;
    note_route("cardscan_started", 0);
    cardscan_started();
    return 0;
}
