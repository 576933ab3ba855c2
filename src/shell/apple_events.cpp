// Open-documents and the text event (see apple_events.h). The open-documents request of this
// platform is the list of files named on the command line.
#include "shell/apple_events.h"

#include "platform/files.h"

#include <fstream>

namespace {

bool g_installed = false; // the two handlers are installed

} // namespace

int InstallAEHandler() {
    g_installed = true;
    return 0;
}

bool apple_event_handlers_installed() {
    return g_installed;
}

int HandleOpenDoc(const std::vector<std::string>& files) {
    int err = 0;
    for (const std::string& f : files)
        err = MyProcessFile(f);
    return err;
}

int MyProcessFile(const std::string& path, int* lines_read) {
    if (lines_read) *lines_read = 0;
    if (!platform::is_regular_file(path)) return platform::kFileNotFound;
    std::ifstream in(path, std::ios::binary);
    if (!in) return platform::kPermissionErr;
    std::string line;
    int n = 0;
    // A line ends at a carriage return or a line feed.
    while (n < kOpenDocumentLines) {
        line.clear();
        char c;
        bool any = false;
        while (in.get(c)) {
            any = true;
            if (c == '\r' || c == '\n') break;
            line.push_back(c);
        }
        if (!any) break;
        ++n;
    }
    if (lines_read) *lines_read = n;
    return 0;
}

int DoAppleEventSST6Text(const std::string& text) {
    std::string kept = text.substr(0, std::min(text.size(), kTextEventBytes));
    (void)kept; // accepted and dropped: no one in this system sends this event
    return 0;
}
