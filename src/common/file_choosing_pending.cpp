/*
 * Both alias operations end in a file error without storing or finding a location.
 */
#include "common/file_choosing_pending.h"

#include "platform/files.h"
#include "platform/unbuilt.h"

int RetrieveLocationFromAliasFile(std::string&) {
    unbuilt("RetrieveLocationFromAliasFile");
    // The caller's string is left unchanged.
    return platform::kFileNotFound;
}

int StashLocationAsAliasFile(const std::string&) {
    unbuilt("StashLocationAsAliasFile");
    return platform::kIoErr;
}
