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

// --- Verified downloads and secure uploads of the exchange ----------------------------------
//
// The exchange fetches only https:// addresses (a redirect may only lead to another https://
// address) and sends only over TLS: https:// by PUT, ftp:// with TLS required on the command
// connection (explicit) and ftps:// (implicit). Plain FTP and http:// are refused before any
// connection, as is an address that carries a user or a password: the account goes apart from
// the address and never appears in an address, an argument list or a log line. Certificates are
// verified against the system's authorities (or the test authority of test_set_https_authority).
// The outcome is the server's own reply: a PUT answered 200-299, an FTP store confirmed by the
// server's transfer-complete reply; progress alone never counts as success.

namespace platform {

// Upload statuses besides those above.
constexpr int kNetLoginErr = -2005; // the server refused the account

// Fetches an https:// address into `bytes` (at most `max_bytes`). kNoErr for a whole transfer
// answered 200-299; kNetBadAddress, kNetTransferErr, kNetHttpErr (`http_status` holds the
// answer), kNetTooLarge.
int https_get(const std::string& address, std::string& bytes, int64_t max_bytes, long& http_status);

// What an upload reports while it runs, on the calling thread, in this order: connected once
// the server took the account and the data begins to flow, progress as bytes go out, and done
// once with the final status and a short text of what the server or the transfer said.
struct UploadEvents {
    void (*connected)(void* user) = nullptr;
    void (*progress)(void* user, int64_t sent, int64_t total) = nullptr;
    void (*done)(void* user, int status, const std::string& text) = nullptr;
    void* user = nullptr;
};

// True when `address` may be uploaded to: https://, ftp:// or ftps://, with a host and without
// a user or password in it.
bool upload_address_allowed(const std::string& address);
// Sends the file `local_path` to `address` (the file's name at the server included) with the
// account `user` / `password`. kNoErr, kNetBadAddress, kNetLoginErr, kNetHttpErr,
// kNetTransferErr, or a file status when the local file cannot be read. Blocks the calling
// thread (windows keep repainting) until the server's reply or the time-out.
int upload_file(const std::string& address, const std::string& local_path, const std::string& user,
                const std::string& password, const UploadEvents& events);

// `text` with every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") written as
// %XX, so a name can stand as one segment of an address.
std::string percent_encoded(const std::string& text);

} // namespace platform
