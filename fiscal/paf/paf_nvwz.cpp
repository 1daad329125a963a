/*
 * Writes the N, V, W and Z blocks and reads an N file back into records. N is driven by the
 * caller, one method per record type, while V, W and Z each have a single public writer that emits
 * record 1 and then calls the others in file order. Detail writers raise the trailer's TOT_REG, so
 * the trailer comes last and LimpaRegistros is needed between runs. In V, W and Z the trailer
 * carries the CNPJ and IE of record 2, not those of the user in record 1.
 */
#include "paf_nvwz.h"

#include <fstream>

#include <platform/sys/datetime.h>
#include <platform/sys/encoding.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>
#include <platform/util/validators.h>

#include "fiscal/paf/ead.h"
#include "fiscal/paf/paf.h"

namespace fiscal::paf {

namespace util = platform::util;
namespace sys = platform::sys;

namespace {

// Splits the layouts in two: whatever is not lpPAFECF takes the NFC-e branch in this code.
bool ECF(TLayoutPAF l) { return l == TLayoutPAF::lpPAFECF; }
std::string Up(std::string_view s) { return util::UpperCase(s); }
std::string SemAcento(std::string_view s) { return util::RemoveAccents(s); }
// Cuts after the last slash of either kind, so C:\app\caixa.exe and /opt/app/caixa.exe both give
// caixa.exe. A name without a folder comes back whole.
std::string NomeSemPasta(std::string_view nome) {
  std::size_t p = nome.find_last_of("/\\");
  return std::string(p == std::string_view::npos ? nome : nome.substr(p + 1));
}

}  // namespace

// ---- block N ---------------------------------------------------------------

TPAF_N::TPAF_N(TOrviPAF* owner) : owner_(owner) {
  // The pointer is kept and used later to compute MD5s, so null is refused here. The block does
  // not own it, and the owner must outlive the block.
  if (!owner) throw EOrviPAFException("Dono de TPAF_N deve ser do tipo TOrviPAF");
}

void TPAF_N::LimpaRegistros() {
  RegistroN1 = {};
  RegistroN2 = {};
  RegistroN3.Clear();
  // Puts the count back to zero, since WriteRegistroN3 only adds to it.
  RegistroN9 = {};
}

// N1: the company of the list.
void TPAF_N::WriteRegistroN1() {
  ChecaX1("(N1) ESTABELECIMENTO", RegistroN1);
  // Accents are removed before upper-casing below, so a name such as São João is written as SAO
  // JOAO.
  const TRegistroN1& r = RegistroN1;
  AddRegistro("N1" + Z(r.CNPJ, 14) + A(Up(r.IE), 14) + A(Up(r.IM), 14) + A(Up(SemAcento(r.RAZAOSOCIAL)), 50));
}

// N2: the program.
void TPAF_N::WriteRegistroN2() {
  const TRegistroN2& r = RegistroN2;
  AddRegistro("N2" + A(Up(r.LAUDO), 10) + A(Up(SemAcento(r.NOME)), 50) + A(Up(r.VERSAO), 10));
}

// N3: one authenticated file; a missing MD5 is computed from the file.
void TPAF_N::WriteRegistroN3() {
  // The upper-cased key makes the order ignore case; it includes any folder in the stored name.
  Ordena(RegistroN3, [](const TRegistroN3& r) { return Up(r.NOME_ARQUIVO); });
  for (const auto& r : RegistroN3) {
    // An MD5 already present, such as one read by LerDadosArquivo, is kept and not compared with
    // the file. A computed one is stored in the record, so a later write does not compute it
    // again.
    if (util::Trim(r->MD5).empty()) {
      std::string caminho = r->NOME_ARQUIVO;
      // There are three cases: a name with a backslash goes through MapWindowsPath, a bare name
      // such as caixa.exe is looked for in the program folder, and a name with forward slashes
      // only is used as it stands.
      if (caminho.find('\\') != std::string::npos)
        caminho = sys::MapWindowsPath(caminho);
      else if (caminho.find('/') == std::string::npos)
        caminho = sys::ProgramFolder() + caminho;
      // One failing file must not stop the list. Its line is still written and counted, and the
      // empty MD5 makes the next write try again.
      try {
        r->MD5 = owner_->GetOrviEAD().MD5FromFile(caminho);
      } catch (const std::exception&) {
        r->MD5.clear();  // an unreadable file keeps an empty MD5
      }
    }
    AddRegistro("N3" + A(Up(NomeSemPasta(r->NOME_ARQUIVO)), 50) + Z(Up(r->MD5), 32));
    ++RegistroN9.TOT_REG;
  }
}

void TPAF_N::WriteRegistroN9() {
  AddRegistro("N9" + Z(RegistroN1.CNPJ, 14) + A(Up(RegistroN1.IE), 14) + N(RegistroN9.TOT_REG, 6));
}

// Reads back by position what the N writers produce. RegistroN3 is replaced as a whole, but N1 and
// N2 change only when their line occurs, so earlier values remain if it is absent. N9 and unknown
// lines are passed over, and RegistroN9 is left alone.
void TPAF_N::LerDadosArquivo(const std::string& arquivo) {
  if (!sys::FileExists(arquivo)) throw EOrviPAFException("Arquivo \"" + arquivo + "\" informado não existe.");
  std::ifstream in(arquivo, std::ios::binary);
  RegistroN3.Clear();
  // Positions count from 1 and both ends are included: 3 to 16 copies 14 characters, the width
  // WriteRegistroN1 gives the CNPJ. The positions must change together with the writers' widths.
  auto campo = [](const std::string& l, long ini, long fim) { return util::Trim(util::Copy(l, ini, fim - ini + 1)); };
  for (std::string bruta; std::getline(in, bruta);) {
    // The binary mode leaves the carriage return of a CRLF line end in place, so it is cut here.
    if (!bruta.empty() && bruta.back() == '\r') bruta.pop_back();
    std::string l = sys::Cp1252ToUtf8(bruta);
    // Taking a substring at 0 is valid on an empty line too; it gives an empty code that matches
    // no branch.
    std::string reg = l.substr(0, 2);
    if (reg == "N1") {
      RegistroN1.CNPJ = campo(l, 3, 16);
      RegistroN1.IE = campo(l, 17, 30);
      RegistroN1.IM = campo(l, 31, 44);
      RegistroN1.RAZAOSOCIAL = campo(l, 45, 94);
    } else if (reg == "N2") {
      RegistroN2.LAUDO = campo(l, 3, 12);
      RegistroN2.NOME = campo(l, 13, 62);
      RegistroN2.VERSAO = campo(l, 63, 72);
    } else if (reg == "N3") {
      TRegistroN3* n3 = RegistroN3.New();
      n3->NOME_ARQUIVO = campo(l, 3, 52);
      // A blank field is trimmed to empty, which makes WriteRegistroN3 compute the MD5 if the list
      // is written again.
      n3->MD5 = campo(l, 53, 84);
    }
  }
}

// ---- block V ---------------------------------------------------------------

void TPAF_V::LimpaRegistros() {
  // The single records and the lists are both emptied, because the layout passed at write time
  // decides which of them is used.
  RegistroV1 = {};
  RegistroV2 = {};
  RegistrosV2.Clear();
  RegistroV3 = {};
  RegistrosV3.Clear();
  RegistroV4 = {};
  RegistrosV4.Clear();
  RegistroV9 = {};
}

// Writes the V file from start to end. The NFC-e layout has no trailer here, and nothing is
// counted for it.
void TPAF_V::WriteRegistroV1(TLayoutPAF layout) {
  ChecaX1("(V1) IDENTIFICAÇÃO DO USUÁRIO DO PAF-ECF", RegistroV1);
  AddRegistro(LinhaIdentificacao("V1", RegistroV1, false));
  WriteRegistroV2(layout);
  WriteRegistroV3(layout);
  WriteRegistroV4(layout);
  if (ECF(layout)) WriteRegistroV9();
}

// V2: the developer, or the dated DAV numbers of the NFC-e layout.
void TPAF_V::WriteRegistroV2(TLayoutPAF layout) {
  // This layout reads the single RegistroV2 and ignores the list. The other does the reverse, and
  // an empty list then gives no V2 line.
  if (ECF(layout)) {
    ChecaX1("(V2) IDENTIFICAÇÃO DA EMPRESA DESENVOLVEDORA DO PAF-ECF", RegistroV2);
    AddRegistro(LinhaIdentificacao("V2", RegistroV2, false));
    return;
  }
  for (const auto& r : RegistrosV2) AddRegistro("V2" + D8(r->DATA) + N(r->DAV, 13));
}

// V3: the program, or more dated DAV numbers.
void TPAF_V::WriteRegistroV3(TLayoutPAF layout) {
  // Split as in V2: the single record here, the list below.
  if (ECF(layout)) {
    AddRegistro("V3" + A(RegistroV3.LAUDO, 10) + A(RegistroV3.NOME, 50) + A(RegistroV3.VERSAO, 10));
    return;
  }
  for (const auto& r : RegistrosV3) AddRegistro("V3" + D8(r->DATA) + N(r->DAV, 13));
}

// V4: the printers in use, or the date of the NFC-e layout.
void TPAF_V::WriteRegistroV4(TLayoutPAF layout) {
  // Writes exactly one V4 line, whatever RegistrosV4 holds, and leaves TOT_REG alone.
  if (!ECF(layout)) {
    AddRegistro("V4" + D8(RegistroV4.DATA));
    return;
  }
  for (const auto& r : RegistrosV4) {
    // Punctuation is removed before the width is applied, so it takes up none of the 20 places.
    AddRegistro("V4" + Z(SemPontuacao(r->NUMUMEROFABRICACAO), 20) + Z(r->MFADICIONAL, 1) + Z(SemPontuacao(r->MARCAECF), 20) +
        Z(SemPontuacao(r->MODELOECF), 20));
    ++RegistroV9.TOT_REG;
  }
}

void TPAF_V::WriteRegistroV9() {
  ChecaX1("(V9) TOTALIZAÇÃO", RegistroV2);
  AddRegistro("V9" + Z(SemPontuacao(RegistroV2.CNPJ), 14) + A(SemPontuacao(RegistroV2.IE), 14) + N(RegistroV9.TOT_REG, 6));
}

// ---- block W ---------------------------------------------------------------

void TPAF_W::LimpaRegistros() {
  RegistroW1 = {};
  RegistroW2 = {};
  RegistroW3 = {};
  RegistroW4.Clear();
  RegistroW9 = {};
}

// The order of the calls is the order of the lines. The trailer goes last because WriteRegistroW4
// makes its count.
void TPAF_W::WriteRegistroW1(TLayoutPAF layout) {
  ChecaX1("(W1) IDENTIFICAÇÃO DO USUÁRIO DO PAF-ECF", RegistroW1);
  AddRegistro(LinhaIdentificacao("W1", RegistroW1, true));
  WriteRegistroW2();
  WriteRegistroW3(layout);
  WriteRegistroW4(layout);
  WriteRegistroW9(layout);
}

void TPAF_W::WriteRegistroW2() {
  ChecaX1("(W2) IDENTIFICAÇÃO DA EMPRESA DESENVOLVEDORA DO PAF-ECF", RegistroW2);
  AddRegistro(LinhaIdentificacao("W2", RegistroW2, true));
}

void TPAF_W::WriteRegistroW3(TLayoutPAF layout) {
  const TRegistroW3& r = RegistroW3;
  // Outside the fiscal-printer layout LAUDO is left out altogether, not blanked, so NOME starts at
  // position 3 instead of 13.
  AddRegistro("W3" + (ECF(layout) ? A(Up(r.LAUDO), 10) : std::string()) + A(Up(r.NOME), 50) + A(Up(r.VERSAO), 10));
}

// W4: one DARE record.
void TPAF_W::WriteRegistroW4(TLayoutPAF layout) {
  for (const auto& r : RegistroW4) {
    std::string linha = "W4" + A(Up(SemAcento(r->ORIGEMDARE)), 20) + A(Up(r->STATUSDARE), 1) + Z(r->CRE, 9) +
                        Z(r->DAV, 13) + Z(r->PREVENDA, 10);
    // The first 55 characters are common to both layouts. The total then starts at position 65,
    // after the nine places of CCF, or at 96, after the 40 of IDENTIFICACAOPEDIDO.
    if (ECF(layout))
      linha += N(r->CCF, 9) + V(r->VALORTOTALDARE, 14) + A(SemPontuacao(r->NUMEROFABRICACAO), 20);
    else
      linha += A(r->IDENTIFICACAOPEDIDO, 40) + V(r->VALORTOTALDARE, 14);
    AddRegistro(linha);
    ++RegistroW9.TOT_REG;
  }
}

void TPAF_W::WriteRegistroW9(TLayoutPAF layout) {
  // The same code heads the line and appears in the check's message, so the two cannot disagree.
  std::string reg = ECF(layout) ? "W9" : "W5";
  ChecaX1("(" + reg + ") TOTALIZAÇÃO", RegistroW2);
  AddRegistro(reg + Z(SemPontuacao(RegistroW2.CNPJ), 14) + A(SemPontuacao(RegistroW2.IE), 14) + N(RegistroW9.TOT_REG, 6));
}

// ---- block Z ---------------------------------------------------------------

void TPAF_Z::LimpaRegistros() {
  RegistroZ1 = {};
  RegistroZ2 = {};
  RegistroZ3 = {};
  RegistroZ4.Clear();
  RegistroZ9 = {};
}

// Unlike V, this block writes its trailer in both layouts; only Z3 depends on the layout.
void TPAF_Z::WriteRegistroZ1(TLayoutPAF layout) {
  ChecaX1("(Z1) IDENTIFICAÇÃO DO USUÁRIO DO PAF-ECF", RegistroZ1);
  AddRegistro(LinhaIdentificacao("Z1", RegistroZ1, true));
  WriteRegistroZ2();
  WriteRegistroZ3(layout);
  WriteRegistroZ4();
  WriteRegistroZ9();
}

void TPAF_Z::WriteRegistroZ2() {
  ChecaX1("(Z2) IDENTIFICAÇÃO DA EMPRESA DESENVOLVEDORA DO PAF-ECF", RegistroZ2);
  AddRegistro(LinhaIdentificacao("Z2", RegistroZ2, true));
}

void TPAF_Z::WriteRegistroZ3(TLayoutPAF layout) {
  const TRegistroZ3& r = RegistroZ3;
  AddRegistro("Z3" + (ECF(layout) ? A(Up(r.LAUDO), 10) : std::string()) + A(Up(r.NOME), 50) + A(Up(r.VERSAO), 10));
}

// Z4: sales totals of one customer; every line carries the same moment of writing.
void TPAF_Z::WriteRegistroZ4() {
  // Read once before the loop; read inside it, two customers could get different times.
  TDateTime agora = sys::Now();
  for (const auto& r : RegistroZ4) {
    std::string doc;
    // Keeps letters and digits only. The cast is needed because isalnum is undefined for negative
    // char values, which non-ASCII bytes can be.
    for (char c : r->CPF_CNPJ)
      if (std::isalnum(static_cast<unsigned char>(c))) doc += c;
    // The length without punctuation picks the check: up to 11 characters are tested as a CPF, 12
    // or more as a CNPJ. So 000.000.000-00 counts as 11 and goes to the CPF check. An empty
    // document is invalid.
    bool valido = !doc.empty() && (doc.size() > 11 ? util::ValidaCNPJ(doc) : util::ValidaCPF(doc));
    Check(valido, "(Z4) Totalização de vendas a CPF/CNPJ: O CNPJ \"%s\" digitado é inválido!", {r->CPF_CNPJ});
    AddRegistro("Z4" + Z(SemPontuacao(r->CPF_CNPJ), 14) + V(r->VL_TOTAL_MENSAL, 14) + V(r->VL_TOTAL_VENDAS, 14) +
        V(r->VL_TOTAL_OUTRAS_SAIDAS, 14) + D8(r->DATA_INI) + D8(r->DATA_FIM) + D8(agora) + T6Sempre(agora));
    ++RegistroZ9.TOT_REG;
  }
}

// Written even when there are no customers; the count is then zero after a reset.
void TPAF_Z::WriteRegistroZ9() {
  ChecaX1("(Z9) TOTALIZAÇÃO", RegistroZ2);
  AddRegistro("Z9" + Z(SemPontuacao(RegistroZ2.CNPJ), 14) + A(SemPontuacao(RegistroZ2.IE), 14) + N(RegistroZ9.TOT_REG, 6));
}

}  // namespace fiscal::paf
