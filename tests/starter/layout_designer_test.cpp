// The order window's layout changed in layout mode on the demo café, by a person's hands: a cell
// dragged and the layout saved writes that cell and nothing else.
#include "starter_program.h"

#include "common/command_numbers.h"
#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "orders/add_item_window.h"
#include "platform/files.h"
#include "storage/folders.h"
#include "storage/layout_records.h"

#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kToolbar = kFloatingToolbarWindow;
constexpr int kEditButton = 9017;
constexpr int kLayoutButton = 9015;
constexpr int kShopNameCell = 37; // the shop's name over the order lines, drawn text

class LayoutDesigner : public StarterProgram {
protected:
    // The order tab of a new sale, in layout mode.
    void order_tab_in_layout_mode() {
        start();
        open_drawer();
        new_sale();
        passes(2);
        if (platform::front_window() == kAddToOrderWindow) {
            click(kAddToOrderWindow, kCloseEntryButton);
            passes(2);
        }
        ASSERT_EQ(platform::front_window(), kSellingWindow);
        click(kToolbar, kEditButton);
        passes(2);
        click(kToolbar, kLayoutButton);
        passes(4);
        ASSERT_EQ(gLM, 1);
        platform::select_window(kSellingWindow);
        passes(2);
        // The first click on a field after the tab switch selects nothing.
        const int h = (cell_at(kShopNameCell, 1, kSalesOrderLayer) +
                       cell_at(kShopNameCell, 3, kSalesOrderLayer)) /
                      2;
        const int v = (cell_at(kShopNameCell, 0, kSalesOrderLayer) +
                       cell_at(kShopNameCell, 2, kSalesOrderLayer)) /
                      2;
        press(h, v, {{kSellingWindow, h, v, false}});
    }
    // A press at (h, v) of the order window, the button then following the steps (the drag
    // tracker polls it), released at the last.
    void press(int h, int v, const std::vector<platform::PointerStep>& steps) {
        const int w = kSellingWindow;
        platform::test_move_pointer(w, h, v); // the pointer comes in from the toolbar
        passes(1);
        platform::test_script_pointer(steps);
        platform::test_set_mouse(w, h, v, true);
        platform::test_mouse_down(w, h, v);
        main_loop_pass();
        platform::test_set_mouse(w, steps.back().h, steps.back().v, false);
        platform::test_mouse_up(w, steps.back().h, steps.back().v);
        passes(2);
    }
    // Presses in the middle of a cell, drags it by (dh, dv) and lets go.
    void drag_cell(int cell, int layer, int dh, int dv) {
        const int h = (cell_at(cell, 1, layer) + cell_at(cell, 3, layer)) / 2;
        const int v = (cell_at(cell, 0, layer) + cell_at(cell, 2, layer)) / 2;
        const int w = kSellingWindow;
        press(h, v,
              {{w, h + dh / 2, v + dv / 2, true},
               {w, h + dh, v + dv, true},
               {w, h + dh, v + dv, false}});
    }
    static std::string layout_file() {
        std::string path;
        (void)folder_file_path(kDefaultFolder, "DB Layout", path);
        return read_text_file(path);
    }
    // The cells whose stored words differ between two copies of a layout record.
    static std::set<int> changed_cells(const std::string& a, const std::string& b, int record) {
        std::set<int> cells;
        const size_t at = size_t(record) * kLayoutRecordBytes;
        for (size_t w = 0; w < size_t(kLayoutTableWords); ++w) {
            const size_t k = at + 2 * w;
            const bool differ =
                k + 1 >= a.size() || k + 1 >= b.size() || a[k] != b[k] || a[k + 1] != b[k + 1];
            if (differ) cells.insert(int(w % kLayoutStoredCells));
        }
        return cells;
    }
};

// A save writes what the user changed: the dragged cell. The order-line columns, which drawing
// fits into the lines area, stay as stored; so does every control.
TEST_F(LayoutDesigner, ASaveWritesOnlyTheCellDragged) {
    order_tab_in_layout_mode();
    const std::string before = layout_file();
    ASSERT_GE(before.size(), size_t(14 * kLayoutRecordBytes));
    const int cell = kShopNameCell;
    ASSERT_GT(cell_at(cell, 3, kSalesOrderLayer) - cell_at(cell, 1, kSalesOrderLayer), 60);
    const int left = cell_at(cell, 1, kSalesOrderLayer), top = cell_at(cell, 0, kSalesOrderLayer);
    shot("before", kSellingWindow, "layout-");
    drag_cell(cell, kSalesOrderLayer, 12, 6);
    ASSERT_EQ(cell_at(cell, 1, kSalesOrderLayer), left + 12) << "the drag moved cell " << cell;
    ASSERT_EQ(cell_at(cell, 0, kSalesOrderLayer), top + 6);
    shot("dragged", kSellingWindow, "layout-");

    for (int round = 1; round <= 2; ++round) { // the second save changes nothing more
        SCOPED_TRACE(round);
        queue_command(kFileMenu, kFileSave);
        passes(4);
        const std::string after = layout_file();
        EXPECT_EQ(changed_cells(before, after, kSalesOrderLayer), std::set<int>{cell});
        EXPECT_EQ(changed_cells(before, after, kSalesOrderLayer + kControlRecordOffset),
                  std::set<int>{});
    }
}

} // namespace
