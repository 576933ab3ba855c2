// Sounds through ALSA (see sound.h).
#include "platform/sound.h"

#include "platform/app.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

namespace {

constexpr unsigned kRate = 22050;
constexpr int kMaxPlaying = 3; // tones at once; more are dropped, never queued
constexpr double kAlertHz = 880.0;
constexpr int kAlertTicks = 9;
constexpr int kAlertVolume = 64;

std::mutex g_mutex;
bool g_recording = false;
std::vector<SoundRecord> g_recorded;
std::atomic<int> g_playing{0};
std::atomic<bool> g_no_device{false}; // set once opening failed
std::once_flag g_reported;

// The sound threads. Each is joined: by the next start once it is done, and all of them at exit,
// before the program's globals (the console, the log) go; none starts after that.
struct Player {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
};
std::mutex g_players_mutex;
std::vector<Player> g_players;
std::atomic<bool> g_stopping{false};
std::once_flag g_joined_at_exit;

void join_players(bool all) {
    std::vector<Player> ending;
    {
        std::lock_guard<std::mutex> lock(g_players_mutex);
        auto finished = [&](const Player& p) { return all || p.done->load(); };
        for (Player& p : g_players)
            if (finished(p)) ending.push_back(std::move(p));
        std::erase_if(g_players, [](const Player& p) { return !p.thread.joinable(); });
    }
    for (Player& p : ending)
        p.thread.join();
}

// Silences ALSA's own messages on stderr (a station without sound is normal).
void quiet_alsa(const char*, int, const char*, int, const char*, ...) {}

snd_pcm_t* open_device() {
    if (g_no_device) return nullptr;
    static std::once_flag quiet;
    std::call_once(quiet, [] { snd_lib_error_set_handler(quiet_alsa); });
    snd_pcm_t* pcm = nullptr;
    // Opened without waiting for a device another program holds; played with waiting.
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0 ||
        snd_pcm_nonblock(pcm, 0) < 0 ||
        snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate, 1,
                           100000) < 0) {
        if (pcm) snd_pcm_close(pcm);
        g_no_device = true;
        std::call_once(g_reported, [] { console_line("no audio device: sounds are off"); });
        return nullptr;
    }
    return pcm;
}

void play_samples(double hz, int ticks, int volume) {
    snd_pcm_t* pcm = open_device();
    if (!pcm) return;
    size_t frames = size_t(kRate) * size_t(std::max(ticks, 1)) / 60;
    double amplitude = 32767.0 * std::clamp(volume, 0, 255) / 255.0;
    double period = hz > 0 ? kRate / hz : 0;
    std::vector<int16_t> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        bool high = period > 0 && std::fmod(double(i), period) < period / 2;
        samples[i] = int16_t(period > 0 ? (high ? amplitude : -amplitude) : 0);
    }
    snd_pcm_sframes_t n = snd_pcm_writei(pcm, samples.data(), frames);
    if (n < 0)
        snd_pcm_recover(pcm, int(n), 1);
    else
        snd_pcm_drain(pcm);
    snd_pcm_close(pcm);
}

void start(const SoundRecord& r) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_recording) {
            g_recorded.push_back(r);
            return;
        }
    }
    if (g_no_device || g_stopping || g_playing.load() >= kMaxPlaying) return;
    std::call_once(g_joined_at_exit, [] {
        std::atexit([] {
            g_stopping = true; // for good: nothing may start once the globals begin to go
            join_players(true);
        });
    });
    join_players(false);
    ++g_playing;
    auto done = std::make_shared<std::atomic<bool>>(false);
    try {
        std::lock_guard<std::mutex> lock(g_players_mutex);
        g_players.push_back({std::thread([r, done] {
                                 play_samples(r.hz, r.ticks, r.volume);
                                 --g_playing;
                                 *done = true;
                             }),
                             done});
    } catch (...) {
        --g_playing; // no thread: no sound
    }
}

} // namespace

void alert_sound() {
    start(SoundRecord{"alert", kAlertHz, kAlertTicks, kAlertVolume});
}

void play_tone(double hz, int ticks, int volume) {
    start(SoundRecord{"tone", hz, ticks, volume});
}

bool sound_available() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_recording) return true;
    }
    snd_pcm_t* pcm = open_device();
    if (!pcm) return false;
    snd_pcm_close(pcm);
    return true;
}

int allocate_sound_channels(int count) {
    return sound_available() ? count : 0;
}

void test_record_sounds(bool on) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_recording = on;
}

const std::vector<SoundRecord>& test_recorded_sounds() {
    return g_recorded;
}

void test_clear_recorded_sounds() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_recorded.clear();
}

} // namespace platform
