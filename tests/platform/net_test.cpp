/*
 * Checks downloads over real sockets: a small HTTP server runs on its own thread, and the tests
 * fetch from it into a temporary home, then look at both the returned code and the file on disk.
 * Each test has its own server, already listening when the constructor returns, so a URL can be
 * used at once. The serving thread shares the listening descriptor and an atomic stop flag with
 * the test's thread.
 */
#include "platform/net.h"

#include "platform/files.h"
#include "storage/tab_import.h"
#include "support/fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

// A loopback HTTP server answering each request by its path; it serves until stopped and never
// waits more than a second for anything.
class LoopbackServer {
public:
    LoopbackServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port asked for is 0 and the system picks a free one; getsockname below
        // reads back which.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 8);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // Started last, since serve() uses the descriptor as soon as it runs.
        thread_ = std::thread([this] { serve(); });
    }
    // The order matters: the thread must have ended before the descriptor is closed, or serve()
    // could poll a number that is closed or reused. An idle thread sees the flag within about 100
    // ms, the poll timeout.
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    void serve() {
        for (int served = 0; !stop_ && served < 50;) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            ++served;
            std::string request;
            char buf[1024];
            pollfd q{c, POLLIN, 0};
            // A request may arrive in pieces, so reading goes on to the blank line that ends the
            // headers. A client silent for a second is answered from what has come so far.
            while (request.find("\r\n\r\n") == std::string::npos && ::poll(&q, 1, 1000) > 0) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, size_t(n));
            }
            std::string answer;
            // The space after the path makes the match exact: "/items.txt2" would get the 404.
            if (request.rfind("GET /items.txt ", 0) == 0)
                answer = reply("200 OK", "A1\tImported\n");
            else if (request.rfind("GET /big ", 0) == 0)
                answer = reply("200 OK", std::string(5000, 'x'));
            else
                answer = reply("404 Not Found", "<html>Not here</html>");
            ::send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    static std::string reply(const std::string& status, const std::string& body) {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class Download : public TempHome {};

} // namespace

TEST_F(Download, FetchesAFileAndNeverKeepsAnErrorPageOrAStaleFile) {
    LoopbackServer server;
    const std::string path = preferences + "/download.txt";
    EXPECT_EQ(ReadRemotefile(server.url("/items.txt"), path), 0);
    EXPECT_EQ(read_text_file(path), "A1\tImported\n");

    // A later failure removes the earlier file, so the import cannot take it for new.
    EXPECT_EQ(ReadRemotefile(server.url("/missing.txt"), path), platform::kNetHttpErr);
    EXPECT_FALSE(platform::path_exists(path));
}

// The body is 5000 bytes, so a limit of 1000 refuses it and leaves no file, while 10000 lets the
// same address through.
TEST_F(Download, RefusesOversizeAnswersAndAddressesThatAreNotHttp) {
    LoopbackServer server;
    const std::string path = preferences + "/big.txt";
    EXPECT_EQ(platform::download_file(server.url("/big"), path, 1000), platform::kNetTooLarge);
    EXPECT_FALSE(platform::path_exists(path));
    EXPECT_EQ(platform::download_file(server.url("/big"), path, 10000), platform::kNoErr);

    // An address that looks like a command option, other schemes, an empty one and an http one
    // with a line break inside must all give the same code.
    for (const char* address : {"-o/tmp/evil", "file:///etc/passwd", "ftp://127.0.0.1/x", "",
                                "http://127.0.0.1/\r\nHost: other"}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(platform::download_file(address, preferences + "/x", 1000),
                  platform::kNetBadAddress);
    }
    // Nothing listens on port 1 of the loopback.
    EXPECT_EQ(platform::download_file("http://127.0.0.1:1/x", preferences + "/x", 1000),
              platform::kNetTransferErr);
}
