// Field value lists: the list file (folder 23) of the distinct values one field holds across the
// records of a table, offered by the combo box over that field and built by the designer.
//
// The list is named by the field's label on its layer followed by ".idx" (items), ".idx1"
// (contacts) or ".idx3" (orders). Both the combo box and the designer's list builder take the
// name from here, so a label always reaches the same file. A label may hold any character: the
// folder-and-name step stores "/" and ":" safely; here line breaks, tabs and other control
// characters become blanks, blanks at the ends go, and a long label is cut so the name fits a
// file name. An empty label has no list.
#pragma once

#include <string>

// The value-list name of cell `cell` on the layer of tab `tab` (1 items, 2 contacts, 3 orders);
// "" when the tab has no lists or the label is empty.
std::string field_value_list_name(int cell, int tab);
// The same for a label and a tab.
std::string value_list_name_of(const std::string& label, int tab);
