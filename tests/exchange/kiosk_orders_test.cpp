// Kiosk and photo-lab order files: what a file becomes in the open order, what refuses it, the
// photo-lab search, and the reply that only the announced kiosk order gets.
#include "exports_fixture.h"

#include "common/command_queue.h"
#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/open_order.h"
#include "common/print_state.h"
#include "common/session_state.h"
#include "common/tab_numbers.h"
#include "exchange/kiosk_link.h"
#include "exchange/kiosk_orders.h"
#include "layout/print_jobs.h"
#include "layout/remote_printing.h"
#include "orders/order_numbers.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

namespace {

// Nine tab-ended fields of three bytes each. In the kiosk form the order lines start at field 10,
// so a header with more or fewer fields would shift the values behind it. substr(3) drops "H1"
// with its tab and leaves eight fields.
const std::string kHeader = "H1\tH2\tH3\tH4\tH5\tH6\tH7\tH8\tH9\t";

class KioskOrders : public ExportsTest {
protected:
    void SetUp() override {
        ExportsTest::SetUp();
        // Item 1001 has a record, so a kiosk line with that number takes its description, price
        // and department from here and not from the file. The tests use 9999 and 2002 as numbers
        // without a record.
        write_record(kItemFolder, "1001",
                     {{1, "1001"}, {2, "Latte"}, {3, "5.00"}, {8, "1"}, {13, "Drinks"}});
        set_field_cell(1, 3, "C1");
        set_field_cell(30, 3, "INV7");
        // Both names are longer than an order line keeps: the clerk is cut to 12 characters,
        // "Clerk with a", and the drawer to 10, "Drawer num".
        g_current_clerk = "Clerk with a long name";
        g_active_drawer = "Drawer number 12";
        g_orderfolderpath = "/orders";
        g_sales_order_file = "Sale-00007";
        g_version = "7.1";
        g_customer_tax_level = 1;
        g_ordernumber = 7;
    }
    // Writes an order file into the preferences folder and reads it in the kiosk form.
    int import(const std::string& bytes) {
        write_text_file(folder_file(kStationFolder, "VuskOrderFile"), bytes);
        // Entries left by an earlier import would otherwise pass for lines of this one, since the
        // tests find the end of the order by its first empty entry.
        for (int k = 1; k <= 200; ++k)
            CFIndexSet(g_invoice_array, k, "");
        // The last argument 0 selects the kiosk form with nine header fields; 1 is the photo-lab
        // form with eight. In the kiosk form a file that is taken returns its size in bytes.
        return import_vuskfile("VuskOrderFile", kStationFolder, 0);
    }
    static std::string line(int k) { return CFIndexGet(g_invoice_array, k); }
    static std::string stamp() { return localdate(0); }
    // The order line written for a kiosk line: the fields that vary, the rest as the fixture sets.
    static std::string expected(const std::string& id, const std::string& desc,
                                const std::string& unit, const std::string& ext,
                                const std::string& tax, const std::string& qty,
                                const std::string& code, const std::string& note,
                                const std::string& dept) {
        // Twenty tab-ended fields and a closing CR. C1 and INV7, put in the field grid by SetUp,
        // land in fields 6 and 15; fields 5, 7 and 17 stay empty but must keep their tabs, or the
        // later fields move.
        return id + "\t" + desc + "\t" + unit + "\t" + ext + "\t\tC1\t\t" + tax + "\t" + qty +
               "\tClerk with a\tDrawer num\t" + code + "\t" + note + "\t" + stamp() + "\tINV7\t" +
               dept + "\t\t/orders\tSale-00007\t7.1\t\r";
    }
};

// Three kiosk lines, a short field, and "$" and quotes that are dropped.
const std::string kThreeLines = kHeader + "1001,Coffee,note one,3,4.00,12.00~" +
                                "9999,Print 4x6,,-1,0.50,-0.50~ab~" +
                                "2002,A $5 \"deal\",x,2,1.00,2.00~";

TEST_F(KioskOrders, AThreeLineFileBecomesTheOrdersLines) {
    EXPECT_EQ(import(kThreeLines), int(kThreeLines.size()));
    EXPECT_EQ(line(1),
              expected("1001", "Latte", "5.00", " 15", "1", "3", "10-Sell", "note one", "Drinks"));
    EXPECT_EQ(line(2), expected("9999", "Print 4x6", "0.50", "-0.50", "", "-1", "10-Sell [Return]",
                                "", "99999"));
    EXPECT_EQ(line(3),
              expected("2002", "A 5 deal", "1.00", "2.00", "", "2", "10-Sell", "x", "99999"));
    EXPECT_EQ(line(4), "");
    // The kept header has a CR added after its fifth field; the reply later starts with this same
    // text.
    EXPECT_EQ(g_vusk_header, "H1\tH2\tH3\tH4\tH5\t\rH6\tH7\tH8\tH9\t");
}

TEST_F(KioskOrders, ReadingAFileRefreshesTheActiveTablesCount) {
    for (int16_t tab : {kItemsTab, kContactsTab, kSalesOrderTab}) {
        gAT = tab;
        const int32_t rows = DBCount(tab);
        // The count is first made wrong by five, so only a fresh count during the import can bring
        // it back to the value of DBCount().
        gDBCount_A[size_t(tab)] = rows + 5; // stale
        EXPECT_GT(import(kThreeLines), 0);
        EXPECT_EQ(gDBCount_A[size_t(tab)], rows) << tab;
    }
    gAT = kHomeTab; // its slot counts a string list, not rows: left alone
    gDBCount_A[size_t(kHomeTab)] = 42;
    EXPECT_GT(import(kThreeLines), 0);
    EXPECT_EQ(gDBCount_A[size_t(kHomeTab)], 42);
}

TEST_F(KioskOrders, FieldRulesOfTheFile) {
    // With CR LF both bytes end a field: h1 to h5 and the empty fields between them make up the
    // nine header fields, and the tenth, empty one before 1001 starts no line. The literals of the
    // control byte case are split because the hex escape would otherwise swallow the digits "01"
    // after it.
    struct Case {
        const char* what;
        std::string bytes;
        int lines;          // lines the order gets
        std::string first;  // field 1 of its first line
        std::string header; // the header kept ("" = not checked)
    } cases[] = {
        {"CR LF adds an empty field after each line end",
         "h1\r\nh2\r\nh3\r\nh4\r\nh5\r\n1001,x,,1,1,1\r\n", 1, "1001",
         "h1\t\th2\t\th3\t\r\th4\t\th5\t"},
        {"the end of the file ends the last field", kHeader + "1001,x,,1,1,1", 1, "1001", ""},
        {"a field keeps 254 bytes", std::string(300, 'a') + "\t" + kHeader.substr(3) + "", 0, "",
         std::string(254, 'a') + "\tH2\tH3\tH4\tH5\t\rH6\tH7\tH8\tH9\t"},
        {"control and high bytes are dropped",
         kHeader + "10\x01"
                   "01,\x8e"
                   "x,,1,1,1~",
         1, "1001", ""},
    };
    for (const Case& c : cases) {
        EXPECT_GT(import(c.bytes), 0) << c.what;
        int lines = 0;
        while (!line(lines + 1).empty())
            ++lines;
        EXPECT_EQ(lines, c.lines) << c.what;
        if (c.lines > 0) {
            EXPECT_EQ(line(1).substr(0, line(1).find('\t')), c.first) << c.what;
        }
        if (!c.header.empty()) {
            EXPECT_EQ(g_vusk_header, c.header) << c.what;
        }
    }
}

TEST_F(KioskOrders, AFileTheOrderCannotHoldIsRefusedWhole) {
    std::string lines198, lines201, fields851;
    for (int k = 0; k < 201; ++k)
        (k < 198 ? lines198 : lines201) += "1001,x,,1,1,1~";
    // The loop left only the last three lines here, so the first 198 are put in front to make 201.
    lines201 = lines198 + lines201;
    for (int k = 0; k < 851; ++k)
        fields851 += "f~";
    struct Case {
        const char* what;
        std::string bytes;
        bool taken;
    } cases[] = {
        {"198 lines", kHeader + lines198, true},
        {"201 lines", kHeader + lines201, false},
        {"a quantity that is no number", kHeader + "1001,x,,two,1,1~", false},
        {"a price that is no number", kHeader + "1001,x,,1,1.0.0,1~", false},
        {"851 fields", fields851, false},
        {"over 256 KiB", kHeader + std::string(300 * 1024, 'a') + "~", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        // import() would clear this marker, so the file is written and read directly here. A
        // refused file has to leave the marker in entry 1.
        CFIndexSet(g_invoice_array, 1, "kept");
        write_text_file(folder_file(kStationFolder, "VuskOrderFile"), c.bytes);
        const int read = import_vuskfile("VuskOrderFile", kStationFolder, 0);
        EXPECT_EQ(read > 0, c.taken) << c.what;
        if (!c.taken) {
            EXPECT_EQ(line(1), "kept") << c.what; // the open order is untouched
            if (!c.bytes.empty()) {
                EXPECT_FALSE(g_order_file_refusal.empty()) << c.what;
            }
        }
    }
}

TEST_F(KioskOrders, TheReplyCarriesTheFirstHundredLines) {
    std::string lines;
    // The note is the one value that differs between the lines, so the reply shows which ones it
    // holds: n1 to n100 out of 198. Price and amount come back as the record's 5.00 and " 5", not
    // as the 1 in the file.
    for (int k = 1; k <= 198; ++k)
        lines += "1001,x,n" + std::to_string(k) + ",1,1,1~";
    ASSERT_GT(import(kHeader + lines), 0);
    ASSERT_EQ(save_replyfile(), 0);
    const std::string reply = file_bytes(folder_file(kStationFolder, kKioskReplyFile));
    std::string want = "H1\tH2\tH3\tH4\tH5\t\rH6\tH7\tH8\tH9\t";
    for (int k = 1; k <= 100; ++k)
        want += "1001,Latte,n" + std::to_string(k) + ",1,5.00, 5,,1~";
    EXPECT_EQ(reply, want + "\r");
}

TEST_F(KioskOrders, CommasAndTildesInsideAReplyValueBecomeBlanks) {
    ASSERT_GT(import(kThreeLines), 0);
    // In the reply a comma separates values and a tilde ends a line, so one left inside a
    // description would shift what follows. The comma's blank joins the space already there, hence
    // the two blanks after "Tea".
    CFIndexSet(g_invoice_array, 1, "9999\tTea, green~hot\t1\t1\t\t\t\t\t1\t\t\t\t\t\r");
    ASSERT_EQ(save_replyfile(), 0);
    const std::string reply = file_bytes(folder_file(kStationFolder, kKioskReplyFile));
    EXPECT_NE(reply.find("9999,Tea  green hot,"), std::string::npos);
}

TEST_F(KioskOrders, OnlyTheAnnouncedKioskOrderIsAnsweredAfterItsReceipt) {
    g_doVUSK = 1;
    platform::set_pref_text("Kiosk Program", "/bin/true");
    const std::string reply = folder_file(kStationFolder, kKioskReplyFile);
    struct Case {
        int32_t announced, posted;
        bool answered;
    } cases[] = {{7, 7, true}, {7, 8, false}, {0, 8, false}};
    for (const Case& c : cases) {
        // A reply left by the case before would look like an answer to this order.
        platform::remove_file(reply);
        g_ordernumber = c.announced;
        // The announcement applies to the order number current at this moment, and the receipt is
        // answered only if the posted number is the same. In the second case the number goes from
        // 7 to 8 in between; 0 stands for no announcement.
        if (c.announced) doVUSKscript(kKioskOrderStarted);
        g_ordernumber = c.posted;
        g_postorderVUSK = 1;
        gprintRoutine = kPrintForm;
        finish_printing();
        EXPECT_EQ(platform::path_exists(reply), c.answered) << c.posted;
        EXPECT_EQ(g_postorderVUSK, 0);
        // The announced number is forgotten here, so the last case really starts without one.
        g_vusk_order_number = 0;
    }
    platform::prefs_remove("Kiosk Program");
}

TEST_F(KioskOrders, ThePhotoLabSearchTakesExactlySixDigits) {
    write_text_file(folder_file(kKioskDataFolder, "123456.txt"), kHeader + "1001,x,,1,1,1~");
    // This file exists, so the -1 for 000000 shows that the number itself is refused, not that its
    // file is missing.
    write_text_file(folder_file(kKioskDataFolder, "000000.txt"), "x");
    struct Case {
        std::string text;
        int result; // -1 no number, 0 missing, 1 found
    } cases[] = {{" 123456 ", 1}, {"12345", -1}, {"1234567", -1}, {"000000", -1},
                 {"1/../x", -1},  {"654321", 0}, {"12345a", -1}};
    // Blanks around the number are dropped, as " 123456 " is found. "1/../x" has six characters,
    // so a check of the length alone would let it through.
    for (const Case& c : cases) {
        // A flag or command left by a found number would make the next refused text look found.
        reset_command_queue();
        g_import_vuskorder = 0;
        const int got = search_keldaron_order_filename(c.text);
        EXPECT_EQ(got > 0 ? 1 : got, c.result) << c.text;
        EXPECT_EQ(g_import_vuskorder, c.result == 1 ? 1 : 0) << c.text;
        EXPECT_EQ(command_pending(), c.result == 1) << c.text;
    }
    // "12345a" comes after 654321 in the list, so this also shows that refused text leaves the
    // name unchanged.
    EXPECT_EQ(g_photolab_order_file, "654321.txt"); // the last number searched
}

TEST_F(KioskOrders, APhotoLabFileGoesOnlyOnceItsOrderIsSaved) {
    const std::string file = folder_file(kKioskDataFolder, "123456.txt");
    write_text_file(file, kHeader.substr(3) + "1001,x,,1,1,1~"); // lines from field 9
    EXPECT_GT(import_vuskfile("123456.txt", kKioskDataFolder, 1), 0);
    EXPECT_EQ(line(1).substr(0, 5), "1001\t");
    // The import leaves the file in place, so an order given up before it is saved can be read in
    // again; photolab_order_saved() is what removes it.
    EXPECT_TRUE(platform::path_exists(file));
    photolab_order_saved();
    EXPECT_FALSE(platform::path_exists(file));
}

} // namespace
