// Dialog, mouse and redraw routing.
//
// The platform's dialog vector only records one pending dialog event (gdialogevent, gdialogid);
// after the periodic work of the same loop pass the main loop calls handle_dialog, which keeps
// the front-window and active-tab bookkeeping current and routes the event by its kind and the
// window number. A mouse-down in a record or selling window's content reaches handle_mouse from
// the mouse vector. Neither does long work: a handler either calls the owning window's drawer or
// button handler, or queues a command for the next pass.
//
// The redraw request gWR (commands.h) is the one road to a redraw from anywhere: code sets it,
// and the next loop pass carries it out once through refreshmain.
//
// Dialog event kinds and their ids:
//    1 control hit (control)        3 click in an inactive window (window)
//    4 close box (window)           5 content to draw (window)      8 zoomed (window)
//   16 key without focus (char)    18 window (de)activated (window, negated on deactivation)
//   19 application on (1)/off (2)  20 mouse entered/left a tracking area (window)
//   21 pointer over a control      22 frame phase (1 status, 2 resize start, 3 moved, 9 drag)
//   24 command key (char)          29 pointer left the last control (0)
//   30 size changed (window)       31 contextual click on a control (window)
//   33 toolbar button (window)
#pragma once

#include "common/tab_numbers.h"

#include <array>
#include <cstdint>

// The window that was in front when the application was deactivated.
inline int16_t gResumeWindow = 0;
// 1: every dialog event is also written to the console.
inline int16_t g_showdebug = 0;
// The window whose control the pending control hit (kind 1) came from; 0 when not known, as for
// a press that a command replays. Cleared once the hit is handled.
inline int32_t g_hit_window = 0;
// The window in front when that control was pressed: the press is routed as from there, also
// when a command run before it brought another window forward.
inline int32_t g_hit_front = 0;

// Turns the platform's control presses into dialog events of kind 1 (start-up installs it).
void install_dialog_event_sources();
// Clicks, close boxes and keys are the person's own; redraws, hover and window reports are not.
bool persons_dialog_event(int kind);
// Handles the pending dialog event and clears it. Returns 0.
int handle_dialog();
// Handles the pending application activation (g_application_event) and clears it: deactivation
// stops the timed work and hides the start-up backdrop, activation resumes both. Returns 0.
int handle_application_event();
// A mouse-down in the front window's content (nothing in layout mode). Returns 0.
int handle_mouse();
// Redraws the front window (gactiveWnd) by its number and clears gWR. Returns 0.
int RefreshWindow();
// Draws record window 1-4 (order, items, contacts, document layout); false for any other window.
bool draw_record_window(int w);
// The loop's answer to gWR: 2 brings window 1 forward first; then the redraw and the front
// window's buttons. Returns 0.
int refreshmain();
// Brings window `window`'s edit state, menus and buttons up to date and requests a redraw.
int UpdateUI(int32_t window);
// Ends text editing in the window. Returns 0.
int CheckEditFields(int32_t window);
// Completes a pending in-place edit or open combo box of the front record window. The argument
// is not consulted.
void handle_edit(int16_t field);
// Queues command 6055 when the order layout has the cell that command needs. Returns 0.
int add_line_item();
// On the payments tab, a card's start sentinel typed into the amount field turns the amount
// typed so far into the start of a card swipe. Returns 0.
int cardscan_check();

// Every road out of the routing names its handler first: common/route_trace.h.

// Sets every global above back to its value at program start.
inline void reset_dialog_routing() {
    gResumeWindow = 0;
    g_showdebug = 0;
    g_hit_window = 0;
    g_hit_front = 0;
}
