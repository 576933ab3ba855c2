// The data-browser item store (see browser_store.h).
//
// Invariants of a store:
//   1. items[0] exists once the item array exists and is never an item; IDs start at 1.
//   2. An item's properties hold each property ID at most once.
//   3. The browser shows only IDs that are items of its store; removing all rows empties the
//      store too, so new items again take IDs from 1.
// Cells are answered from the store when the browser asks; nothing is copied into the view.
#include "common/browser_store.h"

#include "common/front_window.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/platform_wrappers.h"
#include "common/upcalls.h"
#include "platform/browser.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

using platform::BrowserCell;

namespace {

constexpr size_t kMaxStoredItems = 2000000; // items a browser file may hold
constexpr size_t kMaxCellChars = 255;       // a stored text read back is cut to this

// The chosen-row record: element 1 of dynamic array 3 holds the row being edited (item ID,
// browser, the text of column 0, a second text the window handler fills, the front window);
// elements 2-11 hold the texts of columns 1-10 after their leading 32-bit word.
constexpr int kChosenItem = 0;         // 32-bit
constexpr int kChosenBrowser = 4;      // 32-bit
// The fields of element 1 lie back to back: 8 + 256 = 264 for the second text and 264 + 256 = 520
// for the window number. Changing kTextField means moving the later offsets too.
constexpr int kChosenText = 8;         // 256 bytes, length-prefixed
constexpr int kChosenSecondText = 264; // 256 bytes
constexpr int kChosenWindow = 520;     // 16-bit
constexpr int kChosenColumnText = 4;   // elements 2-11: 256 bytes after the leading word
constexpr int kTextField = 256;
constexpr uint32_t kUserEventBrowserEdit = 4; // 'mUEC' kind: a data-browser cell edit ended

// Every browser's store, by browser.
std::map<BrowserRef, BrowserStore>& stores() {
    // A std::map leaves its elements in place when others are added or erased, so a pointer or
    // reference to a store stays good until that browser's own store is released.
    static std::map<BrowserRef, BrowserStore> all;
    return all;
}

// Declared ahead because store_for registers it, while its body needs DBDataEventHandler.
void dispose_browser(BrowserRef browser);

// The browser's store, made on first use. A new store is released with its browser, whether or
// not it was ever populated, so that no disposed browser leaves its items behind.
BrowserStore& store_for(BrowserRef browser) {
    // try_emplace leaves an existing store untouched, so the dispose handler is registered here
    // only when the store is new.
    auto [it, made] = stores().try_emplace(browser);
    if (made) platform::browser_set_dispose_handler(browser, dispose_browser);
    return it->second;
}

// The store with its item array in place, for the setters. Installing callbacks or column types
// goes through store_for instead and leaves has_items false, so such a browser has nothing for
// DBDataWrite to save.
BrowserStore& store_of(BrowserRef browser) {
    BrowserStore& s = store_for(browser);
    if (!s.has_items) {
        s.has_items = true;
        s.items.assign(1, BrowserStoreItem{});
    }
    return s;
}

// The pointer leads into the item's property vector and goes stale as soon as another property is
// added to that item.
BrowserProperty* find_property(BrowserStoreItem& item, uint32_t property) {
    for (auto& [id, p] : item.properties)
        if (id == property) return &p;
    return nullptr;
}

// The property of an existing item, for the getters (never creates).
const BrowserProperty* peek(BrowserRef browser, uint32_t column, uint32_t item) {
    BrowserStore* s = DBDataStore(browser);
    // Covers a store without an item array as well: its vector is empty, so every ID is past the
    // end.
    if (!s || item < 1 || item >= s->items.size() || !s->items[item].is_item) return nullptr;
    return find_property(s->items[item], DBDataFixPropertyID(browser, column));
}

// The property of an item for a setter: store, array and item are made as needed.
BrowserProperty* touch(BrowserRef browser, uint32_t column, uint32_t& item) {
    // `item` is a reference: a 0 comes back as the ID of the new item, which is how the setters
    // can return it to their callers.
    uint32_t property = DBDataFixPropertyID(browser, column);
    return DBDataGetItemPropertyDict(&store_of(browser).items, property, item, true);
}

// The table's answer for an item of a row-backed list; false when it has none.
bool row_answer(BrowserRef browser, uint32_t column, uint32_t item, BrowserCell& cell) {
    BrowserStore* s = DBDataStore(browser);
    // Table rows are numbered from 1 to row_count and need no stored item. DBDataSetRowSource
    // keeps row_count at 0 when there is no cell function.
    if (!s || !s->row_cell || item < 1 || item > s->row_count) return false;
    return s->row_cell(browser, item, DBDataFixPropertyID(browser, column), cell);
}

// Looks up without creating. The pointer leads into the item vector, so it must not be kept across
// a call that may append items.
BrowserStoreItem* item_of(BrowserRef browser, uint32_t item) {
    BrowserStore* s = DBDataStore(browser);
    if (!s || item < 1 || item >= s->items.size() || !s->items[item].is_item) return nullptr;
    return &s->items[item];
}

// The item of an ID, made when missing: 0 appends a new item and hands its ID back; an ID past
// the end appends empty items up to it. nullptr only for an ID beyond what a store may hold.
BrowserStoreItem* ensure_item(std::vector<BrowserStoreItem>& items, uint32_t& item) {
    if (items.empty()) items.emplace_back(); // the non-item at index 0
    if (item == 0) {
        // The size counts the non-item at index 0, so a size of kMaxStoredItems + 1 means the
        // store is full.
        if (items.size() > kMaxStoredItems) return nullptr;
        items.emplace_back();
        item = uint32_t(items.size() - 1);
    }
    if (item > kMaxStoredItems) return nullptr;
    // With IDs 1 to 3 stored, asking for 6 appends 4, 5 and 6 but marks only 6 as an item. The
    // getters treat 4 and 5 as missing until a setter names them.
    while (items.size() <= item)
        items.emplace_back();
    items[item].is_item = true;
    return &items[item];
}

// A text that is an amount or a number as the lists show them: blanks, an optional sign, an
// optional currency sign, digits with optional thousands commas, an optional decimal part.
bool money_value(const std::string& text, double& value) {
    // For " -$1,234.50" the blank, the sign and the currency sign are stepped over, the comma is
    // dropped and "1234.50" is collected, which gives -1234.5. `value` is written only on success.
    std::string digits;
    size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // $, pound, yen and euro in the 8-bit character set
    if (i < n && (text[i] == '$' || text[i] == '\xA3' || text[i] == '\xB4' || text[i] == '\xDB'))
        ++i;
    // Accepts the minus after the currency sign too, as in "$-5". In "-$-5" the second minus is
    // not taken, so the digit loop stops at it and the text is no number.
    if (!negative && i < n && text[i] == '-') negative = true, ++i;
    bool any_digit = false, point = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
            any_digit = true;
        } else if (c == ',' && !point && any_digit) {
            // A comma counts only after a digit and before the decimal point. The spacing of the
            // commas is not checked, so "1,2" reads as 12.
            continue;
        } else if (c == '.' && !point) {
            point = true;
            digits.push_back('.');
        } else {
            break;
        }
    }
    while (i < n && text[i] == ' ')
        ++i;
    // Anything left over makes it a plain text: "12 lb" stops at the "l", and a lone "$" or "."
    // has no digit.
    if (!any_digit || i != n) return false;
    value = std::strtod(digits.c_str(), nullptr);
    if (negative) value = -value;
    return true;
}

// The order of a text column: amounts and numbers by value, every number before every other
// text, and other texts by the platform's plain string comparison (by character code, so
// capitals sort first). Numbers of equal value fall back to their texts. This is a strict weak
// ordering (a sort key of kind, value, text), as sorting requires: comparing numbers by value
// and the rest by text alone would let "9" < "10" < "1a" < "9" go round in a circle.
bool text_before(const std::string& a, const std::string& b) {
    double va = 0, vb = 0;
    bool na = money_value(a, va);
    bool nb = money_value(b, vb);
    // "10", "1a" and "9" sort as "9", "10", "1a": the two numbers by value, then the text. "$5"
    // and "5.00" are equal in value, so the texts decide and "$5" comes first.
    if (na != nb) return na;
    if (na && va != vb) return va < vb;
    return a < b;
}

// --- the stored form -----------------------------------------------------------------------

using platform::PlistNode;

PlistNode integer_node(int64_t v) {
    PlistNode n;
    n.kind = PlistNode::Integer;
    n.integer = v;
    return n;
}

// Only the fields that are set are written, so after reading back, a field never set still differs
// from one set to 0. The key names must match those in property_from.
PlistNode property_node(const BrowserProperty& p) {
    PlistNode d;
    d.kind = PlistNode::Dict;
    if (p.text) {
        PlistNode t;
        t.kind = PlistNode::Text;
        t.text = *p.text;
        d.dict.emplace_back("Text", std::move(t));
    }
    if (p.val) d.dict.emplace_back("Val", integer_node(*p.val));
    if (p.min) d.dict.emplace_back("Min", integer_node(*p.min));
    if (p.max) d.dict.emplace_back("Max", integer_node(*p.max));
    if (p.menu_id) d.dict.emplace_back("MenuID", integer_node(*p.menu_id));
    if (p.btn_val) d.dict.emplace_back("BtnVal", integer_node(*p.btn_val));
    if (p.date_time) d.dict.emplace_back("DateTime", integer_node(*p.date_time));
    if (p.icon_id) d.dict.emplace_back("IconID", integer_node(*p.icon_id));
    if (p.rgb) {
        PlistNode rgb;
        rgb.kind = PlistNode::Data;
        // Each 16-bit component is written high byte first, six bytes in all, so the file does not
        // depend on the machine's byte order. A red of 0x1234 becomes the bytes 12 and 34.
        for (uint16_t c : {p.rgb->red, p.rgb->green, p.rgb->blue}) {
            rgb.text.push_back(char(c >> 8));
            rgb.text.push_back(char(c & 0xFF));
        }
        d.dict.emplace_back("RGB", std::move(rgb));
    }
    return d;
}

// An item's position in the array is its ID, so gaps must be written as well: leaving one out
// would shift the later IDs and break the Parent links.
PlistNode items_node(const std::vector<BrowserStoreItem>& items) {
    PlistNode root;
    root.kind = PlistNode::Array;
    root.items.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const BrowserStoreItem& item = items[i];
        PlistNode n;
        if (i == 0 || !item.is_item) {
            n.kind = PlistNode::Bool; // the non-item at index 0
            root.items.push_back(std::move(n));
            continue;
        }
        n.kind = PlistNode::Dict;
        // Parent 0 (top level) and a false Container flag are left out; items_from falls back to
        // the same values.
        if (item.parent) n.dict.emplace_back("Parent", integer_node(item.parent));
        if (item.container) {
            PlistNode yes;
            yes.kind = PlistNode::Bool;
            yes.boolean = true;
            n.dict.emplace_back("Container", std::move(yes));
        }
        // Property IDs become keys of four characters, so they cannot clash with "Parent" or
        // "Container", and items_from tells them apart by that length.
        for (const auto& [id, p] : item.properties)
            n.dict.emplace_back(platform::four_char_text(id), property_node(p));
        root.items.push_back(std::move(n));
    }
    return root;
}

// A stored integer, accepted only when it fits the field.
template <typename T> std::optional<T> stored_int(const PlistNode* n) {
    if (!n || n->kind != PlistNode::Integer) return std::nullopt;
    // The tree holds 64-bit integers. A MenuID of 70000 does not fit 16 bits and is left unset; a
    // plain cast would turn it into 4464.
    if (n->integer < int64_t(std::numeric_limits<T>::min()) ||
        n->integer > int64_t(std::numeric_limits<T>::max()))
        return std::nullopt;
    return T(n->integer);
}

// Each field is checked by itself: one of the wrong kind or out of range stays unset, and the rest
// of the property is still read.
BrowserProperty property_from(const PlistNode& d) {
    BrowserProperty p;
    if (const PlistNode* t = d.find("Text"); t && t->kind == PlistNode::Text)
        p.text = t->text.substr(0, kMaxCellChars);
    p.val = stored_int<int32_t>(d.find("Val"));
    p.min = stored_int<int32_t>(d.find("Min"));
    p.max = stored_int<int32_t>(d.find("Max"));
    p.menu_id = stored_int<int16_t>(d.find("MenuID"));
    p.btn_val = stored_int<int16_t>(d.find("BtnVal"));
    p.date_time = stored_int<uint32_t>(d.find("DateTime"));
    p.icon_id = stored_int<uint32_t>(d.find("IconID"));
    if (const PlistNode* rgb = d.find("RGB");
        rgb && rgb->kind == PlistNode::Data && rgb->text.size() == 6) {
        // The bytes are made unsigned before they are joined, because a signed char of 0x80 or
        // more would be widened to a negative number and spoil the high byte.
        auto c = [&](int k) {
            return uint16_t(uint8_t(rgb->text[2 * k]) << 8 | uint8_t(rgb->text[2 * k + 1]));
        };
        p.rgb = platform::RGBColor{c(0), c(1), c(2)};
    }
    return p;
}

// Index 0 is made here and the file's own entry 0 is skipped, so even an empty array yields a
// valid store with just the non-item.
std::vector<BrowserStoreItem> items_from(const PlistNode& root) {
    std::vector<BrowserStoreItem> items(1);
    size_t count = std::min(root.items.size(), kMaxStoredItems);
    for (size_t i = 1; i < count; ++i) {
        const PlistNode& n = root.items[i];
        BrowserStoreItem item;
        if (n.kind == PlistNode::Dict) {
            item.is_item = true;
            for (const auto& [key, value] : n.dict) {
                if (key == "Parent") {
                    item.parent = stored_int<uint32_t>(&value).value_or(0);
                } else if (key == "Container") {
                    item.container = value.kind == PlistNode::Bool && value.boolean;
                } else if (key.size() == 4 && value.kind == PlistNode::Dict) {
                    uint32_t id = platform::four_char_value(key);
                    // When a file repeats a property the first one is kept, which upholds
                    // invariant 2.
                    if (!find_property(item, id))
                        item.properties.emplace_back(id, property_from(value));
                }
            }
        }
        // An entry that is not a dictionary is still appended, as a non-item, so that the entries
        // after it keep their IDs.
        items.push_back(std::move(item));
    }
    return items;
}

void dispose_browser(BrowserRef browser) {
    DBDataEventHandler(browser, kDBEventClassControl, kDBEventControlDispose);
}

} // namespace

// Never creates a store; nullptr means that nothing was set or installed for this browser yet, or
// that it has been released. Code that may create one uses store_for.
BrowserStore* DBDataStore(BrowserRef browser) {
    auto it = stores().find(browser);
    return it == stores().end() ? nullptr : &it->second;
}

// --- columns -----------------------------------------------------------------------------------

uint32_t DBDataFixPropertyID(BrowserRef browser, uint32_t column) {
    // Callers may pass either a column position or a property ID: small numbers are looked up as
    // positions, larger ones come back unchanged. Converting twice therefore does no harm, and the
    // callbacks can hand their property straight to the getters and setters.
    if (column >= platform::kBrowserFirstColumnProperty) return column;
    return platform::browser_column_property(browser, int(column));
}

// A column without a set type counts as text. The answer is 0 when the number does not lead to a
// column property at all.
uint32_t DBDataGetPropertyType(BrowserRef browser, uint32_t column) {
    uint32_t property = DBDataFixPropertyID(browser, column);
    if (property < platform::kBrowserFirstColumnProperty) return 0;
    if (BrowserStore* s = DBDataStore(browser); s && s->has_types)
        for (const auto& [id, type] : s->types)
            if (id == property) return type;
    return platform::kBrowserText;
}

// Needs no items, so types can be set before any row exists. An existing entry is overwritten,
// which keeps one type per property.
int DBDataSetPropertyType(BrowserRef browser, uint32_t column, uint32_t type) {
    uint32_t property = DBDataFixPropertyID(browser, column);
    BrowserStore& s = store_for(browser);
    s.has_types = true;
    for (auto& [id, t] : s.types)
        if (id == property) {
            t = type;
            return 0;
        }
    s.types.emplace_back(property, type);
    return 0;
}

// --- getters -----------------------------------------------------------------------------------

bool DBDataGetText(BrowserRef browser, uint32_t column, uint32_t item, std::string& text) {
    // Three sources are tried in order: the stored item, the row source, then the browser's own
    // data callback. A stored text therefore hides what the table would answer for the same cell.
    const BrowserProperty* p = peek(browser, column, item);
    if (p && p->text) {
        text = *p->text;
        return true;
    }
    BrowserCell cell;
    if (row_answer(browser, column, item, cell)) {
        // A row source that answers without a text ends the search; the data callback is not
        // asked.
        if (!cell.has_text) return false;
        text = std::move(cell.text);
        return true;
    }
    // A browser that answers its cells itself (the report browser) holds no cell in the store:
    // read back what it shows.
    BrowserStore* s = DBDataStore(browser);
    if (!s || !s->user_item_data) return false;
    uint32_t property = DBDataFixPropertyID(browser, column);
    if (property < platform::kBrowserFirstColumnProperty) return false;
    // The callback is asked to read (set is false), and its result of 0 means that it answered the
    // cell.
    if (s->user_item_data(browser, item, property, cell, false) != 0 || !cell.has_text)
        return false;
    text = cell.text;
    return true;
}

// Looks only at stored items, as do the getters for the limits, menu, button, icon and colour.
// Only the text and date getters also ask the row source. On false, `value` is left as it was.
bool DBDataGetVal(BrowserRef browser, uint32_t column, uint32_t item, int32_t& value) {
    const BrowserProperty* p = peek(browser, column, item);
    if (!p || !p->val) return false;
    value = *p->val;
    return true;
}

bool DBDataGetMin(BrowserRef browser, uint32_t column, uint32_t item, int32_t& value) {
    const BrowserProperty* p = peek(browser, column, item);
    if (!p || !p->min) return false;
    value = *p->min;
    return true;
}

bool DBDataGetMax(BrowserRef browser, uint32_t column, uint32_t item, int32_t& value) {
    const BrowserProperty* p = peek(browser, column, item);
    if (!p || !p->max) return false;
    value = *p->max;
    return true;
}

bool DBDataGetMenuID(BrowserRef browser, uint32_t column, uint32_t item, int16_t& menu) {
    const BrowserProperty* p = peek(browser, column, item);
    if (!p || !p->menu_id) return false;
    menu = *p->menu_id;
    return true;
}

bool DBDataGetBtnVal(BrowserRef browser, uint32_t column, uint32_t item, int16_t& value) {
    const BrowserProperty* p = peek(browser, column, item);
    if (!p || !p->btn_val) return false;
    value = *p->btn_val;
    return true;
}

bool DBDataGetDateTime(BrowserRef browser, uint32_t column, uint32_t item, uint32_t& seconds) {
    const BrowserProperty* p = peek(browser, column, item);
    if (!p || !p->date_time) {
        BrowserCell cell;
        if (!row_answer(browser, column, item, cell) || !cell.has_date) return false;
        seconds = cell.date_time;
        return true;
    }
    seconds = *p->date_time;
    return true;
}

bool DBDataGetIconID(BrowserRef browser, uint32_t column, uint32_t item, uint32_t& icon) {
    const BrowserProperty* p = peek(browser, column, item);
    if (!p || !p->icon_id) return false;
    icon = *p->icon_id;
    return true;
}

// Unlike the other getters this one also writes its output on failure, as a default colour, so the
// caller can use it without testing the result.
bool DBDataGetRGB(BrowserRef browser, uint32_t column, uint32_t item, platform::RGBColor& rgb) {
    const BrowserProperty* p = peek(browser, column, item);
    if (!p || !p->rgb) {
        rgb = platform::RGBColor{};
        return false;
    }
    rgb = *p->rgb;
    return true;
}

// The 0 stands both for a top-level item and for an ID that is not an item.
uint32_t DBDataGetParent(BrowserRef browser, uint32_t item) {
    const BrowserStoreItem* i = item_of(browser, item);
    return i ? i->parent : 0;
}

// DBDataSetText does not limit the length, so the cut is made here. With a length byte, 255
// characters just fill a 256-byte field such as those of the chosen-row record.
std::string DBDataGetString(BrowserRef browser, uint32_t column, uint32_t item) {
    std::string text;
    if (!DBDataGetText(browser, column, item, text)) return {};
    return text.substr(0, kMaxCellChars);
}

// --- setters -----------------------------------------------------------------------------------

uint32_t DBDataSetText(BrowserRef browser, uint32_t column, uint32_t item,
                       const std::string& text) {
    // The setters share one pattern: item 0 appends a row and the returned ID names it. On an
    // empty store, setting "Tea" with item 0 returns 1, and passing 1 to the next setters fills
    // the other cells of that row. An ID beyond the limit stores nothing and is returned
    // unchanged. The setters do not redraw the cell.
    if (BrowserProperty* p = touch(browser, column, item)) p->text = text;
    return item;
}

uint32_t DBDataSetPString(BrowserRef browser, uint32_t column, uint32_t item,
                          const std::string& text) {
    // Texts are already the system's 8-bit texts; every one of them converts.
    return DBDataSetText(browser, column, item, text);
}

uint32_t DBDataSetVal(BrowserRef browser, uint32_t column, uint32_t item, int32_t value) {
    if (BrowserProperty* p = touch(browser, column, item)) p->val = value;
    return item;
}

uint32_t DBDataSetMin(BrowserRef browser, uint32_t column, uint32_t item, int32_t value) {
    if (BrowserProperty* p = touch(browser, column, item)) p->min = value;
    return item;
}

uint32_t DBDataSetMax(BrowserRef browser, uint32_t column, uint32_t item, int32_t value) {
    if (BrowserProperty* p = touch(browser, column, item)) p->max = value;
    return item;
}

uint32_t DBDataSetMenuID(BrowserRef browser, uint32_t column, uint32_t item, int16_t menu) {
    if (BrowserProperty* p = touch(browser, column, item)) p->menu_id = menu;
    return item;
}

uint32_t DBDataSetBtnVal(BrowserRef browser, uint32_t column, uint32_t item, int16_t value) {
    if (BrowserProperty* p = touch(browser, column, item)) p->btn_val = value;
    return item;
}

uint32_t DBDataSetDateTime(BrowserRef browser, uint32_t column, uint32_t item, uint32_t seconds) {
    if (BrowserProperty* p = touch(browser, column, item)) p->date_time = seconds;
    return item;
}

uint32_t DBDataSetIconID(BrowserRef browser, uint32_t column, uint32_t item, uint32_t icon) {
    if (BrowserProperty* p = touch(browser, column, item)) p->icon_id = icon;
    return item;
}

uint32_t DBDataSetRGB(BrowserRef browser, uint32_t column, uint32_t item,
                      const platform::RGBColor& rgb) {
    if (BrowserProperty* p = touch(browser, column, item)) p->rgb = rgb;
    return item;
}

// The parent's ID is stored without a check that such an item exists. Item 0 appends a new item
// here too, so a child can begin with its parent.
uint32_t DBDataSetParent(BrowserRef browser, uint32_t item, uint32_t parent) {
    if (BrowserStoreItem* it = ensure_item(store_of(browser).items, item)) it->parent = parent;
    return item;
}

uint32_t DBDataSetContainer(BrowserRef browser, uint32_t item, bool container) {
    if (BrowserStoreItem* it = ensure_item(store_of(browser).items, item))
        it->container = container;
    return item;
}

// Works on a bare item vector, so it needs no browser. The pointer returned is good only until a
// property is added to the item or the vector grows.
BrowserProperty* DBDataGetItemPropertyDict(std::vector<BrowserStoreItem>* items, uint32_t property,
                                           uint32_t& item, bool create) {
    if (!items) return nullptr;
    if (item == 0) create = true; // item 0 asks for a new item
    BrowserStoreItem* it = create ? ensure_item(*items, item) : nullptr;
    if (!create) {
        // Without `create` a missing item or property is reported as nullptr and the vector stays
        // unchanged.
        if (item < 1 || item >= items->size() || !(*items)[item].is_item) return nullptr;
        it = &(*items)[item];
    }
    if (!it) return nullptr;
    if (BrowserProperty* p = find_property(*it, property)) return p;
    if (!create) return nullptr;
    // Reached only after find_property found nothing, so the ID stays unique within the item.
    it->properties.emplace_back(property, BrowserProperty{});
    return &it->properties.back().second;
}

// --- the browser -------------------------------------------------------------------------------

void DBDataSetAlternatingRowColors(BrowserRef browser, bool on) {
    platform::browser_set_alternating_rows(browser, on);
}

void DBDataSetColumnDividers(BrowserRef browser, bool on) {
    platform::browser_set_column_dividers(browser, on);
}

int DBDataSetFontStyle(BrowserRef browser, int16_t font, int16_t size, int16_t style) {
    // The font number is first translated to an installed family; size and style are passed on as
    // they are.
    return platform::browser_set_font(browser, platform::installed_family(font), size, style);
}

int DBDataSetColumnWidth(BrowserRef browser, uint32_t column, int16_t width) {
    return platform::browser_set_column_width(browser, DBDataFixPropertyID(browser, column), width);
}

int DBDataSetFlags(BrowserRef browser, uint32_t column, bool on, uint32_t mask) {
    uint32_t property = DBDataFixPropertyID(browser, column);
    uint32_t flags = platform::browser_column_flags(browser, property);
    // Only the bits of `mask` change and the others keep their state: flags of 5 with mask 4
    // switched off become 1.
    flags = on ? (flags | mask) : (flags & ~mask);
    return platform::browser_set_column_flags(browser, property, flags);
}

// A callback that returns 0 has dealt with the message, and DBDataItemNotificationCallback then
// does nothing more; any other result lets the standard handling follow.
void DBDataInstallUserItemNotificationCB(BrowserRef browser, DBUserNotificationFn callback) {
    store_for(browser).user_notification = callback;
}

// Here too a result of 0 means answered. Other results fall through to the store, so a callback
// can take over single columns and leave the rest.
void DBDataInstallUserItemDataCB(BrowserRef browser, DBUserItemDataFn callback) {
    store_for(browser).user_item_data = callback;
}

// Once installed it decides the order of every column; the comparison by column type is no longer
// reached.
void DBDataInstallUserCompareCB(BrowserRef browser, DBUserCompareFn callback) {
    store_for(browser).user_compare = callback;
}

// Call this before DBDataPopulateBrowser, which reads row_count to make the rows, and after
// DBDataRemoveAllBrowserItems, which clears the source. A null `cell` forces the count to 0, so no
// row is shown that nobody can answer.
void DBDataSetRowSource(BrowserRef browser, DBRowCellFn cell, uint32_t count) {
    BrowserStore& s = store_for(browser);
    s.row_cell = cell;
    s.row_count = cell ? count : 0;
}

// Shows the table rows and the stored top-level items; children wait until their container is
// opened. With row_count 3 and stored items 1 to 5, where 5 is a child of 4, `last` is 5 and the
// rows added are 1, 2, 3 and 4.
int DBDataPopulateBrowser(BrowserRef browser) {
    std::vector<uint32_t> top;
    if (BrowserStore* s = DBDataStore(browser)) {
        const uint32_t stored = s->has_items ? uint32_t(s->items.size()) : 0;
        // The test for 0 keeps the unsigned subtraction from wrapping round to a huge last ID.
        const uint32_t last = std::max(stored ? stored - 1 : 0, s->row_count);
        top.reserve(last);
        for (uint32_t id = 1; id <= last; ++id)
            if (id <= s->row_count ||
                (id < stored && s->items[id].is_item && s->items[id].parent == 0))
                top.push_back(id);
    }
    // The callbacks go in before the rows, so the browser can ask for the cells and the order of a
    // row as soon as it has it.
    platform::browser_set_callbacks(browser, DBDataItemDataCallback, DBDataItemCompareCallback,
                                    DBDataItemNotificationCallback);
    platform::browser_add_items(browser, 0, top);
    platform::browser_update_items(browser, {});
    DBDataInstallEventHandler(browser, kDBEventClassControl, kDBEventControlDispose);
    return 0;
}

// The rows leave the browser before their items leave the store, so no row on display is without
// its data. Column types and installed callbacks stay, and the browser can be filled again without
// setting them up anew.
int DBDataRemoveAllBrowserItems(BrowserRef browser) {
    platform::browser_remove_all_items(browser);
    if (BrowserStore* s = DBDataStore(browser)) {
        if (s->has_items) s->items.assign(1, BrowserStoreItem{});
        s->row_cell = nullptr;
        s->row_count = 0;
    }
    return 0;
}

// Acts only on stored containers. The children are not added here but when the browser reports the
// opening and DBDataItemNotificationCallback calls DBDataExpandContainer.
int DBDataToggleContainer(BrowserRef browser, uint32_t item) {
    const BrowserStoreItem* i = item_of(browser, item);
    if (!i || !i->container) return 0;
    if (platform::browser_container_open(browser, item))
        platform::browser_close_container(browser, item);
    else
        platform::browser_open_container(browser, item);
    return 0;
}

// Adds only the direct children; a container among them is filled when it is opened itself. The
// search starts at the container's own ID, so children need higher IDs than their container.
int DBDataExpandContainer(BrowserRef browser, uint32_t container) {
    BrowserStore* s = DBDataStore(browser);
    if (!s || !s->has_items) return 0;
    std::vector<uint32_t> children;
    for (uint32_t id = container; id < s->items.size(); ++id)
        if (s->items[id].is_item && s->items[id].parent == container && id != container)
            children.push_back(id);
    platform::browser_add_items(browser, container, children);
    return 0;
}

// Saves only the stored items. Column types, callbacks and the rows of a row source are not part
// of the file, so a browser showing nothing but table rows returns false.
bool DBDataWrite(BrowserRef browser, const std::string& path) {
    BrowserStore* s = DBDataStore(browser);
    if (!s || !s->has_items || path.empty()) return false;
    std::string bytes = platform::plist_write_tree(items_node(s->items));
    return platform::replace_file(path, bytes) == platform::kNoErr;
}

bool DBDataSave(BrowserRef browser) {
    std::string path;
    // A cancelled dialog gives the same false as a failed write.
    if (!platform::choose_save_file("Save browser data as...", "untitled", path)) return false;
    return DBDataWrite(browser, path);
}

bool DBDataOpen(BrowserRef browser) {
    std::string path;
    if (!platform::choose_file("Open browser data...", {}, path)) return false;
    return DBDataRead(browser, path);
}

bool DBDataRead(BrowserRef browser, const std::string& path) {
    std::string bytes;
    if (platform::read_whole_file(path, bytes) != platform::kNoErr) return false;
    platform::PlistNode root;
    if (!platform::plist_read_tree(bytes, root) || root.kind != platform::PlistNode::Array)
        return false;
    // The whole file is read and checked before anything is changed, so an unreadable or
    // unsuitable file leaves the browser as it was.
    std::vector<BrowserStoreItem> items = items_from(root);
    // Only the rows are removed here; the stored items are replaced in one move below, and the
    // callbacks and column types of the store carry over to the new contents.
    platform::browser_remove_all_items(browser);
    BrowserStore& s = store_for(browser);
    s.has_items = true;
    s.items = std::move(items);
    DBDataPopulateBrowser(browser);
    return true;
}

// Drops the items together with the types and callbacks, so pointers from DBDataStore are dead
// afterwards. A later setter on the same browser starts a fresh store and registers the dispose
// handler again.
void DBDataRelease(BrowserRef browser) {
    stores().erase(browser);
}

int DBDataInstallEventHandler(BrowserRef browser, uint32_t event_class, uint32_t event_kind) {
    BrowserStore& s = store_for(browser);
    std::pair<uint32_t, uint32_t> type{event_class, event_kind};
    // DBDataPopulateBrowser runs this on every refill, so an event already listed is not added a
    // second time.
    if (std::find(s.handled_events.begin(), s.handled_events.end(), type) == s.handled_events.end())
        s.handled_events.push_back(type);
    if (!s.handler_installed) {
        s.handler_installed = true;
        platform::browser_set_dispose_handler(browser, dispose_browser);
    }
    return 0;
}

bool DBDataEventHandler(BrowserRef browser, uint32_t event_class, uint32_t event_kind,
                        uint32_t command) {
    if (event_class == kDBEventClassControl && event_kind == kDBEventControlDispose) {
        // From here on the browser has no store; nothing after this may use one without looking it
        // up again.
        DBDataRelease(browser);
        return false; // the platform goes on disposing
    }
    if (event_class == kDBEventClassCommand && event_kind == kDBEventProcessCommand) {
        // Both save commands ask for a file name. The result is that of the save, so a cancelled
        // dialog reports the command as not handled.
        if (command == platform::four_char_code("save") ||
            command == platform::four_char_code("svas"))
            return DBDataSave(browser);
        if (command == platform::four_char_code("open")) return DBDataOpen(browser);
    }
    return false;
}

// --- callbacks ---------------------------------------------------------------------------------

int DBDataItemDataCallback(BrowserRef browser, uint32_t item, uint32_t property, BrowserCell& cell,
                           bool set) {
    // Serves both directions: with `set` false it fills `cell` for display, with `set` true it
    // stores what the user entered. The browser's own callback goes first, and the store is used
    // only when that one is absent or does not return 0.
    BrowserStore* s = DBDataStore(browser);
    if (s && s->user_item_data && s->user_item_data(browser, item, property, cell, set) == 0)
        return platform::kBrowserNoErr;

    // Properties below the first column property are questions about the row as a whole. They can
    // be read but not set.
    if (property < platform::kBrowserFirstColumnProperty) {
        if (set) return platform::kBrowserNotSupported;
        if (property == platform::kBrowserItemIsEditable) {
            cell.has_flag = true;
            cell.flag = true;
            return platform::kBrowserNoErr;
        }
        // A table row without a stored item is not a container, since item_of finds nothing for
        // it.
        if (property == platform::kBrowserItemIsContainer) {
            const BrowserStoreItem* i = item_of(browser, item);
            cell.has_flag = true;
            cell.flag = i && i->container;
            return platform::kBrowserNoErr;
        }
        return platform::kBrowserNotSupported;
    }

    uint32_t type = DBDataGetPropertyType(browser, property);
    using namespace platform;
    if (set) {
        uint32_t id = item;
        if (type == kBrowserCheckBox && cell.has_button) {
            DBDataSetBtnVal(browser, property, id, cell.button);
        } else if ((type == kBrowserPopup || type == kBrowserSlider) && cell.has_value) {
            if (cell.value != 0) // a pop-up answered with no choice keeps its choice
                DBDataSetVal(browser, property, id, cell.value);
        } else if ((type == kBrowserText || type == kBrowserIconText) && cell.has_text) {
            DBDataSetText(browser, property, id, cell.text);
            // In edit mode the typed text also goes into the item record; otherwise SetDBField
            // returns at once.
            SetDBField(browser, item, property, cell.text);
        }
        // The setters do not redraw, so the one cell is refreshed here, also when nothing was
        // stored, which brings the display back to the stored value.
        browser_update_items(browser, {item}, property);
        return kBrowserNoErr;
    }

    BrowserStoreItem* it = item_of(browser, item);
    const BrowserProperty* p = it ? find_property(*it, property) : nullptr;
    // No stored property: the row source is asked, and only text and date columns take its answer.
    // If that has nothing either, the result is still no error and the cell stays blank.
    if (!p) {
        BrowserCell answer;
        if (row_answer(browser, property, item, answer)) {
            if ((type == kBrowserText || type == kBrowserIconText) && answer.has_text)
                cell.has_text = true, cell.text = std::move(answer.text);
            else if (type == kBrowserDate && answer.has_date)
                cell.has_date = true, cell.date_time = answer.date_time;
        }
        return kBrowserNoErr;
    }
    if (type == kBrowserCheckBox) {
        if (p->btn_val) cell.has_button = true, cell.button = *p->btn_val;
    } else if (type == kBrowserDate) {
        if (p->date_time) cell.has_date = true, cell.date_time = *p->date_time;
    } else if (type == kBrowserPopup || type == kBrowserProgress || type == kBrowserRank ||
               type == kBrowserSlider) {
        if (type == kBrowserPopup && p->menu_id) cell.has_menu = true, cell.menu_id = *p->menu_id;
        // The limits are sent only along with a value, and a limit never set counts as 0.
        if (p->val) {
            cell.has_value = true;
            cell.value = *p->val;
            cell.minimum = p->min.value_or(0);
            cell.maximum = p->max.value_or(0);
        }
    } else if (type == kBrowserText || type == kBrowserIconText || type == kBrowserIcon) {
        if (p->text && type != kBrowserIcon) cell.has_text = true, cell.text = *p->text;
        // Icon cells also carry their icon and the colour of their text.
        if (type != kBrowserText) {
            if (p->icon_id) cell.has_icon = true, cell.icon_type = *p->icon_id;
            if (p->rgb) cell.has_color = true, cell.color = *p->rgb;
        }
    }
    return kBrowserNoErr;
}

// Tells whether `one` belongs before `two`. Each column type compares the field it shows; when
// either row lacks that field the answer is false.
bool DBDataItemCompareCallback(BrowserRef browser, uint32_t one, uint32_t two, uint32_t property) {
    BrowserStore* s = DBDataStore(browser);
    if (s && s->user_compare) return s->user_compare(browser, one, two, property);
    using namespace platform;
    uint32_t type = DBDataGetPropertyType(browser, property);
    if (type == kBrowserText || type == kBrowserIconText) {
        // Sorting asks this many times per row: compare the stored texts in place.
        const BrowserProperty* a = peek(browser, property, one);
        const BrowserProperty* b = peek(browser, property, two);
        // Works on the stored strings without copying them; DBDataGetText would make two copies
        // for each comparison.
        if (a && b && a->text && b->text) return text_before(*a->text, *b->text);
        std::string ta, tb; // rows of a table: compare what the table answers
        if (!DBDataGetText(browser, property, one, ta) ||
            !DBDataGetText(browser, property, two, tb))
            return false;
        return text_before(ta, tb);
    }
    if (type == kBrowserCheckBox) {
        int16_t a, b;
        // `a` and `b` start without a value, which is fine because a failed getter leaves the
        // function before they are compared.
        if (!DBDataGetBtnVal(browser, property, one, a) ||
            !DBDataGetBtnVal(browser, property, two, b))
            return false;
        return a < b;
    }
    if (type == kBrowserDate) {
        uint32_t a, b;
        if (!DBDataGetDateTime(browser, property, one, a) ||
            !DBDataGetDateTime(browser, property, two, b))
            return false;
        // Stamps are compared as the signed numbers the store was given.
        return int32_t(a) < int32_t(b);
    }
    if (type == kBrowserPopup || type == kBrowserProgress || type == kBrowserRank ||
        type == kBrowserSlider) {
        int32_t a, b;
        if (!DBDataGetVal(browser, property, one, a) || !DBDataGetVal(browser, property, two, b))
            return false;
        return a < b;
    }
    // Icon columns and unknown types have no order of their own.
    return false;
}

void DBDataItemNotificationCallback(BrowserRef browser, uint32_t item, int message) {
    BrowserStore* s = DBDataStore(browser);
    if (s && s->user_notification && s->user_notification(browser, item, message) == 0) return;
    switch (message) {
    case platform::kBrowserEditStarted: {
        uint8_t* row = dyn_element(kBrowserNotesArray, 1);
        // The array may lack its first element, and then nothing about the edited row is recorded.
        if (!row) break;
        put_int32(row + kChosenItem, int32_t(item));
        put_int32(row + kChosenBrowser, browser);
        put_fixed_text(row + kChosenText, kTextField, DBDataGetString(browser, 0, item));
        // Emptied so that the second text of a row edited earlier does not linger.
        put_fixed_text(row + kChosenSecondText, kTextField, "");
        put_int16(row + kChosenWindow, int16_t(platform::front_window()));
        // Column n goes into element n + 1, since element 1 is taken by the row itself: column 1
        // lands in element 2 and column 10 in element 11. Elements that do not exist are skipped.
        for (uint32_t column = 1; column <= 10; ++column)
            if (uint8_t* e = dyn_element(kBrowserNotesArray, int32_t(column) + 1))
                put_fixed_text(e + kChosenColumnText, kTextField,
                               DBDataGetString(browser, column, item));
        dyn_touch(kBrowserNotesArray);
        break;
    }
    case platform::kBrowserEditStopped:
        // The window handler writes the edited row back when the event reaches it.
        platform::set_cursor(platform::CursorShape::Arrow);
        // The event is posted rather than the record written here, so the write-back happens in
        // the window's handler, working from the chosen-row record filled when the edit began.
        PostWindowUserEvent(platform::kEventClassUser, kUserEventBrowserEdit);
        break;
    case platform::kBrowserItemDoubleClicked:
        DBDataToggleContainer(browser, item);
        break;
    case platform::kBrowserContainerOpened:
        DBDataExpandContainer(browser, item);
        break;
    default:
        break;
    }
}

// Gives other code the same reading of numbers that sorting uses, including the refusal of texts
// with anything after the number.
bool browser_text_number(const std::string& text, double& value) {
    return money_value(text, value);
}

int SetDBField(BrowserRef browser, uint32_t item, uint32_t column, const std::string& text) {
    if (!gEM) return 0;
    // The edit-mode columns 'C001' to 'C012' are list columns 1-12.
    int number = 0;
    // The property ID is read as four characters: 'C007' passes the test of a "C" and three
    // digits, and atoi turns "007" into 7.
    std::string id = platform::four_char_text(DBDataFixPropertyID(browser, column));
    if (id[0] == 'C' && std::isdigit(uint8_t(id[1])) && std::isdigit(uint8_t(id[2])) &&
        std::isdigit(uint8_t(id[3])))
        number = std::atoi(id.c_str() + 1);
    // Another column names no field of the record; entry 0 of a record is never a field.
    if (number < 1 || number > 12) return 0;
    // The table maps the list column to a field number of the item record; a number below 1 means
    // that the column has no field, and the text is then not stored.
    int field = g_dbarray_A[size_t(number)];
    if (field >= 1) CFIndexSet(kItemRecordList, field, text);
    // The edited row is noted even when its column has no field.
    g_found = int32_t(item);
    return 0;
}
