// The home window, tab switching and window closing (see home_window.h).
#include "shell/home_window.h"

#include "common/alerts.h"
#include "common/browser_store.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/design_state.h"
#include "common/drawing.h"
#include "common/front_window.h"
#include "common/list_boxes.h"
#include "common/lookup.h"
#include "common/open_order.h"
#include "common/swipe_capture.h"
#include "common/toolbar_state.h"
#include "common/window_numbers.h"
#include "designer/layout_mode.h"
#include "designer/layout_palette.h"
#include "drawer/authorisation.h"
#include "drawer/authorisation_window.h"
#include "drawer/edit_mode.h"
#include "drawer/reconcile.h"
#include "drawer/security_setup.h"
#include "drawer/serial_devices.h"
#include "drawer/session_files.h"
#include "drawer/session_window.h"
#include "drawer/time_clock.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/layout_scaling.h"
#include "layout/layout_state.h"
#include "layout/window_closing.h"
#include "layout/window_placement.h"
#include "orders/order_entry.h"
#include "orders/order_lines_area.h"
#include "orders/order_window_redraw.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "records/serial_numbers.h"
#include "reports/report_browser.h"
#include "reports/report_window.h"
#include "shell/dialog_routing.h"
#include "shell/globals.h"
#include "shell/menu_bar.h"
#include "shell/menu_state.h"
#include "shell/toolbars.h"
#include "shell/window_events.h"
#include "storage/cell_tables.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/report_rows.h"
#include "tender/card_log.h"
#include "tender/card_reader.h"
#include "tender/tender_entry.h"
#include "touchkeys/keypad_file.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/record_pictures.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

#include <algorithm>

namespace {

constexpr int kHomeBackgroundCell = 75; // layer 7: the home window's background colour
constexpr int kHomeCaptionCell = 74;    // layer 7: the company line's colour
constexpr int kPictureMinHeight = 221;  // a lower home window shows no picture
constexpr int kCaptionTop = 130;
constexpr int kCaptionBottom = 153;
constexpr int kCaptionSize = 24;
// The window as drawn: its buttons, company line and picture; it is shown at the size the window
// room gives it, and what it holds at the same percent.
constexpr int kHomeWidth = 900;
constexpr int kHomeHeight = 600;
constexpr int kButtonsTop = 25;
constexpr int kPictureTop = 170;
constexpr int kLowestHomePercent = 50;
constexpr int kSelectionCell = 101;     // the selection rectangle, rows 0-3 of the tab's layer
constexpr int kPurchaseOrderRecord = 7; // tab 3 in purchase mode uses this layout record
constexpr platform::RGBColor kNoLayoutBackground{0xFFFF, 0xFFFF, 0xFFFF};

platform::RGBColor cell_colour(int cell, int layer) {
    return platform::RGBColor{uint16_t(color_at(cell, 0, layer)),
                              uint16_t(color_at(cell, 1, layer)),
                              uint16_t(color_at(cell, 2, layer))};
}

bool unset(const platform::RGBColor& c) {
    return c.red == 0 && c.green == 0 && c.blue == 0;
}

// The home window's background: cell 75 of layer 7, or, when that was never set, the colour of
// window 7 on layer 0, which then becomes cell 75's. A database without any screen layout has
// neither; the home window is then white rather than black.
platform::RGBColor home_background() {
    platform::RGBColor c = cell_colour(kHomeBackgroundCell, kHomeWindow);
    if (unset(c)) {
        c = cell_colour(kHomeWindow, 0);
        if (unset(c)) return kNoLayoutBackground;
        for (int row = 0; row < 3; ++row)
            color_at(kHomeBackgroundCell, row, kHomeWindow) = color_at(kHomeWindow, row, 0);
    }
    return c;
}

// Where window 7 opens: its drawn size as large as the window room holds, centred across the
// room at its top (clear of the floating toolbar).
platform::Rect home_rect() {
    const platform::Rect room = window_room();
    const int percent = fitted_layout_percent(room.width(), room.height(), kHomeWidth, kHomeHeight);
    const int w = std::min(kHomeWidth * percent / 100, int(room.width()));
    const int h = std::min(kHomeHeight * percent / 100, int(room.height()));
    const int left = room.left + (room.width() - w) / 2;
    return platform::make_rect(room.top, left, room.top + h, left + w);
}

// The percent the home window shows what it holds at: what its port holds of the drawn size.
int home_percent(const platform::Rect& port) {
    return std::max(kLowestHomePercent, std::min(port.width() * 100 / kHomeWidth,
                                                 port.height() * 100 / kHomeHeight));
}

// The selling window's state that ends with it.
void end_selling_state() {
    gLM = 0;
    gSM = 0;
    gEM = 0;
    g_start_button_grid = 0;
    g_authenticated = 0;
    g_authorize_level = 0;
    g_authentication_level = 0;
    g_authenticated_prefs = 0;
    g_authenticated_database = 0;
    g_ordereditauthenticated = 0;
    g_layoutmode_security_enabled = 0;
    gAuthToolBar = 0;
    g_print_layout = 0;
    g_store_window1_tab = 0;
    g_found = 0;
    g_found_item = 0;
    g_additems_to_order = 0;
    g_clerkonly = 0;
    g_touchpad = 0;
    g_print_form = 0;
    g_assign_keypad = 0;
    gTK = 0;
}

} // namespace

std::string home_button_picture(int16_t button) {
    switch (button) {
    case 6001:
        return g_bistal != 0 ? "_bistalitems.jpg" : "_items.jpg";
    case 6002:
        return "_contacts.jpg";
    case 6003:
        return "_pointofsale.jpg";
    case 6006:
        return "_clockin.jpg";
    case 6013:
        return "_reports.jpg";
    case 6016:
        return "_upload.jpg";
    default:
        return {};
    }
}

int MakeHomeWindow() {
    if (window_state(kHomeWindow) == 0 && !platform::window_exists(kHomeWindow)) {
        const platform::Rect r = home_rect();
        if (platform::create_window(kHomeWindow, platform::WindowKind::Document, r, "Home") != 0)
            return 0;
        platform::set_window_background(kHomeWindow, home_background());
        InstallMyWindowHandler(kHomeWindow);
    }
    gactiveWnd = kHomeWindow;
    g_windowopen_A[kHomeWindow] = 1;
    platform::select_window(kHomeWindow);
    CheckUSB();
    start_window_buttons();
    return 0;
}

int start_window_buttons() {
    if (window_state(kHomeWindow) != 1) return 0;
    platform::set_port_window(kHomeWindow);
    const platform::Rect port = platform::port_rect();
    const platform::RGBColor background = home_background();
    platform::set_back_color(background);
    if (g_pref_A[kPrefGradientBackgrounds] == 1)
        ShadeWindowBounds();
    else
        platform::erase_rect(port);
    const int percent = home_percent(port);
    auto at = [percent](int drawn) { return int16_t(drawn * percent / 100); };
    if (gLM == 0) {
        if (port.height() >= kPictureMinHeight) {
            platform::pen_size(2, 2);
            display_picmain(g_prefstring_A[kPrefCompanyLogo], at(kPictureTop), 250);
            platform::pen_normal();
        }
        platform::text_font(platform::kArialFont);
        platform::text_size(at(kCaptionSize));
        platform::text_face(0);
        platform::set_fore_color(cell_colour(kHomeCaptionCell, kHomeWindow));
        // The band is a line of the font high at least: one 23 pixels high cut the tails of
        // "y" and "g" off the company's name.
        const int bottom = std::max<int>(at(kCaptionBottom),
                                         at(kCaptionTop) + platform::font_metrics().line_height());
        platform::text_box(g_prefstring_A[kPrefCompanyName],
                           platform::make_rect(at(kCaptionTop), 0, bottom, port.right),
                           platform::TextJust::Center);
    }
    MainToolBar(kButtonsTop, 18, 6001, kHomeWindow, percent);
    platform::flush_window(kHomeWindow);
    return 0;
}

int button_start_window(int16_t button) {
    GetDayOfYearForCurrentDate();
    if (gLM != 0) {
        AlertSound();
        return 0;
    }
    switch (button) {
    case 6001:
        queue_command(kDatabaseMenu, kDatabaseItems);
        break; // Items
    case 6002:
        queue_command(kDatabaseMenu, kDatabaseContacts);
        break; // Contacts
    case 6003: // Sales
        g_sessionlogon = 0;
        gSM = 0;
        queue_command(kDatabaseMenu, kDatabaseSales);
        break;
    case 6006: // Time clock and session
        g_sessionlogon = 1;
        check_sales(0);
        MakeSessionWindow();
        break;
    case 6012: // Find
        gAT = kSalesOrderTab;
        queue_command(kCommandMenu, kCommandFind);
        break;
    case 6013:
        queue_command(kSessionReportCommand, 1);
        break; // reports
    case 6016:
        queue_command(kEndOfDayUploadCommand);
        break; // upload; the queued item stays
    default:
        break;
    }
    return 0;
}

int change_tab(int16_t tab) {
    handle_edit(g_editfield);
    g_store_window1_tab = 0;
    gAT = tab;
    g_search_array = tab;
    g_numberonly = 0;
    if (tab == 6 || tab == 9) {
        check_backdrop();
        g_print_layout = 0;
        g_touchpad = 0;
        g_keypad = 0;
        g_keypad_page = 0;
        g_last_tp_count = 0;
        g_layout_format = 0;
        if (g_layout_template != g_pref_A[kPrefDefaultLayout]) {
            dispose_pictures(3);
            if (tab >= 0 && tab < kLayoutReadFlags) g_window_read_A[size_t(tab)] = 0;
            g_layout_template = int16_t(g_pref_A[kPrefDefaultLayout]);
        }
        if (tab == 9) OpenSeating(9);
    } else if (g_update_order != 0) {
        (void)save_order(g_ordernumber); // reported there; stays unsaved for the next try
    }
    // The screen state of the tab left behind.
    gX = gY = 0;
    gSaveOrderTick = 0;
    g_offset_vertical = 0;
    g_restore_record = 0;
    g_mousex = g_mousey = 0;
    g_cell_clicked = 0;
    g_controlrect_clicked = 0;
    g_cell_inverted = 0;
    g_control_cell_inverted = 0;
    g_lastcell = 0;
    g_start_line = 0;
    g_right_invoice = 0;
    g_amount_tendered.clear();
    if (window_state(kOptionsWindow) == 1) g_windowtoclose = kOptionsWindow;
    if (gAT >= 0 && gAT < kLayoutLayers)
        for (int row = 0; row < 4; ++row)
            cell_at(kSelectionCell, row, gAT) = 0;
    // The tab's layout record: read once per session and template, but the purchase order
    // layout on every switch (it shares layer 3 with the sales order).
    const bool purchase_order = gAT == kSalesOrderTab && gSM == 1;
    const int record = purchase_order ? kPurchaseOrderRecord : gAT;
    if (gAT >= 0 && gAT < kLayoutReadFlags &&
        (purchase_order || g_window_read_A[size_t(gAT)] == 0)) {
        const int t = g_layout_template >= 1 && g_layout_template <= 5 ? g_layout_template : 1;
        get_layout_record(gAT, record, gDBLayout_A[size_t(t)], 0);
        scale_read_layout(gAT);
        g_window_read_A[size_t(gAT)] = 1;
        if (gAT <= 100) g_checkfields_A[size_t(gAT)] = 0;
        g_windowresize = 1;
    }
    buildfieldmenu(gAT);
    buildcommandmenu(int16_t(gAT + 10));
    print_window(1);
    UpdateUI(1);
    g_store_window1_tab = gAT;
    gSwitchTab = 1;
    g_windowresize = 0;
    return 0;
}

int window_close(int window) {
    gMT = 0;
    handle_edit(g_editfield);
    g_windowtoclose = 0;
    if (window < 0 || window > kLastWindowNumber) return 0;
    if (window < 100) window_position(window);
    if (window == 21 && window_state(kItemListWindow) != 0) {
        CloseWindow(kItemListWindow);
        if (g_assign_keypad != 0) {
            g_assign_keypad = 0;
            save_keypad();
        }
        // The touch-key editor goes with the list, as when it is closed itself: its key is no
        // longer open in it (and loses the red frame that marks it).
        if (window_state(kTouchKeySetupWindow) != 0) {
            gTK = 0;
            gWR = 1;
        }
        CloseWindow(kTouchKeySetupWindow);
    } else if (window == 22) {
        CloseWindow(kContactListWindow);
    }
    const int state = window_state(window);
    if (state == 1 || state == 9) {
        platform::set_port_window(window);
        switch (window) {
        case 1:
            (void)save_order(g_ordernumber); // reported there
            if (gLM == 1) { // palette and floats go with the mode; the queue is needed below
                exit_layoutmode();
                hide_layout_palette();
            }
            CloseWindow(kSellingWindow);
            end_selling_state();
            dispose_pictures(0);
            dispose_home_pictures();
            kill_allpictures();
            for (int tab = 1; tab <= 100; ++tab) {
                g_checkfields_A[size_t(tab)] = 0;
                for (int row = 0; row < 4; ++row)
                    cell_at(tab, row, kLiveBoundsLayer) = 0;
            }
            g_orderfolder = 20;
            if (window_state(kAddToOrderWindow) != 0) close_additemwindow();
            if (window_state(kHomeWindow) == 0) MakeHomeWindow();
            empty_report_rows(kReportRowsArray);
            queue_command(kCloseAllWindowsCommand);
            break;
        case 6:
            CloseWindow(kPreferencesWindow);
            if (g_pref_A[kPrefMultiUser] == 1) {
                platform::menu_item_set_title(1, 6, "Save As\xC9"); // "Save As…"
                platform::menu_item_enable(1, 6, false);
            }
            break;
        case 11:
            CloseWindow(kTouchKeySetupWindow);
            g_assign_keypad = 0;
            gTK = 0;
            break;
        case 19:
            close_additemwindow();
            break;
        case 31:
            CloseWindow(kReportWindow);
            g_button_printlist = 0;
            g_print_layout = 0;
            g_layout_format = 0;
            g_last_window_menu = 0;
            break;
        case 33:
            close_list_window(33);
            break;
        case 34:
            CloseWindow(kWindowSettingsWindow);
            if (platform::front_window() == kHomeWindow) {
                const int16_t tab = gAT;
                gAT = kHomeWindow;
                (void)write_layout(0, kHomeWindow); // reported there
                gAT = tab;
            }
            break;
        case 36:
            CloseWindow(kSessionWindow);
            g_clerkonly = 0;
            gWR = 1;
            break;
        case 53:
            CloseWindow(kPaymentDetailsWindow);
            g_paymentrequest = 0;
            break;
        case 61:
            button_browser(25);
            break;
        case 67: // the serial numbers: the next ones are received again
            CloseWindow(kSerialNumberWindow);
            g_record_serialfromPO = 0;
            break;
        case 290:
            CloseWindow(kLayoutScaleWindow);
            gAdjustSize = 0;
            break;
        case 2:
        case 5:
        case 9:
        case 40:
        case 52:
        case 2333:
            CloseWindow(window);
            break;
        default:
            CloseWindow(window);
            g_print_form = 0;
            break;
        }
    }
    if (window == g_debugwindow && g_showdebug != 0) {
        g_showdebug = 0;
        platform::menu_item_enable(kLayoutMenu, kLayoutDebug, true);
    }
    g_windowtoclose = 0;
    gactiveWnd = platform::front_window();
    checkkeyboard(1);
    return 0;
}

int close_all_windows() {
    for (int w = 1; w <= 400; ++w) {
        if (w == kHomeWindow || w == 70 || w == 41 || w == 112 || w == g_debugwindow) continue;
        if (window_state(w) != 0) window_close(w);
    }
    g_authenticated = 0;
    g_authorize_level = 0;
    gAuthToolBar = 0;
    gEM = 0;
    return 0;
}

int read_picture(const std::string&) {
    return 0;
}
