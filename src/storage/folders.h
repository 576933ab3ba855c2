// The database folder tree and the folder table.
//
// Every stored file lies in a folder named by a small number (0-120). MakeFolderRefs finds or
// creates "Lorvik Database" and its tree under the start folder and fills gFolderRefs_A; the
// multi-user station folders and the folders of an older database being imported take further
// slots. folder_file_path() is the one step from (folder number, stored name) to a path that
// every database file operation takes: the lookup ignores letter case, the name goes through
// platform::db_file_name, and a slot that holds no usable folder never leads anywhere else.
// The folder listing (IterateFolder) feeds the record caches and the order scan.
#pragma once

#include "common/folder_numbers.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Slots of the folder table.

// Status of a lookup in a slot that holds no usable folder (never set, or its folder could not
// be made), or of a folder number outside 0-120.
inline constexpr int kNoFolderErr = -120;
// The folder chooser was dismissed without a choice.
inline constexpr int kUserCanceledErr = -128;

struct FolderRef {
    std::string name; // the folder's name (informational)
    std::string path; // its absolute path; empty = no usable folder
};

// The folder table: slot n is folder number n.
inline std::array<FolderRef, kFolderSlots> gFolderRefs_A;

// Folder roles, set by assign_folders: the folder numbers through which the other topics name
// their folders.
inline int g_backupfolder = 3;               // backups
inline int g_customer_database_folder = 4;   // contact record files
inline int g_defaultdatafolder = 5;          // preferences, counters, field names, caches
inline int g_windowlayout_folder = 5;        // layout files
inline int g_iconfolder = 6;                 // icons
inline int g_picturefolder = 8;              // pictures
inline int g_touchpadfolder = 8;             // touch-key pictures
inline int g_textfolder = 11;                // text documents
inline int g_timeclock_folder = 12;          // the clerks' time clock
inline int g_archivesalesfolder = 14;        // sales history
inline int g_salesdatafolder = 15;           // the station's session files
inline int g_giftcard_database_folder = 16;  // gift-card records
inline int g_postedsalesfolder = 18;         // posted and logged orders
inline int g_activeordersfolder = 19;        // queued orders
inline int g_orderfolder = 20;               // open orders
inline int g_sales_sessiondata = 20;         // "DB Payments" and the open session's journal
inline int g_deleted_folder = 22;            // deleted records
inline int g_lorvik_preferences_folder = 24; // "Lorvik_Prefs"

// The start folder number found at start-up (11 Documents, 12 Desktop, 13 shared, 14 located).
inline int gStartFolder = 11;
// The folder the user located as holding "Lorvik Database" (start folder 14), as a path.
inline std::string gAliasNetworkFolder;
// The version of the older database being imported (1600 for one of 2009 or before), else 0.
inline int gConvertFrom = 0;
// Four-character folder types for FSRFolder's special folders.
inline constexpr uint32_t kDocumentsFolderType = 0x646F6373;      // 'docs'
inline constexpr uint32_t kDesktopFolderType = 0x6465736B;        // 'desk'
inline constexpr uint32_t kPreferencesFolderType = 0x70726566;    // 'pref'
inline constexpr uint32_t kSharedUserDataFolderType = 0x73646174; // 'sdat'

// One row of the folder listing: a file of the listed folder.
struct FolderListingRow {
    std::string name; // stored name (Mac Roman), at most 255 characters
    std::string ref;  // absolute path of the file
    // Catalog information: size in bytes and modification time (seconds since the Unix epoch).
    // Nothing reads them, so IterateFolder leaves them 0 rather than look at every file.
    int64_t size = 0;
    int64_t modified = 0;
};

// The folder listing: row n (from 1) is g_folder_listing[n - 1]; the caller empties it
// (clear_folder_listing) before listing.
inline std::vector<FolderListingRow> g_folder_listing;
inline long g_items = 0; // number of rows in the folder listing

// ---- the table ----

// Builds slots 0, 1, 3-8, 11, 12, 14-23, 25, 27 and 60, then slot 24 (GetPrefFolderRefs), then
// starts removing from the table's folders the temporaries this station's killed writes left, on
// a worker thread (listing a folder of 100,000 records is not worth a wait at start-up).
// Result 0, or the error that stopped it: the start folder, "Lorvik Database" or "data" could
// not be found or made (later slots then stay unusable). Otherwise the result of "index".
[[nodiscard]] int MakeFolderRefs(int start_folder);
// Waits until the sweep of stale temporaries that MakeFolderRefs started is done.
void finish_stale_sweep();
// Finds or creates "Lorvik_Prefs" in the user's preferences folder as slot 24; result 0.
int GetPrefFolderRefs();
// Sets the folder-role globals; result 0.
int assign_folders();
// Finds or creates `name` inside the folder of slot `parent` and stores it as slot `target`; a
// failure leaves `target` unusable (never the folder it held before). Result 0.
int MakeMUFolder(std::string_view name, int target, int parent);
// Maps slots 40-59 onto an older database chosen by the user. Result the status of the last
// folder lookup; kUserCanceledErr when nothing was chosen.
[[nodiscard]] int ConvertLorvikFiles();

// The place number (11 Documents, 12 Desktop, other: the shared folder) when an item named
// `name` exists there, else 0.
int GetRefToFolder(std::string_view name, int place);

// ---- lookups ----

// THE step from (folder number, stored name) to a path. kNoErr: `path` is the existing entry
// (found ignoring case). platform::kFileNotFound: `path` is where a new file of that name goes.
// kNoFolderErr (bad number or unusable slot) or another error: `path` is empty.
[[nodiscard]] int folder_file_path(int folder, std::string_view name, std::string& path);
// The path of folder `folder`, or empty when the slot is unusable.
std::string folder_path(int folder);

// Kind 0: finds or creates the folder `name` inside `parent` (a name holding colons is a path of
// nested folders). Other kinds: the special folder of that four-character type. Result 0 when the
// folder exists afterwards, else the file-system error; `result` gets its path.
[[nodiscard]] int FSRFolder(std::string_view name, const std::string& parent, std::string& result,
                            uint32_t kind = 0, int domain = 0);
// Splits a colon-separated path into its components (leading and trailing colons dropped,
// empty and all-blank components skipped). The number of components, -1 beyond 126.
int FSExtractPathItems(std::string_view path, std::vector<std::string>& items,
                       size_t first_colon = 0);
// The path of the named item inside the folder; 0 or platform::kFileNotFound.
[[nodiscard]] int FSRFileInsideFolder(std::string_view name, const std::string& folder,
                                      std::string& result);
// The path of the named file inside a folder given by its location (which must exist); the
// file itself need not exist. 0, or the error of the folder.
[[nodiscard]] int FSFileInsideFolder(std::string_view name, const std::string& folder,
                                     std::string& result);
// The path of the named file (its first 63 characters) in folder number `folder`: 0 when the
// file exists there, else the not-found error.
[[nodiscard]] int WDRefNumToFSSpec(std::string_view name, int folder, std::string& result);
// The stored name of a file (empty when it cannot be had).
std::string FullNameFromFSRef(const std::string& ref);

// ---- the folder listing ----

// Empties the folder listing.
void clear_folder_listing();
// Appends every file of the folder (no sub-folders, no names beginning with ".") to the folder
// listing in name order. Result the error when the folder cannot be listed, otherwise 0.
[[nodiscard]] int IterateFolder(const std::string& folder);
// Appends one row and counts it in g_items; a name beginning with "." is ignored. Result 0.
int open_file(std::string_view disk_name, const std::string& ref, int64_t size = 0,
              int64_t modified = 0);

// Sets every global above back to its value at program start.
inline void reset_folders() {
    gFolderRefs_A = {};
    g_backupfolder = 3;
    g_customer_database_folder = 4;
    g_defaultdatafolder = 5;
    g_windowlayout_folder = 5;
    g_iconfolder = 6;
    g_picturefolder = 8;
    g_touchpadfolder = 8;
    g_textfolder = 11;
    g_timeclock_folder = 12;
    g_archivesalesfolder = 14;
    g_salesdatafolder = 15;
    g_giftcard_database_folder = 16;
    g_postedsalesfolder = 18;
    g_activeordersfolder = 19;
    g_orderfolder = 20;
    g_sales_sessiondata = 20;
    g_deleted_folder = 22;
    g_lorvik_preferences_folder = 24;
    gStartFolder = 11;
    gAliasNetworkFolder = {};
    gConvertFrom = 0;
    g_folder_listing = {};
    g_items = 0;
}
