// A picture of the payment window as the clerk sees it with an amount keyed and its change:
// saved as a PNG into the folder named by LORVIK_SHOT_DIR (nothing is saved without it), for
// looking at under a real display.
#include "tender/tender_fixture.h"

#include "common/numbers.h"
#include "common/open_order.h"
#include "common/tender_state.h"
#include "common/window_numbers.h"
#include "orders/payment_window.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "support/cells.h"
#include "tender/order_totals.h"
#include "tender/tender_entry.h"

#include <cstdlib>

namespace {

// Lays the payment window out by hand, pays an order through the number pad and checks the result,
// whether or not a picture is saved. The window is still open when the test ends, so the teardown
// here has to remove it.
class TenderScreenshots : public TenderTest {
protected:
    void TearDown() override {
        // Goes before the base teardown, and only if the window exists, since the test may have
        // stopped before payment() opened it.
        if (platform::window_exists(kPaymentsWindow)) platform::close_window(kPaymentsWindow);
        TenderTest::TearDown();
    }
    // A cell of the payment layout: data layer 4 or button layer 14.
    void place(int cell, int layer, platform::Rect r, const std::string& label, int size,
               platform::RGBColor back, platform::RGBColor text, int kind) {
        place_cell(cell, layer, r, back, text);
        // Row 0 holds the kind: 1 for the six captioned or blank fields of layer 4 below, 0 for
        // cell 75 and for the buttons. Rows 1 and 2 are the same for all cells.
        wfield_at(cell, 0, layer) = int16_t(kind);
        wfield_at(cell, 1, layer) = 4;
        wfield_at(cell, 2, layer) = 3;
        font_at(cell, 0, layer) = int16_t(platform::font_number("Arial"));
        font_at(cell, 1, layer) = int16_t(size);
        font_at(cell, 2, layer) = 1;
        set_field_label(cell, layer, label);
    }
};

TEST_F(TenderScreenshots, PaymentWindowWithAnAmountKeyedAndItsChange) {
    const platform::RGBColor paper{62000, 62000, 60000}, navy{8000, 12000, 40000},
        teal{0, 30000, 32000}, white{65535, 65535, 65535};
    place(75, 4, {0, 0, 0, 0}, "", 12, paper, navy, 0);
    place(4, 4, {30, 30, 80, 380}, "Total", 22, white, navy, 1);
    place(5, 4, {100, 30, 150, 380}, "Paid", 22, white, navy, 1);
    place(9, 4, {170, 30, 220, 380}, "Balance", 22, white, navy, 1);
    place(20, 4, {30, 420, 80, 770}, "Tendered", 22, white, navy, 1);
    place(19, 4, {100, 420, 150, 770}, "Change", 22, white, navy, 1);
    place(21, 4, {170, 420, 220, 770}, "", 16, paper, navy, 1);
    const char* keys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "C", "."};
    // Three keys to a row, each 50 high and 110 wide with a gap of 10. For "." k is 11, so top is
    // 250 + 3 * 60 = 430, left is 420 + 2 * 120 = 660, and it becomes cell 12, the number
    // click_number_pad is given below.
    for (int k = 0; k < 12; ++k) {
        const int16_t top = int16_t(250 + (k / 3) * 60), left = int16_t(420 + (k % 3) * 120);
        place(k + 1, 14, {top, left, int16_t(top + 50), int16_t(left + 110)}, keys[k], 20, teal,
              white, 0);
    }
    place(21, 14, {250, 30, 310, 200}, "Cash", 18, teal, white, 0);
    place(22, 14, {250, 210, 310, 380}, "Visa", 18, teal, white, 0);
    place(29, 14, {330, 30, 390, 200}, "Cheque", 18, teal, white, 0);
    place(31, 14, {330, 210, 390, 380}, "Gift Card", 18, teal, white, 0);

    open_order(7);
    put_line(1, 10.00);
    put_line(1, 5.25);
    // The lines come to 15.25. They must be totalled before the payment starts, because the
    // balance is read from g_balance below.
    total_the_order();
    g_postorder = 1;
    payment();
    // 500 high and 800 wide, which leaves room for the lowest key, ending at 480, and the
    // rightmost, ending at 770.
    platform::set_window_bounds(kPaymentsWindow, {60, 60, 560, 860});
    g_firstpayment_key = 0;
    // Field 20 starts out with the whole balance, 15.25. The keys that follow must replace that
    // amount rather than extend it, so the edit is expected to read exactly 20.00.
    set_payment(20, format_number(g_dollar, g_balance));
    for (int16_t key : {2, 10, 12, 10, 10}) // the pad: 2 0 . 0 0
        click_number_pad(key);
    print_payment_window(kPaymentsWindow);
    platform::test_pump_events(50);
    EXPECT_EQ(platform::control_text(kPaymentsWindow, kAmountEdit), "20.00");
    // 20.00 tendered less 15.25 due leaves 4.75.
    EXPECT_EQ(payment_field(19), format_number(g_dollar, 4.75));
    const char* dir = std::getenv("LORVIK_SHOT_DIR");
    // An unset variable gives a null pointer, so it is tested before its first character is read;
    // an empty value also means no picture. Once a folder is named, a failed save fails the test.
    if (dir && *dir) {
        EXPECT_TRUE(platform::test_save_window_png(kPaymentsWindow,
                                                   std::string(dir) + "/payment-window.png"));
    }
}

} // namespace
