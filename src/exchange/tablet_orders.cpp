// Tablet orders: the poll, one new order per order file, its lines.
#include "exchange/tablet_orders.h"

#include "common/array_numbers.h"
#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/preference_numbers.h"
#include "common/session_state.h"
#include "common/text_rules.h"
#include "exchange/downloads.h"
#include "exchange/remote_orders.h"
#include "orders/order_numbers.h"
#include "platform/app.h"
#include "platform/files.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"

#include <algorithm>

namespace {

constexpr int kStr255 = 256;
constexpr int kMaxOrderLines = 200;   // an order holds lines in entries 1-200
constexpr int kOrderFileField = 28;   // order field 28: the order file it came from
constexpr int kOrderFieldEntry = 200; // invoice list entry 200 + k holds order field k
constexpr int kLookupList = 0;
constexpr size_t kClerkChars = 12;
constexpr size_t kDrawerChars = 10;

// Reads the downloaded order file's table: column 1 is the item, column 2 its price. A missing row
// reads as an empty text.
std::string item_text(int32_t row, int column) {
    const uint8_t* e = dyn_peek(kDownloadedItemsArray, row);
    return e ? get_fixed_text(e + (column - 1) * kStr255, kStr255) : std::string();
}

int order_lines_in_file() {
    // Rows with an empty first column are not lines, the same rule line_without_price and
    // importDroiditems follow. The three must agree, or the limit and the reported line number
    // would not fit the order.
    int lines = 0;
    for (int32_t r = 1; r <= dyn_last(kDownloadedItemsArray); ++r)
        if (!item_text(r, 1).empty()) ++lines;
    return lines;
}

bool has_digit(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The first item line (counted as the order counts its lines) that would be worth nothing: an
// item not on file, so the tablet's price is taken, whose price holds no digit ("two"). 0 when
// none; `price` gets its text.
int line_without_price(std::string& price) {
    int k = 0;
    for (int32_t r = 1; r <= dyn_last(kDownloadedItemsArray) && k < kMaxOrderLines; ++r) {
        const std::string text = item_text(r, 1);
        if (text.empty()) continue;
        ++k;
        // One digit is enough to pass: "12.50" and "2 each" pass, "two" does not.
        if (has_digit(item_text(r, 2))) continue;
        const std::string id = rtrim(ltrim(ValidItem(text)));
        std::string path;
        // An item on file takes its price from the item record in importDroiditems, so the
        // tablet's price text does not matter for it.
        if (!id.empty() && folder_file_path(kItemFolder, id, path) == platform::kNoErr) continue;
        price = item_text(r, 2);
        return k;
    }
    return 0;
}

void set_order_field(int k, const std::string& text) {
    // The order field lives in two places, the field table and the invoice list, and both are set
    // together. Field 28 goes to list entry 228.
    set_field_cell(k, kOrderTable, text);
    CFIndexSet(g_invoice_array, kOrderFieldEntry + k, text);
}

// Takes one order file under the lock of "DB RemoteOrders" (0 saved, refused, or left).
int take_order_file(const std::string& name) {
    // Lines left from the file taken before must not be added to this order.
    dyn_empty(kDownloadedItemsArray);
    // An error status, not a refusal, so take_remote_order records nothing and the next poll
    // fetches the file again.
    if (import_web_file(name, kRemoteFolder, kDownloadTabletOrder) != 1) return platform::kIoErr;
    // Checked before an order is started, since importDroiditems stops at 200 lines and would
    // leave the rest out without a word.
    if (order_lines_in_file() > kMaxOrderLines) {
        showmessage("The tablet order " + name +
                    " has more lines than an order holds; it was "
                    "not imported");
        return kRemoteOrderRefused;
    }
    // Also before start_new_order, so a refused file leaves no half-made order behind.
    if (std::string price; const int line = line_without_price(price)) {
        showmessage("The tablet order " + name + " has the price \"" + price + "\" on line " +
                    std::to_string(line) + ", which is no number; it was not imported");
        return kRemoteOrderRefused;
    }
    logical_record_A[1] = 1; // the order on screen is never replaced as an empty one
    // Both flags are up only while start_new_order runs and are cleared straight after, so an
    // order started later is not treated as a tablet order.
    g_splitorder = 1;
    gDroidOrder = 1;
    start_new_order();
    g_splitorder = 0;
    gDroidOrder = 0;
    // Follows start_new_order because it writes into the order that is then open.
    set_order_field(kOrderFileField, name);
    importDroiditems(name);
    g_update_order = 1;
    const int saved = save_order(g_ordernumber);
    if (saved != 0) return saved; // not recorded: taken again at the next poll
    std::string path;
    // Done only after a good save. The result of the removal is not looked at: the row in "DB
    // RemoteOrders" is what keeps the order from being taken twice.
    if (folder_file_path(kRemoteFolder, name, path) == platform::kNoErr)
        platform::remove_file(path);
    return 0;
}

} // namespace

int importDroiditems(const std::string& name) {
    (void)name;
    int k = 0;
    for (int32_t r = 1; r <= dyn_last(kDownloadedItemsArray) && k < kMaxOrderLines; ++r) {
        const std::string text = item_text(r, 1);
        if (text.empty()) continue;
        ++k;
        const std::string id = rtrim(ltrim(ValidItem(text)));
        const double tablet_price = text_value(item_text(r, 2));
        std::string item_id, description, account, tax, department;
        // The tablet's price stands only when the item is not on file; the item record's field 3
        // replaces it otherwise.
        double price = tablet_price;
        CFIndexClear(kLookupList);
        if (!id.empty() && open_list(kItemFolder, kLookupList, id) == 0) {
            item_id = id;
            description = CFIndexGet(kLookupList, 2);
            price = text_value(CFIndexGet(kLookupList, 3));
            department = CFIndexGet(kLookupList, 13);
            tax = CFIndexGet(kLookupList, 8);
            account = CFIndexGet(kLookupList, 7);
        } else {
            // An unknown item becomes a "GM" line with the tablet's text as description. Its tax
            // stays empty unless items are taxable by default.
            item_id = "GM";
            description = text;
            if (g_pref_A[kPrefTaxableByDefault] > 0) tax = number_text(g_pref_A[kPrefTaxLevel]);
        }
        // Covers both cases: an item not on file, and an item record whose department is empty.
        if (department.empty()) department = "Unassigned";
        // Comes after the item's own tax is read, because a customer at tax level 0 overrides it.
        if (g_customer_tax_level == 0) tax = "0";
        // The position in this list is the field's place in the order line, so the order of the
        // entries must not change. The price fills three places with the same value.
        const std::string fields[19] = {
            item_id,
            description,
            number_text(price),
            number_text(price),
            number_text(price),
            field_cell(1, kOrderTable),
            account,
            tax,
            "1",
            g_current_clerk.substr(0, kClerkChars),
            g_active_drawer.substr(0, kDrawerChars),
            gSM == 0 ? "10-Sell" : "20-Buy",
            "",
            localdate(0),
            field_cell(30, kOrderTable),
            department,
            "",
            gSM == 0 ? g_orderfolderpath : g_dailypurchasefolder,
            g_sales_order_file,
        };
        // Each field ends with a TAB, the last one too, so a line holds nineteen TABs and empty
        // fields keep their place.
        std::string line;
        for (const std::string& f : fields)
            line += f + '\t';
        CFIndexSet(g_invoice_array, k, line);
    }
    CFIndexClear(kLookupList);
    return k;
}

int importDroidOrders() {
    g_tablet_list.clear();
    if (import_web_file("orders.txt", kRemoteFolder, kDownloadTabletList) != 1) return 0;
    // The loop runs over its own copy, so it does not depend on the shared list while orders are
    // being taken.
    const std::vector<std::string> names = g_tablet_list;
    for (const std::string& name : names) {
        // Names that fail the check are passed over before the lock is taken, and nothing is
        // recorded for them.
        if (!download_name_ok(name)) continue;
        // The file name serves as both column 1 and the id. The lock is taken for each order
        // separately, so other stations can work between two orders.
        const int r =
            take_remote_order(name, name, std::string(), [&] { return take_order_file(name); });
        // Seen and refused are ordinary outcomes here; only a failure that leaves the order for
        // later gets a console line.
        if (r != 0 && r != kRemoteOrderSeen && r != kRemoteOrderRefused)
            platform::console_line("Tablet order " + name + " was not taken (" + std::to_string(r) +
                                   "); the next poll tries again");
    }
    return 0;
}
