#include "support/screenshots.h"

#include <cstdlib>

std::string shot_dir() {
    const char* dir = std::getenv("LORVIK_SHOT_DIR");
    return dir != nullptr ? std::string(dir) : std::string();
}

std::string shot_path(const std::string& file) {
    const std::string dir = shot_dir();
    return dir.empty() ? std::string() : dir + "/" + file;
}
