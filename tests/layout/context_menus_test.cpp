// Context menus: which menu a context click shows and with which items enabled, and what the
// choices do.
#include "click_fixture.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/report_state.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "layout/context_menus.h"
#include "layout/hit_testing.h"
#include "layout/layout_state.h"
#include "orders/add_item_window.h"
#include "orders/line_repricing.h"
#include "orders/order_entry.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/menus.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/menu_bar.h"
#include "storage/cell_tables.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <functional>
#include <string>
#include <vector>

using namespace platform;
using namespace layout_test;

namespace {

// Before any menu exists: filling the browser's search-column menu stops at once.
TEST(SearchColumnMenu, FillingItWhileItDoesNotExistStops) {
    // Menus stay once built, so a run in which another test has already called menu_init cannot
    // show this case.
    if (menu_exists(kSearchColumnMenu)) GTEST_SKIP() << "the menus were built earlier";
    build_browser_menu(); // returns: before the mend it appended forever
    EXPECT_FALSE(menu_exists(kSearchColumnMenu));
}

// Calls HandleContextMenu without a real click. A test starts from fresh() and sets its modes,
// context() writes the globals the hit test would leave, and shown() reads the menu from the
// recorded routes. The popup's answer is set beforehand, with dismissal as the default.
class ContextMenus : public ClickTest {
protected:
    void SetUp() override {
        ClickTest::SetUp();
        if (!menu_exists(1000)) menu_init();
        fresh();
    }
    void TearDown() override {
        g_line_selected_A.fill(0);
        gLM = 0;
        ClickTest::TearDown();
    }
    // Puts the click, mode and security globals back to a plain state on the order tab. It also
    // releases the keys and resets the popup answer, so a test must set both after calling it.
    void fresh() {
        routes().clear();
        reset_command_queue();
        gLM = 0;
        gEM = 0;
        gAT = kSalesOrderTab;
        g_orderstatus = 1;
        g_block_contextual = 0;
        g_repeat_listitem = 0;
        g_repeat_list_column = 0;
        g_repeat_listclick = 0;
        g_last_clicked = 0;
        g_lastcell = 0;
        g_cell_clicked = 0;
        g_the_layer = 0;
        gTPClicked = 0;
        g_security_enabled = 0;
        g_authenticated = 0;
        hold(0);
        test_menu_popup_answer(0, 0); // dismissed, unless a case chooses
    }
    // The contextual menu the last call showed (0 none).
    static int shown() {
        return argument_of("contextual menu") < 0 ? 0 : argument_of("contextual menu");
    }
    // A context click as the hit test leaves it, then the menu.
    void context(int window, int last_clicked, int layer = 0) {
        // Numbers above 200 stand for controls, whose layer is ten above the tab's: 203 on tab 3
        // becomes cell 3 of layer 13, while field 5 stays cell 5 of layer 3. A caller can pass the
        // layer itself, as the report test does.
        if (layer == 0) layer = last_clicked > 200 ? gAT + 10 : gAT;
        front(window);
        g_last_clicked = int16_t(last_clicked);
        g_lastcell = int16_t(last_clicked > 200 ? last_clicked - 200 : last_clicked);
        g_cell_clicked = g_lastcell;
        g_the_layer = int16_t(layer);
        HandleContextMenu(window);
    }
};

TEST_F(ContextMenus, TheMenuFollowsWhatWasClicked) {
    struct Case {
        const char* what;
        int window, tab, last_clicked;
        std::function<void()> setup;
        int menu;
    };
    const std::vector<Case> cases = {
        {"empty selling window, secondary click", 1, 3, 0, [] {}, 0},
        {"empty selling window with Control", 1, 3, 0, [] { set_key_held(kVKControl, true); },
         1000},
        {"empty selling window in layout mode", 1, 3, 0, [] { gLM = 1; }, 1000},
        {"a field of the payments tab", 1, 4, 5, [] {}, 0},
        {"a field of the payments tab in layout mode", 1, 4, 5, [] { gLM = 1; }, 1001},
        {"order field 45", 1, 3, 45, [] {}, 0},
        {"order field 29", 1, 3, 29, [] {}, 0},
        {"order field 5", 1, 3, 5, [] {}, 1004},
        {"an item field", 2, 1, 5, [] {}, 1004},
        {"an item field in layout mode", 2, 1, 5, [] { gLM = 1; }, 1001},
        {"a control", 1, 3, 203, [] {}, 0},
        {"a control in layout mode", 1, 3, 203, [] { gLM = 1; }, 1002},
        {"a touch-key control with Control", 1, 3, 203,
         [] {
             // A 5 here makes control 3 a touch-key control; the loop sets it back to 0 since
             // fresh() does not.
             wfield_at(3, 3, 13) = 5;
             set_key_held(kVKControl, true);
         },
         1007},
        {"a touch key of the pad with Control", 1, 3, 221,
         [] {
             gTPClicked = 1;
             set_key_held(kVKControl, true);
         },
         1007},
        {"a touch key of the pad without", 1, 3, 221, [] { gTPClicked = 1; }, 0},
        {"the preferences window", 6, 3, 5, [] { set_key_held(kVKControl, true); }, 0},
        {"an order line's quantity", 1, 3, 101,
         [] {
             // On an order line the column decides the menu: 40 gives 1006, 45 gives 1008, 46
             // gives 1009, 42 gives 1003, and 47 none. The clicked cell is 101 in each of these
             // cases.
             g_repeat_listitem = 1;
             g_repeat_list_column = 40;
         },
         1006},
        {"an order line's discount", 1, 3, 101,
         [] {
             g_repeat_listitem = 1;
             g_repeat_list_column = 45;
         },
         1008},
        {"an order line's tax", 1, 3, 101,
         [] {
             g_repeat_listitem = 1;
             g_repeat_list_column = 46;
         },
         1009},
        {"an order line's column 47", 1, 3, 101,
         [] {
             g_repeat_listitem = 1;
             g_repeat_list_column = 47;
         },
         0},
        {"an order line's description", 1, 3, 101,
         [] {
             g_repeat_listitem = 1;
             g_repeat_list_column = 42;
         },
         1003},
        {"an order line off the order tab", 1, 4, 101,
         [] {
             g_repeat_listitem = 1;
             g_repeat_list_column = 42;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // fresh() comes before the tab and the setup, as it resets gAT and releases held keys.
        fresh();
        gAT = int16_t(c.tab);
        c.setup();
        context(c.window, c.last_clicked);
        EXPECT_EQ(shown(), c.menu);
        // Cleared even when no menu is shown, or the next click would be taken for one on an order
        // line.
        EXPECT_EQ(g_repeat_listitem, 0);
        wfield_at(3, 3, 13) = 0;
    }
}

// The click's point is in the window; the menu opens at that point of the screen, wherever the
// window stands.
TEST_F(ContextMenus, TheMenuOpensWhereTheWindowWasClicked) {
    front(1);
    platform::move_window(1, 120, 60);
    const platform::Rect frame = platform::window_bounds(1);
    gLM = 1;
    gX = 300;
    gY = 200;
    context(1, 203);
    ASSERT_EQ(shown(), 1002);
    int16_t x = 0, y = 0;
    test_last_contextual_point(x, y);
    EXPECT_EQ(x, frame.left + 300);
    EXPECT_EQ(y, frame.top + 200);
}

TEST_F(ContextMenus, EnabledItemsFollowTheOrderAndTheModes) {
    // With status 2, entries 3, 5 and 6 are off; fresh() returns the status to 1, and the same
    // menu must then have 5 and 6 on again.
    g_orderstatus = 2;
    g_repeat_listitem = 1;
    g_repeat_list_column = 42;
    context(1, 101);
    EXPECT_TRUE(menu_item_enabled(1003, 1));
    EXPECT_TRUE(menu_item_enabled(1003, 2));
    for (int i : {3, 5, 6})
        EXPECT_FALSE(menu_item_enabled(1003, int16_t(i))) << i;
    fresh();
    g_repeat_listitem = 1;
    g_repeat_list_column = 42;
    context(1, 101);
    EXPECT_TRUE(menu_item_enabled(1003, 5));
    EXPECT_TRUE(menu_item_enabled(1003, 6));

    fresh();
    gAT = kItemsTab;
    context(2, 5);
    EXPECT_FALSE(menu_item_enabled(1004, 5)) << "assigning a file needs edit mode";
    EXPECT_TRUE(menu_item_enabled(1004, 1));
    // Menu 1004 is the one shown here, yet entry 6 of menu 1001 has to be off as well.
    EXPECT_FALSE(menu_item_enabled(1001, 6)) << "deleting a field needs layout mode";
    fresh();
    gAT = kItemsTab;
    gEM = 1;
    context(2, 5);
    EXPECT_TRUE(menu_item_enabled(1004, 5));
    fresh();
    gLM = 1;
    gAT = kItemsTab;
    context(2, 5);
    EXPECT_TRUE(menu_item_enabled(1001, 6));
}

TEST_F(ContextMenus, ChoicesQueueTheirCommands) {
    // The position is the entry picked in the popup; menu and item are the command it queues. The
    // two numberings differ: entry 4 on a field queues item 2 of menu 1004, and entry 13 in layout
    // mode queues 273 with item 0.
    struct Case {
        const char* what;
        int last_clicked, position;
        std::function<void()> setup;
        int menu, item;
    };
    const std::vector<Case> cases = {
        {"Enable Edit Mode", 0, 1, [] { set_key_held(kVKControl, true); }, 1000, 2},
        {"Layout Mode", 0, 2,
         [] {
             set_key_held(kVKControl, true);
             menu_item_enable(1000, 2, true); // as the menus enable it for a designer
         },
         kLayoutMenu, 2},
        {"Show Matching Records", 5, 1, [] {}, 1004, -1},
        {"Drop-down List", 5, 3, [] { gEM = 1; }, 1000, 3},
        {"Open with", 5, 4, [] {}, 1004, 2},
        {"Change Field Label", 5, 13, [] { gLM = 1; }, 273, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        c.setup();
        test_menu_popup_answer(0, int16_t(c.position));
        gAT = kItemsTab;
        context(2, c.last_clicked, 1);
        EXPECT_EQ(g_menuNum, c.menu);
        EXPECT_EQ(g_menuItem, c.item);
    }
}

class LineMenus : public ContextMenus {
protected:
    void SetUp() override {
        ContextMenus::SetUp();
        for (int n = 1; n <= 3; ++n) {
            CFIndexSet(g_invoice_array, n, "ITEM\tItem\t\t\t\t\t\t\t1\r");
            logical_record_A[size_t(n)] = 1;
        }
        g_list_data_A[2][40] = "3";
    }
    void TearDown() override {
        for (int n = 1; n <= 200; ++n)
            CFIndexSet(g_invoice_array, n, "");
        for (int n = 1; n <= 3; ++n)
            logical_record_A[size_t(n)] = 0;
        g_list_data_A[2][40].clear();
        ContextMenus::TearDown();
    }
    // Chooses entry `position` of the menu of column `column` on line 2.
    void choose(int column, int position, bool secure = false) {
        fresh();
        g_security_enabled = int16_t(secure);
        g_repeat_listitem = 1;
        g_repeat_list_column = int16_t(column);
        g_repeat_listclick = 2;
        test_menu_popup_answer(0, int16_t(position));
        context(1, 101);
    }
};

TEST_F(LineMenus, QuantityDiscountAndTaxUpdateTheLineOnce) {
    choose(40, 4); // "3"
    // The argument tells the updates apart: 1 for quantity, 3 for discount and 4 for tax.
    EXPECT_EQ(argument_of("update_transaction"), 1);
    EXPECT_EQ(g_qty_change_selected, 3);
    EXPECT_EQ(g_qty_change, 0);
    EXPECT_EQ(g_line_selected_A[2], 0) << "the line is unselected";

    // Security is on and nobody is authenticated, so lowering the quantity is refused; the same
    // entry works once security is off.
    choose(40, 19, true); // " - 1 " without a manager
    EXPECT_FALSE(reached("update_transaction"));
    choose(40, 19);
    EXPECT_EQ(g_qty_change_selected, -1);

    choose(45, 3); // "15% "
    EXPECT_EQ(argument_of("update_transaction"), 3);
    EXPECT_EQ(g_discountamount, 0) << "applied once, then back to 0";
    choose(46, 4); // "Rate 2"
    EXPECT_EQ(argument_of("update_transaction"), 4);
    EXPECT_EQ(g_tax_item, 2);
}

TEST_F(LineMenus, SplittingAnItemNeedsRoomForItsCopies) {
    choose(42, 6); // " Split this Item" on a line of quantity 3
    EXPECT_TRUE(reached("copy_line"));
    EXPECT_EQ(argument_of("paste_line"), 1);
    int pastes = 0;
    for (const auto& r : routes())
        pastes += r.first == "paste_line";
    // A quantity of 3 needs one copy and two pastes, the line itself being the third.
    EXPECT_EQ(pastes, 2);

    for (int n = 4; n <= 199; ++n) // 199 lines: no room for two more
        CFIndexSet(g_invoice_array, n, "ITEM\tItem\r");
    // 199 + 2 would make 201 lines, past the 200 that TearDown clears. The check comes before the
    // copy, so a refused split leaves nothing half done.
    choose(42, 6);
    EXPECT_FALSE(reached("copy_line"));
    EXPECT_FALSE(reached("paste_line"));
}

TEST_F(LineMenus, TheHistoryReadsTheLinesItemRecordFirst) {
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    CFIndexClear(kItemRecordList);
    CFIndexSet(kItemRecordList, 1, "ITEM");
    CFIndexSet(kItemRecordList, 2, "Espresso");
    ASSERT_EQ(save_list(kItemRecordList, "ITEM", kItemFolder), 0);
    ASSERT_EQ(add_record_row(kItemsTab, "ITEM"), 0);
    // With the list emptied after saving, Espresso can come back only from the stored record.
    CFIndexClear(kItemRecordList);
    choose(42, 2); // "Show Item's History"
    EXPECT_EQ(CFIndexGet(kItemRecordList, 2), "Espresso") << "the history heads with this item";
}

TEST_F(ContextMenus, AReportColumnTakesTheFieldChosenForIt) {
    gLM = 1;
    g_active_report_tab = 1;
    buildfieldmenu(1);
    test_menu_popup_answer(kFieldListMenu, 7);
    context(kReportWindow, 2, kReportListLayer);
    // Report tab 1, column 2. The choice is kept twice, here and in entry 4 of the font table for
    // the column's cell, and both must agree.
    EXPECT_EQ(g_listfield_A[1][2], 7);
    EXPECT_EQ(font_at(2, 4, kReportListLayer), 7);
    // fresh() does not reset these two, so they are cleared for later tests.
    g_active_report_tab = 0;
    g_listfield_A = {};
}

TEST_F(ContextMenus, ABlockedCallShowsNothingOnce) {
    g_block_contextual = 1;
    set_key_held(kVKControl, true);
    context(1, 0);
    EXPECT_EQ(shown(), 0);
    // The block lasts for one call: it is used up here, and the same click with Control still held
    // then shows menu 1000. shown() reads the first menu noted, so the blocked call must not note
    // one.
    EXPECT_EQ(g_block_contextual, 0);
    context(1, 0);
    EXPECT_EQ(shown(), 1000);
}

// Page 1 of the keypad is entries 101 to 200 of list 8, so key 5 is entry 105. List 0 receives a
// copied page at entries 1 to 100, without the page's base.
class TouchPadMenu : public ContextMenus {
protected:
    static constexpr int kBase = 100; // page 1 of the keypad list
    void SetUp() override {
        ContextMenus::SetUp();
        g_keypad_page = 1;
        for (int k = 1; k <= 100; ++k)
            CFIndexSet(8, kBase + k, "");
    }
    void TearDown() override {
        for (int k = 1; k <= 100; ++k) {
            CFIndexSet(8, kBase + k, "");
            CFIndexSet(0, k, "");
        }
        g_keypad_page = 0;
        ContextMenus::TearDown();
    }
    void choose(int position) {
        fresh();
        gTPClicked = 1;
        set_key_held(kVKControl, true);
        test_menu_popup_answer(0, int16_t(position));
        context(1, 221);
    }
    std::string key(int k) { return CFIndexGet(8, kBase + k); }
};

TEST_F(TouchPadMenu, CopyPasteClearAndCompressAPage) {
    CFIndexSet(8, kBase + 1, "A1\tApples");
    CFIndexSet(8, kBase + 3, "C3\tCherries");
    choose(17); // Copy TouchPad
    EXPECT_EQ(CFIndexGet(0, 1), "A1\tApples");
    EXPECT_EQ(CFIndexGet(0, 3), "C3\tCherries");

    CFIndexSet(8, kBase + 1, "");
    CFIndexSet(8, kBase + 2, "B2\tBread");
    CFIndexSet(8, kBase + 3, "");
    choose(18); // Paste TouchPad: each empty key takes the next copied key
    EXPECT_EQ(key(1), "A1\tApples");
    EXPECT_EQ(key(2), "B2\tBread");
    // The empty keys are served in order: key 1 takes copied key 1, and key 3 takes copied key 2,
    // which was empty. Key 2 is in use and keeps Bread.
    EXPECT_EQ(key(3), "");

    // The answer is set before the choice, as the question is asked while HandleContextMenu runs;
    // 1 leaves the page alone and 2 clears it.
    test_push_button_answer(1); // "No"
    choose(19);
    EXPECT_EQ(key(2), "B2\tBread");
    test_push_button_answer(2); // "Yes"
    choose(19);
    EXPECT_EQ(key(1), "");
    EXPECT_EQ(key(2), "");

    CFIndexSet(8, kBase + 5, "E5\tEggs"); // kept where it is: keys 1-20 stay
    CFIndexSet(8, kBase + 25, "F25\tFennel");
    CFIndexSet(8, kBase + 30, "G30\tFig"); // a name under 6 characters goes
    CFIndexSet(8, kBase + 40, "H40\tHoneydew");
    test_push_button_answer(2);
    // Keys after 20 close up from 21 in their old order: 25 goes to 21 and 40 to 22. Fennel has
    // exactly 6 characters and stays, while Fig has 3 and is dropped; Eggs is short too but lies
    // among the first 20.
    choose(20);
    EXPECT_EQ(key(5), "E5\tEggs");
    EXPECT_EQ(key(21), "F25\tFennel");
    EXPECT_EQ(key(22), "H40\tHoneydew");
    EXPECT_EQ(key(25), "");
    EXPECT_EQ(key(30), "");
    EXPECT_EQ(key(40), "");
}

TEST_F(TouchPadMenu, CompressingAPageWithoutLaterKeysKeepsTheFirstKeys) {
    // Bread has 5 characters, under the limit, yet stays because key 2 is among the first 20; with
    // no keys from 21 on there is nothing to move.
    CFIndexSet(8, kBase + 2, "B2\tBread");
    test_push_button_answer(2);
    choose(20);
    EXPECT_EQ(key(2), "B2\tBread");
}

} // namespace
