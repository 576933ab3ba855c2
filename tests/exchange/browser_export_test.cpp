// The browser export, its file names, and the database export of items, contacts and orders.
#include "exports_fixture.h"

#include "common/array_numbers.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "exchange/browser_export.h"
#include "exchange/report_export.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "reports/report_rows.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <sstream>

namespace {

// Text after the last separator counts only if there is some, so a file whose lines all end in a
// return gives no extra line. Empty pieces in between are kept: "a\t\tb\t" gives "a", "" and "b".
std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> out;
    std::string piece;
    for (char c : text) {
        if (c == at) {
            out.push_back(piece);
            piece.clear();
        } else {
            piece.push_back(c);
        }
    }
    if (!piece.empty()) out.push_back(piece);
    return out;
}

// Every field but one holds its own number, as i7 or k7, and so does every label. A column taken
// from the wrong field or the wrong record therefore shows in the output.
class BrowserExport : public ExportsTest {
protected:
    void SetUp() override {
        ExportsTest::SetUp();
        std::vector<std::pair<int, std::string>> item;
        // Field 2 ends in the system's one-byte é, which has to leave the program as UTF-8.
        for (int f = 1; f <= 99; ++f)
            item.emplace_back(f, f == 2 ? "Caf\x8e" : "i" + std::to_string(f));
        write_record(kItemFolder, "1001", item);
        std::vector<std::pair<int, std::string>> contact;
        for (int f = 1; f <= 99; ++f)
            contact.emplace_back(f, "k" + std::to_string(f));
        write_record(kContactFolder, "C1", contact);
        for (int f = 1; f <= 99; ++f) {
            // The second argument picks the table the label belongs to: 1 for items, 2 for
            // contacts and, further down, 3 for orders.
            set_field_label(f, 1, "I" + std::to_string(f));
            set_field_label(f, 2, "K" + std::to_string(f));
        }
        // Small letters and a slash, to show that the automatic file names use capitals and that
        // the slash does not lead into another folder.
        g_prefstring_A[kPrefStoreId] = "main/st";
    }
    std::string exported(const std::string& path) { return file_bytes(path); }
};

TEST_F(BrowserExport, Report41CarriesItemAndContactFieldsInUtf8) {
    const std::string sold = seconds_text(seconds_at(2026, 3, 13, 15));
    // The first row's keys carry a trailing blank and must still find their records. The last row
    // names a contact that does not exist.
    set_report(41, "Item Sales",
               {{"1001 ", "", "", "", "", "C1 ", sold, "", "", "", "", "10-Sell"},
                {"   -", "total"},
                {""}, // an empty key is written by this export
                {"1001", "", "", "", "", "NOPE", "", "", "", "", "", "10-Sell"}});
    const std::string path = home + "/out.txt";
    // The panel's answer is queued before the export, which asks for the path while it runs. An
    // empty answer stands for Cancel.
    platform::test_push_panel_answer(path);
    EXPECT_EQ(export_browser(0), 0);
    EXPECT_EQ(exported(path), golden("browser_report41.txt"));
    // The heading has 62 columns: 12 of the report, 18 + 8 of the item, 23 of the contact and the
    // title at the end.
    EXPECT_EQ(split(split(exported(path), '\r')[0], '\t').size(), 12u + 18 + 8 + 23 + 1);
}

TEST_F(BrowserExport, ReportKindsAddTheirOwnColumns) {
    struct Case {
        int report;
        std::vector<std::string> row;
        std::string line; // the row's line as written
    } cases[] = {
        {19, {"A1", "Apple", "3"}, "Apple[ A1 ]\t3\t"},
        {2, {"A1", "Apple"}, "A1\tApple\t" + std::string(10, '\t') + "*A1*\t"},
        {43,
         {"x", "", "", "", "", "C1"},
         "x\t\t\t\t\tC1\t" + std::string(6, '\t') +
             [] {
                 // The sixth column names contact C1. The row is first filled up to 12 columns,
                 // then the contact's fields 1 to 23 follow, each with its tab.
                 std::string s;
                 for (int f = 1; f <= 23; ++f)
                     s += "k" + std::to_string(f) + "\t";
                 return s;
             }()},
        // Reports 55 and 56 keep column 7 as it stands here.
        {55, {"x", "", "", "", "", "", " 3700000000"}, "x\t\t\t\t\t\t3700000000\t\t\t\t\t\t"},
    };
    for (const Case& c : cases) {
        set_report(c.report, "Title", {c.row});
        const std::string path = home + "/r" + std::to_string(c.report) + ".txt";
        platform::test_push_panel_answer(path);
        ASSERT_EQ(export_browser(0), 0) << c.report;
        const auto lines = split(exported(path), '\r');
        // The heading and one row; the return that ends the row starts no third line.
        ASSERT_EQ(lines.size(), 2u) << c.report;
        EXPECT_EQ(lines[1], c.line) << c.report;
        // The last six characters are the five of the title and its tab, whatever columns the
        // report kind put before it.
        EXPECT_EQ(lines[0].substr(lines[0].size() - 6), "Title\t") << c.report;
    }
}

TEST_F(BrowserExport, AutomaticNamesAreKeptForTheUploadOnlyOnceWritten) {
    // The names are built from the store, the report number in two digits and the date as year,
    // month and day. Report 5 becomes 05, and for 105 the place of the number stays empty.
    struct Case {
        int report;
        std::string name;
    } cases[] = {{5, "r-MAIN/ST-05-260314.txt"},
                 {105, "r-MAIN/ST--260314.txt"},
                 {41, "r-MAIN/ST-41-260314.txt"}};
    for (const Case& c : cases) {
        EXPECT_EQ(automatic_export_name(int16_t(c.report)), c.name);
        set_report(c.report, "T", {{"x"}});
        // Emptied first, so that a name found afterwards was put there by this export.
        g_array_A[kExportFileSlot].clear();
        EXPECT_EQ(export_browser(1), 0);
        EXPECT_EQ(g_array_A[kExportFileSlot], c.name);
        // The "/" stays inside the preferences folder.
        EXPECT_TRUE(platform::path_exists(folder_file(kStationFolder, c.name))) << c.name;
    }
    // Makes the very next durable step fail with a full disk, so the export breaks off while
    // writing.
    platform::test_fail_at_durable_step(platform::test_durable_steps() + 1, platform::kDiskFullErr);
    g_array_A[kExportFileSlot].clear();
    EXPECT_EQ(export_browser(1), platform::kDiskFullErr);
    EXPECT_EQ(g_array_A[kExportFileSlot], ""); // nothing to upload
}

TEST_F(BrowserExport, CancellingThePanelWritesNothingAndEndsTheRebuild) {
    set_report(41, "T", {{"x"}});
    // Set to 1 so that the reset to 0 on Cancel can be seen.
    g_all_sales = 1;
    platform::test_push_panel_answer("");
    EXPECT_EQ(export_browser(0), kNothingExported);
    EXPECT_EQ(g_all_sales, 0);
    EXPECT_TRUE(g_export_buffer.empty());
}

// The tests write records, fill the selection or the order list, queue a path and then call
// export_database with 1 for items, 2 for contacts or 3 for orders.
class DatabaseExport : public ExportsTest {};

TEST_F(DatabaseExport, ItemsAreWrittenWholeWithCutsAndBlanksInUtf8) {
    for (int f = 1; f <= 99; ++f)
        set_field_label(f, 1, "F" + std::to_string(f));
    // The values try the edges: leading blanks, a return and a tab that would break the line or
    // the column if written as they are, texts long enough to be cut, and stamps above 2^31.
    write_record(kItemFolder, "A1",
                 {{1, "A1"},
                  {2, "  lead"},
                  {5, "a\rb"},
                  {6, "c\td"},
                  {71, "123456789"},
                  {72, "ABCDEFGHIJ"},
                  {83, "ABCDEFGHIJ"},
                  {91, " 3700000000"},
                  {92, " 3700000001"},
                  {95, "secret"},
                  {99, "card"}});
    write_record(kItemFolder, "B2", {{1, "B2"}, {2, "Caf\x8e"}});
    searchfolder(0, kItemFolder, 0);
    ASSERT_EQ(DBCount(1), 2);
    const std::string path = home + "/items.txt";
    platform::test_push_panel_answer(path);
    EXPECT_EQ(export_database(1), 0);
    EXPECT_EQ(file_bytes(path), golden("database_items.txt"));
}

TEST_F(DatabaseExport, ContactsHideSecretsAndKeepTheirStamps) {
    write_record(kContactFolder, "C1",
                 {{1, "C1"},
                  {83, "ABCDEFGHIJ"},
                  {91, " 3700000000"},
                  {92, " 3700000001"},
                  {95, "pw-hash"},
                  {99, "4111111111111111"}});
    searchfolder(0, kContactFolder, 0);
    const std::string path = home + "/contacts.txt";
    platform::test_push_panel_answer(path);
    EXPECT_EQ(export_database(2), 0);
    const auto lines = split(file_bytes(path), '\r');
    ASSERT_EQ(lines.size(), 2u);
    std::vector<std::string> fields = split(lines[1], '\t');
    // Field 99 sits at index 93, so 94 entries make every index below valid even if the line ends
    // early.
    fields.resize(94);
    // Field f sits at f - 1 below 73, at f - 6 above 77.
    EXPECT_EQ(fields[0], "C1");
    // Fields 73 to 77 have no column, which moves the later ones five places to the left: field 83
    // is at index 77. Its ten characters are cut to eight.
    EXPECT_EQ(fields[83 - 6], "ABCDEFGH");
    EXPECT_EQ(fields[91 - 6], " 3700000000");
    EXPECT_EQ(fields[92 - 6], " 3700000001");
    // The column stays, only its content is left out, so the fields after it keep their places.
    EXPECT_EQ(fields[95 - 6], "");
    EXPECT_EQ(fields[99 - 6], "");
    // Searches the whole file, so the number cannot have slipped into some other column either.
    EXPECT_EQ(file_bytes(path).find("4111"), std::string::npos);
}

TEST_F(DatabaseExport, OrdersAreTheOrderListsOrdersFromTheirFiles) {
    for (int f = 1; f <= 99; ++f)
        set_field_label(f, 3, "O" + std::to_string(f));
    // Order fields 201 to 299 become the 99 columns: 201 is the first, 230 is at index 29 and 299
    // is the last. Field 1 lies outside that range and is not written.
    write_record(kActiveOrdersFolder, "Sale-00007", {{1, "line"}, {201, "C1"}, {230, "INV7"}});
    write_record(kActiveOrdersFolder, "Sale-00008", {{201, "C2"}, {299, "last"}});
    dyn_empty(kOrderListArray);
    int32_t row = 1;
    // The file name takes 64 bytes at offset 1472 of a list element, and the rows start at 1.
    // Sale-00009 has no file on purpose.
    for (const char* file : {"Sale-00007", "Sale-00009", "Sale-00008"})
        put_fixed_text(dyn_element(kOrderListArray, row++) + 1472, 64, file);
    g_ordernumber = 7; // the open order is never what is written
    const std::string path = home + "/orders.txt";
    platform::test_push_panel_answer(path);
    EXPECT_EQ(export_database(3), 0);
    const auto lines = split(file_bytes(path), '\r');
    // The heading and one line for each of the three listed orders, in the order of the list.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 6), "O1\tO2\t");
    EXPECT_EQ(lines[1].substr(0, 3), "C1\t");
    EXPECT_EQ(split(lines[1], '\t')[29], "INV7");
    EXPECT_EQ(lines[2], ""); // a listed order without its file
    EXPECT_EQ(lines[3].substr(0, 3), "C2\t");
    EXPECT_EQ(lines[3].substr(lines[3].size() - 5), "last\t");
}

TEST_F(DatabaseExport, CancelOrAnotherTableWritesNothing) {
    platform::test_push_panel_answer("");
    EXPECT_EQ(export_database(1), kNothingExported);
    // No panel answer is queued here: 5 is not a table this export knows, and it ends with the
    // same result as Cancel.
    EXPECT_EQ(export_database(5), kNothingExported);
}

} // namespace
