// Drawer sessions and their files (see session_files.h).
#include "drawer/session_files.h"

#include "common/alerts.h"
#include "common/command_numbers.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/platform_wrappers.h"
#include "common/tender_state.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "drawer/reconcile.h"
#include "drawer/session_window.h"
#include "exchange/end_of_day.h"
#include "exchange/printer_counts.h"
#include "layout/window_closing.h"
#include "orders/order_numbers.h"
#include "orders/selling_window.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "reports/order_scan.h"
#include "storage/day_totals.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/shared_records.h"
#include "tender/card_swipes.h"

#include <cstdio>

namespace {

constexpr int kOrderTable = 3;
constexpr int kSeatingTable = 9;
constexpr int kSeatingFields = 100;
constexpr int kOrderFields = 200;
constexpr int kPaymentTotals = 100;      // "DB Payments" entries 1-100: totals by payment slot
constexpr int kDailyHourlyEntries = 100; // "DB DailyTotals" entries 1-100: the hourly part
constexpr int kWalkInFields = 200; // "_SALES" keeps its fields; history starts at entry 500
constexpr const char* kWalkInContact = "_SALES";
constexpr int kOnScreenKeyboardWindow = 39;
constexpr int kHomeAndOrdersTab = 6;
constexpr int kDatabaseMenu = 5;
constexpr int kSalesItem = 1;
constexpr int16_t kEveryDayIsPast = 30000;

// The index fields that clear_drawer and continue_drawer write.
enum IndexEntry : int {
    kFolderName = 1,
    kSessionDay = 2,
    kClerk = 3,
    kLastActivity = 4,
    kStartingCash = 5,
    kDrawer = 6,
    kResetDate = 7,
    kCounter = 8,
    kStatus = 9,
    kPrint1Start = 10,
    kPrint1End = 11,
    kPrint2Start = 12,
    kPrint2End = 13,
    kPreviousFolder = 20,
};

bool multi_user() {
    return g_pref_A[kPrefMultiUser] == 1;
}

std::string whole_text(int32_t n) {
    return number_text(double(n));
}

void set_print_counters(int list) {
    CFIndexSet(list, kPrint1Start, whole_text(g_print1startcount));
    CFIndexSet(list, kPrint1End, whole_text(g_print1endcount));
    CFIndexSet(list, kPrint2Start, whole_text(g_print2startcount));
    CFIndexSet(list, kPrint2End, whole_text(g_print2endcount));
}

// Reads the index into list 9; 0 when read.
int open_index() {
    CFIndexClear(kSessionIndexList);
    return open_list(kSessionIndexFolder, kSessionIndexList, kSessionIndexFile);
}

int save_index() {
    int err = save_list(kSessionIndexList, kSessionIndexFile, kSessionIndexFolder);
    report_file_failure(kSessionIndexFile, "written", err);
    return err;
}

// The year whose day file holds a session stored on `day`: this business year, or last year's
// when that day lies after today (a session left open over the new year).
int year_of_stored_day(int16_t day) {
    BusinessDay today = business_day_now();
    return day > today.day ? today.year - 1 : today.year;
}

std::string day_file_name(int16_t day, int year) {
    return format_session(day, int16_t(year != 0 ? year : business_day_now().year));
}

// Copies the records of the open journal after those of the day file, under the day file's
// lock (multi-user mode only: each station's journal goes into the shared day).
void merge_into_day_file(const std::string& day_file) {
    std::string open_path;
    int err = folder_file_path(kOpenJournalFolder, gSession_A[0], open_path);
    if (err != platform::kNoErr) {
        if (err != platform::kFileNotFound) report_file_failure(gSession_A[0], "found", err);
        return; // no open journal: nothing to merge
    }
    err = with_shared_lock(kClosedJournalFolder, day_file, [&](const std::string& day_path) {
        dyn_empty(kDayJournalArray);
        int read = read_dynamic_file(kDayJournalArray, day_path);
        if (read != platform::kNoErr && read != platform::kFileNotFound &&
            read != kDamagedFileErr) {
            report_file_failure(day_file, "read", read, "the session was not merged into it");
            return read;
        }
        read = read_dynamic_file(kJournalArray, open_path);
        if (read != platform::kNoErr) {
            report_file_failure(gSession_A[0], "read", read, "the session was not merged");
            return read;
        }
        const int32_t records = dyn_rows(kJournalArray);
        if (records < 1) return 0;
        if (dyn_last(kDayJournalArray) < 0) { // a new day file starts with the header
            const uint8_t* header = dyn_peek(kJournalArray, 0);
            dyn_set(kDayJournalArray, 0, header, size_t(kJournalRecordBytes));
        }
        const int32_t first = dyn_next_free(kDayJournalArray);
        dyn_reserve(kDayJournalArray, first + records);
        for (int32_t k = 1; k <= records; ++k)
            dyn_set(kDayJournalArray, first + k - 1, dyn_peek(kJournalArray, k),
                    size_t(kJournalRecordBytes));
        int written = write_dynamic_file(kDayJournalArray, day_path, kFlushToDisk);
        report_file_failure(day_file, "written", written, "the session was not merged into it");
        return written;
    });
    if (err != 0) report_file_failure(day_file, "locked", err, "the session was not merged");
}

// Keeps "DB Payments" as it stood before the clear, in the history folder, under the open
// journal's name and the time, with the drawer's reconciliation when it was reconciled (the
// counted amounts are kept nowhere else); an archive already there is never replaced.
void archive_payments() {
    CFIndexClear(kWorkList);
    if (open_list(kOpenJournalFolder, kWorkList, kPaymentsFile) != 0) return;
    keep_reconciliation(kWorkList);
    const std::string base = gSession_A[0] + seconds_text(stamp_now());
    std::string name = base;
    std::string path;
    for (int n = 2; folder_file_path(kSessionArchiveFolder, name, path) == platform::kNoErr; ++n)
        name = base + "-" + std::to_string(n);
    report_file_failure(name, "written",
                        save_list(kWorkList, name, kSessionArchiveFolder, kFlushToDisk));
}

void journal_close_drawer() {
    const int64_t now = stamp_now();
    clearTransactionData();
    g_array_A[1] = "Close Drawer";
    g_array_A[2] = clock_time_text(now);
    g_array_A[10] = g_current_clerk;
    g_array_A[14] = localdate(0);
    (void)add_tranjournal(); // a journal that cannot be read was reported; the close goes on
}

// Empties the open order and its window state.
void clear_open_order() {
    for (int k = 1; k <= kOrderFields; ++k)
        set_field_cell(k, kOrderTable, "");
    g_postorder = 0;
    clear_data();
    platform::menu_item_enable(kDatabaseMenu, kSalesItem, true);
}

// Drops the history lines of the walk-in contact (preference 27: no history for anonymous
// sales); the contact's fields stay.
void drop_walk_in_history() {
    int err = update_shared_record(
        kContactFolder, kWalkInContact, kWorkList,
        [](SharedReadState state) {
            if (state != kSharedRead) return kSharedRefused;
            auto& list = gStringList_A[kWorkList];
            if (list.size() > size_t(kWalkInFields + 1)) list.resize(size_t(kWalkInFields + 1));
            return kSharedWrite;
        },
        false);
    if (err != 0 && err != kSharedRefused)
        report_file_failure(kWalkInContact, "written", err, "its history was kept");
}

void ask_clear_table_locations() {
    setparamtext_yesno();
    if (EZCautionAlert("Clear Table Locations?", "Clear all table ticket assignments") != 1) return;
    for (int k = 1; k <= kSeatingFields; ++k) {
        set_field_label(k, kSeatingTable, "");
        set_field_cell(k, kSeatingTable, "");
    }
    report_file_failure("DB Seating", "written", SaveSeating(kSeatingTable));
}

} // namespace

std::string clock_time_text(int64_t seconds) {
    DateTime t = date_time_of(seconds);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return buf;
}

std::string session_stamp_now() {
    return localdate(g_dateformat) + " " + clock_time_text(stamp_now());
}

int find_session(int16_t day) {
    BusinessDay today = business_day_now();
    if (day == 0) day = today.day;
    const std::string name = day_file_name(day, today.year);
    bool created = false;
    int err = with_shared_lock(kClosedJournalFolder, name, [&](const std::string& path) {
        int read = read_dynamic_file(kJournalArray, path);
        if (read == platform::kNoErr) return 0; // the journal in memory is now the day's
        if (read != platform::kFileNotFound && read != kDamagedFileErr) {
            report_file_failure(name, "read", read, "the day was not started");
            return read;
        }
        // No file for the day yet (the lock keeps another station from making it meanwhile):
        // the journal in memory becomes the day's file.
        int written = write_dynamic_file(kJournalArray, path, kFlushToDisk);
        report_file_failure(name, "written", written);
        created = written == platform::kNoErr;
        return written;
    });
    if (err != 0 && !created) return 0;
    if (created) {
        clear_drawer(3);
        clear_session_totals();
    }
    return 0;
}

int continue_drawer(int16_t) {
    if (open_index() != 0) return 0;
    find_session(0); // may rewrite the index: list 9 then holds the new one
    g_last_activity = session_stamp_now();
    g_sessionstatus = "Open";
    CFIndexSet(kSessionIndexList, kSessionDay, whole_text(GetDayOfYearForCurrentDate()));
    CFIndexSet(kSessionIndexList, kClerk, g_current_clerk);
    CFIndexSet(kSessionIndexList, kLastActivity, g_last_activity);
    CFIndexSet(kSessionIndexList, kDrawer, g_active_drawer);
    CFIndexSet(kSessionIndexList, kStatus, g_sessionstatus);
    set_print_counters(kSessionIndexList);
    if (g_clerkonly == 1) {
        g_currentsession_name = "For Clerk : " + g_current_clerk + " " + localdate(3).substr(0, 8);
    } else {
        g_currentsession_name = "Session";
        if (!g_active_drawer.empty()) g_currentsession_name += " " + g_active_drawer;
        g_currentsession_name += " : " + g_drawer_reset_date;
        g_drawer_started = 1;
    }
    save_index();
    g_orderfolder = g_salesfolder;
    return 1;
}

int end_session(int16_t day, int year) {
    merge_session_day(day, year);
    clearpayment_totals();
    g_drawer_started = 0;
    return 0;
}

int clearpayment_totals() {
    CFIndexClear(kWorkList);
    int err = open_list(kOpenJournalFolder, kWorkList, kPaymentsFile);
    if (err != 0 && err != platform::kFileNotFound && err != kListFileDamaged) {
        report_file_failure(kPaymentsFile, "read", err, "the payment totals were not cleared");
        return 0;
    }
    for (int k = 1; k <= kPaymentTotals; ++k) {
        CFIndexSet(kWorkList, k, "");
        g_payment_amount_A[size_t(k)] = 0;
    }
    report_file_failure(kPaymentsFile, "written",
                        save_list(kWorkList, kPaymentsFile, kOpenJournalFolder, kFlushToDisk));
    return 0;
}

int clear_session_totals() {
    (void)write_index_order(4);
    int err =
        update_shared_record(kDailyTotalsFolder, kDailyTotalsFile, kWorkList, [](SharedReadState) {
            for (int k = 1; k <= kDailyHourlyEntries; ++k)
                CFIndexSet(kWorkList, k, "");
            return kSharedWrite;
        });
    report_file_failure(kDailyTotalsFile, "written", err, "its hourly totals were kept");
    return 0;
}

int merge_session_day(int16_t day, int year) {
    if (day == 0) day = GetDayOfYearForCurrentDate();
    const std::string day_file = day_file_name(day, year);
    if (multi_user()) {
        merge_into_day_file(day_file);
        if (open_index() != 0) return 0;
        CFIndexSet(kSessionIndexList, kSessionDay, "");
        save_index();
    }
    archive_payments();
    journal_close_drawer();
    return 0;
}

int check_sales(int16_t mode) {
    const int16_t today = GetDayOfYearForCurrentDate();
    if (mode == 0) g_opensalesday = today;
    if (open_index() != 0) return 0;
    const double value = text_value(CFIndexGet(kSessionIndexList, kSessionDay));
    const int16_t stored = value >= 1 && value < kEveryDayIsPast ? int16_t(value) : 0;
    if (stored < 1) return 0;
    // Mode 0 closes a session of any other day (also one left open over the new year); mode 1
    // (the 23:59 close) any stored day.
    if (mode != 1 && stored == today) return 0;
    end_session(stored, year_of_stored_day(stored));
    clear_session_totals();
    clear_drawer(3);
    return 0;
}

int clear_drawer(int16_t mode) {
    if (mode == 1) {
        report_file_failure(kRestartJournalFile, "written",
                            write_session(kRestartJournalFile, kClosedJournalFolder));
    }
    dyn_empty(kJournalArray);
    report_file_failure(gSession_A[0], "written", write_session(gSession_A[0], kOpenJournalFolder));

    std::string previous_folder;
    std::string starting_cash_text;
    if (open_index() == 0) {
        previous_folder = CFIndexGet(kSessionIndexList, kFolderName);
        starting_cash_text = CFIndexGet(kSessionIndexList, kStartingCash);
    }
    gSM = 0; // sales mode from now on

    if (session_window_open()) {
        starting_cash_text = session_window_field(kStartingAmountField);
        g_active_drawer = session_window_field(kDrawerField);
        g_current_clerk =
            stripmagcard(session_window_field(kEmployeeField), kEmployeeField, kSessionWindow);
    }
    g_starting_cash_in_drawer = text_value(starting_cash_text);
    g_last_activity = session_stamp_now();
    g_drawer_reset_date = g_last_activity;
    ++g_session_counter;

    CFIndexClear(kSessionIndexList);
    CFIndexSet(kSessionIndexList, kFolderName, g_todaysalesfolder);
    CFIndexSet(kSessionIndexList, kSessionDay, whole_text(GetDayOfYearForCurrentDate()));
    CFIndexSet(kSessionIndexList, kClerk, g_current_clerk);
    CFIndexSet(kSessionIndexList, kLastActivity, g_last_activity);
    CFIndexSet(kSessionIndexList, kStartingCash, starting_cash_text);
    CFIndexSet(kSessionIndexList, kDrawer, g_active_drawer);
    CFIndexSet(kSessionIndexList, kResetDate, g_drawer_reset_date);
    CFIndexSet(kSessionIndexList, kCounter, format_number("######", g_session_counter));
    set_print_counters(kSessionIndexList);
    if (mode == 3) {
        CFIndexSet(kSessionIndexList, kStatus, "Closed");
    } else {
        CFIndexSet(kSessionIndexList, kStatus, "Open");
        g_opensalesday = GetDayOfYearForCurrentDate();
    }
    g_sessionstatus = CFIndexGet(kSessionIndexList, kStatus);
    CFIndexSet(kSessionIndexList, kPreviousFolder, previous_folder);
    save_index();
    CFIndexClear(kOrderIndexList);
    report_file_failure(kOrderIndexFile, "written",
                        save_list(kOrderIndexList, kOrderIndexFile, kSessionIndexFolder));

    clear_open_order();
    // Look-ups without a folder and new orders use the open-orders folder again.
    g_orderfolder = kActiveOrdersFolder;
    g_salesfolder = kActiveOrdersFolder;
    if (g_pref_A[kPrefNoAnonymousHistory] != 0) drop_walk_in_history();
    g_drawer_started = 0;

    if (mode == 3) {
        if (!g_prefstring_A[kPrefUploadUrl].empty() && g_pref_A[kPrefReportUploading] != 0 &&
            g_endofday == 1) {
            end_of_day(3);
            g_endofday = 0;
        }
    } else if (mode == 1 && g_bistal == 1 && g_pref_A[kPrefChooseLocation] != 0) {
        ask_clear_table_locations();
    }
    // The reconciliation was the closed session's (its archive keeps it): the next close keeps
    // none unless the drawer is counted again.
    g_drawer_reconciled = 0;
    return 0;
}

int ClearDrawer() {
    if (window_state(kOnScreenKeyboardWindow) != 0) CloseWindow(kOnScreenKeyboardWindow);
    continue_drawer(0);
    end_session(0);
    clear_drawer(1);
    // A kiosk installation journals the printers' start counts of the new session.
    if (printer_counts_recorded()) vusk_printercounts();
    CloseWindow(kSessionWindow);
    if (window_state(kSellingWindow) == 0) MakeOrderWindow();
    g_drawer_started = 1;
    up::change_tab(kHomeAndOrdersTab);
    ScanOrders(1, kActiveOrdersFolder, 3);
    return 0;
}
