// The touch pad: the key rectangles a draw leaves on layer 18 for hit testing, and what each key
// shows (colours, " -NA", price, fonts, pictures, arrows, the editor's frame).
#include "common/open_order.h"
#include "touchkeys/touch_pad_fixture.h"

#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "layout/hit_testing.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "touchkeys/key_drawing.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/touch_pad.h"
#include "touchkeys/touchkey_editor.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"
#include "support/screenshots.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

namespace touch_pad_test {
namespace {

using platform::make_rect;
using platform::Rect;
using platform::RGBColor;

constexpr int kPage = 3;
constexpr int kTop = 100, kLeft = 20; // the area's corner in window 1
// Slot i of the grid is cell 20 + i, and with no offset it shows list entry page × 100 + 20 + i:
// slot 0 of page 3 is entry 320.
constexpr int kFirstKey = 20;         // the order window pad's first key cell

// The sum is an int, so three channels of up to 65535 don't overflow.
int brightness(const RGBColor& c) {
    return c.red + c.green + c.blue;
}

// ---- the key rectangles ---------------------------------------------------------------------

struct GridCase {
    // One layout to check: the area, the page's entries and the number of keys go in, the grid and
    // the size of a key come out. The sizes are written out as numbers, so that a change to the
    // layout rules can't slip through unnoticed.
    const char* what;
    int width, height;
    const char *rows, *columns; // the page's entries 10 and 11
    int defined;                // keys defined from slot 0
    int found;                  // gFindAll before the draw
    int rows_shown, columns_shown, key_height, key_width;
    // True where more keys are defined than the grid has slots, so the last slot gives up half its
    // width to an arrow.
    bool extra;
};

// A key's side is (area side − 15 − 15 × n) / n, rounded down, for n rows or columns. The first
// row: (400 − 15 − 60) / 4 = 81 high and (600 − 15 − 75) / 5 = 102 wide. The neighbouring cases
// 249/250, 399/400 and 599/600 sit on both sides of the widths where a column is added.
const GridCase kGrids[] = {
    {"the worked example", 600, 400, "4", "5", 0, 0, 4, 5, 81, 102, false},
    {"249 wide: one column", 249, 400, "4", "5", 0, 0, 4, 1, 81, 219, false},
    {"250 wide: two columns", 250, 400, "4", "5", 0, 0, 4, 2, 81, 102, false},
    {"399 wide: two columns", 399, 400, "4", "5", 0, 0, 4, 2, 81, 177, false},
    {"400 wide: three columns", 400, 400, "4", "5", 0, 0, 4, 3, 81, 113, false},
    {"599 wide: three columns", 599, 400, "4", "5", 0, 0, 4, 3, 81, 179, false},
    {"no entries: the preferences", 600, 400, "", "", 0, 0, 3, 4, 113, 131, false},
    {"1 and 1: the preferences", 600, 400, "1", "1", 0, 0, 3, 4, 113, 131, false},
    {"20 rows show 15", 600, 400, "20", "2", 0, 0, 15, 2, 10, 277, false},
    {"rows 0, columns 2: one row", 600, 400, "0", "2", 0, 0, 1, 2, 370, 277, false},
    {"rows 4, columns 0: one column", 600, 400, "4", "0", 0, 0, 4, 1, 81, 570, false},
    {"one row", 600, 400, "1", "4", 0, 0, 1, 4, 370, 131, false},
    {"twelve keys on 3 x 3", 600, 400, "3", "3", 12, 0, 3, 3, 113, 180, true},
    {"nine keys on 3 x 3", 600, 400, "3", "3", 9, 0, 3, 3, 113, 180, false},
    {"find-all of 7", 600, 400, "4", "5", 0, 7, 3, 3, 113, 180, false},
    {"find-all of 5", 600, 400, "4", "5", 0, 5, 3, 2, 113, 277, false},
    {"find-all of 12", 600, 400, "4", "5", 0, 12, 3, 5, 113, 102, false},
    {"find-all of 20", 600, 400, "4", "5", 0, 20, 4, 5, 81, 102, false},
    {"find-all of 25 keeps the page's", 600, 400, "4", "5", 0, 25, 4, 5, 81, 102, false},
};

TEST_F(TouchPadTest, KeysAreLaidOutOnLayer18ByTheGridRules) {
    for (const GridCase& c : kGrids) {
        SCOPED_TRACE(c.what);
        // Cleared for each case: a draw with find-all results writes its grid into the page's
        // entries, and keys defined for one case would count as extra keys in the next.
        CFIndexClear(8);
        g_pref_A[kPrefTouchPadColumns] = 4;
        g_pref_A[kPrefTouchPadRows] = 3;
        area(make_rect(kTop, kLeft, kTop + c.height, kLeft + c.width));
        grid(kPage, c.rows, c.columns);
        for (int k = 0; k < c.defined; ++k)
            put(kPage * 100 + kFirstKey + k, key({{1, "id"}, {2, "Key " + std::to_string(k)}}));
        // Set just before the draw, which uses it once and puts it back to 0.
        gFindAll = c.found;
        draw(kPage);

        EXPECT_EQ(gTKrow, c.rows_shown);
        EXPECT_EQ(gTKcol, c.columns_shown);
        EXPECT_EQ(gFindAll, 0);
        if (c.found > 0) { // the page keeps the size its results gave it
            EXPECT_EQ(CFIndexGet(8, kPage * 100 + 10), std::to_string(c.rows_shown));
            EXPECT_EQ(CFIndexGet(8, kPage * 100 + 11), std::to_string(c.columns_shown));
        }
        const int slots = c.rows_shown * c.columns_shown;
        // A single row is drawn 15 lower than the formula gives: 370 becomes 355, and the key ends
        // at 485, which is 15 above the area's bottom at 500.
        const int shorter = c.rows_shown == 1 ? 15 : 0;
        for (int i = 0; i < slots; ++i) {
            const int row = i / c.columns_shown, column = i % c.columns_shown;
            // Rows start 30 below the area's top and are 10 apart; columns start 15 in and are 15
            // apart. The division above reserves 15 for each row, so several rows end a little
            // short of the bottom.
            const int top = kTop + 30 + row * (c.key_height + 10);
            const int left = kLeft + 15 + column * (c.key_width + 15);
            int right = left + c.key_width;
            if (c.extra && i == slots - 1) right = left + c.key_width / 2; // keeps its left half
            EXPECT_EQ(cell(kFirstKey + i),
                      make_rect(top, left, top + c.key_height - shorter, right))
                << "slot " << i;
        }
        const Rect after = cell(kFirstKey + slots);
        if (c.extra) { // the next-keys arrow: 2 pixels right of the halved slot, as wide
            // In the 3 × 3 case the last slot starts at 425 and is cut from 180 to 90 wide, ending
            // at 515. The arrow then runs from 517 to 607.
            const Rect half = cell(kFirstKey + slots - 1);
            EXPECT_EQ(after, make_rect(half.top, half.right + 2, half.bottom,
                                       half.right + 2 + half.width()));
            // The arrow is the last cell in use, and the one after it must be empty or a touch
            // there would hit something not drawn.
            EXPECT_EQ(cell(kFirstKey + slots + 1), Rect{});
        } else {
            EXPECT_EQ(after, Rect{});
        }
    }
}

// Here the area starts at the window's top and at x 15, which tells an offset from the area's
// corner apart from one from the window's.
TEST_F(TouchPadTest, WorkedExampleEndsWhereTheLastKeyEnds) {
    area(make_rect(0, 15, 400, 615));
    grid(kPage, "4", "5");
    draw(kPage);
    EXPECT_EQ(cell(20), make_rect(30, 30, 111, 132));
    EXPECT_EQ(cell(39), make_rect(303, 498, 384, 600)); // 585 and 384 in the area, offset by 15
}

// The smallest height that shows keys is 120, and an area 99 wide shows none. The cells are what a
// touch is tested against, so a pad that isn't drawn must also leave none behind.
TEST_F(TouchPadTest, TooSmallAnAreaLeavesNoKeyToTouch) {
    struct Case {
        const char* what;
        int width, height;
    } cases[] = {{"99 wide", 99, 400}, {"119 high", 600, 119}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A normal pad comes first, so that there are key rectangles for the small one to remove.
        area(make_rect(kTop, kLeft, kTop + 400, kLeft + 600));
        grid(kPage, "3", "3");
        draw(kPage);
        ASSERT_FALSE(cell(20).empty());
        area(make_rect(kTop, kLeft, kTop + c.height, kLeft + c.width));
        draw(kPage);
        // The check runs through cell 100, far past the nine slots of the grid, to catch leftovers
        // anywhere in the pad's range.
        for (int k = 20; k <= 100; ++k)
            EXPECT_EQ(cell(k), Rect{}) << "cell " << k;
        // The area's rectangle is put back.
        EXPECT_EQ(cell_at(kArea, 2, kOrderControlsLayer), kTop + c.height);
    }
    // At 120 high the three rows still get (120 − 15 − 45) / 3 = 20 pixels each.
    area(make_rect(kTop, kLeft, kTop + 120, kLeft + 600));
    draw(kPage);
    EXPECT_FALSE(cell(20).empty());
}

TEST_F(TouchPadTest, ASmallerGridClearsTheCellsOfTheBiggerOne) {
    area(make_rect(kTop, kLeft, kTop + 400, kLeft + 600));
    grid(kPage, "4", "5");
    draw(kPage);
    // Cell 39 is slot 19, the last of a 4 × 5 grid. The 2 × 2 grid drawn next ends at cell 23, so
    // 24 and above must be emptied.
    ASSERT_FALSE(cell(39).empty());
    grid(kPage, "2", "2");
    draw(kPage);
    EXPECT_FALSE(cell(23).empty());
    for (int k = 24; k <= 100; ++k)
        EXPECT_EQ(cell(k), Rect{}) << "cell " << k;
}

TEST_F(TouchPadTest, AnAreaBelowTheWindowEndsTwentyAboveItsBottom) {
    area(make_rect(300, kLeft, 900, kLeft + 600)); // the window is 700 high
    grid(kPage, "2", "3");
    draw(kPage);
    // The area is cut at 700 − 20 = 680, which leaves 380 and not the 600 it asks for. Keys are
    // then 167 high and the second row ends at 674.
    const int height = 680 - 300;
    const int key_height = (height - 15 - 30) / 2;
    EXPECT_EQ(cell(23).bottom, 300 + 30 + key_height + 10 + key_height);
    EXPECT_EQ(cell_at(kArea, 2, kOrderControlsLayer), 900); // put back
}

// Page 0 has no keys of its own: its entries 10 and 11 give the grid, and the keys come from page
// 1, entry 120 onwards. Page 1's own 4 × 5 is set only to show that it is ignored.
TEST_F(TouchPadTest, TheMainPageTakesItsSizeFromPage0AndItsKeysFromPage1) {
    area(make_rect(kTop, kLeft, kTop + 400, kLeft + 600));
    grid(0, "2", "3");
    grid(1, "4", "5");
    put(120, key({{2, "Tea"}, {9, "2"}}));
    draw(0);
    EXPECT_EQ(gTKrow, 2);
    EXPECT_EQ(gTKcol, 3);
    const Rect k = cell(20);
    // Four pixels in from the corner lies on the key's colour and away from its caption. The
    // shading changes the amount of blue, so the test asks only that there is some, and no red.
    EXPECT_GT(at(k.left + 4, k.top + 4).blue, 0); // page 1's blue key
    EXPECT_EQ(at(k.left + 4, k.top + 4).red, 0);
}

TEST_F(TouchPadTest, WindowEighteenShowsItsPageFromKey30UnderEightButtons) {
    ASSERT_EQ(platform::create_window(kTouchPadWindow, platform::WindowKind::Document,
                                      make_rect(60, 60, 660, 960), "TouchPad"),
              0);
    g_windowopen_A[kTouchPadWindow] = kWindowOpen;
    // Four different small numbers, so that a side left changed by the draw would show up in the
    // comparison at the end.
    const Rect kept = make_rect(5, 6, 7, 8); // cell 75's own rectangle, lent for the draw
    cell_at(75, 0, kOrderControlsLayer) = kept.top;
    cell_at(75, 1, kOrderControlsLayer) = kept.left;
    cell_at(75, 2, kOrderControlsLayer) = kept.bottom;
    cell_at(75, 3, kOrderControlsLayer) = kept.right;
    grid(10, "2", "4");
    // Entry 1030 is page 10, key 30: this window numbers its keys from cell 30, where the order
    // window starts at 20.
    put(1030, key({{2, "Tea"}}));
    g_department_touchpad = 4; // below 10: the first pad page
    g_itemqty = "3  ";
    drawnewkeypad(1);
    EXPECT_EQ(g_department_touchpad, 10);
    EXPECT_EQ(gTKWindow, kTouchPadWindow);
    EXPECT_EQ(g_startkeypad, 29);
    // The area is the window below the buttons (top 60, 5 in from the other edges), its sides
    // kept 15 from the window's: keys run from 15 + 15 to 900 − 15.
    const int key_height = (600 - 5 - 60 - 15 - 30) / 2, key_width = (870 - 15 - 60) / 4;
    EXPECT_EQ(cell(30), make_rect(90, 30, 90 + key_height, 30 + key_width));
    EXPECT_EQ(cell(37).right, 30 + 4 * key_width + 45);
    EXPECT_EQ(cell(38), Rect{}); // no arrows in window 18
    for (int k = 1; k <= 8; ++k) // button k spans 100 × (9 − k) − 80 to 100 × (9 − k) + 10
        EXPECT_EQ(cell(90 + k), make_rect(20, 100 * (9 - k) - 80, 44, 100 * (9 - k) + 10));
    EXPECT_EQ(cell_at(75, 1, kOrderControlsLayer), kept.left);
    EXPECT_EQ(cell_at(75, 3, kOrderControlsLayer), kept.right);
    // The fixture's TearDown closes only the editor and the order window, so this test has to
    // close its own and reset the open flag.
    platform::close_window(kTouchPadWindow);
    g_windowopen_A[kTouchPadWindow] = kWindowClosed;
}

// ---- what a key shows -----------------------------------------------------------------------

TEST_F(TouchPadTest, ANotAvailableKeyIsRedWithNAUnlessItHasItsOwnColour) {
    // Field 30 marks a key as not available. Key a has the mark, key b is made by hand to look the
    // way a should, and key c has the mark together with a colour of its own in field 9, which
    // wins over the red.
    area(make_rect(kTop, kLeft, kTop + 200, kLeft + 600));
    grid(kPage, "1", "3");
    put(320, key({{2, "Tea"}, {30, "1"}}));
    put(321, key({{2, "Tea -NA"}, {9, "9"}})); // drawn red with that caption on purpose
    put(322, key({{2, "Tea"}, {30, "1"}, {9, "2"}}));
    draw(kPage);
    const Rect a = cell(20), b = cell(21), c = cell(22);
    // Lists of pixels can be compared only if both keys have the same size, so that is settled
    // first.
    ASSERT_EQ(a.width(), b.width());
    EXPECT_EQ(pixels(a), pixels(b));
    // A point near the corner, clear of the caption. Shading alters how strong the red is but adds
    // no green or blue, hence the tests against 0.
    const RGBColor red_key = at(a.left + 3, a.top + 5);
    EXPECT_GT(red_key.red, 0);
    EXPECT_EQ(red_key.green, 0);
    EXPECT_EQ(red_key.blue, 0);
    const RGBColor own = at(c.left + 3, c.top + 5);
    EXPECT_GT(own.blue, 0);
    EXPECT_EQ(own.red, 0);
}

// g_productNA holds a cell number, here 21 for entry 321, and not a list entry. The draw that uses
// it sets it back to 0, so the second draw shows the key in its usual colour.
TEST_F(TouchPadTest, TheCellMarkedNotAvailableIsRedForOneDrawOnly) {
    area(make_rect(kTop, kLeft, kTop + 200, kLeft + 600));
    grid(kPage, "1", "3");
    put(321, key({{2, "Tea"}}));
    g_productNA = 21;
    draw(kPage);
    const Rect k = cell(21);
    EXPECT_EQ(at(k.left + 3, k.top + 5).green, 0);
    EXPECT_EQ(g_productNA, 0);
    draw(kPage);
    EXPECT_GT(at(k.left + 3, k.top + 5).green, 0);
}

TEST_F(TouchPadTest, ThePriceShowsFromAKeyHeightOf89) {
    for (int key_height : {89, 88}) {
        SCOPED_TRACE(key_height);
        // Chosen so that two rows give exactly the wanted key: for 89 the area is 223 high, and
        // (223 − 15 − 30) / 2 = 89.
        area(make_rect(kTop, kLeft, kTop + 2 * key_height + 45, kLeft + 600));
        grid(kPage, "2", "3");
        put(320, key({{2, "Tea"}, {3, "      2.50"}}));
        draw(kPage);
        const Rect k = cell(20);
        ASSERT_EQ(k.height(), key_height);
        // The band where a price is written, from 18 to 2 above the key's bottom. Dark pixels in
        // its right half and none in its left show both that the price is there and that it is
        // right-aligned.
        const Rect strip = make_rect(k.bottom - 18, k.left, k.bottom - 2, k.right - 5);
        const Rect left_half =
            make_rect(strip.top, strip.left, strip.bottom, strip.left + strip.width() / 2);
        const Rect right_half = make_rect(strip.top, left_half.right, strip.bottom, strip.right);
        if (key_height == 89) {
            EXPECT_GT(dark(right_half), 0); // right-aligned
            EXPECT_EQ(dark(left_half), 0);
        } else {
            EXPECT_EQ(dark(strip), 0);
        }
    }
}

// The same strip as for a shown price, on keys well over the height that shows one, so only the
// amount can keep it empty.
TEST_F(TouchPadTest, AZeroPriceIsNotShown) {
    area(make_rect(kTop, kLeft, kTop + 400, kLeft + 600));
    grid(kPage, "2", "3");
    put(320, key({{2, "Tea"}, {3, "      0.00"}}));
    draw(kPage);
    const Rect k = cell(20);
    EXPECT_EQ(dark(make_rect(k.bottom - 18, k.left, k.bottom - 2, k.right - 5)), 0);
}

// The first five characters of field 21 are the size and the next six the font number. Each case
// draws a key with the field, then a key without it in an area whose look should give the same
// picture, and compares them pixel by pixel.
TEST_F(TouchPadTest, Field21SetsTheCaptionsSizeAndFont) {
    const int times = platform::font_number("Times");
    struct Case {
        const char* what;
        std::string caption, field21;
        int area_font, area_size; // what a key without field 21 needs to look the same
    } cases[] = {
        {"size 14, font Times", "Coffee",
         format_number("#####", 14) + format_number("######", times), times, 14},
        {"size 0, a short caption: 24", "Coffee", "    0", 0, 24},
        {"size 0, a long caption: the cell's", "Cappuccino XL", "    0", 0, 12},
        {"size 200: 24", "Tea", "  200", 0, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The area's size is 12, so a result of 24 can only come from the rules for field 21, and
        // a result of 12 shows that the cell's size was used.
        area(make_rect(kTop, kLeft, kTop + 400, kLeft + 600), AreaLook{.size = 12});
        grid(kPage, "2", "3");
        put(320, key({{2, c.caption}, {21, c.field21}}));
        draw(kPage);
        const auto with_field = pixels(cell(20));
        AreaLook look;
        look.font = c.area_font;
        look.size = c.area_size;
        area(make_rect(kTop, kLeft, kTop + 400, kLeft + 600), look);
        put(320, key({{2, c.caption}}));
        draw(kPage);
        EXPECT_EQ(with_field, pixels(cell(20)));
        // Gives 16 for 14, 6 for 24 and 18 for 12, never the size itself. This second comparison
        // proves that the first one is able to fail.
        look.size = 12 + 18 - c.area_size; // any other size looks different
        area(make_rect(kTop, kLeft, kTop + 400, kLeft + 600), look);
        draw(kPage);
        EXPECT_NE(with_field, pixels(cell(20)));
    }
}

// The wanted picture is made with the area's own font. Then the area goes back to 12 and the
// editor's globals alone must produce the same pixels on entry 320, the key named by gTK.
TEST_F(TouchPadTest, TheEditorsFontPreviewsOnTheKeyBeingEdited) {
    const int times = platform::font_number("Times");
    area(make_rect(kTop, kLeft, kTop + 400, kLeft + 600), AreaLook{.font = times, .size = 20});
    grid(kPage, "2", "3");
    put(320, key({{2, "Scone"}}));
    draw(kPage);
    const auto wanted = pixels(cell(20));
    area(make_rect(kTop, kLeft, kTop + 400, kLeft + 600), AreaLook{.size = 12});
    gTK = 320;
    gKfont = int16_t(times);
    gKfontsize = 20;
    gLM = 1; // no editor frame in layout mode, so only the font counts
    draw(kPage);
    EXPECT_EQ(wanted, pixels(cell(20)));
}

TEST_F(TouchPadTest, TheKeyOpenInTheEditorIsFramedInRedOutsideLayoutMode) {
    area(make_rect(kTop, kLeft, kTop + 400, kLeft + 600));
    grid(kPage, "2", "3");
    put(321, key({{2, "Tea"}}));
    // Only the first case meets both conditions, this very key in the editor and layout mode off.
    // The others fail one each: nothing being edited, the neighbour being edited, and layout mode
    // on.
    struct Case {
        int32_t editing;
        int16_t layout_mode;
        bool framed;
    } cases[] = {{321, 0, true}, {0, 0, false}, {322, 0, false}, {321, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editing * 10 + c.layout_mode);
        gTK = c.editing;
        gLM = c.layout_mode;
        draw(kPage);
        const Rect k = cell(21);
        const int y = (k.top + k.bottom) / 2;
        // The frame lies outside the key. As the right edge is not part of the rectangle, k.right
        // is already the first pixel beyond it, just as k.left − 1 is on the other side.
        EXPECT_EQ(at(k.left - 1, y) == kRed, c.framed);
        EXPECT_EQ(at(k.right, y) == kRed, c.framed);
        EXPECT_EQ(at(k.left - 3, y) == kRed, false); // 2 pixels outside, no further
    }
}

// No key is put on the page, so each slot is an empty key. With the preference on they must leave
// no trace, and with it off they are drawn like other keys.
TEST_F(TouchPadTest, Preference126LeavesEmptyKeysUndrawn) {
    area(make_rect(kTop, kLeft, kTop + 400, kLeft + 600));
    grid(kPage, "2", "3");
    for (int hide : {1, 0}) {
        SCOPED_TRACE(hide);
        g_pref_A[kPrefHideEmptyFields] = hide;
        draw(kPage);
        const Rect k = cell(20);
        // Undrawn, every row of the key is the area's own colour beside it.
        bool plain = true;
        // Each pixel is compared with the gap 5 to the left of the key on the same row, so a
        // background that changes from top to bottom wouldn't spoil the test. Every seventh column
        // is enough to find a drawn key.
        for (int y = k.top; y < k.bottom; ++y)
            for (int x = k.left; x < k.right; x += 7)
                if (!(at(x, y) == at(k.left - 5, y))) plain = false;
        EXPECT_EQ(plain, hide == 1);
    }
}

TEST_F(TouchPadTest, BoxStyles12And13AreMirroredAboutTheAreasCentre) {
    // With three keys in an area from 20 to 620, the centre at 320 falls inside the middle key,
    // which takes the neutral style 11. The keys on either side take 12 and 13, swapped when the
    // area's style is the other one.
    struct Case {
        int box;
        int left_key, middle_key, right_key; // the style each key takes
    } cases[] = {{13, 13, 11, 12}, {12, 12, 11, 13}};
    // The shading of each style: 12 darkens to the right, 13 to the left, 11 downward.
    auto style_of = [&](const Rect& k) {
        // Close to the top edge, so the caption can't disturb the reading. The difference must
        // exceed 1000 over the three channels, which keeps small rounding steps from passing for a
        // slope.
        const int y = k.top + 4;
        const int l = brightness(at(k.left + 2, y)), r = brightness(at(k.right - 3, y));
        if (l > r + 1000) return 12;
        if (r > l + 1000) return 13;
        return 11;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        area(make_rect(kTop, kLeft, kTop + 200, kLeft + 600), AreaLook{.box = c.box});
        grid(kPage, "1", "3");
        draw(kPage);
        EXPECT_EQ(style_of(cell(20)), c.left_key);
        EXPECT_EQ(style_of(cell(21)), c.middle_key);
        EXPECT_EQ(style_of(cell(22)), c.right_key);
    }
}

TEST_F(TouchPadTest, ACaptionIsDrawnAtTheKeysOwnSizeOnAnyPad) {
    // The set of fully inked pixels of a caption, from its top left corner.
    auto glyphs = [&](const Rect& k) {
        std::set<std::pair<int, int>> ink;
        for (int y = k.top; y < k.bottom; ++y)
            for (int x = k.left; x < k.right; ++x)
                if (at(x, y) == kBlack) ink.insert({y, x});
        std::set<std::pair<int, int>> out;
        if (ink.empty()) return out;
        int top = 99999, left = 99999;
        for (auto [y, x] : ink) {
            top = std::min(top, y);
            left = std::min(left, x);
        }
        for (auto [y, x] : ink)
            out.insert({y - top, x - left});
        return out;
    };
    put(320, key({{2, "Latte"}}));
    grid(kPage, "2", "3");
    area(make_rect(kTop, kLeft, kTop + 400, kLeft + 600));
    draw(kPage);
    const auto small = glyphs(cell(20));
    // The larger pad makes keys of (900 − 15 − 45) / 3 = 280 wide instead of 180, so a caption
    // scaled with its key would differ clearly.
    area(make_rect(kTop, kLeft, kTop + 560, kLeft + 900));
    draw(kPage);
    ASSERT_GT(cell(20).width(), 250);
    // Two empty sets would also be equal, so this makes sure there was a caption to compare.
    EXPECT_FALSE(small.empty());
    EXPECT_EQ(small, glyphs(cell(20)));
}

// Two keys share one file, and the page is drawn twice. The same picture number before and after
// the second draw shows that the file was not decoded again.
TEST_F(TouchPadTest, APictureFillsTheKeyLessItsMarginsAndIsDecodedOnce) {
    constexpr RGBColor kGreen{0, 65535, 0};
    picture_file("pad-green.png", 40, 40, kGreen);
    area(make_rect(kTop, kLeft, kTop + 400, kLeft + 600));
    grid(kPage, "3", "3");
    put(320, key({{2, "Leaf"}, {22, "pad-green.png"}}));
    put(321, key({{2, "Leaf too"}, {22, "pad-green.png"}}));
    draw(kPage);
    const Rect k = cell(20);
    const auto first = pixels(k);
    // 83 high less the fit's margin: 40 × (83/40 − 0.04) = 81, centred across and down.
    const int mid_x = (k.left + k.right) / 2, mid_y = (k.top + k.bottom) / 2;
    EXPECT_EQ(at(mid_x, mid_y), kGreen);
    // The key is 113 high with 15 kept free above and below, which leaves 83. The fitted picture
    // is 81, so it starts one pixel further down, at 16: row 17 is green and row 15 is not.
    EXPECT_EQ(at(mid_x, k.top + 15 + 1 + 1), kGreen);
    EXPECT_NE(at(mid_x, k.top + 15), kGreen);
    // The picture is square and the key 180 wide, so the room at its sides stays in the key's
    // colour.
    EXPECT_NE(at(k.left + 5, mid_y), kGreen);
    const int decoded = GetTKPicture("pad-green.png");
    ASSERT_NE(decoded, 0);
    // Cell 21 is in the same row as cell 20, so the same height serves for its centre.
    EXPECT_EQ(at((cell(21).left + cell(21).right) / 2, mid_y), kGreen);
    draw(kPage); // from the cache, at the same place
    EXPECT_EQ(GetTKPicture("pad-green.png"), decoded);
    EXPECT_EQ(pixels(k), first);
}

// The same kind of key as before, but (300 − 15 − 60) / 4 gives only 56 pixels of height. The
// picture is left out altogether and not squeezed in, so not one green pixel may appear.
TEST_F(TouchPadTest, AKeyTooLowForAPictureShowsItsCaptionOnly) {
    constexpr RGBColor kGreen{0, 65535, 0};
    picture_file("pad-low.png", 40, 40, kGreen);
    area(make_rect(kTop, kLeft, kTop + 300, kLeft + 600));
    grid(kPage, "4", "3");
    put(320, key({{2, "Leaf"}, {22, "pad-low.png"}}));
    draw(kPage);
    const Rect k = cell(20);
    ASSERT_LT(k.height(), 71);
    EXPECT_EQ(count(k, kGreen), 0);
}

TEST_F(TouchPadTest, ArrowsShowWhenMoreKeysAreDefinedThanTheGridHolds) {
    area(make_rect(kTop, kLeft, kTop + 400, kLeft + 600));
    grid(kPage, "3", "3");
    // Twelve keys for nine slots. The slots are cells 20 to 28, so the arrow for the next keys
    // gets cell 29.
    for (int k = 0; k < 12; ++k)
        put(320 + k, key({{2, "Key " + std::to_string(k)}}));
    auto arrow_at = [&](int c) {
        const Rect k = cell(c);
        const RGBColor centre = at((k.left + k.right) / 2, (k.top + k.bottom) / 2);
        // The keys here have no colour of their own, so a centre with much more blue than red can
        // only be an arrow.
        return centre.blue > centre.red + 10000; // the arrow pictures' blue
    };
    draw(kPage);
    EXPECT_TRUE(arrow_at(29));
    EXPECT_FALSE(arrow_at(28));
    EXPECT_EQ(gTKLastArrow, 29);
    // The offset counts keys, and three of them are one row of this grid.
    gTPoffset = 3; // one row on: the last grid slot becomes the previous-keys arrow
    draw(kPage);
    EXPECT_TRUE(arrow_at(28));
    EXPECT_FALSE(arrow_at(27));
}

// Element 1 of gtkcolor_A belongs to the pad in window 1. Its yellow must beat the blue the key
// asks for in field 9, which shows as red and green with no blue.
TEST_F(TouchPadTest, OverridesOfTheWindowReplaceEveryKeysColours) {
    area(make_rect(kTop, kLeft, kTop + 200, kLeft + 600));
    grid(kPage, "1", "3");
    put(320, key({{2, "Tea"}, {9, "2"}}));
    gtkcolor_A[1] = 10; // yellow
    draw(kPage);
    const RGBColor c = at(cell(20).left + 3, cell(20).top + 5);
    EXPECT_GT(c.red, 0);
    EXPECT_GT(c.green, 0);
    EXPECT_EQ(c.blue, 0);
    draw(0); // the main page drops the overrides
    EXPECT_EQ(gtkcolor_A[1], 0);
}

// A pad that would look the same is copied from a kept image, and g_pad_image_reuses counts those
// copies. The test compares a copy with a full draw, then makes sure that each thing that affects
// the look stops the copy. The keys have prices, colours, a picture and an arrow, so a part
// missing from the image would show.
TEST_F(TouchPadTest, ARedrawShowingTheSameKeysEqualsAFullDraw) {
    constexpr RGBColor kGreen{0, 65535, 0};
    picture_file("kept-green.png", 30, 30, kGreen);
    area(make_rect(kTop, kLeft, kTop + 400, kLeft + 600), AreaLook{.shape = 4, .box = 13});
    grid(kPage, "3", "3");
    for (int k = 0; k < 12; ++k)
        put(320 + k, key({{2, "Key " + std::to_string(k)},
                          {3, "      1.25"},
                          {9, std::to_string(2 + k % 10)},
                          {22, k == 4 ? "kept-green.png" : ""}}));
    const Rect window = platform::port_rect();
    // Drawn twice before the count is read, so that the image exists and the next draw has one to
    // use.
    draw(kPage);
    draw(kPage);
    const int32_t reused = g_pad_image_reuses;
    draw(kPage);
    EXPECT_EQ(g_pad_image_reuses, reused + 1);
    const auto kept = pixels(window);
    // A copied image brings back only pixels, but touches and arrows depend on the cells and on
    // gTKLastArrow, so those are compared as well.
    const Rect arrow = cell(29);
    // Throwing the image away forces a full draw, which is why the count stays where it was.
    forget_pad_image();
    draw(kPage);
    EXPECT_EQ(g_pad_image_reuses, reused + 1);
    EXPECT_EQ(pixels(window), kept);
    EXPECT_EQ(cell(29), arrow);
    EXPECT_EQ(gTKLastArrow, 29);

    // Whatever a key shows changing draws the pad anew.
    struct Change {
        const char* what;
        std::function<void()> make;
    } changes[] = {
        {"a caption",
         [&] {
             put(321, key({{2, "Other"}}));
         }},
        {"the key in the editor", [&] { gTK = 322; }},
        {"a colour override", [&] { gtkcolor_A[1] = 9; }},
        {"a key not available", [&] { g_productNA = 23; }},
        {"the offset", [&] { gTPoffset = 3; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        const int32_t before = g_pad_image_reuses;
        draw(kPage);
        EXPECT_EQ(g_pad_image_reuses, before);
        const auto drawn = pixels(window);
        // Made again so that both draws start from the same state. For the other changes the
        // repetition has no effect.
        c.make(); // g_productNA lasts one draw
        forget_pad_image();
        draw(kPage);
        EXPECT_EQ(pixels(window), drawn);
    }
}

// ---- colours and pictures -------------------------------------------------------------------

TEST_F(TouchPadTest, ColourNumbersNameTenColoursAndBlackOtherwise) {
    // Numbers 2 to 11 have a colour, with 4 and 5 both green. Those outside, such as 0, 1, 12 and
    // −3, give black. The two functions share the table: SetTKColor sets the background colour and
    // SetTKText the foreground.
    struct Case {
        int32_t n;
        RGBColor colour;
    } cases[] = {{2, {0, 0, 65535}},
                 {3, {39321, 26214, 13107}},
                 {4, {0, 65535, 0}},
                 {5, {0, 65535, 0}},
                 {6, {65535, 0, 65535}},
                 {7, {65535, 32768, 0}},
                 {8, {32768, 0, 32768}},
                 {9, {65535, 0, 0}},
                 {10, {65535, 65535, 0}},
                 {11, kWhite},
                 {0, kBlack},
                 {1, kBlack},
                 {12, kBlack},
                 {-3, kBlack}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        SetTKColor(c.n);
        EXPECT_EQ(platform::back_color(), c.colour);
        SetTKText(c.n);
        EXPECT_EQ(platform::fore_color(), c.colour);
    }
}

TEST_F(TouchPadTest, ScaleTouchKeyFitsWithTheTouchKeyMargin) {
    constexpr RGBColor kBlue{0, 0, 65535};
    picture_file("fit-blue.png", 100, 50, kBlue);
    Rect bounds;
    const int picture = CustomImageFileToPict(8, bounds, "fit-blue.png");
    ASSERT_NE(picture, 0);
    // ScaleTouchKey is given a name and no picture, so the picture has to be filed under that name
    // first.
    AssignTKPicture("fit-blue.png", 1, 0, picture);
    platform::set_back_color(kWhite);
    platform::erase_rect(platform::port_rect());
    ScaleTouchKey(1, make_rect(100, 100, 200, 300), kKeyPlane, "fit-blue.png");
    // Scale 2 − 0.04: 196 × 98, centred (2 and 1 pixels in).
    int left = 9999, right = 0, top = 9999, bottom = 0;
    // The search goes 10 pixels beyond the target on each side, so a picture drawn too large would
    // be found and not cut off by the loop. Adding 1 to the largest x and y turns them into edges
    // that lie outside the picture, as in a Rect.
    for (int y = 90; y < 210; ++y)
        for (int x = 90; x < 310; ++x)
            if (at(x, y) == kBlue) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    // The scale is 2 both ways, as 200 / 100 = 100 / 50. With 1.96 the sides are 196 and 98, so
    // the picture runs from 102 to 298 across and from 101 to 199 down.
    EXPECT_EQ(make_rect(top, left, bottom, right), make_rect(101, 102, 199, 298));
}

TEST_F(TouchPadTest, ShowTKPictureDrawsACachedPictureWhereItWasDrawnBefore) {
    constexpr RGBColor kBlue{0, 0, 65535};
    picture_file("show-blue.png", 20, 20, kBlue);
    cell_at(40, 0, kKeyPlane) = 100;
    cell_at(40, 1, kKeyPlane) = 100;
    cell_at(40, 2, kKeyPlane) = 200;
    cell_at(40, 3, kKeyPlane) = 200;
    EXPECT_EQ(ShowTKPicture(0, 0, "show-blue.png", 8, 40, kKeyPlane), 1);
    // The place of the first draw is remembered for the cell and layer. A caller that moves a cell
    // has to forget its picture if the drawing is to follow.
    const Rect first = picture_rect(40, kKeyPlane);
    EXPECT_FALSE(first.empty());
    cell_at(40, 2, kKeyPlane) = 400; // the cell grew; the cached picture stays where it was
    platform::set_back_color(kWhite);
    platform::erase_rect(platform::port_rect());
    EXPECT_EQ(ShowTKPicture(0, 0, "show-blue.png", 8, 40, kKeyPlane), 1);
    EXPECT_EQ(at(first.left + 1, first.top + 1), kBlue);
    // Had the picture been fitted to the taller cell, it would have moved down into the larger
    // space, and this point below its old bottom would be blue.
    EXPECT_NE(at(first.left + 1, first.bottom + 5), kBlue);
    EXPECT_EQ(ShowTKPicture(0, 0, "missing.png", 8, 40, kKeyPlane), 10);
    // The failed name leaves no entry in the cache, so a file that turns up later can still be
    // read.
    EXPECT_EQ(GetTKPicture("missing.png"), 0);
}

TEST_F(TouchPadTest, ErasePictureForgetsTheSlotsPictureButNotTheCaches) {
    picture_file("erase.png", 10, 10, kRed);
    Rect bounds;
    const int picture = CustomImageFileToPict(8, bounds, "erase.png");
    AssignTKPicture("erase.png", 5, 0, picture);
    // The slot is filled by hand with the number the cache also holds, so one picture has two
    // references.
    picture_slot(5, kKeyPlane) = picture;
    // A negative cell is turned away with 0 and changes nothing, as the next line confirms.
    EXPECT_EQ(ErasePicture(-1, kKeyPlane), 0);
    EXPECT_EQ(picture_slot(5, kKeyPlane), picture);
    ErasePicture(5, kKeyPlane);
    EXPECT_EQ(picture_slot(5, kKeyPlane), 0);
    // ErasePicture clears the slot's reference and doesn't dispose of the picture. Disposing of it
    // would leave the cache with the number of a dead picture, and other keys using the file would
    // draw from it.
    EXPECT_EQ(GetTKPicture("erase.png"), picture);
    EXPECT_FALSE(platform::picture_frame(picture).empty()); // still alive for the cache
}

} // namespace
} // namespace touch_pad_test

namespace touch_pad_test {
namespace {

// Pictures of the pad and the key editor as a person sees them, saved as PNG files into the
// folder named by LORVIK_SHOT_DIR; without it the windows are still drawn and nothing is saved.
class TouchPadScreenshots : public TouchPadTest {
protected:
    // A picture file: a coloured disc on white.
    void disc_file(const std::string& name, const RGBColor& colour) {
        // The current port is kept and selected again at the end, because the tests draw into the
        // window before and after making files.
        const int keep = platform::current_port();
        const int port = platform::create_offscreen_port(160, 160);
        platform::set_port(port);
        platform::fill_rect(make_rect(0, 0, 160, 160), kWhite);
        platform::set_fore_color(colour);
        platform::paint_oval(make_rect(20, 20, 140, 140));
        platform::set_fore_color(kWhite);
        // A white disc of 40 inside the coloured one of 120 leaves a ring, in which a distorted or
        // shifted picture is easy to see.
        platform::paint_oval(make_rect(60, 60, 100, 100));
        std::string path;
        (void)folder_file_path(kPictureFolder, name, path);
        platform::save_port_image(port, path);
        platform::dispose_offscreen_port(port);
        platform::set_port(keep);
    }
};

// Nothing is compared here: the test sets up a realistic page and saves three pictures, of the
// pad, the key editor and the pad while a key is being edited.
TEST_F(TouchPadScreenshots, TheOrderWindowsPadAndTheKeyEditor) {
    // Replaces the 1000 × 700 window from SetUp, as the area set below reaches to 1420 across and
    // 880 down.
    open_selling_window(1440, 900);
    platform::set_back_color(RGBColor{60000, 61000, 63000});
    platform::erase_rect(platform::port_rect());
    area(make_rect(20, 520, 880, 1420),
         AreaLook{.back = RGBColor{52000, 56000, 62000}, .shape = 4, .box = 13, .size = 16});
    for (int row = 0; row < 3; ++row) // the window's background cell colours the area
        color_at(g_background, row, kOrderControlsLayer) = 50000;
    grid(kPage, "4", "5");
    put(2000, key({{1, "Drinks"}, {18, "20"}, {29, "2"}}));
    put(2100, key({{1, "Bakery"}, {18, "21"}, {29, "2"}}));
    const RGBColor discs[] = {{65535, 30000, 0}, {0, 40000, 10000}, {40000, 0, 50000}};
    for (int n = 0; n < 3; ++n)
        disc_file("shot-" + std::to_string(n) + ".png", discs[n]);
    const char* names[] = {"Espresso",  "Cappuccino", "Latte",     "Flat white", "Mocha",
                           "Green tea", "Earl grey",  "Chai",      "Croissant",  "Muffin",
                           "Bagel",     "Scone",      "Brownie",   "Cookie",     "Toastie",
                           "Soup",      "Salad",      "Water",     "Juice",      "Lemonade",
                           "Cola",      "Smoothie",   "Hot choc",  "Iced tea",   "Panini",
                           "Wrap",      "Quiche",     "Fruit cup", "Yoghurt"};
    // With 29 keys for 20 slots the page overflows, which is needed for the arrows.
    for (int n = 0; n < 29; ++n) {
        std::map<int, std::string> f = {{1, "ID" + std::to_string(n)},
                                        {2, names[n]},
                                        {3, format_number("#######.##", 1.5 + n * 0.25)},
                                        {9, std::to_string(n % 12)},
                                        {26, n % 12 == 2 || n % 12 == 8 ? "11" : "0"}};
        if (n % 6 == 1) f[22] = "shot-" + std::to_string(n % 3) + ".png";
        // Key 7 would have colour 7 by the rule above, and a colour of its own hides the red of a
        // key that isn't available. Its colour is therefore set to 0 along with the mark in field
        // 30.
        if (n == 7) {
            f[9] = "0";
            f[30] = "1"; // not available
        }
        if (n == 10) f[24] = "Large";
        f[29] = "1";
        put(kPage * 100 + 20 + n, key(f));
    }
    gTPoffset = 5; // one row on: both arrows show
    draw(kPage);
    save_window_shot(kSellingWindow, "window1-touch-pad.png");

    // EditTouchKey takes no key as an argument: the clicked cell is handed over in these globals,
    // so they must be set first.
    gTPClicked = 1;
    g_keypad_clicked = 26;
    EditTouchKey(1);
    save_window_shot(kTouchKeySetupWindow, "window11-touch-key-editor.png");
    draw(kPage); // the key open in the editor is framed in red
    save_window_shot(kSellingWindow, "window1-touch-pad-editing.png");
}

} // namespace
} // namespace touch_pad_test
