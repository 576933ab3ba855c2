// Pictures of the list windows as a person sees them: the item list of 100,000 items searched,
// the order list, the printed report view, the Transactions window and the product matrix, saved
// as PNG files into the folder named by LORVIK_SHOT_DIR (nothing is saved without it).
#include "reports_fixture.h"

#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/report_state.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "layout/window_placement.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "reports/card_transactions.h"
#include "reports/list_browsers.h"
#include "reports/list_windows.h"
#include "reports/order_adding.h"
#include "reports/printed_report.h"
#include "reports/product_matrix.h"
#include "reports/report_browser.h"
#include "reports/report_columns.h"
#include "reports/report_rows.h"
#include "storage/cell_tables.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/row_readers.h"
#include "tender/card_log.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Each test fills the program's global tables directly, calls the routine that opens the window,
// and hands the result to save. The order matters: rows, counts and settings are in place before
// the opening call, and search terms go in after it because their controls belong to the window.
// Few values are asserted, so a run mostly proves that the windows come up from such data.
class ListScreenshots : public ReportsTest {
protected:
    void TearDown() override {
        // Every window still listed is closed, so nothing one test opened stays up for the next.
        for (int n : platform::window_order())
            platform::close_window(n);
        ReportsTest::TearDown();
    }
    // The ASSERT here returns from this helper only, not from the calling test. That does no harm
    // while save is the last call of each test.
    void save(int window, const std::string& name) {
        platform::test_pump_events(50);
        ASSERT_TRUE(platform::window_exists(window)) << name;
        const char* dir = std::getenv("LORVIK_SHOT_DIR");
        // An empty variable counts as unset. The window check above still runs, so the tests keep
        // a purpose without a folder.
        if (dir && *dir) {
            EXPECT_TRUE(platform::test_save_window_png(window, std::string(dir) + "/" + name));
        }
    }
    // Fills one table row from its number. The array index is the field number, so entry 0 and the
    // entries not set stay empty. Row 6, for example, gets "Dept 7", "P6", "Blue" and "S".
    static void item_row(int32_t row, const std::string& id, const std::string& description,
                         const std::string& price, const std::string& stock) {
        std::string fields[26];
        fields[1] = id;
        fields[2] = description;
        fields[3] = price;
        fields[9] = stock;
        fields[13] = "Dept " + std::to_string(row % 7 + 1);
        fields[17] = "P" + std::to_string(row % 500);
        fields[24] = row % 2 ? "Red" : "Blue";
        // Colour repeats every two rows and size every three, so all six pairs turn up within any
        // six rows.
        fields[25] = row % 3 == 0 ? "S" : row % 3 == 1 ? "M" : "L";
        fill_record_row(kItemsTab, row, fields, 26, true, &id);
    }
};

TEST_F(ListScreenshots, TheItemListOf100000ItemsSearched) {
    g_browser_report = 1;
    set_browser_dimensions(0, kItemsTab);
    // One more than the item count, because rows are numbered from 1.
    dyn_reserve(kItemRows, 100001);
    const char* kinds[] = {"Tea", "Coffee", "Scone", "Muffin", "Juice", "Bagel", "Cookie"};
    for (int32_t r = 1; r <= 100000; ++r) {
        // Both buffers are large enough at the end of the range: "I100000" takes 8 bytes with its
        // terminator and the longest price, such as "9.99", takes 5.
        char id[16], price[16];
        std::snprintf(id, sizeof id, "I%06d", r);
        // Row 12 gives 1 + 3 and 84 % 100, so "4.84". Prices stay between 1.00 and 9.99.
        std::snprintf(price, sizeof price, "%d.%02d", 1 + r % 9, (r * 7) % 100);
        // Scones are the rows whose number leaves 2 when divided by 7. Row 12 leaves 5 and is a
        // bagel, so the text searched below occurs only in longer numbers, the first being "Scone
        // no. 121".
        item_row(r, id, std::string(kinds[r % 7]) + " no. " + std::to_string(r), price,
                 std::to_string(r % 40));
    }
    // Both totals are set by hand to the number of rows filled, before the list is opened.
    gDBCount_A[1] = g_totalitems = 100000;
    ::database(0, 0, kItemListKind);
    // The term goes into the search box so that the picture shows it, and again as the argument of
    // the search itself.
    platform::set_control_text(kItemListWindow, kItemSearchControl, "scone no. 12");
    item_Browser(0, "scone no. 12");
    // rfind from position 0 tests for a prefix. The number found after "Found " is not checked.
    EXPECT_EQ(platform::control_text(kItemListWindow, kListInfoLine).rfind("Found ", 0), 0u);
    save(kItemListWindow, "window21-item-list-100000-searched.png");
}

// Builds five order records in the fixed-width byte layout of the order list, then opens the list
// on them.
TEST_F(ListScreenshots, TheOrderList) {
    const char* names[] = {"Anna Berg", "Bo Lind", "Cy Moss", "Di Park", "Ed Quinn"};
    for (int i = 0; i < 5; ++i) {
        // A new zeroed record for each order, so bytes that no column writes are zero and nothing
        // carries over from the order before.
        uint8_t bytes[1936] = {};
        const std::string number = std::to_string(1001 + i);
        // Entries pair by position with kOrderListFields, so the empty strings must stay to keep
        // later columns in place. For i = 2 the row reads 1003, Cy Moss, T4, Open, 18.50 and so
        // on.
        const std::string columns[13] = {number,
                                         names[i],
                                         "T" + std::to_string(i + 2),
                                         "Open",
                                         std::to_string(12 + i * 3) + ".50",
                                         "",
                                         "12/17/26",
                                         "Sale",
                                         "Visa",
                                         "",
                                         "",
                                         "A" + number,
                                         ""};
        for (int c = 0; c < 13; ++c)
            put_fixed_text(bytes + kOrderListFields[size_t(c)].offset,
                           kOrderListFields[size_t(c)].width, columns[c]);
        // Rows start at 1, hence i + 1.
        dyn_set(kOrderListArray, i + 1, bytes, sizeof bytes);
    }
    gDBCount_A[3] = 5;
    gAT = kSalesOrderTab;
    g_browser_report = 61;
    ::database(0, 0, kOrderListKind);
    save(kOrderListWindow, "window33-order-list.png");
}

// Sets up by hand the layout, fonts, colours, labels and rows of a four-column report, then opens
// its window and prints into it.
TEST_F(ListScreenshots, ThePrintedReportView) {
    const int L = kReportListLayer;
    const int widths[] = {0, 120, 260, 90, 90};
    for (int c = 1; c <= 4; ++c) {
        cell_at(c, 1, L) = 10;
        // Entries 1 and 3 differ by the column width: column 2 gets 10 and 270. The leading 0 in
        // widths only lets the column number be the index.
        cell_at(c, 3, L) = int16_t(10 + widths[c]);
        font_at(c, 0, L) = int16_t(platform::kArialFont);
        font_at(c, 1, L) = 12;
        font_at(c, 4, L) = int16_t(c);
    }
    font_at(75, 0, L) = int16_t(platform::kArialFont);
    font_at(75, 1, L) = 12;
    font_at(77, 0, L) = int16_t(platform::kArialFont);
    font_at(77, 1, L) = 12;
    font_at(77, 2, L) = 1;
    const int colours[][4] = {{77, 60000, 63000, 65535},
                              {80, 65535, 65535, 65535},
                              {78, 0, 0, 0},
                              {79, 30000, 30000, 40000}};
    // The first number of each line picks the entry and the other three go to rows 0 to 2, hence
    // row + 1.
    for (const auto& c : colours)
        for (int row = 0; row < 3; ++row)
            color_at(c[0], row, L) = c[row + 1];
    // Each column shows the field of the same number, so the labels, formats and texts below can
    // all use 1 to 4.
    for (int k = 0; k <= 20; ++k)
        g_browser_columns_A[size_t(k)] = int16_t(k);
    gcBrowserlabel_A[1] = "Item";
    gcBrowserlabel_A[2] = "Description";
    gcBrowserlabel_A[3] = "Qty";
    gcBrowserlabel_A[4] = "Amount";
    g_dbformat_A[3] = kColumnWhole;
    g_dbformat_A[4] = kColumnMoney;
    const char* items[] = {"Tea", "Coffee", "Scone", "Muffin", "Juice", "Bagel"};
    for (int r = 1; r <= 12; ++r) {
        set_report_text(kReportRowsArray, r, 1, "I" + std::to_string(1000 + r));
        set_report_text(kReportRowsArray, r, 2, std::string(items[r % 6]) + ", regular");
        set_report_text(kReportRowsArray, r, 3, std::to_string(r % 4 + 1));
        // Row 5 has a bare "0" in the money column, while the others have cents, such as "12.25"
        // in row 4.
        set_report_text(kReportRowsArray, r, 4, r == 5 ? "0" : std::to_string(r * 3) + ".25");
    }
    // The count sits at index 9 because the active report tab set below is 9; the two must agree.
    gDBCount_A[9] = 12;
    g_databrowser_print = 1;
    g_active_report_tab = 9;
    g_prefstring_A[10] = "Corner Cafe";
    g_browserinfo_A[27] = "Sales by Item";
    g_browserinfo_A[28] = "All clerks";
    g_browserinfo_A[29] = "12/17/26 - 12/17/26";
    ReportWindow();
    PrintReport(0);
    save(kReportWindow, "window31-printed-report-view.png");
}

// Logs four card payments, opens the window and narrows it with a search. Three of the four card
// types contain "Sale"; the fourth is a return.
TEST_F(ListScreenshots, TheTransactionsWindow) {
    const char* types[] = {"VISA Sale", "M/C Sale", "AMEX Sale", "VISA Return"};
    for (int i = 0; i < 4; ++i) {
        // The index returned here ties all the fields that follow to one log entry.
        const int32_t k = card_log_begin();
        card_log_set(k, CardLogField::account, "4111111111111" + std::to_string(100 + i));
        // The "0" is joined as text to keep the leading zero: the first code is "041230".
        card_log_set(k, CardLogField::auth_code, "0" + std::to_string(41230 + i));
        card_log_set(k, CardLogField::amount, std::to_string(10 + i * 7) + ".50");
        card_log_set(k, CardLogField::invoice, std::to_string(1001 + i));
        card_log_set(k, CardLogField::status, "Approved");
        card_log_set(k, CardLogField::card_type, types[i]);
        // The current time is used, so the picture differs from run to run.
        card_log_set(k, CardLogField::when, card_log_now_text());
        card_log_set(k, CardLogField::response, "AP");
        card_log_set(k, CardLogField::record_number, "RN" + std::to_string(7000 + i));
    }
    TransactionBrowser();
    // find_transactions takes no argument, so the term is put into the search box first.
    platform::set_control_text(kCardLogWindow, kTransactionSearchControl, "sale");
    find_transactions();
    save(kCardLogWindow, "window64-transactions.png");
}

// Makes twelve variants of one T-shirt, three colours by four sizes, both as saved records and as
// table rows, and opens the matrix for their shared code "TS".
TEST_F(ListScreenshots, TheProductMatrix) {
    g_browser_report = 1;
    set_browser_dimensions(0, kItemsTab);
    const char* sizes[] = {"S", "M", "L", "XL"};
    const char* colours[] = {"Red", "Blue", "Green"};
    int32_t row = 0;
    for (const char* colour : colours)
        for (const char* size : sizes) {
            // Only the first letter of the colour enters the id, as in "TS-RS" or "TS-BXL". A
            // further colour starting with R, B or G would repeat existing ids.
            const std::string id = std::string("TS-") + colour[0] + size;
            // Clearing list 0 keeps fields of the previous variant out of this one.
            CFIndexClear(0);
            CFIndexSet(0, 1, id);
            CFIndexSet(0, 2, "T-shirt");
            // This also advances row, which fill_record_row and the totals use later. Row 6 gets
            // 18 % 17 = 1, and none of the twelve comes out as 0.
            CFIndexSet(0, 9, std::to_string(++row * 3 % 17));
            CFIndexSet(0, 17, "TS");
            CFIndexSet(0, 24, colour);
            CFIndexSet(0, 25, size);
            ASSERT_EQ(save_list(0, id, kItemFolder), 0);
            std::string fields[26];
            // The table row is copied from the list just saved, so the table and the saved record
            // agree.
            for (int k = 1; k < 26; ++k)
                fields[k] = CFIndexGet(0, k);
            fill_record_row(kItemsTab, row, fields, 26, false, &id);
        }
    gDBCount_A[1] = g_totalitems = row;
    set_field_label(24, kItemsTab, "Colour");
    set_field_label(25, kItemsTab, "Size");
    // The current item's cells are filled to match the variants: field 17 holds the same "TS" that
    // is passed to ShowMatrix.
    set_field_cell(17, kItemsTab, "TS");
    set_field_cell(2, kItemsTab, "T-shirt");
    g_windowrect_A[kMatrixWindow] = {120, 120, 420, 720};
    ShowMatrix("TS");
    save(kMatrixWindow, "window23-product-matrix.png");
}

} // namespace
