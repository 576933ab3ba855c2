// Two endings of a record field's edit: a price typed as a formula on the record's cost, with a
// price ending chosen by its cents, and a combo box closing into its field and its value list.
#pragma once

#include <cstdint>
#include <string>

// The cell whose combo box is open, and the value list name it was opened with.
inline int16_t g_lastcombocell = 0;
inline std::string g_comboboxfieldname;

// Rewrites g_editfieldstring when it is a price shorthand on the cost (field 10 of the table in
// front): "*m" cost × m, "+p" cost plus p per cent, "!p" a margin of p per cent. A margin of 100
// or more, or any other text, is left as typed. Result 0.
int price_calculate(int16_t cell);
// Ends the combo box of window 1, 2, 3 or 5: stores its text in the record or the open order,
// adds it to the field's value list (folder 23, at most 2000 values) and files the record.
// Result 0.
int close_combo(int16_t window, const std::string& unused);

// Sets every global above back to its value at program start.
inline void reset_price_shortcuts() {
    g_lastcombocell = 0;
    g_comboboxfieldname = {};
}
