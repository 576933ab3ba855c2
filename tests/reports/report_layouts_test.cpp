// Custom report layouts: window 59, the save-layout control, the stored record's words, the
// record read back (byte orders, preference 133's file, a damaged file), and edited browser
// cells written back to their records.
#include "reports_fixture.h"

#include "common/browser_store.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/report_state.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/menus.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "reports/list_windows.h"
#include "reports/report_browser.h"
#include "reports/report_browser_fill.h"
#include "reports/report_columns.h"
#include "reports/report_layouts.h"
#include "reports/report_rows.h"
#include "shell/dialog_routing.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "shell/window_events.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Index of the record under test: its data starts at byte 5 * kLayoutRecordBytes of the layout
// file, so a write to the wrong record shows as a missing one here.
constexpr int kReport = 5;
constexpr int kReportPref = 133;

// Gives each browser column its own field and width, so a value that lands in the wrong column
// cannot pass unnoticed: column k shows field k + 10 at width 100 + k, which makes column 2 field
// 12 and width 102.
class ReportLayouts : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        install_vectors();
        install_dialog_event_sources();
        for (int k = 0; k <= 20; ++k) {
            g_browser_columns_A[size_t(k)] = int16_t(k);
            g_dbarray_A[size_t(k)] = int16_t(k + 10);
            g_browser_column_width_A[size_t(k)] = int16_t(100 + k);
        }
        // The menu built below has 100 items, so 101 is the first number without one. The tests
        // use column 4 to show that such a field survives an OK.
        g_dbarray_A[4] = 101; // a field the field menu does not offer
        g_browser_report = kReport;
        // The menu may already exist, so it is created on demand and then emptied. The 100 items
        // appended next line up with field numbers: choosing item 20 means field 20.
        if (!platform::menu_exists(111)) platform::menu_create(111, "Fields");
        platform::menu_clear(111);
        for (int f = 1; f <= 100; ++f)
            platform::menu_append(111, "field " + std::to_string(f));
    }
    void TearDown() override {
        for (int w : {kBrowserLayoutWindow, kReportBrowserWindow})
            if (platform::window_exists(w)) platform::close_window(w);
        ReportsTest::TearDown();
    }
    // Clicks the middle of a control in the layout window, then pumps the events and runs a single
    // main loop pass. A command queued by that click can therefore still be waiting on return.
    void click(int control) {
        platform::select_window(kBrowserLayoutWindow);
        const platform::Rect r = platform::control_bounds(kBrowserLayoutWindow, control);
        platform::test_click(kBrowserLayoutWindow, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        platform::test_pump_events();
        main_loop_pass();
    }
    // The stored record's 16-bit word w of report r (machine order).
    static int word(const std::string& file, int r, int w) {
        // Records lie back to back and words are two bytes wide, so word 2323 sits 4646 bytes into
        // its record.
        const size_t at = size_t(r) * kLayoutRecordBytes + size_t(w) * 2;
        // A file that ends before the word gives -1 instead of a read past the end. A stored word
        // of 0xFFFF would give the same result, so -1 shows absence just where that value is not
        // expected.
        if (file.size() < at + 2) return -1;
        uint16_t v;
        // Copying the bytes avoids an unaligned read through a cast pointer.
        std::memcpy(&v, file.data() + at, 2);
        return int16_t(v);
    }
    // The tests take an empty result to mean that no layout was stored under that name.
    static std::string layout_file(const std::string& name = "DB Report_layout") {
        return read_text_file(folder_file(kDefaultFolder, name));
    }
};

TEST_F(ReportLayouts, WindowShowsTheReportsColumns) {
    g_reportname_A[kReport] = "Stock List";
    BuildBrowserLayoutWnd(kItemsTab);
    ASSERT_EQ(window_state(kBrowserLayoutWindow), kWindowOpen);
    // Column n has its label at control n + 15 and its field menu at control n + 3, in rows 30
    // apart: column 9 has label 24 with top 62 + 8 * 30 = 302, and column 12 has label 27 and menu
    // 15.
    struct Case {
        int control;
        platform::Rect bounds; // top, left, bottom, right
        const char* title;
    } cases[] = {
        {30, {23, 20, 36, 104}, "Report Name"}, {29, {23, 117, 39, 295}, "Stock List"},
        {16, {62, 20, 75, 77}, "Column 1 "},    {24, {302, 20, 315, 77}, "Column 9"},
        {27, {392, 26, 405, 83}, "Column 12"},  {15, {390, 114, 407, 298}, "Field "},
        {2, {438, 132, 455, 188}, "Cancel"},    {28, {438, 200, 455, 263}, "Default"},
        {1, {438, 275, 455, 330}, "OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(platform::control_bounds(kBrowserLayoutWindow, c.control), c.bounds);
        if (c.title) {
            EXPECT_EQ(platform::control_text(kBrowserLayoutWindow, c.control), c.title);
        }
    }
    EXPECT_FALSE(platform::control_enabled(kBrowserLayoutWindow, 4)); // column 1
    // Control 5 is the menu of column 2, and its value is the field number 2 + 10.
    EXPECT_EQ(platform::control_value(kBrowserLayoutWindow, 5), 12);
    EXPECT_EQ(platform::control_value(kBrowserLayoutWindow, 7), 0); // field 101: no item
    EXPECT_TRUE(platform::is_default_button(kBrowserLayoutWindow, 1));

    click(2); // Cancel
    EXPECT_EQ(window_state(kBrowserLayoutWindow), kWindowClosed);
    EXPECT_TRUE(layout_file().empty());
}

TEST_F(ReportLayouts, OkStoresTheColumnsAndTheNextSetUpShowsThem) {
    BuildBrowserLayoutWnd(kItemsTab);
    platform::test_choose_control_item(kBrowserLayoutWindow, 5, 20); // column 2: field 20
    platform::test_pump_events();
    main_loop_pass();
    platform::set_control_text(kBrowserLayoutWindow, 29, "My stock");
    click(1);
    EXPECT_EQ(window_state(kBrowserLayoutWindow), kWindowClosed);
    // OK does not rebuild the report itself but leaves the command for a later main loop pass.
    EXPECT_EQ(g_menuNum, kRebuildReportCommand);
    EXPECT_EQ(g_reportname_A[kReport], "My stock");
    EXPECT_EQ(g_applycustombrowser_A[kReport], 1);

    const std::string file = layout_file();
    EXPECT_EQ(word(file, kReport, 2323), 999);     // byte 4646: the marker
    // Each table in the record keeps column k at its base word plus k: widths from 1111, formats
    // from 1717, fields from 2323. Columns count from 1, which leaves word 2323 itself free for
    // the marker.
    EXPECT_EQ(word(file, kReport, 1111 + 1), 101); // width of column 1
    EXPECT_EQ(word(file, kReport, 2323 + 1), 11);  // column 1 keeps its field
    EXPECT_EQ(word(file, kReport, 2323 + 2), 20);  // the chosen field
    EXPECT_EQ(word(file, kReport, 2323 + 4), 101); // kept: the menu has no item for it
    EXPECT_EQ(word(file, kReport, 2499), 12345);
    // The file must end before that record, which word() reports as -1.
    EXPECT_EQ(word(file, kReport + 10, 2323), -1); // no copy at record r + 10

    // With the flags cleared, a custom layout has to come from the stored record and not from what
    // OK left in memory.
    g_applycustombrowser_A = {};
    g_browser_header = kItemsTab;
    set_browser_dimensions(2, kItemsTab);
    EXPECT_EQ(g_dbarray_A[2], 20);
    EXPECT_EQ(g_dbcolumn_width_A[2], 102);
}

// As a person works: the report window's Customize button opens the window, OK, Customize again
// and Default; then Default pressed at once after an OK, while the queued rebuild of the report
// window has not run yet (it runs in the pass that takes the press, bringing window 61 forward).
TEST_F(ReportLayouts, DefaultAfterAnOkWritesNoMarker) {
    platform::test_set_screen_size(1440, 900);
    ::database(0, 0, kReportListKind);
    g_browser_report = kReport;
    gAT = kItemsTab;
    gEM = 1; // Customize works in edit mode
    // Unlike click(), this runs three passes, so a rebuild queued by the press can finish before
    // the next step.
    const auto press = [](int window, int control) {
        platform::select_window(window);
        const platform::Rect r = platform::control_bounds(window, control);
        platform::test_click(window, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        for (int pass = 0; pass < 3; ++pass) {
            platform::test_pump_events();
            main_loop_pass();
        }
    };
    // Checks the file first and then reads it back: with the marker at 0, set_browser_dimensions
    // must leave the custom flag off and must not bring back field 20, which each round chose
    // before its OK.
    const auto stored_default = [this] {
        EXPECT_EQ(window_state(kBrowserLayoutWindow), kWindowClosed);
        EXPECT_EQ(word(layout_file(), kReport, 2323), 0);
        EXPECT_EQ(g_applycustombrowser_A[kReport], 0);
        g_browser_header = kItemsTab;
        set_browser_dimensions(2, kItemsTab);
        EXPECT_EQ(g_applycustombrowser_A[kReport], 0);
        EXPECT_NE(g_dbarray_A[2], 20);
    };
    press(kReportBrowserWindow, 1610);
    ASSERT_EQ(window_state(kBrowserLayoutWindow), kWindowOpen);
    platform::test_choose_control_item(kBrowserLayoutWindow, 5, 20);
    press(kBrowserLayoutWindow, 1);
    EXPECT_EQ(word(layout_file(), kReport, 2323), 999);
    press(kReportBrowserWindow, 1610);
    ASSERT_EQ(window_state(kBrowserLayoutWindow), kWindowOpen);
    press(kBrowserLayoutWindow, 28);
    stored_default();

    BuildBrowserLayoutWnd(kItemsTab);
    platform::test_choose_control_item(kBrowserLayoutWindow, 5, 20);
    // click() is used here and not press(), because further passes would run the rebuild and lose
    // the case under test. The assertion on g_menuNum confirms that it is still waiting.
    click(1); // queues the rebuild
    ASSERT_EQ(g_menuNum, kRebuildReportCommand);
    BuildBrowserLayoutWnd(kItemsTab);
    click(28);
    stored_default();
}

TEST_F(ReportLayouts, SaveLayoutTakesWidthsByColumnAndPreference133ChoosesTheFile) {
    ASSERT_EQ(platform::create_window(kReportBrowserWindow, platform::WindowKind::Document,
                                      {40, 40, 600, 1400}, "Reports"),
              0);
    platform::BrowserRef b = platform::browser_create(kReportBrowserWindow, {60, 0, 560, 1400});
    gHIBrowser_A[kReportBrowserHandle] = b;
    // Gives column 7 the date format before AddColumns runs, since that call builds the columns
    // and column 7 is then shown through its twin, property 14.
    g_dbformat_A[7] = kColumnDate;
    for (int k = 1; k <= 13; ++k)
        g_dbcolumn_width_A[size_t(k)] = int16_t(60 + k);
    AddColumns(b, 1);
    // The twin gets a width unlike its neighbours. It must be stored under column 7, between 66
    // for column 6 and 68 for column 8, in place of the 67 set above.
    platform::browser_set_column_width(b, report_browser_property(14), 140);
    // Set before the save, which picks the file name from it. With value 1 the plain file must
    // stay unwritten.
    g_pref_A[kReportPref] = 1;
    SaveBrowserLayout();
    EXPECT_TRUE(layout_file().empty());
    const std::string file = layout_file("DB Report_layout1");
    EXPECT_EQ(word(file, kReport, 1111 + 6), 66);
    EXPECT_EQ(word(file, kReport, 1111 + 7), 140); // the date twin's width
    EXPECT_EQ(word(file, kReport, 1111 + 8), 68);
    EXPECT_EQ(word(file, kReport, 1717 + 7), kColumnDate);
    EXPECT_EQ(g_last_browser_report, -999);
}

TEST_F(ReportLayouts, StoredRecordsReadInEitherByteOrderAndDamageReadsAsNone) {
    // A record written on a machine of the other byte order.
    std::vector<uint16_t> words(kLayoutRecordWords, 0);
    words[2323] = 999;
    for (int k = 1; k <= 12; ++k) {
        words[size_t(2323 + k)] = uint16_t(40 + k);
        words[size_t(1111 + k)] = uint16_t(150 + k);
    }
    words[2499] = 12345;
    // Zero bytes stand in for records 0 to 4, so that the words written next begin exactly at
    // record 5.
    std::string bytes(size_t(kReport) * kLayoutRecordBytes, '\0');
    for (uint16_t w : words) {
        // High byte first: the marker 999 is 0x03E7 and goes out as 03 E7, which a little-endian
        // machine reads as 0xE703 unless the reader swaps it. Columns 2's field 42 and width 152
        // show that the tables are swapped too.
        bytes.push_back(char(w >> 8));
        bytes.push_back(char(w & 0xFF));
    }
    write_text_file(folder_file(kDefaultFolder, "DB Report_layout"), bytes);
    g_browser_header = 7;
    set_browser_dimensions(2, 7);
    EXPECT_EQ(g_applycustombrowser_A[kReport], 1);
    EXPECT_EQ(g_dbarray_A[2], 42);
    EXPECT_EQ(g_dbcolumn_width_A[2], 152);

    // A short file: no record, no custom layout, no crash.
    g_applycustombrowser_A = {};
    // Five bytes end long before record 5 starts. The flags were cleared first, so a 1 left from
    // the read above cannot hide the result.
    write_text_file(folder_file(kDefaultFolder, "DB Report_layout"), "short");
    set_browser_dimensions(2, 7);
    EXPECT_EQ(g_applycustombrowser_A[kReport], 0);
}

// Puts one item row in a report browser and sends typed text through the real window handler, so
// the tests can compare the cell, the row array and the record on disk after an edit.
class BrowserEditing : public ReportLayouts {
protected:
    platform::BrowserRef b = 0;
    void SetUp() override {
        ReportLayouts::SetUp();
        save_item({{1, "Shirt"}, {2, "Blue shirt"}, {5, "10.00"}, {9, "4"}});
        searchfolder(0, kItemFolder, 0);
        ASSERT_EQ(platform::create_window(kReportBrowserWindow, platform::WindowKind::Document,
                                          {40, 40, 600, 1400}, "Reports"),
                  0);
        platform::show_window(kReportBrowserWindow);
        platform::select_window(kReportBrowserWindow);
        InstallMyWindowHandler(kReportBrowserWindow);
        b = platform::browser_create(kReportBrowserWindow, {60, 0, 560, 1400});
        gHIBrowser_A[kReportBrowserHandle] = b;
        for (int k = 1; k <= 13; ++k) {
            // Plain text formats keep the cells free of date twins, so column k is reached through
            // property k.
            g_dbformat_A[size_t(k)] = kColumnText;
            g_dbcolumn_width_A[size_t(k)] = 80;
        }
        AddColumns(b, 1);
        // Column 12 is made editable as well, although its edits are not stored. The typed text
        // then gets past the browser, and the refusal has to come from the code that writes
        // records.
        for (int k = 2; k <= 12; ++k)
            DBDataSetFlags(b, report_browser_property(k), true, platform::kBrowserColumnEditable);
        // Columns 2, 3 and 12 show item fields 2, 5 and 9.
        g_dbfield_A[2 * kDbFieldTables + kItemsTab] = 2;
        // The table is flat, with kDbFieldTables entries for each column, and the tab number picks
        // the entry within them.
        g_dbfield_A[3 * kDbFieldTables + kItemsTab] = 5;
        g_dbfield_A[12 * kDbFieldTables + kItemsTab] = 9;
        ReportRow row;
        row.text[1] = "Shirt";
        row.text[2] = "Blue shirt";
        row.text[3] = "10.00";
        row.text[12] = "4";
        // Slot 13 holds the item's record number as text, not a field value. The item must be
        // saved before this point for itemRecord to have a record to find.
        row.text[13] = std::to_string(itemRecord("Shirt"));
        put_report_row(kReportRowsArray, 1, row);
        g_browser_header = kItemsTab;
        FillDataBrowser(kReportBrowserWindow, 1);
    }
    static void save_item(const std::vector<std::pair<int, std::string>>& fields) {
        // Starts from an empty record in slot 0, so the saved file holds just the listed fields
        // and nothing left over from an earlier load.
        CFIndexClear(0);
        for (const auto& [k, text] : fields)
            CFIndexSet(0, k, text);
        ASSERT_EQ(save_list(0, "Shirt", kItemFolder), 0);
    }
    static std::string stored(int field) {
        // Opens the record again on each call, so the answer comes from storage and not from what
        // an edit left in slot 0. EXPECT is needed because ASSERT cannot be used in a function
        // that returns a value.
        EXPECT_EQ(open_list(kItemFolder, 0, "Shirt"), 0);
        return CFIndexGet(0, field);
    }
    void edit(int column, const std::string& text) {
        platform::browser_select_item(b, 0);
        // The browser must accept the typing even in tests where nothing may be stored. Otherwise
        // those tests would pass without reaching the write-back code.
        ASSERT_TRUE(platform::browser_type_into_cell(b, 1, report_browser_property(column), text));
        platform::test_pump_events();
        main_loop_pass();
    }
};

TEST_F(BrowserEditing, OnlyChangedColumnsTwoToElevenAreWritten) {
    gEM = 1;
    // Another station changes the description meanwhile; its change stays.
    save_item({{1, "Shirt"}, {2, "Blue shirt, long"}, {5, "10.00"}, {9, "4"}});
    // The row still holds the old description "Blue shirt" from the fill in SetUp. Writing back
    // the whole row would put that over the longer text, so just field 5 behind column 3 may
    // change.
    edit(3, "12.50");
    EXPECT_EQ(stored(5), "12.50");
    EXPECT_EQ(stored(2), "Blue shirt, long");
    EXPECT_EQ(report_text(kReportRowsArray, 1, 3), "12.50");
    edit(12, "99"); // column 12 is never written
    EXPECT_EQ(stored(9), "4");
}

TEST_F(BrowserEditing, EditModeOffOrAFailedSaveKeepsTheRecord) {
    gEM = 0;
    edit(3, "1.00");
    EXPECT_EQ(stored(5), "10.00");
    // The refused text must leave the screen too: the cell goes back to the row's old value.
    EXPECT_EQ(platform::browser_cell_display(b, 1, report_browser_property(3)), "10.00");

    // A record file that is no record is never written over.
    gEM = 1;
    write_text_file(folder_file(kItemFolder, "Shirt"), "not a record");
    edit(3, "2.00");
    // Compares the raw file, since a damaged record cannot be checked through stored().
    EXPECT_EQ(read_text_file(folder_file(kItemFolder, "Shirt")), "not a record");
    EXPECT_EQ(platform::browser_cell_display(b, 1, report_browser_property(3)), "10.00");
}

TEST_F(BrowserEditing, ContactSecretsAreNeverWritten) {
    CFIndexClear(0);
    CFIndexSet(0, 1, "C1");
    CFIndexSet(0, 95, "card");
    ASSERT_EQ(save_list(0, "C1", g_customer_database_folder), 0);
    searchfolder(0, g_customer_database_folder, 0);
    // Points column 2 at field 95 for contacts. Column 2 is among those normally written, so the
    // refusal must depend on the field and not on the column.
    g_dbfield_A[2 * kDbFieldTables + kContactsTab] = 95;
    ReportRow row;
    row.text[1] = "C1";
    row.text[13] = std::to_string(contactRecord("C1"));
    put_report_row(kReportRowsArray, 1, row);
    // Switches the browser to the contacts tab before the fill, so that column 2 resolves to the
    // entry set above and not to the item's field 2.
    g_browser_header = kContactsTab;
    FillDataBrowser(kReportBrowserWindow, 1);
    gEM = 1;
    edit(2, "4111111111111111");
    ASSERT_EQ(open_list(g_customer_database_folder, 0, "C1"), 0);
    EXPECT_EQ(CFIndexGet(0, 95), "card");
}

// The item and contact list windows write an edited cell back to its record as the report
// window does; with edit mode off nothing is written.
TEST_F(ReportLayouts, ListWindowsWriteAnEditedCellBack) {
    CFIndexClear(0);
    CFIndexSet(0, 1, "Shirt");
    CFIndexSet(0, 2, "Blue shirt");
    ASSERT_EQ(save_list(0, "Shirt", kItemFolder), 0);
    CFIndexClear(0);
    CFIndexSet(0, 1, "C1");
    CFIndexSet(0, 2, "Ann");
    ASSERT_EQ(save_list(0, "C1", g_customer_database_folder), 0);
    searchfolder(0, kItemFolder, 0);
    searchfolder(0, g_customer_database_folder, 0);
    // The order matters, because the two item cases share one record: the case with edit mode off
    // expects the untouched "Blue shirt", and the next one then replaces it with "Red".
    struct Case {
        int kind, window, table, folder;
        const char* id;
        bool edit_mode;
        const char* typed;
        const char* stored; // field 2 afterwards
    } cases[] = {
        {kItemListKind, kItemListWindow, kItemsTab, kItemFolder, "Shirt", false, "Red",
         "Blue shirt"},
        {kItemListKind, kItemListWindow, kItemsTab, kItemFolder, "Shirt", true, "Red", "Red"},
        {kContactListKind, kContactListWindow, kContactsTab, g_customer_database_folder, "C1", true,
         "Bea", "Bea"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.edit_mode ? " edit mode" : ""));
        gEM = c.edit_mode ? 1 : 0;
        ::database(0, 0, c.kind);
        platform::select_window(c.window);
        const platform::BrowserRef b = gHIBrowser_A[size_t(c.kind)];
        ASSERT_NE(b, 0);
        // Column 2 shows field 2 (the description, the name).
        const uint32_t col2 = platform::four_char_value("Col2");
        // Guards the final check: if column 2 showed another field, reading field 2 would say
        // nothing about the edit.
        ASSERT_EQ(g_dbfield_A[size_t(2 * kDbFieldTables + c.table)], 2);
        // Set by hand in each case, so with edit mode off the cell still takes the text and the
        // write-back has to decline it.
        DBDataSetFlags(b, col2, true, platform::kBrowserColumnEditable);
        // Needs at least one row, which the records saved at the top provide for both lists.
        const uint32_t item = platform::browser_items(b).front();
        ASSERT_TRUE(platform::browser_type_into_cell(b, item, col2, c.typed));
        platform::test_pump_events();
        main_loop_pass();
        // Loads the record anew before comparing, so slot 0 cannot answer with the typed text when
        // nothing was saved.
        ASSERT_EQ(open_list(c.folder, 0, c.id), 0);
        EXPECT_EQ(CFIndexGet(0, 2), c.stored);
        // Closed so that the next case opens its list afresh, under its own edit mode and with the
        // record as now stored.
        platform::close_window(c.window);
    }
}

} // namespace
