// Screenshots of the report windows: window 59 over a report's columns, and the report browser
// sorted by an amount column. Saved as PNG files when LORVIK_SHOT_DIR names a folder.
#include "reports_fixture.h"

#include "common/report_state.h"
#include "common/window_numbers.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "reports/report_browser.h"
#include "reports/report_browser_fill.h"
#include "reports/report_columns.h"
#include "reports/report_layouts.h"
#include "reports/report_rows.h"
#include "storage/field_grid.h"
#include "storage/record_cache.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

class ReportScreenshots : public ReportsTest {
protected:
    // Each test opens only one of the two windows, so each is checked before closing. They go
    // before the base fixture takes down what it set up.
    void TearDown() override {
        for (int w : {kBrowserLayoutWindow, kReportBrowserWindow})
            if (platform::window_exists(w)) platform::close_window(w);
        ReportsTest::TearDown();
    }
    // Returns an empty path when the variable is unset or empty, and callers then skip the saving.
    // The checks before that point still run, so the tests are useful without a folder.
    static std::string shot(const char* name) {
        const char* dir = std::getenv("LORVIK_SHOT_DIR");
        return dir && *dir ? std::string(dir) + "/" + name : std::string();
    }
};

TEST_F(ReportScreenshots, CustomizeReportsWindow) {
    const char* labels[] = {"Item ID", "Description", "Price", "Cost", "Department", "Vendor"};
    // The menu may already exist from earlier code in the same process. It is created only when
    // missing and then cleared, so that item f is field f and not a second copy further down.
    if (!platform::menu_exists(111)) platform::menu_create(111, "Fields");
    platform::menu_clear(111);
    for (int f = 1; f <= 100; ++f)
        platform::menu_append(111, std::to_string(f) + " - " +
                                       (f <= 6 ? labels[f - 1] : "Field " + std::to_string(f)));
    for (int k = 0; k <= 20; ++k)
        g_browser_columns_A[size_t(k)] = int16_t(k);
    // Columns 1 to 6 show the six labelled fields, and columns 7 to 12 show fields 17 to 22, which
    // have the generic names.
    for (int k = 1; k <= 12; ++k)
        g_dbarray_A[size_t(k)] = int16_t(k <= 6 ? k : 10 + k);
    // The report number and the slot of its name must agree, as the window is built from these
    // globals and takes no report name as an argument.
    g_browser_report = 5;
    g_reportname_A[5] = "Stock by Department";
    BuildBrowserLayoutWnd(1);
    EXPECT_EQ(platform::control_value(kBrowserLayoutWindow, 6), 3);
    const std::string path = shot("report-customize-window-59.png");
    if (!path.empty()) {
        EXPECT_TRUE(platform::test_save_window_png(kBrowserLayoutWindow, path));
    }
}

TEST_F(ReportScreenshots, ReportBrowserSortedByAmount) {
    // An assertion that stops the test, since everything after it needs the window.
    ASSERT_EQ(platform::create_window(kReportBrowserWindow, platform::WindowKind::Document,
                                      {60, 60, 460, 900}, "Reports"),
              0);
    platform::show_window(kReportBrowserWindow);
    const platform::BrowserRef b =
        platform::browser_create(kReportBrowserWindow, {10, 10, 390, 830});
    // FillDataBrowser below is given the window's number and not this reference, so the browser is
    // also recorded in its global slot.
    gHIBrowser_A[kReportBrowserHandle] = b;
    const char* titles[] = {"", "Item ID", "Description", "Price", "On Hand"};
    // Titles, widths and the column map are set before AddColumns builds the columns. Only the
    // first four have titles; the rest are narrow and blank.
    for (int k = 0; k <= 13; ++k) {
        g_browser_columns_A[size_t(k)] = int16_t(k);
        g_dbcolumn_width_A[size_t(k)] = k <= 4 ? 150 : 60;
        gcBrowserlabel_A[size_t(std::min(k, 20))] = k <= 4 ? titles[k] : "";
    }
    // Marks the price column as money before the columns are added and the rows filled.
    g_dbformat_A[3] = kColumnMoney;
    AddColumns(b, 1);
    const char* rows[][4] = {{"2003", "Croissant", "2.75", "36"}, {"1008", "Latte", "3.90", "0"},
                             {"3100", "Gift box", "24.00", "5"},  {"1001", "Espresso", "2.20", "0"},
                             {"4410", "Mug", "12.50", "14"},      {"2010", "Muffin", "3.10", "20"}};
    int r = 0;
    for (auto& row : rows) {
        ReportRow rr;
        // Column texts count from 1, so the four values go to texts 1 to 4 and text 0 stays
        // unused.
        for (int k = 0; k < 4; ++k)
            rr.text[size_t(k + 1)] = row[k];
        put_report_row(kReportRowsArray, ++r, rr);
    }
    // The rows must be in the store by now, as the browser's items are made from them.
    FillDataBrowser(kReportBrowserWindow, 1);
    platform::browser_click_header(b, report_browser_property(3));
    const std::vector<uint32_t> order = platform::browser_items(b);
    // Stops the test on a wrong count, because front() and back() must not be called on an empty
    // list.
    ASSERT_EQ(order.size(), 6U);
    // The order must be by value: 2.20 first and 24.00 last. Sorted as text, 12.50 would come
    // first and 3.90 last, giving Mug and Latte instead.
    EXPECT_EQ(platform::browser_cell_display(b, order.front(), report_browser_property(2)),
              "Espresso");
    EXPECT_EQ(platform::browser_cell_display(b, order.back(), report_browser_property(2)),
              "Gift box");
    const std::string path = shot("report-browser-sorted-by-price.png");
    if (!path.empty()) {
        EXPECT_TRUE(platform::test_save_window_png(kReportBrowserWindow, path));
    }
}

} // namespace
