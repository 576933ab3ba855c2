// The open-file panel with a pop-up of named filters.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct FileFilter {
    std::string title;
    std::vector<std::string> extensions; // lower case, without the dot; empty: every file
};
// The panel opens on filter `index`, the person may pick another, and `index` comes back as the
// one in use. Extensions match ignoring case. True and the native path when a file was chosen.
bool choose_file_filtered(const std::string& prompt, const std::vector<FileFilter>& filters,
                          int& index, std::string& path);
// For tests: the filter a person picks in the next filtered panel.
void test_push_filter_answer(int index);

} // namespace platform
