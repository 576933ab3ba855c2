// String-list numbers.
//
// String lists (storage/list_files.h) are the ten numbered in-memory lists into which a record,
// the open order or the preferences are loaded; entry k holds field or line k.
#pragma once

constexpr int kWorkList = 0;          // working list: counters, totals, "DB Payments"
constexpr int kItemRecordList = 1;    // the current item record
constexpr int kContactRecordList = 2; // the current contact record
constexpr int kOrderIndexList = 3;    // the order index
constexpr int kRecordList = 4;        // a record being copied, imported or scanned
constexpr int kInvoiceList = 5;       // the open order (g_invoice_array)
constexpr int kNamesList = 6;         // field names, report names and seating
constexpr int kEmployeeList = 7;      // an employee checked by the authorisation window
constexpr int kTouchKeyList = 8;      // the touch-key pages and categories
constexpr int kPreferenceList = 9;    // the preference files
