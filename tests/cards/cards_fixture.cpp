#include "cards_fixture.h"

#include "common/dates.h"
#include "common/session_state.h"
#include "platform/clock.h"
#include "platform/testing_gui.h"
#include "platform/unbuilt.h"
#include "shell/globals.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"

#include <filesystem>

std::string record_field_of(const std::string& line, int k) {
    size_t start = 0;
    for (int n = 1; n < k; ++n) {
        size_t tab = line.find('\t', start);
        if (tab == std::string::npos) return {};
        start = tab + 1;
    }
    size_t end = line.find_first_of("\t\r", start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void CardsTest::SetUp() {
    TempHome::SetUp();
    set_program_defaults();
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    set_now(2026, 12, 17);
    platform::test_script_dialogs(true);
    platform::test_clear_asked_dialogs();
    platform::test_clear_spoken_texts();
    platform::test_reset_unbuilt();
}

void CardsTest::TearDown() {
    platform::test_release_now();
    TempHome::TearDown();
}

void CardsTest::set_now(int year, int month, int day, int hour, int minute) {
    DateTime now;
    now.year = year;
    now.month = month;
    now.day = day;
    now.hour = hour;
    now.minute = minute;
    platform::test_set_now_1904(seconds_of(now));
}

std::string CardsTest::folder_file(int folder, const std::string& name) {
    std::string path;
    (void)folder_file_path(folder, name, path);
    return path;
}

std::string CardsTest::file_holding(const std::string& text) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string console = home + "/console.log";
    if (read_text_file(console).find(text) != std::string::npos) return console;
    for (const std::string& top : {documents, desktop, preferences, shared}) {
        for (auto it = fs::recursive_directory_iterator(top, ec); it != fs::end(it);
             it.increment(ec)) {
            if (ec) break;
            if (!it->is_regular_file(ec)) continue;
            if (read_text_file(it->path().string()).find(text) != std::string::npos)
                return it->path().string();
        }
    }
    return {};
}
