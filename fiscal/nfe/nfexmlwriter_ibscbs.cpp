// Tax-reform groups: gCompraGov and gPagAntecipado of ide, the item IS and
// IBSCBS groups, the item's DFeReferenciado and the totals ISTot and IBSCBSTot. Values are
// written as the model holds them; nothing is computed or summed here.
#include "nfexmlwriter.h"

#include "nfexmlwriter_detail.h"

#include <fiscal/dfe/dfeutil.h>

#include <cstdio>

namespace fiscal::nfe {

using namespace detail;
using namespace dfe;

namespace {

// Strictly greater than zero, so zero and negative values both count as absent when a group is
// tested with it.
bool Pos(double v) { return v > 0; }

// Gives the assessment period as year and month, such as "2026-01" for any day of January 2026.
// That is the 7 characters its two callers demand; the day is dropped.
std::string AnoMes(TDateTime dt) {
  int y = 0, m = 0, d = 0;
  platform::sys::DecodeDate(dt, y, m, d);
  char buf[16];
  // The remainders bound the width of both numbers, so the text keeps to the pattern and fits the
  // buffer.
  std::snprintf(buf, sizeof buf, "%04d-%02d", y % 10000, m % 100);
  return buf;
}

}  // namespace

Node TNFeXmlWriter::GerarGrupoGCompraGov() {
  // GerarGrupoGIBSCBS asks the same predicate before adding its government purchase data, so the
  // header and the items agree on whether this is such a purchase.
  if (!CompraGovernamental()) return Node();
  const TgCompraGov& c = NFe.Ide.gCompraGov;
  Node g = CriarElemento("gCompraGov");
  g.appendChild(Campo(tcStr, "B32", "tpEnteGov", 1, 1, 1, tpEnteGovToCodigo(c.tpEnteGov), "Tipo de Ente governamental"));
  g.appendChild(Campo(tcDe4, "B33", "pRedutor", 1, 7, 1, c.pRedutor,
                      "Percentual de redução de aliquota em compra governamental"));
  g.appendChild(Campo(tcStr, "B34", "tpOperGov", 1, 1, 1, tpOperGovToCodigo(c.tpOperGov),
                      "Tipo de Operação com o ente governamental"));
  return g;
}

Node TNFeXmlWriter::GerarGrupoGPagAntecipado() {
  const auto& list = NFe.Ide.gPagAntecipado;
  const char* d = "Chave de acesso das NF-e referenciadas";
  // The same as more than 99: with 99 references there is no alert, with 100 there is one, and all
  // 100 are still written below.
  if (list.Count() >= 100) AlertaOcorrencias("BB02", "refNFe", d, 99);
  // The group has no fields besides the references, so an empty list yields an empty node instead
  // of an empty element.
  if (list.Count() == 0) return Node();
  Node g = CriarElemento("gPagAntecipado");
  for (const auto& p : list) g.appendChild(Campo(tcStr, "BB02", "refNFe", 44, 44, 1, p.refNFe, d));
  return g;
}

// Writes the item's IBS/CBS group. The situation code chooses the main subgroup; credit reversal
// and presumed credit follow it and do not depend on that code.
Node TNFeXmlWriter::GerarGrupoIBSCBS(int i) {
  const TIBSCBS& t = NFe.Det[i].Imposto.IBSCBS;
  // Both codes are needed. If either one is missing the group is dropped along with any amounts,
  // and the flag below stays as it was.
  if (t.CST == cstNenhum || t.cClassTrib.empty()) return Node();
  // GerarGrupoIBSCBSTot writes nothing unless this flag is set, so one item with the group is
  // enough to bring in the totals. The totals must be generated after the items.
  FpGerarGrupoIBSCBSTot = true;
  Node g = CriarElemento("IBSCBS");
  g.appendChild(Campo(tcStr, "UB12", "CST", 3, 3, 1, CSTIBSCBSToCodigo(t.CST), "Código da situação tributária "));
  g.appendChild(Campo(tcStr, "UB13", "cClassTrib", 6, 6, 1, t.cClassTrib, "Código de Classificação Tributária do IBS e CBS"));
  if (t.indDoacao == tieSim) g.appendChild(Campo(tcStr, "#3", "indDoacao", 1, 1, 0, "1", "Informar quando doação"));
  // At most one of the main subgroups is written. Data held in the model for another subgroup is
  // ignored without an alert: with cst620, for instance, gIBSCBS is not consulted.
  switch (t.CST) {
    case cst000: case cst200: case cst220: case cst510:
      g.appendChild(GerarGrupoGIBSCBS(t.gIBSCBS));
      break;
    case cst515: case cst550: case cst830:
      // For these codes the amounts are limited to documents for which IsNFe() is true. Otherwise
      // only the codes written above remain.
      if (IsNFe()) g.appendChild(GerarGrupoGIBSCBS(t.gIBSCBS));
      break;
    case cst620:
      g.appendChild(GerarGrupoGIBSCBSMono(t.gIBSCBSMono));
      break;
    // Here the group contains just the transferred amounts, with no rates or base. Both are
    // required, so a zero is still a required field.
    case cst800:
      if (IsNFe()) {
        Node c = g.addChild("gTransfCred");
        c.appendChild(Campo(tcDe2, "UB85", "vIBS", 1, 15, 1, t.gTransfCred.vIBS, "Valor da IBS"));
        c.appendChild(Campo(tcDe2, "UB86", "vCBS", 1, 15, 1, t.gTransfCred.vCBS, "Valor da CBS"));
      }
      break;
    case cst811:
      if (IsNFe()) {
        Node c = g.addChild("gAjusteCompet");
        c.appendChild(Campo(tcStr, "UB112", "competApur", 7, 7, 1, AnoMes(t.gAjusteCompet.competApur)));
        c.appendChild(Campo(tcDe2, "UB113", "vIBS", 1, 15, 1, t.gAjusteCompet.vIBS, "Valor da IBS"));
        c.appendChild(Campo(tcDe2, "UB114", "vCBS", 1, 15, 1, t.gAjusteCompet.vCBS, "Valor da CBS"));
      }
      break;
    // Any other code gets no main subgroup; the two codes already written stand alone, followed by
    // the optional parts below.
    default:
      break;
  }
  // A positive amount writes the reversal in any document. In an NF-e of debit type
  // tdPerdaEmEstoque it is written even when both amounts are zero.
  if (Pos(t.gEstornoCred.vIBSEstCred) || Pos(t.gEstornoCred.vCBSEstCred) ||
      (IsNFe() && NFe.Ide.tpNFDebito == tdPerdaEmEstoque))
    g.appendChild(GerarGrupoGEstornoCred(t.gEstornoCred));
  // The two kinds of presumed credit exclude each other. When both are filled, the credit by
  // operation wins and the one for the ZFM is not written.
  if (t.gCredPresOper.cCredPres != cpNenhum)
    g.appendChild(GerarGrupoGCredPresOper(t.gCredPresOper));
  else if (t.gCredPresIBSZFM.tpCredPresIBSZFM != tcpNenhum)
    g.appendChild(GerarGrupoGCredPresIBSZFM(t.gCredPresIBSZFM));
  return g;
}

namespace {

// Names, ids and descriptions that differ between the three rate groups. The fields are filled by
// position and share one type, so a swap compiles unnoticed: the tag comes before the id here,
// whereas Campo takes the id first. The pointers are not owned and refer to string literals.
struct EsferaIds {
  const char* nome;
  const char* tagAliq;
  const char* idAliq;
  const char* descAliq;
  const char* tagValor;
  const char* idValor;
  const char* descValor;
};

}  // namespace

// Builds the regular IBS and CBS group: the base, then the state, municipal and federal parts
// through one lambda, then the two optional comparison groups. The lambda keeps the inner order of
// the three parts identical.
Node TNFeXmlWriter::GerarGrupoGIBSCBS(const TgIBSCBS& t) {
  Node g = CriarElemento("gIBSCBS");
  g.appendChild(Campo(tcDe2, "UB16", "vBC", 1, 15, 1, t.vBC, "Valor da BC do ICMS"));
  // Read once because it affects two places: it forces gRed in the three rate groups and adds
  // gTribCompraGov at the end.
  const bool gov = CompraGovernamental();
  // gIBSUF, gIBSMun and gCBS share one pattern: rate, gDif, gDevTrib, gRed, value.
  auto esfera = [&](const EsferaIds& e, double aliq, const TgDif& dif, const TgDevTrib& dev,
                    const TgRed& red, double valor) {
    Node n = CriarElemento(e.nome);
    n.appendChild(Campo(tcDe4, e.idAliq, e.tagAliq, 1, 7, 1, aliq, e.descAliq));
    // Deferral depends on the percentage. A vDif without a positive pDif is not written.
    if (Pos(dif.pDif)) {
      Node c = n.addChild("gDif");
      c.appendChild(Campo(tcDe4, "UB22", "pDif", 1, 7, 1, dif.pDif, "Percentual do diferimento"));
      c.appendChild(Campo(tcDe2, "UB23", "vDif", 1, 15, 1, dif.vDif, "Valor do Diferimento"));
    }
    if (Pos(dev.vDevTrib))
      n.addChild("gDevTrib").appendChild(
          Campo(tcDe2, "UB25", "vDevTrib", 1, 15, 1, dev.vDevTrib, "Valor do tributo devolvido"));
    // A government purchase forces the reduction group even with zeros in both fields. Otherwise
    // one positive rate is enough, and the other then goes in as a required field too.
    if (Pos(red.pRedAliq) || Pos(red.pAliqEfet) || gov) {
      Node c = n.addChild("gRed");
      c.appendChild(Campo(tcDe4, "UB27", "pRedAliq", 1, 7, 1, red.pRedAliq, "Percentual da redução de alíquota"));
      c.appendChild(Campo(tcDe4, "UB28", "pAliqEfet", 1, 7, 1, red.pAliqEfet,
                          "Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo"));
    }
    n.appendChild(Campo(tcDe2, e.idValor, e.tagValor, 1, 15, 1, valor, e.descValor));
    return n;
  };
  g.appendChild(esfera({"gIBSUF", "pIBSUF", "UB18", "Alíquota do IBS de competência das UF", "vIBSUF", "UB35",
                        "Valor do IBS de competência da UF"},
                       t.gIBSUF.pIBSUF, t.gIBSUF.gDif, t.gIBSUF.gDevTrib, t.gIBSUF.gRed, t.gIBSUF.vIBSUF));
  g.appendChild(esfera({"gIBSMun", "pIBSMun", "UB18", "Alíquota do IBS de competência do Município", "vIBSMun",
                        "UB35", "Valor do IBS de competência do Município"},
                       t.gIBSMun.pIBSMun, t.gIBSMun.gDif, t.gIBSMun.gDevTrib, t.gIBSMun.gRed, t.gIBSMun.vIBSMun));
  // The IBS total stands between the municipal part and the CBS, so it closes the two IBS parts
  // and cannot be moved into the lambda.
  g.appendChild(Campo(tcDe2, "UB35", "vIBS", 1, 15, 1, t.vIBS, "Valor da IBS"));
  g.appendChild(esfera({"gCBS", "pCBS", "UB61", "Alíquota da CBS", "vCBS", "UB83", "Valor da CBS"},
                       t.gCBS.pCBS, t.gCBS.gDif, t.gCBS.gDevTrib, t.gCBS.gRed, t.gCBS.vCBS));
  // The regular taxation group depends on its own situation code, not on its amounts. Once the
  // code is set, every field in the group is required.
  if (t.gTribRegular.CSTReg != cstNenhum) {
    const TgTribRegular& r = t.gTribRegular;
    Node c = g.addChild("gTribRegular");
    c.appendChild(Campo(tcStr, "#56", "CSTReg", 3, 3, 1, CSTIBSCBSToCodigo(r.CSTReg), "Código da situação tributária "));
    c.appendChild(Campo(tcStr, "#57", "cClassTribReg", 6, 6, 1, r.cClassTribReg,
                        "Código de Classificação Tributária do IBS e CBS"));
    c.appendChild(Campo(tcDe4, "#58", "pAliqEfetRegIBSUF", 1, 7, 1, r.pAliqEfetRegIBSUF, "Valor da alíquota"));
    c.appendChild(Campo(tcDe2, "#59", "vTribRegIBSUF", 1, 15, 1, r.vTribRegIBSUF, "Valor do Tributo"));
    c.appendChild(Campo(tcDe4, "#60", "pAliqEfetRegIBSMun", 1, 7, 1, r.pAliqEfetRegIBSMun, "Valor da alíquota"));
    c.appendChild(Campo(tcDe2, "#61", "vTribRegIBSMun", 1, 15, 1, r.vTribRegIBSMun, "Valor do Tributo"));
    c.appendChild(Campo(tcDe4, "#62", "pAliqEfetRegCBS", 1, 7, 1, r.pAliqEfetRegCBS, "Valor da alíquota"));
    c.appendChild(Campo(tcDe2, "#63", "vTribRegCBS", 1, 15, 1, r.vTribRegCBS, "Valor do Tributo"));
  }
  // Uses the same condition that forced gRed above, so a government purchase gets both groups,
  // with zeros where the model has no amounts.
  if (gov) {
    const TgTribCompraGov& r = t.gTribCompraGov;
    Node c = g.addChild("gTribCompraGov");
    c.appendChild(Campo(tcDe4, "#1", "pAliqIBSUF", 1, 7, 1, r.pAliqIBSUF, "Aliquota do IBS UF"));
    c.appendChild(Campo(tcDe2, "#1", "vTribIBSUF", 1, 15, 1, r.vTribIBSUF, "Valor da Tributação do IBS UF"));
    c.appendChild(Campo(tcDe4, "#1", "pAliqIBSMun", 1, 7, 1, r.pAliqIBSMun, "Aliquota do IBS Municipal"));
    c.appendChild(Campo(tcDe2, "#1", "vTribIBSMun", 1, 15, 1, r.vTribIBSMun, "Valor da Tributação do IBS Municipal"));
    c.appendChild(Campo(tcDe4, "#1", "pAliqCBS", 1, 7, 1, r.pAliqCBS, "Aliquota do CBS"));
    c.appendChild(Campo(tcDe2, "#1", "vTribCBS", 1, 15, 1, r.vTribCBS, "Valor da Tributação do CBS"));
  }
  return g;
}

// Writes the single-phase taxation group: up to four optional subgroups, followed by the two item
// totals.
Node TNFeXmlWriter::GerarGrupoGIBSCBSMono(const TgIBSCBSMono& t) {
  Node g = CriarElemento("gIBSCBSMono");
  // Quantities use four decimals and are optional.
  auto q = [&](Node& n, const char* id, const char* tag, double v, const char* d) {
    n.appendChild(Campo(tcDe4, id, tag, 1, 15, 0, v, d));
  };
  // Rates and percentages use four decimals and are required, so a zero rate in an open subgroup
  // remains a required field.
  auto r = [&](Node& n, const char* id, const char* tag, double v, const char* d) {
    n.appendChild(Campo(tcDe4, id, tag, 1, 7, 1, v, d));
  };
  // Money amounts use two decimals and are required. The value parameter is called val because the
  // name v is taken by the lambda.
  auto v = [&](Node& n, const char* id, const char* tag, double val, const char* d) {
    n.appendChild(Campo(tcDe2, id, tag, 1, 15, 1, val, d));
  };
  const TgMonoPadrao& p = t.gMonoPadrao;
  // The quantity is not part of the test. A qBCMono of 500 with rates and amounts at zero does not
  // open the subgroup; a positive adRemIBS does, and the remaining fields follow with it. The two
  // subgroups after this one are tested the same way.
  if (Pos(p.adRemIBS) || Pos(p.adRemCBS) || Pos(p.vIBSMono) || Pos(p.vCBSMono)) {
    Node n = g.addChild("gMonoPadrao");
    q(n, "UB85", "qBCMono", p.qBCMono, "Quantidade tributada");
    r(n, "UB86", "adRemIBS", p.adRemIBS, "Alíquota ad rem do IBS");
    r(n, "UB87", "adRemCBS", p.adRemCBS, "Alíqutoa ad rem da CBS");
    v(n, "UB88", "vIBSMono", p.vIBSMono, "Valor do IBS monofásico");
    v(n, "UB89", "vCBSMono", p.vCBSMono, "Valor da CBS monofásica");
  }
  const TgMonoReten& rt = t.gMonoReten;
  if (Pos(rt.adRemIBSReten) || Pos(rt.vIBSMonoReten) || Pos(rt.adRemCBSReten) || Pos(rt.vCBSMonoReten)) {
    Node n = g.addChild("gMonoReten");
    const char* dAd = "Alíquota ad rem do imposto sujeito a retenção";
    q(n, "UB91", "qBCMonoReten", rt.qBCMonoReten, "Quantidade tributada sujeita a retenção");
    r(n, "UB92", "adRemIBSReten", rt.adRemIBSReten, dAd);
    v(n, "UB93", "vIBSMonoReten", rt.vIBSMonoReten, "Valor do IBS monofásico sujeito a retenção");
    r(n, "UB92", "adRemCBSReten", rt.adRemCBSReten, dAd);
    v(n, "UB93", "vCBSMonoReten", rt.vCBSMonoReten, "Valor da CBS monofásica sujeita a retenção");
  }
  const TgMonoRet& re = t.gMonoRet;
  if (Pos(re.adRemIBSRet) || Pos(re.vIBSMonoRet) || Pos(re.adRemCBSRet) || Pos(re.vCBSMonoRet)) {
    Node n = g.addChild("gMonoRet");
    const char* dAd = "Alíquota ad rem do imposto retido anteriormente";
    q(n, "UB91", "qBCMonoRet", re.qBCMonoRet, "Quantidade tributada retida anteriormente");
    r(n, "UB92", "adRemIBSRet", re.adRemIBSRet, dAd);
    v(n, "UB93", "vIBSMonoRet", re.vIBSMonoRet, "Valor do IBS monofásico retido anteriormente");
    r(n, "UB92", "adRemCBSRet", re.adRemCBSRet, dAd);
    v(n, "UB93", "vCBSMonoRet", re.vCBSMonoRet, "Valor da CBS monofásica retida anteriormente");
  }
  const TgMonoDif& d = t.gMonoDif;
  // Deferral has no quantity field; its four values are both the test and the whole content.
  if (Pos(d.pDifIBS) || Pos(d.vIBSMonoDif) || Pos(d.pDifCBS) || Pos(d.vCBSMonoDif)) {
    Node n = g.addChild("gMonoDif");
    r(n, "UB100", "pDifIBS", d.pDifIBS, "Percentual do diferimento do imposto monofásico");
    v(n, "UB101", "vIBSMonoDif", d.vIBSMonoDif, "Valor do IBS mono diferido.");
    r(n, "UB102", "pDifCBS", d.pDifCBS, "Percentual do diferimento do imposto monofásico");
    v(n, "UB103", "vCBSMonoDif", d.vCBSMonoDif, "Valor do CBS Mono diferido.");
  }
  // The totals are outside the tests, so they are written even when none of the subgroups is.
  v(g, "UB104", "vTotIBSMonoItem", t.vTotIBSMonoItem, "Total de IBS Monofásico.");
  v(g, "UB105", "vTotCBSMonoItem", t.vTotCBSMonoItem, "Total da CBS Monofásica");
  return g;
}

// Shared by the item group and the totals, whose model data has the same type. The decision
// whether to write it belongs to the callers; this method has no empty case.
Node TNFeXmlWriter::GerarGrupoGEstornoCred(const TgEstornoCred& t) {
  Node g = CriarElemento("gEstornoCred");
  g.appendChild(Campo(tcDe2, "#1", "vIBSEstCred", 1, 15, 1, t.vIBSEstCred, "Valor do IBS a ser estornado"));
  g.appendChild(Campo(tcDe2, "#1", "vCBSEstCred", 1, 15, 1, t.vCBSEstCred, "Valor do CBS a ser estornado"));
  return g;
}

Node TNFeXmlWriter::GerarGrupoGCredPresOper(const TgCredPresOper& t) {
  Node g = CriarElemento("gCredPresOper");
  g.appendChild(Campo(tcDe2, "#1", "vBCCredPres", 1, 15, 1, t.vBCCredPres,
                      "Valor da Base de Cálculo do Crédito Presumido da Operação "));
  g.appendChild(Campo(tcStr, "#1", "cCredPres", 2, 2, 1, cCredPresToCodigo(t.cCredPres),
                      "Código de Classificação do Crédito Presumido"));
  // Each tax gets its part only with a positive percentage. A credit amount without one is left
  // out, while the base and the code above remain.
  if (Pos(t.gIBSCredPres.pCredPres)) g.appendChild(GerarGrupoGCredPres(t.gIBSCredPres, "gIBSCredPres"));
  if (Pos(t.gCBSCredPres.pCredPres)) g.appendChild(GerarGrupoGCredPres(t.gCBSCredPres, "gCBSCredPres"));
  return g;
}

// The element name is a parameter because the IBS and CBS parts have the same content and differ
// in name alone.
Node TNFeXmlWriter::GerarGrupoGCredPres(const TgIBSCBSCredPres& t, std::string_view nome) {
  Node g = CriarElemento(nome);
  g.appendChild(Campo(tcDe4, "UB57", "pCredPres", 1, 7, 1, t.pCredPres, "Percentual do Crédito Presumido"));
  // The two amounts are alternatives, and the suspended one takes precedence: with vCredPres 10
  // and vCredPresCondSus 4, only vCredPresCondSus is written, with 4.
  if (t.vCredPresCondSus <= 0)
    g.appendChild(Campo(tcDe2, "UB58", "vCredPres", 1, 15, 1, t.vCredPres, "Valor do Crédito Presumido"));
  else
    g.appendChild(Campo(tcDe2, "UB59", "vCredPresCondSus", 1, 15, 1, t.vCredPresCondSus,
                        "Valor do Crédito Presumido em condição suspensiva."));
  return g;
}

// Reached only when the type is not tcpNenhum, so the conversion to text below does not have to
// deal with "none".
Node TNFeXmlWriter::GerarGrupoGCredPresIBSZFM(const TCredPresIBSZFM& t) {
  Node g = CriarElemento("gCredPresIBSZFM");
  g.appendChild(Campo(tcStr, "UB132", "competApur", 7, 7, 1, AnoMes(t.competApur)));
  g.appendChild(Campo(tcStr, "UB133", "tpCredPresIBSZFM", 1, 15, 1, TpCredPresIBSZFMToStr(t.tpCredPresIBSZFM),
                      "Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito presumido na ZFM"));
  g.appendChild(Campo(tcDe2, "UB134", "vCredPresIBSZFM", 1, 15, 1, t.vCredPresIBSZFM,
                      "Valor do crédito presumido calculado sobre o saldo devedor apurado"));
  return g;
}

Node TNFeXmlWriter::GerarGrupoDFeReferenciado(int i) {
  const TDFeReferenciado& r = NFe.Det[i].DFeReferenciado;
  // The access key is what makes the reference. Without it an item number alone is not written.
  if (Blank(r.chaveAcesso)) return Node();
  const char* d = "Chave de acesso do DF-e referenciado";
  Node g = CriarElemento("DFeReferenciado");
  g.appendChild(Campo(tcStr, "VB02", "chaveAcesso", 44, 44, 1, r.chaveAcesso, d));
  // The key is already in the node, so an invalid one is reported but still written.
  if (!ValidarChave(r.chaveAcesso)) Alerta("VB02", "chaveAcesso", d, kConteudoInvalido);
  g.appendChild(Campo(tcInt, "VB03", "nItem", 1, 3, 0, r.nItem, "Numero do item"));
  return g;
}

Node TNFeXmlWriter::GerarGrupoIS(int i) {
  const TgIS& s = NFe.Det[i].Imposto.ISel;
  if (Blank(s.CSTIS)) return Node();
  // Set as soon as the item has a situation code, before the amounts are looked at. An item with
  // codes alone therefore also brings in ISTot, possibly with a zero total.
  FpGerarGrupoISTot = true;
  Node g = CriarElemento("IS");
  g.appendChild(Campo(tcStr, "UB02", "CSTIS", 3, 3, 1, s.CSTIS, "Código Situação Tributária do Imposto Seletivo"));
  g.appendChild(Campo(tcStr, "UB03", "cClassTribIS", 6, 6, 1, s.cClassTribIS,
                      "Código de Classificação Tributária do Imposto Seletivo"));
  // Unit and quantity form a pair: either one present makes both required below, and also counts
  // as an amount for the early return.
  const bool unidade = !Blank(s.uTrib) || s.qTrib != 0;
  // The amounts form one optional sequence: all of them, or none.
  if (s.vBCIS == 0 && s.pIS == 0 && s.pISEspec == 0 && s.vIS == 0 && !unidade) return g;
  // From here on at least one amount, the unit or the quantity is present. The base, the
  // percentage and the final value are required even when zero; the rate per unit may be missing.
  g.appendChild(Campo(tcDe2, "UB04", "vBCIS", 1, 15, 1, s.vBCIS, "Valor do BC"));
  g.appendChild(Campo(tcDe4, "UB05", "pIS", 1, 7, 1, s.pIS, "Alíquota do Imposto Seletivo (percentual)"));
  g.appendChild(Campo(tcDe4, "UB06", "pISEspec", 1, 7, 0, s.pISEspec, "Alíquota do Imposto Seletivo (por valor)"));
  if (unidade) {
    g.appendChild(Campo(tcStr, "UB07", "uTrib", 1, 6, 1, s.uTrib, "Unidade de medida do Imposto Seletivo"));
    g.appendChild(Campo(tcDe4, "UB08", "qTrib", 1, 15, 1, s.qTrib, "Quantidade com base no campo uTrib informado"));
  }
  g.appendChild(Campo(tcDe2, "UB09", "vIS", 1, 15, 1, s.vIS, "Valor do Imposto Seletivo calculado"));
  return g;
}

Node TNFeXmlWriter::GerarGrupoISTot() {
  const double vIS = NFe.Total.ISTot.vIS;
  // The flag from GerarGrupoIS or a non-zero total is enough. The second test writes the total
  // when the model has one although no item set the flag.
  if (!FpGerarGrupoISTot && vIS == 0) return Node();
  Node g = CriarElemento("ISTot");
  g.appendChild(Campo(tcDe2, "W33", "vIS", 1, 15, 1, vIS, "Valor Total do Imposto Seletivo"));
  return g;
}

Node TNFeXmlWriter::GerarGrupoIBSCBSTot() {
  // Only the flag counts here, unlike in GerarGrupoISTot: totals filled in the model are not
  // written if no item produced an IBSCBS group.
  if (!FpGerarGrupoIBSCBSTot) return Node();
  const TIBSCBSTot& t = NFe.Total.IBSCBSTot;
  Node g = CriarElemento("IBSCBSTot");
  auto v = [&](Node& n, const char* id, const char* tag, double val, const char* d) {
    n.appendChild(Campo(tcDe2, id, tag, 1, 15, 1, val, d));
  };
  v(g, "W35", "vBCIBSCBS", t.vBCIBSCBS, "Valor total da BC do IBS e da CBS");
  const TgIBSTot& ibs = t.gIBS;
  if (Pos(ibs.vIBS) || Pos(ibs.vCredPres) || Pos(ibs.vCredPresCondSus) || Pos(ibs.gIBSUFTot.vDif) ||
      Pos(ibs.gIBSUFTot.vDevTrib) || Pos(ibs.gIBSMunTot.vDif) || Pos(ibs.gIBSMunTot.vDevTrib)) {
    // The state and municipal amounts are not part of the test, but the IBS total is. Once open,
    // the group gets both parts in full, zeros included, so a vIBS of 10 alone also yields the
    // deferral and refund fields.
    Node n = g.addChild("gIBS");
    Node uf = n.addChild("gIBSUF");
    v(uf, "W38", "vDif", ibs.gIBSUFTot.vDif, "Valor do Diferimento");
    v(uf, "W39", "vDevTrib", ibs.gIBSUFTot.vDevTrib, "Valor do tributo devolvido");
    v(uf, "W41", "vIBSUF", ibs.gIBSUFTot.vIBSUF, "Valor do IBS de competência da UF");
    Node mun = n.addChild("gIBSMun");
    v(mun, "W43", "vDif", ibs.gIBSMunTot.vDif, "Valor do Diferimento");
    v(mun, "W44", "vDevTrib", ibs.gIBSMunTot.vDevTrib, "Valor do tributo devolvido");
    v(mun, "W46", "vIBSMun", ibs.gIBSMunTot.vIBSMun, "Valor do IBS de competência do Município");
    v(n, "W48", "vIBS", ibs.vIBS, "Valor da IBS");
    v(n, "W48", "vCredPres", ibs.vCredPres, "Valor do Crédito Presumido");
    v(n, "W49", "vCredPresCondSus", ibs.vCredPresCondSus, "Valor do Crédito Presumido em condição suspensiva.");
  }
  const TgCBSTot& cbs = t.gCBS;
  if (Pos(cbs.vCBS) || Pos(cbs.vDif) || Pos(cbs.vDevTrib) || Pos(cbs.vCredPres) || Pos(cbs.vCredPresCondSus)) {
    // The CBS part is tested independently of the IBS part, so either of them can appear without
    // the other.
    Node n = g.addChild("gCBS");
    v(n, "W53", "vDif", cbs.vDif, "Valor do Diferimento");
    v(n, "W54", "vDevTrib", cbs.vDevTrib, "Valor do tributo devolvido");
    v(n, "W56", "vCBS", cbs.vCBS, "Valor da CBS");
    v(n, "W56a", "vCredPres", cbs.vCredPres, "Valor total do crédito presumido");
    v(n, "W56b", "vCredPresCondSus", cbs.vCredPresCondSus, "Valor do Crédito Presumido em condição suspensiva.");
  }
  const TgMono& m = t.gMono;
  if (Pos(m.vIBSMono) || Pos(m.vCBSMono) || Pos(m.vIBSMonoReten) || Pos(m.vCBSMonoReten) ||
      Pos(m.vIBSMonoRet) || Pos(m.vCBSMonoRet)) {
    // Any positive single-phase amount writes all six fields as required, including those of the
    // kinds of taxation that did not occur.
    Node n = g.addChild("gMono");
    v(n, "W58", "vIBSMono", m.vIBSMono, "Valor do IBS monofásico");
    v(n, "W59", "vCBSMono", m.vCBSMono, "Valor da CBS monofásica");
    v(n, "W58", "vIBSMonoReten", m.vIBSMonoReten, "Valor do IBS monofásico sujeito a retenção");
    v(n, "W59", "vCBSMonoReten", m.vCBSMonoReten, "Valor total da CBS monofásica sujeita a retenção");
    v(n, "W58", "vIBSMonoRet", m.vIBSMonoRet, "Valor do IBS monofásico retido anteriormente");
    v(n, "W59", "vCBSMonoRet", m.vCBSMonoRet, "Valor da CBS monofásica retida anteriormente");
  }
  // The totals depend on positive amounts alone. The exception for stock losses in
  // GerarGrupoIBSCBS has no counterpart here, so zero reversals written for the items add no
  // total.
  if (Pos(t.gEstornoCred.vIBSEstCred) || Pos(t.gEstornoCred.vCBSEstCred))
    g.appendChild(GerarGrupoGEstornoCred(t.gEstornoCred));
  return g;
}

}  // namespace fiscal::nfe
