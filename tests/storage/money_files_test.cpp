// Files that record money (order files, order counters, "DB Payments", "DB DailyTotals"): a
// failed write is reported with the file's name and the reason and is never taken for success;
// totals are stored so that they read back whole.
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/session_state.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "drawer/session_files.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "storage/day_totals.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "support/fixture.h"

#include <csignal>
#include <functional>
#include <map>
#include <sys/resource.h>

namespace {

// Gives each test start folders, empty arrays and zeroed payment and hourly totals. The functions
// under test pass money through these globals, so values left by one test would otherwise show up
// in the next one's files.
class MoneyFiles : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        init_dynamic_arrays();
        reset_journal_store();
        CFIndexClear(-1);
        gSM = 0;
        gAT = kSalesOrderTab;
        g_dollar = "#######.##";
        // The journal of this session is written under this name, and the "session journal at
        // posting" case looks for it in the console line.
        gSession_A[0] = "_session";
        g_postorder = 0;
        gLastPaymentArray = 0;
        g_payment_amount_A.fill(0);
        g_hourly_totals_A.fill(0);
        g_hourly_visits_A.fill(0);
    }
    void TearDown() override {
        platform::test_release_now();
        TempHome::TearDown();
    }
};

// While it lives, no file may grow past `bytes` (as on a disk whose quota is used up): writes
// fail, reads do not.
class RefuseGrowthPast {
public:
    // Lowers the size limit for the whole process, so it bites on whichever file the code under
    // test writes.
    explicit RefuseGrowthPast(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process. With the signal ignored, the write returns an error
        // instead, and that error is what the tests want to see reported.
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit changes. The hard limit stays as it was, so the destructor may raise
        // the soft one again without special rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back before the handler does, so the low limit is never in force while the
    // signal could end the process.
    ~RefuseGrowthPast() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit saved_{};
    void (*old_handler_)(int) = nullptr;
};

} // namespace

TEST_F(MoneyFiles, FailedWritesAreReportedByNameAndReasonAndNeverSucceed) {
    // Every file written below is larger than the limit; every console line is shorter.
    constexpr rlim_t kLimit = 1024;
    // Saves a list through work list 0. Entry 90 stretches it, so that a later rewrite of the same
    // file passes the limit.
    auto padded = [](int folder, const char* name, std::map<long, std::string> entries) {
        CFIndexClear(0);
        entries[90] = "padding";
        for (auto& [k, v] : entries)
            CFIndexSet(0, k, v);
        return save_list(0, name, folder);
    };
    // These files are written before the limit applies. The reads inside each case therefore
    // succeed, and the failure comes from the write.
    ASSERT_EQ(padded(27, "DB Orders", {{1, " 4"}}), 0);
    ASSERT_EQ(padded(5, "DB DailyTotals", {}), 0);
    CFIndexSet(g_invoice_array, 250, "a long order");
    // save_order picks the folder by status, so without "Active" here the order would be turned
    // down before any write was tried.
    set_field_cell(29, 3, "Active");

    struct Case {
        const char* what;
        const char* file;
        std::function<int()> write;
    } cases[] = {
        {"order number", "DB Orders",
         [] {
             // 77 stands for a number left by an earlier call. Finding 0 afterwards shows that the
             // failed call cleared it.
             g_nextorder_increment = 77;
             int result = read_next_order();
             EXPECT_EQ(g_nextorder_increment, 0) << "no number from a counter not written";
             return result;
         }},
        {"counter rewrite", "DB Orders",
         [] {
             g_nextorder_increment = 5;
             return write_index_order(1);
         }},
        {"payment totals at posting", "DB Payments", [] { return write_sales_transaction(3); }},
        {"session journal at posting", "_session", [] { return write_sales_transaction(3); }},
        {"payment totals reset", "DB Payments", [] { return write_index_order(4); }},
        {"day totals", "DB DailyTotals", [] { return write_totals(2.50); }},
        {"order", "Sale-00009",
         [] {
             // save_order skips an unchanged order, so the flag must be set for the write to be
             // attempted. The check after the loop relies on it as well.
             g_update_order = 1;
             return save_order(9);
         }},
        {"order into a folder", "Sale-00009", [] { return save_orderhere(9, 19, 0); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own log, so a message from an earlier case cannot satisfy a later
        // one.
        const std::string log = home + "/console" + std::to_string(++n) + ".log";
        platform::test_set_console_log(log);
        int result;
        {
            // The inner block ends the limit right after the write, before the log is read and any
            // test failure is printed.
            RefuseGrowthPast full(kLimit);
            result = c.write();
        }
        EXPECT_NE(result, 0) << c.what;
        const std::string said = read_text_file(log);
        // The expected reason is built from the returned code, so the result and the printed words
        // must agree.
        EXPECT_NE(said.find(std::string("\"") + c.file +
                            "\" could not be written: " + file_status_words(result)),
                  std::string::npos)
            << c.what << ": " << said;
    }
    EXPECT_EQ(g_update_order, 1) << "an order that was not saved stays unsaved";
}

TEST_F(MoneyFiles, PaymentTotalsTooWideForTheirMasksReadBackWhole) {
    // Eight digits before the point do not fit the seven places of "#######.##". The half cent
    // goes to the even digit, so .905 is stored as .90, not .91.
    g_payment_amount_A[1] = 12345678.905;
    g_payment_amount_A[2] = -2500000.5;
    g_hourly_totals_A[9] = 10000000;
    g_hourly_visits_A[9] = 123456;
    ASSERT_EQ(write_sales_transaction(3), 0);
    // Zeroed after the write, so the values checked below can only have come from the file.
    g_payment_amount_A.fill(0);
    g_hourly_totals_A.fill(0);
    g_hourly_visits_A.fill(0);
    read_index_order();
    EXPECT_TRUE(money_equal(g_payment_amount_A[1], 12345678.90)); // half to even
    EXPECT_TRUE(money_equal(g_payment_amount_A[2], -2500000.50));
    EXPECT_TRUE(money_equal(g_hourly_totals_A[9], 10000000));
    EXPECT_EQ(g_hourly_visits_A[9], 123456);

    // A count no 32-bit number can hold is damaged and reads as 0.
    ASSERT_EQ(open_list(20, 0, "DB Payments"), 0);
    // Entry 133 holds the visit count of index 9. The text is far above 2147483647, so it must
    // give 0 and not some wrapped number.
    CFIndexSet(0, 133, " 99999999999");
    ASSERT_EQ(save_list(0, "DB Payments", 20), 0);
    read_index_order();
    EXPECT_EQ(g_hourly_visits_A[9], 0);
}

TEST_F(MoneyFiles, CounterRewriteNeverMovesTheSharedCounterBack) {
    // This station took 17; another has taken up to 40 since.
    g_nextorder_increment = 17;
    g_ordernumber = 17;
    CFIndexClear(0);
    CFIndexSet(0, 1, " 40");
    CFIndexSet(0, 2, " 40");
    CFIndexSet(0, 5, "kept");
    ASSERT_EQ(save_list(0, "DB Orders", 27), 0);
    // With 40 in the file and 17 here, entries 1 and 2 keep the higher 40, and entry 3 takes this
    // station's 17. Writing 17 into entry 1 would hand out numbers 18 to 40 a second time.
    ASSERT_EQ(write_index_order(1), 0);
    ASSERT_EQ(open_list(27, 0, "DB Orders"), 0);
    EXPECT_EQ(CFIndexGet(0, 1), " 40");
    EXPECT_EQ(CFIndexGet(0, 2), " 40");
    EXPECT_EQ(CFIndexGet(0, 3), " 17");
    EXPECT_EQ(CFIndexGet(0, 4), "Test");
    EXPECT_EQ(CFIndexGet(0, 5), "kept");
    ASSERT_EQ(read_next_order(), 0);
    EXPECT_EQ(g_nextorder_increment, 41);

    // A station ahead of the file raises it.
    g_nextorder_increment = 60;
    // The file stands at 41 after the call above, so 60 is the higher value and is stored; the
    // next number is then 61.
    ASSERT_EQ(write_index_order(1), 0);
    ASSERT_EQ(read_next_order(), 0);
    EXPECT_EQ(g_nextorder_increment, 61);
}
