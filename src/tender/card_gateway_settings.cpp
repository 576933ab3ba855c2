// The gateway settings: the settings window, and reading and saving the application
// preferences of the gateway (see card_gateway_window.h).
#include "tender/card_gateway_window.h"

#include "common/dates.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/platform_wrappers.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/menus.h"
#include "platform/prefs.h"
#include "platform/secrets.h"
#include "platform/windows.h"
#include "tender/card_gateway.h"

#include <algorithm>
#include <cstdio>

namespace {

using platform::ControlKind;

constexpr int kP = kGatewayPrefsWindow;
constexpr int kPrefsWidth = 470;
constexpr int kPrefsHeight = 250;
// The popup buttons in BuildPrefsWindow take their items from these two menus by number, so
// make_menus has to run before the popups are made.
constexpr int16_t kDeviceMenu = 2203;
constexpr int16_t kInterfaceMenu = 2204;
// Labels take this number plus their index, 0 to 5, so 2020 to 2025 are in use in the settings
// window.
constexpr int kFirstPrefsLabel = 2020;
// 1 January 1904 to 1 January 2001: the preference dates' origin.
constexpr int64_t k1904To2001 = 3061152000LL;
// "LastLogin" before any save: 1 January 2011 00:00.
constexpr double kFirstLogin = 315532800.0;

// Turns a position and size into the edges that make_rect takes, top first: box(150, 14, 300, 22)
// gives top 14, left 150, bottom 36, right 450.
platform::Rect box(int left, int top, int width, int height) {
    return platform::make_rect(int16_t(top), int16_t(left), int16_t(top + height),
                               int16_t(left + width));
}

// "EEEE, MMMM dd, yyyy hh:mm a" of a local date.
std::string long_date(const DateTime& d) {
    static const char* const days[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                       "Thursday", "Friday", "Saturday"};
    static const char* const months[] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};
    // Day of the week by Sakamoto's rule.
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // The rule counts January and February with the year before. For 1 January 2011, y is 2010 and
    // the sum is 2010 + 502 - 20 + 5 + 0 + 1 = 2498, which leaves 6 after division by 7: Saturday.
    int y = d.year - (d.month < 3 ? 1 : 0);
    const int weekday = (y + y / 4 - y / 100 + y / 400 + t[(d.month + 11) % 12] + d.day) % 7;
    // Midnight and noon both read 12; hour 13 reads 01 with PM.
    const int hour12 = d.hour % 12 == 0 ? 12 : d.hour % 12;
    char text[96];
    // The month is clamped to 1 to 12 so that a bad date still picks a name from inside the array.
    std::snprintf(text, sizeof text, "%s, %s %02d, %04d %02d:%02d %s", days[weekday],
                  months[std::clamp(d.month, 1, 12) - 1], d.day, d.year, hour12, d.minute,
                  d.hour < 12 ? "AM" : "PM");
    return text;
}

// The merchant key: the secret store; a value left under the old preference is moved there.
std::string merchant_key() {
    // A non-empty old preference wins over the secret store, so it must be gone before a newly
    // stored key can take effect.
    if (auto old = CFPrefsCopyAppValue("Account Key"); old && !old->empty()) {
        // The preference is erased only once the store has reported success. If storing fails, the
        // key stays where it was, is still returned, and the next call tries the move again.
        if (platform::secret_store(kGatewayAccountKeySecret, *old)) {
            CFPrefsSetAppValue("Account Key", std::nullopt);
            CFPrefsAppSynchronize();
        }
        return *old;
    }
    // With no key in either place the result is an empty string, not an error.
    return platform::secret_lookup(kGatewayAccountKeySecret).value_or("");
}

// Callers pass the top of the field beside the label; the 2 added here lowers the label's text
// towards the field's own line.
void prefs_label(int n, int top, const std::string& text) {
    platform::create_control(kP, kFirstPrefsLabel + n, ControlKind::StaticText,
                             box(16, top + 2, 130, 20), text);
}

// Menus are looked up by number and made once, so opening the window again does not append the
// items twice. The order of the device items matters: the popup's value is saved as "Device", so
// moving an item would change what saved preferences mean.
void make_menus() {
    if (!platform::menu_exists(kDeviceMenu)) {
        platform::menu_create(kDeviceMenu, "Device");
        platform::menu_append(kDeviceMenu, "IPAD");
        platform::menu_append(kDeviceMenu, "DynaMag");
    }
    if (!platform::menu_exists(kInterfaceMenu)) {
        platform::menu_create(kInterfaceMenu, "Interface");
        platform::menu_append(kInterfaceMenu, "USB");
    }
}

} // namespace

// Only one settings window exists at a time. If it is already open it just comes to the front, and
// LoadPrefs is not run again, so text typed but not saved stays in its fields.
int BuildPrefsWindow() {
    if (platform::window_exists(kP)) {
        platform::select_window(kP);
        return 0;
    }
    make_menus();
    const platform::Rect s = platform::screen_available_bounds();
    // Centred across the screen: a width of 1440 gives (1440 - 470) / 2 = 485 from the left. On a
    // screen narrower than the window the offset is held at 0.
    platform::Rect bounds = box(s.left + std::max(0, (s.width() - kPrefsWidth) / 2), s.top + 80,
                                kPrefsWidth, kPrefsHeight);
    platform::create_window(kP, platform::WindowKind::Dialog, bounds, "Card Gateway Settings");
    prefs_label(0, 14, "Company Name");
    platform::create_control(kP, kPrefsCompanyField, ControlKind::EditText, box(150, 14, 300, 22));
    prefs_label(1, 44, "Merchant ID");
    platform::create_control(kP, kPrefsMerchantField, ControlKind::EditText, box(150, 44, 300, 22));
    prefs_label(2, 74, "Merchant Key");
    platform::create_control(kP, kPrefsKeyField, ControlKind::PasswordText, box(150, 74, 300, 22));
    prefs_label(3, 104, "Card Reader");
    platform::create_popup_button(kP, kPrefsDevicePopup, box(150, 104, 160, 24), kDeviceMenu);
    prefs_label(4, 134, "Interface");
    platform::create_popup_button(kP, kPrefsInterfacePopup, box(150, 134, 160, 24), kInterfaceMenu);
    prefs_label(5, 164, "Server URL");
    platform::create_control(kP, kPrefsServerField, ControlKind::EditText, box(150, 164, 300, 22));
    platform::create_control(kP, kPrefsCancelButton, ControlKind::PushButton, box(250, 208, 96, 28),
                             "Cancel");
    platform::create_control(kP, kPrefsSaveButton, ControlKind::PushButton, box(354, 208, 96, 28),
                             "Save");
    platform::set_default_button(kP, kPrefsSaveButton);
    // This needs the controls above to exist, and it may put the window back at its saved bounds,
    // so the screen check has to come after it.
    LoadPrefs(kP);
    platform::Rect r = platform::window_bounds(kP);
    const platform::Rect screen = platform::screen_available_bounds();
    // Saved bounds can come from a larger screen. The window is moved back until its right edge
    // meets the screen's, but not past the left edge: with a right limit of 1440 and a width of
    // 470, left becomes 970.
    if (r.right > screen.right)
        r.left = int16_t(std::max<int>(screen.left, screen.right - r.width()));
    if (r.bottom > screen.bottom)
        r.top = int16_t(std::max<int>(screen.top, screen.bottom - r.height()));
    platform::move_window(kP, r.left, r.top);
    platform::show_window(kP);
    platform::select_window(kP);
    g_windowopen_A[kP] = kWindowOpen;
    return 0;
}

void LoadPrefs(int window) {
    // Another window number, or a settings window that is not built, changes nothing, not even
    // gmercury.
    if (window != kP || !platform::window_exists(kP)) return;
    const std::string company = platform::pref_text("Company Name", "");
    const std::string key = merchant_key();
    platform::set_control_text(kP, kPrefsCompanyField, company);
    platform::set_control_text(kP, kPrefsMerchantField, platform::pref_text("Account ID", ""));
    platform::set_control_text(kP, kPrefsKeyField, key);
    // A stored value outside the menu's two items is brought to the nearer one, as GetPrefValues
    // also does.
    platform::set_control_value(kP, kPrefsDevicePopup,
                                std::clamp(CFPrefsGetLong("Device", 1), 1, 2));
    platform::set_control_value(kP, kPrefsInterfacePopup, 1);
    platform::set_control_text(kP, kPrefsServerField, platform::pref_text("Server URL", ""));
    gmercury.company = company;
    gmercury.account_key = key;
    platform::Rect r;
    // Missing or empty bounds are ignored, which leaves the window where BuildPrefsWindow centred
    // it.
    if (CFPrefsGetRect("PrefBounds", r, {}) == 1 && r.width() > 0 && r.height() > 0)
        platform::set_window_bounds(kP, r);
}

// The window number decides which group of preferences is written. Both groups end with a
// synchronize and a fresh read through GetPrefValues, so the globals match what was saved; any
// other window returns before that.
void SavePrefs(int window) {
    if (window == kCardGatewayWindow && platform::window_exists(kCardGatewayWindow)) {
        // The reader's block is never kept: "IPADData" stays empty.
        CFPrefsSetAppValue("IPADData", std::string());
        // The clock counts from 1904 and the preference from 2001, so the difference is taken off
        // here and added back in GetPrefValues.
        CFPrefsSetDate("LastLogin", double(stamp_now() - k1904To2001));
        CFPrefsSetLong("Lorvik", platform::control_value(kCardGatewayWindow, kGatewayControl3));
        CFPrefsSetRect("Bounds", platform::window_bounds(kCardGatewayWindow));
        CFPrefsSetDbl("Amount", text_value(gateway_window_field(kGatewayAmountField)));
    } else if (window == kP && platform::window_exists(kP)) {
        platform::set_pref_text("Company Name", platform::control_text(kP, kPrefsCompanyField));
        const std::string merchant = platform::control_text(kP, kPrefsMerchantField);
        platform::set_pref_text("Account ID", merchant);
        gmercury.merchant_id = merchant;
        const std::string key = platform::control_text(kP, kPrefsKeyField);
        if (!platform::secret_store(kGatewayAccountKeySecret, key))
            console_message("card gateway: the merchant key could not be stored");
        // The old preference has to go, because merchant_key would otherwise return it in place of
        // the key just typed.
        CFPrefsSetAppValue("Account Key", std::nullopt);
        CFPrefsSetLong("Device", platform::control_value(kP, kPrefsDevicePopup));
        CFPrefsSetLong("Interface", platform::control_value(kP, kPrefsInterfacePopup));
        // The bounds and the field texts are read while the window still exists; closing it comes
        // last.
        CFPrefsSetRect("PrefBounds", platform::window_bounds(kP));
        platform::set_pref_text("Server URL", platform::control_text(kP, kPrefsServerField));
        platform::close_window(kP);
        g_windowopen_A[kP] = kWindowClosed;
    } else {
        return;
    }
    CFPrefsAppSynchronize();
    GetPrefValues(window);
}

// Refreshes the reader choice and the gateway record from the preferences. The window number
// matters only for showing the last login, which has a place in the gateway window alone.
int GetPrefValues(int window) {
    g_devicetype = int16_t(std::clamp(CFPrefsGetLong("Device", 1), 1, 2));
    g_interface = int16_t(CFPrefsGetLong("Interface", 1));
    // Without a saved date the text becomes "Saturday, January 01, 2011 12:00 AM".
    double saved = kFirstLogin;
    CFPrefsGetDate("LastLogin", saved, kFirstLogin);
    gmercury.last_login = long_date(date_time_of(int64_t(saved) + k1904To2001));
    if (window == kCardGatewayWindow) gateway_window_text(kGatewaySavedField, gmercury.last_login);
    gmercury.company = platform::pref_text("Company Name", "");
    gmercury.server_url = platform::pref_text("Server URL", "");
    gmercury.merchant_id = platform::pref_text("Account ID", "");
    // This read can also move an old key into the secret store.
    gmercury.account_key = merchant_key();
    gateway_settings_load();
    return 0;
}
