// Layouts from the layout server: the form check every outside layout file passes before it
// reaches the cell tables, the address and name rules, the default names, and applying a
// fetched layout (the fetch itself is the downloads' own).
#include "designer_fixture.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/open_order.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/layout_download.h"
#include "platform/prefs.h"
#include "platform/testing_gui.h"
#include "shell/commands.h"
#include "storage/cell_tables.h"
#include "storage/folders.h"
#include "storage/layout_records.h"

#include <filesystem>

using namespace designer_test;

namespace {

// Dialogs are scripted: tests push the answers beforehand, and the alerts that were asked are
// recorded for last_alert. Layout files are built in memory by layout_pair and put in the download
// folder by fetched, as if a download had just finished, so no test needs a server for them.
class LayoutDownloadTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        platform::test_script_dialogs(true);
        // Drops alerts recorded earlier, since last_alert would otherwise report one from another
        // test.
        platform::test_clear_asked_dialogs();
        gAT = kItemsTab;
    }
    // A layout pair whose cell 1 is at (top, 40, top + 20, 240) on both layers, its markers in
    // the machine's order or swapped.
    static std::string layout_pair(int top, bool swap = false) {
        // Building a pair has side effects: it moves cell 1 on layers 60 and 70 and overwrites
        // gLayout. The item layers are not touched, so tests can place cells there first and still
        // expect them unchanged afterwards.
        std::string bytes;
        for (int layer : {60, 70}) {
            place(1, layer, top, 40, top + 20, 240);
            pack_layout_data(layer);
            std::string record(reinterpret_cast<const char*>(gLayout.data()), kLayoutRecordBytes);
            // Exchanges the two bytes of each 16-bit word, marker included, as a machine of the
            // other byte order would have written the record.
            if (swap)
                for (size_t k = 0; k + 1 < record.size(); k += 2)
                    std::swap(record[k], record[k + 1]);
            bytes += record;
        }
        return bytes;
    }
    std::string fetched(const std::string& name, const std::string& bytes) {
        const std::string path = folder_path(kLayoutDownloadFolder) + "/" + name;
        write_text_file(path, bytes);
        return path;
    }
    // Only the latest alert counts, and the result is an empty string when none was asked.
    static std::string last_alert() {
        const auto& asked = platform::test_asked_dialogs();
        return asked.empty() ? std::string() : asked.back().title;
    }
};

TEST_F(LayoutDownloadTest, OnlyAPairOfMarkedRecordsIsALayout) {
    const std::string good = layout_pair(10);
    std::string bad_first = good, bad_second = good;
    // The marker's index counts 16-bit words, so it is doubled to get a byte offset. One copy is
    // damaged in the first byte of record 0's marker, the other in the second byte of record 1's,
    // which shows that both records and both bytes are checked.
    bad_first[2 * kByteOrderWord] = 0;
    bad_second[kLayoutRecordBytes + 2 * kByteOrderWord + 1] = 7;
    const struct {
        const char* what;
        std::string bytes;
        int result;
    } cases[] = {
        {"a pair", good, kLayoutFileOk},
        {"a swapped pair", layout_pair(10, true), kLayoutFileOk},
        {"10,003 bytes", good.substr(0, 10003), kLayoutFileWrongSize},
        {"10,005 bytes", good + "x", kLayoutFileWrongSize},
        {"three records", good + good.substr(0, kLayoutRecordBytes), kLayoutFileWrongSize},
        {"empty", "", kLayoutFileWrongSize},
        {"an HTML page", "<html><body>Not found</body></html>", kLayoutFileWrongSize},
        {"no marker in record 0", bad_first, kLayoutFileBadMarker},
        {"no marker in record 1", bad_second, kLayoutFileBadMarker},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The check in memory and the check on a file must agree on each case. The file is written
        // over each time round.
        EXPECT_EQ(check_layout_bytes(c.bytes), c.result);
        EXPECT_EQ(check_layout_file(fetched("case", c.bytes)), c.result);
    }
    // A file that cannot be read has its own result, apart from one with the wrong size.
    EXPECT_EQ(check_layout_file(folder_path(kLayoutDownloadFolder) + "/none"),
              kLayoutFileUnreadable);
}

TEST_F(LayoutDownloadTest, AFetchedLayoutIsReadOnlyWhenItChecksOut) {
    // A known position on the real layer, so that any write by the refused file would show.
    place(1, kItemsLayer, 300, 300, 320, 400);
    fetched("Bad", layout_pair(10).substr(0, 10003));
    apply_downloaded_layout("Bad");
    EXPECT_EQ(last_alert(), "The downloaded file is not a layout");
    EXPECT_EQ(rect(1, kItemsLayer), platform::make_rect(300, 300, 320, 400));

    fetched("Swapped", layout_pair(50, true));
    apply_downloaded_layout("Swapped");
    // Read without swapping, the top of 50 (0x0032) would come out as 12800 (0x3200). The second
    // record goes to the layer ten above the first.
    EXPECT_EQ(rect(1, kItemsLayer), platform::make_rect(50, 40, 70, 240)); // read swapped
    EXPECT_EQ(rect(1, kItemsLayer + 10), platform::make_rect(50, 40, 70, 240));
}

TEST_F(LayoutDownloadTest, FileOpenRefusesAFileThatIsNotALayout) {
    place(1, kItemsLayer, 300, 300, 320, 400);
    const std::string path = home + "/picture.jpg";
    // The size alone, 20,000 bytes, rules the file out. A file picked by hand passes the same kind
    // of check as a fetched one, but with its own message.
    write_text_file(path, std::string(20000, 'j'));
    // With no name given, OpenLayoutFile takes the path from the file panel, and this is the
    // answer the panel will give.
    platform::test_push_panel_answer(path);
    OpenLayoutFile(kItemsLayer, "", 0);
    EXPECT_EQ(last_alert(), "The file is not a layout");
    EXPECT_EQ(rect(1, kItemsLayer), platform::make_rect(300, 300, 320, 400));
}

TEST_F(LayoutDownloadTest, NamesAndTheServersAddress) {
    std::string address;
    platform::set_pref_text(kLayoutServerKey, "");
    EXPECT_EQ(layout_download_address("LayoutItem", address), kNoLayoutServer);
    // Plain http is treated like no server at all, and the address stays empty.
    platform::set_pref_text(kLayoutServerKey, "http://layouts.test");
    EXPECT_EQ(layout_download_address("LayoutItem", address), kNoLayoutServer);
    EXPECT_EQ(address, "");
    // The slash at the end must not be doubled when "files/" and the name are joined on.
    platform::set_pref_text(kLayoutServerKey, "https://layouts.test/shop/");
    EXPECT_EQ(layout_download_address("_POS01.layout", address), kLayoutAddressOk);
    EXPECT_EQ(address, "https://layouts.test/shop/files/_POS01.layout");
    // Characters with a meaning in an address are escaped. A bare ? or # would end the path early,
    // and a bare % would read as the start of an escape.
    EXPECT_EQ(layout_download_address("My layout?#&%", address), kLayoutAddressOk);
    EXPECT_EQ(address, "https://layouts.test/shop/files/My%20layout%3F%23%26%25");
    // Refused are an empty name, one of 63 characters, and names with a slash or a carriage
    // return. The limit is 62 characters, which the line after the loop accepts.
    for (const std::string& bad : {std::string(), std::string(63, 'a'), std::string("a/b"),
                                   std::string("../x"), std::string("a\rb")})
        EXPECT_EQ(layout_download_address(bad, address), kBadLayoutName) << bad;
    EXPECT_EQ(layout_download_address(std::string(62, 'a'), address), kLayoutAddressOk);
    platform::set_pref_text(kLayoutServerKey, "");
}

TEST_F(LayoutDownloadTest, DefaultNamesByFrontWindow) {
    // The window alone does not decide: the selling window has a different name for each tab, and
    // on the order tab gSM chooses between LayoutPO and LayoutSO. An empty name means there is no
    // default, as for payments in the selling window, though the payments window itself has one.
    const struct {
        int window, tab, mode;
        const char* name;
    } cases[] = {
        {kSellingWindow, kSalesOrderTab, 1, "LayoutPO"},
        {kSellingWindow, kSalesOrderTab, 0, "LayoutSO"},
        {kSellingWindow, kHomeTab, 0, "LayoutSplash"},
        {kSellingWindow, kSeatingTab, 0, "LayoutLocation"},
        {kSellingWindow, kPaymentsTab, 0, ""},
        {kItemsWindow, kItemsTab, 0, "LayoutItem"},
        {kContactsWindow, kContactsTab, 0, "LayoutContact"},
        {kDocumentLayoutWindow, kDocumentLayoutTab, 0, "LayoutPOSReceipt"},
        {kPaymentsWindow, kPaymentsTab, 0, "LayoutPayments"},
        {kHomeWindow, kHomeTab, 0, ""},
    };
    for (const auto& c : cases) {
        gAT = int16_t(c.tab);
        gSM = int16_t(c.mode);
        EXPECT_EQ(default_layout_name(c.window), c.name) << c.window << "/" << c.tab;
    }
    gSM = 0;
}

TEST_F(LayoutDownloadTest, ApplyingInLayoutModeTakesTheUndoCopyFirst) {
    gLM = 1;
    place(1, kItemsLayer, 100, 100, 120, 200);
    save_layoutmode(kItemsLayer, kUndoLayer);  // the copy of the last click
    place(1, kItemsLayer, 150, 100, 170, 200); // an edit since
    // An empty name ends the call before the undo copy is taken, so the copy still shows the cell
    // at 100. With a name, the copy takes in the edit and moves to 150.
    DownloadLayoutApply("");
    EXPECT_EQ(rect(1, kUndoLayer), platform::make_rect(100, 100, 120, 200));
    DownloadLayoutApply("_POS01.layout");
    EXPECT_EQ(rect(1, kUndoLayer), platform::make_rect(150, 100, 170, 200));
    gLM = 0;
}

TEST_F(LayoutDownloadTest, DownloadALayoutBacksUpThePairFirstAndStopsWhenItCannot) {
    front(kItemsWindow);
    place(1, kItemsLayer, 100, 100, 120, 200);
    const std::string backups = folder_path(kBackupFolder);
    // Counts the entries in the backup folder, leaving out names that start with a dot. It needs
    // the folder to exist, so it is not used after the folder is replaced below.
    auto backup_count = [&] {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(backups))
            if (e.path().filename().string()[0] != '.') ++n;
        return n;
    };
    // Answers are pushed before the command runs, in the order the dialogs ask: first the
    // confirmation, then the name. menu_actions then carries out the queued command.
    platform::test_push_button_answer(2);     // "Yes"
    platform::test_push_prompt_answer(2, {}); // "Cancel": the window's default name
    queue_command(kLayoutMenu, kLayoutDownloadLayout);
    menu_actions();
    // One backup is made for the pair. The later steps compare with this count to show that they
    // stopped before backing up.
    EXPECT_EQ(backup_count(), 1);

    // Cancel with no default name for the window fetches nothing and backs up nothing.
    front(kHomeWindow);
    platform::test_push_button_answer(2);
    platform::test_push_prompt_answer(2, {});
    queue_command(kLayoutMenu, kLayoutDownloadLayout);
    menu_actions();
    EXPECT_EQ(backup_count(), 1);

    // A name that would leave its folder is refused before anything happens.
    front(kItemsWindow);
    platform::test_push_button_answer(2);
    platform::test_push_prompt_answer(0, {"../DB Layout"});
    queue_command(kLayoutMenu, kLayoutDownloadLayout);
    menu_actions();
    EXPECT_EQ(last_alert(), "That is not the name of a layout");
    EXPECT_EQ(backup_count(), 1);

    // Without a backup folder the download stops with a message.
    std::filesystem::remove_all(backups);
    // A plain file now holds the folder's name, so the folder can neither be used nor made again.
    // Removing it alone would leave room to create it anew.
    write_text_file(backups, "not a folder");
    platform::test_push_button_answer(2);
    platform::test_push_prompt_answer(2, {});
    queue_command(kLayoutMenu, kLayoutDownloadLayout);
    menu_actions();
    EXPECT_EQ(last_alert(), "The layout could not be backed up");
}

} // namespace
