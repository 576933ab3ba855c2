// The window event handler and the layout-saving routines (see window_events.h).
#include "shell/window_events.h"

#include "common/alerts.h"
#include "common/browser_store.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/notices.h"
#include "common/platform_wrappers.h"
#include "common/report_state.h"
#include "designer/layout_download.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/control_clicks.h"
#include "layout/window_closing.h"
#include "layout/window_placement.h"
#include "orders/order_scrolling.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/toolbar.h"
#include "platform/windows.h"
#include "records/find_window.h"
#include "records/record_windows.h"
#include "reports/list_windows.h"
#include "reports/report_browser.h"
#include "reports/report_layouts.h"
#include "reports/report_window.h"
#include "shell/dialog_routing.h"
#include "shell/home_window.h"
#include "shell/menu_bar.h"
#include "shell/toolbars.h"
#include "storage/cell_tables.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "touchkeys/keypad_file.h"

namespace {

// Answers the events of the program's windows and saves layouts and window positions.
// InstallMyWindowHandler registers the event kinds and ties MyWindowHandler to a window; the
// handler passes each event by class to a helper, whose result is 0 when the event is dealt with
// and kEventNotHandledErr when it should travel on. Slow or destructive work is often left for
// later, by queueing a command or setting a global such as g_windowtoclose. The saving routines
// share gAT, the current tab: savebackup keeps its layout for undo and SaveAsDefault writes it out
// after a question.
constexpr int kPaletteUndoButton = 425;
constexpr int kAnyColumn = 14;

// The chosen-row record of a data-browser edit: element 1 of dynamic array 3.
constexpr int kChosenRowArray = 3;
// The three offsets describe one packed record: the item in bytes 0 to 3, the browser in 4 to 7
// and the text in 8 to 263. An element of the array therefore needs at least 264 bytes, and moving
// one offset means moving those after it.
constexpr int kChosenItem = 0;    // 32-bit
constexpr int kChosenBrowser = 4; // 32-bit
constexpr int kChosenText = 8;    // 256 bytes, length-prefixed
constexpr int kChosenTextWidth = 256;

int command_value(int window, uint32_t command) {
    // An installed g_command_value_source takes precedence over the real toolbar; without one the
    // platform is asked for the pop-up's value.
    return g_command_value_source ? g_command_value_source(window, command)
                                  : platform::toolbar_command_value(window, command);
}

// The layout pop-up of the order window's toolbar.
void layout_popup(int value) {
    // Values without a case, such as 5 and 11, choose nothing, yet gWR is still set at the end.
    switch (value) {
    case 1:
    case 2:
        ClickControl(80 + value); // controls 81 and 82 pick the keypad layout
        load_keypad(value);
        break;
    case 3:
        load_keypad(3);
        g_layout_template = 5;
        // change_tab is called with the tab already in front, so its read flag is cleared first to
        // mark the layout as unread. The range test keeps a tab without a flag from writing
        // outside the array.
        if (gAT >= 0 && gAT < kLayoutReadFlags) g_window_read_A[size_t(gAT)] = 0;
        change_tab(gAT);
        break;
    case 4:
        ClickControl(83);
        break;
    case 6:
    case 7:
    case 8:
    case 9:
        // Values 6 to 9 become files 1 to 4: 6 gives _POS01.layout and 9 gives _POS04.layout. The
        // zero is fixed text, so the pattern holds only for one-digit numbers.
        DownloadLayoutApply("_POS0" + std::to_string(value - 5) + ".layout");
        break;
    case 10:
        queue_command(kLayoutMenu, kLayoutDownloadLayout); // Download a Layout
        break;
    case 12:
        SaveAsDefault();
        break;
    default:
        break;
    }
    gWR = 1;
}

int command_event(const platform::Event& event, int window) {
    if (event.type.kind != platform::kToolbarCommandEventKind) return platform::kEventNotHandledErr;
    const uint32_t command = uint32_t(event.part);
    fadewindow(0);
    // Commands accepted here never reach the switch, so a case added below for one of them would
    // have no effect.
    if (queue_toolbar_command(command)) return 0; // Add1 Dele Edit Save Prnt Lout Cant SegL SegR
    switch (command) {
    case four_cc("Add2"):
        load_keypad(command_value(window, command));
        gWR = 1;
        return 0;
    case four_cc("Add3"):
        // Cleared before the pop-up's choice is carried out, so that layout work which follows
        // addresses fields and not controls.
        g_controlrect_clicked = 0;
        layout_popup(command_value(window, command));
        return 0;
    // Nothing is done, but returning 0 marks the command as handled so that it goes no further.
    case four_cc("Anch"):
    case four_cc("Info"):
        return 0;
    case four_cc("Bevl"): {
        const int v = command_value(window, command);
        // A value outside 1 to 4 names no browser and is ignored, though the command still counts
        // as handled.
        if (v >= 1 && v <= 4) {
            DatabaseBrowser(v, 0);
            MakeReportMenu(int16_t(v));
        }
        return 0;
    }
    case four_cc("Lsut"):
        // The report window's search-type and search-column pop-ups come forward with their
        // choices; the event goes on.
        show_report_search_choices();
        return platform::kEventNotHandledErr;
    case four_cc("Pop "):
        g_search_type = int16_t(command_value(window, command));
        return 0;
    case four_cc("Pop2"): {
        // The pop-up counts from 1. Its first entry becomes 0 and is stored as kAnyColumn, 14; the
        // second is stored as 1, the third as 2. The search text is cleared with it, so text typed
        // for the former column is not applied to the new one.
        const int column = command_value(window, command) - 1;
        g_browsersearchfield = int16_t(column == 0 ? kAnyColumn : column);
        g_browsersearchtext.clear();
        return 0;
    }
    case four_cc("Push"):
        button_browser(25);
        return 0;
    case four_cc("dbsv"):
        queue_command(kListAllItemsCommand);
        return 0;
    case four_cc("dbva"):
        queue_command(kListAllContactsCommand);
        return 0;
    case four_cc("dbvw"):
        queue_command(kAddFromItemListCommand);
        return 0;
    case four_cc("dbvx"):
        queue_command(kChooseContactCommand);
        return 0;
    default:
        return platform::kEventNotHandledErr;
    }
}

int user_event(const platform::Event& event) {
    switch (event.type.kind) {
    case kUserItemListChanged:
        print_item_window(2);
        return 0;
    case kUserContactListChanged:
        print_contact_window(3);
        return 0;
    case kUserBrowserEditEnded: {
        uint8_t* row = dyn_element(kChosenRowArray, 1);
        if (row) {
            // The edited text is read back from column 1 of the browser into the record before
            // editDatabase runs, since that call receives only the window number. Without a chosen
            // row the copy is skipped, but editDatabase is still called.
            const BrowserRef browser = get_int32(row + kChosenBrowser);
            const uint32_t item = uint32_t(get_int32(row + kChosenItem));
            put_fixed_text(row + kChosenText, kChosenTextWidth, DBDataGetString(browser, 1, item));
        }
        editDatabase(platform::front_window());
        return 0;
    }
    default:
        return platform::kEventNotHandledErr; // kind 1 (card data) is the application's
    }
}

int window_event(const platform::Event& event, int window) {
    switch (event.type.kind) {
    case kWindowActivated:
        UpdateUI(platform::front_window());
        return 0;
    case kWindowClose:
        // 0 in g_windowtoclose means that nothing is waiting, so only real window numbers may be
        // stored. Refusing the event also makes close_box close such a window at once.
        if (window < 1 || window > kLastWindowNumber) return platform::kEventNotHandledErr;
        // Only the number is noted here, so the window is not torn down while its own handler is
        // still running.
        g_windowtoclose = int16_t(window);
        return 0;
    case kWindowBoundsChanged:
        handle_edit(g_editfield);
        // The bounds also change when a window is merely moved; g_windowresize is 1 only between
        // the start and the end of a resize, so a move does not redraw the contents here.
        if (g_windowresize == 1) RefreshWindow();
        if (platform::port_window() == 1) queue_command(kResizeOrderWindowCommand);
        return 0;
    case kWindowResizeStarted:
        g_windowresize = 1;
        handle_edit(g_editfield);
        return 0;
    case kWindowResizeCompleted:
        // The final redraw comes before the flag is cleared, so RefreshWindow still runs with
        // g_windowresize at 1.
        RefreshWindow();
        g_windowresize = 0;
        return 0;
    case kWindowDragCompleted:
        gWR = 1;
        return 0;
    default:
        return platform::kEventNotHandledErr;
    }
}

// A close box of a window with the handler names the window for the next pass; other windows
// close at once.
void close_box(int window) {
    platform::Event e;
    e.type = {platform::kEventClassWindow, kWindowClose};
    e.target = {platform::TargetKind::Window, window};
    // A result of 0 means that the handler took the event and the close is pending, so closing
    // here as well would do it twice.
    if (platform::dispatch_event(e) == 0) return;
    CloseWindow(window);
    // CloseWindow may already have removed the window, hence the test before the platform is asked
    // to close it.
    if (platform::window_exists(window)) platform::close_window(window);
}

} // namespace

int MyWindowHandler(const platform::Event& event, int window) {
    g_program_active = 1;
    switch (event.type.event_class) {
    case platform::kEventClassCommand:
        return command_event(event, window);
    case platform::kEventClassUser:
        return user_event(event);
    case kEventClassMouse:
        if (event.type.kind == kMouseEntered) {
            gMT = 0;
            return 0;
        }
        if (event.type.kind == kMouseExited) {
            // gMT is raised on leaving only while gLM is non-zero, and entering a window clears it
            // again. The cursor returns to the arrow in either case, so a shape set inside the
            // window does not stay behind.
            if (gLM != 0) gMT = 1;
            platform::set_cursor(platform::CursorShape::Arrow);
            return 0;
        }
        return platform::kEventNotHandledErr;
    case platform::kEventClassWindow:
        return window_event(event, window);
    default:
        return platform::kEventNotHandledErr;
    }
}

int InstallMyWindowHandler(int window) {
    using platform::kEventClassCommand;
    using platform::kEventClassControl;
    using platform::kEventClassUser;
    using platform::kEventClassWindow;
    // The kinds are added first because the install call below is given no list of its own; a kind
    // the handler should receive has to be added before it.
    CEAddEvent(kEventClassCommand, platform::kToolbarCommandEventKind);
    for (uint32_t kind :
         {kWindowClose, kWindowBoundsChanged, kWindowResizeStarted, kWindowResizeCompleted,
          kWindowDragStarted, kWindowDragCompleted, kWindowActivated, kWindowClickActivation})
        CEAddEvent(kEventClassWindow, kind);
    // MyWindowHandler has no case for the keyboard class, nor for the control class added below,
    // so it reports those events as not handled and they pass on.
    CEAddEvent(kEventClassKeyboard, 1);
    CEAddEvent(kEventClassKeyboard, 2);
    for (uint32_t kind : {1u, 2u, kMouseEntered, kMouseExited})
        CEAddEvent(kEventClassMouse, kind);
    CEAddEvent(kEventClassControl, 4);
    CEAddEvent(kEventClassControl, 1);
    for (uint32_t kind : {1u, kUserItemListChanged, kUserBrowserEditEnded, kUserContactListChanged})
        CEAddEvent(kEventClassUser, kind);
    // The window number is captured by value, so each installed handler keeps its own number after
    // this function has returned.
    CEInstallWindowEventHandler(
        window, [window](const platform::Event& e, void*) { return MyWindowHandler(e, window); },
        nullptr, nullptr);
    // One close handler serves all windows and receives the number as its argument, so it is set
    // on the first call only; later calls just add their window's events.
    static bool close_box_routed = false;
    if (!close_box_routed) {
        platform::set_window_close_handler(close_box);
        close_box_routed = true;
    }
    return 0;
}

int savebackup() {
    // This overwrites what the undo layer held, so it must run before a layout change, not after
    // it; there is a single step of undo.
    save_layoutmode(gAT, kUndoLayer);
    platform::menu_item_set_title(2, 1, "Undo Layout Change");
    platform::menu_item_enable(2, 1, true);
    // The palette's button exists only while that window is open, so it is enabled only then; the
    // menu item is enabled either way.
    if (window_state(kLayoutPaletteWindow) == 1)
        platform::set_control_enabled(kLayoutPaletteWindow, kPaletteUndoButton, true);
    return 0;
}

int SaveAsDefault() {
    // Outside Edit Mode nothing is saved: the user gets a message and the question is not asked.
    if (gEM == 0) {
        message("Enable Edit Mode", 0, 12345);
        return 0;
    }
    backdrop();
    platform::AlertButtons buttons;
    buttons.default_title = "Yes";
    buttons.cancel_title = "No";
    const int answer = platform::run_alert(
        platform::AlertKind::Caution, "Save Layout Changes ",
        "This will save the current Layout and overwrite existing ones. Are you sure you want to "
        "save the changes?",
        buttons);
    // Any answer but "Yes" leaves the stored layout alone. The write's result is dropped, so
    // callers get 0 whether or not it succeeded.
    if (answer == platform::kAlertDefault) (void)write_layout(0, gAT); // reported there
    return 0;
}

int update_windows() {
    // win_pos runs for the open windows before the copy below, so the live values are up to date
    // when they are taken over.
    for (int w = 1; w <= 100; ++w)
        if (window_state(w) == 1) win_pos(w);
    // Copies rows 0 to 3 of cells 0 to 100 from the live layer to layer 0, 404 values in all,
    // closed windows included.
    for (int cell = 0; cell <= 100; ++cell)
        for (int row = 0; row < 4; ++row)
            cell_at(cell, row, 0) = cell_at(cell, row, kLiveBoundsLayer);
    // Row 5 lies outside the copied rows 0 to 3, so the screen's right edge does not overwrite a
    // window's bounds.
    cell_at(0, 5, 0) = platform::screen_bounds().right;
    g_print_layout = 0;
    // Here a non-zero result means failure, and the confirmation is shown only after a successful
    // write. Both paths return 0, so the caller cannot tell them apart.
    if (WriteWindowPosition(0, 0, 0) != 0) return 0; // reported there: nothing was saved
    showmessage("Window positioning saved");
    return 0;
}
