// Control clicks: the tables of each window and tab, walked against a recorder of the commands
// queued, the notices and alerts shown and the routines reached.
#include "click_fixture.h"

#include "common/command_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "common/session_state.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "drawer/authorisation.h"
#include "layout/control_clicks.h"
#include "layout/hit_testing.h"
#include "orders/add_item_window.h"
#include "orders/order_numbers.h"
#include "platform/controls.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/field_grid.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "tender/tender_entry.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

#include <functional>
#include <string>
#include <vector>

using namespace platform;
using namespace layout_test;

namespace {

// Window number of the temporary notice: notice() reads its text from control 1 of this window,
// and close_notice() takes the window down again.
constexpr int kNotice = 199;

// Cases call ClickControl() directly instead of sending a mouse event, so the front window, gAT
// and g_controlrect_clicked must be set first. Results are then read back from g_menuNum and
// g_menuItem (command queued), reached() (routine called), the notice window and the asked
// dialogs.
class ControlClicks : public ClickTest {
protected:
    void SetUp() override {
        ClickTest::SetUp();
        // Runs after the base set-up, so the values in fresh() stand whatever the base leaves in
        // the same globals.
        fresh();
    }
    // The state every case starts from: an open order, nothing queued, shown or reached.
    void fresh() {
        // The recorded routines pile up from click to click; without this a routine reached in one
        // table row would satisfy reached() in the next.
        routes().clear();
        reset_command_queue();
        close_notice();
        // Snap back without an order opens window 163. The window, its open flag and g_showmessage
        // are reset together, so a later row can't meet a half-closed message.
        if (window_exists(163)) close_window(163);
        g_windowopen_A[163] = 0;
        g_showmessage = 0;
        g_itemqty = "1";
        g_windowopen_A[1] = 1;
        // Field 29 holds the order's state text. One row writes "Logged" here, which blocks
        // assigning a contact, so it has to be emptied before the next row.
        set_field_cell(29, kSalesOrderTab, "");
        test_clear_asked_dialogs();
        g_orderstatus = 1;
        g_assign_keypad = 0;
        g_editfield = 0;
        gEM = 0;
        g_restore_record = 0;
        g_security_enabled = 0;
        g_authenticated = 0;
        g_snapback_order = 0;
        g_drawer_started = 1;
        g_print_layout = 0;
        gTPClicked = 0;
        gDontAdd = 0;
        gTPoffset = 0;
        g_change_amount = 0;
        g_sales_order_file.clear();
        g_readorderlocation = 0;
    }
    void TearDown() override {
        close_notice();
        ClickTest::TearDown();
    }
    // The text of the temporary notice shown ("" none); the notice is closed.
    std::string notice() {
        // Reading is destructive: the window is closed on the way out, so a second call without a
        // new click returns "".
        std::string text;
        if (window_exists(kNotice)) {
            text = control_text(kNotice, 1);
            // One leading carriage return is dropped, which lets the tables list the plain words
            // of the notice.
            if (!text.empty() && text[0] == '\r') text.erase(0, 1);
        }
        close_notice();
        return text;
    }
    void close_notice() {
        if (window_exists(kNotice)) close_window(kNotice);
        // The flag is cleared even when no window exists, so that flag and window agree before the
        // next click.
        g_windowopen_A[kNotice] = 0;
    }
    // Clicks control n of window w on tab t as a release on it does.
    void press(int w, int t, int n) {
        // Does not call fresh(): globals, queue and recorded routines carry over from one press to
        // the next. The quick amount and page tests depend on that; a test that needs a clean
        // record clears routes() itself.
        front(w);
        gAT = int16_t(t);
        g_controlrect_clicked = 1;
        ClickControl(n);
    }
};

// A default Expect means no command and no notice. The fields are not equally strict: an empty
// routine skips its check, while an empty notice or a menu of 0 is asserted as such.
struct Expect {
    int menu = 0, item = 0; // the command queued (0 none)
    std::string routine;    // a routine reached ("" any)
    std::string notice;     // the temporary notice ("" none)
};

// Each row starts from fresh(), changes what its setup names, clicks one control and compares
// command, routine and notice. The same control number can mean different things by window and
// tab: 16 opens the cash drawer on tab 3 of window 1 but queues nothing on tab 6.
TEST_F(ControlClicks, CommonAndTabControlsOfTheRecordAndSellingWindows) {
    struct Case {
        const char* what;
        int window, tab, control;
        std::function<void()> setup;
        Expect expect;
    };
    const std::vector<Case> cases = {
        {"new order", 1, 3, 1, [] {}, {kCommandMenu, kCommandNewOrder, "queue_command", ""}},
        {"add items, posted",
         1,
         3,
         2,
         [] { g_orderstatus = 2; },
         {0, 0, "order_add_items", "This is a Completed Order"}},
        {"add items, open", 1, 3, 2, [] {}, {0, 0, "order_add_items", ""}},
        {"add items to order",
         1,
         3,
         3,
         [] {},
         {kCommandMenu, kCommandAddItemsToOrder, "queue_command", ""}},
        {"assign contact to a logged order",
         1,
         3,
         4,
         [] { set_field_cell(29, kSalesOrderTab, "Logged"); },
         {0, 0, "queue_command", "Logged  - Can't Change"}},
        {"assign contact from the contacts tab without the order window",
         3,
         2,
         4,
         [] { g_windowopen_A[1] = 0; },
         {0, 0, "queue_command", "Open an Active Order to assign this Contact"}},
        {"new sale for a contact without a drawer session",
         3,
         2,
         1,
         [] { g_drawer_started = 0; },
         {0, 0, "queue_command", "Log on to Orders Required"}},
        {"new sale for a contact", 3, 2, 1, [] {}, {306, 0, "queue_command", ""}},
        {"check out", 1, 3, 6, [] {}, {kCommandMenu, kCommandFinishOrder, "queue_command", ""}},
        {"edit mode off: control 8 does nothing", 2, 1, 8, [] {}, {0, 0, "queue_command", ""}},
        {"edit mode on: control 8", 2, 1, 8, [] { gEM = 1; }, {505, 0, "queue_command", ""}},
        {"undo with nothing to restore on the order tab",
         1,
         3,
         10,
         [] {},
         {0, 0, "queue_command", ""}},
        {"undo on the items tab", 2, 1, 10, [] {}, {kEditMenu, kEditUndo, "queue_command", ""}},
        {"record scroll acts while held, not on release",
         2,
         1,
         12,
         [] {},
         {0, 0, "ScrollDatabase", ""}},
        {"an unnamed control below 20", 2, 1, 2, [] {}, {0, 0, "", ""}},
        {"items database from the order tab",
         1,
         3,
         13,
         [] {},
         {kDatabaseMenu, kDatabaseItems, "queue_command", ""}},
        {"cash drawer", 1, 3, 16, [] {}, {kOpenCashDrawerCommand, 0, "queue_command", ""}},
        {"seating list outside table service", 1, 6, 16, [] {}, {0, 0, "queue_command", ""}},
        {"print preview on the order tab", 1, 3, 19, [] {}, {616, 0, "queue_command", ""}},
        {"an undesigned control sells as a touch key", 1, 3, 33, [] {}, {0, 0, "click_to_add", ""}},
        {"an undesigned control of the home tab does nothing", 1, 6, 33, [] {}, {0, 0, "", ""}},
        {"touch pad window on a posted order",
         1,
         3,
         75,
         [] { g_orderstatus = 2; },
         {0, 0, "TouchPad", "This is a Completed Order"}},
        {"nothing to process", 1, 3, 97, [] {}, {0, 0, "update_all_transactions", ""}},
        {"return one item needs a manager",
         1,
         3,
         89,
         [] { g_security_enabled = 1; },
         {0, 0, "queue_command", ""}},
        {"return one item", 1, 3, 89, [] {}, {606, 0, "queue_command", ""}},
        {"snap back with no order", 1, 6, 85, [] {}, {0, 0, "queue_command", ""}},
        {"snap back",
         1,
         6,
         85,
         [] { g_snapback_order = 12; },
         {kDatabaseMenu, kDatabaseSales, "queue_command", ""}},
        {"product number blank",
         2,
         1,
         28,
         [] {},
         {0, 0, "queue_command", "Product# field is blank"}},
        {"layout 2", 3, 2, 82, [] {}, {kLayoutMenu, kLayoutLayout2, "queue_command", ""}},
        {"print to printer 2", 1, 3, 87, [] {}, {612, 0, "queue_command", ""}},
        {"session report from home",
         1,
         6,
         86,
         [] {},
         {kSessionReportCommand, 0, "queue_command", ""}},
        {"end-of-day upload", 1, 6, 65, [] {}, {kEndOfDayUploadCommand, 0, "queue_command", ""}},
        {"a window other than 1-5", 6, 3, 1, [] {}, {0, 0, "", ""}},
        {"no control hit", 1, 3, 1, [] { g_controlrect_clicked = 0; }, {0, 0, "", ""}},
        {"touch keys being assigned only beep",
         1,
         3,
         1,
         [] { g_assign_keypad = 3; },
         {0, 0, "AlertSound", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous row, including posted status, edit mode and an open notice or
        // message window.
        fresh();
        front(c.window);
        gAT = int16_t(c.tab);
        g_controlrect_clicked = 1;
        // Has to follow the lines that set the window, tab and hit flag, because a row may
        // override them: "no control hit" puts g_controlrect_clicked back to 0. That is also why
        // the loop does not use press(), which would set the flag to 1 again.
        c.setup();
        ClickControl(c.control);
        EXPECT_EQ(g_menuNum, c.expect.menu);
        EXPECT_EQ(g_menuItem, c.expect.item);
        EXPECT_TRUE(c.expect.routine.empty() || reached(c.expect.routine));
        // Checked for each row, named routine or not: a control that falls through to selling a
        // touch key fails here unless its row expects click_to_add.
        EXPECT_FALSE(c.expect.routine != "click_to_add" && reached("click_to_add"));
        EXPECT_EQ(notice(), c.expect.notice);
    }
    // The last row leaves g_assign_keypad at 3, a state in which clicks only beep, so it is reset
    // before leaving.
    fresh();
}

// The table row for control 97 checks that update_all_transactions is reached; this one checks
// what the user is told. The message is an asked dialog and not a temporary notice, so notice()
// would not see it.
TEST_F(ControlClicks, ProcessingAnEmptyOrderSaysSo) {
    press(1, 3, 97);
    // A fatal check, since the next line indexes element 0.
    ASSERT_EQ(test_asked_dialogs().size(), 1u);
    EXPECT_EQ(test_asked_dialogs()[0].title, "There are no items on this order to Process");
    EXPECT_EQ(g_menuNum, 0);
}

// fresh() sets g_snapback_order to 0, so control 85 has no order to go back to and opens window
// 163 instead of queueing the sales database.
TEST_F(ControlClicks, SnapBackWithoutAnOrderShowsTheMessageWindow) {
    press(1, 6, 85);
    EXPECT_EQ(g_showmessage, 1);
    EXPECT_TRUE(window_exists(163));
    // TearDown() closes the notice but not this window, so the test removes it and its two flags
    // itself.
    close_window(163);
    g_windowopen_A[163] = 0;
    g_showmessage = 0;
}

// Control 91 takes one off the quantity and 93 adds one, and a result of 0 is stepped over in the
// same direction: 1 with 91 would be 0 and becomes -1, and -1 with 93 becomes 1. Away from zero
// the step is plain, as in 3 to 2. The new quantity must land both in g_itemqty and in field 98 of
// the order tab.
TEST_F(ControlClicks, TouchPadWindowQuantityNeverBecomesZero) {
    struct Case {
        std::string before;
        int control;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"1", 91, "-1"}, {"-1", 93, "1"}, {"3", 91, "2"}, {"-3", 93, "-2"}, {"2", 93, "3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before + " with control " + std::to_string(c.control));
        g_itemqty = c.before;
        press(18, 8, c.control);
        EXPECT_EQ(g_itemqty, c.after);
        EXPECT_EQ(field_cell(98, kSalesOrderTab), c.after);
    }
    g_itemqty = "1";
}

// Control 96 pages back and 97 forward. Page 10 is the floor, so 96 leaves 10 alone, while 12 goes
// to 11 and back to 12. Control 98 leaves the pad: it queues 504, names the window to close and
// sets the page to 0.
TEST_F(ControlClicks, TouchPadWindowPages) {
    g_department_touchpad = 10;
    press(18, 8, 96);
    EXPECT_EQ(g_department_touchpad, 10) << "page 10 is the first";
    g_department_touchpad = 12;
    press(18, 8, 96);
    EXPECT_EQ(g_department_touchpad, 11);
    press(18, 8, 97);
    EXPECT_EQ(g_department_touchpad, 12);
    press(18, 8, 98);
    EXPECT_EQ(g_menuNum, 504);
    EXPECT_EQ(g_windowtoclose, kTouchPadWindow);
    EXPECT_EQ(g_department_touchpad, 0);
    // fresh() does not touch this request, so it is withdrawn by hand before the next press.
    g_windowtoclose = 0;
    // Control 40 is none of the paging controls, so it is handled as a touch key and sells.
    press(18, 8, 40);
    EXPECT_TRUE(reached("click_to_add"));
    EXPECT_EQ(gAT, kTouchPadLayer); // window 18's redraw after the sale keeps its own tab
}

TEST_F(ControlClicks, KeypadKeysOfTheOrderWindow) {
    // With the last arrow at 31, slot 31 has two meanings: the previous-keys arrow once the pad is
    // scrolled (offset 4), and an ordinary key at offset 0. Slot 32 is the next-keys arrow in
    // either case.
    gTKLastArrow = 31; // keys 20-30, then the two arrows
    struct Case {
        const char* what;
        int control, offset, dont_add;
        bool sold;
        int dont_add_after;
    };
    // gDontAdd covers the press that pages back to offset 0. By then slot 31 looks like a key
    // again, so the flag blocks that one sale and is cleared, and the next press on the slot
    // sells.
    const std::vector<Case> cases = {
        {"a key", 25, 0, 0, true, 0},
        {"the next-keys arrow", 32, 0, 0, false, 0},
        {"the last slot of a scrolled pad is the previous-keys arrow", 31, 4, 0, false, 0},
        {"the press that paged back sells nothing", 31, 0, 1, false, 0},
        {"the last slot of an unscrolled pad is a key", 31, 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This loop does not call fresh(), so the recorded routines are cleared and the pad state
        // is set anew for each row.
        routes().clear();
        gTPClicked = 1;
        gTPoffset = int16_t(c.offset);
        gDontAdd = int8_t(c.dont_add);
        press(1, 3, c.control);
        EXPECT_EQ(reached("click_to_add"), c.sold);
        EXPECT_EQ(gDontAdd, c.dont_add_after);
    }
    // Not among the globals fresh() resets, so it is put back here.
    gTKLastArrow = 0;
}

// A table's name is its label on layer 19; the order seated there is kept twice on layer 9, as
// label and as cell. Seating must fill both for the new table and empty both for the table that
// held the order, or one order would show at two tables.
TEST_F(ControlClicks, SeatingAnOrderTakesItFromEveryOtherTable) {
    set_field_label(5, 19, "Window 5");
    set_field_label(7, 9, "Sale-00012");
    set_field_cell(7, 9, "Sale-00012");
    // g_sales_order_file is still empty from fresh(), so the click must leave table 7 as it was.
    press(1, 9, 5);
    EXPECT_FALSE(reached("SaveSeating")) << "without an order file nothing is seated";
    EXPECT_EQ(field_label(7, 9), "Sale-00012");

    g_sales_order_file = "Sale-00012";
    routes().clear();
    press(1, 9, 5);
    EXPECT_TRUE(reached("SaveSeating"));
    EXPECT_EQ(field_cell(5, 9), "Sale-00012");
    EXPECT_EQ(field_label(5, 9), "Sale-00012");
    EXPECT_EQ(field_label(7, 9), "");
    EXPECT_EQ(field_cell(7, 9), "");
    // The order remembers its table by name: the text comes from label 5 of layer 19, not from the
    // control number.
    EXPECT_EQ(field_cell(28, kSalesOrderTab), "Window 5");
    EXPECT_TRUE(reached("change_tab"));

    press(1, 9, 99);
    EXPECT_EQ(g_menuNum, kDatabaseMenu);
    EXPECT_EQ(g_menuItem, kDatabaseSales);
    // fresh() does not clear layer 9, so the tables used here are emptied for the tests that
    // follow.
    for (int k : {5, 7}) {
        set_field_label(k, 9, "");
        set_field_cell(k, 9, "");
    }
}

TEST_F(ControlClicks, ATableWithAnOrderListsItsTicketsWhileViewingLocations) {
    set_field_label(6, 19, "Bar 6");
    set_field_cell(6, 9, "Sale-00031");
    // In this mode a click on an occupied table looks up its tickets and seats nothing. The mode
    // lasts for one click: the flag is expected back at 0.
    g_readorderlocation = 1;
    press(1, 9, 6);
    EXPECT_TRUE(reached("FindAllTables"));
    EXPECT_EQ(g_keypad_page, 14);
    EXPECT_EQ(g_readorderlocation, 0);
    set_field_label(6, 19, "");
    set_field_cell(6, 9, "");
}

// Adds an open payment of 25.00 with an amount field to the click tests. press() comes from the
// base class and is used with window 5, tab 4.
class PaymentControls : public ControlClicks {
protected:
    void SetUp() override {
        // Must come first: fresh() sets g_editfield to 0, which would undo the 20 given below.
        ControlClicks::SetUp();
        front(5);
        g_balance = 25.00;
        g_editfield = 20;
        // At 0 the next quick amount replaces the text of the field; later ones add to it.
        g_firstpayment_key = 0;
        // The starting text is no round amount, so replacing shows: 10.00 added to it would read
        // 22.34.
        create_control(5, kAmountEdit, ControlKind::EditText, make_rect(10, 10, 30, 200), "12.34");
    }
};

TEST_F(PaymentControls, ExcessiveChangeRebuildsThePaymentWindowInsteadOfPaying) {
    // The limit itself is still accepted. 1000.00 pays and 1000.01 is refused, so the comparison
    // must be "greater than".
    g_change_amount = 1000.00; // not above the limit
    press(5, 4, 21);
    EXPECT_TRUE(reached("PaymentButton"));
    EXPECT_TRUE(test_asked_dialogs().empty());

    // Without this the PaymentButton call of the first press would still be on record and the
    // check below would fail.
    routes().clear();
    g_change_amount = 1000.01;
    press(5, 4, 21);
    EXPECT_FALSE(reached("PaymentButton"));
    ASSERT_EQ(test_asked_dialogs().size(), 1u);
    EXPECT_EQ(test_asked_dialogs()[0].title, "Excessive Change Amount");
    EXPECT_TRUE(reached("payment"));
}

TEST_F(PaymentControls, QuickAmountsReplaceThenAddAndPayAtTheBalance) {
    press(5, 4, 48); // 10.00 replaces what the field held
    EXPECT_EQ(g_amount_tendered, "10.00");
    EXPECT_FALSE(reached("PaymentButton"));
    press(5, 4, 48); // and then adds
    EXPECT_EQ(g_amount_tendered, "20.00");
    // 10.00 + 10.00 + 5.00 meets the balance of 25.00, and reaching it is enough: the payment goes
    // through without a further click, as if control 21 had been pressed.
    press(5, 4, 47); // 5.00: 25.00 reaches the balance exactly
    EXPECT_EQ(g_amount_tendered, "25.00");
    EXPECT_EQ(argument_of("PaymentButton"), 21);
}

// Each choice shows a notice and sets the print form: control 16 selects form 2 and control 17
// form 1, the latter also writing 1 to the receipt printer preference.
TEST_F(PaymentControls, PrinterChoices) {
    press(5, 4, 16);
    EXPECT_EQ(notice(), "POS Printer");
    EXPECT_EQ(g_menuNum, kFileMenu);
    EXPECT_EQ(g_menuItem, kFileAssignPrinters);
    EXPECT_EQ(g_invoice_print_form, 2);
    press(5, 4, 17);
    EXPECT_EQ(notice(), "Page Printer");
    EXPECT_EQ(g_invoice_print_form, 1);
    EXPECT_EQ(g_pref_A[kPrefReceiptPrinter], 1);
}

} // namespace
