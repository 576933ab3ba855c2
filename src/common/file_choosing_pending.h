// The database alias file, before the file-choosing topic is built.
#pragma once

#include <string>

// Reads the alias file "Lorvik database alias" in the shared folder into `folder` (a path); 0 on
// success, else the file error.
int RetrieveLocationFromAliasFile(std::string& folder);
// Writes `folder` as the alias file "Lorvik database alias" in the shared folder; 0 or the error.
int StashLocationAsAliasFile(const std::string& folder);
