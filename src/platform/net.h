// HTTP(S) downloads.
//
// A download takes its address from a setting, never from a command line, so an address can
// never turn into an option. Only http:// and https:// addresses are fetched (redirects too);
// certificates are always verified. A download is all or nothing: the file at the target path
// appears (atomically) only when the transfer succeeded with a 2xx answer and stayed within the
// size limit; an error page, a broken transfer or an oversized answer leaves the target as it
// was. Nothing here throws.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Download statuses beside the file statuses of files.h.
constexpr int kNetBadAddress = -2001;  // not an http:// or https:// address
constexpr int kNetTransferErr = -2002; // connection, certificate or transfer failure
constexpr int kNetHttpErr = -2003;     // the server answered with an error (status 400 or more)
constexpr int kNetTooLarge = -2004;    // the answer exceeded the size limit

// Seconds a download may take to connect, and at most in all.
constexpr long kNetConnectTimeout = 15;
constexpr long kNetTotalTimeout = 300;

// Fetches `address` into the file `path` (replaced atomically). kNoErr, one of the statuses
// above, or the file status of the write.
int download_file(const std::string& address, const std::string& path, int64_t max_bytes);
// A short text for a download status, for the console.
std::string download_error_text(int status);

// --- TCP reachability ----------------------------------------------------------------------
//
// The internet check: can a TCP connection be opened to a host and port? No tool is run and no
// privilege is needed. The name is looked up, each address is tried in turn within the time
// left, and a connection made is closed again at once, without a byte sent.

// True when a connection to `host` at `port` opens within `timeout_ms` milliseconds in all.
bool tcp_reachable(const std::string& host, int port, int timeout_ms);

} // namespace platform
