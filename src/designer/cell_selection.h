// Picking cells in layout mode: the selection pass over a rubber band, Select All, the arrow-key
// nudge of the clicked cell and the line-list follow-up that keeps the order-line grid under its
// control button.
//
// The selection lives only in memory and only while layout mode is on. The contract with every
// cell action: with g_Select_all 1 it applies to each cell n (1-100) whose flag is set in
// g_selected_cell_A (word 0 on the data layer, word 1 on the control layer); otherwise to
// g_lastcell on g_the_layer. The hit test and the drag that change these are the layout engine's.
#pragma once

#include "common/design_state.h"
#include "common/tab_numbers.h"
#include "designer/color_picker.h" // g_selected_cell_A
#include "storage/field_grid.h" // g_totalfields

#include <cstdint>

constexpr int kLineListHitCell = 101;   // the repeating order-line list's hit area
constexpr int kSelectionRectCell = 111; // the rubber band of a data layer
constexpr int kLineListButtonCell = 79; // the line list's control button
constexpr uint32_t kNudgeRedrawTicks = 10;

// 0: the next selection pass may change the flags; the pass sets it to 1 and later passes only
// draw the frames.
inline int16_t g_check_selectall = 0;
// Direction of the last nudge: -1 left, 1 right, up or down, 0 none.
inline int16_t g_key_move = 0;
// 1 once sizes were typed into the palette: the next line-list follow-up is skipped.
inline int16_t g_change_field_size = 0;
// The left edge of cell 79 where the move began; grid columns at or right of it follow.
inline int16_t g_store_left = 0;
// The order-line list's left edge and width, where a line list put at the far left goes.
inline int16_t g_listleft = 0;
inline int16_t g_listwidth = 0;

// One selection pass over layers `layer` and `layer` + 10 with the rubber band of `layer`:
// flags cells whose top-left corner lies inside it (only while g_check_selectall is 0) and frames
// them. The second argument is unused. Returns 0.
int select_fields(int layer, int mode);
// Selects every cell of the window: the rubber band from below the toolbar to the screen's edges.
int select_all_fields(int layer);
// Frames the rubber band of the active layer in yellow, then sets the pen back to black.
void draw_selection_frame();
// The arrow-key nudge of the clicked cell, by the keys held now; returns 0.
int check_keys(int window);
// Keeps the order-line grid in step with control cell 79 of `layer` + 10; `how` 0 after a drag,
// 1 after a nudge. Returns 0.
int move_fields(int layer, int how);

// Runs `apply(cell, layer)` on every selected cell 1..g_totalfields: data cells on `layer`,
// control cells on `layer` + 10.
template <typename F> void for_each_selected(int layer, F apply) {
    const int last = g_totalfields < kLineListHitCell - 1 ? g_totalfields : kLineListHitCell - 1;
    for (int n = 1; n <= last; ++n) {
        if (g_selected_cell_A[size_t(n)][0] != 0) apply(n, layer);
        if (g_selected_cell_A[size_t(n)][1] != 0) apply(n, layer + kControlLayerOffset);
    }
}
// True when `cell` of `layer` and the same cell of its control layer are inside the tables.
bool designable(int cell, int layer);
// The redraw step after a cell menu: marks the layout changed, notes the front window and asks
// it to redraw (windows 1-5 at the next pass, the TouchPad window through its command).
void redraw_designed_window();

// Sets every global above back to its value at program start.
inline void reset_cell_selection() {
    g_check_selectall = 0;
    g_key_move = 0;
    g_change_field_size = 0;
    g_store_left = 0;
    g_listleft = 0;
    g_listwidth = 0;
}
