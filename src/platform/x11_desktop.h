// What a plain X server needs of the program's windows (inside the platform layer only).
//
// Without a compositing manager an X server shows the clear pixels of a translucent window as
// black and ignores window opacity: such windows then blend what lies behind them themselves.
// Qt gives every X window a colormap of its own; screen captures that read the screen per
// colormap (X window dumps) then show our windows black, so windows of the screen's own visual
// take the screen's default colormap. Other desktops (Wayland, headless) need neither.
#pragma once

class QWidget;

namespace platform::internal {

// True when the desktop blends windows: a compositing manager runs on X11, or the desktop is not
// X11 at all. Tests may decide it (test_set_desktop_composites).
bool desktop_composites();
// Installs the colormap fix for every top-level window shown from now on (X11 only; once).
void install_x11_desktop_fixes();

} // namespace platform::internal
