// Touch key actions (see key_actions.h).
//
// A touch runs in three stages:
//   1. Entry: the key's keypad-file entry from the touch (pad position, page and scroll offset;
//      a designed cell's own number; the entry itself when replayed), split into the field
//      buffer, where field n of the key is slot n.
//   2. Command words (command_keys.h) for touches of the order window and window 18.
//   3. Dispatch by the entry format: 6 category keys, 5 item keys (find-all keys, open-item keys,
//      keys with an item record, choice items), 9 a designed key that only clears the colours.
// A touch with no open order is replayed once by command 280 into the order it starts.
#include "touchkeys/key_actions.h"

#include "common/alerts.h"
#include "common/array_numbers.h"
#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/item_options.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "layout/hit_testing.h"
#include "orders/add_item.h"
#include "orders/add_item_window.h"
#include "orders/line_record.h"
#include "orders/order_numbers.h"
#include "orders/order_scrolling.h"
#include "orders/order_window_redraw.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/tab_import.h"
#include "tender/order_totals.h"
#include "touchkeys/command_keys.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/pad_setup.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

#include <algorithm>

namespace {

// Key fields (slots of the field buffer once the key is split).
constexpr int kKeyId = 1;
constexpr int kKeyCaption = 2;
constexpr int kKeyPrice1 = 3;
constexpr int kKeySalesAccount = 7;
constexpr int kKeyTaxRate = 8;
constexpr int kKeyColour = 9;
constexpr int kKeyDepartment = 13;
constexpr int kKeyOriginalPrice = 16;
constexpr int kKeySpoken = 17;
constexpr int kKeyPageOrQuantity = 18;
constexpr int kKeyPicture = 22;
constexpr int kKeyFindText = 23;
constexpr int kKeyTextColour = 26;
constexpr int kKeyOpenItemId = 28;
constexpr int kKeyType = 29;
constexpr int kKeyNotAvailable = 30;
constexpr int kKeyFields = 30;

// Key types.
constexpr int kCategoryKey = 2;
constexpr int kAskingItemKey = 1; // asks for details when its item has no description
constexpr int kModifierChoiceKey = 6;
constexpr int kPadFindAllKey = 7;   // results on page 11 of window 18
constexpr int kOrderFindAllKey = 8; // results on page 9 of the order window
constexpr int kOpenItemKey = 11;
constexpr int kHighestModifierLevel = 20;
constexpr int kModifierChoice = 5; // the choice text rides on the item's own line
constexpr int kModifierItem = 10;  // the caption is added to the item's description

// Entry formats of a touch-key cell (attribute row 3).
constexpr int kItemFormat = 5;
constexpr int kCategoryFormat = 6;
constexpr int kColourResetFormat = 9;
constexpr int kEntryFormatRow = 3;

// Field-buffer slots beyond the key.
constexpr int kModifierTextSlot = 401;
constexpr int kPictureNameSlot = 402;
constexpr int kChoiceDestinationSlot = 609;
constexpr int kSpokenSlot = 45;

// Item record fields (string list 4 after extract_from_file).
constexpr int kItemDescription = 2;
constexpr int kItemDestination = 25;
constexpr int kItemKind = 29;
constexpr int kItemSpoken = 45;

// Order fields shown with the pad.
constexpr int kOrderQuantityField = 98;
constexpr int kOrderPageTitleField = 99;

// Pages the program fills.
constexpr int16_t kOrderFindPage = 9;
constexpr int16_t kPadFindPage = 11;
constexpr int16_t kOrderChoicePage = 15;
constexpr int16_t kOrderPadStart = 19;
constexpr int16_t kPadWindowStart = 29;
constexpr int32_t kOrderChoiceFirst = 1520;
constexpr int32_t kPadChoiceFirst = 1130;
constexpr int kChoiceRows = 25;
constexpr int kChoiceTailCleared = 51;
constexpr int16_t kPageFromKey = 1;        // readMaster_keypage: field 18 of the key just touched
constexpr int16_t kPageFromDepartment = 3; // readMaster_keypage: g_department_touchpad

// The component list's row (dynamic array 11): the amount, then the choice text.
constexpr int kComponentAmountBytes = 64;
constexpr int kComponentTextBytes = 256;

constexpr int kMaxFindResults = 300;
constexpr int32_t kLastLineToAdd = 198;
constexpr int16_t kOrderActive = 1;

std::string& key(int field) {
    return g_array_A[size_t(field)];
}

int key_int(int field) {
    return text_int(key(field));
}

void clear_colour_overrides(int window) {
    if (window < 0 || window >= int(gtkcolor_A.size())) return;
    gtkcolor_A[size_t(window)] = 0;
    gTKTextColor_A[size_t(window)] = 0;
}

// Non-zero key and text colours of the key become the window's colour overrides.
void take_key_colours(int window) {
    if (window < 0 || window >= int(gtkcolor_A.size())) return;
    if (key_int(kKeyColour) != 0) gtkcolor_A[size_t(window)] = key_int(kKeyColour);
    if (key_int(kKeyTextColour) != 0) gTKTextColor_A[size_t(window)] = key_int(kKeyTextColour);
}

void set_order_field(int field, const std::string& text) {
    set_field_cell(field, kSalesOrderTab, text);
}

// A redraw of the window the key was touched in.
void redraw_touched(int16_t origin) {
    if (origin == kTouchFromPadWindow)
        TouchPad();
    else
        gWR = 1;
}

// The key cannot be sold: it shows red with " -NA" on the next draw.
void not_available(int32_t key_cell, int16_t origin) {
    g_productNA = int16_t(key_cell);
    makebeep();
    redraw_touched(origin);
}

// ---- find-all keys ----------------------------------------------------------------------------

// True when the key was a find-all key (its results now fill a page).
bool find_all(int16_t origin) {
    if (key(kKeyFindText).size() < 2) return false;
    const int type = g_keypadtype;
    const std::string text = key(kKeyFindText);
    if (type == kOrderFindAllKey) {
        g_department_touchpad = g_keypad_page = kOrderFindPage;
        g_suppresslist = 1;
        g_startkeypad = kOrderPadStart;
        if (origin == kTouchFromOrderWindow) take_key_colours(kSellingWindow);
        gFindAll = findall(1, text, kMaxFindResults);
        gTPoffset = 0;
        if (origin == kTouchFromOrderWindow) {
            readMaster_keypage(0, kPageFromDepartment);
            set_order_field(kOrderPageTitleField, text);
        } else {
            g_startkeypad = kPadWindowStart;
        }
        return true;
    }
    if (type == kPadFindAllKey) {
        g_startkeypad = kPadWindowStart;
        g_department_touchpad = g_keypad_page = kPadFindPage;
        set_order_field(kOrderPageTitleField, text);
        take_key_colours(kTouchPadWindow);
        gFindAll = findall(1, text, kMaxFindResults);
        gTPoffset = 0;
        TouchPad();
        return true;
    }
    return false;
}

// ---- prices of open-item keys ----------------------------------------------------------------

// Price of level 1-4 falls back to the next lower price that is not 0; any other level is price 1.
double level_price(int level) {
    int field = kKeyPrice1;
    if (level >= 1 && level <= 4) field = kKeyPrice1 + level - 1;
    for (; field > kKeyPrice1; --field)
        if (!money_is_zero(text_value(key(field)))) break;
    return text_value(key(field));
}

bool percentage_level(int level) {
    return level >= 5 && level <= 99;
}

// ---- open-item keys ---------------------------------------------------------------------------

void sell_open_item(int32_t entry) {
    g_touchpad_info = 1;
    g_askquantity_once = 0;
    g_click_to_add = 1;
    CFIndexClear(kRecordList);
    g_itemdescription = key(kKeyCaption);

    const int level = g_customer_discount_level;
    if (percentage_level(level)) g_itemdiscount = format_number("###", level);
    g_itemunitprice = format_number(g_dollar, level_price(level));
    g_itemextprice = g_itemunitprice;
    g_salesaccount = key(kKeySalesAccount);
    g_department = key(kKeyDepartment);
    g_tax_item_rate = format_number("##", key_int(kKeyTaxRate));
    g_original_price = key(kKeyOriginalPrice);
    g_useritemdescription.clear();
    g_array_A[kSpokenSlot] = key(kKeySpoken);

    if (g_keypadtype == kOpenItemKey) {
        g_askquantity_once = 1;
        g_itemqty.clear();
        g_nocombine = 1;
        g_itemid = key(kKeyOpenItemId);
        if (key_int(kKeyPageOrQuantity) != 0) g_itemqty = key(kKeyPageOrQuantity);
        // The choice lines print where the choice item itself prints.
        CFIndexSet(kRecordList, kItemDestination, g_array_A[kChoiceDestinationSlot]);
    }

    int32_t passed = entry;
    if (upper_text(key(kKeyFindText)) == "DIVIDER") {
        CFIndexSet(kRecordList, kItemDestination, "====");
        g_itemid = "=";
        g_itemdescription += format_number("##", g_persons + 1);
        if (first_divider() == 0) {
            g_line_selected_A[1] = 1;
            passed = 1;
        }
    }
    build_transaction(passed, 0);
}

// ---- choice pages -----------------------------------------------------------------------------

// The choices of the choice item just sold become keys of a page, from its first entry on.
void choice_page(int16_t origin, const std::string& item_id, const std::string& description) {
    g_array_A[kChoiceDestinationSlot] = CFIndexGet(kRecordList, kItemDestination);
    const int front = gactiveWnd;
    int32_t first = int32_t(g_department_touchpad) * 100;
    if (front == kSellingWindow) {
        g_department_touchpad = g_keypad_page = kOrderChoicePage;
        g_suppresslist = 1;
        g_startkeypad = kOrderPadStart;
        first = kOrderChoiceFirst;
    } else if (front == kTouchPadWindow) {
        g_department_touchpad = g_keypad_page = kPadFindPage;
        first = kPadChoiceFirst;
    }
    const bool modifier_choices = g_itemoptions_A[kOptionSpecial] == 8;
    store_components(kRecordList);

    const int level = g_customer_discount_level;
    int32_t next = first;
    for (int row = 1; row <= kChoiceRows; ++row) {
        std::string text, amount_text;
        if (const uint8_t* r = dyn_peek(kKitComponentsArray, row)) {
            amount_text = get_fixed_text(r, kComponentAmountBytes);
            text = get_fixed_text(r + kComponentAmountBytes, kComponentTextBytes);
        }
        for (int k = 1; k <= kKeyFields; ++k)
            key(k).clear();
        double amount = text_value(amount_text);
        if (level > 4) {
            amount = RoundDecimalPlaces(amount - amount * level / 100, g_round_decimals);
            g_itemdiscount = std::to_string(level);
        }
        key(kKeyCaption) = text;
        key(kKeyPrice1) = amount_text.empty() ? std::string() : format_number(g_dollar, amount);
        key(kKeyOpenItemId) = item_id;
        key(kKeyType) = std::to_string(kOpenItemKey);
        if (!money_is_zero(amount)) key(kKeyPageOrQuantity) = "1";
        if (modifier_choices) {
            key(kKeyId) = item_id;
            key(kKeyType) = std::to_string(kModifierChoiceKey);
        }
        if (key(kKeyCaption).size() <= 2) continue;
        std::string joined;
        for (int k = 1; k <= kKeyFields; ++k)
            joined += key(k) + "\t";
        CFOverlaySet(kTouchKeyList, next++, joined); // over the stored keys, never into them
    }
    for (int k = 0; k < kChoiceTailCleared; ++k)
        CFOverlaySet(kTouchKeyList, next + k, "");
    gTPoffset = 0;
    gFindAll = next - int32_t(g_department_touchpad) * 100;

    if (origin == kTouchFromPadWindow || front == kTouchPadWindow) {
        g_keypad_page = g_department_touchpad;
        TouchPad();
        if (gAT == kSalesOrderTab) print_window(int16_t(kSellingWindow));
        platform::select_window(kTouchPadWindow);
    } else {
        g_itemjustadded = 0;
        readMaster_keypage(0, kPageFromDepartment);
        set_order_field(kOrderPageTitleField, description);
    }
}

// ---- keys with an item record -----------------------------------------------------------------

void sell_item(int32_t row, int32_t entry, int32_t key_cell, int16_t origin) {
    take_key_colours(origin == kTouchFromPadWindow ? kTouchPadWindow : kSellingWindow);
    // The record fills string list 4 and the field buffer: keep what the key still needs.
    const std::string caption = key(kKeyCaption);
    const std::string spoken = key(kKeySpoken);
    if (extract_from_file(row, 1) != 0) return;
    itemoptions(kRecordList);
    if (g_itemoptions_A[kOptionUnavailable] == 1) {
        not_available(key_cell, origin);
        return;
    }
    const std::string item_id = CFIndexGet(kRecordList, 1);
    const std::string description = CFIndexGet(kRecordList, kItemDescription);
    if (g_keypadtype == kAskingItemKey && description.empty()) {
        g_askquantity_once = 22;
        g_smallentry = 1;
        g_element_modify = entry;
        g_nocombine = 1;
        queue_command(kCommandPricePrompt);
        return;
    }
    if (gSM == 0 && upper_text(CFIndexGet(kRecordList, kItemKind)) == "KIT") {
        g_temp_talk = 1;
        SaySomething(spoken.empty() ? CFIndexGet(kRecordList, kItemSpoken) : spoken);
        queue_command(kKitToOrderCommand);
        return;
    }
    g_touchpad_info = 1;
    g_askquantity_once = 0;
    g_click_to_add = 1;
    g_useritemdescription.clear();
    const int level = g_customer_discount_level;
    if (percentage_level(level)) g_itemdiscount = format_number("###", level);

    // Adding the line clears the level, so it is kept for the choice page.
    const int mod_level = g_product_mod_level;
    int32_t handed_row = row;
    if (mod_level == kModifierChoice) {
        g_itemoptions_A[kOptionChoice] = 0;
        g_array_A[kModifierTextSlot] = caption;
        g_product_modifier = kModifierChoice;
    } else if (mod_level == kModifierItem) {
        g_array_A[kModifierTextSlot] = description + " " + caption;
        g_product_modifier = kModifierItem;
        handed_row = 0;
    }

    const int choice = g_itemoptions_A[kOptionChoice];
    const bool choices_only = g_itemoptions_A[kOptionSpecial] == 8;
    if (choice == 0) {
        build_transaction(handed_row, 1);
    } else if (choice == 1) {
        g_nocombine = 1;
        if (!choices_only) build_transaction(handed_row, 1);
    }
    if (choice == 1 && mod_level == 0)
        choice_page(origin, item_id, description);
    else
        set_order_field(kOrderQuantityField, g_itemqty);
}

// ---- item keys --------------------------------------------------------------------------------

void item_key(int32_t entry, int32_t key_cell, int16_t origin) {
    if (key(kKeyCaption).empty()) return;
    g_return_to_main = 1;
    if (entry < 1 || g_next_item_to_add > kLastLineToAdd) {
        it_is_posted();
        return;
    }
    if (find_all(origin)) return;
    if (key_int(kKeyNotAvailable) > 0) {
        not_available(key_cell, origin);
        return;
    }
    if (origin == kTouchFromOrderWindow && g_orderstatus != kOrderActive) {
        g_touchpad_hitrect = entry;
        queue_command(kTouchKeyNewOrderCommand);
        return;
    }

    g_tp_itemid = g_itemid = key(kKeyId);
    if (g_itemid.empty() && g_tp_description.size() > 1)
        g_itemid = g_prefstring_A[kPrefDefaultItemId];
    g_tp_description = key(kKeyCaption);
    g_tp_price = key(kKeyPrice1);
    g_tp_voicedescription = key(kKeySpoken);
    g_array_A[kPictureNameSlot] = key(kKeyPicture);
    const int level = key_int(kKeyType) - 1;
    g_product_mod_level = int16_t(level >= 0 && level <= kHighestModifierLevel ? level : 0);

    const std::string& preset = key(kKeyPageOrQuantity);
    if (!preset.empty())
        g_itemqty = text_value(preset) == 0 ? std::string() : preset;
    else if (text_value(g_itemqty) == 0)
        g_itemqty = format_number(g_qtyformat, 1);

    const int32_t row = IndexFind(1, 1, g_itemid);
    if (row > 0 && g_keypadtype != kOpenItemKey) {
        sell_item(row, entry, key_cell, origin);
        return;
    }

    // Open-item keys, and keys whose item is not found.
    g_product_modifier = 0;
    if (!key(kKeyId).empty()) {
        const std::string id = key(kKeyId);
        for (int k = 1; k <= 100; ++k)
            g_array_A[size_t(k)].clear();
        CFIndexClear(kRecordList);
        message("TouchKey " + id + " not found ", int16_t(gactiveWnd), 0);
        g_itemid.clear();
        g_touchpad_info = 0;
        return;
    }
    g_itemid.clear();
    g_touchpad_info = 0;
    if (g_keypadtype != kOpenItemKey) return;
    sell_open_item(entry);
}

// ---- category keys ----------------------------------------------------------------------------

void category_key() {
    if (gLM == 1) return; // layout mode: the key is being designed, not used
    g_suppresslist = 1;
    if (key(kKeyCaption).empty()) return;
    const std::string word = upper_text(key(kKeyId));
    if (word == "VIEWLOCATION" || word == "SETLOCATION") return;
    readMaster_keypage(0, kPageFromKey); // the key's page in the order window's pad
    set_order_field(kOrderPageTitleField, key(kKeyCaption));
}

// The entry format of the touched cell, on the layer the touch was tested against.
int touched_format(int32_t cell, int16_t origin) {
    const bool pad = origin == kTouchFromPadWindow || gTPClicked == 1;
    const int layer = pad ? kTouchPadWindowLayer : kOrderControlsLayer;
    if (cell < 0 || cell >= kLayoutCells) return 0;
    return wfield_at(int(cell), kEntryFormatRow, layer);
}

} // namespace

int click_to_add(int32_t key_number, int16_t origin) {
    if (g_assign_keypad != 0) { // a key is being assigned in the editor
        makebeep();
        gWR = 1;
        return 0;
    }
    g_itemread = 0;
    if (g_showmessage != 0) fadewindow(0);
    if (origin != kTouchFromPadWindow) platform::set_port_window(kSellingWindow);
    gactiveWnd = platform::front_window();

    int32_t entry = key_number;
    int format = kItemFormat;
    const bool designed = origin == kTouchFromOrderWindow && gTPClicked != 1;
    if (origin != kTouchReplayed) {
        format = touched_format(key_number, origin);
        g_touchpad_hitrect = 0;
        if (origin == kTouchFromOrderWindow && gTPClicked == 1) {
            if (g_keypad_page == 0) g_keypad_page = 1;
            entry = key_number + gTPoffset + int32_t(g_keypad_page) * 100;
        } else if (origin == kTouchFromPadWindow && g_keypad_page != 0) {
            entry = key_number + int32_t(g_keypad_page) * 100;
        } else {
            if (designed) g_keypad_page = 0;
            clear_colour_overrides(gactiveWnd);
        }
    }

    g_keypadtype = 0;
    const std::string& stored = CFIndexGet(kTouchKeyList, entry);
    if (stored.size() >= 2) {
        g_change_record = 0;
        extract(entry, kTouchKeyList);
        g_keypadtype = int16_t(key_int(kKeyType));
        g_department = key(kKeyDepartment);
        if (origin != kTouchReplayed) {
            if (run_command_key()) return 0;
            format = g_keypadtype == kCategoryKey ? kCategoryFormat : kItemFormat;
        }
    } else {
        for (int k = 1; k <= kKeyFields; ++k)
            key(k).clear();
    }

    if (designed) {
        g_keypad_page = 0;
        if (g_keypadtype == kCategoryKey) {
            g_department_touchpad = int16_t(key_int(kKeyPageOrQuantity));
            readMaster_keypage(0, kPageFromKey);
        } else {
            item_key(entry, key_number, origin);
        }
        return 0;
    }
    switch (format) {
    case kColourResetFormat:
        clear_colour_overrides(gTKWindow);
        g_suppresslist = 1;
        break;
    case kCategoryFormat:
        category_key();
        break;
    case kItemFormat:
        item_key(entry, key_number, origin);
        break;
    default:
        break;
    }
    return 0;
}
