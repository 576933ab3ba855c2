// A card swiped through a reader that types its tracks: at the selling window or in the payment
// window the Card Scanned window offers it, Charge sends it to the station's card client, and an
// approval pays the sale. A declined card leaves the sale open for the next swipe. The till is the
// day of trade's (card client route, a reader typing its swipes) with its card client stand-in.
#include "starter_program.h"

#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/swipe_capture.h"
#include "orders/add_item_window.h"
#include "platform/prefs.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "tender/card_client.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr int kChargeButton = 1;     // the Card Scanned window's "Charge"
constexpr int kStatusField = 29;
constexpr int kFirstPaymentEntry = 311;

const std::string kApproved = "4012888888881881";
const std::string kDeclined = "4000000000000002"; // the stand-in declines it
// Both tracks as the reader types them, and Return after them.
std::string swipe_of(const std::string& number) {
    return "%B" + number + "^DOE/JANE^2812101000000000?;" + number + "=28121010000000000?\r";
}

class SwipedCard : public StarterProgram {
protected:
    void make_database() override { make_demo_database("day-of-trade/till"); }

    // A drawer opened and a sale of one Cappuccino (3.46) on the selling window, which has the
    // keyboard.
    void cappuccino() {
        platform::set_pref_text(kCardClientProgramSetting,
                                "'" + std::string(LORVIK_TEST_DATA) + "/day-of-trade/card-client' '" +
                                    home + "'");
        start_printing_to_pdf();
        open_drawer();
        new_sale();
        ring_cappuccino();
    }
    void ring_cappuccino() {
        close_entry();
        click_key(3, 2);
        passes(2);
        close_entry();
        ASSERT_DOUBLE_EQ(text_value(field_cell(kTotalCell, kSalesOrderTab)), 3.46);
    }

    // The reader types a card's tracks and Return at scanner speed into the window in front;
    // Charge in the Card Scanned window that comes up sends it to the card client.
    void swipe(const std::string& number) {
        platform::test_start_typist(platform::typed_keys(swipe_of(number), 20, 3));
        run_until_typed();
        ASSERT_EQ(platform::front_window(), kPaymentDetailsWindow) << "the swipe is offered";
        EXPECT_EQ(platform::window_title(kPaymentDetailsWindow), "Card Scanned");
    }
    void swipe_and_charge(const std::string& number) {
        swipe(number);
        click(kPaymentDetailsWindow, kChargeButton);
        passes(6);
    }

    // What the card client was asked, one block per request.
    std::vector<std::string> card_requests() const {
        std::ifstream in(home + "/card-requests.txt");
        std::vector<std::string> requests(1);
        for (std::string row; std::getline(in, row);) {
            if (row == "--")
                requests.emplace_back();
            else
                requests.back() += row + "\n";
        }
        requests.pop_back();
        return requests;
    }

    // Entry k of the posted order file of order n.
    static std::string posted_entry(int n, int k) {
        char name[32];
        std::snprintf(name, sizeof name, "Sale-%05d", n);
        CFIndexClear(kWorkList);
        if (open_list(kCompletedOrdersFolder, kWorkList, name) != 0) return "(no posted order)";
        const std::string entry = CFIndexGet(kWorkList, k);
        CFIndexClear(kWorkList);
        return entry;
    }
};

// At the selling window: the swipe and its Return bring up Card Scanned for the balance, Charge
// pays it by card through the card client with the card's number, expiry and track 2, and the
// sale posts. Pay then opens the payment window for the next sale.
TEST_F(SwipedCard, AtTheSellingWindowPaysTheSaleAndTheNextSaleIsPaid) {
    cappuccino();
    ASSERT_EQ(platform::front_window(), kSellingWindow);
    const int32_t order = g_ordernumber;
    swipe_and_charge(kApproved);

    EXPECT_EQ(field_cell(kStatusField, kSalesOrderTab), "Posted");
    const std::vector<std::string> requests = card_requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].find("account number=" + kApproved + "\nexpiration date=1228\n"
                               "track data=;" + kApproved + "=28121010000000000?\namount=3.46\n"),
              std::string::npos)
        << requests[0];
    const std::string payment = posted_entry(order, kFirstPaymentEntry);
    EXPECT_EQ(payment.rfind("Card\t 3.46\t 0\t", 0), 0u) << payment;
    EXPECT_NE(payment.find("xxxxxxxxxx1881"), std::string::npos) << payment;
    EXPECT_EQ(posted_entry(order, 228), "DOE, JANE");
    EXPECT_TRUE(g_cctrackdata.empty()) << "the tracks are let go once used";
    EXPECT_EQ(g_paymentrequest, 0);

    click_cell(kSellingWindow, kNewOrderControl, kOrderControlsLayer);
    passes(4);
    ring_cappuccino();
    click_cell(kSellingWindow, kPayControl, kOrderControlsLayer);
    passes(2);
    ASSERT_EQ(platform::front_window(), kPaymentsWindow) << "Pay opens the payment window";
    click_cell(kPaymentsWindow, kCashControl, kPaymentsLayer + kControlLayerOffset);
    passes(4);
    EXPECT_EQ(field_cell(kStatusField, kSalesOrderTab), "Posted");
}

// Once the sale posts the selling window comes forward for the next sale, and the results window
// with the approval stays in sight: beside the toolbar, where no window of the till comes over
// it, its outcome line drawn at its top. The next card sale reuses it there.
TEST_F(SwipedCard, TheApprovalStaysInSightOnceTheSalePosts) {
    cappuccino();
    for (int sale = 1; sale <= 2; ++sale) {
        SCOPED_TRACE(sale);
        swipe_and_charge(kApproved);
        ASSERT_EQ(field_cell(kStatusField, kSalesOrderTab), "Posted");
        ASSERT_EQ(platform::front_window(), kSellingWindow);
        ASSERT_TRUE(platform::window_visible(kCardResultsWindow));
        shot("card-results-after-sale-" + std::to_string(sale));
        const platform::Rect results = platform::window_bounds(kCardResultsWindow);
        const platform::Rect till = platform::window_bounds(kSellingWindow);
        EXPECT_TRUE(results.right <= till.left || results.left >= till.right ||
                    results.bottom <= till.top || results.top >= till.bottom)
            << "under the selling window: " << results.left << "," << results.top;
        const platform::Rect screen = platform::screen_bounds();
        EXPECT_TRUE(results.left >= screen.left && results.right <= screen.right &&
                    results.top >= screen.top && results.bottom <= screen.bottom);
        const platform::Rect port = platform::window_port_rect(kCardResultsWindow);
        EXPECT_GT(
            ink(kCardResultsWindow, platform::make_rect(0, 0, 20, port.width()), platform::kWhite),
            0)
            << "the outcome line";
        click_cell(kSellingWindow, kNewOrderControl, kOrderControlsLayer);
        passes(4);
        ring_cappuccino();
    }
}

// A declined card: the clerk is told, nothing is posted and the sale stays open with its
// balance in the payment window; the next card swiped there pays it.
TEST_F(SwipedCard, ADeclinedCardLeavesTheSaleOpenAndTheNextSwipePaysIt) {
    cappuccino();
    const int32_t order = g_ordernumber;
    platform::test_clear_asked_dialogs();
    swipe_and_charge(kDeclined);

    ASSERT_FALSE(platform::test_asked_dialogs().empty());
    EXPECT_EQ(platform::test_asked_dialogs().back().title, "Approval Failed");
    EXPECT_NE(field_cell(kStatusField, kSalesOrderTab), "Posted");
    EXPECT_EQ(g_ordernumber, order);
    EXPECT_EQ(CFIndexGet(g_invoice_array, kFirstPaymentEntry), "") << "no payment";
    ASSERT_EQ(platform::front_window(), kPaymentsWindow) << "the balance is still to pay";

    swipe(kApproved);
    // The results window lets the decline go and tells of the new swipe.
    EXPECT_GT(ink(kCardResultsWindow, platform::make_rect(0, 0, 32, 300), platform::kWhite), 0);
    EXPECT_EQ(ink(kCardResultsWindow, platform::make_rect(36, 0, 200, 300), platform::kWhite), 0)
        << "the decline's lines";
    click(kPaymentDetailsWindow, kChargeButton);
    passes(6);
    EXPECT_EQ(field_cell(kStatusField, kSalesOrderTab), "Posted");
    EXPECT_EQ(g_ordernumber, order);
    const std::vector<std::string> requests = card_requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].find("account number=" + kDeclined), std::string::npos);
    EXPECT_NE(requests[1].find("account number=" + kApproved), std::string::npos);
    EXPECT_NE(requests[1].find("amount=3.46\n"), std::string::npos) << requests[1];
    const std::string payment = posted_entry(order, kFirstPaymentEntry);
    EXPECT_NE(payment.find("xxxxxxxxxx1881"), std::string::npos) << payment;
    EXPECT_EQ(posted_entry(order, kFirstPaymentEntry + 1), "") << "one payment only";
}

} // namespace
