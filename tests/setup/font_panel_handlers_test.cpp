// The font panel's handlers: choices reach the designer's set_font, and a window's focus keeps
// the panel showing its edit field's font; the Document menu shows and hides the panel.
#include "common/command_numbers.h"
#include "designer/palette_choices.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/events.h"
#include "platform/font_panel.h"
#include "platform/menus.h"
#include "platform/testing_gui.h"
#include "platform/unbuilt.h"
#include "platform/windows.h"
#include "setup/font_panel_handlers.h"
#include "setup/setup_fixture.h"
#include "shell/commands.h"

namespace {

// Checks the traffic between the font panel and the rest of the program in both directions. A
// choice in the panel travels as a font event to the selection handler and on to set_font, while a
// window gaining or losing focus makes the focus handler fill or clear the panel's selection. The
// panel's selection is shared state that SetUp seeds with a known value, and handlers must be
// installed on a window before its focus events can have any effect.
constexpr int kWindow = 2;
constexpr int kField = 99;
// Differs from the Arial 12 and Arial 14 bold used below, so a panel that was left alone can be
// told from one that was updated.
const platform::FontSelection kBefore{platform::kSystemFont, 9, 0};

class FontPanelHandlers : public SetupTest {
protected:
    // The base set-up runs first; the panel is seeded after it, so each test begins with kBefore
    // selected.
    void SetUp() override {
        SetupTest::SetUp();
        platform::test_reset_unbuilt();
        platform::font_panel_set_selection(kBefore);
    }
    // Undoes things in reverse: the handlers on kWindow are removed before the base class tears
    // down, so none is left to answer for a later test's window of the same number.
    void TearDown() override {
        platform::font_panel_hide();
        platform::remove_target_handlers({platform::TargetKind::Window, kWindow});
        SetupTest::TearDown();
    }
    // A window with an edit field in Arial 14 bold.
    void window_with_field() {
        platform::create_window(kWindow, platform::WindowKind::Document,
                                platform::make_rect(100, 100, 400, 500), "Items");
        platform::create_control(kWindow, kField, platform::ControlKind::EditText,
                                 platform::make_rect(20, 20, 40, 200));
        platform::ControlFont f;
        f.font = platform::kArialFont;
        f.size = 14;
        f.style = platform::kBold;
        platform::set_control_font(kWindow, kField, f);
    }
    // Builds a window event by hand and dispatches it directly, without activating anything. The
    // result is the dispatcher's status, which shows whether a handler claimed the event.
    int focus_event(int window, uint32_t kind) {
        platform::Event e;
        e.type = {platform::kEventClassWindow, kind};
        e.target = {platform::TargetKind::Window, window};
        return platform::dispatch_event(e);
    }
    // Detects the call by its side effect: set_font writes g_updatewindow, so a test must store
    // kUntouched there first and any other value afterwards means the call was made.
    bool set_font_reached() { return g_updatewindow != kUntouched; }
    static constexpr int16_t kUntouched = -1;
};

TEST_F(FontPanelHandlers, OnlyASelectionReachesSetFont) {
    ASSERT_EQ(InstallFontPanelSelectionEventHandler(), 0);
    g_updatewindow = kUntouched;
    platform::FontSelection s{platform::kArialFont, 12, 0};
    platform::Event other;
    // The class is right and the data is a usable selection; the kind alone differs from a
    // selection event, and the handler must return 0 without calling set_font.
    other.type = {platform::kEventClassFont, 3};
    other.data = &s;
    EXPECT_EQ(FontPanelSelectionEventHandler(other), 0);
    EXPECT_FALSE(set_font_reached());
    platform::font_panel_set_selection(kBefore);
    platform::test_font_panel_choose(s); // a person's choice in the panel
    EXPECT_TRUE(set_font_reached());
}

TEST_F(FontPanelHandlers, FocusAcquiredShowsTheFocusedFieldsFont) {
    window_with_field();
    ASSERT_EQ(InstallWindowFocusHandler(kWindow), 0);
    // Installing twice on one window has to succeed both times, because the handler is asked for
    // again with each edit field.
    ASSERT_EQ(InstallWindowFocusHandler(kWindow), 0); // a second edit field opened there
    platform::set_keyboard_focus(kWindow, kField);
    // The handler updates the panel but still reports the event as not handled, which leaves it
    // free for other handlers.
    EXPECT_EQ(focus_event(kWindow, platform::kEventWindowFocusAcquired),
              platform::kEventNotHandledErr);
    EXPECT_TRUE(platform::font_panel_has_selection());
    EXPECT_EQ(platform::font_panel_selection(),
              (platform::FontSelection{platform::kArialFont, 14, platform::kBold}));
}

TEST_F(FontPanelHandlers, FocusWithoutAFocusedControlLeavesThePanelAsItWas) {
    window_with_field();
    InstallWindowFocusHandler(kWindow);
    platform::set_keyboard_focus(kWindow, 0);
    focus_event(kWindow, platform::kEventWindowFocusAcquired);
    // With no control focused there is no font to show, so the panel is neither filled nor cleared
    // and still holds the value from SetUp.
    EXPECT_EQ(platform::font_panel_selection(), kBefore);
    EXPECT_TRUE(platform::font_panel_has_selection());
    // Cleared before, it stays cleared.
    focus_event(kWindow, platform::kEventWindowFocusRelinquished);
    focus_event(kWindow, platform::kEventWindowFocusAcquired);
    EXPECT_FALSE(platform::font_panel_has_selection());
}

TEST_F(FontPanelHandlers, FocusRelinquishedClearsTheSelectionAndPassesTheEventOn) {
    window_with_field();
    int seen = 0;
    // This handler claims the event by returning 0. A cleared selection together with a count of 1
    // shows that both handlers ran for the one event.
    platform::install_event_handler(
        {platform::TargetKind::Window, kWindow},
        {{platform::kEventClassWindow, platform::kEventWindowFocusRelinquished}},
        [&seen](const platform::Event&, void*) {
            ++seen;
            return 0;
        });
    InstallWindowFocusHandler(kWindow);
    platform::set_keyboard_focus(kWindow, kField);
    focus_event(kWindow, platform::kEventWindowFocusAcquired);
    focus_event(kWindow, platform::kEventWindowFocusRelinquished);
    EXPECT_FALSE(platform::font_panel_has_selection());
    EXPECT_EQ(seen, 1); // the window's own handler saw it too
}

TEST_F(FontPanelHandlers, ActivatingTheWindowTellsThePanel) {
    window_with_field();
    platform::create_window(3, platform::WindowKind::Document,
                            platform::make_rect(150, 550, 400, 900), "Contacts");
    InstallWindowFocusHandler(kWindow);
    platform::set_keyboard_focus(kWindow, kField);
    // Here the platform raises the focus events itself as windows are selected, where the other
    // tests dispatch them by hand; pumping delivers them.
    platform::show_window(3);
    platform::show_window(kWindow);
    platform::select_window(kWindow);
    platform::test_pump_events(20);
    EXPECT_EQ(platform::font_panel_selection().size, 14);
    platform::select_window(3);
    platform::test_pump_events(20);
    // The test installs no focus handler on window 3, so the clearing comes from kWindow losing
    // its focus.
    EXPECT_FALSE(platform::font_panel_has_selection());
}

TEST_F(FontPanelHandlers, TheDocumentMenuShowsAndHidesThePanel) {
    // One command does both jobs, and the item's title names what the next choice will do: it
    // reads "Hide Font Panel" while the panel is visible.
    document_menu_command(kDocumentShowFonts);
    EXPECT_TRUE(platform::font_panel_visible());
    EXPECT_EQ(platform::menu_item_title(kDocumentMenu, kDocumentShowFonts), "Hide Font Panel");
    document_menu_command(kDocumentShowFonts);
    EXPECT_FALSE(platform::font_panel_visible());
    EXPECT_EQ(platform::menu_item_title(kDocumentMenu, kDocumentShowFonts), "Show Font Panel");
}

} // namespace
