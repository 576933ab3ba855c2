// A balance that a payment spends (a customer's credit here) is checked and held under its
// record's lock before the payment commits: two stations spending one balance at once, or one
// station killed between its commit and its effects, never take it below zero.
#include "tender/tender_fixture.h"

#include "common/folder_numbers.h"
#include "common/numbers.h"
#include "common/tender_state.h"
#include "orders/order_numbers.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/shared_records.h"
#include "support/children.h"
#include "tender/card_processing.h"
#include "tender/order_totals.h"
#include "tender/posting.h"
#include "tender/tender_entry.h"

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class BalanceHoldTest : public TenderTest {
protected:
    void SetUp() override {
        TenderTest::SetUp();
        save_record(kContactFolder, "C-9", {{1, "C-9"}, {81, "10.00"}});
    }

    // Each station posts from its own orders folder, as in multi-user mode.
    void use_station(const std::string& name) {
        const std::string path = home + "/" + name;
        std::filesystem::create_directories(path);
        gFolderRefs_A[kActiveOrdersFolder] = FolderRef{name, path};
    }

    // Posts order `number`, one line of `amount`, paid with that much of C-9's credit.
    void pay_credit(int number, double amount) {
        open_order(number, "C-9");
        put_line(1, amount);
        total_the_order();
        g_postorder = 1;
        g_tender_contact_id = "C-9";
        g_tender_contact_field = 81;
        g_tender_contact_delta = -amount;
        g_lastpaymenttype = kPaymentCustomerCredit;
        post_sale(amount);
    }

    double credit() {
        CFIndexClear(kWorkList);
        EXPECT_EQ(read_shared_record(kContactFolder, "C-9", kWorkList), 0);
        return text_value(CFIndexGet(kWorkList, 81));
    }

    bool posted(int number) {
        std::string path;
        return folder_file_path(kCompletedOrdersFolder, order_file_name(number, 0), path) == 0;
    }

};

TEST_F(BalanceHoldTest, TwoStationsSpendingOneCreditAtOnceNeverOverspendIt) {
    // 10.00 of credit, two stations each paying five orders of 3.00 with it: three are paid.
    std::vector<pid_t> stations;
    for (int s = 0; s < 2; ++s) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            use_station("station-" + std::to_string(s));
            for (int k = 1; k <= 5; ++k)
                pay_credit(10 * (s + 1) + k, 3.00);
            ::_exit(0);
        }
        stations.push_back(pid);
    }
    expect_stations_done(stations);
    int paid = 0;
    for (int s = 1; s <= 2; ++s)
        for (int k = 1; k <= 5; ++k)
            paid += posted(10 * s + k);
    EXPECT_EQ(paid, 3);
    EXPECT_DOUBLE_EQ(credit(), 1.00);
    EXPECT_FALSE(platform::path_exists(folder_path(kContactFolder) + "/.C-9.held"));
}

TEST_F(BalanceHoldTest, AStationKilledAfterItsCommitHoldsTheCreditItSpends) {
    // Station A pays 6.00 of the 10.00 and dies at each durable step in turn; station B then
    // asks for all 10.00 before A's restart completes A's posting.
    for (uint64_t step = 1;; ++step) {
        SCOPED_TRACE("A killed at step " + std::to_string(step));
        TearDown();
        SetUp();
        use_station("station-a");
        const bool killed = killed_in_child(step, [&] { pay_credit(31, 6.00); });

        use_station("station-b");
        platform::test_clear_asked_dialogs();
        pay_credit(32, 10.00);
        const bool b_paid = posted(32);
        EXPECT_EQ(b_paid, asked("not enough credit") == 0);

        use_station("station-a");
        ASSERT_EQ(recover_unfinished_posting(), 0);
        const bool a_paid = posted(31);
        EXPECT_FALSE(a_paid && b_paid);
        EXPECT_DOUBLE_EQ(credit(), 10.00 - 6.00 * a_paid - 10.00 * b_paid);
        EXPECT_FALSE(platform::path_exists(folder_path(kContactFolder) + "/.C-9.held"));
        if (!killed || HasFailure()) break;
    }
}

} // namespace
