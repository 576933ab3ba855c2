// Data-browser lists driven as a person would: header clicks sort through the store, a typed
// cell edit reaches the store and the end-of-edit event, containers open on a double-click.
#include "common/browser_store.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "platform/browser.h"
#include "platform/events.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/dynamic_arrays.h"
#include "storage/list_files.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Drives a list by header clicks, cell clicks and typing, and checks what the list shows, what the
// store behind it holds and which notifications came back. Each test starts with window 21 and a
// browser with name, price and check box columns. Rows go into the store first and appear once
// DBDataPopulateBrowser has run or their ids are added to the browser. Row ids follow the order of
// the add_row calls, so the first row is 1. An edit also fills the chosen-row record in dynamic
// array 3.
constexpr uint32_t kName = four_char_code("C001");
constexpr uint32_t kPrice = four_char_code("C002");
constexpr uint32_t kDone = four_char_code("C003");

// What the browser told the program, in order.
std::vector<std::pair<uint32_t, int>> g_told;

// The callback gets no pointer to the fixture, so what it hears goes into g_told, which SetUp
// empties for each test.
int record_notification(BrowserRef, uint32_t item, int message) {
    g_told.emplace_back(item, message);
    return 1; // let the store go on
}

class BrowserGuiTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        g_told.clear();
        ASSERT_EQ(create_window(21, WindowKind::Document, make_rect(40, 40, 440, 640), "Items"), 0);
        select_window(21);
        browser = browser_create(21, make_rect(10, 10, 390, 590));
        ASSERT_NE(browser, 0);
        BrowserColumn name;
        name.property = kName;
        name.title = "Name";
        name.width = 200;
        // The flag is added to the column's default flags, which stay as they are.
        name.flags |= kBrowserColumnEditable;
        browser_add_column(browser, name);
        // The price column is not made editable; the typing test relies on this to see an edit
        // refused.
        BrowserColumn price;
        price.property = kPrice;
        price.title = "Price";
        browser_add_column(browser, price);
        BrowserColumn done;
        done.property = kDone;
        done.type = kBrowserCheckBox;
        done.flags |= kBrowserColumnEditable;
        browser_add_column(browser, done);
        // The store is told about the check box as well as the column above, because it keeps this
        // property as a button value and not as text.
        DBDataSetPropertyType(browser, kDone, kBrowserCheckBox);
        DBDataInstallUserItemNotificationCB(browser, record_notification);
    }
    void TearDown() override {
        for (int n : window_order())
            close_window(n);
        TempHome::TearDown();
    }

    void add_row(const char* name, const char* price) {
        // Item 0 asks the store for a new row and returns its id; the other two cells must use
        // that id to land in the same row.
        uint32_t id = DBDataSetText(browser, kName, 0, name);
        DBDataSetText(browser, kPrice, id, price);
        DBDataSetBtnVal(browser, kDone, id, 0);
    }
    std::vector<std::string> names_shown() {
        std::vector<std::string> out;
        for (uint32_t id : browser_items(browser))
            out.push_back(browser_cell_display(browser, id, kName));
        return out;
    }
    // Looks for the pair anywhere in g_told, so it says nothing about order or how often it came.
    bool told(uint32_t item, int message) {
        return std::find(g_told.begin(), g_told.end(), std::make_pair(item, message)) !=
               g_told.end();
    }

    BrowserRef browser = 0;
};

// Items are kept by ID whether the IDs are small or far apart: each ID is one row, however often
// it is given, and a removed ID can come back.
TEST_F(BrowserGuiTest, ItemsOfSmallAndFarApartIdsAreOneRowEach) {
    // Both are above 2147483647, so they would turn negative if an id were held in a signed 32-bit
    // number.
    const uint32_t far = 4'000'000'000u, farther = 4'000'000'007u;
    // Seven ids become four rows: the second 3 and the second far are repeats, and 0 is not taken
    // as an item.
    ASSERT_EQ(browser_add_items(browser, 0, {3, far, 3, 7, 70'000, far, 0}), kBrowserNoErr);
    EXPECT_EQ(browser_items(browser), (std::vector<uint32_t>{3, far, 7, 70'000}));
    EXPECT_EQ(browser_item_count(browser, true), 4);
    // 12345 was never added; removing it is not an error and does not stop the others from going.
    ASSERT_EQ(browser_remove_items(browser, {far, 3, 12345}), kBrowserNoErr);
    EXPECT_EQ(browser_items(browser), (std::vector<uint32_t>{7, 70'000}));
    // 7 is still there and keeps its place, while the others are appended in the order given,
    // including the two removed before.
    ASSERT_EQ(browser_add_items(browser, 0, {farther, 3, far, 7}), kBrowserNoErr);
    EXPECT_EQ(browser_items(browser), (std::vector<uint32_t>{7, 70'000, farther, 3, far}));
    EXPECT_EQ(browser_item_count(browser, true), 5);
    ASSERT_EQ(browser_remove_all_items(browser), kBrowserNoErr);
    EXPECT_EQ(browser_item_count(browser, true), 0);
    ASSERT_EQ(browser_add_items(browser, 0, {far, 1}), kBrowserNoErr);
    EXPECT_EQ(browser_items(browser), (std::vector<uint32_t>{far, 1}));
}

TEST_F(BrowserGuiTest, HeaderClicksSortByTextAndByMoneyValue) {
    add_row("tea", "   10.00");
    add_row("Cake", "    9.50");
    add_row("bread", "  120.00");
    DBDataPopulateBrowser(browser);
    test_pump_events();

    browser_click_header(browser, kName);
    // Cake comes before bread because capitals sort ahead of small letters; with letter case
    // ignored, bread would be first.
    EXPECT_EQ(names_shown(), (std::vector<std::string>{"Cake", "bread", "tea"}));
    browser_click_header(browser, kName); // the second click turns the order round
    EXPECT_EQ(names_shown(), (std::vector<std::string>{"tea", "bread", "Cake"}));

    // Changing to another column starts in increasing order again, although the name column was
    // last sorted downwards.
    browser_click_header(browser, kPrice);
    EXPECT_EQ(names_shown(), (std::vector<std::string>{"Cake", "tea", "bread"}));
    EXPECT_EQ(browser_sort_property(browser), kPrice);
    EXPECT_TRUE(browser_sort_increasing(browser));

    // A new row takes its place by the sort column.
    uint32_t id = DBDataSetText(browser, kName, 0, "milk");
    DBDataSetText(browser, kPrice, id, "    1.25");
    // The store already has the row, but the list shows it only once its id is added. At 1.25 it
    // is the cheapest and goes to the front.
    browser_add_items(browser, 0, {id});
    EXPECT_EQ(names_shown().front(), "milk");
}

TEST_F(BrowserGuiTest, TypingIntoACellStoresItAndReportsTheEditStartAndEnd) {
    add_row("tea", "1.00");
    add_row("cake", "2.00");
    DBDataPopulateBrowser(browser);
    test_pump_events();

    // The byte 0x8E lies outside ASCII and must come through typing, store and display unchanged.
    ASSERT_TRUE(browser_type_into_cell(browser, 2, kName, "Caf\x8E au lait"));
    test_pump_events();
    std::string text;
    EXPECT_TRUE(DBDataGetText(browser, kName, 2, text));
    EXPECT_EQ(text, "Caf\x8E au lait");
    EXPECT_EQ(browser_cell_display(browser, 2, kName), "Caf\x8E au lait");
    EXPECT_TRUE(told(2, kBrowserEditStarted));
    EXPECT_TRUE(told(2, kBrowserEditStopped));
    // Typing into a cell also selects its row, with the notification that goes with it.
    EXPECT_EQ(browser_selected_items(browser), std::vector<uint32_t>{2});
    EXPECT_TRUE(told(2, kBrowserItemSelected));

    // The chosen-row record names the row, its browser, its texts and the window.
    const uint8_t* row = dyn_peek(3, 1);
    ASSERT_NE(row, nullptr);
    // The fields are read at fixed byte offsets: row id at 0, browser at 4, first text at 8 and
    // window number at 520. The text of the next column is in the next element, at offset 4.
    EXPECT_EQ(get_int32(row), 2);
    EXPECT_EQ(get_int32(row + 4), browser);
    EXPECT_EQ(get_fixed_text(row + 8, 256), "cake"); // column 0 as the edit started
    EXPECT_EQ(get_int16(row + 520), 21);
    EXPECT_EQ(get_fixed_text(dyn_peek(3, 2) + 4, 256), "2.00"); // column 1

    // Escape leaves the stored text as it was, and still ends the edit.
    g_told.clear();
    // The last argument ends the edit with Escape. The call still returns true because the cell
    // could be edited; whether text was stored has to be read from the store.
    ASSERT_TRUE(browser_type_into_cell(browser, 1, kName, "nothing", true));
    test_pump_events();
    EXPECT_EQ(DBDataGetString(browser, kName, 1), "tea");
    EXPECT_TRUE(told(1, kBrowserEditStopped));

    // A column that is not editable cannot be typed into.
    EXPECT_FALSE(browser_type_into_cell(browser, 1, kPrice, "5.00"));
}

TEST_F(BrowserGuiTest, TheEndOfAnEditReachesTheFrontWindowAsUserEventKind4) {
    add_row("tea", "1.00");
    DBDataPopulateBrowser(browser);
    test_pump_events();
    std::vector<uint32_t> kinds;
    // The handler listens for kind 3 as well, so that one sent by mistake would appear in the list
    // and break the comparison with 4 alone.
    long handler = install_event_handler(
        {TargetKind::Window, 21}, {{kEventClassUser, 4}, {kEventClassUser, 3}},
        [&kinds](const Event& e, void*) {
            kinds.push_back(e.type.kind);
            // The handler finds the edited row in the chosen-row record, as the edit started.
            EXPECT_EQ(get_int32(dyn_peek(3, 1)), 1);
            return 0;
        });
    ASSERT_TRUE(browser_type_into_cell(browser, 1, kName, "green tea"));
    // The handler holds a reference to the local kinds, so it has to go before the test returns.
    // The event is expected during the typing call itself, as no events are pumped in between.
    remove_event_handler(handler);
    EXPECT_EQ(kinds, std::vector<uint32_t>{4});
    EXPECT_EQ(DBDataGetString(browser, kName, 1), "green tea");
}

TEST_F(BrowserGuiTest, InEditModeAnEditedColumnGoesIntoTheItemRecord) {
    add_row("tea", "1.00");
    DBDataPopulateBrowser(browser);
    test_pump_events();
    CFIndexClear(1);
    // Starts at 0 so that the 1 at the end must come from the edits.
    g_found = 0;
    gEM = 0;
    ASSERT_TRUE(browser_type_into_cell(browser, 1, kName, "green tea"));
    EXPECT_EQ(CFIndexGet(1, 1), ""); // view mode: the record is left alone
    gEM = 1;
    ASSERT_TRUE(browser_type_into_cell(browser, 1, kName, "black tea"));
    // Edit mode is a global and is switched off straight after the edit, before a check can end
    // the test or another test can start.
    gEM = 0;
    EXPECT_EQ(DBDataGetString(browser, kName, 1), "black tea");
    EXPECT_EQ(CFIndexGet(1, 1), "black tea"); // column 'C001' is field g_dbarray_A(1)
    EXPECT_EQ(g_found, 1);
}

TEST_F(BrowserGuiTest, CheckBoxClickStoresTheButtonValue) {
    add_row("tea", "1.00");
    DBDataPopulateBrowser(browser);
    test_pump_events();
    // An unticked box displays as empty text; one click then turns the stored 0 into 1.
    EXPECT_EQ(browser_cell_display(browser, 1, kDone), "");
    browser_click_cell(browser, 1, kDone);
    test_pump_events();
    int16_t value = 0;
    EXPECT_TRUE(DBDataGetBtnVal(browser, kDone, 1, value));
    EXPECT_EQ(value, 1);
}

TEST_F(BrowserGuiTest, DoubleClickOpensAContainerAndShowsItsChildren) {
    add_row("drinks", "");
    DBDataSetContainer(browser, 1, true);
    add_row("tea", "1.00");
    // Row 2 becomes a child of row 1, so the top level shows only rows 1 and 3 until the container
    // is opened.
    DBDataSetParent(browser, 2, 1);
    add_row("loose", "0.50");
    DBDataPopulateBrowser(browser);
    test_pump_events();
    EXPECT_EQ(browser_items(browser), (std::vector<uint32_t>{1, 3}));

    browser_click_cell(browser, 3, kName, true); // not a container: nothing opens
    EXPECT_TRUE(told(3, kBrowserItemDoubleClicked));
    EXPECT_FALSE(browser_container_open(browser, 3));

    browser_click_cell(browser, 1, kName, true);
    test_pump_events();
    EXPECT_TRUE(browser_container_open(browser, 1));
    EXPECT_EQ(browser_items(browser, 1), std::vector<uint32_t>{2});
    EXPECT_EQ(browser_cell_display(browser, 2, kName), "tea");

    // A second double-click on the open container closes it, and its child is no longer shown.
    browser_click_cell(browser, 1, kName, true);
    EXPECT_FALSE(browser_container_open(browser, 1));
    EXPECT_FALSE(browser_item_shown(browser, 2));
}

TEST_F(BrowserGuiTest, ClosingTheWindowReleasesTheStore) {
    add_row("tea", "1.00");
    DBDataPopulateBrowser(browser);
    // Makes sure there is a store to begin with, or the null after closing would prove nothing.
    ASSERT_NE(DBDataStore(browser), nullptr);
    close_window(21);
    EXPECT_FALSE(browser_exists(browser));
    EXPECT_EQ(DBDataStore(browser), nullptr);
}

TEST_F(BrowserGuiTest, DisposedBrowsersFreeTheirModelsRowsAndStores) {
    // The fixture's own browser is alive already, so the count is compared with this figure and
    // not with 0.
    const int before = browser_live_models();
    std::vector<BrowserRef> gone;
    // Every six rounds cover all four mixes of shown or never shown, and disposed or merely
    // closed: round 0 is disposed unshown, 1 closed after showing, 2 closed unshown and 3 disposed
    // after showing.
    for (int round = 0; round < 40; ++round) {
        ASSERT_EQ(create_window(22, WindowKind::Document, make_rect(60, 60, 300, 400), "List"), 0);
        BrowserRef b = browser_create(22, make_rect(0, 0, 200, 300));
        ASSERT_NE(b, 0);
        BrowserColumn name;
        name.property = kName;
        name.title = "Name";
        browser_add_column(b, name);
        for (int row = 0; row < 20; ++row)
            DBDataSetText(b, kName, 0, "row " + std::to_string(row));
        if (round % 2) // a store that was never shown goes as well
            DBDataPopulateBrowser(b);
        // Exactly one more than before in each round, so a model left over from an earlier round
        // shows up at once.
        EXPECT_EQ(browser_live_models(), before + 1);
        if (round % 3 == 0)
            browser_dispose(b); // disposed before its window closes
        // Runs after browser_dispose too, so closing a window must cope with a browser that is
        // already gone.
        close_window(22);
        gone.push_back(b);
    }
    EXPECT_EQ(browser_live_models(), before);
    for (BrowserRef b : gone) {
        EXPECT_FALSE(browser_exists(b));
        EXPECT_EQ(DBDataStore(b), nullptr);
    }
}

} // namespace
