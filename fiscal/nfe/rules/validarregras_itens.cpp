// Item rules, the running sums over the items, the totals compared with
// those sums (with the recomputed invoice total) and the payment rules.
#include "validarregras.h"

#include <fiscal/dfe/dfeutil.h>

namespace fiscal::nfe {

using namespace detail::regras;
using platform::sys::Currency;

namespace {

// An item with this product code must use the unit KG and have its three gas percentages add up to
// 100; other items may not fill those percentages.
constexpr int kANPGLP = 210203001;
// The text that states outright that an item has no GTIN. It is not the same as a blank field,
// which rule 889 reports.
constexpr const char* kSemGTIN = "SEM GTIN";
// The CFOPs accepted on a model 65 item, written as bare digits because RegrasItemNFCe strips the
// punctuation before comparing.
constexpr const char* kCFOPNFCe[] = {"5101", "5102", "5103", "5104", "5115", "5405", "5656", "5667", "5933", "5949"};
// Operations in which a medicine may go without batch tracking data, see rule 873.
constexpr const char* kCFOPSemRastro[] = {"5922", "6922", "5118", "6118", "5119", "6119", "5120", "6120"};

// Either sign is enough. The answer exempts the item from the full NCM, sends its PIS and COFINS
// to the service sums and, except in adjustment notes, keeps its value out of vProd.
bool ServicoItem(const TDetCollectionItem& det) {
  return MesmoTexto(Aparar(det.Prod.NCM), "00") || !Branco(det.Imposto.ISSQN.cListServ);
}

// The GTIN prefix list of the GS1 is not part of this system's rules: no
// prefix is refused until that table is given (rules 882 and 884).
bool ValidarPrefixoGTIN(std::string_view) { return true; }

// A blank field and "SEM GTIN" both count as no GTIN here and in SemGTIN, its counterpart for the
// other field of the pair.
bool ComGTIN(const std::string& gtin) { return !Branco(gtin) && !MesmoTexto(gtin, kSemGTIN); }
bool SemGTIN(const std::string& gtin) { return Branco(gtin) || MesmoTexto(Aparar(gtin), kSemGTIN); }

}  // namespace

// Checks one item and adds it to s, whatever was found. The flags in s are only ever switched on,
// so a single item can decide how RegrasTotais treats the whole document.
void TNFeValidarRegras::RegrasItem(const TDetCollectionItem& det, Somas& s) {
  const TProd& prod = det.Prod;
  const TImposto& imp = det.Imposto;
  const bool servico = ServicoItem(det);
  const int n = prod.nItem;

  // Services are exempt because their NCM may be just "00", which has two characters.
  if (!servico && Aparar(prod.NCM).size() < 8)
    ErroItem("777-Rejeição: Obrigatória a informação do NCM completo [nItem: ", n);
  if (FNFe.Ide.modelo == 65) RegrasItemNFCe(det);

  const TICMS& icms = imp.ICMS;
  // At 18% on a base of 150.55 the product is 27.099. A declared 27.10 is within the 0.01 allowed,
  // 27.12 is 0.021 away and is reported. Only normal invoices are held to this.
  if ((icms.CST == cst00 || icms.CST == cst10 || icms.CST == cst20 || icms.CST == cst70) &&
      FNFe.Ide.finNFe == fnNormal && Difere(D(icms.vICMS), D(icms.pICMS) / 100 * D(icms.vBC), 0.01))
    ErroItem("528-Rejeição: Valor do ICMS difere do produto BC e Alíquota [nItem: ", n);
  if (icms.motDesICMS == mdiSuframa && Vazio(FNFe.Dest.ISUF))
    ErroItem("625-Rejeição: Inscrição SUFRAMA deve ser informada na venda com isenção para ZFM [nItem: ", n);
  const TISSQN& iss = imp.ISSQN;
  // Any single ISSQN field that is filled marks the item as taxed by the municipality and so calls
  // for the issuer's municipal registration.
  if (Vazio(FNFe.Emit.IM) && (Excede(D(iss.vBC), 0) || Excede(D(iss.vAliq), 0) || Excede(D(iss.vISSQN), 0) ||
                              iss.cMunFG > 0 || !Vazio(iss.cListServ)))
    ErroItem("530-Rejeição: Operação com tributação de ISSQN sem informar a Inscrição Municipal [nItem: ", n);
  if (iss.cMunFG > 0 && !dfe::ValidarMunicipio(iss.cMunFG))
    ErroItem("287-Rejeição: Código Município do FG - ISSQN: dígito inválido [nItem: ", n);

  // The GTIN, tracking and fuel rules apply from layout 4.00 on. The fuel state flag is set only
  // here, so for older layouts it cannot hold back rule 772.
  if (Desde400()) {
    RegrasItemGTIN(det);
    if (!Vazio(prod.comb.UFcons) && !MesmoTexto(prod.comb.UFcons, FNFe.Emit.EnderEmit.UF))
      s.ufCombustivelDifere = true;
    RegrasItemRastroCombustivel(det);
  }

  // Runs even after findings, otherwise the sums would be short and the totals would be reported
  // as well.
  Somar(det, servico, prod.IndTot == itSomaTotalNFe, FNFe.Ide.finNFe, s);
  // Makes RegrasTotais use the invoice total formula without the tax substitution amounts.
  if (prod.veicProd.tpOP == toFaturamentoDireto) s.faturamentoDireto = true;
  // One CFOP beginning with 3 switches off the invoice total rule 610 for the whole document.
  if (!prod.CFOP.empty() && prod.CFOP[0] == '3') s.cfopImportacao = true;
}

void TNFeValidarRegras::RegrasItemNFCe(const TDetCollectionItem& det) {
  const TProd& prod = det.Prod;
  const TImposto& imp = det.Imposto;
  const int n = prod.nItem;
  const TCSTIcms cst = imp.ICMS.CST;
  const TCSOSNIcms csosn = imp.ICMS.CSOSN;

  // These tests are independent of one another, so one item can yield several lines. CST 51, for
  // instance, is reported both as 766 and as 740.
  if (csosn == csosn101 || csosn == csosn201 || csosn == csosn202 || csosn == csosn203)
    ErroItem("383-Rejeição: NFC-e Item com CSOSN indevido [nItem: ", n);
  if (cst == cst10 || cst == cst30 || cst == cst50 || cst == cst51 || cst == cst70)
    ErroItem("766-Rejeição: NFC-e Item com CST indevido [nItem: ", n);
  // The CFOP must be one of the list, compared whole: "510" is not "5101".
  const std::string cfop = Digitos(prod.CFOP);
  // "5.102" has already been reduced to "5102" and is found. A CFOP without digits matches no
  // entry and is reported.
  bool permitido = false;
  for (const char* c : kCFOPNFCe)
    if (cfop == c) permitido = true;
  if (!permitido) ErroItem("725-Rejeição: NFC-e com CFOP inválido [nItem: ", n);
  if (prod.IndTot == itNaoSomaTotalNFe)
    ErroItem("774-Rejeição: NFC-e com indicador de item não participante do total [nItem: ", n);
  if (!Vazio(prod.veicProd.chassi)) ErroItem("736-Rejeição: NFC-e com grupo de Veículos novos [nItem: ", n);
  if (prod.arma.Count() > 0) ErroItem("738-Rejeição: NFC-e com grupo de Armamentos [nItem: ", n);
  if (!Vazio(prod.nRECOPI)) ErroItem("348-Rejeição: NFC-e com grupo RECOPI [nItem: ", n);
  if (cst == cst51) ErroItem("740-Rejeição: NFC-e com CST 51-Diferimento [nItem: ", n);
  if (cst == cstPart10 || cst == cstPart90) ErroItem("741-Rejeição: NFC-e com Partilha de ICMS entre UF [nItem: ", n);
  const TIPI& ipi = imp.IPI;
  // Difere also catches a negative amount as a filled field, whereas the II, PIS-ST and COFINS-ST
  // groups below use Excede and react to positive amounts only.
  if (!Vazio(ipi.cEnq) || Difere(D(ipi.vBC), 0) || Difere(D(ipi.qUnid), 0) || Difere(D(ipi.vUnid), 0) ||
      Difere(D(ipi.pIPI), 0) || Difere(D(ipi.vIPI), 0))
    ErroItem("742-Rejeição: NFC-e com grupo do IPI [nItem: ", n);
  const TII& ii = imp.II;
  // An import CFOP is enough to raise this finding, even when all the II amounts are zero.
  if (Excede(D(ii.vBc), 0) || Excede(D(ii.vDespAdu), 0) || Excede(D(ii.vII), 0) || Excede(D(ii.vIOF), 0) ||
      (!prod.CFOP.empty() && prod.CFOP[0] == '3'))
    ErroItem("743-Rejeição: NFC-e com grupo do II [nItem: ", n);
  const TPISST& pst = imp.PISST;
  if (Excede(D(pst.vBc), 0) || Excede(D(pst.pPis), 0) || Excede(D(pst.qBCProd), 0) ||
      Excede(D(pst.vAliqProd), 0) || Excede(D(pst.vPIS), 0))
    ErroItem("746-Rejeição: NFC-e com grupo do PIS-ST [nItem: ", n);
  const TCOFINSST& cst2 = imp.COFINSST;
  if (Excede(D(cst2.vBC), 0) || Excede(D(cst2.pCOFINS), 0) || Excede(D(cst2.qBCProd), 0) ||
      Excede(D(cst2.vAliqProd), 0) || Excede(D(cst2.vCOFINS), 0))
    ErroItem("749-Rejeição: NFC-e com grupo da COFINS-ST [nItem: ", n);
}

// The two GTIN fields are tested as a pair: a real number in one requires a real number in the
// other. With cEAN filled and cEANTrib set to "SEM GTIN" the result is 885, the reverse gives 886.
void TNFeValidarRegras::RegrasItemGTIN(const TDetCollectionItem& det) {
  const TProd& prod = det.Prod;
  const int n = prod.nItem;
  if (ComGTIN(prod.cEAN)) {
    if (!dfe::ValidarGTIN(prod.cEAN)) ErroItem("611-Rejeição: GTIN (cEAN) inválido [nItem: ", n);
    if (!ValidarPrefixoGTIN(prod.cEAN)) ErroItem("882-Rejeição: GTIN (cEAN) com prefixo inválido [nItem: ", n);
    if (SemGTIN(prod.cEANTrib))
      ErroItem("885-Rejeição: GTIN informado, mas não informado o GTIN da unidade tributável [nItem: ", n);
  }
  if (ComGTIN(prod.cEANTrib)) {
    if (!dfe::ValidarGTIN(prod.cEANTrib))
      ErroItem("612-Rejeição: GTIN da unidade tributável (cEANTrib) inválido [nItem: ", n);
    if (!ValidarPrefixoGTIN(prod.cEANTrib))
      ErroItem("884-Rejeição: GTIN da unidade tributável (cEANTrib) com prefixo inválido [nItem: ", n);
    if (SemGTIN(prod.cEAN))
      ErroItem("886-Rejeição: GTIN da unidade tributável informado, mas não informado o GTIN [nItem: ", n);
  }
  // Only a blank field is refused; an item without a code has to say "SEM GTIN". A blank cEAN
  // beside a filled cEANTrib therefore yields both 886 and 889.
  if (Branco(prod.cEAN)) ErroItem("889-Rejeição: Obrigatória a informação do GTIN para o produto [nItem: ", n);
  if (prod.indEscala == ieNaoRelevante && Vazio(prod.CNPJFab))
    ErroItem("879-Rejeição: Informado item Produzido em Escala NÃO Relevante e não informado CNPJ do Fabricante "
             "[nItem: ", n);
  if (!Vazio(prod.CNPJFab) && !dfe::ValidarCNPJ(prod.CNPJFab))
    ErroItem("489-Rejeição: CNPJFab informado inválido (DV ou zeros) [nItem: ", n);
  // The unit is compared without regard to case, so "kg" passes as well.
  if (prod.comb.cProdANP == kANPGLP && !MesmoTexto(prod.uTrib, "KG"))
    ErroItem("854-Rejeição: Unidade Tributável (tag:uTrib) incompatível com produto informado [nItem: ", n);
}

void TNFeValidarRegras::RegrasItemRastroCombustivel(const TDetCollectionItem& det) {
  const TProd& prod = det.Prod;
  const TIde& ide = FNFe.Ide;
  const int n = prod.nItem;
  for (const TRastroCollectionItem& r : prod.rastro) {
    // Compared with the issue date of the document, not with the time given to Validar. Equal
    // dates pass in both tracking rules.
    if (r.dFab > ide.dEmi) ErroItem("877-Rejeição: Data de fabricação maior que a data de processamento [nItem: ", n);
    if (r.dFab > r.dVal) ErroItem("870-Rejeição: Data de validade incompatível com data de fabricação [nItem: ", n);
  }
  bool cfopIsento = false;
  for (const char* c : kCFOPSemRastro)
    if (prod.CFOP == c) cfopIsento = true;
  // Adds one line per medicine entry with an ANVISA code, so an item can be reported repeatedly.
  // It applies to outgoing operations other than complementary, adjustment and return notes, and
  // not to Internet or telephone sales.
  for (const TMedCollectionItem& m : prod.med)
    if (!Vazio(m.cProdANVISA) && prod.rastro.Count() == 0 && ide.finNFe != fnComplementar &&
        ide.finNFe != fnAjuste && ide.finNFe != fnDevolucao && ide.indPres != pcInternet &&
        ide.indPres != pcTeleatendimento && !cfopIsento && ide.tpNF == tnSaida)
      ErroItem("873-Rejeição: Operação com medicamentos e não informado os campos de rastreabilidade [nItem: ", n);
  const TComb& comb = prod.comb;
  // Currency() is zero, so any positive percentage counts as filled.
  if (comb.cProdANP != kANPGLP && (comb.pGLP > Currency() || comb.pGNn > Currency() || comb.pGNi > Currency()))
    ErroItem("461-Rejeição: Informado campos de percentual de GLP e/ou GLGNn e/ou GLGNi para produto diferente "
             "de GLP [nItem: ", n);
  // An exact comparison without tolerance: 60 + 30 + 10 passes, 60 + 30 + 9.99 is reported.
  if (comb.cProdANP == kANPGLP && comb.pGLP + comb.pGNn + comb.pGNi != Currency(100))
    ErroItem("855-Rejeição: Somatório percentuais de GLP derivado do petróleo, GLGNn e GLGNi diferente de 100 "
             "[nItem: ", n);
}

// Sums in two steps: the amounts before the early return count for each item, those after it only
// for items marked as part of the invoice total. These sums must follow the same selection as the
// declared totals they are compared with.
void TNFeValidarRegras::Somar(const TDetCollectionItem& det, bool servico, bool somaTotal,
                              TpcnFinalidadeNFe fin, Somas& s) {
  const TProd& prod = det.Prod;
  const TImposto& imp = det.Imposto;
  s.vTotTrib += imp.vTotTrib;
  s.vFrete += prod.vFrete;
  s.vSeg += prod.vSeg;
  s.vOutro += prod.vOutro;
  s.vDesc += prod.vDesc;
  s.vII += imp.II.vII;
  s.vIPI += imp.IPI.vIPI;
  s.vIPIDevol += det.vIPIDevol;
  // PIS and COFINS are then split by kind of item, because services are compared with the ISSQN
  // totals (608, 609) and the others with the ICMS totals (602, 603).
  s.vICMSDeson += imp.ICMS.vICMSDeson;
  (servico ? s.vPISServ : s.vPISProd) += imp.PIS.vPIS;
  (servico ? s.vCOFINSServ : s.vCOFINSProd) += imp.COFINS.vCOFINS;
  // An item outside the total with a value of 100 and freight of 10 still adds 10 to vFrete, but
  // nothing to vProd.
  if (!somaTotal) return;
  s.vBC += imp.ICMS.vBC;
  s.vICMS += imp.ICMS.vICMS;
  s.vBCST += imp.ICMS.vBCST;
  s.vICMSST += imp.ICMS.vICMSST;
  s.vFCP += imp.ICMS.vFCP;
  s.vFCPST += imp.ICMS.vFCPST;
  s.vFCPSTRet += imp.ICMS.vFCPSTRet;
  s.vICMSMonoReten += imp.ICMS.vICMSMonoReten;
  // The substitution amounts of PIS and COFINS enter the invoice total only when the item's own
  // indicator says they are part of it.
  if (imp.PISST.indSomaPISST == ispPISSTCompoe) s.vPISST += imp.PISST.vPIS;
  if (imp.COFINSST.indSomaCOFINSST == iscCOFINSSTCompoe) s.vCOFINSST += imp.COFINSST.vCOFINS;
  // Service values reach the invoice total through ISSQNtot.vServ, so adding them here too would
  // count them twice. Adjustment notes keep them in vProd.
  if (!servico || fin == fnAjuste) s.vProd += prod.vProd;
}

void TNFeValidarRegras::RegrasTotais(const Somas& s) {
  const TICMSTot& t = FNFe.Total.ICMSTot;
  const TEmit& emit = FNFe.Emit;
  const TDest& dest = FNFe.Dest;
  // Recipient and delivery place must both lie in the issuer's state, and the recipient must be
  // someone other than the issuer. An empty delivery state does not match a filled issuer state,
  // so no finding arises then.
  if (!s.ufCombustivelDifere && FNFe.Ide.idDest == doInterestadual &&
      MesmoTexto(dest.EnderDest.UF, emit.EnderEmit.UF) && !MesmoTexto(dest.CNPJCPF, emit.CNPJCPF) &&
      MesmoTexto(FNFe.Entrega.UF, emit.EnderEmit.UF))
    Erro("772-Rejeição: Operação Interestadual e UF de destino igual à UF do emitente");

  // Taken from the declared ISSQN total; Somas keeps no sum of service values to compare it with.
  const Currency vServ = FNFe.Total.ISSQNtot.vServ;
  Currency total;
  // Direct billing leaves out ICMS-ST, FCP-ST, retained single-phase ICMS and returned IPI. With
  // products 1000, ST 50, freight 20 and discount 10, the total is 1010 here and 1060 in the other
  // branch.
  if (s.faturamentoDireto)
    total = s.vProd + s.vFrete + s.vSeg + s.vOutro + s.vII + s.vIPI + vServ + s.vPISST + s.vCOFINSST -
            (s.vDesc + s.vICMSDeson);
  else
    total = s.vProd + s.vICMSST + s.vFrete + s.vSeg + s.vOutro + s.vII + s.vIPI + vServ + s.vFCPST +
            s.vICMSMonoReten + s.vIPIDevol + s.vPISST + s.vCOFINSST - (s.vDesc + s.vICMSDeson);

  // Pairs a declared total with the sum of the items and the message for a mismatch. Rows with
  // soNFe set are skipped for model 65.
  struct Total {
    Currency campo, soma;
    const char* mensagem;
    bool soNFe;
  };
  // Findings appear in the order of the rows. A new total needs its field in Somas, its line in
  // Somar on the right side of the early return, and a row here.
  const Total totais[] = {
      {t.vBC, s.vBC, "531-Rejeição: Total da BC ICMS difere do somatório dos itens", false},
      {t.vICMS, s.vICMS, "532-Rejeição: Total do ICMS difere do somatório dos itens", false},
      {t.vICMSDeson, s.vICMSDeson, "795-Rejeição: Total do ICMS desonerado difere do somatório dos itens", false},
      {t.vBCST, s.vBCST, "533-Rejeição: Total da BC ICMS-ST difere do somatório dos itens", false},
      {t.vST, s.vICMSST, "534-Rejeição: Total do ICMS-ST difere do somatório dos itens", false},
      {t.vProd, s.vProd, "564-Rejeição: Total do Produto / Serviço difere do somatório dos itens", false},
      {t.vFrete, s.vFrete, "535-Rejeição: Total do Frete difere do somatório dos itens", false},
      {t.vSeg, s.vSeg, "536-Rejeição: Total do Seguro difere do somatório dos itens", false},
      {t.vDesc, s.vDesc, "537-Rejeição: Total do Desconto difere do somatório dos itens", false},
      {t.vII, s.vII, "601-Rejeição: Total do II difere do somatório dos itens", false},
      {t.vIPI, s.vIPI, "538-Rejeição: Total do IPI difere do somatório dos itens", false},
      {t.vPIS, s.vPISProd, "602-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS", false},
      {t.vCOFINS, s.vCOFINSProd, "603-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS", false},
      {t.vOutro, s.vOutro, "604-Rejeição: Total do vOutro difere do somatório dos itens", false},
      {FNFe.Total.ISSQNtot.vPIS, s.vPISServ,
       "608-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ISSQN", false},
      {FNFe.Total.ISSQNtot.vCOFINS, s.vCOFINSServ,
       "609-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ISSQN", false},
      {t.vFCP, s.vFCP, "861-Rejeição: Total do FCP difere do somatório dos itens", false},
      {t.vFCPST, s.vFCPST, "862-Rejeição: Total do FCP ST difere do somatório dos itens", true},
      {t.vFCPSTRet, s.vFCPSTRet,
       "859-Rejeição: Total do FCP retido anteriormente por Substituição Tributária difere do somatório dos itens",
       true},
      {t.vIPIDevol, s.vIPIDevol, "863-Rejeição: Total do IPI devolvido difere do somatório dos itens", true},
  };
  // The default tolerance of 0.001 applies, so a difference of one cent is already reported.
  for (const Total& x : totais)
    if ((!x.soNFe || FNFe.Ide.modelo == 55) && Difere(D(x.campo), D(x.soma))) Erro(x.mensagem);

  // The declared total may have the exempted ICMS deducted or not: with a computed total of 1060
  // and vICMSDeson of 18, both 1060 and 1078 pass. The limit of 0.009 still catches a whole cent.
  if (!s.cfopImportacao && Difere(D(t.vNF), D(total), 0.009) && Difere(D(t.vNF), D(total + s.vICMSDeson), 0.009))
    Erro("610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.");
  if (Difere(D(t.vTotTrib), D(s.vTotTrib)))
    Erro("685-Rejeição: Total do Valor Aproximado dos Tributos difere do somatório dos itens");
}

// The version is decided first, then the purpose of the document. Purposes other than normal,
// complementary and return have no payment rule here.
void TNFeValidarRegras::RegrasPagamento() {
  const TIde& ide = FNFe.Ide;
  const TpagCollection& pag = FNFe.pag;
  const double vNF = D(FNFe.Total.ICMSTot.vNF);
  Currency soma;
  for (const TpagCollectionItem& p : pag) soma += p.vPag;

  // Before layout 4.00 the payments of a model 65 document must equal the total, with no allowance
  // for change. Model 55 leaves at the next test unchecked.
  if (ide.modelo == 65 && !Desde400()) {
    if (Difere(D(soma), vNF))
      Erro("767-Rejeição: NFC-e com somatório dos pagamentos diferente do total da Nota Fiscal");
    return;
  }
  if (!Desde400()) return;
  if (ide.finNFe == fnNormal || ide.finNFe == fnComplementar) {
    if (ide.modelo == 65)
      for (const TpagCollectionItem& p : pag)
        if (p.tPag == fpSemPagamento) {
          Erro("899-Rejeição: Informado incorretamente o campo meio de pagamento");
          // One line is enough, however many payments carry the wrong means.
          break;
        }
    if (ide.modelo == 65 && Falta(D(soma), vNF)) Erro("865-Rejeição: Total dos pagamentos menor que o total da nota");
    const double troco = D(pag.vTroco);
    // Payments of 100 for a total of 90 need change. A vTroco of 0 gives 866, 10 passes, and 5
    // leaves 95 and gives 869 below.
    if (!Difere(troco, 0) && Excede(D(soma), vNF))
      Erro("866-Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da nota");
    if (Excede(troco, 0) && Difere(D(soma) - troco, vNF)) Erro("869-Rejeição: Valor do troco incorreto");
  } else if (ide.finNFe == fnDevolucao) {
    // No break here: each payment with another means adds its own line. A return without any
    // payment entry passes.
    for (const TpagCollectionItem& p : pag)
      if (p.tPag != fpSemPagamento)
        Erro("871-Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento");
  }
}

}  // namespace fiscal::nfe
