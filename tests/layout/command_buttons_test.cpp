// The command layer: which buttons show, the box cells, the not-available mark and single buttons.
#include "common/front_window.h"
#include "common/open_order.h"
#include "layout_fixture.h"

#include "common/tab_numbers.h"
#include "layout/command_buttons.h"
#include "platform/geometry.h"
#include "storage/field_grid.h"
#include "storage/preferences.h"

#include <string>
#include <vector>

using namespace platform;
using namespace layout_test;

namespace {

class CommandButtons : public LayoutTest {
protected:
    // A red button at row `row` of a grid, so each shows where it was drawn.
    Rect button_rect(int cell) {
        // Ten buttons to a row, 50 apart across and 30 down. Cell 74 gives row 73 / 10 = 7 and
        // column 3, so its top left corner is at x 170, y 230.
        int row = (cell - 1) / 10, col = (cell - 1) % 10;
        return make_rect(20 + row * 30, 20 + col * 50, 40 + row * 30, 60 + col * 50);
    }
    void red_button(int cell, int layer) {
        CellLook look;
        look.back = kRed;
        place(cell, layer, button_rect(cell), look);
    }
    bool button_drawn(int cell) {
        return at(button_rect(cell).left + 3, button_rect(cell).top + 3) == kRed;
    }
};

TEST_F(CommandButtons, WhichButtonsTheCommandLayerShows) {
    struct Case {
        const char* what;
        int layer, cell;
        std::function<void()> setup;
        bool drawn;
    };
    const std::vector<Case> cases = {
        {"an ordinary button", 12, 5, [] {}, true},
        {"button 79 never", 12, 79, [] {}, false},
        {"button 74 outside layout mode", 12, 74, [] {}, false},
        {"button 74 in layout mode", 12, 74, [] { gLM = 1; }, true},
        {"button 100", 12, 100, [] {}, true},
        {"button 100 with preference 129", 12, 100, [] { g_pref_A[kPrefTouchPadInOrder] = 1; },
         false},
        {"touch pad only: button 19 hidden", 12, 19, [] { g_showtouchpadonly = 1; }, false},
        {"touch pad only: button 20 shown", 12, 20, [] { g_showtouchpadonly = 1; }, true},
        {"touch pad only: button 68 shown", 12, 68, [] { g_showtouchpadonly = 1; }, true},
        {"touch pad only: button 69 hidden", 12, 69, [] { g_showtouchpadonly = 1; }, false},
        {"an empty seat while choosing a table", 19, 5, [] { g_readorderlocation = 1; }, false},
        {"an occupied seat while choosing a table", 19, 5,
         [] {
             // A seat counts as occupied when the field cell of the same number on layer 9 holds
             // text; the loop empties it before each case.
             g_readorderlocation = 1;
             set_field_cell(5, 9, "Sale-00012");
         },
         true},
        {"an empty seat otherwise", 19, 5, [] {}, true},
        {"an empty seat in layout mode", 19, 5,
         [] {
             g_readorderlocation = 1;
             gLM = 1;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The modes are globals shared by all cases, so they go back to zero before setup runs; a
        // case then sets just what differs.
        gLM = 0;
        g_pref_A[kPrefTouchPadInOrder] = 0;
        g_showtouchpadonly = 0;
        g_readorderlocation = 0;
        set_field_cell(5, 9, "");
        red_button(c.cell, c.layer);
        c.setup();
        wipe();
        print_commands(int16_t(c.layer));
        EXPECT_EQ(button_drawn(c.cell), c.drawn);
        cell_at(c.cell, 3, c.layer) = -1; // out of the way of the next case
    }
    gLM = 0;
    g_pref_A[kPrefTouchPadInOrder] = 0;
    g_showtouchpadonly = 0;
    g_readorderlocation = 0;
    // While this flag is 1 print_field draws no pictures, so a value left behind would change
    // later field drawing.
    EXPECT_EQ(g_command_print, 0);
}

TEST_F(CommandButtons, ABoxCellIsPaintedAsABoxNeverAsAButton) {
    CellLook box;
    box.back = kGreen;
    box.text = kBlue;
    // Format 100 turns the cell into a box, and the box number picks its style: in these tests 0
    // is filled and framed, 1 adds a shadow, 4 and 10 are frames without filling, and 15 is
    // shaded.
    box.format = 100;
    box.box = 0;
    place(5, 13, make_rect(100, 100, 160, 300), box);
    set_field_label(5, 13, "Caption");
    print_commands(13);
    EXPECT_EQ(at(150, 130), kGreen);                             // erased in its background
    EXPECT_EQ(at(100, 130), kBlue);                              // framed square in its text colour
    // Inset by 1 so that the frame's own pixels are not counted.
    EXPECT_EQ(ink(make_rect(101, 101, 159, 299), 1, kGreen), 0); // no caption
}

TEST_F(CommandButtons, ARoundedBoxCastsAShadow) {
    // The rectangle is empty because the box painter takes just the colour from this cell.
    place(78, 3, make_rect(0, 0, 0, 0), CellLook{kBlue}); // the shadow colour
    CellLook box;
    box.back = kGreen;
    box.format = 100;
    box.shape = 4;
    box.box = 1;
    place(5, 13, make_rect(100, 100, 160, 300), box);
    gAT = kSalesOrderTab;
    print_commands(13);
    // The shadow lies 5 lower and 2-3 to the right.
    EXPECT_EQ(at(301, 150), kBlue);
    // The box ends at y 160: the shadow shows at 161 and is over by 164.
    EXPECT_EQ(at(200, 161), kBlue);
    EXPECT_EQ(at(200, 164), kWhite);
    EXPECT_EQ(at(200, 130), kGreen);
}

TEST_F(CommandButtons, UnfilledBoxesAreFramedInTheirOwnShape) {
    CellLook box;
    box.back = kGreen;
    box.text = kRed;
    box.format = 100;
    box.box = 4;
    place(5, 13, make_rect(100, 100, 160, 300), box);
    box.shape = 4;
    box.box = 10;
    place(6, 13, make_rect(200, 100, 260, 300), box);
    print_commands(13);
    EXPECT_EQ(at(200, 130), kWhite); // not filled
    EXPECT_EQ(at(100, 100), kRed);   // square corner
    // The second box runs from y 200 to 260, so 230 is the middle of its left side, where the
    // rounded corners do not reach.
    EXPECT_EQ(at(100, 230), kRed);   // rounded: its side
    EXPECT_EQ(at(100, 200), kWhite); // and not its corner
}

TEST_F(CommandButtons, ShadedBoxesStayInsideTheWindow) {
    CellLook box;
    box.back = kGreen;
    box.format = 100;
    box.box = 15;
    place(78, 3, make_rect(0, 0, 0, 0), CellLook{kBlue});
    // Reaches 100 pixels past the 600 by 400 port both ways, so its right and bottom frame lines
    // would be out of sight if it were not cut to the window.
    place(5, 13, make_rect(300, 100, 500, 700), box);
    print_commands(13);
    EXPECT_EQ(at(kPortWidth - 2, 350), kBlue); // framed at W - 1
    EXPECT_EQ(at(200, kPortHeight - 2), kBlue);
    EXPECT_FALSE(at(200, 305) == at(200, 390)); // a gradient
}

TEST_F(CommandButtons, NotAvailableMarksTheButtonAndKeepsTheTables) {
    CellLook look;
    look.back = kGreen;
    look.text = kBlue;
    place(10, 13, make_rect(100, 100, 140, 300), look);
    set_field_label(10, 13, "Restore");
    // The call passes the tab, 3; the button is on layer 13, ten above it.
    flash_control(10, 3);
    EXPECT_EQ(at(105, 105), kRed);
    EXPECT_EQ(field_label(10, 13), "Restore");
    // Entries 0 and 1 are the red and green parts of the background and 5 the blue part of the
    // text; the colours of the mark must not be left in them.
    EXPECT_EQ(color_at(10, 0, 13), 0);
    EXPECT_EQ(color_at(10, 1, 13), 65535);
    EXPECT_EQ(color_at(10, 5, 13), 65535);
    // The caption drawn is " N / A " in white: light pixels on the red.
    int light = 0;
    // Pure red has no green in it, so a high green part finds the letters.
    for (int y = 100; y < 140; ++y)
        for (int x = 100; x < 300; ++x)
            if (at(x, y).green > 40000) ++light;
    EXPECT_GT(light, 10);
}

TEST_F(CommandButtons, ASingleButtonTakesItsRectangleAndTheSourcesLook) {
    CellLook look;
    look.back = kGreen;
    look.text = kBlue;
    look.align = 2;
    look.size = 18;
    place(3, 18, make_rect(0, 0, 10, 10), look);
    // The source's own 10 by 10 rectangle plays no part: the place comes from gRect and is stored
    // in target cell 7, together with the look copied from cell 3.
    gRect = make_rect(50, 50, 110, 250);
    print_control(3, 7, 18, 18, "Coffee");
    EXPECT_EQ(cell_at(7, 0, 18), 50);
    EXPECT_EQ(cell_at(7, 3, 18), 250);
    EXPECT_EQ(color_at(7, 1, 18), 65535);
    EXPECT_EQ(wfield_at(7, 2, 18), 2);
    EXPECT_EQ(font_at(7, 1, 18), 18);
    EXPECT_EQ(at(150, 60), kGreen);
    EXPECT_EQ(at(150, 50), kBlue); // framed 2 wide
    EXPECT_EQ(at(150, 51), kBlue);
    EXPECT_EQ(at(50, 50), kWhite); // rounded corner
    EXPECT_EQ(fore_color(), kBlack);
    EXPECT_EQ(back_color(), kWhite);
    // Nothing for a target below 1.
    gRect = make_rect(200, 50, 260, 250);
    // The rectangle lies below the first button, so ink from that one cannot be counted.
    print_control(3, 0, 18, 18, "Tea");
    EXPECT_EQ(ink(gRect), 0);
}

} // namespace
