// The report window's driving (see report_window.h).
#include "reports/report_window.h"

#include "common/alerts.h"
#include "common/app_resources.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_state.h"
#include "common/menu_command_state.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "drawer/session_files.h"
#include "exchange/browser_export.h"
#include "exchange/end_of_day.h"
#include "orders/order_entry.h"
#include "orders/order_modes.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/toolbar.h"
#include "platform/windows.h"
#include "reports/day_scan.h"
#include "reports/list_windows.h"
#include "reports/order_adding.h"
#include "reports/order_scan.h"
#include "reports/record_browsing.h"
#include "reports/report_browser.h"
#include "reports/report_columns.h"
#include "reports/report_dates.h"
#include "reports/report_engine.h"
#include "reports/report_journal.h"
#include "reports/report_printing.h"
#include "reports/report_rows.h"
#include "reports/report_totals.h"
#include "storage/day_totals.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "touchkeys/touchkeys_state.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kW = kReportBrowserWindow;
constexpr int kFocusControl = 2;
constexpr int kStartDate = 19, kEndDate = 20, kDateLabel1 = 21, kDateLabel2 = 22;
constexpr int kClerkOnlySearch = 10;
constexpr int16_t kReportToolbar = 9;
constexpr int16_t kDateToolbarItem = 6; // its identifier in gTBid_A
// The label slot that stands for a search in all columns; add_browser_totals shows no "Searching
// in" text for it.
constexpr int kAnyColumnLabel = 14;
constexpr int kViewTitleList = 3301;
constexpr int kStatusLine = 29;
// close_browser clears slots 1 to 30. The found line in slot 33 lies beyond them and is written
// afresh each time the info lines are shown.
constexpr int kInfoLines = 30;
constexpr int kLastOrderSlot = 602;
constexpr int kOrderListSendControls[] = {1606, 1706};
constexpr const char* kWholeJournal = "_TransactionJournal";
// open_session_lines must reach this number before date_range_changed asks about closing the
// session.
constexpr int kSessionWarningLines = 3;

// Codes of button_browser the program itself sends.
constexpr int kCodeGroupingLabel = 4, kCodeRun = 13, kCodeHistory = 17, kCodeDateRange = 23,
              kCodeClose = 25, kCodeClearSearch = 26, kCodeKey = 35, kCodeDatabaseView = 36;

// Looked up at each use, never kept, because kill_browser resets the handle when the window goes.
platform::BrowserRef report_browser() {
    return gHIBrowser_A[kReportBrowserHandle];
}

// Number 0 means no title, which is what view passes for codes 105 and 109.
std::string app_view_title(int number) {
    return number > 0 ? app_resource_string(kViewTitleList, int16_t(number)) : std::string();
}

// Window 61 from its description (the list windows' kind 9), or the open one brought forward.
void open_report_window() {
    // Both the window and its open flag must be there; if either is missing, the window is built
    // through database.
    if (platform::window_exists(kW) && g_windowopen_A[kW] != 0) {
        platform::show_window(kW);
        platform::select_window(kW);
        return;
    }
    database(0, 0, kReportListKind);
}

// Numbers 40 and 56 are outside, so a run of either does not load a journal through
// choose_journal_source.
bool is_journal_report(int r) {
    return (r >= 41 && r <= 55) || (r >= 57 && r <= 59);
}

bool sets_second_title(int r) {
    return (r >= 1 && r <= 4) || r == 26 || is_journal_report(r) || r == 84 || r == 85;
}

std::string clerk_and_drawer() {
    std::string s = g_current_clerk;
    if (!g_active_drawer.empty()) s += " - " + g_active_drawer;
    return s;
}

// Clears the whole arrays, slot 0 included. The loop in button_browser starts at 1, and report 52
// keeps its first midnight hour in slot 0.
void clear_all_totals() {
    g_integer_total_A = {};
    for (auto& t : g_double_total_A)
        t.clear();
}

// Both row counts, the header and the add-items override after a view or run.
void counts_for_active_tab() {
    // While items are being added to an order the list is forced to the items, whatever report was
    // asked for. Callers that copy gAT afterwards pick up the forced value.
    if (g_additems_to_order != 0) {
        gAT = kItemsTab;
        g_browser_items = gDBCount_A[kItemsTab];
        g_browser_header = kItemsTab;
        g_browser_report_base = 0;
    }
    const int32_t n = gAT >= 0 && gAT < int(gDBCount_A.size()) ? gDBCount_A[size_t(gAT)] : 0;
    g_total_browser_items = g_browser_total = n;
}

void user_report_title(int report) {
    // A name shorter than three characters counts as not set and leaves the title line as it was.
    if (report >= 0 && report < int(g_reportname_A.size()) &&
        g_reportname_A[size_t(report)].size() >= 3)
        g_browserinfo_A[kInfoTitleLine] = g_reportname_A[size_t(report)];
}

// The sales mode a report asks for, through the mode switch (an open order with changes is
// filed first), never by setting gSM alone.
void selling_mode(int mode) {
    // Switching only when the mode differs keeps a run in the current mode from disturbing the
    // open order.
    if (mode == 1 && gSM != 1) switch_to_purchasing();
    if (mode == 0 && gSM != 0) switch_to_sales();
}

std::string two_digits(int v) {
    // The double remainder keeps negative values in range: -1 becomes (-1 + 100) % 100 = 99, and 7
    // becomes "07".
    char b[8];
    std::snprintf(b, sizeof b, "%02d", ((v % 100) + 100) % 100);
    return b;
}

// The day of a one-day report: its upload names, then its session file.
void load_one_day() {
    const BusinessDay today = business_day_now();
    int16_t day = today.day;
    // The day-end session wins over a day picked by the user, and today is used when neither is
    // set.
    if (g_eod_session != 0)
        day = g_eod_session;
    else if (g_select_session == 1)
        day = g_session_day;
    // Year 0 means no year was chosen.
    const int16_t year = g_report_year != 0 ? g_report_year : int16_t(today.year);
    const DateTime d = DayOfYearGetDate(day, year);
    g_array_A[kDayEndDaySlot] =
        two_digits(d.year - 2000) + two_digits(d.month) + two_digits(d.day) + ".txt";
    if (g_FM != 0) {
        // The counter is raised after use, so the next one-day run gets a different file name.
        g_array_A[kDayEndFileSlot] =
            "S99903" + format_number("###", double(g_report_name_counter)) + ".txt";
        ++g_report_name_counter;
    } else {
        g_array_A[kDayEndFileSlot] = upload_file_name(day, year);
    }
    // Uses the same day and year as the names above, so the upload names and the loaded session
    // agree.
    load_report_journal(kSessionsFolder, format_session(day, year));
}

// Step 5 of a run: the journal source of a journal report.
void choose_journal_source() {
    // Replaces the second title run_report has just set, so for a journal report the session part
    // is dropped again.
    g_report_title2 = clerk_and_drawer();
    GetReportDate();
    int16_t code = g_date_range;
    // A day-end run ignores the range chosen on screen and covers one day, the 86400 seconds
    // before gFTPEndSeconds.
    if (g_eod_session != 0) {
        code = kRangeOneDay;
        g_start_seconds = gFTPEndSeconds - 86400;
    }
    CFIndexClear(7);
    CFIndexClear(9);
    // Relies on the order of the range constants: a code between these two reads filed sessions,
    // and one outside reads the open session or a single clerk's file. A constant added in between
    // takes the first path.
    if (code >= kRangeWholeJournal && code <= kRangeDatesLive) {
        g_inc = 0;
        g_parent_total = 0;
        gAT = kSalesOrderTab;
        g_all_sales = 1;
        switch (code) {
        case kRangeLastMonth:
        case kRangeThisMonth:
        case kRangeThisYear:
        case kRangeDates:
            // Makes the report window the port again after the sales of the span are gathered.
            get_sales(g_start_day, g_end_day, g_start_year, g_end_year);
            platform::set_port_window(kW);
            break;
        case kRangeToday:
        case kRangeOneDay:
            // Must be set before load_one_day, which uses g_session_day only when this flag is 1.
            if (code == kRangeOneDay) g_select_session = 1;
            load_one_day();
            break;
        default:
            load_report_journal(kSessionsFolder, kWholeJournal);
            break;
        }
    } else {
        g_all_sales = 0;
        // A single clerk's journal comes from the sessions folder, the open session's from the
        // active orders folder.
        if (g_clerkonly == 1)
            load_report_journal(kSessionsFolder, format_clerk_session(g_array_A[kClerkIdSlot]));
        else
            load_report_journal(kActiveOrdersFolder, gSession_A[0]);
    }
    // The loading above may run with gAT on the sales orders. From here on the journal is the
    // active table, and run_report takes its counts and header from it.
    gAT = kSalesJournalTab;
    g_browser_header = kSalesJournalTab;
}

// Code 13: run the current report.
void run_report() {
    // The run clears the old rows, picks table and source from the report number, scans orders if
    // needed, then sets counts and header and lets BuildBrowserWindow fill the list. The later
    // steps read what the earlier ones set, so the order matters.
    platform::set_port_window(kW);
    // The last run's rows go before the new ones are built, with its unfiltered copy (the new
    // run's fill makes its own): two years of rows are never held at once.
    empty_report_rows(kReportRowsArray);
    empty_report_rows(kFoundRowsArray);
    empty_report_rows(kUnfilteredRowsArray);
    if (platform::browser_exists(report_browser()))
        platform::browser_remove_all_items(report_browser());
    g_report_title2.clear();
    g_last_search_text.clear();
    g_find_same = 0;
    set_browser_dimensions(0, gAT);
    if (platform::browser_exists(report_browser())) AddColumns(report_browser(), 0);
    const int r = g_browser_report;
    // Only enforced with security switched on; a level of 4 or more passes. The old rows are
    // already gone at this point, so a refused user sees an empty list.
    if ((r == 50 || r == 51 || r == 53) && g_security_enabled == 1 && g_authentication_level < 4) {
        showmessage("Access Denied");
        return;
    }
    if (sets_second_title(r)) {
        g_report_title2 = clerk_and_drawer() + " - " + format_session(0, 0);
        g_bypass = 1;
    }
    // Report 65 is carried out by the queued command alone; none of the scans, counts or window
    // building below happen for it.
    if (r == 65) {
        g_find_same = 0;
        queue_command(kBrowserButton23Command);
        return;
    }
    if (!is_journal_report(r)) {
        // Picks the table from the report number. A number in none of these ranges, such as 84 or
        // 85, keeps the table that was active.
        if (r == 1 || (r >= 2 && r <= 9) || (r >= 11 && r <= 19)) {
            gAT = kItemsTab;
            g_browserinfo_A[kStatusLine].clear();
            if (r != 1) g_bypass = 1;
        } else if ((r >= 21 && r <= 24) || (r >= 27 && r <= 39)) {
            gAT = kContactsTab;
            g_browserinfo_A[kStatusLine].clear();
        } else if (r == 26) {
            gAT = kContactsTab;
        } else if (r >= 61 && r <= 64) {
            gAT = kSalesOrderTab;
            // Reports 61 to 64 need sales mode and 66 to 68 purchasing mode, set before the scans
            // below read the orders.
            selling_mode(0);
        } else if (r >= 66 && r <= 68) {
            gAT = kSalesOrderTab;
            selling_mode(1);
        } else if (r == 88) {
            gAT = kTableHistory;
        }
        // A record listing has no span: a dated journal run's date line must not stay on it.
        if ((gAT == kItemsTab || gAT == kContactsTab) && r != 26)
            g_browserinfo_A[kInfoDateLine].clear();
    } else {
        choose_journal_source();
    }
    // Tells the fill how to group. Reports 45, 47 and 85 share the department kind, and a report
    // not named here is listed line by line.
    g_find_same = r == 45 || r == 47 || r == 85 ? kKindDepartments
                  : r == 46                     ? kKindClerks
                  : r == 49                     ? kKindItems
                  : r == 51                     ? kKindProfit
                                                : kKindLines;
    if (r == 61 || r == 66) ScanEveryOrder(); // "All Orders": the posted ones too
    if (r == 62 || r == 67) ScanOrders(gAT, kActiveOrdersFolder, 3);
    if (r == 63 || r == 64 || r == 68) ScanOrders(gAT, kCompletedOrdersFolder, 3);
    // Comes after the scans, so that the count copied from gDBCount_A is not taken before the
    // orders are scanned.
    counts_for_active_tab();
    clear_all_totals();
    // Takes gAT as counts_for_active_tab left it, which is the items while items are being added
    // to an order. BuildBrowserWindow hands this value to InitBrowser.
    g_browser_header = gAT;
    user_report_title(r);
    g_report_title.clear();
    BuildBrowserWindow();
    g_report_record = int16_t(r);
    platform::set_keyboard_focus(kW, kFocusControl);
}

// The lines of the open session's journal file (its records less the opening one).
int32_t open_session_lines() {
    std::string path;
    // A session file that cannot be found counts as no lines, so no warning follows.
    if (folder_file_path(kActiveOrdersFolder, gSession_A[0], path) != platform::kNoErr) return 0;
    uint32_t bytes = 0;
    int taken = 0;
    (void)platform::read_file_chunks(path, 4, [&](std::string_view chunk) {
        // Gathers the first four bytes, high byte first, into the length of the records: 00 00 01
        // 00 gives 256. Returning false ends the reading, so a long journal is not read through.
        for (char c : chunk)
            if (taken < 4) bytes = (bytes << 8) | uint8_t(c), ++taken;
        return taken < 4;
    });
    // Fewer than four bytes give 0. A length of four records gives 4 - 1 = 3 lines, just enough
    // for the warning.
    const int32_t records = taken == 4 ? int32_t(bytes / kJournalRecordBytes) : 0;
    return records > 0 ? records - 1 : 0;
}

// Code 23: the date range changed.
void date_range_changed() {
    for (int c : {kEndDate, kStartDate, kDateRangeControl})
        platform::set_control_enabled(kW, c, true);
    const int r = g_browser_report;
    if (r >= 40 && r <= 48) {
        // Asked once per window: g_sales_inprogress is set before the question and returns to 0
        // when the window is closed. Report 40 sets the flag too but is not asked about.
        if (g_date_range == kRangeSessionOrLog && g_sales_inprogress == 0 && r >= 41 &&
            open_session_lines() >= kSessionWarningLines) {
            g_sales_inprogress = 1;
            const bool close = ConfirmAction(
                "There are transactions in the current session.",
                "Those transactions will not be included in dated reports until the current "
                "session is closed. ",
                "Close Session", "Continue");
            // Leaves before the dates are read and without a rerun, because closing the session
            // comes first.
            if (close) {
                queue_command(kCommandMenu, kCommandCloseSessionItem);
                return;
            }
        }
        g_sales_inprogress = 1;
    }
    g_last_search_text.clear();
    // The dates are read before the rerun is queued. With the sales orders as the active table
    // there is no rerun.
    GetReportDate();
    // The report on screen is of the old span until it runs again.
    if (gAT == kItemsTab || gAT == kContactsTab || gAT == kSalesJournalTab || gAT == kTableHistory)
        queue_command(kBrowserRerunCommand);
}

// Loading the journal view (code 92).
void load_journal_view() {
    // With all sales wanted, a range other than today or one day reads the whole journal, and
    // those two read one day's session file. Otherwise the open session is read, or today's
    // numbered session file when the range is today.
    if (g_all_sales == 1 && g_date_range != kRangeToday && g_date_range != kRangeOneDay) {
        load_report_journal(kSessionsFolder, kWholeJournal);
    } else if (g_all_sales == 1) {
        int16_t day = GetDayOfYearForCurrentDate();
        if (g_select_session == 1) {
            day = g_session_day;
            // During a day-end run the day's file name is left alone; otherwise it follows the day
            // picked.
            if (g_eod_session == 0) {
                const DateTime d = DayOfYearGetDate(day, g_report_year);
                g_array_A[kDayEndDaySlot] =
                    two_digits(d.year - 2000) + two_digits(d.month) + two_digits(d.day) + ".txt";
            }
        }
        load_report_journal(kSessionsFolder, format_session(day, g_report_year));
    } else if (g_all_sales == 0 && g_date_range != kRangeToday) {
        load_report_journal(kActiveOrdersFolder, gSession_A[0]);
    } else if (g_all_sales == 0) {
        char name[32];
        // The day of the year is padded to three digits: day 7 gives "Session_007".
        std::snprintf(name, sizeof name, "Session_%03d", int(GetDayOfYearForCurrentDate()));
        load_report_journal(kSessionsFolder, name);
    }
}

// View codes 90-93, 105-109.
void view(int code) {
    // Clears the title, subtitle and date lines first, because the cases below fill just some of
    // them and the previous view's text would stay.
    for (int line : {27, 28, 29})
        g_browserinfo_A[size_t(line)].clear();
    int title = 0;
    switch (code) {
    case 90:
        g_browser_report = 1;
        g_browser_report_base = 0;
        gAT = kItemsTab;
        g_report_title = "Items Database";
        user_report_title(1);
        title = 1;
        break;
    case 91:
        g_browser_report = 21;
        g_browser_report_base = 20;
        gAT = kContactsTab;
        g_report_title = "Contact Database";
        g_browserinfo_A[kInfoFoundLine] = "Found : " + std::to_string(gDBCount_A[kContactsTab]);
        // The two prompts replace a user-defined title while a contact is being chosen for an
        // order. BuildScanClientID sets this flag and close_browser clears it.
        if (g_select_newcustomer == 1) {
            g_browserinfo_A[kInfoTitleLine] = "Select a Contact for the Order";
            g_browserinfo_A[kInfoSubtitleLine] = "Strike F2 to assign the Contact";
        } else {
            user_report_title(21);
        }
        title = 2;
        break;
    case 92:
        g_browser_report_base = 40;
        g_browser_report = 41;
        gAT = kSalesJournalTab;
        g_browserinfo_A[kStatusLine] = g_currentsession_name;
        report_buttons(1);
        queue_command(kSalesTransactionsCommand);
        load_journal_view();
        title = 7;
        break;
    case 93:
        g_browser_report_base = 60;
        g_browser_report = 61;
        gAT = kSalesOrderTab;
        // Scans before counts_for_active_tab below copies the number of orders.
        ScanOrders(kSalesOrderTab, kActiveOrdersFolder, 3);
        g_report_title = "Sales Orders";
        g_browserinfo_A[kStatusLine] = g_currentsession_name;
        title = 8;
        break;
    case 106:
        g_browser_report = 89;
        gAT = kTableHistory;
        g_browser_report_base = 88;
        report_buttons(1);
        title = 4;
        break;
    case 107:
        g_browser_report = 91;
        gAT = kSalesOrderTab;
        title = 11;
        break;
    case 108:
        g_browser_report = 81;
        gAT = kSalesJournalTab;
        title = 10;
        break;
    // These codes keep the report and table as they are and refresh only the counts, totals and
    // info lines.
    default: // 105, 109
        break;
    }
    g_report_record = g_browser_report;
    g_browser_header = gAT;
    counts_for_active_tab();
    clear_all_totals();
    // The number is the one counts_for_active_tab has just stored, so the title has to be put
    // together after it.
    g_report_title =
        app_view_title(title) + " - (" + number_text(double(g_total_browser_items)) + " ) ";
    display_browserinfo();
}

// Code 17: the history of the selected row.
void history() {
    // Without a selected row, or from another table, the report stays 89 and both heading texts
    // stay empty.
    g_browser_report = 89;
    g_browser_report_base = 89;
    g_history_A[1].clear();
    g_history_A[2].clear();
    if (g_browser_selected > 0) {
        // Column 1 of the selected row is the key under which the history list is opened, so the
        // rows must still be loaded here.
        const std::string key = report_text(kReportRowsArray, g_browser_selected, 1);
        if (gAT == kContactsTab) {
            g_history_A[1] = "Contact : " + key;
            g_history_A[2] = report_text(kReportRowsArray, g_browser_selected, 2);
            g_browser_report = 57;
            (void)open_list(kContactFolder, 4, key);
        } else if (gAT == kItemsTab) {
            g_history_A[1] = "Item : " + key;
            g_browser_report = 88;
            (void)open_list(kItemFolder, 4, key);
        }
    }
    // Done after the branches above, which need gAT as it was when the row was selected.
    if (g_additems_to_order != 0) gAT = kItemsTab;
    // The counts are those of the history table, not of gAT, so counts_for_active_tab would not do
    // here.
    g_total_browser_items = g_browser_total = gDBCount_A[kTableHistory];
    clear_all_totals();
    g_report_record = g_browser_report;
    queue_command(kRecordHistoryMenu, 2);
}

void close_window_code() {
    g_editfield = 0;
    g_browser_view = 0;
    g_sales_inprogress = 0;
    // Also empties the rows and resets the search state through close_browser, provided the window
    // exists. The assignments after it hold without a window too.
    kill_browser(0);
    g_all_sales = 0;
    g_additems_to_order = 0;
    g_last_search_text.clear();
    g_selectcontact_startorder = 0;
    g_last_browser_report = 0;
    g_last_browser_header = 0;
    g_browser_selected = 0;
    // Tested before the value is cleared below. If items were being added to an order,
    // close_browser has by now put the sales order tab here, and gAT is then kept.
    if (g_active_tab_in_browser == kHomeTab) gAT = kHomeTab;
    gWR = 1;
    g_active_tab_in_browser = 0;
}

} // namespace

int load_report_journal(int folder, const std::string& name) {
    std::string path;
    // The old journal is emptied only once the new path is known. On an error the status goes back
    // to the caller and the loaded journal stays.
    const int status = folder_file_path(folder, name, path);
    if (status != platform::kNoErr) return status;
    empty_report_journal();
    return load_report_journal_file(path);
}

std::string upload_file_name(int16_t day, int16_t year) {
    const DateTime d = DayOfYearGetDate(day, year);
    // The company part can never name a folder or a hidden file on the report server.
    std::string company = Strip(g_prefstring_A[kPrefStoreId]);
    // Separators are replaced before leading dots are dropped: "../AB" becomes ".._AB" and then
    // "_AB". A name of dots alone ends up empty, leaving "S--" in front of the day.
    for (char& c : company)
        if (c == '/' || c == '\\') c = '_';
    while (!company.empty() && company.front() == '.')
        company.erase(0, 1);
    return "S-" + company + "-" + two_digits(d.year - 2000) + two_digits(d.month) +
           two_digits(d.day) + ".txt";
}

int button_browser(int code) {
    platform::set_port_window(kW);
    totalbrowserrecords();
    // The controls are read only while g_browser_view is 0; otherwise the range, search type and
    // clerk choice of the earlier call stay in force.
    if (g_browser_view == 0) {
        GetReportDate();
        g_all_sales = g_date_range > 1 ? 1 : 0;
        if (platform::control_exists(kW, kSearchTypeControl))
            g_search_type = int16_t(platform::control_value(kW, kSearchTypeControl));
        // Set afresh from the search type at each such call. The clerk search counts only with a
        // clerk in the slot, which browser_search_type_chosen fills.
        g_clerkonly = 0;
        if (g_search_type == kClerkOnlySearch && !g_array_A[kClerkIdSlot].empty()) g_clerkonly = 1;
        gcBrowserlabel_A[kAnyColumnLabel] = "Any Column";
    }
    // These codes return before the totals and groups are cleared, so printing, exporting or a key
    // press leaves the report on screen with its figures.
    switch (code) {
    case kCodeKey:
        queue_command(kBrowserKeyCommand);
        return 0;
    case kCodeDatabaseView:
        // Goes back to the table the list was built for, in case gAT has moved since.
        gAT = g_browser_header;
        empty_report_rows(kReportRowsArray);
        g_open_browser_view = 1;
        queue_command(kRebuildActiveCommand);
        return 0;
    case 206:
        queue_command(kSessionWindowCommand);
        return 0;
    case 207:
        queue_command(kReportExportCommand);
        return 0;
    case 208:
        kill_browser(0);
        return 0;
    case 8904:
        queue_command(kFileMenu, kFilePrint);
        return 0;
    default:
        break;
    }
    // Clears slots 1 to 30, so a code handled below starts from empty totals. Slot 0 is cleared by
    // clear_all_totals during a run or a view.
    for (int k = 1; k <= 30; ++k) {
        g_double_total_A[size_t(k)].clear();
        g_integer_total_A[size_t(k)] = 0;
    }
    empty_report_groups();
    switch (code) {
    case kCodeGroupingLabel: {
        // The label must be taken before run_report, because BuildBrowserWindow sets
        // g_profit_field back to 0. A field out of range falls back on 13, as in the subtitle of
        // report 8.
        const int field = g_profit_field > 0 && g_profit_field < kLabelFields ? g_profit_field : 13;
        gcBrowserlabel_A[2] = g_field_label_A[size_t(field)][kItemsTab];
        run_report();
        break;
    }
    case kCodeRun:
        run_report();
        break;
    case kCodeHistory:
        history();
        break;
    case kStartDate:
    case kEndDate:
        // A typed date takes effect at once only with the live date range; with another range it
        // has no effect here.
        if (g_date_range == kRangeDatesLive) GetReportDate();
        break;
    case kCodeDateRange:
        date_range_changed();
        break;
    case kCodeClose:
        close_window_code();
        break;
    case kCodeClearSearch:
        g_last_search_text.clear();
        g_clerkonly = 0;
        break;
    case 37:
        view(90);
        break;
    case 38:
        view(91);
        break;
    case 90:
    case 91:
    case 92:
    case 93:
    case 105:
    case 106:
    case 107:
    case 108:
    case 109:
        view(code);
        break;
    case 95:
    case 200:
        queue_command(kFileMenu, kFilePrint);
        break;
    case 96:
        report_buttons(1);
        g_browser_report_base = 80;
        g_browser_report = 81;
        gAT = kSalesJournalTab;
        g_browser_header = kSalesJournalTab;
        queue_command(kSessionJournalViewCommand);
        break;
    case 97:
        report_buttons(1);
        up::build_browser_menu();
        gAT = kSalesOrderTab;
        g_browser_header = kSalesOrderTab;
        g_browser_report_base = 60;
        g_browser_report = 67;
        queue_command(kPurchaseOrdersViewCommand, 1);
        break;
    case 201:
    case 202:
    case 203:
    case 205:
        g_browser_report_base = 40;
        // The report number follows from the code: 201 gives 41, 203 gives 43 and 205 gives 45.
        // Code 204 breaks the pattern and runs 55, so it has its own case.
        g_browser_report = int16_t(code - 160);
        run_report();
        break;
    case 55: // the day-end set's promotions report
    case 204:
        g_browser_report_base = 40;
        g_browser_report = 55;
        run_report();
        break;
    case 209:
        // Codes 209 and 210 leave g_browser_report_base as it was, unlike 201 to 205.
        g_browser_report = 49;
        run_report();
        break;
    case 210:
        g_browser_report = 52;
        run_report();
        break;
    case 211:
        queue_command(kDrawerReconcileCommand);
        break;
    case 212:
        queue_command(kClerkOnlyCommand);
        break;
    case 2001:
        g_browser_report = 2;
        run_report();
        break;
    case 2003:
        g_browser_report = 12;
        run_report();
        break;
    default:
        break;
    }
    return 0;
}

int DatabaseBrowser(int kind, int report) {
    // This number holds only until the view code below sets its own; the argument takes effect in
    // the second button_browser call.
    if (report != 0) g_browser_report = int16_t(report);
    int code = 90;
    switch (kind) {
    case 1:
        up::build_report_menu(kItemsTab);
        gAT = kItemsTab;
        code = 90;
        break;
    case 2:
        gAT = kContactsTab;
        code = 91;
        break;
    case 3:
        gAT = kSalesJournalTab;
        code = 92;
        break;
    case 4:
        gAT = kSalesOrderTab;
        code = 93;
        break;
    case 5:
        // Code 5 matches no case in button_browser, so that call just refreshes the range and
        // clears the totals, and the active table stays.
        code = 5;
        break;
    case 8:
        code = 97;
        break;
    default:
        break;
    }
    // The window has to be open before the columns are added and before button_browser makes it
    // the port.
    open_report_window();
    set_browser_dimensions(0, gAT);
    if (platform::browser_exists(report_browser())) AddColumns(report_browser(), 0);
    button_browser(code);
    // The view has set the base, so this selects the first report of its group: base 20 gives 21
    // and base 60 gives 61. It also replaces the 67 that code 97 sets.
    g_browser_report = int16_t(g_browser_report_base + 1);
    // The argument is passed on as a button code, not as a report number: kind 3 with 202 shows
    // the journal view and then runs report 42. With 0 the report chosen above is run.
    button_browser(report != 0 ? report : kCodeRun);
    // Date controls make sense only for the journal and the orders, and only when the window has a
    // toolbar. Each control is checked first, because not every layout has them.
    const bool dates = (kind == 3 || kind == 4) && platform::window_toolbar_height(kW) > 0;
    for (int c : {kStartDate, kEndDate, kDateLabel1, kDateLabel2, kDateRangeControl}) {
        if (!platform::control_exists(kW, c)) continue;
        if (dates) {
            platform::show_control(kW, c);
            platform::set_control_enabled(kW, c, true);
        } else {
            platform::hide_control(kW, c);
        }
    }
    up::toolbar_item_enable(kReportToolbar, kDateToolbarItem, dates);
    show_report_choices();
    return 0;
}

int browser_search_type_chosen() {
    g_search_type = int16_t(platform::control_value(kW, kSearchTypeControl));
    // Without a clerk in the slot button_browser would ignore the clerk search, so the current
    // clerk is filled in. A clerk already entered is kept.
    if (g_search_type == kClerkOnlySearch && Strip(g_array_A[kClerkIdSlot]).empty())
        g_array_A[kClerkIdSlot] = Strip(g_current_clerk);
    return 0;
}

int BuildBrowserWindow() {
    // Today, from the stored "MM/dd/yy" form.
    const std::string today = short_date(stamp_now());
    // Month, day and year are read from character positions 0, 3 and 6, and the two-digit year is
    // counted from 2000. A shorter text leaves the three values unchanged.
    if (today.size() >= 8) {
        g_Month = int16_t(std::atoi(today.substr(0, 2).c_str()));
        g_Day = int16_t(std::atoi(today.substr(3, 2).c_str()));
        g_Year = int16_t(2000 + std::atoi(today.substr(6, 2).c_str()));
    }
    g_editfield = 0;
    g_profit_field = 0;
    g_browser_selected = 0;
    g_browser_id_selected = 0;
    // Lets the next button_browser call read the date range and search type from the controls
    // again.
    g_browser_view = 0;
    open_report_window();
    platform::set_port_window(kW);
    auto font = [](int control, int size, int style,
                   platform::TextJust just = platform::TextJust::Center) {
        platform::ControlFont f;
        f.font = platform::kArialFont;
        f.size = size;
        f.style = style;
        f.just = just;
        platform::set_control_font(kW, control, f);
    };
    // These two controls start empty and left-aligned; the font helper centres text unless told
    // otherwise.
    for (int c : {32, 33}) {
        platform::set_control_text(kW, c, "");
        font(c, 12, 0, platform::TextJust::Left);
    }
    font(kInfoTitleLine, 20, platform::kBold);
    platform::set_control_text(kW, kInfoTitleLine, g_browserinfo_A[kInfoTitleLine]);
    font(kInfoSubtitleLine, 16, 0);
    platform::set_control_text(kW, kInfoSubtitleLine, g_browserinfo_A[kInfoSubtitleLine]);
    font(kStatusLine, 14, 0);
    platform::set_control_text(kW, kStatusLine, "");
    // The rows go before InitBrowser starts, so the new list does not begin with rows of the last
    // one.
    empty_report_rows(kReportRowsArray);
    // With g_import_webdata set the window is built but the list is not filled, and the
    // multiple-report flags are kept.
    if (g_import_webdata == 0) {
        InitBrowser(g_browser_header);
        g_multiple_reports = 0;
        g_domulti_reports = 0;
    }
    show_report_choices();
    return 0;
}

int close_browser() {
    // Resets the window's state but does not close the window; kill_browser calls this and then
    // closes it.
    empty_report_rows(kReportRowsArray);
    empty_report_rows(kFoundRowsArray);
    empty_report_rows(kUnfilteredRowsArray);
    // Must come before g_additems_to_order is cleared below. It records that the order was where
    // the user came from.
    if (g_additems_to_order != 0) g_active_tab_in_browser = kSalesOrderTab;
    g_select_newcustomer = 0;
    g_browser_view = 0;
    g_select_newcustomer_from_browser = 0;
    g_additems_to_order = 0;
    g_editfield = 0;
    g_browser_selected = 0;
    g_daterange_for_report = 0;
    g_select_session = 0;
    g_session_fix = 0;
    g_clerkonly = 0;
    g_last_browser_search_field = kAnyColumnLabel;
    g_last_browser_search_data.clear();
    g_last_browser_report = 0;
    g_last_browser_header = 0;
    for (int k = 1; k <= kInfoLines; ++k)
        g_browserinfo_A[size_t(k)].clear();
    g_array_A[kLastOrderSlot].clear();
    return 0;
}

int kill_browser(int) {
    // With no window nothing is reset at all, so a caller that needs the state cleared has to do
    // it itself, as close_window_code does.
    if (!platform::window_exists(kW)) return 0;
    close_browser();
    platform::close_window(kW);
    g_windowopen_A[kW] = 0;
    // The handle belonged to the closed window. Emptying it lets the browser_exists tests
    // elsewhere see that there is no list.
    gHIBrowser_A[kReportBrowserHandle] = {};
    g_sales_inprogress = 0;
    return 0;
}

int keypress_browser(int) {
    platform::set_port_window(kW);
    return 0;
}

int browser_sort() {
    if (platform::browser_exists(report_browser())) (void)platform::browser_items(report_browser());
    return 0;
}

int showDataList() {
    up::handle_edit(0);
    // The edit in progress is finished first, so that its text is part of the order saved here.
    // Saving comes before the scans, which read order files.
    if (g_update_order != 0) (void)save_order(g_ordernumber); // a failed save is reported there
    int list = 0;
    // A touch key being assigned from the item list: the items, whatever window is in front.
    const int front = g_assign_keypad == 1 ? kItemsWindow : platform::front_window();
    switch (front) {
    case kSellingWindow:
        list = kSalesOrderTab;
        break;
    case kItemsWindow:
        list = kItemsTab;
        break;
    case kContactsWindow:
        list = kContactsTab;
        break;
    default:
        // With another window in front the active table decides, and a table other than these
        // three gives 0, which opens no list.
        list = gAT == kSalesOrderTab || gAT == kContactsTab || gAT == kItemsTab ? gAT : 0;
        break;
    }
    if (list == kItemsTab || list == kContactsTab) {
        // The folder is searched again only if its index changed and the preference asks for it;
        // otherwise the existing index serves the list.
        if (g_index_change_A[size_t(list)] != 0 && g_pref_A[kPrefAutoIndex] != 0)
            searchfolder(0, list == kItemsTab ? kItemFolder : kContactFolder, 1);
        database(0, 0, list == kItemsTab ? kItemListKind : kContactListKind);
    } else if (list == kSalesOrderTab) {
        g_browser_report_base = 60;
        g_browser_report = 61;
        g_username_match = 0;
        // The preference selects the folder: 1 scans the queued orders and 0 the active ones. With
        // another value nothing is scanned and the list opens on what was there.
        if (g_pref_A[kPrefSendToInProcess] == 1)
            ScanOrders(kSalesOrderTab, kQueuedOrdersFolder, 3);
        else if (g_pref_A[kPrefSendToInProcess] == 0)
            ScanOrders(kSalesOrderTab, kActiveOrdersFolder, 3);
        database(0, 0, kOrderListKind);
        // The two send buttons work only when orders go through the queue. They are set after
        // database has opened the window they belong to.
        for (int c : kOrderListSendControls)
            platform::set_control_enabled(kOrderListWindow, c, g_pref_A[kPrefSendToInProcess] != 0);
    }
    return 0;
}

int BuildScanClientID() {
    set_browser_dimensions(1, kContactsTab);
    // Set before the list opens, so that a contact picked there is taken as the one for the order.
    // It stays on until close_browser clears it.
    g_select_newcustomer = 1;
    database(0, 0, kContactListKind);
    platform::set_keyboard_focus(22, 2131);
    return 0;
}
