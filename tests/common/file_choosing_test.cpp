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

class FileChoosingTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        test_script_dialogs(true);
        g_pref_A[193] = 1;
        pictures = folder_path(8);
        ASSERT_FALSE(pictures.empty());
    }
    void TearDown() override {
        // The refusals showed notices: let them fade away.
        while (test_running_timers() > 0)
            test_fire_timers();
        g_pref_A[193] = 0;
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

    open_with_application("menu.pdf", 8);
    ASSERT_EQ(test_desktop_opens().size(), 1u);
    EXPECT_EQ(file_name_of(test_desktop_opens()[0]), "menu.pdf");
    for (const char* refused : {"run.sh", "tool.jpg", "link.pdf", "../outside.pdf", "none.pdf"})
        open_with_application(refused, 8);
    EXPECT_EQ(test_desktop_opens().size(), 1u);

    open_with_application("", 8);
    g_pref_A[193] = 0;
    open_with_application("menu.pdf", 8);
    EXPECT_EQ(test_desktop_opens().size(), 1u);
}

TEST_F(FileChoosingTest, ChosenPictureIsCopiedUnlessCancelled) {
    EXPECT_EQ(CopyFileToFolder(8), ""); // cancelled
    EXPECT_EQ(test_asked_dialogs().back().title, "Open Image file");
    write_text_file(home + "/logo.png", "png bytes");
    test_push_panel_answer(home + "/logo.png");
    EXPECT_EQ(copy_picture_file("", 8), "logo.png");
    EXPECT_EQ(read_text_file(pictures + "/logo.png"), "png bytes");
    // A file of that name already there is kept.
    write_text_file(home + "/other/logo.png", "new bytes");
    test_push_panel_answer(home + "/other/logo.png");
    EXPECT_EQ(CopyFileToFolder(8), "logo.png");
    EXPECT_EQ(read_text_file(pictures + "/logo.png"), "png bytes");
}

TEST_F(FileChoosingTest, AliasFileRoundTripAndTrust) {
    std::string folder = "untouched";
    EXPECT_NE(RetrieveLocationFromAliasFile(folder), 0);
    EXPECT_EQ(folder, "untouched");

    std::string located = home + "/Elsewhere";
    ASSERT_EQ(make_folder(located), 0);
    ASSERT_EQ(StashLocationAsAliasFile(located), 0);
    ASSERT_EQ(RetrieveLocationFromAliasFile(folder), 0);
    EXPECT_EQ(folder, located);

    // A folder that went away does not resolve.
    ::rmdir(located.c_str());
    folder = "untouched";
    EXPECT_NE(RetrieveLocationFromAliasFile(folder), 0);
    EXPECT_EQ(folder, "untouched");

    // A file someone else owns is not trusted (only checkable where we may change owners).
    ASSERT_EQ(make_folder(located), 0);
    ASSERT_EQ(StashLocationAsAliasFile(located), 0);
    std::string alias = shared + "/" + kAliasFileName;
    if (::getuid() == 0 && ::chown(alias.c_str(), 65534, 65534) == 0) {
        EXPECT_NE(RetrieveLocationFromAliasFile(folder), 0);
    }
}

} // namespace
