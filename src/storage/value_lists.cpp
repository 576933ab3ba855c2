// Field value list names (see value_lists.h).
#include "storage/value_lists.h"

#include "storage/field_grid.h"

namespace {

// A value list's name keeps the label within what a file name can hold once converted.
constexpr size_t kLongestLabel = 120;

} // namespace

std::string value_list_name_of(const std::string& label, int tab) {
    const char* suffix = tab == 1 ? ".idx" : tab == 2 ? ".idx1" : tab == 3 ? ".idx3" : nullptr;
    if (!suffix) return {};
    std::string name = label.substr(0, kLongestLabel);
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    return name + suffix;
}

std::string field_value_list_name(int cell, int tab) {
    if (cell < 0) return {};
    return value_list_name_of(field_label(cell, tab), tab);
}
