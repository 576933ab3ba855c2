// Web-store orders: filing the export's tokens and turning them into orders.
#include "exchange/web_orders.h"

#include "common/array_numbers.h"
#include "common/dates.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/session_state.h"
#include "exchange/remote_orders.h"
#include "orders/order_numbers.h"
#include "platform/app.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <vector>

namespace {

constexpr int kStr255 = 256;
constexpr int kKeyAt = 4;             // column 1, 64 bytes: the key
constexpr int kLabelAt = 68;          // column 2: the label
constexpr int kRowMarkerAt = 324;     // column 3: "+++" column 0, "^^^" column 1
constexpr int kSectionMarkerAt = 580; // column 4: "###", "<->", "==="
constexpr int kColumnAt = 836;        // column 5, 64 bytes: the column number
constexpr int kEndAt = 900;           // column 6, 64 bytes: "13" for a line-end token
constexpr int kNarrow = 64;
constexpr int kNamedColumns = 100;

// Column names of the two sections (entries 1-100); an empty entry names nothing.
std::array<const char*, kNamedColumns + 1> order_column_names() {
    std::array<const char*, kNamedColumns + 1> n{};
    n[1] = "!ORDERID";
    n[26] = "!B_FIRSTNAME";
    n[27] = "!B_LASTNAME";
    n[28] = "!B_ADDRESS";
    n[29] = "!B_CITY";
    n[30] = "!B_STATE";
    n[32] = "!B_ZIPCODE";
    n[33] = "!PHONE";
    n[34] = "!B_COUNTRY";
    n[38] = "!COMPANY";
    n[40] = "!S_FIRSTNAME";
    n[41] = "!S_LASTNAME";
    n[42] = "!S_ADDRESS";
    n[43] = "!S_CITY";
    n[44] = "!S_STATE";
    n[46] = "!S_ZIPCODE";
    n[47] = "!S_COUNTRY";
    n[48] = "!S_PHONE";
    n[49] = "!EMAIL";
    n[50] = "!FAX";
    n[54] = "!NOTES";
    return n;
}

std::array<const char*, kNamedColumns + 1> item_column_names() {
    std::array<const char*, kNamedColumns + 1> n{};
    n[1] = "!ORDERID";
    n[3] = "!PRODUCT_OPTIONS";
    n[4] = "!PRODUCTCODE";
    n[5] = "!PRODUCT";
    n[6] = "!PRICE";
    n[7] = "!AMOUNT";
    return n;
}

std::string upper(std::string s) {
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Column names remembered by number for this import.
std::array<std::string, kMaxCartColumn + 1> g_column_names;

void add_cart_line(const std::string& key, const std::string& label, const std::string& row_marker,
                   const std::string& section_marker, const std::string& column,
                   const std::string& end = {}) {
    ++g_cartlines;
    uint8_t* e = dyn_element(kDownloadedRowsArray, g_cartlines);
    if (!e) return;
    put_int32(e, g_cartlines);
    put_fixed_text(e + kKeyAt, kNarrow, key);
    put_fixed_text(e + kLabelAt, kStr255, label);
    put_fixed_text(e + kRowMarkerAt, kStr255, row_marker);
    put_fixed_text(e + kSectionMarkerAt, kStr255, section_marker);
    put_fixed_text(e + kColumnAt, kNarrow, column);
    put_fixed_text(e + kEndAt, kNarrow, end);
}

} // namespace

int import_xcart(const std::string& token, int end, int column) {
    if (column == 0) {
        if (token == "[ORDERS]") g_resourceid = kOrdersSection;
        if (token == "[ORDER_ITEMS]") g_resourceid = kOrderItemsSection;
    }
    if (end != 9 && end != 13) return 0;
    if (token.empty()) return 0;
    if (column < 0 || column > kMaxCartColumn) return 0; // past the format's limit
    if (g_cartlines == 0) g_column_names = {};
    if (g_resourceid == kOrdersSection || g_resourceid == kOrderItemsSection) {
        const auto names =
            g_resourceid == kOrdersSection ? order_column_names() : item_column_names();
        const std::string u = upper(token);
        for (int k = 1; k <= kNamedColumns; ++k) {
            if (names[size_t(k)] && u == names[size_t(k)]) {
                add_cart_line("HDR " + std::to_string(k), token, "", "", "");
                g_column_names[size_t(k)] = token;
                return 0;
            }
        }
    }
    std::string section;
    if (g_resourceid == kOrdersSection)
        section = !token.empty() && token[0] == '!' ? "<->" : "###";
    else if (g_resourceid == kOrderItemsSection)
        section = "===";
    const std::string row_marker = column == 0 ? "+++" : column == 1 ? "^^^" : "";
    // The line-end token of a longer line carries the column before it: only a TAB-ended token
    // is read as its column.
    add_cart_line(token.substr(0, 63),
                  g_column_names[size_t(column)] + " " + std::to_string(column), row_marker,
                  section, std::to_string(column), end == 13 && column > 0 ? "13" : "");
    return 0;
}

std::string cart_line_key(int32_t i) {
    const uint8_t* e = dyn_peek(kDownloadedRowsArray, i);
    return e ? get_fixed_text(e + kKeyAt, kNarrow) : std::string();
}

namespace {

constexpr int kMaxOrderLines = 200;   // an order holds lines in entries 1-200
constexpr int kOrderFieldEntry = 200; // invoice list entry 200 + k holds order field k
constexpr int kLookupList = 0;
constexpr size_t kClerkChars = 12;
constexpr size_t kDrawerChars = 10;
constexpr size_t kUserTextChars = 100;
constexpr int kLastOrderColumn = 54;

std::string cart_text(int32_t i, int at, int width) {
    const uint8_t* e = dyn_peek(kDownloadedRowsArray, i);
    return e ? get_fixed_text(e + at, width) : std::string();
}

std::string section_marker(int32_t i) {
    return cart_text(i, kSectionMarkerAt, kStr255);
}

bool line_end_token(int32_t i) {
    return cart_text(i, kEndAt, kNarrow) == "13";
}

int cart_column(int32_t i) {
    return int(text_value(cart_text(i, kColumnAt, kNarrow)));
}

// The order field of each order-row column; 0 for "appended to" fields (27, 41) handled apart.
int order_field_of(int column) {
    switch (column) {
    case 26:
        return 2;
    case 28:
        return 4;
    case 29:
        return 5;
    case 30:
        return 6;
    case 32:
        return 7;
    case 33:
        return 9;
    case 34:
        return 8;
    case 38:
        return 3;
    case 40:
        return 16;
    case 42:
        return 18;
    case 43:
        return 19;
    case 44:
        return 20;
    case 46:
        return 21;
    case 47:
        return 23;
    case 48:
        return 22;
    case 49:
        return 11;
    case 50:
        return 10;
    case 54:
        return 15;
    default:
        return 0;
    }
}

void set_order_field(int k, const std::string& text) {
    set_field_cell(k, kOrderTable, text);
    CFIndexSet(g_invoice_array, kOrderFieldEntry + k, text);
}

// One order row of the export: its reference, its columns 26-54 and where it was.
struct WebOrder {
    std::string reference;
    std::string unique_id;
    std::vector<std::pair<int, std::string>> columns;
    bool complete = false; // column 54 was read
};

// The lines of the item rows whose reference is `reference`, as order lines.
std::vector<std::string> order_lines_for(const std::string& reference) {
    std::vector<std::string> lines;
    std::string row_ref, user_text, id, description, price;
    std::string department;
    for (int32_t i = 1; i <= g_cartlines; ++i) {
        if (section_marker(i) != "===" || line_end_token(i)) continue;
        const std::string token = cart_line_key(i);
        switch (cart_column(i)) {
        case 1:
            row_ref = token;
            break;
        case 3:
            user_text = token;
            break;
        case 4:
            id = token;
            break;
        case 5:
            description = token;
            break;
        case 6:
            price = token;
            break;
        case 7: {
            if (row_ref != reference) break;
            const std::string quantity = token;
            const double unit = text_value(price);
            const double qty = text_value(quantity);
            std::string desc = description, account, tax;
            CFIndexClear(kLookupList);
            const bool found = !id.empty() && open_list(kItemFolder, kLookupList, id) == 0;
            if (found) {
                desc = CFIndexGet(kLookupList, 2);
                account = CFIndexGet(kLookupList, 7);
                tax = CFIndexGet(kLookupList, 8);
                department = CFIndexGet(kLookupList, 13);
            } else if (g_pref_A[kPrefTaxableByDefault] > 0) {
                tax = number_text(g_pref_A[kPrefTaxLevel]);
            }
            if (g_customer_tax_level == 0) tax = "0";
            if (department.empty()) department = "Unassigned";
            const std::string code = gSM != 0 ? "20-Buy" : qty < 0 ? "10-Sell [Return]" : "10-Sell";
            const std::string fields[19] = {
                id,
                desc,
                number_text(unit),
                number_text(unit * qty),
                number_text(unit),
                field_cell(1, kOrderTable),
                account,
                tax,
                quantity,
                g_current_clerk.substr(0, kClerkChars),
                g_active_drawer.substr(0, kDrawerChars),
                code,
                user_text.substr(0, kUserTextChars),
                localdate(0),
                field_cell(30, kOrderTable),
                department,
                "",
                g_orderfolderpath,
                g_sales_order_file,
            };
            std::string line;
            for (const std::string& f : fields)
                line += f + '\t';
            lines.push_back(std::move(line));
            break;
        }
        default:
            break;
        }
    }
    CFIndexClear(kLookupList);
    return lines;
}

// The order rows of the cart lines, in order, each with the unique id current at its start.
std::vector<WebOrder> order_rows() {
    std::vector<WebOrder> orders;
    std::string unique_id;
    for (int32_t i = 1; i <= g_cartlines; ++i) {
        if (cart_line_key(i) == "unique_id") {
            unique_id = cart_line_key(i + 1);
            platform::console_line("XCART unique ID " + unique_id + " - " + std::to_string(i));
        }
        if (section_marker(i) != "###" || line_end_token(i)) continue;
        const int n = cart_column(i);
        if (n == 1) {
            orders.push_back({cart_line_key(i), unique_id, {}, false});
        } else if (!orders.empty() && n >= 26 && n <= kLastOrderColumn) {
            orders.back().columns.emplace_back(n, cart_line_key(i));
            if (n == kLastOrderColumn) orders.back().complete = true;
        }
    }
    return orders;
}

// The first quantity of the lines that is no number ("two"); empty when every one is.
std::string quantity_in_words(const std::vector<std::string>& lines) {
    constexpr size_t kQuantityField = 8; // the ninth field of a line
    for (const std::string& line : lines) {
        size_t start = 0;
        for (size_t k = 0; k < kQuantityField && start != std::string::npos; ++k)
            start = line.find('\t', start) == std::string::npos ? std::string::npos
                                                                : line.find('\t', start) + 1;
        if (start == std::string::npos) continue;
        const std::string quantity = line.substr(start, line.find('\t', start) - start);
        if (std::none_of(quantity.begin(), quantity.end(),
                         [](char c) { return c >= '0' && c <= '9'; }))
            return quantity.empty() ? std::string("(none)") : quantity;
    }
    return {};
}

// Starts, fills and saves one web-store order (0 saved; kRemoteOrderRefused; else a status).
int take_web_order(const WebOrder& order) {
    const std::vector<std::string> lines =
        order.complete ? order_lines_for(order.reference) : std::vector<std::string>();
    if (int(lines.size()) > kMaxOrderLines) {
        showmessage("The web-store order " + order.reference +
                    " has more lines than an order holds; it was not imported");
        return kRemoteOrderRefused;
    }
    // A line worth nothing because its quantity is a word is no sale to take.
    if (const std::string words = quantity_in_words(lines); !words.empty()) {
        showmessage("The web-store order " + order.reference + " has the quantity \"" + words +
                    "\", which is no number; it was not imported");
        return kRemoteOrderRefused;
    }
    gxCartorder = 1;
    start_new_order();
    gxCartorder = 0;
    for (const auto& [n, token] : order.columns) {
        if (n == 27) {
            set_order_field(2, field_cell(2, kOrderTable) + " " + token);
        } else if (n == 41) {
            set_order_field(16, field_cell(16, kOrderTable) + " " + token);
        } else if (const int k = order_field_of(n); k > 0) {
            set_order_field(k, token);
        }
    }
    if (order.complete) {
        set_order_field(28, "XCART" + g_sales_order_file);
        // The lines were built before the order existed: their order fields come now.
        const std::vector<std::string> filled = order_lines_for(order.reference);
        for (size_t k = 0; k < filled.size(); ++k)
            CFIndexSet(g_invoice_array, long(k + 1), filled[k]);
    }
    g_update_order = 1;
    return save_order(g_ordernumber);
}

std::string clock_text() {
    const DateTime t = date_time_of(stamp_now());
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return buf;
}

} // namespace

int import_xcart_orders(const std::string&, int, int) {
    int started = 0;
    for (const WebOrder& order : order_rows()) {
        if (order.unique_id.empty()) {
            // Without a unique id the export would be taken again at every poll. Said once a
            // run per order, not at every poll.
            platform::console_line("Web-store order " + order.reference +
                                   " has no unique id; it was not imported");
            if (g_web_orders_without_id.insert(order.reference).second)
                showmessage("The web-store order " + order.reference +
                            " has no unique id; it was not imported");
            continue;
        }
        // One export may hold several orders: each is recorded under the export's id and its
        // own reference, so every one is taken once.
        const int r = take_remote_order("XCARTORDER", order.unique_id + " " + order.reference,
                                        clock_text(), [&] { return take_web_order(order); });
        if (r == 0)
            ++started;
        else if (r != kRemoteOrderSeen && r != kRemoteOrderRefused)
            platform::console_line("Web-store order " + order.reference + " was not taken (" +
                                   std::to_string(r) + ")");
    }
    if (started > 0) gWR = 1;
    return started;
}
