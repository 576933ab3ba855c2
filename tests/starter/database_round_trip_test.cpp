// The owner's items, exported from the demo café and imported into a freshly installed starter
// database: every field of every record comes back, the unlabelled ones too (the export names
// them by number).
#include "starter_program.h"

#include "common/command_numbers.h"
#include "common/folder_numbers.h"
#include "common/tab_numbers.h"
#include "exchange/file_import.h"
#include "exchange/import_window.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "platform/queued_writes.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"
#include "storage/tab_import.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kScratchList = 6;

class DatabaseRoundTrip : public StarterProgram {
protected:
    // Every item record of the database as stored: id -> fields 1-99.
    static std::map<std::string, std::vector<std::string>> stored_items() {
        std::map<std::string, std::vector<std::string>> items;
        for (const auto& e : platform::list_folder(folder_path(kItemFolder))) {
            if (e.folder || e.name.empty() || e.name[0] == '.') continue;
            const std::string id = platform::db_name_from_file(e.name);
            CFIndexClear(kScratchList);
            if (open_list(kItemFolder, kScratchList, id) != 0) continue;
            std::vector<std::string> fields(100);
            for (int f = 1; f <= 99; ++f)
                fields[size_t(f)] = CFIndexGet(kScratchList, f);
            items[id] = fields;
        }
        return items;
    }
    // A button of a window clicked on its mark or title, as a person aims.
    void click_button(int window, int control) {
        platform::select_window(window);
        const platform::Rect r = platform::control_bounds(window, control);
        platform::test_click(window, std::min(r.left + 20, (r.left + r.right) / 2),
                             (r.top + r.bottom) / 2);
        platform::test_pump_events();
        main_loop_pass();
    }
};

TEST_F(DatabaseRoundTrip, ItemsComeBackFieldByFieldIntoAFreshStarter) {
    start();
    open_drawer();
    // The owner keeps figures the starter's fields did not always name: reorder point and
    // maximum, a product number, and fields of their own (58, 91).
    int n = 0;
    for (const auto& [id, fields] : stored_items()) {
        CFIndexClear(kScratchList);
        ASSERT_EQ(open_list(kItemFolder, kScratchList, id), 0);
        CFIndexSet(kScratchList, 19, std::to_string(2 + n % 5));
        CFIndexSet(kScratchList, 20, std::to_string(20 + n));
        CFIndexSet(kScratchList, 17, "P-" + std::to_string(100 + n / 3));
        CFIndexSet(kScratchList, 58, "shelf " + std::to_string(n % 4));
        CFIndexSet(kScratchList, 91, "note " + id);
        ASSERT_EQ(save_list(kScratchList, id, kItemFolder), 0);
        ++n;
    }
    const auto before = stored_items();
    ASSERT_GE(before.size(), 30u);

    // Database > Items, then Export as the owner does.
    queue_command(kDatabaseMenu, kDatabaseItems);
    passes(4);
    ASSERT_EQ(platform::front_window(), kItemsWindow);
    const std::string exported = home + "/items-export.txt";
    platform::test_push_panel_answer(exported);
    queue_command(kUtilitiesMenu, kUtilitiesExport);
    passes(3);
    ASSERT_TRUE(platform::path_exists(exported));

    // A new till: the program ends, the starter database goes in as installed, and it starts on
    // it with an empty items table.
    namespace fs = std::filesystem;
    const fs::path found = fs::path(folder_path(kItemFolder)).parent_path().parent_path();
    stop();
    platform::settle_queued_writes();
    fs::remove_all(found);
    fs::copy(fs::path(LORVIK_SOURCE_DIR) / "resources/starter/Lorvik Database", found,
             fs::copy_options::recursive);
    start();
    ASSERT_TRUE(stored_items().empty());
    ASSERT_TRUE(platform::menu_choose(kDatabaseMenu, kDatabaseItems));
    passes(4);
    ASSERT_EQ(platform::front_window(), kItemsWindow);

    // Utilities > Import, tab-delimited, the exported file.
    queue_command(kUtilitiesMenu, kUtilitiesImport);
    passes(2);
    ASSERT_TRUE(platform::window_exists(kImportWindow));
    click_button(kImportWindow, kImportTabButton);
    ASSERT_EQ(platform::control_value(kImportWindow, kImportTabButton), 1);
    platform::test_push_panel_answer(exported);
    click_button(kImportWindow, kImportButton);
    passes(3);
    EXPECT_FALSE(platform::window_exists(kImportWindow));
    EXPECT_EQ(g_last_import.created, int32_t(before.size()));
    EXPECT_EQ(g_last_import.skipped, 0);
    EXPECT_EQ(g_last_import.noted, 0);

    const auto after = stored_items();
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [id, fields] : before) {
        SCOPED_TRACE(id);
        const auto back = after.find(id);
        ASSERT_NE(back, after.end());
        for (int f = 1; f <= 99; ++f) {
            // Not exported: 73-77; the save's stamps: 83 and 89; the record position: 59.
            if ((f >= 73 && f <= 77) || f == 83 || f == 89 || f == 59) continue;
            EXPECT_EQ(back->second[size_t(f)], fields[size_t(f)]) << "field " << f;
        }
    }
}

} // namespace
