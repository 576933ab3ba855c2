/*
 * Builds the small world the pad tests run in and gives them hands and eyes: SetUp makes a home,
 * folders, an empty key list and an order window, and the helpers write to and read from these. A
 * test stores its inputs with area, grid and put, then calls draw, which renders the page into
 * window 1 and leaves the key rectangles on plane 18. Only after that do cell and the pixel
 * readers have something to return. The state is the program's own globals, which are therefore
 * set to their defaults at both ends of a test.
 */
#include "touchkeys/touch_pad_fixture.h"

#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/globals.h"
#include "storage/cell_tables.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "support/cells.h"
#include "support/drawn.h"
#include "touchkeys/touch_pad.h"
#include "touchkeys/touchkeys_state.h"

#include <algorithm>
#include <filesystem>

namespace touch_pad_test {

using namespace platform;

void TouchPadTest::SetUp() {
    TempHome::SetUp();
    set_program_defaults();
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    // Dialogs are answered by the test from here on, so none can stop the run waiting for a
    // person.
    test_script_dialogs(true);
    test_clear_asked_dialogs();
    CFIndexClear(kTouchKeyList);
    std::filesystem::create_directories(folder_path(kPictureFolder));
    gAT = kSalesOrderTab;
    open_selling_window(1000, 700);
}

// Either window may be gone or never opened, so each is checked before closing. The base class
// comes last, after everything that lives in its home.
void TouchPadTest::TearDown() {
    for (int w : {kTouchKeySetupWindow, kSellingWindow})
        if (window_exists(w)) close_window(w);
    set_program_defaults();
    TempHome::TearDown();
}

void TouchPadTest::open_selling_window(int width, int height) {
    // A test may ask for another size in mid-course, and the window number has to be free before
    // it is created again.
    if (window_exists(kSellingWindow)) close_window(kSellingWindow);
    ASSERT_EQ(create_window(kSellingWindow, WindowKind::Document,
                            make_rect(40, 40, 40 + height, 40 + width), "Order"),
              0);
    show_window(kSellingWindow);
    select_window(kSellingWindow);
    g_windowopen_A[kSellingWindow] = kWindowOpen;
    set_port_window(kSellingWindow);
    set_back_color(kWhite);
    erase_rect(port_rect());
}

void TouchPadTest::area(const Rect& r, const AreaLook& look) {
    const int L = kOrderControlsLayer;
    place_cell(kArea, L, r, look.back, look.text);
    wfield_at(kArea, 1, L) = int16_t(look.shape);
    wfield_at(kArea, 4, L) = int16_t(look.box);
    wfield_at(kArea, 5, L) = int16_t(look.frame);
    // Font 0 in a look means Arial, so a test that names no font still gets a definite one.
    font_at(kArea, 0, L) = int16_t(look.font ? look.font : kArialFont);
    font_at(kArea, 1, L) = int16_t(look.size);
    font_at(kArea, 2, L) = int16_t(look.style);
}

// Absent fields still get their TAB, because a field is found by its position: {2, "Tea"} gives
// one TAB, Tea and 29 more TABs.
std::string TouchPadTest::key(const std::map<int, std::string>& fields) {
    std::string k;
    for (int f = 1; f <= 30; ++f) {
        auto it = fields.find(f);
        if (it != fields.end()) k += it->second;
        k += '\t';
    }
    return k;
}

void TouchPadTest::put(int32_t entry, const std::string& text) {
    CFIndexSet(kTouchKeyList, entry, text);
}

// Page 3 keeps its rows in entry 310 and its columns in entry 311.
void TouchPadTest::grid(int page, const std::string& rows, const std::string& columns) {
    put(page * 100 + 10, rows);
    put(page * 100 + 11, columns);
}

void TouchPadTest::draw(int page) {
    set_port_window(kSellingWindow);
    set_back_color(kWhite);
    // Wiped first, so that pixels of an earlier draw can't be mistaken for this one's.
    erase_rect(port_rect());
    g_keypad_page = int16_t(page);
    gTKWindow = 1;
    NewKeypad(20, kArea, 0, 20, int16_t(page));
}

Rect TouchPadTest::cell(int c) {
    return make_rect(cell_at(c, 0, kKeyPlane), cell_at(c, 1, kKeyPlane), cell_at(c, 2, kKeyPlane),
                     cell_at(c, 3, kKeyPlane));
}

RGBColor TouchPadTest::at(int x, int y, int port) { return drawn::colour_at(port, x, y); }

std::vector<RGBColor> TouchPadTest::pixels(const Rect& r, int port) {
    std::vector<RGBColor> out;
    // The right and bottom edges are not part of the rectangle, so two rectangles that touch share
    // no pixel.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            out.push_back(at(x, y, port));
    return out;
}

int TouchPadTest::count(const Rect& r, const RGBColor& colour, int port) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (at(x, y, port) == colour) ++n;
    return n;
}

int TouchPadTest::dark(const Rect& r, int port) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const RGBColor c = at(x, y, port);
            // The brightest channel decides, so a strong colour such as pure red isn't counted as
            // dark.
            if (std::max({c.red, c.green, c.blue}) < 8000) ++n;
        }
    return n;
}

// Paints an offscreen port and saves it; the extension in the name chooses the format. The port
// that was current is selected again at the end, so a test can make files between two draws.
void TouchPadTest::picture_file(const std::string& name, int width, int height,
                                const RGBColor& colour) {
    const int keep = current_port();
    const int port = create_offscreen_port(width, height);
    set_port(port);
    fill_rect(make_rect(0, 0, height, width), colour);
    std::string path;
    (void)folder_file_path(kPictureFolder, name, path); // where the new file goes
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(save_port_image(port, path));
    dispose_offscreen_port(port);
    set_port(keep);
}

} // namespace touch_pad_test
