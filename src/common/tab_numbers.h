// Tab, table and layout-layer numbers.
//
// The active tab gAT is the table number of the record window in front; it is also the layout
// layer that holds that window's data fields (a layout uses layer L for data and L + 10 for its
// control buttons). Table numbers index the field grid and the field-name files. Several
// windows and stored tables own fixed layers of the layout cell tables.
#pragma once

#include <cstdint>

// --- tabs (values of gAT) and tables -------------------------------------------------------

constexpr int16_t kNoRecordTab = 0;       // no record window in front
constexpr int16_t kItemsTab = 1;          // items window 2; table of item records
constexpr int16_t kContactsTab = 2;       // contacts window 3; table of contact records
constexpr int16_t kSalesOrderTab = 3;     // the order in the selling window; sales-order table
constexpr int16_t kPaymentsTab = 4;       // payments window 5; payments table
constexpr int16_t kDocumentLayoutTab = 5; // document layout window 4 (printed forms, labels)
constexpr int16_t kHomeTab = 6;           // home and orders in the selling window
constexpr int16_t kSalesJournalTab = 7;   // the sales journal report; the home window's layout
constexpr int16_t kTouchPadWindowTab = 8; // the TouchPad window 18
constexpr int16_t kSeatingTab = 9;        // table seating in the selling window

// Table numbers that are not tabs.
constexpr int16_t kGeneralFieldsTable = 6; // general fields of the field grid
constexpr int16_t kPurchaseOrderTable = 7; // purchase orders (field names of purchase mode)
constexpr int16_t kLocationsTable = 9;     // table and seating locations

// Control buttons of a tab's layout lie this many layers above its data layer.
constexpr int16_t kControlLayerOffset = 10;

// --- fixed layout layers -------------------------------------------------------------------

constexpr int16_t kWindowRecordsLayer = 0;   // window rectangles and colours by window number
constexpr int16_t kItemsLayer = 1;           // item fields (also the item field names)
constexpr int16_t kContactsLayer = 2;        // contact fields (also the contact field names)
constexpr int16_t kSalesOrderLayer = 3;      // the order layout's data fields
constexpr int16_t kPaymentsLayer = 4;        // the payments layout
constexpr int16_t kDocumentLayer = 5;        // the printed form or label being designed
constexpr int16_t kCustomerOrderLayer = 7;   // customer-facing order window 42; home window colours
constexpr int16_t kTouchPadLayer = 8;        // the touch pad inside the order window
constexpr int16_t kOrderControlsLayer = 13;  // the order window's control buttons
constexpr int16_t kTouchPadWindowLayer = 18; // the touch pad window 18
constexpr int16_t kSeatingControlsLayer = 19; // the table-seating buttons
constexpr int16_t kReportColumnsLayer = 20;   // list windows' report columns
constexpr int16_t kReportListLayer = 31;      // the printed report view's columns and fonts
constexpr int16_t kUndoLayer = 50;            // layout mode's copy for undoing a change
constexpr int16_t kOrderLayoutCopyLayer = 70; // working copy of the order layout
constexpr int16_t kLiveBoundsLayer = 120;     // live copy of the window rectangles
constexpr int16_t kRevertCopyLayer = 170;     // layout mode's copy of the layout at its start
