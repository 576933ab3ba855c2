/*
 * Checks the numbered arrays of fixed-size elements and the files they are kept in. Writing to an
 * element grows its array, and a file is a four-byte count of bytes followed by the raw elements,
 * so element size and file format depend on each other. The tests go from memory to single files
 * by path, then to the calls that take a file name and, for journals and orders, a folder number.
 * Throughout, a missing file, a damaged one and one that cannot be read are kept apart, since each
 * leaves the array and the disk in a different state.
 */
#include "common/session_state.h"
#include "storage/dynamic_arrays.h"

#include "platform/files.h"
#include "platform/testing.h"
#include "storage/folders.h"
#include "support/fixture.h"

#include <cstring>
#include <unistd.h>

using DynamicArrays = TempHome;

namespace {

// Takes ints, so that bytes above 127 such as 0xE8 can be written plainly, and builds the string
// byte by byte, because a text literal turned into a string would end at its first zero.
std::string bytes_of(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(char(v));
    return s;
}

} // namespace

TEST_F(DynamicArrays, ElementSizesAreTheStoredFormat) {
    init_dynamic_arrays();
    // Elements go to disk as raw bytes, so a changed size would make stored files unreadable:
    // their byte count would no longer divide into whole elements, or the fields would shift.
    const int expected[27] = {272,  1024, 480, 3162, 768,  768,  768,  9120, 1472,
                              1472, 776,  320, 256,  2816, 1936, 3412, 3412, 3412,
                              530,  272,  554, 3328, 1688, 1688, 1688, 4184, 2048};
    for (int a = 0; a < 27; ++a) {
        EXPECT_EQ(dyn_element_size(a), expected[a]) << a;
        EXPECT_EQ(dyn_last(a), -1) << a;
    }
}

TEST_F(DynamicArrays, WritingAnElementGrowsZeroFilledAndRaisesTheLastIndex) {
    init_dynamic_arrays();
    EXPECT_EQ(dyn_peek(11, 0), nullptr);
    // Asking for element 3 of an empty array creates 0 to 3. dyn_peek, by contrast, returned null
    // above and created nothing.
    uint8_t* e = dyn_element(11, 3);
    ASSERT_NE(e, nullptr);
    put_fixed_text(e, 64, "2");
    EXPECT_EQ(dyn_last(11), 3);
    // The row count equals the last index, so element 0 is not counted as a row: with 0 to 3
    // present there are 3 rows and the next free index is 4.
    EXPECT_EQ(dyn_rows(11), 3);
    EXPECT_EQ(dyn_next_free(11), 4);
    for (int k = 0; k < 3; ++k)
        for (int b = 0; b < 320; ++b)
            ASSERT_EQ(dyn_peek(11, k)[b], 0);
    dyn_element(11, 1);
    EXPECT_EQ(dyn_last(11), 3); // a lower write keeps the last index
    EXPECT_EQ(get_fixed_text(dyn_peek(11, 3), 64), "2");
    // Removing element 0 moves the later ones down by one, so the text from index 3 is now found
    // at 2. Indexes held across a removal must be adjusted.
    dyn_remove(11, 0);
    EXPECT_EQ(dyn_last(11), 2);
    EXPECT_EQ(get_fixed_text(dyn_peek(11, 2), 64), "2");
    dyn_empty(11);
    EXPECT_EQ(dyn_last(11), -1);
    EXPECT_EQ(dyn_rows(11), 0);
    EXPECT_EQ(dyn_element(27, 0), nullptr);
    EXPECT_EQ(dyn_element(11, -1), nullptr);
}

TEST_F(DynamicArrays, FixedTextsAreLengthPrefixedAndClampedOnReading) {
    // Filled with x first, so the length byte and the text must really come from the write.
    uint8_t field[64];
    std::memset(field, 'x', sizeof field);
    // A 64-byte field has one length byte and room for 63 characters, so 100 are cut to 63. In the
    // 256-byte field below the limit is 255, which is also the most a length byte can hold.
    put_fixed_text(field, 64, std::string(100, 'a'));
    EXPECT_EQ(field[0], 63);
    EXPECT_EQ(get_fixed_text(field, 64), std::string(63, 'a'));
    field[0] = 200; // a damaged length byte never reads past the field
    EXPECT_EQ(get_fixed_text(field, 64).size(), 63u);
    uint8_t wide[256];
    put_fixed_text(wide, 256, std::string(300, 'b'));
    EXPECT_EQ(wide[0], 255);
    EXPECT_EQ(get_fixed_text(wide, 256).size(), 255u);
}

TEST_F(DynamicArrays, FileIsBigEndianByteCountThenTheElements) {
    init_dynamic_arrays();
    std::string path = database + "/_dbitems";
    // The text starts 4 bytes into the element, so the file checks below must skip those 4 bytes
    // as well.
    for (int k = 0; k <= 3; ++k)
        put_fixed_text(dyn_element(23, k) + 4, 64, "KEY" + std::to_string(k));
    ASSERT_EQ(write_dynamic_file(23, path), platform::kNoErr);
    std::string bytes = read_text_file(path);
    ASSERT_EQ(bytes.size(), 4u + 4 * 1688);
    // 4 elements x 1688 bytes = 6752 = 0x1A60, highest byte first. The count leaves out its own
    // four bytes, so the file is 6756 bytes long.
    EXPECT_EQ(bytes.substr(0, 4), bytes_of({0x00, 0x00, 0x1A, 0x60}));
    // Element 2 starts after the count and two whole elements. Its text field holds the length 4,
    // then KEY2.
    EXPECT_EQ(bytes.substr(4 + 1688 * 2 + 4, 5), bytes_of({4, 'K', 'E', 'Y', '2'}));

    dyn_empty(23);
    ASSERT_EQ(read_dynamic_file(23, path), platform::kNoErr);
    EXPECT_EQ(dyn_last(23), 3);
    EXPECT_EQ(get_fixed_text(dyn_peek(23, 3) + 4, 64), "KEY3");

    // An empty array is four zero bytes, and reads back empty.
    dyn_empty(5);
    ASSERT_EQ(write_dynamic_file(5, database + "/DB RemoteOrders"), platform::kNoErr);
    EXPECT_EQ(read_text_file(database + "/DB RemoteOrders"), std::string(4, '\0'));
    // Puts three elements in memory first, so the read must really empty the array and not merely
    // find it empty.
    dyn_element(5, 2);
    ASSERT_EQ(read_dynamic_file(5, database + "/DB RemoteOrders"), platform::kNoErr);
    EXPECT_EQ(dyn_last(5), -1);
}

TEST_F(DynamicArrays, MissingFileLeavesTheArrayAsItWas) {
    init_dynamic_arrays();
    dyn_element(8, 2);
    EXPECT_EQ(read_dynamic_file(8, database + "/_session"), platform::kFileNotFound);
    EXPECT_EQ(dyn_last(8), 2);
}

TEST_F(DynamicArrays, DamagedFilesAreReportedSetAsideAndLeaveTheArrayEmpty) {
    // The first case announces 0x03E8 = 1000 bytes and has them, but 1000 is not a multiple of the
    // 1472-byte element. The second announces 0x0B80 = 2944, two elements, and holds only one. The
    // last two end before the four-byte count is complete.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not a whole element", bytes_of({0, 0, 0x03, 0xE8}) + std::string(1000, 'j')},
        {"shorter than announced", bytes_of({0, 0, 0x0B, 0x80}) + std::string(1472, 'j')},
        {"shorter than the count", bytes_of({0, 0})},
        {"empty file", ""},
    };
    init_dynamic_arrays();
    for (const auto& c : cases) {
        std::string path = database + "/_session";
        write_text_file(path, c.bytes);
        // Gives the array contents before each read, because a damaged file must empty it, whereas
        // a missing file leaves it alone.
        dyn_element(8, 5);
        EXPECT_EQ(read_dynamic_file(8, path), kDamagedFileErr) << c.what;
        EXPECT_EQ(dyn_last(8), -1) << c.what;
        // The damaged journal is kept aside, so the next write cannot overwrite it.
        EXPECT_FALSE(platform::path_exists(path)) << c.what;
        std::string aside = database + "/._session.damaged";
        EXPECT_EQ(read_text_file(aside), c.bytes) << c.what;
        // Stores the emptied array under the old name, as the program's next save would, and the
        // copy set aside must come through unchanged.
        EXPECT_EQ(write_dynamic_file(8, path), 0);
        EXPECT_EQ(read_text_file(aside), c.bytes) << c.what;
        // With the copy still there, the next case would be set aside under a numbered name and
        // the check would read the wrong file.
        platform::remove_file(aside);
        platform::remove_file(path);
    }
    EXPECT_NE(read_text_file(home + "/console.log").find("array element size does not match"),
              std::string::npos);
}

TEST_F(DynamicArrays, ASecondDamagedCopyDoesNotReplaceTheFirst) {
    init_dynamic_arrays();
    std::string path = database + "/_dbcontacts";
    // Three bytes are fewer than the count needs, so this is a damaged file. Different texts show
    // which copy went where.
    write_text_file(path, "one");
    EXPECT_EQ(read_dynamic_file(22, path), kDamagedFileErr);
    write_text_file(path, "two");
    EXPECT_EQ(read_dynamic_file(22, path), kDamagedFileErr);
    EXPECT_EQ(read_text_file(database + "/._dbcontacts.damaged"), "one");
    EXPECT_EQ(read_text_file(database + "/._dbcontacts.damaged-2"), "two");
}

namespace {

class DynamicArrayFiles : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        init_dynamic_arrays();
    }
};

} // namespace

TEST_F(DynamicArrayFiles, CardLogOfANewDayIsCreatedEmptyAndCountsFromOne) {
    // A stale value that the read must replace. An empty log sets the counter to 1, and the five
    // elements 0 to 4 written below set it to 5.
    gTransactionCounter = 77;
    EXPECT_EQ(read_transactions("DB CC_2026_351"), 0);
    EXPECT_EQ(read_text_file(folder_path(21) + "/DB CC_2026_351"), std::string(4, '\0'));
    EXPECT_EQ(gTransactionCounter, 1);
    for (int k = 0; k <= 4; ++k)
        dyn_element(25, k);
    EXPECT_EQ(write_transactions("DB CC_2026_351"), 0);
    dyn_empty(25);
    EXPECT_EQ(read_transactions("db cc_2026_351"), 0); // names are found ignoring case
    EXPECT_EQ(gTransactionCounter, 5);
}

TEST_F(DynamicArrayFiles, OnlyAMissingCardLogStartsANewOne) {
    // A damaged log is set aside, and the day goes on with a new one.
    const std::string log = folder_path(21) + "/DB CC_2026_100";
    // These four bytes fill the count exactly and announce far more data than follows, so the log
    // counts as damaged.
    write_text_file(log, "torn");
    EXPECT_EQ(read_transactions("DB CC_2026_100"), 0);
    EXPECT_EQ(read_text_file(folder_path(21) + "/.DB CC_2026_100.damaged"), "torn");
    EXPECT_EQ(read_text_file(log), std::string(4, '\0'));

    // A log that is there but cannot be read is neither replaced now nor by the next card reply.
    const std::string unreadable = folder_path(21) + "/DB CC_2026_101";
    ASSERT_EQ(platform::make_folder(home + "/elsewhere"), 0);
    // A link to a folder has the log's name but cannot be read as a file. Starting a new log here
    // would replace something that may still be good.
    ASSERT_EQ(::symlink((home + "/elsewhere").c_str(), unreadable.c_str()), 0);
    EXPECT_NE(read_transactions("DB CC_2026_101"), 0);
    EXPECT_EQ(gTransactionCounter, 1);
    // Gives the write something to store, so its refusal is not just the result of an empty array.
    dyn_element(25, 1);
    EXPECT_NE(write_transactions("DB CC_2026_101"), 0);
    EXPECT_TRUE(platform::is_folder(unreadable)); // still the link to what was there
}

TEST_F(DynamicArrayFiles, JournalsReadAndWriteByFolderAndName) {
    put_fixed_text(dyn_element(8, 1), 256, "line one");
    EXPECT_EQ(write_session("_session", 20), 0);
    dyn_empty(8);
    EXPECT_EQ(read_session("_session", 20), 0);
    EXPECT_EQ(get_fixed_text(dyn_peek(8, 1), 256), "line one");
    EXPECT_EQ(read_session("_nothing", 20), platform::kFileNotFound);
    EXPECT_EQ(dyn_last(8), 1);                  // a missing journal leaves the array as it was
    EXPECT_EQ(write_session("_session", 2), 1); // a folder that names nothing

    // Array 9 is filled first because a missing day journal must empty it, unlike the session
    // array 8, which keeps its contents. Otherwise an earlier day's records would pass for this
    // day's.
    dyn_element(9, 3);
    EXPECT_EQ(read_dayfile("_session_2026_100", 17), platform::kFileNotFound);
    EXPECT_EQ(dyn_last(9), -1); // a missing day leaves the day journal empty

    write_text_file(folder_path(20) + "/_session", "torn");
    EXPECT_EQ(read_session("_session", 20), kDamagedFileErr);
    EXPECT_EQ(write_session("_session", 20), 0);
    EXPECT_EQ(read_text_file(folder_path(20) + "/._session.damaged"), "torn");
}

TEST_F(DynamicArrayFiles, RemoteListAndOrderListFiles) {
    dyn_element(5, 2);
    EXPECT_EQ(writeRemoteList("DB RemoteOrders"), 0);
    // Last index 2 means three elements of 768 bytes after the four-byte count. For the order
    // list, last index 1 means two of 1936.
    EXPECT_EQ(platform::file_size(folder_path(5) + "/DB RemoteOrders"), 4 + 3 * 768);
    dyn_empty(5);
    readRemoteList("DB RemoteOrders");
    EXPECT_EQ(dyn_last(5), 2);
    dyn_element(14, 1);
    EXPECT_EQ(writeOrders("DB OrderList", 18), 0);
    EXPECT_EQ(platform::file_size(folder_path(18) + "/DB OrderList"), 4 + 2 * 1936);
}

// An array number outside 0-26 is a fault of the caller: it is logged with where it happened and
// the caller goes on with the neutral result instead of touching memory.
TEST_F(DynamicArrays, AnUnknownArrayNumberIsLoggedAndRefused) {
    const std::string console = home + "/console.log";
    platform::test_set_console_log(console);
    // The array count is itself the first number out of range, and -1 tests the other end.
    EXPECT_EQ(dyn_element(kDynamicArrayCount, 1), nullptr);
    EXPECT_EQ(dyn_peek(-1, 0), nullptr);
    EXPECT_EQ(dyn_last(kDynamicArrayCount), -1);
    // Takes the console log off the file again before it is read and before the fixture's home
    // folder goes away.
    platform::test_set_console_log("");
    const std::string log = read_text_file(console);
    EXPECT_NE(log.find("soft assertion failed"), std::string::npos) << log;
    EXPECT_NE(log.find("storage/dynamic_arrays.cpp:"), std::string::npos) << log;
}
