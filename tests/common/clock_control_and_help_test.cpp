#include "common/dates.h"
#include "common/platform_wrappers.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "support/fixture.h"

using namespace platform;

using ClockControl = TempHome;

TEST_F(ClockControl, SettingTheDayKeepsTheTimeShown) {
    ASSERT_EQ(create_window(70, WindowKind::Document, Rect{40, 40, 240, 340}, "Dates"), 0);
    ASSERT_EQ(create_control(70, 7001, ControlKind::Clock, Rect{10, 10, 34, 150}), 0);
    ASSERT_EQ(set_control_date(70, 7001, {2026, 12, 17, 14, 35, 10}), 0);

    DateTime shown;
    ASSERT_EQ(GetControlClockDate(70, 7001, shown), 0);
    EXPECT_EQ(shown.year, 2026);
    EXPECT_EQ(shown.day, 17);
    EXPECT_EQ(shown.hour, 14);

    EXPECT_EQ(SetControlClockDate(70, 7001, DateTime{2024, 2, 29, 1, 2, 3}), 0);
    ASSERT_EQ(GetControlClockDate(70, 7001, shown), 0);
    EXPECT_EQ(shown.year, 2024);
    EXPECT_EQ(shown.month, 2);
    EXPECT_EQ(shown.day, 29);
    EXPECT_EQ(shown.hour, 14) << "the time of day must stay";
    EXPECT_EQ(shown.minute, 35);

    // An impossible day is refused and leaves the control as it was.
    EXPECT_NE(set_control_date(70, 7001, {2025, 2, 30, 0, 0, 0}), 0);
    EXPECT_EQ(GetControlClockDate(70, 7002, shown), -1) << "no such control";
    close_window(70);
}

using HelpBook = TempHome;

TEST_F(HelpBook, OpensThePageAtItsAnchorInsideTheHelpFolder) {
    set_special_folder(SpecialFolder::Resources, home + "/resources");
    write_text_file(home + "/resources/help/index.html", "<html></html>");
    write_text_file(home + "/resources/secret.txt", "x");
    test_script_dialogs(true);

    HBGotoPage("index.html", "orders");
    HBGotoPage("../secret.txt", "");
    HBGotoPage("missing.html", "");

    ASSERT_EQ(test_desktop_opens().size(), 1u);
    EXPECT_EQ(test_desktop_opens()[0], home + "/resources/help/index.html#orders");
    EXPECT_NE(read_text_file(home + "/console.log").find("Help page not found: missing.html"),
              std::string::npos);
    set_special_folder(SpecialFolder::Resources, {});
}
