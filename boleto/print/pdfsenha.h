#pragma once
// Password protection of exported boleto PDFs (AES-256): the user password
// opens the file, which then allows printing only; the owner password is the
// same as the user password.
#include <string>

namespace boleto::detail {

std::string ProtegerPdf(const std::string& pdf, const std::string& senha);

}  // namespace boleto::detail
