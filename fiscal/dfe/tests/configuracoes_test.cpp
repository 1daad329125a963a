/*
 * Pins down how the settings object behaves for its callers: setters that correct or refuse a
 * value, the folder a document is saved in, the INI file with its sealed secrets, and the passing
 * of settings to the owner's SSL object. The INI tests share a fixture whose temporary folder
 * holds the settings file. Inside a test the steps build on each other, because the same object or
 * file carries its state from one expectation to the next, so moving a line can change what the
 * later ones see.
 */
#include <fiscal/dfe/configuracoes.h>
#include <fiscal/dfe/exceptions.h>
#include <fiscal/dfe/orvidfe.h>

#include <platform/cert/crypto.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fiscal::dfe {
namespace {

namespace fs = std::filesystem;
using platform::sys::TempFolder;

// Binary mode keeps the bytes as they are on disk; a file that cannot be opened gives an empty
// string, not an error.
std::string Ler(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Configuracoes, SettersWithRules) {
  TConfiguracoes c;
  TWebServicesConf& ws = c.WebServices();
  // Zero and negative counts both fall back to 5, not to the nearest valid count; 2 is taken as
  // given.
  ws.SetTentativas(0);
  EXPECT_EQ(ws.Tentativas(), 5);
  ws.SetTentativas(-3);
  EXPECT_EQ(ws.Tentativas(), 5);
  ws.SetTentativas(2);
  EXPECT_EQ(ws.Tentativas(), 2);
  // 1000 is the floor: 500 is raised to it, while 1001, just above, stays untouched.
  ws.SetIntervaloTentativas(500);
  EXPECT_EQ(ws.IntervaloTentativas(), 1000u);
  ws.SetIntervaloTentativas(1001);
  EXPECT_EQ(ws.IntervaloTentativas(), 1001u);

  // SP is the default. The unknown "XX" must not replace the last good state, so code 35 still
  // answers; MT then shows that the code follows the state.
  EXPECT_EQ(ws.UF(), "SP");
  ws.SetUF("sp");
  ws.SetUF("XX");
  EXPECT_EQ(ws.UF(), "SP");
  EXPECT_EQ(ws.UFCodigo(), 35);
  ws.SetUF("MT");
  EXPECT_EQ(ws.UFCodigo(), 51);
  EXPECT_EQ(ws.AmbienteCodigo(), 2);

  // Protocols below TLS 1.2 are refused; the setting stays.
  for (TSSLType t : {TSSLType::LT_SSLv3, TSSLType::LT_TLSv1, TSSLType::LT_TLSv1_1, TSSLType::LT_SSHv2})
    EXPECT_THROW(ws.SetSSLType(t), EOrviDFeException);
  // Four refusals later the default is still there: the setter has to throw before it changes the
  // field.
  EXPECT_EQ(ws.SSLType(), TSSLType::LT_TLSv1_2);
  ws.SetSSLType(TSSLType::LT_TLSv1_3);
  EXPECT_EQ(ws.SSLType(), TSSLType::LT_TLSv1_3);

  // SSLLib sums up the three separate choices: the WinCrypt, WinHttp and LibXml2 trio reads as
  // libWinCrypt, and changing one of them to Indy makes it libCustom. Setting SSLLib works the
  // other way round and fills in all three parts.
  TGeralConf& g = c.Geral();
  g.SetSSLCryptLib(cryWinCrypt);
  g.SetSSLHttpLib(httpWinHttp);
  g.SetSSLXmlSignLib(xsLibXml2);
  EXPECT_EQ(g.SSLLib(), libWinCrypt);
  g.SetSSLHttpLib(httpIndy);
  EXPECT_EQ(g.SSLLib(), libCustom);
  g.SetSSLLib(libOpenSSL);
  EXPECT_EQ(g.SSLCryptLib(), cryOpenSSL);
  EXPECT_EQ(g.SSLHttpLib(), httpOpenSSL);
  EXPECT_EQ(g.SSLXmlSignLib(), xsLibXml2);
  EXPECT_EQ(g.SSLLib(), libOpenSSL);

  // A format without a marker has no place for the message, so the default replaces it; %MSG%
  // alone is enough to be accepted.
  g.SetFormatoAlerta("sem marcadores");
  EXPECT_EQ(g.FormatoAlerta(), TGeralConf::kFormatoAlertaPadrao);
  g.SetFormatoAlerta("%MSG%");
  EXPECT_EQ(g.FormatoAlerta(), "%MSG%");
  g.FormaEmissao = teSVCAN;
  EXPECT_EQ(g.FormaEmissaoCodigo(), 6);

  TCertificadosConf& cert = c.Certificados();
  // Blanks go from the middle as well as the ends and letters become capitals, but the colon
  // stays.
  cert.SetNumeroSerie(" 0a 1b:2c ");
  EXPECT_EQ(cert.NumeroSerie(), "0A1B:2C");
  cert.SetSenha("1234");
  EXPECT_EQ(cert.Senha(), "1234");
  EXPECT_TRUE(cert.VerificarValidade);

  TArquivosConf& a = c.Arquivos();
  // The two flags move together: turning the day on brings the month with it, and turning the
  // month off takes the day away.
  a.SetSepararPorDia(true);
  EXPECT_TRUE(a.SepararPorMes());
  a.SetSepararPorMes(false);
  EXPECT_FALSE(a.SepararPorDia());
}

TEST(Configuracoes, DefaultFoldersAndGetPath) {
  TempFolder dir("dfecfg");
  TConfiguracoes c;
  EXPECT_EQ(c.Arquivos().PathSalvar(), platform::sys::ProgramFolder() + "Docs/");
  EXPECT_EQ(c.Arquivos().IniServicos(), platform::sys::ProgramFolder() + "OrviServicos.ini");
  TArquivosConf& a = c.Arquivos();
  a.SetPathSalvar(dir.Path() + "xml");
  const auto data = platform::sys::EncodeDate(2024, 5, 10);
  EXPECT_EQ(a.GetPath("", "NFe"), dir.Path() + "xml/");  // no sub-folder: the base keeps its delimiter

  a.SetSepararPorMes(true);
  // Month without year gives one folder, 202405; with the year flag also on, the same date splits
  // into 2024/05.
  EXPECT_EQ(a.GetPath("", "", "", "", data), dir.Path() + "xml/202405");
  // The list stays filled from the flags until cleared.
  a.SepararPorAno = true;
  EXPECT_EQ(a.GetPath("", "", "", "", data), dir.Path() + "xml/2024/05");
  a.SetSepararPorDia(true);
  // Emptied so that the next call builds the order anew from the flags, now with the CNPJ and the
  // literal among them.
  a.OrdenacaoPath.clear();
  a.SepararPorCNPJ = true;
  a.AdicionarLiteral = true;
  // The CNPJ is cut to its 14 digits first; its slash would otherwise split the folder in two. The
  // order is CNPJ, year, month, day, literal.
  EXPECT_EQ(a.GetPath("", "Inu", "11.222.333/0001-81", "", data), dir.Path() + "xml/11222333000181/2024/05/10/Inu");
  // GetPath creates the folder it returns, with the levels above it.
  EXPECT_TRUE(fs::is_directory(dir.Path() + "xml/11222333000181/2024/05/10/Inu"));
  // A base already ending with the literal gets no second one.
  a.OrdenacaoPath = {opLiteral};
  EXPECT_EQ(a.GetPath(dir.Path() + "Inu", "Inu"), dir.Path() + "Inu");
  a.OrdenacaoPath = {opIE, opModelo};
  // A list filled by hand sets the order itself: first the IE, cut from 123.456 to 123456, then
  // the model.
  EXPECT_EQ(a.GetPath(dir.Path() + "b", "", "", "123.456", 0, "NFCe"), dir.Path() + "b/123456/NFCe");

  a.DownloadDFe.SepararPorNome = true;
  a.OrdenacaoPath = {opLiteral};
  // The blanks and the ampersand are dropped from the name before it becomes a folder. With an
  // empty name, in the next call, that level disappears and the event type adds two of its own.
  EXPECT_EQ(a.GetPathDownload("Loja & Cia"), dir.Path() + "xml/LojaCia/Down");
  EXPECT_EQ(a.GetPathDownloadEvento(teCancelamento, ""), dir.Path() + "xml/Evento/Cancelamento");
}

class ConfiguracoesIni : public ::testing::Test {
 protected:
  // Must stay declared before arquivo, whose initialiser calls it: members are initialised in the
  // order of their declaration.
  TempFolder dir{"dfeini"};
  std::string arquivo = dir.File("conf.ini");
  // Call before reading or writing the INI, so that the key file is made and looked for inside the
  // test's own folder.
  void Preparar(TConfiguracoes& c) { c.ArquivoChaveCrypt = dir.File("chave.key"); }
};

TEST_F(ConfiguracoesIni, EmptySectionWritesOnlyDFeAndProxy) {
  // No section name is given, so just the two common sections appear; the tests that pass "MDFe"
  // also use a section of that name.
  TConfiguracoes c;
  Preparar(c);
  TIniFile ini(arquivo);
  c.GravarIni(ini);
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"DFe", "Proxy"}));
  // The mask leaves the nine permission bits, which must be exactly 0600 even though no secret was
  // written.
  EXPECT_EQ(fs::status(arquivo).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(fs::exists(dir.File("chave.key")));  // no secret, no key yet
}

TEST_F(ConfiguracoesIni, SecretsAreSealedAndThePfxIsNotWritten) {
  TConfiguracoes c(nullptr, "MDFe");
  Preparar(c);
  c.Certificados().SetSenha("SenhaDoCertificado");
  c.Certificados().SetDadosPFX("bytes do pfx");
  c.WebServices().SetProxyHost("proxy.local");
  c.WebServices().SetProxyPass("SenhaDoProxy");
  c.RespTec().CSRT = "CodigoCSRT";
  TIniFile ini(arquivo);
  c.GravarIni(ini);
  const std::string texto = Ler(arquivo);
  // Base64 is searched for too, since a secret merely encoded that way could be read by anyone
  // holding the file.
  for (const char* segredo : {"SenhaDoCertificado", "SenhaDoProxy", "CodigoCSRT", "bytes do pfx"}) {
    EXPECT_EQ(texto.find(segredo), std::string::npos) << segredo;
    EXPECT_EQ(texto.find(platform::cert::base64Encode(segredo)), std::string::npos) << segredo;
  }
  EXPECT_FALSE(ini.ValueExists("DFe", "DadosPFX"));
  EXPECT_EQ(fs::status(dir.File("chave.key")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // A second object with the same key file has to recover the secrets, so the key must come from
  // disk and not from the object that wrote them.
  TConfiguracoes lido(nullptr, "MDFe");
  Preparar(lido);
  lido.LerIni(ini);
  EXPECT_EQ(lido.Certificados().Senha(), "SenhaDoCertificado");
  EXPECT_EQ(lido.WebServices().ProxyPass(), "SenhaDoProxy");
  EXPECT_EQ(lido.RespTec().CSRT, "CodigoCSRT");

  // Another installation's key does not open them, and says so.
  TConfiguracoes outra(nullptr, "MDFe");
  outra.ArquivoChaveCrypt = dir.File("outra.key");
  EXPECT_THROW(outra.LerIni(ini), EOrviDFeException);
  // A value moved to another key does not open either.
  ini.WriteString("Proxy", "Senha", ini.ReadString("DFe", "Senha"));
  // lido still has the right key, so the refusal comes from the place: a value sealed for the
  // certificate password does not open as the proxy password.
  EXPECT_THROW(lido.LerIni(ini), EOrviDFeException);
}

TEST_F(ConfiguracoesIni, OlderScrambleIsReadOnceAndRewritten) {
  const std::string chave = "ChaveAntiga";
  {
    // Builds the older form by hand: StrCrypt under the key and then Base64, with the PFX in
    // Base64 alone. The inner scope ends this object before the file is opened again.
    TIniFile velho(arquivo);
    velho.WriteString("DFe", "Senha", platform::cert::base64Encode(detail::StrCrypt("1234", chave)));
    velho.WriteString("DFe", "DadosPFX", platform::cert::base64Encode("PFX"));
    velho.WriteString("Proxy", "Senha", platform::cert::base64Encode(detail::StrCrypt("px", chave)));
    velho.WriteString("MDFe", "CSRT", platform::cert::base64Encode(detail::StrCrypt("csrt", chave)));
  }
  TConfiguracoes c(nullptr, "MDFe");
  c.ChaveCryptINI = chave;
  TIniFile ini(arquivo);
  c.LerIni(ini);
  EXPECT_EQ(c.Certificados().Senha(), "1234");
  EXPECT_EQ(c.Certificados().DadosPFX(), "PFX");
  EXPECT_EQ(c.WebServices().ProxyPass(), "px");
  EXPECT_EQ(c.RespTec().CSRT, "csrt");
  // Rewritten sealed, the PFX dropped, the file owner-only.
  EXPECT_EQ(ini.ReadString("DFe", "Senha").rfind("gcm1:", 0), 0u);
  EXPECT_EQ(ini.ReadString("MDFe", "CSRT").rfind("gcm1:", 0), 0u);
  EXPECT_FALSE(ini.ValueExists("DFe", "DadosPFX"));
  EXPECT_EQ(fs::status(arquivo).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  TConfiguracoes denovo(nullptr, "MDFe");
  denovo.ChaveCryptINI = chave;
  // This read meets the sealed values, so it must open them as such and not unscramble them a
  // second time.
  denovo.LerIni(ini);
  EXPECT_EQ(denovo.Certificados().Senha(), "1234");

  // Without a key the older form keyed the proxy password with the host and
  // kept the certificate password as plain Base64.
  TIniFile semChave(dir.File("semchave.ini"));
  // The server name is the key here: "px" was scrambled with "host", so the password can be
  // recovered only with this entry.
  semChave.WriteString("Proxy", "Servidor", "host");
  semChave.WriteString("Proxy", "Senha", platform::cert::base64Encode(detail::StrCrypt("px", "host")));
  semChave.WriteString("DFe", "Senha", platform::cert::base64Encode("abc"));
  TConfiguracoes s;
  Preparar(s);
  s.LerIni(semChave);
  EXPECT_EQ(s.WebServices().ProxyPass(), "px");
  EXPECT_EQ(s.Certificados().Senha(), "abc");
}

TEST_F(ConfiguracoesIni, AmbienteIsValidatedWhenAsked) {
  TIniFile ini(arquivo);
  ini.WriteString("MDFe", "Ambiente", "7");
  TConfiguracoes c(nullptr, "MDFe");
  Preparar(c);
  EXPECT_NO_THROW(c.LerIni(ini));
  // The lenient read takes the unknown 7 as homologation without a word; the same file raises once
  // the second argument is true.
  EXPECT_EQ(c.WebServices().Ambiente, taHomologacao);
  try {
    c.LerIni(ini, true);
    FAIL() << "no exception";
  } catch (const EOrviConversaoEnumeradoException& e) {
    EXPECT_STREQ(e.what(), "7 não é valor válido para Ambiente");
  }
}

TEST(Configuracoes, LerParamsOfAMissingFile) {
  TConfiguracoes c;
  try {
    c.LerParams("/nao/existe.ini");
    FAIL() << "no exception";
  } catch (const EOrviDFeException& e) {
    EXPECT_STREQ(e.what(), "Arquivo de Parâmetro não encontrado: /nao/existe.ini");
  }
}

TEST(Configuracoes, SettersReachTheOwnersSSLObject) {
  // These settings belong to a TOrviDFe, and each setter tried must reach its SSL object without a
  // further call. The serial number arrives already cleaned, "ab cd" as ABCD.
  TOrviDFe dfe;
  TConfiguracoes& c = dfe.Configuracoes();
  EXPECT_EQ(c.Owner(), &dfe);
  c.Certificados().SetArquivoPFX("/certs/a.pfx");
  EXPECT_EQ(dfe.SSL().ArquivoPFX(), "/certs/a.pfx");
  c.Certificados().SetNumeroSerie("ab cd");
  EXPECT_EQ(dfe.SSL().NumeroSerie(), "ABCD");
  c.WebServices().SetTimeOut(1234);
  EXPECT_EQ(dfe.SSL().TimeOut(), 1234);
}

}  // namespace
}  // namespace fiscal::dfe
