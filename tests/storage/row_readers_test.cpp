/*
 * Checks the functions that copy a stored row back out as separate fields. parseGST puts a journal
 * row into a chosen table of the field grid, parseGSTsales puts it into the buffer g_array_A, and
 * parseGListOrders puts an order list row into a grid table of its own. They return 0 on success
 * and 1 for a row that does not exist, in which case nothing is changed.
 */
#include "storage/row_readers.h"

#include "common/field_buffer.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "support/fixture.h"

namespace {

class RowReaders : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        init_dynamic_arrays();
        // Journal row 1: every stored field holds its own text, field 5 stays empty.
        clearTransactionData();
        // Naming each text after its slot makes a field that lands in the wrong place show up by
        // its value.
        for (const JournalField& f : kJournalFields)
            g_array_A[size_t(f.slot)] = "f" + std::to_string(f.slot);
        g_array_A[1] = std::string(70, 'i'); // kept as its first 63 characters
        g_array_A[5].clear();
        g_array_A[14] = " 3849384938";
        AddTransaction();
    }
};

} // namespace

TEST_F(RowReaders, JournalRowIntoTheGridReplacesFields1To20And30To32Only) {
    // Filled beyond the journal's fields, so cells that must be left alone can be told from those
    // replaced or emptied.
    for (int k = 1; k <= 40; ++k)
        set_field_cell(k, 3, "order " + std::to_string(k));
    EXPECT_EQ(parseGST(1, 3), 0);
    EXPECT_EQ(field_cell(1, 3), std::string(63, 'i'));
    EXPECT_EQ(field_cell(5, 3), "") << "an empty stored field empties its cell";
    EXPECT_EQ(field_cell(12, 3), "f12");
    EXPECT_EQ(field_cell(14, 3), " 3849384938");
    EXPECT_EQ(field_cell(20, 3), "f20");
    for (int k = 21; k <= 29; ++k)
        EXPECT_EQ(field_cell(k, 3), "order " + std::to_string(k));
    EXPECT_EQ(field_cell(30, 3), "f30");
    EXPECT_EQ(field_cell(32, 3), "f32");
    EXPECT_EQ(field_cell(33, 3), "order 33");
}

TEST_F(RowReaders, JournalRowIntoTheFieldBuffer) {
    // The buffer still holds the texts SetUp stored from it; unless they are overwritten, a reader
    // that copied nothing would pass.
    for (auto& s : g_array_A)
        s = "old";
    EXPECT_EQ(parseGSTsales(1), 0);
    EXPECT_EQ(g_array_A[2], "f2");
    EXPECT_EQ(g_array_A[5], "");
    EXPECT_EQ(g_array_A[25], "old");
    EXPECT_EQ(g_array_A[31], "f31");
}

TEST_F(RowReaders, RowsOutsideTheArrayChangeNothing) {
    set_field_cell(2, 7, "kept");
    g_array_A[2] = "kept";
    // Only journal row 1 exists, so these are the row before it, the row after it and a negative
    // one.
    for (int32_t row : {0, 2, -1}) {
        EXPECT_EQ(parseGST(row, 7), 1);
        EXPECT_EQ(parseGSTsales(row), 1);
        EXPECT_EQ(parseGListOrders(row), 1);
    }
    EXPECT_EQ(field_cell(2, 7), "kept");
    EXPECT_EQ(g_array_A[2], "kept");
}

TEST_F(RowReaders, OrderListRowGoesToItsOwnTableNeverTheOpenOrder) {
    CFIndexClear(4);
    // In list 4 the order's field n is entry 200 + n.
    CFIndexSet(4, 200 + 30, "1042");
    CFIndexSet(4, 200 + 2, "Jane Doe");
    CFIndexSet(4, 200 + 1, "C1");
    CFIndexSet(4, 200 + 71, " 25.00");
    // This amount is taken off the 25.00 above, which gives the 15.00 expected in column 5, padded
    // to ten characters.
    CFIndexSet(4, 302, " 10.00");
    CFIndexSet(4, 200 + 28, "Table 4");
    // The weekday is dropped on the way: column 7 shows only 12/17/2026.
    CFIndexSet(4, 200 + 24, "Thu 12/17/2026");
    CFIndexSet(4, 200 + 29, "Active");
    CFIndexSet(4, 200 + 58, "Dine in");
    CFIndexSet(4, 200 + 31, "Mary");
    CFIndexSet(4, 200 + 34, "note");
    addOrderList(1, "Sale-01042", 4);
    // Table 3 stands for an order being edited; its cells must come through unchanged.
    for (int k = 1; k <= 13; ++k)
        set_field_cell(k, 3, "open order " + std::to_string(k));

    EXPECT_EQ(parseGListOrders(1), 0);
    const std::vector<std::string> expected = {
        "1042",   "Jane Doe", "C1",   " 25.00", "     15.00", "Table 4", "12/17/2026",
        "Active", "Dine in",  "Mary", "note",   "Sale-01042", ""};
    for (int k = 1; k <= 13; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(field_cell(k, kOrderListTable), expected[size_t(k) - 1]);
        EXPECT_EQ(field_cell(k, 3), "open order " + std::to_string(k));
    }
}
