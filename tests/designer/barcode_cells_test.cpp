// Barcode cells: a field with the barcode entry format drawn as Code 39 bars of its value, read
// back from the window's port.
#include "designer_fixture.h"

#include "common/front_window.h"
#include "common/print_state.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/barcode_cells.h"
#include "layout/barcodes.h"
#include "platform/draw.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "support/print_capture.h"

using namespace designer_test;

namespace {

constexpr int kCell = 12;
constexpr platform::RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

class BarcodeCellsTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        gAT = kItemsTab;
        g_penwidth = 2;
        place(kCell, kItemsTab, 40, 30, 100, 560);
        wfield_at(kCell, 3, kItemsTab) = 8; // the barcode entry format
        platform::set_port_window(kSellingWindow);
        wipe();
    }
    static void wipe() {
        platform::fill_rect(platform::make_rect(0, 0, kPortHeight, kPortWidth), kWhite);
    }
    // Draws the cell with the value; how far the bars reached.
    static int draw(const std::string& value) {
        set_field_cell(kCell, kItemsTab, value);
        print_a_barcode(kCell, "");
        return g_barstart - cell_at(kCell, 1, kItemsTab);
    }
    // The Code 39 texts read in the window's port.
    std::vector<std::string> read_back() {
        const std::string png = home + "/port.png";
        EXPECT_TRUE(platform::save_port_image(platform::current_port(), png));
        return code39_in_png(png);
    }
    static platform::RGBColor pixel(int x, int y) {
        platform::RGBColor c;
        platform::port_pixel(platform::current_port(), x, y, c);
        return c;
    }
    static bool red(const platform::RGBColor& c) {
        return c.red > 0xC000 && c.green < 0x4000 && c.blue < 0x4000;
    }
};

TEST_F(BarcodeCellsTest, TheValueReadsBackAndTrailingBlanksChangeNoBar) {
    const int plain = draw("AB-12");
    EXPECT_EQ(read_back(), std::vector<std::string>{"AB-12"});
    wipe();
    EXPECT_EQ(draw("AB-12   "), plain);
    EXPECT_EQ(g_barcodestring, "AB-12");
    EXPECT_EQ(read_back(), std::vector<std::string>{"AB-12"});
}

TEST_F(BarcodeCellsTest, ACellWithTopZeroDrawsNothingInLayoutModeToo) {
    for (int mode : {0, 1}) {
        gLM = int16_t(mode);
        cell_at(kCell, 0, kItemsTab) = 0;
        g_barstart = 7;
        draw("AB12");
        EXPECT_EQ(g_barstart, 7);
        for (int x = 20; x < 580; x += 5)
            ASSERT_EQ(pixel(x, 50), kWhite) << x;
    }
}

TEST_F(BarcodeCellsTest, AnEmptyValueDrawsStartAndStopAndTheRedFrameOnlyInLayoutMode) {
    g_barstart = 0;
    make_barcode(kCode39StartStop);
    const int symbol = g_barstart;
    wipe();
    // Start and stop between quiet zones of ten narrow elements (a symbol is 16 of them; the
    // stop symbol's last space counts towards its zone).
    const int narrow = symbol / 16;
    EXPECT_EQ(draw(""), 2 * symbol + 19 * narrow);
    // The frame's bottom edge lies 2 points below the cell, below the bars.
    EXPECT_FALSE(red(pixel(300, 101)));
    gLM = 1;
    wipe();
    draw("");
    EXPECT_TRUE(red(pixel(300, 101)));
    EXPECT_TRUE(red(pixel(559, 70)));
    EXPECT_TRUE(red(pixel(30, 70)));
}

} // namespace
