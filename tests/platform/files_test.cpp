/*
 * Checks how stored names turn into disk names and back, and how files and folders are found,
 * listed, read and written beneath a temporary folder. Names go through db_file_name before a
 * lookup or a write and through db_name_from_file after a listing, so the two must undo each
 * other. Lookups ignore case and depend on knowledge of the folder that has to follow changes,
 * whether made through these services or by another program. Writes must appear whole and leave no
 * temporary file, and failures come back as status codes that the tests compare between services.
 */
#include "platform/file_records.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "support/fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

using Files = TempHome;

TEST_F(Files, DiskNamesNeverLeaveOrHideInTheirFolder) {
    // The swap of "/" and ":" is what makes escapes necessary: a stored ":" becomes %3A, and a "%"
    // is escaped where it would otherwise read as an escape. Just the first dot is escaped, enough
    // to stop "..", "." and hidden names. An empty name becomes a lone "%", so a stored "%" must
    // become %25.
    struct Case {
        std::string stored;
        std::string disk;
    } cases[] = {
        {"Sale- 12345", "Sale- 12345"},
        {"A/B", "A:B"},
        {"A:B", "A%3AB"},
        {"..", "%2E."},
        {"../etc/passwd", "%2E.:etc:passwd"},
        {".hidden", "%2Ehidden"},
        {"%2Ehidden", "%252Ehidden"},
        {"50% off", "50% off"}, // a "%" that reads as no escape stays as the original wrote it
        {"%3a", "%253a"},
        {"%", "%25"},
        {"/abs", ":abs"},
        {std::string("a\0b", 3), "a%00b"},
        {"", "%"},
        {"Caf\x8E", "Caf\xC3\xA9"}, // Mac Roman e-acute
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db_file_name(c.stored), c.disk) << c.stored;
        EXPECT_EQ(db_name_from_file(c.disk), c.stored) << c.disk;
        EXPECT_EQ(db_file_name(c.stored).find('/'), std::string::npos);
    }
    // The original's disk names read; a decomposed accent reads composed.
    EXPECT_EQ(db_name_from_file("Price:Cost"), "Price/Cost");
    EXPECT_EQ(db_name_from_file("Cre\xCC\x81me"), "Cr\x8Eme"); // e + combining acute
    // Each of the 400 characters takes two bytes in UTF-8, 800 in all, so the name has to be
    // shortened to fit the 255 bytes a disk name may have.
    EXPECT_LE(db_file_name(std::string(400, '\x8E')).size(), 255u);
}

TEST_F(Files, NamesThatDifferReachDifferentFiles) {
    // Pairs that once shared a file.
    std::pair<std::string, std::string> pairs[] = {
        {"A/B", "A:B"}, {".abc", "%2Eabc"}, {"", "%"}, {"a%3Ab", "a:b"}};
    // The file is written under the first name and must not be found under the second. For the
    // last pair, "a%3Ab" is stored as "a%253Ab", which leaves "a%3Ab" free for "a:b".
    for (const auto& [one, other] : pairs) {
        ASSERT_NE(db_file_name(one), db_file_name(other)) << one;
        ASSERT_EQ(replace_file(join_path(database, db_file_name(one)), "one"), kNoErr);
        std::string path;
        EXPECT_EQ(lookup_in_folder(database, db_file_name(other), path), kFileNotFound) << other;
    }
}

TEST_F(Files, DecomposedNamesAreFoundAndListedComposed) {
    write_text_file(database + "/Cre\xCC\x81me Brule\xCC\x81"
                               "e",
                    "x"); // as a Mac disk stores it
    write_text_file(database + "/Cherry", "x");
    write_text_file(database + "/Cola", "x");
    std::string path;
    ASSERT_EQ(lookup_in_folder(database,
                               db_file_name("CR\x83ME BRUL\x83"
                                            "E"),
                               path),
              kNoErr);
    // The path has the disk's own spelling, decomposed and in its own case, not the one asked for,
    // so it can be opened as it stands.
    EXPECT_EQ(path, database + "/Cre\xCC\x81me Brule\xCC\x81"
                               "e");
    std::vector<std::string> names;
    for (auto& r : list_folder(database))
        names.push_back(db_name_from_file(r.name));
    EXPECT_EQ(names, (std::vector<std::string>{"Cherry", "Cola",
                                               "Cr\x8Eme Brul\x8E"
                                               "e"}));
}

TEST_F(Files, LookupIgnoresCaseAndPrefersExactName) {
    write_text_file(database + "/Item One", "x");
    EXPECT_EQ(find_in_folder(database, "ITEM ONE"), database + "/Item One");
    EXPECT_EQ(find_in_folder(database, "Item One"), database + "/Item One");
    // find_in_folder reports a missing name as an empty path; lookup_in_folder gives a status
    // instead.
    EXPECT_EQ(find_in_folder(database, "Item Two"), "");
}

TEST_F(Files, ListingIsSortedIgnoringCase) {
    for (auto n : {"b", "A", "c", "a2"})
        write_text_file(database + "/" + n, "x");
    // Starts at 1 so that the check below shows list_folder really set it.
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
    ASSERT_EQ(replace_file(path, {"sec", "", "ond"}, false), kNoErr); // parts, one after another
    std::string bytes;
    ASSERT_EQ(read_whole_file(path, bytes), kNoErr);
    EXPECT_EQ(bytes, "second");
    EXPECT_EQ(list_folder(database).size(), 1u);
    EXPECT_EQ(read_whole_file(database + "/missing", bytes), kFileNotFound);
    // Missing folders on the way are an error; replace_file does not make them.
    EXPECT_NE(replace_file(database + "/no/such/folder/f", "x"), kNoErr);
}

// A file known to be new is written unnamed and then named: it appears whole, as replace_file
// would leave it (its bytes, its mode, the same durable steps, no temporary, the folder's name
// cache told), and a name that is there after all is replaced.
TEST_F(Files, ANewFileAppearsWholeAsAReplacedOneWould) {
    for (bool flush : {false, true}) {
        const std::string replaced = database + "/Replaced", made = database + "/New One";
        test_reset_durable_steps();
        ASSERT_EQ(replace_file(replaced, "record", flush), kNoErr);
        const uint64_t replace_steps = test_durable_steps();
        test_reset_durable_steps();
        std::string path;
        // This miss comes before the file is made, so a remembered listing that was not told of
        // the new file would fail the same lookup after the write. The different case keeps an
        // exact match from answering.
        EXPECT_EQ(lookup_in_folder(database, "NEW ONE", path), kFileNotFound);
        ASSERT_EQ(write_new_file(made, "record", flush), kNoErr);
        // The steps are compared with those of replace_file and not with a fixed number, so the
        // two must change together, with flush and without.
        EXPECT_EQ(test_durable_steps(), replace_steps) << flush;
        std::string bytes;
        ASSERT_EQ(read_whole_file(made, bytes), kNoErr);
        EXPECT_EQ(bytes, "record");
        struct stat a {}, b {};
        ASSERT_EQ(::stat(replaced.c_str(), &a), 0);
        ASSERT_EQ(::stat(made.c_str(), &b), 0);
        EXPECT_EQ(a.st_mode, b.st_mode);
        EXPECT_EQ(list_folder(database).size(), 2u) << "no temporary is left";
        EXPECT_EQ(lookup_in_folder(database, "NEW ONE", path), kNoErr);
        EXPECT_EQ(path, made);

        ASSERT_EQ(write_new_file(made, "written again", flush), kNoErr);
        ASSERT_EQ(read_whole_file(made, bytes), kNoErr);
        EXPECT_EQ(bytes, "written again");
        EXPECT_EQ(list_folder(database).size(), 2u);
        // Both files go, because the next round counts two entries and expects "NEW ONE" to be
        // missing at first.
        ASSERT_EQ(remove_file(made), kNoErr);
        ASSERT_EQ(remove_file(replaced), kNoErr);
    }
    EXPECT_NE(write_new_file(database + "/no/such/folder/f", "x"), kNoErr);
}

TEST_F(Files, ReadingFromAnOffsetGivesTheHeadAndTheRest) {
    std::string path = database + "/_dbitems";
    write_text_file(path, "HEADelements");
    std::string head, rest;
    ASSERT_EQ(read_file_from(path, 4, rest, &head), kNoErr);
    EXPECT_EQ(head, "HEAD");
    EXPECT_EQ(rest, "elements");
    ASSERT_EQ(read_file_from(path, 4, rest), kNoErr); // the head skipped
    EXPECT_EQ(rest, "elements");
    write_text_file(path, "HE"); // shorter than the head
    // A file shorter than the offset is no error: the head gets the 2 bytes there are and rest is
    // emptied of its old text. A caller that needs a full head must check its length.
    ASSERT_EQ(read_file_from(path, 4, rest, &head), kNoErr);
    EXPECT_EQ(head, "HE");
    EXPECT_EQ(rest, "");
    EXPECT_EQ(read_file_from(database + "/missing", 4, rest, &head), kFileNotFound);
    EXPECT_EQ(read_file_from(database, 0, rest), kIoErr);
}

TEST_F(Files, QuickListingTellsFoldersFromFiles) {
    write_text_file(database + "/record", "12345");
    ASSERT_EQ(make_folder(database + "/sub"), kNoErr);
    ASSERT_EQ(::symlink((database + "/sub").c_str(), (database + "/link to sub").c_str()), 0);
    ASSERT_EQ(::symlink((database + "/record").c_str(), (database + "/link to record").c_str()), 0);
    int err = 1;
    // The false asks for names and kinds without details, so size stays 0 even for the 5-byte
    // record. Links count as what they point to, hence "link to sub" is a folder in both listings.
    auto quick = list_folder(database, &err, false);
    EXPECT_EQ(err, kNoErr);
    auto detailed = list_folder(database);
    ASSERT_EQ(quick.size(), 4u);
    ASSERT_EQ(detailed.size(), 4u);
    for (size_t i = 0; i < quick.size(); ++i) {
        EXPECT_EQ(quick[i].name, detailed[i].name);
        EXPECT_EQ(quick[i].folder, detailed[i].folder) << quick[i].name;
        EXPECT_EQ(quick[i].folder, quick[i].name.find("sub") != std::string::npos) << quick[i].name;
        EXPECT_EQ(quick[i].size, 0);
    }
    // In sorted order the two links come first, then "record" at index 2 and "sub" last.
    EXPECT_EQ(detailed[2].name, "record");
    EXPECT_EQ(detailed[2].size, 5);
}

TEST_F(Files, MakeFolderCountsExistingAsSuccess) {
    EXPECT_EQ(make_folder(database + "/data"), kNoErr);
    EXPECT_EQ(make_folder(database + "/data"), kNoErr);
    write_text_file(database + "/file", "x");
    // An existing folder is a success, but a plain file of that name is in the way and must be
    // reported.
    EXPECT_NE(make_folder(database + "/file"), kNoErr);
}

TEST_F(Files, LookupsFollowChangesToTheFolder) {
    std::string path;
    write_text_file(database + "/Other", "x");
    EXPECT_EQ(lookup_in_folder(database, "ITEM-9", path), kFileNotFound);
    // Made by another program; the folder's time moves on.
    write_text_file(database + "/item-9", "x");
    // The first entry, the access time, is left alone; the second sets the modification time far
    // ahead. The change then shows even if the file was written within the same clock tick as the
    // lookup before it.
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
    // A removal must be noticed as promptly as a new file, or the lookup would return a path that
    // no longer exists.
    EXPECT_EQ(lookup_in_folder(database, "NEW ONE", path), kFileNotFound);

    // A missing folder has its own status, apart from a missing file in a folder that exists, and
    // a plain file used as the folder gets the same one.
    EXPECT_EQ(lookup_in_folder(database + "/missing", "x", path), kNotAFolder);
    EXPECT_EQ(lookup_in_folder(database + "/Other", "x", path), kNotAFolder);
}

// Every file service reports a failed system call the same way: a record append into a folder
// that is missing, or whose "folder" is a plain file, is a missing file, and a name too long for
// the disk is a bad name, as whole-file writes say.
TEST_F(Files, RecordAppendsReportFailuresLikeWholeFileWrites) {
    write_text_file(home + "/plain", "x");
    // 300 bytes is more than the 255 a file name may have on disk.
    const std::string too_long(300, 'n');
    struct Case {
        std::string path;
        int status;
    } cases[] = {{home + "/missing/records", kFileNotFound},
                 {home + "/plain/records", kFileNotFound},
                 {home + "/" + too_long, kBadNameErr}};
    for (const Case& c : cases) {
        // Both services must map each failure alike. For a plain file in the folder's place that
        // is kFileNotFound, not the kNotAFolder that lookup_in_folder gives.
        EXPECT_EQ(append_with_header(c.path, 0, "tail", "head"), c.status) << c.path.size();
        EXPECT_EQ(replace_file(c.path, "data"), c.status) << c.path.size();
    }
}
