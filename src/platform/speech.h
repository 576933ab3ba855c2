// Spoken feedback through the desktop's speech engine.
//
// A station without an engine stays silent: speak_text then answers "not available" and nothing
// else happens. A text asked for while another is being spoken waits for it to finish.
#pragma once

#include <string>

namespace platform {

// True when a speech engine runs (tests that record speech count as one).
bool speech_available();
// Speaks a Mac Roman text: 0 when it was spoken or queued, 1 when no engine is available.
int speak_text(const std::string& text);
// True while something is being spoken or waits to be.
bool speech_busy();

} // namespace platform
