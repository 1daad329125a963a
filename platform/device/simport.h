#pragma once
// The in-process port of a simulated peer ("SIM:<name>").
#include <memory>
#include <string>

#include "simpeer.h"
#include "transport.h"

namespace platform::device {

// Throws EOrviDevice naming the port when no peer has that name.
std::unique_ptr<TDeviceTransport> OpenSimulatedPort(const std::string& name, const TDeviceParams& params);

}  // namespace platform::device
