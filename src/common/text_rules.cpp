// Text trimming, stripping and the upper-case table.
#include "common/text_rules.h"

#include "platform/text.h"

#include <array>

namespace {

// Normalises 8-bit text for comparing, storing and joining. Case-blind work goes through one
// lazily built byte table, so a text keeps its length when upper-cased. The filters build their
// result byte by byte, and those that trim do so last, because removing or replacing characters
// can expose new blanks at the end.
constexpr unsigned char kBlank = 32;

// The 256-entry upper-case table, built once. Unicode's simple mapping is used, and a capital
// with no Mac Roman form (the micro sign's Greek capital, for instance) leaves the byte as it is.
const std::array<unsigned char, 256>& upper_table() {
    // The local static is filled on the first call and only read afterwards.
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c) {
            t[c] = static_cast<unsigned char>(c);
            char32_t upper = platform::unicode_upper(platform::macroman_to_unicode(c));
            int mapped = platform::unicode_to_macroman(upper);
            // A negative result means the capital has no Mac Roman code, so the byte set above
            // stays.
            if (mapped >= 0) t[c] = static_cast<unsigned char>(mapped);
        }
        return t;
    }();
    return table;
}

// "AB  " has its last non-blank at 1 and is erased from 2; an all-blank text is erased from 0.
void drop_trailing_blanks(std::string& s) {
    size_t end = s.find_last_not_of(char(kBlank));
    s.erase(end == std::string::npos ? 0 : end + 1);
}

// The leading run of characters in 32-125, without its trailing blanks.
std::string cut_at_first_outside_print(std::string_view text) {
    std::string out;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 32 || c > 125) break;
        out += ch;
    }
    drop_trailing_blanks(out);
    return out;
}

} // namespace

unsigned char upper_char(unsigned char c) {
    return upper_table()[c];
}

std::string upper_text(std::string_view text) {
    const auto& table = upper_table();
    std::string out(text);
    // The cast to unsigned char keeps bytes above 127 from becoming negative indexes.
    for (char& ch : out)
        ch = static_cast<char>(table[static_cast<unsigned char>(ch)]);
    return out;
}

bool same_text_ignoring_case(std::string_view a, std::string_view b) {
    // Unequal lengths can be refused early because the table maps one byte to one byte.
    if (a.size() != b.size()) return false;
    const auto& table = upper_table();
    for (size_t i = 0; i < a.size(); ++i)
        if (table[static_cast<unsigned char>(a[i])] != table[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

std::string ltrim(std::string_view text) {
    size_t start = text.find_first_not_of(char(kBlank));
    return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

std::string rtrim(std::string_view text) {
    std::string out(text);
    drop_trailing_blanks(out);
    return out;
}

std::string Strip(std::string_view text) {
    return cut_at_first_outside_print(text);
}

// Upper-casing comes first and can change where the cut falls: the dotless i lies above 125 but
// its capital is a plain I, so it survives here and ends the text in Strip.
std::string UpStrip(std::string_view text) {
    return cut_at_first_outside_print(upper_text(text));
}

// Unlike Strip, an unwanted character is skipped and reading goes on: "A", tab, "B C" gives "ABC",
// where Strip gives "A".
std::string StripBlank(std::string_view text) {
    std::string out;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c >= 33 && c <= 125) out += ch;
    }
    return out;
}

std::string strip_return(std::string_view text) {
    std::string out(text);
    for (char& ch : out)
        if (ch == '\r') ch = char(kBlank);
    drop_trailing_blanks(out);
    return out;
}

std::string strip_card(std::string_view text) {
    std::string out;
    for (char ch : text)
        if (ch != '%' && ch != '/' && ch != ';' && ch != '?' && ch != '^') out += ch;
    drop_trailing_blanks(out);
    return out;
}

std::string strip_space(std::string_view text) {
    std::string out;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c >= 45 && c <= 122 && ch != '/' && ch != ':' && ch != ';' && ch != '?') out += ch;
    }
    return out;
}

int addStrings(std::string& destination, std::string& source, int maximum) {
    constexpr int kJoinedMax = 254;
    if (maximum < 0) maximum = 0;
    if (static_cast<int>(source.size()) > maximum) source.resize(maximum);
    int count = static_cast<int>(source.size());
    int have = static_cast<int>(destination.size());
    // With 250 characters present and 10 to add, count becomes 4 and the result has 254. A
    // destination already at 254 or more gives zero or less, and nothing is appended.
    if (have + count >= 255) count = kJoinedMax - have;
    if (count > 0) destination.append(source, 0, count);
    return 0;
}
