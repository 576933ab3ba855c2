// The record edit log: with preference 183 on, every change of an item, contact or order field
// and every record added or deleted becomes one console line, so edits can be traced.
//
// Nothing is stored in the database. A field that holds a secret (a contact's stored card data
// and password, an order's card note) is logged as "(changed)"; in every other text a card
// number is masked to its last four digits.
#pragma once

#include <cstdint>
#include <string_view>

// Logs an edit: kind 0 field k of the record in front changed to g_editfieldstring, 1 a record
// added, 2 an item deleted, 3 a contact deleted, 4 order k deleted. Result 0.
int log_edit(int32_t k, int kind);
// Logs a change of field `field` of record `key` of table `table` from `old_text` to
// `new_text` (nothing when they are equal): the line log_edit kind 0 writes. Result 0.
int log_field_edit(int table, std::string_view key, int32_t field, std::string_view old_text,
                   std::string_view new_text);
