// The cost of posting one more sale into a session journal that already holds N sales, for
// N = 100, 1,000 and 10,000. A sale here is one sold line, its payment and the separator (three
// 1472-byte records); each posting also rewrites "DB Payments" and flushes both files to disk.
//
// BM_LastSale is the steady state of a till: the journal stays in memory between sales and only
// the new records are appended. BM_LastSaleColdJournal forgets the journal before every sale, so
// each sale reads the whole file and replaces it whole: what every sale cost before.
#include "storage/journal.h"
#include "common/field_buffer.h"
#include "common/open_order.h"
#include "common/session_state.h"
#include "common/tender_state.h"
#include "platform/files.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"

#include "program_main.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct JournalDatabase : TempDatabase {
    JournalDatabase() {
        init_dynamic_arrays();
        gSession_A[0] = "_session";
    }
};

JournalDatabase& database() {
    static JournalDatabase db;
    return db;
}

// The open order: one line and a card payment, posted in full.
void make_sale() {
    CFIndexClear(g_invoice_array);
    CFIndexSet(g_invoice_array, 1,
               "A100\tCoffee\t2.50\t5.00\t2.50\tC7\t4000\t1\t2\tKim\tDrawer 1\t10-Sell\t\t"
               "12/15/26     3849000000\tINV-1\t\t\tcurrent\tSale-00001\t1\t\r");
    CFIndexSet(g_invoice_array, 311, "Visa\t5.00\t\t\t\t4111111111111111\tREF\tAPP\t\r");
    set_field_cell(25, 3, "12/15/26     3849000100");
    set_field_cell(30, 3, "INV-1");
    set_field_cell(31, 3, "Kim");
    g_total_order = 5;
    g_postorder = 1;
    gLastPaymentArray = 311;
}

// A session journal of `sales` sales on disk, as a day of trading leaves it.
void make_journal(int64_t sales) {
    reset_journal_store();
    dyn_empty(kJournalArray);
    make_sale();
    for (int64_t s = 0; s < sales; ++s) {
        extract_text(CFIndexGet(g_invoice_array, 1));
        AddTransaction();
        transaction_paymentdata(5);
        clearTransactionData();
        g_array_A[1] = " - ";
        AddTransaction();
    }
    if (write_session("_session", kSessionFolder) != 0) {
        std::fprintf(stderr, "the session journal could not be written\n");
        std::exit(1);
    }
    reset_journal_store();
}

void post_one_sale(benchmark::State& state) {
    make_sale();
    if (write_sales_transaction(3) != 0) state.SkipWithError("the sale was not journalled");
}

void BM_LastSale(benchmark::State& state) {
    database();
    make_journal(state.range(0) - 1);
    post_one_sale(state); // the first sale of the run reads the journal once
    for (auto _ : state)
        post_one_sale(state);
    state.counters["journal_MB"] = double(dyn_last(kJournalArray) + 1) * kJournalRecordBytes / 1e6;
}

void BM_LastSaleColdJournal(benchmark::State& state) {
    database();
    make_journal(state.range(0) - 1);
    for (auto _ : state) {
        reset_journal_store();
        dyn_empty(kJournalArray);
        post_one_sale(state);
    }
}

} // namespace

BENCHMARK(BM_LastSale)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LastSaleColdJournal)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

PROGRAM_BENCHMARK_MAIN();
