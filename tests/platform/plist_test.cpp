/*
 * Pins the property list code in both directions: Mac Roman strings go out as UTF-8 XML with a
 * fixed head and come back as the same bytes. The writer tests compare whole documents byte for
 * byte. The reader tests separate two outcomes: a document broken as a whole is refused and leaves
 * the list empty, while an element that merely cannot be held as a text reads as an empty string
 * and keeps its place in the list.
 */
#include "platform/plist.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Everything up to the first element, spelled out here rather than taken from the writer, so a
// changed byte in its head fails the comparisons.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                          "<plist version=\"1.0\">\n<array>\n";

} // namespace

// Only &, < and > are escaped; tab, return and quotes pass as they are. The Mac Roman byte 8E
// becomes the two UTF-8 bytes C3 A9.
TEST(Plist, WriterProducesTheStoredForm) {
    std::string bytes =
        plist_write_strings({"", "a&b<c>d", "0123456789&<>abcdefgh\x8E", "Caf\x8E\t\r\"'", ""});
    EXPECT_EQ(bytes, kHead + "\t<string></string>\n"
                             "\t<string>a&amp;b&lt;c&gt;d</string>\n"
                             "\t<string>0123456789&amp;&lt;&gt;abcdefgh\xC3\xA9</string>\n"
                             "\t<string>Caf\xC3\xA9\t\r\"'</string>\n"
                             "\t<string></string>\n"
                             "</array>\n</plist>\n");
}

TEST(Plist, EveryByteSurvivesARoundTrip) {
    std::vector<std::string> texts{""};
    std::string all;
    // Zero is left out: the reader refuses a reference to character 0, as a test below shows.
    for (int c = 1; c < 256; ++c)
        all += char(c);
    // Two texts of 128 and 127 bytes, since all 255 in one would not show which half broke.
    texts.push_back(all.substr(0, 128));
    texts.push_back(all.substr(128));
    // The longest text that is read back; one byte more reads as empty.
    texts.push_back(std::string(255, 'x'));
    std::vector<std::string> back;
    ASSERT_TRUE(plist_read_strings(plist_write_strings(texts), back));
    EXPECT_EQ(back, texts);
}

// 256 bytes is one over the limit. The good text after the two bad ones must still arrive third,
// which shows that they are replaced and not dropped.
TEST(Plist, TextsTooLongOrWithoutMacRomanFormReadAsEmpty) {
    std::string doc = kHead + "\t<string>" + std::string(256, 'y') +
                      "</string>\n\t<string>\xE4\xB8\xAD</string>\n\t<string>ok</string>\n"
                      "</array>\n</plist>\n";
    std::vector<std::string> back;
    ASSERT_TRUE(plist_read_strings(doc, back));
    EXPECT_EQ(back, (std::vector<std::string>{"", "", "ok"}));
}

TEST(Plist, AnythingButAnArrayPropertyListIsRefused) {
    const char* bad[] = {
        "",
        " \r\n",
        "<?xml version=\"1.0\"?>",
        "<plist version=\"1.0\"><dict/></plist>",
        "<plist version=\"1.0\"><string>x</string></plist>",
        "<plist><array><string>a</array></plist>",
        "<plist><array><string>a&bogus;</string></array></plist>",
        "<plist><array><string>a&#0;</string></array></plist>",
        "<plist><array><string>a<b/></string></array></plist>",
        "<plist><array><string>a</string></array>", // cut before </plist>
        "<plist/>",
        "garbage",
    };
    for (const char* doc : bad) {
        // Filled beforehand, so the check below proves that a refusal clears the list.
        std::vector<std::string> out{"stale"};
        EXPECT_FALSE(plist_read_strings(doc, out)) << doc;
        EXPECT_TRUE(out.empty()) << doc;
    }
}

TEST(Plist, EveryCutOfAGoodFileIsRefusedAndNothingIsReadPastTheEnd) {
    std::string good = plist_write_strings({"", "one & two", "x<y", ""});
    std::vector<std::string> out;
    // The longest cut tried lacks the last two bytes, the ">" and the newline. A cut of the
    // newline alone is left out, as it still ends in a whole closing tag.
    for (size_t n = 0; n + 1 < good.size(); ++n) {
        // A copy of exactly n bytes, so a read past the end would be caught by sanitizers.
        std::string cut = good.substr(0, n);
        EXPECT_FALSE(plist_read_strings(std::string_view(cut.data(), n), out)) << n;
    }
    EXPECT_TRUE(plist_read_strings(good, out));
}

TEST(Plist, ReadsFilesOfOtherWriters) {
    std::string bytes =
        read_text_file(std::string(LORVIK_TEST_DATA) + "/list_files/other_writer.plist");
    ASSERT_FALSE(bytes.empty());
    std::vector<std::string> back;
    ASSERT_TRUE(plist_read_strings(bytes, back));
    // An element of another type gives an empty text instead of being skipped, so later texts keep
    // their index.
    std::vector<std::string> want{
        "",
        "Line one\r",
        "Tab\there & \"quoted\" 'single'",
        "",
        "Caf\x8E \r\x8E\x8E",
        "", // <integer>
        "<raw> & stuff",
        "\xDB euro",
        "", // no Mac Roman form
    };
    EXPECT_EQ(back, want);
}

TEST(Plist, EveryWriterStoresAnEscapedByteAtAnyPlaceInALongText) {
    // Texts are handled in blocks: a byte that needs its own form must come out right wherever
    // it falls, in the three writers alike, and read back.
    const std::pair<char, std::string> forms[] = {{'&', "&amp;"},
                                                  {'<', "&lt;"},
                                                  {'>', "&gt;"},
                                                  {'\x8E', "\xC3\xA9"},
                                                  {'\xA0', "\xE2\x80\xA0"}};
    // Shared by all rounds, so each call gets whatever the last one left in it and must still
    // yield exactly one document.
    std::string scratch;
    // Lengths 1 to 40 with every position make 820 placements, each tried with the five bytes.
    for (size_t n = 1; n <= 40; ++n) {
        for (size_t at = 0; at < n; ++at) {
            for (const auto& [byte, form] : forms) {
                std::string text(n, 'a');
                text[at] = byte;
                // With n = 3, at = 1 and the byte &, the second element holds "a&amp;a".
                std::string want = kHead + "\t<string></string>\n\t<string>" +
                                   std::string(at, 'a') + form + std::string(n - at - 1, 'a') +
                                   "</string>\n</array>\n</plist>\n";
                std::vector<std::string> texts{"", text};
                ASSERT_EQ(plist_write_strings(texts), want) << n << " " << at;
                // The leading "x" must survive: this writer adds to the string and does not
                // replace it.
                std::string appended = "x";
                plist_append_strings(appended, texts);
                ASSERT_EQ(appended, "x" + want) << n << " " << at;
                ASSERT_EQ(plist_write_strings_to(scratch, texts), want) << n << " " << at;
                std::vector<std::string> back;
                ASSERT_TRUE(plist_read_strings(want, back));
                ASSERT_EQ(back, texts) << n << " " << at;
            }
        }
    }
}

// Bad characters cost only their own text, but bad markup costs the document: a broken UTF-8
// sequence reads as empty, while an unknown or unfinished reference refuses everything.
TEST(Plist, BrokenOrUnconvertibleTextLateInAStringReadsAsEmpty) {
    const std::string pad(20, 'a'); // past the first block
    const struct {
        std::string content;
        // Whether the reader accepts the document; text is compared only when it does.
        bool document_ok;
        std::string text;
    } cases[] = {
        {pad + "&#233;", true, pad + "\x8E"},
        {pad + "&amp;" + pad, true, pad + "&" + pad},
        {pad + "\xC3", true, ""},        // a sequence cut off by the closing tag
        {pad + "\xA9" + pad, true, ""},  // a continuation byte alone
        {pad + "\xC3&amp;", true, ""},   // a sequence broken by a reference
        {pad + "&#x4E2D;", true, ""},    // no Mac Roman form
        {pad + "&bogus;", false, ""},    // an unknown entity
        {pad + "&amp" + pad, false, ""}, // a reference without its end
        {pad + "&#xD800;", false, ""},   // not a character
    };
    for (const auto& c : cases) {
        std::string doc = kHead + "\t<string>" + c.content + "</string>\n</array>\n</plist>\n";
        std::vector<std::string> back;
        ASSERT_EQ(plist_read_strings(doc, back), c.document_ok) << c.content;
        if (c.document_ok) {
            EXPECT_EQ(back, std::vector<std::string>{c.text}) << c.content;
        }
    }
}
