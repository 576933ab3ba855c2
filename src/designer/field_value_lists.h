// Field value lists: rebuilding the list of the values a data field holds across the records of
// its table, offered by the field's combo box (the list file and its name: storage/value_lists.h).
//
// The list is a shared file of folder 23 that the combo box also adds to, so the rebuild writes
// it through the one locked update (storage/shared_records.h): two stations rebuilding and adding
// at once never tear or lose a whole file. The values are collected in the rebuild's own scratch
// list, never in a numbered string list that holds something else (list 9 holds the preferences).
// Only items and contacts are rebuilt: an order field's list holds the values typed into its
// combo box, and other tabs re-use another field's list name, so there nothing is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Most values a field value list holds.
inline constexpr size_t kFieldListLimit = 2000;

// The distinct values of field `field` in the records of table `tab` (1 items, 2 contacts) in
// the order first met, blanks at both ends removed, empty values skipped, at most 2000.
std::vector<std::string> collect_field_values(int tab, int field);
// The values sorted by their upper-cased text; values equal but for case keep their first-met
// order.
void sort_field_values(std::vector<std::string>& values);

// Adds a value typed into a field's combo box to the list `name` under the list's lock: a new
// list holds just the value; a value already listed (ignoring case) or a full list changes
// nothing; else the list is sorted again. A damaged list is set aside by the reader and left.
// 0, or the status of the failed update (reported).
int add_field_list_value(const std::string& name, const std::string& value);

// Rebuilds the list `name` of field g_lastcell of the active table and saves it in folder 23
// under the list's lock; the flag changes nothing. An empty name or a tab other than items and
// contacts writes nothing. Returns 0; the save reports its own failures.
int MakeFieldList(int16_t flag, const std::string& name);
