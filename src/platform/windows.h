// Numbered windows.
//
// Every window of the program has a fixed number (1 the selling window, 199 the temporary
// notice, 1000 the start-up backdrop, ...). A window's content is a backing image, its port:
// drawing (platform/draw.h) goes into the port at any time and the window shows it. Controls
// (platform/controls.h) sit over the port at absolute positions.
//
// The layer keeps its own front-to-back order of the windows, so "the front window" is the same
// answer headless as on a desktop. Bounds are the content area in screen pixels. Nothing here
// throws; operations on a number that has no window do nothing.
#pragma once

#include "platform/geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class WindowKind {
    Document,        // an ordinary window with title bar and close box
    Frameless,       // a document window without a frame (covering a screen); takes focus and keys
    Dialog,          // a movable dialog (progress, setup windows)
    FloatingPalette, // floats above documents, never becomes the front window
    Notice,          // borderless overlay that ignores clicks and never activates
    Backdrop,        // borderless, behind everything, never activated by clicks
    Sheet,           // attached to a parent window (window-modal)
    Dimmer,          // borderless, never active, raised above the document windows when shown
                     // (alerts and sheets shown later stand above it), hidden while the program
                     // is in the background, left out of window cycling
    MovableModal,    // a movable dialog without a close box; while it is shown no other window
                     // of the program takes input, yet showing it never waits for an answer
    KeyPalette,      // a frameless floating palette that never takes the focus, nor do its
                     // controls: a click or tap on one leaves the focus in the front window
    StripPalette,    // a frameless floating palette moved by a drag strip along its left side
};

// The width of a StripPalette's drag strip.
constexpr int kDragStripWidth = 12;

// Status codes of window creation.
constexpr int kWindowExists = -5601; // the number already has a window
constexpr int kNoSuchWindow = -5602; // a sheet's parent is not open
constexpr int kWindowFailed = -5603; // the desktop refused

// Creates window `number` hidden, with the content area `bounds` in screen pixels. A sheet is
// attached to `parent` (centred at its top). Returns 0 or a status above.
int create_window(int number, WindowKind kind, const Rect& bounds, const std::string& title,
                  int parent = 0);
bool window_exists(int number);
WindowKind window_kind(int number);
// Closes and forgets the window, its port and its controls.
void close_window(int number);

void show_window(int number); // shows it without changing the order otherwise
void hide_window(int number);
bool window_visible(int number);
// Brings the window to the front (shown) and makes it the active window.
void select_window(int number);

// Content area in screen pixels; an empty Rect when the window does not exist.
Rect window_bounds(int number);
// The port rectangle: 0, 0, height, width.
Rect window_port_rect(int number);
void move_window(int number, int left, int top);
void size_window(int number, int width, int height);
void set_window_bounds(int number, const Rect& bounds);

void set_window_title(int number, const std::string& title); // Mac Roman
std::string window_title(int number);

// 0.0 transparent to 1.0 opaque.
void set_window_opacity(int number, double alpha);
double window_opacity(int number);

// The colour the port is erased to when the window is made or grown.
void set_window_background(int number, const RGBColor& color);

// The frontmost visible window that is not a palette, notice or backdrop (sheets count); 0 none.
int front_window();
// The frontmost visible document window; 0 none.
int front_document_window();
// Every window number, front to back (visible or not).
std::vector<int> window_order();

// Brings the program, and with it all its windows, to the front of the desktop.
void bring_all_windows_forward();

// Asks the desktop to show what was drawn into the port now.
void flush_window(int number);

// The main screen: its full size and the area windows may use (below the menu bar).
Rect screen_bounds();
Rect screen_available_bounds();

// A click on a close box goes first to the handlers installed on the window (a 'wind' close
// event, platform/events.h); when none takes it and a dialog vector is installed it becomes a
// dialog event (kind 4) and the window stays for the system to close. Otherwise this handler
// answers it; without one the window simply closes.
void set_window_close_handler(std::function<void(int number)> handler);

// Calls `listener` with a window's number whenever the window closes, whatever closes it.
void on_window_closed(std::function<void(int number)> listener);

} // namespace platform
