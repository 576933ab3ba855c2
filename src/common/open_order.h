// The open order: its selling mode and status, its file and folder texts, and the texts that go
// with its journal records. Order entry, tender, the shell and the record storage all read and
// write it, so it lives here, below them all; order entry owns its meaning.
#pragma once

#include <cstdint>
#include <string>

inline int16_t gSM = 0;                  // selling mode: 0 sales, 1 purchases, 11 receiving
inline int16_t g_orderstatus = 0;        // the order on screen: 1 active, 2 posted, 0 other
inline int16_t g_update_order = 0;       // non-zero while the open order has unsaved changes
inline int16_t g_select_newcustomer = 0; // non-zero while a contact is chosen for the order
inline int16_t g_snapback_item = 0;      // non-zero when there is an item to snap back to
inline int16_t g_restore_record = 0;     // non-zero when a deleted record can be restored
inline int16_t g_invoice_print_form = 1; // the chosen print form 1-8
inline int16_t g_so_print_layout = 1;    // the print form a bad choice falls back to
inline int16_t g_showtouchpadonly = 0;   // 1: the next redraw draws only the touch-pad fields
inline int16_t g_itemjustadded = 0;      // 1: the next redraw skips the control layer

// The folder text of a sales order (invoice-list entry 309).
inline std::string g_orderfolderpath;
// The folder text of a purchase order.
inline std::string g_dailypurchasefolder;
// The discount or note text of the line or order being journalled.
inline std::string g_itemdiscount;
// The program's version text, written into payment journal records.
inline std::string g_version;
// The order information text; the next payment journal record takes its first 30 characters.
inline std::string g_orderinformation;
// Invoice-list entry of the last payment record added; 0 when none.
inline int32_t gLastPaymentArray = 0;
// Order window display state reset when an order is opened.
inline int16_t g_contact_order_array = 0;
inline std::string g_picture_name;
inline int16_t g_start_line = 0;

inline int32_t g_deleted_order = 0;    // number of the sales order last deleted (for the restore)
inline int32_t g_podeleted_order = 0;  // number of the purchase order last deleted
inline int16_t g_return = 0;           // 1 while an order is duplicated as a return
inline int16_t g_add_itemonthefly = 0; // 1 while an unknown item is being added as a new one
inline int16_t g_found_item = 0;       // the row of the item found for the Add to Order window

// The string-list number of the open order (the invoice list).
inline int g_invoice_array = 5;

// When the open order is to be saved (armed by the order window's redraw, 120 ticks ahead).
inline uint32_t gSaveOrderTick = 0;

// Quantity the next item gets.
inline std::string g_itemqty = "1";

// Sets every global above back to its value at program start.
inline void reset_open_order() {
    gSM = 0;
    g_orderstatus = 0;
    g_update_order = 0;
    g_select_newcustomer = 0;
    g_snapback_item = 0;
    g_restore_record = 0;
    g_invoice_print_form = 1;
    g_so_print_layout = 1;
    g_showtouchpadonly = 0;
    g_itemjustadded = 0;
    g_orderfolderpath = {};
    g_dailypurchasefolder = {};
    g_itemdiscount = {};
    g_version = {};
    g_orderinformation = {};
    gLastPaymentArray = 0;
    g_contact_order_array = 0;
    g_picture_name = {};
    g_start_line = 0;
    g_deleted_order = 0;
    g_podeleted_order = 0;
    g_return = 0;
    g_add_itemonthefly = 0;
    g_found_item = 0;
    g_invoice_array = 5;
    gSaveOrderTick = 0;
    g_itemqty = "1";
}
