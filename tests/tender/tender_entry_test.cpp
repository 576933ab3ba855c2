// The payment window's tender entry: keys, pad, quick tender, change, the payment-type buttons
// with customer credit and points, and where each payment type is routed.
#include "tender/tender_fixture.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/sheets.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "layout/control_clicks.h"
#include "orders/order_numbers.h"
#include "orders/payment_record.h"
#include "platform/controls.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/startup.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "tender/card_processing.h"
#include "tender/order_totals.h"
#include "tender/posting.h"
#include "tender/tender_entry.h"

namespace {

// Each test starts at check-out on order 7, a walk-in sale of 15.25. Contact C-1 stands ready with
// 3.00 of credit in field 81 and 120 points in field 82; at 0.10 a point those are worth 12.00.
class TenderEntryTest : public TenderTest {
protected:
    void SetUp() override {
        TenderTest::SetUp();
        save_record(4, "C-1", {{1, "C-1"}, {2, "Pat"}, {81, "3.00"}, {82, "120"}});
        g_prefstring_A[kPrefRedeemPointValue] = "0.10";
        order(15.25);
    }
    void TearDown() override {
        // A test may end with the payment window open or already closed, so it is closed only if
        // it still exists.
        if (platform::window_exists(kPaymentsWindow)) platform::close_window(kPaymentsWindow);
        TenderTest::TearDown();
    }
    // An open order of one line and check-out with the amount edit on the balance.
    void order(double total, const std::string& customer = "_SALES", int number = 7) {
        // The order of these calls matters: put_line copies the file name that open_order sets,
        // and the totals must include the line before check-out offers the balance.
        open_order(number, customer);
        put_line(1, total);
        total_the_order();
        checkout();
    }
    void checkout() {
        // Check-out starts with posting on. A test that wants a payment while the order stays open
        // sets this to 0 afterwards.
        g_postorder = 1;
        payment();
        // Forgets any command queued so far, so a later check of g_menuNum sees only what the
        // test's own action queued.
        g_menuNum = 0;
        // Entry starts afresh here; the pad and quick tender tests count on their first key
        // replacing the prefilled balance.
        g_firstpayment_key = 0;
        set_payment(20, format_number(g_dollar, g_balance));
    }
    // A release on control `control` of the payment window's button layer.
    void press(int16_t control) {
        platform::select_window(kPaymentsWindow);
        gAT = kPaymentsTab;
        g_controlrect_clicked = 1;
        ClickControl(control);
    }
    std::string edit_text() { return platform::control_text(kPaymentsWindow, kAmountEdit); }
    void type(const std::string& text) {
        // Emptied first, so the typed text replaces the prefilled balance and is not added to it.
        platform::set_control_text(kPaymentsWindow, kAmountEdit, "");
        platform::test_type_text(kPaymentsWindow, text);
    }
    // An order counts as posted once its file is found in folder 18; folder_file_path returns 0
    // when it finds one.
    bool posted(int number = 7) {
        std::string path;
        return folder_file_path(18, order_file_name(number, 0), path) == 0;
    }
    // Reads C-1 again from its stored record, so a test sees what was saved and not a value still
    // held in memory. The work list is overwritten.
    std::string contact_field(int k) {
        CFIndexClear(kWorkList);
        if (open_list(4, kWorkList, "C-1") != 0) return "(unreadable)";
        return CFIndexGet(kWorkList, k);
    }
};

TEST_F(TenderEntryTest, TypedAmountsTakeTheHundredthsRule) {
    struct Case {
        int cents_pref;
        const char* typed;
        double amount;
    };
    // With the preference on, digits without a point are hundredths: 1250 is 12.50 and 7 is 0.07,
    // while 12.5 keeps its own point. With it off, 1250 stays 1250.
    const Case cases[] = {{1, "1250", 12.50}, {1, "12.5", 12.5}, {0, "1250", 1250}, {1, "7", 0.07}};
    for (const Case& c : cases) {
        g_pref_A[kPrefPriceInCents] = c.cents_pref;
        EXPECT_DOUBLE_EQ(text_value(amount_in_hundredths(c.typed)), c.amount) << c.typed;
    }
    g_pref_A[kPrefPriceInCents] = 1;
    type("1250");
    g_postorder = 0; // payment only: the order stays open
    // Payment buttons are numbered 20 plus the payment type, so 21 is type 1. Entry 311 receives
    // the order's first payment, with the amount in its field 2.
    PaymentButton(21);
    EXPECT_EQ(payment_field(20), format_number(g_dollar, 12.50));
    EXPECT_EQ(record_field(entry(311), 2), " 12.5");
}

TEST_F(TenderEntryTest, ThePadReplacesThePrefilledBalanceThenAppends) {
    EXPECT_EQ(edit_text(), "15.25");
    // Each key acts on the text left by the one before, so the rows cannot be reordered. Key 10 is
    // the zero, 12 the point, 13 the minus sign, which is not added twice, and 11 clears the edit.
    const struct {
        int16_t key;
        const char* shows;
    } keys[] = {{2, "2"},      {10, "20"},    {12, "20."}, {5, "20.5"},
                {13, "-20.5"}, {13, "-20.5"}, {11, ""},    {9, "9"}};
    for (const auto& k : keys) {
        click_number_pad(k.key);
        EXPECT_EQ(edit_text(), k.shows) << "key " << k.key;
    }
}

TEST_F(TenderEntryTest, TheChangeShowsBeforeTheButtonIsPressed) {
    type("20.00");
    calculate_change();
    // 20.00 - 15.25 = 4.75. The 15.00 typed below is 0.25 short, and a short amount must give zero
    // change, not -0.25.
    EXPECT_DOUBLE_EQ(g_change_amount, 4.75);
    EXPECT_EQ(payment_field(19), format_number(g_dollar, 4.75));
    type("15.00");
    calculate_change();
    EXPECT_DOUBLE_EQ(g_change_amount, 0);
}

TEST_F(TenderEntryTest, AnExcessiveChangeIsRefusedAndCheckOutStartsAgain) {
    // The change would be 2000.00 - 15.25 = 1984.75. The refusal must come before anything is
    // recorded, hence no order file and no payment in entry 311.
    type("2000.00");
    calculate_change();
    press(21);
    EXPECT_EQ(asked("Excessive Change Amount"), 1);
    EXPECT_FALSE(posted());
    EXPECT_TRUE(entry(311).empty());
}

TEST_F(TenderEntryTest, QuickTenderPaysCashOnceItCoversTheBalance) {
    press(47); // 5.00 replaces the balance
    EXPECT_EQ(ltrim(edit_text()), "5.00");
    EXPECT_FALSE(posted());
    // 5.00 + 10.00 = 15.00 is still 0.25 short of 15.25, so the order must stay unposted here. The
    // next press posts it without a payment button.
    press(48); // + 10.00
    EXPECT_FALSE(posted());
    press(47); // + 5.00 = 20.00: covers 15.25
    EXPECT_TRUE(posted());
    EXPECT_DOUBLE_EQ(g_change_amount, 4.75);
}

TEST_F(TenderEntryTest, AnExactTenderWithBinaryLeftoversGivesNoChange) {
    // open_order empties the invoice list, so the 15.25 line from SetUp does not count in this
    // total.
    open_order(9);
    put_line(1, 0.1);
    // In binary 0.1 + 0.2 is slightly more than 0.3. Compared without rounding, a tender of 0.30
    // would fall short of the balance and the order would not post.
    put_line(1, 0.2);
    total_the_order();
    checkout();
    type("0.30");
    calculate_change();
    EXPECT_DOUBLE_EQ(g_change_amount, 0);
    PaymentButton(21);
    EXPECT_TRUE(posted(9));
    EXPECT_EQ(g_showchange, 0);
    EXPECT_TRUE(g_change_message.empty());
}

TEST_F(TenderEntryTest, PointsRedeemWhatTheAmountNeedsAndChangeTheCustomerOnlyWhenPosted) {
    order(5.00, "C-1", 8);
    platform::test_push_button_answer(1); // Yes, redeem
    PaymentButton(20 + kPaymentLoyaltyPoints);
    EXPECT_EQ(asked("point value available to use"), 1);
    // The balance kept in the payment record is the dollar value left: 120 points at 0.10 are
    // 12.00, less 5.00 is 7.
    EXPECT_EQ(record_field(entry(311), 6), "Balance  7");
    EXPECT_TRUE(posted(8));
    EXPECT_EQ(text_value(contact_field(82)), 70); // 120 points less 5.00 / 0.10
}

TEST_F(TenderEntryTest, CreditIsUsedUpToWhatTheCustomerHas) {
    order(10.00, "C-1", 8);
    g_postorder = 0; // a payment on account; the order stays open
    platform::test_push_button_answer(1);
    PaymentButton(20 + kPaymentCustomerCredit);
    EXPECT_EQ(asked("credit available in this customer's account"), 1);
    // The customer has 3.00 against a balance of 10.00, so the edit is lowered to 3.00. The button
    // only notes the change to the account as a delta; post_sale carries it out, leaving 3.00 -
    // 3.00 = 0.
    EXPECT_EQ(text_value(g_editfieldstring), 3.00);
    EXPECT_EQ(g_tender_contact_delta, -3.00);
    EXPECT_EQ(contact_field(81), "3.00"); // untouched until the payment is posted
    // post_sale takes the payment type from this global, so it is set before the call.
    g_lastpaymenttype = kPaymentCustomerCredit;
    post_sale(3.00);
    EXPECT_EQ(contact_field(81), " 0");
}

TEST_F(TenderEntryTest, ANegativeAmountAppliesTheCreditToTheAccountWhenPosted) {
    order(10.00, "C-1", 8);
    type("-4.00");
    platform::test_push_button_answer(1); // Apply Credit
    PaymentButton(20 + kPaymentCustomerCredit);
    EXPECT_EQ(asked("This order has a credit balance"), 1);
    // A negative tender reverses the sign: -4.00 adds 4.00 to the account, and the stored credit
    // goes from 3.00 to 7 on posting.
    EXPECT_EQ(g_tender_contact_delta, 4.00);
    g_lastpaymenttype = kPaymentCustomerCredit;
    post_sale(-4.00);
    EXPECT_EQ(contact_field(81), " 7");
}

TEST_F(TenderEntryTest, RefusedCreditAndPointsLeaveTheCustomerUntouched) {
    struct Case {
        const char* what;
        std::string customer;
        int16_t button;
        int answer;
        const char* note;
        Fields record;
    };
    // Button 39 redeems points and 32 uses credit. With the threshold of 2 set below, 10 points
    // are worth 1.00 and are refused, while 90 points are worth 9.00 and get as far as the
    // question, which is then cancelled. C-3 has no record saved, which makes it unreadable.
    const Case cases[] = {
        {"walk-in points", "_SALES", 39, 1, "Cannot Redeem", {}},
        {"walk-in credit", "_SALES", 32, 1, "Cannot use this Contact's Credit", {}},
        {"no credit", "C-2", 32, 1, "no credit amount", {{1, "C-2"}, {81, "0"}}},
        {"no point value", "C-2", 39, 1, "no dollar point value", {{1, "C-2"}, {82, "0"}}},
        {"below the minimum",
         "C-2",
         39,
         1,
         "not have enough point value",
         {{1, "C-2"}, {82, "10"}}},
        {"No to the credit", "C-2", 32, 2, "credit available", {{1, "C-2"}, {81, "9"}}},
        {"Cancel to the points", "C-2", 39, 2, "point value available", {{1, "C-2"}, {82, "90"}}},
        {"unreadable record", "C-3", 32, 1, "cannot be read", {}},
    };
    g_prefstring_A[kPrefRedeemThreshold] = "2";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.record.empty()) save_record(4, c.customer, c.record);
        order(5.00, c.customer, 8);
        // Cleared for each case, so a dialog from an earlier one cannot satisfy the check on the
        // note.
        platform::test_clear_asked_dialogs();
        platform::test_push_button_answer(c.answer);
        PaymentButton(c.button);
        EXPECT_GE(asked(c.note), 1);
        EXPECT_TRUE(entry(311).empty());
        EXPECT_TRUE(g_tender_contact_id.empty());
        EXPECT_EQ(g_menuNum, 3); // back to check-out
        EXPECT_EQ(g_menuItem, 15);
        // Cases with a record compare the stored fields with the table, which shows that the
        // refusal wrote nothing back.
        if (!c.record.empty()) {
            CFIndexClear(kWorkList);
            ASSERT_EQ(open_list(4, kWorkList, c.customer), 0);
            for (const auto& [k, text] : c.record)
                EXPECT_EQ(CFIndexGet(kWorkList, k), text);
        }
    }
}

TEST_F(TenderEntryTest, PaymentTypesAreRoutedByKindAndPreference) {
    struct Case {
        const char* what;
        int16_t type;
        int card_route;
        int no_details;
        const char* typed;
        int16_t queued; // command queued (0: none)
        bool details;   // the payment details window was asked for
        bool posts;
    };
    const Case cases[] = {
        {"gateway card", 2, 4, 0, "15.25", 31001, false, false},
        {"gateway debit", 7, 4, 0, "15.25", 31007, false, false},
        {"gateway PIN pad", kPaymentPinPadCard, 4, 0, "15.25", 31117, false, false},
        {"card with details", 3, 0, 0, "15.25", 0, true, false},
        {"card without details", 3, 0, 1, "15.25", 0, false, true},
        {"cheque", 9, 0, 0, "15.25", 0, true, false},
        {"coupon, no amount", 10, 0, 0, "0", 0, false, false},
        {"paid out", 16, 0, 0, "15.25", 0, false, true},
    };
    // Every case gets its own order number, from 31 up, so posted() cannot find the file of an
    // earlier case.
    int number = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        order(15.25, "_SALES", ++number);
        g_pref_A[kPrefCardProcessorKind] = c.card_route;
        g_pref_A[kPrefNoCardInfo] = c.no_details;
        type(c.typed);
        PaymentButton(int16_t(20 + c.type));
        // Check-out inside order() reset the command to 0, so a number here comes from this
        // button. Route 4 queues a command for the card types and posts nothing yet.
        EXPECT_EQ(g_menuNum, c.queued);
        EXPECT_EQ(posted(number), c.posts);
        EXPECT_TRUE(c.posts || entry(311).empty()); // nothing paid yet
    }
}

TEST_F(TenderEntryTest, ACardPaymentCannotExceedTheBalance) {
    g_pref_A[kPrefNoCardInfo] = 1; // straight to posting once the amount is right
    type("30.00");
    platform::test_push_button_answer(1); // OK: lower it to the balance
    PaymentButton(22);
    EXPECT_EQ(asked("cannot exceed the balance due"), 1);
    EXPECT_DOUBLE_EQ(g_last_payment_amount, 0); // posted and reset
    EXPECT_TRUE(posted());
    // The record holds the lowered amount, 15.25, not the 30.00 typed.
    EXPECT_EQ(record_field(entry(311), 2), " 15.25");

    // The first order is already posted, so the other answer is tried on a new one, which must
    // stay open and return to check-out.
    order(15.25, "_SALES", 8);
    type("30.00");
    platform::test_push_button_answer(2); // Enter Payment
    PaymentButton(22);
    EXPECT_FALSE(posted(8));
    EXPECT_EQ(g_menuNum, 3);
}

// A payment too large for its type asks to lower it; the sheet's OK (codes 15 and 52) makes the
// payment amount the balance due, in the edit and the amount field, and checks out again.
TEST_F(TenderEntryTest, TheSheetsOKMakesThePaymentAmountTheBalanceDue) {
    for (int16_t code : {int16_t(15), int16_t(52)}) {
        SCOPED_TRACE(code);
        type("30.00");
        payment_edit_done(20);
        // Confirms that 30.00 was taken from the edit first; otherwise the 15.25 below would not
        // prove that OK changed it.
        ASSERT_DOUBLE_EQ(g_last_payment_amount, 30.00);
        // The alert code is set by hand, as if its sheet were showing, before the sheet is
        // dismissed with OK.
        g_sheet_alert = code;
        SheetDismissed(kSheetOK);
        EXPECT_DOUBLE_EQ(g_last_payment_amount, 15.25);
        EXPECT_EQ(edit_text(), "15.25");
        EXPECT_EQ(ltrim(field_cell(20, kPaymentsTab)), "15.25");
        EXPECT_EQ(g_menuNum, kCommandMenu);
        EXPECT_EQ(g_menuItem, kCommandFinishOrder);
        // Removes the queued check-out, so the second code has to queue its own.
        queue_command(kNoCommand, 0);
    }
}

} // namespace

namespace {

TEST_F(TenderEntryTest, TypingTheAmountAndReturnPaysCashWithItsChange) {
    // Here the amount arrives as key events through the event loop, not through direct calls, so
    // the handlers are installed before the first key.
    install_vectors();
    platform::select_window(kPaymentsWindow);
    gactiveWnd = kPaymentsWindow;
    platform::set_control_text(kPaymentsWindow, kAmountEdit, "");
    for (char c : std::string("20.00"))
        platform::test_press_key(kPaymentsWindow, c);
    // Pumped before Return is pressed, so the edit can be checked while the order is still open.
    platform::test_pump_events(20);
    EXPECT_EQ(edit_text(), "20.00");
    // 13 is the carriage return character, the Return key.
    platform::test_press_key(kPaymentsWindow, 13);
    platform::test_pump_events(20);
    EXPECT_TRUE(posted());
    // The payment is recorded as the 15.25 owed, not the 20.00 handed over; the 4.75 appears only
    // in the change message.
    EXPECT_EQ(record_field(entry(311), 2), " 15.25");
    EXPECT_EQ(g_change_message, "Change Due \r" + format_number(g_dollar, 4.75));
}

} // namespace
