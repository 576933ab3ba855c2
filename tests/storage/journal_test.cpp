// The transaction journal and the payment totals: the 1472-byte record, journalling a posted order
// into the session journal and "DB Payments", the clerk's day journal, the totals file, the
// rebuild of day journals, and the journal file kept whole through appends.
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/tender_state.h"
#include "drawer/session_files.h"
#include "platform/file_records.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "support/fixture.h"
#include "support/records.h"

#include <filesystem>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Fixture for the journal tests. The journal code takes its input from globals (the order list,
// table 3, totals, payment state) and builds records in g_array_A, so a value left by one test
// would appear in the records of the next. SetUp therefore resets them after the folders exist.
class Journal : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        init_dynamic_arrays();
        // Forgets what is known about journal files, so that no test trusts the state of a file
        // from an earlier home folder.
        reset_journal_store();
        CFIndexClear(-1);
        for (int k = 0; k < kGridFields; ++k)
            set_field_cell(k, 3, "");
        for (auto& slot : g_array_A)
            slot.clear();
        gSM = 0;
        gSession_A[0] = "_session";
        g_pref_A[kPrefMultiUser] = 0;
        g_postorder = 0;
        gLastPaymentArray = 0;
        g_tax1_total = g_tax2_total = 0;
        g_taxtotal_A.fill(0);
        g_payment_amount_A.fill(0);
        g_hourly_totals_A.fill(0);
        g_hourly_visits_A.fill(0);
        g_orderfolderpath = "current";
        g_dailypurchasefolder = "purchases";
        g_sales_order_file = "Sale-00042";
        g_active_drawer = "Drawer 1";
        g_version = "1.0";
        g_itemdiscount.clear();
        g_orderinformation.clear();
        g_creditcardnumber.clear();
        g_ccExpiration.clear();
    }

    std::string path_of(int folder, const std::string& name) {
        std::string path;
        // Only a missing folder counts as a failure: the path is also wanted for files that do not
        // exist yet.
        EXPECT_NE(folder_file_path(folder, name, path), kNoFolderErr);
        return path;
    }

    // Reads a journal file afresh into array 8, as a report would.
    void read_fresh(int folder, const std::string& name) {
        // Both steps are needed: without them records still in memory could be taken for the
        // file's, and a faulty write would go unnoticed.
        reset_journal_store();
        dyn_empty(kJournalArray);
        ASSERT_EQ(read_session(name, folder), 0);
    }

    // A posted sale of two lines (and an empty one), two charges, two taxes and a card payment.
    void make_sale() {
        CFIndexSet(g_invoice_array, 1,
                   line_record({{1, "A100"},
                                {2, "Coffee"},
                                {3, "2.50"},
                                {9, "2"},
                                {12, "10-Sell"},
                                {14, "12/15/26     3849000000"}}));
        CFIndexSet(g_invoice_array, 2, line_record({{1, "GONE"}, {3, "0"}, {9, "0"}}));
        CFIndexSet(g_invoice_array, 3,
                   line_record({{1, "FREE"}, {3, "0"}, {9, "1"}, {12, "10-Sell"}}));
        set_field_cell(1, 3, "C7");
        set_field_cell(25, 3, "12/15/26     3849000100");
        set_field_cell(30, 3, "INV-42");
        // The control character ends the clerk's name, so the records must show "Kim" alone.
        set_field_cell(31, 3, "Kim\x01junk");
        // Cell 68 is journalled before 67, and the zero in 66 gives no record. The name of a
        // charge comes from the label with the same number.
        set_field_cell(68, 3, "1.00");
        set_field_cell(66, 3, "0");
        set_field_cell(67, 3, "0.50");
        set_field_label(68, 3, "Delivery");
        set_field_label(67, 3, "Service");
        g_tax1_total = 0.40;
        g_tax2_total = 0.20;
        // These are the amounts on which each tax was charged, not the taxes themselves.
        g_taxtotal_A[1] = 5;
        g_taxtotal_A[2] = 3;
        // The parts add up: 2 x 2.50 for the coffee, 1.00 and 0.50 in charges, 0.40 and 0.20 in
        // taxes make 7.10. The payment below is for the same amount, which makes it a full
        // payment.
        g_total_order = 7.10;
        // The return and the trailing blanks must be gone from the journalled names.
        g_prefstring_A[kPrefTax1Name] = "State tax\r";
        g_prefstring_A[kPrefTax2Name] = "City tax  ";
        g_prefstring_A[kPrefTax1Account] = "2200";
        g_prefstring_A[kPrefTax2Account] = "2210";
        // A payment entry is a tab-separated row: tender, amount, three empty columns, card
        // number, reference and approval.
        CFIndexSet(g_invoice_array, 311, "Visa\t7.10\t\t\t\t4111 1111 1111 1111\tREF9\tAPP1\t\r");
        // Names the payment entry to journal. It is cleared by merge_transactions_to_logs, so a
        // test that posts again after that has to set it again.
        gLastPaymentArray = 311;
        g_ccExpiration = "1228";
        g_postorder = 1;
    }

    // Gives "code|name" for each record in order, which lets a test compare a whole journal at
    // once. It starts at 1 because record 0 is the header.
    std::vector<std::string> codes() {
        std::vector<std::string> out;
        for (int32_t r = 1; r <= dyn_last(kJournalArray); ++r)
            out.push_back(journal_field(r, 12) + "|" + journal_field(r, 1));
        return out;
    }
};

} // namespace

TEST_F(Journal, FirstRecordGetsTheNewHeaderAndFieldsAreCutToTheirWidths) {
    // Each slot gets a value of its own, so a field stored at the wrong offset shows up.
    for (const JournalField& f : kJournalFields)
        g_array_A[size_t(f.slot)] = "s" + std::to_string(f.slot);
    g_array_A[1] = std::string(70, 'I');
    g_array_A[2] = std::string(300, 'D');
    // The two returns become two blanks and the blanks at the end are cut. Field 31 below keeps
    // its trailing blanks.
    g_array_A[13] = "note\r\rmore   ";
    // Of these 22 characters the last 12 are stored: the date and two of the four blanks go, two
    // blanks and the ten digits stay.
    g_array_A[14] = "12/15/26    3849000000"; // short date, four blanks, seconds text
    g_array_A[31] = "keep  ";
    // Slot 25 is not among the stored fields and must not disturb its neighbours.
    g_array_A[25] = "not stored";
    AddTransaction();
    ASSERT_EQ(dyn_last(kJournalArray), 1);
    // The first AddTransaction on an empty array also makes record 0, the header. It is not
    // counted by dyn_last, which is 1 here.
    EXPECT_EQ(journal_field(0, 1), "New");
    EXPECT_EQ(journal_field(1, 1), std::string(63, 'I'));
    EXPECT_EQ(journal_field(1, 2), std::string(255, 'D'));
    EXPECT_EQ(journal_field(1, 13), "note  more");
    EXPECT_EQ(journal_field(1, 14), "  3849000000");
    EXPECT_EQ(journal_field(1, 31), "keep  ");
    for (int k : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19, 20, 30, 32})
        EXPECT_EQ(journal_field(1, k), "s" + std::to_string(k)) << k;
    // The stored form: each field a length byte and its characters at its offset.
    const uint8_t* r = dyn_peek(kJournalArray, 1);
    EXPECT_EQ(r[608], 3); // field 12 "s12"
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + 609), 3), "s12");
    EXPECT_EQ(r[1216], 3); // field 32
    EXPECT_EQ(dyn_element_size(kJournalArray), 1472);

    // A second record must not bring a second header.
    AddTransaction();
    EXPECT_EQ(dyn_last(kJournalArray), 2);
}

TEST_F(Journal, PostedSaleGoesIntoTheSessionJournalInOrder) {
    make_sale();
    ASSERT_EQ(write_sales_transaction(3), 0);
    read_fresh(20, "_session");
    EXPECT_EQ(journal_field(0, 1), "New");
    // The order is fixed: lines, charges, taxes, payment, then a separator with no code. Two
    // lines, two charges, two taxes, one payment and the separator make the 8 records that later
    // tests count on.
    EXPECT_EQ(codes(),
              (std::vector<std::string>{"10-Sell|A100", "10-Sell|FREE", "10-Sell|Delivery-Kim",
                                        "10-Sell|Service-Kim", "50-Tax|Sales Tax",
                                        "50-Tax|Sales Tax", "30-Payment|Payment - full", "| -"}));

    // The charge record.
    EXPECT_EQ(journal_field(3, 2), "Delivery collected");
    // Numbers written as text start with a blank and drop trailing zeros: 0.40 becomes " 0.4" and
    // 7.10 becomes " 7.1".
    EXPECT_EQ(journal_field(3, 3), " 1");
    EXPECT_EQ(journal_field(3, 7), "Delivery");
    EXPECT_EQ(journal_field(3, 9), "1");
    EXPECT_EQ(journal_field(3, 14), " 3849000100"); // the order's stamp, adjusted
    // The tax records: each carries its own tax's taxable amount, name and account.
    EXPECT_EQ(journal_field(5, 2), "State tax");
    EXPECT_EQ(journal_field(5, 3), " 5");
    EXPECT_EQ(journal_field(5, 4), " 0.4");
    EXPECT_EQ(journal_field(5, 7), "2200");
    EXPECT_EQ(journal_field(5, 10), "Kim");
    EXPECT_EQ(journal_field(5, 16), "State tax");
    EXPECT_EQ(journal_field(6, 2), "City tax");
    EXPECT_EQ(journal_field(6, 3), " 3");
    EXPECT_EQ(journal_field(6, 7), "2210");
    // The payment record: masked card, no expiry.
    EXPECT_EQ(journal_field(7, 2), "Visa");
    EXPECT_EQ(journal_field(7, 3), " 7.1");
    EXPECT_EQ(journal_field(7, 5), "xxx1111");
    EXPECT_EQ(journal_field(7, 7), "APP1");
    EXPECT_EQ(journal_field(7, 8), "REF9");
    EXPECT_EQ(journal_field(7, 9), "");
    EXPECT_EQ(journal_field(7, 11), "Drawer 1");
    EXPECT_EQ(journal_field(7, 15), "INV-42");
    EXPECT_EQ(journal_field(7, 18), "current");
    EXPECT_EQ(journal_field(7, 19), "Sale-00042");
    EXPECT_EQ(journal_field(7, 20), "1.0");
    // The raw bytes are searched as well, since a card number or expiry could sit in a part of the
    // record that no field above reads.
    std::string bytes = read_text_file(path_of(20, "_session"));
    EXPECT_EQ(bytes.find("4111"), std::string::npos);
    EXPECT_EQ(bytes.find("1228"), std::string::npos);
}

TEST_F(Journal, CardNumbersAreMaskedOnEveryPath) {
    EXPECT_EQ(masked_card_number("4111111111111111"), "xxx1111");
    EXPECT_EQ(masked_card_number("xxx1234"), "xxx1234");
    // Only the card number at the start counts. Taking the last four digits of the whole text
    // would pick up the balance.
    EXPECT_EQ(masked_card_number("xxxxxxxxxx0336 Balance :12.50"), "xxx0336");
    // A tender without a card has an empty card field, whatever digits its text holds.
    EXPECT_EQ(masked_card_number("Cash"), "");
    EXPECT_EQ(masked_card_number("20.00  change : 3.36"), "");
    EXPECT_EQ(masked_card_number(""), "");
    // Hyphens are skipped when the last four digits are taken.
    g_creditcardnumber = "5500-0000-0000-0004";
    g_ccExpiration = "0129";
    transaction_paymentdata(3);
    EXPECT_EQ(journal_field(1, 5), "xxx0004");
    EXPECT_EQ(journal_field(1, 9), "");
}

// add_tranjournal writes whatever its caller put into g_array_A, so masking has to happen there
// too. Fields 5 and 9 hold card and expiry in a payment record but price and quantity in a sold
// line; a payment loses them and a line must keep them.
TEST_F(Journal, PaymentRecordsFilledByOtherCallersAreMaskedToo) {
    clearTransactionData();
    g_array_A[1] = "Payment applied";
    g_array_A[5] = "4111111111111111";
    g_array_A[9] = "1228";
    g_array_A[12] = "30-Payment";
    EXPECT_EQ(add_tranjournal(), 0);
    clearTransactionData();
    g_array_A[1] = "A100";
    g_array_A[5] = "1234.56"; // a sold line's original price stays as it is
    g_array_A[9] = "2";
    g_array_A[12] = "10-Sell";
    EXPECT_EQ(add_tranjournal(), 0);
    read_fresh(20, "_session");
    EXPECT_EQ(journal_field(1, 5), "xxx1111");
    EXPECT_EQ(journal_field(1, 9), "");
    EXPECT_EQ(journal_field(2, 5), "1234.56");
    EXPECT_EQ(journal_field(2, 9), "2");
}

// The status comes from the posted flag, what is left to pay and the amount. On a posted order a
// balance of 2 gives "partial"; with no balance, 10 of 10 is "full" and 4 of 10 is "final", the
// last part of several. On an order not posted the payment is "applied", or an authorization when
// the card kind is 4.
TEST_F(Journal, PaymentStatusFollowsThePosting) {
    struct Case {
        int16_t post;
        double balance, total, amount;
        int16_t card_kind;
        const char* status;
    } cases[] = {
        {1, 0, 10, 10, 0, "Payment - full"}, {1, 2, 10, 8, 0, "Payment - partial"},
        {1, 0, 10, 4, 0, "Payment - final"}, {0, 0, 10, 4, 0, "Payment applied"},
        {0, 0, 10, 4, 4, "CC Authorize"},
    };
    // The records pile up in array 8, so case n is found in record n.
    int32_t row = 0;
    for (const Case& c : cases) {
        g_postorder = c.post;
        g_balance = c.balance;
        g_total_order = c.total;
        g_lastcardsaletype = c.card_kind;
        // Set again for each case because the call clears it; 30 of the 40 characters fit the
        // field.
        g_orderinformation = std::string(40, 'i');
        transaction_paymentdata(c.amount);
        ++row;
        EXPECT_EQ(journal_field(row, 1), c.status);
        EXPECT_EQ(journal_field(row, 13), std::string(30, 'i'));
        // Card kind and order information belong to one payment and are used up by it. Left
        // standing, they would mark the next payment too.
        EXPECT_EQ(g_lastcardsaletype, 0);
        EXPECT_EQ(g_orderinformation, "");
    }
    EXPECT_EQ(g_lastpayment_type, "Authorizations");
}

TEST_F(Journal, PurchaseModeUsesItsCodesAndFolderText) {
    // The mode is set first, since it decides the codes given to charges, taxes and payments and
    // the folder text in field 18.
    gSM = 1;
    make_sale();
    ASSERT_EQ(write_sales_transaction(3), 0);
    read_fresh(20, "_session");
    EXPECT_EQ(journal_field(3, 12), "20-Buy");
    EXPECT_EQ(journal_field(5, 12), "60-Tax paid");
    EXPECT_EQ(journal_field(7, 12), "40-Payment");
    EXPECT_EQ(journal_field(5, 18), "purchases");
}

// Entries 1 to 100 of "DB Payments" hold the payment amounts, 101 to 124 the hourly totals and 125
// to 148 the hourly visits. Midnight is hour 24, so a sale at 00:30 lands in 100 + 24 = 124 and
// 124 + 24 = 148, and one at 13:10 in 113 and 137.
TEST_F(Journal, PaymentsFileHoldsTotalsHoursAndVisits) {
    g_payment_amount_A[1] = 12.5;
    g_payment_amount_A[3] = 7.1;
    g_hourly_totals_A[hour_index(0)] = 7.1; // a sale at 00:30
    g_hourly_visits_A[hour_index(0)] = 1;
    g_hourly_totals_A[hour_index(13)] = 12.5; // a sale at 13:10
    g_hourly_visits_A[hour_index(13)] = 2;
    EXPECT_EQ(write_sales_transaction(3), 0);
    ASSERT_EQ(open_list(20, 0, "DB Payments"), 0);
    EXPECT_EQ(CFIndexCount(0), 149);
    // Amounts are right-aligned in ten characters with two decimals, visits in five characters.
    EXPECT_EQ(CFIndexGet(0, 1), "     12.50");
    EXPECT_EQ(CFIndexGet(0, 2), "      0.00");
    EXPECT_EQ(CFIndexGet(0, 124), "      7.10");
    EXPECT_EQ(CFIndexGet(0, 148), "    1");
    EXPECT_EQ(CFIndexGet(0, 113), "     12.50");
    EXPECT_EQ(CFIndexGet(0, 137), "    2");

    // Loaded back in sales mode only.
    g_payment_amount_A.fill(0);
    g_hourly_visits_A.fill(0);
    gSM = 1;
    read_index_order();
    EXPECT_EQ(g_payment_amount_A[1], 0);
    gSM = 0;
    read_index_order();
    EXPECT_EQ(g_payment_amount_A[1], 12.5);
    EXPECT_EQ(g_hourly_totals_A[24], 7.1);
    EXPECT_EQ(g_hourly_visits_A[13], 2);
}

// Mode 4 of write_index_order clears the totals in memory and in the file together. If only one
// were cleared, the next save or load would bring the old figures back.
TEST_F(Journal, TotalsResetBlanksEntries1To148AndKeepsTheRest) {
    CFIndexClear(0);
    for (int k = 1; k <= 150; ++k)
        CFIndexSet(0, k, "x" + std::to_string(k));
    ASSERT_EQ(save_list(0, "DB Payments", 20), 0);
    g_payment_amount_A[5] = 3;
    g_hourly_visits_A[7] = 2;
    EXPECT_EQ(write_index_order(4), 0);
    EXPECT_EQ(g_payment_amount_A[5], 0);
    EXPECT_EQ(g_hourly_visits_A[7], 0);
    ASSERT_EQ(open_list(20, 0, "DB Payments"), 0);
    EXPECT_EQ(CFIndexGet(0, 1), "");
    EXPECT_EQ(CFIndexGet(0, 148), "");
    EXPECT_EQ(CFIndexGet(0, 149), "x149");
    EXPECT_EQ(CFIndexGet(0, 150), "x150");
}

// Mode 1 stores the last number taken, so the next order gets the one after it: 17 is on disk and
// read_next_order gives 18.
TEST_F(Journal, CounterRewriteRecordsTheNumbersTaken) {
    g_nextorder_increment = 17;
    g_ordernumber = 16;
    EXPECT_EQ(write_index_order(1), 0);
    ASSERT_EQ(open_list(27, 0, "DB Orders"), 0);
    EXPECT_EQ(CFIndexGet(0, 1), " 17");
    EXPECT_EQ(CFIndexGet(0, 2), " 17");
    EXPECT_EQ(CFIndexGet(0, 3), " 16");
    EXPECT_EQ(CFIndexGet(0, 4), "Test");
    ASSERT_EQ(read_next_order(), 0);
    EXPECT_EQ(g_nextorder_increment, 18);
}

TEST_F(Journal, PaymentOnlyJournalsThePaymentAndTheSeparator) {
    make_sale();
    // With nothing posted, the lines, charges and taxes stay out and the payment is only
    // "applied".
    g_postorder = 0;
    ASSERT_EQ(write_sales_transaction(3), 0);
    read_fresh(20, "_session");
    EXPECT_EQ(codes(), (std::vector<std::string>{"30-Payment|Payment applied", "| -"}));

    // A zero amount is not journalled.
    CFIndexSet(g_invoice_array, 311, "Cash\t0\t\r");
    ASSERT_EQ(write_sales_transaction(3), 0);
    read_fresh(20, "_session");
    // The separator is still added, so the count goes from 2 to 3 and not to 4.
    EXPECT_EQ(dyn_last(kJournalArray), 3);
}

TEST_F(Journal, ClerkDayJournalGetsTheSaleWithoutSeparator) {
    make_sale();
    g_pref_A[kPrefMultiUser] = 1; // multi-user: one day journal per clerk
    EXPECT_EQ(merge_transactions_to_logs(), 0);
    // The merge uses up the payment and the posted flag, so that calling it again does not journal
    // the same sale twice.
    EXPECT_EQ(gLastPaymentArray, 0);
    EXPECT_EQ(g_postorder, 0);
    std::string name = format_clerk_session("Kim");
    read_fresh(17, name);
    // The 8 records of a sale less the separator.
    ASSERT_EQ(dyn_last(kJournalArray), 7);
    EXPECT_EQ(journal_field(7, 12), "30-Payment");
    EXPECT_FALSE(platform::path_exists(path_of(20, "_session")));
}

TEST_F(Journal, MissingJournalStartsNewAndNeverTakesAnotherJournal) {
    // Array 8 holds another journal (a report's); the sale must not be written on top of it.
    for (int i = 0; i < 3; ++i) {
        g_array_A[1] = "other";
        AddTransaction();
    }
    make_sale();
    ASSERT_EQ(write_sales_transaction(3), 0);
    read_fresh(20, "_session");
    // 8 and not 11: the three records that were in array 8 stay out of the session journal.
    EXPECT_EQ(dyn_last(kJournalArray), 8);
    EXPECT_EQ(journal_field(1, 1), "A100");
}

// Only a missing journal may be started afresh. One that exists but cannot be read must make the
// call fail and be named in the console log, as starting a new one would lose its records.
TEST_F(Journal, UnreadableJournalIsReportedAndNotOverwritten) {
    std::filesystem::create_directories(path_of(20, "_session")); // cannot be read as a file
    make_sale();
    EXPECT_NE(write_sales_transaction(3), 0);
    EXPECT_TRUE(platform::is_folder(path_of(20, "_session")));
    EXPECT_NE(read_text_file(home + "/console.log").find("_session"), std::string::npos);
}

TEST_F(Journal, DamagedJournalIsKeptAsideAndTheSaleStartsANewOne) {
    std::string path = path_of(20, "_session");
    // The length 4 is given because the text begins with zero bytes, at which a plain C string
    // would end. The 1000 bytes that follow are fewer than one record of 1472.
    std::string damaged = std::string("\0\0\x03\xE8", 4) + std::string(1000, 'x');
    write_text_file(path, damaged);
    make_sale();
    ASSERT_EQ(write_sales_transaction(3), 0);
    read_fresh(20, "_session");
    EXPECT_EQ(dyn_last(kJournalArray), 8);
    bool kept = false;
    // The new name is not fixed here: it only has to contain "damaged" and lie in the same folder,
    // with the old bytes unchanged.
    for (const auto& e : platform::list_folder(platform::parent_of(path)))
        if (e.name.find("damaged") != std::string::npos)
            kept =
                read_text_file(platform::join_path(platform::parent_of(path), e.name)) == damaged;
    EXPECT_TRUE(kept);
}

// Sales for the session journal and for the clerk's journal take turns in array 8. Each append
// must therefore go to the right file and match it, whatever the array held before.
TEST_F(Journal, AppendedJournalReadsBackAsTheWholeArray) {
    make_sale();
    platform::FileStamp first;
    for (int sale = 0; sale < 5; ++sale) {
        ASSERT_EQ(write_sales_transaction(3), 0);
        // The stamp can only be taken after the first sale, which creates the file.
        if (sale == 0) {
            ASSERT_TRUE(platform::file_stamp(path_of(20, "_session"), first));
        }
        EXPECT_EQ(merge_transactions_to_logs(), 0); // the clerk's journal in between
        // The merge has just cleared both, and without them the next round would journal no sale.
        gLastPaymentArray = 311;
        g_postorder = 1;
    }
    const std::string path = path_of(20, "_session");
    platform::FileStamp last;
    ASSERT_TRUE(platform::file_stamp(path, last));
    EXPECT_EQ(last.inode, first.inode);                       // grown in place, not replaced
    std::string expected = dynamic_file_bytes(kJournalArray); // array 8 now holds the clerk's
    read_fresh(20, "_session");
    EXPECT_EQ(dyn_last(kJournalArray), 5 * 8);
    // Appending must give the same bytes as writing the whole array at once, so there is only one
    // file format for readers to know.
    EXPECT_EQ(read_text_file(path), dynamic_file_bytes(kJournalArray));
    EXPECT_NE(read_text_file(path), expected);

    // A crash after an append but before the count was rewritten leaves bytes beyond the count:
    // readers ignore them and the next sale writes over them.
    std::string before = read_text_file(path);
    write_text_file(path, before + std::string(1472, 'z'));
    // Makes the next sale read the file again instead of relying on what is known from the last
    // append.
    reset_journal_store();
    ASSERT_EQ(write_sales_transaction(3), 0);
    read_fresh(20, "_session");
    // Six sales of 8 records. The equal bytes below show that nothing of the extra record is left
    // at the end.
    EXPECT_EQ(dyn_last(kJournalArray), 6 * 8);
    EXPECT_EQ(read_text_file(path), dynamic_file_bytes(kJournalArray));
}

// The journal is known from the first sale, and then the file is replaced by one that holds a
// single record. The next sale has to notice this; if it trusted what it remembered, it would
// write at the old position and spoil the file. reset_journal_store is not called in between, as
// that would hide such a mistake.
TEST_F(Journal, JournalChangedOnDiskIsReadAgain) {
    make_sale();
    ASSERT_EQ(write_sales_transaction(3), 0);
    // Someone else rewrites the journal (a session close, another tool).
    dyn_empty(kJournalArray);
    g_array_A[1] = "outside";
    AddTransaction();
    ASSERT_EQ(write_session("_session", 20), 0);
    // The outside record is taken out of memory too, so it can only survive if the sale reads it
    // from the file.
    dyn_empty(kJournalArray);
    ASSERT_EQ(write_sales_transaction(3), 0);
    read_fresh(20, "_session");
    EXPECT_EQ(journal_field(1, 1), "outside");
    EXPECT_EQ(dyn_last(kJournalArray), 1 + 8);
}

TEST_F(Journal, SingleRecordsAreAddedToTheSessionJournal) {
    for (int i = 1; i <= 3; ++i) {
        // Cleared for each event, so that no field carries over from the one before.
        clearTransactionData();
        g_array_A[1] = "event " + std::to_string(i);
        g_array_A[12] = "70-Event";
        EXPECT_EQ(add_tranjournal(), 0);
    }
    read_fresh(20, "_session");
    // Records added one by one get no separator, so three events are three records.
    ASSERT_EQ(dyn_last(kJournalArray), 3);
    EXPECT_EQ(journal_field(3, 1), "event 3");
}

TEST_F(Journal, RebuildReplacesADayOnceAndAppendsItsLaterOrders) {
    // Builds the open order as it looks after being read from disk. The header fields of table 3
    // lie at 200 plus their number: 225 is the stamp (field 25) and 230 the invoice (field 30).
    // One item at 1 and 0.07 tax make the total of 1.07.
    auto order_of_day = [&](const std::string& item, int64_t seconds) {
        CFIndexClear(g_invoice_array);
        CFIndexSet(g_invoice_array, 1,
                   line_record({{1, item}, {3, "1"}, {9, "1"}, {12, "10-Sell"}}));
        CFIndexSet(g_invoice_array, 225, "03/05/26     " + number_text(double(seconds)));
        CFIndexSet(g_invoice_array, 230, "INV-" + item);
        CFIndexSet(g_invoice_array, 260, "0.07");
        CFIndexSet(g_invoice_array, 311, "Cash\t1.07\t\r");
        CFIndexSet(g_invoice_array, 312, "Cash\t0\t\r");
        g_total_order = 1.07;
    };
    DateTime day{2026, 3, 5, 10, 0, 0};
    int64_t morning = seconds_of(day);
    g_postorder = 1;
    // gtimeseconds identifies a rebuild. The first order of a day replaces that day's journal and
    // stores this value in the header; later orders that find the same value there are appended.
    gtimeseconds = 1000;
    order_of_day("X1", morning);
    EXPECT_EQ(write_index_order(5), 0);
    // An hour later is still the same day, so this order belongs in the same journal.
    order_of_day("X2", morning + 3600);
    EXPECT_EQ(write_index_order(5), 0);
    // The journal is named after the day of the order and not of the rebuild: 5 March is the 64th
    // day of 2026 (31 + 28 + 5).
    const std::string name = format_session(GetDayOfYear(3, 5, 2026), 2026);
    read_fresh(17, name);
    EXPECT_EQ(journal_field(0, 1), " 1000");
    // Each order: its line, both payment records (also the zero one) and its tax.
    EXPECT_EQ(codes(), (std::vector<std::string>{
                           "10-Sell|X1", "30-Payment|Payment - full", "30-Payment|Payment - final",
                           "50-Tax|Sales Tax", "10-Sell|X2", "30-Payment|Payment - full",
                           "30-Payment|Payment - final", "50-Tax|Sales Tax"}));
    // Record 4 is the tax of the first order.
    EXPECT_EQ(journal_field(4, 14), "  " + std::to_string(morning)); // not adjusted

    gtimeseconds = 2000; // a later rebuild replaces the day again
    order_of_day("X3", morning);
    EXPECT_EQ(write_index_order(5), 0);
    read_fresh(17, name);
    // Down from 8 records to 4: the new value no longer matches the header, so both earlier orders
    // are gone and only X3 is left.
    EXPECT_EQ(dyn_last(kJournalArray), 4);
    EXPECT_EQ(journal_field(1, 1), "X3");
}

TEST_F(Journal, StationsPostingForOneClerkAtOnceKeepEverySale) {
    constexpr int kStations = 3;
    constexpr int kSales = 40;
    constexpr int kRecordsPerSale = 7; // two lines, two charges, two taxes, the payment
    // Done before the fork, so that each station starts with its own copy of the same sale.
    make_sale();
    const std::string name = format_clerk_session("Kim");
    std::vector<pid_t> stations;
    for (int s = 0; s < kStations; ++s) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The first item carries the station's number, which later tells whose sales arrived.
            // The other lines stay as they were, so a sale still makes 7 records.
            CFIndexSet(
                g_invoice_array, 1,
                line_record({{1, "S" + std::to_string(s)}, {3, "1"}, {9, "1"}, {12, "10-Sell"}}));
            int failed = 0;
            // The number of failed sales becomes the exit status. At most 40, it fits the eight
            // bits that a parent can see.
            for (int k = 0; k < kSales; ++k)
                failed += write_sales_transaction(7) != 0;
            ::_exit(failed);
        }
        stations.push_back(pid);
    }
    // The journal is read only after all stations have ended, and a station that failed a sale or
    // crashed is reported here.
    for (pid_t pid : stations) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    read_fresh(17, name);
    // 3 x 40 x 7 = 840. If two stations read the journal and then both wrote at the same place,
    // some records would be missing.
    ASSERT_EQ(dyn_last(kJournalArray), kStations * kSales * kRecordsPerSale);
    // The total alone could hide a sale lost by one station and doubled by another, so the items
    // are counted by station. The length test keeps out "Sales Tax" and "Service-Kim", which also
    // begin with S.
    std::map<std::string, int> lines;
    for (int32_t r = 1; r <= dyn_last(kJournalArray); ++r)
        if (const std::string item = journal_field(r, 1); item.size() == 2 && item[0] == 'S')
            ++lines[item];
    EXPECT_EQ(lines, (std::map<std::string, int>{{"S0", kSales}, {"S1", kSales}, {"S2", kSales}}));
}
