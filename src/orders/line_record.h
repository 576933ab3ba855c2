// The order line record: the 20 TAB-separated fields of one order line, and the current item
// that every route of adding or editing a line fills before the line is made.
//
// An order line is invoice-list entry n (1-200):
//
//   1 item id        6 contact id     11 drawer            16 department
//   2 description    7 sales account  12 transaction code  17 discount or note
//   3 unit price     8 tax rate       13 user text         18 folder
//   4 ext. price     9 quantity       14 date-time         19 order file
//   5 orig. price   10 clerk          15 invoice number    20 version
//
// each followed by a TAB, the whole ended by a CR. Fields 3, 4 and 9 are plain number text.
//
// Join invariant: a stored line never loses a field. A record is at most 250 characters before
// its CR (the limit of a stored text); when the fields would pass it, the free texts
// (description, user text, note) are cut from their ends, longest first, so every field keeps
// its position. Lines written by older versions, which left a field out instead, are read as
// they are (by counting TABs).
#pragma once

#include "common/open_order.h"   // g_itemdiscount, g_version, the session folders
#include "common/tender_state.h" // g_salesaccount, g_lastqtysold, g_valid_GC

#include <array>
#include <cstdint>
#include <string>

constexpr int kLineFields = 20;
constexpr int kCompanionPositions = 11;
constexpr size_t kMaxRecordChars = 250; // before the closing CR
constexpr size_t kLineTextChars = 100;  // description and user text are cut to this

// Order line fields.
enum LineField : int {
    kLineItemId = 1,
    kLineDescription = 2,
    kLineUnitPrice = 3,
    kLineExtPrice = 4,
    kLineOriginalPrice = 5,
    kLineContact = 6,
    kLineSalesAccount = 7,
    kLineTaxRate = 8,
    kLineQuantity = 9,
    kLineClerk = 10,
    kLineDrawer = 11,
    kLineCode = 12,
    kLineUserText = 13,
    kLineDateTime = 14,
    kLineInvoice = 15,
    kLineDepartment = 16,
    kLineNote = 17,
    kLineFolder = 18,
    kLineOrderFile = 19,
    kLineVersion = 20,
};

// Transaction codes: the leading code of order, journal and history lines (one code space).
inline const std::string kCodeSell = "10-Sell";
inline const std::string kCodeSellReturn = "10-Sell [Return]";
inline const std::string kCodeSellGiftCard = "10-Sell Gift Card";
inline const std::string kCodeSellDiscount = "10-Sell [Discount]";
inline const std::string kCodeBuy = "20-Buy";
inline const std::string kCodeBuyReturn = "20-Buy [Return]";
inline const std::string kCodeSalePayment = "30-Payment";
inline const std::string kCodePurchasePayment = "40-Payment";
inline const std::string kCodeSaleTax = "50-Tax";
inline const std::string kCodePurchaseTax = "60-Tax paid";
inline const std::string kCodeHistorySale = "10-Sale";
inline const std::string kCodeAdjust = "11-Adjust";
inline const std::string kCodeImportUpdate = "12-Import update";
inline const std::string kCodeReceiveItem = "21-Receive Item";
inline const std::string kCodeEvent = "70-Event";
inline const std::string kCodePrintStart = "91-Print Start";
inline const std::string kCodePrintEnd = "91-Print End";

// --- the current item: what the next line is made of ---
// (g_itemqty lives with the shell's defaults, g_salesaccount and g_itemdiscount with their
// first readers.)
inline std::string g_itemid;              // item id
inline std::string g_itemdescription;     // description
inline std::string g_itemunitprice;       // unit price (money text)
inline std::string g_itemextprice;        // extended price (money text)
inline std::string g_original_price;      // the item's regular price before any change
inline std::string g_department;          // department
inline std::string g_tax_item_rate;       // tax rate or code
inline std::string g_useritemdescription; // user text: serial or gift-card number, information

// --- one-line flags ---
inline int16_t g_return_one_item = 0; // 1: the next line is a return of one unit
// The unit price of the last line made (a PROMO item added next takes its share of it).
inline double g_lastsaleamount = 0;
// The line being rewritten (0: a new line).
inline int32_t g_change_record = 0;

// Makes order line fields 1-20 from the current item and the order header into field-buffer
// slots 1-20; the caller joins and stores them. Result 0.
int transaction_data();

// Joins fields (given in order, without separators) into a record: each field followed by a
// TAB, the whole by `tail` (a CR for a line), never longer than `limit` before the tail. When
// the fields would not fit, the fields whose numbers are in `cuttable` (1-based) are cut from
// their ends, longest first; only when they are empty are the others cut, longest first.
std::string join_record(std::array<std::string, kLineFields + 1>& fields, int count,
                        std::initializer_list<int> cuttable, size_t limit, const std::string& tail);
// The order line record of field-buffer slots 1-20 (join invariant above).
std::string join_order_line();
// The line companion of the current item: positions 1-11 from g_itemid, the item record in
// memory (string list 4, read only) and g_original_price.
std::string build_line_companion();

// Sets every global above back to its value at program start.
inline void reset_line_record() {
    g_itemunitprice = {};
    g_itemextprice = {};
    g_itemid = {};
    g_itemdescription = {};
    g_original_price = {};
    g_department = {};
    g_tax_item_rate = {};
    g_useritemdescription = {};
    g_return_one_item = 0;
    g_lastsaleamount = 0;
    g_change_record = 0;
}
