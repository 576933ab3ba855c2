// The main loop's own state: the pending dialog event and application activation, the timers
// only the loop arms, hover tracking, and the start-up defaults no subsystem reads. What the
// subsystems ask of the loop is common/loop_requests.h; the state they share is in the topic
// headers of common/ and of its owner.
//
// Timers are one-shot tick stamps on the platform clock: armed by writing a future tick count,
// disarmed by writing 0 when they fire (the tone and the two polls re-arm themselves). The main
// loop tests each of them once per pass.
#pragma once

#include "common/loop_requests.h"

#include <cstdint>

// --- start-up -------------------------------------------------------------------------------

// 1 while the station runs alone; cleared by OpenDatabase in multi-user mode.
inline int16_t gSingleUserMode = 1;
// 1: multi-user support is available.
inline int16_t g_multiuser = 1;

// --- the loop -------------------------------------------------------------------------------

// Kind of the last dialog event recorded by doDialog, 0 = none pending.
inline int16_t gdialogevent = 0;
// Id of the control, window or character that the pending dialog event concerns.
inline int32_t gdialogid = 0;
// A window report that came while a person's click or key was still pending (kind 0 none): it
// waits for the next pass instead of replacing the person's event.
inline int16_t g_later_dialogevent = 0;
inline int32_t g_later_dialogid = 0;
// The pending application activation: 1 activated, 2 deactivated, 0 none. Its own slot, beside
// gdialogevent, so that the window reports of the same moment never replace it.
inline int16_t g_application_event = 0;

// When the report window's search is due: typing into its search field paused.
inline uint32_t gSearchTick = 0;
// When the next silent tone is due.
inline uint32_t gSoundTick = 0;
// Next tablet-order poll.
inline uint32_t gRemoteCheck = 0;
// Layout mode's hover timer, cleared whenever the mouse moves.
inline uint32_t gLastTick = 0;

// Hover tracking: the last mouse position seen and whether it moved since hover was handled.
inline int16_t g_mousex = 0;
inline int16_t g_mousey = 0;
inline int16_t g_mouse_moved = 0;

// The quit continuing after a session close.
inline int16_t g_continuequit = 0;

// --- defaults set once by start-up ---------------------------------------------------------

inline int32_t g_debugwindow = 1000;      // the backdrop window, which closing all windows keeps
inline int32_t g_picturewindow = 1000;    // window-number bound used by the dispatcher
inline int32_t g_databasewindow = 32;     // window number used by the dispatcher
inline int32_t g_texteditwindow = 100;    // number of the next text document window
inline int32_t gWebWindow = 200;          // in-program web page window
inline int16_t g_maxprintcol_list = 10;   // report columns on paper
inline int16_t g_sort_by_field = 1;       // field the lists sort by
inline int16_t g_keyscrollposition = 1;   // first key row shown
inline int16_t g_customer_indexrec = 300; // first entry of the customer index records
inline double g_scalefactor = 1.0;        // drawing scale factor
inline int16_t g_kControlEditTextProc = 912;    // kind of the edit-text controls
inline int16_t g_kControlEditTextProcOld = 912; // kind of the edit-text controls of older layouts
inline int16_t g_tax_pref = 1;                  // tax set-up in use
inline int16_t g_session_type = 1;              // kind of the cash-drawer session
inline int16_t g_fmreportinc = 100;             // step of the file-maintenance report numbers
// Layout scale in percent (a whole number, at least 50).
inline double g_adjust = 100.0;
// 1 until the first screen opened.
inline int16_t g_notstarted = 0;

// Sets every global of every topic to its start value (reset_all_topics), then the defaults that
// are computed (fonts, month names, the dynamic arrays, file names). Start-up calls it first
// thing; tests call it too.
void set_program_defaults();

// Sets every global above back to its value at program start.
inline void reset_globals() {
    gSingleUserMode = 1;
    g_multiuser = 1;
    gdialogevent = 0;
    gdialogid = 0;
    g_later_dialogevent = 0;
    g_later_dialogid = 0;
    g_application_event = 0;
    gSearchTick = 0;
    gSoundTick = 0;
    gRemoteCheck = 0;
    gLastTick = 0;
    g_mousex = 0;
    g_mousey = 0;
    g_mouse_moved = 0;
    g_continuequit = 0;
    // The loop's requests that the subsystems set are part of its state.
    reset_loop_requests();
    g_debugwindow = 1000;
    g_picturewindow = 1000;
    g_databasewindow = 32;
    g_texteditwindow = 100;
    gWebWindow = 200;
    g_maxprintcol_list = 10;
    g_sort_by_field = 1;
    g_keyscrollposition = 1;
    g_customer_indexrec = 300;
    g_scalefactor = 1.0;
    g_kControlEditTextProc = 912;
    g_kControlEditTextProcOld = 912;
    g_tax_pref = 1;
    g_session_type = 1;
    g_fmreportinc = 100;
    g_adjust = 100.0;
    g_notstarted = 0;
}
