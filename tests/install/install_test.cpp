// The set-up scripts as an owner runs them: the desktop install into a prefix, the demo café
// beside the user's own database, the shared database for the shop's group, and the master
// password the set-up makes. Each runs in a temporary home of its own.
#include "platform/crypto.h"
#include "platform/prefs.h"
#include "platform/testing.h"
#include "storage/preferences.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Both paths are fixed when the test is compiled. Scripts and the reference resources come from
// the source tree; the build tree is what gets installed.
const fs::path kTop = LORVIK_SOURCE_DIR;
const fs::path kBuild = LORVIK_BUILD_DIR;
const std::string kDatabase = "Lorvik Database";

// Quotes a path as one shell word. Inside single quotes the shell leaves everything else alone, so
// an apostrophe has to close the quotes, follow escaped, and open them again: it's becomes
// 'it'\''s'.
std::string sh_word(const fs::path& p) {
    std::string out = "'";
    for (char c : p.string())
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Every file below `root` with its bytes.
std::map<std::string, std::string> tree(const fs::path& root) {
    // Keys are relative to `root`, so two copies in different places compare equal, and a file
    // missing, added or changed on either side makes them differ. Empty folders and modes do not
    // count. A missing `root` throws.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files[fs::relative(e.path(), root).string()] = read_text_file(e.path());
    return files;
}

// Gives the type bits along with the permissions, so callers mask what they compare. A failed stat
// gives 0, which no check for a nonzero mode can match.
mode_t mode_of(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode : 0;
}

// Keeps the pretended user's home in a folder below the temporary one. Logs, prefixes and demo
// folders then lie beside it and do not show up when the user's files are compared before and
// after.
class Install : public TempHome {
protected:
    void SetUp() override {
        // Comes first because `user` is built from `home`.
        TempHome::SetUp();
        user = fs::path(home) / "user";
        fs::create_directories(user);
    }
    // Runs a command in the user's home: its exit status, its output in `out`.
    int run(const std::string& command, std::string* out = nullptr) {
        const std::string log = home + "/command.log";
        // The command goes in unquoted so that it can carry arguments; callers quote their paths
        // with sh_word. Without XDG_CONFIG_HOME the settings fall back to .config below HOME, and
        // with input from /dev/null a script that asks a question gets end of file instead of
        // waiting.
        const std::string line =
            "cd " + sh_word(user) + " && env -u XDG_CONFIG_HOME -u DISPLAY HOME=" + sh_word(user) +
            " QT_QPA_PLATFORM=offscreen " + "LORVIK_BUILD_DIR=" + sh_word(kBuild) + " " + command +
            " >" + sh_word(log) + " 2>&1 </dev/null";
        const int status = std::system(line.c_str());
        if (out) *out = read_text_file(log);
        // system() returns a wait status, not the exit code, so it is unpacked here; -1 stands for
        // a shell that did not exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Starts a program in the user's home and waits until `ready` exists: its process id, or 0
    // when it ended or did not get there in time.
    pid_t start_until(const std::vector<std::string>& argv, const fs::path& ready_in,
                      const std::string& ready_prefix) {
        // No shell comes between, so the arguments need no quoting and the process id is that of
        // the started program itself. execv does not search PATH: the first argument has to be a
        // path.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setenv("HOME", user.c_str(), 1);
            ::unsetenv("XDG_CONFIG_HOME");
            ::unsetenv("DISPLAY");
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::setenv("LORVIK_BUILD_DIR", kBuild.c_str(), 1);
            ::setenv("LORVIK_SHARED_DIR", (home + "/no shared folder").c_str(), 1);
            // Output and errors share one log. The first open empties it of an earlier run, the
            // second appends so that it does not cut off what is already there.
            std::freopen((home + "/program.log").c_str(), "w", stdout);
            std::freopen((home + "/program.log").c_str(), "a", stderr);
            std::freopen("/dev/null", "r", stdin);
            // execv wants an array of plain pointers that ends in null. They point into the
            // strings of `argv`, which stay alive until the call.
            std::vector<char*> args;
            for (const std::string& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
        // The steady clock keeps the limit right even if the system time is set meanwhile.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (std::chrono::steady_clock::now() < give_up) {
            int status = 0;
            // WNOHANG looks without blocking. A child that has ended is reaped by this very call,
            // so nothing is left to stop.
            if (::waitpid(pid, &status, WNOHANG) == pid) return 0;
            std::error_code ec;
            // The folder may not exist yet, as the program can be the one that makes it; until
            // then this simply polls again.
            if (fs::is_directory(ready_in, ec))
                for (const auto& e : fs::directory_iterator(ready_in, ec))
                    if (e.path().filename().string().rfind(ready_prefix, 0) == 0) return pid;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // On a timeout the child is ended and reaped before the 0 goes back, so no program
        // outlives its test.
        stop(pid);
        return 0;
    }
    static void stop(pid_t pid) {
        // start_until gives 0 for a failure, and kill with 0 would signal the test's own process
        // group.
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    std::string program_log() { return read_text_file(home + "/program.log"); }

    fs::path user;
};

TEST_F(Install, IntoAPrefixTheDesktopEntryValidatesAndTheProgramStartsFromIt) {
    // The spaces are deliberate: they show that the install and the desktop entry's Exec line cope
    // with a path that needs quoting.
    const fs::path prefix = fs::path(home) / "prefix with space";
    std::string out;
    ASSERT_EQ(run("cmake --install " + sh_word(kBuild) + " --prefix " + sh_word(prefix), &out), 0)
        << out;

    const fs::path entry = prefix / "share/applications/lorvik.desktop";
    ASSERT_TRUE(fs::is_regular_file(entry)) << out;
    EXPECT_EQ(run("desktop-file-validate " + sh_word(entry), &out), 0) << out;
    // The validator can print remarks and still exit with 0, so its output has to be empty as
    // well.
    EXPECT_EQ(out, "") << "no warning either";
    const std::string text = read_text_file(entry);
    const fs::path launcher = prefix / "bin/lorvik-start";
    // The line breaks on both sides make this match a whole line, not the tail of another key or a
    // longer value.
    EXPECT_NE(text.find("\nExec=\"" + launcher.string() + "\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nCategories=Office;Finance;\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=lorvik\n"), std::string::npos) << text;
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor/scalable/apps/lorvik.svg"));
    EXPECT_TRUE(mode_of(launcher) & S_IXUSR);
    EXPECT_TRUE(mode_of(prefix / "bin/lorvik") & S_IXUSR);
    // The resources lie where the installed program looks for them, the starter among them.
    EXPECT_EQ(read_text_file(prefix / "share/lorvik/strings/1001.txt"),
              read_text_file(kTop / "resources/strings/1001.txt"));
    EXPECT_EQ(tree(prefix / "share/lorvik/starter" / kDatabase),
              tree(kTop / "resources/starter" / kDatabase));

    // Started as the desktop starts it, on a home without a database: the starter goes into
    // Documents, for the user and the group only, and the program opens it.
    const fs::path db = user / "Documents" / kDatabase;
    // The launcher gets no arguments and must find its own way. The wait ends when a file whose
    // name begins with .running- appears in the database folder.
    const pid_t pid = start_until({launcher.string()}, db, ".running-");
    ASSERT_GT(pid, 0) << program_log();
    // Signal 0 delivers nothing; it only asks whether the process exists.
    EXPECT_EQ(::kill(pid, 0), 0) << "still running";
    stop(pid);
    EXPECT_EQ(mode_of(db) & 0777, 0770u);
    EXPECT_EQ(mode_of(db / "data/default/Preferences") & 0777, 0660u);
}

TEST_F(Install, TheDemoRunsOnItsOwnCopyAndLeavesTheUsersDatabaseAlone) {
    const fs::path own = user / "Documents" / kDatabase;
    write_text_file(own / "data/default/Preferences", "the user's own\r");
    // Taken before anything is started, as the yardstick for both halves of the test.
    const auto before = tree(user / "Documents");
    const fs::path demo = fs::path(home) / "demo";

    const pid_t pid = start_until({(kTop / "scripts/run").string(), "--demo", demo.string()},
                                  demo / "Documents" / kDatabase, ".running-");
    ASSERT_GT(pid, 0) << program_log();
    // Stopped before the trees are read, so that the program is not writing while they are
    // compared.
    stop(pid);
    EXPECT_EQ(tree(user / "Documents"), before);
    const auto made = tree(demo / "Documents" / kDatabase);
    bool espresso = false;
    // Looks through the bytes of all files, so the test does not depend on which one holds the
    // items.
    for (const auto& [name, bytes] : made)
        espresso = espresso || bytes.find("Espresso") != std::string::npos;
    EXPECT_TRUE(espresso) << "the demo cafe's items";

    // The user's own database is never taken for a demo folder.
    std::string out;
    // Here the demo folder named is the user's home, which already has a database under Documents.
    // The script has to fail and leave it as it was.
    EXPECT_NE(run(sh_word(kTop / "scripts/run") + " --demo " + sh_word(user), &out), 0);
    EXPECT_EQ(tree(user / "Documents"), before) << out;
}

TEST_F(Install, TheSharedDatabaseBelongsToTheShopsGroup) {
    const fs::path shared = fs::path(home) / "Shared folder";
    fs::create_directories(shared);
    // The test's own group stands in for the shop's, since a process may give its files to a group
    // it belongs to without being root. The group needs a name in the system's group database.
    const std::string group = ::getgrgid(::getgid())->gr_name;
    const std::string env = "LORVIK_SHARED_DIR=" + sh_word(shared) + " LORVIK_GROUP=" + group;
    std::string out;
    ASSERT_EQ(
        run("env " + env + " " + sh_word(kTop / "scripts/setup") + " --shared-database", &out), 0)
        << out;
    const fs::path db = shared / kDatabase;
    EXPECT_EQ(tree(db), tree(kTop / "resources/starter" / kDatabase));
    for (const auto& e : fs::recursive_directory_iterator(db)) {
        struct stat st {};
        ASSERT_EQ(::stat(e.path().c_str(), &st), 0);
        EXPECT_EQ(st.st_gid, ::getgid()) << e.path();
        // The 2 in 02770 is the set-group-ID bit, which on Linux makes new files in a folder take
        // the folder's group. The mask 07777 covers the special bits too, so a plain file must
        // have none of them.
        EXPECT_EQ(st.st_mode & 07777, e.is_directory() ? 02770u : 0660u) << e.path();
    }

    // Run again over a database in use: what it holds stays, its modes are mended.
    write_text_file(db / "data/default/kept", "x");
    // 0644 lets the group read but not write, so 0660 afterwards can only come from the second
    // run.
    fs::permissions(db / "data/default/kept", fs::perms(0644));
    ASSERT_EQ(
        run("env " + env + " " + sh_word(kTop / "scripts/setup") + " --shared-database", &out), 0)
        << out;
    EXPECT_EQ(read_text_file(db / "data/default/kept"), "x");
    EXPECT_EQ(mode_of(db / "data/default/kept") & 0777, 0660u);
}

TEST_F(Install, TheSetUpMakesAMasterPasswordTheProgramReadsAndKeepsHashed) {
    // Nothing of the system changes unasked: no card readers' rule, no shop group.
    const fs::path rule = "/etc/udev/rules.d/70-lorvik-card-readers.rules";
    // The machine running the test may already have the rule or the group, so the state before is
    // compared instead of demanding that both are absent.
    const bool rule_before = fs::exists(rule), group_before = ::getgrnam("lorvik") != nullptr;
    std::string out;
    ASSERT_EQ(run(sh_word(kTop / "scripts/setup"), &out), 0) << out;
    EXPECT_EQ(fs::exists(rule), rule_before);
    EXPECT_EQ(::getgrnam("lorvik") != nullptr, group_before);
    const fs::path note = user / ".config/lorvik-master-password";
    ASSERT_TRUE(fs::is_regular_file(note)) << out;
    EXPECT_NE(out.find(note.string()), std::string::npos) << "says where it is kept";
    EXPECT_EQ(mode_of(note) & 0777, 0600u);
    std::string password = read_text_file(note);
    ASSERT_EQ(password.back(), '\n');
    // The line break belongs to the note, not to the password, and would spoil the match below.
    password.pop_back();
    EXPECT_GE(password.size(), 16u);

    const fs::path settings = user / ".config/com.lorvik.Lorvik.conf";
    EXPECT_EQ(mode_of(settings) & 0077, 0u);
    // Points this process at the settings the script's run has written, so the check goes through
    // the program's own functions.
    platform::test_set_prefs_file(settings.string());
    EXPECT_TRUE(role_password_matches(installation_master_password(), password));
    // A wrong password has to fail, or a check that accepts anything would pass the line above.
    EXPECT_FALSE(role_password_matches(installation_master_password(), "123456"));
    platform::prefs_sync();
    EXPECT_EQ(read_text_file(settings).find(password), std::string::npos) << "kept hashed";

    // A second set-up keeps it.
    ASSERT_EQ(run(sh_word(kTop / "scripts/setup"), &out), 0) << out;
    // The first run announced the password; a run that makes none has nothing to announce.
    EXPECT_EQ(out.find("master password"), std::string::npos) << out;
    // Set again because the second set-up ran as a separate process and could have changed the
    // file.
    platform::test_set_prefs_file(settings.string());
    EXPECT_TRUE(role_password_matches(installation_master_password(), password));
}

} // namespace
