#pragma once
// The system clipboard, as text (UTF-8).

#include <string>

namespace platform::ui {

class TClipboard {
public:
    void SetText(const std::string& text);
    std::string AsText() const;
    void Clear();
};

// The one clipboard of the application (needs Application::Initialize).
TClipboard& Clipboard();

}  // namespace platform::ui
