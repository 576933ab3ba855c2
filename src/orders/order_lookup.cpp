// Order lookup by number and seating release (see order_lookup.h).
#include "orders/order_lookup.h"

#include "common/alerts.h"
#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/program_names.h"
#include "common/report_state.h"
#include "common/window_numbers.h"
#include "orders/order_numbers.h"
#include "orders/order_window_redraw.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/windows.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"

namespace {

constexpr int kSeatingTable = 9;
constexpr int kSeats = 100;
constexpr const char* kOrderIndex = "DB Order Index";

void redraw_main_window() {
    if (platform::window_exists(kSellingWindow)) print_window(int16_t(kSellingWindow));
}

// The list is cleared before loading so that entries of the previous index do not remain beside
// the new ones. A failed load is not reported to the caller.
void load_order_index() {
    CFIndexClear(kOrderIndexList);
    (void)open_list(g_orderfolder, kOrderIndexList, kOrderIndex);
}

// The queued order n, taken under its lock and moved into the current orders folder. 0 moved,
// 1 held by another station, -1 not there.
int take_queued_order(int32_t number) {
    if (does_order_exist(number, kQueuedOrdersFolder) != 0) return -1;
    std::string path;
    if (folder_file_path(kQueuedOrdersFolder, order_file_name(number, gSM), path) != 0) return -1;
    // The lock is a local object, so it spans the opening and the move below; narrowing its scope
    // would let another station in between the two.
    platform::FileLock lock(path, false);
    if (!lock.locked()) {
        setparamtext();
        EZNoteAlert("Order " + std::to_string(number) + " is in use at another station",
                    "Open it again once that station has finished with it.");
        return 1;
    }
    if (open_order(kQueuedOrdersFolder, number) != 0) return -1;
    g_ordernumber = number;
    g_update_order = 1;
    (void)save_orderhere(number, g_salesfolder, kQueuedOrdersFolder);
    return 0;
}

} // namespace

// Tries the active orders, then the queue, then the completed orders, and stops at the first that
// opens. The second argument is not used.
int search_order_filename(const std::string& typed, int) {
    std::string text = typed;
    // Only the last six characters have to give a positive number, so a longer scanned text is
    // judged by its end.
    const std::string tail = text.size() > 6 ? text.substr(text.size() - 6) : text;
    if (!(text_value(tail) > 0)) return -1;
    // Scans of 11 or 12 characters lose their first six: 000000012345 becomes 012345, order 12345.
    // Other lengths are converted whole.
    if (text.size() == 12)
        text = text.substr(6);
    else if (text.size() == 11)
        text = text.substr(6);
    if (text.empty()) return -1;
    const int32_t number = text_int(text);
    if (number < 2) return -1;

    // An active order that exists but does not open falls through to the other folders.
    if (does_order_exist(number, kActiveOrdersFolder) == 0 &&
        open_order(kActiveOrdersFolder, number) == 0) {
        load_order_index();
        g_ordernumber = number;
        redraw_main_window();
        return 0;
    }
    const int queued = take_queued_order(number);
    if (queued == 0) {
        redraw_main_window();
        load_order_index();
        return 0;
    }
    // An order held elsewhere ends the search, since the clerk has already been told; the
    // completed orders are not tried.
    if (queued == 1) return -1;
    if (does_order_exist(number, kCompletedOrdersFolder) == 0) {
        // Viewing a completed order must not change the current order number, so it is put back
        // whether or not the opening succeeds.
        const int32_t current = g_ordernumber;
        if (open_order(kCompletedOrdersFolder, number) == 0) {
            g_ordernumber = current;
            redraw_main_window();
            g_all_posted = 1;
            CFIndexClear(kOrderIndexList);
            (void)open_list(kSessionFilesFolder, kOrderIndexList, g_DB_postedorders);
            return 0;
        }
        g_ordernumber = current;
    }
    return -1;
}

int remove_fromlocation(const std::string& name) {
    // An empty name is turned away before the seating is opened, so it is never compared with the
    // seats.
    if (g_bistal != 1 || name.empty()) return 0;
    OpenSeating(kSeatingTable);
    bool freed = false;
    for (int k = 1; k <= kSeats; ++k) {
        // The loop goes on after a match because one order can hold several seats.
        if (field_cell(k, kSeatingTable) == name) {
            set_field_cell(k, kSeatingTable, "");
            freed = true;
        }
    }
    // Saves only when a seat changed. A failed save is written to the console and the result is
    // still 0, so callers cannot detect it.
    if (freed && SaveSeating(kSeatingTable) != 0)
        platform::console_line("The seating could not be saved; " + name +
                               " still holds its seat.");
    return 0;
}
