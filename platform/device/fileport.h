#pragma once
// Output-only ports: a file (or a printer character device) and a raw
// printer queue. Reads return nothing, so a read on them times out.
#include <memory>
#include <string>

#include "transport.h"

namespace platform::device {

// Appends to path; a file outside /dev is created when missing.
std::unique_ptr<TDeviceTransport> OpenFilePort(const std::string& path, const std::string& displayName);

// Each write becomes one raw job on the queue, sent by the print command of
// RawPrintCommand() (default "lp"), run without a shell as
//   <command> -d <queue> -o raw
// with the bytes on its standard input.
std::unique_ptr<TDeviceTransport> OpenRawPrinterPort(const std::string& queue);

// Program used for raw jobs; a setting so that a station may use another spooler.
std::string& RawPrintCommand();

}  // namespace platform::device
