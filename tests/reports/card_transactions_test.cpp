// The Transactions window (64): the day's card log in a browser, searched, totalled, and a
// double-click that loads a logged transaction into the card gateway window.
#include "reports_fixture.h"

#include "common/browser_store.h"
#include "common/front_window.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/program_names.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "layout/window_closing.h"
#include "layout/window_placement.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "reports/card_transactions.h"
#include "reports/list_windows.h"
#include "shell/home_window.h"
#include "storage/dynamic_arrays.h"
#include "storage/preferences.h"
#include "tender/card_gateway.h"
#include "tender/card_gateway_window.h"
#include "tender/card_log.h"
#include "tender/card_processing.h"

#include <string>
#include <vector>

namespace {

using platform::four_char_value;

// Fills the card log with made-up records and checks how the Transactions window lists, searches,
// totals and reopens them. Tests log records first, then call TransactionBrowser(), whose first
// fill has no total row; each search rebuilds the rows from the log. Browser items are numbered by
// their place in the result, not by log record, so a double-click has to find its way back to the
// right record before loading gmercury and the gateway window. The log, gmercury and the
// preferences are global state shared with the program.
class CardTransactions : public ReportsTest {
protected:
    void TearDown() override {
        for (int n : platform::window_order())
            platform::close_window(n);
        ReportsTest::TearDown();
    }
    // Appends one record to the log: card_log_begin() gives the number that the setters then fill.
    // Several fields are built from the invoice, so "1001" gives A1001, REC1001, REF1001 and
    // ACQ1001, and a test can tell which record a value came from.
    static void logged(const std::string& account, const std::string& amount,
                       const std::string& invoice, const std::string& type,
                       const std::string& status = "Approved") {
        const int32_t k = card_log_begin();
        card_log_set(k, CardLogField::account, account);
        card_log_set(k, CardLogField::auth_code, "A" + invoice);
        card_log_set(k, CardLogField::amount, amount);
        card_log_set(k, CardLogField::invoice, invoice);
        card_log_set(k, CardLogField::status, status);
        card_log_set(k, CardLogField::card_type, type);
        card_log_set(k, CardLogField::when, card_log_now_text());
        card_log_set(k, CardLogField::record_number, "REC" + invoice);
        card_log_set(k, CardLogField::ref_no, "REF" + invoice);
        card_log_set(k, CardLogField::acq_ref, "ACQ" + invoice);
    }
    // `item` is the browser's number for a row, which after a search may differ from the number of
    // the log record behind it.
    static std::string at(uint32_t item, const char* column) {
        return DBDataGetString(gTransListBrowser, four_char_value(column), item);
    }
    static std::vector<uint32_t> items() { return platform::browser_items(gTransListBrowser); }
    // Runs the search directly, without key events; the search field's own handling of Return and
    // its cancel button has a separate test.
    static void search(const std::string& text) {
        platform::set_control_text(kCardLogWindow, kTransactionSearchControl, text);
        find_transactions();
    }
};

TEST_F(CardTransactions, TheFirstFillListsEveryRecordWithoutATotal) {
    // One account is logged in full and the other already masked, so the first must be shortened
    // on display to its last four digits.
    logged("4111111111111111", "12.50", "1001", "VISA Sale");
    logged("xxxxxxxxxxxx5454", "7.25", "1002", "M/C Sale");
    TransactionBrowser();
    ASSERT_TRUE(platform::window_exists(kCardLogWindow));
    EXPECT_EQ(g_windowopen_A[kCardLogWindow], 1);
    EXPECT_EQ(items(), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(at(1, "Col1"), "xxxxxxxxxxxx1111") << "only the last four digits show";
    EXPECT_EQ(at(1, "Col2"), "A1001");
    EXPECT_EQ(at(1, "Col3"), "12.50");
    EXPECT_EQ(at(2, "Col6"), "M/C Sale");
    EXPECT_EQ(at(2, "Cola"), "REC1002");
    // The time is logged as text but must reach the column as a date value, so a value above 0
    // shows that it was understood.
    uint32_t when = 0;
    EXPECT_TRUE(DBDataGetDateTime(gTransListBrowser, four_char_value("Col8"), 1, when));
    EXPECT_GT(when, 0u);
    EXPECT_EQ(platform::browser_column_position(gTransListBrowser, four_char_value("Cole")), 13);
}

TEST_F(CardTransactions, ASearchListsTheMatchesAndTotalsThem) {
    logged("xxxx1111", "12.50", "1001", "VISA Sale");
    logged("xxxx5454", "7.25", "1002", "M/C Sale");
    logged("xxxx4242", "3.00", "1003", "VISA Return");
    TransactionBrowser();
    search("visa"); // part of a card type, in lower case
    // The total row takes the number of matches plus 2: two matches use items 1 and 2, 3 stays
    // free and the total is 4. The same rule gives 5 when an empty search lists all three records.
    EXPECT_EQ(items(), (std::vector<uint32_t>{1, 2, 4})) << "one number stays free";
    EXPECT_EQ(at(1, "Col4"), "1001");
    EXPECT_EQ(at(2, "Col4"), "1003");
    EXPECT_EQ(at(4, "Col1"), "Total");
    // The sum covers the matches alone, 12.50 + 3.00 = 15.50. It is looked for inside the text, so
    // formatting around the number does not matter.
    EXPECT_NE(at(4, "Col3").find("15.50"), std::string::npos) << at(4, "Col3");
    search("nothing like it");
    EXPECT_TRUE(items().empty());
    search("");
    EXPECT_EQ(items(), (std::vector<uint32_t>{1, 2, 3, 5}));
}

TEST_F(CardTransactions, NoTotalRowForAnEmptyLogOrAZeroSum) {
    TransactionBrowser();
    // An empty search lists everything, but with nothing logged there is no total row either.
    search("");
    EXPECT_TRUE(items().empty());
    // The two amounts cancel to 0.00, so both records are listed and the total row is left out.
    logged("xxxx1111", "10.00", "1001", "VISA Sale");
    logged("xxxx1111", "-10.00", "1001", "VISA VoidSale");
    search("");
    EXPECT_EQ(items(), (std::vector<uint32_t>{1, 2}));
}

TEST_F(CardTransactions, ADoubleClickLoadsTheRecordItShowsEvenAfterASearch) {
    logged("xxxx1111", "12.50", "1001", "VISA Sale");
    logged("xxxx5454", "7.25", "1002", "M/C Sale");
    // A double-click loads a transaction only with this processor kind; with kind 2 it does
    // nothing, as the next test shows.
    g_pref_A[kPrefCardProcessorKind] = 4;
    gOnline = 1;
    TransactionBrowser();
    search("m/c");
    // The single match becomes item 1 although it is the second record in the log, and the total
    // sits at 1 + 2 = 3.
    ASSERT_EQ(items(), (std::vector<uint32_t>{1, 3}));
    // The last argument makes this a double-click; without it the click only selects.
    platform::browser_click_cell(gTransListBrowser, 1, four_char_value("Col1"), true);
    EXPECT_EQ(gmercury.invoice, "1002") << "browser item 1 now shows card log record 2";
    EXPECT_EQ(gmercury.record_no, "REC1002");
    EXPECT_EQ(gmercury.acq_ref, "ACQ1002");
    ASSERT_TRUE(platform::window_exists(kCardGatewayWindow));
    EXPECT_EQ(platform::control_text(kCardGatewayWindow, 1003), "1002");
    EXPECT_EQ(platform::control_text(kCardGatewayWindow, 4), "7.25");
    EXPECT_EQ(gProcessRequest, 1);
    EXPECT_TRUE(platform::control_enabled(kCardGatewayWindow, 1322));

    // Both values are reset first, so anything the click on the total row loaded would show.
    gmercury.invoice.clear();
    gProcessRequest = 0;
    platform::browser_click_cell(gTransListBrowser, 3, four_char_value("Col1"), true);
    EXPECT_EQ(gmercury.invoice, "") << "the total row does nothing";
    EXPECT_EQ(gProcessRequest, 0);
}

TEST_F(CardTransactions, ADoubleClickAsksLevel11WithSecurityOnAndNothingWithoutTheGateway) {
    logged("xxxx1111", "12.50", "1001", "VISA Sale");
    gOnline = 1;
    TransactionBrowser();
    g_pref_A[kPrefCardProcessorKind] = 2; // the card client: a double-click does nothing
    platform::browser_click_cell(gTransListBrowser, 1, four_char_value("Col1"), true);
    EXPECT_FALSE(platform::window_exists(kCardGatewayWindow));
    // Even a plain selection must not start a request.
    platform::browser_click_cell(gTransListBrowser, 1, four_char_value("Col1")); // a select
    EXPECT_EQ(gProcessRequest, 0);

    g_pref_A[kPrefCardProcessorKind] = 4;
    // With security on and nobody authenticated, the double-click asks for level 11 and stops
    // before anything is loaded.
    g_security_enabled = 1;
    g_authenticated = 0;
    platform::browser_click_cell(gTransListBrowser, 1, four_char_value("Col1"), true);
    EXPECT_EQ(g_authentication_level, 11);
    EXPECT_EQ(gmercury.invoice, "");
    EXPECT_EQ(gProcessRequest, 0);
    // Authentication is granted by hand here, and the same double-click then loads the record.
    g_authenticated = 1;
    platform::browser_click_cell(gTransListBrowser, 1, four_char_value("Col1"), true);
    EXPECT_EQ(gmercury.invoice, "1001");
}

TEST_F(CardTransactions, TheSearchFieldSearchesOnReturnAndItsCancelButtonListsAll) {
    logged("xxxx1111", "12.50", "1001", "VISA Sale");
    logged("xxxx5454", "7.25", "1002", "M/C Sale");
    TransactionBrowser();
    const int w = kCardLogWindow;
    ASSERT_EQ(platform::control_kind(w, kTransactionSearchControl),
              platform::ControlKind::SearchField);
    platform::set_keyboard_focus(w, kTransactionSearchControl);
    platform::test_type_text(w, "visa");
    // Items 1 and 2 without a total are still the first fill; a search for "visa" would give 1 and
    // 3.
    EXPECT_EQ(items(), (std::vector<uint32_t>{1, 2})) << "typing alone does not search";
    platform::test_press_key(w, 13);
    EXPECT_EQ(items(), (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(at(1, "Col4"), "1001");
    const platform::Rect f = platform::control_bounds(w, kTransactionSearchControl);
    // The cancel button sits at the right end of the field, so the click goes half the field's
    // height in from the right edge. It empties the text and searches at once, which lists both
    // records and a total at item 4.
    platform::test_click(w, f.right - f.height() / 2, f.top + f.height() / 2); // cancel
    EXPECT_EQ(platform::control_text(w, kTransactionSearchControl), "");
    EXPECT_EQ(items(), (std::vector<uint32_t>{1, 2, 4}));
}

// The window's bounds live in the application preferences: read when it opens (none saved: the
// default size), written whenever window positions are recorded, open or closed by then.
TEST_F(CardTransactions, ItsBoundsAreSavedWithTheWindowPositionsAndOpenItAgain) {
    platform::Rect saved;
    // A result of 0 means that no bounds are saved yet, so the window must open at the default
    // size worked out next.
    ASSERT_EQ(CFPrefsGetRect(gTransListBoundsKey, saved, {}), 0);
    platform::Rect by_default;
    SetWindowSize(0, kCardLogWindow, by_default, 400, 900);
    TransactionBrowser();
    EXPECT_EQ(platform::window_bounds(kCardLogWindow), by_default);

    platform::test_drag_window(kCardLogWindow, 140, 130);
    platform::test_resize_window(kCardLogWindow, 700, 320);
    const platform::Rect moved = platform::window_bounds(kCardLogWindow);
    ASSERT_EQ(moved.width(), 700);
    // Recording any window's position also saves these bounds while the Transactions window is
    // still open.
    win_pos(kItemListWindow); // another window's position saved: this one's too
    ASSERT_EQ(CFPrefsGetRect(gTransListBoundsKey, saved, {}), 1);
    EXPECT_EQ(saved, moved);

    // The size changes again after that save, so the bounds read back below can only have been
    // written by closing the window.
    platform::test_resize_window(kCardLogWindow, 600, 300);
    const platform::Rect last = platform::window_bounds(kCardLogWindow);
    window_close(kCardLogWindow);
    EXPECT_FALSE(platform::window_exists(kCardLogWindow));
    ASSERT_EQ(CFPrefsGetRect(gTransListBoundsKey, saved, {}), 1);
    EXPECT_EQ(saved, last);
    // Reopening must use the saved bounds and not the default, and the browser inside has to fit
    // the 600 pixel width.
    TransactionBrowser();
    EXPECT_EQ(platform::window_bounds(kCardLogWindow), saved);
    // The browser fills what the saved size gives it, narrower than the description.
    EXPECT_EQ(platform::browser_bounds(gTransListBrowser).right, 600);
}

} // namespace
