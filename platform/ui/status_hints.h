#pragma once
// A status bar that shows, as its simple text, the hint of the control under
// the mouse in its window (empty again when the mouse leaves the control).

namespace platform::ui {

class StatusBar;

void ShowHintsIn(StatusBar& bar);

}  // namespace platform::ui
