// Edit mode and the end of an in-place edit (see edit_mode.h).
#include "drawer/edit_mode.h"

#include "common/command_numbers.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "orders/price_shortcuts.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "records/find_window.h"
#include "records/record_windows.h"
#include "tender/tender_entry.h"

namespace {

constexpr int kFloatingEditControl = 99;
// Highest window number ClearEdit uses as an index into the per-window arrays.
constexpr int32_t kLastEditStateWindow = 120;

} // namespace

int EnableEdit(int16_t) {
    gEM = 1;
    const int front = platform::front_window();
    // With the report browser in front, only its Delete Record menu item is enabled; any other
    // front window goes through UpdateUI and sets gWR.
    if (front == kReportBrowserWindow) {
        platform::set_port_window(kReportBrowserWindow);
        platform::menu_item_enable(kEditMenu, kEditDeleteRecord, true);
    } else {
        up::UpdateUI(front);
        gWR = 1;
    }
    message(" Edit Mode is On ", int16_t(front), kNoticePlacement);
    return 0;
}

int DisableEdit(int16_t) {
    // The switch and the grants are cleared before UpdateUI is called, so whatever it refreshes
    // already finds edit mode off.
    gEM = 0;
    g_authenticated = 0;
    g_authorize_level = 0;
    g_authenticated_database = 0;
    g_authenticated_prefs = 0;
    g_layoutmode_security_enabled = 0;
    g_ordereditauthenticated = 0;
    const int front = platform::front_window();
    if (front == kReportBrowserWindow && g_security_enabled == 1)
        platform::set_port_window(kReportBrowserWindow);
    up::UpdateUI(front);
    gWR = 1;
    return 0;
}

int ClearEdit(int32_t window, int field) {
    // The window number indexes the arrays below, so a negative one is turned away as well, before
    // any state changes.
    if (window < 0 || window > kLastEditStateWindow) return 0;
    g_editfield = 0;
    g_tabkey = 0;
    g_numberonly = 0;
    // The field is remembered even when no floating edit control is open in the window.
    g_last_editfield = int16_t(field);
    platform::set_cursor(platform::CursorShape::Arrow);
    if (gACombo_A[size_t(window)] != 0) close_combo(int16_t(window), "");
    if (gAE_A[size_t(window)] != 0) {
        platform::dispose_control(window, kFloatingEditControl);
        // Both entries are zeroed once the control is gone, so a second call for the same window
        // skips the disposal and the reprint.
        gAE_A[size_t(window)] = 0;
        gEFS_A[size_t(window)] = 0;
        if (window == kContactsWindow) print_contact_window(int16_t(kContactsWindow));
        if (window == kItemsWindow) print_item_window(int16_t(kItemsWindow));
        platform::flush_window(window);
    }
    return 0;
}
