#pragma once
// The short name this folder's headers use for the window layer.
namespace platform::ui {}

namespace backoffice::sales {
namespace ui = platform::ui;
}  // namespace backoffice::sales
