// A loopback HTTPS server standing in for the card gateway: a test authority and a server
// certificate for 127.0.0.1 are made when it starts (never a real one), each request is answered
// from a script, and what was posted is kept for the test to read.
#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct FakeAnswer {
    int status = 200;
    std::string body;
    int delay_ms = 0;     // waits before answering (a slow gateway)
    std::string location; // a Location header (a redirect)
};

struct FakeRequest {
    std::string head; // request line and headers
    std::string body;
};

class GatewayHttpsFake {
public:
    // Makes the authority and certificate under `folder` and starts listening.
    explicit GatewayHttpsFake(const std::string& folder);
    ~GatewayHttpsFake();

    // The authority's PEM file, and that of another authority the server's certificate does not
    // chain to.
    std::string authority() const { return authority_; }
    std::string other_authority() const { return other_authority_; }
    // "https://127.0.0.1:<port>/ws/ws.asmx"
    std::string url() const;

    void answer(const FakeAnswer& a);
    std::vector<FakeRequest> requests();

private:
    void serve();

    std::string authority_, other_authority_;
    int listener_ = -1;
    int port_ = 0;
    void* ctx_ = nullptr; // SSL_CTX
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::deque<FakeAnswer> answers_;
    std::vector<FakeRequest> requests_;
};

// A SOAP answer whose result element holds `reply` (escaped, as a string result is).
std::string soap_answer(const std::string& operation, const std::string& reply);
// A SOAP fault answer.
std::string soap_fault();
