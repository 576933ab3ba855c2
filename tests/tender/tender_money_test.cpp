// The money a tender records, to the cent: store charges, split tenders in the clerk's day
// journal, the card field of a payment, and totals wider than the money mask. Each figure is
// worked out by hand in the case (the decimal written out).
#include "platform/geometry.h"
#include "tender/tender_fixture.h"

#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "orders/add_item.h"
#include "orders/order_numbers.h"
#include "orders/payment_record.h"
#include "storage/day_totals.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "support/fixture.h"
#include "tender/card_processing.h"
#include "tender/order_totals.h"
#include "tender/posting.h"

namespace {

struct Paid {
    double amount;
    int16_t type;
};

struct JournalPayment {
    std::string type, amount, card;
    bool operator==(const JournalPayment&) const = default;
};

std::ostream& operator<<(std::ostream& out, const JournalPayment& p) {
    return out << "{" << p.type << ", " << p.amount << ", \"" << p.card << "\"}";
}

class TenderMoney : public TenderTest {
protected:
    // The payment records of a journal, in order.
    std::vector<JournalPayment> journal_payments(int folder, const std::string& name) {
        std::vector<JournalPayment> payments;
        std::string path;
        if (folder_file_path(folder, name, path) != 0) return payments;
        if (read_dynamic_file(kJournalArray, path) != 0) return payments;
        for (int32_t row = 1; row <= dyn_last(kJournalArray); ++row)
            if (journal_field(row, 12) == "30-Payment")
                payments.push_back(
                    {journal_field(row, 2), journal_field(row, 3), journal_field(row, 5)});
        reset_journal_store();
        return payments;
    }
    std::string day_total() {
        CFIndexClear(kWorkList);
        if (open_list(kDailyTotalsFolder, kWorkList, kDailyTotalsFile) != 0) return "(none)";
        return CFIndexGet(kWorkList, daily_day_amount_entry(GetDayOfYearForCurrentDate()));
    }
};

} // namespace

TEST_F(TenderMoney, WhatEachTenderRecords) {
    struct Case {
        const char* what;
        std::vector<double> lines; // one of each unit price
        std::vector<Paid> paid;    // the last one posts the order
        std::vector<JournalPayment> clerk_journal;
        double charged;           // the "Charge Account" slot
        const char* balance_kept; // the last payment record's balance field
        double takings;           // slot 99, the day total
    } cases[] = {
        // 50.00 on account for a 7.10 order: the account takes 7.10, as a card would.
        {"a store charge above the balance",
         {7.10},
         {{50.00, kPaymentStoreCharge}},
         {{"Charge Account", " 7.1", ""}},
         7.10,
         " 7.1",
         7.10},
        // 15.25 - 10.00 paid in cash = 5.25 left, and 5.25 is what the customer owes.
        {"part paid, the rest on account",
         {10.00, 5.25},
         {{10.00, kPaymentCash}, {20.00, kPaymentStoreCharge}},
         {{"Cash", " 10", ""}, {"Charge Account", " 5.25", ""}},
         5.25,
         " 5.25",
         15.25},
        // 16.60 + 5 x 2.50 + 1.24 = 30.34: card 10.00, cheque 5.00, cash 15.34, each once.
        {"a split tender",
         {16.60, 12.50, 1.24},
         {{10.00, kPaymentVisa}, {5.00, kPaymentCheque}, {15.34, kPaymentCash}},
         {{"Visa", " 10", ""}, {"Checks", " 5", ""}, {"Cash", " 15.34", ""}},
         0,
         " 0",
         30.34},
        // 20.00 for 16.64 gives 3.36 change: no card, so no "card number" xxx0336.
        {"cash with change",
         {16.64},
         {{20.00, kPaymentCash}},
         {{"Cash", " 16.64", ""}},
         0,
         " 0",
         16.64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        open_order(7);
        set_field_cell(13, kOrderTable, "Net 30");
        for (double unit : c.lines)
            put_line(1, unit);
        for (const Paid& p : c.paid) {
            total_the_order();
            g_postorder = 1;
            g_lastpaymenttype = p.type;
            post_sale(p.amount);
        }
        EXPECT_EQ(journal_payments(kDayJournalFolder, format_clerk_session("Ann")),
                  c.clerk_journal);
        EXPECT_EQ(journal_payments(kActiveOrdersFolder, "_session"), c.clerk_journal);
        EXPECT_DOUBLE_EQ(g_payment_amount_A[49], c.charged);
        EXPECT_DOUBLE_EQ(g_payment_amount_A[kAllPaymentsSlot], c.takings);
        EXPECT_DOUBLE_EQ(g_hourly_totals_A[size_t(date_time_of(stamp_now()).hour)], c.takings);
        EXPECT_DOUBLE_EQ(text_value(day_total()), c.takings);
        const int last = kFirstPaymentEntry + int(c.paid.size()) - 1;
        CFIndexClear(kWorkList);
        ASSERT_EQ(open_list(kCompletedOrdersFolder, kWorkList, "Sale-00007"), 0);
        EXPECT_EQ(record_field(CFIndexGet(kWorkList, last), 3), c.balance_kept);
    }
}

TEST_F(TenderMoney, TotalsOfTenMillionAndMoreKeepEveryDigit) {
    open_order(7);
    put_line(1, 12345678.90);
    total_the_order();
    update_paymentamount(); // the payment window offers the balance
    // 12,345,678.90 is wider than "#######.##": it is kept as plain text, never "?".
    for (int field : {65, 71, 84}) // balance, total, subtotal and tax
        EXPECT_EQ(order_field(field), " 12345678.90") << field;
    EXPECT_EQ(payment_field(20), " 12345678.90");
    EXPECT_EQ(ltrim(g_editfieldstring), "12345678.90");
    g_postorder = 1;
    g_lastpaymenttype = kPaymentCash;
    post_sale(text_value(g_editfieldstring));
    EXPECT_DOUBLE_EQ(g_payment_amount_A[kAllPaymentsSlot], 12345678.90);
    EXPECT_EQ(journal_payments(kActiveOrdersFolder, "_session"),
              (std::vector<JournalPayment>{{"Cash", " 12345678.9", ""}}));
}

TEST_F(TenderMoney, AGiftCardSoldKeepsItsWholeNumberOnlyInItsRecord) {
    const std::string number = "6001234567890123";
    g_pref_A[kPrefGiftCardProgram] = 2; // the shop's own cards
    save_record(kItemFolder, "GIFT", {{1, "GIFT"}, {2, "Gift card"}, {3, "25"}, {15, "Gift Card"}});
    open_order(7);
    put_line(1, 25.00, 0, 0, "GIFT");
    // The sale line as the gift-card prompt leaves it: the number whole in its user text.
    std::string line = entry(1);
    line.replace(line.find("GIFT desc"), 9, "xxxxxxxxxx0123 : Gift card");
    line.replace(line.find("10-Sell\t\t"), 9, "10-Sell Gift Card\t" + number + "\t");
    CFIndexSet(g_invoice_array, 1, line);
    total_the_order();
    g_postorder = 1;
    g_lastpaymenttype = kPaymentCash;
    post_sale(25.00);

    auto file = [](int folder, const std::string& name) {
        std::string path;
        return folder_file_path(folder, name, path) == 0 ? read_text_file(path) : "(none)";
    };
    for (const auto& [folder, name] :
         {std::pair{kActiveOrdersFolder, std::string("_session")},
          std::pair{kDayJournalFolder, format_clerk_session("Ann")},
          std::pair{kCompletedOrdersFolder, std::string("Sale-00007")}}) {
        SCOPED_TRACE(name);
        const std::string bytes = file(folder, name);
        ASSERT_NE(bytes, "(none)");
        EXPECT_EQ(bytes.find(number), std::string::npos);
        EXPECT_NE(bytes.find("xxxxxxxxxx0123"), std::string::npos);
    }
    EXPECT_NE(file(kGiftCardFolder, number).find(number), std::string::npos);
}

// What the journal (and so every report adding its field 4) counts for a line added by key or
// from the item list is the line's total, not its unit price.
TEST_F(TenderMoney, TheJournalCountsEachLineAtItsTotal) {
    save_record(kItemFolder, "CAKE", {{1, "CAKE"}, {2, "Cake"}, {3, "16.60"}, {29, "1"}});
    save_record(kItemFolder, "BREAD", {{1, "BREAD"}, {2, "Bread"}, {3, "2.50"}, {29, "1"}});
    searchfolder(0, kItemFolder, 0);
    open_order(7);
    for (const auto& [id, quantity] : {std::pair{"CAKE", "1"}, std::pair{"BREAD", "5"}}) {
        g_itemqty = quantity;
        build_transaction(itemRecord(id), 1);
    }
    total_the_order();
    // 16.60 + 5 x 2.50 = 16.60 + 12.50 = 29.10, no tax on either.
    ASSERT_DOUBLE_EQ(g_total_order, 29.10);
    g_postorder = 1;
    g_lastpaymenttype = kPaymentCash;
    post_sale(29.10);

    std::string path;
    ASSERT_EQ(folder_file_path(kActiveOrdersFolder, "_session", path), 0);
    ASSERT_EQ(read_dynamic_file(kJournalArray, path), 0);
    std::vector<std::pair<std::string, std::string>> sold;
    for (int32_t row = 1; row <= dyn_last(kJournalArray); ++row)
        if (journal_field(row, 12) == "10-Sell")
            sold.emplace_back(journal_field(row, 1), journal_field(row, 4));
    reset_journal_store();
    using Sold = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(sold, (Sold{{"CAKE", " 16.6"}, {"BREAD", " 12.5"}}));
}
