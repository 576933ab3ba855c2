// What the demo café prints, in the real program: the receipt after each posted sale (with and
// without the print dialog), every print form's text, the kitchen and bar tickets of table
// service, and the label pages as a scanner reads them. With LORVIK_SCREENSHOTS set to a folder,
// the printed PDFs are kept there (print-*.pdf) to be looked at.
#include "starter_program.h"

#include "common/dates.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/preference_table.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "layout/label_setup.h"
#include "orders/add_item_window.h"
#include "platform/controls_common.h"
#include "platform/testing_gui.h"
#include "records/record_windows.h"
#include "setup/preferences_window.h"
#include "storage/field_grid.h"
#include "storage/record_cache.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int kContinueButton = 1;  // the session window's "Continue"
constexpr int kAddItemsControl = 3; // "Add Item"
constexpr int kBackToSaleControl = 85; // the home tab's "Back to the Sale"
constexpr int kStatusField = 29;
constexpr int kPaymentControls = kPaymentsLayer + kControlLayerOffset;
constexpr int16_t kFullPageInvoiceItem = 23; // Layout > "3 - ...": print form 3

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
        add_to_order(lines);
    }

    // (quantity, item id) lines added to the open order in the Add to Order window, opened by
    // "Add Item" where it is not in front, and the window closed.
    void add_to_order(const std::vector<std::pair<const char*, const char*>>& lines) {
        if (platform::front_window() != kAddToOrderWindow) {
            click_cell(kSellingWindow, kAddItemsControl, kOrderControlsLayer);
            passes(2);
        }
        ASSERT_EQ(platform::front_window(), kAddToOrderWindow);
        for (const auto& [quantity, id] : lines)
            add_line(id, quantity);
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

// After a posted sale, each print form the clerk can ask for prints the sale whole: the tip
// receipt on the roll (its charge and total left to be written in), the full-page invoice on a
// sheet; and in purchase mode the purchase order of what is ordered, at cost.
TEST_F(Printing, EveryPrintFormPrintsItsText) {
    start_printing_to_pdf();
    open_drawer();
    ring_up({{"2", "1008"}, {"1", "2003"}});
    pay_fifty_cash();
    struct Form {
        const char* name;
        std::vector<std::pair<int16_t, int16_t>> commands;
        double width;
        std::vector<const char*> words;
    } forms[] = {
        {"tip-receipt",
         {{kPrintTipReceiptCommand, 0}},
         80 / 25.4 * 72,
         {"Chocolate", "Muffin", "6.00", "2.90", "$8.90", "$0.48"}},
        {"full-page-invoice",
         {{kLayoutMenu, kFullPageInvoiceItem}, {kFileMenu, kFilePrint}},
         612,
         {"Corner", "Chocolate", "Muffin", "6.00", "2.90", "$8.90", "$0.48", "$9.38"}},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.name);
        const size_t before = platform::test_printed_jobs().size();
        for (const auto& [menu, item] : f.commands) {
            queue_command(menu, item);
            passes(4);
        }
        ASSERT_EQ(platform::test_printed_jobs().size(), before + 1);
        const std::string pdf = platform::test_printed_jobs().back().path;
        keep_pdf(pdf, std::string("print-") + f.name);
        const PdfPage page = pdf_words(pdf, 1);
        EXPECT_NEAR(page.width, f.width, 0.5);
        for (const char* want : f.words)
            EXPECT_TRUE(has_word(page, want)) << want;
        expect_inside(page, f.width < 300 ? 8.5 : 18);
    }

    // Purchases: a new purchase order of two hot chocolates at their cost, File > Print.
    queue_command(kDatabaseMenu, kDatabasePurchases);
    passes(4);
    ASSERT_EQ(gSM, 1);
    click_cell(kSellingWindow, kNewOrderControl, kOrderControlsLayer);
    passes(4);
    add_to_order({{"2", "1008"}});
    const size_t before = platform::test_printed_jobs().size();
    queue_command(kFileMenu, kFilePrint);
    passes(4);
    ASSERT_EQ(platform::test_printed_jobs().size(), before + 1);
    const std::string pdf = platform::test_printed_jobs().back().path;
    keep_pdf(pdf, "print-purchase-order");
    const PdfPage page = pdf_words(pdf, 1);
    EXPECT_NEAR(page.width, 612, 0.5);
    expect_inside(page, 18);
    for (const char* want : {"Corner", "Purchase", "Chocolate", "0.60", "1.20"})
        EXPECT_TRUE(has_word(page, want)) << want << "\n" << pdf_text(pdf);
}

// The item's labels on the 30-label sheet, on Letter and on A4: every word inside the printable
// area (18 points in), the department at each label's right whole, and the bars read back by a
// scanner at 203, 300 and 600 dpi.
TEST_F(Printing, LabelsStayInsideThePageAndScanAtEveryResolution) {
    start_printing_to_pdf();
    for (const char* paper : {"Letter", "A4"}) {
        SCOPED_TRACE(paper);
        platform::PageFormat format;
        platform::set_paper(format, paper);
        for (const char* key : {"POSPageFormat", "FullPageFormat"})
            CFPrefsSetBytes(key, platform::flatten_page_format(format));
        for (int32_t row = 1; row <= gDBCount_A[1]; ++row)
            if (row_key(1, row) == "2003") g_last_record_A[1] = row;
        MakeItemWindow();
        passes(2);
        queue_command(kFileMenu, kFilePrintLabels);
        passes(2);
        ASSERT_EQ(platform::front_window(), kLabelWindow);
        platform::test_choose_control_item(kLabelWindow, kLabelSizePopup, 1); // 30 a sheet
        passes(2);
        const size_t jobs = platform::test_printed_jobs().size();
        click(kLabelWindow, kLabelPrintButton);
        passes(4);
        ASSERT_GT(platform::test_printed_jobs().size(), jobs);
        const std::string pdf = platform::test_printed_jobs().back().path;
        keep_pdf(pdf, std::string("print-labels-") + paper);
        const PdfPage page = pdf_words(pdf, 1);
        EXPECT_NEAR(page.width, std::string(paper) == "A4" ? 595.28 : 612, 0.5);
        expect_inside(page, 18);
        int departments = 0;
        for (const PdfWord& w : page.words)
            if (w.text == "Bakery") ++departments;
        EXPECT_GE(departments, 3) << "a whole row of labels";
        for (int dpi : {203, 300, 600}) {
            const std::vector<std::string> read =
                code39_in_png(pdf_png(pdf, 1, dpi, home + "/labels-" + std::to_string(dpi)));
            EXPECT_FALSE(read.empty()) << dpi << " dpi";
            for (const std::string& code : read)
                EXPECT_EQ(code, "2003") << dpi << " dpi";
        }
        platform::close_window(kLabelWindow);
        g_windowopen_A[kLabelWindow] = 0;
        platform::close_window(kItemsWindow);
        g_windowopen_A[kItemsWindow] = 0;
    }
}

// Table service on a till whose menu has a kitchen dish and a bar drink.
class TableService : public Printing {
protected:
    void make_database() override { make_demo_database("table-service"); }

    // The tickets printed since `from`: each one's text.
    static std::vector<std::string> tickets_since(size_t from) {
        std::vector<std::string> texts;
        const auto& jobs = platform::test_printed_jobs();
        for (size_t k = from; k < jobs.size(); ++k)
            texts.push_back(pdf_text(jobs[k].path));
        return texts;
    }

    // The word before `what` on its line of a ticket: the quantity asked for.
    static std::string quantity_before(const std::string& text, const std::string& what) {
        const size_t at = text.find(what);
        if (at == std::string::npos) return {};
        const size_t line = text.rfind('\n', at) + 1; // npos + 1: the first line
        std::string head = text.substr(line, at - line);
        head.erase(head.find_last_not_of(' ') + 1);
        return head.substr(head.find_last_of(' ') + 1);
    }

    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

// The owner turns table service on in the Preferences window and names the kitchen's and the
// bar's filters; it stays on after a restart. Sending an order prints one ticket per printer
// whose filter a line matches, each line once; one more burger sends just the one more.
TEST_F(TableService, EachPrinterGetsOneTicketOfTheLinesNotYetSent) {
    start_printing_to_pdf();
    for (const char* key : {"RemotePrinter", "Remote2Printer", "Remote3Printer"})
        CFPrefsSetAppValue(key, std::string("Receipt"));
    BuildwPreferences();
    platform::test_click_tab(kPreferencesWindow, kPrefsTabs, kItemsPrefTab);
    EXPECT_FALSE(platform::control_enabled(kPreferencesWindow, kPrefPrinter3Filter));
    click(kPreferencesWindow, kPrefsTableService);
    ASSERT_TRUE(platform::control_enabled(kPreferencesWindow, kPrefPrinter3Filter));
    type_into(kPreferencesWindow, kPrefPrinter3Filter, "Kitchen");
    type_into(kPreferencesWindow, kPrefPrinter4Filter, "Bar");
    shot("preferences-table-service", kPreferencesWindow, "print-");
    click(kPreferencesWindow, kPrefsUpdate);
    passes(2);
    if (window_state(kPreferencesWindow) != 0) platform::close_window(kPreferencesWindow);
    g_windowopen_A[kPreferencesWindow] = 0;

    stop();
    start();
    g_print_pdf_folder = home + "/printed";
    ASSERT_EQ(g_bistal, 1) << "table service is read at start-up";
    EXPECT_EQ(g_prefstring_A[kPrefPrinter3Filter], "Kitchen");
    EXPECT_EQ(g_prefstring_A[kPrefPrinter4Filter], "Bar");
    open_drawer();

    ring_up({{"2", "6001"}, {"1", "6002"}, {"1", "2003"}});
    size_t from = platform::test_printed_jobs().size();
    queue_command(kPrintOrderFirstCommand);
    passes(12);
    std::vector<std::string> tickets = tickets_since(from);
    ASSERT_EQ(tickets.size(), 2u);
    EXPECT_EQ(count(tickets[0], "Beef Burger"), 1) << tickets[0];
    EXPECT_EQ(count(tickets[0], "House Lager"), 0) << tickets[0];
    EXPECT_EQ(count(tickets[0], "Muffin"), 0) << tickets[0];
    EXPECT_EQ(quantity_before(tickets[0], "Beef Burger"), "2") << tickets[0];
    EXPECT_EQ(count(tickets[1], "House Lager"), 1) << tickets[1];
    EXPECT_EQ(count(tickets[1], "Beef Burger"), 0) << tickets[1];
    keep_pdf(platform::test_printed_jobs()[from].path, "print-kitchen-ticket");

    // Sent again with nothing new: no ticket. One more burger: the kitchen gets one burger.
    from = platform::test_printed_jobs().size();
    queue_command(kPrintOrderFirstCommand);
    passes(12);
    EXPECT_TRUE(tickets_since(from).empty());
    // The pass ends on the home tab; "Back to the Sale", then "Add Item".
    click_cell(kSellingWindow, kBackToSaleControl, kHomeTab + kControlLayerOffset);
    passes(4);
    close_entry();
    ASSERT_EQ(gAT, kSalesOrderTab);
    add_to_order({{"1", "6001"}});
    queue_command(kPrintOrderFirstCommand);
    passes(12);
    tickets = tickets_since(from);
    ASSERT_EQ(tickets.size(), 1u);
    EXPECT_EQ(count(tickets[0], "Beef Burger"), 1) << tickets[0];
    EXPECT_EQ(quantity_before(tickets[0], "Beef Burger"), "1") << "one more, not the three\n"
                                                              << tickets[0];
}

} // namespace
