// Print jobs: the one runner every printed page goes through (receipts and invoices from a print
// form, the record window's layout, report lists, label sheets, the drawer-opening print).
//
// A caller sets the print routine (gprintRoutine) and, for forms, the print form and printer
// number, then calls newPrint with a job name. A job moves through:
//
//   requested -> set up (session, the printer number's printer and page format, settings,
//   page range) -> dialog shown as a sheet, or skipped -> pages printed -> ended
//
// and every end, well or badly, raises g_done_printing so that the main loop runs the
// after-print steps; the two exceptions are a cancelled dialog (command 335 resets instead) and
// a printer choice the user declined (the job is dropped silently). A failure is reported once,
// in the printer error alert.
#pragma once

#include "platform/print.h"

#include <cstdint>
#include <string>

// Print routines.
constexpr int16_t kPrintReportList = 1;
constexpr int16_t kPrintForm = 2;
constexpr int16_t kPrintRecordLayout = 3;
constexpr int16_t kPrintDrawerOpening = 4;
constexpr int16_t kPrintLabelSheet = 5;
constexpr int16_t kPrintDrawerReconcile = 6; // the drawer reconciliation report

constexpr int16_t kFirstFormLayer = 90;      // form f is drawn from layer 90 + f
constexpr int16_t kFormLoadMarkerCell = 119; // row 0: 0 load before use, 99 loaded
constexpr int16_t kFormLoaded = 99;
constexpr int16_t kLinesPerPageCell = 90; // row 0 of its field attributes
constexpr int16_t kDefaultLinesPerPage = 25;
constexpr int16_t kMaxFormPages = 25;
constexpr int16_t kPrintSettingsDone = 335; // the reset after a cancelled print dialog
constexpr int32_t kToolbarPalette = 41;

inline int32_t g_selectedprinter = 0;      // printer number 0-4 of the job
inline std::string gPrintJob;              // the job name handed to newPrint
inline int16_t g_total_pages_to_print = 1; // page count of the running job
inline int16_t g_printline_fit = 25;       // order lines per page of the print form
inline int16_t g_print_label_pages = 1;    // page count of a label job
inline int16_t gLineHt = 0;                // report line height
inline int16_t g_listheader_height = 48;   // report header height
// 1 when the page count of the running form job is a number of copies: every page is page 1.
inline int16_t g_pages_are_copies = 0;
// How the last job ended: 0 printed, else its error (kPrintCancelled when cancelled or dropped).
inline int g_last_print_result = 0;
// Jobs go to PDF files in this folder instead of printers when it is not empty (a station
// setting; tests use it).
inline std::string g_print_pdf_folder;

// Starts a job for the front document window. `automatic` only decides whether the floating
// toolbar is hidden while the dialog is up. Result 0.
int newPrint(const std::string& job_name, int16_t automatic);
// The set-up steps of a job for a window; nothing happens without a window. Result 0.
int MyDoPrint(int window, int16_t automatic);
// Gives the window the default page format when it has none, or validates the one it has.
int MySetupPageFormatForPrinting(int session, int window, platform::PageFormat& format);
// The dialog's completion (also called directly when no dialog is shown).
void MyPrintDialogDoneRoutine(int session, int window, bool accepted);
// Runs the pages; the job's result.
int MyDoPrintLoop(int session, int window);
// The page count (at least 1), 0 when the window holds no page format.
int MyGetDocumentNumPagesInDoc(int window);
// Draws one page (1-based) for the current routine into the current port.
void MyPageDrawProc(int port, int page);
// Shows the printer error alert and resets the print state.
void ReportPMError(int error);
// The page format a window keeps from its first print on (none: false).
bool window_page_format(int window, platform::PageFormat& format);

// Forgets the page formats that windows keep.
void forget_print_job_windows();

// Sets every global above back to its value at program start.
inline void reset_print_jobs() {
    g_selectedprinter = 0;
    gPrintJob.clear();
    g_total_pages_to_print = 1;
    g_printline_fit = 25;
    g_print_label_pages = 1;
    gLineHt = 0;
    g_listheader_height = 48;
    g_pages_are_copies = 0;
    g_last_print_result = 0;
    g_print_pdf_folder.clear();
    forget_print_job_windows();
}
