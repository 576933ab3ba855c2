// The secret store (see secrets.h). libsecret speaks to the desktop's store over the session bus;
// without a session bus (a till started without a desktop session, the tests) the per-user file
// stands in. A secret is stored in one place only: storing in the desktop store removes a copy
// from the file.
#include "platform/secrets.h"

#include "platform/crypto.h"
#include "platform/files.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr const char* kFileName = ".lorvik-secrets"; // hidden, in the preferences folder
bool g_file_only = false;

// Static because libsecret is handed a pointer to it. Secrets are told apart by the single string
// attribute "key"; the entry with a null name ends the attribute list.
const SecretSchema* schema() {
    static const SecretSchema s = {
        "org.lorvik.Lorvik.Secret",
        SECRET_SCHEMA_NONE,
        {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &s;
}

bool desktop_store_available() {
    if (g_file_only) return false;
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return bus && *bus;
}

// Hex keeps tabs and line feeds inside a secret from breaking the file's line format. The loop
// variable is unsigned so that a byte above 127 can't give a negative index: 0xE9 becomes "e9".
std::string hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Reverses hex, so it expects lower-case digits: "4a" gives 4 * 16 + 10 = 74. An odd digit at the
// end is dropped.
std::string unhex(std::string_view text) {
    auto v = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
    std::string out;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        out += char(v(text[i]) * 16 + v(text[i + 1]));
    return out;
}

// The file: one line per secret, "key<TAB>hex of the secret".
std::map<std::string, std::string> read_file() {
    std::map<std::string, std::string> out;
    std::string bytes;
    if (read_whole_file(secrets_file_path(), bytes) != 0) return out;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        // A last line without a line feed is still read.
        if (end == std::string::npos) end = bytes.size();
        std::string_view line(bytes.data() + at, end - at);
        size_t tab = line.find('\t');
        // Lines without a tab are skipped, and a repeated key keeps its last value.
        if (tab != std::string_view::npos)
            out[std::string(line.substr(0, tab))] = unhex(line.substr(tab + 1));
        at = end + 1;
    }
    // This buffer held every secret in hex; the decoded values in the map are left for the caller
    // to wipe.
    wipe_secret(bytes);
    return out;
}

// Wipes the values of the map it is given, whether or not the write succeeds, so the caller can't
// use them afterwards.
bool write_file(std::map<std::string, std::string>& secrets) {
    std::string bytes;
    for (auto& [key, value] : secrets)
        bytes += key + "\t" + hex(value) + "\n";
    const std::string path = secrets_file_path();
    const std::string temp = path + ".tmp";
    // Written beside the real file so that the rename replaces it in one step. The mode given here
    // applies only when the file is created, so a leftover temporary file would keep its old one
    // without the fchmod.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    if (ok) {
        ::fchmod(fd, 0600); // whatever the creation mask says
        // A short write counts as failure, and the data is synced before the rename so the final
        // name doesn't point at unwritten content.
        ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) && ::fsync(fd) == 0;
        // close stands on the left so that it runs even after a failed write.
        ok = ::close(fd) == 0 && ok;
    }
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    wipe_secret(bytes);
    for (auto& entry : secrets)
        wipe_secret(entry.second);
    return ok;
}

bool file_store(std::string_view key, std::string_view secret) {
    auto secrets = read_file();
    if (secret.empty())
        secrets.erase(std::string(key));
    else
        secrets[std::string(key)] = std::string(secret);
    return write_file(secrets);
}

} // namespace

std::string secrets_file_path() {
    return join_path(special_folder(SpecialFolder::Preferences), kFileName);
}

void test_secrets_file_only(bool on) {
    g_file_only = on;
}

bool secret_store(std::string_view key, std::string_view secret) {
    if (desktop_store_available()) {
        // The C calls need text ending in a zero byte, which a string_view doesn't promise.
        const std::string k(key);
        GError* error = nullptr;
        bool ok = false;
        if (secret.empty()) {
            secret_password_clear_sync(schema(), nullptr, &error, "key", k.c_str(), nullptr);
            // Judged by the error and not by the return value, which is also false when nothing
            // matched; removing an absent secret therefore succeeds.
            ok = error == nullptr;
        } else {
            const std::string s(secret);
            ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, k.c_str(),
                                            s.c_str(), nullptr, &error, "key", k.c_str(),
                                            nullptr) != 0;
        }
        if (error) g_error_free(error);
        if (ok) {
            // The file is rewritten only if it holds this key; the empty secret makes file_store
            // erase the entry.
            if (read_file().count(std::string(key))) file_store(key, {});
            return true;
        }
    }
    // Reached without a desktop store and also when the desktop store failed.
    return file_store(key, secret);
}

std::optional<std::string> secret_lookup(std::string_view key) {
    if (desktop_store_available()) {
        const std::string k(key);
        GError* error = nullptr;
        gchar* found =
            secret_password_lookup_sync(schema(), nullptr, &error, "key", k.c_str(), nullptr);
        if (error) g_error_free(error);
        // Null means either an error or no such secret; both go on to the file, where the secret
        // may have been put while the desktop store didn't answer.
        if (found) {
            std::string out(found);
            // libsecret's own free clears the memory before releasing it.
            secret_password_free(found);
            return out;
        }
    }
    auto secrets = read_file();
    auto it = secrets.find(std::string(key));
    if (it == secrets.end()) return std::nullopt;
    std::string out = it->second;
    // read_file decoded every secret, not just the one asked for, so all are wiped once the result
    // is copied.
    for (auto& entry : secrets)
        wipe_secret(entry.second);
    return out;
}

void secret_remove(std::string_view key) {
    secret_store(key, {});
}

} // namespace platform
