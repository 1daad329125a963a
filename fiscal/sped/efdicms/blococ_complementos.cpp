// Block C document complements, analytic totals and adjustments (C120 to C197).
#include <array>

#include "fiscal/sped/efdicms/blococ.h"

namespace fiscal::sped::efdicms {

namespace {
// Takes three arguments in this order: the register code, then the two profile names. The code
// follows "Registro" without a space, so "C130" gives "O RegistroC130, não deve ser gerado". A
// caller that passes fewer arguments leaves a placeholder without a value.
constexpr const char* kEntrada = "O Registro%s, não deve ser gerado em movimentações de entrada, no %s e no %s, conforme ATO COTEPE 09/08";
}  // namespace

// C120: import documents.
void TBloco_C::WriteRegistroC120(TRegistroC100& c100) {
  auto& lista = c100.RegistroC120;
  // The direction test is the reverse of the one in C130, C160 and C165: here it is an exit that
  // triggers the message. The Empty() test comes first so that an exit without C120 records, the
  // normal case, stays silent.
  if (!lista.Empty() && c100.IND_OPER == TOrviIndOper::tpSaidaPrestacao)
    Check(false, "O RegistroC120, não deve ser gerado em movimentações de saída, no %s e no %s, conforme ATO COTEPE 09/08",
          {"PerfilA", "PerfilB"});
  const RegistroEvents& ev = Events.RegistroC120;
  // Both AddEvento calls stand outside the loop, so they run once per C100 even when the list is
  // empty. Handlers must not assume that a C120 line lies between them.
  AddEvento(ev.OnBefore);
  for (auto& r : lista)
    AddLinha(Reg("C120") + I(Ord(r.COD_DOC_IMP)) + T(r.NUM_DOC__IMP) + VN(r.PIS_IMP) + VN(r.COFINS_IMP) +
                 T(r.NUM_ACDRAW),
             ev.OnWrite);
  AddEvento(ev.OnAfter);
}

// C130: services outside the ICMS field, withheld taxes.
void TBloco_C::WriteRegistroC130(TRegistroC100& c100) {
  auto& lista = c100.RegistroC130;
  // The message is given once per document, however many C130 records it has. Nothing here skips
  // the loop below after the check.
  if (!lista.Empty() && c100.IND_OPER == TOrviIndOper::tpEntradaAquisicao)
    Check(false, kEntrada, {"C130", "PerfilA", "PerfilB"});
  for (auto& r : lista)
    AddLinha(Reg("C130") + V(r.VL_SERV_NT) + V(r.VL_BC_ISSQN) + V(r.VL_ISSQN) + V(r.VL_BC_IRRF) + V(r.VL_IRRF) +
             V(r.VL_BC_PREV) + V(r.VL_PREV));
}

// C140: bill of credit, with its instalments C141.
void TBloco_C::WriteRegistroC140(TRegistroC100& c100) {
  // Indexed by the ordinal of IND_TIT. A table is needed because the codes do not run on: ordinals
  // 0 to 3 give "00" to "03", but ordinal 4 gives "99". The order of the entries must match the
  // order of the enumerators.
  static constexpr std::array<const char*, 5> codes = {"00", "01", "02", "03", "99"};
  for (auto& r : c100.RegistroC140) {
    // at() throws std::out_of_range for an ordinal above 4, and a negative one becomes a huge
    // size_t and throws too, so no invalid code reaches the file. QTD_PARC is written as the
    // caller set it; it is not counted from the C141 list.
    AddLinha(Reg("C140") + I(Ord(r.IND_EMIT)) + T(codes.at(static_cast<std::size_t>(Ord(r.IND_TIT)))) +
             T(r.DESC_TIT) + T(r.NUM_TIT) + Zi(r.QTD_PARC, 2) + V(r.VL_TIT));
    // Called inside the loop so that the instalments come right after their own bill. The lines
    // carry no key to the parent, and position is what ties a C141 to its C140.
    WriteRegistroC141(r);
  }
}

// C141: instalments of the bill.
void TBloco_C::WriteRegistroC141(TRegistroC140& c140) {
  for (auto& r : c140.RegistroC141)
    AddLinha(Reg("C141") + N(r.NUM_PARC, "C141", "NUM_PARC") + Dt(r.DT_VCTO) + V(r.VL_PARC));
}

// C160: transport volumes.
void TBloco_C::WriteRegistroC160(TRegistroC100& c100) {
  auto& lista = c100.RegistroC160;
  // Same rule as C130: volumes recorded on an entry are reported once, before their lines are
  // added.
  if (!lista.Empty() && c100.IND_OPER == TOrviIndOper::tpEntradaAquisicao)
    Check(false, kEntrada, {"C160", "PerfilA", "PerfilB"});
  for (auto& r : lista)
    AddLinha(Reg("C160") + T(r.COD_PART) + T(r.VEIC_ID) + I(r.QTD_VOL) + V(r.PESO_BRT) + V(r.PESO_LIQ) +
             T(r.UF_ID));
}

// C165: fuel transport.
void TBloco_C::WriteRegistroC165(TRegistroC100& c100) {
  auto& lista = c100.RegistroC165;
  if (!lista.Empty() && c100.IND_OPER == TOrviIndOper::tpEntradaAquisicao)
    Check(false, kEntrada, {"C165", "PerfilA", "PerfilB"});
  for (auto& r : lista)
    AddLinha(Reg("C165") + T(r.COD_PART) + T(r.VEIC_ID) + T(r.COD_AUT) + T(r.NR_PASSE) + N(r.HORA, "C165", "HORA") +
             T(r.TEMPER) + I(r.QTD_VOL) + V(r.PESO_BRT) + V(r.PESO_LIQ) + T(r.NOM_MOT) + N(r.CPF, "C165", "CPF") +
             T(r.UF_ID));
}

// C185: ICMS-ST refund or complement data of the items of an exit.
void TBloco_C::WriteRegistroC185(TRegistroC100& c100) {
  // The format identifies fields by position alone, so the order of these terms decides what each
  // value means. Quantities and unit values are given six decimals explicitly, where amounts
  // elsewhere in the block go through V.
  for (auto& r : c100.RegistroC185)
    AddLinha(Reg("C185") + N(r.NUM_ITEM, "C185", "NUM_ITEM") + T(r.COD_ITEM) + N(r.CST_ICMS, "C185", "CST_ICMS") +
             N(r.CFOP, "C185", "CFOP") + T(r.COD_MOT_REST_COMPL) + Dec(r.QUANT_CONV, 6) + T(r.UNID) +
             Dec(r.VL_UNIT_CONV, 6) + DecV(r.VL_UNIT_ICMS_NA_OPERACAO_CONV, 6) + DecV(r.VL_UNIT_ICMS_OP_CONV, 6) +
             DecV(r.VL_UNIT_ICMS_OP_ESTOQUE_CONV, 6) + DecV(r.VL_UNIT_ICMS_ST_ESTOQUE_CONV, 6) +
             DecV(r.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, 6) + DecV(r.VL_UNIT_ICMS_ST_CONV_REST, 6) +
             DecV(r.VL_UNIT_FCP_ST_CONV_REST, 6) + DecV(r.VL_UNIT_ICMS_ST_CONV_COMPL, 6) +
             DecV(r.VL_UNIT_FCP_ST_CONV_COMPL, 6));
}

// C186: ICMS-ST refund or complement data of the items of an entry.
void TBloco_C::WriteRegistroC186(TRegistroC100& c100) {
  // Differs from C185 after UNID: the next fields identify the entry document and its item, and
  // only then come the unit values. The register and field names passed to N are plain text, so
  // they have to be adapted by hand when a line is copied to another register.
  for (auto& r : c100.RegistroC186)
    AddLinha(Reg("C186") + N(r.NUM_ITEM, "C186", "NUM_ITEM") + T(r.COD_ITEM) + N(r.CST_ICMS, "C186", "CST_ICMS") +
             N(r.CFOP, "C186", "CFOP") + T(r.COD_MOT_REST_COMPL) + Dec(r.QUANT_CONV, 6) + T(r.UNID) +
             T(r.COD_MOD_ENTRADA) + T(r.SERIE_ENTRADA) + N(r.NUM_DOC_ENTRADA, "C186", "NUM_DOC_ENTRADA") +
             N(r.CHV_DFE_ENTRADA, "C186", "CHV_DFE_ENTRADA") + Dt(r.DT_DOC_ENTRADA) +
             N(r.NUM_ITEM_ENTRADA, "C186", "NUM_ITEM_ENTRADA") + Dec(r.VL_UNIT_CONV_ENTRADA, 6) +
             Dec(r.VL_UNIT_ICMS_OP_CONV_ENTRADA, 6) + Dec(r.VL_UNIT_BC_ICMS_ST_CONV_ENTRADA, 6) +
             Dec(r.VL_UNIT_ICMS_ST_CONV_ENTRADA, 6) + Dec(r.VL_UNIT_FCP_ST_CONV_ENTRADA, 6));
}

// C190: analytic totals of the document, with C191 from layout 013.
void TBloco_C::WriteRegistroC190(TRegistroC100& c100) {
  // Evaluated once, since the layout version does not depend on the record.
  bool fcp = VersaoDesde(TOrviVersaoLeiauteSPEDFiscal::vlVersao112);
  for (auto& r : c100.RegistroC190) {
    AddLinha(Reg("C190") + Z(r.CST_ICMS, 3) + Z(r.CFOP, 4) + V(r.ALIQ_ICMS) + V(r.VL_OPR) + V(r.VL_BC_ICMS) +
             V(r.VL_ICMS) + V(r.VL_BC_ICMS_ST) + V(r.VL_ICMS_ST) + V(r.VL_RED_BC) + V(r.VL_IPI) + T(r.COD_OBS));
    // With an older layout the C191 records are left out without a message, while the C190 lines
    // are written as usual.
    if (fcp) WriteRegistroC191(r);
  }
}

// C191: poverty-fund amounts of an analytic total.
void TBloco_C::WriteRegistroC191(TRegistroC190& c190) {
  for (auto& r : c190.RegistroC191) AddLinha(Reg("C191") + V(r.VL_FCP_OP) + V(r.VL_FCP_ST) + V(r.VL_FCP_RET));
}

// C195: observations of the document, with their adjustments C197.
void TBloco_C::WriteRegistroC195(TRegistroC100& c100) {
  for (auto& r : c100.RegistroC195) {
    AddLinha(Reg("C195") + T(r.COD_OBS) + T(r.TXT_COMPL));
    // The adjustments must follow their own observation. With two C195 holding one and two C197,
    // the order is C195, C197, C195, C197, C197.
    WriteRegistroC197(r);
  }
}

// C197: tax adjustments arising from the document.
void TBloco_C::WriteRegistroC197(TRegistroC195& c195) {
  // A C195 without adjustments adds no line here, as the loop does not run.
  for (auto& r : c195.RegistroC197)
    AddLinha(Reg("C197") + T(r.COD_AJ) + T(r.DESCR_COMPL_AJ) + T(r.COD_ITEM) + V(r.VL_BC_ICMS) + V(r.ALIQ_ICMS) +
             V(r.VL_ICMS) + V(r.VL_OUTROS));
}

}  // namespace fiscal::sped::efdicms
