#include "common/text_rules.h"

#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Mac Roman bytes used below.
const std::string e_acute = "\x8E", E_acute = "\x83";
const std::string u_uml = "\x9F", U_uml = "\x86";

struct FilterCase {
    std::string (*filter)(std::string_view);
    const char* name;
    std::string in;
    std::string out;
};

} // namespace

TEST(UpperCase, TableFollowsUnicodeWithinMacRoman) {
    EXPECT_EQ(upper_char('a'), 'A');
    EXPECT_EQ(upper_char('z'), 'Z');
    EXPECT_EQ(upper_char(0x8E), 0x83); // e acute
    EXPECT_EQ(upper_char(0x9F), 0x86); // u umlaut
    EXPECT_EQ(upper_char(0xD8), 0xD9); // y umlaut has its capital in Mac Roman
    EXPECT_EQ(upper_char(0xB5), 0xB5); // micro sign: its capital (Greek Mu) has no Mac Roman form
    EXPECT_EQ(upper_char(0xA7), 0xA7); // sharp s has no single capital
    EXPECT_EQ(upper_char('1'), '1');
    // Every entry maps to a byte whose Unicode form is the upper case or the byte itself.
    for (int c = 0; c < 256; ++c) {
        char32_t u = platform::macroman_to_unicode(c);
        char32_t mapped = platform::macroman_to_unicode(upper_char(c));
        EXPECT_TRUE(mapped == u || mapped == platform::unicode_upper(u)) << "byte " << c;
    }
}

TEST(UpperCase, CaseBlindComparison) {
    EXPECT_TRUE(same_text_ignoring_case("caf" + e_acute, "CAF" + E_acute));
    EXPECT_FALSE(same_text_ignoring_case("cafe", "caf" + e_acute));
    EXPECT_FALSE(same_text_ignoring_case("ab", "abc"));
}

TEST(TextFilters, Cases) {
    const FilterCase cases[] = {
        {Strip, "Strip amount then tab", "12.50\tmore", "12.50"},
        {Strip, "Strip leading return", "\rabc", ""},
        {Strip, "Strip trailing blanks", "abc   ", "abc"},
        {Strip, "Strip tilde cuts", "ab~cd", "ab"},
        {Strip, "Strip accent cuts", "caf" + e_acute + "s", "caf"},
        {UpStrip, "UpStrip accent", "caf" + e_acute, "CAF"}, // capital E acute is above 125
        {UpStrip, "UpStrip tilde", "abc~def", "ABC"},
        {UpStrip, "UpStrip plain", "hello world  ", "HELLO WORLD"},
        {StripBlank, "StripBlank", "  a b\tc ~" + e_acute + "d  ", "abcd"},
        {strip_return, "strip_return", "line one\rline two\r", "line one line two"},
        {strip_card, "strip_card track 1", "%B4111111111111111^DOE/JOHN^2512101?",
         "B4111111111111111DOEJOHN2512101"},
        {strip_card, "strip_card keeps others", ";12=34?" + u_uml + "\t  ", "12=34" + u_uml + "\t"},
        {strip_space, "strip_space time", "12:30 pm/?x", "1230pmx"},
        {strip_space, "strip_space range", "a%{|}~-.<=>@[\\]^_`" + U_uml, "a-.<=>@[\\]^_`"},
        {ltrim, "ltrim", "   a b ", "a b "},
        {ltrim, "ltrim empty", "", ""},
        {ltrim, "ltrim keeps tab", "\t a", "\t a"},
        {rtrim, "rtrim blanks only", "     ", ""},
        {rtrim, "rtrim keeps tab", " a\t", " a\t"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.filter(c.in), c.out) << c.name;
}

TEST(TextFilters, UpStripUpperCasesAccentsBeforeTheCut) {
    // The upper case of e acute is the capital, which (above 125) then ends the text.
    EXPECT_EQ(upper_text("caf" + e_acute), "CAF" + E_acute);
    EXPECT_EQ(UpStrip("ab" + e_acute), "AB");
}

TEST(AddStrings, JoinsToAtMost254) {
    std::string dest(250, 'd'), src(10, 's');
    EXPECT_EQ(addStrings(dest, src, 60), 0);
    EXPECT_EQ(dest.size(), 254u);
    EXPECT_EQ(dest.substr(250), "ssss");

    std::string dest2 = "abc", src2(80, 'x');
    addStrings(dest2, src2, 60);
    EXPECT_EQ(src2.size(), 60u); // the source itself is cut
    EXPECT_EQ(dest2.size(), 63u);

    std::string full(254, 'f'), more = "m";
    addStrings(full, more, 10);
    EXPECT_EQ(full.size(), 254u);
}
