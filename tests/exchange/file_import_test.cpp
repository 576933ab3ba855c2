#include "exchange/file_import.h"

#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/session_state.h"
#include "common/sheets.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "exchange/browser_export.h"
#include "exchange/exchange_fixture.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "records/record_save.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"
#include "storage/shared_records.h"
#include "storage/tab_import.h"
#include "support/records.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kScratch = 6;

class FileImport : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        CFIndexClear(-1);
        for (auto& row : g_field_label_A)
            for (auto& l : row)
                l.clear();
        const std::map<int, const char*> items = {
            {1, "Item ID"}, {2, "Description"}, {3, "Price 1"},    {5, "Size"},
            {9, "Stock"},   {12, "Size "},      {13, "Department"}};
        for (const auto& [f, l] : items)
            g_field_label_A[size_t(f)][kItemsTab] = l;
        const std::map<int, const char*> contacts = {{1, "Contact ID"}, {2, "Name"}, {10, "Phone"}};
        for (const auto& [f, l] : contacts)
            g_field_label_A[size_t(f)][kContactsTab] = l;
        gAT = kItemsTab;
        g_importmethod = kImportTabDelimited;
        g_inventory_update_method = 0;
        g_current_clerk = "ANN";
        platform::test_set_now_1904(seconds_of({2026, 12, 18, 9, 15, 0}));
    }
    void TearDown() override {
        platform::test_release_now();
        ExchangeTest::TearDown();
    }
    void import(const std::string& bytes, int table = kItemsTab,
                int16_t method = kImportTabDelimited) {
        write_text_file(path_in(kStationFolder, "in.txt"), bytes);
        gAT = int16_t(table);
        g_importmethod = method;
        import_file("in.txt", kStationFolder, kImportNamed);
    }
    std::vector<std::string> stored(int folder, const std::string& id) {
        CFIndexClear(kScratch);
        std::vector<std::string> out;
        if (open_list(folder, kScratch, id) == 0) out = gStringList_A[kScratch];
        return out;
    }
    std::string field(int folder, const std::string& id, int k) {
        const auto r = stored(folder, id);
        return size_t(k) < r.size() ? r[size_t(k)] : "<none>";
    }
    void write_record(int folder, const std::string& id, const std::map<int, std::string>& f) {
        CFIndexClear(kScratch);
        for (const auto& [k, t] : f)
            CFIndexSet(kScratch, k, t);
        ASSERT_EQ(save_list(kScratch, id, folder), 0);
    }
};

TEST_F(FileImport, TabDelimitedLinesWhateverTheirEnds) {
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"CR", "Item ID\tDescription\tPrice 1\rA1\tWidget\t1.50\rB2\tBolt\t2.00\r"},
        {"LF", "Item ID\tDescription\tPrice 1\nA1\tWidget\t1.50\nB2\tBolt\t2.00\n"},
        {"CR LF", "Item ID\tDescription\tPrice 1\r\nA1\tWidget\t1.50\r\nB2\tBolt\t2.00\r\n"},
        {"no final break", "Item ID\tDescription\tPrice 1\rA1\tWidget\t1.50\rB2\tBolt\t2.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* id : {"A1", "B2"}) {
            std::string p = path_in(kItemFolder, id);
            platform::remove_file(p);
        }
        import(c.file);
        EXPECT_EQ(g_last_import.lines, 3);
        EXPECT_EQ(g_last_import.created, 2);
        EXPECT_EQ(field(kItemFolder, "A1", 2), "Widget");
        EXPECT_EQ(field(kItemFolder, "A1", 3), "1.50");
        EXPECT_EQ(field(kItemFolder, "B2", 2), "Bolt");
        // The defaults of a new item.
        EXPECT_EQ(field(kItemFolder, "B2", 15), "Inventory");
        EXPECT_EQ(field(kItemFolder, "B2", 30), "Each");
    }
}

// A spreadsheet quotes a cell that holds a line break: the cell stays one field of one record,
// its breaks become blanks, and the lines after it keep the numbers an editor gives them.
TEST_F(FileImport, AQuotedFieldKeepsItsLineBreaks) {
    for (const std::string end : {"\r", "\n", "\r\n"}) {
        SCOPED_TRACE(end == "\r" ? "CR" : end == "\n" ? "LF" : "CR LF");
        for (const char* id : {"Q1", "Q2", "Q3", "Lines\""})
            platform::remove_file(path_in(kItemFolder, id));
        import("Item ID\tDescription\tPrice 1" + end + "Q1\t\"Two" + end + "Lines\"\t1.50" + end +
               "Q2\t\"Say \"\"hi\"\"" + end + end + "twice\"\t2.00" + end + "\tno key" + end +
               "Q3\t\"open quote\t3.00" + end);
        EXPECT_EQ(g_last_import.created, 3);
        EXPECT_EQ(field(kItemFolder, "Q1", 2), "Two Lines");
        EXPECT_EQ(field(kItemFolder, "Q1", 3), "1.50");
        EXPECT_EQ(field(kItemFolder, "Q2", 2), "Say \"hi\"  twice");
        EXPECT_TRUE(stored(kItemFolder, "Lines\"").empty());
        // A quote that never closes is an ordinary character of its one line.
        EXPECT_EQ(field(kItemFolder, "Q3", 2), "\"open quote");
        const std::string report = read_text_file(path_in(kStationFolder, g_last_import.report));
        EXPECT_NE(report.find("Line 7 skipped: no key"), std::string::npos) << report;
    }
}

TEST_F(FileImport, CharactersOfAField) {
    const std::string long_text(300, 'y');
    import("Item ID\tDescription\tPrice 1\tSize\r"
           "C1\tCaf\xC3\xA9\t$12.50\t\"big\"\r"
           "C2\t" +
           long_text + "\r");
    EXPECT_EQ(field(kItemFolder, "C1", 2), "Caf\x8E"); // UTF-8 keeps its letter
    EXPECT_EQ(field(kItemFolder, "C1", 3), "12.50");
    EXPECT_EQ(field(kItemFolder, "C1", 12), "\"big\""); // "Size " (12) wins over "Size" (5)
    EXPECT_EQ(field(kItemFolder, "C1", 5), "");
    EXPECT_EQ(field(kItemFolder, "C2", 2), std::string(254, 'y'));

    // 8-bit files keep their letters: Mac Roman as it stands, Latin-1 when its letters say so;
    // brackets go as in every file.
    struct Eight {
        const char* name;
        std::string description, stored;
    };
    const Eight eights[] = {
        {"Latin-1",
         "Caf\xE9 cr\xE8me br\xFBl\xE9"
         "e [x]",
         "Caf\x8E cr\x8Fme br\x9El\x8E"
         "e x"},
        {"Mac Roman",
         "Caf\x8E cr\x8Fme br\x9El\x8E"
         "e",
         "Caf\x8E cr\x8Fme br\x9El\x8E"
         "e"},
    };
    for (const Eight& e : eights) {
        SCOPED_TRACE(e.name);
        import("Item ID\tDescription\rC3\t" + e.description + "\r");
        EXPECT_EQ(field(kItemFolder, "C3", 2), e.stored);
    }
}

TEST_F(FileImport, HeaderEdgeCasesAndUntouchedFields) {
    write_record(kItemFolder, "E1", {{1, "E1"}, {2, "Kept"}, {3, "9.00"}});
    // Column 2 has no known label, an empty value keeps the stored field, blanks are written.
    import("Item ID\tNothing\tPrice 1\tDescription\rE1\tzzz\t\t  \r");
    EXPECT_EQ(field(kItemFolder, "E1", 2), "  ");
    EXPECT_EQ(field(kItemFolder, "E1", 3), "9.00");
    // An empty header row: no column writes, no record is made.
    import("\rF1\tnew\r");
    EXPECT_TRUE(stored(kItemFolder, "F1").empty());
}

TEST_F(FileImport, BadLinesAreSkippedAndReportedByNumber) {
    import("Item ID\tDescription\r\n" + std::string(30, 'K') +
           "\tlong key\r\n\tno key\r\n"
           "G1\tfine\r\n../x\tescaping\r\n");
    const ImportOutcome& o = g_last_import;
    EXPECT_EQ(o.created, 2);
    EXPECT_EQ(o.skipped, 2);
    ASSERT_FALSE(o.report.empty());
    const std::string report = read_text_file(path_in(kStationFolder, o.report));
    EXPECT_NE(report.find("Line 2 skipped: key longer than 29 characters"), std::string::npos);
    EXPECT_NE(report.find("Line 3 skipped: no key"), std::string::npos);
    EXPECT_NE(report.find("Created G1\r"), std::string::npos);
    // "../x" names a record inside the items folder, never a file outside it.
    EXPECT_EQ(field(kItemFolder, "../x", 2), "escaping");
    EXPECT_FALSE(platform::path_exists(folder_path(kItemFolder) + "/../x"));

    // Column 1 is the key: a new record without field 1 is not made, nor one whose field 1
    // differs from its key.
    import("Description\tItem ID\rnothing\rfine\tG1\r");
    EXPECT_EQ(g_last_import.skipped, 2);
    EXPECT_TRUE(stored(kItemFolder, "nothing").empty());
    EXPECT_TRUE(stored(kItemFolder, "fine").empty());
    // A line that changes nothing writes nothing and is not listed.
    import("Item ID\tDescription\rG1\tfine\r");
    EXPECT_EQ(g_last_import.changed, 0);
    EXPECT_EQ(g_last_import.report_lines.size(), 1u);
}

// Lines taken with a doubt are named in the report by their number: a cut field, columns past
// or short of the header, an ID a later line repeats, a word in a figure field. A file that
// cannot be read says so.
TEST_F(FileImport, DoubtfulLinesAreTakenAndReportedByNumber) {
    write_record(kItemFolder, "D3", {{1, "D3"}, {9, "4"}});
    import("Item ID\tDescription\tPrice 1\r"
           "D1\tfine\t1.00\r"
           "D2\t" +
           std::string(300, 'z') +
           "\tmany\r"
           "D1\tagain\t2.00\textra\r"
           "D3\tkept stock\t1,250.00\r"
           "D4\tshort\r");
    const ImportOutcome& o = g_last_import;
    EXPECT_EQ(o.created, 3);
    EXPECT_EQ(o.changed, 1);
    EXPECT_EQ(o.skipped, 0);
    EXPECT_EQ(o.noted, 5);
    EXPECT_EQ(field(kItemFolder, "D1", 2), "again");
    EXPECT_EQ(field(kItemFolder, "D1", 3), "2.00");
    EXPECT_EQ(field(kItemFolder, "D2", 2), std::string(254, 'z'));
    EXPECT_EQ(field(kItemFolder, "D2", 3), "many");
    EXPECT_EQ(field(kItemFolder, "D3", 3), "1,250.00");
    const std::vector<std::string> expected = {
        "Line 3: column 2 cut to its first 254 characters",
        "Line 3: field 3 \"many\" is no number (stored as it stands)",
        "Line 4: 4 columns where the header names 3; the columns past it were not read",
        "Line 4: ID D1 is on line 2 too; this later line's fields win",
        "Line 6: 2 columns where the header names 3; the missing ones were left as they are",
    };
    for (const std::string& line : expected)
        EXPECT_NE(std::find(o.report_lines.begin(), o.report_lines.end(), line),
                  o.report_lines.end())
            << line;

    // A file that cannot be read: refused, and the notice says so.
    close_notice(); // the counts' notice has faded
    std::filesystem::create_directories(path_in(kStationFolder, "folder.txt"));
    import_file("folder.txt", kStationFolder, kImportNamed);
    EXPECT_TRUE(g_last_import.refused);
    EXPECT_EQ(notice(), "The file folder.txt could not be read");
}

TEST_F(FileImport, ComponentsOfAKit) {
    std::string file =
        "Item ID\tDescription\tQty\r*LOOSE\tx\t1\rKIT1\tKit\r*BOLT\t\t4\r*NUT\t\t8\r";
    for (int k = 3; k <= 11; ++k)
        file += "*P" + std::to_string(k) + "\t\t1\r";
    file += "KIT2\tOther\r*SCREW\t\t2\r";
    import(file);
    EXPECT_EQ(field(kItemFolder, "KIT1", 311), "BOLT");
    EXPECT_EQ(field(kItemFolder, "KIT1", 301), "4");
    EXPECT_EQ(field(kItemFolder, "KIT1", 312), "NUT");
    EXPECT_EQ(field(kItemFolder, "KIT1", 302), "8");
    EXPECT_EQ(field(kItemFolder, "KIT1", 320), "P10");
    EXPECT_EQ(field(kItemFolder, "KIT2", 311), "SCREW");
    const std::string report = read_text_file(path_in(kStationFolder, g_last_import.report));
    EXPECT_NE(report.find("Line 2 skipped: a component without a record line"), std::string::npos);
    EXPECT_NE(report.find("Line 14 skipped: component past the tenth"), std::string::npos);
    // The kit and its components are one record: created once, listed once.
    EXPECT_NE(report.find("Created KIT1\r"), std::string::npos);
    EXPECT_EQ(report.find("Changed KIT1"), std::string::npos);
    EXPECT_EQ(g_last_import.created, 2);
}

TEST_F(FileImport, StockAddedOrSubtractedWithAHistoryLine) {
    write_record(kItemFolder, "S1", {{1, "S1"}, {9, "10"}});
    const std::string file =
        "Item ID\tD\tD\tD\tD\tD\tD\tD\tStock\rS1\t\t\t\t\t\t\t\t5\rS1\t\t\t\t\t\t\t\tmany\r"
        "S1\t\t\t\t\t\t\t\t3\r";
    g_inventory_update_method = 1;
    import(file);
    EXPECT_EQ(text_value(field(kItemFolder, "S1", 9)), 18);
    EXPECT_NE(field(kItemFolder, "S1", 500).find("\t 5\t"), std::string::npos);
    EXPECT_NE(field(kItemFolder, "S1", 501).find("\t 3\t"), std::string::npos);
    EXPECT_NE(field(kItemFolder, "S1", 501).find("12-Import update"), std::string::npos);
    EXPECT_EQ(g_last_import.skipped, 1); // "many" is no number
    EXPECT_EQ(g_last_import.changed, 1); // one record, listed once
    g_inventory_update_method = 2;
    import(file);
    EXPECT_EQ(text_value(field(kItemFolder, "S1", 9)), 10);
    EXPECT_NE(field(kItemFolder, "S1", 503).find("12-Import update"), std::string::npos);
    g_inventory_update_method = 0;
}

// What a long import stores stays byte for byte what it stored when its digests were taken: every
// file of the item folder and the item rows (enough of them that the row table is a large
// buffer), for new records, changed ones (one stored under another case) and stock added with
// history lines.
TEST_F(FileImport, ALongImportStoresTheSameBytesAsBefore) {
    write_record(kItemFolder, "E1", {{1, "E1"}, {2, "old"}, {9, "10"}, {27, "4.50"}});
    write_record(kItemFolder, "e2", {{1, "E2"}, {2, "old"}, {9, "3"}});
    searchfolder(0, kItemFolder, 0);
    std::string file = "Item ID\tDescription\tPrice 1\t\tSize\t\t\t\tStock\t\t\tSize \tDepartment\r";
    for (int i = 0; i < 6000; ++i)
        file += "N" + std::to_string(i) + "\tImported item " + std::to_string(i) + "\t" +
                std::to_string(i % 97) + ".95\t\t" + (i % 3 ? "L" : "") + "\t\t\t\t" +
                std::to_string(i % 50) + "\t\t\t\tDept " + std::to_string(i % 7) + "\r";
    file += "E1\tnew\t5.25\r" "E2\tnew too\t\t\t\t\t\t\t8\r";
    import(file);
    ASSERT_EQ(g_last_import.created, 6000);
    ASSERT_EQ(g_last_import.changed, 2);
    std::string stock = "Item ID\tD\tD\tD\tD\tD\tD\tD\tStock\r";
    for (int i = 0; i < 6000; i += 60)
        stock += "N" + std::to_string(i) + "\t\t\t\t\t\t\t\t" + std::to_string(i % 9 + 1) + "\r";
    g_inventory_update_method = 1;
    import(stock);
    g_inventory_update_method = 0;
    ASSERT_EQ(g_last_import.changed, 100);

    auto fnv = [](uint64_t h, std::string_view bytes) {
        for (unsigned char c : bytes)
            h = (h ^ c) * 1099511628211ull;
        return h;
    };
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder_path(kItemFolder)))
        files.push_back(e.path());
    std::sort(files.begin(), files.end());
    uint64_t stored = 14695981039346656037ull;
    for (const auto& f : files)
        stored = fnv(fnv(stored, f.filename().string()), read_text_file(f.string()));
    EXPECT_EQ(files.size(), 6003u); // and the folder's lock
    EXPECT_EQ(stored, 2783210320679488315ull) << "the item files";
    EXPECT_EQ(dyn_rows(kItemRowsArray), 6002);
    EXPECT_EQ(fnv(14695981039346656037ull, dynamic_file_bytes(kItemRowsArray)), 17102676279066825141ull)
        << "the item rows";
}

// An import leaves the rows in step with the folder: the idle look after it reads back none of
// the records it wrote, yet shows what another station changed before the import and after it.
TEST_F(FileImport, TheRowsOfAnImportAreNotReadBackAtIdle) {
    write_record(kItemFolder, "E1", {{1, "E1"}, {2, "old"}});
    ASSERT_NO_FATAL_FAILURE(item_rows_in_step_a_while_ago("E1"));
    // Another station's change, since.
    auto changed_elsewhere = [&](const std::string& id, const std::string& text) {
        write_record(kItemFolder, id, {{1, id}, {2, text}});
    };
    changed_elsewhere("E1", "changed before");
    std::string file = "Item ID\tDescription\r";
    for (int i = 0; i < 600; ++i)
        file += "P" + std::to_string(i) + "\tpart\r";
    import(file);
    ASSERT_EQ(g_last_import.created, 600);

    platform::test_reset_read_opens();
    platform::test_advance_ticks(1000);
    record_caches_idle();
    for (const char* id : {"P0", "P300", "P599"})
        EXPECT_EQ(platform::test_read_opens(folder_path(kItemFolder) + "/" + id), 0u) << id;
    EXPECT_EQ(row_column(1, record_index_find(1, 1, "E1"), 2), "changed before");
    EXPECT_EQ(row_column(1, record_index_find(1, 1, "P300"), 2), "part");

    changed_elsewhere("P300", "changed after");
    platform::test_advance_ticks(1000);
    record_caches_idle();
    EXPECT_EQ(row_column(1, record_index_find(1, 1, "P300"), 2), "changed after");
}

TEST_F(FileImport, AStoredRecordThatIsNoRecordIsSkippedAndKept) {
    write_text_file(path_in(kItemFolder, "D1"), "not a record");
    import("Item ID\tDescription\rD1\tnew\rD2\tnext\r");
    EXPECT_EQ(g_last_import.skipped, 1);
    EXPECT_EQ(g_last_import.created, 1);
    EXPECT_FALSE(g_last_import.failed);
    const std::string report = read_text_file(path_in(kStationFolder, g_last_import.report));
    EXPECT_NE(report.find("Line 2 skipped: the stored record could not be read"),
              std::string::npos);
    EXPECT_EQ(field(kItemFolder, "D2", 2), "next");
    EXPECT_EQ(read_text_file(folder_path(kItemFolder) + "/.D1.damaged"), "not a record");
}

// An import locks its folder once: no lock file is left beside each record it wrote, and a
// station changing one record meanwhile waits for the import, so neither loses the other's count.
TEST_F(FileImport, AnImportLocksTheFolderOnceAndARecordChangeWaitsForIt) {
    write_record(kItemFolder, "S1", {{1, "S1"}, {9, "10"}});
    constexpr int kRounds = 15;
    g_inventory_update_method = 1;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failed = 0;
        for (int k = 0; k < kRounds; ++k)
            failed += update_shared_record(kItemFolder, "S1", kRecordList, [](SharedReadState) {
                CFIndexSet(kRecordList, 9, number_text(text_value(CFIndexGet(kRecordList, 9)) + 1));
                return kSharedWrite;
            }) != 0;
        ::_exit(failed);
    }
    for (int k = 0; k < kRounds; ++k)
        import_bytes("Item ID\tD\tD\tD\tD\tD\tD\tD\tStock\rS1\t\t\t\t\t\t\t\t2\r"
                     "N" + std::to_string(k) + "\tnew\r");
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    g_inventory_update_method = 0;
    EXPECT_EQ(text_value(field(kItemFolder, "S1", 9)), 10 + 3 * kRounds);

    int err = 0;
    std::vector<std::string> locks;
    for (const platform::FolderEntry& e : platform::list_folder(folder_path(kItemFolder), &err))
        if (e.name.size() > 5 && e.name.substr(e.name.size() - 5) == ".lock")
            locks.push_back(e.name);
    // The folder's own lock, and the one record the other station changed by itself.
    EXPECT_EQ(locks, (std::vector<std::string>{"..lock", ".S1.lock"}));
}

// Two stations importing stock counts into the same items at once: every count and every
// history line stays (the record is read under its lock, not before it).
TEST_F(FileImport, TwoProcessesImportingStockLoseNoChange) {
    write_record(kItemFolder, "S1", {{1, "S1"}, {9, "10"}});
    write_record(kItemFolder, "S2", {{1, "S2"}, {9, "0"}});
    constexpr int kImports = 15;
    const std::string file = "Item ID\tD\tD\tD\tD\tD\tD\tD\tStock\r"
                             "S1\t\t\t\t\t\t\t\t1\rS2\t\t\t\t\t\t\t\t2\r";
    g_inventory_update_method = 1;
    auto run = [&] {
        int failed = 0;
        for (int k = 0; k < kImports; ++k) {
            import_bytes(file);
            failed += g_last_import.changed != 2 || g_last_import.failed;
        }
        return failed;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(run());
    EXPECT_EQ(run(), 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    g_inventory_update_method = 0;

    EXPECT_EQ(text_value(field(kItemFolder, "S1", 9)), 10 + 2 * kImports);
    EXPECT_EQ(text_value(field(kItemFolder, "S2", 9)), 2 * 2 * kImports);
    for (const char* id : {"S1", "S2"}) {
        const auto rec = stored(kItemFolder, id);
        int lines = 0;
        for (size_t f = 500; f < rec.size(); ++f)
            lines += rec[f].find("12-Import update") != std::string::npos;
        EXPECT_EQ(lines, 2 * kImports) << id;
    }
}

// A long file (its record folder listed once for the keys stored): the bar moves with the records.
TEST_F(FileImport, ProgressBarFollowsTheLines) {
    write_record(kItemFolder, "P7", {{1, "P7"}, {2, "old"}});
    write_record(kItemFolder, "p8", {{1, "P8"}, {2, "old"}}); // the same file in other case
    std::string file = "Item ID\tDescription\r";
    for (int i = 0; i < 600; ++i)
        file += "P" + std::to_string(i) + "\tpart\r";
    platform::test_record_bar_values(true);
    import(file);
    const std::vector<int> shown = platform::test_bar_values(kProgressWindow, kProgressBar);
    platform::test_record_bar_values(false);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 1);
    EXPECT_GE(shown.back(), 95);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GT(std::set<int>(shown.begin(), shown.end()).size(), 50u); // moved, not jumped
    EXPECT_FALSE(platform::window_exists(kProgressWindow));
    EXPECT_EQ(g_last_import.created, 598);
    EXPECT_EQ(g_last_import.changed, 2);
    EXPECT_EQ(field(kItemFolder, "P7", 2), "part");
    EXPECT_EQ(field(kItemFolder, "P8", 2), "part");
}

// A long file writes its new records without looking each up, from the folder's listing: a
// change another station left pending beside a missing record (it stopped before settling it)
// is still settled into the record the import creates, and the other new records are written.
TEST_F(FileImport, ALongImportSettlesAChangeLeftPendingBesideANewRecord) {
    const int left = add_shared_once(kItemFolder, "P3", kScratch, "STATION2",
                                     {EntryAdd(20, 0, {}, kOpSet, "kept")}, false,
                                     [] { return platform::kIoErr; });
    ASSERT_EQ(left, platform::kIoErr);
    ASSERT_TRUE(platform::path_exists(folder_path(kItemFolder) + "/.P3.pending"));
    std::string file = "Item ID\tDescription\r";
    for (int i = 0; i < 600; ++i)
        file += "P" + std::to_string(i) + "\tpart\r";
    import(file);
    EXPECT_EQ(g_last_import.created, 600);
    EXPECT_FALSE(g_last_import.failed);
    EXPECT_EQ(field(kItemFolder, "P3", 20), "kept");
    EXPECT_EQ(field(kItemFolder, "P3", 2), "part");
    EXPECT_EQ(field(kItemFolder, "P599", 2), "part");
    EXPECT_FALSE(platform::path_exists(folder_path(kItemFolder) + "/.P3.pending"));
}

// The database export of items and contacts, imported into an empty database, gives the same
// records: every exported field whole (the save's own stamps aside), TAB and CR as blanks.
TEST_F(FileImport, DatabaseExportImportsBackAsTheSameRecords) {
    auto value = [](int table, const std::string& id, int f) -> std::string {
        if (f == 1) return id;
        if (f == 2) return table == kItemsTab ? "Caf\x8E cr\x8Eme" : "Ren\x8E";
        if (f == 3) return "  two leading";
        if (f == 4) return "tab\tin";
        if (f == 5) return "cr\rin";
        if (f == 71 || f == 72) return "1234567"; // the export keeps 8 characters of these
        return id + "." + std::to_string(f);
    };
    const std::vector<std::string> ids = {"R100", "R200"};
    for (int table : {kItemsTab, kContactsTab}) {
        // Every third field has no label: the export names it by its number, the import too.
        for (int f = 1; f <= 99; ++f)
            set_field_label(f, table,
                            f % 3 == 0
                                ? std::string()
                                : (table == kItemsTab ? "Item " : "Contact ") + std::to_string(f));
        const int folder = table == kItemsTab ? kItemFolder : kContactFolder;
        for (const std::string& id : ids) {
            std::map<int, std::string> rec;
            for (int f = 1; f <= 99; ++f)
                if (!(table == kContactsTab && (f == 95 || f == 99))) // never exported
                    rec[f] = value(table, id, f);
            write_record(folder, id, rec);
        }
        searchfolder(0, folder, 0);
        const std::string exported = home + "/export-" + std::to_string(table) + ".txt";
        platform::test_push_panel_answer(exported);
        ASSERT_EQ(export_database(int16_t(table)), 0);
        for (const std::string& id : ids)
            ASSERT_EQ(platform::remove_file(path_in(folder, id)), platform::kNoErr);

        import(read_text_file(exported), table);
        EXPECT_EQ(g_last_import.created, int32_t(ids.size()));
        for (const std::string& id : ids) {
            SCOPED_TRACE(id);
            const auto back = stored(folder, id);
            for (int f = 1; f <= 99; ++f) {
                if ((f >= 73 && f <= 77) || f == 83 || f == 89) continue; // not exported; stamps
                std::string want = table == kContactsTab && (f == 95 || f == 99)
                                       ? std::string()
                                       : value(table, id, f);
                std::replace(want.begin(), want.end(), '\t', ' ');
                std::replace(want.begin(), want.end(), '\r', ' ');
                EXPECT_EQ(size_t(f) < back.size() ? back[size_t(f)] : "", want) << "field " << f;
            }
        }
    }
}

TEST_F(FileImport, OwnFormatByTable) {
    import("ignored\r\tOWN1\tThing\t\t\t\t\t\t\t7\r", kItemsTab, kImportOwnFormat);
    EXPECT_EQ(field(kItemFolder, "OWN1", 2), "Thing");
    EXPECT_EQ(field(kItemFolder, "OWN1", 9), "7");
    EXPECT_EQ(field(kItemFolder, "OWN1", 8), "1");
    // Column 8 is the contact's field 1: a line whose column 8 differs is not written.
    import("ignored\r\tC100\tAnn\t\t\t\t\tC100\r\tC200\tBob\t\t\t\t\tC999\r", kContactsTab,
           kImportOwnFormat);
    EXPECT_EQ(field(kContactFolder, "C100", 2), "C100");
    EXPECT_EQ(field(kContactFolder, "C100", 3), "Ann");
    EXPECT_EQ(field(kContactFolder, "C100", 13), "Customer");
    EXPECT_TRUE(stored(kContactFolder, "C200").empty());
}

TEST_F(FileImport, OtherTabsAreRefusedAndAFailedWriteStopsTheRun) {
    import("Item ID\rZ1\r", 6);
    EXPECT_TRUE(g_last_import.refused);
    EXPECT_TRUE(stored(kItemFolder, "Z1").empty());

    // How many durable steps one new record takes, then fail the second record's first one.
    platform::test_reset_durable_steps();
    import("Item ID\rW0\r");
    const uint64_t one = platform::test_durable_steps();
    platform::remove_file(path_in(kItemFolder, "W0"));
    platform::test_reset_durable_steps();
    import("Item ID\rW0\r");
    const uint64_t per_record = platform::test_durable_steps() - 0;
    ASSERT_GT(per_record, 0u);
    (void)one;
    platform::remove_file(path_in(kItemFolder, "W0"));
    platform::test_reset_durable_steps();
    platform::test_fail_at_durable_step(per_record, platform::kIoErr);
    import("Item ID\rW1\rW2\rW3\r");
    platform::test_reset_durable_steps();
    EXPECT_TRUE(g_last_import.failed);
    EXPECT_FALSE(stored(kItemFolder, "W1").empty());
    EXPECT_TRUE(stored(kItemFolder, "W2").empty());
    EXPECT_TRUE(stored(kItemFolder, "W3").empty());
}

} // namespace
