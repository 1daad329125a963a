#pragma once
// A TCP client port ("host:port"): printers and scales on the shop network.
#include <memory>
#include <string>

#include "transport.h"

namespace platform::device {

// Connects within connectTimeoutMs; throws EOrviDevice naming the address.
std::unique_ptr<TDeviceTransport> OpenTcpPort(const std::string& host, int port, int connectTimeoutMs);

}  // namespace platform::device
