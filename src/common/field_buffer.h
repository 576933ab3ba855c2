// Field splitting and the field buffer.
//
// Records and order lines travel as single texts whose fields are separated by tabs (order line
// records, journal lines, keypad keys, import rows, payment records). A text is split into the
// shared field buffer before its fields are read. The splitting operations differ on purpose,
// and callers rely on each difference:
//
//   extract        tab ends a field, CR ends the scan, ":" is dropped, an unterminated tail is
//                  dropped; slots n+1..100 are blanked afterwards
//   extract_colon  tab or ":" ends a field, CR ends the scan, the tail always counts;
//                  slots 1-100 are cleared first
//   extract_comma  as extract_colon with "," into the parse buffer (slots 0-100 cleared first)
//   extract_first  the text before the first tab or CR into slot 1 (":" kept)
//   parse          as extract, into the field grid row of a table (tables 1 and 2 through the
//                  field-order map)
//
// Slot 0 is never written by a split, and slots above 100 keep what other code parks there.
// Every write is bounded: nothing is ever written past slot 850 of the field buffer, slot 100
// of the parse buffer or the edge of the field grid, and a slot holds at most 255 characters.
#pragma once

#include <array>
#include <string>
#include <string_view>

constexpr int kFieldBufferSlots = 851;  // slots 0-850
constexpr int kParseBufferSlots = 101;  // slots 0-100
constexpr int kSecondBufferSlots = 102; // slots 0-101

// The field buffer: the fields of the text split last, and named values in fixed high slots.
extern std::array<std::string, kFieldBufferSlots> g_array_A;
// The parse buffer, filled only by extract_comma.
extern std::array<std::string, kParseBufferSlots> g_parse_array_A;

// The second field buffer: a record looked at without disturbing g_array_A (extract2).
extern std::array<std::string, kSecondBufferSlots> g_array2_A;

// Splits entry `entry` of string list `list` into g_array_A 1..n (rules above); result 0.
int extract(int entry, int list);
// The same split into g_array2_A 1..n; result 0.
int extract2(int entry, int list);
// The same split of a text; the number of slots written.
int extract_text(std::string_view text);
// Clears g_array_A 1-100, then splits at tabs and colons; result 0.
int extract_colon(std::string_view text);
// Clears g_parse_array_A 0-100, then splits at tabs and commas; result 0.
int extract_comma(std::string_view text);
// Slot 1 = the first field of entry `entry` of list `list` (up to the first tab or CR); result 0.
int extract_first(int entry, int list);
// The same on a text.
int extract_first_text(std::string_view text);
// Stores the tab-terminated fields of a text into the field grid row of a table; result 0.
int parse(std::string_view text, int table);
// Copies the record in string list 4 into g_array_A 1-100 (entries 5-100 cut to 63
// characters) and, in mode 1, its item options (entry 403, common/item_options.h).
int fill_db_array(int mode);

// Item options 1-100 of the item parsed last (itemoptions, common/item_options.h).
inline std::array<int16_t, 101> g_itemoptions_A{};

// Sets every global above back to its value at program start.
inline void reset_field_buffer() {
    g_itemoptions_A = {};
}
