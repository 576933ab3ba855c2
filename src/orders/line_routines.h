// Routines the line-making and line-editing routines share: the order's shipping totals, the
// combining of an item with an equal line, the copy of a line as a return, and opening a line
// for editing.
#pragma once

#include <cstdint>
#include <string>

// Adds quantity x item field 88 to order field 66 and quantity x item field 82 to order field 88
// (entries 266 and 288 too). Mode 0: the item record in memory supplies the two fields. Mode 1:
// nothing when both totals read 0; otherwise the item's own file does, and an item whose file
// cannot be read counts 0. Result 0.
int update_shipping(const std::string& quantity, const std::string& item_id, int mode);
// Puts the equal line held in g_array2_A slots 1-20 together with the new item's quantity
// (g_itemqty) into the current item. Result 0.
int combine_transaction();
// Stores a copy of line `line` as line `target`, with its companion; a return (g_return) gets
// the negated whole quantity. Result 0.
int return_transaction(int32_t line, int32_t target);
// Makes `line` the line being edited: the current item takes its id, description, tax rate,
// user text, department and original price; the rest stays in the field buffer. Result 0.
int extract_transactiondata(int32_t line);
