// The road of one sale in the real program, from a new install with the demo café on top of the
// starter database: log on, open the drawer, ring up by scanner, typed id and touch key, take
// cash, post, print the receipt; then what the files say. With LORVIK_SCREENSHOTS set to a
// folder, each step's window is saved there to be looked at.
#include "starter_program.h"

#include "common/command_numbers.h"

#include "common/command_queue.h"
#include "common/dates.h"
#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/platform_wrappers.h"
#include "common/preference_table.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "common/window_numbers.h"
#include "drawer/passwords.h"
#include "drawer/session_files.h"
#include "drawer/session_window.h"
#include "layout/print_jobs.h"
#include "orders/add_item_window.h"
#include "orders/payment_window.h"
#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/print.h"
#include "platform/secrets.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/window_snapshot.h"
#include "platform/windows.h"
#include "reports/order_scan.h"
#include "storage/cell_tables.h"
#include "storage/day_totals.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "support/fixture.h"
#include "tender/tender_entry.h"
#include "touchkeys/touch_pad.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using SaleRoad = StarterProgram;

// What the clerk touches, and where the road reads its results.
constexpr int kContinueButton = 1;    // and its "Continue"
constexpr int kAddToOrderControl = 3; // the selling window's "Add Item"
constexpr int kSubtotalCell = 69, kTaxCell = 70, kTotalCell = 71;
constexpr int kStockEntry = 9; // an item record's stock on hand
constexpr int kListedName = 1472; // where an order list row keeps its order's file name

// The order list's row of an order file (0 when it has none).
int32_t listed_row(const std::string& name) {
    for (int32_t row = 1; row <= dyn_rows(kOrderListArray); ++row) {
        const uint8_t* r = dyn_peek(kOrderListArray, row);
        if (r != nullptr && get_fixed_text(r + kListedName, 64) == name) return row;
    }
    return 0;
}

// Field k (from 1) of a tab-separated record.
std::string field_of(const std::string& record, int k) {
    std::stringstream in(record);
    std::string field;
    for (int n = 1; n <= k && std::getline(in, field, '\t'); ++n)
        if (n == k) return field;
    return {};
}

TEST_F(SaleRoad, OneSaleFromLogOnToThePrintedReceiptAndASecondStart) {
    start_printing_to_pdf();
    ASSERT_EQ(platform::front_window(), kSessionWindow) << "the clerk logs on at the drawer";
    shot("01-start");

    // A new session with 100.00 in the drawer.
    type_into(kSessionWindow, kEmployeeField, "E2");
    platform::set_control_text(kSessionWindow, kStartingAmountField, "");
    type_into(kSessionWindow, kStartingAmountField, "100.00");
    shot("02-session");
    click(kSessionWindow, kNewSessionButton);
    passes(3);
    ASSERT_EQ(platform::front_window(), kSellingWindow);
    ASSERT_EQ(gAT, kHomeTab);
    shot("03-home-tab");

    // New Sale on the home tab, then the Add to Order window.
    click_cell(kSellingWindow, kNewSaleControl, kHomeTab + kControlLayerOffset);
    passes(2);
    ASSERT_EQ(gAT, kSalesOrderTab);
    const int32_t order = g_ordernumber;
    ASSERT_GT(order, 0);
    // The starter shop adds items by scan, so the new order opens the Add to Order window itself.
    passes(2);
    ASSERT_EQ(platform::front_window(), kAddToOrderWindow);

    // The scanner types an id and its Return within a few milliseconds.
    platform::test_start_typist(platform::typed_keys("2003\r", 20, 3));
    run_until_typed();
    shot("04-scanned");
    // A typed id with a quantity of 2.
    add_line("4003", "2"); // Orange Juice, kept in stock
    shot("05-typed");
    click(kAddToOrderWindow, kCloseEntryButton);
    passes(2);
    ASSERT_EQ(platform::front_window(), kSellingWindow);
    // The touch key "Cappuccino": third row, middle column of the pad.
    click_key(3, 2);
    passes(2);
    shot("06-lines");
    // The main page's twelve keys each have their own slot: none is halved for a next-keys arrow.
    EXPECT_EQ(last_pad_grid().slots, 12);
    EXPECT_FALSE(last_pad_grid().extra);
    // 2.90 untaxed, 2 x 2.90 and 3.20 taxed at 8 %: 0.72 of tax.
    EXPECT_DOUBLE_EQ(text_value(field_cell(kSubtotalCell, kSalesOrderTab)), 11.90);
    EXPECT_DOUBLE_EQ(text_value(field_cell(kTaxCell, kSalesOrderTab)), 0.72);
    EXPECT_DOUBLE_EQ(text_value(field_cell(kTotalCell, kSalesOrderTab)), 12.62);
    // The open sale has its row in the order list.
    char name_text[32];
    std::snprintf(name_text, sizeof name_text, "Sale-%05d", int(order));
    const std::string name = name_text;
    EXPECT_GT(listed_row(name), 0);

    // Pay: 50.00 cash, the change, the post and the receipt.
    click_cell(kSellingWindow, kPayControl, kOrderControlsLayer);
    passes(2);
    ASSERT_EQ(platform::front_window(), kPaymentsWindow);
    click_cell(kPaymentsWindow, kFiftyControl, kPaymentsLayer + kControlLayerOffset);
    passes(1);
    shot("07-tendered");
    click_cell(kPaymentsWindow, kCashControl, kPaymentsLayer + kControlLayerOffset);
    passes(4);
    shot("08-posted");
    EXPECT_DOUBLE_EQ(g_change_amount, 37.38);
    for (const auto& d : platform::test_asked_dialogs()) // the print dialog alone, answered Print
        if (d.kind != "print") ADD_FAILURE() << "asked: " << d.title << " / " << d.text;

    // The order, posted, with its lines and its payment.
    CFIndexClear(kWorkList);
    ASSERT_EQ(open_list(kCompletedOrdersFolder, kWorkList, name), 0) << name;
    std::string missing;
    EXPECT_NE(folder_file_path(kActiveOrdersFolder, name, missing), 0);
    EXPECT_EQ(CFIndexGet(kWorkList, 229), "Posted");
    struct Line {
        const char* id;
        double quantity;
    } lines[] = {{"2003", 1}, {"4003", 2}, {"1004", 1}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(lines[k].id);
        EXPECT_EQ(field_of(CFIndexGet(kWorkList, k + 1), 1), lines[k].id);
        EXPECT_DOUBLE_EQ(text_value(field_of(CFIndexGet(kWorkList, k + 1), 9)), lines[k].quantity);
    }
    EXPECT_DOUBLE_EQ(text_value(field_of(CFIndexGet(kWorkList, 311), 2)), 12.62);
    CFIndexClear(kWorkList);

    // The session journal: one sell record a line, the payment.
    std::vector<std::string> sells, payments;
    std::vector<double> line_totals;
    std::string journal_path;
    ASSERT_EQ(folder_file_path(kActiveOrdersFolder, "_session", journal_path), 0);
    ASSERT_EQ(read_dynamic_file(kJournalArray, journal_path), 0);
    for (int32_t row = 1; row <= dyn_last(kJournalArray); ++row) {
        if (journal_field(row, 12) == "10-Sell") {
            sells.push_back(journal_field(row, 1));
            line_totals.push_back(text_value(journal_field(row, 4)));
        }
        if (journal_field(row, 12) == "30-Payment") payments.push_back(journal_field(row, 3));
    }
    reset_journal_store();
    EXPECT_EQ(sells.size(), 3u);
    // Each line at its total: 1 x 2.90, 2 x 2.90 = 5.80 typed, 1 x 3.20 by key.
    EXPECT_EQ(line_totals, (std::vector<double>{2.90, 5.80, 3.20}));
    ASSERT_EQ(payments.size(), 1u);
    EXPECT_DOUBLE_EQ(text_value(payments[0]), 12.62);

    // "DB Payments" and the day's total.
    auto entries_worth = [](int folder, const std::string& file, double amount) {
        int n = 0;
        CFIndexClear(kWorkList);
        if (open_list(folder, kWorkList, file) == 0)
            for (int k = 1; k <= 400; ++k)
                if (money_equal(text_value(CFIndexGet(kWorkList, k)), amount)) ++n;
        CFIndexClear(kWorkList);
        return n;
    };
    EXPECT_GE(entries_worth(kActiveOrdersFolder, kPaymentsFile, 12.62), 1);
    CFIndexClear(kWorkList);
    ASSERT_EQ(open_list(kDailyTotalsFolder, kWorkList, kDailyTotalsFile), 0);
    EXPECT_DOUBLE_EQ(
        text_value(CFIndexGet(kWorkList, daily_day_amount_entry(GetDayOfYearForCurrentDate()))),
        12.62);
    CFIndexClear(kWorkList);

    // The stock, lowered by the quantities sold.
    struct Stock {
        const char* id;
        double left;
    } stock[] = {{"2003", 35}, {"4003", 46}};
    for (const Stock& st : stock) {
        SCOPED_TRACE(st.id);
        CFIndexClear(kWorkList);
        ASSERT_EQ(open_list(kItemFolder, kWorkList, st.id), 0);
        EXPECT_DOUBLE_EQ(text_value(CFIndexGet(kWorkList, kStockEntry)), st.left);
    }
    CFIndexClear(kWorkList);

    // The posted sale has left the list of open orders.
    EXPECT_EQ(listed_row(name), 0);

    // The receipt, printed to a PDF: the three items, the total, the cash tendered and the
    // change. (A cash payment of the whole total is not listed among the payments.)
    ASSERT_FALSE(platform::test_printed_jobs().empty());
    const std::string text = pdf_text(platform::test_printed_jobs().back().path);
    keep_pdf(platform::test_printed_jobs().back().path, "road-receipt");
    for (const char* want : {"Blueberry Muffin", "Orange Juice", "Cappuccino", "12.62", "Tendered",
                             "50.00", "Change", "37.38"})
        EXPECT_NE(text.find(want), std::string::npos) << want << " in\n" << text;

    // A second start on the same database: the session is still open, nothing asks for set-up,
    // and Continue takes the clerk back to the till.
    stop();
    platform::test_clear_asked_dialogs();
    start();
    ASSERT_EQ(platform::front_window(), kSessionWindow);
    shot("09-second-start");
    EXPECT_EQ(g_sessionstatus, "Open");
    EXPECT_TRUE(platform::control_exists(kSessionWindow, kContinueButton));
    for (const auto& d : platform::test_asked_dialogs())
        ADD_FAILURE() << "asked: " << d.kind << " " << d.title << " / " << d.text;
    platform::test_clear_asked_dialogs();
    EXPECT_EQ(session_window_field(kEmployeeField), "E2"); // the session's clerk, still there
    // The order list holds open orders only; the posted sale is listed where the "Posted Orders"
    // report lists it, from the completed-orders folder.
    EXPECT_EQ(listed_row(name), 0);
    ScanOrders(kSalesOrderTab, kCompletedOrdersFolder, 3);
    EXPECT_GT(listed_row(name), 0);
    click(kSessionWindow, kContinueButton);
    passes(3);
    EXPECT_EQ(platform::front_window(), kSellingWindow);
    for (const auto& d : platform::test_asked_dialogs())
        ADD_FAILURE() << "asked: " << d.kind << " " << d.title << " / " << d.text;
    shot("10-continued");
}

} // namespace
