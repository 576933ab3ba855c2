/*
 * Checks how tab-separated lines become item and contact records. import_line puts a line's
 * columns into g_array_A slots 1-100 and calls import_to_file, which uses g_field_import_A to
 * decide which field a column fills; import_file first builds that map from a heading line.
 * Results are read back from disk with record. Much of the state is global: the import method, the
 * stock method, the current tab and the last record's key carry over from line to line, so SetUp
 * resets them and a test changes what it needs before importing.
 */
#include "common/front_window.h"
#include "common/session_state.h"
#include "common/tab_numbers.h"
#include "platform/geometry.h"
#include "storage/tab_import.h"

#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/numbers.h"
#include "drawer/session_files.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"
#include "support/fixture.h"

#include <map>
#include <sstream>
#include <unistd.h>

namespace {

// Heading text to field number. A heading not listed here makes labels.at throw, which fails the
// test instead of dropping the column.
const std::map<std::string, int> kItemLabels = {
    {"Item ID", 1}, {"Description", 2}, {"Price 1", 3}, {"Price 2", 4}, {"Price 3", 5},
    {"Price 4", 6}, {"Vendor", 7},      {"Taxable", 8}, {"Stock", 9},   {"Class", 15},
};
const std::map<std::string, int> kContactLabels = {
    {"Contact ID", 1}, {"Name", 2}, {"Company", 3}, {"Type", 13}, {"Level 1", 14}, {"Level 2", 15},
};

// Gives one field more than there are tabs, so "a", two tabs and "b" give three fields with an
// empty one in the middle. Carriage returns are dropped, which lets files with CRLF line ends
// through.
std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> out;
    std::string field;
    for (char c : line) {
        if (c == '\t') {
            out.push_back(field);
            field.clear();
        } else if (c != '\r') {
            field.push_back(c);
        }
    }
    out.push_back(field);
    return out;
}

class TabImport : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        init_dynamic_arrays();
        // The slots are global and would otherwise carry text over from the previous test.
        for (auto& s : g_array_A)
            s.clear();
        g_importmethod = 6;
        g_QBimport = 0;
        g_importcomponents = 0;
        g_import_ignored_components = 0;
        g_inventory_update_method = 0;
        g_field_import_A.fill(0);
        // Column k fills field k, for the tests that call import_line without a heading line.
        for (int k = 1; k <= 100; ++k)
            g_field_import_A[size_t(k)] = int16_t(k);
        gAT = kItemsTab;
        // Both names are longer than the history line has room for, so the stock test can check
        // where they are cut.
        g_current_clerk = "Mary Clerk of the Evening Shift";
        g_active_drawer = "Drawer Number 2";
        // A fixed time keeps the date written into history lines equal to the one the test
        // computes.
        platform::test_set_now_1904(seconds_of({2026, 3, 5, 14, 5, 0}));
    }
    void TearDown() override {
        platform::test_release_now();
        TempHome::TearDown();
    }

    // What the exchange subsystem's import does around the record level: the heading line
    // maps columns to fields, each data line is split into slots 1-100 and imported.
    void import_file(const std::string& file, const std::map<std::string, int>& labels) {
        std::istringstream in(
            read_text_file(std::string(LORVIK_TEST_DATA) + "/tab_import/" + file));
        std::string line;
        std::getline(in, line);
        auto heading = split_tabs(line);
        g_field_import_A.fill(0);
        // Columns count from 0 in the split line but from 1 in the map, hence c + 1. Fields
        // without a heading stay 0.
        for (size_t c = 0; c < heading.size(); ++c)
            g_field_import_A[c + 1] = int16_t(labels.at(heading[c]));
        // Forgets the last record's key, so that the file's first line is not tied to a record
        // imported earlier.
        g_array_A[kLastRecordKeySlot].clear();
        while (std::getline(in, line))
            import_line(split_tabs(line));
    }

    void import_line(const std::vector<std::string>& columns) {
        // Slots past the line's last column are emptied, or a short line would pick up values from
        // the one before it. Slots above 100 are left alone, which the stock test relies on.
        for (int k = 1; k <= 100; ++k)
            g_array_A[size_t(k)] = size_t(k) <= columns.size() ? columns[size_t(k) - 1] : "";
        // The result is 0 even for a line that creates no record, so refusals have to be checked
        // by looking for the record.
        EXPECT_EQ(import_to_file(), 0);
    }

    // Entry 1 doubles as the record's name and must be among the entries.
    void save_record(int folder, const std::map<long, std::string>& entries) {
        CFIndexClear(0);
        for (auto& [k, v] : entries)
            CFIndexSet(0, k, v);
        ASSERT_EQ(save_list(0, entries.at(1), folder), 0);
    }

    // The stored record, or an empty list when there is none.
    std::vector<std::string> record(int folder, const std::string& key) {
        // Reads into list 6, apart from list 0 used for saving and list 4 used for history lines.
        // An empty result stands for no record.
        CFIndexClear(6);
        if (open_list(folder, 6, key) != 0) return {};
        return gStringList_A[6];
    }
    static std::string at(const std::vector<std::string>& r, size_t k) {
        return k < r.size() ? r[k] : std::string();
    }
};

} // namespace

// A link to a folder stands where the record would be: the name is taken, but it does not open as
// a record. Writing a file in its place would make is_folder false.
TEST_F(TabImport, ARecordThatCannotBeReadIsNotReplacedByTheLine) {
    const std::string path = folder_path(7) + "/B1";
    ASSERT_EQ(platform::make_folder(home + "/elsewhere"), 0);
    ASSERT_EQ(::symlink((home + "/elsewhere").c_str(), path.c_str()), 0);
    import_line({"B1", "Imported over it"});
    EXPECT_TRUE(platform::is_folder(path)); // still the link to what was there
}

TEST_F(TabImport, ItemFileWithHeadingKeysQuotesEmptyFieldsAndBadLines) {
    // Entry 600 lies beyond the 100 importable slots and must survive, which shows that a line is
    // merged into the stored record instead of replacing it.
    save_record(7, {{1, "OLD1"},
                    {2, "Old item"},
                    {3, "4.00"},
                    {7, "Acme Old"},
                    {9, "3"},
                    {15, "Inventory"},
                    {600, "history kept"}});
    import_file("items.txt", kItemLabels);

    auto a = record(7, "A");
    ASSERT_FALSE(a.empty()) << "a key of one character";
    EXPECT_EQ(at(a, 2), "One-letter key");
    EXPECT_EQ(at(a, 8), "1"); // "Y"
    EXPECT_EQ(at(a, 9), "5"); // stock replaced as imported (method 0), no history line
    EXPECT_EQ(at(a, 500), "");
    EXPECT_EQ(at(a, 15), "Inventory");
    // Entries 29 to 32 are filled in for a new item without a matching heading in kItemLabels.
    EXPECT_EQ(at(a, 29), "1");
    EXPECT_EQ(at(a, 30), "Each");
    EXPECT_EQ(at(a, 31), "1");
    EXPECT_EQ(at(a, 32), "Each");

    auto longest = record(7, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012");
    ASSERT_FALSE(longest.empty()) << "a key of 29 characters";
    EXPECT_EQ(at(longest, 8), "0"); // "N"
    EXPECT_EQ(at(longest, 15), "Service");

    // 29 characters is the longest key that gets a record; one more and the line is refused.
    EXPECT_TRUE(record(7, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123").empty()) << "30 characters";
    std::string path;
    EXPECT_EQ(folder_file_path(7, "Blank key", path), platform::kFileNotFound);

    auto quoted = record(7, "\"Q1\"");
    ASSERT_FALSE(quoted.empty());
    EXPECT_EQ(at(quoted, 2), "\"Quoted, as it stands\"");
    EXPECT_EQ(at(quoted, 8), "y") << "only Y and N exactly are translated";

    auto old = record(7, "OLD1");
    EXPECT_EQ(at(old, 3), "4.75");
    EXPECT_EQ(at(old, 2), "Old item") << "an empty column leaves the field";
    EXPECT_EQ(at(old, 7), "Acme Old");
    EXPECT_EQ(at(old, 9), "3");
    EXPECT_EQ(at(old, 600), "history kept");

    auto kit = record(7, "A100");
    EXPECT_EQ(at(kit, 2), "Kit");
    EXPECT_EQ(at(kit, 7), "Acme");
    // Component n goes to entry 310 + n and its quantity to 300 + n, so B200 with quantity 2 fills
    // 311 and 301.
    EXPECT_EQ(at(kit, 311), "B200");
    EXPECT_EQ(at(kit, 301), "2");
    EXPECT_EQ(at(kit, 312), "C300");
    EXPECT_EQ(at(kit, 302), "1");
    EXPECT_EQ(at(kit, 3), "10.00") << "component lines leave the record line's fields";
}

TEST_F(TabImport, ContactFileGetsTypeAndLevelDefaults) {
    // The current tab decides the destination: contacts go to folder 4, items to folder 7.
    gAT = kContactsTab;
    save_record(4, {{1, "C2"}, {2, "Robert"}, {40, "kept"}});
    import_file("contacts.txt", kContactLabels);

    auto jane = record(4, "C1");
    ASSERT_FALSE(jane.empty());
    EXPECT_EQ(at(jane, 2), "Jane Doe");
    EXPECT_EQ(at(jane, 13), "Customer");
    EXPECT_EQ(at(jane, 14), "1");
    EXPECT_EQ(at(jane, 15), "1");
    EXPECT_EQ(at(jane, 30), "") << "item defaults never reach a contact";

    auto bob = record(4, "C2");
    EXPECT_EQ(at(bob, 2), "Bob");
    EXPECT_EQ(at(bob, 3), "Supply Co");
    EXPECT_EQ(at(bob, 13), "Vendor");
    EXPECT_EQ(at(bob, 14), "3");
    EXPECT_EQ(at(bob, 15), "2");
    // A field with no column in the file stays as it was stored.
    EXPECT_EQ(at(bob, 40), "kept");
    EXPECT_EQ(g_database_folder, 4);
}

TEST_F(TabImport, StockMethodsReplaceAddSubtractWithHistoryLines) {
    struct Case {
        int16_t method;
        std::string stock;
        bool history;
    };
    // Stock starts at 12 and the line brings 5: method 0 stores the text as it came, 1 gives 12 +
    // 5 = 17, 2 gives 12 - 5 = 7, and 3 leaves 12. Calculated numbers have a leading space, and
    // only methods 1 and 2 add a history line.
    const Case cases[] = {{0, "5", false}, {1, " 17", true}, {2, " 7", true}, {3, " 12", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        save_record(7, {{1, "S1"}, {9, " 12"}, {500, "earlier line"}});
        g_inventory_update_method = c.method;
        // Each case imports the same key again, so the key remembered from the case before is
        // cleared.
        g_array_A[kLastRecordKeySlot].clear();
        // These slots lie above 100, so import_line does not empty them; they come back as fields
        // 12, 14 and 18 of the history line.
        g_array_A[321] = "Counted";
        g_array_A[322] = "Shelf B";
        g_array_A[330] = "ref 9";
        import_line({"S1", "", "", "", "", "", "", "", "5"});
        auto r = record(7, "S1");
        EXPECT_EQ(at(r, 9), c.stock);
        if (!c.history) {
            EXPECT_EQ(at(r, 501), "");
            continue;
        }
        // Entry 500 is taken, so the new line must go to 501.
        EXPECT_EQ(at(r, 500), "earlier line");
        auto f = split_tabs(at(r, 501));
        ASSERT_EQ(f.size(), 21u) << "20 fields, each followed by a tab";
        EXPECT_EQ(f[0], "S1");
        EXPECT_EQ(f[1], "Import update");
        EXPECT_EQ(f[2], " 0");
        EXPECT_EQ(f[3], " 0");
        EXPECT_EQ(f[5], "Import");
        // The quantity is 5 without a sign for both methods, subtracting included.
        EXPECT_EQ(f[8], " 5");
        // The clerk is cut to 12 characters and the drawer to 10.
        EXPECT_EQ(f[9], "Mary Clerk o");
        EXPECT_EQ(f[10], "Drawer Num");
        EXPECT_EQ(f[11], "12-Import update");
        EXPECT_EQ(f[12], "Counted");
        EXPECT_EQ(f[13], localdate(0));
        EXPECT_EQ(f[14], "Shelf B");
        EXPECT_EQ(f[17], "-");
        EXPECT_EQ(f[18], "ref 9");
        EXPECT_EQ(f[19], "");
    }
}

// The gap at 502 is used before anything after 503. In the second half an entry of two characters
// counts as free and is overwritten.
TEST_F(TabImport, HistoryLineTakesTheFirstFreeEntryFrom500) {
    CFIndexClear(4);
    CFIndexSet(4, 500, "line one");
    CFIndexSet(4, 501, "line two");
    CFIndexSet(4, 503, "line four");
    create_import_entry("K", 2, "Import update");
    EXPECT_EQ(CFIndexGet(4, 502).substr(0, 2), "K\t");
    EXPECT_EQ(CFIndexGet(4, 503), "line four");

    CFIndexClear(4);
    CFIndexSet(4, 500, "ab");
    create_import_entry("K", 2, "Import update");
    EXPECT_EQ(CFIndexGet(4, 500).substr(0, 2), "K\t");
}

TEST_F(TabImport, ComponentsBeyondTheTenthAreCountedNotStored) {
    import_line({"KIT", "Big kit"});
    // A leading asterisk marks a component of the record imported last; it is not stored. Number
    // 10 fills 320 and 310, and number 11 would land in 321, so it is counted instead.
    for (int n = 1; n <= 11; ++n)
        import_line({"*P" + std::to_string(n), "", std::to_string(n)});
    auto r = record(7, "KIT");
    EXPECT_EQ(at(r, 311), "P1");
    EXPECT_EQ(at(r, 301), "1");
    EXPECT_EQ(at(r, 320), "P10");
    EXPECT_EQ(at(r, 310), "10");
    EXPECT_EQ(at(r, 321), "");
    EXPECT_EQ(g_import_ignored_components, 1);
}

TEST_F(TabImport, RepeatedRecordLineIsNeverTakenForAComponent) {
    import_line({"KIT", "Kit", "5.00"});
    import_line({"*P1", "", "2"});
    // The key equals the last record's key, which must mean an update of KIT; the component added
    // in between stays.
    import_line({"KIT", "Kit renamed", "6.00"});
    auto r = record(7, "KIT");
    EXPECT_EQ(at(r, 2), "Kit renamed");
    EXPECT_EQ(at(r, 3), "6.00");
    EXPECT_EQ(at(r, 311), "P1");
    EXPECT_EQ(at(r, 301), "2");
}

TEST_F(TabImport, KeyColumnNotMappedToField1UpdatesButNeverCreates) {
    // With column 1 unmapped, the key still finds E1, whose entry 1 is already stored, but a new
    // record would have no field 1 and is not created.
    g_field_import_A[1] = 0;
    save_record(7, {{1, "E1"}, {2, "Existing"}});
    import_line({"E1", "Updated"});
    import_line({"N1", "New"});
    EXPECT_EQ(at(record(7, "E1"), 2), "Updated");
    EXPECT_TRUE(record(7, "N1").empty());
}

TEST_F(TabImport, OwnFormatTakesKeyFromColumn2AndMarksTaxable) {
    g_importmethod = 4;
    import_line({"ignored", "OWN1", "", "", "", "", "", "N"});
    // Column 2 fills field 2 here, so nothing puts the key into field 1: no record.
    EXPECT_TRUE(record(7, "OWN1").empty());
    // Now column 2 fills field 1, so the record can be created. Its taxable entry becomes "1"
    // although the line says "N".
    g_field_import_A[2] = 1;
    import_line({"ignored", "OWN1", "", "", "", "", "", "N"});
    auto r = record(7, "OWN1");
    EXPECT_EQ(at(r, 8), "1");
}

TEST_F(TabImport, ExtractFromFileRowsAndMissingRecords) {
    save_record(7, {{1, "R1"}, {2, "First"}, {5, std::string(70, 'x')}, {403, "1"}});
    save_record(7, {{1, "R2"}, {2, "Second"}});
    save_record(7, {{1, "R3"}, {2, "Third"}});
    searchfolder(0, 7, 0);
    ASSERT_EQ(DBCount(1), 3);

    // Rows -1 and 5 lie outside the three found; both return 1 and leave the slots as they were.
    EXPECT_EQ(extract_from_file(-1, 1), 1);
    g_array_A[2] = "untouched";
    EXPECT_EQ(extract_from_file(5, 1), 1);
    EXPECT_EQ(g_array_A[2], "untouched");

    EXPECT_EQ(extract_from_file(1, 1), 0);
    EXPECT_EQ(g_itemread, 1);
    EXPECT_EQ(g_array_A[1], "R1");
    // 70 characters are cut to 63 in the slot.
    EXPECT_EQ(g_array_A[5].size(), 63u);
    // The option comes from the stored entry 403 and must be back at 0 once a record cannot be
    // read.
    EXPECT_EQ(g_itemoptions_A[1], 1);

    std::string path;
    // The file goes while its row stays in the search result. extract_from_file then returns 1 and
    // empties the slots, whereas extract_from_file2 returns 0 and keeps slots 2-100.
    ASSERT_EQ(folder_file_path(7, "R2", path), 0);
    platform::remove_file(path);
    EXPECT_EQ(extract_from_file(2, 1), 1);
    EXPECT_EQ(g_itemread, 0);
    EXPECT_EQ(g_array_A[1], "");
    EXPECT_EQ(g_itemoptions_A[1], 0);

    g_array_A[3] = "kept";
    EXPECT_EQ(extract_from_file2(2, 1), 0) << "unreadable: slots 2-100 stay";
    EXPECT_EQ(g_array_A[3], "kept");
    EXPECT_EQ(extract_from_file2(3, 1), 0);
    EXPECT_EQ(g_array_A[2], "Third");
    EXPECT_EQ(CFIndexGet(0, 1), "R3");
}
