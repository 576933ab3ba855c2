#include "platform/timers.h"

#include "platform/event_pump.h"
#include "platform/testing_gui.h"

#include <QTimer>

#include <map>
#include <memory>

namespace platform {

namespace {

struct TimerRec {
    std::unique_ptr<QTimer> timer;
    std::function<void()> fire;
    double interval = 0; // seconds; 0 = one shot
};

std::map<int, TimerRec> g_timers; // running timers by id
int g_next_timer = 1;

void fire_timer(int id) {
    auto it = g_timers.find(id);
    if (it == g_timers.end())
        return;
    std::function<void()> fire = it->second.fire; // the callback may stop this timer
    if (it->second.interval <= 0)
        stop_timer(id);
    else if (it->second.timer->interval() != int(it->second.interval * 1000))
        it->second.timer->start(int(it->second.interval * 1000));
    if (fire)
        fire();
    wake_event_pump(); // the main loop acts on what the callback did without waiting
}

} // namespace

int start_timer(double first_seconds, double interval_seconds, std::function<void()> fire) {
    int id = g_next_timer++;
    TimerRec& rec = g_timers[id];
    rec.timer = std::make_unique<QTimer>();
    rec.fire = std::move(fire);
    rec.interval = interval_seconds;
    // A one-shot timer is often aimed at a moment (the turn of a second): coarse timing could
    // fire it early, and the work would need a second wake-up.
    if (interval_seconds <= 0) rec.timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(rec.timer.get(), &QTimer::timeout, [id] { fire_timer(id); });
    rec.timer->start(int(first_seconds * 1000));
    return id;
}

void stop_timer(int id) {
    auto it = g_timers.find(id);
    if (it == g_timers.end())
        return;
    it->second.timer->stop();
    // The QTimer may be inside its own timeout signal: delete it later.
    it->second.timer.release()->deleteLater();
    g_timers.erase(it);
}

bool timer_running(int id) {
    return g_timers.count(id) != 0;
}

int test_fire_timers() {
    std::vector<int> ids;
    for (const auto& [id, rec] : g_timers)
        ids.push_back(id);
    for (int id : ids)
        fire_timer(id);
    return int(ids.size());
}

int test_running_timers() {
    return int(g_timers.size());
}

} // namespace platform
