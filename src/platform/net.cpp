// HTTP(S) downloads and requests through libcurl, and the TCP reachability check.
#include "platform/net.h"

#include "platform/event_pump.h"
#include "platform/files.h"

#include <curl/curl.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <mutex>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// Gathers an answer in memory for collect. A handler sets limit before the transfer and reads
// too_large after it, because libcurl itself reports only a failed write when collect stops early.
struct Sink {
    std::string bytes;
    int64_t limit = 0;
    bool too_large = false;
};

// The libcurl write callback, called once per chunk. The check comes before the append, so bytes
// never grows past limit: with a limit of 10 and 8 bytes held, a chunk of 2 is taken and a chunk
// of 3 ends the transfer.
size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    if (int64_t(sink->bytes.size() + n) > sink->limit) {
        sink->too_large = true;
        return 0; // aborts the transfer
    }
    sink->bytes.append(data, n);
    return n;
}

bool starts_with_ignoring_case(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

// Callers run this before they make a handle or start a worker, so libcurl's global set-up is not
// left to curl_easy_init on several threads. call_once makes repeated calls free of effect.
void global_init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What every transfer sets: the address and the protocols it may use; redirects followed (at
// most five) only to `redirects`, none when null; the peer's certificate and name verified,
// against `authority` when one is given; no signals; the time limits.
void set_up_transfer(CURL* curl, const std::string& address, const char* protocols,
                     const char* redirects, const std::string& authority, long connect_ms,
                     long total_ms) {
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    // Without redirects a 3xx answer comes back as the final one, and the callers' status check
    // turns it into kNetHttpErr.
    if (redirects) {
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, redirects);
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    } else {
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    }
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host in the address; a valid certificate
    // for another host fails the transfer.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!authority.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, authority.c_str());
    // Transfers may run on worker threads, where libcurl must not use signals to time out a name
    // lookup.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connect_ms);
    // This limit covers the whole transfer, the connect time included.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, total_ms);
}

} // namespace

// Runs on the calling thread without repainting windows, unlike https_get. The body stays in
// memory until each check has passed, and only then is path touched, so a failed transfer leaves
// the target alone.
int download_file(const std::string& address, const std::string& path, int64_t max_bytes) {
    if (!starts_with_ignoring_case(address, "http://") &&
        !starts_with_ignoring_case(address, "https://"))
        return kNetBadAddress;
    // The explicit length 3 keeps the NUL in the set. An address with a NUL inside would otherwise
    // be cut short at c_str() and a different address fetched than the one checked.
    if (address.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) return kNetBadAddress;
    global_init();
    CURL* curl = curl_easy_init();
    if (!curl) return kNetTransferErr;
    Sink sink;
    sink.limit = max_bytes;
    set_up_transfer(curl, address, "http,https", "http,https", {}, kNetConnectTimeout * 1000L,
                    kNetTotalTimeout * 1000L);
    // Refuses at once when the server announces a larger size. An answer without an announced size
    // is caught by the count in collect.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(max_bytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    // Tested before the general failure: stopping in collect also makes rc an error, which would
    // hide the real reason.
    if (sink.too_large || rc == CURLE_FILESIZE_EXCEEDED) return kNetTooLarge;
    if (rc != CURLE_OK) return kNetTransferErr;
    if (status < 200 || status >= 300) return kNetHttpErr;
    return replace_file(path, sink.bytes, false);
}

std::string download_error_text(int status) {
    switch (status) {
    case kNoErr:
        return "done";
    case kNetBadAddress:
        return "not an http or https address";
    case kNetTransferErr:
        return "the transfer failed";
    case kNetHttpErr:
        return "the server answered with an error";
    case kNetTooLarge:
        return "the file is larger than allowed";
    default:
        // Any status not listed above is taken for a file status, such as the one download_file
        // passes on from replace_file.
        return "the file could not be written (" + std::to_string(status) + ")";
    }
}

// --- TCP reachability ----------------------------------------------------------------------

namespace {

// Milliseconds left before `deadline` (0 when past).
int ms_left(std::chrono::steady_clock::time_point deadline) {
    // The cast drops fractions, so 0.9 ms left counts as 0 and tcp_reachable stops trying.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

// One non-blocking connect to an address, waited for at most `timeout_ms`.
bool connect_within(const addrinfo* a, int timeout_ms) {
    // Non-blocking, so that connect returns at once and the wait can be bounded by poll.
    // Close-on-exec keeps the descriptor out of programs started meanwhile.
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) return false;
    bool open = false;
    if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
        open = true;
    } else if (errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int n;
        do {
            n = ::poll(&p, 1, timeout_ms);
        } while (n < 0 && errno == EINTR);
        int error = 0;
        socklen_t length = sizeof error;
        // poll reports the socket writable when the attempt has ended, whether it succeeded or
        // not; SO_ERROR tells which. With n at 0 the time ran out and the port counts as closed.
        open = n == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    ::close(fd);
    return open;
}

} // namespace

bool tcp_reachable(const std::string& host, int port, int timeout_ms) {
    if (host.empty() || port <= 0 || port > 65535 || timeout_ms <= 0) return false;
    // The length 5 makes the leading NUL part of the set; without it the view would be empty. A
    // space or slash shows that the text is no bare host name.
    if (host.find_first_of(std::string_view("\0\r\n /", 5)) != std::string::npos) return false;
    // One deadline serves all addresses and is fixed before the lookup. With 1000 ms in all, a
    // lookup of 300 ms and a first address failing after 200 ms leave about 500 ms for the next.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // With the type fixed, getaddrinfo does not list the same address again for datagram and raw
    // sockets.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) return false;
    bool open = false;
    // Ends at the first address that opens. The break below also leads to freeaddrinfo, so the
    // list is released on every path.
    for (const addrinfo* a = found; a && !open; a = a->ai_next) {
        int left = ms_left(deadline);
        if (left == 0) break;
        open = connect_within(a, left);
    }
    ::freeaddrinfo(found);
    return open;
}

namespace {

std::string g_test_authority; // a PEM file; "" the system's authorities
// Zero means no override. The calling thread reads these and hands the values to the worker, which
// does not read the globals itself.
long g_test_connect_ms = 0;
long g_test_total_ms = 0;

// Also true for a NUL, where c_str() would cut the text. A CR or LF in a header would end its line
// and begin another header.
bool has_line_break(const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

} // namespace

namespace {

// Set and cleared by the thread that waits, never by the worker, so it needs no lock. https_post,
// https_get and upload_file share it.
bool g_call_in_progress = false;

struct PostOutcome {
    int status = kNoErr;
    long http_status = 0;
    std::string answer;
};

// Runs on the worker of https_post. std::async copies the arguments, so the references here are to
// copies that live as long as the call.
PostOutcome perform_post(const std::string& address, const std::vector<HttpHeader>& headers,
                         const std::string& body, const std::string& authority, long connect_ms,
                         long total_ms) {
    PostOutcome out;
    CURL* curl = curl_easy_init();
    if (!curl) {
        out.status = kNetTransferErr;
        return out;
    }
    curl_slist* list = nullptr;
    for (const HttpHeader& h : headers)
        list = curl_slist_append(list, (h.name + ": " + h.value).c_str());
    list = curl_slist_append(list, "Expect:"); // no 100-continue round trip
    Sink sink;
    sink.limit = kPostMaxAnswer;
    // A null redirects argument means the body and headers are not sent on to another address.
    set_up_transfer(curl, address, "https", nullptr, authority, connect_ms, total_ms);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps only the pointer, so body must stay unchanged until the transfer ends. The
    // size set next lets it contain NUL bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.http_status);
    curl_easy_cleanup(curl);
    // Freed after the handle, which refers to the list without copying it.
    curl_slist_free_all(list);

    if (sink.too_large)
        out.status = kNetTooLarge;
    else if (rc != CURLE_OK)
        out.status = kNetTransferErr;
    else {
        // The body is kept for an error status too, so the caller can read the server's
        // explanation; https_get drops it in that case.
        out.answer = std::move(sink.bytes);
        out.status = out.http_status >= 200 && out.http_status < 300 ? kNoErr : kNetHttpErr;
    }
    return out;
}

} // namespace

bool net_call_in_progress() {
    return g_call_in_progress;
}

int https_post(const std::string& address, const std::vector<HttpHeader>& headers,
               const std::string& body, std::string& answer, long& http_status) {
    // Cleared first, so that a refused address or header does not leave the results of an earlier
    // call behind.
    answer.clear();
    http_status = 0;
    if (!starts_with_ignoring_case(address, "https://") || has_line_break(address))
        return kNetBadAddress;
    // A colon inside a name would move the border between name and value: name "A:b" with value
    // "c" would be sent as "A:b: c" and read as header A.
    for (const HttpHeader& h : headers)
        if (h.name.empty() || has_line_break(h.name) || has_line_break(h.value) ||
            h.name.find(':') != std::string::npos)
            return kNetBadAddress;
    global_init();
    const long connect_ms = g_test_connect_ms > 0 ? g_test_connect_ms : kPostConnectTimeout * 1000;
    const long total_ms = g_test_total_ms > 0 ? g_test_total_ms : kPostTotalTimeout * 1000;
    // The transfer runs on a worker; meanwhile this thread lets windows repaint and nothing else,
    // so keys typed during the call (and timers) wait in the queue for the main loop.
    auto future = std::async(std::launch::async, perform_post, address, headers, body,
                             g_test_authority, connect_ms, total_ms);
    g_call_in_progress = true;
    // The wait ends at most about 10 ms, plus one repaint, after the worker is done.
    while (future.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        keep_windows_painted();
    PostOutcome out = future.get();
    g_call_in_progress = false;
    http_status = out.http_status;
    answer = std::move(out.answer);
    return out.status;
}

// Applies to calls started afterwards through https_post, https_get and upload_file; download_file
// keeps to the system's authorities.
void test_set_https_authority(const std::string& pem_path) {
    g_test_authority = pem_path;
}

// These replace the limits of https_get and upload_file as well as those of https_post, but not
// those of download_file.
void test_set_post_timeouts(long connect_ms, long total_ms) {
    g_test_connect_ms = connect_ms;
    g_test_total_ms = total_ms;
}

} // namespace platform

// --- Verified downloads and secure uploads of the exchange ----------------------------------

namespace platform {

namespace {

// The scheme of an address in lower case ("" when it has none).
std::string scheme_of(const std::string& address) {
    const size_t colon = address.find("://");
    if (colon == std::string::npos) return {};
    std::string s = address.substr(0, colon);
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The part between "://" and the first "/", "?" or "#".
std::string authority_of(const std::string& address) {
    const size_t from = address.find("://");
    if (from == std::string::npos) return {};
    const size_t end = address.find_first_of("/?#", from + 3);
    return address.substr(from + 3, end == std::string::npos ? std::string::npos : end - from - 3);
}

long connect_ms_now() {
    return g_test_connect_ms > 0 ? g_test_connect_ms : kNetConnectTimeout * 1000;
}

long total_ms_now() {
    return g_test_total_ms > 0 ? g_test_total_ms : kNetTotalTimeout * 1000;
}

// Runs `work` on a worker while this thread keeps windows painted (input stays queued).
template <typename Work> auto run_painting(Work work) {
    // The callers' lambdas capture locals by reference. That holds because this function returns
    // only after the worker has finished.
    auto future = std::async(std::launch::async, std::move(work));
    g_call_in_progress = true;
    while (future.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        keep_windows_painted();
    g_call_in_progress = false;
    return future.get();
}

} // namespace

int https_get(const std::string& address, std::string& bytes, int64_t max_bytes,
              long& http_status) {
    bytes.clear();
    http_status = 0;
    // Only the authority is searched for "@", so one in the path or query is accepted while an
    // account before the host is refused.
    if (scheme_of(address) != "https" || has_line_break(address) ||
        authority_of(address).find('@') != std::string::npos)
        return kNetBadAddress;
    global_init();
    // Copied here so that the worker reads a local instead of the global.
    const std::string authority = g_test_authority;
    const long connect_ms = connect_ms_now(), total_ms = total_ms_now();
    struct Outcome {
        int status = kNoErr;
        long http = 0;
        std::string bytes;
    };
    Outcome out = run_painting([&]() {
        Outcome o;
        CURL* curl = curl_easy_init();
        if (!curl) {
            o.status = kNetTransferErr;
            return o;
        }
        Sink sink;
        sink.limit = max_bytes;
        set_up_transfer(curl, address, "https", "https", authority, connect_ms, total_ms);
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(max_bytes));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        const CURLcode rc = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &o.http);
        curl_easy_cleanup(curl);
        // The order matters as in download_file: size first, then transfer, then status. bytes is
        // filled only in the last branch, so a failure hands back an empty result.
        if (sink.too_large || rc == CURLE_FILESIZE_EXCEEDED)
            o.status = kNetTooLarge;
        else if (rc != CURLE_OK)
            o.status = kNetTransferErr;
        else if (o.http < 200 || o.http >= 300)
            o.status = kNetHttpErr;
        else
            o.bytes = std::move(sink.bytes);
        return o;
    });
    http_status = out.http;
    bytes = std::move(out.bytes);
    return out.status;
}

bool upload_address_allowed(const std::string& address) {
    const std::string s = scheme_of(address);
    if (s != "https" && s != "ftp" && s != "ftps") return false;
    if (has_line_break(address)) return false;
    const std::string host = authority_of(address);
    return !host.empty() && host.find('@') == std::string::npos;
}

namespace {

// What the worker of an upload hands to the calling thread.
struct UploadShared {
    std::mutex mutex;
    bool connected = false;
    int64_t sent = 0, total = 0;
};

struct UploadSource {
    std::string bytes;
    size_t at = 0;
    UploadShared* shared = nullptr;
};

// The libcurl read callback. at never passes the size, and a return of 0 marks the end: 10 bytes
// through a 4-byte buffer go out as 4, 4, 2 and then 0.
size_t feed(char* buffer, size_t size, size_t count, void* user) {
    auto* src = static_cast<UploadSource*>(user);
    const size_t n = std::min(size * count, src->bytes.size() - src->at);
    std::memcpy(buffer, src->bytes.data() + src->at, n);
    src->at += n;
    std::lock_guard lock(src->shared->mutex);
    src->shared->connected = true; // the server took the account and asked for the data
    src->shared->sent = int64_t(src->at);
    return n;
}

// Claims each chunk as handled, since a smaller count would abort the transfer. Without a write
// callback libcurl would print the answer to standard output.
size_t drop_answer(char*, size_t size, size_t count, void*) {
    return size * count;
}

} // namespace

int upload_file(const std::string& address, const std::string& local_path, const std::string& user,
                const std::string& password, const UploadEvents& events) {
    // Each return goes through here, so done is called exactly once, also when the address is
    // refused or the file cannot be read.
    auto finish = [&](int status, const std::string& text) {
        if (events.done) events.done(events.user, status, text);
        return status;
    };
    if (!upload_address_allowed(address))
        return finish(kNetBadAddress, "only https://, ftp:// with TLS or ftps:// addresses, "
                                      "without an account in them, are used");
    UploadSource source;
    const int read = read_whole_file(local_path, source.bytes);
    if (read != kNoErr) return finish(read, "the file could not be read");
    global_init();
    // Lives in this frame and is used by the worker through source, so the function must not
    // return before the future is ready.
    UploadShared shared;
    shared.total = int64_t(source.bytes.size());
    source.shared = &shared;
    const std::string scheme = scheme_of(address);
    const std::string authority = g_test_authority;
    const long connect_ms = connect_ms_now(), total_ms = total_ms_now();
    struct Outcome {
        int status = kNoErr;
        std::string text;
    };
    auto work = [&]() {
        Outcome o;
        CURL* curl = curl_easy_init();
        if (!curl) {
            o.status = kNetTransferErr;
            return o;
        }
        char error[CURL_ERROR_SIZE] = {};
        // A name with nothing after the colon makes libcurl leave that header out, so a PUT does
        // not wait for a 100 Continue reply.
        curl_slist* headers = curl_slist_append(nullptr, "Expect:");
        set_up_transfer(curl, address, "https,ftp,ftps", nullptr, authority, connect_ms, total_ms);
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(source.bytes.size()));
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, feed);
        curl_easy_setopt(curl, CURLOPT_READDATA, &source);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, drop_answer);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        const CURLcode rc = curl_easy_perform(curl);
        long reply = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
        curl_easy_cleanup(curl);
        curl_slist_free_all(headers);
        // The buffer holds the more detailed message when libcurl wrote one; otherwise the general
        // text for rc is used.
        const std::string said = error[0] ? std::string(error) : curl_easy_strerror(rc);
        // An FTP refusal arrives as an error code, but an HTTP one is a completed transfer with rc
        // at CURLE_OK, so its status must be looked at. The scheme test keeps FTP reply numbers
        // out of this.
        if (rc == CURLE_LOGIN_DENIED || (scheme == "https" && (reply == 401 || reply == 403))) {
            o.status = kNetLoginErr;
            o.text = "the server refused the account";
        } else if (rc != CURLE_OK) {
            o.status = kNetTransferErr;
            o.text = said;
        } else if (scheme == "https" && (reply < 200 || reply >= 300)) {
            o.status = kNetHttpErr;
            o.text = "the server answered " + std::to_string(reply);
        } else {
            o.text = "the server confirmed the transfer (" + std::to_string(reply) + ")";
        }
        return o;
    };
    auto future = std::async(std::launch::async, work);
    g_call_in_progress = true;
    bool told_connected = false;
    // Starts at -1 so that a count of 0 is also reported once.
    int64_t told_sent = -1;
    auto tell = [&]() {
        bool connected;
        int64_t sent, total;
        {
            // The lock covers only the copying. The callbacks run after its release, so a slow one
            // does not hold up feed on the worker.
            std::lock_guard lock(shared.mutex);
            connected = shared.connected;
            sent = shared.sent;
            total = shared.total;
        }
        if (connected && !told_connected) {
            told_connected = true;
            if (events.connected) events.connected(events.user);
        }
        // Several calls of feed between two polls are merged into one report carrying the latest
        // count.
        if (told_connected && sent != told_sent) {
            told_sent = sent;
            if (events.progress) events.progress(events.user, sent, total);
        }
    };
    while (future.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        tell();
        keep_windows_painted();
    }
    g_call_in_progress = false;
    Outcome out = future.get();
    // Reports what the worker sent after the last poll, or all of it when the upload ended before
    // the first, so that connected and progress still come before done.
    tell();
    return finish(out.status, out.text);
}

std::string percent_encoded(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Reading as unsigned char keeps c >> 4 within 0 to 15 for bytes from 0x80 up: 0xE9 gives
    // indexes 14 and 9, written "%E9". A slash becomes "%2F".
    for (unsigned char c : text) {
        // Written as explicit ranges because isalnum depends on the locale and could let other
        // bytes through.
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

} // namespace platform
