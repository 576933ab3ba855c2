// Saved reports: the bytes written, the names per tab and table, reading them back, damaged
// files and the rights a profit report needs.
#include "report_engine_fixture.h"

#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "reports/saved_reports.h"
#include "storage/preferences.h"

#include <filesystem>

namespace {

// Adds to the report engine's fixture a real report window with a browser in it, since saving
// depends on the browser as well as on the rows.
class SavedReports : public ReportEngine {
protected:
    void SetUp() override {
        ReportEngine::SetUp();
        // A report window left open by the base set-up is closed first, so that the one created
        // here is new and has no items.
        if (platform::window_exists(kReportBrowserWindow))
            platform::close_window(kReportBrowserWindow);
        ASSERT_EQ(platform::create_window(kReportBrowserWindow, platform::WindowKind::Document,
                                          {40, 40, 600, 900}, "Reports"),
                  0);
        gHIBrowser_A[kReportBrowserHandle] =
            platform::browser_create(kReportBrowserWindow, {100, 10, 500, 880});
    }
    // The browser shows `n` items (the report browser's filling is not what is tested here).
    static void shown_items(int n) {
        // Tests set the item count apart from the rows because the count decides how much is
        // saved: 12 items give a file of rows 0 to 12. Old items are removed first, so the count
        // is exactly n.
        const platform::BrowserRef b = gHIBrowser_A[kReportBrowserHandle];
        platform::browser_remove_all_items(b);
        std::vector<uint32_t> ids;
        for (int k = 1; k <= n; ++k)
            ids.push_back(uint32_t(k));
        platform::browser_add_items(b, 0, ids);
    }
    static std::string bytes_of(int folder, const std::string& name) {
        std::string bytes;
        // A failed read is recorded but does not end the test; the caller goes on with whatever
        // bytes were read.
        EXPECT_EQ(platform::read_whole_file(folder_file(folder, name), bytes), 0) << name;
        return bytes;
    }
    static uint32_t big_endian(const std::string& b, size_t at) {
        // Each byte goes through uint8_t first, as a plain char above 0x7f may be negative and
        // would spill ones into the higher bytes. The count 44356 is 00 00 AD 44, so its third
        // byte is such a case.
        return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
               uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
    }
    // The notice shown last ("" when none), closed again.
    static std::string notice() {
        if (!platform::window_exists(kNoticeWindow)) return "";
        std::string text = platform::control_text(kNoticeWindow, 1);
        // Closing the window and clearing its open flag lets the next call see only a newer
        // notice, which the loop over damaged files relies on.
        platform::close_window(kNoticeWindow);
        g_windowopen_A[kNoticeWindow] = 0;
        // The first character of the control's text is not part of the message, so it is dropped;
        // an empty text is returned as it is, because it has no first character to drop.
        return text.empty() ? text : text.substr(1);
    }
};

TEST_F(SavedReports, TenRowsWithTotalsAtTwelve) {
    g_browser_report = 5;
    for (int r = 1; r <= 10; ++r) {
        ReportRow row;
        row.text[1] = "ID" + std::to_string(r);
        row.text[13] = " " + std::to_string(r);
        row.reference = "Item file " + std::to_string(r);
        // 70003 kept in 16 bits would come back as 4467.
        row.number = 70000 + r; // past 16 bits
        put_report_row(kReportRowsArray, r, row);
    }
    add_browser_line(12, 1, "_ Totals ");
    shown_items(12);
    save_browser_file(kTableItems);
    const std::string b = bytes_of(kDefaultFolder, "Lorvik.browser-05");
    // Row 0 is saved too, so 12 items make 13 rows: 4 + 13 * 3412 = 44360 bytes.
    ASSERT_EQ(b.size(), 4u + 13u * 3412u);
    // The leading count covers the rows only, not its own four bytes. It is stored high byte
    // first, unlike the number inside a row.
    EXPECT_EQ(big_endian(b, 0), 13u * 3412u);
    // Row 3 starts at 4 + 3 * 3412 = 10240.
    const auto row = [&](int r) { return b.substr(4 + size_t(r) * 3412, 3412); };
    // Each text is stored behind a length byte: 3 for "ID3", 11 for "Item file 3" and 9 for "_
    // Totals ".
    EXPECT_EQ(row(3).substr(0, 4), std::string("\x03ID3", 4));
    EXPECT_EQ(row(3).substr(3328, 12), std::string("\x0bItem file 3", 12));
    EXPECT_EQ(row(3).substr(3408), std::string("\x73\x11\x01\x00", 4)); // 70003, little-endian
    EXPECT_EQ(row(12).substr(0, 10), std::string("\x09_ Totals ", 10));
    // Row 11 was never filled but is still written, with length 0, which keeps the totals at row
    // 12.
    EXPECT_EQ(row(11)[0], '\0');
}

TEST_F(SavedReports, EmptyAndOneRowReports) {
    shown_items(0);
    save_browser(kItemsTab);
    // An empty browser still gives a file through save_browser: the count 0 and no rows.
    EXPECT_EQ(bytes_of(kDefaultFolder, "db1"), std::string(4, '\0'));
    add_browser_line(1, 1, "only");
    shown_items(1);
    g_browser_report = 42;
    save_browser_file(kTableJournal);
    // With a single item save_browser_file writes no file, which is why the tests below show three
    // items even for one line.
    EXPECT_FALSE(platform::path_exists(folder_file(kDefaultFolder, "SalesTrans.browser-42")));
    // Without a report browser nothing is written at all.
    platform::browser_dispose(gHIBrowser_A[kReportBrowserHandle]);
    save_browser(2);
    EXPECT_FALSE(platform::path_exists(folder_file(kDefaultFolder, "db2")));
}

TEST_F(SavedReports, Names) {
    struct Case {
        int tab;
        const char* name;
        int folder;
    } tabs[] = {{1, "db1", 5}, {2, "db2", 5},   {3, "db8", 5},      {8, "db8", 5},  {4, "db4", 5},
                {7, "db7", 5}, {11, "db11", 5}, {100, "dblast", 0}, {12, "db42", 0}};
    // Tab 12 takes its name from the current report number, hence "db42" in the table above; the
    // other tabs have fixed names.
    g_browser_report = 42;
    for (const Case& c : tabs) {
        SCOPED_TRACE(c.tab);
        const SavedReportName n = saved_report_name_of_tab(c.tab);
        EXPECT_EQ(n.name, c.name);
        EXPECT_EQ(n.folder, c.folder);
    }
    EXPECT_EQ(saved_report_file_name(kTableJournal, 41), "SalesTrans.browser-41");
    // Numbers below 10 are padded to two digits, and longer ones such as 120 are kept whole.
    EXPECT_EQ(saved_report_file_name(kTableItems, 5), "Lorvik.browser-05");
    EXPECT_EQ(saved_report_file_name(kTableHistory, 98), "Lorvik.browser-98");
    EXPECT_EQ(saved_report_file_name(kTableOrders, 120), "Lorvik.browser-120");
    EXPECT_EQ(saved_report_number("Lorvik.browser-120"), 120);
    EXPECT_EQ(saved_report_number("SalesTrans.browser-05"), 5);
    // The number is also found in a name without a dot.
    EXPECT_EQ(saved_report_number("db85"), 85);
}

TEST_F(SavedReports, ReadBackReports41And85) {
    journal({{{1, "S1"}, {3, "2.00"}, {9, "1"}, {12, "10-Sell"}},
             {{1, "S2"}, {3, "3.00"}, {9, "2"}, {12, "10-Sell"}}});
    run(41);
    ASSERT_EQ(cell(4, 1), "_ Totals ");
    shown_items(4);
    save_browser_file(kTableJournal);
    // The same rows are saved again under 85, to have a report on each side of the limit of 80.
    g_browser_report = 85;
    save_browser_file(kTableItems);
    // Rows and report number are wiped, so what is checked below can only have come from the
    // files.
    empty_report_rows(kReportRowsArray);
    g_browser_report = 1;

    EXPECT_EQ(read_saved_report("SalesTrans.browser-41", kTableOrders), 0);
    EXPECT_EQ(g_browser_report, 41);
    // Report 41 is below 80, so the kTableOrders passed in is ignored and the header becomes the
    // journal's.
    EXPECT_EQ(g_browser_header, kTableJournal);
    EXPECT_EQ(column(1, 1, 2), (std::vector<std::string>{"S1", "S2"}));
    EXPECT_EQ(cell(4, 1), "_ Totals ");
    EXPECT_EQ(report_row_count(kReportRowsArray), 4); // no totals row added over the saved one

    EXPECT_EQ(read_saved_report("Lorvik.browser-85", kTableHistory), 0);
    EXPECT_EQ(g_browser_report, 85);
    EXPECT_EQ(g_browser_header, kTableHistory); // from 80 on, the tab passed
    EXPECT_EQ(read_saved_report("missing.browser-41", 1), 1);
}

TEST_F(SavedReports, DamagedFilesAreSetAsideAndShowNothing) {
    // In the first case 0x0d54 is 3412, one whole row, but only 100 bytes follow. In the second
    // the 16 bytes match the count but do not make a row. The lengths are given to std::string
    // because the literals contain zero bytes.
    struct Case {
        const char* why;
        std::string bytes;
    } cases[] = {
        {"count past the size", std::string("\x00\x00\x0d\x54", 4) + std::string(100, 'x')},
        {"not whole rows", std::string("\x00\x00\x00\x10", 4) + std::string(16, 'x')},
        {"a huge count", std::string("\xff\xff\xff\xff", 4)},
        {"shorter than its count", std::string("\x00\x00", 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A row from before the read, so that the count of 0 below proves the rows were emptied.
        add_browser_line(1, 1, "before");
        const std::string path = folder_file(kDefaultFolder, "Lorvik.browser-07");
        // Written anew for each case, since the read before has moved the file away.
        ASSERT_EQ(platform::replace_file(path, c.bytes), 0);
        EXPECT_EQ(read_saved_report("Lorvik.browser-07", 1), 1);
        EXPECT_EQ(report_row_count(kReportRowsArray), 0);
        EXPECT_FALSE(platform::path_exists(path)); // set aside
        EXPECT_NE(notice().find("damaged"), std::string::npos);
    }
}

TEST_F(SavedReports, ProfitReportsNeedTheRights) {
    add_browser_line(1, 1, "profit");
    shown_items(1 + 2);
    g_browser_report = 53;
    save_browser_file(kTableJournal);
    // The report is saved before security is switched on, so only the reading is put to the test:
    // level 0 is refused, level 4 is let through.
    g_security_enabled = 1;
    g_authentication_level = 0;
    EXPECT_EQ(read_saved_report("SalesTrans.browser-53", 1), 1);
    EXPECT_EQ(notice(), "Access Denied");
    // A refused read also clears the "profit" line that was in the rows before.
    EXPECT_EQ(report_row_count(kReportRowsArray), 0);
    g_authentication_level = 4;
    EXPECT_EQ(read_saved_report("SalesTrans.browser-53", 1), 0);
    EXPECT_EQ(cell(1, 1), "profit");
    g_security_enabled = 0;
}

TEST_F(SavedReports, AFailedWriteIsReported) {
    // A folder where the file goes: the rename over it fails.
    std::filesystem::create_directories(folder_file(kDefaultFolder, "db1") + "/inside");
    add_browser_line(1, 1, "x");
    shown_items(3);
    save_browser(kItemsTab);
    // The notice is the only sign of the failure this test looks at.
    EXPECT_NE(notice().find("could not be saved"), std::string::npos);
}

TEST_F(SavedReports, OpenAsksForAFileOfTheDefaultFolderOnly) {
    add_browser_line(1, 1, "kept");
    shown_items(3);
    g_browser_report = 3;
    save_browser_file(kTableItems);
    empty_report_rows(kReportRowsArray);
    const std::string outside = folder_file(kSessionsFolder, "Lorvik.browser-03");
    // The copy is a valid report, so its folder is the only reason to refuse it.
    ASSERT_EQ(platform::copy_file(folder_file(kDefaultFolder, "Lorvik.browser-03"), outside), 0);
    // The answer is queued before the call, because read_browser_file takes it when it asks for a
    // file.
    platform::test_push_panel_answer(outside);
    read_browser_file(1);
    EXPECT_EQ(report_row_count(kReportRowsArray), 0);
    EXPECT_NE(notice().find("default folder"), std::string::npos);
    platform::test_push_panel_answer(folder_file(kDefaultFolder, "Lorvik.browser-03"));
    read_browser_file(1);
    EXPECT_EQ(cell(1, 1), "kept");
    EXPECT_EQ(g_browser_report, 3);
}

} // namespace
