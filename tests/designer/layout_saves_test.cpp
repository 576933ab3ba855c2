// Two stations saving one layout: each keeps the other's saved cells, a cell changed by both is
// ours with theirs kept in the backup folder, labels merge by entry, a failed replace leaves the
// file as it was, and a layer that shows another record writes nothing.
#include "designer_fixture.h"

#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/layout_saves.h"

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

using namespace platform;
using namespace designer_test;

namespace {

constexpr const char* kScreenFile = "DB Layout";
constexpr int kItems = kItemsTab;
constexpr int kItemControls = kItemsTab + kControlLayerOffset;

class LayoutSaves : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        // The stored items layout: cells 1-20 of both layers.
        for (int c = 1; c <= 20; ++c) {
            place(c, kItems, 10 * c, 10, 10 * c + 8, 90);
            place(c, kItemControls, 10 * c, 100, 10 * c + 8, 190);
        }
        ASSERT_EQ(put_layout_record(kItems, kItems, kScreenFile), 0);
        ASSERT_EQ(put_layout_record(kItemControls, kItemControls, kScreenFile), 0);
        read_items();
        front(kItemsWindow);
        gAT = kItems;
        test_clear_asked_dialogs();
    }
    static void read_items() { get_layout_record(kItems, kItems, kScreenFile, 0); }
    std::string path() const { return database + "/data/default/" + kScreenFile; }
    // The stored rectangle top of a cell of record r.
    int stored_top(int record, int cell) {
        get_layout_record(150, record, kScreenFile, 0);
        return cell_at(cell, 0, 150);
    }
    // Runs `work` in a second process (another station) and waits for it to succeed.
    static void other_station(const std::function<bool()>& work) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) ::_exit(work() ? 0 : 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    static std::vector<std::string> backups(const std::string& dir) {
        std::vector<std::string> names;
        for (const FolderEntry& e : list_folder(dir))
            if (e.name.rfind("Layout ", 0) == 0) names.push_back(e.name);
        return names;
    }
};

TEST_F(LayoutSaves, TwoStationsSavingDifferentCellsKeepBoth) {
    constexpr int kRounds = 15;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        read_items();
        for (int k = 1; k <= kRounds; ++k) {
            cell_at(5, 0, kItems) = int16_t(500 + k);
            cell_at(6, 0, kItemControls) = int16_t(600 + k);
            if (save_layout_pair(kItems, kItems, kScreenFile, 0, true) != 0) ::_exit(1);
        }
        ::_exit(0);
    }
    for (int k = 1; k <= kRounds; ++k) {
        cell_at(7, 0, kItems) = int16_t(700 + k);
        ASSERT_EQ(write_layout(0, kItems), 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(stored_top(kItems, 5), 500 + kRounds);
    EXPECT_EQ(stored_top(kItems, 7), 700 + kRounds);
    EXPECT_EQ(stored_top(kItemControls, 6), 600 + kRounds);
    EXPECT_EQ(stored_top(kItems, 9), 90); // untouched by both
    // Nothing clashed: no notice, no backup.
    EXPECT_TRUE(test_asked_dialogs().empty());
    EXPECT_TRUE(backups(database + "/data/backups").empty());
}

TEST_F(LayoutSaves, OneCellChangedByBothIsOursWithTheirsInTheBackupFolder) {
    other_station([] {
        read_items();
        cell_at(5, 0, kItems) = 555;
        cell_at(8, 3, kItemControls) = 888; // theirs alone: kept
        return save_layout_pair(kItems, kItems, kScreenFile, 0, true) == 0;
    });
    cell_at(5, 0, kItems) = 55;
    ASSERT_EQ(write_layout(0, kItems), 0);
    EXPECT_EQ(stored_top(kItems, 5), 55);
    get_layout_record(150, kItems, kScreenFile, 0);
    EXPECT_EQ(cell_at(8, 3, 160), 888);
    // The merged pair is what this station shows now.
    EXPECT_EQ(cell_at(8, 3, kItemControls), 888);
    EXPECT_EQ(cell_at(5, 0, kItems), 55);

    const std::vector<std::string> kept = backups(database + "/data/backups");
    ASSERT_EQ(kept.size(), 1u);
    std::string bytes;
    ASSERT_EQ(read_whole_file(database + "/data/backups/" + kept[0], bytes), 0);
    ASSERT_EQ(bytes.size(), size_t(2 * kLayoutRecordBytes));
    ASSERT_EQ(get_layout_record_at(150, 0, database + "/data/backups/" + kept[0]), 0);
    EXPECT_EQ(cell_at(5, 0, 150), 555); // the other station's pair as it was stored

    ASSERT_EQ(test_asked_dialogs().size(), 1u);
    const AskedDialog& notice = test_asked_dialogs()[0];
    EXPECT_NE(notice.text.find("fields 5"), std::string::npos) << notice.text;
    EXPECT_NE(notice.text.find(kept[0]), std::string::npos) << notice.text;
}

TEST_F(LayoutSaves, LabelsAndReportNamesMergeByEntry) {
    ASSERT_EQ(open_field_names(kItems), 0);
    ASSERT_EQ(save_field_names(kItems), 0); // the names file exists, read by both
    ASSERT_EQ(open_field_names(kItems), 0);
    ASSERT_EQ(open_report_names(), 0);
    other_station([] {
        set_field_label(3, kItems, "Maker");
        g_reportname_A[4] = "Their report";
        return save_field_names(kItems) == 0;
    });
    set_field_label(4, kItems, "Shelf");
    g_reportname_A[5] = "Our report";
    ASSERT_EQ(save_field_names(kItems), 0);
    EXPECT_EQ(field_label(3, kItems), "Maker"); // shown as stored
    EXPECT_EQ(g_reportname_A[4], "Their report");
    set_field_label(3, kItems, "");
    set_field_label(4, kItems, "");
    ASSERT_EQ(open_field_names(kItems), 0);
    EXPECT_EQ(field_label(3, kItems), "Maker");
    EXPECT_EQ(field_label(4, kItems), "Shelf");
    g_reportname_A[4] = g_reportname_A[5] = "";
    ASSERT_EQ(open_report_names(), 0);
    EXPECT_EQ(g_reportname_A[4], "Their report");
    EXPECT_EQ(g_reportname_A[5], "Our report");
}

TEST_F(LayoutSaves, AFailedReplaceLeavesTheFileAndTheLayersAsTheyWere) {
    std::string before;
    ASSERT_EQ(read_whole_file(path(), before), 0);
    other_station([] {
        read_items();
        cell_at(9, 0, kItems) = 999;
        return save_layout_pair(kItems, kItems, kScreenFile, 0, true) == 0;
    });
    ASSERT_EQ(read_whole_file(path(), before), 0);
    cell_at(5, 0, kItems) = 55;
    test_reset_durable_steps();
    test_fail_at_durable_step(1, kDiskFullErr);
    EXPECT_EQ(write_layout(0, kItems), kDiskFullErr);
    test_reset_durable_steps();
    std::string after;
    ASSERT_EQ(read_whole_file(path(), after), 0);
    EXPECT_TRUE(after == before);
    EXPECT_EQ(cell_at(9, 0, kItems), 90); // the other station's cell was not taken in
    EXPECT_EQ(cell_at(5, 0, kItems), 55);
    // The next save goes through and merges both.
    ASSERT_EQ(write_layout(0, kItems), 0);
    EXPECT_EQ(stored_top(kItems, 9), 999);
    EXPECT_EQ(stored_top(kItems, 5), 55);
}

TEST_F(LayoutSaves, ALayerShowingAnotherRecordWritesNothing) {
    // The home window's layer took the customer window's layout (record 2).
    get_layout_record(kHomeWindow, kContactsTab, kScreenFile, 0);
    front(kHomeWindow);
    gAT = kHomeWindow;
    std::string before;
    ASSERT_EQ(read_whole_file(path(), before), 0);
    EXPECT_EQ(write_layout(0, kHomeWindow), kLayoutOtherRecordErr);
    std::string after;
    ASSERT_EQ(read_whole_file(path(), after), 0);
    EXPECT_TRUE(after == before);
    ASSERT_EQ(test_asked_dialogs().size(), 1u);
    EXPECT_EQ(test_asked_dialogs()[0].title, "The layout was not saved");
    // Once it reads its own record again it saves there.
    get_layout_record(kHomeWindow, kHomeWindow, kScreenFile, 0);
    EXPECT_EQ(write_layout(0, kHomeWindow), 0);
}

} // namespace
