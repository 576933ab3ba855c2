// The starter database's description and its maker: the committed folder is what the maker
// writes from the description, mistakes are reported with their file and line and stop the
// writing, and what is written reads back through the program's own readers.
#include "../../tools/starter_maker.h"

#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "support/fixture.h"

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The description, the folder committed from it and the demo shop's own description are read in
// place from the source tree. The tests write below the temporary home only, so a run leaves these
// three as they were.
const fs::path kSource = fs::path(LORVIK_SOURCE_DIR) / "resources/starter/source";
const fs::path kCommitted = fs::path(LORVIK_SOURCE_DIR) / "resources/starter/Lorvik Database";
const fs::path kDemoShop = fs::path(LORVIK_TEST_DATA) / "demo-shop";

// Every file below a folder, by its path relative to it, with its bytes.
std::map<std::string, std::string> tree(const fs::path& root) {
    // The error code keeps a missing root from throwing: the iterator starts at its end and the
    // map comes back empty. That is why the comparison below first asserts that something was
    // made. Folders are skipped, so an empty folder on one side only goes unnoticed.
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(root, ec))
        if (e.is_regular_file())
            files[fs::relative(e.path(), root).string()] = read_text_file(e.path().string());
    return files;
}

// Fixture for the tests that describe a database and then read it back. Everything lives below the
// temporary home: the description in source, the result in out, the maker's working files in work.
// Making returns 0 on success and 1 when the description has mistakes, which are put in the
// problem vector.
class StarterMaker : public TempHome {
protected:
    // Writes a description of the given files (relative path -> text) and makes it.
    int make(const std::map<std::string, std::string>& files, std::vector<starter::Problem>& p) {
        // Files are only added or overwritten here. What an earlier call wrote stays in the source
        // folder, so a test that makes twice with other files removes that folder in between.
        for (const auto& [name, text] : files)
            write_text_file(home + "/source/" + name, text);
        return starter::make(home + "/source", output(), home + "/work", p);
    }
    // The parent folder, out, is what the tests set as the Documents folder, so that the program
    // finds the made database directly inside it.
    std::string output() const { return home + "/out/Lorvik Database"; }
    // Entry `entry` of a list file of the database made ("(missing)" when it does not read).
    std::string entry_of(int folder, const std::string& file, int entry) {
        // The list is a shared scratch store, so it is cleared before the read, and again after it
        // so that nothing is left for the next reader. The "(missing)" result keeps an unreadable
        // file apart from an entry that is there but empty, which gives "".
        CFIndexClear(kNamesList);
        if (open_list(folder, kNamesList, file) != 0) return "(missing)";
        std::string text = CFIndexGet(kNamesList, entry);
        CFIndexClear(kNamesList);
        return text;
    }
    std::string list_entry(const std::string& file, int entry) {
        return entry_of(kDefaultFolder, file, entry);
    }
};

const char* kHeader = "file \"DB Layout\"\nrecord 3\nlabels \"DB OrderFields\" 1\n";

TEST_F(StarterMaker, CommittedStarterDatabaseIsWhatTheMakerWritesFromItsDescription) {
    std::vector<starter::Problem> problems;
    ASSERT_EQ(starter::make(kSource, home + "/made", home + "/work", problems), 0)
        << (problems.empty() ? "" : starter::describe(problems.front()));
    const auto made = tree(home + "/made");
    const auto committed = tree(kCommitted);
    ASSERT_FALSE(made.empty());
    // The two loops check both directions: this one finds files that are new or whose bytes
    // changed, the second finds committed files the description no longer produces.
    for (const auto& [name, bytes] : made) {
        auto it = committed.find(name);
        ASSERT_NE(it, committed.end()) << name << " is made but not committed: run make_starter";
        EXPECT_TRUE(it->second == bytes) << name << " differs from what make_starter writes";
    }
    for (const auto& [name, bytes] : committed)
        EXPECT_TRUE(made.count(name)) << name << " is committed but no longer made";
}

// Three sources feed one labels file here: the list gives entry 1, record 3 gives entry 71 and
// record 13 gives entry 106. All three must survive the merge.
TEST_F(StarterMaker, CellsLabelsAndPreferencesReadBackThroughTheProgramsReaders) {
    std::vector<starter::Problem> problems;
    ASSERT_EQ(make({{"layouts/a.txt",
                     std::string(kHeader) +
                         "# a comment\n"
                         "71 584 560 626 740 1 rounded right money plain framed Times 24 "
                         "bold+italic #2d6a40 #ffffff grid anchor=300 \"Total \\\"all\\\" é\"\n"
                         "74 0 0 18 60 0 square left text none none Courier 11 plain #000000 "
                         "#0000ff -\n"},
                    {"layouts/b.txt", "file \"DB Layout\"\nrecord 13\nlabels \"DB OrderFields\" "
                                      "2\n6 650 1080 710 1260 0 4 2 0 0 0 Arial 20 1 #102030 "
                                      "#ffffff \"Pay\"\n"},
                    {"lists/order.txt", "file \"DB OrderFields\"\n1 \"Customer ID\" # id\n"},
                    {"preferences.txt", "60 \"Sale\"\n129 \" 1\"\n"}},
                   problems),
              0)
        << (problems.empty() ? "" : starter::describe(problems.front()));
    // The made folder is a database the program opens.
    platform::set_special_folder(platform::SpecialFolder::Documents, home + "/out");
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    finish_stale_sweep();

    // The first number is the layer the record is loaded into, the second the record in the file.
    // Loading record 3 also brings in its controls, which are read from layer 13 further down
    // without a load of their own.
    get_layout_record(3, 3, "DB Layout", 0);
    // Rows 0 to 3 of a cell are top, left, bottom and right, in the order the description gives
    // them: 584 560 626 740.
    EXPECT_EQ(cell_at(71, 0, 3), 584);
    EXPECT_EQ(cell_at(71, 3, 3), 740);
    EXPECT_EQ(cell_at(71, 5, 3), 1);   // anchored
    EXPECT_EQ(font_at(71, 5, 3), 300); // at 300 from the right edge
    EXPECT_EQ(font_at(71, 0, 3), platform::font_number("Times"));
    EXPECT_EQ(font_at(71, 1, 3), 24);
    EXPECT_EQ(font_at(71, 2, 3), 3); // bold and italic
    EXPECT_EQ(font_at(71, 3, 3), 1); // a grid column
    // Each colour byte is doubled into 16 bits, so the red 2d of #2d6a40 becomes 0x2d2d. Rows 0 to
    // 2 hold the first colour and rows 3 to 5 the second; the cast lets 0xffff compare as
    // unsigned.
    EXPECT_EQ(uint16_t(color_at(71, 0, 3)), 0x2d2d);
    EXPECT_EQ(uint16_t(color_at(71, 3, 3)), 0xffff);
    // The six values after the rectangle, in order: 1, rounded, right, money, plain, framed. The
    // file for record 13 writes the same places as bare numbers, so a description may use either
    // form.
    const int16_t attributes[6] = {1, 4, 3, 3, 0, 4};
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(wfield_at(71, row, 3), attributes[row]) << "row " << row;
    EXPECT_EQ(wfield_at(74, 4, 3), 10); // no box
    EXPECT_EQ(uint16_t(color_at(74, 5, 3)), 0xffff);
    // Record 13 is the control layer of record 3.
    EXPECT_EQ(cell_at(6, 1, 13), 1080);
    // Cell 71 is described for record 3 only, so it must stay zero in the control layer.
    EXPECT_EQ(cell_at(71, 0, 13), 0);

    EXPECT_EQ(list_entry("DB OrderFields", 1), "Customer ID");
    // The backslashes before the inner quotes are gone, and the two UTF-8 bytes of the last letter
    // have become one.
    EXPECT_EQ(list_entry("DB OrderFields", 71), "Total \"all\" \x8E"); // é in Mac Roman
    EXPECT_EQ(list_entry("DB OrderFields", 106), "Pay");
    EXPECT_EQ(list_entry("DB OrderFields", 74), ""); // "-": no label given

    CFIndexClear(kPreferenceList);
    ASSERT_EQ(open_list(kDefaultFolder, kPreferenceList, "Preferences"), 0);
    EXPECT_EQ(CFIndexGet(kPreferenceList, 60), "Sale");
    // The leading space belongs to the value: quoted text is kept as written, not trimmed.
    EXPECT_EQ(CFIndexGet(kPreferenceList, 129), " 1");
    // The description gives entries 60 and 129 only, so these must come out empty. Giving one of
    // them, such as 93, is itself a mistake, as the next test shows.
    for (int k = 91; k <= 96; ++k)
        EXPECT_EQ(CFIndexGet(kPreferenceList, k), "") << "role password " << k;
    CFIndexClear(kPreferenceList);
}

TEST_F(StarterMaker, MistakesAreReportedWithTheirLineAndNothingIsWritten) {
    // Starts with a space because each case puts its own cell number in front, and carries a
    // label, "x", which makes it a mistake in a layout without a labels line.
    const std::string cell = " 0 0 10 10 0 square left text plain none Arial 12 plain #000000 "
                             "#ffffff \"x\"\n";
    // One wrong description each: the file, its text, a piece of the expected message and the line
    // it must name. Lines count from 1; 0 stands for a mistake of the whole file, such as a layout
    // with no record or a picture outside a numbered folder.
    struct Case {
        std::string file, text, problem;
        int line;
    } cases[] = {
        {"layouts/a.txt", std::string(kHeader) + "101" + cell, "cell number 101", 4},
        {"layouts/a.txt",
         std::string(kHeader) + "5 10 0 5 10 0 square left text plain none "
                                "Arial 12 plain #000000 #ffffff -\n",
         "rectangle ends", 4},
        {"layouts/a.txt",
         std::string(kHeader) + "5 0 0 10 10 0 oval left text plain none "
                                "Arial 12 plain #000000 #ffffff -\n",
         "shape oval", 4},
        {"layouts/a.txt",
         std::string(kHeader) + "5 0 0 10 10 0 square left text plain none "
                                "Comic 12 plain #000000 #ffffff -\n",
         "font Comic", 4},
        {"layouts/a.txt",
         std::string(kHeader) + "5 0 0 10 10 0 square left text plain none "
                                "Arial 12 plain black #ffffff -\n",
         "#rrggbb", 4},
        {"layouts/a.txt",
         std::string(kHeader) + "5 0 0 10 10 0 square left text plain none "
                                "Arial 12 plain #000000 #ffffff \"open\n",
         "quote", 4},
        {"layouts/a.txt",
         std::string(kHeader) + "5 0 0 10 10 0 square left text plain none "
                                "Arial 12 plain #000000 #ffffff wide=3 -\n",
         "option wide", 4},
        {"layouts/a.txt", std::string(kHeader) + "5" + cell + "5" + cell, "given again", 5},
        {"layouts/a.txt", "file \"DB Layout\"\nrecord 3\n5" + cell, "labels line", 3},
        {"layouts/a.txt", "file \"DB Layout\"\n", "no record", 0},
        {"layouts/a.txt", "file \"DB Layout\"\nrecord 9-4\n", "record 9-4", 2},
        {"preferences.txt", "93 \"secret\"\n", "installation settings", 1},
        {"preferences.txt", "10 Cafe\n", "number \"text\"", 1},
        {"lists/a.txt", "file \"Keypad\"\n1 \"a\"\n1 \"b\"\n", "given twice", 3},
        {"records/a.txt", "\"1001\" \"Tea\"\n", "folder and fields", 1},
        {"records/a.txt", "folder 7\nfields 2 1\n", "start with field 1", 2},
        {"records/a.txt", "folder 7\nfields 1 2\n\"1001\"\n", "has 2 fields", 3},
        {"pictures/logo.png", "not in a folder", "pictures/<folder number>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this, the bad file of an earlier case would still be there and could be reported
        // first.
        fs::remove_all(home + "/source");
        std::vector<starter::Problem> problems;
        EXPECT_EQ(make({{c.file, c.text}}, problems), 1);
        ASSERT_FALSE(problems.empty());
        EXPECT_EQ(problems.front().file, c.file);
        EXPECT_EQ(problems.front().line, c.line);
        EXPECT_NE(problems.front().text.find(c.problem), std::string::npos)
            << problems.front().text;
        // No case ever succeeds, so the output folder must still be absent after every one of
        // them.
        EXPECT_FALSE(fs::exists(output()));
    }
}

// A range gives every record of it the same cells; a record of the range given again by another
// file is a mistake.
TEST_F(StarterMaker, ARecordRangeWritesEachRecordOfIt) {
    // A rectangle of four zeros is accepted, whereas one whose bottom lies above its top, such as
    // 10 to 5, is refused in the test above. The red byte 1d is what the loop below looks for.
    const std::string cell = "78 0 0 0 0 0 square left text plain none Arial 12 plain #1d2b36 "
                             "#ffffff -\n";
    std::vector<starter::Problem> problems;
    ASSERT_EQ(
        make({{"layouts/a.txt", "file \"DB Report_layout\"\nrecord 2-40\n" + cell}}, problems), 0)
        << (problems.empty() ? "" : starter::describe(problems.front()));
    platform::set_special_folder(platform::SpecialFolder::Documents, home + "/out");
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    finish_stale_sweep();
    // Both ends of the range and the records just outside it. All four load into layer 31, so 41
    // reading 0 right after 40 also shows that a load leaves nothing of the previous record
    // behind.
    for (int record : {1, 2, 40, 41}) {
        get_layout_record(31, record, "DB Report_layout", 0);
        EXPECT_EQ(color_at(78, 0, 31), record >= 2 && record <= 40 ? 0x1d1d : 0) << record;
    }

    fs::remove_all(home + "/source");
    fs::remove_all(home + "/out");
    problems.clear();
    // Record 40 lies inside 2-40. Within one description a record belongs to a single file; only a
    // later description may add cells to it.
    EXPECT_EQ(make({{"layouts/a.txt", "file \"DB Report_layout\"\nrecord 2-40\n" + cell},
                    {"layouts/b.txt", "file \"DB Report_layout\"\nrecord 40\n" + cell}},
                   problems),
              1);
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().text.find("the same record"), std::string::npos);
}

// The layouts go to different files, so their records don't clash. Both label cell 71 in the same
// block, though, so entry 71 is asked to be "Total" and "Sum". The later file is blamed and the
// message points to the first.
TEST_F(StarterMaker, TwoLayoutsGivingOneLabelTwoTextsIsAMistake) {
    std::vector<starter::Problem> problems;
    const std::string total = " 0 0 10 10 0 square left text plain none Arial 12 plain #000000 "
                              "#ffffff ";
    EXPECT_EQ(make({{"layouts/a.txt", std::string(kHeader) + "71" + total + "\"Total\"\n"},
                    {"layouts/b.txt", "file \"DB Layout2\"\nrecord 3\nlabels \"DB OrderFields\" "
                                      "1\n71" +
                                          total + "\"Sum\"\n"}},
                   problems),
              1);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "layouts/b.txt");
    EXPECT_NE(problems[0].text.find("layouts/a.txt:4"), std::string::npos) << problems[0].text;
}

// The order of the folders matters: for preferences the later text wins, while list entries from
// both are joined and may not contradict each other.
TEST_F(StarterMaker, RecordTablesBecomeRecordFilesAndALaterDescriptionAddsToAnEarlier) {
    write_text_file(home + "/one/lists/keypad.txt", "file \"Keypad\"\n10 \"4\"\n");
    write_text_file(home + "/one/preferences.txt", "10 \"Starter\"\n60 \"Sale\"\n");
    write_text_file(home + "/two/lists/keypad.txt", "file \"Keypad\"\n120 \"1001\\t\"\n");
    write_text_file(home + "/two/preferences.txt", "10 \"Corner Cafe\"\n");
    // Each row becomes a file in folder 7, the item folder, named by its first value. The fields
    // line says which entries the values fill, so "2.20" lands in entry 3 of "1001".
    write_text_file(home + "/two/records/items.txt",
                    "folder 7\nfields 1 2 3\n\"1001\" \"Espresso\" \"2.20\"\n"
                    "\"1002\" \"Latte\" \"\"\n");
    std::vector<starter::Problem> problems;
    ASSERT_EQ(starter::make({home + "/one", home + "/two"}, output(), home + "/work", problems), 0)
        << (problems.empty() ? "" : starter::describe(problems.front()));
    platform::set_special_folder(platform::SpecialFolder::Documents, home + "/out");
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    finish_stale_sweep();
    EXPECT_EQ(list_entry("Keypad", 10), "4");
    // The backslash and t of the description have become a real tab.
    EXPECT_EQ(list_entry("Keypad", 120), "1001\t");
    EXPECT_EQ(entry_of(kItemFolder, "1001", 2), "Espresso");
    EXPECT_EQ(entry_of(kItemFolder, "1001", 3), "2.20");
    EXPECT_EQ(entry_of(kItemFolder, "1002", 3), "");
    EXPECT_EQ(entry_of(kDefaultFolder, "Preferences", 10), "Corner Cafe"); // the later one
    EXPECT_EQ(entry_of(kDefaultFolder, "Preferences", 60), "Sale");

    // An entry the two give different texts is a mistake, named with both places.
    write_text_file(home + "/two/lists/keypad.txt", "file \"Keypad\"\n10 \"5\"\n");
    problems.clear();
    EXPECT_EQ(starter::make({home + "/one", home + "/two"}, output(), home + "/work2", problems),
              1);
    ASSERT_EQ(problems.size(), 1u);
    // With several descriptions the path starts with the name of the description's folder; with a
    // single one it is relative to that folder.
    EXPECT_EQ(problems[0].file, "two/lists/keypad.txt");
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_NE(problems[0].text.find("one/lists/keypad.txt:2"), std::string::npos)
        << problems[0].text;
}

// The demo shop on the starter database: every touch key sells an item the shop has, and the
// shop's contacts, clerks and tax rate are there.
// A later description adds cells to a record an earlier one made (the demo shop's payment
// buttons); a cell the earlier one gives already is a mistake.
TEST_F(StarterMaker, ALaterDescriptionAddsCellsToAnEarliersRecord) {
    // Block 2 of the labels, so cell 21 labels entry 121 and cell 29 entry 129.
    const std::string head = "file \"DB Layout\"\nrecord 14\nlabels \"DB PaymentFields\" 2\n";
    const std::string button = " 0 0 10 10 0 square left text plain none Arial 12 plain #000000 "
                               "#ffffff ";
    write_text_file(home + "/one/layouts/pay.txt", head + "21" + button + "\"Cash\"\n");
    write_text_file(home + "/two/layouts/pay.txt", head + "29" + button + "\"Cheque\"\n");
    std::vector<starter::Problem> problems;
    ASSERT_EQ(starter::make({home + "/one", home + "/two"}, output(), home + "/work", problems), 0)
        << (problems.empty() ? "" : starter::describe(problems.front()));
    platform::set_special_folder(platform::SpecialFolder::Documents, home + "/out");
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    finish_stale_sweep();
    get_layout_record(14, 14, "DB Layout", 0);
    EXPECT_EQ(cell_at(21, 3, 14), 10);
    EXPECT_EQ(cell_at(29, 3, 14), 10);
    EXPECT_EQ(list_entry("DB PaymentFields", 121), "Cash");
    EXPECT_EQ(list_entry("DB PaymentFields", 129), "Cheque");

    // The cell repeats the earlier one exactly, label included, and is still refused: unlike a
    // preference, a cell can't be given again by a later description.
    write_text_file(home + "/two/layouts/pay.txt", head + "21" + button + "\"Cash\"\n");
    problems.clear();
    EXPECT_EQ(starter::make({home + "/one", home + "/two"}, output(), home + "/work2", problems),
              1);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "two/layouts/pay.txt");
    EXPECT_NE(problems[0].text.find("cell 21"), std::string::npos) << problems[0].text;
}

// Makes the real starter description with the demo shop on top, then checks the two against each
// other: a touch key holds its own copy of an item's name and price, which must agree with the
// item's record.
TEST_F(StarterMaker, DemoShopsTouchKeysSellItsOwnItems) {
    std::vector<starter::Problem> problems;
    ASSERT_EQ(starter::make({kSource, kDemoShop}, output(), home + "/work", problems), 0)
        << (problems.empty() ? "" : starter::describe(problems.front()));
    platform::set_special_folder(platform::SpecialFolder::Documents, home + "/out");
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    finish_stale_sweep();
    EXPECT_EQ(tree(folder_path(kItemFolder)).size(), 32u);
    std::set<std::string> keyed_items;
    CFIndexClear(kTouchKeyList);
    ASSERT_EQ(open_list(kDefaultFolder, kTouchKeyList, "Keypad"), 0);
    // Walks a fixed span of entries instead of asking for the list's length. Empty entries and
    // single characters, such as the keypad's digits, are no touch key records and are skipped.
    for (long e = 1; e <= 100000; ++e) {
        const std::string key = CFIndexGet(kTouchKeyList, e);
        if (key.size() < 2) continue;
        std::vector<std::string> fields;
        std::stringstream in(key);
        // Reading by getline yields no field after a final tab: "a", tab, "b", tab counts as 2.
        // The check for 30 also guards the access to field 28 below.
        for (std::string f; std::getline(in, f, '\t');)
            fields.push_back(f);
        ASSERT_EQ(fields.size(), 30u) << "entry " << e;
        if (fields[28] != "1") continue; // not an item key
        // A set, so an item sold by two keys counts once in the total of 10.
        keyed_items.insert(fields[0]);
        // The item is read through the names list, so the touch key list being walked stays
        // loaded. A key for an item without a record gets "(missing)" and fails here. Texts are
        // compared, not amounts: "2.2" would not match "2.20".
        EXPECT_EQ(entry_of(kItemFolder, fields[0], 2), fields[1]) << "key " << e;
        EXPECT_EQ(entry_of(kItemFolder, fields[0], 3), fields[2]) << "key " << e;
    }
    CFIndexClear(kTouchKeyList);
    EXPECT_EQ(keyed_items.size(), 10u);
    EXPECT_EQ(entry_of(kContactFolder, "_SALES", 2), "Walk-In Sale");
    EXPECT_EQ(entry_of(kContactFolder, "E2", 13), "Employee");
    EXPECT_EQ(entry_of(kContactFolder, "E2", 99), ""); // no password in a file
    EXPECT_EQ(entry_of(kDefaultFolder, "Preferences", 19), "0.08");
}

} // namespace
