#include "platform/unbuilt.h"

#include "platform/app.h"

#include <set>
#include <string>

void unbuilt(const char* name) {
    // Once per name, so a placeholder in a timer does not flood the console.
    static std::set<std::string> reported;
    if (reported.insert(name).second)
        platform::console_line(std::string("not built yet: ") + name);
}
