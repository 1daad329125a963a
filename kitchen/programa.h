#pragma once
// MVVuzuDedovuv, the kitchen and bar monitor: the data module first, then
// the order grid, or the touch board with the switch "TOUCH".
namespace kitchen {

// The whole program on the one program shell; its exit code.
int RunMVVuzuDedovuv(int argc, char** argv);

}  // namespace kitchen
