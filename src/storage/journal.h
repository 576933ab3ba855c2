// The transaction journal and the payment totals.
//
// Every posted sale or purchase leaves one journal record per sold line, charge, tax and payment
// in the open session's journal (dynamic array 8, stored as a dynamic-array file in folder 20)
// and the clerk's day journal (folder 17); every tender adds to the running payment totals,
// stored in "DB Payments" (folder 20).
//
// A journal record is 1472 bytes of length-prefixed texts (a stored format; see kJournalFields).
// Element 0 of a journal is its header: field 1 "New", or the rebuild mark of a rebuilt day
// journal. Records follow in the order they were appended; nothing here sorts or compacts them.
//
// Storing a journal. The file is the dynamic-array form: a 4-byte big-endian byte count, then the
// records. A busy day holds thousands of records, so a sale does not read and rewrite the whole
// file. Invariants:
//   1. After a journal is read or written here, array 8 holds exactly the file's content, and the
//      file's stamp (identity, size, times) and the array's generation are remembered. When both
//      still match at the next sale, the file is not read again.
//   2. A sale that only appends records to such a journal writes just the new records at the end
//      of the file, flushes them, and then rewrites the 4-byte count in place and flushes again.
//      A crash in between leaves the old count, and readers ignore bytes beyond the count, so the
//      journal is never torn: it holds the old records or the old and the new.
//   3. Anything else (a new journal, a header change, a journal changed elsewhere) replaces the
//      whole file atomically, flushed.
//   4. Every read-change-write of a journal holds the journal's lock from the read to the write
//      (with_shared_lock), so two stations posting into one journal (a clerk's day journal in
//      the shared folder) wait for each other; an append goes at the file's real end, by the
//      count the file holds at that moment, never at an end this station remembers.
//   5. A journal another routine swapped out of array 8 (the clerk's day journal after the
//      session's, and back) is parked in memory with its file stamp and taken back when the
//      stamp still matches.
//
// Card data: a payment record never holds a card number in clear (only "xxx" and its last four
// digits) and never holds the card's expiry.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int kJournalArray = 8;
constexpr int kJournalRecordBytes = 1472;
constexpr int kSessionFolder = 20;    // the open session's journal and "DB Payments"
constexpr int kDayJournalFolder = 17; // clerk and day journals
constexpr const char* kPaymentsFile = "DB Payments";

// One stored field of a journal record: the field-buffer slot it comes from, its offset and width,
// and whether the last (not the first) characters are kept.
struct JournalField {
    int slot;
    int offset;
    int width;
    bool keep_last;
};
constexpr std::array<JournalField, 23> kJournalFields = {{
    {1, 0, 64, false},     {2, 64, 256, false},   {3, 320, 16, false},    {4, 336, 16, false},
    {5, 352, 16, false},   {6, 368, 64, false},   {7, 432, 64, false},    {8, 496, 16, false},
    {9, 512, 16, false},   {10, 528, 64, false},  {11, 592, 16, false},   {12, 608, 16, false},
    {13, 624, 256, false}, {14, 880, 16, true},   {15, 896, 64, false},   {16, 960, 64, false},
    {17, 1024, 16, false}, {18, 1040, 64, false}, {19, 1104, 64, false},  {20, 1168, 16, false},
    {30, 1184, 16, false}, {31, 1200, 16, false}, {32, 1216, 256, false},
}};

// Running payment totals by total slot 1-100.
inline std::array<double, 101> g_payment_amount_A{};
// Sales amount by hour index 1-24 (clock hours 1-23, and 24 for the hour 0).
inline std::array<double, 25> g_hourly_totals_A{};
// Number of sales by hour index 1-24.
inline std::array<int32_t, 25> g_hourly_visits_A{};

// The hour index of a clock hour 0-23: the hour itself, 24 for the hour 0.
inline int hour_index(int clock_hour) {
    return clock_hour == 0 ? 24 : clock_hour;
}

// Appends one record built from field-buffer slots 1-20 and 30-32 to array 8; result 0.
int AddTransaction();
// Empties field-buffer slots 1-100; result 0.
int clearTransactionData();
// Builds and appends a tax record (slot 2 and g_salesaccount come from the caller); index is the
// taxable total g_taxtotal_A(index); time kind 0 at posting, 1 in a rebuild. Result 0.
int transaction_tax_data(double amount, int index, int kind);
// Builds and appends the charge record of an order field (66, 67, 68). Result 0.
int transaction_misc_data(double amount, int field);
// Builds and appends a payment record from the payment globals. Result 0.
int transaction_paymentdata(double amount);

// Journals the open order and its last payment: mode 3 into the open session's journal (and
// "DB Payments"), mode 7 into the clerk's day journal. 0; the lookup error of a journal that
// exists but cannot be read (reported; nothing journalled, nothing overwritten); the error of its
// lock (nothing journalled); the error of the journal's or of "DB Payments"' write (reported).
[[nodiscard]] int write_sales_transaction(int mode);
// Journals the posted order into the clerk's day journal and clears the posting state; the status
// of the journal's write (reported).
[[nodiscard]] int merge_transactions_to_logs();
// Appends one record from the field buffer to the open session's journal; 0, or the status of
// the journal's lock, read or write (reported).
[[nodiscard]] int add_tranjournal();

// Mode 1 rewrites the order counter under its lock, never lowering it (another station may have
// taken numbers meanwhile); 4 resets the payment totals; 5 rebuilds a day journal from the open
// order; other modes do nothing. Result 0, or the status of the counter's or totals' failed read
// or write (reported on the console).
[[nodiscard]] int write_index_order(int mode);
// Loads the running totals from "DB Payments" in sales mode; result 0.
int read_index_order();

// Crash-safe posting journals in steps: it builds the records first, commits, then appends.
// The entries 1-148 of "DB Payments" as the running totals give them (entry 0 unused).
std::vector<std::string> payments_file_entries();
// The records write_sales_transaction(mode) would append for the open order (mode 3 with its
// separator), as stored bytes; no file and no journal in memory is touched.
std::string sale_journal_records(int mode);
// The last record index (-1 when empty or missing) of a journal, read under its lock.
[[nodiscard]] int journal_last_record(int folder, const std::string& name, int32_t& last);
// `after` of append_journal_records: append without looking (a posting just committed), or look
// through the whole journal for the records first.
constexpr int32_t kJournalAppendBlind = -1;
constexpr int32_t kJournalAppendOnce = -2;
// Appends stored records (built by sale_journal_records) to a journal under its lock, exactly
// once: with `after` >= 0 they go right after record `after` (the station's own journal: a tail
// beyond it is cut; records already there are left); kJournalAppendOnce appends unless the
// journal holds them already. 0, or the status of the journal's read or write (reported).
[[nodiscard]] int append_journal_records(int folder, const std::string& name,
                                         const std::string& records, int32_t after);

// The text of field k (1-20, 30-32) of journal record `row` of array 8; empty when absent.
std::string journal_field(int32_t row, int k);
// What stands before the last four digits of a card in a journal's card field.
inline constexpr std::string_view kJournalCardMask = "xxx";
// A payment's card as a journal holds it: "xxx" and the last four digits of the card the text
// names (in full or masked); empty when it names no card (cash, cheques, store charge).
std::string masked_card_number(const std::string& text);
// Forgets what the journal store remembers of files and parked journals (tests).
void reset_journal_store();

// Sets every global above back to its value at program start.
inline void reset_journal() {
    g_payment_amount_A = {};
    g_hourly_totals_A = {};
    g_hourly_visits_A = {};
}
