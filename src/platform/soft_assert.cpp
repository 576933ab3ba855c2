#include "platform/soft_assert.h"

#include "platform/app.h"

#include <string>

namespace platform {

void soft_assert_failed(const char* condition, const char* file, int line) {
    std::string where = file;
    // The path from the source tree down is enough to find the line.
    if (const auto at = where.rfind("/src/"); at != std::string::npos) where.erase(0, at + 1);
    console_line("soft assertion failed: \"" + std::string(condition) + "\" at " + where + ":" +
                 std::to_string(line));
}

} // namespace platform
