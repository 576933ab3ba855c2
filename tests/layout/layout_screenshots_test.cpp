// A picture of layout mode as a person sees it: a cell dragged across the order window, its
// outline and the guides to the cells it lines up with, taken between two passes of the drag.
// Saved as a PNG file into the folder named by LORVIK_SHOT_DIR; without it the drag still runs
// and nothing is saved.
#include "click_fixture.h"

#include "common/front_window.h"
#include "common/toolbar_state.h"
#include "layout/hit_testing.h"
#include "orders/order_window_redraw.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "shell/dialog_routing.h"
#include "storage/field_grid.h"
#include "support/screenshots.h"

#include <string>

using namespace platform;
using namespace layout_test;

namespace {

constexpr RGBColor kNavy{8000, 16000, 36000};
constexpr RGBColor kTeal{4000, 40000, 42000};

class LayoutScreenshots : public ClickTest {};

TEST_F(LayoutScreenshots, ACellDraggedWithItsGuides) {
    gAT = kSalesOrderTab;
    gLM = 1;
    CellLook field{kWhite, kNavy, 1, 4, 1, 0, 1, 1};
    const struct {
        int cell;
        Rect r;
        const char* label;
        const char* value;
    } fields[] = {
        {1, make_rect(40, 120, 66, 300), "Customer", "Walk-in"},
        {2, make_rect(90, 120, 116, 260), "Order", "10234"},
        {5, make_rect(150, 330, 176, 470), "Clerk", "Ada"},
        {6, make_rect(220, 120, 246, 300), "Phone", "555-0100"},
    };
    for (const auto& f : fields) {
        place(f.cell, 3, f.r, field);
        set_field_label(f.cell, 3, f.label);
        set_field_cell(f.cell, 3, f.value);
    }
    CellLook button{kTeal, kWhite, 0, 4, 2, 0, 0, 0};
    place(3, 13, make_rect(320, 120, 360, 260), button);
    set_field_label(3, 13, "Add Items");
    g_toolbar_top = 0;
    gactiveWnd = 1;
    RefreshWindow();

    const std::string shot = shot_path("layout-drag.png");
    // Cell 5 is dragged left until its left edge meets the others' (x = 120).
    const int h = 400, v = 160;
    // Each poll of the button takes a step; the picture is taken at the poll after the cell
    // reached its place, so it shows that pass's outline and guides.
    test_script_pointer({{1, 350, 170, true},
                         {1, 300, 180, true},
                         {1, 190, 180, true},
                         {1, 190, 180, true},
                         {1, 190, 180, false}});
    if (!shot.empty()) test_snapshot_at_pointer_step(4, shot);
    gX = int16_t(h);
    gY = int16_t(v);
    test_set_mouse(1, h, v, true);
    mouse_is_where();
    EXPECT_EQ(cell_at(5, 1, 3), 120);
    gLM = 0;
}

} // namespace
