// The Database menu, run through the dispatcher: the gates of the record windows and card
// processing, Sales and Purchases with and without a drawer session, Home, and the open order
// kept safe before any window switch.
#include "menu_command_fixture.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/open_order.h"
#include "common/session_state.h"
#include "drawer/authorisation.h"
#include "drawer/session_window.h"
#include "orders/order_modes.h"
#include "orders/order_numbers.h"
#include "platform/dialogs.h"
#include "platform/prefs.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/commands.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "support/fixture.h"
#include "tender/internet_check.h"
#include "touchkeys/touchkeys_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// The tests write the order status in two places: this field cell and index 229 of the invoice
// array. make_order sets both.
constexpr int16_t kOrderStatusField = 29;

// Adds two helpers to the menu fixture: one puts a Database item through the real queue and
// dispatcher, the other builds an unsaved order in memory.
class DatabaseMenu : public MenuCommandTest {
protected:
    // The dispatcher is called straight after queueing, so everything the item does, including a
    // further command it queues, can be checked on return.
    static void run(int16_t item) {
        queue_command(kDatabaseMenu, item);
        menu_actions();
    }
    // An active sales order with one line, not saved yet.
    static void make_order(int32_t number) {
        // The array is cleared first so that no line of an earlier order remains beside the single
        // line set here.
        CFIndexClear(g_invoice_array);
        CFIndexSet(g_invoice_array, 1, "ITEM\tWidget\t2.50\t");
        CFIndexSet(g_invoice_array, 229, "Active");
        set_field_cell(kOrderStatusField, kSalesOrderTab, "Active");
        g_ordernumber = number;
        g_orderstatus = 1;
        // This flag marks the order as unsaved. A test can therefore tell from it whether a menu
        // item managed to save the order before going on.
        g_update_order = 1;
    }
};

// Each row sets security, role and authorisation, then expects one of two outcomes: the window or
// check is reached without a request, or exactly one request is made for the given level and
// nothing opens. For Items under security, role 4 leads to a request for level 5, while role 3
// passes at once.
TEST_F(DatabaseMenu, GatesAskForTheirLevelUnlessTheRoleOrSecurityLetsThrough) {
    struct Case {
        int16_t item;
        int16_t security, role, authenticated;
        int16_t asked_level; // 0: not asked
        const char* opened;
    } cases[] = {
        {kDatabaseItems, 1, 4, 0, 5, "MakeItemWindow"}, // a clerk's role held
        {kDatabaseItems, 1, 3, 0, 0, "MakeItemWindow"}, // a manager's role
        {kDatabaseItems, 1, 4, 1, 0, "MakeItemWindow"}, // somebody is authorised: look only
        {kDatabaseItems, 0, 0, 0, 0, "MakeItemWindow"},
        {kDatabaseContacts, 1, 0, 0, 17, "MakeContactWindow"},
        {kDatabaseContacts, 1, 1, 0, 0, "MakeContactWindow"},
        {kDatabaseContacts, 0, 0, 0, 0, "MakeContactWindow"},
        {kDatabaseCardProcessing, 1, 0, 0, 11, "CheckInternet"},
        {kDatabaseCardProcessing, 1, 4, 1, 0, "CheckInternet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "item " << c.item << " security " << c.security << " role " << c.role);
        routes().clear();
        g_security_enabled = c.security;
        g_authorize_level = c.role;
        g_authenticated = c.authenticated;
        g_authentication_level = 0;
        // The value 7 is neither of the expected results, so the check below fails unless the menu
        // item really writes the flag.
        g_authenticated_database = 7;
        // The request counter is compared with its value before the run, so requests made by
        // earlier rows do not count.
        const uint32_t before = authorisation_requests();
        run(c.item);
        EXPECT_EQ(authorisation_requests() - before, c.asked_level != 0 ? 1u : 0u);
        EXPECT_EQ(g_authentication_level, c.asked_level);
        EXPECT_EQ(reached(c.opened), c.asked_level == 0);
        if (c.item != kDatabaseCardProcessing) {
            // The flag follows the role, not the fact that the window opened. With security on,
            // role 4 and somebody authorised, Items opens but the flag must be 0. Roles 1 to 3, or
            // security off, give 1.
            EXPECT_EQ(g_authenticated_database, c.security == 0 || (c.role >= 1 && c.role <= 3));
        }
        // The rows share one test, so the windows are closed and the table of open windows is
        // zeroed before the next row. A leftover entry would make the next row start with a window
        // marked open.
        for (int n : platform::window_order())
            platform::close_window(n);
        std::fill(std::begin(g_windowopen_A), std::end(g_windowopen_A), int16_t(0));
    }
}

// Follows a refused request through to its replay. Role 4 is stopped at level 5, then role 3 is
// accepted, which turns gEM on and queues the same command again.
TEST_F(DatabaseMenu, AManagerAcceptedForItemsOpensThemInEditMode) {
    g_security_enabled = 1;
    g_authorize_level = 4;
    run(kDatabaseItems);
    ASSERT_EQ(g_authentication_level, 5);
    ASSERT_TRUE(authorisation_succeeded(3));
    EXPECT_EQ(gEM, 1);
    // Routes are cleared after the acceptance, so MakeItemWindow can only have been reached by the
    // replayed command.
    routes().clear();
    menu_actions(); // the replayed (5, 5)
    EXPECT_TRUE(reached("MakeItemWindow"));
    EXPECT_EQ(g_authenticated_database, 1);
    EXPECT_EQ(window_state(kItemsWindow), 1);
}

TEST_F(DatabaseMenu, SalesWithoutASessionOpensTheLastOrderAndTheSessionWindow) {
    make_order(42);
    ASSERT_EQ(save_order(42), 0);
    // The order is saved and then wiped from memory, so finding number 42 again afterwards shows
    // that Sales took it from g_last_sales_order.
    CFIndexClear(g_invoice_array);
    set_field_cell(kOrderStatusField, kSalesOrderTab, "");
    g_ordernumber = 0;
    g_last_sales_order = 42;
    // Starts at a value other than 42, so that the expected change to the opened order's number is
    // visible. The selected line and the two colours below are set to non-zero values for the same
    // reason.
    g_nextorder_increment = 50;
    g_drawer_started = 0;
    g_line_selected_A[7] = 1;
    gtkcolor_A[1] = 99;
    gTKTextColor_A[1] = 98;
    run(kDatabaseSales);
    EXPECT_EQ(gAT, kSalesOrderTab);
    EXPECT_EQ(g_ordernumber, 42);
    EXPECT_EQ(g_nextorder_increment, 42);
    EXPECT_EQ(g_last_record_A[3], 42);
    EXPECT_EQ(g_sales_order_file, "Sale-00042") << "the stored order";
    EXPECT_EQ(g_line_selected_A[7], 0);
    EXPECT_EQ(gtkcolor_A[1], 0);
    EXPECT_EQ(gTKTextColor_A[1], 0);
    EXPECT_TRUE(reached("find_session"));
    EXPECT_EQ(window_state(kSessionWindow), 1);
    EXPECT_EQ(platform::front_window(), kSessionWindow);
    // Without a drawer session the order is loaded and the tab set, but the session window comes
    // to the front and the selling window stays unopened.
    EXPECT_EQ(window_state(kSellingWindow), 0);
}

// gSM is 1 while purchasing. The first run has to switch back to sales, and the second starts with
// gSM already 0 and must only restore the folder.
TEST_F(DatabaseMenu, SalesWithASessionComesBackFromPurchases) {
    g_drawer_started = 1;
    gSM = 1;
    run(kDatabaseSales);
    EXPECT_TRUE(reached("MakeOrderWindow"));
    EXPECT_TRUE(reached("switch_to_sales"));
    EXPECT_EQ(gSM, 0);
    EXPECT_EQ(window_state(kSellingWindow), 1);
    EXPECT_EQ(platform::front_window(), kSellingWindow);
    EXPECT_EQ(window_state(kSessionWindow), 0);
    EXPECT_EQ(gWR, 1);

    routes().clear(); // already in sales: the folder only, no switch
    // Another folder is chosen on purpose, so the return to g_salesfolder can be seen even though
    // no mode switch takes place.
    g_orderfolder = kQueuedOrdersFolder;
    run(kDatabaseSales);
    EXPECT_FALSE(reached("switch_to_sales"));
    EXPECT_FALSE(reached("MakeOrderWindow"));
    EXPECT_EQ(g_orderfolder, g_salesfolder);
}

// gSM becomes 1 in both halves. Without a session the current order and tab are remembered and the
// session window opens; with one, the switch runs and the selling window comes to the front.
TEST_F(DatabaseMenu, PurchasesSwitchesModesOnlyWithASession) {
    g_ordernumber = 12;
    g_drawer_started = 0;
    run(kDatabasePurchases);
    EXPECT_EQ(gSM, 1);
    EXPECT_EQ(g_snapback_order, 12);
    EXPECT_EQ(g_store_window1_tab, kSalesOrderTab);
    EXPECT_EQ(window_state(kSessionWindow), 1);
    EXPECT_EQ(window_state(kSellingWindow), 0);
    // The session window is closed and its entry cleared by hand, so the second half does not
    // start with the first half's window still open.
    platform::close_window(kSessionWindow);
    g_windowopen_A[kSessionWindow] = 0;

    gSM = 0;
    g_drawer_started = 1;
    g_orderfolder = kActiveOrdersFolder;
    run(kDatabasePurchases);
    EXPECT_TRUE(reached("switch_to_purchasing"));
    EXPECT_EQ(gSM, 1);
    // The folder that was open before the switch is kept in g_salesopen.
    EXPECT_EQ(g_salesopen, kActiveOrdersFolder);
    EXPECT_EQ(platform::front_window(), kSellingWindow);
}

// Checks both the program's table of open windows and the platform's own windows, since the two
// are kept separately and must agree after the close.
TEST_F(DatabaseMenu, HomeFromTheSessionWindowClosesIt) {
    open_window(kSessionWindow);
    run(kDatabaseHomeWindow);
    EXPECT_EQ(window_state(kSessionWindow), 0);
    EXPECT_FALSE(platform::window_exists(kSessionWindow));
    EXPECT_EQ(window_state(kHomeWindow), 1);
    EXPECT_EQ(platform::front_window(), kHomeWindow);
}

TEST_F(DatabaseMenu, CardProcessingOfflineOpensNothing) {
    // A loopback port nothing listens on: the check fails at once.
    platform::prefs_set_text(kInternetCheckHostKey, "127.0.0.1");
    platform::prefs_set_long(kInternetCheckPortKey, 9);
    // Security is off, so the gate lets the command through and the failed connection alone keeps
    // the credit window from opening.
    run(kDatabaseCardProcessing);
    EXPECT_TRUE(reached("CheckInternet"));
    EXPECT_FALSE(reached("MakeCreditWindow"));
    EXPECT_EQ(g_authenticated, 1) << "security off";
}

// The unsaved order is to be written before any window switch. When that fails, the item must stop
// before changing the tab, reaching a handler or opening a window, and the order must stay marked
// unsaved.
TEST_F(DatabaseMenu, AFailedSaveStopsEveryItem) {
    // The active-orders folder is replaced by a plain file: the order cannot be written.
    const std::string orders = folder_path(kActiveOrdersFolder);
    // The folder has to be removed first, because a plain file cannot be created where a directory
    // of that name exists.
    std::filesystem::remove_all(orders);
    write_text_file(orders, "not a folder");
    for (int16_t item : {kDatabaseSales, kDatabasePurchases, kDatabaseItems, kDatabaseHomeWindow}) {
        SCOPED_TRACE(item);
        routes().clear();
        g_drawer_started = 1;
        // The order is rebuilt on each pass, so each item starts with unsaved work of its own
        // whatever the one before it left behind.
        make_order(77);
        gAT = kHomeTab;
        run(item);
        EXPECT_EQ(g_update_order, 1) << "still unsaved";
        EXPECT_EQ(gAT, kHomeTab);
        EXPECT_TRUE(routes().empty());
        EXPECT_EQ(window_state(kSellingWindow), 0);
        EXPECT_EQ(window_state(kHomeWindow), 0);
    }
}

} // namespace
