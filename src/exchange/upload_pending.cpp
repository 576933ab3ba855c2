#include "exchange/upload_pending.h"

#include "platform/unbuilt.h"

int end_of_day(int) {
    unbuilt("end_of_day");
    return 0;
}

int export_browserdata(int, int, const std::string&) {
    unbuilt("export_browserdata");
    return 0;
}

int export_fenmoore(int) {
    unbuilt("export_fenmoore");
    return 0;
}

int export_browser(int, int) {
    unbuilt("export_browser");
    return 0;
}

void ftp_window() {
    unbuilt("ftp_window");
}
