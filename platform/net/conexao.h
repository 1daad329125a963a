#pragma once

namespace platform::net {

// Whether the system reports a network connection of any kind: an interface
// other than the loopback that is up, running and has an address. Nothing is
// contacted, so an answer of true does not mean a server can be reached.
bool SistemaConectado();

}  // namespace platform::net
