// Field-type links (see field_links.h).
#include "layout/field_links.h"

#include "common/alerts.h"
#include "common/file_choosing.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/platform_wrappers.h"
#include "common/route_trace.h"
#include "common/text_rules.h"
#include "layout/hit_testing.h"
#include "setup/links.h"
#include "storage/field_grid.h"
#include "storage/folders.h"

namespace {

// Decides from a field's text whether it is a link, shows the hand over it and, on a click with
// the right key held, opens it. check_fieldtype tests for a web address first, then for file
// endings; hover and click share these tests, and only mode 1 reaches the openers.
bool ends_with(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool web_address(const std::string& v) {
    return v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0;
}

void link_cursor() {
    if (g_lastcursor == kCursorLink) return;
    g_lastcursor = kCursorLink;
    set_layout_cursor(10);
}

void open_file(const std::string& name, int folder, int cell) {
    // Folder and cell share one number: folder 2 with cell 24 is noted as 2024.
    note_route("open_with_application", folder * 1000 + cell);
    open_with_application(name, int16_t(folder));
}

} // namespace

int check_fieldtype(int cell, int table, int mode) {
    if (gLM == 1) return 0;
    const std::string& v = field_cell(cell, table);
    if (v.empty()) return 0;
    const int keys = CheckKeys();
    const bool click = mode == 1;
    // The loose prefix is enough for the hand, but the browser needs a full scheme. A click
    // returns here, so an address ending in "pdf" is not also opened as a file.
    if (v.rfind("http", 0) == 0) {
        link_cursor();
        if (click) {
            g_tempstring = v;
            if (keys == kKeysControl && web_address(v)) {
                note_route("Web", cell);
                Web(v);
            }
            return 0;
        }
    }
    // "PEG" catches "jpeg"; case does not matter here, unlike for the document endings below.
    const std::string last3 = upper_text(v.size() >= 3 ? v.substr(v.size() - 3) : v);
    if (last3 == "JPG" || last3 == "PEG" || last3 == "PDF" || last3 == "PNG" || last3 == "GIF") {
        link_cursor();
        if (click && keys == kKeysCommand) open_file(v, g_picturefolder, cell);
    }
    if (ends_with(v, ".txt") || ends_with(v, ".rtf") || ends_with(v, ".rtfd")) {
        link_cursor();
        if (click && keys == kKeysCommand) {
            open_file(v, g_textfolder, cell);
            AlertSound();
        }
    }
    if (ends_with(v, "webarchive")) {
        link_cursor();
        if (click && keys == kKeysCommand) open_file(v, g_textfolder, cell);
    }
    return 0;
}
