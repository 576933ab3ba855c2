// Posting survives the process being killed at any durable step: after the restart's recovery
// the order is in exactly one folder with its status, its journal records are there once or not
// at all, and the payment totals and day totals agree with the journal. Recovering again, or a
// recovery killed midway, changes nothing more. A full disk leaves a retry that counts once.
#include "tender/tender_fixture.h"

#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/tender_state.h"
#include "orders/order_numbers.h"
#include "orders/payment_record.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "storage/day_totals.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/shared_records.h"
#include "support/children.h"
#include "tender/card_processing.h"
#include "tender/order_totals.h"
#include "tender/payment_capture.h"
#include "tender/posting.h"
#include "tender/tender_entry.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum class Kind { CashSale, PartialPayment, PaymentOnly, GiftCard, Credit };

struct DiskState {
    bool active = false, completed = false;
    std::string status;
    int sell_records = 0, payment_records = 0;
    double journal_paid = 0, payments_file = 0, day_total = 0;
};

class PostingCrashTest : public TenderTest {
protected:
    void start(Kind kind) {
        save_record(kItemFolder, "ITEM", {{15, "Inventory"}, {9, "100"}});
        save_record(kItemFolder, "BUNDLE",
                    {{15, "Other"}, {403, "00000001"}, {301, "2"}, {311, "PART"}});
        save_record(kItemFolder, "PART", {{15, "Inventory"}, {9, "50"}});
        save_record(kContactFolder, "C-7", {{1, "C-7"}});
        open_order(7, "C-7");
        put_line(2, 4.00);
        put_line(1, 7.25, 0, 0, "BUNDLE");
        total_the_order(); // 15.25
        g_update_order = 1;
        ASSERT_EQ(save_list(g_invoice_array, "Sale-00007", kActiveOrdersFolder), 0);
        g_postorder = kind == Kind::PaymentOnly ? 0 : 1;
        g_lastpaymenttype = kind == Kind::PartialPayment ? int16_t(3) : kPaymentCash;
        if (kind == Kind::GiftCard) {
            // The whole order paid from an in-house gift card, its balance held at the commit.
            save_record(kGiftCardFolder, "GC-1", {{4, "50.00"}});
            g_lastpaymenttype = 11;
            g_giftcard_redeem_number = "GC-1";
            g_giftcard_redeem_amount = 15.25;
        }
        if (kind == Kind::Credit) {
            // Paid from the customer's credit: the record's held credit and its sale history
            // are two effects of one posting on one record.
            save_record(kContactFolder, "C-7", {{1, "C-7"}, {81, "50.00"}});
            g_tender_contact_id = "C-7";
            g_tender_contact_field = 81;
            g_tender_contact_delta = -15.25;
            g_lastpaymenttype = kPaymentCustomerCredit;
        }
    }
    double amount(Kind kind) {
        return kind == Kind::CashSale                          ? 20.00
               : kind == Kind::GiftCard || kind == Kind::Credit ? 15.25
                                                                : 5.00;
    }

    std::string record_entry(int folder, const std::string& name, int k) {
        CFIndexClear(kWorkList);
        if (open_list(folder, kWorkList, name) != 0) return "(none)";
        return CFIndexGet(kWorkList, k);
    }
    // The contact's history lines of the order.
    int history_lines(const std::string& status) {
        CFIndexClear(kWorkList);
        if (open_list(kContactFolder, kWorkList, "C-7") != 0) return -1;
        int n = 0;
        for (long k = 500; k < CFIndexCount(kWorkList); ++k)
            n += record_field(CFIndexGet(kWorkList, k), 1) == "INV-7" &&
                 record_field(CFIndexGet(kWorkList, k), 7).rfind(status, 0) == 0;
        return n;
    }

    DiskState disk() {
        DiskState d;
        std::string path;
        d.active = folder_file_path(kActiveOrdersFolder, "Sale-00007", path) == 0;
        d.completed = folder_file_path(kCompletedOrdersFolder, "Sale-00007", path) == 0;
        CFIndexClear(kWorkList);
        if (open_list(d.completed ? kCompletedOrdersFolder : kActiveOrdersFolder, kWorkList,
                      "Sale-00007") == 0)
            d.status = CFIndexGet(kWorkList, 229);
        if (folder_file_path(kActiveOrdersFolder, "_session", path) == 0 &&
            read_dynamic_file(kJournalArray, path) == 0) {
            for (int32_t row = 1; row <= dyn_last(kJournalArray); ++row) {
                const std::string code = journal_field(row, 12);
                if (code == "10-Sell") ++d.sell_records;
                if (code == "30-Payment") {
                    ++d.payment_records;
                    d.journal_paid += text_value(journal_field(row, 3));
                }
            }
        }
        reset_journal_store();
        CFIndexClear(kWorkList);
        if (open_list(kActiveOrdersFolder, kWorkList, kPaymentsFile) == 0)
            d.payments_file = text_value(CFIndexGet(kWorkList, 99));
        CFIndexClear(kWorkList);
        if (open_list(kDailyTotalsFolder, kWorkList, kDailyTotalsFile) == 0)
            d.day_total = text_value(
                CFIndexGet(kWorkList, daily_day_amount_entry(GetDayOfYearForCurrentDate())));
        return d;
    }

    // Every file of the database, by path, with its bytes.
    std::map<std::string, std::string> files() {
        std::map<std::string, std::string> all;
        for (const auto& e : std::filesystem::recursive_directory_iterator(home))
            if (e.is_regular_file() &&
                e.path().filename().string().find(".tmp") == std::string::npos)
                all[e.path().string()] = read_text_file(e.path().string());
        return all;
    }

    void check(Kind kind, uint64_t step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        ASSERT_EQ(recover_unfinished_posting(), 0);
        const DiskState d = disk();
        EXPECT_NE(d.active, d.completed); // exactly one folder
        EXPECT_EQ(d.status, d.completed ? "Posted" : "Active");
        EXPECT_LE(d.payment_records, 1);
        EXPECT_TRUE(d.sell_records == 0 || d.sell_records == 2);
        if (kind == Kind::CashSale || kind == Kind::GiftCard) {
            EXPECT_EQ(d.completed, d.payment_records == 1);
        } else {
            EXPECT_EQ(d.sell_records, 0);
        }
        EXPECT_DOUBLE_EQ(d.payments_file, d.journal_paid);
        EXPECT_DOUBLE_EQ(d.day_total, d.journal_paid);
        // Stock, the bundle's component and the contact: once when posted, never otherwise.
        EXPECT_DOUBLE_EQ(text_value(record_entry(kItemFolder, "ITEM", 9)), d.completed ? 98 : 100);
        EXPECT_DOUBLE_EQ(text_value(record_entry(kItemFolder, "PART", 9)), d.completed ? 48 : 50);
        EXPECT_DOUBLE_EQ(text_value(record_entry(kContactFolder, "C-7", 31)),
                         d.completed ? 15.25 : 0);
        EXPECT_EQ(history_lines("Posted"), d.completed ? 1 : 0);
        EXPECT_EQ(history_lines("Logged"), kind == Kind::PaymentOnly ? d.payment_records : 0);
        if (kind == Kind::GiftCard) {
            // The card is debited once with its payment, or not at all; no hold is left.
            EXPECT_DOUBLE_EQ(text_value(record_entry(kGiftCardFolder, "GC-1", 4)),
                             50.00 - 15.25 * d.payment_records);
            EXPECT_EQ(record_entry(kGiftCardFolder, "GC-1", 28).empty(), d.payment_records == 0);
            EXPECT_FALSE(platform::path_exists(folder_path(kGiftCardFolder) + "/.GC-1.held"));
        }

        // Recovering again changes nothing, and neither does a second recovery that is killed.
        const auto before = files();
        killed_in_child(1, [] { (void)recover_unfinished_posting(); });
        ASSERT_EQ(recover_unfinished_posting(), 0);
        EXPECT_TRUE(files() == before);
    }

    void crash_at_every_step(Kind kind) {
        for (uint64_t step = 1;; ++step) {
            TearDown();
            SetUp();
            start(kind);
            const bool killed = killed_in_child(step, [&] { post_sale(amount(kind)); });
            if (!killed) {
                // Past the last step: the posting ran to its end.
                EXPECT_GT(step, 5u);
                check(kind, step);
                break;
            }
            // A recovery killed halfway first, then the restart's own.
            killed_in_child(step % 4 + 1, [] { (void)recover_unfinished_posting(); });
            check(kind, step);
            if (HasFailure()) break;
        }
    }
};

// The crash matrix: a sale's posting killed at each durable step, then its recovery killed at
// each of its steps, with and without another station settling the shared records in between
// (as any station that locks them does); after the restart's recovery every shared record is
// what an unkilled posting makes of it, or untouched when the posting never committed.
class PostingCrashMatrix : public PostingCrashTest {
protected:
    void SetUp() override {
        PostingCrashTest::SetUp();
        platform::test_skip_disk_flushes(true); // only kills here: the cache keeps every write
    }
    void TearDown() override {
        platform::test_skip_disk_flushes(false);
        PostingCrashTest::TearDown();
    }

    using Records = std::map<std::string, std::vector<std::string>>;

    // Every record a sale changes, entry by entry.
    Records shared_records() {
        Records all;
        const std::pair<int, std::string> names[] = {
            {kItemFolder, "ITEM"},       {kItemFolder, "BUNDLE"},
            {kItemFolder, "PART"},       {kContactFolder, "C-7"},
            {kGiftCardFolder, "GC-1"},   {kDailyTotalsFolder, kDailyTotalsFile}};
        for (const auto& [folder, name] : names) {
            CFIndexClear(kWorkList);
            if (open_list(folder, kWorkList, name) == 0)
                all[name] = gStringList_A[size_t(kWorkList)];
        }
        return all;
    }

    // Another station locks every shared record, settling what is pending there.
    void settle_all() {
        for (const auto& e : std::filesystem::recursive_directory_iterator(home)) {
            const std::string name = e.path().filename().string();
            const std::string tail = ".pending";
            if (name.size() <= tail.size() + 1 ||
                name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
                continue;
            const std::string record = name.substr(1, name.size() - tail.size() - 1);
            for (int folder : {kItemFolder, kContactFolder, kGiftCardFolder, kDailyTotalsFolder})
                if (folder_path(folder) == e.path().parent_path().string()) {
                    EXPECT_EQ(read_shared_record(folder, record, kWorkList), 0) << record;
                }
        }
    }

    // The hidden files a completed posting must not leave.
    std::vector<std::string> leftovers() {
        std::vector<std::string> left;
        for (const auto& e : std::filesystem::recursive_directory_iterator(home)) {
            const std::string name = e.path().filename().string();
            for (const char* tail : {".pending", ".held", ".settled", ".posting"})
                if (name.size() >= std::strlen(tail) &&
                    name.compare(name.size() - std::strlen(tail), std::strlen(tail), tail) == 0)
                    left.push_back(name);
        }
        return left;
    }

    void fresh(Kind kind) {
        TearDown();
        SetUp();
        start(kind);
        finish_stale_sweep(); // no thread runs when a station is forked
    }

    // The exit status of `work` run in a child killed at durable step `step` (0: never); -1
    // when it was killed.
    int child(uint64_t step, const std::function<int()>& work) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            platform::test_reset_durable_steps();
            platform::test_kill_at_durable_step(step);
            ::_exit(work() == 0 ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
    }

    // Every file under the home, by path, with its bytes; and putting them back.
    std::map<std::string, std::string> every_file() {
        std::map<std::string, std::string> all;
        for (const auto& e : std::filesystem::recursive_directory_iterator(home))
            if (e.is_regular_file()) all[e.path().string()] = read_text_file(e.path().string());
        return all;
    }
    void put_back(const std::map<std::string, std::string>& all) {
        for (const auto& [path, bytes] : every_file())
            if (!all.count(path)) std::filesystem::remove(path);
        for (const auto& [path, bytes] : all)
            if (read_text_file(path) != bytes) write_text_file(path, bytes);
    }

    void crash_matrix(Kind kind) {
        fresh(kind);
        const Records untouched = shared_records();
        const auto post = [&] {
            (void)post_sale(amount(kind));
            return 0;
        };
        ASSERT_EQ(child(0, post), 0);
        const Records posted = shared_records();
        ASSERT_NE(posted, untouched);
        const auto recover = [] { return recover_unfinished_posting(); };
        for (uint64_t post_step = 1;; ++post_step) {
            fresh(kind);
            if (child(post_step, post) != -1) {
                EXPECT_GT(post_step, 20u); // past the posting's last step
                EXPECT_EQ(shared_records(), posted);
                return;
            }
            const auto killed = every_file();
            for (bool settled : {false, true}) {
                for (uint64_t recovery_step = 1;; ++recovery_step) {
                    SCOPED_TRACE("posting killed at step " + std::to_string(post_step) +
                                 ", recovery at step " + std::to_string(recovery_step) +
                                 (settled ? ", settled by another station" : ""));
                    put_back(killed);
                    if (settled) settle_all();
                    const bool cut = child(recovery_step, recover) == -1;
                    if (settled) settle_all();
                    ASSERT_EQ(child(0, recover), 0); // the restart's recovery
                    std::string path;
                    const bool completed =
                        folder_file_path(kCompletedOrdersFolder, "Sale-00007", path) == 0;
                    EXPECT_EQ(shared_records(), completed ? posted : untouched);
                    EXPECT_EQ(leftovers(), std::vector<std::string>{});
                    if (HasFailure()) return;
                    if (!cut) break;
                }
            }
        }
    }
};

TEST_F(PostingCrashMatrix, ACashSale) {
    crash_matrix(Kind::CashSale);
}

TEST_F(PostingCrashMatrix, ASalePaidFromTheCustomersCredit) {
    crash_matrix(Kind::Credit);
}

TEST_F(PostingCrashMatrix, ASalePaidWithAGiftCard) {
    crash_matrix(Kind::GiftCard);
}

TEST_F(PostingCrashTest, ACashSaleKilledAtAnyStep) {
    crash_at_every_step(Kind::CashSale);
}

TEST_F(PostingCrashTest, APartialPaymentKilledAtAnyStep) {
    crash_at_every_step(Kind::PartialPayment);
}

TEST_F(PostingCrashTest, APaymentOnlyPaymentKilledAtAnyStep) {
    crash_at_every_step(Kind::PaymentOnly);
}

TEST_F(PostingCrashTest, AGiftCardPaymentKilledAtAnyStep) {
    crash_at_every_step(Kind::GiftCard);
}

TEST_F(PostingCrashTest, AFullDiskLeavesARetryThatCountsOnce) {
    for (uint64_t step : {1, 2, 6, 9}) {
        SCOPED_TRACE("disk full at step " + std::to_string(step));
        TearDown();
        SetUp();
        start(Kind::CashSale);
        platform::test_reset_durable_steps();
        platform::test_fail_at_durable_step(step, platform::kDiskFullErr);
        post_sale(20.00);
        platform::test_reset_durable_steps();
        EXPECT_GE(asked("The payment"), 1);
        // The clerk pays again: a committed payment is completed, an uncommitted one recorded.
        if (disk().completed || g_orderstatus == 2) {
            ASSERT_EQ(recover_unfinished_posting(), 0);
        } else {
            g_postorder = 1;
            g_lastpaymenttype = kPaymentCash;
            post_sale(20.00);
        }
        const DiskState d = disk();
        EXPECT_TRUE(d.completed);
        EXPECT_FALSE(d.active);
        EXPECT_EQ(d.payment_records, 1);
        EXPECT_DOUBLE_EQ(d.payments_file, 15.25);
        EXPECT_DOUBLE_EQ(d.day_total, 15.25);
    }
}

} // namespace
