// The colour picker writes into the layout colour table.
#include "common/front_window.h"
#include "common/window_numbers.h"
#include "designer/color_picker.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"

#include <gtest/gtest.h>

namespace {

// Three consecutive rows of the colour table hold red, green and blue, so first_row picks the
// colour: 0 reads the background and 3 the text colour.
platform::RGBColor cell_color(int cell, int first_row, int layer) {
    return {uint16_t(color_at(cell, first_row, layer)),
            uint16_t(color_at(cell, first_row + 1, layer)),
            uint16_t(color_at(cell, first_row + 2, layer))};
}

// With g_forecolor at 1 the colour lands in rows 3 to 5. Red, green and blue all differ, so a
// swapped channel would fail the comparison.
TEST(ColorValues, TextColourOfTheClickedCell) {
    g_forecolor = 1;
    g_the_layer = 2;
    g_lastcell = 14;
    g_Select_all = 0;
    gWR = 0;
    const platform::RGBColor red{65535, 0, 1};
    ColorValues(red);
    EXPECT_EQ(cell_color(14, 3, 2), red);
    EXPECT_EQ(cell_color(14, 0, 2), (platform::RGBColor{})); // background untouched
    EXPECT_EQ(g_red, 65535);
    EXPECT_EQ(g_blue, 1);
    EXPECT_EQ(gWR, 1);
}

TEST(ColorValues, BackgroundOfEverySelectedCellAndControl) {
    g_forecolor = 0;
    g_the_layer = 1;
    g_lastcell = 3;
    g_Select_all = 1;
    g_totalfields = 100;
    gactiveWnd = kItemsWindow;
    // The second index tells the two kinds of selection apart: 0 marks a data cell, 1 a control. A
    // control's colours sit ten layers higher, so control 9 is expected on layer 1 + 10 = 11.
    g_selected_cell_A = {};
    g_selected_cell_A[5][0] = 1; // data cell 5
    g_selected_cell_A[9][1] = 1; // control 9
    const platform::RGBColor blue{0, 0, 40000};
    ColorValues(blue);
    EXPECT_EQ(cell_color(3, 0, 1), blue);
    EXPECT_EQ(cell_color(5, 0, 1), blue);
    EXPECT_EQ(cell_color(9, 0, 11), blue);
    EXPECT_NE(cell_color(9, 0, 1), blue);
    EXPECT_NE(cell_color(5, 0, 11), blue);
}

} // namespace
