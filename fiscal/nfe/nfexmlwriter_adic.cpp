// Closing groups of infNFe (intermediary, additional information, export,
// purchase, sugar cane, technical responsible) and the protocol protNFe.
#include "nfexmlwriter.h"

#include "nfexmlwriter_detail.h"

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/fusohorario.h>

namespace fiscal::nfe {

using namespace detail;
using namespace dfe;

// One filled field opens the group, and then both are written as required fields, so the blank one
// still goes through the field engine. Below 4.00 the data is ignored without an alert.
Node TNFeXmlWriter::GerarGrupoInfIntermed() {
  const TinfIntermed& i = NFe.infIntermed;
  if (!Desde(4.00) || (Blank(i.CNPJ) && Blank(i.idCadIntTran))) return Node();
  Node g = CriarElemento("infIntermed");
  g.appendChild(Campo(tcStr, "YB02", "CNPJ", 14, 14, 1, i.CNPJ, "CNPJ do Intermediador da Transação"));
  g.appendChild(Campo(tcStr, "YB03", "idCadIntTran", 2, 60, 1, i.idCadIntTran,
                      "Nome do usuário ou identificação do perfil do vendedor no site do intermediador"));
  return g;
}

Node TNFeXmlWriter::GerarGrupoInfAdic() {
  const TInfAdic& a = NFe.InfAdic;
  // Texts and lists count alike: a single obsCont entry is enough to create infAdic with both
  // texts blank.
  if (Blank(a.infAdFisco) && Blank(a.infCpl) && a.obsCont.Count() == 0 && a.obsFisco.Count() == 0 &&
      a.procRef.Count() == 0)
    return Node();
  Node g = CriarElemento("infAdic");
  g.appendChild(Campo(tcStr, "Z02", "infAdFisco", 1, 2000, 0, a.infAdFisco, "Informações adicionais de interesse do Fisco"));
  g.appendChild(Campo(tcStr, "Z03", "infCpl", 1, 5000, 0, a.infCpl,
                      "Informações complementares de interesse do Contribuinte"));
  AppendAll(g, GerarGrupoObsCont());
  AppendAll(g, GerarGrupoObsFisco());
  AppendAll(g, GerarGrupoProcRef());
  return g;
}

namespace {

// Shared by obsCont and obsFisco. Campo and Alerta are private members of TNFeXmlWriter, which
// this free function cannot call, so the callers pass them in as lambdas.
template <class List, class Campo, class Alerta>
std::vector<Node> Observacoes(dfe::TOrviXmlWriter& w, const List& list, const char* nome,
                              const char* idCampo, const char* idTexto, Campo campo, Alerta alerta) {
  std::vector<Node> out;
  for (const auto& o : list) {
    Node n = w.CriarElemento(nome);
    n.setAttribute("xCampo", o.xCampo);
    // xCampo is an attribute and bypasses the field engine, so its size and presence are checked
    // by hand. The checks use the trimmed text: a length of 20 passes, 21 raises an alert, and
    // blanks alone count as empty. The node is produced in each case.
    std::string c = Trim(o.xCampo);
    if (platform::util::Length(c) > 20)
      alerta(idCampo, "xCampo", "Identificação do Campo", "Tamanho maior que o máximo permitido");
    if (c.empty()) alerta(idCampo, "xCampo", "Identificação do Campo", kNenhumValor);
    n.appendChild(campo(idTexto, o.xTexto));
    out.push_back(n);
  }
  return out;
}

}  // namespace

std::vector<Node> TNFeXmlWriter::GerarGrupoObsCont() {
  const auto& list = NFe.InfAdic.obsCont;
  // Binds the tag and size limits of this list; Observacoes supplies only the field id and the
  // text.
  auto campo = [this](const char* id, const std::string& v) {
    return Campo(tcStr, id, "xTexto", 1, 60, 1, v, "Conteúdo do Campo");
  };
  auto alerta = [this](const char* id, const char* tag, const char* d, const char* m) { Alerta(id, tag, d, m); };
  auto out = Observacoes(*this, list, "obsCont", "ZO5", "Z06", campo, alerta);
  // Ten entries pass and the eleventh raises the alert, with all eleven still in the result.
  if (list.Count() > 10) AlertaOcorrencias("Z04", "obsCont", "Observações de interesse do Contribuite", 10);
  return out;
}

// Same path as GerarGrupoObsCont with its own ids. The two lists are counted separately, so ten
// entries in each raise no count alert.
std::vector<Node> TNFeXmlWriter::GerarGrupoObsFisco() {
  const auto& list = NFe.InfAdic.obsFisco;
  auto campo = [this](const char* id, const std::string& v) {
    return Campo(tcStr, id, "xTexto", 1, 60, 1, v, "Conteúdo do Campo");
  };
  auto alerta = [this](const char* id, const char* tag, const char* d, const char* m) { Alerta(id, tag, d, m); };
  auto out = Observacoes(*this, list, "obsFisco", "ZO8", "Z09", campo, alerta);
  if (list.Count() > 10) AlertaOcorrencias("Z07", "obsFisco", "Observações de interesse do Fisco", 10);
  return out;
}

std::vector<Node> TNFeXmlWriter::GerarGrupoProcRef() {
  std::vector<Node> out;
  const auto& list = NFe.InfAdic.procRef;
  for (const auto& p : list) {
    Node g = CriarElemento("procRef");
    g.appendChild(Campo(tcStr, "Z11", "nProc", 1, 60, 1, p.nProc, "Identificador do processo ou ato concessório"));
    g.appendChild(Campo(tcStr, "Z12", "indProc", 1, 1, 1, IndicadorProcessoToStr(p.indProc),
                        "Indicador da origem do processo"));
    // taNenhum means no act type was given; the tag is then left out instead of being written with
    // a meaningless value.
    if (p.tpAto != taNenhum)
      g.appendChild(Campo(tcStr, "Z13", "tpAto", 2, 2, 0, tpAtoToStr(p.tpAto), "Tipo do Ato Concessório"));
    out.push_back(g);
  }
  // Checked after the loop, so 101 processes give 101 nodes and one alert.
  if (list.Count() > 100) AlertaOcorrencias("Z10", "procRef", "Processos referenciados", 100);
  return out;
}

Node TNFeXmlWriter::GerarGrupoExporta() {
  const TExporta& e = NFe.exporta;
  const char* dUF = "Sigla da UF onde ocorrerá o embarque dos produtos";
  if (!Desde(3.10)) {
    if (Blank(e.UFembarq) && Blank(e.xLocEmbarq)) return Node();
    Node g = CriarElemento("exporta");
    g.appendChild(Campo(tcStr, "ZA02", "UFEmbarq", 2, 2, 1, e.UFembarq, dUF));
    // Campo is given only the size of the state code; this adds a check of its content. An invalid
    // code raises an alert but is written all the same.
    if (!ValidarUF(e.UFembarq)) Alerta("ZA02", "UFEmbarq", dUF, kConteudoInvalido);
    g.appendChild(Campo(tcStr, "ZA03", "xLocEmbarq", 1, 60, 1, e.xLocEmbarq, "Local onde ocorrerá o embarque dos produtos"));
    return g;
  }
  // xLocDespacho is not part of this test, so a dispatch place on its own does not create the
  // group.
  if (Blank(e.UFSaidaPais) && Blank(e.xLocExporta)) return Node();
  Node g = CriarElemento("exporta");
  g.appendChild(Campo(tcStr, "ZA02", "UFSaidaPais", 2, 2, 1, e.UFSaidaPais, dUF));
  if (!ValidarUF(e.UFSaidaPais)) Alerta("ZA02", "UFSaidaPais", dUF, kConteudoInvalido);
  g.appendChild(Campo(tcStr, "ZA03", "xLocExporta", 1, 60, 1, e.xLocExporta, "Local onde ocorrerá o embarque dos produtos"));
  g.appendChild(Campo(tcStr, "ZA04", "xLocDespacho", 1, 60, 0, e.xLocDespacho, "Local de Despacho"));
  return g;
}

// Any one of the three texts opens the group, and each is passed as optional, with a minimum
// occurrence of 0.
Node TNFeXmlWriter::GerarGrupoCompra() {
  const TCompra& c = NFe.compra;
  if (Blank(c.xNEmp) && Blank(c.xPed) && Blank(c.xCont)) return Node();
  Node g = CriarElemento("compra");
  g.appendChild(Campo(tcStr, "ZB02", "xNEmp", 1, 22, 0, c.xNEmp, "Nota de Empenho"));
  g.appendChild(Campo(tcStr, "ZB03", "xPed", 1, 60, 0, c.xPed, "Pedido"));
  g.appendChild(Campo(tcStr, "ZB04", "xCont", 1, 60, 0, c.xCont, "Contrato"));
  return g;
}

Node TNFeXmlWriter::GerarGrupoCana() {
  const Tcana& c = NFe.cana;
  // The totals do not take part in the test: with quantities or values filled but no safra, ref,
  // daily supply or deduction, the group is not written.
  if (Blank(c.safra) && Blank(c.ref) && c.fordia.Count() == 0 && c.deduc.Count() == 0) return Node();
  Node g = CriarElemento("cana");
  g.appendChild(Campo(tcStr, "ZC02", "safra", 4, 9, 0, c.safra, "Identificação da safra"));
  g.appendChild(Campo(tcStr, "ZC03", "ref", 4, 9, 0, c.ref, "Mês e ano de referência"));
  // The lists sit between the plain fields because the layout fixes the order: forDia comes before
  // the quantity totals and deduc before the values. Moving a call moves its elements.
  AppendAll(g, GerarGrupoForDia());
  // From here the quantities and values are required fields, passed on even when zero. They are
  // taken from the model as they stand; nothing is summed from fordia or deduc.
  g.appendChild(Campo(tcDe10, "ZC07", "qTotMes", 1, 21, 1, c.qTotMes, "Quantidade Total do Mês"));
  g.appendChild(Campo(tcDe10, "ZC08", "qTotAnt", 1, 21, 1, c.qTotAnt, "Quantidade Total Anterior"));
  g.appendChild(Campo(tcDe10, "ZC09", "qTotGer", 1, 21, 1, c.qTotGer, "Quantidade Total Geral"));
  AppendAll(g, GerarGrupoDeduc());
  g.appendChild(Campo(tcDe2, "ZC13", "vFor", 1, 15, 1, c.vFor, "Valor dos Fornecimentos"));
  g.appendChild(Campo(tcDe2, "ZC14", "vTotDed", 1, 15, 1, c.vTotDed, "Valor Total da Dedução"));
  g.appendChild(Campo(tcDe2, "ZC15", "vLiqFor", 1, 15, 1, c.vLiqFor, "Valor Líquido dos Fornecimentos"));
  return g;
}

std::vector<Node> TNFeXmlWriter::GerarGrupoForDia() {
  std::vector<Node> out;
  const auto& list = NFe.cana.fordia;
  // One entry for each day of the longest month: 31 pass and 32 raise the alert.
  if (list.Count() >= 32) AlertaOcorrencias("ZC04", "forDia", "Grupo de Fornecimento diário de cana", 31);
  for (const auto& f : list) {
    Node g = CriarElemento("forDia");
    // The day is an attribute written as a plain number, without padding or range check: 5 becomes
    // "5". Repeated days are not detected either.
    g.setAttribute("dia", std::to_string(f.dia));
    g.appendChild(Campo(tcDe10, "ZC06", "qtde", 11, 21, 1, f.qtde, "Quantidade"));
    out.push_back(g);
  }
  return out;
}

std::vector<Node> TNFeXmlWriter::GerarGrupoDeduc() {
  std::vector<Node> out;
  const auto& list = NFe.cana.deduc;
  // The count is reported before the entries are built, so this alert comes ahead of any that
  // their fields raise.
  if (list.Count() > 10) AlertaOcorrencias("ZC10", "deduc", "Grupo de Deduções – Taxas e Contribuições", 10);
  for (const auto& d : list) {
    Node g = CriarElemento("deduc");
    g.appendChild(Campo(tcStr, "ZC11", "xDed", 1, 60, 1, d.xDed, "Descrição da Dedução"));
    g.appendChild(Campo(tcDe2, "ZC12", "vDed", 1, 15, 1, d.vDed, "Valor da Dedução"));
    out.push_back(g);
  }
  return out;
}

Node TNFeXmlWriter::GerarGrupoInfRespTec() {
  const TinfRespTec& r = NFe.infRespTec;
  // The CNPJ alone decides: contact, email and phone without it are dropped silently.
  if (r.CNPJ.empty()) return Node();
  Node g = CriarElemento("infRespTec");
  // 1058 is the same country code the document's addresses start with, "BRASIL".
  g.appendChild(AdicionarCampoCNPJ("#82", r.CNPJ, 1058, true));
  g.appendChild(Campo(tcStr, "#083", "xContato", 2, 60, 1, r.xContato, "Nome da pessoa a ser contatada"));
  g.appendChild(Campo(tcStr, "#084", "email", 6, 60, 1, r.email, "Endereço de E-mail"));
  g.appendChild(Campo(tcStr, "#085", "fone", 7, 12, 1, r.fone, "Telefone"));
  // Both parts are needed, as the hash is of no use without the identifier that tells which code
  // produced it. With either one unset the group is still written, just without these two fields.
  if (IdCSRT != 0 && !CSRT.empty()) {
    g.appendChild(Campo(tcInt, "#086", "idCSRT", 2, 2, 1, IdCSRT,
                        "Identificador do código de segurança do responsável técnico"));
    // The hash covers the access key, so FpChaveNFe must already be computed. GerarXml does that
    // before it builds the groups; calling this method on its own would use an empty key or that
    // of the previous run.
    g.appendChild(Campo(tcStr, "#087", "hashCSRT", 28, 28, 1, CalcularHashCSRT(CSRT, FpChaveNFe),
                        "Hash do token do código de segurança do responsável técnico"));
  }
  return g;
}

// GerarXml calls this only when nProt is filled and the protocol may be kept. The values are added
// directly, not through Campo, so no size or presence alerts arise here.
Node TNFeXmlWriter::GerarGrupoProtNFe() {
  const TProcNFe& p = NFe.procNFe;
  Node prot = CriarElemento("protNFe");
  prot.setAttribute("versao", VersaoTexto(NFe.infNFe.Versao));
  Node inf = prot.addChild("infProt");
  // The Id is optional: an empty one leaves out the attribute instead of writing it blank.
  if (!p.Id.empty()) inf.setAttribute("Id", p.Id);
  inf.addTextChild("tpAmb", TipoAmbienteToCodigo(p.tpAmb));
  inf.addTextChild("verAplic", p.verAplic);
  inf.addTextChild("chNFe", p.chNFe);
  std::string recebido = DataHoraDoDocumento(p.dhRecbto, p.dhRecbtoOffset, NFe.Ide.cUF);
  // Versions before 3.10 take the time without its offset. The first 19 characters are exactly
  // "YYYY-MM-DDThh:mm:ss", 10 for the date, 1 for the T and 8 for the time, so the cut falls right
  // before the offset.
  inf.addTextChild("dhRecbto", Desde(3.10) ? recebido : recebido.substr(0, 19));
  inf.addTextChild("nProt", p.nProt);
  inf.addTextChild("digVal", p.digVal);
  inf.addTextChild("cStat", std::to_string(p.cStat));
  inf.addTextChild("xMotivo", p.xMotivo);
  // The text decides for both tags: a cMsg without xMsg is not written.
  if (!p.xMsg.empty()) {
    inf.addTextChild("cMsg", std::to_string(p.cMsg));
    inf.addTextChild("xMsg", p.xMsg);
  }
  return prot;
}

}  // namespace fiscal::nfe
