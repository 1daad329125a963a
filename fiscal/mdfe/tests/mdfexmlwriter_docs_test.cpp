// Documents, insurance, product, totals and closing groups of the MDF-e writer.
#include <fiscal/mdfe/mdfexmlwriter.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace fiscal::mdfe;
namespace dfe = fiscal::dfe;

namespace {

// Checks which document, insurance, product, total and closing groups the writer emits for a given
// issuer type, modal and layout version. A base manifest carries NF-e, CT-e and MDF-e entries
// together, so the output shows which of them the writer picks. Each test adjusts that model,
// generates the text through one helper and searches it for fragments. List limits and missing
// values are checked through the alerts, as the writer still produces the document.
const std::string kNFe = "35240511222333000181550010000010011123456787";

// The modal is left at its default, road, so tests for other modals must set it.
TMDFe Base(TTpEmitenteMDFe tp, double versao = 3.00) {
  TMDFe m;
  m.infMDFe.versao = versao;
  m.Ide.cUF = 35;
  m.Ide.modelo = "58";
  m.Ide.tpEmit = tp;
  m.emit.CNPJCPF = "11222333000181";
  auto& mun = m.infDoc.infMunDescarga.New();
  mun.cMunDescarga = 4106902;
  mun.xMunDescarga = "CURITIBA";
  mun.infNFe.New().chNFe = kNFe;
  auto& cte = mun.infCTe.New();
  // The empty key is deliberate: it has to give an empty tag and an alert. The quantity beside it
  // shows when the partial delivery group is written.
  cte.chCTe = "";
  cte.infEntregaParcial.qtdTotal = 12.5;
  mun.infMDFeTransp.New().chMDFe = kNFe;
  return m;
}

// The static pointer keeps the writer alive after the return so that its alerts can be read
// through saida. The next call destroys that writer, so a pointer from an earlier call must not be
// used after it.
std::string Xml(TMDFe& m, TMDFeXmlWriter** saida = nullptr) {
  static std::unique_ptr<TMDFeXmlWriter> w;
  w = std::make_unique<TMDFeXmlWriter>(m);
  w->GerarXml();
  if (saida) *saida = w.get();
  return w->Xml();
}

size_t Conta(const std::string& s, const std::string& p) {
  size_t n = 0;
  // Moves on one character after each hit; the tags counted here cannot overlap themselves, so the
  // count equals the number of tags.
  for (size_t at = s.find(p); at != std::string::npos; at = s.find(p, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(TMDFeXmlWriterDocs, DocumentsByIssuerTypeAndModal) {
  TMDFe propria = Base(teTranspCargaPropria);
  std::string x = Xml(propria);
  EXPECT_NE(x.find("<infNFe><chNFe>" + kNFe + "</chNFe></infNFe>"), std::string::npos);
  // Searching without angle brackets also catches a closing or empty form of the tag.
  EXPECT_EQ(x.find("infCTe"), std::string::npos);
  EXPECT_EQ(x.find("infMDFeTransp"), std::string::npos);

  // With this issuer type the same base gives the CT-e and drops the NF-e. By air the partial
  // delivery is written, with the unset qtdParcial as 0.0000.
  TMDFe transp = Base(teTransportadora);
  transp.Ide.modal = moAereo;
  TMDFeXmlWriter* w = nullptr;
  x = Xml(transp, &w);
  EXPECT_NE(x.find("<chCTe/>"), std::string::npos);
  EXPECT_NE(x.find("<infEntregaParcial><qtdTotal>12.5000</qtdTotal><qtdParcial>0.0000</qtdParcial>"),
            std::string::npos);
  EXPECT_EQ(x.find("<infNFe>"), std::string::npos);
  EXPECT_TRUE(std::any_of(w->ListaDeAlertas().begin(), w->ListaDeAlertas().end(),
                          [](const std::string& a) { return a.find("chCTe") != std::string::npos; }));

  // Only the modal changes, so the missing infEntregaParcial is due to road transport alone.
  transp.Ide.modal = moRodoviario;
  EXPECT_EQ(Xml(transp).find("infEntregaParcial"), std::string::npos);

  // The issuer type matches the first case, which wrote the NF-e. By water with later loading, the
  // NF-e gives way to the transported MDF-e.
  TMDFe aquav = Base(teTranspCargaPropria);
  aquav.Ide.modal = moAquaviario;
  aquav.Ide.indCarregaPosterior = dfe::tiSim;
  x = Xml(aquav);
  EXPECT_EQ(x.find("<infNFe>"), std::string::npos);
  EXPECT_NE(x.find("<infMDFeTransp><chMDFe>" + kNFe + "</chMDFe>"), std::string::npos);
}

TEST(TMDFeXmlWriterDocs, UnitsSealsAndLimits) {
  TMDFe m = Base(teTranspCargaPropria);
  auto& ut = m.infDoc.infMunDescarga[0].infNFe[0].infUnidTransp.New();
  ut.tpUnidTransp = dfe::utRodoReboque;
  ut.idUnidTransp = "ABC1234";
  auto& uc = ut.infUnidCarga.New();
  uc.idUnidCarga = "C1";
  // 991 is one above the limit of 990. All the seals are still written, and the excess gives a
  // single alert for the list.
  for (int i = 0; i < 991; ++i) uc.lacUnidCarga.New().nLacre = std::to_string(i);
  TMDFeXmlWriter* w = nullptr;
  const std::string x = Xml(m, &w);
  EXPECT_NE(x.find("<infUnidTransp><tpUnidTransp>2</tpUnidTransp><idUnidTransp>ABC1234</idUnidTransp>"),
            std::string::npos);
  EXPECT_EQ(x.find("</infUnidCarga><qtdRat>"), std::string::npos);  // transport unit of 0: none
  // The cargo unit writes its zero qtdRat, unlike the transport unit checked above, so the two
  // must not share one rule for zero.
  EXPECT_NE(x.find("</lacUnidCarga><qtdRat>0.00</qtdRat></infUnidCarga>"), std::string::npos);
  EXPECT_EQ(Conta(x, "<lacUnidCarga>"), 991u);
  EXPECT_EQ(std::count_if(w->ListaDeAlertas().begin(), w->ListaDeAlertas().end(),
                          [](const std::string& a) {
                            return a.find("#059/lacUnidCarga") != std::string::npos && a.find("Máximo 990") != std::string::npos;
                          }),
            1);
}

TEST(TMDFeXmlWriterDocs, InsuranceProductTotalsAndClosingGroups) {
  TMDFe m = Base(teTranspCargaPropria);
  auto& s = m.seg.New();
  s.respSeg = rsTomadorServico;
  // The insurer's name is filled, yet the expected text goes from infResp straight to nApol.
  s.xSeg = "SEGURADORA";
  s.nApol = "AP1";
  s.aver.New().nAver = "AV1";
  m.prodPred.xProd = "SOJA";
  m.prodPred.tpCarga = tcGranelSolido;
  // Only the unloading place has a CEP, so the loading place has to appear as an empty tag rather
  // than vanish.
  m.prodPred.infLocalDescarrega.CEP = 80010000;
  m.tot.qNFe = 12;
  m.tot.vCarga = 1500.5;
  m.tot.cUnid = dfe::uKG;
  m.tot.qCarga = 2.5;
  // Eleven entries exceed the limit of 10 by one; they are all written and the excess shows up as
  // an alert.
  for (int i = 0; i < 11; ++i) m.autXML.New().CNPJCPF = "12345678909";
  m.infRespTec.CNPJ = "11222333000181";
  m.infRespTec.xContato = "FULANO";
  m.infRespTec.email = "a@b.com.br";
  m.infRespTec.fone = "1133334444";
  TMDFeXmlWriter* w = nullptr;
  std::string x = Xml(m, &w);
  EXPECT_NE(x.find("<seg><infResp><respSeg>2</respSeg></infResp><nApol>AP1</nApol><nAver>AV1</nAver></seg>"),
            std::string::npos);
  EXPECT_NE(x.find("<infLotacao><infLocalCarrega/><infLocalDescarrega><CEP>80010000</CEP></infLocalDescarrega>"),
            std::string::npos);
  EXPECT_NE(x.find("<tot><qNFe>12</qNFe><vCarga>1500.50</vCarga><cUnid>01</cUnid><qCarga>2.5000</qCarga></tot>"),
            std::string::npos);
  EXPECT_EQ(Conta(x, "<autXML>"), 11u);
  EXPECT_TRUE(std::any_of(w->ListaDeAlertas().begin(), w->ListaDeAlertas().end(),
                          [](const std::string& a) { return a.find("Máximo 10") != std::string::npos; }));
  EXPECT_NE(x.find("<infRespTec><CNPJ>11222333000181</CNPJ><xContato>FULANO</xContato>"), std::string::npos);
  EXPECT_EQ(x.find("hashCSRT"), std::string::npos);  // no token configured
  EXPECT_EQ(x.find("infAdic"), std::string::npos);

  // These groups are filled on purpose, so their absence comes from layout 1.00 and not from
  // missing data. infAdic is the control: it is still written.
  TMDFe v1 = Base(teTranspCargaPropria, 1.00);
  v1.seg.New().xSeg = "S";
  v1.prodPred.xProd = "SOJA";
  v1.infRespTec.CNPJ = "11222333000181";
  v1.infDoc.infMunDescarga[0].infNFe[0].peri.New().nONU = "1203";
  v1.infAdic.infCpl = "OBS";
  x = Xml(v1);
  for (const char* tag : {"<seg>", "<prodPred>", "<infRespTec>", "<peri>", "indReentrega"})
    EXPECT_EQ(x.find(tag), std::string::npos) << tag;
  EXPECT_NE(x.find("<infAdic><infCpl>OBS</infCpl></infAdic>"), std::string::npos);
}
