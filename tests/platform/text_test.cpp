/*
 * Checks the Mac Roman tables both ways: bytes 1 to 255 go to UTF-8, are compared with iconv's
 * answer and must come back as the same byte. Input with no Mac Roman form must return false yet
 * still give text, with a question mark in the gap.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Converts one byte through iconv's MACINTOSH table, the reference the tables must agree with.
std::string iconv_of(unsigned char byte) {
    char cmd[128];
    // The shell's printf makes the byte from three octal digits: 142 becomes \216.
    std::snprintf(cmd, sizeof cmd, "printf '\\%03o' | iconv -f MACINTOSH -t UTF-8", byte);
    std::string out;
    if (FILE* p = ::popen(cmd, "r")) {
        char buf[16];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

} // namespace

TEST(MacRoman, EveryByteAgreesWithIconv) {
    for (int b = 1; b < 256; ++b) {
        std::string mine = platform::macroman_to_utf8(std::string(1, char(b)));
        ASSERT_EQ(mine, iconv_of(static_cast<unsigned char>(b))) << "byte " << b;
        std::string back;
        ASSERT_TRUE(platform::utf8_to_macroman(mine, back)) << "byte " << b;
        ASSERT_EQ(back, std::string(1, char(b)));
    }
}

TEST(MacRoman, UnmappableAndBrokenInputIsReported) {
    std::string out;
    // Three bytes of one character give one question mark. The literal is split because b is a hex
    // digit and would join the escape before it.
    EXPECT_FALSE(platform::utf8_to_macroman("a\xE4\xB8\xAD" "b", out)); // a CJK character
    EXPECT_EQ(out, "a?b");
    EXPECT_FALSE(platform::utf8_to_macroman("x\xC3", out)); // truncated sequence
    EXPECT_EQ(out, "x?");
}
