// Kits: lines stored in the kit's record and expanded into the order.
#include "common/front_window.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "orders/kits.h"
#include "orders/order_fixture.h"
#include "platform/controls.h"
#include "platform/windows.h"

namespace {

// kit_to_item copies the lines of the open order into the kit's record from entry 300 on, and
// kit_to_order turns such entries back into order lines. The tests fill one side, either the
// invoice list or the record, run one of the two and look at the other.
class Kits : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        // Field 29 with the text "KIT" is what lets an item take lines; PLAIN has none and is
        // refused.
        save_item("KIT1", {{1, "KIT1"}, {2, "Picnic kit"}, {3, "12"}, {29, "KIT"}});
        save_item("PLAIN", {{1, "PLAIN"}, {2, "Plain"}, {3, "1"}});
        save_item("CUP", {{1, "CUP"}, {2, "Cup"}, {3, "1.5"}, {82, "3"}, {88, "0.5"}});
        scan_records();
        open_sale();
    }
    // Builds a line of 21 tab-separated fields with the extended price worked out: unit "1.5" and
    // quantity "2" give 3 in field 4. The quantity is field 9, and field 19 names an order,
    // "Sale-1", which expansion has to replace.
    static std::string kit_line(const std::string& id, const std::string& unit,
                                const std::string& qty) {
        return id + "\t" + id + " line\t" + unit + "\t" +
               number_text(text_value(unit) * text_value(qty)) + "\t" + unit +
               "\t_SALES\tSales\t1\t" + qty +
               "\tAnn\tDrawer 1\t10-Sell\t\t 1\tS1\tDept\t\tf\tSale-1\tv9\t\r";
    }
    // The kit record's entries, as stored.
    std::string kit_entry(const std::string& id, int k) {
        // The list is emptied first so that entries of a record read earlier cannot be taken for
        // this one's.
        CFIndexClear(9);
        // A record that cannot be opened gives "(missing)", which keeps it apart from an entry
        // that is merely empty.
        if (open_list(7, 9, id) != 0) return "(missing)";
        return CFIndexGet(9, k);
    }
    // Writes the entries straight into the record, so a test can include ones that kit_to_item
    // would not produce.
    void store_kit(const std::string& id, const std::map<int, std::string>& entries) {
        Fields f{{1, id}, {2, "Kit"}, {29, "KIT"}};
        for (const auto& [k, text] : entries)
            f[k] = text;
        save_item(id, f);
    }
    // Takes the notice away after reading it. Otherwise a later check in the same test could pass
    // on the text of an earlier refusal.
    std::string notice() {
        std::string text = platform::control_text(kNoticeWindow, 1);
        if (platform::window_exists(kNoticeWindow)) platform::close_window(kNoticeWindow);
        g_windowopen_A[kNoticeWindow] = 0;
        return text;
    }
    void expand(const std::string& id) {
        g_itemid = id;
        kit_to_order(id);
    }
};

// A kit line needs an id in field 1 and a quantity in field 9, which may be negative. The same
// entries of a record can also hold components and option texts, so the form of the text decides.
TEST(KitLines, OnlyOrderLinesCount) {
    EXPECT_TRUE(is_kit_line("CUP\tCup\t1.5\t3\t1.5\t\t\t\t2\t\r"));
    EXPECT_TRUE(is_kit_line("CUP\tCup\t1.5\t3\t1.5\t\t\t\t -2\t\r"));
    EXPECT_FALSE(is_kit_line("CUP"));                          // a component id
    EXPECT_FALSE(is_kit_line(" 2"));                           // a component quantity
    EXPECT_FALSE(is_kit_line("Large"));                        // an option text
    EXPECT_FALSE(is_kit_line("CUP\tCup\t1.5\r"));              // no quantity
    EXPECT_FALSE(is_kit_line("\tCup\t1.5\t3\t\t\t\t\t2\t\r")); // no id
}

TEST_F(Kits, ThreeLinesStoredAndExpanded) {
    CFIndexSet(g_invoice_array, 1, kit_line("KIT1", "12", "1"));
    CFIndexSet(g_invoice_array, 2, kit_line("CUP", "0", "2"));
    CFIndexSet(g_invoice_array, 3, kit_line("PLAIN", "1", "3"));
    kit_to_item("KIT1");
    // Order line n goes to entry 299 + n, so three lines fill 300 to 302 and leave 303 empty.
    EXPECT_EQ(kit_entry("KIT1", 300), entry(1));
    EXPECT_EQ(kit_entry("KIT1", 302), entry(3));
    EXPECT_EQ(kit_entry("KIT1", 303), "");
    EXPECT_EQ(kit_entry("KIT1", 2), "Picnic kit"); // the rest of the record stays

    // A fresh order is opened so that the lines found below can only come from the record.
    open_sale();
    expand("KIT1");
    ASSERT_EQ(line_count(), 3);
    EXPECT_EQ(line_field(1, 1), "KIT1");
    EXPECT_EQ(line_field(2, 1), "CUP");
    EXPECT_EQ(text_value(line_field(2, 4)), 0); // a zero price adds a zero amount
    EXPECT_EQ(line_field(3, 1), "PLAIN");
    EXPECT_EQ(text_value(line_field(3, 9)), 3);
    // The stored line named another order; the expanded one must name the order it now belongs to.
    EXPECT_EQ(line_field(3, 19), g_sales_order_file);
}

TEST_F(Kits, DeletedComponentsShortEntriesAndOptionTextsOnExpansion) {
    store_kit("KIT2", {{300, kit_line("KIT2", "9", "1")},
                       {301, "short\tx"},                 // too short for a line
                       {302, kit_line("GONE", "4", "1")}, // its item was deleted
                       {311, "CUP"},                      // a component id
                       {321, "Large"}});                  // an option text
    scan_records();
    expand("KIT2");
    ASSERT_EQ(line_count(), 2);
    EXPECT_EQ(line_field(1, 1), "KIT2");
    EXPECT_EQ(line_field(2, 1), "GONE");
    // There is no item GONE to read a price from, so the stored price of 4 is used.
    EXPECT_EQ(text_value(line_field(2, 3)), 4);
}

TEST_F(Kits, OnlyAKitItemWithRoomTakesLines) {
    // The order has a line to store, so the refusals below come from the record and not from an
    // empty order.
    CFIndexSet(g_invoice_array, 1, kit_line("PLAIN", "1", "1"));
    kit_to_item("PLAIN");
    EXPECT_NE(notice().find("kit update error"), std::string::npos);
    EXPECT_EQ(kit_entry("PLAIN", 300), "");

    // This record is a kit, but storing lines from entry 300 on would run into its components, so
    // it is refused and left as it was.
    store_kit("KIT3", {{311, "CUP"}, {301, " 2"}}); // components kept in the same entries
    kit_to_item("KIT3");
    EXPECT_NE(notice().find("kit update error"), std::string::npos);
    EXPECT_EQ(kit_entry("KIT3", 300), "");
    EXPECT_EQ(kit_entry("KIT3", 311), "CUP");

    kit_to_item("NOSUCH");
    EXPECT_NE(notice().find("kit update error"), std::string::npos);
}

} // namespace
