// Pictures of the touch screen as a person sees it, saved as PNG files into the folder named by
// LORVIK_SHOT_DIR (run under a virtual X display to see the floating windows over the others);
// without it everything is still drawn and nothing is saved.
#include "common/open_order.h"
#include "common/toolbar_state.h"
#include "touchkeys/touch_pad_fixture.h"

#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/screens.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/preferences.h"
#include "touchkeys/floating_toolbar.h"
#include "touchkeys/on_screen_keyboards.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/record_pictures.h"
#include "touchkeys/touch_pad.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

#include <cstdlib>
#include <filesystem>

namespace touch_pad_test {
namespace {

using platform::make_rect;
using platform::Rect;
using platform::RGBColor;

// Fixture for tests whose product is a picture: each one sets up globals and table cells, has the
// program draw its windows, and saves them through save_window or save_screen. Few things are
// asserted, so a run without the folder mostly shows that the drawing code runs through.
class TouchUiScreenshots : public TouchPadTest {
protected:
    void TearDown() override {
        // The windows go first, while the base fixture's state is still there; a test opens only
        // some of them, hence the check for each.
        for (int w : {kKeyboardWindow, kFloatingToolbarWindow, kFindWindow, kTouchPadWindow})
            if (platform::window_exists(w)) platform::close_window(w);
        // These flags are kept apart from the platform's windows, and the keyboard test sets one
        // by hand, so they are reset for each window whether or not it was open.
        for (int w : {kKeyboardWindow, kFloatingToolbarWindow, kFindWindow, kTouchPadWindow})
            g_windowopen_A[w] = kWindowClosed;
        forget_cached_pictures();
        TouchPadTest::TearDown();
    }
    // An unset and an empty variable both give an empty string, which the save methods take as "do
    // not save". Otherwise a slash is added so that a name can be appended directly: "shots" gives
    // "shots/". The folder itself is not created here.
    static std::string dir() {
        const char* d = std::getenv("LORVIK_SHOT_DIR");
        return d && *d ? std::string(d) + "/" : std::string();
    }
    void save_window(int window, const std::string& name) {
        // Events are pumped before the folder is looked at, so pending drawing is carried out in a
        // run that saves nothing too.
        platform::test_pump_events(100);
        if (!dir().empty()) {
            EXPECT_TRUE(platform::test_save_window_png(window, dir() + name));
        }
    }
    void save_screen(const std::string& name) {
        // A picture of the whole screen takes in several windows, so it gets a longer pump than a
        // single window does.
        platform::test_pump_events(300);
        if (!dir().empty()) {
            EXPECT_TRUE(platform::test_save_screen_png(dir() + name));
        }
    }
    // A picture file: a coloured disc on white.
    void disc_file(int folder, const std::string& name, const RGBColor& colour) {
        // Drawing goes to the current port, a global setting. The caller's port is remembered and
        // put back at the end, or later drawing would aim at a port already disposed of.
        const int keep = platform::current_port();
        const int port = platform::create_offscreen_port(160, 160);
        platform::set_port(port);
        platform::fill_rect(make_rect(0, 0, 160, 160), kWhite);
        platform::set_fore_color(colour);
        platform::paint_oval(make_rect(20, 20, 140, 140));
        platform::save_port_image(port, folder_path(folder) + "/" + name);
        platform::dispose_offscreen_port(port);
        platform::set_port(keep);
    }
    static int screen_width() { return platform::screen_frame(0).width(); }
};

TEST_F(TouchUiScreenshots, Window18WithPictures) {
    const RGBColor discs[] = {{65535, 30000, 0}, {0, 40000, 10000}, {40000, 0, 50000}};
    for (int n = 0; n < 3; ++n)
        disc_file(kPictureFolder, "pad-" + std::to_string(n) + ".png", discs[n]);
    const int L = kOrderControlsLayer;
    // Colour parts run to 65535 but the cells are signed 16-bit, so the cast keeps the bits and
    // not the value: 52000 is stored as -13536.
    const uint16_t look[6] = {52000, 56000, 62000, 0, 0, 0};
    for (int row = 0; row < 6; ++row)
        color_at(75, row, L) = int16_t(look[row]);
    font_at(75, 0, L) = int16_t(platform::kArialFont);
    font_at(75, 1, L) = 14;
    wfield_at(75, 1, L) = 4;
    grid(10, "5", "8");
    const char* names[] = {"Espresso", "Latte",  "Mocha", "Tea",   "Chai",  "Scone",
                           "Bagel",    "Muffin", "Soup",  "Salad", "Water", "Juice"};
    // Forty keys fill the 5 by 8 grid. An entry number is page * 100 + position, so page 10 gets
    // entries 1030 to 1069, positions 30 to 69.
    for (int n = 0; n < 40; ++n) {
        std::map<int, std::string> fields = {
            {2, names[n % 12]}, {3, "      3.50"}, {9, std::to_string(2 + n % 10)}, {29, "1"}};
        // Every third key has a picture, and the three files take turns: n = 0, 3, 6 give pad-0,
        // pad-1, pad-2, and n = 9 starts again at pad-0.
        if (n % 3 == 0) fields[22] = "pad-" + std::to_string(n % 9 / 3) + ".png";
        put(1030 + n, key(fields));
    }
    g_department_touchpad = 10;
    g_itemqty = "1";
    TouchPad();
    platform::size_window(kTouchPadWindow, 900, 600);
    // The pad was first drawn at the window's opening size; it is drawn again after the resize so
    // that the picture shows it at 900 by 600.
    drawnewkeypad(1);
    save_window(kTouchPadWindow, "touchpad-window18.png");
}

TEST_F(TouchUiScreenshots, BothKeyboardsOverAWindowWithAFocusedField) {
    ASSERT_EQ(platform::create_window(kFindWindow, platform::WindowKind::Document,
                                      make_rect(120, 80, 360, 700), "Find"),
              0);
    platform::create_control(kFindWindow, 504, platform::ControlKind::EditText,
                             make_rect(40, 30, 64, 400), "cappu");
    platform::show_window(kFindWindow);
    platform::select_window(kFindWindow);
    // The keyboards are shown over a window whose text field has the focus, so the picture also
    // tells whether that field still looks focused beneath them.
    platform::set_keyboard_focus(kFindWindow, 504);
    g_windowopen_A[kFindWindow] = kWindowOpen;
    for (int type : {0, 1}) {
        // The switches and colours are set afresh for each type, so the second picture does not
        // depend on what the first pass left in them.
        g_keyboard_on = 1;
        g_keyboard_type = int16_t(type);
        color_at(39, 0, 0) = int16_t(50000);
        color_at(39, 1, 0) = int16_t(52000);
        color_at(39, 2, 0) = int16_t(56000);
        color_at(39, 5, 0) = 95;
        // The call is made in a pair around each picture: after the first the keyboard window must
        // exist, and the second ends the pass before the next type is set up.
        FloatingWindow(kKeyboardWindow);
        ASSERT_TRUE(platform::window_exists(kKeyboardWindow));
        // The screen width is part of the name, so runs on displays of different widths can save
        // into one folder without overwriting each other.
        save_screen(std::string(type == 0 ? "keyboard-qwerty-" : "keyboard-numberpad-") +
                    std::to_string(screen_width()) + ".png");
        FloatingWindow(kKeyboardWindow);
    }
}

TEST_F(TouchUiScreenshots, TheFloatingToolbarInBothOrientations) {
    // The button slots are filled from index 1: slot 1 gets the first floating button and slot 10
    // the one nine numbers later.
    for (int p = 1; p <= 10; ++p)
        gTBarray_A[size_t(p)] = int16_t(kFirstFloatingButton + p - 1);
    g_pref_A[kPrefToolbarIcons] = 2;
    for (int orientation : {0, 1}) {
        gTBorientation = int16_t(orientation);
        // The cells are written on each pass so that both orientations start from the same
        // numbers.
        cell_at(41, 0, 0) = 120;
        cell_at(41, 1, 0) = 60;
        cell_at(41, 3, 0) = 900;
        TBIcons();
        save_screen(orientation == 1 ? "toolbar-vertical.png" : "toolbar-horizontal.png");
        save_window(kFloatingToolbarWindow, orientation == 1 ? "toolbar-vertical-window.png"
                                                             : "toolbar-horizontal-window.png");
        TBIcons();
    }
}

TEST_F(TouchUiScreenshots, AnImageWellAndPictureCellsOneMissing) {
    open_selling_window(900, 500);
    // The background colour must be set before the erase, which paints with it; the tint makes the
    // edges of the pictures and cells visible.
    platform::set_back_color(RGBColor{60000, 61000, 63000});
    platform::erase_rect(platform::port_rect());
    disc_file(kPictureFolder, "photo.png", RGBColor{65535, 30000, 0});
    disc_file(kIconFolder, "item-01.jpg", RGBColor{0, 40000, 10000});
    disc_file(kIconFolder, "item-02.jpg", RGBColor{40000, 0, 50000});
    // The program's own placeholder, when the resources are there.
    const std::string missing = folder_path(kResourcesFolder) + "/_missing.jpg";
    if (!std::filesystem::exists(missing)) {
        // The folder is made first because copy_file does not create it; copy_file also throws
        // when the target exists, which the check above prevents.
        std::filesystem::create_directories(folder_path(kResourcesFolder));
        std::filesystem::copy_file(std::string(LORVIK_SOURCE_DIR) + "/resources/_missing.jpg",
                                   missing);
    }
    platform::create_control(kSellingWindow, 1140, platform::ControlKind::ImageWell,
                             make_rect(40, 520, 340, 860));
    platform::set_port_window(kSellingWindow);
    ShowOldPicture(10, 1140, "photo.png", kPictureFolder, 99, 21);
    gAT = kItemsTab;
    const int cells[] = {1, 2, 3};
    for (int i = 0; i < 3; ++i) {
        // Rows 0 to 3 hold top, left, bottom and right. The lefts are 40, 190 and 340 and the
        // rights 170, 320 and 470, so the cells are 130 wide with gaps of 20 and end before the
        // image well at 520.
        cell_at(cells[i], 0, 1) = int16_t(60);
        cell_at(cells[i], 1, 1) = int16_t(40 + i * 150);
        cell_at(cells[i], 2, 1) = int16_t(200);
        cell_at(cells[i], 3, 1) = int16_t(170 + i * 150);
        IconDisplay(0, 0, "", kIconFolder, int16_t(cells[i]), 1); // item-03.jpg is missing
    }
    save_window(kSellingWindow, "pictures-image-well-and-cells.png");
}

} // namespace
} // namespace touch_pad_test
