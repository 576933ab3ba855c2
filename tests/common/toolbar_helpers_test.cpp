// The toolbar store: identifiers kept once and in order, item data, and how help-tag texts are
// read into short and extended tags and a placement.
#include "common/toolbar_helpers.h"
#include "platform/browser.h" // four-character codes

#include "support/fixture.h"

#include <gtest/gtest.h>

using platform::HelpSide;

namespace {

using Ids = std::vector<std::string>;

TEST(ToolbarStore, DescribingItemsTwiceKeepsEachIdentifierOnceInItsFirstPlace) {
    const int tb = 71;
    ToolbarItem(tb, "add", "", "Add", platform::four_char_code("Add1"), 2, 1);
    ToolbarItem(tb, "hidden", "", "Hidden", 0, 0, 0);
    ToolbarItem(tb, "save", "", "Save", platform::four_char_code("Save"), 2, 1);
    ToolbarItem(tb, "add", "", "", 0, 0, 1); // described again: stays first, keeps its label
    ToolbarItemSetDefault(tb, "save");
    ToolbarItemSetAllowed(tb, "extra");

    const ToolbarStore* s = ToolbarGetDataDict(tb);
    EXPECT_EQ(s->default_ids, (Ids{"add", "save"}));
    EXPECT_EQ(s->allowed_ids, (Ids{"add", "hidden", "save", "extra"})); // not-default: allowed
    EXPECT_EQ(ToolbarItemExists(tb, "hidden"), 1);
    EXPECT_EQ(ToolbarItemExists(tb, "extra"), 0); // allowed, but no data of its own
    EXPECT_EQ(ToolbarItemExists(999, "add"), 0);

    const ToolbarItemData* add = ToolbarGetItemDataDict(tb, "add");
    EXPECT_EQ(add->label, "Add");
    EXPECT_EQ(add->command, platform::four_char_code("Add1"));
    EXPECT_EQ(add->attributes, 0u);  // attributes are always stored
    EXPECT_EQ(ToolbarGetRef(tb), 0); // not created on the platform yet
}

TEST(ToolbarStore, HelpAndCustomItems) {
    const int tb = 72;
    ToolbarItemSetHelp(tb, "print", "Print an item, contact or order ");
    ToolbarItemSetHelp(tb, "print", ""); // no text: the help stays
    EXPECT_EQ(ToolbarGetItemDataDict(tb, "print")->help, "Print an item, contact or order ");

    ToolbarCustomItem(tb, "SearchField", "com.MySearchFieldClass", nullptr, 150, 20, 200, 20);
    const ToolbarItemData* d = ToolbarGetItemDataDict(tb, "SearchField");
    EXPECT_EQ(d->class_id, "com.MySearchFieldClass");
    EXPECT_TRUE(d->has_min_max);
    EXPECT_EQ(d->min_width, 150);
    EXPECT_EQ(d->max_width, 200);
}

TEST(ToolbarStore, PicturesComeFromTheResourcesAsJpegOrPng) {
    EXPECT_EQ(ToolbarCreateCGImageFromBundleResource("_no_such_file.png"), 0);
    EXPECT_EQ(ToolbarCreateCGImageFromBundleResource(""), 0);
    // The shipped arrows: the toolbar's stepper asks for PNGs, the touch keys for JPEGs.
    for (const char* name : {"_left.png", "_right.png", "_left.jpg", "_right.jpg"})
        EXPECT_NE(ToolbarCreateCGImageFromBundleResource(name), 0) << name;
}

TEST(HelpTagText, PlacementCodesAndExtendedTags) {
    struct Case {
        std::string text;
        std::string short_tag;
        std::string extended_tag;
        HelpSide side;
    } cases[] = {
        {"Bold\\@t", "Bold", "Bold", HelpSide::TopCenter},
        {"Short\\\xA4+more\\@b", "Short", "Short\rmore", HelpSide::BottomCenter},
        {"Short\\\xA4Longer words", "Short", "Longer words", HelpSide::Default},
        {"\\@R", "", "", HelpSide::RightCenter},
        {"x\\@LC", "x", "x", HelpSide::LeftCenter},
        {"x\\@cr", "x", "x", HelpSide::RightCenter},
        {"x\\@LT", "x", "x", HelpSide::TopLeft},
        {"x\\@RT", "x", "x", HelpSide::TopRight},
        {"x\\@TL", "x", "x", HelpSide::LeftTop},
        {"x\\@BL", "x", "x", HelpSide::LeftBottom},
        {"x\\@LB", "x", "x", HelpSide::BottomLeft},
        {"x\\@RBZ", "x", "x", HelpSide::BottomRight}, // only the first two count
        {"x\\@TR", "x", "x", HelpSide::RightTop},
        {"x\\@br", "x", "x", HelpSide::RightBottom},
        {"x\\@Q", "x", "x", HelpSide::Default},
        {"x\\@", "x", "x", HelpSide::Default},
        {"plain text", "plain text", "plain text", HelpSide::Default},
    };
    for (const Case& c : cases) {
        std::string s, e;
        HelpSide side;
        parse_help_text(c.text, s, e, side);
        EXPECT_EQ(s, c.short_tag) << c.text;
        EXPECT_EQ(e, c.extended_tag) << c.text;
        EXPECT_EQ(side, c.side) << c.text;
    }
    std::string s, e;
    HelpSide side;
    parse_help_text(std::string(300, 'a'), s, e, side);
    EXPECT_EQ(s.size(), 255u);
}

} // namespace
