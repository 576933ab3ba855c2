// Changing lines already on the order: loading a line into the Add to Order window by mode,
// rewriting one field in place, and the quantity stepper.
#include "common/lookup.h"
#include "common/open_order.h"
#include "orders/entry_fixture.h"

#include "common/front_window.h"
#include "drawer/authorisation.h"
#include "storage/preferences.h"

namespace {

// Every test starts with two lines: two apples at 2.50, and a second item with the fractional
// quantity 1.5. Lines are changed in three ways: through the Add to Order window, by
// update_transactiondata on a single field, and by addjustqty_line, which steps the selected lines
// or, without a selection, the next item's quantity.
class LineEditing : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        add_item("APPLE", "2");
        add_item("4006381333931", "1.5");
    }
    // Opens window 19 for a line-change mode and loads line `line` into it.
    void edit(int16_t mode, int16_t line = 1) {
        // The mode is set before the window opens and the line is loaded last, because
        // edit_transaction fills fields that must already exist.
        g_trans_type_edit = mode;
        enter_itemtosell();
        edit_transaction(line);
    }
};

TEST_F(LineEditing, EachModeAsksForItsValue) {
    const struct {
        int16_t mode;
        const char* title;
        const char* prompt;
        int focus;
    } cases[] = {
        {kChangeNone, "Add to Order", "", kQuantityField},
        {kChangeQuantity, "Add to Order", "Enter the Quantity", kQuantityField},
        {kChangePrice, "Enter the New Price", "Enter the New Price", kPriceField},
        {kChangeDiscount, "Enter the Discount to Apply", "Enter the Discount to Apply",
         kDiscountField},
        {kChangeMisprint, "Enter a reason for the Misprint", "Enter a reason for the Misprint",
         kUserTextField},
        {kChangePromo, "Transaction Edit", "Enter the Promo Code", kUserTextField},
        {kChangeReturn, "Transaction Edit", "Enter the reason for the Return or Exchange",
         kUserTextField},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        edit(c.mode);
        EXPECT_EQ(platform::window_title(kAddToOrderWindow), c.title);
        EXPECT_EQ(text(kFirstMessage), c.prompt);
        EXPECT_EQ(focus(), c.focus);
        // This holds the number of the line being changed, and it is what makes Enter rewrite that
        // line instead of adding one.
        EXPECT_EQ(g_change_record, 1);
        EXPECT_EQ(text(kIdField), "APPLE");
        // The id is locked: a change applies to the item already on the line and cannot swap it
        // for another.
        EXPECT_FALSE(platform::control_enabled(kAddToOrderWindow, kIdField));
        EXPECT_EQ(text(kDescriptionField), "Apple");
        EXPECT_EQ(text(kAddItemButton), "Change");
        EXPECT_FALSE(platform::control_visible(kAddToOrderWindow, kFinishButton));
        // 2 x 2.50 is shown in every mode, also for a misprint, whose price field is empty, and
        // for a return, whose quantity is shown as -2.
        EXPECT_EQ(text(kExtPriceText), format_number(g_dollar, 5));
        // A return turns the sign as soon as the line is loaded, before any reason is typed.
        const double shown = c.mode == kChangeReturn ? -2 : 2;
        EXPECT_EQ(text(kQuantityField), format_qty(shown));
        if (c.mode == kChangeMisprint) {
            EXPECT_EQ(text(kPriceField), "");
            EXPECT_EQ(text(kDiscountField), "MP");
            EXPECT_EQ(g_department, "Misprint");
        } else {
            EXPECT_EQ(text(kPriceField), format_number(g_dollar, 2.5));
        }
        // Closing the window lets the next case load the line afresh.
        close_additemwindow();
    }
}

TEST_F(LineEditing, AFractionalQuantityShowsAsStored) {
    edit(kChangeQuantity, 2);
    EXPECT_EQ(text(kQuantityField), "1.5");
}

TEST_F(LineEditing, APostedOrderIsNotEdited) {
    g_orderstatus = 2;
    edit(kChangeQuantity);
    // No line was taken for editing, so a later Enter has nothing to rewrite.
    EXPECT_EQ(g_change_record, 0);
    EXPECT_NE(platform::control_text(kNoticeWindow, 1).find("This is a Completed Order"),
              std::string::npos);
}

TEST_F(LineEditing, EnterRewritesTheLineAndCloses) {
    edit(kChangeQuantity);
    fill(kQuantityField, "5");
    keypress_add_item(kReturnKey);
    // The count stays at two: the line was replaced where it stood, not added again.
    EXPECT_EQ(line_count(), 2);
    EXPECT_EQ(line_field(1, kLineItemId), "APPLE");
    EXPECT_EQ(text_value(line_field(1, kLineQuantity)), 5);
    EXPECT_EQ(window_state(kAddToOrderWindow), 0);
    // The mode is cleared with the window; left set, it would turn the next entry into a line
    // change.
    EXPECT_EQ(g_trans_type_edit, 0);
}

TEST_F(LineEditing, AReturnOfTheLineNeedsRights) {
    g_security_enabled = 1;
    edit(kChangeReturn);
    fill(kUserTextField, "Wrong size");
    keypress_add_item(kReturnKey);
    // The refused return leaves the stored line alone, although the window already shows the
    // turned quantity.
    EXPECT_EQ(text_value(line_field(1, kLineQuantity)), 2);
    EXPECT_EQ(platform::control_text(kMessageWindow, 1), "Manager Approval Required");

    g_authenticated = 1;
    // The window stayed open with the reason in it, so pressing Enter again is enough once the
    // rights are there.
    keypress_add_item(kReturnKey);
    EXPECT_EQ(text_value(line_field(1, kLineQuantity)), -2);
    EXPECT_EQ(line_field(1, kLineCode), kCodeSellReturn);
}

// --- one field rewritten in place ---------------------------------------------------------------

TEST_F(LineEditing, UpdateRewritesOneFieldByItsRules) {
    const struct {
        const char* name;
        int16_t field;
        const char* text;
        int16_t direction;
        // For quantity, direction 0 steps up, 1 steps down and any other value, such as 2 here,
        // leaves it as it is. A new price of 4.00 for two pieces gives " 8". Misprint is chosen by
        // the clerk field and return by the code field, but the text goes into the user text and
        // the clerk stays Ann.
        std::map<int, std::string> after; // line fields afterwards
    } cases[] = {
        {"price",
         kLineUnitPrice,
         "4.00",
         0,
         {{kLineUnitPrice, "4.00"}, {kLineExtPrice, " 8"}, {kLineNote, "Price"}}},
        {"step up", kLineQuantity, "", 0, {{kLineQuantity, " 3"}}},
        {"step down", kLineQuantity, "", 1, {{kLineQuantity, " 1"}}},
        {"other direction", kLineQuantity, "", 2, {{kLineQuantity, " 2"}}},
        {"misprint",
         kLineClerk,
         "Torn label",
         0,
         {{kLineUnitPrice, ""},
          {kLineExtPrice, ""},
          {kLineNote, "Misprint"},
          {kLineDepartment, "Misprint"},
          {kLineUserText, "Torn label"},
          {kLineClerk, "Ann"}}},
        {"return",
         kLineCode,
         "Wrong size",
         0,
         {{kLineQuantity, "-2"},
          {kLineNote, "Return"},
          {kLineCode, kCodeSellReturn},
          {kLineUserText, "Wrong size"},
          {kLineClerk, "Ann"}}},
        {"copy", 30, "", 0, {{kLineQuantity, "1"}}},
    };
    const std::string original = entry(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The original line is put back for each case; otherwise the results would build on each
        // other, for example two steps up in a row.
        CFIndexSet(g_invoice_array, 1, original);
        g_line_selected_A[1] = 1;
        update_transactiondata(1, c.field, c.text, c.direction);
        for (const auto& [k, value] : c.after)
            EXPECT_EQ(line_field(1, k), value) << "field " << k;
        // 20 tabs separate 21 fields. A lost or extra tab would shift the fields after it, and
        // later reads would take the wrong ones.
        EXPECT_EQ(count_tabs(entry(1)), 20); // every field kept in its place
        EXPECT_EQ(entry(1).back(), '\r');
        // A new price clears the line's selection; the other changes keep it, so they can be
        // repeated on the same line.
        EXPECT_EQ(g_line_selected_A[1], c.field == kLineUnitPrice ? 0 : 1);
    }
}

TEST_F(LineEditing, QuantityStepsSkipZero) {
    // The quantity in field 9 is 1, and one step either way between 1 and -1 passes over zero,
    // since a line with quantity 0 would sell nothing.
    CFIndexSet(g_invoice_array, 1, "APPLE\tApple\t 2.5\t 2.5\t\t\t\t\t 1\t\r");
    update_transactiondata(1, kLineQuantity, "", 1);
    EXPECT_EQ(line_field(1, kLineQuantity), "-1");
    update_transactiondata(1, kLineQuantity, "", 0);
    EXPECT_EQ(line_field(1, kLineQuantity), " 1");
    update_transactiondata(2, kLineQuantity, "", 0);
    // Steps are whole units and keep the fraction: 1.5 becomes 2.5.
    EXPECT_EQ(line_field(2, kLineQuantity), " 2.5");
}

TEST_F(LineEditing, AReturnStaysAReturnAndKnowsPurchases) {
    update_transactiondata(1, kLineCode, "", 0);
    // The second return must not turn -2 back into 2, so the quantity is made negative rather than
    // multiplied by -1.
    update_transactiondata(1, kLineCode, "", 0);
    EXPECT_EQ(line_field(1, kLineQuantity), "-2");
    gSM = 1;
    update_transactiondata(2, kLineCode, "", 0);
    EXPECT_EQ(line_field(2, kLineCode), kCodeBuyReturn);
}

TEST_F(LineEditing, UpdateLeavesLinesItMayNotTouch) {
    const std::string line1 = entry(1), field1 = entry(201);
    // Lines run from 1 to 200. Number 0 lies below them, and 201 is the first entry past them.
    for (int32_t line : {0, 201, 1000})
        update_transactiondata(line, kLineQuantity, "", 0);
    EXPECT_EQ(entry(1), line1);
    EXPECT_EQ(entry(201), field1); // order field 1, never a line

    logical_record_A[1] = 0; // a line that holds no item
    update_transactiondata(1, kLineQuantity, "", 0);
    EXPECT_EQ(entry(1), line1);

    // The line is made valid again, so the missing rights are the one thing left that can stop the
    // return.
    logical_record_A[1] = 1;
    g_security_enabled = 1;
    update_transactiondata(1, kLineCode, "Wrong size", 0);
    EXPECT_EQ(entry(1), line1);
}

// --- the stepper --------------------------------------------------------------------------------

TEST_F(LineEditing, StepperStepsTheSelectedLines) {
    CFIndexSet(g_invoice_array, 1, "APPLE\tApple\t 2.5\t 2.5\t\t\t\t\t 1\t\r");
    g_line_selected_A[1] = 1;
    g_line_selected_A[2] = 1;
    addjustqty_line(1);
    EXPECT_EQ(line_field(1, kLineQuantity), "-1");
    EXPECT_EQ(line_field(2, kLineQuantity), " 0.5");
    addjustqty_line(0);
    EXPECT_EQ(line_field(1, kLineQuantity), " 1");
    EXPECT_EQ(line_field(2, kLineQuantity), " 1.5");
    addjustqty_line(0);
    EXPECT_EQ(line_field(2, kLineQuantity), " 2.5");
    EXPECT_EQ(gWR, 1);
    // Order field 98 holds the quantity for the next item. The stepper uses it only when no line
    // is selected.
    EXPECT_EQ(text_value(order_field(98)), 1); // the next item's quantity is left alone
}

TEST_F(LineEditing, StepperWithoutRightsTakesNoLineBelowZero) {
    CFIndexSet(g_invoice_array, 1, "APPLE\tApple\t 2.5\t 2.5\t\t\t\t\t 1\t\r");
    const std::string line1 = entry(1), line2 = entry(2);
    g_line_selected_A[1] = 1;
    g_line_selected_A[2] = 1;
    g_security_enabled = 1;
    addjustqty_line(1);
    EXPECT_EQ(entry(1), line1);
    EXPECT_EQ(entry(2), line2); // one refused line stops them all
}

TEST_F(LineEditing, OneProtectedLineStopsTheStepper) {
    const std::string line1 = entry(1), line2 = entry(2);
    g_line_selected_A[1] = 1;
    g_line_selected_A[2] = 1;
    g_security_enabled = 1;
    g_authorize_level = 0;
    std::string companion = entry(402);
    // If the companion did not contain this pattern, find would give npos and replace would throw,
    // so the test cannot go on without the mark being set.
    companion.replace(companion.find("\t-\t-\t"), 5, "\t-\tX\t"); // printed remotely
    CFIndexSet(g_invoice_array, 402, companion);
    addjustqty_line(0);
    EXPECT_EQ(entry(1), line1);
    EXPECT_EQ(entry(2), line2);

    g_authorize_level = 2; // a manager may
    addjustqty_line(0);
    EXPECT_EQ(line_field(1, kLineQuantity), " 3");
}

TEST_F(LineEditing, StepperWithoutSelectionStepsTheNextQuantity) {
    set_field_cell(98, 3, "1");
    addjustqty_line(1);
    // The next quantity passes over zero just as lines do, from 1 to -1, and g_itemqty is kept in
    // step with the order field. Its text has no leading space, unlike a line's.
    EXPECT_EQ(order_field(98), "-1");
    EXPECT_EQ(g_itemqty, "-1");
    addjustqty_line(0);
    EXPECT_EQ(order_field(98), "1");
    addjustqty_line(0);
    EXPECT_EQ(order_field(98), "2");

    set_field_cell(98, 3, "1");
    g_security_enabled = 1;
    addjustqty_line(1);
    // Stepping down from 1 would give -1, so without rights the quantity stays and approval is
    // asked for.
    EXPECT_EQ(order_field(98), "1");
    EXPECT_EQ(platform::control_text(kMessageWindow, 1), "Manager Approval Required");
}

} // namespace
