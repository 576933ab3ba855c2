// A view of a test window with every field and label kind, the box styles, buttons, a picture and
// a not-available button, saved as a PNG to look at (LORVIK_SCREENSHOTS names the folder; run it
// under Xvfb with QT_QPA_PLATFORM=xcb to see it as the desktop shows it).
#include "layout_fixture.h"

#include "layout/command_buttons.h"
#include "layout/field_drawing.h"
#include "platform/testing_gui.h"
#include "storage/field_grid.h"
#include "storage/folders.h"

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace platform;
using namespace layout_test;

namespace {

std::string shot_path(const std::string& home, const std::string& name) {
    const char* dir = std::getenv("LORVIK_SCREENSHOTS");
    return (dir && *dir ? std::string(dir) : home) + "/" + name;
}

class Showcase : public LayoutTest {};

TEST_F(Showcase, EveryKindOfCellInOneWindow) {
    size_window(1, 1000, 700);
    show_window(1);
    set_port_window(1);
    wipe();
    const RGBColor pale{60000, 62000, 65535}, navy{0, 0, 30000}, grey{50000, 50000, 50000};
    place(74, 3, make_rect(0, 0, 16, 60), CellLook{kWhite, RGBColor{20000, 20000, 20000}});
    place(78, 3, make_rect(0, 0, 0, 0), CellLook{grey});
    // Field kinds 0-9 (6 is only outlined in layout mode).
    const int kinds[] = {0, 1, 2, 3, 4, 5, 7, 8, 9};
    for (int i = 0; i < 9; ++i) {
        int cell = 1 + i;
        CellLook look{pale, navy};
        look.kind = kinds[i];
        look.frame = 4;
        int top = 60 + (i / 3) * 90, left = 110 + (i % 3) * 210;
        place(cell, 3, make_rect(top, left, top + 40, left + 180), look);
        set_field_label(cell, 3, "Kind " + std::to_string(kinds[i]));
        set_field_cell(cell, 3, "Value " + std::to_string(kinds[i]));
    }
    // Box styles on data cells: none, plain rounded, the shaded ones.
    const int boxes[] = {10, 0, 11, 12, 13, 14, 15, 16};
    for (int i = 0; i < 8; ++i) {
        int cell = 20 + i;
        CellLook look{pale, navy};
        look.box = boxes[i];
        look.shape = i % 2 ? 4 : 0;
        look.frame = 4;
        look.align = 2;
        int top = 340 + (i / 4) * 60, left = 20 + (i % 4) * 160;
        place(cell, 3, make_rect(top, left, top + 45, left + 145), look);
        set_field_cell(cell, 3, "Box " + std::to_string(boxes[i]));
    }
    // Money, a whole number and a long text fitted on screen.
    CellLook money{kWhite, kBlack};
    money.format = 3;
    money.align = 3;
    place(30, 3, make_rect(470, 20, 500, 200), money);
    set_field_cell(30, 3, "1234.5");
    CellLook fitted{kWhite, kBlack};
    fitted.size = 20;
    place(31, 3, make_rect(470, 220, 510, 420), fitted);
    set_field_cell(31, 3, "A long description that has to shrink to fit its cell");
    // A picture.
    std::string pictures = database + "/Pictures";
    std::filesystem::create_directories(pictures);
    FolderRef keep = gFolderRefs_A[8];
    gFolderRefs_A[8] = FolderRef{"Pictures", pictures};
    int port = create_offscreen_port(60, 40);
    set_port(port);
    fill_rect(make_rect(0, 0, 40, 30), kRed);
    fill_rect(make_rect(0, 30, 40, 60), kBlue);
    fill_rect(make_rect(10, 20, 30, 40), kGreen);
    save_port_image(port, pictures + "/flag.png");
    dispose_offscreen_port(port);
    set_port_window(1);
    CellLook picture;
    picture.format = 2;
    place(32, 3, make_rect(460, 450, 560, 620), picture);
    set_field_cell(32, 3, "flag.png");

    for (int cell = 1; cell <= 141; ++cell)
        print_field(int16_t(cell), 1, 3);

    // The command layer: buttons, a shaded and a rounded box, and a not-available button.
    for (int i = 0; i < 6; ++i) {
        int cell = 1 + i;
        CellLook look{RGBColor{20000, 40000, 60000}, kWhite};
        look.shape = i % 2 ? 4 : 0;
        look.align = 2;
        look.size = 14;
        place(cell, 13, make_rect(600 + (i / 3) * 0, 20 + i * 160, 640, 160 + i * 160), look);
        set_field_label(cell, 13, "Button " + std::to_string(cell));
    }
    CellLook box{RGBColor{65535, 60000, 50000}, navy};
    box.format = 100;
    box.box = 11;
    box.shape = 4;
    place(20, 13, make_rect(20, 700, 140, 980), box);
    box.box = 1;
    box.shape = 4;
    place(21, 13, make_rect(160, 700, 280, 980), box);
    print_commands(13);
    flash_control(6, 3);

    const std::string path = shot_path(home, "layout_cells.png");
    ASSERT_TRUE(test_save_window_png(1, path));
    EXPECT_TRUE(std::filesystem::file_size(path) > 1000);
    gFolderRefs_A[8] = keep;
}

} // namespace
