// The order lines area: its geometry from the row template and the frame, the first line shown,
// the cells of a row (number formats, notes, line numbers, the selected band), the headings, the
// grid and border, and the note under an order that is not open.
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "orders/order_window_fixture.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "layout/layout_state.h"
#include "orders/order_lines_area.h"
#include "orders/order_list_cells.h"
#include "platform/draw.h"
#include "storage/cell_tables.h"
#include "storage/preferences.h"

using namespace order_window_test;
using platform::make_rect;
using platform::Rect;

namespace {

// The tests change one thing in a common picture, paint the list, then check either the geometry
// globals or the pixels. Nothing is repainted on its own: after a change to a line, a colour or a
// mode, print_repeating_list must be called again before looking.
class LinesArea : public OrderWindowTest {
protected:
    void SetUp() override {
        OrderWindowTest::SetUp();
        open_window(1, 640, 480);
        lines_layout(3);
        // 1 is an open order, the one status for which no note is written below the lines.
        g_orderstatus = 1;
    }
    // Row r's rectangle in column c after a paint.
    Rect cell_rect(int c, int r) {
        // g_position_A holds the bottom of a row, so the top is one line height higher. With
        // 20-pixel rows starting at 100, row 2 ends at 140 and gives the range 122 to 138. The
        // trimmed edges keep neighbouring grid lines from counting as ink. Columns are read from
        // layer 3, so this does not serve the layer 7 tests.
        int top = g_position_A[size_t(r)] - g_line_height;
        return make_rect(top + 2, cell_at(c, 1, 3) + 1, g_position_A[size_t(r)] - 2,
                         cell_at(c, 3, 3));
    }
};

// The fit is the usable frame height divided by the line height: (400 - 100) / 20 = 15, and 300 /
// 30 = 10. A frame with no bottom, or one reaching 480 in the 480-pixel window, ends at 460, which
// gives 360 / 20 = 18. The two special cases leave this rule: the form fits the rows of its order,
// and the receipt goes up to 200 where the window alone would give 36.
TEST_F(LinesArea, GeometryFollowsTheRowTemplateAndTheFrame) {
    struct Case {
        const char* what;
        int template_height, frame_top, frame_bottom, layer;
        int print_form, receipt_pref, lines;
        int line_height, band, fit, order_rows;
    } cases[] = {
        {"a 20-pixel template fits 15 rows in its frame", 20, 100, 400, 3, 0, 0, 3, 20, 20, 15, 3},
        {"a 30-pixel row keeps a 20-pixel heading band", 30, 100, 400, 3, 0, 0, 3, 30, 20, 10, 3},
        {"a frame below the window ends the rows 20 above its bottom", 20, 100, 480, 3, 0, 0, 3, 20,
         20, 18, 3},
        {"a frame without a bottom does the same", 20, 100, 0, 3, 0, 0, 3, 20, 20, 18, 3},
        {"a low template counts as 10 pixels", 4, 100, 400, 3, 0, 0, 3, 10, 10, 30, 3},
        {"an order without lines still has one row on a form", 20, 100, 400, 93, 0, 0, 0, 20, 20, 1,
         1},
        {"a tall receipt fits at most 200 rows", 10, 100, 0, 3, 1, 4, 200, 10, 10, 200, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The row template is field 80 on the layer itself, while the frame is field 79 on the
        // layer ten higher, so layer 3 takes its frame from layer 13.
        place(80, c.layer, make_rect(0, 20, c.template_height, 50), Look{kGrey, kWhite, 1});
        place(79, c.layer + 10, make_rect(c.frame_top, 20, c.frame_bottom, 620));
        order_lines(c.lines);
        gAT = kSalesOrderTab;
        g_print_form = int16_t(c.print_form);
        g_pref_A[kPrefReceiptPrinter] = c.receipt_pref;
        print_grid_calcsize(int16_t(c.layer));
        EXPECT_EQ(g_line_height, c.line_height);
        EXPECT_EQ(g_bottom_invoice - g_top_invoice, c.band);
        EXPECT_EQ(g_line_fit, c.fit);
        EXPECT_EQ(g_max_lines, c.fit);
        // The order's height follows its own lines, not the rows that fit: three lines of 20
        // pixels give 60 even where 15 rows have room.
        EXPECT_EQ(g_order_height, c.line_height * c.order_rows);
        EXPECT_EQ(g_start_invoice_pos, c.frame_top);
        EXPECT_EQ(g_position_A[1], c.frame_top + c.line_height);
        // Positions run on to row 200 whatever the fit; with a top of 100 and 20-pixel rows the
        // last one is 4100.
        EXPECT_EQ(g_position_A[200], c.frame_top + 200 * c.line_height);
        EXPECT_EQ(g_invoice_area, c.frame_top + c.fit * c.line_height);
        EXPECT_EQ(g_right_invoice, 620);
        // Index 2 of a cell is its bottom. The template was placed at the top of the window, so
        // this shows that the calculation moved it down until it ends where the rows begin.
        EXPECT_EQ(cell_at(80, 2, c.layer), c.frame_top) << "the template sits on the frame";
        if (c.layer >= 91) {
            EXPECT_EQ(cell_at(79, 2, c.layer + 10), c.frame_top + g_order_height)
                << "a form's frame grows with the order";
        }
        // Both are put back so that neither setting outlasts the table; OrderTest::SetUp does not
        // reset g_print_form.
        g_print_form = 0;
        g_pref_A[kPrefReceiptPrinter] = 0;
    }
}

TEST_F(LinesArea, FirstLineShown) {
    struct Case {
        const char* what;
        int lines, frame_bottom, start, adding, expected;
    } cases[] = {
        {"25 lines in 10 rows while adding show lines 16-25", 25, 300, 0, 1, 15},
        {"without adding the scroll position stays", 25, 300, 3, 0, 3},
        {"a start past the last line goes back to the top", 5, 300, 180, 0, 0},
        {"a start of 230 is reset to 0", 25, 300, 230, 0, 0},
        {"a negative start is reset to 0", 25, 300, -4, 0, 0},
        {"a short order while adding starts at the top", 4, 300, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        place(79, 13, make_rect(100, 20, c.frame_bottom, 620));
        order_lines(c.lines);
        g_start_line = int16_t(c.start);
        g_addingitems = int16_t(c.adding);
        print_repeating_list(3);
        EXPECT_EQ(g_start_line, c.expected);
    }
}

// Cell 101 keeps the painted list's rectangle as top, left, bottom, right. Layout mode has to
// overwrite it and not just leave it alone, or the rectangle of the previous paint would go on
// catching clicks.
TEST_F(LinesArea, ListRectangleIsKeptForHitTestingAndZeroedInLayoutMode) {
    order_lines(3);
    print_repeating_list(3);
    EXPECT_EQ(cell_at(101, 0, 3), 100);
    EXPECT_EQ(cell_at(101, 1, 3), g_left_invoice + 1);
    EXPECT_EQ(cell_at(101, 2, 3), g_invoice_area + 3);
    EXPECT_EQ(cell_at(101, 3, 3), 620);
    gLM = 1;
    print_repeating_list(3);
    EXPECT_EQ(cell_at(101, 0, 3), 0);
    EXPECT_EQ(cell_at(101, 3, 3), 0);
}

TEST_F(LinesArea, ZeroAmountsAndQuantitiesShowEmpty) {
    order_lines(2);
    // Price and amount stand in fields 3 and 4 and the quantity in field 9. The entry is replaced
    // directly, so the line must be parsed again before the paint can show it.
    CFIndexSet(g_invoice_array, 2, "L2\tFree sample\t 0\t 0\t\t\t\t\t 3\t\r");
    parse_list_data(2, 0);
    print_repeating_list(3);
    EXPECT_GT(ink(cell_rect(43, 1)), 0) << "a price of 1.00 shows";
    EXPECT_EQ(ink(cell_rect(43, 2)), 0) << "a zero price shows empty";
    EXPECT_EQ(ink(cell_rect(44, 2)), 0) << "a zero amount shows empty";
    EXPECT_GT(ink(cell_rect(40, 2)), 0) << "a quantity of 3 shows";

    // Without wiping, the 3 painted before could still be there and be taken for the new quantity.
    wipe();
    CFIndexSet(g_invoice_array, 2, "L2\tFree sample\t 0\t 0\t\t\t\t\t 0\t\r");
    parse_list_data(2, 0);
    print_repeating_list(3);
    EXPECT_EQ(ink(cell_rect(40, 2)), 0) << "a zero quantity shows empty";
}

TEST_F(LinesArea, NoteRowsLineNumbersAndTheSelectedBand) {
    // Blue and green set the template apart from white rows, black text and the red band, so a
    // single pixel tells which of its colours was used.
    place(80, 3, make_rect(80, 20, 100, 50), Look{kBlue, kGreen, 1});
    order_lines(3);
    // A note line has no id, and its text starts with two asterisks.
    CFIndexSet(g_invoice_array, 2, "\t** keep it cold\t 0\t 0\t\t\t\t\t 0\t\r");
    parse_list_data(2, 0);
    g_line_selected_A[3] = 1;
    print_repeating_list(3);

    const Rect note = cell_rect(42, 2);
    // The sample lies close to the top right corner, away from the start of the text, so that it
    // meets the background and not a letter.
    EXPECT_EQ(at(note.right - 3, note.top + 1), kGreen)
        << "a note row lies on the list's text colour";
    EXPECT_EQ(at(cell_rect(42, 1).right - 3, cell_rect(42, 1).top + 1), kWhite);

    const Rect band = cell_rect(42, 3);
    // The band's (65535, 1, 1) shows as pure red in the port's 8-bit colours.
    EXPECT_EQ(at(band.right - 3, band.top + 1), kRed) << "a selected row is a red band";
    EXPECT_EQ(at(cell_rect(43, 3).left + 1, cell_rect(43, 3).top + 1), kRed);
    EXPECT_EQ(at(cell_rect(42, 1).right - 3, cell_rect(42, 1).top + 1), kWhite) << "not selected";
    int dark = 0;
    for (int y = band.top; y < band.bottom; ++y)
        for (int x = band.left; x < band.right; ++x) {
            platform::RGBColor c = at(x, y);
            // Channels run up to 65535. Asking for all three below 20000 accepts softened edges of
            // black letters but not the band, whose red is at full strength.
            if (c.red < 20000 && c.green < 20000 && c.blue < 20000) ++dark;
        }
    EXPECT_GT(dark, 0) << "its text keeps the column's own (black) colour";

    // Line numbers: drawn in the template's colours swapped, only with a field kind.
    const Rect number = make_rect(cell_rect(42, 1).top, g_left_invoice + 3, cell_rect(42, 1).bottom,
                                  cell_at(80, 3, 3));
    EXPECT_EQ(at(number.left + 1, number.top + 1), kGreen);
    EXPECT_GT(ink(number, 1, kGreen), 0);
    wipe();
    // The field kind is taken away and nothing else changes, so an empty strip after the second
    // paint can only come from that.
    wfield_at(80, 0, 3) = 0;
    print_repeating_list(3);
    EXPECT_EQ(ink(number), 0);
}

// Columns 51 to 57 pair with the item fields in the order listed: 51 shows the label of field 18,
// and 57 that of field 10.
TEST_F(LinesArea, HeadingsOfTheCompanionColumnsComeFromTheItemLabels) {
    const int fields[] = {18, 24, 25, 3, 12, 9, 10};
    Look grid;
    grid.grid = true;
    for (int k = 0; k < 7; ++k) {
        set_field_label(fields[k], kItemsLayer, "Item field " + std::to_string(fields[k]));
        // Each column starts with a heading of its own, so the test passes only if painting
        // replaces it.
        place(51 + k, 3, make_rect(0, 500 + k, 20, 510 + k), grid, "own");
    }
    order_lines(1);
    print_repeating_list(3);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(field_label(51 + k, 3), "Item field " + std::to_string(fields[k]));
}

TEST_F(LinesArea, ColumnsOutsideTheListAndEmptyHeadingsDrawNoGridLine) {
    Look grid;
    grid.grid = true;
    place(45, 3, make_rect(0, 4500, 20, 4560), grid, "Far away");
    place(46, 3, make_rect(0, 0, 20, 40), grid, "Left of the list");
    set_field_label(44, 3, "");
    order_lines(2);
    print_repeating_list(3);
    // Columns 45 and 46 lie outside the list and 44 has lost its heading, which leaves 40, 42 and
    // 43.
    EXPECT_EQ(g_grid_col, 3) << "quantity, description and price; not the empty heading";
    // Grid lines run one pixel outside their column: left edge minus 1, right edge plus 1. The
    // first index is the column's place among those drawn, the second the side.
    EXPECT_EQ(g_row_A[1][1], cell_at(40, 1, 3) - 1);
    EXPECT_EQ(g_row_A[3][3], cell_at(43, 3, 3) + 1);
    EXPECT_EQ(cell_at(45, 1, 3), 4500) << "left where it was dragged";
    // Painting stretches the cell of a drawn column over the full height of the list, while column
    // 45 above keeps its place.
    EXPECT_EQ(cell_at(43, 0, 3), g_top_line) << "a drawn column spans the list";
    EXPECT_EQ(cell_at(43, 2, 3), g_invoice_area);
}

// Printed (plain text), a left-aligned heading keeps clear of the grid line at its column's left.
TEST_F(LinesArea, PlainLeftHeadingStartsRightOfItsGridLine) {
    lines_layout(7);
    order_lines(2);
    gAA = 0;
    wipe();
    print_repeating_list(7);
    // The column's left grid line is one pixel before its left edge. The search starts two pixels
    // before that line, so a heading written over it would be noticed.
    const int line = cell_at(42, 1, 7) - 1;
    int first_heading_ink = 32767;
    for (int y = g_top_line - 2; y < g_top_line + 18; ++y)
        for (int x = line - 2; x < line + 60; ++x)
            if (at(x, y) == kWhite) first_heading_ink = std::min(first_heading_ink, x);
    // The first white pixel may come at line + 3 at the earliest, which leaves two clear pixels
    // after the grid line.
    EXPECT_GE(first_heading_ink, line + 3) << "the grid line is at " << line;
}

TEST_F(LinesArea, BorderOnTheCustomerLayoutButNotOnTheOrderTab) {
    order_lines(2);
    print_repeating_list(3);
    const int x = g_left_invoice;
    // Halfway down the rows, so that a sample at the side meets the vertical border and not a
    // corner or the heading's rule.
    const int y = (g_start_invoice_pos + g_invoice_area) / 2;
    EXPECT_EQ(at(x, y), kWhite) << "no border on layer 3";

    lines_layout(7);
    wipe();
    print_repeating_list(7);
    EXPECT_EQ(at(g_left_invoice, y), kBlack) << "a border on layer 7";
    EXPECT_EQ(at(g_right_invoice - 2, y), kBlack);
    // The heading's rule meets the border and stops there.
    const int rule = cell_at(80, 2, 7) - 1;
    EXPECT_EQ(at(g_right_invoice - 3, rule), kBlack);
    EXPECT_EQ(at(g_right_invoice - 1, rule), kWhite) << "past the border";

    wfield_at(79, 4, 7) = 10; // frame style "none": no grid lines and no border
    wipe();
    print_repeating_list(7);
    EXPECT_EQ(at(g_left_invoice, y), kWhite);
    EXPECT_EQ(at(cell_at(42, 1, 7) - 1, y), kWhite);
}

TEST_F(LinesArea, NoteUnderAnOrderThatIsNotOpen) {
    lines_layout(7);
    // Rows 3 to 5 are the three channels of the text colour; all zero gives black, which counts as
    // ink on the white page.
    for (int row = 3; row < 6; ++row)
        color_at(80, row, 7) = 0; // the note is written in the list's text colour
    // The frame style without border or grid leaves the note as the only thing that can put ink
    // below the lines.
    wfield_at(79, 4, 7) = 10;
    order_lines(2);
    const Rect below = make_rect(142, 25, 395, 615);

    g_orderstatus = 1;
    print_repeating_list(7);
    EXPECT_EQ(ink(below), 0) << "an open order has no note";

    wipe();
    g_orderstatus = 0;
    print_repeating_list(7);
    const Rect ready = ink_box(below);
    EXPECT_FALSE(ready.empty()) << "\" Ready to Start a New Order \"";

    wipe();
    g_orderstatus = 2;
    print_repeating_list(7);
    const Rect posted = ink_box(below);
    EXPECT_FALSE(posted.empty());
    // The tops of the two ink boxes are compared with a margin and not exactly, since the two
    // texts need not have letters of the same height.
    EXPECT_GT(posted.top, ready.top + 20) << "the posted note begins two lines down";

    // The status is still 2, which drew a note a moment ago, so an empty area now shows that
    // layout mode alone holds it back.
    gLM = 1;
    wipe();
    print_repeating_list(7);
    EXPECT_EQ(ink(below), 0) << "layout mode shows no note";
}

} // namespace
