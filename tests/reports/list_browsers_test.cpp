// The list windows and their browsers: window descriptions, the list filter over the row tables,
// the found-row map, the order list's columns, the contact pick and reopening.
#include "reports_fixture.h"

#include "common/browser_store.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/list_state.h"
#include "common/menu_command_state.h"
#include "common/open_order.h"
#include "common/window_numbers.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/search_field.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/toolbar.h"
#include "platform/windows.h"
#include "records/record_windows.h"
#include "reports/list_browsers.h"
#include "reports/list_windows.h"
#include "reports/report_columns.h"
#include "storage/dynamic_arrays.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/row_readers.h"
#include "touchkeys/touchkeys_state.h"

#include <string>
#include <vector>

namespace {

using platform::four_char_value;

// The helpers fill the row tables directly, without files on disk; ::database then builds the list
// window from them, and the tests read the rows back through the browser. Searches are run by
// calling the filter routines or by working the search field and then running the queued command
// by hand.
class ListBrowsers : public ReportsTest {
protected:
    void TearDown() override {
        for (int n : platform::window_order())
            platform::close_window(n);
        ReportsTest::TearDown();
    }
    // An item or contact row: id, then columns 2.. as given.
    static void add_row(int kind, const std::string& id, std::vector<std::string> columns = {}) {
        std::string fields[13];
        // Mapping each column to the field of the same number lets a test find its third text, for
        // example, in column 4 without regard to column settings.
        for (int k = 1; k <= 12; ++k)
            g_dbarray_A[size_t(k)] = int16_t(k); // column k shows field k
        fields[1] = id;
        // Columns start at field 2 because field 1 is the id, and field 0 stays empty. The bound
        // keeps at most eleven columns, fields 2 to 12, and ignores the rest.
        for (size_t i = 0; i < columns.size() && i + 2 < 13; ++i)
            fields[i + 2] = columns[i];
        const int32_t row = DBCount(kind) + 1;
        // The row number is one past the current count, and the counts are raised only after the
        // row is filled, so rows are numbered from 1 without gaps.
        fill_record_row(kind, row, fields, 13, false, &id);
        gDBCount_A[size_t(kind)] = row;
        (kind == 1 ? g_totalitems : g_totalcontacts) = row;
    }
    static void add_order_row(const std::vector<std::string>& columns) {
        // The record starts zeroed, so fields that a test does not give stay empty.
        uint8_t bytes[1936] = {};
        for (size_t c = 0; c < columns.size() && c < 13; ++c)
            put_fixed_text(bytes + kOrderListFields[c].offset, kOrderListFields[c].width,
                           columns[c]);
        // Order rows start at element 1 even when the array is empty, which is why the next free
        // element is raised to at least 1.
        dyn_set(kOrderListArray, std::max(1, dyn_next_free(kOrderListArray)), bytes, sizeof bytes);
    }
    static platform::BrowserRef browser(int kind) { return gHIBrowser_A[size_t(kind)]; }
    static std::string cell(int kind, uint32_t item, const char* column) {
        return DBDataGetString(browser(kind), four_char_value(column), item);
    }
    static std::string info(int window) { return platform::control_text(window, kListInfoLine); }
    static std::vector<std::string> browser_ids(int kind, const char* column) {
        // Like ids_shown, but with the column named by the caller, since the order list keeps its
        // id in "C001" and the item and contact lists in "Col1".
        std::vector<std::string> out;
        for (uint32_t item : platform::browser_items(browser(kind)))
            out.push_back(cell(kind, item, column));
        return out;
    }
    static std::vector<std::string> ids_shown(int kind) {
        std::vector<std::string> out;
        for (uint32_t item : platform::browser_items(browser(kind)))
            out.push_back(cell(kind, item, "Col1"));
        return out;
    }
};

TEST_F(ListBrowsers, TheReportWindowIsBuiltFromItsDescription) {
    ::database(0, 0, kReportListKind);
    const int w = kReportBrowserWindow;
    ASSERT_TRUE(platform::window_exists(w));
    EXPECT_EQ(g_windowopen_A[w], 1);
    EXPECT_TRUE(platform::window_visible(w));
    EXPECT_NE(browser(kReportListKind), 0);
    for (int c : {2, 19, 20, 21, 22, 27, 28, 29, 32, 33, 41, 5003, 5004, 5007, 5008, 5011, 5012})
        EXPECT_TRUE(platform::control_exists(w, c)) << c;
    // The report list shows its report popup and hides the two search controls. The hidden column
    // popup still has its place, 55 pixels below the report popup.
    EXPECT_TRUE(platform::control_visible(w, kReportPopupControl));
    EXPECT_FALSE(platform::control_visible(w, kSearchColumnPopupControl));
    EXPECT_FALSE(platform::control_visible(w, kSearchTypeControl));
    EXPECT_EQ(platform::control_bounds(w, kSearchColumnPopupControl).top,
              platform::control_bounds(w, kReportPopupControl).top + 55);
    // The report columns and the date twin of column 7.
    EXPECT_GE(platform::browser_column_position(browser(kReportListKind), four_char_value("C001")),
              0);
    // Column 14 is the twin of column 7: it carries the same moment as a date value that the
    // browser can treat as a date instead of text.
    EXPECT_EQ(DBDataGetPropertyType(browser(kReportListKind), four_char_value("C014")),
              platform::kBrowserDate);
}

TEST_F(ListBrowsers, NoShowBuildsTheReportWindowHiddenOffScreen) {
    ::database(1, 0, kReportListKind);
    ASSERT_TRUE(platform::window_exists(kReportBrowserWindow));
    EXPECT_FALSE(platform::window_visible(kReportBrowserWindow));
    // A negative top keeps the window above the screen as well as hidden, yet its controls exist
    // and can be laid out.
    EXPECT_LT(platform::window_bounds(kReportBrowserWindow).top, 0);
    // Given its described size later, it shows what its description lays out, all that stands
    // above the list (and the list's top) moved below the toolbar.
    const ListWindowDescription* d = list_window_description("Reports");
    ASSERT_NE(d, nullptr);
    platform::size_window(kReportBrowserWindow, d->width, d->height);
    const int band = platform::window_toolbar_height(kReportBrowserWindow);
    EXPECT_GT(band, 0);
    // The list's top is found in a pass of its own, because the loop below needs it for each
    // control, including those described before the browser.
    int list_top = 0;
    for (const ListControl& c : d->controls)
        if (c.kind == ListControlKind::Browser) list_top = c.top;
    for (const ListControl& c : d->controls) {
        // What starts at or above the list's top moves down by the toolbar's height, and what
        // starts below it stays. The browser moves its top but not its bottom, so it gets shorter.
        // With a band of 40, a control from 60 to 80 goes to 100 to 120, and a list from 100 to
        // 400 becomes 140 to 400.
        const int down = c.top <= list_top ? band : 0;
        const platform::Rect described = platform::make_rect(
            int16_t(c.top + down), c.left,
            int16_t(c.bottom + (c.kind == ListControlKind::Browser ? 0 : down)), c.right);
        if (c.kind == ListControlKind::Browser)
            EXPECT_EQ(platform::browser_bounds(browser(kReportListKind)), described);
        else
            EXPECT_EQ(platform::control_bounds(kReportBrowserWindow, c.number), described)
                << c.number;
    }
}

TEST_F(ListBrowsers, DescriptionsByKindAndVariant) {
    struct Case {
        int kind;
        bool small;
        int16_t keypad;
        const char* name;
    } cases[] = {
        {kItemListKind, false, 0, "Items"},
        {kItemListKind, true, 0, "SmallList"},
        {kItemListKind, true, 1, "TouchKeyList"},
        {kContactListKind, false, 0, "Contacts"},
        {kContactListKind, true, 0, "SmallContact"},
        {kOrderListKind, true, 0, "SmallOrderList"},
        {kMatrixListKind, false, 0, "Matrix"},
        {kReportListKind, false, 0, "Reports"},
        {kTransactionListKind, false, 0, "Transactions"},
    };
    for (const Case& c : cases) {
        // Set for each case, so that the one case with keypad assignment does not carry over into
        // the rows after it. The item list is the one kind shown here in all three forms: full,
        // small and keypad.
        g_assign_keypad = c.keypad;
        const ListWindowDescription* d = list_description_of_kind(c.kind, c.small);
        ASSERT_NE(d, nullptr) << c.name;
        EXPECT_STREQ(d->name, c.name);
    }
    EXPECT_EQ(list_description_of_kind(5, false), nullptr);
    ::database(0, 0, 5); // an unknown kind builds nothing
    EXPECT_TRUE(platform::window_order().empty());
}

TEST_F(ListBrowsers, SmallListsByPreferenceHaveNoPanel) {
    // The preference has to be set before the list is opened, since it decides which description
    // the window is built from.
    g_pref_A[kPrefSmallListWindows] = 1;
    add_row(1, "TEA");
    ::database(0, 0, kItemListKind);
    EXPECT_TRUE(platform::window_exists(kItemListWindow));
    EXPECT_FALSE(platform::control_exists(kItemListWindow, 8002));
    EXPECT_EQ(ids_shown(kItemListKind), std::vector<std::string>{"TEA"});
}

TEST_F(ListBrowsers, TheItemListFilter) {
    add_row(1, "TEA-1", {"Green tea", "2.50"});
    add_row(1, "COF-1", {"Coffee", "3.00"});
    // "Roaster" is the seventh text and so lands in field 8, which lets the "roast" case show that
    // the filter looks beyond the name and price.
    add_row(1, "COF-2", {"Decaf coffee", "3.20", "", "", "", "", "Roaster"});
    ::database(0, 0, kItemListKind);
    EXPECT_EQ(ids_shown(kItemListKind), (std::vector<std::string>{"TEA-1", "COF-1", "COF-2"}));
    EXPECT_EQ(info(kItemListWindow), " Items :  3");

    struct Case {
        const char* text;
        std::vector<std::string> ids;
        const char* info;
    } cases[] = {
        {"cof-2", {"COF-2"}, "Found 1"},           // the id in another case
        {"coffee", {"COF-1", "COF-2"}, "Found 2"}, // inside column 2
        {"roast", {"COF-2"}, "Found 1"},           // a later column
        {"", {"TEA-1", "COF-1", "COF-2"}, " Total Items : 3"},
        {"zzz", {"TEA-1", "COF-1", "COF-2"}, "Item zzz not found "}, // the rows stay
    };
    // The order of the cases matters: "zzz" finds nothing and keeps the rows of the search before
    // it, and that is the empty search, so all three are expected.
    for (const Case& c : cases) {
        item_Browser(0, c.text);
        EXPECT_EQ(ids_shown(kItemListKind), c.ids) << c.text;
        EXPECT_EQ(info(kItemListWindow), c.info) << c.text;
    }
    // The twelfth column is the table row, read back to find the record.
    item_Browser(0, "COF-2");
    // A browser item number is a place in the filtered list, not in the table. After this search
    // the list's item 1 is table row 3, so code that wants the record has to go through
    // list_row_of_item.
    EXPECT_EQ(cell(kItemListKind, 1, "Colc"), "3");
    EXPECT_EQ(list_row_of_item(kItemListKind, 1), 3);
}

TEST_F(ListBrowsers, TheFoundRowMapHoldsWholeRowNumbersOfTheFirst999) {
    for (int i = 1; i <= 1200; ++i)
        add_row(1, "X" + std::to_string(i), {i % 2 ? "odd" : "even"});
    ::database(0, 0, kItemListKind);
    // Found row k is kept at index 1001 + k, so the first is at 1002. A zero there means that
    // nothing is mapped.
    for (int k = 1; k <= kFoundMapEntries; ++k)
        EXPECT_EQ(gStack_A[size_t(1001 + k)], 0) << "an empty search maps nothing";
    item_Browser(0, "even");
    EXPECT_EQ(platform::browser_item_count(browser(kItemListKind)), 600);
    // Of 1200 rows the 600 with an even number match: the first found is row 2, the last is row
    // 1200, and the entry after it stays 0.
    EXPECT_EQ(gStack_A[1002], 2);
    EXPECT_EQ(gStack_A[1001 + 600], 1200);
    EXPECT_EQ(gStack_A[1001 + 601], 0);
    item_Browser(0, "x");
    // "x" matches all 1200 ids but the map ends at 999 entries, so the last one, at index 2000,
    // holds row 999. After a search the list has the focus and starts at its first item.
    EXPECT_EQ(gStack_A[1001 + 999], 999);
    EXPECT_TRUE(platform::browser_has_focus(browser(kItemListKind)));
    EXPECT_EQ(platform::browser_top_visible_item(browser(kItemListKind)), 1u);
    // Listing all rows again clears the map, so rows found by an earlier search cannot be picked
    // through it.
    item_Browser(0, "");
    EXPECT_EQ(gStack_A[1002], 0);
}

TEST_F(ListBrowsers, TheContactListPicksTheOneContactWhoseIdWasTyped) {
    add_row(2, "ANNA", {"Anna Berg"});
    add_row(2, "ANNABEL", {"Annabel Lee"});
    ::database(0, 0, kContactListKind);
    EXPECT_EQ(info(kContactListWindow), " Contacts :  2");
    g_select_newcustomer_from_browser = 1;
    // "annabel" is found in one contact and is its whole id, so the pick is queued and the request
    // flag is cleared.
    contact_Browser(0, "annabel");
    EXPECT_EQ(g_menuNum, kChooseContactCommand);
    EXPECT_EQ(g_select_newcustomer_from_browser, 0);
    g_menuNum = 0;
    // The other request flag is set for this search. "anna" is the whole id of one contact but
    // also stands inside ANNABEL, and with two rows listed no command is queued. g_menuNum was
    // cleared above, so the 0 checked below comes from this search.
    g_select_newcustomer = 1;
    contact_Browser(0, "anna"); // two listed: no pick
    EXPECT_EQ(platform::browser_item_count(browser(kContactListKind)), 2);
    EXPECT_EQ(g_menuNum, 0);
    contact_Browser(0, "nobody");
    EXPECT_EQ(info(kContactListWindow), "Contact nobody not found ");
}

TEST_F(ListBrowsers, ReopeningAListKeepsItsWindowAndSearchesAgain) {
    add_row(2, "ANNA");
    add_row(2, "BO");
    ::database(0, 0, kContactListKind);
    const platform::BrowserRef first = browser(kContactListKind);
    platform::set_control_text(kContactListWindow, kContactSearchControl, "bo");
    ::database(0, 0, kContactListKind);
    // The same browser reference shows that the second call kept the window instead of building
    // another. The text already in the search field is applied on reopening, which leaves BO alone
    // in the list.
    EXPECT_EQ(browser(kContactListKind), first);
    EXPECT_EQ(ids_shown(kContactListKind), std::vector<std::string>{"BO"});
    EXPECT_EQ(platform::front_window(), kContactListWindow);
}

TEST_F(ListBrowsers, TheOrderListColumnsAndItsEnd) {
    const std::string when = seconds_text(seconds_of(DateTime{2026, 12, 17, 9, 30, 0}));
    add_order_row(
        {"1001", "Anna", "T4", "Open", "12.00", "note", when, "x", "Visa", "", "", "A1001"});
    add_order_row({"1002", "Bo", "T7", "Open", "8.00", "", when, "", "Cash", "", "", "A1002"});
    add_order_row({"", "gap"});
    add_order_row({"1003", "Cy", "", "", "", "", "", "", "", "", "", "A1003"});
    // The count covers all four rows, the one without an id included. Reading stops at that row,
    // so order 1003 behind it is not listed although the count reaches it.
    gDBCount_A[3] = 4;
    ::database(0, 0, kOrderListKind);
    auto order_ids = [&] {
        std::vector<std::string> out;
        for (uint32_t item : platform::browser_items(browser(kOrderListKind)))
            out.push_back(cell(kOrderListKind, item, "C001"));
        return out;
    };
    EXPECT_EQ(order_ids(), (std::vector<std::string>{"1001", "1002"})) << "stops at the gap";
    // Columns 2 and 9 both show the ninth text of the row, the payment, and column 12 shows the
    // twelfth, the key "A1001".
    EXPECT_EQ(cell(kOrderListKind, 1, "C002"), "Visa");
    EXPECT_EQ(cell(kOrderListKind, 1, "C009"), "Visa");
    EXPECT_EQ(cell(kOrderListKind, 1, "C012"), "A1001");

    g_bistal = 1; // table service: the table in place of column 9
    // The setting is read while the list is filled, so the rows are filled again before column 9
    // is checked. It then holds the row's third text, "T7".
    fill_list("");
    EXPECT_EQ(cell(kOrderListKind, 2, "C009"), "T7");
    g_bistal = 0;

    g_dbformat_A[7] = kColumnDate;
    // The search ignores case and is kept in capitals. With column 7 set to a date, its time moves
    // to column 14 as seconds and the text column is left empty.
    fill_list("bo");
    EXPECT_EQ(order_ids(), std::vector<std::string>{"1002"});
    EXPECT_EQ(g_array_A[kKeptOrderSearchSlot], "BO");
    uint32_t seconds = 0;
    EXPECT_TRUE(DBDataGetDateTime(browser(kOrderListKind), four_char_value("C014"), 1, seconds));
    EXPECT_EQ(seconds_text(seconds), when);
    EXPECT_EQ(cell(kOrderListKind, 1, "C007"), "");
    fill_list("nothing");
    EXPECT_EQ(order_ids(), std::vector<std::string>{"1002"}) << "not found keeps the rows";
}

// A search field's ends: the search button at the left, the cancel button at the right.
void click_search_button(int window, int control) {
    // The button is taken as a square as high as the field, so its middle is half the height in
    // from the left and from the top.
    const platform::Rect f = platform::control_bounds(window, control);
    platform::test_click(window, f.left + f.height() / 2, f.top + f.height() / 2);
}
// The mirror of click_search_button, measured from the right edge. The cancel button works on the
// field's current text, so a test has to fill the field first.
void click_cancel_button(int window, int control) {
    const platform::Rect f = platform::control_bounds(window, control);
    platform::test_click(window, f.right - f.height() / 2, f.top + f.height() / 2);
}

TEST_F(ListBrowsers, TheListSearchFieldsSearchOnReturnOrTheirButtonAndCancelListsAll) {
    for (const char* id : {"TEA", "MUG", "TEAPOT"})
        add_row(1, id);
    ::database(0, 0, kItemListKind);
    const int w = kItemListWindow;
    ASSERT_EQ(platform::control_kind(w, kItemSearchControl), platform::ControlKind::SearchField);
    EXPECT_EQ(platform::keyboard_focus(w), kItemSearchControl);
    // Opening the list put the focus in the search field, so the text can be typed without a
    // click.
    platform::test_type_text(w, "tea");
    EXPECT_EQ(g_array_A[616], "tea") << "typing keeps the search text";
    g_menuNum = 0;
    platform::test_press_key(w, 13);
    EXPECT_EQ(g_menuNum, kListAllItemsCommand);
    // The key press only leaves a command number in g_menuNum, and the test then calls the routine
    // itself. The argument is empty, yet "tea" is what it searches for, so the text comes from
    // what typing left behind.
    find_itemList(""); // the command the main loop runs
    EXPECT_EQ(ids_shown(kItemListKind), (std::vector<std::string>{"TEA", "TEAPOT"}));

    g_menuNum = 0;
    // Cancel empties the field and the kept text before the command is queued, so running the same
    // routine again lists all three rows.
    click_cancel_button(w, kItemSearchControl);
    EXPECT_EQ(platform::control_text(w, kItemSearchControl), "");
    EXPECT_EQ(g_array_A[616], "");
    EXPECT_EQ(g_menuNum, kListAllItemsCommand);
    find_itemList("");
    EXPECT_EQ(ids_shown(kItemListKind).size(), 3u);

    platform::set_control_text(w, kItemSearchControl, "mug");
    g_menuNum = 0;
    click_search_button(w, kItemSearchControl);
    EXPECT_EQ(g_array_A[616], "mug");
    EXPECT_EQ(g_menuNum, kListAllItemsCommand);

    // The order list: accepted is the window's Return, cancelled lists every order.
    add_order_row({"1001", "Anna", "", "", "", "", "", "", "", "", "", "A1001"});
    add_order_row({"1002", "Bo", "", "", "", "", "", "", "", "", "", "A1002"});
    gDBCount_A[3] = 2;
    ::database(0, 0, kOrderListKind);
    const int o = kOrderListWindow;
    ASSERT_EQ(platform::control_kind(o, kOrderSearchControl), platform::ControlKind::SearchField);
    platform::set_control_text(o, kOrderSearchControl, ""); // the kept search of a test before
    platform::set_keyboard_focus(o, kOrderSearchControl);
    platform::test_type_text(o, "bo");
    // The order list's field queues the general Return command instead of a search command of its
    // own, and find_OrderList then reads the text.
    g_menuNum = 0;
    click_search_button(o, kOrderSearchControl);
    EXPECT_EQ(g_menuNum, kReturnTypedCommand);
    find_OrderList();
    EXPECT_EQ(browser_ids(kOrderListKind, "C001"), std::vector<std::string>{"1002"});
    // No routine is called between this click and the check, so cancelling fills the order list
    // again at once and also clears its kept search.
    click_cancel_button(o, kOrderSearchControl);
    EXPECT_EQ(browser_ids(kOrderListKind, "C001"), (std::vector<std::string>{"1001", "1002"}));
    EXPECT_EQ(g_array_A[kKeptOrderSearchSlot], "");
}

// Resized, a list window keeps its controls in place by one rule: the browser stretches with
// the window, the controls below it keep their distance to its bottom, the rest stay.
TEST_F(ListBrowsers, ResizingAListWindowReplacesItsControls) {
    struct Case {
        int kind;
        int window;
        int above; // a control above the browser
        int below; // a control below it
    } cases[] = {
        {kItemListKind, kItemListWindow, kItemSearchControl, 1132},
        {kContactListKind, kContactListWindow, kContactSearchControl, 2133},
        {kOrderListKind, kOrderListWindow, kOrderSearchControl, 1603},
        {kReportListKind, kReportBrowserWindow, kSearchTypeControl, 5007},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        ::database(0, 0, c.kind);
        ASSERT_TRUE(platform::window_exists(c.window));
        // All places are measured before the first resize, and both resizes are compared with
        // these values.
        const platform::Rect window = platform::window_bounds(c.window);
        const platform::Rect list = platform::browser_bounds(browser(c.kind));
        const platform::Rect above = platform::control_bounds(c.window, c.above);
        const platform::Rect below = platform::control_bounds(c.window, c.below);
        EXPECT_LE(list.bottom, below.top);

        platform::test_resize_window(c.window, window.width() + 120, window.height() + 90);
        // The list keeps its top left corner and takes the full change, 120 wider and 90 higher.
        // The control below it moves down by 90 and keeps its size.
        EXPECT_EQ(platform::browser_bounds(browser(c.kind)),
                  platform::make_rect(list.top, list.left, list.bottom + 90, list.right + 120));
        EXPECT_EQ(platform::control_bounds(c.window, c.above), above);
        EXPECT_EQ(platform::control_bounds(c.window, c.below),
                  platform::make_rect(below.top + 90, below.left, below.bottom + 90, below.right));

        // The new size is counted from the first one, not from the enlarged window, so the window
        // shrinks by 130 and 120 in this step. Ending exactly 30 above the first bottom shows that
        // no offset adds up from one resize to the next.
        platform::test_resize_window(c.window, window.width() - 40, window.height() - 30);
        EXPECT_EQ(platform::browser_bounds(browser(c.kind)).bottom, list.bottom - 30);
        EXPECT_EQ(platform::control_bounds(c.window, c.below).top, below.top - 30);
    }
}

} // namespace
