/*
 * Tests the NF-e configuration: its initial values, its trip through an ini file, its copying by
 * Assign and the folder names it builds. Preencher gives one object distinctive values, GravarIni
 * with LerIni or else Assign carries them to a second object, and EsperarIguais compares the two.
 * The secrets written as literals in Preencher are searched for again in the saved file, so both
 * places must change together. Each test builds its own configuration objects, so no settings pass
 * from one test to the next.
 */
#include <fiscal/nfe/webservices/configuracoesnfe.h>

#include <platform/cert/crypto.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fiscal::nfe {
namespace {

using platform::sys::TempFolder;

// Every setting away from its default.
void Preencher(TConfiguracoesNFe& c, const TempFolder& dir) {
  // Both base and g below bind to the object behind c.Geral(): base reaches the settings shared by
  // DF-e documents, g the ones the NF-e type adds.
  dfe::TGeralConf& base = c.Geral();
  base.SetSSLLib(dfe::libOpenSSL);
  base.FormaEmissao = dfe::teContingencia;
  base.Salvar = false;
  base.ExibirErroSchema = false;
  base.SetFormatoAlerta("%ID%-%MSG%");
  base.RetirarAcentos = false;
  base.RetirarEspacos = false;
  base.IdentarXML = true;
  base.ValidarDigest = false;
  TGeralConfNFe& g = c.Geral();
  // A new object starts at model 55, version ve400 and veqr200, as the Defaults test pins. These
  // values differ, so a key that is not written or not read back leaves the default in the second
  // object and fails the comparison.
  g.SetModeloDF(moNFCe);
  g.VersaoDF = ve310;
  g.AtualizarXMLCancelado = true;
  g.SetIdCSC("2");
  g.SetCSC(" CodigoCSCSecreto ");
  g.VersaoQRCode = veqr300;
  g.CamposFatObrigatorios = false;
  g.ForcarGerarTagRejeicao938 = fgtSempre;
  g.ForcarGerarTagRejeicao906 = fgtSomenteProducao;
  dfe::TWebServicesConf& w = c.WebServices();
  w.Visualizar = true;
  w.SetUF("PR");
  w.Ambiente = dfe::taProducao;
  w.SetProxyHost("proxy");
  w.SetProxyPort("3128");
  w.SetProxyUser("usuario");
  w.SetProxyPass("SenhaDoProxy");
  w.AguardarConsultaRet = 2000;
  // The defaults are 5 attempts and 1000 between them; 7 and 3000 keep a lost key from passing
  // unnoticed.
  w.SetTentativas(7);
  w.SetIntervaloTentativas(3000);
  w.AjustaAguardaConsultaRet = true;
  // Opposite to Salvar in Geral and in Arquivos, both false here, so reading this one from either
  // of their values would show up.
  w.Salvar = true;
  w.SetTimeOut(9000);
  w.SetTimeOutPorThread(true);
  w.QuebradeLinha = ";";
  // The values are positional: detection mode first, then the offset text. EsperarIguais checks
  // them as ModoDeteccao and TimeZoneStr.
  w.TimeZoneConf = {dfe::tzManual, "-04:00"};
  w.SetSSLType(dfe::TSSLType::LT_TLSv1_3);
  dfe::TCertificadosConf& cert = c.Certificados();
  cert.SetURLPFX("https://certs/a.pfx");
  cert.SetArquivoPFX("/certs/a.pfx");
  cert.SetNumeroSerie("ABC123");
  cert.SetSenha("SenhaDoCertificado");
  cert.VerificarValidade = false;
  TArquivosConfNFe& a = c.Arquivos();
  a.SetPathSalvar(dir.Path() + "docs/");
  a.SetPathSchemas(dir.Path() + "schemas/");
  a.SetIniServicos(dir.Path() + "NFeConfig.ini");
  a.Salvar = false;
  a.AdicionarLiteral = true;
  a.SepararPorCNPJ = true;
  a.SepararPorIE = true;
  a.SepararPorModelo = true;
  a.SepararPorAno = true;
  a.SetSepararPorDia(true);
  // Positional as well: PathDownload, then SepararPorNome.
  a.DownloadDFe = {dir.Path() + "down/", true};
  a.EmissaoPathNFe = true;
  a.SalvarEvento = true;
  a.SalvarApenasNFeProcessadas = true;
  a.NormatizarMunicipios = true;
  a.PathNFe = dir.Path() + "nfe";
  a.PathInu = dir.Path() + "inu";
  a.PathEvento = dir.Path() + "evento";
  a.PathArquivoMunicipios = dir.Path() + "ibge";
  c.RespTec().IdCSRT = 3;
  c.RespTec().CSRT = "CodigoCSRTSecreto";
}

// Uses EXPECT rather than ASSERT, so one run reports all the settings that differ instead of
// stopping at the first. A setting added to Preencher is only checked once it has a line here too.
void EsperarIguais(const TConfiguracoesNFe& a, const TConfiguracoesNFe& b) {
  EXPECT_EQ(a.Geral().SSLLib(), b.Geral().SSLLib());
  EXPECT_EQ(a.Geral().FormaEmissao, b.Geral().FormaEmissao);
  EXPECT_EQ(a.Geral().Salvar, b.Geral().Salvar);
  EXPECT_EQ(a.Geral().ExibirErroSchema, b.Geral().ExibirErroSchema);
  EXPECT_EQ(a.Geral().FormatoAlerta(), b.Geral().FormatoAlerta());
  EXPECT_EQ(a.Geral().RetirarAcentos, b.Geral().RetirarAcentos);
  EXPECT_EQ(a.Geral().RetirarEspacos, b.Geral().RetirarEspacos);
  EXPECT_EQ(a.Geral().ValidarDigest, b.Geral().ValidarDigest);
  EXPECT_EQ(a.Geral().ModeloDF(), b.Geral().ModeloDF());
  // Preencher sets no code directly, only the model; comparing the code as well checks that the
  // second object ends up with a matching pair. The same goes for UF and UFCodigo below.
  EXPECT_EQ(a.Geral().ModeloDFCodigo(), b.Geral().ModeloDFCodigo());
  EXPECT_EQ(a.Geral().VersaoDF, b.Geral().VersaoDF);
  EXPECT_EQ(a.Geral().AtualizarXMLCancelado, b.Geral().AtualizarXMLCancelado);
  EXPECT_EQ(a.Geral().IdCSC(), b.Geral().IdCSC());
  EXPECT_EQ(a.Geral().CSC(), b.Geral().CSC());
  EXPECT_EQ(a.Geral().VersaoQRCode, b.Geral().VersaoQRCode);
  EXPECT_EQ(a.Geral().CamposFatObrigatorios, b.Geral().CamposFatObrigatorios);
  EXPECT_EQ(a.Geral().ForcarGerarTagRejeicao938, b.Geral().ForcarGerarTagRejeicao938);
  EXPECT_EQ(a.Geral().ForcarGerarTagRejeicao906, b.Geral().ForcarGerarTagRejeicao906);
  const auto& wa = a.WebServices();
  const auto& wb = b.WebServices();
  EXPECT_EQ(wa.Visualizar, wb.Visualizar);
  EXPECT_EQ(wa.UF(), wb.UF());
  EXPECT_EQ(wa.UFCodigo(), wb.UFCodigo());
  EXPECT_EQ(wa.Ambiente, wb.Ambiente);
  EXPECT_EQ(wa.ProxyHost(), wb.ProxyHost());
  EXPECT_EQ(wa.ProxyPort(), wb.ProxyPort());
  EXPECT_EQ(wa.ProxyUser(), wb.ProxyUser());
  EXPECT_EQ(wa.ProxyPass(), wb.ProxyPass());
  EXPECT_EQ(wa.AguardarConsultaRet, wb.AguardarConsultaRet);
  EXPECT_EQ(wa.Tentativas(), wb.Tentativas());
  EXPECT_EQ(wa.IntervaloTentativas(), wb.IntervaloTentativas());
  EXPECT_EQ(wa.AjustaAguardaConsultaRet, wb.AjustaAguardaConsultaRet);
  EXPECT_EQ(wa.Salvar, wb.Salvar);
  EXPECT_EQ(wa.TimeOut(), wb.TimeOut());
  EXPECT_EQ(wa.TimeOutPorThread(), wb.TimeOutPorThread());
  EXPECT_EQ(wa.QuebradeLinha, wb.QuebradeLinha);
  EXPECT_EQ(wa.TimeZoneConf.ModoDeteccao, wb.TimeZoneConf.ModoDeteccao);
  EXPECT_EQ(wa.TimeZoneConf.TimeZoneStr, wb.TimeZoneConf.TimeZoneStr);
  EXPECT_EQ(wa.SSLType(), wb.SSLType());
  const auto& ca = a.Certificados();
  const auto& cb = b.Certificados();
  EXPECT_EQ(ca.URLPFX(), cb.URLPFX());
  EXPECT_EQ(ca.ArquivoPFX(), cb.ArquivoPFX());
  EXPECT_EQ(ca.NumeroSerie(), cb.NumeroSerie());
  EXPECT_EQ(ca.Senha(), cb.Senha());
  EXPECT_EQ(ca.VerificarValidade, cb.VerificarValidade);
  const auto& aa = a.Arquivos();
  const auto& ab = b.Arquivos();
  EXPECT_EQ(aa.PathSalvar(), ab.PathSalvar());
  EXPECT_EQ(aa.PathSchemas(), ab.PathSchemas());
  EXPECT_EQ(aa.IniServicos(), ab.IniServicos());
  EXPECT_EQ(aa.Salvar, ab.Salvar);
  EXPECT_EQ(aa.AdicionarLiteral, ab.AdicionarLiteral);
  EXPECT_EQ(aa.SepararPorCNPJ, ab.SepararPorCNPJ);
  EXPECT_EQ(aa.SepararPorIE, ab.SepararPorIE);
  EXPECT_EQ(aa.SepararPorModelo, ab.SepararPorModelo);
  EXPECT_EQ(aa.SepararPorMes(), ab.SepararPorMes());
  EXPECT_EQ(aa.SepararPorDia(), ab.SepararPorDia());
  EXPECT_EQ(aa.DownloadDFe.PathDownload, ab.DownloadDFe.PathDownload);
  EXPECT_EQ(aa.DownloadDFe.SepararPorNome, ab.DownloadDFe.SepararPorNome);
  EXPECT_EQ(aa.EmissaoPathNFe, ab.EmissaoPathNFe);
  EXPECT_EQ(aa.SalvarEvento, ab.SalvarEvento);
  EXPECT_EQ(aa.SalvarApenasNFeProcessadas, ab.SalvarApenasNFeProcessadas);
  EXPECT_EQ(aa.NormatizarMunicipios, ab.NormatizarMunicipios);
  EXPECT_EQ(aa.PathNFe, ab.PathNFe);
  EXPECT_EQ(aa.PathInu, ab.PathInu);
  EXPECT_EQ(aa.PathEvento, ab.PathEvento);
  EXPECT_EQ(aa.PathArquivoMunicipios, ab.PathArquivoMunicipios);
  EXPECT_EQ(a.RespTec().IdCSRT, b.RespTec().IdCSRT);
  EXPECT_EQ(a.RespTec().CSRT, b.RespTec().CSRT);
}

TEST(ConfiguracoesNFe, Defaults) {
  TConfiguracoesNFe c;
  EXPECT_EQ(c.SessaoIni(), "NFe");
  EXPECT_EQ(c.WebServices().ResourceName, "OrviNFeServicos");
  // The expected path joins the folder and the name without a separator, so ProgramFolder has to
  // end in one.
  EXPECT_EQ(c.Arquivos().IniServicos(), platform::sys::ProgramFolder() + "OrviNFeServicos.ini");
  EXPECT_EQ(c.Geral().ModeloDFCodigo(), 55);
  EXPECT_EQ(c.Geral().VersaoDF, ve400);
  EXPECT_EQ(c.Geral().VersaoQRCode, veqr200);
  EXPECT_TRUE(c.Geral().CamposFatObrigatorios);
  // The default checks on the model come before this call, because the same object is modified
  // from here on.
  c.Geral().SetModeloDF(moNFCe);
  EXPECT_EQ(c.Geral().ModeloDFCodigo(), 65);
  c.Geral().SetIdCSC("1");
  // The id is kept as six digits: "1" is padded to "000001", and "abc", which is not a number,
  // becomes "000000".
  EXPECT_EQ(c.Geral().IdCSC(), "000001");
  c.Geral().SetIdCSC("abc");
  EXPECT_EQ(c.Geral().IdCSC(), "000000");
  EXPECT_EQ(c.WebServices().Tentativas(), 5);
  EXPECT_EQ(c.WebServices().IntervaloTentativas(), 1000u);
  EXPECT_TRUE(c.Certificados().VerificarValidade);
}

TEST(ConfiguracoesNFe, EverySettingRoundTripsThroughTheIniWithoutReadableSecrets) {
  // Declared first, so it is destroyed last, after the ini object and the stream that use files
  // inside it.
  TempFolder dir("nfeini");
  TConfiguracoesNFe original;
  // The key file has to be named before GravarIni, and lido below gets the same path before
  // LerIni; with different keys the secrets could not be expected to come back equal.
  original.ArquivoChaveCrypt = dir.File("chave.key");
  Preencher(original, dir);
  TIniFile ini(dir.File("MVNFe.ini"));
  original.GravarIni(ini);

  TConfiguracoesNFe lido;
  lido.ArquivoChaveCrypt = dir.File("chave.key");
  lido.LerIni(ini);
  EsperarIguais(original, lido);
  // Pins the stored text itself. A writer and a reader that agreed on some other number would
  // still pass EsperarIguais, but would no longer match ini files already in use.
  EXPECT_EQ(ini.ReadString("NFe", "TagNT2018005"), "3");

  // Reads the raw bytes from disk instead of asking ini, so the search covers the whole file,
  // whatever section or key a secret might land in.
  std::ifstream in(ini.FileName(), std::ios::binary);
  const std::string texto{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  for (const char* segredo : {"SenhaDoCertificado", "CodigoCSCSecreto", "SenhaDoProxy", "CodigoCSRTSecreto"}) {
    EXPECT_EQ(texto.find(segredo), std::string::npos) << segredo;
    // Base64 is reversible without a key, so a secret that was merely encoded must fail as well as
    // one in plain text.
    EXPECT_EQ(texto.find(platform::cert::base64Encode(segredo)), std::string::npos) << segredo;
  }

  // Assign copies the NF-e fields as well.
  TConfiguracoesNFe copia;
  // No ini or key file takes part here; the values go straight from object to object.
  copia.Assign(original);
  copia.Geral().IdentarXML = true;  // not copied by Assign
  EsperarIguais(original, copia);
}

TEST(ConfiguracoesNFe, NFeFolders) {
  TempFolder dir("nfepath");
  TConfiguracoesNFe c;
  TArquivosConfNFe& a = c.Arquivos();
  a.SetPathSalvar(dir.Path());
  a.PathNFe = dir.Path() + "nfe";
  a.AdicionarLiteral = true;
  // The fourth argument is the document model: 65 selects the NFCe literal, while the call without
  // arguments below gives NFe. The literal is added to PathNFe because AdicionarLiteral is on.
  EXPECT_EQ(a.GetPathNFe(0, "", "", 65), dir.Path() + "nfe/NFCe");
  EXPECT_EQ(a.GetPathNFe(), dir.Path() + "nfe/NFe");
  a.PathEvento = dir.Path() + "ev";
  // Events get two levels under PathEvento: the Evento literal, then a folder for the event type,
  // here CCe.
  EXPECT_EQ(a.GetPathEvento(dfe::teCCe), dir.Path() + "ev/Evento/CCe");
  // PathInu is not set in this test, so the result falls under the folder given to SetPathSalvar,
  // with Inu as the literal.
  EXPECT_EQ(a.GetPathInu(), dir.Path() + "Inu");
}

}  // namespace
}  // namespace fiscal::nfe
