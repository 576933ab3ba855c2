/*
 * Runs report and support uploads against servers on the loopback address and checks what arrives,
 * what the form shows and that the password stays hidden. FTP goes to a Python child process,
 * HTTPS to the fixture's fake server. A report test starts its server, builds the form, sets the
 * address preference and calls ftp_file, then reads g_uploadcomplete, the log and the buttons. For
 * FTP the server's own certificate authority must be set before the upload. The FTP tests are
 * skipped where the Python modules are absent.
 */
#include "exchange/uploads.h"

#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "common/window_numbers.h"
#include "exchange/end_of_day.h"
#include "exchange/exchange_fixture.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/files.h"
#include "platform/net.h"
#include "platform/prefs.h"
#include "platform/secrets.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "setup/preferences_window.h"
#include "storage/preferences.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves this declaration to the program; posix_spawn needs it to hand the child our
// environment.
extern char** environ;

namespace {

// The servers and the secret store share this value, and expect_password_nowhere searches for it,
// so it must not occur by chance in ordinary log text.
constexpr const char* kPassword = "Pw7x9Qk2";
// A full path, since posix_spawn, unlike posix_spawnp, does not search PATH.
constexpr const char* kPython = "/usr/bin/python3";

// A loopback FTP server run by the system's Python: "tls" requires TLS begun by AUTH on ftp://,
// "implicit" speaks TLS from the first byte (ftps://), "plain" offers no TLS.
class FtpServer {
public:
    FtpServer(const std::string& folder, std::string mode) : folder_(folder), mode_(mode) {
        // The folder must exist before the child starts, because the port file is looked for
        // inside it.
        std::filesystem::create_directories(folder);
        const std::string script = std::string(LORVIK_TEST_DATA) + "/exchange/ftps_server.py";
        const std::string port_file = folder + "/port";
        std::vector<std::string> args = {kPython, script,    folder, port_file,
                                         "shop",  kPassword, mode};
        // argv holds pointers into the strings of args, so args must stay alive and unchanged
        // until the spawn. The closing null pointer marks the end of the list.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // A pid of -1 makes both the wait below and the destructor do nothing, and up() then
        // reports false.
        if (posix_spawn(&pid_, kPython, nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
        // Waits for the port file for at most 300 x 50 ms, about 15 seconds. If it does not
        // appear, port_ stays 0 and the test stops at its up() check.
        for (int i = 0; i < 300 && pid_ > 0; ++i) {
            if (std::filesystem::exists(port_file)) {
                port_ = std::stoi(read_text_file(port_file));
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    // Waiting after the signal reaps the child, so no zombie is left and the server has ended
    // before the test goes on.
    ~FtpServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool up() const { return port_ > 0; }
    std::string address() const {
        return (mode_ == "implicit" ? "ftps://127.0.0.1:" : "ftp://127.0.0.1:") +
               std::to_string(port_);
    }
    std::string authority() const { return folder_ + "/ftp-authority.pem"; }
    std::string uploaded(const std::string& name) const {
        return read_text_file(folder_ + "/root/" + name);
    }
    bool has(const std::string& name) const {
        return std::filesystem::exists(folder_ + "/root/" + name);
    }

private:
    std::string folder_;
    std::string mode_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// The shell's exit status is 0 only if both modules import; callers skip their test otherwise.
bool python_ftp_available() {
    return std::system("/usr/bin/python3 -c 'import pyftpdlib, OpenSSL' 2>/dev/null") == 0;
}

class Uploads : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        // Must come before the first secret_store, so that the passwords of these tests go to the
        // file store.
        platform::test_secrets_file_only(true);
        ASSERT_TRUE(platform::secret_store(kUploadPasswordKey, kPassword));
        g_prefstring_A[kPrefUploadAccount] = "shop";
        // The blank and the colon in the name are deliberate: the servers are expected to receive
        // "S-1 2:3.txt" as "S-123.txt". The CR shows whether the content arrives unconverted.
        write_text_file(path_in(kStationFolder, "S-1 2:3.txt"), "day report\r");
        platform::test_set_post_timeouts(3000, 20000);
    }
    void TearDown() override {
        if (platform::window_exists(kUploadWindow)) platform::close_window(kUploadWindow);
        // The support secrets are removed along with the password, because SupportNamesAndAccount
        // begins by relying on their absence.
        platform::secret_remove(kUploadPasswordKey);
        platform::secret_remove(kSupportUserSecret);
        platform::secret_remove(kSupportPasswordSecret);
        ExchangeTest::TearDown();
    }
    // The Report Upload form's log and buttons as its builder makes them.
    void report_form() {
        // An open form is kept with its log and button states. Tests that need a fresh one close
        // the window first.
        if (platform::window_exists(kUploadWindow)) return;
        platform::create_window(kUploadWindow, platform::WindowKind::Document,
                                platform::make_rect(50, 50, 350, 550), "Report Upload");
        platform::create_multiline_edit(kUploadWindow, kUploadLogBox,
                                        platform::make_rect(90, 24, 250, 476), "");
        platform::create_control(kUploadWindow, kUploadRetryButton,
                                 platform::ControlKind::PushButton,
                                 platform::make_rect(264, 320, 284, 385), "Retry");
        // Retry starts disabled, so finding it enabled later shows that the upload code did it.
        platform::set_control_enabled(kUploadWindow, kUploadRetryButton, false);
        platform::create_control(kUploadWindow, kUploadDoneButton,
                                 platform::ControlKind::PushButton,
                                 platform::make_rect(264, 410, 284, 476), "Done");
        g_windowopen_A[kUploadWindow] = kWindowOpen;
    }
    std::string report_log() { return platform::control_text(kUploadWindow, kUploadLogBox); }
    std::string results_log() { return platform::control_text(kUploadWindow, kUploadResultsLog); }
    // The password appears in no log, window text or console line.
    void expect_password_nowhere() {
        EXPECT_EQ(read_text_file(home + "/console.log").find(kPassword), std::string::npos);
        if (platform::window_exists(kUploadWindow)) {
            for (int c : {kUploadLogBox, kUploadResultsLog, kUploadResultsText})
                EXPECT_EQ(platform::control_text(kUploadWindow, c).find(kPassword),
                          std::string::npos);
        }
        // The address preference is checked too, since ftp_file may rewrite it, as when it adds a
        // closing slash.
        EXPECT_EQ(g_prefstring_A[kPrefUploadUrl].find(kPassword), std::string::npos);
    }
};

TEST_F(Uploads, FailuresEndAsFailedWithRetry) {
    if (!python_ftp_available()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
    FtpServer tls(home + "/ftp", "tls");
    FtpServer plain(home + "/plain", "plain");
    ASSERT_TRUE(tls.up());
    ASSERT_TRUE(plain.up());
    platform::test_set_https_authority(tls.authority());
    struct Case {
        const char* name;
        std::string address;
        bool wrong_password;
    };
    // Each case fails for a different reason: a refused login, nothing listening on port 1, no TLS
    // on offer, credentials inside the address, and unencrypted HTTP. All must end the same way
    // for the user.
    const Case cases[] = {
        {"wrong password", tls.address(), true},
        {"closed port", "ftp://127.0.0.1:1", false},
        {"server without TLS", plain.address(), false},
        {"account in the address", "ftp://shop:" + std::string(kPassword) + "@127.0.0.1:1", false},
        {"plain http", "http://127.0.0.1:1/up", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each case gives an empty log and a disabled Retry, so one case can't pass
        // on what the case before left.
        if (platform::window_exists(kUploadWindow)) platform::close_window(kUploadWindow);
        report_form();
        if (c.wrong_password) {
            ASSERT_TRUE(platform::secret_store(kUploadPasswordKey, "Wrong123"));
        }
        g_prefstring_A[kPrefUploadUrl] = c.address;
        ftp_file("S-1 2:3.txt");
        // The right password is put back at once, so the remaining cases fail for their own reason
        // and not for a bad login.
        if (c.wrong_password) {
            ASSERT_TRUE(platform::secret_store(kUploadPasswordKey, kPassword));
        }
        EXPECT_EQ(g_uploadcomplete, 0);
        // These are two separate log lines, one with "failed" and one with "Failed"; find is
        // case-sensitive, so neither check can stand in for the other.
        EXPECT_NE(report_log().find("Upload failed : "), std::string::npos) << report_log();
        EXPECT_NE(report_log().find("Upload Failed \r"), std::string::npos);
        EXPECT_TRUE(platform::control_enabled(kUploadWindow, kUploadRetryButton));
        EXPECT_TRUE(platform::control_enabled(kUploadWindow, kUploadDoneButton));
    }
    EXPECT_FALSE(tls.has("S-123.txt"));
    EXPECT_FALSE(plain.has("S-123.txt"));
    g_prefstring_A[kPrefUploadUrl].clear();
    expect_password_nowhere();
}

TEST_F(Uploads, ReportGoesByFtpWithTls) {
    if (!python_ftp_available()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
    for (const char* mode : {"tls", "implicit"}) {
        SCOPED_TRACE(mode);
        // Each mode has its own folder, so the port file, authority and uploaded file of the first
        // server can't be mistaken for those of the second.
        FtpServer server(home + "/" + mode, mode);
        ASSERT_TRUE(server.up());
        platform::test_set_https_authority(server.authority());
        if (platform::window_exists(kUploadWindow)) platform::close_window(kUploadWindow);
        report_form();
        g_prefstring_A[kPrefUploadUrl] = server.address();
        ftp_file("S-1 2:3.txt");
        EXPECT_EQ(g_uploadcomplete, 1);
        EXPECT_EQ(server.uploaded("S-123.txt"), "day report\r");
        const std::string log = report_log();
        EXPECT_NE(log.find("Connection established "), std::string::npos) << log;
        EXPECT_NE(log.find("Upload Successful\r"), std::string::npos) << log;
        EXPECT_FALSE(platform::control_enabled(kUploadWindow, kUploadRetryButton));
    }
    g_prefstring_A[kPrefUploadUrl].clear();
    expect_password_nowhere();
}

TEST_F(Uploads, ReportGoesByHttpsPutWithTheAccountApart) {
    start_server();
    report_form();
    g_prefstring_A[kPrefUploadUrl] = base() + "up";
    serve(201, "");
    ftp_file("S-1 2:3.txt");
    EXPECT_EQ(g_uploadcomplete, 1);
    // The address was set without its closing slash, and the upload stores it back with one: "up"
    // becomes "up/".
    EXPECT_EQ(g_prefstring_A[kPrefUploadUrl], base() + "up/");
    const std::string log = report_log();
    EXPECT_NE(log.find("Uploading report  : S-1 2:3.txt\r"), std::string::npos) << log;
    EXPECT_NE(log.find("Connection established "), std::string::npos) << log;
    EXPECT_NE(log.find("Upload Successful\r"), std::string::npos) << log;
    EXPECT_FALSE(platform::control_enabled(kUploadWindow, kUploadRetryButton));
    const auto req = server->requests();
    ASSERT_EQ(req.size(), 1u);
    // rfind with position 0 matches only at the start, so this tests the request line's beginning.
    // The account travels in the Authorization header, not in the path.
    EXPECT_EQ(req[0].head.rfind("PUT /up/S-123.txt ", 0), 0u) << req[0].head;
    EXPECT_NE(req[0].head.find("Authorization: Basic "), std::string::npos);
    EXPECT_EQ(req[0].body, "day report\r");

    // The form is reused, so its log may still hold the earlier success; the check therefore looks
    // for the failure line.
    serve(403, "");
    ftp_file("S-1 2:3.txt");
    EXPECT_EQ(g_uploadcomplete, 0);
    EXPECT_NE(report_log().find("Upload Failed \r"), std::string::npos);
    expect_password_nowhere();
}

// The form shows the last outcome only: Retry after a failure, not after a later success, and
// opening the form again forgets it.
TEST_F(Uploads, RetryFollowsTheLastReportUpload) {
    start_server();
    report_form();
    g_prefstring_A[kPrefUploadUrl] = base() + "up/";
    struct Step {
        int status;       // the server's answer, 0: the file is missing
        int16_t complete; // g_uploadcomplete afterwards
    } steps[] = {{403, 0}, {201, 1}, {0, 0}, {201, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.status);
        // For the missing file no answer is queued, as no request is expected that would use it
        // up.
        if (s.status != 0) serve(s.status, "");
        ftp_file(s.status != 0 ? "S-1 2:3.txt" : "missing.txt");
        EXPECT_EQ(g_uploadcomplete, s.complete);
        EXPECT_EQ(platform::control_enabled(kUploadWindow, kUploadRetryButton), s.complete == 0);
        EXPECT_TRUE(platform::control_enabled(kUploadWindow, kUploadDoneButton));
    }
    // The last step left g_uploadcomplete at 1, so the 0 below comes from ftp_window.
    ftp_window(); // brought forward again
    EXPECT_EQ(g_uploadcomplete, 0);
}

TEST_F(Uploads, SupportNamesAndAccount) {
    struct Case {
        const char* company;
        const char* file;
        const char* expected;
    };
    // The expected names are at most 28 characters. "CornerCafeBakery_report1.txt" is exactly 28;
    // with "report12.txt" it would be 29, so "Bakery" is left out whole. The third file name is
    // too long by itself: its last 28 characters are kept and the company is dropped.
    const Case cases[] = {
        {"Corner Cafe & Bakery Ltd", "report12.txt", "CornerCafe_report12.txt"}, // 12 characters
        {"Corner Cafe & Bakery Ltd", "report1.txt", "CornerCafeBakery_report1.txt"}, // 11
        {"Shop", "a-file-name-of-forty-characters-long.txt", "of-forty-characters-long.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(support_destination_name(c.company, c.file), c.expected) << c.file;

    // Without a support account nothing is sent.
    start_server();
    write_text_file(desktop + "/notes.txt", "help me");
    platform::set_pref_text(kSupportServerKey, base() + "support");
    send_data_folder("notes.txt");
    EXPECT_EQ(g_uploadcomplete, 0);
    EXPECT_NE(results_log().find("Failed Upload\r"), std::string::npos);
    EXPECT_TRUE(server->requests().empty());

    ASSERT_TRUE(platform::secret_store(kSupportUserSecret, "station"));
    ASSERT_TRUE(platform::secret_store(kSupportPasswordSecret, "Sup9ort1"));
    g_prefstring_A[kPrefCompanyName] = "Corner Cafe";
    serve(200, "");
    // The answers to the button question and the file panel are queued before support_upload,
    // which asks for them while it runs.
    platform::test_push_button_answer(1);
    platform::test_push_panel_answer(desktop + "/notes.txt");
    support_upload();
    EXPECT_EQ(g_uploadcomplete, 1);
    EXPECT_EQ(platform::control_text(kUploadWindow, kUploadResultsText),
              "Upload : notes.txt to Lorvik support ");
    EXPECT_NE(results_log().find("Upload successful\r"), std::string::npos);
    const auto req = server->requests();
    // One request in total also confirms that the attempt without an account sent nothing.
    ASSERT_EQ(req.size(), 1u);
    EXPECT_EQ(req[0].head.rfind("PUT /support/CornerCafe_notes.txt ", 0), 0u) << req[0].head;
    if (const char* dir = std::getenv("LORVIK_SHOT_DIR"))
        platform::test_save_window_png(kUploadWindow,
                                       std::string(dir) + "/file_upload_results.png");
}

} // namespace
