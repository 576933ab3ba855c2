// The real program on a new install: the starter database with the demo café on top, started as
// main() starts it, and a clerk's hands: clicks on controls and layout cells, typed text, passes
// of the main loop. With LORVIK_SCREENSHOTS set to a folder, shot() saves the front window there.
#pragma once

#include "../../tools/starter_maker.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/platform_wrappers.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "drawer/session_window.h"
#include "layout/print_jobs.h"
#include "orders/add_item_window.h"
#include "orders/item_entry.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/print.h"
#include "platform/secrets.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/window_snapshot.h"
#include "platform/windows.h"
#include "shell/dialog_routing.h"
#include "shell/main_loop.h"
#include "shell/menu_bar.h"
#include "shell/resets.h"
#include "storage/cell_tables.h"
#include "storage/dynamic_arrays.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "support/drawn.h"
#include "support/fixture.h"
#include "support/print_capture.h"
#include "support/program_start.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

class StarterProgram : public TempHome {
protected:
    static void SetUpTestSuite() { menu_init(); }

    // The database the program finds: the starter's description with the demo café on top,
    // made by the starter tool.
    virtual void make_database() { make_demo_database(); }

    // The starter with the demo café and, where named, one more description of the tests' data
    // (a folder of tests/data) on top of both.
    void make_demo_database(const std::string& more = {}) {
        namespace fs = std::filesystem;
        fs::remove_all(database);
        std::vector<fs::path> descriptions = {
            fs::path(LORVIK_SOURCE_DIR) / "resources/starter/source",
            fs::path(LORVIK_TEST_DATA) / "demo-shop"};
        if (!more.empty()) descriptions.push_back(fs::path(LORVIK_TEST_DATA) / more);
        std::vector<starter::Problem> problems;
        ASSERT_EQ(starter::make(descriptions, database, home + "/work", problems), 0);
    }

    // The starter database as it is installed: the committed folder, without the demo café.
    void copy_installed_starter() {
        namespace fs = std::filesystem;
        fs::copy(fs::path(LORVIK_SOURCE_DIR) / "resources/starter/Lorvik Database", database,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    void SetUp() override {
        TempHome::SetUp();
        make_database();
        reset_all_topics();
        platform::test_set_screen_size(1280, 800); // what the starter layouts are made for
        platform::test_secrets_file_only(true);
        platform::test_script_dialogs(true);
        platform::set_quit_requested(false);
        install_dialog_event_sources();
        set_preferences_fatal_stop([](const std::string&) {});
    }

    // The program ends: its windows close and its state goes.
    void stop() {
        for (int n : platform::window_order())
            platform::close_window(n);
        std::fill(std::begin(g_windowopen_A), std::end(g_windowopen_A), int16_t(0));
        queue_command(kNoCommand, 0);
        reset_all_topics();
        // The item and contact rows go with the program too: the next start lists its own.
        for (int table : {1, 2})
            dyn_empty(row_table_of(table));
    }

    void TearDown() override {
        platform::test_stop_typist();
        stop();
        set_preferences_fatal_stop(nullptr);
        platform::test_set_screen_size(0, 0);
        TempHome::TearDown();
    }

    void start() {
        ASSERT_NO_FATAL_FAILURE(start_program_on_found_database());
        passes(20);
    }

    // Started with one printer that every print assignment names; its jobs become PDF files in
    // home/printed.
    void start_printing_to_pdf() {
        platform::test_set_printers({"Receipt"}, "Receipt");
        const std::string folder = home + "/printed";
        std::filesystem::create_directories(folder);
        platform::set_print_to_pdf_folder(folder);
        start();
        g_print_pdf_folder = folder;
        CFPrefsSetAppValue("POSPrinter", std::string("Receipt"));
        CFPrefsSetAppValue("FullPagePrinter", std::string("Receipt"));
    }

    static constexpr int kNewSessionButton = 14; // the session window's "New Session"
    static constexpr int kNewSaleControl = 1;    // the home tab's "New Sale"
    static constexpr int kNewOrderControl = 1;   // the selling window's "New Order"
    static constexpr int kPayControl = 6;        // and its "Pay"
    static constexpr int kTotalCell = 71;        // the order's total
    static constexpr int kCashControl = 21;      // the payment window's "Cash"
    static constexpr int kFiftyControl = 50;     // and its "50.00"

    // The clerk E2 opens a new drawer session with 100.00; the selling window comes forward.
    void open_drawer() {
        ASSERT_EQ(platform::front_window(), kSessionWindow) << "the clerk logs on at the drawer";
        type_into(kSessionWindow, kEmployeeField, "E2");
        platform::set_control_text(kSessionWindow, kStartingAmountField, "");
        type_into(kSessionWindow, kStartingAmountField, "100.00");
        click(kSessionWindow, kNewSessionButton);
        passes(3);
        ASSERT_EQ(platform::front_window(), kSellingWindow);
    }

    // New Sale on the home tab; the Add to Order window it opens is left in front.
    void new_sale() {
        click_cell(kSellingWindow, kNewSaleControl, kHomeTab + kControlLayerOffset);
        passes(4);
        ASSERT_EQ(gAT, kSalesOrderTab);
    }

    // The Add to Order window closed where it is in front, so that the pad has the clicks.
    void close_entry() {
        if (platform::front_window() == kAddToOrderWindow)
            click(kAddToOrderWindow, kCloseEntryButton);
        passes(2);
    }

    // A line typed into the Add to Order window: its quantity where one is given (else the
    // window's own), the item's id, and Return.
    void add_line(const std::string& id, const std::string& quantity = {}) {
        if (!quantity.empty()) {
            platform::set_control_text(kAddToOrderWindow, kQuantityField, "");
            type_into(kAddToOrderWindow, kQuantityField, quantity);
        }
        type_into(kAddToOrderWindow, kIdField, id);
        platform::test_press_key(kAddToOrderWindow, kReturnKey);
        passes(2);
    }

    // A drawer opened, a new sale of one Cappuccino (3.46) by its touch key, and Pay pressed.
    void cappuccino_at_payments() {
        open_drawer();
        new_sale();
        close_entry();
        click_key(3, 2); // "Cappuccino", 3.46
        passes(2);
        close_entry();
        click_cell(kSellingWindow, kPayControl, kOrderControlsLayer);
        passes(2);
        ASSERT_EQ(platform::front_window(), kPaymentsWindow);
    }

    void passes(int n) {
        for (int i = 0; i < n; ++i)
            main_loop_pass();
        platform::test_pump_events();
    }

    static std::string shots_folder() {
        const char* dir = std::getenv("LORVIK_SCREENSHOTS");
        return dir == nullptr ? std::string() : std::string(dir);
    }
    // The window in front (or the one given), saved as road-<name>.png or <name>.png.
    void shot(const std::string& name, int window = 0, const std::string& prefix = "road-") {
        if (shots_folder().empty()) return;
        platform::test_pump_events();
        std::filesystem::create_directories(shots_folder());
        platform::window_snapshot(window != 0 ? window : platform::front_window(),
                                  shots_folder() + "/" + prefix + name + ".png");
    }

    // Pixels of a rectangle of a window's port that differ from `paper`.
    static int ink(int window, const platform::Rect& r, platform::RGBColor paper) {
        return drawn::ink(window, r, paper);
    }

    // A clerk's clicks are apart in time; the tests' clock stands still, so each click forgets
    // the press before it (else a second click on the same button is its double click).
    void click(int window, int control) {
        platform::test_forget_presses();
        const platform::Rect r = platform::control_bounds(window, control);
        platform::test_click(window, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        platform::test_pump_events();
        main_loop_pass();
    }
    void click_at(int window, int x, int y) {
        platform::test_forget_presses();
        platform::test_set_mouse(window, x, y, true);
        platform::test_mouse_down(window, x, y);
        main_loop_pass();
        platform::test_set_mouse(window, x, y, false);
        platform::test_mouse_up(window, x, y);
        main_loop_pass();
    }
public:
    // The centre of the selling window pad's key in a row and column (from 1) of its three, as
    // the pad laid the page out on this screen (the layouts follow the room the screen gives).
    static platform::Point pad_key(int row, int column) {
        constexpr int kColumns = 3, kLastCell = 100;
        std::vector<platform::Rect> keys;
        for (int cell = 1; cell <= kLastCell; ++cell) {
            const platform::Rect r = platform::make_rect(
                cell_at(cell, 0, kTouchPadWindowLayer), cell_at(cell, 1, kTouchPadWindowLayer),
                cell_at(cell, 2, kTouchPadWindowLayer), cell_at(cell, 3, kTouchPadWindowLayer));
            if (r.top > 0 && r.left >= 0 && !r.empty()) keys.push_back(r);
        }
        std::sort(keys.begin(), keys.end(), [](const platform::Rect& a, const platform::Rect& b) {
            return a.top != b.top ? a.top < b.top : a.left < b.left;
        });
        const size_t i = size_t((row - 1) * kColumns + column - 1);
        if (i >= keys.size()) return {};
        return {int16_t((keys[i].top + keys[i].bottom) / 2),
                int16_t((keys[i].left + keys[i].right) / 2)};
    }
protected:
    void click_key(int row, int column) {
        const platform::Point p = pad_key(row, column);
        click_at(kSellingWindow, p.h, p.v);
    }
    void click_cell(int window, int cell, int layer) {
        click_at(window, (cell_at(cell, 1, layer) + cell_at(cell, 3, layer)) / 2,
                 (cell_at(cell, 0, layer) + cell_at(cell, 2, layer)) / 2);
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

    // A printed PDF kept beside the screenshots, to be looked at.
    void keep_pdf(const std::string& path, const std::string& name) {
        if (shots_folder().empty()) return;
        std::filesystem::create_directories(shots_folder());
        std::filesystem::copy_file(path, shots_folder() + "/" + name + ".pdf",
                                   std::filesystem::copy_options::overwrite_existing);
    }
};
