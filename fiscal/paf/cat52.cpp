/*
 * Builds the name from fixed-width pieces, so that it has eight characters, a dot and three date
 * characters for a serial of plain single-byte text.
 */
#include "fiscal/paf/cat52.h"

#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace fiscal::paf {

namespace sys = platform::sys;
namespace util = platform::util;

namespace {

// 10 gives 'A' (65), 34 gives 'Y' (89), and 35 or more gives 'Z'.
char DigitoBase36(int n) {
  if (n < 10) return static_cast<char>('0' + n);
  if (n < 35) return static_cast<char>(n + 55);
  return 'Z';
}

}  // namespace

std::string NomeArqCAT52(const std::string& codigoRFD, const std::string& numSerie, sys::TDateTime data) {
  std::string codigo = codigoRFD.size() >= 3 ? codigoRFD.substr(0, 3) : codigoRFD + std::string(3 - codigoRFD.size(), '1');
  std::string serie = util::Trim(util::RightStr(numSerie, 5));
  // Trimming may leave fewer than 5 characters, so the padding must come after it.
  serie = util::PadLeft(serie, 5, '0');
  std::string ddmmyy = sys::FormatDateTime("ddmmyy", data);
  std::string nome = codigo + serie + ".";
  for (int i = 0; i < 3; ++i) nome += DigitoBase36(std::stoi(ddmmyy.substr(static_cast<std::size_t>(i) * 2, 2)));
  return nome;
}

}  // namespace fiscal::paf
