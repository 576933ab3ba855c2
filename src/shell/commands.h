// The command queue and its dispatcher.
//
// Every action started from a menu, a button, a sheet, a timer or a device callback becomes a
// command: a (number, item) pair written into the one-slot queue (common/command_queue.h). The
// main loop calls
// menu_actions once per pass while the queue is not empty; it empties the queue, finishes an open
// edit field where the command needs it, and runs the one case of the pair. A long action is a
// chain: its case queues the next command, which runs on the next pass.
//
// Invariants:
//   1. One slot: a write replaces a command that has not run yet; only the last of two commands
//      queued in one pass runs.
//   2. Writing the number alone keeps whatever item is in g_menuItem (0 unless something wrote an
//      item since the last dispatch: the dispatcher empties both).
//   3. Nothing runs after a case: a case that wants a redraw, a menu update or a next step asks
//      for it itself.
//   4. Everything runs on the main thread; the queue needs no lock.
#pragma once

#include "common/command_queue.h"
#include "common/front_window.h"

#include <cstdint>

// The dispatcher: runs the queued command, if any, and empties the queue. Always returns 0.
int menu_actions();

// Tests and tracing: called with every pair that passes the open-field step, before its case
// runs. Pass nullptr to stop.
using CommandObserver = void (*)(int16_t number, int16_t item);
void set_command_observer(CommandObserver observer);

// The cases, by number range. Each range lives in its own topic file; a range whose cases are not
// built yet names the command it drops.
void help_menu_command(int16_t item);                        // -16490
void file_menu_command(int16_t item);                        // 1
void edit_menu_command(int16_t item);                        // 2
void command_menu_command(int16_t item);                     // 3
void about_command(int16_t item);                            // 254
void document_menu_command(int16_t item);                    // 4
void database_menu_command(int16_t item);                    // 5
void layout_menu_command(int16_t item);                      // 100
void designer_submenu_command(int16_t number, int16_t item); // 110, 111, 112
void utilities_menu_command(int16_t item);                   // 113
void special_menu_command(int16_t item);                     // 124
void contextual_menu_command(int16_t number, int16_t item);  // 1004, 1100, 1102-1104
void internal_command_a(int16_t number, int16_t item);       // 222-285, 2775
void internal_command_b(int16_t number, int16_t item);       // 286-505, 6055
void print_entry_command(int16_t number, int16_t item);      // 603-625, 801-807, 850, 901
void session_command(int16_t number, int16_t item);          // 3002-19200, 31006
