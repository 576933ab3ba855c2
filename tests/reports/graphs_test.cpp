// Bar graphs drawn into an off-screen port, window 40 and a printed page, checked by their
// pixels: scales and labels, bars, the dotted grid, small plots, the hourly graph and data the
// scale cannot hold.
#include "common/dates.h"
#include "support/fixture.h"
#include "support/print_capture.h"

#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "platform/draw.h"
#include "platform/print.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "records/record_windows.h"
#include "reports/graphs.h"
#include "shell/resets.h"
#include "storage/cell_tables.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using platform::RGBColor;

constexpr RGBColor kPaper{65535, 65535, 52000}; // the cell's background
constexpr RGBColor kInk{0, 0, 65535};           // the cell's text: axes, labels, bars
constexpr int kCell = 35;

// Ink: the text colour, or text drawn in it blended with the paper or white.
bool is_ink(const RGBColor& c) {
    // Blue must lead red by more than 8000. An even blend of kInk and kPaper has red near 32767
    // and blue near 58767, so it counts, while paper (blue below red) and any grey or white (blue
    // equal to red) do not. The sum is done in int, so a high red value cannot wrap around.
    return c.blue > c.red + 8000;
}

// Each channel may differ by less than 4096. The larger value is taken first in the subtraction,
// so the difference is never negative.
bool same(const RGBColor& a, const RGBColor& b) {
    auto near = [](uint16_t x, uint16_t y) { return (x > y ? x - y : y - x) < 4096; };
    return near(a.red, b.red) && near(a.green, b.green) && near(a.blue, b.blue);
}

// A test fills the record cache, lets the graph code draw, and then reads pixels back at places
// worked out from gGr, the layout that the drawing leaves behind. Most tests go through draw_cell
// and the off-screen port; those that open a window read the window's pixels instead.
class GraphsTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        reset_all_topics();
        // Month names are stored from index 1 to 36 and repeat after twelve, so entry 13 is "Jan"
        // again.
        for (int m = 0; m < 36; ++m)
            g_month_A[size_t(m + 1)] =
                std::vector<std::string>{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}[size_t(m % 12)];
        // Both layers get the same colours and font size, because the hourly test runs on the
        // sales order tab and the others on the items tab. Rows 0 to 2 are the background's red,
        // green and blue, rows 3 to 5 the text's.
        for (int layer : {kItemsLayer, kSalesOrderLayer}) {
            color_at(kCell, 0, layer) = kPaper.red;
            color_at(kCell, 1, layer) = kPaper.green;
            color_at(kCell, 2, layer) = kPaper.blue;
            color_at(kCell, 3, layer) = kInk.red;
            color_at(kCell, 4, layer) = kInk.green;
            color_at(kCell, 5, layer) = kInk.blue;
            font_at(kCell, 1, layer) = 12;
        }
        set_field_label(kCell, kItemsTab, "");
        gAT = kItemsTab;
        CFIndexClear(kItemsTab);
    }
    void TearDown() override {
        // The port number 0 means that no port is held, so a test that made none leaves nothing to
        // dispose of here.
        if (port != 0) platform::dispose_offscreen_port(port);
        if (platform::window_exists(kGraphWindow)) platform::close_window(kGraphWindow);
        reset_all_topics();
        TempHome::TearDown();
    }

    // Draws the record's kind-0 history into cell 35 (left, top, right, bottom) of a 600 x 400
    // page; `values` fill entries 101, 102, ...
    void draw_cell(const std::vector<std::string>& values, int left, int top, int right,
                   int bottom) {
        for (size_t k = 0; k < values.size(); ++k)
            CFIndexSet(kItemsTab, long(101 + k), values[k]);
        // The cell table stores top, left, bottom, right, while this helper takes left, top,
        // right, bottom. Swapping two of these would still compile and would draw the graph
        // elsewhere.
        cell_at(kCell, 0, kItemsLayer) = int16_t(top);
        cell_at(kCell, 1, kItemsLayer) = int16_t(left);
        cell_at(kCell, 2, kItemsLayer) = int16_t(bottom);
        cell_at(kCell, 3, kItemsLayer) = int16_t(right);
        // The new port replaces the number held in the member, so a test that draws more than once
        // has to dispose of the earlier port first.
        port = platform::create_offscreen_port(600, 400);
        // The port must be current before the background is set and erased, or the paper colour
        // would go to another port. The rectangle is again top, left, bottom, right: 400 high and
        // 600 wide.
        platform::set_port(port);
        platform::set_back_color(kPaper);
        platform::erase_rect(platform::make_rect(0, 0, 400, 600));
        graph_item_data_in_cell(kCell, 0);
    }

    RGBColor at(int x, int y) {
        RGBColor c{};
        platform::port_pixel(port, x, y, c);
        return c;
    }
    // Ink pixels in a box (left <= x < right, top <= y < bottom).
    int ink_in(int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += is_ink(at(x, y));
        return n;
    }
    // Returns -1 when the box holds no ink, so a caller has to rule that out before comparing the
    // result with an upper limit.
    int rightmost_ink(int left, int top, int right, int bottom) {
        int last = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (is_ink(at(x, y))) last = std::max(last, x);
        return last;
    }

    // The plot of the graph last drawn.
    int plot_left() const { return gGr.bounds.left + gGr.x_margin; }
    // These helpers read gGr at the moment of the call, so they are meaningful only after a graph
    // has been drawn, and they follow the layout when it is drawn again at another size.
    int plot_bottom() const { return gGr.bounds.bottom - gGr.y_margin; }
    int plot_height() const { return gGr.bounds.bottom - gGr.bounds.top - 2 * gGr.y_margin; }
    int plot_width() const { return gGr.bounds.right - gGr.bounds.left - 2 * gGr.x_margin; }
    int x_of(int k) const { return int(plot_left() + k * plot_width() / (gGr.x_max - gGr.x_min)); }
    // Ticks count upward from the axis: 0 is the axis itself and y_ticks is the top of the plot.
    // In a plot 297 high with 10 ticks they stand about 30 pixels apart, so a box 10 pixels high
    // below one tick holds one label.
    int tick_y(int i) const { return plot_bottom() - i * plot_height() / gGr.y_ticks; }

    int port = 0;
};

TEST_F(GraphsTest, MonthlyValuesScaleToTheNextTenAndDrawTheirBars) {
    draw_cell({"0.00", "45.00", "120.00"}, 10, 10, 560, 360);

    // Element 0 holds the scale's top and the data start at element 1. The largest value, 120,
    // plus a fifth of it gives 144, and the scale then ends at the next ten, 150.
    EXPECT_EQ(gToGraph_A[0], 144);
    EXPECT_EQ(gGr.y_min, 0);
    EXPECT_EQ(gGr.y_max, 150);
    ASSERT_EQ(gGr.y_ticks, 10);
    // The value labels 15 .. 150 stand left of the axis; the 0 label is empty.
    const int box_left = gGr.bounds.left + 2, box_right = gGr.bounds.left + 31;
    EXPECT_EQ(ink_in(box_left, tick_y(0), box_right, tick_y(0) + 10), 0);
    for (int i = 1; i <= 10; ++i)
        EXPECT_GT(ink_in(box_left, tick_y(i), box_right, tick_y(i) + 10), 3) << i;

    // The bar of element 3 (120) rises above the top of element 2's (45).
    const int mid_y = plot_bottom() - plot_height() * 100 / 150;
    // The bar of element k stands between x_of(k) and x_of(k + 1). The height for 100 lies between
    // 45 and 120, so one bar covers it and the other does not. The last check, 10 pixels above the
    // axis, shows that the shorter bar was drawn at all.
    EXPECT_TRUE(same(at((x_of(3) + x_of(4)) / 2, mid_y), kInk));
    EXPECT_FALSE(same(at((x_of(2) + x_of(3)) / 2, mid_y), kInk));
    EXPECT_TRUE(same(at((x_of(2) + x_of(3)) / 2, plot_bottom() - 10), kInk));
}

TEST_F(GraphsTest, GridLinesAreDottedInTheTextAndBackgroundColours) {
    draw_cell({"0.00", "45.00", "120.00"}, 10, 10, 560, 360);
    const int y = tick_y(1);
    // Three values were given, so period 8 has no bar that could cover the dots of the grid line.
    const int x = x_of(8) + 5; // between two period lines, clear of any bar
    const RGBColor a = at(x, y), b = at(x + 1, y);
    // The two flags must differ, which means exactly one of two neighbouring pixels is inked. A
    // solid line or a missing line would make them equal.
    EXPECT_TRUE(same(a, kInk) != same(b, kInk)) << "one dot of two";
    EXPECT_TRUE(same(a, kPaper) || same(b, kPaper));
}

TEST_F(GraphsTest, AnEmptyRecordShowsZeroToTenInTwoIntervalsWithoutBars) {
    // With no entries set there is no value to scale from, and the axis falls back to 0 to 10. Two
    // intervals put the first label at 5.
    draw_cell({}, 10, 10, 560, 360);
    EXPECT_EQ(gGr.y_max, 10);
    EXPECT_EQ(gGr.y_min, 0);
    EXPECT_EQ(gGr.y_ticks, 2);
    const int box_left = gGr.bounds.left + 2, box_right = gGr.bounds.left + 31;
    EXPECT_EQ(ink_in(box_left, tick_y(0), box_right, tick_y(0) + 10), 0);
    EXPECT_GT(ink_in(box_left, tick_y(1), box_right, tick_y(1) + 10), 3);
    // Nothing stands on the axis between the period lines.
    EXPECT_EQ(ink_in(x_of(1) + 2, plot_bottom() - 20, x_of(2) - 1, plot_bottom() - 1), 0);
}

TEST_F(GraphsTest, SmallPlotsThinTheirTicksAndShortenTheMonths) {
    struct Case {
        const char* name;
        int width, height; // of the plot
        int y_ticks, x_ticks;
        bool short_months;
    };
    // Each row but the first crosses one limit, so a changed tick count or label length can be
    // traced to that limit. The first row gives the same cell as the other tests: 10 + 468 + 80 +
    // 2 is 560 and 10 + 297 + 50 + 3 is 360.
    const Case cases[] = {
        {"wide and high", 468, 297, 10, 14, false},
        {"lower than 151", 468, 60, 4, 14, false},
        {"narrower than 310", 300, 297, 10, 14, true},
        {"narrower than 101", 90, 297, 10, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (port != 0) platform::dispose_offscreen_port(port);
        // The graph's bounds are the cell inset by 1, 2, 1 and 1; margins 40 and 25.
        draw_cell({"100.00"}, 10, 10, 10 + c.width + 80 + 2, 10 + c.height + 50 + 3);
        EXPECT_EQ(gGr.y_ticks, c.y_ticks);
        EXPECT_EQ(gGr.x_ticks, c.x_ticks);
        // The label check below measures the space from one tick to the next with 14 ticks. The
        // plot of 90 pixels has 3, so its case ends with the tick counts.
        if (c.x_ticks < 14) continue;
        // "Jan" under period 1 reaches past the 12-pixel box its first letter fits in.
        const int x = plot_left() + 1 * plot_width() / c.x_ticks;
        const int next = plot_left() + 2 * plot_width() / c.x_ticks;
        // In the plot 300 wide, ticks 1 and 2 stand at 21 and 42 from its left edge, and a
        // one-letter label has to end by 33. In the plot 468 wide they stand at 33 and 66, and
        // "Jan" has to reach past 45.
        const int last = rightmost_ink(x + 2, plot_bottom() + 10, next, plot_bottom() + 22);
        // Without this check a missing label would give -1 and pass as a short one.
        ASSERT_GE(last, 0);
        if (c.short_months)
            EXPECT_LE(last, x + 12);
        else
            EXPECT_GT(last, x + 12);
    }
}

TEST_F(GraphsTest, AMonthlyTextOfTwoCharactersIsGraphedAsZero) {
    // The length of the text decides, not its value: "12" has two characters and becomes 0, while
    // "120" has three and is kept. The count stays 36 although two entries are set.
    CFIndexSet(kItemsTab, 101, "12");
    CFIndexSet(kItemsTab, 102, "120");
    graph_item_data();
    EXPECT_EQ(gToGraph_A[1], 0);
    EXPECT_EQ(gToGraph_A[2], 120);
    EXPECT_EQ(gDataCount, 36);
    EXPECT_TRUE(platform::window_exists(kGraphWindow));
}

TEST_F(GraphsTest, DataTheScaleCannotHoldDrawsNoAxisAndNoBars) {
    // Values between -10 and 0 round both ends of the scale to 0.
    draw_cell(std::vector<std::string>(30, "-5.00"), 10, 10, 560, 360);
    // Equal ends leave a span of zero, which no value can be scaled by. The ink count therefore
    // covers the whole bounds, labels and axis included, and has to be 0.
    EXPECT_EQ(gGr.y_max, gGr.y_min);
    EXPECT_EQ(ink_in(gGr.bounds.left, gGr.bounds.top, gGr.bounds.right, gGr.bounds.bottom), 0);
}

TEST_F(GraphsTest, TheHourlyGraphLabelsHoursZeroTo23AndPlotsIndex24LastInWindow40) {
    // The current tab decides what show_graph draws: the hourly totals here, the item's history
    // when the items tab is current.
    gAT = kSalesOrderTab;
    g_hourly_totals_A[1] = 20;
    g_hourly_totals_A[24] = 50; // the hour 0
    g_hourly_visits_A[24] = 2;
    show_graph();
    ASSERT_TRUE(platform::window_exists(kGraphWindow));
    EXPECT_EQ(gDataCount, 24);
    EXPECT_EQ(gGr.title, "Hourly Sales $");
    // The largest total is 50, and a fifth more gives 60.
    EXPECT_EQ(gToGraph_A[0], 60);
    port = 0;
    // The fixture's ink_in reads the off-screen port, so the same count is made here on the
    // window's own pixels.
    auto ink = [&](int l, int t, int r, int b) {
        int n = 0;
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) {
                RGBColor c{};
                platform::port_pixel(kGraphWindow, x, y, c);
                n += is_ink(c);
            }
        return n;
    };
    const int label_top = plot_bottom() + 10;
    const int m = gGr.x_ticks;
    ASSERT_EQ(m, 26);
    // The position is worked out anew at each call from gGr, so the same lambda also serves the
    // check after the resize. It relies on the tick count still being m, which is read once.
    auto tick_x = [&](int j) { return plot_left() + j * plot_width() / m; };
    EXPECT_GT(ink(tick_x(0) + 3, label_top, tick_x(0) + 22, label_top + 12), 2) << "0";
    EXPECT_GT(ink(tick_x(23) + 3, label_top, tick_x(23) + 22, label_top + 12), 2) << "23";
    EXPECT_EQ(ink(tick_x(24) + 3, label_top, tick_x(24) + 22, label_top + 12), 0) << "no 24";
    // Element 24's bar stands between ticks 24 and 25, right of the last label.
    EXPECT_GT(ink(tick_x(24) + 3, plot_bottom() - 20, tick_x(25) - 2, plot_bottom() - 2), 20);

    // An update after a resize draws the same graph to the new size.
    platform::test_resize_window(kGraphWindow, 600, 400);
    platform::test_pump_events(20);
    // The graph is drawn again before gGr is read, since the bounds checked next come from the
    // latest drawing. At 600 by 400 they end 10 past the width, at 610, and 10 short of the
    // height, at 390.
    FormatWnd(kGraphWindow);
    EXPECT_EQ(gGr.bounds.right, 610);
    EXPECT_EQ(gGr.bounds.bottom, 390);
    EXPECT_GT(ink(tick_x(24) + 3, plot_bottom() - 20, tick_x(25) - 2, plot_bottom() - 2), 10);
    // The picture is saved only when the environment variable is set, and the test's result does
    // not depend on it.
    if (const char* dir = std::getenv("LORVIK_SHOT_DIR"))
        platform::test_save_window_png(kGraphWindow, std::string(dir) + "/graph_hourly.png");
}

TEST_F(GraphsTest, TheItemHistoryShowsInWindow40) {
    CFIndexSet(kItemsTab, 1, "TEA-1");
    // The values vary between 20 and 199 without a steady rise: k = 1 gives 57.00 and k = 5 gives
    // 25.00, because 185 leaves 5 after division by 180.
    for (int k = 1; k <= 36; ++k)
        CFIndexSet(kItemsTab, 100 + k, std::to_string(20 + (k * 37) % 180) + ".00");
    show_graph();
    ASSERT_TRUE(platform::window_exists(kGraphWindow));
    EXPECT_EQ(gGr.title, "Sales for TEA-1");
    EXPECT_EQ(gDataCount, 36);
    if (const char* dir = std::getenv("LORVIK_SHOT_DIR"))
        platform::test_save_window_png(kGraphWindow, std::string(dir) + "/graph_item_history.png");
}

TEST_F(GraphsTest, AnInCellGraphPrintsOnAPdfPage) {
    const std::string folder = home + "/pdf";
    std::filesystem::create_directories(folder);
    platform::set_print_to_pdf_folder(folder);
    platform::test_set_printers({"Office"}, "Office");
    platform::test_clear_printed_jobs();
    for (int k = 0; k < 12; ++k)
        CFIndexSet(kItemsTab, 101 + k, std::to_string(10 * (k + 1)) + ".00");
    // This test sets the cell itself, because draw_cell would make an off-screen port and draw
    // there instead of on the page. The cell is 400 wide and 200 high.
    cell_at(kCell, 0, kItemsLayer) = 20;
    cell_at(kCell, 1, kItemsLayer) = 20;
    cell_at(kCell, 2, kItemsLayer) = 220;
    cell_at(kCell, 3, kItemsLayer) = 420;

    const int session = platform::create_print_session();
    platform::PrintSettings settings;
    settings.job_name = "graph";
    ASSERT_EQ(
        platform::begin_document(session, platform::session_default_format(session), settings), 0);
    int page = 0;
    ASSERT_EQ(platform::begin_page(session, page), 0);
    // begin_page hands out the page's port, so the port and the background colour can be set only
    // after it, and the graph must be drawn before end_page.
    platform::set_port(page);
    platform::set_back_color(kPaper);
    graph_item_data_in_cell(kCell, 0);
    platform::end_page(session);
    ASSERT_EQ(platform::end_document(session), 0);
    platform::release_print_session(session);
    // The print folder and the printer list are settings outside the fixture, so they are put back
    // before the next assertion can end the test early.
    platform::set_print_to_pdf_folder({});
    platform::test_use_real_printers();
    ASSERT_EQ(platform::test_printed_jobs().size(), 1u);
    const std::string pdf = platform::test_printed_jobs().back().path;

    const int picture = platform::load_picture(pdf_png(pdf, 1, 72, home + "/page"));
    ASSERT_NE(picture, 0);
    const platform::Rect frame = platform::picture_frame(picture);
    // The rendered page is copied into a port of its own size and kept in the fixture's member, so
    // ink_in can count it and TearDown disposes of it.
    port = platform::create_offscreen_port(frame.width(), frame.height());
    platform::set_port(port);
    platform::draw_picture(picture, platform::make_rect(0, 0, frame.height(), frame.width()));
    platform::release_picture(picture);
    // Twelve rising bars in the cell's text colour fill a good part of the page's cell.
    EXPECT_GT(ink_in(0, 0, frame.width(), frame.height()), 2000);
}

TEST_F(GraphsTest, TheItemWindowDrawsItsFourGraphCells) {
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    finish_stale_sweep();
    init_dynamic_arrays();
    g_totalfields = 100;
    // Cells 35, 36, 41 and 42 in a square, each with its own colours and label.
    const int cells[] = {35, 36, 41, 42};
    // i / 2 picks the row and i % 2 the column. For i = 3, cell 42, that gives top 270, left 440,
    // bottom 490 and right 840.
    for (int i = 0; i < 4; ++i) {
        const int c = cells[i];
        cell_at(c, 0, kItemsLayer) = int16_t(40 + (i / 2) * 230);
        cell_at(c, 1, kItemsLayer) = int16_t(20 + (i % 2) * 420);
        cell_at(c, 2, kItemsLayer) = int16_t(40 + (i / 2) * 230 + 220);
        cell_at(c, 3, kItemsLayer) = int16_t(20 + (i % 2) * 420 + 400);
        for (int row = 0; row < 3; ++row) {
            color_at(c, row, kItemsLayer) = i % 2 ? 65535 : 60000;
            color_at(c, row + 3, kItemsLayer) = 0;
        }
        // This must follow the loop, which sets all three text channels to 0. The blues run from
        // 40000 to 58000 with no red, so is_ink accepts each of them, while the backgrounds have
        // equal channels and are not counted.
        color_at(c, 5, kItemsLayer) = 40000 + i * 6000; // text: shades of blue
        font_at(c, 1, kItemsLayer) = 12;
        wfield_at(c, 0, kItemsLayer) = 1;
    }
    set_field_label(35, kItemsTab, "Sales by month");
    set_field_label(36, kItemsTab, "Purchases by month");
    set_field_label(41, kItemsTab, "Units sold");
    set_field_label(42, kItemsTab, "Units bought");
    CFIndexClear(6);
    CFIndexSet(6, 1, "MUG-01");
    // Thirty entries per series fill 101 to 130, 201 to 230, 141 to 170 and 241 to 270, so no
    // series overwrites another.
    for (int k = 0; k < 30; ++k) {
        CFIndexSet(6, 101 + k, std::to_string(40 + (k * 53) % 160) + ".00");
        CFIndexSet(6, 201 + k, std::to_string(10 + (k * 31) % 90) + ".00");
        CFIndexSet(6, 141 + k, std::to_string(5 + (k * 7) % 30));
        CFIndexSet(6, 241 + k, std::to_string(3 + (k * 11) % 25));
    }
    // The record is written to its folder first, then the folder is searched, and the window is
    // built last, once the record number, the tab and the cells are in place.
    ASSERT_EQ(save_list(6, "MUG-01", kItemFolder), 0);
    searchfolder(0, kItemFolder, 0);
    g_last_record_A[1] = 1;
    gAT = kItemsTab;
    MakeItemWindow();
    platform::test_pump_events(50);
    ASSERT_TRUE(platform::window_exists(kItemsWindow));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cells[i]);
        const int c = cells[i];
        int n = 0;
        // The margins left out here are wider than the graph's own 40 and 25, so axis labels do
        // not count. What remains of a cell is 310 by 160 pixels, and 3000 inked ones are about 6
        // percent of it.
        for (int y = cell_at(c, 0, kItemsLayer) + 30; y < cell_at(c, 2, kItemsLayer) - 30; ++y)
            for (int x = cell_at(c, 1, kItemsLayer) + 45; x < cell_at(c, 3, kItemsLayer) - 45;
                 ++x) {
                RGBColor px{};
                platform::port_pixel(kItemsWindow, x, y, px);
                n += is_ink(px);
            }
        EXPECT_GT(n, 3000) << "bars in the cell";
    }
    if (const char* dir = std::getenv("LORVIK_SHOT_DIR"))
        platform::test_save_window_png(kItemsWindow, std::string(dir) + "/item_window_graphs.png");
    // TearDown closes only the graph window, so this one is closed here.
    platform::close_window(kItemsWindow);
}

} // namespace
