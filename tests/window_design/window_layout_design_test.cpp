// The order window's layout changed in layout mode on the demo café, by a person's hands: a cell
// dragged and the layout saved writes that cell and nothing else; choices in the palette's
// pop-ups made with the keyboard leave the layout as mouse choices do, and Undo takes back the
// last change.
#include "starter/starter_program.h"

#include "common/command_numbers.h"
#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/layout_palette.h"
#include "orders/add_item_window.h"
#include "platform/files.h"
#include "storage/folders.h"
#include "storage/layout_records.h"

#include <QApplication>
#include <QTest>

#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kToolbar = kFloatingToolbarWindow;
constexpr int kEditButton = 9017;
constexpr int kLayoutButton = 9015;
constexpr int kShopNameCell = 37; // the shop's name over the order lines, drawn text
constexpr int kSizePopup = 34, kStylePopup = 35; // the palette's pop-ups

class LayoutDesigner : public StarterProgram {
protected:
    // The designer leaves layout mode before the program ends, as a person does.
    void TearDown() override {
        if (gLM == 1) {
            click(kToolbar, kLayoutButton);
            passes(4);
        }
        StarterProgram::TearDown();
    }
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
    // A palette pop-up opened with a click on its box and an item chosen with the keys Home,
    // Down (steps times) and Return, in the open menu.
    void choose_by_keys(int popup, int steps) {
        const platform::Rect r = platform::control_bounds(kLayoutPaletteWindow, popup);
        platform::test_click(kLayoutPaletteWindow, r.right - 20, (r.top + r.bottom) / 2);
        platform::test_pump_events();
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr) << "the pop-up's menu opens";
        QWidget* keys = menu->focusWidget() ? menu->focusWidget() : menu;
        QTest::keyClick(keys, Qt::Key_Home);
        for (int i = 0; i < steps; ++i)
            QTest::keyClick(keys, Qt::Key_Down);
        QTest::keyClick(keys, Qt::Key_Return);
        platform::test_pump_events();
        passes(3);
    }
    // The rectangle and the type of a cell.
    static std::array<int, 7> look(int cell) {
        return {cell_at(cell, 0, kSalesOrderLayer), cell_at(cell, 1, kSalesOrderLayer),
                cell_at(cell, 2, kSalesOrderLayer), cell_at(cell, 3, kSalesOrderLayer),
                font_at(cell, 0, kSalesOrderLayer), font_at(cell, 1, kSalesOrderLayer),
                font_at(cell, 2, kSalesOrderLayer)};
    }
    void undo() {
        click(kLayoutPaletteWindow, kPaletteUndoButton);
        passes(3);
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
// fits into the lines area, stay as stored; so does every control. (One test in a program of its
// own: a sale left open finds the next sale of the same process in the wrong state.)
TEST_F(LayoutDesigner, ASaveWritesWhatChangedAndUndoTakesBackTheLastChange) {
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

    // Choices made with the keyboard in the palette's pop-ups act as mouse choices do and leave
    // the layout to the mouse: the next drag moves the cell. Undo puts back the state before the
    // last change, whichever it was: the drag after the choices, or a choice.
    const auto dragged = look(cell);

    choose_by_keys(kSizePopup, 1); // the second size
    const auto sized = look(cell);
    EXPECT_NE(sized[5], dragged[5]) << "the size was chosen";
    drag_cell(cell, kSalesOrderLayer, 8, 4);
    EXPECT_EQ(look(cell)[1], sized[1] + 8) << "the drag after the choice moved the cell";
    EXPECT_EQ(look(cell)[0], sized[0] + 4);
    shot("keyboard-sized-and-dragged", kSellingWindow, "layout-");
    undo();
    EXPECT_EQ(look(cell), sized) << "Undo takes back the drag, not the size";

    choose_by_keys(kStylePopup, 2); // Italic
    EXPECT_NE(look(cell)[6], sized[6]) << "the style was chosen";
    undo();
    EXPECT_EQ(look(cell), sized) << "Undo takes back the style only";
}

} // namespace
