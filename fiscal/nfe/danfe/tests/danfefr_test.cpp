// The datasets of the template prints, and the template printer writing
// PDFs read back with pdftotext.
#include "danfe_fixture.h"

#include <fiscal/nfe/danfe/danfefr.h>

#include <gtest/gtest.h>

#include <filesystem>

using namespace danfetest;

namespace {

// Reads the record the dataset's cursor is on, as text. Datasets with several records, such as
// Pagamento, have to be positioned with First or Last before a field is read.
std::string Campo(TOrviNFeDANFEFR& d, const std::string& ds, const char* campo) {
  return d.Driver().DataSet(ds).FieldByName(campo).AsString();
}

// The fields hold what the last load put there, so the tests call this again after each change to
// the document or to an option of the printer; reading without it would check the previous state.
void Carregar(TOrviNFeDANFEFR& d, const TNFe& n) {
  d.Driver().setNFe(&n);
  d.Driver().CarregaDadosNFe();
}

}  // namespace

// One printer and one document pass through a chain of states, so the steps depend on their order:
// the protocol number cleared for the production case, for example, is still empty in the FS-DA
// and EPEC cases.
TEST(DatasetsDANFE, StatusMessagesAndProtocolBlock) {
  TOrviNFeDANFEFR d;
  TNFe n = NFeSimples(1234);
  // Test environment and cancellation each add a line to Mensagem0, the environment's first. The
  // lines are parted by CR LF, but the text ends in LF CR, and the expected strings keep that
  // order.
  n.Ide.tpAmb = taHomologacao;
  n.procNFe.cStat = 135;
  Carregar(d, n);
  EXPECT_EQ(Campo(d, "Parametros", "Mensagem0"), "SEM VALOR FISCAL\r\nNFE CANCELADA\n\r");
  EXPECT_EQ(Campo(d, "Parametros", "Contingencia_Descricao"), "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO");
  // The number is padded to nine digits and grouped in threes: 1234 becomes 000001234, then
  // 000.001.234.
  EXPECT_EQ(Campo(d, "Identificacao", "NNF"), "000.001.234");
  // The city loses its accents but keeps the apostrophe.
  EXPECT_EQ(Campo(d, "Emitente", "XMun"), "SAO JOSE D'OESTE");
  // The postal code is an integer and has lost its leading zero: 1310100 is padded to eight
  // digits, 01310100, before the hyphen goes in.
  EXPECT_EQ(Campo(d, "Emitente", "CEP"), "01310-100");
  EXPECT_EQ(Campo(d, "Emitente", "CNPJ"), "11.222.333/0001-81");
  d.FormatarNumeroDocumento = false;
  Carregar(d, n);
  EXPECT_EQ(Campo(d, "Identificacao", "NNF"), "1234");

  // Back in production with status 0 and no protocol, the only message left is the missing
  // authorisation; the test-environment line has to disappear on reload.
  n.Ide.tpAmb = taProducao;
  n.procNFe.cStat = 0;
  n.procNFe.nProt.clear();
  Carregar(d, n);
  EXPECT_EQ(Campo(d, "Parametros", "Mensagem0"), "Sem Autorização de Uso da SEFAZ\n\r");
  EXPECT_EQ(Campo(d, "Parametros", "Contingencia_Valor"), "NFe sem Autorização de Uso da SEFAZ");

  // Protocolo carries "number - date time" in one string, and the load splits it into nProt and
  // dhRecbto. The document's own protocol is empty here, so both values can only come from this
  // property.
  d.Protocolo = "135240000000009 - 11/05/2024 10:20:30";
  Carregar(d, n);
  EXPECT_EQ(Campo(d, "Parametros", "nProt"), "135240000000009");
  EXPECT_EQ(FormatarDataHora(d.Driver().DataSet("Parametros").FieldByName("dhRecbto").AsDateTime()),
            "11/05/2024 10:20:30");
  // Without the date part the whole trimmed text is the number, and the receipt date is 0 instead
  // of the one left by the load before.
  d.Protocolo = " 135240000000010 ";
  Carregar(d, n);
  EXPECT_EQ(Campo(d, "Parametros", "nProt"), "135240000000010");
  EXPECT_EQ(d.Driver().DataSet("Parametros").FieldByName("dhRecbto").AsDateTime(), 0);

  // With FS-DA the block shows the 36-digit contingency key under its own caption, and the
  // authenticity text is empty. Protocolo is cleared first so that the number from the step above
  // does not take part.
  d.Protocolo.clear();
  n.Ide.tpEmis = teFSDA;
  Carregar(d, n);
  EXPECT_EQ(Campo(d, "Parametros", "ConsultaAutenticidade"), "");
  EXPECT_EQ(Campo(d, "Parametros", "Contingencia_ID").size(), 36u);
  EXPECT_EQ(Campo(d, "Parametros", "Contingencia_Descricao"), "DADOS DA NF-E");

  // A prior-issue document without its protocol yet shows the EPEC's registration.
  n.Ide.tpEmis = teDPEC;
  // The registration number arrives through Protocolo while the document's own number stays empty;
  // that pair of conditions selects the EPEC caption.
  n.procNFe.nProt.clear();
  d.Protocolo = "891240000000001";
  Carregar(d, n);
  EXPECT_EQ(Campo(d, "Parametros", "Contingencia_Descricao"), "NÚMERO DE REGISTRO DO EPEC");
  d.Protocolo.clear();

  // Only the length is checked, since the status of the document may share the field with the
  // watermark text.
  d.MarcaDaguaMSG = std::string(80, 'X');  // the field keeps 60 characters
  Carregar(d, n);
  EXPECT_EQ(platform::util::Length(Campo(d, "Parametros", "Mensagem0")), 60u);
}

TEST(DatasetsDANFE, PartiesBillingAndPayments) {
  TOrviNFeDANFEFR d;
  TNFe n = NFeSimples();
  // The full stop goes as well as the accent, while the apostrophe of the issuer's city in the
  // test above stays.
  n.Dest.EnderDest.xMun = "ST. ANDRÉ";
  // A delivery place with a name but no street yields no LocalEntrega record.
  n.Entrega.xNome = "SEM RUA";
  // Under layout 3.10 the payment indicator alone is enough for a Fatura record, which then
  // carries the payment wording and a null vOrig, as there is no invoice behind it.
  n.infNFe.Versao = 3.10;
  n.Ide.indPag = ipPrazo;
  auto& p = n.pag.New();
  p.tPag = fpDinheiro;
  p.vPag = Currency::FromDouble(60);
  // This payment has a value and no explicit type, and still gets a record. 60 + 45 less the
  // change of 5 gives the document's total of 100; the three records are the two payments and the
  // change.
  n.pag.New().vPag = Currency::FromDouble(45);
  n.pag.vTroco = Currency::FromDouble(5);
  d.ExibeCampoDePagamento = eipQuadro;
  Carregar(d, n);
  EXPECT_EQ(Campo(d, "Destinatario", "XMun"), "ST ANDRE");
  EXPECT_EQ(Campo(d, "Destinatario", "CNPJCPF"), "123.456.789-09");
  EXPECT_EQ(d.Driver().DataSet("LocalEntrega").RecordCount(), 0u);
  auto& fat = d.Driver().DataSet("Fatura");
  ASSERT_EQ(fat.RecordCount(), 1u);
  EXPECT_EQ(fat.FieldByName("Pagamento").AsString(), "PAGAMENTO A PRAZO");
  EXPECT_TRUE(fat.FieldByName("vOrig").IsNull());
  auto& pag = d.Driver().DataSet("Pagamento");
  ASSERT_EQ(pag.RecordCount(), 3u);
  // The change is appended after the payments, so it is read from the last record.
  pag.Last();
  EXPECT_EQ(pag.FieldByName("tPag").AsString(), "Troco R$");
  EXPECT_DOUBLE_EQ(pag.FieldByName("vPag").AsFloat(), 5);

  n.infNFe.Versao = 4.00;
  // The indicator and both payments are still in the document; the new layout version and the
  // choice of the additional data are what empty the two datasets.
  d.ExibeCampoDePagamento = eipAdicionais;
  Carregar(d, n);
  EXPECT_EQ(d.Driver().DataSet("Fatura").RecordCount(), 0u);
  EXPECT_EQ(d.Driver().DataSet("Pagamento").RecordCount(), 0u);

  // The payments go first because eipAdicionais sends them to the additional data, where OBS is
  // expected to be empty. For model 65 without a recipient document the consumer line is a fixed
  // text, with street and number after a bare CR.
  n.pag.Clear();
  n.Ide.modelo = 65;
  n.Dest.CNPJCPF.clear();
  n.Dest.EnderDest.xLgr = "RUA A";
  n.Dest.EnderDest.nro = "10";
  Carregar(d, n);
  EXPECT_EQ(Campo(d, "Destinatario", "Consumidor"), "CONSUMIDOR NÃO IDENTIFICADO\rRUA A, 10");
  EXPECT_EQ(Campo(d, "InformacoesAdicionais", "OBS"), "");
  EXPECT_EQ(d.Driver().DataSet("InformacoesAdicionais").FieldByName("LinhasOBS").AsInteger(), 0);
}

// The number of records follows the items of the golden file, twelve, and is repeated in
// QtdeItens. Asking for both units gives a second line only where they differ.
TEST(DatasetsDANFE, ProductLinesByUnitChoice) {
  TOrviNFeDANFEFR d;
  TNFe n = NFeGolden();
  d.ImprimeValor = iuComercialETributavel;
  Carregar(d, n);
  auto& ds = d.Driver().DataSet("DadosProdutos");
  EXPECT_EQ(ds.RecordCount(), 12u);
  ds.First();
  EXPECT_EQ(ds.FieldByName("XProd").AsString(), "ITEM CST 00");
  EXPECT_EQ(ds.FieldByName("Unidade").AsString().find("\r\n"), std::string::npos);  // equal units: one line
  // Each product record is tied to its document by the full ID, with the "NFe" prefix still on it.
  EXPECT_EQ(ds.FieldByName("ChaveNFe").AsString(), n.infNFe.ID);
  EXPECT_EQ(d.Driver().DataSet("Parametros").FieldByName("QtdeItens").AsInteger(), 12);
}

// No document is loaded here, so the event's fields are cut out of its access key: 35, 2405, the
// 14 digits of the CNPJ, 55, 001, 000001001 and the rest. 2405 is year and month, shown turned
// round as 05/24.
TEST(DatasetsDANFE, EventAndVoidingRecords) {
  TOrviNFeDANFEFR d;
  TDANFEFonte fonte;
  d.setOrviNFe(&fonte);
  fonte.Evento = std::make_unique<TEventoNFe>();
  auto& ev = fonte.Evento->Evento.New();
  ev.InfEvento.chNFe = "35240511222333000181550010000010011123456787";
  ev.InfEvento.tpEvento = teCCe;
  // The bar marks a line break and reaches the dataset as a bare CR, not CR LF.
  ev.InfEvento.detEvento.xCorrecao = "LINHA 1|LINHA 2";
  ev.InfEvento.detEvento.setxCondUso("");  // the correction letter's own text
  d.setIndexImpressaoEventosIndividual(1);
  d.Driver().CarregaDadosEventos();
  auto& e = d.Driver().DataSet("Eventos");
  EXPECT_EQ(e.FieldByName("Modelo").AsString(), "55");
  EXPECT_EQ(e.FieldByName("Serie").AsString(), "001");
  EXPECT_EQ(e.FieldByName("Numero").AsString(), "000001001");
  EXPECT_EQ(e.FieldByName("MesAno").AsString(), "05/24");
  EXPECT_EQ(e.FieldByName("xCorrecao").AsString(), "LINHA 1\rLINHA 2");
  EXPECT_NE(e.FieldByName("xCondUso").AsString().find("com:\r I"), std::string::npos);

  // State 35 is shown as its abbreviation, SP. The environment is not set here, so the expected
  // PRODUÇÃO is what a fresh record gives.
  fonte.Inutilizacao = std::make_unique<TInutilizacaoDANFE>();
  fonte.Inutilizacao->IDInutilizacao = "ID35241122233300018155001000000010000000015";
  fonte.Inutilizacao->cUF = 35;
  fonte.Inutilizacao->nNFIni = 10;
  fonte.Inutilizacao->nNFFin = 15;
  fonte.Inutilizacao->CNPJ = "11222333000181";
  d.Driver().CarregaDadosInutilizacao();
  auto& i = d.Driver().DataSet("Inutilizacao");
  EXPECT_EQ(i.FieldByName("cUF").AsString(), "SP");
  EXPECT_EQ(i.FieldByName("CNPJ").AsString(), "11.222.333/0001-81");
  EXPECT_EQ(i.FieldByName("TpAmb").AsString(), "PRODUÇÃO");
}

// Links a printer to an in-memory source and points it at the shipped templates, with the PDFs
// going to a temporary folder. A test fills the source and calls a print method.
class TemplatePrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    d.setOrviNFe(&fonte);
    // Template files are accepted only from the report folders, so this has to match the folder of
    // the three paths below.
    d.PastaRelatorios = PastaTemplates();
    d.FastFile() = PastaTemplates() + "DANFE.rpt";
    d.FastFileEvento() = PastaTemplates() + "EventoNFe.rpt";
    d.FastFileInutilizacao() = PastaTemplates() + "InutilizacaoNFe.rpt";
    d.MostraPreview = false;
    d.setPathPDF(dir.path().string());
  }
  // Members are destroyed in reverse order: the printer goes first and can still clear its link in
  // the source, and the folder goes last. Moving the printer up would break that.
  TempDir dir;
  TDANFEFonte fonte;
  TOrviNFeDANFEFR d;
};

TEST_F(TemplatePrinter, OnePdfPerDocumentNamedByItsKey) {
  // The number is part of the key and the key names the file, so three different numbers are
  // needed for three files.
  for (int nr : {1, 2, 3}) fonte.NotasFiscais.push_back(NFeSimples(nr));
  d.ImprimirDANFEPDF();
  for (const auto& n : fonte.NotasFiscais)
    EXPECT_TRUE(std::filesystem::exists(dir.file(ChaveDoId(n.infNFe.ID) + "-nfe.pdf"))) << n.infNFe.ID;
  // The template printer keeps the last file, as its callers expect.
  EXPECT_EQ(d.ArquivoPDF(), dir.file(ChaveDoId(fonte.NotasFiscais[2].infNFe.ID) + "-nfe.pdf"));
  // Subject and keywords name the document kind; the author is the software credit.
  const std::string pdf = Arquivo(d.ArquivoPDF());
  // The search runs over the raw bytes of the file, so it relies on the metadata being stored as
  // plain text.
  EXPECT_NE(pdf.find("<pdf:Keywords>Nota Fiscal Eletrônica</pdf:Keywords>"), std::string::npos);
  EXPECT_NE(pdf.find("<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">Nota Fiscal Eletrônica<"),
            std::string::npos);
  // Skipping leaves the test at this point, so the checks that need no outside tool have to stand
  // above it.
  if (!reporttest::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
  const std::string texto = reporttest::pdfText(d.ArquivoPDF());
  EXPECT_NE(texto.find("000.000.003"), std::string::npos);
  EXPECT_NE(texto.find("PRODUTO UM"), std::string::npos);
}

TEST_F(TemplatePrinter, GoldenDocumentThroughTheShippedTemplate) {
  fonte.NotasFiscais.push_back(NFeGolden());
  // A document name replaces the whole key-based name, including its "-nfe" ending.
  d.setNomeDocumento("golden");
  d.ImprimirDANFEPDF(&fonte.NotasFiscais[0]);
  EXPECT_EQ(d.ArquivoPDF(), dir.file("golden.pdf"));
  if (!reporttest::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
  const std::string texto = reporttest::pdfText(d.ArquivoPDF());
  EXPECT_NE(texto.find(fiscal::dfe::FormatarChaveAcesso(ChaveDoId(fonte.NotasFiscais[0].infNFe.ID))), std::string::npos);
  EXPECT_NE(texto.find("ITEM CST 61"), std::string::npos);
  EXPECT_NE(texto.find("1.235,30"), std::string::npos);
}

TEST_F(TemplatePrinter, TemplateRulesAndErrors) {
  fonte.NotasFiscais.push_back(NFeSimples());
  // Turns each attempt into a string, so one comparison covers both the failing cases and the one
  // that prints. An unexpected exception shows up as a wrong text instead of ending the test.
  auto mensagem = [&] {
    try {
      d.ImprimirDANFEPDF();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("(nada)");
  };
  // A path of blanks counts as not assigned and gets a different message from a path that cannot
  // be used.
  d.FastFile() = "   ";
  EXPECT_EQ(mensagem(), "Caminho do arquivo de impressão do DANFE não assinalado.");
  d.FastFile() = PastaTemplates() + "NaoExiste.rpt";
  EXPECT_EQ(mensagem(), "Caminho do arquivo de impressão do DANFE \"" + PastaTemplates() + "NaoExiste.rpt\" inválido.");
  // A template outside the report folders is refused even when it exists.
  std::filesystem::copy_file(PastaTemplates() + "DANFE.rpt", dir.file("DANFE.rpt"));
  d.FastFile() = dir.file("DANFE.rpt");
  EXPECT_EQ(mensagem(), "Caminho do arquivo de impressão do DANFE \"" + dir.file("DANFE.rpt") + "\" inválido.");
  // A property without the extension is the template itself.
  d.FastFile() = "report title=\"T\"\nband kind=Title height=10\n  text x=0 y=0 w=100 h=5 text=\"NF [Identificacao.NNF]\"\n";
  // Text without the template extension is parsed as the template itself, so no file has to exist.
  // The earlier attempts all threw, which makes this the first print expected to leave a PDF.
  EXPECT_EQ(mensagem(), "(nada)");
  EXPECT_TRUE(std::filesystem::exists(d.ArquivoPDF()));

  // The missing source is reported although the template is still valid. The link is restored
  // below because the event case must fail for lack of an event, not of a source.
  d.setOrviNFe(nullptr);
  EXPECT_EQ(mensagem(), "Propriedade OrviNFe não assinalada.");
  d.setOrviNFe(&fonte);
  try {
    d.ImprimirEVENTOPDF();
    // Reached only when nothing was thrown. The narrow catch also fixes the exception type:
    // another one would escape and fail the test.
    FAIL();
  } catch (const EOrviNFeDANFEFR& e) {
    EXPECT_STREQ(e.what(), "Evento não foi assinalado.");
  }
}

TEST_F(TemplatePrinter, MarginsAboveZeroReplaceTheTemplates) {
  fonte.NotasFiscais.push_back(NFeSimples());
  d.MargemSuperior = d.MargemInferior = d.MargemEsquerda = d.MargemDireita = 0;
  // The margins are applied while the report is being prepared, so each change needs another call
  // before the page settings are read.
  ASSERT_NE(d.PreparedReport(), nullptr);
  EXPECT_DOUBLE_EQ(d.Driver().Relatorio().page.margins.left, 6);  // the template's
  d.MargemSuperior = d.MargemInferior = d.MargemEsquerda = d.MargemDireita = 10;
  ASSERT_NE(d.PreparedReport(), nullptr);
  const auto& m = d.Driver().Relatorio().page.margins;
  // One sum covers the four sides: 4 x 10 = 40.
  EXPECT_DOUBLE_EQ(m.left + m.top + m.right + m.bottom, 40);
}

TEST_F(TemplatePrinter, EventAndVoidingPrints) {
  fonte.NotasFiscais.push_back(NFeSimples(1001));
  fonte.Evento = std::make_unique<TEventoNFe>();
  auto& ev = fonte.Evento->Evento.New();
  ev.InfEvento.id = "ID110110" + ChaveDoId(fonte.NotasFiscais[0].infNFe.ID) + "01";
  ev.InfEvento.chNFe = ChaveDoId(fonte.NotasFiscais[0].infNFe.ID);
  ev.InfEvento.tpEvento = teCCe;
  ev.InfEvento.detEvento.xCorrecao = "CORRIGE O PESO";
  bool possuiNFe = false;
  // The hook sees the report's variables at print time. The flag starts false, so the test also
  // fails if the hook never runs; "S" is expected because the loaded document has the event's key.
  d.OnReportPrint = [&](platform::report::Report& r) { possuiNFe = r.variable("PossuiNFe").toText() == "S"; };
  d.ImprimirEVENTOPDF();
  EXPECT_TRUE(possuiNFe);
  // The name comes from the event's id without "ID", not from the key alone, so events of one
  // document get separate files.
  EXPECT_EQ(d.ArquivoPDF(), dir.file(ChaveDoId(ev.InfEvento.id) + "-procEventoNFe.pdf"));

  fonte.Inutilizacao = std::make_unique<TInutilizacaoDANFE>();
  fonte.Inutilizacao->IDInutilizacao = "ID35241122233300018155001000000010000000015";
  fonte.Inutilizacao->nNFIni = 10;
  fonte.Inutilizacao->nNFFin = 15;
  d.ImprimirINUTILIZACAOPDF();
  EXPECT_EQ(d.ArquivoPDF(), dir.file("35241122233300018155001000000010000000015-procInutNFe.pdf"));
  if (!reporttest::haveTool("pdftotext")) GTEST_SKIP() << "pdftotext not installed";
  EXPECT_NE(reporttest::pdfText(d.ArquivoPDF()).find("10 a 15"), std::string::npos);
  // ArquivoPDF now names the voiding print, so the event's file has to be found by rebuilding its
  // name.
  EXPECT_NE(reporttest::pdfText(dir.file(ChaveDoId(ev.InfEvento.id) + "-procEventoNFe.pdf")).find("CORRIGE O PESO"),
            std::string::npos);
}
