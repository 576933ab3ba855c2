// Help tags: which string list and entry explain a cell or a control, and the tag a person sees
// when resting the pointer on a cell or a control, holding Ctrl and moving away.
#include "designer_fixture.h"

#include "common/app_resources.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/help_tags.h"
#include "layout/hit_testing.h"
#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/testing_gui.h"
#include "platform/toolbar.h"
#include "platform/windows.h"
#include "reports/list_windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/preferences.h"
#include "touchkeys/keypad_file.h"

using namespace designer_test;

namespace {

constexpr int kPriceCell = 3;       // the item's price: string 3 of list 1001
constexpr int kNoHelpCell = 12;     // no string in list 1001
constexpr int kNextButtonCell = 18; // the item window's Next: string 18 of list 2001

// The fixture puts three labelled or unlabelled cells on the item window and makes that window and
// tab current. Tests either ask help_tag_source which string applies, or move a simulated pointer
// and read the tag that appears. Rectangles are given as top, left, bottom, right, but pointer
// positions as horizontal, then vertical: the price cell covers 30 to 230 across and 40 to 70
// down, so (100, 55) lies in it.
class HelpTagsTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        forget_app_resources();
        // Tags are made only with this preference on; the control test turns it off to show that.
        g_pref_A[kPrefHelpTags] = 1;
        front(kItemsWindow);
        gAT = kItemsTab;
        place(kPriceCell, kItemsLayer, 40, 30, 70, 230);
        place(kNoHelpCell, kItemsLayer, 100, 30, 130, 230);
        // Buttons live on the layer ten above the data cells, and their labels on the tab number
        // plus ten.
        place(kNextButtonCell, kItemsLayer + 10, 300, 300, 340, 420);
        set_field_label(kPriceCell, kItemsTab, "Price");
        set_field_label(kNextButtonCell, kItemsTab + 10, "Next");
    }
    // The tag and the simulated pointer belong to the platform layer, so they are cleared here
    // before the next test starts.
    void TearDown() override {
        platform::hide_help_tag();
        platform::test_clear_mouse();
        DesignerTest::TearDown();
    }
    // Rests the pointer at a point of the item window, as the main loop sees a move.
    static void rest_at(int h, int v) {
        platform::test_set_mouse(kItemsWindow, h, v, false);
        mouse_in_cell();
        platform::test_pump_events(60);
    }
    // Gives the text alone, and an empty string when no tag is up; the position is dropped.
    static std::string shown() {
        int x = 0, y = 0;
        return platform::shown_help_tag(x, y);
    }
};

TEST_F(HelpTagsTest, ListsAndEntriesByCellAndWindow) {
    // A row with a control number other than 0 is explained by the control and the front window,
    // the others by the cell and the tab. In the cell rows the list is 1000 plus the tab, or 2000
    // plus the tab when a button was clicked: tab 1 gives 1001 or 2001. List 0 means no help.
    struct Case {
        int control, cell, front, tab, button;
        int list, index;
        // A null detail leaves the detail text unchecked for that row. The number is padded to
        // three places, hence "#  3" but "# 18".
        const char* detail;
    } cases[] = {
        {0, 3, 2, 1, 0, 1001, 3, "Data - Price - #  3"},
        {0, 18, 2, 1, 1, 2001, 18, "Control - Next - # 18"},
        {0, 150, 2, 1, 0, 1001, 0, "Data -  - #  0"}, // beyond 100: cell 0
        {0, 3, 5, 4, 0, 1004, 3, nullptr},
        {0, 3, 7, 1, 0, 0, 0, nullptr}, // not a record window
        {0, 3, 1, 9, 0, 0, 0, nullptr}, // seating tab
        {12, 0, 1, 1, 0, 3002, 12, " button  12"},
        {12, 0, 3, 2, 0, 3000, 12, nullptr},
        {12, 0, 1, 3, 0, 3001, 12, nullptr},
        {12, 0, 5, 4, 0, 3003, 12, nullptr},
        {12, 0, 1, 6, 0, 0, 0, nullptr},
        {5, 0, kListWindow, 1, 0, 3020, 5, nullptr},
        {46, 0, kPreferencesWindow, 1, 0, 3006, 46, nullptr},
        {6012, 0, kHomeWindow, 6, 0, 3037, 12, " button  6012"},
        {4, 0, kAddToOrderWindow, 3, 0, 3005, 4, nullptr},
        {16, 0, kSessionWindow, 3, 0, 3036, 16, nullptr},
        {504, 0, kFindWindow, 1, 0, 3052, 4, nullptr},
        {3, 0, kReportBrowserWindow, 1, 0, 3061, 3, nullptr},
        {50, 0, 0, 1, 0, 3099, 50, nullptr},
        {150, 0, 0, 1, 0, 0, 0, nullptr},
        {5, 0, kPrintLabelsWindow, 1, 0, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.control) + "/" + std::to_string(c.cell) + " in " +
                     std::to_string(c.front));
        // Set for every row, also to 0, so that the button of an earlier row does not send a data
        // cell to the button list.
        g_controlrect_clicked = int16_t(c.button);
        const HelpTagSource s = help_tag_source(c.control, c.cell, c.front, c.tab);
        EXPECT_EQ(s.list, c.list);
        EXPECT_EQ(s.index, c.index);
        if (c.detail) {
            EXPECT_EQ(s.detail, c.detail);
        }
    }
    // Follows one source through to its text. Control 6012 of the home window becomes entry 12 of
    // list 3037, while the detail keeps the full number.
    EXPECT_EQ(help_tag_text(help_tag_source(6012, 0, kHomeWindow, 6)),
              "Finds an order by its number or customer.");
}

TEST_F(HelpTagsTest, TheOrderWindowsTouchKeysTakeTheirKeysHelp) {
    g_controlrect_clicked = 1;
    // Cell 68 is the last one that counts as a touch key here, since 69 does not. Cell 30 stops
    // being one in the item window, so the window and tab matter as well as the number.
    for (int cell : {20, 30, 68}) {
        const HelpTagSource s = help_tag_source(0, cell, kSellingWindow, kSalesOrderTab);
        EXPECT_TRUE(s.touch_key) << cell;
        EXPECT_EQ(help_tag_text(s), extract_touchkeyhelp(cell));
    }
    // The key's own help must differ from the plain string for the same cell. If both were equal,
    // the loop above could not tell which source was used.
    EXPECT_NE(help_tag_text(help_tag_source(0, 30, kSellingWindow, kSalesOrderTab)),
              app_resource_string(2003, 30));
    EXPECT_FALSE(help_tag_source(0, 69, kSellingWindow, kSalesOrderTab).touch_key);
    EXPECT_FALSE(help_tag_source(0, 30, kItemsWindow, kItemsTab).touch_key);
}

TEST_F(HelpTagsTest, RestingOnACellShowsItsTagBelowAndCentredAndCtrlShowsTheDetail) {
    rest_at(100, 55);
    int x = 0, y = 0;
    EXPECT_EQ(platform::shown_help_tag(x, y), app_resource_string(1001, kPriceCell));
    EXPECT_EQ(g_last_help, kPriceCell);
    // The tag's position is on the screen and the cell's is in the window, so the window's corner
    // is added. The cell ends at 70, which allows the tag a gap of up to 20. Its middle is (30 +
    // 230) / 2 = 130, and a centred tag has to start to the left of that.
    const platform::Rect w = platform::window_bounds(kItemsWindow);
    EXPECT_GE(y, w.top + 70); // below the cell
    EXPECT_LT(y, w.top + 90);
    EXPECT_GT(x, w.left + 30 - 200);
    EXPECT_LT(x, w.left + 130); // centred under it

    // Only the modifier changes and events are pumped; the pointer stays put. The tag already
    // showing must therefore change its own text, and change back on release.
    platform::test_set_modifiers(platform::kCommandModifier);
    platform::test_pump_events(120);
    EXPECT_EQ(shown(), "Data - Price - #  3");
    platform::test_set_modifiers(0);
    platform::test_pump_events(120);
    EXPECT_EQ(shown(), app_resource_string(1001, kPriceCell));

    // The pointer leaves the cell: the tag goes.
    platform::test_set_mouse(kItemsWindow, 400, 200, false);
    platform::test_pump_events(120);
    EXPECT_EQ(shown(), "");
}

TEST_F(HelpTagsTest, AKeyOrAClickTakesTheTagAway) {
    rest_at(100, 55);
    // Makes sure a tag is up first, or the empty text after the key press would prove nothing.
    ASSERT_NE(shown(), "");
    platform::test_press_key(kItemsWindow, 'a');
    EXPECT_EQ(shown(), "");
    // A cell gets one attempt until another is remembered, so without this reset the second rest
    // on the price cell would show no tag.
    g_last_help = 0;
    rest_at(100, 55);
    ASSERT_NE(shown(), "");
    platform::test_click(kItemsWindow, 500, 380);
    EXPECT_EQ(shown(), "");
}

TEST_F(HelpTagsTest, NoTagWithoutTextInLayoutModeOrInTheBackground) {
    rest_at(100, 110); // a cell whose help is empty
    EXPECT_EQ(shown(), "");
    // The cell is remembered even though it had nothing to show, so it is not tried again while
    // the pointer stays.
    EXPECT_EQ(g_last_help, kNoHelpCell);

    // One attempt per cell: staying on the price cell makes no second tag.
    rest_at(100, 55);
    ASSERT_NE(shown(), "");
    platform::hide_help_tag();
    // The point moved but is still inside the price cell, so this counts as the same visit.
    rest_at(120, 60);
    EXPECT_EQ(shown(), "");

    // Forgets the cell, so that layout mode alone explains why no tag appears in the next call.
    g_last_help = 0;
    gLM = 1;
    makehelptag(0, 0, kPriceCell, kItemsLayer);
    EXPECT_EQ(shown(), "");
    gLM = 0;
    g_program_active = 0;
    makehelptag(0, 0, kPriceCell, kItemsLayer);
    EXPECT_EQ(shown(), "");
    g_program_active = 1;
    // Nothing was reset since the two refused calls, yet the tag appears. A refused call must not
    // mark the cell as already explained.
    makehelptag(0, 0, kPriceCell, kItemsLayer);
    EXPECT_NE(shown(), "");
}

TEST_F(HelpTagsTest, AControlsTagFollowsThePreference) {
    front(kHomeWindow);
    ASSERT_EQ(platform::create_control(kHomeWindow, 6012, platform::ControlKind::PushButton,
                                       platform::make_rect(200, 100, 240, 220), "Find"),
              0);
    platform::show_control(kHomeWindow, 6012);
    // The control spans 100 to 220 across and 200 to 240 down, so the pointer rests inside it.
    platform::test_set_mouse(kHomeWindow, 150, 220, false);
    g_pref_A[kPrefHelpTags] = 0;
    convert_button(6012);
    EXPECT_EQ(shown(), "");
    g_pref_A[kPrefHelpTags] = 1;
    convert_button(6012);
    EXPECT_EQ(shown(), "Finds an order by its number or customer.");
    platform::test_set_modifiers(platform::kCommandModifier);
    platform::test_pump_events(120);
    EXPECT_EQ(shown(), " button  6012");
    // Lets the key go again, so that it is not still held when a later test reads a tag.
    platform::test_set_modifiers(0);
}

} // namespace

namespace {

// Builds each window from its real description, so a control added there without a help string
// makes this test fail.
TEST_F(HelpTagsTest, TheListWindowsAndTheReportBrowserExplainTheirControls) {
    const struct {
        const char* description;
        int window;
        int rest_on; // a control the pointer rests on
    } windows[] = {
        {"Items", kItemListWindow, 1132},
        {"Contacts", kContactListWindow, 2133},
        {"SmallOrderList", kOrderListWindow, 1604},
        {"Reports", kReportBrowserWindow, 5007},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.description);
        const ListWindowDescription* d = list_window_description(w.description);
        ASSERT_NE(d, nullptr);
        build_from_description(w.window, *d,
                               platform::make_rect(60, 60, 60 + d->height, 60 + d->width));
        opened.push_back(w.window);
        for (const ListControl& c : d->controls) {
            // The browser, the report's hidden focus field and its two emptied lines show none.
            if (c.kind == ListControlKind::Browser ||
                (w.window == kReportBrowserWindow &&
                 (c.number == 2 || c.number == 32 || c.number == 33)))
                continue;
            // Fewer than five characters counts as missing help; the control's number is printed
            // to show which one lacks it.
            EXPECT_GE(help_tag_text(help_tag_source(c.number, 0, w.window, gAT)).size(), 5u)
                << c.number;
        }
        platform::show_window(w.window);
        platform::select_window(w.window);
        // The pointer goes to the middle of the control, and the tag must match what
        // help_tag_source finds for the same number.
        const platform::Rect r = platform::control_bounds(w.window, w.rest_on);
        platform::test_set_mouse(w.window, (r.left + r.right) / 2, (r.top + r.bottom) / 2, false);
        convert_button(w.rest_on);
        const std::string text = shown();
        EXPECT_EQ(text, help_tag_text(help_tag_source(w.rest_on, 0, w.window, gAT)));
        EXPECT_GE(text.size(), 5u);
        platform::hide_help_tag();
    }
    // The browser's list keeps this entry under its full number, 5011, unlike the home window's
    // 6012, which is looked up as 12.
    EXPECT_EQ(app_resource_string(3061, 5011), "Chooses the report to run.");
}

} // namespace
