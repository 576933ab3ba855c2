// Typing into the data fields of the item, contact and payment windows headless: the edit field
// laid over a cell, keys typed into it as a person types them, and what the record file holds
// after Tab or Return.
#include "common/preference_numbers.h"
#include "records/records_fixture.h"

#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "drawer/edit_mode.h"
#include "platform/controls.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "records/field_editing.h"
#include "records/record_windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <string>

namespace {

// Drives the edit control that is laid over a record field, and checks its text, its place and
// what reaches the stored record. The item fixture places cells, saves and scans one item and
// opens its window; a test then opens a field with EditField, changes the text, sends a key and
// reads the stored fields back. Tests that rewrite the item show it and print the window again
// before they open a field. NextField is also tested alone, on cells laid out for each case, and
// the payment window has a fixture of its own.
constexpr int kEdit = 99;

// Occurrences of a text in another.
int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    // The search resumes one character after the start of each hit, so overlapping hits count:
    // "aa" is found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class FieldEditingTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        for (int layer : {1, 2}) {
            // The arguments are field, tab, top, left, bottom and right, then the kind of cell;
            // the tab search test adds the tab order after that.
            place(1, layer, 20, 20, 40, 220);
            place(2, layer, 50, 20, 70, 320);
            place(3, layer, 80, 20, 100, 220, 3); // price 1: money
            place(4, layer, 110, 20, 130, 220, 3);
            place(9, layer, 140, 20, 160, 220, 4); // stock: whole number
            place(10, layer, 170, 20, 190, 220, 3);
            place(39, layer, 200, 400, 300, 500, 2); // the picture
            place(59, layer, 320, 20, 340, 220);     // the position
            place(93, layer, 350, 20, 370, 220);
        }
        write_item("A", {{1, "A"}, {2, "Apple"}, {3, "0"}, {4, "2.00"}, {9, "-3"}, {10, "1.00"}});
        scan();
        g_last_record_A[1] = 1;
        MakeItemWindow();
        platform::test_pump_events(20); // the window settles where it was placed
    }
    void press(int key) { platform::test_press_key(kItemsWindow, key); }
    void type(const std::string& text) { platform::test_type_text(kItemsWindow, text); }
    // Gives the field number only while gAE_A marks an edit open in the item window, so a number
    // left behind in gEFS_A is not taken for an open edit. 0 means no edit.
    int editing() { return gAE_A[kItemsWindow] ? gEFS_A[kItemsWindow] : 0; }
};

TEST_F(FieldEditingTest, TypedTextIsStoredOnceByTabAndTheNextFieldOpens) {
    EditField(2);
    ASSERT_EQ(editing(), 2);
    EXPECT_EQ(edit_text(kItemsWindow), "Apple");
    const platform::Rect r = platform::control_bounds(kItemsWindow, kEdit);
    // Cell 2 has left 20, right 320 and top 50. The edit is set 8 in from each side and 4 down: 20
    // + 8 = 28, 320 - 8 = 312, 50 + 4 = 54.
    EXPECT_EQ(r.left, 28);
    EXPECT_EQ(r.right, 312);
    EXPECT_EQ(r.top, 54);

    type(" pie");
    EXPECT_EQ(stored_field(1, "A", 2), "Apple"); // no save per key
    press(9);
    EXPECT_EQ(stored_field(1, "A", 2), "Apple pie");
    // Field 83 is the stamp of a save. Its value changes from run to run, so it is only checked
    // for being there.
    EXPECT_FALSE(stored_field(1, "A", 83).empty());
    EXPECT_EQ(stored_field(1, "A", 89), "ANN");
    EXPECT_EQ(count_of(console(), "Apple pie"), 1); // one edit-log line
    EXPECT_EQ(g_index_change_A[1], 0);              // the row follows in place: no rescan
    EXPECT_EQ(editing(), 3);
    EXPECT_EQ(platform::keyboard_focus(kItemsWindow), kEdit);
}

TEST_F(FieldEditingTest, ReturnActsAsTabAndTabsAndReturnsNeverReachTheRecord) {
    EditField(2);
    // The text is put in as a whole because a Tab or Return sent as a key would end the edit. Both
    // characters are dropped on the way to the record, which joins the words to "Greenapple".
    platform::set_control_text(kItemsWindow, kEdit, "Green\tapple\r");
    press(13);
    EXPECT_EQ(stored_field(1, "A", 2), "Greenapple");
    EXPECT_EQ(editing(), 3);
    press(3); // Enter likewise
    EXPECT_EQ(editing(), 4);
}

TEST_F(FieldEditingTest, EditsThatStoreNothing) {
    struct Case {
        const char* name;
        int field;
        const char* typed; // nullptr: the text as it opened
        int edit_mode;
        int zero_stock_pref;
    };
    const Case cases[] = {
        {"the same value", 2, nullptr, 1, 0},
        {"edit mode off", 2, "Pear", 0, 0},
        {"stock drawn blank keeps its field", 9, nullptr, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with a fresh record that has no field 83, so a stamp found afterwards
        // can only come from a save made in this case.
        write_item("A", {{1, "A"}, {2, "Apple"}, {9, "-3"}});
        show(1, "A");
        gEM = int16_t(c.edit_mode);
        g_pref_A[kPrefNoNegativeStock] = c.zero_stock_pref;
        // The window is printed before the edit opens. In the third case the stock is drawn blank,
        // yet the edit has to open with -3; if it took the blank from the screen, Tab would store
        // that over the stock.
        print_item_window(kItemsWindow);
        EditField(int16_t(c.field));
        if (c.field == 9) {
            EXPECT_EQ(edit_text(kItemsWindow), "-3");
        }
        if (c.typed) platform::set_control_text(kItemsWindow, kEdit, c.typed);
        press(9);
        EXPECT_EQ(stored_field(1, "A", 2), "Apple");
        EXPECT_EQ(stored_field(1, "A", 9), "-3");
        EXPECT_EQ(stored_field(1, "A", 83), "") << "no stamp";
        // Tab may have opened an edit on the next field, which must not be carried into the next
        // case.
        ClearEdit(kItemsWindow, 0);
    }
}

// No key but Tab is pressed on field 3. The edit opens empty, Tab compares that with the stored
// "0", sees a difference and saves the empty text with a stamp.
TEST_F(FieldEditingTest, AMoneyFieldHoldingZeroOpensEmptyAndStoresEmpty) {
    EditField(3);
    EXPECT_EQ(edit_text(kItemsWindow), "");
    EXPECT_EQ(field_cell(3, 1), "");
    press(9);
    EXPECT_EQ(stored_field(1, "A", 3), ""); // the stored "0" differs from it
    EXPECT_FALSE(stored_field(1, "A", 83).empty());

    EditField(4); // 2.00 opens by the money mask
    EXPECT_EQ(edit_text(kItemsWindow), "2.00");
}

TEST_F(FieldEditingTest, ANumericFieldTakesOnlyNumericKeysAndTabStillEndsIt) {
    EditField(4);
    platform::set_control_text(kItemsWindow, kEdit, "");
    type("1a2.5-x");
    // The letters a and x are refused, while digits, the point and the minus sign pass, the minus
    // even at the end.
    EXPECT_EQ(edit_text(kItemsWindow), "12.5-");
    press(8);
    EXPECT_EQ(edit_text(kItemsWindow), "12.5");
    press(9);
    // The text is stored as typed: 12.5 is not filled out to 12.50.
    EXPECT_EQ(stored_field(1, "A", 4), "12.5");

    EditField(2); // a text field takes any key, the per cent sign too
    type("%");
    EXPECT_EQ(edit_text(kItemsWindow), "Apple%");
}

TEST_F(FieldEditingTest, FieldsThatOpenNoEdit) {
    struct Case {
        int table;
        int field;
    };
    place(20, 1, 700, 20, 720, 220); // below the window
    place(21, 1, 20, 790, 40, 900);  // too near its right edge
    // 39 is the picture, and 20 and 21 are the two cells placed out of reach. Contact field 93 has
    // an ordinary cell from SetUp, so it is not its position that keeps the edit from opening.
    for (const Case& c : {Case{1, 39}, Case{1, 20}, Case{1, 21}, Case{2, 93}}) {
        SCOPED_TRACE(c.field);
        if (c.table == 2) {
            write_contact("C", {{1, "C"}});
            scan();
            MakeContactWindow();
            platform::test_pump_events(20);
        }
        const int window = c.table == 1 ? kItemsWindow : kContactsWindow;
        EditField(int16_t(c.field));
        EXPECT_FALSE(platform::control_exists(window, kEdit));
        EXPECT_EQ(gAE_A[size_t(window)], 0);
    }
}

TEST_F(FieldEditingTest, AnEditIsOneTextLineHighUnlessTheCellHoldsTwo) {
    place(2, 1, 50, 20, 70, 320);
    EditField(2);
    const platform::Rect one = platform::control_bounds(kItemsWindow, kEdit);
    EXPECT_LT(one.bottom, 70 + 4);
    EXPECT_GT(one.bottom, 54);
    ClearEdit(kItemsWindow, 0);

    place(2, 1, 50, 20, 150, 320);
    EditField(2);
    // The tall cell ends at 150 and the edit follows it to 150 + 4 = 154. By the same sum the low
    // cell would give 70 + 4 = 74, but there the edit is cut to one line and ends sooner.
    EXPECT_EQ(platform::control_bounds(kItemsWindow, kEdit).bottom, 154);
}

TEST_F(FieldEditingTest, TheTabSearch) {
    struct Case {
        const char* name;
        int table;
        std::vector<std::pair<int, int>> cells; // field, tab order (0 none); all on screen
        int from;
        int key;
        int expected;
    };
    // In the case with orders 1, 2 and 4 the search starts on field 3, which has order 2. No cell
    // has order 3, and the answer is field 1, not field 5 with order 4.
    const Case cases[] = {
        {"no tab orders: up through the numbers", 1, {{2, 0}, {5, 0}, {40, 0}}, 5, 9, 40},
        {"no tab orders: wraps to the lowest", 1, {{2, 0}, {5, 0}, {40, 0}}, 40, 9, 2},
        {"graphs and the position field are skipped",
         1,
         {{2, 0}, {35, 0}, {36, 0}, {41, 0}, {42, 0}, {59, 0}, {60, 0}},
         2,
         9,
         60},
        {"on the contact tab 41 is a field", 2, {{2, 0}, {35, 0}, {41, 0}}, 2, 9, 41},
        {"Shift-Tab goes back", 1, {{2, 0}, {5, 0}, {40, 0}}, 40, 267, 5},
        {"tab order 1", 1, {{7, 1}, {3, 2}, {5, 4}}, 7, 9, 3},
        {"tab orders 1, 2, 4: from 2 to field 1's order",
         1,
         {{1, 0}, {7, 1}, {3, 2}, {5, 4}},
         3,
         9,
         1},
        {"nothing qualifies", 1, {{35, 0}, {59, 0}}, 35, 9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cells left from SetUp or from the case before would take part in the search, so fields 1
        // to 99 are first reduced to empty rectangles.
        for (int f = 1; f <= 99; ++f)
            place(f, c.table, 0, 0, 0, 0);
        int top = 20;
        for (auto [field, order] : c.cells) {
            // Cells are 18 high and 20 apart. The longest case has seven, the last from 140 to
            // 158, so they all stay inside the window.
            place(field, c.table, top, 20, top + 18, 200, 0, order);
            top += 20;
        }
        // NextField is given no table, so the tab has to be current before the call; field 41 is
        // skipped on the item tab and taken on the contact tab.
        gAT = int16_t(c.table);
        EXPECT_EQ(NextField(int16_t(c.from), c.key), c.expected);
    }
}

TEST_F(FieldEditingTest, TabFromPrice1WithAutoPricingStoresTheFollowingPrices) {
    // Auto-pricing on (9), prices follow price 1 (13), price 2 at 10 % off, price 3 at 0.
    std::string options(50, '0');
    // The option numbers above count from 1 and the string from 0, so option 9 is options[8] and
    // option 13 is options[12].
    options[8] = '1';
    options[12] = '1';
    options.replace(15, 2, "10");
    write_item("A", {{1, "A"}, {3, "5.00"}, {4, "4.50"}, {5, "3.00"}, {403, options}});
    show(1, "A");
    print_item_window(kItemsWindow);
    EditField(3);
    platform::set_control_text(kItemsWindow, kEdit, "20");
    press(9);
    EXPECT_EQ(stored_field(1, "A", 3), "20");
    // 20 less 10 per cent is 18. The price is compared as a number, so the test does not depend on
    // how many decimals are stored.
    EXPECT_EQ(text_value(stored_field(1, "A", 4)), 18.0);
    EXPECT_EQ(stored_field(1, "A", 5), "3.00"); // no percentage: left
    EXPECT_EQ(notice(), "");                    // nothing taken for another station's change
}

TEST_F(FieldEditingTest, ACostChangeReprisesByMarkup) {
    std::string options(50, '0');
    options[8] = '1';  // auto-pricing
    options[10] = '1'; // markup from cost
    options.replace(13, 2, "50");
    write_item("A", {{1, "A"}, {3, "1.50"}, {10, "1.00"}, {403, options}});
    show(1, "A");
    print_item_window(kItemsWindow);
    EditField(10);
    platform::set_control_text(kItemsWindow, kEdit, "4");
    press(9);
    EXPECT_EQ(stored_field(1, "A", 10), "4");
    // The markup is 50 per cent, so a cost of 4 gives 4 * 1.5 = 6. The old pair, 1.00 and 1.50,
    // already agreed with it, so only the new cost can move the price.
    EXPECT_EQ(text_value(stored_field(1, "A", 3)), 6.0);
}

TEST_F(FieldEditingTest, ADoubleClickWithAnEditOpenEndsItAndAsksToReopen) {
    EditField(2);
    platform::set_control_text(kItemsWindow, kEdit, "Pear");
    // With an edit open the double click does not open field 4. It saves "Pear", removes the edit
    // and leaves a command number in g_menuNum for later.
    doubleclickfield(4);
    EXPECT_EQ(stored_field(1, "A", 2), "Pear");
    EXPECT_FALSE(platform::control_exists(kItemsWindow, kEdit));
    EXPECT_EQ(g_menuNum, 15900);

    // The pending command is cleared and the same call made again. With no edit in the way, field
    // 4 now opens at once.
    g_menuNum = 0;
    doubleclickfield(4);
    EXPECT_EQ(editing(), 4);
}

class PaymentFieldsTest : public EditingTest {};

TEST_F(PaymentFieldsTest, TabAlternatesBetweenTheTwoAmountsAndLogsNoAmount) {
    place(18, 4, 60, 20, 80, 220, 3);
    place(20, 4, 100, 20, 120, 220, 3);
    ASSERT_EQ(platform::create_window(kPaymentsWindow, platform::WindowKind::Document,
                                      platform::make_rect(100, 100, 500, 600), "Payment"),
              0);
    platform::show_window(kPaymentsWindow);
    platform::select_window(kPaymentsWindow);
    platform::test_pump_events(20);
    g_windowopen_A[kPaymentsWindow] = 1;
    gAT = kPaymentsTab;
    g_balance = 12.5;
    EditField(20);
    ASSERT_EQ(gEFS_A[kPaymentsWindow], 20);
    // The amount comes from g_balance and not from a record: 12.5 is shown with two decimals.
    EXPECT_EQ(edit_text(kPaymentsWindow), "12.50");
    platform::test_press_key(kPaymentsWindow, 9);
    EXPECT_EQ(gEFS_A[kPaymentsWindow], 18);
    // Cell 18 starts at 60 and the edit at 63, so the offset is 3 in this window and not the 4 of
    // the item window.
    EXPECT_EQ(platform::control_bounds(kPaymentsWindow, kEdit).top, 63);
    platform::test_press_key(kPaymentsWindow, 9);
    EXPECT_EQ(gEFS_A[kPaymentsWindow], 20);
    // Looking for "12.5" also catches "12.50", so neither form of the amount may appear on the
    // console.
    EXPECT_EQ(count_of(console(), "12.5"), 0);
    platform::close_window(kPaymentsWindow);
}

} // namespace
