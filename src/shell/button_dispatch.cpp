// Button dispatch (see button_dispatch.h).
#include "shell/button_dispatch.h"
#include "common/open_order.h"
#include "common/tender_state.h"

#include "common/alerts.h"
#include "common/field_buffer.h"
#include "common/file_choosing.h"
#include "common/list_boxes.h"
#include "common/numbers.h"
#include "common/sheets.h"
#include "designer/designer_buttons_pending.h"
#include "designer/designer_pending.h"
#include "drawer/authorisation_window.h"
#include "drawer/edit_mode.h"
#include "drawer/reconcile.h"
#include "drawer/security_setup.h"
#include "drawer/serial_devices.h"
#include "drawer/session_files.h"
#include "drawer/session_window.h"
#include "drawer/time_clock.h"
#include "exchange/upload_pending.h"
#include "layout/hit_testing_pending.h"
#include "layout/layout_engine_pending.h"
#include "layout/window_services_routing_pending.h"
#include "orders/order_entry_pending.h"
#include "orders/order_window_pending.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/windows.h"
#include "records/record_keys_pending.h"
#include "records/record_windows_pending.h"
#include "reports/browsers_pending.h"
#include "reports/order_scan_pending.h"
#include "reports/report_browser_pending.h"
#include "reports/report_buttons_pending.h"
#include "setup/preferences_window_pending.h"
#include "shell/color_picker.h"
#include "shell/commands.h"
#include "shell/dialog_routing.h"
#include "shell/globals.h"
#include "shell/home_window.h"
#include "shell/key_routing.h"
#include "shell/menu_state.h"
#include "shell/window_events.h"
#include "storage/cell_tables.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "tender/payment_window_pending.h"
#include "tender/tender_pending.h"
#include "touchkeys/touch_pad_pending.h"
#include "touchkeys/touchkey_pages_pending.h"
#include "touchkeys/touchkeys_pending.h"

#include <string>

namespace {

constexpr int kOrderListSearchField = 3300;
constexpr int kOrderListTitle = 1607;
constexpr int kOrderSearchSlot = 622;
constexpr int kQueuedOrderSlot = 623;
constexpr int kUploadStatusText = 99;
constexpr int kShiftKey = 3936;    // the on-screen keyboard's shift key
constexpr int kSmallestScale = 21; // a layout is never scaled below this percentage

bool in(int value, int low, int high) {
    return value >= low && value <= high;
}

// Buttons 1703-1706 exist in the order list 33 and in the Field Selector 17. A press belongs to
// the window it came from; a replayed press (window unknown) to the window that has the control,
// and when both have it, to the order list while it is in front (the Field Selector floats and is
// never the window in front).
bool order_list_press(int button, int front) {
    if (!in(button, 1703, 1706)) return true;
    if (g_hit_window == kOrderListWindow) return true;
    if (g_hit_window == kFieldSelectorWindow) return false;
    const bool in_list = platform::control_exists(kOrderListWindow, button);
    const bool in_selector = platform::control_exists(kFieldSelectorWindow, button);
    if (in_list && in_selector) return front == kOrderListWindow;
    return !in_selector;
}

// The selection of a list box of a window: row in the low 16 bits, column in the high 16 bits,
// both from 1; 0 when none. The list helpers read the current output window.
int32_t list_selection_of(int window, int list) {
    const int port = platform::current_port();
    platform::set_port_window(window);
    const int32_t selection = ListGetSelect(list);
    platform::set_port(port);
    return selection;
}

int selected_row(int window, int list) {
    return list_selection_of(window, list) & 0xFFFF;
}

std::string selected_text(int window, int list) {
    const int32_t selection = list_selection_of(window, list);
    if (selection == 0) return {};
    const int port = platform::current_port();
    platform::set_port_window(window);
    std::string text = ListGetCell(list, static_cast<int16_t>(selection & 0xFFFF),
                                   static_cast<int16_t>(selection >> 16));
    platform::set_port(port);
    return text;
}

// Stage 1, by number alone. False when the press stops here.
bool stage1(int button) {
    if (button == 1131) { // the item list takes the focus
        platform::select_window(kItemListWindow);
        platform::set_keyboard_focus(21, 1131);
    }
    if (in(button, 9101, 9131)) {
        note_route("labelPrintButtons", button);
        labelPrintButtons(button);
    }
    if (button == 8008 || button == 8009) {
        note_route("changeQty", button == 8008 ? 1 : 0);
        changeQty(button == 8008 ? 1 : 0);
        return true;
    }
    if (button == 4399) { // the layout scale
        const int value = platform::control_value(kLayoutScaleWindow, 4399);
        if (value >= kSmallestScale) {
            gAdjustSize = 1;
            note_route("adjust_size", value);
            adjust_size(50, gAT, static_cast<int16_t>(value));
            BindAll();
            save_layoutmode(3, 70);
        }
        return true;
    }
    switch (button) {
    case 5003:
        g_search_type = static_cast<int16_t>(platform::control_value(kReportBrowserWindow, 5003));
        break;
    case 5004:
        g_date_range = static_cast<int16_t>(platform::control_value(kReportBrowserWindow, 5004));
        setReportDates();
        GetReportDate(0);
        note_route("button_browser", 23);
        button_browser(23);
        break;
    case 5007:
        note_route("button_browser", 13);
        button_browser(13);
        break;
    case 5008:
        note_route("RestoreBrowser", 0);
        RestoreBrowser();
        break;
    case 5011: { // the report pop-up: entries 1-199 are reports
        const int v = platform::control_value(kReportBrowserWindow, 5011);
        if (in(v, 1, 199)) {
            g_browser_report = static_cast<int16_t>(g_browser_report_base + v);
            g_browser_id_selected = 0;
            note_route("button_browser", 13);
            button_browser(13);
        }
        break;
    }
    case 5012: { // the search-column pop-up; its first entry searches every column
        const int column = platform::control_value(kReportBrowserWindow, 5012) - 1;
        g_browsersearchfield = static_cast<int16_t>(column == 0 ? 14 : column);
        g_last_search_text.clear();
        break;
    }
    case 5111:
        note_route("Web", 5111);
        Web(g_reports_help_address);
        break;
    case 9000:
        queue_command(kToolbarZoomCommand);
        break;
    default:
        break;
    }
    if (in(button, 4300, 4325)) { // the layout palette
        note_route("buttonsLayout", button);
        buttonsLayout(button);
        return false;
    }
    return true;
}

// The order list shows the orders of a folder: 19 in process (they can be taken), 20 active.
void list_orders(int folder) {
    const bool in_process = folder == kQueuedOrdersFolder;
    g_array_A[kOrderSearchSlot].clear();
    g_browser_history = 0;
    note_route("ScanOrders", folder);
    ScanOrders(gAT, static_cast<int16_t>(folder), 3);
    note_route("database", 8);
    database(0, 0, 0, 8);
    platform::select_window(kOrderListWindow);
    platform::set_keyboard_focus(kOrderListWindow, 0);
    platform::set_control_enabled(kOrderListWindow, 1606, in_process);
    platform::set_control_enabled(kOrderListWindow, 1706, in_process);
    platform::set_control_text(kOrderListWindow, kOrderListSearchField, "");
    platform::set_control_text(kOrderListWindow, kOrderListTitle,
                               in_process ? "In Process Orders" : "Active Orders");
    platform::set_keyboard_focus(kOrderListWindow, kOrderListSearchField);
}

// The queued order named in slot 623 becomes the open order.
void take_queued_order() {
    const std::string name = g_array_A[kQueuedOrderSlot];
    if (window_state(kSellingWindow) != 1 || OrderByFilename(name, kQueuedOrdersFolder) != 0)
        return;
    const size_t digits = name.size() == 11 ? 6 : 5;
    const std::string tail = name.size() > digits ? name.substr(name.size() - digits) : name;
    const int32_t number = text_int(tail);
    // Written to the active orders first, removed from the queue after: a failed write leaves
    // the order queued (reported) instead of losing it.
    if (number == 0 || move_open_order(name, kQueuedOrdersFolder, kActiveOrdersFolder) != 0) return;
    g_ordernumber = number;
    g_update_order = 1;
    note_route("print_window", 1);
    print_window(1);
    platform::select_window(kSellingWindow);
}

// A logo picture chosen into the icon folder becomes preference text `pref`, shown in `text`.
void choose_logo(int pref, int text) {
    const std::string name = copy_picture_file("", static_cast<int16_t>(g_iconfolder));
    g_prefstring_A[pref] = name;
    if (window_state(kPreferencesWindow) == 1)
        platform::set_control_text(kPreferencesWindow, text, name);
}

// Stage 3, by number. True when stage 4 is skipped.
bool stage3(int button, int front) {
    const bool list_press = order_list_press(button, front);
    switch (button) {
    case 1133:
        queue_command(kDatabaseMenu, gSM == 1 ? kDatabasePurchases : kDatabaseSales);
        return true; // Purchases or Sales
    case 1134:
        g_windowtoclose = kItemListWindow;
        return true;
    case 1309:
        note_route("find_transactions", 0);
        find_transactions();
        return true;
    case 1602:
        g_list_function = 6;
        keypress_list(13);
        return true;
    case 1603:
    case 1703:
        if (!list_press) return false;
        if (gAT == kSeatingTab) gAT = kHomeTab;
        note_route("window_close", kOrderListWindow);
        window_close(kOrderListWindow);
        return false;
    case 1604:
    case 1704:
        if (list_press) list_orders(kQueuedOrdersFolder);
        return false;
    case 1605:
    case 1705:
        if (list_press) list_orders(kActiveOrdersFolder);
        return false;
    case 1606:
    case 1706:
        if (list_press) take_queued_order();
        return false;
    case 1608:
        note_route("button_browser", 25);
        button_browser(25);
        return true;
    case 1609:
        queue_command(kFileMenu, kFilePrint);
        return true; // Print
    case 1610:
        queue_command(kLayoutMenu, kLayoutCustomizeReports);
        return true; // Customize Reports
    case 1611:
        note_route("SaveBrowserLayout", 0);
        SaveBrowserLayout();
        return true;
    case 1612:
        queue_command(kReportExportCommand);
        return true;
    case 2133:
        g_select_newcustomer = 1;
        queue_command(kAssignChosenContactCommand);
        return true;
    case 2134:
        g_windowtoclose = kContactListWindow;
        return true;
    case 2222: // upload window: Done
        check_backdrop();
        note_route("window_close", kUploadWindow);
        window_close(kUploadWindow);
        g_eod_session = 0;
        if (gQuitWhenDone != 0) platform::set_quit_requested(true);
        return true;
    case 2223: // Retry
        platform::set_control_text(kUploadWindow, kUploadStatusText, "");
        note_route("button_start_window", 6016);
        button_start_window(6016);
        return true;
    case 2225: // Send
        platform::set_control_text(kUploadWindow, kUploadStatusText, "Generating Report");
        note_route("end_of_day", 1);
        end_of_day(1);
        queue_command(kUploadSessionReportCommand);
        g_daterange_for_report = 1;
        return true;
    case 12333:
        queue_command(kUtilitiesMenu, kUtilitiesPrinterAdministration);
        return true; // Printer Administration
    case 12334:
        queue_command(kFileMenu, kFileAssignPrinters);
        return true; // Assign Printers
    case 12335:
        choose_logo(185, 3521);
        dispose_home_pictures();
        return false;
    case 12336:
        note_route("BuildPrefsWindow", 0);
        BuildPrefsWindow();
        return true;
    case 12337:
        choose_logo(81, 3522);
        return true;
    default:
        return false;
    }
}

// Stage 5, by number. Returns 0 to go on to stage 6, 1 to stop, 2 to go straight to stage 7.
int stage5(int button, int front) {
    if (button == 6600 || button == 6601) {
        note_route("button_fieldedit", button);
        button_fieldedit(button);
    }
    if (button == 101) { // the components list
        const int row = selected_row(kComponentsWindow, 101);
        if (row != 0) {
            note_route("component_selected", row);
            component_selected(row);
        }
    }
    if (button == 6305) {
        const std::string text = selected_text(kComponentsWindow, 101);
        if (!text.empty()) {
            note_route("removecomponents", 6305);
            removecomponents(text);
            component_window();
        }
    }
    if (in(button, 6800, 6879)) { // the options window works on the tab's record
        if (gAT == kSalesOrderTab) {
            if (g_orderstatus == 1 || button == 6801) {
                note_route("button_orderoptions", button);
                button_orderoptions(button);
            } else {
                it_is_posted();
            }
        } else if (gAT == kContactsTab) {
            note_route("button_contactoptions", button);
            button_contactoptions(button);
        } else if (gAT == kItemsTab && button <= 6855) {
            note_route("button_itemoptions", button);
            button_itemoptions(button);
        }
        return 1;
    }
    if (in(button, 11000, 11090)) {
        note_route("ButtonTouchKeySetup", button);
        ButtonTouchKeySetup(button);
    }
    if (in(button, 1700, 1707) && !(in(button, 1703, 1706) && order_list_press(button, front))) {
        switch (button) {
        case 1700:
            note_route("button_field_selector", 1700);
            button_field_selector(1700, 1701);
            break;
        case 1701:
            note_route("button_field_selector", 0);
            button_field_selector(0, 1701);
            break;
        case 1702:
            note_route("button_control_selector", 0);
            button_control_selector(0, 1702);
            break;
        case 1705:
            note_route("button_control_selector", 1705);
            button_control_selector(1705, 1702);
            break;
        case 1706:
        case 1707: { // Delete Field, Delete Control: the cell number leads the row's text
            const std::string text =
                selected_text(kFieldSelectorWindow, button == 1706 ? 1701 : 1702);
            if (!text.empty()) {
                g_lastcell = static_cast<int16_t>(text_int(text.substr(0, 2)));
                note_route("savebackup", button);
                savebackup();
                queue_command(kEditMenu, kEditDeleteField); // Delete Field
            }
            break;
        }
        default:
            break;
        }
        return 2;
    }
    if (in(button, 3901, 3962)) {
        const int shift =
            g_keyboard_type == 1 ? 0 : platform::control_value(kKeyboardWindow, kShiftKey);
        note_route("onscreen_keyboard", button);
        onscreen_keyboard(button, shift);
    }
    if (in(button, 301, 350)) {
        if (front == 20 || front == 31) {
            note_route("set_listwindow_defaults", button);
            set_listwindow_defaults(button);
        } else {
            note_route("set_window_defaults", button);
            set_window_defaults(button);
        }
    }
    if (in(button, 400, 426)) {
        note_route("set_cell_defaults", button);
        set_cell_defaults(button);
    }
    if (in(button, 9001, 9023)) {
        button_click(static_cast<int16_t>(button));
        return 1;
    }
    if (button == 1001) keypress_list(13);
    return 0;
}

// A record window asked for its redraw by the palette or toolbar button just handled.
void redraw_record_window(int w) {
    if (g_updatewindow != 1) return;
    g_updatewindow = 0;
    draw_record_window(w);
    if (gLM == 1) platform::set_port_window(43);
}

// Stage 6, by the window in front.
void stage6(int button, int w) {
    switch (w) {
    case 1:
    case 2:
    case 3:
    case 4:
        button_click(static_cast<int16_t>(button));
        redraw_record_window(w);
        return;
    case 7:
        if (button == 4101 || button == 4102) {
            button_click(static_cast<int16_t>(button));
        } else {
            note_route("button_start_window", button);
            button_start_window(button);
        }
        return;
    case 9:
        note_route("labelPrintButtons", button);
        labelPrintButtons(button);
        return;
    case 11:
        return;
    case 13:
        note_route("file_maintbutton", button);
        file_maintbutton(button);
        return;
    case 14:
        note_route("button_touchpadsize", button);
        button_touchpadsize(button);
        return;
    case 15:
        note_route("button_editgiftcard", button);
        button_editgiftcard(button);
        return;
    case 18:
        note_route("button_touchpad", button);
        button_touchpad(button);
        return;
    case 32:
        note_route("button_addcustomer", button);
        button_addcustomer(button);
        return;
    case 33:
        if (button == 1002) {
            g_orderinformation.clear();
            g_list_function = 0;
            note_route("close_list_window", kOrderListWindow);
            close_list_window(kOrderListWindow);
        }
        return;
    case 35:
        note_route("handle_reconcile", button);
        handle_reconcile(button);
        return;
    case 36:
        if (button <= 2999) {
            note_route("button_click_cashdrawer", button);
            button_click_cashdrawer(0, button);
        }
        return;
    case 52:
        note_route("handle_find_window", button);
        handle_find_window(button);
        return;
    case 53:
        note_route("button_click_payment", button);
        button_click_payment(button);
        return;
    case 54:
        note_route("button_import", button);
        button_import(button);
        return;
    case 55:
        return;
    case 57:
        note_route("button_scanid", button);
        button_scanid(button);
        return;
    case 58:
        note_route("button_scaninventory", button);
        button_scaninventory(button);
        return;
    case 59:
        note_route("button_browserlayout", button);
        button_browserlayout(button);
        return;
    case 60:
        note_route("button_password", button);
        button_password(button);
        return;
    case 62:
        note_route("button_priceround", button);
        button_priceround(button);
        return;
    case 65:
        note_route("button_passwordauth", button);
        button_passwordauth(button, 0);
        return;
    case 67:
        note_route("button_serialnum", button);
        button_serialnum(button);
        return;
    case 87:
        note_route("key_giftcards", button);
        key_giftcards(button);
        return;
    case 89:
        note_route("button_specialpricing", button);
        button_specialpricing(button);
        return;
    case 122:
    case 123:
    case 124: // sheets: 2 is Yes, 1 is No
        platform::hide_window(w);
        note_route("handle_sheet", button);
        handle_sheet(static_cast<int16_t>(button));
        return;
    default:
        break;
    }
    if (w == g_activelistwindow) return;
    button_click(static_cast<int16_t>(button));
}

// Stage 7: the Add to Order window and the preferences window.
void stage7(int button, int w) {
    if (w == g_activelistwindow) return;
    if (w == 19) {
        note_route("button_additem", button);
        button_additem(button);
        return;
    }
    if (w != kPreferencesWindow) return;
    switch (button) {
    case 1:
        queue_command(kPreferencesDoneCommand);
        break; // Update
    case 2:
        note_route("window_close", kPreferencesWindow);
        window_close(kPreferencesWindow);
        break;
    case 3:
        note_route("HandleTabs", 3);
        HandleTabs(button);
        break;
    case 23:
        note_route("update_prefs", 1);
        update_prefs(1);
        break;
    case 124:
        note_route("BuildPriceRoundingWnd", 0);
        BuildPriceRoundingWnd();
        break;
    case 134: // the default item option string is edited in the options window
        g_preferenceset = 1;
        CFIndexSet(4, 403, g_prefstring_A[kPrefDefaultItemOptions]);
        gEM = 1;
        gAT = kItemsTab;
        note_route("BuildItemOptionsWnd", 134);
        BuildItemOptionsWnd();
        break;
    default: // a preference control
        note_route("keypress_prefs", button);
        keypress_prefs(button);
        break;
    }
}

} // namespace

int handlebuttons(int16_t pressed) {
    int button = pressed;
    const int front = platform::front_window();
    if (!stage1(button)) return 0;

    // Stage 2, by the window in front.
    if (front == 31) {
        button_click(static_cast<int16_t>(button));
    } else if (front == 99) { // Assign Printers takes its own buttons
        note_route("printer_setup", button);
        printer_setup(button);
        button = 0;
    } else if (front == kReportBrowserWindow) {
        note_route("button_browser", button);
        button_browser(button);
    }

    // A fading notice gives way to the press.
    if (g_fadeon != 0) {
        g_fade = 0;
        fadewindow(0);
    }

    const bool skip_components = stage3(button, front);
    if (!skip_components) { // stage 4: the components window
        switch (button) {
        case 6304:
            note_route("addtocomponents", 6304);
            addtocomponents();
            break;
        case 6301:
            g_windowtoclose = kComponentsWindow;
            break;
        case 6300:
            g_windowtoclose = kComponentsWindow;
            note_route("updatecomponents", 6300);
            updatecomponents();
            break;
        default:
            break;
        }
    }

    const int next = stage5(button, front);
    if (next == 1) return 0;
    if (next == 0) stage6(button, front);
    stage7(button, front);
    return 0;
}

int button_click(int16_t button) {
    if (in(button, 9000, 9024)) handle_edit(g_editfield);
    if (button == 1) return 0;
    if (in(button, 33, 40)) {
        if (gLM == 1) {
            note_route("layoutButtons", button);
            layoutButtons(button);
        }
        return 0;
    }
    switch (button) {
    case 9001:
        g_print_layout = 0;
        queue_command(kDatabaseMenu, kDatabaseItems);
        break; // Items
    case 9002:
        g_print_layout = 0;
        queue_command(kDatabaseMenu, kDatabaseContacts);
        break; // Contacts
    case 9003:
        queue_command(kDatabaseMenu, kDatabaseSales);
        break; // Sales
    case 9004:
        g_print_layout = 0;
        queue_command(kCommandMenu, kCommandFinishOrder);
        break; // Finish the Order
    case 9005:
        if (gAT == kSalesOrderTab) {
            g_postorder = 0;
            note_route("payment", 9005);
            payment();
        }
        break;
    case 9006:
        g_sessionlogon = 1;
        note_route("MakeSessionWindow", 9006);
        MakeSessionWindow();
        break;
    case 9007:
        queue_command(kFileMenu, kFilePrint);
        g_autoprint_post = 0;
        break; // Print
    case 9008:
        queue_command(kCommandMenu, kCommandListView);
        break; // List View
    case 9009:
        queue_command(kEditMenu, kEditDeleteRecord);
        break; // Delete Record
    case 9010:
        queue_command(kFileMenu, kFileSave); // Save
        buttontext(9010, 0);
        if (gEM == 1) {
            buttontext(9011, 1);
            buttontext(9009, 1);
        }
        break;
    case 9011: {
        const int front = platform::front_window();
        if (front == 2 || front == 3) {
            note_route("add_new_record", front);
            add_new_record();
        } else if (front == 1) {
            queue_command(kCommandMenu, kCommandNewOrder); // New Order
        }
        break;
    }
    case 9012:
        queue_command(kCommandMenu, kCommandFind);
        break; // Find
    case 9013:
        queue_command(kCommandMenu, kCommandReportBrowser);
        break; // Report Browser
    case 9014:
        queue_command(kOnScreenKeyboardCommand);
        break; // on-screen keyboard
    case 9015:
        queue_command(kLayoutMenu, kLayoutLayoutMode);
        break; // Layout Mode
    case 9016:
        queue_command(kEndOfDayUploadCommand);
        break;
    case 9017:
        queue_command(kEditMenu, kEditEditMode);
        break; // Edit Mode
    // The layout palette's style buttons act on the clicked cell of the layer being designed.
    case 101:
        font_at(g_lastcell, 0, g_the_layer) = g_fontselected;
        g_updatewindow = 1;
        break;
    case 102:
        font_at(g_lastcell, 1, g_the_layer) = g_fontsizeselected;
        g_updatewindow = 1;
        break;
    case 103:
        font_at(g_lastcell, 2, g_the_layer) = g_styleselected;
        g_updatewindow = 1;
        break;
    case 104: { // the text colour (rows 3-5) or the background (rows 0-2)
        const int first = g_forecolor == 1 ? 3 : 0;
        color_at(g_lastcell, first, g_the_layer) = g_red;
        color_at(g_lastcell, first + 1, g_the_layer) = g_green;
        color_at(g_lastcell, first + 2, g_the_layer) = g_blue;
        g_updatewindow = 1;
        break;
    }
    case 110:
        note_route("Menuchange_cell", g_actionselected);
        Menuchange_cell(g_actionselected, g_the_layer);
        break;
    default:
        break;
    }
    return 0;
}
