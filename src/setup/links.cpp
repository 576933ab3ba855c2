// Links, the Help menu and web pages (see links.h).
#include "setup/links.h"

#include "common/command_numbers.h"
#include "common/file_choosing.h"
#include "common/folder_numbers.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "exchange/uploads.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/prefs.h"
#include "setup/help_documents.h"
#include "storage/preferences.h"
#include "tender/card_processing.h"

#include <map>

namespace {

struct Link {
    LinkKind kind;
    std::string target;
};
std::map<std::pair<int, int>, Link> g_links; // (window, label) -> its link

std::string page(const char* key) {
    return platform::pref_text(key, "");
}

} // namespace

int MakeClickableURL(int window, int label, const std::string& target, LinkKind kind) {
    // The handler is installed once, on the first call, and serves every later link, because
    // DoURLClick looks up the window and label in g_links at the time of the click.
    static bool installed = false;
    if (!installed) {
        platform::set_link_action_handler([](int w, int l) { DoURLClick(w, l); });
        installed = true;
    }
    // Registering the same window and label again replaces the earlier link, so a label can be
    // given a new target.
    g_links[{window, label}] = {kind, target};
    return 0;
}

int DoURLClick(int window, int label) {
    auto it = g_links.find({window, label});
    if (it == g_links.end()) return 0;
    // A copy, so the target stays intact even if following the link registers a new one for the
    // same label.
    const Link link = it->second;
    switch (link.kind) {
    case kWebLink:
        Web(link.target);
        break;
    case kApplicationLink:
        if (g_pref_A[kPrefHelperApplications] == 1)
            open_with_application(link.target, int16_t(kTextFolder));
        break;
    case kTextLink:
        // OpenRTFDoc loads into the view of gOnlineHelpView, so the window must be set before the
        // call.
        gOnlineHelpView = window;
        OpenRTFDoc(link.target, int16_t(kTextFolder));
        break;
    case kHelpLink:
        load_help_document(link.target);
        break;
    }
    return 0;
}

int Web(const std::string& address) {
    // A page setting that was never filled in arrives here as an empty address, so its menu item
    // does nothing.
    if (gOnline == 0 || address.empty()) return 0;
    platform::open_url(address);
    return 0;
}

int LSLaunchURL(const std::string& address) {
    if (g_hypertext == 1) {
        // Cleared before opening, so one request covers one address and the next call goes through
        // Web again.
        g_hypertext = 0;
        return platform::open_url(address);
    }
    Web(address);
    return platform::kBadAddress;
}

int checkupdates() {
    // The flag takes the address past Web's online check, so the update page is tried even while
    // gOnline is 0.
    g_hypertext = 1;
    LSLaunchURL(page(kUpdatePageKey));
    return 0;
}

int CheckVers() {
    Web(page(kNewsPageKey));
    return 0;
}

int InstallHelpMenu() {
    // Once the items are in, the count is above 1, so a second call does not add them twice.
    if (!platform::menu_exists(kHelpMenu) || platform::menu_count(kHelpMenu) > 1) return 0;
    for (const char* item : {"Lorvik Store", "Contact Us", "Download Updates", "Lorvik News"})
        platform::menu_append(kHelpMenu, item);
    platform::menu_append_separator(kHelpMenu);
    for (const char* item : {"Support Forums", "Mercury Portal", "FTP a file on the Desktop"})
        platform::menu_append(kHelpMenu, item);
    return 0;
}

int RegisterMyHelpBook() {
    return 0; // the help book is the help folder among the resources, found when opened
}

void help_menu_item(int16_t item) {
    // The numbers are positions in the menu: 2-5 are the first group InstallHelpMenu appends, 6 is
    // its separator and 7-9 are the second group. A change of order there needs the same change
    // here.
    switch (item) {
    case 1:
        HBGotoPage("index.html", "");
        break;
    case 2:
        Web(page(kStorePageKey));
        break;
    case 3:
        Web(page(kContactPageKey));
        break;
    case 4:
        checkupdates();
        break;
    case 5:
        CheckVers();
        break;
    case 7:
        Web(page(kForumPageKey));
        break;
    case 8:
        Web(page(kPortalPageKey));
        break;
    case 9:
        support_upload();
        break;
    default:
        break;
    }
}
