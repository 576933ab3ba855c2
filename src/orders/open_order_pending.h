// Placeholder for open-order state that storage reads and writes, until order entry is built.
// Order entry replaces this file with its own headers.
#pragma once

#include <cstdint>
#include <string>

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

// Switch the selling window and gSM to sales or purchase mode (built in orders/order_modes).
int switch_to_sales();
int switch_to_purchasing();
