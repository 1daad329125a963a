/*
 * Runs TOrviDFe against temporary folders and a local mail server. Saving works out the folder and
 * name, settles the XML declaration and writes the file, and a failure comes out as
 * EOrviDFeException, at once or, for saves made beside the caller's work, when they are concluded.
 * The schema lookup and the default save folder depend on paths set through Configuracoes, so
 * those tests set them first. Mail goes through a component that the caller owns and only links.
 */
#include <fiscal/dfe/orvidfe.h>

#include <platform/net/orvimail.h>
#include <platform/net/tests/smtp_sink.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace fiscal::dfe {
namespace {

using platform::sys::TempFolder;

// Binary, so that line ends are compared as written. A file that is missing reads as empty.
std::string Ler(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Turns the expected exception into its message so that it can be compared. Another type of
// exception passes through and fails the test.
template <class F>
std::string Erro(F f) {
  try {
    f();
  } catch (const EOrviDFeException& e) {
    return e.what();
  }
  return "(no exception)";
}

TEST(OrviDFe, GravarNamesFoldersAndDeclaration) {
  TempFolder dir("gravar");
  TOrviDFe dfe;
  dfe.Configuracoes().Arquivos().SetPathSalvar(dir.Path() + "docs");
  // A path ending in a slash names a folder and no file, so it is refused.
  EXPECT_EQ(Erro([&] { dfe.Gravar(dir.Path() + "pasta/", "<a/>"); }), "Nome de arquivo não informado");

  // A bare name goes to PathSalvar, made when missing; the marker is removed.
  ASSERT_TRUE(dfe.Gravar("a.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>x<-><->y</a>"));
  // The ISO-8859-1 declaration is replaced, not kept beside a second one.
  EXPECT_EQ(Ler(dir.Path() + "docs/a.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>xy</a>");
  ASSERT_TRUE(dfe.Gravar("b.xml", "<b/>", dir.Path() + "outra"));
  // A folder given in the call is used instead of PathSalvar.
  EXPECT_EQ(Ler(dir.Path() + "outra/b.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><b/>");
  ASSERT_TRUE(dfe.Gravar(dir.Path() + "c.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?><c/>", "", true));
  // A declaration that already says utf-8 is kept as written, in lower case.
  EXPECT_EQ(Ler(dir.Path() + "c.xml"), "<?xml version=\"1.0\" encoding=\"utf-8\"?><c/>");
  ASSERT_TRUE(dfe.Gravar(dir.Path() + "d.xml", "<d><Signature/></d>", "", true));
  EXPECT_EQ(Ler(dir.Path() + "d.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><d><Signature/></d>");
}

TEST(OrviDFe, GravarReplacesAFileWholeAndKeepsItWhenTheWriteFails) {
  TempFolder dir("gravar");
  TOrviDFe dfe;
  // The temporary stream closes at the end of the statement, so the old text is on disk before
  // Gravar runs.
  std::ofstream(dir.File("nfe.xml")) << "<velho/>";
  ASSERT_TRUE(dfe.Gravar(dir.File("nfe.xml"), "<novo/>", "", true));
  EXPECT_EQ(Ler(dir.File("nfe.xml")), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><novo/>");
  // A folder in the file's place: the save fails and leaves no partial file beside it.
  platform::sys::ForceDirectories(dir.File("ocupado.xml"));
  EXPECT_THROW(dfe.Gravar(dir.File("ocupado.xml"), "<a/>", "", true), EOrviDFeException);
  int arquivos = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) arquivos += e.is_regular_file();
  // Only nfe.xml counts, since ocupado.xml is a folder; a leftover partial file would make it 2.
  EXPECT_EQ(arquivos, 1);
}

// One text under several names is one file; saved beside the caller's work, it is in
// place once ConcluirGravacoes returns, which says when it could not be.
TEST(OrviDFe, GravarComNomesGivesEveryNameOneFile) {
  TempFolder dir("gravar");
  TOrviDFe dfe;
  const std::string declaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  std::ofstream(dir.File("envio-nfe.xml")) << "<NFe/>";
  // The first name already holds other text and the second lies in a folder that does not exist
  // yet: the one is replaced, the other created.
  ASSERT_TRUE(dfe.GravarComNomes({dir.File("envio-nfe.xml"), dir.File("nfce/chave-nfe.xml")}, "<nfeProc/>"));
  EXPECT_EQ(Ler(dir.File("envio-nfe.xml")), declaracao + "<nfeProc/>");
  // Both names lead to the same file on disk, not to two equal copies.
  EXPECT_TRUE(std::filesystem::equivalent(dir.File("envio-nfe.xml"), dir.File("nfce/chave-nfe.xml")));
  dfe.GravarComNomesAoLado({dir.File("a.xml"), dir.File("nfce/a.xml")}, "<a/>");
  dfe.ConcluirGravacoes();
  EXPECT_EQ(Ler(dir.File("nfce/a.xml")), declaracao + "<a/>");
  EXPECT_TRUE(std::filesystem::equivalent(dir.File("a.xml"), dir.File("nfce/a.xml")));
  // A folder in the file's place: the save fails when concluded, and leaves nothing beside it.
  platform::sys::ForceDirectories(dir.File("ocupado.xml"));
  // The failure is not raised here; it waits for ConcluirGravacoes.
  dfe.GravarComNomesAoLado({dir.File("ocupado.xml")}, "<b/>");
  EXPECT_EQ(Erro([&] { dfe.ConcluirGravacoes(); }), "Não foi possível gravar o arquivo: " + dir.File("ocupado.xml"));
  // A failure is reported once: the next call starts without it.
  EXPECT_NO_THROW(dfe.ConcluirGravacoes());
  int arquivos = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) arquivos += e.is_regular_file();
  // envio-nfe.xml and a.xml. The names under nfce are not counted, because the iterator does not
  // enter subfolders.
  EXPECT_EQ(arquivos, 2);
}

TEST(OrviDFe, AHandledLogLineNeverHidesAFailedSave) {
  TempFolder dir("gravar");
  std::ofstream(dir.File("arquivo")) << "x";  // a file where the folder should be
  TOrviDFe dfe;
  std::vector<std::string> log;
  dfe.OnGerarLog = [&](const std::string& linha, bool& tratado) {
    log.push_back(linha);
    // Marks the line as handled, which is enough to silence GerarException but not a failed save.
    tratado = true;
  };
  EXPECT_THROW(dfe.Gravar(dir.File("arquivo") + "/nfe.xml", "<a/>"), EOrviDFeException);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("ERRO: ", 0), 0u);

  // GerarException itself is silenced by a handled log line.
  EXPECT_NO_THROW(dfe.GerarException("falhou"));
  EXPECT_EQ(log.back(), "ERRO: falhou");
  dfe.OnGerarLog = nullptr;
  std::runtime_error causa("causa");
  // The cause's message follows on a new line; with an empty message, as below, the cause stands
  // alone.
  EXPECT_EQ(Erro([&] { dfe.GerarException("falhou", &causa); }), "falhou\r\ncausa");
  EXPECT_EQ(Erro([&] { dfe.GerarException("", &causa); }), "causa");
}

TEST(OrviDFe, SchemaFileByNameAndVersion) {
  TempFolder dir("schemas");
  TOrviDFe dfe;
  dfe.Configuracoes().Arquivos().SetPathSchemas(dir.Path());
  // Passed by reference: it goes in as the version wanted and comes back as the version found.
  double versao = 4.00;
  EXPECT_EQ(Erro([&] { dfe.ObterNomeArqSchema("nfe", versao); }),
            "Nenhum arquivo de Schema encontrado na pasta: \r\n" + dir.Path());
  // The folder was empty in the call above, and files added since then are found without setting
  // the path again.
  std::ofstream(dir.File("nfe_v3.10.xsd")) << "<x/>";
  std::ofstream(dir.File("nfe_v4.00.xsd")) << "<x/>";
  std::ofstream(dir.File("leiaute.txt")) << "x";
  EXPECT_EQ(dfe.ObterNomeArqSchema("nfe", versao), dir.Path() + "nfe_v4.00.xsd");
  EXPECT_DOUBLE_EQ(versao, 4.00);

  TempFolder so310("schemas310");
  std::ofstream(so310.File("nfe_v3.10.xsd")) << "<x/>";
  dfe.Configuracoes().Arquivos().SetPathSchemas(so310.Path());  // a new folder: the list is built again
  versao = 4.00;
  // With no 4.00 in the folder, the lower 3.10 is taken and versao changes to match.
  EXPECT_EQ(dfe.ObterNomeArqSchema("nfe", versao), so310.Path() + "nfe_v3.10.xsd");
  EXPECT_DOUBLE_EQ(versao, 3.10);
  versao = 3.00;
  // Nothing at or below 3.00 exists: the name comes back empty and versao becomes 0.
  EXPECT_EQ(dfe.ObterNomeArqSchema("nfe", versao), "");
  EXPECT_DOUBLE_EQ(versao, 0);
  EXPECT_EQ(dfe.ObterNomeArqSchema("", versao), "");

  EXPECT_EQ(dfe.ObterVersaoDoNomeSchema("consReciNFe_v4.00.xsd"), "4.00");
  EXPECT_EQ(dfe.ObterVersaoDoNomeSchema("tiposBasico.xsd"), "");
  EXPECT_EQ(dfe.FormatarVersao(4), "4.00");
  EXPECT_EQ(dfe.FormatarVersao(0), "");
  EXPECT_DOUBLE_EQ(dfe.StrToVersao("3,10"), 3.10);
  // Text that is not a number gives 0, and FormatarVersao turns 0 into empty text.
  EXPECT_DOUBLE_EQ(dfe.StrToVersao("x"), 0);
}

TEST(OrviDFe, MailThroughTheLinkedComponent) {
  platform::net::testing::SmtpSink::Options opcoes;
  platform::net::testing::SmtpSink sink(opcoes);
  TempFolder dir("mail");
  std::ofstream(dir.File("danfe.pdf")) << "%PDF-1.4";

  TOrviDFe dfe;
  EXPECT_EQ(Erro([&] { dfe.EnviarEmail("a@b.com", "x", "y"); }), "Componente OrviMail não associado");
  auto mail = std::make_unique<platform::net::TOrviMail>();
  mail->Smtp.host = "127.0.0.1";
  // The port comes from the sink, so the sink must exist before the component is set up.
  mail->Smtp.port = sink.port();
  mail->Smtp.security = platform::net::SmtpSecurity::None;
  mail->Smtp.authenticate = false;
  mail->From = "nfe@empresa.com.br";
  // Only a pointer is handed over; the test keeps ownership.
  dfe.SetMAIL(mail.get());
  const std::vector<std::string> cc{"copia@example.com"}, anexos{dir.File("danfe.pdf")};
  const std::string xml = "<nfeProc/>";
  dfe.EnviarEmail("cliente@example.com", "NF-e 10", "<p>Segue a <b>NF-e</b></p>", &cc, &anexos, &xml, "10-nfe.xml");
  // ASSERT, because the next line takes a reference to the first message.
  ASSERT_EQ(sink.mails().size(), 1u);
  const auto& m = sink.mails()[0];
  // Copies are recipients in the SMTP exchange too, after the main address.
  EXPECT_EQ(m.rcptTo, (std::vector<std::string>{"cliente@example.com", "copia@example.com"}));
  // The XML was passed as text and travels as an attachment under the name given.
  EXPECT_NE(m.data.find("10-nfe.xml"), std::string::npos);
  EXPECT_NE(m.data.find("danfe.pdf"), std::string::npos);
  EXPECT_NE(m.data.find("Segue a NF-e"), std::string::npos);  // the plain alternative

  // Destroying the mail component unlinks it.
  mail.reset();
  // Otherwise dfe would keep a pointer to a destroyed object; as it is, the next send fails as if
  // no component had been set.
  EXPECT_EQ(dfe.MAIL(), nullptr);
  EXPECT_EQ(Erro([&] { dfe.EnviarEmail("a@b.com", "x", "y"); }), "Componente OrviMail não associado");
}

}  // namespace
}  // namespace fiscal::dfe
