/*
 * Gives each keypad test a fresh temporary home with the program started far enough for lists,
 * menus and dialogs to work, and clears the windows afterwards. The disk helpers work on the list
 * files directly and bypass the list in memory, so a test can tell what was saved from what is
 * only shown. Reading a notice or the asked titles also clears them, so each call reports what
 * came since the last one.
 */
#include "keypad_file_fixture.h"

#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/window_numbers.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "platform/plist.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/dialog_routing.h"
#include "shell/globals.h"
#include "shell/menu_bar.h"
#include "shell/startup.h"
#include "storage/folders.h"
#include "storage/list_files.h"

void KeypadFileTest::SetUp() {
    TempHome::SetUp();
    set_program_defaults();
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    finish_stale_sweep();
    install_vectors();
    install_dialog_event_sources();
    // TearDown closes windows but removes no menus, so the menus are built only when they are not
    // there yet.
    if (!platform::menu_exists(1000)) menu_init();
    platform::test_script_dialogs(true);
    platform::test_clear_asked_dialogs();
}

void KeypadFileTest::TearDown() {
    for (int w : {kSellingWindow, kTouchKeySetupWindow, kTouchPadSizeWindow, kNoticeWindow})
        if (platform::window_exists(w)) platform::close_window(w);
    // The loop needs the reference: a copy would leave the window states of this test set for the
    // next one.
    for (auto& state : g_windowopen_A)
        state = 0;
    TempHome::TearDown();
}

// Absent fields still get their TAB, so field numbers hold. Fields 1 "A" and 3 "B" give "A", two
// TABs, "B" and 28 TABs. Field numbers outside 1 to 30 are ignored.
std::string make_key(const std::map<int, std::string>& fields) {
    std::string key;
    for (int f = 1; f <= 30; ++f) {
        auto at = fields.find(f);
        if (at != fields.end()) key += at->second;
        key += '\t';
    }
    return key;
}

std::vector<std::string> KeypadFileTest::disk_list(const std::string& name, int folder) {
    std::string path, bytes;
    std::vector<std::string> out;
    if (folder_file_path(folder, name, path) != 0) return out;
    if (platform::read_whole_file(path, bytes) != 0) return out;
    platform::plist_read_strings(bytes, out);
    return out;
}

// An empty result means an empty entry, an index outside the list or an unreadable file alike.
std::string KeypadFileTest::on_disk(long k, const std::string& name, int folder) {
    const auto list = disk_list(name, folder);
    return k >= 0 && size_t(k) < list.size() ? list[size_t(k)] : std::string();
}

void KeypadFileTest::write_disk_list(const std::string& name,
                                     const std::map<long, std::string>& entries, int folder) {
    // The list starts with entry 0 and grows to the highest key, with empty gaps: a single key 220
    // gives 221 entries. The whole file is replaced, so keys not passed in are gone.
    std::vector<std::string> list(1);
    for (const auto& [k, text] : entries) {
        if (size_t(k) >= list.size()) list.resize(size_t(k) + 1);
        list[size_t(k)] = text;
    }
    std::string path;
    (void)folder_file_path(folder, name, path);
    ASSERT_EQ(platform::replace_file(path, platform::plist_write_strings(list)), 0);
}

std::string KeypadFileTest::notice() {
    std::string text = platform::control_text(kNoticeWindow, 1);
    while (!text.empty() && (text.front() == '\r' || text.front() == ' '))
        text.erase(0, 1);
    while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    if (platform::window_exists(kNoticeWindow)) platform::close_window(kNoticeWindow);
    g_windowopen_A[kNoticeWindow] = 0;
    return text;
}

std::string KeypadFileTest::asked() {
    std::string titles;
    // Titles are joined in the order asked, as in "first|second".
    for (const auto& d : platform::test_asked_dialogs())
        titles += (titles.empty() ? "" : "|") + d.title;
    platform::test_clear_asked_dialogs();
    return titles;
}

std::string KeypadFileTest::console() {
    return read_text_file(home + "/console.log");
}
