// What a touched key does: the entry it names, the lines it sells, and the pages it fills.
#include "common/loop_requests.h"
#include "touchkeys/key_actions_fixture.h"

#include "common/alerts.h"
#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "layout/hit_testing.h"
#include "orders/add_item.h"
#include "orders/order_numbers.h"
#include "orders/order_window_redraw.h"
#include "platform/app.h"
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/events.h"
#include "platform/fonts.h"
#include "platform/sound.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "storage/cell_tables.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "tender/order_totals.h"
#include "touchkeys/key_actions.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

#include <functional>

namespace {

// An open-item key: sells its own caption at its own price, one at a time.
KeyFields open_item(const std::string& caption, const std::string& price = "1.00") {
    return {{2, caption}, {3, price}, {18, "1"}, {29, "11"}};
}

KeyFields item_key(const std::string& id, const std::string& caption) {
    return {{1, id}, {2, caption}, {29, "1"}};
}

} // namespace

// Each origin names its entry: the pad's page and scroll offset, window 18's page, a designed
// cell's own number, or the entry itself when command 280 replays it.
TEST_F(KeyActionsTest, EachOriginSellsTheEntryItNames) {
    struct Case {
        const char* name;
        int32_t entry;
        std::function<void(KeyActionsTest&)> touch;
        int16_t page_after;
    };
    const Case cases[] = {
        {"pad, page 3 scrolled by 4", 329, [](KeyActionsTest& t) { t.touch_pad(25, 3, 4); }, 3},
        {"pad on the main page reads page 1", 125, [](KeyActionsTest& t) { t.touch_pad(25, 0); },
         1},
        {"window 18 on page 11", 1135, [](KeyActionsTest& t) { t.touch_window18(35, 11); }, 11},
        {"designed key", 25, [](KeyActionsTest& t) { t.touch_designed(25); }, 0},
        {"replayed entry past 32767", 40123,
         [](KeyActionsTest&) { click_to_add(40123, kTouchReplayed); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFIndexClear(kTouchKeyList);
        put_key(c.entry, open_item(c.name));
        const int before = line_count();
        g_keypad_page = 7;
        c.touch(*this);
        ASSERT_EQ(line_count(), before + 1);
        EXPECT_EQ(line_field(before + 1, 2), c.name);
        if (c.page_after >= 0) {
            EXPECT_EQ(g_keypad_page, c.page_after);
        }
    }
}

// With no open order a key of the order window queues 280, which starts an order and sells the
// same entry into it, also an entry past 32767.
TEST_F(KeyActionsTest, NoOrderQueuesTheReplayThatSellsIntoTheNewOrder) {
    struct Case {
        const char* name;
        int32_t entry;
        std::function<void(KeyActionsTest&)> touch;
    };
    const Case cases[] = {
        {"pad key", 320, [](KeyActionsTest& t) { t.touch_pad(20, 3); }},
        {"designed key", 30, [](KeyActionsTest& t) { t.touch_designed(30); }},
        {"pad key of page 400", 40021, [](KeyActionsTest& t) { t.touch_pad(21, 400); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put_key(c.entry, item_key("APPLE", "Apples"));
        CFIndexSet(g_invoice_array, 1, "POSTED\tPosted line\t 1\t 1\t\t\t\t\t 1\t\r");
        g_orderstatus = 2; // the order on screen is posted
        c.touch(*this);
        EXPECT_EQ(line_field(1, 1), "POSTED");
        EXPECT_EQ(g_menuNum, kTouchKeyNewOrderCommand);
        EXPECT_EQ(g_touchpad_hitrect, c.entry);
        run_queued();
        EXPECT_EQ(g_orderstatus, 1);
        ASSERT_EQ(line_count(), 1);
        EXPECT_EQ(line_field(1, 1), "APPLE");
    }
}

// Field 18 presets the quantity; empty, the quantity shown is sold (1 when it reads 0).
TEST_F(KeyActionsTest, PresetQuantityOfFieldEighteen) {
    struct Case {
        const char* preset;
        const char* shown;
        const char* sold;
    };
    const Case cases[] = {{"3", "1", "3"}, {"", "2", "2"}, {"", "0", "1"}, {"0", "1", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("preset '") + c.preset + "' shown " + c.shown);
        KeyFields k = item_key("PEAR", "Pears");
        k[18] = c.preset;
        put_key(320, k);
        g_itemqty = c.shown;
        const int before = line_count();
        touch_pad(20, 3);
        ASSERT_EQ(line_count(), before + 1);
        EXPECT_EQ(text_value(line_field(before + 1, 9)), text_value(c.sold));
    }
}

// An open-item key prices by the customer's level: 1-4 pick a price, falling back to the next
// lower price that is not 0; 5-99 sell price 1 with that percentage as the line's discount.
TEST_F(KeyActionsTest, OpenItemKeyPricesByTheCustomerLevel) {
    struct Case {
        int16_t level;
        double unit_price;
        const char* discount; // line field 17
    };
    const Case cases[] = {
        {1, 4.00, ""}, {2, 5.00, ""}, {3, 5.00, ""}, {4, 5.00, ""}, {15, 4.00, " 15"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        put_key(320, {{2, "Soup"},
                      {3, "4.00"},
                      {4, "5.00"},
                      {5, "0"},
                      {6, "0"},
                      {18, "1"},
                      {29, "11"},
                      {8, "2"},
                      {13, "Kitchen"}});
        g_customer_discount_level = c.level;
        const int before = line_count();
        touch_pad(20, 3);
        ASSERT_EQ(line_count(), before + 1);
        EXPECT_EQ(line_field(before + 1, 2), "Soup");
        EXPECT_DOUBLE_EQ(text_value(line_field(before + 1, 3)), c.unit_price);
        EXPECT_EQ(line_field(before + 1, 16), "Kitchen");
        EXPECT_EQ(line_field(before + 1, 17), c.discount) << line(before + 1);
    }
}

// A type-11 key never sells an item record: with field 1 filled it names the id as not found,
// even for an item that exists, and adds nothing.
TEST_F(KeyActionsTest, OpenItemKeyWithAnIdIsNotFound) {
    KeyFields k = open_item("Apple of the day");
    k[1] = "APPLE";
    put_key(320, k);
    touch_pad(20, 3);
    EXPECT_EQ(line_count(), 0);
    EXPECT_EQ(message_shown(), "TouchKey APPLE not found ");
}

// "DIVIDER" makes a person line: the first one goes to the top of the order (line 1, passed as
// 1), a later one goes at the end with the next person's number.
TEST_F(KeyActionsTest, DividerFirstAndLater) {
    put_key(310, item_key("APPLE", "Apples"));
    KeyFields divider = open_item("Person", "0");
    divider[23] = "divider";
    put_key(320, divider);
    touch_pad(10, 3);
    touch_pad(20, 3);
    ASSERT_EQ(line_count(), 2);
    EXPECT_EQ(line_field(1, 1), "=");
    EXPECT_EQ(line_field(1, 2), "Person 1");
    EXPECT_EQ(line_field(2, 1), "APPLE");
    EXPECT_EQ(logical_record_A[1], 1);

    for (int n = 1; n <= 2; ++n)
        parse_list_data(n, 0); // as the order window's redraw does
    g_persons = 1;
    touch_pad(10, 3);
    touch_pad(20, 3);
    ASSERT_EQ(line_count(), 4);
    EXPECT_EQ(line_field(1, 1), "=");
    EXPECT_EQ(line_field(4, 1), "=");
    EXPECT_EQ(line_field(4, 2), "Person 2");
    EXPECT_EQ(logical_record_A[4], 320);
}

// A choice item sells its own line, then lays its choices out as keys of page 15 from entry 1520:
// one key per named choice, a quantity only where the choice has a price, and the 51 entries
// after the last key emptied. Touching a choice key sells the choice.
TEST_F(KeyActionsTest, ChoiceItemLaysOutItsChoicePage) {
    std::string options(25, '0');
    options[5] = '1'; // option 6: a choice item
    save_record(kItemFolder, "COFFEE",
                {{1, "COFFEE"},
                 {2, "Coffee"},
                 {3, "2.00"},
                 {25, "BAR"},
                 {403, options},
                 {311, "Small"},
                 {312, "Medium"},
                 {313, "Large"},
                 {301, "1.50"},
                 {302, "0"},
                 {303, "2.00"}});
    scan_records();
    put_key(320, item_key("COFFEE", "Coffee"));
    for (int32_t e : {1523, 1573, 1574})
        CFIndexSet(kTouchKeyList, e, "left over");

    touch_pad(20, 3);
    ASSERT_EQ(line_count(), 1);
    EXPECT_EQ(line_field(1, 1), "COFFEE");
    EXPECT_EQ(g_keypad_page, 15);
    EXPECT_EQ(g_department_touchpad, 15);
    EXPECT_EQ(gFindAll, 23); // sizes the page by its three keys on the next draw
    EXPECT_EQ(order_field(99), "Coffee");
    const char* captions[] = {"Small", "Medium", "Large"};
    const char* quantities[] = {"1", "", "1"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(captions[k]);
        EXPECT_EQ(key_field(1520 + k, 2), captions[k]);
        EXPECT_EQ(key_field(1520 + k, 28), "COFFEE");
        EXPECT_EQ(key_field(1520 + k, 29), "11");
        EXPECT_EQ(key_field(1520 + k, 18), quantities[k]);
    }
    EXPECT_DOUBLE_EQ(text_value(key_field(1520, 3)), 1.50);
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 1523), "");
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 1573), "");
    EXPECT_EQ(CFIndexGet(kTouchKeyList, 1574), "left over");

    touch_pad(22, 15); // "Large"
    ASSERT_EQ(line_count(), 2);
    EXPECT_EQ(line_field(2, 1), "COFFEE");
    EXPECT_DOUBLE_EQ(text_value(line_field(2, 3)), 2.00);
}

// Keys that sell nothing: a kit (spoken, then expanded by 317), an item or key not available
// (a beep, the key marked " -NA"), a type-1 key whose item has no description (asked by 274),
// and an order at its last line.
TEST_F(KeyActionsTest, KeysThatSellNoLineThemselves) {
    struct Case {
        const char* name;
        KeyFields key;
        int16_t queued;
        int beeps;
        bool marked;
    };
    KeyFields unavailable_key = item_key("APPLE", "Apples");
    unavailable_key[30] = "1";
    const Case cases[] = {
        {"kit", item_key("KIT1", "Picnic"), kKitToOrderCommand, 0, false},
        {"key not available", unavailable_key, 0, 1, true},
        {"item not available", item_key("GONE", "Sold out"), 0, 1, true},
        {"type 1 without description", item_key("NODESC", "Mystery"), kCommandPricePrompt, 0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::test_clear_recorded_sounds();
        platform::test_clear_spoken_texts();
        g_menuNum = 0;
        g_productNA = 0;
        put_key(32020, c.key);
        touch_pad(20, 320);
        EXPECT_EQ(line_count(), 0);
        EXPECT_EQ(g_menuNum, c.queued);
        EXPECT_EQ(beeps(), c.beeps);
        EXPECT_EQ(g_productNA, c.marked ? 20 : 0);
    }
    // The kit was spoken as its key asks; the prompt knows the key's entry, past 32767.
    put_key(32020, item_key("KIT1", "Picnic"));
    platform::test_clear_spoken_texts();
    touch_pad(20, 320);
    ASSERT_FALSE(platform::test_spoken_texts().empty());
    EXPECT_EQ(platform::test_spoken_texts().back(), "Picnic kit for two");
    put_key(32020, item_key("NODESC", "Mystery"));
    touch_pad(20, 320);
    EXPECT_EQ(g_element_modify, 32020);
    EXPECT_EQ(g_askquantity_once, 22);

    g_menuNum = 0;
    g_askquantity_once = 0;
    put_key(320, item_key("APPLE", "Apples"));
    g_next_item_to_add = 199;
    touch_pad(20, 3);
    EXPECT_EQ(g_menuNum, 0);
    EXPECT_EQ(notice_shown(), "\rThis is a Completed Order");
}

// A type-6 key sells its item with its caption as the modifier text at the key's own price; the
// level goes with the line it priced, so it never reaches the next item's price.
TEST_F(KeyActionsTest, ModifierKeySellsItsCaptionOnTheItem) {
    put_key(320, {{1, "APPLE"}, {2, "Baked"}, {3, "0.40"}, {29, "6"}});
    touch_pad(20, 3);
    ASSERT_EQ(line_count(), 1);
    EXPECT_EQ(line_field(1, 2), "Baked Apple");
    EXPECT_DOUBLE_EQ(text_value(line_field(1, 3)), 0.40);
    EXPECT_EQ(g_tp_description, "Baked");
    EXPECT_EQ(g_product_mod_level, 0);
}

// Category and find-all keys open pages instead of selling.
TEST_F(KeyActionsTest, CategoryAndFindAllKeysOpenPages) {
    put_key(320, {{1, "Drinks"}, {2, "Drinks"}, {18, "25"}, {29, "2"}});
    touch_pad(20, 3);
    EXPECT_EQ(order_field(99), "Drinks");
    EXPECT_EQ(g_suppresslist, 1);
    EXPECT_EQ(line_count(), 0);

    put_key(321, {{2, "Fruit"}, {9, "4"}, {23, "Apple"}, {29, "8"}});
    touch_pad(21, 3);
    EXPECT_EQ(g_keypad_page, 9);
    EXPECT_EQ(g_department_touchpad, 9);
    EXPECT_EQ(gFindAll, 1);
    EXPECT_EQ(key_field(920, 1), "APPLE");
    EXPECT_EQ(gtkcolor_A[1], 4);
    EXPECT_EQ(order_field(99), "Apple");
    EXPECT_EQ(line_count(), 0);
}

namespace {

void place(int cell, int layer, int top, int left, int bottom, int right) {
    cell_at(cell, 0, layer) = int16_t(top);
    cell_at(cell, 1, layer) = int16_t(left);
    cell_at(cell, 2, layer) = int16_t(bottom);
    cell_at(cell, 3, layer) = int16_t(right);
    for (int row = 0; row < 3; ++row) {
        color_at(cell, row, layer) = 65535; // white back, black text
        color_at(cell, row + 3, layer) = 0;
    }
    font_at(cell, 0, layer) = int16_t(platform::kArialFont);
    font_at(cell, 1, layer) = 14;
}

} // namespace

// A person's tap on a pad key, through the main loop: the press and the release are delivered,
// the key sells its line, and that same pass draws the line in the order's lines area.
TEST_F(KeyActionsTest, ATapDrawsItsLineInTheReleasesOwnPass) {
    platform::install_event_filter();
    install_vectors();
    g_program_active = 1;
    // The lines area of the order tab: template row 80, frame 79, description column 42.
    place(80, 3, 80, 20, 100, 50);
    place(79, 13, 100, 20, 400, 520);
    place(73, 3, 0, 0, 0, 0);
    place(42, 3, 0, 60, 20, 400);
    font_at(42, 3, 3) = 1; // a grid column
    // The pad's area and the key cell its drawing laid out for page 3's first key.
    place(100, 13, 100, 560, 600, 980);
    place(20, 18, 130, 575, 210, 700);
    put_key(320, item_key("PEAR", "Pears"));
    g_keypad_page = gOrderkeypad_page = 3;
    platform::set_port_window(kSellingWindow);
    platform::set_back_color(platform::kWhite);
    platform::erase_rect(platform::port_rect());
    // Pixels of the first line's row that are not paper.
    auto first_row_ink = [] {
        int n = 0;
        for (int y = 100; y < 120; ++y)
            for (int x = 60; x < 400; ++x) {
                platform::RGBColor c;
                if (platform::port_pixel(kSellingWindow, x, y, c) && !(c == platform::kWhite)) ++n;
            }
        return n;
    };
    ASSERT_EQ(first_row_ink(), 0);

    platform::test_set_mouse(kSellingWindow, 620, 170, true);
    platform::test_mouse_down(kSellingWindow, 620, 170);
    main_loop_pass(); // the press: the key shows pressed
    EXPECT_EQ(line_count(), 0);
    platform::test_set_mouse(kSellingWindow, 620, 170, false);
    platform::test_mouse_up(kSellingWindow, 620, 170);
    main_loop_pass(); // the release

    ASSERT_EQ(line_count(), 1);
    EXPECT_EQ(line_field(1, 2), "Pear");
    EXPECT_EQ(gWR, 0);              // drawn already, nothing left for the next pass
    EXPECT_GT(first_row_ink(), 20); // the line's description is drawn
    platform::set_event_vector(nullptr);
    platform::set_mouse_vector(nullptr);
    platform::set_menu_vector(nullptr);
    platform::set_dialog_vector(nullptr);
}

// A category key opens its page in the order window, and the redraw that follows keeps it: the
// category pages run to page 1000 (entries to 100000); only a page past the file becomes the main
// page again.
TEST_F(KeyActionsTest, TheOrderWindowRedrawKeepsEveryCategoryPage) {
    struct Case {
        const char* page;
        int16_t drawn;
    } cases[] = {{"25", 25}, {"121", 121}, {"1000", 1000}, {"1001", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        put_key(320, {{1, "Drinks"}, {2, "Drinks"}, {18, c.page}, {29, "2"}});
        touch_pad(20, 3);
        EXPECT_EQ(gOrderkeypad_page, text_int(c.page));
        print_window(kSellingWindow);
        EXPECT_EQ(g_keypad_page, c.drawn);
    }
}
