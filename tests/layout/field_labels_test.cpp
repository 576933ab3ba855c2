// Labels beside, above and inside fields, on screen and paper, and the single-value drawers.
#include "layout_fixture.h"

#include "common/front_window.h"
#include "common/numbers.h"
#include "common/tab_numbers.h"
#include "common/toolbar_state.h"
#include "layout/field_drawing.h"
#include "layout/field_labels.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

#include <string>
#include <vector>

using namespace platform;
using namespace layout_test;

namespace {

// Checks label and single-value drawing by placing cells in the layout tables, calling the drawers
// and reading back pixels. The helpers pass the target rectangle through the global gLr, while the
// single-value tests use gRect. Expected texts are not read as characters: a second cell or layer
// is drawn into the reference port and the two images are compared. Globals such as gAA, gAT,
// g_currency and g_print steer the drawers, so tests that change them put a value back afterwards.
class FieldLabels : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        place(74, 3, make_rect(0, 0, 16, 60)); // label style: 16 high, black on white
        place(74, 1, make_rect(0, 0, 16, 60));
        place(74, 2, make_rect(0, 0, 16, 60));
    }
    // Draws the label of a cell placed at `field` with kind `kind`; the ink's bounding box.
    Rect label_ink(int kind, const Rect& field, bool paper, const std::string& label = "Qty") {
        CellLook look;
        look.kind = kind;
        place(5, 3, field, look);
        set_field_label(5, 3, label);
        // Paper gets an off-screen port with the window's dimensions, so the same field
        // coordinates and expected regions work for both outputs.
        int port = paper ? create_offscreen_port(kPortWidth, kPortHeight) : 1;
        set_port(port);
        wipe(port);
        gAA = paper ? 0 : 1;
        gLr = field;
        print_label(5, 3);
        // The box has to be measured before the off-screen port is disposed of below, and gAA goes
        // back to 1 so that later drawing counts as screen drawing again.
        Rect box = ink_box(make_rect(0, 0, kPortHeight, kPortWidth), port);
        gAA = 1;
        if (paper) dispose_offscreen_port(port);
        set_port_window(1);
        return box;
    }
    // True when the label of cell 5 on layer `layer` reads `text` (compared with a label drawn
    // from a cell whose stored label is that text).
    bool label_reads(int layer, const std::string& text) {
        gLr = make_rect(200, 200, 230, 400);
        wipe();
        print_label(5, int16_t(layer));
        // Layer 98 serves as scratch: it takes over the label style of cell 74 and the settings of
        // cell 5, so that only the text can make the two drawings differ.
        const int R = 98;
        for (int row = 0; row < kCellRows; ++row) {
            cell_at(74, row, R) = cell_at(74, row, layer);
            font_at(74, row, R) = font_at(74, row, layer);
            color_at(74, row, R) = color_at(74, row, layer);
        }
        // Row 3 is left at zero instead of copied. It holds the cell's format, and a barcode
        // format would make the reference draw the cell's value rather than the label stored
        // below.
        for (int row = 0; row < kWfieldRows; ++row)
            wfield_at(5, row, R) = row == 3 ? 0 : wfield_at(5, row, layer);
        set_field_label(5, R, text);
        const int keep = gAT;
        // The tab can change which text a label shows, so the reference is drawn under the
        // document layout tab and the caller's tab is put back straight afterwards.
        gAT = kDocumentLayoutTab;
        set_port(reference);
        wipe(reference);
        print_label(5, R);
        gAT = int16_t(keep);
        set_port_window(1);
        return same_pixels(1, reference, make_rect(0, 0, kPortHeight, kPortWidth));
    }
};

TEST_F(FieldLabels, PlacementByKindOnScreenAndPaper) {
    const Rect field = make_rect(200, 200, 230, 400);
    struct Case {
        int kind;
        bool paper;
        Rect region; // where the label's ink must lie
    };
    // With the field at left 200 and top 200, kind 1 must end by 194 on screen, 6 short of the
    // field, but by 197 on paper. Kind 2 must stay above the field, ending by 195 or 198. Kind 4
    // lies inside it, and kind 5 on screen may reach 19 past either side.
    const std::vector<Case> cases = {
        {1, false, make_rect(200, 0, 231, 194)},   {1, true, make_rect(160, 0, 231, 197)},
        {2, false, make_rect(170, 202, 195, 400)}, {2, true, make_rect(170, 202, 198, 400)},
        {3, false, make_rect(183, 200, 198, 400)}, {3, true, make_rect(183, 200, 198, 400)},
        {4, false, make_rect(202, 200, 228, 285)}, {4, true, make_rect(202, 206, 228, 300)},
        {5, false, make_rect(180, 181, 198, 419)}, {5, true, make_rect(180, 200, 197, 400)},
        {7, false, make_rect(175, 200, 198, 260)}, {8, true, make_rect(175, 200, 198, 260)},
        {9, false, make_rect(175, 200, 198, 400)}, {9, true, make_rect(175, 200, 198, 400)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.paper ? " paper" : " screen"));
        Rect ink = label_ink(c.kind, field, c.paper);
        // Stops here when nothing was drawn, since the bounds below only mean something for a real
        // ink box.
        ASSERT_FALSE(ink.empty());
        EXPECT_GE(ink.top, c.region.top);
        EXPECT_GE(ink.left, c.region.left);
        EXPECT_LE(ink.bottom, c.region.bottom);
        EXPECT_LE(ink.right, c.region.right);
    }
    for (int kind : {0, 6}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(label_ink(kind, field, false).empty());
    }
}

// The field starts at 40, too little room for this long text on its left. The label then begins at
// 1 instead of at a negative position, and its ink is cut off by 33, before the field.
TEST_F(FieldLabels, AKindOneLabelWithoutRoomStartsAtOne) {
    Rect ink = label_ink(1, make_rect(200, 40, 230, 200), false, "Quantity ordered");
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.left, 1);
    EXPECT_LE(ink.left, 2);
    EXPECT_LE(ink.right, 33);
}

TEST_F(FieldLabels, NoLabelAboveTheToolbarLineOrWhenBlank) {
    g_toolbar_top = 80;
    EXPECT_TRUE(label_ink(2, make_rect(90, 200, 120, 400), false).empty()); // 90 < 80 + 16
    // Pins the boundary: 96 equals 80 + 16, and a field exactly at that height still gets its
    // label.
    EXPECT_FALSE(label_ink(2, make_rect(96, 200, 126, 400), false).empty());
    g_toolbar_top = 0;
    CellLook look;
    look.kind = 2;
    place(5, 3, make_rect(200, 200, 230, 400), look);
    set_field_label(5, 3, "   ");
    gLr = make_rect(200, 200, 230, 400);
    wipe();
    print_label(5, 3);
    EXPECT_EQ(ink(make_rect(0, 0, kPortHeight, kPortWidth)), 0);
}

TEST_F(FieldLabels, ABarcodeIsLabelledWithItsValue) {
    CellLook look;
    look.kind = 2;
    look.format = 8;
    place(5, 3, make_rect(200, 200, 230, 400), look);
    set_field_label(5, 3, "Code");
    set_field_cell(5, 3, "A123");
    EXPECT_TRUE(label_reads(3, "A123"));
    // An empty value gives an empty label; the stored label "Code" does not come back as a
    // fallback.
    set_field_cell(5, 3, "");
    EXPECT_TRUE(label_reads(3, ""));
}

TEST_F(FieldLabels, EmployeesAndItemCaptionsRenameTheirCells) {
    CellLook look;
    look.kind = 2;
    gAT = kContactsTab;
    place(3, 2, make_rect(200, 200, 230, 400), look);
    set_field_label(3, 2, "Company");
    CFIndexSet(2, 13, "Employee");
    gLr = make_rect(200, 200, 230, 400);
    wipe();
    print_label(3, 2);
    int clerk = ink(make_rect(0, 0, kPortHeight, kPortWidth));
    CFIndexSet(2, 13, "Customer");
    wipe();
    print_label(3, 2);
    int company = ink(make_rect(0, 0, kPortHeight, kPortWidth));
    // Only the amount of ink is compared, so this shows that the label follows field 13 of list 2,
    // not which words were drawn.
    EXPECT_NE(clerk, company);

    gAT = kItemsTab;
    place(25, 1, make_rect(200, 200, 230, 400), look);
    set_field_label(25, 1, "Colour");
    CFIndexSet(1, 322, "Flavour");
    wipe();
    print_label(25, 1);
    int flavour = ink(make_rect(0, 0, kPortHeight, kPortWidth));
    // With the caption emptied the drawing must change again, so the label cannot still be using
    // "Flavour".
    CFIndexSet(1, 322, "");
    wipe();
    print_label(25, 1);
    EXPECT_NE(flavour, ink(make_rect(0, 0, kPortHeight, kPortWidth)));
    gAT = kSalesOrderTab;
}

TEST_F(FieldLabels, BoxCellsHaveNoLabelAndFieldsLoseTheirGridColumnFlag) {
    CellLook look;
    look.kind = 2;
    look.format = 100;
    place(5, 3, make_rect(200, 200, 230, 400), look);
    set_field_label(5, 3, "Box");
    gLr = make_rect(200, 200, 230, 400);
    print_label(5, 3);
    EXPECT_EQ(ink(make_rect(0, 0, kPortHeight, kPortWidth)), 0);

    look.format = 0;
    place(6, 3, make_rect(200, 200, 230, 400), look);
    set_field_label(6, 3, "Col");
    // The flag lives in the font table, and print_label itself clears it, so drawing a label also
    // changes stored layout data.
    font_at(6, 3, 3) = 1;
    print_label(6, 3);
    EXPECT_EQ(font_at(6, 3, 3), 0);
}

TEST_F(FieldLabels, TheFieldDrawerSkipsTheLabelOnceWhenAsked) {
    CellLook look;
    look.kind = 2;
    place(5, 3, make_rect(200, 200, 230, 400), look);
    set_field_label(5, 3, "Qty");
    g_noprint_label = 1;
    print_field(5, 1, 3);
    // The strip ends at 199, just above the field's top of 200, so the field's own contents cannot
    // count as label ink.
    EXPECT_EQ(ink(make_rect(150, 200, 199, 400)), 0);
    EXPECT_EQ(g_noprint_label, 0);
    print_field(5, 1, 3);
    EXPECT_GT(ink(make_rect(150, 200, 199, 400)), 0);
}

TEST_F(FieldLabels, OneFieldDrawsTheGivenTextInTheCellsLook) {
    CellLook look;
    look.back = kGreen;
    look.align = 3;
    // The cell's own rectangle is empty on purpose: print_onefield takes the position from gRect
    // and only the look from the cell.
    place(19, 4, make_rect(0, 0, 0, 0), look);
    gRect = make_rect(50, 50, 80, 250);
    print_onefield(19, 4, "12.50");
    EXPECT_EQ(at(60, 55), kGreen);
    // Green is passed as the ground colour so that only the text counts as ink. Its left edge must
    // lie past 150, the middle of 50 to 250.
    Rect ink_r = ink_box(gRect, 1, kGreen);
    EXPECT_GT(ink_r.left, 150); // right-justified
    EXPECT_EQ(fore_color(), kBlack);
    EXPECT_EQ(back_color(), kWhite);
    // A picture cell draws nothing.
    wfield_at(19, 3, 4) = 2;
    wipe();
    print_onefield(19, 4, "12.50");
    EXPECT_EQ(ink(gRect), 0);
}

TEST_F(FieldLabels, OneFieldValueFormatsMoneyByItsSize) {
    const std::string keep = g_currency;
    g_currency = "$";
    struct Case {
        std::string value, shown;
    };
    // Up to 1234.5 the sign touches the number. For 12345 and -3 the number is padded to ten
    // characters after the sign: two spaces before "12345.00", five before "-3.00".
    const std::vector<Case> cases = {
        {"4.5", "$4.50"},       {"12.5", "$12.50"},       {"999.5", "$999.50"},
        {"1234.5", "$1234.50"}, {"12345", "$  12345.00"}, {"-3", "$     -3.00"},
    };
    CellLook look;
    look.format = 3;
    place(5, 3, make_rect(0, 0, 0, 0), look);
    look.format = 0;
    place(6, 3, make_rect(0, 0, 0, 0), look);
    gRect = make_rect(50, 50, 80, 350);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        set_field_cell(5, 3, c.value);
        wipe();
        print_one_field(5, 1, 3);
        // Cell 6 has format 0 and holds the finished text, so it serves as the expected picture
        // for the money format of cell 5.
        set_field_cell(6, 3, c.shown);
        set_port(reference);
        wipe(reference);
        print_one_field(6, 1, 3);
        set_port_window(1);
        EXPECT_TRUE(same_pixels(1, reference, gRect));
    }
    g_currency = keep;
    EXPECT_EQ(t1, 50);
    EXPECT_EQ(r1, 350);
}

TEST_F(FieldLabels, TheSecondPriceZeroShowsTheFirst) {
    CellLook look;
    place(4, 1, make_rect(0, 0, 0, 0), look);
    place(6, 1, make_rect(0, 0, 0, 0), look);
    set_field_cell(3, 1, "2.75");
    set_field_cell(4, 1, "0");
    set_field_cell(6, 1, "2.75");
    gRect = make_rect(50, 50, 80, 350);
    print_one_field(4, 1, 1);
    set_port(reference);
    wipe(reference);
    print_one_field(6, 1, 1);
    set_port_window(1);
    EXPECT_TRUE(same_pixels(1, reference, gRect));
    // A second price other than zero must show itself. The wipe that follows is needed because the
    // earlier 2.75 would otherwise remain under the new text.
    set_field_cell(4, 1, "3.10");
    wipe();
    print_one_field(4, 1, 1);
    EXPECT_FALSE(same_pixels(1, reference, gRect));
}

TEST_F(FieldLabels, HereDrawsPlainTextOnScreenAndPaper) {
    gRect = make_rect(20, 20, 40, 300);
    text_font(kArialFont);
    text_size(12);
    set_fore_color(kBlack);
    print_here("Station 2");
    EXPECT_GT(ink(gRect), 0);
    EXPECT_GE(ink_box(gRect).left, 24); // theme text: 4 in
    g_print = 1;
    // Without this wipe the screen text would still be in the ink box and hide where the paper
    // text starts.
    wipe();
    print_here("Station 2");
    EXPECT_LT(ink_box(gRect).left, 24);
    g_print = 0;
}

} // namespace
