// Print jobs (see print_jobs.h).
//
// The window's page format stands for the property the original platform kept on the window;
// the running job's settings live here from set-up to the dialog's answer, since the dialog
// answers later than MyDoPrint returns.
#include "layout/print_jobs.h"

#include "common/alerts.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/list_state.h"
#include "common/lookup.h"
#include "common/loop_requests.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/print_state.h"
#include "common/report_state.h"
#include "common/tender_state.h"
#include "drawer/reconcile.h"
#include "layout/document_pages.h"
#include "layout/label_printing.h"
#include "layout/layout_state.h"
#include "layout/remote_printing.h"
#include "orders/order_lines_area.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "reports/printed_report.h"
#include "setup/printer_assignment.h"
#include "storage/cell_tables.h"
#include "storage/layout_records.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "tender/tender_entry.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Runs a print job from set-up to the last page. MyDoPrint opens a session, steers it to the
// selected printer, stores the page format for the window and fills g_job_settings. It then goes
// to MyPrintDialogDoneRoutine, directly or through the dialog's answer, and that calls
// MyDoPrintLoop, which has MyPageDrawProc draw each page. gprintRoutine chooses both how pages are
// counted and how they are drawn, so it must keep its value until the job ends. The window's
// format has to be stored before pages are counted.
constexpr int kFormShiftUp = 80;    // a loaded form's cells move up by this
constexpr int kFormShiftRight = 10; // and right by this
constexpr int kHiddenWindow = 9;

std::map<int, platform::PageFormat> g_window_formats; // the page format each window keeps
platform::PrintSettings g_job_settings;               // the running job's settings

bool remote_printer(int32_t printer) {
    return printer >= 2 && printer <= 4;
}


// Loads the form of the running job when its marker asks for it; its lines per page.
void load_form(int16_t form) {
    const int16_t layer = int16_t(kFirstFormLayer + form);
    // The cells are shifted only in the branch that loads them. Shifting at every call would move
    // the form another 80 up and 10 right each time.
    if (cell_at(kFormLoadMarkerCell, 0, layer) == 0) {
        ReadWindowPosition(1, layer, form);
        g_printline_fit = wfield_at(kLinesPerPageCell, 0, layer);
        if (g_printline_fit < 1 || g_printline_fit > 100) g_printline_fit = kDefaultLinesPerPage;
        cell_at(kFormLoadMarkerCell, 0, layer) = kFormLoaded;
        celloffset(kFormShiftUp, -kFormShiftRight, layer);
    }
    // Checked again for a form that was already loaded, because g_printline_fit is shared and
    // lines_pages divides by it.
    if (g_printline_fit < 1 || g_printline_fit > 100) g_printline_fit = kDefaultLinesPerPage;
}

int lines_pages() {
    // An order without lines still takes one page. The division rounds up: 45 lines at 20 a page
    // give (45 + 19) / 20 = 3.
    const int lines = std::max(g_next_item_to_add, 1);
    const int pages = (lines + g_printline_fit - 1) / g_printline_fit;
    return std::min(pages, int(kMaxFormPages));
}

int form_pages() {
    g_pages_are_copies = 0;
    // Has to come before lines_pages, which needs the form's lines per page.
    load_form(g_invoice_print_form);
    if (gSM == 1) return lines_pages();
    if (gSM != 0) return 1;
    if (g_pref_A[kPrefReceiptPrinter] != 4) return lines_pages();
    if (remote_printer(g_selectedprinter)) return 1;
    // The receipt printer prints copies: every page is the whole receipt.
    g_pages_are_copies = 1;
    const int copies = g_pref_A[kPrefReceiptCopies];
    // A preference of 2 to 5 copies goes before the two copies of a card payment. If neither
    // applies the flag is taken back, and the single page is drawn as an ordinary one.
    if (copies >= 2 && copies <= 5) return copies;
    if (g_creditcardpayment != 0 && g_pref_A[kPrefCardProcessor] == 1) return 2;
    g_pages_are_copies = 0;
    return 1;
}

void hide_toolbar_palette() {
    if (g_windowopen_A[kToolbarPalette] == 1) {
        platform::hide_window(kToolbarPalette);
        // A value of its own, so that show_toolbar_palette brings back only a palette hidden here
        // and not one that was closed.
        g_windowopen_A[kToolbarPalette] = kHiddenWindow;
    }
}

void show_toolbar_palette() {
    if (g_windowopen_A[kToolbarPalette] == kHiddenWindow) {
        platform::show_window(kToolbarPalette);
        g_windowopen_A[kToolbarPalette] = 1;
    }
}

} // namespace

void forget_print_job_windows() {
    g_window_formats.clear();
    g_job_settings = {};
}

bool window_page_format(int window, platform::PageFormat& format) {
    auto it = g_window_formats.find(window);
    // The caller's format is left untouched when the window has none.
    if (it == g_window_formats.end()) return false;
    format = it->second;
    return true;
}

int newPrint(const std::string& job_name, int16_t automatic) {
    gPrintJob = job_name.substr(0, 255);
    return MyDoPrint(platform::front_document_window(), automatic);
}

int MySetupPageFormatForPrinting(int session, int window, platform::PageFormat& format) {
    auto it = g_window_formats.find(window);
    if (it == g_window_formats.end()) {
        format = platform::session_default_format(session);
        g_window_formats[window] = format;
        return 0;
    }
    int err = platform::validate_page_format(session, it->second);
    if (err != 0) {
        // A format that fails validation is forgotten, so the next print of this window starts
        // from the session's default.
        g_window_formats.erase(it);
        return err;
    }
    format = it->second;
    return 0;
}

int MyDoPrint(int window, int16_t automatic) {
    if (window == 0 || !platform::window_exists(window)) return 0;
    platform::set_print_to_pdf_folder(g_print_pdf_folder);
    // 1. The dialog is skipped for automatic prints, the drawer print, and the remote printers
    //    unless a modifier key asks for it.
    bool skip = (g_pref_A[kPrefAutoPrintWhenPosting] != 0 && g_autoprint_post == 1) ||
                gprintRoutine == kPrintDrawerOpening;
    // The same test is made at each print, so holding a key brings up the dialog for this job
    // only.
    if (remote_printer(g_selectedprinter) && CheckKeys() == 0) skip = true;
    // 2, 3.
    gAA = 0;
    const int session = platform::create_print_session();
    platform::PageFormat format;
    int err = MySetupPageFormatForPrinting(session, window, format);
    bool dropped = false;
    // 4. Steering to the printer number's printer.
    if (g_printersinstalled == 1) {
        const int chosen = SetPMPrinter(int(g_selectedprinter), session);
        if (chosen == platform::kPrintCancelled)
            dropped = true;
        else
            err = chosen;
    }
    if (!dropped && err == 0) {
        // 5. The printer number's page format becomes the window's.
        format = GetPMPageFormat(int(g_selectedprinter), session);
        // MyGetDocumentNumPagesInDoc, called just below, reads the format from this map and
        // returns 0 if there is none.
        g_window_formats[window] = format;
        // 6, 7.
        g_job_settings = {};
        g_job_settings.job_name = gPrintJob;
        g_job_settings.first_page = 1;
        g_job_settings.last_page = std::max(MyGetDocumentNumPagesInDoc(window), 1);
        // 8.
        if (skip) {
            g_job_settings.copies = 1;
            g_job_settings.copies_locked = true;
        }
        // 9, 10.
        if (skip) {
            // Handled as an accepted dialog, so the pages are printed before this call returns.
            MyPrintDialogDoneRoutine(session, window, true);
        } else {
            int16_t flag = automatic;
            if (g_pref_A[kPrefAutoPrintWhenPosting] == 0 || g_autoprint_post == 0) flag = 0;
            if (gprintRoutine == kPrintDrawerOpening) flag = 1;
            auto printers = CreatePrinterList(session);
            // The flag serves only this test. MyPrintDialogDoneRoutine shows the palette again,
            // whichever way the dialog is answered.
            if (printers && !printers->empty() && flag == 0) hide_toolbar_palette();
            // The callback copies the session and window numbers, since these locals may be gone
            // when the answer comes.
            err = platform::show_print_dialog(
                session, window, g_job_settings, [session, window](bool accepted) {
                    MyPrintDialogDoneRoutine(session, window, accepted);
                });
        }
    }
    // 11.
    gAA = 1;
    g_print_layout = 0;
    // The request for an automatic print holds for one job and is cleared even when that job
    // fails.
    g_autoprint_post = 0;
    // The session is released here only if MyPrintDialogDoneRoutine will not do it. A failure
    // while printing is reported there and leaves err at 0, so the session is not released twice.
    if (dropped) {
        g_last_print_result = platform::kPrintCancelled;
        end_remote_pass_cancelled();
        platform::release_print_session(session);
    } else if (err != 0) {
        platform::release_print_session(session);
        ReportPMError(err);
    }
    return 0;
}

void MyPrintDialogDoneRoutine(int session, int window, bool accepted) {
    int err = 0;
    if (accepted) {
        err = MyDoPrintLoop(session, window);
    } else {
        g_last_print_result = platform::kPrintCancelled;
        end_remote_pass_cancelled();
        queue_command(kPrintSettingsDone);
    }
    // The settings are emptied only after the loop, which takes its page range and job name from
    // them.
    g_job_settings = {};
    platform::release_print_session(session);
    show_toolbar_palette();
    if (err != 0) ReportPMError(err);
}

int MyDoPrintLoop(int session, int window) {
    g_print = 1;
    // A report's pages take its printed list as the active tab while they are laid out; the
    // report shown goes on with its own (its next run was set up for the wrong table).
    const int16_t tab = gAT, search = g_search_array;
    const int pages = MyGetDocumentNumPagesInDoc(window);
    platform::PageFormat format;
    int err = window_page_format(window, format) ? 0 : platform::kPrintParamError;
    // The chosen range is cut to the pages that exist: with 3 pages, a choice of 2 to 9 prints 2
    // and 3. A range that starts after the last page draws nothing, but the document is still
    // begun and ended.
    const int first = std::max(g_job_settings.first_page, 1);
    const int last = std::min(g_job_settings.last_page, pages);
    if (err == 0) {
        if (gprintRoutine == kPrintLabelSheet) format.scale = g_scale;
        err = platform::begin_document(session, format, g_job_settings);
    }
    if (err == 0) {
        for (int page = first; page <= last && err == 0; ++page) {
            int port = 0;
            err = platform::begin_page(session, port);
            // Leaves only the page loop, so a document that was begun is still ended below.
            if (err != 0 || port == 0) break;
            // Drawing goes to the page's port; the former port is set again after each page so
            // that later drawing does not land on paper.
            const int previous = platform::current_port();
            platform::set_port(port);
            MyPageDrawProc(port, page);
            if (previous != 0) platform::set_port(previous);
            (void)platform::end_page(session);
        }
        if (gprintRoutine == kPrintLabelSheet) g_scale = 100;
        const int ended = platform::end_document(session);
        // The first error is kept; an error from ending the document counts only if the pages went
        // well.
        if (err == 0) err = ended;
    }
    if (gprintRoutine == kPrintReportList) {
        gAT = tab;
        g_search_array = search;
    }
    // These resets also run after a failure, so a broken job does not leave the program in its
    // printing state.
    g_print = 0;
    gAA = 1;
    g_done_printing = 1;
    g_print_layout = 0;
    g_layout_format = 0;
    g_last_print_result = err;
    return err;
}

int MyGetDocumentNumPagesInDoc(int window) {
    auto it = g_window_formats.find(window);
    if (it == g_window_formats.end()) return 0;
    // The scale is written into the stored format first, because the page rectangle measured next
    // depends on it.
    if (gprintRoutine == kPrintLabelSheet) it->second.scale = std::clamp<int>(g_scale, 1, 1000);
    const platform::PageRect r = platform::adjusted_page_rect(it->second);
    g_pageRect[2] = int16_t(std::floor(r.bottom));
    g_pageRect[3] = int16_t(std::floor(r.right));
    g_penwidth = 1;
    int pages = 1;
    switch (gprintRoutine) {
    case kPrintLabelSheet:
        pages = g_print_label_pages;
        break;
    case kPrintReportList: {
        // The pages drawn count their lines by the same routine (printinitlist).
        gLineHt = report_line_height();
        g_listheader_height = 48;
        g_linesinscroll = report_lines_per_page(int(std::floor(r.bottom)), gLineHt);
        // The tab number is held within 0 to 29 before it is used as an index, and a negative
        // count is taken as no rows.
        const int rows =
            std::max(gDBCount_A[size_t(std::clamp<int>(g_active_report_tab, 0, 29))], 0);
        // Rounds up: 50 rows at 20 a page give 69 / 20 = 3. No rows give 0, which is raised to one
        // page below.
        pages = (rows + g_linesinscroll - 1) / g_linesinscroll;
        break;
    }
    case kPrintForm:
        pages = form_pages();
        // Printers other than number 1 get the thicker pen; each count starts again from 1, so the
        // width does not carry over to the next job.
        if (g_selectedprinter != 1) g_penwidth = 2;
        break;
    default:
        pages = 1;
        break;
    }
    if (pages < 1) pages = 1;
    // Limited before the conversion, since a larger count would not fit in 16 bits.
    g_total_pages_to_print = int16_t(std::min(pages, 32767));
    return g_total_pages_to_print;
}

void MyPageDrawProc(int, int page) {
    gAA = 0;
    switch (gprintRoutine) {
    case kPrintReportList:
        printinitlist();
        PrintReport(int16_t(page));
        break;
    case kPrintForm:
        g_print_layout = 1;
        g_print_form = 1;
        // Each copy starts again at the first line and is drawn as page 1; otherwise the second
        // copy would go on where the first one stopped.
        if (g_pref_A[kPrefReceiptPrinter] == 4 && g_pages_are_copies == 1) {
            g_last_print_line = 0;
            g_start_line = 0;
            g_start_print_line = 0;
            page = 1;
        }
        printer_window(int16_t(page), int16_t(kFirstFormLayer + g_invoice_print_form));
        break;
    case kPrintRecordLayout:
        g_print_layout = 1;
        g_print_form = 1;
        // A record layout is drawn as page 1 whatever page was asked for, from the layer of the
        // active tab.
        printer_window(1, gAT);
        break;
    case kPrintDrawerOpening: {
        constexpr int kDrawerTextSize = 24;
        platform::text_font(0);
        platform::text_size(kDrawerTextSize);
        platform::text_face(platform::kBold);
        platform::set_fore_color(platform::kBlack);
        // Text is drawn from its baseline, so moving down by the ascent keeps the top of the
        // letters on the page. Font, size and face are set before because the ascent depends on
        // them.
        platform::move_to(10, platform::font_metrics().ascent);
        const int64_t now = stamp_now();
        const DateTime t = date_time_of(now);
        char clock[16];
        std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", t.hour, t.minute, t.second);
        platform::draw_string(localdate(g_dateformat) + "  " + clock);
        break;
    }
    case kPrintLabelSheet:
        PrintLabel(g_label_copies);
        break;
    case kPrintDrawerReconcile:
        print_drawer_reconcile(0);
        break;
    default:
        break;
    }
    gAA = 1;
}

void ReportPMError(int error) {
    std::string message;
    switch (error) {
    case platform::kPrintNoPrinter:
        message = "An installed printer cannot be found. Check your OS X Print & Fax System "
                  "Preferences for an installed printer and the Lorvik Printer Setup from the "
                  "File menu.";
        // MyDoPrint steers to a printer only while this is 1, so later jobs skip that step until
        // it is set again.
        g_printersinstalled = 0;
        break;
    case platform::kPrintNoDefault:
        message = "No default printer has been setup.";
        g_printersinstalled = 0;
        break;
    case platform::kPrintParamError:
        message = "No default printer specified";
        break;
    case platform::kPrintCancelled:
        message = "No printer is defined";
        break;
    default:
        message = "Check Setup of Selected Printer";
        break;
    }
    setparamtext();
    EZNoteAlert("Printer error " + std::to_string(error), message);
    // A job that failed before MyDoPrintLoop never reached the resets there, so the printing state
    // is ended here too.
    g_print_form = 0;
    g_print = 0;
    g_done_printing = 1;
    g_last_print_result = error;
}
