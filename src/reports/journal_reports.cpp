// Journal line reports: which journal or history lines become report rows, and the columns
// rewritten before a row is built.
#include "common/program_names.h"
#include "reports/report_engine.h"

#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/numbers.h"
#include "common/platform_wrappers.h"
#include "common/report_state.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "orders/order_numbers.h"           // kOrderFieldEntry
#include "reports/report_browser.h"
#include "reports/report_columns.h"
#include "reports/report_dates.h"
#include "reports/report_rows.h"
#include "storage/day_totals.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/record_cache.h"
#include "tender/order_totals.h"

#include <cmath>
#include <optional>
#include <unordered_map>

namespace {

constexpr int kStoredRecordList = 4;
constexpr int kOrderList = 0; // open_ordercopy reads the order into string list 0
constexpr int kOrderFieldTotal = 71, kOrderFieldPaid = 102, kOrderFieldStatus = 29,
              kOrderField28 = 28, kOrderField70 = 70;
// Value of g_browser_history for which a history row is dated from fields 2 and 6, and for which
// report 89 opens the order behind the row.
constexpr int kHistoryRecordLines = 2;

bool starts(std::string_view s, std::string_view head) {
    return s.substr(0, head.size()) == head;
}

bool is_card(std::string_view type) {
    return type == "MASTERCARD" || type == "VISA" || type == "DISCOVER" ||
           type == "AMERICAN EXPRESS" || type == "AMEX";
}

// Costs by upper-cased item id. An empty optional records an id that gave no item, so a journal
// with many such lines does not try the file again for each one.
std::unordered_map<std::string, std::optional<ItemCost>> g_item_costs;

std::string order_field(int k) {
    return CFIndexGet(kOrderList, kOrderFieldEntry + k);
}

} // namespace

// Gives the item's costs, or null when the id is empty or its file does not open. The pointer is
// into the cache: adding other items leaves it valid, but forget_item_costs ends its life, so it
// must not be held across that call.
const ItemCost* item_cost_of(std::string_view id) {
    const std::string key = upper_text(id);
    auto it = g_item_costs.find(key);
    if (it == g_item_costs.end()) {
        std::optional<ItemCost> c;
        if (!id.empty() && open_list(kItemFolder, kStoredRecordList, id) == 0) {
            c = ItemCost{text_value(CFIndexGet(kStoredRecordList, 10)),
                         text_value(CFIndexGet(kStoredRecordList, 11)),
                         text_value(CFIndexGet(kStoredRecordList, 31))};
        }
        // Failures are stored as well as finds, so an item that becomes readable later is seen
        // only after forget_item_costs.
        it = g_item_costs.emplace(key, c).first;
    }
    return it->second ? &*it->second : nullptr;
}

void forget_item_costs() {
    g_item_costs.clear();
}

// Loads line r into the grid, rewrites its fields in place for the current report, and builds a
// row only if the line is kept. Some reports also, or only, add to shared totals. The caller's
// count goes up by one for each row built and is otherwise left alone.
void journal_report_row(int table, int32_t r, int32_t& count) {
    journal_line_to_grid(table, r);
    // F returns a reference into the shared grid, so assigning to it changes what update_browser
    // later finds there.
    auto F = [table](int f) -> std::string& { return gFD_A[size_t(f)][size_t(table)]; };
    // Reaches a field through the report column that shows it; a column mapped outside the grid
    // falls back to field 0.
    auto col = [&](int c) -> std::string& {
        const int16_t f = g_dbarray_A[size_t(c)];
        return F(f >= 0 && f < kGridFields ? f : 0);
    };
    const int report = g_browser_report;
    const std::string& code = F(12);

    // Date filter.
    bool in_range = true;
    if (dated_range(false, true)) {
        std::string stamp = F(14);
        // These history rows take their date from field 2 or, when that is empty, from the first
        // eight characters of field 6.
        if (table == kTableHistory && g_browser_history == kHistoryRecordLines)
            stamp = !F(2).empty() ? F(2) : F(6).substr(0, 8);
        in_range = in_span(stamp);
    }
    // The extended amount is worked out from the two columns before it: 3 in column 3 and 2.50 in
    // column 4 put 7.50 in column 5.
    if ((report == 41 || report == 42 || report == 49) && starts(code, "10-Sell"))
        col(5) = format_number(g_dollar, text_value(col(3)) * text_value(col(4)));
    if (!in_range) return;

    bool kept = false;
    switch (report) {
    case 41:
        // Lines starting 20-Buy pass whatever the clerk; other lines need the clerk filter to
        // accept field 10.
        kept = starts(code, "20-Buy") || clerk_kept(F(10));
        if (!kept) break;
        if (!F(1).empty() && F(1)[0] == g_blank[0]) ++g_total_blank_lines;
        if (starts(code, "30")) {
            F(9).clear();
            F(4).clear();
        }
        F(10) = rtrim(F(10));
        break;
    case 42:
        kept = starts(code, "10-Sell") && clerk_kept(F(10));
        break;
    case 43: {
        kept = code == "30-Payment" && clerk_kept(F(10));
        if (!kept) break;
        const std::string type = ltrim(UpStrip(F(2))); // "Visa " and " visa" are VISA
        // Lines are gathered by payment type through a reference, so the sums build up in the
        // shared group while each line still gets its own row.
        ReportGroup& g = report_group_of(type);
        g.amount.add_text(F(3));
        g.count += 1;
        g.code = code;
        if (is_card(type)) g_cctips.add_text(F(4));
        break;
    }
    case 44:
        kept = starts(code, "50-Tax");
        break;
    case 48:
        kept = starts(code, "10-Sell [Ret");
        break;
    case 50:
    case 51:
    case 53: {
        if (!starts(code, "10-Sell")) break;
        const ItemCost* item = item_cost_of(F(1));
        if (!item) break;
        kept = true;
        // Field 11's cost is preferred and field 10's is used when it is zero. A cost for several
        // units is brought down to one: 24 for 12 units gives 2. With 3 in column 3 and 5 in
        // column 4, report 53 then shows 2 * 3 = 6, and reports 50 and 51 show 15 - 6 = 9. A cost
        // of zero or less shows 0, but the row is still kept.
        double cost = item->cost11 != 0 ? item->cost11 : item->cost10;
        if (item->units > 1) cost = RoundDecimalPlaces(cost / item->units, g_round_decimals);
        double value = 0;
        if (cost > 0) {
            const double q = text_value(col(3));
            value = report == 53 ? cost * q : q * text_value(col(4)) - cost * q;
        }
        F(6) = format_number(g_dollar, value);
        break;
    }
    // Builds no rows: kept stays false, and payments only add to the count and the sum of their
    // hour. Hours outside 0-23 are dropped because they index the 24 totals.
    case 52:
        if (code == "30-Payment") {
            const int hour = date_time_of(convert_orderdate_seconds(F(14))).hour;
            if (hour >= 0 && hour < 24) {
                g_integer_total_A[size_t(hour)] += 1;
                g_double_total_A[size_t(hour)].add_text(F(3));
            }
        }
        break;
    case 54:
        kept = starts(code, "10-Sell") && code != "30-Payment";
        if (!kept) break;
        // Field 8 decides which of fields 3, 4 and 5 carries the amount. With field 3 empty and 10
        // in field 4, code 0 leaves 10 in field 3, code 1 in field 4, code 2 in field 5, and code
        // 3 in both 4 and 5. Field 4 has to be copied before it is cleared.
        switch (text_int(F(8))) {
        case 0:
            if (text_value(F(3)) == 0) F(3) = F(4);
            F(4).clear();
            F(5).clear();
            break;
        case 1:
            F(3).clear();
            F(5).clear();
            break;
        case 2:
            F(5) = F(4);
            F(3).clear();
            F(4).clear();
            break;
        case 3:
            F(3).clear();
            F(5) = F(4);
            break;
        default:
            break;
        }
        break;
    case 55: {
        if (!starts(code, "10-Sell")) break;
        const std::string note = rtrim(F(17));
        // Apart from the two notes and a negative field 9, a line needs a non-zero field 5
        // together with a note or a different field 3. Fields 3 and 5 at 8 and 10 keep the line;
        // 10 and 10 without a note do not.
        kept = note == "Misprint" || note == "Promo" || text_value(F(9)) < 0 ||
               (text_value(F(5)) != 0 && (!note.empty() || text_value(F(3)) != text_value(F(5))));
        break;
    }
    case 56:
        kept = starts(code, "70-");
        break;
    case 57:
        kept = starts(code, "40-Pay");
        break;
    case 58:
        kept = starts(code, "20-Buy");
        break;
    case 59:
    case 85:
        kept = true;
        break;
    case 84:
        kept = starts(code, "60-Tax");
        break;
    case 89:
        kept = true;
        if (table == kTableHistory && g_browser_history == kHistoryRecordLines &&
            g_ordernumber > 0) {
            const std::string& ref = F(11);
            // Only the last five characters of the reference are read as the order number, so
            // 1200345 opens order 345.
            const int32_t number = text_int(ref.size() > 5 ? ref.substr(ref.size() - 5) : ref);
            // The order replaces the contents of string list 0, which order_field reads below. If
            // it does not open, the row is still kept with the columns it came with.
            g_err = open_ordercopy(number, kCompletedOrdersFolder);
            if (g_err == 0) {
                g_total_order = text_value(order_field(kOrderFieldTotal));
                g_totalpayments = text_value(order_field(kOrderFieldPaid));
                g_balance = RoundDecimalPlaces(g_total_order - g_totalpayments, g_round_decimals);
                col(3) = number_text(g_total_order);
                col(4) = order_field(kOrderField70);
                col(5) = number_text(g_balance);
                col(7) = order_field(kOrderFieldStatus);
                col(8) = order_field(kOrderField28);
            }
        }
        break;
    default:
        break;
    }
    if (!kept) return;
    // Counts kept lines only, and only those whose code is longer than five characters.
    if (code.size() > 5) ++g_total_salestrans;
    // The row is built after every rewrite above, since it is made from the grid; count moves on
    // only once row count + 1 has been handed over.
    update_browser(count + 1, int16_t(table), r);
    ++count;
}
