#include "paf_bc.h"

#include <platform/util/text.h>

namespace fiscal::paf {

namespace {
bool ECF(TLayoutPAF l) { return l == TLayoutPAF::lpPAFECF; }
}  // namespace

void TPAF_B::LimpaRegistros() {
  RegistroB1 = {};
  RegistroB2.Clear();
  RegistroB9 = {};
}

void TPAF_B::WriteRegistroB1() {
  ChecaX1("(B1) ESTABELECIMENTO", RegistroB1);
  AddRegistro(LinhaX1("B1", RegistroB1));
}

// B2: replacement of a pump's management board or seal.
void TPAF_B::WriteRegistroB2(TLayoutPAF layout) {
  Ordena(RegistroB2, [](const TRegistroB2& r) { return KD(r.DATA) + r.BOMBA + r.BICO; });
  ChecaCNPJ("(B2) REGISTRO DE SUBSTITUIÇÃO DA PLACA ELETRÓNICA DE GERENCIAMENTO DE BOMBA DE COMBUSTIVEL",
            RegistroB1.CNPJ);
  for (const auto& r : RegistroB2) {
    std::string linha = "B2" + Z(RegistroB1.CNPJ, 14) + A(r->BOMBA, 3) + A(r->BICO, 3);
    if (!ECF(layout)) linha += A(r->TIPO, 2);
    linha += D8(r->DATA) + T6(r->HORA) + AQ(r->MOTIVO, 50, !r->RegistroValido) + Z(r->CNPJ_EMPRESA, 14) +
             Z(r->CPF_TECNICO, 11);
    if (ECF(layout)) linha += A(r->NRO_LACRE_ANTES, 15) + A(r->NRO_LACRE_APOS, 15);
    AddRegistro(linha + V(r->ENCERRANTE_ANTES, 15) + V(r->ENCERRANTE_APOS, 15));
    ++RegistroB9.TOT_REG;
  }
}

void TPAF_B::WriteRegistroB9() {
  ChecaX1("(B9) TOTALIZAÇÃO", RegistroB1);
  AddRegistro(LinhaX9("B9", RegistroB1, RegistroB9.TOT_REG));
}

void TPAF_C::LimpaRegistros() {
  RegistroC1 = {};
  RegistroC2.Clear();
  RegistroC9 = {};
}

void TPAF_C::WriteRegistroC1() {
  ChecaX1("(C1) ESTABELECIMENTO", RegistroC1);
  AddRegistro(LinhaX1("C1", RegistroC1));
}

// C2: one fuelling with the pump totalizers.
void TPAF_C::WriteRegistroC2(TLayoutPAF layout) {
  Ordena(RegistroC2, [](const TRegistroC2& r) {
    return r.BOMBA + r.BICO + KN(r.ENCERRANTE_INICIAL.Raw() / 100, 15);
  });
  ChecaCNPJ("(C2) CONTROLE DE ABASTECIMENTO E ENCERRANTE", RegistroC1.CNPJ);
  for (const auto& r : RegistroC2) {
    if (!ECF(layout)) {
      AddRegistro("C2" + Z(RegistroC1.CNPJ, 14) + A(r->BOMBA, 3) + A(r->BICO, 3) + A(r->TIPOEVENTO, 2) +
          D8(r->DATA_ABASTECIMENTO) + T6(r->HORA_ABASTECIMENTO) + V(r->ENCERRANTE_INICIAL, 15) +
          V(r->ENCERRANTE_FINAL, 15));
    } else {
      const std::string& st = r->STATUS_ABASTECIMENTO;
      bool emitido = !st.empty() && std::string_view("|EMITIDOCFN|EMITIDOCFM|EMITIDOCFA|EMITIDOCFC|").find(st) !=
                                        std::string_view::npos;
      std::string documento = emitido ? A(r->NRO_SERIE_ECF, 20) + D8(r->DATA) + T6(r->HORA)
                                      : std::string(20, ' ') + "00000000" + "000000";
      AddRegistro("C2" + Z(RegistroC1.CNPJ, 14) + Z(r->ID_ABASTECIMENTO, 15) + A(r->TANQUE, 3) + A(r->BOMBA, 3) +
          A(r->BICO, 3) + AQ(r->COMBUSTIVEL, 20, !r->RegistroValido) + D8(r->DATA_ABASTECIMENTO) +
          T6(r->HORA_ABASTECIMENTO) + V(r->ENCERRANTE_INICIAL, 15) + V(r->ENCERRANTE_FINAL, 15) + A(st, 10) +
          documento + N(r->COO, 9) + N(r->NRO_NOTA_FISCAL, 6) + V(r->VOLUME, 10, 3));
    }
    ++RegistroC9.TOT_REG;
  }
}

void TPAF_C::WriteRegistroC9() {
  ChecaX1("(C9) TOTALIZAÇÃO", RegistroC1);
  AddRegistro(LinhaX9("C9", RegistroC1, RegistroC9.TOT_REG));
}

}  // namespace fiscal::paf
