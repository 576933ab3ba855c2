// The one record save (see record_save.h).
#include "records/record_save.h"

#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/menu_command_state.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/text_rules.h"
#include "drawer/authorisation_window.h"
#include "platform/app.h"
#include "platform/file_records.h"
#include "platform/files.h"
#include "reports/report_browser.h"
#include "reports/report_columns.h"
#include "reports/report_rows.h"
#include "storage/dynamic_arrays.h"
#include "storage/edit_log.h"
#include "storage/field_grid.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/shared_records.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <unordered_map>

namespace {

constexpr int kEditedAtField = 83;
constexpr int kEditedByField = 89;
constexpr int kGridRecordFields = 100; // fields 1-100 are copied into the field grid
constexpr int kStockField = 9;
constexpr int kZeroStockPref = 181; // rows show no stock of 0 or less
const char* const kChangedElsewhere = "Changed at another station";

// What one change found in the stored record.
struct Applied {
    int field = 0;
    std::string old_text; // the stored text it replaced
    std::string new_text;
};

} // namespace

int record_folder(int table) {
    if (table == 1) return kItemFolder;
    if (table == 2) return g_customer_database_folder;
    return -1;
}

std::string edit_stamp() {
    return localdate(0);
}

std::string editing_employee() {
    return g_employee_editing.empty() ? g_current_clerk : g_employee_editing;
}

namespace {

// The columns and formats of the table's rows, as the list gives them: a save must not build
// the row by the columns or formats of whichever list or report set them last (a report's money
// format showed a saved item's stock as "24.00"). Returns the list's formats.
int16_t row_field(int column, int table) {
    return g_dbfield_A[size_t(column * kDbFieldTables + table)];
}

// What a run of saves holds (HeldRowColumns): the list's columns and formats of one table, and
// the columns they were worked out from.
struct RowColumns {
    int table = 0;
    std::array<int16_t, 21> from{};
    std::array<int16_t, 21> columns{};
    std::array<int16_t, 21> formats{};
};
std::optional<RowColumns> g_held_row_columns;
int g_row_columns_holds = 0;

std::array<int16_t, 21> use_row_columns(int table) {
    std::optional<RowColumns>& held = g_held_row_columns;
    if (g_row_columns_holds > 0 && held && held->table == table && held->from == g_dbarray_A) {
        g_dbarray_A = held->columns;
        return held->formats;
    }
    const std::array<int16_t, 21> from = g_dbarray_A;
    const ListRowColumns list = list_row_columns(table);
    g_dbarray_A = list.columns;
    const auto& list_formats = list.formats;
    for (int k = 1; k <= kDataColumns; ++k)
        if (row_field(k, table) != 0) g_dbarray_A[size_t(k)] = row_field(k, table);
    if (g_row_columns_holds > 0) held = RowColumns{table, from, g_dbarray_A, list_formats};
    return list_formats;
}

} // namespace

HeldRowColumns::HeldRowColumns() {
    ++g_row_columns_holds;
}

HeldRowColumns::~HeldRowColumns() {
    if (--g_row_columns_holds == 0) g_held_row_columns.reset();
}

void refresh_record_row(int table, int list, std::string_view id, const std::string& file_name) {
    const int array = row_table_of(table);
    if (array < 0) return;
    const std::array<int16_t, 21> columns = g_dbarray_A;
    const std::array<int16_t, 21> formats = g_dbformat_A;
    g_dbformat_A = use_row_columns(table);
    // The row is built from fields 1-100 as the scan builds it, so a saved row and a scanned
    // one read the same.
    // Kept from save to save with the room of its texts: a run of saves (an import of 100,000
    // records) allocates nothing here.
    static std::vector<std::string> fields(size_t(kGridRecordFields) + 1);
    for (int k = 1; k <= kGridRecordFields; ++k)
        fields[size_t(k)].assign(CFIndexView(list, k));
    if (g_pref_A[kZeroStockPref] == 1 && text_value(fields[kStockField]) <= 0)
        fields[kStockField].clear();
    int32_t row = record_index_find(table, 1, id);
    if (row < 1) {
        row = std::max(1, dyn_next_free(array));
        fill_record_row(table, row, fields.data(), fields.size(), table == 1, &file_name);
        const int32_t rows = dyn_rows(array);
        (table == 1 ? g_totalitems : g_totalcontacts) = rows;
        gDBCount_A[size_t(table)] = rows;
    } else {
        fill_record_row(table, row, fields.data(), fields.size(), table == 1, &file_name);
    }
    g_dbarray_A = columns;
    g_dbformat_A = formats;
    note_record_table_changed(table);
}

namespace {

// save_record's work. With a `plan` the changes are made under the lock from the record as
// stored (their bases its texts) instead of `given`; a record not stored or damaged, and the
// plan's refusal, store nothing and are returned without a word, and so is a failure before the
// plan ran (the lock, the read: the caller reports).
int store_record(int table, std::string_view id, const std::vector<RecordField>& given,
                 const RecordPlan* plan, int flags, int list) {
    g_save_overridden.clear();
    const int folder = record_folder(table);
    if (folder < 0 || id.empty()) return kRecordNoKey;
    if (list < 0) list = table;
    if (list == table && g_record_unreadable[size_t(table)] != 0) {
        showmessage("The record " + std::string(id) + " could not be read; nothing was stored");
        return kRecordDamaged;
    }

    // What this station holds: the whole record for a record not stored yet, and the base of
    // every changed field.
    std::vector<std::string> held = plan ? std::vector<std::string>() : gStringList_A[size_t(list)];
    std::vector<std::string> bases;
    if (!plan)
        for (const RecordField& c : given)
            bases.push_back(c.base ? *c.base : CFIndexGet(list, c.field));

    std::vector<RecordField> planned;
    const std::vector<RecordField>& changes = plan ? planned : given;
    bool planned_now = false;
    int refusal = 0;
    std::vector<Applied> applied;
    std::string file_name;
    const auto write =
        (flags & kSaveListedNew) && !plan ? create_listed_record : update_shared_record;
    const int err = write(
        folder, id, list,
        [&](SharedReadState state) {
            if (state == kSharedDamaged) return kRecordDamaged; // set aside, never written over
            if (plan) {
                if (state != kSharedRead) return kRecordMissing;
                planned_now = true;
                planned.clear();
                if ((refusal = (*plan)(planned)) != 0) return refusal;
                bases.clear();
                for (const RecordField& c : planned)
                    bases.push_back(c.base ? *c.base : CFIndexGet(list, c.field));
            }
            if ((flags & kSaveNewFile) && state != kSharedMissing) return kRecordIdUsed;
            if (state == kSharedMissing) {
                gStringList_A[size_t(list)] = std::move(held); // the change runs once
                CFIndexSet(list, 1, id);
            }
            applied.clear();
            for (size_t i = 0; i < changes.size(); ++i) {
                const RecordField& c = changes[i];
                if (c.field < 1 || c.field > kLastHistoryEntry) continue;
                // A record written whole replaces nothing stored: what this station showed.
                const std::string stored =
                    state == kSharedRead ? CFIndexGet(list, c.field) : bases[i];
                const std::string text =
                    (c.from_stored ? c.from_stored(stored) : c.text).substr(0, kMaxEntryChars);
                if (state == kSharedRead && !c.from_stored && stored != bases[i] && stored != text)
                    g_save_overridden.push_back(c.field);
                applied.push_back({c.field, stored, text});
                CFIndexSet(list, c.field, text);
            }
            if (flags & kSaveStamp) {
                CFIndexSet(list, kEditedAtField, edit_stamp());
                CFIndexSet(list, kEditedByField, editing_employee());
            }
            return kSharedWrite;
        },
        !kFlushToDisk,
        [&] {
            file_name = platform::db_name_from_file(platform::file_name_of(gFSRef));
            refresh_record_row(table, list, id, file_name);
        });
    if (err != 0) {
        g_save_overridden.clear();
        if (err == kRecordIdUsed || err == kRecordNoKey) return err;
        if (plan && (!planned_now || (refusal != 0 && err == refusal))) return err;
        report_file_failure(id, "saved", err, "the change was not stored");
        if (err == kRecordDamaged)
            showmessage("The record " + std::string(id) + " is damaged; nothing was stored");
        else
            showmessage("The record " + std::string(id) + " could not be saved");
        return err;
    }

    const std::string key = CFIndexGet(list, 1);
    for (const Applied& a : applied)
        log_field_edit(table, key, a.field, a.old_text, a.new_text);
    if (list == table)
        for (int k = 1; k <= kGridRecordFields; ++k)
            set_field_cell(k, table, CFIndexGet(list, k));
    if (!g_save_overridden.empty() && !(flags & kSaveQuiet)) showmessage(kChangedElsewhere);
    return 0;
}

} // namespace

int save_record(int table, std::string_view id, const std::vector<RecordField>& changes, int flags,
                int list) {
    return store_record(table, id, changes, nullptr, flags, list);
}

int save_record_planned(int table, std::string_view id, const RecordPlan& plan, int flags,
                        int list) {
    return store_record(table, id, {}, &plan, flags, list);
}

int save_record_edit(int table, std::string_view id, const std::function<void(int list)>& edit,
                     int flags, int list) {
    const int folder = record_folder(table);
    if (folder < 0 || id.empty() || list < 0) return kRecordNoKey;
    std::string file_name;
    const int err = update_shared_record(
        folder, id, list,
        [&](SharedReadState state) {
            if (state == kSharedDamaged) return kRecordDamaged;
            if (state == kSharedMissing) return kRecordMissing;
            edit(list);
            if (flags & kSaveStamp) {
                CFIndexSet(list, kEditedAtField, edit_stamp());
                CFIndexSet(list, kEditedByField, editing_employee());
            }
            return kSharedWrite;
        },
        !kFlushToDisk,
        [&] {
            file_name = platform::db_name_from_file(platform::file_name_of(gFSRef));
            refresh_record_row(table, list, id, file_name);
        });
    return err;
}

// --- The record caches ------------------------------------------------------------------------

namespace {

constexpr uint32_t kCacheWriteDelay = 600;  // ticks without a change before a cache is written
constexpr uint32_t kFolderCheckTicks = 300; // ticks between two looks at a folder's stamp
constexpr int kSyncList = 4;                // the row-building work list

struct CacheState {
    bool armed = false;      // the table was loaded at start-up: its cache is kept up
    bool dirty = false;      // rows changed since the cache was written
    uint32_t changed_at = 0; // tick of the last change
    uint32_t checked_at = 0; // tick of the last look at the folder's stamp
    int64_t synced_ns = -1;  // the folder stamp the rows were brought up to (-1: none)
    int64_t seen_ns = -1;    // the folder stamp at the last look
};

std::array<CacheState, 3> g_cache; // by table: 1 items, 2 contacts
bool g_syncing = false;            // true while rows are taken in from a folder listing

const std::string& cache_name(int table) {
    return table == 1 ? gdynamicItem : gdynamicContact;
}

std::string stamp_path(int table) {
    const std::string folder = folder_path(kDefaultFolder);
    if (folder.empty()) return {};
    return platform::join_path(folder, "." + platform::db_file_name(cache_name(table)) + ".stamp");
}

// The record folder's own change stamp (nanoseconds), -1 when it cannot be had.
int64_t folder_stamp(int table) {
    int64_t stamp = -1;
    const std::string path = folder_path(record_folder(table));
    if (path.empty() || !platform::folder_modified(path, stamp)) return -1;
    return stamp;
}

int64_t read_stamp(int table) {
    std::string text;
    const std::string path = stamp_path(table);
    if (path.empty() || platform::read_whole_file(path, text) != platform::kNoErr) return -1;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return end == text.c_str() ? -1 : int64_t(value);
}

void write_stamp(int table, int64_t stamp) {
    const std::string path = stamp_path(table);
    if (!path.empty()) (void)platform::replace_file(path, std::to_string(stamp) + "\n");
}

int write_cache_now(int table) {
    CacheState& c = g_cache[size_t(table)];
    if (int err = write_record_cache(table); err != 0) return err; // reported there
    // The stamp goes after the cache: a stamp older than its cache only costs re-reading.
    write_stamp(table, c.synced_ns);
    c.dirty = false;
    return 0;
}

// Every row's record file by its upper-cased stored name.
std::unordered_map<std::string, int32_t> rows_by_file(int table) {
    std::unordered_map<std::string, int32_t> rows;
    const int32_t count = dyn_rows(row_table_of(table));
    rows.reserve(size_t(count) * 2);
    for (int32_t r = 1; r <= count; ++r) {
        std::string file = row_file_name(table, r);
        if (file.empty()) file = row_key(table, r);
        rows.emplace(upper_text(file), r);
    }
    return rows;
}

int sync_rows(int table, bool force) {
    CacheState& c = g_cache[size_t(table)];
    const int64_t now = folder_stamp(table);
    if (now < 0 || (!force && now == c.seen_ns)) return 0;
    const int folder = record_folder(table);
    int err = 0;
    const std::vector<platform::FolderEntry> files =
        platform::list_folder(folder_path(folder), &err, true);
    if (err != 0) return 0; // a share gone away: the rows stay as they are
    const int64_t synced_sec = c.synced_ns < 0 ? INT64_MIN : c.synced_ns / 1000000000;

    g_syncing = true;
    // The record shown keeps its place when rows before it go or come.
    const int32_t at = g_last_record_A[size_t(table)];
    const std::string shown = at >= 1 ? row_key(table, at) : std::string();
    std::unordered_map<std::string, int32_t> rows = rows_by_file(table);
    std::vector<char> listed(size_t(dyn_rows(row_table_of(table))) + 1, 0);
    int touched = 0;
    for (const platform::FolderEntry& e : files) {
        if (e.folder || e.name.empty() || e.name[0] == '.') continue;
        const std::string name = platform::db_name_from_file(e.name);
        const auto it = rows.find(upper_text(name));
        if (it != rows.end()) {
            listed[size_t(it->second)] = 1;
            if (e.modified < synced_sec) continue; // unchanged since the rows were made
        }
        CFIndexClear(kSyncList);
        if (open_list(folder, kSyncList, name) != 0) continue; // unreadable: no row
        refresh_record_row(table, kSyncList, name, name);
        ++touched;
    }
    // Rows whose file is gone, from the last so the earlier rows keep their numbers; the row of
    // a new record not stored yet stays.
    const int array = row_table_of(table);
    for (int32_t r = int32_t(listed.size()) - 1; r >= 1; --r) {
        if (listed[size_t(r)]) continue;
        if (g_addnewrecord == 1 && gAT == table && r == g_last_record_A[size_t(table)]) continue;
        dyn_remove(array, r);
        ++touched;
    }
    if (touched) {
        const int32_t count = dyn_rows(array);
        (table == 1 ? g_totalitems : g_totalcontacts) = count;
        gDBCount_A[size_t(table)] = count;
        note_record_table_changed(table);
        const int32_t now_at = shown.empty() ? -1 : record_index_find(table, 1, shown);
        if (now_at >= 1) g_last_record_A[size_t(table)] = now_at;
    }
    CFIndexClear(kSyncList);
    g_syncing = false;
    c.synced_ns = now; // taken before the listing: a change during it is seen next time
    c.seen_ns = now;
    return touched;
}

} // namespace

void note_record_table_changed(int table) {
    if (table != 1 && table != 2) return;
    g_cache[size_t(table)].dirty = true;
    // Rows taken in from the folder do not put the cache's write off; this station's changes do.
    if (!g_syncing) g_cache[size_t(table)].changed_at = platform::tick_count();
}

RowsInStepWithFolder::RowsInStepWithFolder(int table, bool bring_up) : table_(table) {
    if (table != 1 && table != 2) return;
    const CacheState& c = g_cache[size_t(table)];
    if (bring_up && c.armed) sync_rows(table, false);
    in_step_ = c.armed && c.seen_ns >= 0 && folder_stamp(table) == c.seen_ns;
}

RowsInStepWithFolder::~RowsInStepWithFolder() {
    if (!in_step_) return;
    // Every change since the rows were in step was this run's, and made its rows.
    CacheState& c = g_cache[size_t(table_)];
    const int64_t now = folder_stamp(table_);
    if (now >= 0) c.synced_ns = c.seen_ns = now;
}

void record_caches_idle() {
    const uint32_t now = platform::tick_count();
    for (int table : {1, 2}) {
        CacheState& c = g_cache[size_t(table)];
        if (!c.armed) continue;
        if (now - c.checked_at >= kFolderCheckTicks) {
            c.checked_at = now;
            sync_rows(table, false);
        }
        if (c.dirty && now - c.changed_at >= kCacheWriteDelay) (void)write_cache_now(table);
    }
}

void record_caches_at_quit() {
    for (int table : {1, 2}) {
        CacheState& c = g_cache[size_t(table)];
        if (!c.armed) continue;
        // Brought up to the folder first, so that the next start finds the folder's stamp
        // unchanged and need not list it.
        sync_rows(table, false);
        if (c.dirty)
            (void)write_cache_now(table);
        else if (c.synced_ns >= 0 && c.synced_ns != read_stamp(table))
            write_stamp(table, c.synced_ns); // the cache holds these rows already
    }
}

int load_record_cache(int table) {
    if (table != 1 && table != 2) return 0;
    CacheState& c = g_cache[size_t(table)];
    c = CacheState{};
    if (g_pref_A[kPrefAutoIndex] == 1) { // "Auto-Index at startup": the folder is scanned
        const int64_t before = folder_stamp(table);
        scan_folder(1, record_folder(table), table);
        c.synced_ns = c.seen_ns = before;
        c.dirty = false;
        write_stamp(table, before);
    } else {
        if (table == 1)
            read_items(gdynamicItem);
        else
            read_contacts(gdynamicContact);
        c.synced_ns = read_stamp(table);
        if (c.synced_ns < 0) {
            // A cache written by a scan has no stamp beside it: the folder was as the cache
            // shows it when the cache was written.
            std::string path;
            platform::FileStamp cache;
            if (folder_file_path(kDefaultFolder, cache_name(table), path) == platform::kNoErr &&
                platform::file_stamp(path, cache))
                c.synced_ns = cache.modified_ns;
        }
        // A folder that has not changed since the rows were brought up to it is not listed.
        const int64_t now = folder_stamp(table);
        if (c.synced_ns >= 0 && now >= 0 && now <= c.synced_ns)
            c.seen_ns = now;
        else
            sync_rows(table, true);
    }
    c.armed = true;
    c.checked_at = platform::tick_count();
    return 0;
}

int sync_record_rows(int table) {
    if (table != 1 && table != 2) return 0;
    return sync_rows(table, false);
}
