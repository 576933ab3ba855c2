// Web-store orders: filing the export's tokens and turning them into orders.
#include "exchange/web_orders.h"

#include "common/array_numbers.h"
#include "exchange/exchange_menu_reach_pending.h"
#include "storage/dynamic_arrays.h"

#include <array>
#include <cctype>

namespace {

constexpr int kStr255 = 256;
constexpr int kKeyAt = 4;             // column 1, 64 bytes: the key
constexpr int kLabelAt = 68;          // column 2: the label
constexpr int kRowMarkerAt = 324;     // column 3: "+++" column 0, "^^^" column 1
constexpr int kSectionMarkerAt = 580; // column 4: "###", "<->", "==="
constexpr int kColumnAt = 836;        // column 5, 64 bytes: the column number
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
                   const std::string& section_marker, const std::string& column) {
    ++g_cartlines;
    uint8_t* e = dyn_element(kDownloadedRowsArray, g_cartlines);
    if (!e) return;
    put_int32(e, g_cartlines);
    put_fixed_text(e + kKeyAt, kNarrow, key);
    put_fixed_text(e + kLabelAt, kStr255, label);
    put_fixed_text(e + kRowMarkerAt, kStr255, row_marker);
    put_fixed_text(e + kSectionMarkerAt, kStr255, section_marker);
    put_fixed_text(e + kColumnAt, kNarrow, column);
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
    add_cart_line(token.substr(0, 63),
                  g_column_names[size_t(column)] + " " + std::to_string(column), row_marker,
                  section, std::to_string(column));
    return 0;
}

std::string cart_line_key(int32_t i) {
    const uint8_t* e = dyn_peek(kDownloadedRowsArray, i);
    return e ? get_fixed_text(e + kKeyAt, kNarrow) : std::string();
}
