// The main loop and its periodic work.
//
// One pass of the loop:
//   1. Qt delivers events for at most 2 ticks; each raw event is offered to DoMacEvent first, and
//      the mouse, menu and dialog vectors run during this delivery. They only record what
//      happened (the command queue, the dialog event record, click state).
//   2. check_events runs the periodic work in a fixed order (below).
//   3. An application (de)activation recorded during the pass is handled, then the dialog event
//      recorded during the pass (handle_dialog). The activation has a slot of its own: the
//      window reports that come with it in the same batch would otherwise replace it.
// The loop repeats until the quit flag is set (the Quit command, the desktop, or a termination
// signal, which is never asked about); the open order's unsaved changes are then saved. Modal
// alerts and dialogs run their own nested event loop, which delivers events but never runs the
// periodic work, so no timer fires inside them.
//
// check_events, in order: the queued command; a redraw request; the sales-day check while the
// selling window is open; then, only while the program is active, the order autosave, idle
// redraw, silent tone, keyboard request, modifier expiry, swipe-capture expiry, notice fade and
// hover; then the after-print steps, the card-reader reset, the mouse release, the deferred close,
// the journal merge, the invoice print request, the menu refresh after a sheet, remote order
// polling and the quit confirmation.
//
// The wait between passes: while anything is pending or in motion (a queued command, a redraw, a
// dialog event, a fading notice, a press not yet released, the mouse just moved...) a pass lets
// Qt deliver events for kEventWaitTicks at most, as ever. An idle program sleeps until the next
// event or the earliest deadline of the periodic work (autosave, idle redraw, modifier and swipe
// expiry, silent tone, card-reader reset, remote polling), and at most kIdleWaitTicks, so the
// checks without a deadline (the sales day, the hover's "outside" check, the quit flag) still run
// once a second. Any input, a platform timer or a sheet's answer ends the wait at once. A step
// added to check_events that acts on a flag or a deadline must be known to
// ticks_until_next_work, or it waits for the next pass like the checks without a deadline.
#pragma once

#include <cstdint>
#include <string>

// Ticks one pass lets Qt deliver events for.
constexpr uint32_t kEventWaitTicks = 2;
// Ticks an idle program sleeps at most between two passes.
constexpr uint32_t kIdleWaitTicks = 60;
// An idle wait ends this many seconds after the wall clock's second turns (after a running
// clock's own refresh, which ends the wait itself).
constexpr double kIdleWaitPastTheSecond = 0.02;
// Ticks after a redraw of the order that the open order is saved.
constexpr uint32_t kOrderAutosaveTicks = 120;
// Ticks of a pause in typing into the report window's search field after which it searches.
constexpr uint32_t kSearchPauseTicks = 30;
// Ticks between two silent tones while the confirmation-sound preference is on.
constexpr uint32_t kSilentToneTicks = 800;
// Opacity below which a fading notice is closed.
constexpr double kFadeCloseOpacity = 0.05;

// The menu vector: records the chosen menu item as the pending command. Returns 0.
int doMenu();
// Dialog event kind of the application's activation (id 1) and deactivation (id 2).
constexpr int kApplicationActivationEvent = 19;

// The dialog vector: records the dialog event's kind and id; the application's activation goes
// to its own slot (g_application_event). Returns 0.
int doDialog();
// The periodic work of one pass. Returns 0.
int check_events();
// Ticks the next pass may wait for events: kEventWaitTicks while work is pending or in motion,
// else until the earliest deadline of the periodic work (at least 1), at most kIdleWaitTicks.
uint32_t ticks_until_next_work();
// One pass of the loop: events, periodic work, the recorded dialog event.
void main_loop_pass();
// Runs passes until the quit flag is set; then saves the open order's unsaved changes.
void run_main_loop();

// The message of the quit question for a count of clerks still logged on.
std::string quit_message(int clerks_logged_on);
