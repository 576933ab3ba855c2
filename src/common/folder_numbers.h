// Folder numbers: the slots of the folder table gFolderRefs_A (storage/folders.h).
//
// Every file operation names its folder by one of these numbers. Paths are below the start
// folder, the folder that holds "Lorvik Database". In multi-user mode slots 15 and 20 are the
// station's own folders inside slot 24, while slot 27 stays the shared "current" folder, so
// every station takes its order numbers from the same counters.
#pragma once

constexpr int kStartFolder = 0;            // the folder that holds "Lorvik Database"
constexpr int kDatabaseFolder = 1;         // "Lorvik Database"
constexpr int kBackupFolder = 3;           // data/backups
constexpr int kContactFolder = 4;          // data/contacts: contact record files
constexpr int kDefaultFolder = 5;          // data/default: preferences, counters, layouts, caches
constexpr int kIconFolder = 6;             // data/icons
constexpr int kItemFolder = 7;             // data/items: item record files
constexpr int kPictureFolder = 8;          // data/pictures
constexpr int kTextFolder = 11;            // data/text
constexpr int kTimeClockFolder = 12;       // data/timeclock
constexpr int kHistoryFolder = 14;         // data/sales/history: archives
constexpr int kSessionFilesFolder = 15;    // data/sales/current (per station: "session")
constexpr int kGiftCardFolder = 16;        // data/sales/gc
constexpr int kSessionsFolder = 17;        // data/sales/sessions: closed sessions, day journals
constexpr int kCompletedOrdersFolder = 18; // current/_completed: posted and logged orders
constexpr int kQueuedOrdersFolder = 19;    // current/_que: queued orders
constexpr int kActiveOrdersFolder = 20;    // current/_active (per station: "orders")
constexpr int kCardTotalsFolder = 21;      // current/totals: card transaction files
constexpr int kDeletedFolder = 22;         // data/default/deleted
constexpr int kIndexFolder = 23;           // data/default/index
constexpr int kStationFolder = 24;         // "Lorvik_Prefs" in the user's Preferences folder
constexpr int kKioskDataFolder = 25;       // current/vuskdata
constexpr int kOrderCounterFolder = 27;    // data/sales/current, shared: the order counters
constexpr int kRemoteFolder = 28;          // "remote" in slot 24 (tablet or web-store orders)
constexpr int kFirstOldFolder = 40;        // 40-59: an older database during its import
constexpr int kLastOldFolder = 59;
constexpr int kResourcesFolder = 60; // the program's own resources
constexpr int kFolderSlots = 121;    // slots 0-120

// Start folder numbers (gStartFolder): where "Lorvik Database" was found.
constexpr int kStartDocuments = 11;
constexpr int kStartDesktop = 12;
constexpr int kStartShared = 13;  // 0 is taken the same way
constexpr int kStartLocated = 14; // the folder in gAliasNetworkFolder
