// Alerts over the platform's dialogs.
#include "common/alerts.h"

#include "common/front_window.h"
#include "common/notices.h"
#include "common/sheets.h"
#include "common/upcalls.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/windows.h"
#include "storage/folders.h"
#include "storage/preferences.h"

#include <optional>
#include <vector>

namespace {

// The notification prompt being built or last answered.
struct PromptRecord {
    bool made = false;                // the parameter dictionary exists
    platform::Prompt prompt;          // header, message, icon, fields, buttons
    std::vector<std::string> answers; // the response texts of the fields
    bool answered = false;
};
PromptRecord g_prompt; // the one prompt of the program

// The setters below and CFUNCreate all work on this one record, so what one of them stores stays
// for later prompts until CFUNRelease.
PromptRecord& prompt_record() {
    g_prompt.made = true;
    return g_prompt;
}

// The active window the shell last took, else the front window.
int16_t active_window() {
    return int16_t(gactiveWnd ? gactiveWnd : platform::front_window());
}

} // namespace

// A kind other than 0 or 1 is shown as a caution alert. The prepared texts in g_alert_param_A are
// only read here, so the next alert shows the same buttons unless they are prepared again.
int16_t EZAlert(int16_t kind, const std::string& title, const std::string& text) {
    platform::AlertButtons buttons;
    // An empty entry 0 also skips the cancel title in entry 1, so both keep the defaults of
    // AlertButtons; the third title is copied in either case.
    if (!g_alert_param_A[0].empty()) {
        buttons.default_title = g_alert_param_A[0];
        buttons.cancel_title = g_alert_param_A[1];
    }
    buttons.other_title = g_alert_param_A[2];
    buttons.help = !g_alert_param_A[3].empty();
    // The state is taken before up::backdrop, so that only a backdrop opened by this very call is
    // closed afterwards. One that was already open, for instance under an outer alert, stays up.
    bool backdrop_was_open = window_state(kDimmedBackdropWindow) == 1;
    up::backdrop();
    bool opened_backdrop = !backdrop_was_open && window_state(kDimmedBackdropWindow) == 1;
    auto k = kind == 0   ? platform::AlertKind::Stop
             : kind == 1 ? platform::AlertKind::Note
                         : platform::AlertKind::Caution;
    int answer = platform::run_alert(k, title, text, buttons);
    if (opened_backdrop) {
        platform::hide_window(kDimmedBackdropWindow);
        // The window is hidden directly here, so its entry in the table of open windows is changed
        // along with it.
        g_windowopen_A[kDimmedBackdropWindow] = 9;
    }
    return int16_t(answer);
}

int16_t EZStopAlert(const std::string& title, const std::string& text) {
    return EZAlert(0, title, text);
}

int16_t EZNoteAlert(const std::string& title, const std::string& text) {
    return EZAlert(1, title, text);
}

int16_t EZCautionAlert(const std::string& title, const std::string& text) {
    return EZAlert(2, title, text);
}

// Builds its own buttons and calls run_alert directly, so the prepared texts in g_alert_param_A
// neither show up here nor change. Any answer other than the third button, including a failure to
// show the alert, counts as not confirmed.
bool ConfirmAction(const std::string& title, const std::string& text,
                   const std::string& confirm_title, const std::string& default_title) {
    platform::AlertButtons b;
    b.default_title = default_title;
    b.other_title = confirm_title;
    return platform::run_alert(platform::AlertKind::Caution, title, text, b) ==
           platform::kAlertOther;
}

bool ConfirmDangerousAction(const std::string& title, const std::string& text,
                            const std::string& confirm_title) {
    return ConfirmAction(title, text, confirm_title, "Cancel");
}

// Replaces all four entries, so a third button or help button prepared earlier goes away as well.
void setparamtext() {
    g_alert_param_A = {"OK", "", "", ""};
}

// The position decides the answer: after this call "Yes" makes EZAlert return 1, after
// setparamtext_noyes it returns 2. Callers must test the number that matches the preparation they
// used.
void setparamtext_yesno() {
    g_alert_param_A = {"Yes", "No", "", ""};
}

void setparamtext_noyes() {
    g_alert_param_A = {"No", "Yes", "", ""};
}

int doAlert(int16_t code) {
    if (code == 0) platform::alert_sound();
    return 0;
}

void makebeep() {
    platform::alert_sound();
}

void beeep() {
    platform::alert_sound();
}

int AlertSound() {
    platform::alert_sound();
    return 0;
}

void noOrder() {
    message("Start an Order to Add Items", active_window(), 0);
}

void it_is_posted() {
    message("This is a Completed Order", active_window(), 12345);
}

void firstordermessage() {
    message("First Order in List", 1, 12345);
}

void lastordermessage() {
    message("Last Order in List", 1, 12345);
}

void noordermessage() {
    message("No Orders to Display", 1, 12345);
}

// Takes the front window directly, even when gactiveWnd names another one.
void log_on_required() {
    message("Log on to Orders Required", int16_t(platform::front_window()), 12345);
}

void nohistory() {
    message("No Transaction History", int16_t(platform::front_window()), 12345);
}

void manager_approval(int16_t placement) {
    message("Manager Approval Required", active_window(), placement);
}

void show_nothing_selected() {
    TemporaryAlert(0, "No items are selected", "");
}

// --- the notification prompt ---------------------------------------------------------------------

void CFUNSetIconFromBundleResource(const std::string& name) {
    PromptRecord& p = prompt_record();
    std::string path =
        platform::join_path(platform::special_folder(platform::SpecialFolder::Resources), name);
    // A name that is not a regular file in the resources folder leaves the icon chosen earlier in
    // place.
    if (platform::is_regular_file(path)) p.prompt.icon_path = path;
}

// The header is replaced even by an empty text, while an empty message keeps the earlier one.
void CFUNSetAlert(const std::string& header, const std::string& message_text) {
    PromptRecord& p = prompt_record();
    p.prompt.header = header;
    if (!message_text.empty()) p.prompt.message = message_text;
}

// Calls for the same index add up: an empty title or value keeps what is there, and `secure` can
// be switched on but not off again. Index 2 on a prompt without fields makes fields 0 to 2, with 0
// and 1 left blank. Indexes outside 0 to 63 are ignored.
void CFUNSetTextField(int index, const std::string& title, const std::string& value, bool secure) {
    if (index < 0 || index > 63) return;
    PromptRecord& p = prompt_record();
    if (int(p.prompt.fields.size()) <= index) p.prompt.fields.resize(index + 1);
    if (!title.empty()) p.prompt.fields[index].title = title;
    if (!value.empty()) p.prompt.fields[index].value = value;
    if (secure && index < 8) p.prompt.fields[index].secure = true;
}

void CFUNSetOtherButtonTitle(const std::string& title) {
    prompt_record().prompt.alternate_title = title;
}

int CFUNCreate(uint32_t, double timeout, CFUNCallback callback) {
    PromptRecord& p = prompt_record();
    // Answers of an earlier prompt are dropped first, so they cannot be read as answers to this
    // one.
    p.answers.clear();
    p.answered = false;
    if (p.prompt.header.empty()) p.prompt.header.assign(1, ' '); // a prompt always has a header
    p.prompt.timeout_seconds = timeout;
    // The mask keeps the two low bits, which hold the button number 0 to 3.
    int response = platform::run_prompt(p.prompt, p.answers) & 3;
    p.answered = true;
    if (callback) {
        // The callback runs before CFUNCreate returns, with the answers already stored, so it can
        // call CFUNTextFieldValueAsPascalString.
        callback(response);
        return 0;
    }
    return response;
}

std::string CFUNTextFieldValueAsPascalString(int index) {
    if (index < 0 || index >= int(g_prompt.answers.size())) return {};
    // A Pascal string holds its length in one byte, hence at most 255 characters.
    return g_prompt.answers[index].substr(0, 255);
}

// Without this the next prompt would inherit the fields, icon and button titles of the last one.
// The answers go too, so read them first.
void CFUNRelease() {
    g_prompt = PromptRecord{};
}
