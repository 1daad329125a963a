#pragma once
// Bar codes and QR codes through zint: Code 128, interleaved 2 of 5,
// EAN-13 and QR (byte mode, the text's UTF-8 bytes as they are).
#include <memory>
#include <string>

#include "prepared.h"

namespace platform::report {

// Throws ReportError with zint's reason when the data cannot be encoded
// (a letter in an EAN-13, a wrong check digit, an empty text).
std::shared_ptr<const BarcodeMatrix> encodeBarcode(BarcodeType type, const std::string& data, int qrLevel = 2);

}  // namespace platform::report
