/*
 * Puts the program's global state at a known start before a test and cleans it up afterwards.
 * SetUp makes the temporary home first, then resets the topics, zeroes the cell tables and opens
 * the selling window last. front() notes the windows it creates in opened, and TearDown closes
 * those before the temporary home goes.
 */
#include "designer_fixture.h"

#include "common/front_window.h"
#include "common/window_numbers.h"
#include "platform/events.h"
#include "platform/screens.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/menu_bar.h"
#include "shell/resets.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/layout_records.h"

#include <algorithm>

namespace designer_test {

using namespace platform;

void DesignerTest::SetUpTestSuite() {
    menu_init();
}

void DesignerTest::SetUp() {
    TempHome::SetUp();
    reset_all_topics();
    std::fill(g_cell_A.begin(), g_cell_A.end(), 0);
    std::fill(g_font_A.begin(), g_font_A.end(), 0);
    std::fill(g_color_A.begin(), g_color_A.end(), 0);
    std::fill(g_wfield_A.begin(), g_wfield_A.end(), 0);
    for (auto& row : g_field_label_A)
        row.fill({});
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    test_set_screen_size(1440, 900);
    test_set_extra_screens({});
    release_all_keys();
    set_caps_lock_engaged(false);
    front(kSellingWindow);
}

void DesignerTest::TearDown() {
    release_all_keys();
    set_caps_lock_engaged(false);
    // front() is not what opens these three, so they are missing from opened and are looked for by
    // number.
    for (int w : {kLayoutPaletteWindow, kFloatingToolbarWindow, kFieldSelectorWindow})
        if (window_exists(w)) close_window(w);
    // A test may have closed its window already, hence the check.
    for (int w : opened)
        if (window_exists(w)) close_window(w);
    reset_all_topics();
    test_set_screen_size(0, 0);
    TempHome::TearDown();
}

void DesignerTest::place(int cell, int layer, int top, int left, int bottom, int right) {
    cell_at(cell, 0, layer) = int16_t(top);
    cell_at(cell, 1, layer) = int16_t(left);
    cell_at(cell, 2, layer) = int16_t(bottom);
    cell_at(cell, 3, layer) = int16_t(right);
}

platform::Rect DesignerTest::rect(int cell, int layer) {
    return make_rect(cell_at(cell, 0, layer), cell_at(cell, 1, layer), cell_at(cell, 2, layer),
                     cell_at(cell, 3, layer));
}

// Creates the window only when it is missing, so a second call just raises it. A failed ASSERT
// here leaves this helper, not the calling test.
void DesignerTest::front(int w) {
    if (!window_exists(w)) {
        ASSERT_EQ(create_window(w, WindowKind::Document,
                                make_rect(60, 60, 60 + kPortHeight, 60 + kPortWidth), "w"),
                  0);
        opened.push_back(w);
    }
    show_window(w);
    select_window(w);
    g_windowopen_A[w] = 1;
    ASSERT_EQ(front_window(), w);
}

// Releasing first means an empty list leaves no key down.
void DesignerTest::hold(const std::vector<int>& keys) {
    release_all_keys();
    for (int k : keys)
        set_key_held(k, true);
}

} // namespace designer_test
