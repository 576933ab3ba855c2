// The payment list and the signature block: which payments are listed and in which form, where
// the lines go, and when the signature block is drawn.
#include "common/open_order.h"
#include "orders/order_window_fixture.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "layout/layout_state.h"
#include "orders/payment_list.h"
#include "storage/cell_tables.h"
#include "storage/preferences.h"

#include <vector>

using namespace order_window_test;
using platform::make_rect;

namespace {

// Works on data layer 3, where cell 92 is the pattern for one payment line: 20 pixels high and
// nearly as wide as the window.
class PaymentList : public OrderWindowTest {
protected:
    void SetUp() override {
        OrderWindowTest::SetUp();
        open_window(1, 640, 480);
        lines_layout(3);
        place(92, 3, make_rect(300, 20, 320, 600), Look{kWhite, kBlack});
        // An open order with a total of 20 is the ground for the cases: a cash payment of 20.00
        // equals it and one of 5.00 does not.
        g_orderstatus = 1;
        g_total_order = 20;
        g_lastpaymenttype = 0;
    }
    // Payment lines with ink, in the 20-pixel steps of cell 92 from y = 300.
    int rows_drawn() {
        int rows = 0;
        for (int n = 0; n < 12; ++n)
            if (ink(make_rect(300 + 20 * n + 2, 22, 300 + 20 * n + 18, 598)) > 0) ++rows;
        return rows;
    }
    // The twelve entries 311 to 322 are emptied first, so a case with one payment does not inherit
    // the second payment of the case before.
    void payments(const std::vector<std::string>& records) {
        for (int e = 311; e <= 322; ++e)
            CFIndexSet(g_invoice_array, e, "");
        for (size_t k = 0; k < records.size(); ++k)
            CFIndexSet(g_invoice_array, int(311 + k), records[k]);
    }
};

TEST_F(PaymentList, WhichPaymentsAreListed) {
    // Cash that covers the total exactly is left out, and a zero amount is listed on an open order
    // but not on a posted one. Once a card has been met, later payments use the numbered form too,
    // which is why the cash line after Visa reads 2: and has empty Auth and ID parts.
    struct Case {
        const char* what;
        std::vector<std::string> records;
        int status;
        int rows;
        // Cell 92 is reused for each line, so what it holds at the end is the text of the last one
        // drawn.
        const char* last_text; // cell 92's value after the list ("" when nothing drawn)
        int card;
    } cases[] = {
        {"cash equal to the total is not listed", {"Cash\t 20.00\t\r"}, 1, 0, "", 0},
        {"cash below the total is", {"Cash\t 5.00\t\r"}, 1, 1, "Cash      5.00", 0},
        {"zero on an open order is listed without an amount",
         {"Coupon\t 0\t\r"},
         1,
         1,
         "Coupon",
         0},
        {"zero on a posted order is not",
         {"Coupon\t 0\t\r", "Cheque\t 3.00\t\r"},
         2,
         1,
         "Cheque      3.00",
         0},
        {"a reference is appended",
         {"Cheque\t 3.00\t\t\t\t#1234\t\r"},
         1,
         1,
         "Cheque      3.00 : #1234",
         0},
        {"after a card, the card form with the entry number",
         {"Visa\t 10.00\t\t\t\t4111111111111111\tA1\tT9\t\r", "Cash\t 5.00\t\r"},
         1,
         2,
         " 2:Cash      5.00 -  Auth:  ID : ",
         1},
        {"the card itself in the card form, masked",
         {"Visa\t 10.00\t\t\t\t4111 1111 1111 1111\tA1\tT9\t\r"},
         1,
         1,
         " 1:Visa     10.00 - xxxxxxxxxx1111 Auth: A1 ID : T9",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        payments(c.records);
        g_orderstatus = int16_t(c.status);
        wipe();
        // Emptied before the call, so an empty value afterwards means that no line was written.
        set_field_cell(92, 3, "");
        print_payment_list(3, 300);
        EXPECT_EQ(rows_drawn(), c.rows);
        EXPECT_EQ(field_cell(92, 3), c.last_text);
        EXPECT_EQ(g_creditcardpayment, c.card);
        // The cell is moved down for each further line. Its top and bottom must be back at 300 and
        // 320, or the next redraw would start from the wrong place.
        EXPECT_EQ(cell_at(92, 0, 3), 300) << "the designed place is restored";
        EXPECT_EQ(cell_at(92, 2, 3), 320);
    }
}

TEST_F(PaymentList, SignatureBlock) {
    place(93, 3, make_rect(360, 20, 400, 600), Look{kWhite, kBlack});
    // Style 1 needs a card payment. Style 4 also accepts a pre-authorisation, or no card
    // processing at all. Print forms 4, 6 and 7 leave the block out even when both kinds of card
    // approval are present, and so does style 2.
    struct Case {
        const char* what;
        int receipt, processor, form;
        bool card, authorised;
        bool drawn;
    } cases[] = {
        {"narrow receipt after a card payment", 1, 1, 1, true, false, true},
        {"narrow receipt with a pre-authorisation only", 1, 1, 1, false, true, false},
        {"wide receipt with a pre-authorisation only", 4, 1, 1, false, true, true},
        {"wide receipt without card processing", 4, 0, 1, true, false, false},
        {"wide receipt, no card at all", 4, 1, 1, false, false, false},
        {"remote receipt 4", 4, 1, 4, true, true, false},
        {"remote receipt 6", 4, 1, 6, true, true, false},
        {"remote receipt 7", 4, 1, 7, true, true, false},
        {"another receipt style", 2, 1, 1, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_pref_A[kPrefReceiptPrinter] = c.receipt;
        g_pref_A[kPrefCardProcessor] = c.processor;
        g_invoice_print_form = int16_t(c.form);
        // The card flag is set directly instead of through print_payment_list(), so these cases do
        // not depend on which payments are listed.
        g_creditcardpayment = c.card ? 1 : 0;
        // Any text in entry 363 stands for a pre-authorisation, and an empty entry for none.
        CFIndexSet(g_invoice_array, 363, c.authorised ? "AUTH" : "");
        wipe();
        print_signature(3, 0);
        // The area reaches past cell 93, which spans y 360 to 400, to the foot of the window.
        // Presence of ink is what is tested, not the wording or exact place.
        EXPECT_EQ(ink(make_rect(355, 0, 480, 640)) > 0, c.drawn);
    }
}

} // namespace
