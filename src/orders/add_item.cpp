// Adding an item to the open order (build_transaction).
#include "orders/add_item.h"

#include "common/alerts.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/loop_requests.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/order_lines.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/sheets.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "drawer/serial_devices.h"
#include "exchange/kiosk_link.h"
#include "exchange/kiosk_orders.h"
#include "layout/print_filter.h"
#include "orders/amount_requests.h"
#include "orders/item_price.h"
#include "orders/line_record.h"
#include "orders/line_routines.h"
#include "orders/order_numbers.h"
#include "orders/order_window_redraw.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/menus.h"
#include "platform/timers.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/tab_import.h"
#include "tender/card_processing.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kItemList = 4;
// A record made at the sale is built in this list, while the item being sold is read from
// kItemList.
constexpr int kNewItemList = 0;

// Item record fields.
constexpr int kItemId = 1;
constexpr int kItemDescription = 2;
constexpr int kItemPrice1 = 3;
constexpr int kItemPrice2 = 4;
constexpr int kItemSalesAccount = 7;
constexpr int kItemTaxRate = 8;
constexpr int kItemStock = 9;
constexpr int kItemDepartment = 13;
constexpr int kItemClass = 15;
constexpr int kItemOrigin = 16;
constexpr int kItemPrintDestination = 25;
constexpr int kItemPicture = 39;
constexpr int kItemCreated = 70;
constexpr int kItemGiftCardType = 321;

// Field-buffer slots.
constexpr int kKeyChoiceIdSlot = 28;
constexpr int kKeyTypeSlot = 29;
constexpr int kSpokenSlot = 45;
constexpr int kChoiceDestinationSlot = 609;

constexpr int kOptionRequestInfo = 7;
constexpr int kChoiceKeyType = 11;
constexpr size_t kSpokenChars = 50;
constexpr size_t kPoleIdChars = 11;
constexpr double kNotePause = 0.05; // seconds before the confirmation note

bool quantity_is_one() {
    return text_value(g_itemqty) == 1;
}

bool pref_on(int n) {
    return g_pref_A[size_t(n)] != 0;
}

// Step 1: carriage returns become blanks and trailing blanks go.
void tidy_current_item() {
    g_itemdescription = strip_return(g_itemdescription);
    g_itemunitprice = strip_return(g_itemunitprice);
    g_useritemdescription = strip_return(g_useritemdescription);
    g_itemqty = strip_return(g_itemqty);
}

void refuse_line() {
    g_sheet_alert = kSheetLineLimit;
    DoSheetAlert(int16_t(gactiveWnd), "Maximum items to add has been reached",
                 " No more items can be added to the order.", 2, false, false);
}

// Step 3: an unknown item typed at the counter becomes an item record. False when the
// description must be asked for first.
bool make_item_at_sale() {
    // Returns false only for an id without a description; the id stays in g_itemid for the next
    // call. An empty id returns true and makes no record.
    g_itemid = rtrim(g_itemid);
    if (g_itemdescription.empty() && !g_itemid.empty()) {
        queue_command(kCommandDescriptionPrompt);
        return false;
    }
    std::string path;
    // A result other than 0 is taken to mean that the id has no record yet, so an existing item is
    // not overwritten.
    if (!g_itemid.empty() && folder_file_path(kItemFolder, g_itemid, path) != 0) {
        CFIndexClear(kNewItemList);
        // The item list is emptied as well, so that picture_of_item and the later field reads do
        // not pick up the item sold before.
        CFIndexClear(kItemList);
        std::string key = upper_text(g_itemid);
        CFIndexSet(kNewItemList, kItemId, key);
        CFIndexSet(kNewItemList, kItemDescription, g_itemdescription);
        CFIndexSet(kNewItemList, kItemPrice1, g_itemunitprice);
        CFIndexSet(kNewItemList, kItemTaxRate, g_tax_item_rate);
        if (gSM == 0) {
            CFIndexSet(kNewItemList, kItemStock, g_itemqty);
            CFIndexSet(kNewItemList, kItemOrigin, "Entered at Sale");
        }
        CFIndexSet(kNewItemList, kItemCreated, localdate(0));
        CFIndexSet(kNewItemList, kItemClass, "Inventory");
        if (save_list(kNewItemList, key, kItemFolder) != 0)
            platform::console_line("The item \"" + key + "\" made at sale could not be saved.");
        g_index_change_A[1] = 1;
    }
    return true;
}

// Mode 1: the item record of an item-index row. A row that cannot be read is an item with no
// kind and no fields (never the record another item left in memory).
void read_item_row(int32_t index) {
    // When g_itemread is not 0, the fields already in memory stand. complete_add sets it back to
    // 0, so the next item is read afresh.
    if (g_itemread != 0) return;
    if (extract_from_file(index, 1) != 0) {
        CFIndexClear(kItemList);
        for (int k = 1; k <= 100; ++k)
            g_array_A[size_t(k)].clear();
    }
}

// Judges the name by its last three characters in any case: "cup.jpg" gives JPG and is returned as
// stored. A name under three characters or with another ending gives an empty text.
std::string picture_of_item() {
    std::string name = rtrim(CFIndexGet(kItemList, kItemPicture));
    std::string kind = name.size() >= 3 ? upper_text(name.substr(name.size() - 3)) : "";
    if (kind == "JPG" || kind == "PDF" || kind == "PNG" || kind == "GIF") return name;
    return {};
}

// Step 7.2: the first prompt the item needs, or 0.
int16_t prompt_needed(const std::string& kind) {
    // The tests run in order and the first match wins. A value other than 0 means that a prompt
    // was already answered; without this return the second call would ask again.
    if (g_askquantity_once != 0) return 0;
    bool ask_quantity_pref = pref_on(kPrefAskQuantity);
    // A quantity other than 1 counts as already given, so a scale item with 2.5 is not asked for
    // its weight. With the ask-quantity preference on, the weight and time prompts are passed over
    // and the quantity test at the end may apply.
    if (kind == "SCALE" && !ask_quantity_pref && quantity_is_one()) return kCommandWeightPrompt;
    if (kind == "TIME" && !ask_quantity_pref && quantity_is_one()) return kCommandTimePrompt;
    if (kind == "S/N" || kind == "USER" || g_itemoptions_A[kOptionRequestInfo] == 1)
        return kCommandInformationPrompt;
    // The user description doubles as the sign that the gift card prompt was answered. Price and
    // transaction type are stored before the return, because the call ends here and the prompt
    // works from what is left in place.
    if (upper_text(CFIndexGet(kItemList, kItemClass)) == "GIFT CARD" &&
        g_useritemdescription.empty()) {
        g_itemunitprice = CFIndexGet(kItemList, kItemPrice1);
        gcTransType = CFIndexGet(kItemList, kItemGiftCardType);
        return kCommandGiftCardPrompt;
    }
    if (g_click_to_add != 0 && quantity_is_one() && ask_quantity_pref)
        return kCommandQuantityPrompt;
    return 0;
}

bool priced_by_rule(const std::string& kind) {
    return kind == "FREE" || kind == "PROMO" || kind == "DISCOUNT";
}

// Step 7.3: a touched key whose item has no price asks for one.
bool price_prompt_needed(const std::string& kind) {
    // Only a new touch with keypad type 1 can ask here. Items of the kinds priced by rule may
    // stand at zero, so they are left out.
    if (priced_by_rule(kind) || g_askquantity_once != 0 || g_keypadtype != 1 || g_click_to_add == 0)
        return false;
    if (pref_on(kPrefConfirmPrice)) return true;
    // One price other than zero among price 1, the touch key's price and price 2 is enough to go
    // on without asking.
    return money_is_zero(text_value(CFIndexGet(kItemList, kItemPrice1))) &&
           money_is_zero(text_value(g_tp_price)) &&
           money_is_zero(text_value(CFIndexGet(kItemList, kItemPrice2)));
}

// Prepares the call that follows the answer: the 6 keeps prompt_needed and price_prompt_needed
// quiet, and g_nocombine gives the item with its typed price a line of its own.
void ask_price(int32_t index) {
    queue_command(kCommandPricePrompt);
    g_askquantity_once = 6;
    g_element_modify = index;
    g_nocombine = 1;
}

// Step 8: the first line of the same item at the same unit price; 0 when none may be combined.
int32_t equal_line() {
    // Compares the current item with each stored line from the top. The unit price must be set
    // before the call, since it is half of the match.
    for (int32_t line = 1; line <= g_next_item_to_add && line <= kLastLine; ++line) {
        extract2(line, g_invoice_array);
        if (g_array2_A[kLineItemId] != g_itemid) continue;
        // A line already sent to the kitchen stays as sent: more of it goes on a line of its
        // own, so the next ticket asks for just what was added.
        if (line_sent(int16_t(line))) continue;
        if (!money_equal(text_value(g_array2_A[kLineUnitPrice]), text_value(g_itemunitprice)))
            continue;
        // A fractional quantity is not combined: 1.5 truncates to 1 and differs, while 2 stays 2
        // and passes. This ends the search at the first match instead of trying later lines.
        double quantity = text_value(g_itemqty);
        if (quantity != std::trunc(quantity) || g_change_record != 0) return 0;
        return line;
    }
    return 0;
}

// Step 11: the confirmation note after a short pause, or the spoken description.
void confirm_line() {
    auto note_after_pause = [] {
        if (!pref_on(kPrefConfirmationSound)) return;
        platform::start_timer(kNotePause, 0, [] { playanote(); });
    };
    // Speech needs the preference and a text of at least three characters; otherwise the note is
    // tried. When g_spokendescription is already 1, neither is heard.
    if (!pref_on(kPrefVoiceFeedback) || g_array_A[kSpokenSlot].size() < 3) {
        note_after_pause();
    } else if (g_spokendescription == 0) {
        SaySomething(g_array_A[kSpokenSlot].substr(0, kSpokenChars));
    }
}

// Step 15: the new line's place. Lines from it move down one with their companions.
int32_t insertion_point(int32_t line) {
    for (int32_t i = 1; i <= kLastLine && i <= g_next_item_to_add; ++i) {
        if (g_line_selected_A[size_t(i)] <= 0) continue;
        g_line_selected_A[size_t(i)] = 0;
        line = (i == 1 && g_doVUSK == 0) ? 1 : i + 1;
        if (line <= kLastLine) {
            for (int32_t n = kLastLine - 1; n >= line; --n) {
                CFIndexSet(g_invoice_array, n + 1, CFIndexGet(g_invoice_array, n));
                CFIndexSet(g_invoice_array, kCompanionEntry + n + 1,
                           CFIndexGet(g_invoice_array, kCompanionEntry + n));
            }
        }
        break;
    }
    return line;
}

void show_on_pole() {
    if (g_pref_A[kPrefDisplayPole] != 1 && g_pref_A[kPrefDisplayPole] != 2) return;
    print_display_pole(g_itemdescription, 3);
    std::string id = g_itemid.substr(0, kPoleIdChars);
    // Pads or cuts the id to 11 characters so that the colon and the price keep their column:
    // "AB12" gets seven blanks.
    id.resize(kPoleIdChars, ' ');
    print_display_pole(id + ":" + format_number("$####.##", text_value(g_itemextprice)), 1);
}

// Closes a finished add. It must come last, because it clears g_change_record, g_itemqty and other
// values that build_transaction reads until then, and it needs the line count already raised.
void complete_add(int32_t index) {
    g_update_order = 1;
    g_addingitems = 1;
    g_last_record_A[1] = index;
    g_transaction_processed = 1;
    // Scrolls just far enough to show the last line. With 12 lines shown and a start of 0, a next
    // line of 13 leaves the start alone; 14 exceeds 13 and moves it to 2.
    if (g_start_line + g_next_item_to_add > g_max_lines + 1)
        g_start_line = int16_t(std::max<int32_t>(0, g_next_item_to_add - g_max_lines));
    CFIndexSet(g_invoice_array, 601, "");
    if (g_department_touchpad != 9 && g_department_touchpad != 11 && g_department_touchpad != 15) {
        gtkcolor_A[1] = 0;
        gTKTextColor_A[1] = 0;
    }
    g_keypadtype = 0;
    g_change_record = 0;
    g_orderstarted = 0;
    g_askquantity_once = 0;
    g_touchpad_info = 0;
    g_click_to_add = 0;
    g_itemread = 0;
    g_useritemdescription.clear();
    g_itemdiscount.clear();
    // prompt_needed takes a quantity of 1 as not yet given, so the next item depends on this
    // reset.
    g_itemqty = "1";
    gWR = 1;
    g_line_just_written = 1;
    if (g_resumeadding == 1) {
        queue_command(kCommandContinueAdding);
        g_resumeadding = 0;
    }
    platform::menu_item_enable(3, 9, true); // "Delete Last Item"
}

} // namespace

// Works through globals and returns 0 on every path, so the caller cannot tell a finished add from
// a refused or prompting one by the result. Each return before complete_add leaves the order lines
// as they were, and the prompting ones keep the current item so that a later call can go on from
// it.
int build_transaction(int32_t index, int32_t mode) {
    g_snapback_order = g_ordernumber;
    tidy_current_item();

    // Tested before make_item_at_sale, so a refused add leaves no new item record behind.
    if (g_next_item_to_add >= kRefusedLine) {
        refuse_line();
        return 0;
    }
    if (g_add_itemonthefly == 1) {
        // The flag is cleared whatever the outcome, so it covers one call only; whoever answers
        // the description prompt must set it again to have the record made.
        bool go_on = make_item_at_sale();
        g_add_itemonthefly = 0;
        if (!go_on) return 0;
    }
    if (g_orderstatus != 1) {
        noOrder();
        return 0;
    }
    g_askprice = 0;
    g_start_new_order = 0;
    if (g_next_item_to_add < 1) g_next_item_to_add = 1;

    // Step 6: the item.
    if (mode == 5) g_found_item = 0;
    if (mode == 1) {
        read_item_row(index);
        g_itemid = g_array_A[kItemId];
        g_found_item = g_additems_to_order != 0 ? 0 : 1;
        // A kit puts no line on the order itself. The queued command takes over, and the call ends
        // before any prompt or price work. Setting g_spokendescription keeps confirm_line from
        // speaking again.
        if (gSM == 0 && item_kind() == "KIT") {
            g_temp_talk = 1;
            const std::string& spoken = g_array_A[kSpokenSlot];
            if (spoken.size() < 3) {
                SaySomething("Kit Item");
            } else {
                SaySomething(spoken.substr(0, kSpokenChars));
                g_spokendescription = 1;
            }
            gAT = kSalesOrderTab;
            queue_command(kCommandKitToOrder);
            g_itemid = g_array_A[kItemId];
            return 0;
        }
    }
    // Picture and kind are taken after the mode 1 read, since the picture comes from the item list
    // that the read fills.
    g_picture_name = picture_of_item();
    std::string kind = item_kind();

    // Step 7: prompts, only for a new line.
    bool new_line = g_change_record == 0;
    // Rewriting a line skips all prompts. For a new line the row is stored first, so that the
    // prompt's window knows which item it is about.
    if (new_line) {
        g_element_modify = index;
        if (int16_t prompt = prompt_needed(kind); prompt != 0) {
            queue_command(prompt);
            return 0;
        }
        if (price_prompt_needed(kind)) {
            if (pref_on(kPrefConfirmPrice) && window_state(kAddToOrderWindow) != 0) {
                platform::set_port_window(kAddToOrderWindow);
                platform::set_control_enabled(kAddToOrderWindow, 5, false);
                platform::set_control_enabled(kAddToOrderWindow, 1, true);
            }
            ask_price(index);
            return 0;
        }
    }

    // Step 8: combining with an equal line.
    double adding_quantity = text_value(g_itemqty);
    int32_t line = 0;
    if (pref_on(kPrefCombineItems) && g_product_modifier == 0 && g_nocombine == 0) {
        // equal_line compares unit prices, so an item read from the database needs its level price
        // before the search.
        if (mode == 1) g_itemunitprice = number_text(level_price());
        if (int32_t equal = equal_line(); equal != 0) {
            combine_transaction();
            // Mode 4 skips the pricing cases, the insertion and the line count below, so the
            // combined record replaces the line it was found on.
            mode = 4;
            line = equal;
        }
    }

    g_sales_order_file = order_file_name(g_ordernumber, gSM);
    g_found_item = 0;
    g_last_found = 0;

    // Step 10: the target line and, for an item read here, its price.
    double worked_price = 0;
    switch (mode) {
    case 0:
        line = g_next_item_to_add;
        g_lastselected_index = int16_t(index);
        // The clamp keeps the index within 1 to 200.
        logical_record_A[size_t(std::clamp(line, 1, kLastLine))] = index;
        // The touch key fills only what the caller left open: its description when there is none,
        // its price when the unit price is zero.
        if (g_touchpad_info == 1) {
            if (g_itemdescription.empty()) g_itemdescription = g_tp_description;
            if (money_is_zero(text_value(g_itemunitprice)))
                g_itemunitprice = format_number(g_dollar, text_value(g_tp_price));
            worked_price = text_value(g_itemunitprice);
            // A choice key with a price is sold under the id stored with the key, or under the
            // default item id when that is empty. A choice at zero keeps the current item id.
            if (text_int(g_array_A[kKeyTypeSlot]) == kChoiceKeyType &&
                !money_is_zero(worked_price)) {
                const std::string& choice = g_array_A[kKeyChoiceIdSlot];
                g_itemid = choice.empty() ? g_prefstring_A[kPrefDefaultItemId] : choice;
                g_array_A[kItemId] = g_itemid;
                if (g_useritemdescription.empty()) g_useritemdescription = g_tp_description;
                CFIndexSet(kItemList, kItemPrintDestination, g_array_A[kChoiceDestinationSlot]);
            }
        }
        break;
    case 1: {
        line = g_next_item_to_add;
        logical_record_A[size_t(std::clamp(line, 1, kLastLine))] = index;
        read_item_row(index);
        // A row that could not be read arrives here with its fields cleared and is sold under the
        // default item id.
        if (g_array_A[kItemId].empty()) {
            g_array_A[kItemId] = g_prefstring_A[kPrefDefaultItemId];
            g_itemid = g_array_A[kItemId];
        }
        g_itemdescription = CFIndexGet(kItemList, kItemDescription);
        // adding_quantity has to follow, or shipping would be worked out for the quantity replaced
        // here.
        if (g_order_this_qty != 0) {
            g_itemqty = format_number(g_qtyformat, g_order_this_qty);
            adding_quantity = g_order_this_qty;
        }
        g_tax_item_rate = CFIndexGet(kItemList, kItemTaxRate);
        g_department = CFIndexGet(kItemList, kItemDepartment);
        g_salesaccount = CFIndexGet(kItemList, kItemSalesAccount);
        double price = mode1_price();
        // Cleared before complete_add looks at it, so a mode 1 add does not queue the continue
        // command.
        g_resumeadding = 0;
        // The last check for a missing price, now on the price mode1_price worked out. It returns
        // before the order is written; the second call passes the earlier prompts because
        // ask_price set g_askquantity_once.
        if (!priced_by_rule(kind) && g_keypadtype < 2 && money_is_zero(price)) {
            ask_price(index);
            if (window_state(kAddToOrderWindow) == 0) enter_itemtosell();
            request_information();
            return 0;
        }
        g_itemunitprice = format_number(g_dollar, price);
        // A starting value: unless the unit price ends up empty, the total of quantity times unit
        // price replaces it below.
        g_itemextprice = g_itemunitprice;
        worked_price = price;
        break;
    }
    case 3:
        // The line being rewritten keeps its place. As g_change_record is not 0 for a rewrite, the
        // insertion, the companion and the shipping steps below are skipped.
        line = g_change_record;
        extract(index, g_invoice_array);
        break;
    case 4:
        break; // the combined line
    default:
        line = g_next_item_to_add;
        break;
    }

    confirm_line();
    final_price_rules(mode, worked_price);
    // Whatever road priced it, the line stores its own total, as totals and reports read it.
    if (!g_itemunitprice.empty())
        g_itemextprice = format_number(
            g_dollar, round_money(text_value(g_itemqty) * text_value(g_itemunitprice)));

    transaction_data();
    // Comes after transaction_data and before join_order_line, so that the changed line code is
    // the one in the fields when the record is joined.
    if (kind == "DISCOUNT" || kind == "PROMO") {
        g_lastqtysold = 0;
        g_lastsaleamount = 0;
        // A discount takes money off the sale; it is no goods coming back.
        if (gSM == 0) g_array_A[kLineCode] = kCodeSellDiscount;
    }
    g_itemdiscount.clear();
    // The modifier and combining flags apply to one item; left set, they would keep the next one
    // from combining in step 8.
    gLastModifierTick = 0;
    g_gift_card_sale = 0;
    g_product_modifier = 0;
    g_product_mod_level = 0;
    g_nocombine = 0;

    std::string record = join_order_line();
    if (g_change_record == 0 && mode != 4) line = insertion_point(line);
    line = std::clamp(line, 1, kLastLine);
    CFIndexSet(g_invoice_array, line, record);
    // True for a combined line too, so its companion is built anew; only a rewrite keeps the old
    // one.
    if (g_change_record == 0)
        CFIndexSet(g_invoice_array, kCompanionEntry + line, build_line_companion());
    // The item's shipping goes on the order once its line does, for the quantity added.
    if (new_line) update_shipping(number_text(adding_quantity), g_itemid, 0);
    // Modes 3 and 4 wrote to an existing line, so the count stays.
    if (mode == 0 || mode == 1 || mode == 5) ++g_next_item_to_add;

    show_on_pole();
    complete_add(index);
    return 0;
}
