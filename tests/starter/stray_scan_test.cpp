// A scan fired at the selling window while the Add to Order window is closed is never lost
// without a word: where the shop adds items by scan it lands as a line, else the clerk hears the
// error tone and reads why.
#include "starter_program.h"

#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "orders/add_item_window.h"
#include "platform/sound.h"
#include "storage/field_grid.h"
#include "storage/preferences.h"

#include <string>

namespace {


class StrayScan : public StarterProgram {
protected:
    // A sale open on the selling window, its Add to Order window closed.
    void open_sale() {
        start_printing_to_pdf();
        open_drawer();
        new_sale();
        close_entry();
        ASSERT_EQ(platform::front_window(), kSellingWindow);
        ASSERT_FALSE(platform::window_exists(kAddToOrderWindow));
        platform::test_record_sounds(true);
        platform::test_clear_recorded_sounds();
    }
    void TearDown() override {
        platform::test_record_sounds(false);
        StarterProgram::TearDown();
    }
    // The Add to Order window closed by its Escape key.
    void close_entry() {
        if (platform::front_window() == kAddToOrderWindow)
            platform::test_press_key(kAddToOrderWindow, kEscapeKey);
        passes(2);
    }
    // The scanner's keys as they reach the selling window, one after the other.
    void scan_at_selling_window(const std::string& keys) {
        for (char c : keys) {
            platform::test_press_key(kSellingWindow, static_cast<unsigned char>(c));
            platform::test_pump_events();
        }
        passes(3);
    }
};

// With "Add Items with Scan or Keyboard" on, as in the demo café: the Add to Order window opens
// and the scan becomes a line, also when the keys after the first still reach the selling
// window; a scan at scanner speed once it has closed again lands as well.
TEST_F(StrayScan, LandsAsALineWhereTheShopAddsItemsByScan) {
    open_sale();
    ASSERT_EQ(g_pref_A[kPrefAddItemsByScan], 1);
    scan_at_selling_window("2003\r"); // Blueberry Muffin, 2.90, untaxed
    EXPECT_EQ(platform::front_window(), kAddToOrderWindow);
    EXPECT_DOUBLE_EQ(text_value(field_cell(kTotalCell, kSalesOrderTab)), 2.90);

    close_entry();
    ASSERT_EQ(platform::front_window(), kSellingWindow);
    platform::test_start_typist(platform::typed_keys("2003\r", 20, 3));
    run_until_typed();
    EXPECT_DOUBLE_EQ(text_value(field_cell(kTotalCell, kSalesOrderTab)), 5.80);
    EXPECT_TRUE(platform::test_recorded_sounds().empty()) << "nothing to complain of";
}

// With it off the scan is refused aloud: one error tone and one notice for the whole scan, and no
// line.
TEST_F(StrayScan, IsRefusedAloudWhereTheShopDoesNotAddItemsByScan) {
    open_sale();
    g_pref_A[kPrefAddItemsByScan] = 0;
    scan_at_selling_window("2003\r");
    EXPECT_FALSE(platform::window_exists(kAddToOrderWindow));
    EXPECT_DOUBLE_EQ(text_value(field_cell(kTotalCell, kSalesOrderTab)), 0);
    ASSERT_EQ(platform::test_recorded_sounds().size(), 1u);
    EXPECT_EQ(platform::test_recorded_sounds()[0].what, "alert");
    ASSERT_TRUE(platform::window_exists(kNoticeWindow));
    EXPECT_EQ(platform::control_text(kNoticeWindow, 1), "\rThe scan was not added");
    EXPECT_EQ(platform::control_text(kNoticeWindow, 2), "Open Add Item, then scan again");
}

} // namespace
