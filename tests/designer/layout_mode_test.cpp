// Entering and leaving layout mode: authorisation, the two copies, menus, the palette and its
// place, the floats; and Undo and Revert, which put a copy back only where it came from.
#include "designer_fixture.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/menu_command_state.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/cell_selection.h"
#include "designer/layout_mode.h"
#include "designer/layout_palette.h"
#include "drawer/authorisation.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/screens.h"
#include "platform/windows.h"
#include "shell/commands.h"
#include "shell/home_window.h"
#include "storage/cell_tables.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/preferences.h"

#include <string>

using namespace platform;
using namespace designer_test;

namespace {

// Base of the mode tests and, through UndoAndRevert, of the undo tests. It adds the toolbar that
// entering the mode puts away and a reader for the one context menu title that tells which way the
// next choice goes.
class LayoutModeTest : public DesignerTest {
protected:
    // Window 41 up, as the floating toolbar is during a shift.
    void show_toolbar() {
        // A failed ASSERT in a void helper returns from the helper alone, so the calling test
        // would run on without the toolbar. The window is made through the platform layer, and the
        // program's own open flag is set by hand beside it.
        ASSERT_EQ(create_window(kFloatingToolbarWindow, WindowKind::FloatingPalette,
                                make_rect(10, 10, 50, 300), "Toolbar"),
                  0);
        show_window(kFloatingToolbarWindow);
        g_windowopen_A[kFloatingToolbarWindow] = 1;
    }
    // The title names the next action, not the current state: inside the mode it reads "Exit the
    // Layout Mode", outside it "Enter the Layout mode", with a small m.
    static std::string context_item2() { return menu_item_title(kLayoutBackgroundMenu, 2); }
};

// One row of the entry table. edit_mode goes into gEM, pref98 into g_LMsecurity_enabled and
// authorised into g_layoutmode_security_enabled; the last two fields are the expected outcome.
struct EntryCase {
    const char* name;
    int window;
    int tab;
    int edit_mode;
    int pref98;
    int authorised;
    bool enters;
    bool revert_copy;
};

TEST_F(LayoutModeTest, EnteringByWindowEditModeAndAuthorisation) {
    // With pref98 at 1 a row enters if authorised is 1 or edit_mode is 1. The two document window
    // rows differ in authorised alone, so the refusal can come from nothing else.
    const EntryCase cases[] = {
        {"order window", 1, kSalesOrderTab, 0, 0, 0, true, true},
        {"items, edit mode", 2, kItemsTab, 1, 0, 0, true, true},
        {"contacts", 3, kContactsTab, 0, 0, 0, true, true},
        {"document window, asks", 4, kDocumentLayoutTab, 0, 1, 0, false, false},
        {"document window, authorised", 4, kDocumentLayoutTab, 0, 1, 1, true, true},
        {"edit mode needs no authorisation", 5, kPaymentsTab, 1, 1, 0, true, true},
        {"home window: no revert copy", 7, kSalesJournalTab, 0, 0, 0, true, false},
        {"touch pad window", 18, 8, 0, 0, 0, true, false},
        {"report view", 31, kReportListLayer, 0, 0, 0, true, false},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // layout_mode_command toggles, so a gLM left at 1 by an earlier row would make this row
        // leave the mode instead of entering it.
        reset_layout_mode();
        gLM = 0;
        g_authentication_level = 0;
        front(c.window);
        gAT = int16_t(c.tab);
        gEM = int16_t(c.edit_mode);
        g_LMsecurity_enabled = int16_t(c.pref98);
        g_layoutmode_security_enabled = int16_t(c.authorised);
        // The live layer gets known tops, 100 for cell 5 and 10 for the line list cell, while the
        // same cells of the two copy layers are zeroed. A value found there after entry must have
        // been put there by the entry.
        place(5, gAT, 100, 100, 120, 200);
        place(kLineListHitCell, gAT, 10, 10, 50, 50);
        cell_at(kLineListHitCell, 0, kRevertCopyLayer) = 0;
        cell_at(5, 0, kUndoLayer) = 0;

        layout_mode_command();

        EXPECT_EQ(gLM, c.enters ? 1 : 0);
        // A refused entry opens the authorisation window at level 2 and leaves gLM at 0. The
        // window and its open flag are cleared by hand, or the next row would start with them
        // still set.
        if (!c.enters) {
            EXPECT_EQ(g_authentication_level, 2);
            EXPECT_EQ(window_state(kAuthorisationWindow), 1);
            if (window_exists(kAuthorisationWindow)) close_window(kAuthorisationWindow);
            g_windowopen_A[kAuthorisationWindow] = 0;
            continue;
        }
        // The undo copy always; the revert copy only for the record windows 1-5.
        EXPECT_EQ(cell_at(5, 0, kUndoLayer), 100);
        // Where a revert copy is taken, the line list cell's top becomes 1 on the revert layer and
        // drops from 10 to 0 on the live layer. Windows 7, 18 and 31 keep 0 and 10.
        EXPECT_EQ(cell_at(kLineListHitCell, 0, kRevertCopyLayer), c.revert_copy ? 1 : 0);
        EXPECT_EQ(cell_at(kLineListHitCell, 0, gAT), c.revert_copy ? 0 : 10);
        EXPECT_EQ(g_undo_level, kNoLayoutChangeLevel);
        EXPECT_EQ(window_state(kLayoutPaletteWindow), 1);
        EXPECT_TRUE(window_visible(kLayoutPaletteWindow));
        EXPECT_TRUE(menu_item_checked(kLayoutMenu, kLayoutLayoutMode));
        EXPECT_FALSE(menu_item_checked(kLayoutMenu, kLayoutViewMode));
        EXPECT_EQ(context_item2(), "Exit the Layout Mode");
        EXPECT_TRUE(menu_item_enabled(kLayoutBackgroundMenu, 5));

        layout_mode_command(); // chosen again: leaves
        EXPECT_EQ(gLM, 0);
        // Leaving gives the authorisation up: the row that entered with 1 ends with 0, so it does
        // not carry over to a later entry.
        EXPECT_EQ(g_layoutmode_security_enabled, 0);
        EXPECT_EQ(context_item2(), "Enter the Layout mode");
        EXPECT_FALSE(menu_item_enabled(kLayoutBackgroundMenu, 5));
        EXPECT_TRUE(menu_item_checked(kLayoutMenu, kLayoutViewMode));
        EXPECT_EQ(g_menuNum, 19001); // the palette hides on the next pass
        menu_actions();
        // In these tests state 9 goes with a hidden window and 1 with one on show. The palette is
        // hidden rather than thrown away, which lets a second entry bring the same window back.
        EXPECT_EQ(window_state(kLayoutPaletteWindow), 9);
        EXPECT_FALSE(window_visible(kLayoutPaletteWindow));
    }
}

TEST_F(LayoutModeTest, LeavingClearsScratchCellsAndBringsBackTheToolbar) {
    show_toolbar();
    gAT = kSalesOrderTab;
    LayoutMode();
    EXPECT_EQ(window_state(kFloatingToolbarWindow), 9);
    EXPECT_FALSE(window_visible(kFloatingToolbarWindow));
    // Opened while the mode is on, so that leaving has a field selector to put away; its state
    // must be 0 afterwards.
    ASSERT_EQ(create_window(kFieldSelectorWindow, WindowKind::FloatingPalette,
                            make_rect(100, 100, 300, 300), "Fields"),
              0);
    g_windowopen_A[kFieldSelectorWindow] = 1;
    // Cells that belong to the mode's own work are filled on the live layer, and the order layout
    // copy is marked with 1. Left behind after the exit, they would stay in the layout as if they
    // were real cells.
    place(kSelectionRectCell, gAT, 1, 1, 300, 300);
    place(kLineListHitCell, gAT, 5, 5, 80, 80);
    cell_at(kLineListHitCell, 0, kOrderLayoutCopyLayer) = 1;

    exit_layoutmode();
    EXPECT_EQ(rect(kSelectionRectCell, gAT), Rect{});
    EXPECT_EQ(rect(kLineListHitCell, gAT), Rect{});
    EXPECT_EQ(cell_at(kLineListHitCell, 0, kOrderLayoutCopyLayer), 0);
    EXPECT_EQ(window_state(kFieldSelectorWindow), 0);
    EXPECT_EQ(window_state(kFloatingToolbarWindow), 1);
    EXPECT_TRUE(window_visible(kFloatingToolbarWindow));

    // A second entry shows the same palette window again.
    LayoutMode();
    EXPECT_EQ(window_state(kLayoutPaletteWindow), 1);
    EXPECT_TRUE(window_visible(kLayoutPaletteWindow));
    EXPECT_TRUE(control_exists(kLayoutPaletteWindow, 4321));
}

// Closing window 1 is another way out of the mode and must do what Exit does, or gLM would stay 1
// with the toolbar still hidden. Here the palette is already hidden without a pass through
// menu_actions, unlike after the menu command.
TEST_F(LayoutModeTest, ClosingTheSellingWindowInTheModeRunsTheLeavingSteps) {
    show_toolbar();
    gAT = kSalesOrderTab;
    LayoutMode();
    window_close(kSellingWindow);
    EXPECT_EQ(gLM, 0);
    EXPECT_EQ(window_state(kFloatingToolbarWindow), 1);
    EXPECT_EQ(context_item2(), "Enter the Layout mode");
    EXPECT_EQ(window_state(kLayoutPaletteWindow), 9);
    EXPECT_FALSE(window_visible(kLayoutPaletteWindow));
}

struct PlacementCase {
    const char* name;
    Rect selling; // empty: window 1 closed
    Rect expected;
};

TEST_F(LayoutModeTest, ThePaletteOpensBesideTheSellingWindowInsideItsScreen) {
    // The second screen stands to the right of the main one and is 1024 points wide (1440 to
    // 2464), too narrow for the palette at its full width.
    test_set_extra_screens({{make_rect(0, 1440, 768, 2464), make_rect(0, 1440, 768, 2464)}});
    const Rect main = screen_available(0);
    // The palette starts 12 points right of the selling window's left edge: 1500 gives 1512. A
    // window 200 points off the left would give main.left - 188, so the palette goes to main.left
    // + 15 instead. On the second screen the right edge is cut at 2464 - 15 = 2449, which shortens
    // the palette rather than moving it.
    const PlacementCase cases[] = {
        {"window 1 closed", {}, make_rect(24, 15, 24 + kPaletteHeight, 15 + kPaletteWidth)},
        {"at the screen's left edge", make_rect(main.top + 40, main.left, 700, 900),
         make_rect(main.top + 40, main.left + 12, main.top + 40 + kPaletteHeight,
                   main.left + 12 + kPaletteWidth)},
        {"pushed off the left", make_rect(100, main.left - 200, 600, 700),
         make_rect(100, main.left + 15, 100 + kPaletteHeight, main.left + 15 + kPaletteWidth)},
        {"on the narrow second screen", make_rect(100, 1500, 500, 2300),
         make_rect(100, 1512, 100 + kPaletteHeight, 2464 - 15)},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(palette_rect(c.selling), c.expected);
    }
}

class UndoAndRevert : public LayoutModeTest {
protected:
    // Both cells are placed before LayoutMode(), because entry takes the copies. Cell 5's left of
    // 100 and cell 6's top of 200 are therefore what Revert has to bring back.
    void SetUp() override {
        LayoutModeTest::SetUp();
        gAT = kSalesOrderTab;
        place(5, kSalesOrderLayer, 100, 100, 120, 200);
        place(6, kOrderControlsLayer, 200, 100, 230, 180);
        LayoutMode();
    }
    // A change after the click that took the undo copy, as a drag would make it.
    void move_cell_5(int to_left) {
        // The copy comes before the move; taken after it, Undo would restore the moved cell.
        // Lowering the level marks one change, and left and right move together, so the width
        // stays 100.
        save_layoutmode(gAT, kUndoLayer);
        --g_undo_level;
        menu_item_enable(kEditMenu, kEditUndo, true);
        cell_at(5, 1, gAT) = int16_t(to_left);
        cell_at(5, 3, gAT) = int16_t(to_left + 100);
    }
};

// There is one undo copy, not a stack. The second save overwrites the copy holding left 100 with
// one holding 150, so both undos give 150. The level was lowered twice, so the first undo leaves
// the menu item on and the second turns it off.
TEST_F(UndoAndRevert, UndoRestoresTheSameStateTwiceAndTurnsOffAtFifty) {
    move_cell_5(150);
    save_layoutmode(gAT, kUndoLayer); // a second click with no change
    --g_undo_level;
    cell_at(5, 1, gAT) = 300;
    edit_menu_command(kEditUndo);
    EXPECT_EQ(cell_at(5, 1, gAT), 150);
    EXPECT_TRUE(menu_item_enabled(kEditMenu, kEditUndo));
    cell_at(5, 1, gAT) = 300;
    edit_menu_command(kEditUndo);
    EXPECT_EQ(cell_at(5, 1, gAT), 150);
    EXPECT_EQ(g_undo_level, kNoLayoutChangeLevel);
    EXPECT_FALSE(menu_item_enabled(kEditMenu, kEditUndo));
}

// The copies were taken from the sales order layer. Put back by the current tab, they would lay
// the order's cell 5 over the items window's, so both commands must refuse and say so.
TEST_F(UndoAndRevert, AfterAWindowSwitchNeitherUndoNorRevertActs) {
    move_cell_5(150);
    // The items window comes forward: its layer is live now.
    front(kItemsWindow);
    gAT = kItemsTab;
    place(5, kItemsLayer, 10, 10, 30, 90);
    edit_menu_command(kEditUndo);
    EXPECT_EQ(rect(5, kItemsLayer), make_rect(10, 10, 30, 90));
    EXPECT_EQ(g_designer_notice, "Nothing to undo for this window");
    revert_layout_change();
    EXPECT_EQ(rect(5, kItemsLayer), make_rect(10, 10, 30, 90));
    EXPECT_EQ(g_designer_notice, "Nothing to revert for this window");
    // Revert ends the mode even when it has nothing to put back, and the order layer keeps its
    // move to 150.
    EXPECT_EQ(gLM, 0); // ended as Exit does
    EXPECT_EQ(cell_at(5, 1, kSalesOrderLayer), 150);
}

// Both forms use the same window, tab and layer and differ just in the record number, 1 or 2.
// Comparing layers would not be enough here: the copy of form A must not land on form B.
TEST_F(UndoAndRevert, AfterAFormSwitchRevertLeavesTheNewFormAlone) {
    exit_layoutmode();
    front(kDocumentLayoutWindow);
    gAT = kDocumentLayoutTab;
    place(5, kDocumentLayer, 40, 40, 60, 140);
    ASSERT_EQ(put_layout_record(kDocumentLayer, 1, "DB Print_layout"), 0);
    place(5, kDocumentLayer, 70, 70, 90, 170);
    ASSERT_EQ(put_layout_record(kDocumentLayer, 2, "DB Print_layout"), 0);
    get_layout_record(kDocumentLayer, 1, "DB Print_layout", 0); // form A shown
    LayoutMode();
    cell_at(5, 1, kDocumentLayer) = 99;
    get_layout_record(kDocumentLayer, 2, "DB Print_layout", 0); // form B shown
    edit_menu_command(kEditUndo);
    revert_layout_change();
    EXPECT_EQ(rect(5, kDocumentLayer), make_rect(70, 70, 90, 170));
}

// Revert covers both layers of the entry: cell 5 goes from left 150 back to 100, and cell 6 on the
// control layer from top 260 back to 200.
TEST_F(UndoAndRevert, RevertPutsBackTheEntryLayoutAndExitKeepsChanges) {
    move_cell_5(150);
    cell_at(6, 0, kOrderControlsLayer) = 260;
    revert_layout_change();
    EXPECT_EQ(gLM, 0);
    EXPECT_EQ(rect(5, kSalesOrderLayer), make_rect(100, 100, 120, 200));
    EXPECT_EQ(cell_at(6, 0, kOrderControlsLayer), 200);

    // Exit after a move keeps the move and writes nothing.
    LayoutMode();
    move_cell_5(150);
    exit_layoutmode();
    EXPECT_EQ(cell_at(5, 1, kSalesOrderLayer), 150);
    std::string path;
    EXPECT_NE(folder_file_path(5, "DB Layout", path), 0); // no layout file was written
    // A later Revert has no copy of this entry: nothing changes.
    LayoutMode();
    exit_layoutmode();
    // The last entry was made with left at 150. Were its copy still in use after the exit, Revert
    // would turn this 170 into 150.
    cell_at(5, 1, kSalesOrderLayer) = 170;
    revert_layout_change();
    EXPECT_EQ(cell_at(5, 1, kSalesOrderLayer), 170);
}

TEST_F(UndoAndRevert, SavedLayoutReadsBackAfterReopening) {
    move_cell_5(150);
    ASSERT_EQ(put_layout_record(kSalesOrderLayer, 3, "DB Layout"), 0);
    // Saving in the mode keeps the undo copy usable for the layer just written.
    edit_menu_command(kEditUndo);
    EXPECT_EQ(cell_at(5, 1, kSalesOrderLayer), 100);
    move_cell_5(150);
    ASSERT_EQ(put_layout_record(kSalesOrderLayer, 3, "DB Layout"), 0);
    exit_layoutmode();
    // The live cell is wiped first, so the rectangle checked below can have come from the stored
    // record alone.
    place(5, kSalesOrderLayer, 0, 0, 0, 0);
    get_layout_record(kSalesOrderLayer, 3, "DB Layout", 0);
    EXPECT_EQ(rect(5, kSalesOrderLayer), make_rect(100, 150, 120, 250));
}

} // namespace
