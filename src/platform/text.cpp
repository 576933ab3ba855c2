/*
 * Converts text between Mac Roman bytes and Unicode, both ways, through UTF-8 strings. Bytes below
 * 128 are the same in both encodings, so they bypass the tables; the upper half goes through a
 * 128-entry array, whose inverse is built on first use. Decoding UTF-8 never stops a caller with
 * an exception for malformed or unmappable text: a question mark stands in, and the two-argument
 * overload also reports it by returning false. The last function upper-cases a single code point
 * independently of the tables.
 */
#include "platform/text.h"

#include <QChar>

#include <array>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// Code points of bytes 0x80-0xFF; 0x00-0x7F are ASCII.
constexpr char32_t kHighHalf[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x0394, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0xE01E, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7
};

// The inverse of kHighHalf, indexed directly by code point. The value -1 marks a character with no
// Mac Roman byte; 0 could not serve, being the valid answer for NUL.
struct ReverseTable {
    // Sorted pairs would do as well; a small open table keeps lookups cheap.
    std::array<int, 0x10000> bmp;
    ReverseTable() {
        bmp.fill(-1);
        for (int c = 0; c < 128; ++c)
            bmp[c] = c;
        for (int c = 0; c < 128; ++c)
            bmp[kHighHalf[c]] = 128 + c;
    }
};

const ReverseTable& reverse_table() {
    // Built once, on the first lookup; the language makes that initialisation thread-safe, and the
    // table is read-only afterwards.
    static const ReverseTable table;
    return table;
}

} // namespace

char32_t macroman_to_unicode(unsigned char c) {
    return c < 128 ? char32_t(c) : kHighHalf[c - 128];
}

int unicode_to_macroman(char32_t u) {
    if (u < 128)
        return int(u);
    // Keeps the index inside the 65536 entries. Nothing is lost, as every kHighHalf value lies
    // below this limit.
    if (u >= 0x10000)
        return -1;
    return reverse_table().bmp[u];
}

// Appends one code point as one to four bytes, six bits per continuation byte: 0x20AC becomes E2
// 82 AC.
void append_utf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += char(u);
    } else if (u < 0x800) {
        out += char(0xC0 | (u >> 6));
        out += char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    } else {
        out += char(0xF0 | (u >> 18));
        out += char(0x80 | ((u >> 12) & 0x3F));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    }
}

std::string macroman_to_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (unsigned char c : text) {
        if (c < 128)
            out += char(c);
        else
            append_utf8(out, kHighHalf[c - 128]);
    }
    return out;
}

bool utf8_to_macroman(std::string_view s, std::string& out) {
    // The output is never longer than the input: size it once and write through a pointer
    // (list files convert every text they read).
    out.resize(s.size());
    char* w = out.data();
    bool ok = true;
    size_t i = 0;
    while (i < s.size()) {
        // Runs of plain ASCII, eight bytes at a time.
        while (i + 8 <= s.size()) {
            uint64_t word;
            std::memcpy(&word, s.data() + i, 8);
            // A set top bit in any of the eight bytes means non-ASCII, so the block is left to the
            // byte-wise code below.
            if (word & 0x8080808080808080ULL)
                break;
            std::memcpy(w, &word, 8);
            w += 8;
            i += 8;
        }
        if (i >= s.size())
            break;
        unsigned char b = s[i];
        if (b < 0x80) {
            *w++ = char(b);
            ++i;
            continue;
        }
        char32_t u;
        int extra;
        if ((b & 0xE0) == 0xC0) {
            u = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            u = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            u = b & 0x07;
            extra = 3;
        } else {
            *w++ = '?';
            ok = false;
            ++i;
            continue;
        }
        // Checked before the continuation bytes are read, so s[i + k] stays in range.
        if (i + extra >= s.size()) { // truncated sequence
            *w++ = '?';
            ok = false;
            break;
        }
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cb = s[i + k];
            if ((cb & 0xC0) != 0x80) {
                bad = true;
                break;
            }
            u = (u << 6) | (cb & 0x3F);
        }
        if (bad) {
            *w++ = '?';
            ok = false;
            // Only the lead byte is skipped, so the bytes after it are examined afresh: E2 41 42
            // gives "?AB".
            ++i;
            continue;
        }
        i += extra + 1;
        // A well-formed sequence yields exactly one byte, mapped or not: E2 82 AC decodes to
        // 0x20AC and is written as 0xDB.
        int m = unicode_to_macroman(u);
        if (m < 0) {
            *w++ = '?';
            ok = false;
        } else {
            *w++ = char(m);
        }
    }
    // Trims the unused tail, since multi-byte sequences shrink to one byte.
    out.resize(size_t(w - out.data()));
    return ok;
}

std::string utf8_to_macroman(std::string_view utf8) {
    std::string out;
    utf8_to_macroman(utf8, out);
    return out;
}

// Maps one code point to one, so a letter whose capital form needs several characters, such as
// 0x00DF, comes back unchanged.
char32_t unicode_upper(char32_t u) {
    return QChar::toUpper(uint(u));
}

} // namespace platform
