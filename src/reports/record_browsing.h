// Browsers opened from one record: the header texts of its history and the search of Show
// Matching Records.
#pragma once

#include <array>
#include <string>

// The history browser's header texts (entries 1 and 2 head the history of one record).
inline std::array<std::string, 3> g_history_A{};
// Show Matching Records: the value looked for and the label of the field searched.
inline std::string g_similar_fields;
inline std::string g_findsimilar_field;

// Sets every global above back to its value at program start.
inline void reset_record_browsing() {
    g_history_A = {};
    g_similar_fields.clear();
    g_findsimilar_field.clear();
}
