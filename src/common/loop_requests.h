// What the subsystems ask of the main loop: the one-shot deadlines it tests once per pass and the
// request flags it acts on, and whether the program may do its timed work.
//
// Timers are tick stamps on the platform clock: armed by writing a future tick count, disarmed
// by writing 0 when they fire. Handlers set these and return; the next pass does the work
// (shell/main_loop.h). A new flag or deadline here must also be known to the loop's wait.
#pragma once

#include <cstdint>

// 1 while the program may do its timed work (it is the active application); a menu choice sets it.
inline int16_t g_program_active = 1;
// Nonzero while a control window is up (hit testing and hover are then left alone).
inline int16_t g_controlwindow = 0;

// When an idle redraw is due after typing.
inline uint32_t gLastKeyTick = 0;
// When the product modifier choice expires.
inline uint32_t gLastModifierTick = 0;
// When positive, the tick at which the USB card reader is to be reset.
inline int32_t giPADmessage = 0;
// Next web-store poll.
inline uint32_t gCartCheck = 0;

// Whether a cursor other than the arrow is set (hover tracking).
inline int16_t g_lastcursor = 0;

// Request flags and counters the loop acts on.
inline int16_t g_done_printing = 0; // 1: a print job ended; run its clean-up
inline int16_t g_printcounter = 0;  // steps left in a print sequence
inline int16_t g_printall = 0;      // 1: print to every destination
inline int16_t g_print_invoice = 0; // 1: print the invoice (File > Print)
inline int16_t g_mouse_click = 0;   // 1: a press on a cell waits for its release
inline int16_t g_openkeyboard = 0;  // nonzero: open the on-screen keyboard (command 275)

// Sets every global above back to its value at program start.
inline void reset_loop_requests() {
    g_program_active = 1;
    g_controlwindow = 0;
    gLastKeyTick = 0;
    gLastModifierTick = 0;
    giPADmessage = 0;
    gCartCheck = 0;
    g_lastcursor = 0;
    g_done_printing = 0;
    g_printcounter = 0;
    g_printall = 0;
    g_print_invoice = 0;
    g_mouse_click = 0;
    g_openkeyboard = 0;
}
