// Report totals and summaries (see report_totals.h).
#include "reports/report_totals.h"

#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "drawer/session_files.h"
#include "exchange/printer_counts.h"
#include "orders/order_entry.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "reports/order_adding.h"
#include "reports/record_browsing.h"
#include "reports/report_browser.h"
#include "reports/report_browser_fill.h"
#include "reports/report_columns.h"
#include "reports/report_engine.h"
#include "reports/report_printing.h"
#include "reports/report_rows.h"
#include "storage/field_grid.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// A report number above this is turned into 0 by add_browser_totals before its title is looked up.
constexpr int kMaxReport = 120;
constexpr int kHours = 25; // entries 0-24
// The totals row covers columns 1 to 10; a later column gets no total, whatever g_dbtotal_column_A
// holds for it.
constexpr int kTotalsColumns = 10;
// The found text sits in slot 33 of g_browserinfo_A but is shown in this control. The title,
// subtitle and date lines use one number for both slot and control.
constexpr int kFoundControl = 41;

std::string money(double v) {
    return format_number(g_dollar, v);
}
std::string qty(double v) {
    return format_number(g_qtyformat, v);
}
// Writes just the columns listed; the rest of the row keeps its text. Report 52 relies on that
// when it overwrites columns 2 and 3 of a finished totals row.
void cells(int32_t row, std::initializer_list<std::pair<int, std::string>> values) {
    for (const auto& [c, text] : values)
        set_report_text(kReportRowsArray, row, c, text);
}
void empty_from(int32_t row, int first) {
    for (int c = first; c <= kReportColumnCount; ++c)
        set_report_text(kReportRowsArray, row, c, "");
}

// Chosen by exclusion, so a new report number gets a totals row unless it is added here: 8, 43 and
// 52 get one, 45 does not.
bool gets_totals_row(int report) {
    return !(report == 1 || (report >= 5 && report <= 7) || (report >= 11 && report <= 19) ||
             (report >= 21 && report <= 24) || (report >= 27 && report <= 39) || report == 45 ||
             report == 47);
}

// Slots 0 and 24 both read "Midnight". Noon is picked out before the subtraction, which would show
// it as hour 0; slot 13 gives 13 - 12 = 1 with "pm".
std::string hour_label(int h) {
    if (h == 0 || h == 24) return "Midnight";
    if (h == 12) return "Noon";
    if (h < 12) return format_number(" ## ", h) + " am";
    return format_number(" ## ", h - 12) + " pm";
}

// The match is exact and in upper case, so the caller passes the name through UpStrip first.
bool bank_card(const std::string& t) {
    return t == "MASTERCARD" || t == "VISA" || t == "DISCOVER";
}

} // namespace

// Row r + 1 is left unwritten as a gap between the total and the card lines. The count beside the
// total is read from g_integer_total_A[3], so the caller must have summed it before the call.
int32_t browser_payment_report2(int32_t r, double total, double bank, double cards, double tips) {
    cells(r, {{1, ""},
              {2, ""},
              {3, qty(g_integer_total_A[3])},
              {4, money(total)},
              {5, "Total Payments"},
              {12, "total"}});
    cells(r + 2,
          {{1, ""}, {2, ""}, {3, ""}, {4, money(bank)}, {5, "MC-Visa-Discover"}, {12, "total"}});
    cells(r + 3,
          {{1, ""}, {2, ""}, {3, ""}, {4, money(cards)}, {5, "Total Credit Cards"}, {12, "total"}});
    if (g_pref_A[kPrefTips] != 1) return r + 4;
    cells(
        r + 4,
        {{1, ""}, {2, ""}, {3, ""}, {4, money(tips)}, {5, "Tips on Credit Cards"}, {12, "total"}});
    return r + 5;
}

// Unlike browser_payment_report2 the rows follow each other without a gap: from r = 20 the result
// is 23 without the tips row and 24 with it.
int32_t browser_payment_report(int32_t r, double total, double bank, double cards) {
    cells(r, {{1, ""},
              {2, ""},
              {3, qty(g_integer_total_A[3])},
              {4, ""},
              {5, money(total)},
              {6, "Total Payments"},
              {12, "total"}});
    cells(r + 1, {{1, ""},
                  {2, ""},
                  {3, ""},
                  {4, ""},
                  {5, money(bank)},
                  {6, "MC-Visa-Discover"},
                  {12, "total"}});
    cells(r + 2, {{1, ""},
                  {2, ""},
                  {3, ""},
                  {4, ""},
                  {5, money(cards)},
                  {6, "Total Credit Cards"},
                  {12, "total"}});
    if (g_pref_A[kPrefTips] != 1) return r + 3;
    cells(r + 3, {{1, ""},
                  {2, ""},
                  {3, ""},
                  {4, ""},
                  {5, money(g_cctips.value())},
                  {6, "Tips on Credit Cards"},
                  {12, "total"}});
    return r + 4;
}

int display_browserinfo() {
    return display_browserinfo_found(gTB);
}

// Without the report window nothing changes, not even the stored found line. A count below 1
// blanks that line instead of showing a zero.
int display_browserinfo_found(int32_t found) {
    if (!platform::window_exists(kReportBrowserWindow)) return 0;
    platform::set_port_window(kReportBrowserWindow);
    auto& info = g_browserinfo_A;
    info[kInfoFoundLine] = found >= 1 ? "Found : " + std::to_string(found) : std::string();
    // The journal reports started from base 40 show the transaction count instead, because their
    // rows need not match transactions one to one.
    if (g_browser_report_base == 40 && g_total_salestrans > 0)
        info[kInfoFoundLine] = "Found : " + std::to_string(g_total_salestrans);
    for (int line : {kInfoTitleLine, kInfoSubtitleLine, kInfoDateLineNumber})
        platform::set_control_text(kReportBrowserWindow, line, info[size_t(line)]);
    platform::set_control_text(kReportBrowserWindow, kFoundControl, info[kInfoFoundLine]);
    return 0;
}

int browser_set_all(int table) {
    if (g_additems_to_order != 0) {
        gAT = kItemsTab;
        g_browser_items = gDBCount_A[kItemsTab];
        g_browser_header = 1;
        g_browser_report_base = 0;
    }
    // The count belongs to the table passed in, even when the block above has just moved gAT to
    // the items. A table number outside gDBCount_A counts as 0.
    const int32_t count =
        table >= 0 && table < int(gDBCount_A.size()) ? gDBCount_A[size_t(table)] : 0;
    g_total_browser_items = count;
    g_browser_total = count;
    g_integer_total_A = {};
    for (auto& t : g_double_total_A)
        t.clear();
    return 0;
}

int add_browser_totals(int32_t n) {
    g_browser_items = n;
    int report = g_browser_report;
    const bool totals_row = gets_totals_row(report);
    // Reports 45 and 47 get no totals row, so the row it would take, n + 2, is free to be passed
    // here.
    if ((report == 45 || report == 47) && g_doVUSK != 0) vusk_report_build(0, n + 2);

    MoneySum day_total;
    int64_t sales_count = 0;
    int sales_hours = 0;
    if (report == 52) {
        int32_t last = n;
        // For report 52 the total arrays are indexed by hour, not by column. Hours with neither
        // amount nor count get no row.
        for (int h = 0; h < kHours; ++h) {
            const double amount = g_double_total_A[size_t(h)].value();
            const int32_t count = g_integer_total_A[size_t(h)];
            if (amount == 0 && count == 0) continue;
            // An hour with a count and no amount still gets its own row.
            ++last;
            cells(last, {{1, hour_label(h)}, {2, amount != 0 ? money(amount) : std::string()}});
            if (amount != 0) {
                day_total.add(amount);
                // Only hours with an amount count as sales hours, while sales_count also takes the
                // counts of hours without one.
                ++sales_hours;
            }
            set_report_text(kReportRowsArray, last, 3, count != 0 ? qty(count) : std::string());
            if (count != 0) sales_count += count;
            empty_from(last, 4);
        }
        // n must grow before the totals test below: a run that arrives with n = 0 and has three
        // active hours goes on with n = 3 and its totals row at 5.
        n = last;
    }

    if (n >= 1 && totals_row) {
        const int32_t T = n + 2;
        add_browser_line(T, 1, "_ Totals ");
        // Zero sums are skipped and leave the cell as it is. An integer column prefers its decimal
        // sum, which can hold fractions, and falls back on the whole-number count.
        for (int c = 1; c <= kTotalsColumns; ++c) {
            if (g_dbtotal_column_A[size_t(c)] != 1) continue;
            const int16_t format = g_dbformat_A[size_t(c)];
            if (format == kFormatMoney && g_double_total_A[size_t(c)].millionths() != 0)
                set_report_text(kReportRowsArray, T, c, money(g_double_total_A[size_t(c)].value()));
            else if (format == kFormatInteger && g_double_total_A[size_t(c)].millionths() != 0)
                set_report_text(kReportRowsArray, T, c,
                                shown_quantity(g_double_total_A[size_t(c)].rounded(kMoneySumDecimals)));
            else if (format == kFormatInteger && g_integer_total_A[size_t(c)] != 0)
                set_report_text(kReportRowsArray, T, c, qty(g_integer_total_A[size_t(c)]));
        }
        int32_t after = T + 1; // the first row after what was written
        if (report == 43) {
            // With n = 10 the totals row is 12, row 13 stays empty and the first payment type goes
            // to row 14, since counter is raised before each write.
            int32_t counter = n + 3;
            MoneySum total, bank, cards;
            for (int32_t g = 1; g <= report_group_count(); ++g) {
                const ReportGroup& group = report_group(g);
                if (group.code.substr(0, 2) != "30") continue;
                const std::string t = UpStrip(group.key);
                const double amount = group.amount.value();
                if (bank_card(t)) bank.add(amount);
                // The card total includes the bank cards: VISA 100, AMEX 50 and CASH 20 give bank
                // 100, cards 150 and total 170.
                if (bank_card(t) || t == "AMERICAN EXPRESS" || t == "AMEX") cards.add(amount);
                // Slot 3 is what browser_payment_report2 prints as the number of payments, so the
                // groups are added before that call. The totals row is already written and does
                // not change.
                g_integer_total_A[3] += group.count;
                g_double_total_A[4].add(amount);
                total.add(amount);
                ++counter;
                cells(counter, {{1, ""},
                                {2, group.key},
                                {3, qty(group.count)},
                                {4, money(amount)},
                                {12, "total"}});
            }
            after = browser_payment_report2(counter + 2, total.value(), bank.value(), cards.value(),
                                            g_cctips.value());
        } else if (report == 52) {
            const double total = day_total.value();
            // Replaces whatever the column loop put in columns 2 and 3, because there the slots
            // held hours.
            cells(T, {{2, money(total)}, {3, qty(double(sales_count))}});
            // A day of 100 from 4 sales, 50 from 1 sale and an hour with 1 sale and no amount
            // gives 150 / 6 = 25 per sale, 150 / 2 = 75 per hour and 6 / 2 = 3 orders per hour.
            const double average = sales_count != 0 ? total / double(sales_count) : 0;
            if (average == 0) {
                after = T;
            } else {
                cells(T + 2, {{1, "Average Sale"}, {2, money(average)}});
                cells(T + 3, {{1, "Average $$ Hour"},
                              {2, money(sales_hours != 0 ? total / sales_hours : 0)}});
                cells(T + 4,
                      {{1, "Orders per Hour"},
                       {2, money(sales_hours != 0 ? double(sales_count) / sales_hours : 0)}});
                after = T + 4; // the count names T + 3, as the report always did
            }
        } else {
            after = T; // the totals row itself is not counted
        }
        g_browser_items = after - 1;
    }

    // Titles and info lines.
    if (g_multiple_reports == 0) platform::set_port_window(kReportBrowserWindow);
    if (report > kMaxReport) report = g_browser_report = 0;
    g_report_record = int16_t(report);
    g_report_title2 = g_current_clerk + " - " + g_active_drawer;
    const bool journal_count = (report >= 41 && report <= 49) || (report >= 51 && report <= 56);
    int32_t total = journal_count ? g_total_salestrans : g_browser_items;
    // These reports have a totals row, so n rows left g_browser_items at n + 1 and the subtraction
    // gives n back. An empty run goes from 0 to -1, which the next line lifts to 0.
    if (report >= 61 && report <= 65) --total;
    g_total_browser = std::max<int32_t>(total, 0);

    std::string title = report_name(report);
    if (report >= 0 && report < int(g_reportname_A.size()) &&
        g_reportname_A[size_t(report)].size() >= 3)
        title = g_reportname_A[size_t(report)] + " Report ";
    auto& info = g_browserinfo_A;
    g_report_title = title;
    info[kInfoTitleLine] = title;
    if (g_clerkonly == 1) {
        info[kInfoTitleLine] =
            title + " for : " + g_array_A[kClerkIdSlot] + " - " + g_drawer_reset_date;
    } else if (report >= 41 && report <= 59) {
        // The report window's views 92 and 93 copy this name to their status line. It is not
        // renewed while a single clerk is shown.
        g_currentsession_name = " Session";
        if (!g_active_drawer.empty()) g_currentsession_name += " " + g_active_drawer;
        g_currentsession_name += " : " + g_drawer_reset_date;
    }
    const int16_t column = g_browsersearchfield;
    info[kInfoSearchLine] = column != 0 && column != 14 && column > 0 && column <= 20
                                ? "Searching in : " + gcBrowserlabel_A[size_t(column)]
                                : std::string();
    // This is the default subtitle; reports 8 and 89 replace it below, so it has to come first.
    info[kInfoSubtitleLine] = info[kInfoSearchLine];
    if (report == 8) {
        const int field = g_profit_field > 0 && g_profit_field < kLabelFields ? g_profit_field : 13;
        info[kInfoSubtitleLine] = "Totals by " + g_field_label_A[size_t(field)][kItemsTab];
    } else if (report == 89) {
        g_report_title = g_history_A[1] + " History ";
        info[kInfoTitleLine] = g_report_title;
        info[kInfoSubtitleLine] = g_history_A[2];
    }
    // Taken before FillDataBrowser, which moves gTB.
    const int32_t found = gTB;
    FillDataBrowser(kReportBrowserWindow, 1);
    display_browserinfo_found(found);
    return 0;
}
