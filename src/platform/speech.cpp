// Speech over Qt TextToSpeech, started on first use; a recording sink for tests.
#include "platform/speech.h"

#include "platform/testing_gui.h"
#include "platform/window_internal.h"

#include <QGuiApplication>
#include <QTextToSpeech>

#include <deque>
#include <memory>

namespace platform {

namespace {

int g_recording_state = -1;           // 1 record instead of speaking, 0 speak, -1 not chosen
std::vector<std::string> g_recorded;  // texts recorded while recording
std::unique_ptr<QTextToSpeech> g_tts; // the engine, once started
bool g_tried = false;                 // an engine was looked for
std::deque<QString> g_waiting;        // texts waiting for the current one to finish

// Headless runs have no listener: unless a test chose otherwise they record, so no engine is
// ever started where nobody can hear it.
bool recording() {
    if (g_recording_state < 0)
        g_recording_state = QGuiApplication::platformName() == QLatin1String("offscreen") ? 1 : 0;
    return g_recording_state == 1;
}

QTextToSpeech* engine() {
    if (!g_tried) {
        g_tried = true;
        if (QTextToSpeech::availableEngines().isEmpty())
            return nullptr;
        g_tts = std::make_unique<QTextToSpeech>();
        QObject::connect(g_tts.get(), &QTextToSpeech::stateChanged, [](QTextToSpeech::State s) {
            if (s == QTextToSpeech::Ready && !g_waiting.empty()) {
                QString next = g_waiting.front();
                g_waiting.pop_front();
                g_tts->say(next);
            }
        });
    }
    if (!g_tts || g_tts->state() == QTextToSpeech::Error)
        return nullptr;
    return g_tts.get();
}

} // namespace

bool speech_available() {
    return recording() || engine() != nullptr;
}

int speak_text(const std::string& text) {
    if (recording()) {
        g_recorded.push_back(text);
        return 0;
    }
    QTextToSpeech* tts = engine();
    if (!tts)
        return 1;
    QString s = internal::to_qstring(text);
    if (tts->state() == QTextToSpeech::Speaking)
        g_waiting.push_back(s);
    else
        tts->say(s);
    return 0;
}

bool speech_busy() {
    if (recording() || !g_tts)
        return false;
    return g_tts->state() == QTextToSpeech::Speaking || !g_waiting.empty();
}

void test_record_speech(bool on) {
    g_recording_state = on ? 1 : 0;
}

const std::vector<std::string>& test_spoken_texts() {
    return g_recorded;
}

void test_clear_spoken_texts() {
    g_recorded.clear();
}

} // namespace platform
