// Links, the Help menu and web pages: link labels in the help and information windows, the
// items the program adds to the Help menu, and addresses opened in the desktop's browser or mail
// program. Addresses leave the program only as plain ASCII http, https or mailto addresses, never
// through a shell. The in-program web window is not built: web pages open in the default browser
// while the program is online.
#pragma once

#include <cstdint>
#include <string>

// Link kinds: where a link label leads.
enum LinkKind : int16_t {
    kHelpLink = 0,        // a file of the help folder, into the help window
    kTextLink = 1,        // a document of the text folder (11), into the window's text
    kWebLink = 2,         // a web address
    kApplicationLink = 3, // a file of folder 11 opened by its application (preference 193)
};

// 1: the next LSLaunchURL opens its address in the default browser (and clears this).
inline int16_t g_hypertext = 0;

// Turns static text `label` of `window` into a link to `target` of `kind`. Returns 0.
int MakeClickableURL(int window, int label, const std::string& target, LinkKind kind);
// Follows the link of a label; a label without a link does nothing. Returns 0.
int DoURLClick(int window, int label);
// Opens a web page when online. Returns 0.
int Web(const std::string& address);
// With g_hypertext 1: clears it and opens the address in the default browser, giving the
// opener's status (-50 for an address that is not plain ASCII or not a web or mail address).
// Otherwise opens it with Web and returns -50.
int LSLaunchURL(const std::string& address);
// The update page in the default browser. Returns 0.
int checkupdates();
// The news page. Returns 0.
int CheckVers();
// Adds the program's items to the Help menu. Returns 0.
int InstallHelpMenu();
// Registers the help book (the help folder among the resources). Returns 0.
int RegisterMyHelpBook();
// A choice in the Help menu.
void help_menu_item(int16_t item);

// The installation's web page settings (application preference keys).
constexpr const char* kStorePageKey = "StorePage";
constexpr const char* kContactPageKey = "ContactPage";
constexpr const char* kUpdatePageKey = "UpdatePage";
constexpr const char* kNewsPageKey = "NewsPage";
constexpr const char* kForumPageKey = "SupportForumPage";
constexpr const char* kPortalPageKey = "GatewayPortalPage";

// Sets every global above back to its value at program start.
inline void reset_links() {
    g_hypertext = 0;
}
