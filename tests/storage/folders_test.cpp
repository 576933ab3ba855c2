/*
 * Checks the table of numbered folders that the storage code works through: how it is built, found
 * again, redirected for a station, listed and swept. MakeFolderRefs fills the slots from a start
 * folder and creates what is missing, so the tests call it before they use a slot. MakeMUFolder
 * then points single slots at folders of one station, and ConvertLorvikFiles fills slots from 40
 * up from an older database without writing to it. A slot whose folder could not be had keeps an
 * empty path, and file calls through it fail.
 */
#include "platform/files.h"
#include "platform/testing_gui.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "support/fixture.h"

#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
namespace fs = std::filesystem;

namespace {

using Folders = TempHome;

// Every folder under `root` with its modification time in nanoseconds.
std::map<std::string, long long> folder_times(const std::string& root) {
    // Adding or removing an entry changes the time of the folder that holds it, so two equal maps
    // mean that no folder was made or removed between them.
    std::map<std::string, long long> out;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_directory()) continue;
        struct stat st;
        ::stat(e.path().c_str(), &st);
        // Whole seconds would be too coarse: two builds in one test can fall within the same
        // second.
        out[e.path().string()] = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    }
    return out;
}

} // namespace

TEST_F(Folders, FirstStartBuildsTheWholeTreeAndASecondMakesNothing) {
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    const std::map<int, std::string> slots = {
        {0, documents},
        {1, database},
        {3, database + "/data/backups"},
        {4, database + "/data/contacts"},
        {5, database + "/data/default"},
        {6, database + "/data/icons"},
        {7, database + "/data/items"},
        {8, database + "/data/pictures"},
        {11, database + "/data/text"},
        {12, database + "/data/timeclock"},
        {14, database + "/data/sales/history"},
        {15, database + "/data/sales/current"},
        {16, database + "/data/sales/gc"},
        {17, database + "/data/sales/sessions"},
        {18, database + "/data/sales/current/_completed"},
        {19, database + "/data/sales/current/_que"},
        {20, database + "/data/sales/current/_active"},
        {21, database + "/data/sales/current/totals"},
        {22, database + "/data/default/deleted"},
        {23, database + "/data/default/index"},
        {24, preferences + "/Lorvik_Prefs"},
        {25, database + "/data/sales/current/vuskdata"},
        {27, database + "/data/sales/current"},
    };
    // Slots that are not in the map must stay empty. The resources folder is left out, since its
    // path does not belong to the expected tree.
    for (int n = 0; n < kFolderSlots; ++n) {
        auto it = slots.find(n);
        if (it != slots.end()) {
            EXPECT_EQ(folder_path(n), it->second) << n;
            EXPECT_TRUE(is_folder(folder_path(n))) << n;
        } else if (n != kResourcesFolder) {
            EXPECT_EQ(folder_path(n), "") << n;
        }
    }
    EXPECT_EQ(gFolderRefs_A[1].name, "Lorvik Database");

    // The second build runs on a complete tree, so an unchanged time on each folder proves that it
    // wrote nothing.
    auto before = folder_times(home);
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    EXPECT_EQ(folder_times(home), before);

    // A deleted folder comes back, and nothing else changes.
    fs::remove(database + "/data/sales/current/_que");
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    EXPECT_TRUE(is_folder(database + "/data/sales/current/_que"));
    auto after = folder_times(home);
    // The remade folder is new and its parent gained an entry, so the times of these two may
    // differ. They are taken out of both maps before the rest is compared.
    after.erase(database + "/data/sales/current");
    after.erase(database + "/data/sales/current/_que");
    before.erase(database + "/data/sales/current");
    before.erase(database + "/data/sales/current/_que");
    EXPECT_EQ(after, before);
}

TEST_F(Folders, StartFoldersAndFoldersFoundInOtherCase) {
    // With no database under the documents folder, a match can only come from the desktop.
    fs::remove_all(database);
    fs::create_directories(desktop + "/LORVIK DATABASE/DATA/Items");
    ASSERT_EQ(MakeFolderRefs(kStartDesktop), 0);
    EXPECT_EQ(folder_path(1), desktop + "/LORVIK DATABASE");
    EXPECT_EQ(folder_path(7), desktop + "/LORVIK DATABASE/DATA/Items");
    // The lookup ignores case and answers with the start folder in which it found the name, or 0
    // when it is not there.
    EXPECT_EQ(GetRefToFolder("lorvik database", kStartDesktop), kStartDesktop);
    EXPECT_EQ(GetRefToFolder("Lorvik Database", kStartDocuments), 0);

    // The shared folder has no database yet, so one is made with the standard spelling.
    ASSERT_EQ(MakeFolderRefs(kStartShared), 0);
    EXPECT_EQ(folder_path(1), shared + "/Lorvik Database");
}

TEST_F(Folders, AFailedDatabaseFolderStopsTheBuildWithNothingReachable) {
    fs::remove_all(database);
    // A plain file takes the name, so the folder can be neither found nor made.
    write_text_file(database, "a file where the folder should be");
    EXPECT_NE(MakeFolderRefs(kStartDocuments), 0);
    for (int n = 1; n < kFolderSlots; ++n) {
        if (n != kResourcesFolder) {
            EXPECT_EQ(folder_path(n), "") << n;
        }
    }
    std::string path;
    // An empty slot and the numbers -1 and 121 give the same error, so a caller needs no range
    // check of its own.
    EXPECT_EQ(folder_file_path(7, "ITEM", path), kNoFolderErr);
    EXPECT_EQ(folder_file_path(-1, "ITEM", path), kNoFolderErr);
    EXPECT_EQ(folder_file_path(121, "ITEM", path), kNoFolderErr);
}

TEST_F(Folders, MultiUserStationsKeepOrdersApartAndShareTheCounter) {
    // The order matters: MakeFolderRefs sets slot 24 from the preferences folder and points 15 and
    // 20 at the shared database. Only after that can MakeMUFolder move them below slot 24; a later
    // build would put the shared paths back.
    auto station = [&](const std::string& prefs) {
        set_special_folder(SpecialFolder::Preferences, prefs);
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        assign_folders();
        MakeMUFolder("orders", 20, 24);
        MakeMUFolder("session", 15, 24);
        MakeMUFolder("remote", 28, 24);
    };
    station(home + "/StationA");
    EXPECT_EQ(folder_path(20), home + "/StationA/Lorvik_Prefs/orders");
    EXPECT_EQ(folder_path(15), home + "/StationA/Lorvik_Prefs/session");
    EXPECT_EQ(folder_path(28), home + "/StationA/Lorvik_Prefs/remote");
    CFIndexClear(5);
    CFIndexSet(5, 1, "order of A");
    // The order goes to the station's own folder, while the counter goes through slot 27, which
    // stays on the shared database.
    ASSERT_EQ(save_list(5, "Sale-00001", g_orderfolder), 0);
    CFIndexSet(9, 1, " 2");
    ASSERT_EQ(save_list(9, "DB Orders", 27), 0);

    station(home + "/StationB");
    EXPECT_NE(open_list(g_orderfolder, 5, "Sale-00001"), 0);
    ASSERT_EQ(open_list(27, 9, "DB Orders"), 0);
    EXPECT_EQ(CFIndexGet(9, 1), " 2");
    EXPECT_EQ(folder_path(27), database + "/data/sales/current");

    // A station folder that cannot be made leaves its slot unusable, not the shared folder.
    write_text_file(home + "/StationB/Lorvik_Prefs/blocked", "x");
    // A plain file of that name stands in the way. Falling back to the shared folder would mix
    // this station's orders with the others'.
    MakeMUFolder("blocked", 20, 24);
    EXPECT_EQ(folder_path(20), "");
    EXPECT_NE(save_list(5, "Sale-00002", 20), 0);
    EXPECT_FALSE(path_exists(database + "/data/sales/current/_active/Sale-00002"));
}

TEST_F(Folders, ListingSkipsHiddenFilesAndFolders) {
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    std::string items = folder_path(7);
    write_text_file(items + "/ITEM-2", "x");
    write_text_file(items + "/.DS_Store", "x");
    write_text_file(items + "/item-1", "x");
    // The name on disk does not start with a dot, so the file is listed, and %2E is shown as the
    // dot it stands for.
    write_text_file(items + "/%2Edotted key", "x");
    fs::create_directories(items + "/sub");
    clear_folder_listing();
    EXPECT_EQ(IterateFolder(items), 0);
    ASSERT_EQ(g_items, 3);
    // The order ignores case: item-1 comes before ITEM-2, although capitals sort first by
    // character code. The ref keeps the path as it is on disk.
    EXPECT_EQ(g_folder_listing[0].name, ".dotted key");
    EXPECT_EQ(g_folder_listing[1].name, "item-1");
    EXPECT_EQ(g_folder_listing[2].name, "ITEM-2");
    EXPECT_EQ(g_folder_listing[2].ref, items + "/ITEM-2");
    EXPECT_EQ(FullNameFromFSRef(items + "/%2Edotted key"), ".dotted key");
    EXPECT_NE(IterateFolder(items + "/missing"), 0);
    // A folder that cannot be read leaves the earlier listing as it was.
    EXPECT_EQ(g_items, 3);
}

TEST_F(Folders, PathHelpers) {
    std::vector<std::string> items;
    // Parts that are empty or only blank are dropped, but a blank after a name stays: five parts
    // between colons leave a, "b " and c.
    EXPECT_EQ(FSExtractPathItems(":a::b : :c:", items), 3);
    EXPECT_EQ(items, (std::vector<std::string>{"a", "b ", "c"}));
    std::string many;
    for (int i = 0; i < 127; ++i)
        many += "x:";
    // A path of 127 parts is refused with -1.
    EXPECT_EQ(FSExtractPathItems(many, items), -1);

    std::string made;
    ASSERT_EQ(FSRFolder("one:two", home, made), 0);
    EXPECT_EQ(made, home + "/one/two");
    // With no path and no parent, the folder type alone decides the result.
    ASSERT_EQ(FSRFolder("", "", made, kDesktopFolderType), 0);
    EXPECT_EQ(made, desktop);

    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    write_text_file(folder_path(5) + "/Preferences", "x");
    std::string found;
    // The lookup ignores case but returns the spelling on disk, which later calls need where file
    // names are case-sensitive.
    EXPECT_EQ(WDRefNumToFSSpec("preferences", 5, found), 0);
    EXPECT_EQ(found, folder_path(5) + "/Preferences");
    EXPECT_EQ(WDRefNumToFSSpec("missing", 5, found), kFileNotFound);
    EXPECT_EQ(FSRFileInsideFolder("PREFERENCES", folder_path(5), found), 0);
    // Unlike the lookups above, this one succeeds for a file that does not exist yet and returns
    // the path it would have.
    EXPECT_EQ(FSFileInsideFolder("new", folder_path(5), found), 0);
    EXPECT_EQ(found, folder_path(5) + "/new");
}

TEST_F(Folders, OlderDatabaseMapping) {
    // Scripted answers stand in for the folder dialog; each pushed answer serves one call.
    test_script_dialogs(true);
    test_push_panel_answer(""); // cancelled
    EXPECT_EQ(ConvertLorvikFiles(), kUserCanceledErr);
    EXPECT_EQ(folder_path(40), "");

    // The older database is only read: folders it lacks stay unusable and none is made.
    std::string older = home + "/Old Database";
    fs::create_directories(older + "/data/Items");
    fs::create_directories(older + "/data/sales/current/_posted");
    fs::create_directories(older + "/data/purchases/current/2011");
    test_push_panel_answer(older);
    EXPECT_EQ(ConvertLorvikFiles(), 0);
    EXPECT_EQ(folder_path(40), older);
    EXPECT_EQ(folder_path(44), older + "/data/Items");
    EXPECT_EQ(folder_path(50), older + "/data/sales/current");
    EXPECT_EQ(folder_path(53), older + "/data/sales/current/_posted");
    EXPECT_EQ(folder_path(59), older + "/data/purchases/current/2011");
    EXPECT_EQ(folder_path(58), "");
    EXPECT_EQ(folder_path(41), "");
    EXPECT_EQ(folder_path(43), "");
    EXPECT_FALSE(fs::exists(older + "/data/contacts"));

    // Without "current" the posted sales come from "2005"; without "data" nothing is mapped.
    fs::remove_all(older + "/data/sales/current");
    // The mapping runs again over the same slots, so 53 must change from the folder just removed
    // to this one.
    fs::create_directories(older + "/data/sales/2005/_posted");
    test_push_panel_answer(older);
    EXPECT_EQ(ConvertLorvikFiles(), 0);
    EXPECT_EQ(folder_path(53), older + "/data/sales/2005/_posted");
    std::string bare = home + "/Bare";
    fs::create_directories(bare);
    test_push_panel_answer(bare);
    EXPECT_NE(ConvertLorvikFiles(), 0);
    test_script_dialogs(false);
    // Even the failed mapping must leave the chosen folder untouched.
    EXPECT_TRUE(fs::is_empty(bare));
}

TEST_F(Folders, StartUpRemovesOnlyThisStationsStaleTemporaries) {
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    // A process of this station that has gone.
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    // _exit ends the child without running the test framework's exit code. Once the parent has
    // waited for it, its number belongs to no running process.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    // A temporary's name carries the station and the process that wrote it, which is how the sweep
    // tells a leftover from a file still being written.
    auto temporary = [](const std::string& tag, long pid) {
        return ".Sale-00001.tmp." + tag + "." + std::to_string(pid) + ".3f1";
    };
    const std::string orders = folder_path(20), items = folder_path(7);
    const std::string killed = orders + "/" + temporary(station_tag(), gone);
    const std::string killed_item = items + "/" + temporary(station_tag(), gone);
    const std::vector<std::string> kept = {
        orders + "/" + temporary(station_tag(), ::getpid()), // a live writer of this station
        orders + "/" + temporary("other-station", gone),     // another station's
        orders + "/.Sale-00001.lock",
        orders + "/.Sale-00002.damaged",
        orders + "/Sale-00001",
    };
    for (const auto& p : kept)
        write_text_file(p, "x");
    write_text_file(killed, "whole copy of an order");
    write_text_file(killed_item, "x");

    // This build starts the sweep, which is then brought to its end so that the checks see its
    // final result.
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    finish_stale_sweep();
    EXPECT_FALSE(path_exists(killed));
    EXPECT_FALSE(path_exists(killed_item));
    for (const auto& p : kept)
        EXPECT_TRUE(path_exists(p)) << p;
}

// A name on disk is usually limited to 255 bytes. A dot, the 250 characters of the key and ".tmp."
// already make 256, so the temporary cannot carry the whole key.
TEST_F(Folders, TemporariesOfLongNamesStillFit) {
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    std::string key(250, 'K');
    CFIndexClear(1);
    CFIndexSet(1, 1, key);
    ASSERT_EQ(save_list(1, key, 7), 0);
    // Cleared so that the key must come back from the file.
    CFIndexClear(1);
    ASSERT_EQ(open_list(7, 1, key), 0);
    EXPECT_EQ(CFIndexGet(1, 1), key);
}
