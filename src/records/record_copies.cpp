// Copies of records (see record_copies.h).
#include "records/record_copies.h"

#include "common/alerts.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "common/sheets.h"
#include "designer/cell_menus.h"
#include "layout/hit_testing.h"
#include "platform/files.h"
#include "platform/windows.h"
#include "records/record_save.h"
#include "records/record_windows.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/record_cache.h"

#include <vector>

namespace {

constexpr int kItemSuffixes = 99;     // an item's copies: base-1 .. base-99
constexpr int kContactSuffixes = 900; // a contact's copies: base-1 .. base-900
constexpr int kDeleteCellAction = 9;  // Menuchange_cell: delete the selected cell
constexpr int16_t kDeleteRecordSheet = 1;
constexpr int16_t kCancelOrderSheet = 2;
constexpr int16_t kPostedOrder = 2;
constexpr int16_t kActiveOrder = 1;

// Fields a copy takes: 1-100, and for items the kit, choice, sale and option fields 300-403.
bool copied(int table, int k) {
    return (k >= 1 && k <= 100) || (table == 1 && k >= 300 && k <= 403);
}

// Fields a copy starts without: stock, totals, dates, profit and the edit stamp of an item;
// totals, dates, points and the time clock of a contact, and never a contact's stored card data
// or password.
const std::vector<int>& cleared(int table) {
    static const std::vector<int> item = {9, 27, 28, 33, 34, 71, 72, 81, 83};
    static const std::vector<int> contact = {30, 31, 70, 71, 72, 81, 82, 91, 92, 93, 95, 99};
    return table == 1 ? item : contact;
}

bool id_free(int table, const std::string& id) {
    std::string path;
    return record_index_find(table, 1, id) < 1 &&
           folder_file_path(record_folder(table), id, path) == platform::kFileNotFound;
}

void duplicate_record(int table) {
    const std::string id = CFIndexGet(table, 1);
    if (id.empty()) return;
    std::vector<std::string> copy(size_t(table == 1 ? 404 : 101));
    for (size_t k = 1; k < copy.size(); ++k)
        if (copied(table, int(k))) copy[k] = CFIndexGet(table, long(k));
    for (int k : cleared(table))
        copy[size_t(k)].clear();

    const int last = table == 1 ? kItemSuffixes : kContactSuffixes;
    const std::vector<std::string> shown = gStringList_A[size_t(table)];
    for (int s = 1; s <= last; ++s) {
        const std::string new_id = duplicate_id(id, s);
        if (!id_free(table, new_id)) continue;
        gStringList_A[size_t(table)] = copy;
        // The new ID's lock holds from the existence test to the first write.
        const int err = save_record(table, new_id, {{1, new_id}}, kSaveNewFile);
        if (err == kRecordIdUsed) continue; // taken by another station meanwhile
        if (err != 0) {
            gStringList_A[size_t(table)] = shown;
            return; // reported there
        }
        g_last_record_A[size_t(table)] = gDBCount_A[size_t(table)];
        const int32_t row = record_index_find(table, 1, new_id);
        if (row >= 1) g_last_record_A[size_t(table)] = row;
        redraw_record_window(table);
        return;
    }
    gStringList_A[size_t(table)] = shown;
    showmessage("No free ID is left for a copy of " + id);
}

} // namespace

std::string duplicate_id(const std::string& id, int s) {
    const size_t dash = id.rfind('-');
    return (dash == std::string::npos ? id : id.substr(0, dash)) + "-" + std::to_string(s);
}

void duplicate_item_record() {
    duplicate_record(1);
}

void duplicate_contact_record() {
    duplicate_record(2);
}

int delete_record() {
    const int16_t front = int16_t(gactiveWnd ? gactiveWnd : platform::front_window());
    if (gLM == 1) {
        Menuchange_cell(kDeleteCellAction, g_control_clicked == 1 ? gAT + 10 : gAT);
        return 0;
    }
    if (gAT == kItemsTab || gAT == kContactsTab) {
        if (gEM != 1) {
            message("Edit mode off", front, 0);
            return 0;
        }
        g_window_delete = front;
        show_my_sheet(front, kDeleteRecordSheet);
        return 0;
    }
    if (gAT == kSalesOrderTab) {
        if (g_orderstatus == kPostedOrder) {
            it_is_posted();
        } else if (g_orderstatus == kActiveOrder) {
            (gSM == 0 ? g_deleted_order : g_podeleted_order) = g_ordernumber;
            show_my_sheet(front, kCancelOrderSheet);
        }
    }
    return 0;
}
