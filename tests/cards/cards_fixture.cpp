/*
 * Puts the card tests' shop into a known state, on top of the program fixture's own setup, and
 * provides text helpers that trim blanks and search the written files.
 */
#include "cards_fixture.h"

#include "common/session_state.h"
#include "platform/testing_gui.h"
#include "storage/dynamic_arrays.h"

#include <filesystem>

// Only blanks are cut, not tabs; text made of blanks alone gives "".
std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void CardsTest::SetUp() {
    ProgramTest::SetUp();
    set_now(2026, 12, 17);
    platform::test_script_dialogs(true);
    platform::test_clear_asked_dialogs();
    platform::test_clear_spoken_texts();
}

std::string CardsTest::file_holding(const std::string& text) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string console = home + "/console.log";
    if (read_text_file(console).find(text) != std::string::npos) return console;
    for (const std::string& top : {documents, desktop, preferences, shared}) {
        // Errors go into ec instead of being thrown, so a folder that cannot be opened is passed
        // over and the search goes on with the next.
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
