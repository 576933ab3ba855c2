// The internet check (see internet_check.h).
#include "tender/internet_check.h"

#include "common/alerts.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "platform/net.h"
#include "platform/prefs.h"
#include "storage/field_grid.h"
#include "tender/card_processing.h"
#include "tender/tender_entry.h"

namespace {

constexpr int kPaymentsTable = 4;
constexpr const char* kOffline = "Unable to detect an Internet Connection";

// The host part of an address such as "https://host:port/path" (empty when there is none).
std::string host_of(const std::string& address) {
    size_t start = address.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    size_t end = address.find_first_of(":/?#", start);
    std::string host =
        address.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t at = host.rfind('@');
    return at == std::string::npos ? host : host.substr(at + 1);
}

} // namespace

std::string internet_check_host() {
    std::string host = platform::pref_text(kInternetCheckHostKey, "");
    if (host.empty()) host = host_of(platform::pref_text(kGatewayLiveAddressKey, ""));
    return host;
}

int internet_check_port() {
    int32_t port = platform::prefs_get_long(kInternetCheckPortKey, kInternetCheckDefaultPort);
    return port >= 1 && port <= 65535 ? int(port) : kInternetCheckDefaultPort;
}

bool IsPingable(const std::string& host, int seconds) {
    return platform::tcp_reachable(host, internet_check_port(), seconds * 1000);
}

int CheckInternet(int mode) {
    const std::string host = internet_check_host();
    if (host.empty()) {
        // No server is configured (a shop without card processing): nothing to test, and no
        // alert at every start-up; a card route without its server fails on its own.
        gOnline = 1;
        return gOnline;
    }
    gOnline = 0;
    for (int attempt = 0; attempt < kInternetCheckTries && gOnline == 0; ++attempt)
        gOnline = IsPingable(host, kInternetCheckSeconds) ? 1 : 0;
    if (gOnline == 0) InternetDown(mode);
    return gOnline;
}

int InternetDown(int mode) {
    if (mode == 1) {
        setparamtext();
        EZCautionAlert(kOffline, " Credit Card Transactions cannot be processed at this time.  "
                                 "Check your network connections and try again.");
    } else if (mode == 0) {
        message(kOffline, 0, kNoticePlacement);
    }
    g_array_A[kStatusTextSlot] = kOffline;
    set_field_cell(21, kPaymentsTable, kOffline);
    gProcessRequest = 0;
    gWR = 1;
    return 0;
}
