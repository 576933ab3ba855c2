// The database folder tree and the folder table (see folders.h).
//
// Invariants:
//  1. A slot's path is either empty (unusable) or the absolute path of a folder that existed
//     when the slot was set. A failed find-or-create empties the slot, so a file operation in
//     it fails instead of landing in whatever folder the slot held before.
//  2. Names are stored names (Mac Roman); they become disk names only through
//     platform::db_file_name, and lookups ignore letter case.
#include "storage/folders.h"

#include "common/upcalls.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/queued_writes.h"
#include "storage/preferences.h"

#include <algorithm>
#include <pthread.h>
#include <thread>
#include <vector>

namespace {

constexpr int kMaxPathItems = 126;

void set_slot(int slot, std::string_view name, const std::string& path) {
    if (slot < 0 || slot >= kFolderSlots) return;
    gFolderRefs_A[slot].name.assign(name);
    gFolderRefs_A[slot].path = path;
}

void clear_slot(int slot) {
    if (slot >= 0 && slot < kFolderSlots) gFolderRefs_A[slot] = FolderRef{};
}

// Finds or creates one folder inside `parent` and stores it in `slot` (when slot >= 0); the slot
// is emptied on failure. `path` gets the folder's path for the children.
int make_in(std::string_view name, const std::string& parent, int slot, std::string& path) {
    int err = parent.empty() ? kNoFolderErr : FSRFolder(name, parent, path);
    if (err != platform::kNoErr) {
        path.clear();
        clear_slot(slot);
        return err;
    }
    set_slot(slot, name, path);
    return err;
}

std::string start_folder_path(int start) {
    using platform::SpecialFolder;
    switch (start) {
    case kStartDocuments:
        return platform::special_folder(SpecialFolder::Documents);
    case kStartDesktop:
        return platform::special_folder(SpecialFolder::Desktop);
    case kStartLocated:
        return gAliasNetworkFolder;
    default: // 13 and 0: the folder shared by all users
        return platform::special_folder(SpecialFolder::Shared);
    }
}

// Start-up: a write this station's earlier run was killed in the middle of left a hidden
// temporary (a whole copy of an order, a journal); it is never used, so it goes. Temporaries of
// other stations, and of live processes, stay. The sweep runs on a worker thread that touches
// nothing but its own copy of the folder paths and the file system (whose name cache is shared
// under its lock); the program's own temporaries are never taken, its process being alive.
struct Sweeper {
    std::thread worker;
    void finish() {
        if (worker.joinable()) worker.join();
    }
    ~Sweeper() { finish(); }
};
Sweeper g_sweeper;

void sweep_stale_temporaries() {
    g_sweeper.finish();
    std::vector<std::string> folders;
    for (int slot = 1; slot < kFolderSlots; ++slot) {
        const std::string& path = gFolderRefs_A[slot].path;
        if (slot == kResourcesFolder || path.empty()) continue;
        if (std::find(folders.begin(), folders.end(), path) != folders.end()) continue;
        folders.push_back(path);
    }
    const auto sweep = [](const std::vector<std::string>& paths) {
        for (const std::string& path : paths)
            platform::remove_stale_temporaries(path);
    };
    // A fork while the sweep runs would copy the thread's half-held locks (the allocator's,
    // the file system's name cache) into a child that cannot release them: forks wait for it.
    static const int at_fork = ::pthread_atfork([] { g_sweeper.finish(); }, nullptr, nullptr);
    (void)at_fork;
    try {
        g_sweeper.worker = std::thread(sweep, folders);
    } catch (...) {
        sweep(folders); // no thread to be had: swept here (a failed start moves nothing)
    }
}

} // namespace

std::string folder_path(int folder) {
    if (folder < 0 || folder >= kFolderSlots) return {};
    platform::settle_queued_writes_in(gFolderRefs_A[folder].path); // its files as last changed
    return gFolderRefs_A[folder].path;
}

int folder_file_path(int folder, std::string_view name, std::string& path) {
    path.clear();
    const std::string& dir =
        (folder >= 0 && folder < kFolderSlots) ? gFolderRefs_A[folder].path : std::string();
    if (dir.empty()) return kNoFolderErr;
    platform::settle_queued_writes_in(dir); // its files as last changed
    std::string disk = platform::db_file_name(name);
    int err = platform::lookup_in_folder(dir, disk, path);
    if (err == platform::kFileNotFound) path = platform::join_path(dir, disk);
    return err;
}

int FSExtractPathItems(std::string_view path, std::vector<std::string>& items, size_t) {
    items.clear();
    size_t start = 0;
    while (start <= path.size()) {
        size_t colon = path.find(':', start);
        std::string_view part = path.substr(
            start, colon == std::string_view::npos ? std::string_view::npos : colon - start);
        if (part.find_first_not_of(' ') != std::string_view::npos) {
            if (int(items.size()) >= kMaxPathItems) {
                items.clear();
                return -1;
            }
            items.emplace_back(part);
        }
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    return int(items.size());
}

int FSRFolder(std::string_view name, const std::string& parent, std::string& result, uint32_t kind,
              int) {
    result.clear();
    if (kind != 0) {
        using platform::SpecialFolder;
        SpecialFolder which;
        switch (kind) {
        case kDocumentsFolderType:
            which = SpecialFolder::Documents;
            break;
        case kDesktopFolderType:
            which = SpecialFolder::Desktop;
            break;
        case kPreferencesFolderType:
            which = SpecialFolder::Preferences;
            break;
        case kSharedUserDataFolderType:
            which = SpecialFolder::Shared;
            break;
        default:
            return platform::kFileNotFound;
        }
        result = platform::special_folder(which);
        if (result.empty() || !platform::is_folder(result)) {
            result.clear();
            return platform::kFileNotFound;
        }
        return platform::kNoErr;
    }
    if (parent.empty()) return kNoFolderErr;
    // A name with colons is a path of nested folders, each found or made in turn.
    std::vector<std::string> parts;
    if (name.find(':') != std::string_view::npos) {
        if (FSExtractPathItems(name, parts) <= 0) return platform::kBadNameErr;
    } else {
        parts.emplace_back(name);
    }
    std::string at = parent;
    for (const auto& part : parts) {
        std::string disk = platform::db_file_name(part);
        std::string found;
        int err = platform::lookup_in_folder(at, disk, found);
        if (err == platform::kNoErr) {
            if (!platform::is_folder(found)) return platform::kNotAFolder;
            at = found;
            continue;
        }
        if (err != platform::kFileNotFound) return err;
        std::string made = platform::join_path(at, disk);
        err = platform::make_folder(made);
        if (err != platform::kNoErr) return err;
        at = made;
    }
    result = at;
    return platform::kNoErr;
}

int MakeFolderRefs(int start_folder) {
    using platform::kNoErr;
    // Start from an empty table so that nothing of an earlier build can be reached.
    gFolderRefs_A.fill(FolderRef{});

    std::string resources = platform::special_folder(platform::SpecialFolder::Resources);
    if (!resources.empty() && platform::is_folder(resources))
        set_slot(kResourcesFolder, "resources", resources);

    std::string start = start_folder_path(start_folder);
    if (start.empty() || !platform::is_folder(start)) return platform::kFileNotFound;
    set_slot(0, platform::db_name_from_file(platform::file_name_of(start)), start);

    std::string root, data, sales, current, dflt, scratch;
    if (int err = make_in("Lorvik Database", start, 1, root); err != kNoErr) return err;
    if (int err = make_in("data", root, -1, data); err != kNoErr) return err;
    make_in("backups", data, 3, scratch);
    make_in("contacts", data, 4, scratch);
    make_in("default", data, 5, dflt);
    make_in("icons", data, 6, scratch);
    make_in("items", data, 7, scratch);
    make_in("pictures", data, 8, scratch);
    make_in("sales", data, -1, sales);
    make_in("text", data, 11, scratch);
    make_in("timeclock", data, 12, scratch);
    make_in("history", sales, 14, scratch);
    make_in("current", sales, 15, current);
    if (!current.empty()) set_slot(27, "current", current);
    make_in("gc", sales, 16, scratch);
    make_in("sessions", sales, 17, scratch);
    make_in("_completed", current, 18, scratch);
    make_in("_que", current, 19, scratch);
    make_in("_active", current, 20, scratch);
    make_in("totals", current, 21, scratch);
    make_in("vuskdata", current, 25, scratch);
    make_in("deleted", dflt, 22, scratch);
    int result = make_in("index", dflt, 23, scratch);

    GetPrefFolderRefs();
    sweep_stale_temporaries();
    return result;
}

void finish_stale_sweep() {
    g_sweeper.finish();
}

int GetPrefFolderRefs() {
    std::string prefs, ours;
    if (FSRFolder({}, {}, prefs, kPreferencesFolderType) != platform::kNoErr) {
        clear_slot(24);
        return 0;
    }
    make_in("Lorvik_Prefs", prefs, 24, ours);
    return 0;
}

int assign_folders() {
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
    return 0;
}

int MakeMUFolder(std::string_view name, int target, int parent) {
    std::string made;
    make_in(name, folder_path(parent), target, made);
    return 0;
}

int GetRefToFolder(std::string_view name, int place) {
    using platform::SpecialFolder;
    SpecialFolder where = place == kStartDocuments ? SpecialFolder::Documents
                          : place == kStartDesktop ? SpecialFolder::Desktop
                                                   : SpecialFolder::Shared;
    std::string folder = platform::special_folder(where);
    if (folder.empty()) return 0;
    std::string found;
    if (platform::lookup_in_folder(folder, platform::db_file_name(name), found) != platform::kNoErr)
        return 0;
    return place;
}

int FSRFileInsideFolder(std::string_view name, const std::string& folder, std::string& result) {
    result.clear();
    if (folder.empty()) return kNoFolderErr;
    int err = platform::lookup_in_folder(folder, platform::db_file_name(name), result);
    return err == platform::kNoErr ? 0 : platform::kFileNotFound;
}

int FSFileInsideFolder(std::string_view name, const std::string& folder, std::string& result) {
    result.clear();
    if (folder.empty() || !platform::is_folder(folder)) return kNoFolderErr;
    std::string disk = platform::db_file_name(name);
    if (platform::lookup_in_folder(folder, disk, result) != platform::kNoErr)
        result = platform::join_path(folder, disk);
    return 0;
}

int WDRefNumToFSSpec(std::string_view name, int folder, std::string& result) {
    constexpr size_t kOldNameChars = 63;
    int err = folder_file_path(folder, name.substr(0, kOldNameChars), result);
    if (err != platform::kNoErr) {
        result.clear();
        return err == kNoFolderErr ? err : platform::kFileNotFound;
    }
    return 0;
}

std::string FullNameFromFSRef(const std::string& ref) {
    if (ref.empty() || !platform::path_exists(ref)) return {};
    return platform::db_name_from_file(platform::file_name_of(ref));
}

void clear_folder_listing() {
    g_folder_listing.clear();
    g_items = 0;
}

int open_file(std::string_view disk_name, const std::string& ref, int64_t size, int64_t modified) {
    if (disk_name.empty() || disk_name[0] == '.') return 0;
    FolderListingRow row;
    row.name = platform::db_name_from_file(disk_name);
    if (row.name.size() > 255) row.name.resize(255);
    row.ref = ref;
    row.size = size;
    row.modified = modified;
    g_folder_listing.push_back(std::move(row));
    g_items = long(g_folder_listing.size());
    return 0;
}

int IterateFolder(const std::string& folder) {
    if (folder.empty()) return kNoFolderErr;
    int err = platform::kNoErr;
    // Names and kinds only: a record folder holds 100,000 files, each a look at the disk.
    auto entries = platform::list_folder(folder, &err, false);
    if (err != platform::kNoErr) return err;
    for (const auto& e : entries) {
        if (e.folder || e.name.empty() || e.name[0] == '.') continue;
        open_file(e.name, platform::join_path(folder, e.name), e.size, e.modified);
    }
    return 0;
}

namespace {

// Finds (never makes) one folder inside `parent` and stores it in `slot`; the slot is emptied and
// `path` left empty when there is none.
int find_in(std::string_view name, const std::string& parent, int slot, std::string& path) {
    path.clear();
    std::string found;
    if (!parent.empty() && FSRFileInsideFolder(name, parent, found) == platform::kNoErr &&
        platform::is_folder(found)) {
        path = found;
        set_slot(slot, name, path);
        return platform::kNoErr;
    }
    clear_slot(slot);
    return kNoFolderErr;
}

} // namespace

int ConvertLorvikFiles() {
    std::string chosen;
    if (!platform::choose_folder("Select the Lorvik Database folder to Update", chosen) ||
        chosen.empty() || !platform::is_folder(chosen))
        return kUserCanceledErr;
    for (int slot = 40; slot <= 59; ++slot)
        clear_slot(slot);
    // The old database is only read: a folder it lacks stays unusable, none is made in it.
    std::string data, def, purchases, pcurrent, sales, scurrent, scratch;
    int err = find_in("data", chosen, -1, data);
    if (err != platform::kNoErr) return err;
    set_slot(40, platform::db_name_from_file(platform::file_name_of(chosen)), chosen);
    find_in("contacts", data, 41, scratch);
    find_in("default", data, 42, def);
    find_in("index", def, 54, scratch);
    find_in("items", data, 44, scratch);
    find_in("pictures", data, 45, scratch);
    find_in("purchases", data, 46, purchases);
    find_in("current", purchases, 57, pcurrent);
    find_in("2010", pcurrent, 58, scratch);
    find_in("2011", pcurrent, 59, scratch);
    find_in("sales", data, 47, sales);
    find_in("touchpad", data, 48, scratch);
    find_in("gc", sales, 51, scratch);
    // The posted sales lie in "current", or in "2005" where an older version kept them.
    if (find_in(gConvertFrom == 1600 ? "2005" : "current", sales, 50, scurrent) != platform::kNoErr)
        find_in(gConvertFrom == 1600 ? "current" : "2005", sales, 50, scurrent);
    find_in("sessions", sales, 52, scratch);
    find_in("_posted", scurrent, 53, scratch);
    return platform::kNoErr;
}
