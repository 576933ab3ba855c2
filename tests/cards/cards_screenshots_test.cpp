// Pictures of the Gift Card Maintenance window with a card found and of the card results window
// after an approval, saved as PNG files into the folder named by LORVIK_SHOT_DIR (nothing is
// saved without it), for looking at under a real display.
#include "cards_fixture.h"

#include "common/open_order.h"
#include "common/tender_state.h"
#include "common/window_numbers.h"
#include "orders/order_numbers.h"
#include "platform/controls.h"
#include "platform/prefs.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "tender/card_client.h"
#include "tender/card_processing.h"
#include "tender/gift_cards.h"
#include "tender/tender_entry.h"
#include "support/screenshots.h"

#include <cstdlib>
#include <filesystem>

namespace {

class CardsScreenshots : public CardsTest {
protected:
    void TearDown() override {
        // Each test opens a different one of these windows, so both are checked before closing.
        // This comes before the base class takes down the rest.
        for (int w : {kGiftCardEditWindow, kCardResultsWindow})
            if (platform::window_exists(w)) platform::close_window(w);
        CardsTest::TearDown();
    }
};

TEST_F(CardsScreenshots, GiftCardMaintenanceWithACardFound) {
    for (const char* number : {"GC-1001", "GC-1002", "GC-1003"}) {
        // The grid is emptied for each card, so no cell of the card before is saved with the next.
        CFIndexClear(3);
        CFIndexSet(3, 1, number);
        CFIndexSet(3, 2, "Holiday gift card");
        CFIndexSet(3, 3, "   50.00");
        CFIndexSet(3, 4, "   12.50");
        CFIndexSet(3, 6, "C100");
        CFIndexSet(3, 70, "12/17/26    3849000000");
        ASSERT_EQ(save_list(3, number, 16), 0);
    }
    BuildGiftCardEditWnd();
    // The number goes into field 5 and button 19 looks the card up. Field 15 then shows what was
    // saved in column 6, which proves that a card was found before the picture is taken.
    platform::set_control_text(kGiftCardEditWindow, 5, "GC-1002");
    button_editgiftcard(19);
    EXPECT_EQ(platform::control_text(kGiftCardEditWindow, 15), "C100");
    save_window_shot(kGiftCardEditWindow, "gift-card-maintenance.png");
}

TEST_F(CardsScreenshots, CardResultsAfterAnApproval) {
    init_dynamic_arrays();
    const std::string fake = home + "/fake";
    // A small shell script plays the card client: it reads its input to the end, then prints one
    // approved sale. It has to be made executable and named in the setting before the payment
    // runs.
    write_text_file(fake + "/client",
                    "#!/bin/sh\ncat > /dev/null\n"
                    "echo '{class:sale, return code:00, transaction text:APPROVED, "
                    "transaction identifier:T-991, authorization code:A77, amount:12.50, "
                    "type:VISA}'\n");
    std::filesystem::permissions(fake + "/client", std::filesystem::perms::owner_all);
    platform::set_pref_text(kCardClientProgramSetting, fake + "/client");
    g_authpayx = 2;
    g_lastpaymenttype = 2;
    g_creditcardnumber = "4111111111111111";
    g_last_payment_amount = 12.5;
    set_field_cell(30, kOrderTable, "1007");
    // The reply has been handled when this returns, so the result can be checked and the window
    // pictured straight away.
    process_creditcard();
    EXPECT_EQ(g_auth_failed, 0);
    save_window_shot(kCardResultsWindow, "card-results.png");
}

} // namespace
