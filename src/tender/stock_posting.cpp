/*
 * Turns the lines of the open order into steps on item records, without writing those records
 * here. process_the_order parses the lines, loads each line's item into kItemList and has
 * line_steps work out the changes from that record, which add_posting_effect then collects. A
 * bundle goes on to post_components, which loads its parts into kComponentList so that the
 * bundle's own record stays in place. g_savings and g_points_total build up over the lines, and
 * the contact's history comes last.
 */
#include "tender/stock_posting.h"

#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "orders/line_record.h"
#include "orders/order_numbers.h"
#include "platform/geometry.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "tender/contact_history.h"
#include "tender/gift_cards.h"
#include "tender/order_totals.h"
#include "tender/posting_effects.h"

namespace {

constexpr int kLines = 200;
constexpr int kItemList = kRecordList;    // the line's item record
constexpr int kComponentList = kWorkList; // a bundle component's record
constexpr int kBundleOption = 8;
constexpr int kBundleComponents = 10;

// Item record fields.
constexpr int kRegularPrice = 3;
constexpr int kStock = 9;
constexpr int kCost = 10;
constexpr int kAverageCost = 11;
constexpr int kClass = 15;
constexpr int kVendor = 18;
constexpr int kOnOrder = 21;
constexpr int kSalesToDate = 27;
constexpr int kUnitsSold = 28;
constexpr int kSalePack = 29;
constexpr int kPurchasePack = 31;
constexpr int kPurchasesToDate = 33;
constexpr int kUnitsPurchased = 34;
constexpr int kLastSale = 71;
constexpr int kLastReceipt = 72;
constexpr int kProfit = 81;
constexpr int kPointsPerUnit = 87;
constexpr int kSalesCopy = 100;
// The month is added to each of these four: March sales go to entry 103 and March units to 143.
// Entry 100 itself is kSalesCopy.
constexpr int kMonthSales = 100;
constexpr int kMonthUnitsSold = 140;
constexpr int kMonthPurchases = 200;
constexpr int kMonthUnitsPurchased = 240;
// Slots count from 1, so quantities lie in entries 301-310 and ids in 311-320; the id base 310 is
// also the tenth quantity's entry.
constexpr int kComponentQuantity = 300;
constexpr int kComponentId = 310;
constexpr int kOptions = 403;

double field_value(int list, int k) {
    return text_value(CFIndexGet(list, k));
}

// A pack size: its value, 0 counting as 1.
double pack(int list, int k) {
    const double n = field_value(list, k);
    return n == 0 ? 1 : n;
}

// Options are numbered from 1, so option 8 is the eighth character. A shorter text counts as not
// set, and any digit from 1 to 9 as set.
bool option_set(int list, int option) {
    const std::string options = CFIndexGet(list, kOptions);
    const char c = size_t(option) <= options.size() ? options[size_t(option - 1)] : '0';
    return c >= '1' && c <= '9';
}

EntryAdd add(int entry, double delta, std::string mask = {}) {
    return {entry, delta, std::move(mask)};
}

EntryAdd set(int entry, std::string text, int op = kOpSet) {
    return {entry, 0, {}, op, std::move(text)};
}

// The steps of one line on its item record (loaded in kItemList).
std::vector<EntryAdd> line_steps(double quantity, double unit_price, double total, int month,
                                 const std::string& today) {
    std::vector<EntryAdd> steps;
    // Only the start of the class is compared, in upper case, so "Inventory" and "inv" both count.
    const bool inventory = upper_text(CFIndexGet(kItemList, kClass)).rfind("INV", 0) == 0;
    if (gSM == 0) {
        // Two sold with a sale pack of 12 are 24 units.
        const double units = quantity * pack(kItemList, kSalePack);
        if (inventory) steps.push_back(add(kStock, -units));
        // Changes the stock step pushed just above through steps.back(), so no other step may come
        // between the two.
        if (inventory && g_pref_A[kPrefNoNegativeStock] == 1) steps.back().op = kOpAddFloor;
        steps.push_back(set(kLastSale, today));
        const double points = field_value(kItemList, kPointsPerUnit) * units;
        if (points != 0) g_points_total += points;
        steps.push_back(add(kSalesToDate, total, g_dollar));
        // For kOpCopy the delta carries the number of the entry to copy from, here 27. It follows
        // the step that adds to that entry.
        steps.push_back({kSalesCopy, double(kSalesToDate), {}, kOpCopy, {}});
        const double regular = field_value(kItemList, kRegularPrice) * quantity;
        // Three at a regular 10.00 sold for 27.00 add 3.00; a line sold at or above the regular
        // price adds nothing.
        if (regular > total) g_savings += regular - total;
        double cost = field_value(kItemList, kAverageCost);
        // Without an average cost the plain cost is used; with neither, the line gets no profit
        // step.
        if (cost == 0) cost = field_value(kItemList, kCost);
        if (field_value(kItemList, kPurchasePack) > 1)
            cost = round_money(cost / field_value(kItemList, kPurchasePack));
        if (cost != 0) steps.push_back(add(kProfit, round_money(total - cost * quantity)));
        steps.push_back(add(kUnitsSold, units));
        if (month != 0) {
            steps.push_back(add(kMonthSales + month, total, g_dollar));
            steps.push_back(add(kMonthUnitsSold + month, units));
        }
    } else if (gSM == 1) {
        const double units = quantity * pack(kItemList, kPurchasePack);
        if (inventory) steps.push_back(add(kStock, units));
        // What arrives leaves the on-order count: three packs of 12 add 36 to stock and take 36
        // off here.
        steps.push_back({kOnOrder, -units, {}, kOpAddFloor, {}});
        steps.push_back(set(kLastReceipt, today));
        steps.push_back(set(kVendor, field_cell(1, kOrderTable), kOpSetIfEmpty));
        steps.push_back(add(kPurchasesToDate, total, g_dollar));
        // The price is for a purchase pack: 24.00 for a pack of 12 gives a cost of 2.00, which is
        // set as the cost and fed into the average.
        const double cost = unit_price / pack(kItemList, kPurchasePack);
        steps.push_back(set(kCost, stored_number(g_dollar, cost)));
        steps.push_back({kAverageCost, cost, g_dollar, kOpAverage, {}});
        steps.push_back(add(kUnitsPurchased, units));
        if (month != 0) {
            steps.push_back(add(kMonthPurchases + month, total, g_dollar));
            steps.push_back(add(kMonthUnitsPurchased + month, units));
        }
    }
    // Only inventory carries stock, whatever the mode.
    if (!inventory) steps.push_back(set(kStock, ""));
    return steps;
}

// The components of a bundle (its record in kItemList) lose their share of the line's units.
void post_components(double quantity, int month, const std::string& today) {
    struct Component {
        std::string id;
        double each;
    };
    std::vector<Component> components;
    for (int i = 1; i <= kBundleComponents; ++i) {
        const std::string each = CFIndexGet(kItemList, kComponentQuantity + i);
        // An empty quantity skips this slot only, so gaps between components do no harm.
        if (each.empty()) continue;
        components.push_back(
            {ltrim(rtrim(CFIndexGet(kItemList, kComponentId + i))), text_value(each)});
    }
    for (const Component& c : components) {
        CFIndexClear(kComponentList);
        if (c.id.empty() || open_list(kItemFolder, kComponentList, c.id) != 0) continue;
        const double units = quantity * c.each * pack(kComponentList, kSalePack);
        // Components take units but no amount; the line's total is already on the bundle's own
        // record.
        std::vector<EntryAdd> steps{add(kStock, -units), set(kLastSale, today),
                                    add(kUnitsSold, units)};
        if (month != 0) steps.push_back(add(kMonthUnitsSold + month, units));
        add_posting_effect(kItemFolder, c.id, std::move(steps));
    }
    CFIndexClear(kComponentList);
}

} // namespace

int process_the_order() {
    // The lines are parsed with the sales order tab set, then the caller's tab is put back.
    const int16_t tab = gAT;
    gAT = kSalesOrderTab;
    for (int n = 1; n <= kLines; ++n)
        parse_list_data(n, 0);
    gAT = tab;
    // line_steps only adds to these two, so they must start at zero for each order.
    g_savings = 0;
    g_points_total = 0;

    const std::string today = localdate(0);
    const int month = history_month(field_cell(25, kOrderTable));
    for (int n = 1; n <= kLines; ++n) {
        const auto& row = g_list_data_A[size_t(n)];
        if (logical_record_A[size_t(n)] == 0) continue;
        const std::string id = row[41];
        const double quantity = text_value(row[40]);
        const double unit_price = text_value(row[43]);
        const double total = text_value(row[44]);
        // Both must be zero to skip: two given away at price 0 still change the stock.
        if (quantity == 0 && unit_price == 0) continue;
        CFIndexClear(kItemList);
        if (id.empty() || open_list(kItemFolder, kItemList, id) != 0) continue;
        if (g_pref_A[kPrefGiftCardProgram] == 2 &&
            upper_text(CFIndexGet(kItemList, kClass)) == "GIFT CARD") {
            extract(n, g_invoice_array);
            g_itemdescription = g_array_A[2];
            g_itemunitprice = g_array_A[3];
            process_giftcard(g_array_A[13]);
            CFIndexClear(kItemList);
            // Loaded again so that line_steps does not depend on what process_giftcard left in the
            // list.
            if (open_list(kItemFolder, kItemList, id) != 0) continue;
        }
        // Two lines with the same item end up in one effect, with their steps in line order.
        add_posting_effect(kItemFolder, id, line_steps(quantity, unit_price, total, month, today));
        if (option_set(kItemList, kBundleOption)) post_components(quantity, month, today);
    }
    CFIndexClear(kItemList);

    const std::string contact = field_cell(1, kOrderTable);
    // An order for "_SALES" is left out of the history only when the preference is set; other
    // contacts are recorded either way.
    if (!(upper_text(contact) == "_SALES" && g_pref_A[kPrefNoAnonymousHistory] != 0))
        record_contact_order(1);
    return 0;
}
