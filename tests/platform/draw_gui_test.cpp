// Drawing into a window's port: the pixel rules layouts rely on, text, gradients and pictures.
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "support/fixture.h"

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

constexpr RGBColor kRed{65535, 0, 0};
constexpr RGBColor kBlue{0, 0, 65535};

// Window 10 is the current port in each test. Rectangles are given as top, left, bottom, right, so
// 50, 50, 130, 150 makes a port 80 pixels high and 100 wide, while points and pixels are given as
// x, y.
class DrawTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(create_window(10, WindowKind::Document, make_rect(50, 50, 130, 150), "Draw"), 0);
        ASSERT_TRUE(set_port_window(10));
    }
    void TearDown() override {
        close_window(10);
        TempHome::TearDown();
    }
    // A pixel that cannot be read fails the test with its coordinates, but the test goes on with
    // whatever colour c was constructed with.
    RGBColor at(int x, int y) {
        RGBColor c;
        EXPECT_TRUE(port_pixel(10, x, y, c)) << x << "," << y;
        return c;
    }
    // Compares just the high byte of each 16-bit channel, so 65535 and 65280 count as equal, both
    // being 255 after the shift.
    bool is(int x, int y, const RGBColor& want) {
        RGBColor c = at(x, y);
        return (c.red >> 8) == (want.red >> 8) && (c.green >> 8) == (want.green >> 8) &&
               (c.blue >> 8) == (want.blue >> 8);
    }
};

TEST_F(DrawTest, FrameLiesInsideTheRectangleAsWideAsThePen) {
    EXPECT_EQ(port_rect(), make_rect(0, 0, 80, 100));
    set_fore_color(kRed);
    pen_size(2, 2);
    // Top 10, left 10, bottom 30, right 40: the frame covers columns 10 to 39 and rows 10 to 29,
    // and its 2-pixel border grows inwards.
    frame_rect(make_rect(10, 10, 30, 40));
    EXPECT_TRUE(is(10, 10, kRed));  // top left corner
    EXPECT_TRUE(is(11, 11, kRed));  // second pixel of a 2-pixel pen
    EXPECT_TRUE(is(12, 12, kWhite)); // inside stays
    EXPECT_TRUE(is(39, 29, kRed));  // bottom right pixel is right-1, bottom-1
    EXPECT_TRUE(is(40, 30, kWhite)); // the edges themselves are outside
    EXPECT_TRUE(is(9, 9, kWhite));
}

TEST_F(DrawTest, PenHangsBelowAndRightOfItsPoint) {
    pen_size(3, 3);
    move_to(5, 50);
    // With a 3 x 3 pen the line covers columns 5 to 22 and rows 50 to 52.
    line_to(20, 50);
    EXPECT_TRUE(is(5, 50, kBlack));
    EXPECT_TRUE(is(22, 52, kBlack)); // end point plus the pen's 3 x 3
    EXPECT_TRUE(is(23, 50, kWhite));
    EXPECT_TRUE(is(5, 53, kWhite));
    EXPECT_TRUE(is(5, 49, kWhite));
    // Point holds the vertical value first, so this is x 20, y 50: the end point as given, without
    // the pen's size added.
    EXPECT_EQ(pen_location(), (Point{50, 20}));
    // A diagonal covers both ends' squares.
    pen_normal();
    move_to(60, 10);
    line_to(70, 20);
    EXPECT_TRUE(is(60, 10, kBlack));
    EXPECT_TRUE(is(65, 15, kBlack));
    EXPECT_TRUE(is(70, 20, kBlack));
    EXPECT_TRUE(is(71, 20, kWhite));
}

TEST_F(DrawTest, XorInvertsAndClipLimits) {
    set_fore_color(kBlack);
    paint_rect(make_rect(0, 0, 10, 10));
    pen_mode(PenMode::Xor);
    paint_rect(make_rect(5, 5, 15, 15)); // overlapping part turns white, the rest black
    EXPECT_TRUE(is(2, 2, kBlack));
    EXPECT_TRUE(is(7, 7, kWhite));
    EXPECT_TRUE(is(12, 12, kBlack));
    // Leaves Xor mode, since the clipping checks below need plain painting. invert_rect inverts
    // without that mode.
    pen_normal();
    invert_rect(make_rect(0, 0, 3, 3));
    EXPECT_TRUE(is(1, 1, kWhite));

    set_fore_color(kBlue);
    clip_rect(make_rect(40, 40, 50, 50));
    // Asks for rows and columns 30 to 69, but just 40 to 49 may change; the same call after
    // clip_none reaches (35, 35).
    paint_rect(make_rect(30, 30, 70, 70));
    EXPECT_TRUE(is(45, 45, kBlue));
    EXPECT_TRUE(is(35, 35, kWhite));
    EXPECT_EQ(clip_bounds(), make_rect(40, 40, 50, 50));
    clip_none();
    paint_rect(make_rect(30, 30, 70, 70));
    EXPECT_TRUE(is(35, 35, kBlue));
}

TEST_F(DrawTest, DottedLinesAndFillsKeepThePortsCheckerboard) {
    set_fore_color(kRed);
    set_back_color(kBlue);
    pen_pattern(PenPattern::Dots50);
    move_to(3, 10); // horizontal
    line_to(60, 10);
    move_to(70, 5); // vertical, two pixels wide
    // Two wide and one high, so the vertical line fills columns 70 and 71 and shows both colours
    // in each row.
    pen_size(2, 1);
    line_to(70, 60);
    pen_size(1, 1);
    paint_rect(make_rect(40, 20, 50, 30));
    pen_pattern(PenPattern::Solid);
    // Ink where column + row is even, the background colour between, on every shape.
    const int points[][2] = {{3, 10}, {4, 10},  {59, 10}, {60, 10}, {70, 5}, {71, 5},
                             {70, 6}, {71, 60}, {20, 40}, {21, 40}, {29, 49}};
    // The pattern is counted from the port's origin and not from where a shape starts: the first
    // line begins at (3, 10), sum 13, and so with the background colour, while (4, 10), sum 14,
    // gets ink.
    for (const auto& [x, y] : points)
        EXPECT_TRUE(is(x, y, (x + y) % 2 == 0 ? kRed : kBlue)) << x << "," << y;
    EXPECT_TRUE(is(61, 10, kWhite));
    EXPECT_TRUE(is(72, 5, kWhite));
}

TEST_F(DrawTest, RoundRectCornersAreDiametersAndBackErases) {
    set_fore_color(kRed);
    // A corner 20 across has its centre at (10, 10). The middle of pixel (1, 1) lies about 12 from
    // it, beyond the radius of 10, and that of (4, 4) about 7.8, inside.
    paint_round_rect(make_rect(0, 0, 40, 40), 20, 20);
    EXPECT_TRUE(is(0, 0, kWhite));   // the corner is cut
    EXPECT_TRUE(is(20, 1, kRed));    // the middle of the top edge is filled
    EXPECT_TRUE(is(1, 1, kWhite));   // a 10-pixel radius leaves (1,1) outside
    EXPECT_TRUE(is(4, 4, kRed));
    set_back_color(kBlue);
    erase_rect(make_rect(50, 50, 60, 60));
    EXPECT_TRUE(is(55, 55, kBlue));
}

TEST_F(DrawTest, AxialGradientRunsBetweenItsPoints) {
    // The points are vertical first, so the ramp runs down from row 0 to row 79. At row 40 an even
    // ramp has 39/79 of white left, about 32,350, well within the limits checked for mid.
    paint_axial_gradient(make_rect(0, 0, 80, 100), 0, 0, Point{0, 50}, kWhite, Point{79, 50},
                         kBlack);
    RGBColor top = at(50, 0), mid = at(50, 40), bottom = at(50, 79);
    EXPECT_GT(top.red, 60000);
    EXPECT_LT(bottom.red, 3000);
    EXPECT_GT(mid.red, 20000);
    EXPECT_LT(mid.red, 45000);
    EXPECT_EQ(mid.red, at(10, 40).red); // the same across a row
}

TEST_F(DrawTest, TextIsMeasuredWrappedAndDrawnOnItsBaseline) {
    text_font(kArialFont);
    text_size(14);
    FontMetrics m = font_metrics();
    EXPECT_GE(m.ascent, 10);
    EXPECT_GT(string_width("WWWW"), string_width("iiii"));
    // The height of one line is the unit for the checks that follow, so they hold whatever the
    // font's real line height is.
    int one = text_box_height("word", 200);
    EXPECT_EQ(text_box_height("", 200), one); // an empty text measures as one line
    EXPECT_GE(text_box_height("many words that need to wrap here", 60), 3 * one);
    // A carriage return starts a new line, and a width of 0 does not stop the text from being
    // measured.
    EXPECT_EQ(text_box_height("a\rb", 0), 2 * one);

    move_to(5, 30);
    draw_string("Hi");
    bool ink_above = false, ink_below = false;
    for (int x = 5; x < 25; ++x) {
        for (int y = 30 - m.ascent; y < 30; ++y)
            ink_above |= at(x, y).red < 20000;
        // Row 32 lies below the baseline at 30, and neither letter of "Hi" has a part that hangs
        // down.
        ink_below |= at(x, 32).red < 20000;
    }
    EXPECT_TRUE(ink_above);
    EXPECT_FALSE(ink_below);
    EXPECT_GT(pen_location().h, 5);

    set_fore_color(kBlue);
    // The box is 100 wide, so right-justified text must leave columns 0 to 49 untouched. Blue ink
    // has no red, which lets the same red < 20000 test find it on white.
    text_box("left", make_rect(40, 0, 60, 100), TextJust::Right);
    bool ink_left = false, ink_right = false;
    for (int y = 40; y < 60; ++y) {
        for (int x = 0; x < 50; ++x)
            ink_left |= at(x, y).red < 20000;
        for (int x = 50; x < 100; ++x)
            ink_right |= at(x, y).red < 20000;
    }
    EXPECT_FALSE(ink_left);
    EXPECT_TRUE(ink_right);
}

TEST_F(DrawTest, FontRegistryMapsNumbersToInstalledFamilies) {
    EXPECT_EQ(font_name(kArialFont), "Arial");
    EXPECT_EQ(font_number("arial"), kArialFont);
    EXPECT_EQ(font_name(2001), "Arial");
    // The name that goes with a number stays "Arial", while the text is drawn with the family that
    // stands in for it.
    EXPECT_EQ(installed_family(kArialFont), "Liberation Sans");
    EXPECT_EQ(installed_family(font_number("Helvetica")), "Liberation Sans");
    EXPECT_EQ(installed_family(font_number("Times")), "Liberation Serif");
    EXPECT_EQ(installed_family(font_number("Courier")), "Liberation Mono");
    EXPECT_EQ(font_name(kSystemFont), "Lucida Grande");
    int n = font_number("Some Display Face");
    // A name the registry does not know gets a number from 1024 up. Asking again in other case
    // gives the same number, and font_name returns the first spelling.
    EXPECT_GE(n, 1024);
    EXPECT_EQ(font_number("SOME DISPLAY FACE"), n);
    EXPECT_EQ(font_name(n), "Some Display Face");
}

// A minimal one-page PDF whose page is filled red.
std::string red_pdf() {
    std::string content = "1 0 0 rg 0 0 40 20 re f\n";
    std::vector<std::string> objs = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 40 20] /Contents 4 0 R >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
            "endstream"};
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objs.size(); ++i) {
        // The offset is taken before the object is appended, because the cross-reference table
        // must hold the byte where each object begins.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objs[i] + "\nendobj\n";
    }
    size_t xref = pdf.size();
    // Five entries: the free entry 0 that a PDF table starts with, then the four objects.
    pdf += "xref\n0 5\n0000000000 65535 f \n";
    for (size_t off : offsets) {
        char line[32];
        // A cross-reference entry must be exactly 20 bytes: 10 digits, a space, 5 digits, a space,
        // the n, then a space and a newline. Readers find entries by that size.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", off);
        pdf += line;
    }
    pdf += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

TEST_F(DrawTest, PicturesOfEveryKindDrawIntoARectangle) {
    // A 20 x 10 fixture: red left half, blue right half, saved in each raster form.
    int off = create_offscreen_port(20, 10);
    ASSERT_TRUE(set_port(off));
    fill_rect(make_rect(0, 0, 10, 10), kRed);
    fill_rect(make_rect(0, 10, 10, 20), kBlue);
    for (const char* ext : {"png", "jpg", "tif"}) {
        std::string path = home + "/pic." + ext;
        ASSERT_TRUE(save_port_image(off, path)) << ext;
        int pic = load_picture(path);
        ASSERT_NE(pic, 0) << ext;
        EXPECT_EQ(picture_frame(pic), make_rect(0, 0, 10, 20)) << ext;
        ASSERT_TRUE(set_port_window(10));
        erase_rect(port_rect());
        // Each source pixel becomes 2 x 2, so red fills columns 10 to 29 and blue 30 to 49. The
        // probes at 15 and 45 keep clear of the seam, where scaling and JPEG blur the colours; the
        // wide limits allow for JPEG loss.
        draw_picture(pic, make_rect(10, 10, 30, 50)); // stretched to 40 x 20
        RGBColor left = at(15, 20), right = at(45, 20);
        EXPECT_GT(left.red, 50000) << ext;
        EXPECT_LT(left.blue, 15000) << ext;
        EXPECT_GT(right.blue, 50000) << ext;
        EXPECT_TRUE(is(9, 9, kWhite)) << ext;
        release_picture(pic);
        set_port(off);
    }
    dispose_offscreen_port(off);

    write_text_file(home + "/red.pdf", red_pdf());
    // The port just disposed of was the current one, so the window's port has to be chosen again
    // before drawing.
    ASSERT_TRUE(set_port_window(10));
    erase_rect(port_rect());
    EXPECT_EQ(draw_picture_file(home + "/red.pdf", make_rect(10, 10, 30, 50)), 0);
    RGBColor mid = at(30, 20);
    EXPECT_GT(mid.red, 50000);
    EXPECT_LT(mid.green, 15000);
    EXPECT_TRUE(is(5, 5, kWhite));

    write_text_file(home + "/not.png", "this is no picture");
    EXPECT_NE(draw_picture_file(home + "/not.png", make_rect(0, 0, 10, 10)), 0);
    EXPECT_NE(draw_picture_file(home + "/missing.jpg", make_rect(0, 0, 10, 10)), 0);
}

// A program that showed a PDF picture ends normally when it quits (it once aborted in the exit
// handlers, closing the document after the PDF library had gone).
TEST_F(DrawTest, AProgramHoldingAPdfPictureExitsNormally) {
    write_text_file(home + "/red.pdf", red_pdf());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int pic = load_picture(home + "/red.pdf");
        // _exit skips the exit handlers, and status 2 keeps a failed setup apart from a normal end
        // with 0 and from death by a signal.
        if (pic == 0 || !set_port_window(10)) ::_exit(2);
        draw_picture(pic, make_rect(10, 10, 30, 50));
        std::exit(0); // the exit handlers run, as at a quit
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // An abort in the exit handlers ends the child by a signal, which makes WIFEXITED false.
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(DrawTest, EachPortKeepsItsOwnState) {
    ASSERT_EQ(create_window(11, WindowKind::Document, make_rect(0, 0, 50, 50), "Other"), 0);
    // Opening window 11 did not change the current port: these settings go to window 10, as the
    // check after switching back shows.
    set_fore_color(kRed);
    text_size(20);
    ASSERT_TRUE(set_port_window(11));
    EXPECT_EQ(fore_color(), kBlack);
    EXPECT_EQ(current_text_size(), 12);
    ASSERT_TRUE(set_port_window(10));
    EXPECT_EQ(fore_color(), kRed);
    close_window(11);
    // Choosing the port of a closed window fails and leaves the current port alone.
    EXPECT_FALSE(set_port_window(11));
    EXPECT_EQ(current_port(), 10);
}

} // namespace
