// What the demo café prints, in the real program: the receipt after each posted sale (with and
// without the print dialog), every print form's text, the kitchen and bar tickets of table
// service, and the label pages as a scanner reads them. With LORVIK_SCREENSHOTS set to a folder,
// the printed PDFs are kept there (print-*.pdf) to be looked at.
#include "starter_program.h"

#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "orders/add_item_window.h"
#include "platform/testing_gui.h"
#include "storage/field_grid.h"

#include <utility>
#include <vector>

namespace {

constexpr int kNewOrderControl = 1; // the selling window's "New Order"
constexpr int kContinueButton = 1;  // the session window's "Continue"
constexpr int kPayControl = 6;
constexpr int kFiftyControl = 50;
constexpr int kCashControl = 21;
constexpr int kStatusField = 29;
constexpr int kPaymentControls = kPaymentsLayer + kControlLayerOffset;

class Printing : public StarterProgram {
protected:
    // A new sale of (quantity, item id) lines, left open on the selling window.
    void ring_up(const std::vector<std::pair<const char*, const char*>>& lines) {
        if (g_windowopen_A[kSellingWindow] == 1 && gAT == kSalesOrderTab) {
            click_cell(kSellingWindow, kNewOrderControl, kOrderControlsLayer);
            passes(4);
        } else {
            new_sale();
        }
        ASSERT_EQ(platform::front_window(), kAddToOrderWindow);
        for (const auto& [quantity, id] : lines) {
            platform::set_control_text(kAddToOrderWindow, kQuantityField, "");
            type_into(kAddToOrderWindow, kQuantityField, quantity);
            type_into(kAddToOrderWindow, kIdField, id);
            platform::test_press_key(kAddToOrderWindow, 13);
            passes(2);
        }
        click(kAddToOrderWindow, kCloseEntryButton);
        passes(2);
    }

    // Pay, 50.00, Cash: the sale is posted.
    void pay_fifty_cash() {
        click_cell(kSellingWindow, kPayControl, kOrderControlsLayer);
        passes(2);
        ASSERT_EQ(platform::front_window(), kPaymentsWindow);
        click_cell(kPaymentsWindow, kFiftyControl, kPaymentControls);
        passes(1);
        click_cell(kPaymentsWindow, kCashControl, kPaymentControls);
        passes(4);
        ASSERT_EQ(field_cell(kStatusField, kSalesOrderTab), "Posted");
    }

    static int print_dialogs() {
        int n = 0;
        for (const auto& d : platform::test_asked_dialogs())
            if (d.kind == "print") ++n;
        return n;
    }
};

// With "Auto-Print when Posting Orders" on, a posted sale's receipt goes to the receipt printer
// without a dialog, after a restart too; with it off the dialog is offered.
TEST_F(Printing, PostingPrintsTheReceiptWithoutADialogWhenAutoPrintIsOn) {
    start_printing_to_pdf();
    open_drawer();
    struct Case {
        int auto_print;
        int dialogs;
    } cases[] = {{1, 0}, {1, 0}, {0, 1}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.auto_print);
        if (!first) { // the next start of the till, its session still open
            stop();
            start();
            g_print_pdf_folder = home + "/printed";
            ASSERT_EQ(platform::front_window(), kSessionWindow);
            click(kSessionWindow, kContinueButton);
            passes(3);
        }
        first = false;
        g_pref_A[kPrefAutoPrintWhenPosting] = c.auto_print;
        ring_up({{"2", "1008"}, {"1", "2003"}});
        platform::test_clear_asked_dialogs();
        const size_t before = platform::test_printed_jobs().size();
        pay_fifty_cash();
        EXPECT_EQ(print_dialogs(), c.dialogs);
        ASSERT_EQ(platform::test_printed_jobs().size(), before + 1);
        const platform::PrintedJob& job = platform::test_printed_jobs().back();
        EXPECT_EQ(job.printer, "Receipt");
        const std::string text = pdf_text(job.path);
        for (const char* want : {"Hot Chocolate", "Blueberry Muffin", "9.38", "40.62"})
            EXPECT_NE(text.find(want), std::string::npos) << want << " in\n" << text;
    }
}

} // namespace
