// Making an order line record from the current item, and the join of records.
#include "orders/line_record.h"

#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/program_names.h"
#include "common/session_state.h"
#include "common/text_rules.h"
#include "drawer/session_files.h"
#include "orders/add_item_window.h"
#include "orders/order_numbers.h"
#include "platform/geometry.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/record_cache.h"

#include <algorithm>

namespace {

constexpr int kItemList = 4; // the item record in memory
// Only the last 12 characters of a longer date text are kept for a line.
constexpr size_t kDateTail = 12;
constexpr size_t kDrawerChars = 10;
constexpr size_t kCompanionTextChars = 30;

// Order fields read here.
constexpr int kFieldContactId = 1;
constexpr int kFieldSecondDate = 25;
constexpr int kFieldInvoice = 30;
constexpr int kFieldClerk = 31;
constexpr int kFieldNextQuantity = 98;

// Edit kinds of g_trans_type_edit that rename field 17.
constexpr int kEditPrice = 2;
constexpr int kEditMisprint = 10;
constexpr int kEditPromo = 11;
constexpr int kEditReturn = 12;

std::string& slot(int k) {
    return g_array_A[size_t(k)];
}

const std::string& order_field(int field) {
    return field_cell(field, kOrderTable);
}

// Keeps the front of the text; one that already fits comes back whole.
std::string cut(const std::string& text, size_t chars) {
    return text.size() > chars ? text.substr(0, chars) : text;
}

// Field 14: the order's time when it has one, else now; moved to the business day.
std::string line_date_time() {
    std::string date = order_field(kFieldSecondDate);
    // A text under 8 characters or starting with 0 counts as no time, and the current one is used.
    if (date.size() < 8 || date[0] == '0') date = localdate(0);
    if (date.size() > kDateTail) date = date.substr(date.size() - kDateTail);
    return adjust_time(date);
}

} // namespace

// Works on the caller's array, so fields that had to be cut stay cut there. The TABs count towards
// the limit but are never removed, so the limit must not be below the number of fields; the tail
// is not counted.
std::string join_record(std::array<std::string, kLineFields + 1>& fields, int count,
                        std::initializer_list<int> cuttable, size_t limit,
                        const std::string& tail) {
    size_t total = size_t(count); // the TABs
    for (int k = 1; k <= count; ++k)
        total += fields[size_t(k)].size();
    // Levels the longest fields down together instead of emptying one. With fields of 10 and 6
    // characters and a limit of 12, the total is 18: the first goes to 6, then to 5, then the
    // second to 5, and 5 + 5 + 2 TABs fit.
    auto cut_longest = [&](auto&& eligible) {
        while (total > limit) {
            int longest = 0;
            for (int k = 1; k <= count; ++k)
                if (eligible(k) &&
                    (longest == 0 || fields[size_t(k)].size() > fields[size_t(longest)].size()))
                    longest = k;
            // Nothing left to cut in this group: the loop has to end here, or it would spin for
            // ever with the total still over the limit.
            if (longest == 0 || fields[size_t(longest)].empty()) return;
            // Down to the next longest in one step (or to what fits).
            size_t second = 0;
            for (int k = 1; k <= count; ++k)
                if (k != longest && eligible(k))
                    second = std::max(second, fields[size_t(k)].size());
            std::string& field = fields[size_t(longest)];
            size_t excess = total - limit;
            size_t keep = std::max(second, field.size() > excess ? field.size() - excess : 0);
            // When two fields tie for longest, the step down to the next longest would cut
            // nothing. Taking one character off breaks the tie and keeps the loop moving.
            if (keep == field.size()) keep = field.size() - 1;
            total -= field.size() - keep;
            field.resize(keep);
        }
    };
    cut_longest(
        [&](int k) { return std::find(cuttable.begin(), cuttable.end(), k) != cuttable.end(); });
    // Reached with work to do only when the cuttable fields are all empty and the record is still
    // too long.
    cut_longest([](int) { return true; });

    std::string record;
    record.reserve(total + tail.size());
    // An empty field still writes its TAB, which is what keeps the later fields at their
    // positions.
    for (int k = 1; k <= count; ++k) {
        record += fields[size_t(k)];
        record += '\t';
    }
    record += tail;
    return record;
}

// The slots are copied first, so a cut made to fit the record does not shorten the text in the
// field buffer.
std::string join_order_line() {
    std::array<std::string, kLineFields + 1> fields;
    for (int k = 1; k <= kLineFields; ++k)
        fields[size_t(k)] = slot(k);
    return join_record(fields, kLineFields, {kLineDescription, kLineUserText, kLineNote},
                       kMaxRecordChars, "\r");
}

std::string build_line_companion() {
    // Read from the record without touching it: the record in memory stays the item's own.
    auto item = [](int field) { return cut(CFIndexGet(kItemList, field), kCompanionTextChars); };
    std::array<std::string, kLineFields + 1> p;
    p[1] = g_itemid;
    p[2] = item(18);
    p[3] = item(24);
    p[4] = item(25); // the print destination
    p[5] = cut(g_original_price, kCompanionTextChars);
    p[6] = item(12);
    p[7] = item(9);                   // stock on hand
    // Not cut to 30 characters and not among the cuttable positions, since a shortened number
    // would be a different cost. The item id and the two marks are left out of that list for the
    // same reason of staying whole.
    p[8] = CFIndexGet(kItemList, 10); // cost, whole
    p[9] = g_dash;
    p[10] = g_dash; // "X" once the line went to its remote printer
    p[11] = item(16);
    return join_record(p, kCompanionPositions, {2, 3, 4, 5, 6, 7, 11}, kMaxRecordChars, "\r");
}

// The corrections to the current item come first and in a fixed order, as the slots are filled
// from their outcome. They change the globals themselves, so the caller sees them too.
int transaction_data() {
    if (g_salesaccount.empty()) g_salesaccount = "Unassigned";
    if (g_department.empty()) g_department = "Unassigned";
    // With gSM 0 a zero quantity is kept as a line, but one without any price; with gSM 1 the same
    // quantity becomes 1 instead.
    if (gSM == 0 && text_value(g_itemqty) == 0) {
        g_itemextprice = "0";
        g_itemqty = "0";
        g_original_price = "0";
        if (text_value(g_itemunitprice) != 0) g_itemunitprice = "0";
    }
    if (gSM == 1 && text_value(g_itemqty) == 0) g_itemqty = "1";
    g_itemdescription = cut(g_itemdescription, kLineTextChars);
    // Comes after the zero checks and overrides any quantity, so an entered 3 becomes -1. The flag
    // is cleared whether or not it was set, which limits it to a single line.
    if (g_return_one_item == 1) g_itemqty = " -1";
    g_return_one_item = 0;
    double quantity = text_value(g_itemqty);
    g_lastqtysold = quantity;
    g_lastsaleamount = text_value(g_itemunitprice);

    // A customer tax level of 0 wins over the item's own rate.
    if (g_customer_tax_level == 0) g_tax_item_rate = "0";
    slot(kLineItemId) = g_itemid;
    slot(kLineDescription) = g_itemdescription;
    // The money text is turned into a number and back, so the record holds plain number text and
    // not the display format.
    slot(kLineUnitPrice) = number_text(text_value(g_itemunitprice));
    slot(kLineExtPrice) = number_text(text_value(g_itemextprice));
    slot(kLineOriginalPrice) = g_original_price;
    slot(kLineContact) = order_field(kFieldContactId);
    slot(kLineSalesAccount) = g_salesaccount;
    slot(kLineTaxRate) = g_tax_item_rate;
    slot(kLineQuantity) = number_text(quantity);

    slot(kLineClerk) = Strip(order_field(kFieldClerk));
    slot(kLineDrawer) = cut(g_active_drawer, kDrawerChars);
    g_useritemdescription = cut(g_useritemdescription, kLineTextChars);
    slot(kLineUserText) = g_useritemdescription;
    slot(kLineDateTime) = line_date_time();
    slot(kLineInvoice) = order_field(kFieldInvoice);
    slot(kLineDepartment) = g_department;
    slot(kLineNote) = g_itemdiscount;

    if (gSM == 0) {
        // The gift card is tested first, so such a line keeps its gift card code even when its
        // quantity is negative.
        slot(kLineCode) = g_valid_GC == 1 ? kCodeSellGiftCard
                          : quantity < 0  ? kCodeSellReturn
                                          : kCodeSell;
        slot(kLineFolder) = g_orderfolderpath;
    } else if (gSM == 1) {
        slot(kLineCode) = kCodeBuy;
        slot(kLineFolder) = g_dailypurchasefolder;
    } else {
        // Cleared so that the code and folder of a record split earlier do not slip into this
        // line.
        slot(kLineCode).clear();
        slot(kLineFolder).clear();
    }
    slot(kLineOrderFile) = g_sales_order_file;
    slot(kLineVersion) = g_version;

    // Must follow the filling of field 17 above, because these edit kinds replace the discount
    // placed there.
    switch (g_trans_type_edit) {
    case kEditPrice:
        slot(kLineNote) = g_price;
        g_itemdiscount = g_price;
        break;
    case kEditMisprint:
        slot(kLineNote) = "Misprint";
        break;
    case kEditPromo:
        slot(kLineNote) = "Promo";
        break;
    case kEditReturn:
        slot(kLineNote).clear();
        break;
    default:
        break;
    }
    // Ends the gift card state with this line; otherwise the next sale would be coded as a gift
    // card too.
    g_valid_GC = 0;
    // The quantity chosen for the next item is used up by this line, so it goes back to one.
    std::string one = format_number(g_qtyformat, 1);
    one.erase(std::remove(one.begin(), one.end(), ' '), one.end());
    set_field_cell(kFieldNextQuantity, kOrderTable, one);
    return 0;
}
