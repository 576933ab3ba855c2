// The posting record: the station's own note of a posting under way (the hidden ".posting" in
// the active-orders folder 20, read by nothing else), naming the order, the posting's id and
// every effect of the posting with what it writes. Writing it, flushed, is the posting's commit;
// its effects follow, each one safe to repeat; deleting it ends the posting.
#pragma once

#include "storage/shared_records.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// apply_posting_record's answer for a posting that never committed and was rolled back.
inline constexpr int kPostingRolledBack = 2;

// One shared record the posting changes (day totals, an item's stock, a customer's history,
// credit or points, a gift card).
struct SharedEffect {
    SharedEffect() = default;
    SharedEffect(int folder_, std::string name_, std::vector<EntryAdd> adds_,
                 int reserve_entry_ = 0)
        : folder(folder_), name(std::move(name_)), adds(std::move(adds_)),
          reserve_entry(reserve_entry_) {}

    int folder = 0;
    std::string name;
    std::vector<EntryAdd> adds;
    // A balance the change spends (0: none): checked and held under the record's lock before the
    // commit (shared_records.h), so no other station spends it meanwhile.
    int reserve_entry = 0;
};

struct PostingRecord {
    std::string id;                         // unique: station, time, process, count
    std::string order_name;                 // "Sale-00042"
    int order_folder = 0;                   // where the order file goes (18 posted, 20 open)
    int remove_from = 0;                    // the folder its old file leaves (0: none)
    std::vector<std::string> order_entries; // the invoice list as it is stored
    std::vector<std::string> payments;      // "DB Payments" entries 0-148
    std::string session_name;               // the open session's journal (folder 20)
    int32_t session_after = -1;             // its last record before this posting
    std::string session_records;            // what the posting appends to it
    std::string clerk_name;                 // the clerk's day journal (folder 17); empty: none
    std::string clerk_records;
    std::vector<SharedEffect> shared;
    // With balances to hold, the record is written before its holds and committed after them by
    // the mark "commit"; a record left without that mark never committed and is rolled back.
    bool prepared = false;
    std::set<std::string> marks; // effects noted done (appended to the record)
};

// Writes the record, flushed: the commit. 0 or the write's status.
[[nodiscard]] int write_posting_record(const PostingRecord& record);
// Reads the station's unfinished posting record: 0 (filled), kFileNotFound, or a read status.
[[nodiscard]] int read_posting_record(PostingRecord& record);
// Commits a prepared record (its holds are written): one flushed mark. 0 or the write's status.
[[nodiscard]] int commit_posting_record(PostingRecord& record);
// Deletes the record of a posting that did not commit. 0 or the status.
[[nodiscard]] int discard_posting_record();
// True when the record is committed (not prepared, or prepared and marked "commit").
bool posting_committed(const PostingRecord& record);

// Carries out every effect of a committed record (each only once, whatever was done before),
// then deletes the record; a record that never committed drops its holds and is deleted
// (kPostingRolledBack). `live`: the posting was just committed in this process (nothing of
// it can be done yet). 0, or the failing step's status (the record stays).
[[nodiscard]] int apply_posting_record(PostingRecord& record, bool live);
