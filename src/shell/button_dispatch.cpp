// Button dispatch (see button_dispatch.h).
#include "shell/button_dispatch.h"

#include "common/alerts.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/file_choosing.h"
#include "common/front_window.h"
#include "common/list_boxes.h"
#include "common/list_state.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/report_state.h"
#include "common/route_trace.h"
#include "common/sheets.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "designer/cell_menus.h"
#include "designer/cell_styles.h"
#include "designer/color_picker.h"
#include "designer/field_label.h"
#include "designer/field_selector.h"
#include "designer/layout_palette.h"
#include "designer/palette_actions.h"
#include "designer/palette_buttons.h"
#include "designer/palette_choices.h"
#include "drawer/authorisation_window.h"
#include "drawer/edit_mode.h"
#include "drawer/reconcile.h"
#include "drawer/security_setup.h"
#include "drawer/serial_devices.h"
#include "drawer/session_files.h"
#include "drawer/session_window.h"
#include "drawer/time_clock.h"
#include "exchange/end_of_day.h"
#include "exchange/import_window.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/label_setup.h"
#include "orders/add_item_window.h"
#include "orders/order_scrolling.h"
#include "orders/order_window_redraw.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/windows.h"
#include "records/add_contact.h"
#include "records/auto_pricing.h"
#include "records/file_maintenance.h"
#include "records/find_window.h"
#include "records/inventory_adjustment.h"
#include "records/kit_components.h"
#include "records/options_window.h"
#include "records/record_ids.h"
#include "records/serial_numbers.h"
#include "records/special_pricing.h"
#include "reports/card_transactions.h"
#include "reports/list_windows.h"
#include "reports/order_scan.h"
#include "reports/report_browser.h"
#include "reports/report_browser_fill.h"
#include "reports/report_dates.h"
#include "reports/report_layouts.h"
#include "reports/report_window.h"
#include "setup/links.h"
#include "setup/list_window_settings.h"
#include "setup/preferences_window.h"
#include "setup/printer_window.h"
#include "setup/window_settings.h"
#include "shell/dialog_routing.h"
#include "shell/home_window.h"
#include "shell/key_routing.h"
#include "shell/menu_state.h"
#include "shell/routing_table.h"
#include "shell/startup_screen.h"
#include "shell/window_events.h"
#include "storage/cell_tables.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "tender/card_gateway_window.h"
#include "tender/gift_cards.h"
#include "tender/line_guard.h"
#include "tender/payment_details_window.h"
#include "tender/tender_entry.h"
#include "touchkeys/on_screen_keyboards.h"
#include "touchkeys/pad_setup.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/touchkey_editor.h"
#include "touchkeys/touchpad_window.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kOrderListSearchField = 3300;
constexpr int kOrderListTitle = 1607;
constexpr int kOrderSearchSlot = 622;
constexpr int kQueuedOrderSlot = 623;
constexpr int kUploadStatusText = 99;
constexpr int kShiftKey = 3936;    // the on-screen keyboard's shift key
constexpr int kSmallestScale = 21; // a layout is never scaled below this percentage

int g_front = 0; // the window in front when the press being routed began

bool in(int value, int low, int high) {
    return value >= low && value <= high;
}

// Queues a command from a row.
#define QUEUE(...) nullptr, [](int) { queue_command(__VA_ARGS__); }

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

bool field_selector_press(int front, int button) {
    return !order_list_press(button, front);
}

bool order_list_row(int front, int button) {
    return order_list_press(button, front);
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

// --- stage 1, by number alone --------------------------------------------------------------

void focus_item_list(int) {
    platform::select_window(kItemListWindow);
    platform::set_keyboard_focus(21, 1131);
}

void layout_scale(int) {
    const int value = platform::control_value(kLayoutScaleWindow, kLayoutSizeSlider);
    if (value < kSmallestScale) return;
    note_route("adjust_size", value);
    rescale_layout(value);
}

void browser_search_type(int) {
    browser_search_type_chosen();
}

void browser_date_range(int) {
    g_date_range = static_cast<int16_t>(platform::control_value(kReportBrowserWindow, 5004));
    setReportDates(g_date_range);
    GetReportDate();
    note_route("button_browser", 23);
    button_browser(23);
}

void browser_report_chosen(int) { // the report pop-up: entries 1-199 are reports
    const int v = platform::control_value(kReportBrowserWindow, 5011);
    if (!in(v, 1, 199)) return;
    g_browser_report = static_cast<int16_t>(g_browser_report_base + v);
    g_browser_id_selected = 0;
    note_route("button_browser", 13);
    button_browser(13);
}

void browser_search_column(int) { // the search-column pop-up; its first entry searches all
    const int column = platform::control_value(kReportBrowserWindow, 5012) - 1;
    g_browsersearchfield = static_cast<int16_t>(column == 0 ? 14 : column);
    g_last_search_text.clear();
}

// Every row goes on to stage 2 but the layout palette's.
constexpr Route kStage1[] = {
    {{kCardGatewayWindow, kGatewayPrefsWindow}, kEveryNumber, ROUTE(gateway_button),
     kRoutedNumber, Then::Stop},
    {kEveryWindow, 1131, STEP(focus_item_list)},
    {kEveryWindow, {9101, 9131}, ROUTE(labelPrintButtons)},
    {kEveryWindow, 8008, ROUTE(changeQty), 1},
    {kEveryWindow, 8009, ROUTE(changeQty), 0},
    {kEveryWindow, 4399, STEP(layout_scale)},
    {kEveryWindow, 5003, STEP(browser_search_type)},
    {kEveryWindow, 5004, STEP(browser_date_range)},
    {kEveryWindow, 5007, ROUTE(button_browser), 13},
    {kEveryWindow, 5008, ROUTE_AS(RestoreBrowser), 0},
    {kEveryWindow, 5011, STEP(browser_report_chosen)},
    {kEveryWindow, 5012, STEP(browser_search_column)},
    {kEveryWindow, 5111, ROUTE_AS(Web, g_reports_help_address)},
    {kEveryWindow, 9000, QUEUE(kToolbarZoomCommand)},
    {kEveryWindow, {4300, 4325}, ROUTE(buttonsLayout), kRoutedNumber, Then::Stop}, // the palette
};

// --- stage 2, by the window in front -------------------------------------------------------

// The shared toolbar and palette buttons (button_click).
void shared_button(int button) {
    button_click(static_cast<int16_t>(button));
}

constexpr Route kStage2[] = {
    {31, kEveryNumber, STEP(shared_button)},
    // Assign Printers takes its own buttons: no later stage sees them.
    {99, kEveryNumber, ROUTE(printer_setup), kRoutedNumber, Then::Stop},
    {kReportBrowserWindow, kEveryNumber, ROUTE(button_browser)},
};

// --- stage 3, by number; SkipNext leaves out stage 4 ---------------------------------------

// The order list shows the orders of a folder: 19 in process (they can be taken), 20 active.
void list_orders(int folder) {
    const bool in_process = folder == kQueuedOrdersFolder;
    g_array_A[kOrderSearchSlot].clear();
    g_browser_history = 0;
    note_route("ScanOrders", folder);
    ScanOrders(gAT, static_cast<int16_t>(folder), 3);
    note_route("database", 8);
    database(0, 0, 8);
    platform::select_window(kOrderListWindow);
    platform::set_keyboard_focus(kOrderListWindow, 0);
    platform::set_control_enabled(kOrderListWindow, 1606, in_process);
    platform::set_control_enabled(kOrderListWindow, 1706, in_process);
    platform::set_control_text(kOrderListWindow, kOrderListSearchField, "");
    platform::set_control_text(kOrderListWindow, kOrderListTitle,
                               in_process ? "In Process Orders" : "Active Orders");
    platform::set_keyboard_focus(kOrderListWindow, kOrderListSearchField);
}

void list_queued_orders(int) {
    list_orders(kQueuedOrdersFolder);
}

void list_active_orders(int) {
    list_orders(kActiveOrdersFolder);
}

// The queued order named in slot 623 becomes the open order.
void take_queued_order(int) {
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

void close_order_list(int) {
    if (gAT == kSeatingTab) gAT = kHomeTab;
    note_route("window_close", kOrderListWindow);
    window_close(kOrderListWindow);
}

void search_order_list(int) {
    g_list_function = 6;
    keypress_list(13);
}

void purchases_or_sales(int) {
    queue_command(kDatabaseMenu, gSM == 1 ? kDatabasePurchases : kDatabaseSales);
}

// Select: the contact shown becomes the open order's customer, and the list has done its work:
// it goes and the order comes forward.
void choose_contact(int) {
    g_select_newcustomer = 1;
    g_lastselected_index = int16_t(std::min<int32_t>(g_last_record_A[kContactsTab], INT16_MAX));
    queue_command(kAssignChosenContactCommand);
    g_windowtoclose = int16_t(kContactListWindow);
    if (platform::window_exists(kSellingWindow)) platform::select_window(kSellingWindow);
}

void upload_done(int) {
    check_backdrop();
    note_route("window_close", kUploadWindow);
    window_close(kUploadWindow);
    g_eod_session = 0;
    if (gQuitWhenDone != 0) platform::set_quit_requested(true);
}

void upload_retry(int) {
    platform::set_control_text(kUploadWindow, kUploadStatusText, "");
    note_route("button_start_window", 6016);
    button_start_window(6016);
}

void upload_send(int) {
    platform::set_control_text(kUploadWindow, kUploadStatusText, "Generating Report");
    note_route("end_of_day", 1);
    end_of_day(1);
    queue_command(kUploadSessionReportCommand);
    g_daterange_for_report = 1;
}

// A logo picture chosen into the icon folder becomes preference text `pref`, shown in `text`.
// False when the choice was cancelled.
bool choose_logo(int pref, int text) {
    const std::string name = copy_picture_file("", static_cast<int16_t>(g_iconfolder));
    if (name.empty()) return false; // cancelled: nothing changes
    g_prefstring_A[pref] = name;
    if (window_state(kPreferencesWindow) == 1)
        platform::set_control_text(kPreferencesWindow, text, name);
    return true;
}

void choose_home_logo(int) {
    if (choose_logo(185, 3521)) dispose_home_pictures();
}

void choose_receipt_logo(int) {
    (void)choose_logo(81, 3522);
}

constexpr Then kSkip = Then::SkipNext;

constexpr Route kStage3[] = {
    {kEveryWindow, 1133, STEP(purchases_or_sales), kRoutedNumber, kSkip},
    {kEveryWindow, 1134, nullptr, [](int) { g_windowtoclose = kItemListWindow; }, 0, kSkip},
    {kEveryWindow, 1309, ROUTE_AS(find_transactions), 0, kSkip},
    {kEveryWindow, 1602, STEP(search_order_list), kRoutedNumber, kSkip},
    // The order list's buttons, under their old numbers too (see order_list_press).
    {kEveryWindow, 1603, STEP(close_order_list)},
    {kEveryWindow, 1703, STEP(close_order_list), kRoutedNumber, Then::GoOn, order_list_row},
    {kEveryWindow, 1604, STEP(list_queued_orders)},
    {kEveryWindow, 1704, STEP(list_queued_orders), kRoutedNumber, Then::GoOn, order_list_row},
    {kEveryWindow, 1605, STEP(list_active_orders)},
    {kEveryWindow, 1705, STEP(list_active_orders), kRoutedNumber, Then::GoOn, order_list_row},
    {kEveryWindow, 1606, STEP(take_queued_order)},
    {kEveryWindow, 1706, STEP(take_queued_order), kRoutedNumber, Then::GoOn, order_list_row},
    {kEveryWindow, 1608, ROUTE(button_browser), 25, kSkip},
    {kEveryWindow, 1609, QUEUE(kFileMenu, kFilePrint), kRoutedNumber, kSkip},
    {kEveryWindow, 1610, QUEUE(kLayoutMenu, kLayoutCustomizeReports), kRoutedNumber, kSkip},
    {kEveryWindow, 1611, ROUTE_AS(SaveBrowserLayout), 0, kSkip},
    {kEveryWindow, 1612, QUEUE(kReportExportCommand), kRoutedNumber, kSkip},
    {kEveryWindow, 2133, STEP(choose_contact), kRoutedNumber, kSkip},
    {kEveryWindow, 2134, nullptr, [](int) { g_windowtoclose = kContactListWindow; }, 0, kSkip},
    {kEveryWindow, 2222, STEP(upload_done), kRoutedNumber, kSkip},  // upload window: Done
    {kEveryWindow, 2223, STEP(upload_retry), kRoutedNumber, kSkip}, // Retry
    {kEveryWindow, 2225, STEP(upload_send), kRoutedNumber, kSkip},  // Send
    {kEveryWindow, 12333, QUEUE(kUtilitiesMenu, kUtilitiesPrinterAdministration), kRoutedNumber,
     kSkip},
    {kEveryWindow, 12334, QUEUE(kFileMenu, kFileAssignPrinters), kRoutedNumber, kSkip},
    {kEveryWindow, 12335, STEP(choose_home_logo)},
    {kEveryWindow, 12336, ROUTE_AS(BuildPrefsWindow), 0, kSkip},
    {kEveryWindow, 12337, STEP(choose_receipt_logo), kRoutedNumber, kSkip},
};

// --- stage 4, the components window --------------------------------------------------------

constexpr Route kStage4[] = {
    {kEveryWindow, 6304, ROUTE_AS(addtocomponents)},
    {kEveryWindow, 6301, nullptr, [](int) { g_windowtoclose = kComponentsWindow; }},
    {kEveryWindow, 6300, "updatecomponents",
     [](int) {
         g_windowtoclose = kComponentsWindow;
         updatecomponents();
     }},
};

// --- stage 5, by number; Stop ends the press, SkipNext goes straight to stage 7 -------------

void component_chosen(int) {
    const int row = selected_row(kComponentsWindow, 101);
    if (row == 0) return;
    note_route("component_selected", row);
    component_selected(row);
}

// "-" frees the component row shown at the selected list row.
void remove_component(int) {
    const int row = selected_row(kComponentsWindow, 101);
    if (row == 0) return;
    const std::string text = platform::list_cell(kComponentsWindow, 101, row - 1, 0); // its entry
    if (text.empty()) return;
    note_route("removecomponents", 6305);
    removecomponents(row, text);
    component_window();
}

// The options window works on the tab's record.
void options_button(int button) {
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
}

// Delete Field, Delete Control: the cell number leads the selected row's text.
void delete_selected_field(int button) {
    const std::string text = selected_text(kFieldSelectorWindow, button == 1706 ? 1701 : 1702);
    if (text.empty()) return;
    g_lastcell = static_cast<int16_t>(text_int(text.substr(0, 2)));
    note_route("savebackup", button);
    savebackup();
    queue_command(kEditMenu, kEditDeleteField); // Delete Field
}

int keyboard_shift() {
    return g_keyboard_type == 1 ? 0 : platform::control_value(kKeyboardWindow, kShiftKey);
}

constexpr Then kToStage7 = Then::SkipNext;

constexpr Route kStage5[] = {
    {kEveryWindow, {6600, 6601}, ROUTE(button_fieldedit)},
    {kEveryWindow, 101, STEP(component_chosen)}, // the components list
    {kEveryWindow, 6305, STEP(remove_component)},
    {kEveryWindow, {6800, 6879}, STEP(options_button), kRoutedNumber, Then::Stop},
    {kEveryWindow, {11000, 11090}, ROUTE(ButtonTouchKeySetup)},
    // The Field Selector's buttons (1703-1706 only when pressed there, see order_list_press).
    {kEveryWindow, 1700, ROUTE_AS(button_field_selector, 1700, 1701), kRoutedNumber, kToStage7},
    {kEveryWindow, 1701, ROUTE_AS(button_field_selector, 0, 1701), 0, kToStage7},
    {kEveryWindow, 1702, ROUTE_AS(button_control_selector, 0, 1702), 0, kToStage7},
    {kEveryWindow, 1705, ROUTE_AS(button_control_selector, 1705, 1702), kRoutedNumber, kToStage7,
     field_selector_press},
    {kEveryWindow, 1706, STEP(delete_selected_field), kRoutedNumber, kToStage7,
     field_selector_press},
    {kEveryWindow, 1707, STEP(delete_selected_field), kRoutedNumber, kToStage7},
    {kEveryWindow, {1703, 1704}, NOTHING, kRoutedNumber, kToStage7, field_selector_press},
    {kEveryWindow, {3901, 3962}, ROUTE_AS(onscreen_keyboard, argument, keyboard_shift())},
    {20, {301, 350}, ROUTE(set_listwindow_defaults)},
    {31, {301, 350}, ROUTE(set_listwindow_defaults)},
    {kEveryWindow, {301, 350}, ROUTE(set_window_defaults)},
    {kEveryWindow, {400, 426}, ROUTE(set_cell_defaults)},
    {kEveryWindow, {9001, 9023}, STEP(shared_button), kRoutedNumber, Then::Stop},
    {kEveryWindow, 1001, nullptr, [](int) { keypress_list(13); }},
};

// --- stage 6, by the window in front -------------------------------------------------------

// A record window's toolbar or palette button, and the redraw it asked for.
void record_window_button(int button) {
    button_click(static_cast<int16_t>(button));
    if (g_updatewindow != 1) return;
    g_updatewindow = 0;
    draw_record_window(g_front);
    if (gLM == 1) platform::set_port_window(43);
}

void close_order_list_window(int) {
    g_orderinformation.clear();
    g_list_function = 0;
    note_route("close_list_window", kOrderListWindow);
    close_list_window(kOrderListWindow);
}

// Sheets answer 2 for Yes, 1 for No.
void answer_sheet(int button) {
    platform::hide_window(g_front);
    note_route("handle_sheet", button);
    handle_sheet(static_cast<int16_t>(button));
}

// A key typed into the payment window's amount edit: the change follows every key, as it
// follows the pad and the quick amounts.
void amount_typed(int) {
    if (g_editfield != 20) return; // only the amount tendered
    note_route("calculate_change", kAmountEdit);
    calculate_change();
}

constexpr Route kStage6[] = {
    {{1, 4}, kEveryNumber, STEP(record_window_button)},
    {5, kAmountEdit, STEP(amount_typed)},
    {7, {4101, 4102}, STEP(shared_button)},
    {7, kEveryNumber, ROUTE(button_start_window)},
    {9, kEveryNumber, ROUTE(labelPrintButtons)},
    {11, kEveryNumber, NOTHING},
    {13, kEveryNumber, ROUTE(file_maintbutton)},
    {14, kEveryNumber, ROUTE(button_touchpadsize)},
    {15, kEveryNumber, ROUTE(button_editgiftcard)},
    {18, kEveryNumber, ROUTE(button_touchpad)},
    {32, kEveryNumber, ROUTE(button_addcustomer)},
    {33, 1002, STEP(close_order_list_window)},
    {33, kEveryNumber, NOTHING},
    {35, kEveryNumber, ROUTE(handle_reconcile)},
    {36, {INT_MIN, 2999}, ROUTE_AS(button_click_cashdrawer, 0, argument)},
    {36, kEveryNumber, NOTHING},
    {52, kEveryNumber, ROUTE(handle_find_window)},
    {53, kEveryNumber, ROUTE(button_click_payment)},
    {54, kEveryNumber, ROUTE(button_import)},
    {55, kEveryNumber, NOTHING},
    {57, kEveryNumber, ROUTE(button_scanid)},
    {58, kEveryNumber, ROUTE(button_scaninventory)},
    {59, kEveryNumber, ROUTE(button_browserlayout)},
    {60, kEveryNumber, ROUTE(button_password)},
    {62, kEveryNumber, ROUTE(button_priceround)},
    {65, kEveryNumber, ROUTE_AS(button_passwordauth, argument, 0)},
    {67, kEveryNumber, ROUTE(button_serialnum)},
    {87, kEveryNumber, ROUTE(key_giftcards)},
    {89, kEveryNumber, ROUTE(button_specialpricing)},
    {{kFirstSheetWindow, kLastSheetWindow}, kEveryNumber, STEP(answer_sheet)},
};

// --- stage 7, the Add to Order window and the preferences window -------------------------

void edit_default_item_options(int) { // edited in the options window
    g_preferenceset = 1;
    CFIndexSet(4, 403, g_prefstring_A[kPrefDefaultItemOptions]);
    gEM = 1;
    gAT = kItemsTab;
    note_route("BuildItemOptionsWnd", 134);
    BuildItemOptionsWnd();
}

constexpr Route kStage7[] = {
    {kAddToOrderWindow, kEveryNumber, ROUTE(button_additem)},
    {kPreferencesWindow, 1, QUEUE(kPreferencesDoneCommand)}, // Update
    {kPreferencesWindow, 2, ROUTE(window_close), kPreferencesWindow},
    {kPreferencesWindow, 3, ROUTE(HandleTabs)},
    {kPreferencesWindow, 23, ROUTE(update_prefs), 1},
    {kPreferencesWindow, 124, ROUTE_AS(BuildPriceRoundingWnd), 0},
    {kPreferencesWindow, 134, STEP(edit_default_item_options)},
    {kPreferencesWindow, kEveryNumber, ROUTE(keypress_prefs)}, // a preference control
};

// --- the shared toolbar, palette-style and layout-mode buttons ----------------------------

bool in_layout_mode(int, int) {
    return gLM == 1;
}

bool on_order_tab(int, int) {
    return gAT == kSalesOrderTab;
}

void pay_from_toolbar(int) {
    g_postorder = 0;
    note_route("payment", 9005);
    payment();
}

void toolbar_save(int) {
    queue_command(kFileMenu, kFileSave);
    buttontext(9010, 0);
    if (gEM == 1) {
        buttontext(9011, 1);
        buttontext(9009, 1);
    }
}

void toolbar_new_record(int) {
    const int front = platform::front_window();
    if (front == 2 || front == 3) {
        note_route("add_new_record", front);
        add_new_record();
    } else if (front == 1) {
        queue_command(kCommandMenu, kCommandNewOrder); // New Order
    }
}

// Queues a command that shows records on screen, not in a print layout.
void queue_unlaid(int16_t menu, int16_t item) {
    g_print_layout = 0;
    queue_command(menu, item);
}
#define QUEUE_UNLAID(...) nullptr, [](int) { queue_unlaid(__VA_ARGS__); }

// The layout palette's style buttons act on the clicked cell of the layer being designed.
void cell_text_color(int) { // the text colour (rows 3-5) or the background (rows 0-2)
    const int first = g_forecolor == 1 ? 3 : 0;
    color_at(g_lastcell, first, g_the_layer) = g_red;
    color_at(g_lastcell, first + 1, g_the_layer) = g_green;
    color_at(g_lastcell, first + 2, g_the_layer) = g_blue;
    g_updatewindow = 1;
}

void cell_font(int item) {
    const int16_t chosen[] = {g_fontselected, g_fontsizeselected, g_fontstyleselected};
    font_at(g_lastcell, item, g_the_layer) = chosen[item];
    g_updatewindow = 1;
}

void change_cell_action(int) {
    note_route("Menuchange_cell", g_actionselected);
    Menuchange_cell(g_actionselected, g_the_layer);
}

constexpr Route kSharedButtons[] = {
    {kEveryWindow, 1, NOTHING},
    {kEveryWindow, {33, 40}, ROUTE(layoutButtons), kRoutedNumber, Then::GoOn, in_layout_mode},
    {kEveryWindow, {33, 40}, NOTHING},
    {kEveryWindow, 9001, QUEUE_UNLAID(kDatabaseMenu, kDatabaseItems)},
    {kEveryWindow, 9002, QUEUE_UNLAID(kDatabaseMenu, kDatabaseContacts)},
    {kEveryWindow, 9003, QUEUE(kDatabaseMenu, kDatabaseSales)},
    {kEveryWindow, 9004, QUEUE_UNLAID(kCommandMenu, kCommandFinishOrder)},
    {kEveryWindow, 9005, STEP(pay_from_toolbar), kRoutedNumber, Then::GoOn, on_order_tab},
    {kEveryWindow, 9006, nullptr,
     [](int) {
         g_sessionlogon = 1;
         note_route("MakeSessionWindow", 9006);
         MakeSessionWindow();
     }},
    {kEveryWindow, 9007, nullptr,
     [](int) {
         queue_command(kFileMenu, kFilePrint);
         g_autoprint_post = 0;
     }},
    {kEveryWindow, 9008, QUEUE(kCommandMenu, kCommandListView)},
    {kEveryWindow, 9009, QUEUE(kEditMenu, kEditDeleteRecord)},
    {kEveryWindow, 9010, STEP(toolbar_save)},
    {kEveryWindow, 9011, STEP(toolbar_new_record)},
    {kEveryWindow, 9012, QUEUE(kCommandMenu, kCommandFind)},
    {kEveryWindow, 9013, QUEUE(kCommandMenu, kCommandReportBrowser)},
    {kEveryWindow, 9014, QUEUE(kOnScreenKeyboardCommand)},
    {kEveryWindow, 9015, QUEUE(kLayoutMenu, kLayoutLayoutMode)},
    {kEveryWindow, 9016, QUEUE(kEndOfDayUploadCommand)},
    {kEveryWindow, 9017, QUEUE(kEditMenu, kEditEditMode)},
    {kEveryWindow, 101, STEP(cell_font), 0},
    {kEveryWindow, 102, STEP(cell_font), 1},
    {kEveryWindow, 103, STEP(cell_font), 2},
    {kEveryWindow, 104, STEP(cell_text_color)},
    {kEveryWindow, 110, STEP(change_cell_action)},
};

} // namespace

int handlebuttons(int16_t pressed) {
    const int button = pressed;
    const int front = platform::front_window();
    g_front = front;
    if (route_stage(kStage1, front, button) == Then::Stop) return 0;
    const Then after_stage2 = route_stage(kStage2, front, button);

    // A fading notice gives way to the press.
    if (g_fadeon != 0) {
        g_fade = 0;
        fadewindow(0);
    }
    if (after_stage2 == Then::Stop) return 0;

    if (route_stage(kStage3, front, button) != Then::SkipNext) route(kStage4, front, button);

    const Then after_stage5 = route_stage(kStage5, front, button);
    if (after_stage5 == Then::Stop) return 0;
    if (after_stage5 == Then::GoOn && !route(kStage6, front, button) && front != g_activelistwindow)
        button_click(static_cast<int16_t>(button));
    if (front != g_activelistwindow) route(kStage7, front, button);
    return 0;
}

int button_click(int16_t button) {
    if (in(button, 9000, 9024)) handle_edit(g_editfield);
    route(kSharedButtons, platform::front_window(), button);
    return 0;
}
