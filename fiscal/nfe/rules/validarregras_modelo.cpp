// The rules that apply only to NF-e (model 55) or only to NFC-e (model 65).
#include "validarregras.h"

#include <fiscal/dfe/dfeutil.h>

#include <cmath>

namespace fiscal::nfe {

using namespace detail::regras;

namespace {
// A day in seconds, the unit of the last argument of PosteriorMaisQue: 30 * kDia is 2,592,000, and
// RegrasNFCe passes a bare 600 for its ten minutes.
constexpr double kDia = 86400;

// UFs that do not permit NFC-e home delivery; the list holds no real state.
constexpr const char* kUFSemEntregaDomicilio[] = {"XX"};
}  // namespace

// Runs the model 55 checks in sequence. No check returns after calling Erro, so one document can
// break several rules in a single pass. The part below the Desde400 test applies only to the newer
// layout, and it ends by handing the billing block to RegrasCobranca.
void TNFeValidarRegras::RegrasNFe() {
  const TIde& ide = FNFe.Ide;
  const TDest& dest = FNFe.Dest;
  const TEmit& emit = FNFe.Emit;

  // A return may name its source document in the header list NFref or on an item. One item with a
  // filled chaveAcesso is enough to satisfy rule 321, even if the other items have none.
  bool itemReferenciado = false;
  for (const TDetCollectionItem& d : FNFe.Det)
    if (!Vazio(d.DFeReferenciado.chaveAcesso)) itemReferenciado = true;
  if (!itemReferenciado && ide.finNFe == fnDevolucao && ide.NFref.Count() == 0)
    Erro("321-Rejeição: NF-e devolução não possui NF referenciada");
  // The two rules form a window of 30 days on each side of now, with the arguments swapped for the
  // lower bound. With now at 10 June, dates from 11 May to 10 July pass.
  if (PosteriorMaisQue(ide.dSaiEnt, FpAgora, 30 * kDia))
    Erro("504-Rejeição: Data de Entrada/Saída posterior ao permitido");
  // Zero means that no exit date was given. Without this guard a missing date would count as one
  // far in the past and raise 505 on notes that simply omit it.
  if (ide.dSaiEnt != 0 && PosteriorMaisQue(FpAgora, ide.dSaiEnt, 30 * kDia))
    Erro("505-Rejeição: Data de Entrada/Saída anterior ao permitido");
  // Both values keep their time of day here, so an exit at 08:00 on a note issued at 10:00 the
  // same day is refused.
  if (ide.dSaiEnt != 0 && ide.dSaiEnt < ide.dEmi) Erro("506-Rejeição: Data de Saída menor que a Data de Emissão");
  // These are the same two formats that RegrasNFCe accepts, so a change to one test has to be
  // matched in the other.
  if (ide.tpImp == tiNFCe || ide.tpImp == tiMsgEletronica) Erro("710-Rejeição: NF-e com formato de DANFE inválido");
  if (ide.tpEmis == teOffLine) Erro("711-Rejeição: NF-e com contingência off-line");
  if (ide.finNFe == fnComplementar && ide.NFref.Count() == 0)
    Erro("254-Rejeição: NF-e complementar não possui NF referenciada");
  if (ide.finNFe == fnComplementar && ide.NFref.Count() > 1)
    Erro("255-Rejeição: NF-e complementar possui mais de uma NF referenciada");
  // The count of exactly one makes the read of NFref[0] valid. Zero and several references were
  // already reported by the two rules above.
  if (ide.finNFe == fnComplementar && ide.NFref.Count() == 1) {
    const TNFrefCollectionItem& ref = ide.NFref[0];
    // A blank tax number means the reference is not of that kind, so only a filled one is compared
    // with the issuer. A reference with both fields blank passes this rule.
    const bool nf = !Vazio(ref.RefNF.CNPJ) && !MesmoTexto(ref.RefNF.CNPJ, emit.CNPJCPF);
    const bool nfp = !Vazio(ref.RefNFP.CNPJCPF) && !MesmoTexto(ref.RefNFP.CNPJCPF, emit.CNPJCPF);
    if (nf || nfp)
      Erro("269-Rejeição: CNPJ Emitente da NF Complementar difere do CNPJ da NF Referenciada");
    // The reference carries the state as a number and the issuer as letters, so the letters are
    // converted first: an issuer in SP gives 35, and a reference with cUF 41 raises 678. A
    // document number above zero marks which kind of reference is in use.
    const int uf = CodigoIBGEUF(emit.EnderEmit.UF);
    if ((ref.RefNF.nNF > 0 && ref.RefNF.cUF != uf) || (ref.RefNFP.nNF > 0 && ref.RefNFP.cUF != uf))
      Erro("678-Rejeição: NF referenciada com UF diferente da NF-e complementar");
  }
  if (ide.indPres == pcEntregaDomicilio) Erro("794-Rejeição: NF-e com indicativo de NFC-e com entrega a domicílio");
  // The digit count decides what is checked: 1 to 11 digits are taken as a CPF, while a CNPJ with
  // its 14 digits is left alone here. No digits at all skips the rule, so a foreign recipient is
  // not refused by it.
  const std::string doc = Digitos(dest.CNPJCPF);
  if (!doc.empty() && doc.size() <= 11 && !dfe::ValidarCPF(dest.CNPJCPF))
    Erro("237-Rejeição: CPF do destinatário inválido");
  if (ide.idDest == doInterestadual && Branco(dest.CNPJCPF))
    Erro("721-Rejeição: Operação interestadual deve informar CNPJ ou CPF");
  if (ide.idDest == doInterna && !Branco(dest.idEstrangeiro) && ide.indFinal != cfConsumidorFinal)
    Erro("723-Rejeição: Operação interna com idEstrangeiro informado deve ser para consumidor final");
  if (Branco(dest.xNome)) Erro("724-Rejeição: NF-e sem o nome do destinatário");
  if (Branco(dest.EnderDest.xLgr)) Erro("726-Rejeição: NF-e sem a informação de endereço do destinatário");
  if (!MesmoTexto(dest.EnderDest.UF, "EX") && !dfe::ValidarMunicipio(dest.EnderDest.cMun))
    Erro("509-Rejeição: Informado código de município diferente de \"9999999\" para operação com o exterior");
  if (ide.idDest == doExterior && !MesmoTexto(dest.EnderDest.UF, "EX"))
    Erro("727-Rejeição: Operação com Exterior e UF diferente de EX");
  if (ide.idDest == doInterestadual && MesmoTexto(dest.EnderDest.UF, "EX"))
    Erro("771-Rejeição: Operação Interestadual e UF de destino com EX");
  // A buyer from another state is accepted in an internal operation only when present in person,
  // hence the indPres test.
  if (ide.idDest == doInterna && !MesmoTexto(dest.EnderDest.UF, emit.EnderEmit.UF) && ide.indPres != pcPresencial)
    Erro("773-Rejeição: Operação Interna e UF de destino difere da UF do emitente - não presencial");
  if (ide.idDest == doExterior && dest.indIEDest != inNaoContribuinte)
    Erro("790-Rejeição: Operação com Exterior para destinatário Contribuinte de ICMS");
  if (dest.indIEDest == inNaoContribuinte && ide.indFinal == cfNao && ide.idDest != doExterior)
    Erro("696-Rejeição: Operacao com nao contribuinte deve indicar operacao com consumidor final");
  if (!Desde400() && FNFe.pag.Count() > 0) Erro("768-Rejeição: NF-e não deve possuir o grupo de Formas de Pagamento");
  // Splits the layouts. Before this point the payment group was refused for older ones; after it
  // the group is required, and the remaining rules apply from 4.00 on.
  if (!Desde400()) return;
  if (FNFe.pag.Count() == 0) Erro("769-Rejeição: NF-e deve possuir o grupo de Formas de Pagamento");

  if (ide.indPres == pcPresencialForaEstabelecimento && ide.NFref.Count() == 0)
    Erro("864-Rejeição: NF-e com indicativo de Operação presencial, fora do estabelecimento e não informada NF "
         "referenciada");
  const TTransp& t = FNFe.Transp;
  if (ide.idDest == doInterestadual &&
      (!Branco(t.veicTransp.placa) || !Branco(t.veicTransp.UF) || !Branco(t.veicTransp.RNTC) || t.Reboque.Count() > 0))
    Erro("868-Rejeição: Grupos Veiculo Transporte e Reboque não devem ser informados");
  // Other purposes, such as a return, never reach the invoice and installment checks.
  if (ide.finNFe == fnNormal || ide.finNFe == fnComplementar) RegrasCobranca();
}

// Checks that the invoice amounts agree with each other and then with the installments. With vOrig
// 100 and vDesc 10, vLiq has to be 90.
void TNFeValidarRegras::RegrasCobranca() {
  const TFat& fat = FNFe.Cobr.Fat;
  if (Excede(D(fat.vDesc), D(fat.vOrig)))
    Erro("895-Rejeição: Valor do Desconto da Fatura maior que Valor Original da Fatura");
  if (Difere(D(fat.vLiq), D(fat.vOrig - fat.vDesc)))
    Erro("902-Rejeição: Valor Liquido da Fatura difere do Valor Original menos o Valor do Desconto");

  // Dropping the time of day lets an installment fall due on the day of issue: a note issued on 10
  // May at 14:30 accepts a due date of 10 May at midnight.
  const platform::sys::TDateTime emissao = std::floor(FNFe.Ide.dEmi);
  // Starting from the issue date gives the first installment something to be compared with. If it
  // falls due earlier than that, it raises both 894 and 867.
  platform::sys::TDateTime anterior = emissao;
  platform::sys::Currency soma;
  for (const TDupCollectionItem& dup : FNFe.Cobr.Dup) {
    if (Vazio(dup.nDup)) Erro("857-Rejeição: Número da parcela inválido ou não informado");
    if (dup.dVenc < emissao)
      Erro("894-Rejeição: Data de vencimento da parcela não informada ou menor que Data de Emissão");
    if (dup.dVenc < anterior)
      Erro("867-Rejeição: Data de vencimento da parcela não informada ou menor que a Data de vencimento da "
           "parcela anterior");
    // Updated even after a failure, so each installment is measured against its direct neighbour.
    // For due days 20, 15 and 17, only 15 raises 867. Equal dates pass.
    anterior = dup.dVenc;
    soma += dup.vDup;
  }
  // Notes without installments skip this rule. The comparison with vLiq needs a vLiq above zero,
  // while the one with vOrig less vDesc is made regardless. With 100, 10 and 90, installments of
  // 45 and 40 add up to 85 and fall short of both.
  if (FNFe.Cobr.Dup.Count() > 0 &&
      ((Excede(D(fat.vLiq), 0) && Falta(D(soma), D(fat.vLiq))) || Falta(D(soma), D(fat.vOrig - fat.vDesc))))
    Erro("851-Rejeição: Soma do valor das parcelas difere do Valor Líquido da Fatura");
}

// Runs the model 65 checks. There is no layout test here, so the payment group is required
// whatever the version is.
void TNFeValidarRegras::RegrasNFCe() {
  const TIde& ide = FNFe.Ide;
  const TDest& dest = FNFe.Dest;
  const TTransp& t = FNFe.Transp;
  // Home delivery relaxes the rules on presence, freight and carrier data, and in exchange demands
  // an address and an identified carrier.
  const bool domicilio = ide.indPres == pcEntregaDomicilio;

  if (dest.indIEDest != inNaoContribuinte) Erro("789-Rejeição: NFC-e para destinatário contribuinte de ICMS");
  // The ten minute limit covers only the listed emission types; teOffLine is not among them, so a
  // note issued in that mode may arrive later. A late note of type teSCAN raises both 704 and 782.
  if (PosteriorMaisQue(FpAgora, ide.dEmi, 600) &&
      (ide.tpEmis == teNormal || ide.tpEmis == teSCAN || ide.tpEmis == teSVCAN || ide.tpEmis == teSVCRS))
    Erro("704-Rejeição: NFC-e com Data-Hora de emissão atrasada");
  if (ide.dSaiEnt != 0) Erro("705-Rejeição: NFC-e com data de entrada/saída");
  if (ide.tpNF == tnEntrada) Erro("706-Rejeição: NFC-e para operação de entrada");
  if (ide.idDest != doInterna) Erro("707-NFC-e para operação interestadual ou com o exterior");
  if (ide.tpImp != tiNFCe && ide.tpImp != tiMsgEletronica) Erro("709-Rejeição: NFC-e com formato de DANFE inválido");
  if (ide.tpEmis == teSCAN) Erro("782-Rejeição: NFC-e não é autorizada pelo SCAN");
  if (ide.tpEmis == teSVCAN || ide.tpEmis == teSVCRS) Erro("783-Rejeição: NFC-e não é autorizada pela SVC");
  if (ide.finNFe != fnNormal) Erro("715-Rejeição: Rejeição: NFC-e com finalidade inválida");
  if (ide.indFinal == cfNao) Erro("716-Rejeição: NFC-e em operação não destinada a consumidor final");
  if (ide.indPres != pcPresencial && !domicilio) Erro("717-Rejeição: NFC-e em operação não presencial");
  if (domicilio)
    for (const char* uf : kUFSemEntregaDomicilio)
      if (FNFe.Emit.EnderEmit.UF == uf) Erro("785-Rejeição: NFC-e com entrega a domicílio não permitida pela UF");
  if (ide.NFref.Count() > 0) Erro("708-Rejeição: NFC-e não pode referenciar documento fiscal");
  if (!Branco(FNFe.Emit.IEST)) Erro("718-Rejeição: NFC-e não deve informar IE de Substituto Tributário");
  // Either address will do: the delivery address or the one of the recipient.
  if (domicilio && Branco(FNFe.Entrega.xLgr) && Branco(dest.EnderDest.xLgr))
    Erro("787-Rejeição: NFC-e de entrega a domicílio sem a identificação do destinatário");
  if (!Branco(dest.IE)) Erro("729-Rejeição: NFC-e com informação da IE do destinatário");
  if (!Branco(dest.ISUF)) Erro("730-Rejeição: NFC-e com Inscrição Suframa");
  if (t.modFrete != mfSemFrete && !domicilio) Erro("753-Rejeição: NFC-e com Frete");
  const TTransporta& tr = t.Transporta;
  if (!domicilio && (!Branco(tr.CNPJCPF) || !Branco(tr.xNome) || !Branco(tr.IE) || !Branco(tr.xEnder) ||
                     !Branco(tr.xMun) || !Branco(tr.UF)))
    Erro("754-Rejeição: NFC-e com dados do Transportador");
  // The counterpart of rule 754: carrier fields that are forbidden at the counter become partly
  // mandatory here. Only the tax number and the name are needed.
  if (domicilio && (Branco(tr.CNPJCPF) || Branco(tr.xNome)))
    Erro("786-Rejeição: NFC-e de entrega a domicílio sem dados do Transportador");
  const TretTransp& rt = t.retTransp;
  if (Excede(D(rt.vServ), 0) || Excede(D(rt.vBCRet), 0) || Excede(D(rt.pICMSRet), 0) || Excede(D(rt.vICMSRet), 0) ||
      !Branco(rt.CFOP) || rt.cMunFG > 0)
    Erro("755-Rejeição: NFC-e com dados de Retenção do ICMS no Transporte");
  // Not tied to domicilio, so vehicle data is refused for home delivery as well, although freight
  // and carrier are allowed there.
  if (!Branco(t.veicTransp.placa) || !Branco(t.veicTransp.UF) || !Branco(t.veicTransp.RNTC))
    Erro("756-Rejeição: NFC-e com dados do veículo de Transporte");
  if (t.Reboque.Count() > 0) Erro("757-Rejeição: NFC-e com dados de Reboque do veículo de Transporte");
  if (!Branco(t.vagao)) Erro("758-Rejeição: NFC-e com dados do Vagão de Transporte");
  if (!Branco(t.balsa)) Erro("759-Rejeição: NFC-e com dados da Balsa de Transporte");
  const TFat& fat = FNFe.Cobr.Fat;
  if (!Branco(fat.nFat) || Excede(D(fat.vOrig), 0) || Excede(D(fat.vDesc), 0) || Excede(D(fat.vLiq), 0) ||
      FNFe.Cobr.Dup.Count() > 0)
    Erro("760-Rejeição: NFC-e com dados de cobrança (Fatura, Duplicata)");
  if (FNFe.pag.Count() == 0) Erro("769-Rejeição: NFC-e deve possuir o grupo de Formas de Pagamento");
  const TCompra& c = FNFe.compra;
  if (!Branco(c.xNEmp) || !Branco(c.xPed) || !Branco(c.xCont))
    Erro("762-Rejeição: NFC-e com dados de compras (Empenho, Pedido, Contrato)");
  const Tcana& cana = FNFe.cana;
  // The texts are tested for content but the lists only for their count, so even one empty entry
  // in fordia or deduc raises 763.
  if (!Branco(cana.safra) || !Branco(cana.ref) || cana.fordia.Count() > 0 || cana.deduc.Count() > 0)
    Erro("763-Rejeição: NFC-e com dados de aquisição de Cana");
}

}  // namespace fiscal::nfe
