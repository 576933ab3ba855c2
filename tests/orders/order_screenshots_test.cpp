// Pictures of the order windows as a person sees them: window 1 with a 20-line order and two
// payments, the payment window, and the customer-facing window (on a second screen when the
// desktop has one). Saved as PNG files into the folder named by LORVIK_SHOT_DIR; without it the
// windows are still made and drawn, and nothing is saved.
#include "common/preference_numbers.h"
#include "orders/order_window_fixture.h"

#include "common/front_window.h"
#include "common/open_order.h"
#include "orders/customer_window.h"
#include "orders/order_window_redraw.h"
#include "orders/payment_window.h"
#include "orders/selling_window.h"
#include "platform/screens.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/layout_records.h"
#include "storage/preferences.h"
#include "support/screenshots.h"

#include <cstdlib>

using namespace order_window_test;
using platform::make_rect;

namespace {

// Dresses up a pretend cafe's order in hand-made layouts and has the program's own window code
// draw it for three pictures. demo_layouts places the pieces of each window, then demo_order fills
// the order's lines, totals and payments in the shared globals. Both run before the first window
// is made, because the windows are drawn from that state. The expectation about the windows
// themselves is the screen check, so a passing run mostly shows that they can be made and drawn.
constexpr platform::RGBColor kPaper{62000, 63500, 65535};
// Channels go up to 65535, so this navy is about 12% red, 24% green and 55% blue.
constexpr platform::RGBColor kNavy{8000, 16000, 36000};
constexpr platform::RGBColor kSky{52000, 58000, 65535};
constexpr platform::RGBColor kTeal{4000, 40000, 42000};

class OrderScreenshots : public OrderWindowTest {
protected:
    void SetUp() override {
        OrderWindowTest::SetUp();
        // The test makes these windows through the program's own functions, so their numbers are
        // added to the fixture's list by hand.
        opened.insert(opened.end(), {1, 5, 42});
    }
    // The rectangle carries the width as right minus left: column 40 with width 60 runs from 140
    // to 200. Neighbouring columns overlap here, since their left edges differ by just one.
    void column(int c, int L, int width, const std::string& heading, int format, int align) {
        Look look;
        look.grid = true;
        look.format = format;
        look.align = align;
        look.size = 13;
        place(c, L, make_rect(0, 100 + c, 20, 100 + c + width), look, heading);
    }
    void field(int c, int L, platform::Rect r, const std::string& label, int size = 16,
               int format = 0) {
        Look look{kWhite, kNavy, 1, 4, 3, format, 0, 0, size, 1};
        place(c, L, r, look, label);
    }
    void button(int c, int L, platform::Rect r, const std::string& caption) {
        Look look{kTeal, kWhite, 0, 4, 2, 0, 0, 0, 16, 1};
        place(c, L, r, look, caption);
    }
    // Lays out a line table for layout L, with its frame in the companion layout L + 10. The
    // columns must fit the frame's width: the wide set adds up to 910 of 1020, the narrow set to
    // 720 of 760, and the payment set to 680 of 760.
    void lines(int L, platform::Rect frame, bool wide) {
        // This strip takes the 30 pixels directly above the frame, so callers must keep them free:
        // a frame with its top at 150 puts it from 120 to 150.
        place(80, L, make_rect(frame.top - 30, frame.left, frame.top, frame.left + 40),
              Look{kNavy, kWhite, 1, 0, 2, 0, 0, 0, 14, 1});
        place(79, L + 10, frame);
        place(73, L, make_rect(0, 0, 0, 0), Look{kWhite, {45000, 48000, 56000}});
        // Layout 4 lists payments instead of items, so it returns before the item columns, which
        // reuse numbers 40 to 45 with other meanings.
        if (L == 4) {
            column(40, L, 150, "Payment", 0, 1);
            column(41, L, 120, "Amount", 3, 3);
            column(43, L, 110, "Date", 0, 1);
            column(45, L, 300, "Card / Reference", 0, 1);
            return;
        }
        column(40, L, 60, "Qty", 4, 3);
        column(41, L, 130, "Item", 0, 1);
        column(42, L, wide ? 380 : 300, "Description", 0, 1);
        column(43, L, 110, "Price", 3, 3);
        column(44, L, 120, "Amount", 3, 3);
        if (wide) column(49, L, 110, "Date", 0, 2);
    }
    void demo_layouts() {
        // The selling window: lines, totals, the payment list, the logo and buttons.
        place(75, 3, make_rect(0, 0, 0, 0), Look{kPaper, kNavy});
        place(74, 3, make_rect(0, 0, 16, 60), Look{kPaper, kNavy, 0, 0, 1, 0, 0, 0, 12});
        lines(3, make_rect(150, 20, 750, 1040), true);
        field(65, 3, make_rect(160, 1080, 200, 1400), "Subtotal");
        field(66, 3, make_rect(220, 1080, 260, 1400), "Tax");
        field(71, 3, make_rect(280, 1080, 330, 1400), "Total", 22);
        field(81, 3, make_rect(350, 1080, 390, 1400), "Paid");
        field(59, 3, make_rect(20, 260, 50, 560), "Order", 18);
        field(2, 3, make_rect(60, 260, 90, 760), "Customer");
        place(92, 3, make_rect(770, 20, 792, 1040), Look{kPaper, kNavy, 0, 0, 1, 0, 0, 0, 14});
        Look logo;
        logo.format = 2;
        place(37, 3, make_rect(20, 1080, 140, 1400), logo);
        // Buttons go into the layout ten above their window's: 13 for layout 3, and 14 for layout
        // 4.
        button(1, 13, make_rect(420, 1080, 480, 1230), "Pay");
        button(2, 13, make_rect(420, 1250, 480, 1400), "Void Line");
        button(3, 13, make_rect(500, 1080, 560, 1230), "Discount");
        button(4, 13, make_rect(500, 1250, 560, 1400), "New Order");
        // The payment window.
        place(75, 4, make_rect(0, 0, 0, 0), Look{kPaper, kNavy});
        lines(4, make_rect(120, 20, 380, 780), false);
        field(71, 4, make_rect(20, 80, 60, 380), "Total", 22);
        field(19, 4, make_rect(20, 480, 60, 780), "Change", 22);
        button(1, 14, make_rect(420, 20, 480, 200), "Cash");
        button(2, 14, make_rect(420, 210, 480, 390), "Visa");
        button(3, 14, make_rect(420, 400, 480, 580), "Cheque");
        button(4, 14, make_rect(420, 590, 480, 780), "Gift Card");
        // The customer window, written into "DB Layout2" for window 42 to read.
        place(75, 7, make_rect(0, 0, 0, 0), Look{kSky, kNavy});
        lines(7, make_rect(130, 20, 470, 780), false);
        field(71, 7, make_rect(490, 420, 540, 780), "Total", 24);
        field(82, 7, make_rect(490, 20, 540, 400), "Change", 24);
        place(37, 7, make_rect(15, 250, 115, 550), logo);
        // Layouts 7 and 17 are stored under 3 and 13, the selling window's numbers, but in a
        // separate file. A failed ASSERT here leaves just this helper; the test itself carries on.
        ASSERT_EQ(put_layout_record(7, 3, "DB Layout2"), 0);
        ASSERT_EQ(put_layout_record(17, 13, "DB Layout2"), 0);
    }
    void demo_order() {
        // The sale has to be started first, because a new order replaces the header and lines that
        // are filled in below.
        open_sale();
        set_field_cell(2, 3, "Walk-in customer");
        const char* items[] = {"Cappuccino", "Croissant", "Orange juice", "Bagel", "Muffin"};
        for (int n = 1; n <= 20; ++n) {
            const double price = 1.25 + (n % 5) * 0.75;
            const int qty = 1 + n % 3;
            CFIndexSet(g_invoice_array, n,
                       "ITEM-" + std::to_string(n) + "\t" + items[n % 5] + " " + std::to_string(n) +
                           "\t " + std::to_string(price) + "\t\t\t\t\t\t " + std::to_string(qty) +
                           "\t\t\t\t\t 3786543210\t\r");
        }
        // One past the last of the 20 lines, the slot where the next item would go.
        g_next_item_to_add = 21;
        // The totals are typed in, not summed from the lines, and have to agree with each other:
        // 48.75 + 3.90 = 52.65, and the paid 30.00 is the 10.00 and 20.00 of the two payments.
        set_field_cell(65, 3, "   48.75");
        set_field_cell(66, 3, "    3.90");
        set_field_cell(71, 3, "   52.65");
        set_field_cell(81, 3, "   30.00");
        g_total_order = 52.65;
        // The third cell is what is still due after the payment: 52.65 - 10.00 = 42.65 here, then
        // 42.65 - 20.00 = 22.65 in the next entry.
        CFIndexSet(g_invoice_array, 311, "Cash\t 10.00\t 42.65\t12/17/26 10:31\tAnn\t\t\r");
        CFIndexSet(g_invoice_array, 312,
                   "Visa\t 20.00\t 22.65\t12/17/26 10:32\tAnn\t"
                   "xxxxxxxxxx1111\tAPPROVED\tA7731\t\r");
        set_field_cell(71, 4, "   52.65");
        set_field_cell(19, 4, "    0.00");
    }
};

TEST_F(OrderScreenshots, OrderWindows) {
    platform::test_set_screen_size(0, 0);
    picture_file(6, "logo.png", kTeal);
    g_prefstring_A[kPrefCompanyLogo] = "logo.png";
    g_prefstring_A[kPrefCompanyName] = "Corner Cafe";
    demo_layouts();
    demo_order();
    MakeOrderWindow();
    // The window is made 1440 by 870, enough for the selling layout, whose pieces reach 1400
    // across and 792 down.
    platform::set_window_bounds(1, make_rect(30, 10, 900, 1450));
    gAT = kSalesOrderTab;
    print_window(1);
    shoot(1, "order-window.png");

    MakePaymentWindow();
    shoot(5, "payment-window.png");

    // Set again so that the second redraw of window 1 runs on the sales tab, whatever making the
    // payment window left here.
    gAT = kSalesOrderTab;
    ghost_window(7);
    print_window(1);
    // With a single screen there is nothing to compare, so the check is skipped and the picture is
    // still taken.
    if (platform::screen_count() > 1) {
        EXPECT_NE(platform::window_screen(42), platform::window_screen(1))
            << "the customer faces a screen of their own";
    }
    shoot(42, "customer-window.png");
}

} // namespace
