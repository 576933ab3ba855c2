// Label sheets: the label list of an order, sheets over pages, positions on standard, A4 and
// custom sheets, and barcodes kept inside their row.
#include "print_fixture.h"

#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/preference_numbers.h"
#include "common/print_state.h"
#include "common/report_state.h"
#include "layout/barcodes.h"
#include "layout/label_printing.h"
#include "layout/layout_state.h"
#include "layout/print_jobs.h"
#include "platform/draw.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <algorithm>

using namespace print_test;
using layout_test::CellLook;
using platform::make_rect;

namespace {

class Labels : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        item("W-1", "Widget", "12");
        item("G-2", "Gadget", "4");
        searchfolder(0, kItemFolder, 0);
        g_labeldatabase = 1;
        g_print_from_where = 0;
        set_field_cell(1, 1, "W-1"); // the item in front
    }

    void item(const std::string& id, const std::string& description, const std::string& stock) {
        CFIndexClear(9);
        CFIndexSet(9, 1, id);
        CFIndexSet(9, 2, description);
        CFIndexSet(9, 9, stock);
        ASSERT_EQ(save_list(9, id, kItemFolder), 0);
        CFIndexClear(9);
    }

    // The design: cell 2 (the description) on a red ground, at the label's corner; stored
    // designs are 115 lower and 85 further right than on the sheet.
    void design(int format, bool stored = false) {
        const int v = stored ? 115 : 0, h = stored ? 85 : 0;
        place(2, kLabelLayer, make_rect(v, h, v + 20, h + 120),
              CellLook{.back = layout_test::kRed});
        g_label_format = int16_t(format);
    }

    // Draws one sheet into an off-screen port as large as a page at 50 %.
    int draw_sheet(int format, int labels) {
        design(format);
        const int port = platform::create_offscreen_port(1240, 1600);
        platform::set_port(port);
        platform::fill_rect(make_rect(0, 0, 1600, 1240), layout_test::kWhite);
        g_total_labels_printed = labels;
        print_barcodes(int16_t(format), labels);
        return port;
    }

    // The top left of each red label found along a row at y, from x = 0.
    std::vector<int> reds_along(int port, int y) {
        std::vector<int> lefts;
        bool inside = false;
        for (int x = 0; x < 1240; ++x) {
            const bool red = at(x, y, port) == layout_test::kRed;
            if (red && !inside) lefts.push_back(x);
            inside = red;
        }
        return lefts;
    }

    void print_labels(int format, int labels, int pages) {
        design(format, true);
        ASSERT_EQ(put_layout_record(kLabelLayer, 1 + format, kLabelLayoutFile), 0);
        g_scale = 50;
        g_total_labels_printed = labels;
        g_label_copies = int16_t(labels);
        g_print_label_pages = int16_t(pages);
        gprintRoutine = kPrintLabelSheet;
        g_selectedprinter = 1;
        newPrint(" Labels", 0);
    }

    static int count(const std::string& text, const std::string& word) {
        int n = 0;
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            ++n;
        return n;
    }
};

TEST_F(Labels, TheLabelListOfAnOrderHasOneLabelPerUnitSold) {
    start_order(3);
    add_line(1, "W-1", "Widget", 1, 3);
    add_line(2, "NOPE", "Unknown", 1, 2); // not in the item table
    add_line(3, "G-2", "Gadget", 1, 0);
    add_line(4, "G-2", "Gadget", 1, -1); // a return
    add_line(5, "G-2", "Gadget", 1, 1);
    fill_label_array(20);
    ASSERT_EQ(g_label_copies, 4);
    EXPECT_EQ(g_bar_label_A[1], "W-1");
    EXPECT_EQ(g_bar_label_A[3], "W-1");
    EXPECT_EQ(g_bar_label_A[4], "G-2");
}

TEST_F(Labels, ThirtyFiveLabelsOnFormatOneTakeTwoPages) {
    print_labels(1, 35, 2);
    ASSERT_EQ(jobs().size(), 1u);
    ASSERT_EQ(pdf_pages(last_pdf()), 2);
    EXPECT_EQ(count(pdf_text(last_pdf(), 1), "Widget"), 30);
    EXPECT_EQ(count(pdf_text(last_pdf(), 2), "Widget"), 5);
    EXPECT_EQ(g_last_label, 1);      // the next label: second row
    EXPECT_EQ(g_last_label_line, 2); // third column
    EXPECT_EQ(g_scale, 100);
}

TEST_F(Labels, AStoredDesignKeepsItsColours) {
    // Components with the high bit set come back negative from a layout file; they still mean
    // full red, not none.
    print_labels(1, 1, 1);
    const int port = platform::create_offscreen_port(612, 792);
    platform::set_port(port);
    const int picture = platform::load_picture(pdf_png(last_pdf(), 1, 72));
    ASSERT_NE(picture, 0);
    platform::draw_picture(picture, make_rect(0, 0, 792, 612));
    platform::release_picture(picture);
    // The first label's description box: 18 points of margin, then (20, 50) units at 50 %.
    EXPECT_EQ(at(18 + 10 + 3, 18 + 25 + 8, port), layout_test::kRed);
    platform::dispose_offscreen_port(port);
}

TEST_F(Labels, APrintContinuesWhereTheLastSheetStopped) {
    g_last_label = 1;
    g_last_label_line = 2;
    g_last_label_position = 5;
    g_label_margin = 10;
    g_label_top_margin = 6;
    const int port = draw_sheet(1, 2);
    // Row 2, column 3 first; then the first label of row 3.
    EXPECT_EQ(reds_along(port, 50 + 144 + 6 + 5), std::vector<int>{805 + 10});
    EXPECT_EQ(reds_along(port, 50 + 2 * 144 + 6 + 5), std::vector<int>{20 + 10});
    platform::dispose_offscreen_port(port);
}

TEST_F(Labels, RegionsWithA4SheetsPrintFortyLabelsOnFormatOne) {
    g_pref_A[kPrefRegion] = 3;
    const LabelSheet sheet = label_sheet(1);
    EXPECT_EQ(sheet.columns * sheet.rows, 40);
    const int port = draw_sheet(1, 5);
    EXPECT_EQ(reds_along(port, 119 + 5), (std::vector<int>{48, 323, 600, 878}));
    EXPECT_EQ(reds_along(port, 260 + 5), std::vector<int>{48});
    platform::dispose_offscreen_port(port);
}

TEST_F(Labels, FormatThreeIgnoresTheLeftMargin) {
    g_label_margin = 40;
    const int port = draw_sheet(3, 3);
    EXPECT_EQ(reds_along(port, 55), std::vector<int>{20});
    EXPECT_EQ(g_total_labels_printed, 2) << "one label per page";
    platform::dispose_offscreen_port(port);
}

TEST_F(Labels, ABarcodeTallerThanTheRowIsCutAtTheRowPitch) {
    place(1, kLabelLayer, make_rect(0, 0, 400, 300), CellLook{.format = 8});
    g_penwidth = 1;
    const int port = draw_sheet(4, 1);                 // rows 72 apart
    // The start symbol's first bar, after the quiet zone of ten narrow elements.
    EXPECT_EQ(at(20 + 10, 100, port), layout_test::kBlack);
    EXPECT_EQ(at(20 + 10, 50 + 72 - 1, port), layout_test::kBlack);
    // Below the row only the text line under the bars is drawn.
    EXPECT_EQ(ink(make_rect(50 + 72 + 30, 0, 50 + 400, 330), port), 0);
    platform::dispose_offscreen_port(port);
}

TEST_F(Labels, CustomSheetsTakeTheirStoredGeometry) {
    g_customlabel_columns = 2;
    g_customlabel_rows = 3;
    g_customlabel_height = 1.5 * 144;
    g_customlabel_width = 3 * 144;
    g_customlabel_vspacing = 10;
    g_customlabel_hspacing = 20;
    const LabelSheet sheet = label_sheet(7);
    EXPECT_EQ(sheet.pitch, 226);
    EXPECT_EQ(sheet.column_left, (std::vector<int>{0, 452}));
    const int port = draw_sheet(7, 3);
    EXPECT_EQ(reds_along(port, 5), (std::vector<int>{0, 452}));
    EXPECT_EQ(reds_along(port, 226 + 5), std::vector<int>{0});
    platform::dispose_offscreen_port(port);
}

TEST_F(Labels, ContactLabelsShowTheirOwnPicture) {
    g_labeldatabase = 2;
    CFIndexClear(9);
    CFIndexSet(9, 1, "C-7");
    ASSERT_EQ(save_list(9, "C-7", kContactFolder), 0);
    set_field_cell(1, 2, "C-7");
    set_field_cell(1, 2, "SOMEONE-ELSE"); // the contact in front is another one
    g_print_from_where = 1;
    g_browser_report = 2;
    g_bar_label_A[1] = "C-7";
    picture_file(kPictureFolder, "C-7.jpg");
    place(39, kLabelLayer, make_rect(30, 0, 70, 40), CellLook{.format = 2});
    const int port = draw_sheet(1, 1);
    EXPECT_GT(ink(make_rect(50 + 30, 20, 50 + 70, 60), port), 400);
    platform::dispose_offscreen_port(port);
}

} // namespace
