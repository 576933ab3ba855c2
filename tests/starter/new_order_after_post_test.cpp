// The clerk's next sale: right after a sale is posted, the next one starts and is paid as the
// first was, whether the receipt's print dialog was answered Print or Cancel, and whether the
// next order starts by the selling window's "New Order" or by a touch key on the posted order.
#include "starter_program.h"

#include "common/numbers.h"
#include "common/open_order.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "drawer/session_window.h"
#include "orders/add_item_window.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "tender/tender_entry.h"

namespace {

constexpr int kStatusField = 29;
constexpr int kPrintAnswer = 1, kCancelAnswer = 2; // the print dialog's buttons
constexpr int kChargeCell = 18;                    // the payment window's editable charge
constexpr int kAmountCell = 20;                    // the amount tendered
constexpr int kPaidCell = 5;                       // the payment window's "Paid"

struct NewOrderAfterPost : StarterProgram {};

TEST_F(NewOrderAfterPost, EachNextSaleStartsEmptyAndIsPaid) {
    start_printing_to_pdf();
    open_drawer();
    new_sale();

    // How each sale starts (the first by the home tab's New Sale, above), and the answer to its
    // receipt's print dialog.
    enum class Start { NewSale, NewOrder, TouchKeyOnPosted };
    struct Sale {
        Start start;
        int print_answer;
    } const sales[] = {{Start::NewSale, kCancelAnswer},
                       {Start::NewOrder, kPrintAnswer},
                       {Start::TouchKeyOnPosted, kPrintAnswer}};
    const size_t printed_before = platform::test_printed_jobs().size();
    int32_t posted = 0;
    for (size_t k = 0; k < std::size(sales); ++k) {
        SCOPED_TRACE("sale " + std::to_string(k + 1));
        if (sales[k].start == Start::NewOrder) {
            click_cell(kSellingWindow, kNewOrderControl, kOrderControlsLayer);
            passes(4);
            EXPECT_NE(g_ordernumber, posted);
            EXPECT_NE(field_cell(kStatusField, kSalesOrderTab), "Posted");
            EXPECT_DOUBLE_EQ(text_value(field_cell(kTotalCell, kSalesOrderTab)), 0);
            EXPECT_EQ(CFIndexGet(g_invoice_array, 1), "") << "no lines";
        }
        close_entry();
        click_key(3, 2); // the touch key "Cappuccino"
        passes(2);
        EXPECT_NE(g_ordernumber, posted);
        close_entry();
        ASSERT_DOUBLE_EQ(text_value(field_cell(kTotalCell, kSalesOrderTab)), 3.46);

        click_cell(kSellingWindow, kPayControl, kOrderControlsLayer);
        passes(2);
        ASSERT_EQ(platform::front_window(), kPaymentsWindow) << "Pay opens the payment window";
        click_cell(kPaymentsWindow, kFiftyControl, kPaymentsLayer + kControlLayerOffset);
        passes(1);
        platform::test_push_button_answer(sales[k].print_answer);
        click_cell(kPaymentsWindow, kCashControl, kPaymentsLayer + kControlLayerOffset);
        passes(4);
        ASSERT_EQ(field_cell(kStatusField, kSalesOrderTab), "Posted");
        posted = g_ordernumber;
        // The payment window closed with the post, though the Cash click also asked to bring
        // it forward.
        EXPECT_FALSE(platform::window_visible(kPaymentsWindow));
        EXPECT_EQ(platform::front_window(), kSellingWindow);
        shot("next-sale-" + std::to_string(k + 1) + "-posted", kSellingWindow, "starter-");
    }
    // A receipt for each sale whose print dialog was answered Print.
    EXPECT_EQ(platform::test_printed_jobs().size() - printed_before, 2u);
}

// A tip typed into the charge: the first payment button ends the tip edit and puts the edit
// back on the amount with the new balance; the next one takes the payment.
TEST_F(NewOrderAfterPost, ATipTypedIntoTheChargeLeavesThePaymentButtonsWorking) {
    start_printing_to_pdf();
    cappuccino_at_payments();
    ASSERT_EQ(platform::front_window(), kPaymentsWindow);

    platform::test_press_key(kPaymentsWindow, '\t');
    passes(2);
    ASSERT_EQ(g_editfield, kChargeCell) << "Tab moves the edit from the amount to the charge";
    platform::set_control_text(kPaymentsWindow, kAmountEdit, "");
    type_into(kPaymentsWindow, kAmountEdit, "1.00");
    run_until_typed();

    platform::test_push_button_answer(kCancelAnswer);
    click_cell(kPaymentsWindow, kCashControl, kPaymentsLayer + kControlLayerOffset);
    passes(4);
    EXPECT_NE(field_cell(kStatusField, kSalesOrderTab), "Posted") << "the first press ends the tip";
    EXPECT_EQ(g_editfield, kAmountCell) << "the edit is back on the amount";
    EXPECT_EQ(ltrim(platform::control_text(kPaymentsWindow, kAmountEdit)), "4.46");

    click_cell(kPaymentsWindow, kFiftyControl, kPaymentsLayer + kControlLayerOffset);
    passes(1);
    platform::test_push_button_answer(kCancelAnswer);
    click_cell(kPaymentsWindow, kCashControl, kPaymentsLayer + kControlLayerOffset);
    passes(4);
    EXPECT_EQ(field_cell(kStatusField, kSalesOrderTab), "Posted");
    EXPECT_DOUBLE_EQ(text_value(field_cell(kTotalCell, kSalesOrderTab)), 4.46);
    shot("tip-posted", kSellingWindow, "starter-");
}

// A payment that leaves a balance: the window shows what was paid and offers the balance as the
// next amount (the day of trade pays such sales to the end).
TEST_F(NewOrderAfterPost, APartPaymentShowsTheBalanceForTheNextPayment) {
    start_printing_to_pdf();
    cappuccino_at_payments();
    ASSERT_EQ(platform::front_window(), kPaymentsWindow);
    platform::set_control_text(kPaymentsWindow, kAmountEdit, "");
    type_into(kPaymentsWindow, kAmountEdit, "2.00");
    run_until_typed();
    click_cell(kPaymentsWindow, kCashControl, kPaymentsLayer + kControlLayerOffset);
    passes(4);
    ASSERT_NE(field_cell(kStatusField, kSalesOrderTab), "Posted");
    EXPECT_TRUE(platform::window_visible(kPaymentsWindow));
    EXPECT_DOUBLE_EQ(text_value(field_cell(kPaidCell, kPaymentsTab)), 2.00);
    EXPECT_EQ(ltrim(platform::control_text(kPaymentsWindow, kAmountEdit)), "1.46")
        << "the balance is the next amount";
    shot("part-payment", kPaymentsWindow, "starter-");
}

} // namespace
