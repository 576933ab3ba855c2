// Record IDs: resolving a typed ID to its record, the IDs of new records, and changing the ID
// (field 1) of the record shown.
//
// An ID is the record's key and the name of its record file; IDs compare ignoring case
// everywhere, but a file is named by the ID as typed. An ID is at most 30 characters and never
// empty. A new ID is tested and first written under its own lock (the record save's), so two
// stations never store two records under one ID.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The longest ID.
inline constexpr size_t kMaxIdChars = 30;

// The row of the record with the typed ID (ignoring case) in the row table of `table` (1 items,
// 2 contacts), 0 when there is none. The row table is asked first; a record found only in its
// folder (saved by another station since the table was built) gets its row then.
int32_t resolve_record_id(int table, std::string_view typed);

// The ID text of a prefix and a record number: the number with leading zeros to five digits
// ("ITEM" and 42: ITEM00042), six and more digits as they are, a negative number as "00000".
std::string record_id_text(std::string_view prefix, int64_t number);

// Makes a new item or contact for the active tab: the next record number, the first ID built
// from it whose record file does not exist, its defaults and its row; then the window redraws
// and field 1 opens for typing. No record file is written until the first field is stored.
int add_new_record();

// Results of change_record_id besides 0 (stored).
inline constexpr int kIdEmpty = 1;   // "An ID must be entered"
inline constexpr int kIdTooLong = 2; // more than 30 characters
inline constexpr int kIdUsed = 3;    // another record has it: command 19004 is queued
inline constexpr int kIdNoEdit = 4;  // edit mode is off: nothing stored
inline constexpr int kIdFailed = 5;  // the record could not be stored (reported there)

// The end of the edit of field 1 of the record shown on tab `table`: checks the typed ID and
// stores the record under it (asking first, for a stored record, whether to keep the original).
int change_record_id(int table, const std::string& typed);

// The typed text as an ID: cut to 250 characters, card-reader data stripped, blanks trimmed and
// a trailing return dropped.
std::string clean_typed_id(const std::string& typed);
