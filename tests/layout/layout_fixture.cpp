/*
 * Gives layout tests a known drawing state and judges print_field by the pixels it leaves. Cells,
 * fonts, colours and fields live in global tables, which are emptied before and after each test. A
 * test fills them through place, then draws into window 1 and reads the result back. To check a
 * text, the same cell is also drawn in plain form into an off-screen port of equal size, and the
 * two pictures are compared. This avoids stored images, but both drawings rely on print_field.
 */
#include "common/front_window.h"
#include "common/open_order.h"
#include "layout_fixture.h"

#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/tab_numbers.h"
#include "common/toolbar_state.h"
#include "common/window_numbers.h"
#include "designer/color_picker.h"
#include "designer/designer_state.h"
#include "layout/field_drawing.h"
#include "platform/fonts.h"
#include "platform/testing_gui.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "support/cells.h"
#include "support/drawn.h"

#include <algorithm>

namespace layout_test {

using namespace platform;

namespace {

// Scratch layer that shows overwrites for the cell it checks, so tests should keep their own cells
// off it.
constexpr int kReferenceLayer = 99;
constexpr int kReferenceTab = 5; // the document tab: the field grid, no special cells

void clear_tables() {
    std::fill(g_cell_A.begin(), g_cell_A.end(), 0);
    std::fill(g_font_A.begin(), g_font_A.end(), 0);
    std::fill(g_color_A.begin(), g_color_A.end(), 0);
    std::fill(g_wfield_A.begin(), g_wfield_A.end(), 0);
    for (auto& row : gFD_A)
        row.fill({});
    for (auto& row : g_field_label_A)
        row.fill({});
    CFIndexClear(-1);
    g_pref_A.fill(0);
    g_prefstring_A.fill({});
}

} // namespace

// The tables are cleared before the window exists, and the window must exist before its port can
// be selected and wiped. The rectangle is given as top, left, bottom, right, so 60, 60, 460, 660
// makes a port 600 wide and 400 high. A failed assertion leaves SetUp at once and the test body is
// skipped.
void LayoutTest::SetUp() {
    TempHome::SetUp();
    clear_tables();
    gAA = 1;
    g_print = 0;
    gLM = 0;
    gEM = 0;
    gAT = kSalesOrderTab;
    g_Select_all = 0;
    g_noprint_label = 0;
    g_command_print = 0;
    g_toolbar_top = 0;
    g_print_layout = 0;
    g_assign_field_order = 0;
    gOutineLayout = 0;
    g_invoice_print_form = 1;
    g_showtouchpadonly = 0;
    g_itemjustadded = 0;
    g_readorderlocation = 0;
    gSM = 0;
    g_array_A[30].clear();
    g_array_A[610].clear();
    ASSERT_EQ(create_window(1, WindowKind::Document,
                            make_rect(60, 60, 60 + kPortHeight, 60 + kPortWidth), "Order"),
              0);
    g_windowopen_A[kSellingWindow] = 1;
    reference = create_offscreen_port(kPortWidth, kPortHeight);
    ASSERT_TRUE(set_port_window(1));
    wipe();
}

void LayoutTest::TearDown() {
    dispose_offscreen_port(reference);
    close_window(1);
    g_windowopen_A[kSellingWindow] = 0;
    clear_tables();
    TempHome::TearDown();
}

void LayoutTest::place(int cell, int layer, const Rect& r, const CellLook& look) {
    place_cell(cell, layer, r, look.back, look.text);
    wfield_at(cell, 0, layer) = int16_t(look.kind);
    wfield_at(cell, 1, layer) = int16_t(look.shape);
    wfield_at(cell, 2, layer) = int16_t(look.align);
    wfield_at(cell, 3, layer) = int16_t(look.format);
    wfield_at(cell, 4, layer) = int16_t(look.box);
    wfield_at(cell, 5, layer) = int16_t(look.frame);
    // A font of 0 in the look stands for Arial, so a default look draws in 12 point Arial.
    font_at(cell, 0, layer) = int16_t(look.font ? look.font : kArialFont);
    font_at(cell, 1, layer) = int16_t(look.size);
    font_at(cell, 2, layer) = int16_t(look.style);
}

// A name before :: is looked up only among namespaces and types, so drawn here is the helper
// namespace and not the method of the same name.
RGBColor LayoutTest::at(int x, int y, int port) { return drawn::colour_at(port, x, y); }

int LayoutTest::ink(const Rect& r, int port, RGBColor paper) {
    return drawn::ink(port, r, paper);
}

Rect LayoutTest::ink_box(const Rect& r, int port, RGBColor paper) {
    return drawn::ink_box(port, r, paper);
}

// Negative edges are cut to 0, and an empty rectangle counts as equal.
bool LayoutTest::same_pixels(int a, int b, const Rect& r) {
    for (int y = std::max<int>(0, r.top); y < r.bottom; ++y)
        for (int x = std::max<int>(0, r.left); x < r.right; ++x) {
            RGBColor ca, cb;
            bool ina = port_pixel(a, x, y, ca), inb = port_pixel(b, x, y, cb);
            // A point outside both ports matches; a point inside only one of them is a difference.
            if (ina != inb || (ina && !(ca == cb))) return false;
        }
    return true;
}

void LayoutTest::wipe(int port) {
    // The caller's port is put back at the end, so wiping the reference does not redirect later
    // drawing.
    int keep = current_port();
    set_port(port);
    set_back_color(kWhite);
    erase_rect(port_rect());
    set_port(keep);
}

// The window is drawn first from the real layer, before the reference tab is set, so any special
// handling shows up there alone.
bool LayoutTest::shows(int cell, int layer, const std::string& text, int margin) {
    set_port_window(1);
    wipe();
    print_field(int16_t(cell), 1, int16_t(layer));
    // The reference: the same cell on a plain layer, showing the text as it stands.
    const int R = kReferenceLayer;
    for (int row = 0; row < kCellRows; ++row) {
        cell_at(cell, row, R) = cell_at(cell, row, layer);
        font_at(cell, row, R) = font_at(cell, row, layer);
        color_at(cell, row, R) = color_at(cell, row, layer);
    }
    for (int row = 0; row < kWfieldRows; ++row)
        wfield_at(cell, row, R) = wfield_at(cell, row, layer);
    wfield_at(cell, 0, R) = 0; // no label
    if (wfield_at(cell, 3, R) == 3 || wfield_at(cell, 3, R) == 4)
        wfield_at(cell, 3, R) = 0; // the text as given, unformatted
    set_field_cell(cell, R, text);
    // The tab is switched only for the reference drawing. gEM is kept as well, so the test sees
    // the value it had before that drawing.
    const int keep_tab = gAT;
    const int16_t keep_em = gEM;
    gAT = kReferenceTab;
    set_port(reference);
    wipe(reference);
    print_field(int16_t(cell), 1, int16_t(R));
    gAT = int16_t(keep_tab);
    gEM = keep_em;
    set_port_window(1);
    // A margin of 2 turns a cell of 100, 100, 150, 200 into 98, 98, 152, 202, which also catches
    // drawing that spills over the edge.
    Rect r = make_rect(cell_at(cell, 0, layer) - margin, cell_at(cell, 1, layer) - margin,
                       cell_at(cell, 2, layer) + margin, cell_at(cell, 3, layer) + margin);
    return same_pixels(1, reference, r);
}

bool LayoutTest::drawn(int cell, int layer) {
    set_port_window(1);
    wipe();
    print_field(int16_t(cell), 1, int16_t(layer));
    // Pixel columns 0 and 1 are left out, so ink at the port's left border does not count as the
    // cell.
    Rect r = make_rect(cell_at(cell, 0, layer), std::max<int>(2, cell_at(cell, 1, layer)),
                       cell_at(cell, 2, layer), cell_at(cell, 3, layer));
    return ink(r, 1, kWhite) > 0;
}

} // namespace layout_test
