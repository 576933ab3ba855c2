// Report columns: the default sets and the reports' changes, font scaling, the limits, date
// columns, gift-card titles, custom layouts read from the report layout file, report 26's months,
// the secret contact fields, and what the browsers' headers show.
#include "common/dates.h"
#include "support/fixture.h"

#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/report_state.h"
#include "platform/browser.h"
#include "reports/report_browser.h"
#include "reports/report_columns.h"
#include "shell/resets.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "tender/gift_cards.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Sets the report and table numbers, runs set_browser_dimensions and compares the parallel
// per-column arrays it fills: field, width, format, total flag and title. Everything it reads,
// such as the font size, labels, month and any stored custom layout, must be in place before the
// call. Custom layouts take the long way round: they are written to the report layout file and
// have to be read back from it. Tests of the headers register a browser in gHIBrowser_A and look
// at the titles and widths there. All of this is global state, so it is reset before and after
// each test.
constexpr int kLayer = 31;
// Index of the preference that holds the browser font size; columns are scaled by it, and 16
// leaves them unscaled.
constexpr int kFontSizePref = 182;

uint32_t prop(const char* id) {
    return platform::four_char_value(id);
}

class ReportColumnsTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        // Done before the settings below, which would not survive a later reset.
        reset_all_topics();
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        g_pref_A[kFontSizePref] = 16; // widths as the sets give them
        // A label tells its table and field: table 1 gives B1 to B120, table 2 C, table 3 D and
        // table 7 H. An expected title such as "C14" therefore proves which field it was taken
        // from.
        for (int t : {1, 2, 3, 7})
            for (int f = 1; f <= 120; ++f)
                set_field_label(f, t, std::string(1, char('A' + t)) + std::to_string(f));
        // Month names are stored from index 1 and repeat over three years, so 1, 13 and 25 are all
        // Jan.
        for (int m = 0; m < 36; ++m)
            g_month_A[size_t(m + 1)] =
                std::vector<std::string>{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}[size_t(m % 12)];
        wfield_at(9, 3, 1) = 4;        // the item layout's stock field is a whole number
        for (int k = 0; k < 21; ++k) { // as start-up sets them
            g_browser_columns_A[size_t(k)] = int16_t(k);
            g_dbarray_custom_A[size_t(k)] = int16_t(k);
        }
    }
    void TearDown() override {
        // The browsers are disposed of before the state they draw on is reset.
        for (platform::BrowserRef b : browsers)
            platform::browser_dispose(b);
        reset_all_topics();
        TempHome::TearDown();
    }

    // As the report window does: the report and its table, then the set-up.
    void set_up(int report, int table, int mode = 2) {
        // The report and the table are read from globals during the set-up, so both go in first.
        // Tests that look at headers pass mode 0 for the report browser and mode 1 for the list
        // browsers.
        g_browser_report = int16_t(report);
        g_browser_header = int16_t(table);
        set_browser_dimensions(mode, table);
    }

    // Stores a custom layout for `report`: column k shows fields[k-1] at widths[k-1].
    void store_custom(int report, const std::vector<int>& fields, const std::vector<int>& widths,
                      int format = 0) {
        // Clears the whole row, so that no cell of an earlier layout is saved with this one.
        for (int c = 0; c <= 12; ++c) {
            wfield_at(c, 5, kLayer) = 0;
            font_at(c, 5, kLayer) = 0;
            color_at(c, 5, kLayer) = 0;
        }
        // The marker that makes a stored record count as a custom layout.
        wfield_at(0, 5, kLayer) = 999;
        // One column is spread over three tables: its field in wfield, its width in font and its
        // format in color.
        for (int k = 1; k <= 12; ++k) {
            wfield_at(k, 5, kLayer) = int16_t(fields[size_t(k - 1)]);
            font_at(k, 5, kLayer) = int16_t(widths[size_t(k - 1)]);
            color_at(k, 5, kLayer) = format;
        }
        ASSERT_EQ(put_layout_record(kLayer, report, report_layout_file()), 0);
        // Taken out of memory again, so the set-up can find the marker only by reading the file.
        wfield_at(0, 5, kLayer) = 0;
    }

    platform::BrowserRef report_browser() {
        const platform::BrowserRef b =
            platform::browser_create(0, platform::make_rect(0, 0, 300, 900));
        // Remembered for TearDown, which disposes of it even when the test fails.
        browsers.push_back(b);
        AddColumns(b, 1);
        // Only a browser registered here gets its headers changed by a later set-up.
        gHIBrowser_A[kReportBrowserHandle] = b;
        return b;
    }

    std::vector<platform::BrowserRef> browsers;
};

TEST_F(ReportColumnsTest, SetsAndTheReportsChanges) {
    struct Case {
        int report, table, column;
        int field, width, format, total;
        const char* title;
    };
    // Read as: report 1 on table 1 shows in column 4 field 9, 100 wide, in format 4, without a
    // total, titled "B9". That format 4 comes from the layout cell set in SetUp.
    const Case cases[] = {
        {1, 1, 1, 1, 160, 0, 0, "B1"},
        {1, 1, 4, 9, 100, 4, 0, "B9"}, // the format of the layout's cell 9
        {1, 1, 5, 4, 110, 1, 1, "B4"},
        {1, 1, 12, 18, 150, 0, 0, "B18"},
        // A changed field takes its own title (printing and exports read these titles).
        {2, 1, 5, 9, 100, 2, 1, "B9"},
        {2, 1, 6, 10, 110, 1, 1, "B10"},
        {3, 1, 7, 14, 150, 2, 1, "Reorder"},
        {3, 1, 9, 21, 110, 2, 1, "On order"},
        {7, 1, 5, 5, 120, 1, 0, "B5"},
        {8, 1, 2, 2, 400, 0, 0, "B13"}, // titled by the unset profit field: 13
        {8, 1, 6, 13, 180, 0, 0, " "},
        {21, 2, 2, 2, 220, 0, 0, "C2"},
        {27, 2, 3, 14, 100, 2, 0, "C14"},
        {29, 2, 7, 91, 150, 9, 0, "C91"},
        {60, 3, 2, 2, 150, 1, 1, "Sales $$  "},
        {65, 3, 6, 6, 180, 0, 0, "D33"},
        {61, 3, 8, 8, 100, 9, 0, "Status"}, // order list rows: table 0's labels, column 8 a date
        {41, 7, 9, 13, 120, 0, 0, "Trans. Info"},
        {41, 7, 7, 14, 175, 9, 0, "Date"},
        {43, 7, 3, 5, 160, 0, 0, "Payment Info "},
        {44, 7, 1, 1, 100, 0, 0, "Tax Type"},
        {45, 7, 7, 14, 175, 0, 0, " "},
        {49, 7, 4, 3, 120, 1, 1, "Total Amt"},
        {55, 7, 6, 5, 100, 1, 1, "Disc. Amt."},
    };
    // The reports follow each other without a reset, so each set-up must also replace what the
    // report before it left in its columns.
    for (const Case& c : cases) {
        SCOPED_TRACE("report " + std::to_string(c.report) + " column " + std::to_string(c.column));
        set_up(c.report, c.table);
        EXPECT_EQ(g_dbarray_A[size_t(c.column)], c.field);
        EXPECT_EQ(g_dbcolumn_width_A[size_t(c.column)], c.width);
        EXPECT_EQ(g_dbformat_A[size_t(c.column)], c.format);
        EXPECT_EQ(g_dbtotal_column_A[size_t(c.column)], c.total);
        EXPECT_EQ(gcBrowserlabel_A[c.column], c.title);
        // The set-up leaves each checked column in its own place.
        EXPECT_EQ(g_browser_columns_A[size_t(c.column)], c.column);
    }
    // Setting up report 8 with no profit field chosen has to leave 13 in it.
    EXPECT_EQ(g_profit_field, 13);
}

TEST_F(ReportColumnsTest, WidthsFollowTheBrowserFontSize) {
    struct Case {
        int size;
        std::vector<int> widths; // item set columns 1-7
    };
    // Measured against the widths at size 16, size 9 gives 0.6 of them (160 becomes 96) and size
    // 11 gives 0.7, where 180 comes out as 125 and not 126. Size 23 gives 1.4, but 300 stops at
    // 400 instead of 420. Sizes 8 and 25 lie outside the scaled range and leave the widths as they
    // are.
    const Case cases[] = {
        {9, {96, 180, 66, 60, 66, 108, 90}},       {11, {112, 210, 77, 70, 77, 125, 105}},
        {23, {224, 400, 154, 140, 154, 251, 210}}, {8, {160, 300, 110, 100, 110, 180, 150}},
        {25, {160, 300, 110, 100, 110, 180, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        g_pref_A[kFontSizePref] = c.size;
        set_up(1, 1);
        for (int k = 1; k <= 7; ++k)
            EXPECT_EQ(g_dbcolumn_width_A[size_t(k)], c.widths[size_t(k - 1)]) << k;
        // Column 13 keeps its width at every size tried.
        EXPECT_EQ(g_dbcolumn_width_A[13], 100);
    }
}

TEST_F(ReportColumnsTest, CustomWidthsAreKeptWithinTheLimits) {
    g_pref_A[kFontSizePref] = 9; // custom widths are never scaled
    store_custom(1, {1, 2, 3, 9, 4, 13, 14, 17, 12, 24, 25, 18},
                 {0, 1200, 250, 5, 10, 1000, 150, 150, 150, 150, 150, 150});
    set_up(1, 1);
    EXPECT_EQ(g_applycustombrowser_A[1], 1);
    // Widths from 10 to 1000 are kept, both ends included. The too small 0 and 5 become 100, and
    // the too large 1200 becomes 500, not 1000.
    const std::vector<int> expected = {100, 500, 250, 100, 10, 1000};
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(g_dbcolumn_width_A[size_t(k)], expected[size_t(k - 1)]) << k;
    // A record without the marker leaves the flag as it was.
    wfield_at(0, 5, kLayer) = 0;
    ASSERT_EQ(put_layout_record(kLayer, 1, report_layout_file()), 0);
    set_up(1, 1);
    EXPECT_EQ(g_applycustombrowser_A[1], 1);
}

TEST_F(ReportColumnsTest, CustomLayoutsKeepTheReportsOwnTitlesAndFields) {
    struct Case {
        int report;
        int column; // a column the report changes
        int field;  // its field after the change
        const char* title;
    };
    for (const Case& c : {Case{43, 3, 5, "Payment Info "}, Case{49, 1, 40, "Item ID"}}) {
        SCOPED_TRACE(c.report);
        // Column k gets field 39 + k and width 110 + k, so each stored value can be told from the
        // report's own.
        store_custom(c.report, {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51},
                     {111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122}, 1);
        set_up(c.report, 7);
        // Report 43 puts field 5 in column 3 over the stored 42. Report 49 leaves the stored 40 in
        // column 1 and changes only the title. The stored width holds in both.
        EXPECT_EQ(g_dbarray_A[size_t(c.column)], c.field);
        EXPECT_EQ(gcBrowserlabel_A[c.column], c.title);
        EXPECT_EQ(g_dbcolumn_width_A[size_t(c.column)], 110 + c.column);
        EXPECT_EQ(g_dbarray_A[12], 51);
        // Report 43 does not touch column 12, which takes the label of stored field 51 in table 7.
        // Report 49 blanks that title but keeps the field.
        EXPECT_EQ(gcBrowserlabel_A[12], c.report == 49 ? " " : "H51");
        EXPECT_EQ(g_dbformat_A[11], 1); // the stored format of the other sets
    }
}

TEST_F(ReportColumnsTest, Report26ShowsTheLastEightMonthsFromTheirOwnFields) {
    struct Case {
        int month;
        std::vector<const char*> titles;
        std::vector<int> fields;
    };
    // Month m is read from field 100 + m. Counting back from March, column 5 is Mar with field
    // 103, and the fourth one, column 8, has passed January and is Dec with field 112.
    const Case cases[] = {
        {3,
         {"Mar", "Feb", "Jan", "Dec", "Nov", "Oct", "Sep", "Aug"},
         {103, 102, 101, 112, 111, 110, 109, 108}},
        {1,
         {"Jan", "Dec", "Nov", "Oct", "Sep", "Aug", "Jul", "Jun"},
         {101, 112, 111, 110, 109, 108, 107, 106}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        // The current month must be set before the set-up, which works out the eight columns from
        // it.
        g_Month = int16_t(c.month);
        set_up(26, 2);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(gcBrowserlabel_A[5 + i], c.titles[size_t(i)]) << i;
            EXPECT_EQ(g_dbarray_A[size_t(5 + i)], c.fields[size_t(i)]) << i;
            EXPECT_EQ(g_dbformat_A[size_t(5 + i)], 1);
            EXPECT_EQ(g_dbtotal_column_A[size_t(5 + i)], 1);
        }
        EXPECT_EQ(g_dbarray_A[3], 31);
    }
}

TEST_F(ReportColumnsTest, TheCardAndPasswordFieldsOfContactsAreNeverAColumn) {
    // Fields 95 and 99 are asked for in columns 2 and 4; both must be emptied to 0 while their
    // neighbour in column 3 stays.
    store_custom(21, {1, 95, 3, 99, 5, 6, 7, 8, 9, 10, 11, 12},
                 {150, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150});
    set_up(21, 2, 1);
    EXPECT_EQ(g_dbarray_A[2], 0);
    EXPECT_EQ(g_dbarray_A[4], 0);
    EXPECT_EQ(g_dbarray_A[3], 3);
    for (int k = 1; k <= 12; ++k) {
        // g_dbfield_A holds eleven entries per column, so column 4 is looked up at 46. The refused
        // fields must not reach this second table either.
        EXPECT_NE(g_dbfield_A[size_t(k * 11 + 2)], 95);
        EXPECT_NE(g_dbfield_A[size_t(k * 11 + 2)], 99);
    }
}

TEST_F(ReportColumnsTest, GiftCardListTitlesAndWidths) {
    // Both switches are needed before the set-up, which picks the gift card titles by them.
    g_browser_history = 1;
    g_giftcardhistory = 2;
    set_up(100, 9);
    EXPECT_EQ(gAT, 9);
    EXPECT_EQ(g_browser_header, 9);
    EXPECT_EQ(gcBrowserlabel_A[1], "Card Number");
    EXPECT_EQ(gcBrowserlabel_A[3], "Card Amount");
    EXPECT_EQ(gcBrowserlabel_A[4], "Balance");
    EXPECT_EQ(gcBrowserlabel_A[5], "Account ID");
    EXPECT_EQ(gcBrowserlabel_A[6], "");
    // The account column skips a field: column 5 shows field 6.
    EXPECT_EQ(g_dbarray_A[5], 6);
    EXPECT_EQ(g_dbcolumn_width_A[6], 400);
    // The history header line: labels 1-20 of list 4002 joined by TAB, ended by CR.
    const std::string header = CFIndexGet(9, 0);
    EXPECT_EQ(header.substr(0, 20), "Item ID\tDescription\t");
    // Twenty labels have 19 TABs between them, so none follows the last label before the CR.
    EXPECT_EQ(std::count(header.begin(), header.end(), '\t'), 19);
    EXPECT_EQ(header.back(), '\r');
}

TEST_F(ReportColumnsTest, Report300GetsTheResetColumnsAndKeepsTheTitlesShownBefore) {
    // Run only to leave its titles behind: report 300 resets fields, widths and formats but not
    // titles, so column 1 still reads "Status", the title of report 43.
    set_up(43, 7);
    set_up(300, 7);
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(g_dbarray_A[size_t(k)], k);
        EXPECT_EQ(g_dbcolumn_width_A[size_t(k)], 150);
        EXPECT_EQ(g_dbformat_A[size_t(k)], 0);
    }
    EXPECT_EQ(gcBrowserlabel_A[1], "Status");
}

TEST_F(ReportColumnsTest, TheReportBrowserShowsAJournalDateInItsDateColumn) {
    const platform::BrowserRef b = report_browser();
    set_up(41, 7, 0);
    // A date report hides the text column C007 by giving it no width and shows the twin C014
    // instead.
    EXPECT_EQ(platform::browser_column_width(b, prop("C007")), 0);
    EXPECT_EQ(platform::browser_column_width(b, prop("C014")), 130);
    EXPECT_EQ(platform::browser_column_title(b, prop("C014")), "Date");
    EXPECT_EQ(platform::browser_column_title(b, prop("C002")), "Description"); // list 4004

    // Report 45 has no date in column 7, so the widths must swap back: C007 is visible again and
    // C014 is hidden.
    set_up(45, 7, 0);
    EXPECT_EQ(platform::browser_column_width(b, prop("C007")), 175);
    EXPECT_EQ(platform::browser_column_width(b, prop("C014")), 0);
    EXPECT_EQ(platform::browser_column_title(b, prop("C001")), "Type");

    // Items: the header shows the field's label, the model keeps the report's own title.
    set_up(3, 1, 0);
    EXPECT_EQ(platform::browser_column_title(b, prop("C007")), "B14");
    EXPECT_EQ(gcBrowserlabel_A[7], "Reorder");
}

TEST_F(ReportColumnsTest, TheListBrowsersTitleTheirTwelfthColumnReference) {
    const platform::BrowserRef b = platform::browser_create(0, platform::make_rect(0, 0, 300, 900));
    browsers.push_back(b);
    for (const char* id : {"Col1", "Col2", "Col3", "Col4", "Col5", "Col6", "Col7", "Col8", "Col9",
                           "Cola", "Colb", "Colc"}) {
        // Adds bare columns with only an id, so the titles and widths read below can come only
        // from the set-up.
        platform::BrowserColumn c;
        c.property = prop(id);
        platform::browser_add_column(b, c);
    }
    for (int table : {1, 2}) {
        SCOPED_TRACE(table);
        // The same browser is registered for each table in turn, so the second pass must replace
        // the headers of the first.
        gHIBrowser_A[size_t(table)] = b;
        set_up(table == 1 ? 1 : 21, table, 1);
        // The header differs from the column's own title, which for report 1 is the field label
        // B18.
        EXPECT_EQ(platform::browser_column_title(b, prop("Colc")), "Reference #");
        EXPECT_EQ(platform::browser_column_title(b, prop("Col2")), table == 1 ? "B2" : "C2");
        EXPECT_EQ(platform::browser_column_width(b, prop("Col2")), table == 1 ? 300 : 220);
    }
}

TEST_F(ReportColumnsTest, AddColumnsMakesTheTwelveColumnsTheDateTwinAndReference) {
    set_up(41, 7);
    // The columns are made after the set-up here, so their widths come from AddColumns: the date
    // twin takes the full 175 of column 7, not the 130 a set-up gives an existing browser.
    const platform::BrowserRef b = report_browser();
    EXPECT_EQ(platform::browser_column_count(b), 14);
    // The twin must stand directly after the column it replaces, so that a date appears in the
    // same place.
    EXPECT_EQ(platform::browser_column_position(b, prop("C014")),
              platform::browser_column_position(b, prop("C007")) + 1);
    EXPECT_EQ(platform::browser_column_title(b, prop("C013")), "Reference");
    EXPECT_EQ(platform::browser_column_width(b, prop("C013")), 100);
    EXPECT_EQ(platform::browser_column_width(b, prop("C014")), 175);
    EXPECT_EQ(platform::browser_column_width(b, prop("C007")), 0);
    // Without a browser the call is refused with -50, the Mac OS parameter error.
    EXPECT_EQ(SetColumnTitle(0, prop("C001"), "x"), -50);
}

} // namespace
