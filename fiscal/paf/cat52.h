#pragma once
// The file name of one movement day's CAT52 or RFD file, shared by the RFD
// journal and the printer drivers that download the detail memory.
#include <string>

#include <platform/sys/datetime.h>

namespace fiscal::paf {

// The maker code cut or padded with "1" to 3, the serial's last 5 characters
// zero-padded, ".", then day, month and two-digit year each as one base-36
// digit ("XY", ...12345, 31/12/2012: "XY112345.VCC").
std::string NomeArqCAT52(const std::string& codigoRFD, const std::string& numSerie, platform::sys::TDateTime data);

}  // namespace fiscal::paf
