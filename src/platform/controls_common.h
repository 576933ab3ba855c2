// The common controls, built once for all windows: check box, radio group, pop-up button on a
// numbered menu, group box, combo box, tab panes, multi-line edit, disclosure triangle, toggle
// button and a bevel button with a menu.
//
// They are controls like the others of platform/controls.h (made, shown, hidden, enabled and
// disposed by those calls; their value through control_value / set_control_value, their text
// through control_text / set_control_text), and a person's use of one reaches the control action
// handler. Setting a value from the program does not. Values:
//   check box, disclosure, toggle button: 0 or 1;
//   radio group: the chosen button 1-n, 0 none;
//   pop-up button: the chosen item number of its menu (as the menu numbers its items, from 1);
//   tab panes: the pane shown, 1-n (the others are hidden);
//   menu button: the item number chosen last, 0 before any.
#pragma once

#include "platform/controls.h"
#include "platform/geometry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

int create_check_box(int window, int control, const Rect& bounds, const std::string& title);
int create_radio_group(int window, int control, const Rect& bounds,
                       const std::vector<std::string>& titles);
// The pop-up shows the items of menu `menu` (platform/menus.h) as they are when it opens.
int create_popup_button(int window, int control, const Rect& bounds, int16_t menu);
// The same with a title at its left, inside the bounds: `title_width` pixels of them (the title's
// own width when 0). control_text and set_control_text read and change a pop-up's title.
int create_popup_button(int window, int control, const Rect& bounds, int16_t menu,
                        const std::string& title, int title_width = 0);
int create_group_box(int window, int control, const Rect& bounds, const std::string& title);
int create_combo_box(int window, int control, const Rect& bounds,
                     const std::vector<std::string>& choices);
int create_tab_panes(int window, int control, const Rect& bounds,
                     const std::vector<std::string>& titles);
int create_multiline_edit(int window, int control, const Rect& bounds, const std::string& text);
int create_disclosure(int window, int control, const Rect& bounds, const std::string& title);
int create_toggle_button(int window, int control, const Rect& bounds, const std::string& title);
// A horizontal slider over minimum..maximum (tick marks below when asked) and little arrows
// stepping a value inside minimum..maximum. 0 or a control status.
int create_slider(int window, int control, const Rect& bounds, int minimum, int maximum, int value,
                  bool ticks);
int create_little_arrows(int window, int control, const Rect& bounds, int minimum, int maximum,
                         int value);
// A link label: its text in the link colour, red while pressed; a person's release inside it
// reaches the link action handler (the control action handler while none is set).
int create_link_label(int window, int control, const Rect& bounds, const std::string& title);
// True while the link shows its pressed colour (for tests).
bool link_label_shows_pressed(int window, int control);
void set_link_action_handler(std::function<void(int window, int control)> handler);
int create_menu_button(int window, int control, const Rect& bounds, const std::string& title,
                       int16_t menu);

// The highest value of a control: items, buttons or panes (1 for two-state controls, 0 none).
int control_maximum(int window, int control);
// The choices of a combo box's list.
void set_combo_choices(int window, int control, const std::vector<std::string>& choices);
std::vector<std::string> combo_choices(int window, int control);

// Tab panes: puts control `control` of the window into pane `pane` (1-n) of tab control `tabs`,
// keeping its place in the window; it then shows and hides with the pane.
void embed_in_pane(int window, int tabs, int pane, int control);
void set_pane_visible(int window, int tabs, int pane, bool visible);
bool pane_visible(int window, int tabs, int pane);

// For tests, as a person would: chooses item `item` of a pop-up, menu button or combo box list
// (the control action handler hears of it), and clicks tab `pane` of tab panes.
void test_choose_control_item(int window, int control, int item);
void test_click_tab(int window, int control, int pane);

} // namespace platform
