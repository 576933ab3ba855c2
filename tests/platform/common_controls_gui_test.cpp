// The common controls, used as a person would: values, states, panes and pop-up item numbers.
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/menus.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "support/fixture.h"

#include <vector>

using namespace platform;

namespace {

// Drives compound controls through window 6 with simulated clicks and menu choices, then reads
// back their value, text, bounds and pane visibility. SetUp opens a fresh window for each test and
// TearDown closes it. Between the two, the action handler adds a (window, control) pair to one
// shared list, so a test can tell a person's act, which is reported, from a program's own change,
// which is not. Rectangles are given as top, left, bottom, right, while clicks and pixels take the
// horizontal place first.
class CommonControls : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(create_window(6, WindowKind::Document, make_rect(50, 50, 450, 650), "Prefs"), 0);
        show_window(6);
        set_control_action_handler([this](int w, int c) { heard.push_back({w, c}); });
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it is taken off before the window closes
        // and the fixture is destroyed.
        set_control_action_handler(nullptr);
        close_window(6);
        TempHome::TearDown();
    }
    std::vector<std::pair<int, int>> heard;
};

TEST_F(CommonControls, CheckBoxesTogglesAndDisclosuresTakeAClick) {
    ASSERT_EQ(create_check_box(6, 601, make_rect(10, 10, 30, 200), "Print receipts"), 0);
    ASSERT_EQ(create_toggle_button(6, 602, make_rect(40, 10, 70, 120), "Bold"), 0);
    ASSERT_EQ(create_disclosure(6, 603, make_rect(80, 10, 100, 200), "More"), 0);
    for (int c : {601, 602, 603}) {
        SCOPED_TRACE(c);
        Rect b = control_bounds(6, c);
        EXPECT_EQ(control_value(6, c), 0);
        // The click lands 8 in from the left edge and halfway down: for 601 that is h 18, v 20.
        test_click(6, b.left + 8, (b.top + b.bottom) / 2);
        EXPECT_EQ(control_value(6, c), 1);
        test_click(6, b.left + 8, (b.top + b.bottom) / 2);
        EXPECT_EQ(control_value(6, c), 0);
        set_control_value(6, c, 1); // the program's own change is not heard
        EXPECT_EQ(control_value(6, c), 1);
        EXPECT_EQ(control_maximum(6, c), 1);
    }
    // Three controls clicked twice each make six reports; the three values set by the program add
    // none.
    EXPECT_EQ(heard.size(), 6u);
    EXPECT_EQ(control_text(6, 601), "Print receipts");
}

TEST_F(CommonControls, ARadioGroupHoldsOneChoice) {
    ASSERT_EQ(create_radio_group(6, 604, make_rect(10, 10, 100, 200), {"Cash", "Card", "Cheque"}),
              0);
    // Zero means that nothing is chosen. Choices count from 1, so 2 is "Card" and the maximum of 3
    // is the number of choices.
    EXPECT_EQ(control_value(6, 604), 0);
    EXPECT_EQ(control_maximum(6, 604), 3);
    set_control_value(6, 604, 2);
    EXPECT_EQ(control_value(6, 604), 2);
    // Setting zero takes the choice away again.
    set_control_value(6, 604, 0);
    EXPECT_EQ(control_value(6, 604), 0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(CommonControls, APopUpOnANumberedMenuAnswersItemNumbers) {
    // The menu may already exist under this number, which is just as good; clearing it makes the
    // numbering below start at 1.
    ASSERT_TRUE(menu_create(1501, "Sizes") || menu_exists(1501));
    menu_clear(1501);
    menu_append(1501, "Small");
    // A separator uses up an item number: "Small" is 1, the line is 2 and "Large" is 3, hence the
    // maximum of 3 with only two real choices.
    menu_append_separator(1501);
    menu_append(1501, "Large");
    ASSERT_EQ(create_popup_button(6, 605, make_rect(10, 10, 40, 200), 1501), 0);
    set_control_value(6, 605, 3);
    EXPECT_EQ(control_value(6, 605), 3);
    EXPECT_EQ(control_maximum(6, 605), 3);
    // Choosing goes the person's way and is reported, unlike the value set just above, so exactly
    // one report is heard.
    test_choose_control_item(6, 605, 1);
    EXPECT_EQ(control_value(6, 605), 1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::make_pair(6, 605));
    // Items added to the menu later are there when it opens.
    menu_append(1501, "Family");
    test_choose_control_item(6, 605, 4);
    EXPECT_EQ(control_value(6, 605), 4);

    // A second control on the same menu keeps a value of its own: it starts at 0 although the
    // pop-up stands at 4.
    ASSERT_EQ(create_menu_button(6, 606, make_rect(50, 10, 80, 200), "Size", 1501), 0);
    EXPECT_EQ(control_value(6, 606), 0);
    test_choose_control_item(6, 606, 2); // the separator: nothing
    EXPECT_EQ(control_value(6, 606), 0);
    test_choose_control_item(6, 606, 3);
    EXPECT_EQ(control_value(6, 606), 3);
    // The choices of items 1 and 4 in the pop-up and 3 in the menu button; the separator was not
    // reported.
    EXPECT_EQ(heard.size(), 3u);
}

// Whether any pixel of a row of the window, from h to h + width, is unlike `like`; `dark` asks
// for a pixel of text instead.
bool row_has(int window, int v, int h, int width, RGBColor like, bool dark) {
    for (int x = h; x < h + width; ++x) {
        RGBColor c;
        // A pixel that can't be read is passed over, so a row with no readable pixel counts as
        // having none.
        if (!test_shown_pixel(window, x, v, c)) continue;
        // Dark needs all three components under 0x6000, and `like` plays no part; otherwise one
        // differing component is enough.
        if (dark ? (c.red < 0x6000 && c.green < 0x6000 && c.blue < 0x6000)
                 : (c.red != like.red || c.green != like.green || c.blue != like.blue))
            return true;
    }
    return false;
}

TEST_F(CommonControls, APopUpShowsItsTitleLeftOfTheBox) {
    ASSERT_TRUE(menu_create(1502, "Fields") || menu_exists(1502));
    menu_clear(1502);
    menu_append(1502, "Description");
    // The title is given 70 of the width, so this box should start at 10 + 70 = 80; the second
    // pop-up has no title and its box starts at 10.
    ASSERT_EQ(create_popup_button(6, 613, make_rect(10, 10, 34, 260), 1502, "Field ", 70), 0);
    ASSERT_EQ(create_popup_button(6, 614, make_rect(50, 10, 74, 260), 1502), 0);
    set_control_value(6, 613, 1);
    set_control_value(6, 614, 1);
    test_pump_events(20);
    EXPECT_EQ(control_text(6, 613), "Field ");
    EXPECT_EQ(control_text(6, 614), "");

    RGBColor ground;
    // The point h 5, v 45 lies left of both pop-ups and between them (34 to 50), so it gives the
    // bare window colour.
    ASSERT_TRUE(test_shown_pixel(6, 5, 45, ground));
    // The title's words are drawn where the untitled pop-up has its box's edge; the titled box
    // starts after them.
    EXPECT_TRUE(row_has(6, 22, 10, 62, ground, true));
    EXPECT_FALSE(row_has(6, 22, 10, 3, ground, false));
    EXPECT_TRUE(row_has(6, 62, 10, 3, ground, false));
    EXPECT_TRUE(row_has(6, 22, 80, 3, ground, false));

    // With the title emptied the box moves back to the left edge, where row 22 showed only the
    // ground before.
    set_control_text(6, 613, "");
    test_pump_events(20);
    EXPECT_TRUE(row_has(6, 22, 10, 3, ground, false));
    EXPECT_TRUE(heard.empty());
}

TEST_F(CommonControls, AComboBoxIsTextOverAList) {
    ASSERT_EQ(create_combo_box(6, 607, make_rect(10, 10, 40, 300), {"Visa", "Cash"}), 0);
    EXPECT_EQ(combo_choices(6, 607), (std::vector<std::string>{"Visa", "Cash"}));
    set_control_text(6, 607, "Caf\x8e"); // Mac Roman e-acute
    EXPECT_EQ(control_text(6, 607), "Caf\x8e");
    // A text that matches no choice leaves the value at 0.
    EXPECT_EQ(control_value(6, 607), 0);
    // Choosing an item sets text and value together, and is the one act reported; the text set by
    // the program was not.
    test_choose_control_item(6, 607, 2);
    EXPECT_EQ(control_text(6, 607), "Cash");
    EXPECT_EQ(control_value(6, 607), 2);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(CommonControls, TabPanesShowThePaneOfTheirValue) {
    ASSERT_EQ(create_tab_panes(6, 608, make_rect(10, 10, 390, 590), {"One", "Two", "Three"}), 0);
    ASSERT_EQ(create_check_box(6, 609, make_rect(100, 40, 120, 200), "In pane two"), 0);
    // Panes count from 1. Embedding must not shift the control: its bounds are still asked for and
    // given in window coordinates, not the pane's.
    embed_in_pane(6, 608, 2, 609);
    EXPECT_EQ(control_bounds(6, 609), make_rect(100, 40, 120, 200)); // its place in the window
    EXPECT_EQ(control_value(6, 608), 1);
    EXPECT_TRUE(pane_visible(6, 608, 1));
    EXPECT_FALSE(pane_visible(6, 608, 2));
    set_control_value(6, 608, 2);
    EXPECT_FALSE(pane_visible(6, 608, 1));
    EXPECT_TRUE(pane_visible(6, 608, 2));
    EXPECT_TRUE(heard.empty());
    test_click_tab(6, 608, 3);
    EXPECT_EQ(control_value(6, 608), 3);
    EXPECT_TRUE(pane_visible(6, 608, 3));
    EXPECT_FALSE(pane_visible(6, 608, 2));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(control_maximum(6, 608), 3);
}

TEST_F(CommonControls, MultiLineEditsAndGroupBoxes) {
    // Lines are parted by a carriage return, and the text must come back with it unchanged.
    ASSERT_EQ(create_multiline_edit(6, 610, make_rect(10, 10, 100, 300), "Line one\rLine two"), 0);
    EXPECT_EQ(control_text(6, 610), "Line one\rLine two");
    set_control_text(6, 610, "A\rB\rC");
    EXPECT_EQ(control_text(6, 610), "A\rB\rC");
    ASSERT_EQ(create_group_box(6, 611, make_rect(120, 10, 300, 300), "Receipt"), 0);
    EXPECT_EQ(control_kind(6, 611), ControlKind::GroupBox);
    ASSERT_EQ(create_group_box(6, 612, make_rect(120, 310, 300, 590), ""), 0);
    hide_control(6, 611);
    EXPECT_FALSE(control_visible(6, 611));
}

} // namespace
