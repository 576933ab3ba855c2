// The import window: three formats, an always-on "Update/Create DB", Import and Cancel.
#include "exchange/import_window.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/session_state.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "exchange/file_import.h"
#include "layout/window_closing.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "storage/tab_import.h"

namespace {

constexpr int kWidth = 412;
constexpr int kHeight = 223;

// Takes the corners as left, top, right, bottom, while make_rect wants top, left, bottom, right;
// swapping two arguments here would misplace the controls without an error.
platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(top, left, bottom, right);
}

// Starts from the control's current font, so only the family and the size change and its other
// font settings stay.
void small_font(int control) {
    platform::ControlFont f = platform::control_font(kImportWindow, control);
    f.font = platform::kSystemFont;
    f.size = 10;
    platform::set_control_font(kImportWindow, control, f);
}

// Makes a group of one button, so no group links the format buttons with each other; button_import
// switches them against each other by hand.
void radio(int control, const platform::Rect& r, const char* title, int on) {
    platform::create_radio_group(kImportWindow, control, r, {title});
    platform::set_control_value(kImportWindow, control, on);
    small_font(control);
}

// Builds the window with its controls and shows it last. When the window cannot be created it
// returns early, and g_windowopen_A is not marked open.
void make_window() {
    const platform::Rect r = platform::make_rect(100, 100, 100 + kHeight, 100 + kWidth);
    if (platform::create_window(kImportWindow, platform::WindowKind::Document, r,
                                "Import to Database") != 0)
        return;
    using platform::ControlKind;
    platform::create_control(kImportWindow, kImportButton, ControlKind::PushButton,
                             ltrb(324, 182, 386, 199), "Import ");
    platform::set_default_button(kImportWindow, kImportButton);
    platform::create_control(kImportWindow, kImportCancel, ControlKind::PushButton,
                             ltrb(243, 182, 305, 199), "Cancel");
    platform::create_group_box(kImportWindow, kImportFormatGroup, ltrb(19, 10, 386, 162), "");
    radio(kImportOwnButton, ltrb(35, 43, 220, 55), "Lorvik Database", 0);
    radio(kImportIifButton, ltrb(35, 61, 220, 78), "QuickBooks QIF", 0);
    radio(kImportTabButton, ltrb(35, 84, 220, 96), "Tab Delimited", 1);
    radio(kImportUpdateButton, ltrb(251, 45, 385, 57), "Update/Create DB", 1);
    radio(kImportReplaceButton, ltrb(251, 63, 354, 75), "Replace DB", 0);
    // Replace DB is shown but disabled, so Update/Create DB, set on above, remains the mode the
    // window shows.
    platform::set_control_enabled(kImportWindow, kImportReplaceButton, false);
    platform::create_check_box(kImportWindow, kImportLocalBox, ltrb(251, 119, 364, 131),
                               "Create Local DB");
    platform::set_control_value(kImportWindow, kImportLocalBox, 1);
    platform::set_control_enabled(kImportWindow, kImportLocalBox, false);
    small_font(kImportLocalBox);
    for (int c : {kImportButton, kImportCancel})
        small_font(c);
    platform::show_window(kImportWindow);
    g_windowopen_A[kImportWindow] = kWindowOpen;
}

bool on(int control) {
    return platform::control_value(kImportWindow, control) != 0;
}

} // namespace

// Creates the window only when it does not exist; an existing one keeps its chosen format and is
// just selected.
int BuildImportWnd() {
    if (!platform::window_exists(kImportWindow)) make_window();
    platform::select_window(kImportWindow);
    return 0;
}

// Clicks on controls without a case here, such as the update button and the check box, change
// nothing.
int button_import(int button) {
    switch (button) {
    case kImportOwnButton:
    case kImportIifButton:
    case kImportTabButton:
        // Sets the clicked format to 1 and the other two to 0, so exactly one of the three is on.
        for (int c : {kImportOwnButton, kImportIifButton, kImportTabButton})
            platform::set_control_value(kImportWindow, c, c == button ? 1 : 0);
        break;
    case kImportCancel:
        // Cancel only records the window number; the window is not closed within this call.
        g_windowtoclose = int16_t(kImportWindow);
        break;
    case kImportButton: {
        // On any other tab g_database_folder keeps the value it had before.
        if (gAT == kItemsTab) g_database_folder = kItemFolder;
        if (gAT == kContactsTab) g_database_folder = kContactFolder;
        // Read before CloseWindow, because on() asks the window's controls. The own format is the
        // fallback when neither of the other two is on.
        g_importmethod = on(kImportTabButton)   ? kImportTabDelimited
                         : on(kImportIifButton) ? kImportIif
                                                : kImportOwnFormat;
        CloseWindow(int16_t(kImportWindow));
        import_file(kImportAsk);
        // Queued after import_file has returned, so the follow-up command comes behind the import.
        queue_command(kAfterImportCommand);
        break;
    }
    default:
        break;
    }
    return 0;
}
