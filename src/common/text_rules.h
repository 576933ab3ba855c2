// Text trimming, stripping and upper-casing of the system's 8-bit texts (Mac Roman).
//
// Every case-blind comparison of the program upper-cases both sides through the one 256-entry
// table here and then compares byte for byte. The filters return new texts and leave their
// argument alone, except addStrings, which works in place. Nothing here allocates beyond the
// result or fails.
#pragma once

#include <string>
#include <string_view>

// The upper-case form of one byte (the table is built once from Unicode's case mapping over the
// Mac Roman repertoire; a byte whose capital has no Mac Roman form stays itself).
unsigned char upper_char(unsigned char c);
// The whole text upper-cased through the table.
std::string upper_text(std::string_view text);
// True when the two texts are equal once both are upper-cased.
bool same_text_ignoring_case(std::string_view a, std::string_view b);

// Without leading / trailing blanks (code 32 only; tabs stay).
std::string ltrim(std::string_view text);
std::string rtrim(std::string_view text);
// Cut before the first character outside 32-125, then without trailing blanks.
std::string Strip(std::string_view text);
// As Strip, after upper-casing the whole text.
std::string UpStrip(std::string_view text);
// Only the characters of codes 33-125, in order.
std::string StripBlank(std::string_view text);
// Every carriage return becomes a blank, then trailing blanks go.
std::string strip_return(std::string_view text);
// Without the card-track characters % / ; ? ^, then without trailing blanks.
std::string strip_card(std::string_view text);
// Only "-" (45) to "z" (122) other than / : ; ?, in order.
std::string strip_space(std::string_view text);
// Appends at most `maximum` characters of `source` to `destination` (cutting `source` itself to
// `maximum` first), so that the joined text never exceeds 254 characters. Always 0.
int addStrings(std::string& destination, std::string& source, int maximum);
