// Day-end reports (see day_end_reports.h).
#include "layout/day_end_reports.h"

#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "exchange/end_of_day.h"
#include "exchange/fixed_width_export.h"
#include "exchange/report_export.h"
#include "exchange/uploads.h"
#include "platform/geometry.h"
#include "reports/report_printing.h"
#include "reports/report_window.h"
#include "storage/preferences.h"

namespace {

constexpr int kSessionDateSlot = 638; // the chosen session's date, "yymmdd.txt"
constexpr int kFileNameSlot = 639;
constexpr int kCloseBrowser = 208;

// The initialisers are positional, so they must stay in the member order of DayEndServices:
// browser, report, append export, fixed-width export, upload. Several members share similar
// signatures, and the compiler would not catch every swap.
const DayEndServices kRealServices = {BuildBrowserWindow, button_browser, export_browserdata,
                                      export_fenmoore, ftp_file};
DayEndServices g_services = kRealServices;

// yymmdd of today, from the "MM/dd/yy" date.
std::string today_yymmdd() {
    // "05/14/24" becomes "240514": characters 6-7, then 0-1, then 3-4. A shorter date is returned
    // unchanged, because substr throws when its start lies past the end.
    const std::string d = short_date(stamp_now());
    if (d.size() < 8) return d;
    return d.substr(6, 2) + d.substr(0, 2) + d.substr(3, 2);
}

} // namespace

DayEndServices& day_end_services() {
    return g_services;
}

void reset_day_end_services() {
    g_services = kRealServices;
}

std::string day_end_file_name() {
    std::string date;
    // Either flag selects the stored session date. "240514.txt" is cut to "240514", text without
    // ".txt" is kept whole, and an empty slot falls through to today's date.
    if (g_select_session != 0 || g_eod_session != 0) {
        date = g_array_A[kSessionDateSlot];
        const size_t dot = date.find(".txt");
        if (dot != std::string::npos) date.resize(dot);
    }
    if (date.empty()) date = today_yymmdd();
    return "S-" + Strip(g_prefstring_A[kPrefStoreId]) + "-" + date + ".txt";
}

int multiple_reports() {
    // 1.
    g_report_counter = 0;
    g_services.open_browser();
    // With no browser window there is nothing to run reports in, so the batch ends with
    // g_multiple_reports and g_eod_session untouched.
    if (g_windowopen_A[kReportBrowserWindow] != 1) return 0;
    // 2.
    const int uploading = g_pref_A[kPrefReportUploading];
    if (uploading == 0) {
        g_multiple_reports = 0;
        return 0;
    }
    if (uploading != 1) return 0;
    // 3.
    const std::string name = day_end_file_name();
    // The name has to be built before g_eod_session is cleared below, since that flag helps decide
    // which date it carries.
    g_array_A[kFileNameSlot] = name;
    g_multiple_reports = 1;
    int written = 0; // the final export's status: only a file it wrote is uploaded
    if (g_FM == 1) { // 4.
        g_fm_totrec = 0;
        g_fm_totqty = 0;
        g_services.run_report(209);
        g_services.fixed_width_export(209);
        g_services.run_report(201);
        written = g_services.fixed_width_export(0);
    } else { // 5.
        // Each report is exported straight after its run, before the next code is run. Only the
        // export of 205 passes final = 1, and its status alone decides the upload.
        for (int code : {55, 201, 203, 209}) {
            g_services.run_report(code);
            g_services.append_export(0, "");
        }
        for (int code : {210, 2001}) {
            g_services.run_report(code);
            g_services.append_export(0, name);
        }
        g_services.run_report(205);
        written = g_services.append_export(1, name);
    }
    // 6-8.
    g_services.run_report(kCloseBrowser);
    // A nonzero status skips the upload, yet the session flag is still cleared and 0 returned, so
    // the caller cannot tell the two outcomes apart.
    if (written == 0) g_services.upload(name);
    g_eod_session = 0;
    return 0;
}

int move_sales_files() {
    return 0;
}
