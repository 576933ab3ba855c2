// The first session of a new shop, on the starter database as installed (no session was ever
// opened on it): every road to the drawer offers a new session, whichever window was shown
// before.
#include "starter_program.h"

#include "common/command_numbers.h"
#include "common/window_numbers.h"
#include "drawer/session_window.h"
#include "platform/menus.h"

#include <string>

namespace {

class NewShopSession : public StarterProgram {
protected:
    void make_database() override { copy_installed_starter(); }
    // The session window is in front with the face of a session to be started: the starting
    // amount to fill in, New Session, no Continue.
    void offers_a_new_session(const std::string& how) {
        SCOPED_TRACE(how);
        ASSERT_EQ(platform::front_window(), kSessionWindow);
        EXPECT_EQ(platform::window_title(kSessionWindow), "Session Control");
        EXPECT_TRUE(platform::control_visible(kSessionWindow, kStartingAmountField));
        EXPECT_EQ(platform::control_text(kSessionWindow, kNewSessionButton), "New Session");
        EXPECT_FALSE(platform::control_exists(kSessionWindow, kContinueButton) &&
                     platform::control_visible(kSessionWindow, kContinueButton))
            << "no session was started that could be continued";
    }
    static constexpr int kContinueButton = 1, kCancelButton = 2;
    static constexpr int kTimeClockButton = 9006, kSalesButton = 9003; // the floating toolbar's
};

TEST_F(NewShopSession, SessionControlOffersANewSession) {
    start();
    ASSERT_TRUE(platform::menu_choose(kDatabaseMenu, kDatabaseSessionControl));
    passes(4);
    offers_a_new_session("Database > Session Control");
}

TEST_F(NewShopSession, SalesAfterTheTimeClockOffersANewSession) {
    start();
    click(kFloatingToolbarWindow, kTimeClockButton);
    passes(3);
    ASSERT_EQ(platform::front_window(), kSessionWindow);
    EXPECT_EQ(platform::window_title(kSessionWindow), " Time Clock");
    click(kSessionWindow, kCancelButton);
    passes(3);
    ASSERT_FALSE(platform::window_visible(kSessionWindow));
    click(kFloatingToolbarWindow, kSalesButton);
    passes(4);
    offers_a_new_session("the toolbar's Sales after the time clock");
}

} // namespace
