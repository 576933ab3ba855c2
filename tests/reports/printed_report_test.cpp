// The printed report view (window 31) and report printing: the layout of the columns, the
// coloured bands, the texts of a line, the title block and rules, and the printed pages.
#include "reports_fixture.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/list_state.h"
#include "common/platform_wrappers.h"
#include "common/print_state.h"
#include "common/report_state.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "layout/print_jobs.h"
#include "layout/window_placement.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/prefs.h"
#include "platform/print.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "reports/order_adding.h"
#include "reports/printed_report.h"
#include "reports/report_browser.h"
#include "reports/report_columns.h"
#include "reports/report_rows.h"
#include "reports/report_window.h"
#include "setup/printer_assignment.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "support/print_capture.h"

#include <cstdio>

namespace {

constexpr int L = kReportListLayer;
const platform::RGBColor kRed{65535, 0, 0}, kGreen{0, 65535, 0}, kBlue{0, 0, 65535};

void colour(int cell, const platform::RGBColor& c) {
    color_at(cell, 0, L) = c.red;
    color_at(cell, 1, L) = c.green;
    color_at(cell, 2, L) = c.blue;
}

class PrintedReport : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        // Three printed columns: an item (150 wide), a quantity (too narrow) and money (too wide).
        const int widths[] = {0, 150, 5, 400};
        for (int c = 1; c <= 3; ++c) {
            cell_at(c, 1, L) = 10;
            cell_at(c, 3, L) = int16_t(10 + widths[c]);
            font_at(c, 0, L) = int16_t(platform::kArialFont);
            font_at(c, 1, L) = 12;
            font_at(c, 4, L) = int16_t(c);
        }
        font_at(75, 0, L) = int16_t(platform::kArialFont);
        font_at(75, 1, L) = 12;
        colour(80, kRed);   // odd lines
        colour(77, kGreen); // even lines
        colour(78, platform::kBlack);
        colour(79, kBlue);
        gcBrowserlabel_A[1] = "Item";
        gcBrowserlabel_A[2] = "Q"; // a one-character title gets no rule
        gcBrowserlabel_A[3] = "Price";
        g_dbformat_A[2] = kColumnWhole;
        g_dbformat_A[3] = kColumnMoney;
        for (int k = 0; k <= 20; ++k)
            g_browser_columns_A[size_t(k)] = int16_t(k);
        g_databrowser_print = 1;
        g_active_report_tab = 9;
    }
    void TearDown() override {
        for (int n : platform::window_order())
            platform::close_window(n);
        ReportsTest::TearDown();
    }
    static void rows(int count) {
        for (int r = 1; r <= count; ++r) {
            char id[16];
            std::snprintf(id, sizeof id, "ROW%03d", r);
            set_report_text(kReportRowsArray, r, 1, id);
            set_report_text(kReportRowsArray, r, 2, r == 1 ? "12" : "3");
            set_report_text(kReportRowsArray, r, 3, r == 2 ? "0.00" : "4.50");
        }
        gDBCount_A[9] = count;
    }
    static platform::RGBColor pixel(int x, int y) {
        platform::RGBColor c;
        platform::set_port_window(kReportWindow);
        EXPECT_TRUE(platform::port_pixel(platform::current_port(), x, y, c)) << x << "," << y;
        return c;
    }
    // Dark (text) pixels in a box of window 31.
    static int ink(int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const platform::RGBColor c = pixel(x, y);
                if (c.red < 20000 && c.green < 20000 && c.blue < 20000) ++n;
            }
        return n;
    }
    static int line_middle(int line) {
        return kReportListTop + 1 + (line - 1) * gLineHt + gLineHt / 2;
    }
};

TEST_F(PrintedReport, TheViewLaysOutItsColumnsAndColoursEveryBand) {
    rows(5);
    ReportWindow();
    PrintReport(0);
    ASSERT_TRUE(platform::window_exists(kReportWindow));
    EXPECT_EQ(platform::window_title(kReportWindow), "Printed Report View");
    EXPECT_EQ(g_windowopen_A[kReportWindow], 1);
    // 150 kept; 5 and 400 become 100; positions follow each other from the left margin 4.
    EXPECT_EQ(gColRect_A[1][1], 4);
    EXPECT_EQ(gColRect_A[1][3], 154);
    EXPECT_EQ(gColRect_A[2][3], 254);
    EXPECT_EQ(gColRect_A[3][3], 354);
    EXPECT_EQ(gColRect_A[1][0], kReportListTop);
    const int height = platform::window_port_rect(kReportWindow).height();
    EXPECT_EQ(g_linesinscroll, (height - 100 - 72) / gLineHt);
    // Odd lines in cell 80's colour, even ones in 77's, the empty bands past the end too.
    for (int line : {1, 2, 5, 6, 7}) {
        const platform::RGBColor c = pixel(500, line_middle(line));
        EXPECT_EQ(c, line % 2 == 1 ? kRed : kGreen) << line;
    }
    // A rule at the right of "Item", none at the right of the one-character "Q".
    EXPECT_EQ(pixel(154, line_middle(1)), kBlue);
    EXPECT_NE(pixel(254, line_middle(1)), kBlue);
    // The quantity 12 stands at the right of its column; the money 0.00 of line 2 is empty.
    const int top1 = kReportListTop + 1, bottom1 = top1 + gLineHt;
    EXPECT_GT(ink(254 - 24, top1, 254 - 3, bottom1), 0);
    EXPECT_EQ(ink(158, top1, 200, bottom1), 0);
    EXPECT_EQ(ink(258, top1 + gLineHt, 352, bottom1 + gLineHt), 0);
    EXPECT_GT(ink(258, top1, 352, bottom1), 0) << "4.50 is printed";
    EXPECT_EQ(g_last_in_list, g_linesinscroll + 1);
    // The printed columns take their rectangles from the title band to the frame.
    EXPECT_EQ(cell_at(1, 0, L), kReportTitleTop);
    EXPECT_EQ(cell_at(11, 3, L), 0);
}

TEST_F(PrintedReport, AListOfRecordsReadsEachRecordByItsKey) {
    g_databrowser_print = 0;
    g_active_report_tab = kItemsTab;
    CFIndexClear(0);
    CFIndexSet(0, 1, "TEA");
    CFIndexSet(0, 2, "Green tea");
    ASSERT_EQ(save_list(0, "TEA", kItemFolder), 0);
    CFIndexSet(kItemsTab, 1, "TEA\tmore");
    CFIndexSet(kItemsTab, 2, "GONE");
    get_data(1, kItemsTab);
    EXPECT_EQ(field_cell(2, 0), "Green tea");
    get_data(2, kItemsTab); // no such record: an empty line
    EXPECT_EQ(field_cell(1, 0), "");
    EXPECT_EQ(field_cell(2, 0), "");
}

class ReportPages : public PrintedReport {
protected:
    void SetUp() override {
        PrintedReport::SetUp();
        start_pdf_printing(home + "/pdf", "Office");
        CFPrefsSetAppValue(kPrinterNameKeys[1], std::string("Office"));
        g_reportprinter = 1;
        g_prefstring_A[10] = "Corner Cafe";
        g_browserinfo_A[27] = "Daily Sales";
    }
    void TearDown() override {
        // Headless runs answer dialogs from the script; the tests after this one rely on it.
        platform::test_script_dialogs(true);
        stop_pdf_printing();
        forget_print_job_windows();
        PrintedReport::TearDown();
    }
    // Prints the report on a paper; the text of each page.
    std::vector<std::string> print_on(const std::string& paper) {
        platform::PageFormat format;
        EXPECT_TRUE(platform::set_paper(format, paper));
        platform::prefs_set_bytes(kPageFormatKeys[1], platform::flatten_page_format(format));
        forget_print_job_windows();
        platform::test_clear_printed_jobs();
        ReportWindow();
        PrintReport(0);
        gprintRoutine = kPrintReportList;
        g_selectedprinter = 1;
        newPrint("Report", 0);
        std::vector<std::string> pages;
        const auto& jobs = platform::test_printed_jobs();
        if (jobs.empty()) return pages;
        for (int p = 1; p <= jobs.back().pages; ++p)
            pages.push_back(pdf_text(jobs.back().path, p));
        return pages;
    }
};

TEST_F(ReportPages, EveryRowIsPrintedOnceOnLetterAndA4) {
    rows(150);
    for (const char* paper : {"Letter", "A4"}) {
        const std::vector<std::string> pages = print_on(paper);
        ASSERT_GE(pages.size(), 2u) << paper;
        int expected = 1;
        for (size_t p = 0; p < pages.size(); ++p) {
            // Each page goes on from the line after the last one of the page before.
            char id[16];
            std::snprintf(id, sizeof id, "ROW%03d", expected);
            EXPECT_NE(pages[p].find(id), std::string::npos) << paper << " page " << p + 1;
            while (expected <= 150) {
                std::snprintf(id, sizeof id, "ROW%03d", expected);
                if (pages[p].find(id) == std::string::npos) break;
                ++expected;
            }
            EXPECT_NE(pages[p].find("Corner Cafe"), std::string::npos);
            EXPECT_NE(pages[p].find("Daily Sales"), std::string::npos);
            EXPECT_NE(pages[p].find("Price"), std::string::npos);
        }
        EXPECT_EQ(expected, 151) << paper << ": the last row printed";
    }
}

} // namespace
