// What tests use to drive the platform: a settable clock, folders pointed at temporary places,
// and (as the layer grows) scripted answers, injected input and a port's pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Freezes the tick clock at a value; advance moves it; release returns to the real clock.
void test_set_ticks(uint32_t ticks);
void test_advance_ticks(uint32_t delta);
void test_release_ticks();

// Points the application preference keys at this settings file (empty: the user's own). The
// keys are read afresh from it.
void test_set_prefs_file(const std::string& path);

// Sends console lines to this log file instead of the preferences folder's.
void test_set_console_log(const std::string& path);

// Saves what the main screen shows, every window as the desktop stacks them, as a PNG file
// (native path); false when there is no screen to grab.
bool test_save_screen_png(const std::string& path);

// Durable steps of the file services (each flushed write, rename, append and delete): how many
// were taken since the last reset; the process is ended by SIGKILL just before step `step`
// (0: never); or step `step` fails with `status` instead (a full disk), once. The reset clears
// the count and both.
uint64_t test_durable_steps();
void test_reset_durable_steps();
void test_kill_at_durable_step(uint64_t step);
void test_fail_at_durable_step(uint64_t step, int status);
// With `skip`, durable steps are taken (and counted) without waiting for the disk: a killed
// process leaves what it wrote in the system's cache, so tests that only kill processes need
// no flush.
void test_skip_disk_flushes(bool skip);
// A slow disk's stand-in: every flush of a whole-file replacement first waits `milliseconds`
// (0: no wait).
void test_set_flush_delay(int milliseconds);

// Openings of a file for reading (by its native path) since the last reset.
uint64_t test_read_opens(const std::string& path);
void test_reset_read_opens();

} // namespace platform

namespace platform {

// --- the typist ----------------------------------------------------------------------------------
//
// Keys typed as a keyboard-wedge device (a barcode scanner, a card reader) types them: a thread of
// its own posts each key into the event queue at its time, whatever the program is doing, and the
// event loop that runs then (the program's main loop) delivers it through the road of a person's
// key: the event filter, DoMacEvent, then the focused control of the front window as it is at
// delivery. Keys never overtake each other.

struct TypedKey {
    uint8_t char_code = 0; // Mac Roman; 3 Enter, 9 Tab, 13 Return, 27 Escape
    uint32_t at_ms = 0;    // when, in milliseconds after the typist starts
};
// A text typed from `start_ms` on, one key every `key_ms` (a "\r" is the Return key).
std::vector<TypedKey> typed_keys(const std::string& macroman, uint32_t start_ms, uint32_t key_ms);
// Starts typing; returns at once (a typist still typing is stopped first).
void test_start_typist(const std::vector<TypedKey>& keys);
// The keys delivered so far and in all.
int test_typist_delivered();
int test_typist_keys();
// Stops the typist: the keys not posted yet are dropped (those posted are still delivered by the
// next event loop that runs).
void test_stop_typist();

// A scripted pointer for the tracking loops: each poll of the primary button (mouse_button_down,
// and so MouseIsDown) takes the next step, whose point becomes the pointer position reported in
// its window. Once the steps run out the script ends and the button reads up, so no loop waits
// forever on a script.
struct PointerStep {
    int window = 0;
    int h = 0;
    int v = 0;
    bool down = false;
};
void test_script_pointer(const std::vector<PointerStep>& steps);
// Steps not yet taken (0 once the script ended).
int test_pointer_steps_left();
// Saves what the step's window shows as a PNG file (native path) when step `step` (1 the first
// of the script) is taken: a picture between two passes of a tracking loop. Set after the script.
void test_snapshot_at_pointer_step(int step, const std::string& path);
// The same, saving the whole screen (every window as stacked) instead of the step's window.
void test_snapshot_screen_at_pointer_step(int step, const std::string& path);

} // namespace platform
