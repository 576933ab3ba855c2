#include "storage/order_files.h"
#include "common/open_order.h"
#include "common/report_state.h"
#include "common/tender_state.h"

#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/platform_wrappers.h"
#include "common/sheets.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/queued_writes.h"
#include "platform/soft_assert.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/shared_records.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kOrderTable = 3;        // order fields are cells (k, 3) of the field grid
constexpr int kOrderFieldEntry = 200; // invoice-list entry 200 + k is order field k
constexpr int kScanList = 4;
constexpr int kCounterList = 9;

// Order fields used here.
constexpr int kFieldContactId = 1;
constexpr int kFieldName = 2;
constexpr int kFieldDate = 24;
constexpr int kFieldLocation = 28;
constexpr int kFieldStatus = 29;
constexpr int kFieldInvoice = 30;
constexpr int kFieldClerk = 31;
constexpr int kField34 = 34;
constexpr int kFieldOrderType = 58;
constexpr int kFieldTotal = 71;
constexpr int kFieldUser = 86;
constexpr int kEntryPaid = 302;
constexpr int kEntryFolderPath = 309;
constexpr int kEntryRemoteMark = 601;

// The number part of an order-file name: five digits below 10000, "######" from 10000 (a blank
// before a five-digit number). Seven digits and more do not fit that mask and would all read
// "??????" (one file for every such order), so they are written out in full.
std::string order_number_part(int32_t number) {
    if (number < 10) return format_number("0000#", number);
    if (number < 100) return format_number("000##", number);
    if (number < 1000) return format_number("00###", number);
    if (number < 10000) return format_number("0####", number);
    if (number < 1000000) return format_number("######", number);
    return std::to_string(number);
}

std::string invoice_entry(int entry) {
    return CFIndexGet(g_invoice_array, entry);
}

// The folder path of a file of a numbered folder, or empty when the folder is unusable.
std::string path_in(int folder, const std::string& name, bool* exists = nullptr) {
    std::string path;
    int err = folder_file_path(folder, name, path);
    if (exists) *exists = err == platform::kNoErr;
    return (err == platform::kNoErr || err == platform::kFileNotFound) ? path : std::string();
}

// The characters after the last hyphen of a name (the whole name without one).
std::string after_last_hyphen(const std::string& name) {
    size_t dash = name.find_last_of('-');
    return dash == std::string::npos ? name : name.substr(dash + 1);
}

void reset_order_display() {
    g_contact_order_array = 0;
    g_picture_name.clear();
    g_start_line = 0;
}

// Reads an order file into the invoice list and the order fields; a missing (or unreadable)
// file leaves an empty "Void" order named by its file name.
int read_order_file(int folder, const std::string& name) {
    int err = open_list(folder, g_invoice_array, name);
    if (err == 0) {
        for (int k = 1; k <= 100; ++k)
            set_field_cell(k, kOrderTable, invoice_entry(kOrderFieldEntry + k));
        g_sales_order_file = name;
        g_orderfolderpath = invoice_entry(kEntryFolderPath);
    } else {
        clear_data();
        set_field_cell(kFieldInvoice, kOrderTable, name);
        set_field_cell(kFieldStatus, kOrderTable, "Void");
        g_sales_order_file.clear();
    }
    reset_order_display();
    return err;
}

} // namespace

std::string order_file_name(int32_t number, int mode) {
    if (number < 0) return {};
    return std::string(mode == 1 ? "Buy-" : "Sale-") + order_number_part(number);
}

std::string index_order() {
    g_sales_order_file = order_file_name(g_ordernumber, gSM);
    return g_sales_order_file;
}

std::string format_salefile(int32_t number) {
    return order_file_name(number, 0);
}

int read_next_order() {
    // No caller may take a number from a failed call.
    g_nextorder_increment = 0;
    const std::string& counter = g_order_file_A[gSM == 1 ? 1 : 0];
    int32_t number = 1;             // a missing counter starts at 1
    const char* failed = "updated"; // what a failure of the update was: set as it goes
    bool told = false;              // a refusal reported where it was made
    // Read, add one and write back as one step against every other station: the shared-record
    // routine holds the counter's lock throughout.
    const int err = update_shared_record(
        kOrderCounterFolder, counter, kCounterList,
        [&](SharedReadState state) {
            if (state == kSharedDamaged) {
                // Kept aside by the reader: starting again at 1 would overwrite posted orders.
                failed = "read";
                return kOrderCounterDamaged;
            }
            if (state == kSharedRead) {
                switch (next_counter_number(CFIndexGet(kCounterList, 1), number)) {
                case CounterStep::Ok:
                    break;
                case CounterStep::Full:
                    platform::console_line("The order counter \"" + counter +
                                           "\" has reached 2147483647, the highest order number; "
                                           "no order number was taken.");
                    told = true;
                    return kOrderCounterFull;
                case CounterStep::Damaged:
                    platform::console_line(
                        "The order counter \"" + counter +
                        "\" holds a negative number; no order number was taken.");
                    told = true;
                    return kOrderCounterDamaged;
                }
            }
            CFIndexSet(kCounterList, 1, number_text(number));
            failed = "written"; // a number not recorded is not taken
            return kSharedWrite;
        },
        kFlushToDisk, [&] { g_nextorder_increment = number; });
    if (err != 0 && !told) report_file_failure(counter, failed, err, "no order number was taken");
    return err;
}

int set_order_counter(int mode, int32_t last) {
    const std::string& counter = g_order_file_A[mode == 1 ? 1 : 0];
    if (last < 0) last = 0;
    const int err = update_shared_record(
        kOrderCounterFolder, counter, kCounterList,
        [&](SharedReadState state) {
            // A damaged counter is kept aside by the reader: a new one starts from `last`.
            (void)state;
            CFIndexSet(kCounterList, 1, number_text(last));
            CFIndexSet(kCounterList, 2, number_text(last));
            return kSharedWrite;
        },
        kFlushToDisk);
    report_file_failure(counter, "written", err, "the order counter was not set");
    return err;
}

int32_t highest_filed_order(int mode) {
    const std::string prefix = mode == 1 ? "Buy-" : "Sale-";
    int32_t highest = 0;
    for (int folder : {kActiveOrdersFolder, kQueuedOrdersFolder, kCompletedOrdersFolder}) {
        const std::string path = folder_path(folder);
        if (path.empty()) continue;
        int err = 0;
        for (const platform::FolderEntry& e : platform::list_folder(path, &err, true)) {
            if (e.folder || e.name.empty() || e.name[0] == '.') continue;
            const std::string name = platform::db_name_from_file(e.name);
            if (name.size() <= prefix.size() ||
                upper_text(name.substr(0, prefix.size())) != upper_text(prefix))
                continue;
            int32_t number = 0;
            if (stored_int32(ltrim(name.substr(prefix.size())), number))
                highest = std::max(highest, number);
        }
    }
    return highest;
}

namespace {

// save_order's work, the file written now or by the queued writer.
int save_open_order_file(int32_t number, bool queued) {
    report_queued_order_failures();
    if (number == 0) return kOrderNotWritten;
    if (g_update_order != 1) {
        gSaveOrderTick = 0;
        g_update_order = 0;
        return kOrderNotWritten;
    }
    std::string name = order_file_name(number, gSM);
    g_array_A[kLastSavedOrderSlot] = name;
    const std::string& status = field_cell(kFieldStatus, kOrderTable);
    int folder = 0;
    if (status == "Active" || status == "ACTIVE")
        folder = kActiveOrdersFolder;
    else if (status == "Posted" || status == "Logged")
        folder = kCompletedOrdersFolder;
    else
        g_orderstatus = 0;
    int result = kOrderNotWritten;
    if (folder != 0)
        result = queued ? save_list_queued(g_invoice_array, name, folder)
                        : save_list(g_invoice_array, name, folder, kFlushToDisk);
    gSaveOrderTick = 0;
    g_update_order = 0;
    if (result != 0 && result != kOrderNotWritten) {
        report_file_failure(name, "written", result, "the order stays unsaved");
        g_update_order = 1; // still unsaved: the next autosave tries again
    }
    return result;
}

} // namespace

int save_order(int32_t number) {
    return save_open_order_file(number, false);
}

int save_order_queued(int32_t number) {
    return save_open_order_file(number, true);
}

void report_queued_order_failures() {
    for (const platform::QueuedWriteFailure& failed : platform::taken_failures()) {
        const std::string name = platform::db_name_from_file(platform::file_name_of(failed.path));
        report_file_failure(name, "written", failed.status, "the order stays unsaved");
        // The open order's own file: its next autosave writes it again, now.
        if (name == order_file_name(g_ordernumber, gSM)) {
            g_update_order = 1;
            gSaveOrderTick = platform::tick_count() + 1;
        }
    }
}

int save_orderhere(int32_t number, int target, int source) {
    if (gSM == 1) return kOrderNotWritten;
    gSaveOrderTick = 0;
    std::string name = format_salefile(number);
    if (name.empty()) return kOrderNotWritten;
    CFIndexSet(g_invoice_array, kEntryRemoteMark, "Edit");
    std::string user = platform::user_short_name();
    set_field_cell(kFieldUser, kOrderTable, user);
    CFIndexSet(g_invoice_array, kOrderFieldEntry + kFieldUser, user);
    g_filename = name;
    int err = source != 0 ? move_open_order(name, source, target)
                          : save_list(g_invoice_array, name, target, kFlushToDisk);
    if (err != 0) {
        if (source == 0) report_file_failure(name, "written", err, "the order stays unsaved");
        return err;
    }
    if (open_list(target, 3, "DB Order Index") != 0) {
        // no order index in the target folder: the list keeps what it held
    }
    g_update_order = 0;
    return 0;
}

int move_open_order(const std::string& name, int from, int to) {
    if (name.empty()) return platform::kBadNameErr;
    int err = save_list(g_invoice_array, name, to, kFlushToDisk);
    if (err != 0) {
        report_file_failure(name, "written", err, "the order stays where it was");
        return err;
    }
    std::string path;
    if (from != to && folder_file_path(from, name, path) == platform::kNoErr)
        report_file_failure(name, "removed from its old folder", platform::remove_file(path),
                            "a copy is left there");
    return 0;
}

int open_order(int folder, int32_t number) {
    std::string name = order_file_name(number, gSM);
    for (int k = 1; k <= 10; ++k)
        g_payments_made_A[k].clear();
    return read_order_file(folder <= 0 ? kActiveOrdersFolder : folder, name);
}

int OrderByFilename(const std::string& name, int folder) {
    int err = read_order_file(folder <= 0 ? kActiveOrdersFolder : folder, name);
    int32_t number = 0; // stays 0 for a number part no order number can be
    stored_int32(after_last_hyphen(name), number);
    if (number > 0) g_ordernumber = number;
    return err;
}

int open_ordercopy(int32_t number, int folder) {
    return open_list(folder, kWorkList, order_file_name(number, gSM));
}

int does_order_exist(int32_t number, int folder) {
    // Only whether the file is there: probing many numbers must not read (or disturb) a list.
    std::string path;
    return folder_file_path(folder, order_file_name(number, gSM), path);
}

int deleteOrderFile(const std::string& name, int folder) {
    if (folder >= 120 || name.empty()) return 0;
    bool exists = false;
    std::string path = path_in(folder, name, &exists);
    if (!exists) return platform::kFileNotFound;
    platform::remove_file(path); // a failed deletion is not reported
    return 0;
}

int addOrderList(int32_t row, const std::string& name, int list) {
    if (row < 1) return 0;
    uint8_t* r = dyn_element(kOrderListArray, row);
    SOFT_ASSERT(r, return 0);
    auto field = [&](int k) { return CFIndexGet(list, kOrderFieldEntry + k); };
    std::string customer = field(kFieldName);
    for (char& c : customer)
        if (c == '\r') c = ' ';
    std::string date = field(kFieldDate);
    if (date.size() > 10) date = date.substr(date.size() - 10);
    double balance = text_value(field(kFieldTotal)) - text_value(CFIndexGet(list, kEntryPaid));
    put_fixed_text(r + 0, 64, field(kFieldInvoice));
    put_fixed_text(r + 64, 256, rtrim(customer));
    put_fixed_text(r + 320, 64, field(kFieldContactId));
    put_fixed_text(r + 384, 64, field(kFieldTotal));
    put_fixed_text(r + 448, 64, stored_number(g_dollar, balance));
    put_fixed_text(r + 512, 256, field(kFieldLocation));
    put_fixed_text(r + 768, 64, date);
    put_fixed_text(r + 832, 64, field(kFieldStatus));
    put_fixed_text(r + 896, 256, field(kFieldOrderType));
    put_fixed_text(r + 1152, 64, field(kFieldClerk));
    put_fixed_text(r + 1216, 256, field(kField34));
    put_fixed_text(r + 1472, 64, name);
    dyn_touch(kOrderListArray);
    return 0;
}

namespace {

// The orders of a folder appended to the order list rows after row `row` (which ends at the last
// row written).
void list_folder_orders(int progress, int folder, int32_t& row) {
    searchfolder(progress < 2 ? 1 : 0, folder, 1);
    long listed = g_items;
    if (progress < 2) progress_status("Scanning  - " + number_text(double(listed - 1)));
    long done = 0;
    for (const FolderListingRow& file : g_folder_listing) {
        ++done;
        if (progress < 2 && done % 50 == 0 && listed > 0)
            set_progress_bar(int(100 * done / listed));
        if (file.name.empty() || gAT != kSalesOrderTab || g_mergesales != 0) continue;
        // The name first: the folder also holds files that are no orders (the session's
        // journal), which must not be read, let alone set aside, as damaged order files.
        bool mode_match =
            gSM == 1 ? file.name.rfind("Buy", 0) == 0 : file.name.rfind("Sale", 0) == 0;
        if (!mode_match || open_list(folder, kScanList, file.name) != 0) continue;
        if (folder == kQueuedOrdersFolder && g_username_match == 1 &&
            CFIndexGet(kScanList, kOrderFieldEntry + kFieldUser) != platform::user_short_name())
            continue;
        if (CFIndexGet(kScanList, kOrderFieldEntry + kFieldInvoice).empty()) continue;
        addOrderList(++row, file.name, kScanList);
    }
}

void start_progress(int progress, int kind) {
    g_parent_total = 0;
    if (progress == 0 || progress == 1) {
        std::string what = kind == 1 ? "Items" : kind == 2 ? "Contacts" : "";
        MakeProgressWindow();
        set_progress_bar(1);
        progress_status(progress == 1 ? "Scanning " + what + " Database" : "Scanning Database");
    }
}

} // namespace

int scan_folder(int progress, int folder, int kind) {
    start_progress(progress, kind);
    if (kind == 1)
        folder = 7;
    else if (kind == 2)
        folder = 4;
    if (kind == 3) {
        dyn_empty(kOrderListArray);
        int32_t row = 0;
        list_folder_orders(progress, folder, row);
    } else {
        searchfolder(progress < 2 ? 1 : 0, folder, 1);
    }
    up::closesheet();
    return 0;
}

int scan_order_folders(int progress, std::initializer_list<int> folders) {
    start_progress(progress, 3);
    dyn_empty(kOrderListArray);
    int32_t row = 0;
    for (int folder : folders)
        list_folder_orders(progress, folder, row);
    up::closesheet();
    return 0;
}

int ReadSelectedOrder(const std::string& name) {
    int32_t number = 0; // stays 0 for a number part no order number can be
    stored_int32(after_last_hyphen(name), number);
    if (name.rfind("Buy", 0) == 0 && gSM == 0)
        up::switch_to_purchasing();
    else if (name.rfind("Sal", 0) == 0 && gSM == 1)
        up::switch_to_sales();
    if (number <= 0 || window_state(kSellingWindow) == 0) return 0;
    if (OrderByFilename(name, kActiveOrdersFolder) != 0 &&
        OrderByFilename(name, kCompletedOrdersFolder) != 0)
        return 0;
    gAT = kSalesOrderTab;
    g_ordernumber = number;
    up::print_window(1);
    return 0;
}
