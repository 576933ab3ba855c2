// Hit testing: which layout cell a click or the pointer is on, and the hover and press feedback.
//
// mouse_is_where runs once per mouse-down and records the control or data cell under the click in
// the click state below; mouse_in_cell runs on every move and on a held press and gives the
// cursor, help tags, the pressed (inverted) look of a control and the scroll areas that act while
// the button is held. Neither runs a control: the release does (mouse_release.h).
//
// A press goes through three states:
//   hovered  g_controlrect_clicked = 1, g_cell_clicked = n
//   pressed  g_control_cell_inverted = n, gt3 = its rectangle, g_mouse_click = 1,
//            g_pressed_control = n (only a control pressed during this press runs on release)
//   released the look is restored, the control runs when the pointer is still inside gt3, and
//            the pressed state and gt3 are cleared
//
// Layers of the front window (L + 10 holds the control buttons of data layer L):
//   1 gAT / gAT + 10; 2 1/11; 3 2/12; 4 5/15; 5 4/14; 18 8/18; 31 31 / gAT + 10 (hover: gAT).
// Special cells: control 100 of the order window is the keypad area (touch keys on layer 18),
// data cell 111 the layout-mode selection area, data cell 101 of the order tab the order lines,
// control 79 never a target outside layout mode, a cell of field kind 6 never clickable outside
// layout mode, a label-only control (entry format 100) clickable only with Command held.
#pragma once

#include "common/design_state.h"
#include "platform/geometry.h"

#include <cstdint>

// The data cell clicked, or the control number + 200 for a control; 111 while a marquee is drawn.
inline int16_t g_last_clicked = 0;
// 1 when the last click or hover was on a control, 0 for a data field.
inline int16_t g_control_clicked = 0;
// 1 while the click or press is inside the order window's keypad area.
inline int8_t gTPClicked = 0;
// The rectangle of the control shown pressed (kept after the release only until it is cleared).
inline platform::Rect gt3;
// The control pressed during the current press (0 none): the one a release may run.
inline int16_t g_pressed_control = 0;
// The pressed look was inverted rounded: the release inverts the same shape back.
inline bool g_pressed_rounded = false;
// The order line clicked is to act on its line (1), and the grid column clicked (0 none).
inline int16_t g_repeat_listitem = 0;
inline int16_t g_repeat_list_column = 0;
// 1 makes the next context-menu call return at once (a column click already opened one).
inline int16_t g_block_contextual = 0;

// Cursor numbers kept in g_lastcursor.
constexpr int16_t kCursorArrow = 0;
constexpr int16_t kCursorOverCell = 1000;
constexpr int16_t kCursorLink = 165;

// The click test of the last mouse-down (gX, gY in the front window). In layout mode the click
// goes on into the layout drag. Returns 0.
int mouse_is_where();
// Hover and press feedback for the pointer in the front window. Returns 0.
int mouse_in_cell();

// The data and control layers of window `window` for a click (`hover` false) or hover; false for
// a window that has no designed cells.
bool cell_layers(int window, bool hover, int& data_layer, int& control_layer);
// True when (h, v) lies inside r (left and top inside, right and bottom outside).
bool point_in(const platform::Rect& r, int h, int v);
// The pointer in the front window: its position when the platform knows it, else the last click.
void read_pointer(int window, int& h, int& v);
// Sets the cursor by the number the layouts use: 0 arrow, 9 open hand, 10 pointing hand,
// 17 resize left-right, and the pictures 6, 163, 166 and 169.
void set_layout_cursor(int number);

// Sets every global above back to its value at program start.
inline void reset_hit_testing() {
    g_last_clicked = 0;
    g_control_clicked = 0;
    gTPClicked = 0;
    gt3 = {};
    g_pressed_control = 0;
    g_pressed_rounded = false;
    g_repeat_listitem = 0;
    g_repeat_list_column = 0;
    g_block_contextual = 0;
}
