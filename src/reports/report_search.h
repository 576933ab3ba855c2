// Find in report and the toolbar search.
//
// Over the report window (61) the toolbar's search keeps the report rows that match the search
// text by the search type (g_search_type) in the search column (g_browsersearchfield, 14 any
// column); the found rows then take the report rows' place, sharing them (no row is copied), so
// a second search narrows the first and the restore brings the unfiltered rows back. Over the
// item or contact record window the search jumps to the record whose id equals the text.
//
// The found-row map (gStack_A, entry 1001 + k for found row k) holds whole row numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Search types of the report window's search-type pop-up.
constexpr int16_t kSearchContains = 1;
constexpr int16_t kSearchStartsWith = 2;
constexpr int16_t kSearchMatches = 3;
constexpr int16_t kSearchNotContains = 4;
constexpr int16_t kSearchLessThan = 6;
constexpr int16_t kSearchGreaterThan = 7;
constexpr int16_t kSearchEquals = 8;
// The search column that stands for any column.
constexpr int16_t kAnyColumn = 14;

// The toolbar search (command 15013, and the search field over window 61). 0.
int toolbarsearch();
// Fills the found rows (table 16) with the report rows matching the (upper-cased) text in
// `column`; the count found. None: "Could not find " + text in the message window.
int32_t FindBrowserData(std::string_view text, int16_t column);
// The upper-cased text of column 1-12 of report row `row`; empty for another column.
std::string return_browser_data(int32_t row, int16_t column);
// The report window's search field, searched at once: the toolbar search over window 61.
inline void browser_search_now() {
    toolbarsearch();
}
