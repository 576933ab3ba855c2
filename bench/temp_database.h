// A throw-away database for benchmarks: the special folders point into a fresh temporary folder
// and the folder tree is built in its Documents. Removed again when the object goes.
#pragma once

#include "platform/files.h"
#include "storage/folders.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

struct TempDatabase {
    std::string home; // the temporary folder holding everything

    TempDatabase() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "lorvik-bench-XXXXXX").string();
        home = ::mkdtemp(tmpl.data());
        for (auto which : {platform::SpecialFolder::Documents, platform::SpecialFolder::Desktop,
                           platform::SpecialFolder::Preferences, platform::SpecialFolder::Shared}) {
            std::string d = home + "/" + std::to_string(int(which));
            std::filesystem::create_directories(d);
            platform::set_special_folder(which, d);
        }
        if (MakeFolderRefs(kStartDocuments) != 0) {
            std::fprintf(stderr, "the temporary database could not be made\n");
            std::exit(1);
        }
    }
    ~TempDatabase() {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    TempDatabase(const TempDatabase&) = delete;
    TempDatabase& operator=(const TempDatabase&) = delete;
};
