/*
 * Gives each drawer test a temporary database and a known global state, and drives windows the way
 * a person would. SetUp builds the folders, resets the globals, wires up event handling and fixes
 * the clock; TearDown undoes what would outlast the test. The file helpers go through the
 * program's own list and journal routines, borrowing list slot 6 and the live journal array. The
 * input helpers send events to a window and pump them, and only a click also runs a pass of the
 * main loop.
 */
#include "drawer/drawer_fixture.h"

#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "drawer/authorisation.h"
#include "drawer/authorisation_window.h"
#include "drawer/serial_devices.h"
#include "drawer/session_files.h"
#include "drawer/session_window.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/serial.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/dialog_routing.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

// The globals outlive a test, so each one that matters is reset by hand here; a new global that
// the drawer code relies on needs its own line. A failed ASSERT leaves only this function, and a
// derived SetUp carries on after it.
void DrawerTest::SetUp() {
    TempHome::SetUp();
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    init_dynamic_arrays();
    reset_journal_store();
    CFIndexClear(-1);
    for (auto& slot : g_array_A)
        slot.clear();
    g_pref_A.fill(0);
    for (auto& text : g_prefstring_A)
        text.clear();
    gSession_A[0] = "_session";
    g_payment_amount_A.fill(0);
    g_session_counter = 0;
    g_sessionstatus.clear();
    g_current_clerk.clear();
    g_active_drawer.clear();
    g_drawer_reset_date.clear();
    g_starting_cash_in_drawer = 0;
    g_opensalesday = 0;
    g_drawer_started = 0;
    g_clerkonly = 0;
    g_endofday = 0;
    g_sessionlogon = 0;
    g_first_logon = 0;
    for (auto& clerk : g_clerks_A)
        clerk.clear();
    g_inclerk = 0;
    g_clerks_logged_on = 0;
    g_security_enabled = 0;
    g_authenticated = 0;
    g_authorize_level = 0;
    g_authentication_level = 0;
    g_authenticated_prefs = 0;
    g_employee_editing.clear();
    g_orderauthenticated = 0;
    gComPort = 0;
    set_initial_passwords();
    install_vectors();
    install_dialog_event_sources();
    platform::test_clear_asked_dialogs();
    // Stops the clock at 10:00:00 on 15 March 2026, so dates and times in files can be foreseen
    // until TearDown releases it.
    set_now(2026, 3, 15);
}

// Windows are closed first and the temporary home goes last, so that nothing still open outlives
// its files. The flags are cleared for all four windows, including those that no longer exist.
void DrawerTest::TearDown() {
    for (int w : {35, 36, 60, 65})
        if (platform::window_exists(w)) platform::close_window(w);
    for (int w : {35, 36, 60, 65})
        g_windowopen_A[w] = 0;
    platform::serial_close();
    gComPort = 0;
    platform::test_release_now();
    TempHome::TearDown();
}

void DrawerTest::set_now(int year, int month, int day, int hour, int minute, int second) {
    platform::test_set_now_1904(seconds_of({year, month, day, hour, minute, second}));
}

std::string DrawerTest::path_of(int folder, const std::string& name) {
    std::string path;
    (void)folder_file_path(folder, name, path); // a missing file: where it would go
    return path;
}

bool DrawerTest::exists(int folder, const std::string& name) {
    std::string path;
    return folder_file_path(folder, name, path) == 0;
}

// Overwrites list slot 6. A missing file gives an empty vector, not one of `count` blanks, so a
// caller that indexes the result directly must know that the file exists.
std::vector<std::string> DrawerTest::list_entries(int folder, const std::string& name, int count) {
    constexpr int kScratch = 6;
    CFIndexClear(kScratch);
    std::vector<std::string> out;
    if (open_list(folder, kScratch, name) != 0) return out;
    for (int k = 1; k <= count; ++k)
        out.push_back(CFIndexGet(kScratch, k));
    CFIndexClear(kScratch);
    return out;
}

// The vector counts from 0 and the file from 1: {"", " 74", "KIM"} puts KIM in entry 3.
void DrawerTest::write_list(int folder, const std::string& name,
                            const std::vector<std::string>& entries) {
    constexpr int kScratch = 6;
    CFIndexClear(kScratch);
    for (size_t k = 0; k < entries.size(); ++k)
        CFIndexSet(kScratch, long(k + 1), entries[k]);
    ASSERT_EQ(save_list(kScratch, name, folder), 0);
    CFIndexClear(kScratch);
}

std::vector<std::string> DrawerTest::journal_texts(int folder, const std::string& name, int field) {
    std::vector<std::string> out;
    std::string path;
    if (folder_file_path(folder, name, path) != 0) return out;
    constexpr int kScratchArray = 16;
    // The journal reader works on the program's live journal array, so its contents are set aside,
    // replaced by the file's and put back afterwards. dyn_touch follows because the contents
    // changed under whoever uses the array.
    DynamicArray saved = g_dynamic_A[kJournalArray];
    dyn_empty(kJournalArray);
    if (read_dynamic_file(kJournalArray, path) == 0)
        for (int32_t r = 1; r <= dyn_last(kJournalArray); ++r)
            out.push_back(journal_field(r, field));
    g_dynamic_A[kJournalArray] = saved;
    dyn_touch(kJournalArray);
    (void)kScratchArray;
    return out;
}

void DrawerTest::write_journal(int folder, const std::string& name,
                               const std::vector<std::string>& texts) {
    DynamicArray saved = g_dynamic_A[kJournalArray];
    dyn_empty(kJournalArray);
    for (const std::string& t : texts) {
        // Cleared for each record, so that no field of the previous record is carried into the
        // next.
        clearTransactionData();
        g_array_A[1] = t;
        AddTransaction();
    }
    ASSERT_EQ(write_dynamic_file(kJournalArray, path_of(folder, name), true), 0);
    g_dynamic_A[kJournalArray] = saved;
    dyn_touch(kJournalArray);
}

void DrawerTest::make_contact(const std::string& id, const std::string& type,
                              const std::string& employee_class,
                              const std::vector<std::pair<int, std::string>>& fields) {
    constexpr int kScratch = 6;
    CFIndexClear(kScratch);
    CFIndexSet(kScratch, 1, id);
    CFIndexSet(kScratch, 12, employee_class);
    CFIndexSet(kScratch, 13, type);
    // Written last, so a caller's pair can also replace the ID, class or type set above. Entry 99,
    // for example, takes the person's own password.
    for (const auto& [k, text] : fields)
        CFIndexSet(kScratch, k, text);
    ASSERT_EQ(save_list(kScratch, id, kContactFolder), 0);
    CFIndexClear(kScratch);
}

// Adds only the cache row, with no check that a record exists, which lets a test cache an ID that
// has no file. Rows start at 1, so a next free row of 0 becomes 1, and both counters follow the
// row used.
void DrawerTest::cache_contact(const std::string& id) {
    const std::string fields[2] = {"", id};
    const int32_t row = dyn_next_free(kContactRows) == 0 ? 1 : dyn_next_free(kContactRows);
    fill_record_row(2, row, fields, 2, false, &id);
    g_totalcontacts = row;
    gDBCount_A[2] = row;
}

std::string DrawerTest::console() {
    return read_text_file(home + "/console.log");
}

void DrawerTest::click(int window, int control) {
    // Takes the control's place at the moment of the click: edges at 20 and 80 give x = 50.
    const platform::Rect r = platform::control_bounds(window, control);
    platform::test_click(window, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    platform::test_pump_events();
    main_loop_pass();
}

void DrawerTest::press(int window, int char_code) {
    platform::test_press_key(window, char_code);
    platform::test_pump_events();
}

// Does not empty the field first. A caller who wants to replace its text has to clear it
// beforehand.
void DrawerTest::type_into(int window, int control, const std::string& text) {
    platform::select_window(window);
    platform::set_keyboard_focus(window, control);
    platform::test_type_text(window, text);
    platform::test_pump_events();
}
