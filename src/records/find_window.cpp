// The find window and the customer pick of the contact list (see find_window.h).
#include "records/find_window.h"

#include "common/alerts.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/list_state.h"
#include "common/lookup.h"
#include "common/menu_command_state.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "common/platform_wrappers.h"
#include "common/report_state.h"
#include "common/tender_state.h"
#include "common/upcalls.h"
#include "exchange/kiosk_orders.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/window_placement.h"
#include "orders/add_item_window.h"
#include "orders/order_lookup.h"
#include "orders/order_numbers.h"
#include "orders/order_window_redraw.h"
#include "orders/price_shortcuts.h"
#include "orders/quick_add.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "records/add_contact.h"
#include "records/field_editing.h"
#include "records/record_ids.h"
#include "records/record_save.h"
#include "records/record_windows.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "tender/card_swipes.h"

namespace {

constexpr int kWindow = kFindWindow;
constexpr int kFind = 501;
constexpr int kDone = 502;
constexpr int kSearchField = 504;
constexpr int kWidth = 400;
constexpr int kHeight = 90;

// Search kinds (g_find_database).
constexpr int16_t kFindItems = 3;
constexpr int16_t kFindContacts = 4;
constexpr int16_t kFindOrders = 5;

// Codes of window 52 besides its controls.
constexpr int kEnterKey = 3;
constexpr int kTabKey = 9;
constexpr int kPageUpKey = 11;
constexpr int kPageDownKey = 12;
constexpr int kReturnKey = 13;
constexpr int kEscapeKey = 27;
// These two are virtual key codes, while 3 and 13 above are characters; handle_find_window takes
// all four as the order to search.
constexpr int kReturnKeyCode = 36;
constexpr int kKeypadEnterKeyCode = 76;

constexpr int16_t kMessageBeside = 4; // message window placement beside the window
constexpr uint32_t kItemListChanged = 3;
constexpr uint32_t kContactListChanged = 5;

// The contact list window and the codes that reach button_scanid.
constexpr int kContactIdField = 8101;
constexpr int kPickContact = 5700;
constexpr int kCancelPick = 5701;
constexpr int kShowMatches = 5704;
constexpr int kPickWalkIn = 5705;
constexpr int kOfferKeyboard = 5706;
constexpr int kNewContact = 5707;
constexpr int16_t kAssignContactCommand = 234;
constexpr int16_t kAddItemCommand = 1004;

// Takes the sides as left, top, right, bottom, while make_rect wants top, left, bottom, right.
// ltrb(20, 20, 80, 42) is thus a button 60 wide and 22 high.
platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(top, left, bottom, right);
}

void bold_font(int control, int size) {
    platform::ControlFont f;
    f.font = platform::kArialFont;
    f.size = size;
    f.style = platform::kBold;
    if (control == kSearchField) f.just = platform::TextJust::Left;
    platform::set_control_font(kWindow, control, f);
}

void select_search_text() {
    platform::set_keyboard_focus(kWindow, kSearchField);
    platform::select_control_text(kWindow, kSearchField);
}

// Tab and title follow the kind; kinds without a title leave both.
void follow_kind() {
    switch (g_find_database) {
    case kFindItems:
        gAT = kItemsTab;
        platform::set_window_title(kWindow, "Find an Item");
        break;
    case kFindContacts:
        gAT = kContactsTab;
        platform::set_window_title(kWindow, "Find a Contact");
        break;
    case kFindOrders:
        gAT = kSalesOrderTab;
        platform::set_window_title(kWindow, "Find an Order");
        break;
    default:
        break;
    }
}

// Changes the title alone: follow_kind also moves gAT, so the tab is put back. After a page key
// the tab therefore stays on the previous kind until the next event of the window runs follow_kind
// again.
void kind_title() {
    const int16_t tab = gAT;
    follow_kind();
    gAT = tab;
}

// g_lastfound_index needs no reset here: with the last text empty, the next search that has text
// takes the new-text branch in search, which sets the row back to 1.
void start_over() {
    g_total_found = 0;
    g_searchallrecords = 0;
    g_last_found_string.clear();
}

void not_found(const std::string& text) {
    // The last text is kept only after a success, so equality means that this text was found
    // before and has now run out. The test has to come before the text is cleared below.
    const bool again = text == g_last_found_string;
    SaySomething(again ? "No more Found" : "Cannot Find");
    message(again ? "No more found : ' " + text + " '" : "' " + text + " ' was not found",
            int16_t(kWindow), kMessageBeside);
    checkkeyboard(0);
    g_total_found = 0;
    g_startat_in_list = 1;
    g_lastfound_index = 1;
    // With the text forgotten, the same words typed again count as a new search from row 1.
    g_last_found_string.clear();
    select_search_text();
}

void show_found(int table, int32_t row) {
    // Open edits belong to the record still loaded, so they end before the row number moves to the
    // found one.
    end_record_edits();
    g_last_record_A[size_t(table)] = row;
    if (table == kItemsTab)
        MakeItemWindow();
    else
        MakeContactWindow();
    // The change event is posted only when the record could be read, a flag tested after the
    // record window has been made.
    if (g_record_unreadable[size_t(table)] == 0)
        PostWindowUserEvent(platform::kEventClassUser,
                            table == kItemsTab ? kItemListChanged : kContactListChanged);
    // The record window has just been made or brought up; the find window goes back in front so
    // that the user can search on.
    platform::select_window(kWindow);
}

// Looks up the typed text in the table that gAT names, not g_find_database, so follow_kind must
// have run first. Success ends with the found row and text stored for a find again, and failure
// goes through not_found, which drops both.
void search() {
    platform::select_window(kWindow);
    const std::string text =
        stripmagcard(platform::control_text(kWindow, kSearchField), kSearchField, kWindow);
    // An empty field finds nothing: it redraws the window of the active tab and forgets the last
    // text, so the next search is a new one.
    if (text.empty()) {
        if (gAT == kItemsTab) print_item_window(kItemsWindow);
        if (gAT == kContactsTab) print_contact_window(kContactsWindow);
        if (gAT == kSalesOrderTab) print_window(kSellingWindow);
        g_startat_in_list = 1;
        g_last_found_string.clear();
        return;
    }
    if (text != g_last_found_string) {
        g_total_found = 0;
        g_searchallorders = 0;
        g_searchallrecords = 0;
        g_startat_in_list = 1;
        g_lastfound_index = 1;
    } else {
        // The same text again moves the start one row on: after a hit in row 7 the lookup begins
        // at row 8.
        ++g_lastfound_index;
    }
    // The home tab has no records of its own to search and counts as the order tab; other tabs end
    // the search without a message.
    if (gAT == kHomeTab) gAT = kSalesOrderTab;
    if (gAT != kItemsTab && gAT != kContactsTab && gAT != kSalesOrderTab) return;

    int32_t row = 0;
    if (gAT == kSalesOrderTab) {
        // In this mode the hook, when set, replaces the built-in search. A positive result becomes
        // the row, 0 ends the search with the stored state as it is, and a negative one leaves row
        // at 0 and is reported as not found.
        if (g_keldaron == 1) {
            const int r = g_photo_lab_search ? g_photo_lab_search(text)
                                             : search_keldaron_order_filename(text);
            if (r == 0) return; // reported by the import
            if (r > 0) row = r;
        } else if (search_order_filename(text, 0) == 0) {
            // 1 only marks success here, as search_order_filename returns a status and no row.
            row = 1;
        }
    } else {
        row = record_index_find(gAT, g_lastfound_index, text);
        if (row < 1) {
            // Nothing from the start row onwards, so the lookup wraps to row 1. If row 7 holds the
            // only match, a find again from row 8 comes round to row 7 and shows it once more.
            row = record_index_find(gAT, 1, text);
            if (g_searchallrecords == 0) {
                g_lastfound_index = 1;
                g_searchallrecords = 1;
            }
        }
        // A record saved at another station since the rows were built.
        if (row < 1) row = resolve_record_id(gAT, text);
    }
    if (row < 1) {
        not_found(text);
        return;
    }

    check_backdrop();
    ++g_total_found;
    g_search_array = gAT;
    // This global takes 16 bits, so a larger row is capped: row 40000 is stored as 32767, while
    // g_lastfound_index keeps 40000 for the next find.
    g_lastselected_index = int16_t(std::min<int32_t>(row, INT16_MAX));
    g_lastfound_index = row;
    // Storing the text is what turns the next search for it into a find again; it is done only
    // after a hit.
    g_last_found_string = text;
    if (gAT == kItemsTab || gAT == kContactsTab)
        show_found(gAT, row);
    else
        g_last_record_A[kSalesOrderTab] = row;
    // An order opened by its number is already in the selling window: nothing more opens.
    select_search_text();
    checkkeyboard(2);
}

// Closes the window and hands the front back to the window noted by build_findwindow, provided
// that one still exists. The search state is dropped, so a reopened window starts from row 1.
void close_find() {
    check_backdrop();
    up::window_close(kWindow);
    if (g_find_callwindow != 0 && platform::window_exists(g_find_callwindow))
        platform::select_window(g_find_callwindow);
    gWR = 1;
    g_last_found_string.clear();
    g_lastfound_index = 1;
    g_startat_in_list = 1;
}

// The kinds run 5, 4, 3, 1, 0 and then 5 again. 0 and 1 have no title, so stepping onto them
// leaves the old title standing.
int16_t page_up(int16_t kind) {
    switch (kind) {
    case kFindOrders:
        return kFindContacts;
    case kFindContacts:
        return kFindItems;
    case kFindItems:
        return 1;
    case 1:
        return 0;
    default:
        return kFindOrders;
    }
}

// The kinds run 0, 1, 3, 4, 5 and then 1. This is not the exact reverse of page_up, since going
// down from 5 leads to 1 and not to 0.
int16_t page_down(int16_t kind) {
    switch (kind) {
    case 0:
        return 1;
    case 1:
        return kFindItems;
    case kFindItems:
        return kFindContacts;
    case kFindContacts:
        return kFindOrders;
    default:
        return 1;
    }
}

// The customer of a new order is picked.
void pick_contact(const std::string& id) {
    if (id.empty()) return;
    constexpr int kPickList = 4;
    CFIndexClear(kPickList);
    // Opening the contact into list 4 is the check that the ID exists. On failure the window stays
    // open with the ID selected for retyping, and no order or customer state has changed yet.
    if (open_list(g_customer_database_folder, kPickList, id) != 0) {
        platform::set_keyboard_focus(kContactListWindow, kContactIdField);
        platform::select_control_text(kContactListWindow, kContactIdField);
        return;
    }
    g_cust_id = id;
    g_account_for_order = id;
    check_backdrop();
    up::window_close(kContactListWindow);
    g_customerpicked = 1;
    g_customer_for_order = int16_t(g_last_record_A[kContactsTab]);
    // A customer chosen for the existing order is assigned by the queued command; otherwise the
    // pick starts a new order at once and draws the selling window.
    if (g_select_newcustomer != 0) {
        g_lastselected_index = int16_t(std::min<int32_t>(g_last_record_A[kContactsTab], INT16_MAX));
        queue_command(kAssignContactCommand);
    } else {
        start_new_order();
        print_window(kSellingWindow);
    }
}

} // namespace

void end_record_edits() {
    for (int w : {kItemsWindow, kContactsWindow}) {
        if (gACombo_A[size_t(w)] != 0) {
            // Each flag is cleared before its closing call, so a nested call of this function from
            // there finds nothing left to end.
            gACombo_A[size_t(w)] = 0;
            close_combo(int16_t(w), "");
        }
        if (gAE_A[size_t(w)] != 0) {
            gAE_A[size_t(w)] = 0;
            EditDone(int16_t(w), g_editfield);
        }
    }
}

int build_findwindow() {
    // Noted before backdrop and the new window can change which window is in front; close_find
    // returns to it.
    g_find_callwindow = platform::front_window();
    backdrop();
    // Both the state table and the real window are asked, so a window that has gone while still
    // marked open is built again.
    if (window_state(kWindow) == kWindowClosed || !platform::window_exists(kWindow)) {
        checkkeyboard(0);
        g_startat_in_list = 1;
        platform::Rect r;
        SetWindowSize(4, kWindow, r, kHeight, kWidth);
        if (platform::create_window(kWindow, platform::WindowKind::Document, r, "Find") != 0)
            return 0;
        build_find_controls();
        g_windowopen_A[kWindow] = kWindowOpen;
    }
    platform::select_window(kWindow);
    platform::set_keyboard_focus(kWindow, kSearchField);
    // Also runs when the window was already open, so calling it up once more begins a new search
    // even for the same text.
    g_last_found_string.clear();
    if (gAT == kItemsTab) {
        g_find_database = kFindItems;
        platform::set_window_title(kWindow, "Enter the Item ID");
    } else if (gAT == kContactsTab) {
        g_find_database = kFindContacts;
        platform::set_window_title(kWindow, "Enter the Contact ID");
    } else {
        // Every tab other than items and contacts searches orders. The titles set here last until
        // the first event, when follow_kind replaces them with its own.
        g_find_database = kFindOrders;
        platform::set_window_title(kWindow, "Enter the Order Number to Locate");
    }
    return 0;
}

int build_find_controls() {
    const int width = platform::window_port_rect(kWindow).width();
    using platform::ControlKind;
    platform::create_control(kWindow, kFind, ControlKind::PushButton, ltrb(20, 20, 80, 42), "Find");
    // Done is placed from the right edge of the window's actual width: at 400 it spans 320 to 385.
    platform::create_control(kWindow, kDone, ControlKind::PushButton,
                             ltrb(width - 80, 20, width - 15, 42), "Done");
    platform::create_control(kWindow, kSearchField, ControlKind::EditText, ltrb(110, 24, 300, 42));
    EUTCInstallReturnKeyToTabKeyFilter(kWindow, kSearchField);
    bold_font(kFind, 14);
    bold_font(kDone, 14);
    bold_font(kSearchField, 16);
    platform::set_default_button(kWindow, kFind);
    platform::set_keyboard_focus(kWindow, kSearchField);
    return 0;
}

int handle_find_window(int key) {
    if (!platform::window_exists(kWindow)) {
        g_find_again = 0;
        return 0;
    }
    // Escape is turned into Done before the switch, so both close the window by the same path.
    if (key == kEscapeKey) key = kDone;
    if (key == kTabKey) {
        // Tab goes round items, contacts and orders. From 0 or 1, which only the page keys reach,
        // it goes to items.
        g_find_database = g_find_database == kFindItems      ? kFindContacts
                          : g_find_database == kFindContacts ? kFindOrders
                                                             : kFindItems;
        g_total_found = 0;
        g_last_found_string.clear();
        g_searchallrecords = 0;
    }
    // Must precede the switch, because search picks its table by gAT. It also undoes a tab change
    // made elsewhere since the last event.
    follow_kind();
    switch (key) {
    case kEnterKey:
    case kReturnKey:
    case kReturnKeyCode:
    case kKeypadEnterKeyCode:
    case kFind:
        search();
        break;
    case kDone:
        close_find();
        break;
    case kPageUpKey:
    case kPageDownKey:
        g_find_database = key == kPageUpKey ? page_up(g_find_database) : page_down(g_find_database);
        start_over();
        kind_title();
        break;
    default:
        break;
    }
    g_find_again = 0;
    return 0;
}

int load_orders() {
    return 0;
}

int keypress_find_window() {
    return 0;
}

// Serves the contact list window and does nothing while that is closed. Cancel is dealt with
// first, before the ID field is read; the other codes share the ID read below, except the walk-in
// pick, which brings its own.
int button_scanid(int key) {
    if (window_state(kContactListWindow) == kWindowClosed) return 0;
    if (key == kEscapeKey || key == kCancelPick) {
        check_backdrop();
        // Dropping this flag keeps a later pick from being taken as a change of customer on the
        // current order.
        g_select_newcustomer = 0;
        checkkeyboard(1);
        // The window is only marked for closing here, not closed.
        g_windowtoclose = int16_t(kContactListWindow);
        g_swiped = 0;
        if (platform::window_exists(kSellingWindow)) platform::select_window(kSellingWindow);
        return 0;
    }
    const std::string id =
        stripmaggiftcard(platform::control_text(kContactListWindow, kContactIdField),
                         kContactIdField, kContactListWindow);
    switch (key) {
    case kShowMatches:
        showbrowser_match(0, id);
        break;
    case kOfferKeyboard:
        checkkeyboard(0);
        break;
    case kNewContact:
        if (window_state(kScanIdWindow) != kWindowClosed) up::window_close(kScanIdWindow);
        // Set before the window is built, so the flag already stands while BuildAddCustomerWnd
        // runs.
        g_start_new_order_new_customer = 1;
        BuildAddCustomerWnd();
        break;
    case kEnterKey:
    case kReturnKey:
    case kPickContact:
        pick_contact(id);
        break;
    case kPickWalkIn:
        // The fixed ID passes the same check as a typed one, so a contact record with this name
        // has to exist for the pick to succeed.
        pick_contact("_SALES");
        break;
    default:
        break;
    }
    return 0;
}

int add_from_browser() {
    // The browser's remembered search is dropped in every case, even when no item gets added
    // below.
    g_last_browser_search_data.clear();
    g_last_browser_search_field = 0;
    const int front = platform::front_window();
    if (front == kReportBrowserWindow) {
        g_return_to_main = int16_t(kReportBrowserWindow);
        return 0;
    }
    if (front != kSellingWindow || gAT != kSalesOrderTab) return 0;
    // Only an order with status 1 accepts items; otherwise the notice is shown and the order stays
    // unchanged.
    if (g_orderstatus != 1) {
        it_is_posted();
        return 0;
    }
    if (gSM == 1) {
        queue_command(kAddItemCommand, 1);
        g_lastcell = 1;
    } else {
        addusing_browser();
    }
    return 0;
}
