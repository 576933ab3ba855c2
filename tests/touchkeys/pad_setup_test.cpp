// Pad size and pad set-up: window 14's Update, the reset of the pad's paging state, opening a
// category page, and the set-up commands 313 and 320 that write the touch-pad layouts whole or
// not at all.
#include "keypad_file_fixture.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/open_order.h"
#include "common/sheets.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "layout/control_clicks.h"
#include "layout/hit_testing.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/main_loop.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/keypad_file.h"
#include "touchkeys/pad_setup.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

#include <cstdlib>

namespace {

// The layer the set-up commands take the new layout from; SetUp fills it with values the tests can
// recognise.
constexpr int kPadLayer = 13;
constexpr int kOldLayer = 50;  // builds the layout files as they were before
constexpr int kReadLayer = 60; // reads them back (and 70)

// A stored key with just the fields these tests need: id, caption and a "1" in field 29.
std::string key(const std::string& id, const std::string& caption) {
    return make_key({{1, id}, {2, caption}, {29, "1"}});
}

// Fills the pad's layer and an old layer with different values, so that each value read back from
// a layout file shows which of the two it came from.
class PadSetupTest : public KeypadFileTest {
protected:
    void SetUp() override {
        KeypadFileTest::SetUp();
        for (int c = 1; c <= 100; ++c) {
            // c * 4 + row is different for each cell and row, so a value copied to the wrong place
            // shows up.
            for (int row = 0; row < 4; ++row)
                cell_at(c, row, kPadLayer) = int16_t(c * 4 + row);
            for (int row = 0; row < 6; ++row) {
                // Fonts, widths and colours depend on the row alone: row 3 has font 303, wfield 4
                // and colour 1003. The old layer has 7, 9 and 77 in every row.
                font_at(c, row, kPadLayer) = int16_t(300 + row);
                wfield_at(c, row, kPadLayer) = int16_t(row + 1);
                color_at(c, row, kPadLayer) = 1000 + row;
                font_at(c, row, kOldLayer) = 7;
                wfield_at(c, row, kOldLayer) = 9;
                color_at(c, row, kOldLayer) = 77;
            }
            cell_at(c, 0, kOldLayer) = 1;
        }
        ASSERT_EQ(load_keypad(1), 0);
        CFIndexSet(kTouchKeyList, 120, key("A", "Apple"));
        // Records 310 and 311 hold the rows and columns of page 3. Only the rows are stored here,
        // so the columns start out empty.
        CFIndexSet(kTouchKeyList, 310, "6");
        // Saved so that list and file agree at the start; later tests check that both changed, or
        // that neither did.
        ASSERT_EQ(save_keypad(), 0);
    }
    void TearDown() override {
        // The held key and an armed write failure are global and would reach into the next test.
        platform::set_key_held(platform::kVKOption, false);
        platform::test_reset_durable_steps();
        KeypadFileTest::TearDown();
    }
    // Both layout files as an older set-up left them: every record from layer 50.
    void old_layouts() {
        // Every record is the same, so checking the first and last of a file is enough to see how
        // far a set-up reached.
        for (int r = 0; r < 100; ++r)
            ASSERT_EQ(put_layout_record(kOldLayer, r, "DB Keypad"), 0);
        for (int r = 0; r < 300; ++r)
            ASSERT_EQ(put_layout_record(kOldLayer, r, "DB Keypad1"), 0);
    }
    void read_back(const std::string& file, int record) {
        // Each call overwrites the read layer, so the checks on one record must come before the
        // next read.
        get_layout_record(kReadLayer, record, file, 0);
    }
    // The whole layout file as it lies in folder 5, for comparing it byte for byte before and
    // after a failed write.
    std::string bytes_of(const std::string& file) {
        std::string path;
        (void)folder_file_path(5, file, path);
        return read_text_file(path);
    }
};

TEST_F(PadSetupTest, UpdateStoresThePagesRowsAndColumnsAsTyped) {
    // The page decides which two records the window shows and stores, so it is set before the
    // window is built.
    g_keypad_page = 3;
    BuildTouchSize();
    const int w = kTouchPadSizeWindow;
    // Numbers are shown padded to three places, and the missing column count shows as 0.
    EXPECT_EQ(platform::control_text(w, 12557), "  6");
    EXPECT_EQ(platform::control_text(w, 12558), "  0");
    // Text that is not a number is stored as "0", and 40 is stored as it is, without a limit.
    struct Case {
        const char *rows, *columns, *stored_rows, *stored_columns;
    } cases[] = {{"4", "0", "4", "0"}, {"abc", "12", "0", "12"}, {"40", "3", "40", "3"}};
    for (const Case& c : cases) {
        platform::set_control_text(w, 12557, c.rows);
        platform::set_control_text(w, 12558, c.columns);
        const platform::Rect r = platform::control_bounds(w, 12555);
        // A real click in the middle of Update; the event pump and a pass of the main loop then
        // carry it to the window's button code.
        platform::test_click(w, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        platform::test_pump_events();
        main_loop_pass();
        // The list in memory and the file on disk are both checked, since Update has to write
        // through to disk.
        EXPECT_EQ(CFIndexGet(kTouchKeyList, 310), c.stored_rows) << c.rows;
        EXPECT_EQ(CFIndexGet(kTouchKeyList, 311), c.stored_columns) << c.rows;
        EXPECT_EQ(on_disk(310), c.stored_rows) << c.rows;
        EXPECT_EQ(on_disk(311), c.stored_columns) << c.rows;
    }
    EXPECT_TRUE(platform::window_exists(w)); // Update keeps the window open
    button_touchpadsize(12556);
    EXPECT_FALSE(platform::window_exists(w));
    EXPECT_EQ(window_state(w), 0);
}

TEST_F(PadSetupTest, TheResetReturnsToTheMainPageAndShowsTheStoredKeys) {
    set_field_label(69, kPadLayer, "Main");
    // Columns and rows differ so that a mix-up of gTKcol and gTKrow would show.
    g_pref_A[kPrefTouchPadColumns] = 5;
    g_pref_A[kPrefTouchPadRows] = 7;
    // Everything the reset must clear starts out above 0, so anything left alone keeps the sums
    // below from being 0.
    g_keypad_page = 12;
    gOrderkeypad_page = 12;
    g_last_tp_count = 4;
    gTPoffset = 8;
    g_touchpad = g_print_layout = g_layout_format = g_keypad = 1;
    g_start_line = 3;
    g_line_selected_A[1] = g_line_selected_A[200] = 1;
    // Laid over the stored key without replacing it, the way a page of results covers the pad; the
    // reset has to drop it so that "Apple" shows again.
    CFOverlaySet(kTouchKeyList, 120, key("R", "Result"));
    resetTPvalues();
    EXPECT_EQ(field_cell(99, kSalesOrderTab), "Main");
    EXPECT_EQ(g_keypad_page + gOrderkeypad_page + g_last_tp_count + gTPoffset, 0);
    EXPECT_EQ(g_touchpad + g_print_layout + g_layout_format + g_keypad + g_start_line, 0);
    EXPECT_EQ(gTKcol, 5);
    EXPECT_EQ(gTKrow, 7);
    EXPECT_EQ(g_line_selected_A[1] + g_line_selected_A[200], 0);
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 120), key("A", "Apple"));
}

TEST_F(PadSetupTest, ACategoryPageOpensWithItsCaptionAndJoinsTheRingOf45) {
    gTPClicked = 1;
    g_department_touchpad = 14;
    gTPoffset = 9;
    // Splits the key into the shared field buffer, which readMaster_keypage then reads. Field 18
    // gives the page, 21, and field 2 the caption; the id in field 1 is not shown.
    extract_text(make_key({{1, "Drinks"}, {2, "Cold drinks"}, {18, "21"}, {29, "2"}}));
    readMaster_keypage(0, 1);
    EXPECT_EQ(g_keypad_page, 21);
    EXPECT_EQ(gOrderkeypad_page, 21);
    // The offset of 9 belonged to the page before, so a newly opened page starts at 0.
    EXPECT_EQ(gTPoffset, 0);
    EXPECT_EQ(field_cell(99, kSalesOrderTab), "Cold drinks");
    EXPECT_EQ(g_last_tp_count, 1);
    EXPECT_EQ(g_last_touchpad_A[1], 21);
    EXPECT_EQ(g_print_layout, 2);
    readMaster_keypage(0, kSalesOrderTab); // source 3: the department page
    EXPECT_EQ(g_keypad_page, 14);
    // These 44 calls follow the two above, making 46 pages for 45 slots. They all open page 14,
    // and still each takes a slot: a repeated page is not merged.
    for (int k = 3; k <= 46; ++k)
        readMaster_keypage(0, 3);
    EXPECT_EQ(g_last_tp_count, 1); // the 46th page overwrote slot 1
}

TEST_F(PadSetupTest, ApplyingTheLayoutWithoutAltKeepsEachPagesFontsAndColours) {
    old_layouts();
    cell_at(5, 0, 9) = 4321; // the scratch layer is a window's own: it comes back
    // Any value other than 1, so that the check below sees the palette's state being set.
    g_windowopen_A[kLayoutPaletteWindow] = 9;
    ASSERT_EQ(InitializeTP(), 0);
    EXPECT_EQ(cell_at(5, 0, 9), 4321);
    EXPECT_EQ(g_windowopen_A[kLayoutPaletteWindow], 1);
    EXPECT_EQ(g_print_layout + g_keypad + g_assign_keypad, 0);
    // The first and the last page of the file. Cells and widths come from the pad's layer, while
    // font 7 and colour 77 show that each page's own were kept.
    for (int r : {0, 99}) {
        read_back("DB Keypad", r);
        for (int c : {1, 35, 100}) {
            EXPECT_EQ(cell_at(c, 2, kReadLayer), c * 4 + 2) << r;
            EXPECT_EQ(wfield_at(c, 3, kReadLayer), 4) << r;
            EXPECT_EQ(font_at(c, 1, kReadLayer), 7) << r;
            EXPECT_EQ(color_at(c, 4, kReadLayer), 77) << r;
        }
    }
    read_back("DB Keypad1", 0); // record 0 of the second file is not a page's
    EXPECT_EQ(cell_at(1, 0, kReadLayer), 1);
    // In the second file the fonts are replaced even without Alt: 301 is row 1 of the pad's layer.
    for (int r : {1, 299}) {
        read_back("DB Keypad1", r);
        EXPECT_EQ(font_at(10, 1, kReadLayer), 301) << r;
        // Plain copying would give row 3 a width of 4, as in cell 80. Cells 25 and 50 get 6 and 5
        // instead, so their ranges are treated apart; row 5 of cell 80 is a plain copy again, 5 +
        // 1 = 6.
        EXPECT_EQ(wfield_at(25, 3, kReadLayer), 6) << r;
        EXPECT_EQ(wfield_at(50, 3, kReadLayer), 5) << r;
        EXPECT_EQ(wfield_at(80, 3, kReadLayer), 4) << r;
        EXPECT_EQ(wfield_at(80, 5, kReadLayer), 6) << r;
        EXPECT_EQ(color_at(10, 1, kReadLayer), 1001) << r; // cells 1-19 and 69-100 take colours
        EXPECT_EQ(color_at(50, 1, kReadLayer), 77) << r;   // keys keep their own
    }
    // The keys were backed up first, as a list file of the backups folder.
    EXPECT_EQ(on_disk(120, "DB Keypad", kBackupFolder), key("A", "Apple"));
}

TEST_F(PadSetupTest, ApplyingTheLayoutWithAltCopiesFontsColoursAndMakesTouchKeyCells) {
    old_layouts();
    // The key has to be down before InitializeTP runs.
    platform::set_key_held(platform::kVKOption, true);
    ASSERT_EQ(InitializeTP(), 0);
    read_back("DB Keypad", 42);
    EXPECT_EQ(font_at(10, 1, kReadLayer), 301);
    EXPECT_EQ(color_at(10, 4, kReadLayer), 1004);
    // With Alt, row 3 of the touch key cells gets 5 where the copy would give 4. Cells 68 and 69
    // pin the end of that range: 69 is a plain copy.
    EXPECT_EQ(wfield_at(30, 3, kReadLayer), 5);
    EXPECT_EQ(wfield_at(68, 3, kReadLayer), 5);
    EXPECT_EQ(wfield_at(69, 3, kReadLayer), 4);
}

// Runs the set-up once to count its durable steps, puts both files back, then runs it again with
// the last step failing. By then the first file has been dealt with, so the test shows that it is
// restored too.
TEST_F(PadSetupTest, AFailedLayoutWriteChangesNothing) {
    old_layouts();
    const std::string pad = bytes_of("DB Keypad"), pad1 = bytes_of("DB Keypad1");
    platform::test_reset_durable_steps();
    ASSERT_EQ(InitializeTP(), 0);
    const uint64_t last = platform::test_durable_steps(); // the second file's replacement
    // Both files must be back to their old bytes, or the comparison after the failure would be
    // against the wrong state.
    ASSERT_EQ(platform::replace_file(folder_path(5) + "/DB Keypad", pad), 0);
    ASSERT_EQ(platform::replace_file(folder_path(5) + "/DB Keypad1", pad1), 0);
    // Reading the questions also empties their list, so the check below sees only the message of
    // the failing run.
    asked();

    // Putting the files back counted as steps as well; the count starts again so that the number
    // in last fits the second run.
    platform::test_reset_durable_steps();
    platform::test_fail_at_durable_step(last, platform::kDiskFullErr);
    EXPECT_NE(InitializeTP(), 0);
    EXPECT_EQ(bytes_of("DB Keypad"), pad);
    EXPECT_EQ(bytes_of("DB Keypad1"), pad1);
    EXPECT_EQ(asked(), "The TouchPad was not changed");
    EXPECT_EQ(g_print_layout + g_keypad + g_assign_keypad, 0);

    // A layout file that cannot be read: the new pad stops before any key or layout changes.
    platform::test_reset_durable_steps();
    ASSERT_EQ(platform::remove_file(folder_path(5) + "/DB Keypad1"), 0);
    // Writing a file below that name makes DB Keypad1 a folder, which cannot be read as a layout
    // file.
    write_text_file(folder_path(5) + "/DB Keypad1/x", "");
    EXPECT_NE(new_touchpad(), 0);
    EXPECT_EQ(bytes_of("DB Keypad"), pad);
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 120), key("A", "Apple"));
    // The keys must survive in the file as well as in memory, so the layouts have to be read
    // before the keys are emptied.
    EXPECT_EQ(on_disk(120), key("A", "Apple"));
    EXPECT_EQ(asked(), "The TouchPad was not changed");
}

TEST_F(PadSetupTest, ANewPadEmptiesTheKeysKeepsABackupAndLaysOutEveryPage) {
    old_layouts();
    // A second key list from before, which a new pad has to empty along with the main one.
    write_disk_list("Keypad1", {{120, key("OLD", "Old")}});
    ASSERT_EQ(new_touchpad(), 0);
    EXPECT_EQ(notice(), "TouchPad Created");
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 120), "");
    EXPECT_EQ(on_disk(120), "");
    // The page sizes live in the same list as the keys, so they go too, and the backup below holds
    // them.
    EXPECT_EQ(on_disk(310), "");
    EXPECT_EQ(on_disk(120, "Keypad1"), "");
    EXPECT_EQ(on_disk(120, "Keypad Backup", kDeletedFolder), key("A", "Apple"));
    EXPECT_EQ(on_disk(310, "Keypad Backup", kDeletedFolder), "6");
    // Unlike applying a layout, a new pad writes record 0 of the second file too, and takes fonts
    // and colours from the pad's layer without Alt.
    for (const char* file : {"DB Keypad", "DB Keypad1"}) {
        for (int r : {0, 99}) {
            read_back(file, r);
            EXPECT_EQ(cell_at(35, 1, kReadLayer), 35 * 4 + 1) << file << r;
            EXPECT_EQ(font_at(35, 1, kReadLayer), 301) << file << r;
            EXPECT_EQ(color_at(35, 1, kReadLayer), 1001) << file << r;
        }
    }
    read_back("DB Keypad1", 100); // beyond the new pad's records: as it was
    EXPECT_EQ(font_at(35, 1, kReadLayer), 7);

    // A second new pad over the empty one keeps the backup of the real keys.
    ASSERT_EQ(new_touchpad(), 0);
    // A backup made on every run would now hold the emptied list, and the real keys would be lost.
    EXPECT_EQ(on_disk(120, "Keypad Backup", kDeletedFolder), key("A", "Apple"));
}

TEST_F(PadSetupTest, TheKeyMenuAsksBeforeEitherSetUp) {
    EXPECT_EQ(platform::menu_item_title(1007, 22), "New TouchPad\xC9");
    EXPECT_EQ(platform::menu_item_title(1007, 23), "Apply Layout to All Pages\xC9");
    reset_command_queue();
    // The answer is queued before the question is asked, because ask_new_touchpad waits for it and
    // returns with the choice already acted on.
    platform::test_push_button_answer(1); // "No", the default
    ask_new_touchpad();
    EXPECT_EQ(g_menuNum, 0);
    platform::test_push_button_answer(2);
    ask_new_touchpad();
    // Yes only queues the command; no key has been cleared at this point.
    EXPECT_EQ(g_menuNum, kNewTouchPadCommand);
    // Both questions are in the list, joined by a bar: the one answered No and the one answered
    // Yes.
    EXPECT_EQ(asked(), "Clear every key for a new TouchPad? A copy is kept as Keypad Backup.|"
                       "Clear every key for a new TouchPad? A copy is kept as Keypad Backup.");

    reset_command_queue();
    ask_apply_layout(kSellingWindow);
    // This question is a sheet, so its answer arrives in a separate call. The OK button stands for
    // "No" here and the other button for "Yes"; swapping them would start the set-up on a refusal.
    SheetDismissed(kSheetOK); // "No"
    EXPECT_EQ(g_menuNum, 0);
    platform::set_key_held(platform::kVKOption, true);
    ask_apply_layout(kSellingWindow);
    SheetDismissed(kSheetOther); // "Yes"
    EXPECT_EQ(g_menuNum, kApplyTouchPadLayoutCommand);
    // The state of the Alt key is kept here beside the queued command, which runs later, when the
    // key may have been released.
    EXPECT_EQ(g_apply_layout_fonts, 1);
}

} // namespace

// Window 14 as a person sees it, saved as a PNG into the folder named by LORVIK_SHOT_DIR (nothing
// is saved without it).
TEST_F(PadSetupTest, ThePadSizeWindowAsShown) {
    g_keypad_page = 3;
    // Stored so that both fields show a real number in the picture: 6 rows from SetUp and 5
    // columns.
    CFIndexSet(kTouchKeyList, 311, "5");
    BuildTouchSize();
    const int w = kTouchPadSizeWindow;
    ASSERT_TRUE(platform::window_visible(w));
    EXPECT_EQ(platform::window_port_rect(w).width(), 250);
    EXPECT_EQ(platform::window_port_rect(w).height(), 100);
    // Gives the window time to draw before its picture is taken.
    platform::test_pump_events(50);
    // A variable that is set but empty counts as not set. The size checks above run either way.
    if (const char* dir = std::getenv("LORVIK_SHOT_DIR"); dir && *dir) {
        EXPECT_TRUE(platform::test_save_window_png(w, std::string(dir) + "/window14-pad-size.png"));
    }
    button_touchpadsize(12556);
}
