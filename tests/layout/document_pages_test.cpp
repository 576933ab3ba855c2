// Printed forms of the open order: the receipt job and the page's fixed cells.
#include "print_fixture.h"

#include "common/folder_numbers.h"
#include "common/loop_requests.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "layout/document_pages.h"
#include "layout/print_jobs.h"
#include "orders/order_lines_area.h"
#include "platform/draw.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

using namespace print_test;
using layout_test::CellLook;
using platform::make_rect;

namespace {

constexpr int kReceiptForm = 2;
// Layer holding the cell places of form 2. Form 8 takes its places from layer 98, which is why the
// tip receipt test copies cells there.
constexpr int kReceiptLayer = 92;

// Places and values come from different layers: a cell's rectangle is set on the receipt layer,
// its text on the order tab. A cell prints only what the order tab holds under the same number.
class DocumentPages : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        start_order(12);
        add_line(1, "W-1", "Widget", 2.5, 2);
        use_form(kReceiptForm);
        g_pref_A[kPrefReceiptWhenPosting] = 1;
        g_pref_A[kPrefReceiptPrinter] = 1;
        set_field_cell(1, kSalesOrderTab, "Ann Smith");
        place(1, kReceiptLayer, make_rect(20, 20, 40, 300));                        // the customer
        place(59, kReceiptLayer, make_rect(50, 120, 70, 300), CellLook{.kind = 1}); // "Record # "
        place(71, kReceiptLayer, make_rect(80, 20, 100, 300));                      // the total
        place(82, kReceiptLayer, make_rect(110, 20, 130, 300));
        place(83, kReceiptLayer, make_rect(140, 20, 160, 300));
        place(87, kReceiptLayer, make_rect(170, 20, 190, 300)); // points
        place(79, kReceiptLayer, make_rect(200, 20, 220, 300)); // the page number
        // The sample values differ so that a text search tells which cell printed: 42.50 is the
        // total, 15 the points, 0.00 the cells 82 and 83.
        set_field_cell(71, kSalesOrderTab, "42.50");
        set_field_cell(82, kSalesOrderTab, "0.00");
        set_field_cell(83, kSalesOrderTab, "0.00");
        set_field_cell(87, kSalesOrderTab, "15");
        CFIndexSet(g_invoice_array, 307, "0.00"); // the change, copied into field 82
        CFIndexSet(g_invoice_array, 302, "0.00"); // the amount paid, into field 81
    }

    // Prints the order and returns the text of the newest job. With no job it records a failure
    // and returns "", so the searches for absent text in the callers would pass and the failure
    // comes from the check here.
    std::string receipt_text() {
        print_invoice();
        EXPECT_FALSE(jobs().empty());
        return jobs().empty() ? std::string() : pdf_text(last_pdf());
    }
};

TEST_F(DocumentPages, AReceiptJobPrintsTheFormOfTheOrder) {
    const std::string text = receipt_text();
    EXPECT_EQ(jobs().back().name, " Receipt 1001");
    EXPECT_NE(text.find("Ann Smith"), std::string::npos) << text;
    EXPECT_NE(text.find("Record #"), std::string::npos);
    EXPECT_NE(text.find("42.50"), std::string::npos);
    EXPECT_NE(text.find("15"), std::string::npos); // a named customer's points
    EXPECT_EQ(text.find("0.00"), std::string::npos) << "82 and 83 at zero are left out";
    // The request is used up by printing; left at 1 it would ask for the receipt again.
    EXPECT_EQ(g_print_invoice, 0);
}

// Two separate causes blank the total: "AUTH" in entry 363 of the invoice array, and form 8. The
// entry is emptied before the second half so that the form alone has to do it.
TEST_F(DocumentPages, TheTotalIsBlankOnTipReceiptsAndPreAuthorisations) {
    CFIndexSet(g_invoice_array, 363, "AUTH");
    EXPECT_EQ(receipt_text().find("42.50"), std::string::npos);
    CFIndexSet(g_invoice_array, 363, "");
    use_form(8);
    g_invoice_print_form = 8;
    // Copies rows 0 to 3 (top, left, bottom, right) of the customer and total cells, since form 8
    // would find no places on its own layer.
    for (int c : {1, 71})
        for (int row = 0; row < 4; ++row)
            cell_at(c, row, 98) = cell_at(c, row, kReceiptLayer);
    EXPECT_EQ(receipt_text().find("42.50"), std::string::npos);
}

TEST_F(DocumentPages, TheWalkInCustomerShowsNoPoints) {
    // The customer in field 1 decides whether cell 87 prints; its value of 15 is still in the
    // grid.
    set_field_cell(1, kSalesOrderTab, "_sales");
    EXPECT_EQ(receipt_text().find("15"), std::string::npos);
}

TEST_F(DocumentPages, NothingPrintsWithoutTheReceiptPreferenceOrOnTheSerialPrinter) {
    g_pref_A[kPrefReceiptWhenPosting] = 0;
    g_print_invoice = 1;
    print_invoice();
    EXPECT_TRUE(jobs().empty());
    // The request is dropped even though nothing printed, so it can't fire later when the
    // preference is turned on.
    EXPECT_EQ(g_print_invoice, 0);
    g_print = 1; // an explicit File > Print still prints
    print_invoice();
    EXPECT_EQ(jobs().size(), 1u);
    // The job count stays at 1: with this printer chosen, no page job is made.
    g_pref_A[kPrefReceiptPrinter] = 3;
    print_invoice();
    EXPECT_EQ(jobs().size(), 1u);
}

TEST_F(DocumentPages, ThePageNumberShowsFromTwoPagesOn) {
    // One order line fits on one page, so no page number is expected.
    EXPECT_EQ(receipt_text().find(" 1 "), std::string::npos);
    platform::test_clear_printed_jobs();
    for (int n = 2; n <= 6; ++n)
        add_line(n, "W-" + std::to_string(n), "Widget", 1, 1);
    use_form(kReceiptForm, 2); // the next free line 7 over 2 a page: 4 pages
    print_invoice();
    ASSERT_EQ(pdf_pages(last_pdf()), 4);
    EXPECT_NE(pdf_text(last_pdf(), 2).find("2"), std::string::npos);
    EXPECT_EQ(g_total_pages_to_print, 4);
}

// A cell below the lines keeps its distance from the top of the block: 130 - 100 = 30, so with the
// lines ending at 250 it prints at 280.
TEST_F(DocumentPages, CellsBelowTheLinesFollowThePrintedLines) {
    // Cell 72 marks the top of the lines block; a totals cell lies 30 below it.
    place(72, kReceiptLayer, make_rect(100, 10, 120, 500));
    place(60, kReceiptLayer, make_rect(130, 20, 150, 200), CellLook{.back = layout_test::kRed});
    set_field_cell(60, kReceiptLayer, "Total");
    g_pref_A[kPrefReceiptPrinter] = 4;
    wipe();
    g_print = 1;
    g_last_print_line = 250; // the order lines ended here
    printer_window(1, kReceiptLayer);
    g_print = 0;
    // Two pixels inside the moved cell, at y 282; the next check looks at the old place, y 132,
    // which must stay unpainted.
    EXPECT_EQ(at(25, 250 + 30 + 2), layout_test::kRed);
    EXPECT_NE(at(25, 132), layout_test::kRed);
    // The shift is made for the drawing only. If it stayed in the table, each print would push the
    // cell further down.
    EXPECT_EQ(cell_at(60, 0, kReceiptLayer), 130) << "the cell's place is restored";
}

TEST_F(DocumentPages, TheLogoComesFromTheReceiptLogoOrTheCompanyLogo) {
    // No receipt logo is set here, so cell 37 has to fall back on the company logo.
    g_prefstring_A[kPrefCompanyLogo] = picture_file(kIconFolder, "logo.png");
    place(37, kReceiptLayer, make_rect(240, 20, 280, 60), CellLook{.format = 2});
    wipe();
    g_print = 1;
    printer_window(1, kReceiptLayer);
    g_print = 0;
    // The cell is 40 by 40, or 1600 pixels, so over a quarter must be inked; a one-pixel frame,
    // about 156 pixels, would not pass.
    EXPECT_GT(ink(make_rect(240, 20, 280, 60), 1, layout_test::kWhite), 400);
}

} // namespace
