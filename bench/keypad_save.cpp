// Saving the keypad file after the touch-key editor's OK: one key joined and stored, then the
// station-safe save (the file's lock, a fresh read, the merge of this station's changes, the
// atomic replace). The file ends at entry 100,000: 1,000 pages of 20 keys each, with their grid
// sizes, every category header and the last entry. Goal: 15 ms or less a save.
//
//   BM_EditorOkSave        nobody else wrote the file since this station's last save
//   BM_EditorOkSaveMerged  another station wrote it meanwhile: its keys are read and kept
//   BM_PlainListSave       the same list saved as a plain list file (no lock, no merge)
//
// Run with TMPDIR=/dev/shm for tmpfs; the default temporary folder is on disk.
#include "common/list_numbers.h"
#include "common/program_names.h"
#include "platform/files.h"
#include "platform/plist.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "touchkeys/keypad_file.h"

#include "program_main.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace {

TempDatabase& database() {
    static TempDatabase db;
    return db;
}

std::string key_text(long entry) {
    std::array<std::string, kKeyFields + 1> f{};
    f[1] = "ITEM-" + std::to_string(entry);
    f[2] = "Caffe latte, large " + std::to_string(entry);
    f[3] = "     3.50";
    f[9] = "4";
    f[21] = "   14    22";
    f[22] = "latte.png";
    f[29] = "1";
    std::string key;
    join_touchkey(f, key);
    return key;
}

void fill_keypad() {
    CFIndexClear(kTouchKeyList);
    for (long page = 1; page <= 1000; ++page) {
        const long base = page * 100;
        if (page >= 20) CFIndexSet(kTouchKeyList, base, "Category " + std::to_string(page) + "\t");
        CFIndexSet(kTouchKeyList, base + 10, "6");
        CFIndexSet(kTouchKeyList, base + 11, "5");
        for (long k = 20; k < 40; ++k)
            CFIndexSet(kTouchKeyList, base + k, key_text(base + k));
    }
    CFIndexSet(kTouchKeyList, 100000, key_text(100000));
}

void setup() {
    database();
    gKeyPad_A[1] = "Keypad";
    gKP = 1;
    fill_keypad();
    if (write_keypad_whole("Keypad") != 0) std::abort();
    if (load_keypad(1) != 0) std::abort();
}

void BM_EditorOkSave(benchmark::State& state) {
    setup();
    long n = 0;
    for (auto _ : state) {
        const long entry = 120 + (n++ % 20);
        CFIndexSet(kTouchKeyList, entry, key_text(entry + n));
        if (save_keypad() != 0) state.SkipWithError("save failed");
    }
    state.counters["entries"] = double(CFIndexCount(kTouchKeyList) - 1);
}
BENCHMARK(BM_EditorOkSave)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_EditorOkSaveMerged(benchmark::State& state) {
    setup();
    std::string path;
    (void)folder_file_path(g_windowlayout_folder, "Keypad", path);
    std::vector<std::string> other = gStringList_A[kTouchKeyList];
    long n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        other[500] = key_text(500 + n); // another station's key
        (void)platform::replace_file(path, platform::plist_write_strings(other));
        state.ResumeTiming();
        const long entry = 120 + (n++ % 20);
        CFIndexSet(kTouchKeyList, entry, key_text(entry + n));
        if (save_keypad() != 0) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_EditorOkSaveMerged)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PlainListSave(benchmark::State& state) {
    setup();
    long n = 0;
    for (auto _ : state) {
        const long entry = 120 + (n++ % 20);
        CFIndexSet(kTouchKeyList, entry, key_text(entry + n));
        if (save_list(kTouchKeyList, "Keypad", g_windowlayout_folder) != 0)
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_PlainListSave)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

PROGRAM_BENCHMARK_MAIN();
