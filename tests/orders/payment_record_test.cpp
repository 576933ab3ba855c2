// The payment record: balance, paid, tendered and change, the record's fields and masked card
// text, the running totals by payment type, the day totals, and what is refused.
#include "common/dates.h"
#include "common/open_order.h"
#include "common/sheets.h"
#include "orders/order_fixture.h"
#include "storage/folders.h"

namespace {

// Tests begin with a new sale of 15.25 of which nothing is paid. Total and balance are set
// directly, without order lines, so the amounts in a test depend on its payments alone.
class PaymentRecord : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        open_sale();
        // This name is what the payment record carries in its fifth field.
        set_field_cell(31, 3, "Ann");
        g_total_order = 15.25;
        g_balance = 15.25;
    }
    // Payments are counted from 1, so payment(1) is the entry at kFirstPaymentEntry itself.
    std::string payment(int n) { return entry(kFirstPaymentEntry + n - 1); }
    // Reloads the totals file into array 9 and picks the entry for today, so it checks what was
    // saved rather than a value in memory.
    double day_total_now() {
        EXPECT_EQ(open_list(5, 9, kDailyTotalsFile), 0);
        return text_value(CFIndexGet(9, daily_day_amount_entry(GetDayOfYearForCurrentDate())));
    }
};

} // namespace

TEST_F(PaymentRecord, TendersKeepBalancePaidTenderedAndChange) {
    // The amount recorded is what pays the order, not what was handed over: 20.00 against 15.25
    // records 15.25, shows 20.00 as tendered and gives 4.75 change. Money paid out is recorded as
    // a negative amount, in the paid and tendered entries as well as in the totals.
    struct Case {
        const char* what;
        double total;
        std::vector<std::pair<std::string, int16_t>> payments; // amount, type
        const char* amount;                                    // field 2 of the last record
        const char* card_text;                                 // field 6 of the last record
        double change;
        double balance;
        const char* paid;     // entry 302
        const char* tendered; // entry 308
        // Index into g_payment_amount_A for the type used. Types 1 and 13 share slot 47, type 9
        // uses 43 and type 16 uses 50, while slot 99 sums over the types.
        int slot;
        double slot_total;
        double all_total; // slot 99
    } cases[] = {
        {"cash 20.00 against 15.25",
         15.25,
         {{"20.00", 1}},
         " 15.25",
         "20.00  change : 4.75",
         4.75,
         0,
         " 15.25",
         "     20.00",
         47,
         15.25,
         15.25},
        {"exact cash",
         15.25,
         {{"15.25", 1}},
         " 15.25",
         "Cash",
         0,
         0,
         " 15.25",
         "     15.25",
         47,
         15.25,
         15.25},
        {"0.10 and 0.20 paid with 0.30",
         0.30,
         {{"0.10", 1}, {"0.20", 1}},
         " 0.2",
         "Cash",
         0,
         0,
         " 0.3",
         "      0.30",
         47,
         0.30,
         0.30},
        {"cheque with change",
         15.25,
         {{"16.00", 9}},
         " 15.25",
         "1234 16.00  change : 0.75",
         0.75,
         0,
         " 15.25",
         "     16.00",
         43,
         15.25,
         15.25},
        {"paid out", 15.25, {{"10", 16}}, "-10", "", 0, 5.25, "-10", "    -10.00", 50, -10, -10},
        {"type 13 counts as cash",
         15.25,
         {{"5.00", 13}},
         " 5",
         "",
         0,
         10.25,
         " 5",
         "      5.00",
         47,
         5,
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_sale();
        // These totals run on from order to order, so opening a new sale is not relied on to clear
        // them. Without this a case would see the sums of those before it.
        g_payment_amount_A.fill(0);
        g_total_order = c.total;
        g_balance = c.total;
        for (const auto& [amount, type] : c.payments) {
            // This text is put in front of the tendered amount, giving "1234 16.00  change : 0.75"
            // in the record.
            if (type == 9) g_creditcardnumber = "1234 ";
            ASSERT_EQ(add_payment(amount, type, 0), kPaymentRecorded);
        }
        int n = int(c.payments.size());
        EXPECT_EQ(record_field(payment(n), 2), c.amount);
        EXPECT_EQ(record_field(payment(n), 6), c.card_text);
        EXPECT_NEAR(g_change_amount, c.change, 1e-9);
        EXPECT_NEAR(g_balance, c.balance, 1e-9);
        // Compared exactly, unlike the globals above. In binary arithmetic 0.30 - 0.10 - 0.20
        // leaves a tiny remainder, and the record must still say 0.
        EXPECT_EQ(text_value(record_field(payment(n), 3)), c.balance);
        EXPECT_EQ(entry(302), c.paid);
        EXPECT_EQ(entry(308), c.tendered);
        EXPECT_EQ(entry(307), format_number(g_dollar, c.change));
        EXPECT_NEAR(g_payment_amount_A[size_t(c.slot)], c.slot_total, 1e-9);
        EXPECT_NEAR(g_payment_amount_A[99], c.all_total, 1e-9);
        EXPECT_TRUE(money_is_zero(g_balance) == (c.balance == 0));
        // Points at the entry of the newest payment, so after two payments it is one past the
        // first.
        EXPECT_EQ(gLastPaymentArray, kFirstPaymentEntry + n - 1);
    }
}

TEST_F(PaymentRecord, RecordFields) {
    // The fourth field of the record is this text followed by a dash and the time, so the check
    // below needs the clock to stand at 10:30:00.
    set_field_cell(25, 3, "12/20/26    3850000000");
    // The name of type 1 is taken from this label, and it reaches the record, g_lastpayment_type
    // and the table of type names.
    set_field_label(21, 14, "Cash drawer");
    ASSERT_EQ(add_payment("20.00", 1, 0), kPaymentRecorded);
    std::string record = payment(1);
    // Each of the thirteen fields ends with a tab. Fields 7, 8, 12 and 13 hold a dash when there
    // is nothing to put in them, so they are not empty.
    EXPECT_EQ(count_tabs(record), 13);
    EXPECT_EQ(record_field(record, 1), "Cash drawer");
    EXPECT_EQ(record_field(record, 4), "12/20/26    3850000000 -10:30:00");
    EXPECT_EQ(record_field(record, 5), "Ann");
    EXPECT_EQ(record_field(record, 7), "-");
    EXPECT_EQ(record_field(record, 8), "-");
    EXPECT_EQ(record_field(record, 10), " 0");
    EXPECT_EQ(record_field(record, 11), " 0");
    EXPECT_EQ(record_field(record, 12), "-");
    EXPECT_EQ(record_field(record, 13), "-");
    EXPECT_EQ(entry(300), "-+-\r");
    EXPECT_EQ(entry(305), "\r");
    EXPECT_EQ(g_lastpayment_type, "Cash drawer");
    EXPECT_EQ(g_payment_type_A[1], "Cash drawer");
    // Both are padded to ten characters: the change of 4.75 in cell 19 and the 15.25 that was paid
    // in cell 20.
    EXPECT_EQ(field_cell(19, 4), "      4.75");
    EXPECT_EQ(field_cell(20, 4), "     15.25");
}

TEST_F(PaymentRecord, NamelessTypesTakeTheirSlotsLabel) {
    // Type 17 has no name of its own and is called by its number, while type 30 falls under
    // Others.
    struct Case {
        int16_t type;
        const char* name;
    } cases[] = {{2, "Visa"}, {11, "Gift Certificate"}, {17, "Type 17"}, {30, "Others"}};
    for (const Case& c : cases)
        EXPECT_EQ(payment_type_name(c.type), c.name) << c.type;
}

TEST_F(PaymentRecord, CardNumbersAreNeverStored) {
    // A long digit run becomes ten x characters and its last four digits, with spaces or dashes
    // inside it dropped. Text around the number is kept, as in the type 14 case, and a short
    // number such as the 25 of the coupon is left as it is.
    struct Case {
        int16_t type;
        const char* card_text;
        const char* stored;
    } cases[] = {
        {2, "4111111111111111", "xxxxxxxxxx1111"},
        {7, "5500 0000 0000 0004", "xxxxxxxxxx0004"},
        {11, "6001-2345-6789-0123", "xxxxxxxxxx0123"}, // gift cards too
        {10, "Coupon 25 percent off", "Coupon 25 percent off"},
        {14, "ref 4111111111111111 x", "ref xxxxxxxxxx1111 x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card_text);
        // Set anew for each case, so a payment of 1.00 is well below the balance and no change
        // text gets into field 6.
        g_balance = g_total_order = 100;
        g_creditcardnumber = c.card_text;
        g_ccExpiration = "1227";
        ASSERT_EQ(add_payment("1.00", c.type, 0), kPaymentRecorded);
        // The payments pile up in one order, so the newest is found through gLastPaymentArray
        // rather than by a fixed number.
        std::string record = entry(gLastPaymentArray);
        EXPECT_EQ(record_field(record, 6), c.stored);
        // Field 9 stays empty although an expiry was given, and the card globals are emptied after
        // recording so that the next payment cannot pick them up.
        EXPECT_EQ(record_field(record, 9), "");
        EXPECT_EQ(g_creditcardnumber, "");
        EXPECT_EQ(g_ccExpiration, "");
    }
}

TEST_F(PaymentRecord, StoreChargeNeedsTerms) {
    // Set to 1 to show that a refused store charge also takes back the request to post the order.
    g_postorder = 1;
    EXPECT_EQ(add_payment("15.25", kPaymentStoreCharge, 0), kPaymentNoTerms);
    EXPECT_EQ(g_sheet_alert, 15);
    EXPECT_EQ(g_postorder, 0);
    EXPECT_EQ(payment(1), "");
    EXPECT_DOUBLE_EQ(g_balance, 15.25);

    // Terms of "cash" are refused just like empty terms, since they give no credit.
    set_field_cell(13, 3, "cash");
    EXPECT_EQ(add_payment("15.25", kPaymentStoreCharge, 0), kPaymentNoTerms);

    set_field_cell(13, 3, "Net 30");
    g_total_order = 15.25;
    ASSERT_EQ(add_payment("15.25", kPaymentStoreCharge, 0), kPaymentRecorded);
    // The balance stays at 15.25 and the paid entry at 0, while slot 49 still counts the charge.
    EXPECT_DOUBLE_EQ(g_balance, 15.25); // the whole order goes on account
    EXPECT_EQ(entry(302), " 0");
    EXPECT_NEAR(g_payment_amount_A[49], 15.25, 1e-9);
}

TEST_F(PaymentRecord, TheFiftyFirstPaymentIsRefusedBeforeAnythingChanges) {
    // Fifty payments of 1.00 against 100 leave a balance of 50, so the next one is refused for
    // lack of room and not because the order is paid.
    g_total_order = g_balance = 100;
    for (int n = 1; n <= 50; ++n)
        ASSERT_EQ(add_payment("1.00", 1, 0), kPaymentRecorded);
    // Kept before the refused call, to show that the running total does not move with it.
    double all = g_payment_amount_A[99];
    platform::test_clear_asked_dialogs();
    EXPECT_EQ(add_payment("1.00", 1, 0), kPaymentListFull);
    EXPECT_EQ(platform::test_asked_dialogs().size(), 1u);
    EXPECT_DOUBLE_EQ(g_balance, 50);
    EXPECT_EQ(entry(302), " 50");
    EXPECT_DOUBLE_EQ(g_payment_amount_A[99], all);
}

TEST_F(PaymentRecord, APreAuthorisationIsRecordedButTakesNoMoney) {
    g_creditcardnumber = "4111111111111111";
    g_approvalcode = "A1B2";
    g_authpayresponse = "APPROVED";
    ASSERT_EQ(add_payment("50.00", 2, kPaymentModePreAuthorisation), kPaymentRecorded);
    std::string record = payment(1);
    // A request for 50.00 is recorded as 60, in the amount field and again in field 11. Field 10
    // holds the mode, 4 here against 0 for an ordinary payment.
    EXPECT_EQ(record_field(record, 2), " 60");
    EXPECT_EQ(record_field(record, 11), " 60");
    EXPECT_EQ(record_field(record, 10), " 4");
    EXPECT_EQ(record_field(record, 6), "xxxxxxxxxx1111");
    EXPECT_EQ(record_field(record, 8), "A1B2");
    // The order still owes its full 15.25, and the paid and tendered entries are not even started,
    // so they are empty rather than 0.
    EXPECT_DOUBLE_EQ(g_balance, 15.25);
    EXPECT_EQ(entry(302), "");
    EXPECT_EQ(entry(308), "");
    EXPECT_DOUBLE_EQ(g_payment_amount_A[35], 0);
    EXPECT_DOUBLE_EQ(g_payment_amount_A[99], 0);
    std::string path;
    EXPECT_NE(folder_file_path(5, kDailyTotalsFile, path), 0); // no day total written
}

TEST_F(PaymentRecord, DayTotalsTakeTheAmountRecorded) {
    ASSERT_EQ(add_payment("20.00", 1, 0), kPaymentRecorded); // 15.25 of it pays
    EXPECT_DOUBLE_EQ(day_total_now(), 15.25);
    g_total_order = g_balance = 10;
    // The day total goes on across orders: 15.25 from the first sale less the 4 paid out in this
    // one makes 11.25.
    open_sale();
    g_total_order = g_balance = 10;
    ASSERT_EQ(add_payment("4", kPaymentPaidOut, 0), kPaymentRecorded);
    EXPECT_DOUBLE_EQ(day_total_now(), 11.25);
    // A card kept on file records nothing in the totals.
    ASSERT_EQ(add_payment("0", 2, kPaymentModeCardOnFile), kPaymentRecorded);
    EXPECT_DOUBLE_EQ(day_total_now(), 11.25);
}

TEST_F(PaymentRecord, AuthorisingWithoutACardAsksForIt) {
    // The text is not usable as card data and no card is on file, so one dialog appears and no
    // payment entry is written.
    authorize_cc(50, "short");
    ASSERT_EQ(platform::test_asked_dialogs().size(), 1u);
    EXPECT_EQ(platform::test_asked_dialogs()[0].title, "No card data present");
    EXPECT_EQ(payment(1), "");

    // A card on file goes to the card route by its reference; no reply (no card client
    // program here) is declined.
    platform::test_clear_asked_dialogs();
    // Entry 362 holds the reference of a card on file. With it the call gets past the card data
    // check even though the data passed is empty.
    CFIndexSet(g_invoice_array, 362, "7731-A");
    authorize_cc(50, "");
    ASSERT_EQ(platform::test_asked_dialogs().size(), 1u);
    // The gaps in the title are the message and code of a reply that did not come. The declined
    // attempt leaves the first payment entry empty.
    EXPECT_EQ(platform::test_asked_dialogs()[0].title, "Error :  code : ");
    EXPECT_EQ(payment(1), "");
}
