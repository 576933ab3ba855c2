// The cost of saving the day's card log after one more card reply, when the log already holds
// 10 and 1,000 replies (4 MB). Each reply fills a new 4184-byte record and saves the log, which
// is flushed to disk. The goal: the save at reply 1,000 costs at most twice the save at reply 10,
// as the journal's append does (only the new record and the count are written).
#include "tender/card_log.h"
#include "common/array_numbers.h"
#include "storage/dynamic_arrays.h"

#include "program_main.h"
#include "temp_database.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

TempDatabase& database() {
    static TempDatabase db;
    return db;
}

void one_reply(int32_t n) {
    card_log_begin();
    card_log_set(CardLogField::account, "xxxxxxxxxxxx1111");
    card_log_set(CardLogField::auth_code, "OK" + std::to_string(n));
    card_log_set(CardLogField::amount, "12.50");
    card_log_set(CardLogField::invoice, std::to_string(1000 + n));
    card_log_set(CardLogField::status, "Approved");
    card_log_set(CardLogField::card_type, "VISA - Sale");
    card_log_set(CardLogField::when, card_log_now_text());
    card_log_set(CardLogField::record_number, "RNO" + std::to_string(n));
}

void BM_CardLogSave(benchmark::State& state) {
    database();
    init_dynamic_arrays();
    reset_card_log();
    const std::string name = "DB CC_bench_" + std::to_string(state.range(0));
    for (int32_t n = 1; n < state.range(0); ++n)
        one_reply(n);
    if (card_log_save_as(name) != 0) state.SkipWithError("the card log was not saved");
    int32_t n = int32_t(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        one_reply(n++);
        state.ResumeTiming();
        if (card_log_save_as(name) != 0) state.SkipWithError("the card log was not saved");
    }
    state.counters["log_MB"] = double(dyn_last(kCardLogArray) + 1) * kCardLogRecordBytes / 1e6;
}

} // namespace

BENCHMARK(BM_CardLogSave)->Arg(10)->Arg(1000)->Iterations(30)->Unit(benchmark::kMillisecond);

PROGRAM_BENCHMARK_MAIN();
