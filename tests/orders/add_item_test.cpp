// Adding an item to the open order: the line limit, combining, insertion after a selected line,
// kits, the prompts an item stops at, the companion, the display pole and what an add leaves.
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/open_order.h"
#include "common/sheets.h"
#include "orders/order_fixture.h"

#include "exchange/kiosk_link.h"
#include "exchange/kiosk_orders.h"
#include "platform/menus.h"

#include <filesystem>

namespace {

// Tests what an add to the open order does to the line list and to the globals around it. An add
// either writes a line, with a companion entry 400 places further on, or stops at a prompt: the
// item and quantity stay in globals and a command number is left in g_menuNum. The set-up saves
// items of different kinds, told apart mainly by field 29, before the records are scanned and a
// sale is opened. Where a test checks g_menuNum again it clears it first, since an old command
// would look like a new prompt.
class AddItem : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        save_item("SCALE1", {{1, "SCALE1"}, {2, "Cheese"}, {3, "12"}, {29, "Scale"}});
        save_item("TIME1", {{1, "TIME1"}, {2, "Pool table"}, {3, "8"}, {29, "Time"}});
        save_item("SN1", {{1, "SN1"}, {2, "Radio"}, {3, "30"}, {29, "S/N"}});
        save_item("INFO1", {{1, "INFO1"}, {2, "Engraving"}, {3, "5"}, {403, "0000001000000"}});
        save_item("GIFT",
                  {{1, "GIFT"}, {2, "Gift card"}, {3, "25"}, {15, "Gift Card"}, {321, "Issue"}});
        // FREE1 and NOPRICE both lack a price in field 3. The kind Free in field 29 lets the first
        // go straight onto the order, while the second stops to ask.
        save_item("FREE1", {{1, "FREE1"}, {2, "Water"}, {29, "Free"}});
        save_item("NOPRICE", {{1, "NOPRICE"}, {2, "Open price"}});
        save_item("KIT1", {{1, "KIT1"}, {2, "Picnic kit"}, {3, "20"}, {10, "12"}, {29, "Kit"}});
        // Fields 88 and 82 are charges per unit. They are added to the order's own fields 66 and
        // 88 when the line is made.
        save_item("SHIP", {{1, "SHIP"}, {2, "Parcel"}, {3, "9"}, {88, "1.50"}, {82, "0.25"}});
        save_item("ABC123", {{1, "ABC123"}, {2, "Tea"}, {3, "2.50"}});
        scan_records();
        open_sale();
    }
};

} // namespace

TEST_F(AddItem, LineAndCompanionOfAnItem) {
    add_item("APPLE", "2");
    ASSERT_EQ(line_count(), 1);
    EXPECT_EQ(line_field(1, kLineItemId), "APPLE");
    EXPECT_EQ(line_field(1, kLineDescription), "Apple");
    // Amounts in a line are text with a leading space and no trailing zeros, so 2.50 reads back as
    // 2.5. The companion entry below keeps the price as written.
    EXPECT_EQ(line_field(1, kLineUnitPrice), " 2.5");
    EXPECT_EQ(line_field(1, kLineQuantity), " 2");
    EXPECT_EQ(line_field(1, kLineSalesAccount), "Produce");
    EXPECT_EQ(line_field(1, kLineDepartment), "Fruit");
    EXPECT_EQ(line_field(1, kLineOrderFile), "Sale-00001");
    EXPECT_EQ(entry(401), "APPLE\t\t\tKITCHEN\t2.50\t\t40\t1.10\t-\t-\t\t\r");
    // The record in memory is still the item's own.
    EXPECT_EQ(CFIndexGet(4, 29), "1");
    EXPECT_EQ(CFIndexGet(4, 30), "Each");
    EXPECT_EQ(CFIndexGet(4, 26), "");

    // What every completed add leaves.
    EXPECT_EQ(g_itemqty, "1");
    EXPECT_EQ(g_next_item_to_add, 2);
    EXPECT_EQ(g_update_order, 1);
    EXPECT_EQ(gWR, 1);
    EXPECT_EQ(g_askquantity_once, 0);
    EXPECT_EQ(g_useritemdescription, "");
    EXPECT_EQ(g_itemdiscount, "");
    EXPECT_EQ(g_change_record, 0);
    EXPECT_EQ(entry(601), "");
}

TEST_F(AddItem, OrderHoldsAtMost197Lines) {
    fill_lines(196);
    add_item("APPLE");
    EXPECT_EQ(line_count(), 197);
    EXPECT_EQ(line_field(197, kLineItemId), "APPLE");
    EXPECT_EQ(g_next_item_to_add, 198);

    add_item("APPLE");
    // The refused add raises the sheet and leaves both the count and the next line number as they
    // were.
    EXPECT_EQ(g_sheet_alert, kSheetLineLimit);
    EXPECT_EQ(line_count(), 197);
    EXPECT_EQ(g_next_item_to_add, 198);
}

TEST_F(AddItem, WithoutAnOpenOrderNothingIsAdded) {
    g_orderstatus = 2; // posted
    add_item("APPLE");
    EXPECT_EQ(line_count(), 0);
}

TEST_F(AddItem, EqualItemsCombineIntoOneLine) {
    g_pref_A[kPrefCombineItems] = 1;
    add_item("APPLE");
    add_item("APPLE");
    EXPECT_EQ(line_count(), 1);
    EXPECT_EQ(line_field(1, kLineQuantity), " 2");
    EXPECT_EQ(line_field(1, kLineExtPrice), " 5");
    EXPECT_EQ(g_next_item_to_add, 2);

    // Once line 1's price was edited it is no longer the same item at the same price.
    std::string edited = entry(1);
    // The six characters replaced are tab, space, 2.5 and tab. If the price were not found,
    // replace would throw on the position past the end, so the test cannot go on with an unedited
    // line.
    edited.replace(edited.find("\t 2.5\t"), 6, "\t 3\t");
    CFIndexSet(g_invoice_array, 1, edited);
    add_item("APPLE");
    EXPECT_EQ(line_count(), 2);

    add_item("APPLE", "1.5"); // a fractional quantity makes a line of its own
    EXPECT_EQ(line_count(), 3);
    EXPECT_EQ(line_field(3, kLineQuantity), " 1.5");
}

TEST_F(AddItem, ASelectedLineTakesTheNewItemAfterIt) {
    fill_lines(5);
    g_line_selected_A[3] = 1;
    add_item("APPLE");
    EXPECT_EQ(line_count(), 6);
    EXPECT_EQ(line_field(4, kLineItemId), "APPLE");
    EXPECT_EQ(line_field(5, kLineItemId), "L4");
    EXPECT_EQ(line_field(6, kLineItemId), "L5");
    EXPECT_EQ(entry(404).substr(0, 6), "APPLE\t");
    EXPECT_EQ(entry(405), "L4\t\r");
    EXPECT_EQ(entry(406), "L5\t\r");
    EXPECT_EQ(g_line_selected_A[3], 0);

    // Line 1 selected: before it, unless the kiosk link is on.
    g_line_selected_A[1] = 1;
    add_item("ABC123");
    EXPECT_EQ(line_field(1, kLineItemId), "ABC123");
    EXPECT_EQ(line_field(2, kLineItemId), "L1");
    g_doVUSK = 1;
    g_line_selected_A[1] = 1;
    add_item("SHIP");
    g_doVUSK = 0;
    EXPECT_EQ(line_field(1, kLineItemId), "ABC123");
    EXPECT_EQ(line_field(2, kLineItemId), "SHIP");
    EXPECT_EQ(line_count(), 8);
}

TEST_F(AddItem, KitsExpandInSalesAndAreOneLineInPurchases) {
    add_item("KIT1");
    EXPECT_EQ(line_count(), 0);
    EXPECT_EQ(g_menuNum, kCommandKitToOrder);
    EXPECT_EQ(g_itemid, "KIT1");
    EXPECT_EQ(platform::test_spoken_texts(), std::vector<std::string>{"Kit Item"});

    g_menuNum = 0;
    gSM = 1;
    add_item("KIT1");
    EXPECT_EQ(g_menuNum, 0);
    EXPECT_EQ(line_count(), 1);
    EXPECT_EQ(line_field(1, kLineCode), "20-Buy");
}

TEST_F(AddItem, PromptsAreQueuedWithTheAddLeftInPlace) {
    g_tp_price = "0";
    // A row is one add: item, quantity, the click and key settings, two preferences and the
    // command expected, where 0 means that the line is made. Neighbouring rows show what decides:
    // SCALE1 asks at quantity 1 but not at 2.5, and TIME1 asks unless preference 36 is on.
    struct Case {
        const char* id;
        const char* quantity;
        int16_t click;
        int16_t key_type;
        int pref36;
        int pref100;
        int16_t command;
    } cases[] = {
        {"SCALE1", "1", 0, 0, 0, 0, kCommandWeightPrompt},
        {"SCALE1", "2.5", 0, 0, 0, 0, 0},
        {"TIME1", "1", 0, 0, 0, 0, kCommandTimePrompt},
        {"TIME1", "1", 0, 0, 1, 0, 0},
        {"SN1", "1", 0, 0, 0, 0, kCommandInformationPrompt},
        {"INFO1", "1", 0, 0, 0, 0, kCommandInformationPrompt},
        {"GIFT", "1", 0, 0, 0, 0, kCommandGiftCardPrompt},
        {"APPLE", "1", 1, 1, 1, 0, kCommandQuantityPrompt},
        {"APPLE", "1", 1, 1, 0, 1, kCommandPricePrompt},
        {"NOPRICE", "1", 0, 0, 0, 0, kCommandPricePrompt},
        {"FREE1", "1", 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " x " + c.quantity);
        // An earlier row leaves its line or its stopped add behind. A price prompt, for one,
        // leaves g_askquantity_once at 6 and g_nocombine at 1, which must not carry over into the
        // next row.
        CFIndexClear(g_invoice_array);
        g_next_item_to_add = 1;
        g_menuNum = 0;
        g_askquantity_once = 0;
        g_nocombine = 0;
        g_itemread = 0;
        g_useritemdescription.clear();
        g_click_to_add = c.click;
        g_keypadtype = c.key_type;
        g_pref_A[kPrefAskQuantity] = c.pref36;
        g_pref_A[kPrefConfirmPrice] = c.pref100;
        add_item(c.id, c.quantity);
        EXPECT_EQ(g_menuNum, c.command);
        EXPECT_EQ(line_count(), c.command == 0 ? 1 : 0);
        if (c.command == 0) continue;
        EXPECT_EQ(g_element_modify, item_row(c.id));
        EXPECT_EQ(g_itemid, c.id);
        EXPECT_EQ(g_itemqty, c.quantity);
        if (c.command == kCommandPricePrompt) {
            EXPECT_EQ(g_askquantity_once, 6);
            EXPECT_EQ(g_nocombine, 1);
        }
        if (c.command == kCommandGiftCardPrompt) {
            EXPECT_EQ(g_itemunitprice, "25");
            EXPECT_EQ(gcTransType, "Issue");
        }
    }
}

TEST_F(AddItem, AnAnsweredPromptAddsTheLineOnce) {
    g_itemqty = "1";
    add_item("SCALE1");
    ASSERT_EQ(g_menuNum, kCommandWeightPrompt);
    // The window stores the weight and calls again.
    g_askquantity_once = 1;
    g_itemread = 0;
    add_item("SCALE1", "0.75");
    EXPECT_EQ(line_count(), 1);
    EXPECT_EQ(line_field(1, kLineQuantity), " 0.75");
    EXPECT_EQ(line_field(1, kLineExtPrice), " 9"); // the line total: 0.75 x 12.00 = 9.00
    EXPECT_EQ(g_askquantity_once, 0);

    // A gift card stops until its number is in the user text.
    g_menuNum = 0;
    g_useritemdescription = "6001234567890123";
    add_item("GIFT");
    EXPECT_EQ(g_menuNum, 0);
    EXPECT_EQ(line_field(2, kLineUserText), "6001234567890123");
}

TEST_F(AddItem, ShippingGoesOnTheOrderOnceForTheQuantityAdded) {
    add_item("SHIP", "3");
    // 3 at 1.50 is 4.50 and 3 at 0.25 is 0.75, right-aligned in ten characters. Entry 266 holds
    // the same amount as field 66.
    EXPECT_EQ(field_cell(66, 3), "      4.50");
    EXPECT_EQ(field_cell(88, 3), "      0.75");
    EXPECT_EQ(entry(266), "      4.50");

    // An add that stops at a prompt charges nothing until its line is made.
    save_item("SHIPSCALE", {{1, "SHIPSCALE"}, {3, "1"}, {29, "Scale"}, {88, "2"}});
    scan_records();
    add_item("SHIPSCALE");
    EXPECT_EQ(field_cell(66, 3), "      4.50");
    // Quantity 1 would stop at the weight prompt again; this marks the prompt as answered. The
    // finished line then adds 1 at 2.00, taking 4.50 to 6.50.
    g_askquantity_once = 1;
    add_item("SHIPSCALE", "1");
    EXPECT_EQ(field_cell(66, 3), "      6.50");
}

TEST_F(AddItem, ThePoleShowsTheDescriptionThenIdAndPrice) {
    g_pref_A[kPrefDisplayPole] = 1;
    add_item("ABC123");
    ASSERT_EQ(g_test_pole_lines.size(), 2u);
    EXPECT_EQ(g_test_pole_lines[0], std::make_pair(3, std::string("Tea")));
    // The id is padded to 11 characters, then come a colon, a dollar sign and the price
    // right-aligned in 7, which makes the 20 of the next check.
    EXPECT_EQ(g_test_pole_lines[1], std::make_pair(1, std::string("ABC123     :$   2.50")));
    EXPECT_EQ(g_test_pole_lines[1].second.size(), 20u);

    g_pref_A[kPrefDisplayPole] = 0;
    add_item("ABC123");
    EXPECT_EQ(g_test_pole_lines.size(), 2u);
}

TEST_F(AddItem, ARewrittenLineKeepsTheCount) {
    add_item("APPLE");
    add_item("ABC123");
    extract_transactiondata(1);
    g_itemqty = "4";
    g_itemunitprice = "2.50";
    g_itemextprice = "10.00";
    // The second argument is 3 to rewrite a line and 0, as in the last test, to make one. A
    // rewrite must leave the count and the next line number alone.
    build_transaction(1, 3);
    EXPECT_EQ(line_count(), 2);
    EXPECT_EQ(g_next_item_to_add, 3);
    EXPECT_EQ(line_field(1, kLineQuantity), " 4");
    EXPECT_EQ(line_field(1, kLineItemId), "APPLE");
    EXPECT_EQ(entry(401).substr(0, 6), "APPLE\t"); // its companion stays
}

TEST_F(AddItem, AnUnreadableRowIsAnItemWithoutKindAskingItsPrice) {
    // The record in memory is a kit; the row's file has gone.
    load_item("KIT1");
    // The default id stands in for the row that cannot be read. The empty kind below shows that
    // the kit loaded before is gone; a leftover kind would send the add to the kit command.
    g_prefstring_A[kPrefDefaultItemId] = "MISC";
    std::string path = path_in(7, "APPLE");
    std::filesystem::remove(path);
    add_item("APPLE");
    EXPECT_EQ(g_menuNum, kCommandPricePrompt);
    EXPECT_EQ(g_itemid, "MISC");
    EXPECT_EQ(item_kind(), "");
}

TEST_F(AddItem, AnItemMadeAtSaleIsSavedUnderItsUpperCasedId) {
    g_add_itemonthefly = 1;
    g_itemid = "new-1  ";
    g_itemdescription = "";
    build_transaction(1, 0);
    EXPECT_EQ(g_menuNum, kCommandDescriptionPrompt);
    EXPECT_FALSE(order_file(7, "NEW-1"));

    g_menuNum = 0;
    g_add_itemonthefly = 1;
    g_itemdescription = "Widget";
    g_itemunitprice = "3.00";
    g_itemqty = "2";
    build_transaction(1, 0);
    EXPECT_EQ(g_add_itemonthefly, 0);
    // The checks that follow read slot 0, which this call fills, so a failure has to end the test
    // here.
    ASSERT_EQ(open_list(7, 0, "NEW-1"), 0);
    EXPECT_EQ(CFIndexGet(0, 1), "NEW-1");
    EXPECT_EQ(CFIndexGet(0, 2), "Widget");
    EXPECT_EQ(CFIndexGet(0, 9), "2");
    EXPECT_EQ(CFIndexGet(0, 15), "Inventory");
    EXPECT_EQ(CFIndexGet(0, 16), "Entered at Sale");
    EXPECT_EQ(g_index_change_A[1], 1);
    // The trailing spaces are dropped for both uses, but the upper case is for the record alone:
    // the file is NEW-1, the line keeps new-1.
    EXPECT_EQ(line_field(1, kLineItemId), "new-1");
    EXPECT_EQ(line_field(1, kLineQuantity), " 2");
}
