// One draw of the order window's touch pad: window 1 at 1440 x 900, the keypad area 900 x 860,
// page 3 as 8 rows of 10 over 200 defined keys (so the next-keys arrow shows), every key with a
// price and a colour, 30 of them with pictures (300 x 300 JPEG files, decoded once and then
// drawn from the picture cache), as the order window's redraw draws it inside its batch.
//
// BM_PadDraw is the pad's part of the tap-to-line goal (median at most 10 ms for the whole
// release-to-line path): after a tap nothing the pad shows has changed, so its kept image is put
// back. BM_PadDrawFull draws every key each time (the first draw, or after a key or the page
// changed).
#include "touchkeys/touch_pad.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/tab_numbers.h"
#include "platform/app.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "touchkeys/touchkeys_state.h"

#include "offscreen_main.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kPage = 3;
constexpr int kArea = 100;

void picture_file(const std::string& name, int n) {
    const int port = platform::create_offscreen_port(300, 300);
    platform::set_port(port);
    platform::fill_rect(platform::make_rect(0, 0, 300, 300),
                        platform::RGBColor{uint16_t(2000 * n), 30000, uint16_t(65535 - 2000 * n)});
    platform::fill_rect(platform::make_rect(60, 60, 240, 240), platform::kWhite);
    std::string path;
    (void)folder_file_path(kPictureFolder, name, path);
    platform::save_port_image(port, path);
    platform::dispose_offscreen_port(port);
}

std::string key(int n) {
    std::string fields[31];
    fields[1] = "ID" + std::to_string(n);
    fields[2] = n % 3 == 0 ? "Cappuccino large " + std::to_string(n) : "Tea " + std::to_string(n);
    fields[3] = "      " + std::to_string(1 + n % 9) + ".50";
    fields[9] = std::to_string(2 + n % 10);
    fields[26] = n % 4 == 0 ? "11" : "0";
    fields[29] = "1";
    if (n % 7 == 0 && n / 7 < 30) fields[22] = "key-" + std::to_string(n / 7) + ".jpg";
    std::string k;
    for (int f = 1; f <= 30; ++f)
        k += fields[f] + '\t';
    return k;
}

void set_up() {
    static TempDatabase* db = nullptr;
    if (db) return;
    db = new TempDatabase;
    std::filesystem::create_directories(folder_path(kPictureFolder));
    for (int n = 0; n < 30; ++n)
        picture_file("key-" + std::to_string(n) + ".jpg", n);
    platform::create_window(1, platform::WindowKind::Document,
                            platform::make_rect(40, 0, 940, 1440), "Order");
    platform::show_window(1);
    platform::select_window(1);
    g_windowopen_A[1] = 1;
    gAT = kSalesOrderTab;
    const int L = kOrderControlsLayer;
    cell_at(kArea, 0, L) = 20;
    cell_at(kArea, 1, L) = 520;
    cell_at(kArea, 2, L) = 880;
    cell_at(kArea, 3, L) = 1420;
    const uint16_t look[6] = {52000, 56000, 62000, 0, 0, 0};
    for (int row = 0; row < 6; ++row)
        color_at(kArea, row, L) = look[row];
    wfield_at(kArea, 1, L) = 4; // rounded
    wfield_at(kArea, 4, L) = 13;
    font_at(kArea, 0, L) = int16_t(platform::kArialFont);
    font_at(kArea, 1, L) = 14;
    CFIndexSet(kTouchKeyList, kPage * 100 + 10, "8");
    CFIndexSet(kTouchKeyList, kPage * 100 + 11, "10");
    for (int n = 0; n < 200; ++n)
        CFIndexSet(kTouchKeyList, kPage * 100 + 20 + n, key(n));
    g_keypad_page = kPage;
    gTKWindow = 1;
}

void draw_pad() {
    platform::DrawingBatch batch;
    NewKeypad(20, kArea, 0, 20, kPage);
}

void BM_PadDraw(benchmark::State& state) {
    set_up();
    platform::set_port_window(1);
    draw_pad(); // the pictures are decoded once per run
    draw_pad(); // and the pad's image kept
    for (auto _ : state)
        draw_pad();
}
BENCHMARK(BM_PadDraw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PadDrawFull(benchmark::State& state) {
    set_up();
    platform::set_port_window(1);
    draw_pad();
    for (auto _ : state) {
        forget_pad_image();
        draw_pad();
    }
}
BENCHMARK(BM_PadDrawFull)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

OFFSCREEN_BENCHMARK_MAIN();
