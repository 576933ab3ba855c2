// HTTP(S) downloads and HTTPS requests (POST).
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
#include <vector>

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

// --- HTTPS requests -----------------------------------------------------------------------------
//
// A request (a web-service call) is posted only to an https:// address, with the certificate
// and the host name verified against the system's authorities (or the test authority below). A
// redirect is never followed: an answer of 300 or more is a failed call, like a bad certificate
// or a time-out. The call blocks the calling thread until the answer or the time-out.

// Seconds a request may take to connect, and at most in all.
constexpr long kPostConnectTimeout = 10;
constexpr long kPostTotalTimeout = 60;
// Bytes an answer may have.
constexpr int64_t kPostMaxAnswer = 1 << 20;

struct HttpHeader {
    std::string name;
    std::string value; // no CR or LF (a header that has one is refused)
};

// Posts `body` to `address` with the headers; the answer's body goes into `answer`. kNoErr for
// an answer of 200-299; kNetBadAddress (not https://), kNetTransferErr (connection, certificate,
// time-out), kNetHttpErr (an answer of 300 or more, a redirect included; `answer` then holds its
// body), kNetTooLarge. `http_status` gets the answer's status (0 when none came).
int https_post(const std::string& address, const std::vector<HttpHeader>& headers,
               const std::string& body, std::string& answer, long& http_status);

// True while https_post waits for its answer. The wait lets windows repaint but takes no input
// (keys and clicks stay queued, none dropped); the program's own timers should not act then.
bool net_call_in_progress();

// Tests: the authority (a PEM file) that certificates must chain to instead of the system's
// ("" returns to the system's), and time-outs in milliseconds instead of the ones above (0 each
// returns to them).
void test_set_https_authority(const std::string& pem_path);
void test_set_post_timeouts(long connect_ms, long total_ms);

} // namespace platform
