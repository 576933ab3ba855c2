/*
 * Exercises the tables of rows kept in memory for the record files on disk. Records are saved
 * through string list 0, and searchfolder turns a folder of them into rows: folder 7 fills the
 * item table, kind 1, and folder 4 the contact table, kind 2. The tables can be saved to cache
 * files in folder 5 and loaded back from there, and are then searched by key or changed by adds
 * and deletes. Records occupy rows from 1 up; row 0 is a working row that DBCount leaves out for
 * these two kinds.
 */
#include "storage/record_cache.h"

#include "common/numbers.h"
#include "common/text_rules.h"
#include "platform/files.h"
#include "platform/plist.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "support/fixture.h"

#include <filesystem>

namespace {

// Gives each case its own folders and empty tables, so row numbers and counts in the expectations
// start from nothing.
class RecordCache : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        init_dynamic_arrays();
        install_record_read_hook(); // another test program's case may have left its own
        // These globals outlive a case when several run in one process: a clerk count or stock
        // preference left over would change what the next scan is expected to give.
        g_dbformat_A.fill(0);
        g_pref_A[kPrefNoNegativeStock] = 0;
        g_inclerk = 0;
    }

    // Saves a record file: entry k of the record is fields[k - 1].
    void save_record(int folder, const std::vector<std::string>& fields) {
        // Without the clear, a record shorter than the one saved before it would keep that
        // record's last entries.
        CFIndexClear(0);
        for (size_t k = 0; k < fields.size(); ++k)
            CFIndexSet(0, long(k + 1), fields[k]);
        // The first field is both the key and the file name, so fields must not be empty.
        ASSERT_EQ(save_list(0, fields[0], folder), 0);
    }

    // Lists the keys in row order from row 1, so a comparison checks the order of the rows as well
    // as their content, and the working row never shows up.
    std::vector<std::string> keys(int kind) {
        std::vector<std::string> out;
        for (int r = 1; r <= DBCount(kind); ++r)
            out.push_back(row_key(kind, r));
        return out;
    }
};

// Builds a contact of 13 entries with the rest left empty. Vector positions are one below entry
// numbers, so cls becomes entry 12 and type entry 13 once save_record has stored them.
std::vector<std::string> contact(const std::string& key, const std::string& cls,
                                 const std::string& type) {
    std::vector<std::string> f(13);
    f[0] = key;
    f[11] = cls;
    f[12] = type;
    return f;
}

} // namespace

TEST_F(RecordCache, ScanBuildsOneRowPerReadableRecordAndCountsOnlyRows) {
    // Saved out of order and in mixed case on purpose: a plain byte comparison would put a100
    // last, since lower-case letters follow the capitals.
    save_record(7, {"B200", "Bolt", "5", "0"});
    save_record(7, {"a100", "Anchor", "12.5", "3"});
    save_record(7, {"C300", "Cable", "", "-2"});
    write_text_file(folder_path(7) + "/Damaged", "<plist><array><string>broken");
    searchfolder(0, 7, 1); // the item list's columns: 3 price (money), 4 stock, 5 field 4 (money)

    EXPECT_EQ(keys(1), (std::vector<std::string>{"a100", "B200", "C300"})); // name order
    EXPECT_EQ(g_totalitems, 3);
    EXPECT_EQ(gDBCount_A[1], 3); // the damaged file has no row and is not counted
    EXPECT_EQ(row_column(1, 2, 2), "Bolt");
    EXPECT_EQ(row_column(1, 2, 3), format_number(g_dollar, 5));
    EXPECT_EQ(row_column(1, 2, 5), "-"); // a zero amount
    EXPECT_EQ(row_column(1, 3, 3), "-"); // an empty amount is zero
    EXPECT_EQ(row_file_name(1, 1), "a100");

    // The cache file holds the table, and loads back with its counts.
    init_dynamic_arrays();
    // The tables have just been emptied, so the rows and the count checked next can come only from
    // the cache.
    read_items("_dbitems");
    EXPECT_EQ(keys(1), (std::vector<std::string>{"a100", "B200", "C300"}));
    EXPECT_EQ(gDBCount_A[1], 3);
}

TEST_F(RecordCache, ZeroStockIsLeftEmptyWhenThePreferenceAsks) {
    std::vector<std::string> item(9);
    item[0] = "X1";
    // Position 8 is entry 9, stored with a leading space. The same file is scanned once under each
    // setting, giving an empty column first and then the stored text, space included.
    item[8] = " 0";
    save_record(7, item);
    g_pref_A[kPrefNoNegativeStock] = 1;
    searchfolder(0, 7, 0); // the stock is column 4 of the item list
    EXPECT_EQ(row_column(1, 1, 4), "");
    g_pref_A[kPrefNoNegativeStock] = 0;
    searchfolder(0, 7, 0);
    EXPECT_EQ(row_column(1, 1, 4), " 0");
}

TEST_F(RecordCache, ContactScanKeepsEachClerkOnce) {
    save_record(4, contact("ANNA", "Clerk", "Employee"));
    // A file listed after ANNA's whose key is the start of ANNA's key.
    auto ann = contact("ANN", "Clerk", "Employee");
    // The list is filled by hand because save_record would name the file after its key; here the
    // file is ANNB while entry 1 stays ANN.
    CFIndexClear(0);
    for (size_t k = 0; k < ann.size(); ++k)
        CFIndexSet(0, long(k + 1), ann[k]);
    ASSERT_EQ(save_list(0, "ANNB", 4), 0);
    save_record(4, contact("BOB", "Clerk", "Customer"));
    save_record(4, contact("CARL", "Retail", "Employee"));
    save_record(4, contact("DORA", "Clerk", "Employee"));
    // The second scan goes over the same contacts again, so a clerk list that grew on each pass
    // would end up with more than two entries.
    searchfolder(0, 4, 0);
    searchfolder(0, 4, 0);
    EXPECT_EQ(DBCount(2), 5);
    // BOB fails on his type and CARL on his class: it takes both Clerk and Employee to be listed.
    // The list is filled from index 1.
    ASSERT_EQ(g_inclerk, 2);
    EXPECT_EQ(g_clerks_A[1], "ANNA - ");
    EXPECT_EQ(g_clerks_A[2], "DORA - ");
}

TEST_F(RecordCache, OtherFoldersListTheirFileNamesIntoListNine) {
    // Written in reverse, so finding 00001 first shows that the names are listed in order and not
    // as they were created.
    write_text_file(folder_path(18) + "/Sale- 00002", "x");
    write_text_file(folder_path(18) + "/Sale- 00001", "x");
    CFIndexClear(9);
    searchfolder(0, 18, 0);
    EXPECT_EQ(CFIndexGet(9, 1), "Sale- 00001");
    EXPECT_EQ(CFIndexGet(9, 2), "Sale- 00002");
    EXPECT_EQ(searchfolder(0, 120, 0), 0);
}

TEST_F(RecordCache, LookupIgnoresCaseAndFindsTheFirstRow) {
    // itemRecord answers 0 for no match, while record_index_find answers -1, because 0 is a row it
    // can really return.
    EXPECT_EQ(itemRecord("ANY"), 0);
    // With -1 as the last index, not even row 0 exists. A lookup that reached for a row with
    // dyn_element would have created one.
    EXPECT_EQ(dyn_last(kItemRows), -1); // an empty table stays empty
    // The rows become 1 ZED, 2 Widget, 3 caf\x8e, 4 widget and 5 Other. Rows 2 and 4 differ only
    // in case, so a search from row 1 stops at 2, one from row 3 finds 4, and one from row 5 finds
    // nothing.
    for (const char* k : {"ZED", "Widget", "caf\x8e", "widget", "Other"}) {
        CFIndexClear(1);
        CFIndexSet(1, 1, k);
        AddToDynamic(1);
    }
    EXPECT_EQ(itemRecord("WIDGET"), 2);
    EXPECT_EQ(itemRecord("widget"), 2);
    EXPECT_EQ(itemRecord("CAF\x83"), 3); // Mac Roman e-acute upper-cases to E-acute
    EXPECT_EQ(record_index_find(1, 3, "Widget"), 4);
    EXPECT_EQ(record_index_find(1, 5, "Widget"), -1);
    // The whole key has to match; the start of one is not enough.
    EXPECT_EQ(itemRecord("Widge"), 0);
    EXPECT_EQ(contactRecord("Widget"), 0);
    // The working row 0 is searched only from start 0.
    std::vector<std::string> working = {"", "Shown"};
    fill_record_row(1, 0, working.data(), working.size(), false, nullptr);
    EXPECT_EQ(record_index_find(1, 0, "SHOWN"), 0);
    EXPECT_EQ(record_index_find(1, 1, "SHOWN"), -1);

    // The index follows rows that move and keys that change behind its back.
    dataDelete(1, "zed");
    EXPECT_EQ(itemRecord("widget"), 1);
    EXPECT_EQ(DBCount(1), 4);
    // Row 4, now Other, is overwritten byte by byte without going through the add, fill or delete
    // functions, so nothing tells the index that the key has changed.
    put_fixed_text(dyn_element(kItemRows, 4), 64, "");
    put_fixed_text(dyn_element(kItemRows, 4) + kRowKey, 64, "Renamed");
    EXPECT_EQ(itemRecord("OTHER"), 0);
    EXPECT_EQ(itemRecord("renamed"), 4);
}

TEST_F(RecordCache, AddingARowKeepsTheOthersAndUsesTheSavedFile) {
    for (int k = 1; k <= 10; ++k) {
        CFIndexClear(1);
        CFIndexSet(1, 1, "K" + std::to_string(k));
        AddToDynamic(1);
    }
    // Copies the raw bytes of row 10, the last one, before the table grows; afterwards they must
    // be identical, including the parts no column shows.
    std::string row10(reinterpret_cast<const char*>(dyn_peek(kItemRows, 10)), kRowBytes);
    CFIndexClear(1);
    CFIndexSet(1, 1, "NEW");
    CFIndexSet(1, 2, "New thing");
    // The record is on disk before its row is added, and the row then carries the name of that
    // file.
    ASSERT_EQ(save_list(1, "NEW", 7), 0);
    AddToDynamic(1);
    EXPECT_EQ(DBCount(1), 11);
    EXPECT_EQ(gDBCount_A[1], 11);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(dyn_peek(kItemRows, 10)), kRowBytes),
              row10);
    EXPECT_EQ(row_column(1, 11, 2), "New thing");
    EXPECT_EQ(row_file_name(1, 11), "NEW");
    EXPECT_EQ(AddToDynamic(3), 0);
    EXPECT_EQ(DBCount(1), 11);
}

TEST_F(RecordCache, ViewingARecordRefreshesItsRowButNotTheCounts) {
    save_record(7, {"A1", "First"});
    save_record(7, {"B2", "Second"});
    searchfolder(0, 7, 0);
    // Opening by "b2" finds the file B2, and the record goes into list 1 and working row 0.
    // Nothing is added to the table, so the counts stay at two.
    ASSERT_EQ(open_list(7, 1, "b2"), 0);
    EXPECT_EQ(row_key(1, 0), "B2"); // the working row
    EXPECT_EQ(row_column(1, 0, 2), "Second");
    EXPECT_EQ(g_totalitems, 2);
    EXPECT_EQ(gDBCount_A[1], 2);
    EXPECT_EQ(DBCount(1), 2);
    // Row 0 holds B2 as well at this point, but the answer is 2, the record's own row, since 0
    // would mean no match.
    EXPECT_EQ(itemRecord("b2"), 2);
}

TEST_F(RecordCache, FileDeleteRemovesTheRowOnlyWithTheFile) {
    save_record(7, {"A1"});
    save_record(7, {"B2"});
    searchfolder(0, 7, 0);

    // An empty name is refused with 1 and both rows stay. Joined to the folder's path, it would
    // name no file in it.
    EXPECT_EQ(FileDelete(1, "", 7), 1);
    EXPECT_EQ(DBCount(1), 2);
    EXPECT_EQ(FileDelete(1, "A1", 120), 1);

    EXPECT_EQ(FileDelete(1, "a1", 7), 0);
    EXPECT_FALSE(platform::path_exists(folder_path(7) + "/A1"));
    EXPECT_EQ(keys(1), (std::vector<std::string>{"B2"}));
    EXPECT_EQ(gDBCount_A[1], 1);

    // A1 went with the call above, so the error of the failed file deletion comes back to the
    // caller.
    EXPECT_EQ(FileDelete(1, "A1", 7), platform::kFileNotFound);

    // A file that cannot be deleted keeps its row, and the caller learns of it.
    platform::remove_file(folder_path(7) + "/B2");
    // A folder with something inside takes the file's place, which a plain file deletion cannot
    // remove. The file has to go first, or no folder of that name could be made.
    std::filesystem::create_directories(folder_path(7) + "/B2/inside");
    EXPECT_NE(FileDelete(1, "B2", 7), 0);
    EXPECT_EQ(keys(1), (std::vector<std::string>{"B2"}));
}

TEST_F(RecordCache, DamagedCacheIsSetAsideAndRebuiltFromTheRecords) {
    save_record(4, contact("CUST1", "Retail", "Customer"));
    save_record(4, contact("CUST2", "Retail", "Customer"));
    // The length is passed because the text starts with zero bytes, where a C string would end.
    // The literal is in two pieces because \x07 would otherwise take the digits after it into the
    // escape.
    write_text_file(folder_path(5) + "/_dbcontacts", std::string("\0\0\0\x07"
                                                                 "1234567",
                                                                 11));
    read_contacts("_dbcontacts");
    EXPECT_EQ(keys(2), (std::vector<std::string>{"CUST1", "CUST2"}));
    EXPECT_EQ(gDBCount_A[2], 2);
    // The rebuilt file is 4 bytes followed by whole rows, and row 0 is stored too: two contacts
    // make three rows.
    EXPECT_EQ(platform::file_size(folder_path(5) + "/_dbcontacts"), 4 + 3 * kRowBytes);
    EXPECT_EQ(platform::file_size(folder_path(5) + "/._dbcontacts.damaged"), 11);

    // A missing cache leaves the table as it was.
    platform::remove_file(folder_path(5) + "/_dbcontacts");
    read_contacts("_dbcontacts");
    EXPECT_EQ(DBCount(2), 2);
}

TEST_F(RecordCache, StoredLengthBytesNeverReadPastTheirField) {
    // Asking for row 1 creates it. A text field starts with its length byte, so 64 bytes hold at
    // most 63 characters, and lengths of 255 and 200 are both cut to 63 when read.
    uint8_t* row = dyn_element(kItemRows, 1);
    row[kRowKey] = 255; // damaged: longer than the 64-byte field
    row[kRowNarrowColumns] = 200;
    EXPECT_EQ(row_key(1, 1).size(), 63u);
    EXPECT_EQ(row_column(1, 1, 5).size(), 63u);
}

TEST_F(RecordCache, CountsOfTheOtherTables) {
    // Asking for an element makes the array reach that far. Array 14 then counts as 3 rows of kind
    // 3 and array 8 as 7 of kind 7, without their row 0, whereas kind 18 counts array 0's single
    // element 0 as 1.
    dyn_element(14, 3);
    dyn_element(8, 7);
    dyn_element(0, 0);
    EXPECT_EQ(DBCount(3), 3);
    EXPECT_EQ(DBCount(7), 7);
    EXPECT_EQ(DBCount(18), 1);
    EXPECT_EQ(DBCount(9), 0);
    EXPECT_EQ(DBCount(5), 0);
    // The key of an order row lies 1472 bytes into it; orderRecord and dataDelete both find the
    // row by this text, ignoring case.
    put_fixed_text(dyn_element(14, 2) + 1472, 64, "Sale- 00042");
    EXPECT_EQ(orderRecord("SALE- 00042"), 2);
    dataDelete(3, "sale- 00042");
    EXPECT_EQ(DBCount(3), 2);
}

TEST_F(RecordCache, IndexAnswersAsAScanWouldAfterAnyChange) {
    // Adds, deletes, working-row refreshes and direct row edits in a fixed pseudo-random order;
    // after each, every lookup must equal a scan of rows start.. comparing upper-cased keys.
    const char* names[] = {"a", "A", "b", "B ", "c", "caf\x8e", "CAF\x83", "d"};
    uint32_t seed = 12345;
    // The seed is fixed, so a failing step can be repeated. Unsigned overflow simply wraps, and
    // the shift drops the low bits, which repeat after short cycles in such a generator.
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    // The plain answer the index is held to: the first matching row at or after start, never row
    // 0, or -1.
    auto scan = [](const std::string& key, int32_t start) {
        std::string upper = upper_text(key);
        for (int32_t r = std::max(start, 1); r <= DBCount(1); ++r)
            if (upper_text(row_key(1, r)) == upper) return r;
        return -1;
    };
    for (int step = 0; step < 400; ++step) {
        std::string key = names[next() % 8];
        switch (next() % 5) {
        case 0:
        case 1:
            CFIndexClear(1);
            CFIndexSet(1, 1, key);
            AddToDynamic(1);
            break;
        case 2:
            dataDelete(1, key);
            break;
        case 3: {
            std::vector<std::string> rec = {"", key};
            fill_record_row(1, 0, rec.data(), rec.size(), false, nullptr);
            break;
        }
        default:
            // An empty table is skipped, as the remainder by a count of zero is undefined.
            // Otherwise 1 + next() % count picks a row from 1 to the count and gives it a new key
            // in place.
            if (DBCount(1) > 0) {
                std::vector<std::string> rec = {"", key};
                fill_record_row(1, int32_t(1 + next() % DBCount(1)), rec.data(), rec.size(), false,
                                nullptr);
            }
        }
        // Makes 24 lookups after each step. Start 5 may lie past the last row, where both sides
        // must say -1.
        for (const char* probe : names)
            for (int32_t start : {1, 2, 5})
                ASSERT_EQ(record_index_find(1, start, probe), scan(probe, start))
                    << "step " << step << " key " << probe << " from " << start;
    }
}

TEST_F(RecordCache, LargeFolderScanKeepsListingOrderAcrossBatches) {
    // More files than one read-ahead batch, read by several threads; every 97th is damaged.
    std::vector<std::string> expected;
    for (int n = 1; n <= 1100; ++n) {
        char key[16];
        std::snprintf(key, sizeof key, "K%05d", n);
        std::string path = folder_path(7) + "/" + key;
        // Hits 97, 194 and so on up to 1067: 11 files, leaving 1089 readable ones. The keys are
        // padded to five digits, so name order is also number order.
        if (n % 97 == 0) {
            write_text_file(path, "not a list file");
            continue;
        }
        write_text_file(path,
                        platform::plist_write_strings({"", key, "Item " + std::to_string(n)}));
        expected.push_back(key);
    }
    searchfolder(0, 7, 0);
    EXPECT_EQ(keys(1), expected);
    EXPECT_EQ(gDBCount_A[1], int32_t(expected.size()));
    // Row 500 is not file 500: five damaged files come before it (97 to 485), so it holds K00505
    // and "Item 505".
    EXPECT_EQ(row_column(1, 500, 2), "Item " + std::to_string(std::stoi(expected[499].substr(1))));
    EXPECT_EQ(itemRecord("k01099"), int32_t(expected.size()) - 1);
}

TEST_F(RecordCache, AFolderThatCannotBeListedKeepsTheTableAndItsCache) {
    save_record(7, {"A1"});
    searchfolder(0, 7, 1);
    int64_t cache = platform::file_size(folder_path(5) + "/_dbitems");
    std::string items = folder_path(7);
    // With the folder moved away, the scan cannot list it. Taking that for an empty folder would
    // wipe the table and write an empty cache over the good one.
    ASSERT_EQ(platform::rename_file(items, items + " away"), platform::kNoErr);
    searchfolder(0, 7, 1);
    EXPECT_EQ(keys(1), (std::vector<std::string>{"A1"}));
    EXPECT_EQ(platform::file_size(folder_path(5) + "/_dbitems"), cache);
    platform::rename_file(items + " away", items);
}

TEST_F(RecordCache, ReadingARecordForARowBeyondTheTableAddsNoRow) {
    save_record(7, {"A1"});
    searchfolder(0, 7, 0);
    ASSERT_EQ(read_file(1, "A1", 0, 7), 0);
    // The table ends at row 1, so row 5 does not exist. The read still succeeds, but must not
    // stretch the table as dyn_element would.
    EXPECT_EQ(ReadXMLFile(0, 1, 5, folder_path(7) + "/A1"), 0);
    EXPECT_EQ(DBCount(1), 1);
}

// The caches read ahead on worker threads load as a direct read would; a cache replaced after
// its read began is read again, and a damaged one is still set aside and rebuilt.
TEST_F(RecordCache, CachesReadAheadLoadAsReadAndAReplacedCacheIsReadAgain) {
    save_record(7, {"B200", "Bolt"});
    save_record(7, {"A100", "Anchor"});
    save_record(4, contact("CUST1", "Retail", "Customer"));
    searchfolder(0, 7, 1);
    searchfolder(0, 4, 1);

    // Emptied first, so the rows below come from the caches read ahead and not from the scans.
    init_dynamic_arrays();
    read_record_caches_ahead();
    read_contacts(gdynamicContact);
    read_items(gdynamicItem);
    EXPECT_EQ(keys(1), (std::vector<std::string>{"A100", "B200"}));
    EXPECT_EQ(keys(2), (std::vector<std::string>{"CUST1"}));
    EXPECT_EQ(gDBCount_A[1], 2);
    EXPECT_EQ(itemRecord("b200"), 2);

    // Another station rewrites the item cache with a third row after the read-ahead began.
    save_record(7, {"C300", "Cable"});
    searchfolder(0, 7, 1);
    const std::string cache = folder_path(5) + "/" + gdynamicItem;
    std::string three_rows;
    ASSERT_EQ(platform::read_whole_file(cache, three_rows), 0);
    // With C300 deleted and the folder scanned again, the cache is back to two rows when the
    // read-ahead starts. The saved three-row bytes then replace it, and as no C300 file is left,
    // that row can come only from the replaced cache.
    platform::remove_file(folder_path(7) + "/C300");
    searchfolder(0, 7, 1);
    read_record_caches_ahead();
    write_text_file(cache, three_rows);
    init_dynamic_arrays();
    read_items(gdynamicItem);
    EXPECT_EQ(keys(1), (std::vector<std::string>{"A100", "B200", "C300"}));

    // A damaged contact cache read ahead is set aside and rebuilt as a direct read's would be.
    write_text_file(folder_path(5) + "/" + gdynamicContact, std::string("\0\0\0\x07"
                                                                        "1234567",
                                                                        11));
    read_record_caches_ahead();
    // The contact table has been empty since the last init_dynamic_arrays, so CUST1 can return
    // only by a rebuild from folder 4.
    read_contacts(gdynamicContact);
    EXPECT_EQ(keys(2), (std::vector<std::string>{"CUST1"}));
    EXPECT_TRUE(platform::path_exists(folder_path(5) + "/." + gdynamicContact + ".damaged"));
}
