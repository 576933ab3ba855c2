// Shell-wide globals: the main loop's state and timers, and the program-wide defaults that
// start-up sets once.
//
// Timers are one-shot tick stamps on the platform clock: armed by writing a future tick count,
// disarmed by writing 0 when they fire (the tone and the two polls re-arm themselves). The main
// loop tests each of them once per pass.
#pragma once

#include "common/dates.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "common/session_state.h"
#include "common/sheets.h"
#include "drawer/session_files.h"
#include "platform/geometry.h"
#include "shell/home_window.h"
#include "shell/menu_state.h"
#include "shell/toolbars.h"
#include "storage/folders.h"
#include "storage/preferences.h"

#include <array>
#include <cstdint>
#include <string>

// --- start-up -------------------------------------------------------------------------------

// 1 while the station runs alone; cleared by OpenDatabase in multi-user mode.
inline int16_t gSingleUserMode = 1;
// 1: multi-user support is available.
inline int16_t g_multiuser = 1;

// --- the loop -------------------------------------------------------------------------------

// 1 while the program may do its timed work (it is the active application); a menu choice sets it.
inline int16_t g_program_active = 1;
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
// Nonzero while a control window is up (hit testing and hover are then left alone).
inline int16_t g_controlwindow = 0;

// When an idle redraw is due after typing.
inline uint32_t gLastKeyTick = 0;
// When the report window's search is due: typing into its search field paused.
inline uint32_t gSearchTick = 0;
// When the next silent tone is due.
inline uint32_t gSoundTick = 0;
// When the product modifier choice expires.
inline uint32_t gLastModifierTick = 0;
// When positive, the tick at which the USB card reader is to be reset.
inline int32_t giPADmessage = 0;
// Next tablet-order poll and next web-store poll.
inline uint32_t gRemoteCheck = 0;
inline uint32_t gCartCheck = 0;
// Layout mode's hover timer, cleared whenever the mouse moves.
inline uint32_t gLastTick = 0;
// Tick count when start-up began (the card processing's time base).
inline uint32_t gLastMercuryProcessTick = 0;

// Hover tracking: the last mouse position seen, whether it moved since hover was handled, and
// whether a cursor other than the arrow is set.
inline int16_t g_mousex = 0;
inline int16_t g_mousey = 0;
inline int16_t g_mouse_moved = 0;
inline int16_t g_lastcursor = 0;

// Request flags and counters the loop acts on.
inline int16_t g_done_printing = 0; // 1: a print job ended; run its clean-up
inline int16_t g_printcounter = 0;  // steps left in a print sequence
inline int16_t g_printall = 0;      // 1: print to every destination
inline int16_t g_print_invoice = 0; // 1: print the invoice (File > Print)
inline int16_t g_mouse_click = 0;   // 1: a press on a cell waits for its release
inline int16_t g_openkeyboard = 0;  // nonzero: open the on-screen keyboard (command 275)

// Quit confirmation: clerks still logged on, and the quit continuing after a session close.
inline int16_t g_clerks_logged_on = 0;
inline int16_t g_continuequit = 0;

// --- defaults set once by start-up ---------------------------------------------------------

inline int32_t g_debugwindow = 1000;      // the backdrop window, which closing all windows keeps
inline int32_t g_picturewindow = 1000;    // window-number bound used by the dispatcher
inline int32_t g_databasewindow = 32;     // window number used by the dispatcher
inline int32_t g_texteditwindow = 100;    // number of the next text document window
inline int32_t gWebWindow = 200;          // in-program web page window
inline int16_t g_toolbar_toplist = 100;   // top of the layout area below the toolbar in lists
inline int16_t g_left_column = 16;        // left margin of a list on screen
inline int16_t g_left_columnprint = 4;    // and on paper
inline int16_t g_maxcol_list = 10;        // report columns on screen
inline int16_t g_maxprintcol_list = 10;   // and on paper
inline int16_t g_sort_by_field = 1;       // field the lists sort by
inline int16_t g_search_type = 1;         // kind of search
inline int16_t g_keyscrollposition = 1;   // first key row shown
inline int16_t g_repeat_field = 80;       // the row template cell of the order lines area
inline int16_t g_customer_indexrec = 300; // first entry of the customer index records
inline int16_t g_fieldoffset = 1;         // offset of a field from its cell
inline int16_t g_fieldoffrect = 5;        // inset of a field rectangle
inline int16_t g_fontsizeselected = 14;   // font size chosen in the layout designer
inline double g_scalefactor = 1.0;        // drawing scale factor
inline double gShrink = 0.04;             // shrink step of fitted text
inline std::array<int16_t, 4> g_pageRect = {0, 0, 783, 594}; // top, left, bottom, right (points)
inline int16_t g_label_copies = 1;                           // copies of a label to print
inline int16_t g_printersinstalled = 1;         // 0 once the printer set-up is found missing
inline int16_t g_oktoprint = 1;                 // 1 while the order may be printed
inline int16_t g_penwidth = 1;                  // pen width of printed frames
inline int16_t g_starting_label = 0;            // first label position on a sheet
inline int16_t g_last_label_position = 0;       // last label position printed
inline int16_t g_scale = 100;                   // print scale in percent
inline int16_t g_vspacing = 15;                 // vertical spacing of report rows
inline int16_t g_hspacing = 20;                 // horizontal spacing of report columns
inline int16_t g_kControlEditTextProc = 912;    // kind of the edit-text controls
inline int16_t g_kControlEditTextProcOld = 912; // kind of the edit-text controls of older layouts
inline int16_t g_tax_pref = 1;                  // tax set-up in use
inline int16_t g_overtender = 1;       // 1: tendering more than the balance is allowed for cash
inline int16_t g_session_type = 1;     // kind of the cash-drawer session
inline std::string g_itemqty = "1";    // quantity the next item gets
inline int16_t gdefaultReport = 205;   // report the browser opens with
// The item list area beside the order lines: top 150, the sides of cell 79 of the order controls.
inline platform::Rect gList{150, 0, 0, 0};
inline int16_t gDisplayFields = 1;     // 1: list windows show their fields
inline int16_t g_grid_color_rect = 73; // layout cell carrying the grid colour
inline int16_t g_label_field = 74;     // layout cell carrying the label colours
inline int16_t g_fmreportinc = 100;    // step of the file-maintenance report numbers
inline int16_t g_dolocations = 0;
inline int16_t g_command_layer = 0; // 1 while the layout designer works on control buttons
inline std::array<int16_t, 21> g_browser_columns_A{}; // report browser column n shows field n
inline std::array<int16_t, 21> g_dbarray_custom_A{};  // custom browser column n shows field n
inline int16_t g_last_browser_search_field = 14; // browser column searched last (14 "All Columns")
inline std::string g_report_title2 = " Clerk - Drawer Location "; // second report title line
inline int16_t g_Month = 0; // today's month, day and year at start-up
inline int16_t g_Day = 0;
inline int16_t g_Year = 0;
inline std::array<std::string, 37> g_month_A; // 1-12 "Jan".."Dec", repeated in 13-24 and 25-36
inline std::array<std::string, 9> gKeyPad_A;  // 1-8 the keypad files "Keypad", "Keypad2"...
// Order index files: sales, purchases.
inline std::array<std::string, 2> g_order_index_file_A = {"DB Sales", "DB Purchases"};
inline std::string gDBOrders = "DB OrderList";              // the order list file
inline std::string gTransjournal_A = "_TransactionJournal"; // the session journal file
inline std::string g_DB_postedorders = "DB Posted Orders";  // the posted orders list
inline std::string g_price = "Price";                       // the price list file
inline std::string gDisplayFile = "DisplayFile.jpg";        // picture of the customer-facing window
inline std::string g_version_code = "2012322";              // the version as a number text
inline std::string g_int4 = "####";                         // four-digit number mask
inline std::string g_blank = " ";                           // one blank
inline std::string gblank = " ";                            // one blank
inline std::string gNIL;                                    // the empty text
// Application preference keys.
inline const std::string gBoundsKey = "Bounds";
inline const std::string gPrefsBoundsKey = "PrefBounds";
inline const std::string gTransListBoundsKey = "Transaction List Bounds";
inline const std::string gUserNameKey = "IPADData";
inline const std::string gLastLoginKey = "LastLogin";
inline const std::string gLorvikKey = "Lorvik";
inline const std::string gCompanyNameKey = "Company Name";
inline const std::string gCCAmount = "Amount";
// The payment type names 1-20.
inline std::array<std::string, 21> g_payment_type_A;
// Layout scale in percent (a whole number, at least 50).
inline double g_adjust = 100.0;
// 1 until the first screen opened.
inline int16_t g_notstarted = 0;
// 1 when the toolbar is hidden.
inline int16_t g_no_toolbar = 0;

// Sets every global of every topic to its start value (reset_all_topics), then the defaults that
// are computed (fonts, month names, the dynamic arrays, file names). Start-up calls it first
// thing; tests call it too.
void set_program_defaults();

// Sets every global above back to its value at program start.
inline void reset_globals() {
    gSingleUserMode = 1;
    g_multiuser = 1;
    g_program_active = 1;
    gdialogevent = 0;
    gdialogid = 0;
    g_later_dialogevent = 0;
    g_later_dialogid = 0;
    g_application_event = 0;
    g_controlwindow = 0;
    gLastKeyTick = 0;
    gSearchTick = 0;
    gSoundTick = 0;
    gLastModifierTick = 0;
    giPADmessage = 0;
    gRemoteCheck = 0;
    gCartCheck = 0;
    gLastTick = 0;
    gLastMercuryProcessTick = 0;
    g_mousex = 0;
    g_mousey = 0;
    g_mouse_moved = 0;
    g_lastcursor = 0;
    g_done_printing = 0;
    g_printcounter = 0;
    g_printall = 0;
    g_print_invoice = 0;
    g_mouse_click = 0;
    g_openkeyboard = 0;
    g_clerks_logged_on = 0;
    g_continuequit = 0;
    g_debugwindow = 1000;
    g_picturewindow = 1000;
    g_databasewindow = 32;
    g_texteditwindow = 100;
    gWebWindow = 200;
    g_toolbar_toplist = 100;
    g_left_column = 16;
    g_left_columnprint = 4;
    g_maxcol_list = 10;
    g_maxprintcol_list = 10;
    g_sort_by_field = 1;
    g_search_type = 1;
    g_keyscrollposition = 1;
    g_repeat_field = 80;
    g_customer_indexrec = 300;
    g_fieldoffset = 1;
    g_fieldoffrect = 5;
    g_fontsizeselected = 14;
    g_scalefactor = 1.0;
    gShrink = 0.04;
    g_pageRect = {0, 0, 783, 594};
    g_label_copies = 1;
    g_printersinstalled = 1;
    g_oktoprint = 1;
    g_penwidth = 1;
    g_starting_label = 0;
    g_last_label_position = 0;
    g_scale = 100;
    g_vspacing = 15;
    g_hspacing = 20;
    g_kControlEditTextProc = 912;
    g_kControlEditTextProcOld = 912;
    g_tax_pref = 1;
    g_overtender = 1;
    g_session_type = 1;
    g_itemqty = "1";
    gdefaultReport = 205;
    gList = {150, 0, 0, 0};
    gDisplayFields = 1;
    g_grid_color_rect = 73;
    g_label_field = 74;
    g_fmreportinc = 100;
    g_dolocations = 0;
    g_command_layer = 0;
    g_browser_columns_A = {};
    g_dbarray_custom_A = {};
    g_last_browser_search_field = 14;
    g_report_title2 = " Clerk - Drawer Location ";
    g_Month = 0;
    g_Day = 0;
    g_Year = 0;
    g_month_A = {};
    gKeyPad_A = {};
    g_order_index_file_A = {"DB Sales", "DB Purchases"};
    gDBOrders = "DB OrderList";
    gTransjournal_A = "_TransactionJournal";
    g_DB_postedorders = "DB Posted Orders";
    g_price = "Price";
    gDisplayFile = "DisplayFile.jpg";
    g_version_code = "2012322";
    g_int4 = "####";
    g_blank = " ";
    gblank = " ";
    gNIL = {};
    g_payment_type_A = {};
    g_adjust = 100.0;
    g_notstarted = 0;
    g_no_toolbar = 0;
}
