// Alerts, sheets, the notification prompt, file and folder panels, and opening a file with the
// desktop's own program.
//
// Alerts and prompts are modal: the caller waits for the answer while the event loop runs.
// Sheets are window-modal and never block: their answer arrives later, from the event loop,
// through the callback given when the sheet was shown. Tests answer all of them through the
// scripted responder of platform/testing_gui.h, so no test waits for a person. Texts are Mac
// Roman. Nothing here throws.
#pragma once

#include "platform/geometry.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class AlertKind { Stop = 0, Note = 1, Caution = 2 };

// Button numbers an alert or sheet answers with.
constexpr int kAlertDefault = 1; // the default button, pressed by Return
constexpr int kAlertCancel = 2;  // the cancel button, pressed by Escape
constexpr int kAlertOther = 3;   // the third button
constexpr int kAlertHelp = 4;    // the help button

struct AlertButtons {
    std::string default_title; // "" shows the standard "OK"
    std::string cancel_title;  // "" no cancel button
    std::string other_title;   // "" no third button
    bool help = false;         // a help button
};

// Shows a modal alert (`title` is the bold message, `text` the explanation) over `parent`
// (0: the front window) and returns the button number pressed, 0 when it could not be shown.
int run_alert(AlertKind kind, const std::string& title, const std::string& text,
              const AlertButtons& buttons, int parent = 0);

// The application's About box: its name and version. Tests see it as an asked dialog of kind
// "about" (title the name, text the version line).
void show_about_box(const std::string& name, const std::string& version);

// Shows a sheet alert on a window and returns at once: 0, or -5602 when the window is not open.
// `answered` gets the button number later, from the event loop, after the sheet has closed.
int show_sheet_alert(int window, AlertKind kind, const std::string& title, const std::string& text,
                     const AlertButtons& buttons, std::function<void(int button)> answered);
// True while a sheet alert is waiting for its answer on the window.
bool sheet_alert_showing(int window);

// The notification prompt: a header, a message, text fields and up to three buttons.
struct PromptField {
    std::string title;
    std::string value;   // the default value
    bool secure = false; // typing is masked
};
struct Prompt {
    std::string header;
    std::string message;
    std::string icon_path;       // native path of an icon picture, optional
    std::string default_title;   // "" = "OK"
    std::string alternate_title; // "" = none
    std::string other_title;     // "" = none
    std::vector<PromptField> fields;
    double timeout_seconds = 0; // 0 = wait for ever
};
// Response codes of run_prompt.
constexpr int kPromptDefault = 0;
constexpr int kPromptAlternate = 1;
constexpr int kPromptOther = 2;
constexpr int kPromptCancel = 3; // also the answer when the time-out passes

// Shows the prompt, waits for it and fills `answers` with the fields' texts.
int run_prompt(const Prompt& prompt, std::vector<std::string>& answers);

// The open-file panel, showing folders and the files whose extension is one of `extensions`
// (lower case, without the dot; empty: every file). True and the native path when one was chosen.
bool choose_file(const std::string& prompt, const std::vector<std::string>& extensions,
                 std::string& path);
// The choose-folder panel.
bool choose_folder(const std::string& prompt, std::string& path);
// The same, giving the chosen path or "" when cancelled.
std::string choose_folder(const std::string& prompt);

// The save-file panel, proposing a name; true and the native path when one was chosen.
bool choose_save_file(const std::string& prompt, const std::string& proposed_name,
                      std::string& path);

// The colour panel with a prompt, near a screen point, starting from `start`. False when
// cancelled; otherwise the chosen colour is in `out`.
bool pick_color(const std::string& prompt, const RGBColor& start, const Point& where,
                RGBColor& out);

// Hands a file (native path) to the desktop to open with its usual program, without waiting.
// 0 when handed over, -43 when the file does not exist, -1 when the desktop refused. An anchor
// (a place inside a web page) is passed on with the file.
int open_with_desktop(const std::string& path, const std::string& anchor = {});

// Hands a web or mail address (ASCII http, https or mailto) to the desktop's browser or mail
// program, without waiting: 0 handed over, -1 refused, kBadAddress for any other address.
// Scripted (tests): recorded among test_desktop_opens instead.
constexpr int kBadAddress = -50;
int open_url(const std::string& address);

} // namespace platform
