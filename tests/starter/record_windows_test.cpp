// The item, contact and purchase-order windows of the demo café: opened from the Database menu
// as the owner opens them, each is drawn on the layout's background with its fields filled from
// the record shown. With LORVIK_SCREENSHOTS set, each is saved there.
#include "starter_program.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "platform/geometry.h"
#include "storage/cell_tables.h"

namespace {

using RecordWindows = StarterProgram;

constexpr platform::RGBColor kWindowBack{0xe9e9, 0xeeee, 0xf2f2};

TEST_F(RecordWindows, ItemContactAndPurchaseWindowsShowTheirRecords) {
    start();
    open_drawer();
    struct Window {
        const char* name;
        int16_t item; // of the Database menu
        int window;
        int16_t tab;
        int cell, layer; // a field of the layout that shows the record
    } windows[] = {
        {"items-window", kDatabaseItems, kItemsWindow, kItemsTab, 2, kItemsLayer},
        {"contacts-window", kDatabaseContacts, kContactsWindow, kContactsTab, 1, kContactsLayer},
        {"purchase-order-window", kDatabasePurchases, kSellingWindow, kSalesOrderTab, 58,
         kSalesOrderLayer},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        queue_command(kDatabaseMenu, w.item);
        passes(4);
        ASSERT_EQ(platform::front_window(), w.window);
        EXPECT_EQ(gAT, w.tab);
        shot(w.name, w.window, "");
        const platform::Rect port = platform::window_port_rect(w.window);
        ASSERT_GE(port.width(), 1000);
        EXPECT_EQ(ink(w.window, platform::make_rect(port.height() - 4, 2, port.height() - 1, 5),
                      kWindowBack),
                  0)
            << "the layout's background";
        const platform::Rect r =
            platform::make_rect(cell_at(w.cell, 0, w.layer), cell_at(w.cell, 1, w.layer),
                                cell_at(w.cell, 2, w.layer), cell_at(w.cell, 3, w.layer));
        ASSERT_GT(r.height(), 10);
        ASSERT_LT(r.bottom, port.height());
        ASSERT_LT(r.right, port.width());
        EXPECT_GT(ink(w.window, r, platform::kWhite), 20) << "the field's text";
    }
}

} // namespace
