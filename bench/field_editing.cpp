// Typing into the item window at shop size: 100,000 item records, an 80-cell item layout with
// the record's picture, and the item at row 50,000 carrying 1,000 history lines and auto-pricing
// (prices 2-4 follow price 1).
//
// Goals: a key typed into the edit field (control 99) at most 100 us of program time (the key
// through the program's key handling and filter into the field; no redraw or save per key); Tab
// from price 1 at most 20 ms (the edit's end with auto-pricing, the locked save, the one redraw
// and the next field opened).
#include "records/field_editing.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "drawer/edit_mode.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "platform/plist.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "records/record_save.h"
#include "records/record_windows.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 100000;
constexpr int kShownRow = 50000;
constexpr int kHistoryLines = 1000;
// Auto-pricing on, prices follow price 1, prices 2-4 at 10, 20 and 30 % off.
const std::string kAutoPricing = "00000000100010010203000000000000000000000000000000";

std::string item_key(int n) {
    char key[16];
    std::snprintf(key, sizeof key, "I%06d", n);
    return key;
}

void write_items() {
    const std::string dir = folder_path(kItemFolder);
    for (int n = 1; n <= kItems; ++n) {
        std::vector<std::string> fields(n == kShownRow ? 500 + kHistoryLines : 101);
        fields[1] = item_key(n);
        fields[2] = "Item description number " + std::to_string(n);
        fields[3] = " " + std::to_string(n % 100) + ".95";
        fields[9] = " " + std::to_string(n % 40);
        fields[39] = "item.png";
        for (int k = 10; k <= 60; ++k)
            fields[size_t(k)] = "text of field " + std::to_string(k);
        if (n == kShownRow) fields[403] = kAutoPricing;
        if (n == kShownRow)
            for (int h = 0; h < kHistoryLines; ++h)
                fields[size_t(500 + h)] = "10-Sell\tItem\t 3.95\t 3.95\t\t_SALES\t\t\t 1\tAnn\t1\t"
                                          "10-Sell\t\t 3786543210\t" +
                                          std::to_string(h) + "\t\t\t\t\t\r";
        const std::string bytes = platform::plist_write_strings(fields);
        std::FILE* f = std::fopen((dir + "/" + fields[1]).c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

void cell(int c, int layer, int top, int left, int bottom, int right, int format = 0) {
    cell_at(c, 0, layer) = int16_t(top);
    cell_at(c, 1, layer) = int16_t(left);
    cell_at(c, 2, layer) = int16_t(bottom);
    cell_at(c, 3, layer) = int16_t(right);
    for (int row = 0; row < 3; ++row) {
        color_at(c, row, layer) = 64000;
        color_at(c, row + 3, layer) = 6000;
    }
    wfield_at(c, 0, layer) = 1;
    wfield_at(c, 2, layer) = 1;
    wfield_at(c, 3, layer) = int16_t(format);
    font_at(c, 0, layer) = int16_t(platform::kArialFont);
    font_at(c, 1, layer) = 13;
}

struct Setup {
    TempDatabase db;
    Setup() {
        set_program_defaults();
        (void)MakeFolderRefs(kStartDocuments);
        platform::test_set_screen_size(1440, 900);
        write_items();
        searchfolder(0, kItemFolder, 0);
        // The item picture.
        std::string path;
        (void)folder_file_path(kPictureFolder, "item.png", path);
        const int port = platform::create_offscreen_port(400, 300);
        platform::set_port(port);
        platform::fill_rect(platform::port_rect(), platform::RGBColor{4000, 40000, 42000});
        platform::save_port_image(port, path);
        platform::dispose_offscreen_port(port);
        // 80 data cells with their labels, the picture cell and 10 buttons.
        g_totalfields = 100;
        cell(75, 1, 0, 0, 0, 0);
        int placed = 0;
        for (int c = 1; c <= 100 && placed < 80; ++c) {
            if (c == 39 || c == 35 || c == 36 || c == 41 || c == 42 || c == 75) continue;
            const int col = placed % 4, row = placed / 4;
            cell(c, 1, 20 + row * 26, 20 + col * 200, 42 + row * 26, 200 + col * 200,
                 c == 3   ? 3
                 : c == 9 ? 4
                          : 0);
            set_field_label(c, 1, "Field " + std::to_string(c));
            ++placed;
        }
        cell(39, 1, 20, 830, 320, 1230, 2);
        for (int b = 1; b <= 10; ++b) {
            cell(b, 11, 560 + (b - 1) / 5 * 50, 20 + (b - 1) % 5 * 150, 600 + (b - 1) / 5 * 50,
                 160 + (b - 1) % 5 * 150);
            set_field_label(b, 11, "Button " + std::to_string(b));
        }
        gEM = 1;
        gAT = kItemsTab;
        platform::install_event_filter();
        install_vectors();
        g_last_record_A[1] = kShownRow;
        MakeItemWindow();
        platform::test_pump_events(50);
    }
};

Setup& setup() {
    static auto s = std::make_unique<Setup>();
    return *s;
}

void BM_KeyIntoEditField(benchmark::State& state) {
    setup();
    EditField(2);
    int typed = 0;
    for (auto _ : state) {
        platform::test_press_key(kItemsWindow, 'x');
        if (++typed % 100 == 0) {
            state.PauseTiming();
            platform::set_control_text(kItemsWindow, kEditFieldControl, "");
            state.ResumeTiming();
        }
    }
    ClearEdit(kItemsWindow, 0);
}
BENCHMARK(BM_KeyIntoEditField)->Unit(benchmark::kMicrosecond);

void BM_TabFromPrice1(benchmark::State& state) {
    setup();
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EditField(3);
        platform::set_control_text(kItemsWindow, kEditFieldControl, std::to_string(10 + ++k % 50));
        state.ResumeTiming();
        platform::test_press_key(kItemsWindow, 9);
        state.PauseTiming();
        ClearEdit(kItemsWindow, 0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TabFromPrice1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::app_init(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
