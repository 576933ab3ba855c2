/*
 * Writes record files through a scratch list and the program's own save, builds and picks apart
 * tab-separated records, and sets file times back so that a later write shows as a change.
 */
#include "support/records.h"

#include "common/folder_numbers.h"
#include "platform/testing.h"
#include "records/record_save.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

std::string record_field(const std::string& record, int k) {
    size_t start = 0;
    for (int n = 1; n < k; ++n) {
        size_t tab = record.find('\t', start);
        // Too few tabs means there is no field k: for k = 3 in a record of two fields the second
        // search finds no tab, and the result is empty.
        if (tab == std::string::npos) return {};
        start = tab + 1;
    }
    size_t end = record.find_first_of("\t\r", start);
    return record.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string line_record(std::initializer_list<std::pair<int, std::string>> fields) {
    // Index 0 is unused so that field k sits at f[k]; a k above 20 would write past the array.
    std::string f[21];
    for (const auto& [k, text] : fields)
        f[k] = text;
    std::string out;
    for (int k = 1; k <= 20; ++k)
        out += f[k] + "\t";
    return out + "\r";
}

void save_record(int folder, const std::string& id, const Fields& fields) {
    constexpr int kScratch = 9;
    CFIndexClear(kScratch);
    for (const auto& [k, text] : fields)
        CFIndexSet(kScratch, k, text);
    ASSERT_EQ(save_list(kScratch, id, folder), 0);
    CFIndexClear(kScratch);
}

void item_rows_in_step_a_while_ago(const std::string& id) {
    // UTIME_OMIT leaves the access time alone; only the modification time moves back.
    const struct timespec before[2] = {{0, UTIME_OMIT}, {time(nullptr) - 10, 0}};
    for (const std::string& path : {folder_path(kItemFolder) + "/" + id, folder_path(kItemFolder)})
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), before, 0), 0);
    ASSERT_EQ(load_record_cache(1), 0);
    platform::test_advance_ticks(1000);
    record_caches_idle();
}
