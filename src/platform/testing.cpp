// The typist and the screen grab (see testing.h).
//
// The typing thread only posts; everything else happens on the main thread when the event loop
// delivers the posted event: the key is then given to the front window's focused control exactly
// as a person's key is (test_inject_key), so the system's event vector sees it first.
#include "platform/testing.h"

#include "platform/event_pump.h"
#include "platform/text.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPixmap>
#include <QScreen>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

const QEvent::Type kTypedKeyEvent = QEvent::Type(QEvent::registerEventType());

class TypedKeyEvent : public QEvent {
public:
    explicit TypedKeyEvent(uint8_t c) : QEvent(kTypedKeyEvent), char_code(c) {}
    uint8_t char_code;
};

std::atomic<int> g_delivered{0};
std::atomic<int> g_total{0};

// The virtual key code of a typed character (the original keyboard's).
uint16_t key_code_of(uint8_t c) {
    switch (c) {
    case 3:
        return virtual_key_code(Qt::Key_Enter, false);
    case 9:
        return kTabKeyCode;
    case 13:
        return kReturnKeyCode;
    case 27:
        return kEscapeKeyCode;
    default: {
        const char32_t u = macroman_to_unicode(c);
        const int qt_key = (u >= 'a' && u <= 'z') ? int(u - 'a' + 'A') : int(u);
        return virtual_key_code(qt_key, false);
    }
    }
}

// Lives on the main thread: delivers each posted key when the event loop reaches it.
class KeyDeliverer : public QObject {
public:
    using QObject::QObject;

protected:
    bool event(QEvent* e) override {
        if (e->type() != kTypedKeyEvent) return QObject::event(e);
        const uint8_t c = static_cast<TypedKeyEvent*>(e)->char_code;
        test_inject_key(key_code_of(c), c);
        ++g_delivered;
        return true;
    }
};

KeyDeliverer* deliverer() {
    static KeyDeliverer* d = nullptr;
    if (!d && QCoreApplication::instance()) d = new KeyDeliverer(QCoreApplication::instance());
    return d;
}

struct Typist {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
};
Typist g_typist;

void type_keys(std::vector<TypedKey> keys, QObject* target, Clock::time_point start) {
    for (const TypedKey& k : keys) {
        std::unique_lock lock(g_typist.mutex);
        if (g_typist.wake.wait_until(lock, start + std::chrono::milliseconds(k.at_ms),
                                     [] { return g_typist.stop; }))
            return;
        QCoreApplication::postEvent(target, new TypedKeyEvent(k.char_code));
    }
}

} // namespace

bool test_save_screen_png(const std::string& path) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return false;
    return screen->grabWindow(0).save(QString::fromStdString(path), "PNG");
}

std::vector<TypedKey> typed_keys(const std::string& macroman, uint32_t start_ms, uint32_t key_ms) {
    std::vector<TypedKey> keys;
    uint32_t at = start_ms;
    for (char c : macroman) {
        keys.push_back(TypedKey{static_cast<uint8_t>(c), at});
        at += key_ms;
    }
    return keys;
}

void test_start_typist(const std::vector<TypedKey>& keys) {
    test_stop_typist();
    QObject* target = deliverer();
    if (!target) return;
    g_delivered = 0;
    g_total = int(keys.size());
    {
        std::lock_guard lock(g_typist.mutex);
        g_typist.stop = false;
    }
    g_typist.thread = std::thread(type_keys, keys, target, Clock::now());
}

int test_typist_delivered() {
    return g_delivered;
}

int test_typist_keys() {
    return g_total;
}

void test_stop_typist() {
    if (!g_typist.thread.joinable()) return;
    {
        std::lock_guard lock(g_typist.mutex);
        g_typist.stop = true;
    }
    g_typist.wake.notify_all();
    g_typist.thread.join();
}

} // namespace platform
