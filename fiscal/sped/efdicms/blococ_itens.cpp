// Block C document items C170 and their complements C171 to C181.
#include <array>

#include "fiscal/sped/efdicms/blococ.h"

namespace fiscal::sped::efdicms {

namespace {
// Any enumerator other than the two named gives a blank, so a value added to TOrviApuracaoIPI
// writes an empty field until it gets a case here. An item left at its default, iaMensal, writes
// "0".
const char* IndApur(TOrviApuracaoIPI a) {
  switch (a) {
    case TOrviApuracaoIPI::iaMensal: return "0";
    case TOrviApuracaoIPI::iaDecendial: return "1";
    default: return " ";  // trimmed to an empty field by the component
  }
}
}  // namespace

// C170: one item of a goods document, followed by its complements.
void TBloco_C::WriteRegistroC170(TRegistroC100& c100) {
  // QTD is written with five decimals, the PIS and COFINS base quantities with three and their
  // per-unit rates with four.
  static constexpr TMascara kQtd("#0.00000"), kQuant("#0.000"), kAliqR("#0.0000");
  // PIS/COFINS percent rates have four decimals from 2012 on.
  static constexpr TMascara kAliq4("#0.0000"), kAliq2("#0.00");
  const RegistroEvents& ev = Events.RegistroC170;
  // Added once before the first item, as OnAfter is once after the last; both are added even when
  // the document has no items.
  AddEvento(ev.OnBefore);
  // Period and layout version are read once, ahead of the loop, so all items of the document share
  // one rate mask and one field count.
  const TMascara& aliq = PeriodoDesde(2012, 1, 1) ? kAliq4 : kAliq2;
  bool abatimento = VersaoDesde(TOrviVersaoLeiauteSPEDFiscal::vlVersao112);
  // direta points at this local, so forma must stay declared outside the loop. A null direta tells
  // AddRegistro that FormaSimples returned false.
  TFormaSimples forma;
  const TFormaSimples* direta = FormaSimples(forma) ? &forma : nullptr;
  auto& itens = c100.RegistroC170;
  for (std::size_t i = 0; i < itens.Count(); ++i) {
    // The index is one ahead of the item being written: with three items the calls get 1, 2 and 3,
    // the last equal to Count().
    itens.Antecipa(i + 1);
    TRegistroC170& r = itens[i];
    // The order of the calls in the lambda is the order of the fields on the line, so moving one
    // shifts what a reader of the file finds there. Being generic, the lambda works with whatever
    // writer type AddRegistro hands it.
    AddRegistro(
        "C170", direta,
        [&](auto& l) {
          l.Texto(r.NUM_ITEM);
          l.Texto(r.COD_ITEM);
          l.Texto(r.DESCR_COMPL);
          l.Valor(r.QTD, kQtd, false);
          l.Texto(r.UNID);
          l.Valor(r.VL_ITEM);
          l.Valor(r.VL_DESC);
          l.Inteiro(Ord(r.IND_MOV));
          l.Codigo(r.CST_ICMS, 3, false);
          l.Codigo(r.CFOP, 4, false);
          l.Texto(r.COD_NAT);
          l.Valor(r.VL_BC_ICMS);
          l.Valor(r.ALIQ_ICMS);
          l.Valor(r.VL_ICMS);
          l.Valor(r.VL_BC_ICMS_ST);
          l.Valor(r.ALIQ_ST);
          l.Valor(r.VL_ICMS_ST);
          l.Texto(IndApur(r.IND_APUR));
          l.Codigo(r.CST_IPI, 2, true);
          l.Texto(r.COD_ENQ);
          l.Valor(r.VL_BC_IPI);
          l.Valor(r.ALIQ_IPI);
          l.Valor(r.VL_IPI);
          l.Codigo(r.CST_PIS, 2, true);
          l.Valor(r.VL_BC_PIS, true);
          l.Valor(r.ALIQ_PIS_PERC, aliq, true);
          l.Valor(r.QUANT_BC_PIS, kQuant, true);
          l.Valor(r.ALIQ_PIS_R, kAliqR, true);
          l.Valor(r.VL_PIS, true);
          l.Codigo(r.CST_COFINS, 2, true);
          l.Valor(r.VL_BC_COFINS, true);
          l.Valor(r.ALIQ_COFINS_PERC, aliq, true);
          l.Valor(r.QUANT_BC_COFINS, kQuant, true);
          l.Valor(r.ALIQ_COFINS_R, kAliqR, true);
          l.Valor(r.VL_COFINS, true);
          l.Texto(r.COD_CTA);
          // Layouts before vlVersao112 end at COD_CTA. The field is left out altogether, since
          // even an empty one would add a column.
          if (abatimento) l.Valor(r.VL_ABAT_NT, true);
        },
        ev.OnWrite);
    // Complements carry no item number, so they belong to an item only by following its C170 line
    // directly.
    WriteComplementosC170(c100, r);
  }
  AddEvento(ev.OnAfter);
}

// Writes the complements of one item in ascending record order. A new complement list needs both a
// term in the test and a call below; without the term, an item holding only that list would return
// early. The document is passed along because the C180 and C181 writers look at its IND_OPER.
void TBloco_C::WriteComplementosC170(TRegistroC100& c100, TRegistroC170& r) {
  // Most items have none: one test for all of them.
  if (r.RegistroC171.Empty() && r.RegistroC172.Empty() && r.RegistroC173.Empty() && r.RegistroC174.Empty() &&
      r.RegistroC175.Empty() && r.RegistroC176.Empty() && r.RegistroC177.Empty() && r.RegistroC178.Empty() &&
      r.RegistroC179.Empty() && r.RegistroC180.Empty() && r.RegistroC181.Empty())
    return;
  WriteRegistroC171(r);
  WriteRegistroC172(r);
  WriteRegistroC173(r);
  WriteRegistroC174(r);
  WriteRegistroC175(r);
  WriteRegistroC176(r);
  // The state test lives here, not in the writer: entries held for an item when UF() is not "PE"
  // are left out.
  if (!r.RegistroC177.Empty() && UF() == "PE") WriteRegistroC177(r);
  WriteRegistroC178(r);
  WriteRegistroC179(r);
  WriteRegistroC180(c100, r);
  WriteRegistroC181(c100, r);
}

// C171: fuel tank quantities.
void TBloco_C::WriteRegistroC171(TRegistroC170& c170) {
  for (auto& r : c170.RegistroC171) AddLinha(Reg("C171") + Z(r.NUM_TANQUE, 3) + Dec(r.QTDE, 3));
}

// C172: ISSQN of a service item.
void TBloco_C::WriteRegistroC172(TRegistroC170& c170) {
  for (auto& r : c170.RegistroC172) AddLinha(Reg("C172") + V(r.VL_BC_ISSQN) + V(r.ALIQ_ISSQN) + V(r.VL_ISSQN));
}

// C173: medicine batches.
void TBloco_C::WriteRegistroC173(TRegistroC170& c170) {
  // IND_MED and TP_PROD are written as ordinals, so the order of their enumerators is part of the
  // file format.
  for (auto& r : c170.RegistroC173)
    AddLinha(Reg("C173") + T(r.LOTE_MED) + Dec(r.QTD_ITEM, 3) + Dt(r.DT_FAB) + Dt(r.DT_VAL) + I(Ord(r.IND_MED)) +
             I(Ord(r.TP_PROD)) + V(r.VL_TAB_MAX));
}

// C174: firearms.
void TBloco_C::WriteRegistroC174(TRegistroC170& c170) {
  for (auto& r : c170.RegistroC174)
    AddLinha(Reg("C174") + I(Ord(r.IND_ARM)) + T(r.NUM_ARM) + T(r.DESCR_COMPL));
}

// C175: new vehicles.
void TBloco_C::WriteRegistroC175(TRegistroC170& c170) {
  // The ordinal cannot be written directly, because the fifth enumerator, ordinal 4, has the code
  // "9". An ordinal past the table makes at() throw std::out_of_range.
  static constexpr std::array<const char*, 5> codes = {"0", "1", "2", "3", "9"};
  for (auto& r : c170.RegistroC175)
    AddLinha(Reg("C175") + T(codes.at(static_cast<std::size_t>(Ord(r.IND_VEIC_OPER)))) + N(r.CNPJ, "C175", "CNPJ") +
             T(r.UF) + T(r.CHASSI_VEIC));
}

// C176: ICMS-ST refund or complement, data of the last entry.
void TBloco_C::WriteRegistroC176(TRegistroC170& c170) {
  if (c170.RegistroC176.Empty()) return;
  bool segundaParte = PeriodoDesde(2017, 1, 1);
  bool fcp = VersaoDesde(TOrviVersaoLeiauteSPEDFiscal::vlVersao112);
  for (auto& r : c170.RegistroC176) {
    // The line grows in steps: REG and eight fields here, seventeen more for the later periods,
    // then one for the FCP amount.
    TLinha linha = Reg("C176") + T(r.COD_MOD_ULT_E) + N(r.NUM_DOC_ULT_E, "C176", "NUM_DOC_ULT_E") + T(r.SER_ULT_E) +
                   Dt(r.DT_ULT_E) + T(r.COD_PART_ULT_E) + Dec(r.QUANT_ULT_E, 3) + Dec(r.VL_UNIT_ULT_E, 3) +
                   Dec(r.VL_UNIT_BC_ST, 3);
    // The FCP field is nested in this test so that it can only land in position 27, after the
    // seventeen fields in 10 to 26. A newer layout with a period before 2017 still ends at
    // position 9.
    if (segundaParte) {
      linha += T(r.CHAVE_NFE_ULT_E) + T(r.NUM_ITEM_ULT_E) + DecN(r.VL_UNIT_BC_ICMS_ULT_E, 2) +
               DecN(r.ALIQ_ICMS_ULT_E, 2) + DecN(r.VL_UNIT_LIMITE_BC_ICMS_ULT_E, 2) + DecN(r.VL_UNIT_ICMS_ULT_E, 3) +
               DecN(r.ALIQ_ST_ULT_E, 2) + DecN(r.VL_UNIT_RES, 3) + T(r.COD_RESP_RET) +
               T(CodMotResToStr(r.COD_MOT_RES)) + T(r.CHAVE_NFE_RET) + T(r.COD_PART_NFE_RET) + T(r.SER_NFE_RET) +
               T(r.NUM_NFE_RET) + T(r.ITEM_NFE_RET) + T(r.COD_DA) + T(r.NUM_DA);
      // Three decimals, as the official layout has this unit amount (not the file's mask).
      if (fcp) linha += Dec(r.VL_UNIT_RES_FCP_ST, 3);
    }
    AddLinha(std::move(linha));
  }
}

// C177: item information asked by Pernambuco.
void TBloco_C::WriteRegistroC177(TRegistroC170& c170) {
  // The two layouts share one struct; whichever fields the chosen layout does not use are ignored,
  // even when filled.
  bool novo = VersaoDesde(TOrviVersaoLeiauteSPEDFiscal::vlVersao112);
  for (auto& r : c170.RegistroC177) {
    if (novo)
      AddLinha(Reg("C177") + T(r.COD_INF_ITEM));
    else
      AddLinha(Reg("C177") + T(r.COD_SELO_IPI) + V(r.QT_SELO_IPI));
  }
}

// C178: IPI class of the item.
void TBloco_C::WriteRegistroC178(TRegistroC170& c170) {
  for (auto& r : c170.RegistroC178) AddLinha(Reg("C178") + T(r.CL_ENQ) + V(r.VL_UNID) + Dec(r.QUANT_PAD, 3));
}

// C179: ICMS-ST of an exit to another state.
void TBloco_C::WriteRegistroC179(TRegistroC170& c170) {
  for (auto& r : c170.RegistroC179)
    AddLinha(Reg("C179") + V(r.BC_ST_ORIG_DEST) + V(r.ICMS_ST_REP) + V(r.ICMS_ST_COMPL) + V(r.BC_RET) +
             V(r.ICMS_RET));
}

// C180: entry data of the ICMS-ST refund scheme.
void TBloco_C::WriteRegistroC180(TRegistroC100& c100, TRegistroC170& c170) {
  auto& lista = c170.RegistroC180;
  // Reports a filled list when the document is an exit or the file has profile C; an entry under
  // another profile passes. The loop below has no condition of its own, so the lines are still
  // written if Check returns.
  if (!lista.Empty() && (c100.IND_OPER == TOrviIndOper::tpSaidaPrestacao || Perfil() == TOrviIndPerfil::pfPerfilC))
    Check(false, "O RegistroC180, não deve ser gerado em movimentações de saída ou %s, conforme ATO COTEPE 09/08",
          {"PerfilC"});
  for (auto& r : lista)
    AddLinha(Reg("C180") + N(r.COD_RESP_RET, "C180", "COD_RESP_RET") + Dec(r.QUANT_CONV, 6) + T(r.UNID) +
             Dec(r.VL_UNIT_CONV, 6) + Dec(r.VL_UNIT_ICMS_OP_CONV, 6) + Dec(r.VL_UNIT_BC_ICMS_ST_CONV, 6) +
             Dec(r.VL_UNIT_ICMS_ST_CONV, 6) + Dec(r.VL_UNIT_FCP_ST_CONV, 6) + T(r.COD_DA) + T(r.NUM_DA));
}

// C181: refund or complement data of an exit, per item.
void TBloco_C::WriteRegistroC181(TRegistroC100& c100, TRegistroC170& c170) {
  auto& lista = c170.RegistroC181;
  // Same condition as for C180, tested once per item and not once per entry.
  if (!lista.Empty() && (c100.IND_OPER == TOrviIndOper::tpSaidaPrestacao || Perfil() == TOrviIndPerfil::pfPerfilC))
    Check(false, "O RegistroC181, não deve ser gerado em movimentações de saída ou %s, conforme ATO COTEPE 09/08",
          {"PerfilC"});
  // DecV is used for the fields declared as Variant, which can hold no value at all;
  // VL_UNIT_CONV_SAIDA is a plain double and goes through DecN.
  for (auto& r : lista)
    AddLinha(Reg("C181") + T(r.COD_MOT_REST_COMPL) + Dec(r.QUANT_CONV, 6) + T(r.UNID) + T(r.COD_MOD_SAIDA) +
             T(r.SERIE_SAIDA) + T(r.ECF_FAB_SAIDA) + N(r.NUM_DOC_SAIDA, "C181", "NUM_DOC_SAIDA") +
             N(r.CHV_DFE_SAIDA, "C181", "CHV_DFE_SAIDA") + Dt(r.DT_DOC_SAIDA) +
             N(r.NUM_ITEM_SAIDA, "C181", "NUM_ITEM_SAIDA") + DecN(r.VL_UNIT_CONV_SAIDA, 6) +
             DecV(r.VL_UNIT_ICMS_OP_ESTOQUE_CONV_SAIDA, 6) + DecV(r.VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA, 6) +
             DecV(r.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV_SAIDA, 6) + DecV(r.VL_UNIT_ICMS_NA_OPERACAO_CONV_SAIDA, 6) +
             DecV(r.VL_UNIT_ICMS_OP_CONV_SAIDA, 6) + DecV(r.VL_UNIT_ICMS_ST_CONV_REST, 6) +
             DecV(r.VL_UNIT_FCP_ST_CONV_REST, 6) + DecV(r.VL_UNIT_ICMS_ST_CONV_COMPL, 6) +
             DecV(r.VL_UNIT_FCP_ST_CONV_COMPL, 6));
}

}  // namespace fiscal::sped::efdicms
