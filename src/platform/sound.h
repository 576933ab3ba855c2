// Sounds: the alert sound and square-wave tones.
//
// Played through ALSA on a worker thread, so the caller never waits. A station without an audio
// device plays nothing and goes on: no sound failure is fatal or reported more than once.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The alert sound (the system beep).
void alert_sound();
// A square-wave tone of `hz` for `ticks` (1/60 s) at `volume` (0-255), without waiting.
void play_tone(double hz, int ticks, int volume);
// True when an audio output device could be opened.
bool sound_available();
// Prepares `count` channels for tones; the number prepared (0 without an audio device).
int allocate_sound_channels(int count);

// What was asked to sound, for tests.
struct SoundRecord {
    std::string what; // "alert" or "tone"
    double hz = 0;
    int ticks = 0;
    int volume = 0;
};
// With recording on, sounds are recorded instead of played (the device is never opened).
void test_record_sounds(bool on);
const std::vector<SoundRecord>& test_recorded_sounds();
void test_clear_recorded_sounds();

} // namespace platform
