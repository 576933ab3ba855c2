// The item and contact lists of the starter café, opened as the owner opens them: every column
// shown has its heading.
#include "starter_program.h"

#include "common/command_numbers.h"
#include "platform/browser.h"
#include "platform/menus.h"
#include "reports/list_windows.h"
#include "reports/report_columns.h"

#include <string>

namespace {

using RecordLists = StarterProgram;

constexpr int kListButton = 9008; // the floating toolbar's "List"

TEST_F(RecordLists, EveryShownColumnHasItsHeading) {
    start();
    open_drawer();
    struct List {
        int16_t menu_item;
        int kind;
    } const lists[] = {{kDatabaseContacts, kContactListKind}, {kDatabaseItems, kItemListKind}};
    // Both kinds click the same toolbar button, so the menu choice before it decides which list
    // the click brings up.
    for (const List& list : lists) {
        SCOPED_TRACE(list.kind);
        ASSERT_TRUE(platform::menu_choose(kDatabaseMenu, list.menu_item));
        passes(6);
        click(kFloatingToolbarWindow, kListButton);
        passes(6);
        // Fetched only after the click and its passes, since the list has to be open before its
        // browser can be checked.
        const platform::BrowserRef b = gHIBrowser_A[size_t(list.kind)];
        ASSERT_TRUE(platform::browser_exists(b));
        shot(list.kind == kContactListKind ? "contact-list" : "item-list", 0, "starter-");
        int shown = 0;
        for (const char* id : {"Col1", "Col2", "Col3", "Col4", "Col5", "Col6", "Col7", "Col8",
                               "Col9", "Cola", "Colb"}) {
            // A column id is exactly four characters, so the tenth and eleventh columns end in a
            // and b.
            const uint32_t property = platform::four_char_value(id);
            // A column with no width is not shown and may lack a heading.
            if (platform::browser_column_width(b, property) <= 0) continue;
            ++shown;
            EXPECT_FALSE(platform::browser_column_title(b, property).empty()) << id;
        }
        // Without this minimum, a list with every column hidden would pass with no heading
        // checked.
        EXPECT_GE(shown, 5);
    }
}

} // namespace
