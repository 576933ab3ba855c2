// The two row builders: a record into a report row, an order-list row or journal line into one.
#include "reports/report_rows.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "common/report_numbers.h"
#include "common/report_state.h"
#include "reports/report_browser.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStoredRecordList = 4; // string list the engine reads the record into
constexpr size_t kLongColumn = 63;   // columns 5-12 keep at most 63 characters
// Characters kept from the end of a date-time text, so whatever stands before them is dropped.
constexpr size_t kDateTimeTail = 11;
constexpr int kHistoryItemSales = 1;   // history mode: an item's recent sales, gift cards
constexpr int kHistoryRecordLines = 2; // history mode: the history lines of a record
constexpr int kJournalTable = 7;
constexpr int kItemTable = 1;
// Field numbers of the stored record itself, read directly and not through the column map
// g_dbarray_A, so they hold whatever columns a report shows.
constexpr int kFieldStock = 9, kFieldCost = 10, kFieldReorder = 19, kFieldMaximum = 20,
              kFieldOnOrder = 21;
constexpr int kFieldClockIn = 91, kFieldClockOut = 92, kFieldClockHours = 93;

std::string money(double v) {
    return format_number(g_dollar, v);
}
// A zero amount gives an empty cell instead of a formatted zero.
std::string money_z(double v) {
    return money_is_zero(v) ? std::string() : money(v);
}
// Truncated toward zero and kept within 32 bits, as reading a field as an integer does.
double trunc32(double v) {
    return std::clamp(std::trunc(v), -2147483648.0, 2147483647.0);
}
// A whole-number column; a weighed quantity keeps its decimals.
std::string integer(double v) {
    // 2.5 passes through as it is, while a whole 3000000000 is held at 2147483647.
    return whole_number_text(v == std::trunc(v) ? trunc32(v) : v);
}
// The test is on the finished text: "0" becomes empty, but "0.5" stays because of its point.
std::string integer_z(double v) {
    std::string text = integer(v);
    if (text.find_first_not_of(" 0") == std::string::npos) text.clear();
    return text;
}
std::string cut63(const std::string& s) {
    return s.size() > kLongColumn ? s.substr(0, kLongColumn) : s;
}
std::string last_chars(const std::string& s, size_t n) {
    return s.size() > n ? s.substr(s.size() - n) : s;
}
bool starts(std::string_view s, std::string_view head) {
    return s.substr(0, head.size()) == head;
}
// A column mapped outside the grid falls back to field 0, so the result can index gFD_A without a
// further check.
int16_t field_of(int c) {
    const int16_t f = g_dbarray_A[size_t(c)];
    return f >= 0 && f < kGridFields ? f : 0;
}

// The row as it stands (new rows are empty), for the columns the rules leave unchanged. One
// row is reused, so building a report allocates no texts once their capacity has grown.
ReportRow& existing(int32_t row) {
    // The returned reference points at this one buffer: the next call overwrites it, and changes
    // reach the report only through put_report_row.
    static ReportRow r;
    if (row <= report_row_count(kReportRowsArray)) {
        r = report_row(kReportRowsArray, row);
    } else {
        for (std::string& t : r.text)
            t.clear();
        r.reference.clear();
        r.number = 0;
    }
    return r;
}

} // namespace

// Both builders only add to these totals and to the row count gTB, so this has to run before a
// report is built anew.
void clear_report_totals() {
    g_integer_total_A = {};
    for (auto& t : g_double_total_A)
        t.clear();
    gTB = 0;
}

// Expects the record already read into string list 4. The loop fills the columns by their formats,
// then the report kind may replace some of them and decides what is totalled.
int update_browser_from_file(int32_t row, int16_t, std::string_view reference) {
    ReportRow& r = existing(row);
    r.reference = std::string(reference);
    // A row that already has a number keeps it; a new one, cleared to 0 by existing, takes its own
    // position.
    if (r.number == 0) r.number = row;
    auto field = [](int f) { return CFIndexGet(kStoredRecordList, f); };
    // The unformatted texts are kept beside the row so that the general totals add stored values,
    // not formatted cells.
    std::array<std::string, 13> value{};
    for (int c = 1; c <= 12; ++c) {
        value[size_t(c)] = field(field_of(c));
        const std::string& v = value[size_t(c)];
        const int16_t format = g_dbformat_A[size_t(c)];
        std::string& out = r.text[size_t(c)];
        switch (format) {
        case kFormatText:
            out = c <= 4 ? v : cut63(v);
            break;
        case kFormatMoney:
        case kFormatLayoutMoney:
            // Column 1 shows a zero amount, later columns leave it blank. Column 12 is filled for
            // the plain money format but left untouched for the layout one.
            if (c == 1)
                out = money(text_value(v));
            else if (c < 12 || format == kFormatMoney)
                out = money_z(text_value(v));
            break;
        case kFormatInteger:
        case kFormatLayoutInteger:
            if (c == 1)
                out = integer(text_value(v));
            else if (c < 12)
                out = integer_z(text_value(v));
            else if (format == kFormatInteger)
                out = text_int(v) == 0 ? std::string()
                                       : format_number(g_qtyformat, double(text_int(v)));
            break;
        // Other formats write nothing, so a row being rebuilt keeps its former text here.
        default:
            break;
        }
    }
    ++gTB;
    switch (g_browser_report) {
    case kReportStockValue: {
        const int32_t stock = text_int(field(kFieldStock));
        g_integer_total_A[5] += stock;
        g_double_total_A[5].add_text(field(kFieldStock)); // a weighed stock keeps its decimals
        // Column 6 is read back as the loop above formatted it: a stock of 2.5 at 4.00 adds 10.
        g_double_total_A[6].add(text_value(field(kFieldStock)) * text_value(r.text[6]));
        break;
    }
    case kReportReorder: {
        const int32_t stock = text_int(field(kFieldStock));
        const int32_t reorder = text_int(field(kFieldReorder));
        const int32_t on_order = text_int(field(kFieldOnOrder));
        const int32_t maximum = text_int(field(kFieldMaximum));
        // Stock equal to the reorder level still counts as due. Above it, the row keeps the
        // columns from the loop and adds nothing to the totals.
        if (stock > reorder) break;
        // Fills up to the maximum, or to one above the reorder level when no maximum is set. With
        // stock 3, reorder 5 and 1 on order, a maximum of 20 gives 16 and a maximum of 0 gives 2.
        const int32_t quantity = (maximum != 0 ? maximum : reorder + 1) - stock - on_order;
        r.text[7] = format_number(g_qtyformat, quantity);
        g_integer_total_A[7] += quantity;
        g_double_total_A[7].add(double(quantity));
        r.text[8] = money(double(quantity) * text_value(field(kFieldCost)));
        r.text[9] = format_number(g_qtyformat, on_order);
        // Adds the cost as shown in the row, so the total agrees with the printed amounts.
        g_double_total_A[8].add_text(r.text[8]);
        break;
    }
    case kReportTimeClock:
        r.text[3] = show_time(text_int(field(kFieldClockHours)));
        // A clock field that reads as 0 shows as blank.
        r.text[7] = text_int(field(kFieldClockIn)) != 0 ? field(kFieldClockIn) : std::string();
        r.text[8] = text_int(field(kFieldClockOut)) != 0 ? field(kFieldClockOut) : std::string();
        break;
    default:
        for (int c = 1; c <= 12; ++c) {
            if (g_dbtotal_column_A[size_t(c)] != 1) continue;
            // Whole-number columns feed both totals; the second one also keeps the decimals of
            // weighed quantities.
            if (g_dbformat_A[size_t(c)] == kFormatInteger) {
                g_integer_total_A[size_t(c)] += text_int(value[size_t(c)]);
                g_double_total_A[size_t(c)].add_text(value[size_t(c)]);
            } else if (g_dbformat_A[size_t(c)] == kFormatMoney)
                g_double_total_A[size_t(c)].add_text(value[size_t(c)]);
        }
        break;
    }
    put_report_row(kReportRowsArray, row, r);
    return 0;
}

// Builds a row from the field grid's column for this table. The grid texts are adjusted in place
// first, then formatted and totalled, so signs and moved amounts carry into both; the grid must be
// loaded afresh for each call. A table outside the grid changes nothing.
int update_browser(int32_t row, int16_t table, int32_t source) {
    if (table < 0 || table >= kGridTables) return 0;
    // Returns a reference into the grid, so assigning to a column also changes any other column
    // mapped to the same field.
    auto F = [table](int c) -> std::string& { return gFD_A[size_t(field_of(c))][size_t(table)]; };
    ReportRow& r = existing(row);
    // Without a key the row is stored as a marker line and returns early, staying out of the row
    // count and the totals.
    if (F(1).empty()) {
        for (std::string& t : r.text)
            t.clear();
        r.reference.clear();
        r.text[1] = std::string(kEmptyKeyRow);
        put_report_row(kReportRowsArray, row, r);
        return 0;
    }
    r.number = source;
    if (table == 4 || table == 9) { // history lines
        // The start of column 12 tells the line kinds apart: in an item's history "20-" lines turn
        // the sign of column 4 and "10-" lines that of column 3, so a quantity of 5 becomes -5.
        if (starts(F(12), "20-")) {
            if (g_browser_history == kHistoryItemSales) F(4) = money(-text_value(F(4)));
        } else if (starts(F(12), "10-")) {
            if (g_browser_history == kHistoryItemSales)
                F(3) = format_number(g_qtyformat, -text_value(F(3)));
        }
        if (g_browser_history == kHistoryRecordLines) {
            gFD_A[6][size_t(table)] = F(6).substr(0, 8);
            gFD_A[2][size_t(table)] = F(2).substr(0, 8);
        }
        if (g_browser_history == kHistoryItemSales) {
            // Entry 14 lies past the twelve columns and is range-checked here, because field_of
            // would turn a bad number into field 0. Texts of up to 15 characters are not
            // shortened.
            const int16_t f = g_dbarray_A[14];
            if (f >= 0 && f < kGridFields && gFD_A[size_t(f)][size_t(table)].size() > 15)
                gFD_A[14][size_t(table)] = last_chars(gFD_A[size_t(f)][size_t(table)], 11);
        }
    } else if (table == kJournalTable) {
        gFD_A[19][7] = gFD_A[18][7] + ":" + gFD_A[19][7]; // folder and order file joined
        F(7) = last_chars(F(7), kDateTimeTail);
        if (text_value(F(3)) < 0 && starts(F(12), "10-Sell [Ret")) { // a return
            // Taking the absolute value first makes the result negative whatever sign was stored:
            // 12.50 and -12.50 both put -12.50 in columns 4 and 5.
            const double v = std::fabs(text_value(F(5)));
            F(5) = money(-v);
            F(4) = money(-v);
        }
        // With tax-inclusive prices, the tax report shows the amount of a "50-" line in column 4
        // and leaves column 5 empty.
        if (g_taxinclusive != 0 && starts(F(12), "50-") && g_browser_report == kReportTaxLines) {
            F(4) = F(5);
            F(5).clear();
        }
    }
    for (int c = 1; c <= 12; ++c) {
        const std::string& v = F(c);
        const int16_t format = g_dbformat_A[size_t(c)];
        std::string& out = r.text[size_t(c)];
        const double x = text_value(v);
        if (format == kFormatText) {
            out = c <= 4 ? v : cut63(v);
        } else if (format == kFormatMoney) {
            // Here columns 1 and 2 show zeros, where update_browser_from_file does so for column 1
            // alone.
            out = c <= 2 ? money(x) : money_z(x);
        } else if (format == kFormatInteger) {
            out = c <= 2 ? integer(x) : integer_z(x);
            if (c == 12) r.text[13] = format_number("#######", double(row));
        } else if (format == kFormatDateTime) {
            if (c == 2 || c == 5) {
                out = v;
            } else if (c == 7 || c == 8) {
                std::string tail = last_chars(v, kDateTimeTail);
                // The cut can land on a separator, which would otherwise lead the shown time.
                if (!tail.empty() && tail[0] == ':') tail.erase(0, 1);
                out = tail;
            }
        } else if (c == 5) {
            out = v;
        }
    }
    ++gTB;
    if (g_browser_report == kReportDiscounts) {
        const double a = text_value(F(5)), b = text_value(F(4)), q = text_value(F(3));
        // The price difference times the quantity: 10 less 8 for 3 pieces gives 6. This stands
        // before the totals loop because that loop reads column 6 from the grid.
        const double d = RoundDecimalPlaces((a - b) * q, 6);
        F(6).clear();
        if (!money_is_zero(d)) {
            r.text[6] = money(d);
            // The grid gets the unformatted number, so the total does not depend on the money
            // format of the cell.
            F(6) = number_text(d);
        } else {
            r.text[6].clear();
        }
        // Set after the column loop, which could otherwise overwrite the word.
        if (q < 0) r.text[8] = "Return";
    }
    for (int c = 1; c <= 12; ++c) {
        if (g_dbtotal_column_A[size_t(c)] != 1) continue;
        if (g_dbformat_A[size_t(c)] == kFormatInteger) {
            g_integer_total_A[size_t(c)] += text_int(F(c));
            g_double_total_A[size_t(c)].add_text(F(c));
        } else if (g_dbformat_A[size_t(c)] == kFormatMoney) {
            // For items the amount is weighted by the whole number in column 5: 4.00 with 3 adds
            // 12, while zero or a negative count adds nothing.
            if (table == kItemTable) {
                const int32_t w = text_int(F(5));
                if (w > 0) g_double_total_A[size_t(c)].add(text_value(F(c)) * double(w));
            } else {
                g_double_total_A[size_t(c)].add_text(F(c));
            }
        }
    }
    put_report_row(kReportRowsArray, row, r);
    return 0;
}
