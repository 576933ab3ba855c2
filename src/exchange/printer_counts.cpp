// Printer counts, the kiosk report export and the customer-spend rows (see printer_counts.h).
#include "exchange/printer_counts.h"

#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "common/numbers.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/text_rules.h"
#include "drawer/session_files.h"
#include "exchange/report_export.h"
#include "orders/order_numbers.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "reports/report_browser.h"
#include "reports/report_rows.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

#include <array>

namespace {

// Header and rows both walk these 12 positions without position 6, giving 11 columns; a change to
// one loop must be made in the other.
constexpr int kDisplayPositions = 12;
constexpr int kLeftOutPosition = 6; // the kiosk export leaves display position 6 out
constexpr std::array<int, 8> kItemExtraFields = {1, 2, 3, 4, 8, 9, 15, 50};
constexpr int kContactExtraFields = 23;
constexpr int kDashValues = 7; // "-" values after a kiosk sale line's item fields

// Journals one count through the shared field buffer and returns the status of add_tranjournal.
// For printer 2 at the end, field 2 becomes "Printer2 End Count" and field 12 "91-Print End".
int journal_count(int printer, bool start, int32_t count) {
    // The buffer is shared, so fields not set below would otherwise carry values from its last use
    // into the journal.
    for (int k = 1; k <= 100; ++k)
        g_array_A[size_t(k)].clear();
    const std::string p = "Printer" + std::to_string(printer);
    g_array_A[1] = p;
    g_array_A[2] = p + (start ? " Start Count" : " End Count");
    g_array_A[9] = number_text(count);
    g_array_A[10] = g_current_clerk;
    g_array_A[12] = start ? "91-Print Start" : "91-Print End";
    const std::string now = localdate(0);
    // The time is taken from the last 12 characters of the date text; a text of 12 or fewer is
    // passed whole.
    g_array_A[14] = adjust_time(now.size() > 12 ? now.substr(now.size() - 12) : now);
    g_array_A[18] = g_todaysalesfolder;
    return add_tranjournal(); // reported there
}

void print_label(const std::string& label) {
    print_export_raw(label);
    print_export_raw("\t");
}

// Writes the heading line in the same column order as print_kiosk_row, with the extra headings
// chosen by `kind`.
void print_kiosk_header(int16_t kind) {
    for (int p = 1; p <= kDisplayPositions; ++p) {
        if (p == kLeftOutPosition) continue;
        const int c = g_browser_columns_A[size_t(p)];
        // A column number outside 0 to 20 gets an empty heading but still its tab, so later
        // headings stay above their values.
        print_label(c >= 0 && c <= 20 ? gcBrowserlabel_A[c] : std::string());
    }
    if (kind == 2) print_label("Barcode Field");
    if (kind == 41 || kind == 42)
        for (int f : kItemExtraFields)
            print_label(field_label(f, 1));
    if (kind == 43)
        for (int f = 1; f <= kContactExtraFields; ++f)
            print_label(field_label(f, 2));
    print_export_raw("\r");
}

void print_kiosk_row(ExportRecords& records, int16_t kind, int32_t row) {
    for (int p = 1; p <= kDisplayPositions; ++p)
        if (p != kLeftOutPosition)
            print_export(export_column_value(row, g_browser_columns_A[size_t(p)], kind, false));
    if (kind == 2) print_export_raw("*" + report_text(kReportRowsArray, row, 1) + "*\t");
    // Only rows whose column 12 starts with "10-" get item fields. Other rows, and items that are
    // not found, end after the display columns.
    if ((kind == 41 || kind == 42) &&
        report_cell(kReportRowsArray, row, 12).substr(0, 3) == "10-") {
        if (const auto* item =
                records.find(kItemFolder, rtrim(report_cell(kReportRowsArray, row, 1)))) {
            for (int f : kItemExtraFields)
                print_export((*item)[size_t(f)]);
            for (int k = 0; k < kDashValues; ++k)
                print_export("-");
        }
    }
    // Looks the contact up by column 6; when none is found the row simply ends early.
    if (kind == 43) {
        if (const auto* contact =
                records.find(g_customer_database_folder, report_text(kReportRowsArray, row, 6)))
            for (int f = 1; f <= kContactExtraFields; ++f)
                print_export((*contact)[size_t(f)]);
    }
    print_export_raw("\r");
}

} // namespace

// Both the preference and g_doVUSK must be 1; either alone gives false.
bool printer_counts_recorded() {
    return g_pref_A[kPrefPrinterCounts] == 1 && g_doVUSK == 1;
}

// Journals the cleared fields once, then the start counts of printers 1 and 2. The first nonzero
// status is returned at once, so a failure at printer 1 leaves printer 2 unrecorded.
int vusk_printercounts() {
    for (int k = 1; k <= 100; ++k)
        g_array_A[size_t(k)].clear();
    if (int status = add_tranjournal(); status != 0) return status;
    if (int status = journal_count(1, true, g_print1startcount); status != 0) return status;
    return journal_count(2, true, g_print2startcount);
}

// Records the end counts in the same order, without the cleared entry that goes ahead of the start
// counts.
int vusk_endprintercounts() {
    if (int status = journal_count(1, false, g_print1endcount); status != 0) return status;
    return journal_count(2, false, g_print2endcount);
}

int export_vuskreport(int16_t, int16_t kind) {
    std::string path;
    // Canceling returns before the export buffer or the printing flag has been touched.
    if (!platform::choose_save_file("Export Browser Report", g_array_A[kExportFileSlot], path))
        return kNothingExported;
    g_filename = path;
    std::string kept;
    // The print functions collect into g_export_buffer, so its content is set aside and an empty
    // buffer takes its place until the rows are done.
    kept.swap(g_export_buffer); // a day-end file being collected is not disturbed
    const int16_t printing = g_export_printing;
    g_export_printing = 1;
    print_kiosk_header(kind);
    ExportRecords records;
    // Rows with the empty key marker in column 1 are left out of the file.
    for (int32_t row = 1; row <= g_browser_items; ++row)
        if (report_cell(kReportRowsArray, row, 1) != kEmptyKeyRow)
            print_kiosk_row(records, kind, row);
    // Takes the finished text out and puts the earlier buffer and flag back before writing, so a
    // failed write cannot leave them changed.
    std::string bytes;
    bytes.swap(g_export_buffer);
    g_export_buffer.swap(kept);
    g_export_printing = printing;
    return write_export_path(path, export_utf8(bytes));
}

// Adds a title row and four value rows behind row `n`, for kind 10 only. With n = 20 the title is
// row 21 and the values are rows 22 to 25, with "VUSK1" to "VUSK4" in column 12.
void vusk_report_build(int16_t kind, int32_t n) {
    if (kind != 10) return;
    set_report_text(kReportRowsArray, n + 1, 1, "Customer Spends");
    const char* labels[] = {"Merchandise Customer Spend", "Photo Customer Spend",
                            "Average Customer Spend", "Average item per Customer"};
    // All four rows show this same formatted zero in column 4.
    const std::string zero = format_number(g_dollar, 0);
    for (int i = 0; i < 4; ++i) {
        const int32_t row = n + 2 + i;
        set_report_text(kReportRowsArray, row, 1, "");
        set_report_text(kReportRowsArray, row, 2, labels[i]);
        set_report_text(kReportRowsArray, row, 3, "");
        set_report_text(kReportRowsArray, row, 4, zero);
        set_report_text(kReportRowsArray, row, 5, "");
        set_report_text(kReportRowsArray, row, 6, "");
        set_report_text(kReportRowsArray, row, 12, "VUSK" + std::to_string(i + 1));
    }
    g_browser_items = n + 6;
}

void kiosk_report_command() {
    // The report number is set to match the kind passed below, and 41 is one of the two kinds that
    // add the item fields.
    g_browser_report = 41;
    export_vuskreport(0, 41);
}
