// Pad size and pad set-up: window 14 "Change TouchPad" (a page's rows and columns), the reset of
// the pad's paging state, opening a page in the order window's pad, and the two set-up commands
// that write the touch-pad layout (layer 13) into every record of the layout files "DB Keypad"
// (records 0-99) and "DB Keypad1" (records 0-299): 313 a new, empty pad and 320 the current
// layout onto all pages.
//
// The set-up commands never leave a half-done pad: the keys' backup is written and read back
// first; each layout file is built whole in memory and replaced once, atomically; when a step
// fails the files written before it are put back, the keys stay as they were and a message says
// why. A backup is never replaced by an empty list.
#pragma once

#include <cstdint>

constexpr int32_t kTPRowsEntry = 10;    // P × 100 + 10: rows of page P's grid
constexpr int32_t kTPColumnsEntry = 11; // P × 100 + 11: its columns

// 1 when the Apply Layout item was chosen with Alt held: 320 then copies fonts and colours too.
inline int16_t g_apply_layout_fonts = 0;

// Command 309: builds and shows window 14 with the current page's rows and columns.
int BuildTouchSize();
// Buttons and keys of window 14: 12556 Done, 12555 Update.
int button_touchpadsize(int id);
// Returns the pad to its main page and drops the result pages laid over the keys.
int resetTPvalues();
// Opens a page in the order window's pad: source 3 the department page, otherwise the category
// page of the key just touched on the pad (field 18). The first argument is not used. Result 0.
int readMaster_keypage(int16_t ignored, int16_t source);
// Command 320: the touch-pad layout onto every record of both layout files. 0 or the status of
// the failed step (nothing changed then).
int InitializeTP();
// Command 313: a new, empty touch pad. 0 or the status of the failed step.
int new_touchpad();
// The key menu's "New TouchPad…": asks ("No" default), then queues 313.
void ask_new_touchpad();
// The key menu's "Apply Layout to All Pages…": the sheet (kind 30) whose Yes queues 320.
void ask_apply_layout(int window);

// Sets every global above back to its value at program start.
inline void reset_pad_setup() {
    g_apply_layout_fonts = 0;
}
