// Start-up, session, sheet, touch-key and list commands (see session_commands.h).
#include "shell/session_commands.h"

#include "common/alerts.h"
#include "common/browser_store.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/loop_requests.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/session_state.h"
#include "common/sheets.h"
#include "common/swipe_capture.h"
#include "drawer/authorisation.h"
#include "drawer/authorisation_window.h"
#include "drawer/edit_mode.h"
#include "drawer/reconcile.h"
#include "drawer/security_setup.h"
#include "drawer/serial_devices.h"
#include "drawer/session_files.h"
#include "drawer/session_window.h"
#include "drawer/time_clock.h"
#include "exchange/kiosk_link.h"
#include "exchange/kiosk_orders.h"
#include "exchange/printer_counts.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/window_closing.h"
#include "orders/line_deletion.h"
#include "orders/order_lines_area.h"
#include "platform/app.h"
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "records/field_editing.h"
#include "records/find_window.h"
#include "records/kit_components.h"
#include "records/record_save.h"
#include "records/record_windows.h"
#include "reports/order_scan.h"
#include "reports/product_matrix.h"
#include "reports/report_search.h"
#include "reports/report_window.h"
#include "setup/preferences_window.h"
#include "shell/commands.h"
#include "shell/dialog_routing.h"
#include "shell/globals.h"
#include "shell/home_window.h"
#include "shell/key_routing.h"
#include "shell/menu_state.h"
#include "shell/startup_screen.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/tab_import.h"
#include "tender/card_log.h"
#include "tender/card_processing.h"
#include "tender/card_swipes.h"
#include "tender/tender_entry.h"
#include "touchkeys/floating_toolbar.h"
#include "touchkeys/keypad_file.h"
#include "touchkeys/touch_pad.h"

namespace {

// Carries out numbered commands for start-up, the selling session, sheets, lists, keys and the
// toolbar. session_command picks the case by number; short cases act in place, longer ones go to
// the helpers in the unnamed namespace. The steps share global flags, window states and the
// one-slot command queue, so a case often sets flags first and then queues a command that reads
// them on the next pass. Helpers check their preconditions at the top and return early, which
// leaves the remaining state as it was.
constexpr int kCautionSheet = 2;
constexpr int kCompanySetupSheet = 500;
constexpr int kSalesDaySheet = 17100;

// --- start-up -------------------------------------------------------------------------------

void load_caches() {
    if (g_pref_A[kPrefAutoIndex] == 1) { // "Auto-Index at startup": items first, then contacts
        load_record_cache(1);
        load_record_cache(2);
    } else { // the cache files: contacts first, then items
        load_record_cache(2);
        load_record_cache(1);
    }
}

// --- session and kiosk ----------------------------------------------------------------------

void close_session() {
    close_all_windows();
    end_session(0);
    clear_drawer(3);
    // The quit request comes last, after the windows are closed and the session has ended. With
    // g_continuequit at 0 the program goes on, and end of day then opens the home window.
    if (g_continuequit != 0) platform::set_quit_requested(true);
}

// Does nothing unless g_doVUSK is set. With the selling window open, the release becomes a queued
// New Order; in any other window state, script command 2004 is run at once.
void kiosk_release() {
    if (g_doVUSK == 0) return;
    if (window_state(kSellingWindow) == 1) {
        BringAllWindowsForward();
        platform::select_window(kSellingWindow);
        g_program_active = 1;
        // Must be set before the queued New Order runs on the next pass, since this flag is what
        // marks that order as an import.
        g_import_vuskorder = 1;
        queue_command(kCommandMenu, kCommandNewOrder); // New Order imports the kiosk's order
    } else {
        doVUSKscript(2004);
    }
}

// --- sheets ---------------------------------------------------------------------------------

void company_setup() {
    // The sheet's number is stored before the sheet is put up, 500 here and 17100 for the sales
    // day, so it is in place by the time an answer can come.
    g_sheet_alert = kCompanySetupSheet;
    gCompanySetup = 1;
    DoCustomSheetAlert(int16_t(platform::port_window()), "Company Setup is Required",
                       "Please enter your Company Information and configure Lorvik Preferences as "
                       "needed for proper operation for your business.",
                       "Setup", "Exit", kCautionSheet, false, true);
}

void sales_day_change() {
    g_sheet_alert = kSalesDaySheet;
    DoCustomSheetAlert(int16_t(platform::port_window()), "The Sales Session day has changed",
                       "The current session will be closed", "OK", "", kCautionSheet, false, false);
    g_opensalesday = 0;
}

void preferences_done() {
    // "Yes" is the default button; "No" (the other button) ends the command unsaved.
    if (gLocalPrefs == 1 &&
        ConfirmAction("Update Global Company Preferences?",
                      "Local Preferences are in effect. Are you sure you want to make global "
                      "changes to the Company Preferences ",
                      "No", "Yes"))
        return;
    // A save that failed (reported) leaves the window open as typed, the set-up still running.
    if (update_prefs(0) != 0) return;
    // Reached only when update_prefs returned 0. Clearing the flags any earlier would end the
    // company set-up although nothing had been saved.
    gCompanySetup = 0;
    g_authenticated_prefs = 0;
    window_close(kPreferencesWindow);
    if (window_state(kHomeWindow) == 1) start_window_buttons();
}

// --- lists, keys and the toolbar -------------------------------------------------------------

void add_found_item() {
    if (g_orderstatus == 1 && g_found > 0 && window_state(kSellingWindow) == 1) {
        if (extract_from_file(g_found, 1) != 0) return; // no record: nothing to add
        HIbrowser_additem(g_found);
    } else if (window_state(kSellingWindow) == 1) {
        noOrder();
    }
}

// Sends Return to whatever the front window takes it for; a window without a case ignores the key.
void return_key() {
    switch (platform::front_window()) {
    case 1:
        keypress(13);
        break;
    case kPreferencesWindow:
        // Queued rather than called, so it runs on the next pass, after this command has returned.
        queue_command(kPreferencesDoneCommand);
        break;
    case 33:
        keypress_list(13);
        break;
    case 52:
        handle_find_window(501);
        break;
    default:
        break;
    }
}

// The checks run in order: a valid swipe, an order still open, then a card payment type. Types 2
// to 7 pass; with 1 or 8 the window stays open and the swipe is not started.
void payment_details_swipe() {
    if (g_valid_creditcard_scanned <= 0) return;
    if (g_orderstatus != 1) {
        it_is_posted();
        return;
    }
    if (g_lastpaymenttype < 2 || g_lastpaymenttype > 7) return; // not a card payment
    // The details window is closed and window 1 made the port before the card scan starts, so the
    // scan does not begin with the closed window as its port.
    CloseWindow(kPaymentDetailsWindow);
    platform::set_port_window(1);
    cardscan_started();
}

void toolbar_zoom() {
    // Authorisation is asked for only when security is on, the toolbar is not yet authorised and
    // g_toolbar_zoom is 1. This command then ends without zooming; in all other cases it zooms at
    // once.
    if (g_security_enabled == 1 && gAuthToolBar == 0 && g_toolbar_zoom == 1) {
        g_authentication_level = 102;
        BuildPassWordAuthWnd(2, 0);
        return;
    }
    zoomToolBar(gLM);
}

void id_already_used() {
    g_temp_talk = 1;
    RefreshWindow();
    SaySomething("This ID is already being used");
    // The ID is read from g_editfieldstring only now, after the redraw and the spoken message, so
    // neither may change that string. For A12 the sheet says "This ID A12 already exists in the
    // database."
    DoSheetAlert(int16_t(platform::port_window()),
                 "This ID " + g_editfieldstring + " already exists in the database.",
                 "Please select another ID if you are trying to change this one.", 0, false, false);
}

} // namespace

// Runs from the command queue, once start_program has opened the database. The caches and the
// order list are loaded first and LogOn comes last, so the user logs on with data, toolbar and
// menus in place.
void startup_command() {
    check_sales(0);
    load_caches();
    ScanOrders(1, kActiveOrdersFolder, 3);
    // Toolbar types 2 and up get their icons; below 2 the menu offers "Show Toolbar" instead.
    // update_menu runs after this choice.
    if (g_pref_A[kPrefToolbarType] >= 2) {
        TBIcons();
    } else {
        platform::menu_item_set_title(4, 8, "Show Toolbar");
        platform::menu_item_enable(4, 8, true);
    }
    update_buttons(kAnyWindow);
    update_menu(kAnyWindow);
    // A card log that cannot be read is reported there and kept as it is.
    if (g_pref_A[kPrefCardProcessorKind] != 0) (void)card_log_load();
    LogOn();
}

// The item is ignored, and an unknown number falls through to the default without a result, so a
// caller cannot tell whether the command was taken.
void session_command(int16_t number, int16_t) {
    switch (number) {
    case 31006:
        startup_command();
        break; // start-up completion
    case 3000: // the kiosk report export of report 41
        kiosk_report_command();
        break;
    case 3002:
        kiosk_release();
        break;
    case 2311: // the kiosk's sales: no session log-on step
        kiosk_sales_command();
        break;
    case 3004: // end of day: the session closes (uploading its day), then the home window
        // Set before the session closes, so that the code run by close_session can already see
        // that this is an end of day.
        g_endofday = 1;
        if (printer_counts_recorded()) vusk_endprintercounts();
        close_session();
        // Has to follow close_session, which closes all windows and would take a home window made
        // earlier with it.
        MakeHomeWindow();
        break;
    case 3006:
        close_session();
        break;
    case 3011: // the report window after an inventory adjustment
        // Any state but 0 counts, so a hidden report window (9) is selected rather than built a
        // second time. Either way the window exists before button_browser runs.
        if (window_state(kReportBrowserWindow) != 0)
            platform::select_window(kReportBrowserWindow);
        else
            BuildBrowserWindow();
        button_browser(2003);
        break;
    case 4006:
        delete_line(0);
        break;
    case 4102:
        button_click_cashdrawer(0, 35);
        break;
    case 4103: // a session opened through the authorisation window
        // Only marks the session window; the next loop pass closes it. The sales window is
        // likewise requested through the queue, so neither happens inside this case.
        g_windowtoclose = kSessionWindow;
        check_sales(0);
        g_drawer_started = 1;
        g_sessionlogon = 0;
        queue_command(kDatabaseMenu, kDatabaseSales);
        break;
    case 5000:
        // The answers run against the command numbers: 5000 passes 2 and 5001 passes 1.
        handle_sheet(2);
        break;
    case 5001:
        handle_sheet(1);
        break;
    case 5011:
        company_setup();
        break;
    case 17100:
        sales_day_change();
        break;
    case 17101:
        check_sales(0);
        window_close(kSellingWindow);
        break;
    case 6000:
    case 6001:
    case 6002:
    case 6003:
        touch_key_command(number);
        break;
    case 6004:
        store_components(1);
        component_window();
        break;
    case 15003:
        add_found_item();
        break;
    case 15007:
        gWR = 1;
        RefreshWindow();
        break;
    case 15011:
        // Comes before the arrow key here and in 15012, so the edit handling is done before the
        // key can move to another field.
        handle_edit(0);
        keypress(28); // left arrow
        break;
    case 15012:
        handle_edit(0);
        keypress(29); // right arrow
        break;
    case 15013:
        toolbarsearch();
        break;
    case 15017:
        find_itemList("");
        break;
    case 15018:
        find_ContactList("");
        break;
    case 15900:
        RefreshWindow();
        // The double click waits for the next pass, after the redraw. Command 15901 uses
        // g_lastcell as it stands when it runs, not as it stood when it was queued.
        queue_command(kDoubleClickFieldCommand);
        break;
    case 15901:
        doubleclickfield(g_lastcell);
        break;
    case 16000:
        return_key();
        break;
    case 16001:
        preferences_done();
        break;
    case 16002:
        cardscan_check();
        break;
    case 16003:
        payment_details_swipe();
        break;
    case 16004:
        calculate_change();
        break;
    case 19000:
        toolbar_zoom();
        break;
    case 19001:
        if (window_state(kLayoutPaletteWindow) == 1) {
            platform::hide_window(kLayoutPaletteWindow);
            // Records the palette as hidden, not closed (0), so tests for a state other than 0
            // still count it as existing.
            g_windowopen_A[kLayoutPaletteWindow] = 9;
        }
        break;
    case 19002:
        showDataList();
        break;
    case 19003:
        g_select_newcustomer = 0;
        button_scanid(5700);
        break;
    case 19004:
        id_already_used();
        break;
    case 19200:
        ShowMatrix(field_cell(17, 1));
        break;
    default:
        break;
    }
}
