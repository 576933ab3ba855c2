// Starting a new order: filing the open one, choosing the number, and building the header.
#include "orders/order_numbers.h"

#include "common/alerts.h"
#include "common/card_tracks.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/order_lines.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/program_names.h"
#include "common/session_state.h"
#include "common/swipe_capture.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "drawer/session_files.h"
#include "exchange/kiosk_link.h"
#include "exchange/kiosk_orders.h"
#include "orders/add_item.h"
#include "orders/line_clipboard.h"
#include "orders/line_record.h"
#include "platform/app.h"
#include "platform/draw.h"
#include "platform/menus.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "tender/card_on_file.h"
#include "tender/tender_entry.h"

#include "tender/card_swipes.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"
#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

// Replaces the open order with a new, empty one: the old order is filed, a number is chosen, the
// invoice list and the order column of the field grid are emptied, and the header is filled in.
// The steps pass data mostly through globals, so their sequence in start_new_order matters. The
// contact record read by build_contact_header stays in list 4 for set_levels, and the invoice
// number must exist before stamp_header writes it. The grid is the working copy; its fields reach
// the invoice list only after the stamps and levels are in place.
constexpr int kContactList = 4;  // the contact record read for the header
constexpr int kContactTable = 2; // the contacts table of the field grid
constexpr int kHeaderFields = 30;
constexpr int kOrderFieldsCleared = 200;
// Fields 1 to 100 fill entries 201 to 300 of the invoice list. A larger count would run into the
// payment entries from 301, so the grid cells above 100 are emptied but not stored.
constexpr int kOrderFieldsStored = 100;

// Order fields.
constexpr int kFieldContactId = 1;
constexpr int kFieldName = 2;
constexpr int kFieldTerms = 13;
constexpr int kFieldLevel = 14;
constexpr int kFieldTaxLevel = 15;
constexpr int kFieldDate = 24;
constexpr int kFieldSecondDate = 25;
constexpr int kFieldChanged = 26;
constexpr int kField27 = 27;
constexpr int kFieldLocation = 28;
constexpr int kFieldStatus = 29;
constexpr int kFieldInvoice = 30;
constexpr int kFieldClerk = 31;
constexpr int kField39 = 39;
constexpr int kFieldOrderType = 58;
constexpr int kField62 = 62;
constexpr int kField63 = 63;
constexpr int kFieldUser = 86;
constexpr int kFieldCard = 95;
constexpr int kFieldNextQuantity = 98;

// Contact record fields.
constexpr int kContactTerms = 24;
constexpr int kContactPoints = 82;
constexpr int kContactCard = 95;
constexpr int kContactField25 = 25;
constexpr int kContactField26 = 26;

// Invoice-list entries.
constexpr int kEntryFolderPath = 309;
constexpr int kEntryCardReference = 362;
constexpr int kEntryCardMark = 363;
constexpr size_t kStoredCardMinimum = 6; // a shorter field 95 is no stored card

constexpr int kSelectingWindow = 1;
constexpr int16_t kHomeEntryCommand = 618; // the focus into the home window's entry cell
constexpr int16_t kPlacementBeside = 4;
constexpr int kPhotoLabFolder = 25;
constexpr int kPreferencesFolder = 24;

void set_order_field(int field, const std::string& text) {
    set_field_cell(field, kOrderTable, text);
}

const std::string& order_field(int field) {
    return field_cell(field, kOrderTable);
}

void clear_order_fields(int last) {
    for (int k = 1; k <= last; ++k)
        set_field_cell(k, kOrderTable, "");
}

// does_order_exist answers 0 for a file that is there, so the comparison turns its result round.
bool order_file_present(int32_t number, int folder) {
    return does_order_exist(number, folder) == 0;
}

// Invariant 2: the number an empty order freed may be handed out again only while no other file
// of it exists.
bool freed_number_reusable(int32_t number) {
    // Zero doubles as the training number and as the mark for no freed number.
    if (number <= 0) return false;
    if (order_file_present(number, kCompletedOrdersFolder)) return false;
    if (order_file_present(number, kQueuedOrdersFolder)) return false;
    if (!order_file_present(number, kActiveOrdersFolder)) return true;
    constexpr int kScratchList = 0;
    // A file among the open orders is acceptable only while its first line is empty. One that
    // cannot be opened counts as in use, because its lines are unknown.
    if (open_ordercopy(number, kActiveOrdersFolder) != 0) return false;
    return CFIndexGet(kScratchList, 1).empty(); // still the empty order that freed it
}

// Stricter than freed_number_reusable: a file in one of the three folders rules the number out,
// even if the order in it is empty.
bool number_taken(int32_t number) {
    return order_file_present(number, kActiveOrdersFolder) ||
           order_file_present(number, kCompletedOrdersFolder) ||
           order_file_present(number, kQueuedOrdersFolder);
}

// Invariant 4: nothing stays loaded when no number could be had.
void leave_no_order(const std::string& why) {
    // Both update flags go to 0 along with the number and the file name, so that the next redraw
    // does not take the emptied list for a new order waiting to be filed.
    EZStopAlert("Cannot create an Order", why);
    g_ordernumber = 0;
    g_open_order_record = 0;
    clear_data();
    g_sales_order_file.clear();
    g_orderstatus = 0;
    g_update_order = 0;
    g_save_new_order = 0;
    g_orderstarted = 0;
}

// Step 9: the number of the new order, or -1 when none could be had.
int32_t choose_number() {
    g_orderstarted = 1;
    // A reference, not a copy: setting freed to 0 below clears the global of the current mode, so
    // the same freed number is not handed out again by the next start.
    int32_t& freed = gSM == 1 ? g_podeleted_order : g_deleted_order;
    if ((gSM == 0 || gSM == 1) && freed != 0 && freed_number_reusable(freed)) {
        int32_t number = freed;
        freed = 0;
        return number;
    }
    if (g_training_mode == 1) {
        g_nextorder_increment = 0;
        return 0;
    }
    if (read_next_order() != 0) {
        leave_no_order("The order counter could not be read or written.");
        return -1;
    }
    // A negative counter starts the search at 0.
    int32_t number = std::max<int32_t>(g_nextorder_increment, 0);
    int taken = 0;
    while (number_taken(number)) {
        // The limit test comes before the increment, so number cannot overflow at INT32_MAX. The
        // 5001st taken number in a row ends the search.
        if (++taken >= kMaxTakenNumbersInARow || number == INT32_MAX) {
            leave_no_order("Order Range Exhausted");
            return -1;
        }
        ++number;
    }
    // With files for 120 and 121 and a counter of 120, the loop ends with taken at 2 and number at
    // 122. Recording 122 spares the next start the same walk. A failed write is only reported,
    // because an order filed under 122 is skipped by its file anyway.
    if (taken > 0) {
        g_nextorder_increment = number;
        if (write_index_order(1) != 0)
            platform::console_line("The order counter could not record order " +
                                   std::to_string(number) + ".");
    }
    return number;
}

// The stored card of the chosen customer: order field 95 keeps the masked number and the
// gateway's reference; entry 362 only the reference.
void take_stored_card(const std::string& stored) {
    std::string card = card_on_file_normalised(stored);
    set_order_field(kFieldCard, card);
    // The length is taken from the contact's own text, not from the normalised one: a field
    // holding "1234" sets no mark, while the reference is written in either case.
    if (stored.size() >= kStoredCardMinimum) CFIndexSet(g_invoice_array, kEntryCardMark, "RETA");
    // Entries 362 and 363 lie above the range 201 to 300 that start_new_order fills from the grid
    // later, so that copy leaves them alone.
    CFIndexSet(g_invoice_array, kEntryCardReference, card_on_file_reference(card));
}

// Contact field k lands in order field k, although the two numberings differ in places. Later
// steps put that right: contact field 24 holds the terms but order field 24 the date, so
// stamp_header overwrites it and set_levels fetches the terms into field 13.
void copy_contact_header() {
    for (int k = 1; k <= kHeaderFields; ++k)
        set_order_field(k, CFIndexGet(kContactList, k));
}

// Step 11: the customer or vendor header.
void build_contact_header() {
    // Each branch leaves list 4 holding the contact record or empty, never the record of the order
    // before, because set_levels and the field 39 copy read it afterwards.
    if (gSM == 0 && g_customer_for_order != 0) {
        g_temp_talk = g_training_mode == 1 ? 1 : g_temp_talk;
        SaySomething(g_training_mode == 1 ? "Test Sale" : "New Sale");
        CFIndexClear(kContactList);
        // A failed read clears the list again, so nothing half read reaches the header. The chosen
        // customer then gets blank fields, with no fallback to the walk-in account.
        if (open_list(kContactFolder, kContactList, g_account_for_order) != 0)
            CFIndexClear(kContactList);
        g_cust_id = g_account_for_order;
        copy_contact_header();
        take_stored_card(CFIndexGet(kContactList, kContactCard));
    } else if (gSM == 0) {
        g_cust_id = "_SALES";
        CFIndexClear(kContactList);
        if (open_list(kContactFolder, kContactList, g_cust_id) == 0) {
            copy_contact_header();
        } else {
            CFIndexClear(kContactList);
            // The flag limits the note to once per run; the header below is built by hand each
            // time the record cannot be read.
            if (g_nocashacount == 0) {
                g_nocashacount = 1;
                EZNoteAlert("The _SALES Acct ID used for walk-in sales is missing. ",
                            "You should add this Acct ID to the contact database to properly "
                            "track walk-in sales.");
            }
            // Only the 30 contact fields are emptied, the same span that copy_contact_header would
            // have overwritten.
            clear_order_fields(kHeaderFields);
            set_order_field(kFieldContactId, "Walk-In");
            set_order_field(kFieldName, "Walk-In Sale");
            set_order_field(kFieldTaxLevel, "1");
        }
        if (g_training_mode == 1) {
            g_temp_talk = 1;
            SaySomething("Training Mode - New Sale");
        } else {
            SaySomething(g_return != 0 ? "Sales Credit" : "New Sale");
            g_pointpayment = text_value(CFIndexGet(kContactList, kContactPoints));
        }
    } else if (gSM == 1) {
        std::string vendor = g_customer_for_order != 0 ? g_account_for_order : "_Purchases";
        CFIndexClear(kContactList);
        if (open_list(kContactFolder, kContactList, vendor) != 0) {
            // A missing vendor record leaves an empty header that still names the vendor.
            CFIndexClear(kContactList);
            CFIndexSet(kContactList, kFieldContactId, vendor);
        }
        copy_contact_header();
    }
    // The search uses the ID now in the header, so it must follow the copy. When no row matches,
    // g_last_record_A[2] keeps its earlier value.
    int32_t row = IndexFind(1, kContactTable, order_field(kFieldContactId));
    if (row >= 1) g_last_record_A[2] = row;
}

// A tablet import wins over the preference, and the preference over the fixed text. For purchases
// set_levels replaces the result with "Purchase Order".
std::string order_type_text() {
    if (gDroidOrder != 0) return "Mobile Order";
    if (!g_prefstring_A[kPrefDefaultOrderType].empty())
        return g_prefstring_A[kPrefDefaultOrderType];
    return "Sales Order";
}

// Step 13: the stamps of a new order.
void stamp_header() {
    // Must come after the invoice list is cleared, or the folder path would be lost with the old
    // entries.
    CFIndexSet(g_invoice_array, kEntryFolderPath, g_todaysalesfolder);
    g_orderfolderpath = g_todaysalesfolder;
    g_lastselected_index = int16_t(g_ordernumber);
    g_orderstatus = 1;
    set_order_field(kFieldStatus, "Active");
    set_order_field(kFieldDate, localdate(0));
    // Removes what copy_contact_header brought over from contact field 25, which is no date of
    // this order.
    set_order_field(kFieldSecondDate, "");
    set_order_field(kFieldInvoice, g_invoice_ordernumber);
    set_order_field(kFieldClerk, g_current_clerk);
    DateTime now = date_time_of(stamp_now());
    char time[16];
    // Each part is padded to two digits, so five past nine and three seconds becomes "09:05:03".
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    set_order_field(kFieldChanged, localdate(g_dateformat) + " " + time);
    set_order_field(kField62, g_prefstring_A[kPrefReceiptMessage1]);
    set_order_field(kField63, g_prefstring_A[kPrefReceiptMessage2]);
    set_order_field(kFieldUser, short_user_name());
    set_order_field(kFieldLocation, g_orderlocation_A[1]);
    set_order_field(kFieldOrderType, order_type_text());
    set_order_field(kFieldNextQuantity, number_text(1));
    up::UpdateUI(1);
}

// Step 14: price and tax levels.
void set_levels() {
    if (gSM == 0) {
        g_customer_discount_level = int16_t(text_int(order_field(kFieldLevel)));
        // A level of 2, 3 or 4 asked for by the caller beats the customer's own: contact level 2
        // with g_discount 3 gives level 3, while g_discount 1 or 5 changes nothing. The request is
        // then cleared, so it counts for one order only.
        if (g_discount >= 2 && g_discount <= 4) {
            g_customer_discount_level = g_discount;
            set_order_field(kFieldLevel, number_text(g_discount));
        }
        g_discount = 0;
        // A contact level below 1 is no usable level, so the preference is put both in the global
        // and in the field; the two must agree.
        if (g_customer_discount_level < 1) {
            g_customer_discount_level = int16_t(g_pref_A[kPrefContactDiscount]);
            set_order_field(kFieldLevel, g_prefstring_A[kPrefContactDiscount]);
        }
    } else if (gSM == 1) {
        g_customer_discount_level = 1;
        set_order_field(kFieldLevel, "1");
        set_order_field(kFieldTaxLevel, field_cell(kContactField25, kContactTable));
        // Replaces the sales type that stamp_header wrote a moment earlier, so set_levels has to
        // run after it.
        set_order_field(kFieldOrderType, "Purchase Order");
    }
    set_order_field(kField27, field_cell(kContactField26, kContactTable));
    // A contact made without a tax level pays the shop's normal one; "0" is no tax.
    if (gSM == 0 && default_tax_level() != 0 && ltrim(order_field(kFieldTaxLevel)).empty())
        set_order_field(kFieldTaxLevel, number_text(default_tax_level()));
    // Read back from the field after the default was applied, so the global matches the text that
    // will be stored.
    g_customer_tax_level = int16_t(text_int(order_field(kFieldTaxLevel)));
    g_update_order = 1;
    g_save_new_order = 1;
    // Taken from list 4, which must still hold the contact record here.
    set_order_field(kFieldTerms, CFIndexGet(kContactList, kContactTerms));
}

// Step 16: a kiosk or photo-lab order fills the new order. False when the import read nothing.
bool import_waiting_order() {
    if (gSM != 0 || g_import_vuskorder == 0) return true;
    // Cleared before the file is read, so one request leads to one attempt even if the import
    // fails.
    g_import_vuskorder = 0;
    // Starts at 1 so that a request with neither source available goes on as an ordinary new order
    // instead of counting as an empty import.
    long read = 1;
    if (g_doVUSK != 0 && g_keldaron == 0) {
        read = import_vuskfile("VuskOrderFile", kPreferencesFolder, 0);
        if (read > 0)
            send_vusk(0, "pass order info");
        else if (!g_order_file_refusal.empty())
            doVUSKscript(kKioskOrderHasError); // the kiosk application hears why nothing came
    } else if (g_keldaron != 0 && !g_photolab_order_file.empty()) {
        read = import_vuskfile(g_photolab_order_file, kPhotoLabFolder, 1);
        if (read > 0) {
            // The first six characters of the file name become the location. The header was
            // already copied to the invoice list, so entry 228 (200 + 28) has to be set as well as
            // the grid.
            set_order_field(kFieldLocation, g_photolab_order_file.substr(0, 6));
            CFIndexSet(g_invoice_array, kOrderFieldEntry + kFieldLocation,
                       order_field(kFieldLocation));
        } else if (!g_order_file_refusal.empty()) {
            message("Order " + g_photolab_order_file + " cannot be taken: " + g_order_file_refusal,
                    int16_t(kFindWindow), 2);
        }
        g_photolab_order_file.clear();
    }
    if (read == 0) {
        // With both flags down the empty order is not marked for filing.
        g_update_order = 0;
        g_save_new_order = 0;
        return false;
    }
    return true;
}

// Step 1: the per-order state of the order being left.
void reset_per_order_state() {
    // Runs before the open order is filed, and also when no new order follows. Nothing that
    // save_order still needs from the open order may be added here.
    clearpaymentflags();
    gtkcolor_A[1] = 0;
    gTKTextColor_A[1] = 0;
    g_suppresslist = 0;
    g_showtouchpadonly = 0;
    g_itemjustadded = 0;
    g_start_line = 0;
    gSaveOrderTick = 0;
    g_last_payment_amount = 0;
    g_giftcard_amount = 0;
    g_lastqtysold = 0;
    g_lastsaleamount = 0;
    g_editfieldstring.clear();
    g_itemqty = "1";
    g_picture_name.clear();
    g_points_used = 0;
    g_combine_order = 0;
    g_order_edit_authenticated = 0;
    g_orderinformation.clear();
    g_keypad_page = 0;
    gOrderkeypad_page = 0; // the next order's pad opens on its main page
}

// Step 8: every card text of the order being left.
void forget_card_data() {
    // The clerk-swipe gate in start_new_order reads this flag, so it may be cleared only after the
    // gate has let the sale through.
    g_swiped = 0;
    clear_card_info();
    wipe_card_text(g_creditcardnumber);
    wipe_card_text(g_ccExpiration);
    wipe_card_text(g_cctrackdata);
    wipe_card_text(g_cctrackdata2);
    g_start_new_order = 0;
    g_postorder = 0;
    g_itemdiscount.clear();
}

// Also used when a customer is still to be picked, so it must not rely on a new number or header
// being there.
void tail() {
    gWR = 1;
    g_paymentrequest = 0;
    g_select_newcustomer = 0;
    g_update_order = 1;
    // Clearing the invoice list empties entry 0 too, so the version code is put back at the end.
    CFIndexSet(g_invoice_array, 0, g_version_code);
    platform::menu_item_enable(1, 5, true);
    for (int16_t button : {9004, 9005, 9006, 9009})
        up::buttontext(button, 1);
}

} // namespace

std::string order_number_text(int32_t number) {
    // The order file's number part is the one place these masks live.
    return order_file_name(number, 0).substr(5);
}

std::string invoice_number_text(int32_t number, int mode) {
    bool purchase = mode == 1;
    // Added in 64 bits, so a large offset cannot overflow before the clamp. Offset 1000 and number
    // 42 give 1042, shown as "01042" after the prefix; offset -100 and number 42 give -58, which
    // becomes 0. A mode other than 1 counts as sales.
    int64_t n =
        int64_t(g_pref_A[purchase ? kPrefStartPurchaseNumber : kPrefStartSalesNumber]) + number;
    n = std::clamp<int64_t>(n, 0, INT32_MAX);
    return g_prefstring_A[purchase ? kPrefPurchaseOrderPrefix : kPrefSalesOrderPrefix] +
           order_number_text(int32_t(n));
}

// The result is 0 on each path, even when no order was started, so callers have to look at the
// globals to tell. Filing the old order comes before anything that changes its number, list or
// grid.
int start_new_order() {
    reset_per_order_state();
    // A shared bit of the two values ends the current authorisation, so it does not carry over to
    // the next order.
    if ((g_security_enabled & gEM) != 0) {
        gEM = 0;
        g_authenticated = 0;
        g_authorize_level = 0;
    }
    if (gLM != 0) return 0;

    if (window_state(kSelectingWindow) != 0) platform::set_port_window(kSelectingWindow);
    int filed = save_order(g_ordernumber);
    // kOrderNotWritten does not stop the start; another nonzero result does, and the open order
    // then stays loaded with its number.
    if (filed != 0 && filed != kOrderNotWritten) {
        // Never replace an order whose changes could not be filed.
        EZStopAlert("The open order could not be saved.",
                    "No new order was started, so that its changes are not lost.");
        return 0;
    }

    forget_line_undo(); // Undo belongs to the order being left

    // An empty first entry means the order has no lines, since the first empty entry ends them.
    // The test needs the old list and grid, so it must precede their clearing. The file is not
    // removed here, which is why freed_number_reusable looks at it again.
    if (CFIndexGet(g_invoice_array, 1).empty() && order_field(kFieldStatus) == "Active" &&
        gAT == kSalesOrderTab) {
        if (gSM == 1)
            g_podeleted_order = g_ordernumber;
        else
            g_deleted_order = g_ordernumber;
    }

    clear_card_info();
    if (g_keypad > 0 && g_keypad_page <= 1) {
        g_touchpad = 0;
        g_print_layout = 0;
        g_layout_format = 0;
    }
    g_keypad_page = 0;
    g_department_touchpad = 0;

    // Only a plain sale begun on the home tab waits for the clerk card; copies, splits, web-store
    // imports and purchases pass. The gate stands before choose_number, so waiting uses up no
    // number.
    if (g_return_order == 0 && gxCartorder == 0 && g_splitorder == 0 && gSM == 0 &&
        gAT == kHomeTab && g_swiped == 0 && g_pref_A[kPrefClerkSwipeStartsSale] != 0) {
        queue_command(kHomeEntryCommand);
        message("Swipe clerk card to start", int16_t(gactiveWnd), kPlacementBeside);
        return 0;
    }

    forget_card_data();
    // Starting values for the case where no customer is chosen yet; set_levels replaces them once
    // the header is known.
    g_customer_tax_level = default_tax_level();
    g_customer_discount_level = int16_t(g_pref_A[kPrefContactDiscount]);
    g_orderfolder = g_salesfolder;
    gAT = kSalesOrderTab;
    g_update_order = 1;
    // While a customer is still to be picked, no number is taken and the list stays as it is. The
    // tail clears the flag, so the next call can go on to a number.
    if (g_select_newcustomer != 0) {
        tail();
        return 0;
    }

    int32_t number = choose_number();
    // choose_number has already told the user and unloaded the order.
    if (number < 0) return 0;
    g_ordernumber = number;
    g_snapback_order = number;
    g_open_order_record = 0;
    for (int n = 1; n <= 200; ++n)
        logical_record_A[size_t(n)] = 0;

    // A copied order keeps its lines and fields, because the list and the grid are the source of
    // the copy.
    if (g_return_order == 0) {
        CFIndexClear(g_invoice_array);
        clear_order_fields(kOrderFieldsCleared);
    }
    g_next_item_to_add = 1;

    build_contact_header();

    g_lastselected_index = 1;
    if (gSM == 0 || gSM == 1) {
        // Must precede stamp_header, which writes this text into field 30.
        g_invoice_ordernumber = invoice_number_text(g_ordernumber, gSM);
        g_sales_order_file = order_file_name(g_ordernumber, gSM);
    }
    stamp_header();
    // A copy ends here, without the levels, the storing of fields in entries 201 to 300, the
    // import or the tail.
    if (g_return_order != 0) return 0;

    set_levels();
    for (int k = 1; k <= kOrderFieldsStored; ++k)
        CFIndexSet(g_invoice_array, kOrderFieldEntry + k, order_field(k));
    // Field 39 lies beyond the 30 copied contact fields and is set only after the loop, so it
    // needs its own write to entry 239.
    set_order_field(kField39, CFIndexGet(kContactList, kField39));
    CFIndexSet(g_invoice_array, kOrderFieldEntry + kField39, order_field(kField39));
    // Comes last among the level rules, so for a customer just created the preference also beats a
    // level asked for through g_discount. Entry 214 was already stored and is written again.
    if (g_start_new_order_new_customer == 1) {
        g_customer_discount_level = int16_t(g_pref_A[kPrefContactDiscount]);
        set_order_field(kFieldLevel, g_prefstring_A[kPrefContactDiscount]);
        CFIndexSet(g_invoice_array, kOrderFieldEntry + kFieldLevel, order_field(kFieldLevel));
        g_start_new_order_new_customer = 0;
    }

    if (!import_waiting_order()) return 0;

    gAT = kSalesOrderTab;
    // The request for a particular customer is used up here; the earlier returns leave it set.
    g_customer_for_order = 0;
    if (gSM == 0 && g_select_newcustomer == 0 && g_splitorder == 0 && g_return_order == 0 &&
        gxCartorder == 0 && g_pref_A[kPrefChooseLocation] == 1) {
        gAT = kSeatingTab;
        up::change_tab(kSeatingTab);
    }
    tail();
    return 0;
}
