// The report window in the real program: the starter database with the demo café on top, a day
// of sales in the open session, the window opened from the Command menu as a clerk would. What
// it draws and what its pop-ups, info lines and toolbar hold. With LORVIK_SCREENSHOTS set, the
// window is saved there to be looked at.
#include "starter_program.h"

#include "common/command_numbers.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/text_rules.h"
#include "common/toolbar_helpers.h"
#include "common/window_numbers.h"
#include "drawer/session_files.h"
#include "drawer/session_window.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/draw.h"
#include "platform/menus.h"
#include "platform/toolbar.h"
#include "platform/windows.h"
#include "reports/list_windows.h"
#include "reports/report_browser.h"
#include "reports/report_columns.h"
#include "reports/report_engine.h"
#include "reports/report_window.h"
#include "shell/globals.h"
#include "shell/toolbars.h"
#include "storage/dynamic_arrays.h"
#include "storage/journal.h"
#include "support/day_of_sales.h"

#include <string>
#include <utility>
#include <vector>

namespace {

class StarterReportWindow : public StarterProgram {
protected:
    static constexpr int kW = kReportBrowserWindow;

    // The report window opened from the Command menu, with the default journal report run.
    void open_reports() {
        start();
        // The clerk opens a session at the drawer; the day's sales are in its journal.
        open_drawer();
        fill_day_of_sales(date_time_of(stamp_now()));
        ASSERT_EQ(write_day_session(gSession_A[0], kActiveOrdersFolder), 0);
        ASSERT_TRUE(platform::menu_choose(kCommandMenu, kCommandReportBrowser));
        passes(10);
        ASSERT_TRUE(platform::window_exists(kW));
        ASSERT_TRUE(platform::window_visible(kW));
    }

    static platform::Rect bounds(int control) { return platform::control_bounds(kW, control); }
    // Every shown control of the window stands below the toolbar, inside the window, and apart
    // from every other shown control.
    static void nothing_overlaps() {
        const int band = platform::window_toolbar_height(kW);
        const platform::Rect port = platform::window_port_rect(kW);
        std::vector<int> shown;
        for (int c : {2,  5003, 5004, 5011, 5012, 19,   20,   21,   22,   27,   28,  29,
                      32, 33,   41,   5007, 5008, 1608, 1609, 1610, 1611, 1612, 5111})
            if (platform::control_exists(kW, c) && platform::control_visible(kW, c) &&
                bounds(c).width() > 1)
                shown.push_back(c);
        for (int a : shown) {
            EXPECT_GE(bounds(a).top, band) << a << " under the toolbar";
            EXPECT_LE(bounds(a).bottom, port.height()) << a << " below the window";
            for (int b : shown) {
                const platform::Rect p = bounds(a), q = bounds(b);
                if (a < b) {
                    EXPECT_FALSE(p.left < q.right && q.left < p.right && p.top < q.bottom &&
                                 q.top < p.bottom)
                        << a << " and " << b << " overlap";
                }
            }
        }
    }
    static std::string chosen(int control, int16_t menu) {
        const int v = platform::control_value(kW, control);
        return v >= 1 ? platform::menu_item_title(menu, int16_t(v)) : std::string("(none)");
    }
    static size_t rows() {
        return platform::browser_items(gHIBrowser_A[kReportBrowserHandle]).size();
    }
    static platform::ToolbarRef toolbar() { return ToolbarGetRef(9); }
    static int position(const std::string& id) {
        const auto ids = platform::toolbar_item_identifiers(toolbar());
        for (size_t k = 0; k < ids.size(); ++k)
            if (ids[k] == id) return int(k);
        return -1;
    }
};

} // namespace

namespace {

// The clerk opens the window: the pop-ups name the report and the range, the info lines are in
// their sizes, the toolbar has its own band above everything; a report chosen from the pop-up
// and a search show their lines.
TEST_F(StarterReportWindow, PopupsInfoLinesAndToolbarAreShownApart) {
    open_reports();
    shot("report-window-61", kW, "");
    EXPECT_EQ(g_browser_report, 45);
    EXPECT_EQ(chosen(kReportPopupControl, kReportNameMenu), "Department Summary");
    EXPECT_EQ(chosen(kDateRangeControl, kDateRangeMenu), "Current Session");
    EXPECT_EQ(platform::control_text(kW, 27), "Department Summary");
    EXPECT_EQ(platform::control_font(kW, 27).size, 20);
    EXPECT_EQ(platform::control_font(kW, 27).style, platform::kBold);
    EXPECT_EQ(platform::control_font(kW, 28).size, 16);
    EXPECT_EQ(platform::control_font(kW, 29).size, 14);
    EXPECT_EQ(platform::control_text(kW, 29).rfind("Session : ", 0), 0u)
        << platform::control_text(kW, 29);
    EXPECT_GT(platform::window_toolbar_height(kW), 0);
    nothing_overlaps();

    // The report pop-up's first journal report: every line of the session, counted.
    platform::test_choose_control_item(kW, kReportPopupControl, 1);
    passes(3);
    EXPECT_EQ(g_browser_report, 41);
    EXPECT_EQ(chosen(kReportPopupControl, kReportNameMenu), "All Journal Lines");
    EXPECT_EQ(platform::control_text(kW, 27), "All Journal Lines");
    EXPECT_EQ(platform::control_text(kW, 41), "Found : 180");
    EXPECT_NE(platform::control_text(kW, 29).find("Session : "), std::string::npos);

    // The toolbar's search keeps the VISA payments and says so in the subtitle.
    const platform::ToolbarViewRef field = platform::toolbar_find_view(kW, 100);
    ASSERT_NE(field, 0);
    platform::toolbar_type_search(field, "visa", true);
    passes(3);
    EXPECT_EQ(platform::control_text(kW, 28), "Search for : visa");
    EXPECT_EQ(rows(), 20u);
    shot("report-window-61-search", kW, "");
    // Its cancel button brings every row back.
    platform::toolbar_cancel_search(field);
    passes(2);
    EXPECT_GT(rows(), 180u);
}

// Toolbar 9 holds its items in order; "options" brings the search pop-ups forward (apart from
// the rest), "View" opens the view of the kind chosen, "Edit" switches edit mode.
TEST_F(StarterReportWindow, ToolbarItemsInOrderAndWhatTheyDo) {
    open_reports();
    const std::vector<std::string> expected = {
        "BevelButton", platform::kToolbarSeparatorIdentifier,     gTBid_A[2],
        gTBid_A[3],    platform::kToolbarFlexibleSpaceIdentifier, gTBid_A[0]};
    EXPECT_EQ(platform::toolbar_item_identifiers(toolbar()), expected);
    EXPECT_EQ(platform::toolbar_item_label(toolbar(), position(gTBid_A[2])), "options");
    EXPECT_EQ(platform::toolbar_item_label(toolbar(), position(gTBid_A[0])), "Edit");

    EXPECT_FALSE(platform::control_visible(kW, kSearchTypeControl));
    EXPECT_FALSE(platform::control_visible(kW, kSearchColumnPopupControl));
    platform::toolbar_click_item(toolbar(), position(gTBid_A[2]));
    passes(2);
    EXPECT_TRUE(platform::control_visible(kW, kSearchTypeControl));
    EXPECT_TRUE(platform::control_visible(kW, kSearchColumnPopupControl));
    EXPECT_EQ(chosen(kSearchTypeControl, kSearchTypeMenu), "is contained");
    nothing_overlaps();
    shot("report-window-61-options", kW, "");

    const int16_t edit = gEM;
    platform::toolbar_click_item(toolbar(), position(gTBid_A[0]));
    passes(2);
    EXPECT_NE(gEM, edit);

    // "View", Items: the items database view in the same window.
    platform::toolbar_choose_menu_item(
        platform::toolbar_item_view(toolbar(), position("BevelButton")), 1);
    passes(3);
    EXPECT_EQ(g_browser_report, 1);
    EXPECT_EQ(g_browser_header, 1);
    EXPECT_EQ(chosen(kReportPopupControl, kReportNameMenu), "All Items");
}

// Clerk only is a choice of the search-type pop-up: the next run reads the clerk's own session
// file and says whose it is; another choice returns to the open session.
TEST_F(StarterReportWindow, ClerkOnlyIsChosenFromTheSearchTypePopup) {
    open_reports();
    const std::string clerk = Strip(g_current_clerk);
    ASSERT_FALSE(clerk.empty());
    constexpr int kDayArray = 9;
    dyn_empty(kDayArray);
    put_fixed_text(dyn_element(kDayArray, 0), kJournalFields[0].width, "New");
    for (int k = 1; k <= 2; ++k) {
        uint8_t* e = dyn_element(kDayArray, k);
        for (const JournalField& f : kJournalFields) {
            if (f.slot == 1) put_fixed_text(e + f.offset, f.width, "OWN" + std::to_string(k));
            if (f.slot == 10) put_fixed_text(e + f.offset, f.width, clerk);
            if (f.slot == 12) put_fixed_text(e + f.offset, f.width, "10-Sell");
        }
    }
    ASSERT_EQ(write_day_session(format_clerk_session(clerk), kSessionsFolder), 0);

    platform::toolbar_click_item(toolbar(), position(gTBid_A[2]));
    passes(2);
    platform::test_choose_control_item(kW, kSearchTypeControl, 10);
    passes(2);
    EXPECT_EQ(chosen(kSearchTypeControl, kSearchTypeMenu), "Clerk Only");
    platform::test_choose_control_item(kW, kReportPopupControl, 1);
    passes(3);
    EXPECT_EQ(g_clerkonly, 1);
    EXPECT_EQ(platform::control_text(kW, 41), "Found : 2"); // the two lines of the clerk's file
    EXPECT_EQ(platform::control_text(kW, 27).rfind("All Journal Lines for : " + clerk, 0), 0u)
        << platform::control_text(kW, 27);
    shot("report-window-61-clerk-only", kW, "");

    platform::test_choose_control_item(kW, kSearchTypeControl, 1);
    platform::test_choose_control_item(kW, kReportPopupControl, 1);
    passes(3);
    EXPECT_EQ(g_clerkonly, 0);
    EXPECT_EQ(platform::control_text(kW, 41), "Found : 180");
}

} // namespace
