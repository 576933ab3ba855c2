// The road of one sale in the real program, from a new install with the demo café on top of the
// starter database: log on, open the drawer, ring up, take cash, post, print the receipt; then
// what the files say, and a second start.
#include "../../tools/starter_maker.h"

#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/window_numbers.h"
#include "drawer/passwords.h"
#include "platform/event_pump.h"
#include "platform/secrets.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "orders/add_item_window.h"
#include "drawer/session_files.h"
#include "common/open_order.h"
#include "storage/order_files.h"
#include "common/preference_table.h"
#include "common/preference_table.h"
#include "platform/window_snapshot.h"
#include "storage/cell_tables.h"
#include "common/tab_numbers.h"
#include "platform/controls.h"
#include "storage/list_files.h"
#include "shell/dialog_routing.h"
#include "shell/globals.h"
#include "shell/main_loop.h"
#include "shell/menu_bar.h"
#include "shell/resets.h"
#include "shell/startup.h"
#include "storage/folders.h"
#include "storage/preferences.h"
#include "support/fixture.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

const fs::path kSource = fs::path(LORVIK_SOURCE_DIR) / "resources/starter/source";
const fs::path kDemoShop = fs::path(LORVIK_TEST_DATA) / "demo-shop";

class SaleRoad : public TempHome {
protected:
    static void SetUpTestSuite() { menu_init(); }

    void SetUp() override {
        TempHome::SetUp();
        fs::remove_all(database);
        std::vector<starter::Problem> problems;
        ASSERT_EQ(starter::make({kSource, kDemoShop}, database, home + "/work", problems), 0);
        reset_all_topics();
        platform::test_set_screen_size(1280, 800);
        platform::test_secrets_file_only(true);
        platform::test_script_dialogs(true);
        platform::set_quit_requested(false);
        install_dialog_event_sources();
        set_preferences_fatal_stop([](const std::string&) {});
    }

    void TearDown() override {
        for (int n : platform::window_order())
            platform::close_window(n);
        std::fill(std::begin(g_windowopen_A), std::end(g_windowopen_A), int16_t(0));
        queue_command(0, 0);
        set_preferences_fatal_stop(nullptr);
        platform::test_set_screen_size(0, 0);
        TempHome::TearDown();
    }

    void start() {
        set_program_defaults();
        set_initial_passwords();
        std::string message;
        ASSERT_EQ(find_database_folder(message), FolderSearch::Found);
        auto t = std::chrono::steady_clock::now();
        ASSERT_EQ(OpenDatabase(), 0);
        std::fprintf(stderr, "open %lld ms\n", (long long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t).count());
        queue_command(kStartupCommand);
        install_vectors();
        passes(20);
    }

    void passes(int n) {
        for (int i = 0; i < n; ++i) {
            auto t = std::chrono::steady_clock::now();
            main_loop_pass();
            if (0) std::fprintf(stderr, "pass %d %lld ms\n", i, (long long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t).count());
        }
        platform::test_pump_events();
    }

    void shot(const std::string& name) {
        platform::test_pump_events();
        fs::create_directories("/tmp/road");
        platform::window_snapshot(platform::front_window(), "/tmp/road/" + name + ".png");
    }
    void click(int window, int control) {
        const platform::Rect r = platform::control_bounds(window, control);
        platform::test_click(window, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        platform::test_pump_events();
        main_loop_pass();
    }
    void click_cell(int window, int cell, int layer) {
        const int x = (cell_at(cell, 1, layer) + cell_at(cell, 3, layer)) / 2;
        const int y = (cell_at(cell, 0, layer) + cell_at(cell, 2, layer)) / 2;
        platform::test_set_mouse(window, x, y, true);
        platform::test_mouse_down(window, x, y);
        main_loop_pass();
        platform::test_set_mouse(window, x, y, false);
        platform::test_mouse_up(window, x, y);
        main_loop_pass();
    }
    void click_at(int window, int x, int y) {
        platform::test_set_mouse(window, x, y, true);
        platform::test_mouse_down(window, x, y);
        main_loop_pass();
        platform::test_set_mouse(window, x, y, false);
        platform::test_mouse_up(window, x, y);
        main_loop_pass();
    }
    void run_until_typed() {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (platform::test_typist_delivered() < platform::test_typist_keys() &&
               std::chrono::steady_clock::now() < give_up)
            main_loop_pass();
        passes(3);
    }
    void type_into(int window, int control, const std::string& text) {
        platform::select_window(window);
        platform::set_keyboard_focus(window, control);
        platform::test_type_text(window, text);
        platform::test_pump_events();
    }
    void show(const char* where) {
        std::fprintf(stderr, "== %s: front %d windows:", where, platform::front_window());
        for (int n : platform::window_order())
            std::fprintf(stderr, " %d", n);
        std::fprintf(stderr, " | p34 %d state1 %d gAT %d gWR %d drawer %d order %d\n", g_pref_A[34], window_state(1), gAT, gWR, g_drawer_started, int(g_ordernumber));
    }
};

TEST_F(SaleRoad, Explore) {
    platform::test_set_console_log(home + "/console.log");
    auto t0 = std::chrono::steady_clock::now();
    start();
    std::fprintf(stderr, "start %lld ms\n", (long long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count());
    show("started");
    shot("01-start");
    type_into(kSessionWindow, 9, "E2");
    platform::set_control_text(kSessionWindow, 10, "");
    type_into(kSessionWindow, 10, "100.00");
    shot("02-session-typed");
    click(kSessionWindow, 14);
    passes(5);
    show("new session");
    shot("03-after-new");
    click_cell(kSellingWindow, 1, kHomeTab + 10);
    passes(3);
    shot("04-new-order");
    show("new order");
    click_cell(kSellingWindow, 3, kOrderControlsLayer);
    passes(3);
    shot("05-add-item");
    show("add item");
    // The scanner: an id and its Return within a few milliseconds.
    platform::test_start_typist(platform::typed_keys("2003\r", 20, 3));
    run_until_typed();
    shot("06-scanned");
    // A typed id with a quantity of 2.
    platform::set_control_text(kAddToOrderWindow, kQuantityField, "");
    type_into(kAddToOrderWindow, kQuantityField, "2");
    type_into(kAddToOrderWindow, kIdField, "1008");
    shot("07-typed");
    platform::test_press_key(kAddToOrderWindow, 13);
    passes(2);
    shot("08-typed-added");
    show("typed");
    click(kAddToOrderWindow, kCloseEntryButton);
    passes(2);
    show("closed 19");
    // The touch key "Cappuccino": third row, middle column of the pad.
    click_at(kSellingWindow, 1021, 455);
    passes(2);
    shot("09-touch-key");
    show("touch");
    std::fprintf(stderr, "%s\n", read_text_file(home + "/console.log").c_str());
}

} // namespace
