// The window event handler of the record, order, list, report and home windows.
//
// Every window builder installs MyWindowHandler on its window right after creating it. The
// handler answers the toolbar's four-character commands, the program's user events 'mUEC' that
// report changed lists and finished data-browser edits, the pointer entering and leaving the
// window, activation, the close box and the phases of moving and resizing. Like every handler it
// only records state or queues a command; the close box, for one, only names the window in
// g_windowtoclose and the next loop pass closes it. Events it does not answer pass on (result
// platform::kEventNotHandledErr) to the application's handler.
//
// The layout-saving routines that go with the window handler are here too: savebackup (the one
// undo copy of the layout being designed), SaveAsDefault and update_windows.
#pragma once

#include "platform/events.h"

#include <cstdint>

// Event classes and kinds the handler is installed for.
constexpr uint32_t kEventClassKeyboard = 0x6B657962; // 'keyb'
constexpr uint32_t kEventClassMouse = 0x6D6F7573;    // 'mous'
constexpr uint32_t kWindowActivated = 5;
constexpr uint32_t kWindowClickActivation = 7;
constexpr uint32_t kWindowBoundsChanged = 27;
constexpr uint32_t kWindowResizeStarted = 28;
constexpr uint32_t kWindowResizeCompleted = 29;
constexpr uint32_t kWindowDragStarted = 30;
constexpr uint32_t kWindowDragCompleted = 31;
constexpr uint32_t kWindowClose = 72;
constexpr uint32_t kMouseEntered = 8;
constexpr uint32_t kMouseExited = 9;
constexpr uint32_t kUserItemListChanged = 3;
constexpr uint32_t kUserBrowserEditEnded = 4;
constexpr uint32_t kUserContactListChanged = 5;

// The value of the toolbar pop-up that sent a command to a window (its chosen item, 1-based).
// The toolbar's answer by default; tests may set another.
using CommandValueSource = int (*)(int window, uint32_t command);
inline CommandValueSource g_command_value_source = nullptr;

// Installs MyWindowHandler on the window just built, and routes its close box through it.
// Result 0.
int InstallMyWindowHandler(int window);
// The handler: 0 when the event was handled, platform::kEventNotHandledErr to pass it on.
int MyWindowHandler(const platform::Event& event, int window);

// Takes the undo copy of the current tab's layout. Returns 0.
int savebackup();
// In edit mode asks, and on Yes stores the current tab's layout in the layout file. Returns 0.
int SaveAsDefault();
// Stores the open windows' rectangles in the layout file and tells the user. Returns 0.
int update_windows();

// Sets every global above back to its value at program start.
inline void reset_window_events() {
    g_command_value_source = nullptr;
}
