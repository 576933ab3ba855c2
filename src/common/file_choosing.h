// File choosing, opening and the database alias file: handing a stored file to the desktop to
// open, picking a picture and copying it into a database folder, rescanning a folder, and
// remembering where the database folder lies when it is in none of the usual places.
//
// The alias file "Lorvik database alias" in the folder shared by all users holds the located
// folder's absolute path as UTF-8 text. That folder is writable by everyone, so the file is
// trusted only when it is a plain file of the current account or of root, or another account's
// file that neither its group nor others may write and that names a folder holding a database
// this account shares (its own or its group's). Each account of the station can thus start from
// an alias another account wrote; where the shared file cannot be replaced (another account's,
// in the sticky folder), the account keeps its own alias in its preferences folder, which is
// read first.
#pragma once

#include <cstdint>
#include <string>

inline const std::string kAliasFileName = "Lorvik database alias";

// The picture chosen in the open-file panel: its path, and its name (empty when none).
inline std::string g_NavFSRef;
inline std::string g_navfileselected;
inline std::string g_navfile;
// Folder scan counters.
inline int32_t g_filetotals = 0;
inline int32_t g_folder_count = 0;

// Hands a file (native path) to the desktop to open; the status (0 handed over).
int OpenFileWithApplication(const std::string& path);
// With a name and preference 193 on: opens the named file of the folder, when it is a regular,
// non-executable document or picture inside that folder; anything else is refused with a
// message. Result 0.
int open_with_application(const std::string& name, int16_t folder);
// Lets the user pick a picture and copies it into the folder; the chosen name or "".
std::string CopyFileToFolder(int16_t folder);
std::string copy_picture_file(const std::string& name, int16_t folder);
// Lists a folder into a string list through the record scans. Result 0.
int folder_scan(int16_t folder, int16_t list);
// Writes the alias file for a folder (absolute path): the shared one, else the account's own;
// 0 written, else the file error.
int StashLocationAsAliasFile(const std::string& folder);
// Reads the account's own alias file, then the shared one: 0 and the folder's path when a trusted
// one names an existing folder; otherwise the error and `folder` unchanged.
int RetrieveLocationFromAliasFile(std::string& folder);

// Sets every global above back to its value at program start.
inline void reset_file_choosing() {
    g_NavFSRef = {};
    g_navfileselected = {};
    g_navfile = {};
    g_filetotals = 0;
    g_folder_count = 0;
}
