// The line edit guard and the quantity stepper.
#include "tender/tender_fixture.h"

#include "common/open_order.h"
#include "drawer/authorisation.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "tender/line_guard.h"

namespace {

// Gives each test an open order and menu 1003, whose items are addressed by position from 1: 3
// deletes, 5 edits and 6 splits. The divider takes position 4, so a change to this list shifts the
// numbers the tests use.
class LineGuardTest : public TenderTest {
protected:
    void SetUp() override {
        TenderTest::SetUp();
        open_order();
        platform::menu_create(1003, "Line");
        for (const char* item : {"Show this Item", "Show Item's History", "Delete this Item", "-",
                                 "Edit this Transaction", " Split this Item"})
            platform::menu_append(1003, item);
    }
    // Clearing the list first leaves this as the order's only line, with nothing kept from the row
    // before. A printed line then has entry 401 overwritten with a record that carries an X.
    void line(double quantity, bool printed) {
        CFIndexClear(g_invoice_array);
        put_line(quantity, 2.00, 0, 0, "A", 1);
        if (printed) CFIndexSet(g_invoice_array, 401, "A\t\t\t\t\t\t\t\t-\tX\t\t\r");
    }
};

// With security off no level is held back. With it on, levels 1 to 3 may still change a printed
// line, while 4, 5 and also 0 may not; the last row shows that level 4 is free to change a line
// not yet printed.
TEST_F(LineGuardTest, APrintedLineIsProtectedOnlyFromClerksWhileSecurityIsOn) {
    struct Case {
        int security, level;
        bool printed;
        int protect;
    };
    const Case cases[] = {
        {0, 0, true, 0}, {0, 4, true, 0}, {1, 1, true, 0}, {1, 2, true, 0},  {1, 3, true, 0},
        {1, 4, true, 1}, {1, 0, true, 1}, {1, 5, true, 1}, {1, 4, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.security) + "/" + std::to_string(c.level) +
                     (c.printed ? " printed" : ""));
        g_security_enabled = int16_t(c.security);
        g_authorize_level = int16_t(c.level);
        // A quantity of 2 is needed because a quantity of 1 turns the split item off by itself and
        // would hide what the guard does to it.
        line(2, c.printed);
        EXPECT_EQ(evaluate_line_edit(1), c.protect);
        EXPECT_EQ(platform::menu_item_enabled(1003, 3), c.protect == 0);
        // Checked one way only: a protected line must have the edit item off, while for an
        // unprotected line either state passes.
        EXPECT_TRUE(c.protect == 0 || !platform::menu_item_enabled(1003, 5));
        EXPECT_EQ(platform::menu_item_enabled(1003, 6), c.protect == 0);
        EXPECT_TRUE(platform::menu_item_enabled(1003, 2));
    }
}

TEST_F(LineGuardTest, SplitNeedsMoreThanOne) {
    line(1, false);
    evaluate_line_edit(1);
    EXPECT_FALSE(platform::menu_item_enabled(1003, 6));
    line(2, false);
    evaluate_line_edit(1);
    EXPECT_TRUE(platform::menu_item_enabled(1003, 6));
}

// Direction 0 takes one away, 1 adds one, and 7 changes nothing. Each step starts from the text
// the last one left, so the field goes from 1 through 0, -1, 0, 1 and 2 and stays at 2, with
// g_itemqty following as text.
TEST_F(LineGuardTest, TheStepperHasNoLowerLimit) {
    platform::create_window(21, platform::WindowKind::Document, {50, 50, 400, 400}, "Items");
    platform::create_control(21, 8003, platform::ControlKind::EditText, {10, 10, 30, 80});
    platform::set_control_text(21, 8003, "1");
    const struct {
        int direction;
        const char* shows;
    } steps[] = {{0, "0"}, {0, "-1"}, {1, "0"}, {1, "1"}, {1, "2"}, {7, "2"}};
    for (const auto& s : steps) {
        changeQty(s.direction);
        EXPECT_EQ(platform::control_text(21, 8003), s.shows);
        EXPECT_EQ(g_itemqty, s.shows);
    }
    platform::close_window(21);
}

} // namespace
