/*
 * Checks how names, seating and order types travel between list files and the field tables in
 * memory, and how parse spreads a tab-separated row over a table. The helpers go through list 0
 * and clear it before use. A load of table 1 puts entries 1 to 100 into its labels and entries 101
 * to 200 into those of table 11. gSM chooses between sales and purchase names, so the tests set it
 * before they load or save.
 */
#include "common/open_order.h"
#include "storage/field_grid.h"

#include "common/field_buffer.h"
#include "platform/files.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "support/fixture.h"

namespace {

class FieldGrid : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        // These globals outlast a test, so each test starts in sales mode with no order types.
        gSM = 0;
        g_ordertype_count = 0;
    }

    // Writes a list file whose entry k is texts[k] (entry 0 unused).
    void write_names(int folder, const std::string& name, const std::vector<std::string>& texts) {
        CFIndexClear(0);
        for (size_t k = 1; k < texts.size(); ++k)
            CFIndexSet(0, long(k), texts[k]);
        ASSERT_EQ(save_list(0, name, folder), 0);
        CFIndexClear(0);
    }

    std::vector<std::string> read_names(int folder, const std::string& name) {
        // Emptied first, so that names still in memory cannot pass for the file's.
        CFIndexClear(0);
        EXPECT_EQ(open_list(folder, 0, name), 0) << name;
        return gStringList_A[0];
    }
};

} // namespace

TEST_F(FieldGrid, LoadingNamesSetsLabelsBothSetsAndTheOrderMap) {
    std::vector<std::string> names(201);
    names[1] = "Item ID";
    names[2] = "Description";
    names[101] = "Short ID";
    // Entry 101 opens the second set: 101 - 100 = 1, so it becomes label 1 of table 11.
    write_names(5, "DB ItemFields", names);
    set_field_label(102, 11, "kept");  // outside 1-100: untouched
    set_field_label(2, 11, "keep me"); // an empty second-set entry leaves the label
    // A load puts the map back to column = field, so this 42 must turn into 5.
    set_field_order(5, 1, 42);
    open_field_names(1);
    EXPECT_EQ(field_label(1, 1), "Item ID");
    EXPECT_EQ(field_label(2, 1), "Description");
    EXPECT_EQ(field_label(3, 1), "");
    EXPECT_EQ(field_label(1, 11), "Short ID");
    EXPECT_EQ(field_label(2, 11), "keep me");
    EXPECT_EQ(field_order(5, 1), 5);
    EXPECT_EQ(CFIndexCount(6), 0); // the names list is cleared afterwards
}

// Without a names file the load still fills both label sets, each counted from 1 (label 100 of
// table 12 is Field 100, not Field 200), and resets the order map.
TEST_F(FieldGrid, MissingNamesFileGivesDefaultLabels) {
    set_field_order(7, 2, 99);
    open_field_names(2);
    EXPECT_EQ(field_label(1, 2), "Field 1");
    EXPECT_EQ(field_label(100, 12), "Field 100");
    EXPECT_EQ(field_order(7, 2), 7);
}

TEST_F(FieldGrid, OrderTablesFollowTheSalesOrPurchaseMode) {
    write_names(5, "DB OrderFields", {"", "Sales name"});
    write_names(5, "DB POFields", {"", "Purchase name"});
    gSM = 1;
    open_field_names(3);
    EXPECT_EQ(field_label(1, 3), "Purchase name");
    gSM = 0;
    open_field_names(3);
    EXPECT_EQ(field_label(1, 3), "Sales name");
    // In sales mode the purchase-order table holds the sales names: saving it writes neither
    // file.
    open_field_names(7);
    EXPECT_EQ(field_label(1, 7), "Sales name");
    set_field_label(1, 7, "changed in sales mode");
    // The save reports success although it writes nothing.
    EXPECT_EQ(save_field_names(7), 0);
    EXPECT_EQ(read_names(5, "DB OrderFields")[1], "Sales name");
    EXPECT_EQ(read_names(5, "DB POFields")[1], "Purchase name");
    // In purchase mode it holds the purchase names and saves them to their own file.
    gSM = 1;
    open_field_names(7);
    set_field_label(1, 7, "PO changed");
    EXPECT_EQ(save_field_names(7), 0);
    EXPECT_EQ(read_names(5, "DB OrderFields")[1], "Sales name");
    EXPECT_EQ(read_names(5, "DB POFields")[1], "PO changed");
}

// Entries from 101 on are order types here. The empty 101 and the name with a leading hyphen are
// passed over and the rest are packed from 1, so entries 102 and 104 become types 1 and 2.
TEST_F(FieldGrid, LocationsMakeNumberedPlacesAndOrderTypes) {
    std::vector<std::string> names(201);
    names[1] = "Table 1";
    names[102] = "Take Away";
    names[103] = "-Hidden";
    names[104] = "Delivery";
    write_names(5, "DB Locations", names);
    open_field_names(9);
    EXPECT_EQ(field_cell(1, 9), "Table 1");
    // Place numbers are padded to two characters.
    EXPECT_EQ(field_label(1, 19), "- 1");
    EXPECT_EQ(field_label(10, 19), "-10");
    EXPECT_EQ(field_label(99, 19), ""); // entries 199 and 200 get no number
    ASSERT_EQ(g_ordertype_count, 2);
    EXPECT_EQ(g_ordertype_A[1], "Take Away");
    EXPECT_EQ(g_ordertype_A[2], "Delivery");
    open_field_names(9);
    EXPECT_EQ(g_ordertype_count, 2); // loading again adds no duplicates
}

TEST_F(FieldGrid, SavingNamesAlsoWritesReportNames) {
    g_reportname_A[3] = "Best sellers";
    set_field_label(1, 1, "Code");
    set_field_label(4, 11, "Second four");
    EXPECT_EQ(save_field_names(1), 0);
    auto items = read_names(5, "DB ItemFields");
    ASSERT_GE(items.size(), 201u);
    EXPECT_EQ(items[1], "Code");
    EXPECT_EQ(items[104], "Second four");
    EXPECT_EQ(read_names(5, "DB Reports")[3], "Best sellers");

    g_reportname_A[3] = "changed";
    g_reportname_A[4] = "kept";
    write_names(5, "DB Reports", {"", "One", "", "Three"});
    open_report_names();
    EXPECT_EQ(g_reportname_A[1], "One");
    EXPECT_EQ(g_reportname_A[3], "Three");
    EXPECT_EQ(g_reportname_A[4], "kept"); // an empty entry keeps the name
}

TEST_F(FieldGrid, SeatingRoundTripThroughTheSessionsFolder) {
    set_field_cell(3, 9, "Smith party");
    EXPECT_EQ(SaveSeating(9), 0);
    // Saving also copies the cells of table 9 into its labels.
    EXPECT_EQ(field_label(3, 9), "Smith party");
    EXPECT_EQ(read_names(17, "DB Seating")[3], "Smith party");

    // Both copies are blanked, so what returns can only come from the file.
    set_field_cell(3, 9, "");
    set_field_label(3, 9, "");
    OpenSeating(9);
    EXPECT_EQ(field_cell(3, 9), "Smith party");
    EXPECT_EQ(field_label(3, 9), "Smith party");

    // A missing seating file changes nothing.
    platform::remove_file(folder_path(17) + "/DB Seating");
    set_field_cell(3, 9, "now");
    OpenSeating(9);
    EXPECT_EQ(field_cell(3, 9), "now");
}

// Writes beyond the last row or table, or at a negative row, are dropped. A read outside gives an
// empty text for a cell and -1 for an order.
TEST_F(FieldGrid, WritesOutsideTheTablesAreIgnored) {
    set_field_cell(223, 1, "x");
    set_field_cell(1, 111, "x");
    set_field_cell(-1, 0, "x");
    set_field_label(200, 1, "x");
    set_field_order(200, 1, 5);
    set_field_order(1, 11, 5);
    EXPECT_EQ(field_cell(223, 1), "");
    EXPECT_EQ(field_order(200, 1), -1);
    // A cell holds at most 255 characters, so 45 of these 300 are lost.
    set_field_cell(5, 5, std::string(300, 'a'));
    EXPECT_EQ(field_cell(5, 5).size(), 255u);
}

TEST_F(FieldGrid, ParseOfTablesOneAndTwoGoesThroughTheLoadedOrderMap) {
    open_field_names(1); // defaults: column c is field c
    parse("K1\tDesc\t", 1);
    EXPECT_EQ(field_cell(1, 1), "K1");
    EXPECT_EQ(field_cell(2, 1), "Desc");
    // Column 1 now goes to field 13 and column 2 to field 12, so the row lands in reverse order.
    set_field_order(1, 2, 13);
    set_field_order(2, 2, 12);
    parse("Employee\tClerk\t", 2);
    EXPECT_EQ(field_cell(13, 2), "Employee");
    EXPECT_EQ(field_cell(12, 2), "Clerk");
}
