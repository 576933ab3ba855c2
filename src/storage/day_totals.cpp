// Day totals and the File Maintenance archives.
#include "storage/day_totals.h"
#include "common/open_order.h"

#include "common/alerts.h"
#include "common/dates.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/order_lines.h"
#include "common/sheets.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/windows.h"
#include "storage/dynamic_arrays.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/row_readers.h"
#include "storage/shared_records.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kTotalsList = 0;
constexpr const char* kCountMask = "#####";
constexpr int kHoursPerDay = 24;
constexpr int kDayEntryBase = 100;
constexpr int kMaxDayOfYear = 366;

constexpr int kProgressBar = 550;
constexpr int kProgressEvery = 50;

constexpr int kDayJournal = 9; // the array the journal archive works in
const char* const kClosedJournal = "_TransactionJournal";
const char* const kJournalBackup = "DB All Sold-backup";
const char* const kDatedArchivePrefix = "DB Sold-";

// Invoice-list entries of an order file.
constexpr int kOrderDateEntry = 225;
constexpr int kOrderStatusEntry = 229;
constexpr int kOrderBalanceEntry = 301;

void progress_bar(int value) {
    if (platform::window_exists(kProgressWindow))
        platform::set_control_value(kProgressWindow, kProgressBar, value);
}

void add_money(int entry, double amount) {
    double total = text_value(CFIndexGet(kTotalsList, entry)) + amount;
    // A total too wide for the mask is kept as plain text: "???????.??" would read back as 0.
    CFIndexSet(kTotalsList, entry, stored_number(g_dollar, round_money(total)));
}

// ---- archives ----

// A record whose stored texts are all empty (a zero-filled element): the list form's "fewer
// than 6 characters".
bool journal_record_empty(const uint8_t* r) {
    for (const JournalField& f : kJournalFields)
        if (r[f.offset] != 0) return false;
    return true;
}

int64_t journal_record_seconds(const uint8_t* r) {
    const JournalField& f = kJournalFields[13]; // field 14: the date-time seconds text
    return stamp_of_text(get_fixed_text(r + f.offset, f.width));
}

std::string two_digits(int n) {
    return format_number(n < 10 ? "0#" : "##", n);
}

// "DB Sold-" + the year (plain number text) and month, day, hour, minute, second in two digits;
// "-2", "-3", ... when an archive of that second exists already.
int dated_archive_path(std::string& path) {
    DateTime now = date_time_of(stamp_now());
    std::string base = kDatedArchivePrefix + number_text(now.year) + two_digits(now.month) +
                       two_digits(now.day) + two_digits(now.hour) + two_digits(now.minute) +
                       two_digits(now.second);
    for (int n = 1; n < 1000; ++n) {
        std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        int err = folder_file_path(kHistoryFolder, name, path);
        if (err == platform::kFileNotFound) return platform::kNoErr;
        if (err != platform::kNoErr) return err;
    }
    return platform::kDuplicateName;
}

int write_journal_to(const std::string& name, int folder) {
    std::string path;
    int err = folder_file_path(folder, name, path);
    if (path.empty()) return err != platform::kNoErr ? err : platform::kFileNotFound;
    return write_dynamic_file(kDayJournal, path, true);
}

} // namespace

int daily_hour_amount_entry(int hour) {
    if (hour < 0 || hour >= kHoursPerDay) return -1;
    return hour == 0 ? kDailyHour0AmountEntry : hour;
}

int daily_hour_count_entry(int hour) {
    return hour < 0 || hour >= kHoursPerDay ? -1 : hour + kHoursPerDay;
}

int daily_day_amount_entry(int day) {
    return day < 0 || day > kMaxDayOfYear ? -1 : kDayEntryBase + day;
}

int write_totals(double amount) {
    const int hour = date_time_of(stamp_now()).hour;
    const int day = GetDayOfYearForCurrentDate();
    bool restarted = false;         // the file was damaged: the totals start again
    const char* failed = "updated"; // what a failure of the update was: set as it goes
    // Invariant (the shared-record routine): no other station reads or writes the totals between
    // our read and our write. A file that is there but unreadable is never replaced by totals
    // that lack its payments: the routine stops before the change.
    const int err = update_shared_record(
        kDailyTotalsFolder, kDailyTotalsFile, kTotalsList, [&](SharedReadState state) {
            restarted = state == kSharedDamaged;
            add_money(daily_hour_amount_entry(hour), amount);
            const int count_entry = daily_hour_count_entry(hour);
            double count = std::trunc(text_value(CFIndexGet(kTotalsList, count_entry))) + 1;
            if (count > INT16_MAX) count = INT16_MAX;
            CFIndexSet(kTotalsList, count_entry, format_number(kCountMask, count));
            if (int entry = daily_day_amount_entry(day); entry >= 0) add_money(entry, amount);
            failed = "written";
            return kSharedWrite;
        });
    if (restarted) {
        // The reader has kept the damaged file aside; the owner must know that the totals started
        // again (the next payment finds a good file and says nothing).
        report_file_failure(kDailyTotalsFile, "read", kListFileDamaged,
                            "it is kept aside and the day totals start again");
        TemporaryAlert(0, "Day totals damaged", "Kept aside; the totals start again.");
    }
    report_file_failure(kDailyTotalsFile, failed, err, "the payment is not in the day totals");
    return err;
}

int archive_sales_files() {
    clear_folder_listing();
    if (int err = IterateFolder(folder_path(kCompletedOrdersFolder)); err != 0) {
        report_file_failure("the completed orders folder", "listed", err, "nothing was archived");
        return 0;
    }
    std::vector<std::string> names;
    for (const FolderListingRow& row : g_folder_listing)
        if (row.name.compare(0, 4, "Sale") == 0) names.push_back(row.name);

    long done = 0;
    for (const std::string& name : names) {
        if (++done % kProgressEvery == 0) progress_bar(int(100 * done / long(names.size())));
        CFIndexClear(kInvoiceList);
        if (open_list(kCompletedOrdersFolder, kInvoiceList, name) != 0) continue;
        if (CFIndexGet(kInvoiceList, kOrderStatusEntry) != "Posted") continue;
        if (!money_is_zero(text_value(CFIndexGet(kInvoiceList, kOrderBalanceEntry)))) continue;
        g_order_seconds = convert_orderdate_seconds(CFIndexGet(kInvoiceList, kOrderDateEntry));
        if (g_order_seconds < g_start_seconds || g_order_seconds > g_end_seconds) continue;

        std::string from, to;
        if (folder_file_path(kCompletedOrdersFolder, name, from) != platform::kNoErr) continue;
        int err = folder_file_path(kHistoryFolder, name, to);
        if (err != platform::kFileNotFound) {
            // Never replace an order already archived under that name; this one stays posted.
            platform::console_line(
                "Archive: " + name + " not moved, the archive " +
                (err == platform::kNoErr ? "already holds one" : "cannot be reached"));
            continue;
        }
        err = platform::rename_file(from, to);
        if (err != platform::kNoErr)
            platform::console_line("Archive: " + name + " could not be moved (" +
                                   std::to_string(err) + ")");
    }
    return 0;
}

int archive_transactions() {
    int err = read_dayfile(kClosedJournal, kSessionsFolder);
    if (err != platform::kNoErr) return 0; // missing, or damaged and set aside: nothing to archive
    const int32_t last = dyn_last(kDayJournal);

    // Both whole copies first: the journal loses its range only once they are on disk.
    err = write_journal_to(kJournalBackup, kSessionsFolder);
    std::string dated;
    if (err == platform::kNoErr) err = dated_archive_path(dated);
    if (err == platform::kNoErr) err = write_dynamic_file(kDayJournal, dated, true);
    if (err != platform::kNoErr) {
        platform::console_line("Archive of " + std::string(kClosedJournal) + " not written (" +
                               std::to_string(err) + "); journal kept whole");
        return err;
    }

    std::string kept;
    const size_t size = size_t(kJournalRecordBytes);
    if (const uint8_t* header = dyn_peek(kDayJournal, 0))
        kept.append(reinterpret_cast<const char*>(header), size);
    for (int32_t k = 1; k <= last; ++k) {
        if (k % kProgressEvery == 0) progress_bar(int(int64_t(100) * k / last));
        const uint8_t* r = dyn_peek(kDayJournal, k);
        const int64_t s = journal_record_seconds(r);
        if ((s < g_start_seconds || s > g_end_seconds) && !journal_record_empty(r))
            kept.append(reinterpret_cast<const char*>(r), size);
    }
    dyn_empty(kDayJournal);
    for (size_t k = 0; k * size < kept.size(); ++k)
        dyn_set(kDayJournal, int32_t(k), kept.data() + k * size, size);
    err = write_journal_to(kClosedJournal, kSessionsFolder);
    if (err != platform::kNoErr)
        platform::console_line("Archive: " + std::string(kClosedJournal) +
                               " could not be rewritten (" + std::to_string(err) + ")");
    return err;
}

int check_printall(int16_t menu, int16_t item) {
    constexpr int kOrderTab = 3;
    constexpr int kRemotePrintFilter = 165; // preference text: what goes to the remote printers
    constexpr int kRemotePrintMark = 601;   // invoice-list entry: "", "Edit" or "Printed"
    if (g_bistal != 1 || g_doVUSK == 1 || gSM != 0 || gAT != kOrderTab ||
        logical_record_A[1] == 0 || g_prefstring_A[kRemotePrintFilter].empty() ||
        g_orderstatus != 1)
        return 0;
    const std::string mark = CFIndexGet(g_invoice_array, kRemotePrintMark);
    if (!mark.empty() && mark != "Edit") return 0;
    up::backdrop();
    setparamtext_yesno();
    int16_t answer = EZCautionAlert("This order has not been processed.",
                                    "Do you want to process this order now?");
    if (answer == 1) {
        g_storemenunum = menu;
        g_storemenuitem = item;
    }
    return answer;
}
