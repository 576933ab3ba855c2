// Category pages: finding, listing and creating categories (see category_pages.h).
#include "touchkeys/category_pages.h"

#include "common/alerts.h"
#include "common/field_buffer.h"
#include "common/list_numbers.h"
#include "common/numbers.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "platform/controls.h"
#include "storage/cell_tables.h"
#include "storage/list_files.h"
#include "touchkeys/keypad_file.h"
#include "touchkeys/touchkeys_state.h"

namespace {

constexpr int kNameField = 1;
constexpr int kPageField = 18;
constexpr int kTypeField = 29;
constexpr size_t kMinCategoryName = 2;
constexpr size_t kMinCategoryKey = 6;       // shorter entries hold no category key
constexpr int32_t kCategoryPageKeys = 200;  // what FindAllCategory may lay over
constexpr int32_t kFirstListedHeader = 200; // the editor's list and set_category start at page 2
constexpr int kPadLayoutLayer = 13;         // designed touch keys: their category in row 5
constexpr int kCategoryRow = 5;
constexpr int kLayoutCategoryKeyType = 9; // a designed-layout key tied to a category page

// Editor controls (window 11).
constexpr int kIdField = 11037;
constexpr int kCategoryNumberField = 11054;
constexpr int kTypePopup = 11084;
constexpr int kCategoryList = 11071;

// Splitting the entry overwrites g_array2_A on each call; the key held in g_array_A is left alone.
std::string header_name(int32_t entry) {
    extract2(int(entry), kTouchKeyList);
    return g_array2_A[kNameField];
}

} // namespace

// Walks the header entries in page order, and the first match wins. Entry 2000 is page 20 and
// entry 2100 page 21, hence the division.
int32_t find_category(const std::string& name) {
    const std::string wanted = upper_text(name);
    for (int32_t e = kFirstCategoryHeader; e <= kLastCategoryHeader; e += kEntriesPerPage) {
        const std::string held = rtrim(header_name(e));
        // This skips unused headers too, so an empty name finds nothing and gives 0.
        if (held.size() < kMinCategoryName) continue;
        if (upper_text(held) == wanted) return e / kEntriesPerPage;
    }
    return 0;
}

// For page 12 and base 19, b is 1219: entries 1220 to 1419 are emptied and the first category
// lands on 1220.
int32_t FindAllCategory(const std::string&, int16_t page, int16_t base) {
    const int32_t b = int32_t(page) * kEntriesPerPage + base;
    // All 200 places are emptied first, or keys of a longer earlier listing would remain behind
    // the new ones.
    for (int32_t k = 1; k <= kCategoryPageKeys; ++k)
        CFOverlaySet(kTouchKeyList, b + k, "");
    int32_t next = 0;
    for (int32_t e = kFirstCategoryHeader; e <= kLastCategoryHeader && next < kCategoryPageKeys;
         e += kEntriesPerPage) {
        const std::string entry = CFIndexGet(kTouchKeyList, e);
        if (entry.size() < kMinCategoryKey) continue;
        extract2(int(e), kTouchKeyList);
        if (int(text_value(g_array2_A[kTypeField])) != kCategoryKeyType) continue;
        // The position advances just for accepted keys, so skipped headers leave no gaps. The
        // whole entry is copied, which keeps the key's other fields.
        CFOverlaySet(kTouchKeyList, b + ++next, entry);
    }
    return next;
}

int32_t tp_category_check() {
    const int w = kTouchKeySetupWindow;
    const int type = platform::control_value(w, kTypePopup);
    // A category number already entered is kept: the name is looked up just for a category key
    // whose number is still 0.
    if (type != kCategoryKeyType ||
        int(text_value(platform::control_text(w, kCategoryNumberField))) != 0)
        return 0;
    const std::string name = platform::control_text(w, kIdField);
    if (const int32_t page = find_category(name); page != 0) {
        const std::string shown = std::to_string(page);
        g_array_A[kPageField] = shown;
        platform::set_control_text(w, kCategoryNumberField, shown);
        return page;
    }
    if (name.empty()) return 0;
    setparamtext_yesno();
    const int16_t answer = EZCautionAlert("Could not find the category " + name,
                                          "Would you like to Add this as a new Category?");
    setparamtext();
    if (answer != 1) return 0;
    for (int32_t e = kFirstCategoryHeader; e <= kLastCategoryHeader; e += kEntriesPerPage) {
        if (!CFIndexGet(kTouchKeyList, e).empty()) continue;
        // The first empty header is chosen, and g_newtouchpage holds its entry number, not its
        // page: 4300 for page 43. The header itself is not written here.
        g_newtouchpage = e;
        const std::string shown = std::to_string(e / kEntriesPerPage);
        g_array_A[kPageField] = shown;
        platform::set_control_text(w, kCategoryNumberField, shown);
        return e / kEntriesPerPage;
    }
    // Every header from page 20 to 1000 holds a category: a new one would land past the last.
    setparamtext();
    EZNoteAlert("No room for another category",
                "All 981 category pages are in use. Clear a category page to make room.");
    return 0;
}

void set_category(int16_t row) {
    if (row < 1) return;
    // Rows count from 1 for the caller and from 0 in the list control.
    const std::string wanted = platform::list_cell(kTouchKeySetupWindow, kCategoryList, row - 1, 0);
    if (wanted.empty()) return;
    // The search must cover the same pages as category_names(), which supplies the rows. Case
    // matters here because the list shows the held name itself, trimmed. If two pages share a
    // name, the lower page is taken.
    for (int32_t e = kFirstListedHeader; e <= kLastCategoryHeader; e += kEntriesPerPage) {
        const std::string held = header_name(e);
        if (held.empty() || rtrim(held) != wanted) continue;
        const int32_t c = e / kEntriesPerPage;
        // The layout cell is written just for a key number inside the table; the editor's controls
        // are filled in either case.
        if (g_modify_touchpad > 0 && g_modify_touchpad < kLayoutCells)
            wfield_at(int(g_modify_touchpad), kCategoryRow, kPadLayoutLayer) = int16_t(c);
        platform::set_control_text(kTouchKeySetupWindow, kIdField, wanted);
        platform::set_control_text(kTouchKeySetupWindow, kCategoryNumberField, std::to_string(c));
        platform::set_control_value(kTouchKeySetupWindow, kTypePopup, kLayoutCategoryKeyType);
        return;
    }
}

// Empty headers are left out, so a row number says nothing about the page; set_category()
// therefore goes back from the name to its header.
std::vector<std::string> category_names() {
    std::vector<std::string> names;
    for (int32_t e = kFirstListedHeader; e <= kLastCategoryHeader; e += kEntriesPerPage) {
        const std::string held = rtrim(header_name(e));
        if (!held.empty()) names.push_back(held);
    }
    return names;
}
