// The one record save: only the changed fields go over the stored record, under its lock, with
// another station's change of the same field named in the log and a notice, and the row updated
// in place. Also the typed-ID resolver and the record caches kept up with the folder.
#include "records/records_fixture.h"

#include "common/folder_numbers.h"
#include "common/numbers.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "records/record_ids.h"
#include "records/record_save.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"
#include "storage/shared_records.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

class RecordSaveTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        write_item("MUG", {{1, "MUG"}, {2, "Mug"}, {3, "1.00"}, {9, "10"}});
        write_item("PLATE", {{1, "PLATE"}, {2, "Plate"}, {3, "4.00"}});
        scan();
        show(1, "MUG");
    }
};

TEST_F(RecordSaveTest, AnotherStationsChangeOfAnotherFieldIsKept) {
    write_item("MUG", {{1, "MUG"}, {2, "Big mug"}, {3, "1.00"}, {9, "10"}});
    ASSERT_EQ(save_record(1, "MUG", {{3, "2.00"}}), 0);
    EXPECT_EQ(stored_field(1, "MUG", 2), "Big mug");
    EXPECT_EQ(stored_field(1, "MUG", 3), "2.00");
    EXPECT_EQ(stored_field(1, "MUG", 89), "ANN");
    EXPECT_FALSE(stored_field(1, "MUG", 83).empty());
    // The window's record and grid show what was stored, the other station's text too.
    EXPECT_EQ(CFIndexGet(1, 2), "Big mug");
    EXPECT_EQ(field_cell(2, 1), "Big mug");
    EXPECT_EQ(notice(), "");
}

TEST_F(RecordSaveTest, TheSameFieldChangedElsewhereTheLaterSaveWinsAndSaysSo) {
    write_item("MUG", {{1, "MUG"}, {2, "Mug"}, {3, "1.50"}, {9, "10"}});
    ASSERT_EQ(save_record(1, "MUG", {{3, "2.00"}}), 0);
    EXPECT_EQ(stored_field(1, "MUG", 3), "2.00");
    EXPECT_EQ(g_save_overridden, std::vector<int>{3});
    EXPECT_EQ(notice(), "Changed at another station");
    // The log names the stored text that was replaced, not the one this station showed.
    EXPECT_NE(console().find("Edit:MUG:"), std::string::npos);
    EXPECT_NE(console().find(":1.50 > 2.00"), std::string::npos);
    EXPECT_EQ(console().find("1.00 > 2.00"), std::string::npos);
}

TEST_F(RecordSaveTest, TheRowAndKeyIndexFollowWithoutARescan) {
    ASSERT_EQ(save_record(1, "MUG", {{2, "Tall mug"}}), 0);
    const int32_t row = record_index_find(1, 1, "mug");
    ASSERT_GE(row, 1);
    EXPECT_EQ(row_column(1, row, 2), "Tall mug");
    EXPECT_EQ(g_index_change_A[1], 0);
    EXPECT_EQ(gDBCount_A[1], 2);

    // A record saved for the first time gets its row at once, found by any case.
    CFIndexClear(1);
    CFIndexSet(1, 2, "Bowl");
    ASSERT_EQ(save_record(1, "Bowl", {{3, "3.00"}}, kSaveStamp | kSaveNewFile), 0);
    EXPECT_EQ(stored_field(1, "Bowl", 2), "Bowl");
    EXPECT_GE(resolve_record_id(1, "BOWL"), 1);
    EXPECT_EQ(gDBCount_A[1], 3);
    EXPECT_EQ(g_index_change_A[1], 0);
}

TEST_F(RecordSaveTest, APendingChangeIsSettledBeforeTheSave) {
    // A posting wrote its stock change beside the record and died before applying it.
    ASSERT_NE(add_shared_once(kItemFolder, "MUG", 5, "sale-7", {EntryAdd(9, -2)}, false,
                              [] { return 99; }),
              0);
    ASSERT_EQ(stored_field(1, "MUG", 9), "10");
    ASSERT_EQ(save_record(1, "MUG", {{2, "Mug, blue"}}), 0);
    EXPECT_EQ(text_value(stored_field(1, "MUG", 9)), 8);
    EXPECT_EQ(stored_field(1, "MUG", 2), "Mug, blue");
    EXPECT_FALSE(platform::path_exists(folder_path(kItemFolder) + "/.MUG.pending"));
}

TEST_F(RecordSaveTest, ADamagedFileIsNeverWrittenOver) {
    const std::string path = folder_path(kItemFolder) + "/MUG";
    write_text_file(path, "not a record");
    EXPECT_EQ(save_record(1, "MUG", {{3, "2.00"}}), kRecordDamaged);
    EXPECT_EQ(read_text_file(path), "not a record");
    EXPECT_NE(notice().find("damaged"), std::string::npos);
}

TEST_F(RecordSaveTest, RefusalsStoreNothing) {
    EXPECT_EQ(save_record(1, "", {{2, "x"}}), kRecordNoKey);
    EXPECT_EQ(save_record(3, "MUG", {{2, "x"}}), kRecordNoKey);
    // A new file's ID taken by a record in other case.
    EXPECT_EQ(save_record(1, "plate", {{2, "x"}}, kSaveNewFile), kRecordIdUsed);
    EXPECT_EQ(stored_field(1, "PLATE", 2), "Plate");
}

TEST_F(RecordSaveTest, TwoProcessesChangingDifferentFieldsBothKeepTheirs) {
    constexpr int kRounds = 25;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (int k = 1; k <= kRounds; ++k)
            if (save_record(1, "MUG", {{2, "desc " + std::to_string(k)}}, kSaveQuiet) != 0)
                ::_exit(1);
        ::_exit(0);
    }
    for (int k = 1; k <= kRounds; ++k)
        ASSERT_EQ(save_record(1, "MUG", {{3, std::to_string(k) + ".00"}}, kSaveQuiet), 0);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(stored_field(1, "MUG", 2), "desc " + std::to_string(kRounds));
    EXPECT_EQ(stored_field(1, "MUG", 3), std::to_string(kRounds) + ".00");
    EXPECT_EQ(stored_field(1, "MUG", 9), "10");
}

TEST_F(RecordSaveTest, AnotherProcessChangingTheSameFieldIsNamedInTheLog) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(save_record(1, "MUG", {{3, "5.00"}}, kSaveQuiet) == 0 ? 0 : 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // This station still shows 1.00.
    ASSERT_EQ(CFIndexGet(1, 3), "1.00");
    ASSERT_EQ(save_record(1, "MUG", {{3, "7.00"}}), 0);
    EXPECT_EQ(stored_field(1, "MUG", 3), "7.00");
    EXPECT_NE(console().find(":5.00 > 7.00"), std::string::npos);
    EXPECT_EQ(notice(), "Changed at another station");
}

TEST_F(RecordSaveTest, ATypedIdIsResolvedFromTheTableThenTheFolder) {
    EXPECT_EQ(resolve_record_id(1, "plate"), record_index_find(1, 1, "PLATE"));
    EXPECT_EQ(resolve_record_id(1, "CUP"), 0);
    // Another station's new record is found on disk and gets its row.
    write_item("Cup", {{1, "Cup"}, {2, "Cup"}, {3, "1.25"}});
    const int32_t row = resolve_record_id(1, "CUP");
    ASSERT_GE(row, 1);
    EXPECT_EQ(row_key(1, row), "Cup");
    EXPECT_EQ(row_column(1, row, 2), "Cup");
    EXPECT_EQ(gDBCount_A[1], 3);
    EXPECT_EQ(resolve_record_id(1, "cup"), row); // once
    EXPECT_EQ(gDBCount_A[1], 3);
    EXPECT_EQ(CFIndexGet(1, 1), "MUG"); // the record shown is untouched
}

TEST_F(RecordSaveTest, AFreshStartShowsAnotherStationsNewChangedAndRemovedRecords) {
    write_item("GONE", {{1, "GONE"}, {2, "Gone soon"}});
    dyn_empty(kItemRows);
    ASSERT_EQ(load_record_cache(1), 0); // no cache yet: the folder fills the rows
    ASSERT_EQ(gDBCount_A[1], 3);
    show(1, "MUG");
    ASSERT_EQ(save_record(1, "MUG", {{2, "Mug (saved here)"}}), 0);
    // Idle long enough after the change: the cache and its stamp are written.
    platform::test_advance_ticks(1000);
    record_caches_idle();
    std::string cache;
    ASSERT_EQ(folder_file_path(kDefaultFolder, gdynamicItem, cache), 0);
    EXPECT_TRUE(platform::path_exists(folder_path(kDefaultFolder) + "/._dbitems.stamp"));

    // Another station adds, changes and removes records; its machinery leaves hidden files.
    ::sleep(1); // a later second than the stamp's
    write_item("NEW1", {{1, "NEW1"}, {2, "New one"}});
    write_item("PLATE", {{1, "PLATE"}, {2, "Plate, large"}, {3, "4.00"}});
    ASSERT_EQ(platform::remove_file(folder_path(kItemFolder) + "/GONE"), 0);
    write_text_file(folder_path(kItemFolder) + "/.NEW1.lock", "");

    dyn_empty(kItemRows); // a fresh start
    ASSERT_EQ(load_record_cache(1), 0);
    EXPECT_EQ(gDBCount_A[1], 3);
    EXPECT_GE(record_index_find(1, 1, "NEW1"), 1);
    EXPECT_EQ(record_index_find(1, 1, "GONE"), -1);
    EXPECT_EQ(record_index_find(1, 1, ".NEW1.lock"), -1);
    EXPECT_EQ(row_column(1, record_index_find(1, 1, "PLATE"), 2), "Plate, large");
    EXPECT_EQ(row_column(1, record_index_find(1, 1, "MUG"), 2), "Mug (saved here)");
}

} // namespace
