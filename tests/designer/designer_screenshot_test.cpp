// A picture of layout mode as a person sees it: the order window with the Field Selector and the
// palette, a cell being resized by its corner with the guides to the cells it lines up with.
// Saved as a PNG file of the whole screen into the folder named by LORVIK_SHOT_DIR (run under a
// real X server); without it the resize still runs and nothing is saved.
#include "designer_fixture.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/toolbar_state.h"
#include "common/window_numbers.h"
#include "designer/field_selector.h"
#include "designer/layout_mode.h"
#include "layout/hit_testing.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "platform/testing.h"
#include "platform/windows.h"
#include "shell/dialog_routing.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "support/screenshots.h"

#include <string>

using namespace platform;
using namespace designer_test;

namespace {

void look(int cell, int layer, RGBColor back, RGBColor text, int shape) {
    const uint16_t c[6] = {back.red, back.green, back.blue, text.red, text.green, text.blue};
    for (int row = 0; row < 6; ++row)
        color_at(cell, row, layer) = c[row];
    font_at(cell, 0, layer) = int16_t(kArialFont);
    font_at(cell, 1, layer) = 13;
    wfield_at(cell, 1, layer) = int16_t(shape);
    wfield_at(cell, 2, layer) = 1;
    wfield_at(cell, 5, layer) = 4;
}

TEST_F(DesignerTest, ACellResizedWithItsGuides) {
    gAT = kSalesOrderTab;
    g_toolbar_top = 0;
    set_window_bounds(kSellingWindow, make_rect(120, 20, 820, 960));
    const RGBColor white{65535, 65535, 65535}, navy{8000, 16000, 36000};
    const RGBColor teal{4000, 40000, 42000};
    const struct {
        int cell;
        Rect r;
        const char* label;
        const char* value;
    } fields[] = {
        {1, make_rect(150, 140, 176, 420), "Customer", "Walk-in"},
        {2, make_rect(200, 140, 226, 300), "Order", "10234"},
        {5, make_rect(260, 140, 286, 330), "Clerk", "Ada"},
        {6, make_rect(320, 140, 346, 420), "Phone", "555-0100"},
        {7, make_rect(200, 520, 226, 700), "Total", "12.50"},
    };
    for (const auto& f : fields) {
        place(f.cell, kSalesOrderLayer, f.r.top, f.r.left, f.r.bottom, f.r.right);
        look(f.cell, kSalesOrderLayer, white, navy, 4);
        set_field_label(f.cell, kSalesOrderLayer, f.label);
        set_field_cell(f.cell, kSalesOrderLayer, f.value);
    }
    place(3, kOrderControlsLayer, 420, 140, 460, 300);
    look(3, kOrderControlsLayer, teal, white, 4);
    set_field_label(3, kOrderControlsLayer, "Add Items");
    for (int n = 8; n <= 100; ++n)
        place(n, kSalesOrderLayer, -200, -200, -200, -200);

    for (int row = 0; row < 3; ++row) { // the window's own colour: light grey
        color_at(kSellingWindow, row, kWindowRecordsLayer) = 60000;
        color_at(g_background, row, kSalesOrderLayer) = 60000;
    }
    LayoutMode();
    BuildLayoutWnd();
    set_window_bounds(kFieldSelectorWindow, make_rect(120, 1200, 770, 1435));
    select_window(kSellingWindow);
    gactiveWnd = kSellingWindow;
    RefreshWindow();
    // The floats stay above the order window (without a window manager they must be raised).
    select_window(kLayoutPaletteWindow);
    select_window(kFieldSelectorWindow);

    const std::string shot = shot_path("designer-layout-mode.png");
    // Cell 5's bottom-right corner is pulled right and down until its right edge meets cell 1's.
    const int h = 328, v = 284;
    test_script_pointer({{1, 360, 292, true},
                         {1, 400, 296, true},
                         {1, 419, 296, true},
                         {1, 419, 296, true},
                         {1, 419, 296, false}});
    if (!shot.empty()) test_snapshot_screen_at_pointer_step(4, shot);
    gX = int16_t(h);
    gY = int16_t(v);
    test_set_mouse(kSellingWindow, h, v, true);
    mouse_is_where();
    EXPECT_EQ(front_window(), kSellingWindow);
    EXPECT_EQ(g_lastcell, 5) << gMT;
    EXPECT_EQ(cell_at(5, 3, kSalesOrderLayer), 420);
    EXPECT_EQ(cell_at(5, 2, kSalesOrderLayer), 297);
}

} // namespace
