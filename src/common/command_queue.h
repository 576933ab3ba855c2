// The one-slot command queue that every subsystem writes and the shell's dispatcher empties.
//
// Every action started from a menu, a button, a sheet, a timer or a device callback becomes a
// command: a (number, item) pair written here. The main loop runs the shell's dispatcher
// (menu_actions, shell/commands.h) once per pass while the queue is not empty.
//
// Invariants:
//   1. One slot: a write replaces a command that has not run yet; only the last of two commands
//      queued in one pass runs.
//   2. Writing the number alone keeps whatever item is in g_menuItem (0 unless something wrote an
//      item since the last dispatch: the dispatcher empties both).
//   3. Everything runs on the main thread; the queue needs no lock.
//
// The numbers are named in common/command_numbers.h.
#pragma once

#include "common/command_numbers.h"

#include <cstdint>

// Menu number or internal command number of the pending command; 0 = nothing pending.
inline int16_t g_menuNum = 0;
// Item of the pending command: the menu item counted from 1 with separators, or a sub-code.
// Contextual menus report their entries two below their position, so it may be negative.
inline int16_t g_menuItem = 0;
// True when the pending command was given by the user (a menu choice, or queued while a click, a
// key or another user command was carried out); false for start-up, timers and redraws. Only a
// user's command announces an operation that is not built yet on screen.
inline bool g_command_from_user = false;

inline int16_t g_menu_id = 0; // menu of the last contextual choice
// Queues (menu, item), replacing a command not yet run.
void queue_command(int16_t menu, int16_t item);
// Queues a number alone; the item already in the queue stays.
void queue_command(int16_t number);
// True while a command waits in the queue.
inline bool command_pending() {
    return g_menuNum != 0;
}

// Sets every global above back to its value at program start.
inline void reset_command_queue() {
    g_menuNum = 0;
    g_menuItem = 0;
    g_command_from_user = false;
    g_menu_id = 0;
}
