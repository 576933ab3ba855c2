// The internal commands 222-285 and 2775, queued and dispatched as the main loop does.
#include "common/command_numbers.h"
#include "common/swipe_capture.h"
#include "tender/tender_fixture.h"

#include "common/card_tracks.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/sheets.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "drawer/serial_devices.h"
#include "orders/order_numbers.h"
#include "orders/payment_record.h"
#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/prefs.h"
#include "platform/serial.h"
#include "platform/testing_gui.h"
#include "platform/unbuilt.h"
#include "platform/windows.h"
#include "shell/commands.h"
#include "shell/globals.h"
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
#include "touchkeys/touchkeys_state.h"

namespace {

// Every test starts with order 7 open and totalled at one line of 12.50, sets the globals a
// command reads, runs the command by its number and then looks at globals, order entries, windows,
// dialogs and files for the result.
class InternalCommandsTest : public TenderTest {
protected:
    void SetUp() override {
        TenderTest::SetUp();
        open_order(7);
        put_line(1, 12.50);
        total_the_order();
    }
    // Undoes what a test here may leave behind, a payments window or a raised quit flag, before
    // the base fixture takes its own state down.
    void TearDown() override {
        if (platform::window_exists(kPaymentsWindow)) platform::close_window(kPaymentsWindow);
        platform::set_quit_requested(false);
        TenderTest::TearDown();
    }
    // queue_command only stores the command and menu_actions carries it out, so its effects can be
    // checked as soon as run returns. Tests then read a follow-up command from g_menuNum and
    // g_menuItem.
    void run(int16_t number, int16_t item = 0) {
        queue_command(number, item);
        menu_actions();
    }
    bool console_has(const std::string& text) {
        return read_text_file(home + "/console.log").find(text) != std::string::npos;
    }
    // The order counts as posted when its file is found in folder 18, where the lookup returns 0.
    // This looks at the disk and not at the flags the commands set.
    bool posted(int number = 7) {
        std::string path;
        return folder_file_path(18, order_file_name(number, 0), path) == 0;
    }
};

// Entry 306 must still contain 1111 but neither the whole card number nor 2512, the expiry digits
// of the track.
TEST_F(InternalCommandsTest, ASwipedCardIsKeptMaskedWithoutItsExpiry) {
    gOnline = 1;
    g_balance = 12.50;
    g_last_payment_amount = 12.50;
    g_valid_creditcard_scanned = 1;
    g_cctrackdata = "%B4111111111111111^DOE/JOHN^2512101000000000?";
    run(225);
    const std::string card = entry(306);
    EXPECT_NE(card.find("1111"), std::string::npos);
    EXPECT_EQ(card.find("4111111111111111"), std::string::npos);
    EXPECT_EQ(card.find("2512"), std::string::npos);
    EXPECT_TRUE(entry(362).empty()); // never a number or a track
    EXPECT_EQ(g_paymentrequest, 2);
    EXPECT_TRUE(platform::window_exists(kPaymentDetailsWindow));

    // A second swipe while one is prepared opens no second details window.
    platform::close_window(kPaymentDetailsWindow);
    // The details window was closed just before, so one found after this run could only have been
    // opened by the second swipe. The swipe globals are set again as for a fresh swipe.
    g_valid_creditcard_scanned = 1;
    g_cctrackdata = "%B4111111111111111^DOE/JOHN^2512101000000000?";
    run(225);
    EXPECT_FALSE(platform::window_exists(kPaymentDetailsWindow));
    EXPECT_EQ(g_paymentrequest, 2);
}

// Each refusal must set g_auth_failed, show its own message exactly once and leave entry 311
// empty. The over-tender row offers 20.00 against a balance of 12.50; the others offer exactly the
// balance, so the amount cannot be what refuses them.
TEST_F(InternalCommandsTest, ASwipeIsRefusedWhenShortOrAboveTheBalance) {
    struct Case {
        const char* what;
        int16_t valid;
        std::string track;
        double amount;
        const char* says;
    };
    const Case cases[] = {
        {"no swipe", 0, "", 12.50, "Unsupported Card Type"},
        {"too short", 1, "%B4111^X?", 12.50, "Unsupported Card Type"},
        {"over-tender", 1, "%B4111111111111111^DOE/JOHN^2512101?", 20.00, "Overtender "},
        {"not a credit card", 1, "%B60111111111111111^DOE/JOHN^2512101?", 12.50,
         "This is not a credit card"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Dialogs and flags are reset for each row, or a message or a g_auth_failed of 1 from the
        // row before could satisfy this row's checks.
        platform::test_clear_asked_dialogs();
        g_balance = 12.50;
        g_paymentrequest = 0;
        g_auth_failed = 0;
        g_last_payment_amount = c.amount;
        g_valid_creditcard_scanned = c.valid;
        g_cctrackdata = c.track;
        run(225);
        EXPECT_EQ(g_auth_failed, 1);
        EXPECT_EQ(asked(c.says), 1);
        EXPECT_TRUE(entry(311).empty());
    }
    // The spoken texts are searched once for the whole loop, so this shows that the phrase was
    // spoken but not by which row.
    const auto& spoken = platform::test_spoken_texts();
    EXPECT_NE(std::find(spoken.begin(), spoken.end(), "Over payment not allowed"), spoken.end());
}

// Both payments run with gOnline at 0. Type 2 is declined because card processing is on, while
// type 9 posts the same order afterwards, which also shows that a declined card leaves the order
// payable.
TEST_F(InternalCommandsTest, CardPaymentsNeedTheCardRouteAndOtherTendersPostOffline) {
    // A card with card processing on goes online: offline it is declined, nothing posted.
    gAT = kSalesOrderTab;
    g_pref_A[kPrefCardProcessor] = 1;
    gOnline = 0;
    g_lastpaymenttype = 2;
    run(226);
    // g_postorder is 1 here although nothing was posted, so the flag alone does not tell that a
    // sale went through; the file in the completed folder does.
    EXPECT_EQ(g_postorder, 1);
    // rfind from position 0 can match only at the start, so this checks for a prefix.
    EXPECT_EQ(payment_field(21).rfind("Declined ", 0), 0u);
    EXPECT_FALSE(posted());
    EXPECT_EQ(g_menuNum, 3); // a balance remains: check-out again
    EXPECT_EQ(g_menuItem, 15);

    // A cheque never goes online: the details window's OK posts it offline.
    g_lastpaymenttype = 9;
    g_auth_failed = 0;
    g_last_payment_amount = 12.50;
    run(240);
    EXPECT_TRUE(posted());
}

// A pseudo-terminal stands in for the serial device and shows the exact bytes sent. Printer kinds
// 3 and 1 get different sequences, and with security on and nobody authenticated the same command
// must send nothing.
TEST_F(InternalCommandsTest, TheCashDrawerOpensByTheReceiptPrinterKindAfterAuthorisation) {
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    platform::set_pref_text(kSerialDeviceSetting, pty.path);
    const auto sent = [&] { return pty.read_all(20); };
    g_pref_A[kPrefReceiptPrinter] = 3;
    run(239);
    EXPECT_EQ(sent(), "\x07\r");
    EXPECT_EQ(g_authenticated, 0);

    g_pref_A[kPrefReceiptPrinter] = 1;
    g_pref_A[kPrefCashDrawer] = 6;
    run(239);
    // The length is given because the third byte is zero, where a string made from the bare
    // literal would end.
    EXPECT_EQ(sent(), std::string("\x1b\x70\x00\x40\xf0\r", 6));

    g_security_enabled = 1; // nobody authenticated: level 15 is asked for, nothing is sent
    g_authenticated = 0;
    run(239);
    EXPECT_EQ(g_authentication_level, 15);
    EXPECT_EQ(sent(), "");
    // The port is closed and gComPort zeroed while the pseudo-terminal still exists; pty closes
    // its own side when the test returns.
    platform::serial_close();
    gComPort = 0;
}

// A missing file must leave the totals in memory alone, so the 3 survives the first run.
// Afterwards one list fills three tables: entry 47 goes to payment amount 47, entry 113 to hourly
// total 13 (113 - 100) and entry 137 to hourly visits 13 (137 - 124).
TEST_F(InternalCommandsTest, PaymentTotalsLoadFromTheirFileAndStayWhenItCannotBeRead) {
    g_payment_amount_A[47] = 3;
    gAT = kHomeTab;
    run(246); // no file yet
    EXPECT_DOUBLE_EQ(g_payment_amount_A[47], 3);
    EXPECT_EQ(gAT, kSalesOrderTab);
    CFIndexClear(kWorkList);
    // The values are padded with spaces on the left, so loading must read past them to get 42.10.
    CFIndexSet(kWorkList, 47, "     42.10");
    CFIndexSet(kWorkList, 113, "      8.00");
    CFIndexSet(kWorkList, 137, "    2");
    ASSERT_EQ(save_list(kWorkList, kPaymentsFile, 20), 0);
    run(246);
    EXPECT_DOUBLE_EQ(g_payment_amount_A[47], 42.10);
    EXPECT_DOUBLE_EQ(g_hourly_totals_A[13], 8.00);
    EXPECT_EQ(g_hourly_visits_A[13], 2);
}

TEST_F(InternalCommandsTest, EnterPaymentPlacesTheBalanceOnlyWhenSomethingIsDue) {
    g_pref_A[kPrefVoiceFeedback] = 1;
    platform::create_window(kPaymentsWindow, platform::WindowKind::Document, {50, 50, 650, 850},
                            "Payments");
    // The zero balance has to be tried first: both runs share one window, and an amount field made
    // by the other run would still be there.
    g_balance = 0;
    run(279);
    EXPECT_FALSE(platform::control_exists(kPaymentsWindow, kAmountEdit));
    g_balance = 0.50;
    // Set to 1 so that the 0 expected below can only come from the command.
    g_firstpayment_key = 1;
    run(279);
    EXPECT_EQ(platform::control_text(kPaymentsWindow, kAmountEdit), "0.50");
    EXPECT_EQ(g_editfield, 20);
    EXPECT_EQ(g_firstpayment_key, 0);
    const auto& spoken = platform::test_spoken_texts();
    EXPECT_NE(std::find(spoken.begin(), spoken.end(), "Enter payment"), spoken.end());
}

// The order is 12.50 in each row. A key of 20.00 posts with 7.50 change, and one of 10.00 falls
// short and only raises the message. With 5.00 already paid, 7.50 is just enough, which shows that
// the key is compared with what remains due and not with the order's total.
TEST_F(InternalCommandsTest, FastPayComparesWithTheBalance) {
    struct Case {
        const char* what;
        double paid_before;
        const char* key_price;
        bool posts;
        double change;
    };
    const Case cases[] = {
        {"equal", 0, "12.50", true, 0},
        {"above", 0, "20.00", true, 7.50},
        {"below", 0, "10.00", false, 0},
        {"after a partial payment", 5.00, "7.50", true, 0},
    };
    int number = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows use orders 41 to 44, so posted() cannot find a file left by an earlier row.
        open_order(++number);
        put_line(1, 12.50);
        total_the_order();
        if (c.paid_before > 0) {
            // A part payment, made with g_postorder at 0. The order is totalled again after it so
            // that the balance becomes 12.50 - 5.00 = 7.50 before the key is pressed.
            g_postorder = 0;
            g_lastpaymenttype = kPaymentCash;
            post_sale(c.paid_before);
            total_the_order();
        }
        platform::test_clear_asked_dialogs();
        g_tp_price = c.key_price;
        run(285);
        EXPECT_EQ(posted(number), c.posts);
        EXPECT_EQ(asked("The Order Total is greater than Fast Pay amount"), c.posts ? 0 : 1);
        if (c.posts) {
            EXPECT_DOUBLE_EQ(g_change_amount, c.change);
        }
    }
}

// The unreadable contact goes first, while the order still has its walk-in name and 237 has not
// been queued; after C-9 neither check could tell a failed assignment from the earlier good one.
TEST_F(InternalCommandsTest, AssigningAContactThatCannotBeReadLeavesTheOrderAsItWas) {
    // Entry 14 is "0" to try the lower limit: it reaches the order as 1. Entry 24 becomes order
    // field 13, and entry 15 the customer's tax level.
    save_record(4, "C-9", {{1, "C-9"}, {2, "Nine Ltd"}, {14, "0"}, {15, "2"}, {24, "Net 7"}});
    g_cust_id = "NOPE";
    run(234);
    EXPECT_EQ(order_field(2), "Walk-in customer");
    EXPECT_NE(g_menuNum, 237);

    g_cust_id = "C-9";
    run(234);
    EXPECT_EQ(order_field(2), "Nine Ltd");
    EXPECT_EQ(entry(202), "Nine Ltd");
    EXPECT_EQ(order_field(14), "1"); // a level below 1 becomes 1
    EXPECT_EQ(order_field(13), "Net 7");
    EXPECT_EQ(g_customer_tax_level, 2);
    EXPECT_EQ(g_menuNum, 237);
}

// The same command runs twice and only g_notstarted differs: at 1 the quit flag stays down, at 0
// it goes up. TearDown lowers it again.
TEST_F(InternalCommandsTest, FileOpenQuitsThroughTheQuitFlagOnceStarted) {
    g_notstarted = 1;
    run(277);
    EXPECT_FALSE(platform::quit_requested());
    g_notstarted = 0;
    run(277);
    EXPECT_TRUE(platform::quit_requested());
}

TEST_F(InternalCommandsTest, TheKeyboardsCloseKeyEndsTheEditOfTheRecordWindows) {
    platform::create_window(kPaymentsWindow, platform::WindowKind::Document, {50, 50, 650, 850},
                            "Payments");
    platform::select_window(kPaymentsWindow);
    // Both globals start at the opposite of what is expected, so a command that did nothing would
    // fail both checks.
    g_numberonly = 1;
    gWR = 0;
    run(2775);
    EXPECT_EQ(g_numberonly, 0);
    EXPECT_EQ(gWR, 1);
}

} // namespace
