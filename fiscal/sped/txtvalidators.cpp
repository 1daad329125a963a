/*
 * Checks single field values before they go into a register line, and left-pads text with zeros.
 * Document checks first compare the text with its mask-stripped form, then leave the verdict to
 * platform/util; the two code checks are decided here by fixed rules. Nothing is kept between
 * calls.
 */
#include "txtvalidators.h"

#include <array>

#include <platform/util/validators.h>

namespace fiscal::sped {

bool TXTValidaUF(std::string_view uf) { return platform::util::ValidaUF(uf); }

namespace {
// File fields carry the bare characters: a masked document would be written masked.
bool SemMascara(std::string_view v) { return platform::util::StripDocumentMask(v) == v; }
}  // namespace

bool TXTValidaCNPJ(std::string_view cnpj) {
  return cnpj.empty() || (SemMascara(cnpj) && platform::util::ValidaCNPJ(cnpj));
}

bool TXTValidaCPF(std::string_view cpf) { return cpf.empty() || (SemMascara(cpf) && platform::util::ValidaCPF(cpf)); }

// Unlike the CNPJ and CPF checks, there is no shortcut for an empty text.
bool TXTValidaIE(std::string_view ie, std::string_view uf) {
  return SemMascara(ie) && platform::util::ValidaIE(ie, uf);
}

bool TXTValidaCEP(std::string_view cep, std::string_view uf) {
  return SemMascara(cep) && platform::util::ValidaCEP(cep, uf);
}

bool TXTValidaCodMunicipio(long long code) { return platform::util::ValidaCodigoMunicipio(code); }

bool TXTValidaCodGenero(std::string_view genero) {
  // The size test comes first, so both indexes exist; "7" and "007" fail.
  return genero.size() == 2 && genero[0] >= '0' && genero[0] <= '9' && genero[1] >= '0' && genero[1] <= '9';
}

bool TXTValidaCodCons(std::string_view codMod, std::string_view codCons) {
  static constexpr std::array<std::string_view, 8> energia = {"01", "02", "03", "04", "05", "06", "07", "08"};
  static constexpr std::array<std::string_view, 26> agua = {
      "00", "01", "02", "03", "04", "05", "06", "07", "20", "21", "22", "23", "24",
      "25", "26", "27", "80", "90", "91", "92", "93", "94", "95", "96", "97", "99"};
  auto in = [&](const auto& list) {
    for (auto c : list)
      if (c == codCons) return true;
    return false;
  };
  // With codMod "06" the code "20" fails, with "29" it passes. Any other codMod accepts whatever
  // codCons holds, even nothing.
  if (codMod == "06" || codMod == "28") return in(energia);
  if (codMod == "29") return in(agua);
  return true;
}

std::string TXTPadZeros(std::string_view text, int length) {
  std::string out(text);
  // Comparing as int keeps a negative length from becoming a huge count. "7" with length 3 gives
  // "007"; "1234" stays whole.
  if (static_cast<int>(out.size()) < length) out.insert(0, static_cast<std::size_t>(length) - out.size(), '0');
  return out;
}

}  // namespace fiscal::sped
