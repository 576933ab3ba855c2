// The fixed-width sales export (see fixed_width_export.h).
#include "exchange/fixed_width_export.h"

#include "common/array_numbers.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/report_state.h"
#include "common/text_rules.h"
#include "exchange/end_of_day.h"
#include "exchange/report_export.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "reports/report_engine.h"
#include "reports/report_rows.h"
#include "storage/dynamic_arrays.h"
#include "storage/list_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kListRowText = 256;   // a row's text: a length byte and 255 characters
constexpr int kReportDay = 0;       // the header's row: the report's day, not a report row
constexpr int kRefusedExport = -50; // a value did not fit its field (the export is refused)
constexpr std::string_view kFixedWidthPrefix = "703";
constexpr const char* kDistIdKey = "FixedWidthDistributorID";
constexpr const char* kDistGlIdKey = "FixedWidthDistributorGLID";
constexpr const char* kServiceCodeKey = "FixedWidthServiceCode";

// Set by a builder when a value does not fit its field: what and which, for the refusal.
std::string g_refusal;

// Positions count from 1, so position 3 with width 3 covers indexes 2 to 4. The record never
// changes length: a longer value is cut to the width, a shorter one leaves the template's
// characters after it, and a field starting past the end is dropped.
void place(std::string& record, size_t position, size_t width, std::string_view value) {
    const size_t start = position - 1;
    if (start >= record.size()) return;
    const size_t n = std::min({width, value.size(), record.size() - start});
    record.replace(start, n, value.substr(0, n));
}

// Whether a value fits a number field `width` wide: the field keeps two places ahead of the
// digits (the sign's place and a zero), so nine places hold below 10,000,000, seven below 100,000.
bool fits(double value, size_t width) {
    // The value is rounded before the comparison and its sign is ignored: at width 7, 99,999.4
    // fits, while 99,999.6 becomes 100,000 and does not.
    return RoundDecimalPlaces(std::fabs(value), 0) < std::pow(10.0, double(width - 2));
}

// The whole-number form of `digits` characters: rounded half to even, leading zeros, "-" first.
std::string number_form(double value, size_t digits) {
    const double rounded = RoundDecimalPlaces(std::fabs(value), 0);
    // Returning here keeps a small negative such as -0.3 from printing as a minus sign before
    // zeros.
    if (rounded == 0) return std::string(digits, '0');
    // An oversized value still yields exactly `digits` characters, so the columns after it keep
    // their places.
    if (!fits(value, digits)) return "00" + std::string(digits - 2, '?');
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld", int(digits), static_cast<long long>(rounded));
    std::string out = text;
    // The sign overwrites a character instead of adding one. The fit test guarantees that this
    // character is a padding zero: -12 in seven places goes from 0000012 to -000012.
    if (value < 0) out[0] = '-';
    return out;
}

// Reads whichever record kRecordList holds, so the item's list must be open before any record is
// built.
std::string item_field(int field) {
    return CFIndexGet(kRecordList, field);
}

std::string region_code() {
    // The blanks are added before the cut, so the result is exactly three characters even when the
    // field is empty.
    return (item_field(17) + "   ").substr(0, 3);
}

// The fields every record shares: the region, distributor and account (positions 3-26).
void place_account(std::string& record) {
    // Positions 10 to 13 are not written here and keep what the template has.
    place(record, 3, 3, region_code());
    place(record, 6, 4, g_distid);
    place(record, 14, 13, g_distriglid);
}

// The report's day: the upload day when one is chosen, else today.
int64_t report_day_seconds() {
    // Both conditions are needed: an end-of-day session with no end time set falls back to the
    // current time.
    if (g_eod_session != 0 && gFTPEndSeconds != 0) return gFTPEndSeconds;
    return stamp_now();
}

std::string fitted(std::string text, size_t width, char pad) {
    // Pads on the right or cuts, so the result always has the full width and overwrites all of the
    // template's field.
    text.resize(width, pad);
    return text;
}

} // namespace

// Must run before any record is built, since the header, detail and trailer take these globals as
// they stand.
void load_fixed_width_settings() {
    g_distid = fitted(platform::pref_text(kDistIdKey, ""), 4, ' ');
    g_distriglid = fitted(platform::pref_text(kDistGlIdKey, "0000000000000"), 13, '0');
    g_idsvcode = fitted(platform::pref_text(kServiceCodeKey, ""), 4, ' ');
}

std::string datefromtime(std::string_view seconds) {
    const DateTime d = date_time_of(int64_t(text_value(seconds)));
    char text[16];
    // The remainder keeps the year to four digits, so the date stays eight characters: 5 March
    // 2024 gives 20240305.
    std::snprintf(text, sizeof text, "%04d%02d%02d", d.year % 10000, d.month, d.day);
    return text;
}

std::string timefromtime(std::string_view seconds) {
    const DateTime d = date_time_of(int64_t(text_value(seconds)));
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d", d.hour, d.minute, d.second);
    return text;
}

std::string convert_to_numeric(double amount) {
    // Gives the amount in hundredths. The product can miss a whole number by a hair (0.29 * 100 is
    // slightly under 29 in binary), and the rounding in number_form settles it, giving 000000029.
    return number_form(RoundDecimalPlaces(amount, 2) * 100, 9);
}

std::string convert_to_signed(double number) {
    return number_form(number, 7);
}

std::string fm_buildsales_hdr(int32_t row) {
    // The template sets the record's length and supplies every position not placed below.
    std::string record = gfm_saleshdr;
    place_account(record);
    place(record, 27, 4, g_idsvcode);
    place(record, 31, 3, "020");
    place(record, 34, 1, "P");
    // Row 0 selects the report's day; any other row takes its time from column 7 of that report
    // row. Either way the seconds travel as text, which is what datefromtime reads.
    const std::string day = row == kReportDay ? seconds_text(report_day_seconds())
                                              : report_text(kReportRowsArray, row, 7);
    place(record, 35, 8, datefromtime(day));
    const std::string now = seconds_text(stamp_now());
    place(record, 43, 8, datefromtime(now));
    place(record, 51, 6, timefromtime(now));
    return record;
}

// Combines a report row with the open item's record, and adds to the running totals that the
// trailer prints and clears. Call it once for each detail written, or the totals will not match.
std::string fm_buildsales_detail(int32_t row) {
    std::string record = gfm_salesdetail;
    const std::string id = report_text(kReportRowsArray, row, 1);
    const auto check = [&](bool ok, std::string_view what, std::string_view value) {
        // Only the first misfit is kept. The record is still completed, and write_fixed_width_body
        // throws the whole body away afterwards.
        if (!ok && g_refusal.empty())
            g_refusal = "item " + id + ": " + std::string(what) + " " + std::string(value);
    };
    place_account(record);
    place(record, 27, 8, datefromtime(report_cell(kReportRowsArray, row, 7)));
    place(record, 35, 25, report_cell(kReportRowsArray, row, 8));
    place(record, 60, 15, report_cell(kReportRowsArray, row, 6));
    place(record, 75, 10, item_field(16));
    const std::string quantity_text = report_text(kReportRowsArray, row, 3);
    // Rounded once, so that the check, the printed field and the running total all use the same
    // whole number.
    const double quantity = RoundDecimalPlaces(text_value(quantity_text), 0);
    check(fits(quantity, 7), "quantity", quantity_text);
    place(record, 85, 7, convert_to_signed(quantity));
    place(record, 92, 1, item_field(30));
    const std::string price = item_field(3);
    // Repeats the calculation of convert_to_numeric, so a price that passes here prints as digits
    // and not as question marks.
    check(fits(RoundDecimalPlaces(text_value(price), 2) * 100, 9), "price", price);
    place(record, 93, 9, convert_to_numeric(text_value(price)));
    const std::string amount = report_text(kReportRowsArray, row, 4);
    check(fits(RoundDecimalPlaces(text_value(amount), 2) * 100, 9), "amount", amount);
    place(record, 102, 9, convert_to_numeric(text_value(amount)));
    place(record, 111, 10, id);
    // The trailer totals what the details show, so the receiver's control total agrees.
    g_fm_totrec += 1;
    g_fm_totqty = int32_t(double(g_fm_totqty) + quantity);
    return record;
}

std::string fm_buildsales_trailer() {
    std::string record = gfm_salestrail;
    place_account(record);
    place(record, 27, 4, g_idsvcode);
    place(record, 31, 3, "020");
    if (!fits(g_fm_totqty, 7) && g_refusal.empty())
        g_refusal = "item " + CFIndexGet(kRecordList, 1) + ": quantity total " +
                    std::to_string(g_fm_totqty);
    place(record, 34, 7, convert_to_signed(g_fm_totrec));
    place(record, 41, 4, "0000");
    place(record, 45, 7, convert_to_signed(g_fm_totqty));
    // The next item's details start counting from zero, so the trailer has to be built after the
    // last detail of its item.
    g_fm_totrec = 0;
    g_fm_totqty = 0;
    return record;
}

// Builds the whole export in memory before printing, so one value that does not fit means nothing
// is written. The item IDs come from kExportRowsArray, which export_fenmoore fills in mode 209.
int write_fixed_width_body() {
    load_fixed_width_settings();
    g_refusal.clear();
    // Rows grouped by item once: each group's details in report order.
    std::unordered_map<std::string, std::vector<int32_t>> rows_of;
    std::vector<std::string> ids;
    for (int32_t k = 1;; ++k) {
        const uint8_t* row = dyn_peek(kExportRowsArray, k);
        if (!row) break;
        std::string id = get_fixed_text(row, kListRowText);
        // The list ends at the first missing or empty row.
        if (id.empty()) break;
        ids.push_back(std::move(id));
    }
    // One pass over the report collects the row numbers by item, which saves scanning every row
    // again for each ID.
    for (int32_t r = 1; r <= g_browser_items; ++r) {
        const std::string_view id = report_cell(kReportRowsArray, r, 1);
        if (id.substr(0, 3) == kFixedWidthPrefix) rows_of[std::string(id)].push_back(r);
    }
    std::string body;
    for (const std::string& id : ids) {
        if (id.substr(0, 3) != kFixedWidthPrefix) continue;
        // Cleared first so that fields of the previous item cannot end up in this item's records.
        CFIndexClear(kRecordList);
        if (open_list(kItemFolder, kRecordList, id) != 0) continue; // no record: no group
        body += fm_buildsales_hdr(kReportDay);
        body += '\r';
        // An item without report rows still gets its header and a trailer with zero totals.
        if (auto found = rows_of.find(id); found != rows_of.end())
            for (int32_t r : found->second) {
                body += fm_buildsales_detail(r);
                body += '\r';
            }
        body += fm_buildsales_trailer();
        body += '\r';
        if (!g_refusal.empty()) break;
    }
    if (!g_refusal.empty()) {
        platform::console_line("Fixed-width export refused: " + g_refusal +
                               " does not fit its field");
        TemporaryAlert(0, "The sales export was not written", g_refusal + " does not fit");
        g_fm_totrec = 0;
        g_fm_totqty = 0;
        return kRefusedExport;
    }
    print_export_raw(body);
    return 0;
}

// Mode 209 gathers the item IDs and has to run before the export that reads them; mode 0 starts
// the export. Other modes do nothing and return 0.
int export_fenmoore(int16_t mode) {
    if (mode == 209) {
        // The items of the report just run (report 49's groups, keyed by item ID).
        dyn_empty(kExportRowsArray);
        // Counts separately from k so that skipped groups leave no gaps: if groups 1 and 3 match,
        // they fill rows 1 and 2. A gap could end the list early for write_fixed_width_body.
        int32_t next = 1;
        for (int32_t k = 1; k <= report_group_count(); ++k) {
            const std::string& key = report_group(k).key;
            if (key.empty()) break;
            if (key.substr(0, 3) != kFixedWidthPrefix) continue;
            put_fixed_text(dyn_element(kExportRowsArray, next++), kListRowText, key);
        }
        return 0;
    }
    if (mode == 0) return export_browserdata(1, g_array_A[kExportFileSlot]);
    return 0;
}
