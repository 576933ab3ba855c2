#include "common/command_queue.h"
#include "common/loop_requests.h"
#include "exchange/web_orders.h"

#include "common/array_numbers.h"
#include "common/command_numbers.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "exchange/downloads.h"
#include "exchange/remote_orders.h"
#include "exchange/remote_orders_fixture.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/windows.h"
#include "shell/main_loop.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/preferences.h"

#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// An order row of 55 tokens: column k holds `columns[k]` (others empty), column 55 a closing
// token, so column 54 is ended by a TAB.
std::string order_row(const std::map<int, std::string>& columns) {
    std::string row;
    for (int k = 1; k <= 55; ++k) {
        auto it = columns.find(k);
        row += it != columns.end() ? it->second : (k == 55 ? "end" : "");
        if (k < 55) row += '\t';
    }
    return row + "\r";
}

std::string export_of(const std::string& unique_id) {
    std::string text;
    if (!unique_id.empty()) text += "unique_id\t" + unique_id + "\r";
    text += "[ORDERS]\r";
    text += "!ORDERID\t!B_FIRSTNAME\t!SOMETHING\r";
    text += order_row({{1, "W-1"},
                       {26, "Ann"},
                       {27, "Smith"},
                       {33, "555-0100"},
                       {44, "NY"},
                       {54, "Leave at door"}});
    text += order_row({{1, "W-2"}, {26, "Bob"}, {54, "none"}});
    text += "[ORDER_ITEMS]\r";
    text += "W-1\t\tgift wrap\tAPPLE\tWeb apple\t2.50\t-2\tx\r";
    text += "W-2\t\t\tSCARF\tRed scarf\t12.00\t1\tx\r";
    text += "W-1\t\t\tMUG\tBlue mug\t4.00\t3\tx\r";
    text += "W-1\t\t\tPEN\tShort row\t1.00\t5\r"; // 7 tokens: no line
    return text;
}

class WebOrders : public RemoteOrderTest {
protected:
    void SetUp() override {
        RemoteOrderTest::SetUp();
        g_pref_A[kPrefWebStoreOrders] = 1;
        g_cartlines = 0;
        g_resourceid = 0;
    }
    int check(const std::string& body) {
        g_cartlines = 0;
        g_resourceid = 0;
        serve(200, body);
        if (import_web_file("export.csv", kStationFolder, kDownloadWebStore) == 0) return -1;
        return import_xcart_orders(std::string(), 0, 0);
    }
};

TEST_F(WebOrders, EachOrderRowBecomesAnOrderWithItsOwnLines) {
    ASSERT_EQ(check(export_of("U-100")), 2);
    const auto orders = active_orders();
    ASSERT_EQ(orders.size(), 2u);
    const std::string& ann = orders[0];
    EXPECT_EQ(order_entry(ann, 202), "Ann Smith");
    EXPECT_EQ(order_entry(ann, 209), "555-0100");
    EXPECT_EQ(order_entry(ann, 220), "NY");
    EXPECT_EQ(order_entry(ann, 215), "Leave at door");
    EXPECT_EQ(order_entry(ann, 228), "XCART" + ann);
    ASSERT_EQ(order_lines(ann), 2);
    const std::string apple = order_entry(ann, 1);
    EXPECT_EQ(record_field(apple, 1), "APPLE");
    EXPECT_EQ(record_field(apple, 2), "Apple"); // the item's own description
    EXPECT_EQ(record_field(apple, 9), "-2");
    EXPECT_EQ(record_field(apple, 12), "10-Sell [Return]");
    EXPECT_EQ(text_value(record_field(apple, 4)), -5.0);
    EXPECT_EQ(record_field(apple, 13), "gift wrap");
    const std::string mug = order_entry(ann, 2);
    EXPECT_EQ(record_field(mug, 2), "Blue mug"); // no such item: the store's text
    EXPECT_EQ(record_field(mug, 16), "Fruit");   // the department of the line before
    EXPECT_EQ(order_lines(orders[1]), 1);
    EXPECT_EQ(record_field(order_entry(orders[1], 1), 1), "SCARF");
    EXPECT_EQ(remote_order_text(0, 1), "XCARTORDER");
    EXPECT_EQ(remote_order_text(0, 3), "10:30:00");

    // The same export again: seen, nothing is started.
    EXPECT_EQ(check(export_of("U-100")), -1);
    EXPECT_EQ(active_orders().size(), 2u);
}

// Refused exports and orders say so: without a unique id (once, not at every poll), or with a
// quantity in words (a line that would be worth nothing).
TEST_F(WebOrders, RefusedExportsAndOrdersSaySo) {
    EXPECT_EQ(check(export_of("")), 0);
    EXPECT_TRUE(active_orders().empty());
    EXPECT_EQ(notice(), "The web-store order W-1 has no unique id; it was not imported");
    close_notice();
    EXPECT_EQ(check(export_of("")), 0);
    EXPECT_EQ(notice(), "") << "said once";

    std::string words = export_of("U-200");
    const size_t at = words.find("\t4.00\t3\t");
    ASSERT_NE(at, std::string::npos);
    words.replace(at, 9, "\t4.00\ttwo\t");
    EXPECT_EQ(check(words), 1); // W-2 only
    EXPECT_EQ(notice(),
              "The web-store order W-1 has the quantity \"two\", which is no number; it was not "
              "imported");
    ASSERT_EQ(active_orders().size(), 1u);
    EXPECT_EQ(record_field(order_entry(active_orders()[0], 1), 1), "SCARF");
}

// Two stations reading one export at once: each order is started by one of them, and recorded
// once in "DB RemoteOrders".
TEST_F(WebOrders, TwoStationsTakeEachOrderOnce) {
    serve(200, export_of("U-300"));
    ASSERT_NE(import_web_file("export.csv", kStationFolder, kDownloadWebStore), 0);
    pid_t pids[2];
    for (pid_t& pid : pids) {
        pid = ::fork();
        if (pid == 0) ::_exit(import_xcart_orders(std::string(), 0, 0));
    }
    int started = 0;
    for (pid_t pid : pids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        started += WEXITSTATUS(status);
    }
    EXPECT_EQ(started, 2);
    const auto orders = active_orders();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_NE(orders[0], orders[1]);
    std::string path;
    ASSERT_EQ(folder_file_path(kDefaultFolder, kRemoteOrdersFile, path), platform::kNoErr);
    ASSERT_EQ(read_dynamic_file(kRemoteOrdersArray, path), platform::kNoErr);
    std::multiset<std::string> recorded;
    for (int32_t r = 0; r <= dyn_last(kRemoteOrdersArray); ++r)
        if (!remote_order_text(r, 2).empty()) recorded.insert(remote_order_text(r, 2));
    EXPECT_EQ(recorded.size(), 2u);
    for (const std::string& id : recorded)
        EXPECT_EQ(recorded.count(id), 1u) << id;
}

// Preference 191 sets the poll: a due poll on the home tab fetches and takes the orders, one on
// another tab passes without fetching, and "no orders" is said only when polling is off.
TEST_F(WebOrders, PollingFollowsPreference191OnTheHomeTab) {
    if (!platform::window_exists(kSellingWindow)) {
        ASSERT_EQ(platform::create_window(kSellingWindow, platform::WindowKind::Document,
                                          platform::make_rect(50, 50, 450, 650), "Sales"),
                  0);
    }
    platform::select_window(kSellingWindow);
    gactiveWnd = kSellingWindow;
    gLM = 0;
    gCartCheck = 0;
    g_pref_A[kPrefWebStorePoll] = 2;
    update_prefvalues();
    ASSERT_EQ(gCartCheckInterval, 500);
    auto pass_at = [](uint32_t tick) {
        platform::test_set_ticks(tick);
        check_events(); // a due poll queues the check
        check_events(); // which the next pass runs
    };
    gAT = kHomeTab;
    serve(200, export_of("U-500"));
    pass_at(10000);
    EXPECT_EQ(active_orders().size(), 2u);
    EXPECT_EQ(gCartCheck, 10500u);
    const size_t fetched = server->requests().size();
    pass_at(10400); // not due
    gAT = kSalesOrderTab;
    pass_at(10600); // due on another tab: passes
    EXPECT_EQ(server->requests().size(), fetched);
    EXPECT_EQ(gCartCheck, 11100u);

    gAT = kHomeTab;
    reset_notices();
    serve(200, export_of("U-500")); // nothing new
    pass_at(11200);
    EXPECT_EQ(server->requests().size(), fetched + 1);
    EXPECT_EQ(active_orders().size(), 2u);
    EXPECT_EQ(g_showmessage, 0); // polling: silent

    g_pref_A[kPrefWebStorePoll] = 1; // polling off
    update_prefvalues();
    EXPECT_EQ(gCartCheckInterval, 0);
    pass_at(30000);
    EXPECT_EQ(server->requests().size(), fetched + 1);
    serve(200, export_of("U-500"));
    queue_command(kSpecialMenu, kSpecialCheckOnlineOrders); // by hand
    check_events();
    EXPECT_EQ(g_showmessage, 1);
    platform::test_release_ticks();
    platform::close_window(kSellingWindow);
}

TEST_F(WebOrders, TokensAreFiledBySectionAndColumn) {
    g_cartlines = 0;
    g_resourceid = 0;
    import_xcart("[ORDERS]", 13, 0);
    EXPECT_EQ(g_resourceid, kOrdersSection);
    EXPECT_EQ(cart_line_key(1), "[ORDERS]"); // a one-token line is a cart line too
    import_xcart("!b_firstname", 9, 2);      // a column name in other case
    EXPECT_EQ(cart_line_key(2), "HDR 26");
    import_xcart("!other", 9, 3);
    import_xcart("W-9", 9, 1);
    EXPECT_EQ(cart_line_key(4), "W-9");
    import_xcart("[ORDERS]", 9, 1); // not alone on its line: no switch, a data token
    import_xcart("[ORDER_ITEMS]", 13, 0);
    EXPECT_EQ(g_resourceid, kOrderItemsSection);
    EXPECT_EQ(g_cartlines, 6);
}

} // namespace
