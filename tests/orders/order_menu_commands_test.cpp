// The File, Edit, Command and Help menus and About, case by case: the window in front, its tab
// and the item, and what was called, queued or said.
#include "common/alerts.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/menu_command_state.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "common/session_state.h"
#include "common/sheets.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "drawer/authorisation.h"
#include "drawer/authorisation_window.h"
#include "orders/line_clipboard.h"
#include "orders/line_deletion.h"
#include "orders/order_fixture.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "shell/commands.h"
#include "shell/menu_bar.h"
#include "tender/tender_entry.h"

#include <functional>

namespace {

// Commands act on globals and mostly answer by queueing a (menu, item) pair or by opening a
// notice. The helpers read these answers and clear them in the same step, so that one test can run
// many commands in a row without mixing up their results.
class MenuCommands : public OrderTest {
protected:
    // The menus are built once for all these tests, so a changed title or an enabled item would
    // stay. That is why SetUp puts the Undo item back each time.
    static void SetUpTestSuite() { menu_init(); }
    void SetUp() override {
        OrderTest::SetUp();
        reset_line_clipboard();
        reset_menu_commands();
        g_restore_record = 0;
        g_security_enabled = 0;
        g_authenticated = 0;
        g_ordereditauthenticated = 0;
        g_authentication_level = 0;
        // New Order is refused while this is 0, so the tests start with it set; TearDown clears it
        // for other test classes.
        g_drawer_started = 1;
        g_lastdeleted_filename.clear();
        g_db_deleted_from = 0;
        g_editfield = 0;
        platform::menu_item_set_title(kEditMenu, kEditUndo, "Undo");
        platform::menu_item_enable(kEditMenu, kEditUndo, false);
        platform::test_clear_asked_dialogs();
    }
    void TearDown() override {
        // Only windows made by front are in this list. A window that a command opened has to be
        // closed by the test itself, and one that a command already closed is skipped.
        for (int w : opened_windows)
            if (platform::window_exists(w)) platform::close_window(w);
        g_drawer_started = 0;
        OrderTest::TearDown();
    }
    // Brings window w (opened when needed) to the front.
    void front(int w) {
        if (!platform::window_exists(w)) {
            ASSERT_EQ(platform::create_window(w, platform::WindowKind::Document,
                                              platform::make_rect(40, 40, 400, 600), ""),
                      0);
            opened_windows.push_back(w);
        }
        g_windowopen_A[w] = 1;
        platform::select_window(w);
        gactiveWnd = w;
    }
    // Reading uses the notice up: the window is closed, and a second call gives an empty text. An
    // empty text is also what a command without a notice gives, and the table of cases relies on
    // that.
    std::string notice() {
        std::string text = platform::control_text(kNoticeWindow, 1);
        if (platform::window_exists(kNoticeWindow)) platform::close_window(kNoticeWindow);
        g_windowopen_A[kNoticeWindow] = 0;
        return text;
    }
    // Returns the waiting pair and clears it, so (0, 0) means that nothing was queued since the
    // last call.
    std::pair<int16_t, int16_t> queued() {
        auto q = std::make_pair(g_menuNum, g_menuItem);
        g_menuNum = 0;
        g_menuItem = 0;
        return q;
    }
    std::string undo_title() { return platform::menu_item_title(kEditMenu, kEditUndo); }
    // Replaces the short companions from fill_lines with longer ones that carry a dash in fields 9
    // and 10, so that deleting and undoing have companion data to move.
    void lines(int n) {
        fill_lines(n);
        for (int k = 1; k <= n; ++k)
            CFIndexSet(g_invoice_array, 400 + k,
                       "L" + std::to_string(k) + "\t\t\t\t\t\t\t\t-\t-\t\t\r");
    }
    std::vector<int> opened_windows;
};

using Queued = std::pair<int16_t, int16_t>;

// The same command takes different routes. Show Order queues (606, 0) when the order tab is
// already in front, but (5, 1) from home, the items or the payments. Delete Last Item and adding
// from the list are refused with a notice when the order is posted (status 2).
TEST_F(MenuCommands, CommandMenuCasesByWindowAndTab) {
    struct Row {
        const char* what;
        int window;
        int16_t tab;
        int16_t status; // the open order's status
        int16_t item;
        Queued queued;
        const char* notice;
        std::function<void()> also;
    };
    const Row rows[] = {
        {"show order from the payments",
         5,
         kSalesOrderTab,
         1,
         kCommandShowOrder,
         {5, 1},
         "",
         [] { EXPECT_EQ(g_windowtoclose, 5); }},
        {"show order from home", 1, kHomeTab, 1, kCommandShowOrder, {5, 1}, "", {}},
        {"show the active order", 1, kSalesOrderTab, 1, kCommandShowOrder, {606, 0}, "", {}},
        {"show order from the items", 2, kItemsTab, 1, kCommandShowOrder, {5, 1}, "", {}},
        {"delete last item: a record",
         1,
         kItemsTab,
         1,
         kCommandDeleteLastItem,
         {2, 11},
         "",
         [] { EXPECT_EQ(g_menu_id, 1); }},
        {"delete last item: posted",
         1,
         kSalesOrderTab,
         2,
         kCommandDeleteLastItem,
         {0, 0},
         "This is a Completed Order",
         {}},
        {"delete last item: no order",
         1,
         kSalesOrderTab,
         0,
         kCommandDeleteLastItem,
         {2, 11},
         "",
         {}},
        {"add from list: posted",
         1,
         kSalesOrderTab,
         2,
         kCommandAddItemsFromList,
         {0, 0},
         "This is a Completed Order",
         {}},
        {"add from list: no order",
         1,
         kItemsTab,
         0,
         kCommandAddItemsFromList,
         {0, 0},
         "",
         [] {
             // This message comes in the message window, not in the notice window, so the notice
             // expected for the row is empty and the row has to close the window itself.
             EXPECT_EQ(platform::control_text(kMessageWindow, 1), "Start an Order to Add Items");
             platform::close_window(kMessageWindow);
             g_windowopen_A[kMessageWindow] = 0;
         }},
        {"open the cash drawer", 1, kSalesOrderTab, 1, kCommandOpenCashDrawer, {239, 0}, "", {}},
        {"snap back to the order", 1, kSalesOrderTab, 1, kCommandSnapBack, {307, 0}, "", {}},
        {"transaction history",
         1,
         kSalesOrderTab,
         1,
         kCommandTransactionHistory,
         {1100, 2},
         "",
         {}},
        {"the hidden session step", 1, kSalesOrderTab, 1, 18, {318, 0}, "", {}},
    };
    // The cases share one SetUp, so whatever a case leaves behind reaches the next one. The
    // globals that the extra checks look at are therefore cleared before the command.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        front(r.window);
        gAT = r.tab;
        g_orderstatus = r.status;
        g_menu_id = 0;
        g_windowtoclose = 0;
        command_menu_command(r.item);
        EXPECT_EQ(queued(), r.queued);
        const std::string said = notice();
        if (*r.notice) {
            // Only a part of the notice is compared, while a row without a notice demands that
            // nothing at all was said.
            EXPECT_NE(said.find(r.notice), std::string::npos) << said;
        } else {
            EXPECT_EQ(said, "");
        }
        if (r.also) r.also();
    }
}

// The conditions are passed one after another: not logged on, then a customer still to be picked,
// then free to start. The order number shows whether an order was really begun, and it must stay
// the same in the first two steps.
TEST_F(MenuCommands, NewOrderGates) {
    front(1);
    g_drawer_started = 0;
    const int32_t before = g_ordernumber;
    command_menu_command(kCommandNewOrder);
    EXPECT_NE(notice().find("Log on to Orders Required"), std::string::npos);
    EXPECT_EQ(g_ordernumber, before);

    g_drawer_started = 1;
    g_pref_A[kPrefAnonymousContact] = 1;
    g_scancustomer = 2; // pick the customer from the contact list
    command_menu_command(kCommandNewOrder);
    EXPECT_EQ(queued(), Queued(229, 1));
    EXPECT_EQ(g_selectcontact_startorder, 1);
    EXPECT_EQ(g_ordernumber, before);

    g_scancustomer = 0;
    g_select_newcustomer = 0; // as if no contact list were open for picking
    command_menu_command(kCommandNewOrder);
    EXPECT_EQ(g_orderstatus, 1);
    EXPECT_NE(g_ordernumber, before);
}

TEST_F(MenuCommands, DeleteLastItemAndUndoRemoveItem) {
    open_sale();
    lines(3);
    // A copy of the whole list, taken before the deletion, because undo must restore companions as
    // well as lines.
    const auto before = gStringList_A[size_t(g_invoice_array)];
    front(kAddToOrderWindow);
    command_menu_command(kCommandDeleteLastItem);
    EXPECT_EQ(line_count(), 2);
    EXPECT_EQ(undo_title(), "Undo Remove Item");
    edit_menu_command(kEditUndo);
    // Up to 600 covers the companions that start at 401. The list may have grown meanwhile, so
    // entries beyond the copy's size must be empty.
    for (int k = 1; k <= 600; ++k)
        EXPECT_EQ(entry(k), k < int(before.size()) ? before[size_t(k)] : "") << k;
    EXPECT_EQ(undo_title(), "Undo");
    EXPECT_FALSE(platform::menu_item_enabled(kEditMenu, kEditUndo));

    // With no lines the add-item window's Delete Last Item does nothing.
    CFIndexClear(g_invoice_array);
    // A value of 0 in g_restore_record means there is nothing to undo, so the command did not
    // record an empty deletion.
    command_menu_command(kCommandDeleteLastItem);
    EXPECT_EQ(g_restore_record, 0);
}

// The cut line belongs to the first order. After a second order is opened, Undo must leave its
// empty list alone, or goods would move from one sale to another.
TEST_F(MenuCommands, UndoNeverCarriesLinesIntoAnotherOrder) {
    open_sale();
    lines(3);
    front(1);
    gAT = kSalesOrderTab;
    g_line_selected_A.fill(0);
    g_line_selected_A[2] = 1;
    edit_menu_command(kEditCut);
    EXPECT_EQ(line_count(), 2);
    const std::string first = g_sales_order_file;
    open_sale(); // another order
    edit_menu_command(kEditUndo);
    EXPECT_EQ(line_count(), 0);
    // Makes sure that the second sale really has a file of its own; with the same order still open
    // the count above would prove nothing.
    EXPECT_NE(g_sales_order_file, first);
}

TEST_F(MenuCommands, UndoOfADeletedOrderNeverOverwritesAReusedNumber) {
    open_sale();
    lines(2);
    // Notes a change in the order before it is saved.
    g_update_order = 1;
    ASSERT_EQ(save_order(g_ordernumber), 0);
    const std::string name = g_sales_order_file;
    g_sheet_function = 2;
    handle_sheet(2);
    // The number of the list doubles as the mark of what can be brought back, here a whole order.
    ASSERT_EQ(g_restore_record, g_invoice_array);

    // Undo at once brings it back.
    front(1);
    edit_menu_command(kEditUndo);
    EXPECT_TRUE(order_file(kActiveOrdersFolder, name));
    EXPECT_EQ(line_count(), 2);
    EXPECT_NE(notice().find("Order Restored"), std::string::npos);

    // Deleted again, its number taken by the next order: Undo is refused.
    g_sheet_function = 2;
    handle_sheet(2);
    open_sale();
    // The rest depends on the deleted order's number being given out again. If the new order had
    // another name there would be no clash to refuse, so the test stops here.
    ASSERT_EQ(g_sales_order_file, name);
    lines(1);
    g_update_order = 1;
    ASSERT_EQ(save_order(g_ordernumber), 0);
    edit_menu_command(kEditUndo);
    EXPECT_NE(notice().find("in use again"), std::string::npos);
    EXPECT_EQ(line_count(), 1); // the new order stays as it is
    // Being refused must not cost the deleted order either: its file stays in the deleted folder.
    EXPECT_TRUE(order_file(kDeletedFolder, name));
}

// g_authentication_level records which right was asked for: 9 for edit mode, 14 for deleting a
// record. Asking is not yet granting, so gEM stays 0 after the first command.
TEST_F(MenuCommands, RightsOfEditModeAndDeleteRecord) {
    front(1);
    gAT = kSalesOrderTab;
    g_security_enabled = 1;
    gEM = 0;
    edit_menu_command(kEditEditMode);
    EXPECT_EQ(g_authentication_level, 9);
    EXPECT_EQ(gEM, 0);
    if (platform::window_exists(kAuthorisationWindow)) platform::close_window(kAuthorisationWindow);

    gEM = 1; // already on: switched off without asking
    // Cleared so that the 9 from the first request cannot pass for a new one.
    g_authentication_level = 0;
    edit_menu_command(kEditEditMode);
    EXPECT_EQ(gEM, 0);
    EXPECT_EQ(g_authentication_level, 0);

    edit_menu_command(kEditDeleteRecord);
    EXPECT_EQ(g_authentication_level, 14);
    if (platform::window_exists(kAuthorisationWindow)) platform::close_window(kAuthorisationWindow);
}

TEST_F(MenuCommands, AnEditFieldTakesTheClipboardKeysInsteadOfTheLines) {
    open_sale();
    lines(2);
    front(1);
    gAT = kSalesOrderTab;
    platform::create_control(1, 5, platform::ControlKind::EditText,
                             platform::make_rect(10, 10, 30, 200), "abc");
    platform::set_keyboard_focus(1, 5);
    platform::set_clipboard_text("42");
    g_line_selected_A.fill(0);
    g_line_selected_A[1] = 1;
    edit_menu_command(kEditPaste);
    EXPECT_NE(platform::control_text(1, 5).find("42"), std::string::npos);
    edit_menu_command(kEditCut);
    EXPECT_EQ(line_count(), 2); // the lines were not cut
    platform::dispose_control(1, 5);
    edit_menu_command(kEditCut);
    EXPECT_EQ(line_count(), 1);
}

TEST_F(MenuCommands, SavePerWindow) {
    open_sale();
    lines(1);
    front(1);
    gAT = kSalesOrderTab;
    g_update_order = 0; // Save writes the order even without a change noted
    file_menu_command(kFileSave);
    // List 9 serves as scratch space for reading the saved file back, so the check sees what was
    // written and not what is in memory.
    CFIndexClear(9);
    ASSERT_EQ(open_list(20, 9, g_sales_order_file), 0);
    EXPECT_EQ(record_field(CFIndexGet(9, 1), 1), "L1");

    CFIndexSet(g_invoice_array, 2, "L2\tmore\t 1\t 1\t\t\t\t\t 1\t\r");
    gAT = kItemsTab; // the order is not written from a record tab
    file_menu_command(kFileSave);
    ASSERT_EQ(open_list(20, 9, g_sales_order_file), 0);
    EXPECT_EQ(CFIndexGet(9, 2), "");
}

TEST_F(MenuCommands, FinishTheOrderShowsTheAmountDueOnThePole) {
    open_sale();
    front(1);
    gAT = kSalesOrderTab;
    g_pref_A[kPrefDisplayPole] = 1;
    g_balance = 12.5;
    command_menu_command(kCommandFinishOrder);
    // Stops here when fewer than two lines were sent, since the checks below index the list
    // directly.
    ASSERT_GE(g_test_pole_lines.size(), 2u);
    EXPECT_EQ(g_test_pole_lines[0], std::make_pair(3, std::string("Total Amount Due ")));
    EXPECT_EQ(g_test_pole_lines[1].first, 1);
    EXPECT_NE(g_test_pole_lines[1].second.find("12.50"), std::string::npos);
    EXPECT_EQ(g_postorder, 1);
    // The command opened this window, so front does not know it and TearDown would leave it open.
    if (platform::window_exists(kPaymentsWindow)) platform::close_window(kPaymentsWindow);
}

TEST_F(MenuCommands, RefreshRereadsTheItemFromItsFile) {
    scan_records();
    front(kItemsWindow);
    gAT = kItemsTab;
    // Refresh finds the item by the row last shown on the tab, so the tables must have been
    // scanned before this row is looked up.
    g_last_record_A[kItemsTab] = item_row("APPLE");
    CFIndexClear(1);
    // Spoils the description in memory, so that "Apple" can only come back from the file.
    CFIndexSet(1, 2, "changed in memory");
    command_menu_command(kCommandRefresh);
    EXPECT_EQ(CFIndexGet(1, 2), "Apple");
}

TEST_F(MenuCommands, AboutShowsTheNameAndVersion) {
    g_version = "7.2";
    about_command(1);
    // SetUp emptied this record, so the last dialog in it is the one About asked for.
    const auto& asked = platform::test_asked_dialogs();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().kind, "about");
    EXPECT_EQ(asked.back().title, "Lorvik");
    EXPECT_EQ(asked.back().text, "Version 7.2");
}

} // namespace
