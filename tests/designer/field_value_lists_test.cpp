// Field value lists: the rebuild from the records of a table, the value a combo box adds, and two
// stations doing both at once.
#include "designer_fixture.h"

#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/field_value_lists.h"
#include "orders/price_shortcuts.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "records/combo_boxes.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"
#include "storage/value_lists.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace designer_test;

namespace {

// The lists are read back from folder 23 by number, the same folder the slash test later resolves
// to a path.
constexpr int kValueListFolder = 23;
// One grid row serves both for writing records and for reading lists back, so the helpers clear it
// before and after use. No test may keep data in it across a helper call.
constexpr int kScratch = 7;
constexpr int kColourField = 12;

// The fixture gives two fields a label, because a list's file name is built from the label:
// "Colour" on the items tab becomes Colour.idx and "City" on the contacts tab becomes City.idx1.
// Tests save records with records(), rebuild with MakeFieldList and read the result with listed().
// The tab and cell globals start on the colour field, and a test that works on another field must
// change both.
class FieldValueListsTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        init_dynamic_arrays();
        CFIndexClear(-1);
        set_field_label(kColourField, kItemsTab, "Colour");
        set_field_label(8, kContactsTab, "City");
        gAT = kItemsTab;
        g_lastcell = kColourField;
    }

    // Writes records keyed K0001 ... with the given values in field `field`, then scans them.
    static void records(int folder, int field, const std::vector<std::string>& values) {
        // Key numbers start at 1 and are padded to four digits, so text order equals record order
        // up to K9999. The limit test counts on this to know which records come first. An ASSERT
        // that fails here leaves only this helper, and the test goes on.
        for (size_t n = 0; n < values.size(); ++n) {
            char key[32];
            std::snprintf(key, sizeof key, "K%04zu", n + 1);
            // Without this clear, the fields of the record before would be saved again in the next
            // one.
            CFIndexClear(kScratch);
            CFIndexSet(kScratch, 1, key);
            CFIndexSet(kScratch, field, values[n]);
            ASSERT_EQ(save_list(kScratch, key, folder), 0);
        }
        CFIndexClear(kScratch);
        searchfolder(0, folder, 0);
    }
    // Reads entries from 1 up to the first empty one, so a blank value inside a list would cut the
    // result short and make the comparison fail. A file that cannot be opened is reported with its
    // name, but the caller carries on.
    static std::vector<std::string> listed(const std::string& name) {
        CFIndexClear(kScratch);
        std::vector<std::string> out;
        EXPECT_EQ(open_list(kValueListFolder, kScratch, name), 0) << name;
        for (long k = 1; !CFIndexGet(kScratch, k).empty(); ++k)
            out.push_back(CFIndexGet(kScratch, k));
        CFIndexClear(kScratch);
        return out;
    }
    // Tests for the file alone, which tells a list that was written empty from one that was never
    // written.
    static bool list_exists(const std::string& name) {
        std::string path;
        return folder_file_path(kValueListFolder, name, path) == 0;
    }
};

TEST_F(FieldValueListsTest, RepeatsAndBlanksGoAndCaseStaysApart) {
    // Eight records leave four entries. "Red" comes three times, once only after its outer spaces
    // are trimmed, and the two blanks drop out. The 80 letters are cut to 63. The order ignores
    // case: by byte value "blue" would come last of the capitals instead of first.
    const std::string long_value(80, 'L');
    records(kItemFolder, kColourField,
            {"Red", "red", "Red", " Red ", "", "   ", long_value, "blue"});
    MakeFieldList(0, "Colour.idx");
    EXPECT_EQ(listed("Colour.idx"),
              (std::vector<std::string>{"blue", std::string(63, 'L'), "Red", "red"}));
}

TEST_F(FieldValueListsTest, AFieldEmptyEverywhereGivesAnEmptyList) {
    records(kItemFolder, kColourField, {"", "  ", ""});
    MakeFieldList(0, "Colour.idx");
    // A field without values must still produce a file, so both its presence and its emptiness are
    // checked.
    EXPECT_TRUE(list_exists("Colour.idx"));
    EXPECT_TRUE(listed("Colour.idx").empty());
}

TEST_F(FieldValueListsTest, OnlyTheFirstTwoThousandValuesMetAreKeptThenSorted) {
    std::vector<std::string> values;
    // The records run from V9999 down to V7500. The first 2000 end at V8000, so V7999 to V7500 are
    // dropped although they would sort first. Sorting before cutting would give a list that starts
    // at V7500.
    for (int n = 1; n <= 2500; ++n)
        values.push_back("V" + std::to_string(10000 - n)); // falling, so sorting shows
    records(kItemFolder, kColourField, values);
    MakeFieldList(0, "Colour.idx");
    const auto list = listed("Colour.idx");
    // Stops the test on a wrong size, since front() and back() on an empty vector are undefined.
    ASSERT_EQ(list.size(), kFieldListLimit);
    EXPECT_EQ(list.front(), "V8000"); // record 2000
    EXPECT_EQ(list.back(), "V9999");  // record 1
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
}

// The suffix depends on the tab: contacts use .idx1 where items use .idx. The name comes from
// field_value_list_name, and the literal "City.idx1" pins what it must return.
TEST_F(FieldValueListsTest, TheContactTabWritesItsOwnSuffix) {
    records(kContactFolder, 8, {"Oslo", "Bergen"});
    gAT = kContactsTab;
    g_lastcell = 8;
    MakeFieldList(0, field_value_list_name(8, kContactsTab));
    EXPECT_EQ(listed("City.idx1"), (std::vector<std::string>{"Bergen", "Oslo"}));
}

TEST_F(FieldValueListsTest, OrdersAndOtherTabsWriteNothingAndThePreferencesStay) {
    records(kItemFolder, kColourField, {"Red"});
    // A marker in grid row 9, which a rebuild must leave alone. It is checked after the items tab
    // has done a real rebuild, because the refused calls before it would prove little.
    CFIndexSet(9, 1, "a preference");
    // Each tab is tried with both names, so it is the tab and not the suffix that keeps the file
    // from being written.
    for (int tab : {int(kSalesOrderTab), 4, int(kHomeTab)}) {
        gAT = int16_t(tab);
        MakeFieldList(0, "Colour.idx3");
        MakeFieldList(0, "Colour.idx");
    }
    EXPECT_FALSE(list_exists("Colour.idx3"));
    EXPECT_FALSE(list_exists("Colour.idx"));
    gAT = kItemsTab;
    MakeFieldList(0, "Colour.idx");
    EXPECT_EQ(CFIndexGet(9, 1), "a preference");
}

TEST_F(FieldValueListsTest, ALabelWithASlashStaysInTheIndexFolder) {
    // Used unchanged as a file name, this label would climb out of the index folder and into a
    // subfolder.
    set_field_label(kColourField, kItemsTab, "../Size/Fit");
    records(kItemFolder, kColourField, {"S", "M"});
    const std::string name = field_value_list_name(kColourField, kItemsTab);
    MakeFieldList(0, name);
    EXPECT_EQ(listed(name), (std::vector<std::string>{"M", "S"}));
    std::vector<std::string> files;
    // Walks the whole database, so a list that landed in any other folder below it is found as
    // well. The exact replacement name is left open.
    for (const auto& e : std::filesystem::recursive_directory_iterator(database))
        if (e.path().filename().string().find(".idx") != std::string::npos)
            files.push_back(e.path().parent_path().string());
    // Without this check the loop below would pass when no list was found at all.
    ASSERT_FALSE(files.empty());
    for (const std::string& f : files)
        EXPECT_EQ(f, folder_path(kValueListFolder));
}

TEST_F(FieldValueListsTest, ClosingTheComboBoxAddsATypedValueOnce) {
    records(kItemFolder, kColourField, {"Red"});
    MakeFieldList(0, "Colour.idx");
    front(kItemsWindow);
    // Sets by hand what an open combo box leaves behind: the control, its cell and the window's
    // flag. Then it closes the box with the typed text in it.
    auto type_into_combo = [](const std::string& text) {
        ASSERT_EQ(platform::create_combo_box(kItemsWindow, kComboBoxControl,
                                             platform::make_rect(10, 10, 30, 200), {}),
                  0);
        g_lastcombocell = kColourField;
        gACombo_A[kItemsWindow] = 1;
        platform::set_control_text(kItemsWindow, kComboBoxControl, text);
        close_combo(kItemsWindow, "");
    };
    CFIndexSet(9, 1, "a preference");
    type_into_combo("green");
    // Adding compares without regard to case, so "GREEN" counts as present once "green" is there.
    // A rebuild differs: it keeps "Red" and "red" as two values.
    type_into_combo("GREEN");
    EXPECT_EQ(listed("Colour.idx"), (std::vector<std::string>{"green", "Red"}));
    EXPECT_EQ(CFIndexGet(9, 1), "a preference"); // the sorted copy is made elsewhere
}

// Two stations: both adding never loses a value; a rebuild beside the adds leaves a whole,
// sorted list of values that were really there.
TEST_F(FieldValueListsTest, TwoProcessesRebuildingAndAddingKeepAWholeList) {
    // Three-digit numbers keep plain byte order equal to number order, which the is_sorted check
    // below relies on.
    std::vector<std::string> colours;
    for (int n = 1; n <= 20; ++n)
        colours.push_back("R" + std::to_string(100 + n));
    records(kItemFolder, kColourField, colours);
    MakeFieldList(0, "Colour.idx");

    // The child leaves through _exit, so it never runs the parent's test teardown or exit
    // handlers. A failed check inside the child would not reach the parent; only the exit status
    // does.
    auto run_child = [](const std::function<void()>& work) {
        const pid_t child = ::fork();
        if (child == 0) {
            work();
            ::_exit(0);
        }
        return child;
    };
    // True only for a normal exit with status 0, so a child killed by a signal fails too.
    auto wait_ok = [](pid_t child) {
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };

    // The two processes add under different letters, so no value is a repeat: 20 R, 30 C and 30 P
    // make 80. A smaller count means one process wrote over the other's addition.
    pid_t child = run_child([] {
        for (int k = 1; k <= 30; ++k)
            if (add_field_list_value("Colour.idx", "C" + std::to_string(100 + k)) != 0) ::_exit(1);
    });
    for (int k = 1; k <= 30; ++k)
        ASSERT_EQ(add_field_list_value("Colour.idx", "P" + std::to_string(100 + k)), 0);
    ASSERT_TRUE(wait_ok(child));
    EXPECT_EQ(listed("Colour.idx").size(), 80u);

    // The rebuild knows only the records, which hold the R values, so the C and P values must
    // disappear. Which Q values survive depends on how the two processes interleave, and the
    // checks below leave that open.
    child = run_child([] {
        for (int k = 0; k < 10; ++k)
            MakeFieldList(0, "Colour.idx");
    });
    for (int k = 1; k <= 30; ++k)
        ASSERT_EQ(add_field_list_value("Colour.idx", "Q" + std::to_string(100 + k)), 0);
    ASSERT_TRUE(wait_ok(child));
    const auto list = listed("Colour.idx");
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    // In a sorted list equal values are neighbours, so this finds every repeat.
    EXPECT_EQ(std::adjacent_find(list.begin(), list.end()), list.end());
    for (const std::string& c : colours)
        EXPECT_NE(std::find(list.begin(), list.end(), c), list.end()) << c;
    for (const std::string& v : list)
        EXPECT_TRUE(v[0] == 'R' || v[0] == 'Q') << v;
}

} // namespace
