#include "storage/report_rows.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

// Invariants of the store:
//   1. Slot 0 is the empty row; it is never written and never freed. A table entry of 0 reads as
//      an empty row, so growing a table costs 4 bytes an index.
//   2. Every other slot in use holds `refs` >= 1: the number of table entries naming it. A write
//      through an entry whose slot has refs > 1 (or is slot 0) first gives that entry a slot of
//      its own; so a write never shows through another table.
//   3. A slot's packed bytes are 14 texts (columns 1-13, then the reference), each a length byte
//      and its characters, in one block of the arena. Rewriting a row appends new bytes; the old
//      ones become garbage, which a compaction reclaims when it passes half the arena.
namespace {

constexpr int kTexts = kReportColumnCount + 1; // the reference is packed as a 14th text
constexpr size_t kBlockBytes = size_t(1) << 20;

struct Slot {
    uint32_t block = 0;
    uint32_t offset = 0;
    uint32_t length = 0;
    int32_t number = 0;
    uint32_t refs = 0;
};

struct Store {
    std::vector<std::unique_ptr<char[]>> blocks;
    size_t used_in_last = kBlockBytes; // forces a first block
    size_t live_bytes = 0;
    size_t garbage_bytes = 0;
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> free_slots;
    std::array<std::vector<uint32_t>, 3> tables; // 15, 16, 17
};

Store& store() {
    static Store s;
    return s;
}

std::vector<uint32_t>* table_of(int table) {
    if (table < kReportRowsArray || table > kUnfilteredRowsArray) return nullptr;
    return &store().tables[size_t(table - kReportRowsArray)];
}

uint32_t slot_at(int table, int32_t row) {
    const std::vector<uint32_t>* t = table_of(table);
    if (!t || row < 0 || size_t(row) >= t->size()) return 0;
    return (*t)[size_t(row)];
}

const char* bytes_of(const Slot& s) {
    return store().blocks[s.block].get() + s.offset;
}

// Where packed bytes of `length` go: the end of the last block, or a new block.
char* allocate(uint32_t length, uint32_t& block, uint32_t& offset) {
    Store& st = store();
    if (st.used_in_last + length > kBlockBytes) {
        st.blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
        st.used_in_last = 0;
    }
    block = uint32_t(st.blocks.size() - 1);
    offset = uint32_t(st.used_in_last);
    st.used_in_last += length;
    st.live_bytes += length;
    return st.blocks.back().get() + offset;
}

void release_bytes(Slot& s) {
    store().live_bytes -= s.length;
    store().garbage_bytes += s.length;
    s.length = 0;
}

void compact() {
    Store& st = store();
    std::vector<std::unique_ptr<char[]>> old = std::move(st.blocks);
    st.blocks.clear();
    st.used_in_last = kBlockBytes;
    st.live_bytes = 0;
    st.garbage_bytes = 0;
    for (size_t k = 1; k < st.slots.size(); ++k) {
        Slot& s = st.slots[k];
        if (s.refs == 0 || s.length == 0) continue;
        const char* from = old[s.block].get() + s.offset;
        char* to = allocate(s.length, s.block, s.offset);
        std::memcpy(to, from, s.length);
    }
}

void maybe_compact() {
    Store& st = store();
    if (st.garbage_bytes > 4 * kBlockBytes && st.garbage_bytes > st.live_bytes) compact();
}

void unref(uint32_t id) {
    if (id == 0) return;
    Slot& s = store().slots[id];
    if (s.refs > 0 && --s.refs == 0) {
        release_bytes(s);
        s.number = 0;
        store().free_slots.push_back(id);
    }
}

uint32_t new_slot() {
    Store& st = store();
    if (!st.free_slots.empty()) {
        uint32_t id = st.free_slots.back();
        st.free_slots.pop_back();
        st.slots[id] = Slot{};
        return id;
    }
    st.slots.push_back(Slot{});
    return uint32_t(st.slots.size() - 1);
}

// The entry of a table row, grown as needed; null for a bad table or a negative row.
uint32_t* entry(int table, int32_t row) {
    std::vector<uint32_t>* t = table_of(table);
    if (!t || row < 0) return nullptr;
    if (size_t(row) >= t->size()) t->resize(size_t(row) + 1, 0);
    return &(*t)[size_t(row)];
}

// The 14 texts of a slot as views into the arena.
std::array<std::string_view, kTexts> unpack(uint32_t id) {
    std::array<std::string_view, kTexts> out{};
    if (id == 0) return out;
    const Slot& s = store().slots[id];
    if (s.length == 0) return out;
    const char* p = bytes_of(s);
    const char* end = p + s.length;
    for (int k = 0; k < kTexts && p < end; ++k) {
        const uint8_t n = uint8_t(*p++);
        out[size_t(k)] = std::string_view(p, n);
        p += n;
    }
    return out;
}

size_t cut_length(int k, size_t n) {
    return std::min<size_t>(n, k == kTexts - 1 ? kReportReferenceBytes - 1 : kReportTextBytes - 1);
}

// An empty view may have no storage at all: memcpy must not be handed its null pointer.
static void copy_view(void* to, std::string_view v) {
    if (!v.empty()) std::memcpy(to, v.data(), v.size());
}

// Writes packed texts into slot `id` (which only the caller's entry holds).
void store_texts(uint32_t id, const std::array<std::string_view, kTexts>& texts) {
    uint32_t length = 0;
    for (int k = 0; k < kTexts; ++k)
        length += 1 + uint32_t(cut_length(k, texts[size_t(k)].size()));
    Slot& s = store().slots[id];
    release_bytes(s);
    uint32_t block = 0, offset = 0;
    char* p = allocate(length, block, offset);
    for (int k = 0; k < kTexts; ++k) {
        const size_t n = cut_length(k, texts[size_t(k)].size());
        *p++ = char(uint8_t(n));
        copy_view(p, texts[size_t(k)].substr(0, n));
        p += n;
    }
    Slot& t = store().slots[id]; // allocate never moves slots, but keep the reference honest
    t.block = block;
    t.offset = offset;
    t.length = length;
}

// The slot the entry owns alone, copying a shared one first.
uint32_t own_slot(uint32_t* e) {
    uint32_t id = *e;
    if (id != 0 && store().slots[id].refs == 1) return id;
    uint32_t fresh = new_slot();
    store().slots[fresh].refs = 1;
    if (id != 0) {
        // Texts are copied through a string: storing may add a block, never moving old ones,
        // but the views must not point into bytes released by this very write.
        std::array<std::string, kTexts> copy;
        auto views = unpack(id);
        std::array<std::string_view, kTexts> in{};
        for (int k = 0; k < kTexts; ++k) {
            copy[size_t(k)] = std::string(views[size_t(k)]);
            in[size_t(k)] = copy[size_t(k)];
        }
        store_texts(fresh, in);
        store().slots[fresh].number = store().slots[id].number;
        unref(id);
    }
    *e = fresh;
    return fresh;
}

} // namespace

int32_t report_row_count(int table) {
    const std::vector<uint32_t>* t = table_of(table);
    if (!t || t->size() < 2) return 0;
    return int32_t(t->size() - 1);
}

std::string_view report_cell(int table, int32_t row, int column) {
    if (column < 1 || column > kReportColumnCount) return {};
    uint32_t id = slot_at(table, row);
    if (id == 0) return {};
    const Slot& s = store().slots[id];
    const char* p = bytes_of(s);
    for (int k = 1; k < column; ++k)
        p += 1 + uint8_t(*p);
    return std::string_view(p + 1, uint8_t(*p));
}

int32_t report_row_number(int table, int32_t row) {
    uint32_t id = slot_at(table, row);
    return id == 0 ? 0 : store().slots[id].number;
}

std::string report_reference(int table, int32_t row) {
    return std::string(unpack(slot_at(table, row))[kTexts - 1]);
}

ReportRow report_row(int table, int32_t row) {
    ReportRow r;
    uint32_t id = slot_at(table, row);
    auto views = unpack(id);
    for (int k = 1; k <= kReportColumnCount; ++k)
        r.text[size_t(k)] = std::string(views[size_t(k - 1)]);
    r.reference = std::string(views[kTexts - 1]);
    r.number = id == 0 ? 0 : store().slots[id].number;
    return r;
}

void report_row_stored_form(int table, int32_t row, uint8_t* out) {
    std::memset(out, 0, kReportRowBytes);
    uint32_t id = slot_at(table, row);
    auto views = unpack(id);
    for (int k = 0; k < kReportColumnCount; ++k) {
        uint8_t* f = out + k * kReportTextBytes;
        f[0] = uint8_t(views[size_t(k)].size());
        copy_view(f + 1, views[size_t(k)]);
    }
    uint8_t* ref = out + kReportColumnCount * kReportTextBytes;
    ref[0] = uint8_t(views[kTexts - 1].size());
    copy_view(ref + 1, views[kTexts - 1]);
    const int32_t number = id == 0 ? 0 : store().slots[id].number;
    std::memcpy(out + kReportRowBytes - 4, &number, 4);
}

std::string report_row_bytes(int table, int32_t row) {
    std::string out(size_t(kReportRowBytes), '\0');
    report_row_stored_form(table, row, reinterpret_cast<uint8_t*>(out.data()));
    return out;
}

void put_report_row(int table, int32_t row, const ReportRow& value) {
    uint32_t* e = entry(table, row);
    if (!e) return;
    uint32_t id = own_slot(e);
    std::array<std::string_view, kTexts> in{};
    for (int k = 1; k <= kReportColumnCount; ++k)
        in[size_t(k - 1)] = value.text[size_t(k)];
    in[kTexts - 1] = value.reference;
    store_texts(id, in);
    store().slots[id].number = value.number;
    maybe_compact();
}

namespace {
void set_text_at(int table, int32_t row, int k, std::string_view text) {
    uint32_t* e = entry(table, row);
    if (!e) return;
    uint32_t id = own_slot(e);
    std::array<std::string, kTexts> copy;
    auto views = unpack(id);
    std::array<std::string_view, kTexts> in{};
    for (int j = 0; j < kTexts; ++j) {
        copy[size_t(j)] = j == k ? std::string(text) : std::string(views[size_t(j)]);
        in[size_t(j)] = copy[size_t(j)];
    }
    store_texts(id, in);
    maybe_compact();
}
} // namespace

void set_report_text(int table, int32_t row, int column, std::string_view text) {
    if (column < 1 || column > kReportColumnCount) return;
    set_text_at(table, row, column - 1, text);
}

void set_report_reference(int table, int32_t row, std::string_view reference) {
    set_text_at(table, row, kTexts - 1, reference);
}

void set_report_row_number(int table, int32_t row, int32_t number) {
    uint32_t* e = entry(table, row);
    if (!e) return;
    store().slots[own_slot(e)].number = number;
}

void put_report_row_stored_form(int table, int32_t row, const uint8_t* bytes) {
    ReportRow r;
    for (int k = 0; k < kReportColumnCount; ++k) {
        const uint8_t* f = bytes + k * kReportTextBytes;
        r.text[size_t(k + 1)].assign(reinterpret_cast<const char*>(f + 1),
                                     std::min<size_t>(f[0], kReportTextBytes - 1));
    }
    const uint8_t* ref = bytes + kReportColumnCount * kReportTextBytes;
    r.reference.assign(reinterpret_cast<const char*>(ref + 1),
                       std::min<size_t>(ref[0], kReportReferenceBytes - 1));
    std::memcpy(&r.number, bytes + kReportRowBytes - 4, 4);
    put_report_row(table, row, r);
}

void share_report_row(int from_table, int32_t from_row, int to_table, int32_t to_row) {
    const uint32_t id = slot_at(from_table, from_row);
    uint32_t* e = entry(to_table, to_row);
    if (!e || *e == id) return;
    if (id != 0) ++store().slots[id].refs;
    unref(*e);
    *e = id;
}

void share_report_rows(int from, int to) {
    const std::vector<uint32_t>* f = table_of(from);
    std::vector<uint32_t>* t = table_of(to);
    if (!f || !t || f == t) return;
    for (uint32_t id : *f)
        if (id != 0) ++store().slots[id].refs;
    for (uint32_t id : *t)
        unref(id);
    *t = *f;
    maybe_compact();
}

void empty_report_rows(int table) {
    std::vector<uint32_t>* t = table_of(table);
    if (!t) return;
    for (uint32_t id : *t)
        unref(id);
    std::vector<uint32_t>().swap(*t);
    Store& st = store();
    if (st.tables[0].empty() && st.tables[1].empty() && st.tables[2].empty()) {
        reset_report_rows();
        return;
    }
    maybe_compact();
}

void reserve_report_rows(int table, int32_t count) {
    if (std::vector<uint32_t>* t = table_of(table); t && count > 0) t->reserve(size_t(count));
}

size_t report_rows_memory() {
    const Store& st = store();
    size_t bytes = st.blocks.size() * kBlockBytes + st.slots.capacity() * sizeof(Slot) +
                   st.free_slots.capacity() * sizeof(uint32_t);
    for (const auto& t : st.tables)
        bytes += t.capacity() * sizeof(uint32_t);
    return bytes;
}

void reset_report_rows() {
    Store& st = store();
    st = Store{};
}
