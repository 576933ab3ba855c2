/*
 * Runs a small TLS server on a thread of its own, giving scripted HTTP answers to whatever is
 * posted. The constructor makes the keys and certificates, opens the socket and only then starts
 * serve(), which handles one connection at a time. Test and server thread share the queue of
 * answers and the list of requests, both guarded by mutex_. The socket and TLS context are set
 * before the thread starts and released after it has been joined, so they need no lock.
 */
#include "cards/gateway_https_fake.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>

namespace {

// The caller owns the key and frees it.
EVP_PKEY* new_key() {
    return EVP_EC_gen("P-256");
}

// Issuer and subject are both put in the context because some values, such as the key identifiers,
// are worked out from those certificates. X509_add_ext() stores a copy, so the extension is freed
// here.
void add_ext(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (ext) {
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
}

// With no issuer the certificate is its own issuer and is signed with its own key, which is how
// the two authorities are made. The caller owns the result.
X509* make_cert(EVP_PKEY* key, const char* cn, X509* issuer, EVP_PKEY* issuer_key, bool ca,
                long serial) {
    X509* cert = X509_new();
    // The version field counts from zero, so 2 means X.509 version 3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    // Valid from an hour ago until a day ahead by the system's time. The hour back avoids a
    // certificate that is not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn),
                               -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : cert;
    if (ca) {
        add_ext(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        add_ext(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        // The identifier is a hash of the public key, so the key must already be set. The server
        // certificate's authority key identifier is taken from this one.
        add_ext(cert, signer, NID_subject_key_identifier, "hash");
    } else {
        add_ext(cert, signer, NID_basic_constraints, "CA:FALSE");
        // A client that connects by address compares it with the IP entry here, not with the
        // common name, so this must match the host in url().
        add_ext(cert, signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        add_ext(cert, signer, NID_ext_key_usage, "serverAuth");
        add_ext(cert, signer, NID_authority_key_identifier, "keyid");
    }
    // Signing comes last because the signature covers all the fields and extensions set above.
    X509_sign(cert, issuer_key ? issuer_key : key, EVP_sha256());
    return cert;
}

// Only the certificate is written to disk; the private keys stay in memory.
void write_pem(const std::string& path, X509* cert) {
    FILE* f = std::fopen(path.c_str(), "w");
    PEM_write_X509(f, cert);
    std::fclose(f);
}

// Works character by character, so the ampersand of an inserted entity is not escaped again. For
// example, the three characters a&b become seven.
std::string escaped(const std::string& v) {
    std::string out;
    for (char c : v) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

} // namespace

GatewayHttpsFake::GatewayHttpsFake(const std::string& folder) {
    std::signal(SIGPIPE, SIG_IGN); // a client that gave up must not end the test program
    EVP_PKEY* ca_key = new_key();
    X509* ca = make_cert(ca_key, "Test Authority", nullptr, nullptr, true, 1);
    EVP_PKEY* other_key = new_key();
    // Signs nothing. A client given this authority instead must refuse the server, which is what
    // the wrong-authority case needs.
    X509* other = make_cert(other_key, "Other Authority", nullptr, nullptr, true, 2);
    EVP_PKEY* key = new_key();
    X509* cert = make_cert(key, "127.0.0.1", ca, ca_key, false, 3);
    authority_ = folder + "/test-authority.pem";
    other_authority_ = folder + "/other-authority.pem";
    write_pem(authority_, ca);
    write_pem(other_authority_, other);

    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(ctx, cert);
    SSL_CTX_use_PrivateKey(ctx, key);
    ctx_ = ctx;
    // The context holds its own references to the certificate and key, so the local ones can be
    // released.
    X509_free(ca);
    X509_free(other);
    X509_free(cert);
    EVP_PKEY_free(ca_key);
    EVP_PKEY_free(other_key);
    EVP_PKEY_free(key);

    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // The port stays 0, so the system picks a free one and getsockname() reads it back. Tests
    // running side by side do not collide, and the loopback address keeps the server off the
    // network.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 8);
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, since serve() uses the socket and context at once. A client that connects
    // earlier waits in the listen queue.
    thread_ = std::thread([this] { serve(); });
}

// The thread sees the flag after at most one 50 ms poll, or after finishing the connection in
// hand. Socket and context may go only after the join.
GatewayHttpsFake::~GatewayHttpsFake() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
    SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

std::string GatewayHttpsFake::url() const {
    return "https://127.0.0.1:" + std::to_string(port_) + "/ws/ws.asmx";
}

void GatewayHttpsFake::answer(const FakeAnswer& a) {
    std::lock_guard lock(mutex_);
    answers_.push_back(a);
}

// Returns a copy made under the lock, so a test can read it while the server goes on.
std::vector<FakeRequest> GatewayHttpsFake::requests() {
    std::lock_guard lock(mutex_);
    return requests_;
}

void GatewayHttpsFake::serve() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        // A short poll in place of a blocking accept lets the loop notice stop_ when no client
        // comes.
        if (::poll(&p, 1, 50) <= 0) continue;
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) continue;
        SSL* ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
        SSL_set_fd(ssl, fd);
        // A client that rejects the certificate fails here. The connection is dropped with no
        // request recorded and no answer used.
        if (SSL_accept(ssl) == 1) {
            std::string in;
            char buf[4096];
            size_t body_at = std::string::npos;
            size_t length = 0;
            // A request may arrive in pieces, so input is gathered until header and body are
            // complete. If the blank line starts at byte 200 and the length is 50, the body starts
            // at 204 and reading stops at 254 bytes.
            while (true) {
                const int n = SSL_read(ssl, buf, sizeof buf);
                if (n <= 0) break;
                in.append(buf, size_t(n));
                if (body_at == std::string::npos) {
                    const size_t end = in.find("\r\n\r\n");
                    if (end == std::string::npos) continue;
                    body_at = end + 4;
                    const size_t cl = in.find("Content-Length: ");
                    // The 16 skips the header name, colon and space, and the conversion stops at
                    // the line end. Without the header the length stays 0 and reading ends with
                    // the header.
                    if (cl != std::string::npos) length = std::stoul(in.substr(cl + 16));
                }
                if (in.size() >= body_at + length) break;
            }
            FakeAnswer a;
            {
                std::lock_guard lock(mutex_);
                if (body_at != std::string::npos)
                    requests_.push_back({in.substr(0, body_at), in.substr(body_at)});
                // With nothing queued the default answer goes out: status 200 and an empty body.
                if (!answers_.empty()) {
                    a = answers_.front();
                    answers_.pop_front();
                }
            }
            // The wait is outside the lock, so a slow answer does not block answer() or requests()
            // in the test.
            if (a.delay_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(a.delay_ms));
            std::string out = "HTTP/1.1 " + std::to_string(a.status) + " Status\r\n" +
                              "Content-Type: text/xml; charset=utf-8\r\n" +
                              "Content-Length: " + std::to_string(a.body.size()) + "\r\n";
            if (!a.location.empty()) out += "Location: " + a.location + "\r\n";
            // One request is read per connection, so the client is told not to reuse it.
            out += "Connection: close\r\n\r\n" + a.body;
            SSL_write(ssl, out.data(), int(out.size()));
            SSL_shutdown(ssl);
        }
        SSL_free(ssl);
        ::close(fd);
    }
}

// The operation names both wrapping elements. An answer made for another operation is therefore
// well formed but holds no result for the caller. The reply is escaped because it travels as text,
// not as elements of the envelope.
std::string soap_answer(const std::string& operation, const std::string& reply) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><" +
           operation + "Response xmlns=\"http://gateway.test/\"><" + operation + "Result>" +
           escaped(reply) + "</" + operation + "Result></" + operation +
           "Response></soap:Body></soap:Envelope>";
}

// Gives the body only; the test chooses the HTTP status that goes with it.
std::string soap_fault() {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
           "<faultcode>soap:Server</faultcode><faultstring>Server was unable to process "
           "request.</faultstring></soap:Fault></soap:Body></soap:Envelope>";
}
