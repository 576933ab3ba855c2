// Window 112's Report Upload form: its controls where a person finds them, saved as a PNG to look
// at (LORVIK_SCREENSHOTS names the folder; run it under Xvfb with QT_QPA_PLATFORM=xcb to see it
// as the desktop shows it).
#include "exports_fixture.h"

#include "common/front_window.h"
#include "common/window_numbers.h"
#include "exchange/end_of_day.h"
#include "platform/controls.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"

#include <cstdlib>

namespace {

class UploadForm : public ExportsTest {
protected:
    void TearDown() override {
        platform::close_window(kUploadWindow);
        ExportsTest::TearDown();
    }
};

TEST_F(UploadForm, ShowsTheDayToUploadSendRetryAndDone) {
    ftp_window();
    ASSERT_TRUE(platform::window_exists(kUploadWindow));
    EXPECT_EQ(platform::front_window(), kUploadWindow);
    struct Control {
        int number;
        const char* text;
        bool enabled;
    } controls[] = {{51, "Day to upload", true},
                    {2225, "Send", true},
                    {10, "Set the Date and click the Send button to upload the File", true},
                    {2223, "Retry", false},
                    {2222, "Done", true}};
    for (const Control& c : controls) {
        EXPECT_EQ(platform::control_text(kUploadWindow, c.number), c.text) << c.number;
        EXPECT_EQ(platform::control_enabled(kUploadWindow, c.number), c.enabled) << c.number;
    }
    EXPECT_TRUE(platform::is_default_button(kUploadWindow, 2225));
    platform::ControlDate day;
    ASSERT_EQ(platform::control_date(kUploadWindow, 2224, day), 0);
    EXPECT_EQ(day.year * 10000 + day.month * 100 + day.day, 20260314); // today
    // Built once: opening it again only brings it forward.
    ftp_window();
    EXPECT_EQ(platform::control_text(kUploadWindow, 2222), "Done");

    platform::set_control_text(kUploadWindow, 99, "Generating Report");
    platform::test_pump_events(50);
    const char* dir = std::getenv("LORVIK_SCREENSHOTS");
    const std::string path = (dir && *dir ? std::string(dir) : home) + "/upload-report-form.png";
    EXPECT_TRUE(platform::test_save_window_png(kUploadWindow, path));
}

} // namespace
