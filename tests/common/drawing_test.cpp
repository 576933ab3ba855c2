// Drawing helpers: cell colours, fitted text, gradients and boxes, drawn into a real port.
#include "common/drawing.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/color_picker.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "support/fixture.h"

using namespace platform;

#include <cstdlib>

namespace {

// Where views of test windows go: LORVIK_SCREENSHOTS when set (to look at them), else the
// temporary home.
std::string shot_path(const std::string& home, const std::string& name) {
    const char* dir = std::getenv("LORVIK_SCREENSHOTS");
    return (dir && *dir ? std::string(dir) : home) + "/" + name;
}

class DrawingTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(create_window(2, WindowKind::Document, make_rect(40, 40, 240, 340), "Items"), 0);
        ASSERT_TRUE(set_port_window(2));
        g_windowopen_A[kItemsWindow] = 1;
    }
    void TearDown() override {
        close_window(2);
        g_windowopen_A[kItemsWindow] = 0;
        TempHome::TearDown();
    }
    RGBColor at(int x, int y) {
        RGBColor c;
        EXPECT_TRUE(port_pixel(2, x, y, c));
        return c;
    }
    // Rows of the rectangle holding ink (a pixel darker than mid grey).
    int ink_rows(const Rect& r) {
        int rows = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (at(x, y).red < 30000) {
                    ++rows;
                    break;
                }
        return rows;
    }
    // Separate runs of inked rows: the lines of text.
    int ink_bands(const Rect& r) {
        int bands = 0;
        bool inked_before = false;
        for (int y = r.top; y < r.bottom; ++y) {
            bool inked = false;
            for (int x = r.left; x < r.right && !inked; ++x)
                inked = at(x, y).red < 30000;
            if (inked && !inked_before)
                ++bands;
            inked_before = inked;
        }
        return bands;
    }
    void set_cell_colours(int cell, int layer, RGBColor back, RGBColor text) {
        color_at(cell, 0, layer) = back.red;
        color_at(cell, 1, layer) = back.green;
        color_at(cell, 2, layer) = back.blue;
        color_at(cell, 3, layer) = text.red;
        color_at(cell, 4, layer) = text.green;
        color_at(cell, 5, layer) = text.blue;
    }
};

TEST_F(DrawingTest, SetRGColorAppliesTheCellsColoursByMode) {
    RGBColor back{1000, 2000, 3000}, text{40000, 50000, 60000};
    set_cell_colours(7, 3, back, text);
    SetRGColor(3, 7, 3, 0);
    EXPECT_EQ(back_color(), back);
    EXPECT_EQ(gRGB, back);
    EXPECT_EQ(fore_color(), text);
    EXPECT_EQ(gRGBForeCopy, text);
    set_fore_color(kBlack);
    SetRGColor(5, 7, 3, 0); // flag 0: nothing
    EXPECT_EQ(fore_color(), kBlack);
    SetRGColor(5, 7, 3, 1); // the background becomes the pen
    EXPECT_EQ(fore_color(), back);
    SetRGColor(6, 7, 3, 1);
    EXPECT_EQ(fore_color(), back);
}

TEST_F(DrawingTest, CenterTextFitsOneLineOrShrinksToTenAtLeast) {
    text_font(kArialFont);
    text_size(14);
    Rect cell = make_rect(10, 10, 50, 290);
    centerText(cell, "Coffee", 2);
    EXPECT_EQ(ink_rows(make_rect(10, 10, 20, 290)), 0); // centred: the top stays clear
    EXPECT_GT(ink_rows(cell), 5);

    // A text three times as wide as the cell takes four lines.
    erase_rect(port_rect());
    std::string words = "one two three four five six seven eight nine ten";
    Rect narrow = make_rect(0, 100, 200, 100 + string_width(words) / 3);
    centerText(narrow, words, 1);
    // Four lines' height, centred in the cell: the block starts (200 - 4 L) / 2 down.
    FontMetrics m = font_metrics();
    int block_top = (200 - 4 * (m.ascent + m.descent)) / 2;
    EXPECT_GE(ink_bands(narrow), 4);
    EXPECT_EQ(ink_rows(make_rect(0, narrow.left, block_top, narrow.right)), 0);
    EXPECT_GT(ink_rows(make_rect(block_top, narrow.left, block_top + 20, narrow.right)), 0);

    // Too low for its lines: the size drops, never below 10, only below the cell's own size.
    text_size(24);
    g_set_the_font = 24;
    Rect low = make_rect(0, 0, 30, 60);
    centerText(low, words, 1);
    EXPECT_GE(current_text_size(), 10);
    EXPECT_LT(current_text_size(), 24);
    text_size(10);
    g_set_the_font = 10;
    centerText(low, words, 1);
    EXPECT_EQ(current_text_size(), 10);

    erase_rect(port_rect());
    Rect flat = make_rect(20, 20, 20, 200);
    centerText(flat, "nothing", 1);
    EXPECT_EQ(ink_rows(make_rect(0, 0, 200, 300)), 0);
}

TEST_F(DrawingTest, NewCenterTextShrinksAtMostFiveTimes) {
    NewCenterText(make_rect(10, 10, 40, 40), "Cappuccino", 2, kArialFont, 100);
    EXPECT_EQ(current_text_size(), 17); // 100 x 0.7^5
    NewCenterText(make_rect(10, 10, 60, 290), "Tea", 2, kArialFont, 20);
    EXPECT_EQ(current_text_size(), 20); // fits as asked
}

TEST_F(DrawingTest, TextHeightOfAnEmptyTextIsOneLine) {
    gAT = kItemsTab;
    font_at(5, 0, 1) = 2001; // an old Arial number
    font_at(5, 1, 1) = 18;
    EXPECT_EQ(textheight(5, ""), textheight(5, "y"));
    EXPECT_GT(textheight(5, "a\rb"), textheight(5, "a"));
}

TEST_F(DrawingTest, GradientsAndBoxes) {
    gRGB = RGBColor{0, 0, 65535};
    Rect r = make_rect(0, 0, 100, 100);
    DrawGradient(0, r);
    EXPECT_EQ(at(0, 0), kWhite); // rounded corner left alone
    RGBColor top = at(50, 1), bottom = at(50, 98);
    EXPECT_GT(top.blue, bottom.blue); // the bottom is darkest
    EXPECT_NEAR(top.blue, 0.8 * 65535, 2000);
    EXPECT_NEAR(bottom.blue, 0.2 * 65535, 2000);

    gRGB = RGBColor{65535, 0, 0};
    Rect box = make_rect(110, 0, 190, 100);
    DrawRect(box, 2, 7, 15);
    RGBColor t = at(50, 110), b = at(50, 189);
    EXPECT_NEAR(t.green, kGradientGrey, 1500); // light grey at the top
    EXPECT_GT(b.red, 60000);                   // the background colour at the bottom
    EXPECT_LT(b.green, 3000);
    EXPECT_EQ(at(0, 110).green >> 8, t.green >> 8); // square corners

    ShadeWindowBounds();
    EXPECT_NEAR(at(150, 0).green, kGradientGrey, 1500);
    save_port_image(2, shot_path(home, "gradient.png"));
}

TEST_F(DrawingTest, SwatchesAndButtonStates) {
    ASSERT_EQ(create_control(2, 409, ControlKind::ImageWell, make_rect(5, 5, 35, 35)), 0);
    ASSERT_EQ(create_control(2, 201, ControlKind::PushButton, make_rect(40, 5, 60, 80), "Go"), 0);
    EXPECT_EQ(SetControlContentRGB(409, RGBColor{0, 65535, 0}, 3, 2), 0);
    RGBColor c;
    ASSERT_TRUE(image_well_color(2, 409, c));
    EXPECT_EQ(c, (RGBColor{0, 65535, 0}));
    set_buttonstate(2, 201, 0);
    EXPECT_FALSE(control_enabled(2, 201));
    set_buttonstate(2, 201, 7);
    EXPECT_FALSE(control_enabled(2, 201));
    set_buttonstate(2, 201, 1);
    EXPECT_TRUE(control_enabled(2, 201));
    SetButtonSize(201, 18);
    SetButtonStyle(201, kBold);
    EXPECT_EQ(control_font(2, 201).size, 18);
    EXPECT_EQ(control_font(2, 201).style, kBold);
}

TEST_F(DrawingTest, CustomerDisplayForAClosedWindowOnlyMovesTheOutput) {
    set_fore_color(RGBColor{1, 2, 3});
    CustomerDisplayWindow("DisplayFile.jpg", 42);
    EXPECT_EQ(current_port(), 2);
    EXPECT_EQ(at(10, 10), kWhite);
    EXPECT_EQ(get_image_file(0, 0, "", 8, 20, 20), 0);
}

} // namespace
