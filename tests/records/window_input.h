// Input to a window as a person gives it, for the record windows' tests: a click on a control,
// a field typed afresh, a key, a list row chosen; each followed by a pass of the main loop so
// that deferred work (closes, queued commands) is done.
#pragma once

#include "platform/controls.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/main_loop.h"

#include <cstdlib>
#include <string>

inline void click_control(int window, int control) {
    platform::select_window(window);
    const platform::Rect r = platform::control_bounds(window, control);
    platform::test_click(window, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    platform::test_pump_events();
    main_loop_pass();
}

inline void type_into(int window, int control, const std::string& text) {
    platform::select_window(window);
    platform::set_keyboard_focus(window, control);
    platform::set_control_text(window, control, "");
    platform::test_type_text(window, text);
    platform::test_pump_events();
}

inline void press_key(int window, int char_code) {
    platform::select_window(window);
    platform::test_press_key(window, char_code);
    platform::test_pump_events();
    main_loop_pass();
}

// Clicks row `row` (from 0) of a list box whose rows are `row_height` pixels high.
inline void choose_list_row(int window, int control, int row, int row_height) {
    platform::select_window(window);
    const platform::Rect r = platform::control_bounds(window, control);
    platform::test_click(window, r.left + 10, r.top + row * row_height + row_height / 2);
    platform::test_pump_events();
    main_loop_pass();
}

// Saves a picture of a window as a person sees it into the folder named by LORVIK_SHOT_DIR
// (nothing is saved without it).
inline bool shoot_window(int window, const std::string& name) {
    platform::test_pump_events(50);
    const char* dir = std::getenv("LORVIK_SHOT_DIR");
    if (!dir || !*dir) return platform::window_exists(window);
    return platform::test_save_window_png(window, std::string(dir) + "/" + name);
}
