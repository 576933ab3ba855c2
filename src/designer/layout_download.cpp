// Ready-made layouts from the layout server (see layout_download.h).
#include "designer/layout_download.h"

#include "common/alerts.h"
#include "common/front_window.h"
#include "common/open_order.h"
#include "common/tab_numbers.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "exchange/downloads.h"
#include "platform/net.h"
#include "platform/prefs.h"
#include "platform/windows.h"
#include "storage/layout_records.h"

namespace {

constexpr const char* kHttpsPrefix = "https://";
constexpr int kFromStationFolder = 10; // OpenLayoutFile's source: the named file of folder 24

} // namespace

bool layout_name_allowed(const std::string& name) {
    // The length counts bytes, so a name with multi-byte characters reaches the limit of 62
    // sooner.
    if (name.empty() || name.size() > kLayoutNameLongest) return false;
    // Read as unsigned, bytes from 128 up pass; as signed char they could be negative and fail the
    // test against 32.
    for (unsigned char c : name)
        if (c < 32 || c == 127 || c == '/') return false;
    return true;
}

int layout_download_address(const std::string& name, std::string& address) {
    // Cleared first, so that every failure leaves the caller an empty address.
    address.clear();
    std::string base = platform::pref_text(kLayoutServerKey, "");
    // All trailing slashes go, so that adding "/files/" never doubles one.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    if (base.size() <= std::string_view(kHttpsPrefix).size() || base.rfind(kHttpsPrefix, 0) != 0)
        return kNoLayoutServer;
    if (!layout_name_allowed(name)) return kBadLayoutName;
    address = base + "/files/" + platform::percent_encoded(name);
    return kLayoutAddressOk;
}

std::string default_layout_name(int front) {
    switch (front) {
    case kSellingWindow:
        // gSM is tested before the tab, so "LayoutPO" wins whichever tab the selling window is on.
        if (gSM == 1) return "LayoutPO";
        if (gAT == kSalesOrderTab) return "LayoutSO";
        if (gAT == kHomeTab) return "LayoutSplash";
        if (gAT == kSeatingTab) return "LayoutLocation";
        return {};
    case kItemsWindow:
        return "LayoutItem";
    case kContactsWindow:
        return "LayoutContact";
    case kDocumentLayoutWindow:
        return "LayoutPOSReceipt";
    case kPaymentsWindow:
        return "LayoutPayments";
    default:
        return {};
    }
}

int fetch_layout(const std::string& name) {
    std::string address;
    // The address is made only to learn whether a server is set up; import_web_file gets the name.
    if (layout_download_address(name, address) == kNoLayoutServer) {
        setparamtext();
        EZStopAlert("No layout server is set up",
                    "The installation's \"Layout Server\" setting needs an https address.");
        return 0;
    }
    // Only a result of 1 counts as a fetched layout; any other leads to the message below.
    if (import_web_file(name, kLayoutDownloadFolder, kLayoutDownloadMode) == 1) return 1;
    // Why is in the console: the transfer's failure, or what came is not a layout.
    setparamtext();
    EZStopAlert("The layout was not downloaded",
                "\"" + name +
                    "\" did not come from the layout server as a layout. Nothing was "
                    "changed.");
    return 0;
}

int apply_downloaded_layout(const std::string& name) {
    // Writes into the layers of gAT, so the front tab must be current when this is called.
    OpenLayoutFile(gAT, name, kFromStationFolder);
    return 0;
}

int DownloadLayoutApply(const std::string& name) {
    if (name.empty()) return 0;
    // Undo must bring back what is shown now, not the state of the last click.
    if (gLM == 1) up::savebackup();
    // A failed fetch leaves the cells alone, but the window is still brought forward and refreshed
    // below, after the alert.
    if (fetch_layout(name) == 1) apply_downloaded_layout(name);
    const int front = platform::front_window();
    if (platform::window_exists(front)) platform::select_window(front);
    up::RefreshWindow();
    gWR = 1;
    return 0;
}
