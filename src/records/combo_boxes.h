// Combo boxes over data fields: instead of typing, a field's value is picked from the values the
// same field holds in other records (its field value list, storage/value_lists.h), in an
// editable text over that list, laid over the data cell as control 29000 of the window in front.
// Closing it and storing the chosen value is close_combo's (orders/price_shortcuts.h).
#pragma once

#include <cstdint>
#include <string>

// The combo box control.
inline constexpr int kComboBoxControl = 29000;
// The most values a field value list holds.
inline constexpr int kMaxListValues = 2000;

// Opens the combo box on g_lastcell of the active tab with `text` (the field's current value);
// only fields 2-99 whose cell lies inside the window. 0.
int MakeComboBox(const std::string& text);
// Builds, places and fills the combo box; the control number, or 0 when none was made.
int SimpleComboBox(const std::string& text);
