#include "platform/files.h"
#include "support/fixture.h"

#include <fcntl.h>
#include <sys/stat.h>

using namespace platform;

using Files = TempHome;

TEST_F(Files, DiskNamesNeverLeaveOrHideInTheirFolder) {
    struct Case {
        std::string stored;
        std::string disk;
    } cases[] = {
        {"Sale- 12345", "Sale- 12345"},
        {"A/B", "A:B"},
        {"..", "%2E."},
        {"../etc/passwd", "%2E.:etc:passwd"},
        {".hidden", "%2Ehidden"},
        {"/abs", ":abs"},
        {std::string("a\0b", 3), "ab"},
        {"", "%00"},
        {"Caf\x8E", "Caf\xC3\xA9"}, // Mac Roman e-acute
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db_file_name(c.stored), c.disk) << c.stored;
        EXPECT_EQ(db_file_name(c.stored).find('/'), std::string::npos);
    }
    EXPECT_EQ(db_name_from_file("A:B"), "A/B");
    EXPECT_EQ(db_name_from_file("%2Ehidden"), ".hidden");
    EXPECT_LE(db_file_name(std::string(400, '\x8E')).size(), 255u);
}

TEST_F(Files, LookupIgnoresCaseAndPrefersExactName) {
    write_text_file(database + "/Item One", "x");
    EXPECT_EQ(find_in_folder(database, "ITEM ONE"), database + "/Item One");
    EXPECT_EQ(find_in_folder(database, "Item One"), database + "/Item One");
    EXPECT_EQ(find_in_folder(database, "Item Two"), "");
}

TEST_F(Files, ListingIsSortedIgnoringCase) {
    for (auto n : {"b", "A", "c", "a2"})
        write_text_file(database + "/" + n, "x");
    int err = 1;
    auto rows = list_folder(database, &err);
    EXPECT_EQ(err, kNoErr);
    std::vector<std::string> names;
    for (auto& r : rows)
        names.push_back(r.name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "a2", "b", "c"}));
}

TEST_F(Files, ReplaceIsWholeAndLeavesNoTemporary) {
    std::string path = database + "/DB Counter";
    ASSERT_EQ(replace_file(path, "first", true), kNoErr);
    ASSERT_EQ(replace_file(path, "second", false), kNoErr);
    std::string bytes;
    ASSERT_EQ(read_whole_file(path, bytes), kNoErr);
    EXPECT_EQ(bytes, "second");
    EXPECT_EQ(list_folder(database).size(), 1u);
    EXPECT_EQ(read_whole_file(database + "/missing", bytes), kFileNotFound);
    EXPECT_NE(replace_file(database + "/no/such/folder/f", "x"), kNoErr);
}

TEST_F(Files, MakeFolderCountsExistingAsSuccess) {
    EXPECT_EQ(make_folder(database + "/data"), kNoErr);
    EXPECT_EQ(make_folder(database + "/data"), kNoErr);
    write_text_file(database + "/file", "x");
    EXPECT_NE(make_folder(database + "/file"), kNoErr);
}

TEST_F(Files, LookupsFollowChangesToTheFolder) {
    std::string path;
    write_text_file(database + "/Other", "x");
    EXPECT_EQ(lookup_in_folder(database, "ITEM-9", path), kFileNotFound);
    // Made by another program; the folder's time moves on.
    write_text_file(database + "/item-9", "x");
    struct timespec later[2] = {{0, UTIME_OMIT}, {2000000000, 0}};
    ::utimensat(AT_FDCWD, database.c_str(), later, 0);
    EXPECT_EQ(lookup_in_folder(database, "ITEM-9", path), kNoErr);
    EXPECT_EQ(path, database + "/item-9");

    // Made here: found in other case at once, whatever the clock's grain.
    EXPECT_EQ(lookup_in_folder(database, "NEW ONE", path), kFileNotFound);
    ASSERT_EQ(replace_file(database + "/New One", "x"), kNoErr);
    EXPECT_EQ(lookup_in_folder(database, "NEW ONE", path), kNoErr);
    EXPECT_EQ(path, database + "/New One");
    ASSERT_EQ(remove_file(database + "/New One"), kNoErr);
    EXPECT_EQ(lookup_in_folder(database, "NEW ONE", path), kFileNotFound);

    EXPECT_EQ(lookup_in_folder(database + "/missing", "x", path), kNotAFolder);
    EXPECT_EQ(lookup_in_folder(database + "/Other", "x", path), kNotAFolder);
}
