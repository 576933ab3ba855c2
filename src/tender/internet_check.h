// The internet check that every online card route runs first, and the message shown when the
// internet cannot be reached.
//
// The check opens a TCP connection to a configured host and port (an installation setting; by
// default the card gateway's host, port 443) and closes it again: no tool is run, nothing is
// sent. Each try waits at most 4 seconds and a failing check tries four times, so it can hold the
// program for about sixteen seconds; it runs inside its command like the card requests.
#pragma once

#include <string>

// Installation settings (application preference keys) of the check: the host and the port.
constexpr const char* kInternetCheckHostKey = "InternetCheckHost";
constexpr const char* kInternetCheckPortKey = "InternetCheckPort";
// The card gateway's live address (its settings); its host is the check's default host.
constexpr const char* kGatewayLiveAddressKey = "CardGatewayLiveURL";
constexpr int kInternetCheckDefaultPort = 443;
constexpr int kInternetCheckSeconds = 4;
constexpr int kInternetCheckTries = 4;

// The host the check tests: the setting, else the host of the gateway's address; may be empty.
std::string internet_check_host();
// The port the check tests: the setting when it is 1-65535, else 443.
int internet_check_port();
// True when a connection to `host` at the check's port opens within `seconds`.
bool IsPingable(const std::string& host, int seconds);
// Tests the host up to four times, stopping at the first success; gOnline follows each result.
// Still offline after the fourth: InternetDown(mode). With no host configured at all there is
// nothing to test and gOnline becomes 1. Returns gOnline.
int CheckInternet(int mode);
// The offline message: mode 1 a caution alert, 0 the temporary notice, any other mode none. In
// every mode the payment status text says so, the pending gateway request is dropped and a
// redraw is requested. 0.
int InternetDown(int mode);
