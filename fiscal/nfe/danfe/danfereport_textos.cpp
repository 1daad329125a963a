// The texts under each product and in the additional-data box.
#include "danfereport.h"

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/pcnconversao.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <cmath>

namespace fiscal::nfe::danfe {

using platform::util::Trim;

namespace {

// Both overloads print two decimals, and the Currency one goes through double, so an amount reads
// the same whichever type the caller holds.
std::string Dinheiro(double v) { return FormatarNumero(v, ",0.00"); }
std::string Dinheiro(Currency v) { return Dinheiro(v.ToDouble()); }
// Dates here follow the short date format of the default settings. The medicine dates use this
// helper, while the lot dates of ManterRastro go through FormatarData.
std::string DataLocal(platform::sys::TDateTime d) {
  return platform::sys::FormatDateTime(platform::sys::DefaultFormatSettings().ShortDateFormat, d);
}

// Label, value and one separator.
void Linha(std::string& t, const std::string& rotulo, const std::string& valor, const std::string& sep) {
  t += rotulo + valor + sep;
}

// The accumulating rule of the referenced documents and payments.
void Acumular(std::string& t, const std::string& rotulo, const std::string& valor, bool parenteses) {
  // The label is written once and later values of the same kind join it after a comma. Values a
  // and b under "NFe Ref.:" and then c under "CTe Ref.:" give "NFe Ref.:(a), (b), CTe Ref.:(c)".
  // The search is a plain substring test over the whole text, so no label may be contained in
  // another one, or it would be taken as already written.
  if (t.empty()) t = rotulo;
  else if (t.find(rotulo) != std::string::npos) t += ", ";
  else t += ", " + rotulo;
  t += parenteses ? "(" + valor + ")" : valor;
}

// Guards the Det[item] accesses below. A negative index, or one equal to the count such as 3 with
// three products, makes the caller return an empty text.
bool ItemValido(const TNFe& nfe, int item) { return item >= 0 && item < nfe.Det.Count(); }

}  // namespace

// The free description counts only for fpOutro and only when filled. In the other cases the fixed
// name of the payment form is used and xPag is ignored.
std::string DescricaoPagamento(TpcnFormaPagamento tPag, const std::string& xPag) {
  return tPag == fpOutro && !xPag.empty() ? xPag : FormaPagamentoToDescricao(tPag);
}

// The note is returned only when ExibeInforAdicProduto is infDescricao. It is trimmed first, so a
// note made of blanks ends up empty and brings no separator. Otherwise the separator leads, which
// lets the text be glued straight onto what precedes it.
std::string TOrviDFeDANFeReport::ManterinfAdProd(const TNFe& nfe, int item) const {
  if (!ItemValido(nfe, item) || ExibeInforAdicProduto != infDescricao) return {};
  std::string t = TrocarSemCaixa(Trim(nfe.Det[item].infAdProd), CaractereQuebraDeLinha(), SeparadorDetalhamentos());
  return t.empty() ? t : SeparadorDetalhamentos() + t;
}

std::string TOrviDFeDANFeReport::ManterXPedNItemPed(const TNFe& nfe, int item) const {
  if (!ItemValido(nfe, item) || !ImprimeXPedNItemPed) return {};
  const auto& p = nfe.Det[item].Prod;
  // One filled field is enough to print both labels, the missing one with an empty value.
  if (p.xPed.empty() && p.nItemPed.empty()) return {};
  // The leading semicolon is only a placeholder that Trocar turns into the configured separator.
  return Trocar(";N.Pedido = " + p.xPed + "  N.Item = " + p.nItemPed, ";", SeparadorDetalhamentos());
}

std::string TOrviDFeDANFeReport::ManterInfAdFisco(const TNFe& nfe) const {
  std::string t = nfe.InfAdic.infAdFisco;
  if (t.empty()) return t;
  // One trailing CR LF is dropped before the break marker is considered, so the two do not add up
  // to a double break. The length is tested first because size() is unsigned and size() - 2 would
  // wrap around for a shorter text.
  if (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0) t.erase(t.size() - 2);
  const auto& a = nfe.InfAdic;
  // A break is wanted only when there is data for one of the blocks that come after this one in
  // the box.
  const bool segue = !a.infCpl.empty() || a.obsFisco.Count() > 0 || a.procRef.Count() > 0 || a.obsCont.Count() > 0;
  const std::string marca = CaractereQuebraDeLinha();
  // The marker is never doubled. If it were ";", the text "ABC" with infCpl filled would become
  // "ABC;", while "ABC;" would stay as it is.
  if (segue && (t.size() < marca.size() || t.compare(t.size() - marca.size(), marca.size(), marca) != 0)) t += marca;
  return t;
}

std::string TOrviDFeDANFeReport::ManterObsFisco(const TNFe& nfe) const {
  std::string t;
  const std::string marca = CaractereQuebraDeLinha();
  // The marker goes before each entry except the first, so with ";" as marker the fields A and B
  // holding x and y give "A: x;B: y".
  for (const auto& o : nfe.InfAdic.obsFisco) t += (t.empty() ? "" : marca) + o.xCampo + ": " + o.xTexto;
  // The closing marker and blank put the next block on a new line; an empty list returns nothing,
  // so it leaves no blank line behind.
  return t.empty() ? t : t + marca + " ";
}

// Joins the obsCont entries the way ManterObsFisco does, but the ImprimeInfContr switch can
// suppress the whole block.
std::string TOrviDFeDANFeReport::ManterInfContr(const TNFe& nfe) const {
  if (!ImprimeInfContr) return {};
  std::string t;
  const std::string marca = CaractereQuebraDeLinha();
  for (const auto& o : nfe.InfAdic.obsCont) t += (t.empty() ? "" : marca) + o.xCampo + ": " + o.xTexto;
  return t.empty() ? t : t + marca + " ";
}

// Each process gets a line with its number and origin. The marker stands between entries and once
// more, with a blank, after the last one.
std::string TOrviDFeDANFeReport::ManterProcreferenciado(const TNFe& nfe) const {
  std::string t;
  const std::string marca = CaractereQuebraDeLinha();
  for (const auto& p : nfe.InfAdic.procRef)
    t += (t.empty() ? "" : marca) + "PROCESSO OU ATO CONCESSÓRIO Nº: " + p.nProc +
         " - ORIGEM: " + IndicadorProcessoToDescrStr(p.indProc);
  return t.empty() ? t : t + marca + " ";
}

// Returned untouched: markers inside the text stay until ManterInformacoesDadosAdicionais turns
// them into line breaks for the whole box.
std::string TOrviDFeDANFeReport::ManterInfCompl(const TNFe& nfe) const { return nfe.InfAdic.infCpl; }

// --- item details of the A4 DANFE ---

std::string TOrviNFeDANFEClass::ManterinfAdProd(const TNFe& nfe, int item) const {
  if (!ItemValido(nfe, item)) return {};
  // The qualified call is needed, since the plain name would call this method again without end.
  // The base part may be empty because of its display mode while the tax estimate and the specific
  // details still print under their own switches. The pieces can be concatenated without tests
  // because each is either empty or begins with the separator.
  std::string t = TOrviDFeDANFeReport::ManterinfAdProd(nfe, item) + ManterValAprox(nfe, item);
  if (ImprimeDetalhamentoEspecifico)
    t += ManterVeiculos(nfe, item) + ManterMedicamentos(nfe, item) + ManterRastro(nfe, item) +
         ManterArma(nfe, item) + ManterCombustivel(nfe, item);
  return t;
}

std::string TOrviNFeDANFEClass::ManterValAprox(const TNFe& nfe, int item) const {
  if (!ItemValido(nfe, item) || !ExibeTotalTributosItem) return {};
  const auto& d = nfe.Det[item];
  const double trib = d.Imposto.vTotTrib.ToDouble();
  // A zero tax total gives no text at all, not even a zero amount.
  if (trib == 0) return {};
  double base = d.Prod.vProd.ToDouble();
  // The percentage is taken over the product value alone or, for ptValorNF, over product, freight,
  // other expenses, insurance, IPI and ICMS ST. With a tax of 30, a product of 80 and freight of
  // 20, the first way gives 37.5% and the second 30%. The sum is made in Currency and converted to
  // double only afterwards.
  if (TributosPercentual() == ptValorNF) {
    const Currency soma = d.Prod.vProd + d.Prod.vFrete + d.Prod.vOutro + d.Prod.vSeg + d.Imposto.IPI.vIPI +
                          d.Imposto.ICMS.vICMSST;
    base = soma.ToDouble();
  }
  std::string t = SeparadorDetalhamentos() + "Val Aprox Tributos: " + Dinheiro(trib);
  // A zero base leaves the amount without a percentage, which avoids the division by zero.
  if (base != 0) t += " (" + Dinheiro(trib * 100 / base) + "%)";
  return t;
}

std::string TOrviNFeDANFEClass::ManterVeiculos(const TNFe& nfe, int item) const {
  if (!ItemValido(nfe, item)) return {};
  const auto& v = nfe.Det[item].Prod.veicProd;
  // An empty chassis number is taken as the sign that the product is not a vehicle.
  if (v.chassi.empty()) return {};
  const std::string sep = SeparadorDetalhamentos();
  std::string t = sep;
  // The order of the calls below is the order on the page; DetVeiculos only decides which of them
  // write. The value argument is evaluated before that test, so each conversion runs even for a
  // field that is not selected and has to cope with unset values.
  auto l = [&](TDetVeiculo m, const char* rotulo, const std::string& valor) {
    if (DetVeiculos.Contem(m)) Linha(t, rotulo, valor, sep);
  };
  l(dv_tpOp, "TIPO DA OPERAÇÃO: ", VeiculosTipoOperStr(v.tpOP));
  l(dv_chassi, "CHASSI: ", v.chassi);
  l(dv_cCor, "CÓDIGO DA COR: ", v.cCor);
  l(dv_xCor, "NOME DA COR: ", v.xCor);
  l(dv_pot, "POTÊNCIA DO MOTOR: ", v.pot);
  l(dv_cilin, "CILINDRADAS: ", v.Cilin);
  l(dv_pesoL, "PESO LÍQUIDO: ", v.pesoL);
  l(dv_pesoB, "PESO BRUTO: ", v.pesoB);
  l(dv_nSerie, "NÚMERO DE SÉRIE: ", v.nSerie);
  l(dv_tpComb, "COMBUSTÍVEL: ", VeiculosCombustivelStr(v.tpComb));
  l(dv_nMotor, "NÚMERO DO MOTOR: ", v.nMotor);
  l(dv_CMT, "CAP. MÁX. TRAÇÃO: ", v.CMT);
  l(dv_dist, "DISTÂNCIA ENTRE EIXOS: ", v.dist);
  l(dv_anoMod, "ANO DO MODELO: ", std::to_string(v.anoMod));
  l(dv_anoFab, "ANO DE FABRICAÇÃO: ", std::to_string(v.anoFab));
  l(dv_tpPint, "TIPO DE PINTURA: ", v.tpPint);
  l(dv_tpVeic, "TIPO DE VEÍCULO: ", VeiculosTipoStr(v.tpVeic));
  l(dv_espVeic, "ESPÉCIE DO VEÍCULO: ", VeiculosEspecieStr(v.espVeic));
  l(dv_VIN, "VIN (CHASSI): ", VeiculosVinStr(v.VIN));
  l(dv_condVeic, "CONDIÇÃO DO VEÍCULO: ", VeiculosCondicaoStr(v.condVeic));
  l(dv_cMod, "CÓDIGO MARCA MODELO: ", v.cMod);
  l(dv_cCorDENATRAN, "CÓDIGO COR DENATRAN: ", VeiculosCorDENATRANStr(v.cCorDENATRAN));
  l(dv_lota, "CAPACIDADE MÁXIMA DE LOTAÇÃO: ", std::to_string(v.lota));
  l(dv_tpRest, "RESTRIÇÃO: ", VeiculosRestricaoStr(v.tpRest));
  return t;
}

std::string TOrviNFeDANFEClass::ManterMedicamentos(const TNFe& nfe, int item) const {
  if (!ItemValido(nfe, item)) return {};
  const auto& meds = nfe.Det[item].Prod.med;
  if (meds.Count() == 0) return {};
  const std::string sep = SeparadorDetalhamentos();
  // The text opens with one separator and each line closes with one, so several medicines simply
  // follow one another under the product.
  std::string t = sep;
  for (const auto& m : meds) {
    if (!VersaoAte(nfe.infNFe.Versao, 4.00)) {
      Linha(t, "Registro ANVISA ", m.cProdANVISA, sep);
    } else {
      if (DetMedicamentos.Contem(dm_nLote)) Linha(t, "LOTE: ", m.nLote, sep);
      if (DetMedicamentos.Contem(dm_qLote)) Linha(t, "QTD: ", FormatarNumero(m.qLote.ToDouble(), ",0.000"), sep);
      if (DetMedicamentos.Contem(dm_dFab)) Linha(t, "FAB: ", DataLocal(m.dFab), sep);
      if (DetMedicamentos.Contem(dm_dVal)) Linha(t, "VAL: ", DataLocal(m.dVal), sep);
    }
    // The PMC sits outside the version test, so it prints in either case when it is selected and
    // above zero.
    if (DetMedicamentos.Contem(dm_vPMC) && m.vPMC.ToDouble() > 0) Linha(t, "PMC: R$", Dinheiro(m.vPMC), sep);
  }
  return t;
}

std::string TOrviNFeDANFEClass::ManterRastro(const TNFe& nfe, int item) const {
  // With nothing selected in DetRastros the method stops here, so no lone separator is left under
  // the product.
  if (!ItemValido(nfe, item) || DetRastros.Vazio()) return {};
  const auto& lotes = nfe.Det[item].Prod.rastro;
  if (lotes.Count() == 0) return {};
  const std::string sep = SeparadorDetalhamentos();
  std::string t = sep;
  for (const auto& r : lotes) {
    if (DetRastros.Contem(dr_nLote)) Linha(t, "LOTE: ", r.nLote, sep);
    if (DetRastros.Contem(dr_qLote)) Linha(t, "QTD: ", FormatarNumero(r.qLote.ToDouble(), ",0.000"), sep);
    if (DetRastros.Contem(dr_dFab)) Linha(t, "FAB: ", FormatarData(r.dFab), sep);
    if (DetRastros.Contem(dr_dVal)) Linha(t, "VAL: ", FormatarData(r.dVal), sep);
    // Besides being selected, the aggregation code must be filled; the lines above have no such
    // test and print their label even with an empty value.
    if (DetRastros.Contem(dr_cAgreg) && !r.cAgreg.empty()) Linha(t, "C.AGREGAÇÃO: ", r.cAgreg, sep);
  }
  return t;
}

std::string TOrviNFeDANFEClass::ManterArma(const TNFe& nfe, int item) const {
  if (!ItemValido(nfe, item)) return {};
  const auto& armas = nfe.Det[item].Prod.arma;
  if (armas.Count() == 0) return {};
  const std::string sep = SeparadorDetalhamentos();
  std::string t = sep;
  // Each weapon repeats the selected lines with its own serial numbers; only the order of the
  // lines shows where one ends and the next begins.
  for (const auto& a : armas) {
    if (DetArmamentos.Contem(da_tpArma)) Linha(t, "TIPO DE ARMA: ", ArmaTipoStr(a.tpArma), sep);
    if (DetArmamentos.Contem(da_nSerie)) Linha(t, "No. SÉRIE ARMA: ", a.nSerie, sep);
    if (DetArmamentos.Contem(da_nCano)) Linha(t, "No. SÉRIE CANO: ", a.nCano, sep);
    if (DetArmamentos.Contem(da_descr)) Linha(t, "DESCRIÇÃO ARMA: ", a.descr, sep);
  }
  return t;
}

std::string TOrviNFeDANFEClass::ManterCombustivel(const TNFe& nfe, int item) const {
  if (!ItemValido(nfe, item)) return {};
  const auto& c = nfe.Det[item].Prod.comb;
  // A zero or negative ANP product code marks a product without fuel data and ends the method.
  if (c.cProdANP <= 0) return {};
  const std::string sep = SeparadorDetalhamentos();
  const auto& d = DetCombustiveis;
  std::string t = sep;
  if (d.Contem(dc_cProdANP)) Linha(t, "CÓD. PRODUTO ANP: ", std::to_string(c.cProdANP), sep);
  if (d.Contem(dc_CODIF) && !c.CODIF.empty()) Linha(t, "AUTORIZAÇÃO/CODIF: ", c.CODIF, sep);
  if (d.Contem(dc_qTemp) && c.qTemp.ToDouble() > 0)
    Linha(t, "QTD. FATURADA TEMP. AMBIENTE: ", FormatarNumero(c.qTemp.ToDouble(), ",0.0000"), sep);
  if (d.Contem(dc_UFCons)) Linha(t, "UF DE CONSUMO: ", c.UFcons, sep);
  // The CIDE base decides for the whole group: when it is zero, the rate and the amount are left
  // out too, even if selected.
  if (c.CIDE.qBCProd.ToDouble() > 0) {
    if (d.Contem(dc_qBCProd))
      Linha(t, "BASE DE CÁLCULO CIDE: ", FormatarNumero(c.CIDE.qBCProd.ToDouble(), ",0.0000"), sep);
    if (d.Contem(dc_vAliqProd))
      Linha(t, "ALÍQUOTA CIDE: ", FormatarNumero(c.CIDE.vAliqProd.ToDouble(), ",0.0000"), sep);
    if (d.Contem(dc_vCIDE)) Linha(t, "VALOR CIDE: ", Dinheiro(c.CIDE.vCIDE), sep);
  }
  const auto& e = c.encerrante;
  // These readings do not depend on DetCombustiveis: a nozzle number above zero is what brings
  // them in. The heading goes through Linha with an empty value so that it gets the same
  // separator, and within the group only the pump number is optional.
  if (e.nBico > 0) {
    Linha(t, "ENCERRANTE", "", sep);
    Linha(t, "BICO: ", std::to_string(e.nBico), sep);
    if (e.nBomba > 0) Linha(t, "BOMBA: ", std::to_string(e.nBomba), sep);
    Linha(t, "TANQUE: ", std::to_string(e.nTanque), sep);
    Linha(t, "NO INÍCIO: ", FormatarNumero(e.vEncIni.ToDouble(), ",0.000"), sep);
    Linha(t, "NO FINAL: ", FormatarNumero(e.vEncFin.ToDouble(), ",0.000"), sep);
  }
  return t;
}

// --- additional data ---

std::string TOrviNFeDANFEClass::ManterDocreferenciados(const TNFe& nfe) const {
  if (!ExibeDadosDocReferenciados || nfe.Ide.NFref.Count() == 0) return {};
  std::string t;
  for (const auto& r : nfe.Ide.NFref) {
    // The kinds of reference are tested independently rather than in an else chain, so an entry
    // that fills more than one prints them all.
    if (!r.refNFe.empty()) {
      // In an access key the model follows 2 digits of state, 4 of year and month and 14 of CNPJ,
      // hence offset 20. The length test keeps substr from throwing on a short key, which then
      // gets the NFe label.
      const std::string mod = r.refNFe.size() >= 22 ? r.refNFe.substr(20, 2) : std::string();
      const char* rotulo = mod == "59" ? "CFe-SAT Ref.:" : mod == "65" ? "NFCe Ref.:" : "NFe Ref.:";
      Acumular(t, rotulo, dfe::FormatarChaveAcesso(r.refNFe), true);
    }
    if (!r.refCTe.empty()) Acumular(t, "CTe Ref.:", dfe::FormatarChaveAcesso(r.refCTe), true);
    if (r.RefECF.modelo != ECFModRefVazio)
      Acumular(t, "ECF Ref.:", "modelo: " + ECFModRefToStr(r.RefECF.modelo) + " ECF: " + r.RefECF.nECF +
                                   " COO: " + r.RefECF.nCOO, true);
    // This group counts as present when its CNPJ is filled, whereas the NFP group below goes by a
    // number above zero.
    if (!r.RefNF.CNPJ.empty())
      Acumular(t, "NF Ref.:", "série: " + std::to_string(r.RefNF.serie) + " número: " + std::to_string(r.RefNF.nNF) +
                                  " emit: " + FormatarCNPJouCPF(r.RefNF.CNPJ) + " modelo: " +
                                  std::to_string(r.RefNF.modelo), true);
    if (r.RefNFP.nNF > 0)
      Acumular(t, "NFP Ref.:", "série: " + std::to_string(r.RefNFP.serie) + " número: " +
                                   std::to_string(r.RefNFP.nNF) + " modelo: " + r.RefNFP.modelo + " emit: " +
                                   FormatarCNPJouCPF(r.RefNFP.CNPJCPF) + " IE: " + r.RefNFP.IE +
                                   " UF: " + CodigoUFToUF(r.RefNFP.cUF), true);
  }
  return t.empty() ? t : t + SeparadorDetalhamentos();
}

std::string TOrviNFeDANFEClass::ManterPagamentos(const TNFe& nfe) const {
  if (ExibeCampoDePagamento != eipAdicionais || nfe.pag.Count() == 0) return {};
  std::string t;
  for (const auto& p : nfe.pag) {
    const std::string forma = DescricaoPagamento(p.tPag, p.xPag);
    // The label itself opens the parenthesis and Acumular writes it only once, so the closing one
    // is added after the loop. Payments A of 10 and B of 5 read "Pagamento(s): (A R$10,00, B
    // R$5,00)" where the comma is the decimal sign.
    Acumular(t, "Pagamento(s): (", forma + " R$" + Dinheiro(p.vPag), false);
  }
  return t.empty() ? t : t + ")" + SeparadorDetalhamentos();
}

std::string TOrviNFeDANFEClass::ManterSuframa(const TNFe& nfe) const {
  if (nfe.Dest.ISUF.empty() || !ExibeDadosInscricaoSuframa) return {};
  return "INSCRIÇÃO SUFRAMA: " + nfe.Dest.ISUF + CaractereQuebraDeLinha();
}

std::string TOrviNFeDANFEClass::ManterProtocolo(const TNFe& nfe) const {
  // The protocol is repeated here only for teContingencia and teFSDA, and only with status 100,
  // the code of an authorised document.
  if ((nfe.Ide.tpEmis != teContingencia && nfe.Ide.tpEmis != teFSDA) || nfe.procNFe.cStat != 100) return {};
  return "PROTOCOLO DE AUTORIZAÇÃO DE USO: " + nfe.procNFe.nProt + " " + FormatarDataHora(nfe.procNFe.dhRecbto) +
         CaractereQuebraDeLinha();
}

std::string TOrviNFeDANFEClass::ManterContingencia(const TNFe& nfe) const {
  const std::string marca = CaractereQuebraDeLinha();
  switch (nfe.Ide.tpEmis) {
    case teNormal: return {};
    case teDPEC:
      // A missing date or reason leaves a blank after its label; the line itself still prints.
      return "DANFE IMPRESSO EM CONTINGÊNCIA - EPEC REGULARMENTE RECEBIDO PELA RECEITA FEDERAL DO BRASIL" + marca +
             "DATA/HORA INÍCIO: " + (nfe.Ide.dhCont == 0 ? std::string(" ") : platform::sys::DateTimeToStr(nfe.Ide.dhCont)) +
             marca + "MOTIVO CONTINGÊNCIA: " + (nfe.Ide.xJust.empty() ? std::string(" ") : nfe.Ide.xJust) + marca;
    // Any emission type not named above gets the general contingency notice, so a newly added type
    // falls here unless it receives its own case.
    default: return "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS" + marca;
  }
}

std::string TOrviNFeDANFEClass::ManterInformacoesDadosAdicionais(const TNFe& nfe) const {
  // The order fixed here is the order in the box. ManterInfAdFisco relies on it, because it
  // decides on its closing break by looking at the data of the blocks that follow it.
  const std::string t = ManterProtocolo(nfe) + ManterSuframa(nfe) + ManterPagamentos(nfe) +
                        ManterDocreferenciados(nfe) + ManterInfAdFisco(nfe) + ManterObsFisco(nfe) +
                        ManterProcreferenciado(nfe) + ManterInfContr(nfe) + ManterInfCompl(nfe) +
                        ManterContingencia(nfe);
  // The conversion is done once, at the end, so markers typed inside the document's own texts
  // become CR LF together with those added by the methods above.
  return Trocar(t, CaractereQuebraDeLinha(), "\r\n");
}

}  // namespace fiscal::nfe::danfe
