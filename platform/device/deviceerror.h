#pragma once
// Failures of the device layer. Messages are the texts shown to the operator.
#include <platform/sys/error.h>

namespace platform::device {

// Any failure of a port: missing device, busy port, write error, bad settings.
class EOrviDevice : public platform::sys::Exception {
public:
    using platform::sys::Exception::Exception;
};

// A read whose time limit passed before the bytes asked for arrived.
class EOrviDeviceTimeOut : public EOrviDevice {
public:
    using EOrviDevice::EOrviDevice;
};

}  // namespace platform::device
