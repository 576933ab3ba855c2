// The special items list built from all items at shop size: 100,000 item records of about 2 KB,
// 1,000 of them on sale, with the progress window up and window 89 drawn with its list.
//
// Goal: 4 s or less (warm disk cache).
#include "records/special_pricing.h"

#include "platform/app.h"
#include "platform/plist.h"
#include "platform/windows.h"
#include "storage/folders.h"
#include "storage/record_cache.h"

#include "offscreen_main.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 100000;
constexpr int kOnSaleEvery = 100; // 1,000 items on sale

std::string item_key(int n) {
    char key[16];
    std::snprintf(key, sizeof key, "I%06d", n);
    return key;
}

// An item record of about 2 KB: 60 fields filled, a few history lines.
std::vector<std::string> record(int n) {
    std::vector<std::string> fields(521);
    fields[1] = item_key(n);
    fields[2] = "Item description number " + std::to_string(n);
    fields[3] = " " + std::to_string(n % 100) + ".95";
    for (int k = 4; k <= 60; ++k)
        fields[size_t(k)] = "text of field " + std::to_string(k);
    fields[15] = "Retail";
    fields[29] = "1";
    fields[84] = n % kOnSaleEvery == 0 ? " 7.50" : "";
    fields[86] = n % kOnSaleEvery == 0 ? "Summer sale" : "";
    for (int k = 500; k <= 505; ++k)
        fields[size_t(k)] = "I000001\tManual\t 0\t 0\t\tReceive\t\t\t 1\tANN\t1\t21-Receive Item\t";
    return fields;
}

struct Shop : TempDatabase {
    Shop() {
        const std::string dir = folder_path(kItemFolder);
        for (int n = 1; n <= kItems; ++n) {
            const std::string bytes = platform::plist_write_strings(record(n));
            std::FILE* f = std::fopen((dir + "/" + item_key(n)).c_str(), "wb");
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        searchfolder(0, kItemFolder, 1); // the rows; also warms the disk cache
    }
};

void BM_InitSpecialPricing(benchmark::State& state) {
    static Shop shop;
    for (auto _ : state) {
        Init_specialpricing();
        platform::close_window(89);
    }
    if (g_special_items != kItems / kOnSaleEvery) state.SkipWithError("wrong number listed");
    state.counters["listed"] = double(g_special_items);
}
BENCHMARK(BM_InitSpecialPricing)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

OFFSCREEN_BENCHMARK_MAIN();
