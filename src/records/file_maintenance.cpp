// File maintenance (see file_maintenance.h).
#include "records/file_maintenance.h"

#include "common/alerts.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/sheets.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "layout/backdrop_and_palettes.h"
#include "orders/order_scrolling.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "records/record_save.h"
#include "storage/day_totals.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/shared_records.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kWindow = kFileMaintenanceWindow;
constexpr int kWidth = 690;
constexpr int kHeight = 255;

constexpr int kItemsGroup = 1;
constexpr int kOk = 2;
constexpr int kCancel = 3;
constexpr int kContactsGroup = 4;
constexpr int kOrdersGroup = 5;
constexpr int kSetCounter = 11;
constexpr int kCounterField = 23;
constexpr int kArchive = 25;
constexpr int kFromDate = 27;
constexpr int kToDate = 28;
constexpr int kFromLabel = 1111;
constexpr int kToLabel = 1112;
constexpr int16_t kRebuildOrderLists = 801;

// The check boxes: control number (also its entry of g_clearfield_A), place and title.
struct Box {
    int control;
    int left, top, right, bottom;
    const char* title;
};
// Each control number doubles as the box's index in g_clearfield_A: file_maintbutton copies every
// box there, and ticked reads it back. Boxes 6 to 10 act on items, 16 to 18 and 26 on contacts, 11
// and 25 on orders. A new clearing box also needs its number in clear_options and in the test that
// starts the pass in file_maintbutton.
constexpr Box kBoxes[] = {
    {6, 34, 39, 197, 56, "Clear Stock Quantity"},
    {7, 34, 64, 197, 81, "Clear Sales Totals"},
    {8, 34, 89, 197, 106, "Clear Purchase Totals"},
    {9, 34, 114, 197, 131, "Clear Profit Total"},
    {10, 34, 139, 197, 156, "Clear Transaction History"},
    {16, 262, 38, 428, 55, "Reset Sales Totals"},
    {17, 262, 63, 428, 80, "Reset Purchase Totals"},
    {18, 262, 88, 428, 105, "Clear Transaction History"},
    {26, 262, 113, 428, 130, "Clear Timeclock Info"},
    {11, 486, 36, 635, 53, "Set Sales Counter"},
    {25, 486, 88, 635, 102, "Archive Sales"},
};

// Record entries "Clear Transaction History" keeps: the fields, and the kit components, sale
// dates and options.
constexpr int kFieldsLast = 99;
// With kFieldsLast this leaves two ranges that a history clear drops: entries 100 to 299, and
// everything from 500 up.
constexpr int kKeptFirst = 300;
constexpr int kKeptLast = 499;

constexpr int kClearList = 6; // the work list a record is cleared in
constexpr int kProgressEvery = 50;
constexpr uint32_t kBarTicks = 30; // the bar moves at least every half second
constexpr uint32_t kBatchTicks = 15; // the folder lock is let go at least every quarter second

// Measured in ticks for the latest clearing pass; clear_history_totals resets it and raises it at
// each bar step and once more at the end.
uint32_t g_longest_bar_wait = 0;

// Takes left, top, right, bottom, while make_rect wants top, left, bottom, right; the swap happens
// only here.
platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(top, left, bottom, right);
}

// Reads the stored ticks, not the controls, so it still answers after the window has closed. It is
// right only once file_maintbutton has copied the boxes.
bool ticked(int flag) {
    return g_clearfield_A[size_t(flag)] == 1;
}

struct ClearOptions {
    std::vector<int> fields; // record fields to empty
    bool history = false;    // keep only entries 1-99 and 300-499
    bool any() const { return history || !fields.empty(); }
};

// Table 1 gives the item fields and any other number the contact fields; clear_history_totals lets
// only 1 and 2 through. The result is built once per pass, so every record gets the same
// treatment.
ClearOptions clear_options(int table) {
    ClearOptions o;
    if (table == 1) {
        if (ticked(6)) o.fields.insert(o.fields.end(), {9});      // stock
        if (ticked(7)) o.fields.insert(o.fields.end(), {27, 28}); // sales totals
        if (ticked(8)) o.fields.insert(o.fields.end(), {33, 34}); // purchase totals
        if (ticked(9)) o.fields.insert(o.fields.end(), {81});     // profit
        o.history = ticked(10);
    } else {
        if (ticked(16)) o.fields.insert(o.fields.end(), {31});         // sales totals
        if (ticked(17)) o.fields.insert(o.fields.end(), {30});         // purchase totals
        if (ticked(26)) o.fields.insert(o.fields.end(), {91, 92, 93}); // time clock
        o.history = ticked(18);
    }
    return o;
}

// Works on the record already loaded in the list. The single fields are emptied first, so the copy
// taken for a history clear holds them empty and cannot bring old totals back.
void clear_record(const ClearOptions& o, int list) {
    for (int f : o.fields)
        CFIndexSet(list, f, "");
    if (!o.history) return;
    // One slot more than kKeptLast, so that entry k sits at index k; slot 0 stays unused.
    std::vector<std::string> kept(size_t(kKeptLast) + 1);
    for (int k = 1; k <= kKeptLast; ++k)
        if (k <= kFieldsLast || k >= kKeptFirst) kept[size_t(k)] = CFIndexGet(list, k);
    CFIndexClear(list);
    // Entries 1 to 99 are written back even when empty, while 300 to 499 are written only when
    // they hold text. With stock ticked, entry 9 is set again as an empty text, but an empty entry
    // 350 is not set at all.
    for (int k = 1; k <= kKeptLast; ++k)
        if (!kept[size_t(k)].empty() || k <= kFieldsLast) CFIndexSet(list, k, kept[size_t(k)]);
}

// Does nothing without a progress window, so the clearing pass can also run when none is up.
void progress_text(const std::string& text) {
    if (window_state(kProgressWindow) == 0) return;
    set_progress_bar(0);
    progress_status(text);
}

} // namespace

uint32_t clear_longest_bar_wait() {
    return g_longest_bar_wait;
}

// Clears the ticked fields in every record of table 1 (items) or 2 (contacts). The result is 0 in
// every case; records that could not be cleared are reported on the console, not to the caller.
int clear_history_totals(int16_t table) {
    if (table != 1 && table != 2) return 0;
    int32_t n = DBCount(table);
    progress_text((table == 1 ? "Wait - scanning items" : "Wait - scanning contacts") +
                  format_number("######", n));
    // Reset before the early return below, so a pass with nothing to do reports a wait of 0
    // instead of the previous pass's figure.
    g_longest_bar_wait = 0;
    const ClearOptions options = clear_options(table);
    if (n < 1 || !options.any()) return 0;
    uint32_t moved = platform::tick_count();
    int failed = 0;
    const int folder = record_folder(table);
    const HeldRowColumns columns; // no layout changes during the pass
    // The records are cleared a batch at a time under the folder's own lock: no lock file is made
    // for each record, and other stations' changes wait at most one batch.
    for (int32_t k = 1; k <= n;) {
        const uint32_t batch_start = platform::tick_count();
        // The lambda shares k, n, moved and failed with the outer loop by reference. Returning 0
        // from it ends one batch, and the outer loop takes the lock again while k <= n.
        const int lock = with_folder_lock(folder, [&] {
            // The rows are brought up to the folder before the first record (none moves after
            // that), and rows in step with it when a batch starts (no other station changed it
            // since the last) stay so: the idle look after the pass reads none of them back.
            const bool first = k == 1;
            const RowsInStepWithFolder rows(table, first);
            // The first count was taken without the lock; this one replaces it once the rows match
            // the folder, and it bounds the rest of the pass.
            if (first) n = DBCount(table);
            for (; k <= n; ++k) {
                const uint32_t now = platform::tick_count();
                if (k % kProgressEvery == 0 || now - moved >= kBarTicks) {
                    g_longest_bar_wait = std::max(g_longest_bar_wait, now - moved);
                    moved = now;
                    // The product is made in 64 bits because 100 * k would overflow 32 bits above
                    // about 21 million records. Record 150 of 600 gives 25.
                    set_progress_bar(int(int64_t(100) * k / n));
                    platform::keep_windows_painted();
                    // The batch's age is looked at only on a bar step. Leaving here happens before
                    // record k is touched and without advancing k, so the next batch resumes with
                    // that same record.
                    if (now - batch_start >= kBatchTicks) return 0;
                }
                const std::string key = row_key(table, k);
                if (key.empty()) continue; // a row without an ID
                std::string file = row_file_name(table, k);
                if (file.empty()) file = key;
                // The save loads the record into list 6 and the callback empties it there. A
                // record reported as missing has nothing to clear and is not counted as a failure.
                const int err = save_record_edit(
                    table, file, [&](int list) { clear_record(options, list); }, 0, kClearList);
                if (err != 0 && err != kRecordMissing) {
                    ++failed;
                    platform::console_line("Clearing totals: " + file + " could not be cleared (" +
                                           std::to_string(err) + ")");
                }
            }
            return 0;
        });
        if (lock != 0) {
            platform::console_line("Clearing totals: the records could not be locked (" +
                                   std::to_string(lock) + "); the rest were left as they were");
            // Counts record k and all after it: stopping at 151 of 200 adds 50. Records cleared in
            // earlier batches stay cleared.
            failed += n - k + 1;
            break;
        }
    }
    CFIndexClear(kClearList);
    // Covers the stretch from the last bar step to the end, which no step inside the loop
    // measures.
    g_longest_bar_wait = std::max(g_longest_bar_wait, platform::tick_count() - moved);
    if (failed > 0)
        platform::console_line("Clearing totals: " + std::to_string(failed) +
                               " records were left as they were");
    return 0;
}

// The counter is kept relative to the start number and holds the last number used, not the next.
// With a start of 1000, typing 1051 stores 50, and the next order is 1000 + 50 + 1.
// BuildfilemaintenanceWnd does the reverse sum to fill the field.
int set_sales_counter(double typed) {
    const double start = g_pref_A[kPrefStartSalesNumber];
    double increment = std::trunc(typed - start) - 1;
    // Written as a negated test so that a NaN, which fails every comparison, also ends up as 1,
    // like zero and negative results.
    if (!(increment >= 1)) increment = 1;
    // Stops one short of the largest 32-bit value because the code below adds 1 to the counter.
    if (increment > INT32_MAX - 1) increment = INT32_MAX - 1;
    g_nextorder_increment = int32_t(increment);
    gSM = 0;
    const int err = set_order_counter(0, g_nextorder_increment);
    if (err != 0) return err;
    const int32_t filed = highest_filed_order(0);
    // Compares counter values, without the start number. A counter of 50 with 80 as the highest
    // filed order gives 51 <= 80, so the user is told; the counter stays as set.
    if (g_nextorder_increment + 1 <= filed) {
        setparamtext();
        EZCautionAlert("Order " + std::to_string(g_nextorder_increment + 1) + " is already filed",
                       "The sales counter is set; new orders skip the numbers already in use "
                       "(up to " +
                           std::to_string(filed) + ").");
    }
    return 0;
}

// A window that already exists is only brought forward, so its ticks and typed values survive. The
// result is 0 even when the window cannot be created.
int BuildfilemaintenanceWnd() {
    if (platform::window_exists(kWindow)) {
        platform::show_window(kWindow);
        platform::select_window(kWindow);
        return 0;
    }
    const platform::Rect screen = platform::screen_bounds();
    const int left = screen.left + std::max(0, (screen.width() - kWidth) / 2);
    // Sits a third of the way down the spare height, but at least 40 below the screen's top: a
    // height of 768 gives (768 - 255) / 3 = 171.
    const int top = screen.top + std::max(40, (screen.height() - kHeight) / 3);
    if (platform::create_window(kWindow, platform::WindowKind::Dialog,
                                platform::make_rect(top, left, top + kHeight, left + kWidth),
                                "File Maintenance") != 0)
        return 0;
    const int h = kHeight;
    platform::create_group_box(kWindow, kItemsGroup, ltrb(20, 10, 221, h - 50), "Items");
    platform::create_group_box(kWindow, kContactsGroup, ltrb(244, 10, 444, h - 50), "Contacts");
    platform::create_group_box(kWindow, kOrdersGroup, ltrb(470, 10, 670, h - 50), "Orders");
    for (const Box& b : kBoxes) {
        platform::create_check_box(kWindow, b.control, ltrb(b.left, b.top, b.right, b.bottom),
                                   b.title);
        platform::set_control_value(kWindow, b.control, 0);
        platform::ControlFont small;
        small.font = platform::kSystemFont;
        small.size = 11;
        small.just = platform::TextJust::Left;
        platform::set_control_font(kWindow, b.control, small);
    }
    // The next sales invoice number: the counter as stored, or as this station took it last.
    int32_t last = g_nextorder_increment;
    constexpr int kCounterList = 9;
    CFIndexClear(kCounterList);
    // The larger of the stored counter and this station's own value wins, so the number offered
    // never falls behind either. If the list cannot be opened, the station's value stands alone.
    if (open_list(kOrderCounterFolder, kCounterList, g_order_file_A[0]) == 0)
        last = std::max(last, text_int(CFIndexGet(kCounterList, 1)));
    CFIndexClear(kCounterList);
    platform::create_control(
        kWindow, kCounterField, platform::ControlKind::EditText, ltrb(508, 61, 578, 76),
        ltrim(format_number(g_qtyformat, double(g_pref_A[kPrefStartSalesNumber]) + last + 1)));
    platform::ControlFont f;
    f.font = platform::kArialFont;
    f.size = 12;
    f.just = platform::TextJust::Left;
    platform::set_control_font(kWindow, kCounterField, f);
    platform::create_control(kWindow, kFromLabel, platform::ControlKind::StaticText,
                             ltrb(500, 112, 550, 125), "from :");
    platform::create_control(kWindow, kToLabel, platform::ControlKind::StaticText,
                             ltrb(500, 142, 550, 155), "to :");
    const DateTime today = date_time_of(stamp_now());
    const platform::ControlDate date{today.year, today.month, today.day, 0, 0, 0};
    for (int c : {kFromDate, kToDate}) {
        platform::create_control(
            kWindow, c, platform::ControlKind::Clock,
            ltrb(558, c == kFromDate ? 112 : 142, 658, c == kFromDate ? 132 : 162));
        platform::set_control_date(kWindow, c, date);
    }
    // Matches the Archive box, which starts unticked; file_maintbutton switches these four
    // controls whenever that box is clicked.
    for (int c : {kFromLabel, kFromDate, kToLabel, kToDate})
        platform::set_control_enabled(kWindow, c, false);
    platform::create_control(kWindow, kCancel, platform::ControlKind::PushButton,
                             ltrb(510, h - 34, 580, h - 14), "Cancel");
    platform::create_control(kWindow, kOk, platform::ControlKind::PushButton,
                             ltrb(600, h - 34, 670, h - 14), "OK");
    platform::set_default_button(kWindow, kOk);
    g_windowopen_A[kWindow] = kWindowOpen;
    platform::show_window(kWindow);
    platform::select_window(kWindow);
    return 0;
}

// Archive only switches the date controls, Cancel closes without storing any tick, and OK runs the
// chosen jobs. Other buttons, and calls without the window, do nothing.
int file_maintbutton(int button) {
    if (!platform::window_exists(kWindow)) return 0;
    if (button == kArchive) {
        const bool on = platform::control_value(kWindow, kArchive) == 1;
        for (int c : {kFromLabel, kFromDate, kToLabel, kToDate})
            platform::set_control_enabled(kWindow, c, on);
        return 0;
    }
    if (button == kCancel) {
        up::window_close(kWindow);
        platform::set_port_window(kSellingWindow);
        return 0;
    }
    if (button != kOk) return 0;

    // All ticks are copied while the controls still exist; the passes below run after the window
    // is closed and rely on these copies.
    for (const Box& b : kBoxes)
        g_clearfield_A[size_t(b.control)] =
            int16_t(platform::control_value(kWindow, b.control) == 1 ? 1 : 0);
    // The counter text must also be read before the window closes. The result is dropped, so the
    // other jobs go on even if the counter could not be stored.
    if (ticked(kSetCounter))
        (void)set_sales_counter(text_value(platform::control_text(kWindow, kCounterField)));
    const bool archive = ticked(kArchive);
    if (archive) {
        platform::ControlDate from, to;
        platform::control_date(kWindow, kFromDate, from);
        platform::control_date(kWindow, kToDate, to);
        // The range runs from midnight of the first day to 23:59:59 of the last, so both days
        // count in full and equal dates cover one whole day.
        g_start_seconds = seconds_of({from.year, from.month, from.day, 0, 0, 0});
        g_end_seconds = seconds_of({to.year, to.month, to.day, 23, 59, 59});
    }
    gSM = 0;
    up::window_close(kWindow);
    platform::set_port_window(kSellingWindow);
    // Made before the passes start, since progress_text skips its message when this window is not
    // up.
    MakeProgressWindow();
    show_my_progress_sheet();
    if (archive) {
        archive_sales_files();
        (void)archive_transactions(); // reported there
    }
    // Each table is walked only if one of its own boxes is ticked; the flags tested here are the
    // ones clear_options reads for that table.
    if (ticked(6) || ticked(7) || ticked(8) || ticked(9) || ticked(10)) clear_history_totals(1);
    if (ticked(16) || ticked(17) || ticked(18) || ticked(26)) clear_history_totals(2);
    closesheet();
    gWR = 1;
    // Queued instead of run here, and only after an archive run.
    if (archive) queue_command(kRebuildOrderLists);
    return 0;
}
