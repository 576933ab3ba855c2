// Entering and leaving layout mode, and its undo and revert copies (see layout_mode.h).
#include "designer/layout_mode.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/menu_command_state.h"
#include "common/notices.h"
#include "common/tab_numbers.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "designer/cell_selection.h"
#include "designer/layout_palette.h"
#include "drawer/authorisation.h"
#include "drawer/authorisation_window.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/layout_scaling.h"
#include "layout/layout_state.h"
#include "layout/window_closing.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/layout_records.h"
#include "storage/preferences.h"
#include "touchkeys/picture_cache.h"

namespace {

constexpr int16_t kLayoutModeLevel = 2; // the authorisation level of layout mode
constexpr int16_t kShown = 1;
// Differs from both 0 and kShown, so that leaving the mode brings the toolbar back only when
// entering it hid it.
constexpr int16_t kHiddenForTheMode = 9; // window 41 hidden while the mode is on
constexpr int16_t kHidePaletteCommand = 19001;
constexpr int16_t kContextLayoutMode = 2; // item 2 of menus 1000: the mode's entry

bool record_window(int w) {
    return w >= kSellingWindow && w <= kPaymentsWindow;
}

// Sets all four edges to 0, which leaves the cell an empty rectangle.
void zero_rect(int cell, int layer) {
    for (int row = 0; row < 4; ++row)
        cell_at(cell, row, layer) = 0;
}

// True when copy layer `copy` was taken from the live layer `live` while it stood for the layout
// record it stands for now.
bool copy_belongs_to(int copy, int live) {
    return layer_source(copy) == layer_source(live);
}

void enable(int16_t menu, std::initializer_list<int16_t> items, bool on) {
    for (int16_t item : items)
        platform::menu_item_enable(menu, item, on);
}

} // namespace

// False once the live layer stands for another layout record than when the copy was taken.
bool undo_copy_shows(int live) {
    return copy_belongs_to(kUndoLayer, live);
}

void designer_notice(const std::string& text) {
    g_designer_notice = text;
    TemporaryAlert(0, text, "");
}

int buildmenus(int layer) {
    // The fields are read from the layer and the commands from its control layer, so both numbers
    // must lie inside the layout tables.
    if (layer < 0 || layer + kControlLayerOffset >= kLayoutLayers) return 0;
    up::buildfieldmenu(int16_t(layer));
    up::buildcommandmenu(int16_t(layer + kControlLayerOffset));
    return 0;
}

// One command switches the mode both ways. Leaving needs no authorisation; entering may stop at
// the password window.
int layout_mode_command() {
    if (gLM == 1) return exit_layoutmode();
    // Asks only when security is on, no authorisation has been given and gEM is 0. The granted
    // level is reset to 0, the window opened, and the function returns with the mode still off.
    if (g_LMsecurity_enabled == 1 && g_layoutmode_security_enabled == 0 && gEM == 0) {
        g_authentication_level = kLayoutModeLevel;
        g_authorize_level = 0;
        BuildPassWordAuthWnd(0);
        return 0;
    }
    // The edit field is handled while gLM is still off, before the layout changes under it.
    up::handle_edit(g_editfield);
    return LayoutMode();
}

// The order matters: the layout is unscaled, then copied for Revert, then the mode is switched on,
// and the undo copy is taken near the end from the prepared layer.
int LayoutMode() {
    if (window_state(kFloatingToolbarWindow) == kShown) {
        platform::hide_window(kFloatingToolbarWindow);
        g_windowopen_A[kFloatingToolbarWindow] = kHiddenForTheMode;
    }
    gactiveWnd = platform::front_window();
    // Cleared first, so that entering from a window that is not a record window leaves no older
    // copy for Revert to use.
    g_revert_taken = 0;
    if (record_window(int(gactiveWnd))) {
        // Layouts are designed as stored, whatever the screen shows them at.
        unscale_layout(gAT);
        // Taken after the unscaling, so that Revert puts back the layout at its stored measures
        // and not at screen size.
        save_layoutmode(gAT, kRevertCopyLayer);
        g_revert_taken = 1;
        gWR = 1;
        buildmenus(gAT);
        dispose_pictures(0);
        // Remembered because the page may change during the mode; exit_layoutmode returns to this
        // one.
        g_keypad_page_in = g_keypad_page;
        zero_rect(kLineListHitCell, gAT);
    }
    gLM = 1;

    // The state array and the platform can disagree, so the palette is made when either says it is
    // not there.
    if (window_state(kLayoutPaletteWindow) == 0 || !platform::window_exists(kLayoutPaletteWindow))
        make_layout_palette();
    g_windowopen_A[kLayoutPaletteWindow] = kShown;
    // This level means there is nothing to undo yet; undo_layout_change disables Undo when the
    // count reaches it.
    g_undo_level = kNoLayoutChangeLevel;
    build_layoutbuttons(kLayoutPaletteWindow);

    up::seteditmenu();
    if (gEM == 1)
        enable(kEditMenu, {kEditDeleteRecord, kEditAddRecord, kEditDuplicateRecord}, false);
    platform::menu_item_enable(kLayoutBackgroundMenu, 1, false);
    platform::menu_item_set(kLayoutBackgroundMenu, kContextLayoutMode, platform::kItemOn,
                            "Exit the Layout Mode");
    enable(kLayoutBackgroundMenu, {5, 6, 8, 9}, true);

    // Taken whichever window is in front, after the line list's hit cell was emptied, so the first
    // copy shows the layout as the mode starts.
    save_layoutmode(gAT, kUndoLayer);
    if (window_state(kOptionsWindow) != 0) CloseWindow(int16_t(kOptionsWindow));
    if (window_state(kKeyboardWindow) != 0) {
        platform::menu_item_set_title(kEditMenu, kEditUndo, "Undo");
        platform::menu_item_enable(kEditMenu, kEditUndo, false);
        close_palette(kKeyboardWindow);
    }
    up::update_buttons(int16_t(gactiveWnd));
    up::update_menu(int16_t(gactiveWnd));
    // After the menu update, whose enabling clears marks.
    platform::menu_item_enable(kLayoutMenu, kLayoutViewMode, true);
    platform::menu_item_check(kLayoutMenu, kLayoutViewMode, false);
    platform::menu_item_check(kLayoutMenu, kLayoutLayoutMode, true);
    return 0;
}

int exit_layoutmode() {
    close_all_floats();
    gAdjustSize = 0;
    // The authorisation lasts for one stay in the mode: with security on, the next entry asks
    // again.
    g_layoutmode_security_enabled = 0;
    gLM = 0;
    g_revert_taken = 0;
    // gAT indexes the cell tables, so it is checked before the two helper rectangles are emptied.
    if (gAT >= 0 && gAT < kLayoutLayers) {
        zero_rect(kLineListHitCell, gAT);
        zero_rect(kSelectionRectCell, gAT);
    }
    cell_at(kLineListHitCell, 0, kOrderLayoutCopyLayer) = 0;
    // The select-all flag and the selected cells are cleared together, so no selection survives
    // into the next stay.
    g_Select_all = 0;
    g_selected_cell_A = {};

    platform::menu_item_check(kLayoutMenu, kLayoutViewMode, true);
    platform::menu_item_check(kLayoutMenu, kLayoutLayoutMode, false);
    platform::menu_item_enable(kLayoutMenu, kLayoutLayoutMode, true);
    platform::menu_item_enable(kLayoutMenu, kLayoutSaveWindowPositions, false);
    platform::menu_item_set_title(kEditMenu, kEditUndo, "Undo");
    enable(kEditMenu, {kEditUndo, kEditCut, kEditCopy, kEditPaste}, false);
    platform::menu_item_enable(kLayoutBackgroundMenu, 1, true);
    platform::menu_item_enable(kFieldValueMenu, 1, true);
    platform::menu_item_set(kLayoutBackgroundMenu, kContextLayoutMode, platform::kItemOn,
                            "Enter the Layout mode");
    enable(kLayoutBackgroundMenu, {5, 6, 8, 9}, false);
    enable(kFieldValueMenu, {6, 7}, true);
    enable(kTouchKeyMenu, {1, 8, 9, 10}, true);
    enable(kTouchKeyMenu, {11, 12, 14}, false);

    if (record_window(platform::front_window())) gWR = 1;
    // The counterpart of unscale_layout on entry: while designing, the cells held stored measures,
    // and now they are fitted to the screen again.
    scale_layout_to_screen(gAT);
    g_keypad_page = g_keypad_page_in;
    // The palette is not hidden here; the command is put in the queue.
    queue_command(kHidePaletteCommand);
    // A toolbar that was already closed on entry does not carry this mark and stays closed.
    if (window_state(kFloatingToolbarWindow) == kHiddenForTheMode) {
        platform::show_window(kFloatingToolbarWindow);
        g_windowopen_A[kFloatingToolbarWindow] = kShown;
    }
    return 0;
}

int undo_layout_change() {
    const int front = platform::front_window();
    if (gLM != 1 || !(record_window(front) || front == kTouchPadSizeWindow)) return 0;
    // The undo copy may come from another tab's layout; putting it back here would overwrite this
    // tab's cells with that layout.
    if (!copy_belongs_to(kUndoLayer, gAT)) {
        designer_notice("Nothing to undo for this window");
        return 0;
    }
    // The level counts up with each undo. One below kNoLayoutChangeLevel, this undo reaches the
    // limit, so the menu item is disabled after the copy is put back.
    ++g_undo_level;
    revert_layoutmode(kUndoLayer, gAT);
    gWR = 1;
    if (g_undo_level >= kNoLayoutChangeLevel)
        platform::menu_item_enable(kEditMenu, kEditUndo, false);
    return 0;
}

int revert_layout_change() {
    // All three must hold: the mode is on, a copy was taken on this entry, and it belongs to the
    // layout now in the live layer.
    if (gLM == 1 && g_revert_taken == 1 && copy_belongs_to(kRevertCopyLayer, gAT)) {
        revert_layoutmode(kRevertCopyLayer, gAT);
        gWR = 1;
    } else {
        designer_notice("Nothing to revert for this window");
    }
    dispose_pictures(0);
    // Comes after the revert, because exit_layoutmode clears g_revert_taken and scales the layer,
    // which must hold the unscaled copy by then. The mode ends even when there was nothing to
    // revert.
    if (gLM == 1) exit_layoutmode();
    return 0;
}
