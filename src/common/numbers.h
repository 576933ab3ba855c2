// Number and money formatting, the numeric value of texts, and the money helpers.
//
// Money is a double while computed and decimal text when stored. Rounding always acts on the
// decimal value the arithmetic denotes (2.675 rounds to 2.68, 6.60 x 7.5 % = 0.495 to 0.50) with
// ties to the even neighbour; every "is it covered / is it zero" question about amounts goes
// through the money helpers below, never through == or a bare rint on doubles. Nothing here
// fails: a text that is not a number is worth 0, a number too wide for its mask shows in full.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The money mask: "#######.##", "######.###" with three decimals, "##########" with none.
inline std::string g_dollar = "#######.##";
// The mask of fractional quantities.
inline std::string g_decimal = "######.###";
// The mask of whole quantities.
inline std::string g_qtyformat = "#######";
// The mask of whole-number fields.
inline std::string g_intformat = "#######";
// How many decimals amounts are rounded to (2, 3 or 0, with g_dollar).
inline int16_t g_round_decimals = 2;
// The currency symbol: at most five characters of preference text 102.
inline std::string g_currency;
// The shared result text of edit-field conversions (convert_to_dollars).
inline std::string g_editfieldstring;

// Formats a number by a mask of "#" with at most one "."; other mask characters are literals
// copied as they stand. The result is exactly as wide as the mask (leading blanks kept); a value
// too wide for it (its sign included) is plain text with the mask's decimals (" 12345678.90"),
// so that no amount is ever shown or stored as "?" and read back as 0. Not a number shows "?".
std::string format_number(std::string_view mask, double value);

// Plain number text: a leading blank when not negative, at most 10 significant digits, no
// trailing zeros after the point, never an exponent (" 12.5", "-3", " 3456789012").
std::string number_text(double value);

// The numeric value of a text: its leading decimal number (leading blanks and a sign allowed);
// a text that begins otherwise is worth 0.
double text_value(std::string_view text);
// The value truncated toward zero and kept within the signed 32-bit range.
int32_t text_int(std::string_view text);

// A whole number read from a stored text (a counter, an order number of a file name): the
// text's value truncated toward zero. False when that value lies outside the signed 32-bit
// range: no int32 holds it, so the text is damaged; `out` is then left as it was.
bool stored_int32(std::string_view text, int32_t& out);

// The next number of a stored counter: the text's value plus one, truncated. A counter never
// wraps, never goes back and never gives a negative number: Full when the next number would pass
// 2,147,483,647, Damaged when the text holds a negative number. `next` is 0 unless Ok.
enum class CounterStep { Ok, Full, Damaged };
CounterStep next_counter_number(std::string_view text, int32_t& next);

// A stored amount or count: the value formatted with its mask, " 0" for what is not a number.
std::string stored_number(std::string_view mask, double value);

// x rounded to n decimals (0-9), ties to the even neighbour, on the decimal value.
double RoundDecimalPlaces(double x, int16_t n);

// The money helpers: amounts rounded to g_round_decimals, and the comparisons made on them.
double round_money(double amount);
bool money_is_zero(double amount);          // rounds to zero
bool money_equal(double a, double b);       // equal once rounded
bool money_covers(double paid, double due); // paid >= due once both are rounded
int money_compare(double a, double b);      // -1, 0, 1 on the rounded amounts

// A quantity: g_decimal when it has a fractional part, else g_qtyformat (blanks kept).
std::string format_qty(double x);
// A quantity as windows, receipts and reports show it, with the decimals it has (at most
// three): 2 as "      2" in g_qtyformat, 0.35 as "   0.35", 1.5 as "    1.5". Leading blanks
// pad it to the mask's width; a weighed 0.35 kg never shows as 0.
std::string shown_quantity(double x);
// A whole-number field's or column's text: the value in g_intformat, or, when it has a fraction
// that shows in three decimals (a weighed quantity), the shown quantity.
std::string whole_number_text(double x);
// The locale's currency form of x, in the 8-bit character set, at most 255 characters.
std::string currency(double x);
// A formatted whole number with "." thousands separators (blanks dropped).
std::string rupiah(std::string_view text);
// A designed field's display text by its entry format (4 whole number, 3 money; others as is).
// A whole-number field worth 0 shows empty and empties its field-grid cell.
std::string FormatNumbers(int16_t field, int16_t table, std::string_view text);
// Reads a typed amount (implied decimal point with preference 174) into g_editfieldstring.
int convert_to_dollars(std::string_view text);

// Sets every global above back to its value at program start.
inline void reset_numbers() {
    g_dollar = "#######.##";
    g_decimal = "######.###";
    g_qtyformat = "#######";
    g_intformat = "#######";
    g_round_decimals = 2;
    g_currency = {};
    g_editfieldstring = {};
}
