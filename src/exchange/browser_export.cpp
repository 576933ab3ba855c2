// The browser export, the session rebuild and the database export (see browser_export.h).
#include "exchange/browser_export.h"

#include "common/array_numbers.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "drawer/session_files.h"
#include "exchange/report_export.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/windows.h"
#include "reports/report_browser.h"
#include "reports/report_rows.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <cstdio>
#include <set>

namespace {

constexpr int kDisplayPositions = 12;
constexpr int kContactFields = 23;       // contact fields 1-23 follow reports 41-43
constexpr int kDatabaseFields = 99;      // fields 1-99 of a database export
// Order field 25, for example, is entry 225 of the invoice list.
constexpr int kOrderFieldEntry = 200;    // order field N is invoice-list entry 200 + N
constexpr int kOrderListFileName = 1472; // an order-list row's file name: offset and width
constexpr int kOrderListFileWidth = 64;
constexpr const char* kRebuildName = "export";

// These reports list orders, one file name per row, which is what a rebuild needs; both the
// rebuild request and export_browser test for them.
bool is_order_report(int16_t report) {
    return report >= 61 && report <= 65;
}

void print_label(const std::string& label) {
    print_export_raw(label);
    print_export_raw("\t");
}

constexpr int kItemForm = 2;    // item fields 1-18 and 43-50
constexpr int kContactForm = 3; // contact fields 1-23

// Both ends are included and the order is kept: {1, 18} and {43, 50} give 18 + 8 = 26 fields. The
// header loops must name the same fields in the same order.
std::vector<int> field_range(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> fields;
    for (auto [first, last] : ranges)
        for (int f = first; f <= last; ++f)
            fields.push_back(f);
    return fields;
}

// The contact named by `key`: its fields 1-23 after the row.
void print_contact(ExportRecords& records, const std::string& key) {
    static const std::vector<int> fields = field_range({{1, kContactFields}});
    records.print_fields(g_customer_database_folder, key, kContactForm, fields);
}

std::string now_stamp_text() {
    const DateTime d = date_time_of(stamp_now());
    char text[32];
    // Gives text such as "20240307-140509"; the year is held to four digits.
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", d.year % 10000, d.month, d.day,
                  d.hour, d.minute, d.second);
    return text;
}

// The order number of an order file name: the digits after "Sale-" or "Buy-".
int32_t order_number_of(const std::string& name) {
    // "Sale-1042" gives 1042. A name without a dash gives 0, which rebuild_order takes as no
    // number and then leaves g_ordernumber alone.
    const size_t dash = name.find('-');
    if (dash == std::string::npos) return 0;
    int32_t number = 0;
    stored_int32(name.substr(dash + 1), number);
    return number;
}

// The day journal write_index_order(5) rebuilds for the open order.
std::string rebuilt_day_name() {
    const std::string stamp = CFIndexGet(kInvoiceList, kOrderFieldEntry + 25);
    // Only the last 12 characters of a longer entry are the moment: of 20 characters the first 8
    // are dropped. A shorter entry is used whole.
    const DateTime when =
        date_time_of(stamp_of_text(stamp.size() > 12 ? stamp.substr(stamp.size() - 12) : stamp));
    return format_session(GetDayOfYear(uint8_t(when.month), uint8_t(when.day), when.year),
                          int16_t(when.year));
}

// The days this rebuild has copied before their first rewrite.
std::set<std::string> g_days_copied;

// Prints one completed order below its report row, with its lines, payments and taxes, and then
// has write_index_order enter it in its day's journal. An order that cannot be opened leaves just
// the two line ends, and the export goes on with the next row.
void rebuild_order(int32_t row) {
    const std::string file = report_text(kReportRowsArray, row, 12);
    const int32_t number = order_number_of(file);
    const bool opened = OrderByFilename(file, kCompletedOrdersFolder) == 0;
    print_export_raw("\r");
    if (opened) {
        for (int k = 1; k <= 100; ++k) {
            const std::string line = CFIndexGet(kInvoiceList, k);
            // Entries shorter than 6 characters are passed over as holding no order line; the
            // payments below use the same limit.
            if (line.size() < 6) continue;
            print_export(line);
            print_export_raw("\r");
        }
        for (int k = 311; k <= 360; ++k) {
            const std::string payment = CFIndexGet(kInvoiceList, k);
            if (payment.size() < 6) continue;
            print_export("Payment\t" + payment);
            print_export_raw("\r");
        }
        for (int t = 0; t < 2; ++t) {
            // Two passes read order fields 60 and 61, entries 260 and 261, each paired with the
            // tax name from the preference at the same offset. A tax of zero gets no line.
            const std::string tax = CFIndexGet(kInvoiceList, kOrderFieldEntry + 60 + t);
            if (money_is_zero(text_value(tax))) continue;
            print_export_raw("Tax\t" + g_prefstring_A[size_t(kPrefTax1Name + t)] + "\t" + tax +
                             "\r");
        }
        const std::string day = rebuilt_day_name();
        if (g_days_copied.insert(day).second && !keep_dated_copy(kDayJournalFolder, day)) {
            print_export_raw("\r");
            return; // never rewrite a day whose copy could not be kept
        }
        // Export printing is off only while the journal is written; it must be on again for the
        // remaining rows.
        g_export_printing = 0;
        g_postorder = 1;
        // write_index_order gets only the 5, so the order's clerk and number are put into the
        // globals before the call.
        g_current_clerk = CFIndexGet(kInvoiceList, kOrderFieldEntry + 31);
        if (number > 0) g_ordernumber = number;
        (void)write_index_order(5); // reported there
        g_postorder = 0;
        g_export_printing = 1;
    }
    print_export_raw("\r");
}

void print_browser_header(int16_t report) {
    for (int p = 1; p <= kDisplayPositions; ++p) {
        const int c = g_browser_columns_A[size_t(p)];
        // A column number outside 0-20 prints an empty label instead of being skipped, so the
        // labels after it stay above their values.
        print_label(c >= 0 && c <= 20 ? gcBrowserlabel_A[c] : std::string());
    }
    if (report == 43)
        for (int f = 1; f <= kContactFields; ++f)
            print_label(field_label(f, 2));
    if (report == 2) print_label("Barcode Field");
    // Adds 18 + 8 + 23 = 49 labels: item fields first, then contact fields, in the order
    // print_browser_row writes the values.
    if (report == 41 || report == 42) {
        for (int f = 1; f <= 18; ++f)
            print_label(field_label(f, 1));
        for (int f = 43; f <= 50; ++f)
            print_label(field_label(f, 1));
        for (int f = 1; f <= kContactFields; ++f)
            print_label(field_label(f, 2));
    }
    print_label(g_report_title);
    print_export_raw("\r");
}

void print_browser_row(ExportRecords& records, int16_t report, int32_t row, bool rebuilding) {
    for (int p = 1; p <= kDisplayPositions; ++p)
        print_export(export_column_value(row, g_browser_columns_A[size_t(p)], report, true));
    // rebuild_order writes the line end itself, so the row must not get another one below.
    if (rebuilding) {
        rebuild_order(row);
        return;
    }
    if (report == 43) print_contact(records, report_text(kReportRowsArray, row, 6));
    // Fills the header's Barcode Field with the row's key between asterisks, so key 123 becomes
    // *123*.
    if (report == 2) print_export_raw("*" + report_text(kReportRowsArray, row, 1) + "*\t");
    if (report == 41 || report == 42) {
        static const std::vector<int> fields = field_range({{1, 18}, {43, 50}});
        // The contact follows only when print_fields returns true for the item; otherwise the row
        // ends without contact columns.
        if (records.print_fields(kItemFolder, rtrim(report_cell(kReportRowsArray, row, 1)),
                                 kItemForm, fields))
            print_contact(records, rtrim(report_cell(kReportRowsArray, row, 6)));
    }
    print_export_raw("\r");
}

// The export buffer as UTF-8 (files people open in their own programs).
std::string utf8_of_buffer() {
    std::string bytes;
    // The swap takes the text without copying it and leaves the global buffer empty for the next
    // export.
    bytes.swap(g_export_buffer);
    // The bytes are read as unsigned char because a signed char would make those from 128 up
    // negative, and the test would miss them.
    for (unsigned char c : bytes)
        if (c >= 128) return export_utf8(bytes);
    return bytes; // plain ASCII: nothing to convert, nothing to copy
}

// A database field as written: fields 71 and 72 cut to 8, and for contacts 83 too; contact
// fields 95 and 99 (password and card data) empty; CR and TAB made blanks (they end a line or
// a field).
std::string database_field(int16_t table, int field, std::string text) {
    // An empty text is returned instead of leaving the field out, because its column is already
    // named in the header.
    if (table == 2 && (field == 95 || field == 99)) return {};
    if (field == 71 || field == 72 || (table == 2 && field == 83)) text = text.substr(0, 8);
    for (char& c : text)
        if (c == '\r' || c == '\t') c = ' ';
    return text;
}

// Asked for the header and for each row alike, so both drop the same five fields and 94 of the 99
// columns remain.
bool left_out(int field) {
    return field >= 73 && field <= 77;
}

} // namespace

// Saves a file as it stands before a rebuild changes it, under its name plus the current moment,
// in the history folder. False means the copy failed and the original must not be touched.
bool keep_dated_copy(int folder, const std::string& name) {
    std::string from;
    // Without an existing file there is nothing to lose, so the caller may go on.
    if (folder_file_path(folder, name, from) != 0 || !platform::path_exists(from)) return true;
    const std::string copy_name = name + " " + now_stamp_text();
    std::string to;
    int status = folder_file_path(kHistoryFolder, copy_name, to);
    if (status == platform::kFileNotFound) status = 0; // the copy is new
    if (status == 0) status = platform::copy_file(from, to);
    report_file_failure(copy_name, "written", status, "the rebuild was stopped");
    return status == 0;
}

std::string automatic_export_name(int16_t report) {
    std::string number;
    // Report 7 becomes "07" and 43 stays "43"; a number outside 1-99 leaves this part of the name
    // empty.
    if (report >= 1 && report <= 9)
        number = "0" + std::to_string(report);
    else if (report >= 10 && report <= 99)
        number = std::to_string(report);
    const std::string d = short_date(stamp_now()); // MM/dd/yy
    // Reorders the date so that names sort by day: "03/07/24" is cut into "24", "03" and "07",
    // which gives "240307".
    const std::string yymmdd = d.substr(6, 2) + d.substr(0, 2) + d.substr(3, 2);
    return "r-" + UpStrip(g_prefstring_A[kPrefStoreId]) + "-" + number + "-" + yymmdd + ".txt";
}

// Gathers header and rows of the current browser report in the export buffer, converts the whole
// and writes it once at the end. The target is an automatic name, the fixed rebuild name or a file
// the user chooses. During a rebuild the same pass over the rows also re-enters each listed order
// in its day's journal.
int export_browser(int16_t automatic) {
    const int16_t report = g_browser_report;
    // Fixed at the start, so that one answer holds for all rows. g_session_fix alone is not
    // enough: the report must also list orders.
    const bool rebuilding = g_session_fix == 1 && is_order_report(report);
    // Both ways out go through this, the cancelled dialog included. A rebuild flag left set would
    // turn the next ordinary export into a rebuild, and days left in the set would not be copied
    // again.
    const auto finish = [](int status) {
        g_session_fix = 0;
        g_all_sales = 0;
        g_days_copied.clear();
        return status;
    };
    if (rebuilding)
        (void)read_session(format_session(g_session_day, g_report_year),
                           kSessionsFolder); // a missing day is passed over
    std::string name;
    std::string chosen_path;
    if (automatic == 1) {
        name = automatic_export_name(report);
    } else if (g_session_fix == 1) {
        // A rebuild asks for no file name, so it cannot be cancelled at a dialog after the session
        // journal has been emptied.
        name = kRebuildName;
    } else if (!platform::choose_save_file("", "Save the Exported Report", chosen_path)) {
        return finish(kNothingExported);
    }
    g_export_buffer.clear();
    g_export_printing = 1;
    print_browser_header(report);
    ExportRecords records;
    for (int32_t row = 1; row <= report_rows_shown(); ++row) {
        // Report 19 has its own row form: with "A7" in column 1 and "Tools" in column 2 the first
        // cell reads "Tools[ A7 ]", followed by column 3.
        if (report == 19) {
            print_export(report_text(kReportRowsArray, row, 2) + "[ " +
                         report_text(kReportRowsArray, row, 1) + " ]");
            print_export(report_cell(kReportRowsArray, row, 3));
            print_export_raw("\r");
            continue;
        }
        if (report_cell(kReportRowsArray, row, 1) == kEmptyKeyRow) continue;
        print_browser_row(records, report, row, rebuilding);
    }
    const std::string bytes = utf8_of_buffer();
    // chosen_path is filled only by the dialog; when it is empty, the file goes to the station
    // folder under the name set above.
    const int status = chosen_path.empty() ? write_export_file(kStationFolder, name, bytes)
                                           : write_export_path(chosen_path, bytes);
    // The name is noted only after a successful write, so the slot does not point to a file that
    // was not written.
    if (status == 0 && automatic == 1) g_array_A[kExportFileSlot] = name;
    return finish(status);
}

// Table 1 is items, 2 contacts and 3 active orders. Each record is opened from its own file and
// written as one line below the header.
int export_database(int16_t table) {
    if (table < 1 || table > 3) return kNothingExported;
    std::string path;
    if (!platform::choose_save_file("DataBase Export", "", path)) return kNothingExported;
    const int32_t rows = DBCount(table);
    // Only the item and contact counts are kept in gDBCount_A; the order count serves just this
    // export.
    if (table <= 2) gDBCount_A[size_t(table)] = rows;
    g_export_buffer.clear();
    g_export_printing = 1;
    // Every column is named, so an import can put it back: a field without a label by its number.
    for (int f = 1; f <= kDatabaseFields; ++f) {
        if (left_out(f)) continue;
        const std::string label = field_label(f, table);
        print_label(rtrim(ltrim(label)).empty() ? std::to_string(f) : label);
    }
    print_export_raw("\r");
    for (int32_t r = 1; r <= rows; ++r) {
        // Cleared for each row so that no field of the previous record can appear in this one.
        CFIndexClear(kRecordList);
        // Stays 1 when the row has no file name, so such a row, like one whose file cannot be
        // opened, becomes an empty line and the line count still matches the rows.
        int read = 1;
        if (table == 3) {
            const uint8_t* row = dyn_peek(kOrderListArray, r);
            // dyn_peek may give no row, so the pointer is tested before the name is read at its
            // offset.
            const std::string file =
                row ? get_fixed_text(row + kOrderListFileName, kOrderListFileWidth) : "";
            if (!file.empty()) read = open_list(kActiveOrdersFolder, kRecordList, file);
        } else {
            const std::string file = row_file_name(table, r);
            const int folder = table == 1 ? kItemFolder : g_customer_database_folder;
            if (!file.empty()) read = open_list(folder, kRecordList, file);
        }
        if (read == 0)
            for (int f = 1; f <= kDatabaseFields; ++f) {
                if (left_out(f)) continue;
                // Order field 25 is read from entry 225, while items and contacts use the field
                // number itself.
                const int entry = table == 3 ? kOrderFieldEntry + f : f;
                print_export_raw(database_field(table, f, CFIndexGet(kRecordList, entry)));
                print_export_raw("\t");
            }
        print_export_raw("\r");
    }
    return write_export_path(path, utf8_of_buffer());
}

// Rebuilds the session journal from the orders listed in the report browser. The order of steps
// matters: the open journal is copied first, and only then is the array emptied and filled again
// by the export.
int export_browser_session_rebuild() {
    if (platform::front_window() != kReportBrowserWindow || !is_order_report(g_browser_report))
        return 0; // nothing to rebuild from: the session journal stays as it is
    if (!keep_dated_copy(kOpenJournalFolder, gSession_A[0])) return 0;
    dyn_empty(kSessionJournalArray);
    gtimeseconds = stamp_now();
    // Must be set before the call, since export_browser decides from it whether to rebuild; it is
    // 0 again on return.
    g_session_fix = 1;
    export_browser(0);
    return 0;
}
