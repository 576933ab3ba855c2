// Uploads of reports and support files, and their logs.
#include "exchange/uploads.h"

#include "common/alerts.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "exchange/end_of_day.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/dialogs.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/net.h"
#include "platform/prefs.h"
#include "platform/secrets.h"
#include "platform/windows.h"
#include "setup/preferences_window.h"
#include "storage/folders.h"
#include "storage/preferences.h"

namespace {

constexpr int kResultsWidth = 400;
constexpr int kResultsHeight = 160;
constexpr size_t kCompanyChars = 20;
constexpr size_t kShortCompanyChars = 10;
constexpr size_t kLongFileName = 11;
constexpr size_t kLongDestination = 31;
constexpr size_t kKeptDestination = 28;
constexpr char kBullet = char(0xA5); // "•" in the system's text

// Which form of window 112 is up.
enum class UploadForm { None, Report, Results };
// Both forms use the same window number, so the window's existence alone does not tell which
// controls it holds.
UploadForm g_form = UploadForm::None;

// make_rect takes top, left, bottom, right; this lets the layout below be written left to right.
platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(top, left, bottom, right);
}

// The log an upload writes into: the window and control of the form running it.
struct Log {
    int window;
    int control;
    void append(const std::string& text) const {
        // The control has no append of its own here: its whole text is read and set again with the
        // new part at the end.
        platform::set_control_text(window, control, platform::control_text(window, control) + text);
    }
};

void on_connected(void* user) {
    static_cast<const Log*>(user)->append("Connection established ");
    // Only provisional: a transfer that fails after connecting is set back to 0 by on_done or by
    // run_upload.
    g_uploadcomplete = 1;
}

void on_progress(void* user, int64_t sent, int64_t total) {
    // Writes one bullet when the full amount has gone, not one for each step.
    if (sent == total) static_cast<const Log*>(user)->append(std::string(1, kBullet));
}

void on_done(void* user, int status, const std::string& text) {
    const Log* log = static_cast<const Log*>(user);
    if (status == platform::kNoErr) {
        log->append("\r");
        g_uploadcomplete = 1;
    } else {
        log->append("\rUpload failed : \r" + text + "\r");
        g_uploadcomplete = 0;
    }
}

// Runs one upload into a log; true when the server confirmed it.
bool run_upload(const std::string& address, const std::string& local, const std::string& user,
                const std::string& password, const Log& log) {
    // Clears the result of an earlier upload, so a transfer that never connects does not look
    // successful.
    g_uploadcomplete = 0;
    platform::UploadEvents events;
    events.connected = on_connected;
    events.progress = on_progress;
    events.done = on_done;
    // The cast is needed only because the events carry a plain pointer; the callbacks turn it back
    // into a const Log and do not change it.
    events.user = const_cast<Log*>(&log);
    const int status = platform::upload_file(address, local, user, password, events);
    if (status != platform::kNoErr) {
        // Makes the shared result agree with the returned status, even when on_connected had
        // already set it to 1.
        g_uploadcomplete = 0;
        platform::console_line("Upload failed (" + std::to_string(status) + ")");
    }
    return status == platform::kNoErr;
}

} // namespace

std::string support_destination_name(const std::string& company, const std::string& file) {
    // Only the first 20 characters of the company name are used, and they are cut before
    // strip_space shortens them further.
    std::string front = strip_space(company.substr(0, kCompanyChars));
    // Both must be long: a 15-character front with a 12-character file name is cut to 10, giving
    // 10 + 1 + 12 = 23 characters. With an 11-character file name the front stays whole.
    if (file.size() > kLongFileName && front.size() > kShortCompanyChars)
        front.resize(kShortCompanyChars);
    std::string name = front + "_" + file;
    // Keeps the end, so the file's extension survives. A front of 10 and a file name of 25 make 36
    // characters; the last 28 are the front's last two, the underscore and the file name. A name
    // of 30 stays whole.
    if (name.size() >= kLongDestination) name = name.substr(name.size() - kKeptDestination);
    return name;
}

int ftp_file(const std::string& name) {
    // The form has to be up first, since the log lines below are written into its control.
    ftp_window();
    g_form = UploadForm::Report;
    platform::select_window(kUploadWindow);
    const Log log{kUploadWindow, kUploadLogBox};
    log.append("\rUploading report  : " + name + "\r");

    // A reference, so the slash added here stays in the preference held in memory and later
    // uploads find it already there.
    std::string& base = g_prefstring_A[kPrefUploadUrl];
    if (!base.empty() && base.back() != '/') base += '/';
    std::string local;
    const int where = folder_file_path(kStationFolder, name, local);
    // The file and the address are both checked before run_upload, so the password is fetched only
    // when there is something to send and an accepted address.
    if (where != platform::kNoErr) {
        log.append("Upload failed : \rthe file " + name + " is not there\r");
    } else if (!platform::upload_address_allowed(base)) {
        log.append("Upload failed : \rthe upload address must be https://, ftp:// with TLS or "
                   "ftps://, without an account in it\r");
    } else {
        // strip_space applies to the name on the server only; the local file is read under its
        // name as given.
        run_upload(base + strip_space(name), local, g_prefstring_A[kPrefUploadAccount],
                   upload_password(), log);
    }
    // The outcome is what the transfer left: 0 from the form's opening unless it succeeded.
    const bool ok = g_uploadcomplete == 1;
    log.append(ok ? "Upload Successful\r" : "Upload Failed \r");
    platform::set_control_enabled(kUploadWindow, kUploadDoneButton, true);
    // Retry is offered only after a failure, while Done is enabled either way.
    platform::set_control_enabled(kUploadWindow, kUploadRetryButton, !ok);
    // The result is 0 whatever happened; callers learn the outcome from g_uploadcomplete.
    return 0;
}

void build_upload_results_form() {
    // Closes a window left by the report form, which has other controls under the same window
    // number. A results form already up is kept, along with its log.
    if (g_form != UploadForm::Results && platform::window_exists(kUploadWindow))
        platform::close_window(kUploadWindow);
    g_form = UploadForm::Results;
    if (!platform::window_exists(kUploadWindow)) {
        const platform::Rect r =
            platform::make_rect(120, 120, 120 + kResultsHeight, 120 + kResultsWidth);
        if (platform::create_window(kUploadWindow, platform::WindowKind::Document, r,
                                    "File Upload Results") != 0)
            return;
        const int w = kResultsWidth, h = kResultsHeight;
        platform::create_control(kUploadWindow, kUploadResultsText,
                                 platform::ControlKind::StaticText, ltrb(25, 15, w - 24, 35));
        // The control's present font is read, changed and set back, so attributes not named here
        // stay as they were.
        platform::ControlFont heading = platform::control_font(kUploadWindow, kUploadResultsText);
        heading.font = platform::kSystemFont;
        heading.size = 12;
        heading.style = platform::kBold;
        heading.just = platform::TextJust::Center;
        platform::set_control_font(kUploadWindow, kUploadResultsText, heading);
        platform::create_multiline_edit(kUploadWindow, kUploadResultsLog,
                                        ltrb(8, 45, w - 24, h - 16), "");
        platform::ControlFont mono = platform::control_font(kUploadWindow, kUploadResultsLog);
        mono.font = platform::font_number("Courier");
        mono.size = 11;
        platform::set_control_font(kUploadWindow, kUploadResultsLog, mono);
        // Set only after the window was really created; a failed creation returns before this.
        g_windowopen_A[kUploadWindow] = kWindowOpen;
    }
    platform::show_window(kUploadWindow);
    platform::select_window(kUploadWindow);
}

int send_data_folder(const std::string& name) {
    // Builds or reuses the results form before anything else, because the messages below go into
    // its controls.
    build_upload_results_form();
    g_uploadcomplete = 0;
    platform::set_control_text(kUploadWindow, kUploadResultsText,
                               "Upload : " + name + " to Lorvik support ");
    const Log log{kUploadWindow, kUploadResultsLog};
    const std::string local =
        platform::join_path(platform::special_folder(platform::SpecialFolder::Desktop), name);
    const std::string server = platform::pref_text(kSupportServerKey, "");
    // Either secret may be absent; they are dereferenced only in the last branch, after the check
    // below has found both.
    const auto user = platform::secret_lookup(kSupportUserSecret);
    const auto password = platform::secret_lookup(kSupportPasswordSecret);
    bool ok = false;
    if (server.empty() || !user || !password) {
        log.append("Upload failed : \rno support server or account is set up\r");
    } else {
        // Works on a copy, unlike ftp_file, so the added slash does not reach the stored server
        // text. The check above rules out an empty text, which back() requires.
        std::string base = server;
        if (base.back() != '/') base += '/';
        const std::string destination =
            support_destination_name(g_prefstring_A[kPrefCompanyName], name);
        // The address is checked before the account and password are handed to the transfer.
        if (!platform::upload_address_allowed(base))
            log.append("Upload failed : \rthe support address must be https://, ftp:// with "
                       "TLS or ftps://, without an account in it\r");
        else
            ok = run_upload(base + destination, local, *user, *password, log);
    }
    // `ok` decides the final value, so the branches that never start a transfer end with 0 as
    // well.
    g_uploadcomplete = ok ? 1 : 0;
    log.append(ok ? "Upload successful\r" : "Failed Upload\r");
    return 0;
}

int support_upload() {
    // The button labels are shared state and must be set before the alert is shown. Only answer 1
    // goes on; otherwise nothing is sent.
    g_alert_param_A = {"Continue", "Cancel", "", ""};
    if (EZCautionAlert("FTP File on the Desktop",
                       "This function will upload the selected file on your Desktop to our "
                       "support servers") != 1)
        return 0;
    std::string path;
    if (!platform::choose_file("Select the file on the Desktop to upload to our support team", {},
                               path))
        return 0;
    // Only the file's name is passed on; send_data_folder joins it to the Desktop folder to get
    // the path it reads.
    send_data_folder(platform::file_name_of(path));
    return 0;
}
