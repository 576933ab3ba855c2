// Command keys: the word in field 1 sets state and queues a command instead of selling.
#include "common/lookup.h"
#include "common/loop_requests.h"
#include "common/notices.h"
#include "touchkeys/key_actions_fixture.h"

#include "common/command_queue.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/preference_numbers.h"
#include "layout/layout_state.h"
#include "orders/line_repricing.h"
#include "orders/order_numbers.h"
#include "platform/app.h"
#include "platform/sound.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/main_loop.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "touchkeys/command_keys.h"
#include "touchkeys/key_actions.h"
#include "touchkeys/touchkeys_state.h"

#include <functional>

namespace {

KeyFields word_key(const std::string& word, const std::string& amount = {}) {
    return {{1, word}, {2, "Command"}, {3, amount}, {29, "1"}};
}

} // namespace

// Words are upper-cased and compared exactly; a word whose condition fails (no open order) goes
// on as an item key, so a pad touch starts an order for it.
TEST_F(KeyActionsTest, WordsSetStateAndQueueTheirCommand) {
    struct Case {
        const char* word;
        const char* amount;
        bool order_open;
        int16_t queued_number;
        int16_t queued_item;
        std::string message;
    };
    const Case cases[] = {
        {"fastpay", "50.00", true, kFastPayCommand, 0, ""},
        {"Fast Pay", "20", true, kFastPayCommand, 0, ""},
        {" FASTPAY", "50.00", true, 0, 0, "TouchKey  FASTPAY not found "},
        {"FASTPAY", "50.00", false, kTouchKeyNewOrderCommand, 0, ""},
        {"HIDEORDER", "", true, kSpecialMenu, kSpecialHideOrder, ""},
        {"PASTEITEM", "", true, kEditMenu, kEditPaste, ""},
        {"DISCOUNT3", "", true, kCommandMenu, kCommandNewOrder, ""},
        {"CUTITEM", "", false, kTouchKeyNewOrderCommand, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        g_menuNum = 0;
        g_menuItem = 0;
        g_tp_price.clear();
        if (platform::window_exists(kMessageWindow)) platform::close_window(kMessageWindow);
        g_orderstatus = c.order_open ? 1 : 2;
        put_key(320, word_key(c.word, c.amount));
        touch_pad(20, 3);
        EXPECT_EQ(g_menuNum, c.queued_number);
        EXPECT_EQ(g_menuItem, c.queued_item);
        EXPECT_EQ(message_shown(), c.message);
        if (c.queued_number == kFastPayCommand) {
            EXPECT_EQ(g_tp_price, c.amount);
        }
        EXPECT_EQ(line_count(), 0);
    }
    EXPECT_EQ(g_discount, 3); // the new order starts at price level 3
}

// "FASTPAY" touched with no open order starts one, then reports the word as an unknown item.
TEST_F(KeyActionsTest, FastPayWithoutAnOrderBecomesAnUnknownItem) {
    put_key(320, word_key("FASTPAY", "50.00"));
    g_orderstatus = 2;
    touch_pad(20, 3);
    ASSERT_EQ(g_menuNum, kTouchKeyNewOrderCommand);
    run_queued();
    EXPECT_EQ(g_orderstatus, 1);
    EXPECT_EQ(line_count(), 0);
    EXPECT_EQ(message_shown(), "TouchKey FASTPAY not found ");
}

// Copy and cut need a selected line; without one the notice says so and nothing is queued.
TEST_F(KeyActionsTest, LineClipboardWordsNeedASelectedLine) {
    CFIndexSet(g_invoice_array, 1, "APPLE\tApple\t 2.50\t 2.50\t\t\t\t\t 1\t\r");
    g_next_item_to_add = 2;
    put_key(320, word_key("COPYITEM"));
    touch_pad(20, 3);
    EXPECT_EQ(g_menuNum, 0);
    EXPECT_EQ(notice_shown(), "\rNo items are selected");
    g_line_selected_A[1] = 1;
    touch_pad(20, 3);
    EXPECT_EQ(g_menuNum, kEditMenu);
    EXPECT_EQ(g_menuItem, kEditCopy);
}

// "DISCOUNT%" makes field 3 a whole percent for the order's level and re-prices the lines
// through 237; outside 5-99 % it changes nothing and says why (levels 1-4 are price levels).
TEST_F(KeyActionsTest, DiscountPercentRoundsToAWholePercent) {
    struct Case {
        const char* fraction;
        int16_t percent;
    };
    const Case cases[] = {{"0.15", 15}, {"0.155", 16}, {"0.05", 5}, {"0.99", 99},
                          {"0.03", 0},  {"0.994", 99}, {"1.5", 0},  {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        EXPECT_EQ(discount_percent(c.fraction), c.percent);
    }

    CFIndexSet(g_invoice_array, 1, "APPLE\tApple\t 2.50\t 2.50\t 2.50\t\t\t\t 1\t\r");
    g_next_item_to_add = 2;
    set_field_cell(14, 3, " 1");
    put_key(320, word_key("DISCOUNT%", "0.03"));
    touch_pad(20, 3);
    EXPECT_EQ(g_menuNum, 0);
    EXPECT_EQ(message_shown(), "Discount must be 5 to 99 %");
    EXPECT_EQ(order_field(14), " 1");
    EXPECT_EQ(line_count(), 1);

    put_key(320, word_key("DISCOUNT%", "0.15"));
    touch_pad(20, 3);
    EXPECT_EQ(order_field(14), " 15");
    EXPECT_EQ(g_menuNum, kSaveOrderRecordCommand);
    EXPECT_EQ(g_menuItem, 1);
    run_queued();
    EXPECT_DOUBLE_EQ(text_value(line_field(1, 3)), 2.12); // 2.125: the tie goes to the even cent
}

// "KEYPAD2" loads the second keypad file into the list; the pad keeps showing page 3.
TEST_F(KeyActionsTest, KeypadWordLoadsAnotherFileOnTheSamePage) {
    CFIndexClear(9);
    CFIndexSet(9, 320, "PEAR\tPears\t\t");
    ASSERT_EQ(save_list(9, "Keypad2", g_windowlayout_folder), 0);
    put_key(321, word_key("KEYPAD2"));
    touch_pad(21, 3);
    EXPECT_EQ(gKP, 2);
    EXPECT_EQ(g_keypad_page, 3);
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 320), "PEAR\tPears\t\t");
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 321), "");
    EXPECT_EQ(gWR, 1);
}

// The location words act only in table service: "SETLOCATION" beeps on a posted order and lets
// the next table touched seat an active one; both words end the touch in any mode.
TEST_F(KeyActionsTest, SetLocationByModeAndOrderStatus) {
    struct Case {
        int16_t table_service;
        int16_t status;
        int16_t queued;
        int beeps;
    };
    const Case cases[] = {{0, 1, 0, 0}, {1, 2, 0, 1}, {1, 1, kSeatingTabCommand, 0}, {1, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("service " + std::to_string(c.table_service) + " status " +
                     std::to_string(c.status));
        g_menuNum = 0;
        g_readorderlocation = 5;
        platform::test_clear_recorded_sounds();
        g_bistal = c.table_service;
        g_orderstatus = c.status;
        put_key(320, word_key("SETLOCATION"));
        touch_pad(20, 3);
        EXPECT_EQ(g_menuNum, c.queued);
        EXPECT_EQ(beeps(), c.beeps);
        EXPECT_EQ(g_readorderlocation, c.queued != 0 ? 0 : 5);
        EXPECT_EQ(line_count(), 0);
    }
}

// "MODIFIER KEY" arms the level and caption of the key touched last for 180 ticks, speaks its own
// text, and the main loop disarms it afterwards.
TEST_F(KeyActionsTest, ModifierKeyArmsForThreeSeconds) {
    g_pref_A[kPrefVoiceFeedback] = 1;
    g_program_active = 1;
    platform::test_set_ticks(5000);
    g_product_mod_level = 5; // as the modifier item key touched last left them
    g_tp_description = "Extra shot";
    put_key(321, {{1, "modifier key"}, {2, "Modifier"}, {17, "Extra"}});
    touch_pad(21, 3);
    EXPECT_EQ(gLastModifierTick, 5000u + kModifierKeyTicks);
    EXPECT_EQ(g_product_modifier, 5);
    EXPECT_EQ(g_array_A[401], "Extra shot");
    ASSERT_FALSE(platform::test_spoken_texts().empty());
    EXPECT_EQ(platform::test_spoken_texts().back(), "Extra");
    EXPECT_EQ(line_count(), 0);

    platform::test_set_ticks(5000 + kModifierKeyTicks);
    main_loop_pass();
    EXPECT_EQ(g_product_modifier, 5);
    platform::test_set_ticks(5000 + kModifierKeyTicks + 1);
    main_loop_pass();
    EXPECT_EQ(g_product_modifier, 0);
    EXPECT_EQ(g_product_mod_level, 0);
}

// "TICKET" opens field 4 only as a file of the active-orders folder; a name that is missing or
// would leave the folder leaves the order on screen untouched.
TEST_F(KeyActionsTest, TicketOpensOnlyAnActiveOrderFile) {
    CFIndexSet(g_invoice_array, 1, "APPLE\tApple\t 2.50\t 2.50\t\t\t\t\t 1\t\r");
    const int32_t open = g_ordernumber;
    write_text_file(database + "/Sale-00999", "not an order");
    for (const char* name : {"Sale-09999", "../Sale-00999", "", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        put_key(320, {{1, "TICKET"}, {2, "Table 4"}, {4, name}});
        touch_pad(20, 3);
        EXPECT_EQ(g_ordernumber, open);
        EXPECT_EQ(line_field(1, 1), "APPLE");
        EXPECT_EQ(g_menuNum, 0);
    }

    CFIndexClear(9);
    CFIndexSet(9, 1, "PEAR\tPear\t 1.00\t 1.00\t\t\t\t\t 1\t\r");
    CFIndexSet(9, 229, "Active");
    ASSERT_EQ(save_list(9, "Sale-00042", kActiveOrdersFolder), 0);
    put_key(320, {{1, "ticket"}, {2, "Table 4"}, {4, "Sale-00042"}});
    gAT = 1;
    touch_pad(20, 3);
    EXPECT_EQ(g_ordernumber, 42);
    EXPECT_EQ(gAT, 3);
    EXPECT_EQ(line_field(1, 1), "PEAR");
}
