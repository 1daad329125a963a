// The DAMDFE of the golden road manifest: its datasets, and its PDF read back
// with pdftotext and its page with zbarimg.
#include <fiscal/dfe/dfeutil.h>
#include <fiscal/mdfe/damdfe/damdfefr.h>
#include <platform/report/render.h>

#include <platform/report/tests/support.h>

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

// Qt's keyword macro would hide the model's issuer group.
#undef emit

using namespace fiscal::mdfe;
namespace rpt = platform::report;

namespace {

// Reads the source root from MV_SOURCE_DIR; unset, it falls back to the current directory, so the
// tests then have to run from the source root to find the golden file and the templates.
std::string Fonte() {
  const char* s = std::getenv("MV_SOURCE_DIR");
  return s ? s : ".";
}

// Reads the golden XML byte for byte, binary so that no platform translates line ends. A file that
// can't be opened gives an empty string, not an exception.
std::string Golden() {
  std::ifstream in(Fonte() + "/fiscal/mdfe/tests/golden/mdfe_rodo01.xml", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The 44 digits read 35 (state), 2405 (year and month), 11222333000181 (issuer's CNPJ), 58
// (model), 001 (series), 000000015 (number), 1, 12345678 and check digit 9. The expected serie
// "001", nMDF "000.000.015" and CNPJ below agree with these parts.
const std::string kChave = "35240511222333000181580010000000151123456789";

// Gives each test its own golden manifest linked to a print component that writes its PDFs into a
// temporary folder.
class DAMDFE : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here leaves SetUp and keeps the test body from running, so Manifestos[0]
    // isn't reached on a list that failed to load.
    ASSERT_TRUE(mdfe.Manifestos.LoadFromString(Golden()));
    auto& m = mdfe.Manifestos[0].MDFe;
    // Accents are put in on purpose: the tests below look for the town as "SAO JOAO DA BOA VISTA",
    // which shows that the print converts it.
    m.emit.enderEmit.xMun = "São João da Boa Vista";
    // The QR tests compare the decoded image with this same field, so it has to be filled before
    // printing.
    m.infMDFeSupl.qrCodMDFe = mdfe.GetURLQRCode(m);
    d.SetOrviMDFe(&mdfe);
    d.FastFile = Fonte() + "/Report/DAMDFE.rpt";
    d.setPathPDF((dir.path() / "pdf").string());
    d.MostraPreview = false;
  }
  // Reads a field of a dataset as text. The datasets hold what the last load or print put there,
  // so call it after CarregaDados or one of the print methods.
  std::string Campo(const char* ds, const char* campo) { return d.DataSet(ds).FieldByName(campo).AsString(); }
  // Members are destroyed in reverse order: the print component goes first, then the manifest
  // component it points to, then the folder. Keep this order.
  reporttest::TempDir dir;
  TOrviMDFe mdfe;
  TOrviMDFeDAMDFEFR d;
};

}  // namespace

TEST(TextoSemAcento, UpperCaseWithoutAccents) {
  EXPECT_EQ(TextoMaiusculoSemAcento("São João d'Aliança"), "SAO JOAO DALIANCA");
  // The hyphen stays, while the ordinal sign becomes a space, hence the blank at the end of the
  // expected text.
  EXPECT_EQ(TextoMaiusculoSemAcento("Itaú-Ýpê ñ ç 1º"), "ITAU-YPE N C 1 ");
}

TEST_F(DAMDFE, DatasetsOfTheRoadManifest) {
  const auto& m = mdfe.Manifestos[0].MDFe;
  d.CarregaDados(m);
  EXPECT_EQ(TOrviMDFeDAMDFEFR::NomesDataSets().size(), 20u);
  EXPECT_EQ(Campo("Identificacao", "Id"), kChave);
  EXPECT_EQ(Campo("Identificacao", "Chave"), fiscal::dfe::FormatarChaveAcesso(kChave));
  EXPECT_EQ(Campo("Identificacao", "nMDF"), "000.000.015");
  EXPECT_EQ(Campo("Identificacao", "serie"), "001");
  // The golden manifest carries no authorisation protocol, so this notice takes the protocol's
  // place.
  EXPECT_EQ(Campo("Identificacao", "Protocolo"), "MDFe sem Autorização de Uso da SEFAZ");
  EXPECT_EQ(Campo("Emitente", "xMun"), "SAO JOAO DA BOA VISTA");
  EXPECT_EQ(Campo("Emitente", "CNPJ"), "11.222.333/0001-81");
  EXPECT_EQ(Campo("MunCarrega", "xMunCarrega"), "SAO PAULO");
  EXPECT_EQ(Campo("Documentos", "Tipo"), "NFe");
  EXPECT_EQ(Campo("Parametros", "Versao"), "3,00");
  EXPECT_EQ(d.DataSet("Documentos").RecordCount(), 1);
  EXPECT_FALSE(Campo("ModalRodo", "placa").empty());

  // Contingency without a protocol prints the 168-hour notice.
  TMDFe c = m;
  // Changes a copy, since m refers to the fixture's manifest; the second CarregaDados then
  // replaces the datasets of the first.
  c.Ide.tpEmis = fiscal::dfe::teContingencia;
  d.CarregaDados(c);
  // rfind with position 0 is a starts-with check: it gives 0 just when the field begins with this
  // text, whatever follows it.
  EXPECT_EQ(Campo("Identificacao", "Protocolo").rfind("Impressão em contingência. Obrigatória a autorização em 168 horas", 0), 0u);
}

TEST_F(DAMDFE, TemplateErrors) {
  // Blanks alone count as no template, so the message differs from that of a path that doesn't
  // exist.
  d.FastFile = "  ";
  try {
    d.ImprimirDAMDFePDF();
    // Reached when nothing was thrown; without it a print that wrongly succeeds would pass the
    // test.
    FAIL();
  } catch (const EOrviMDFeDAMDFEFR& e) {
    EXPECT_STREQ(e.what(), "Caminho do arquivo de impressão do DAMDFe não assinalado.");
  }
  const std::string falta = (dir.path() / "falta.rpt").string();
  d.FastFile = falta;
  try {
    d.ImprimirDAMDFePDF();
    FAIL();
  } catch (const EOrviMDFeDAMDFEFR& e) {
    EXPECT_EQ(std::string(e.what()), "Caminho do arquivo de impressão do DAMDFe \"" + falta + "\" inválido.");
  }
  TOrviMDFeDAMDFEFR solto;
  // FastFile holds the report text itself here, not a path. This component never got SetOrviMDFe,
  // so the missing link is the error expected.
  solto.FastFile = "report title=x\nband kind=Title height=5\n  text x=0 y=0 w=50 h=5 text=\"[Emitente.xMun]\"\n";
  try {
    solto.ImprimirDAMDFePDF();
    FAIL();
  } catch (const EOrviMDFeDAMDFEFR& e) {
    EXPECT_STREQ(e.what(), "Propriedade OrviMDFe não assinalada.");
  }
}

// The PDF is named by the key in the PDF folder (created); its text holds the
// formatted key and the issuer's town without accents; the QR code on the page
// is the manifest's QR text and the Code 128 bar code is the key.
TEST_F(DAMDFE, PdfTextQrAndBarcode) {
  d.ImprimirDAMDFePDF();
  const std::string pdf = (dir.path() / "pdf" / (kChave + "-mdfe.pdf")).string();
  EXPECT_EQ(d.ArquivoPDF(), pdf);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  if (reporttest::haveTool("pdftotext")) {
    const std::string t = reporttest::pdfText(pdf);
    EXPECT_NE(t.find(fiscal::dfe::FormatarChaveAcesso(kChave)), std::string::npos) << t;
    EXPECT_NE(t.find("SAO JOAO DA BOA VISTA"), std::string::npos) << t;
    EXPECT_NE(t.find("SAO PAULO"), std::string::npos) << t;
    // The accented spelling must be absent too, or the raw field could be printed somewhere beside
    // the converted one.
    EXPECT_EQ(t.find("São João"), std::string::npos);
  } else {
    // The skip returns from the test, so the codes further down are checked just where pdftotext
    // is installed as well; the file's name and existence are already checked by then.
    GTEST_SKIP() << "pdftotext not installed";
  }
  if (!reporttest::haveTool("zbarimg")) GTEST_SKIP() << "zbarimg not installed";
  const auto* pages = d.PreparedReport();
  ASSERT_NE(pages, nullptr);
  const std::string png = dir.file("pagina.png");
  // The codes are read from an image of the prepared page, not from the PDF file. PNG is lossless,
  // so the edges of the bars stay sharp.
  rpt::renderPageImage(*pages, 0, 300).save(QString::fromStdString(png));
  const auto lidos = reporttest::zbar(png);
  const std::string qr = mdfe.Manifestos[0].MDFe.infMDFeSupl.qrCodMDFe;
  // Each entry carries the symbology before the data, and find compares whole entries, so a code
  // with extra or missing characters fails. The order of the codes doesn't matter.
  EXPECT_NE(std::find(lidos.begin(), lidos.end(), "QR-Code:" + qr), lidos.end()) << ::testing::PrintToString(lidos);
  EXPECT_NE(std::find(lidos.begin(), lidos.end(), "CODE-128:" + kChave), lidos.end()) << ::testing::PrintToString(lidos);
}

// Lying down, the page turns and its QR code and bar code still read.
TEST_F(DAMDFE, LandscapePageKeepsItsCodesReadable) {
  d.Paisagem = true;
  d.ImprimirDAMDFePDF();
  const auto* pages = d.PreparedReport();
  ASSERT_NE(pages, nullptr);
  ASSERT_FALSE(pages->pages.empty());
  // A4 in millimetres with its sides swapped. This is checked before the zbarimg skip, so the turn
  // is tested without that tool.
  EXPECT_EQ(pages->pages[0].width, 297);
  EXPECT_EQ(pages->pages[0].height, 210);
  if (!reporttest::haveTool("zbarimg")) GTEST_SKIP() << "zbarimg not installed";
  const std::string png = dir.file("paisagem.png");
  rpt::renderPageImage(*pages, 0, 300).save(QString::fromStdString(png));
  const auto lidos = reporttest::zbar(png);
  const std::string qr = mdfe.Manifestos[0].MDFe.infMDFeSupl.qrCodMDFe;
  EXPECT_NE(std::find(lidos.begin(), lidos.end(), "QR-Code:" + qr), lidos.end()) << ::testing::PrintToString(lidos);
  EXPECT_NE(std::find(lidos.begin(), lidos.end(), "CODE-128:" + kChave), lidos.end()) << ::testing::PrintToString(lidos);
}

TEST_F(DAMDFE, PdfIntoAStream) {
  std::ostringstream out;
  d.ImprimirDAMDFePDF(out, &mdfe.Manifestos[0].MDFe);
  // A PDF starts with this signature, so the stream has to hold the document from its first byte.
  EXPECT_EQ(out.str().rfind("%PDF", 0), 0u);
}

// The print of a closing event: its errors, then the PDF read back and the key's bar code.
TEST_F(DAMDFE, ClosingEventPrint) {
  // Returns the message of what f throws, or an empty string when it throws nothing, which then
  // fails against the expected text. Both returns build a std::string because a lambda's deduced
  // return type must be the same in each.
  auto erro = [&](auto f) {
    try {
      f();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  d.FastFileEvento = Fonte() + "/Report/EventoMDFe.rpt";
  // Has to run before Evento.New below: the error depends on the event list still being empty.
  EXPECT_EQ(erro([&] { d.ImprimirEVENTOPDF(); }), "Evento não foi assinalado.");
  auto& item = mdfe.EventoMDFe.Evento.New();
  auto& ev = item.InfEvento;
  ev.tpAmb = fiscal::dfe::taHomologacao;
  ev.chMDFe = kChave;
  ev.CNPJCPF = "11222333000181";
  // Days since 30 December 1899, with the time as a fraction: 45414 is 2 May 2024 and .75 is
  // 18:00. Month and year agree with the 2405 in the key, hence "05/24" below.
  ev.dhEvento = 45414.75;
  ev.tpEvento = fiscal::dfe::teEncerramento;
  ev.nSeqEvento = 1;
  ev.versaoEvento = "3.00";
  // ID, the event type 110112, the key and the two-digit sequence. The PDF expected below is named
  // by this Id without its leading "ID".
  ev.Id = "ID110112" + kChave + "01";
  ev.detEvento.nProt = "935240000000001";
  ev.detEvento.dtEnc = 45414;
  ev.detEvento.cUF = 41;
  ev.detEvento.cMun = 4106902;
  // Fills in the authority's answer by hand. Its protocol ends in 099 and the manifest's in 001,
  // so finding the former in the PDF shows that the event's own registration is printed.
  item.RetInfEvento.cStat = 135;
  item.RetInfEvento.xMotivo = "Evento registrado e vinculado a MDF-e";
  item.RetInfEvento.nProt = "935240000000099";
  item.RetInfEvento.dhRegEvento = 45414.76;
  TOrviMDFeDAMDFEFR semTemplate;
  semTemplate.SetOrviMDFe(&mdfe);
  EXPECT_EQ(erro([&] { semTemplate.ImprimirEVENTOPDF(); }), "Caminho do arquivo de impressão do EVENTO não assinalado.");
  semTemplate.FastFileEvento = "/nao/existe/Evento.rpt";
  EXPECT_EQ(erro([&] { semTemplate.ImprimirEVENTOPDF(); }),
            "Caminho do arquivo de impressão do EVENTO \"/nao/existe/Evento.rpt\" inválido.");
  TOrviMDFeDAMDFEFR solto;
  // Takes over a valid template, which leaves the missing link as the one thing wrong.
  solto.FastFileEvento = d.FastFileEvento;
  EXPECT_EQ(erro([&] { solto.ImprimirEVENTO(); }), "Propriedade OrviMDFe não assinalada.");
  d.SetOrviMDFe(&mdfe);  // the component links one print component at a time

  d.ImprimirEVENTOPDF();
  const std::string pdf = (dir.path() / "pdf" / ("110112" + kChave + "01-procEventoMDFe.pdf")).string();
  EXPECT_EQ(d.ArquivoPDF(), pdf);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(Campo("Eventos", "MesAno"), "05/24");
  EXPECT_EQ(Campo("Eventos", "tpAmb"), "HOMOLOGAÇÃO - SEM VALOR FISCAL");
  std::ostringstream out;
  d.ImprimirEVENTOPDF(out);
  EXPECT_EQ(out.str().rfind("%PDF", 0), 0u);
  if (!reporttest::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
  const std::string t = reporttest::pdfText(pdf);
  EXPECT_NE(t.find(fiscal::dfe::FormatarChaveAcesso(kChave)), std::string::npos) << t;
  EXPECT_NE(t.find("935240000000099"), std::string::npos) << t;
  EXPECT_NE(t.find("135 - Evento registrado e vinculado a MDF-e"), std::string::npos) << t;
  EXPECT_NE(t.find("110112"), std::string::npos) << t;
  if (!reporttest::haveTool("zbarimg")) GTEST_SKIP() << "zbarimg not installed";
  const auto* pages = d.PreparedReportEvento();
  ASSERT_NE(pages, nullptr);
  const std::string png = dir.file("evento.png");
  rpt::renderPageImage(*pages, 0, 300).save(QString::fromStdString(png));
  const auto lidos = reporttest::zbar(png);
  EXPECT_NE(std::find(lidos.begin(), lidos.end(), "CODE-128:" + kChave), lidos.end()) << ::testing::PrintToString(lidos);
}

// The local class overrides just the two DAMDFE prints, so the event prints run the base versions,
// which raise their own method name. Each inner catch checks the text and rethrows, because
// EXPECT_THROW would otherwise see no exception.
TEST(DAMDFEBase, EventPrintsOfAComponentWithoutThemRaiseTheirNames) {
  struct SoDAMDFE : TOrviMDFeDAMDFeClass {
    void ImprimirDAMDFe(const TMDFe*) override {}
    void ImprimirDAMDFePDF(const TMDFe*) override {}
  } d;
  std::ostringstream out;
  EXPECT_THROW(
      try { d.ImprimirEVENTO(); } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ImprimirEVENTO");
        throw;
      },
      std::runtime_error);
  EXPECT_THROW(
      try { d.ImprimirEVENTOPDF(out); } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ImprimirEVENTOPDF");
        throw;
      },
      std::runtime_error);
}
