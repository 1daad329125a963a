#pragma once
// A mouse button pressed on a control, before any click it makes: for a
// button whose two mouse buttons do different things.

#include <platform/ui/component.h>

#include <functional>

namespace platform::ui {

enum class MouseButton { Left, Right, Middle };
using MouseDownEvent = std::function<void(Component& sender, MouseButton button)>;

// The control's handler (an empty one removes it); it lives as long as the
// control's window object. Not fired while the control is disabled.
void SetOnMouseDown(Control& c, MouseDownEvent e);

}  // namespace platform::ui
