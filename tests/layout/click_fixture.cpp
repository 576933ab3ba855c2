/*
 * Prepares the state a simulated click needs and keeps a list of the routines that click reaches.
 * SetUp installs the recorder and resets the hit test, field links, command queue, keys and mouse;
 * a test then brings a window to the front, may hold a key, and clicks. The click stores its point
 * in gX and gY before running the click test, and the lookup helpers search the recorded list by
 * routine name.
 */
#include "click_fixture.h"

#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/route_trace.h"
#include "layout/field_links.h"
#include "layout/hit_testing.h"
#include "platform/events.h"
#include "platform/testing.h"
#include "platform/windows.h"

namespace layout_test {

using namespace platform;

namespace {

void record(const char* routine, int argument) {
    ClickTest::routes().emplace_back(routine, argument);
}

} // namespace

std::vector<std::pair<std::string, int>>& ClickTest::routes() {
    // One list serves the whole program because the observer is a plain function with no test
    // object to write to; SetUp empties it for each test.
    static std::vector<std::pair<std::string, int>> taken;
    return taken;
}

void ClickTest::SetUp() {
    LayoutTest::SetUp();
    routes().clear();
    set_route_observer(&record);
    reset_hit_testing();
    reset_field_links();
    reset_command_queue();
    g_lastcursor = 0;
    g_mouse_click = 0;
    gSwitchTab = 0;
    g_program_active = 1;
    g_control_cell_inverted = 0;
    g_controlrect_clicked = 0;
    release_all_keys();
    test_clear_mouse();
    test_script_pointer({});
    select_window(1);
}

void ClickTest::TearDown() {
    // Removed first, so routines run while the windows close are not recorded.
    set_route_observer(nullptr);
    release_all_keys();
    test_clear_mouse();
    for (int w : opened) {
        close_window(w);
        g_windowopen_A[w] = 0;
    }
    LayoutTest::TearDown();
}

void ClickTest::front(int w) {
    if (!window_exists(w)) {
        ASSERT_EQ(create_window(w, WindowKind::Document,
                                make_rect(60, 60, 60 + kPortHeight, 60 + kPortWidth),
                                "Window " + std::to_string(w)),
                  0);
        opened.push_back(w);
    }
    g_windowopen_A[w] = 1;
    select_window(w);
    set_port_window(w);
}

void ClickTest::hold(int virtual_key) {
    release_all_keys();
    if (virtual_key != 0) set_key_held(virtual_key, true);
}

void ClickTest::pointer(int w, int h, int v, bool down) {
    test_set_mouse(w, h, v, down);
}

void ClickTest::click(int w, int h, int v) {
    gX = int16_t(h);
    gY = int16_t(v);
    pointer(w, h, v, gLM == 0); // in layout mode a drag script drives the button
    mouse_is_where();
}

bool ClickTest::reached(const std::string& routine) {
    for (const auto& r : routes())
        if (r.first == routine) return true;
    return false;
}

int ClickTest::argument_of(const std::string& routine) {
    for (const auto& r : routes())
        if (r.first == routine) return r.second;
    // The first match wins, and -1 means the routine was not reached.
    return -1;
}

} // namespace layout_test
