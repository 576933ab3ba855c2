// Pictures of the Layout menu as a person sees it on the starter database: the menu after
// "4 - Purchase Order" was chosen, and the Copy this Layout question over the selling window.
// Saved into the folder named by LORVIK_SHOT_DIR; without it the test is skipped.
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "orders/order_window_redraw.h"
#include "orders/selling_window.h"
#include "platform/event_pump.h"
#include "platform/menus.h"
#include "platform/secrets.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/dialog_routing.h"
#include "shell/main_loop.h"
#include "shell/resets.h"
#include "storage/folders.h"
#include "storage/preferences.h"
#include "support/fixture.h"
#include "support/program_start.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Copies the starter database into the temporary home, starts the program on it and saves two
// pictures of the Layout menu at work. Commands are queued and carried out by a pass of the main
// loop, as in the running program. Dialogs are answered by script until the question that has to
// appear on screen for its picture.
const fs::path kStarter = fs::path(LORVIK_SOURCE_DIR) / "resources/starter/Lorvik Database";

class LayoutMenuPictures : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        // Files that already exist in the database folder are replaced; without overwrite_existing
        // the copy would fail on the first of them.
        fs::copy(kStarter, database,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        reset_all_topics();
        platform::test_set_screen_size(1280, 800);
        platform::test_secrets_file_only(true);
        platform::test_script_dialogs(true);
        platform::set_quit_requested(false);
        install_dialog_event_sources();
        set_preferences_fatal_stop([](const std::string&) {});
    }
    void TearDown() override {
        // The test switches scripting off for its second picture, so it is switched on again
        // before the windows are closed.
        platform::test_script_dialogs(true);
        for (int n : platform::window_order())
            platform::close_window(n);
        // The windows were closed through the platform layer, so the program's own open flags are
        // cleared by hand.
        std::fill(std::begin(g_windowopen_A), std::end(g_windowopen_A), int16_t(0));
        queue_command(kNoCommand, 0);
        set_preferences_fatal_stop(nullptr);
        platform::test_set_screen_size(0, 0);
        reset_all_topics();
        TempHome::TearDown();
    }
    void start() {
        ASSERT_NO_FATAL_FAILURE(start_program_on_found_database());
        for (int i = 0; i < 20; ++i)
            main_loop_pass();
        platform::test_pump_events();
    }
    static std::string shot_path(const std::string& name) {
        const char* dir = std::getenv("LORVIK_SHOT_DIR");
        // An unset and an empty variable both give an empty path, which the test takes as the sign
        // to skip.
        return dir && *dir ? std::string(dir) + "/" + name : std::string();
    }
};

TEST_F(LayoutMenuPictures, PurchaseOrderFormAndTheCopyQuestion) {
    const std::string menu_png = shot_path("layout-menu-purchase-order.png");
    const std::string question_png = shot_path("layout-copy-question.png");
    // Both paths come from the same variable and are empty together, so one check is enough.
    if (menu_png.empty()) GTEST_SKIP() << "pictures only: LORVIK_SHOT_DIR names their folder";
    start();
    gAT = kSalesOrderTab;
    MakeOrderWindow();
    print_window(kSellingWindow);
    platform::test_pump_events();
    ASSERT_TRUE(platform::window_exists(kSellingWindow));
    platform::select_window(kSellingWindow);
    // This is item 24, which stores form 5 and not 4, as the checks below show.
    queue_command(kLayoutMenu, int16_t(kLayoutFirstPrintForm + 3)); // "4 - Purchase Order"
    main_loop_pass();
    EXPECT_EQ(g_invoice_print_form, 5);
    EXPECT_TRUE(platform::menu_item_checked(kLayoutMenu, 24));
    EXPECT_FALSE(platform::menu_item_checked(kLayoutMenu, 25));

    EXPECT_TRUE(platform::test_save_menu_png(kLayoutMenu, menu_png));
    platform::test_script_dialogs(false);
    // Arranged before the command is queued, because the pass that opens the question also waits
    // for its answer.
    platform::test_shoot_and_key_into_next_dialog(question_png, 13); // Return: "No"
    platform::select_window(kSellingWindow);
    queue_command(kLayoutMenu, kLayoutCopyToOthers);
    main_loop_pass();
    EXPECT_TRUE(fs::exists(question_png));
}

} // namespace
