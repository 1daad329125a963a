#pragma once
// A serial line on termios: raw mode, the settings of TDeviceParams, an
// exclusive lock so that two programs never share a port.
#include <memory>
#include <string>

#include "transport.h"

namespace platform::device {

// Opens path with params; throws EOrviDevice naming displayName when the
// device is missing, busy or refuses the settings.
std::unique_ptr<TDeviceTransport> OpenSerialPort(const std::string& path,
                                                 const std::string& displayName,
                                                 const TDeviceParams& params);

// True when path opens as a terminal device that takes serial settings.
bool ProbeSerialPort(const std::string& path);

namespace detail {
// Shared by the socket and serial ports: waits for fd to be readable.
bool WaitReadable(int fd, int timeoutMs);
}  // namespace detail

}  // namespace platform::device
