// Menus as Qt objects, for the rest of the platform layer only (windows attach the menu bar,
// pop-up buttons and toolbars show numbered menus).
#pragma once

#include <cstdint>

class QMenu;
class QMenuBar;
class QWidget;

namespace platform {

// The Qt menu of a numbered menu, nullptr when it does not exist.
QMenu* qt_menu(int16_t menu);
// Gives a window its menu bar, showing the menus of the bar and kept in step with it.
QMenuBar* attach_menu_bar(QWidget* window);
// The menu bar strip across the top of the screen once shown (menu_bar_show), else nullptr. It
// takes the keyboard when no window of the program is left to (see event_pump.cpp).
QWidget* menu_bar_window();

} // namespace platform
