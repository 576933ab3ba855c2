// The data-browser item store: values by item and column, IDs, column types, the store's own
// answers to the browser, sorting, containers, and saving and reading a browser's items.
#include "common/browser_store.h"

#include "platform/browser.h"
#include "platform/files.h"
#include "platform/testing_gui.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::four_char_code;

namespace {

// The codes are what the store files values under. Tests also address columns by position, counted
// from 0 in the order SetUp adds them, so kAmount is position 2 and kDone position 3.
constexpr uint32_t kCol1 = four_char_code("Col1");
constexpr uint32_t kCol2 = four_char_code("Col2");
constexpr uint32_t kAmount = four_char_code("Col3");
constexpr uint32_t kDone = four_char_code("Col4");
constexpr uint32_t kWhen = four_char_code("Col5");
constexpr uint32_t kKind = four_char_code("Col6");

// Gives each test a fresh browser with six columns and a store that has column types but no items.
class BrowserStoreTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        browser = platform::browser_create(0, platform::make_rect(0, 0, 300, 500));
        ASSERT_NE(browser, 0);
        // The order of this list fixes the column positions, so reordering it breaks the tests
        // that use position numbers.
        for (uint32_t p : {kCol1, kCol2, kAmount, kDone, kWhen, kKind}) {
            platform::BrowserColumn c;
            c.property = p;
            c.title = platform::four_char_text(p);
            // Adds to the flags a new column already has instead of replacing them.
            c.flags |= platform::kBrowserColumnEditable;
            platform::browser_add_column(browser, c);
        }
        // Setting a type already creates the store, before there is any item. The columns not
        // typed here count as text.
        DBDataSetPropertyType(browser, kDone, platform::kBrowserCheckBox);
        DBDataSetPropertyType(browser, kWhen, platform::kBrowserDate);
        DBDataSetPropertyType(browser, kKind, platform::kBrowserPopup);
    }
    void TearDown() override {
        // The store goes away with its browser, so no item survives into the next test.
        platform::browser_dispose(browser);
        TempHome::TearDown();
    }

    // Rows in the order the browser shows them, by their column 1 texts.
    std::vector<std::string> shown_order() {
        std::vector<std::string> out;
        // Called without a parent, this lists top-level rows only; children of containers are not
        // in the result.
        for (uint32_t id : platform::browser_items(browser))
            out.push_back(DBDataGetString(browser, kCol1, id));
        return out;
    }

    BrowserRef browser = 0;
};

TEST_F(BrowserStoreTest, SettersMakeTheStoreAndNumberNewItemsFromOne) {
    ASSERT_NE(DBDataStore(browser), nullptr); // the column types made it, but no items yet
    EXPECT_FALSE(DBDataStore(browser)->has_items);
    // Item ID 0 asks for a new item, and the setter returns the ID it was given. Any other ID
    // addresses that item.
    EXPECT_EQ(DBDataSetText(browser, kCol1, 0, "first"), 1u);
    EXPECT_EQ(DBDataSetText(browser, kCol1, 0, "second"), 2u);
    ASSERT_NE(DBDataStore(browser), nullptr);

    // An ID past the end makes the items before it, empty.
    EXPECT_EQ(DBDataSetPString(browser, kCol2, 5, "fifth"), 5u);
    std::string text;
    EXPECT_TRUE(DBDataGetText(browser, kCol2, 5, text));
    EXPECT_EQ(text, "fifth");
    // Item 3 exists only because item 5 was asked for. It has no text, which is reported as false
    // and not as an empty string.
    EXPECT_FALSE(DBDataGetText(browser, kCol1, 3, text));
    EXPECT_FALSE(DBDataGetText(browser, kCol2, 1, text)); // a column never set
    EXPECT_FALSE(DBDataGetText(browser, kCol1, 99, text)); // getters never create
    // Items are indexed by ID, so slot 0 is a spare and IDs 1 to 5 make six entries. The size also
    // proves that reading item 99 added nothing.
    EXPECT_EQ(DBDataStore(browser)->items.size(), 6u);
}

TEST_F(BrowserStoreTest, EveryValueKindReadsBackAndMissingOnesReportFalse) {
    // The first call creates the item and the others add to it, so one item carries values of
    // every kind across several columns.
    uint32_t id = DBDataSetVal(browser, kKind, 0, 3);
    DBDataSetMin(browser, kKind, id, 1);
    DBDataSetMax(browser, kKind, id, 9);
    DBDataSetMenuID(browser, kKind, id, 1126);
    DBDataSetBtnVal(browser, kDone, id, 1);
    // Larger than a signed 32-bit number can hold, so it would come back wrong if it passed
    // through one.
    DBDataSetDateTime(browser, kWhen, id, 3800000000u);
    DBDataSetIconID(browser, kCol2, id, four_char_code("fldr"));
    DBDataSetRGB(browser, kCol2, id, platform::RGBColor{65535, 0, 4660});

    int32_t v = 0;
    int16_t s = 0;
    uint32_t u = 0;
    platform::RGBColor rgb;
    // The same variable is reused from check to check. The getter's result is tested first, so a
    // leftover value cannot pass for a fresh one.
    EXPECT_TRUE(DBDataGetVal(browser, kKind, id, v) && v == 3);
    EXPECT_TRUE(DBDataGetMin(browser, kKind, id, v) && v == 1);
    EXPECT_TRUE(DBDataGetMax(browser, kKind, id, v) && v == 9);
    EXPECT_TRUE(DBDataGetMenuID(browser, kKind, id, s) && s == 1126);
    EXPECT_TRUE(DBDataGetBtnVal(browser, kDone, id, s) && s == 1);
    EXPECT_TRUE(DBDataGetDateTime(browser, kWhen, id, u) && u == 3800000000u);
    EXPECT_TRUE(DBDataGetIconID(browser, kCol2, id, u) && u == four_char_code("fldr"));
    EXPECT_TRUE(DBDataGetRGB(browser, kCol2, id, rgb));
    EXPECT_EQ(rgb, (platform::RGBColor{65535, 0, 4660}));

    // The column has a button value of 1 but no plain value: the kinds are kept apart, and one
    // never stands in for another.
    EXPECT_FALSE(DBDataGetVal(browser, kDone, id, v));
    EXPECT_FALSE(DBDataGetRGB(browser, kCol1, id, rgb));
    // The variable still held the colour read above, so black here means a failed read overwrites
    // its output.
    EXPECT_EQ(rgb, platform::RGBColor{}); // missing colour reads as black
    // 0 means no parent, which makes the item a top-level row.
    EXPECT_EQ(DBDataGetParent(browser, id), 0u);
}

TEST_F(BrowserStoreTest, ColumnsByPositionOrPropertyAndTheirTypes) {
    // Small numbers are taken as positions and turned into the code of that column, while a real
    // property code passes through unchanged.
    EXPECT_EQ(DBDataFixPropertyID(browser, 0), kCol1);
    EXPECT_EQ(DBDataFixPropertyID(browser, 2), kAmount);
    EXPECT_EQ(DBDataFixPropertyID(browser, kKind), kKind);
    // A text set by position is the text of that column's property.
    uint32_t id = DBDataSetText(browser, 1, 0, "by position");
    EXPECT_EQ(DBDataGetString(browser, kCol2, id), "by position");

    EXPECT_EQ(DBDataGetPropertyType(browser, kCol1), platform::kBrowserText); // default
    // Position 3 is the fourth column added, kDone, which SetUp made a check box.
    EXPECT_EQ(DBDataGetPropertyType(browser, 3), platform::kBrowserCheckBox);
    EXPECT_EQ(DBDataGetPropertyType(browser, 40), 0u); // no column at that position
}

TEST_F(BrowserStoreTest, AnswersTheBrowserByColumnType) {
    uint32_t id = DBDataSetText(browser, kCol1, 0, "Coffee");
    DBDataSetBtnVal(browser, kDone, id, 1);
    DBDataSetDateTime(browser, kWhen, id, 100);
    DBDataSetVal(browser, kKind, id, 2);
    DBDataSetMenuID(browser, kKind, id, 7);

    platform::BrowserCell text, check, when, kind, editable, container;
    // The last argument gives the direction: false when the browser asks for a value, true when it
    // hands over an edited one.
    DBDataItemDataCallback(browser, id, kCol1, text, false);
    DBDataItemDataCallback(browser, id, kDone, check, false);
    DBDataItemDataCallback(browser, id, kWhen, when, false);
    DBDataItemDataCallback(browser, id, kKind, kind, false);
    DBDataItemDataCallback(browser, id, platform::kBrowserItemIsEditable, editable, false);
    DBDataItemDataCallback(browser, id, platform::kBrowserItemIsContainer, container, false);
    EXPECT_TRUE(text.has_text && text.text == "Coffee");
    // Only the parts belonging to the column's type are filled in. The has_ flags tell the browser
    // which ones to use.
    EXPECT_FALSE(text.has_value);
    EXPECT_TRUE(check.has_button && check.button == 1);
    EXPECT_TRUE(when.has_date && when.date_time == 100);
    // A pop-up needs both the choice and the menu it is a choice from, so both travel in one cell.
    EXPECT_TRUE(kind.has_value && kind.value == 2 && kind.has_menu && kind.menu_id == 7);
    // These two properties concern the whole item rather than a column, and are answered with a
    // flag. An item is no container until it is made one.
    EXPECT_TRUE(editable.has_flag && editable.flag);
    EXPECT_TRUE(container.has_flag && !container.flag);

    // Icon cells carry their icon and text colour; a text cell only its text.
    DBDataSetPropertyType(browser, kCol2, platform::kBrowserIconText);
    DBDataSetText(browser, kCol2, id, "Folder");
    DBDataSetIconID(browser, kCol2, id, four_char_code("fldr"));
    DBDataSetRGB(browser, kCol2, id, platform::RGBColor{65535, 0, 0});
    // The plain text column gets a colour as well, so its absence from the cell below is due to
    // the column type and not to a missing value.
    DBDataSetRGB(browser, kCol1, id, platform::RGBColor{65535, 0, 0});
    platform::BrowserCell icon, plain;
    DBDataItemDataCallback(browser, id, kCol2, icon, false);
    DBDataItemDataCallback(browser, id, kCol1, plain, false);
    EXPECT_TRUE(icon.has_text && icon.has_icon && icon.icon_type == four_char_code("fldr"));
    EXPECT_TRUE(icon.has_color && icon.color.red == 65535);
    EXPECT_FALSE(plain.has_color);
    EXPECT_FALSE(plain.has_icon);

    // A pop-up edited to no choice keeps its previous choice; a check box takes its value.
    platform::BrowserCell none;
    // A value of 0 stands for no choice. It is ignored, and the 2 stored earlier must still be
    // there.
    none.has_value = true;
    none.value = 0;
    DBDataItemDataCallback(browser, id, kKind, none, true);
    int32_t v = 0;
    EXPECT_TRUE(DBDataGetVal(browser, kKind, id, v));
    EXPECT_EQ(v, 2);
    platform::BrowserCell off;
    off.has_button = true;
    off.button = 0;
    DBDataItemDataCallback(browser, id, kDone, off, true);
    // Starts at 1 so that the 0 can only come from the store. For a check box 0 is a real value,
    // unlike for a pop-up.
    int16_t b = 1;
    EXPECT_TRUE(DBDataGetBtnVal(browser, kDone, id, b));
    EXPECT_EQ(b, 0);
}

TEST_F(BrowserStoreTest, CompareByTextIsCaseSensitiveAndMoneyByValue) {
    uint32_t a = DBDataSetText(browser, kCol1, 0, "apple");
    uint32_t b = DBDataSetText(browser, kCol1, 0, "Banana");
    // Letters compare by character code: 'B' is 66 and 'a' is 97, so "Banana" comes before
    // "apple".
    EXPECT_TRUE(DBDataItemCompareCallback(browser, b, a, kCol1)); // capitals first
    EXPECT_FALSE(DBDataItemCompareCallback(browser, a, b, kCol1));

    // `before` is the expected answer to whether `one` sorts ahead of `two`. "$1,200.00" against
    // "$950.00" shows why values count: as text '1' precedes '9', but 1200 is more than 950. "10
    // pcs" is no amount, so there the text order applies and it goes ahead of "9 pcs".
    struct Case {
        const char* one;
        const char* two;
        bool before;
    } cases[] = {
        {"    9.50", "   10.00", true},  // as the money mask writes them
        {"10.00", "9.50", false},
        {"$1,200.00", "$950.00", false},
        {"-5.00", "2.00", true},
        {" 12", " 100", true},
        {"10 pcs", "9 pcs", true},       // not money: compared as text
    };
    for (const Case& c : cases) {
        uint32_t one = DBDataSetText(browser, kAmount, 0, c.one);
        uint32_t two = DBDataSetText(browser, kAmount, 0, c.two);
        EXPECT_EQ(DBDataItemCompareCallback(browser, one, two, kAmount), c.before)
            << c.one << " vs " << c.two;
    }

    // A row lacking the value is never before another, nor another before it.
    uint32_t with = DBDataSetVal(browser, kKind, 0, 5);
    uint32_t without = DBDataSetText(browser, kCol1, 0, "no value");
    EXPECT_FALSE(DBDataItemCompareCallback(browser, with, without, kKind));
    EXPECT_FALSE(DBDataItemCompareCallback(browser, without, with, kKind));
}

TEST_F(BrowserStoreTest, TextOrderIsTotalSoASortEndsTheSameFromAnyStart) {
    // Numbers before other texts, each kind in its own order, never a circle.
    const std::vector<std::string> mix = {"9",      "10",    "1a",        "    9.50", " 10.00",
                                          "10.0",   "-5",    "$1,200.00", "Apple",    "apple",
                                          "10 pcs", "9 pcs", ""};
    // Entry n is the ID of the row holding entry n of the mix, which lets the loops below work
    // with indexes alone.
    std::vector<uint32_t> ids;
    for (const std::string& t : mix)
        ids.push_back(DBDataSetText(browser, kAmount, 0, t));
    auto before = [&](size_t a, size_t b) {
        return DBDataItemCompareCallback(browser, ids[a], ids[b], kAmount);
    };
    // Tries every pair and triple of the 13 texts, including an item against itself.
    for (size_t a = 0; a < mix.size(); ++a)
        for (size_t b = 0; b < mix.size(); ++b) {
            // The two answers add up as 0 or 1. Exactly one may be true for different rows, even
            // for "10", "10.0" and " 10.00", whose values are equal, so ties need a further rule.
            // A row is never before itself.
            EXPECT_EQ(before(a, b) + before(b, a), a == b ? 0 : 1)
                << "'" << mix[a] << "' and '" << mix[b] << "' must be ordered one way";
            // Checks that the order carries over: if a precedes b and b precedes c, then a must
            // precede c. A sort may give any result, or misbehave, when this fails.
            for (size_t c = 0; c < mix.size(); ++c)
                if (before(a, b) && before(b, c)) {
                    EXPECT_TRUE(before(a, c)) << mix[a] << " < " << mix[b] << " < " << mix[c];
                }
        }

    // These three form a circle if numbers go by value and all else by text: "9" < "10" by value,
    // then "10" < "1a" and "1a" < "9" as text. Putting numbers first breaks it. The list must
    // start in ascending order, since next_permutation stops after the last arrangement and would
    // skip earlier ones.
    std::vector<std::string> start = {"10", "1a", "9"}; // every order, from the first
    do {
        // Clears the rows of the previous round, which would otherwise be shown along with the new
        // ones.
        DBDataRemoveAllBrowserItems(browser);
        for (const std::string& t : start)
            DBDataSetText(browser, kCol1, 0, t);
        DBDataPopulateBrowser(browser);
        platform::browser_set_sort(browser, kCol1, true);
        EXPECT_EQ(shown_order(), (std::vector<std::string>{"9", "10", "1a"}));
    } while (std::next_permutation(start.begin(), start.end()));
}

TEST_F(BrowserStoreTest, PopulateShowsTopLevelRowsAndSortsThemByTheStore) {
    DBDataSetText(browser, kCol1, 0, "b");
    DBDataSetText(browser, kCol1, 0, "C");
    uint32_t child = DBDataSetText(browser, kCol1, 0, "child");
    // Parent 1 is the row "b". The child keeps ID 3 but no longer counts as top level, so it is
    // missing from the lists below.
    DBDataSetParent(browser, child, 1);
    DBDataSetText(browser, kCol1, 0, "A");
    DBDataPopulateBrowser(browser);
    // Before any sort is set, rows appear in the order of their IDs.
    EXPECT_EQ(shown_order(), (std::vector<std::string>{"b", "C", "A"}));

    platform::browser_set_sort(browser, kCol1, true);
    EXPECT_EQ(shown_order(), (std::vector<std::string>{"A", "C", "b"}));
    // The descending result equals the unsorted order. It still proves something, because the
    // ascending sort just before had rearranged the rows.
    platform::browser_set_sort(browser, kCol1, false);
    EXPECT_EQ(shown_order(), (std::vector<std::string>{"b", "C", "A"}));
}

TEST_F(BrowserStoreTest, ContainersOpenOnDoubleClickAndShowTheirChildren) {
    uint32_t box = DBDataSetText(browser, kCol1, 0, "box");
    // Having children is not enough to be opened; the item is marked as a container explicitly.
    DBDataSetContainer(browser, box, true);
    uint32_t plain = DBDataSetText(browser, kCol1, 0, "plain");
    uint32_t inside = DBDataSetText(browser, kCol1, 0, "inside");
    DBDataSetParent(browser, inside, box);
    DBDataPopulateBrowser(browser);
    EXPECT_FALSE(platform::browser_item_shown(browser, inside));

    // A double click on a row that is no container must leave it closed.
    DBDataItemNotificationCallback(browser, plain, platform::kBrowserItemDoubleClicked);
    EXPECT_FALSE(platform::browser_container_open(browser, plain));

    DBDataItemNotificationCallback(browser, box, platform::kBrowserItemDoubleClicked);
    EXPECT_TRUE(platform::browser_container_open(browser, box));
    // With a parent given, the list holds the rows directly inside that item.
    EXPECT_EQ(platform::browser_items(browser, box), std::vector<uint32_t>{inside});

    // Toggling an open container closes it and takes its children off the display again.
    DBDataToggleContainer(browser, box);
    EXPECT_FALSE(platform::browser_container_open(browser, box));
    EXPECT_FALSE(platform::browser_item_shown(browser, inside));
}

TEST_F(BrowserStoreTest, RemovingAllRowsEmptiesTheStoreSoIdsRestartAtOne) {
    DBDataSetText(browser, kCol1, 0, "one");
    DBDataSetText(browser, kCol1, 0, "two");
    DBDataPopulateBrowser(browser);
    // Empties the browser and the store together. Afterwards ID 1 is handed out again, so an ID
    // kept from before would point at a different row.
    DBDataRemoveAllBrowserItems(browser);
    EXPECT_EQ(platform::browser_item_count(browser), 0);
    EXPECT_EQ(DBDataSetText(browser, kCol1, 0, "again"), 1u);
}

TEST_F(BrowserStoreTest, SavedItemsReadBackIntoAnotherBrowser) {
    // The text holds what is easily lost in a file: a byte above 127, characters XML reserves, and
    // a carriage return, which an XML reader turns into a line feed unless it is escaped.
    uint32_t box = DBDataSetText(browser, kCol1, 0, "Caf\x8E & <tea>\rline two");
    DBDataSetContainer(browser, box, true);
    // A negative number here and a date above the signed 32-bit range next check that both signs
    // of the integer handling survive the file.
    DBDataSetVal(browser, kKind, box, -7);
    DBDataSetDateTime(browser, kWhen, box, 4000000000u);
    DBDataSetRGB(browser, kCol2, box, platform::RGBColor{1, 2, 65535});
    uint32_t child = DBDataSetText(browser, kAmount, 0, "  12.50");
    DBDataSetParent(browser, child, box);
    std::string path = home + "/saved.plist";
    ASSERT_TRUE(DBDataWrite(browser, path));

    // The second browser shows only column 1, yet the values of the other columns are read back
    // too: the store is not limited to the columns on display.
    BrowserRef other = platform::browser_create(0, platform::make_rect(0, 0, 100, 100));
    platform::BrowserColumn c;
    c.property = kCol1;
    platform::browser_add_column(other, c);
    DBDataSetPropertyType(other, kWhen, platform::kBrowserDate);
    ASSERT_TRUE(DBDataRead(other, path));
    std::string text;
    // Rows are looked up by the IDs of the first browser, so saving must keep the numbering. The
    // parent link, itself an ID, depends on that.
    EXPECT_TRUE(DBDataGetText(other, kCol1, box, text));
    EXPECT_EQ(text, "Caf\x8E & <tea>\rline two");
    int32_t v = 0;
    uint32_t when = 0;
    platform::RGBColor rgb;
    EXPECT_TRUE(DBDataGetVal(other, kKind, box, v) && v == -7);
    EXPECT_TRUE(DBDataGetDateTime(other, kWhen, box, when) && when == 4000000000u);
    EXPECT_TRUE(DBDataGetRGB(other, kCol2, box, rgb) && rgb == (platform::RGBColor{1, 2, 65535}));
    EXPECT_EQ(DBDataGetParent(other, child), box);
    EXPECT_EQ(DBDataGetString(other, kAmount, child), "  12.50");
    // Only the top-level row is shown until the container opens.
    EXPECT_EQ(platform::browser_items(other), std::vector<uint32_t>{box});
    platform::browser_dispose(other);
    EXPECT_EQ(DBDataStore(other), nullptr); // released with its browser
}

TEST_F(BrowserStoreTest, OpenAsksForTheFileAndReadsIt) {
    DBDataSetText(browser, kCol1, 0, "from a file");
    std::string path = home + "/browser data";
    ASSERT_TRUE(DBDataWrite(browser, path));
    // Emptied first, so the text found at the end must have come from the file.
    DBDataRemoveAllBrowserItems(browser);

    platform::test_script_dialogs(true);
    platform::test_clear_asked_dialogs();
    platform::test_push_panel_answer(path);
    EXPECT_TRUE(DBDataOpen(browser));
    platform::test_push_panel_answer(""); // Cancel
    // A cancelled panel returns false and leaves the rows from the first read in place, as the
    // last two checks confirm.
    EXPECT_FALSE(DBDataOpen(browser));
    // The cancelled panel counts too: both calls asked.
    ASSERT_EQ(platform::test_asked_dialogs().size(), 2u);
    EXPECT_EQ(platform::test_asked_dialogs()[0].kind, "open");
    EXPECT_EQ(platform::test_asked_dialogs()[0].title, "Open browser data...");
    // Turned off again so that later tests do not get scripted answers.
    platform::test_script_dialogs(false);
    EXPECT_EQ(DBDataGetString(browser, kCol1, 1), "from a file");
    EXPECT_EQ(platform::browser_items(browser), std::vector<uint32_t>{1});
}

TEST_F(BrowserStoreTest, ReadingWhatIsNotAPropertyListChangesNothing) {
    DBDataSetText(browser, kCol1, 0, "kept");
    DBDataPopulateBrowser(browser);
    // The three inputs fail at different depths: no markup at all, markup that breaks off, and
    // complete markup whose dictionary has a key without a value.
    for (const char* bytes : {"not a list at all", "<?xml version=\"1.0\"?><plist><array>",
                              "<plist version=\"1.0\"><dict><key>a</key></dict></plist>"}) {
        std::string path = home + "/bad.plist";
        platform::replace_file(path, bytes);
        EXPECT_FALSE(DBDataRead(browser, path)) << bytes;
        // Both the store and the displayed rows must be untouched, so a file has to be read in
        // full before anything is replaced.
        EXPECT_EQ(DBDataGetString(browser, kCol1, 1), "kept");
        EXPECT_EQ(platform::browser_item_count(browser), 1);
    }
    // A file that does not exist gives the same false as one that cannot be understood.
    EXPECT_FALSE(DBDataRead(browser, home + "/missing.plist"));
}

} // namespace
