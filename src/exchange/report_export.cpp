// The report export file (see report_export.h).
#include "exchange/report_export.h"

#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "drawer/reconcile.h"
#include "drawer/session_files.h"
#include "exchange/fixed_width_export.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/geometry.h"
#include "platform/text.h"
#include "reports/report_browser.h"
#include "reports/report_rows.h"
#include "storage/field_grid.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <array>
#include <cstdio>

namespace {

constexpr char kCR = '\r';
constexpr char kTab = '\t';
constexpr int kDisplayPositions = 12;
constexpr std::string_view kSaleLineCode = "10-";
// Item record fields in print order; the header loop and print_sale_item_fields both use this
// list, so labels and values stay in step.
constexpr std::array<int, 8> kSaleItemFields = {1, 2, 3, 4, 8, 9, 15, 50};
constexpr const char* kCounterMask = "#######";
constexpr int kSaleItemForm = 1; // the sale line's eight item fields

// Payment-total slot to payment type name index; every other slot names index 0.
int payment_name_index(int slot) {
    // The mapping is not one fixed offset: slots 35-39 give 2-6, but slot 40 has no name of its
    // own, so 41-46 give 7-12.
    switch (slot) {
    case 35:
        return 2;
    case 36:
        return 3;
    case 37:
        return 4;
    case 38:
        return 5;
    case 39:
        return 6;
    case 41:
        return 7;
    case 42:
        return 8;
    case 43:
        return 9;
    case 44:
        return 10;
    case 45:
        return 11;
    case 46:
        return 12;
    case 47:
        return 1; // cash
    case 48:
        return 14;
    case 49:
        return 15;
    case 50:
        return 16;
    case 72:
        return 17;
    default:
        return 0;
    }
}

void print_money_field(double amount) {
    // Goes through the field writer, so blanks that the mask puts in front are dropped and a TAB
    // follows.
    print_export(format_number(g_dollar, amount));
}

void print_line_end() {
    // The length is given because kCR is a single character with no terminating zero.
    print_export_raw(std::string_view(&kCR, 1));
}

// Header: the labels of display positions 1-12, as they stand.
void print_header_labels() {
    for (int p = 1; p <= kDisplayPositions; ++p) {
        const int c = g_browser_columns_A[size_t(p)];
        // A column number outside 0-20 prints an empty label, but its TAB still follows, so later
        // labels stay above their values.
        print_export_raw(c >= 0 && c <= 20 ? gcBrowserlabel_A[c] : std::string());
        print_export_raw("\t");
    }
}

void print_sale_item_fields(ExportRecords& records, int32_t row) {
    // Only rows whose column 12 starts with "10-" get item fields; other rows end after the twelve
    // display columns.
    if (report_cell(kReportRowsArray, row, 12).substr(0, 3) != kSaleLineCode) return;
    static const std::vector<int> fields(kSaleItemFields.begin(), kSaleItemFields.end());
    // No item: nothing follows.
    records.print_fields(kItemFolder, rtrim(report_cell(kReportRowsArray, row, 1)), kSaleItemForm,
                         fields);
}

void print_report_text() {
    const int16_t report = g_browser_report;
    print_export_raw(g_report_title);
    print_line_end();
    print_header_labels();
    // These labels stand after the twelve column labels, in the same order in which the rows print
    // the item fields.
    if (report == 41 || report == 42)
        for (int f : kSaleItemFields) {
            print_export_raw(field_label(f, 1));
            print_export_raw("\t");
        }
    print_line_end();
    // Lives for one report: an item sold on many rows is read and rendered once, and the next
    // report reads it afresh.
    ExportRecords records;
    for (int32_t row = 1; row <= report_rows_shown(); ++row) {
        const std::string_view first = report_cell(kReportRowsArray, row, 1);
        // Rows without a key in column 1 leave no line at all, not even an empty one.
        if (first == kEmptyKeyRow || first.empty()) continue;
        // Twelve fields are written even where a position has no column, because
        // export_column_value answers an empty text and print_export still adds the TAB.
        for (int p = 1; p <= kDisplayPositions; ++p)
            print_export(export_column_value(row, g_browser_columns_A[size_t(p)], report, false));
        print_sale_item_fields(records, row);
        print_line_end();
    }
    print_line_end();
    print_line_end();
}

void print_printer_summary() {
    print_export("Printer Summary");
    print_export_raw("~\r\r");
    const std::array<std::pair<const char*, int32_t>, 4> counts = {{
        {"Printer #1 Start", g_print1startcount},
        {"Printer #1 End", g_print1endcount},
        {"Printer #2 Start", g_print2startcount},
        {"Printer #2 End", g_print2endcount},
    }};
    for (size_t i = 0; i < counts.size(); ++i) {
        print_export(counts[i].first);
        // Written raw, so the count keeps any padding of the mask and gets no TAB, unlike the
        // money fields.
        print_export_raw(format_number(kCounterMask, counts[i].second));
        print_line_end();
        // An empty line separates the two counts of printer 1 from those of printer 2.
        if (i == 1) print_line_end();
    }
    print_line_end();
    print_line_end();
}

void print_reconciliation() {
    print_export("Reconciliation");
    print_export_raw("~\r\r");
    for (const char* f : {"Payment Type", "Computed", "Actual", "Variance"})
        print_export(f);
    print_line_end();
    for (int slot = 1; slot <= 100; ++slot) {
        const double computed = g_payment_amount_A[size_t(slot)];
        const double counted = g_reconcilepayamount_A[size_t(slot)];
        // A payment slot is left out only when both amounts are zero; one that was counted but not
        // computed, or the reverse, still gets its line.
        if (money_is_zero(computed) && money_is_zero(counted)) continue;
        print_export(g_payment_type_A[size_t(payment_name_index(slot))]);
        print_money_field(computed);
        print_money_field(counted);
        // The variance is counted less computed: 50.00 computed and 48.00 counted gives -2.00.
        // With nothing counted the line ends after the second amount.
        if (!money_is_zero(counted)) print_money_field(counted - computed);
        print_line_end();
    }
    print_line_end();
    const std::array<std::pair<const char*, double>, 4> totals = {{
        {"Total Payments", g_total_reconcile},
        {"Cash Counted", g_actualcash_onhand},
        {"Cash Variance", g_variance_amount},
        {"Other Variance", g_reconcile_otherpayment_total},
    }};
    for (const auto& [label, amount] : totals) {
        print_export(label);
        print_money_field(amount);
        print_line_end();
    }
}

void print_not_reconciled() {
    print_export("Drawer was not Reconciled");
    print_export_raw("~\r");
    const DateTime now = date_time_of(stamp_now());
    char clock[16];
    // The remainders hold each part to two digits, so the text needs 8 characters and its end
    // mark, well within the 16 bytes.
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", now.hour % 100, now.minute % 100,
                  now.second % 100);
    print_export_raw(short_date(stamp_now()) + clock);
    print_export_raw("\r\r");
}

void print_day_end_trailer(const std::string& name) {
    if (g_vusk_enabled != 0) print_printer_summary();
    // Only the value 1 counts as reconciled; with another value the trailer carries the notice
    // with date and time in place of the amounts.
    if (g_drawer_reconciled == 1)
        print_reconciliation();
    else
        print_not_reconciled();
    // Written raw because the TABs and blanks are part of the line; print_export would turn the CR
    // into a blank and drop leading blanks.
    print_export_raw("\t" + name + "\t Day : " + number_text(g_session_day) + "\r");
    print_export_raw("~\r");
    for (int k : {kPrefCompanyName, kPrefEmail, kPrefFax})
        print_export_raw(g_prefstring_A[size_t(k)] + "\r");
    print_export_raw(g_version + "\r");
    print_export_raw("EOF\r");
}

void report_export_failure(const std::string& name, int status) {
    report_file_failure(name, "written", status, "the export was not saved");
    TemporaryAlert(0, "The export could not be saved", name + ": " + file_status_words(status));
}

} // namespace

const std::vector<std::string>* ExportRecords::find(int folder, const std::string& key) {
    if (key.empty()) return nullptr;
    // The entry is made before the read, with a null pointer. If the read fails it stays null, so
    // later calls for that key answer nullptr without trying the file again.
    auto [at, added] = kept_.try_emplace(std::to_string(folder) + "/" + key);
    if (added) {
        CFIndexClear(kRecordList);
        if (open_list(folder, kRecordList, key) == 0) {
            // One hundred entries let a field number serve directly as the index; numbers passed
            // to print_fields must therefore stay within 0-99.
            auto fields = std::make_unique<std::vector<std::string>>(100);
            for (int f = 1; f < 100; ++f)
                (*fields)[size_t(f)] = CFIndexGet(kRecordList, f);
            // The map owns the record through a pointer, so the address handed to callers holds
            // while more records are added, until this object goes.
            at->second = std::move(fields);
        }
        // kRecordList is only a work area here: it is cleared before the read and again after it,
        // whether or not the read worked.
        CFIndexClear(kRecordList);
    }
    return at->second.get();
}

bool ExportRecords::print_fields(int folder, const std::string& key, int form,
                                 const std::vector<int>& fields) {
    // While printing is paused nothing reaches the buffer, so rendering now would keep an empty
    // text for this key and print it later. Only the record's existence is answered.
    if (g_export_printing == 0) return find(folder, key) != nullptr;
    auto [at, added] =
        rendered_.try_emplace(std::to_string(form) + "/" + std::to_string(folder) + "/" + key);
    if (added) {
        const std::vector<std::string>* record = find(folder, key);
        // The entry just added stays null, and later calls for the same key return false from the
        // check below.
        if (!record) return false;
        // The fields are printed into the export buffer as usual, and what was added after this
        // position is copied as the rendered text. This relies on print_export only appending.
        const size_t from = g_export_buffer.size();
        for (int f : fields)
            print_export((*record)[size_t(f)]);
        at->second = std::make_unique<std::string>(g_export_buffer.substr(from));
        return true;
    }
    if (!at->second) return false;
    g_export_buffer.append(*at->second);
    return true;
}

std::string export_utf8(std::string_view text) {
    size_t first_high = 0;
    while (first_high < text.size() && static_cast<unsigned char>(text[first_high]) < 128)
        ++first_high;
    // Plain ASCII is the same in UTF-8, so the text is returned without conversion.
    if (first_high == text.size()) return std::string(text);
    std::string out;
    // Leaves room for some growth, one byte in sixteen; a text with more high characters simply
    // makes the string grow.
    out.reserve(text.size() + text.size() / 16);
    size_t i = 0;
    while (i < text.size()) {
        size_t run = i;
        while (run < text.size() && static_cast<unsigned char>(text[run]) < 128)
            ++run;
        out.append(text.substr(i, run - i));
        // High characters are converted one byte at a time; the ASCII run before each has already
        // been copied.
        if (run < text.size()) out += platform::macroman_to_utf8(text.substr(run, 1));
        // Steps past the converted byte. For three ASCII letters and one high byte, `run` stops at
        // 3 and `i` becomes 4, which ends the loop.
        i = run + 1;
    }
    return out;
}

void print_export_raw(std::string_view text) {
    if (g_export_printing != 0) g_export_buffer.append(text);
}

void print_export(std::string_view value) {
    if (g_export_printing == 0) return;
    size_t start = 0;
    while (start < value.size() && value[start] == ' ')
        ++start;
    // Leading blanks go first, then the value is cut to 255 bytes, so the blanks do not use up the
    // limit. A value of blanks only becomes an empty field.
    value = value.substr(start, 255);
    const size_t from = g_export_buffer.size();
    g_export_buffer.append(value);
    // Starts at `from`, so only this value is changed and the CRs that end earlier lines stay.
    for (size_t i = from; i < g_export_buffer.size(); ++i)
        if (g_export_buffer[i] == kCR) g_export_buffer[i] = ' ';
    g_export_buffer.push_back(kTab);
}

std::string export_date_of(std::string_view seconds_text) {
    const double value = text_value(seconds_text);
    const int64_t seconds = int64_t(value); // cut to whole seconds
    // The test follows the cut to whole seconds, so 0.7 also gives an empty date.
    if (seconds == 0) return {};
    return datefromseconds(seconds);
}

std::string export_column_value(int32_t row, int column, int16_t report, bool browser_form) {
    // The caller's TAB is still written for such a column, which keeps the fields of a row
    // aligned.
    if (column < 1 || column > kDisplayPositions) return {}; // an empty value, still its TAB
    const std::string_view text = report_cell(kReportRowsArray, row, column);
    if (column == 7) {
        // Reports 41-44, 50 and 54-59 hold seconds in column 7. In the browser form, 55 and 56
        // keep their text: with `browser_form` true, report 54 is dated and 55 is not.
        const bool dated =
            (report >= 41 && report <= 44) || report == 50 ||
            (report >= 54 && report <= 59 && !(browser_form && (report == 55 || report == 56)));
        if (dated) return export_date_of(text);
    }
    // Only the last 11 characters are read as seconds; a shorter text is used whole. This applies
    // when the format of column 8 is 9, whatever the report.
    if (column == 8 && g_dbformat_A[8] == 9)
        return export_date_of(text.size() > 11 ? text.substr(text.size() - 11) : text);
    return std::string(text);
}

int write_export_path(const std::string& path, std::string_view bytes) {
    const int status = platform::replace_file(path, bytes);
    if (status != 0) report_export_failure(platform::file_name_of(path), status);
    return status;
}

int write_export_file(int folder, const std::string& name, std::string_view bytes) {
    std::string path;
    int status = folder_file_path(folder, name, path);
    // Without this, the first export under a new name would be treated as a failure.
    if (status == platform::kFileNotFound) status = 0; // a new file: `path` is where it goes
    if (status == 0) status = platform::replace_file(path, bytes);
    if (status != 0) report_export_failure(name, status);
    return status;
}

int export_browserdata(int16_t final, const std::string& name) {
    int status = 0;
    // In this mode the fixed-width body replaces the report text, and a refusal comes back as its
    // status.
    if (g_FM == 1)
        status = write_fixed_width_body();
    else
        print_report_text();
    // A call that is not final leaves its text in the buffer, where the next report is added
    // behind it.
    if (final != 1) return status;
    // The trailer belongs to the TAB text only and must come before the buffer is taken below.
    if (g_FM != 1) print_day_end_trailer(name);
    std::string bytes;
    // Empties the shared buffer before the checks, so text of a failed or nameless export cannot
    // turn up in the next file.
    bytes.swap(g_export_buffer); // discarded in every case
    if (status != 0) return status;
    if (bytes.empty() || name.empty()) return kNothingExported;
    return write_export_file(kStationFolder, name, bytes);
}
