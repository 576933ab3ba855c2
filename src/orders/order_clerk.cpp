// The clerk of the order (see order_clerk.h).
#include "orders/order_clerk.h"

#include "common/front_window.h"
#include "common/menu_ids.h"
#include "common/open_order.h"
#include "common/session_state.h"
#include "common/window_numbers.h"
#include "drawer/session_window.h"
#include "orders/order_numbers.h"
#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "storage/field_grid.h"
#include "storage/record_cache.h"

#include <string>

namespace {

constexpr int16_t kClerkMenu = 1010;
constexpr int kOrderClerkField = 31;
constexpr int kHomeClerkField = 83;
constexpr const char* kClockedOut = " - ";
// A contextual menu reports its own entry two below its position.
constexpr int16_t kContextualOffset = 2;

// The clerks stand from index 1 without gaps, and the first empty entry ends the list. The bound
// is tested before the read, so the index stays within kMaxClerks.
int clerk_count() {
    int n = 0;
    while (n < kMaxClerks && !g_clerks_A[size_t(n + 1)].empty())
        ++n;
    return n;
}

// The menu holds the clerks of the list and nothing more: a clerk of an earlier, longer list
// can never be chosen.
void fill_clerk_menu(int16_t menu, int count) {
    if (!platform::menu_exists(menu)) platform::menu_create(menu, "");
    platform::menu_clear(menu);
    for (int n = 1; n <= count; ++n)
        platform::menu_append(menu, g_clerks_A[size_t(n)], {}, true);
}

} // namespace

// Fills the menu, pops it up at the mouse and turns the choice into an index of g_clerks_A. The
// name then goes to the session window and to the order or home field, each only if its own
// condition holds.
int show_clerk() {
    const int16_t menu = gClerkMenu != 0 ? gClerkMenu : kClerkMenu;
    const int front = platform::front_window();
    int h = 0, v = 0;
    platform::mouse_position_in(front, h, v);
    const platform::Rect frame = platform::window_bounds(front);
    const int count = clerk_count();
    fill_clerk_menu(menu, count);

    // The mouse position is relative to the front window, so the window's left and top are added
    // to place the menu.
    const platform::MenuChoice choice =
        platform::menu_popup_contextual(menu, int16_t(frame.left + h), int16_t(frame.top + v));
    // The third clerk is reported as entry 1, and adding 2 gives index 3. A choice from no menu or
    // another one becomes 0 and ends the call.
    const int k = choice.menu == menu ? choice.item + kContextualOffset : 0;
    if (k < 1 || k > count) return 0;
    std::string clerk = g_clerks_A[size_t(k)];
    // The ending is a mark in the list, not part of the name: "AB - " is stored as "AB".
    if (clerk.size() >= 3 && clerk.compare(clerk.size() - 3, 3, kClockedOut) == 0)
        clerk.resize(clerk.size() - 3);

    if (window_state(kSessionWindow) == kWindowOpen)
        platform::set_control_text(kSessionWindow, kEmployeeField, clerk);
    // The session window above is updated whichever window is active. The current clerk changes
    // only in the selling window, on the order or home tab.
    if (gactiveWnd != kSellingWindow) return 0;
    if (gAT == kSalesOrderTab) {
        g_current_clerk = clerk;
        set_field_cell(kOrderClerkField, kOrderTable, clerk);
        gWR = 1;
    } else if (gAT == kHomeTab) {
        g_current_clerk = clerk;
        set_field_cell(kHomeClerkField, kGeneralFieldsTable, clerk);
        gWR = 1;
    }
    return 0;
}
