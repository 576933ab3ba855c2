// The click tests' fixture: the layout fixture's selling window, more numbered windows opened on
// demand, held modifier keys, the pointer, and a recorder of the routines reached and of the
// commands queued.
#pragma once

#include "layout_fixture.h"

#include "common/command_queue.h"
#include "platform/event_pump.h"
#include "platform/events.h"

#include <string>
#include <utility>
#include <vector>

namespace layout_test {

class ClickTest : public LayoutTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens window `w` (600 x 400) in front; window 1 is brought to the front.
    void front(int w);
    // Holds one modifier key (a virtual key code of platform/events.h; 0 none).
    void hold(int virtual_key);
    // The pointer at (h, v) of window w, the button down or up.
    void pointer(int w, int h, int v, bool down = false);
    // A mouse-down at (h, v) of window w as the event routing records it, then the click test.
    void click(int w, int h, int v);

    static bool reached(const std::string& routine);
    static int argument_of(const std::string& routine);

    std::vector<int> opened;

public:
    // The routines reached (note_route) since the test began.
    static std::vector<std::pair<std::string, int>>& routes();
};

} // namespace layout_test
