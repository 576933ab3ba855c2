// Record IDs: a new record's ID and defaults, and changing the ID of the record shown.
#include "common/menu_command_state.h"
#include "common/preference_numbers.h"
#include "records/records_fixture.h"

#include "common/command_queue.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "platform/testing_gui.h"
#include "records/record_ids.h"
#include "records/record_save.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

namespace {

class RecordIdTest : public RecordsTest {
protected:
    // Sets "DB Counter" entries 1 (items) and 2 (contacts).
    void set_counter(const std::string& items, const std::string& contacts) {
        CFIndexClear(6);
        CFIndexSet(6, 1, items);
        CFIndexSet(6, 2, contacts);
        ASSERT_EQ(save_list(6, "DB Counter", kDefaultFolder), 0);
    }
    std::string counter(int table) {
        CFIndexClear(6);
        EXPECT_EQ(open_list(kDefaultFolder, 6, "DB Counter"), 0);
        return CFIndexGet(6, table);
    }
};

TEST_F(RecordIdTest, ANewRecordTakesTheFirstFreeIdBuiltFromTheCounter) {
    struct Case {
        int tab;
        std::string prefix, increment, counter, existing, id;
    };
    const Case cases[] = {
        {1, "", "", "4", "", "ITEM00005"},
        {2, "C", "", "122", "", "C00123"},
        {1, "", "", "99999", "", "ITEM100000"},
        {1, "ITEM", "-10", "4", "", "ITEM00000"},   // a negative number: five zeros
        {1, "", "", "4", "ITEM00005", "ITEM00006"}, // an existing ID is skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TearDown();
        SetUp();
        gAT = int16_t(c.tab);
        const int prefix = c.tab == 1 ? 64 : 72;
        g_prefstring_A[prefix] = c.prefix;
        g_prefstring_A[prefix + 1] = c.increment;
        set_counter(c.counter, c.counter);
        if (!c.existing.empty()) write_item(c.existing, {{1, c.existing}});
        scan();
        const int32_t rows = gDBCount_A[size_t(c.tab)];

        ASSERT_EQ(add_new_record(), 0);
        EXPECT_EQ(field_cell(1, c.tab), c.id);
        EXPECT_EQ(CFIndexGet(c.tab, 1), c.id);
        EXPECT_EQ(g_addnewrecord, 1);
        EXPECT_EQ(gDBCount_A[size_t(c.tab)], rows + 1);
        EXPECT_EQ(g_last_record_A[size_t(c.tab)], rows + 1);
        EXPECT_FALSE(file_exists(c.tab, c.id)); // the first stored field writes it
        // The counter moved by one; skipped IDs do not move it.
        EXPECT_EQ(text_int(counter(c.tab)), text_int(c.counter) + 1);
    }
}

TEST_F(RecordIdTest, ANewRecordGetsTheDefaultsOfItsTable) {
    g_pref_A[kPrefInventoryByDefault] = 1; // stocked items
    g_pref_A[kPrefTaxableByDefault] = 1;   // taxable, at level 2
    g_pref_A[kPrefTaxLevel] = 2;
    set_counter("0", "0");
    ASSERT_EQ(add_new_record(), 0);
    EXPECT_EQ(CFIndexGet(1, 15), "Inventory");
    EXPECT_EQ(CFIndexGet(1, 29), "1");
    EXPECT_EQ(CFIndexGet(1, 31), "1");
    EXPECT_EQ(CFIndexGet(1, 30), "Each");
    EXPECT_EQ(CFIndexGet(1, 32), "Each");
    EXPECT_EQ(CFIndexGet(1, 8), " 2");
    EXPECT_EQ(CFIndexGet(1, 70), "12/17/26");

    gAT = kContactsTab;
    g_addnewrecord = 0;
    g_pref_A[kPrefContactTaxLevel] = 3;
    g_pref_A[kPrefContactDiscount] = 2;
    ASSERT_EQ(add_new_record(), 0);
    EXPECT_EQ(CFIndexGet(2, 13), "Customer");
    EXPECT_EQ(CFIndexGet(2, 15), " 2");
    EXPECT_EQ(CFIndexGet(2, 14), " 2");
}

// An empty database: the first item is added at once, as the second is, and an ID typed where
// no record is shown stores a record without asking about an original.
TEST_F(RecordIdTest, TheFirstItemOfAnEmptyDatabaseIsAddedAsTheSecondIs) {
    gAT = kItemsTab;
    scan();
    ASSERT_EQ(gDBCount_A[kItemsTab], 0);
    g_record_unreadable[kItemsTab] = 1; // what was shown before could not be read
    ASSERT_EQ(add_new_record(), 0);
    EXPECT_EQ(g_addnewrecord, 1) << "a database without a counter gives its first number";
    EXPECT_EQ(g_record_unreadable[kItemsTab], 0) << "the new record's fields are stored";
    EXPECT_EQ(CFIndexGet(1, 1), "ITEM00001");
    EXPECT_EQ(text_int(counter(kItemsTab)), 1);
    g_addnewrecord = 0;
    ASSERT_EQ(add_new_record(), 0);
    EXPECT_EQ(CFIndexGet(1, 1), "ITEM00002");

    TearDown();
    SetUp();
    gAT = kItemsTab;
    scan();
    CFIndexClear(kItemsTab); // "0 of 0": no record shown
    platform::test_clear_asked_dialogs();
    EXPECT_EQ(change_record_id(kItemsTab, "RYE"), 0);
    EXPECT_TRUE(platform::test_asked_dialogs().empty()) << "no original to keep or delete";
    EXPECT_TRUE(file_exists(kItemsTab, "RYE"));
    EXPECT_EQ(gDBCount_A[kItemsTab], 1);
}

class ChangeIdTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        write_item("MUG", {{1, "MUG"}, {2, "Mug"}, {3, "1.00"}, {600, "history"}});
        write_item("PLATE", {{1, "PLATE"}, {2, "Plate"}});
        scan();
        show(1, "MUG");
        platform::test_clear_asked_dialogs();
    }
};

TEST_F(ChangeIdTest, IdsAreCheckedThenStoredAsTheUserChose) {
    struct Case {
        std::string typed;
        int answer; // 1 Keep Both, 2 Delete Original (when asked)
        int result;
        std::string asked;
        std::vector<std::string> files;
    };
    const std::string id30(30, 'X');
    const std::string id31(31, 'X');
    const Case cases[] = {
        {"mug", 0, 0, "", {"PLATE", "mug"}}, // case only: the file is renamed, nothing asked
        {" CUP \r", 1, 0, "Key Database Field Changed ", {"CUP", "MUG", "PLATE"}},
        {"CUP", 2, 0, "Key Database Field Changed ", {"CUP", "PLATE"}},
        {"plate", 0, kIdUsed, "", {"MUG", "PLATE"}},
        {id30, 1, 0, "Key Database Field Changed ", {"MUG", "PLATE", id30}},
        {id31, 0, kIdTooLong, "The ID for this record is too long", {"MUG", "PLATE"}},
        {"  ", 0, kIdEmpty, "An ID must be entered", {"MUG", "PLATE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("typed \"" + c.typed + "\"");
        TearDown();
        SetUp();
        if (c.answer) platform::test_push_button_answer(c.answer);
        EXPECT_EQ(change_record_id(1, c.typed), c.result);
        EXPECT_EQ(asked(), c.asked);
        EXPECT_EQ(files_of(kItemFolder), c.files);
        if (c.result == kIdUsed) {
            EXPECT_EQ(g_menuNum, 19004);
            EXPECT_EQ(g_editfieldstring, "plate");
        }
        if (c.result != 0) continue;
        // The record shown is the one stored under the new ID, history and all.
        const std::string id = CFIndexGet(1, 1);
        EXPECT_EQ(stored_field(1, id, 2), "Mug");
        EXPECT_EQ(stored_field(1, id, 600), "history");
        EXPECT_EQ(row_key(1, g_last_record_A[1]), id);
        EXPECT_EQ(gDBCount_A[1], int32_t(c.files.size()));
        EXPECT_EQ(g_index_change_A[1], 0);
    }
}

TEST_F(ChangeIdTest, ANewRecordIsNeverStoredOverAnotherOrWithoutEditMode) {
    CFIndexClear(6);
    CFIndexSet(6, 1, "0");
    CFIndexSet(6, 2, "0");
    ASSERT_EQ(save_list(6, "DB Counter", kDefaultFolder), 0);
    ASSERT_EQ(add_new_record(), 0);
    ASSERT_EQ(CFIndexGet(1, 1), "ITEM00001");

    EXPECT_EQ(change_record_id(1, "Plate"), kIdUsed);
    EXPECT_EQ(asked(), ""); // a new record is never asked whether to keep an original
    EXPECT_EQ(stored_field(1, "PLATE", 2), "Plate");
    EXPECT_EQ(g_addnewrecord, 1);

    gEM = 0;
    EXPECT_EQ(change_record_id(1, "BOWL"), kIdNoEdit);
    EXPECT_FALSE(file_exists(1, "BOWL"));

    gEM = 1;
    EXPECT_EQ(change_record_id(1, "BOWL"), 0);
    EXPECT_EQ(asked(), "");
    EXPECT_EQ(g_addnewrecord, 0);
    EXPECT_TRUE(file_exists(1, "BOWL"));
    EXPECT_EQ(record_index_find(1, 1, "ITEM00001"), -1); // the offered ID's row is gone
    EXPECT_EQ(row_key(1, g_last_record_A[1]), "BOWL");
    EXPECT_EQ(gDBCount_A[1], 3);
}

} // namespace
