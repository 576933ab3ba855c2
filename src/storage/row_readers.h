// Row readers: copy one stored journal record or order list row into the field grid or the
// field buffer, where the report engine takes its filters and column texts from.
//
// The journal record (1472 bytes, dynamic array 8, laid out in journal.h) holds fields 1-20 and
// 30-32 as length-prefixed texts; the order list row (1936 bytes, array 14) holds
// 13 texts. Each reader copies the texts unchanged, one cell per field; a cell of a field that
// is empty is emptied (never left with an older text). Rows are 1 .. the array's last row; a
// reader given any other row changes nothing and answers 1.
//
// Order list rows are read into their own table of the field grid (kOrderListTable), never into
// the order table (3): the open order's fields must survive an orders report.
#pragma once

#include "storage/journal.h"

#include <array>
#include <cstdint>

// One stored text of an order list row (array 14): the order-table field it fills, its byte
// offset and width.
struct OrderListField {
    int field;
    int offset;
    int width;
};
constexpr std::array<OrderListField, 13> kOrderListFields = {{
    {1, 0, 64},
    {2, 64, 256},
    {3, 320, 64},
    {4, 384, 64},
    {5, 448, 64},
    {6, 512, 256},
    {7, 768, 64},
    {8, 832, 64},
    {9, 896, 256},
    {10, 1152, 64},
    {11, 1216, 256},
    {12, 1472, 64},
    {13, 1536, 256},
}};

// The field-grid table that parseGListOrders fills (fields 1-13): the report engine builds order
// rows from this table.
constexpr int kOrderListTable = 103;

// Journal row i (array 8) into fields 1-20 and 30-32 of table t (0-110) of the field grid.
int parseGST(int32_t row, int16_t table);
// Journal row i into field-buffer slots 1-20 and 30-32.
int parseGSTsales(int32_t row);
// Order list row i (array 14) into fields 1-13 of kOrderListTable.
int parseGListOrders(int32_t row);
