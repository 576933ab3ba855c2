// Menu and button state for the window in front, its tab and the modes.
#include "common/dates.h"
#include "common/front_window.h"
#include "common/open_order.h"
#include "common/session_state.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/designer_state.h"
#include "drawer/authorisation_window.h"
#include "drawer/edit_mode.h"
#include "drawer/session_files.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "reports/report_browser.h"
#include "shell/menu_bar.h"
#include "shell/menu_state.h"
#include "shell/toolbars.h"
#include "storage/preferences.h"
#include "touchkeys/touchkeys_state.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using Item = std::pair<int16_t, int16_t>;

// Checks which menu items and toolbar buttons come out enabled, retitled or ticked for a given
// window, tab and mode. The tests write the program's global state, call an update such as
// update_menu or update_buttons with a window number, then read the result back from the
// platform's menus and controls. The menus are built once for the whole suite, so titles and ticks
// carry over from test to test; only the globals listed in SetUp start fresh. A test must
// therefore set its state first and run an update before it reads an item.
class MenuState : public ::testing::Test {
protected:
    static void SetUpTestSuite() { menu_init(); }
    // The baseline is the order tab with no order, no drawer session, a closed session and both
    // modes off. gOutineLayout, g_windowopen_A and g_browser_header are not reset here, so a test
    // that depends on one has to set it itself.
    void SetUp() override {
        gAT = kSalesOrderTab;
        gLM = gEM = 0;
        gSM = 0;
        g_orderstatus = 0;
        g_update_order = 0;
        g_assign_keypad = 0;
        g_drawer_started = 0;
        g_bistal = 0;
        g_invoice_print_form = 1;
        g_so_print_layout = 1;
        g_sessionstatus = "Closed";
        g_pref_A.fill(0);
        g_prefstring_A.fill("");
    }
    static bool on(int16_t m, int16_t i) { return platform::menu_item_enabled(m, i); }
    static std::string title(int16_t m, int16_t i) { return platform::menu_item_title(m, i); }
    // Every enabled item of the reset ranges (File 1-13, Edit 1-17, Command 1-27, Document 1-14,
    // Database 1-18), separators left out.
    static std::set<Item> enabled_in_reset_ranges() {
        std::set<Item> out;
        // Menu number first, last item second: {3, 27} walks items 1 to 27 of menu 3. Menu 100 is
        // outside these ranges, so its items are checked one by one in the tests that need them.
        const std::pair<int16_t, int16_t> ranges[] = {{1, 13}, {2, 17}, {3, 27}, {4, 14}, {5, 18}};
        for (auto [m, last] : ranges)
            for (int16_t i = 1; i <= last; ++i)
                if (!platform::menu_item_is_separator(m, i) && on(m, i)) out.insert({m, i});
        return out;
    }
};

TEST_F(MenuState, TouchKeyEditorLeavesOnlyCloseAndClipboard) {
    g_assign_keypad = 1;
    update_menu(1);
    // Comparing whole sets catches an item wrongly left on as well as one wrongly turned off. An
    // item newly allowed in the touch-key editor must be added here.
    EXPECT_EQ(enabled_in_reset_ranges(), (std::set<Item>{{1, 3}, {2, 4}, {2, 5}, {2, 6}}));
}

TEST_F(MenuState, PostedOrderOnTheOrderTab) {
    // Status 2 is the posted order and 1 the active one. The next test runs the same window and
    // tab with status 1, and the two sets of expectations differ mainly through that value.
    g_orderstatus = 2;
    update_menu(1);
    EXPECT_TRUE(on(3, 7));
    EXPECT_EQ(title(3, 7), "Start a New Order");
    EXPECT_TRUE(on(3, 14));
    for (int16_t i : {8, 9, 12, 13, 15})
        EXPECT_FALSE(on(3, i)) << i;
    // The record-window step then offers Quick Add again and Options, as its rules say.
    EXPECT_EQ(title(3, 10), "Quick Add Items to Order");
    EXPECT_TRUE(on(2, 17));
    // Edit item 17 is shared between windows: it returns a posted order here, and opens or closes
    // the session when the window is 36. Its title has to be set along with its enabled state.
    EXPECT_EQ(title(2, 17), "Return Order\xC9");
    EXPECT_EQ(title(2, 11), "Delete this Order");
    // update_menu leaves the window number it was given in this global.
    EXPECT_EQ(g_last_window_menu, 1);
}

TEST_F(MenuState, ActiveOrderOnTheOrderTab) {
    g_orderstatus = 1;
    // The order's status and its unsaved changes are separate globals; both are needed here
    // because Save is checked along with the order commands.
    g_update_order = 1;
    update_menu(1);
    EXPECT_TRUE(on(1, 5)); // Save, for unsaved changes
    // Item 11 is left out of the list, so this test makes no promise about it.
    for (int16_t i : {7, 8, 9, 10, 12, 13, 14, 15})
        EXPECT_TRUE(on(3, i)) << i;
    EXPECT_EQ(title(3, 8), "Select New Contact for this Order");
    EXPECT_FALSE(on(2, 17));
    EXPECT_EQ(title(3, 17), "Contact's Transaction History");
}

TEST_F(MenuState, FinishTheOrderOnPaymentsButNotOnHome) {
    g_orderstatus = 1;
    gAT = kPaymentsTab;
    // Window and order status stay the same for both updates and only gAT changes. The second call
    // must therefore undo what the first enabled: items 14 and 15 go off and item 7 comes on.
    update_menu(1);
    EXPECT_TRUE(on(3, 15));
    EXPECT_TRUE(on(3, 14));
    EXPECT_FALSE(on(3, 7));
    // Command item 10 is retitled by context: quick add on the order tab, recall on payments, and
    // the current order from the items window once a drawer session has started.
    EXPECT_EQ(title(3, 10), "Recall the Last Order Viewed");
    gAT = kHomeTab;
    update_menu(1);
    EXPECT_FALSE(on(3, 15));
    EXPECT_FALSE(on(3, 14));
    EXPECT_TRUE(on(3, 7));
    EXPECT_TRUE(on(3, 2));
}

TEST_F(MenuState, RecordTabsRetitleTheirCommands) {
    struct Case {
        int16_t window, tab, menu, item;
        const char* title;
        bool enabled;
    };
    // The rows run one after another with no reset between them, so each update has to replace the
    // titles left by the row before. Titles are compared exactly, including the trailing space in
    // "View Last Order ".
    const Case cases[] = {
        {2, 1, 2, 11, "Delete this Item", false},
        {2, 1, 3, 13, "Add this Item to the Current Order", true},
        {2, 1, 3, 17, "View Item's Transaction History", true},
        {3, 2, 2, 11, "Delete this Contact", false},
        {3, 2, 3, 8, "Assign this Contact to Current Order", true},
        {3, 2, 2, 16, "Field Drop-down List", false}, // edit mode off
        {1, 9, 3, 10, "View Last Order ", true},
    };
    for (const Case& c : cases) {
        gAT = c.tab;
        update_menu(c.window);
        EXPECT_EQ(title(c.menu, c.item), c.title) << c.window << " " << c.tab;
        EXPECT_EQ(on(c.menu, c.item), c.enabled) << c.title;
    }
    gAT = kItemsTab;
    update_menu(2);
    EXPECT_FALSE(on(3, 7)); // no drawer session: no new order, no Show Order
    EXPECT_FALSE(on(3, 10));
    // Only the drawer flag changes before the next update, so it alone accounts for item 7 coming
    // on and item 10 becoming "Show Current Order".
    g_drawer_started = 1;
    update_menu(2);
    EXPECT_TRUE(on(3, 7));
    EXPECT_EQ(title(3, 10), "Show Current Order");
    // Edit mode is the single change here. Edit item 16, which was off in the contact row of the
    // table above, is now expected on.
    gEM = 1;
    update_menu(2);
    EXPECT_TRUE(on(2, 16));
    EXPECT_TRUE(on(2, 15));
    EXPECT_EQ(title(2, 10), "Edit Last Selected Field ");
    EXPECT_TRUE(platform::menu_item_checked(2, 9)); // Edit Mode carries its mark
}

TEST_F(MenuState, LayoutModeLeavesOnlyRefreshInTheCommandMenu) {
    gAT = kItemsTab;
    gLM = 1;
    update_menu(2);
    for (int16_t i = 1; i <= 27; ++i) {
        // Separators are passed over, as they are no commands and their enabled state is not part
        // of the rule.
        if (!platform::menu_item_is_separator(3, i)) {
            EXPECT_EQ(on(3, i), i == 19) << i;
        }
    }
    // Save is on although g_update_order is 0, so in layout mode it does not wait for unsaved
    // changes to an order.
    EXPECT_TRUE(on(1, 5));
    EXPECT_FALSE(on(5, 1));
}

TEST_F(MenuState, DocumentLayoutPrintForms) {
    g_invoice_print_form = 3;
    update_menu(4);
    EXPECT_TRUE(platform::menu_item_checked(100, 23));
    // g_bistal is still 0 at this point, and the four remote receipt forms are unavailable without
    // it.
    for (int16_t i : {25, 26, 27, 28})
        EXPECT_FALSE(on(100, i)) << i;

    g_bistal = 1;
    // The filter texts become part of the item titles: the printer 3 filter "Kitchen" appears in
    // item 25 and the printer 5 filter "Patio" in item 27.
    g_prefstring_A[kPrefPrinter3Filter] = "Kitchen";
    g_prefstring_A[kPrefPrinter4Filter] = "Bar";
    g_prefstring_A[kPrefPrinter5Filter] = "Patio";
    g_invoice_print_form = 12; // outside 1-8
    g_so_print_layout = 2;
    update_menu(4);
    // The update writes to the global as well as to the menu: the unusable 12 has been replaced by
    // 2 once update_menu returns.
    EXPECT_EQ(g_invoice_print_form, 2);
    EXPECT_TRUE(platform::menu_item_checked(100, 21));
    EXPECT_EQ(title(100, 25), "5 - Remote Kitchen receipt ");
    EXPECT_EQ(title(100, 27), "7 - Remote Patio receipt ");
    EXPECT_TRUE(on(100, 28));
}

TEST_F(MenuState, CashDrawerWindowNamesTheSessionStep) {
    update_menu(36);
    // SetUp left g_sessionstatus at "Closed", so the item offers to start a session. The choice
    // follows that text, not the g_drawer_started flag, which stays 0 throughout this test.
    EXPECT_EQ(title(2, 17), "Start a New Session\xC9");
    g_sessionstatus = "Open";
    update_menu(36);
    EXPECT_EQ(title(2, 17), "Close the Current Session\xC9");
    EXPECT_TRUE(on(2, 17));
}

TEST_F(MenuState, HelpTagsAndSmallOperations) {
    g_pref_A[kPrefHelpTags] = 1;
    update_menu(7);
    EXPECT_EQ(title(4, 13), "Help Tags Enabled");
    EXPECT_TRUE(platform::menu_item_checked(4, 13));
    g_pref_A[kPrefHelpTags] = 0;
    update_menu(7);
    EXPECT_EQ(title(4, 13), "Enable Help Tags");
    EXPECT_FALSE(platform::menu_item_checked(4, 13));
    // Outline Fields is marked exactly while fields are outlined, whatever the order layout's
    // own preference says.
    g_pref_A[kPrefAutoAdjustOrderLayout] = 1;
    // The preference stays at 1 for both passes, so the pass with outlined at 0 is the one that
    // would fail if the tick followed the preference.
    for (int16_t outlined : {0, 1}) {
        gOutineLayout = outlined;
        update_menu(1);
        EXPECT_EQ(platform::menu_item_checked(4, 15), outlined == 1) << outlined;
    }
    // Put back by hand because SetUp does not reset it, and later tests would otherwise start with
    // fields outlined.
    gOutineLayout = 0;
    handlemenu_undo();
    EXPECT_EQ(title(2, 1), "Undo");
    EXPECT_FALSE(on(2, 1));
    // setmenu100 turns on items 21 to 28 even with g_bistal at 0, whereas update_menu for window 4
    // keeps 25 to 28 off in that state.
    setmenu100();
    for (int16_t i = 21; i <= 28; ++i)
        EXPECT_TRUE(on(100, i));
}

// The floating toolbar: shown buttons follow the rules, hidden buttons are left alone.
TEST_F(MenuState, FloatingToolbarButtons) {
    ASSERT_EQ(platform::create_window(41, platform::WindowKind::FloatingPalette,
                                      platform::make_rect(100, 100, 200, 900), "Toolbar"),
              0);
    // Creates 18 buttons, 9000 to 9017, each 38 wide in a step of 40. The last ends at 17 * 40 +
    // 38 = 718, within the window's width of 800.
    for (int k = 0; k <= 17; ++k)
        platform::create_control(41, 9000 + k, platform::ControlKind::BevelButton,
                                 platform::make_rect(0, k * 40, 40, k * 40 + 38));
    SetToolbarIcons();
    // The toolbar's open flag is separate from the platform window, and the button updates go by
    // the flag. Without this line the checks below would see the buttons just as they were
    // created.
    g_windowopen_A[kFloatingToolbarWindow] = 1;

    g_orderstatus = 0;
    update_buttons(1);
    EXPECT_TRUE(platform::control_enabled(41, 9001));  // Items
    EXPECT_FALSE(platform::control_enabled(41, 9003)); // Sales: no drawer session
    EXPECT_FALSE(platform::control_enabled(41, 9009)); // Delete: no order
    EXPECT_TRUE(platform::control_enabled(41, 9017));  // Edit Mode
    EXPECT_TRUE(platform::control_enabled(41, 9004));  // hidden: left as it was

    gEM = 1;
    g_orderstatus = 1;
    g_drawer_started = 1;
    update_buttons(1);
    EXPECT_TRUE(platform::control_enabled(41, 9003));
    EXPECT_TRUE(platform::control_enabled(41, 9009));
    EXPECT_TRUE(platform::control_enabled(41, 9015));

    // Edit mode, the active order and the drawer session all remain set, so layout mode is what
    // turns the Items button off.
    gLM = 1;
    update_buttons(2);
    EXPECT_FALSE(platform::control_enabled(41, 9001));
    EXPECT_TRUE(platform::control_enabled(41, 9010));

    buttontext(9010, 0);
    EXPECT_FALSE(platform::control_enabled(41, 9010));
    // The button is off when 3 is tried, so this shows that 3 does not enable it; the case of a
    // button that is already on is not covered.
    buttontext(9010, 3); // 3 and 4 change nothing
    EXPECT_FALSE(platform::control_enabled(41, 9010));
    buttontext(9010, 1);
    EXPECT_TRUE(platform::control_enabled(41, 9010));

    g_windowopen_A[kFloatingToolbarWindow] = 0; // a closed toolbar is skipped
    buttontext(9010, 0);
    // The last effective call enabled the button. The 0 just passed would have disabled it had the
    // flag still been set.
    EXPECT_TRUE(platform::control_enabled(41, 9010));
    platform::close_window(41);
}

} // namespace

namespace {

// Customize and Save Layout change the report layout: edit mode only. The dates, the range
// pop-up and Export are the owner's out of edit mode too.
TEST_F(MenuState, ReportBrowserEditButtonsOnlyInEditMode) {
    ASSERT_EQ(platform::create_window(61, platform::WindowKind::Document,
                                      platform::make_rect(40, 40, 500, 900), "Report"),
              0);
    const int buttons[] = {1610, 1611, 1612, 19, 20, 21, 22, 5004};
    // The buttons share one rectangle, since only their enabled state is read and nothing clicks
    // or draws them.
    for (int b : buttons)
        platform::create_control(61, b, platform::ControlKind::PushButton,
                                 platform::make_rect(0, 0, 20, 60), "B");
    g_browser_header = 1;
    update_menu(61);
    // Before edit mode the expectation is false for 1610 and 1611 and true for the other six, such
    // as 19 or 5004.
    for (int b : buttons)
        EXPECT_EQ(platform::control_enabled(61, b), b != 1610 && b != 1611) << b;
    EXPECT_FALSE(on(100, 4)); // Customize Reports
    gEM = 1;
    update_menu(61);
    for (int b : buttons)
        EXPECT_TRUE(platform::control_enabled(61, b)) << b;
    // Menu item 4 of menu 100 follows the same mode as the two buttons, so a change to the rule
    // has to reach both places.
    EXPECT_TRUE(on(100, 4));
    EXPECT_EQ(title(100, 8), "Show Report View");
    platform::close_window(61);
}

} // namespace
