// Import into record files, the imported stock change's history line, remote files and the
// record readers behind the row tables.
#include "storage/tab_import.h"
#include "common/session_state.h"

#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/net.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "common/open_order.h"

#include <algorithm>

namespace {

constexpr int kOwnFormat = 4;          // g_importmethod: the system's own database format
constexpr int kQuickBooksFormat = 5;   // g_importmethod: QuickBooks
constexpr int kTabFormat = 6;          // g_importmethod: tab-delimited
constexpr int kColumns = 100;          // columns 1-100 of a line, in slots 1-100
constexpr int kStockColumn = 9;        // the imported stock figure of an item line
constexpr int kComponentQtyBase = 300; // entry 300 + n: quantity of component n
constexpr int kComponentIdBase = 310;  // entry 310 + n: item id of component n
constexpr int kHistoryFirst = 500;     // history lines from entry 500 ...
constexpr long kHistoryLast = 100000;  // ... up to entry 100000
constexpr size_t kFreeEntryChars = 3;  // an entry shorter than this is free for history
constexpr int kHistoryFields = 20;
constexpr int kHistorySlotBase = 300; // slot 300 + f holds history field f while it is built
constexpr size_t kClerkChars = 12;
constexpr size_t kDrawerChars = 10;
constexpr size_t kRowReaderCut = 63; // extract_from_file2: entries 5-100 cut to this
// Downloads larger than this are refused (an import file of a whole item database fits).
constexpr int64_t kMaxRemoteFileBytes = 64LL * 1024 * 1024;

std::string& slot(int k) {
    return g_array_A[size_t(k)];
}

// The field a column fills, or -1 when its mapping is out of any record's range.
long mapped_field(int column) {
    long field = g_field_import_A[size_t(column)];
    return field >= 0 && field <= kMaxListEntries ? field : -1;
}

void set_entry(long entry, std::string_view text) {
    if (entry >= 0) CFIndexSet(kRecordList, entry, text);
}

// Takes the key of the line from the field buffer (step 1 of the import).
std::string line_key() {
    if (g_importmethod == kTabFormat) {
        std::string& first = slot(1);
        if (!first.empty() && first[0] == '*') {
            first.erase(0, 1);
            ++g_importcomponents;
            return slot(kLastRecordKeySlot);
        }
        // A record line always starts its own component count: were a repeated record line of
        // the same key counted as a component, its own id and column 3 would land in a
        // component's entries.
        g_importcomponents = 0;
        slot(kLastRecordKeySlot) = first;
        return first;
    }
    if (g_importmethod == kOwnFormat || g_importmethod == kQuickBooksFormat) return slot(2);
    int key_slot = g_import_field_order_A[1];
    return key_slot >= 0 && key_slot < kFieldBufferSlots ? slot(key_slot) : std::string();
}

void apply_quickbooks_fields() {
    for (int k = 1; k <= kColumns; ++k) {
        int s = g_import_field_order_A[size_t(k)];
        if (s < 0 || s >= kFieldBufferSlots) continue;
        if (!slot(s).empty()) CFIndexSet(kRecordList, k, slot(s));
        slot(s).clear();
    }
}

void apply_columns(const std::string& key) {
    const bool components_pending = g_importcomponents != 0;
    for (int k = 1; k <= kColumns; ++k) {
        if (!slot(k).empty()) {
            if (gAT == kContactsTab) {
                set_entry(mapped_field(k), slot(k));
            } else if (gAT == kItemsTab && !components_pending) {
                if (k == kStockColumn && g_inventory_update_method != 0) {
                    if (g_inventory_update_method == 1 || g_inventory_update_method == 2) {
                        double figure = text_value(slot(k));
                        create_import_entry(key, figure, "Import update");
                        long field = mapped_field(k);
                        double stock = text_value(CFIndexGet(kRecordList, std::max(field, 0L)));
                        stock += g_inventory_update_method == 1 ? figure : -figure;
                        set_entry(field, number_text(stock));
                    }
                } else {
                    set_entry(mapped_field(k), slot(k));
                }
            }
        }
        if (g_importcomponents == 0) slot(k).clear();
    }
    const int n = g_importcomponents;
    if (n > kMaxComponents) {
        g_import_ignored_components++;
        platform::console_line("Import: component " + std::to_string(n) + " of " + key +
                               " ignored (a record holds ten)");
    } else if (n > 0) {
        CFIndexSet(kRecordList, kComponentIdBase + n, slot(1));
        CFIndexSet(kRecordList, kComponentQtyBase + n, slot(3));
    }
}

void default_if_empty(int field, const char* text) {
    if (CFIndexGet(kRecordList, field).empty()) CFIndexSet(kRecordList, field, text);
}

void apply_defaults() {
    if (gAT == kContactsTab) {
        default_if_empty(13, "Customer"); // type
        default_if_empty(14, "1");        // levels
        default_if_empty(15, "1");
    } else if (gAT == kItemsTab) {
        const std::string taxable = CFIndexGet(kRecordList, 8);
        if (taxable == "Y")
            CFIndexSet(kRecordList, 8, "1");
        else if (taxable == "N")
            CFIndexSet(kRecordList, 8, "0");
        if (g_importmethod == kOwnFormat) CFIndexSet(kRecordList, 8, "1");
        default_if_empty(29, "1");
        default_if_empty(31, "1");
        default_if_empty(30, "Each"); // units
        default_if_empty(32, "Each");
        default_if_empty(15, "Inventory"); // class
    }
}

// Folder of a kind for the row readers, and the key of the row into slot 1.
int row_folder_and_key(int32_t row, int kind) {
    if (kind == 2) {
        slot(1) = row_key(2, row);
        return kContactFolder;
    }
    if (kind == 1) slot(1) = row_key(1, row);
    return kItemFolder;
}

// Writes list 4 as a new record file at the path its lookup gave.
int write_new_record(const std::string& path) {
    const auto& entries = gStringList_A[kRecordList];
    std::vector<std::string> copy(entries.begin(), entries.end());
    copy[0].clear(); // element 0 is never stored
    CFIndexSetArray_priv(kRecordList, std::move(copy));
    if (CFWriteIndex(kRecordList, path) != 1) return platform::kIoErr;
    gFSRef = path;
    return 0;
}

} // namespace

int import_to_file() {
    std::string key = line_key();
    key = rtrim(ltrim(key));
    if (key.empty() || key.size() > size_t(kMaxKeyChars)) return 0;

    CFIndexClear(kRecordList);
    if (gAT == kItemsTab)
        g_database_folder = kItemFolder;
    else if (gAT == kContactsTab)
        g_database_folder = kContactFolder;
    // One lookup tells a new record from an existing one: a missing name costs a scan of the
    // whole folder (names are found ignoring case), so a new record is not looked up again
    // when it is written. A damaged record is set aside by the reader and the list left empty.
    std::string new_path;
    const int found = folder_file_path(g_database_folder, key, new_path);
    if (found == platform::kNoErr) {
        new_path.clear();
        const int err = open_list(g_database_folder, kRecordList, key);
        if (err != 0 && err != kListFileDamaged) {
            // There but unreadable: the line must not replace the record with its own fields.
            platform::console_line("Import: record " + key + " could not be read (" +
                                   std::to_string(err) + "); the line was skipped");
            return 0;
        }
    } else if (found != platform::kFileNotFound) {
        new_path.clear();
    }

    if (g_QBimport != 0)
        apply_quickbooks_fields();
    else
        apply_columns(key);
    apply_defaults();

    // Only a line that fills field 1 with its key creates a record.
    if (CFIndexGet(kRecordList, 1) == key) {
        int err = new_path.empty() ? save_list(kRecordList, key, g_database_folder)
                                   : write_new_record(new_path);
        if (err != 0)
            platform::console_line("Import: record " + key + " could not be written (" +
                                   std::to_string(err) + ")");
    }
    return 0;
}

int create_import_entry(std::string_view key, double figure, std::string_view description) {
    std::array<std::string, kHistoryFields + 1> f;
    f[1] = key;
    f[2] = description;
    f[3] = " 0";
    f[4] = " 0";
    f[6] = "Import";
    f[9] = number_text(figure);
    f[10] = g_current_clerk.substr(0, kClerkChars);
    f[11] = g_active_drawer.substr(0, kDrawerChars);
    f[12] = "12-Import update";
    f[13] = slot(kHistoryNoteSlot1);
    f[14] = localdate(0);
    f[15] = slot(kHistoryNoteSlot2);
    f[18] = "-";
    f[19] = slot(kHistoryField19Slot);

    std::string line;
    for (int k = 1; k <= kHistoryFields; ++k) {
        slot(kHistorySlotBase + k) = f[size_t(k)].substr(0, kMaxEntryChars);
        line += slot(kHistorySlotBase + k);
        line += '\t';
    }

    // The first entry from 500 holding fewer than 3 characters; beyond the list every entry is
    // empty, so the search ends at its count.
    const long count = CFIndexCount(kRecordList);
    long at = -1;
    for (long k = kHistoryFirst; k <= kHistoryLast; ++k) {
        if (k >= count || CFIndexGet(kRecordList, k).size() < kFreeEntryChars) {
            at = k;
            break;
        }
    }
    if (at >= 0) CFIndexSet(kRecordList, at, line);
    return 0;
}

int ReadRemotefile(std::string_view address, const std::string& path) {
    CFIndexClear(kWorkList);
    if (path.empty()) return platform::kBadNameErr;
    // A failed download must never leave an earlier file to be imported in its place.
    if (platform::path_exists(path)) platform::remove_file(path);
    int err = platform::download_file(std::string(address), path, kMaxRemoteFileBytes);
    if (err != platform::kNoErr)
        platform::console_line("Download failed (" + std::to_string(err) +
                               "): " + platform::download_error_text(err));
    return err;
}

int extract_from_file(int32_t row, int kind) {
    if (row < 0) return 1;
    if ((kind == 1 || kind == 2) && row > DBCount(kind)) return 1;
    g_database_folder = int16_t(row_folder_and_key(row, kind));
    if (slot(1).empty()) return 1;
    int err = open_list(g_database_folder, kRecordList, slot(1));
    if (err == 0) {
        g_itemread = 1;
        fill_db_array(kind);
        return 0;
    }
    g_itemread = 0;
    for (int k = 1; k <= kColumns; ++k)
        slot(k).clear();
    std::fill(g_itemoptions_A.begin() + 1, g_itemoptions_A.end(), int16_t(0));
    return 1;
}

int extract_from_file2(int32_t row, int kind) {
    g_database_folder = int16_t(row_folder_and_key(row, kind));
    if (open_list(g_database_folder, kWorkList, slot(1)) != 0) return 0;
    for (int k = 1; k <= kColumns; ++k) {
        std::string field = CFIndexGet(kWorkList, k);
        if (k >= 5 && field.size() > kRowReaderCut) field.resize(kRowReaderCut);
        slot(k) = std::move(field);
    }
    return 0;
}
