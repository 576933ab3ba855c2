// Salted password hashes.
//
// Passwords are kept only as salted hashes (Argon2id through libsodium) in their stored form
// "$argon2id$v=19$m=...,t=...,p=...$<salt>$<hash>", which the reader recognises by that prefix.
// A plain password lives only in the caller's buffer for as long as a check needs it; wipe it
// afterwards with wipe_secret. Nothing here logs or returns a plain password.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The stored hash of a password; empty when hashing failed (out of memory).
std::string password_hash(std::string_view password);
// True when `password` is the one `stored` was made from.
bool password_verify(std::string_view stored, std::string_view password);
// True when a text is in the stored hash form.
bool is_password_hash(std::string_view text);
// Tests only: hashes made from now on use libsodium's least work, so suites that make many
// hashes stay quick. Stored hashes carry their own parameters, so any of them still verifies.
void use_least_password_work();
// Overwrites a secret's bytes before it is dropped, then empties it.
void wipe_secret(std::string& secret);
// Overwrites `size` bytes at `data` (a buffer that held a secret) in a way no optimiser drops.
void wipe_bytes(void* data, size_t size);

} // namespace platform
