#pragma once
// The suite's one look: a light flat style, readable at 1024x768, with the
// fonts the forms name (Tahoma, MS Sans Serif, Segoe UI, Arial) mapped to
// an installed family that has the Portuguese accents.

namespace platform::ui {

class Skin {
public:
    // Done by Application::Initialize.
    static void Install();
    // The skin switch of the programs' settings: off gives the plain style.
    static void SetActive(bool on);
    static bool Active();
};

}  // namespace platform::ui
