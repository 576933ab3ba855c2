// Journal and order-list row readers for the report engine.
#include "storage/row_readers.h"

#include "common/field_buffer.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/order_files.h"

namespace {

// The element of a stored row, or nullptr outside rows 1 .. last.
const uint8_t* stored_row(int array, int32_t row) {
    // With last row 5, rows 1 to 5 pass, while 0, -1 and 6 give nullptr, which each reader turns
    // into its answer 1.
    if (row < 1 || row > dyn_last(array)) return nullptr;
    return dyn_peek(array, row);
}

} // namespace

int parseGST(int32_t row, int16_t table) {
    const uint8_t* r = stored_row(kJournalArray, row);
    // Both checks come before the first cell is written, so a refused call never leaves a table
    // half filled.
    if (!r || table < 0 || table >= kGridTables) return 1;
    for (const JournalField& f : kJournalFields)
        set_field_cell(f.slot, table, get_fixed_text(r + f.offset, f.width));
    return 0;
}

int parseGSTsales(int32_t row) {
    const uint8_t* r = stored_row(kJournalArray, row);
    if (!r) return 1;
    // The slot that parseGST uses as a grid field number indexes the buffer directly here.
    for (const JournalField& f : kJournalFields)
        g_array_A[size_t(f.slot)] = get_fixed_text(r + f.offset, f.width);
    return 0;
}

int parseGListOrders(int32_t row) {
    const uint8_t* r = stored_row(kOrderListArray, row);
    if (!r) return 1;
    // Field 3, for example, is the 64 bytes at offset 320, right after fields 1 and 2 (64 + 256).
    for (const OrderListField& f : kOrderListFields)
        set_field_cell(f.field, kOrderListTable, get_fixed_text(r + f.offset, f.width));
    return 0;
}
