#pragma once
// A mouse button pressed and released in the middle of a control, as a user's
// click with that button.

#include <platform/ui/mouse.h>

namespace platform::ui::testing {

void MouseClick(Control& c, MouseButton button);
// A double click with the left button: on a grid, on its current row's first
// cell (as a user double-clicks a row); elsewhere in the middle of the control.
void MouseDoubleClick(Control& c);

}  // namespace platform::ui::testing
