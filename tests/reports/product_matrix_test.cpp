// The product matrix (window 23): the variants of a product number by their two attributes, and
// adding a chosen item to the order with the item list's panel texts.
#include "reports_fixture.h"

#include "common/browser_store.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/open_order.h"
#include "common/platform_wrappers.h"
#include "common/report_state.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "reports/list_windows.h"
#include "reports/product_matrix.h"
#include "reports/report_columns.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"

#include <string>
#include <vector>

namespace {

using platform::four_char_value;

// Stores made-up items, opens the matrix with ShowMatrix and reads titles and cells back from the
// browser it leaves in gHIBrowser_A. item() writes the same fields twice, as a record on disk and
// as a row of the item list. SetUp has to load the item list's column set before any row is made,
// because that set decides in which column a row carries field 17, the product number. The helpers
// look the browser up afresh on each call, so they follow whichever browser ShowMatrix has
// registered last.
class ProductMatrix : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        // The report number goes in before the column set-up is called, since the set-up chooses
        // its columns by it.
        g_browser_report = 1;
        set_browser_dimensions(0, kItemsTab); // the item list's columns: field 17 in column 8
    }
    void TearDown() override {
        // Windows opened by a test are closed here, before the base fixture takes down the state
        // they were built on.
        for (int n : platform::window_order())
            platform::close_window(n);
        ReportsTest::TearDown();
    }
    // An item record and its row: id, product number, row attribute (24), column (25), stock.
    static void item(const std::string& id, const std::string& product, const std::string& row,
                     const std::string& column, const std::string& stock) {
        // 26 slots so that the attribute fields 24 and 25 can be indexed directly; slot 0 stays
        // unused and fields not set are stored as empty texts.
        std::string fields[26];
        fields[1] = id;
        fields[2] = id + " shirt";
        fields[9] = stock;
        fields[17] = product;
        fields[24] = row;
        fields[25] = column;
        // Clears the buffer first, so that nothing left from another record is saved with this
        // one.
        CFIndexClear(0);
        for (int k = 1; k < 26; ++k)
            CFIndexSet(0, k, fields[k]);
        // A failed assertion leaves only this helper: the test would go on without the row.
        ASSERT_EQ(save_list(0, id, kItemFolder), 0);
        // The next row after those present: 1 for the first item, 2 for the second. The count is
        // written back below, otherwise the following item would overwrite this row.
        const int32_t r = DBCount(kItemsTab) + 1;
        fill_record_row(kItemsTab, r, fields, 26, false, &id);
        gDBCount_A[1] = r;
        g_totalitems = r;
    }
    static platform::BrowserRef browser() { return gHIBrowser_A[kMatrixListKind]; }
    // Asks for the text the data callback supplies for a cell, with the column named by its
    // four-character id.
    static std::string at(uint32_t item, const char* column) {
        return DBDataGetString(browser(), four_char_value(column), item);
    }
    static std::string title(const char* column) {
        return platform::browser_column_title(browser(), four_char_value(column));
    }
};

TEST_F(ProductMatrix, VariantsStandUnderTheirOwnColumn) {
    item("P1-S", "P1", "red", "S", " 4 ");
    item("P1-M", "P1", "blue", "M", "7");
    item("P1-X", "P1", "green", "", "2"); // no column value: no stock shown
    item("P2-S", "P2", "red", "S", "9");
    item("p1-L", "p1", "red", "L", "1"); // another case is another product
    ShowMatrix("P1");
    ASSERT_TRUE(platform::window_exists(kMatrixWindow));
    EXPECT_EQ(DBCount(kMatrixListKind), 3);
    // Keys stand in the order they are first met, not sorted: S comes from row 1 and M from row 2.
    // The empty value of row 3 makes no key, though the row itself still counts among the three.
    EXPECT_EQ(matrix_keys(), (std::vector<std::string>{"S", "M"}));
    ASSERT_EQ(platform::browser_item_count(browser()), 3);
    EXPECT_EQ(title("Col3"), "S");
    EXPECT_EQ(title("Col4"), "M");
    // Two keys take Col3 and Col4; the next column stays untitled.
    EXPECT_EQ(title("Col5"), "");
    EXPECT_EQ(at(1, "Col1"), "P1-S");
    EXPECT_EQ(at(1, "Col2"), "red");
    EXPECT_EQ(at(1, "Col3"), "4") << "the stock without its blanks";
    EXPECT_EQ(at(1, "Col4"), "");
    EXPECT_EQ(at(2, "Col3"), "");
    EXPECT_EQ(at(2, "Col4"), "7");
    EXPECT_EQ(at(3, "Col2"), "green");
    // Row 3 has a stock of 2 but no column value, so there is no column in which the 2 could
    // appear.
    for (const char* c : {"Col3", "Col4", "Col5"})
        EXPECT_EQ(at(3, c), "") << c;
}

TEST_F(ProductMatrix, ATwentyFirstValueIsAKeyButNoColumn) {
    // Variant i has the column value Ki and the stock i, so each stock belongs on the diagonal: K1
    // in Col3, K7 in Col9, K8 in ColA and K20 in ColM, the twentieth and last value column.
    for (int i = 1; i <= 21; ++i)
        item("V" + std::to_string(i), "P9", "r", "K" + std::to_string(i), std::to_string(i));
    ShowMatrix("P9");
    EXPECT_EQ(matrix_keys().size(), 21u);
    EXPECT_EQ(title("ColM"), "K20");
    EXPECT_EQ(at(20, "ColM"), "20");
    // Row 21 keeps its place in the list, but its stock must not slip into another key's column;
    // the first, last and two middle columns are sampled.
    for (const char* c : {"Col3", "Col9", "ColA", "ColM"})
        EXPECT_EQ(at(21, c), "") << c;
}

TEST_F(ProductMatrix, NoItemOfTheProductShowsNoRowsAndTheTitleFollowsTheRecord) {
    item("P1-S", "P1", "red", "S", "4");
    set_field_label(24, kItemsTab, "Colour");
    set_field_label(25, kItemsTab, "Size");
    gAT = kItemsTab;
    // With no matching item the window still opens, and the title of Col2 is built from the labels
    // of fields 24 and 25.
    ShowMatrix("NONE");
    EXPECT_EQ(platform::browser_item_count(browser()), 0);
    EXPECT_EQ(title("Col2"), "Colour/Size");
    // Texts in cells 321 and 322 of the item take precedence over those field labels: the title
    // changes from Colour/Size to Shade/Fit while the labels stay as they were.
    CFIndexSet(kItemsTab, 321, "Shade");
    CFIndexSet(kItemsTab, 322, "Fit");
    set_field_cell(17, kItemsTab, "P1");
    set_field_cell(2, kItemsTab, "Shirt");
    ShowMatrix("P1"); // the open window is refreshed
    EXPECT_EQ(platform::browser_item_count(browser()), 1);
    EXPECT_EQ(title("Col2"), "Shade/Fit");
    EXPECT_EQ(platform::control_text(kMatrixWindow, kMatrixProductLine), "P1  :  Shirt");
}

TEST_F(ProductMatrix, AddingTakesTheItemListsPanelTexts) {
    item("TEA", "", "", "", "5");
    ::database(0, 0, kItemListKind);
    // The three controls must exist before they can be filled, so the item list is opened first.
    // Their texts differ from the stored item, whose description is "TEA shirt", which shows that
    // the panel and not the record is read.
    platform::set_control_text(kItemListWindow, 8003, "3");
    platform::set_control_text(kItemListWindow, 8002, "Green tea, large");
    platform::set_control_text(kItemListWindow, 8004, "4.75");
    HIbrowser_additem(1);
    EXPECT_EQ(g_itemqty, "3");
    EXPECT_EQ(g_array_A[2], "Green tea, large");
    EXPECT_EQ(g_array_A[3], "4.75");
    EXPECT_EQ(g_edit_tab_field, 99);
    // The added row, 1, is remembered both as the last selection and as the last record of the
    // item table.
    EXPECT_EQ(g_lastselected_index, 1);
    EXPECT_EQ(g_last_record_A[kItemsTab], 1);
}

// The item list's column set decides where the product number is read: without it a caution
// alert says so (its answer kept in g_err) and no matrix is built; in column 1 it matches nothing;
// in several columns the last one counts.
TEST_F(ProductMatrix, TheProductNumberColumnOfTheItemList) {
    item("P1-S", "P1", "red", "S", "4"); // the rows keep the product number in column 8
    item("P1", "P1", "blue", "M", "2");  // an id in column 1 equal to the product number
    // Report 1's own layout (the item list's) with its twelve fields.
    auto item_list_layout = [](std::vector<int16_t> fields) {
        constexpr int kReportLayoutLayer = 31, kCustomRow = 5, kMarker = 999;
        // The marker in cell 0 is what makes the stored record count as a custom layout; without
        // it the fields below would not be taken up.
        wfield_at(0, kCustomRow, kReportLayoutLayer) = kMarker;
        for (int k = 1; k <= 12; ++k) {
            wfield_at(k, kCustomRow, kReportLayoutLayer) = fields[size_t(k - 1)];
            font_at(k, kCustomRow, kReportLayoutLayer) = 100;
        }
        ASSERT_EQ(put_layout_record(kReportLayoutLayer, 1, report_layout_file()), 0);
    };
    // Case 1 has no 17 at all. Case 2 has it only in column 1, where the rows keep their ids, and
    // even the row with id P1 does not match. Case 3 has it in columns 1 and 8; column 8 is used,
    // and both rows carry P1 there.
    struct Case {
        std::vector<int16_t> fields;
        bool alert;
        int32_t rows;
    } cases[] = {
        {{1, 2, 3, 9, 4, 13, 14, 12, 24, 25, 18, 19}, true, 0},
        {{17, 2, 3, 9, 4, 13, 14, 12, 24, 25, 18, 19}, false, 0},
        {{17, 2, 3, 9, 4, 13, 14, 17, 24, 25, 18, 19}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields[7]);
        item_list_layout(c.fields);
        // The log of dialogs would otherwise carry over from the case before and upset the counts
        // below.
        platform::test_clear_asked_dialogs();
        if (c.alert) platform::test_push_button_answer(1);
        // Reset so that the 1 expected below can only come from the answer to this alert.
        g_err = 0;
        ShowMatrix("P1");
        const auto& asked = platform::test_asked_dialogs();
        if (c.alert) {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].kind, "alert");
            EXPECT_EQ(asked[0].alert_kind, 2);
            EXPECT_EQ(asked[0].title, "Cannot complete this function");
            EXPECT_EQ(asked[0].text,
                      "Product number must be included in the default Item List view.");
            EXPECT_EQ(g_err, 1);
            // Relies on the alert case standing first: nothing in the loop closes the window that
            // the later cases open.
            EXPECT_FALSE(platform::window_exists(kMatrixWindow));
        } else {
            EXPECT_TRUE(asked.empty());
            EXPECT_TRUE(platform::window_exists(kMatrixWindow));
            EXPECT_EQ(platform::browser_item_count(browser()), c.rows);
        }
        EXPECT_EQ(DBCount(kMatrixListKind), c.rows);
    }
}

} // namespace
