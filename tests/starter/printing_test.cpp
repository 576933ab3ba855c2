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

#include <algorithm>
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

    // Order line n's description, as a clerk's edit of the line leaves it.
    static void set_description(int n, const std::string& text) {
        std::string line = CFIndexGet(g_invoice_array, n);
        const size_t start = line.find('\t') + 1;
        const size_t end = line.find('\t', start);
        line.replace(start, end - start, text);
        CFIndexSet(g_invoice_array, n, line);
    }

    // Every word of a printed page lies inside its printable area (`margin` from each side).
    static void expect_inside(const PdfPage& page, double margin) {
        for (const PdfWord& w : page.words) {
            EXPECT_GE(w.left, margin - 0.5) << w.text;
            EXPECT_LE(w.right, page.width - margin + 0.5) << w.text;
        }
    }

    static bool has_word(const PdfPage& page, const std::string& text) {
        return std::any_of(page.words.begin(), page.words.end(),
                           [&](const PdfWord& w) { return w.text == text; });
    }

    static const PdfWord* word(const PdfPage& page, const std::string& text) {
        for (const PdfWord& w : page.words)
            if (w.text == text) return &w;
        return nullptr;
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

// On the starter's roll receipt printer the receipt's page is the 80 mm roll, and every amount
// of the sale stands on it; a description too long for its column goes on to a second row.
TEST_F(Printing, TheReceiptFitsTheRollAndWrapsLongDescriptions) {
    start_printing_to_pdf();
    open_drawer();
    ring_up({{"2", "1008"}, {"1", "2003"}, {"1", "3001"}});
    const size_t before = platform::test_printed_jobs().size();
    pay_fifty_cash();
    ASSERT_EQ(platform::test_printed_jobs().size(), before + 1);
    std::string pdf = platform::test_printed_jobs().back().path;
    keep_pdf(pdf, "print-receipt");
    PdfPage page = pdf_words(pdf, 1);
    EXPECT_NEAR(page.width, 80 / 25.4 * 72, 0.5);
    expect_inside(page, 8.5);
    // 2 x 3.00 + 2.90 + 5.50 = 14.40; tax 8 % of 6.00 + 5.50 = 0.92; 15.32; 50.00 less 15.32.
    for (const char* want : {"Corner", "Chocolate", "Muffin", "6.00", "2.90", "5.50", "$14.40",
                             "$0.92", "$15.32", "$50.00", "$34.68"})
        EXPECT_TRUE(has_word(page, want)) << want;

    // The line's description made longer, the receipt printed again from File > Print.
    set_description(3, "Ham and Cheese Toastie with Tomato Relish");
    queue_command(kFileMenu, kFilePrint);
    passes(4);
    ASSERT_EQ(platform::test_printed_jobs().size(), before + 2);
    pdf = platform::test_printed_jobs().back().path;
    keep_pdf(pdf, "print-receipt-wrapped");
    page = pdf_words(pdf, 1);
    expect_inside(page, 8.5);
    const PdfWord* ham = word(page, "Ham");
    const PdfWord* relish = word(page, "Relish");
    const PdfWord* price = word(page, "5.50");
    const PdfWord* subtotal = word(page, "$14.40");
    ASSERT_TRUE(ham && relish && price && subtotal);
    EXPECT_GT(relish->top, ham->bottom - 1) << "the rest of the description on the next row";
    EXPECT_NEAR(price->top, ham->top, 2) << "the amount on the line's first row";
    EXPECT_GT(subtotal->top, relish->bottom) << "the totals below the second row";
}

} // namespace
