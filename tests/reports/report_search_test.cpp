// Find in report and the toolbar search: which report rows each search type keeps, the found-row
// map, narrowing and restoring, and the record windows' jump to an id.
#include "reports_fixture.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_state.h"
#include "common/menu_command_state.h"
#include "common/report_state.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "platform/testing.h"
#include "platform/windows.h"
#include "reports/order_adding.h"
#include "reports/report_browser.h"
#include "reports/report_rows.h"
#include "reports/report_search.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"

#include <vector>

namespace {

using Ids = std::vector<std::string>;

// Gives each test an open report window and four rows chosen to differ in letter case, in empty
// cells and in amounts around 10.
class ReportSearch : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        ASSERT_EQ(platform::create_window(kReportBrowserWindow, platform::WindowKind::Document,
                                          {40, 40, 600, 900}, "Reports"),
                  0);
        platform::show_window(kReportBrowserWindow);
        // toolbarsearch takes no window argument. With this window selected it filters the report;
        // the record test below selects the Items window and the same call looks up an item.
        platform::select_window(kReportBrowserWindow);
        // id, name, amount in column 3, note in column 7
        const char* rows[][4] = {{"A1", "Apple", "9.99", "fresh fruit"},
                                 {"B2", "Banana", "10.00", ""},
                                 {"C3", "cherry", "12.50", "Red FRUIT"},
                                 {"D4", "", "0", "dried"}};
        int r = 0;
        for (auto& row : rows) {
            ReportRow rr;
            rr.text[1] = row[0];
            rr.text[2] = row[1];
            rr.text[3] = row[2];
            rr.text[7] = row[3];
            // Numbers run from 101 to 104, apart from the row positions, so a test can tell which
            // source row a filtered row came from.
            rr.number = 100 + ++r;
            put_report_row(kReportRowsArray, r, rr);
        }
    }
    void TearDown() override {
        platform::close_window(kReportBrowserWindow);
        ReportsTest::TearDown();
    }
    // Lists column 1 of the counted rows in order, so one comparison covers which rows are there,
    // how many and in what sequence.
    static Ids ids(int table = kReportRowsArray) {
        Ids out;
        for (int32_t r = 1; r <= report_row_count(table); ++r)
            out.push_back(report_text(table, r, 1));
        return out;
    }
    // Sets the three globals a toolbar search works from, namely type, column and typed text, and
    // then runs it as the toolbar would.
    static void search(int16_t type, int16_t column, const std::string& text) {
        g_search_type = type;
        g_browsersearchfield = column;
        g_array_A[616] = text;
        toolbarsearch();
    }
};

TEST_F(ReportSearch, TypesByColumnAndOverAnyColumn) {
    // Amounts compare by value: 9.99 is below 10 and "10" equals 10.00, neither of which would
    // hold for text. An empty text starts every name but matches only the empty one, D4. "Not
    // contains" over any column keeps a row only when none of its columns has the text. Types 5, 9
    // and 10 keep no rows here.
    struct Case {
        int16_t type;
        int16_t column;
        const char* text;
        Ids want;
    } cases[] = {
        {kSearchContains, kAnyColumn, "fruit", {"A1", "C3"}}, // other case, inside a longer text
        {kSearchContains, 2, "an", {"B2"}},
        {kSearchContains, 0, "CHERRY", {"C3"}}, // a column below 1 is any column
        {kSearchStartsWith, 2, "", {"A1", "B2", "C3", "D4"}},
        {kSearchStartsWith, kAnyColumn, "b", {"B2"}},
        {kSearchMatches, 2, "", {"D4"}},
        {kSearchMatches, kAnyColumn, "c3", {"C3"}},
        {kSearchNotContains, 7, "fruit", {"B2", "D4"}},
        {kSearchNotContains, kAnyColumn, "fruit", {"B2", "D4"}},
        {kSearchLessThan, 3, "10", {"A1", "D4"}},
        {kSearchLessThan, kAnyColumn, "10", {"A1", "B2", "C3", "D4"}}, // 0 < 10
        {kSearchGreaterThan, 3, "10", {"C3"}},
        {kSearchEquals, 3, "10", {"B2"}},
        {5, kAnyColumn, "a", {}},
        {9, 2, "a", {}},
        {10, 2, "a", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " col " + std::to_string(c.column) + " " + c.text);
        g_search_type = c.type;
        // The text is handed over already in upper case, the form a toolbar search leaves in
        // g_last_browser_search_data.
        EXPECT_EQ(FindBrowserData(upper_text(c.text), c.column), int32_t(c.want.size()));
        // The found table is used again for each case, so a short result after a longer one also
        // shows that the old rows are gone.
        EXPECT_EQ(ids(kFoundRowsArray), c.want);
        EXPECT_EQ(ids(), (Ids{"A1", "B2", "C3", "D4"})); // FindBrowserData replaces nothing
    }
}

TEST_F(ReportSearch, SearchNarrowsAndNoMatchKeepsTheRows) {
    // Takes the unfiltered copy before any search; later searches replace the report rows but must
    // leave this table alone.
    share_report_rows(kReportRowsArray, kUnfilteredRowsArray);
    // Banana's row is the only one without an "r" in any column: A1 has it in "fresh fruit", C3 in
    // "cherry" and D4 in "dried".
    search(kSearchContains, kAnyColumn, "r");
    EXPECT_EQ(ids(), (Ids{"A1", "C3", "D4"}));
    EXPECT_EQ(g_browserinfo_A[28], "Search for : r");
    EXPECT_EQ(g_browser_items, 3);
    EXPECT_EQ(gTB, 4); // the refill: one past the rows shown
    // C3 has moved from row 3 to row 2 and still carries its own number.
    EXPECT_EQ(report_row_number(kReportRowsArray, 2), 103);
    search(kSearchContains, kAnyColumn, "fruit"); // searches what the first left
    EXPECT_EQ(ids(), (Ids{"A1", "C3"}));
    EXPECT_EQ(g_last_browser_search_data, "FRUIT");
    // A search that finds nothing changes the message only; the two rows of the last successful
    // search stay on screen.
    search(kSearchContains, kAnyColumn, "kiwi");
    EXPECT_EQ(ids(), (Ids{"A1", "C3"}));
    // The message repeats the text as typed, while the remembered search text above is in upper
    // case.
    EXPECT_EQ(g_browserinfo_A[28], "No matches found for kiwi");
    // The unfiltered rows are still whole in the copy.
    EXPECT_EQ(ids(kUnfilteredRowsArray), (Ids{"A1", "B2", "C3", "D4"}));
}

TEST_F(ReportSearch, FoundMapHoldsWholeRowNumbers) {
    empty_report_rows(kReportRowsArray);
    for (int r = 1; r <= 1200; ++r) {
        ReportRow rr;
        rr.text[1] = "X" + std::to_string(r);
        // A 16-bit map entry could not hold these numbers.
        rr.number = 40000 + r; // past 32,767
        put_report_row(kReportRowsArray, r, rr);
    }
    g_search_type = kSearchContains;
    EXPECT_EQ(FindBrowserData("X", kAnyColumn), 1200);
    // Found row n has its entry at 1001 + n: row 1 at 1002 holds 40001, and row 999 at 2000 holds
    // 40999.
    EXPECT_EQ(gStack_A[1002], 40001);
    EXPECT_EQ(gStack_A[2000], 40999);
}

// Uses the plain base fixture, because no report window may be in front when the search is for a
// record.
class RecordSearch : public ReportsTest {};

TEST_F(RecordSearch, IdInOtherCaseOrTheNotFoundCommand) {
    for (const char* id : {"Shirt", "Hat"}) {
        // Buffer 0 is used for both records, so it is cleared to keep one item's fields out of the
        // next.
        CFIndexClear(0);
        CFIndexSet(0, 1, id);
        CFIndexSet(0, 2, std::string(id) + " name");
        ASSERT_EQ(save_list(0, id, kItemFolder), 0);
    }
    // Runs after both records are saved, so that the folder's list includes them when the search
    // looks for an id.
    searchfolder(0, kItemFolder, 0);
    ASSERT_EQ(platform::create_window(kItemsWindow, platform::WindowKind::Document,
                                      {40, 40, 600, 900}, "Items"),
              0);
    platform::show_window(kItemsWindow);
    platform::select_window(kItemsWindow);
    g_array_A[616] = "sHIRT";
    toolbarsearch();
    // The typed case does not matter, and the row found gives the id as it was saved, not as
    // typed.
    EXPECT_EQ(row_key(1, g_last_record_A[1]), "Shirt");
    // The jump also loads the record into buffer 1, and a successful search leaves no command
    // waiting.
    EXPECT_EQ(CFIndexGet(1, 2), "Shirt name");
    EXPECT_FALSE(command_pending());
    g_array_A[616] = "coat";
    toolbarsearch();
    // An unknown id is reported by queuing a command, so the test can read the outcome without
    // answering a dialog.
    EXPECT_EQ(g_menuNum, kItemNotFoundCommand);
    // This fixture has no TearDown of its own to close the window.
    platform::close_window(kItemsWindow);
}

} // namespace
