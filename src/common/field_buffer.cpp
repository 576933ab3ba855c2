// Field splitting and the field buffer.
#include "common/field_buffer.h"

#include "common/item_options.h"

#include "storage/field_grid.h"
#include "storage/list_files.h"

#include <algorithm>

std::array<std::string, kFieldBufferSlots> g_array_A;
std::array<std::string, kParseBufferSlots> g_parse_array_A;
std::array<std::string, kSecondBufferSlots> g_array2_A;

namespace {

constexpr char kTab = '\t';
constexpr char kReturn = '\r';
constexpr size_t kSlotText = 255;  // a slot holds at most 255 characters
constexpr int kSplitSlots = 100;   // the slots a split blanks or clears
constexpr size_t kDbArrayCut = 63; // fields 5-100 of a record copied by fill_db_array

// Stores one field into a slot of a buffer, ignoring slots beyond it.
template <size_t N>
void store(std::array<std::string, N>& buffer, int slot, std::string_view text) {
    if (slot >= 0 && size_t(slot) < N) buffer[size_t(slot)].assign(text.substr(0, kSlotText));
}

// extract_colon and extract_comma: tab or `second` ends a field, CR ends the scan, the field
// after the last separator always counts.
template <size_t N>
void split_all(std::array<std::string, N>& buffer, std::string_view text, char second) {
    int slot = 1;
    std::string field;
    for (char c : text) {
        if (c == kReturn) break;
        if (c == kTab || c == second) {
            store(buffer, slot++, field);
            field.clear();
        } else {
            field.push_back(c);
        }
    }
    store(buffer, slot, field);
}

} // namespace

namespace {

// extract's split into a buffer: the number of fields met.
template <size_t N> int split_record(std::array<std::string, N>& buffer, std::string_view text) {
    int written = 0;
    std::string field;
    for (char c : text) {
        if (c == ':') continue; // times of day arrive as their digits
        if (c == kTab || c == kReturn) {
            store(buffer, ++written, field);
            field.clear();
            if (c == kReturn) break;
        } else {
            field.push_back(c);
        }
    }
    // An unterminated tail is dropped: records end every field with a tab.
    for (int k = written + 1; k <= kSplitSlots && size_t(k) < N; ++k)
        buffer[size_t(k)].clear();
    return std::min(written, int(N) - 1);
}

} // namespace

int extract_text(std::string_view text) {
    return split_record(g_array_A, text);
}

int extract2(int entry, int list) {
    split_record(g_array2_A, CFIndexGet(list, entry));
    return 0;
}

int extract_colon(std::string_view text) {
    for (int k = 1; k <= kSplitSlots; ++k)
        g_array_A[size_t(k)].clear();
    split_all(g_array_A, text, ':');
    return 0;
}

int extract_comma(std::string_view text) {
    for (auto& slot : g_parse_array_A)
        slot.clear();
    // A text with more than 100 fields keeps its first 100; the rest is not stored.
    split_all(g_parse_array_A, text, ',');
    return 0;
}

int extract_first_text(std::string_view text) {
    g_array_A[1].clear();
    size_t end = text.find_first_of("\t\r");
    if (end != std::string_view::npos) store(g_array_A, 1, text.substr(0, end));
    return 0;
}

int parse(std::string_view text, int table) {
    int column = 0;
    std::string field;
    for (char c : text) {
        if (c == ':') continue;
        if (c == kReturn) break;
        if (c != kTab) {
            field.push_back(c);
            continue;
        }
        ++column;
        if (table != 0) {
            int f = (table == 1 || table == 2) ? field_order(column, table) : column;
            set_field_cell(f, table, field); // ignores fields outside the grid
        }
        field.clear();
    }
    return 0;
}

int extract(int entry, int list) {
    extract_text(CFIndexGet(list, entry));
    return 0;
}

int extract_first(int entry, int list) {
    return extract_first_text(CFIndexGet(list, entry));
}

int fill_db_array(int mode) {
    for (int k = 1; k <= kSplitSlots; ++k) {
        std::string field = CFIndexGet(kRecordList, k);
        if (k >= 5 && field.size() > kDbArrayCut) field.resize(kDbArrayCut);
        g_array_A[size_t(k)] = std::move(field);
    }
    if (mode == 1) itemoptions(kRecordList);
    return 0;
}
