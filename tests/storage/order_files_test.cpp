// Order files and order numbers: names, numbering shared by stations, saving by status, opening,
// deleting and the order list rows.
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/open_order.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "common/window_numbers.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/geometry.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "support/fixture.h"

#include <filesystem>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts each test in sales mode with no open order, empty lists and blank order fields. Tests
// that need purchase mode set gSM to 1 themselves.
class OrderFiles : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        init_dynamic_arrays();
        gSM = 0;
        gAT = kSalesOrderTab;
        g_ordernumber = 0;
        g_update_order = 0;
        CFIndexClear(-1);
        // Column 3 holds the values of the order fields, among them the status in row 29, which
        // would otherwise carry over from the test before.
        for (int k = 0; k < kGridFields; ++k)
            set_field_cell(k, 3, "");
    }

    // A result of 0 means that the file is there. For a missing file other tests accept a nonzero
    // result other than kNoFolderErr, because the path is filled in all the same.
    bool exists(int folder, const std::string& name) {
        std::string path;
        return folder_file_path(folder, name, path) == 0;
    }

    // Puts an order with a status into the invoice list and the order fields.
    void make_order(const std::string& status) {
        CFIndexClear(g_invoice_array);
        CFIndexSet(g_invoice_array, 1, "ITEM\tWidget\t2.50\t");
        CFIndexSet(g_invoice_array, 229, status);
        CFIndexSet(g_invoice_array, 230, "INV-1");
        // The status goes both into entry 229 of the list and into the field cell, so the order
        // looks the same from either side.
        set_field_cell(29, 3, status);
        // save_order writes only changed orders. Tests of the unchanged case clear this flag
        // again.
        g_update_order = 1;
    }
};

} // namespace

// Numbers below 10000 are filled with zeros to five digits. From 10000 on a six-place mask
// applies, so 10000 gets one leading blank and 123456 fills it exactly. A seven-digit number is
// written in full.
TEST_F(OrderFiles, NamesCarryFiveDigitsAndABlankBeforeAFiveDigitNumber) {
    struct Case {
        int32_t number;
        int mode;
        const char* name;
    } cases[] = {
        {0, 0, "Sale-00000"},         {7, 0, "Sale-00007"},     {42, 0, "Sale-00042"},
        {512, 0, "Sale-00512"},       {4711, 1, "Buy-04711"},   {9999, 0, "Sale-09999"},
        {10000, 0, "Sale- 10000"},    {99999, 1, "Buy- 99999"}, {123456, 0, "Sale-123456"},
        {1234567, 0, "Sale-1234567"}, // too wide for "######": never "??????"
    };
    for (const Case& c : cases)
        EXPECT_EQ(order_file_name(c.number, c.mode), c.name) << c.number;
    // A negative number has no file name, so both functions return an empty text.
    EXPECT_EQ(order_file_name(-1, 0), "");
    EXPECT_EQ(format_salefile(-1), "");
    gSM = 1;
    EXPECT_EQ(format_salefile(7), "Sale-00007"); // whatever the mode
    // index_order builds the name from g_ordernumber and the current mode, and also leaves it in
    // g_sales_order_file.
    g_ordernumber = 12;
    EXPECT_EQ(index_order(), "Buy-00012");
    EXPECT_EQ(g_sales_order_file, "Buy-00012");
}

TEST_F(OrderFiles, FirstNumberOnAnEmptyDatabaseIsOneThenTwo) {
    // A missing counter file counts as 0, so the first call stores and returns 1. This differs
    // from a damaged file, which issues no number.
    ASSERT_EQ(read_next_order(), 0);
    EXPECT_EQ(g_nextorder_increment, 1);
    ASSERT_EQ(open_list(27, 0, "DB Orders"), 0);
    EXPECT_EQ(CFIndexGet(0, 1), " 1");
    ASSERT_EQ(read_next_order(), 0);
    EXPECT_EQ(g_nextorder_increment, 2);

    // Purchase mode has its own counter; other entries of a counter are kept.
    gSM = 1;
    // The stored 40 is the last number taken, so the next is 41. Entry 4 must survive the rewrite
    // of the counter.
    CFIndexClear(0);
    CFIndexSet(0, 1, " 40");
    CFIndexSet(0, 4, "Test");
    ASSERT_EQ(save_list(0, "DB POrders", 27), 0);
    ASSERT_EQ(read_next_order(), 0);
    EXPECT_EQ(g_nextorder_increment, 41);
    ASSERT_EQ(open_list(27, 0, "DB POrders"), 0);
    EXPECT_EQ(CFIndexGet(0, 4), "Test");
}

TEST_F(OrderFiles, DamagedCounterIssuesNoNumberAndIsKept) {
    std::string path;
    // The file does not exist yet, so a nonzero result is expected; only a missing folder would
    // leave no usable path.
    EXPECT_NE(folder_file_path(27, "DB Orders", path), kNoFolderErr);
    write_text_file(path, "not a list file");
    g_nextorder_increment = 77;
    EXPECT_EQ(read_next_order(), kOrderCounterDamaged);
    EXPECT_EQ(g_nextorder_increment, 0); // no caller can take the number of an earlier call
    // The damaged file must stay byte for byte as it was. Starting again at 1 would reuse the
    // numbers of existing orders.
    EXPECT_EQ(read_text_file(path), "not a list file");
}

// The counter is a 32-bit number. A stored 2147483647 has no successor, and larger texts are
// reported as full too, not wrapped to a small or negative number. A negative text is no valid
// counter and is reported as damaged.
TEST_F(OrderFiles, CounterPastTheTopOfItsRangeTakesNoNumberAndIsNotRewritten) {
    struct Case {
        const char* stored;
        int result;
    } cases[] = {{" 2147483647", kOrderCounterFull},
                 {" 3000000000", kOrderCounterFull},
                 {" 99999999999", kOrderCounterFull},
                 {"-4", kOrderCounterDamaged}};
    for (const Case& c : cases) {
        CFIndexClear(0);
        CFIndexSet(0, 1, c.stored);
        ASSERT_EQ(save_list(0, "DB Orders", 27), 0);
        // Set again for each case, so that a 0 afterwards is the work of this call.
        g_nextorder_increment = 77;
        EXPECT_EQ(read_next_order(), c.result) << c.stored;
        EXPECT_EQ(g_nextorder_increment, 0) << c.stored;
        ASSERT_EQ(open_list(27, 0, "DB Orders"), 0);
        EXPECT_EQ(CFIndexGet(0, 1), c.stored);
    }
    CFIndexClear(0);
    // One below the top: this call may still issue 2147483647, and the call after it must report
    // the counter as full.
    CFIndexSet(0, 1, " 2147483646");
    ASSERT_EQ(save_list(0, "DB Orders", 27), 0);
    ASSERT_EQ(read_next_order(), 0);
    EXPECT_EQ(g_nextorder_increment, INT32_MAX);
    EXPECT_EQ(order_file_name(g_nextorder_increment, 0), "Sale-2147483647");
    EXPECT_EQ(read_next_order(), kOrderCounterFull);
}

TEST_F(OrderFiles, TwoStationsTakingNumbersAtOnceNeverShareOne) {
    // Two stations are two processes sharing the counter folder.
    constexpr int kPerStation = 40;
    std::string results[2] = {home + "/station1", home + "/station2"};
    pid_t pids[2];
    for (int s = 0; s < 2; ++s) {
        // Each process has its own copy of the globals, so the two can only agree on numbers
        // through the counter file. Threads would share g_nextorder_increment and test something
        // else.
        pids[s] = fork();
        ASSERT_GE(pids[s], 0);
        if (pids[s] == 0) {
            std::string taken;
            for (int i = 0; i < kPerStation; ++i) {
                // _exit leaves the child at once. A normal exit would run the parent's exit
                // handlers and flush its buffered output a second time.
                if (read_next_order() != 0) _exit(1);
                taken += std::to_string(g_nextorder_increment) + "\n";
            }
            // The parent cannot see the child's memory, so the numbers taken are handed over in a
            // file.
            platform::replace_file(results[s], taken);
            _exit(0);
        }
    }
    // Both children must have ended before their result files are read. A child that failed to
    // take a number exits with 1 and fails the test here.
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<int> numbers;
    for (const std::string& r : results) {
        std::string text = read_text_file(r);
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            // insert reports false for a number already in the set, so a number given out twice is
            // caught here, within one station or across both.
            EXPECT_TRUE(numbers.insert(std::stoi(text.substr(pos, end - pos))).second);
            pos = end + 1;
        }
    }
    // 80 different numbers running from 1 to 80 leave no room for a gap or a repeat.
    EXPECT_EQ(numbers.size(), size_t(2 * kPerStation));
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 2 * kPerStation);
}

TEST_F(OrderFiles, SavesByStatusIntoTheFolderOfThatStatus) {
    // The match is on the exact text: "Active" and "ACTIVE" are both accepted, but "active" is
    // not.
    struct Case {
        const char* status;
        int folder; // 0: not saved
    } cases[] = {{"Active", 20}, {"ACTIVE", 20}, {"Posted", 18}, {"Logged", 18},
                 {"active", 0},  {"Void", 0},    {"", 0}};
    int32_t number = 100;
    for (const Case& c : cases) {
        // A fresh number for each case, 101 to 107, so a file from an earlier case cannot be
        // mistaken for this one's.
        ++number;
        make_order(c.status);
        // A nonzero start value makes it visible that g_orderstatus is set to 0 when the order is
        // not written.
        g_orderstatus = 5;
        int result = save_order(number);
        std::string name = order_file_name(number, 0);
        // The name is recorded and the change flag cleared even for a status that has no folder. A
        // write that fails, by contrast, leaves the flag set.
        EXPECT_EQ(g_array_A[kLastSavedOrderSlot], name);
        EXPECT_EQ(g_update_order, 0);
        EXPECT_EQ(exists(20, name), c.folder == 20) << c.status;
        EXPECT_EQ(exists(18, name), c.folder == 18) << c.status;
        if (c.folder) {
            EXPECT_EQ(result, 0) << c.status;
            ASSERT_EQ(open_list(c.folder, 0, name), 0);
            EXPECT_EQ(CFIndexGet(0, 1), "ITEM\tWidget\t2.50\t");
        } else {
            EXPECT_EQ(result, kOrderNotWritten) << c.status;
            EXPECT_EQ(g_orderstatus, 0) << c.status;
        }
    }
}

TEST_F(OrderFiles, NumberZeroAndUnchangedOrdersAreNeverWritten) {
    make_order("Active");
    EXPECT_EQ(save_order(0), kOrderNotWritten);
    EXPECT_FALSE(exists(20, "Sale-00000"));

    make_order("Active");
    g_update_order = 0;
    EXPECT_EQ(save_order(5), kOrderNotWritten);
    EXPECT_FALSE(exists(20, "Sale-00005"));

    // In purchase mode the same number gives a "Buy" file, so sales and purchase orders with equal
    // numbers do not overwrite each other.
    gSM = 1;
    make_order("Active");
    EXPECT_EQ(save_order(5), 0);
    EXPECT_TRUE(exists(20, "Buy-00005"));
}

TEST_F(OrderFiles, OpeningFillsTheOrderFieldsAndAMissingOrderIsVoid) {
    make_order("Active");
    CFIndexSet(g_invoice_array, 201, "C100");
    CFIndexSet(g_invoice_array, 309, "current");
    ASSERT_EQ(save_order(9), 0);
    // Emptied so that the texts checked below must come from the file.
    CFIndexClear(g_invoice_array);

    // Stands for a payment left over from the order that was open before; opening another order
    // must clear it.
    g_payments_made_A[3] = "Cash";
    // Called with folder 0, open_order still finds the order in folder 20, where its status had
    // put it.
    EXPECT_EQ(open_order(0, 9), 0);
    EXPECT_EQ(field_cell(1, 3), "C100");
    EXPECT_EQ(field_cell(29, 3), "Active");
    EXPECT_EQ(g_sales_order_file, "Sale-00009");
    EXPECT_EQ(g_orderfolderpath, "current");
    EXPECT_EQ(CFIndexGet(g_invoice_array, 1), "ITEM\tWidget\t2.50\t");
    EXPECT_EQ(g_payments_made_A[3], "");

    // A failed opening must not leave the previous order in place. Its fields and list are
    // emptied, the status becomes "Void", and cell 30 names the order that was asked for.
    EXPECT_NE(open_order(20, 10), 0);
    EXPECT_EQ(field_cell(29, 3), "Void");
    EXPECT_EQ(field_cell(30, 3), "Sale-00010");
    EXPECT_EQ(field_cell(1, 3), "");
    EXPECT_EQ(g_sales_order_file, "");
    EXPECT_EQ(CFIndexGet(g_invoice_array, 1), "");
}

TEST_F(OrderFiles, OpeningByNameTakesTheNumberAfterTheHyphen) {
    make_order("Posted");
    ASSERT_EQ(save_order(12345), 0);
    g_ordernumber = 1;
    // The blank that five-digit names carry after the hyphen is skipped, so this gives 12345.
    EXPECT_EQ(OrderByFilename("Sale- 12345", 18), 0);
    EXPECT_EQ(g_ordernumber, 12345);
    // With no digits after the hyphen the call fails and keeps the number it had.
    EXPECT_NE(OrderByFilename("Sale-nothing", 18), 0);
    EXPECT_EQ(g_ordernumber, 12345);

    // A number part no order number can be is damaged, never converted.
    CFIndexClear(0);
    CFIndexSet(0, 229, "Posted");
    // 2147483648 is one past the largest order number, and 4294967297 cut to 32 bits would turn
    // into 1, the number of another order. The files themselves open, so the result is 0 while
    // g_ordernumber stays at 12345.
    for (const char* name : {"Sale-99999999999", "Sale-4294967297", "Sale-2147483648"}) {
        ASSERT_EQ(save_list(0, name, 18), 0);
        EXPECT_EQ(OrderByFilename(name, 18), 0) << name;
        EXPECT_EQ(g_ordernumber, 12345) << name;
    }
}

TEST_F(OrderFiles, CopyReadsIntoTheWorkListAndExistenceOnlyLooks) {
    make_order("Active");
    ASSERT_EQ(save_order(3), 0);
    EXPECT_EQ(does_order_exist(3, 20), 0);
    EXPECT_NE(does_order_exist(4, 20), 0);
    // List 0 is where open_ordercopy puts an order, so an empty status there shows that
    // does_order_exist did not load the file.
    EXPECT_EQ(CFIndexGet(0, 229), ""); // nothing was read
    EXPECT_EQ(open_ordercopy(3, 20), 0);
    EXPECT_EQ(CFIndexGet(0, 229), "Active");
    EXPECT_NE(open_ordercopy(4, 20), 0);
}

TEST_F(OrderFiles, DeletingNeedsANameAFolderBelow120AndAnExistingFile) {
    make_order("Active");
    ASSERT_EQ(save_order(3), 0);
    // An empty name or a folder of 120 or more is passed over with result 0. A result of 0
    // therefore does not prove that a file was deleted.
    EXPECT_EQ(deleteOrderFile("", 20), 0);
    EXPECT_EQ(deleteOrderFile("Sale-00003", 120), 0);
    EXPECT_TRUE(exists(20, "Sale-00003"));
    EXPECT_NE(deleteOrderFile("Sale-00004", 20), 0);
    EXPECT_EQ(deleteOrderFile("sale-00003", 20), 0); // found ignoring case
    EXPECT_FALSE(exists(20, "Sale-00003"));
}

TEST_F(OrderFiles, SavingIntoAChosenFolderMarksAndMovesTheOrder) {
    make_order("Active");
    ASSERT_EQ(save_order(6), 0);
    // The arguments are the number, the target folder and the folder to leave. The order is
    // written into 19 and then removed from 20.
    EXPECT_EQ(save_orderhere(6, 19, 20), 0);
    EXPECT_FALSE(exists(20, "Sale-00006"));
    ASSERT_EQ(open_list(19, 0, "Sale-00006"), 0);
    EXPECT_EQ(CFIndexGet(0, 601), "Edit");
    EXPECT_EQ(CFIndexGet(0, 286), platform::user_short_name());
    // A negative number is turned down, and so is any number in purchase mode; neither writes a
    // file.
    EXPECT_NE(save_orderhere(-1, 19, 0), 0);
    gSM = 1;
    EXPECT_NE(save_orderhere(7, 19, 0), 0);
    EXPECT_FALSE(exists(19, "Sale-00007"));
}

TEST_F(OrderFiles, AMovedOrderLeavesItsFolderOnlyOnceWrittenIntoTheOther) {
    make_order("Active");
    ASSERT_EQ(save_list(g_invoice_array, "Sale-00006", 19), 0);
    // Something that cannot be replaced stands where the active copy goes.
    std::string blocked;
    EXPECT_NE(folder_file_path(20, "Sale-00006", blocked), kNoFolderErr);
    // Writing a file below the order's path turns that path into a directory with content, which a
    // file cannot replace. Both ways of moving an order must then fail at the write.
    write_text_file(blocked + "/inside", "x");
    EXPECT_NE(move_open_order("Sale-00006", 19, 20), 0);
    EXPECT_NE(save_orderhere(6, 20, 19), 0);
    // After two failed moves the only copy is still in folder 19 and still readable. Removing it
    // before the write had succeeded would have lost the order.
    ASSERT_EQ(open_list(19, 0, "Sale-00006"), 0);
    EXPECT_EQ(CFIndexGet(0, 1), "ITEM\tWidget\t2.50\t");

    std::filesystem::remove_all(blocked);
    EXPECT_EQ(move_open_order("Sale-00006", 19, 20), 0);
    EXPECT_FALSE(exists(19, "Sale-00006"));
    ASSERT_EQ(open_list(20, 0, "Sale-00006"), 0);
    EXPECT_EQ(CFIndexGet(0, 1), "ITEM\tWidget\t2.50\t");
}

TEST_F(OrderFiles, OrderListRowHoldsTheStoredTextsAtTheirOffsets) {
    CFIndexClear(4);
    CFIndexSet(4, 230, "INV-77");
    // The carriage return becomes a blank and the trailing blanks are dropped, so the row shows
    // "Ann Lee".
    CFIndexSet(4, 202, "Ann\rLee   ");
    CFIndexSet(4, 201, "C7");
    // The row holds this amount and also what is left after subtracting entry 302: 30.00 less 12.5
    // is 17.50, set right in ten places.
    CFIndexSet(4, 271, "30.00");
    CFIndexSet(4, 302, "12.5");
    CFIndexSet(4, 228, "Table 4");
    // The row keeps the date without its first two characters, so "Tue 12/15/26" is stored as "e
    // 12/15/26".
    CFIndexSet(4, 224, "Tue 12/15/26");
    CFIndexSet(4, 229, "Active");
    CFIndexSet(4, 258, "Dine in");
    CFIndexSet(4, 231, "Kim");
    CFIndexSet(4, 234, "note");
    addOrderList(1, "Sale-00077", 4);
    // With 0 as the first argument no row is added, so the last row is still number 1.
    addOrderList(0, "ignored", 4);
    ASSERT_EQ(dyn_last(kOrderListArray), 1);
    const uint8_t* row = dyn_peek(kOrderListArray, 1);
    // Fixed-width fields that follow each other without gaps: each offset is the one before plus
    // its width, ending at 1536 + 256 = 1792 bytes. Code that reads the row goes by these offsets,
    // so a changed width moves every field after it.
    struct Field {
        int offset, width;
        const char* text;
    } fields[] = {{0, 64, "INV-77"},       {64, 256, "Ann Lee"},    {320, 64, "C7"},
                  {384, 64, "30.00"},      {448, 64, "     17.50"}, {512, 256, "Table 4"},
                  {768, 64, "e 12/15/26"}, {832, 64, "Active"},     {896, 256, "Dine in"},
                  {1152, 64, "Kim"},       {1216, 256, "note"},     {1472, 64, "Sale-00077"},
                  {1536, 256, ""}};
    for (const Field& f : fields)
        EXPECT_EQ(get_fixed_text(row + f.offset, f.width), f.text) << f.offset;
}

TEST_F(OrderFiles, ScanningListsOnlyOrdersOfTheModeWithAnInvoiceNumber) {
    auto put = [&](const std::string& name, const std::string& invoice) {
        CFIndexClear(0);
        CFIndexSet(0, 230, invoice);
        CFIndexSet(0, 229, "Active");
        ASSERT_EQ(save_list(0, name, 20), 0);
    };
    put("Sale-00001", "1");
    put("Sale-00002", "");
    put("Buy-00003", "3");
    put("Sale-00004", "4");
    // The session's journal shares the folder; it is no order file and is never touched.
    std::string journal;
    EXPECT_NE(folder_file_path(20, "_session", journal), kNoFolderErr);
    // The length is passed because the literal would otherwise end at its first zero byte and give
    // an empty file.
    write_text_file(journal, std::string("\0\0\0\0", 4));
    // Of the four orders, number 2 has no invoice number and number 3 belongs to purchase mode, so
    // rows 1 and 2 are orders 1 and 4, in that order.
    scan_folder(2, 20, 3);
    EXPECT_EQ(read_text_file(journal), std::string("\0\0\0\0", 4));
    // Four orders and the journal make five files.
    EXPECT_EQ(platform::list_folder(folder_path(20)).size(), 5u); // nothing set aside beside it
    ASSERT_EQ(dyn_last(kOrderListArray), 2);
    EXPECT_EQ(get_fixed_text(dyn_peek(kOrderListArray, 1) + 1472, 64), "Sale-00001");
    EXPECT_EQ(get_fixed_text(dyn_peek(kOrderListArray, 2) + 1472, 64), "Sale-00004");

    gSM = 1;
    scan_folder(2, 20, 3);
    // The second scan replaces the rows of the first; if it added to them there would be three.
    ASSERT_EQ(dyn_last(kOrderListArray), 1);
    EXPECT_EQ(get_fixed_text(dyn_peek(kOrderListArray, 1) + 1472, 64), "Buy-00003");
}

TEST_F(OrderFiles, SelectedOrderOpensFromTheActiveOrCompletedFolder) {
    make_order("Posted");
    ASSERT_EQ(save_order(8), 0);
    // Without the selling window nothing is opened.
    g_ordernumber = 1;
    ReadSelectedOrder("Sale-00008");
    EXPECT_EQ(g_ordernumber, 1);

    // Opening depends on this flag. The call above left g_ordernumber at 1 because the flag was
    // not set.
    g_windowopen_A[kSellingWindow] = 1; // the selling window is open
    gAT = kHomeTab;
    ReadSelectedOrder("Sale-00008");
    EXPECT_EQ(g_ordernumber, 8);
    // An order that is found switches to tab 3, and one found in neither folder switches to tab 6.
    // gAT is set to the home tab before both calls so that the change shows.
    EXPECT_EQ(gAT, 3);
    EXPECT_EQ(g_sales_order_file, "Sale-00008");
    EXPECT_EQ(field_cell(29, 3), "Posted");

    gAT = kHomeTab;
    ReadSelectedOrder("Sale-00009"); // in neither folder
    EXPECT_EQ(gAT, 6);
    // The fixture does not reset this flag, so the test must do so itself, or the window would
    // count as open in later tests.
    g_windowopen_A[kSellingWindow] = 0;
}
