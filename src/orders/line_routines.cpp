// Shared order line routines.
#include "orders/line_routines.h"

#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/numbers.h"
#include "common/session_state.h"
#include "common/text_rules.h"
#include "drawer/session_files.h"
#include "orders/add_item.h"
#include "orders/line_record.h"
#include "orders/order_numbers.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/record_cache.h"

#include <cmath>

namespace {

// List 4 holds the item record in memory, which update_shipping reads in mode 0.
constexpr int kItemList = 4;
// In mode 1 the item's file is opened into list 0, so the record in list 4 stays as it was.
constexpr int kScratchList = 0;
constexpr int kItemShipping = 88;  // per unit, collected in order field 66
constexpr int kItemShipping2 = 82; // per unit, collected in order field 88
constexpr int kOrderShipping = 66;
constexpr int kOrderShipping2 = 88;
constexpr int kFieldInvoice = 30;

// The buffer is used from index 1, so k is the same number as the field of the line record.
std::string& slot(int k) {
    return g_array_A[size_t(k)];
}

// Reads the running total from the invoice list, adds the amount, rounds it as money and writes
// one text to both the list and the order table, so the two cannot differ after the call. A total
// of 5.00 with 2 x 1.25 added becomes 7.50. A negative amount lowers the total.
void add_to_order_total(int field, double amount) {
    double total =
        round_money(amount + text_value(CFIndexGet(g_invoice_array, kOrderFieldEntry + field)));
    std::string text = format_number(g_dollar, total);
    CFIndexSet(g_invoice_array, kOrderFieldEntry + field, text);
    set_field_cell(field, kOrderTable, text);
}

} // namespace

// Finds the item's two rates by mode, then hands rate times quantity to add_to_order_total. The
// sign of the quantity carries through: -2 at a rate of 1.50 takes 3.00 off the total.
int update_shipping(const std::string& quantity, const std::string& item_id, int mode) {
    double q = text_value(quantity);
    double per_unit = 0;
    double per_unit2 = 0;
    if (mode == 1) {
        if (money_is_zero(
                text_value(CFIndexGet(g_invoice_array, kOrderFieldEntry + kOrderShipping))) &&
            money_is_zero(
                text_value(CFIndexGet(g_invoice_array, kOrderFieldEntry + kOrderShipping2))))
            return 0;
        // The item's own values, or none: never those of whatever record is in memory.
        if (open_list(kItemFolder, kScratchList, item_id) == 0) {
            // The rates are read only after a successful open. Otherwise both stay 0, and the test
            // below leaves the order's totals alone.
            per_unit = text_value(CFIndexGet(kScratchList, kItemShipping));
            per_unit2 = text_value(CFIndexGet(kScratchList, kItemShipping2));
        }
    } else {
        per_unit = text_value(CFIndexGet(kItemList, kItemShipping));
        per_unit2 = text_value(CFIndexGet(kItemList, kItemShipping2));
    }
    // Both rates must be 0 to stop here. With one of them set, both totals are written again, the
    // other one with 0 added.
    if (per_unit == 0 && per_unit2 == 0) return 0;
    add_to_order_total(kOrderShipping, q * per_unit);
    add_to_order_total(kOrderShipping2, q * per_unit2);
    return 0;
}

// The caller must have filled g_array2_A with the old line and g_itemqty with the new quantity.
// The old line's unit price applies to the whole: 2 on the line and 3 new at 4.50 give quantity 5
// and an extended price of 22.50.
int combine_transaction() {
    double old_quantity = text_value(g_array2_A[kLineQuantity]);
    // Has to be read before g_itemqty is overwritten with the sum below.
    double new_quantity = text_value(g_itemqty);
    g_itemid = g_array2_A[kLineItemId];
    g_itemdescription = g_array2_A[kLineDescription];
    g_itemqty = format_number(g_qtyformat, old_quantity + new_quantity);
    g_itemdiscount.clear();
    g_original_price = g_array2_A[kLineOriginalPrice];
    g_salesaccount = g_array2_A[kLineSalesAccount];
    g_tax_item_rate = g_array2_A[kLineTaxRate];
    g_department = g_array2_A[kLineDepartment];
    double unit = text_value(g_array2_A[kLineUnitPrice]);
    g_itemunitprice = format_number(g_dollar, unit);
    // Worked out from the numbers, not from the formatted quantity, so the decimals of g_qtyformat
    // have no effect on the price.
    g_itemextprice = format_number(g_dollar, round_money((old_quantity + new_quantity) * unit));
    return 0;
}

// Loads the line into the field buffer, negates it for a return, stamps it with the current clerk,
// drawer and order, and joins it into a new record. Nothing is written until the source has been
// read, so line and target may be equal, as in duplicate_order_record. A number outside 1-200
// changes nothing.
int return_transaction(int32_t line, int32_t target) {
    if (line < 1 || line > kLastLine || target < 1 || target > kLastLine) return 0;
    // Clearing first keeps text of an earlier line out of fields that this line does not fill.
    for (int k = 1; k <= 60; ++k)
        slot(k).clear();
    extract(line, g_invoice_array);
    std::string companion = CFIndexGet(g_invoice_array, kCompanionEntry + line);

    double q = text_value(slot(kLineQuantity));
    // A line of 2.5 at 4.00 becomes -2.5 with an extended price of -10.00. The unit price keeps
    // its sign, and a line that was already negative turns positive.
    if (g_return != 0) {
        // The whole quantity goes back, fractions too: 2.5 kg sold is 2.5 kg refunded.
        q = -q;
        if (q == 0) q = 0; // no "-0"
        g_itemqty = format_qty(q);
        g_itemunitprice = rtrim(slot(kLineUnitPrice));
        g_itemextprice = format_number(g_dollar, round_money(text_value(g_itemunitprice) * q));
        slot(kLineExtPrice) = g_itemextprice;
        slot(kLineQuantity) = rtrim(g_itemqty);
    }
    slot(kLineClerk) = g_current_clerk;
    slot(kLineDrawer) = g_active_drawer;
    // The sign of the quantity picks the code, not g_return, so a negative line copied as it
    // stands is still coded as a return. Any gSM other than 0 or 1 keeps the code and folder read
    // from the line.
    if (gSM == 0) {
        slot(kLineCode) = q < 0 ? kCodeSellReturn : kCodeSell;
        slot(kLineFolder) = g_orderfolderpath;
    } else if (gSM == 1) {
        slot(kLineCode) = q < 0 ? kCodeBuyReturn : kCodeBuy;
        slot(kLineFolder) = g_dailypurchasefolder;
    }
    slot(kLineDateTime) = localdate(0);
    // Taken from the open order, so the order's invoice number and file name must be in place
    // before its lines are copied. duplicate_order_record sets both first.
    slot(kLineInvoice) = field_cell(kFieldInvoice, kOrderTable);
    slot(kLineOrderFile) = g_sales_order_file;

    std::array<std::string, kLineFields + 1> fields;
    for (int k = 1; k <= kLineFields; ++k)
        fields[size_t(k)] = slot(k);
    // A copy ends with an empty twenty-first field.
    std::string record =
        join_record(fields, kLineFields, {kLineDescription, kLineUserText, kLineNote},
                    kMaxRecordChars - 1, "\t\r");
    CFIndexSet(g_invoice_array, target, record);
    CFIndexSet(g_invoice_array, kCompanionEntry + target, companion);
    return 0;
}

int extract_transactiondata(int32_t line) {
    // Clearing first leaves a field that the line lacks empty, instead of showing the one from the
    // line edited before.
    for (int k = 1; k <= 30; ++k)
        slot(k).clear();
    extract(line, g_invoice_array);
    g_change_record = line;
    g_itemid = slot(kLineItemId);
    g_itemdescription = slot(kLineDescription);
    g_tax_item_rate = slot(kLineTaxRate);
    g_useritemdescription = slot(kLineUserText);
    g_department = slot(kLineDepartment);
    g_original_price = slot(kLineOriginalPrice);
    return 0;
}
