// Pictures of the find, add-contact, inventory-adjustment and file-maintenance windows as a
// person sees them: saved as PNG files into the folder named by LORVIK_SHOT_DIR (nothing is saved
// without it), for looking at under a real display.
#include "records/records_fixture.h"

#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "platform/controls.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "records/add_contact.h"
#include "records/file_maintenance.h"
#include "records/find_window.h"
#include "records/inventory_adjustment.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "support/screenshots.h"

#include <cstdlib>

namespace {

// Opens the find, add-contact, inventory-adjustment and file-maintenance windows one after
// another, fills each with sample entries and hands it to shoot with a file name. The single test
// is one sequence over shared state: the item saved and scanned first is the one typed into the
// find window and shown before the adjustment window is built. The windows stay open as the test
// goes on, and TearDown closes them ahead of the base fixture's own teardown.
class CounterWindowScreenshots : public RecordsTest {
protected:
    void TearDown() override {
        // The ASSERT in the test can end it before the later windows are built, so each one is
        // closed only if it exists.
        for (int w :
             {kFindWindow, kAddContactWindow, kAdjustInventoryWindow, kFileMaintenanceWindow})
            if (platform::window_exists(w)) platform::close_window(w);
        RecordsTest::TearDown();
    }
};

TEST_F(CounterWindowScreenshots, FindAddContactAdjustAndMaintain) {
    write_item("MUG-01", {{1, "MUG-01"}, {2, "Stoneware mug, blue"}, {9, "24"}, {31, "6"}});
    scan();

    gAT = kItemsTab;
    build_findwindow();
    platform::set_control_text(kFindWindow, 504, "mug-01");
    shoot(kFindWindow, "window52-find.png");

    g_prefstring_A[kPrefContactPrefix].assign(1, 'C');
    CFIndexClear(8);
    CFIndexSet(8, 2, " 41");
    ASSERT_EQ(save_list(8, "DB Counter", kDefaultFolder), 0);
    BuildAddCustomerWnd();
    platform::set_control_text(kAddContactWindow, 5, "Harbour Cafe");
    platform::set_control_text(kAddContactWindow, 6, "2 Quay Road");
    platform::set_control_text(kAddContactWindow, 8, "Portsmouth");
    platform::set_control_text(kAddContactWindow, 11, "555 0142");
    platform::set_control_text(kAddContactWindow, 12, "orders@harbour.test");
    shoot(kAddContactWindow, "window32-add-contact.png");

    show(1, "MUG-01");
    BuildScanInventoryWnd();
    platform::set_control_text(kAdjustInventoryWindow, 5807, "3");
    platform::set_control_text(kAdjustInventoryWindow, 5809, "Delivery from the kiln");
    platform::set_control_text(kAdjustInventoryWindow, 5811, "PO-1187");
    shoot(kAdjustInventoryWindow, "window58-adjust-inventory.png");

    BuildfilemaintenanceWnd();
    platform::set_control_value(kFileMaintenanceWindow, 6, 1);
    platform::set_control_value(kFileMaintenanceWindow, 10, 1);
    platform::set_control_value(kFileMaintenanceWindow, 25, 1);
    // Box 25 also goes through the button handler after its value is set, the pair of steps that
    // enables the date fields; boxes 6 and 10 only get their tick.
    file_maintbutton(25);
    shoot(kFileMaintenanceWindow, "window13-file-maintenance.png");
}

} // namespace
