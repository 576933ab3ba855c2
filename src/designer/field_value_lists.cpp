// Field value lists (see field_value_lists.h).
#include "designer/field_value_lists.h"

#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "platform/files.h"
#include "platform/plist.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"
#include "storage/shared_records.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <unordered_set>

namespace {

constexpr int kValueListFolder = 23;
constexpr int kSortedList = 0; // the sorted copy that is written
constexpr int kLastRecordField = 100;
constexpr size_t kWholeFields = 4; // fields 1-4 are read whole, the others cut as rows are
constexpr size_t kFieldCut = 63;
constexpr size_t kBatch = 2048; // records read ahead at most
constexpr unsigned kMaxReaders = 8;

// Reads field `field` of each file as the record reader gives it (fields above 4 cut to 63
// characters). The files are read and parsed by a few worker threads, which touch nothing but
// their own slots (the platform's file read and list-file parser keep no state); an empty path
// or a file that is no list file leaves its slot not ok.
void read_field_of_files(const std::vector<std::string>& paths, int field,
                         std::vector<std::string>& out, std::vector<char>& ok) {
    const size_t n = paths.size();
    out.assign(n, {});
    ok.assign(n, 0);
    std::atomic<size_t> next{0};
    auto work = [&] {
        std::string bytes;
        std::vector<std::string> fields;
        for (size_t i; (i = next.fetch_add(1)) < n;) {
            if (paths[i].empty()) continue;
            try {
                if (platform::read_whole_file(paths[i], bytes) != platform::kNoErr ||
                    !platform::plist_read_strings(bytes, fields))
                    continue;
                if (size_t(field) < fields.size()) out[i] = std::move(fields[size_t(field)]);
                if (size_t(field) > kWholeFields && out[i].size() > kFieldCut)
                    out[i].resize(kFieldCut);
                ok[i] = 1;
            } catch (...) {
                // Out of memory for one file: left out like an unreadable one.
            }
        }
    };
    std::vector<std::thread> pool;
    const unsigned threads = unsigned(
        std::min<size_t>(std::min(kMaxReaders, std::thread::hardware_concurrency()), n / 64));
    try {
        for (unsigned t = 0; t < threads; ++t)
            pool.emplace_back(work);
    } catch (...) {
        // No thread to be had: the caller's thread reads what is left.
    }
    work();
    for (auto& t : pool)
        t.join();
}

} // namespace

std::vector<std::string> collect_field_values(int tab, int field) {
    std::vector<std::string> values;
    if ((tab != kItemsTab && tab != kContactsTab) || field < 1 || field > kLastRecordField)
        return values;
    const int folder = tab == kContactsTab ? kContactFolder : kItemFolder;
    std::unordered_set<std::string> seen;
    const int32_t count = gDBCount_A[size_t(tab)];
    std::vector<std::string> paths, read;
    std::vector<char> ok;
    for (int32_t from = 1; from <= count && values.size() < kFieldListLimit; from += kBatch) {
        const int32_t to = std::min<int32_t>(count, from + int32_t(kBatch) - 1);
        paths.assign(size_t(to - from + 1), {});
        for (int32_t row = from; row <= to; ++row) {
            const std::string key = row_key(tab, row);
            std::string& path = paths[size_t(row - from)];
            if (key.empty() || folder_file_path(folder, key, path) != platform::kNoErr)
                path.clear();
        }
        read_field_of_files(paths, field, read, ok);
        for (size_t i = 0; i < paths.size() && values.size() < kFieldListLimit; ++i) {
            // An unreadable record gives the value before it again: a repeat, skipped.
            if (!ok[i]) continue;
            std::string value = rtrim(ltrim(read[i]));
            if (value.empty() || !seen.insert(value).second) continue;
            values.push_back(std::move(value));
        }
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
