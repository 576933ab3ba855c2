// The menu bar as built: numbers, titles, keys and starting states; choices reaching the queue.
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/menu_ids.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/menus.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "reports/report_browser.h"
#include "shell/command_names.h"
#include "shell/commands.h"
#include "shell/main_loop.h"
#include "shell/menu_bar.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Holds the menu bar built by menu_init against a table of expected rows, then makes choices
// through platform::menu_choose and looks at where they land. The suite installs to_queue as the
// menu handler, so an accepted choice shows up as the pair g_menuNum and g_menuItem, which is
// zeroed before each test. The bar is built once and shared, so a test that switches items on or
// off, or swaps the handler, has to put them back for the tests after it. The later tests cover
// key ownership, contextual menus, rebuilt field lists, text editing commands and keys pressed
// with no window in front.
struct Expected {
    // The item is a position counted from 1 with separators included, so a line inserted into a
    // menu shifts the number of each row below it, and with it the command that row queues.
    int16_t menu, item;
    // Compared byte for byte, trailing blanks included: "Save " passes where "Save" would fail.
    const char* title; // nullptr: a separator
    // Spelled the way key_text writes it, Shift before Cmd, since the two are compared as plain
    // strings.
    const char* key;   // "Cmd-N", "Shift-Cmd-P", "F1" or ""
    // "chk" means enabled and checked together, because the test takes anything but "off" as
    // enabled. For a separator the null title decides and this column is not read.
    const char* state; // "on", "off", "chk", "sep"
};

// The bar menus as the menu bar gives them.
const Expected kBar[] = {
    {1, 1, "New ", "Cmd-N", "off"},
    {1, 2,
     "Open\xC9"
     " ",
     "Cmd-O", "off"},
    {1, 3, "Close ", "Cmd-W", "on"},
    {1, 4, nullptr, "", "sep"},
    {1, 5, "Save ", "Cmd-S", "off"},
    {1, 6,
     "Save As\xC9"
     "",
     "", "off"},
    {1, 7, nullptr, "", "sep"},
    {1, 8, "Utilities", "", "on"},
    {1, 9,
     "Print Labels\xC9"
     " ",
     "", "on"},
    {1, 10, nullptr, "", "sep"},
    {1, 11,
     "Assign Printers\xC9"
     "",
     "", "on"},
    {1, 12,
     "Print\xC9"
     " ",
     "Cmd-P", "on"},
    {1, 13,
     "Print to Printer 2 \xC9"
     " ",
     "Shift-Cmd-P", "off"},
    {1, 14, nullptr, "", "sep"},
    {1, 15, "Quit", "Cmd-Q", "on"},
    {113, 1,
     "Import\xC9"
     " ",
     "", "off"},
    {113, 2,
     "Export\xC9"
     " ",
     "", "off"},
    {113, 3, nullptr, "", "sep"},
    {113, 4,
     "Rebuild all databases\xC9"
     " ",
     "", "on"},
    {113, 5, "Sort", "", "on"},
    {113, 6,
     "Rebuild this database \xC9"
     " ",
     "", "on"},
    {113, 7, nullptr, "", "sep"},
    {113, 8,
     "File Maintenance\xC9"
     " ",
     "", "off"},
    {113, 9,
     "Printer Administration\xC9"
     " ",
     "", "off"},
    {113, 10, nullptr, "", "sep"},
    {113, 11, "Security Setup", "", "off"},
    {2, 1, "Undo", "Cmd-Z", "on"},
    {2, 2, "Redo", "Shift-Cmd-Z", "on"},
    {2, 3, nullptr, "", "sep"},
    {2, 4, "Cut", "Cmd-X", "on"},
    {2, 5, "Copy", "Cmd-C", "on"},
    {2, 6, "Paste", "Cmd-V", "on"},
    {2, 7, nullptr, "", "sep"},
    {2, 8, "Select All", "Cmd-A", "on"},
    {2, 9, "Edit Mode  ", "Shift-Cmd-E", "off"},
    {2, 10, "Edit Data ", "Cmd-E", "off"},
    {2, 11,
     "Delete Record\xC9"
     " ",
     "Shift-Cmd-D", "off"},
    {2, 12, "Delete Field ", "Cmd-D", "off"},
    {2, 13, nullptr, "", "sep"},
    {2, 14, "Add Record  ", "Shift-Cmd-A", "off"},
    {2, 15, "Duplicate Record ", "Shift-Cmd-V", "off"},
    {2, 16, "Field List  ", "Cmd-K", "off"},
    {2, 17,
     "Return Order\xC9"
     " ",
     "Shift-Cmd-R", "off"},
    {2, 18,
     "Preferences\xC9"
     "",
     "", "on"},
    {3, 1, "Report Browser ", "Cmd-B", "on"},
    {3, 2, "List View ", "Cmd-L", "on"},
    {3, 3, nullptr, "", "sep"},
    {3, 4,
     "Find\xC9"
     "  ",
     "Cmd-F", "on"},
    {3, 5, "Global Find ", "Cmd-G", "on"},
    {3, 6, nullptr, "", "sep"},
    {3, 7, "New Order", "F1", "off"},
    {3, 8, "Assign Contact", "F2", "off"},
    {3, 9, "Delete Last Item", "F3", "off"},
    {3, 10, "Show Order", "F4", "off"},
    {3, 11, nullptr, "", "sep"},
    {3, 12, "Add Items to Order ", "F5", "off"},
    {3, 13, "Add Items from List", "F6", "off"},
    {3, 14, "Payments ", "F7", "off"},
    {3, 15, "Finish the Order [ Check Out ] ", "F8", "off"},
    {3, 16, nullptr, "", "sep"},
    {3, 17, "Transaction History ", "Cmd-J", "off"},
    {3, 18, nullptr, "", "sep"},
    {3, 19, "Refresh  ", "Cmd-R", "off"},
    {3, 20, nullptr, "", "sep"},
    {3, 21,
     "Adjust Inventory\xC9"
     " ",
     "Cmd-I", "off"},
    {3, 22, nullptr, "", "sep"},
    {3, 23, "Open Cash Drawer ", "Cmd-0", "off"},
    {3, 24, nullptr, "", "sep"},
    {3, 25, "Snap Back ", "Shift-Cmd-S", "off"},
    {3, 26, "Special", "", "on"},
    {3, 27, "Add a Picture", "", "off"},
    {124, 1, "Compress Orders", "", "off"},
    {124, 2, "Hide Order ", "Shift-Cmd-O", "on"},
    {124, 3, nullptr, "", "sep"},
    {124, 4, "Place as Kit detail", "", "off"},
    {124, 5, nullptr, "", "sep"},
    {124, 6, "Rebuild Session File from Orders", "", "on"},
    {124, 7, nullptr, "", "sep"},
    {124, 8, "Upload Session Report", "", "off"},
    {124, 9, "Remote Item database update", "", "off"},
    {124, 10, nullptr, "", "sep"},
    {124, 11, "Check Online Orders", "", "off"},
    {124, 12, nullptr, "", "sep"},
    {124, 13, "Import a Database", "", "on"},
    {4, 1, "Options ", "Cmd-U", "on"},
    {4, 2, "Adjust Layout Size", "", "on"},
    {4, 3, nullptr, "", "sep"},
    {4, 4, "Picture Document", "", "off"},
    {4, 5, "Text Document ", "Cmd-T", "off"},
    {4, 6, nullptr, "", "sep"},
    {4, 7, "Toggle Window Toolbar ", "Shift-Cmd-W", "off"},
    {4, 8, "Remove Toolbar", "Shift-Cmd-T", "off"},
    {4, 9, nullptr, "", "sep"},
    {4, 10, "Layout", "", "on"},
    {4, 11, nullptr, "", "sep"},
    {4, 12, "Show Fonts ", "Cmd-T", "on"},
    {4, 13, "Show Help Tags", "", "on"},
    {4, 14, "Lock Fields", "", "on"},
    {4, 15, "Outline Fields", "", "on"},
    {4, 16, "Window Settings ", "Shift-Cmd-W", "on"},
    {100, 1, "View Mode", "", "chk"},
    {100, 2, "Layout Mode ", "Shift-Cmd-L", "off"},
    {100, 3, "Debug", "", "on"},
    {100, 4, "Customize Reports", "", "off"},
    {100, 5, nullptr, "", "sep"},
    {100, 6, "Save Window Positions ", "Shift-Cmd-U", "off"},
    {100, 7, nullptr, "", "sep"},
    {100, 8, "View Printed Layout", "", "on"},
    {100, 9, "View Label Layout", "", "on"},
    {100, 10, nullptr, "", "sep"},
    {100, 11, "Set Field Tab Order ", "", "off"},
    {100, 12, nullptr, "", "sep"},
    {100, 13, "Default ", "Shift-Cmd-6", "on"},
    {100, 14, "Layout 2 ", "Shift-Cmd-7", "on"},
    {100, 15, "Layout 3 ", "Shift-Cmd-8", "on"},
    {100, 16, nullptr, "", "sep"},
    {100, 17, "Change Color Themes", "", "off"},
    {100, 18, "Set all Fields to current", "", "off"},
    {100, 19, "Set all Controls to current", "", "off"},
    {100, 20, nullptr, "", "sep"},
    {100, 21, "1 - Invoice format", "", "off"},
    {100, 22, "2 - POS Receipt  - Printer 1", "", "off"},
    {100, 23, "3 - Full page Invoice  ", "", "off"},
    {100, 24, "4 - Purchase Order   ", "", "off"},
    {100, 25, "5 - Remote Receipt - Printer 3 ", "", "off"},
    {100, 26, "6 - Remote Receipt - Printer 4  ", "", "off"},
    {100, 27, "7 - Remote Receipt - Printer 5", "", "off"},
    {100, 28, "8 - Tip Receipt", "", "off"},
    {100, 29, nullptr, "", "sep"},
    {100, 30, "Save to All Layouts", "", "off"},
    {100, 31, "Copy this Layout to Others", "", "off"},
    {100, 32, "Backup current Layout ", "", "off"},
    {100, 33, "Download a Layout", "", "off"},
    {5, 1, "Sales ", "Cmd-1", "off"},
    {5, 2, "Purchases  ", "Cmd-2", "off"},
    {5, 3, nullptr, "", "sep"},
    {5, 4, "Contacts ", "Cmd-3", "off"},
    {5, 5, "Items ", "Cmd-5", "off"},
    {5, 6, nullptr, "", "sep"},
    {5, 7, "Sales Graph", "", "off"},
    {5, 8, nullptr, "", "sep"},
    {5, 9, "Time Clock ", "Cmd-6", "off"},
    {5, 10, nullptr, "", "sep"},
    {5, 11, "Special Pricing", "", "off"},
    {5, 12, "Session Reports ", "Cmd-7", "off"},
    {5, 13, nullptr, "", "sep"},
    {5, 14, "Home Window  ", "Cmd-8", "on"},
    {5, 15, nullptr, "", "sep"},
    {5, 16, "Card Processing ", "Shift-Cmd-G", "on"},
    {5, 17, nullptr, "", "sep"},
    {5, 18, "Session Control ", "Cmd-9", "on"},
};

// The function key is looked at first and hides the other members, so function 5 gives "F5"
// whatever else is set. With neither a function nor a character the item has no key and the result
// is "", which is what the table holds for such rows. {'W', true, 0} becomes "Shift-Cmd-W".
std::string key_text(platform::MenuKey key) {
    if (key.function) return "F" + std::to_string(key.function);
    if (!key.key) return "";
    return std::string(key.shift ? "Shift-" : "") + "Cmd-" + key.key;
}

// Stands in for the program's menu vector: a choice becomes the queued pair.
void to_queue(int16_t menu, int16_t item) {
    // Queuing does not run the command: the pair stays in g_menuNum and g_menuItem until something
    // calls menu_actions, which is what lets a test read it back.
    queue_command(menu, item);
}

// Bar and handler belong to the suite, the queued pair to the single test. What a test does to
// item states therefore reaches the tests defined after it.
class MenuBar : public ::testing::Test {
protected:
    // Runs once, before the first test. A test that installs another handler must set to_queue
    // again itself, because this is not repeated between tests.
    static void SetUpTestSuite() {
        menu_init();
        platform::menu_set_handler(to_queue);
    }
    // 0/0 stands for nothing queued, so a test can prove that a choice was not queued by finding
    // g_menuNum still 0.
    void SetUp() override { g_menuNum = g_menuItem = 0; }
};

// Stands first because it wants the states as built; GoogleTest runs the tests of a suite in the
// order they are defined unless told to shuffle.
TEST_F(MenuBar, ItemsTitlesKeysAndStartingStates) {
    for (const Expected& e : kBar) {
        // Adds menu and item to a failure message, for example "3/21", since all rows fail on the
        // same few source lines.
        SCOPED_TRACE(std::to_string(e.menu) + "/" + std::to_string(e.item));
        // Separators must leave the loop here: their title is a null pointer, and comparing a
        // std::string with that below would be undefined.
        if (!e.title) {
            EXPECT_TRUE(platform::menu_item_is_separator(e.menu, e.item));
            continue;
        }
        EXPECT_EQ(platform::menu_item_title(e.menu, e.item), e.title);
        EXPECT_EQ(key_text(platform::menu_item_key(e.menu, e.item)), e.key);
        // "on" expects enabled and unchecked, "chk" enabled and checked, "off" neither.
        EXPECT_EQ(platform::menu_item_enabled(e.menu, e.item), std::string(e.state) != "off");
        EXPECT_EQ(platform::menu_item_checked(e.menu, e.item), std::string(e.state) == "chk");
    }
    // The loop above notices rows that are wrong or gone; the counts notice an item appended after
    // the last row of a menu.
    EXPECT_EQ(platform::menu_count(kFileMenu), 15);
    EXPECT_EQ(platform::menu_count(kEditMenu), 18);
    EXPECT_EQ(platform::menu_count(kCommandMenu), 27);
    EXPECT_EQ(platform::menu_count(kDocumentMenu), 16);
    EXPECT_EQ(platform::menu_count(kLayoutMenu), 33);
    EXPECT_EQ(platform::menu_count(kDatabaseMenu), 18);
}

TEST_F(MenuBar, BarOrderAndSubmenus) {
    const std::vector<int16_t> bar = platform::menu_bar_menus();
    // The order is left to right. Menus reached through an item, such as 113, 124 and 100, must
    // not appear here. Menu numbers are signed 16-bit values, so a negative one is valid.
    EXPECT_EQ(bar, (std::vector<int16_t>{254, 1, 2, 3, 4, 5, -16490}));
    EXPECT_EQ(platform::menu_title(kDocumentMenu), "Document");
    // Each of these pairs an item position with the menu that opens from it. Moving Utilities away
    // from position 8 breaks this line as well as the table.
    EXPECT_EQ(platform::menu_item_submenu(kFileMenu, 8), kUtilitiesMenu);
    EXPECT_EQ(platform::menu_item_submenu(kCommandMenu, 26), kSpecialMenu);
    EXPECT_EQ(platform::menu_item_submenu(kDocumentMenu, 10), kLayoutMenu);
    // The same field list hangs from both 1000 and 1001, so one rebuild of it serves both parents.
    EXPECT_EQ(platform::menu_item_submenu(1000, 5), kFieldListMenu);
    EXPECT_EQ(platform::menu_item_submenu(1001, 1), kFieldListMenu);
    EXPECT_EQ(platform::menu_item_submenu(1002, 1), kControlListMenu);
    EXPECT_EQ(platform::menu_item_submenu(1007, 11), kAttributesMenu);
    EXPECT_EQ(platform::menu_item_submenu(1002, 4), kSettingsMenu);
    // Pop-ups exist out of the bar.
    EXPECT_EQ(platform::menu_item_title(1124, 3), "Transactions");
    EXPECT_EQ(platform::menu_title(1127), " ");
    EXPECT_FALSE(platform::menu_item_enabled(1127, 5));
    // The date-range pop-up: item n is range code n, every code a person chooses.
    const std::vector<std::string> ranges = {"Current Session", "Today",     "Prev. month",
                                             "This month",      "This year", "All Dates",
                                             "Date Range",      "One Day",   "Live Date Range"};
    // Two counters run here: n is the position in the menu, k the index into the nine names.
    // Position 1 takes name 0, position 3 takes name 1 and position 10 takes name 8.
    for (int16_t n = 1, k = 0; n <= 10; ++n) {
        // Skipped before k moves on; otherwise the names after the separator would be compared one
        // place too far.
        if (n == 2) continue; // the separator
        // GoogleTest evaluates the arguments of EXPECT_EQ once, so k++ advances by one per item.
        EXPECT_EQ(platform::menu_item_title(1125, n), ranges[size_t(k++)]) << n;
        EXPECT_TRUE(platform::menu_item_enabled(1125, n)) << n;
    }
}

// The two items are hidden in File and Edit rather than removed, so they keep their numbers and
// can still be chosen as 1/15 and 2/18.
TEST_F(MenuBar, QuitAndPreferencesLiveInTheApplicationMenu) {
    // The separator above Quit is hidden along with it, so that File does not end in a dividing
    // line; item 13 is then the last one seen.
    EXPECT_FALSE(platform::menu_item_visible(kFileMenu, 14));
    EXPECT_FALSE(platform::menu_item_visible(kFileMenu, 15));
    EXPECT_TRUE(platform::menu_item_visible(kFileMenu, 13));
    EXPECT_FALSE(platform::menu_item_visible(kEditMenu, 18));
    EXPECT_TRUE(platform::menu_item_visible(kEditMenu, 17));
    // Covers hidden items (1/15 and 2/18), the first item of menu 254, an ordinary item, an item
    // of a submenu (124/2) and a menu with a negative number. In each case the pair that arrives
    // must be the item's own, not that of a parent menu.
    struct {
        int16_t menu, item;
    } const choices[] = {{1, 15}, {2, 18}, {254, 1}, {3, 1}, {124, 2}, {-16490, 1}};
    for (auto c : choices) {
        // Cleared on each pass, so a choice that queues nothing shows up as 0/0 instead of the
        // pair left by the previous one.
        g_menuNum = g_menuItem = 0;
        EXPECT_TRUE(platform::menu_choose(c.menu, c.item));
        EXPECT_EQ(g_menuNum, c.menu);
        EXPECT_EQ(g_menuItem, c.item);
    }
    EXPECT_EQ(platform::menu_item_title(254, 1), "About Lorvik ");
}

// Kept at namespace scope so that the observer lambda, which captures nothing, can append to it.
std::vector<std::pair<int, int>> g_dispatched; // pairs that reached their case

// Follows the longer route: menu_choose calls the handler, deliver_menu_choice goes through the
// menu vector to doMenu, doMenu queues the pair, and menu_actions later dispatches it to its case,
// where the observer sees it.
TEST_F(MenuBar, ChoiceThroughTheMenuVectorReachesTheDispatcher) {
    platform::set_menu_vector([] { doMenu(); });
    platform::menu_set_handler(
        [](int16_t menu, int16_t item) { platform::deliver_menu_choice(menu, item); });
    set_command_observer([](int16_t n, int16_t i) { g_dispatched.emplace_back(n, i); });
    // Set to 0 first, so that the 1 found after the choice must come from the delivery.
    g_program_active = 0;
    EXPECT_TRUE(platform::menu_choose(kCommandMenu, 1)); // Report Browser
    EXPECT_EQ(g_program_active, 1);
    // Rebuild Session File replaces it (a case that leaves the menus as built).
    EXPECT_TRUE(platform::menu_choose(kSpecialMenu, 6));
    // The queue holds a single pair: 3/1 was overwritten by 124/6 before anything was dispatched,
    // so one call here runs the second choice and the first is never seen by the observer.
    menu_actions();
    EXPECT_EQ(g_dispatched, (std::vector<std::pair<int, int>>{{124, 6}}));
    // Observer, handler and vector go back to what the suite set up. The tests below read
    // g_menuNum straight after a choice and rely on to_queue for that.
    set_command_observer(nullptr);
    platform::menu_set_handler(to_queue);
    platform::set_menu_vector(nullptr);
}

// The return value tells whether the choice was accepted, not whether it was queued: the pop-up
// returns true and still leaves the queue empty.
TEST_F(MenuBar, DisabledItemsAndPopupsDoNotQueue) {
    EXPECT_FALSE(platform::menu_choose(kFileMenu, 1)); // New, off at build
    EXPECT_FALSE(platform::menu_choose(kFileMenu, 4)); // a separator
    EXPECT_TRUE(platform::menu_choose(1124, 2));       // a pop-up button's menu answers its button
    // One check covers the three choices above, since none of them may have touched the pair.
    EXPECT_EQ(g_menuNum, 0);
}

// Two pairs of Document items share a key: 5 and 12 have Cmd-T, 7 and 16 have Shift-Cmd-W. Which
// one answers depends on the enabled state at that moment, not on the order in the menu.
TEST_F(MenuBar, SharedKeysGoToTheEnabledItem) {
    // The members are character, shift and function number, in that order.
    const platform::MenuKey cmd_t{'T', false, 0};
    const platform::MenuKey shift_cmd_w{'W', true, 0};
    // At build Show Fonts (12) is on and Text Document (5) off.
    EXPECT_EQ(platform::menu_key_owner(cmd_t), (platform::MenuChoice{4, 12}));
    EXPECT_EQ(platform::menu_key_owner(shift_cmd_w), (platform::MenuChoice{4, 16}));
    // Swaps both pairs: 12 and 16 go off, 5 and 7 come on, and the same keys must now find the
    // other items.
    platform::menu_item_enable(4, 12, false);
    platform::menu_item_enable(4, 5, true);
    platform::menu_item_enable(4, 16, false);
    platform::menu_item_enable(4, 7, true);
    EXPECT_EQ(platform::menu_key_owner(cmd_t), (platform::MenuChoice{4, 5}));
    EXPECT_EQ(platform::menu_key_owner(shift_cmd_w), (platform::MenuChoice{4, 7}));
    // Both show their key all the same.
    EXPECT_EQ(platform::menu_item_key(4, 12), cmd_t);
    platform::menu_item_enable(4, 5, false);
    // With 5 and 12 both off nobody owns Cmd-T, which is reported as an empty MenuChoice.
    EXPECT_EQ(platform::menu_key_owner(cmd_t), (platform::MenuChoice{}));
    // Brings the four items back to their states in the table; item 5 is already off. The last
    // check confirms that Show Fonts owns the key again.
    platform::menu_item_enable(4, 12, true);
    platform::menu_item_enable(4, 16, true);
    platform::menu_item_enable(4, 7, false);
    EXPECT_EQ(platform::menu_key_owner(cmd_t), (platform::MenuChoice{4, 12}));
}

TEST_F(MenuBar, ContextualChoicesArriveTwoBelowTheirPosition) {
    // The first argument 0 means the popped-up menu itself, the second is the position picked.
    // Position 1 arrives as -1 and position 6 as 4, so code that handles these choices must work
    // with the lowered numbers.
    platform::test_menu_popup_answer(0, 1); // "Show Matching Records "
    EXPECT_EQ(platform::menu_popup_contextual(1004, 10, 10), (platform::MenuChoice{1004, -1}));
    platform::test_menu_popup_answer(0, 6); // "Rebuild field data list"
    EXPECT_EQ(platform::menu_popup_contextual(1004, 10, 10), (platform::MenuChoice{1004, 4}));
    // Picking a disabled entry gives the same empty choice as picking nothing, so the caller needs
    // no separate test for it.
    platform::test_menu_popup_answer(0, 5); // disabled at build
    EXPECT_EQ(platform::menu_popup_contextual(1004, 10, 10), (platform::MenuChoice{}));
    // Fills the field list before one of its entries is picked as the answer.
    buildfieldmenu(1);
    platform::test_menu_popup_answer(kFieldListMenu, 7); // an entry of a submenu keeps its number
    EXPECT_EQ(platform::menu_popup_contextual(1001, 10, 10),
              (platform::MenuChoice{kFieldListMenu, 7}));
    EXPECT_EQ(g_menuNum, 0); // nothing queued: the caller acts on the choice
}

// menu_init may run again during the program, as the fixture for the command tests does. A repeat
// must not append the items a second time, so the counts stay the same, and the two menu numbers
// keep their values.
TEST_F(MenuBar, SecondInitKeepsTheContextualMenus) {
    const int16_t before = platform::menu_count(1007);
    menu_init();
    EXPECT_EQ(platform::menu_count(1007), before);
    EXPECT_EQ(platform::menu_count(kFileMenu), 15);
    EXPECT_EQ(g_contexualmenu, 1000);
    EXPECT_EQ(gClerkMenu, 1010);
}

TEST_F(MenuBar, CommandsAreNamedForTheConsole) {
    // The name is built from the pair and the item's title as it stands, trailing blank included.
    // The File item has its menu's title in front, the item of menu 124 has none, and 3006 is
    // given a wording of its own without an item number.
    EXPECT_EQ(command_name(1, 5), "command 1/5 File > Save ");
    EXPECT_EQ(command_name(124, 2), "command 124/2 Hide Order ");
    EXPECT_EQ(command_name(3006, 0), "command 3006 session close");
    EXPECT_EQ(internal_command_name(3007), ""); // no case: dropped without a word
}

TEST_F(MenuBar, SearchColumnsAndChosenFieldName) {
    // Labels are numbered from 1, so index 0 is left alone.
    for (int k = 1; k <= 12; ++k)
        gcBrowserlabel_A[k] = "Col" + std::to_string(k);
    build_browser_menu();
    // One entry for "in any column" plus twelve columns. Column k therefore sits at item k + 1,
    // and Col12 is item 13.
    EXPECT_EQ(platform::menu_count(kSearchColumnMenu), 13);
    EXPECT_EQ(platform::menu_item_title(kSearchColumnMenu, 1), "in any column");
    EXPECT_EQ(platform::menu_item_title(kSearchColumnMenu, 13), "in Col12 field");
    EXPECT_TRUE(platform::menu_item_enabled(kSearchColumnMenu, 13));
    // Cleared so that the 1 below shows that menu_field raised it. The chosen name itself goes
    // into field 8 of list 4.
    gWR = 0;
    menu_field("Price");
    EXPECT_EQ(CFIndexGet(4, 8), "Price");
    EXPECT_EQ(gWR, 1);
}

TEST_F(MenuBar, FieldMenuTitles) {
    cell_at(7, 1, 1) = 40; // cell 7 of layer 1 placed
    set_field_label(7, 1, "Price");
    // A zero cell counts as not placed, and its title has the byte A5 where a placed field has a
    // dash: compare fields 7 and 8 below.
    cell_at(8, 1, 1) = 0;
    set_field_label(8, 1, "Cost");
    cell_at(45, 1, 3) = 12;
    set_field_label(45, 3, "Qty");
    // Named in list 1 but expected in list 3: entry 51 there shows label 18 of list 1, which is 33
    // lower.
    set_field_label(18, 1, "Item Name");
    set_field_label(100, 3, ""); // an unnamed field, whatever an earlier test read
    buildfieldmenu(1);
    EXPECT_EQ(platform::menu_count(kFieldListMenu), 100);
    // The number is padded to three places, so 7 has two blanks in front, 45 has one and 100 has
    // none.
    EXPECT_EQ(platform::menu_item_title(kFieldListMenu, 7), "  7 - Price");
    EXPECT_EQ(platform::menu_item_title(kFieldListMenu, 8), "  8 \xA5 Cost");
    // Rebuilding for another list replaces the titles in place. Here 45 and 51 get the "RF-"
    // prefix, while 100 does not.
    buildfieldmenu(3);
    EXPECT_EQ(platform::menu_item_title(kFieldListMenu, 45), "RF- 45 - Qty");
    EXPECT_EQ(platform::menu_item_title(kFieldListMenu, 51), "RF- 51 \xA5 Item Name");
    EXPECT_EQ(platform::menu_item_title(kFieldListMenu, 100), "100 \xA5 ");
    buildcommandmenu(3); // the control list never takes the order-line prefix
    EXPECT_EQ(platform::menu_item_title(kControlListMenu, 45), " 45 - Qty");
}

} // namespace

namespace {

// Draws the bar with the Document menu open; kept in LORVIK_SNAPSHOT_DIR when set.
// Cut, Copy, Paste and Select All act on the focused text field; with anything else focused
// (a button) they are the system's own commands, and nothing is said on the console.
TEST_F(MenuBar, EditingCommandsGoToTheFocusedTextFieldElseToTheSystem) {
    // The control numbers below are the test's own: 9001 is a button, 9002 the field copied from
    // and 9003 the field pasted into.
    constexpr int kWindow = 90;
    ASSERT_EQ(platform::create_window(kWindow, platform::WindowKind::Document,
                                      platform::make_rect(40, 40, 240, 440), "Edit test"),
              0);
    platform::create_control(kWindow, 9001, platform::ControlKind::PushButton,
                             platform::make_rect(10, 10, 30, 110), "OK");
    platform::create_control(kWindow, 9002, platform::ControlKind::EditText,
                             platform::make_rect(50, 10, 70, 210));
    platform::create_control(kWindow, 9003, platform::ControlKind::EditText,
                             platform::make_rect(90, 10, 110, 210));
    // The window is brought to the front and the pending events are handled before the focus is
    // set, because the focus decides who gets the editing commands.
    platform::select_window(kWindow);
    platform::test_pump_events();

    platform::set_keyboard_focus(kWindow, 9001);
    ::testing::internal::CaptureStderr();
    // Cut, Copy, Paste and Select All; position 7 is the separator between them.
    for (int16_t item : {4, 5, 6, 8}) {
        g_menuNum = g_menuItem = 0;
        EXPECT_TRUE(platform::menu_choose(kEditMenu, item));
        // With the button focused no text field takes the command, so it travels the normal way
        // and is queued under its own number.
        EXPECT_EQ(g_menuNum, kEditMenu) << "item " << item;
        EXPECT_EQ(g_menuItem, item);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    // The loop leaves 2/8 behind. Without this the final check for an empty queue would fail
    // however the text field behaved.
    g_menuNum = g_menuItem = 0;
    platform::set_control_text(kWindow, 9002, "latte");
    platform::set_keyboard_focus(kWindow, 9002);
    // The order matters: Select All marks the text so that Copy has something to take, and the
    // focus moves to the second field before Paste.
    platform::menu_choose(kEditMenu, 8); // Select All
    platform::menu_choose(kEditMenu, 5); // Copy
    platform::set_keyboard_focus(kWindow, 9003);
    platform::menu_choose(kEditMenu, 6); // Paste
    EXPECT_EQ(platform::control_text(kWindow, 9003), "latte");
    EXPECT_EQ(g_menuNum, 0) << "the text field answered; nothing is queued";
    platform::close_window(kWindow);
}

// Menu keys answer whenever the program is in front: also when its last window was closed or
// minimised, or an alert went away with no window left.
TEST_F(MenuBar, MenuKeysAnswerWithNoWindowOfTheProgramActive) {
    // Being constexpr, the number can be used in the lambdas below without a capture, and they
    // still convert to the plain function pointers that Case holds.
    constexpr int kWindow = 91;
    constexpr uint16_t kKeyQ = 12, kKeyM = 46;
    platform::install_event_filter();
    struct Case {
        const char* how;
        void (*act)();
    } const cases[] = {
        {"closed", [] { platform::close_window(kWindow); }},
        {"minimised", [] { platform::test_inject_key(kKeyM, 'm', platform::kCommandModifier); }},
        {"an alert over no window",
         [] {
             // The window is closed and the events are handled before the alert runs, so that no
             // window is left for the front place to return to.
             platform::close_window(kWindow);
             platform::test_pump_events();
             // Scripting is off while this alert runs, so it is a real one, and the key that ends
             // it must be arranged before run_alert is called. Scripting is turned on again right
             // after.
             platform::test_script_dialogs(false);
             platform::test_key_into_next_dialog(13);
             platform::run_alert(platform::AlertKind::Note, "Note", "", {});
             platform::test_script_dialogs(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each pass makes the window anew, because the previous one ended by closing it.
        ASSERT_EQ(platform::create_window(kWindow, platform::WindowKind::Document,
                                          platform::make_rect(40, 40, 240, 440), "Home"),
                  0);
        platform::select_window(kWindow);
        platform::test_pump_events();
        c.act();
        platform::test_pump_events();
        // Cleared after the act, so the pair below can come from Cmd-Q alone and not from the way
        // the window was left.
        g_menuNum = g_menuItem = 0;
        // Quit is hidden in the File menu, yet its key must still deliver 1/15.
        platform::test_inject_key(kKeyQ, 'q', platform::kCommandModifier);
        EXPECT_EQ(g_menuNum, kFileMenu);
        EXPECT_EQ(g_menuItem, 15);
        // After the minimised case the window still exists, and it has to go before number 91 is
        // created again.
        platform::close_window(kWindow);
        platform::test_pump_events();
    }
}

TEST_F(MenuBar, Snapshot) {
    const char* dir = std::getenv("LORVIK_SNAPSHOT_DIR");
    // TempDir returns a temporary string, but it lives to the end of this statement, by which time
    // std::string has copied the characters.
    const std::string path =
        std::string(dir ? dir : ::testing::TempDir().c_str()) + "/menu_bar.png";
    // Checks that a picture could be made, not what it looks like; that is left to whoever opens
    // the file.
    EXPECT_TRUE(platform::menu_bar_snapshot(path, kDocumentMenu));
}

} // namespace
