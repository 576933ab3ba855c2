// The item, contact and document-layout windows and the list panels, drawn headless and looked
// at pixel by pixel.
#include "common/preference_numbers.h"
#include "records/records_fixture.h"

#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/session_state.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/testing_gui.h"
#include "platform/window_limits.h"
#include "platform/windows.h"
#include "records/record_save.h"
#include "records/record_windows.h"
#include "reports/report_window.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "touchkeys/picture_cache.h"

#include <cstdlib>
#include <filesystem>

namespace {

using platform::make_rect;
using platform::Rect;
using platform::RGBColor;

constexpr RGBColor kRed{65535, 0, 0};
constexpr RGBColor kGreen{0, 65535, 0};
constexpr RGBColor kBlue{0, 0, 65535};
constexpr RGBColor kWhite{65535, 65535, 65535};

// Strips blanks from both ends, so that values padded by a mask can be compared: "  2.50 " gives
// "2.50". Text of blanks alone gives an empty string, which also keeps substr from being called
// with npos.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : rtrim(text.substr(first));
}

// Colours match when each channel differs by less than 2048 out of 65535, about three percent. A
// channel that went through eight bits and came back as 65280 instead of 65535 is off by 255 and
// still matches. The lambda takes ints so that the difference can go below zero.
bool same(const RGBColor& a, const RGBColor& b) {
    auto near = [](int x, int y) { return std::abs(x - y) < 2048; };
    return near(a.red, b.red) && near(a.green, b.green) && near(a.blue, b.blue);
}

// Lays out small forms with known rectangles on white, so that a test can tell what was drawn by
// sampling pixels. The coordinates in setUp and those in the tests depend on each other and have
// to be changed together.
class RecordWindowsTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        forget_cached_pictures(); // the pictures of these tests share their names
        // The folder references are global and outlive a test, so the old ones are kept and the
        // slots pointed at fresh folders inside the temporary home. TearDown puts them back.
        for (int slot : {6, 8, 60}) {
            keep[slot] = gFolderRefs_A[size_t(slot)];
            const std::string path = home + "/folder" + std::to_string(slot);
            std::filesystem::create_directories(path);
            gFolderRefs_A[size_t(slot)] = FolderRef{"folder", path};
        }
        g_totalfields = 100;
        // The cell tables are global too. Cells left by an earlier test would be drawn over the
        // sampled areas, so they are zeroed before the cells below are placed.
        for (int layer : {1, 2, 5, 11, 12, 15})
            for (int c = 0; c < 200; ++c)
                for (int row = 0; row < 6; ++row) {
                    cell_at(c, row, layer) = 0;
                    color_at(c, row, layer) = 0;
                    font_at(c, row, layer) = 0;
                    wfield_at(c, row, layer) = 0;
                }
        for (int layer : {1, 2, 5}) {
            place(75, layer, {}, kWhite); // the background cell
            place(1, layer, make_rect(20, 20, 40, 220), kWhite);
            place(2, layer, make_rect(50, 20, 70, 320), kWhite);
            place(59, layer, make_rect(80, 20, 100, 220), kWhite);
            // The centre of this square, x 450 and y 170, is the point picture_shown samples;
            // moving the cell means moving that point.
            place(39, layer, make_rect(120, 400, 220, 500), kWhite, 2); // the record's picture
        }
        // Cell 9 is the stock on hand, which the item form alone has. The tests count ink in
        // exactly this rectangle.
        place(9, 1, make_rect(240, 20, 270, 220), kWhite);
    }
    void TearDown() override {
        for (const auto& [slot, ref] : keep)
            gFolderRefs_A[size_t(slot)] = ref;
        RecordsTest::TearDown();
    }
    // Writes a cell's rectangle in the order top, left, bottom, right and its background colour in
    // rows 0 to 2. Format 2 makes it a picture cell, and the default 0 leaves it a text cell.
    void place(int cell, int layer, const Rect& r, const RGBColor& back, int format = 0) {
        cell_at(cell, 0, layer) = r.top;
        cell_at(cell, 1, layer) = r.left;
        cell_at(cell, 2, layer) = r.bottom;
        cell_at(cell, 3, layer) = r.right;
        color_at(cell, 0, layer) = back.red;
        color_at(cell, 1, layer) = back.green;
        color_at(cell, 2, layer) = back.blue;
        wfield_at(cell, 2, layer) = 1;
        wfield_at(cell, 3, layer) = int16_t(format);
        font_at(cell, 1, layer) = 12;
    }
    // A 40 x 20 picture of one colour (any name: pictures are told by their content).
    void picture(int folder, const std::string& name, const RGBColor& colour) {
        // The port takes width then height, while make_rect takes top, left, bottom, right, so 40
        // by 20 turns into (0, 0, 20, 40). The port must be made current before the fill, which
        // draws into the current one.
        const int port = platform::create_offscreen_port(40, 20);
        platform::set_port(port);
        platform::fill_rect(make_rect(0, 0, 20, 40), colour);
        ASSERT_TRUE(platform::save_port_image(port, folder_path(folder) + "/" + name));
        platform::dispose_offscreen_port(port);
    }
    RGBColor pixel(int window, int x, int y) {
        RGBColor c;
        platform::port_pixel(window, x, y, c);
        return c;
    }
    // The picture cell's centre.
    RGBColor picture_shown(int window) { return pixel(window, 450, 170); }
    // Pixels of a rectangle of a window that are not white.
    int ink(int window, const Rect& r) {
        // Each mismatch adds 1 to the count. The right and bottom edges are left out, so a
        // rectangle of 20 by 200 tests 4000 pixels. The result means "something was drawn" only
        // where the background is white.
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += !same(pixel(window, x, y), kWhite);
        return n;
    }
    std::map<int, FolderRef> keep;
};

// A remembered row can be larger than the list, for instance after records were removed. The
// window must then pull it back to the last row and load that record.
TEST_F(RecordWindowsTest, APositionPastTheLastRowShowsTheLastItem) {
    for (int k = 1; k <= 57; ++k) {
        // Padding to three digits makes text order agree with number order, so I057 is the last
        // row; without it "I10" would sort before "I2".
        char id[16];
        std::snprintf(id, sizeof id, "I%03d", k);
        write_item(id, {{1, id}, {2, "Item " + std::to_string(k)}});
    }
    scan();
    g_last_record_A[1] = 99;
    ASSERT_EQ(MakeItemWindow(), 0);
    ASSERT_TRUE(platform::window_exists(kItemsWindow));
    EXPECT_EQ(platform::window_title(kItemsWindow), "Items");
    EXPECT_EQ(g_last_record_A[1], 57);
    EXPECT_EQ(CFIndexGet(1, 1), "I057");
    // Both numbers are right-aligned to three places, hence the blank before each 57.
    EXPECT_EQ(field_cell(59, 1), " 57 of  57");
    EXPECT_EQ(field_cell(2, 1), "Item 57");
    EXPECT_GT(ink(kItemsWindow, make_rect(80, 20, 100, 220)), 0);
}

// Making the item window also makes the alert window, hidden until it is needed. Its button 1,
// "No", is the default, so confirming without choosing refuses.
TEST_F(RecordWindowsTest, RecordWindowsHaveTheirLargestSizeAndTheItemWindowItsAlert) {
    write_item("A", {{1, "A"}});
    write_contact("A", {{1, "A"}});
    scan();
    MakeItemWindow();
    gAT = 2;
    MakeContactWindow();
    for (int window : {int(kItemsWindow), int(kContactsWindow)}) {
        int width = 0, height = 0;
        ASSERT_TRUE(platform::window_max_size(window, width, height));
        EXPECT_EQ(width, 1600);
        EXPECT_EQ(height, 920);
    }
    ASSERT_TRUE(platform::window_exists(kNoYesAlertWindow));
    EXPECT_FALSE(platform::window_visible(kNoYesAlertWindow));
    EXPECT_EQ(platform::control_text(kNoYesAlertWindow, 1), "No");
    EXPECT_TRUE(platform::is_default_button(kNoYesAlertWindow, 1));
    platform::close_window(kNoYesAlertWindow);
}

// A record's own picture wins. An item whose picture file is absent gets the general one, and a
// contact without a picture gets one chosen by its type in field 13, with "_contact.jpg" for types
// that have none of their own.
TEST_F(RecordWindowsTest, PicturesFallBackByRecordKind) {
    picture(kResourcesFolder, "_missing.jpg", kRed);
    picture(kResourcesFolder, "_vendor.jpg", kGreen);
    picture(kResourcesFolder, "_employee.jpg", kBlue);
    picture(kResourcesFolder, "_contact.jpg", kRed);
    picture(kPictureFolder, "mug.png", kBlue);
    struct Case {
        int table;
        Fields fields;
        RGBColor shown;
    };
    const Case cases[] = {
        {1, {{1, "A"}, {39, "mug.png"}}, kBlue},
        {1, {{1, "A"}, {39, "nowhere.png"}}, kRed}, // "_missing.jpg"
        {2, {{1, "A"}, {13, "Vendor"}}, kGreen},
        {2, {{1, "A"}, {13, "Employee"}}, kBlue},
        {2, {{1, "A"}, {13, "Customer"}}, kRed}, // "_contact.jpg"
        {2, {{1, "A"}, {13, "Vendor"}, {39, "mug.png"}}, kBlue},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(++n));
        // The cases overwrite the same id, so each table holds one record at most and row 1 is the
        // right one. The rescan follows every write, before the window is made again.
        if (c.table == 1)
            write_item("A", c.fields);
        else
            write_contact("A", c.fields);
        scan();
        gAT = int16_t(c.table);
        g_last_record_A[size_t(c.table)] = 1;
        if (c.table == 1)
            MakeItemWindow();
        else
            MakeContactWindow();
        EXPECT_TRUE(same(picture_shown(c.table == 1 ? kItemsWindow : kContactsWindow), c.shown));
    }
}

// The preference changes the drawing and not the data: with -3 in stock the cell stays white, yet
// the list buffer and the grid keep "-3", so a later save would not lose the number.
TEST_F(RecordWindowsTest, NoNegativeStockBlanksTheDrawnCellNeverTheField) {
    write_item("A", {{1, "A"}, {9, "-3"}});
    scan();
    g_pref_A[kPrefNoNegativeStock] = 1;
    MakeItemWindow();
    EXPECT_EQ(ink(kItemsWindow, make_rect(240, 20, 270, 220)), 0);
    EXPECT_EQ(CFIndexGet(1, 9), "-3");
    EXPECT_EQ(field_cell(9, 1), "-3");

    g_pref_A[kPrefNoNegativeStock] = 0;
    // Redraws the existing window without making it again, which shows that the preference is
    // looked at on every drawing.
    print_item_window(kItemsWindow);
    EXPECT_GT(ink(kItemsWindow, make_rect(240, 20, 270, 220)), 0);
}

// A record that fails to load must leave nothing of the one shown before, and must not be saved
// over. Otherwise the emptied fields, or those of "A", could replace a file that might still be
// recovered.
TEST_F(RecordWindowsTest, AnUnreadableRecordShowsEmptyUnderItsIdAndTakesNoStore) {
    write_item("A", {{1, "A"}, {2, "Apple"}});
    write_item("B", {{1, "B"}, {2, "Banana"}});
    scan();
    g_last_record_A[1] = 1;
    MakeItemWindow();
    ASSERT_EQ(CFIndexGet(1, 2), "Apple");
    const std::string path = folder_path(kItemFolder) + "/B";
    // The file is spoiled after the scan, so the index still lists "B" and only the reading fails.
    write_text_file(path, "damaged");
    g_last_record_A[1] = 2;
    EXPECT_NE(load_record_shown(1), 0);
    print_item_window(kItemsWindow);
    EXPECT_EQ(CFIndexGet(1, 1), "B");
    EXPECT_EQ(CFIndexGet(1, 2), ""); // never the previous record's fields
    EXPECT_NE(notice().find("could not be read"), std::string::npos);
    // Anything but 0 is a refusal. The file is then read back to prove that its contents were left
    // alone.
    EXPECT_NE(save_record(1, "B", {{2, "Banana"}}), 0);
    EXPECT_EQ(read_text_file(path), "damaged");

    // A record read again can be stored again.
    g_last_record_A[1] = 1;
    // A successful load lifts the refusal, so one bad file does not block saving for the rest of
    // the session.
    EXPECT_EQ(load_record_shown(1), 0);
    EXPECT_EQ(save_record(1, "A", {{2, "Apple, red"}}), 0);
}

TEST_F(RecordWindowsTest, TheDocumentLayoutShowsItsIconPictures) {
    struct Case {
        int cell;
        std::string name;
    };
    // The first three names are built from the cell number, while cells 72 and 80 take theirs from
    // the label in layer 15.
    const Case cases[] = {{12, "icon12-1.pdf"},
                          {25, "icon25-5.pdf"},
                          {3, "icon3-5.pdf"},
                          {72, ""},
                          {80, "label80.png"}};
    set_field_label(80, 15, "label80.png");
    set_field_label(72, 15, "abc"); // shorter than five characters: no picture
    for (const Case& c : cases)
        EXPECT_EQ(layout_picture_name(c.cell), c.name) << c.cell;

    picture(kIconFolder, "icon12-1.pdf", kRed);
    picture(kIconFolder, "icon25-5.pdf", kGreen);
    // The two cells have their centres at x 60 and x 160, both at y 120, which are the pixels
    // sampled below.
    place(12, 15, make_rect(100, 20, 140, 100), kWhite, 2);
    place(25, 15, make_rect(100, 120, 140, 200), kWhite, 2);
    MakeLayoutWindow();
    ASSERT_TRUE(platform::window_exists(kDocumentLayoutWindow));
    EXPECT_EQ(platform::window_title(kDocumentLayoutWindow), " Document Layout ");
    EXPECT_TRUE(same(pixel(kDocumentLayoutWindow, 60, 120), kRed));
    EXPECT_TRUE(same(pixel(kDocumentLayoutWindow, 160, 120), kGreen));
}

// The rulers of a print form run the width of window 4 itself, even when the window last
// resized was a narrow one.
TEST_F(RecordWindowsTest, TheDocumentLayoutsRulersSpanItsOwnWidth) {
    gLayoutFormat = 1;
    // These globals keep the size of the last resized window. They are made much smaller than
    // window 4, so rulers drawn from them would stop short of the sampled columns.
    g_windowwidth = 100;
    g_windowheight = 100;
    MakeLayoutWindow();
    const Rect port = platform::window_port_rect(kDocumentLayoutWindow);
    // A port wider than 300 puts every sampled column beyond x 200, well past the stale width of
    // 100.
    ASSERT_GT(port.width(), 300);
    int ruler = 0;
    // Looks at 90 columns near the right edge, along y 62. More than 80 must be blue, so up to
    // nine may have another colour.
    for (int x = port.width() - 100; x < port.width() - 10; ++x)
        ruler += same(pixel(kDocumentLayoutWindow, x, 62), kBlue);
    EXPECT_GT(ruler, 80);
}

TEST_F(RecordWindowsTest, TheContactPanelShowsTheAddressBlock) {
    struct Case {
        std::vector<std::string> parts; // line 1, line 2, city, state, zip
        std::string block;
    };
    // Empty parts disappear together with their separators. City and zip are joined by a blank,
    // and the comma appears when a state follows the city: "Leeds LS1" but "Albany, NY 12207".
    // Lines are parted by a carriage return, with none at the end.
    const Case cases[] = {
        {{"1 Main St", "", "Leeds", "", "LS1"}, "1 Main St\rLeeds LS1"},
        {{"1 Main St", "Flat 2", "Albany", "NY", "12207"}, "1 Main St\rFlat 2\rAlbany, NY 12207"},
        {{"1 Main St", "", "", "", ""}, "1 Main St"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(address_block(c.parts[0], c.parts[1], c.parts[2], c.parts[3], c.parts[4]),
                  c.block);

    write_contact("C1", {{1, "C1"},
                         {2, "Cora"},
                         {4, "1 Main St"},
                         {6, "Leeds"},
                         {8, "LS1"},
                         {10, "555"},
                         {11, "c@x"}});
    scan();
    // The panel's window is made by hand with just the controls looked at here. They can share one
    // rectangle, because the test reads their text and state and no pixels.
    ASSERT_EQ(platform::create_window(kContactListWindow, platform::WindowKind::Document,
                                      make_rect(40, 0, 440, 600), "Contacts"),
              0);
    for (int c : {8101, 8102, 8103, 8104, 8105})
        platform::create_control(kContactListWindow, c, platform::ControlKind::StaticText,
                                 make_rect(0, 0, 20, 100), "");
    for (int c : {2132, 2133, 2140})
        platform::create_control(kContactListWindow, c, platform::ControlKind::PushButton,
                                 make_rect(0, 0, 20, 100), "");
    // The program's own open flag is separate from the platform's window, so a window made by hand
    // has to be flagged by hand.
    g_windowopen_A[kContactListWindow] = 1;
    show(2, "C1");
    g_drawer_started = 1;
    show_contact(0, record_index_find(2, 1, "C1"));
    EXPECT_EQ(g_cust_id, "C1");
    EXPECT_EQ(platform::control_text(kContactListWindow, 8103), "1 Main St\rLeeds LS1");
    EXPECT_EQ(platform::control_text(kContactListWindow, 8105), "c@x");
    EXPECT_TRUE(platform::control_enabled(kContactListWindow, 2132));
    EXPECT_FALSE(platform::control_enabled(kContactListWindow, 2133));
    EXPECT_FALSE(platform::control_visible(kContactListWindow, 2140)); // no picture

    // Blanking the panel must also turn off the button that acts on the contact, not just clear
    // the texts.
    show_blankcontact();
    EXPECT_EQ(platform::control_text(kContactListWindow, 8102), "");
    EXPECT_FALSE(platform::control_enabled(kContactListWindow, 2132));
    // The fixture's TearDown does not close this window or reset the drawer flag, so both are put
    // back here for the tests that follow.
    platform::close_window(kContactListWindow);
    g_drawer_started = 0;
}

TEST_F(RecordWindowsTest, TheItemPanelShowsPriceAndStockByTheirMasks) {
    ASSERT_EQ(platform::create_window(kItemListWindow, platform::WindowKind::Document,
                                      make_rect(40, 0, 440, 600), "Items"),
              0);
    for (int c : {8001, 8002, 8003, 8004, 8007, 8010})
        platform::create_control(kItemListWindow, c, platform::ControlKind::StaticText,
                                 make_rect(0, 0, 20, 100), "");
    for (int c : {1132, 1135, 1140})
        platform::create_control(kItemListWindow, c, platform::ControlKind::PushButton,
                                 make_rect(0, 0, 20, 100), "");
    g_windowopen_A[kItemListWindow] = 1;
    struct Case {
        std::string stock, shown;
    };
    // A stock of zero is shown as nothing, while a negative one keeps its sign. The price is
    // filled out to two decimals, from "2.5" to "2.50".
    for (const Case& c : {Case{"0", ""}, Case{"12", "12"}, Case{"-2", "-2"}}) {
        write_item("A", {{1, "A"}, {2, "Apple"}, {3, "2.5"}, {9, c.stock}, {13, "Fruit"}});
        scan();
        // show_item takes no argument and works from the record already loaded, so this call has
        // to come first.
        show(1, "A");
        show_item();
        EXPECT_EQ(trimmed(platform::control_text(kItemListWindow, 8004)), "2.50");
        EXPECT_EQ(trimmed(platform::control_text(kItemListWindow, 8007)), c.shown);
        EXPECT_EQ(platform::control_text(kItemListWindow, 8010), "Fruit");
        EXPECT_FALSE(platform::control_enabled(kItemListWindow, 1132)); // no sales window
    }
    show_blankitem();
    EXPECT_EQ(platform::control_text(kItemListWindow, 8002), "");
    // As with the contact panel, the fixture does not close this window.
    platform::close_window(kItemListWindow);
}

} // namespace
