#pragma once
// One open connection under a TOrviDevice: a serial line, a socket, a file,
// a printer queue or a simulated peer.
#include <cstddef>
#include <string>
#include <string_view>

#include "params.h"

namespace platform::device {

class TDeviceTransport {
public:
    virtual ~TDeviceTransport() = default;

    // Writes every byte or throws EOrviDevice.
    virtual void Write(std::string_view bytes) = 0;
    // Returns up to maxBytes that arrive within timeoutMs (maybe none).
    // Throws EOrviDevice when the line is gone.
    virtual std::string Read(std::size_t maxBytes, int timeoutMs) = 0;
    virtual int BytesWaiting() = 0;
    // Drops unread input and unsent output.
    virtual void Purge() = 0;
    // True when the other end is there and ready for the handshake in use.
    virtual bool Ready() { return true; }
    // Serial settings changed while open; ports without them ignore it.
    virtual void Configure(const TDeviceParams&) {}

    // Modem lines; ports without them throw EOrviDevice.
    virtual void SetDTR(bool on);
    virtual void SetRTS(bool on);
    virtual bool CTS();
    virtual bool DSR();

protected:
    explicit TDeviceTransport(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

}  // namespace platform::device
