// Posting a payment and the sale: what each outcome records, shows and sends.
#include "common/loop_requests.h"
#include "tender/tender_fixture.h"

#include "common/command_queue.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/sheets.h"
#include "common/tender_state.h"
#include "drawer/serial_devices.h"
#include "orders/order_numbers.h"
#include "orders/payment_record.h"
#include "platform/clock.h"
#include "platform/prefs.h"
#include "platform/serial.h"
#include "platform/testing_gui.h"
#include "storage/day_totals.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "support/pty.h"
#include "tender/card_processing.h"
#include "tender/order_totals.h"
#include "tender/posting.h"
#include "tender/tender_entry.h"

namespace {

// Pays a small order through post_sale and checks what follows: the folder the order file ends in,
// its stored entries, the session journal, the payment and day totals, and what reaches the pole,
// the speech, the sheets and the serial port. SetUp leaves order 7 open with lines of 10.00 and
// 5.25, totaled to 15.25 and marked for posting. A test calls pay, then looks at the globals and
// reads the files back through the helpers. The order state is global, so a test that pays more
// than once sets g_postorder again first.
class PostingTest : public TenderTest {
protected:
    void SetUp() override {
        TenderTest::SetUp();
        open_order(7);
        put_line(1, 10.00);
        put_line(1, 5.25);
        total_the_order();
        g_postorder = 1;
        g_pref_A[kPrefVoiceFeedback] = 1; // spoken feedback
    }
    void pay(double amount, int16_t type) {
        g_lastpaymenttype = type;
        post_sale(amount);
    }
    bool in_folder(int folder, const std::string& name = "Sale-00007") {
        std::string path;
        return folder_file_path(folder, name, path) == 0;
    }
    // Reads the saved file, not the open order in memory. The "(none)" keeps a list that can't be
    // opened apart from an entry that is empty.
    std::string stored_entry(int folder, int k, const std::string& name = "Sale-00007") {
        CFIndexClear(kWorkList);
        if (open_list(folder, kWorkList, name) != 0) return "(none)";
        return CFIndexGet(kWorkList, k);
    }
    // The session journal's records of a transaction code.
    std::vector<std::string> journal(const std::string& code) {
        // A session file that is absent or unreadable gives an empty list, the same as a journal
        // without such records. The result holds field 3 of each matching row, with the leading
        // space of the stored number.
        std::vector<std::string> amounts;
        std::string path;
        if (folder_file_path(kActiveOrdersFolder, "_session", path) != 0) return amounts;
        if (read_dynamic_file(kJournalArray, path) != 0) return amounts;
        for (int32_t row = 1; row <= dyn_last(kJournalArray); ++row)
            if (journal_field(row, 12) == code) amounts.push_back(journal_field(row, 3));
        reset_journal_store();
        return amounts;
    }
};

TEST_F(PostingTest, CashOverTheBalancePostsWithChange) {
    g_pref_A[kPrefDisplayPole] = 1;
    g_prefstring_A[kPrefPoleMessage] = "Thanks";
    pay(20.00, kPaymentCash);
    // 20.00 paid on 15.25 gives 4.75 change. The journal and the totals below must hold the 15.25
    // applied to the order, not the 20.00 handed over.
    EXPECT_DOUBLE_EQ(g_change_amount, 4.75);
    EXPECT_EQ(g_change_message, "Change Due \r" + format_number(g_dollar, 4.75));
    EXPECT_EQ(g_showchange, 1);
    ASSERT_GE(pole_lines().size(), 2u);
    EXPECT_EQ(pole_lines().back(), std::make_pair(1, g_change_message));
    const auto& spoken = platform::test_spoken_texts();
    EXPECT_NE(std::find(spoken.begin(), spoken.end(), "Transaction complete "), spoken.end());

    EXPECT_FALSE(in_folder(kActiveOrdersFolder));
    ASSERT_TRUE(in_folder(kCompletedOrdersFolder));
    EXPECT_EQ(stored_entry(kCompletedOrdersFolder, 229), "Posted");
    EXPECT_EQ(record_field(stored_entry(kCompletedOrdersFolder, 311), 2), " 15.25");
    // One sell record for each of the two order lines, against a single payment record.
    EXPECT_EQ(journal("10-Sell").size(), 2u);
    EXPECT_EQ(journal("30-Payment"), std::vector<std::string>{" 15.25"});
    // Slot 47 is where cash counts; the same number is the entry in the payments file, so memory
    // and disk are compared.
    EXPECT_DOUBLE_EQ(g_payment_amount_A[47], 15.25);
    EXPECT_EQ(stored_entry(kActiveOrdersFolder, 47, kPaymentsFile), format_number(g_dollar, 15.25));
    const int day = daily_day_amount_entry(GetDayOfYearForCurrentDate());
    EXPECT_EQ(stored_entry(kDailyTotalsFolder, day, kDailyTotalsFile),
              format_number(g_dollar, 15.25));
    EXPECT_EQ(g_merge_transactions_to_logs, 1);
    EXPECT_EQ(g_postorder, 0); // reset for the next order
}

// The half hour after midnight belongs to slot 24 of the hourly totals, not slot 0. The clock is
// set before paying because the hour comes from the time of the payment.
TEST_F(PostingTest, APaymentJustAfterMidnightCountsInHour24) {
    DateTime t = date_time_of(stamp_now());
    t.hour = 0;
    t.minute = 30;
    platform::test_set_now_1904(seconds_of(t));
    pay(15.25, kPaymentCash);
    EXPECT_DOUBLE_EQ(g_hourly_totals_A[24], 15.25);
    EXPECT_EQ(g_hourly_visits_A[24], 1);
    EXPECT_DOUBLE_EQ(g_hourly_totals_A[0], 0);
}

TEST_F(PostingTest, APartialCardPaymentLeavesTheOrderOpenAndReopensCheckOut) {
    g_pref_A[kPrefReceiptWhenPosting] = 1;
    g_pref_A[kPrefReceiptPrinter] = 1;
    pay(10.00, 3);
    // 15.25 less 10.00. With a balance left, only the payment is journaled; the sell records wait
    // until the order posts.
    EXPECT_DOUBLE_EQ(g_balance, 5.25);
    EXPECT_EQ(g_array_A[kStatusTextSlot], "A Balance amount remains");
    EXPECT_EQ(g_sheet_alert, 1);
    EXPECT_EQ(g_menuNum, 3);
    EXPECT_EQ(g_menuItem, 15);
    EXPECT_EQ(g_print_invoice, 0); // the receipt request is withdrawn
    ASSERT_TRUE(in_folder(kActiveOrdersFolder));
    EXPECT_FALSE(in_folder(kCompletedOrdersFolder));
    EXPECT_EQ(stored_entry(kActiveOrdersFolder, 229), "Active");
    EXPECT_EQ(record_field(stored_entry(kActiveOrdersFolder, 311), 2), " 10");
    EXPECT_TRUE(journal("10-Sell").empty());
    EXPECT_EQ(journal("30-Payment"), std::vector<std::string>{" 10"});

    g_postorder = 1; // the rest, in cash
    // The first payment left the alert at 1, so it is cleared to let the second start as a fresh
    // payment.
    g_sheet_alert = 0;
    pay(5.25, kPaymentCash);
    EXPECT_TRUE(in_folder(kCompletedOrdersFolder));
    EXPECT_FALSE(in_folder(kActiveOrdersFolder));
    EXPECT_EQ(journal("30-Payment").size(), 2u);
    // The receipt withdrawn while a balance remained is requested once the 5.25 closes the order.
    EXPECT_EQ(g_print_invoice, 1);
    EXPECT_EQ(g_invoice_print_form, int16_t(g_pref_A[kPrefReceiptFormat]));
}

// The refusal must leave no trace: no payment entry in the order, no journal record and no move to
// the completed folder. With terms in the order table's cell 13, a charge of 5.00 posts the order
// although 10.25 is still open.
TEST_F(PostingTest, AStoreChargeWithoutTermsIsRefusedAndOneWithTermsPostsAtOnce) {
    pay(15.25, kPaymentStoreCharge);
    EXPECT_EQ(g_sheet_alert, 15);
    EXPECT_EQ(asked("Terms have not been established"), 1);
    EXPECT_FALSE(in_folder(kCompletedOrdersFolder));
    EXPECT_TRUE(entry(311).empty());
    EXPECT_TRUE(journal("30-Payment").empty());

    set_field_cell(13, kOrderTable, "Net 30");
    g_postorder = 1;
    g_sheet_alert = 0;
    pay(5.00, kPaymentStoreCharge); // posts although a balance is left
    EXPECT_TRUE(in_folder(kCompletedOrdersFolder));
    EXPECT_DOUBLE_EQ(g_payment_amount_A[49], 5.00);
}

// The second attempt is totaled and marked for posting like a new one, so the refusal rests on the
// order having been posted. The journal count, the cash total and the still empty entry 312 show
// that it added nothing.
TEST_F(PostingTest, PostingTwiceIsRefusedAndRecordsNothing) {
    pay(15.25, kPaymentCash);
    total_the_order();
    g_postorder = 1;
    pay(15.25, kPaymentCash);
    EXPECT_EQ(asked("This order has already been posted"), 1);
    EXPECT_EQ(journal("30-Payment").size(), 1u);
    EXPECT_DOUBLE_EQ(g_payment_amount_A[47], 15.25);
    EXPECT_TRUE(entry(312).empty());
}

TEST_F(PostingTest, AZeroAmountRecordsNoPaymentButStillPosts) {
    open_order(8);
    put_line(1, 0);
    total_the_order();
    g_postorder = 1;
    pay(0, kPaymentCash);
    EXPECT_TRUE(entry(311).empty());
    EXPECT_TRUE(in_folder(kCompletedOrdersFolder, "Sale-00008"));
    EXPECT_EQ(journal("30-Payment").size(), 0u);
    const auto& spoken = platform::test_spoken_texts();
    EXPECT_NE(std::find(spoken.begin(), spoken.end(), "Transaction complete "), spoken.end());
}

// With g_postorder at 0 the payment is recorded at once, but the order file stays in the active
// folder.
TEST_F(PostingTest, PaymentOnlyModeJournalsThePaymentAndKeepsTheOrderOpen) {
    g_postorder = 0;
    pay(6.00, kPaymentCash);
    EXPECT_TRUE(in_folder(kActiveOrdersFolder));
    EXPECT_FALSE(in_folder(kCompletedOrdersFolder));
    EXPECT_EQ(journal("30-Payment"), std::vector<std::string>{" 6"});
    EXPECT_EQ(stored_entry(kActiveOrdersFolder, 302), " 6");
}

TEST_F(PostingTest, TheDrawerKicksByItsCodeAndTheSerialPrinterKicksOnlyWithoutAReceipt) {
    // A pseudo terminal takes the place of the serial device, so the test can read back the exact
    // bytes sent.
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    platform::set_pref_text(kSerialDeviceSetting, pty.path);
    struct Case {
        int printer, code, receipt;
        std::string bytes;
    };
    // The first byte string is built with its length, 6, because it contains a zero byte at which
    // a plain literal would end.
    const Case cases[] = {
        {1, 6, 0, std::string("\x1b\x70\x00\x40\xf0\r", 6)},
        {1, 3, 1, "\x07\r"},
        {3, 3, 0, "\x07\r"}, // no receipt: posting kicks
        {3, 3, 1, ""},       // the receipt's head kicks
        {4, 4, 0, "--------\r"},
        {0, 6, 0, ""},
    };
    int number = 20;
    for (const Case& c : cases) {
        // The trace number packs the case into digits: printer 3, code 3 with a receipt shows as
        // 331.
        SCOPED_TRACE(c.printer * 100 + c.code * 10 + c.receipt);
        // Each case gets its own order, 21 to 26, because an order that has posted is refused a
        // second time.
        open_order(++number);
        put_line(1, 3.00);
        total_the_order();
        g_postorder = 1;
        g_pref_A[kPrefReceiptPrinter] = c.printer;
        g_pref_A[kPrefCashDrawer] = c.code;
        g_pref_A[kPrefReceiptWhenPosting] = c.receipt;
        pay(3.00, kPaymentCash);
        EXPECT_EQ(pty.read_all(), c.bytes);
    }
    platform::serial_close();
}

} // namespace
