// Search fields as a person uses them: typing, Return and Enter, Escape, the search and cancel
// buttons clicked, the program's own texts and the key filter in front of the field.
#include "platform/controls.h"
#include "platform/search_field.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "support/fixture.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

constexpr int kWindow = 21;
constexpr int kField = 1131;
constexpr int kOther = 1132;
const Rect kBounds = make_rect(10, 10, 32, 250); // 22 high: buttons of 22 x 22 at both ends

class SearchFieldTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(
            create_window(kWindow, WindowKind::Document, make_rect(60, 60, 260, 460), "Items"), 0);
        ASSERT_EQ(create_control(kWindow, kField, ControlKind::SearchField, kBounds), 0);
        ASSERT_EQ(
            create_control(kWindow, kOther, ControlKind::EditText, make_rect(50, 10, 72, 250)), 0);
        set_search_field_handler(kWindow, kField,
                                 [this](int w, int c, int event, const std::string& text) {
                                     EXPECT_EQ(w, kWindow);
                                     EXPECT_EQ(c, kField);
                                     events.emplace_back(event, text);
                                 });
        select_window(kWindow);
        set_keyboard_focus(kWindow, kField);
        test_pump_events();
    }
    void TearDown() override {
        close_window(kWindow);
        TempHome::TearDown();
    }
    std::pair<int, std::string> last() const {
        return events.empty() ? std::make_pair(0, std::string("none")) : events.back();
    }
    void click_search() { test_click(kWindow, kBounds.left + 11, kBounds.top + 11); }
    void click_cancel() { test_click(kWindow, kBounds.right - 11, kBounds.top + 11); }

    std::vector<std::pair<int, std::string>> events;
};

TEST_F(SearchFieldTest, TypingTellsEachChangeAndReturnOrEnterAcceptsWithoutTypingIt) {
    test_type_text(kWindow, "tea");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], std::make_pair(kSearchTextChanged, std::string("t")));
    EXPECT_EQ(events[2], std::make_pair(kSearchTextChanged, std::string("tea")));
    for (int key : {13, 3}) {
        SCOPED_TRACE(key);
        events.clear();
        test_press_key(kWindow, key);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(last(), std::make_pair(kSearchAccepted, std::string("tea")));
        EXPECT_EQ(control_text(kWindow, kField), "tea");
    }
    // Escape empties the field and cancels; the emptying is no change a person typed.
    events.clear();
    test_press_key(kWindow, 27);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(last(), std::make_pair(kSearchCancelled, std::string()));
    EXPECT_EQ(control_text(kWindow, kField), "");
}

TEST_F(SearchFieldTest, TheButtonsAcceptAndCancelAsTheKeysDo) {
    test_type_text(kWindow, "mug");
    set_keyboard_focus(kWindow, kOther);
    events.clear();
    click_search();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(last(), std::make_pair(kSearchAccepted, std::string("mug")));
    EXPECT_EQ(keyboard_focus(kWindow), kField) << "the search button gives the field the focus";

    click_cancel();
    EXPECT_EQ(last(), std::make_pair(kSearchCancelled, std::string()));
    EXPECT_EQ(control_text(kWindow, kField), "");

    // Empty, the field shows no cancel button: a click there lands in the text.
    events.clear();
    click_cancel();
    EXPECT_TRUE(events.empty());

    // A text the program sets is no typing, but it can be cancelled.
    set_control_text(kWindow, kField, "cup");
    EXPECT_TRUE(events.empty());
    click_cancel();
    EXPECT_EQ(last(), std::make_pair(kSearchCancelled, std::string()));
    if (const char* dir = std::getenv("LORVIK_SHOT_DIR")) {
        set_control_text(kWindow, kField, "green tea");
        test_save_window_png(kWindow, std::string(dir) + "/search_field.png");
    }
}

TEST_F(SearchFieldTest, TheKeyFilterSeesKeysFirstAndARemovedHandlerHearsNothing) {
    set_edit_key_filter(kWindow, kField, [](int, int, uint8_t c, uint16_t) {
        return c != 'x' && c != 13; // blocks x and Return
    });
    test_type_text(kWindow, "axb");
    EXPECT_EQ(control_text(kWindow, kField), "ab");
    events.clear();
    test_press_key(kWindow, 13);
    EXPECT_TRUE(events.empty());
    test_press_key(kWindow, 27);
    EXPECT_EQ(last().first, kSearchCancelled);

    set_search_field_handler(kWindow, kField, nullptr);
    events.clear();
    test_type_text(kWindow, "b");
    click_search();
    click_cancel();
    EXPECT_TRUE(events.empty());
    // The handler of another kind of control is not taken.
    set_search_field_handler(kWindow, kOther, [this](int, int, int e, const std::string& t) {
        events.emplace_back(e, t);
    });
    set_keyboard_focus(kWindow, kOther);
    test_type_text(kWindow, "z\r");
    EXPECT_TRUE(events.empty());
}

} // namespace
