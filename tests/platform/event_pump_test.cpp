// The one table from Qt's keys to the original keyboard, and the characters special keys type.
#include "platform/event_pump.h"

#include <gtest/gtest.h>

namespace {

// Qt::Key values (stable numbers of Qt's public enumeration).
constexpr int kQtKeyA = 0x41;
constexpr int kQtKey0 = 0x30;
constexpr int kQtKey8 = 0x38;
constexpr int kQtKeyPercent = 0x25;
// From here on the keys type no printable character, and Qt numbers them from 0x01000000 up. The
// values above are the ASCII codes of A, 0, 8 and %.
constexpr int kQtKeyEscape = 0x01000000;
constexpr int kQtKeyTab = 0x01000001;
constexpr int kQtKeyBackspace = 0x01000003;
constexpr int kQtKeyReturn = 0x01000004;
constexpr int kQtKeyEnter = 0x01000005;
constexpr int kQtKeyDelete = 0x01000007;
constexpr int kQtKeyHome = 0x01000010;
constexpr int kQtKeyLeft = 0x01000012;
constexpr int kQtKeyDown = 0x01000015;
constexpr int kQtKeyPageUp = 0x01000016;
constexpr int kQtKeyF1 = 0x01000030;
constexpr int kQtKeyF5 = 0x01000034;
constexpr int kQtKeyMediaPlay = 0x01000080;

// The keypad flag changes the key code alone: 0 is 29 on the main keys and 82 on the keypad. Code
// 0 is a real key, A, so an unmapped key needs kUnknownKeyCode, whereas a special character of 0
// means there is none. F1 and F5 share character 16 and differ just in their codes.
TEST(KeyTable, QtKeysBecomeTheOriginalKeyboardsCodes) {
    struct Case {
        int qt_key;
        bool keypad;
        uint16_t code;
        uint8_t special;
    } cases[] = {
        {kQtKeyA, false, 0, 0},          {kQtKey0, false, 29, 0},
        {kQtKey0, true, 82, 0},          {kQtKey8, true, 91, 0},
        {kQtKeyPercent, false, 23, 0},   {kQtKeyEscape, false, 53, 27},
        {kQtKeyTab, false, 48, 9},       {kQtKeyBackspace, false, 51, 8},
        {kQtKeyReturn, false, 36, 13},   {kQtKeyEnter, true, 76, 3},
        {kQtKeyDelete, false, 117, 127}, {kQtKeyHome, false, 115, 1},
        {kQtKeyLeft, false, 123, 28},    {kQtKeyDown, false, 125, 31},
        {kQtKeyPageUp, false, 116, 11},  {kQtKeyF1, false, 122, 16},
        {kQtKeyF5, false, 96, 16},       {kQtKeyMediaPlay, false, platform::kUnknownKeyCode, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::virtual_key_code(c.qt_key, c.keypad), c.code) << std::hex << c.qt_key;
        EXPECT_EQ(platform::special_key_char(c.qt_key), c.special) << std::hex << c.qt_key;
    }
}

TEST(RawEvents, AConsumingVectorStopsTheEvent) {
    static int offered = 0;
    // The counter is static so that the lambda needs no capture, and it is reset because a static
    // keeps its value if the test is repeated.
    offered = 0;
    // The vector sees the event before it is final and may change it in place; turning its kind
    // into kNullEvent consumes it.
    platform::set_event_vector([] {
        ++offered;
        if (platform::current_event().char_code == 'x')
            platform::current_event().kind = platform::kNullEvent;
    });
    platform::test_inject_key(7, 'x'); // no window open: the raw road
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(platform::current_event().kind, platform::kNullEvent);
    platform::test_inject_key(8, 'c');
    EXPECT_EQ(platform::current_event().kind, platform::kKeyDownEvent);
    EXPECT_EQ(platform::current_event().key_code, 8);
    // Left installed, the vector would also be offered the events of later tests.
    platform::set_event_vector(nullptr);
}

} // namespace
