// Command keys (see command_keys.h).
//
// The words are tried in a fixed order. "TICKET", "ALLTABLES" and "ALLCATEGORY" end the touch
// whatever they did; every other word acts only when its condition holds, and a word whose
// condition fails leaves the key to the item path (so "FASTPAY" with no open order starts one
// and then reports the word as an unknown item). "VIEWLOCATION" and "SETLOCATION" count as
// handled even outside table service, and "MODIFIER KEY" always ends the touch.
#include "touchkeys/command_keys.h"

#include "common/alerts.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/loop_requests.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "layout/layout_state.h"
#include "layout/remote_printing.h"
#include "orders/line_repricing.h"
#include "orders/order_entry.h"
#include "orders/order_numbers.h"
#include "orders/order_scrolling.h"
#include "orders/order_window_redraw.h"
#include "platform/app.h"
#include "setup/preferences_window.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "touchkeys/category_pages.h"
#include "touchkeys/keypad_file.h"
#include "touchkeys/pad_setup.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

namespace {

// Key fields.
constexpr int kKeyWord = 1;
constexpr int kKeyAmount = 3;     // discount fraction, fast-pay amount
constexpr int kKeyTicketFile = 4; // order file of a "TICKET" key
constexpr int kKeySpoken = 17;    // spoken text of "MODIFIER KEY"
constexpr int kModifierTextSlot = 401;
constexpr int kOrderDiscountLevelField = 14; // order field: 1-4 a price level, 5-99 a percentage

// Result pages the words fill, and the entry offset below their first key.
constexpr int16_t kTablesPage = 14;
constexpr int16_t kCategoriesPage = 12;
constexpr int16_t kOrderPadStart = 19;
constexpr int16_t kPageFromDepartment = 3; // readMaster_keypage: the page in g_department_touchpad

constexpr int16_t kOrderActive = 1;
constexpr int16_t kOrderPosted = 2;
constexpr int16_t kLowestDiscountPercent = 5;
constexpr int16_t kHighestDiscountPercent = 99;

// Remote receipt forms of remote printers 3-5.
constexpr int16_t kRemoteForm3 = 4;
constexpr int16_t kRemoteForm4 = 6;
constexpr int16_t kRemoteForm5 = 7;

bool order_active() {
    return g_orderstatus == kOrderActive;
}

// "TICKET": the order file named by field 4, from the active-orders folder only. The name goes
// through the one name-to-path step, so it can never leave that folder; a file that is not there
// leaves the order on screen as it is (opening it would void the open order first).
void open_ticket() {
    const std::string name = g_array_A[kKeyTicketFile];
    if (name.empty()) return;
    std::string path;
    if (folder_file_path(kActiveOrdersFolder, name, path) != 0) return;
    if (OrderByFilename(name, kActiveOrdersFolder) != 0) return;
    gAT = kSalesOrderTab;
    print_window(int16_t(kSellingWindow));
}

void open_result_page(int16_t page) {
    g_department_touchpad = page;
    g_keypad_page = page;
    g_suppresslist = 1;
    g_startkeypad = kOrderPadStart;
}

// "KEYPAD1"-"KEYPAD6": string list 8 becomes keypad file n; the page shown stays the same.
void switch_keypad(int n) {
    // This station's unsaved keys are saved first; a missing file leaves the pad's keys empty.
    (void)load_keypad(n);
    gWR = 1;
}

void set_discount_level() {
    const int16_t percent = discount_percent(g_array_A[kKeyAmount]);
    if (percent == 0) {
        message("Discount must be 5 to 99 %", int16_t(gactiveWnd), 0);
        return;
    }
    g_preferenceset = 0;
    // The lines take the same whole percent the order's level shows.
    g_discountamount = percent / 100.0;
    g_qty_change = 3;
    set_field_cell(kOrderDiscountLevelField, kSalesOrderTab, number_text(percent));
    g_update_order = 1;
    queue_command(kSaveOrderRecordCommand, 1);
}

void line_clipboard(int16_t item) {
    if (is_a_line_selected() > 0)
        queue_command(kEditMenu, item);
    else
        show_nothing_selected();
}

void arm_modifier() {
    gLastModifierTick = platform::tick_count() + kModifierKeyTicks;
    g_product_modifier = g_product_mod_level;
    g_array_A[kModifierTextSlot] = g_tp_description;
    SaySomething(g_array_A[kKeySpoken]);
}

struct Word {
    const char* word;
    bool needs_active_order;
    void (*act)();
};

// Tried in this order; the condition is checked before the action.
const Word kWords[] = {
    {"SCROLLUP", false, [] { ScrollKeyPad(0); }},
    {"SCROLLDOWN", false, [] { ScrollKeyPad(1); }},
    {"PRINTER3", false, [] { PrintRemote(0, kRemoteForm3); }},
    {"PRINTER4", false, [] { PrintRemote(0, kRemoteForm4); }},
    {"PRINTER5", false, [] { PrintRemote(0, kRemoteForm5); }},
    {"DISCOUNT%", true, set_discount_level},
    {"COPYITEM", true, [] { line_clipboard(kEditCopy); }},
    {"CUTITEM", true, [] { line_clipboard(kEditCut); }},
    {"PASTEITEM", true, [] { queue_command(kEditMenu, kEditPaste); }},
    {"HIDEORDER", false, [] { queue_command(kSpecialMenu, kSpecialHideOrder); }},
    {"KEYPAD2", false, [] { switch_keypad(2); }},
    {"KEYPAD1", false, [] { switch_keypad(1); }},
    {"KEYPAD3", false, [] { switch_keypad(3); }},
    {"KEYPAD4", false, [] { switch_keypad(4); }},
    {"KEYPAD5", false, [] { switch_keypad(5); }},
    {"KEYPAD6", false, [] { switch_keypad(6); }},
    {"DISCOUNT2", false,
     [] {
         g_discount = 2;
         queue_command(kCommandMenu, kCommandNewOrder);
     }},
    {"DISCOUNT3", false,
     [] {
         g_discount = 3;
         queue_command(kCommandMenu, kCommandNewOrder);
     }},
    {"DISCOUNT4", false,
     [] {
         g_discount = 4;
         queue_command(kCommandMenu, kCommandNewOrder);
     }},
    {"VIEWLOCATION", false,
     [] {
         if (g_bistal == 0) return;
         g_readorderlocation = 1;
         queue_command(kSeatingTabCommand);
     }},
    {"SETLOCATION", false,
     [] {
         if (g_bistal == 0) return;
         if (g_orderstatus == kOrderPosted) {
             makebeep();
         } else if (g_orderstatus == kOrderActive) {
             g_readorderlocation = 0;
             queue_command(kSeatingTabCommand);
         }
     }},
    {"FAST PAY", true,
     [] {
         g_tp_price = g_array_A[kKeyAmount];
         queue_command(kFastPayCommand);
     }},
    {"FASTPAY", true,
     [] {
         g_tp_price = g_array_A[kKeyAmount];
         queue_command(kFastPayCommand);
     }},
    {"MODIFIER KEY", false, arm_modifier},
};

} // namespace

int16_t discount_percent(const std::string& fraction) {
    const double percent = RoundDecimalPlaces(text_value(fraction) * 100, 0);
    if (percent < kLowestDiscountPercent || percent > kHighestDiscountPercent) return 0;
    return int16_t(percent);
}

bool run_command_key() {
    const std::string word = upper_text(g_array_A[kKeyWord]);
    if (word == "TICKET") {
        open_ticket();
        return true;
    }
    if (word == "ALLTABLES") {
        open_result_page(kTablesPage);
        FindAllTables("", kTablesPage, kOrderPadStart);
        readMaster_keypage(0, kPageFromDepartment);
        return true;
    }
    if (word == "ALLCATEGORY") {
        open_result_page(kCategoriesPage);
        FindAllCategory("", kCategoriesPage, kOrderPadStart);
        readMaster_keypage(0, kPageFromDepartment);
        return true;
    }
    for (const Word& w : kWords) {
        if (word != w.word) continue;
        if (w.needs_active_order && !order_active()) return false;
        w.act();
        return true;
    }
    return false;
}
