// Pictures of record windows, customer screens and picture cells: which cells keep a decoded
// picture and which decode again, the names picture cells draw, the image well, the files that
// draw nothing, PDFs at two sizes and the open panel's picture-type filter.
#include "touchkeys/touch_pad_fixture.h"

#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/file_choosing.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/picture_types.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/file_filters.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/preferences.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/record_pictures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace touch_pad_test {
namespace {

using platform::make_rect;
using platform::Rect;
using platform::RGBColor;

constexpr RGBColor kGreen{0, 65535, 0};
constexpr RGBColor kBlue{0, 0, 65535};
// PDF colour components run from 0 to 1. Scaled to 8 bits they give 51, 128 (127.5 rounded up) and
// 230 (229.5 rounded up), and 257 widens each to 16 bits, since 255 × 257 = 65535.
constexpr RGBColor kPdfBlue{257 * 51, 257 * 128, 257 * 230}; // 0.2 0.5 0.9

// Adds two things to the pad fixture: an empty picture cache around each test, and a resources
// folder inside the temporary home. The cache is emptied because the tests reuse names such as
// a.png and b.png with other contents.
class RecordPicturesTest : public TouchPadTest {
protected:
    // The base SetUp runs first: it sets up the home and fills the folder table, so only
    // afterwards is there a resources entry to keep and a home to put the new folder in.
    void SetUp() override {
        TouchPadTest::SetUp();
        forget_cached_pictures();
        // The tests' own stand-in pictures go to a folder of theirs, never the program's resources.
        kept_resources = gFolderRefs_A[size_t(kResourcesFolder)];
        const std::string resources = home + "/resources";
        std::filesystem::create_directories(resources);
        gFolderRefs_A[size_t(kResourcesFolder)] = FolderRef{"resources", resources};
    }
    // Undoes SetUp in reverse, so the folder entry is back before the base class resets the
    // program and the home.
    void TearDown() override {
        gFolderRefs_A[size_t(kResourcesFolder)] = kept_resources;
        forget_cached_pictures();
        TouchPadTest::TearDown();
    }
    FolderRef kept_resources;
    // Planes 0 to 3 of a cell hold its top, left, bottom and right, the same order as make_rect's
    // arguments and as TouchPadTest::cell reads back.
    static void place(int cell, int layer, const Rect& r) {
        cell_at(cell, 0, layer) = r.top;
        cell_at(cell, 1, layer) = r.left;
        cell_at(cell, 2, layer) = r.bottom;
        cell_at(cell, 3, layer) = r.right;
    }
    // Only joins the names and doesn't look at the disk, so it also serves for files a test is
    // about to create.
    static std::string path(int folder, const std::string& name) {
        return folder_path(folder) + "/" + name;
    }
    // Redraws cell `cell` of `layer` at (100, 100, 160, 200) on white; its centre's colour.
    RGBColor show(const std::string& name, int cell, int layer, int16_t* result = nullptr) {
        platform::set_port_window(kSellingWindow);
        // Wiped to white first, so a white centre afterwards means that nothing was drawn there.
        platform::set_back_color(kWhite);
        platform::erase_rect(platform::port_rect());
        place(cell, layer, make_rect(100, 100, 160, 200));
        const int16_t r = ShowOldPicture(0, 0, name, kPictureFolder, int16_t(cell), int16_t(layer));
        if (result) *result = r;
        // x 150 is midway between 100 and 200, y 130 midway between 100 and 160. The picture is
        // fitted inside the cell, so the centre is covered whatever its proportions.
        return at(150, 130);
    }
    // Rewrites a picture file in another colour, so that its time changes.
    void repaint(const std::string& name, const RGBColor& colour) {
        // Without the pause both writes could carry the same file time, and the cache would have
        // no newer time to notice.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        picture_file(name, 41, 21, colour);
    }
    // Writes a one-page PDF by hand: a page of 200 × 200 units with a filled square from 20 to 180
    // on both axes. The cross-reference table needs the byte offset of every object, so the body
    // and the table are built side by side.
    static void pdf_file(const std::string& file) {
        const std::string content = "0.2 0.5 0.9 rg 20 20 160 160 re f\n";
        const std::string objects[] = {
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>",
            "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                "endstream",
        };
        std::string pdf = "%PDF-1.4\n";
        // Five entries numbered from 0. Entry 0 is the free-list head the format requires, and the
        // four real objects follow it.
        std::string xref = "xref\n0 5\n0000000000 65535 f \n";
        for (int i = 0; i < 4; ++i) {
            char offset[32];
            // The size before appending is the offset at which this object will start. Each table
            // entry must be exactly 20 bytes long: 10 digits, a space, 5 digits, a space, the
            // letter, a space and the newline.
            std::snprintf(offset, sizeof offset, "%010zu 00000 n \n", pdf.size());
            xref += offset;
            pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
        }
        // Taken before the table is appended, so it is the table's own offset, which startxref has
        // to give.
        const size_t start = pdf.size();
        pdf += xref + "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(start) +
               "\n%%EOF\n";
        // Binary mode keeps each newline one byte; a translated newline would shift the offsets
        // computed above. The temporary stream closes at the end of the statement, so the file is
        // complete on return.
        std::ofstream(file, std::ios::binary) << pdf;
    }
};

// Tells the two caching rules apart with the same cell 99: on layer 21 the name and the file's
// time are checked at each draw, on layer 42 whatever was decoded first stays until ErasePicture.
TEST_F(RecordPicturesTest, RecordLayersDecodeAgainButOtherLayersKeepTheirPicture) {
    picture_file("a.png", 40, 20, kRed);
    picture_file("b.png", 40, 20, kGreen);
    // The item finder's cell 99 follows the record's picture and a changed file.
    EXPECT_EQ(show("a.png", 99, 21), kRed);
    EXPECT_EQ(show("b.png", 99, 21), kGreen);
    repaint("b.png", kBlue);
    EXPECT_EQ(show("b.png", 99, 21), kBlue);
    // An unchanged file is not read again: the same decode draws.
    const int first = picture_slot(99, 21);
    show("b.png", 99, 21);
    // An equal slot value means the same decoded picture was used, which the colour alone could
    // not show.
    EXPECT_EQ(picture_slot(99, 21), first);
    // The customer display (layer 42) keeps its first picture under a new name...
    EXPECT_EQ(show("a.png", 99, 42), kRed);
    EXPECT_EQ(show("b.png", 99, 42), kRed);
    // ...until its entry is forgotten.
    ErasePicture(99, 42);
    // Blue and not green, because b.png was repainted above: the new decode reads the file as it
    // is now.
    EXPECT_EQ(show("b.png", 99, 42), kBlue);
}

// Cells 39 and 74 draw the name they are given, while cell 37 ignores it and takes the logo's name
// from the preferences.
TEST_F(RecordPicturesTest, Cells39And74FollowTheirNameAndCell37ShowsTheLogo) {
    picture_file("a.png", 40, 20, kRed);
    picture_file("b.png", 40, 20, kGreen);
    picture_file("logo.png", 40, 20, kBlue);
    picture_file("receipt.png", 40, 20, kRed);
    for (int cell : {39, 74}) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(show("a.png", cell, 1), kRed);
        EXPECT_EQ(show("b.png", cell, 1), kGreen);
        // The name drawn last is also recorded: in entry 839 for cell 39 and in entry 840 for cell
        // 74.
        EXPECT_EQ(g_array_A[cell == 39 ? 839 : 840], "b.png");
    }
    g_prefstring_A[kPrefCompanyLogo] = "logo.png";
    EXPECT_EQ(show("a.png", 37, 2), kBlue);
    g_prefstring_A[kPrefReceiptLogo] = "receipt.png";
    EXPECT_EQ(show("a.png", 37, 2), kBlue); // the receipt logo only on the document layout
    ErasePicture(37, 2);
    g_prefstring_A[kPrefCompanyLogo] = "";
    int16_t result = 0;
    // Layer 3 has not been drawn in this test, so no logo kept by the earlier draws can appear
    // here.
    show("a.png", 37, 3, &result);
    EXPECT_EQ(result, 1); // no logo set: nothing to draw
}

// A keypad page files its pictures under a layer number derived from the page. Page 9 gives 9 + 33
// = 42, the number of the customer display, so picture_page_layer has to map it elsewhere or the
// two would overwrite each other's pictures.
TEST_F(RecordPicturesTest, KeypadPagesKeepTheirPicturesApartFromTheLayers) {
    picture_file("a.png", 40, 20, kRed);
    g_keypad_page = 9;
    show("a.png", 50, kOrderControlsLayer);
    EXPECT_NE(picture_slot(50, picture_page_layer(9 + 33)), 0);
    EXPECT_EQ(picture_slot(50, kOrderControlsLayer), 0);
    EXPECT_EQ(picture_slot(50, 42), 0); // page 9 is not the customer display's layer 42
    // On page 0 the pictures are filed under the layer itself.
    g_keypad_page = 0;
    show("a.png", 50, kOrderControlsLayer);
    EXPECT_NE(picture_slot(50, kOrderControlsLayer), 0);
}

TEST_F(RecordPicturesTest, ResultsForEmptyHiddenAndUnreadablePictures) {
    picture_file("a.png", 40, 20, kRed);
    std::filesystem::create_directories(home + "/outside");
    picture_file("real.png", 40, 20, kRed);
    // The real file moves out of the pictures folder and only a link stays behind, so the name is
    // found there but leads outside.
    std::filesystem::rename(path(kPictureFolder, "real.png"), home + "/outside/real.png");
    std::filesystem::create_symlink(home + "/outside/real.png", path(kPictureFolder, "link.png"));
    const std::string jpeg = path(kPictureFolder, "whole.jpg");
    picture_file("whole.jpg", 200, 200, kRed);
    // Only the first third of the file is kept, so it begins as a proper JPEG and then breaks off.
    std::filesystem::resize_file(jpeg, std::filesystem::file_size(jpeg) / 3);
    {
        std::ofstream huge(path(kPictureFolder, "huge.png"), std::ios::binary);
        // Seeking past the end and writing one byte makes a file of 65 MB plus one byte without
        // writing the rest. The block closes the stream, so the full length is on disk before the
        // cases run.
        huge.seekp(65 * 1024 * 1024);
        huge.put('\0');
    }
    // The result is 1 when the picture was drawn or the name was empty, 0 when the cell is hidden
    // and 10 when the file could not be used. Since 1 covers two outcomes, the centre's colour is
    // checked as well.
    struct Case {
        const char* what;
        std::string name;
        bool hidden;
        int16_t result;
        RGBColor centre;
    } cases[] = {
        {"drawn", "a.png", false, 1, kRed},
        {"an empty name", "", false, 1, kWhite},
        {"a hidden cell", "a.png", true, 0, kWhite},
        {"missing", "gone.png", false, 10, kWhite},
        {"a link out of the folder", "link.png", false, 10, kWhite},
        {"truncated", "whole.jpg", false, 10, kWhite},
        {"over 64 MB", "huge.png", false, 10, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Layer 42 keeps its first picture under a new name, so without this the red of a.png
        // would be drawn in the later cases too.
        forget_cached_pictures();
        platform::set_port_window(kSellingWindow);
        platform::set_back_color(kWhite);
        platform::erase_rect(platform::port_rect());
        place(60, 42, c.hidden ? make_rect(-200, -200, -150, -100) : make_rect(100, 100, 160, 200));
        EXPECT_EQ(ShowOldPicture(0, 0, c.name, kPictureFolder, 60, 42), c.result);
        EXPECT_EQ(at(150, 130), c.centre);
    }
    // A name that failed is tried again once its file is there.
    forget_cached_pictures();
    // Nothing is forgotten between this draw and the next, so the failure itself must not have
    // been remembered.
    EXPECT_EQ(show("late.png", 61, 42), kWhite);
    picture_file("late.png", 40, 20, kGreen);
    EXPECT_EQ(show("late.png", 61, 42), kGreen);
}

// Given a window layer and a control number, the picture goes into an image well instead of the
// port, and the result is 0 rather than 1.
TEST_F(RecordPicturesTest, TheImageWellShowsTheFindersPicture) {
    picture_file("photo.png", 400, 300, kGreen);
    constexpr int kWell = 1140;
    ASSERT_EQ(platform::create_control(kSellingWindow, kWell, platform::ControlKind::ImageWell,
                                       make_rect(300, 300, 500, 600)),
              0);
    // Hidden beforehand so that the visibility check proves the call itself shows the control.
    platform::hide_control(kSellingWindow, kWell);
    platform::set_port_window(kSellingWindow);
    place(99, 21, make_rect(300, 300, 500, 600));
    EXPECT_EQ(ShowOldPicture(10, kWell, "photo.png", kPictureFolder, 99, 21), 0);
    EXPECT_TRUE(platform::control_visible(kSellingWindow, kWell));
    // The control paints while events are handled, so its pixels can be read only after this. The
    // point (450, 400) is the middle of the well.
    platform::test_pump_events();
    RGBColor shown;
    ASSERT_TRUE(platform::test_shown_pixel(kSellingWindow, 450, 400, shown));
    EXPECT_EQ(shown, kGreen);
    EXPECT_EQ(ShowOldPicture(10, kWell, "photo.png", kPictureFolder, 99, 21), 0); // again
}

TEST_F(RecordPicturesTest, APdfIsSharpAtEverySize) {
    pdf_file(path(kPictureFolder, "square.pdf"));
    for (int side : {40, 400}) {
        SCOPED_TRACE(side);
        platform::set_port_window(kSellingWindow);
        platform::set_back_color(kWhite);
        platform::erase_rect(platform::port_rect());
        place(60, 42, make_rect(20, 20, 20 + side, 20 + side));
        // Layer 42 would otherwise keep what was decoded for the 40-pixel cell, and the second
        // pass could not show a fresh rendering.
        ErasePicture(60, 42);
        ASSERT_EQ(ShowOldPicture(0, 0, "square.pdf", kPictureFolder, 60, 42), 1);
        // The square covers 10 % to 90 % of the page: just inside its edge it is already the
        // fill colour (a small rendering scaled up would blur the edge).
        const int edge = 20 + side / 10;
        EXPECT_EQ(at(edge + 2, 20 + side / 2), kPdfBlue);
        EXPECT_EQ(at(edge - 2, 20 + side / 2), kWhite);
    }
}

// The tab gives the word and the cell the two-digit number. Cells 11 and 12 are named "shared"
// here on tabs 1 and 4 alike, and cells 80 and 96 go by their label instead.
TEST_F(RecordPicturesTest, PictureCellsAreNamedByTabAndCellOrByTheirLabel) {
    struct Case {
        int tab, cell;
        std::string name;
    } cases[] = {{1, 7, "item-07.jpg"},     {2, 5, "contact-05.jpg"}, {3, 0, "order-00.jpg"},
                 {4, 23, "payment-23.jpg"}, {6, 9, "splash-09.jpg"},  {9, 15, "icon-15.jpg"},
                 {1, 23, "item-23.jpg"},    {1, 11, "shared-11.jpg"}, {4, 12, "shared-12.jpg"}};
    for (const Case& c : cases) {
        gAT = int16_t(c.tab);
        EXPECT_EQ(icon_display_name(int16_t(c.cell), 1), c.name) << c.tab << "/" << c.cell;
    }
    // The loop leaves gAT at the tab of its last case, so the labels are tested from a known tab
    // again.
    gAT = kItemsTab;
    // A label of 70 characters comes back cut to 60.
    set_field_label(96, 1, std::string(70, 'p'));
    EXPECT_EQ(icon_display_name(96, 1), std::string(60, 'p'));
    set_field_label(80, 1, "pic");
    EXPECT_EQ(IconDisplay(0, 0, "", kPictureFolder, 80, 1), 0); // 4 characters or fewer
}

TEST_F(RecordPicturesTest, AMissingPictureCellShowsThePlaceholderButNotCells74And80) {
    picture_file("item-07.jpg", 40, 20, kGreen);
    {
        // The placeholder is a red picture, 40 wide and 20 high, saved into the test's own
        // resources folder. Each case below selects the window's port again, as this block leaves
        // another one current.
        const int port = platform::create_offscreen_port(40, 20);
        platform::set_port(port);
        platform::fill_rect(make_rect(0, 0, 20, 40), kRed);
        ASSERT_TRUE(platform::save_port_image(port, path(kResourcesFolder, "_missing.jpg")));
        platform::dispose_offscreen_port(port);
    }
    gAT = kItemsTab;
    // Long enough to be tried as a file name, but no such file exists, so cell 80 takes the path
    // of a missing picture.
    set_field_label(80, 1, "nothing.jpg");
    // The placeholder does not change the result: cell 8 shows red yet still reports 10, as cells
    // 74 and 80 do while staying white.
    struct Case {
        int cell;
        int16_t result;
        RGBColor centre;
    } cases[] = {{7, 1, kGreen}, {8, 10, kRed}, {74, 10, kWhite}, {80, 10, kWhite}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        platform::set_port_window(kSellingWindow);
        platform::set_back_color(kWhite);
        platform::erase_rect(platform::port_rect());
        place(c.cell, 1, make_rect(100, 100, 160, 200));
        EXPECT_EQ(IconDisplay(0, 0, "", kPictureFolder, int16_t(c.cell), 1), c.result);
        const RGBColor centre = at(150, 130);
        // JPEG is lossy, so the colours are compared within 2000 of 65535, about 3 %. Red and
        // green are enough to tell the three expected colours apart.
        EXPECT_LT(std::abs(int(centre.red) - int(c.centre.red)), 2000);
        EXPECT_LT(std::abs(int(centre.green) - int(c.centre.green)), 2000);
    }
}

// A filter number selects a list of extensions, and the list decides whether the chosen file is
// copied. An empty list stands for all files, and number 9 gets the same list as filter 0.
TEST_F(RecordPicturesTest, TheOpenPanelsFilterListsItsTypesIgnoringCase) {
    EXPECT_EQ(picture_filter_types(4), std::vector<std::string>{"tiff"});
    EXPECT_EQ(picture_filter_types(2), std::vector<std::string>{"jpg"});
    EXPECT_TRUE(picture_filter_types(kAllFilesFilter).empty());
    EXPECT_EQ(picture_filter_types(9), picture_filter_types(0));
    EXPECT_EQ(picture_filter_types(0).size(), 10u);
    struct Case {
        int filter;
        std::string file;
        bool taken;
    } cases[] = {{4, "scan.tif", false}, {4, "scan.TIFF", true}, {2, "cup.JPG", true},
                 {2, "cup.png", false},  {5, "notes.txt", true}, {0, "cup.Png", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string chosen = home + "/" + c.file;
        // The content is a single letter, so a file can be taken only on the strength of its
        // extension.
        write_text_file(chosen, "x");
        gCFileFilter = 0;
        // Both answers are queued before the call, because the panel asks for them while
        // copy_picture_file runs.
        platform::test_push_filter_answer(c.filter);
        platform::test_push_panel_answer(chosen);
        const std::string name = copy_picture_file("", kPictureFolder);
        EXPECT_EQ(gCFileFilter, c.filter);
        // A refused file gives an empty name; a taken one keeps its name and its capitals.
        EXPECT_EQ(name, c.taken ? c.file : "");
    }
}

} // namespace
} // namespace touch_pad_test
