/*
 * Checks that string lists survive being stored as property-list files, byte for byte, and how
 * saving and opening behave with empty, missing, damaged or renamed files. A test sets entries in
 * a numbered list, saves it by name and folder number, then compares the file text or opens it
 * again. Two global stores are involved: the working lists in gStringList_A and the file copies in
 * gCFIndex_A, which saves and reads keep up to date. Both outlive a test, so the fixture empties
 * them after making the folders that the folder numbers refer to.
 */
#include "platform/files.h"
#include "platform/plist.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "support/fixture.h"

#include <filesystem>
#include <functional>

using namespace platform;

namespace {

class ListFiles : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        assign_folders();
        // The argument -1 clears all working lists at once. The file copies are separate and are
        // released list by list in the loop below; a leftover copy could otherwise answer a later
        // read.
        CFIndexClear(-1);
        for (int l = 0; l < kStringListCount; ++l)
            CFIndexReleaseArray_priv(l);
    }
    // Expects the name as it stands on disk, so tests can check the exact spelling a save chose.
    std::string in_folder(int folder, const std::string& disk_name) {
        return folder_path(folder) + "/" + disk_name;
    }
    // Builds the expected file text without escaping anything, so callers pass elements already in
    // UTF-8 with their entities, and include the empty element 0 themselves.
    static std::string file_of(const std::vector<std::string>& elements) {
        std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                        "<plist version=\"1.0\">\n<array>\n";
        for (const auto& e : elements)
            s += "\t<string>" + e + "</string>\n";
        return s + "</array>\n</plist>\n";
    }
};

} // namespace

// Setting entry 2 of an empty list pads it to "", "", "b". Inserting at 1 moves the rest up;
// inserting at 6, beyond the count of 4, fills entries 4 and 5 with empty texts first. Deleting
// beyond the end does nothing.
TEST_F(ListFiles, EntriesPadInsertAndDelete) {
    CFIndexSet(3, 2, "b");
    EXPECT_EQ(CFIndexCount(3), 3);
    EXPECT_EQ(CFIndexGet(3, 0), "");
    EXPECT_EQ(CFIndexGet(3, 7), "");
    EXPECT_EQ(CFIndexCount(3), 3); // reading beyond changes nothing
    CFIndexInsert(3, 1, "a");
    CFIndexInsert(3, 6, "f"); // beyond the count: a set
    EXPECT_EQ(gStringList_A[3], (std::vector<std::string>{"", "a", "", "b", "", "", "f"}));
    CFIndexDelete(3, 2);
    CFIndexDelete(3, 40);
    EXPECT_EQ(gStringList_A[3], (std::vector<std::string>{"", "a", "b", "", "", "f"}));
    CFIndexSet(12, 1, "list twelve is list zero");
    EXPECT_EQ(CFIndexGet(0, 1), "list twelve is list zero");
    CFIndexSet(1, 1, std::string(300, 'z'));
    // Entries are cut to 255 characters when set, so the 300 given here do not all arrive.
    EXPECT_EQ(CFIndexGet(1, 1).size(), 255u);
    CFIndexClear(-1);
    for (int l = 0; l < kStringListCount; ++l)
        EXPECT_EQ(CFIndexCount(l), 0);
}

// In memory, texts use the one-byte Mac Roman set, where 0x8E is é; the file has UTF-8, so that
// byte becomes C3 A9. Ampersands and angle brackets are escaped, tab and carriage return are
// written raw, and the text of entry 0 is replaced by an empty element.
TEST_F(ListFiles, SavedFileHasExactlyTheStoredBytes) {
    CFIndexSet(0, 0, "entry zero is never stored");
    CFIndexSet(0, 1, "Caf\x8E & <Co>");
    CFIndexSet(0, 2, "a\tb\rc");
    CFIndexSet(0, 3, "");
    ASSERT_EQ(save_list(0, "DB Counter", 5), 0);
    EXPECT_EQ(read_text_file(in_folder(5, "DB Counter")),
              file_of({"", "Caf\xC3\xA9 &amp; &lt;Co&gt;", "a\tb\rc", ""}));
    EXPECT_EQ(gFSRef, in_folder(5, "DB Counter"));
}

TEST_F(ListFiles, TextsSurviveASaveAndAnOpen) {
    const std::vector<std::string> texts{
        "", "tab\there", "ends in CR\r", "a & b < c > d", "\x80\x8E\x9F\xA5\xD0\xDB\xFF",
        "", "last"};
    // Starts at 1 because entry 0 is not stored; texts[0] is empty so that the whole vector can be
    // compared after reading.
    for (size_t k = 1; k < texts.size(); ++k)
        CFIndexSet(1, long(k), texts[k]);
    ASSERT_EQ(save_list(1, "ITEM-1", 7), 0);
    CFIndexClear(1);
    // Makes the list 100 entries long before opening. The file has 7 elements, so the comparison
    // fails unless the open replaces the list and shortens it as well.
    CFIndexSet(1, 99, "stale");
    ASSERT_EQ(open_list(7, 1, "ITEM-1"), 0);
    EXPECT_EQ(gStringList_A[1], texts);
    // Written back unchanged: the file does not grow.
    std::string before = read_text_file(in_folder(7, "ITEM-1"));
    ASSERT_EQ(save_list(1, "ITEM-1", 7), 0);
    EXPECT_EQ(read_text_file(in_folder(7, "ITEM-1")), before);
}

TEST_F(ListFiles, EmptyListCases) {
    // A new file from an empty list: element 0 and ten empty entries.
    ASSERT_EQ(save_list(0, "Blank", 5), 0);
    EXPECT_EQ(read_text_file(in_folder(5, "Blank")), file_of(std::vector<std::string>(11, "")));
    ASSERT_EQ(open_list(5, 0, "Blank"), 0);
    EXPECT_EQ(CFIndexCount(0), 11);

    // An empty list (count 0 or 1) over an existing file leaves it byte for byte.
    CFIndexSet(0, 1, "kept");
    ASSERT_EQ(save_list(0, "Kept", 5), 0);
    std::string before = read_text_file(in_folder(5, "Kept"));
    // Both saves below return 0 although nothing is written, so the result alone does not tell a
    // caller that the file was left as it was. The rule keeps a list that was never filled from
    // wiping stored data.
    CFIndexClear(0);
    EXPECT_EQ(save_list(0, "Kept", 5), 0);
    CFIndexSet(0, 0, "only entry zero");
    EXPECT_EQ(save_list(0, "Kept", 5), 0);
    EXPECT_EQ(read_text_file(in_folder(5, "Kept")), before);

    // Entry 0 is empty after a read, whatever it held.
    CFIndexSet(0, 0, "x");
    ASSERT_EQ(open_list(5, 0, "Kept"), 0);
    EXPECT_EQ(CFIndexGet(0, 0), "");
    EXPECT_EQ(CFIndexGet(0, 1), "kept");
}

TEST_F(ListFiles, NamesFoldersAndMissingFiles) {
    CFIndexSet(2, 1, "x");
    EXPECT_EQ(open_list(5, 2, ""), 1); // empty name: nothing touched
    EXPECT_EQ(CFIndexGet(2, 1), "x");
    // A missing file leaves the list alone, whereas a damaged one empties it; callers that reuse a
    // list have to look at the result in both cases.
    EXPECT_NE(open_list(5, 2, "No Such File"), 0);
    EXPECT_EQ(CFIndexGet(2, 1), "x"); // a missing file leaves the list
    EXPECT_NE(save_list(2, "", 5), 0);

    ASSERT_EQ(save_list(2, "Zero Means Five", 0), 0);
    EXPECT_TRUE(is_regular_file(in_folder(5, "Zero Means Five")));

    // Case-blind: the existing file is found and rewritten under its own name.
    ASSERT_EQ(save_list(2, "Mixed Case", 4), 0);
    CFIndexSet(2, 1, "second");
    ASSERT_EQ(save_list(2, "MIXED CASE", 4), 0);
    // A single file shows that the save under another case went into the existing file and did not
    // add a second one beside it.
    EXPECT_EQ(list_folder(folder_path(4)).size(), 1u);
    CFIndexClear(2);
    ASSERT_EQ(open_list(4, 2, "mixed case"), 0);
    EXPECT_EQ(CFIndexGet(2, 1), "second");
}

TEST_F(ListFiles, RecordKeysStayInsideTheirFolder) {
    // The keys contain separators, parent folders or a leading dot. Saving and opening must turn a
    // key into the same disk name, and the key is stored as entry 1 so that the right file can be
    // recognised. The five results must also differ from one another, which the count of five
    // files confirms.
    for (std::string key : {"../../escape", "A/B", "/abs", ".hidden", ".."}) {
        CFIndexClear(1);
        CFIndexSet(1, 1, key);
        ASSERT_EQ(save_list(1, key, 7), 0) << key;
        CFIndexClear(1);
        ASSERT_EQ(open_list(7, 1, key), 0) << key;
        EXPECT_EQ(CFIndexGet(1, 1), key);
    }
    // Five files, all inside the items folder, none hidden.
    auto rows = list_folder(folder_path(7));
    EXPECT_EQ(rows.size(), 5u);
    for (auto& r : rows)
        EXPECT_NE(r.name[0], '.') << r.name;
    EXPECT_FALSE(path_exists(database + "/escape"));
    EXPECT_FALSE(path_exists(documents + "/escape"));
}

TEST_F(ListFiles, DamagedFileGivesItsOwnResultAndAnEmptyList) {
    // Three kinds of damage: blank text, no bytes at all, and a file that breaks off inside an
    // element.
    const char* damaged[] = {" \r", "", "<plist version=\"1.0\"><array><string>torn"};
    for (const char* bytes : damaged) {
        write_text_file(in_folder(7, "BROKEN"), bytes);
        CFIndexClear(1);
        CFIndexSet(1, 1, "previous record");
        // The special result and the emptied list belong together: the previous record must not
        // remain, or it could be taken for the contents of this file.
        EXPECT_EQ(open_list(7, 1, "BROKEN"), kListFileDamaged) << bytes;
        EXPECT_EQ(CFIndexCount(1), 0) << bytes;
    }
    // Kept aside, hidden from the folder listing.
    EXPECT_TRUE(path_exists(in_folder(7, ".BROKEN.damaged")));
    clear_folder_listing();
    EXPECT_EQ(IterateFolder(folder_path(7)), 0);
    // The visible item is BROKEN itself, still in its place; the copy put aside starts with a dot
    // and is not counted.
    EXPECT_EQ(g_items, 1);
}

TEST_F(ListFiles, FailedWritesAreReportedAndLeaveTheOldFile) {
    CFIndexSet(0, 1, "new");
    // The name is taken by a folder: the replace cannot happen.
    make_folder(in_folder(5, "Taken"));
    // A folder of that name is not replaced, and the check below makes sure it is still there
    // after the failure.
    EXPECT_NE(save_list(0, "Taken", 5), 0);
    EXPECT_TRUE(is_folder(in_folder(5, "Taken")));
    // The slot's folder has gone.
    std::filesystem::remove_all(folder_path(12));
    EXPECT_NE(save_list(0, "Clock", 12), 0);
    // A slot that holds no folder.
    EXPECT_EQ(save_list(0, "Nowhere", 2), kNoFolderErr);
    EXPECT_EQ(open_list(2, 0, "Nowhere"), kNoFolderErr);
}

// A save goes through the folder it wrote into before; whatever happened to the folder or the
// file since, the next save still finds its file as a lookup would and writes nothing twice.
TEST_F(ListFiles, ASaveAgainFindsItsFileWhateverChangedMeanwhile) {
    namespace fs = std::filesystem;
    const int folder = 20;
    struct Case {
        const char* what;
        std::function<void(const std::string& dir)> change;
        const char* file; // the one file the folder then holds
    } cases[] = {
        {"nothing", [](const std::string&) {}, "Sale-00001"},
        {"renamed by this program",
         [](const std::string& dir) {
             ASSERT_EQ(rename_file(dir + "/Sale-00001", dir + "/SALE-00001"), kNoErr);
         },
         "SALE-00001"},
        {"renamed by another program",
         [](const std::string& dir) { fs::rename(dir + "/Sale-00001", dir + "/sale-00001"); },
         "sale-00001"},
        {"removed by another program",
         [](const std::string& dir) { fs::remove(dir + "/Sale-00001"); }, "Sale-00001"},
        {"folder made again",
         [](const std::string& dir) {
             // The path stays the same but it is now a different directory, so anything remembered
             // about the old one no longer leads to the file.
             fs::remove_all(dir);
             fs::create_directory(dir);
         },
         "Sale-00001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = folder_path(folder);
        // The folder is emptied before each case, because a file left under another spelling would
        // be found again by the case-blind lookup and change the expected name.
        for (const auto& entry : list_folder(dir))
            fs::remove(dir + "/" + entry.name);
        CFIndexClear(3);
        CFIndexSet(3, 1, "first");
        ASSERT_EQ(save_list(3, "Sale-00001", folder), 0);
        // The second save runs with the folder already used once, so the change that follows hits
        // whatever the program remembers about it.
        ASSERT_EQ(save_list(3, "Sale-00001", folder), 0); // the folder is known now
        c.change(dir);
        CFIndexSet(3, 1, "second");
        ASSERT_EQ(save_list(3, "Sale-00001", folder), 0);
        const auto files = list_folder(dir);
        ASSERT_EQ(files.size(), 1u);
        // After a rename in case alone, the file keeps its new spelling and not the one passed to
        // save_list. Where the file was gone, it is made again under the name passed.
        EXPECT_EQ(files[0].name, c.file);
        EXPECT_EQ(read_text_file(dir + "/" + c.file), file_of({"", "second"}));
        EXPECT_EQ(gFSRef, dir + "/" + c.file);
    }
}

// A save again writes the whole list as stored, whatever changed since the last one: entries
// changed, added, emptied or dropped, the file copy changed in place, the file read back.
TEST_F(ListFiles, EachSaveAgainStoresTheWholeListAsItNowIs) {
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"first", [] {}},
        {"one entry changed", [] { CFIndexSet(3, 2, "Caf\x8E & <tea>"); }},
        {"entries added", [] { CFIndexSet(3, 6, "six"); }},
        {"an entry emptied", [] { CFIndexSet(3, 1, ""); }},
        {"entries dropped",
         [] {
             // The higher entry goes first; deleting 5 first would move entry 6 down to 5, and the
             // second call would then miss it.
             CFIndexDelete(3, 6);
             CFIndexDelete(3, 5);
         }},
        {"copy changed in place", // as the preferences put a password's hash
         [] {
             // The file copy and the list get the same new text, so comparing the two shows no
             // difference although the file on disk still has the old one. The save must write it
             // all the same.
             CFWriteToCFArray(3, 3, "fresh");
             CFIndexSet(3, 3, "fresh");
         }},
        {"read back", [] { ASSERT_EQ(open_list(20, 3, "Sale-00002"), 0); }},
        {"entry zero", [] { CFIndexSet(3, 0, "never stored"); }},
    };
    CFIndexClear(3);
    for (int k = 1; k <= 5; ++k)
        CFIndexSet(3, k, "entry " + std::to_string(k));
    // The steps build on one another: the list is not reset in between, so a change lost in one
    // save would also show in later ones.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ASSERT_EQ(save_list(3, "Sale-00002", 20), 0);
        std::vector<std::string> expected(gStringList_A[3]);
        // Entry 0 is blanked in the expected texts because it is not stored, which matters in the
        // last step. The file copy must equal the stored form too, with its entry 0 empty.
        expected[0].clear();
        EXPECT_EQ(read_text_file(in_folder(20, "Sale-00002")), plist_write_strings(expected));
        EXPECT_EQ(*gCFIndex_A[3], expected);
    }
}

// Flushing changes how the data gets to disk, not the result: the leading space survives, and no
// temporary file is left beside the one saved.
TEST_F(ListFiles, FlushedSaveWritesTheSameFile) {
    CFIndexSet(9, 1, " 41");
    ASSERT_EQ(save_list(9, "DB Orders", 27, kFlushToDisk), 0);
    CFIndexClear(9);
    ASSERT_EQ(open_list(27, 9, "DB Orders"), 0);
    EXPECT_EQ(CFIndexGet(9, 1), " 41");
    EXPECT_EQ(list_folder(folder_path(27)).size(), 1u + 5u); // the file beside the five folders
}

TEST_F(ListFiles, ReadModesAndTheRecordHook) {
    // The vector is static so that the lambda can reach it without a capture; it is cleared in
    // case the test runs more than once in one process.
    static std::vector<std::tuple<int, int, long>> told;
    told.clear();
    RecordReadHook saved = g_record_read_hook;
    g_record_read_hook = [](int list, int mode, long row) { told.emplace_back(list, mode, row); };
    for (long k = 1; k <= 120; ++k)
        CFIndexSet(1, k, "f" + std::to_string(k));
    ASSERT_EQ(save_list(1, "BIG", 7), 0);

    CFIndexClear(1);
    CFIndexSet(1, 1, "untouched");
    CFIndexSet(4, 150, "old");
    // Mode 1 puts the file into the file copy of list 1 and its first 101 entries, 0 to 100, into
    // list 4, while list 1 stays as it was. The old entry 150 of list 4 must be gone, hence a
    // count of exactly 101.
    ASSERT_EQ(read_file(1, "BIG", 1, 7), 0);
    EXPECT_EQ(CFIndexGet(1, 1), "untouched");
    EXPECT_EQ(CFIndexCount(4), 101);
    EXPECT_EQ(CFIndexGet(4, 100), "f100");
    EXPECT_EQ(CFReadIndex(1, 120), "f120");
    EXPECT_EQ(CFIndexGetCount_A(1), 121);

    ASSERT_EQ(read_file(1, "BIG", 7, 7), 0); // other modes: the file copy only
    EXPECT_EQ(CFIndexGet(1, 1), "untouched");
    ASSERT_EQ(open_list(7, 0, "BIG"), 0); // list 0: no hook
    g_record_read_hook = saved;
    // The hook hears of the two read_file calls for list 1, with their modes, and of neither the
    // save nor the open of list 0.
    EXPECT_EQ(told, (std::vector<std::tuple<int, int, long>>{{1, 1, 0}, {1, 7, 0}}));
}

TEST_F(ListFiles, FileCopiesAndMakeFile) {
    EXPECT_EQ(CFReadIndex(6, 0), "");
    // CFWriteIndex reports the other way round from save_list: 1 means written, and 0 means there
    // was no file copy to write.
    EXPECT_EQ(CFWriteIndex(6, in_folder(5, "Copy")), 0); // no file copy: nothing written
    // Writing entry 3 into a missing file copy creates it and pads entries 0 to 2, so the count is
    // 4.
    CFWriteToCFArray(6, 3, "three");
    EXPECT_EQ(CFIndexGetCount_A(6), 4);
    EXPECT_EQ(CFWriteIndex(6, in_folder(5, "Copy")), 1);
    EXPECT_EQ(read_text_file(in_folder(5, "Copy")), file_of({"", "", "", "three"}));
    CFIndexReleaseArray_priv(6);
    EXPECT_EQ(CFIndexGetCount_A(6), 0);

    // Copies the file from folder 5 to folder 22. The source is asked for as "copy" and must be
    // found despite its capital letter.
    MakeFile("copy", 5, 22);
    EXPECT_EQ(read_text_file(in_folder(22, "Copy")), file_of({"", "", "", "three"}));
}
