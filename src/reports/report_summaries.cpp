// Summary reports: the department / GL account summary (45, 47, 85) and the grouped summaries
// (46, 49, 51, 8), their accumulation per journal line and their layout after the scan.
//
// Layout rule of the day-end summary: the head block (sales and tax) is reckoned first and
// "Payments" starts below it (row 8 at the earliest), so two tax groups or the tips row never
// write over the first payment rows. Every row is offset by the running count of the batch, so
// a summary in the day-end set follows the reports before it.
#include "reports/report_engine.h"

#include "common/field_buffer.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/text_rules.h"
#include "reports/order_adding.h"
#include "reports/report_rows.h"
#include "reports/report_totals.h"
#include "storage/preferences.h"
#include "storage/record_cache.h" // g_dash

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// substr clamps to the text's length, so a text shorter than `head` gives false.
bool starts(std::string_view s, std::string_view head) {
    return s.substr(0, head.size()) == head;
}
std::string money(double v) {
    return format_number(g_dollar, v);
}
std::string qty(double v) {
    return format_number(g_qtyformat, v);
}
bool tips_on() {
    return g_pref_A[kPrefTips] == 1;
}
// Writes the given columns of a row; the others stay as they are.
void cells(int32_t row, std::initializer_list<std::pair<int, std::string>> values) {
    for (const auto& [c, text] : values)
        set_report_text(kReportRowsArray, row, c, text);
}
// Adds, drops the fraction toward zero and holds the result in the 32-bit range. The cut happens
// at each call: 2 plus 0.35 stays 2, and adding 0.35 again still gives 2.
int32_t cut_count(int32_t count, double add) {
    const double v = std::trunc(double(count) + add);
    return int32_t(std::clamp(v, -2147483648.0, 2147483647.0));
}

} // namespace

// Sorts one journal line into the day's sums, the clerk's sums and one report group. It works on
// g_array_A itself and rewrites fields 2, 4, 10 and 16, so whatever reads those fields after the
// call sees the changed texts.
void department_line(bool in_range) {
    auto& a = g_array_A;
    const std::string code = a[12];
    // The first two characters of the code choose the branch: 10 sales, 30 payments, 50 tax.
    const int c = text_int(code.substr(0, 2));
    a[10] = rtrim(a[10]);
    if (!in_range || !clerk_kept(a[10]) || starts(code, "20") || starts(code, "40") || c == 0)
        return;
    DepartmentSums& s = g_department_sums;
    const double price = text_value(a[3]), q = text_value(a[9]), original = text_value(a[5]);
    // The discount is the price cut times the quantity: original 10, price 8 and quantity 2 add 4.
    if (starts(code, "10") && original != 0 && original > price) {
        g_report_totals_A[kCountDiscounts] += 1;
        s.discounts.add((original - price) * q);
    }
    // A tip line does not return here. With code 10 it also goes on into sales, so
    // department_layout takes the tips off again.
    if (tips_on() && upper_text(a[16]) == "TIP") {
        g_report_totals_A[kCountTips] += 1;
        s.tips.add_text(a[3]);
        if (!a[10].empty()) {
            ClerkTips& t = clerk_tips_of(a[10]);
            t.tips.add_text(a[4]);
            t.tip_count = cut_count(t.tip_count, 1);
        }
    }
    double line = price * q;
    // Returns are tallied here and also stay in the sales sum, like other code 10 lines.
    if (starts(code, "10-Sell [Ret")) {
        g_report_totals_A[kCountReturns] += 1;
        s.returns.add(line);
    }
    // Has to run before the group is looked up, so sales with no department share one named group.
    if (c == 10 && a[16].empty()) a[16] = "Unassigned";
    const bool tax_line = starts(code, "50");
    if (starts(code, "30")) {
        const std::string type = UpStrip(a[2]);
        // The tip is read now because field 4 is overwritten with the payment amount further down.
        const double tip = text_value(a[4]);
        const bool card = type == "MASTERCARD" || type == "VISA" || type == "DISCOVER" ||
                          type == "AMERICAN EXPRESS" || type == "AMEX";
        if (card) g_cctips.add_text(a[4]);
        if (!a[10].empty()) {
            ClerkTips& t = clerk_tips_of(UpStrip(a[10]));
            (card ? t.card_tips : t.other_tips).add(tip);
            if (card) t.card_sales.add_text(a[3]);
        }
        // One row per payment type as the payment summary counts it: "Visa " is VISA.
        a[2] = ltrim(UpStrip(a[2]));
        // Texts that begin with CASH fall into one group: "CASH DRAWER" counts as CASH.
        if (a[2].substr(0, 4) == "CASH") a[2] = "CASH";
        a[16] = a[2];
        a[4] = a[3];
        line = text_value(a[3]);
    } else {
        // Report 47 groups by field 7. The tip test above has already read the old field 16.
        if (g_browser_report == 47) a[16] = a[7];
        if (tax_line) {
            // On a tax line field 4 is the tax, which replaces price times quantity as the line's
            // amount.
            s.tax.add_text(a[4]);
            line = text_value(a[4]);
        }
        // A clerk's sales take every line that is not a payment, tax and tips included; the tips
        // block subtracts the tips later.
        if (!a[10].empty()) clerk_tips_of(a[10]).sales.add(line);
        if (c == 10) {
            s.sales.add(line);
            switch (text_int(a[8])) {
            case 0:
                g_report_totals_A[kCountNonTaxable] += 1;
                s.non_taxable.add(line);
                break;
            case 1:
            case 7:
                g_report_totals_A[kCountTaxable] += 1;
                s.taxable.add(line);
                break;
            case 2:
                g_report_totals_A[kCountTax2] += 1;
                break;
            // Flag 3 raises both tallies, but its amount is added to the taxable sum once.
            case 3:
                g_report_totals_A[kCountTax2] += 1;
                g_report_totals_A[kCountTaxable] += 1;
                s.taxable.add(line);
                break;
            default:
                break;
            }
        }
    }
    // Tax lines group by field 2, the others by field 16, which by now holds the payment type, the
    // department or, for report 47, field 7.
    ReportGroup& g = report_group_of(tax_line ? a[2] : a[16]);
    if (tax_line) {
        // A tax group keeps two sums: amount2 is the tax from field 4 and amount is field 3. They
        // become columns 5 and 4 of the head block.
        g.amount2.add_text(a[4]);
        g.amount.add_text(a[3]);
    } else {
        g.amount.add(line);
    }
    g.count = cut_count(g.count, 1);
    // The latest line's code stands. department_layout uses its start to place the group under
    // tax, payments or departments.
    g.code = code;
}

// Adds one line to the groups of a grouped summary; g_find_same picks the key and the filter.
// Unlike department_line it leaves g_array_A unchanged.
void group_line(bool in_range) {
    if (!in_range) return;
    const auto& a = g_array_A;
    const std::string& code = a[12];
    switch (g_find_same) {
    case kKindClerks: {
        const int c = text_int(code.substr(0, 2));
        // Only sales and tax lines that name a clerk count.
        if ((c != 10 && c != 50) || a[10].empty()) return;
        ReportGroup& g = report_group_of(a[10]);
        g.amount.add_text(a[4]);
        g.count = cut_count(g.count, 1);
        break;
    }
    case kKindItems: {
        if (!starts(code, "1") || a[1].empty() || a[1] == g_dash) return;
        const int32_t before = report_group_count();
        ReportGroup& g = report_group_of(a[1]);
        // A grown group count means this line created the group, so the code is taken from the
        // first line of each item and kept.
        if (report_group_count() > before) g.code = a[2];
        g.amount.add_text(a[4]);
        // The count adds quantities here, not lines, and cut_count drops the fraction each time.
        g.count = cut_count(g.count, text_value(a[9]));
        break;
    }
    case kKindProfit: {
        if (!starts(code, "10-Sell")) return;
        const ItemCost* item = item_cost_of(a[1]);
        if (!item) return;
        // cost11 wins unless it is 0, then cost10 is used. An item with no cost above 0 is left
        // out, since its whole price would show as profit.
        const double cost = item->cost11 != 0 ? item->cost11 : item->cost10;
        if (cost <= 0) return;
        const double q = text_value(a[9]);
        // Field 4 is used as the amount of the whole line, so the cost is multiplied by the
        // quantity: 30 for 2 items costing 8 each leaves 14.
        const double profit = text_value(a[4]) - cost * q;
        if (money_is_zero(profit)) return;
        // Field 2 is part of the key, so the same item under two texts gives two groups.
        ReportGroup& g = report_group_of(a[1] + " -  " + a[2]);
        g.amount.add(profit);
        g.count = cut_count(g.count, q);
        break;
    }
    default:
        break;
    }
}

// Writes one row per group below first_row and returns the row after the last: first_row 10 with 3
// groups fills rows 11-13 and returns 14.
int32_t group_layout(int32_t first_row) {
    const int report = g_browser_report;
    const int32_t groups = report_group_count();
    for (int32_t k = 1; k <= groups; ++k) {
        const ReportGroup& g = report_group(k);
        const int32_t row = first_row + k;
        if (report == 49 || report == 51)
            cells(row, {{1, g.key}, {2, g.code}});
        else
            cells(row, {{1, ""}, {2, g.key}});
        cells(row, {{3, qty(g.count)}, {4, money(g.amount.value())}, {12, g.code}});
        // Adds to the run's totals without clearing them, so they must be cleared before the run.
        g_integer_total_A[3] += g.count;
        g_double_total_A[4].add(g.amount.value());
    }
    return first_row + groups + 1;
}

// Lays out the sums department_line gathered, with `o` as the rows already used by the batch. The
// blocks below the head are written first and the head rows last. Returns the last row handed to
// the caller; without tips the total lines lie below it.
int32_t department_layout(int32_t o) {
    const int report = g_browser_report;
    const DepartmentSums& s = g_department_sums;
    const bool inclusive = g_taxinclusive >= 1 && g_taxinclusive <= 3;
    const bool tips = tips_on();
    auto row = [o](int32_t r) { return o + r; };
    int32_t tax_groups = 0;
    // Tax groups are counted before anything is placed, because each one makes the head block a
    // row taller.
    for (int32_t k = 1; k <= report_group_count(); ++k) {
        const ReportGroup& g = report_group(k);
        if (!starts(g.code, "50")) continue;
        ++tax_groups;
        g_integer_total_A[3] += g.count;
        g_double_total_A[4].add(g.amount.value());
    }
    // The head block's height decides where "Payments" goes.
    const int32_t head_k = tips ? 3 : 2;
    // Outside the inclusive layout the head is the rows up to the net sales row, the Tax heading,
    // one row per tax group and three closing rows. With tips and 2 tax groups that is 3 + 1 + 2 +
    // 3 = 9, so Payments goes to row 10. Without tips and with 1 group it is 7, and Payments goes
    // to row 8.
    const int32_t head_last = inclusive ? 4 : head_k + 1 + tax_groups + 3;
    int32_t R = inclusive ? 6 : std::max<int32_t>(8, head_last + 1);
    cells(row(R), {{1, "Payments"}});
    // Only the count restarts for each block; the money total of column 4 runs on through tax,
    // payments and departments.
    g_integer_total_A[3] = 0;
    MoneySum payments, bank, cards;
    for (int32_t k = 1; k <= report_group_count(); ++k) {
        const ReportGroup& g = report_group(k);
        if (!starts(g.code, "30")) continue;
        ++R;
        const double amount = g.amount.value();
        cells(row(R), {{1, ""}, {2, g.key}, {3, qty(g.count)}, {4, money(amount)}, {12, "total"}});
        payments.add(amount);
        const std::string t = UpStrip(g.key);
        const bool bank_card = t == "MASTERCARD" || t == "VISA" || t == "DISCOVER";
        // `bank` leaves out American Express, while `cards` takes it and AUTHPAYX as well.
        if (bank_card) bank.add(amount);
        if (bank_card || t == "AMERICAN EXPRESS" || t == "AMEX" || t == "AUTHPAYX")
            cards.add(amount);
        g_integer_total_A[3] += g.count;
        g_double_total_A[4].add(amount);
    }
    // browser_payment_report works in batch rows, so `o` is added on the way in and taken off the
    // result. R is then the row of the departments heading.
    R = browser_payment_report(row(R + 1), payments.value(), bank.value(), cards.value()) - o;
    cells(row(R), {{1, report == 47 ? "GL Sales Acct." : "Departments"}});
    g_integer_total_A[3] = 0;
    MoneySum departments;
    for (int32_t k = 1; k <= report_group_count(); ++k) {
        const ReportGroup& g = report_group(k);
        // The tip group is passed over here, so neither the department total nor the transaction
        // count contains it.
        if (!starts(g.code, "10") || upper_text(g.key) == "TIP") continue;
        ++R;
        const double amount = g.amount.value();
        cells(row(R), {{1, ""}, {2, g.key}, {3, qty(g.count)}, {4, money(amount)}, {12, "total"}});
        g_integer_total_A[3] += g.count;
        g_double_total_A[4].add(amount);
        departments.add(amount);
    }
    // Kept before the total lines are added, because without tips this is the row the function
    // hands back.
    const int32_t last_department = R;
    cells(row(R + 1), {{1, ""},
                       {2, "Transaction count"},
                       {3, qty(g_integer_total_A[3])},
                       {4, ""},
                       {5, money(departments.value())},
                       {6, report == 47 ? "Total GL ACCT" : "Total Departments"},
                       {12, "total"}});
    // Row R + 2 stays free as a gap. Returns are shown without their sign.
    cells(row(R + 3), {{1, "Returns"},
                       {2, ""},
                       {3, qty(g_report_totals_A[kCountReturns])},
                       {4, ""},
                       {5, money(std::fabs(s.returns.value()))},
                       {6, "Total Returns"},
                       {12, "total"}});
    cells(row(R + 4), {{1, "Discounts"},
                       {2, ""},
                       {3, qty(g_report_totals_A[kCountDiscounts])},
                       {4, ""},
                       {5, money(s.discounts.value())},
                       {6, "Total Discounts"},
                       {12, "total"}});
    R += 6;
    int32_t handed = last_department;
    if (tips) {
        MoneySum all_tips;
        cells(row(R), {{1, "Tips"}});
        // Each clerk takes three rows and a gap: with the Tips heading on row 40, the first clerk
        // fills 41-43 and the second 45-47.
        for (int32_t k = 1; k <= clerk_tip_count(); ++k) {
            const ClerkTips& t = clerk_tip(k);
            if (t.key.empty()) continue;
            // The clerk's sales contain the tip lines, so they come off first. Sales of 120 with
            // tips of 20 give 100; card sales of 70 then leave 30 as cash owed.
            const double d = t.sales.value() - t.tips.value();
            cells(row(R + 1), {{1, ""},
                               {2, t.key},
                               {3, qty(t.tip_count)},
                               {4, money(d)},
                               {5, money(t.tips.value())},
                               {6, "Clerk Tips"}});
            cells(row(R + 2), {{2, "    CC sales + Tip"},
                               {4, money(t.card_sales.value())},
                               {5, money(t.card_tips.value())},
                               {6, "CC"}});
            cells(row(R + 3), {{2, "     Cash owed"},
                               {4, money(d - t.card_sales.value())},
                               {5, money(t.other_tips.value())},
                               {6, "Cash"},
                               {12, "total"}});
            all_tips.add(t.tips.value());
            R += 4;
        }
        // Reuses the discount count's slot for the tips total, so the Discounts row above must
        // already be written.
        g_report_totals_A[kCountDiscounts] = all_tips.value();
        ++R;
        cells(row(R), {{1, ""},
                       {2, ""},
                       {3, ""},
                       {4, ""},
                       {5, money(all_tips.value())},
                       {6, "Total all Tips"},
                       {12, "total"}});
        // With tips on, the handed range reaches down to the tips total and so takes in the total
        // lines above it.
        handed = R;
    }

    // Head rows.
    const double sales = s.sales.value(), tax = s.tax.value(), tip_sum = s.tips.value();
    // Common to both layouts; the calls that follow overwrite only the columns they name, so
    // "Sales" and "Gross Sales Total" remain.
    cells(row(1), {{1, "Sales"}, {2, ""}, {3, ""}, {4, ""}, {6, "Gross Sales Total"}});
    // Here the sales sum already contains the tax, so net is sales less tax: 110 with 10 tax gives
    // 100. The head ends at row 4 and the rest is skipped.
    if (inclusive) {
        cells(row(1), {{2, "Total Sales & Tax"}, {5, money(sales)}, {12, "total"}});
        cells(row(2), {{1, ""},
                       {2, "Taxable " + g_prefstring_A[kPrefTax1Name]},
                       {3, qty(g_report_totals_A[kCountTaxable])},
                       {4, money(s.taxable.value())},
                       {5, money(tax)},
                       {12, "total"}});
        cells(row(3), {{1, ""},
                       {2, "Non-Taxable Sales"},
                       {3, qty(g_report_totals_A[kCountNonTaxable])},
                       {4, money(s.non_taxable.value())},
                       {5, ""},
                       {12, "total"}});
        cells(row(4), {{1, ""},
                       {2, "Gross Sales - Tax"},
                       {3, ""},
                       {4, ""},
                       {5, money(sales - tax)},
                       {6, "Net Sales Total"},
                       {12, "total"}});
        return o + handed;
    }
    // In this layout tax comes on top of sales: 100 and 10 show 110.
    cells(row(1), {{5, money(sales + tax)}, {12, "total"}});
    if (tips)
        cells(row(2), {{1, ""},
                       {2, "Tips collected"},
                       {3, qty(g_report_totals_A[kCountTips])},
                       {4, money(tip_sum)},
                       {5, money(-tip_sum)},
                       {6, "Less Tips"},
                       {12, "total"}});
    // Starts on row 3 when the tips row is present, else on row 2. The rows from here on must
    // match the height reckoned in head_last, or they would run into Payments.
    int32_t k = head_k;
    cells(row(k), {{1, ""},
                   {2, ""},
                   {3, ""},
                   {4, ""},
                   {5, money(sales - tip_sum + tax)},
                   {6, tips ? "Net Sales - Tips" : "Net Sales"}});
    cells(row(++k), {{1, "Tax"}});
    for (int32_t g = 1; g <= report_group_count(); ++g) {
        const ReportGroup& t = report_group(g);
        if (!starts(t.code, "50")) continue;
        cells(row(++k), {{1, ""},
                         {2, t.key},
                         {3, qty(t.count)},
                         {4, money(t.amount.value())},
                         {5, money(t.amount2.value())},
                         {12, "total"}});
    }
    cells(
        row(++k),
        {{1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, money(tax)}, {6, "Tax collected"}, {12, "total"}});
    // tip_sum needs no test for tips here, because department_line adds to it only with tips on.
    cells(
        row(++k),
        {{1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, money(sales - tip_sum)}, {6, "Net Sales - Tax"}});
    // Takes tips off both the count and the amount, which fits tip lines that carry code 10 and
    // tax flag 0 and were added there as non-taxable sales.
    cells(row(++k), {{1, ""},
                     {2, "Non-Taxable Sales"},
                     {3, qty(g_report_totals_A[kCountNonTaxable] - g_report_totals_A[kCountTips])},
                     {4, money(s.non_taxable.value() - tip_sum)},
                     {12, "total"}});
    return o + handed;
}
