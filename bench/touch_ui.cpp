// The touch screen's speed goals:
//
// BM_PadWindowRedraw: window 18 at 900 x 600 showing page 10 as 5 rows of 8 keys (about 89 pixels
// tall), 30 of them with pictures (JPEG, PNG, PDF and one 12-megapixel photo): the redraw after
// a touch, drawnewkeypad(0), once the first draw has decoded every picture. Goal: at most 4 ms,
// decoding nothing.
// BM_ImageWell: the item finder's picture, ShowOldPicture in image-well mode, of a 12-megapixel
// JPEG after the first display. Goal: at most 3 ms.
// BM_KeyboardKey: a key of the on-screen keyboard, from the press to the field showing its
// character. Goal: at most 2 ms.
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "touchkeys/floating_toolbar.h"
#include "touchkeys/on_screen_keyboards.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/record_pictures.h"
#include "touchkeys/touch_pad.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

#include "offscreen_main.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Page n's entries in the touch key list start at n * 100, so this page's settings and keys sit
// from 1000 on.
constexpr int kPage = 10;
constexpr int kFinderWindow = 21;
constexpr int kWell = 1140;

std::string picture_path(const std::string& name) {
    std::string path;
    (void)folder_file_path(kPictureFolder, name, path);
    return path;
}

// Only the name's extension tells a JPEG from a PNG here, as the drawing and the save call are the
// same for both. Rectangles take top, left, bottom, right, so height comes before width.
void bitmap_file(const std::string& name, int width, int height, int n) {
    const int port = platform::create_offscreen_port(width, height);
    platform::set_port(port);
    // n must stay at 32 or below: 2000 * 32 is 64000, while 33 would wrap the 16-bit red and blue.
    // The callers pass 1 to 29, each giving its own colour.
    platform::fill_rect(platform::make_rect(0, 0, height, width),
                        platform::RGBColor{uint16_t(2000 * n), 30000, uint16_t(65535 - 2000 * n)});
    platform::fill_rect(platform::make_rect(height / 5, width / 5, height * 4 / 5, width * 4 / 5),
                        platform::kWhite);
    platform::save_port_image(port, picture_path(name));
    platform::dispose_offscreen_port(port);
}

// A one-page PDF with a filled square, written by hand.
void pdf_file(const std::string& name) {
    const std::string content = "0.2 0.5 0.9 rg 20 20 160 160 re f\n";
    std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
    };
    // The text is built in file order because the cross-reference table needs the byte offset of
    // every object. The header is 9 bytes, so object 1 is entered as 0000000009.
    std::string pdf = "%PDF-1.4\n";
    std::string xref = "xref\n0 5\n0000000000 65535 f \n";
    for (int i = 0; i < 4; ++i) {
        char offset[32];
        // The offset is the length so far, so it must be taken before the object is appended. Each
        // entry has to be exactly 20 bytes, which the ten-digit padding and the space before the
        // newline give.
        std::snprintf(offset, sizeof offset, "%010zu 00000 n \n", pdf.size());
        xref += offset;
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    // Taken before the table is appended, so it is the position of the word xref, which startxref
    // must name.
    const size_t start = pdf.size();
    pdf += xref + "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(start) +
           "\n%%EOF\n";
    // Binary mode keeps each newline one byte, so the recorded offsets stay true on disk.
    std::ofstream(picture_path(name), std::ios::binary) << pdf;
}

// Builds one key's list entry: fields 1 to 30, each ended by a tab. Empty fields keep their tab
// too, so a field's position gives its number; fields[0] is not written.
std::string key(int n) {
    std::string fields[31];
    fields[1] = "ID" + std::to_string(n);
    fields[2] = "Key " + std::to_string(n);
    fields[3] = "      " + std::to_string(1 + n % 9) + ".50";
    fields[9] = std::to_string(2 + n % 10);
    fields[29] = "1";
    if (n < 30) {
        const char* kinds[] = {".jpg", ".png", ".pdf"};
        // Must agree with the files set_up writes: key 0 takes the photo, then 1 is .png, 2 is
        // .pdf, 3 is .jpg and so on. Keys 30 to 39 have no picture.
        fields[22] = n == 0 ? "photo.jpg" : "key-" + std::to_string(n) + kinds[n % 3];
    }
    std::string k;
    for (int f = 1; f <= 30; ++f)
        k += fields[f] + '\t';
    return k;
}

// Also the mark that set_up has run; the folder has to outlive each benchmark that reads pictures
// from it.
TempDatabase* g_db = nullptr;

// Called at the start of every benchmark, which repetitions enter again, so only the first call
// does the work.
void set_up() {
    if (g_db) return;
    g_db = new TempDatabase;
    std::filesystem::create_directories(folder_path(kPictureFolder));
    bitmap_file("photo.jpg", 4000, 3000, 1); // 12 megapixels
    // Starts at 1 because key 0 uses the photo. The remainder picks the same kind as in key(): 2
    // for PDF, 0 for JPEG, 1 for PNG.
    for (int n = 1; n < 30; ++n) {
        const std::string stem = "key-" + std::to_string(n);
        if (n % 3 == 2)
            pdf_file(stem + ".pdf");
        else
            bitmap_file(stem + (n % 3 == 0 ? ".jpg" : ".png"), 300, 300, n);
    }
    const int L = kOrderControlsLayer;
    const uint16_t look[6] = {52000, 56000, 62000, 0, 0, 0};
    for (int row = 0; row < 6; ++row)
        color_at(75, row, L) = look[row];
    font_at(75, 0, L) = int16_t(platform::kArialFont);
    font_at(75, 1, L) = 14;
    CFIndexSet(kTouchKeyList, kPage * 100 + 10, "5");
    CFIndexSet(kTouchKeyList, kPage * 100 + 11, "8");
    // Forty keys fill the 5 by 8 grid, in entries 1030 to 1069.
    for (int n = 0; n < 40; ++n)
        CFIndexSet(kTouchKeyList, kPage * 100 + 30 + n, key(n));
}

void BM_PadWindowRedraw(benchmark::State& state) {
    set_up();
    g_department_touchpad = kPage;
    TouchPad();
    platform::size_window(kTouchPadWindow, 900, 600);
    // Both draws stay outside the loop, so the decoding they cause is not timed and the loop
    // measures repeat draws only.
    drawnewkeypad(1);
    drawnewkeypad(0);
    for (auto _ : state)
        drawnewkeypad(0);
    // Read after the loop, so these describe the grid last drawn and show whether the time belongs
    // to the intended layout.
    state.counters["rows"] = last_pad_grid().rows;
    state.counters["key_height"] = last_pad_grid().key_height;
}
BENCHMARK(BM_PadWindowRedraw)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ImageWell(benchmark::State& state) {
    set_up();
    // The window outlives the function, so a repetition finds it and does not create it twice.
    if (!platform::window_exists(kFinderWindow)) {
        platform::create_window(kFinderWindow, platform::WindowKind::Document,
                                platform::make_rect(60, 60, 660, 960), "Find Item");
        platform::create_control(kFinderWindow, kWell, platform::ControlKind::ImageWell,
                                 platform::make_rect(40, 500, 340, 860));
        platform::show_window(kFinderWindow);
    }
    platform::set_port_window(kFinderWindow);
    const int16_t layer = 21, cell = 99;
    // The same rectangle as the image well's, top 40, left 500, bottom 340, right 860; change both
    // together.
    cell_at(cell, 0, layer) = 40;
    cell_at(cell, 1, layer) = 500;
    cell_at(cell, 2, layer) = 340;
    cell_at(cell, 3, layer) = 860;
    ShowOldPicture(10, kWell, "photo.jpg", kPictureFolder, cell, layer);
    for (auto _ : state) {
        ShowOldPicture(10, kWell, "photo.jpg", kPictureFolder, cell, layer);
        // Pumped inside the timed loop, so event work left by the display counts towards the time.
        platform::test_pump_events();
    }
}
BENCHMARK(BM_ImageWell)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_KeyboardKey(benchmark::State& state) {
    set_up();
    constexpr int kField = 504;
    if (!platform::window_exists(kFindWindow)) {
        platform::create_window(kFindWindow, platform::WindowKind::Document,
                                platform::make_rect(100, 50, 400, 650), "Find");
        platform::create_control(kFindWindow, kField, platform::ControlKind::EditText,
                                 platform::make_rect(20, 20, 42, 300));
        platform::show_window(kFindWindow);
        platform::select_window(kFindWindow);
        g_windowopen_A[kFindWindow] = kWindowOpen;
        // Passes a press in the keyboard window on to the keyboard code; actions from other
        // windows are ignored.
        platform::set_control_action_handler([](int window, int control) {
            if (window == kKeyboardWindow) onscreen_keyboard(control, 0);
        });
        g_keyboard_on = 1;
        FloatingWindow(kKeyboardWindow);
    }
    // Read once the keyboard window has been opened. This control is the key expected to type q,
    // and its centre is where each click lands.
    const platform::Rect k = platform::control_bounds(kKeyboardWindow, 3901);
    platform::test_pump_events();
    for (auto _ : state) {
        // Emptied every round, so the check below sees this press's character alone and not a
        // growing row of them.
        platform::set_control_text(kFindWindow, kField, "");
        g_keyboardtext = 1;
        platform::test_click(kKeyboardWindow, (k.left + k.right) / 2, (k.top + k.bottom) / 2);
        // A press that types nothing would look very fast, so it is reported as an error instead
        // of a time.
        if (platform::control_text(kFindWindow, kField) != "q") state.SkipWithError("no key");
    }
}
BENCHMARK(BM_KeyboardKey)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

OFFSCREEN_BENCHMARK_MAIN();
