// Record IDs (see record_ids.h).
//
// Changing an ID is checked in this order, so that nothing is lost on the way: the text first
// (empty, too long), then whether another record has the ID, then the question whether to keep
// the original; the record is then written under its new ID (the existence test and that first
// write hold the new ID's lock), and only once it is there does the original go.
#include "records/record_ids.h"

#include "common/alerts.h"
#include "common/command_queue.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/menu_command_state.h"
#include "common/numbers.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "platform/files.h"
#include "platform/geometry.h"
#include "records/field_editing.h"
#include "records/find_window.h"
#include "records/record_save.h"
#include "records/record_windows.h"
#include "storage/edit_log.h"
#include "storage/field_grid.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/record_numbers.h"
#include "storage/shared_records.h"
#include "tender/card_swipes.h"

#include <algorithm>

namespace {

constexpr int kScratchList = 4;         // the work list a resolved record is read through
constexpr size_t kTypedIdChars = 250;   // a typed ID is cut to this before it is checked
constexpr int kIdUsedCommand = 19004;   // redraw, speak and sheet "This ID ... already exists"
constexpr int kItemPrefixPref = 64;     // "Item Prefix"
constexpr int kItemIncrementPref = 65;  // "ID Increment "
constexpr int kContactPrefixPref = 72;  // "Contact Prefix "
constexpr int kContactSuffixPref = 73;  // "Contact Suffix"
constexpr int kMaxIdTries = 100000;     // IDs tried past existing files before giving up
constexpr int kGridFieldsCleared = 220; // a new record empties fields 1-220 of its grid table
// Buttons of the button bar a new record disables until its ID is stored.
constexpr int kDisabledButtons[] = {9001, 9002, 9003, 9005, 9006, 9007, 9008,
                                    9009, 9011, 9012, 9013, 9014, 9016};

bool file_exists(int folder, std::string_view id) {
    std::string path;
    return folder_file_path(folder, id, path) == platform::kNoErr;
}

bool same_key(std::string_view a, std::string_view b) {
    return upper_text(a) == upper_text(b);
}

// The stored name of a row's record file, or the key when the row names none.
std::string row_file(int table, int32_t row) {
    std::string file = row_file_name(table, row);
    return file.empty() ? row_key(table, row) : file;
}

// Renames the record file of `old_id` to `id` (the same ID in other letter case) under its lock.
int rename_record_file(int folder, const std::string& old_id, const std::string& id) {
    return with_shared_lock(folder, old_id, [&](const std::string& path) {
        if (!platform::path_exists(path)) return int(platform::kFileNotFound);
        return platform::rename_file(
            path, platform::join_path(platform::parent_of(path), platform::db_file_name(id)));
    });
}

bool anonymous_contact(const std::string& id) {
    const std::string key = upper_text(id);
    return key == "_SALES" || key == "_PURCHASES";
}

void id_used(const std::string& id) {
    g_editfieldstring = id;
    queue_command(kIdUsedCommand);
}

} // namespace

std::string record_id_text(std::string_view prefix, int64_t number) {
    std::string digits;
    if (number < 0) {
        digits = "00000";
    } else {
        digits = std::to_string(number);
        if (digits.size() < 5) digits.insert(0, 5 - digits.size(), '0');
    }
    return std::string(prefix) + digits;
}

int32_t resolve_record_id(int table, std::string_view typed) {
    const int folder = record_folder(table);
    if (folder < 0 || typed.empty()) return 0;
    const int32_t row = record_index_find(table, 1, typed);
    if (row >= 1) return row;
    std::string path;
    if (folder_file_path(folder, typed, path) != platform::kNoErr) return 0;
    // Another station's record: it gets its row now. The work list is given back as it was.
    const std::string stored = platform::db_name_from_file(platform::file_name_of(path));
    std::vector<std::string> work = gStringList_A[kScratchList];
    CFIndexClear(kScratchList);
    int32_t found = 0;
    if (open_list(folder, kScratchList, stored) == 0) {
        refresh_record_row(table, kScratchList, stored, stored);
        found = std::max(0, record_index_find(table, 1, stored));
    }
    gStringList_A[kScratchList] = std::move(work);
    return found;
}

std::string clean_typed_id(const std::string& typed) {
    std::string id = typed.substr(0, kTypedIdChars);
    while (!id.empty() && (id.back() == '\r' || id.back() == '\n'))
        id.pop_back();
    id = stripmaggiftcard(id, 0, 0);
    id = rtrim(id);
    const size_t first = id.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : id.substr(first);
}

int add_new_record() {
    const int table = gAT;
    if (table != kItemsTab && table != kContactsTab) return 0;
    const int32_t n = new_record_number();
    if (n < 1) return 0;
    for (int b : kDisabledButtons)
        up::buttontext(int16_t(b), 0);
    g_addnewrecord = 1;
    g_record_unreadable[size_t(table)] = 0; // the new record is this station's own, read or not
    CFIndexClear(table);
    for (int k = 1; k <= kGridFieldsCleared; ++k)
        set_field_cell(k, table, "");

    std::string prefix;
    int64_t number = n;
    if (table == kItemsTab) {
        prefix = g_prefstring_A[kItemPrefixPref].empty() ? "ITEM" : g_prefstring_A[kItemPrefixPref];
        number += text_int(g_prefstring_A[kItemIncrementPref]);
    } else {
        set_field_cell(13, table, "Customer");
        prefix = g_prefstring_A[kContactPrefixPref];
        number += text_int(g_prefstring_A[kContactSuffixPref]);
    }
    const int folder = record_folder(table);
    std::string id = record_id_text(prefix, number);
    // The counter is not moved for IDs skipped here.
    for (int tries = 0;
         tries < kMaxIdTries && (file_exists(folder, id) || record_index_find(table, 1, id) >= 1);
         ++tries)
        id = record_id_text(prefix, ++number);
    set_field_cell(1, table, id);
    save_new_record(table, id);
    g_last_record_A[size_t(table)] = gDBCount_A[size_t(table)];
    log_edit(0, 1);
    redraw_record_window(table);
    EditField(1);
    return 0;
}

int change_record_id(int table, const std::string& typed) {
    const int folder = record_folder(table);
    if (folder < 0) return kIdFailed;
    if (gEM != 1) return kIdNoEdit;
    const std::string id = clean_typed_id(typed);
    if (id.empty()) {
        setparamtext();
        EZNoteAlert("An ID must be entered", "");
        return kIdEmpty;
    }
    if (id.size() > kMaxIdChars) {
        setparamtext();
        EZNoteAlert("The ID for this record is too long",
                    "Please shorten it to less than 30 characters");
        return kIdTooLong;
    }
    const std::string old_id = CFIndexGet(table, 1);
    const int32_t old_row = record_index_find(table, 1, old_id);
    // An ID typed where no record is shown (an empty table) makes a record: there is no
    // original to duplicate or delete.
    const bool is_new = g_addnewrecord == 1 || (old_id.empty() && old_row < 1);
    const std::string old_file = old_row >= 1 ? row_file(table, old_row) : old_id;

    if (!is_new && same_key(id, old_id)) {
        if (id == old_id) return 0; // nothing changed
        // The same record in other letter case: its file takes the new spelling.
        if (int err = rename_record_file(folder, old_file, id); err != 0) {
            report_file_failure(old_file, "renamed", err, "the ID was not changed");
            return kIdFailed;
        }
        if (save_record(table, id, {{1, id, old_id}}) != 0) return kIdFailed;
        g_last_record_A[size_t(table)] = std::max(0, record_index_find(table, 1, id));
        redraw_record_window(table);
        return 0;
    }

    // Another record has the ID: its row, or its file (another station's record).
    if ((!same_key(id, old_id) && resolve_record_id(table, id) >= 1) ||
        (is_new && same_key(id, old_id) && file_exists(folder, id))) {
        id_used(id);
        return kIdUsed;
    }
    bool delete_original = false;
    if (!is_new) {
        g_alert_param_A = {"Keep Both", "Delete Original", "", ""};
        delete_original =
            EZCautionAlert("Key Database Field Changed ",
                           "Changing the Key ID will create a duplicate of this record. Do you "
                           "want delete the original or keep both.") == 2;
        setparamtext();
        if (delete_original && table == kContactsTab && anonymous_contact(old_id)) {
            // The contacts of anonymous sales and purchases are never deleted: both are kept.
            setparamtext();
            EZCautionAlert("This contact cannot be deleted.",
                           "This contact record is used for anonymous contact orders.");
            delete_original = false;
        }
        // The copy starts from the original as stored now (another station may have changed
        // it since it was read); what this station holds serves when it cannot be read.
        const std::vector<std::string> held = gStringList_A[size_t(table)];
        if (read_shared_record(folder, old_file, table) != 0) gStringList_A[size_t(table)] = held;
    }
    const int err = save_record(table, id, {{1, id, old_id}}, kSaveStamp | kSaveNewFile);
    if (err == kRecordIdUsed) {
        id_used(id);
        return kIdUsed;
    }
    if (err != 0) return kIdFailed;
    if (is_new && !same_key(id, old_id))
        dataDelete(table, old_id); // the new record's row under the ID it was offered
    if (delete_original) {
        // The new file is there; only now does the original go.
        const int gone = FileDelete(table, old_file, folder);
        if (gone != 0) report_file_failure(old_file, "deleted", gone, "the original was kept");
    }
    g_addnewrecord = 0;
    g_last_record_A[size_t(table)] = std::max(0, record_index_find(table, 1, id));
    redraw_record_window(table);
    return 0;
}
