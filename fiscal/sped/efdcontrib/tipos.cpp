/*
 * Converts the enumerations used in the registers to their file codes, and two of them back. Most
 * functions use the ordinal as an index into a table, so the order of the members and the order of
 * the strings must change together. Tabela, DoisDigitos and Ordinal raise on an ordinal outside
 * their range, while TabelaOu falls back to a text. ContribVersaoDoPeriodo stands apart and picks
 * the layout from the start date.
 */
#include "tipos.h"

#include <array>
#include <cstddef>

#include <platform/sys/datetime.h>

namespace fiscal::sped::efdcontrib {

namespace {

// Marked noreturn so that callers can go straight on to use the index after the range test. The
// argument is only the type name shown in the message.
[[noreturn]] void Invalido(std::string_view tipo) {
  throw EOrviSPEDException("Valor informado inválido para ser convertido em " + std::string(tipo));
}

// N comes from the array, so the range test follows the table: a new member without a string
// raises. The declared size must match the number of strings, because a missing one would be a
// null pointer.
template <std::size_t N, class E>
std::string Tabela(const std::array<const char*, N>& codes, E v, std::string_view tipo) {
  const int i = Ord(v);
  if (i < 0 || static_cast<std::size_t>(i) >= N) Invalido(tipo);
  return codes[static_cast<std::size_t>(i)];
}

// For codes that run without gaps from 00. membros is the number of members, not the highest
// ordinal; 18 becomes "1" and "8", and the arithmetic holds up to 99.
template <class E>
std::string DoisDigitos(E v, int membros, std::string_view tipo) {
  const int i = Ord(v);
  if (i < 0 || i >= membros) Invalido(tipo);
  return std::string(1, static_cast<char>('0' + i / 10)) + static_cast<char>('0' + i % 10);
}

template <class E>
std::string Ordinal(E v, int membros, std::string_view tipo) {
  const int i = Ord(v);
  if (i < 0 || i >= membros) Invalido(tipo);
  return std::to_string(i);
}

// Tables that never raise give the ordinal (or empty) outside their members.
template <std::size_t N, class E>
std::string TabelaOu(const std::array<const char*, N>& codes, E v, bool ordinalFora) {
  const int i = Ord(v);
  if (i >= 0 && static_cast<std::size_t>(i) < N) return codes[static_cast<std::size_t>(i)];
  return ordinalFora ? std::to_string(i) : std::string();
}

// Shared by PIS and COFINS and read in both directions. The codes have gaps, so index 8 is "09"
// and index 9 is "49".
constexpr std::array<const char*, 34> kCstPis = {
    "01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52", "53", "54", "55", "56",
    "60", "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99", ""};

}  // namespace

std::string ContribCodVerToStr(TOrviVersaoLeiauteSPEDContribuicoes v) {
  // Ordinals 1 and 2 both give "002", so the layout cannot be told back from the code alone.
  static constexpr std::array<const char*, 7> c = {"001", "002", "002", "003", "004", "005", "006"};
  return Tabela(c, v, "TOrviCodVer");
}
TOrviVersaoLeiauteSPEDContribuicoes ContribVersaoDoPeriodo(TDateTime dtIni) {
  using V = TOrviVersaoLeiauteSPEDContribuicoes;
  struct Vigencia {
    int ano, mes;
    V versao;
  };
  // Newest first; before 2011 the first layout.
  static constexpr Vigencia kTabela[] = {{2020, 1, V::vlVersao320}, {2019, 1, V::vlVersao310},
                                         {2018, 6, V::vlVersao202}, {2012, 7, V::vlVersao201},
                                         {2011, 1, V::vlVersao101}};
  // The first start not later than dtIni wins, so the table has to stay sorted newest first. For
  // 01/07/2018 the 2020 and 2019 rows fail and the 2018 row gives vlVersao202.
  for (const Vigencia& v : kTabela)
    if (dtIni >= platform::sys::EncodeDate(v.ano, v.mes, 1)) return v.versao;
  return V::vlVersao100;
}
std::string ContribCodSitToStr(TOrviCodSit v) { return DoisDigitos(v, 9, "TOrviCodSit"); }
std::string ContribCodSitFToStr(TOrviCodSitF v) {
  // These codes are not consecutive, so a table is needed where ContribCodSitToStr can use the
  // ordinal itself.
  static constexpr std::array<const char*, 3> c = {"00", "02", "99"};
  return Tabela(c, v, "TOrviCodSitF");
}
std::string ContribNatBcCredToStr(TOrviNatBcCred v) {
  // The empty member is taken out before the range test; the others give "00" to "18".
  if (v == TOrviNatBcCred::bccVazio) return {};
  return DoisDigitos(v, 19, "TOrviNatBcCred");
}
std::string ContribIndTpOperacaoReceitaToStr(TOrviIndTpOperacaoReceita v) {
  return Ordinal(v, 3, "TOrviIndTpOperacaoReceita");
}
std::string ContribOrigemProcessoToStr(TOrviOrigemProcesso v) {
  static constexpr std::array<const char*, 4> c = {"1", "3", "9", ""};
  return TabelaOu(c, v, false);
}
std::string ContribIndAJToStr(TOrviIndAJ v) { return Ordinal(v, 2, "TOrviIndAJ"); }
std::string ContribCodContToStr(TOrviCodCont v) {
  static constexpr std::array<const char*, 14> c = {"01", "02", "03", "04", "31", "32", "51",
                                                    "52", "53", "54", "70", "71", "72", "99"};
  return Tabela(c, v, "TOrviCodCont");
}
std::string ContribIndTipCoopToStr(TOrviIndTipCoop v) {
  static constexpr std::array<const char*, 7> c = {"01", "02", "03", "04", "05", "06", "99"};
  return Tabela(c, v, "TOrviIndTipCoop");
}
std::string ContribCodAjToStr(TOrviCodAj v) {
  // The first twelve codes run on, but the thirteenth member is "25", so the ordinal plus one
  // would be wrong for it.
  static constexpr std::array<const char*, 13> c = {"01", "02", "03", "04", "05", "06", "07",
                                                    "08", "09", "10", "11", "12", "25"};
  return Tabela(c, v, "TOrviCodAj");
}
std::string ContribCodAjBaseCalcToStr(TOrviTabCodAjBaseCalcContrib v) {
  static constexpr std::array<const char*, 6> c = {"01", "02", "21", "25", "41", "42"};
  return Tabela(c, v, "TOrviTabCodAjBaseCalcContrib");
}
std::string ContribIndicadorApropAjusteToStr(TOrviIndicadorApropAjuste v) {
  static constexpr std::array<const char*, 3> c = {"01", "02", "03"};
  return Tabela(c, v, "TOrviIndicadorApropAjuste");
}
std::string ContribIndOrigCredToStr(TOrviIndOrigCred v) {
  static constexpr std::array<const char*, 3> c = {"0", "1", ""};
  // Ordinal 2 gives an empty text, while one beyond the table, such as 3, comes out as "3" instead
  // of raising.
  return TabelaOu(c, v, true);
}
std::string ContribIdentBemImobToStr(TOrviIdentBemImob v) {
  static constexpr std::array<const char*, 6> c = {"01", "03", "04", "05", "06", "99"};
  return TabelaOu(c, v, false);
}
std::string ContribIndUtilBemImobToStr(TOrviIndUtilBemImob v) {
  static constexpr std::array<const char*, 4> c = {"1", "2", "3", "9"};
  return TabelaOu(c, v, false);
}
std::string ContribIndNrParcToStr(TOrviIndNrParc v) {
  static constexpr std::array<const char*, 6> c = {"1", "2", "3", "4", "5", "9"};
  return TabelaOu(c, v, false);
}
std::string ContribCstPisToStr(TOrviCstPis v) { return TabelaOu(kCstPis, v, false); }
// Uses the PIS table, which requires both enumerations to list their members in the same order.
std::string ContribCstCofinsToStr(TOrviCstCofins v) { return TabelaOu(kCstPis, v, false); }
std::string ContribCstPisCofinsToStr(TOrviCstPisCofins v) {
  static constexpr std::array<const char*, 8> c = {"01", "06", "07", "08", "09", "49", "99", ""};
  return TabelaOu(c, v, false);
}
std::string ContribCstIcmsToStr(TOrviCstIcms v) {
  static constexpr std::array<const char*, 11> tributacao = {"00", "10", "20", "30", "40", "41",
                                                             "50", "51", "60", "70", "90"};
  static constexpr std::array<const char*, 10> simples = {"101", "102", "103", "201", "202",
                                                          "203", "300", "400", "500", "900"};
  static constexpr std::array<const char*, 12> combustiveis = {"002", "015", "053", "061", "102", "115",
                                                               "153", "161", "202", "215", "253", "261"};
  // Three runs of members follow an empty one at ordinal 0: 99 combinations of a leading digit 0
  // to 8 with the 11 codes of tributacao, then the 10 of simples, then the 12 of combustiveis.
  // Anything beyond gives an empty text.
  int i = Ord(v);
  if (i <= 0) return {};
  --i;
  // Ordinal 13 becomes 12 after the decrement; 12 / 11 is 1 and 12 % 11 is 1, which gives "110".
  // Ordinal 99, the last of this run, gives "890".
  if (i < 99) return std::to_string(i / 11) + tributacao[static_cast<std::size_t>(i % 11)];
  i -= 99;
  if (i < 10) return simples[static_cast<std::size_t>(i)];
  i -= 10;
  // Ordinal 110 arrives here as 0 and gives "002". Some texts, such as "102", occur in simples as
  // well, so a code does not identify a single member.
  if (i < 12) return combustiveis[static_cast<std::size_t>(i)];
  return {};
}
std::string ContribCstIpiToStr(TOrviCstIpi v) {
  static constexpr std::array<const char*, 15> c = {"00", "01", "02", "03", "04", "05", "49", "50",
                                                    "51", "52", "53", "54", "55", "99", ""};
  return TabelaOu(c, v, false);
}
std::string ContribIndTipoOperToStr(TOrviIndTipoOper v) { return Ordinal(v, 2, "TOrviIndTipoOper"); }
std::string ContribIndFrtToStr(TOrviIndFrt v) {
  // The ordinal matches the code only up to 4: ordinal 5 is "9", 6 is empty and 7 falls back to
  // "7".
  static constexpr std::array<const char*, 7> c = {"0", "1", "2", "3", "4", "9", ""};
  return TabelaOu(c, v, true);
}

// The match is exact, so "1" does not find "01". An unknown code and an empty one give the same
// result, and a caller that must tell them apart has to look at the text itself.
TOrviCstPis ContribStrToCstPis(std::string_view s) {
  // The empty code is stpisNenhum's own, so it needs no special case.
  for (std::size_t i = 0; i < kCstPis.size(); ++i)
    if (s == kCstPis[i]) return static_cast<TOrviCstPis>(i);
  return TOrviCstPis::stpisNenhum;
}
TOrviCstCofins ContribStrToCstCofins(std::string_view s) {
  // Goes through the ordinal and so depends on the same shared member order; an unknown code
  // becomes the COFINS member at the ordinal of stpisNenhum.
  return static_cast<TOrviCstCofins>(Ord(ContribStrToCstPis(s)));
}

}  // namespace fiscal::sped::efdcontrib
