// Replacing a file found by name inside its folder, through the folder's kept descriptor (see
// files.cpp, "Open folders"): the quick form of a lookup followed by replace_file.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// Replaces the file of `folder` whose name equals `disk_name` ignoring case and composition (as
// lookup_in_folder finds it; a new file takes `disk_name` as given), as replace_file does. `path`
// gets the file's path. Statuses: replace_file's, or lookup_in_folder's when the folder cannot be
// looked at (`path` then empty).
int replace_in_folder(const std::string& folder, const std::string& disk_name,
                      std::initializer_list<std::string_view> parts, bool flush, std::string& path);

// Replaces the file `name` (its exact disk name) of `folder` as replace_file does, through a
// descriptor of its own and without the kept descriptors and name caches: safe on a thread other
// than the main one. Statuses as replace_file's.
int replace_in_folder_detached(const std::string& folder, const std::string& name,
                               std::string_view bytes, bool flush);

} // namespace platform
