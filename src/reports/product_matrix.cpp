// The product matrix. See product_matrix.h.
#include "reports/product_matrix.h"

#include "common/alerts.h"
#include "common/browser_store.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/open_order.h"
#include "common/platform_wrappers.h"
#include "common/report_state.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "orders/add_item.h"
#include "orders/order_window_redraw.h"
#include "platform/browser.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "reports/list_windows.h"
#include "reports/report_columns.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"

#include <algorithm>

namespace {

// Width of one text slot in a matrix row. append_row writes four of them back to back (1024 bytes)
// and matrix_text finds them by the same width, so the two must change together.
constexpr int kMatrixTextBytes = 256;
constexpr int kProductField = 17;
constexpr int kRowAttributeField = 24;
constexpr int kColumnAttributeField = 25;
constexpr int kStockField = 9;
constexpr int kEditFieldControl = 99; // the number of the edit field control
constexpr int kRowTitleEntry = 321;   // the record's own row-attribute title
constexpr int kColumnTitleEntry = 322;

// Rebuilt by each FillMatrixBrowser that gets past its window check; until then it keeps the
// previous fill's keys, even after ShowMatrix has emptied the rows.
std::vector<std::string> g_keys; // the column keys of the last fill

// Browser column ids by position: 0 the item id, 1 the row attribute, j + 1 key j.
constexpr const char* kPositions[] = {
    "Col1", "Col2", "Col3", "Col4", "Col5", "Col6", "Col7", "Col8", "Col9", "ColA", "ColB",
    "ColC", "ColD", "ColE", "ColF", "ColG", "ColH", "ColI", "ColJ", "ColK", "ColL", "ColM"};

// No bounds check: p must be 0 to 21. The last key column, 20, asks for position 21, which is
// ColM, so raising kMatrixKeyColumns needs more ids in the table.
uint32_t position(int p) {
    return platform::four_char_value(kPositions[p]);
}

// The order of the texts array fixes the field numbers matrix_text takes: column is field 2 and
// row is field 3.
void append_row(const std::string& id, const std::string& column, const std::string& row,
                const std::string& stock) {
    uint8_t bytes[4 * kMatrixTextBytes] = {};
    const std::string* texts[] = {&id, &column, &row, &stock};
    for (int i = 0; i < 4; ++i)
        put_fixed_text(bytes + i * kMatrixTextBytes, kMatrixTextBytes, *texts[i]);
    // Rows count from 1, so a next free index below 1 is raised to 1.
    dyn_set(kProductMatrixArray, std::max(1, dyn_next_free(kProductMatrixArray)), bytes,
            sizeof bytes);
}

} // namespace

// Fields lie one slot apart, so field 3 starts at byte 512. A row without data or a field outside
// 1-4 gives an empty text.
std::string matrix_text(int32_t row, int field) {
    const uint8_t* e = dyn_peek(kProductMatrixArray, row);
    if (!e || field < 1 || field > 4) return {};
    return get_fixed_text(e + (field - 1) * kMatrixTextBytes, kMatrixTextBytes);
}

std::vector<std::string> matrix_keys() {
    return g_keys;
}

// Scans the item table for the product, then reads each matching item's full record, since the
// attributes and stock are taken from there and not from the table's columns.
int ShowMatrix(const std::string& product) {
    dyn_empty(kProductMatrixArray);
    g_browser_report = 1;
    set_browser_dimensions(0, kItemsTab);
    int column = 0;
    // Finds which item list column shows the product number. There is no early exit, so the last
    // such column wins.
    for (int k = 1; k <= kDataColumns; ++k)
        if (g_dbarray_A[size_t(k)] == kProductField) column = k;
    if (column == 0) {
        g_err = EZCautionAlert("Cannot complete this function",
                               "Product number must be included in the default Item List view.");
        return 0;
    }
    constexpr int kWorkList = 0;
    const int32_t items = DBCount(kItemsTab);
    for (int32_t r = 1; r <= items && column >= 2; ++r) {
        if (row_column(kItemsTab, r, column) != product) continue;
        // Work list 0 is reused for every match, so its fields must be copied out before the next
        // record is opened. An item whose record fails to open is left out.
        if (open_list(kItemFolder, kWorkList, row_key(kItemsTab, r)) != 0) continue;
        append_row(CFIndexGet(kWorkList, 1), CFIndexGet(kWorkList, kColumnAttributeField),
                   CFIndexGet(kWorkList, kRowAttributeField), CFIndexGet(kWorkList, kStockField));
    }
    database(0, 0, kMatrixListKind);
    return 0;
}

int FillMatrixBrowser(platform::BrowserRef browser) {
    if (g_windowopen_A[kMatrixWindow] == 0 || browser == 0) return 0;
    std::string title = field_label(kRowAttributeField, kItemsTab) + "/" +
                        field_label(kColumnAttributeField, kItemsTab);
    const std::string own_row = CFIndexGet(gAT, kRowTitleEntry);
    const std::string own_column = CFIndexGet(gAT, kColumnTitleEntry);
    // The record's own titles replace the general field labels only when the row title is filled.
    // With "Size" and "Colour" the title is "Size/Colour"; with "Size" alone it is "Size"; a
    // column title alone changes nothing.
    if (!own_row.empty()) {
        title = own_row;
        if (!own_column.empty()) title += "/" + own_column;
    }
    const int32_t rows = std::max<int32_t>(DBCount(kMatrixListKind), 0);
    g_keys.clear();
    for (int32_t i = 1; i <= rows; ++i) {
        const std::string value = matrix_text(i, 2);
        // The keys must be complete before titles and cells are written, as both take their column
        // from a key's index. Values Red, Blue, Red give Red index 0 and Blue index 1.
        if (value.empty() || int(g_keys.size()) >= kMatrixMaxKeys) continue;
        if (std::find(g_keys.begin(), g_keys.end(), value) == g_keys.end()) g_keys.push_back(value);
    }
    platform::set_port_window(kMatrixWindow);
    platform::set_control_text(kMatrixWindow, kMatrixProductLine,
                               field_cell(kProductField, kItemsTab) + "  :  " +
                                   field_cell(2, kItemsTab));
    DBDataRemoveAllBrowserItems(browser);
    platform::browser_set_column_title(browser, position(1), title);
    // Every key column gets a title, blank past the last key, so none stays from a product with
    // more keys.
    for (int j = 1; j <= kMatrixKeyColumns; ++j)
        platform::browser_set_column_title(browser, position(j + 1),
                                           j <= int(g_keys.size()) ? g_keys[size_t(j - 1)] : "");
    for (int32_t i = 1; i <= rows; ++i) {
        const uint32_t item = uint32_t(i);
        DBDataSetText(browser, position(0), item, matrix_text(i, 1));
        DBDataSetText(browser, position(1), item, matrix_text(i, 3));
        const std::string value = matrix_text(i, 2);
        // Key index 1 (j = 2) puts the stock at position 3. A row whose value is empty or whose
        // key lies past column 20 matches nothing here and shows only its id and row attribute.
        for (int j = 1; j <= kMatrixKeyColumns && j <= int(g_keys.size()); ++j) {
            if (g_keys[size_t(j - 1)] != value) continue;
            DBDataSetText(browser, position(j + 1), item, ltrim(rtrim(matrix_text(i, 4))));
            break;
        }
    }
    DBDataPopulateBrowser(browser);
    return 0;
}

int HIbrowser_additem(int32_t row) {
    g_lastselected_index = int16_t(row);
    g_found_item = 0;
    g_edit_tab_field = kEditFieldControl;
    // With the item list closed, the quantity and the two panel texts keep whatever they held
    // before.
    if (g_windowopen_A[kItemListWindow] != 0) {
        g_itemqty = platform::control_text(kItemListWindow, 8003);
        g_array_A[2] = platform::control_text(kItemListWindow, 8002);
        g_array_A[3] = platform::control_text(kItemListWindow, 8004);
    }
    g_last_record_A[kItemsTab] = row;
    build_transaction(row, 1);
    print_window(1);
    return 0;
}
