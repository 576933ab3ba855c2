// Opening stored files, copying a chosen picture, and the database alias file.
#include "common/file_choosing.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/testing_gui.h"
#include "platform/timers.h"
#include "storage/folders.h"
#include "storage/preferences.h"
#include "support/fixture.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace platform;

namespace {

// Each test works in its own temporary home. SetUp has the start folders made, switches dialogs to
// scripted answers so that no real panel waits for a person, turns on the preference that lets
// stored files be opened, and keeps the path of folder 8 in pictures. Every ASSERT there must hold
// first, because an empty pictures would send the test files to the root of the disk.
class FileChoosingTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        test_script_dialogs(true);
        g_pref_A[kPrefHelperApplications] = 1;
        pictures = folder_path(8);
        ASSERT_FALSE(pictures.empty());
    }
    void TearDown() override {
        // The refusals showed notices: let them fade away.
        while (test_running_timers() > 0)
            test_fire_timers();
        // The preference table is global and outlives the fixture, so the value set for these
        // tests is put back.
        g_pref_A[kPrefHelperApplications] = 0;
        test_script_dialogs(true);
        TempHome::TearDown();
    }
    std::string pictures;
};

TEST_F(FileChoosingTest, OnlyDocumentsAndPicturesInsideTheFolderAreOpened) {
    write_text_file(pictures + "/menu.pdf", "%PDF-1.4");
    write_text_file(pictures + "/run.sh", "#!/bin/sh\n");
    write_text_file(pictures + "/tool.jpg", "x");
    ::chmod((pictures + "/tool.jpg").c_str(), 0755); // executable, whatever its name
    write_text_file(home + "/outside.pdf", "%PDF-1.4");
    ::symlink((home + "/outside.pdf").c_str(), (pictures + "/link.pdf").c_str());

    // This accepted open is the baseline: the list of desktop opens holds one entry, and every
    // refusal below must leave it at one.
    open_with_application("menu.pdf", 8);
    ASSERT_EQ(test_desktop_opens().size(), 1u);
    EXPECT_EQ(file_name_of(test_desktop_opens()[0]), "menu.pdf");
    // Each name fails for its own reason: run.sh is neither a document nor a picture, tool.jpg has
    // its execute bits set, link.pdf is a symbolic link to a file outside, ../outside.pdf climbs
    // out of the folder, and none.pdf does not exist.
    for (const char* refused : {"run.sh", "tool.jpg", "link.pdf", "../outside.pdf", "none.pdf"})
        open_with_application(refused, 8);
    EXPECT_EQ(test_desktop_opens().size(), 1u);

    // An empty name is tried while the preference is still on. Then the preference goes off, and
    // even menu.pdf, which opened above, is refused.
    open_with_application("", 8);
    g_pref_A[kPrefHelperApplications] = 0;
    open_with_application("menu.pdf", 8);
    EXPECT_EQ(test_desktop_opens().size(), 1u);
}

TEST_F(FileChoosingTest, ChosenPictureIsCopiedUnlessCancelled) {
    // No panel answer has been queued yet, and that counts as a cancelled dialog: the result is an
    // empty name, but the dialog was still asked.
    EXPECT_EQ(CopyFileToFolder(8), ""); // cancelled
    EXPECT_EQ(test_asked_dialogs().back().title, "Open Image file");
    write_text_file(home + "/logo.png", "png bytes");
    test_push_panel_answer(home + "/logo.png");
    EXPECT_EQ(copy_picture_file("", 8), "logo.png");
    EXPECT_EQ(read_text_file(pictures + "/logo.png"), "png bytes");
    // A file of that name already there is kept.
    write_text_file(home + "/other/logo.png", "new bytes");
    test_push_panel_answer(home + "/other/logo.png");
    // The name comes back although nothing was copied, so the result alone does not tell a caller
    // whether the old picture or the new one is in the folder.
    EXPECT_EQ(CopyFileToFolder(8), "logo.png");
    EXPECT_EQ(read_text_file(pictures + "/logo.png"), "png bytes");
}

TEST_F(FileChoosingTest, AliasFileRoundTripAndTrust) {
    std::string folder = "untouched";
    // With no alias stored the call fails and must leave the caller's string alone; the marker
    // text would show any write to it.
    EXPECT_NE(RetrieveLocationFromAliasFile(folder), 0);
    EXPECT_EQ(folder, "untouched");

    std::string located = home + "/Elsewhere";
    ASSERT_EQ(make_folder(located), 0);
    ASSERT_EQ(StashLocationAsAliasFile(located), 0);
    ASSERT_EQ(RetrieveLocationFromAliasFile(folder), 0);
    EXPECT_EQ(folder, located);

    // A folder that went away does not resolve.
    ::rmdir(located.c_str());
    // The marker is set again because the successful read above left the located path in folder,
    // which would hide a wrong write here.
    folder = "untouched";
    EXPECT_NE(RetrieveLocationFromAliasFile(folder), 0);
    EXPECT_EQ(folder, "untouched");
}

// Another account's alias in the shared folder (only checkable where we may change owners).
TEST_F(FileChoosingTest, AnotherAccountsAliasIsTrustedOnlyWhenSealedAndNamingOurDatabase) {
    // Only the superuser can give a file to another account, so the test is skipped for ordinary
    // users rather than failed.
    if (::getuid() != 0) GTEST_SKIP() << "needs to give files to another account";
    constexpr uid_t kOther = 65534;
    std::string located = home + "/Elsewhere";
    std::string db = located + "/Lorvik Database";
    ASSERT_EQ(make_folder(located), 0);
    ASSERT_EQ(make_folder(db), 0);
    std::string alias = shared + "/" + kAliasFileName;
    // One row for each rule. 0664 adds the group's write bit and 0646 the write bit for others,
    // and either is enough to refuse the alias. The last row keeps the good mode 0644 and changes
    // only who owns the database.
    struct Case {
        const char* what;
        mode_t mode;
        bool database_of_a_stranger; // the named database belongs to no group of ours
        bool trusted;
    } cases[] = {
        {"sealed, our database", 0644, false, true},
        {"its group may write it", 0664, false, false},
        {"others may write it", 0646, false, false},
        {"names a stranger's database", 0644, true, false},
    };
    for (const Case& c : cases) {
        // The alias is written anew in each round, since the round ends by removing it, and only
        // then given its foreign owner and mode.
        ASSERT_EQ(StashLocationAsAliasFile(located), 0);
        ASSERT_EQ(::chown(alias.c_str(), kOther, kOther), 0);
        ASSERT_EQ(::chmod(alias.c_str(), c.mode), 0);
        // The owner of the database is set in every round, not just for the stranger's row, so no
        // row depends on the one before it.
        ASSERT_EQ(::chown(db.c_str(), c.database_of_a_stranger ? kOther : 0,
                          c.database_of_a_stranger ? kOther : 0),
                  0);
        std::string folder = "untouched";
        EXPECT_EQ(RetrieveLocationFromAliasFile(folder) == 0, c.trusted) << c.what;
        EXPECT_EQ(folder, c.trusted ? located : "untouched") << c.what;
        ::unlink(alias.c_str());
    }
    ASSERT_EQ(::chown(db.c_str(), 0, 0), 0);

    // Another account's file in a folder that holds no database is a plant.
    ASSERT_EQ(make_folder(home + "/Empty"), 0);
    // This folder does exist, so the refusal below cannot be put down to a path that fails to
    // resolve.
    ASSERT_EQ(StashLocationAsAliasFile(home + "/Empty"), 0);
    ASSERT_EQ(::chown(alias.c_str(), kOther, kOther), 0);
    std::string folder;
    EXPECT_NE(RetrieveLocationFromAliasFile(folder), 0);
}

TEST_F(FileChoosingTest, UnreplaceableSharedAliasLeavesTheAccountItsOwn) {
    // Something in the shared folder that this account cannot replace.
    std::string alias = shared + "/" + kAliasFileName;
    // A directory is put where the alias file should go, and a plain file cannot take its place.
    // Storing must still report success, with the alias written under the account's own
    // preferences instead.
    ASSERT_EQ(make_folder(alias), 0);
    std::string located = home + "/Elsewhere";
    ASSERT_EQ(make_folder(located), 0);
    ASSERT_EQ(StashLocationAsAliasFile(located), 0);
    EXPECT_TRUE(is_regular_file(preferences + "/Lorvik_Prefs/" + kAliasFileName));
    std::string folder;
    ASSERT_EQ(RetrieveLocationFromAliasFile(folder), 0);
    EXPECT_EQ(folder, located);

    // The account's own alias is read before the shared one.
    ::rmdir(alias.c_str());
    std::string other = home + "/Other";
    ASSERT_EQ(make_folder(other), 0);
    // The shared alias is now a readable file naming a folder that exists. Had it been read first,
    // the answer would be other, so getting located proves the order.
    write_text_file(alias, other + "\n");
    ASSERT_EQ(RetrieveLocationFromAliasFile(folder), 0);
    EXPECT_EQ(folder, located);
}

} // namespace
