// The record caches at shop size: 100,000 item records and 20,000 contacts.
//
// Goals: rebuilding the item table by scanning the record files at 30,000 files a second or
// more (warm disk cache), reported beside a plain listing and read of the same files on one
// thread (the scan parses on several); loading both cache files within 1.2 times a plain mapping
// of the same files with each page read (counter vs_plain; both are timed in the same loop); a
// key lookup in 10 us or less at 100,000 items.
#include "storage/record_cache.h"

#include "platform/files.h"
#include "platform/plist.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"

#include "program_main.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kItems = 100000;
constexpr int kContacts = 20000;

std::string item_key(int n) {
    char key[16];
    std::snprintf(key, sizeof key, "I%06d", n);
    return key;
}

// A record as the record windows save it: about 40 fields filled, the rest empty.
std::vector<std::string> record(const std::string& key, int n, bool contact) {
    std::vector<std::string> fields(101);
    fields[1] = key;
    fields[2] = (contact ? "Customer name " : "Item description number ") + std::to_string(n);
    fields[3] = " " + std::to_string(n % 100) + ".95";
    fields[4] = " " + std::to_string(n % 37) + ".50";
    for (int k = 5; k <= 40; ++k)
        fields[size_t(k)] = "text of field " + std::to_string(k);
    if (contact) {
        fields[12] = n % 500 == 0 ? "Clerk" : "Retail";
        fields[13] = n % 500 == 0 ? "Employee" : "Customer";
    }
    return fields;
}

void write_records(int folder, int count, bool contact) {
    std::string dir = folder_path(folder);
    for (int n = 1; n <= count; ++n) {
        std::string key = contact ? "C" + item_key(n).substr(1) : item_key(n);
        std::string bytes = platform::plist_write_strings(record(key, n, contact));
        std::FILE* f = std::fopen((dir + "/" + key).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

struct ShopDatabase : TempDatabase {
    ShopDatabase() {
        write_records(kItemFolder, kItems, false);
        write_records(kContactFolder, kContacts, true);
        g_dbformat_A[3] = 1; // a money column, as shops set it
        searchfolder(0, kContactFolder, 1);
        searchfolder(0, kItemFolder, 1); // also warms the disk cache
    }
};

ShopDatabase& shop() {
    static ShopDatabase db;
    return db;
}

// The plain anchor of a rebuild: the folder listed and every file read whole, nothing parsed.
void plain_read_folder(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    std::vector<char> buf(64 * 1024);
    while (dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.') continue;
        int fd = ::openat(::dirfd(d), e->d_name, O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        while (::read(fd, buf.data(), buf.size()) > 0) {
        }
        ::close(fd);
    }
    ::closedir(d);
}

void BM_ScanItemFolder(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    shop();
    Clock::duration scanning{}, plain{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        searchfolder(0, kItemFolder, 1);
        auto t1 = Clock::now();
        plain_read_folder(folder_path(kItemFolder));
        auto t2 = Clock::now();
        scanning += t1 - t0;
        plain += t2 - t1;
    }
    if (DBCount(1) != kItems) state.SkipWithError("not every record became a row");
    double n = double(state.iterations()) * kItems;
    state.counters["files_per_s"] = n / std::chrono::duration<double>(scanning).count();
    state.counters["plain_per_s"] = n / std::chrono::duration<double>(plain).count();
    state.counters["vs_plain"] = double(scanning.count()) / double(plain.count());
}
BENCHMARK(BM_ScanItemFolder)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The plain anchor: the file mapped as the load maps it, each of its pages read once (a sum of
// one byte a page), and unmapped; nothing else.
void plain_map(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    void* at = size > 0 ? ::mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    ::close(fd);
    if (at == MAP_FAILED) return;
    const auto* bytes = static_cast<const unsigned char*>(at);
    const long page = ::sysconf(_SC_PAGESIZE);
    unsigned sum = 0;
    for (off_t k = 0; k < size; k += page)
        sum += bytes[k];
    benchmark::DoNotOptimize(sum);
    ::munmap(at, size_t(size));
}

void BM_LoadItemAndContactCaches(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    shop();
    std::string items, contacts;
    if (folder_file_path(5, gdynamicItem, items) != 0 ||
        folder_file_path(5, gdynamicContact, contacts) != 0)
        return state.SkipWithError("no cache files");
    Clock::duration loading{}, plain{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        init_dynamic_arrays();
        read_items(gdynamicItem);
        read_contacts(gdynamicContact);
        benchmark::DoNotOptimize(itemRecord(item_key(kItems))); // the index is ready too
        auto t1 = Clock::now();
        plain_map(items);
        plain_map(contacts);
        auto t2 = Clock::now();
        loading += t1 - t0;
        plain += t2 - t1;
    }
    if (DBCount(1) != kItems || DBCount(2) != kContacts)
        state.SkipWithError("tables did not load whole");
    double n = double(state.iterations());
    state.counters["load_ms"] = 1000 * std::chrono::duration<double>(loading).count() / n;
    state.counters["plain_ms"] = 1000 * std::chrono::duration<double>(plain).count() / n;
    state.counters["vs_plain"] = double(loading.count()) / double(plain.count());
}
BENCHMARK(BM_LoadItemAndContactCaches)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_FindItemByKey(benchmark::State& state) {
    shop();
    if (DBCount(1) != kItems) read_items(gdynamicItem);
    int n = 0;
    for (auto _ : state) {
        n = n % kItems + 7919;
        std::string key = item_key(n % kItems + 1);
        key[0] = 'i'; // lookups ignore case
        benchmark::DoNotOptimize(itemRecord(key));
    }
}
BENCHMARK(BM_FindItemByKey)->Unit(benchmark::kMicrosecond);

void BM_FindMissingKey(benchmark::State& state) {
    shop();
    if (DBCount(1) != kItems) read_items(gdynamicItem);
    for (auto _ : state)
        benchmark::DoNotOptimize(itemRecord("NO SUCH ITEM"));
}
BENCHMARK(BM_FindMissingKey)->Unit(benchmark::kMicrosecond);

} // namespace

PROGRAM_BENCHMARK_MAIN();
