// Record numbers: the running number of new items and contacts, and a new record's defaults.
#include "storage/record_numbers.h"

#include "common/date_format_pending.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "platform/app.h"
#include "platform/files.h"
#include "shell/commands.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

namespace {

constexpr int kCounterList = 0;
constexpr int kCounterFolder = 5;
const char* const kCounterFile = "DB Counter";

constexpr int kTaxablePref = 28;      // new items are taxable
constexpr int kInventoryPref = 31;    // new items are stocked
constexpr int kTaxLevelPref = 68;     // tax level of new taxable items
constexpr int kContactLevelPref = 76; // contact level of new contacts, plus 1
constexpr int kContactTaxPref = 77;   // tax level of new contacts

} // namespace

int get_new_record() {
    std::string path;
    int err = folder_file_path(kCounterFolder, kCounterFile, path);
    if (path.empty()) {
        platform::console_line("DB Counter: no usable folder (" + std::to_string(err) + ")");
        return 0;
    }
    // Invariant: between reading the counter and writing it back, no other station does either.
    platform::FileLock lock(path);
    if (!lock.locked())
        platform::console_line("DB Counter: could not lock, going on without the lock");

    CFIndexClear(kCounterList);
    int read = open_list(kCounterFolder, kCounterList, kCounterFile);
    int32_t n = 0;
    if (read == platform::kFileNotFound) {
        // Missing: start the counters anew. This call gives no number; the next one gives 1.
        CFIndexClear(kCounterList);
        CFIndexSet(kCounterList, 1, number_text(0));
        CFIndexSet(kCounterList, 2, number_text(0));
    } else if (read != 0) {
        // Damaged (the reader has kept a copy aside) or unreadable: starting again would give
        // out numbers already used, so no number is given until the counter is mended.
        report_file_failure(kCounterFile, "read", read, "no record number was given");
        return 0;
    } else if (gAT >= 1) {
        switch (next_counter_number(CFIndexGet(kCounterList, gAT), n)) {
        case CounterStep::Ok:
            break;
        case CounterStep::Full:
            platform::console_line("DB Counter: record counter " + std::to_string(gAT) +
                                   " has reached 2147483647, the highest record number; no "
                                   "new number was given.");
            return 0;
        case CounterStep::Damaged:
            platform::console_line("DB Counter: record counter " + std::to_string(gAT) +
                                   " holds a negative number; no new number was given.");
            return 0;
        }
        CFIndexSet(kCounterList, gAT, number_text(n));
    }
    err = save_list(kCounterList, kCounterFile, kCounterFolder, kFlushToDisk);
    if (err != 0) {
        // The number was not recorded: handing it out could give it twice.
        report_file_failure(kCounterFile, "written", err, "no record number was given");
        return 0;
    }
    return n;
}

int save_new_record(int table, std::string_view key) {
    if (table != 1 && table != 2) return 0;
    const int list = table;
    CFIndexSet(list, 1, key);
    CFIndexSet(list, 70, localdate(g_dateformat));
    if (table == 1) {
        CFIndexSet(list, 8,
                   g_pref_A[kTaxablePref] >= 1 ? number_text(g_pref_A[kTaxLevelPref]) : "");
        if (g_pref_A[kInventoryPref] != 0) {
            CFIndexSet(list, 15, "Inventory");
            CFIndexSet(list, 29, "1");
            CFIndexSet(list, 31, "1");
            CFIndexSet(list, 30, "Each");
            CFIndexSet(list, 32, "Each");
        }
    } else {
        CFIndexSet(list, 13, "Customer");
        if (g_pref_A[kContactLevelPref] != 0)
            CFIndexSet(list, 15, number_text(g_pref_A[kContactLevelPref] - 1));
        if (g_pref_A[kContactTaxPref] != 0)
            CFIndexSet(list, 14, number_text(g_pref_A[kContactTaxPref]));
    }
    // The new record has no file yet: its row names the file it will be saved as (the record
    // windows save it under its key), so the row holds once the caller saves it.
    add_record_row(table, std::string(key));
    gWR = 1;
    return 0;
}
