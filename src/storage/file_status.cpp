// The words for a storage status (see file_status.h).
#include "storage/file_status.h"

#include "platform/app.h"
#include "platform/files.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/list_files.h"

// Maps a status from the platform's file calls or from the storage code to a phrase, which
// report_file_failure builds into one console line.
std::string file_status_words(int status) {
    switch (status) {
    case platform::kNoErr:
        return "no error";
    case platform::kIoErr:
        return "the disk could not be read or written";
    case platform::kDiskFullErr:
        return "the disk is full";
    case platform::kBadNameErr:
        return "the name cannot be used for a file";
    case platform::kFileNotFound:
        return "the file is missing";
    case platform::kDuplicateName:
        return "a file of that name exists already";
    case platform::kPermissionErr:
        return "permission was denied";
    // Both names stand for -120, so a second label for the other would not compile.
    case kNoFolderErr: // also platform::kNotAFolder
        return "its folder is missing or cannot be used";
    case kDamagedFileErr:
    case kListFileDamaged:
        return "the file is damaged";
    default:
        return "an unexpected error";
    }
}

void report_file_failure(std::string_view file, std::string_view action, int status,
                         std::string_view consequence) {
    // Lets callers pass on a result unchecked, as write_payments_file does after save_list.
    if (status == 0) return;
    // The number tells apart statuses that share a phrase, such as those reaching the default.
    std::string line = "\"" + std::string(file) + "\" could not be " + std::string(action) + ": " +
                       file_status_words(status) + " (" + std::to_string(status) + ")";
    // Status -120 with action "read" ends "cannot be used (-120); the day was not rebuilt." for
    // that consequence.
    if (!consequence.empty()) line += "; " + std::string(consequence);
    platform::console_line(line + ".");
}
