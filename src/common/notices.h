// Telling the clerk something without stopping the sale: the temporary notice (window 199, a
// dark panel at the top of the screen that fades by itself after a second), the message window
// (163, large white type beside the window it concerns, faded by the main loop) and speech.
//
// The notice never blocks: while one is showing, a second only beeps.
#pragma once

#include "common/window_numbers.h"

#include <cstdint>
#include <string>

constexpr int16_t kNoticePlacement = 12345; // message() placement that shows the notice instead

// The window the message window concerns.
inline int16_t g_in_window = 0;
// 1 while the message window exists.
inline int16_t g_showmessage = 0;
// 1: speak the next text even with spoken feedback off (cleared after every SaySomething).
inline int16_t g_temp_talk = 0;

// The fading message window: its opacity, whether it is fading, and the step per fade.
inline double g_fade = 0.0;
inline int16_t g_fadeon = 0;
inline double g_fade_amount = 0.01;
// Next fade step of the fading message window.
inline uint32_t gLastTickfade = 0;
// Shows the temporary notice with one or two lines (kind is not used).
void TemporaryAlert(int16_t kind, const std::string& line1, const std::string& line2);
// One step of the notice's fade (the notice's timer calls it every 0.02 s after the first second).
void TemporaryAlertHandler();
void showmessage(const std::string& text);
// Shows the message window beside a window, placed by the placement code (12345: the notice).
void message(const std::string& text, int16_t window, int16_t placement);
// Speaks when spoken feedback (preference 48) or g_temp_talk is on and silence (105) is off:
// 1 when speech is not available, else the engine's result (0).
int SaySomething(const std::string& text);
// The prompt lines of the Add to Order window (19) while it is open.
void setmessagetext(const std::string& line1, const std::string& line2);
// Lets operations that are not built yet, when a user reaches them, say so in the temporary
// notice (start-up installs it).
void install_unbuilt_notice();
// Appends a text (at most 255 characters) to a growing string.
void MuteString(std::string& string, const std::string& text);

// Sets every global above back to its value at program start.
inline void reset_notices() {
    g_in_window = 0;
    g_showmessage = 0;
    g_temp_talk = 0;
    g_fade = 0.0;
    g_fadeon = 0;
    g_fade_amount = 0.01;
    gLastTickfade = 0;
}
