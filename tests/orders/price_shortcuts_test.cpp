// Price shorthands on the cost, and combo boxes closing into their field and value list.
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/open_order.h"
#include "common/tab_numbers.h"
#include "orders/order_fixture.h"
#include "orders/price_shortcuts.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/windows.h"
#include "storage/preferences.h"

namespace {

// Checks two ways a field gets its text. A shorthand typed on top of a cost is replaced in
// g_editfieldstring by price_calculate, and the text of a combo box is moved by close_combo into
// its field and into a value list named after the field's label. The combo tests share control
// 29000 and the globals that open_combo sets before close_combo runs. Index 8 is the scratch space
// through which the value lists are written and read.
TEST_F(OrderTest, PriceShorthandsOnTheCost) {
    // A star multiplies the cost: 4.00 * 2.5 = 10. A plus adds a percentage: 3.00 + 50% = 4.50. An
    // exclamation mark asks for a margin on the selling price: 6.00 / (1 - 0.40) = 10, which is
    // why 100 and above have no answer and stay as typed.
    struct Case {
        const char* cost;
        const char* typed;
        const char* ending118; // preference text 118: the ending of a fraction up to .50
        std::string result;
    } cases[] = {
        {"4.00", "*2.5", "", number_text(10)},
        {"3.00", "+50", "", number_text(4.5)},
        {"3.00", "+50", "0.49", number_text(4.49)},
        {"6.00", "!40", "", number_text(10)},
        {"3.00", "+150", "", number_text(7.5)}, // the whole number after the sign
        {"3.00", "+5", "", "+5"},               // too short for a shorthand
        {"3.00", "!100", "", "!100"},           // no price has that margin
        {"3.00", "!120", "", "!120"},
        {"3.00", "12.50", "", "12.50"},
    };
    gAT = kItemsTab;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cost) + " " + c.typed);
        set_field_cell(10, kItemsTab, c.cost);
        // Set for each case, also when empty, so that the 0.49 which turns 4.50 into 4.49 does not
        // carry over to the next one.
        g_prefstring_A[118] = c.ending118;
        g_editfieldstring = c.typed;
        price_calculate(5);
        EXPECT_EQ(g_editfieldstring, c.result);
    }
}

class ComboBoxes : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        reset_price_shortcuts();
        set_field_label(7, kItemsTab, "Colour");
        set_field_label(40, kSalesOrderTab, "Table");
    }
    void TearDown() override {
        for (int w : {1, 2})
            if (platform::window_exists(w)) platform::close_window(w);
        OrderTest::TearDown();
    }
    // Opens window w with its combo box on cell `cell` showing `text`.
    void open_combo(int w, int cell, const std::string& text) {
        // close_combo takes away the control but not the window, so a test that opens several
        // combo boxes in turn uses the same window again.
        if (!platform::window_exists(w)) {
            ASSERT_EQ(platform::create_window(w, platform::WindowKind::Document,
                                              platform::make_rect(40, 40, 440, 640), ""),
                      0);
        }
        platform::create_combo_box(w, 29000, platform::make_rect(10, 10, 30, 200), {});
        platform::set_control_text(w, 29000, text);
        // close_combo finds the field to fill through this cell number; the flag for the window is
        // expected back at 0 afterwards.
        g_lastcombocell = int16_t(cell);
        gACombo_A[size_t(w)] = 1;
    }
    std::vector<std::string> values(const std::string& name) {
        CFIndexClear(8);
        // A missing list comes back as one telling entry, so it cannot pass for an empty list.
        if (open_list(23, 8, name) != 0) return {"(missing)"};
        std::vector<std::string> out;
        // Entries start at 1 and the count is one past the last: two values give a count of 3 and
        // are read at 1 and 2.
        for (long k = 1; k < CFIndexCount(8); ++k)
            out.push_back(CFIndexGet(8, k));
        return out;
    }
    void value_list(const std::string& name, const std::vector<std::string>& texts) {
        // Cleared first, or the tail of a longer list used earlier would be saved along with the
        // new texts.
        CFIndexClear(8);
        for (size_t k = 0; k < texts.size(); ++k)
            CFIndexSet(8, long(k + 1), texts[k]);
        ASSERT_EQ(save_list(8, name, 23), 0);
    }
};

using Texts = std::vector<std::string>;

TEST_F(ComboBoxes, TheItemFieldTakesTheValueAndTheListGrows) {
    gAT = kItemsTab;
    // The item record in index 1 and the id in cell 1 name the same item, under which the changed
    // record is looked up below.
    CFIndexClear(1);
    CFIndexSet(1, 1, "APPLE");
    set_field_cell(1, kItemsTab, "APPLE");

    // The two trailing spaces must be gone from both the field and the list.
    open_combo(2, 7, "Green  "); // no list yet: one is made
    close_combo(2, "");
    EXPECT_EQ(field_cell(7, kItemsTab), "Green");
    EXPECT_FALSE(platform::control_exists(2, 29000));
    EXPECT_EQ(gACombo_A[2], 0);
    EXPECT_EQ(values("Colour.idx"), (Texts{"Green"}));
    // The record is read back into index 9, apart from the copy in index 1, so the check sees what
    // was saved.
    CFIndexClear(9);
    ASSERT_EQ(open_list(7, 9, "APPLE"), 0);
    EXPECT_EQ(CFIndexGet(9, 7), "Green"); // the record is filed

    value_list("Colour.idx", {"Blue", "Red"});
    open_combo(2, 7, "RED"); // there in other letter case
    close_combo(2, "");
    EXPECT_EQ(values("Colour.idx"), (Texts{"Blue", "Red"}));
    // A new value goes to its place in the alphabet, here before Blue, and not to the end.
    open_combo(2, 7, "Amber");
    close_combo(2, "");
    EXPECT_EQ(values("Colour.idx"), (Texts{"Amber", "Blue", "Red"}));
}

TEST_F(ComboBoxes, AFullListGainsNothing) {
    gAT = kItemsTab;
    set_field_cell(1, kItemsTab, "APPLE");
    Texts full;
    // Counting from 10000 keeps the texts equally long, so V10000 to V11999 are in text order as
    // well.
    for (int k = 0; k < 2000; ++k)
        full.push_back("V" + std::to_string(10000 + k));
    value_list("Colour.idx", full);
    open_combo(2, 7, "Zinc");
    close_combo(2, "");
    EXPECT_EQ(field_cell(7, kItemsTab), "Zinc");
    EXPECT_EQ(values("Colour.idx").size(), 2000u);
}

TEST_F(ComboBoxes, OnTheOrderTabTheOrderFieldChanges) {
    open_sale();
    g_update_order = 0;
    open_combo(1, 40, "Patio");
    close_combo(1, "");
    EXPECT_EQ(field_cell(40, kSalesOrderTab), "Patio");
    EXPECT_EQ(entry(240), "Patio");
    EXPECT_EQ(g_update_order, 1);
    // On the order tab the list name ends in idx3, where the item tab uses idx.
    EXPECT_EQ(values("Table.idx3"), (Texts{"Patio"}));
}

TEST_F(ComboBoxes, WithoutItsControlTheFieldKeepsItsText) {
    gAT = kItemsTab;
    set_field_cell(7, kItemsTab, "Blue");
    // Only the cell number is set and no control is made, so there is no text to take over; the
    // field must not be emptied.
    g_lastcombocell = 7;
    close_combo(2, "");
    EXPECT_EQ(field_cell(7, kItemsTab), "Blue");
}

} // namespace
