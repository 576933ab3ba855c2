// Lookups over the item table, touch-key matches, sorted lists and small order tests.
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/order_lines.h"
#include "common/tab_numbers.h"
#include "orders/order_numbers.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/record_cache.h"
#include "support/fixture.h"

namespace {

// The fixture fills the item table with four known rows before each test. The order of the
// add_item calls fixes the row numbers the tests expect: COF-1 is row 1, tea-2 row 2, x9 row 3 and
// CAKE row 4.
class LookupTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        init_dynamic_arrays();
        for (int k = 0; k < int(g_dbarray_A.size()); ++k)
            g_dbarray_A[k] = int16_t(k);
        // Rows and cached lists are emptied first, as anything left from another test would shift
        // those row numbers.
        dyn_empty(kItemRows);
        CFIndexClear(-1);
        add_item("COF-1", "Coffee", "2.50", "BEANS");
        add_item("tea-2", "Tea", "2.00", "LEAVES");
        add_item("x9", "No", "1.00", "BEANS"); // a description too short for a key
        add_item("CAKE", "Cake slice", "3.00", "BEANS");
    }
    void add_item(const std::string& id, const std::string& name, const std::string& price,
                  const std::string& column5) {
        // List 1 is cleared before each item so that no field of the previous one is left in it
        // when the row is added.
        CFIndexClear(1);
        CFIndexSet(1, 1, id);
        CFIndexSet(1, 2, name);
        CFIndexSet(1, 3, price);
        CFIndexSet(1, 5, column5);
        add_record_row(1, id);
    }
};

TEST_F(LookupTest, RecordIdsAreFoundIgnoringCaseOnly) {
    EXPECT_EQ(IndexFind(1, 1, "cof-1"), 1);
    EXPECT_EQ(IndexFind(1, 1, "TEA-2"), 2);
    // The first argument is the row to start from, so tea-2 in row 2 is passed over. A miss is -1
    // here, while findit below answers 0.
    EXPECT_EQ(IndexFind(3, 1, "TEA-2"), -1);  // from row 3 on
    EXPECT_EQ(IndexFind(1, 1, "COF-1 "), -1); // a trailing blank is a different id
    EXPECT_EQ(IndexFind(1, 3, "COF-1"), -1);
    EXPECT_EQ(findit(3, 1, "tea-2"), 2); // findit always starts at row 1
    EXPECT_EQ(findit(1, 1, "none"), 0);
    EXPECT_EQ(findit(1, 3, "COF-1"), 0);
}

TEST_F(LookupTest, LookInAllComparesKeyAndColumns) {
    EXPECT_EQ(LookInAll(2, 1, "leaves"), 2);
    EXPECT_EQ(LookInAll(2, 1, "tea"), 2);
    // BEANS stands in rows 1, 3 and 4 but not in row 2. The 0 shows that the first argument names
    // the one row to test and is not a place to start searching from.
    EXPECT_EQ(LookInAll(2, 1, "BEANS"), 0);
    EXPECT_EQ(LookInAll(2, 2, "tea"), 0); // only items are searched
}

TEST_F(LookupTest, FindallTestsEachMatchsOwnDescriptionAndStaysInItsRoom) {
    g_keypad_page = 1;
    g_startkeypad = 0;
    g_array_A[2] = ""; // what the caller left behind no longer matters
    CFIndexSet(kTouchKeyList, 103, "keep me");
    // Three rows hold BEANS, but x9 is dropped for its short description, leaving COF-1 and CAKE.
    // With page 1 the keys begin at entry 101, and a room of 2 covers just 101 and 102.
    EXPECT_EQ(findall(1, "beans", 2), 2);
    std::string first = CFIndexGet(kTouchKeyList, 101);
    // Fourteen characters take in the id, the name and the first digit of the price, so the test
    // does not pin down how the price is written after that.
    EXPECT_EQ(first.substr(0, 14), "COF-1\tCoffee\t2");
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 102).substr(0, 5), "CAKE\t");
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 103), "keep me"); // never past the cleared entries
    // Room for more: still only the matches with a real description (x9's "No" is skipped).
    EXPECT_EQ(findall(1, "beans", 300), 2);
    // The larger room takes in entry 103, which is cleared beforehand and not filled again because
    // there is no third match.
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 103), "");
    EXPECT_EQ(findall(1, "beans", 5000), 2); // asking for more than 300 clears only 300
}

TEST_F(LookupTest, BinaryInsertionAndSortedCopies) {
    list_count(6) = 0;
    g_insert_sort = "M";
    // In an empty list the insertion point is 0, the first entry, as this list counts from 0.
    EXPECT_EQ(sort(6), 0);
    CFIndexClear(6);
    CFIndexSet(6, 0, "B");
    CFIndexSet(6, 1, "D");
    list_count(6) = 2;
    g_insert_sort = "C";
    // C belongs between B at 0 and D at 1, so it takes position 1 and D moves up to 2. The list
    // count must be right beforehand, as it is set by hand here.
    EXPECT_EQ(sort(6), 1);
    EXPECT_EQ(CFIndexGet(6, 1), "C");
    EXPECT_EQ(CFIndexGet(6, 2), "D");

    CFIndexClear(3);
    CFIndexSet(3, 1, "pear");
    CFIndexSet(3, 2, "");
    CFIndexSet(3, 3, "apple");
    // sort_array stops at the first empty entry: only pear is copied, and apple behind the gap is
    // not seen.
    sort_array(3, 7);
    EXPECT_EQ(CFIndexGet(7, 1), "pear");
    EXPECT_EQ(CFIndexGet(7, 2), "");
    list_count(3) = 3;
    // sort_array_2 goes by the list count of 3 instead, steps over the empty entry and sets the
    // count of the target to the 2 texts it copied.
    sort_array_2(3, 7);
    EXPECT_EQ(CFIndexGet(7, 1), "apple");
    EXPECT_EQ(CFIndexGet(7, 2), "pear");
    EXPECT_EQ(list_count(7), 2);

    // Equal keys ignoring case: the later source entry comes first.
    CFIndexClear(3);
    CFIndexSet(3, 1, "Tea");
    CFIndexSet(3, 2, "TEA");
    sort_array(3, 7);
    EXPECT_EQ(CFIndexGet(7, 1), "TEA");
    EXPECT_EQ(CFIndexGet(7, 2), "Tea");
}

TEST_F(LookupTest, HistoryLinesGoFromEntry500) {
    CFIndexClear(4);
    CFIndexSet(4, 19, "x");
    // The text in entry 19 has no bearing on where the line goes: the first one lands at 500 and
    // each later one in the next entry.
    add_to_history(4, "10-Sale line");
    EXPECT_EQ(CFIndexGet(4, 500), "10-Sale line");
    add_to_history(4, "second");
    EXPECT_EQ(CFIndexGet(4, 501), "second");
    add_to_history(4, "third");
    EXPECT_EQ(CFIndexGet(4, 502), "third");
}

TEST_F(LookupTest, SmallTestsOnCodesAndTheOrder) {
    EXPECT_EQ(ValidItem("House blend [COF-1]"), "COF-1");
    EXPECT_EQ(ValidItem("no brackets"), "");
    // The code runs from the first opening bracket to the first closing one, so an inner opening
    // bracket stays part of it.
    EXPECT_EQ(ValidItem("[a[b]c]"), "a[b");
    // The order-line table as the order window builds it from the open order's lines.
    gAT = kSalesOrderTab;
    CFIndexClear(g_invoice_array);
    // All 200 rows are parsed again each time, so that no row of an earlier order stays in the
    // table.
    auto build_rows = [] {
        for (int n = 1; n <= 200; ++n)
            parse_list_data(n, 0);
    };
    CFIndexSet(g_invoice_array, 1, "COF-1\tCoffee\t2.50\t\r");
    CFIndexSet(g_invoice_array, 2, "TEA-2\t=\t2.00\t\r"); // "=" as a description only
    build_rows();
    EXPECT_EQ(first_divider(), 0);
    // Here the "=" is the first field, where an item's id would stand, and that makes the line a
    // divider. The answer is 1 although the line is entry 4, so it is not a line number.
    CFIndexSet(g_invoice_array, 4, "=\tSecond guest\t\t\r");
    build_rows();
    EXPECT_EQ(first_divider(), 1);

    CFIndexClear(g_invoice_array);
    CFIndexSet(g_invoice_array, 1, "line one");
    CFIndexSet(g_invoice_array, 2, "line two");
    g_line_selected_A.fill(0);
    g_line_selected_A[1] = 1;
    g_line_selected_A[5] = 2; // no such line: reset
    // The check also tidies up: entry 5 has no line behind it, so its mark is set back to 0 during
    // the call.
    EXPECT_EQ(is_a_line_selected(), 1);
    EXPECT_EQ(g_line_selected_A[5], 0);
}

TEST_F(LookupTest, OpenOrdersOfATableBecomeTicketKeys) {
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    // Open orders as the active-orders folder holds them; the keys are made from its scan.
    auto add_order = [](const std::string& name, const std::string& total,
                        const std::string& location, const std::string& file) {
        constexpr int kOrderList = 6;
        CFIndexClear(kOrderList);
        CFIndexSet(kOrderList, kOrderFieldEntry + 2, name);
        CFIndexSet(kOrderList, kOrderFieldEntry + 28, location);
        // The order number is made from the file name: Sale-00007 loses its first five characters
        // and becomes S00007.
        CFIndexSet(kOrderList, kOrderFieldEntry + 30, "S" + file.substr(5));
        CFIndexSet(kOrderList, kOrderFieldEntry + 71, total);
        ASSERT_EQ(save_list(kOrderList, file, kActiveOrdersFolder), 0);
        CFIndexClear(kOrderList);
    };
    add_order("Ann", "12.50", "Table 4", "Sale-00007");
    add_order("Bob", "3.00", "", "Sale-00008");
    add_order("Cy", "8.00", "Table 5", "Sale-00009");
    CFIndexClear(kTouchKeyList);
    // The first call keeps only the order at Table 5. It also sets gAT to 3, a change in shared
    // state that callers must expect.
    EXPECT_EQ(FindAllTables("Table 5", 2, 0), 0);
    EXPECT_EQ(gAT, 3);
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 201), "ticket\tTable 5 Cy\t8.00\tSale-00009\tCy\t");
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 202), "");
    FindAllTables("", 2, 0); // every location, orders without one left out
    // The keys start at entry 201 again and replace the earlier one. Bob's order has no location,
    // so three orders give two keys.
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 201).substr(0, 15), "ticket\tTable 4 ");
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 202).substr(0, 15), "ticket\tTable 5 ");
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 203), "");
}

TEST_F(LookupTest, ComponentsMirrorTheItemRecord) {
    CFIndexClear(1);
    for (int r = 1; r <= 12; ++r) {
        // The component fields lie in two blocks. Rows 1 to 10 use 301 to 310 for quantities and
        // 311 to 320 for texts; row 11 goes on at 331 and 341, row 12 at 332 and 342.
        int qty = r <= 10 ? 300 + r : 320 + r;
        int text = r <= 10 ? 310 + r : 330 + r;
        CFIndexSet(1, qty, "2");
        CFIndexSet(1, text, "PART-" + std::to_string(r));
    }
    store_components(1);
    // Each stored component starts with 64 bytes of quantity text, followed by 256 bytes of name,
    // hence the offset. Row 13 must read as empty because only 12 were given.
    EXPECT_EQ(get_fixed_text(dyn_peek(kKitComponentsArray, 12) + 64, 256), "PART-12");
    EXPECT_EQ(get_fixed_text(dyn_peek(kKitComponentsArray, 13) + 64, 256), "");
    EXPECT_NE(get_fixed_text(dyn_peek(kKitComponentsArray, 1), 64).find('2'), std::string::npos);
}

} // namespace
