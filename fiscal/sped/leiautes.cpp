/*
 * Reads a finished EFD text file back and reports problems in it. One pass looks for required
 * fields left empty, using the layout tables included below; the other compares CST, CFOP and ICMS
 * within each C100 document. Both split every "|...|" line into fields, skip lines without that
 * shape and return findings, which the Descreve functions turn into messages. Amounts are compared
 * as whole cents, so no rounding enters the comparisons.
 */
#include "leiautes.h"

#include <fstream>
#include <map>
#include <string_view>
#include <unordered_map>

namespace fiscal::sped {

namespace {
#include "leiautes_efd.inc"

// Holds pointers into the layout tables rather than copies, so those tables must outlive it.
struct Indice {
  // Per register, the required positions with their names.
  std::unordered_map<std::string_view, std::vector<const TCampoLeiaute*>> obrigatorios;
};

// Both indexes are built on the first call, whichever type is asked for, and reused afterwards.
// Position 1 is left out because it is the register name, already used as the key.
const Indice& IndiceDe(TArquivoEFD tipo) {
  auto monta = [](std::span<const TCampoLeiaute> campos) {
    Indice i;
    for (const TCampoLeiaute& c : campos)
      if (c.obrigatorio && c.posicao > 1) i.obrigatorios[c.reg].push_back(&c);
    return i;
  };
  static const Indice icms = monta(kCamposIcmsIpi);
  static const Indice contrib = monta(kCamposContribuicoes);
  return tipo == TArquivoEFD::IcmsIpi ? icms : contrib;
}

// The fields of one "|...|" line, REG first.
std::vector<std::string_view> CamposDaLinha(std::string_view v) {
  std::vector<std::string_view> campos;
  // Drops the outer bars, so the line needs at least two characters. "|C190|000||" becomes
  // "C190|000|" and gives "C190", "000" and an empty third field. The views point into the line
  // and expire when the next one is read.
  v = v.substr(1, v.size() - 2);
  for (std::size_t ini = 0;;) {
    const std::size_t fim = v.find('|', ini);
    campos.push_back(v.substr(ini, fim == std::string_view::npos ? std::string_view::npos : fim - ini));
    if (fim == std::string_view::npos) break;
    ini = fim + 1;
  }
  return campos;
}

}  // namespace

std::span<const TCampoLeiaute> CamposDoLeiaute(TArquivoEFD arquivo) {
  if (arquivo == TArquivoEFD::IcmsIpi) return kCamposIcmsIpi;
  return kCamposContribuicoes;
}

// Gives one finding per register and field, with the first line and the number of lines affected,
// not one per line. A file that cannot be opened gives an empty result, the same as a file without
// findings.
std::vector<TObrigatorioVazio> ObrigatoriosVazios(const std::string& arquivo, TArquivoEFD tipo) {
  const Indice& indice = IndiceDe(tipo);
  std::vector<TObrigatorioVazio> achados;
  std::map<std::pair<std::string, int>, std::size_t> posicao;
  std::ifstream in(arquivo, std::ios::binary);
  std::string linha;
  for (int n = 1; std::getline(in, linha); ++n) {
    // Binary mode keeps the carriage return of a Windows line ending, which would otherwise hide
    // the closing bar.
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (linha.size() < 2 || linha.front() != '|' || linha.back() != '|') continue;
    const auto campos = CamposDaLinha(linha);
    auto it = indice.obrigatorios.find(campos[0]);
    if (it == indice.obrigatorios.end()) continue;
    // Highest position still required; the document status can lower it.
    int limite = static_cast<int>(campos.size());
    bool semParticipante = false;
    // The size test covers both indexes read inside. They are zero-based: campos[5] is the field
    // at position 6.
    if (campos[0] == "C100" && campos.size() > 5) {
      const std::string_view sit = campos[5];
      // Cancelled, denied or voided: only the identification up to the key, no participant.
      if (sit == "02" || sit == "03" || sit == "04" || sit == "05") limite = 9, semParticipante = true;
      // An NFC-e names no participant.
      if (campos[4] == "65") semParticipante = true;
    }
    for (const TCampoLeiaute* c : it->second) {
      if (semParticipante && c->posicao == 4) continue;
      // A line shorter than its table is the field-count check's finding, not this one's.
      if (c->posicao > limite || c->posicao > static_cast<int>(campos.size())) continue;
      if (!campos[static_cast<std::size_t>(c->posicao - 1)].empty()) continue;
      // The map stores the index of the finding. A first hit creates it with 0 lines and the
      // increment makes it 1; a hit on a later line finds the same index and makes it 2.
      auto [p, novo] = posicao.try_emplace({c->reg, c->posicao}, achados.size());
      if (novo) achados.push_back({c->reg, c->campo, c->posicao, 0, n});
      ++achados[p->second].linhas;
    }
  }
  return achados;
}

namespace {

// "1.234,56" or "38,99" in cents; empty is 0.
long long Centavos(std::string_view t) {
  // casas is -1 before the comma and counts decimals after it. "38,9" gives 38 and 9, padded to
  // 90, thus 3890; a third decimal is dropped, and thousands dots are ignored.
  long long inteiro = 0, dec = 0;
  int casas = -1;
  bool negativo = false;
  for (char c : t) {
    if (c == '-') negativo = true;
    else if (c == ',') casas = 0;
    else if (c >= '0' && c <= '9') {
      if (casas < 0) inteiro = inteiro * 10 + (c - '0');
      else if (casas < 2) dec = dec * 10 + (c - '0'), ++casas;
    }
  }
  while (casas >= 0 && casas < 2) dec *= 10, ++casas;
  const long long v = inteiro * 100 + dec;
  return negativo ? -v : v;
}

// Expects a value that is not negative, as both callers test for more than zero. 5 gives "0,05"
// and 123456 gives "1234,56".
std::string Reais(long long centavos) {
  std::string d = std::to_string(centavos % 100);
  if (d.size() < 2) d = "0" + d;
  return std::to_string(centavos / 100) + "," + d;
}

// Takes the position as the layout counts it, from 1. A line too short yields an empty field
// instead of an access out of range.
std::string_view Campo(const std::vector<std::string_view>& c, std::size_t posicao) {
  return posicao <= c.size() ? c[posicao - 1] : std::string_view();
}

// True for an empty text as well as for "0000", as neither has a character other than zero.
bool CfopVazio(std::string_view cfop) { return cfop.find_first_not_of('0') == std::string_view::npos; }

// A CST whose last two digits are 40, 41 or 50: exempt, not taxed, suspended.
bool CstSemIcms(std::string_view cst) {
  // Looks at the last two digits, so "040" and "40" are treated alike; a shorter code is not
  // judged.
  if (cst.size() < 2) return false;
  const std::string_view t = cst.substr(cst.size() - 2);
  return t == "40" || t == "41" || t == "50";
}

}  // namespace

std::vector<TIncoerenciaItem> IncoerenciasDosItens(const std::string& arquivo) {
  std::vector<TIncoerenciaItem> achados;
  std::ifstream in(arquivo, std::ios::binary);
  std::string linha;
  // The open document: its ICMS, its line, what its C190s hold and those of no ICMS due.
  long long icmsDoc = 0, icmsC190 = 0;
  int linhaDoc = 0;
  std::vector<std::pair<int, std::string>> semIcms;
  // Reports exempt C190 lines when the document's C190s add up to less than its own ICMS. With
  // 100,00 in C100 and 60,00 in the C190s, a C190 of CST 040 is reported; with the full 100,00 it
  // is not. The lines have to wait in semIcms because the sum is known only at the end.
  auto fechaDocumento = [&] {
    if (linhaDoc && icmsDoc > 0 && icmsC190 < icmsDoc)
      for (const auto& [n, cst] : semIcms)
        achados.push_back({"C190", n, "CST " + cst + " sem ICMS num documento com ICMS " + Reais(icmsDoc) +
                                          " (linha " + std::to_string(linhaDoc) + ")"});
    linhaDoc = 0, icmsDoc = 0, icmsC190 = 0;
    semIcms.clear();
  };
  for (int n = 1; std::getline(in, linha); ++n) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (linha.size() < 2 || linha.front() != '|' || linha.back() != '|') continue;
    const auto campos = CamposDaLinha(linha);
    const std::string_view reg = campos[0];
    if (reg == "C100") {
      fechaDocumento();
      linhaDoc = n;
      icmsDoc = Centavos(Campo(campos, 22));
      continue;
    }
    if (reg != "C170" && reg != "C190") {
      // Other block C registers may stand between the C190s of a document and leave it open; a
      // register of another block ends it.
      if (!reg.empty() && reg[0] != 'C') fechaDocumento();
      continue;
    }
    const bool c170 = reg == "C170";
    // C170 and C190 carry the same three facts at different positions.
    const std::string_view cst = Campo(campos, c170 ? 10 : 2);
    const std::string_view cfop = Campo(campos, c170 ? 11 : 3);
    const long long icms = Centavos(Campo(campos, c170 ? 15 : 7));
    if (CfopVazio(cfop)) achados.push_back({std::string(reg), n, "CFOP vazio ou zerado"});
    if (CstSemIcms(cst) && icms > 0)
      achados.push_back({std::string(reg), n, "CST " + std::string(cst) + " sem ICMS com ICMS " + Reais(icms)});
    // C170 amounts are checked line by line but not summed, since the C190s alone are compared
    // with the document.
    if (!c170) {
      icmsC190 += icms;
      if (CstSemIcms(cst)) semIcms.emplace_back(n, std::string(cst));
    }
  }
  // The last document has no following C100 to close it if the file ends there.
  fechaDocumento();
  return achados;
}

std::string DescreveIncoerencia(const TIncoerenciaItem& i) {
  return "Registro " + i.reg + " na linha " + std::to_string(i.linha) + ": " + i.descricao;
}

std::string DescreveObrigatorioVazio(const TObrigatorioVazio& f) {
  return "Registro " + f.reg + ", campo " + f.campo + " (obrigatório) vazio em " + std::to_string(f.linhas) +
         " linha(s), a primeira a " + std::to_string(f.primeiraLinha);
}

}  // namespace fiscal::sped
