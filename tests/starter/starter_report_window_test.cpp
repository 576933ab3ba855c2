// The report window in the real program: the starter database with the demo café on top, a day
// of sales in the open session, the window opened from the Command menu as a clerk would. What
// it draws and what its pop-ups, info lines and toolbar hold. With LORVIK_SCREENSHOTS set, the
// window is saved there to be looked at.
#include "starter_program.h"

#include "common/array_numbers.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/text_rules.h"
#include "common/toolbar_helpers.h"
#include "common/toolbar_state.h"
#include "common/window_numbers.h"
#include "drawer/session_files.h"
#include "drawer/session_window.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/draw.h"
#include "platform/menus.h"
#include "platform/testing.h"
#include "platform/toolbar.h"
#include "platform/windows.h"
#include "reports/list_windows.h"
#include "reports/report_browser.h"
#include "reports/report_columns.h"
#include "reports/report_engine.h"
#include "reports/report_window.h"
#include "shell/main_loop.h"
#include "storage/dynamic_arrays.h"
#include "storage/journal.h"
#include "storage/record_cache.h"
#include "storage/report_rows.h"
#include "support/day_of_sales.h"

#include <string>
#include <utility>
#include <vector>

namespace {

class StarterReportWindow : public StarterProgram {
protected:
    static constexpr int kW = kReportBrowserWindow;

    // The report window opened from the Command menu, with the default journal report run.
    void open_reports(bool printing = false) {
        if (printing)
            start_printing_to_pdf();
        else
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
    // Passes of the main loop until `done` holds (at most ten seconds).
    template <class Done> bool pass_until(Done done) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < give_up)
            main_loop_pass();
        return done();
    }
    // A closed day of this year in the day files: a discounted sale, a sale, a return and the
    // payment. The figures the department summary must show are worked out here by hand.
    static void file_closed_day() {
        const DateTime today = date_time_of(stamp_now());
        const std::string when =
            seconds_text(seconds_of({today.year, today.month, today.day, 10, 0, 0}));
        dyn_empty(kDayJournalArray);
        put_fixed_text(dyn_element(kDayJournalArray, 0), kJournalFields[0].width, "New");
        const std::vector<std::vector<std::pair<int, std::string>>> lines = {
            {{1, "C1"},
             {3, "2.50"},
             {5, "3.00"},
             {8, "1"},
             {9, "2"},
             {12, "10-Sell"},
             {16, "Coffee"}},
            {{1, "B1"}, {3, "3.25"}, {8, "1"}, {9, "1"}, {12, "10-Sell"}, {16, "Bakery"}},
            {{1, "C1"}, {3, "2.50"}, {8, "1"}, {9, "-1"}, {12, "10-Sell [Return]"}, {16, "Coffee"}},
            {{1, "Cash"}, {2, "Cash"}, {3, "5.75"}, {9, "1"}, {12, "30-Payment"}},
        };
        int32_t k = 0;
        for (const auto& line : lines) {
            uint8_t* e = dyn_element(kDayJournalArray, ++k);
            for (const JournalField& f : kJournalFields) {
                if (f.slot == 14) put_fixed_text(e + f.offset, f.width, when);
                if (f.slot == 10) put_fixed_text(e + f.offset, f.width, "ANN");
                for (const auto& [slot, text] : line)
                    if (f.slot == slot) put_fixed_text(e + f.offset, f.width, text);
            }
        }
        ASSERT_EQ(write_day_session(format_session(GetDayOfYear(uint8_t(today.month),
                                                                uint8_t(today.day), today.year),
                                                   int16_t(today.year)),
                                    kSessionsFolder),
                  0);
    }
    static std::string menu_items(int16_t menu) {
        std::string out;
        for (int16_t k = 1; k <= platform::menu_count(menu); ++k)
            out += platform::menu_item_title(menu, k) +
                   (platform::menu_item_enabled(menu, k) ? "" : "(off)") + "|";
        return out;
    }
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

// The owner types a search into the toolbar's field as a person types, key by key: every key
// stays in the field (the refilled list never takes the focus from it), and the report shows
// what the whole text finds once the typing pauses.
TEST_F(StarterReportWindow, ATypedSearchKeepsEveryKey) {
    open_reports();
    platform::test_choose_control_item(kW, kReportPopupControl, 1);
    passes(3);
    ASSERT_EQ(platform::control_text(kW, 41), "Found : 180");
    const platform::ToolbarViewRef field = platform::toolbar_find_view(kW, 100);
    ASSERT_NE(field, 0);
    platform::toolbar_view_set_focus(field, true); // the owner clicks into it
    platform::test_start_typist(platform::typed_keys("visa", 0, 80));
    run_until_typed();
    EXPECT_GT(rows(), 180u) << "no search while the owner types";
    platform::test_advance_ticks(kSearchPauseTicks + 1); // the owner stops typing
    EXPECT_TRUE(pass_until([] { return platform::control_text(kW, 28) == "Search for : visa"; }))
        << platform::control_text(kW, 28);
    EXPECT_EQ(platform::toolbar_view_text(field), "visa");
    EXPECT_TRUE(platform::toolbar_view_has_focus(field));
    EXPECT_EQ(rows(), 20u); // the VISA payments: every third of the 60 sales
    // Return searches at once.
    platform::toolbar_cancel_search(field);
    passes(2);
    platform::toolbar_view_set_focus(field, true);
    platform::test_start_typist(platform::typed_keys("amex\r", 0, 40));
    run_until_typed();
    EXPECT_EQ(platform::control_text(kW, 28), "Search for : amex");
    EXPECT_EQ(rows(), 20u);
}

// Out of edit mode the owner chooses a range and exports: the dates, the range pop-up and Export
// are there (Customize and Save Layout are not), every range code is offered, a new range runs
// the report again, and the export holds every row the window shows, the summary's totals too.
TEST_F(StarterReportWindow, OutOfEditModeARangeRerunsAndTheExportHoldsEveryRow) {
    open_reports(true);
    file_closed_day();
    ASSERT_EQ(gEM, 0);
    for (int c : {kDateRangeControl, 19, 20, 1612})
        EXPECT_TRUE(platform::control_enabled(kW, c)) << c;
    for (int c : {1610, 1611})
        EXPECT_FALSE(platform::control_enabled(kW, c)) << c;
    EXPECT_EQ(menu_items(kDateRangeMenu), "Current Session||Today|Prev. month|This month|"
                                          "This year|All Dates|Date Range|One Day|"
                                          "Live Date Range|");

    // Department Summary over this year: the closed day only (the open session is not closed).
    EXPECT_EQ(g_browser_report, 45);
    platform::test_choose_control_item(kW, kDateRangeControl, 6);
    passes(6);
    const DateTime today = date_time_of(stamp_now());
    const std::string yy = std::to_string(today.year % 100);
    EXPECT_EQ(platform::control_text(kW, 29), "This Year : 01/01/" + yy + " to 12/31/" + yy);
    shot("report-window-61-this-year", kW, "");

    const std::string exported = home + "/departments.txt";
    platform::test_push_panel_answer(exported);
    click(kW, 1612);
    passes(3);
    const std::string text = read_text_file(exported);
    ASSERT_FALSE(text.empty());
    const auto line_with = [&](const std::string& label) {
        const size_t at = text.find(label);
        if (at == std::string::npos) return std::string("(no line)");
        const size_t start =
            text.rfind('\r', at) == std::string::npos ? 0 : text.rfind('\r', at) + 1;
        return text.substr(start, text.find('\r', at) - start);
    };
    // Coffee 2 x 2.50 - 2.50 returned, Bakery 3.25: 5.75 over three lines; 2.50 returned on one;
    // 0.50 off each of two coffees.
    EXPECT_NE(line_with("Total Departments").find("\t5.75\t"), std::string::npos)
        << line_with("Total Departments");
    EXPECT_NE(line_with("Total Returns").find("\t2.50\t"), std::string::npos)
        << line_with("Total Returns");
    EXPECT_NE(line_with("Total Discounts").find("\t1.00\t"), std::string::npos)
        << line_with("Total Discounts");

    // Printed, the summary's rows keep their labels on the page.
    platform::test_clear_printed_jobs();
    queue_command(kFileMenu, kFilePrint);
    passes(4);
    ASSERT_FALSE(platform::test_printed_jobs().empty());
    const std::string printed = pdf_text(platform::test_printed_jobs().back().path);
    keep_pdf(platform::test_printed_jobs().back().path, "department-summary-this-year");
    for (const char* label : {"Gross Sales Total", "Total Departments", "Total Returns",
                              "Total Discounts", "Transaction count"})
        EXPECT_NE(printed.find(label), std::string::npos) << label << " in\n" << printed;

    // The printed report view of the dated run shows its rows.
    queue_command(kLayoutMenu, kLayoutViewPrintedLayout);
    passes(3);
    ASSERT_TRUE(platform::window_exists(kReportWindow));
    EXPECT_EQ(gDBCount_A[9], report_row_count(kReportRowsArray));
    EXPECT_GT(report_row_count(kReportRowsArray), 10);
    platform::test_pump_events();
    shot("printed-report-view-this-year", kReportWindow, "");
}

// Every report can be chosen from the pop-up, by its name: the item reports up to Stock Items,
// the contact reports up to Time Clock, no name left from another family; and a record listing
// after a dated journal run carries no date line.
TEST_F(StarterReportWindow, EveryReportIsChosenByNameAndListingsCarryNoDateLine) {
    open_reports();
    platform::test_choose_control_item(kW, kDateRangeControl, 6);
    passes(4);
    ASSERT_EQ(platform::control_text(kW, 29).rfind("This Year : ", 0), 0u);

    // "View", Items.
    platform::toolbar_choose_menu_item(
        platform::toolbar_item_view(toolbar(), position("BevelButton")), 1);
    passes(3);
    EXPECT_EQ(menu_items(kReportNameMenu),
              "All Items|Items in Stock|Reorder List|Items Sold|Items Not Sold|Stock Not Sold|"
              "Item List|Stock Value by Group|Gross Profit by Item| (off)| (off)|Stock Items|");
    platform::test_choose_control_item(kW, kReportPopupControl, 2);
    passes(3);
    EXPECT_EQ(g_browser_report, 2);
    EXPECT_EQ(platform::control_text(kW, 29), "");
    platform::test_choose_control_item(kW, kReportPopupControl, 12);
    passes(3);
    EXPECT_EQ(g_browser_report, 12);
    EXPECT_EQ(chosen(kReportPopupControl, kReportNameMenu), "Stock Items");

    // "View", Contacts.
    platform::toolbar_choose_menu_item(
        platform::toolbar_item_view(toolbar(), position("BevelButton")), 2);
    passes(3);
    EXPECT_EQ(menu_items(kReportNameMenu), "All Contacts|Customers|Vendors|Employees| (off)|"
                                           "Monthly Sales by Contact| (off)| (off)|Time Clock|");
    platform::test_choose_control_item(kW, kReportPopupControl, 9);
    passes(3);
    EXPECT_EQ(g_browser_report, 29);
    platform::test_choose_control_item(kW, kReportPopupControl, 6);
    passes(3);
    EXPECT_EQ(g_browser_report, 26);
}

} // namespace
