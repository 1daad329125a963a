#include "paf_ahjsu.h"

#include <platform/util/text.h>

namespace fiscal::paf {

namespace util = platform::util;

namespace {
bool ECF(TLayoutPAF l) { return l == TLayoutPAF::lpPAFECF; }
}  // namespace

// U1: the taxpayer, first line of the movement file.
void TPAF_U::WriteRegistroU1() {
  ChecaCNPJ("(U1) ESTABELECIMENTO", RegistroU1.CNPJ);
  AddRegistro(LinhaX1("U1", RegistroU1));
}

// A2: total of a day per payment means and kind of document.
void TPAF_A::WriteRegistroA2(TLayoutPAF layout) {
  Ordena(RegistroA2, [](const TRegistroA2& r) { return KD(r.DT) + KS(r.MEIO_PGTO, 25) + KS(r.TIPO_DOC, 1); });
  for (const auto& r : RegistroA2) {
    std::string linha = "A2" + D8(r->DT) + AQ(r->MEIO_PGTO, 25, !r->RegistroValido) + A(r->TIPO_DOC, 1) + V(r->VL, 12);
    // The NFC-e layout writes this CNPJ left-aligned, unlike every other one.
    if (!ECF(layout)) linha += A(r->CNPJ, 14) + Z(r->NUMDOCUMENTO, 10);
    AddRegistro(linha);
  }
}

void TPAF_H::LimpaRegistros() {
  RegistroH1 = {};
  RegistroH2.Clear();
  RegistroH9 = {};
}

// H1: header with the printer.
void TPAF_H::WriteRegistroH1() {
  ChecaX1("(H1) ESTABELECIMENTO", RegistroH1);
  const TRegistroH1& r = RegistroH1;
  AddRegistro("H1" + Z(util::OnlyNumbers(r.CNPJ), 14) + A(r.IE, 14) + A(r.IM, 14) + AQ(r.RAZAOSOCIAL, 50, r.InclusaoExclusao) +
      A(r.NUM_FAB, 20) + A(r.MF_ADICIONAL, 1) + A(r.TIPO_ECF, 7) + A(r.MARCA_ECF, 20) +
      AQ(r.MODELO_ECF, 20, !r.RegistroValido));
}

// H2: change given on a card payment.
void TPAF_H::WriteRegistroH2() {
  OrdenaNum(RegistroH2, [](const TRegistroH2& r) { return r.COO; });
  if (!RegistroH2.empty()) {
    ChecaCNPJ("(H2) TROCO EM CARTÃO", RegistroH1.CNPJ);
    ChecaCNPJ("(H2) RECEBEDORA DA DOAÇÃO", RegistroH2[0]->CNPJ);
  }
  for (const auto& r : RegistroH2) {
    AddRegistro("H2" + Z(util::OnlyNumbers(r->CNPJ_CRED_CARTAO), 14) + A(r->NUM_FAB, 20) + A(r->MF_ADICIONAL, 1) +
        A(r->TIPO_ECF, 7) + A(r->MARCA_ECF, 20) + AQ(r->MODELO_ECF, 20, !r->RegistroValido) + N(r->COO, 9) +
        N(r->CCF, 9) + V(r->VLR_TROCO, 13) + D8(r->DT_TROCO) + Z(util::OnlyNumbers(r->CPF), 14) + N(r->Titulo, 7) +
        Z(util::OnlyNumbers(r->CNPJ), 14));
    ++RegistroH9.TOT_REG;
  }
}

void TPAF_H::WriteRegistroH9() {
  ChecaX1("(H9) TOTALIZAÇÃO", RegistroH1);
  AddRegistro("H9" + Z(util::OnlyNumbers(RegistroH1.CNPJ), 14) + A(RegistroH1.IE, 14) + A(RegistroH1.IM, 14) +
      N(RegistroH9.TOT_REG, 6));
}

// The last column of J1 and J2 in the printer layout: the document kind's
// first character after "0", or after "?" when the record is marked.
std::string TPAF_J::TipoDoc(std::string_view tipo, bool valido) const {
  return LFill(util::LeftStr(tipo, 1), 2, false, valido ? '0' : '?');
}

// J1: the documents, all J1 lines first, then all J2 lines.
void TPAF_J::WriteRegistroJ1(TLayoutPAF layout) {
  for (const auto& r : RegistroJ1) {
    ChecaCNPJ("(J1) ESTABELECIMENTO", r->CNPJ);
    std::string linha = "J1" + Z(r->CNPJ, 14) + D8(r->DATA_EMISSAO) + V(r->SUBTOTAL, 14) + V(r->DESC_SUBTOTAL, 13) +
                        A(r->INDICADOR_DESC, 1) + V(r->ACRES_SUBTOTAL, 13) + A(r->INDICADOR_ACRES, 1) +
                        V(r->VALOR_LIQUIDO, 14);
    if (ECF(layout))
      linha += A(r->INDICADOR_CANC, 1) + V(r->VAL_CANC_ACRES, 13) + A(r->ORDEM_APLIC_DES_ACRES, 1) +
               A(r->NOME_CLIENTE, 40) + Z(r->CPFCNPJ_CLIENTE, 14) + Z(r->NUMERO_NOTA, 10) + A(r->SERIE_NOTA, 3) +
               Z(r->CHAVE_NF, 44) + TipoDoc(r->TIPO_DOC, r->RegistroValido);
    else
      linha += A(r->TIPOEMISSAO, 1) + Z(r->CHAVE_NF, 44) + Z(r->NUMERO_NOTA, 10) +
               AQ(r->SERIE_NOTA, 3, !r->RegistroValido) + Z(r->CPFCNPJ_CLIENTE, 14);
    AddRegistro(linha);
  }
  for (const auto& r : RegistroJ1) WriteRegistroJ2(*r, layout);
}

// J2: item of a document.
void TPAF_J::WriteRegistroJ2(TRegistroJ1& j1, TLayoutPAF layout) {
  for (const auto& r : j1.RegistroJ2) {
    std::string linha = "J2" + Z(j1.CNPJ, 14) + D8(r->DATA_EMISSAO) + Z(r->NUMERO_ITEM, 3) +
                        A(r->CODIGO_PRODUTO, 14) + A(r->DESCRICAO, 100) + V(r->QUANTIDADE, 7) + A(r->UNIDADE, 3) +
                        V(r->VALOR_UNITARIO, 8) + V(r->DESCONTO_ITEM, 8) + V(r->ACRESCIMO_ITEM, 8) +
                        V(r->VALOR_LIQUIDO, 14) + A(r->TOTALIZADOR_PARCIAL, 7) + A(r->CASAS_DECIMAIS_QTDE, 1) +
                        A(r->CASAS_DECIMAIS_VAL_UNIT, 1) + Z(r->NUMERO_NOTA, 10);
    if (ECF(layout))
      linha += A(r->SERIE_NOTA, 3) + Z(r->CHAVE_NF, 44) + TipoDoc(r->TIPO_DOC, r->RegistroValido);
    else
      linha += AQ(r->SERIE_NOTA, 3, !r->RegistroValido) + Z(r->CHAVE_NF, 44);
    AddRegistro(linha);
  }
}

// S2: open table account, then the items (S3) of each.
void TPAF_S::WriteRegistroS2(TLayoutPAF layout) {
  Ordena(RegistroS2, [](const TRegistroS2& r) { return KD(r.DT_ABER, "yyyymmddhhnnss"); });
  for (const auto& r : RegistroS2) {
    std::string linha = "S2" + Z(r->CNPJ, 14) + DT14(r->DT_ABER) + AQ(r->NUM_MESA, 13, !r->RegistroValido) +
                        V(r->VL_TOT, 13) + A(r->COO_CM, 9);
    if (ECF(layout)) linha += A(r->NUM_FAB_CM, 20);
    AddRegistro(linha);
  }
  for (const auto& r : RegistroS2) WriteRegistroS3(*r);
}

// S3: item of a table account.
void TPAF_S::WriteRegistroS3(TRegistroS2& s2) {
  for (const auto& r : s2.RegistroS3)
    AddRegistro("S3" + Z(s2.CNPJ, 14) + DT14(s2.DT_ABER) + AQ(r->NUM_MESA, 13, !r->RegistroValido) + A(r->COD_ITEM, 14) +
        A(r->DESC_ITEM, 100) + V(r->QTDE_ITEM, 7, r->QTDE_DECIMAL) + A(r->UNI_ITEM, 3) +
        V(r->VL_UNIT, 8, r->VL_DECIMAL) + N(r->QTDE_DECIMAL, 1) + N(r->VL_DECIMAL, 1));
}

}  // namespace fiscal::paf
