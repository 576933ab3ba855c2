// The first item of a new shop, on the starter database as installed: added with the toolbar's
// New in edit mode at "0 of 0", filled in field by field, and shown in the item list as saved.
#include "starter_program.h"

#include "common/command_numbers.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "platform/browser.h"
#include "platform/menus.h"
#include "records/field_editing.h"
#include "reports/list_windows.h"
#include "reports/report_columns.h"
#include "storage/list_files.h"

#include <string>

namespace {

class FirstRecords : public StarterProgram {
protected:
    void make_database() override { copy_installed_starter(); }
    // A field of the item window clicked, typed into and left with Tab, as a person does.
    void fill(int cell, const std::string& text) {
        click_cell(kItemsWindow, cell, kItemsLayer);
        passes(2);
        ASSERT_TRUE(platform::control_exists(kItemsWindow, kEditFieldControl)) << cell;
        type_into(kItemsWindow, kEditFieldControl, text);
        platform::test_press_key(kItemsWindow, 9);
        passes(3);
    }
    // What the item list shows under a column's title in the row of item `id`.
    static std::string listed(const std::string& id, const std::string& title) {
        const platform::BrowserRef b = gHIBrowser_A[kItemListKind];
        const uint32_t first = platform::four_char_value("Col1");
        for (uint32_t item : platform::browser_items(b)) {
            if (platform::browser_cell_display(b, item, first) != id) continue;
            for (const char* column : {"Col1", "Col2", "Col3", "Col4", "Col5", "Col6", "Col7",
                                       "Col8", "Col9", "Cola", "Colb"}) {
                const uint32_t property = platform::four_char_value(column);
                if (platform::browser_column_title(b, property) == title)
                    return platform::browser_cell_display(b, item, property);
            }
            return "(no column " + title + ")";
        }
        return "(no row " + id + ")";
    }
};

constexpr int kNewButton = 9011;  // the floating toolbar's "New"
constexpr int kEditButton = 9017; // and its "Edit"
constexpr int kListButton = 9008; // and its "List"
constexpr int kDescriptionCell = 2, kOnHandCell = 9, kDepartmentCell = 13;

TEST_F(FirstRecords, FirstItemIsAddedAndListedAsSaved) {
    start();
    ASSERT_TRUE(platform::menu_choose(kDatabaseMenu, kDatabaseItems));
    passes(4);
    ASSERT_EQ(platform::front_window(), kItemsWindow);
    click(kFloatingToolbarWindow, kEditButton);
    passes(2);
    ASSERT_EQ(gEM, 1);
    platform::test_clear_asked_dialogs();
    click(kFloatingToolbarWindow, kNewButton);
    passes(3);
    const std::string id = CFIndexGet(kItemsTab, 1);
    ASSERT_FALSE(id.empty()) << "New at 0 of 0 makes the first item";

    fill(kDescriptionCell, "Rye Bread");
    fill(kOnHandCell, "24");
    fill(kDepartmentCell, "Bakery");
    EXPECT_TRUE(platform::test_asked_dialogs().empty()) << platform::test_asked_dialogs()[0].title;
    shot("first-item", kItemsWindow, "starter-");

    click(kFloatingToolbarWindow, kListButton);
    passes(4);
    ASSERT_TRUE(platform::window_visible(kItemListWindow));
    EXPECT_EQ(listed(id, "Description"), "Rye Bread");
    EXPECT_EQ(listed(id, "On Hand"), "24");
    EXPECT_EQ(listed(id, "Department"), "Bakery");
    shot("first-item-list", kItemListWindow, "starter-");
}

} // namespace
