// File choosing, opening and the alias file.
#include "common/file_choosing.h"

#include "common/notices.h"
#include "common/text_rules.h"
#include "platform/dialogs.h"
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
const char* const kOpenableKinds[] = {"pdf", "txt", "rtf", "csv", "doc", "docx", "xls", "xlsx",
                                      "odt", "ods", "odp", "ppt", "pptx", "jpg", "jpeg", "png",
                                      "gif", "tif", "tiff", "bmp", "heic"};
const std::vector<std::string> kPictureKinds = {"jpg", "jpeg", "tif", "tiff", "png", "pdf"};

std::string real_path(const std::string& path) {
    char buf[PATH_MAX];
    return ::realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

std::string extension_of(const std::string& path) {
    std::string name = platform::file_name_of(path);
    size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return {};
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
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH))
        return false;
    std::string ext = extension_of(file);
    return std::any_of(std::begin(kOpenableKinds), std::end(kOpenableKinds),
                       [&](const char* k) { return ext == k; });
}

std::string alias_path() {
    return platform::join_path(platform::special_folder(platform::SpecialFolder::Shared),
                               kAliasFileName);
}

} // namespace

int OpenFileWithApplication(const std::string& path) {
    return platform::open_with_desktop(path);
}

int open_with_application(const std::string& name, int16_t folder) {
    if (name.empty() || g_pref_A[193] != 1)
        return 0;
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
    if (platform::choose_file("Open Image file", kPictureKinds, chosen)) {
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
    std::string shared = platform::special_folder(platform::SpecialFolder::Shared);
    if (shared.empty() || !platform::is_folder(shared))
        return platform::kFileNotFound;
    if (folder.empty() || folder[0] != '/')
        return platform::kBadNameErr;
    // Replace rather than write through: a file planted by someone else is not written into.
    return platform::replace_file(alias_path(), folder + "\n");
}

int RetrieveLocationFromAliasFile(std::string& folder) {
    std::string path = alias_path();
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return platform::kFileNotFound;
    if (!S_ISREG(st.st_mode) || (st.st_uid != ::getuid() && st.st_uid != 0))
        return platform::kPermissionErr; // not ours: never trusted
    std::string bytes;
    int err = platform::read_whole_file(path, bytes);
    if (err)
        return err;
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r'))
        bytes.pop_back();
    if (bytes.empty() || bytes[0] != '/' || bytes.find('\0') != std::string::npos ||
        !platform::is_folder(bytes))
        return platform::kFileNotFound;
    folder = bytes;
    return 0;
}
