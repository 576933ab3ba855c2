/*
 * Gives each records test a temporary home folder, a fixed clock and cleared globals, then lets it
 * work with records through short helpers. The usual path is to write files, scan them into the
 * index, and show one, which fills the list buffer and the grid as the windows expect. Other
 * helpers read back what is on disk or what the user was told. EditingTest builds on this with
 * empty cell tables and the program's event handlers, which it removes again before the base
 * cleans up.
 */
#include "common/lookup.h"
#include "common/menu_command_state.h"
#include "records/records_fixture.h"
#include "common/preference_numbers.h"

#include "common/command_queue.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/session_state.h"
#include "common/window_numbers.h"
#include "drawer/authorisation_window.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <algorithm>
#include <filesystem>

namespace {

// The list slot the helpers read and write records through. It is apart from slots 1 and 2, so a
// test's loaded item or contact is not disturbed.
constexpr int kScratch = 6;
constexpr int kNoYesAlertWindow = 123; // "Alert Window" of the item window
// The windows TearDown closes. A test that opens any other window has to close it itself.
constexpr int kRecordWindows[] = {kItemsWindow,  kContactsWindow, kDocumentLayoutWindow,
                                  kNoticeWindow, kMessageWindow,  kNoYesAlertWindow};

// Table 1 is items; any other number is taken as contacts.
int folder_of(int table) {
    return table == 1 ? kItemFolder : kContactFolder;
}

// Clearing the slot first keeps fields of an earlier record out of this one. A failed save marks
// the test as failed but returns only from this helper.
void write_record(int folder, const std::string& id, const Fields& fields) {
    CFIndexClear(kScratch);
    for (const auto& [k, text] : fields)
        CFIndexSet(kScratch, k, text);
    ASSERT_EQ(save_list(kScratch, id, folder), 0) << id;
    CFIndexClear(kScratch);
}

} // namespace

void RecordsTest::SetUp() {
    TempHome::SetUp();
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    finish_stale_sweep();
    init_dynamic_arrays();
    CFIndexClear(-1);
    // The grid is global, so texts left by an earlier test are wiped from the columns used here.
    for (int k = 0; k < kGridFields; ++k)
        for (int t : {1, 2, 3, 5})
            set_field_cell(k, t, "");
    g_pref_A.fill(0);
    for (auto& text : g_prefstring_A)
        text.clear();
    for (auto& state : g_windowopen_A)
        state = 0;
    // Has to come after the fill above, which turns every preference off.
    g_pref_A[kPrefLogDatabaseEdits] = 1; // the edit log on
    // The clock is held still so that dates and times written by the code are the same on every
    // run. TearDown releases it.
    platform::test_set_now_1904(seconds_of({2026, 12, 17, 10, 30, 0}));
    platform::test_script_dialogs(true); // no answer or sheet left from another test
    platform::test_clear_spoken_texts();
    gAT = kItemsTab;
    gEM = 1;
    gLM = 0;
    gWR = 0;
    gactiveWnd = 0;
    g_menuNum = 0;
    g_menuItem = 0;
    g_addnewrecord = 0;
    // The index is the table number, so items and contacts both start at row 1.
    g_last_record_A = {0, 1, 1, 0};
    g_current_clerk = "ANN";
    g_employee_editing.clear();
    g_editfieldstring.clear();
}

void RecordsTest::TearDown() {
    for (int w : kRecordWindows)
        if (platform::window_exists(w)) platform::close_window(w);
    for (auto& state : g_windowopen_A)
        state = 0;
    platform::test_release_now();
    TempHome::TearDown();
}

void RecordsTest::write_item(const std::string& id, const Fields& fields) {
    write_record(kItemFolder, id, fields);
}

void RecordsTest::write_contact(const std::string& id, const Fields& fields) {
    write_record(kContactFolder, id, fields);
}

// Brings the index up to date for both folders. Call it after writing files and before show, which
// looks ids up there.
void RecordsTest::scan() {
    searchfolder(0, kItemFolder, 0);
    searchfolder(0, kContactFolder, 0);
}

// Reads the record from disk, not from the loaded buffers, so a test can check what was really
// saved. A record that cannot be opened gives an empty vector.
std::vector<std::string> RecordsTest::stored(int table, const std::string& id) {
    CFIndexClear(kScratch);
    std::vector<std::string> out;
    if (open_list(folder_of(table), kScratch, id) == 0) out = gStringList_A[kScratch];
    CFIndexClear(kScratch);
    return out;
}

// A missing record, a field past the end and an empty field all give an empty string; file_exists
// tells the first case apart.
std::string RecordsTest::stored_field(int table, const std::string& id, int k) {
    const std::vector<std::string> rec = stored(table, id);
    return k >= 0 && size_t(k) < rec.size() ? rec[size_t(k)] : std::string();
}

bool RecordsTest::file_exists(int table, const std::string& id) {
    std::string path;
    return folder_file_path(folder_of(table), id, path) == 0;
}

std::vector<std::string> RecordsTest::files_of(int folder, bool hidden) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder_path(folder))) {
        const std::string name = e.path().filename().string();
        if (hidden || name[0] != '.') names.push_back(name);
    }
    // The directory iterator promises no order, so the names are sorted to make comparisons
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

void RecordsTest::show(int table, const std::string& id) {
    const int32_t row = record_index_find(table, 1, id);
    // Rows start at 1, so a smaller number means the id is not in the index.
    ASSERT_GE(row, 1) << id;
    g_last_record_A[size_t(table)] = row;
    CFIndexClear(table);
    ASSERT_EQ(open_list(folder_of(table), table, row_file_name(table, row)), 0) << id;
    // Fields above 100, such as 301 or 403, do not reach the grid and are found only in the list
    // buffer.
    for (int k = 1; k <= 100; ++k)
        set_field_cell(k, table, CFIndexGet(table, k));
}

std::string RecordsTest::console() {
    return read_text_file(home + "/console.log");
}

// Reading a notice uses it up: the window is closed, so keep the text if it is needed twice.
// Carriage returns are stripped from both ends and kept between lines.
std::string RecordsTest::notice() {
    std::string text = platform::control_text(kNoticeWindow, 1);
    while (!text.empty() && text.front() == '\r')
        text.erase(0, 1);
    while (!text.empty() && text.back() == '\r')
        text.pop_back();
    if (platform::window_exists(kNoticeWindow)) platform::close_window(kNoticeWindow);
    g_windowopen_A[kNoticeWindow] = 0;
    return text;
}

// Joins the titles in the order asked, so two dialogs give "First|Second" and none gives an empty
// string.
std::string RecordsTest::asked() {
    std::string titles;
    for (const auto& d : platform::test_asked_dialogs())
        titles += (titles.empty() ? "" : "|") + d.title;
    return titles;
}

#include "platform/event_pump.h"
#include "shell/startup.h"
#include "storage/cell_tables.h"

void EditingTest::SetUp() {
    RecordsTest::SetUp();
    for (int layer : {1, 2, 3, 4, 11, 12})
        for (int c = 0; c < 200; ++c) {
            for (int row = 0; row < 6; ++row) {
                cell_at(c, row, layer) = 0;
                color_at(c, row, layer) = 0;
                font_at(c, row, layer) = 0;
                wfield_at(c, row, layer) = 0;
            }
            set_field_label(c, layer, "");
        }
    g_totalfields = 100;
    // The handlers go in last, once the tables they may consult are empty.
    platform::install_event_filter();
    install_vectors();
}

void EditingTest::TearDown() {
    // The handlers are taken out before the base closes the windows, so none of them runs during
    // the clean-up.
    platform::set_event_vector(nullptr);
    platform::set_mouse_vector(nullptr);
    platform::set_menu_vector(nullptr);
    platform::set_dialog_vector(nullptr);
    RecordsTest::TearDown();
}

void EditingTest::place(int cell, int layer, int top, int left, int bottom, int right, int format,
                        int tab_order, const std::string& label) {
    cell_at(cell, 0, layer) = int16_t(top);
    cell_at(cell, 1, layer) = int16_t(left);
    cell_at(cell, 2, layer) = int16_t(bottom);
    cell_at(cell, 3, layer) = int16_t(right);
    for (int row = 0; row < 3; ++row)
        color_at(cell, row, layer) = 65535;
    wfield_at(cell, 2, layer) = 1;
    wfield_at(cell, 3, layer) = int16_t(format);
    font_at(cell, 1, layer) = 12;
    // Font row 5 holds the cell's place in the tab order.
    font_at(cell, 5, layer) = int16_t(tab_order);
    set_field_label(cell, layer, label);
}

std::string EditingTest::edit_text(int window) {
    return platform::control_text(window, 99);
}

// Returns nothing when no message is up. Otherwise it closes the window and clears its flag, so
// the next call reports only a newer message.
std::string RecordsTest::said() {
    if (!platform::window_exists(kMessageWindow)) return {};
    const std::string text = platform::control_text(kMessageWindow, 1);
    platform::close_window(kMessageWindow);
    g_windowopen_A[kMessageWindow] = 0;
    return text;
}
