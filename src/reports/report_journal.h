// The report journal: the journal records a report reads when its source is not the open
// session (the day files of a span, and later a day, a session or the whole journal).
//
// It is kept apart from the open session's journal (dynamic array 8), which a sale may be
// appending to, and it is compact: each record's 23 fields back to back, a length byte and the
// characters, no padding (a sale line takes ~150 bytes instead of 1472). Records keep the order
// they were loaded in, from index 0; a day file's opening record ("New") is kept as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Records held (indices 0 .. count - 1).
int32_t report_journal_count();
// Field `slot` (a journal field-buffer slot: 1-20, 30-32) of record k; empty for another slot or
// a record outside. The view stays valid until the journal is emptied.
std::string_view report_journal_field(int32_t k, int slot);
// Record k in its 1472-byte stored form (zero bytes for a record outside).
void report_journal_record(int32_t k, uint8_t* out);
// Appends a record given in its 1472-byte stored form (length bytes clamped to their fields).
void append_report_journal_record(const uint8_t* record);
// Drops records from index `count` on (a file found damaged after part of it was taken).
void truncate_report_journal(int32_t count);
void empty_report_journal();
// The journal holds the day files of a span (get_sales), which every run reads afresh, so a run
// may let go of the lines once it has read them; emptying the journal clears the mark.
void mark_report_journal_of_span();
bool report_journal_of_span();
// Bytes the journal holds (the speed goals measure it).
size_t report_journal_memory();
