// Record numbers: the running number of new items and contacts, and a new record's defaults.
#include "storage/record_numbers.h"

#include "common/dates.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/upcalls.h"
#include "platform/app.h"
#include "platform/files.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/shared_records.h"

namespace {

constexpr int kCounterList = 0;
constexpr int kCounterFolder = 5;
const char* const kCounterFile = "DB Counter";

// Refusals of the counter's update (see shared_records.h): positive, unlike file statuses.
constexpr int kCounterFull = 3;     // the next number would pass 2,147,483,647
constexpr int kCounterNegative = 4; // the counter holds a negative number

constexpr int kTaxablePref = 28;      // new items are taxable
constexpr int kInventoryPref = 31;    // new items are stocked
constexpr int kTaxLevelPref = 68;     // tax level of new taxable items
constexpr int kContactLevelPref = 76; // contact level of new contacts, plus 1
constexpr int kContactTaxPref = 77;   // tax level of new contacts

} // namespace

int get_new_record() {
    const int table = gAT;
    int32_t n = 0;
    const char* failed = "updated"; // what a failure of the update was: set as it goes
    bool told = false;              // a refusal reported where it was made
    // The shared-record routine holds the counter's lock from the read to the write: no other
    // station takes a number in between.
    const int err = update_shared_record(
        kCounterFolder, kCounterFile, kCounterList, [&](SharedReadState state) {
            if (state == kSharedDamaged) {
                // Kept aside by the reader. Starting again would give out numbers already used,
                // so no number is given until the counter is mended.
                failed = "read";
                return kListFileDamaged;
            }
            if (state == kSharedMissing) {
                // This call gives no number; the next one gives 1.
                CFIndexSet(kCounterList, 1, number_text(0));
                CFIndexSet(kCounterList, 2, number_text(0));
            } else if (table >= 1) {
                switch (next_counter_number(CFIndexGet(kCounterList, table), n)) {
                case CounterStep::Ok:
                    CFIndexSet(kCounterList, table, number_text(n));
                    break;
                case CounterStep::Full:
                    platform::console_line("DB Counter: record counter " + std::to_string(table) +
                                           " has reached 2147483647, the highest record number; "
                                           "no new number was given.");
                    told = true;
                    return kCounterFull;
                case CounterStep::Damaged:
                    platform::console_line("DB Counter: record counter " + std::to_string(table) +
                                           " holds a negative number; no new number was given.");
                    told = true;
                    return kCounterNegative;
                }
            }
            failed = "written"; // a number not recorded could be given twice
            return kSharedWrite;
        });
    if (err == 0) return n;
    if (!told) report_file_failure(kCounterFile, failed, err, "no record number was given");
    return 0;
}

int new_record_number() {
    std::string path;
    const bool counted = folder_file_path(kCounterFolder, kCounterFile, path) == platform::kNoErr;
    const int n = get_new_record();
    return n == 0 && !counted ? get_new_record() : n;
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
