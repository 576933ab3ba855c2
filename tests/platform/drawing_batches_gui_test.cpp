// Drawing batches, the grey pen pattern and text measurement across fonts.
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "support/fixture.h"

using namespace platform;

namespace {

constexpr RGBColor kRed{65535, 0, 0};
constexpr RGBColor kBlue{0, 0, 65535};

// Window 8 is the current port, 200 pixels high and 300 wide.
class DrawingBatches : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(create_window(8, WindowKind::Document, make_rect(50, 50, 250, 350), "Batch"), 0);
        ASSERT_TRUE(set_port_window(8));
    }
    void TearDown() override {
        close_window(8);
        TempHome::TearDown();
    }
    // Takes any port number, so offscreen ports can be read as well. The result of port_pixel is
    // not checked here.
    RGBColor at(int port, int x, int y) {
        RGBColor c;
        port_pixel(port, x, y, c);
        return c;
    }
};

TEST_F(DrawingBatches, DrawingInABatchLandsAsItIsDrawnAndNests) {
    begin_drawing_batch();
    EXPECT_TRUE(in_drawing_batch());
    fill_rect(make_rect(0, 0, 10, 10), kRed);
    // Pixels read back inside a batch must already show what was drawn; nobody has to end the
    // batch first.
    EXPECT_EQ(at(8, 5, 5), kRed);
    {
        DrawingBatch inner;
        set_fore_color(kBlue);
        paint_rect(make_rect(10, 10, 20, 20));
        // Another port drawn meanwhile is drawn unbatched.
        int other = create_offscreen_port(30, 30);
        set_port(other);
        // The batch belongs to port 8, not to the program: with another port current there is
        // none.
        EXPECT_FALSE(in_drawing_batch());
        fill_rect(make_rect(0, 0, 5, 5), kRed);
        EXPECT_EQ(at(other, 2, 2), kRed);
        dispose_offscreen_port(other);
        // Port 8 is current again before the closing brace, where the inner batch ends.
        set_port_window(8);
    }
    EXPECT_TRUE(in_drawing_batch()); // the outer batch still holds
    end_drawing_batch();
    EXPECT_FALSE(in_drawing_batch());
    EXPECT_EQ(at(8, 15, 15), kBlue);
    end_drawing_batch(); // an extra end does nothing
}

TEST_F(DrawingBatches, AWindowGrowingOrClosingInABatchIsSafe) {
    begin_drawing_batch();
    fill_rect(make_rect(0, 0, 10, 10), kRed);
    size_window(8, 400, 300);
    fill_rect(make_rect(250, 350, 260, 360), kBlue);
    EXPECT_EQ(at(8, 5, 5), kRed);
    // Pixel (355, 255) exists only since the window grew from 300 x 200 to 400 x 300, so the batch
    // must follow the new size and still keep the earlier red.
    EXPECT_EQ(at(8, 355, 255), kBlue);
    close_window(8);
    end_drawing_batch();
    EXPECT_FALSE(in_drawing_batch());
    // TearDown closes window 8, so it is opened again after the batch has ended without its
    // window.
    ASSERT_EQ(create_window(8, WindowKind::Document, make_rect(50, 50, 250, 350), "Batch"), 0);
}

TEST_F(DrawingBatches, TheGreyPatternInvertsEveryOtherPixel) {
    set_fore_color(kBlack);
    pen_mode(PenMode::Xor);
    pen_pattern(PenPattern::Gray50);
    frame_rect(make_rect(10, 10, 20, 30));
    int black = 0;
    for (int x = 10; x < 30; ++x)
        black += at(8, x, 10) == kBlack ? 1 : 0;
    // The top edge covers columns 10 to 29, 20 pixels, of which the checkerboard inverts half.
    EXPECT_EQ(black, 10);
    EXPECT_FALSE(at(8, 10, 10) == at(8, 11, 10));
    EXPECT_FALSE(at(8, 10, 10) == at(8, 10, 11)); // a checkerboard
    frame_rect(make_rect(10, 10, 20, 30));        // inverting again restores
    for (int x = 10; x < 30; ++x)
        EXPECT_EQ(at(8, x, 10), kWhite);
    pen_normal();
    paint_rect(make_rect(40, 40, 42, 42));
    EXPECT_EQ(at(8, 40, 40), kBlack); // solid again
    EXPECT_EQ(at(8, 41, 40), kBlack);
}

TEST_F(DrawingBatches, MeasurementsFollowTheFontSizeAndStyle) {
    text_font(kArialFont);
    text_size(12);
    int small = string_width("Cappuccino");
    text_size(24);
    int large = string_width("Cappuccino");
    // Doubling the size should about double the width; half as much again is the least accepted.
    EXPECT_GT(large, small + small / 2);
    text_face(kBold);
    EXPECT_GT(string_width("Cappuccino"), large);
    text_face(0);
    // Exactly the earlier width: a measurement made in bold must not carry over to plain text.
    EXPECT_EQ(string_width("Cappuccino"), large);
    int w = 0, h = 0;
    measure_text("One\rTwo", w, h);
    EXPECT_GE(h, 2 * font_metrics().ascent);
    text_size(12);
    EXPECT_EQ(string_width("Cappuccino"), small);
}

} // namespace
