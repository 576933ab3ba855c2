// Secrets of the settings (upload credentials, gateway keys): kept in the desktop's secret store
// when one answers, otherwise in a per-user file of the preferences folder that only its owner
// may read (mode 0600). Never in the database folder, never in a settings file in clear, never
// on the console. Keys are short names chosen by the caller ("preference 136"). Nothing here
// throws.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Stores the secret under the key (an empty secret removes it). True when stored.
bool secret_store(std::string_view key, std::string_view secret);
// The secret under the key; nullopt when there is none.
std::optional<std::string> secret_lookup(std::string_view key);
// Removes the secret under the key.
void secret_remove(std::string_view key);

// For tests: true keeps every secret in the per-user file, never in a desktop store.
void test_secrets_file_only(bool on);
// The per-user file's path (in the preferences folder).
std::string secrets_file_path();

} // namespace platform
