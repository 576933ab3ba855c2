// The system's 8-bit character set (Mac Roman) and Unicode.
//
// Texts inside the program are Mac Roman bytes in std::string; these conversions are used only at
// the edges (files in XML, the screen, exports that say so). The table agrees with iconv's
// MACINTOSH table.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The Unicode code point of one Mac Roman byte.
char32_t macroman_to_unicode(unsigned char c);
// The Mac Roman byte of a code point, or -1 when the character set has none.
int unicode_to_macroman(char32_t u);

std::string macroman_to_utf8(std::string_view text);
// Converts UTF-8 to Mac Roman. Returns false when the input is not valid UTF-8 or holds a
// character with no Mac Roman form; `out` then holds the convertible part with '?' in its place.
bool utf8_to_macroman(std::string_view utf8, std::string& out);
// Convenience form: the converted text, with '?' for what cannot be converted.
std::string utf8_to_macroman(std::string_view utf8);

// Unicode's simple upper-case mapping of a code point (the source of the upper-case table).
char32_t unicode_upper(char32_t u);

// Appends the UTF-8 form of one code point.
void append_utf8(std::string& out, char32_t u);

} // namespace platform
