// Posting at shop size (10,000 item records): a 10-line cash sale from the payment button to the
// active file removed, with 100, 1,000 and 10,000 sales already in the day's journal, beside the
// flushed writes alone that such a posting makes; and totalling a 196-line order.
//
// Goals: posting within 3 x the cost of its flushes ("of_flushes": its ratio to flushed writes
// alone of as many durable steps, in the same run), flat (within 2 x) from 100 to 10,000 sales
// in the journal; total_the_order of 196 lines in 200 us or less ("of_plain": its time over a
// plain loop adding the 196 lines' amounts as exact decimals, timed in the same run).
#include "tender/posting.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/money_sum.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/session_state.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "orders/line_record.h"
#include "orders/order_numbers.h"
#include "orders/payment_record.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "tender/order_totals.h"
#include "tender/tender_entry.h"

#include "program_main.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 10000;
constexpr int kRecordsPerSale = 13; // 10 lines, a tax, a payment and the separator

void set_field(int k, const std::string& text) {
    set_field_cell(k, kOrderTable, text);
    CFIndexSet(g_invoice_array, kOrderFieldEntry + k, text);
}

void make_items() {
    for (int n = 1; n <= kItems; ++n) {
        CFIndexClear(kRecordList);
        const std::string id = "I" + std::to_string(100000 + n);
        CFIndexSet(kRecordList, 1, id);
        CFIndexSet(kRecordList, 2, "Item " + std::to_string(n));
        CFIndexSet(kRecordList, 3, " 2.50");
        if (save_list(kRecordList, id, 7) != 0) std::exit(1);
    }
}

// A 10-line open order numbered `number`, saved in the active folder.
void open_sale(int32_t number, int lines) {
    CFIndexClear(g_invoice_array);
    g_ordernumber = number;
    gSM = 0;
    gAT = kSalesOrderTab;
    g_orderstatus = 1;
    set_field(1, "_SALES");
    set_field(15, "1");
    set_field(29, "Active");
    set_field(30, "INV-" + std::to_string(number));
    set_field(31, "Ann");
    g_sales_order_file = order_file_name(number, 0);
    for (int n = 1; n <= lines; ++n) {
        const std::string id = "I" + std::to_string(100000 + n);
        CFIndexSet(g_invoice_array, n,
                   id +
                       "\tItem\t 2.5\t 2.5\t 2.5\t_SALES\tSales\t1\t 1\tAnn\tDrawer 1\t10-Sell\t\t "
                       "3849000000\tINV\tGeneral\t\tSales\t" +
                       g_sales_order_file + "\tv9\t\r");
        CFIndexSet(g_invoice_array, 400 + n, id + "\t\t\t\t 2.5\t\t\t\t-\t-\t\t\r");
    }
    total_the_order();
    g_update_order = 1;
    if (save_list(g_invoice_array, g_sales_order_file, kActiveOrdersFolder) != 0) std::exit(1);
}

// A session journal already holding `sales` sales.
void make_journal(int sales) {
    dyn_empty(kJournalArray);
    std::string record(size_t(kJournalRecordBytes), '\0');
    record[0] = 3;
    record.replace(1, 3, "New");
    dyn_set(kJournalArray, 0, record.data(), record.size());
    for (int n = 1; n <= sales * kRecordsPerSale; ++n) {
        record.replace(1, 3, "Old");
        dyn_set(kJournalArray, n, record.data(), record.size());
    }
    std::string path;
    (void)folder_file_path(kActiveOrdersFolder, "_session", path);
    if (write_dynamic_file(kJournalArray, path, true) != 0) std::exit(1);
    dyn_empty(kJournalArray);
    reset_journal_store();
}

struct Shop {
    TempDatabase db;
    Shop() {
        init_dynamic_arrays();
        gSession_A[0] = "_session";
        g_current_clerk = "Ann";
        g_tax_1 = 0.075;
        make_items();
    }
};

Shop& shop() {
    static Shop s;
    return s;
}

// The anchor: flushed whole-file replaces of a small record, as many durable steps as the
// posting just took (a flushed replace is two: the flush and the rename).
void flushed_writes_alone(uint64_t steps) {
    const std::string folder = folder_path(kActiveOrdersFolder);
    const std::string record(600, 'x');
    platform::test_reset_durable_steps();
    int n = 0;
    while (platform::test_durable_steps() + 1 < steps)
        (void)platform::replace_file(folder + "/.bench-" + std::to_string(++n % 8), record, true);
    if (platform::test_durable_steps() < steps)
        (void)platform::append_file(folder + "/.bench-append", "line\n", true);
}

// "of_flushes" is the posting's time over that of its anchor, measured sale by sale in the same
// run: flushed writes alone that take as many durable steps as the posting did.
void BM_PostCashSale(benchmark::State& state) {
    shop();
    make_journal(int(state.range(0)));
    int32_t number = 1;
    uint64_t steps = 0;
    // One sale first: the journals are read once per run, as at the first sale of a day.
    open_sale(++number, 10);
    g_postorder = 1;
    g_array_A[kTypedAmountSlot] = "50.00";
    PaymentButton(21);
    using clock = std::chrono::steady_clock;
    clock::duration posting{}, anchor{};
    for (auto _ : state) {
        state.PauseTiming();
        open_sale(++number, 10);
        g_postorder = 1;
        g_editfield = 0;
        g_auth_failed = 0;
        g_array_A[kTypedAmountSlot] = "50.00";
        platform::test_reset_durable_steps();
        state.ResumeTiming();
        const clock::time_point start = clock::now();
        PaymentButton(21);
        posting += clock::now() - start;
        state.PauseTiming();
        const uint64_t taken = platform::test_durable_steps();
        steps += taken;
        const clock::time_point alone = clock::now();
        flushed_writes_alone(taken);
        anchor += clock::now() - alone;
        std::string path;
        if (folder_file_path(kActiveOrdersFolder, g_sales_order_file, path) == 0 ||
            folder_file_path(kCompletedOrdersFolder, g_sales_order_file, path) != 0)
            state.SkipWithError("the sale was not posted");
        g_merge_transactions_to_logs = 0;
        state.ResumeTiming();
    }
    state.counters["durable_steps"] = double(steps) / double(state.iterations());
    state.counters["of_flushes"] =
        double(posting.count()) / double(std::max<int64_t>(1, anchor.count()));
}
BENCHMARK(BM_PostCashSale)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The anchor alone, at the step count of one posting (measured first).
void BM_PostingFlushesAlone(benchmark::State& state) {
    shop();
    make_journal(100);
    open_sale(90001, 10);
    g_postorder = 1;
    g_array_A[kTypedAmountSlot] = "50.00";
    platform::test_reset_durable_steps();
    PaymentButton(21);
    const uint64_t steps = platform::test_durable_steps();
    g_merge_transactions_to_logs = 0;
    for (auto _ : state)
        flushed_writes_alone(steps);
    state.counters["durable_steps"] = double(steps);
}
BENCHMARK(BM_PostingFlushesAlone)->Unit(benchmark::kMillisecond);

void BM_TotalTheOrder196(benchmark::State& state) {
    shop();
    open_sale(99999, 196);
    std::vector<std::string> amounts; // each line's extended price, as its text stands
    for (int n = 1; n <= 196; ++n) {
        const std::string line = CFIndexGet(g_invoice_array, n);
        size_t at = 0;
        for (int tab = 1; tab < kLineExtPrice; ++tab)
            at = line.find('\t', at) + 1;
        amounts.push_back(line.substr(at, line.find('\t', at) - at));
    }
    using clock = std::chrono::steady_clock;
    clock::duration totalled{}, anchor{};
    for (auto _ : state) {
        state.PauseTiming();
        const auto plain = clock::now();
        MoneySum sum;
        for (const std::string& amount : amounts)
            sum.add_text(amount);
        benchmark::DoNotOptimize(sum.millionths());
        anchor += clock::now() - plain;
        state.ResumeTiming();
        const auto start = clock::now();
        benchmark::DoNotOptimize(total_the_order());
        totalled += clock::now() - start;
    }
    state.counters["of_plain"] =
        double(totalled.count()) / double(std::max<int64_t>(1, anchor.count()));
}
BENCHMARK(BM_TotalTheOrder196)->Unit(benchmark::kMicrosecond);

} // namespace

PROGRAM_BENCHMARK_MAIN();
