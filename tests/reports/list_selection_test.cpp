// Choosing a row in a list: what a click and a double-click do in the item, contact, order and
// report browsers (showing, opening the order, adding to the order, picking the customer, the
// touch-key editor), and the scanned-id lookup.
#include "reports_fixture.h"

#include "common/browser_store.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/menu_command_state.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "orders/order_numbers.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/sound.h"
#include "platform/windows.h"
#include "reports/list_selection.h"
#include "reports/list_windows.h"
#include "reports/report_browser.h"
#include "reports/report_browser_fill.h"
#include "reports/report_columns.h"
#include "reports/report_printing.h"
#include "reports/report_rows.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"
#include "touchkeys/touchkey_editor.h"

#include <string>

namespace {

using platform::BrowserRef;

// Column codes of the browsers built by hand here. Col1 and Colc belong to list_browser; C001 and
// C012 hold the order number and the order's file name in the order list test.
const uint32_t kCol1 = platform::four_char_code("Col1");
const uint32_t kColc = platform::four_char_code("Colc");
const uint32_t kC001 = platform::four_char_code("C001");
const uint32_t kC012 = platform::four_char_code("C012");

// Clicks are sent to real browser controls and judged by what the notification callback leaves
// behind: the record loaded into a list, the queued command in g_menuNum, the front window and the
// sounds recorded. SetUp supplies two items and one customer, which the tests find again by id.
class ListSelection : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        platform::test_record_sounds(true);
        save_record(kItemFolder, {"Shirt", "Blue shirt"});
        save_record(kItemFolder, {"Hat", "Straw hat"});
        save_record(g_customer_database_folder, {"C100", "Ann"});
        // The records must be saved before these calls, which bring the folders' contents into the
        // tables that itemRecord, contactRecord and DBCount read.
        searchfolder(0, kItemFolder, 0);
        searchfolder(0, g_customer_database_folder, 0);
    }
    void TearDown() override {
        for (int w : {kSellingWindow, kContactsWindow, kTouchKeySetupWindow, kReportBrowserWindow,
                      kOrderListWindow})
            if (platform::window_exists(w)) platform::close_window(w);
        platform::test_record_sounds(false);
        ReportsTest::TearDown();
    }
    // Saves one record through list 0, whose previous contents are lost. The first value is both
    // field 1 and the name the record is saved under, so at least one value is required.
    static void save_record(int folder, std::initializer_list<std::string> fields) {
        CFIndexClear(0);
        long k = 0;
        for (const std::string& f : fields)
            CFIndexSet(0, ++k, f);
        ASSERT_EQ(save_list(0, *fields.begin(), folder), 0);
    }
    // Creates the window and also marks it open in g_windowopen_A, the program's own table of
    // window states, which is kept apart from the platform's.
    static void open_window(int w) {
        ASSERT_EQ(platform::create_window(w, platform::WindowKind::Document, {40, 40, 400, 600},
                                          "W" + std::to_string(w)),
                  0);
        platform::show_window(w);
        g_windowopen_A[w] = kWindowOpen;
    }
    // A list browser of one table whose rows name their table row in column Colc.
    static BrowserRef list_browser(int handle, int table) {
        // The browser is created with 0 for its window, so the list tests can click rows without
        // opening a list window.
        BrowserRef b = platform::browser_create(0, {0, 0, 300, 500});
        for (uint32_t p : {kCol1, kColc}) {
            platform::BrowserColumn c;
            c.property = p;
            platform::browser_add_column(b, c);
        }
        // The browser's row ids are the table's row numbers, which is why the tests can click on
        // the result of itemRecord or contactRecord directly.
        for (int32_t row = 1; row <= DBCount(table); ++row) {
            DBDataSetText(b, kCol1, uint32_t(row), row_key(table, row));
            DBDataSetText(b, kColc, uint32_t(row), std::to_string(row));
        }
        DBDataInstallUserItemNotificationCB(b, DBItemListNotificationCallback);
        DBDataPopulateBrowser(b);
        // Item, contact and order lists share one callback, so each browser is filed under its
        // list's handle before any click.
        gHIBrowser_A[size_t(handle)] = b;
        return b;
    }
    // Counts the sounds recorded, which is how the tests tell that the user was alerted.
    static size_t alerts() { return platform::test_recorded_sounds().size(); }
};

// Runs one row through four situations. A double-click queues the add command only with the drawer
// started and the main window open; otherwise it alerts. The item's record is loaded in all four.
TEST_F(ListSelection, ItemListClickShowsAndDoubleClickAddsWhenItCan) {
    struct Case {
        const char* what;
        bool double_click;
        bool drawer;
        bool main_open;
        int16_t command; // queued; 0 none
        bool alert;
    } cases[] = {
        {"click shows only", false, true, true, 0, false},
        {"double-click adds", true, true, true, kAddFromItemListCommand, false},
        {"no drawer session", true, false, true, 0, true},
        {"main window closed", true, true, false, 0, true},
    };
    BrowserRef b = list_browser(kItemListHandle, kItemsTab);
    // A result of 0 would not be a usable row, so the test stops here rather than click on it.
    const int32_t hat = itemRecord("Hat");
    ASSERT_GT(hat, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_command_queue();
        platform::test_record_sounds(true);
        // Emptied for each case, so "Straw hat" below must come from this click and not from the
        // one before.
        CFIndexClear(kItemRecordList);
        g_drawer_started = c.drawer ? 1 : 0;
        // Only the state entry is changed; no main window is created for this test.
        g_windowopen_A[kSellingWindow] = c.main_open ? kWindowOpen : kWindowClosed;
        platform::browser_click_cell(b, uint32_t(hat), kCol1, c.double_click);
        EXPECT_EQ(CFIndexGet(kItemRecordList, 2), "Straw hat");
        EXPECT_EQ(g_found, hat);
        EXPECT_EQ(g_menuNum, c.command);
        EXPECT_EQ(alerts() > 0, c.alert);
    }
}

// The drawer and main window are set as in the case where a double-click adds. The open touch-key
// editor is the difference: the item's id goes into its field and no command is queued.
TEST_F(ListSelection, ItemChosenForTheTouchKeyEditorIsNeverAdded) {
    BrowserRef b = list_browser(kItemListHandle, kItemsTab);
    g_drawer_started = 1;
    g_windowopen_A[kSellingWindow] = kWindowOpen;
    EditTouchKey(1);
    ASSERT_EQ(window_state(kTouchKeySetupWindow), kWindowOpen);
    // The count is taken after the editor has opened, so only sounds made by the click can change
    // it.
    const size_t before = alerts();
    platform::browser_click_cell(b, uint32_t(itemRecord("Shirt")), kCol1, true);
    EXPECT_EQ(platform::control_text(kTouchKeySetupWindow, kTKIdField), "Shirt");
    EXPECT_EQ(g_menuNum, 0);
    EXPECT_EQ(alerts(), before);
}

// Three clicks on one contact: a single click loads the record, a double-click while a customer is
// being chosen queues the choice, and a double-click otherwise raises the contacts window.
TEST_F(ListSelection, ContactDoubleClickPicksTheCustomerOrBringsTheWindowForward) {
    BrowserRef b = list_browser(kContactListHandle, kContactsTab);
    const uint32_t row = uint32_t(contactRecord("C100"));
    platform::browser_click_cell(b, row, kCol1);
    EXPECT_EQ(CFIndexGet(kContactRecordList, 2), "Ann");
    EXPECT_EQ(g_menuNum, 0);

    g_select_newcustomer_from_browser = 1;
    platform::browser_click_cell(b, row, kCol1, true);
    EXPECT_EQ(g_menuNum, kChooseContactCommand);

    // Without this the command queued by the previous click would still be in g_menuNum and the
    // check for 0 would fail.
    reset_command_queue();
    g_select_newcustomer_from_browser = 0;
    open_window(kContactsWindow);
    open_window(kSellingWindow);
    // The main window is put in front first, so finding the contacts window there afterwards
    // proves that the click raised it.
    platform::select_window(kSellingWindow);
    platform::browser_click_cell(b, row, kCol1, true);
    EXPECT_EQ(g_menuNum, 0);
    EXPECT_EQ(platform::front_window(), kContactsWindow);
}

// The same two rows stay in the browser throughout and only g_browser_header changes, so any
// difference between cases comes from the table number and the row clicked.
TEST_F(ListSelection, ReportBrowserActsByItsTable) {
    open_window(kReportBrowserWindow);
    BrowserRef b = platform::browser_create(kReportBrowserWindow, {60, 0, 400, 600});
    gHIBrowser_A[kReportBrowserHandle] = b;
    // Columns map to the fields of the same number. This is set before AddColumns, and reaches 13
    // because the hidden details of a row sit in columns 11 to 13.
    for (int k = 1; k <= 13; ++k) {
        g_browser_columns_A[size_t(k)] = int16_t(k);
        g_dbcolumn_width_A[size_t(k)] = 60;
    }
    AddColumns(b, 1);
    ReportRow row;
    row.text[1] = "Hat";
    // Column 11 names an order after a colon, column 12 names one directly, and column 13 carries
    // a row number in the item or contact table.
    row.text[11] = "Invoice:Sale-12";
    row.text[12] = "Sale-7";
    row.text[13] = std::to_string(itemRecord("Hat"));
    put_report_row(kReportRowsArray, 1, row);
    // The row object is reused, so the second row keeps "Hat" in column 1 and "Sale-7" in column
    // 12.
    row.text[11] = "no colon here";
    row.text[13] = std::to_string(contactRecord("C100"));
    put_report_row(kReportRowsArray, 2, row);
    FillDataBrowser(kReportBrowserWindow, 1);
    const uint32_t c001 = report_browser_property(1);

    // Tables 1 and 23 load an item, table 2 a contact, and tables 3 and 8 take the order from
    // column 12. Table 7 takes the text after the colon, so "Invoice:Sale-12" gives "Sale-12";
    // without a colon the result is empty, even though column 12 still holds "Sale-7". Table 5
    // does nothing.
    struct Case {
        int16_t table;
        uint32_t item;
        const char* item_field2;    // field 2 of list 1 after the click ("" untouched)
        const char* contact_field2; // field 2 of list 2
        const char* order;          // field buffer 623
    } cases[] = {
        {1, 1, "Straw hat", "", ""}, {2, 2, "", "Ann", ""},        {3, 1, "", "", "Sale-7"},
        {7, 1, "", "", "Sale-12"},   {7, 2, "", "", ""}, // no colon: no order file
        {8, 1, "", "", "Sale-7"},    {23, 1, "Straw hat", "", ""}, {5, 1, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.table) + " row " + std::to_string(c.item));
        g_browser_header = c.table;
        CFIndexClear(kItemRecordList);
        CFIndexClear(kContactRecordList);
        // A marker that no case produces. It separates a click that stored an empty order name
        // from one that left the buffer alone.
        g_array_A[623] = "untouched";
        // Consecutive cases can click the same row, so the selection is dropped to start each one
        // alike.
        platform::browser_select_item(b, 0);
        platform::browser_click_cell(b, c.item, c001);
        EXPECT_EQ(CFIndexGet(kItemRecordList, 2), c.item_field2);
        EXPECT_EQ(CFIndexGet(kContactRecordList, 2), c.contact_field2);
        const bool order_table = c.table == 3 || c.table == 7 || c.table == 8;
        EXPECT_EQ(g_array_A[623], order_table ? c.order : "untouched");
    }
}

// The order list: a click keeps the row chosen (entry 8 of the last-record table and the last
// selected index), files the open order's unsaved changes and opens the chosen order in the
// main window, leaving the list in front; a double-click also brings the main window forward.
TEST_F(ListSelection, OrderListClickOpensTheOrderInTheMainWindow) {
    constexpr int kStatusField = 29; // the open order's status
    constexpr int kCustomerField = 2;
    // Order 1001 is written to its file first, since g_invoice_array is needed again for the order
    // on screen.
    CFIndexClear(g_invoice_array);
    CFIndexSet(g_invoice_array, kOrderFieldEntry + kCustomerField, "Anna");
    ASSERT_EQ(save_list(g_invoice_array, "Sale-01001", kActiveOrdersFolder), 0);
    // The order on screen, changed and not saved yet.
    CFIndexClear(g_invoice_array);
    CFIndexSet(g_invoice_array, kOrderFieldEntry + kCustomerField, "Bo");
    set_field_cell(kStatusField, kOrderTable, "Active");
    // The open order is number 1000 with its changes flagged as unsaved. No file for it is written
    // here, so one found later must come from the click.
    g_ordernumber = 1000;
    g_update_order = 1;
    open_window(kSellingWindow);
    open_window(kOrderListWindow);
    platform::select_window(kOrderListWindow);

    BrowserRef b = platform::browser_create(kOrderListWindow, {0, 0, 300, 500});
    for (uint32_t p : {kC001, kC012}) {
        platform::BrowserColumn c;
        c.property = p;
        platform::browser_add_column(b, c);
    }
    // Row 1 is the order already open and row 2 the saved one. The file name pads the number to
    // five digits: 1001 becomes "Sale-01001".
    DBDataSetText(b, kC001, 1, "1000");
    DBDataSetText(b, kC012, 1, "Sale-01000");
    DBDataSetText(b, kC001, 2, "1001");
    DBDataSetText(b, kC012, 2, "Sale-01001");
    DBDataInstallUserItemNotificationCB(b, DBItemListNotificationCallback);
    DBDataPopulateBrowser(b);
    gHIBrowser_A[kOrderListKind] = b;

    platform::browser_click_cell(b, 2, kC001);
    EXPECT_EQ(g_last_record_A[kOrderListEntry], 2);
    EXPECT_EQ(g_lastselected_index, 2);
    EXPECT_EQ(g_array_A[623], "Sale-01001");
    EXPECT_EQ(gAT, kSalesOrderTab);
    EXPECT_EQ(g_ordernumber, 1001);
    EXPECT_EQ(field_cell(kCustomerField, kOrderTable), "Anna");
    EXPECT_EQ(platform::front_window(), kOrderListWindow);
    // Reads back the file that the click had to write before loading the other order over the
    // changes.
    ASSERT_EQ(open_list(kActiveOrdersFolder, 0, "Sale-01000"), 0);
    EXPECT_EQ(CFIndexGet(0, kOrderFieldEntry + kCustomerField), "Bo");

    // Going back to row 1 also tests the saved file: the screen held "Anna", so "Bo" can only have
    // been loaded again.
    platform::browser_click_cell(b, 1, kC001, true);
    EXPECT_EQ(g_last_record_A[kOrderListEntry], 1);
    EXPECT_EQ(g_ordernumber, 1000);
    EXPECT_EQ(field_cell(kCustomerField, kOrderTable), "Bo");
    EXPECT_EQ(platform::front_window(), kSellingWindow);
}

// The callback is called directly so that its return value can be seen. It answers -1 both to a
// selection while g_findsimilar_from_db is set and, with the flag clear, to a message that is not
// about selecting. The empty record list shows that neither call loaded the item.
TEST_F(ListSelection, NothingHappensDuringAFindSimilarRefill) {
    BrowserRef b = list_browser(kItemListHandle, kItemsTab);
    g_findsimilar_from_db = 1;
    EXPECT_EQ(DBItemListNotificationCallback(b, 1, platform::kBrowserItemSelected), -1);
    g_findsimilar_from_db = 0;
    EXPECT_EQ(DBItemListNotificationCallback(b, 1, platform::kBrowserEditStarted), -1);
    EXPECT_EQ(CFIndexGet(kItemRecordList, 1), "");
}

// browser_showcontact leaves its count in g_parent_total. The lower-case "c100" finds "C100", so
// case is ignored, and an unknown id resets the count to 0.
TEST_F(ListSelection, ScannedIdLookupCountsEqualKeysUpToItsLimits) {
    browser_showcontact(DBCount(kContactsTab), kContactsTab, "c100");
    EXPECT_EQ(g_parent_total, 1);
    browser_showcontact(DBCount(kContactsTab), kContactsTab, "C999");
    EXPECT_EQ(g_parent_total, 0);
    // The first argument limits how many rows are looked at, so 0 finds nothing even for an id
    // that exists.
    browser_showcontact(0, kContactsTab, "C100"); // no rows within the limit
    EXPECT_EQ(g_parent_total, 0);

    CFIndexClear(kContactRecordList);
    // The shared key is set in field 1 of the contact list before the rows are added; only the
    // names given to the rows differ.
    CFIndexSet(kContactRecordList, 1, "DUP");
    for (int i = 1; i <= 5001; ++i)
        add_record_row(kContactsTab, "DUP-" + std::to_string(i));
    // The row limit covers all 5001 added rows, so the result of 5000 shows a separate cap on the
    // count.
    browser_showcontact(DBCount(kContactsTab), kContactsTab, "dup");
    EXPECT_EQ(g_parent_total, 5000);
}

} // namespace
