// The desktop window, the dimming backdrop, the on-screen keyboard and the palettes.
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/report_state.h"
#include "layout_fixture.h"

#include "common/field_buffer.h"
#include "common/lookup.h"
#include "common/window_numbers.h"
#include "layout/backdrop_and_palettes.h"
#include "orders/add_item.h"
#include "orders/add_item_window.h"
#include "orders/line_record.h"
#include "platform/controls_common.h"
#include "platform/event_pump.h"
#include "platform/font_panel.h"
#include "platform/menus.h"
#include "platform/testing_gui.h"
#include "storage/preferences.h"
#include "tender/card_processing.h"
#include "touchkeys/on_screen_keyboards.h"
#include "touchkeys/touchkeys_state.h"

#include <vector>

using namespace platform;
using namespace layout_test;

namespace {

constexpr int kKeyboard = 39;
constexpr int kBackdrop = 69;
constexpr int kDesktop = 70;

// A window has two sides here: the platform's window itself and its state in g_windowopen_A. The
// fixture clears both around each test, and a test that opens a window by hand has to set both.
class Surfaces : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // A fixed screen size lets the tests below compare exact rectangles.
        test_set_screen_size(1024, 768);
        // The menu is made only if it is not there yet, as an earlier test may have left it. The
        // undo tests need its first item.
        if (!menu_exists(kEditMenu)) {
            menu_create(kEditMenu, "Edit");
            menu_append(kEditMenu, "Undo Typing");
        }
        for (int w : {kKeyboard, kBackdrop, kDesktop, 17, 34, 56, 66, 68, 121})
            g_windowopen_A[w] = 0;
        g_menuNum = 0;
    }
    void TearDown() override {
        // Window 6 is added to the list from SetUp because the tabs test opens it. Closing covers
        // windows the test never opened.
        for (int w : {kKeyboard, kBackdrop, kDesktop, 17, 34, 56, 66, 68, 121, 6}) {
            close_window(w);
            g_windowopen_A[w] = 0;
        }
        test_set_screen_size(0, 0);
        g_menuNum = 0;
        LayoutTest::TearDown();
    }
    // Puts the keyboard window in a state: 0 closed, 1 shown, 9 hidden.
    void keyboard(int state) {
        // State 9 needs an existing window that is hidden, so from closed the window is created
        // first and hidden below. A window that already exists is used again.
        if (state != 0 && !window_exists(kKeyboard))
            create_window(kKeyboard, WindowKind::FloatingPalette, make_rect(500, 10, 700, 600), "");
        if (state == 0)
            close_window(kKeyboard);
        else if (state == 1)
            show_window(kKeyboard);
        else
            hide_window(kKeyboard);
        g_windowopen_A[kKeyboard] = int16_t(state);
    }
};

TEST_F(Surfaces, TheDesktopWindowCoversTheScreenBelowTheMenuBar) {
    // The first call runs with the preference off and has to leave no window behind.
    DesktopWindow();
    EXPECT_FALSE(window_exists(kDesktop)); // preference 141 off
    g_pref_A[kPrefDesktopWindow] = 1;
    color_at(kDesktop, 1, 0) = 65535; // green, from layer 0
    DesktopWindow();
    ASSERT_TRUE(window_exists(kDesktop));
    EXPECT_EQ(window_state(kDesktop), 1);
    // The sides are top, left, bottom, right: the whole 1024 by 768 screen except the top 22
    // pixels, where the menu bar is.
    EXPECT_EQ(window_bounds(kDesktop), make_rect(22, 0, 768, 1024));
    EXPECT_EQ(window_kind(kDesktop), WindowKind::Backdrop);
    EXPECT_TRUE(window_visible(kDesktop));
    EXPECT_EQ(at(100, 100, kDesktop), kGreen);
    EXPECT_EQ(front_window(), 0); // never the front window
    // The preferences are global, so the test switches this one off again for those that follow.
    g_pref_A[kPrefDesktopWindow] = 0;
}

TEST_F(Surfaces, TheBackdropDimsAndHides) {
    backdrop();
    EXPECT_FALSE(window_exists(kBackdrop)); // preference 171 off
    g_pref_A[kPrefBackdrop] = 1;
    backdrop();
    ASSERT_TRUE(window_exists(kBackdrop));
    EXPECT_EQ(window_state(kBackdrop), 1);
    EXPECT_EQ(window_kind(kBackdrop), WindowKind::Dimmer);
    // Top 1, left 2, bottom 765, right 1021: on the 1024 by 768 screen that leaves 1 pixel free
    // above, 2 on the left and 3 each below and on the right.
    EXPECT_EQ(window_bounds(kBackdrop), make_rect(1, 2, 765, 1021));
    EXPECT_DOUBLE_EQ(window_opacity(kBackdrop), 0.5);
    EXPECT_TRUE(window_visible(kBackdrop));
    EXPECT_NE(front_window(), kBackdrop);
    // Away in the background, back with the program.
    test_set_application_active(false);
    EXPECT_FALSE(window_visible(kBackdrop));
    test_set_application_active(true);
    EXPECT_TRUE(window_visible(kBackdrop));

    // Hiding keeps the window and marks it 9, so the next backdrop() only has to show it again and
    // set the state back to 1.
    check_backdrop();
    EXPECT_EQ(window_state(kBackdrop), 9);
    EXPECT_FALSE(window_visible(kBackdrop));
    backdrop();
    EXPECT_EQ(window_state(kBackdrop), 1);
    EXPECT_TRUE(window_visible(kBackdrop));
    g_pref_A[kPrefBackdrop] = 0;
}

// The keyboard's state after each operation, from each state.
TEST_F(Surfaces, KeyboardStatesByOperation) {
    // `from` and `to` are keyboard states as in keyboard(): 0, 1 or 9. `allowed` is the virtual
    // keyboard preference, and `queued` is the command expected in g_menuNum, 0 for none.
    struct Case {
        const char* what;
        int from;
        bool allowed;
        std::function<void()> op;
        int to;
        int16_t queued;
    };
    // The argument of checkkeyboard picks the operation: 0 shows, 1 closes, 2 hides, 3 shows
    // again, and 7 changes nothing. Showing depends on the preference. A closed keyboard is not
    // opened on the spot: command 275 is queued and the state stays 0.
    const std::vector<Case> cases = {
        {"show a hidden keyboard", 9, true, [] { checkkeyboard(0); }, 1, 0},
        {"show a closed keyboard: command 275", 0, true, [] { checkkeyboard(0); }, 0, 275},
        {"show without the preference", 9, false, [] { checkkeyboard(0); }, 9, 0},
        {"close a shown keyboard", 1, true, [] { checkkeyboard(1); }, 0, 0},
        {"close a hidden keyboard", 9, true, [] { checkkeyboard(1); }, 0, 0},
        {"hide a shown keyboard", 1, true, [] { checkkeyboard(2); }, 9, 0},
        {"hide a closed keyboard", 0, true, [] { checkkeyboard(2); }, 0, 0},
        {"show again a hidden keyboard", 9, true, [] { checkkeyboard(3); }, 1, 0},
        {"show again without the preference", 9, false, [] { checkkeyboard(3); }, 9, 0},
        {"an unknown mode", 1, true, [] { checkkeyboard(7); }, 1, 0},
        {"close_palette on the keyboard", 1, true, [] { close_palette(39); }, 0, 0},
        {"close_palette on another window", 1, true, [] { close_palette(17); }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // State, preference and queue are set anew for each case, so none depends on what the one
        // before left behind.
        keyboard(c.from);
        g_pref_A[kPrefVirtualKeyboard] = c.allowed ? 1 : 0;
        g_menuNum = 0;
        menu_item_set(kEditMenu, 1, kItemOn, "Redo");
        c.op();
        EXPECT_EQ(window_state(kKeyboard), c.to);
        // Both 1 and 9 have a window; only 0 has none. Visibility is therefore asked only when a
        // window should exist, and only state 1 is visible.
        EXPECT_EQ(window_exists(kKeyboard), c.to != 0);
        if (c.to != 0) {
            EXPECT_EQ(window_visible(kKeyboard), c.to == 1);
        }
        EXPECT_EQ(g_menuNum, c.queued);
    }
    g_pref_A[kPrefVirtualKeyboard] = 0;
    g_menuNum = 0;
}

TEST_F(Surfaces, ClosingTheKeyboardOrAPaletteResetsUndo) {
    // Closing the keyboard must also forget its type and turn the first Edit item back into a
    // disabled plain Undo, so that no stale typing can be undone.
    keyboard(1);
    g_keyboard_type = 1;
    menu_item_set(kEditMenu, 1, kItemOn, "Undo Typing");
    checkkeyboard(1);
    EXPECT_EQ(g_keyboard_type, 0);
    EXPECT_EQ(menu_item_title(kEditMenu, 1), "Undo");
    EXPECT_FALSE(menu_item_enabled(kEditMenu, 1));
    // Set once more so that the next check shows the work of close_palette alone. Palette 17 was
    // not opened here, and the title is reset all the same.
    menu_item_set(kEditMenu, 1, kItemOn, "Undo Typing");
    close_palette(17);
    EXPECT_EQ(menu_item_title(kEditMenu, 1), "Undo");
}

// check_backdrop is called three times, with no backdrop, a shown one and a hidden one. Only the
// call that really hides it takes the keyboard along.
TEST_F(Surfaces, HidingTheBackdropClosesTheKeyboardOnlyWhenItWasShown) {
    g_pref_A[kPrefBackdrop] = 1;
    keyboard(1);
    check_backdrop(); // no backdrop yet: the keyboard stays
    EXPECT_EQ(window_state(kKeyboard), 1);
    backdrop();
    check_backdrop();
    EXPECT_EQ(window_state(kKeyboard), 0);
    // The keyboard was closed with the backdrop, so it is opened again before the third call.
    keyboard(1);
    check_backdrop(); // already hidden: the keyboard stays
    EXPECT_EQ(window_state(kKeyboard), 1);
    g_pref_A[kPrefBackdrop] = 0;
}

TEST_F(Surfaces, FloatsAndSheetsClose) {
    // Each float gets both a window and an open state, and both must be gone afterwards. The font
    // panel is no numbered window and is checked by its own function.
    for (int w : {17, 34, 68}) {
        create_window(w, WindowKind::FloatingPalette, make_rect(100, 100, 200, 200), "");
        g_windowopen_A[w] = 1;
    }
    font_panel_show();
    close_all_floats();
    EXPECT_FALSE(font_panel_visible());
    for (int w : {17, 34, 68}) {
        EXPECT_FALSE(window_exists(w));
        EXPECT_EQ(window_state(w), 0);
    }
    create_window(121, WindowKind::Dialog, make_rect(100, 100, 200, 200), "Progress");
    g_windowopen_A[kProgressWindow] = 9; // a hidden sheet closes too
    closesheet();
    EXPECT_FALSE(window_exists(121));
    EXPECT_EQ(window_state(kProgressWindow), 0);
}

TEST_F(Surfaces, ClosingTheAddToOrderWindowClearsTheAddingState) {
    close_additemwindow(); // not open: nothing
    create_window(19, WindowKind::Document, make_rect(100, 100, 580, 580), "Add to Order");
    g_windowopen_A[kAddToOrderWindow] = 1;
    keyboard(1);
    g_repeat_listclick = 4;
    g_line_selected_A[4] = 1;
    g_line_selected_A[5] = 1;
    g_array_A[621] = "GM";
    g_askquantity_once = 6;
    g_trans_type_edit = 2;
    g_change_record = 4;
    g_click_to_add = 1;
    g_gift_card_sale = 1;
    // The quantity goes back to "1", one item, where the other fields go back to zero or empty.
    // All start from different values here so that each reset shows.
    g_itemqty = "3";
    close_additemwindow();
    EXPECT_FALSE(window_exists(19));
    EXPECT_EQ(window_state(kAddToOrderWindow), 0);
    EXPECT_EQ(window_state(kKeyboard), 0);
    EXPECT_EQ(g_line_selected_A[4], 0);
    EXPECT_EQ(g_line_selected_A[5], 1); // only the line last clicked
    EXPECT_TRUE(g_array_A[621].empty());
    EXPECT_EQ(g_askquantity_once, 0);
    EXPECT_EQ(g_trans_type_edit, 0);
    EXPECT_EQ(g_change_record, 0);
    EXPECT_EQ(g_click_to_add, 0);
    EXPECT_EQ(g_gift_card_sale, 0);
    EXPECT_EQ(g_itemqty, "1");
    g_line_selected_A[5] = 0;
    g_repeat_listclick = 0;
}

TEST_F(Surfaces, TabsShowOnlyTheChosenPane) {
    create_window(6, WindowKind::Document, make_rect(100, 100, 500, 700), "Preferences");
    g_windowopen_A[kPreferencesWindow] = 1;
    // HandleTabs is given only the number of the control, 3; the window it belongs to is taken
    // from here.
    gactiveWnd = kPreferencesWindow;
    create_tab_panes(6, 3, make_rect(10, 10, 390, 590), {"General", "Orders", "Printing", "Cards"});
    g_active_report_tab = 0;
    for (int value : {2, 4}) {
        SCOPED_TRACE(value);
        set_control_value(6, 3, value);
        // All four panes are shown first, so a pane hidden afterwards was hidden by HandleTabs.
        for (int p = 1; p <= 4; ++p)
            set_pane_visible(6, 3, p, true);
        HandleTabs(3);
        for (int p = 1; p <= 4; ++p)
            EXPECT_EQ(pane_visible(6, 3, p), p == value);
    }
    // Value 2 ran first and was stored; value 4 then switched the panes but left the stored tab at
    // 2.
    EXPECT_EQ(g_active_report_tab, 2); // pane 4 is not a report tab
    gactiveWnd = 0;
}

} // namespace
