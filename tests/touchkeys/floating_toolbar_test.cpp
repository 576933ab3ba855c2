// The floating toolbar window 41: shown and removed by TBIcons (its saved position, both
// orientations, the Document menu's item), and its zoom box.
#include "common/toolbar_state.h"
#include "touchkeys/touch_pad_fixture.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "common/window_numbers.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/preferences.h"
#include "touchkeys/floating_toolbar.h"

namespace touch_pad_test {
namespace {

using platform::make_rect;
using platform::Rect;

constexpr int w41 = kFloatingToolbarWindow;

// Gives TBIcons and zoomToolBar what they work on: a Document menu, a row of buttons and a saved
// position. Each test sets orientation and icon size itself before the toolbar is shown.
class FloatingToolbarTest : public TouchPadTest {
protected:
    void SetUp() override {
        TouchPadTest::SetUp();
        platform::menu_create(kDocumentMenu, "Document");
        // The tests read the title of item 8, so the menu needs at least eight items before
        // TBIcons renames it.
        for (int i = 1; i <= 8; ++i)
            platform::menu_append(kDocumentMenu, "item");
        for (int p = 1; p <= 6; ++p) // six buttons in a row
            gTBarray_A[size_t(p)] = int16_t(kFirstFloatingButton + p - 1);
    }
    void TearDown() override {
        // The zoom test ends with the toolbar open, and a failed assertion can leave it open too.
        // Both the window and its entry in the state table are put back, so the next test starts
        // with it closed.
        if (platform::window_exists(w41)) platform::close_window(w41);
        g_windowopen_A[w41] = kWindowClosed;
        TouchPadTest::TearDown();
    }
    // Writes rows 0, 1 and 3 of cell 41, the top, left and right edges; row 2 is left as it was.
    static void saved_position(int top, int left, int right) {
        cell_at(41, 0, 0) = int16_t(top);
        cell_at(41, 1, 0) = int16_t(left);
        cell_at(41, 3, 0) = int16_t(right);
    }
};

TEST_F(FloatingToolbarTest, TBIconsShowsTheToolbarWhereItWasLeftAndRemovesIt) {
    struct Case {
        const char* what;
        int orientation, icons, top, left;
        platform::WindowKind kind;
        int expected_top, expected_left;
    } cases[] = {
        {"horizontal", 0, 2, 200, 150, platform::WindowKind::StripPalette, 200, 150},
        {"vertical", 1, 2, 200, 150, platform::WindowKind::FloatingPalette, 200, 150},
        {"vertical, top at least 45", 1, 1, 10, 150, platform::WindowKind::FloatingPalette, 45,
         150},
        {"off the screen: the screen's top", 0, 2, 30000, 150, platform::WindowKind::StripPalette,
         platform::screen_bounds().top + 2, 20},
        {"negative: the screen's top", 0, 2, -5, 150, platform::WindowKind::StripPalette,
         platform::screen_bounds().top + 2, 20},
    };
    // A vertical toolbar saved at top 10 is only pushed down to 45 and keeps its left of 150. A
    // top of 30000 or -5 discards the whole position: the left becomes 20 as well, although 150
    // would have fitted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gTBorientation = int16_t(c.orientation);
        g_pref_A[kPrefToolbarIcons] = c.icons;
        saved_position(c.top, c.left, c.left + 600);
        // One call toggles: it shows the toolbar here, and the same call further down removes it.
        TBIcons();
        ASSERT_TRUE(platform::window_exists(w41));
        EXPECT_EQ(platform::window_kind(w41), c.kind);
        EXPECT_EQ(window_state(w41), kWindowOpen);
        // Reads opposite to its name: 1 while the toolbar is on screen, 0 once it is gone.
        EXPECT_EQ(g_no_toolbar, 1);
        EXPECT_EQ(platform::menu_item_title(kDocumentMenu, 8), "Remove Toolbar");
        // Copied while the window exists, because the last check of the loop needs the top after
        // the window is closed.
        const Rect b = platform::window_bounds(w41);
        EXPECT_EQ(b.top, c.expected_top);
        EXPECT_EQ(b.left, c.expected_left);
        if (c.orientation == 1)
            EXPECT_GT(b.height(), b.width()); // the buttons run down
        else
            EXPECT_GT(b.width(), b.height());
        TBIcons();
        EXPECT_FALSE(platform::window_exists(w41));
        EXPECT_EQ(g_no_toolbar, 0);
        EXPECT_EQ(platform::menu_item_title(kDocumentMenu, 8), "Show Toolbar");
        // What is kept is the place actually used, not the one asked for: the case saved at 10
        // leaves 45 here.
        EXPECT_EQ(cell_at(41, 0, 0), b.top); // its place is kept for the next time
    }
}

TEST_F(FloatingToolbarTest, TheZoomBoxCollapsesClosingAllWindowsAndExpandsAgain) {
    gTBorientation = 0;
    g_pref_A[kPrefToolbarIcons] = 2;
    saved_position(200, 100, 700);
    TBIcons();
    // Taken while expanded; expanding again must come back to this length.
    const int length = gTBwidth;
    // Emptied before each zoom, so that a command found afterwards was queued by that zoom.
    // Collapsing queues one, expanding queues none.
    reset_command_queue();
    zoomToolBar(0); // expanded: collapse
    EXPECT_EQ(g_toolbar_zoom, 1);
    EXPECT_EQ(platform::window_bounds(w41).width(), 88);
    EXPECT_EQ(platform::window_bounds(w41).height(), 72);
    EXPECT_EQ(g_menuNum, kCloseAllWindowsCommand);
    reset_command_queue();
    zoomToolBar(0); // collapsed: expand
    EXPECT_EQ(g_toolbar_zoom, 0);
    EXPECT_EQ(platform::window_bounds(w41).width(), length);
    EXPECT_EQ(platform::window_bounds(w41).height(), 72);
    EXPECT_EQ(g_menuNum, 0);
    gTBorientation = 1; // a vertical toolbar expands downwards
    // The collapsed state is set by hand on the window already open, so the next zoom takes the
    // expanding path with the new orientation and icon size.
    g_toolbar_zoom = 1;
    g_pref_A[kPrefToolbarIcons] = 1;
    zoomToolBar(0);
    EXPECT_EQ(platform::window_bounds(w41).width(), 55);
    // gTBwidth is the length along the buttons, so for a vertical toolbar it turns up as the
    // height.
    EXPECT_EQ(platform::window_bounds(w41).height(), length);
    // In layout mode the zoom records the place and shows the whole length.
    platform::move_window(w41, 300, 250);
    zoomToolBar(1);
    // The length lies across the window here even though the orientation is still vertical.
    EXPECT_EQ(platform::window_bounds(w41).width(), length);
    EXPECT_EQ(platform::window_bounds(w41).height(), 78);
    // Row 1 is the left edge, and 300 was the first coordinate given to move_window.
    EXPECT_EQ(cell_at(41, 1, 0), 300);
}

} // namespace
} // namespace touch_pad_test
