// Repricing and restamping order lines.
#include "orders/line_repricing.h"

#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/session_state.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "layout/layout_state.h"
#include "orders/add_item.h"
#include "orders/add_item_window.h"
#include "orders/line_clipboard.h"
#include "orders/line_record.h"
#include "orders/line_routines.h"
#include "orders/order_entry.h"
#include "orders/order_numbers.h"
#include "orders/order_window_redraw.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/record_cache.h"
#include "storage/tab_import.h"

#include <cstdio>

namespace {

constexpr int kRecordList = 4;
constexpr int kItemDescription = 2;
constexpr int kItemPrice1 = 3; // prices 1-4 in fields 3-6
constexpr int kItemSalesAccount = 7;
constexpr int kItemTaxRate = 8;
constexpr int kItemCost = 10;
constexpr int kItemDepartment = 13;
constexpr size_t kDepartmentChars = 30;
constexpr int kNoRepriceOption = 2; // item option: keep the line's price
constexpr int kFieldContactId = 1;
constexpr int kFieldChanged = 26;
constexpr int kFieldInvoice = 30;
constexpr int kFieldClerk = 31;
constexpr int kOrderFieldsCopied = 50;
constexpr size_t kShortestRebuiltLine = 16;

std::string& slot(int k) {
    return g_array_A[size_t(k)];
}

std::string order_field(int k) {
    return field_cell(k, kOrderTable);
}

// Prices lie side by side in the record: n = 1 reads field 3 and n = 4 reads field 6.
double item_price(int n) {
    return text_value(CFIndexGet(kRecordList, kItemPrice1 + n - 1));
}

// The price of price level `level` from the item record in list 4.
double level_price(int level) {
    switch (level) {
    case 1:
        return item_price(1);
    case 2:
    case 3:
    case 4:
        // An empty price level falls back to the nearest lower one that has a price: at level 3
        // with price 3 at 0 and price 2 at 8, the result is 8.
        for (int n = level; n >= 1; --n)
            if (item_price(n) != 0) return item_price(n);
        return 0;
    // Beyond level 4 the level is itself a percentage off price 1: level 10 on a price of 20 gives
    // 18. The percentage is also left in g_itemdiscount, from where transaction_data puts it in
    // the line's note.
    default: {
        const double price = item_price(1);
        if (level == 0) return price;
        g_itemdiscount = format_number("##", level);
        return RoundDecimalPlaces(price - price * level / 100.0, g_round_decimals);
    }
    }
}

// Kind 0: the line priced again from its item, or only given the order's customer.
void reprice(int32_t line) {
    // What is needed of the line is copied out before extract_from_file loads the item; the paths
    // that keep the line split it again afterwards instead of relying on the buffer.
    const double quantity = text_value(slot(kLineQuantity));
    const double unit = text_value(slot(kLineUnitPrice));
    const std::string id = slot(kLineItemId);
    const int32_t row = IndexFind(1, 1, id);
    if (row < 1) return; // no longer an item: the line stays as it was
    g_itemid = id;
    g_itemdescription = slot(kLineDescription);
    const std::string user_text = slot(kLineUserText);
    slot(1) = id;
    if (extract_from_file(row, 1) != 0) {
        extract(line, g_invoice_array);
        return;
    }
    // An item without a description, a line with no positive price, or the item's option: each
    // keeps the line's price and only takes over the order's customer.
    if (CFIndexGet(kRecordList, kItemDescription).empty() || unit <= 0 ||
        g_itemoptions_A[kNoRepriceOption] != 0) {
        extract(line, g_invoice_array);
        slot(kLineContact) = order_field(kFieldContactId);
        return;
    }
    g_itemqty = format_qty(quantity);
    // Has to come before level_price, which sets it only for percentage levels; a discount from an
    // earlier line would otherwise end up in this one's note.
    g_itemdiscount.clear();
    g_tax_item_rate = CFIndexGet(kRecordList, kItemTaxRate);
    g_department = CFIndexGet(kRecordList, kItemDepartment).substr(0, kDepartmentChars);
    g_salesaccount = CFIndexGet(kRecordList, kItemSalesAccount);
    g_useritemdescription = user_text;
    double price = level_price(g_customer_discount_level);
    // With gSM 1 the line is priced at the item's cost, so the customer's level does not count.
    if (gSM == 1) price = text_value(CFIndexGet(kRecordList, kItemCost));
    g_itemunitprice = format_number(g_dollar, price);
    g_itemextprice = format_number(g_dollar, round_money(quantity * price));
    // Rebuilds all 20 slots from the current item. The original price comes through unchanged
    // because update_transaction loaded it from the line beforehand.
    transaction_data();
}

void change_quantity() {
    const double old_quantity = text_value(slot(kLineQuantity));
    const double quantity = g_qty_change_selected;
    const std::string id = slot(kLineItemId);
    slot(kLineQuantity) = number_text(quantity);
    slot(kLineExtPrice) = number_text(round_money(quantity * text_value(slot(kLineUnitPrice))));
    // Only a negative quantity changes the transaction code; for 0 or more the line keeps the code
    // it has.
    if (quantity < 0) slot(kLineCode) = gSM == 1 ? kCodeBuyReturn : kCodeSellReturn;
    // update_shipping splits nothing: the field buffer survives it.
    const auto fields = g_array_A;
    // The old quantity is taken back before the new one is counted: a change from 2 to 5 passes -2
    // and then 5.
    update_shipping(number_text(-old_quantity), id, 1);
    update_shipping(number_text(quantity), id, 0);
    // Whatever the two calls did to the buffer, update_transaction goes on to join the line as
    // changed here.
    g_array_A = fields;
}

// Gives the line the present time and the order's current file, customer, invoice and clerk.
// Unlike a newly made line, it does not look at the order's own time, and prices and quantity
// stay.
void restamp() {
    const std::string today = localdate(0);
    slot(kLineDateTime) = adjust_time(today.size() > 12 ? today.substr(today.size() - 12) : today);
    slot(kLineOrderFile) = g_sales_order_file;
    slot(kLineContact) = order_field(kFieldContactId);
    slot(kLineInvoice) = order_field(kFieldInvoice);
    slot(kLineClerk) = order_field(kFieldClerk);
}

// Kind 3. False when the line keeps its price (a special line).
bool discount() {
    // The comparison is with the whole note, without regard to case, so "Price" is kept and a note
    // that merely contains the word is not.
    const std::string note = upper_text(slot(kLineNote));
    for (const char* kept : {"PRICE", "MISPRINT", "RETURN", "SALE", "ND", "GC"})
        if (note == kept) return false;
    if (slot(kLineDepartment) == "Gift Card") return false;
    const double original = text_value(slot(kLineOriginalPrice));
    // Without an original price there is nothing to work a discount from: the note is emptied and
    // the price stays.
    if (original == 0) {
        slot(kLineNote).clear();
        return true;
    }
    // Starts from the original price and not the present one, so a second discount replaces the
    // first instead of adding to it. An amount of 0.15 on 20.00 gives 17.00 with the note 15; an
    // amount of 0 brings the original price back.
    double price = original;
    if (g_discountamount != 0)
        price = RoundDecimalPlaces(original - original * g_discountamount, g_round_decimals);
    slot(kLineNote) = ltrim(format_number("###", g_discountamount * 100));
    slot(kLineUnitPrice) = format_number(g_dollar, price);
    slot(kLineExtPrice) =
        format_number(g_dollar, round_money(text_value(slot(kLineQuantity)) * price));
    return true;
}

} // namespace

// g_qty_change must be set by the caller and selects what happens to the line. Each kind works on
// the slots filled by extract, and the shared end joins and stores them; a kind not listed stores
// the line with only its note stripped.
int update_transaction(int32_t line) {
    if (line < 1 || line > kLastLine) return 0;
    extract(line, g_invoice_array);
    // Loaded for every kind, but needed by the repricing, where transaction_data writes it back
    // into field 5.
    g_original_price = slot(kLineOriginalPrice);
    slot(kLineNote) = strip_space(slot(kLineNote));

    switch (g_qty_change) {
    case 0:
        reprice(line);
        break;
    case 1:
        change_quantity();
        break;
    case 2:
        restamp();
        break;
    case 3:
        // Leaves before the line is stored or the order marked as changed.
        if (!discount()) return 0;
        break;
    case 4:
        slot(kLineTaxRate) = ltrim(format_number("###", g_tax_item));
        break;
    default:
        break;
    }

    gWR = 1;
    const std::string record = join_order_line();
    if (record.size() >= kShortestRebuiltLine) CFIndexSet(g_invoice_array, line, record);
    g_update_order = 1;
    // The line whose selection is dropped is the one in g_repeat_listclick, which need not be the
    // line just updated.
    if (g_repeat_listclick >= 1 && g_repeat_listclick <= kLastLine &&
        g_line_selected_A[size_t(g_repeat_listclick)] > 0)
        g_line_selected_A[size_t(g_repeat_listclick)] = 0;
    return 0;
}

// Sets the restamping kind itself and puts it back to 0. It stops at the first entry shorter than
// kShortestLine, and the result is 1 when at least one line was restamped, else 0.
int update_all_transactions() {
    g_qty_change = 2;
    int restamped = 0;
    for (int32_t line = 1;
         line <= kLastLine && CFIndexGet(g_invoice_array, line).size() >= kShortestLine; ++line) {
        update_transaction(line);
        restamped = 1;
    }
    g_qty_change = 0;
    return restamped;
}

// Applies the kind the caller left in g_qty_change to every line, then resets it to 0; the
// argument is not used. The order's fields are brought up to date before the lines, and the save
// is queued after both.
int update_order_record(int32_t) {
    g_orderstatus = 1;
    const DateTime now = date_time_of(stamp_now());
    char time[16];
    // Two digits for each part, so five past nine gives "09:05:00".
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    set_field_cell(kFieldChanged, kOrderTable, localdate(g_dateformat) + " " + time);
    // Comes after the change time is set, so that field 26 is copied with its new value.
    for (int k = 1; k <= kOrderFieldsCopied; ++k)
        CFIndexSet(g_invoice_array, kOrderFieldEntry + k, field_cell(k, kOrderTable));
    // Goes through all entries and skips the empty ones, whereas update_all_transactions ends at
    // the first short one.
    for (int32_t line = 1; line <= kLastLine; ++line)
        if (CFIndexGet(g_invoice_array, line).size() > 1) update_transaction(line);
    g_update_order = 1;
    // Queued as a scan's save is: a repriced order is as durable once the writer has flushed it,
    // and everything that reads or posts order files waits for that first.
    (void)save_order_queued(g_ordernumber); // a failure is reported there; the autosave retries
    print_window(int16_t(kSellingWindow));
    g_return_order = 0;
    g_qty_change = 0;
    return 0;
}
