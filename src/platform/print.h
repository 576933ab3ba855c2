// Printers, page formats, print sessions and printed pages.
//
// The system prints through sessions: a session names the printer a job goes to; a page format
// gives the paper (a named size or a custom one), orientation, margins and scale; print settings
// give the job's name, page range and copies. A document is a run of pages, each a port (see
// platform/draw.h) whose units are points at the format's scale: at 50 % a page unit is half a
// point, so a label sheet has twice as many units across. The port's origin is the printable
// area's top left.
//
// Printers are the desktop's (CUPS); a job can instead be written as a PDF file, on the same
// path: every page is drawn the same way. Results are the system's printing codes: 0, or one of
// the negative codes below. Nothing here throws and nothing blocks but a shown dialog.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

constexpr int kPrintNoPrinter = -30880; // no printer can be found
constexpr int kPrintNoDefault = -30872; // no default printer
constexpr int kPrintCancelled = -128;   // the user cancelled, or a printer choice was refused
constexpr int kPrintParamError = -50;   // a bad argument (no such session, no document open)
constexpr int kPrintJobFailed = -30871; // the output could not be written

// A page format. Named papers: "Letter", "Legal", "A4", "A5", "Tabloid", "Receipt80" (80 mm
// roll, 297 mm long); "Custom" takes the width and height given.
struct PageFormat {
    std::string paper = "Letter";
    double width = 612;  // points, portrait
    double height = 792; // points, portrait
    int orientation = 1; // 1 portrait, 2 landscape
    double margin_top = 18, margin_left = 18, margin_bottom = 18, margin_right = 18; // points
    int scale = 100;                                                                 // percent
};

// The printable rectangle of a format in page units (points at its scale): top and left 0.
struct PageRect {
    double top = 0, left = 0, bottom = 0, right = 0;
};
PageRect adjusted_page_rect(const PageFormat& format);

// Our own text form of a format, kept under a printer's page-format key. Reading a text that is
// not such a form fails and leaves `out` alone.
std::string flatten_page_format(const PageFormat& format);
bool unflatten_page_format(std::string_view text, PageFormat& out);
// Fills the width and height of a named paper; false for an unknown name.
bool set_paper(PageFormat& format, const std::string& paper);

// --- printers ----------------------------------------------------------------------------------

// The desktop's printers by name (Mac Roman); false when the list cannot be made.
bool printer_names(std::vector<std::string>& names);
// The default printer's name, "" when there is none.
std::string default_printer_name();

// --- sessions ----------------------------------------------------------------------------------

int create_print_session(); // a session on the default printer
void release_print_session(int session);
bool print_session_exists(int session);
// Makes a listed printer the session's printer: 0, or kPrintNoPrinter when it is not listed.
int set_session_printer(int session, const std::string& name);
std::string session_printer(int session);
// The session's default format (the printer's default paper, portrait, scale 100).
PageFormat session_default_format(int session);
// Checks a format against the session and puts its values in range: 0, or kPrintParamError.
int validate_page_format(int session, PageFormat& format);

// The page setup dialog on a format, modal: 0 when the user accepts (the format then holds the
// choice), kPrintCancelled when cancelled, kPrintParamError without such a session. With scripted
// dialogs (tests) it takes the next scripted button answer (1 accept, 2 cancel), recorded as a
// dialog of kind "page setup", and an accepted dialog gives the next format pushed by
// test_push_page_setup_format, or the format unchanged when none is left.
int page_setup_dialog(int session, PageFormat& format);

// --- jobs --------------------------------------------------------------------------------------

struct PrintSettings {
    std::string job_name;
    int first_page = 1;
    int last_page = 9999;
    int copies = 1;
    bool copies_locked = false; // the dialog may not change the copies
};

// The print dialog, as a sheet on `window`. `answered(accepted)` is called once the user
// answers, with the settings as the user left them; with scripted dialogs (tests) it is called
// at once with the next scripted button answer (1 print, 2 cancel; print when none is left),
// recorded as a dialog of kind "print". `settings` must live until the answer. Result 0 or
// kPrintParamError. A session without a printer is offered a PDF file in the documents folder;
// a PDF file chosen in the dialog takes the session's next document, printer or none.
int show_print_dialog(int session, int window, PrintSettings& settings,
                      std::function<void(bool accepted)> answered);

// Starts the document of a job on the session's printer (or a PDF file, see below).
int begin_document(int session, const PageFormat& format, const PrintSettings& settings);
// Starts a page; `port` receives the page's port (it is not made current).
int begin_page(int session, int& port);
int end_page(int session);
// Ends the document and releases its pages: 0 or the job's first error.
int end_document(int session);

// Jobs written as PDF files instead: each job becomes "<folder>/<n> <job name>.pdf" (n counts
// the jobs of the run from 1). An empty folder prints to printers again.
void set_print_to_pdf_folder(const std::string& folder);

// --- tests -------------------------------------------------------------------------------------

// Stands in for the desktop's printers: the names listed and the default ("" none). `listable`
// false makes the list impossible to create. test_use_real_printers returns to the desktop's.
void test_set_printers(const std::vector<std::string>& names, const std::string& default_name,
                       bool listable = true);
void test_use_real_printers();
// The format a person leaves in the next accepted page setup dialog.
void test_push_page_setup_format(const PageFormat& format);

struct PrintedJob {
    std::string name;    // the job name
    std::string printer; // the session's printer
    std::string path;    // the PDF file written ("" when sent to a printer)
    int pages = 0;       // pages ended
    int copies = 1;
    int result = 0; // what end_document returned
};
// Jobs ended since the last clear, oldest first.
const std::vector<PrintedJob>& test_printed_jobs();
void test_clear_printed_jobs();

} // namespace platform
