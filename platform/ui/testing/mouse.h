#pragma once
// A mouse button pressed and released in the middle of a control, as a user's
// click with that button.

#include <platform/ui/mouse.h>

namespace platform::ui::testing {

void MouseClick(Control& c, MouseButton button);

}  // namespace platform::ui::testing
