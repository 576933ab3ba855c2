// The on-screen keyboards and their palette: the keys of both keyboards on narrow and wide
// screens, what each key types into the field of the window in front, passwords kept out of
// sight and wiped, a touch tap that leaves the focus in the field, and where the palette opens.
#include "shell/commands.h"
#include "touchkeys/touch_pad_fixture.h"

#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "platform/controls.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "support/touch_tap.h"
#include "tender/tender_entry.h"
#include "touchkeys/floating_toolbar.h"
#include "touchkeys/on_screen_keyboards.h"
#include "touchkeys/touchkeys_state.h"

#include <vector>

namespace touch_pad_test {
namespace {

using platform::ControlKind;
using platform::make_rect;
using platform::Rect;

// Number of the text field these tests put in the find window; the touch test adds 505 next to it
// as a second field.
constexpr int kFindField = 504;

// make_rect takes top, left, bottom, right. This helper takes left, top, right, bottom, so
// ltrb(25, 15, 65, 60) is a key 40 wide and 45 high. The placement test at the end uses make_rect
// directly, in the other order.
Rect ltrb(int left, int top, int right, int bottom) {
    return make_rect(top, left, bottom, right);
}

// Returns a pointer into the caller's vector, so the vector must outlive it; the tests keep each
// key list in a named local for that reason. An id that is not on the keyboard gives nullptr.
const KeyboardKey* find_key(const std::vector<KeyboardKey>& keys, int id) {
    for (const KeyboardKey& k : keys)
        if (k.id == id) return &k;
    return nullptr;
}

// Puts windows with numbered fields in front of the keyboard and sends it keys by id. Windows,
// their open states and the action handler are global, so TearDown has to put them back for the
// next test.
class KeyboardTest : public TouchPadTest {
protected:
    void TearDown() override {
        // Many tests close their windows themselves, so each number is checked before it is
        // closed.
        for (int w : kOpened)
            if (platform::window_exists(w)) platform::close_window(w);
        // window_with writes these entries by hand, so they are set back by hand, also for windows
        // the test never opened.
        for (int w : kOpened)
            g_windowopen_A[w] = kWindowClosed;
        // The touch test installs a handler; an empty one takes its place so that it does not
        // outlive its test.
        platform::set_control_action_handler({});
        TouchPadTest::TearDown();
    }
    // A window in front with text fields (and password fields) of the given numbers.
    void window_with(int w, std::vector<int> fields, std::vector<int> passwords = {}) {
        // A failed ASSERT in a helper ends only the helper; the test that called it runs on.
        ASSERT_EQ(platform::create_window(w, platform::WindowKind::Document,
                                          make_rect(100, 50, 500, 650), "stand-in"),
                  0);
        // Fields are 22 high and start 30 apart, and passwords carry on below the text fields.
        // With fields {4} and passwords {5}, field 4 spans 20 to 42 and field 5 spans 50 to 72.
        int top = 20;
        for (int f : fields) {
            platform::create_control(w, f, ControlKind::EditText,
                                     make_rect(top, 20, top + 22, 300));
            top += 30;
        }
        for (int f : passwords) {
            platform::create_control(w, f, ControlKind::PasswordText,
                                     make_rect(top, 20, top + 22, 300));
            top += 30;
        }
        platform::show_window(w);
        // The keys go to the window in front, so the newest window_with decides where typing
        // lands, even while windows from earlier steps are still open.
        platform::select_window(w);
        g_windowopen_A[w] = kWindowOpen;
    }
    // Type 0 is the qwerty keyboard and type 1 the number pad. Both globals must be set before the
    // call, since FloatingWindow opens nothing while g_keyboard_on is 0. It also toggles: calling
    // this with the palette already open would close it.
    void open_keyboard(int type) {
        g_keyboard_on = 1;
        g_keyboard_type = int16_t(type);
        FloatingWindow(kKeyboardWindow);
    }
    // Presses the keys in order, handing the same shift value to each press.
    void keys(const std::vector<int>& ids, int shift = 0) {
        for (int id : ids)
            onscreen_keyboard(id, shift);
    }
    static std::string text(int w, int field) { return platform::control_text(w, field); }
    // The keyboard's own display, not the field being typed into; it can only be read while the
    // palette is open.
    static std::string display() {
        return platform::control_text(kKeyboardWindow, kKeyboardDisplay);
    }
    // Any window number a test passes to window_with belongs in this list, or TearDown leaves the
    // window open for the next test.
    const std::vector<int> kOpened = {kKeyboardWindow, kFindWindow,    kAuthorisationWindow,
                                      kPasswordWindow, kSessionWindow, kReconcileWindow,
                                      kScanIdWindow};
};

TEST_F(KeyboardTest, TheQwertyKeysFollowTheScreenWidthAndTheNumberPadNever) {
    // One row for each screen width. On 1024 the letter keys are 40 wide with gaps of 5; on 1280
    // they are 50 wide with gaps of 10. Tops and bottoms are the same on both.
    struct Case {
        int width;
        Rect q, w, seven, zero, enter;
    } cases[] = {
        {1024, ltrb(25, 15, 65, 60), ltrb(70, 15, 110, 60), ltrb(710, 15, 750, 60),
         ltrb(710, 195, 790, 240), ltrb(855, 15, 915, 60)},
        {1280, ltrb(30, 15, 80, 60), ltrb(90, 15, 140, 60), ltrb(950, 15, 1000, 60),
         ltrb(950, 195, 1050, 240), ltrb(1130, 15, 1205, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const auto qwerty = qwerty_keys(c.width);
        EXPECT_EQ(find_key(qwerty, 3901)->rect, c.q);
        EXPECT_EQ(find_key(qwerty, 3902)->rect, c.w);
        EXPECT_EQ(find_key(qwerty, 3905)->title, "R"); // R and T swap numbers
        EXPECT_EQ(find_key(qwerty, 3942)->rect, c.seven);
        EXPECT_EQ(find_key(qwerty, 3951)->rect, c.zero);
        EXPECT_EQ(find_key(qwerty, 3958)->rect, c.enter);
        // The start of a key row plus ten steps of one key and one gap: 60 + 10 * (40 + 5) = 510
        // on the narrow screen and 60 + 10 * (50 + 10) = 660 on the wide one.
        EXPECT_EQ(find_key(qwerty, 3935)->rect.left,
                  60 + 10 * (c.q.width() + c.w.left - c.q.right));
        EXPECT_TRUE(find_key(qwerty, 3954)->hidden);
        EXPECT_FALSE(find_key(qwerty, 3936)->hidden);
    }
    // The number pad takes no width, so one set of expected values serves every screen.
    const auto pad = number_pad_keys();
    EXPECT_EQ(find_key(pad, 3950)->rect, ltrb(140, 150, 195, 195));
    EXPECT_EQ(find_key(pad, 3962)->title, "abc");
    EXPECT_EQ(find_key(pad, 3912)->title, "del");
    EXPECT_EQ(find_key(pad, 3901), nullptr);
}

TEST_F(KeyboardTest, KeysTypeIntoTheFieldOfTheWindowInFront) {
    // The keys of a case are pressed one after another in a fresh window, starting from the text
    // in before.
    struct Case {
        const char* what;
        int window, field;
        std::string before;
        std::vector<int> keys;
        int shift;
        std::string after;
    } cases[] = {
        {"the first key replaces, the next extend",
         kFindWindow,
         kFindField,
         "old",
         {3901, 3902},
         0,
         "qw"},
        {"shift keeps capitals", kFindWindow, kFindField, "", {3901, 3913}, 1, "QA"},
        {"digits, point, dash and blank",
         kFindWindow,
         kFindField,
         "",
         {3942, 3952, 3951, 3911, 3938},
         0,
         "7.0- "},
        {"delete takes the last", kFindWindow, kFindField, "", {3925, 3926, 3912}, 0, "z"},
        {"delete on empty", kFindWindow, kFindField, "", {3912, 3912}, 0, ""},
        {"clear", kFindWindow, kFindField, "", {3925, 3941}, 0, ""},
        {"untitled and hidden keys type nothing",
         kFindWindow,
         kFindField,
         "",
         {3935, 3936, 3939, 3940},
         0,
         ""},
        {"scan id window", kScanIdWindow, 5702, "", {3948, 3949}, 0, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window_with(c.window, {c.field});
        platform::set_control_text(c.window, c.field, c.before);
        // With 0 the first key replaces the field's text and the following keys extend it: "old"
        // becomes "q", then "qw". With 1 the first key would extend as well.
        g_keyboardtext = 0; // the keyboard has just opened
        keys(c.keys, c.shift);
        EXPECT_EQ(text(c.window, c.field), c.after);
        // The test never sets the focus itself, so this checks that the window's only field holds
        // it after typing, even when the keys typed nothing.
        EXPECT_EQ(platform::keyboard_focus(c.window), c.field);
        // The next case may create the same window number again, so this one has to be gone first.
        platform::close_window(c.window);
    }
}

TEST_F(KeyboardTest, TabAndEnterMoveOnByWindow) {
    // Session control: Tab 9 → 10 → 12 → 9.
    window_with(kSessionWindow, {9, 10, 12});
    // Tab looks for the next field from g_edit_tab_field, so the starting point is set by hand.
    g_edit_tab_field = 9;
    // Three presses go once round the ring, the last one wrapping from 12 back to 9.
    for (int next : {10, 12, 9}) {
        onscreen_keyboard(3937, 0);
        EXPECT_EQ(g_edit_tab_field, next);
        EXPECT_EQ(platform::keyboard_focus(kSessionWindow), next);
        EXPECT_EQ(g_keyboardtext, 0); // the next key starts a new text
    }
    // Reconciliation: Tab from 66 goes back to 35; Enter there is a Tab too.
    window_with(kReconcileWindow, {35, 36, 66});
    // The session window is still open behind this one, but Tab now follows the order of the
    // window in front.
    g_edit_tab_field = 66;
    onscreen_keyboard(3937, 0);
    EXPECT_EQ(g_edit_tab_field, 35);
    g_keyboardtext = 1;
    // The digit lands in 35, where the Tab from 66 left off, and Enter then moves on to 36 as a
    // Tab would.
    keys({3948, 3958}); // "1" then Enter
    EXPECT_EQ(platform::control_text(kReconcileWindow, 35), "1");
    EXPECT_EQ(g_edit_tab_field, 36);
    // Authorisation: Tab between the employee and the password; Enter on the employee moves on.
    window_with(kAuthorisationWindow, {4}, {5});
    g_edit_tab_field = 4;
    onscreen_keyboard(3937, 0);
    EXPECT_EQ(platform::keyboard_focus(kAuthorisationWindow), 5);
    // The second Tab brings the focus back from the password to the employee, which is where the
    // Enter below has to start from.
    onscreen_keyboard(3937, 0);
    EXPECT_EQ(platform::keyboard_focus(kAuthorisationWindow), 4);
    onscreen_keyboard(3958, 0);
    EXPECT_EQ(g_edit_tab_field, 5);
}

TEST_F(KeyboardTest, PasswordsTypeIntoTheirOwnBufferShowBulletsAndAreWiped) {
    // The palette is opened before the password windows because the bullets are read from its
    // display.
    open_keyboard(0);
    struct Case {
        int window, field;
        std::vector<int> password_fields;
    } cases[] = {{kAuthorisationWindow, 5, {5}},
                 {kPasswordWindow, 6004, {6004}},
                 {kPasswordWindow, 6014, {6014}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        window_with(c.window, {}, c.password_fields);
        // The field number is what tells the two password fields of kPasswordWindow, 6004 and
        // 6014, apart.
        g_edit_tab_field = int16_t(c.field);
        // A marker value: typing that went to the amount's buffer by mistake would change it.
        g_amount_tendered = "12.50";
        g_keyboardtext = 1;
        keys({3901, 3902, 3943});
        EXPECT_EQ(text(c.window, c.field), "qw8");
        // The display holds one byte for each typed character, so "qw8" shows as three bullets,
        // while the field and the buffer hold the characters themselves.
        EXPECT_EQ(display(), "\xA5\xA5\xA5"); // one bullet per character
        EXPECT_EQ(g_keyboard_password, "qw8");
        EXPECT_EQ(g_amount_tendered, "12.50"); // never the amount's buffer
        onscreen_keyboard(3953, 0);            // clear
        EXPECT_EQ(g_keyboard_password, "");
        platform::close_window(c.window);
    }
    window_with(kPasswordWindow, {}, {6004});
    g_edit_tab_field = 6004;
    // Enter ends the password, so nothing may stay in the buffer for the next one.
    keys({3901, 3924}); // a key, then Enter
    EXPECT_EQ(g_keyboard_password, "");
    keys({3901, 3961}); // a key, then close
    EXPECT_EQ(g_keyboard_password, "");
    // The close key leaves a command number in g_menuNum; the test reads it and does not run it.
    EXPECT_EQ(g_menuNum, 2775);
}

// No key is pressed to end the entry here: the window is closed through the platform, so the wipe
// has to hang on the closing itself.
TEST_F(KeyboardTest, ClosingThePasswordsWindowWipesIt) {
    open_keyboard(0);
    window_with(kAuthorisationWindow, {}, {5});
    g_edit_tab_field = 5;
    g_keyboardtext = 1;
    keys({3901, 3902});
    // Shows that there is something to wipe; with an empty buffer the last check would pass
    // without proving anything.
    ASSERT_EQ(g_keyboard_password, "qw");
    platform::close_window(kAuthorisationWindow);
    EXPECT_EQ(g_keyboard_password, "");
}

TEST_F(KeyboardTest, ATouchTapTypesIntoTheFocusedFieldAndTheFocusStaysThere) {
    // The second field, 505, gives a lost focus somewhere else to go, so the focus check at the
    // end means something.
    window_with(kFindWindow, {kFindField, 505});
    platform::set_keyboard_focus(kFindWindow, kFindField);
    // Hands taps on the palette's keys to onscreen_keyboard without shift; actions from other
    // windows are ignored.
    platform::set_control_action_handler([](int window, int control) {
        if (window == kKeyboardWindow) onscreen_keyboard(control, 0);
    });
    open_keyboard(0);
    ASSERT_TRUE(platform::window_visible(kKeyboardWindow));
    g_keyboardtext = 1;
    for (int id : {3917, 3908}) { // "G", "I"
        // The tap goes to the middle of the key as it really lies in the open palette, not to a
        // position worked out from the key list.
        const Rect k = platform::control_bounds(kKeyboardWindow, id);
        touch_tap(kKeyboardWindow, (k.left + k.right) / 2, (k.top + k.bottom) / 2);
    }
    // The key titles are capitals, but without shift the letters arrive in lower case.
    EXPECT_EQ(text(kFindWindow, kFindField), "gi");
    // The palette must not come to the front when touched, or the next key would have no field to
    // type into.
    EXPECT_EQ(platform::front_window(), kFindWindow);
    EXPECT_EQ(platform::keyboard_focus(kFindWindow), kFindField);
}

TEST_F(KeyboardTest, FloatingWindowOpensShowsAndClosesThePalette) {
    window_with(kFindWindow, {kFindField});
    g_keyboard_on = 0;
    FloatingWindow(kKeyboardWindow); // not asked for
    EXPECT_FALSE(platform::window_exists(kKeyboardWindow));
    // Values below 40 give 0.8; from 40 on the number is a percentage. The pair 39 and 40 pins the
    // border: 39 gives 0.8 and 40 gives 0.4.
    struct Case {
        int opacity;
        double alpha;
    } cases[] = {{30, 0.8}, {39, 0.8}, {40, 0.4}, {95, 0.95}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opacity);
        // Set while the palette is closed, so that each opening takes up the new value.
        color_at(39, 5, 0) = int16_t(c.opacity);
        open_keyboard(0);
        ASSERT_TRUE(platform::window_exists(kKeyboardWindow));
        EXPECT_EQ(window_state(kKeyboardWindow), kWindowOpen);
        EXPECT_EQ(platform::window_kind(kKeyboardWindow), platform::WindowKind::KeyPalette);
        EXPECT_NEAR(platform::window_opacity(kKeyboardWindow), c.alpha, 0.01);
        EXPECT_EQ(platform::front_window(), kFindWindow);
        // The same call that opened the palette closes it, so each case starts with no palette.
        FloatingWindow(kKeyboardWindow); // open: closes it
        EXPECT_FALSE(platform::window_exists(kKeyboardWindow));
        EXPECT_EQ(window_state(kKeyboardWindow), kWindowClosed);
    }
    open_keyboard(0);
    platform::hide_window(kKeyboardWindow);
    // A hidden palette is the third state: it still exists, and FloatingWindow shows it again
    // where it would close an open one. Window and state are both set by hand so that they agree.
    g_windowopen_A[kKeyboardWindow] = kWindowHidden;
    FloatingWindow(kKeyboardWindow);
    EXPECT_TRUE(platform::window_visible(kKeyboardWindow));
    EXPECT_EQ(window_state(kKeyboardWindow), kWindowOpen);
}

TEST_F(KeyboardTest, TheSwitchKeyReopensThePaletteWithTheOtherKeyboard) {
    window_with(kFindWindow, {kFindField});
    open_keyboard(0);
    // The switch key is titled after the keyboard it leads to: "num" on qwerty, "abc" on the
    // number pad.
    EXPECT_EQ(platform::control_text(kKeyboardWindow, 3962), "num");
    for (const char* title : {"abc", "num"}) {
        // Clears the 275 left by the pass before, which would otherwise satisfy the check on
        // g_menuNum.
        reset_command_queue();
        onscreen_keyboard(kKeyboardSwitch, 0);
        EXPECT_FALSE(platform::window_exists(kKeyboardWindow));
        ASSERT_EQ(g_menuNum, 275);
        // The switch key only closes the palette and queues the command. No main loop runs here,
        // so the test carries it out itself, and that reopens the palette with the other keyboard.
        internal_command_a(275, 0);
        ASSERT_TRUE(platform::window_exists(kKeyboardWindow));
        EXPECT_EQ(platform::control_text(kKeyboardWindow, 3962), title);
    }
}

TEST_F(KeyboardTest, ThePaletteIsPlacedBesideTheFieldOrTheWindow) {
    const Rect screen = make_rect(0, 0, 768, 1024);
    // The common window: its top left corner is at 100, 50 on the screen, and field rectangles are
    // measured from that corner.
    const Rect a = make_rect(100, 50, 700, 850);
    // Builds one placement; leaving out the last argument gives the 1024 by 768 screen. No window
    // is opened, as the rectangle is worked out from these values alone.
    auto at = [&](int window, Rect bounds, bool field, Rect f, Rect s = {}) {
        KeyboardPlacement p;
        p.window = window;
        p.bounds = bounds;
        p.field = field;
        p.field_rect = f;
        p.screen = s.empty() ? screen : s;
        return p;
    };
    // The same field as in the first case, so the move of the pad's top from 357 to 402 comes from
    // the toolbar alone.
    KeyboardPlacement toolbar = at(kSellingWindow, a, true, make_rect(200, 30, 220, 130));
    toolbar.toolbar = true;
    KeyboardPlacement line = at(kSellingWindow, a, true, make_rect(200, 30, 220, 130));
    line.order_line = true;
    // Measured in the window: 300 is 400 on the screen, and the pad opens at 425.
    line.order_line_bottom = 300;
    // The pad is 322 by 270. The field ending at 220 ends at 320 on the screen, and the pad starts
    // at 357, its left at 50 + 30 = 80. Under the low field it would end at 657 + 270 = 927,
    // beyond 768, so it moves up. A field at 900 would push it to 1272, so its left becomes 1024 -
    // 322 = 702. Beside window 19 it takes the window's height of 300; beside window 35 it keeps
    // 270.
    struct Case {
        const char* what;
        int type;
        KeyboardPlacement p;
        // Qwerty is 256 high. On the 1440 wide screen it is 1260 wide and centred: (1440 - 1260) /
        // 2 = 90. On window 1 it ends at the window's bottom, 768 - 256 = 512; a window reaching
        // down to 800 gives the same 512, because the screen ends at 768.
        Rect expected; // top, left, bottom, right
    } cases[] = {
        {"pad below the field", 1, at(kFindWindow, a, true, make_rect(200, 30, 220, 130)),
         make_rect(357, 80, 627, 402)},
        {"pad above a low field", 1, at(kFindWindow, a, true, make_rect(500, 30, 520, 130)),
         make_rect(355, 80, 625, 402)},
        {"pad pulled in from the right", 1, at(kFindWindow, a, true, make_rect(200, 900, 220, 990)),
         make_rect(357, 702, 627, 1024)},
        {"pad under a toolbar", 1, toolbar, make_rect(402, 80, 672, 402)},
        {"pad under an order line", 1, line, make_rect(425, 80, 695, 402)},
        {"pad beside window 19", 1, at(kAddToOrderWindow, make_rect(100, 50, 400, 650), false, {}),
         make_rect(100, 668, 400, 990)},
        {"pad beside window 35", 1, at(kReconcileWindow, make_rect(100, 50, 600, 650), false, {}),
         make_rect(100, 668, 370, 990)},
        {"pad at the top left, top 45", 1, at(kFindWindow, a, false, {}),
         make_rect(45, 0, 315, 322)},
        {"qwerty below the field", 0, at(kFindWindow, a, true, make_rect(200, 30, 220, 130)),
         make_rect(357, -236, 613, 1024)},
        {"qwerty below window 52", 0, at(kFindWindow, make_rect(100, 50, 300, 850), false, {}),
         make_rect(307, 0, 563, 1024)},
        {"qwerty above window 52, top 45", 0,
         at(kFindWindow, a, false, {}, make_rect(0, 0, 900, 1440)), make_rect(45, 90, 301, 1350)},
        {"qwerty on window 1's bottom", 0,
         at(kSellingWindow, make_rect(22, 0, 768, 1024), false, {}), make_rect(512, 12, 768, 1036)},
        {"qwerty kept on the screen", 0, at(kSellingWindow, make_rect(22, 0, 800, 1024), false, {}),
         make_rect(512, 12, 768, 1036)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keyboard_palette_rect(c.type, c.p), c.expected);
    }
}

} // namespace
} // namespace touch_pad_test
