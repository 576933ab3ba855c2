// The start-up screen, the start-up action, the station settings and the log-on hand-over.
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/open_order.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "shell/startup_screen.h"

#include "common/design_state.h"
#include "common/numbers.h"
#include "common/toolbar_state.h"
#include "common/window_numbers.h"
#include "drawer/authorisation_window.h"
#include "drawer/reconcile.h"
#include "drawer/security_setup.h"
#include "drawer/serial_devices.h"
#include "drawer/session_files.h"
#include "drawer/session_window.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/layout_scaling.h"
#include "layout/window_placement.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "setup/links.h"
#include "setup/printer_assignment.h"
#include "shell/globals.h"
#include "shell/home_window.h"
#include "shell/menu_state.h"
#include "storage/cell_tables.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "tender/card_processing.h"
#include "touchkeys/keypad_file.h"

#include <cmath>

namespace {

constexpr int kOrderLayoutCopy = 70; // kept copy of the order layout (layer 3)

// The screen layout file preference 101 names (the first one when it names none).
const std::string& screen_layout_file() {
    int n = g_pref_A[kPrefDefaultLayout];
    if (n < 1 || n >= static_cast<int>(gDBLayout_A.size())) n = 1;
    return gDBLayout_A[n];
}

} // namespace

int backdropwindow() {
    if (window_state(kBackdropWindow) != 0) return 0;
    platform::Rect screen = platform::screen_bounds();
    platform::Rect usable = platform::screen_available_bounds();
    platform::Rect r = platform::make_rect(usable.top, 0, screen.bottom, screen.right - 1);
    if (platform::create_window(kBackdropWindow, platform::WindowKind::Backdrop, r, "") != 0)
        return 0;
    platform::set_window_background(
        kBackdropWindow, platform::RGBColor{kBackdropGrey, kBackdropGrey, kBackdropGrey});
    platform::set_window_opacity(kBackdropWindow, 1.0);
    platform::show_window(kBackdropWindow);
    g_windowopen_A[kBackdropWindow] = 1;
    return 0;
}

int doAction(int32_t code) {
    if (code != kFirstStartupAction) return 0;
    check_for_printer();
    (void)read_preferences(); // an unreadable file has stopped the program there
    screen_dimensions();
    if (!g_prefstring_A[kPrefClientId].empty())
        gSession_A[0] = "_session-" + g_prefstring_A[kPrefClientId];
    g_print_layout = 0;
    g_notstarted = 1;
    g_last_window_menu = 0;
    std::string path;
    if (folder_file_path(g_windowlayout_folder, screen_layout_file(), path) == 0) {
        for (int layer = 1; layer <= 9; ++layer)
            get_layout_record_at(layer, layer, path);
        get_layout_record_at(0, 0, path);
    }
    // The window rectangles: layer 0 holds one per window number.
    for (int cell = 0; cell <= 100; ++cell) {
        for (int row = 0; row < 4; ++row) {
            int16_t v = cell_at(cell, row, 0);
            cell_at(cell, row, kLiveBoundsLayer) = v;
            g_windowrect_A[cell][row] = v;
        }
    }
    DesktopWindow();
    update_menu(kFirstStartupAction);
    save_layoutmode(3, kOrderLayoutCopy);
    return 0;
}

double layout_scale(int usable_right, int stored_width) {
    if (stored_width <= 0) return 100.0; // layouts never stored with a width: no scaling
    double scale = std::floor(double(usable_right) / double(stored_width) * 100.0);
    return scale < 50.0 ? 50.0 : scale;
}

int Register() {
    // 1. The station's own preferences in multi-user mode.
    if (g_pref_A[kPrefMultiUser] == 1) {
        if (open_station_preferences(g_search_array) != 0)
            g_windowlayout_folder = g_defaultdatafolder; // touch keys from the shared folder
        else
            read_local_preferences();
    }
    // 2. The layout scale: row 5 of cell 0 on layer 0 holds the width the layouts were stored on.
    g_adjust = layout_scale(g_bounds[3], cell_at(0, 5, 0));
    measure_screen_layout_percent();
    // 3. Start positions.
    g_lastselected_index = 1;
    g_last_record_A[1] = 1;
    g_last_record_A[2] = 1;
    g_last_record_A[3] = g_nextorder_increment;
    gAT = kItemsTab;
    // 4. Help.
    InstallHelpMenu();
    // 5. The serial device of the receipt printer, drawer and pole.
    if (g_pref_A[kPrefReceiptPrinter] == 3) init_serial_ports();
    if (g_pref_A[kPrefDisplayPole] == 0 && g_pref_A[kPrefCashDrawer] >= 2) init_serial_ports();
    if (g_pref_A[kPrefDisplayPole] == 1 || g_pref_A[kPrefDisplayPole] == 2) {
        init_serial_ports();
        print_display_pole(g_prefstring_A[kPrefPoleMessage], 2);
    }
    // 6. The invoice form.
    g_invoice_print_form = static_cast<int16_t>(g_pref_A[kPrefReceiptFormat]);
    g_so_print_layout = static_cast<int16_t>(g_pref_A[kPrefReceiptFormat]);
    // 7. Three-decimal money.
    if (g_pref_A[kPrefThreeDecimals] == 1) {
        g_dollar = "######.###";
        g_round_decimals = 3;
    }
    // 8. The toolbar.
    g_no_toolbar = 0;
    platform::menu_item_set_title(4, 8, "Remove Toolbar");
    if (g_pref_A[kPrefToolbarType] == 3) {
        gTBorientation = 0;
    } else if (g_pref_A[kPrefToolbarType] == 2) {
        gTBorientation = 1;
    } else if (g_pref_A[kPrefToolbarType] == 1) {
        g_no_toolbar = 1;
        platform::menu_item_set_title(4, 8, "Show Toolbar");
    }
    // 9. The news page.
    if (g_pref_A[kPrefCheckForUpdates] == 1 && gOnline != 0) CheckVers();
    return 0;
}

int LogOn() {
    (void)load_keypad(gKP >= 1 && gKP <= 8 ? gKP : 1); // none: no keys; failures reported
    if (g_pref_A[kPrefRequireLogOn] == 1) {
        queue_command(kDatabaseMenu, kDatabaseSales); // Sales, which starts with the log-on
        return 0;
    }
    MakeHomeWindow();
    if (g_prefstring_A[kPrefCompanyName].empty())
        queue_command(kCompanySetupCommand); // the company-setup sheet
    return 0;
}
