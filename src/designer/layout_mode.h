// Layout mode: the state in which the front window's layout is edited instead of used. Entering
// (authorised when preference 98 asks), leaving, the field and command menus of the front layout,
// and the two copies that protect the work: the revert copy (layer 170, taken once per entry with
// a record window in front) and the undo copy (layer 50, retaken before each change).
//
// Invariant: a copy is put back only into the live layer, and the layout record, it was taken
// from (g_layer_source_A); after a window, tab or form switch Undo and Revert change nothing.
// Leaving neither saves nor undoes: the cells keep every change until a Save or Done.
#pragma once

#include "common/design_state.h"
#include "designer/color_picker.h" // g_Select_all's neighbours: the selection flags

#include <cstdint>
#include <string>

constexpr int16_t kNoLayoutChangeLevel = 50; // g_undo_level with nothing to undo

// The keypad page shown when the mode began; put back when it ends.
inline int16_t g_keypad_page_in = 0;
// 1 once the revert copy of this entry was taken (a record window was in front).
inline int16_t g_revert_taken = 0;
// The last notice the designer gave (also shown as the temporary notice).
inline std::string g_designer_notice;

// The Layout Mode command: leaves the mode when it is on; else enters it, after asking for an
// authorisation when preference 98 wants one. Returns 0.
int layout_mode_command();
// Enters the mode for the front window; returns 0.
int LayoutMode();
// Leaves the mode (the palette hides on the next loop pass); returns 0.
int exit_layoutmode();
// Rebuilds field menu 111 from `layer` and command menu 112 from `layer` + 10. Returns 0.
int buildmenus(int layer);
// True when the undo copy was taken of the layout layer `live` shows now.
bool undo_copy_shows(int live);
// Edit > Undo in layout mode: puts the undo copy back when it belongs to the front layout.
int undo_layout_change();
// The palette's Revert: puts the revert copy of this entry back when it belongs to the front
// layout, then leaves the mode. Returns 0.
int revert_layout_change();
// Says a designer notice (kept in g_designer_notice).
void designer_notice(const std::string& text);

// Sets every global above back to its value at program start.
inline void reset_layout_mode() {
    g_keypad_page_in = 0;
    g_revert_taken = 0;
    g_designer_notice.clear();
}
