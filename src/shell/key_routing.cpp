// Keyboard routing of the record windows and the list windows (see key_routing.h).
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/list_state.h"
#include "common/lookup.h"
#include "common/open_order.h"
#include "common/route_trace.h"
#include "common/session_state.h"
#include "shell/key_routing.h"

#include "common/alerts.h"
#include "common/dates.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/numbers.h"
#include "common/platform_wrappers.h"
#include "common/swipe_capture.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "drawer/edit_mode.h"
#include "drawer/reconcile.h"
#include "drawer/session_files.h"
#include "drawer/session_window.h"
#include "drawer/time_clock.h"
#include "layout/window_closing.h"
#include "orders/amount_requests.h"
#include "orders/order_entry.h"
#include "orders/order_scrolling.h"
#include "orders/order_stepping.h"
#include "orders/order_window_redraw.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/events.h"
#include "platform/windows.h"
#include "records/field_editing.h"
#include "records/find_window.h"
#include "records/record_windows.h"
#include "shell/dialog_routing.h"
#include "shell/menu_state.h"
#include "shell/routing_table.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "tender/card_log.h"
#include "tender/card_processing.h"
#include "tender/card_swipes.h"
#include "tender/posting.h"
#include "tender/tender_entry.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr int kEnter = 3;
constexpr int kHome = 1;
constexpr int kEnd = 4;
constexpr int kPageUp = 11;
constexpr int kPageDown = 12;
constexpr int kReturn = 13;
constexpr int kEscape = 27;
constexpr int kLeftArrow = 28;
constexpr int kRightArrow = 29;
constexpr int kUpArrow = 30;
constexpr int kDownArrow = 31;
constexpr int kTrack1Start = '%';
constexpr int kTrack2Start = ';';
constexpr int kTrackEnd = '?';
constexpr int kFirstRecord = 228; // sent by the layouts' navigation buttons
constexpr int kLastRecord = 229;

constexpr int kInPlaceField = 99;
constexpr int kAmountTenderedField = 20;
constexpr int kTipField = 18;
constexpr int kOrderDateField = 25;
constexpr int kOrderClerkField = 31;
constexpr int kOrderFieldEntries = 200; // the order field k is invoice-list entry 200 + k
constexpr size_t kClerkCardLimit = 11;  // a swipe this short is a clerk card
constexpr int kFoundListBase = 1000;    // found position p is gStack_A[1000 + p]
constexpr int kFoundListLast = 1000;
constexpr int kListScroll = 23; // the list window's scroll control
constexpr int kOrderListSearchField = 3300;
constexpr int kSearchTextSlot = 603;
constexpr int kOrderSearchSlot = 622;
constexpr int kScrollRepeatMs = 160;

// Toolbar buttons enabled once an edit on the items or contacts tab ends.
constexpr int16_t kRecordToolbarButtons[] = {9001, 9002, 9003, 9007, 9006, 9008, 9009, 9011};

bool active_order() {
    return g_orderstatus == 1;
}
bool posted_order() {
    return g_orderstatus == 2;
}

// Reads the record of a row of the item (kind 1) or contact (kind 2) table.
void read_record(int kind, int32_t row) {
    std::string name = row_file_name(kind, row);
    if (name.empty()) name = row_key(kind, row);
    const int folder = kind == 1 ? kItemFolder : kContactFolder;
    note_route("open_list", folder);
    (void)open_list(folder, kind, name); // a damaged record is set aside and shows empty
}

// One step back through the item or contact table; only items follow the found list. With
// `key_check` a row without a key falls back to row 1.
void record_back(int kind, bool key_check) {
    const int32_t count = DBCount(kind);
    int32_t row = g_last_record_A[kind] - 1;
    if (row < 1 || row > count) row = 1;
    if (kind == 1 && g_browser_selected >= 2) {
        g_browser_selected--;
        const int32_t found = gStack_A[kFoundListBase + g_browser_selected];
        if (found > 0) row = found;
    }
    if (key_check && row_key(kind, row).empty()) row = 1;
    g_last_record_A[kind] = row;
    g_lastselected_index = static_cast<int16_t>(row);
    read_record(kind, row);
}

// One step forward; past the table's end the row wraps to 1 without a read.
void record_forward(int kind) {
    const int32_t count = DBCount(kind);
    int32_t row = g_last_record_A[kind] + 1;
    if (kind == 1 && g_browser_selected >= 1 && g_browser_selected < kFoundListLast) {
        g_browser_selected++;
        const int32_t found = gStack_A[kFoundListBase + g_browser_selected];
        if (found > 0) row = found;
    }
    if (row > count) {
        g_last_record_A[kind] = 1;
        g_lastselected_index = 1;
        return;
    }
    g_last_record_A[kind] = row;
    g_lastselected_index = static_cast<int16_t>(row);
    read_record(kind, row);
}

// The first (entry 1) or last order of the order index is opened.
int32_t open_indexed_order(bool last) {
    note_route("save_order", g_ordernumber);
    (void)save_order(g_ordernumber); // reported there; stays unsaved for the next try
    const long entries = CFIndexCount(kOrderIndexList) - 1; // entry 0 is never used
    const long entry = last ? entries : 1;
    int32_t number = last ? g_nextorder_increment : 1;
    if (entry >= 1 && entry <= entries && window_state(kSellingWindow) == 1) {
        extract(static_cast<int>(entry), kOrderIndexList);
        const std::string& name = g_array_A[10];
        number = text_int(name.size() > 5 ? std::string_view(name).substr(name.size() - 5) : name);
    }
    note_route("open_order", number);
    if (open_order(0, number) != 0) clear_data();
    return number;
}

// Step 1 and 2 of keypress: Return, Enter and the amount being typed.
void finish_entry(int key, int field) {
    if (key == kEnter || key == kReturn) {
        const bool record_tab = gAT == kItemsTab || gAT == kContactsTab;
        if (record_tab && platform::control_exists(platform::front_window(), kInPlaceField)) {
            // Return in a record field acts as Tab: the edit ends and the next field opens.
            platform::current_event().kind = platform::kNullEvent;
            handle_keys(9);
        } else if (record_tab || gAT == kSalesOrderTab || gAT == kHomeTab) {
            if (platform::control_exists(platform::front_window(), kInPlaceField) ||
                window_state(kEditFieldWindow) == 1)
                handle_edit(static_cast<int16_t>(field));
            if (gAT == kItemsTab || gAT == kContactsTab)
                for (int16_t b : kRecordToolbarButtons)
                    buttontext(b, 1);
        } else if (gAT == kPaymentsTab) {
            g_find_again = 0;
            handle_edit(static_cast<int16_t>(field));
            if (field == kAmountTenderedField && text_value(g_editfieldstring) != 0) {
                g_lastpaymenttype = 1; // cash
                note_route("post_to_complete", 1);
                post_to_complete();
            }
            if (field == kTipField) {
                note_route("update_tips", 0);
                update_tips();
            }
        }
    } else if (field == kAmountTenderedField) {
        note_route("calculate_change", key);
        calculate_change();
    }
}

// Starts a track-2 capture from its sentinel.
void start_track2() {
    g_cctrackdata.clear();
    g_cctrackdata2.clear();
    g_creditcard_scanned = 2;
    g_creditcard_track = 2;
    gLastCardScan = platform::tick_count();
}

// The end sentinel: track 1 gives way to track 2, track 2 completes the swipe. True when the
// swipe is complete.
bool end_sentinel() {
    if (g_creditcard_scanned == 1) {
        g_creditcard_scanned = 2;
    } else if (g_creditcard_scanned == 2) {
        g_creditcard_scanned = 0;
        g_valid_creditcard_scanned = 1;
        return true;
    }
    return false;
}

// A short swipe is a clerk card: the clerk is looked up and, when found, logged on by 262.
void clerk_card() {
    note_route("scan_clerk", static_cast<int>(g_cctrackdata.size()));
    if (scan_clerk(stripmagcard(g_cctrackdata, 0, 0)) == 0)
        queue_command(kClerkSwipeNewOrderCommand); // 0: an employee
}

// Step 4: the character joins the capture.
void capture(int key) {
    if (g_creditcard_scanned != 0 && g_cctrackdata.size() < kSwipeBufferLimit &&
        key != kTrack1Start)
        g_cctrackdata.push_back(static_cast<char>(key));
    if (g_creditcard_track != 0) {
        g_creditcard_track--;
        if (key != kTrack1Start && g_cctrackdata2.size() < kSwipeBufferLimit)
            g_cctrackdata2.push_back(static_cast<char>(key));
    }
}

// Step 5: the tab's window shows the record or order stepped to.
void redraw_after_step(bool order_step, int32_t order) {
    if (g_lastselected_index >= 1 && (gAT == kItemsTab || gAT == kContactsTab)) {
        g_start_line = 0;
        if (gAT == kItemsTab) {
            note_route("print_item_window", 2);
            print_item_window(2);
        } else {
            note_route("print_contact_window", 3);
            print_contact_window(3);
        }
    } else if (gAT == kSalesOrderTab && order_step) {
        g_last_record_A[3] = order;
        note_route("print_window", 1);
        print_window(1);
    }
}

void select_list_row(int w, int32_t row) {
    g_startat_in_list = std::max<int32_t>(1, row);
    platform::set_control_value(w, kListScroll, g_startat_in_list);
    g_lastselected_index = static_cast<int16_t>(g_startat_in_list);
    g_keyscroll = 3;
}

// What a key of keypress stepped to: another record, or another order of the index.
struct Step {
    bool record = false;
    bool order = false;
    int32_t order_number = 0;
};
Step g_step; // of the key being handled

void step_back(int) {
    record_back(gAT, true);
    g_step.record = true;
}

void step_forward(int) {
    record_forward(gAT);
    g_step.record = true;
}

// 228 and 229: the first or the last record of the tab's table.
void step_to_end(int key) {
    const int32_t row = key == kLastRecord ? std::max<int32_t>(1, DBCount(gAT)) : 1;
    g_lastselected_index = static_cast<int16_t>(row);
    g_last_record_A[gAT] = row;
    read_record(gAT, row);
    g_step.record = true;
}

void order_to_end(int key) {
    g_step.order_number = open_indexed_order(key == kLastRecord);
    g_step.record = g_step.order = true;
}

void track2_sentinel(int) {
    if (g_creditcard_scanned != 0) return;
    if (active_order())
        start_track2();
    else if (gAT != kContactsTab && posted_order())
        it_is_posted();
}

// A complete swipe of a clerk card on the order tab pays nothing: it logs the clerk on.
void order_end_sentinel(int) {
    if (end_sentinel() && gAT == kSalesOrderTab && g_cctrackdata.size() <= kClerkCardLimit) {
        g_valid_creditcard_scanned = 0;
        clerk_card();
    }
}

void home_end_sentinel(int) {
    if (!g_cctrackdata.empty() && g_cctrackdata.size() <= kClerkCardLimit) clerk_card();
    g_cctrackdata.clear();
}

bool with_active_order(int, int) {
    return active_order();
}

bool with_posted_order(int, int) {
    return posted_order();
}

constexpr Numbers kRecordTabs{kItemsTab, kContactsTab};     // tabs 1 and 2
constexpr Numbers kOrderTabs{kSalesOrderTab, kPaymentsTab}; // tabs 3 and 4

// The keys of the record windows by the active tab (the row's window) and the key. A key that
// has rows but none for the tab does nothing; a key without rows also ends list scrolling.
constexpr Route kRecordKeys[] = {
    {kRecordTabs, kLeftArrow, STEP(step_back)},
    {kRecordTabs, kRightArrow, STEP(step_forward)},
    {kSalesOrderTab, kLeftArrow, ROUTE(KeyNextOrder), 0},
    {kHomeTab, kLeftArrow, ROUTE(KeyNextOrder), 0},
    {kSalesOrderTab, kRightArrow, ROUTE(KeyNextOrder), 1},
    {kHomeTab, kRightArrow, ROUTE(KeyNextOrder), 1},
    {kEveryWindow, kUpArrow, ROUTE_AS(scroll_order_up), 0},
    {kEveryWindow, kDownArrow, ROUTE_AS(scroll_order_down), 0},
    // The card-swipe sentinels (see the state machine in key_routing.h).
    {kContactsTab, kTrack1Start, ROUTE_AS(cardscan_started), 0},
    {kOrderTabs, kTrack1Start, ROUTE_AS(cardscan_started), 0, Then::GoOn, with_active_order},
    {kOrderTabs, kTrack1Start, ROUTE_AS(it_is_posted), 0, Then::GoOn, with_posted_order},
    {kContactsTab, kTrack2Start, STEP(track2_sentinel)},
    {kOrderTabs, kTrack2Start, STEP(track2_sentinel)},
    {kContactsTab, kTrackEnd, nullptr, [](int) { end_sentinel(); }},
    {kOrderTabs, kTrackEnd, STEP(order_end_sentinel), kRoutedNumber, Then::GoOn, with_active_order},
    {kHomeTab, kTrackEnd, STEP(home_end_sentinel)},
    {kRecordTabs, {kFirstRecord, kLastRecord}, STEP(step_to_end)},
    {kSalesOrderTab, {kFirstRecord, kLastRecord}, STEP(order_to_end)},
    // Keys with rows above do nothing more on the other tabs.
    {kEveryWindow, kReturn, NOTHING},
    {kEveryWindow, {kLeftArrow, kRightArrow}, NOTHING},
    {kEveryWindow, kTrack1Start, NOTHING},
    {kEveryWindow, kTrack2Start, NOTHING},
    {kEveryWindow, kTrackEnd, NOTHING},
    {kEveryWindow, {kFirstRecord, kLastRecord}, NOTHING},
};

} // namespace

int keypress(int key) {
    if (gLM == 1) {
        if (key == kReturn) handle_keys(9);
        return 0;
    }
    const int front = platform::front_window();
    const int field = front >= 0 && front < kEditStateWindows ? gEFS_A[front] : 0;
    if (key != kEscape) finish_entry(key, field);
    // Return with the order's date picker open stores the date and is done.
    if (key == kReturn && gAT == kSalesOrderTab && gDateControl != 0) {
        close_date_button();
        return 0;
    }
    const Step outer = g_step; // a handler may type a key of its own
    g_step = {};
    if (!route(kRecordKeys, gAT, key)) g_keyscroll = 0;
    const Step step = g_step;
    g_step = outer;
    capture(key);
    if (step.record) redraw_after_step(step.order, step.order_number);
    return 0;
}

int keypresslist(int key) {
    if (gLM == 1) return 0;
    g_keyscroll = 0;
    const int w = g_activelistwindow;
    platform::select_window(w);
    const int32_t count = DBCount(gAT);
    switch (key) {
    case kHome:
        select_list_row(w, 1);
        break;
    case kEnd:
        select_list_row(w, count - g_linesinscroll);
        break;
    case kPageUp:
        select_list_row(w, g_startat_in_list + 1 - g_linesinscroll);
        break;
    case kPageDown:
        select_list_row(w, g_startat_in_list + g_linesinscroll - 1);
        break;
    case kReturn:
        platform::set_keyboard_focus(w, 201);
        platform::set_keyboard_focus(w, 200);
        break;
    case kLeftArrow: // the row above; the list follows when it leaves the page
        if (g_lastselected_index >= 2) {
            g_lastselected_index--;
            g_keyscroll = 5;
        }
        if (g_lastselected_index < g_startat_in_list) select_list_row(w, g_lastselected_index);
        break;
    case kRightArrow: // the row below; at the last row the list stays on it
        if (g_lastselected_index + 1 >= count) {
            select_list_row(w, count);
            break;
        }
        g_lastselected_index++;
        g_keyscroll = 6;
        if (g_lastselected_index > g_startat_in_list + g_total_showing - 1) {
            g_startat_in_list = g_lastselected_index - g_total_showing + 1;
            platform::set_control_value(w, kListScroll, g_startat_in_list);
            g_keyscroll = 3;
        }
        break;
    case kUpArrow:
        g_keyscroll = 2;
        break;
    case kDownArrow:
        g_keyscroll = 1;
        break;
    default:
        break;
    }
    return 0;
}

int keypress_list(int key) {
    if (key != kReturn && key != kEnter) return 0;
    note_route("window_position", 33);
    window_position(33);
    const std::string text = strip_return(platform::control_text(33, kOrderListSearchField));
    if (!text.empty()) g_array_A[kSearchTextSlot] = text;
    switch (g_list_function) {
    case 1: // choose a clerk for the order
        if (!g_current_clerk.empty())
            CFIndexSet(g_invoice_array, kOrderFieldEntries + kOrderClerkField, g_current_clerk);
        gWR = 1;
        queue_command(g_pref_A[kPrefAddItemsByScan] == 1 ? kAddItemsWindowCommand
                                                         : kShowOrderCommand);
        break;
    case 4: // a choice into the order window's field 99
        platform::select_window(kSellingWindow);
        platform::set_control_text(1, kInPlaceField, g_array_A[kSearchTextSlot]);
        handle_edit(kInPlaceField);
        break;
    case 5: // order information
        gactiveWnd = kSellingWindow;
        queue_command(kListFinishOrderCommand);
        g_orderinformation = text;
        break;
    case 6: // search the order list
        g_array_A[kOrderSearchSlot] = text;
        note_route("find_OrderList", 0);
        find_OrderList();
        break;
    default:
        break;
    }
    return 0;
}

int close_date_button(int) {
    const int w = platform::front_window();
    const int field = gDateControl;
    if (field != 0) {
        DateTime chosen;
        if (GetControlClockDate(w, field, chosen) == 0) {
            const int64_t seconds = seconds_of(chosen);
            const std::string date = short_date(seconds);
            set_field_cell(field, gAT, date + "  : " + seconds_text(seconds));
            CFIndexSet(g_invoice_array, kOrderFieldEntries + field, date);
        }
        platform::dispose_control(w, field);
        gWR = 1;
        if (field == kOrderDateField) {
            g_qty_change = 2;
            queue_command(kSaveOrderRecordCommand);
        }
    }
    gDateControl = 0;
    return 0;
}

int ScrollDatabase(int direction) {
    const bool back = direction == 0;
    do {
        if (gAT == kItemsTab || gAT == kContactsTab) {
            back ? record_back(gAT, false) : record_forward(gAT);
            if (gAT == kItemsTab) {
                note_route("print_item_window", 2);
                print_item_window(2);
            } else {
                note_route("print_contact_window", 3);
                print_contact_window(3);
            }
        } else if (gAT == kSalesOrderTab || gAT == kHomeTab) {
            note_route("KeyNextOrder", back ? 0 : 1);
            KeyNextOrder(back ? 0 : 1);
            note_route("print_window", 1);
            print_window(1);
        }
        if (!platform::mouse_button_down()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(kScrollRepeatMs));
        platform::poll_input();
    } while (platform::mouse_button_down());
    return 0;
}

int handle_scroll_Selection() {
    return 0;
}
