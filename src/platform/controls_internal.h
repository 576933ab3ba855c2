// Inside the platform layer only: what the common controls share with the control table.
#pragma once

#include "platform/controls.h"

#include <cstdint>
#include <string>

class QKeyEvent;
class QWidget;

namespace platform::internal {

// A control whose value (and, for some, text) the generic control calls read and set.
class ValuedControl {
public:
    virtual ~ValuedControl() = default;
    virtual int value() const = 0;
    virtual void set_value(int value) = 0;
    // The highest value: the number of items, buttons or panes (1 for two-state controls).
    virtual int maximum() const { return 1; }
    virtual bool has_text() const { return false; }
    virtual std::string text() const { return {}; }
    virtual void set_text(const std::string&) {}
};

// Makes the widget of a common control kind (controls_common.cpp); nullptr for other kinds.
QWidget* make_common_control(ControlKind kind, QWidget* parent, int window, int control,
                             const std::string& title);
// The widget of a control, nullptr when none.
QWidget* control_widget(int window, int control);
// The character code and modifier bits the system is given for a key event.
uint8_t key_char_code(const QKeyEvent* ke);
uint16_t key_modifier_bits(const QKeyEvent* ke);
// Tells the program's control handler that the user acted on the control.
void notify_control(int window, int control);

} // namespace platform::internal
