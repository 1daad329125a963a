/*
 * Converts enumerators into the codes written in the registers. Most codes come from the ordinal,
 * printed plainly, padded to two or three digits or used as an index into a table, so the
 * enumerator order in tipos.h is part of the result. Values meaning "not informed" mostly become
 * an empty string.
 */
#include "tipos.h"

#include <array>
#include <cstdio>

namespace fiscal::sped::efdicms {

namespace {
// 6 gives "06" and 14 gives "14"; a number outside 0 to 99 falls through to snprintf, where 100
// gives "100".
std::string TwoDigits(int n) {
  // The codes are small: written without the formatter (every document has one).
  if (n >= 0 && n < 100) return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}
}  // namespace

// Ordinals start at 0 and layouts at 1: vlVersao100 gives "001" and vlVersao119 gives "020".
std::string CodVerToStr(TOrviVersaoLeiauteSPEDFiscal v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d", Ord(v) + 1);
  return buf;
}

std::string IndPerfilToStr(TOrviIndPerfil v) {
  static constexpr std::array<const char*, 5> codes = {"A", "B", "C", "D", ""};
  // at() throws std::out_of_range for a value outside the enumeration instead of reading past the
  // table.
  return codes.at(static_cast<std::size_t>(Ord(v)));
}

std::string CodSitToStr(TOrviCodSit v) { return TwoDigits(Ord(v)); }
std::string IndOperToStr(TOrviIndOper v) { return std::to_string(Ord(v)); }
std::string IndEmitToStr(TOrviIndEmit v) { return std::to_string(Ord(v)); }

std::string GrupoTensaoToStr(TOrviGrupoTensao v) {
  return v == TOrviGrupoTensao::gtNenhum ? std::string() : TwoDigits(Ord(v));
}

int TpLigacaoToInt(TOrviTpLigacao v) { return Ord(v); }

// The undefined value yields an empty field; the other three yield "1" to "3".
std::string FinDoceToStr(TOrviFinalidadeEmissaoDocumentoEletronico v) {
  int o = Ord(v);
  if (o < 0 || o > 3)
    throw EOrviSPEDFiscalException("TOrviFinalidadeEmissaoDocumentoEletronico com valor inválido.");
  return o == 0 ? std::string() : std::to_string(o);
}

int IndDestToInt(TOrviIndicadorDestinatarioAcessante v) {
  // The last code jumps to 9, so the ordinal cannot be used directly.
  static constexpr std::array<int, 3> codes = {1, 2, 9};
  int o = Ord(v);
  if (o < 0 || o > 2) throw EOrviSPEDFiscalException("TOrviIndicadorDestinatarioAcessante com valor inválido.");
  return codes[static_cast<std::size_t>(o)];
}

std::string FinFaturaToStr(TOrviFinEmissaoFaturaEletronica v) {
  // Shifted by the undefined entry: ffcNormal has ordinal 1 but code "0".
  static constexpr std::array<const char*, 4> codes = {"", "0", "3", "4"};
  int o = Ord(v);
  if (o < 0 || o > 3) throw EOrviSPEDFiscalException("TOrviFinEmissaoFaturaEletronica com valor inválido");
  return codes[static_cast<std::size_t>(o)];
}

std::string TipFatToStr(TOrviTipoFaturamentoDocumentoEletronico v) { return std::to_string(Ord(v)); }
std::string IndPrepagoToStr(TOrviIndicadorFormaPagto v) { return std::to_string(Ord(v)); }
std::string TipoOperacaoSTToStr(TOrviIndTipoOperacaoST v) { return std::to_string(Ord(v)); }

std::string CodMotResToStr(TOrviCodMotRes v) {
  return v == TOrviCodMotRes::crNenhum ? std::string() : std::to_string(Ord(v));
}

std::string TipoMovG125ToStr(TOrviMovimentoBens v) {
  static constexpr std::array<const char*, 9> codes = {"SI", "IM", "IA", "CI", "MC", "BA", "AT", "PE", "OT"};
  return codes.at(static_cast<std::size_t>(Ord(v)));
}

namespace {
// The fourth enumerator of both callers is "others", coded 9 instead of 3.
std::string ZeroOneTwoNine(int o) { return o == 3 ? "9" : std::to_string(o); }
}  // namespace

std::string IndDedToStr(TOrviIndicadorDeducao v) { return ZeroOneTwoNine(Ord(v)); }
std::string IndProcToStr(TOrviIndicadorProcesso v) { return ZeroOneTwoNine(Ord(v)); }
std::string IndObrToStr(TOrviIndicadorObrigacao v) { return std::to_string(Ord(v)); }

}  // namespace fiscal::sped::efdicms
