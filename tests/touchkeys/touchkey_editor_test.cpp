// The touch-key editor, window 11: what it shows of a key, and what its buttons store in list 8
// and in the keypad file, clicked as a person clicks them.
#include "touchkeys/touch_pad_fixture.h"

#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/file_choosing.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/window_numbers.h"
#include "layout/hit_testing.h"
#include "platform/controls.h"
#include "platform/event_pump.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/dialog_routing.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"
#include "touchkeys/touchkey_editor.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"
#include "support/records.h"

#include <filesystem>

namespace touch_pad_test {
namespace {

constexpr int W = kTouchKeySetupWindow;
// Entries of the key list are numbered page * 100 + position, so position 25 on this page is entry
// 325, and the page's header is entry 300.
constexpr int kPage = 3;

// Fixture that drives the editor through the program's own event handling: put fills the key list,
// open_on opens the window, click and type act on its controls, and stored and on_disk tell the
// list in memory from the keypad file. That difference is what many of the tests are about, since
// some buttons change only the list.
class TouchKeyEditorTest : public TouchPadTest {
protected:
    void SetUp() override {
        TouchPadTest::SetUp();
        // Without these handlers a test click would reach the window system but not the program's
        // dialog code.
        install_vectors();
        install_dialog_event_sources();
        g_keypad_page = kPage;
        area(platform::make_rect(100, 20, 500, 620));
        grid(kPage, "4", "5");
    }
    void TearDown() override {
        // The handlers are global, so they are taken out before the base fixture clears away the
        // state they work on.
        platform::set_event_vector(nullptr);
        platform::set_mouse_vector(nullptr);
        platform::set_menu_vector(nullptr);
        platform::set_dialog_vector(nullptr);
        TouchPadTest::TearDown();
    }
    // Opens the editor on position `position` of the current page's pad, from window 1.
    void open_on(int position) {
        // 1 means a key of the touch pad, whose entry number is made from page and position; the
        // designed-layout test sets 0 and gets the bare cell number instead.
        gTPClicked = 1;
        g_keypad_page = gOrderkeypad_page = kPage; // the page the selling window shows
        g_keypad_clicked = position;
        EditTouchKey(1);
        ASSERT_TRUE(platform::window_exists(W));
    }
    // A click on a control of window 11, the loop pass that hands it to the window, and the
    // pass that carries out a command it queued.
    void click(int control) {
        // The bounds are read at each click and the middle is hit, so the tests do not depend on
        // the window's layout. The control has to be visible; the list test therefore calls the
        // button handler directly once the editor is hidden.
        const platform::Rect r = platform::control_bounds(W, control);
        platform::test_click(W, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        platform::test_pump_events();
        main_loop_pass();
        main_loop_pass();
    }
    void type(int control, const std::string& text) {
        // The text is put straight into the control, replacing what was there, so no key events
        // are made and even a TAB gets in as a character.
        platform::set_control_text(W, control, text);
    }
    std::string shown(int control) { return platform::control_text(W, control); }
    // Field k of entry `entry` of list 8 (or of the keypad file on disk).
    static std::string field(const std::string& entry, int k) {
        // The split fields land in a shared global array that the next call overwrites; returning
        // a string by value lets a test compare several fields in turn.
        extract_text(entry);
        return g_array_A[size_t(k)];
    }
    std::string stored(int32_t entry, int k) { return field(CFIndexGet(kTouchKeyList, entry), k); }
    std::string on_disk(int32_t entry) {
        constexpr int kScratch = 4;
        // The file is read into a scratch list, emptied first, so list 8 stays as the editor left
        // it and nothing from an earlier read can pass for file content.
        CFIndexClear(kScratch);
        // The marker keeps two results apart: "(no file)" means nothing was ever saved, while an
        // empty string means the file was read and the entry is empty.
        if (open_list(g_windowlayout_folder, kScratch, "Keypad") != 0) return "(no file)";
        return CFIndexGet(kScratch, entry);
    }
    void save_item(const std::string& id, const Fields& fields) {
        save_record(kItemFolder, id, fields);
        searchfolder(0, kItemFolder, 0);
    }
};

TEST_F(TouchKeyEditorTest, TheWindowShowsTheKeysFieldsByItsType) {
    // Labels and the lookup button's title expected for a key type. Types 1 and 7 both name an
    // item and share them; type 2 names a category.
    struct Case {
        const char* type;
        const char *id_label, *quantity_label, *lookup;
    } cases[] = {{"1", "Item ID", "TK Qty ", "Lookup"},
                 {"2", "Category", "Cat # ", "Update"},
                 {"7", "Item ID", "TK Qty ", "Lookup"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        put(325, key({{1, "TEA"},
                      {2, "Green tea"},
                      {3, " 0"},
                      {4, "2.5"},
                      {8, "0"},
                      {9, "2"},
                      {26, "11"},
                      {29, c.type},
                      {30, "1"}}));
        open_on(25);
        // Both globals hold the full entry number, 3 * 100 + 25, and not the position.
        EXPECT_EQ(g_modify_touchpad, 325);
        EXPECT_EQ(gTK, 325);
        EXPECT_EQ(shown(kTKIdLabel), c.id_label);
        EXPECT_EQ(shown(kTKQuantityLabel), c.quantity_label);
        EXPECT_EQ(shown(kTKLookupButton), c.lookup);
        EXPECT_EQ(shown(kTKIdField), "TEA");
        EXPECT_EQ(shown(kTKDescriptionField), "Green tea");
        EXPECT_EQ(shown(kTKPrice1Field), "");               // a zero price shows empty
        EXPECT_EQ(shown(kTKPrice1Field + 1), "      2.50"); // the money mask
        EXPECT_EQ(shown(kTKPrice1Field + 5), "");           // tax code 0
        EXPECT_EQ(platform::control_value(W, kTKTypePopup), text_int(c.type));
        // The colour popups count from 1 while the stored colours count from 0, so 2 shows as 3
        // and 11 as 12. The type popup has no such shift.
        EXPECT_EQ(platform::control_value(W, kTKColorPopup), 3);
        EXPECT_EQ(platform::control_value(W, kTKTextColorPopup), 12);
        EXPECT_EQ(platform::control_value(W, kTKNotAvailableBox), 1);
        // Cancel closes the window, so the next case builds it anew for its own type.
        click(kTKCancelButton);
    }
}

TEST_F(TouchKeyEditorTest, TheWindowIsWideEnoughForItsCategoryList) {
    // A category header stands at its page number times 100, here 20 * 100. The three are put in
    // out of order, and the entry for page 3 has no type, yet the list is expected to show all of
    // them by page.
    put(2000, key({{1, "Drinks"}, {18, "20"}, {29, "2"}}));
    put(300, key({{1, "Page three  "}}));
    put(2100, key({{1, "Food"}, {18, "21"}, {29, "2"}}));
    open_on(25);
    EXPECT_EQ(platform::window_port_rect(W).width(), 490);
    const platform::Rect list = platform::control_bounds(W, kTKCategoryList);
    EXPECT_LE(list.right, 490);
    ASSERT_EQ(platform::list_rows(W, kTKCategoryList), 3);
    // The header was stored with two trailing spaces, which the list leaves off.
    EXPECT_EQ(platform::list_cell(W, kTKCategoryList, 0, 0), "Page three");
    EXPECT_EQ(platform::list_cell(W, kTKCategoryList, 1, 0), "Drinks");
    EXPECT_EQ(platform::list_cell(W, kTKCategoryList, 2, 0), "Food");
}

TEST_F(TouchKeyEditorTest, OKStoresTheShownFieldsKeepsTheOthersAndSaves) {
    // Fields 10, 21 and 28 are filled but not touched in the window; they must come through OK
    // unchanged rather than be lost when the entry is rebuilt.
    put(325,
        key({{1, "TEA"}, {2, "Tea"}, {10, "ten"}, {21, "   14     3"}, {28, "ID28"}, {29, "1"}}));
    open_on(25);
    type(kTKDescriptionField, "Earl\tgrey"); // a TAB would shift every later field
    type(kTKPrice1Field, "3.10");
    platform::set_control_value(W, kTKColorPopup, 5); // colour 4
    click(kTKOkButton);
    EXPECT_FALSE(platform::window_exists(W));
    EXPECT_EQ(gTK, 0);
    const std::string entry = CFIndexGet(kTouchKeyList, 325);
    // OK must write the file as well as the list, and both must hold the same entry.
    EXPECT_EQ(on_disk(325), entry);
    EXPECT_EQ(field(entry, 2), "Earl grey");
    EXPECT_EQ(field(entry, 3), "3.10");
    EXPECT_EQ(field(entry, 9), "4");
    EXPECT_EQ(field(entry, 10), "ten");
    EXPECT_EQ(field(entry, 21), "   14     3");
    EXPECT_EQ(field(entry, 28), "ID28");
    EXPECT_EQ(field(entry, 29), "1");
    // Tabs separate the fields, so the count shows that the entry kept its shape: a typed TAB that
    // got through would make 31 and push the price out of field 3.
    size_t tabs = 0;
    for (char ch : entry)
        tabs += ch == '\t';
    EXPECT_EQ(tabs, 30u);
}

TEST_F(TouchKeyEditorTest, ClearEmptiesTheKeyAndSavesWithTheWindowOpen) {
    // Type 11 is chosen so that the popup's return to 1 below shows a reset and not the value it
    // already had.
    put(325, key({{1, "TEA"}, {2, "Tea"}, {29, "11"}}));
    open_on(25);
    click(kTKClearButton);
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 325), "");
    // An empty string, not "(no file)", shows that Clear wrote the file without waiting for OK.
    EXPECT_EQ(on_disk(325), "");
    EXPECT_TRUE(platform::window_exists(W));
    EXPECT_EQ(shown(kTKDescriptionField), "");
    EXPECT_EQ(platform::control_value(W, kTKTypePopup), 1);
}

TEST_F(TouchKeyEditorTest, CancelDropsWhatWasTyped) {
    put(325, key({{1, "TEA"}, {2, "Tea"}}));
    // The whole entry is kept for comparison, so a change to any field would be noticed, not only
    // one to the description.
    const std::string before = CFIndexGet(kTouchKeyList, 325);
    open_on(25);
    type(kTKDescriptionField, "Coffee");
    click(kTKCancelButton);
    EXPECT_FALSE(platform::window_exists(W));
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 325), before);
    EXPECT_EQ(on_disk(325), "(no file)");
}

TEST_F(TouchKeyEditorTest, LookupFillsFromTheItemButKeepsADescription) {
    // Item fields and key fields are numbered differently: the picture is field 39 of the item but
    // field 22 of the key, and item fields 24 and 25 are joined with a space into one options
    // text.
    save_item("COF", {{1, "COF"},
                      {2, "Coffee"},
                      {3, "2.5"},
                      {4, "3"},
                      {5, "0"},
                      {7, "4000"},
                      {13, "Drinks"},
                      {24, "Large"},
                      {25, "Hot"},
                      {39, "coffee.jpg"},
                      {45, "A coffee"}});
    put(325, key({{1, "COF"}, {2, "House coffee"}, {29, "1"}}));
    open_on(25);
    click(kTKLookupButton);
    // The key had a description of its own, so the item's "Coffee" does not replace it; prices and
    // the rest are taken over. The list test below empties the description first and does get the
    // item's.
    EXPECT_EQ(shown(kTKDescriptionField), "House coffee");
    EXPECT_EQ(shown(kTKPrice1Field), "      2.50");
    EXPECT_EQ(shown(kTKPrice1Field + 1), "      3.00");
    EXPECT_EQ(shown(kTKPrice1Field + 2), "");
    EXPECT_EQ(shown(kTKPrice1Field + 4), "4000");
    EXPECT_EQ(shown(kTKDepartmentField), "Drinks");
    EXPECT_EQ(shown(kTKVoiceField), "A coffee");
    EXPECT_EQ(shown(kTKPictureField), "coffee.jpg");
    EXPECT_EQ(shown(kTKOptionsField), "Large Hot");
    // Stored in the list at once, the file only at the next save.
    EXPECT_EQ(stored(325, 22), "coffee.jpg");
    EXPECT_EQ(on_disk(325), "(no file)");

    // Without an item of that id nothing is filled.
    type(kTKIdField, "NONE");
    type(kTKPrice1Field, "");
    click(kTKLookupButton);
    EXPECT_EQ(shown(kTKPrice1Field), "");
    // Lookup stores the shown fields even when no item is found, so the unknown id is now in the
    // list.
    EXPECT_EQ(stored(325, 1), "NONE");
}

TEST_F(TouchKeyEditorTest, ListHidesTheEditorAndTheChosenItemFillsTheKey) {
    save_item("COF", {{1, "COF"}, {2, "Coffee"}, {3, "2.5"}});
    put(325, key({{1, "X"}, {2, "Old"}, {29, "1"}}));
    open_on(25);
    // The handler is called directly because click would also run the main loop, which would carry
    // out the queued menu command before it can be checked.
    ButtonTouchKeySetup(kTKListButton);
    EXPECT_TRUE(platform::window_exists(W));
    // The window is hidden and not closed, since its controls must still be there to take the
    // chosen item's id.
    EXPECT_FALSE(platform::window_visible(W));
    EXPECT_EQ(g_assign_keypad, 1);
    EXPECT_EQ(g_menuNum, kCommandMenu); // the item list opens next
    EXPECT_EQ(g_menuItem, kCommandListView);
    // The queued command is dropped so that no later loop pass opens the item list.
    g_menuNum = 0;
    // The row chosen in the item list: its id, the description emptied, then Lookup.
    type(kTKIdField, "COF");
    type(kTKDescriptionField, "");
    ButtonTouchKeySetup(kTKLookupButton);
    EXPECT_EQ(stored(325, 1), "COF");
    // With the description emptied beforehand, Lookup fills it from the item.
    EXPECT_EQ(stored(325, 2), "Coffee");
    EXPECT_EQ(stored(325, 3), "      2.50");
}

TEST_F(TouchKeyEditorTest, PictureTakesTheChosenFileIntoThePicturesFolder) {
    const std::string outside = home + "/Desktop/scone.png";
    // The file is a JPEG under a .png name, which does not matter here: the test looks only at the
    // name and at where the file ends up.
    std::filesystem::copy_file(std::string(LORVIK_SOURCE_DIR) + "/resources/_left.jpg", outside);
    put(325, key({{1, "SCONE"}, {2, "Scone"}, {29, "11"}}));
    open_on(25);
    // The answer is queued before the click because the file panel asks for it while the click is
    // being handled.
    platform::test_push_panel_answer(outside);
    click(kTKPictureButton);
    EXPECT_EQ(shown(kTKPictureField), "scone.png");
    EXPECT_EQ(stored(325, 22), "scone.png");
    std::string path;
    // The key holds only the bare name, so the file itself must have been brought into the
    // pictures folder; a result of 0 means it was found there.
    EXPECT_EQ(folder_file_path(kPictureFolder, "scone.png", path), 0);

    platform::test_push_panel_answer(""); // cancelled: the last chosen name stays
    click(kTKPictureButton);
    EXPECT_EQ(stored(325, 22), "scone.png");
}

TEST_F(TouchKeyEditorTest, MoveCopyAndPasteChangeTheListButSaveNothing) {
    put(320, key({{1, "A"}, {2, "Apple"}}));
    put(321, key({{1, "B"}, {2, "Banana"}}));
    const std::string apple = CFIndexGet(kTouchKeyList, 320);
    const std::string banana = CFIndexGet(kTouchKeyList, 321);

    // What Copy takes outlives the window's reopening on another key: entry 320 is copied, the
    // editor is opened on the empty 325, and Paste writes the whole entry there.
    open_on(20);
    click(kTKCopyButton);
    EXPECT_TRUE(platform::control_enabled(W, kTKPasteButton));
    open_on(25);
    click(kTKPasteButton);
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 325), apple);
    // After Paste the editor is no longer tied to a key, which is why the following OK has nothing
    // to store.
    EXPECT_EQ(g_modify_touchpad, 0);
    click(kTKOkButton); // no key: nothing stored, not even at entry 0
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 0), "");
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 325), apple);

    open_on(21);
    click(kTKMoveButton);
    // Move works in two steps. The first click picks up the key and turns the button into "Place";
    // that state survives reopening on position 30, and the second click puts the key down there.
    EXPECT_EQ(shown(kTKMoveButton), "Place");
    open_on(30);
    EXPECT_EQ(shown(kTKMoveButton), "Place");
    click(kTKMoveButton);
    EXPECT_EQ(shown(kTKMoveButton), "Move");
    // The source is emptied only when the key is placed, so a move leaves one copy and a copy
    // leaves two.
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 321), "");
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 330), banana);
    EXPECT_EQ(g_modify_touchpad, 0);
    click(kTKCancelButton);
    EXPECT_EQ(on_disk(330), "(no file)");
}

TEST_F(TouchKeyEditorTest, NextStoresTheKeyAndStepsOnWrappingAt69) {
    put(368, key({{1, "X"}, {2, "Sixty-eight"}}));
    // Positions 30 to 69 are the stretch Next goes round: from 68 it steps to 69, and from there
    // back to 30, entry 330.
    open_on(68);
    type(kTKDescriptionField, "Changed");
    click(kTKNextButton);
    // Next stores the typed text in the list before stepping on, so nothing is lost by leaving the
    // key this way.
    EXPECT_EQ(stored(368, 2), "Changed");
    EXPECT_EQ(g_keypad_clicked, 69);
    EXPECT_EQ(g_modify_touchpad, 369);
    click(kTKNextButton);
    EXPECT_EQ(g_keypad_clicked, 30);
    EXPECT_EQ(g_modify_touchpad, 330);
    click(kTKPreviousButton);
    // Previous does not go round the same stretch: from 330 it steps plainly down to 329.
    EXPECT_EQ(g_modify_touchpad, 329);
    EXPECT_EQ(on_disk(368), "(no file)");
}

TEST_F(TouchKeyEditorTest, AFontChosenInThePanelGoesIntoField21) {
    // Field 21 packs two right-aligned numbers, the font size in 5 places and the font number in
    // 6: "   30     7" is size 30 in font 7.
    put(325, key({{1, "TEA"}, {2, "Tea"}, {21, "   30     7"}}));
    open_on(25);
    // These globals stand for a choice made in the font panel. OK packs size 14 and font 20 into
    // the field, replacing the old pair.
    gKfont = 20;
    gKfontsize = 14;
    click(kTKOkButton);
    EXPECT_EQ(stored(325, 21), "   14    20");
    // The choice is used up by OK; left in place, it would also be given to the next key stored.
    EXPECT_EQ(gKfont, 0);
    EXPECT_EQ(gKfontsize, 0);
}

TEST_F(TouchKeyEditorTest, ALongKeyIsCutFromItsLongestTextOrRefused) {
    put(325, key({{1, "TEA"}, {2, "Tea"}}));
    open_on(25);
    // With 30 tabs, the 3-letter id and texts of 150 and 90, the entry comes to at least 273
    // characters, so 24 or more must go to reach the limit of 249.
    type(kTKDescriptionField, std::string(150, 'd'));
    type(kTKVoiceField, std::string(90, 'v'));
    click(kTKOkButton);
    const std::string entry = CFIndexGet(kTouchKeyList, 325);
    EXPECT_EQ(entry.size(), 249u);                     // cut just enough
    EXPECT_EQ(field(entry, 17), std::string(90, 'v')); // only the longest was cut
    const std::string description = field(entry, 2);
    EXPECT_LT(description.size(), 150u);
    // What is left is still made only of the typed letter, so the text was shortened and not mixed
    // with another field.
    EXPECT_EQ(description, std::string(description.size(), 'd'));

    open_on(25);
    // 230 letters and 30 tabs are already 260, over the limit even if the other texts were cut to
    // nothing, so the key is refused.
    type(kTKIdField, std::string(230, 'i')); // the id cannot be cut
    click(kTKOkButton);
    // On refusal the window stays open with the typed text, the list keeps the entry stored
    // before, and a message is shown.
    EXPECT_TRUE(platform::window_exists(W));
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 325), entry);
    EXPECT_NE(window_state(kMessageWindow), 0);
}

// Update on a category key offers to copy the key over its category's header; only Yes does, and
// a key without a page number is not asked about.
TEST_F(TouchKeyEditorTest, UpdateCopiesACategoryKeyOverItsHeader) {
    // The header's page number, 25, is in field 18, which places it at entry 2500; the key on the
    // pad carries the same number and so points back to it.
    const std::string header = key({{1, "Drinks"}, {2, "Drinks"}, {18, "25"}, {29, "2"}});
    put(2500, header);
    put(325, key({{1, "DRINKS"}, {2, "Cold drinks"}, {9, "4"}, {18, "25"}, {29, "2"}}));
    const std::string category_key = CFIndexGet(kTouchKeyList, 325);
    open_on(25);
    EXPECT_EQ(shown(kTKLookupButton), "Update");

    // One press of Update: the page number in the quantity field, the answer to give, and whether
    // the header should be overwritten.
    struct Case {
        const char* quantity; // field 11054 as shown
        int answer;           // 1 the default "No", 2 "Yes"; 0 not asked
        bool copied;
    } cases[] = {{"25", 1, false}, {"0", 0, false}, {"25", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity + std::to_string(c.answer));
        // The header is put back for each case, so every comparison starts from the same entry
        // whatever the case before it did.
        put(2500, header);
        type(kTKQuantityField, c.quantity);
        // Dialogs asked earlier are forgotten so that the count below covers this click alone.
        platform::test_clear_asked_dialogs();
        // An answer is queued only when a question is expected; a left-over one would answer the
        // question of the next case.
        if (c.answer != 0) platform::test_push_button_answer(c.answer);
        click(kTKLookupButton);
        const auto& asked = platform::test_asked_dialogs();
        ASSERT_EQ(asked.size(), c.answer != 0 ? 1u : 0u);
        if (c.answer != 0) {
            EXPECT_EQ(asked[0].alert_kind, 2);
            // The name in the question is the key's own id, "DRINKS", and not the header's
            // "Drinks".
            EXPECT_EQ(asked[0].title, "Update the original DRINKS Category Key ?");
            EXPECT_EQ(asked[0].buttons.at(0), "No");
        }
        EXPECT_EQ(CFIndexGet(kTouchKeyList, 2500), c.copied ? category_key : header);
        EXPECT_EQ(CFIndexGet(kTouchKeyList, 325), category_key); // the key itself is not stored
        EXPECT_TRUE(platform::window_exists(W));
    }
    EXPECT_EQ(on_disk(2500), "(no file)"); // the file only at the next save
}

// A row clicked in the category list ties a designed-layout key to that category: its name, its
// page, the layout-category type and the cell's category on the touch-pad layer; OK stores it.
TEST_F(TouchKeyEditorTest, ACategoryListRowTiesADesignedKeyToItsPage) {
    constexpr int kCell = 45, kPadLayer = 13, kCategoryRow = 5;
    put(300, key({{1, "Page three  "}}));
    put(2000, key({{1, "Drinks"}, {18, "20"}, {29, "2"}}));
    put(2100, key({{1, "Food"}, {18, "21"}, {29, "2"}}));
    // A row of the list, and the name and page that a click on it must give to the key.
    struct Case {
        int row; // from the top, as shown
        const char* name;
        int page;
    } cases[] = {{0, "Page three", 3}, {1, "Drinks", 20}, {2, "Food", 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(kCell, key({{1, "TEA"}, {2, "Tea"}, {29, "1"}}));
        // The cell is zeroed for each case, so the page found there afterwards comes from this
        // click and not from the row tried before.
        wfield_at(kCell, kCategoryRow, kPadLayer) = 0;
        gTPClicked = 0; // a key placed as a cell of a designed layout
        // open_on is not used here because it would set gTPClicked to 1 and edit entry 345 of page
        // 3 instead of entry 45.
        g_keypad_clicked = kCell;
        EditTouchKey(1);
        ASSERT_EQ(g_modify_touchpad, kCell);
        const platform::Rect list = platform::control_bounds(W, kTKCategoryList);
        // The click lands 6 below the top of a row, with rows taken as 16 high: rows 0, 1 and 2
        // are hit at 6, 22 and 38 below the list's top.
        platform::test_click(W, list.left + 20, list.top + 6 + 16 * c.row);
        platform::test_pump_events();
        main_loop_pass();
        EXPECT_EQ(shown(kTKIdField), c.name);
        EXPECT_EQ(shown(kTKQuantityField), std::to_string(c.page));
        EXPECT_EQ(platform::control_value(W, kTKTypePopup), 9);
        // The cell table changes at the click itself, before OK; the fields of the key are checked
        // in the list only after OK.
        EXPECT_EQ(wfield_at(kCell, kCategoryRow, kPadLayer), c.page);
        click(kTKOkButton);
        EXPECT_EQ(stored(kCell, 1), c.name);
        EXPECT_EQ(stored(kCell, 18), std::to_string(c.page));
        EXPECT_EQ(stored(kCell, 29), "9");
        // Only the tie to the category changes; the key's own description stays.
        EXPECT_EQ(stored(kCell, 2), "Tea");
    }
}

} // namespace
} // namespace touch_pad_test
