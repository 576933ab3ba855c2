// The item option string and its parser (see item_options.h).
#include "common/item_options.h"

#include "common/field_buffer.h"
#include "common/list_numbers.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

namespace {

constexpr size_t kShortestOwnString = 10; // below this an item takes the default string
constexpr size_t kShortestFullString = 25;
constexpr int kZeroPadding = 29;

// The number read from `width` characters at 1-based position `p`: blanks count as nothing and
// anything else that is not a digit reads 0.
int16_t read_at(const std::string& s, int p, int width) {
    if (p < 1 || size_t(p) > s.size()) return 0;
    return int16_t(text_int(std::string_view(s).substr(size_t(p - 1), size_t(width))));
}

} // namespace

std::string repaired_item_options(std::string options) {
    if (options.size() < kShortestOwnString) options = g_prefstring_A[kPrefDefaultItemOptions];
    if (options.size() < kShortestFullString) options.append(kZeroPadding, '0');
    return options;
}

int itemoptions(int list) {
    std::string s = CFIndexGet(list, kItemOptionField);
    if (list == kItemRecordList) {
        std::string repaired = repaired_item_options(s);
        if (repaired != s) CFIndexSet(list, kItemOptionField, repaired);
        s = std::move(repaired);
    }
    for (int k = 1; k < kOptionFirstPercent; ++k)
        g_itemoptions_A[size_t(k)] = read_at(s, k, 1);
    for (int price = 1; price <= 4; ++price) {
        const int k = option_percent_position(price);
        g_itemoptions_A[size_t(k)] = read_at(s, k, 2);
    }
    for (int k = kOptionFirstSpare; k <= kOptionLast; ++k)
        g_itemoptions_A[size_t(k)] = read_at(s, k, 1);
    return 0;
}
