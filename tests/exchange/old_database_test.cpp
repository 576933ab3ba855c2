/*
 * Checks the import of an old database folder into the current one. SetUp builds a small old tree
 * with good, damaged and misnamed files. Each import test then queues the answers to the folder
 * panel and, where files would be replaced, to the question, because UpdateLorvik() asks for them
 * while it runs. Results are read back from the current folders through list 6, the session
 * journal array, the secret store and the conversion report. The old tree, the open session's
 * journal and records the user wants to keep have to come through unchanged.
 */
#include "exchange/old_database.h"

#include "common/array_numbers.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/window_numbers.h"
#include "exchange/exchange_fixture.h"
#include "platform/controls.h"
#include "platform/secrets.h"
#include "platform/testing_gui.h"
#include "setup/preferences_window.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/row_readers.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

// An old record file: the 16-byte header, then each string as a length byte and its text.
std::string old_file(const std::vector<std::string>& strings, char first = 0) {
    // The first header byte is 0 in the files that convert and 1 in BAD, which is refused. The
    // length takes one byte, so a string may have at most 255. In record files the first string is
    // entry 0, hence the "" in front of the record number.
    std::string b(16, '\0');
    b[0] = first;
    for (const std::string& s : strings)
        b += char(s.size()) + s;
    return b;
}

// Every file and folder below `root` with its bytes ("" for folders).
std::map<std::string, std::string> tree(const std::string& root) {
    // Folders are keys as well, so a folder made during an import shows in the comparison even if
    // it holds nothing.
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        out[e.path().string()] = e.is_directory() ? "" : read_text_file(e.path().string());
    return out;
}

class OldDatabase : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        platform::test_secrets_file_only(true);
        // A password already in the store could pass for one that the import put there.
        platform::secret_remove(kUploadPasswordKey);
        old = home + "/Old Shop";
        const std::string d = old + "/data";
        write_text_file(d + "/default/Preferences", old_file(pref_strings()));
        write_text_file(d + "/default/DB Counter", old_file({"", "41"}));
        write_text_file(d + "/default/DB Layout", old_file({"", "x"}));
        write_text_file(d + "/default/DB KeyPad", "old keypad");
        write_text_file(d + "/default/DB KeyPad1", "old keypad 1");
        write_text_file(d + "/items/A100", old_file({"", "A100", "Widget", "ab\rcd"}));
        write_text_file(d + "/items/BAD", old_file({"", "BAD"}, 1));
        // The last string claims nine bytes but only five follow, as in a file cut off in the
        // middle of a string.
        write_text_file(d + "/items/CUT", old_file({"", "CUT", "whole"}) + char(9) + "short");
        write_text_file(d + "/contacts/C1", old_file({"", "C1", "Ann"}));
        write_text_file(d + "/sales/2005/_posted/00042", old_file({"", "line one"}));
        write_text_file(d + "/sales/sessions/Session_045_2009",
                        old_file({"A1\tSale\t12:30\t", "B2\tSale\t13:45\t"}));
        write_text_file(d + "/sales/sessions/Sess_045_2009", old_file({"x\t"}));
        write_text_file(d + "/sales/sessions/SessionX_45_2009", old_file({"x\t"}));
        write_text_file(d + "/sales/gc/GC1", old_file({"", "GC1", "25.00"}));
        // The old tree has a DB KeyPad1 with other text. This current one has to survive the
        // import, while DB KeyPad is copied over byte for byte.
        write_text_file(path_in(kDefaultFolder, "DB KeyPad1"), "current keypad 1");
    }
    void TearDown() override {
        platform::secret_remove(kUploadPasswordKey);
        ExchangeTest::TearDown();
    }
    static std::vector<std::string> pref_strings() {
        // The 140 strings are entries 0 to 139, so an index here is also the entry number.
        std::vector<std::string> s(140);
        s[1] = "Old Shop";    // entry 1 (the first string is entry 0)
        s[136] = "Old-Pw-77"; // entry 136
        return s;
    }
    std::string field(int folder, const std::string& name, int k) {
        CFIndexClear(6);
        if (open_list(folder, 6, name) != 0) return "<none>";
        return CFIndexGet(6, k);
    }
    std::string old;
};

TEST_F(OldDatabase, ConvertsRecordsSessionsAndKeepsTheOldFolderAsItWas) {
    // The open session's journal holds one record that must stay.
    uint8_t* mine = dyn_element(kSessionJournalArray, 1);
    put_fixed_text(mine + 4, 64, "OPEN SESSION");
    // The array is compared as bytes, so an added record shows as well as a changed one.
    const std::string journal_before = dynamic_file_bytes(kSessionJournalArray);
    const auto before = tree(old);

    platform::test_push_panel_answer(old);
    UpdateLorvik();

    EXPECT_EQ(tree(old), before); // nothing written or made in the old folder
    EXPECT_EQ(dynamic_file_bytes(kSessionJournalArray), journal_before);

    EXPECT_EQ(field(kItemFolder, "A100", 1), "A100");
    EXPECT_EQ(field(kItemFolder, "A100", 2), "Widget");
    EXPECT_EQ(field(kItemFolder, "A100", 3), "abcd"); // the CR goes
    EXPECT_EQ(field(kItemFolder, "BAD", 1), "<none>");
    EXPECT_EQ(field(kItemFolder, "CUT", 2), "whole"); // a string cut short is dropped
    EXPECT_EQ(field(kItemFolder, "CUT", 3), "");
    EXPECT_EQ(field(kContactFolder, "C1", 2), "Ann");
    EXPECT_EQ(field(kCompletedOrdersFolder, "00042", 1), "line one"); // from "2005"
    EXPECT_EQ(field(kGiftCardFolder, "GC1", 2), "25.00");

    // "Preferences" converted, its password in the secret store only.
    EXPECT_EQ(field(kDefaultFolder, "Preferences", 1), "Old Shop");
    // The entry is blanked in the converted file; the next check finds its text, Old-Pw-77, under
    // the upload password key.
    EXPECT_EQ(field(kDefaultFolder, "Preferences", 136), "");
    EXPECT_EQ(platform::secret_lookup(kUploadPasswordKey).value_or(""), "Old-Pw-77");
    EXPECT_EQ(field(kDefaultFolder, "DB Counter", 1), "<none>");
    EXPECT_EQ(field(kDefaultFolder, "DB Layout", 1), "<none>");
    EXPECT_EQ(read_text_file(path_in(kDefaultFolder, "DB KeyPad")), "old keypad");
    EXPECT_EQ(read_text_file(path_in(kDefaultFolder, "DB KeyPad1")), "current keypad 1");

    // Sessions: the day-file name, one journal record per entry, colons dropped.
    ASSERT_EQ(read_session("_session_2009_045", kSessionsFolder), 0);
    ASSERT_EQ(dyn_last(kSessionJournalArray), 2);
    // Splits record 1 into g_array_A, which the next two checks read; the old time 12:30 has
    // become 1230.
    parseGSTsales(1);
    EXPECT_EQ(g_array_A[1], "A1");
    EXPECT_EQ(g_array_A[3], "1230");
    // SessionX_45_2009 has the right length of 16. Cutting the day out by position alone would
    // take "_45" and produce this name, so it must not exist.
    std::string ignored;
    EXPECT_NE(folder_file_path(kSessionsFolder, "_session_2009__45", ignored), 0);
}

TEST_F(OldDatabase, SessionNamesAndAFolderWithoutData) {
    struct Case {
        const char* name;
        const char* converted;
    };
    // A good name has 16 characters: "Session_", a three-digit day, an underscore and a four-digit
    // year. The converted name puts the year before the day, and an empty result means that the
    // name is refused.
    const Case cases[] = {
        {"Session_045_2009", "_session_2009_045"},
        {"Sessio_045_2009", ""},   // 15 characters
        {"Session1_045_2009", ""}, // 17
        {"SessionX_45_2009", ""},  // no three-digit day
        {"Session_045_20O9", ""},  // a letter in the year
    };
    for (const Case& c : cases)
        EXPECT_EQ(old_session_name(c.name), c.converted) << c.name;

    const std::string empty = home + "/Nothing Here";
    fs::create_directories(empty);
    platform::test_push_panel_answer(empty);
    UpdateLorvik();
    // The missing "data" folder is reported and not created, so the chosen folder stays empty.
    EXPECT_TRUE(fs::is_empty(empty));
    EXPECT_EQ(notice(), "The chosen folder holds no \"data\" folder: it is no Lorvik database");
}

// Records of the current database that the old one also has: the owner is asked first; saying no
// writes nothing, saying yes replaces them, keeps a dated copy of each and names them.
TEST_F(OldDatabase, ReplacingCurrentRecordsIsAskedKeptAndReported) {
    CFIndexClear(6);
    CFIndexSet(6, 1, "A100");
    CFIndexSet(6, 2, "Current widget");
    ASSERT_EQ(save_list(6, "A100", kItemFolder), 0);
    CFIndexClear(6);
    CFIndexSet(6, 1, "Corner Cafe");
    ASSERT_EQ(save_list(6, "Preferences", kDefaultFolder), 0);
    const std::string item_before = read_text_file(path_in(kItemFolder, "A100"));

    // No: nothing changes, nothing new either.
    platform::test_clear_asked_dialogs();
    platform::test_push_panel_answer(old);
    platform::test_push_button_answer(1); // Cancel, the default
    UpdateLorvik();
    std::vector<platform::AskedDialog> alerts;
    for (const auto& d : platform::test_asked_dialogs())
        if (d.kind == "alert" || d.kind == "sheet") alerts.push_back(d);
    ASSERT_EQ(alerts.size(), 1u);
    // DB KeyPad1 also exists on both sides, but the import keeps the current one, so the count is
    // 2 and not 3.
    EXPECT_EQ(alerts[0].title, "The import replaces 2 files of this database.");
    EXPECT_NE(alerts[0].text.find("Preferences, A100."), std::string::npos) << alerts[0].text;
    EXPECT_EQ(field(kDefaultFolder, "Preferences", 1), "Corner Cafe");
    EXPECT_EQ(field(kItemFolder, "A100", 2), "Current widget");
    EXPECT_EQ(field(kContactFolder, "C1", 1), "<none>");

    // Yes: replaced, each with its dated copy, and named in the report.
    platform::test_push_panel_answer(old);
    platform::test_push_button_answer(3); // Replace
    UpdateLorvik();
    EXPECT_EQ(field(kDefaultFolder, "Preferences", 1), "Old Shop");
    EXPECT_EQ(field(kItemFolder, "A100", 2), "Widget");
    EXPECT_EQ(field(kContactFolder, "C1", 2), "Ann");
    std::vector<std::string> copies;
    for (const auto& e : fs::directory_iterator(folder_path(kHistoryFolder)))
        copies.push_back(e.path().filename().string());
    // One copy for each replaced file; records that are new to this database, such as C1, leave
    // none.
    ASSERT_EQ(copies.size(), 2u);
    for (const std::string& c : copies) {
        // The record's name and a blank open the name of a copy. The rest depends on the date, so
        // only this start is compared.
        const bool item = c.rfind("A100 ", 0) == 0;
        EXPECT_TRUE(item || c.rfind("Preferences ", 0) == 0) << c;
        if (item) {
            EXPECT_EQ(read_text_file(folder_path(kHistoryFolder) + "/" + c), item_before);
        }
    }
    const auto& report = g_conversion_report;
    for (const char* line : {"Replaced Preferences", "Replaced A100", "Converted C1"})
        EXPECT_NE(std::find(report.begin(), report.end(), line), report.end()) << line;
}

} // namespace
