/*
 * Builds a fresh, scripted copy of the program's surroundings for each test and drives its windows
 * through simulated input. SetUp makes the folders and resets the globals before the event
 * handlers are installed; TearDown closes windows and clears what would outlive the temporary
 * home. The input helpers share one path: a simulated act is pumped into events, and then the main
 * loop runs to handle them. The list helpers go through the program's own storage calls and share
 * scratch index 6, so a test must not keep data there across them.
 */
#include "setup/setup_fixture.h"
#include "common/command_numbers.h"

#include "common/command_queue.h"
#include "common/front_window.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/event_pump.h"
#include "platform/files.h"
#include "platform/secrets.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/dialog_routing.h"
#include "shell/main_loop.h"
#include "shell/menu_bar.h"
#include "shell/resets.h"
#include "shell/startup.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

#include <filesystem>

// GoogleTest runs this once per suite, before the first SetUp, so changes to the menus carry over
// between the tests of a suite.
void SetupTest::SetUpTestSuite() {
    menu_init();
}

void SetupTest::SetUp() {
    TempHome::SetUp();
    reset_all_topics();
    // Needs the temporary home from the line above. A failure here leaves SetUp at once and
    // GoogleTest skips the test body, but TearDown still runs.
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    assign_folders();
    platform::test_secrets_file_only(true);
    platform::test_script_dialogs(true);
    platform::test_clear_asked_dialogs();
    platform::set_quit_requested(false);
    install_vectors();
    install_dialog_event_sources();
    // An empty handler takes the place of the fatal stop, so a test can go on past a preferences
    // error. TearDown removes it again.
    set_preferences_fatal_stop([](const std::string&) {});
}

void SetupTest::TearDown() {
    for (int n : platform::window_order())
        platform::close_window(n);
    // The program keeps its own open marks beside the platform's windows. Both have to be cleared,
    // or the next test would find windows marked open that no longer exist.
    std::fill(std::begin(g_windowopen_A), std::end(g_windowopen_A), int16_t(0));
    // Replaces any command still queued, which would otherwise run in the next test's first main
    // loop pass.
    queue_command(kNoCommand, 0);
    set_preferences_fatal_stop(nullptr);
    TempHome::TearDown();
}

void SetupTest::write_list(int folder, const std::string& name,
                           const std::map<int, std::string>& entries) {
    constexpr int kScratch = 6;
    CFIndexClear(kScratch);
    for (const auto& [n, text] : entries)
        CFIndexSet(kScratch, n, text);
    // A failed save marks the test as failed but only leaves this helper; the calling test goes
    // on.
    ASSERT_EQ(save_list(kScratch, name, int16_t(folder)), 0);
    CFIndexClear(kScratch);
}

std::string SetupTest::entry(int folder, const std::string& name, int n) {
    constexpr int kScratch = 6;
    CFIndexClear(kScratch);
    // A list that cannot be opened gives an empty text, the same as a missing entry, so callers
    // cannot tell the two apart.
    if (open_list(int16_t(folder), kScratch, name) != 0) return {};
    std::string text = CFIndexGet(kScratch, n);
    CFIndexClear(kScratch);
    return text;
}

std::string SetupTest::path_of(int folder, const std::string& name) {
    return platform::join_path(folder_path(int16_t(folder)), platform::db_file_name(name));
}

void SetupTest::click(int window, int control) {
    const platform::Rect r = platform::control_bounds(window, control);
    // A check box answers on its box and title, which start at its left.
    const bool box = platform::control_kind(window, control) == platform::ControlKind::CheckBox;
    // A check box is hit 8 to the right of its left edge, since the middle of a wide one may lie
    // beyond its title. With edges at 20 and 200 the click lands at 28, not 110.
    platform::test_click(window, box ? r.left + 8 : (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    platform::test_pump_events();
    main_loop_pass();
}

void SetupTest::choose(int window, int control, int item) {
    platform::test_choose_control_item(window, control, item);
    platform::test_pump_events();
    main_loop_pass();
}

void SetupTest::type_into(int window, int control, const std::string& text) {
    // The window comes to the front before the focus moves, so that the typed text arrives in the
    // intended field.
    platform::select_window(window);
    platform::set_keyboard_focus(window, control);
    platform::test_type_text(window, text);
    platform::test_pump_events();
    main_loop_pass();
}

void SetupTest::press(int window, int char_code) {
    platform::test_press_key(window, char_code);
    platform::test_pump_events();
    // A key may queue a command that needs further passes, so this settles the queue where a click
    // makes do with one pass.
    settle();
}

// The first pass runs even when nothing is queued, because it may be the one that queues a
// command. The limit counts the passes after it, so a command that keeps queuing itself cannot
// hang the test.
void SetupTest::settle(int limit) {
    main_loop_pass();
    for (int i = 0; i < limit && g_menuNum != 0; ++i)
        main_loop_pass();
}

std::string SetupTest::console() {
    return read_text_file(home + "/console.log");
}

bool SetupTest::any_file_holds(const std::string& folder, const std::string& text) {
    std::error_code ec;
    // With an error code passed in, a folder that cannot be opened gives an empty walk and the
    // answer false instead of an exception.
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec)) {
        if (!e.is_regular_file()) continue;
        if (read_text_file(e.path().string()).find(text) != std::string::npos) return true;
    }
    return false;
}
