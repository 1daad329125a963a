// Documents per unloading municipality, insurance, predominant product,
// totals, seals, authorised downloaders, additional data and the technical
// responsible.
#include "mdfexmlwriter.h"

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/pcnconversao.h>
#include <platform/util/text.h>

namespace fiscal::mdfe {

using namespace fiscal::dfe;
using platform::util::OnlyNumbers;
using platform::util::Trim;

namespace {
constexpr const char* kConteudoInvalido = "Conteúdo inválido";
constexpr const char* kChaveMDFeTransp = "Chave de acesso do MDF-e transportado";
}  // namespace

// An empty key raises no alert here; the callers have already passed it to Campo as a required
// field of 44 characters. Pass digits only, as the callers do after OnlyNumbers.
void TMDFeXmlWriter::ValidarChaveDoc(const std::string& digitos, const char* tag, const char* descricao) {
  if (!digitos.empty() && !ValidarChave(digitos)) AdicionarAlerta("#049", tag, descricao, kConteudoInvalido);
}

// Serves the seals of transport units and of cargo units, which differ in the tag and the two ids:
// idLimite labels the count alert, idCampo the seal number. The overload without parameters writes
// the seals of the whole manifest.
void TMDFeXmlWriter::GerarLacres(Node& g, const TlacresCollection& lista, const char* tag, const char* idLimite,
                                 const char* idCampo) {
  for (const auto& l : lista) {
    Node n = g.addChild(tag);
    n.appendChild(Campo(tcStr, idCampo, "nLacre", 1, 20, 1, l.nLacre, "Número dos Lacres"));
  }
  // The limit is inclusive and counts one list at a time: 990 seals pass, 991 give one alert and
  // are still all written.
  if (lista.Count() > 990) AlertaOcorrencias(idLimite, tag, 990);
}

// Writes the nested units of one document straight into its node: each transport unit holds its
// seals, then its cargo units with their own seals, then the prorated quantity. An empty list adds
// nothing, so callers need no test.
void TMDFeXmlWriter::GerarUnidadesTransporte(Node& g, const TinfUnidTranspCTeCollection& lista) {
  for (const auto& u : lista) {
    // addChild attaches the node at once and returns a handle to it, so what is appended to n
    // afterwards lands inside g.
    Node n = g.addChild("infUnidTransp");
    n.appendChild(Campo(tcStr, "#052", "tpUnidTransp", 1, 1, 1, UnidTranspToStr(u.tpUnidTransp),
                        "Tipo de Unidade de Transporte"));
    n.appendChild(Campo(tcStr, "#053", "idUnidTransp", 1, 20, 1, u.idUnidTransp, "Identificação da Unidade de Transporte"));
    GerarLacres(n, u.lacUnidTransp, "lacUnidTransp", "#054", "#055");
    for (const auto& c : u.infUnidCarga) {
      Node k = n.addChild("infUnidCarga");
      k.appendChild(Campo(tcStr, "#057", "tpUnidCarga", 1, 1, 1, UnidCargaToStr(c.tpUnidCarga), "Tipo de Unidade de Carga"));
      k.appendChild(Campo(tcStr, "#058", "idUnidCarga", 1, 20, 1, c.idUnidCarga, "Identificação da Unidade de Carga"));
      GerarLacres(k, c.lacUnidCarga, "lacUnidCarga", "#059", "#060");
      // The prorated quantity is required for a cargo unit (occurrence 1) but optional for the
      // transport unit below (occurrence 0).
      k.appendChild(Campo(tcDe2, "#061", "qtdRat", 1, 5, 1, c.qtdRat, "Quantidade Rateada"));
    }
    if (u.infUnidCarga.Count() > 990) AlertaOcorrencias("#056", "infUnidCarga", 990);
    n.appendChild(Campo(tcDe2, "#062", "qtdRat", 1, 5, 0, u.qtdRat, "Quantidade Rateada"));
  }
  if (lista.Count() > 990) AlertaOcorrencias("#89", "infUnidTransp", 990);
}

void TMDFeXmlWriter::GerarPerigosos(Node& g, const TPeriCTeCollection& lista) {
  // Layout 1.00 gets neither the group nor its count alert, so callers can call this for both
  // layouts.
  if (!V300()) return;
  for (const auto& p : lista) {
    Node n = g.addChild("peri");
    n.appendChild(Campo(tcStr, "#90", "nONU", 1, 15, 1, p.nONU, "Número ONU/UN"));
    n.appendChild(Campo(tcStr, "#91", "xNomeAE", 1, 150, 0, p.xNomeAE, "Nome apropriado para embarque do produto"));
    n.appendChild(Campo(tcStr, "#92", "xClaRisco", 1, 40, 0, p.xClaRisco, "Classe e Risco secundário"));
    n.appendChild(Campo(tcStr, "#93", "grEmb", 1, 6, 0, p.grEmb, "Grupo de Embalagem"));
    n.appendChild(Campo(tcStr, "#94", "qTotProd", 1, 20, 1, p.qTotProd, "Quantidade total por produto"));
    n.appendChild(Campo(tcStr, "#95", "qVolTipo", 1, 60, 0, p.qVolTipo, "Quantidade e tipo de volumes"));
  }
  if (lista.Count() > 990) AlertaOcorrencias("#89", "peri", 990);
}

// The infDoc element is created even when there are no unloading municipalities, in which case it
// stays empty.
Node TMDFeXmlWriter::GerarInfDoc() {
  Node g = CriarElemento("infDoc");
  for (const auto& m : MDFe.infDoc.infMunDescarga) g.appendChild(GerarInfMunDescarga(m));
  if (MDFe.infDoc.infMunDescarga.Count() > 1000) AlertaOcorrencias("#045", "infMunDescarga", 1000);
  return g;
}

// Writes one unloading municipality and picks its document lists by issuer type: a carrier gets
// infCTe and infCT, own cargo and globalised CT-e get infNFe and infNF. Lists that do not match
// the type are skipped without an alert, even if filled.
Node TMDFeXmlWriter::GerarInfMunDescarga(const TinfMunDescargaCollectionItem& m) {
  const TIde& ide = MDFe.Ide;
  Node g = CriarElemento("infMunDescarga");
  g.appendChild(Campo(tcInt, "#046", "cMunDescarga", 7, 7, 1, m.cMunDescarga, "Código IBGE do município"));
  if (!ValidarMunicipio(m.cMunDescarga))
    AdicionarAlerta("#045", "cMunDescarga", "Código IBGE do município", kConteudoInvalido);
  g.appendChild(Campo(tcStr, "#046", "xMunDescarga", 2, 60, 1, m.xMunDescarga, "Nome do município"));
  // Loading to be declared later means the fiscal documents are not known yet, so this flag
  // suppresses both issuer-type branches. The municipality itself is still written.
  const bool posterior = ide.indCarregaPosterior == tiSim;
  if (ide.tpEmit == teTransportadora && !posterior) {
    for (const auto& c : m.infCTe) {
      Node n = g.addChild("infCTe");
      // Reducing the key to digits lets the model hold it with a prefix or separators: "CTe"
      // followed by 44 digits becomes the 44 digits. The same text is then written and validated.
      const std::string ch = OnlyNumbers(c.chCTe);
      n.appendChild(Campo(tcEsp, "#049", "chCTe", 44, 44, 1, ch, "Chave de acesso do CT-e referenciado"));
      ValidarChaveDoc(ch, "chCTe", "Chave de acesso do CT-e referenciado");
      n.appendChild(Campo(tcStr, "#050", "SegCodBarra", 36, 36, 0, c.SegCodBarra, "Segundo código de barras"));
      if (V300()) n.appendChild(Campo(tcStr, "#050", "indReentrega", 1, 1, 0, c.indReentrega, "Indicador de reentrega"));
      GerarUnidadesTransporte(n, c.infUnidTransp);
      GerarPerigosos(n, c.peri);
      // The groups in this block belong to layout 3.00. They come after the dangerous goods, and
      // that order must be kept.
      if (V300()) {
        const auto& e = c.infEntregaParcial;
        // Partial delivery is written for the air modal when at least one quantity is filled. Both
        // fields are then required, so a total of 10 with a partial of 0 still produces both
        // elements.
        if (ide.modal == moAereo && (e.qtdTotal != 0 || e.qtdParcial != 0)) {
          Node p = n.addChild("infEntregaParcial");
          p.appendChild(Campo(tcDe4, "#97", "qtdTotal", 1, 15, 1, e.qtdTotal, "Quantidade Total"));
          p.appendChild(Campo(tcDe4, "#98", "qtdParcial", 1, 15, 1, e.qtdParcial, "Quantidade Parcial"));
        }
        // The element carries the fixed value "1" and is present only for "yes".
        if (c.indPrestacaoParcial == tieSim) n.appendChild(Campo(tcStr, "#", "indPrestacaoParcial", 1, 1, 0, "1"));
        for (const auto& pp : c.infNFePrestParcial) {
          Node p = n.addChild("infNFePrestParcial");
          p.appendChild(Campo(tcStr, "#060", "chNFe", 44, 44, 1, pp.chNFe, "Chave do DFe"));
        }
        if (c.infNFePrestParcial.Count() > 990) AlertaOcorrencias("#059", "infNFePrestParcial", 990);
      }
    }
    // The limit applies to each municipality: two of them with 15000 CT-e each raise no alert.
    if (m.infCTe.Count() > 20000) AlertaOcorrencias("#048", "infCTe", 20000);
    // These documents have no access key, so they are identified by number, series, subseries and
    // date. They take transport units but no dangerous goods group.
    for (const auto& c : m.infCT) {
      Node n = g.addChild("infCT");
      n.appendChild(Campo(tcStr, "#052", "nCT", 1, 20, 1, c.nCT, "Número do CT"));
      n.appendChild(Campo(tcInt, "#053", "serie", 1, 3, 1, c.serie, "Série do Documento Fiscal"));
      n.appendChild(Campo(tcInt, "#054", "subser", 1, 2, 1, c.subser, "Subsérie do CT"));
      n.appendChild(Campo(tcDat, "#055", "dEmi", 10, 10, 1, c.dEmi, "Data de emissão"));
      n.appendChild(Campo(tcDe2, "#056", "vCarga", 1, 15, 1, c.vCarga, "Valor do documento"));
      GerarUnidadesTransporte(n, c.infUnidTransp);
    }
    if (m.infCT.Count() > 10000) AlertaOcorrencias("#048", "infCT", 10000);
  } else if ((ide.tpEmit == teTranspCargaPropria || ide.tpEmit == teTranspCTeGlobalizado) && !posterior) {
    // Invoices follow the same pattern as the CT-e above: key reduced to digits, key check,
    // optional second barcode, units, then dangerous goods.
    for (const auto& d : m.infNFe) {
      Node n = g.addChild("infNFe");
      const std::string ch = OnlyNumbers(d.chNFe);
      n.appendChild(Campo(tcEsp, "#049", "chNFe", 44, 44, 1, ch, "Chave de acesso das NF-e referenciadas"));
      ValidarChaveDoc(ch, "chNFe", "Chave de acesso das NF-e referenciadas");
      n.appendChild(Campo(tcStr, "#050", "SegCodBarra", 36, 36, 0, d.SegCodBarra, "Segundo código de barras"));
      if (V300()) n.appendChild(Campo(tcStr, "#050", "indReentrega", 1, 1, 0, d.indReentrega, "Indicador de reentrega"));
      GerarUnidadesTransporte(n, d.infUnidTransp);
      GerarPerigosos(n, d.peri);
    }
    if (m.infNFe.Count() > 20000) AlertaOcorrencias("#048", "infNFe", 20000);
    // Invoices without an access key are identified by the issuer's CNPJ, state, number, series
    // and date.
    for (const auto& d : m.infNF) {
      Node n = g.addChild("infNF");
      n.appendChild(Campo(tcStr, "#061", "CNPJ", 14, 14, 1, d.CNPJ, "CNPJ(MF)"));
      n.appendChild(Campo(tcStr, "#062", "UF", 2, 2, 1, d.UF, "Sigla da UF"));
      // The number goes out as text, limited by characters and not padded: 123 is written as
      // "123".
      n.appendChild(Campo(tcStr, "#063", "nNF", 1, 20, 1, std::to_string(d.nNF), "Numero do Documento Fiscal"));
      n.appendChild(Campo(tcInt, "#064", "serie", 1, 3, 1, d.serie, "Série do Documento Fiscal"));
      n.appendChild(Campo(tcDat, "#065", "dEmi", 10, 10, 1, d.dEmi, "Data de emissão"));
      n.appendChild(Campo(tcDe2, "#066", "vNF", 1, 15, 1, d.vNF, "Valor do documento"));
      n.appendChild(Campo(tcInt, "#067", "PIN", 2, 9, 0, d.PIN, "PIN SUFRAMA"));
      GerarUnidadesTransporte(n, d.infUnidTransp);
    }
    if (m.infNF.Count() > 10000) AlertaOcorrencias("#048", "infNF", 10000);
  }
  // This test stands apart from the issuer branches, so on the waterway modal transported
  // manifests are written for every issuer type, and also when loading is declared later.
  if (ide.modal == moAquaviario) {
    for (const auto& d : m.infMDFeTransp) {
      Node n = g.addChild("infMDFeTransp");
      const std::string ch = OnlyNumbers(d.chMDFe);
      n.appendChild(Campo(tcEsp, "#049", "chMDFe", 44, 44, 1, ch, kChaveMDFeTransp));
      ValidarChaveDoc(ch, "chMDFe", kChaveMDFeTransp);
      if (V300()) n.appendChild(Campo(tcStr, "#050", "indReentrega", 1, 1, 0, d.indReentrega, "Indicador de reentrega"));
      GerarUnidadesTransporte(n, d.infUnidTransp);
      GerarPerigosos(n, d.peri);
    }
    if (m.infMDFeTransp.Count() > 20000) AlertaOcorrencias("#048", "infMDFeTransp", 20000);
  }
  return g;
}

// Returns one seg element per policy for the caller to attach in order; no insurance in the model
// gives an empty list. GerarInfMDFe calls it for layout 3.00 alone.
std::vector<Node> TMDFeXmlWriter::GerarSeg() {
  std::vector<Node> r;
  for (const auto& s : MDFe.seg) {
    Node g = CriarElemento("seg");
    Node resp = g.addChild("infResp");
    resp.appendChild(Campo(tcStr, "#120", "respSeg", 1, 1, 1, RspSegMDFeToStr(s.respSeg), "Responsável pelo Seguro"));
    // The responsible party is identified only when it is the one who hired the service; for any
    // other value of respSeg, infResp holds just respSeg.
    if (s.respSeg == rsTomadorServico) resp.appendChild(AdicionarCampoCNPJCPF("#121", "#122", s.CNPJCPF, false));
    const auto tp = MDFe.Ide.tpEmit;
    // For the two carrier types infSeg is written even if the insurer's data is blank, so its
    // required fields go through the engine's checks. For other issuers it needs both the name and
    // the CNPJ: a name alone leaves infSeg out, while the policy number below is still handled.
    if (tp == teTransportadora || tp == teTranspCTeGlobalizado || (!s.xSeg.empty() && !s.CNPJ.empty())) {
      Node inf = g.addChild("infSeg");
      inf.appendChild(Campo(tcStr, "#130", "xSeg", 1, 30, 1, s.xSeg, "Nome da Seguradora"));
      inf.appendChild(AdicionarCampoCNPJCPF("#131", "#132", s.CNPJ, true));
    }
    g.appendChild(Campo(tcStr, "#126", "nApol", 1, 20, 0, s.nApol, "Número da Apólice"));
    // Each endorsement is a repeated nAver directly under seg, and the limit of 990 counts within
    // one policy.
    for (const auto& a : s.aver) g.appendChild(Campo(tcStr, "#127", "nAver", 1, 40, 0, a.nAver, "Número da Averbação"));
    if (s.aver.Count() > 990) AlertaOcorrencias("#", "nAver", 990);
    r.push_back(g);
  }
  if (MDFe.seg.Count() > 990) AlertaOcorrencias("#118", "seg", 990);
  return r;
}

// The caller decides whether the group exists by testing xProd, so that field is filled whenever
// GerarInfMDFe gets here.
Node TMDFeXmlWriter::GerarProdPred() {
  const TprodPred& p = MDFe.prodPred;
  Node g = CriarElemento("prodPred");
  g.appendChild(Campo(tcStr, "#136", "tpCarga", 2, 2, 1, CargaMDFeToStr(p.tpCarga), "Tipo de Carga"));
  g.appendChild(Campo(tcStr, "#137", "xProd", 1, 120, 1, p.xProd, "Descrição do Produto ou Serviço"));
  g.appendChild(Campo(tcStr, "#138", "cEAN", 0, 14, 0, p.cEAN, "Código de Barra do Item"));
  g.appendChild(Campo(tcStr, "#139", "NCM", 2, 8, 0, p.NCM, "Código NCM"));
  // A location counts as filled when it has a postal code or at least one non-zero coordinate;
  // zero is the mark for "not given". One filled end is enough to open infLotacao.
  auto tem = [](const TinfLocal& l) { return l.CEP > 0 || l.latitude != 0 || l.longitude != 0; };
  if (tem(p.infLocalCarrega) || tem(p.infLocalDescarrega)) {
    Node lot = g.addChild("infLotacao");
    auto local = [&](const char* tag, const TinfLocal& l) {
      Node n = lot.addChild(tag);
      // The postal code takes precedence and the coordinates are then ignored. Without it both
      // coordinates are written as required fields even if one is zero: latitude 0 with longitude
      // -51.07 gives both elements.
      if (l.CEP >= 1) {
        n.appendChild(Campo(tcInt, "#141", "CEP", 8, 8, 1, l.CEP, "CEP"));
      } else if (l.latitude != 0 || l.longitude != 0) {
        n.appendChild(Campo(tcDe6, "#142", "latitude", 1, 10, 1, l.latitude, "Latitude"));
        n.appendChild(Campo(tcDe6, "#143", "longitude", 1, 11, 1, l.longitude, "Longitude"));
      }
    };
    local("infLocalCarrega", p.infLocalCarrega);
    local("infLocalDescarrega", p.infLocalDescarrega);
  }
  return g;
}

// The totals are copied from the model and not counted from the lists, so the caller must keep
// them in step with the documents it adds. The five counts are optional, while the cargo value,
// unit and weight are required.
Node TMDFeXmlWriter::GerarTot() {
  const Ttot& t = MDFe.tot;
  Node g = CriarElemento("tot");
  g.appendChild(Campo(tcInt, "#069", "qCTe", 1, 4, 0, t.qCTe, "Quantidade total de CTe relacionados no Manifesto"));
  g.appendChild(Campo(tcInt, "#070", "qCT", 1, 4, 0, t.qCT, "Quantidade total de CT relacionados no Manifesto"));
  g.appendChild(Campo(tcInt, "#071", "qNFe", 1, 4, 0, t.qNFe, "Quantidade total de NFe relacionados no Manifesto"));
  g.appendChild(Campo(tcInt, "#072", "qNF", 1, 4, 0, t.qNF, "Quantidade total de NF relacionados no Manifesto"));
  g.appendChild(Campo(tcInt, "#073", "qMDFe", 1, 4, 0, t.qMDFe, "Quantidade total de MDF-e relacionados no Manifesto"));
  g.appendChild(Campo(tcDe2, "#074", "vCarga", 1, 15, 1, t.vCarga, "Valor do documento"));
  g.appendChild(Campo(tcStr, "#075", "cUnid", 2, 2, 1, UnidMedToStr(t.cUnid), "Código da unidade de medida"));
  g.appendChild(Campo(tcDe4, "#076", "qCarga", 1, 15, 1, t.qCarga, "Peso Bruto Total da Carga / Mercadoria Transportada"));
  return g;
}

// Seals of the whole manifest: each one is its own lacres element placed directly under infMDFe,
// hence a list and not a single node.
std::vector<Node> TMDFeXmlWriter::GerarLacres() {
  std::vector<Node> r;
  for (const auto& l : MDFe.lacres) {
    Node g = CriarElemento("lacres");
    g.appendChild(Campo(tcStr, "#060", "nLacre", 1, 20, 1, l.nLacre, "Número dos Lacres"));
    r.push_back(g);
  }
  if (MDFe.lacres.Count() > 990) AlertaOcorrencias("#076", "lacres", 990);
  return r;
}

// One autXML element is returned for each party allowed to download the document. An eleventh
// entry raises the alert but is still written.
std::vector<Node> TMDFeXmlWriter::GerarAutXML() {
  std::vector<Node> r;
  for (const auto& a : MDFe.autXML) {
    Node g = CriarElemento("autXML");
    g.appendChild(AdicionarCampoCNPJCPF("#305", "#306", a.CNPJCPF));
    r.push_back(g);
  }
  if (MDFe.autXML.Count() > 10) AlertaOcorrencias("#304", "autXML", 10);
  return r;
}

Node TMDFeXmlWriter::GerarInfAdic() {
  const TinfAdic& a = MDFe.infAdic;
  // Blanks alone count as no text, so two fields of spaces produce no group. Trim serves this test
  // only; when either field has content, both go to Campo untrimmed as optional fields.
  if (Trim(a.infAdFisco).empty() && Trim(a.infCpl).empty()) return Node();
  Node g = CriarElemento("infAdic");
  g.appendChild(Campo(tcStr, "#308", "infAdFisco", 1, 2000, 0, a.infAdFisco, "Informações adicionais de interesse do Fisco"));
  g.appendChild(Campo(tcStr, "#309", "infCpl", 1, 5000, 0, a.infCpl, "Informações complementares de interesse do Contribuinte"));
  return g;
}

// The caller has already checked that the layout is 3.00 and that the CNPJ is filled.
Node TMDFeXmlWriter::GerarInfRespTec() {
  const TinfRespTec& r = MDFe.infRespTec;
  Node g = CriarElemento("infRespTec");
  g.appendChild(AdicionarCampoCNPJ("#311", r.CNPJ, 1058, true));
  g.appendChild(Campo(tcStr, "#312", "xContato", 2, 60, 1, r.xContato, "Nome da pessoa a ser contatada"));
  g.appendChild(Campo(tcStr, "#313", "email", 6, 60, 1, r.email, "Endereço de E-mail"));
  g.appendChild(Campo(tcStr, "#314", "fone", 7, 12, 1, r.fone, "Telefone"));
  // The identifier and the code are fields of the writer, not of the model, and must be set before
  // GerarXml. They go together: with either one missing, neither idCSRT nor hashCSRT is written.
  if (IdCSRT != 0 && !CSRT.empty()) {
    g.appendChild(Campo(tcInt, "#315", "idCSRT", 3, 3, 1, IdCSRT,
                        "Identificador do código de segurança do responsável técnico"));
    // The hash ties the code to this document's access key, so ChaveMDFe must already be computed,
    // and a new key needs a new hash. The code itself is not written, just its 28-character hash.
    g.appendChild(Campo(tcStr, "#316", "hashCSRT", 28, 28, 1, CalcularHashCSRT(CSRT, ChaveMDFe),
                        "Hash do token do código de segurança do responsável técnico"));
  }
  return g;
}

}  // namespace fiscal::mdfe
