// The built-in layouts: the layout rules row by row, and the PDFs read back
// with pdftotext and zbarimg.
#include "danfe_fixture.h"

#include <fiscal/nfe/danfe/danferl.h>
#include <fiscal/nfe/danfe/orvinfedanfe.h>
#include <platform/report/render.h>
#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <sstream>

using namespace danfetest;
namespace rpt = platform::report;

namespace {

// Each line of each item ends in a newline, so a search can tell where the layout broke a text, as
// in "PESO BRUTO\nCORRETO". A phrase that was wrapped is not found without that newline. A page
// past the end throws.
std::string Texto(const rpt::PreparedReport& r, size_t pagina) {
  std::string t;
  for (const auto& it : r.pages.at(pagina).items)
    for (const auto& l : it.lines) t += l + "\n";
  return t;
}

// Pages are searched one at a time, so a text running over from one page to the next does not
// match.
bool TemTexto(const rpt::PreparedReport& r, const std::string& s) {
  for (size_t i = 0; i < r.pages.size(); ++i)
    if (Texto(r, i).find(s) != std::string::npos) return true;
  return false;
}

// The Code 128 symbols zbarimg finds on the first page rendered at 300 dpi.
std::vector<std::string> Barras(const rpt::PreparedReport& r, const TempDir& dir) {
  // Setting DANFE_DUMP keeps the picture at that path for inspection. All calls share the path, so
  // the last page rendered is the one that stays.
  const std::string png = std::getenv("DANFE_DUMP") ? std::string(std::getenv("DANFE_DUMP")) : dir.file("pagina.png");
  rpt::renderPageImage(r, 0, 300).save(QString::fromStdString(png));
  return reporttest::zbar(png);
}

// Runs the built-in layouts on an in-memory source, with a temporary folder for the PDFs. Tests
// either inspect the prepared report, which needs no outside tool, or print and read the file
// back.
class LayoutRL : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed clock keeps any printed date or time the same on every run, which the comparison
    // with the golden image depends on.
    d.Agora = reporttest::kFixedNow;
    d.setOrviNFe(&fonte);
    d.setPathPDF(dir.path().string());
    d.MostraPreview = false;
  }
  // The key, the issuer, the recipient, every item and the total in the PDF text;
  // the key in the Code 128 bar code.
  void ConfereDocumento(const TNFe& n, bool todosItens) {
    // A failed ASSERT leaves only this helper, not the test that called it. The total looked for
    // below is the golden document's, so other documents cannot go through here.
    d.ImprimirDANFEPDF(&n);
    ASSERT_TRUE(std::filesystem::exists(d.ArquivoPDF()));
    const std::string chave = ChaveDoId(n.infNFe.ID);
    if (reporttest::haveTool("pdftotext")) {
      const std::string t = reporttest::pdfText(d.ArquivoPDF());
      EXPECT_NE(t.find(fiscal::dfe::FormatarChaveAcesso(chave)), std::string::npos) << t;
      EXPECT_NE(t.find("1.235,30"), std::string::npos);
      // The names are asked for only in the portrait layout; for the others the key and the total
      // are enough.
      if (todosItens) {
        EXPECT_NE(t.find("EMPRESA TESTE LTDA"), std::string::npos);
        EXPECT_NE(t.find("CLIENTE COMPRADOR SA"), std::string::npos);
        for (const auto& it : n.Det) EXPECT_NE(t.find(it.Prod.xProd), std::string::npos) << it.Prod.xProd;
      }
    }
    // The bar code is read from a report prepared separately, not from the PDF. zbarimg puts the
    // symbol type in front of the digits, hence the prefix in the comparison.
    if (reporttest::haveTool("zbarimg")) {
      const auto lidos = Barras(d.PrepararDANFE(n, true), dir);
      EXPECT_NE(std::find(lidos.begin(), lidos.end(), "CODE-128:" + chave), lidos.end()) << ::testing::PrintToString(lidos);
    }
  }
  TempDir dir;
  TDANFEFonte fonte;
  // Declared last so that it is destroyed first, while the source it is linked to still exists.
  TOrviNFeDANFeRL d;
};

}  // namespace

// Runs the status rules over pairs of answer code and emission type, then over the cases outside
// the table: no protocol, the cancelled flag and FS-DA.
TEST(ModeloLayout, StatusTableRowByRow) {
  TOrviNFeDANFeRL d;
  TNFe n = NFeSimples();
  // Code 0 depends on the emission type: normal and SCAN count as not sent, while SVC-AN shows no
  // message and keeps its protocol. A code without a row of its own, 539, shows the reason
  // received.
  const struct {
    int cStat;
    TOrviTipoEmissao tpEmis;
    const char* texto;
    bool faixa, protocolo;
  } linhas[] = {
      {0, teNormal, "NF-E NÃO ENVIADA PARA SEFAZ", false, false},
      {0, teSCAN, "NF-E NÃO ENVIADA PARA SEFAZ", false, false},
      {0, teSVCAN, "", false, true},
      {100, teNormal, "", false, true},
      {150, teNormal, "", false, true},
      {135, teNormal, "NF-e CANCELADA", true, true},
      {151, teNormal, "NF-e CANCELADA", true, true},
      {205, teNormal, "NF-e DENEGADA", true, true},
      {302, teNormal, "NF-e DENEGADA", true, true},
      {539, teNormal, "Duplicidade", false, false},
  };
  // Set for every row, so the rows with a text of their own, or with none, also prove that the
  // reason does not leak into them.
  n.procNFe.xMotivo = "Duplicidade";
  for (const auto& l : linhas) {
    n.procNFe.cStat = l.cStat;
    n.Ide.tpEmis = l.tpEmis;
    const auto s = StatusDANFE(d, n);
    EXPECT_EQ(s.Texto, l.texto) << l.cStat;
    EXPECT_EQ(s.FaixaVisivel, l.faixa) << l.cStat;
    EXPECT_EQ(s.ProtocoloVisivel, l.protocolo) << l.cStat;
    // The identification captions prevail over the table's.
    if (l.tpEmis != teSVCAN) {
      // The SVC-AN row is left out, since its caption differs from the usual one.
      EXPECT_EQ(s.LegendaProtocolo, "PROTOCOLO DE AUTORIZAÇÃO DE USO") << l.cStat;
    }
  }
  // The loop leaves the last row's 539 behind, so both values have to be put back before the case
  // without a protocol.
  n.procNFe.cStat = 0;
  n.Ide.tpEmis = teNormal;
  const auto s = StatusDANFE(d, n);  // production, and still the mark
  EXPECT_TRUE(s.MarcaVisivel);
  EXPECT_EQ(s.MarcaHomologacao, "NF-e NÃO PROTOCOLADA NA SEFAZ - SEM VALOR FISCAL");
  n.procNFe.cStat = 100;
  // The printer's flag marks the document as cancelled even though its own status is 100,
  // authorised.
  d.Cancelada = true;
  EXPECT_EQ(StatusDANFE(d, n).Faixa, "NF-e CANCELADA");
  d.Cancelada = false;
  n.Ide.tpEmis = teFSDA;
  const auto f = StatusDANFE(d, n);
  EXPECT_EQ(f.LegendaProtocolo, "DADOS DA NF-E");
  // FS-DA puts the contingency key, grouped for reading, where the protocol number would be.
  EXPECT_EQ(f.ValorProtocolo, fiscal::dfe::FormatarChaveAcesso(f.ChaveContingencia));
  EXPECT_EQ(f.ChaveContingencia.size(), 36u);
}

TEST(ModeloLayout, DuplicatesBoxAndAdditionalTextCut) {
  // The second argument chooses the landscape box. Portrait holds four duplicates a row and at
  // most 60: 61 are cut to 60, in 15 rows. Landscape holds five a row and at most 15: 16 are cut
  // to 15, in 3 rows.
  const auto q5 = QuadroDuplicatas(5, false);
  EXPECT_EQ(q5.AlturaCaixa, 40);
  EXPECT_EQ(q5.AlturaSecao, 57);
  const auto q61 = QuadroDuplicatas(61, false);
  EXPECT_EQ(q61.Impressas, 60);
  EXPECT_EQ(q61.Linhas, 15);
  const auto p5 = QuadroDuplicatas(5, true);
  EXPECT_EQ(p5.AlturaCaixa, 27);
  EXPECT_EQ(p5.Legenda, "DUPL");
  const auto p16 = QuadroDuplicatas(16, true);
  EXPECT_EQ(p16.Impressas, 15);
  EXPECT_EQ(p16.Linhas, 3);

  // The caller supplies the fit test; this one stands in for the box with a limit of 20 bytes.
  auto cabe20 = [](const std::string& s) { return s.size() <= 20; };
  const auto r = DividirDadosAdicionais("PRIMEIRA PARTE DO TEXTO\nSEGUNDA", cabe20);
  // The cut falls after the last word that still fits: "PRIMEIRA PARTE DO" has 17 characters, and
  // with " TEXTO" it would have 23. The blank at the cut is dropped, but the line break further on
  // is kept.
  EXPECT_EQ(r.Visivel, "PRIMEIRA PARTE DO");
  EXPECT_EQ(r.Continuacao, "TEXTO\nSEGUNDA");
  // A single word longer than the box is not split: nothing stays visible and all of it moves to
  // the continuation.
  const auto inteiro = DividirDadosAdicionais(std::string(30, 'X'), cabe20);
  EXPECT_EQ(inteiro.Visivel, "");
  EXPECT_EQ(inteiro.Continuacao, std::string(30, 'X'));
  EXPECT_FALSE(DividirDadosAdicionais("CURTO", cabe20).TemContinuacao);
}

TEST(ModeloLayout, EanHeldOffInPortrait) {
  TOrviNFeDANFeRL d;
  d.SetExibeEAN(true);
  EXPECT_FALSE(d.ExibeEAN());
  // The option is requested again after the change of layout, so this does not show whether the
  // request refused in portrait is remembered. Going back to portrait turns it off.
  d.SetTipoDANFE(tiPaisagem);
  d.SetExibeEAN(true);
  EXPECT_TRUE(d.ExibeEAN());
  d.SetTipoDANFE(tiRetrato);
  EXPECT_FALSE(d.ExibeEAN());
  d.CorDestaqueProdutos = 0x0000FF;  // kept, the shading stays light grey
  EXPECT_EQ(d.CorDestaqueProdutos, 0x0000FFu);
}

TEST(ModeloLayout, PrintSettingsHelpers) {
  TOrviDFeReport r;
  // A name of blanks is refused instead of being turned into a path.
  EXPECT_THROW(TDFeReportFortes::AjustarFiltroPDF(r, "  "), EOrviNFeException);
  TempDir dir;
  // Missing folders of a full path are created on the way, while a bare file name is placed in the
  // application's folder.
  EXPECT_EQ(TDFeReportFortes::AjustarFiltroPDF(r, dir.file("a/b/x.pdf")), dir.file("a/b/x.pdf"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("a/b")));
  EXPECT_EQ(TDFeReportFortes::AjustarFiltroPDF(r, "x.pdf"), PastaAplicacao() + "x.pdf");
  // An ordinary file stands where a folder is needed, so creating the folder fails whatever rights
  // the user running the test has.
  std::ofstream(dir.file("arquivo")) << "x";
  try {
    TDFeReportFortes::AjustarFiltroPDF(r, dir.file("arquivo/sub/x.pdf"));
    FAIL();
  } catch (const EOrviNFeException& e) {
    EXPECT_EQ(std::string(e.what()), "Erro ao gerar PDF. Diretório: " + dir.file("arquivo/sub/") + " não pode ser criado");
  }
  rpt::PrintOptions o;
  r.Impressora = "IMPRESSORA QUE NAO EXISTE";
  r.setNumCopias(2);
  // The unknown printer does not stop the other settings: the two copies are still taken over.
  TDFeReportFortes::AjustarReport(o, r);
  EXPECT_EQ(o.printer, "");  // an unknown printer leaves the default
  EXPECT_EQ(o.copies, 2);
}

TEST_F(LayoutRL, PortraitGoldenDocument) {
  TNFe n = NFeGolden();
  ConfereDocumento(n, true);
  const auto r = d.PrepararDANFE(n);
  // Portrait pads the series to three digits; the landscape layout in the next test prints it
  // bare. The twelve items fit on one page, hence 1/1.
  EXPECT_TRUE(TemTexto(r, "SÉRIE 001"));
  EXPECT_TRUE(TemTexto(r, "fl. 1/1"));
}

TEST_F(LayoutRL, LandscapeSimplifiedAndLabel) {
  TNFe n = NFeGolden();
  // Changing the type takes effect with the next report prepared, so one printer can go through
  // all the layouts.
  d.SetTipoDANFE(tiPaisagem);
  ConfereDocumento(n, false);
  EXPECT_TRUE(TemTexto(d.PrepararDANFE(n), "SÉRIE 1"));
  d.SetTipoDANFE(tiSimplificado);
  ConfereDocumento(n, false);
  EXPECT_TRUE(TemTexto(d.PrepararDANFE(n), "012"));  // items numbered 001..012
  // The label option works together with the type: with the simplified one the result is a label
  // carrying the totals but no items.
  d.Etiqueta = true;
  const auto rotulo = d.PrepararDANFE(n);
  EXPECT_TRUE(TemTexto(rotulo, "VALOR TOTAL DA NOTA FISCAL:")) << Texto(rotulo, 0);
  EXPECT_FALSE(TemTexto(rotulo, "ITEM CST 00"));
  d.SetTipoDANFE(tiRetrato);  // the 110 x 160 mm label
  // The label option is still on, and so portrait selects the narrow label here instead of the
  // full page.
  EXPECT_EQ(d.LayoutEscolhido(), TLayoutDANFE::Etiqueta);
  ConfereDocumento(n, false);
  EXPECT_DOUBLE_EQ(d.PrepararDANFE(n).pages[0].width, 110);
}

TEST_F(LayoutRL, WatermarkOnlyFromAPictureFile) {
  TNFe n = NFeSimples();
  // Prepares the report again on each call, so it sees the picture path in force at that moment,
  // and looks for the watermark by its item name.
  auto tem = [&] {
    for (const auto& it : d.PrepararDANFE(n).pages[0].items)
      if (it.name == "rliMarcaDagua") return true;
    return false;
  };
  QImage img(20, 20, QImage::Format_RGB32);
  img.fill(Qt::gray);
  img.save(QString::fromStdString(dir.file("agua.png")));
  // This file exists but holds no picture: existence alone must not produce a watermark item.
  std::ofstream(dir.file("agua.txt")) << "texto";
  std::vector<std::string> log;
  d.OnLog = [&](const std::string& t) { log.push_back(t); };
  d.MarcadAgua = dir.file("nao-existe.png");
  EXPECT_FALSE(tem());
  d.MarcadAgua = dir.file("agua.txt");
  EXPECT_FALSE(tem());
  // Shows that at least one of the two failures was logged, not which one; neither of them stops
  // the print.
  EXPECT_FALSE(log.empty());
  d.MarcadAgua = dir.file("agua.png");
  EXPECT_TRUE(tem());
}

TEST_F(LayoutRL, ThreePdfsNamedByKeyJoinedByCrLf) {
  // The files are named by key, so the numbers must differ. Unlike the template printer, which
  // keeps the last path, this one returns all of them, in document order.
  for (int nr : {7, 8, 9}) fonte.NotasFiscais.push_back(NFeSimples(nr));
  d.ImprimirDANFEPDF();
  std::string esperado;
  for (const auto& n : fonte.NotasFiscais) {
    const std::string nome = dir.file(ChaveDoId(n.infNFe.ID) + "-nfe.pdf");
    EXPECT_TRUE(std::filesystem::exists(nome));
    esperado += (esperado.empty() ? "" : "\r\n") + nome;
  }
  EXPECT_EQ(d.ArquivoPDF(), esperado);
  // The position within the batch is back at 0 after the run, ready for the next print.
  EXPECT_EQ(d.IndexImpressaoIndividual(), 0);
}

TEST_F(LayoutRL, PagesStubDuplicatesAndAdditionalOverflow) {
  TNFe n = NFeSimples();
  // With the item the document already has, this makes 121, enough to push the products past the
  // first page.
  for (int i = 0; i < 120; ++i) {
    auto& it = n.Det.New();
    it.Prod.cProd = "C" + std::to_string(i);
    it.Prod.xProd = "ITEM NUMERO " + std::to_string(i);
  }
  for (int i = 0; i < 5; ++i) n.Cobr.Dup.New().nDup = "00" + std::to_string(i + 1);
  std::string longo;
  // Numbered words make each position in the text unique, so the place of the cut can be found
  // again below.
  for (int i = 0; i < 300; ++i) longo += "PALAVRA" + std::to_string(i) + " ";
  n.InfAdic.infCpl = longo;
  const auto r = d.PrepararDANFE(n);
  // An ASSERT, because the second page is read by index further down.
  ASSERT_GE(r.pages.size(), 3u);
  EXPECT_NE(Texto(r, 0).find("RECEBEMOS DE EMPRESA TESTE LTDA"), std::string::npos);
  // The receipt stub and the additional data are printed on the first page only, while the page
  // count covers all pages, including the one with the continuation.
  EXPECT_EQ(Texto(r, 1).find("RECEBEMOS DE"), std::string::npos);
  EXPECT_NE(Texto(r, 1).find("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS"), std::string::npos);
  EXPECT_EQ(Texto(r, 1).find("DADOS ADICIONAIS"), std::string::npos);  // page-1 footer only
  EXPECT_NE(Texto(r, 1).find("fl. 2/" + std::to_string(r.pages.size())), std::string::npos);
  // The continuation starts with the word after the cut.
  std::string resto;
  for (const auto& it : r.pages.back().items)
    if (it.name == "rlmContinuacao") resto = it.lines.at(0);
  // Without a continuation box the text is empty and the checks below would mean nothing, so the
  // test stops here.
  ASSERT_FALSE(resto.empty());
  const std::string primeira = resto.substr(0, resto.find(' '));
  EXPECT_EQ(primeira.rfind("PALAVRA", 0), 0u);
  std::string visivel;
  for (const auto& it : r.pages[0].items)
    if (it.name == "rlmDadosAdicionais")
      for (const auto& l : it.lines) visivel += l + " ";
  // The first hit is the right word: a number is the beginning only of larger ones, as PALAVRA12
  // is of PALAVRA120, and those come later. The -1 leaves out the blank at the cut. What comes
  // before must equal the visible text, so no word is lost or printed twice.
  const size_t fim = longo.find(primeira);
  EXPECT_EQ(longo.substr(0, fim - 1), platform::util::Trim(visivel)) << primeira;
}

TEST_F(LayoutRL, EventAndVoidingPrints) {
  fonte.NotasFiscais.push_back(NFeSimples(1001));
  const std::string chave = ChaveDoId(fonte.NotasFiscais[0].infNFe.ID);
  TInfEventoCollectionItem canc;
  canc.InfEvento.chNFe = chave;
  canc.InfEvento.tpEvento = teCancelamento;
  canc.InfEvento.detEvento.xJust = "DESISTENCIA DO COMPRADOR";
  // A cancellation prints its justification and no conditions of use; the correction letter below
  // does the reverse.
  const auto rc = d.PrepararEvento(canc, &fonte.NotasFiscais[0]);
  EXPECT_TRUE(TemTexto(rc, "DESISTENCIA DO COMPRADOR"));
  EXPECT_FALSE(TemTexto(rc, "CONDIÇÕES DE USO"));
  EXPECT_TRUE(TemTexto(rc, "000.001.234") || TemTexto(rc, "000.001.001"));

  TInfEventoCollectionItem cce;
  cce.InfEvento.chNFe = chave;
  cce.InfEvento.tpEvento = teCCe;
  cce.InfEvento.detEvento.xCorrecao = "PESO BRUTO|CORRETO";
  cce.InfEvento.detEvento.setxCondUso("");
  // With no document to take the issuer from, its block is left out and the event still prints.
  const auto rcc = d.PrepararEvento(cce, nullptr);
  EXPECT_TRUE(TemTexto(rcc, "CONDIÇÕES DE USO"));
  EXPECT_TRUE(TemTexto(rcc, "PESO BRUTO\nCORRETO"));
  EXPECT_TRUE(TemTexto(rcc, "\nI - as variaveis"));  // each numbered condition on its own line
  EXPECT_FALSE(TemTexto(rcc, "JUSTIFICATIVA"));
  EXPECT_FALSE(TemTexto(rcc, "EMITENTE"));  // no document known

  fonte.Evento = std::make_unique<TEventoNFe>();
  // The events are copied into the batch, and the ids are set on the copies only; the two local
  // objects stay without one.
  fonte.Evento->Evento.New() = canc;
  fonte.Evento->Evento.New() = cce;
  fonte.Evento->Evento[0].InfEvento.id = "ID110111" + chave + "01";
  fonte.Evento->Evento[1].InfEvento.id = "ID110110" + chave + "01";
  d.ImprimirEVENTOPDF();  // every event of the batch
  // The paths follow the order of the batch and are named by the event id without "ID". Both
  // events belong to one document, so the key alone would give them the same name.
  EXPECT_EQ(d.ArquivoPDF(), dir.file("110111" + chave + "01-procEventoNFe.pdf") + "\r\n" +
                                dir.file("110110" + chave + "01-procEventoNFe.pdf"));

  fonte.Inutilizacao = std::make_unique<TInutilizacaoDANFE>();
  fonte.Inutilizacao->IDInutilizacao = "ID35241122233300018155001000000010000000015";
  fonte.Inutilizacao->nNFIni = 10;
  fonte.Inutilizacao->nNFFin = 15;
  d.Sistema.clear();
  d.Usuario = "MARIA";
  d.ImprimirINUTILIZACAOPDF();
  const auto ri = d.PrepararInutilizacao(*fonte.Inutilizacao, nullptr);
  EXPECT_TRUE(TemTexto(ri, "10 a 15"));
  // The user's name is printed even when no system name is set.
  EXPECT_TRUE(TemTexto(ri, "MARIA"));
  if (reporttest::haveTool("pdftotext")) {
    EXPECT_NE(reporttest::pdfText(d.ArquivoPDF()).find("10 a 15"), std::string::npos);
  }
}

// The PDF's metadata: title and keywords of the document; an event without its
// document carries neither.
TEST_F(LayoutRL, PdfMetadataNamesTheDocument) {
  const TNFe n = NFeSimples(1234);
  // The document is handed over directly and does not enter the source's list, which is why the
  // event further down finds none.
  d.ImprimirDANFEPDF(&n);
  const std::string pdf = Arquivo(d.ArquivoPDF());
  EXPECT_NE(pdf.find("<pdf:Keywords>Número:000.001.234; Data de emissão: 10/05/2024; Destinatário: CLIENTE FINAL; "
                     "CNPJ: 12345678909; Valor total: 100,00</pdf:Keywords>"),
            std::string::npos);
  // The number option reaches the metadata too: 000.001.234 becomes 1234 in both the keywords and
  // the title, this time through the print into a stream.
  d.FormatarNumeroDocumento = false;
  std::ostringstream fluxo;
  d.ImprimirDANFEPDF(fluxo, &n);
  EXPECT_NE(fluxo.str().find("<pdf:Keywords>Número:1234; Data"), std::string::npos);
  EXPECT_NE(fluxo.str().find("DANFE - Nota fiscal nº 1234<"), std::string::npos);

  fonte.Evento = std::make_unique<TEventoNFe>();
  auto& ev = fonte.Evento->Evento.New();
  ev.InfEvento.chNFe = ChaveDoId(n.infNFe.ID);
  ev.InfEvento.id = "ID110111" + ev.InfEvento.chNFe + "01";
  ev.InfEvento.tpEvento = teCancelamento;
  d.ImprimirEVENTOPDF();  // no document loaded
  // The event's key alone does not name a document: title and keywords are left out, not filled
  // from the key.
  const std::string semDoc = Arquivo(d.ArquivoPDF());
  EXPECT_EQ(semDoc.find("pdf:Keywords"), std::string::npos);
  EXPECT_EQ(semDoc.find("Evento - Nota fiscal"), std::string::npos);
}

// The payment rows are as far apart as the duplicates' rows in either layout.
TEST_F(LayoutRL, PaymentRowsFollowTheDuplicatesRows) {
  d.ExibeCampoDePagamento = eipQuadro;
  TNFe n = NFeSimples();
  for (int i = 0; i < 6; ++i) {
    auto& dup = n.Cobr.Dup.New();
    dup.nDup = "00" + std::to_string(i + 1);
    auto& pg = n.pag.New();
    pg.tPag = fpDinheiro;
    // Amounts from 101 to 106 make each payment findable by its text, as the numbers 001 to 006 do
    // for the duplicates.
    pg.vPag = Currency(101 + i);
  }
  // Returns the height of the first item holding the text. An ASSERT cannot be used in a function
  // that returns a value, so a missing text is recorded as a failure and 0 is returned.
  auto y = [](const rpt::PreparedReport& r, const std::string& texto) {
    for (const auto& it : r.pages.at(0).items)
      for (const auto& l : it.lines)
        if (l.find(texto) != std::string::npos) return it.y;
    ADD_FAILURE() << texto;
    return 0.0;
  };
  for (auto tipo : {tiRetrato, tiPaisagem}) {
    d.SetTipoDANFE(tipo);
    // The second row starts after a full first one. In portrait, with four a row, duplicate 005 is
    // compared with 001 and payment 105,00 with 101,00; in landscape it is 006 and 106,00.
    const int porLinha = tipo == tiPaisagem ? 5 : 4;
    const auto r = d.PrepararDANFE(n);
    const double dup = y(r, "Num.: 00" + std::to_string(porLinha + 1)) - y(r, "Num.: 001");
    const double pag = y(r, std::to_string(101 + porLinha) + ",00") - y(r, "101,00");
    // Without this check, texts that all lay on one row would give 0 for both distances and pass
    // as equal.
    EXPECT_GT(dup, 0) << tipo;
    EXPECT_NEAR(pag, dup, 1e-6) << tipo;
  }
}

// The registration date prints from 01/01/1900 on; before that it is unset.
TEST_F(LayoutRL, EventRegistrationDateOnlyFrom1900) {
  TInfEventoCollectionItem ev;
  ev.InfEvento.chNFe = ChaveDoId(NFeSimples().infNFe.ID);
  ev.InfEvento.tpEvento = teCancelamento;
  // Dates count days from 30/12/1899, so 01/01/1900 is day 2; 0 and 1.5 lie before it and print
  // nothing.
  struct Caso {
    platform::sys::TDateTime dh;
    const char* texto;
  } casos[] = {{0, ""},
               {1.5, ""},  // 31/12/1899 12:00
               {platform::sys::EncodeDate(1900, 1, 1), "01/01/1900 00:00:00"},
               {platform::sys::EncodeDate(2024, 5, 2) + 0.5, "02/05/2024 12:00:00"}};
  for (const auto& c : casos) {
    ev.RetInfEvento.dhRegEvento = c.dh;
    const auto r = d.PrepararEvento(ev, nullptr);
    // The starting text differs from the empty one, so a missing box is not mistaken for a box
    // printed without a date.
    std::string registro = "(none)";
    for (const auto& it : r.pages.at(0).items)
      if (it.name == "rllRegistro") registro = it.lines.empty() ? "" : it.lines[0];
    EXPECT_EQ(registro, c.texto) << c.dh;
  }
}

// Into a stream: every event with its document only when none is given and the
// component holds documents; else one event, the given document's or the first.
TEST_F(LayoutRL, EventStreamTakesTheGivenDocumentsEventOrTheBatchsFirst) {
  fonte.NotasFiscais.push_back(NFeSimples(1001));
  fonte.NotasFiscais.push_back(NFeSimples(1002));
  fonte.Evento = std::make_unique<TEventoNFe>();
  for (const auto& n : fonte.NotasFiscais) {
    auto& ev = fonte.Evento->Evento.New();
    ev.InfEvento.chNFe = ChaveDoId(n.infNFe.ID);
    ev.InfEvento.tpEvento = teCancelamento;
    ev.InfEvento.detEvento.xJust = "DESISTENCIA DO COMPRADOR";
  }
  const auto& eventos = fonte.Evento->Evento;
  // This document is neither in the source nor named by an event: the first event is expected,
  // without a document, and not paired with this one.
  const TNFe outra = NFeSimples(1003);
  struct Caso {
    // The expected pairs are compared by address, so both lists have to be complete before the
    // table is built; a later push_back could move the documents.
    const TNFe* dado;
    std::vector<std::pair<const TInfEventoCollectionItem*, const TNFe*>> esperado;
  } casos[] = {
      {&fonte.NotasFiscais[1], {{&eventos[1], &fonte.NotasFiscais[1]}}},
      {&outra, {{&eventos[0], nullptr}}},
      {nullptr, {{&eventos[0], &fonte.NotasFiscais[0]}, {&eventos[1], &fonte.NotasFiscais[1]}}},
  };
  for (const auto& c : casos) EXPECT_EQ(d.EventosDoFluxo(c.dado), c.esperado);
  std::ostringstream pdf;
  d.ImprimirEVENTOPDF(pdf, &fonte.NotasFiscais[1]);
  // The search is anchored at position 0, so the stream must begin with the PDF header.
  EXPECT_EQ(pdf.str().rfind("%PDF", 0), 0u);

  fonte.NotasFiscais.clear();
  // The documents the table points to are gone by now. Only the type of the member is taken from
  // it, which does not read the table.
  EXPECT_EQ(d.EventosDoFluxo(nullptr), (decltype(casos[0].esperado){{&eventos[0], nullptr}}));
  // The batch is emptied but not replaced, so an event print with nothing to do is expected to
  // leave the stream untouched and not to throw.
  fonte.Evento->Evento.Clear();
  std::ostringstream vazio;
  d.ImprimirEVENTOPDF(vazio, nullptr);
  EXPECT_TRUE(vazio.str().empty());
}

// The first portrait page against the golden image reviewed by hand
// (MV_UPDATE_GOLDEN=1 writes it again).
TEST_F(LayoutRL, PortraitPageGoldenImage) {
  TNFe n = NFeGolden();
  const auto r = d.PrepararDANFE(n);
  // The engine draws the layout's Windows fonts with the DejaVu faces the
  // set-up installs, whatever other families the machine has.
  const QImage img = rpt::renderPageImage(r, 0, 100).convertToFormat(QImage::Format_Grayscale8);
  const std::string golden = Fonte() + "/fiscal/nfe/danfe/tests/golden/danfe_retrato.png";
  // After writing, the test goes on and compares with the file just saved, so the update run also
  // proves that the picture can be read back.
  if (std::getenv("MV_UPDATE_GOLDEN")) {
    std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
    ASSERT_TRUE(img.save(QString::fromStdString(golden)));
  }
  QImage ref(QString::fromStdString(golden));
  ASSERT_FALSE(ref.isNull()) << golden;
  ref = ref.convertToFormat(QImage::Format_Grayscale8);
  // The loops below use one pair of coordinates for both pictures, so the sizes must be equal
  // before any pixel is read.
  ASSERT_EQ(ref.size(), img.size());
  // A pixel counts only when its grey differs by more than 64 of 255 levels, which lets small
  // differences at the edges of letters pass.
  long diferentes = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (std::abs(img.pixelColor(x, y).value() - ref.pixelColor(x, y).value()) > 64) ++diferentes;
  // Fewer than one pixel in 200 may differ: of 1,000,000 pixels, 4,999 pass and 5,000 do not.
  EXPECT_LT(diferentes, img.width() * img.height() / 200) << "pixels differing: " << diferentes;
}

// Linked to the real NF-e component, the printer reads its document list.
TEST(ComponenteNFe, PrintsTheDocumentsOfTheComponent) {
  TempDir dir;
  TOrviNFe nfe;
  ASSERT_TRUE(nfe.NotasFiscais.LoadFromString(Arquivo(Fonte() + "/fiscal/nfe/tests/golden/nfe_icms01.xml")));
  // The adapter is made by the test here and has to outlive the printer, so it is declared before
  // it.
  TOrviNFeDANFEComponente link(nfe);
  TOrviNFeDANFeRL d;
  d.setOrviNFe(&link);
  d.setPathPDF(dir.path().string());
  d.ImprimirDANFEPDF();
  EXPECT_EQ(d.ArquivoPDF(), dir.file(nfe.NotasFiscais[0].NumID() + "-nfe.pdf"));
  EXPECT_TRUE(std::filesystem::exists(d.ArquivoPDF()));
  EXPECT_EQ(link.InutNFe(), nullptr);
  // The break character comes from the component through the adapter; this is the component's
  // default.
  EXPECT_EQ(d.CaractereQuebraDeLinha(), "|");
}

// Linked by the component itself: the printer reads it through its own
// adapter, prints one document on request and is unlinked when the component goes.
TEST(ComponenteNFe, LinkedByTheComponent) {
  TempDir dir;
  // Held by pointer so that the component can be destroyed before the printer, the reverse of the
  // usual order of locals.
  auto nfe = std::make_unique<TOrviNFe>();
  ASSERT_TRUE(nfe->NotasFiscais.LoadFromString(Arquivo(Fonte() + "/fiscal/nfe/tests/golden/nfe_icms01.xml")));
  TOrviNFeDANFeRL d;
  d.setPathPDF(dir.path().string());
  nfe->SetDANFE(&d);
  // The test never calls setOrviNFe: SetDANFE alone has to leave an adapter in place that shows
  // the component's one document.
  ASSERT_NE(d.OrviNFe(), nullptr);
  EXPECT_EQ(d.OrviNFe()->NotasFiscaisCount(), 1);
  EXPECT_EQ(d.OrviNFeVinculado(), nfe.get());

  nfe->NotasFiscais[0].ImprimirPDF();
  const std::string chave = nfe->NotasFiscais[0].NumID();
  EXPECT_EQ(d.ArquivoPDF(), dir.file(chave + "-nfe.pdf"));
  ASSERT_TRUE(std::filesystem::exists(d.ArquivoPDF()));
  if (reporttest::haveTool("pdftotext")) {
    EXPECT_NE(reporttest::pdfText(d.ArquivoPDF()).find(fiscal::dfe::FormatarChaveAcesso(chave)), std::string::npos);
  }

  // Works on a copy, so the document held by the component keeps its emission type. The adapter
  // must give the same key as the component itself.
  TNFe contingencia = nfe->NotasFiscais[0].NFe;
  contingencia.Ide.tpEmis = teFSDA;
  EXPECT_EQ(d.OrviNFe()->GerarChaveContingencia(contingencia), nfe->GerarChaveContingencia(contingencia));

  // From here on the adapter would lead to a destroyed component, so both links have to be null.
  nfe.reset();
  EXPECT_EQ(d.OrviNFe(), nullptr);
  EXPECT_EQ(d.OrviNFeVinculado(), nullptr);
}
