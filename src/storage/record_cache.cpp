// Record caches: the item and contact row tables, their cache files and key lookup.
#include "storage/record_cache.h"
#include "storage/report_rows.h"

#include "common/numbers.h"
#include "common/report_state.h"
#include "common/sheets.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "platform/app.h"
#include "platform/file_records.h"
#include "platform/files.h"
#include "platform/plist.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <thread>
#include <vector>

int32_t g_totalitems = 0;
int32_t g_totalcontacts = 0;
std::array<int32_t, 30> gDBCount_A{};
std::array<int16_t, 3> g_index_change_A{};
std::array<std::string, kMaxClerks + 1> g_clerks_A;
int g_inclerk = 0;
std::string gdynamicItem = "_dbitems";
std::string gdynamicContact = "_dbcontacts";
std::array<int16_t, 21> g_dbarray_A = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                       11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
std::array<int16_t, 21> g_dbformat_A{};
std::string g_dash = "-";

namespace {

constexpr int kLastFolder = 119;     // folder numbers above this name nothing to scan
constexpr int kProgressEvery = 50;   // files between two progress bar updates
constexpr int kRecordFields = 100;   // a row-building read takes fields 1-100
constexpr int kZeroStockPref = 181;  // empty field 9 when its value is 0 or less
constexpr int kOrderRows = 14;       // order list rows
constexpr int kOrderFileName = 1472; // offset of the order file name in an order list row
constexpr int kShortWidth = 64;

// --- The key index ----------------------------------------------------------------------------
//
// An open-addressing table of (hash of the upper-cased key, row), one per row table. Rows with
// equal keys all sit in the probe run of their hash, so a lookup sees every candidate and takes
// the lowest row at or after `start`: the row a scan from `start` would find first.

struct KeySlot {
    uint32_t hash = 0;
    int32_t row = 0; // 0 = empty
};

struct KeyIndex {
    std::vector<KeySlot> slots; // size a power of two, at most half full
    size_t used = 0;
    int32_t max_row = 0;                // rows 1 .. max_row are indexed
    uint64_t generation = ~uint64_t(0); // the table generation the index matches
};

KeyIndex g_item_index;
KeyIndex g_contact_index;

KeyIndex& index_of(int array) {
    return array == kItemRows ? g_item_index : g_contact_index;
}

uint32_t hash_key(std::string_view upper) {
    uint32_t h = 2166136261u; // FNV-1a
    for (unsigned char c : upper) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// The key field of a row, clamped to its width.
std::string_view row_key_view(int array, int32_t row) {
    const uint8_t* e = dyn_peek(array, row);
    if (!e) return {};
    size_t n = std::min<size_t>(e[kRowKey], kKeyWidth - 1);
    return std::string_view(reinterpret_cast<const char*>(e + kRowKey + 1), n);
}

// The hash of a row's key once upper-cased, without making the upper-cased text.
uint32_t hash_row_key(int array, int32_t row) {
    uint32_t h = 2166136261u;
    for (unsigned char c : row_key_view(array, row)) {
        h ^= upper_char(c);
        h *= 16777619u;
    }
    return h;
}

// True when a row's key equals an upper-cased text once upper-cased itself.
bool row_key_is(int array, int32_t row, std::string_view upper) {
    std::string_view key = row_key_view(array, row);
    if (key.size() != upper.size()) return false;
    for (size_t i = 0; i < key.size(); ++i)
        if (upper_char(static_cast<unsigned char>(key[i])) != static_cast<unsigned char>(upper[i]))
            return false;
    return true;
}

std::string upper_row_key(int array, int32_t row) {
    return upper_text(row_key_view(array, row));
}

void index_place(KeyIndex& idx, uint32_t hash, int32_t row) {
    size_t mask = idx.slots.size() - 1;
    size_t i = hash & mask;
    while (idx.slots[i].row != 0)
        i = (i + 1) & mask;
    idx.slots[i] = {hash, row};
    ++idx.used;
}

void index_grow(KeyIndex& idx, size_t want_rows) {
    size_t cap = 64;
    while (cap < want_rows * 2)
        cap <<= 1;
    if (cap <= idx.slots.size() && idx.used * 2 < idx.slots.size()) return;
    std::vector<KeySlot> old;
    old.swap(idx.slots);
    idx.slots.assign(std::max(cap, old.size() * 2), KeySlot{});
    idx.used = 0;
    for (const KeySlot& s : old)
        if (s.row != 0) index_place(idx, s.hash, s.row);
}

void index_insert(KeyIndex& idx, int array, int32_t row) {
    index_grow(idx, idx.used + 1);
    index_place(idx, hash_row_key(array, row), row);
    idx.max_row = std::max(idx.max_row, row);
}

void index_rebuild(int array) {
    KeyIndex& idx = index_of(array);
    idx.slots.clear();
    idx.used = 0;
    idx.max_row = 0;
    int32_t rows = dyn_rows(array);
    index_grow(idx, size_t(rows));
    for (int32_t r = 1; r <= rows; ++r)
        index_insert(idx, array, r);
    idx.generation = dyn_generation(array);
}

bool index_fresh(int array) {
    return index_of(array).generation == dyn_generation(array);
}

// --- Rows ---------------------------------------------------------------------------------

const std::string& field_of(const std::string* fields, size_t count, int k) {
    static const std::string empty;
    return k >= 0 && size_t(k) < count ? fields[k] : empty;
}

// A money column of an item row: the amount in the money mask, or the dash for zero.
std::string money_column(const std::string& text) {
    double v = text_value(text);
    return v == 0 ? g_dash : format_number(g_dollar, v);
}

int32_t& row_counter(int kind) {
    return kind == 1 ? g_totalitems : g_totalcontacts;
}

void set_counts(int kind) {
    int32_t rows = dyn_rows(row_table_of(kind));
    row_counter(kind) = rows;
    gDBCount_A[size_t(kind)] = rows;
}

std::vector<std::string> list_entries(int list, int last) {
    std::vector<std::string> fields(size_t(last) + 1);
    for (int k = 1; k <= last; ++k)
        fields[size_t(k)] = CFIndexGet(list, k);
    return fields;
}

// Reading a record into list 1 or 2 refreshes the row the reader was given from the record's
// file copy (no money formatting, the file reference kept). The counts do not move: viewing a
// record adds no row.
void record_read(int list, int mode, long row) {
    if (mode != 0 || (list != 1 && list != 2) || row < 0 || row > INT32_MAX) return;
    // Only a row that exists (or the working row) is refreshed: a read never adds rows.
    if (row > 0 && row > dyn_last(row_table_of(list))) return;
    const auto& copy = gCFIndex_A[size_t(list)];
    if (!copy) return;
    fill_record_row(list, int32_t(row), copy->data(), copy->size(), false, nullptr);
}

// --- The row-building read ------------------------------------------------------------------
//
// A scan opens every record file of the folder once; at 100,000 items that is the start-up's
// longest wait. Files are read and parsed a batch at a time by a few worker threads, which touch
// nothing but their own copy of the batch's paths and their batch slots (the platform's file
// read and list-file parser keep no state); the rows are built on the caller's thread in listing
// order, exactly as reading the files one by one would build them, while the next batch is
// read. A batch is used only after its workers are joined.

constexpr size_t kScanBatch = 2048; // files read ahead at most (bounds the memory held)
constexpr unsigned kMaxScanThreads = 8;

struct ParsedRecord {
    bool ok = false;                 // read and parsed as a list file with elements
    std::vector<std::string> fields; // its elements (element k = field k)
};

void parse_record_file(const std::string& path, ParsedRecord& out) {
    out.ok = false;
    try {
        std::string bytes;
        out.ok = platform::read_whole_file(path, bytes) == platform::kNoErr &&
                 platform::plist_read_strings(bytes, out.fields, kMaxEntryChars) &&
                 !out.fields.empty();
    } catch (...) {
        out.ok = false; // out of memory for one file: it is left out like an unreadable one
    }
}

// Reads the files [from, to) of the folder listing into `out` on worker threads; finish() lends
// the caller's thread to what is left and joins them all. While a batch is being read, the
// caller builds the rows of the batch before it.
class BatchReader {
public:
    BatchReader() = default;
    BatchReader(const BatchReader&) = delete;
    BatchReader& operator=(const BatchReader&) = delete;
    ~BatchReader() { finish(); }

    void start(size_t from, size_t to, std::vector<ParsedRecord>& out) {
        count_ = to - from;
        paths_.clear();
        for (size_t i = from; i < to; ++i)
            paths_.push_back(g_folder_listing[i].ref);
        out_ = &out;
        next_ = 0;
        out.resize(count_);
        unsigned threads = std::min(kMaxScanThreads, std::thread::hardware_concurrency());
        threads = unsigned(std::min<size_t>(threads, count_ / 64)); // small folders: no threads
        try {
            for (unsigned t = 0; t < threads; ++t)
                pool_.emplace_back([this] { work(); });
        } catch (...) {
            // No thread to be had: finish() reads the rest on the caller's thread.
        }
    }

    void finish() {
        if (out_) work();
        for (auto& t : pool_)
            t.join();
        pool_.clear();
        out_ = nullptr;
    }

private:
    void work() {
        for (size_t i; (i = next_.fetch_add(1)) < count_;)
            parse_record_file(paths_[i], (*out_)[i]);
    }

    std::vector<std::string> paths_; // the batch's files: the workers' own copy
    size_t count_ = 0;
    std::vector<ParsedRecord>* out_ = nullptr;
    std::atomic<size_t> next_{0};
    std::vector<std::thread> pool_;
};

// The row-building read of one record: fields 1-100 into list 4 (those not stored are empty),
// field 9 emptied when preference 181 asks for it, and the next row of the table.
void build_row(int kind, const FolderListingRow& file, const ParsedRecord& parsed) {
    auto& rec = gStringList_A[4];
    rec.resize(size_t(kRecordFields) + 1);
    size_t n = std::min(parsed.fields.size(), size_t(kRecordFields) + 1);
    for (size_t k = 0; k < rec.size(); ++k) {
        // Copied into the list's own strings, which keep their room from row to row: no
        // allocation here, and each string is freed by the thread that made it.
        if (k >= 1 && k < n)
            rec[k].assign(parsed.fields[k]);
        else
            rec[k].clear();
    }
    if (g_pref_A[kZeroStockPref] == 1 && text_value(rec[9]) <= 0) rec[9].clear();
    int32_t row = row_counter(kind) + 1;
    fill_record_row(kind, row, rec.data(), rec.size(), kind == 1, &file.name);
    row_counter(kind) = row;
}

void add_clerk(const std::string* rec, size_t count) {
    const std::string& key = field_of(rec, count, 1);
    if (field_of(rec, count, 12) != "Clerk" || field_of(rec, count, 13) != "Employee") return;
    for (int k = 1; k <= g_inclerk; ++k)
        if (g_clerks_A[size_t(k)].compare(0, key.size(), key) == 0) return;
    if (g_inclerk >= kMaxClerks) return; // the list is full; the scan goes on
    g_clerks_A[size_t(++g_inclerk)] = key + " - ";
}

// --- Reading the cache files ahead -----------------------------------------------------------
//
// At start-up the cache files (200 MB at shop size) are read on worker threads while the
// window system and the menus are set up; read_items and read_contacts then take what was read.
// A worker touches nothing but its own slot: the path and stamp are set before it starts, the
// bytes are read into the slot, and the slot is used only after the worker is joined. What was
// read is used only when the file is still the one read (same stamp), else it is read again.

struct CacheReadAhead {
    std::string path;          // the cache file, looked up before the read started
    platform::FileStamp stamp; // the file as it was just before the read
    DynamicFileBytes file;     // what the worker read
    int status = platform::kIoErr;
    std::thread worker;

    // Waits for the worker.
    void finish() {
        if (worker.joinable()) worker.join();
    }
    // Waits for the worker and forgets what it read.
    void clear() {
        finish();
        path.clear();
        file = {};
    }
    ~CacheReadAhead() { finish(); }
};

std::array<CacheReadAhead, 3> g_read_ahead; // by kind: 1 items, 2 contacts

// Takes the read-ahead file of a kind when it is `path` unchanged; false when there is none.
bool take_read_ahead(int kind, const std::string& path, DynamicFileBytes& file, int& status) {
    CacheReadAhead& ahead = g_read_ahead[size_t(kind)];
    ahead.finish();
    bool usable = !ahead.path.empty() && ahead.path == path;
    platform::FileStamp now;
    usable = usable && platform::file_stamp(path, now) && now == ahead.stamp;
    if (usable) {
        file = std::move(ahead.file);
        status = ahead.status;
    }
    ahead.clear();
    return usable;
}

int read_cache(int kind, std::string_view name) {
    std::string path;
    if (folder_file_path(kDefaultFolder, name, path) != platform::kNoErr) {
        g_read_ahead[size_t(kind)].clear();
        return 0; // missing: the table stays until a scan
    }
    int array = row_table_of(kind);
    DynamicFileBytes file;
    int err = platform::kNoErr;
    if (!take_read_ahead(kind, path, file, err)) err = read_dynamic_bytes(path, file);
    if (err == platform::kNoErr) err = adopt_dynamic_bytes(array, path, std::move(file));
    if (err == kDamagedFileErr) {
        searchfolder(0, kind == 1 ? kItemFolder : kContactFolder, 1);
        return 0;
    }
    if (err == platform::kNoErr) {
        set_counts(kind);
        index_rebuild(array);
    }
    return 0;
}

void redraw_list_window(int kind) {
    if (kind == 1)
        up::item_Browser(0, "");
    else if (kind == 2)
        up::contact_Browser(0, "");
}

} // namespace

int row_table_of(int kind) {
    return kind == 1 ? kItemRows : kind == 2 ? kContactRows : -1;
}

void fill_record_row(int kind, int32_t row, const std::string* fields, size_t count,
                     bool format_money, const std::string* file_name) {
    int array = row_table_of(kind);
    if (array < 0 || row < 0) return;
    KeyIndex& idx = index_of(array);
    bool was_fresh = index_fresh(array);
    std::string old_key =
        was_fresh && row >= 1 && row <= idx.max_row ? upper_row_key(array, row) : std::string();

    uint8_t* e = dyn_element(array, row);
    put_fixed_text(e + kRowKey, kKeyWidth, field_of(fields, count, 1));
    for (int k = 2; k <= 12; ++k) {
        const std::string& text = field_of(fields, count, g_dbarray_A[size_t(k)]);
        bool money = format_money && kind == 1 && k >= 3 && k <= 6 && g_dbformat_A[size_t(k)] == 1;
        std::string formatted;
        if (money) formatted = money_column(text);
        const std::string_view shown = money ? std::string_view(formatted) : text;
        if (k <= 4)
            put_fixed_text(e + kRowWideColumns + (k - 2) * kWideWidth, kWideWidth, shown);
        else
            put_fixed_text(e + kRowNarrowColumns + (k - 5) * kNarrowWidth, kNarrowWidth, shown);
    }
    if (file_name) put_fixed_text(e + kRowFileRef, kFileRefWidth, *file_name);

    // Keep the index in step when this write is all that changed: row 0 is not indexed, a new
    // row is added to it, a rewritten row whose key stayed the same changes nothing.
    if (!was_fresh) return;
    if (row == 0 || (row <= idx.max_row && upper_row_key(array, row) == old_key)) {
        idx.generation = dyn_generation(array);
    } else if (row > idx.max_row && row == dyn_last(array)) {
        index_insert(idx, array, row);
        idx.generation = dyn_generation(array);
    }
}

int searchfolder(int progress_mode, int folder, int write_cache) {
    if (folder < 0 || folder > kLastFolder) return 0;
    clear_folder_listing();
    int kind = folder == kItemFolder ? 1 : folder == kContactFolder ? 2 : 0;
    int listed = IterateFolder(folder_path(folder));
    if (listed != 0 && kind) {
        // A records folder that cannot be listed (a share gone away) must not empty the table
        // nor overwrite a good cache file with an empty one.
        platform::console_line("The " + std::string(kind == 1 ? "items" : "contacts") +
                               " folder could not be listed (" + std::to_string(listed) + ")");
        return 0;
    }
    if (kind) {
        g_read_ahead[size_t(kind)].clear(); // the table comes from the folder now
        dyn_empty(row_table_of(kind));
        if (kind == 2) {
            for (auto& c : g_clerks_A)
                c.clear();
            g_inclerk = 0;
        }
    }

    if (!kind) {
        for (long k = 1; k <= g_items; ++k)
            CFIndexSet(9, k, g_folder_listing[size_t(k - 1)].name);
        return 0;
    }

    // The rows are built by the list's columns; the columns shown are theirs again after.
    const std::array<int16_t, 21> shown_columns = g_dbarray_A, shown_formats = g_dbformat_A;
    up::list_row_columns(kind, g_dbarray_A, g_dbformat_A);
    struct PutBack {
        const std::array<int16_t, 21>&columns, &formats;
        ~PutBack() {
            g_dbarray_A = columns;
            g_dbformat_A = formats;
        }
    } put_back{shown_columns, shown_formats};
    row_counter(kind) = 0;
    gDBCount_A[size_t(kind)] = 0;
    g_index_change_A[size_t(kind)] = 0;
    int array = row_table_of(kind);
    index_rebuild(array); // empty, and kept in step row by row
    CFIndexReleaseArray_priv(4);
    dyn_reserve(array, int32_t(std::min<long>(g_items + 1, INT32_MAX)));
    size_t total = g_folder_listing.size();
    std::vector<ParsedRecord> batch, ahead;
    BatchReader reader;
    reader.start(0, std::min(total, kScanBatch), ahead);
    for (size_t from = 0; from < total; from += kScanBatch) {
        size_t to = std::min(total, from + kScanBatch);
        reader.finish();
        batch.swap(ahead);
        if (to < total) reader.start(to, std::min(total, to + kScanBatch), ahead);
        for (size_t i = from; i < to; ++i) {
            if (progress_mode == 1 && i % kProgressEvery == 0)
                set_progress_bar(int(100 * i / total));
            if (!batch[i - from].ok) continue; // unreadable: no row, not counted
            build_row(kind, g_folder_listing[i], batch[i - from]);
            if (kind == 2) {
                const auto& rec = gStringList_A[4];
                add_clerk(rec.data(), rec.size());
            }
        }
    }
    reader.finish();
    // Only rows count: a file that could not be read has none.
    gDBCount_A[size_t(kind)] = row_counter(kind);
    // A cache that could not be written is reported there; the next start-up scans again.
    if (write_cache == 1) (void)write_record_cache(kind);
    return 0;
}

int add_record_row(int kind, const std::string& file_name) {
    int array = row_table_of(kind);
    if (array < 0) return 0;
    std::vector<std::string> rec = list_entries(kind, kRecordFields);
    // Rows start at 1: in an empty table the new row is row 1, never the working row 0.
    fill_record_row(kind, std::max(1, dyn_next_free(array)), rec.data(), rec.size(), kind == 1,
                    &file_name);
    set_counts(kind);
    return 0;
}

int AddToDynamic(int kind) {
    return add_record_row(kind, gFSRef.empty()
                                    ? std::string()
                                    : platform::db_name_from_file(platform::file_name_of(gFSRef)));
}

void read_record_caches_ahead() {
    if (g_pref_A[kPrefAutoIndex] == 1) return; // start-up scans the folders instead
    for (int kind : {1, 2}) {
        CacheReadAhead& ahead = g_read_ahead[size_t(kind)];
        ahead.clear();
        std::string path;
        if (folder_file_path(kDefaultFolder, kind == 1 ? gdynamicItem : gdynamicContact, path) !=
                platform::kNoErr ||
            !platform::file_stamp(path, ahead.stamp))
            continue;
        ahead.path = path;
        try {
            ahead.worker = std::thread(
                [&ahead] { ahead.status = read_dynamic_bytes(ahead.path, ahead.file); });
        } catch (...) {
            ahead.path.clear(); // no thread to be had: read_items reads it then
        }
    }
}

int read_items(std::string_view name) {
    return read_cache(1, name);
}
int read_contacts(std::string_view name) {
    return read_cache(2, name);
}

int write_record_cache(int kind) {
    int array = row_table_of(kind);
    if (array < 0) return platform::kIoErr;
    std::string path;
    int err = folder_file_path(kDefaultFolder, kind == 1 ? gdynamicItem : gdynamicContact, path);
    if (path.empty()) return err;
    err = write_dynamic_file(array, path);
    if (err != platform::kNoErr)
        platform::console_line("could not write the record cache " +
                               (kind == 1 ? gdynamicItem : gdynamicContact) + " (" +
                               std::to_string(err) + ")");
    return err;
}

int32_t DBCount(int kind) {
    switch (kind) {
    case 1:
        return dyn_rows(kItemRows);
    case 2:
        return dyn_rows(kContactRows);
    case 3:
        return dyn_rows(kOrderRows);
    case 7:
        return dyn_rows(8);
    case 9:
        return report_row_count(kReportRowsArray);
    case 23:
        return dyn_rows(1);
    case 18:
        return dyn_next_free(0);
    default:
        return 0;
    }
}

int32_t record_index_find(int kind, int32_t start, std::string_view key) {
    int array = row_table_of(kind);
    if (array < 0 || dyn_last(array) < 0) return -1;
    std::string upper = upper_text(key);
    if (start <= 0 && row_key_is(array, 0, upper)) return 0;
    if (dyn_last(array) < 1) return -1;
    if (!index_fresh(array)) index_rebuild(array);
    const KeyIndex& idx = index_of(array);
    if (idx.slots.empty()) return -1;
    uint32_t h = hash_key(upper);
    size_t mask = idx.slots.size() - 1;
    int32_t best = -1;
    for (size_t i = h & mask; idx.slots[i].row != 0; i = (i + 1) & mask) {
        const KeySlot& s = idx.slots[i];
        if (s.hash != h || s.row < start || (best != -1 && s.row >= best)) continue;
        if (row_key_is(array, s.row, upper)) best = s.row;
    }
    return best;
}

int32_t itemRecord(std::string_view key) {
    return std::max(0, record_index_find(1, 1, key));
}
int32_t contactRecord(std::string_view key) {
    return std::max(0, record_index_find(2, 1, key));
}

int32_t orderRecord(std::string_view key) {
    std::string upper = upper_text(key);
    for (int32_t r = 1; r <= dyn_rows(kOrderRows); ++r)
        if (upper_text(get_fixed_text(dyn_peek(kOrderRows, r) + kOrderFileName, kShortWidth)) ==
            upper)
            return r;
    return 0;
}

std::string row_key(int kind, int32_t row) {
    const uint8_t* e = dyn_peek(row_table_of(kind), row);
    return e ? get_fixed_text(e + kRowKey, kKeyWidth) : std::string();
}

std::string row_column(int kind, int32_t row, int column) {
    const uint8_t* e = dyn_peek(row_table_of(kind), row);
    if (!e || column < 1 || column > 12) return {};
    if (column == 1) return get_fixed_text(e + kRowKey, kKeyWidth);
    if (column <= 4)
        return get_fixed_text(e + kRowWideColumns + (column - 2) * kWideWidth, kWideWidth);
    return get_fixed_text(e + kRowNarrowColumns + (column - 5) * kNarrowWidth, kNarrowWidth);
}

std::string row_file_name(int kind, int32_t row) {
    const uint8_t* e = dyn_peek(row_table_of(kind), row);
    return e ? get_fixed_text(e + kRowFileRef, kFileRefWidth) : std::string();
}

int dataDelete(int kind, std::string_view key) {
    int32_t row = kind == 1   ? itemRecord(key)
                  : kind == 2 ? contactRecord(key)
                  : kind == 3 ? orderRecord(key)
                              : 0;
    if (row <= 0) return 0;
    int array = kind == 3 ? kOrderRows : row_table_of(kind);
    dyn_remove(array, row);
    if (kind == 1 || kind == 2)
        set_counts(kind);
    else
        gDBCount_A[3] = dyn_rows(kOrderRows);
    redraw_list_window(kind);
    return 0;
}

int FileDelete(int kind, std::string_view name, int folder) {
    if (folder < 0 || folder > kLastFolder || name.empty()) return 1;
    std::string path;
    int err = folder_file_path(folder, name, path);
    if (err != platform::kNoErr) return err;
    err = platform::remove_file(path);
    if (err != platform::kNoErr) {
        // The row stays: it still stands for a file that is there.
        platform::console_line("could not delete " + std::string(name) + " (" +
                               std::to_string(err) + ")");
        return err;
    }
    dataDelete(kind, name);
    return 0;
}

void install_record_read_hook() {
    g_record_read_hook = &record_read;
}

namespace {
// The hook is in place as soon as the program is loaded, so no reader runs without it.
struct HookAtLoad {
    HookAtLoad() { install_record_read_hook(); }
} g_hook_at_load;
} // namespace
