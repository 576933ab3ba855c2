#include "common/app_resources.h"

#include "platform/files.h"
#include "platform/text.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace {

constexpr long kLastEntry = 32767; // entries are numbered by 16-bit values

// The lists read so far; a list without a file is kept as empty, so it is looked for once.
std::map<int16_t, std::vector<std::string>>& lists() {
    static std::map<int16_t, std::vector<std::string>> read;
    return read;
}

// Line k after the leading "#" comment lines is entry k; a blank line is an empty entry. A line
// "@n text" is entry n and the lines after it go on from n + 1 (lists of controls numbered in
// thousands stay short). The files are UTF-8; the program's texts are Mac Roman.
std::vector<std::string> parse_list(const std::string& bytes) {
    std::vector<std::string> entries;
    bool heading = true;
    size_t next = 0; // where the next line goes
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (heading && !line.empty() && line.front() == '#') continue;
        heading = false;
        size_t digits = 1;
        while (digits < line.size() && digits <= 5 && std::isdigit(uint8_t(line[digits])))
            ++digits;
        if (line.size() > 1 && line[0] == '@' && digits > 1 &&
            (digits == line.size() || line[digits] == ' ')) {
            const long n = std::stol(line.substr(1, digits - 1));
            if (n >= 1 && n <= kLastEntry) {
                next = size_t(n - 1);
                line.erase(0, std::min(line.size(), digits + 1));
            }
        }
        if (entries.size() <= next) entries.resize(next + 1);
        entries[next++] = platform::utf8_to_macroman(line);
    }
    return entries;
}

const std::vector<std::string>& list_of(int16_t list) {
    auto found = lists().find(list);
    if (found != lists().end()) return found->second;
    std::vector<std::string> entries;
    std::string bytes;
    const std::string path = platform::join_path(
        platform::join_path(platform::special_folder(platform::SpecialFolder::Resources),
                            "strings"),
        std::to_string(list) + ".txt");
    if (platform::read_whole_file(path, bytes) == 0) entries = parse_list(bytes);
    return lists().emplace(list, std::move(entries)).first->second;
}

} // namespace

std::string app_resource_string(int16_t list, int16_t entry) {
    const std::vector<std::string>& entries = list_of(list);
    if (entry < 1 || size_t(entry) > entries.size()) return {};
    return entries[size_t(entry - 1)];
}

void forget_app_resources() {
    lists().clear();
}
