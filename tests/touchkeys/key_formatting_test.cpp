// Touch keys as cells of a designed layout: the text a cell shows, its colours, its picture, the
// blanking of an empty key and the editor's frame, drawn into the selling window.
#include "touchkeys/touch_pad_fixture.h"

#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "layout/layout_state.h"
#include "platform/draw.h"
#include "storage/cell_tables.h"
#include "storage/preferences.h"
#include "touchkeys/key_drawing.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/touchkeys_state.h"

namespace touch_pad_test {
namespace {

using platform::make_rect;
using platform::Rect;
using platform::RGBColor;

constexpr int16_t kLayer = kSalesOrderTab;
// 30069 is 257 * 117. A multiple of 257 has equal high and low bytes, so it comes back unchanged
// from an 8-bit pixel and can be compared exactly.
constexpr RGBColor kGrey{30069, 30069, 30069}; // exact in 8-bit pixels
constexpr RGBColor kPadBack{257 * 200, 257 * 230, 257 * 160};

class KeyFormattingTest : public TouchPadTest {
protected:
    // The frame goes into columns 0 to 3 as top, left, bottom, right, and the shape into field 1
    // of the other table. The tests below use shape 4 for a rounded cell and 0 for a square one.
    void place(int cell, const Rect& r, int shape = 0) {
        cell_at(cell, 0, kLayer) = r.top;
        cell_at(cell, 1, kLayer) = r.left;
        cell_at(cell, 2, kLayer) = r.bottom;
        cell_at(cell, 3, kLayer) = r.right;
        wfield_at(cell, 1, kLayer) = int16_t(shape);
    }
    // The layout engine's colours for the cell before formatting.
    std::string format(int cell, const std::string& text = "before") {
        // Both colours are grey before each call, so a colour that is still grey afterwards shows
        // that formatting set nothing.
        platform::set_port_window(kSellingWindow);
        platform::set_back_color(kGrey);
        platform::set_fore_color(kGrey);
        return FormatTouchKeys(int16_t(cell), kLayer, text);
    }
    static void pad_background(const RGBColor& c) {
        cell_at(100, 0, kOrderControlsLayer) = 10; // the pad area exists
        // The cast wraps components above 32767: 257 * 200 = 51400 goes in as -14136. The blanking
        // test therefore also checks that the reader turns the stored value back into an unsigned
        // component.
        color_at(100, 0, kOrderControlsLayer) = int16_t(c.red);
        color_at(100, 1, kOrderControlsLayer) = int16_t(c.green);
        color_at(100, 2, kOrderControlsLayer) = int16_t(c.blue);
    }
    // 120 wide and 50 high. Pixels are read as at(x, y), so the centre of the cell is (160, 125).
    const Rect r = make_rect(100, 100, 150, 220);
};

// In each row, field 22 is the picture name, shown in place of the description in field 2 when it
// is filled. Field 9 numbers the background colour, field 26 the text colour, and field 29 is the
// key's type. A name such as "t.txt" gets the colours because it is long enough but is not drawn
// as a picture.
TEST_F(KeyFormattingTest, TheCellShowsThePictureNameOrDescriptionInTheKeysColours) {
    struct Case {
        const char* what;
        std::map<int, std::string> fields;
        int cell;
        std::string shown;
        RGBColor back, text;
    } cases[] = {
        // Colours follow a picture name of 4 or more characters that is not drawn.
        {"no picture name: no colours",
         {{2, "Tea"}, {9, "9"}, {26, "11"}},
         40,
         "Tea",
         kGrey,
         kGrey},
        {"colours",
         {{2, "Tea"}, {9, "9"}, {26, "11"}, {22, "t.txt"}},
         40,
         "t.txt",
         {65535, 0, 0},
         kWhite},
        {"colour 0 sets nothing",
         {{2, "Tea"}, {9, "0"}, {26, "0"}, {22, "t.txt"}},
         40,
         "t.txt",
         kGrey,
         kGrey},
        {"colour 1 is black",
         {{2, "Tea"}, {9, "1"}, {26, "12"}, {22, "t.txt"}},
         40,
         "t.txt",
         kBlack,
         kBlack},
        {"a negative colour sets nothing",
         {{2, "Tea"}, {9, "-1"}, {22, "t.txt"}},
         40,
         "t.txt",
         kGrey,
         kGrey},
        {"4 is 5's green",
         {{2, "Tea"}, {9, "4"}, {26, "5"}, {22, "t.txt"}},
         40,
         "t.txt",
         {0, 65535, 0},
         {0, 65535, 0}},
        {"a short picture name is text, uncoloured",
         {{2, "Tea"}, {9, "9"}, {22, "ab"}},
         40,
         "ab",
         kGrey,
         kGrey},
        {"a four-letter ending is no picture",
         {{2, "Tea"}, {9, "2"}, {22, "tea.jpeg"}},
         40,
         "tea.jpeg",
         {0, 0, 65535},
         kGrey},
        {"a missing picture shows its name",
         {{2, "Tea"}, {9, "3"}, {22, "gone.jpg"}},
         40,
         "gone.jpg",
         {39321, 26214, 13107},
         kGrey},
        {"cell 69 is never coloured",
         {{2, "Tea"}, {9, "9"}, {22, "t.txt"}},
         69,
         "t.txt",
         kGrey,
         kGrey},
        {"a cell below 30 is never coloured",
         {{2, "Tea"}, {9, "9"}, {22, "t.txt"}},
         25,
         "t.txt",
         kGrey,
         kGrey},
        {"type 9 takes cell 78's colour",
         {{2, "Tea"}, {29, "9"}, {22, "t.txt"}},
         40,
         "t.txt",
         {1000, 2000, 3000},
         kGrey},
        {"type 9 then the key's own",
         {{2, "Tea"}, {29, "9"}, {9, "10"}, {22, "t.txt"}},
         40,
         "t.txt",
         {65535, 65535, 0},
         kGrey},
    };
    // Cell 78 of layer 7 supplies the background of a type 9 key. The last two cases show the
    // order: this colour is set first, and a colour in the key's own field 9 then replaces it.
    color_at(78, 0, 7) = 1000;
    color_at(78, 1, 7) = 2000;
    color_at(78, 2, 7) = 3000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.cell, r);
        put(c.cell, key(c.fields));
        EXPECT_EQ(format(c.cell), c.shown);
        EXPECT_EQ(platform::back_color(), c.back);
        EXPECT_EQ(platform::fore_color(), c.text);
        // The label stays the description even when the cell shows the picture name instead.
        EXPECT_EQ(g_touchpad_label, "Tea");
    }
}

TEST_F(KeyFormattingTest, AKeyPictureIsDrawnIntoTheCellWithoutTheKeysColours) {
    picture_file("latte.png", 40, 20, kRed);
    place(41, r);
    // Colour 2 is blue, as the "tea.jpeg" case above shows, so a blue background here would mean
    // that the name was treated as text.
    put(41, key({{2, "Latte"}, {9, "2"}, {22, "latte.png"}}));
    EXPECT_EQ(format(41), "latte.png");
    EXPECT_EQ(at(160, 125), kRed);                              // the picture, fitted and centred
    EXPECT_NE(platform::back_color(), (RGBColor{0, 0, 65535})); // drawn: no key colours
    EXPECT_EQ(gLr, r);                                          // the label goes with the cell
}

TEST_F(KeyFormattingTest, AnEmptyKeyIsBlankedInThePadsBackgroundUnlessTheLayoutKeepsIt) {
    pad_background(kPadBack);
    struct Case {
        const char* what;
        std::string entry;
        int layout_mode, pref129;
        bool blanked;
    } cases[] = {{"no entry", "", 0, 0, true},
                 {"two characters are no key", "ab", 0, 0, true},
                 {"layout mode keeps it", "", 1, 0, false},
                 {"preference 129 keeps it", "", 0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The window is painted white in each round, so a blank left by an earlier case cannot
        // pass for one made by this case.
        platform::set_port_window(kSellingWindow);
        platform::set_back_color(kWhite);
        platform::erase_rect(platform::port_rect());
        place(50, r, 4);
        put(50, c.entry);
        // Old text is planted in the field buffer to show that formatting an empty key clears it,
        // also in the cases where the cell itself is kept.
        g_array_A[2] = "left over";
        gLM = int16_t(c.layout_mode);
        g_pref_A[kPrefTouchPadInOrder] = c.pref129;
        EXPECT_EQ(format(50), "");
        EXPECT_EQ(g_array_A[2], ""); // the field buffer holds no key
        // A rounded cell is blanked 5 further left, 7 further right and 2 lower.
        EXPECT_EQ(at(96, 151) == kPadBack, c.blanked);
        // The cell ends at 220 and 7 further makes 227, so column 226 is the last one blanked.
        // Column 230 lies beyond the blank and stays white in all four cases.
        EXPECT_EQ(at(226, 120) == kPadBack, c.blanked);
        EXPECT_EQ(at(230, 120), kWhite);
    }
    // Either setting left at 1 would keep the cell, and the blank tested next would not be drawn.
    gLM = 0;
    g_pref_A[kPrefTouchPadInOrder] = 0;
    // Without a pad area the window's background cell colours the blank.
    cell_at(100, 0, kOrderControlsLayer) = 0;
    // 80 differs from the 117 of kGrey, so the background colour that format() sets beforehand
    // cannot satisfy the check.
    for (int row = 0; row < 3; ++row)
        color_at(g_background, row, kLayer) = int16_t(257 * 80);
    place(51, r);
    put(51, "");
    format(51);
    EXPECT_EQ(at(150, 120), (RGBColor{257 * 80, 257 * 80, 257 * 80}));
}

TEST_F(KeyFormattingTest, TheKeyBeingAssignedIsFramedInRedBeyondTheCell) {
    for (int shape : {0, 4}) {
        SCOPED_TRACE(shape);
        platform::set_port_window(kSellingWindow);
        platform::set_back_color(kWhite);
        platform::erase_rect(platform::port_rect());
        place(42, r, shape);
        put(42, key({{2, "Tea"}}));
        // The frame needs both conditions: the setup window is open and the assigned key is this
        // cell.
        g_windowopen_A[kTouchKeySetupWindow] = kWindowOpen;
        g_assign_keypad = 42;
        format(42);
        // The frame reaches 8 left of a rounded cell but 2 left of a square one. The sampled
        // column is one inside that edge: 93 for shape 4 and 99 for shape 0.
        const int left = shape == 4 ? r.left - 8 : r.left - 2;
        EXPECT_EQ(at(left + 1, 125), kRed);
        EXPECT_EQ(at(125, r.top - 3), kRed);
        EXPECT_EQ(at(125, r.bottom + 2), kRed);
        g_assign_keypad = 43; // another key: no frame
        // The red pixels of the first call would still be there, so the window is erased before
        // the second. The background is set to white again because format() left another colour.
        platform::set_back_color(kWhite);
        platform::erase_rect(platform::port_rect());
        format(42);
        EXPECT_EQ(at(left + 1, 125), kWhite);
    }
    g_windowopen_A[kTouchKeySetupWindow] = kWindowClosed;
    g_assign_keypad = 0;
}

} // namespace
} // namespace touch_pad_test
