// Drawing one cell: visibility and limits, the value by layer and tab, the special cells, fonts,
// boxes and frames, screen against paper.
#include "common/front_window.h"
#include "common/open_order.h"
#include "layout_fixture.h"

#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/tab_numbers.h"
#include "designer/color_picker.h"
#include "designer/designer_state.h"
#include "layout/field_drawing.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/testing_gui.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

#include <string>
#include <vector>

using namespace platform;
using namespace layout_test;

namespace {

// Tests place a cell, draw it with print_field() and read the pixels back. Mind the argument
// order: make_rect() takes top, left, bottom, right, while at() takes x before y.
class FieldDrawing : public LayoutTest {};

// A red ground makes a cell without text visible, so ink in its rectangle means that it was drawn.
CellLook red_box() {
    CellLook look;
    look.back = kRed;
    return look;
}

// Each limit is tested on both sides. On screen they depend on the port size: with W = 600 and H =
// 400, left 549 is drawn and 550 is not, and top 383 is drawn and 384 is not. Paper has its own
// limits, 950 and 2984.
TEST_F(FieldDrawing, VisibilityAndLimitsOnScreenAndPaper) {
    struct Case {
        const char* what;
        bool paper;
        int cell;
        Rect r;
        bool drawn;
    };
    const std::vector<Case> cases = {
        {"cell 0 is never drawn", false, 0, make_rect(20, 20, 40, 80), false},
        {"cell 142 is never drawn", false, 142, make_rect(20, 20, 40, 80), false},
        {"cell 141 is drawn", false, 141, make_rect(20, 20, 40, 80), true},
        {"top 0 is not drawn", false, 5, make_rect(0, 20, 40, 80), false},
        {"left up to W - 51 is drawn", false, 5, make_rect(20, 549, 40, 580), true},
        {"left W - 50 is not drawn", false, 5, make_rect(20, 550, 40, 590), false},
        {"top up to H - 17 is drawn", false, 5, make_rect(383, 20, 399, 80), true},
        {"top H - 16 is not drawn", false, 5, make_rect(384, 20, 399, 80), false},
        {"on paper left 949 is drawn", true, 5, make_rect(20, 949, 40, 990), true},
        {"on paper left 950 is not drawn", true, 5, make_rect(20, 950, 40, 990), false},
        {"on paper top 2983 is drawn", true, 5, make_rect(2983, 20, 2995, 80), true},
        {"on paper top 2984 is not drawn", true, 5, make_rect(2984, 20, 2995, 80), false},
    };
    // Larger than the rectangles tested, the furthest reaching 990 across and 2995 down, so a
    // missing cell is due to the limit and not to clipping at the port's edge.
    int paper = create_offscreen_port(1100, 3100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.cell, 3, c.r, red_box());
        int port = c.paper ? paper : 1;
        // gAA at 0 makes print_field() draw for paper. It has to change together with the port, or
        // screen limits would be applied to the paper port.
        gAA = c.paper ? 0 : 1;
        set_port(port);
        wipe(port);
        print_field(int16_t(c.cell), 1, 3);
        EXPECT_EQ(ink(c.r, port) > 0, c.drawn);
    }
    dispose_offscreen_port(paper);
}

TEST_F(FieldDrawing, HiddenCellsDrawNothingNotEvenTheirLabel) {
    CellLook look = red_box();
    look.kind = 2; // label above
    place(5, 3, make_rect(60, 20, 80, 120), look);
    place(74, 3, make_rect(0, 0, 16, 50));
    set_field_label(5, 3, "Total");
    ASSERT_TRUE(drawn(5, 3));
    EXPECT_GT(ink(make_rect(30, 0, 60, 200)), 0); // the label above

    // Row 3 is the right edge; a negative value hides the cell although the other three edges are
    // still valid.
    cell_at(5, 3, 3) = -1;
    EXPECT_FALSE(drawn(5, 3));
    // Looks at the whole port, because the label lies outside the cell's own rectangle.
    EXPECT_EQ(ink(make_rect(0, 0, kPortHeight, kPortWidth)), 0);
}

// Both corrections apply to the rectangle being drawn, not to the table. Left 0 is painted from x
// = 2, and right 700 in a port 600 wide is pulled in to 586, so column 585 is the last red one.
// Writing them back would change the layout each time it is drawn.
TEST_F(FieldDrawing, LeftZeroStartsAtTwoAndTheRightEdgeIsPulledIn) {
    place(5, 3, make_rect(20, 0, 40, 50), red_box());
    print_field(5, 1, 3);
    EXPECT_EQ(at(1, 30), kWhite);
    EXPECT_EQ(at(2, 30), kRed);
    EXPECT_EQ(cell_at(5, 1, 3), 0); // the table keeps its value

    place(6, 3, make_rect(60, 400, 80, 700), red_box());
    print_field(6, 1, 3);
    EXPECT_EQ(at(kPortWidth - 15, 70), kRed);
    EXPECT_EQ(at(kPortWidth - 14, 70), kWhite);
    EXPECT_EQ(cell_at(6, 3, 3), 700);
}

// Drawing in layout mode has a side effect: a cell one pixel high is deleted by setting its four
// edges to -200. The case with everything selected comes first because the deletion can't be taken
// back by drawing again.
TEST_F(FieldDrawing, LayoutModeDeletesFlatCellsUnlessAllAreSelected) {
    gLM = 1;
    place(5, 3, make_rect(20, 20, 21, 80), red_box());
    g_Select_all = 1;
    EXPECT_TRUE(drawn(5, 3));
    EXPECT_EQ(cell_at(5, 0, 3), 20);
    g_Select_all = 0;
    EXPECT_FALSE(drawn(5, 3));
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(cell_at(5, row, 3), -200);
    // A cell two pixels high stays.
    place(6, 3, make_rect(30, 20, 32, 80), red_box());
    EXPECT_TRUE(drawn(6, 3));
    gLM = 0;
}

// The layer is looked at before the tab: layers 13 and 52 give the label even on the order tab.
// Otherwise the tab decides, so the payments row is placed on layer 8 yet reads its text from
// table 4.
TEST_F(FieldDrawing, TheValueComesFromTheLayerAndTab) {
    struct Case {
        const char* what;
        int tab, layer, em;
        std::function<void()> setup;
        std::string shown;
    };
    const int cell = 7;
    const std::vector<Case> cases = {
        {"command layer: the label", 3, 13, 0, [] { set_field_label(7, 13, "Pay"); }, "Pay"},
        {"label layers 51-53: the label", 3, 52, 0, [] { set_field_label(7, 52, "Name"); }, "Name"},
        {"items: the item record", 1, 1, 0, [] { CFIndexSet(1, 7, "Scone"); }, "Scone"},
        {"contacts: the contact record", 2, 2, 0, [] { CFIndexSet(2, 7, "Ada"); }, "Ada"},
        {"order: the field grid", 3, 3, 0, [] { set_field_cell(7, 3, "12 Pine"); }, "12 Pine"},
        {"payments: table 4 whatever the layer", 4, 8, 0, [] { set_field_cell(7, 4, "Cash"); },
         "Cash"},
        {"tab 19 shows nothing", 19, 3, 0, [] { set_field_cell(7, 3, "hidden"); }, ""},
        {"other tabs: the field grid", 6, 6, 0, [] { set_field_cell(7, 6, "Home"); }, "Home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Records, grid and labels are emptied together; a value left by an earlier row could
        // otherwise pass for one found in the wrong place.
        CFIndexClear(-1);
        for (auto& row : gFD_A)
            row.fill({});
        for (auto& row : g_field_label_A)
            row.fill({});
        gAT = int16_t(c.tab);
        gEM = int16_t(c.em);
        place(cell, c.layer, make_rect(20, 20, 44, 220));
        c.setup();
        std::string shown = c.shown;
        gAT = int16_t(c.tab);
        EXPECT_TRUE(shows(cell, c.layer, shown));
    }
}

// Drawing a record cell also writes its value to the grid. Other cells rely on this: the contact
// address blocks are put together from grid fields, not from the record.
TEST_F(FieldDrawing, RecordValuesAreCopiedIntoTheFieldGrid) {
    gAT = kItemsTab;
    CFIndexSet(1, 7, "Scone");
    place(7, 1, make_rect(20, 20, 44, 220));
    print_field(7, 1, 1);
    EXPECT_EQ(field_cell(7, 1), "Scone");
    gAT = kContactsTab;
    CFIndexSet(2, 9, "Ada");
    place(9, 2, make_rect(50, 20, 74, 220));
    print_field(9, 1, 2);
    EXPECT_EQ(field_cell(9, 2), "Ada");
}

TEST_F(FieldDrawing, ManagerModeRenamesButtonEighty) {
    place(80, 13, make_rect(20, 20, 44, 220));
    set_field_label(80, 13, "Manager");
    EXPECT_TRUE(shows(80, 13, "Manager"));
    // The label set above is not touched; the mode alone changes the caption.
    gEM = 1;
    EXPECT_TRUE(shows(80, 13, "Exit Manager Mode"));
}

TEST_F(FieldDrawing, TheSeatingTabDrawsNoDataCells) {
    gAT = kSeatingTab;
    // The same red box would show on the order tab, so its absence comes from the tab.
    place(5, 9, make_rect(20, 20, 40, 80), red_box());
    EXPECT_FALSE(drawn(5, 9));
}

// The special cells of each tab: what they show, or nothing at all (empty: not drawn).
TEST_F(FieldDrawing, SpecialCellsOfEachTab) {
    const std::string CR = "\r";
    // Holds 90 characters in spite of its name, so that a cut to 80 can be seen.
    const std::string long80(90, 'a');
    struct Case {
        const char* what;
        int tab, cell;
        std::function<void()> setup;
        bool drawn;
        std::string shown;
    };
    auto grid = [](int f, int t, const std::string& v) { set_field_cell(f, t, v); };
    // Cells whose text is computed, shortened or suppressed. Two outcomes look alike but are
    // separate: drawn false means that not even the red box appears, while drawn true with an
    // empty text means a box without words.
    const std::vector<Case> cases = {
        {"item 37: the company name", 1, 37,
         [] {
             // The record's own "x" is set as well, to show that the company name takes its place.
             g_prefstring_A[kPrefCompanyName] = "Corner Cafe";
             CFIndexSet(1, 37, "x");
         },
         true, "Corner Cafe"},
        {"item 70: its first 8 characters", 1, 70, [] { CFIndexSet(1, 70, "0123456789"); }, true,
         "01234567"},
        {"item 76: a style cell", 1, 76, [] { CFIndexSet(1, 76, "x"); }, false, ""},
        {"item with preference 126: empty is hidden", 1, 8,
         [] { g_pref_A[kPrefHideEmptyFields] = 1; }, false, ""},
        {"item with preference 126 in edit mode: drawn", 1, 8,
         [] {
             // Edit mode outranks the preference, so that an empty field can still be seen and
             // filled in.
             g_pref_A[kPrefHideEmptyFields] = 1;
             gEM = 1;
         },
         true, ""},
        {"contact 50: the address block", 2, 50,
         [&] {
             // Fields 2 to 5 give a line each; 6, 7 and 8 share the place line as "6,  7 8". Each
             // line ends with a carriage return. The two-letter text in field 3 drops its whole
             // line and leaves no blank one.
             grid(2, 2, "Ada Lane");
             grid(3, 2, "ab"); // too short: left out
             grid(4, 2, "12 Pine St");
             grid(5, 2, "Unit 4");
             grid(6, 2, "Springfield");
             grid(7, 2, "IL");
             grid(8, 2, "62701");
         },
         true, "Ada Lane" + CR + "12 Pine St" + CR + "Unit 4" + CR + "Springfield,  IL 62701" + CR},
        {"contact 50: a place line beyond 254 characters is dropped", 2, 50,
         [&] {
             // Fields 2 and 3 are cut to 80, so with field 4 and the returns the block holds 81 +
             // 81 + 2 = 164 characters. Two more long parts would take it past 254, and the place
             // line is then left out whole, not shortened. The "x" shows that a short field 4
             // keeps its line.
             grid(2, 2, long80);
             grid(3, 2, long80);
             grid(4, 2, "x");
             grid(6, 2, long80);
             grid(7, 2, long80);
             grid(8, 2, "1");
         },
         true, long80.substr(0, 80) + CR + long80.substr(0, 80) + CR + "x" + CR},
        {"contact 51: street and place", 2, 51,
         [&] {
             // Cell 51 begins at field 4, without the names. Field 5 is too short and is skipped,
             // as field 3 is in the full block.
             grid(4, 2, "12 Pine St");
             grid(5, 2, "ab");
             grid(6, 2, "Springfield");
             grid(7, 2, "IL");
             grid(8, 2, "62701");
         },
         true, "12 Pine St" + CR + "Springfield,  IL 62701" + CR},
        {"contact 52: the second block", 2, 52,
         [&] {
             // The second address has its own fields: 16 for the name, 18 for the street, 20 for
             // the place. A two-letter place is too short, which removes the line with its comma.
             grid(16, 2, "Bo");
             grid(18, 2, "1 Elm");
             grid(20, 2, "Ab"); // no place line
         },
         true, "Bo" + CR + "1 Elm" + CR},
        {"contact 91 holding 0 is blank", 2, 91, [] { CFIndexSet(2, 91, " 0"); }, true, ""},
        {"contact 91: date and time", 2, 91,
         [] { CFIndexSet(2, 91, " 3786912000"); }, // 01/01/24 00:00
         true, "01/01/24:0000"},
        {"contact 83: the date of the last edit, not its stamp", 2, 83,
         [] { CFIndexSet(2, 83, "12/19/26    3880513708"); }, true, "12/19/26"},
        {"contact 95: a long card text", 2, 95, [] { CFIndexSet(2, 95, std::string(21, '9')); },
         true, " Card on File "},
        {"order 89: the address block, place cut to 60, 60, 20", 3, 89,
         [&] {
             // The code in field 8 has 25 characters and is cut to its first 20; the shorter place
             // and state pass unchanged.
             grid(2, 3, "Ada");
             grid(4, 3, "1 Elm");
             grid(6, 3, "Town");
             grid(7, 3, "ST");
             grid(8, 3, "0123456789012345678901234");
         },
         true, "Ada" + CR + "1 Elm" + CR + "Town,  ST 01234567890123456789" + CR},
        {"order 24: 8 characters", 3, 24, [&] { grid(24, 3, "01/02/24    -123"); }, true,
         "01/02/24"},
        {"order 14 holding 3: a level", 3, 14, [&] { grid(14, 3, "3"); }, true, "Level   3"},
        {"order 14 holding 8.25: a percentage", 3, 14, [&] { grid(14, 3, "8.25"); }, true, "  8 %"},
        {"order 64 worth 0 is hidden", 3, 64, [&] { grid(64, 3, "abc 0.00"); }, false, ""},
        {"order 64 in layout mode is drawn", 3, 64,
         [&] {
             // The amount that hides the cell in the row above is drawn here, since layout mode
             // must show a cell for it to be arranged.
             grid(64, 3, "0.00");
             gLM = 1;
         },
         true, "0.00"},
        {"order 68: money", 3, 68, [&] { grid(68, 3, "4.5"); }, true, "      4.50"},
        {"order 68 worth 0 is blank", 3, 68, [&] { grid(68, 3, "0"); }, true, ""},
        {"order 87 for the walk-in customer is hidden", 3, 87,
         [&] {
             // Cell 87 has a value; the customer in field 1 is what hides it.
             grid(1, 3, "_Sales");
             grid(87, 3, "x");
         },
         false, ""},
        {"order 87 for a customer", 3, 87,
         [&] {
             grid(1, 3, "C12");
             grid(87, 3, "x");
         },
         true, "x"},
        {"order 95: VISA and the card suffix", 3, 95,
         [&] {
             // The first two characters are the card code, in either case: "b4" gives VISA here
             // and "B3" gives AMEX in the payments row. The suffix is added from entry 365 of
             // record 5.
             grid(95, 3, "b4 0000");
             CFIndexSet(5, 365, " 1234");
         },
         true, "VISA 1234"},
        {"order 95: an unknown code keeps the text", 3, 95,
         [&] {
             // No name is known for this code, so the first word stands in its place and the
             // suffix still follows.
             grid(95, 3, "ZZ9");
             CFIndexSet(5, 365, " 1234");
         },
         true, "ZZ9 1234"},
        {"order 95: one character alone", 3, 95,
         [&] {
             // Too short for a code: the text stays as it is and the suffix is left off although
             // one is set.
             grid(95, 3, "Z");
             CFIndexSet(5, 365, " 1234");
         },
         true, "Z"},
        {"order 100 while the touch pad alone is drawn", 3, 100,
         [&] {
             grid(100, 3, "x");
             g_showtouchpadonly = 1;
         },
         false, ""},
        {"payments 95: no suffix", 4, 95,
         [&] {
             // The suffix is set here too, to show that the payments tab ignores it.
             grid(95, 4, "B3");
             CFIndexSet(5, 365, " 1234");
         },
         true, "AMEX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows set records, grid fields and mode switches freely, so these are put back before
        // each setup and not after it.
        CFIndexClear(-1);
        for (auto& row : gFD_A)
            row.fill({});
        g_pref_A[kPrefHideEmptyFields] = 0;
        gEM = 0;
        gLM = 0;
        g_showtouchpadonly = 0;
        gAT = int16_t(c.tab);
        CellLook look = red_box();
        // The tab number serves as the layer too. The cell is 100 high and 400 wide, to give the
        // address blocks room for several lines.
        place(c.cell, c.tab, make_rect(20, 20, 120, 420), look);
        c.setup();
        // For a hidden cell the expected text is not looked at.
        if (!c.drawn) {
            EXPECT_FALSE(drawn(c.cell, c.tab));
            continue;
        }
        EXPECT_TRUE(shows(c.cell, c.tab, c.shown));
    }
    gLM = 0;
    gEM = 0;
    g_showtouchpadonly = 0;
}

// Three repairs are checked: font number 2001 is replaced by kArialFont and stored back in row 0,
// size 0 is drawn as 12, and style 21 is drawn as plain.
TEST_F(FieldDrawing, FontNumberSizeAndStyleDefaults) {
    CellLook look;
    look.font = 2001; // an old number of Arial
    look.size = 0;
    look.style = 21;
    place(5, 3, make_rect(20, 20, 50, 300), look);
    set_field_cell(5, 3, "Espresso");
    EXPECT_TRUE(shows(5, 3, "Espresso"));
    EXPECT_EQ(font_at(5, 0, 3), kArialFont); // written back
    // The reference drew font kArialFont at size 0 and style 21 too; compare with the defaults.
    wipe();
    print_field(5, 1, 3);
    set_port(reference);
    wipe(reference);
    // Row 1 is the size and row 2 the style. The reference cell gets 12 and 0 outright, so equal
    // pixels prove that the defaults were used.
    font_at(5, 1, 99) = 12;
    font_at(5, 2, 99) = 0;
    set_field_cell(5, 99, "Espresso");
    gAT = kDocumentLayoutTab;
    print_field(5, 1, 99);
    gAT = kSalesOrderTab;
    set_port_window(1);
    EXPECT_TRUE(same_pixels(1, reference, make_rect(20, 20, 50, 300)));
}

TEST_F(FieldDrawing, BoxStylesAndFrames) {
    // Style 10: nothing painted, the background stays.
    CellLook none = red_box();
    none.box = 10;
    place(5, 3, make_rect(20, 20, 60, 120), none);
    print_field(5, 1, 3);
    EXPECT_EQ(at(50, 40), kWhite);

    // Plain erase, rounded: the corner stays white, the middle is red.
    CellLook rounded = red_box();
    rounded.shape = 4;
    place(6, 3, make_rect(80, 20, 140, 220), rounded);
    print_field(6, 1, 3);
    // The corner pixel of the rectangle lies outside the rounded shape, while the middle is
    // filled.
    EXPECT_EQ(at(20, 80), kWhite);
    EXPECT_EQ(at(120, 110), kRed);

    // A shaded box fills with a gradient and is framed in the shadow colour (cell 78).
    CellLook shaded = red_box();
    shaded.box = 11;
    shaded.frame = 4;
    // Cell 78 has an empty rectangle, so it is not drawn itself and only lends its colour to the
    // frame.
    place(78, 3, make_rect(0, 0, 0, 0), CellLook{kGreen});
    place(7, 3, make_rect(160, 20, 220, 220), shaded);
    print_field(7, 1, 3);
    EXPECT_EQ(at(20, 190), kGreen); // the frame
    // Two points of one column, near the top and near the bottom: in a flat fill they would be
    // equal.
    EXPECT_FALSE(at(120, 165) == at(120, 215));

    // Framed square in the text colour.
    CellLook framed = red_box();
    framed.frame = 4;
    framed.text = kBlue;
    place(8, 3, make_rect(240, 20, 280, 220), framed);
    print_field(8, 1, 3);
    // The frame is one pixel wide: x = 20 has the text colour and x = 21 already the ground.
    EXPECT_EQ(at(20, 260), kBlue);
    EXPECT_EQ(at(21, 260), kRed);
}

TEST_F(FieldDrawing, TheTipReceiptUnderlinesItsTwoCells) {
    // The print form is a shared global and is put back at the end, so later tests don't draw as
    // tip receipts.
    const int keep = g_invoice_print_form;
    for (int form : {8, 2}) {
        g_invoice_print_form = int16_t(form);
        for (int cell : {68, 71, 69}) {
            SCOPED_TRACE(cell);
            place(cell, 3, make_rect(20, 20, 40, 220));
            // With no text in the cell, ink below its bottom edge at 40 can only be the underline.
            // Cell 69 is the control: it gets no line on form 8 either.
            set_field_cell(cell, 3, "");
            wipe();
            print_field(int16_t(cell), 1, 3);
            bool line = ink(make_rect(41, 20, 44, 222)) > 0;
            EXPECT_EQ(line, form == 8 && cell != 69);
        }
    }
    g_invoice_print_form = int16_t(keep);
}

TEST_F(FieldDrawing, CommandCellHundredShowsNoCaption) {
    place(100, 12, make_rect(20, 20, 60, 220));
    // A label is stored so that the empty result shows it is being suppressed, not missing.
    set_field_label(100, 12, "Keypad");
    EXPECT_TRUE(shows(100, 12, ""));
}

// The same cell and text at size 24 are treated in two ways. The screen shrinks the type until one
// line fits the width; paper keeps the size and breaks the text into lines.
TEST_F(FieldDrawing, ScreenFitsTheTextPaperWrapsIt) {
    const std::string text = "A very long description of a sandwich with many fillings";
    CellLook look;
    look.size = 24;
    place(5, 3, make_rect(20, 20, 60, 180), look);
    set_field_cell(5, 3, text);
    // Screen: shrunk to fit the cell (insets: top 3, sides 5).
    print_field(5, 1, 3);
    Rect screen_ink = ink_box(make_rect(0, 0, 100, 300));
    // The cell less its insets: 20 + 3 = 23 at the top, and 180 - 5 = 175 at the right.
    EXPECT_GE(screen_ink.top, 23);
    EXPECT_LE(screen_ink.right, 175);
    // Paper: wrapped at full size into the cell less its insets, bottom up 1.
    int paper = create_offscreen_port(kPortWidth, kPortHeight);
    set_port(paper);
    wipe(paper);
    gAA = 0;
    print_field(5, 1, 3);
    set_port(reference);
    wipe(reference);
    text_font(kArialFont);
    text_size(24);
    set_fore_color(kBlack);
    // The expected wrapping is drawn directly into the cell less its insets: top 20 + 3, left 20 +
    // 5, bottom 60 - 1, right 180 - 5.
    text_box(text, make_rect(23, 25, 59, 175), TextJust::Left);
    EXPECT_TRUE(same_pixels(paper, reference, make_rect(0, 0, 100, 300)));
    gAA = 1;
    dispose_offscreen_port(paper);
}

TEST_F(FieldDrawing, MarginAndTabOrderShowBesideAWideItemField) {
    gAT = kItemsTab;
    gEM = 1;
    place(3, 1, make_rect(40, 20, 70, 220)); // 200 wide: the figure needs room beside it
    CFIndexSet(1, 3, "10.00");
    // A cost of 5 against a price of 10 leaves 5, or 50 percent of the price, which is the figure
    // expected beside the cell.
    CFIndexSet(4, 10, "5"); // cost
    CFIndexSet(4, 3, "10");
    print_field(3, 1, 1);
    // Starts at x = 220, the right edge of the cell, so the price inside it does not count.
    const Rect beside = make_rect(55, 220, 71, 320);
    EXPECT_GT(ink(beside), 0); // " 50"
    // The margin belongs to edit mode; with the mode off the strip must stay empty.
    gEM = 0;
    wipe();
    print_field(3, 1, 1);
    EXPECT_EQ(ink(beside), 0);

    // While the field order is being assigned, the number in row 5 of the cell's font table
    // appears in the same strip, even outside edit mode.
    g_assign_field_order = 1;
    font_at(3, 5, 1) = 4;
    wipe();
    print_field(3, 1, 1);
    EXPECT_GT(ink(beside), 0);
    g_assign_field_order = 0;
}

TEST_F(FieldDrawing, OutlineOnlyCellsAndLayoutOutlines) {
    CellLook outline;
    // A cell of this kind leaves the window untouched in normal use; layout mode draws its frame
    // but still leaves the middle empty.
    outline.kind = 6;
    place(5, 3, make_rect(20, 20, 60, 120), outline);
    print_field(5, 1, 3);
    EXPECT_EQ(ink(make_rect(0, 0, 100, 200)), 0);
    gLM = 1;
    print_field(5, 1, 3);
    EXPECT_EQ(at(20, 40), kRed);
    EXPECT_EQ(at(50, 40), kWhite);

    gOutineLayout = 1;
    // The cell has no red ground of its own, so red pixels must come from the outline and the
    // handle.
    place(6, 3, make_rect(80, 20, 120, 120));
    // The clicked cell also gets the resize handle, at its lower right corner, and its rectangle
    // is kept in g_last_rect.
    g_cell_clicked = 6;
    g_controlrect_clicked = 0;
    print_field(6, 1, 3);
    EXPECT_EQ(at(20, 100), kRed);  // the frame
    EXPECT_EQ(at(116, 116), kRed); // the resize handle
    EXPECT_EQ(g_last_rect, make_rect(80, 20, 120, 120));
    gOutineLayout = 0;
    g_cell_clicked = 0;
    gLM = 0;
}

TEST_F(FieldDrawing, TheNotAvailableTouchKeyTurnsRed) {
    gSM = 0;
    place(5, 13, make_rect(20, 20, 60, 220));
    // Entry 30 marks the key as not available when it holds text. It is read at each drawing, so
    // emptying it is enough to bring the normal ground back.
    g_array_A[30] = "1";
    print_field(5, 1, 13);
    // A point well to the right in the cell, so the test reads the ground and not a caption.
    EXPECT_EQ(at(200, 30), kRed);
    g_array_A[30].clear();
    wipe();
    print_field(5, 1, 13);
    EXPECT_EQ(at(200, 30), kWhite);
}

} // namespace
