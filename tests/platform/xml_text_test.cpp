// XML text escaping: the markup characters always, quotes and CR as asked; and the two writers
// that use it keep their stored forms (a browser file's texts and keys, the gateway's values).
#include "platform/browser.h"
#include "platform/xml_text.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

const std::string kPlistHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                               "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                               "<plist version=\"1.0\">\n";

TEST(XmlText, MarkupAlwaysQuotesAndCarriageReturnsAsAsked) {
    const std::string text = "a&b<c>\"d'\r\xC3\xA9";
    struct Case {
        XmlEscape how;
        const char* want;
    } cases[] = {
        {{}, "a&amp;b&lt;c&gt;\"d'\r\xC3\xA9"},
        {{.quotes = true}, "a&amp;b&lt;c&gt;&quot;d&apos;\r\xC3\xA9"},
        {{.cr_reference = true}, "a&amp;b&lt;c&gt;\"d'&#13;\xC3\xA9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xml_escaped(text, c.how), c.want);
    std::string out = "<x>";
    xml_escape_into(out, "&");
    EXPECT_EQ(out, "<x>&amp;");
}

TEST(XmlText, BrowserFilesEscapeMarkupAndKeepCarriageReturnsAsReferences) {
    PlistNode text;
    text.kind = PlistNode::Text;
    text.text = "a&b<c>d \"q\" 'a'\rCaf\x8E"; // Mac Roman: 0x8E is e acute
    PlistNode root;
    root.kind = PlistNode::Dict;
    root.dict.emplace_back("k&<\r>\"", text);
    EXPECT_EQ(plist_write_tree(root),
              kPlistHead + "<dict>\n"
                           "\t<key>k&amp;&lt;&#13;&gt;\"</key>\n"
                           "\t<string>a&amp;b&lt;c&gt;d \"q\" 'a'&#13;Caf\xC3\xA9</string>\n"
                           "</dict>\n"
                           "</plist>\n");
}

} // namespace
