// Posting into stock at shop size (10,000 item records): a 10-line cash sale whose items are
// stock, one of them a bundle of three components, for a customer with a history, beside as many
// flushed writes alone as that posting makes; and recording an order into a contact's history
// of 100, 1,000 and 10,000 lines ("_SALES" gains one a walk-in sale), without its flush.
//
// Goals: the posting within 3 x the cost of its flushes; record_contact_order and its change on
// a contact of 10,000 history lines within 10 ms besides its flush.
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/open_order.h"
#include "common/session_state.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "orders/order_numbers.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/shared_records.h"
#include "tender/contact_history.h"
#include "tender/order_totals.h"
#include "tender/posting.h"
#include "tender/posting_effects.h"
#include "tender/tender_entry.h"

#include "program_main.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kItems = 10000;
// Also the number of the bundle item, so the last line of each sale is the bundle.
constexpr int kLines = 10;

// Writes the text to both the field grid and the order's own list, where field k sits at
// kOrderFieldEntry + k, so that the two agree.
void set_field(int k, const std::string& text) {
    set_field_cell(k, kOrderTable, text);
    CFIndexSet(g_invoice_array, kOrderFieldEntry + k, text);
}

// Adding 100000 keeps the ids at one width: 1 gives I100001 and 10,000 gives I110000.
std::string item_id(int n) {
    return "I" + std::to_string(100000 + n);
}

void make_items() {
    for (int n = 1; n <= kItems; ++n) {
        // The same list is reused for every record; without the clear, the bundle entries of item
        // 10 would carry over into item 11 and those after it.
        CFIndexClear(kRecordList);
        CFIndexSet(kRecordList, 1, item_id(n));
        CFIndexSet(kRecordList, 2, "Item " + std::to_string(n));
        CFIndexSet(kRecordList, 3, " 2.50");
        CFIndexSet(kRecordList, 9, " 100000");
        CFIndexSet(kRecordList, 15, "Inventory");
        // The components are I100011 to I100013, beyond the ten items sold directly, so posting
        // the bundle reaches three further item records.
        if (n == kLines) { // the bundle: components 11, 12 and 13
            CFIndexSet(kRecordList, 403, "00000001");
            for (int c = 1; c <= 3; ++c) {
                CFIndexSet(kRecordList, 300 + c, "1");
                CFIndexSet(kRecordList, 310 + c, item_id(kLines + c));
            }
        }
        // A missing item would make the timings meaningless, so a failed save ends the program.
        if (save_list(kRecordList, item_id(n), kItemFolder) != 0) std::exit(1);
    }
}

// A contact with `lines` history lines.
void make_contact(const std::string& id, int lines) {
    CFIndexClear(kRecordList);
    CFIndexSet(kRecordList, 1, id);
    // History starts at entry 500: 100 lines fill entries 500 to 599, and 10,000 lines fill 500 to
    // 10499.
    for (int k = 0; k < lines; ++k)
        CFIndexSet(kRecordList, 500 + k,
                   "INV-" + std::to_string(k) +
                       "\t12/17/26\t     12.50\t      0.93\t      0.00\t12/17/26    3849000000\t"
                       "Posted :12/17/26\t\tSales\tAnn\tSale-00001\t0.93\t\tDrawer 1\t10-Sale\t");
    if (save_list(kRecordList, id, kContactFolder) != 0) std::exit(1);
}

// Builds an open order and saves it among the active orders. The order of steps matters: the list
// is cleared before set_field writes into it, the file name is set before the lines that quote it,
// and the totals are made from the finished lines before the save.
void open_sale(int32_t number, const std::string& customer) {
    CFIndexClear(g_invoice_array);
    g_ordernumber = number;
    gSM = 0;
    gAT = kSalesOrderTab;
    g_orderstatus = 1;
    set_field(1, customer);
    set_field(15, "1");
    set_field(29, "Active");
    set_field(30, "INV-" + std::to_string(number));
    set_field(31, "Ann");
    g_sales_order_file = order_file_name(number, 0);
    // Each line takes two entries, n and 400 + n, both starting with the same item id.
    for (int n = 1; n <= kLines; ++n) {
        CFIndexSet(g_invoice_array, n,
                   item_id(n) +
                       "\tItem\t 2.5\t 2.5\t 2.5\t_SALES\tSales\t1\t 1\tAnn\tDrawer 1\t10-Sell\t\t "
                       "3849000000\tINV\tGeneral\t\tSales\t" +
                       g_sales_order_file + "\tv9\t\r");
        CFIndexSet(g_invoice_array, 400 + n, item_id(n) + "\t\t\t\t 2.5\t\t\t\t-\t-\t\t\r");
    }
    total_the_order();
    g_update_order = 1;
    if (save_list(g_invoice_array, g_sales_order_file, kActiveOrdersFolder) != 0) std::exit(1);
}

struct Shop {
    TempDatabase db;
    Shop() {
        init_dynamic_arrays();
        gSession_A[0] = "_session";
        g_current_clerk = "Ann";
        g_active_drawer = "Drawer 1";
        g_tax_1 = 0.075;
        make_items();
        make_contact("C-1", 100);
    }
};

Shop& shop() {
    static Shop s;
    return s;
}

// Set by BM_PostSaleIntoStock and read by BM_StockPostingFlushesAlone, which is registered after
// it. Zero means that no posting has been measured.
uint64_t g_steps_per_posting = 0;

void post_one(int32_t number) {
    open_sale(number, "C-1");
    g_postorder = 1;
    g_editfield = 0;
    g_auth_failed = 0;
    // Ten lines at 2.5 make 25, and a tax of 0.075 would bring that to about 26.88, so 50.00
    // covers the sale.
    g_array_A[kTypedAmountSlot] = "50.00";
    PaymentButton(21);
}

void BM_PostSaleIntoStock(benchmark::State& state) {
    shop();
    int32_t number = 1;
    // The warm-up sale is number 2, so the timed ones start at 3 and each iteration posts an order
    // of its own.
    post_one(++number); // the journals are read once per run
    uint64_t steps = 0;
    for (auto _ : state) {
        // Building and saving the open order is preparation and stays off the clock.
        state.PauseTiming();
        open_sale(++number, "C-1");
        g_postorder = 1;
        g_editfield = 0;
        g_auth_failed = 0;
        g_array_A[kTypedAmountSlot] = "50.00";
        // Reset after open_sale, so that its save is not counted among the steps of the posting.
        platform::test_reset_durable_steps();
        state.ResumeTiming();
        PaymentButton(21);
        state.PauseTiming();
        steps += platform::test_durable_steps();
        std::string path;
        // A result of 0 is taken as the order's file being in the completed orders folder.
        if (folder_file_path(kCompletedOrdersFolder, g_sales_order_file, path) != 0)
            state.SkipWithError("the sale was not posted");
        g_merge_transactions_to_logs = 0;
        // The timer has to be running again when the next iteration pauses it.
        state.ResumeTiming();
    }
    // A whole-number average, rounded down: 125 steps over 10 iterations would give 12. The max
    // keeps the divisor from being zero.
    g_steps_per_posting = steps / std::max<uint64_t>(1, state.iterations());
    state.counters["durable_steps"] = double(g_steps_per_posting);
}
BENCHMARK(BM_PostSaleIntoStock)->Unit(benchmark::kMillisecond);

// As many flushed writes of a record's size as the posting above makes.
void BM_StockPostingFlushesAlone(benchmark::State& state) {
    shop();
    const std::string folder = folder_path(kActiveOrdersFolder);
    const std::string bytes(3000, 'x');
    // The 40 stands in when this benchmark is run by itself through a filter, with no posting to
    // take the count from.
    const uint64_t steps = g_steps_per_posting != 0 ? g_steps_per_posting : 40;
    for (auto _ : state) {
        int err = 0;
        // The writes rotate over eight files, so beyond the first eight they replace a file that
        // already exists. Errors are gathered with |= so that a later success cannot hide an
        // earlier failure.
        for (uint64_t k = 0; k < steps; ++k)
            err |= platform::replace_file(folder + "/.bench-flush-" + std::to_string(k % 8), bytes,
                                          true);
        if (err != 0) state.SkipWithError("a write failed");
    }
    state.counters["durable_steps"] = double(steps);
}
BENCHMARK(BM_StockPostingFlushesAlone)->Unit(benchmark::kMillisecond);

// record_contact_order and its change applied under the lock, written without a flush.
void BM_RecordContactOrder(benchmark::State& state) {
    shop();
    const std::string id = "H-" + std::to_string(state.range(0));
    // Made anew on each call, before the timed loop; changes written by one iteration stay in the
    // record that the next one reads.
    make_contact(id, int(state.range(0)));
    open_sale(777, id);
    for (auto _ : state) {
        // Without the clear, the effects of earlier iterations would be applied again and the work
        // would grow with each pass.
        g_posting_effects.clear();
        record_contact_order(1);
        for (const SharedEffect& e : g_posting_effects)
            if (update_shared_record(
                    e.folder, e.name, kWorkList,
                    [&](SharedReadState) {
                        // The additions go into the work list first; returning kSharedWrite then
                        // asks for that list to be written back.
                        apply_entry_ops(kWorkList, e.adds);
                        return kSharedWrite;
                    },
                    false) != 0)
                state.SkipWithError("the contact was not written");
    }
}
// The three sizes show how the cost grows with the length of the history.
BENCHMARK(BM_RecordContactOrder)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

PROGRAM_BENCHMARK_MAIN();
