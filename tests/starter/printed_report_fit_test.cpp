// Every report the Reports window offers, printed on the starter's page as the owner prints it
// (File > Print with the report shown): each printed column's heading and a known row's values
// are on the page, inside their columns.
#include "starter_program.h"

#include "common/array_numbers.h"
#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/toolbar_helpers.h"
#include "drawer/session_files.h"
#include "platform/controls_common.h"
#include "platform/menus.h"
#include "platform/toolbar.h"
#include "reports/list_windows.h"
#include "reports/printed_report.h"
#include "reports/report_browser.h"
#include "reports/report_columns.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/record_cache.h"
#include "support/day_of_sales.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The reports whose first column is titled blank: the stock value and the clerk summary.
bool blank_first_title(int report) {
    return report == 8 || report == 46;
}

class ReportsWindowProgram : public StarterProgram {
protected:
    static constexpr int kW = kReportBrowserWindow;

    void open_reports() {
        start_printing_to_pdf();
        open_drawer();
        fill_day_of_sales(date_time_of(stamp_now()));
        // The first sale's clerk as the program numbers clerks: the widest id a clerk gets.
        for (int32_t line = 1; line <= 3; ++line)
            for (const JournalField& f : kJournalFields)
                if (f.slot == 10)
                    put_fixed_text(dyn_element(kDayJournalArray, line) + f.offset, f.width,
                                   "C00002");
        ASSERT_EQ(write_day_session(gSession_A[0], kActiveOrdersFolder), 0);
        ASSERT_TRUE(platform::menu_choose(kCommandMenu, kCommandReportBrowser));
        passes(10);
        ASSERT_TRUE(platform::window_visible(kW));
    }
    static platform::ToolbarRef toolbar() { return ToolbarGetRef(9); }
    static int position(const std::string& id) {
        const auto ids = platform::toolbar_item_identifiers(toolbar());
        for (size_t k = 0; k < ids.size(); ++k)
            if (ids[k] == id) return int(k);
        return -1;
    }
    // The family chosen from the toolbar's "View" (1 items, 2 contacts, 3 transactions, 4 orders).
    void view(int family) {
        platform::toolbar_choose_menu_item(
            platform::toolbar_item_view(toolbar(), position("BevelButton")), int16_t(family));
        passes(3);
    }
    std::string print() {
        platform::test_clear_printed_jobs();
        queue_command(kFileMenu, kFilePrint);
        passes(4);
        if (platform::test_printed_jobs().empty()) return {};
        return platform::test_printed_jobs().back().path;
    }
    // Chooses the report named `name` from the report pop-up of the family shown.
    void choose_report(const std::string& name) {
        for (int16_t item = 1; item <= platform::menu_count(kReportNameMenu); ++item)
            if (platform::menu_item_title(kReportNameMenu, item) == name) {
                platform::test_choose_control_item(kW, kReportPopupControl, item);
                passes(3);
                return;
            }
        ADD_FAILURE() << "no report " << name;
    }
};

class PrintedReportFamily : public ReportsWindowProgram, public testing::WithParamInterface<int> {};

// The words of a text, split at spaces.
std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// The words of a printed line that a report's known row must hold, by report: the first sale
// of the day of sales and its payment, the demo café's second item.
std::vector<std::string> known_row(int report, const std::string& date) {
    switch (report) {
    case 42: // Sales
        return {"I100", "1", "1.50", date, "C00002"};
    case 43: // Payments
        return {"Cash", "1.61", date, "C00002"};
    case 1: // All Items
        return {"1002", "Double", "Espresso", "2.80", "Coffee"};
    default:
        return {};
    }
}

// Each report of one family of the Reports window (items, contacts, transactions, orders),
// printed: every heading of the ten printed columns is on the first page inside its column,
// no word lies past the page's printable width, and a known row's values stand on one printed
// line, each inside its column. Before the starter's report page fitted, Date, Order #, Clerk and
// what lies right of them were not printed at all; a clerk's id and a long heading ran past
// their column's edge.
TEST_P(PrintedReportFamily, EveryPrintedColumnIsOnThePage) {
    open_reports();
    const DateTime today = date_time_of(stamp_now());
    char date[12];
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", today.month, today.day, today.year % 100);
    view(GetParam());
    std::set<int> printed_reports;
    for (int16_t item = 1; item <= platform::menu_count(kReportNameMenu); ++item) {
        if (!platform::menu_item_enabled(kReportNameMenu, item)) continue;
        const std::string name = platform::menu_item_title(kReportNameMenu, item);
        SCOPED_TRACE(name);
        platform::test_choose_control_item(kW, kReportPopupControl, item);
        passes(3);
        printed_reports.insert(g_browser_report);
        const std::string pdf = print();
        ASSERT_FALSE(pdf.empty());
        keep_pdf(pdf, "printed-report-" + std::to_string(g_browser_report));
        // A title may reach its column's edge, a value stops 4 points short of it (a word cut
        // at the edge is still whole in the PDF's text, so its box shows the cut).
        const double margin = platform::PageFormat{}.margin_left;
        const auto inside = [&](const PdfWord& w, double room) {
            for (int k = 1; k <= 10; ++k) {
                const double left = cell_at(k, 1, kReportListLayer) + margin,
                             right = cell_at(k, 3, kReportListLayer) + margin;
                if (w.left >= left && w.left < right) {
                    EXPECT_LE(w.right, right + room) << "\"" << w.text << "\" past column " << k;
                }
            }
        };
        const PdfPage page = pdf_words(pdf, 1);
        std::set<std::string> headings;
        for (const PdfWord& w : page.words) {
            EXPECT_LE(w.right, page.width - margin) << w.text << " past the page's right edge";
            if (w.top < kReportTitleTop + margin || w.top >= kReportListTop + margin) continue;
            headings.insert(w.text);
            inside(w, 0.5);
        }
        const std::string text = pdf_text(pdf, 1);
        // Each report heads its first column (after another report was printed, the next one's
        // titles were worked out for the printed list's table: none at all).
        if (!blank_first_title(g_browser_report)) {
            EXPECT_FALSE(words_of(gcBrowserlabel_A[1]).empty()) << "no title for column 1";
        }
        for (int k = 1; k <= 10; ++k)
            for (const std::string& w : words_of(gcBrowserlabel_A[size_t(k)]))
                EXPECT_TRUE(headings.count(w)) << "heading " << k << " \"" << w << "\" in\n"
                                               << text;
        // The known row: the first printed line that starts with its first word.
        const std::vector<std::string> row = known_row(g_browser_report, date);
        if (row.empty()) continue;
        const auto first =
            std::find_if(page.words.begin(), page.words.end(), [&](const PdfWord& w) {
                return w.text == row[0] && w.top >= kReportListTop + margin;
            });
        ASSERT_NE(first, page.words.end()) << row[0] << " in\n" << text;
        std::vector<std::string> line;
        for (const PdfWord& w : page.words)
            if (std::abs(w.top - first->top) < 1) {
                line.push_back(w.text);
                inside(w, -2);
            }
        for (const std::string& w : row)
            EXPECT_NE(std::find(line.begin(), line.end(), w), line.end()) << w << " in\n" << text;
    }
    // All Items, Sales, Payments and All Orders are among the reports offered.
    const std::map<int, std::set<int>> named = {{1, {1}}, {3, {42, 43}}, {4, {61}}};
    const auto wanted = named.find(GetParam());
    for (int report : wanted == named.end() ? std::set<int>() : wanted->second)
        EXPECT_TRUE(printed_reports.count(report)) << report;
}

// A contact record stored by another station is taken into the contact rows at idle while the
// Reports window is open (taking it in sets up the contact list's columns): the Sales report
// chosen after it is printed under its own headings, not the contact list's, and its rows are the
// sales'. Before, the page came out under "Contact ID", "Name", "Address", "City".
TEST_F(ReportsWindowProgram, AContactTakenInAtIdleLeavesTheSalesHeadingsAlone) {
    open_reports();
    view(3);
    const std::string contacts = folder_path(g_customer_database_folder);
    std::string first;
    for (const auto& e : std::filesystem::directory_iterator(contacts))
        if (e.is_regular_file() && e.path().filename().string()[0] != '.') {
            first = e.path().string();
            break;
        }
    ASSERT_FALSE(first.empty());
    const int32_t rows = DBCount(2);
    std::filesystem::copy_file(first, contacts + "/C09999");
    platform::test_advance_ticks(1000);
    passes(5);
    ASSERT_EQ(DBCount(2), rows + 1); // taken in

    choose_report("Sales");
    const std::string pdf = print();
    ASSERT_FALSE(pdf.empty());
    const std::string text = pdf_text(pdf, 1);
    for (const char* heading : {"Item ID", "Description", "Qty", "Unit Price", "Ext. Price", "Date",
                                "Order #", "Clerk", "Trans. Info"})
        EXPECT_NE(text.find(heading), std::string::npos) << heading << " in\n" << text;
    for (const char* heading : {"Contact ID", "Address", "City"})
        EXPECT_EQ(text.find(heading), std::string::npos) << heading << " in\n" << text;
    EXPECT_NE(text.find("C00002"), std::string::npos) << text; // the first sale's clerk
}

std::string family_name(const testing::TestParamInfo<int>& info) {
    static const char* const names[] = {"", "Items", "Contacts", "Transactions", "Orders"};
    return names[info.param];
}
INSTANTIATE_TEST_SUITE_P(Families, PrintedReportFamily, testing::Values(1, 2, 3, 4), family_name);

} // namespace
