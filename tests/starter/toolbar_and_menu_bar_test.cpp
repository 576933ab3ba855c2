// The menu bar and the floating toolbar of the starter café: the toolbar opens below the bar and
// comes back after layout mode, and each of its buttons tells its name.
#include "starter_program.h"

#include "common/app_resources.h"
#include "common/command_numbers.h"
#include "common/front_window.h"
#include "common/toolbar_state.h"
#include "common/window_numbers.h"
#include "platform/menus.h"
#include "platform/toolbar.h"

#include <string>

namespace {

using ToolbarAndMenuBar = StarterProgram;

constexpr int kToolbar = kFloatingToolbarWindow;
constexpr int kEditButton = 9017;
constexpr int kLayoutButton = 9015;

// Every window of the program that a person works in lies below the menu bar strip.
void nothing_covers_the_menu_bar(const char* when) {
    const int below_bar = platform::screen_available_bounds().top;
    ASSERT_GT(below_bar, 0) << "the bar strip takes the top rows";
    for (int w : platform::window_order()) {
        const platform::WindowKind kind = platform::window_kind(w);
        if (!platform::window_visible(w) || kind == platform::WindowKind::Backdrop ||
            kind == platform::WindowKind::Dimmer || kind == platform::WindowKind::Notice)
            continue;
        EXPECT_GE(platform::window_bounds(w).top, below_bar) << when << ": window " << w;
    }
}

TEST_F(ToolbarAndMenuBar, ToolbarOpensBelowTheBarAndComesBackAfterLayoutMode) {
    start();
    open_drawer();
    ASSERT_TRUE(platform::menu_bar_visible());
    ASSERT_TRUE(platform::window_visible(kToolbar)) << "the starter shows the floating toolbar";
    nothing_covers_the_menu_bar("at start");

    click(kToolbar, kEditButton); // layout mode is offered in edit mode
    passes(2);
    ASSERT_EQ(gEM, 1);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        click(kToolbar, kLayoutButton);
        passes(4);
        ASSERT_EQ(gLM, 1);
        nothing_covers_the_menu_bar("in layout mode");
        click(kToolbar, kLayoutButton);
        passes(4);
        ASSERT_EQ(gLM, 0);
        EXPECT_TRUE(platform::window_visible(kToolbar)) << "the toolbar is back";
        nothing_covers_the_menu_bar("after layout mode");
    }
}

// Each shown button names itself on hover, and a label under an icon lies inside the window.
TEST_F(ToolbarAndMenuBar, EveryToolbarButtonTellsItsName) {
    start();
    ASSERT_TRUE(platform::window_visible(kToolbar));
    const platform::Rect port = platform::window_port_rect(kToolbar);
    int named = 0;
    for (int k = 0; k < 100; ++k) {
        const int b = kFirstFloatingButton + k;
        if (gTBicon_A[size_t(k)] != 1 || !platform::control_exists(kToolbar, b)) continue;
        SCOPED_TRACE(b);
        const std::string name = k == 0 ? std::string("Collapse or Expand")
                                         : app_resource_string(3101, int16_t(k));
        ASSERT_FALSE(name.empty());
        int x = 0, y = 0;
        EXPECT_EQ(platform::help_tag_hover(kToolbar, b, false, x, y), name);
        EXPECT_LE(platform::control_bounds(kToolbar, b).bottom, port.height());
        ++named;
    }
    EXPECT_GE(named, 10);
    // Icons with labels (the starter's style): every label is shown whole inside the window.
    for (int label = 0; label < 13; ++label) {
        if (!platform::control_exists(kToolbar, label)) continue;
        EXPECT_LE(platform::control_bounds(kToolbar, label).bottom, port.height()) << label;
    }
    shot("floating-toolbar", kToolbar, "starter-");
}

} // namespace
