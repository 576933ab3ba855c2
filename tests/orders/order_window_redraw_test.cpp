// The order window redraw: the order's status and derived fields, the line table with a posted
// order's payments, the mirror into the invoice list, filing a new order once, the autosave tick,
// the queued commands, the guards and the one-shot flags.
#include "common/open_order.h"
#include "common/tender_state.h"
#include "orders/order_window_fixture.h"

#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/preference_numbers.h"
#include "designer/palette_choices.h"
#include "drawer/session_window.h"
#include "orders/order_lines_area.h"
#include "orders/order_window_redraw.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/folders.h"
#include "storage/preferences.h"

#include <functional>

using namespace order_window_test;
using platform::make_rect;

namespace {

// Tests start with window 1 in front on the sales order tab and no command queued, so a value in
// g_menuNum after print_window comes from the redraw itself.
class Redraw : public OrderWindowTest {
protected:
    void SetUp() override {
        OrderWindowTest::SetUp();
        open_window(1, 800, 600);
        platform::test_pump_events(); // activations of earlier windows come first
        platform::select_window(1);
        gAT = kSalesOrderTab;
        // A first log-on value of 1 would send the redraw to the home tab, as the guards test
        // shows.
        g_first_logon = 0;
        g_menuNum = 0;
        g_menuItem = 0;
        gQuickAdd = 0;
        g_lastselected_order = 0;
    }
    // An open order filed before (no new-order filing), with `lines` lines.
    void filed_order(const std::string& status, int lines = 2) {
        // Field 29 is where the redraw reads the status from. With g_save_new_order at 0 the
        // redraw does not file the order, and number 12 is what the selection test compares with.
        set_field_cell(29, 3, status);
        fill_lines(lines);
        g_save_new_order = 0;
        g_ordernumber = 12;
    }
    // Six flags are set to 1, so flags_set() gives 6 when a redraw left them alone and 0 when it
    // consumed them.
    void set_flags() {
        g_itemjustadded = 1;
        g_suppresslist = 1;
        g_showtouchpadonly = 1;
        g_kit_item = 1;
        g_updatewindow = 1;
        gWR = 1;
    }
    int flags_set() {
        return g_itemjustadded + g_suppresslist + g_showtouchpadonly + g_kit_item + g_updatewindow +
               gWR;
    }
};

TEST_F(Redraw, StatusComesFromField29) {
    // Case does not matter, and Logged counts as open like Active. A void or empty status gives
    // code 0 and also empties the invoice number.
    struct Case {
        const char* status;
        int code;
        bool keeps_invoice_number;
    } cases[] = {{"Active", 1, true}, {"ACTIVE", 1, true}, {"Logged", 1, true},
                 {"Posted", 2, true}, {"Void", 0, false},  {"", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        filed_order(c.status);
        // Filled in again for each case, because a case with code 0 leaves the field empty.
        set_field_cell(30, 3, "INV-7");
        print_window(1);
        EXPECT_EQ(g_orderstatus, c.code);
        EXPECT_EQ(field_cell(30, 3), c.keeps_invoice_number ? "INV-7" : "");
    }
}

TEST_F(Redraw, FirstRedrawFilesTheNewOrderOnceEvenWithoutALayout) {
    open_sale();
    // open_sale() leaves the order marked as new but not yet saved. The checks below confirm that
    // no file and no list row exist before the first redraw, so both must come from it.
    ASSERT_EQ(g_save_new_order, 1);
    const std::string name = order_file_name(g_ordernumber, 0);
    ASSERT_EQ(name.rfind("Sale-", 0), 0u);
    EXPECT_FALSE(order_file(kActiveOrdersFolder, name));
    EXPECT_EQ(DBCount(3), 0);

    print_window(1);
    EXPECT_TRUE(order_file(kActiveOrdersFolder, name)) << "filed by the first redraw";
    EXPECT_EQ(DBCount(3), 1) << "listed in the order list";
    EXPECT_EQ(g_save_new_order, 0);
    EXPECT_EQ(g_menuNum, kShowOrderCommand) << "preference 62 = 0 starts item entry";
    EXPECT_EQ(gSaveOrderTick, 0u) << "the filing redraw arms no autosave";

    // The queued command is taken away, so the 0 expected below proves that the second redraw
    // queues nothing.
    g_menuNum = 0;
    g_update_order = 1; // a change since
    print_window(1);
    EXPECT_EQ(DBCount(3), 1) << "a second redraw lists it no second time";
    EXPECT_EQ(g_menuNum, 0);
    EXPECT_EQ(gSaveOrderTick, platform::tick_count() + kAutosaveTicks);
    // Field n is mirrored into entry 200 + n, so the status in field 29 is found in entry 229.
    EXPECT_EQ(CFIndexGet(g_invoice_array, 229), "Active") << "fields are mirrored into 201-300";
}

TEST_F(Redraw, PreferenceChoosesTheCommandAfterFiling) {
    // With this preference at 1 the redraw that files the order queues the add items window. In
    // the test before, a value of 0 queued the show order command.
    g_pref_A[kPrefAddItemsByScan] = 1;
    open_sale();
    print_window(1);
    EXPECT_EQ(g_menuNum, kAddItemsWindowCommand);
}

TEST_F(Redraw, AutosaveTickOnlyForAFiledChangedOrderOutsideFolder19) {
    struct Case {
        const char* what;
        const char* status;
        int update, folder;
        bool armed;
    } cases[] = {{"a changed open order", "Active", 1, 20, true},
                 {"an unchanged order", "Active", 0, 20, false},
                 {"an order of folder 19", "Active", 1, 19, false},
                 {"a posted order", "Posted", 1, 20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        filed_order(c.status);
        print_window(1); // its totals worked out once: as filed, they change no more
        // The 5 is a marker that tells three outcomes apart: a deadline in the future when armed,
        // 0 when an open order has nothing to save, and still 5 when the order is posted.
        gSaveOrderTick = 5;
        // Set after the first redraw, so that redraw cannot affect the change mark under test.
        g_update_order = int16_t(c.update);
        g_salesfolder = c.folder;
        print_window(1);
        if (c.armed)
            EXPECT_EQ(gSaveOrderTick, platform::tick_count() + kAutosaveTicks);
        else if (std::string(c.status) == "Active")
            EXPECT_EQ(gSaveOrderTick, 0u);
        else
            EXPECT_EQ(gSaveOrderTick, 5u) << "no order to save: the tick is left alone";
    }
    // The folder is a global that the loop changed, so the usual one is put back.
    g_salesfolder = kActiveOrdersFolder;
}

TEST_F(Redraw, DerivedOrderFields) {
    // Numbers up to 9999 are filled with zeros to five digits, so 42 becomes 00042. 10000 is
    // written with a leading space instead and takes six characters.
    struct Case {
        int32_t number;
        const char* text;
    } numbers[] = {{7, "00007"}, {42, "00042"}, {999, "00999"}, {9999, "09999"}, {10000, " 10000"}};
    filed_order("Active");
    for (const auto& c : numbers) {
        g_ordernumber = c.number;
        print_window(1);
        EXPECT_EQ(field_cell(59, 3), c.text);
        EXPECT_EQ(g_order_number, c.number);
    }

    // The city line joins three preferences as city, comma, state, two spaces and postal code. The
    // telephone number follows after a carriage return in the same field.
    g_prefstring_A[kPrefCompanyName] = "Corner Shop";
    g_prefstring_A[kPrefAddress1] = "1 High Street";
    g_prefstring_A[kPrefCity] = "Easton";
    g_prefstring_A[kPrefState] = "Wessex";
    g_prefstring_A[kPrefPostalCode] = "EA1 2BC";
    g_prefstring_A[kPrefPhone] = "555-0100";
    set_field_cell(14, 3, "0");
    print_window(1);
    EXPECT_EQ(field_cell(37, 3), "Corner Shop");
    EXPECT_EQ(field_cell(36, 3), "1 High Street");
    EXPECT_EQ(field_cell(35, 3), "Easton, Wessex  EA1 2BC\r555-0100");
    EXPECT_EQ(field_cell(14, 3), "1") << "a discount level below 1 becomes 1";

    // The label is the text that field 58 falls back to once the total is no longer negative.
    set_field_label(58, 3, "Sale");
    // The ninth field of a line record is its quantity. Here -5 brings the order total below 0,
    // and the 5 written later brings it above 0 again.
    CFIndexSet(g_invoice_array, 1, "L1\tReturned\t 1\t 1\t\t\t\t\t-5\t\r");
    print_window(1);
    EXPECT_EQ(field_cell(58, 3), "Sales Credit") << "a total below 0";
    CFIndexSet(g_invoice_array, 1, "L1\tKept\t 1\t 1\t\t\t\t\t 5\t\r");
    print_window(1);
    EXPECT_EQ(field_cell(58, 3), "Sale") << "back to the field's label";
}

TEST_F(Redraw, LineQuantitySumAndSelections) {
    lines_layout(3);
    filed_order("Active", 0);
    // Quantities 2 and 3 in the ninth field give the sum of 5 expected in field 85.
    CFIndexSet(g_invoice_array, 1, "A\tApple\t 1\t\t\t\t\t\t 2\t\r");
    CFIndexSet(g_invoice_array, 2, "B\tBread\t 1\t\t\t\t\t\t 3\t\r");
    // The two lines are written straight into the list, so the next free line is set by hand to 3.
    g_next_item_to_add = 3;
    g_line_selected_A[2] = 1;
    // filed_order() uses number 12, so the selection counts as belonging to this order. Changing
    // this to 11 below makes the same selection foreign, and the redraw drops it.
    g_lastselected_order = 12;
    print_window(1);
    EXPECT_EQ(field_cell(85, 3), " 5");
    EXPECT_EQ(g_line_selected_A[2], 1) << "a selection of this order stays";

    g_lastselected_order = 11;
    g_customsplit_amount = 1;
    print_window(1);
    EXPECT_EQ(g_line_selected_A[2], 0) << "a selection of another order is cleared";
    EXPECT_EQ(g_line_selected_A[1], 1) << "the custom split's line is marked";
    g_customsplit_amount = 0;

    // Without lines the quantity field is empty rather than 0.
    CFIndexClear(g_invoice_array);
    g_next_item_to_add = 1;
    print_window(1);
    EXPECT_EQ(field_cell(85, 3), "");
}

TEST_F(Redraw, PostedOrderListsItsPaymentsAfterItsLines) {
    lines_layout(3);
    filed_order("Posted", 2);
    g_next_item_to_add = 3;
    // Payments start at entry 311. With two order lines, payment k is shown in row 2 + k, so these
    // three take rows 3 to 5 of the row table.
    CFIndexSet(g_invoice_array, 311, "Cash\t 5.00\t\r");
    CFIndexSet(g_invoice_array, 312, "Visa\t 10.00\t\t\t\t4111 1111 1111 1111\t\r");
    CFIndexSet(g_invoice_array, 313, "Cheque\t 2.00\t\r");
    print_window(1);
    EXPECT_EQ(g_list_data_A[3][42], "Payment ");
    // Masking applies to the text made for the row. The spaces in the stored number do not matter:
    // the last four digits stay and ten x characters stand for the rest.
    EXPECT_EQ(g_list_data_A[4][42], "Payment xxxxxxxxxx1111") << "a card number is masked";
    EXPECT_EQ(g_list_data_A[5][41], "Cheque");
    // Row 6 is checked to be empty, so the list ends after the third payment.
    EXPECT_EQ(g_list_data_A[6][41], "");
    for (int n = 3; n <= 6; ++n)
        EXPECT_EQ(CFIndexGet(g_invoice_array, n), "") << "line slot " << n << " keeps no payment";
    EXPECT_NE(CFIndexGet(g_invoice_array, 312).find("4111 1111"), std::string::npos)
        << "the payment record itself is unchanged";
    // The rows: lines 1-2, then the payments in rows 3-5 (20 pixels each from y = 100).
    const int description_left = cell_at(42, 1, 3) + 2, description_right = cell_at(42, 3, 3) - 2;
    // Row 5 starts at 100 + 4 x 20 = 180. The margin of 2 pixels on each side keeps the
    // neighbouring rows and columns out of the count.
    EXPECT_GT(ink(make_rect(182, description_left, 198, description_right)), 0) << "payment 3";
    EXPECT_EQ(g_next_item_to_add, 3) << "the order's count of lines is unchanged";
}

TEST_F(Redraw, GuardsEndTheCallAndKeepTheFlags) {
    // Each case sets up one reason for the redraw to stop early, and the tab expected afterwards
    // tells whether it just returned or switched to the home tab.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int tab_after; // the home tab: switched to it (whose redraw consumes the flags)
    } cases[] = {
        {"first log-on", [] { g_first_logon = 1; }, kHomeTab},
        {"open combo box", [] { gACombo_A[1] = 1; }, kSalesOrderTab},
        {"seating without table service", [] { gAT = kSeatingTab; }, kHomeTab},
        {"in-cell edit",
         [] {
             platform::create_control(1, 99, platform::ControlKind::EditText,
                                      make_rect(10, 10, 30, 200));
         },
         kSalesOrderTab},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        filed_order("Active");
        // The tab is set before arrange() because the seating case replaces it.
        gAT = kSalesOrderTab;
        // A full redraw would write the order number 00012 here, so the marker survives just when
        // the call ended before the derived fields.
        set_field_cell(59, 3, "untouched");
        c.arrange();
        set_flags();
        print_window(1);
        EXPECT_EQ(field_cell(59, 3), "untouched");
        EXPECT_EQ(gAT, c.tab_after);
        // The flags are checked where the tab stayed. A switch to the home tab brings a redraw of
        // its own that uses them up.
        if (c.tab_after == kSalesOrderTab) {
            EXPECT_EQ(flags_set(), 6);
        }
        // Undoes the combo box and edit control cases, which would otherwise stop the redraw in
        // the cases after them. The log-on case needs no undoing, as the redraw moves that value
        // on from 1 to 2.
        gACombo_A[1] = 0;
        platform::dispose_control(1, 99);
    }
    EXPECT_EQ(g_first_logon, 2);
}

TEST_F(Redraw, OneShotFlagsAreConsumedAlsoForAnotherWindow) {
    filed_order("Active");
    set_flags();
    print_window(1);
    EXPECT_EQ(flags_set(), 0);

    // Starting from the items tab shows that redrawing window 2 also brings the tab back to the
    // sales order.
    gAT = kItemsTab;
    set_field_cell(59, 3, "untouched");
    set_flags();
    print_window(2);
    EXPECT_EQ(gAT, kSalesOrderTab);
    EXPECT_EQ(flags_set(), 0);
    EXPECT_EQ(field_cell(59, 3), "untouched") << "nothing of window 1 is redrawn";
}

TEST_F(Redraw, QuickAddQueuesItsEntryField) {
    filed_order("Active");
    // SetUp() put both gQuickAdd and the queued command at 0, so the 603 comes from this flag.
    gQuickAdd = 1;
    print_window(1);
    EXPECT_EQ(g_menuNum, 603);
}

TEST_F(Redraw, HomeTabChangeDue) {
    gAT = kHomeTab;
    g_displaychange = 1;
    // An amount far below a cent is treated as no change at all: the field stays empty and the
    // amount itself is set to 0.
    g_change_amount = 0.0005;
    print_window(1);
    EXPECT_EQ(field_cell(82, 6), "");
    EXPECT_EQ(g_change_amount, 0);
    g_change_amount = 2.5;
    print_window(1);
    EXPECT_EQ(field_cell(82, 6), "Change Due       2.50");
    EXPECT_EQ(field_cell(1, 6), "Ann");
    EXPECT_EQ(field_cell(2, 6), "Drawer 1");
}

} // namespace
