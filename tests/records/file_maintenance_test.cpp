// File maintenance as the owner runs it from window 13: boxes ticked, a counter typed, dates
// chosen, "OK"; what every record, the order counter and the archive then hold.
#include "records/records_fixture.h"

#include "common/command_queue.h"
#include "common/dates.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/windows.h"
#include "records/file_maintenance.h"
#include "records/record_save.h"
#include "storage/day_totals.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/shared_records.h"
#include "support/records.h"

#include <algorithm>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the clearing of record fields, the setting of the order counter and the archiving of sales,
// and compares the files before and after. Most tests go through the window: build it, tick boxes,
// press OK, then read the records back as their non-empty entries, which shows both what went and
// what stayed. The last two call clear_history_totals directly, choosing fields in g_clearfield_A
// by the same numbers as the boxes. Those two also fork a second process, once as a station
// changing a record during the pass and once to be killed in the middle of it.
constexpr int W = kFileMaintenanceWindow;
constexpr int kOk = 2;
constexpr int kSetCounter = 11;
constexpr int kCounterField = 23;
constexpr int kArchive = 25;
constexpr int kFromDate = 27;
constexpr int kToDate = 28;

// The entries stand on both sides of the limits of the history box: 99, 301 and 499 stay, while
// 150, 500 and 900 go. Entry 401 has a leading space and a number above 2147483647, so it only
// survives if it is carried through unchanged.
const Fields kItem = {{1, "A1"},     {2, "Anchor"}, {9, "12"},        {27, "100.00"},
                      {28, "4"},     {33, "50.00"}, {34, "2"},        {81, "20.00"},
                      {99, "last"},  {150, "mid"},  {301, "B200"},    {401, " 3000000000"},
                      {403, "0100"}, {499, "kept"}, {500, "history"}, {900, "more"}};
// Entry 301 is here to show that a contact keeps it, and 600 is the history that box 18 removes.
const Fields kContact = {{1, "C1"},   {2, "Harbour"}, {30, "5.00"},  {31, "9.00"},    {91, "in"},
                         {92, "out"}, {93, "hours"},  {301, "kept"}, {600, "history"}};

class FileMaintenance : public RecordsTest {
protected:
    // Puts back process-wide state that a test may have changed, such as the day totals, the
    // durable-step count and the order increment, so that the next test does not inherit it.
    void TearDown() override {
        for (int w : {W, kProgressWindow})
            if (platform::window_exists(w)) platform::close_window(w);
        g_windowopen_A[kProgressWindow] = 0;
        platform::test_reset_durable_steps();
        reset_day_totals();
        g_nextorder_increment = 0;
        RecordsTest::TearDown();
    }
    void records() {
        write_item("A1", kItem);
        write_contact("C1", kContact);
        scan();
    }
    // Opens window 13, ticks the boxes and presses "OK".
    void run(std::initializer_list<int> boxes) {
        // SetSalesCounter has already built the window and typed a counter when it comes here. Its
        // results rely on this second call leaving the typed text in place.
        BuildfilemaintenanceWnd();
        for (int b : boxes) {
            // The tick is set before the handler runs, because file_maintbutton is told only the
            // number of the box and not its value.
            platform::set_control_value(W, b, 1);
            file_maintbutton(b);
        }
        file_maintbutton(kOk);
    }
    // The entries of a record that are not empty.
    Fields kept(int table, const std::string& id) {
        Fields out;
        const std::vector<std::string> rec = stored(table, id);
        // Entry k is field k, and entry 0 is passed over. A blank entry and an absent one look the
        // same in the result, which is why the history case also checks the number of entries.
        for (size_t k = 1; k < rec.size(); ++k)
            if (!rec[k].empty()) out[int(k)] = rec[k];
        return out;
    }
    // Takes the fields by value, so the shared kItem and kContact stay as they are.
    static Fields without(Fields f, std::initializer_list<int> gone) {
        for (int k : gone)
            f.erase(k);
        return f;
    }
    void counter_is(int32_t last) {
        constexpr int kScratch = 8;
        CFIndexClear(kScratch);
        // A failed ASSERT in this helper leaves only the helper; the calling test is marked as
        // failed but goes on.
        ASSERT_EQ(open_list(kOrderCounterFolder, kScratch, "DB Orders"), 0);
        EXPECT_EQ(text_int(CFIndexGet(kScratch, 1)), last);
    }
    void file_order(int folder, const std::string& name, int64_t when) {
        constexpr int kScratch = 8;
        CFIndexClear(kScratch);
        // This is the one entry that depends on the given time. It is written to the second, which
        // lets the archive test tell apart orders filed one second from each other.
        CFIndexSet(kScratch, 225, short_date(when) + "    " + seconds_text(when));
        CFIndexSet(kScratch, 229, "Posted");
        CFIndexSet(kScratch, 301, " 0");
        ASSERT_EQ(save_list(kScratch, name, folder), 0);
        CFIndexClear(kScratch);
    }
};

TEST_F(FileMaintenance, EachBoxClearsItsFieldsAndKeepsTheRest) {
    struct Case {
        int box;
        Fields item;    // what the item keeps
        Fields contact; // what the contact keeps
    };
    const Case cases[] = {
        {6, without(kItem, {9}), kContact},
        {7, without(kItem, {27, 28}), kContact},
        {8, without(kItem, {33, 34}), kContact},
        {9, without(kItem, {81}), kContact},
        {10, without(kItem, {150, 500, 900}), kContact}, // 1-99 and 300-499 stay
        {16, kItem, without(kContact, {31})},
        {17, kItem, without(kContact, {30})},
        {18, kItem, without(kContact, {600})},
        {26, kItem, without(kContact, {91, 92, 93})}, // employees' time clock too
    };
    for (const Case& c : cases) {
        // Both records are written again for every box, so that what one case cleared does not
        // count for the next.
        records();
        run({c.box});
        EXPECT_EQ(kept(1, "A1"), c.item) << "box " << c.box;
        EXPECT_EQ(kept(2, "C1"), c.contact) << "box " << c.box;
        EXPECT_EQ(gSM, 0);
        if (c.box == 10) {
            // A size of 500 means entries 0 to 499. Entries 500 and 900 are therefore cut off,
            // while 150 lies inside that range and is blanked.
            EXPECT_EQ(stored(1, "A1").size(), 500u) << "the history entries go, not blanked";
        }
    }
}

// The pass leaves the rows in step with the folder: a record another station added before it is
// cleared too, and the idle look after the pass reads none of the records back.
TEST_F(FileMaintenance, ThePassLeavesNoRecordToReadBackAtIdle) {
    records();
    // A fatal failure in the helper would only leave the helper, so the macro is needed to stop
    // this test as well.
    ASSERT_NO_FATAL_FAILURE(item_rows_in_step_a_while_ago("A1"));
    Fields added = kItem;
    added[1] = "A2";
    write_item("A2", added); // another station's, since

    run({6});
    EXPECT_EQ(kept(1, "A1"), without(kItem, {9}));
    EXPECT_EQ(kept(1, "A2"), without(added, {9}));
    // The count starts here, after kept has read both records, since those reads would otherwise
    // be counted too.
    platform::test_reset_read_opens();
    platform::test_advance_ticks(1000);
    record_caches_idle();
    for (const char* id : {"A1", "A2"})
        EXPECT_EQ(platform::test_read_opens(folder_path(kItemFolder) + "/" + id), 0u) << id;
    EXPECT_GE(record_index_find(1, 1, "A2"), 1);
}

TEST_F(FileMaintenance, NoBoxChangesNoRecordYetShowsTheProgress) {
    records();
    // Starting from 1 makes the check for 0 below meaningful: the run itself must have reset it.
    gSM = 1;
    run({});
    EXPECT_EQ(kept(1, "A1"), kItem);
    EXPECT_EQ(kept(2, "C1"), kContact);
    EXPECT_EQ(gSM, 0);
    EXPECT_FALSE(platform::window_exists(W));
    EXPECT_FALSE(platform::window_exists(kProgressWindow)) << "shown and closed again";
    EXPECT_EQ(g_menuNum, 0) << "no archive, no order-list rebuild";
}

TEST_F(FileMaintenance, SetSalesCounter) {
    g_pref_A[kPrefStartSalesNumber] = 1000;
    ASSERT_EQ(set_order_counter(0, 41), 0);
    BuildfilemaintenanceWnd();
    // The field offers the next order number: start number 1000 plus last counter 41 plus 1.
    EXPECT_EQ(text_int(platform::control_text(W, kCounterField)), 1042);
    platform::set_control_text(W, kCounterField, "1500");
    run({kSetCounter});
    // The counter is stored as the last number used, without the start number: 1500 - 1000 - 1 =
    // 499. Reading the next order then gives an increment of 500, and 1000 + 500 is the 1500 that
    // was typed.
    counter_is(499);
    ASSERT_EQ(read_next_order(), 0);
    EXPECT_EQ(g_pref_A[kPrefStartSalesNumber] + g_nextorder_increment, 1500);

    // 0 with no orders filed: the lowest counter, and nothing to warn of.
    BuildfilemaintenanceWnd();
    platform::set_control_text(W, kCounterField, "0");
    run({kSetCounter});
    // The same sum would give 0 - 1000 - 1 = -1001, so the result is held at 1.
    counter_is(1);
    EXPECT_EQ(asked(), "");

    // A counter below an order already filed is stored, with a warning.
    g_pref_A[kPrefStartSalesNumber] = 0;
    file_order(kCompletedOrdersFolder, "Sale-00010", stamp_now());
    BuildfilemaintenanceWnd();
    platform::set_control_text(W, kCounterField, "6");
    run({kSetCounter});
    // With the start number at 0 the sum is 6 - 0 - 1 = 5. The warning does not keep the counter
    // from being stored.
    counter_is(5);
    EXPECT_EQ(asked(), "Order 6 is already filed");
}

TEST_F(FileMaintenance, ArchiveSalesTakesTheWholeDay) {
    const int64_t day = seconds_of({2026, 12, 10, 0, 0, 0});
    // The four orders lie one second inside or outside each end of the day, so an end that is off
    // by one second would move the wrong file.
    file_order(kCompletedOrdersFolder, "Sale-00001", day);                      // first second
    file_order(kCompletedOrdersFolder, "Sale-00002", day + kSecondsPerDay - 1); // last second
    file_order(kCompletedOrdersFolder, "Sale-00003", day + kSecondsPerDay);     // next day
    file_order(kCompletedOrdersFolder, "Sale-00004", day - 1);                  // day before
    BuildfilemaintenanceWnd();
    EXPECT_FALSE(platform::control_enabled(W, kFromDate));
    platform::set_control_value(W, kArchive, 1);
    file_maintbutton(kArchive);
    EXPECT_TRUE(platform::control_enabled(W, kFromDate));
    const platform::ControlDate d{2026, 12, 10, 0, 0, 0};
    platform::set_control_date(W, kFromDate, d);
    // From and to are the same date at midnight. The range still has to reach the last second of
    // that day, as g_end_seconds shows below.
    platform::set_control_date(W, kToDate, d);
    file_maintbutton(kOk);
    EXPECT_EQ(files_of(kHistoryFolder), (std::vector<std::string>{"Sale-00001", "Sale-00002"}));
    EXPECT_EQ(files_of(kCompletedOrdersFolder),
              (std::vector<std::string>{"Sale-00003", "Sale-00004"}));
    EXPECT_EQ(g_start_seconds, day);
    EXPECT_EQ(g_end_seconds, day + kSecondsPerDay - 1);
    EXPECT_EQ(g_menuNum, 801);
}

// The pass locks the folder a batch at a time: no lock file is left beside each record, and a
// station changing a record meanwhile waits for the batch, so neither loses the other's change.
TEST_F(FileMaintenance, ThePassLocksTheFolderAndARecordChangeWaitsForIt) {
    constexpr int kItems = 300;
    constexpr int kRounds = 40;
    for (int k = 1; k <= kItems; ++k) {
        const std::string id = "I" + std::to_string(k);
        // Entry 9 is not among the fields chosen for clearing, so it can count the other station's
        // changes while 27 and 500 are removed around it.
        write_item(id, {{1, id}, {9, "7"}, {27, "3.00"}, {500, "history"}});
    }
    scan();
    g_clearfield_A = {};
    g_clearfield_A[7] = 1;  // sales totals
    g_clearfield_A[10] = 1; // history
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failed = 0;
        // Each round reads entry 9 of I150 and writes it back one higher. 40 rounds on top of 7
        // must end at 47, and a lower number would mean that a change was lost.
        for (int k = 0; k < kRounds; ++k)
            failed += update_shared_record(kItemFolder, "I150", 0, [](SharedReadState) {
                CFIndexSet(0, 9, number_text(text_value(CFIndexGet(0, 9)) + 1));
                return kSharedWrite;
            }) != 0;
        ::_exit(failed);
    }
    clear_history_totals(1);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int k = 1; k <= kItems; ++k) {
        const std::string id = "I" + std::to_string(k);
        Fields f = kept(1, id);
        EXPECT_EQ(text_value(f[9]), k == 150 ? 7 + kRounds : 7) << id;
        // If the child had written back a copy read before the pass, entries 27 and 500 would
        // reappear in I150.
        EXPECT_EQ(without(f, {9}), (Fields{{1, id}})) << id;
    }
    int err = 0;
    std::vector<std::string> locks;
    for (const platform::FolderEntry& e : platform::list_folder(folder_path(kItemFolder), &err))
        if (e.name.size() > 5 && e.name.substr(e.name.size() - 5) == ".lock")
            locks.push_back(e.name);
    // Sorting keeps the comparison free of the order in which the folder is listed.
    std::sort(locks.begin(), locks.end());
    // The folder's own lock, and the one record the other station changed by itself.
    EXPECT_EQ(locks, (std::vector<std::string>{"..lock", ".I150.lock"}));
}

// The pass killed half way: every record is whole, cleared or not, and a second run finishes.
TEST_F(FileMaintenance, AKilledPassLeavesEveryRecordWholeAndASecondRunFinishes) {
    constexpr int kItems = 2000;
    for (int k = 1; k <= kItems; ++k) {
        const std::string id = "I" + std::to_string(k);
        write_item(id, {{1, id}, {2, "Item"}, {9, "7"}, {27, "3.00"}, {500, "history"}});
    }
    scan();
    g_clearfield_A = {};
    g_clearfield_A[6] = 1;
    g_clearfield_A[7] = 1;
    g_clearfield_A[10] = 1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child starts with a copy of the parent's step count, which may include the saving of
        // all the records, so it is reset before the kill is set.
        platform::test_reset_durable_steps();
        platform::test_kill_at_durable_step(kItems); // somewhere in the middle
        clear_history_totals(1);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Had the pass ended before reaching that step, the child would have left with status 0 and
    // the test would stop here.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    int cleared = 0, untouched = 0;
    for (int k = 1; k <= kItems; ++k) {
        const std::string id = "I" + std::to_string(k);
        const Fields f = kept(1, id);
        ASSERT_EQ(f.at(1), id) << "a whole record";
        // A record that is only partly cleared matches neither form and is counted in neither, so
        // the sum below would fall short of 2000.
        if (f == Fields{{1, id}, {2, "Item"}})
            ++cleared;
        else if (f == Fields{{1, id}, {2, "Item"}, {9, "7"}, {27, "3.00"}, {500, "history"}})
            ++untouched;
    }
    EXPECT_GT(cleared, 0);
    EXPECT_GT(untouched, 0);
    EXPECT_EQ(cleared + untouched, kItems);

    // The choice of fields is still set in the parent, since the child worked on its own copy.
    // This run meets records that are already cleared and has to leave them as they are.
    clear_history_totals(1);
    for (int k = 1; k <= kItems; ++k) {
        const std::string id = "I" + std::to_string(k);
        ASSERT_EQ(kept(1, id), (Fields{{1, id}, {2, "Item"}})) << id;
    }
}

} // namespace
