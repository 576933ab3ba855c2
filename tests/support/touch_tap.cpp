/*
 * Sends a press and a release of one finger as two separate touch events, then pumps events so
 * that what they queued can run before the call returns.
 */
#include "support/touch_tap.h"

#include "platform/testing_gui.h"
#include "platform/window_internal.h"

#include <QPointingDevice>
#include <QTest>
#include <QWidget>

void touch_tap(int window, int h, int v) {
    // Made on the first tap and shared by later ones, as each createTouchDevice call makes another
    // device.
    static QPointingDevice* screen =
        QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    QWidget* w = platform::internal::window_widget(window);
    if (!w) return;
    const QPoint at(h, v);
    QTest::touchEvent(w, screen).press(0, at, w);
    QTest::touchEvent(w, screen).release(0, at, w);
    platform::test_pump_events();
}
