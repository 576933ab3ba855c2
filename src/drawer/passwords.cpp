// Role and employee passwords (see passwords.h).
#include "drawer/passwords.h"

#include "common/card_tracks.h"
#include "common/folder_numbers.h"
#include "common/text_rules.h"
#include "platform/crypto.h"
#include "storage/file_status.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/shared_records.h"

namespace {

constexpr int kRewriteList = 0; // the contact is re-read here under its lock

} // namespace

int16_t role_of_password(std::string_view typed) {
    // The tests are separate ifs, not a chain, so a later match overwrites an earlier one: a
    // password shared by manager and trainee sets 3, then 5, and 5 is returned.
    int16_t role = 0;
    if (role_password_matches(installation_master_password(), typed) ||
        role_password_matches(g_admin_pw, typed) || role_password_matches(g_master_pw, typed))
        role = 1;
    if (role_password_matches(g_manager_pw, typed)) role = 3;
    if (role_password_matches(g_clerk_pw, typed)) role = 4;
    if (role_password_matches(g_trainee_pw, typed)) role = 5;
    if (role_password_matches(g_restricted_pw, typed)) role = 6;
    return role;
}

std::string employee_password_entry(std::string_view typed) {
    // An empty password stays empty and is not hashed, because an empty field is what marks a
    // contact without a password.
    return typed.empty() ? std::string() : platform::password_hash(typed);
}

bool employee_password_matches(int list, const std::string& id, std::string_view typed) {
    // An empty field matches only empty typing, a hash is verified, and anything else is taken as
    // the old scrambled form.
    const std::string stored = CFIndexGet(list, kEmployeePasswordField);
    if (stored.empty()) return typed.empty();
    if (platform::is_password_hash(stored)) return platform::password_verify(stored, typed);

    std::string plain = Strip(decrypt(stored));
    const bool match = plain == typed;
    // Wiped before the result is looked at, so both ways out leave no plain copy here.
    platform::wipe_secret(plain);
    if (!match) return false;
    // The old form passes once: from now on the field holds the hash.
    const std::string hash = employee_password_entry(typed);
    // The caller's list gets the hash even if the file update below fails; in that case the
    // password is still accepted.
    CFIndexSet(list, kEmployeePasswordField, hash);
    int err = update_shared_record(
        kContactFolder, id, kRewriteList,
        [&](SharedReadState state) {
            if (state != kSharedRead || CFIndexGet(kRewriteList, kEmployeePasswordField) != stored)
                return kSharedRefused; // gone, or changed meanwhile: leave it to its new writer
            CFIndexSet(kRewriteList, kEmployeePasswordField, hash);
            return kSharedWrite;
        },
        false);
    // A refusal is no failure: the record was gone or already changed, so it is not reported.
    if (err != 0 && err != kSharedRefused)
        report_file_failure(id, "written", err, "its password keeps its old form for now");
    return true;
}
