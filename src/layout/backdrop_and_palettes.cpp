// Backdrop, desktop and the closing of windows and palettes (see backdrop_and_palettes.h).
//
// States: the backdrop moves between closed (0), shown (1) and hidden (9) and is built once; the
// desktop window, once built, stays shown (1); the keyboard moves between 0, 1 and 9 (command 275
// opens it, mode 2 hides it while a dialog needs the room, mode 3 brings it back, mode 1 and
// check_backdrop close it).
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/report_state.h"
#include "layout/backdrop_and_palettes.h"

#include "common/field_buffer.h"
#include "common/lookup.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "layout/layout_state.h"
#include "layout/window_closing.h"
#include "orders/add_item.h"
#include "orders/add_item_window.h"
#include "orders/line_record.h"
#include "orders/order_window_redraw.h"
#include "platform/controls_common.h"
#include "platform/draw.h"
#include "platform/font_panel.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/preferences.h"
#include "tender/card_processing.h"
#include "touchkeys/on_screen_keyboards.h"
#include "touchkeys/touchkeys_state.h"

#include <algorithm>

namespace {

constexpr int kKeyboard = kKeyboardWindow;
constexpr int kBackdrop = kDimmedBackdropWindow;
constexpr int kDesktop = kDesktopWindow;
constexpr int kFloatingPalettes[] = {kOptionsWindow, kFieldSelectorWindow, kWindowSettingsWindow,
                                     kListSettingsWindow, kFieldLabelWindow};
constexpr int16_t kUndoItem = 1;
constexpr int16_t kFontPanelItem = 12;

platform::RGBColor layer0_colour(int cell) {
    auto c = [&](int row) { return uint16_t(color_at(cell, row, 0)); };
    return platform::RGBColor{c(0), c(1), c(2)};
}

void set_state(int window, int16_t state) {
    g_windowopen_A[window] = state;
}

void reset_undo() {
    platform::menu_item_set(kEditMenu, kUndoItem, platform::kItemOff, "Undo");
}

void close_keyboard() {
    g_keyboard_type = 0;
    platform::close_window(kKeyboard);
    set_state(kKeyboard, 0);
    reset_undo();
}

void show_keyboard() {
    platform::set_port_window(kKeyboard);
    set_state(kKeyboard, 1);
    platform::show_window(kKeyboard);
    g_controlWnd = kKeyboard;
}

} // namespace

int DesktopWindow() {
    if (g_pref_A[kPrefDesktopWindow] != 1 || window_state(kDesktop) != 0) return 0;
    const platform::Rect screen = platform::screen_bounds();
    const platform::Rect usable = platform::screen_available_bounds();
    const platform::Rect r =
        platform::make_rect(usable.top, screen.left, screen.bottom, screen.right);
    if (platform::create_window(kDesktop, platform::WindowKind::Backdrop, r, "") != 0) return 0;
    platform::set_window_background(kDesktop, layer0_colour(kDesktop));
    platform::show_window(kDesktop);
    set_state(kDesktop, 1);
    g_controlWnd = kDesktop;
    return 0;
}

int backdrop() {
    if (g_pref_A[kPrefBackdrop] != 1) return 0;
    switch (window_state(kBackdrop)) {
    case 9:
        set_state(kBackdrop, 1);
        platform::show_window(kBackdrop);
        platform::set_port_window(kBackdrop);
        break;
    case 0: {
        const platform::Rect screen = platform::screen_bounds();
        const platform::Rect r = platform::make_rect(1, 2, screen.height() - 3, screen.width() - 3);
        if (platform::create_window(kBackdrop, platform::WindowKind::Dimmer, r, "") != 0) return 0;
        platform::set_window_background(kBackdrop, layer0_colour(kBackdrop));
        platform::show_window(kBackdrop);
        set_state(kBackdrop, 1);
        gBGfade = 0.5;
        platform::set_window_opacity(kBackdrop, gBGfade);
        break;
    }
    default:
        break;
    }
    g_controlWnd = kBackdrop;
    return 0;
}

int check_backdrop() {
    if (window_state(kBackdrop) != 1) return 0;
    set_state(kBackdrop, 9);
    platform::hide_window(kBackdrop);
    g_controlWnd = kBackdrop;
    if (window_state(kKeyboard) == 1) close_keyboard();
    return 0;
}

int checkkeyboard(int16_t mode) {
    const bool allowed = g_pref_A[kPrefVirtualKeyboard] == 1;
    switch (mode) {
    case 0:
        if (!allowed) break;
        if (window_state(kKeyboard) == 9)
            show_keyboard();
        else if (window_state(kKeyboard) == 0)
            queue_command(kOnScreenKeyboardCommand);
        break;
    case 1:
        check_backdrop();
        if (window_state(kKeyboard) != 0) close_keyboard();
        break;
    case 2:
        if (window_state(kKeyboard) == 1) {
            set_state(kKeyboard, 9);
            platform::hide_window(kKeyboard);
            g_controlWnd = kKeyboard;
        }
        break;
    case 3:
        if (window_state(kKeyboard) == 9 && allowed) show_keyboard();
        break;
    default:
        break;
    }
    return 0;
}

int close_palette(int32_t window) {
    if (window == kKeyboard && window_state(window) != 0) {
        platform::close_window(kKeyboard);
        set_state(kKeyboard, 0);
    }
    reset_undo();
    return 0;
}

int closesheet() {
    if (window_state(kProgressWindow) != 0) CloseWindow(int16_t(kProgressWindow));
    return 0;
}

int close_all_floats() {
    if (platform::font_panel_visible()) platform::font_panel_hide();
    platform::menu_item_set(kDocumentMenu, kFontPanelItem, platform::kItemOn, "Show Font Panel");
    for (int w : kFloatingPalettes)
        if (window_state(w) != 0) CloseWindow(int16_t(w));
    return 0;
}

int close_additemwindow() {
    if (window_state(kAddToOrderWindow) == 0) return 0;
    if (g_repeat_listclick >= 1 && g_repeat_listclick < int(g_line_selected_A.size()) &&
        g_line_selected_A[size_t(g_repeat_listclick)] > 0)
        g_line_selected_A[size_t(g_repeat_listclick)] = 0;
    g_array_A[621].clear();
    for (int16_t* flag :
         {&g_keypadtype, &g_addingitems, &g_found_item, &g_last_found, &g_askquantity_once,
          &g_transaction_processed, &g_smallbrowser_item, &g_smallentry, &g_gift_card_sale,
          &g_return_to_main, &g_trans_type_edit, &g_add_itemonthefly, &g_product_modifier,
          &g_click_to_add, &g_touchpad_info})
        *flag = 0;
    g_change_record = 0;
    checkkeyboard(1);
    CloseWindow(int16_t(kAddToOrderWindow));
    g_itemqty.assign(1, '1'); // (not = "1": a false restrict warning of the compiler)
    print_window(int16_t(kSellingWindow));
    return 0;
}

int HandleTabs(int control) {
    int window = gactiveWnd;
    if (!platform::control_exists(window, control)) window = platform::front_window();
    const int v = platform::control_value(window, control);
    const int m = platform::control_maximum(window, control);
    if (v >= 1 && v <= 3) g_active_report_tab = int16_t(v);
    for (int p = 1; p <= m; ++p)
        platform::set_pane_visible(window, control, p, p == v);
    return 0;
}

int BringAllWindowsForward() {
    platform::bring_all_windows_forward();
    return 0;
}
