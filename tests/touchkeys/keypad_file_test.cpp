// The keypad file: key numbers, categories, help texts, joined keys, the key commands with the
// undo of a clear, result pages that never reach the stored keys, and saves that keep what
// another station saved.
#include "keypad_file_fixture.h"

#include "common/command_numbers.h"
#include "common/field_buffer.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/report_state.h"
#include "common/window_numbers.h"
#include "layout/hit_testing.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "reports/report_columns.h"
#include "storage/cell_tables.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "touchkeys/category_pages.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/keypad_file.h"
#include "touchkeys/pad_setup.h"
#include "touchkeys/touchkeys_state.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The title of item 4 follows the pending action: paste, move or undo of a clear.
constexpr int kKeyMenu = 1007;
constexpr int kPlaceItem = 4;

std::string item(const std::string& id, const std::string& caption) {
    return make_key({{1, id}, {2, caption}, {29, "1"}});
}

// The header of page p is entry p * 100, and field 18 repeats p. Type 2 in field 29 makes the key
// a category.
std::string category(const std::string& name, int page) {
    return make_key({{1, name}, {2, name}, {18, std::to_string(page)}, {29, "2"}});
}

// The split goes through the global field buffer, so each call overwrites the fields extracted
// before it.
std::string field(const std::string& key, int n) {
    extract_text(key);
    return g_array_A[size_t(n)];
}

// The key is page * 100 + position + offset: 3 * 100 + 25 + 0 = 325, and 1000 * 100 + 20 + 10 =
// 100030. On page 0 a pad click moves to page 1 first, giving 100 + 25 + 4 = 129, while a designed
// cell ignores the offset and stays 25.
TEST_F(KeypadFileTest, AKeyNumberComesFromPagePositionAndOffset) {
    struct Case {
        const char* what;
        int page, offset, clicked, position;
        int32_t key;
        int page_after;
    } cases[] = {
        {"page 3, no offset", 3, 0, 1, 25, 325, 3},
        {"main page pad key opens page 1", 0, 4, 1, 25, 129, 1},
        {"main page designed cell is the cell", 0, 4, 0, 25, 25, 0},
        {"the last category page, scrolled", 1000, 10, 1, 20, 100030, 1000},
    };
    for (const Case& c : cases) {
        // The page is set anew for each case because get_TKnumber itself changes it when a pad key
        // is clicked on the main page.
        g_keypad_page = int16_t(c.page);
        gTPoffset = int16_t(c.offset);
        gTPClicked = int8_t(c.clicked);
        EXPECT_EQ(get_TKnumber(c.position), c.key) << c.what;
        EXPECT_EQ(g_modify_touchpad, c.key) << c.what;
        EXPECT_EQ(g_keypad_item, c.key) << c.what;
        EXPECT_EQ(g_keypad_page, c.page_after) << c.what;
    }
}

TEST_F(KeypadFileTest, CategoriesAreFoundByNameIgnoringCaseAndTrailingBlanks) {
    CFIndexSet(kTouchKeyList, 2000, make_key({{1, "D"}, {29, "2"}}));
    CFIndexSet(kTouchKeyList, 2100, category("Drinks  ", 21));
    // Entry 100000 is the header of page 1000, the last one, so finding it shows that the search
    // includes its upper end.
    CFIndexSet(kTouchKeyList, 100000, category("Last", 1000));
    EXPECT_EQ(find_category("DRINKS"), 21);
    EXPECT_EQ(find_category("drinks"), 21);
    EXPECT_EQ(find_category("D"), 0); // a one-letter header is no category
    EXPECT_EQ(find_category("Last"), 1000);
    EXPECT_EQ(find_category("Food"), 0);
}

// Results start at page * 100 + start + 1, here 12 * 100 + 19 + 1 = 1220, and fill at most 200
// entries, up to 1419. Entry 1420 is the first one that must stay as it was.
TEST_F(KeypadFileTest, AllCategoriesLieOverTheirPageInPageOrderAndNoMoreThanItEmptied) {
    // Page 12's own keys, and 250 categories (more than the page's 200 entries hold).
    CFIndexSet(kTouchKeyList, 1220, item("OWN", "Own key"));
    CFIndexSet(kTouchKeyList, 1420, item("PAST", "Past the page"));
    for (int c = 0; c < 250; ++c)
        CFIndexSet(kTouchKeyList, 2000 + 100 * c, category("Cat" + std::to_string(c), 20 + c));
    // This line and the next replace Cat1 and Cat2, so 248 categories remain and the second result
    // is Cat3. From there entry 1220 + i shows Cat(i + 2), which puts Cat201 at 1419.
    CFIndexSet(kTouchKeyList, 2100, item("NOTCAT", "Item on a header")); // not type 2
    CFIndexSet(kTouchKeyList, 2200, "\t\t");                             // too short
    EXPECT_EQ(FindAllCategory("", 12, 19), 200);
    EXPECT_EQ(field(CFIndexGet(kTouchKeyList, 1220), 1), "Cat0");
    EXPECT_EQ(field(CFIndexGet(kTouchKeyList, 1221), 1), "Cat3");
    EXPECT_EQ(field(CFIndexGet(kTouchKeyList, 1419), 1), "Cat201");
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 1420), item("PAST", "Past the page"));
    // The stored keys are untouched, and a save writes them, not the results.
    EXPECT_EQ(CFIndexGetStored(kTouchKeyList, 1220), item("OWN", "Own key"));
    ASSERT_EQ(save_keypad(), 0);
    EXPECT_EQ(on_disk(1220), item("OWN", "Own key"));
    EXPECT_EQ(on_disk(1221), "");

    CFIndexClear(kTouchKeyList);
    // With a single category, the 199 entries after it must still be covered by empty results, or
    // old keys would show among them.
    CFIndexSet(kTouchKeyList, 2500, category("Only", 25));
    EXPECT_EQ(FindAllCategory("", 12, 19), 1);
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 1221), ""); // the rest of the page shows empty
}

TEST_F(KeypadFileTest, AFindAllThenASaveKeepsThePageOnDiskAndAfterTheReset) {
    // Fills 1020 to 1024, the entries where the results of the search below will lie.
    for (int k = 1; k <= 5; ++k)
        CFIndexSet(kTouchKeyList, 1019 + k,
                   item("K" + std::to_string(k), "Key " + std::to_string(k)));
    ASSERT_EQ(save_keypad(), 0);
    dyn_empty(kItemRows);
    g_browser_report = 1; // the item list's columns: field 13 is column 6
    set_browser_dimensions(1, 1);
    // List 1 is filled with the fields of one record before its row is added. The search text
    // "beans" occurs only in field 13 and in other letter case, so a hit shows that this column is
    // searched without regard to case.
    CFIndexClear(1);
    CFIndexSet(1, 1, "COF-1");
    CFIndexSet(1, 2, "Coffee");
    CFIndexSet(1, 3, "2.50");
    CFIndexSet(1, 13, "BEANS");
    add_record_row(1, "COF-1");
    // Page 10 and start 19 put the first result at 10 * 100 + 19 + 1 = 1020, right over the saved
    // key K1.
    g_keypad_page = 10;
    g_startkeypad = 19;
    EXPECT_EQ(findall(1, "beans", 300), 1);
    EXPECT_EQ(field(CFIndexGet(kTouchKeyList, 1020), 1), "COF-1");
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 1021), "");
    // Gives the save something to write while the results still lie over page 10. The file must
    // then hold this key and K1 to K5, but not COF-1.
    CFIndexSet(kTouchKeyList, 1500, item("NEW", "Saved meanwhile")); // a real change
    ASSERT_EQ(save_keypad(), 0);
    EXPECT_EQ(on_disk(1020), item("K1", "Key 1"));
    EXPECT_EQ(on_disk(1024), item("K5", "Key 5"));
    EXPECT_EQ(on_disk(1500), item("NEW", "Saved meanwhile"));
    // Resetting lifts the results off, and the stored keys beneath show again without a reload.
    resetTPvalues();
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 1020), item("K1", "Key 1"));
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 1024), item("K5", "Key 5"));
}

// Entry 120 is a stored change and entry 220 a result when the keypad is switched. The first must
// be written to the old keypad's file before the new one is read; the second must vanish, so that
// entry 220 shows what Keypad2 holds.
TEST_F(KeypadFileTest, AKeypadLoadDropsResultsAndASwitchSavesWhatWasNotSaved) {
    write_disk_list("Keypad2", {{220, item("B", "Pad two")}});
    ASSERT_EQ(load_keypad(1), 0);
    CFIndexSet(kTouchKeyList, 120, item("A", "Pad one"));
    CFOverlaySet(kTouchKeyList, 220, item("R", "Result"));
    ASSERT_EQ(load_keypad(2), 0);
    EXPECT_EQ(on_disk(120, "Keypad"), item("A", "Pad one"));
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 220), item("B", "Pad two"));
    EXPECT_EQ(gKP, 2);
    EXPECT_FALSE(keypad_changed());
}

// The save has to compare three states: the file as read, the list in memory and the file as it is
// now. Only keys changed here, 122 and 125, are written over the present file; 121 and 130 come
// from the other station. Writing the list in memory as it stands would bring back "Bread" and
// lose "Donut".
TEST_F(KeypadFileTest, ASaveKeepsWhatAnotherStationSavedSinceThisOneRead) {
    write_disk_list(
        "Keypad", {{120, item("A", "Apple")}, {121, item("B", "Bread")}, {122, item("C", "Cake")}});
    ASSERT_EQ(load_keypad(1), 0);
    // Another station adds a key and changes one after this station read the file.
    write_disk_list("Keypad", {{120, item("A", "Apple")},
                               {121, item("B", "Brown bread")},
                               {122, item("C", "Cake")},
                               {130, item("D", "Donut")}});
    CFIndexSet(kTouchKeyList, 125, item("E", "Eggs"));
    // A clear counts as a change like any other. Otherwise the "Cake" still on disk would come
    // back with the merge.
    CFIndexSet(kTouchKeyList, 122, ""); // this station clears a key
    ASSERT_EQ(save_keypad(), 0);
    EXPECT_EQ(on_disk(121), item("B", "Brown bread"));
    EXPECT_EQ(on_disk(130), item("D", "Donut"));
    EXPECT_EQ(on_disk(125), item("E", "Eggs"));
    EXPECT_EQ(on_disk(122), "");
    // The merged file is what this station now shows, and nothing is left unsaved.
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 130), item("D", "Donut"));
    EXPECT_FALSE(keypad_changed());
}

TEST_F(KeypadFileTest, TwoStationsSavingDifferentKeysBothKeepThem) {
    constexpr int kRounds = 15;
    ASSERT_EQ(load_keypad(1), 0);
    // The child starts with a copy of the loaded list, and from then on the two processes share
    // only the file. They use separate keys, 200 to 214 and 300 to 314, so a key missing at the
    // end means that one save overwrote the other's.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (int k = 0; k < kRounds; ++k) {
            CFIndexSet(kTouchKeyList, 200 + k, item("C" + std::to_string(k), "Child"));
            if (save_keypad() != 0) ::_exit(1);
        }
        ::_exit(0);
    }
    for (int k = 0; k < kRounds; ++k) {
        CFIndexSet(kTouchKeyList, 300 + k, item("P" + std::to_string(k), "Parent"));
        ASSERT_EQ(save_keypad(), 0);
    }
    // The file is checked only after the child has ended, when no more saves can come from it.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int k = 0; k < kRounds; ++k) {
        EXPECT_EQ(on_disk(200 + k), item("C" + std::to_string(k), "Child")) << k;
        EXPECT_EQ(on_disk(300 + k), item("P" + std::to_string(k), "Parent")) << k;
    }
}

TEST_F(KeypadFileTest, ALockThatCannotBeHadWritesNothingAndKeepsTheChanges) {
    ASSERT_EQ(load_keypad(1), 0);
    CFIndexSet(kTouchKeyList, 120, item("A", "Apple"));
    std::string path;
    (void)folder_file_path(5, "Keypad", path);
    // Writing a file below the lock path turns that path into a folder, so it cannot be opened as
    // the lock file.
    write_text_file(platform::lock_file_path(path) + "/x", ""); // the lock file is a folder
    EXPECT_NE(save_keypad(), 0);
    EXPECT_EQ(on_disk(120), "");
    // The changes still count as unsaved after the failure, so a later save can write them.
    EXPECT_TRUE(keypad_changed());
}

TEST_F(KeypadFileTest, AColonIsDroppedAndALongKeyIsCutFromItsLongestText) {
    // Fields are numbered from 1 and element 0 stays unused, hence the extra element.
    std::array<std::string, kKeyFields + 1> f{};
    f[1] = "TEA";
    f[2] = "Tea: green";
    f[29] = "1";
    std::string key;
    ASSERT_TRUE(join_touchkey(f, key));
    CFIndexSet(kTouchKeyList, 120, key);
    ASSERT_EQ(save_keypad(), 0);
    // Switching to the other keypad and back makes the key come from the file again, so the check
    // covers what was stored and not what was left in memory.
    ASSERT_EQ(load_keypad(2), 0);
    ASSERT_EQ(load_keypad(1), 0);
    extract(120, kTouchKeyList);
    EXPECT_EQ(g_array_A[2], "Tea green");

    f[2] = std::string(150, 'd');
    f[17] = std::string(60, 'v');
    f[24] = std::string(80, 'o');
    ASSERT_TRUE(join_touchkey(f, key));
    EXPECT_LT(key.size(), 250u);
    // All 30 TABs survive the cut. Losing one would shift the number of each field after it.
    EXPECT_EQ(std::count(key.begin(), key.end(), '\t'), 30);
    EXPECT_EQ(field(key, 1), "TEA");
    EXPECT_EQ(field(key, 17), std::string(60, 'v'));
    EXPECT_EQ(field(key, 24), std::string(80, 'o')); // only the longest text was cut
    // Uncut, the key has 30 TABs and 3 + 150 + 60 + 80 + 1 characters, 324 in all. That is 75 over
    // the limit of 249, so field 2 goes from 150 to 75 characters. It ends up shorter than field
    // 24, which keeps its 80.
    EXPECT_EQ(field(key, 2).size(), 249u - 30 - 3 - 60 - 80 - 1);
    EXPECT_EQ(field(key, 29), "1");

    // Long texts elsewhere that cutting fields 2, 17 and 24 cannot make fit.
    f = {};
    // These three fields alone take 270 characters, above the limit of 249. The join then fails
    // and empties the output, so no partial key is left for the caller to store.
    for (int i : {1, 22, 23})
        f[size_t(i)] = std::string(90, 'x');
    f[2] = "x";
    EXPECT_FALSE(join_touchkey(f, key));
    EXPECT_TRUE(key.empty());
}

// The position is counted on the current page, so 25 on page 3 is key 325. The price follows the
// caption just as stored, its leading blanks serving as the gap. Type 7 is named as a group key.
// Entry 328 does not exist and reads as empty.
TEST_F(KeypadFileTest, HelpTextsNameTheKeyItsCaptionAndItsStoredPrice) {
    g_keypad_page = 3;
    CFIndexSet(kTouchKeyList, 325, make_key({{1, "COF"}, {2, "Coffee"}, {3, "     2.50"}}));
    CFIndexSet(kTouchKeyList, 326, make_key({{1, "BEANS"}, {2, "Beans"}, {29, "7"}}));
    CFIndexSet(kTouchKeyList, 327, make_key({{1, "X"}, {29, "8"}}));
    EXPECT_EQ(extract_touchkeyhelp(25), "TouchKey\rCOF\rCoffee     2.50");
    EXPECT_EQ(extract_touchkeyhelp(26), "Group TouchKey\rBEANS\rBeans");
    EXPECT_EQ(extract_touchkeyhelp(27), "Empty Group TouchKey");
    EXPECT_EQ(extract_touchkeyhelp(28), "Empty TouchKey");
}

// Each test starts with Apple at 120 and Bread at 121, both saved, so what it later finds on disk
// comes from its own commands.
class KeyCommands : public KeypadFileTest {
protected:
    void SetUp() override {
        KeypadFileTest::SetUp();
        ASSERT_EQ(load_keypad(1), 0);
        CFIndexSet(kTouchKeyList, 120, item("A", "Apple"));
        CFIndexSet(kTouchKeyList, 121, item("B", "Bread"));
        ASSERT_EQ(save_keypad(), 0);
    }
    // Sets the key on which the menu was opened, then runs the command: 6000 copies, 6001 starts a
    // move and 6003 clears. 6002 carries out whatever is pending: a paste, the move or the undo of
    // a clear.
    void command(int16_t number, int32_t key) {
        g_modify_touchpad = key;
        touch_key_command(number);
    }
    std::string place_item() { return platform::menu_item_title(kKeyMenu, kPlaceItem); }
};

TEST_F(KeyCommands, CopyPastesAndMovePlacesOnlyOntoAnEmptyKey) {
    command(6000, 120);
    EXPECT_EQ(place_item(), "Paste TouchKey");
    command(6002, 130);
    // The commands save by themselves: the test reads the file without calling save_keypad.
    EXPECT_EQ(on_disk(130), item("A", "Apple"));
    EXPECT_EQ(on_disk(120), item("A", "Apple"));

    command(6001, 121);
    EXPECT_EQ(place_item(), "Move TK to here");
    command(6002, 120); // not blank: nothing moves, the move stays pending
    EXPECT_EQ(notice(), "TouchKey is not blank");
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 121), item("B", "Bread"));
    // The source of a move stays recorded after the refusal, so the same move can be completed on
    // another key without starting again.
    EXPECT_EQ(g_touchkeymove, 121);
    command(6002, 140);
    EXPECT_EQ(on_disk(140), item("B", "Bread"));
    EXPECT_EQ(on_disk(121), "");
    EXPECT_EQ(g_touchkeymove, 0);
    EXPECT_EQ(place_item(), "TouchKey Moved");
    EXPECT_FALSE(platform::menu_item_enabled(kKeyMenu, kPlaceItem));
}

// The undo goes back to the place of the clear, not to the key on which the menu was opened. If
// that place has been filled meanwhile, the undo is refused with a notice, and both keys stay as
// they are.
TEST_F(KeyCommands, UndoClearRestoresTheKeyWhereItWasClearedNeverOverAnother) {
    command(6003, 120);
    EXPECT_EQ(on_disk(120), "");
    EXPECT_EQ(place_item(), "Undo Clear TouchKey");
    command(6002, 121); // the menu opened on Bread: Bread stays, Apple comes back at 120
    EXPECT_EQ(on_disk(121), item("B", "Bread"));
    EXPECT_EQ(on_disk(120), item("A", "Apple"));
    EXPECT_EQ(place_item(), "Paste TouchKey");

    command(6003, 120);
    CFIndexSet(kTouchKeyList, 120, item("N", "New key")); // filled again before the undo
    command(6002, 121);
    EXPECT_EQ(notice(), "TouchKey is not blank");
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 120), item("N", "New key"));
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 121), item("B", "Bread"));
}

// The clear empties only the result lying on top. Emptying the stored key as well would delete
// Apple, which the user did not see at that moment.
TEST_F(KeyCommands, ClearingAResultKeyLeavesTheStoredKeyBeneath) {
    CFOverlaySet(kTouchKeyList, 120, item("R", "Result"));
    command(6003, 120);
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 120), "");
    EXPECT_EQ(CFIndexGetStored(kTouchKeyList, 120), item("A", "Apple"));
    EXPECT_EQ(on_disk(120), item("A", "Apple"));
}

// A stand-in for the touch-key editor's fields that the category check and list read.
class CategoryEditor : public KeypadFileTest {
protected:
    void SetUp() override {
        KeypadFileTest::SetUp();
        // The menu is created only when missing, as it may remain from an earlier test. The popup
        // button below takes its items from it, so it has to come first.
        if (!platform::menu_exists(513)) {
            platform::menu_create(513, "");
            for (int t = 1; t <= 11; ++t)
                platform::menu_append(513, "Type " + std::to_string(t));
        }
        // TearDown of the base fixture closes this window, so it can be created afresh for each
        // test.
        const int w = kTouchKeySetupWindow;
        ASSERT_EQ(platform::create_window(w, platform::WindowKind::Document,
                                          platform::make_rect(50, 50, 670, 540), "TouchKey Setup"),
                  0);
        using platform::ControlKind;
        // Control 11037 holds the category name, 11054 its page number, 11084 the key's type and
        // 11071 the list of categories.
        platform::create_control(w, 11037, ControlKind::EditText,
                                 platform::make_rect(73, 116, 89, 265));
        platform::create_control(w, 11054, ControlKind::EditText,
                                 platform::make_rect(430, 116, 446, 265));
        platform::create_popup_button(w, 11084, platform::make_rect(35, 65, 52, 265), 513);
        platform::create_list_box(w, 11071, platform::make_rect(30, 380, 180, 479), 0, 1, 99, 16);
    }
    void editor(const std::string& name, const std::string& number, int type) {
        platform::set_control_text(kTouchKeySetupWindow, 11037, name);
        platform::set_control_text(kTouchKeySetupWindow, 11054, number);
        platform::set_control_value(kTouchKeySetupWindow, 11084, type);
    }
    std::string shown_number() { return platform::control_text(kTouchKeySetupWindow, 11054); }
};

// The check acts only on a category key, type 2, whose page number is "0". It looks the name up
// first, and asks whether to create the category only when the name is not found.
TEST_F(CategoryEditor, TheCategoryCheckFindsAsksCreatesAndRefuses) {
    CFIndexSet(kTouchKeyList, 2000, category("Drinks", 20));
    CFIndexSet(kTouchKeyList, 2200, category("Food", 22));

    editor("DRINKS", "0", 2); // found
    EXPECT_EQ(tp_category_check(), 20);
    EXPECT_EQ(shown_number(), "20");
    EXPECT_EQ(asked(), "");

    editor("Cakes", "5", 2); // a page given already: nothing to check
    EXPECT_EQ(tp_category_check(), 0);
    editor("Cakes", "0", 1); // not a category key
    EXPECT_EQ(tp_category_check(), 0);

    editor("Cakes", "0", 2);
    // The answer is queued before the call, because the question is asked and answered inside
    // tp_category_check.
    platform::test_push_button_answer(2); // No
    EXPECT_EQ(tp_category_check(), 0);
    EXPECT_EQ(asked(), "Could not find the category Cakes");
    EXPECT_EQ(g_newtouchpage, 0);

    // Header 2000 belongs to Drinks, so the first empty one is 2100, although 2200 is in use
    // behind it. The function returns the page, 21, while g_newtouchpage holds the entry number,
    // 2100.
    platform::test_push_button_answer(1); // Yes: the first empty header
    EXPECT_EQ(tp_category_check(), 21);
    EXPECT_EQ(g_newtouchpage, 2100);
    EXPECT_EQ(shown_number(), "21");
    // Discards the title of this question; otherwise it would appear in the text compared after
    // the next check.
    asked();

    // Every header from page 20 to 1000 in use: the 982nd category is refused.
    g_newtouchpage = 0;
    // From 2000 to 100000 in steps of 100 there are 981 headers. None of the names matches
    // "Cakes", so the question is asked again, and answering Yes leads to the refusal.
    for (int32_t e = 2000; e <= 100000; e += 100)
        CFIndexSet(kTouchKeyList, e, category("C" + std::to_string(e), e / 100));
    editor("Cakes", "0", 2);
    platform::test_push_button_answer(1);
    EXPECT_EQ(tp_category_check(), 0);
    EXPECT_EQ(asked(), "Could not find the category Cakes|No room for another category");
    EXPECT_EQ(g_newtouchpage, 0);
    EXPECT_EQ(shown_number(), "0");
}

TEST_F(CategoryEditor, AListedCategoryTiesTheDesignedKeyToItsPage) {
    // Page 3 lies below page 20, where new categories begin, yet its category is listed too. The
    // names come in page order, without trailing blanks.
    CFIndexSet(kTouchKeyList, 300, category("Breakfast", 3));
    CFIndexSet(kTouchKeyList, 2400, category("Drinks  ", 24));
    const std::vector<std::string> names = category_names();
    ASSERT_EQ(names, (std::vector<std::string>{"Breakfast", "Drinks"}));
    platform::list_insert_rows(kTouchKeySetupWindow, 11071, 0, 2);
    platform::set_list_cell(kTouchKeySetupWindow, 11071, 0, 0, names[0]);
    platform::set_list_cell(kTouchKeySetupWindow, 11071, 1, 0, names[1]);

    g_modify_touchpad = 33; // a designed cell
    editor("", "", 1);
    // Rows count from 1 here, while the list cells above count from 0, so row 2 is "Drinks". Its
    // page goes into the cell's field and the editor, and the type becomes 9.
    set_category(2);
    EXPECT_EQ(wfield_at(33, 5, 13), 24);
    EXPECT_EQ(platform::control_text(kTouchKeySetupWindow, 11037), "Drinks");
    EXPECT_EQ(shown_number(), "24");
    EXPECT_EQ(platform::control_value(kTouchKeySetupWindow, 11084), 9);

    // The row still shows "Breakfast", but the stored header is empty now. set_category must
    // notice this and leave both the editor and the earlier tie to page 24 alone.
    CFIndexSet(kTouchKeyList, 300, ""); // the row's category has gone: nothing changes
    editor("kept", "7", 1);
    set_category(1);
    EXPECT_EQ(platform::control_text(kTouchKeySetupWindow, 11037), "kept");
    EXPECT_EQ(wfield_at(33, 5, 13), 24);
}

} // namespace
