// The Assign Printers window (see printer_window.h).
#include "setup/printer_window.h"

#include "common/alerts.h"
#include "common/dates.h"
#include "common/front_window.h"
#include "common/platform_wrappers.h"
#include "common/print_state.h"
#include "common/window_numbers.h"
#include "layout/window_closing.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/menus.h"
#include "platform/print.h"
#include "platform/windows.h"
#include "setup/printer_assignment.h"

#include <algorithm>

namespace {

constexpr int W = kAssignPrintersWindow;
constexpr int kPrinterNumbers = 5;
constexpr int kWidth = 350, kTallHeight = 620, kShortHeight = 300;
constexpr int kOk = 1;
constexpr int kEscape = 27;
// The pop-ups' menus, one per printer number.
constexpr int16_t kPrinterMenuBase = 9901;
constexpr const char* kGroupTitles[kPrinterNumbers] = {
    "Printer # 1 [Receipt]", "Printer # 2 [Full Page]", "Printer # 3 [Remote]",
    "Printer # 4 [Remote]", "Printer # 5 [Remote]"};

// Controls of printer number n: its group box, pop-up and Page Setup button.
int group_of(int n) {
    // Each printer number takes three consecutive control ids starting at 3, after OK (1): number
    // 0 has 3, 4 and 5, and number 4 has 15, 16 and 17. The hide loop in MyPrintersSetupDialog
    // relies on this numbering.
    return 3 + 3 * n;
}
int popup_of(int n) {
    return 4 + 3 * n;
}
int page_setup_of(int n) {
    return 5 + 3 * n;
}

// Takes left, top, right, bottom and reorders them for make_rect, which wants top and left first.
platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(int16_t(top), int16_t(left), int16_t(bottom), int16_t(right));
}

void no_printer_list() {
    g_alert_param_A = {"OK", "", "", ""};
    EZNoteAlert("No printer list could be created.",
                "Please ensure that your printers are connected and turned on.");
}

// The printer name a pop-up shows; none when its list is empty.
std::optional<std::string> shown_printer(int n) {
    const int16_t menu = int16_t(kPrinterMenuBase + n);
    const int item = platform::control_value(W, popup_of(n));
    // Menu items count from 1, so a value of 0 or one past the end means no name to read.
    if (!platform::menu_exists(menu) || item < 1 || item > platform::menu_count(menu))
        return std::nullopt;
    return platform::menu_item_title(menu, int16_t(item));
}

void close_printer_window() {
    CloseWindow(int16_t(W));
    g_windowopen_A[W] = 0;
}

} // namespace

int16_t BuildPrinterMenu(int16_t menu, const std::vector<std::string>& printers,
                         const std::optional<std::string>& stored) {
    // The menus keep their numbers between openings, so an existing one is emptied and refilled
    // instead of being created twice.
    if (platform::menu_exists(menu))
        platform::menu_clear(menu);
    else
        platform::menu_create(menu, "");
    int16_t position = 0;
    for (const std::string& name : printers) {
        const int16_t item = platform::menu_append(menu, name);
        // If two printers share the stored name, the last one wins. Without a match the position
        // stays 0, and the caller decides what to show.
        if (stored && name == *stored) position = item;
    }
    return position;
}

// Builds the window and returns at once; the choices are stored later, when printer_setup receives
// OK. A session that does not exist is replaced by the shared one, and the printer list is fetched
// before an open window is closed, so a failure leaves that window as it was.
int MyPrintersSetupDialog(int session, int show_all) {
    if (!platform::print_session_exists(session)) session = shared_print_session();
    const std::optional<std::vector<std::string>> printers = CreatePrinterList(session);
    if (!printers) {
        no_printer_list();
        return 0;
    }
    if (platform::window_exists(W)) platform::close_window(W);
    const int height = show_all ? kTallHeight : kShortHeight;
    const platform::Rect s = platform::screen_available_bounds();
    // The max with 0 keeps the left and top edges on screen when the screen is smaller than the
    // window. With 800 available and the tall height of 620, the top lies (800 - 620) / 3 = 60
    // below the screen's upper bound.
    const int left = s.left + std::max(0, (s.width() - kWidth) / 2);
    const int top = s.top + std::max(0, (s.height() - height) / 3); // the alert position
    platform::create_window(W, platform::WindowKind::MovableModal,
                            ltrb(left, top, left + kWidth, top + height), "Assign Printers");
    platform::create_control(W, kOk, platform::ControlKind::PushButton,
                             ltrb(kWidth - 24 - 68, height - 20 - 20, kWidth - 24, height - 20),
                             "OK");
    for (int n = 0; n < kPrinterNumbers; ++n) {
        // Groups are 100 high and 110 apart, so the fifth runs from 460 to 560, above the OK
        // button at 580 in the tall window. In the short one the second ends at 230 and OK starts
        // at 260.
        const int gt = 20 + 110 * n;
        platform::create_group_box(W, group_of(n), ltrb(20, gt, kWidth - 20, gt + 100),
                                   kGroupTitles[n]);
        const int16_t menu = int16_t(kPrinterMenuBase + n);
        const int16_t position = BuildPrinterMenu(menu, *printers, CFPrefsCopyPrinterName(n));
        const platform::Rect popup = ltrb(30, gt + 30, kWidth - 30, gt + 50);
        platform::create_popup_button(W, popup_of(n), popup, menu);
        // Position 0 offers the first printer.
        if (!printers->empty())
            platform::set_control_value(W, popup_of(n), std::max<int>(1, position));
        platform::create_control(W, page_setup_of(n), platform::ControlKind::PushButton,
                                 ltrb(30, gt + 65, kWidth - 30, gt + 85), "Page Setup\xC9");
    }
    // Controls 9 to 17 are the groups of printer numbers 2 to 4. They are built in every case and
    // only hidden here, because they would lie across or below the short window's OK button.
    if (!show_all)
        for (int control = 9; control <= 17; ++control)
            platform::hide_control(W, control);
    g_windowopen_A[W] = kWindowOpen;
    platform::show_window(W);
    platform::select_window(W);
    return 0;
}

// Stores what the pop-ups show. Since a pop-up without a match is set to the first printer,
// pressing OK assigns that printer even if the user never touched the control.
int retrieve_printersettings(int16_t table_service) {
    if (!CreatePrinterList(shared_print_session())) {
        no_printer_list(); // the window stays open: Escape leaves it unsaved
        return 0;
    }
    // Without table service only numbers 0 and 1 are written, so the names stored for the remote
    // printers survive.
    const int last = table_service == 1 ? kPrinterNumbers : 2;
    // A pop-up with no valid item is skipped, which leaves its stored name unchanged rather than
    // blank.
    for (int n = 0; n < last; ++n)
        if (std::optional<std::string> name = shown_printer(n))
            CFPrefsSetAppValue(kPrinterNameKeys[size_t(n)], *name);
    CFPrefsAppSynchronize();
    g_printersinstalled = 1; // the printers are assigned: jobs are steered again
    close_printer_window();
    return 0;
}

int MyPageSetup(int printer, int session) {
    if (printer < 0 || printer >= kPrinterNumbers) return 0;
    platform::PageFormat format = GetPMPageFormat(printer, session);
    // The format is stored as soon as the dialog returns 0, independently of the window's OK
    // button, so leaving with Escape does not undo it. Any other result leaves the stored format
    // alone.
    if (platform::page_setup_dialog(session, format) == 0)
        CFPrefsSetBytes(kPageFormatKeys[size_t(printer)], platform::flatten_page_format(format));
    return 0;
}

int printer_setup(int button) {
    if (button == kOk) return retrieve_printersettings(g_bistal);
    // Pop-up and group ids match nothing here and return 0; a pop-up's choice is read only when OK
    // is pressed.
    for (int n = 0; n < kPrinterNumbers; ++n)
        if (button == page_setup_of(n)) return MyPageSetup(n, shared_print_session());
    return 0;
}

int assign_printers_command() {
    // Session 0 makes the dialog use the shared session. The call returns while the window is
    // still open, so the orientation below is set before the user has chosen anything.
    MyPrintersSetupDialog(0, g_bistal);
    SetPrinterOrientation(1);
    return 0;
}

int keypress_printers(int key) {
    // Escape closes the window without storing the pop-ups; other keys, or a window that is not
    // open, do nothing.
    if (key == kEscape && window_state(W) != 0) close_printer_window();
    return 0;
}
