// Dynamic-array numbers.
//
// Dynamic arrays (storage/dynamic_arrays.h) are 27 numbered arrays of fixed-size records whose
// element sizes start-up sets; several are stored whole as dynamic-array files.
#pragma once

constexpr int kPictureCacheArray = 0;    // touch-key pictures (272 bytes)
constexpr int kProductMatrixArray = 1;   // product matrix (1024)
constexpr int kFolderListingArray = 2;   // folder listing (480)
constexpr int kBrowserNotesArray = 3;    // browser notes; the chosen row (3162)
constexpr int kDownloadedItemsArray = 4; // downloaded items (768)
constexpr int kRemoteOrdersArray = 5;    // remote orders, "DB RemoteOrders" (768)
constexpr int kSessionJournalArray = 8;  // the session's transaction journal (1472)
constexpr int kDayJournalArray = 9;      // a day journal (1472)
constexpr int kSpecialPricesArray = 10;  // special prices (776)
constexpr int kKitComponentsArray = 11;  // kit components (320)
constexpr int kSplitReplyArray = 12;     // a split reply (256)
constexpr int kImportRowsArray = 13;     // import rows (2816)
constexpr int kOrderListArray = 14;      // order list rows, "DB OrderList" (1936)
constexpr int kReportRowsArray = 15;     // report rows; saved reports (3412)
constexpr int kFoundRowsArray = 16;      // found rows (3412)
constexpr int kUnfilteredRowsArray = 17; // unfiltered copy of the report rows (3412)
constexpr int kTotalsRowsArray = 18;     // totals rows (530)
constexpr int kExportRowsArray = 19;     // export rows (272)
constexpr int kBrowserSetupArray = 20;   // browser set-up (554)
constexpr int kContactRowsArray = 22;    // contact row table, "_dbcontacts" (1688)
constexpr int kItemRowsArray = 23;       // item row table, "_dbitems" (1688)
constexpr int kDownloadedRowsArray = 24; // downloaded rows (1688)
constexpr int kCardLogArray = 25;        // the day's card transactions (4184)
constexpr int kCardGatewayArray = 26;    // card gateway (2048)
constexpr int kDynamicArrayCount = 27;   // arrays 0-26
