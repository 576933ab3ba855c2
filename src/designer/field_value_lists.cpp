// Field value lists (see field_value_lists.h).
#include "designer/field_value_lists.h"

#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "storage/file_status.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"
#include "storage/shared_records.h"
#include "storage/tab_import.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr int kValueListFolder = 23;
constexpr int kSortedList = 0; // the sorted copy that is written

} // namespace

std::vector<std::string> collect_field_values(int tab, int field) {
    std::vector<std::string> values;
    if ((tab != kItemsTab && tab != kContactsTab) || field < 1 || field >= kFieldBufferSlots)
        return values;
    std::unordered_set<std::string> seen;
    const int32_t count = gDBCount_A[size_t(tab)];
    for (int32_t row = 1; row <= count && values.size() < kFieldListLimit; ++row) {
        // An unreadable record leaves the buffer as it was: its value repeats and is skipped.
        extract_from_file2(row, tab);
        std::string value = rtrim(ltrim(g_array_A[size_t(field)]));
        if (value.empty() || !seen.insert(value).second) continue;
        values.push_back(std::move(value));
    }
    return values;
}

void sort_field_values(std::vector<std::string>& values) {
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(values.size());
    for (std::string& v : values)
        keyed.emplace_back(upper_text(v), std::move(v));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t k = 0; k < keyed.size(); ++k)
        values[k] = std::move(keyed[k].second);
}

int add_field_list_value(const std::string& name, const std::string& value) {
    if (name.empty() || value.empty()) return 0;
    const std::string key = upper_text(value);
    const int err = update_shared_record(
        kValueListFolder, name, kSortedList,
        [&](SharedReadState state) {
            if (state == kSharedDamaged) return kSharedRefused;
            std::vector<std::string> entries;
            for (long k = 1; k <= long(kFieldListLimit); ++k) {
                std::string entry = CFIndexGet(kSortedList, k);
                if (entry.empty()) continue;
                if (upper_text(entry) == key) return kSharedRefused; // already listed
                entries.push_back(std::move(entry));
            }
            if (entries.size() >= kFieldListLimit) return kSharedRefused;
            entries.push_back(value);
            sort_field_values(entries);
            CFIndexClear(kSortedList);
            for (size_t k = 0; k < entries.size(); ++k)
                CFIndexSet(kSortedList, long(k + 1), entries[k]);
            return kSharedWrite;
        },
        false);
    CFIndexClear(kSortedList);
    if (err == kSharedRefused) return 0;
    report_file_failure(name, "written", err, "the value is not listed");
    return err;
}

int MakeFieldList(int16_t, const std::string& name) {
    if (name.empty() || (gAT != kItemsTab && gAT != kContactsTab)) return 0;
    g_editfield = 1; // for the time of the build, as a typed field would
    std::vector<std::string> values = collect_field_values(gAT, g_lastcell);
    sort_field_values(values);
    // The whole list is replaced: what was read under the lock is dropped.
    const int err = update_shared_record(
        kValueListFolder, name, kSortedList,
        [&](SharedReadState) {
            CFIndexClear(kSortedList);
            for (size_t k = 0; k < values.size(); ++k)
                CFIndexSet(kSortedList, long(k + 1), values[k]);
            return kSharedWrite;
        },
        false);
    report_file_failure(name, "written", err, "the field's list keeps its earlier values");
    CFIndexClear(kSortedList);
    return 0;
}
