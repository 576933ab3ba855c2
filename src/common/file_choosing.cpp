// File choosing, opening and the alias file.
#include "common/file_choosing.h"

#include "common/notices.h"
#include "common/picture_types.h"
#include "common/text_rules.h"
#include "platform/dialogs.h"
#include "platform/file_filters.h"
#include "platform/files.h"
#include "platform/text.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <algorithm>
#include <cstdlib>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Kinds of file a record may name for opening: documents and pictures, nothing that runs.
const char* const kOpenableKinds[] = {"pdf",  "txt", "rtf", "csv", "doc",  "docx", "xls",
                                      "xlsx", "odt", "ods", "odp", "ppt",  "pptx", "jpg",
                                      "jpeg", "png", "gif", "tif", "tiff", "bmp",  "heic"};

std::string real_path(const std::string& path) {
    char buf[PATH_MAX];
    return ::realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

std::string extension_of(const std::string& path) {
    std::string name = platform::file_name_of(path);
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    std::string ext = name.substr(dot + 1);
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// A regular, non-executable document or picture lying inside `folder` (symbolic links resolved).
bool may_open(const std::string& path, const std::string& folder) {
    std::string file = real_path(path), inside = real_path(folder);
    if (file.empty() || inside.empty() || file.compare(0, inside.size() + 1, inside + "/") != 0)
        return false;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) return false;
    std::string ext = extension_of(file);
    return std::any_of(std::begin(kOpenableKinds), std::end(kOpenableKinds),
                       [&](const char* k) { return ext == k; });
}

constexpr mode_t kAliasMode = 0644;
constexpr mode_t kWritableByOthers = S_IWGRP | S_IWOTH;
const char* const kOwnAliasFolder = "Lorvik_Prefs"; // the program's folder among the preferences

std::string shared_alias_path() {
    std::string shared = platform::special_folder(platform::SpecialFolder::Shared);
    return shared.empty() ? std::string() : platform::join_path(shared, kAliasFileName);
}

std::string own_alias_path() {
    std::string prefs = platform::special_folder(platform::SpecialFolder::Preferences);
    if (prefs.empty()) return {};
    return platform::join_path(platform::join_path(prefs, kOwnAliasFolder), kAliasFileName);
}

bool in_my_groups(gid_t gid) {
    if (gid == ::getegid()) return true;
    gid_t groups[NGROUPS_MAX];
    int n = ::getgroups(NGROUPS_MAX, groups);
    return std::find(groups, groups + std::max(n, 0), gid) != groups + std::max(n, 0);
}

// The database folder inside `folder`, when there is one this account shares: its own, or one of
// its groups' (the shop's accounts share the database through one group).
bool holds_shared_database(const std::string& folder) {
    std::string db = platform::find_in_folder(folder, "Lorvik Database");
    struct stat st {};
    if (db.empty() || ::stat(db.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    return st.st_uid == ::geteuid() || in_my_groups(st.st_gid);
}

// Reads one alias file. Trusted: a plain file of this account or of root; in the shared folder
// also another account's file that nobody else can change, when it names a folder holding a
// database this account shares. Anything else may have been planted there.
int read_alias(const std::string& path, bool shared, std::string& folder) {
    if (path.empty()) return platform::kFileNotFound;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return platform::kFileNotFound;
    if (!S_ISREG(st.st_mode)) return platform::kPermissionErr;
    const bool ours = st.st_uid == ::geteuid() || st.st_uid == 0;
    const bool sealed = shared && (st.st_mode & kWritableByOthers) == 0;
    if (!ours && !sealed) return platform::kPermissionErr;
    std::string bytes;
    if (int err = platform::read_whole_file(path, bytes)) return err;
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r'))
        bytes.pop_back();
    if (bytes.empty() || bytes[0] != '/' || bytes.find('\0') != std::string::npos ||
        !platform::is_folder(bytes))
        return platform::kFileNotFound;
    if (!ours && !holds_shared_database(bytes)) return platform::kPermissionErr;
    folder = bytes;
    return 0;
}

} // namespace

int OpenFileWithApplication(const std::string& path) {
    return platform::open_with_desktop(path);
}

int open_with_application(const std::string& name, int16_t folder) {
    if (name.empty() || g_pref_A[kPrefHelperApplications] != 1) return 0;
    std::string path;
    if (folder_file_path(folder, name, path) != 0 || !may_open(path, folder_path(folder))) {
        showmessage("This file cannot be opened: " + name.substr(0, 60));
        return 0;
    }
    OpenFileWithApplication(path);
    return 0;
}

std::string CopyFileToFolder(int16_t folder) {
    g_navfileselected.clear();
    std::string chosen;
    std::vector<platform::FileFilter> filters;
    for (size_t i = 0; i < kPictureFilterTitles.size(); ++i)
        filters.push_back({kPictureFilterTitles[i], picture_filter_types(int(i))});
    int filter = gCFileFilter;
    const bool picked = platform::choose_file_filtered("Open Image file", filters, filter, chosen);
    gCFileFilter = filter;
    if (picked) {
        g_NavFSRef = chosen;
        g_navfileselected = platform::utf8_to_macroman(platform::file_name_of(chosen));
        g_navfile = g_navfileselected;
        std::string target;
        // A file of that name already there is kept; the copy then simply does not happen.
        if (folder_file_path(folder, g_navfileselected, target) == platform::kFileNotFound &&
            !target.empty())
            platform::copy_file(chosen, target);
    }
    return g_navfileselected;
}

std::string copy_picture_file(const std::string&, int16_t folder) {
    return CopyFileToFolder(folder);
}

int folder_scan(int16_t folder, int16_t list) {
    g_filetotals = 0;
    g_folder_count = 0;
    CFIndexClear(list);
    searchfolder(0, folder, 0);
    return 0;
}

int StashLocationAsAliasFile(const std::string& folder) {
    if (folder.empty() || folder[0] != '/') return platform::kBadNameErr;
    const std::string bytes = folder + "\n";
    int err = platform::kFileNotFound;
    std::string shared = platform::special_folder(platform::SpecialFolder::Shared);
    if (!shared.empty() && platform::is_folder(shared)) {
        // Replace rather than write through: a file planted by someone else is not written into.
        std::string path = shared_alias_path();
        err = platform::replace_file(path, bytes);
        if (err == 0) {
            ::chmod(path.c_str(), kAliasMode); // every account may read it, only we may change it
            return 0;
        }
    }
    // Another account's alias in the shared folder cannot be replaced (the folder is sticky):
    // this account remembers its own location in its preferences folder.
    std::string own = own_alias_path();
    if (own.empty() || platform::make_folder(platform::parent_of(own)) != 0) return err;
    return platform::replace_file(own, bytes);
}

int RetrieveLocationFromAliasFile(std::string& folder) {
    // The account's own alias first: it was written because the shared one named another place
    // or could not be replaced.
    if (read_alias(own_alias_path(), false, folder) == 0) return 0;
    return read_alias(shared_alias_path(), true, folder);
}
