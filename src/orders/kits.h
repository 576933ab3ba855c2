// Kits: an item whose record carries ready-made order lines. The kit-update command stores the
// open order's lines 1-51 in the kit's record (entries 300-350); selling the kit adds each
// stored line to the open order as a line of its own.
//
// Entries 300-350 of an item record are shared: other topics keep component quantities and ids
// (301-320, 331-350) and option texts (321-323) there. Only a kit line counts as a stored line
// (is_kit_line); a component or an option text is never sold as a line, and kit_to_item writes
// only into a "KIT" item whose entries hold kit lines or nothing.
#pragma once

#include <string>

constexpr int kFirstKitEntry = 300;
constexpr int kLastKitEntry = 350;

// True for a kit line: a TAB-separated order line with an item id (field 1) and a quantity
// (field 9, a number).
bool is_kit_line(const std::string& entry);
// Stores lines 1-51 of the open order in the record of kit `id`. Result 0; "kit update error"
// and nothing changed when the record is missing or is no kit's.
int kit_to_item(const std::string& id);
// Adds the stored lines of the kit g_itemid to the open order. Result 0.
int kit_to_order(const std::string& id);
