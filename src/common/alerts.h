// Alerts and confirmations: the three standard alert kinds with buttons prepared beforehand, the
// two-button confirmations, the short status messages other topics show by name, the beep, and
// the one text-entry prompt built on the notification service.
//
// Alerts are modal: the caller waits for the answer (the event loop keeps running meanwhile).
// Prepared button titles stay until prepared again.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The prepared alert texts: 0 default button, 1 cancel button, 2 third button, 3 (non-empty)
// adds a help button.
inline std::array<std::string, 4> g_alert_param_A = {"OK", "", "", ""};

// Shows an alert of kind 0 stop, 1 note, 2 caution; the button pressed: 1 default, 2 cancel,
// 3 other, 4 help; 0 when it could not be shown.
int16_t EZAlert(int16_t kind, const std::string& title, const std::string& text);
int16_t EZStopAlert(const std::string& title, const std::string& text);
int16_t EZNoteAlert(const std::string& title, const std::string& text);
int16_t EZCautionAlert(const std::string& title, const std::string& text);
// A caution alert whose default button (Return) is `default_title` and whose other button is
// `confirm_title`; true only when the confirm button was pressed.
bool ConfirmAction(const std::string& title, const std::string& text,
                   const std::string& confirm_title, const std::string& default_title);
// The same with the default button "Cancel".
bool ConfirmDangerousAction(const std::string& title, const std::string& text,
                            const std::string& confirm_title);

void setparamtext();       // "OK"
void setparamtext_yesno(); // "Yes" default, "No" cancel
void setparamtext_noyes(); // "No" default, "Yes" cancel

// Plays the alert sound when the code is 0.
int doAlert(int16_t code);
void makebeep();
void beeep();
int AlertSound();

// Fixed short messages.
void noOrder();
void it_is_posted();
void firstordermessage();
void lastordermessage();
void noordermessage();
void log_on_required();
void nohistory();
void manager_approval(int16_t placement);
void show_nothing_selected();

// The notification prompt (one at a time, program-wide).
void CFUNSetIconFromBundleResource(const std::string& name);
void CFUNSetAlert(const std::string& header, const std::string& message);
void CFUNSetTextField(int index, const std::string& title, const std::string& value, bool secure);
void CFUNSetOtherButtonTitle(const std::string& title);
// Shows the prompt. Without a callback: waits and returns the response (0 default, 1 alternate,
// 2 other, 3 cancel or time-out). With one: the callback gets the response, and the result is 0.
using CFUNCallback = void (*)(int response);
int CFUNCreate(uint32_t flags, double timeout, CFUNCallback callback);
// The answered text of field `index` ("" when none).
std::string CFUNTextFieldValueAsPascalString(int index);
void CFUNRelease();

// Sets every global above back to its value at program start.
inline void reset_alerts() {
    g_alert_param_A = {"OK", "", "", ""};
}
