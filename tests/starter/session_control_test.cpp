// Session Control on the demo café, whose clerks must log on: an ID that is no employee's starts
// no session, and the clerk is told why.
#include "starter_program.h"

#include "common/window_numbers.h"
#include "drawer/session_window.h"

#include <string>

namespace {

using SessionControl = StarterProgram;

TEST_F(SessionControl, AnUnknownClerkStartsNoSession) {
    start();
    ASSERT_EQ(platform::front_window(), kSessionWindow);
    for (const std::string id : {"EE22", "E9"}) {
        SCOPED_TRACE(id);
        platform::test_clear_asked_dialogs();
        platform::set_control_text(kSessionWindow, kEmployeeField, "");
        type_into(kSessionWindow, kEmployeeField, id);
        platform::set_control_text(kSessionWindow, kStartingAmountField, "");
        type_into(kSessionWindow, kStartingAmountField, "100.00");
        click(kSessionWindow, kNewSessionButton);
        passes(3);
        EXPECT_EQ(platform::front_window(), kSessionWindow) << "no sale is stamped with " << id;
        ASSERT_FALSE(platform::test_asked_dialogs().empty());
        EXPECT_EQ(platform::test_asked_dialogs().front().title, id + " is not a valid Account ID");
    }
}

} // namespace
