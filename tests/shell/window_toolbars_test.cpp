// Window toolbars as the record windows and the report browser build them, clicked as a person
// would: a click reaches the dispatcher as its menu pair, edit items follow edit mode.
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/toolbar_helpers.h"
#include "common/toolbar_state.h"
#include "platform/testing_gui.h"
#include "platform/toolbar.h"
#include "platform/window_snapshot.h"
#include "platform/windows.h"
#include "shell/commands.h"
#include "shell/menu_bar.h"
#include "shell/menu_state.h"
#include "shell/toolbars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using Ids = std::vector<std::string>;

// A click passes through the toolbar handler, which queues a menu pair; menu_actions then carries
// the pair out, and the observer adds it here. Tests of queuing alone can stop at g_menuNum, while
// tests of the whole path call menu_actions and read this list. Whether an edit item takes a click
// depends on gEM as update_buttons last applied it.
std::vector<std::pair<int, int>> g_reached; // pairs that reached their case

class WindowToolbar : public ::testing::Test {
protected:
    // The menus are set up once for the whole suite; the state that tests change is reset in
    // SetUp.
    static void SetUpTestSuite() { menu_init(); }
    void SetUp() override {
        g_reached.clear();
        g_menuNum = g_menuItem = 0;
        gEM = gLM = 0;
        // The observer sees a pair when it is dispatched, not when it is queued, so an entry in
        // the list proves the command got that far.
        set_command_observer([](int16_t n, int16_t i) { g_reached.emplace_back(n, i); });
        // As the window handler does for plain button commands.
        platform::set_toolbar_command_handler(
            [](int, uint32_t command) { queue_toolbar_command(command); });
    }
    // Both hooks are global and would otherwise go on recording and queuing for tests of other
    // fixtures in the same program.
    void TearDown() override {
        set_command_observer(nullptr);
        platform::set_toolbar_command_handler(nullptr);
        for (int n : platform::window_order())
            platform::close_window(n);
    }

    // Builds toolbar n for window w on tab `tab` and attaches it, shown.
    platform::ToolbarRef open(int8_t n, int w, int16_t tab) {
        // The tab is set before the toolbar is built, so that building sees the tab the test asks
        // for.
        gAT = tab;
        // A non-fatal check, because the fatal ASSERT forms return without a value and cannot be
        // used in a function that returns one.
        EXPECT_EQ(platform::create_window(w, platform::WindowKind::Document,
                                          platform::make_rect(40, 40, 540, 1000), "Window"),
                  0);
        platform::select_window(w);
        // The toolbar is built, then attached, and the pending events are delivered before its
        // reference is handed to the test.
        BuildToolbar(n);
        ToolbarAttachToWindow(n, w, 1);
        platform::test_pump_events();
        return ToolbarGetRef(n);
    }

    // Turns an item's identifier into its index, which is what the label, help, enabled and click
    // calls take. An identifier missing from the toolbar gives -1.
    static int position(platform::ToolbarRef ref, const std::string& id) {
        const Ids ids = platform::toolbar_item_identifiers(ref);
        auto it = std::find(ids.begin(), ids.end(), id);
        return it == ids.end() ? -1 : int(it - ids.begin());
    }
};

TEST_F(WindowToolbar, OrderToolbarHasThePopupsAndNoSearchField) {
    const platform::ToolbarRef ref = open(3, 1, 3);
    // The whole list is compared, so order, spaces and separators count as well as the buttons.
    // Spaces take an index too: gTBid_A[14] stands at 10 and gTBid_A[10] at 3 in the lookups
    // below.
    const Ids expected = {gTBid_A[5],
                          platform::kToolbarSpaceIdentifier,
                          "Record",
                          gTBid_A[10],
                          platform::kToolbarSeparatorIdentifier,
                          gTBid_A[2],
                          gTBid_A[11],
                          gTBid_A[1],
                          gTBid_A[12],
                          platform::kToolbarFlexibleSpaceIdentifier,
                          gTBid_A[14],
                          gTBid_A[13],
                          gTBid_A[0]};
    EXPECT_EQ(platform::toolbar_item_identifiers(ref), expected);
    EXPECT_EQ(platform::toolbar_item_label(ref, position(ref, gTBid_A[14])), "Interface");
    EXPECT_EQ(platform::toolbar_item_help(ref, position(ref, gTBid_A[10])),
              "Print an item, contact or order ");
    EXPECT_EQ(platform::toolbar_display_mode(ref), platform::kToolbarDisplayIconAndLabel);
}

TEST_F(WindowToolbar, ItemsToolbarHasTheSearchFieldAndNoPopups) {
    const platform::ToolbarRef ref = open(1, 2, 1);
    // The field's place at index 0 is checked first because the size and view calls below use that
    // index directly.
    EXPECT_EQ(position(ref, gTBid_A[3]), 0);
    EXPECT_EQ(position(ref, gTBid_A[14]), -1);
    EXPECT_EQ(position(ref, gTBid_A[13]), -1);
    int width = 0, height = 0;
    platform::toolbar_item_size(ref, 0, width, height);
    EXPECT_GE(width, 150);
    EXPECT_LE(width, 200);

    // Typing queues the toolbar search; the search button in the item list queues 15017.
    platform::ToolbarViewRef field = platform::toolbar_item_view(ref, 0);
    platform::toolbar_type_search(field, "mug", false);
    // Typing alone queues the search, with no menu_actions call, so the number is still waiting to
    // be read.
    EXPECT_EQ(g_menuNum, 15013);
    // Pictures are written only when the environment variable names a folder; an ordinary run
    // skips this.
    if (const char* dir = std::getenv("LORVIK_SNAPSHOT_DIR")) {
        platform::test_pump_events();
        platform::window_snapshot(2, std::string(dir) + "/items_toolbar.png");
    }
}

TEST_F(WindowToolbar, ClickReachesTheDispatcherAsItsMenuPair) {
    const platform::ToolbarRef ref = open(1, 2, 1);
    gEM = 1;
    update_buttons(2); // edit mode: Add, Delete and Save are offered
    struct Case {
        int id;
        int number, item;
    };
    // Each row is an index into gTBid_A and the pair its click must produce, so index 11 gives 2
    // and 14. The last row expects item 0 although the row before it queued item 1, which shows
    // that no item is carried over.
    const Case cases[] = {{11, 2, 14}, {1, 2, 11}, {0, 2, 9},    {12, 1, 5},
                          {10, 1, 12}, {2, 4, 1},  {5, 19002, 0}};
    for (const Case& c : cases) {
        g_reached.clear();
        gEM = 1; // Edit Mode switches it off; the next click needs it on again
        update_buttons(2);
        platform::toolbar_click_item(ref, position(ref, gTBid_A[size_t(c.id)]));
        menu_actions();
        // Comparing the whole list requires exactly one pair: a lost click leaves it empty and a
        // doubled one makes it longer.
        EXPECT_EQ(g_reached, (std::vector<std::pair<int, int>>{{c.number, c.item}}))
            << gTBid_A[size_t(c.id)];
    }
}

TEST_F(WindowToolbar, EditItemsAreDisabledOutOfEditMode) {
    const platform::ToolbarRef ref = open(3, 1, 3);
    // A second toolbar on window 61 is open at the same time, so the edit items of the record
    // window and of the browser are both checked after one update.
    const platform::ToolbarRef browser = open(9, 61, 3);
    gEM = 0;
    update_buttons(1);
    for (int id : {1, 11, 12})
        EXPECT_FALSE(platform::toolbar_item_enabled(ref, position(ref, gTBid_A[size_t(id)]))) << id;
    // Item 0 is the one that switches edit mode, so it has to stay enabled when the edit items are
    // not.
    EXPECT_TRUE(platform::toolbar_item_enabled(ref, position(ref, gTBid_A[0])));
    EXPECT_FALSE(platform::toolbar_item_enabled(browser, position(browser, gTBid_A[1])));

    // A click on a disabled item sends nothing.
    platform::toolbar_click_item(ref, position(ref, gTBid_A[1]));
    // SetUp left the number at 0, so any command queued by the click would show here.
    EXPECT_EQ(g_menuNum, 0);

    gEM = 1;
    // Setting gEM is followed by an update, which carries the new mode to the toolbar's items.
    update_buttons(1);
    EXPECT_TRUE(platform::toolbar_item_enabled(ref, position(ref, gTBid_A[1])));

    if (const char* dir = std::getenv("LORVIK_SNAPSHOT_DIR")) {
        // Edit mode goes off again, so the picture shows the edit items disabled.
        gEM = 0;
        update_buttons(1);
        platform::test_pump_events();
        platform::window_snapshot(1, std::string(dir) + "/order_toolbar.png");
    }
}

} // namespace
