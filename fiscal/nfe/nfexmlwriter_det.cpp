// Items (det): the product group with all its subgroups, and the frame of
// the item taxes.
#include "nfexmlwriter.h"

#include "nfexmlwriter_detail.h"

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/pcnconversao.h>

#include <cmath>

namespace fiscal::nfe {

using namespace detail;
using namespace dfe;

namespace {
// The placeholder does two jobs in GerarGrupoProd: it replaces an empty barcode, and it is the
// value the barcode check skips. Both uses have to compare against the same text, hence the shared
// constant.
constexpr const char* kSemGTIN = "SEM GTIN";
constexpr const char* kHomologacaoProd = "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
// Passed to the occurrence alerts of the item lists as their description, so an alert about too
// many entries speaks of the item number and not of the list.
constexpr const char* kNumeroItem = "Numero do item";
}  // namespace

// Builds one det node per item in model order, with the product group first and the taxes second.
// The run has side effects: GerarGrupoProd may rewrite fields of the item, and GerarGrupoImposto
// reaches the IS and IBSCBS builders, which set the flags read by GerarGrupoISTot and
// GerarGrupoIBSCBSTot. The totals therefore have to be built after this method has gone through
// the items.
std::vector<Node> TNFeXmlWriter::GerarGrupoDet() {
  std::vector<Node> out;
  for (int i = 0; i < NFe.Det.Count(); ++i) {
    const TDetCollectionItem& d = NFe.Det[i];
    Node det = CriarElemento("det");
    // The number comes from the model and not from the loop index, so the item at index 0 can
    // carry any nItem. Nothing here renumbers the items.
    det.setAttribute("nItem", std::to_string(d.Prod.nItem));
    det.appendChild(GerarGrupoProd(i));
    det.appendChild(GerarGrupoImposto(i));
    // Currency() is zero, so the returned-goods group appears only for a percentage above zero.
    if (d.pDevol > Currency()) det.appendChild(GerarImpostoDevol(i));
    det.appendChild(Campo(tcStr, "V01", "infAdProd", 1, 500, 0, d.infAdProd, "Informações adicionais do Produto"));
    det.appendChild(GerarObsItem(i));
    det.appendChild(Campo(tcDe2, "V01", "vItem", 1, 15, 0, d.vItem, "Valor total do Item"));
    det.appendChild(GerarGrupoDFeReferenciado(i));
    out.push_back(det);
  }
  // The limit is checked once after the loop and nothing is cut off: 990 items raise no alert,
  // while 991 items raise one and all 991 nodes are still returned. The list builders below follow
  // the same pattern.
  if (NFe.Det.Count() > 990) AlertaOcorrencias("H02", "nItem", kNumeroItem, 990);
  return out;
}

// Takes a mutable reference because it stores substitutes in the model itself: the barcode
// placeholder in cEAN and cEANTrib, and the test-environment text in xProd. Code that reads these
// fields after generation sees the replaced values, not what the caller had filled in.
Node TNFeXmlWriter::GerarGrupoProd(int i) {
  TProd& p = NFe.Det[i].Prod;
  // The empty barcode became "SEM GTIN" for documents after 1 December 2018.
  const bool semGtin = Desde(4.00) && std::floor(NFe.Ide.dEmi) > platform::sys::EncodeDate(2018, 12, 1);
  const bool v4 = Desde(4.00);
  // This has to come before the gtin call below, which writes whatever cEAN holds at that moment.
  // Blank trims first, so a barcode made of spaces is replaced as well.
  if (semGtin && Blank(p.cEAN)) p.cEAN = kSemGTIN;
  // Applies to the item whose own number is 1, wherever it stands in the list, and only for model
  // 65 in the test environment. The real description is overwritten in the model.
  if (p.nItem == 1 && NFe.Ide.tpAmb == taHomologacao && NFe.Ide.modelo == 65) p.xProd = kHomologacaoProd;

  // The order of the appends below is the order of the elements in the XML. The NF-e schema
  // defines prod as a sequence, so moving a line can make the document fail schema validation even
  // though the values stay the same.
  Node g = CriarElemento("prod");
  // Shared by the commercial and the tax barcode. It captures g by reference and appends to it
  // directly, so the place of each call decides the place of the element.
  auto gtin = [&](const char* id, const char* tag, const std::string& v, const char* d) {
    g.appendChild(Campo(tcStr, id, tag, 0, 14, 1, v, d));
    // An empty barcode and the placeholder are not GTINs and skip the check. For other values the
    // validator's own message is handed to Alerta, where the other checks in this file use a fixed
    // text.
    if (!v.empty() && v != kSemGTIN) Alerta(id, tag, d, ValidarGTINMensagem(v));
  };
  g.appendChild(Campo(tcStr, "I02", "cProd", 1, 60, 1, p.cProd, "Código do produto ou serviço"));
  gtin("I03", "cEAN", p.cEAN, "Código de Barra do Item");
  g.appendChild(Campo(tcStr, "I03a", "cBarra", 3, 30, 0, p.cBarra, "Código de Barras próprio ou de terceiros"));
  g.appendChild(Campo(tcStr, "I04", "xProd", 1, 120, 1, p.xProd, "Descrição do Produto ou Serviço"));
  // The sixth argument of Campo tells whether the field is required (1) or optional (0). NCM
  // becomes required with layout 2.00.
  g.appendChild(Campo(tcStr, "I05", "NCM", 2, 8, Desde(2.00) ? 1 : 0, p.NCM, "Código NCM"));
  AppendAll(g, GerarGrupoNVE(i));
  // Punctuation is removed before the length check: "28.038.00" becomes "2803800", which fits the
  // fixed length of 7. Both layout branches below use this cleaned value.
  const std::string cest = Digits(p.CEST);
  // In layout 4.00 the scale indicator and the manufacturer's CNPJ depend on CEST. Without a CEST
  // all three are left out, even when indEscala or CNPJFab is filled.
  if (v4 && !cest.empty()) {
    g.appendChild(Campo(tcStr, "I05c", "CEST", 7, 7, 1, cest, "Código Identificador da Substitução Tributária"));
    g.appendChild(Campo(tcStr, "I05d", "indEscala", 1, 1, 0, IndEscalaToStr(p.indEscala),
                        "Indicador de Escala de Produção"));
    g.appendChild(Campo(tcStr, "I05e", "CNPJFab", 14, 14, 0, p.CNPJFab, "CNPJ do Fabricante da Mercadoria"));
  }
  if (v4) {
    g.appendChild(Campo(tcStr, "I05f", "cBenef", 8, 10, 0, p.cBenef, "Código de Benefício Fiscal na UF aplicado ao item"));
    AppendAll(g, GerarGruposCredPresumido(i));
  } else {
    // Older layouts take CEST as a lone optional field, without the two companions written above.
    g.appendChild(Campo(tcStr, "I05w", "CEST", 7, 7, 0, cest, "Código Identificador da Substitução Tributária"));
  }
  // The "none" member of the enumeration is turned into empty text, so that the optional field has
  // no value instead of a code for "none".
  g.appendChild(Campo(tcStr, "I06", "tpCredPresIBSZFM", 1, 1, 0,
                      p.tpCredPresIBSZFM == tcpNenhum ? std::string() : TpCredPresIBSZFMToStr(p.tpCredPresIBSZFM),
                      "Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito presumido na ZFM"));
  g.appendChild(Campo(tcStr, "I06", "EXTIPI", 2, 3, 0, p.EXTIPI, "EX_TIPI"));
  g.appendChild(Campo(tcEsp, "I08", "CFOP", 4, 4, 1, Digits(p.CFOP), "CFOP"));
  g.appendChild(Campo(tcStr, "I09", "uCom", 1, 6, 1, p.uCom, "Unidade Comercial"));
  g.appendChild(Campo(tcDe4, "I10", "qCom", 0, 15, 1, p.qCom, "Quantidade Comercial"));
  // Both unit prices share this choice so that they keep the same precision: ten decimals from
  // layout 2.00 on, four before it. The quantities stay at four in every layout.
  const TOrviTipoCampo unitario = Desde(2.00) ? tcDe10 : tcDe4;
  g.appendChild(Campo(unitario, "I10a", "vUnCom", 0, 21, 1, p.vUnCom, "Valor Unitário de Comercialização"));
  g.appendChild(Campo(tcDe2, "I11", "vProd", 0, 15, 1, p.vProd, "Valor Total Bruto dos Produtos ou Serviços"));
  // The tax barcode gets its own substitute and is not copied from cEAN. An item with a valid cEAN
  // and a blank cEANTrib is written with the placeholder in the second field.
  if (semGtin && Blank(p.cEANTrib)) p.cEANTrib = kSemGTIN;
  gtin("I12", "cEANTrib", p.cEANTrib, "Código de Barra do Item Tributação");
  g.appendChild(Campo(tcStr, "I12a", "cBarraTrib", 3, 30, 0, p.cBarraTrib,
                      "Código de Barras próprio ou de terceiros (Tributação)"));
  g.appendChild(Campo(tcStr, "I13", "uTrib", 1, 6, 1, p.uTrib, "Unidade Tributável"));
  g.appendChild(Campo(tcDe4, "I14", "qTrib", 0, 15, 1, p.qTrib, "Quantidade Tributável"));
  g.appendChild(Campo(unitario, "I14a", "vUnTrib", 0, 21, 1, p.vUnTrib, "Valor unitário de Tributação"));
  g.appendChild(Campo(tcDe2, "I15", "vFrete", 0, 15, 0, p.vFrete, "Valor Total do Frete"));
  g.appendChild(Campo(tcDe2, "I16", "vSeg", 0, 15, 0, p.vSeg, "Valor Total do Seguro"));
  g.appendChild(Campo(tcDe2, "I17", "vDesc", 0, 15, 0, p.vDesc, "Valor do desconto"));
  g.appendChild(Campo(tcDe2, "I17a", "vOutro", 0, 15, 0, p.vOutro, "Outras Despesas Acessórias"));
  if (Desde(2.00))
    g.appendChild(Campo(tcStr, "I17b", "indTot", 1, 1, 1, IndicadorTotalToStr(p.IndTot), "Indicador de soma no total da NFe"));
  // The used-goods indicator is written only when it is yes. A "no" produces no element at all.
  if (v4 && p.indBemMovelUsado == tieSim)
    g.appendChild(Campo(tcStr, "I17c", "indBemMovelUsado", 1, 1, 1, IndicadorExToCodigo(p.indBemMovelUsado),
                        "Indicador de fornecimento de bem móvel usado"));
  AppendAll(g, GerarGrupoDI(i));
  AppendAll(g, GerarGrupoDetExport(i));
  g.appendChild(Campo(tcStr, "I30", "xPed", 1, 15, 0, p.xPed, "Pedido"));
  g.appendChild(Campo(tcStr, "I31", "nItemPed", 1, 6, 0, Digits(p.nItemPed), "Item do Pedido de Compra da DI – adição"));
  g.appendChild(Campo(tcStr, "I70", "nFCI", 36, 36, 0, p.nFCI, "Número de Controle da FCI"));
  // Batch data lives in rastro from layout 4.00 on. Before that, GerarGrupoMed writes the batch
  // number, quantity and dates inside med, so the two version tests must stay in step.
  if (v4) AppendAll(g, GerarGrupoRastro(i));
  // The vehicle and fuel builders return a single node, which is empty when the group does not
  // apply. The caller appends the result without testing it, unlike the list builders, whose
  // vectors go through AppendAll.
  g.appendChild(GerarGrupoVeicProd(i));
  AppendAll(g, GerarGrupoMed(i));
  AppendAll(g, GerarGrupoArma(i));
  g.appendChild(GerarGrupoComb(i));
  g.appendChild(Campo(tcStr, "L109", "nRECOPI", 20, 20, 0, p.nRECOPI, "Número do RECOPI"));
  // The field is optional, so the format check runs only when there is something to check.
  if (!Blank(p.nRECOPI) && !ValidarnRECOPI(p.nRECOPI))
    Alerta("L109", "nRECOPI", "Número do RECOPI", kConteudoInvalido);
  return g;
}

// Returns bare NVE elements with no wrapper, which is why the caller places them straight inside
// prod.
std::vector<Node> TNFeXmlWriter::GerarGrupoNVE(int i) {
  std::vector<Node> out;
  const auto& list = NFe.Det[i].Prod.NVE;
  const char* d = "Nomenclatura de Valor Aduaneiro e Estatística";
  for (const auto& n : list) {
    out.push_back(Campo(tcStr, "I05a", "NVE", 6, 6, 0, n.NVE, d));
    // The node is already in the list at this point. An invalid code raises an alert but still
    // goes into the XML, as with the other content checks in this file.
    if (!ValidarNVE(n.NVE)) Alerta("I05a", "NVE", d, kConteudoInvalido);
  }
  if (list.Count() > 8) AlertaOcorrencias("I05a", "NVE", kNumeroItem, 8);
  return out;
}

std::vector<Node> TNFeXmlWriter::GerarGrupoDI(int i) {
  std::vector<Node> out;
  const auto& list = NFe.Det[i].Prod.DI;
  // An index loop is needed here because GerarGrupoAdi finds its list again through the pair i, j.
  for (int j = 0; j < list.Count(); ++j) {
    const TDICollectionItem& di = list[j];
    Node g = CriarElemento("DI");
    g.appendChild(Campo(tcStr, "I19", "nDI", 1, 15, 1, di.nDi, "Numero do Documento de Importação DI/DSI/DA"));
    g.appendChild(Campo(tcDat, "I20", "dDI", 10, 10, 1, di.dDi, "Data de registro da DI/DSI/DA"));
    g.appendChild(Campo(tcStr, "I21", "xLocDesemb", 1, 60, 1, di.xLocDesemb, "Local de Desembaraço"));
    const char* dUF = "Sigla da UF onde ocorreu o Desembaraço Aduaneiro";
    g.appendChild(Campo(tcStr, "I22", "UFDesemb", 2, 2, 1, di.UFDesemb, dUF));
    if (!ValidarUF(di.UFDesemb)) Alerta("I22", "UFDesemb", dUF, kConteudoInvalido);
    g.appendChild(Campo(tcDat, "I23", "dDesemb", 10, 10, 1, di.dDesemb, "Data do Desembaraço Aduaneiro"));
    // The fields added in layout 3.00 belong between the clearance date and the exporter code, so
    // the helper appends to g in the middle of the sequence instead of returning a node of its
    // own.
    if (Desde(3.00)) DIImportacao(g, di);
    g.appendChild(Campo(tcStr, "I24", "cExportador", 1, 60, 1, di.cExportador, "Código do exportador"));
    AppendAll(g, GerarGrupoAdi(i, j));
    out.push_back(g);
  }
  if (list.Count() > 100) AlertaOcorrencias("I18", "DI", kNumeroItem, 100);
  return out;
}

// Appends to the DI node passed by the caller and creates no element itself. The caller tests the
// layout version, not this method.
void TNFeXmlWriter::DIImportacao(Node& g, const TDICollectionItem& di) {
  g.appendChild(Campo(tcStr, "I23a", "tpViaTransp", 2, 2, 1, TipoViaTranspToStr(di.tpViaTransp),
                      "Via de Transporte Internacional"));
  // The freight surcharge is required for sea transport and optional for every other route. With
  // tvMaritima a zero value is thus still a required field.
  g.appendChild(Campo(tcDe2, "I23b", "vAFRMM", 0, 15, di.tpViaTransp == tvMaritima ? 1 : 0, di.vAFRMM,
                      "Valor da AFRMM"));
  g.appendChild(Campo(tcStr, "I23c", "tpIntermedio", 1, 1, 1, TipoIntermedioToStr(di.tpIntermedio),
                      "Forma de Importação"));
  g.appendChild(AdicionarCampoCNPJCPF("I23d", "I23d1", di.CNPJ, false, true));
  g.appendChild(Campo(tcStr, "I23e", "UFTerceiro", 2, 2, 0, di.UFTerceiro, "Sigla da UF"));
  // The state of the third party is optional, so an empty one is not validated. UFDesemb in
  // GerarGrupoDI is required and is checked without such a test.
  if (!di.UFTerceiro.empty() && !ValidarUF(di.UFTerceiro))
    Alerta("I23e", "UFTerceiro", "Sigla da UF", kConteudoInvalido);
}

// Here i selects the item and j the import declaration inside it. Both must be valid indexes,
// since nothing is checked before the lists are accessed.
std::vector<Node> TNFeXmlWriter::GerarGrupoAdi(int i, int j) {
  std::vector<Node> out;
  const auto& list = NFe.Det[i].Prod.DI[j].adi;
  for (const auto& a : list) {
    Node g = CriarElemento("adi");
    g.appendChild(Campo(tcInt, "I26", "nAdicao", 1, 3, 0, a.nAdicao, "Numero da Adição"));
    g.appendChild(Campo(tcInt, "I27", "nSeqAdic", 1, 3, 1, a.nSeqAdi, "Numero seqüencial do item dentro da adição"));
    g.appendChild(Campo(tcStr, "I28", "cFabricante", 1, 60, 1, a.cFabricante, "Fabricante"));
    g.appendChild(Campo(tcDe2, "I29", "vDescDI", 0, 15, 0, a.vDescDI, "Valor do desconto do item da DI – adição"));
    g.appendChild(Campo(tcStr, "I29a", "nDraw", 9, 20, 0, a.nDraw, "Número do Drawback"));
    if (!Blank(a.nDraw) && !ValidarnDraw(a.nDraw)) Alerta("I29a", "nDraw", "Número do Drawback", kConteudoInvalido);
    out.push_back(g);
  }
  if (list.Count() > 999) AlertaOcorrencias("I25", "adi", kNumeroItem, 999);
  return out;
}

std::vector<Node> TNFeXmlWriter::GerarGrupoDetExport(int i) {
  std::vector<Node> out;
  const auto& list = NFe.Det[i].Prod.detExport;
  for (const auto& e : list) {
    Node g = CriarElemento("detExport");
    g.appendChild(Campo(tcStr, "I51", "nDraw", 9, 20, 0, e.nDraw, "Número do Drawback"));
    if (!Blank(e.nDraw) && !ValidarnDraw(e.nDraw)) Alerta("I51", "nDraw", "Número do Drawback", kConteudoInvalido);
    // Either value is enough to open the indirect export group, and then both go in as required
    // fields and both are validated. With only nRE filled, the access key is still written as
    // required and still checked.
    if (!e.nRE.empty() || !e.chNFe.empty()) {
      // The fields are added through ind after the child was attached to g. This relies on
      // addChild returning a handle to the node inside g rather than a detached copy.
      Node ind = g.addChild("exportInd");
      ind.appendChild(Campo(tcStr, "I53", "nRE", 12, 12, 1, e.nRE, "Número do Registro de Exportação"));
      if (!ValidarnRE(e.nRE)) Alerta("I53", "nRE", "Número do Registro de Exportação", kConteudoInvalido);
      const char* dCh = "Chave de acesso das NF-e referenciadas";
      ind.appendChild(Campo(tcEsp, "I54", "chNFe", 44, 44, 1, Digits(e.chNFe), dCh));
      if (!ValidarChave(e.chNFe)) Alerta("I54", "chNFe", dCh, kConteudoInvalido);
      ind.appendChild(Campo(tcDe4, "I55", "qExport", 0, 15, 1, e.qExport, "Qtde Exportada"));
    }
    out.push_back(g);
  }
  if (list.Count() > 500) AlertaOcorrencias("I50", "detExport", kNumeroItem, 500);
  return out;
}

// Called for layout 4.00 and later only; the version test is in GerarGrupoProd. The number,
// quantity and both dates of the batch are required, while the aggregation code may be missing.
std::vector<Node> TNFeXmlWriter::GerarGrupoRastro(int i) {
  std::vector<Node> out;
  const auto& list = NFe.Det[i].Prod.rastro;
  for (const auto& r : list) {
    Node g = CriarElemento("rastro");
    g.appendChild(Campo(tcStr, "I81", "nLote", 1, 20, 1, r.nLote, "Número do Lote do medicamento"));
    g.appendChild(Campo(tcDe3, "I82", "qLote", 0, 11, 1, r.qLote, "Quantidade de produto no Lote do medicamento"));
    g.appendChild(Campo(tcDat, "I83", "dFab", 10, 10, 1, r.dFab, "Data de fabricação"));
    g.appendChild(Campo(tcDat, "I84", "dVal", 10, 10, 1, r.dVal, "Data de validade"));
    g.appendChild(Campo(tcStr, "I85", "cAgreg", 1, 20, 0, r.cAgreg, "Código de Agregação"));
    out.push_back(g);
  }
  if (list.Count() > 500) AlertaOcorrencias("I80", "rastro", kNumeroItem, 500);
  return out;
}

Node TNFeXmlWriter::GerarGrupoVeicProd(int i) {
  const TveicProd& v = NFe.Det[i].Prod.veicProd;
  // The chassis number decides whether the item is a vehicle. When it is blank the whole group is
  // dropped, whatever the other vehicle fields contain.
  if (Blank(v.chassi)) return Node();
  Node g = CriarElemento("veicProd");
  g.appendChild(Campo(tcStr, "J02", "tpOp", 1, 1, 1, TipoOperacaoToStr(v.tpOP), "Tipo da operação"));
  g.appendChild(Campo(tcStr, "J03", "chassi", 17, 17, 1, v.chassi, "Número do chassi"));
  g.appendChild(Campo(tcStr, "J04", "cCor", 1, 4, 1, v.cCor, "Cor do Veículo"));
  g.appendChild(Campo(tcStr, "J05", "xCor", 1, 40, 1, v.xCor, "Descrição da Cor"));
  g.appendChild(Campo(tcStr, "J06", "pot", 1, 4, 1, v.pot, "Potência Motor"));
  // Same field and same source value, but the element is named differently before layout 2.00. J13
  // below changes its tag in the same way.
  g.appendChild(Campo(tcStr, "J07", Desde(2.00) ? "cilin" : "CM3", 4, 4, 1, v.Cilin, "Cilindradas"));
  g.appendChild(Campo(tcStr, "J08", "pesoL", 0, 9, 1, v.pesoL, "Peso Líquido (em kg)"));
  g.appendChild(Campo(tcStr, "J09", "pesoB", 0, 9, 1, v.pesoB, "Peso Bruto (em kg)"));
  g.appendChild(Campo(tcStr, "J10", "nSerie", 0, 9, 1, v.nSerie, "Número de série"));
  g.appendChild(Campo(tcStr, "J11", "tpComb", 1, 2, 1, v.tpComb, "Tipo de combustível"));
  g.appendChild(Campo(tcStr, "J12", "nMotor", 0, 21, 1, v.nMotor, "Número de Motor"));
  g.appendChild(Campo(tcStr, "J13", Desde(2.00) ? "CMT" : "CMKG", 9, 9, 1, v.CMT, "Capacidade Máxima de Tração"));
  g.appendChild(Campo(tcStr, "J14", "dist", 0, 4, 1, v.dist, "Distância entre os eixos"));
  g.appendChild(Campo(tcInt, "J16", "anoMod", 0, 4, 1, v.anoMod, "Ano do Modelo de Fabricação"));
  g.appendChild(Campo(tcInt, "J17", "anoFab", 0, 4, 1, v.anoFab, "Ano de Fabricação"));
  g.appendChild(Campo(tcStr, "J18", "tpPint", 0, 1, 1, v.tpPint, "Tipo de Pintura"));
  g.appendChild(Campo(tcInt, "J19", "tpVeic", 0, 2, 1, v.tpVeic, "Tipo de Veículo"));
  g.appendChild(Campo(tcInt, "J20", "espVeic", 0, 1, 1, v.espVeic, "Espécie de veículo"));
  g.appendChild(Campo(tcStr, "J21", "VIN", 0, 1, 1, v.VIN, "Condição do VIN"));
  g.appendChild(Campo(tcStr, "J22", "condVeic", 0, 1, 1, CondicaoVeiculoToStr(v.condVeic), "Condições do Veículo"));
  g.appendChild(Campo(tcStr, "J23", "cMod", 0, 6, 1, v.cMod, "Modelo do Veículo"));
  // Colour code, seating and restriction entered the group with layout 2.00, at the end of the
  // sequence.
  if (Desde(2.00)) {
    g.appendChild(Campo(tcStr, "J24", "cCorDENATRAN", 0, 2, 1, v.cCorDENATRAN, "Código da Cor DENATRAN"));
    g.appendChild(Campo(tcInt, "J25", "lota", 1, 3, 1, v.lota, "Indicador de lotação"));
    g.appendChild(Campo(tcInt, "J26", "tpRest", 1, 1, 1, v.tpRest, "Restrição"));
  }
  return g;
}

std::vector<Node> TNFeXmlWriter::GerarGrupoMed(int i) {
  std::vector<Node> out;
  const auto& list = NFe.Det[i].Prod.med;
  for (const auto& m : list) {
    Node g = CriarElemento("med");
    // From layout 4.00 on, a medicine is described by its ANVISA code and an optional exemption
    // reason. The batch fields of the other branch move to rastro. The maximum consumer price is
    // common to both.
    if (Desde(4.00)) {
      g.appendChild(Campo(tcStr, "K01a", "cProdANVISA", 6, 13, 1, m.cProdANVISA, "Código de Produto da ANVISA"));
      g.appendChild(Campo(tcStr, "K01b", "xMotivoIsencao", 1, 255, 0, m.xMotivoIsencao, "Motivo da isenção da ANVISA"));
    } else {
      g.appendChild(Campo(tcStr, "K02", "nLote", 1, 20, 1, m.nLote, "Número do Lote do medicamento"));
      g.appendChild(Campo(tcDe3, "K03", "qLote", 0, 11, 1, m.qLote, "Quantidade de produto no Lote do medicamento"));
      g.appendChild(Campo(tcDat, "K04", "dFab", 10, 10, 1, m.dFab, "Data de fabricação"));
      g.appendChild(Campo(tcDat, "K05", "dVal", 10, 10, 1, m.dVal, "Data de validade"));
    }
    g.appendChild(Campo(tcDe2, "K06", "vPMC", 0, 15, 1, m.vPMC, "Preço Máximo ao Consumidor"));
    out.push_back(g);
  }
  // The permitted count changes with the layout: two entries raise an alert in 4.00, but are
  // accepted in 3.10, where the limit is 500.
  const int limite = Desde(4.00) ? 1 : 500;
  if (list.Count() > limite) AlertaOcorrencias("K01", "med", kNumeroItem, limite);
  return out;
}

std::vector<Node> TNFeXmlWriter::GerarGrupoArma(int i) {
  std::vector<Node> out;
  const auto& list = NFe.Det[i].Prod.arma;
  for (const auto& a : list) {
    Node g = CriarElemento("arma");
    g.appendChild(Campo(tcStr, "L02", "tpArma", 1, 1, 1, TipoArmaToStr(a.tpArma), "Indicador do tipo de arma de fogo"));
    g.appendChild(Campo(tcStr, "L03", "nSerie", 1, 15, 1, a.nSerie, "Número de série"));
    g.appendChild(Campo(tcStr, "L04", "nCano", 1, 15, 1, a.nCano, "Numero de série do cano"));
    g.appendChild(Campo(tcStr, "L05", "descr", 1, 256, 1, a.descr, "Descrição completa"));
    out.push_back(g);
  }
  if (list.Count() > 500) AlertaOcorrencias("L01", "arma", kNumeroItem, 500);
  return out;
}

// Assembles the fuel group from the item's comb data and delegates its subgroups to the builders
// below. Which of them run depends on the layout and, before 2.00, on the ICMS amounts.
Node TNFeXmlWriter::GerarGrupoComb(int i) {
  const TComb& c = NFe.Det[i].Prod.comb;
  // A product code below 1 means the item is not fuel, and no other fuel field is looked at.
  if (c.cProdANP < 1) return Node();
  Node g = CriarElemento("comb");
  g.appendChild(Campo(tcInt, "L102", "cProdANP", 9, 9, 1, c.cProdANP, "Código do produto ANP"));
  if (!Desde(4.00))
    g.appendChild(Campo(tcDe4, "L102a", "pMixGN", 0, 6, 0, c.pMixGN, "Percentual de Gás Natural"));
  else
    g.appendChild(Campo(tcStr, "LA03", "descANP", 2, 95, 1, c.descANP, "Descrição do produto conforme ANP"));
  // The breakdown by share is tied to this one product code. For other codes these fields are
  // skipped even when the model has them filled.
  if (Desde(4.00) && c.cProdANP == 210203001) {
    // A share of exactly 100 is written with two decimals and may be left
    // out; any other share is required with four.
    auto glp = [&](const char* id, const char* tag, Currency v, const char* d) {
      // A share of 100 uses tcDe2 with flag 0, while 60 and 40 use tcDe4 with flag 1. A share of 0
      // also falls in the second case, so it remains a required field with four decimals.
      bool cem = v == Currency(100);
      g.appendChild(Campo(cem ? tcDe2 : tcDe4, id, tag, 1, 7, cem ? 0 : 1, v, d));
    };
    glp("LA03a", "pGLP", c.pGLP, "Percentual do GLP derivado do petróleo no produto GLP");
    glp("LA03b", "pGNn", c.pGNn, "Percentual de Gás Natural Nacional – GLGNn para o produto GLP");
    glp("LA03c", "pGNi", c.pGNi, "Percentual de Gás Natural Importado – GLGNi para o produto GLP");
    g.appendChild(Campo(tcDe2, "LA03d", "vPart", 1, 15, 0, c.vPart, "Valor de partida"));
  }
  if (!Blank(c.CODIF))
    g.appendChild(Campo(tcEsp, "L103", "CODIF", 0, 21, 1, c.CODIF, "Código de autorização / registro do CODIF"));
  // Tested for difference from zero, so a negative quantity also gets written.
  if (c.qTemp != Currency())
    g.appendChild(Campo(tcDe4, "L104", "qTemp", 1, 16, 1, c.qTemp,
                        "Quantidade de combustível faturada à temperatura ambiente."));
  const Currency zero;
  // True as soon as one of eight ICMS amounts is above zero, across the own, interstate and
  // consumption data. It matters only for layouts before 2.00, as the test below shows.
  const bool icmsComb = c.ICMS.vBCICMS > zero || c.ICMS.vICMS > zero || c.ICMS.vBCICMSST > zero ||
                        c.ICMS.vICMSST > zero || c.ICMSInter.vBCICMSSTDest > zero ||
                        c.ICMSInter.vICMSSTDest > zero || c.ICMSCons.vBCICMSSTCons > zero ||
                        c.ICMSCons.vICMSSTCons > zero;
  // From 2.00 on this branch is always taken and the ICMS subgroups are never written. In an older
  // layout, a vICMS of 12.50 leads to the other branch, where the consumption state is no longer
  // written directly under comb but inside ICMSCons.
  if (Desde(2.00) || !icmsComb) {
    g.appendChild(Campo(tcStr, "L120", "UFCons", 2, 2, 1, c.UFcons, "Sigla da UF de consumo"));
    if (!ValidarUF(c.UFcons)) Alerta("L120", "UFCons", "Sigla da UF de consumo", kConteudoInvalido);
    g.appendChild(GerarGrupoCIDE(i));
    // A nozzle number above zero marks that pump readings exist. GerarGrupoEncerrante does not
    // repeat the test, so it must stay here.
    if (c.encerrante.nBico > 0) g.appendChild(GerarGrupoEncerrante(i));
    g.appendChild(Campo(tcDe4, "LA17", "pBio", 1, 7, 0, c.pBio, "Percentual do índice de mistura do Biodiesel"));
    AppendAll(g, GerarGrupoOrigComb(i));
  } else {
    g.appendChild(GerarGrupoCIDE(i));
    g.appendChild(GerarGrupoICMSComb(i));
    g.appendChild(GerarGrupoICMSInter(i));
    g.appendChild(GerarGrupoICMSCons(i));
  }
  return g;
}

Node TNFeXmlWriter::GerarGrupoCIDE(int i) {
  const TCIDE& c = NFe.Det[i].Prod.comb.CIDE;
  const Currency zero;
  // One positive amount is enough to write the group, and then all three fields are required. With
  // none, the empty node tells the caller that there is no CIDE.
  if (!(c.qBCProd > zero || c.vAliqProd > zero || c.vCIDE > zero)) return Node();
  Node g = CriarElemento("CIDE");
  g.appendChild(Campo(tcDe4, "L106", "qBCProd", 1, 16, 1, c.qBCProd, "BC da CIDE"));
  g.appendChild(Campo(tcDe4, "L107", "vAliqProd", 1, 15, 1, c.vAliqProd, "Valor da alíquota (em reais)"));
  g.appendChild(Campo(tcDe2, "L108", "vCIDE", 1, 15, 1, c.vCIDE, "Valor da CIDE"));
  return g;
}

// Layouts before 2.00 only.
Node TNFeXmlWriter::GerarGrupoICMSComb(int i) {
  // Unlike its two sibling groups, this one has no empty case: once the caller picks the ICMS
  // branch it is written, even if the only positive amount belongs to ICMSInter or ICMSCons.
  const TICMSComb& c = NFe.Det[i].Prod.comb.ICMS;
  Node g = CriarElemento("ICMSComb");
  g.appendChild(Campo(tcDe2, "L110", "vBCICMS", 1, 15, 1, c.vBCICMS, "BC do ICMS"));
  g.appendChild(Campo(tcDe2, "L111", "vICMS", 1, 15, 1, c.vICMS, "Valor do ICMS"));
  g.appendChild(Campo(tcDe2, "L112", "vBCICMSST", 1, 15, 1, c.vBCICMSST, "BC do ICMS ST retido"));
  g.appendChild(Campo(tcDe2, "L113", "vICMSST", 1, 15, 1, c.vICMSST, "Valor do ICMS Substituição Tributaria"));
  return g;
}

Node TNFeXmlWriter::GerarGrupoICMSInter(int i) {
  const TICMSInter& c = NFe.Det[i].Prod.comb.ICMSInter;
  const Currency zero;
  if (!(c.vBCICMSSTDest > zero || c.vICMSSTDest > zero)) return Node();
  Node g = CriarElemento("ICMSInter");
  g.appendChild(Campo(tcDe2, "L115", "vBCICMSSTDest", 1, 15, 1, c.vBCICMSSTDest, "BC do ICMS ST da UF de destino"));
  g.appendChild(Campo(tcDe2, "L116", "vICMSSTDest", 1, 15, 1, c.vICMSSTDest,
                      "Valor do ICMS Substituição Tributaria da UF de Destino"));
  return g;
}

Node TNFeXmlWriter::GerarGrupoICMSCons(int i) {
  const TICMSCons& c = NFe.Det[i].Prod.comb.ICMSCons;
  const Currency zero;
  // A filled consumption state is enough to write the group with zero amounts, because in this
  // branch no other element carries that state.
  if (!(c.vBCICMSSTCons > zero || c.vICMSSTCons > zero || !Blank(c.UFcons))) return Node();
  Node g = CriarElemento("ICMSCons");
  g.appendChild(Campo(tcDe2, "L118", "vBCICMSSTCons", 1, 15, 1, c.vBCICMSSTCons, "Valor do ICMS ST da UF de consumo"));
  g.appendChild(Campo(tcDe2, "L119", "vICMSSTCons", 1, 15, 1, c.vICMSSTCons,
                      "Valor do ICMS Substituição Tributaria da UF de Consumo"));
  g.appendChild(Campo(tcStr, "L120", "UFCons", 2, 2, 1, c.UFcons, "Sigla da UF de consumo"));
  if (!ValidarUF(c.UFcons)) Alerta("L120", "UFCons", "Sigla da UF de consumo", kConteudoInvalido);
  return g;
}

Node TNFeXmlWriter::GerarGrupoEncerrante(int i) {
  const Tencerrante& e = NFe.Det[i].Prod.comb.encerrante;
  Node g = CriarElemento("encerrante");
  g.appendChild(Campo(tcInt, "LA12", "nBico", 1, 3, 1, e.nBico, "Número de identificação do bico"));
  g.appendChild(Campo(tcInt, "LA13", "nBomba", 1, 3, 0, e.nBomba, "Número de identificação da bomba"));
  g.appendChild(Campo(tcInt, "LA14", "nTanque", 1, 3, 1, e.nTanque, "Número de identificação do tanque"));
  g.appendChild(Campo(tcDe3, "LA15", "vEncIni", 1, 15, 1, e.vEncIni, "Valor do Encerrante no início do abastecimento"));
  g.appendChild(Campo(tcDe3, "LA16", "vEncFin", 1, 15, 1, e.vEncFin, "Valor do Encerrante no final do abastecimento"));
  return g;
}

std::vector<Node> TNFeXmlWriter::GerarGrupoOrigComb(int i) {
  std::vector<Node> out;
  const auto& list = NFe.Det[i].Prod.comb.origComb;
  for (const auto& o : list) {
    Node g = CriarElemento("origComb");
    // These three fields are passed without a description, and the occurrence alert below likewise
    // gets an empty one.
    g.appendChild(Campo(tcStr, "LA19", "indImport", 1, 1, 1, indImportToStr(o.indImport)));
    g.appendChild(Campo(tcInt, "LA20", "cUFOrig", 2, 2, 1, o.cUFOrig));
    g.appendChild(Campo(tcDe4, "LA21", "pOrig", 1, 7, 1, o.pOrig));
    out.push_back(g);
  }
  if (list.Count() > 30) AlertaOcorrencias("LA18", "origComb", "", 30);
  return out;
}

// Chooses which tax groups an item gets. The classic taxes depend on the purpose of the document,
// while IS and IBSCBS are attempted for every item and decide for themselves whether they apply.
Node TNFeXmlWriter::GerarGrupoImposto(int i) {
  const TDetCollectionItem& d = NFe.Det[i];
  const TImposto& imp = d.Imposto;
  Node g = CriarElemento("imposto");
  g.appendChild(Campo(tcDe2, "M02", "vTotTrib", 1, 15, 0, imp.vTotTrib, "Valor Aproximado Total de Tributos"));
  const TIde& ide = NFe.Ide;
  // A document of any other purpose than credit or debit has the classic taxes. A credit or debit
  // one has them only when tpNFCredito is tcRetorno. The government purchase test applies to both
  // cases: with togRecebimentoPag the classic groups are left out regardless of the purpose.
  bool classicos = ((ide.finNFe != fnCredito && ide.finNFe != fnDebito) || ide.tpNFCredito == tcRetorno) &&
                   ide.gCompraGov.tpOperGov != togRecebimentoPag;
  if (classicos) {
    // An item is taxed either as a service (ISSQN) or as goods (ICMS and II), never both. From
    // layout 3.10 on, a filled service list code marks a service even if the ISSQN situation is
    // empty.
    bool servico = imp.ISSQN.cSitTrib != ISSQNcSitTribVazio || (Desde(3.10) && !imp.ISSQN.cListServ.empty());
    if (servico) {
      // IPI may accompany a service from layout 3.00 on and has to come before ISSQN. For goods it
      // follows ICMS in every layout.
      if (Desde(3.00)) g.appendChild(GerarGrupoIPI(i));
      g.appendChild(GerarGrupoISSQN(i));
    } else {
      g.appendChild(GerarGrupoICMS(i));
      g.appendChild(GerarGrupoIPI(i));
      g.appendChild(GerarGrupoII(i));
    }
    g.appendChild(GerarGrupoPIS(i));
    g.appendChild(GerarGrupoPISST(i));
    g.appendChild(GerarGrupoCOFINS(i));
    g.appendChild(GerarGrupoCOFINSST(i));
    // The destination state group depends on the sharing percentage alone. Amounts in ICMSUFDest
    // without that percentage are not written.
    if (imp.ICMSUFDest.pICMSInterPart > Currency()) g.appendChild(GerarGrupoICMSUFDest(i));
  }
  // These calls stand outside the test above on purpose of the layout: a document without the
  // classic taxes can still carry IS and IBSCBS. They also set the flags for the totals.
  g.appendChild(GerarGrupoIS(i));
  g.appendChild(GerarGrupoIBSCBS(i));
  return g;
}

}  // namespace fiscal::nfe
