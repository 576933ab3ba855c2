/*
 * Makes and checks salted Argon2id password hashes through libsodium, and wipes secrets from
 * memory. Hashing and checking both initialise the library on first use; if that fails, hashing
 * returns an empty string and a check returns false. The work limits are shared state that only
 * hashing reads, because a stored hash carries its own.
 */
#include "platform/crypto.h"

#include <sodium.h>

namespace platform {

namespace {

constexpr std::string_view kHashPrefix = "$argon2id$";

bool sodium_ready() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

unsigned long long g_ops = crypto_pwhash_OPSLIMIT_INTERACTIVE;
size_t g_mem = crypto_pwhash_MEMLIMIT_INTERACTIVE;

} // namespace

void use_least_password_work() {
    g_ops = crypto_pwhash_OPSLIMIT_MIN;
    g_mem = crypto_pwhash_MEMLIMIT_MIN;
}

std::string password_hash(std::string_view password) {
    if (!sodium_ready()) return {};
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), g_ops, g_mem,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    std::string stored(out);
    sodium_memzero(out, sizeof out);
    return stored;
}

bool password_verify(std::string_view stored, std::string_view password) {
    // The size test leaves room for the terminator: the longest text let through is one byte
    // shorter than the zero-filled buffer, so the copy stays null-terminated.
    if (!sodium_ready() || !is_password_hash(stored) || stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    char buf[crypto_pwhash_STRBYTES] = {};
    stored.copy(buf, stored.size());
    return crypto_pwhash_str_verify(buf, password.data(), password.size()) == 0;
}

bool is_password_hash(std::string_view text) {
    return text.substr(0, kHashPrefix.size()) == kHashPrefix;
}

void wipe_secret(std::string& secret) {
    wipe_bytes(secret.data(), secret.size());
    secret.clear();
}

void wipe_bytes(void* data, size_t size) {
    if (data && size) sodium_memzero(data, size);
}

} // namespace platform
