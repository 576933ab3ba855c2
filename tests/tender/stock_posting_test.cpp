// Posting an order into its items' records and its contact's history: the arithmetic of stock,
// packs, cost and history, and that two stations selling one item at once lose no count.
#include "tender/tender_fixture.h"

#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/tender_state.h"
#include "orders/order_numbers.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/shared_records.h"
#include "support/children.h"
#include "tender/card_processing.h"
#include "tender/contact_history.h"
#include "tender/order_totals.h"
#include "tender/posting.h"
#include "tender/posting_effects.h"
#include "tender/stock_posting.h"

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs orders through the posting code and compares the item and contact records it leaves on
// disk. Most tests open an order, add lines, total it, then call process_the_order for items or
// record_contact_order for the contact. These collect changes in g_posting_effects, and nothing
// reaches the records until apply_effects carries them out. Two tests call post_sale instead,
// which covers the whole path, one of them from two processes at once. The helpers share one
// scratch list, so each read replaces what the last one loaded.
constexpr int kScratch = 9;

class StockPostingTest : public TenderTest {
protected:
    // Carries out the collected effects the way a posting's commit does, each under its lock.
    void apply_effects() {
        // Every effect is a read, change and write of one record inside update_shared_record, so
        // the additions apply to the record as it is then, not as it was when the order was
        // processed.
        for (const SharedEffect& e : g_posting_effects)
            ASSERT_EQ(update_shared_record(e.folder, e.name, kScratch,
                                           [&](SharedReadState) {
                                               apply_entry_ops(kScratch, e.adds);
                                               return kSharedWrite;
                                           }),
                      0);
        // Without this, a later call in the same test would add the same amounts again.
        g_posting_effects.clear();
    }
    std::string field(int folder, const std::string& id, int k) {
        CFIndexClear(kScratch);
        // A missing record gives "(none)", so a case that expects "" also proves that the record
        // exists.
        if (open_list(folder, kScratch, id) != 0) return "(none)";
        return CFIndexGet(kScratch, k);
    }
    std::string item(const std::string& id, int k) { return field(kItemFolder, id, k); }
    std::string contact(int k, const std::string& id = "C-1") {
        return field(kContactFolder, id, k);
    }
    // The date is kept both in the order table and in entry 225 of the invoice list; both are set
    // so that they agree.
    void set_order_date(const std::string& date) {
        set_field_cell(25, kOrderTable, date);
        CFIndexSet(g_invoice_array, 225, date);
    }
    // History lines of a contact record, from entry 500.
    std::vector<std::string> history(const std::string& id = "C-1") {
        CFIndexClear(kScratch);
        EXPECT_EQ(open_list(kContactFolder, kScratch, id), 0);
        std::vector<std::string> lines;
        for (long k = 500; k < CFIndexCount(kScratch); ++k)
            lines.push_back(CFIndexGet(kScratch, k));
        return lines;
    }
};

// Each case saves its items, posts one order in its own mode and compares entries. The stored text
// matters as well as the value: a number written by posting has a leading space or a minus sign,
// so "20" means an untouched entry and " 20" one that was rewritten with the same value.
TEST_F(StockPostingTest, LinesPostIntoTheirItemsByTheRulesOfStockPacksAndCost) {
    struct Line {
        double quantity, unit;
        std::string id;
    };
    struct Expect {
        std::string id;
        int field;
        std::string text; // exact stored text; "=n" compares the value n
    };
    struct Case {
        const char* what;
        int16_t mode;
        int no_negative;
        std::map<std::string, Fields> items;
        std::vector<Line> lines;
        std::vector<Expect> expect;
    };
    const Fields inventory{{15, "Inventory"}, {9, "20"}};
    // Takes the fields by value and replaces or adds entries, so the shared inventory defaults
    // stay as they are for the next case.
    auto with = [](Fields f, const Fields& more) {
        for (const auto& [k, v] : more)
            f[k] = v;
        return f;
    };
    // Worked numbers: 3 packs of 6 sell 18 units, so stock goes 20 to 2. A return of 2 at 2.50
    // takes sales from 10.00 to 5 and stock to 22. The profit is 2 x (1.25 - 12.00 / 12) = 0.5.
    // Buying 2 packs of 12 adds 24 units, so stock is 44; the unit cost is 24.00 / 12 = 2, and the
    // average is the plain mean of 1.50 and 2, 1.75. Two bundles with 2 packs of 3 of P1 take 12,
    // leaving 8; the component GONE has no record and is passed over.
    const Case cases[] = {
        {"a sale pack of 6",
         0,
         0,
         {{"A", with(inventory, {{29, "6"}})}},
         {{3, 2.00, "A"}},
         {{"A", 9, " 2"},
          {"A", 28, " 18"},
          {"A", 140 + 12, " 18"},
          {"A", 27, "=6"},
          {"A", 100, "=6"},
          {"A", 112, "=6"},
          {"A", 71, "=12"}}},
        {"a weighed sale keeps the quantity's decimals: 10 - 0.333 = 9.667",
         0,
         0,
         {{"A", with(inventory, {{9, "10"}, {28, "1.5"}})}},
         {{0.333, 3.00, "A"}},
         {{"A", 9, " 9.667"}, {"A", 28, " 1.833"}, {"A", 140 + 12, " 0.333"}}},
        {"no negative stock",
         0,
         1,
         {{"A", with(inventory, {{9, "2"}})}},
         {{5, 1.00, "A"}},
         {{"A", 9, " 0"}}},
        {"negative stock allowed",
         0,
         0,
         {{"A", with(inventory, {{9, "2"}})}},
         {{5, 1.00, "A"}},
         {{"A", 9, "-3"}}},
        {"a return",
         0,
         0,
         {{"A", with(inventory, {{27, "10.00"}, {28, "4"}})}},
         {{-2, 2.50, "A"}},
         {{"A", 9, " 22"}, {"A", 27, "=5"}, {"A", 28, " 2"}}},
        {"class Other carries no stock",
         0,
         0,
         {{"A", {{15, "Other"}, {9, "20"}}}},
         {{1, 1.00, "A"}},
         {{"A", 9, ""}, {"A", 28, " 1"}}},
        {"class inv in lower case is inventory",
         0,
         0,
         {{"A", {{15, "inv"}, {9, "20"}}}},
         {{1, 1.00, "A"}},
         {{"A", 9, " 19"}}},
        {"profit over the cost per unit of a purchase pack",
         0,
         0,
         {{"A", with(inventory, {{11, "12.00"}, {31, "12"}, {3, "1.50"}})}},
         {{2, 1.25, "A"}},
         {{"A", 81, " 0.5"}}},
        {"a purchase of 2 packs of 12 at 24.00",
         1,
         0,
         {{"A", with(inventory, {{11, "1.50"}, {31, "12"}, {21, "30"}})}},
         {{2, 24.00, "A"}},
         {{"A", 10, "=2"},
          {"A", 11, "=1.75"},
          {"A", 9, " 44"},
          {"A", 21, " 6"},
          {"A", 34, " 24"},
          {"A", 33, "=48"},
          {"A", 212, "=48"},
          {"A", 252, " 24"},
          {"A", 18, "C-1"}}},
        {"a first purchase takes its cost as the average",
         1,
         0,
         {{"A", with(inventory, {{18, "V-9"}})}},
         {{1, 3.00, "A"}},
         {{"A", 10, "=3"}, {"A", 11, "=3"}, {"A", 18, "V-9"}}},
        {"a bundle in sales mode",
         0,
         0,
         {{"B",
           {{15, "Other"},
            {403, "00000001"},
            {301, "2"},
            {311, " P1 "},
            {302, "1"},
            {312, "P2"},
            {303, "1"},
            {313, "GONE"}}},
          {"P1", with(inventory, {{29, "3"}})},
          {"P2", {{9, "5"}}}},
         {{2, 9.00, "B"}},
         {{"P1", 9, " 8"}, {"P1", 28, " 12"}, {"P2", 9, " 3"}, {"P2", 152, " 2"}}},
        {"a bundle in purchase mode lowers its components too",
         1,
         0,
         {{"B", {{15, "Inventory"}, {403, "00000001"}, {301, "2"}, {311, "P1"}}},
          {"P1", inventory}},
         {{1, 9.00, "B"}},
         {{"B", 9, " 1"}, {"P1", 9, " 18"}}},
        {"skipped lines and a missing record",
         0,
         0,
         {{"A", inventory}, {"C", with(inventory, {{27, "1.00"}})}},
         {{0, 0, "A"}, {1, 1.00, "MISSING"}, {0, 4.00, "C"}},
         {{"A", 9, "20"}, {"A", 71, ""}, {"C", 9, " 20"}, {"C", 27, "=1"}, {"C", 71, "=12"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases reuse ids such as A and B, so each one starts from a fresh fixture.
        TearDown();
        SetUp();
        save_record(kContactFolder, "C-1", {{1, "C-1"}});
        for (const auto& [id, fields] : c.items)
            save_record(kItemFolder, id, fields);
        open_order(7, "C-1");
        gSM = c.mode;
        g_pref_A[kPrefNoNegativeStock] = c.no_negative;
        for (const Line& l : c.lines)
            put_line(l.quantity, l.unit, 0, 0, l.id);
        // December makes the monthly entries the twelfth of their groups: 112 and 152 for a sale,
        // 212 and 252 for a purchase.
        set_order_date("12/17/26");
        total_the_order();
        process_the_order();
        apply_effects();
        for (const Expect& e : c.expect) {
            SCOPED_TRACE(e.id + " field " + std::to_string(e.field));
            const std::string got = item(e.id, e.field);
            // Money and averages are compared by value, marked by a leading "="; the rest must
            // match the stored text exactly.
            if (e.text.rfind("=", 0) == 0)
                EXPECT_DOUBLE_EQ(text_value(got), text_value(e.text.substr(1))) << got;
            else
                EXPECT_EQ(got, e.text);
        }
        // The next case opens its order before it sets its own mode, so the mode is put back here.
        gSM = 0;
    }
}

// Both sums are read from the globals right after process_the_order, with no effects applied. The
// savings count packs, 3 x 5.00 - 3 x 4.00, while the points count units, 3 x 2 x 2.
TEST_F(StockPostingTest, SavingsAndPointsAreLeftForThePosting) {
    save_record(kItemFolder, "A", {{15, "Inventory"}, {3, "5.00"}, {87, "2"}, {29, "2"}});
    open_order(7, "_SALES");
    put_line(3, 4.00, 0, 0, "A");
    total_the_order();
    process_the_order();
    EXPECT_DOUBLE_EQ(g_savings, 3.00);    // 3 x 5.00 regular against 12.00
    EXPECT_DOUBLE_EQ(g_points_total, 12); // 2 points a unit, 6 units
}

TEST_F(StockPostingTest, AMonthOutsideTheYearWritesNoMonthlyHistory) {
    save_record(kItemFolder, "A", {{15, "Inventory"}, {9, "5"}});
    open_order(7, "_SALES");
    put_line(1, 4.00, 0, 0, "A");
    set_order_date("13/01/26");
    total_the_order();
    process_the_order();
    apply_effects();
    EXPECT_EQ(item("A", 9), " 4");
    EXPECT_EQ(item("A", 100), item("A", 27)); // the copy of the sales to date, nothing more
    // Month 13 added to the bases 100 and 140 would land on 113 and 153, the entries of other
    // groups; the range covers both.
    for (int k = 101; k <= 160; ++k)
        EXPECT_EQ(item("A", k), "") << k;
}

// Both processes change the same item record 200 times each. If one wrote back a count it had read
// before the other's write, a sale would vanish and the stock would end above 1000 - 400 = 600.
TEST_F(StockPostingTest, TwoStationsPostingSalesOfOneItemLeaveTheExactStock) {
    constexpr int kSales = 200;
    save_record(kItemFolder, "A", {{15, "Inventory"}, {9, "1000"}});
    std::vector<pid_t> stations;
    for (int s = 0; s < 2; ++s) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const std::string path = home + "/station-" + std::to_string(s);
            std::filesystem::create_directories(path);
            // Each station gets its own active orders folder, and with it its own session files;
            // the item records stay shared.
            gFolderRefs_A[kActiveOrdersFolder] = FolderRef{"orders", path};
            for (int k = 1; k <= kSales; ++k) {
                // The numbers run from 1001 and from 2001, so the two stations never post an order
                // of the same name.
                open_order(1000 * (s + 1) + k);
                put_line(1, 1.00, 0, 0, "A");
                total_the_order();
                g_postorder = 1;
                g_lastpaymenttype = 1;
                post_sale(1.00);
            }
            ::_exit(0);
        }
        stations.push_back(pid);
    }
    // The stock is final only after both children have finished.
    expect_stations_done(stations);
    EXPECT_EQ(item("A", 9), " 600");
    EXPECT_EQ(item("A", 28), " 400");
}

// Posting replaces the order's earlier history line and puts the new one last, so three lines stay
// three. The invoice must match as a whole field: INV-1234 begins with INV-123 but belongs to
// another order and has to survive.
TEST_F(StockPostingTest, AnOrderKeepsOneHistoryLineItsLatest) {
    save_record(kContactFolder, "C-1",
                {{1, "C-1"},
                 {500, "INV-1234\t01/02/26\t"},
                 {501, "INV-123\told\t"},
                 {502, "INV-9\t02/02/26\t"}});
    open_order(123, "C-1"); // invoice "INV-123"
    put_line(1, 10.00, 0, 0, "NONE");
    total_the_order();
    for (int posting = 0; posting < 2; ++posting) {
        record_contact_order(1);
        // Applied inside the loop, so the second posting meets the line that the first one wrote.
        apply_effects();
    }
    const auto lines = history();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(record_field(lines[0], 1), "INV-1234");
    EXPECT_EQ(record_field(lines[1], 1), "INV-9");
    EXPECT_EQ(record_field(lines[2], 1), "INV-123");
    EXPECT_EQ(record_field(lines[2], 7), "Posted :");
    EXPECT_EQ(record_field(lines[2], 11), "Sale-00123");
    EXPECT_EQ(record_field(lines[2], 14), "Drawer 1");
    EXPECT_EQ(record_field(lines[2], 15), "10-Sale");
    EXPECT_DOUBLE_EQ(text_value(contact(31)), 20.00); // two postings, each counted
    EXPECT_EQ(contact(100), contact(31));
}

// The argument of record_contact_order chooses the outcome: 1 gives a "Posted :" line and counts
// in the totals, 2 gives a "Logged:" line and leaves them alone.
TEST_F(StockPostingTest, ContactTotalsByModeAndTheWalkInContact) {
    // A purchase counts in field 30 and leaves the sales alone.
    save_record(kContactFolder, "C-1", {{1, "C-1"}, {31, "5.00"}});
    open_order(8, "C-1");
    gSM = 1;
    put_line(1, 12.00, 0, 0, "NONE");
    total_the_order();
    record_contact_order(1);
    apply_effects();
    gSM = 0;
    EXPECT_DOUBLE_EQ(text_value(contact(30)), 12.00);
    // The text is still "5.00" as saved, so the purchase didn't even rewrite the sales entry.
    EXPECT_EQ(contact(31), "5.00");
    EXPECT_EQ(record_field(history().back(), 15), "20-Buy");

    // Points: the items' points and the amount's; the walk-in contact's reset to 0.
    g_prefstring_A[kPrefDollarPointValue] = "0.5";
    save_record(kContactFolder, "_SALES", {{1, "_SALES"}, {82, "50"}});
    // The lower case "_sales" must be recognized as the walk-in contact and reach the record
    // _SALES.
    for (const char* who : {"C-1", "_sales"}) {
        SCOPED_TRACE(who);
        open_order(9, who);
        put_line(1, 10.00, 0, 0, "NONE");
        total_the_order();
        // Set by hand because process_the_order, which would add up the items' points, isn't
        // called here.
        g_points_total = 3;
        record_contact_order(1);
        apply_effects();
    }
    // 3 points from the items plus 10.00 x 0.5 for the amount. The walk-in contact had 50 and ends
    // at 0.
    EXPECT_DOUBLE_EQ(text_value(contact(82)), 8.00);
    EXPECT_DOUBLE_EQ(text_value(contact(82, "_SALES")), 0);

    // With preference 27 the walk-in contact gets no line; a logged payment queues the order.
    g_pref_A[kPrefNoAnonymousHistory] = 1;
    const size_t before = history("_SALES").size();
    open_order(10, "_SALES");
    put_line(1, 10.00, 0, 0, "NONE");
    total_the_order();
    record_contact_order(2);
    apply_effects();
    EXPECT_EQ(history("_SALES").size(), before);
    EXPECT_EQ(g_orderfolder, kQueuedOrdersFolder);

    open_order(11, "C-1");
    put_line(1, 10.00, 0, 0, "NONE");
    total_the_order();
    record_contact_order(2);
    apply_effects();
    EXPECT_EQ(record_field(history().back(), 7), "Logged:");
    // 5.00 saved at the start plus 10.00 from posted order 9; the 10.00 of order 11 was only
    // logged.
    EXPECT_DOUBLE_EQ(text_value(contact(31)), 15.00); // a logged payment changes no total
}

// Goes through post_sale to show that the preference holds back only the history: the item's stock
// still falls from 5 to 4.
TEST_F(StockPostingTest, AWalkInSaleWithPreference27PostsItemsButNoHistory) {
    g_pref_A[kPrefNoAnonymousHistory] = 1;
    save_record(kItemFolder, "A", {{15, "Inventory"}, {9, "5"}});
    const size_t before = history("_SALES").size();
    open_order(7, "_SALES");
    put_line(1, 4.00, 0, 0, "A");
    total_the_order();
    g_postorder = 1;
    g_lastpaymenttype = 1;
    post_sale(4.00);
    EXPECT_EQ(item("A", 9), " 4");
    EXPECT_EQ(history("_SALES").size(), before);
}

} // namespace
