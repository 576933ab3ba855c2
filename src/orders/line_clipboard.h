// The line clipboard and the order backup: Copy, Cut and Paste of order lines, and the copy of
// the order's lines that Undo puts back.
//
// Both tables hold line n in slot n (1-200) and its companion in slot 400 + n (401-600); every
// other slot stays empty. Only entries of at least 11 characters count as lines: shorter ones
// are neither backed up nor restored.
//
// Undo belongs to its order. The line-undo state (a cut, a paste, a removed line) names the
// order it was taken on; once another order is open it is forgotten, so one order's lines never
// land in another. The backup table itself stays (a duplicate reads it after the new order is
// started).
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int kLineTableSlots = 901; // slots 0-900; 0 unused
constexpr size_t kShortestLine = 11; // shorter entries are no lines

// The line clipboard (Copy, Cut; read by Paste).
inline std::array<std::string, kLineTableSlots> g_lineitem_A;
// The order backup (before a cut, a paste, a removal or a duplicate; read by Undo).
inline std::array<std::string, kLineTableSlots> g_lineitemcopy_A;
// 1 after a cut (the clipboard holds the cut lines); Paste leaves g_cutitem at 1 too.
inline int16_t g_pasteitem = 0;
inline int16_t g_cutitem = 0;
// The text of the line removed last by delete_transaction.
inline std::string g_deleted_element;
// The file name of the order the line-undo state was taken on; empty when there is none.
inline std::string g_line_undo_order;

// Backs up lines 1-200 and companions 401-600 of the open order. Result 0.
int copy_order();
// Puts the backup back (Undo), clearing the selection and the cut and paste marks. Result 0.
int restore_order();
// Copies the selected lines, in line order, to the clipboard. Result 0.
int copy_line(int mode = 0);
// Pastes the clipboard into the empty line slots of the open order (backing it up first).
// Result 0.
int paste_line(int mode = 0);

// Records that the open order now holds the line-undo state.
void take_line_undo();
// True when the line-undo state belongs to the open order.
bool line_undo_is_here();
// Forgets the line-undo state (another order is open): Undo goes back to its plain title when it
// was the lines' Undo. The backup table is kept.
void forget_line_undo();

// The first empty line slot (1-200), or 201 when every slot holds a line.
int32_t first_free_line();
// Sets the Undo item (Edit 1) to a title, enabled.
void set_undo_title(const std::string& title);

// The clipboard on the selected order lines (the order tab of an active order, some line
// selected): 1 delete, 2 copy, 3 paste. Returns 0.
int xcv_selected_items(int16_t op);

// Sets every global above back to its value at program start.
inline void reset_line_clipboard() {
    g_lineitem_A = {};
    g_lineitemcopy_A = {};
    g_pasteitem = 0;
    g_cutitem = 0;
    g_deleted_element = {};
    g_line_undo_order = {};
}
