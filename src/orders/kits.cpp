// Kits and orders.
#include "orders/kits.h"

#include "common/field_buffer.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "orders/add_item.h"
#include "orders/line_record.h"
#include "platform/geometry.h"
#include "storage/folders.h"
#include "storage/list_files.h"

#include <vector>

namespace {

constexpr int kKitList = 0;       // the kit record while it is expanded
constexpr int kComponentList = 4; // each component's record in turn
constexpr int kItemKind = 29;
constexpr int kKitLines = kLastKitEntry - kFirstKitEntry + 1; // 51
constexpr int kComponentField82 = 82;                         // carried only by the kit's own line
constexpr int kComponentField88 = 88;
constexpr size_t kShortestKitLine = 11;

// Fields count from 1 and end at a TAB or a return; a record with fewer than k fields gives an
// empty string.
std::string field_of(const std::string& record, int k) {
    size_t start = 0;
    for (int n = 1; n < k; ++n) {
        start = record.find('\t', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    size_t end = record.find_first_of("\t\r", start);
    return record.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Allows one leading sign, and points and commas anywhere, as long as there is a digit:
// "-1,200.50" passes, "." and "5-" do not.
bool is_number(const std::string& text) {
    const std::string t = ltrim(rtrim(text));
    if (t.empty()) return false;
    size_t k = t[0] == '-' || t[0] == '+' ? 1 : 0;
    bool digit = false;
    for (; k < t.size(); ++k) {
        if (t[k] >= '0' && t[k] <= '9')
            digit = true;
        else if (t[k] != '.' && t[k] != ',')
            return false;
    }
    return digit;
}

} // namespace

bool is_kit_line(const std::string& entry) {
    if (entry.find('\t') == std::string::npos) return false;
    return !field_of(entry, kLineItemId).empty() && is_number(field_of(entry, kLineQuantity));
}

int kit_to_item(const std::string& id) {
    CFIndexClear(kComponentList);
    bool fit = !id.empty() && open_list(kItemFolder, kComponentList, id) == 0 &&
               upper_text(CFIndexGet(kComponentList, kItemKind)) == "KIT";
    // Starts at 301: entry 300 is not among the entries shared with other topics and is
    // overwritten unchecked. One foreign entry is enough to refuse the whole update.
    for (int k = kFirstKitEntry + 1; fit && k <= kLastKitEntry; ++k) {
        const std::string entry = CFIndexGet(kComponentList, k);
        if (!entry.empty() && !is_kit_line(entry)) fit = false;
    }
    if (!fit) {
        showmessage("kit update error");
        return 0;
    }
    for (int n = 1; n <= kKitLines; ++n)
        CFIndexSet(kComponentList, kFirstKitEntry + n - 1, CFIndexGet(g_invoice_array, n));
    if (save_list(kComponentList, id, kItemFolder) != 0) showmessage("kit update error");
    return 0;
}

// Works from g_itemid and ignores its argument. The loop overwrites g_itemid with component ids,
// so the kit's own id is gone afterwards.
int kit_to_order(const std::string&) {
    CFIndexClear(kKitList);
    if (g_itemid.empty() || open_list(kItemFolder, kKitList, g_itemid) != 0) return 0;
    // Taken out first: adding a line may use list 0 for itself.
    std::vector<std::pair<int, std::string>> lines;
    for (int k = kFirstKitEntry; k <= kLastKitEntry; ++k) {
        std::string entry = CFIndexGet(kKitList, k);
        if (entry.size() >= kShortestKitLine && is_kit_line(entry))
            lines.emplace_back(k, std::move(entry));
    }
    for (const auto& [k, entry] : lines) {
        // The split line must be copied to the globals before the component's record is loaded,
        // because that step reuses g_array_A.
        extract_text(entry);
        g_itemid = g_array_A[kLineItemId];
        g_itemdescription = g_array_A[kLineDescription];
        g_itemunitprice = g_array_A[kLineUnitPrice];
        g_itemextprice = text_value(g_itemunitprice) == 0 ? "0" : g_array_A[kLineExtPrice];
        g_original_price = g_array_A[kLineOriginalPrice];
        g_department = g_array_A[kLineDepartment];
        g_salesaccount = g_array_A[kLineSalesAccount];
        g_tax_item_rate = g_array_A[kLineTaxRate];
        g_itemqty = g_array_A[kLineQuantity];
        // Keeps a discount left by an earlier item off this line.
        g_itemdiscount.clear();

        CFIndexClear(kComponentList);
        if (open_list(kItemFolder, kComponentList, g_itemid) == 0) {
            for (int f = 1; f <= 100; ++f)
                g_array_A[size_t(f)] = CFIndexGet(kComponentList, f);
        } else {
            // Without a record, the list and the field slots are emptied so that nothing from the
            // previous component or the split line remains.
            CFIndexClear(kComponentList);
            for (int f = 1; f <= 200; ++f)
                g_array_A[size_t(f)].clear();
        }
        if (k > kFirstKitEntry) {
            CFIndexSet(kComponentList, kComponentField82, "");
            CFIndexSet(kComponentList, kComponentField88, "");
        }
        build_transaction(g_next_item_to_add, 5);
    }
    return 0;
}
