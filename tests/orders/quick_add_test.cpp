// Adding from the item lists and quick add.
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/folder_numbers.h"
#include "orders/entry_fixture.h"

#include "common/front_window.h"
#include "reports/order_adding.h"

#include <filesystem>

namespace {

// Adds to an order from an item row, from the report window and from the item list, and looks up a
// scanned id that has no contact. The results are read from the order's lines, its saved file and
// the globals the calls leave set.
class QuickAdd : public EntryTest {};

TEST_F(QuickAdd, AddsTheRowAndDropsAQueuedCommand) {
    // A finish command is left waiting on purpose; g_menuNum at 0 after the add shows that it will
    // not run.
    queue_command(kCommandMenu, kCommandFinishOrder);
    g_askquantity_once = kAskAmount;
    add_quickitem(item_row("APPLE"));
    EXPECT_EQ(g_menuNum, 0);
    ASSERT_EQ(line_count(), 1);
    EXPECT_EQ(line_field(1, kLineItemId), "APPLE");
    EXPECT_EQ(g_return_to_main, kReturnToSelling);
}

TEST_F(QuickAdd, AddingFromTheReportWindowSavesTheOrderFirst) {
    if (!platform::menu_exists(kSearchColumnMenu)) platform::menu_create(kSearchColumnMenu, "");
    add_item("APPLE");
    // With the order's file removed, the entry read below can only come from a save made by
    // addusing_browser.
    std::filesystem::remove(path_in(kActiveOrdersFolder, "Sale-00001"));
    addusing_browser();
    EXPECT_EQ(record_field(saved_entry(1), kLineItemId), "APPLE");
    EXPECT_EQ(g_additems_to_order, 1);
    EXPECT_EQ(g_current_order, g_ordernumber);
    EXPECT_EQ(g_browserinfo_A[27], "Add Items to the Order");
    EXPECT_EQ(g_browserinfo_A[28], "Double-click or Select and hit F6");
    // The found line counts the rows the run built: every item.
    EXPECT_EQ(g_browserinfo_A[33], "Found : " + std::to_string(gDBCount_A[1]));
    EXPECT_EQ(gAT, kItemsTab);
}

TEST_F(QuickAdd, TheItemListOpensForAddingOnlyOnTheOrderTab) {
    g_addingitems = 0;
    // The refusals come first: gLM set, then gLM clear but on the home tab. Only the last call,
    // with gLM clear on the order tab, may set g_addingitems.
    gLM = 1;
    order_add_items();
    EXPECT_EQ(g_addingitems, 0);
    gLM = 0;
    gAT = kHomeTab;
    order_add_items();
    EXPECT_EQ(g_addingitems, 0);
    gAT = kSalesOrderTab;
    order_add_items();
    EXPECT_EQ(g_addingitems, 1);
    EXPECT_EQ(gAT, kSalesOrderTab);
}

TEST_F(QuickAdd, AScannedIdWithoutContactSaysSo) {
    showbrowser_match(0, "C-404");
    EXPECT_EQ(g_array_A[602], "C-404");
    EXPECT_EQ(platform::control_text(kMessageWindow, 1), "Cannot find C-404");
}

} // namespace
