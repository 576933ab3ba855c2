// Printer assignment (see printer_assignment.h).
#include "setup/printer_assignment.h"

#include "common/alerts.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/print_state.h"
#include "setup/printer_window.h"
#include "storage/preferences.h"

#include <algorithm>
#include <cmath>

namespace {

// Bounds every index into kPrinterNameKeys and kPageFormatKeys in this file, so it must not exceed
// the length of those arrays.
constexpr int kPrinterNumbers = 5;
constexpr int kJobDropped = platform::kPrintCancelled;
constexpr int kReceiptPrinterNumber = 0;
constexpr int kRollReceiptPrinter = 4; // preference 63: a roll printer
constexpr double kRollMargin = 8.5;    // 3 mm, what a roll printer's head leaves unprinted

// A roll receipt printer's page: the roll's width, not the desktop's default sheet.
platform::PageFormat roll_format() {
    platform::PageFormat f;
    platform::set_paper(f, "Receipt80");
    f.margin_top = f.margin_left = f.margin_bottom = f.margin_right = kRollMargin;
    return f;
}

// The default page format of the print path, whose orientation SetPrinterOrientation sets.
platform::PageFormat g_default_format;

} // namespace

int shared_print_session() {
    // Testing the session itself rather than for 0 covers both the first call and a stored number
    // whose session no longer exists; either way the new number replaces the old one for later
    // callers.
    if (!platform::print_session_exists(sDummyPrintSession))
        sDummyPrintSession = platform::create_print_session();
    return sDummyPrintSession;
}

std::optional<std::vector<std::string>> CreatePrinterList(int session) {
    std::vector<std::string> names;
    if (!platform::print_session_exists(session) || !platform::printer_names(names))
        return std::nullopt;
    return names;
}

std::optional<std::string> CFPrefsCopyPrinterName(int printer) {
    // The range test must come before the array lookup, since a negative number cast to size_t
    // would become a huge index.
    if (printer < 0 || printer >= kPrinterNumbers) return std::nullopt;
    return CFPrefsCopyAppValue(kPrinterNameKeys[size_t(printer)]);
}

// Tries three sources in order: the stored format, the roll page for a receipt printer set to
// roll, then the session's default. A stored format that cannot be read or fails validation counts
// as missing, so the caller still gets a page.
platform::PageFormat GetPMPageFormat(int printer, int session) {
    platform::PageFormat format;
    std::string bytes;
    // The order of the tests matters: the range check guards the key lookup, and bytes must be
    // filled before they are unflattened and the result validated.
    if (printer >= 0 && printer < kPrinterNumbers &&
        CFPrefsGetHandle(kPageFormatKeys[size_t(printer)], bytes) == 1 &&
        platform::unflatten_page_format(bytes, format) &&
        platform::validate_page_format(session, format) == 0)
        return format;
    if (printer == kReceiptPrinterNumber && g_pref_A[kPrefReceiptPrinter] == kRollReceiptPrinter) {
        // Replaces the whole format, so nothing from a failed attempt to read the stored one
        // remains.
        format = roll_format();
        if (platform::validate_page_format(session, format) == 0) return format;
    }
    return platform::session_default_format(session);
}

int SetPMPrinter(int printer, int session) {
    std::optional<std::string> name = CFPrefsCopyPrinterName(printer);
    if (!name) {
        g_printersinstalled = 0;
        g_alert_param_A = {"OK", "Cancel", "", ""};
        const int16_t answer = EZNoteAlert(
            "Your printer preferences have not been setup.\rWould you like set them?", "");
        // Only the first button, "OK", opens the window; any other answer drops the job.
        if (answer != 1) return kJobDropped;
        // The window does not wait for the user: the job is dropped either way and the
        // assignment serves the later jobs.
        MyPrintersSetupDialog(session, 1);
        name = CFPrefsCopyPrinterName(printer);
        if (!name) return kJobDropped;
    }
    if (platform::set_session_printer(session, *name) != 0) return kJobDropped;
    return 0;
}

// Only ever clears the flag. It is set to 1 again when retrieve_printersettings stores the
// assignments.
int check_for_printer() {
    std::optional<std::vector<std::string>> list = CreatePrinterList(shared_print_session());
    if (!list || list->empty()) g_printersinstalled = 0;
    return 0;
}

int SetPrinterOrientation(int orientation) {
    const int session = shared_print_session();
    platform::PageFormat format = g_default_format;
    // A format still on "Letter" is taken from the session's default as soon as the session has a
    // printer; any other paper is kept from the previous call.
    if (format.paper == "Letter" && !platform::session_printer(session).empty())
        format = platform::session_default_format(session);
    // Any value other than 2 becomes 1.
    format.orientation = orientation == 2 ? 2 : 1;
    // Work is done on a copy, so a failed validation returns its status with g_default_format and
    // g_pageRect unchanged.
    if (int err = platform::validate_page_format(session, format); err != 0) return err;
    g_default_format = format;
    const platform::PageRect r = platform::adjusted_page_rect(format);
    // The order is top, left, bottom, right. Rounding the far edges down keeps the rectangle
    // inside the printable area: a bottom of 783.6 becomes 783.
    g_pageRect = {int16_t(r.top), int16_t(r.left), int16_t(std::floor(r.bottom)),
                  int16_t(std::floor(r.right))};
    return 0;
}
