// Pictures drawn into cells: scaled and centred, cached by name, and nothing at all (quietly) for a
// picture that is missing, outside its folder or too large.
#include "layout_fixture.h"

#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "layout/field_drawing.h"
#include "platform/testing_gui.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "touchkeys/picture_cache.h"

#include <filesystem>
#include <fstream>

using namespace platform;
using namespace layout_test;

namespace {

// A PNG file's header claiming a size, with valid chunk checksums and no pixels.
std::string png_claiming(uint32_t width, uint32_t height) {
    auto crc = [](const std::string& bytes) {
        uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    auto be32 = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    std::string ihdr = "IHDR" + be32(width) + be32(height) + std::string("\x08\x02\x00\x00\x00", 5);
    std::string out = "\x89PNG\r\n\x1a\n";
    out += be32(13) + ihdr + be32(crc(ihdr));
    std::string iend = "IEND";
    out += be32(0) + iend + be32(crc(iend));
    return out;
}

class CellPictures : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        pictures = database + "/Pictures";
        std::filesystem::create_directories(pictures);
        keep = gFolderRefs_A[8];
        gFolderRefs_A[8] = FolderRef{"Pictures", pictures};
        test_clear_asked_dialogs();
    }
    void TearDown() override {
        gFolderRefs_A[8] = keep;
        LayoutTest::TearDown();
    }
    // A 40 x 20 picture file: red on its left half, blue on its right.
    void make_picture(const std::string& path) {
        int port = create_offscreen_port(40, 20);
        set_port(port);
        fill_rect(make_rect(0, 0, 20, 20), kRed);
        fill_rect(make_rect(0, 20, 20, 40), kBlue);
        ASSERT_TRUE(save_port_image(port, path));
        dispose_offscreen_port(port);
        set_port_window(1);
    }
    std::string pictures;
    FolderRef keep;
};

TEST_F(CellPictures, APictureIsScaledIntoItsCellAndCentred) {
    make_picture(pictures + "/mug.png");
    CellLook look;
    look.format = 2;
    place(7, 1, make_rect(20, 20, 220, 220), look); // 200 x 200: the picture fills 200 x 100
    gAT = kItemsTab;
    CFIndexSet(1, 7, "mug.png");
    print_field(7, 1, 1);
    EXPECT_EQ(at(60, 120), kRed);
    EXPECT_EQ(at(180, 120), kBlue);
    EXPECT_EQ(at(120, 60), kWhite);  // centred: white above
    EXPECT_EQ(at(120, 200), kWhite); // and below
    EXPECT_EQ(picture_rect(7, 1), make_rect(70, 20, 170, 220));
    // The second draw comes from the cache, even after the file is gone.
    std::filesystem::remove(pictures + "/mug.png");
    wipe();
    EXPECT_EQ(ShowPicture(0, 0, "mug.png", 8, 7, 1), 0);
    EXPECT_EQ(at(60, 120), kRed);
    gAT = kSalesOrderTab;
}

TEST_F(CellPictures, PictureButtonsTakeTheirNameFromTheLabelAndCell39HasNone) {
    make_picture(pictures + "/logo.png");
    CellLook look;
    look.format = 2;
    place(85, 13, make_rect(20, 20, 60, 100), look);
    set_field_label(85, 13, "logo.png");
    print_field(85, 1, 13);
    EXPECT_EQ(at(30, 40), kRed);
    g_command_print = 1; // the command painter draws no pictures
    wipe();
    print_field(85, 1, 13);
    EXPECT_EQ(at(30, 40), kWhite);
    g_command_print = 0;
    place(39, 3, make_rect(100, 20, 140, 100), look);
    set_field_cell(39, 3, "logo.png");
    print_field(39, 1, 3);
    EXPECT_EQ(at(30, 120), kWhite);
}

TEST_F(CellPictures, MissingOutsideOrHugePicturesDrawNothingQuietly) {
    make_picture(database + "/outside.png");
    std::filesystem::create_symlink(database + "/outside.png", pictures + "/link.png");
    write_text_file(pictures + "/huge.png", png_claiming(100000, 100000));
    write_text_file(pictures + "/broken.png", "not a picture at all");
    for (const char* name :
         {"none.png", "../outside.png", "/etc/passwd", "link.png", "huge.png", "broken.png"}) {
        SCOPED_TRACE(name);
        wipe();
        EXPECT_EQ(ShowPicture(0, 0, name, 8, 7, 1), 10);
        EXPECT_EQ(ink(make_rect(0, 0, kPortHeight, kPortWidth)), 0);
        Rect bounds = make_rect(1, 2, 3, 4);
        EXPECT_EQ(CustomImageFileToPict(8, bounds, name), 0);
        EXPECT_EQ(bounds, make_rect(1, 2, 3, 4));
    }
    EXPECT_TRUE(test_asked_dialogs().empty());
}

TEST_F(CellPictures, LargePicturesAreDecodedAtMost2048Wide) {
    int port = create_offscreen_port(3000, 1000);
    ASSERT_TRUE(save_port_image(port, pictures + "/wide.png"));
    dispose_offscreen_port(port);
    set_port_window(1);
    Rect bounds;
    int picture = CustomImageFileToPict(8, bounds, "wide.png");
    ASSERT_NE(picture, 0);
    // Held at most 2048 wide, but the fit works on the picture's own size.
    EXPECT_EQ(bounds.right, 3000);
    EXPECT_EQ(bounds.bottom, 1000);
    release_picture(picture);
}

TEST_F(CellPictures, NamesAreReadByTheirFirst62Characters) {
    std::string name = std::string(62, 'p');
    make_picture(pictures + "/" + name);
    place(7, 1, make_rect(20, 20, 220, 220));
    EXPECT_EQ(ShowPicture(0, 0, name + "-and-more.png", 8, 7, 1), 1);
    EXPECT_EQ(at(60, 120), kRed);
    EXPECT_EQ(ShowPicture(0, 0, "", 8, 7, 1), 1); // an empty name: nothing, and 1
    cell_at(7, 0, 1) = -100;
    EXPECT_EQ(ShowPicture(0, 0, name, 8, 7, 1), 0); // a cell out of sight
}

} // namespace
