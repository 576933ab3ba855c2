// Turning an imported file into the system's text.
#include "exchange/import_text.h"

#include "platform/text.h"

#include <algorithm>

bool is_utf8_beyond_ascii(std::string_view bytes) {
    bool beyond = false;
    for (size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t extra;
        char32_t u;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            u = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            u = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            u = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= bytes.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(bytes[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            u = (u << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        if ((extra == 2 && u < 0x800) || (extra == 3 && (u < 0x10000 || u > 0x10FFFF)) ||
            (u >= 0xD800 && u <= 0xDFFF))
            return false;
        beyond = true;
        i += extra + 1;
    }
    return beyond;
}

bool reads_as_latin1(std::string_view bytes) {
    // Latin-1's small accented letters are 0xE0-0xFF; Mac Roman's are 0x80-0x9F, which
    // Latin-1 leaves to control codes.
    size_t latin = 0, roman = 0;
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0xE0)
            ++latin;
        else if (c >= 0x80 && c <= 0x9F)
            ++roman;
    }
    return latin > roman;
}

std::string import_text_form(std::string bytes, bool& converted) {
    converted = false;
    if (std::none_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return bytes;
    converted = true;
    if (is_utf8_beyond_ascii(bytes)) return platform::utf8_to_macroman(bytes);
    if (!reads_as_latin1(bytes)) return bytes; // the system's own 8-bit text
    std::string utf8;
    utf8.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            utf8 += ch;
        } else if (c >= 0xA0) { // 0x80-0x9F are control codes in Latin-1: dropped
            utf8 += char(0xC0 | (c >> 6));
            utf8 += char(0x80 | (c & 0x3F));
        }
    }
    return platform::utf8_to_macroman(utf8);
}
