// Starting a new order: the number it takes (counter, reuse of an abandoned number, training,
// the exhausted range), the invoice number and file name, and the header it gets.
#include "common/command_queue.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/open_order.h"
#include "common/tab_numbers.h"
#include "orders/order_fixture.h"

#include "common/card_tracks.h"
#include "exchange/kiosk_link.h"
#include "exchange/kiosk_orders.h"
#include "storage/folders.h"

#include <filesystem>

namespace {

class OrderNumbers : public OrderTest {
protected:
    // Leaves a file of an order number in a folder (only its existence matters to numbering).
    void place_order_file(int folder, const std::string& name) {
        write_text_file(path_in(folder, name), "taken");
    }
    int counter_value(const std::string& counter) {
        EXPECT_EQ(open_list(27, 9, counter), 0);
        return text_int(CFIndexGet(9, 1));
    }
};

} // namespace

TEST_F(OrderNumbers, InvoiceNumberAndFileNameMasksBySize) {
    g_prefstring_A[kPrefSalesOrderPrefix] = "S";
    g_pref_A[kPrefStartSalesNumber] = 0;
    g_prefstring_A[kPrefPurchaseOrderPrefix] = "PO";
    g_pref_A[kPrefStartPurchaseNumber] = 0;
    struct Case {
        int32_t number;
        const char* invoice;
        const char* file;
    } cases[] = {
        {7, "S00007", "Sale-00007"},       {42, "S00042", "Sale-00042"},
        {512, "S00512", "Sale-00512"},     {4711, "S04711", "Sale-04711"},
        {10000, "S 10000", "Sale- 10000"}, {123456, "S123456", "Sale-123456"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(invoice_number_text(c.number, 0), c.invoice) << c.number;
        EXPECT_EQ(order_file_name(c.number, 0), c.file) << c.number;
    }
    EXPECT_EQ(invoice_number_text(42, 1), "PO00042");

    // The invoice number takes the offset, the file name the bare number.
    g_pref_A[kPrefStartSalesNumber] = 1000;
    g_nextorder_increment = 0;
    CFIndexSet(9, 1, " 4");
    ASSERT_EQ(save_list(9, "DB Orders", 27), 0);
    open_sale();
    EXPECT_EQ(g_ordernumber, 5);
    EXPECT_EQ(field_cell(30, 3), "S01005");
    EXPECT_EQ(entry(230), "S01005");
    EXPECT_EQ(g_sales_order_file, "Sale-00005");
}

TEST_F(OrderNumbers, NewSaleHeaderFromTheWalkInRecord) {
    g_pref_A[kPrefContactTaxLevel] = 2; // tax level preference - 1
    g_pref_A[kPrefContactDiscount] = 1;
    g_prefstring_A[kPrefContactDiscount] = "1";
    open_sale();
    EXPECT_EQ(g_ordernumber, 1);
    EXPECT_EQ(field_cell(1, 3), "_SALES");
    EXPECT_EQ(field_cell(2, 3), "Walk-in customer");
    EXPECT_EQ(field_cell(29, 3), "Active");
    EXPECT_EQ(field_cell(31, 3), "Ann");
    EXPECT_EQ(field_cell(58, 3), "Sales Order");
    EXPECT_EQ(field_cell(98, 3), " 1");
    EXPECT_EQ(entry(229), "Active");
    EXPECT_EQ(entry(309), "Sales 2026-351");
    EXPECT_EQ(g_orderfolderpath, "Sales 2026-351");
    EXPECT_EQ(g_customer_tax_level, 1);
    EXPECT_EQ(g_customer_discount_level, 1); // level 0 falls back to preference 77
    EXPECT_DOUBLE_EQ(g_pointpayment, 12);
    EXPECT_EQ(g_save_new_order, 1);
    EXPECT_EQ(g_next_item_to_add, 1);
    EXPECT_EQ(platform::test_spoken_texts().size(), 0u); // voice feedback is off
    // Not filed before the first redraw.
    EXPECT_FALSE(order_file(20, "Sale-00001"));
}

TEST_F(OrderNumbers, AbandonedEmptyOrderGivesItsNumberToTheNextSale) {
    open_sale();
    ASSERT_EQ(g_ordernumber, 1);
    ASSERT_EQ(save_order(1), 0); // the first redraw files it
    open_sale();                 // abandoned without lines
    EXPECT_EQ(g_ordernumber, 1);
    EXPECT_EQ(g_deleted_order, 0);

    // An order with a line is not abandoned: the counter goes on.
    CFIndexSet(g_invoice_array, 1, "APPLE\tApple\t\r");
    g_update_order = 1;
    open_sale();
    EXPECT_EQ(g_ordernumber, 2);
    EXPECT_EQ(counter_value("DB Orders"), 2);
}

TEST_F(OrderNumbers, AbandonedNumberIsNotReusedOnceAnotherFileHoldsIt) {
    struct Case {
        const char* what;
        int folder; // where another file of number 1 turns up
        bool lines; // or the active file has lines by now
    } cases[] = {{"posted meanwhile", 18, false},
                 {"queued meanwhile", 19, false},
                 {"active file has lines", 20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(database);
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        save_contact("_SALES", {{1, "_SALES"}});
        g_deleted_order = 0;
        g_ordernumber = 0;
        open_sale();
        ASSERT_EQ(g_ordernumber, 1);
        ASSERT_EQ(save_order(1), 0);
        if (c.lines) {
            CFIndexSet(0, 1, "APPLE\tApple\t\r");
            CFIndexSet(0, 229, "Active");
            ASSERT_EQ(save_list(0, "Sale-00001", 20), 0);
        } else {
            place_order_file(c.folder, "Sale-00001");
        }
        open_sale();
        EXPECT_EQ(g_ordernumber, 2);
    }
}

TEST_F(OrderNumbers, PurchaseOrdersNumberApartFromSales) {
    g_prefstring_A[kPrefPurchaseOrderPrefix] = "P";
    g_pref_A[kPrefStartPurchaseNumber] = 500;
    g_deleted_order = 3; // a sales number waiting to be reused
    gSM = 1;
    save_contact("_Purchases", {{1, "_Purchases"}, {2, "Stock purchases"}});
    open_sale();
    EXPECT_EQ(g_ordernumber, 1);
    EXPECT_EQ(g_deleted_order, 3); // not taken across modes
    EXPECT_EQ(counter_value("DB POrders"), 1);
    EXPECT_EQ(field_cell(1, 3), "_Purchases");
    EXPECT_EQ(field_cell(30, 3), "P00501");
    EXPECT_EQ(g_sales_order_file, "Buy-00001");
    EXPECT_EQ(field_cell(58, 3), "Purchase Order");
    EXPECT_EQ(field_cell(14, 3), "1");

    // An abandoned purchase order gives its number to the next purchase order.
    ASSERT_EQ(save_order(1), 0);
    open_sale();
    EXPECT_EQ(g_ordernumber, 1);
    EXPECT_EQ(g_podeleted_order, 0);
    EXPECT_TRUE(order_file(20, "Buy-00001"));

    // A vendor without a record still names the order's vendor.
    g_customer_for_order = 1;
    g_account_for_order = "V-NONE";
    CFIndexSet(g_invoice_array, 1, "X\t\r");
    open_sale();
    EXPECT_EQ(g_ordernumber, 2);
    EXPECT_EQ(field_cell(1, 3), "V-NONE");
    EXPECT_EQ(field_cell(2, 3), "");
}

TEST_F(OrderNumbers, TrainingOrdersAreNumberZeroAndNeverFiled) {
    g_training_mode = 1;
    open_sale();
    EXPECT_EQ(g_ordernumber, 0);
    EXPECT_EQ(g_sales_order_file, "Sale-00000");
    EXPECT_EQ(platform::test_spoken_texts(), std::vector<std::string>{"Training Mode - New Sale"});
    EXPECT_EQ(save_order(g_ordernumber), kOrderNotWritten);
    EXPECT_FALSE(order_file(20, "Sale-00000"));
    std::string path;
    EXPECT_NE(folder_file_path(27, "DB Orders", path), 0); // the counter was never touched
}

TEST_F(OrderNumbers, TakenNumbersAreSkippedAndTheCounterRecordsTheOneTaken) {
    place_order_file(20, "Sale-00001");
    place_order_file(18, "Sale-00002");
    place_order_file(19, "Sale-00003");
    open_sale();
    EXPECT_EQ(g_ordernumber, 4);
    EXPECT_EQ(counter_value("DB Orders"), 4);
    // The probe only looked: the taken files are as they were.
    std::string path = path_in(20, "Sale-00001");
    EXPECT_EQ(read_text_file(path), "taken");
}

TEST_F(OrderNumbers, ExhaustedRangeLeavesNoOrderLoaded) {
    open_sale();
    CFIndexSet(g_invoice_array, 1, "APPLE\tApple\t\r");
    g_update_order = 1;
    ASSERT_EQ(save_order(1), 0);
    for (int n = 2; n <= 5002; ++n)
        place_order_file(20, order_file_name(n, 0));
    platform::test_clear_asked_dialogs();

    ASSERT_EQ(start_new_order(), 0);
    ASSERT_EQ(platform::test_asked_dialogs().size(), 1u);
    EXPECT_EQ(platform::test_asked_dialogs()[0].title, "Cannot create an Order");
    EXPECT_EQ(platform::test_asked_dialogs()[0].text, "Order Range Exhausted");
    EXPECT_EQ(g_ordernumber, 0);
    EXPECT_EQ(g_orderstatus, 0);
    EXPECT_EQ(g_sales_order_file, "");
    EXPECT_EQ(CFIndexCount(g_invoice_array), 0);
    EXPECT_EQ(field_cell(29, 3), "");

    // One number fewer taken: 5001 numbers were tried and the last one is free.
    std::filesystem::remove(path_in(20, order_file_name(5002, 0)));
    CFIndexSet(9, 1, " 1");
    ASSERT_EQ(save_list(9, "DB Orders", 27), 0);
    open_sale();
    EXPECT_EQ(g_ordernumber, 5002);
}

TEST_F(OrderNumbers, MissingWalkInRecordIsNotedOnceAndTheSaleGoesOn) {
    std::string path = path_in(4, "_SALES");
    std::filesystem::remove(path);
    open_sale();
    open_sale();
    int notes = 0;
    for (const auto& asked : platform::test_asked_dialogs())
        notes += asked.title == "The _SALES Acct ID used for walk-in sales is missing. ";
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(field_cell(1, 3), "Walk-In");
    EXPECT_EQ(field_cell(2, 3), "Walk-In Sale");
    EXPECT_EQ(field_cell(15, 3), "1");
    EXPECT_EQ(g_customer_tax_level, 1);
}

TEST_F(OrderNumbers, ClerkSwipeGateLeavesTheOpenOrderAlone) {
    open_sale();
    CFIndexSet(g_invoice_array, 1, "APPLE\tApple\t\r");
    g_pref_A[kPrefClerkSwipeStartsSale] = 1;
    gAT = kHomeTab;
    ASSERT_EQ(start_new_order(), 0);
    EXPECT_EQ(g_menuNum, 618);
    EXPECT_EQ(g_ordernumber, 1);
    EXPECT_EQ(entry(1), "APPLE\tApple\t\r");

    // A swiped clerk card lets the sale start.
    g_menuNum = 0;
    g_swiped = 1;
    gAT = kHomeTab;
    open_sale();
    EXPECT_EQ(g_ordernumber, 2);
    EXPECT_EQ(g_swiped, 0);
}

TEST_F(OrderNumbers, ChosenCustomerGivesLevelTermsAndOnlyTheCardReference) {
    save_contact(
        "C-CARD",
        {{1, "C-CARD"}, {14, "4"}, {15, "1"}, {24, "Net 10"}, {95, "xxxxxxxxxx4242 REF 7731-A"}});
    // An old scrambled card text holding a whole card number and track.
    save_contact("C-OLD", {{1, "C-OLD"}, {95, encryptstring("%B4111111111111111^DOE/J^2712?")}});
    struct Case {
        const char* id;
        int discount;
        int level;
        const char* terms;
        const char* card;
        const char* reference;
        const char* mark;
    } cases[] = {
        {"C-LEVEL3", 0, 3, "Net 30", "", "", ""},
        {"C-LEVEL3", 2, 2, "Net 30", "", "", ""}, // a key that starts the order at level 2
        {"C-CARD", 0, 4, "Net 10", "xxxxxxxxxx4242 REF 7731-A", "7731-A", "RETA"},
        {"C-OLD", 0, 1, "", "xxxxxxxxxx1111", "", "RETA"},
    };
    g_pref_A[kPrefContactDiscount] = 1;
    g_prefstring_A[kPrefContactDiscount] = "1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        g_customer_for_order = 1;
        g_account_for_order = c.id;
        g_discount = int16_t(c.discount);
        open_sale();
        EXPECT_EQ(field_cell(1, 3), c.id);
        EXPECT_EQ(g_customer_discount_level, c.level);
        EXPECT_EQ(text_int(field_cell(14, 3)), c.level);
        EXPECT_EQ(field_cell(13, 3), c.terms);
        EXPECT_EQ(field_cell(95, 3), c.card);
        EXPECT_EQ(entry(362), c.reference);
        EXPECT_EQ(entry(363), c.mark);
        EXPECT_EQ(g_customer_for_order, 0);
        EXPECT_EQ(g_discount, 0);
    }
    EXPECT_EQ(field_cell(39, 3), "");
    g_customer_for_order = 1;
    g_account_for_order = "C-LEVEL3";
    open_sale();
    EXPECT_EQ(field_cell(39, 3), "Deliver to rear");
    EXPECT_EQ(entry(239), "Deliver to rear");
}

TEST_F(OrderNumbers, AnEmptyKioskImportLeavesTheOrderUnfiled) {
    g_import_vuskorder = 1;
    g_doVUSK = 1;
    open_sale();
    EXPECT_EQ(g_save_new_order, 0);
    EXPECT_EQ(g_update_order, 0);
    EXPECT_EQ(g_import_vuskorder, 0);
    g_doVUSK = 0;
}
