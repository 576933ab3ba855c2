// Dialog events: what a person does to windows, controls, keys and the application arrives at
// the dialog vector as one (kind, id) each, and a key or close box is never handled twice.
#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/events.h"
#include "platform/testing_gui.h"
#include "platform/window_internal.h"
#include "platform/windows.h"
#include "support/fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <utility>
#include <vector>

using namespace platform;

namespace {

using Seen = std::vector<std::pair<int, int>>;

Seen g_seen;                // every dialog event the vector was given, in order
int g_mouse_downs = 0;      // mouse-downs that reached the mouse vector
uint8_t g_consume_char = 0; // the raw-event vector consumes this character

void record_dialog() {
    g_seen.emplace_back(dialog_event_kind(), dialog_event_id());
}
void count_mouse() {
    ++g_mouse_downs;
}
void raw_events() {
    RawEvent& e = current_event();
    if (e.kind == kKeyDownEvent && g_consume_char != 0 && e.char_code == g_consume_char)
        e.kind = kNullEvent;
}

constexpr int kSales = 1; // a record window: its editing keys take the raw road only
constexpr int kHome = 7;  // an ordinary window
constexpr int kItems = 2;
constexpr int kButton = 701;
constexpr int kField = 702;
constexpr int kLetterA = 0; // virtual key code of A
constexpr int kLetterQ = 12;
constexpr uint16_t kHomeKeyCode = 115;

class DialogEvents : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        install_event_filter();
        set_dialog_vector(record_dialog);
        set_mouse_vector(count_mouse);
        set_event_vector(raw_events);
        g_mouse_downs = 0;
        g_consume_char = 0;
        ASSERT_EQ(create_window(kItems, WindowKind::Document, make_rect(60, 60, 460, 660), "Items"),
                  0);
        ASSERT_EQ(create_window(kHome, WindowKind::Document, make_rect(50, 50, 450, 650), "Home"),
                  0);
        ASSERT_EQ(create_control(kHome, kButton, ControlKind::PushButton,
                                 make_rect(10, 10, 40, 110), "Sales"),
                  0);
        ASSERT_EQ(create_control(kHome, kField, ControlKind::EditText, make_rect(60, 10, 84, 210)),
                  0);
        select_window(kItems);
        select_window(kHome);
        settle();
    }
    void TearDown() override {
        test_move_pointer(0, 0, 0);
        set_dialog_vector(nullptr);
        set_mouse_vector(nullptr);
        set_event_vector(nullptr);
        set_window_close_handler(nullptr);
        for (int n : window_order())
            close_window(n);
        TempHome::TearDown();
    }
    // A new pass of the main loop: Qt delivers what waits; what arrives next is recorded alone.
    void settle() {
        test_pump_events(10);
        pump_events(0);
        g_seen.clear();
    }
    void key(uint16_t key_code, uint8_t c, uint16_t modifiers = 0) {
        test_inject_key(key_code, c, modifiers);
        test_pump_events();
    }
    bool seen(int kind, int id) const {
        for (const auto& e : g_seen)
            if (e == std::make_pair(kind, id)) return true;
        return false;
    }
    bool seen_kind(int kind) const {
        for (const auto& e : g_seen)
            if (e.first == kind) return true;
        return false;
    }
};

TEST_F(DialogEvents, HappeningsArriveWithTheirKindAndId) {
    struct Case {
        const char* happening;
        void (*act)();
        Seen expected; // exactly these, in order
    };
    const Case table[] = {
        {"pointer enters the window", [] { test_move_pointer(kHome, 300, 300); }, {{20, kHome}}},
        {"pointer over a control", [] { test_move_pointer(kHome, 20, 20); }, {{21, kButton}}},
        {"pointer leaves the control", [] { test_move_pointer(kHome, 300, 300); }, {{29, 0}}},
        {"pointer leaves the window", [] { test_move_pointer(0, 0, 0); }, {{20, kHome}}},
        {"key with no focused control", [] { test_inject_key(kLetterA, 'a'); }, {{16, 'a'}}},
        {"Command-key combination",
         [] { test_inject_key(kLetterQ, 'q', kCommandModifier); },
         {{24, 'q'}}},
        {"editing key in an ordinary window",
         [] { test_inject_key(kHomeKeyCode, kHomeChar); },
         {{16, kHomeChar}}},
        {"window resized by its corner",
         [] { test_resize_window(kHome, 640, 420); },
         {{30, kHome}}},
        {"window dragged without a size change",
         [] { test_drag_window(kHome, 90, 80); },
         {{22, 3}}},
        {"zoom button", [] { test_zoom_window(kHome); }, {{8, kHome}, {30, kHome}}},
        {"toolbar button", [] { test_toolbar_button(kHome); }, {{33, kHome}}},
        {"contextual click on a control",
         [] { test_inject_click(kHome, 20, 20, 1, true); },
         {{31, kHome}}},
        {"application deactivated", [] { test_set_application_active(false); }, {{19, 2}}},
        {"application activated", [] { test_set_application_active(true); }, {{19, 1}}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.happening);
        c.act();
        test_pump_events();
        EXPECT_EQ(g_seen, c.expected);
        settle();
    }
}

TEST_F(DialogEvents, ActivationGivesTheNewWindowAndTheNegatedOldOne) {
    select_window(kItems);
    test_pump_events(10);
    EXPECT_TRUE(seen(18, kItems));
    settle();
    hide_window(kItems); // the active window goes: deactivated with its number negated
    test_pump_events(10);
    EXPECT_TRUE(seen(18, -kItems));
}

TEST_F(DialogEvents, OpeningAWindowAsksForItsContentAndReportsNoMoveOrResize) {
    hide_window(kItems);
    settle();
    show_window(kItems);
    EXPECT_TRUE(seen(5, kItems));
    settle();
    // A moved or resized report would queue a redraw or a new layout over a chained command.
    ASSERT_EQ(create_window(19, WindowKind::Document, make_rect(120, 130, 540, 600), "Add"), 0);
    select_window(19);
    test_pump_events(20);
    EXPECT_TRUE(seen(5, 19));
    ASSERT_FALSE(g_seen.empty());
    EXPECT_EQ(g_seen.back(), std::make_pair(18, 19)) << "the activation is what stays pending";
    EXPECT_FALSE(seen_kind(22));
    EXPECT_FALSE(seen_kind(30));
}

TEST_F(DialogEvents, KeysTakeOneRoadOnly) {
    // Typed into a focused edit field: the field takes it, no dialog event.
    set_keyboard_focus(kHome, kField);
    key(kLetterA, 'a');
    EXPECT_FALSE(seen_kind(16));
    EXPECT_EQ(control_text(kHome, kField), "a");
    // A Command-key combination is still reported, and the field keeps its text.
    key(kLetterQ, 'q', kCommandModifier);
    EXPECT_TRUE(seen(24, 'q'));
    EXPECT_EQ(control_text(kHome, kField), "a");
    settle();

    // A key the raw-event handler consumed goes no further.
    set_keyboard_focus(kHome, kButton);
    g_consume_char = 'b';
    key(11, 'b');
    EXPECT_TRUE(g_seen.empty());
    // A focused button is no control that takes keys: the space becomes a key event and does not
    // also press it.
    std::vector<int> presses;
    set_control_action_handler([&](int, int c) { presses.push_back(c); });
    key(49, ' ');
    EXPECT_TRUE(seen(16, ' '));
    EXPECT_TRUE(presses.empty());
    set_control_action_handler(nullptr);
}

TEST_F(DialogEvents, AModifierPressedAloneIsNoKey) {
    // A card reader typing as a keyboard presses Shift before each capital: only the capital is a
    // key, on neither road does the Shift arrive as a character.
    static std::vector<int> raw;
    raw.clear();
    set_event_vector([] {
        if (current_event().kind == kKeyDownEvent) raw.push_back(current_event().char_code);
    });
    QWidget* home = internal::window_widget(kHome);
    ASSERT_NE(home, nullptr);
    for (int modifier : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta}) {
        QKeyEvent press(QEvent::KeyPress, modifier, Qt::NoModifier);
        QApplication::sendEvent(home, &press);
    }
    QKeyEvent capital(QEvent::KeyPress, Qt::Key_B, Qt::ShiftModifier, "B");
    QApplication::sendEvent(home, &capital);
    test_pump_events();
    EXPECT_EQ(raw, (std::vector<int>{'B'}));
    EXPECT_EQ(g_seen, (Seen{{16, 'B'}}));
}

TEST_F(DialogEvents, AModifierWhoseReleaseWasLostIsUpAtTheNextClickOrKey) {
    // Shift+Ctrl+D opens a sheet, which takes the keyboard: the releases of Shift and Ctrl never
    // come. The next click or key, which says they are up, lets them go.
    constexpr uint16_t kShiftAndCommand = (1u << (kVKShift - 48)) | (1u << (kVKCommand - 48));
    QWidget* home = internal::window_widget(kHome);
    ASSERT_NE(home, nullptr);
    for (bool by_click : {true, false}) {
        SCOPED_TRACE(by_click ? "a click" : "a key");
        for (int modifier : {Qt::Key_Shift, Qt::Key_Control}) {
            QKeyEvent press(QEvent::KeyPress, modifier, Qt::NoModifier);
            QApplication::sendEvent(home, &press);
        }
        ASSERT_EQ(held_keys() & kShiftAndCommand, kShiftAndCommand);
        if (by_click)
            test_inject_click(kHome, 200, 200);
        else
            key(kLetterA, 'a');
        EXPECT_EQ(held_keys() & kShiftAndCommand, 0);
    }
}

TEST_F(DialogEvents, EditingKeysOfARecordWindowComeOnlyFromTheRawHandler) {
    ASSERT_EQ(create_window(kSales, WindowKind::Document, make_rect(40, 40, 440, 640), "Sales"), 0);
    select_window(kSales);
    settle();
    int raw_keys = 0;
    static int* counter = nullptr;
    counter = &raw_keys;
    set_event_vector([] {
        if (current_event().kind == kKeyDownEvent) ++*counter;
    });
    key(kHomeKeyCode, kHomeChar);
    key(kReturnKeyCode, kReturnChar);
    EXPECT_EQ(raw_keys, 2);
    EXPECT_FALSE(seen_kind(16));
    key(kLetterA, 'a'); // other keys still arrive as key events
    EXPECT_EQ(g_seen, (Seen{{16, 'a'}}));
}

TEST_F(DialogEvents, ClickInAWindowBehindOnlyReportsIt) {
    test_inject_click(kItems, 200, 200);
    EXPECT_EQ(g_seen, (Seen{{3, kItems}}));
    EXPECT_EQ(g_mouse_downs, 0);
    settle();
    test_inject_click(kHome, 200, 200); // the front window: an ordinary mouse-down
    EXPECT_FALSE(seen_kind(3));
    EXPECT_EQ(g_mouse_downs, 1);
}

TEST_F(DialogEvents, TheProgramsOwnMovesAndResizesAreNoHappenings) {
    move_window(kHome, 120, 110);
    size_window(kHome, 500, 380);
    set_window_bounds(kHome, make_rect(70, 70, 470, 670));
    test_pump_events(10);
    EXPECT_FALSE(seen_kind(30));
    EXPECT_FALSE(seen_kind(22));
}

TEST_F(DialogEvents, PointerLeavingDoesNotReplaceAPressOfTheSameBatch) {
    test_move_pointer(kHome, 20, 20);
    settle();
    deliver_dialog_event(1, kButton); // the shell's report of the press
    test_move_pointer(kHome, 300, 300);
    EXPECT_EQ(g_seen, (Seen{{1, kButton}}));
    settle();
    test_move_pointer(kHome, 20, 20); // next batch: reported again
    EXPECT_EQ(g_seen, (Seen{{21, kButton}}));
}

TEST_F(DialogEvents, CloseBoxClosesExactlyOnce) {
    // No window handler: the dialog event, and the window stays for the shell to close.
    int closes = 0;
    static int* close_count = nullptr;
    close_count = &closes;
    set_window_close_handler([](int) { ++*close_count; });
    test_close_box(kItems);
    EXPECT_EQ(g_seen, (Seen{{4, kItems}}));
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(window_exists(kItems));
    settle();

    // A window whose handler answers the close: no dialog event, no second close.
    int answered = 0;
    long ref = install_event_handler({TargetKind::Window, kHome}, {{kEventClassWindow, 72}},
                                     [&](const Event&, void*) {
                                         ++answered;
                                         return 0;
                                     });
    test_close_box(kHome);
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(seen_kind(4));
    EXPECT_EQ(closes, 0);
    remove_event_handler(ref);

    // Without a dialog vector the shell's close handler answers, once.
    set_dialog_vector(nullptr);
    test_close_box(kItems);
    EXPECT_EQ(closes, 1);
}

} // namespace
