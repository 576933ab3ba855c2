// The report browser filled from the report rows: searches and restores, the date column, the
// order a header click gives, edited cells read back, and a large report shown from memory.
#include "reports_fixture.h"

#include "common/array_numbers.h"
#include "common/browser_store.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/report_state.h"
#include "common/window_numbers.h"
#include "platform/browser.h"
#include "platform/windows.h"
#include "reports/order_adding.h"
#include "reports/report_browser.h"
#include "reports/report_browser_fill.h"
#include "reports/report_columns.h"
#include "reports/report_rows.h"
#include "reports/report_search.h"
#include "storage/record_cache.h"

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;
using platform::BrowserRef;

// Puts numbered rows in the report row store, fills a real browser from them and compares what it
// shows after searches, sorting and edits. SetUp registers the browser in gHIBrowser_A, where the
// called functions find it, since most of them are not handed one. A test sets its column formats,
// makes the columns, stores rows and then calls FillDataBrowser, whose last argument 1 keeps a
// copy of the rows for RestoreBrowser. The row store, formats and search inputs are globals, so
// the order of these steps matters.
class ReportBrowserFill : public ReportsTest {
protected:
    BrowserRef b = 0;

    void SetUp() override {
        ReportsTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a window
        // or browser that was not made.
        ASSERT_EQ(platform::create_window(kReportBrowserWindow, platform::WindowKind::Document,
                                          {40, 40, 600, 900}, "Reports"),
                  0);
        platform::show_window(kReportBrowserWindow);
        platform::select_window(kReportBrowserWindow);
        b = platform::browser_create(kReportBrowserWindow, {60, 0, 560, 860});
        ASSERT_NE(b, 0);
        gHIBrowser_A[kReportBrowserHandle] = b;
        // Columns 1 to 12 and the reference column 13 map to themselves. Number 14 has no entry
        // here because it is the date twin of column 7.
        for (int k = 1; k <= 13; ++k) {
            g_browser_columns_A[size_t(k)] = int16_t(k);
            g_dbcolumn_width_A[size_t(k)] = 80;
        }
        // Marks column 3 as money, the amounts that the header click tests expect in order of
        // value.
        g_dbformat_A[3] = kColumnMoney;
    }
    void TearDown() override {
        platform::close_window(kReportBrowserWindow);
        ReportsTest::TearDown();
    }
    // Kept out of SetUp so that a test can change a column's format before the columns are made.
    void make_columns() { AddColumns(b, 1); }
    // Rows "R1".."Rn": column 2 the name, column 3 an amount, column 7 a stamp, 13 the reference.
    static void put_rows(int n) {
        // Without this, rows of an earlier and longer set would remain behind the new ones.
        empty_report_rows(kReportRowsArray);
        for (int r = 1; r <= n; ++r) {
            ReportRow row;
            row.text[1] = "R" + std::to_string(r);
            // Rows 3, 13, 23 and so on carry "match", which makes five of them in 50 rows.
            row.text[2] = r % 10 == 3 ? "match" : "other";
            // Scatters the amounts so that sorting really moves rows: row 27 gets 999.50 and row
            // 28 gets 36.50. The amounts repeat after 1000 rows.
            row.text[3] = std::to_string((r * 37) % 1000) + ".50";
            // One minute apart and above 2,147,483,647, so a stamp kept in a signed 32-bit number
            // would turn negative.
            row.text[7] = seconds_text(3'900'000'000LL + r * 60);
            row.text[13] = std::to_string(r);
            put_report_row(kReportRowsArray, r, row);
        }
    }
    Texts shown(uint32_t property = report_browser_property(1)) const {
        Texts out;
        // Follows the browser's own item order, so the result shows sorting and searching as well
        // as the texts.
        for (uint32_t id : platform::browser_items(b))
            out.push_back(platform::browser_cell_display(b, id, property));
        return out;
    }
    static void search(const std::string& text) {
        // The search takes its input from globals, all of which must be set before the call. With
        // any column allowed, "match" is found in column 2 and "R3" in column 1.
        g_search_type = kSearchContains;
        g_browsersearchfield = kAnyColumn;
        g_array_A[616] = text;
        toolbarsearch();
    }
};

TEST_F(ReportBrowserFill, SearchesThenRestoreShowTheFullReportInItsOrder) {
    make_columns();
    put_rows(50);
    FillDataBrowser(kReportBrowserWindow, 1);
    ASSERT_EQ(platform::browser_item_count(b), 50);
    // gTB ends one above the number of rows shown: 51 for 50 rows, 3 for the two left after the
    // second search.
    EXPECT_EQ(gTB, 51);
    const Texts full = shown();

    search("match");
    EXPECT_EQ(shown(), (Texts{"R3", "R13", "R23", "R33", "R43"}));
    search("R3"); // narrows the first search
    // Searched in the full report, R3 would also find R30 to R39; only R3 and R33 are among the
    // five rows the first search left.
    EXPECT_EQ(shown(), (Texts{"R3", "R33"}));
    EXPECT_EQ(gTB, 3);

    g_browserinfo_A[28] = "Search for : R3";
    RestoreBrowser();
    EXPECT_EQ(shown(), full);
    // The restore refills the row store itself, not just the browser.
    EXPECT_EQ(report_row_count(kReportRowsArray), 50);
    EXPECT_EQ(gTB, 51);
    EXPECT_TRUE(g_browserinfo_A[28].empty());

    // The copy stays: a later search can be restored again.
    search("match");
    EXPECT_EQ(platform::browser_item_count(b), 5);
    RestoreBrowser();
    EXPECT_EQ(shown(), full);
}

TEST_F(ReportBrowserFill, EmptyReportOrEmptyCopyLeavesTheBrowserAsItWas) {
    make_columns();
    put_rows(4);
    FillDataBrowser(kReportBrowserWindow, 0); // no copy kept
    empty_report_rows(kReportRowsArray);
    // An arbitrary value that shows whether filling from an empty report touches gTB.
    gTB = 77;
    FillDataBrowser(kReportBrowserWindow, 0);
    // The four items of the first fill stay listed although the rows behind them are gone.
    EXPECT_EQ(platform::browser_item_count(b), 4);
    EXPECT_EQ(gTB, 77);
    RestoreBrowser();
    EXPECT_EQ(report_row_count(kReportRowsArray), 0);
    EXPECT_EQ(platform::browser_item_count(b), 4);
}

TEST_F(ReportBrowserFill, DateColumnShowsSecondsAsAMoment) {
    g_dbformat_A[7] = kColumnDate;
    make_columns();
    put_rows(2);
    FillDataBrowser(kReportBrowserWindow, 1);
    const uint32_t c007 = report_browser_property(7), c014 = report_browser_property(14);
    // With the date format on column 7, its text column is blank and the stamp is handed out
    // through column 14 as a moment.
    EXPECT_EQ(DBDataGetString(b, c007, 1), "");
    EXPECT_EQ(platform::browser_cell_display(b, 1, c007), "");
    platform::BrowserCell cell;
    ASSERT_EQ(DBDataItemDataCallback(b, 2, c014, cell, false), 0);
    ASSERT_TRUE(cell.has_date);
    // Row 2 has the base plus twice 60 seconds.
    EXPECT_EQ(cell.date_time, 3'900'000'000U + 120U);
    EXPECT_FALSE(platform::browser_cell_display(b, 2, c014).empty());

    // A totals row has no moment: its date cell stays blank, never the first day of the count.
    ReportRow totals;
    totals.text[1] = "Totals";
    put_report_row(kReportRowsArray, 3, totals);
    // The browser has to be filled again before item 3 exists.
    FillDataBrowser(kReportBrowserWindow, 1);
    platform::BrowserCell blank;
    DBDataItemDataCallback(b, 3, c014, blank, false);
    EXPECT_FALSE(blank.has_date);
    EXPECT_EQ(platform::browser_cell_display(b, 3, c014), "");

    // Takes effect without another fill, so the format is looked up when a cell is asked for.
    g_dbformat_A[7] = kColumnText; // text: the digits show as they are, no moment
    platform::BrowserCell text_cell;
    DBDataItemDataCallback(b, 2, c014, text_cell, false);
    EXPECT_FALSE(text_cell.has_date);
    EXPECT_EQ(DBDataGetString(b, c007, 2), seconds_text(3'900'000'000LL + 120));
}

TEST_F(ReportBrowserFill, HeaderClickSortsAmountsByValueAndDatesBySeconds) {
    g_dbformat_A[7] = kColumnDate;
    make_columns();
    empty_report_rows(kReportRowsArray);
    // Compared as texts, "1,200.00" would come before "9.99"; by value the order is -5, 9.99, 100,
    // 1200. The negative stamp plus 4,294,967,296 gives 3900000100, the same moment as row b.
    const char* rows[][3] = {{"a", "100.00", "3900000300"},
                             {"b", "9.99", "3900000100"},
                             {"c", "-5.00", "3900000200"},
                             {"d", "1,200.00", "-394967196"}}; // a signed writer's 3900000100
    int r = 0;
    for (auto& row : rows) {
        ReportRow rr;
        rr.text[1] = row[0];
        rr.text[3] = row[1];
        rr.text[7] = row[2];
        put_report_row(kReportRowsArray, ++r, rr);
    }
    FillDataBrowser(kReportBrowserWindow, 1);
    // Each click goes to a column not yet sorted by, and each is expected to give ascending order.
    platform::browser_click_header(b, report_browser_property(3));
    EXPECT_EQ(shown(), (Texts{"c", "b", "a", "d"}));
    platform::browser_click_header(b, report_browser_property(14));
    const Texts by_date = shown();
    // Rows b and d hold the same moment, so either may come first; only a, the latest, has a fixed
    // place.
    EXPECT_EQ(by_date.front() == "b" || by_date.front() == "d", true);
    EXPECT_EQ(by_date.back(), "a");
    platform::browser_click_header(b, report_browser_property(1));
    EXPECT_EQ(shown(), (Texts{"a", "b", "c", "d"}));
}

TEST_F(ReportBrowserFill, EditedCellIsReadBackUntilTheNextFill) {
    make_columns();
    put_rows(3);
    FillDataBrowser(kReportBrowserWindow, 1);
    const uint32_t c002 = report_browser_property(2);
    // The column is made editable first, as the typing below has to be accepted.
    DBDataSetFlags(b, c002, true, platform::kBrowserColumnEditable);
    ASSERT_TRUE(platform::browser_type_into_cell(b, 2, c002, "changed"));
    EXPECT_EQ(DBDataGetString(b, c002, 2), "changed");
    EXPECT_EQ(platform::browser_cell_display(b, 2, c002), "changed");
    EXPECT_EQ(report_text(kReportRowsArray, 2, 2), "other"); // the row itself is not written
    // A new fill drops the typed text, and the cell is read from its row again.
    FillDataBrowser(kReportBrowserWindow, 0);
    EXPECT_EQ(DBDataGetString(b, c002, 2), "other");
}

TEST_F(ReportBrowserFill, LargeReportIsShownAndSortedFromMemory) {
    make_columns();
    constexpr int kRows = 100'000;
    put_rows(kRows);
    FillDataBrowser(kReportBrowserWindow, 1);
    ASSERT_EQ(platform::browser_item_count(b), kRows);
    platform::browser_click_header(b, report_browser_property(3));
    const std::vector<uint32_t> ids = platform::browser_items(b);
    // Scrolling through: every cell comes from the rows in memory.
    double last = -1;
    // Samples 101 of the sorted items instead of checking 100,000 cells.
    for (size_t i = 0; i < ids.size(); i += 997) {
        double v = 0;
        ASSERT_TRUE(browser_text_number(DBDataGetString(b, report_browser_property(3), ids[i]), v));
        // Equal neighbours are allowed, because the 100,000 rows share 1000 different amounts.
        EXPECT_GE(v, last);
        last = v;
        // An item's id is its row number and stays so after sorting: id 28 must still show R28
        // wherever it now stands.
        EXPECT_EQ(platform::browser_cell_display(b, ids[i], report_browser_property(1)),
                  "R" + std::to_string(ids[i]));
    }
    EXPECT_EQ(DBCount(9), kRows);
}

} // namespace
