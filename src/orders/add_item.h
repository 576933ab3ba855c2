// Adding an item to the open order: the one routine through which every route (touch key,
// scanned or typed id, the Add to Order window, lists, quick add, kits, repeats) puts a line on
// the order, and through which an edited line is rebuilt.
//
// An add is a conversation. The first call may stop at a prompt: it queues the prompt's command
// and leaves the current item and the per-add flags in place; the Add to Order window asks,
// stores the answer in the current item and calls again with g_askquantity_once set, so no
// prompt repeats. A call that completes clears every per-add flag and leaves the quantity at
// "1" for the next item.
//
// Lines occupy invoice-list entries 1-200 and their companions 401-600. Adding stops at line
// 197 (g_next_item_to_add 198), leaving room for the three lines a paste may add.
//
// Line companion (entry 400 + n, moved with line n), TAB-separated, ended by a CR:
//   1 item id, 2-4 item fields 18, 24, 25 (25 the print destination the remote printers
//   match), 5 the original price, 6 item field 12, 7 stock on hand (field 9), 8 cost (field 10,
//   whole), 9 "-", 10 "-" ("X" once printed remotely), 11 item field 16; the texts at most 30
//   characters each, and none ever left out (see the join invariant of line_record.h).
#pragma once

#include "common/open_order.h"          // g_add_itemonthefly, g_found_item
#include "orders/add_item_window.h"     // g_trans_type_edit
#include "orders/order_entry.h"         // g_additems_to_order

#include <cstdint>
#include <string>

// The first line number that is refused: lines 1-197 may be added.
constexpr int32_t kRefusedLine = 198;
constexpr int kLastLine = 200;
constexpr int kCompanionEntry = 400;

// Commands this routine queues.
constexpr int16_t kCommandPricePrompt = 274;
constexpr int16_t kCommandKitToOrder = 317;
constexpr int16_t kCommandContinueAdding = 605;
constexpr int16_t kCommandGiftCardPrompt = 802;
constexpr int16_t kCommandInformationPrompt = 803;
constexpr int16_t kCommandTimePrompt = 804;
constexpr int16_t kCommandWeightPrompt = 805;
constexpr int16_t kCommandQuantityPrompt = 806;
constexpr int16_t kCommandDescriptionPrompt = 807;
// The sheet of the line limit (its dismissal only clears the number).
constexpr int16_t kSheetLineLimit = 41;

// --- flags and values the caller sets ---
inline int16_t g_askquantity_once = 0; // not 0: a prompt was answered; 6 the price was asked
inline double g_order_this_qty = 0;    // not 0: the quantity to use (mode 1)
inline int16_t g_nocombine = 0;        // 1: never combine this item with an equal line
inline int16_t g_resumeadding = 0;     // 1: continue adding after this line (command 605)

// --- state the routine leaves ---
inline int32_t g_element_modify = 0;        // the item row or key entry a prompt is about
inline int16_t g_askprice = 0;              // 1 while a price is being asked
inline int16_t g_start_new_order = 0;       // 1: a new order is to be started before adding
inline int16_t g_last_found = 0;            // the row of the last item found by a search
inline int16_t g_spokendescription = 0;     // 1 once the item's description was spoken
inline int16_t g_addingitems = 0;           // 1 once an item was added since the order opened
inline int16_t g_transaction_processed = 0; // 1 once a line was written
inline int32_t g_max_lines = 12;            // order lines the order window shows at once
inline std::string gcTransType; // the gift-card transaction type of the item (field 321)

// Puts the current item on the open order (modes: 0 the caller filled the current item, 1 an
// item of the item database at row `index`, 3 rewrite line g_change_record from entry `index`,
// 5 a kit component). Result 0.
int build_transaction(int32_t index, int32_t mode);

// Sets every global above back to its value at program start.
inline void reset_add_item() {
    gcTransType = {};
    g_askquantity_once = 0;
    g_order_this_qty = 0;
    g_nocombine = 0;
    g_resumeadding = 0;
    g_element_modify = 0;
    g_askprice = 0;
    g_start_new_order = 0;
    g_last_found = 0;
    g_spokendescription = 0;
    g_addingitems = 0;
    g_transaction_processed = 0;
    g_max_lines = 12;
}
