// Ready-made layouts fetched from the layout server: the server setting, the rules a layout's
// name must keep, the address it is fetched from, and applying a fetched file to the front tab.
//
// The fetch itself is the downloads' (import_web_file in its layout mode 10): it saves into a
// hidden temporary file of the station's folder (24), checks it with check_layout_file and only
// then replaces the file of that name. The fetched file is only ever read by the layout reader
// (OpenLayoutFile), which checks it again, so a file that is not a layout never reaches the cell
// tables.
#pragma once

#include "storage/layout_file_check.h" // check_layout_file, kLayoutPairBytes

#include <string>

// Installation setting (application preference key): the layout server's https address.
constexpr const char* kLayoutServerKey = "Layout Server";
// The folder layouts are fetched into: the station's own folder.
constexpr int kLayoutDownloadFolder = 24;
// The import_web_file mode that fetches a layout.
constexpr int kLayoutDownloadMode = 10;
constexpr size_t kLayoutNameLongest = 62;

// Why no address could be made.
enum LayoutAddressStatus : int {
    kLayoutAddressOk = 0,
    kNoLayoutServer = 1, // no https server set up ("No layout server is set up")
    kBadLayoutName = 2,  // empty, longer than 62, or holding "/" or a control character
};

// True when a layout's name may be fetched: 1-62 characters, no "/", no control character.
bool layout_name_allowed(const std::string& name);
// The address of a layout: the server setting (https only, without a trailing "/") + "/files/" +
// the name percent-encoded (only unreserved characters stay). The status says why none was made.
int layout_download_address(const std::string& name, std::string& address);

// The layout file "Download a Layout" offers for front window `front` (by tab and mode for the
// selling window); empty when the window has none.
std::string default_layout_name(int front);

// Fetches layout `name` from the layout server into the station folder: 1 when it came as a
// layout; else 0 after telling the user (no server set up, or no layout came) and nothing
// changed.
int fetch_layout(const std::string& name);
// Reads records 0 and 1 of the fetched layout `name` of the station folder into the front tab's
// layers gAT and gAT + 10 (refused with a message unless the file is a layout pair). Returns 0.
int apply_downloaded_layout(const std::string& name);

// Interface pop-up items 6-9 ("_POS01.layout" ...): fetches the layout and applies it to the
// front tab without asking; in layout mode the undo copy is taken first, so Undo brings back
// exactly what was shown. An empty name does nothing. Returns 0.
int DownloadLayoutApply(const std::string& name);
