// Duplicating and deleting the record shown.
#include "records/records_fixture.h"

#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/sheets.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "records/record_copies.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"

namespace {

// Checks duplicating and deleting against three things that must agree: the record file on disk,
// the row table with its count and position, and the record shown. Each test writes files, scans
// them into rows and shows one record before calling the command. Duplicating finishes in one
// call, while deleting asks first and needs the sheet answered through handle_sheet. The results
// are read back from the files as well as from memory, so an update of only one side is caught.
class RecordCopiesTest : public RecordsTest {};

TEST_F(RecordCopiesTest, ACopyTakesTheFirstFreeSuffixOfItsBase) {
    struct Case {
        std::vector<std::string> existing; // item files
        std::string shown, copy;
    };
    // A trailing number is dropped to get the base, and the search restarts at 1. A-1-3 has the
    // base A-1 and gives A-1-1 because that is free, not A-1-4; SHIRT-1 has the base SHIRT, whose
    // suffix 1 is taken, and gives SHIRT-2.
    const Case cases[] = {
        {{"A-1-3"}, "A-1-3", "A-1-1"},
        {{"SHIRT"}, "SHIRT", "SHIRT-1"},
        {{"SHIRT", "SHIRT-1"}, "SHIRT", "SHIRT-2"},
        {{"SHIRT", "SHIRT-1"}, "SHIRT-1", "SHIRT-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown + " -> " + c.copy);
        // Starts each row with a new fixture, since files left by an earlier row would take
        // suffixes and raise the count.
        TearDown();
        SetUp();
        for (const std::string& id : c.existing)
            write_item(id, {{1, id}, {2, "Shirt"}});
        scan();
        show(1, c.shown);
        duplicate_item_record();
        EXPECT_EQ(CFIndexGet(1, 1), c.copy);
        EXPECT_EQ(stored_field(1, c.copy, 1), c.copy);
        // No second scan runs here, so the duplicate itself must have added the row and moved the
        // position to it.
        EXPECT_EQ(gDBCount_A[1], int32_t(c.existing.size() + 1));
        EXPECT_EQ(row_key(1, g_last_record_A[1]), c.copy);
    }
}

TEST_F(RecordCopiesTest, ACopyKeepsPricesKitsAndOptionsButNoStockTotalsOrHistory) {
    write_item("MUG", {{1, "MUG"},
                       {2, "Mug"},
                       {3, "2.50"},
                       {9, "12"},
                       {27, "99.00"},
                       {28, "40"},
                       {70, "01/02/26"},
                       {71, "12/01/26"},
                       {83, "stamp"},
                       {101, "5"},
                       {301, "2"},
                       {311, "LID"},
                       {403, "0100000000000"},
                       {600, "a sale"}});
    scan();
    show(1, "MUG");
    duplicate_item_record();
    const std::vector<std::string> copy = stored(1, "MUG-1");
    // An empty record would satisfy every check for a dropped field below, so its presence is
    // settled first.
    ASSERT_FALSE(copy.empty());
    // A stored record may end before a high field number; a field past its end reads as empty
    // instead of indexing out of range.
    auto at = [&](int k) { return size_t(k) < copy.size() ? copy[size_t(k)] : std::string(); };
    EXPECT_EQ(at(2), "Mug");
    EXPECT_EQ(at(3), "2.50");
    EXPECT_EQ(at(70), "01/02/26");
    EXPECT_EQ(at(301), "2");
    EXPECT_EQ(at(311), "LID");
    EXPECT_EQ(at(403), "0100000000000");
    for (int k : {9, 27, 28, 71, 83, 101, 600})
        EXPECT_EQ(at(k), "") << "field " << k;
}

// P-1 is written after the scan, so only the folder knows of it. The suffix search has to look
// there as well as in the rows, or the copy would replace that file.
TEST_F(RecordCopiesTest, AContactSuffixHeldOnlyByAFileIsNotFree) {
    gAT = kContactsTab;
    write_contact("P", {{1, "P"}, {2, "Pat"}, {95, "scrambled swipe"}, {99, "hash"}});
    scan();
    write_contact("P-1", {{1, "P-1"}}); // another station's: no row here
    show(2, "P");
    duplicate_contact_record();
    EXPECT_EQ(CFIndexGet(2, 1), "P-2");
    EXPECT_EQ(stored_field(2, "P-1", 2), ""); // untouched
    // A copy never carries stored card data or a password.
    EXPECT_EQ(stored_field(2, "P-2", 95), "");
    EXPECT_EQ(stored_field(2, "P-2", 99), "");
}

// Suffixes end at 99, so X and its 99 copies make 100 files. The refusal must leave the count, the
// folder and the record shown as they were.
TEST_F(RecordCopiesTest, WithEverySuffixTakenNothingIsStored) {
    write_item("X", {{1, "X"}});
    for (int s = 1; s <= 99; ++s)
        write_item("X-" + std::to_string(s), {{1, "X-" + std::to_string(s)}});
    scan();
    show(1, "X");
    duplicate_item_record();
    EXPECT_EQ(CFIndexGet(1, 1), "X");
    EXPECT_EQ(gDBCount_A[1], 100);
    EXPECT_EQ(files_of(kItemFolder).size(), 100u);
    EXPECT_NE(notice().find("No free ID"), std::string::npos);
}

class DeleteRecordTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        write_item("A", {{1, "A"}, {2, "Apple"}});
        // Only B carries field 600, so the kept copy can be shown to include history.
        write_item("B", {{1, "B"}, {2, "Banana"}, {600, "a sale"}});
        write_item("C", {{1, "C"}, {2, "Cherry"}});
        write_contact("_Sales", {{1, "_Sales"}, {2, "Walk-in"}});
        scan();
        platform::create_window(kItemsWindow, platform::WindowKind::Document,
                                platform::make_rect(40, 0, 640, 800), "Items");
        g_windowopen_A[kItemsWindow] = 1;
        platform::select_window(kItemsWindow);
        platform::set_port_window(kItemsWindow);
        gactiveWnd = kItemsWindow;
    }
    // Gives the sheet's Delete answer by hand: g_sheet_function selects which question is being
    // answered, and 2 is the button that confirms. It must follow delete_record, which puts the
    // question.
    void answer_yes() {
        g_sheet_function = 1;
        handle_sheet(2);
    }
};

TEST_F(DeleteRecordTest, WithEditModeOffNothingIsAsked) {
    show(1, "B");
    gEM = 0;
    delete_record();
    EXPECT_EQ(asked(), "");
    EXPECT_EQ(platform::window_title(kMessageWindow), "Edit mode off");
    EXPECT_TRUE(file_exists(1, "B"));
}

TEST_F(DeleteRecordTest, TheCopyKeptIsTheRecordFileAndThePositionStepsBack) {
    show(1, "B");
    // Read before the deletion, as the original is gone afterwards and the kept copy must match it
    // byte for byte.
    const std::string bytes = read_text_file(folder_path(kItemFolder) + "/B");
    delete_record();
    EXPECT_EQ(asked(), " Do you want to Delete this record ? ");
    answer_yes();
    EXPECT_FALSE(file_exists(1, "B"));
    EXPECT_EQ(read_text_file(folder_path(kDeletedFolder) + "/B"), bytes); // history and all
    EXPECT_EQ(gDBCount_A[1], 2);
    // B was row 2 of A, B, C. After its removal the position is 1 and A is shown, rather than C,
    // which moved up into row 2.
    EXPECT_EQ(g_last_record_A[1], 1);
    EXPECT_EQ(CFIndexGet(1, 1), "A");
}

TEST_F(DeleteRecordTest, TheAnonymousContactsAreKept) {
    gAT = kContactsTab;
    show(2, "_Sales");
    delete_record();
    // The confirming answer is given here too, so the contact is kept even when the user agrees to
    // delete it.
    answer_yes();
    EXPECT_NE(asked().find("This contact cannot be deleted."), std::string::npos);
    EXPECT_TRUE(file_exists(2, "_SALES"));
}

} // namespace
