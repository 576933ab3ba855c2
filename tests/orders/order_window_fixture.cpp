/*
 * Prepares the global layout tables, windows and order lines that the order window tests draw
 * with, and clears them away afterwards. A test first places cells with place() or lines_layout(),
 * then opens a window, which also becomes the current port, and fills the invoice list before it
 * draws. The pixel helpers then read back what was drawn. The tables are globals shared between
 * tests, so they are emptied both before and after each one, and helpers that switch the port put
 * the former one back.
 */
#include "common/open_order.h"
#include "orders/order_window_fixture.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/toolbar_state.h"
#include "layout/layout_state.h"
#include "orders/order_lines_area.h"
#include "platform/draw.h"
#include "platform/events.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/folders.h"
#include "storage/preferences.h"
#include "support/cells.h"
#include "support/drawn.h"

#include <algorithm>

namespace order_window_test {

using namespace platform;

namespace {

void clear_tables() {
    std::fill(g_cell_A.begin(), g_cell_A.end(), 0);
    std::fill(g_font_A.begin(), g_font_A.end(), 0);
    std::fill(g_color_A.begin(), g_color_A.end(), 0);
    std::fill(g_wfield_A.begin(), g_wfield_A.end(), 0);
    for (auto& row : g_field_label_A)
        row.fill({});
}

} // namespace

void OrderWindowTest::SetUp() {
    OrderTest::SetUp();
    clear_tables();
    reset_order_lines_area();
    reset_layout_state();
    gAA = 1;
    g_print = 0;
    g_print_form = 0;
    g_print_layout = 0;
    g_toolbar_top = 0;
}

void OrderWindowTest::TearDown() {
    // `opened` holds the windows that open_window() created. Handlers are registered by window
    // number, so they are removed with the window; otherwise they could answer for a later test's
    // window of the same number.
    for (int w : opened) {
        remove_target_handlers(EventTarget{TargetKind::Window, w}); // the window's own handlers
        close_window(w);
        g_windowopen_A[w] = 0;
    }
    clear_tables();
    OrderTest::TearDown();
}

// Geometry and the two colours go through place_cell. The other attributes are written to fixed
// columns: kind, shape, align, format, box and frame in 0 to 5 of the field table, then font,
// size, style and the grid flag in 0 to 3 of the font table.
void OrderWindowTest::place(int cell, int layer, const Rect& r, const Look& look,
                            const std::string& label) {
    place_cell(cell, layer, r, look.back, look.text);
    wfield_at(cell, 0, layer) = int16_t(look.kind);
    wfield_at(cell, 1, layer) = int16_t(look.shape);
    wfield_at(cell, 2, layer) = int16_t(look.align);
    wfield_at(cell, 3, layer) = int16_t(look.format);
    wfield_at(cell, 4, layer) = int16_t(look.box);
    wfield_at(cell, 5, layer) = int16_t(look.frame);
    font_at(cell, 0, layer) = int16_t(kArialFont);
    font_at(cell, 1, layer) = int16_t(look.size);
    font_at(cell, 2, layer) = int16_t(look.style);
    font_at(cell, 3, layer) = int16_t(look.grid ? 1 : 0);
    set_field_label(cell, layer, label);
}

// With the defaults the row template lies at y 80 to 100, directly above the frame at 100 to 400,
// which has room for 15 rows of 20 pixels.
void OrderWindowTest::lines_layout(int L, int top, int bottom, int right) {
    place(80, L, make_rect(top - 20, 20, top, 50), Look{kGrey, kWhite, 1});
    place(79, L + 10, make_rect(top, 20, bottom, right));
    place(73, L, make_rect(0, 0, 0, 0), Look{kWhite, kBlack});
    Look grid;
    grid.grid = true;
    // Both are copied after the grid flag is set, so the number columns are grid columns too.
    Look quantity = grid, money = grid;
    quantity.format = 4;
    quantity.align = 3;
    money.format = 3;
    money.align = 3;
    place(40, L, make_rect(0, 60, 20, 110), quantity, "Qty");
    place(42, L, make_rect(0, 120, 20, 320), grid, "Description");
    place(43, L, make_rect(0, 330, 20, 420), money, "Price");
    place(44, L, make_rect(0, 430, 20, 520), money, "Amount");
}

// A window that already exists is reused at its present size, so width and height count just for a
// new one. It is wiped in either case.
void OrderWindowTest::open_window(int w, int width, int height) {
    if (!window_exists(w)) {
        ASSERT_EQ(create_window(w, WindowKind::Document, make_rect(40, 40, 40 + height, 40 + width),
                                "Window " + std::to_string(w)),
                  0);
        opened.push_back(w);
    }
    g_windowopen_A[w] = 1;
    ASSERT_TRUE(set_port_window(w));
    wipe(w);
}

// Slots k and 400 + k are emptied over the full range first, so a shorter order keeps nothing of a
// longer one. The tab is set before parsing because the rows are parsed for the current tab, and
// rows past `n` are parsed from empty slots to blank them.
void OrderWindowTest::order_lines(int n) {
    for (int k = 1; k <= kLastOrderLine; ++k) {
        CFIndexSet(g_invoice_array, k, "");
        CFIndexSet(g_invoice_array, 400 + k, "");
    }
    fill_lines(n);
    gAT = kSalesOrderTab;
    for (int k = 1; k <= kLastOrderLine; ++k)
        parse_list_data(k, 0);
    g_next_item_to_add = n + 1;
}

RGBColor OrderWindowTest::at(int x, int y, int port) { return drawn::colour_at(port, x, y); }

int OrderWindowTest::ink(const Rect& r, int port, RGBColor paper) {
    return drawn::ink(port, r, paper);
}

Rect OrderWindowTest::ink_box(const Rect& r, int port, RGBColor paper) {
    return drawn::ink_box(port, r, paper);
}

void OrderWindowTest::picture_file(int folder, const std::string& name, RGBColor colour) {
    // The result code is ignored because the picture need not exist yet. An empty path is what
    // ends the helper.
    std::string path;
    (void)folder_file_path(folder, name, path);
    ASSERT_FALSE(path.empty());
    int keep = current_port();
    int port = create_offscreen_port(40, 30);
    set_port(port);
    fill_rect(port_rect(), colour);
    EXPECT_TRUE(save_port_image(port, path));
    dispose_offscreen_port(port);
    set_port(keep);
}

bool OrderWindowTest::looks(int w, int x, int y, RGBColor colour) {
    RGBColor c;
    if (!port_pixel(w, x, y, c)) return false;
    // The tolerance is below 6000 of 65535 in each colour part, so 30000 is matched by 24001 to
    // 35999. A pixel that cannot be read counts as no match.
    auto near = [](int a, int b) { return a - b < 6000 && b - a < 6000; };
    return near(c.red, colour.red) && near(c.green, colour.green) && near(c.blue, colour.blue);
}

void OrderWindowTest::wipe(int port) {
    // The current port is kept and restored, so wiping one window does not redirect what the test
    // draws next.
    int keep = current_port();
    set_port(port);
    set_back_color(kWhite);
    erase_rect(port_rect());
    set_port(keep);
}

} // namespace order_window_test
