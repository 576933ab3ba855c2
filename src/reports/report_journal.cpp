// The report journal (see report_journal.h).
#include "reports/report_journal.h"

#include "storage/journal.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// An offset inside a block fits in the 20 bits below the block number, so this size and the shifts
// by 20 must change together.
constexpr size_t kBlockBytes = size_t(1) << 20;
constexpr int kFields = int(kJournalFields.size());
constexpr int kMaxSlot = 40;

// Where each record starts: block in the high bits, offset in the low 20.
struct Journal {
    std::vector<std::unique_ptr<char[]>> blocks;
    // Starts as if a block were full, so the first append allocates one before blocks.back() is
    // used.
    size_t used_in_last = kBlockBytes;
    std::vector<uint32_t> starts;
    bool of_span = false;
};

Journal& journal() {
    static Journal j;
    return j;
}

// Field index (0-22) of a field-buffer slot; -1 for a slot the journal does not store.
const std::array<int8_t, kMaxSlot + 1>& field_of_slot() {
    static const std::array<int8_t, kMaxSlot + 1> map = [] {
        // Every slot starts at -1 because 0 is a valid field index.
        std::array<int8_t, kMaxSlot + 1> m{};
        m.fill(-1);
        for (int k = 0; k < kFields; ++k)
            m[size_t(kJournalFields[size_t(k)].slot)] = int8_t(k);
        return m;
    }();
    return map;
}

// Growing the block list moves only the owning pointers, so a returned address stays good while
// its block is kept.
const char* record_at(int32_t k) {
    const Journal& j = journal();
    if (k < 0 || size_t(k) >= j.starts.size()) return nullptr;
    const uint32_t s = j.starts[size_t(k)];
    return j.blocks[s >> 20].get() + (s & (kBlockBytes - 1));
}

} // namespace

int32_t report_journal_count() {
    return int32_t(journal().starts.size());
}

std::string_view report_journal_field(int32_t k, int slot) {
    if (slot < 0 || slot > kMaxSlot) return {};
    const int f = field_of_slot()[size_t(slot)];
    const char* p = record_at(k);
    if (f < 0 || !p) return {};
    // Fields have no fixed place, so the walk hops over each earlier one: lengths 3 and 0 before
    // field 2 move p by 4, then by 1.
    for (int i = 0; i < f; ++i)
        p += 1 + uint8_t(*p);
    return std::string_view(p + 1, uint8_t(*p));
}

void report_journal_record(int32_t k, uint8_t* out) {
    // Clearing first leaves zeros behind each short text and gives a record outside the journal
    // its empty form.
    std::memset(out, 0, kJournalRecordBytes);
    const char* p = record_at(k);
    if (!p) return;
    for (const JournalField& f : kJournalFields) {
        const uint8_t n = uint8_t(*p);
        out[f.offset] = n;
        std::memcpy(out + f.offset + 1, p + 1, n);
        p += 1 + n;
    }
}

void append_report_journal_record(const uint8_t* record) {
    Journal& j = journal();
    size_t length = 0;
    std::array<uint8_t, kFields> lengths{};
    for (int k = 0; k < kFields; ++k) {
        const JournalField& f = kJournalFields[size_t(k)];
        // One byte of the width is the length itself: with width 21, a stored length of 30 is cut
        // to 20.
        lengths[size_t(k)] = uint8_t(std::min<int>(record[f.offset], f.width - 1));
        length += 1 + lengths[size_t(k)];
    }
    // A record lies wholly in one block. With 1048500 bytes used, a 150-byte record would pass
    // 1048576, so it opens a new block and the tail stays unused.
    if (j.used_in_last + length > kBlockBytes) {
        j.blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
        j.used_in_last = 0;
    }
    char* p = j.blocks.back().get() + j.used_in_last;
    // Taken before used_in_last advances. Offset 100 in the third block gives (2 << 20) | 100 =
    // 2097252.
    j.starts.push_back(uint32_t((j.blocks.size() - 1) << 20) | uint32_t(j.used_in_last));
    j.used_in_last += length;
    for (int k = 0; k < kFields; ++k) {
        *p++ = char(lengths[size_t(k)]);
        std::memcpy(p, record + kJournalFields[size_t(k)].offset + 1, lengths[size_t(k)]);
        p += lengths[size_t(k)];
    }
}

void truncate_report_journal(int32_t count) {
    Journal& j = journal();
    if (count < 0 || size_t(count) >= j.starts.size()) return;
    if (count == 0) {
        empty_report_journal();
        return;
    }
    // The space after the last record kept is taken again by the next append.
    const uint32_t s = j.starts[size_t(count)];
    // s is the start of the first dropped record, so its block stays, even when that offset is 0,
    // and later blocks are freed.
    j.blocks.resize((s >> 20) + 1);
    j.used_in_last = s & (kBlockBytes - 1);
    j.starts.resize(size_t(count));
}

void empty_report_journal() {
    // Replacing the whole object frees the blocks, restores the "full" start state and clears the
    // span mark together.
    journal() = Journal{};
}

void mark_report_journal_of_span() {
    journal().of_span = true;
}

bool report_journal_of_span() {
    return journal().of_span;
}

size_t report_journal_memory() {
    const Journal& j = journal();
    return j.blocks.size() * kBlockBytes + j.starts.capacity() * sizeof(uint32_t);
}
