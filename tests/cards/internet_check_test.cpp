// Swiped texts without their sentinels, and the internet check against a listener and a closed
// port.
#include "cards_fixture.h"

#include "common/field_buffer.h"
#include "platform/controls.h"
#include "platform/net.h"
#include "platform/prefs.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/field_grid.h"
#include "tender/card_processing.h"
#include "tender/card_swipes.h"
#include "tender/internet_check.h"
#include "tender/tender_entry.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A loopback listener on a free port (closed again when `keep` is false: a port nobody answers).
struct Listener {
    // Holds -1 whenever there is no socket left to close, which is what the destructor tests.
    int fd = -1;
    int port = 0;
    explicit Listener(bool keep) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroing the address leaves the port at 0, so bind picks a free one and getsockname has
        // to read back which it was.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), n);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
        // The port comes back in network byte order; tests pass it on as a plain number.
        port = ntohs(a.sin_port);
        // Nothing ever calls accept: the kernel completes connections into the backlog, which is
        // enough for a reachability probe. Without `keep` the number is remembered but the socket
        // is gone, so connecting is refused.
        if (keep) {
            ::listen(fd, 4);
        } else {
            ::close(fd);
            // Stops the destructor from closing the same number twice, when it might already
            // belong to another descriptor.
            fd = -1;
        }
    }
    ~Listener() {
        if (fd >= 0) ::close(fd);
    }
};

constexpr int kWindow = 900, kField = 5;

} // namespace

class Swipes : public CardsTest {};

TEST_F(Swipes, SentinelsAreRemoved) {
    // `gift` picks the function under test. The pair with "  ;605?" shows the difference: the gift
    // card version also drops leading spaces, giving "605", while stripmagcard keeps them, giving
    // "  605". Trailing spaces go even when there is no sentinel.
    struct Case {
        const char* text;
        bool gift;
        const char* cleaned;
    } cases[] = {
        {"%B41?", false, "B41"},
        {"  ;605?", true, "605"},
        {"  ;605?", false, "  605"},
        {"%;?^", false, ""},
        {"B4111^SMITH/J^2512?  ", false, "B4111SMITH/J2512"},
        {"no sentinels ", false, "no sentinels"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.gift ? stripmaggiftcard(c.text, 0, 0) : stripmagcard(c.text, 0, 0), c.cleaned)
            << c.text;
    }
}

TEST_F(Swipes, TheCleanedTextIsShownOnlyWhenASentinelWasDropped) {
    ASSERT_EQ(platform::create_window(kWindow, platform::WindowKind::Document, {100, 100, 200, 300},
                                      "Swipe"),
              0);
    ASSERT_EQ(platform::create_control(kWindow, kField, platform::ControlKind::EditText,
                                       {10, 10, 30, 150}),
              0);
    platform::set_control_text(kWindow, kField, "typed");
    // "plain" has no sentinel, so the text is returned but the field keeps "typed".
    EXPECT_EQ(stripmagcard("plain", kField, kWindow), "plain");
    EXPECT_EQ(platform::control_text(kWindow, kField), "typed");
    EXPECT_EQ(stripmagcard("%B41?", kField, kWindow), "B41");
    EXPECT_EQ(platform::control_text(kWindow, kField), "B41");
    // A swipe made only of sentinels still counts as cleaned, so the field is emptied instead of
    // keeping "B41".
    EXPECT_EQ(stripmaggiftcard("%;??", kField, kWindow), "");
    EXPECT_EQ(platform::control_text(kWindow, kField), "");
    platform::close_window(kWindow);
}

class InternetCheck : public CardsTest {};

TEST_F(InternetCheck, AListeningHostIsOnline) {
    Listener up(true);
    platform::set_pref_text(kInternetCheckHostKey, "127.0.0.1");
    platform::prefs_set_long(kInternetCheckPortKey, up.port);
    // Probing the listener directly first separates a broken socket setup from a fault in
    // CheckInternet.
    EXPECT_TRUE(platform::tcp_reachable("127.0.0.1", up.port, 4000));
    EXPECT_EQ(CheckInternet(1), 1);
    EXPECT_EQ(gOnline, 1);
    EXPECT_TRUE(platform::test_asked_dialogs().empty());
}

TEST_F(InternetCheck, AClosedPortIsOfflineAndReportedOnce) {
    Listener down(false);
    platform::set_pref_text(kInternetCheckHostKey, "127.0.0.1");
    platform::prefs_set_long(kInternetCheckPortKey, down.port);
    // Both globals start at values the check must change, so the zeros expected below can only
    // come from the call.
    gOnline = 1;
    gProcessRequest = 3;
    EXPECT_EQ(CheckInternet(1), 0);
    EXPECT_EQ(gOnline, 0);
    const auto& asked = platform::test_asked_dialogs();
    // An assertion, because the lines after it index the first entry.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].alert_kind, 2);
    EXPECT_EQ(asked[0].title, "Unable to detect an Internet Connection");
    EXPECT_EQ(asked[0].text, " Credit Card Transactions cannot be processed at this time.  "
                             "Check your network connections and try again.");
    EXPECT_EQ(asked[0].buttons.at(0), "OK");
    EXPECT_EQ(g_array_A[kStatusTextSlot], "Unable to detect an Internet Connection");
    EXPECT_EQ(gProcessRequest, 0);
}

TEST_F(InternetCheck, OtherModesShowNoAlertButStillSetTheStatus) {
    for (int mode : {0, 2}) {
        platform::test_clear_asked_dialogs();
        // Refilled on each pass, so mode 2 cannot succeed on what mode 0 left behind. The status
        // lives in two places, the array slot and the grid cell, and both must change.
        g_array_A[kStatusTextSlot] = "APPROVED";
        set_field_cell(21, 4, "APPROVED");
        gProcessRequest = 1;
        InternetDown(mode);
        EXPECT_TRUE(platform::test_asked_dialogs().empty()) << mode;
        EXPECT_EQ(g_array_A[kStatusTextSlot], "Unable to detect an Internet Connection");
        EXPECT_EQ(field_cell(21, 4), "Unable to detect an Internet Connection");
        EXPECT_EQ(gProcessRequest, 0);
    }
}

TEST_F(InternetCheck, TheHostDefaultsToTheGatewaysAndThePortTo443) {
    EXPECT_EQ(internet_check_host(), "");
    EXPECT_EQ(CheckInternet(1), 1); // nothing configured: nothing to test
    // Scheme, user, port and path are all cut away to leave the host. The 8443 is not taken over:
    // the port stays 443 unless its own key is set.
    platform::set_pref_text(kGatewayLiveAddressKey, "https://user@pay.example.test:8443/ws/x");
    EXPECT_EQ(internet_check_host(), "pay.example.test");
    EXPECT_EQ(internet_check_port(), 443);
    // 70000 is above 65535, the highest TCP port, so the default is used instead.
    platform::prefs_set_long(kInternetCheckPortKey, 70000);
    EXPECT_EQ(internet_check_port(), 443);
    // The gateway address is still set here, so this shows that the check's own host key wins over
    // it.
    platform::set_pref_text(kInternetCheckHostKey, "check.example.test");
    EXPECT_EQ(internet_check_host(), "check.example.test");
    // A name with a space or line break is answered with false, not with an error.
    EXPECT_FALSE(platform::tcp_reachable("bad host\r\n", 443, 100));
}
