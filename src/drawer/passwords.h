// Role and employee passwords as the authorisation window checks them.
//
// Role passwords are the salted hashes of the preference table (storage/preferences.h). An
// employee's own password is contact field 99, kept the same way: a salted hash, or empty for
// none. A field still in the old scrambled form is accepted once and rewritten as a hash at once.
// Nothing here logs, shows or keeps a plain password; callers wipe the typed text when done.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Contact field of the employee's own password.
inline constexpr int kEmployeePasswordField = 99;

// The role a typed password gives, taking the last that matches in this order: 1 for the
// installation master password, the administrator's or the master password; 3 manager; 4 clerk;
// 5 trainee; 6 restricted; 0 when none matches.
int16_t role_of_password(std::string_view typed);

// True when `typed` is the employee's own password: the record of contact `id` is in string list
// `list`. Both empty also match. An old scrambled password that matches is replaced by its hash
// in the list and in the contact's file (under the record's lock).
bool employee_password_matches(int list, const std::string& id, std::string_view typed);

// The stored form of a new employee password for field 99: its hash, or empty for none.
std::string employee_password_entry(std::string_view typed);
