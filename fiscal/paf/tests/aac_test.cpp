#include "fiscal/paf/aac.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include "fiscal/paf/chaves.h"
#include "fiscal/paf/crc16.h"
#include "fiscal/paf/ead.h"
#include "testkeys.h"
#include "testutil.h"

namespace fiscal::paf {
namespace {

namespace sys = platform::sys;

using testing::Grava;
using testing::Le;

void Preenche(TOrviAAC& aac) {
  auto& id = aac.IdentPAF();
  id.Empresa.SetCNPJ("11.222.333/0001-81");
  id.Empresa.RazaoSocial = "Orvi Sistemas Ltda";
  id.Empresa.Endereco = "Rua das Flores, 100";
  id.Empresa.Cep = "01001000";
  id.Empresa.Cidade = "São Paulo";
  id.Empresa.Uf = "SP";
  id.Empresa.Telefone = "1133334444";
  id.Empresa.Contato = "João";
  id.Empresa.Email = "sh@example.com";
  id.Empresa.SetIE("110042490114");
  id.Empresa.SetIM("12345");
  id.NumeroLaudo = "ABC0012024";
  id.DataLaudo = sys::EncodeDate(2024, 3, 15);
  id.NumeroCredencimento = "CRED-9";
  id.VersaoER = "02.06";
  id.Paf.Nome = "MVNFCe";
  id.Paf.SetVersao("3.1.0");
  id.Paf.Linguagem = "C++";
  id.Paf.BancoDados = "Firebird";
  id.Paf.SistemaOperacional = "Linux";
  id.Paf.PrincipalExe.SetNome("MVNFCe.exe");
  id.Paf.PrincipalExe.SetMD5("0123456789abcdef0123456789abcdef");
  id.Paf.TipoFuncionamento = TOrviPAFTipoFuncionamento::tpfEmRede;
  id.Paf.TipoDesenvolvimento = TOrviPAFTipoDesenvolvimento::tpdExclusivoTerceirizado;
  id.Paf.IntegracaoPAFECF = TOrviPAFTipoIntegracao::tpiNaoIntegra;
  id.Paf.PerfilRequisitos = "V";
  id.Paf.UFContribuinte = "SP";
  id.Paf.RealizaDAVOS = true;
  id.Paf.TrocoEmCartao = true;
  id.Paf.RecompoeGT = true;
  id.ArquivoListaAutenticados.SetMD5("fedcba9876543210fedcba9876543210");
  TOrviAACECF* a = id.ECFsAutorizados.New();
  a->NumeroSerie = "BE091010100011200001";
  a->CRO = 2;
  a->SetValorGT(1000.0);
  a->DtHrAtualizado = sys::EncodeDateTime(2024, 5, 10, 8, 0, 0);
  a->CNI = 10;
  TOrviAACECF* b = id.ECFsAutorizados.New();
  b->NumeroSerie = "EP081000000000012345";
  b->CRO = 1;
  b->SetValorGT(98765.43);
  b->DtHrAtualizado = sys::EncodeDateTime(2024, 5, 11, 9, 30, 5);
  b->CNI = 20;
  aac.SetParams({"Parametro=1", "Outro"});
}

class AAC : public ::testing::Test {
 protected:
  void SetUp() override {
    chave = testing::NovaChaveAAC();
    Liga(aac);
    Preenche(aac);
  }
  void Liga(TOrviAAC& a) {
    a.SetNomeArquivoAux(dir.File("config_paf.mvpdv"));
    a.OnGetChave = [this](std::string& c) { c = chave; };
  }
  std::string Nome() const { return aac.NomeCompleto(); }

  sys::TempFolder dir{"paf-aac"};
  std::string chave;
  TOrviAAC aac;
};

TEST(Crc16, CheckValue) { EXPECT_EQ(CRC16ARC("123456789"), 0xBB3D); }

TEST(Cifra, RoundTripsAndNeverWritesZero) {
  std::string texto = "[SH]\r\nNome=Ação\r\n";
  std::string chave = "[SH]";  // equal bytes are left alone
  std::string c = TOrviAAC::Cifra(texto, chave);
  EXPECT_EQ(c.find('\0'), std::string::npos);
  EXPECT_EQ(c.substr(0, 4), "[SH]");
  EXPECT_EQ(TOrviAAC::Cifra(c, chave), texto);
  EXPECT_EQ(TOrviAAC::Cifra(texto, ""), texto);
}

TEST_F(AAC, WritesAndReadsBackEveryField) {
  aac.SalvarArquivo();
  EXPECT_FALSE(aac.ArquivoInvalido());
  EXPECT_EQ(Le(Nome()), TOrviAAC::Cifra(aac.TextoArquivo(), chave));

  TOrviAAC lido;
  Liga(lido);
  lido.AbrirArquivo();
  const auto& a = aac.IdentPAF();
  const auto& b = lido.IdentPAF();
  EXPECT_EQ(b.Empresa.CNPJ(), a.Empresa.CNPJ());
  EXPECT_EQ(b.Empresa.RazaoSocial, a.Empresa.RazaoSocial);
  EXPECT_EQ(b.Empresa.Endereco, a.Empresa.Endereco);
  EXPECT_EQ(b.Empresa.Cep, a.Empresa.Cep);
  EXPECT_EQ(b.Empresa.Cidade, "São Paulo");
  EXPECT_EQ(b.Empresa.Uf, a.Empresa.Uf);
  EXPECT_EQ(b.Empresa.Telefone, a.Empresa.Telefone);
  EXPECT_EQ(b.Empresa.Contato, "João");
  EXPECT_EQ(b.Empresa.Email, a.Empresa.Email);
  EXPECT_EQ(b.Empresa.IE(), a.Empresa.IE());
  EXPECT_EQ(b.Empresa.IM(), a.Empresa.IM());
  EXPECT_EQ(b.NumeroLaudo, a.NumeroLaudo);
  EXPECT_EQ(b.DataLaudo, a.DataLaudo);
  EXPECT_EQ(b.NumeroCredencimento, a.NumeroCredencimento);
  EXPECT_EQ(b.VersaoER, a.VersaoER);
  EXPECT_EQ(b.Paf.Nome, a.Paf.Nome);
  EXPECT_EQ(b.Paf.Versao(), a.Paf.Versao());
  EXPECT_EQ(b.Paf.Linguagem, a.Paf.Linguagem);
  EXPECT_EQ(b.Paf.BancoDados, a.Paf.BancoDados);
  EXPECT_EQ(b.Paf.SistemaOperacional, a.Paf.SistemaOperacional);
  EXPECT_EQ(b.Paf.PrincipalExe.Nome(), a.Paf.PrincipalExe.Nome());
  EXPECT_EQ(b.Paf.PrincipalExe.MD5(), a.Paf.PrincipalExe.MD5());
  EXPECT_EQ(b.Paf.TipoFuncionamento, a.Paf.TipoFuncionamento);
  EXPECT_EQ(b.Paf.TipoDesenvolvimento, a.Paf.TipoDesenvolvimento);
  EXPECT_EQ(b.Paf.IntegracaoPAFECF, a.Paf.IntegracaoPAFECF);
  EXPECT_EQ(b.Paf.PerfilRequisitos, a.Paf.PerfilRequisitos);
  EXPECT_EQ(b.Paf.UFContribuinte, a.Paf.UFContribuinte);
  for (std::size_t i = 0; i < kRequisitosPAF.size(); ++i)
    EXPECT_EQ(b.Paf.Requisito(i), a.Paf.Requisito(i)) << kRequisitosPAF[i];
  EXPECT_EQ(b.ArquivoListaAutenticados.MD5(), "FEDCBA9876543210FEDCBA9876543210");
  ASSERT_EQ(b.ECFsAutorizados.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(b.ECFsAutorizados[i]->NumeroSerie, a.ECFsAutorizados[i]->NumeroSerie);
    EXPECT_EQ(b.ECFsAutorizados[i]->CRO, a.ECFsAutorizados[i]->CRO);
    EXPECT_EQ(b.ECFsAutorizados[i]->ValorGT(), a.ECFsAutorizados[i]->ValorGT());
    EXPECT_EQ(b.ECFsAutorizados[i]->DtHrAtualizado, a.ECFsAutorizados[i]->DtHrAtualizado);
    EXPECT_EQ(b.ECFsAutorizados[i]->CNI, a.ECFsAutorizados[i]->CNI);
  }
  EXPECT_EQ(lido.Params(), aac.Params());
}

TEST_F(AAC, PlainTextHasTheSectionsInOrderAndTheCrcLine) {
  std::string t = aac.TextoArquivo();
  std::size_t sh = t.find("[SH]\r\nCNPJ=11222333000181\r\nNome=Orvi Sistemas Ltda\r\n");
  std::size_t paf = t.find("\r\n\r\n[PAF]\r\nNome=MVNFCe\r\nVersao=3.1.0\r\n");
  std::size_t ecfs = t.find("[ECFs]\r\nECF_0000=BE091010100011200001|2|1000|20240510080000|10\r\n");
  std::size_t params = t.find("[Params]\r\nL_0000=Parametro=1\r\nL_0001=Outro\r\n\r\n");
  std::size_t chk = t.find("[CHK]\r\nCRC16=");
  EXPECT_EQ(sh, 0u);
  EXPECT_LT(sh, paf);
  EXPECT_LT(paf, ecfs);
  EXPECT_LT(ecfs, params);
  EXPECT_LT(params, chk);
  EXPECT_NE(t.find("EmissaoLaudo=15/03/2024\r\n"), std::string::npos);
  EXPECT_NE(t.find("RealizaDAVOS=1\r\nDAVConfAnexoII=0\r\n"), std::string::npos);
  std::size_t crc = t.rfind("CRC:");
  EXPECT_EQ(t.substr(crc), "CRC:" + std::to_string(CRC16ARC(t.substr(0, crc))) + "\r\n");
  EXPECT_EQ(t.substr(crc - 4, 4), "\r\n\r\n");
}

TEST_F(AAC, FlippedByteMakesTheFileInvalid) {
  aac.SalvarArquivo();
  std::string bytes = Le(Nome());
  bytes[40] = static_cast<char>(bytes[40] ^ 0x01);
  Grava(Nome(), bytes);
  TOrviAAC lido;
  Liga(lido);
  try {
    lido.AbrirArquivo();
    FAIL() << "no exception";
  } catch (const EOrviAAC_ArquivoInvalido& e) {
    EXPECT_EQ(e.Message(), "Arquivo: " + Nome() + " inválido");
  }
  EXPECT_TRUE(lido.ArquivoInvalido());
  // Nothing of the bad file was taken over.
  EXPECT_EQ(lido.IdentPAF().Empresa.RazaoSocial, "");
  EXPECT_EQ(lido.IdentPAF().ECFsAutorizados.Count(), 0);
}

// A file whose check line was cut off, or whose last line only looks like one, is
// refused like a file with a wrong CRC: an edited laudo or GT must not load unnoticed.
TEST_F(AAC, FileWithoutItsCrcLineIsRefused) {
  const std::string original = aac.TextoArquivo();
  const std::string semCrc = original.substr(0, original.rfind("CRC:"));
  std::string editado = semCrc;
  editado.replace(editado.find("NumeroLaudo=") + 12, 3, "999");
  const struct {
    const char* nome;
    std::string texto;
  } casos[] = {
      {"check line removed", semCrc},
      {"laudo edited, check line removed", editado},
      {"a value's CRC: as the last line", semCrc + "L_0009=CRC:" + std::to_string(CRC16ARC(semCrc)) + "\r\n"},
      {"check line with text after the number", semCrc + "CRC:" + std::to_string(CRC16ARC(semCrc)) + "x\r\n"},
      {"empty check line", semCrc + "CRC:\r\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Grava(Nome(), TOrviAAC::Cifra(c.texto, chave));
    TOrviAAC lido;
    Liga(lido);
    EXPECT_THROW(lido.AbrirArquivo(), EOrviAAC_ArquivoInvalido);
    EXPECT_TRUE(lido.ArquivoInvalido());
    EXPECT_EQ(lido.IdentPAF().NumeroLaudo, "");
    EXPECT_EQ(lido.IdentPAF().ECFsAutorizados.Count(), 0);
  }
  Grava(Nome(), TOrviAAC::Cifra(original, chave));
  TOrviAAC bom;
  Liga(bom);
  bom.AbrirArquivo();
  EXPECT_EQ(bom.IdentPAF().ECFsAutorizados.Count(), 2);
}

TEST_F(AAC, ValueHoldingCrcTextDoesNotShadowTheCheckLine) {
  aac.IdentPAF().Empresa.RazaoSocial = "Loja CRC:1234";
  aac.SetParams({"CRC:99"});
  aac.SalvarArquivo();
  TOrviAAC lido;
  Liga(lido);
  lido.AbrirArquivo();
  EXPECT_EQ(lido.IdentPAF().Empresa.RazaoSocial, "Loja CRC:1234");
  EXPECT_EQ(lido.Params(), std::vector<std::string>{"CRC:99"});
}

TEST_F(AAC, MissingSectionsAndKeys) {
  aac.GravarDadosSH = false;
  aac.SalvarArquivo();  // no SH section, no CHK
  EXPECT_EQ(aac.TextoArquivo().find("[SH]"), std::string::npos);
  EXPECT_EQ(aac.TextoArquivo().find("[CHK]"), std::string::npos);
  TOrviAAC exige;
  Liga(exige);
  EXPECT_THROW(exige.AbrirArquivo(), EOrviAAC_ArquivoInvalido);
  TOrviAAC semSH;
  Liga(semSH);
  semSH.GravarDadosSH = false;
  EXPECT_NO_THROW(semSH.AbrirArquivo());

  // Keys of ECFs with a gap at index 1: one printer.
  std::string t = "[SH]\r\nCNPJ=1\r\n\r\n[PAF]\r\nNome=X\r\n\r\n[ECFs]\r\nECF_0000=A|1|2|20240101000000|3\r\n"
                  "ECF_0002=B|1|2|20240101000000|3\r\n\r\n";
  t += "CRC:" + std::to_string(CRC16ARC(t)) + "\r\n";
  Grava(Nome(), TOrviAAC::Cifra(t, chave));
  TOrviAAC gap;
  Liga(gap);
  gap.AbrirArquivo();
  ASSERT_EQ(gap.IdentPAF().ECFsAutorizados.Count(), 1);
  EXPECT_EQ(gap.IdentPAF().ECFsAutorizados[0]->NumeroSerie, "A");
  EXPECT_EQ(gap.IdentPAF().DataLaudo, 0);
  EXPECT_EQ(gap.IdentPAF().NumeroCredencimento, "");
}

TEST_F(AAC, ErrorsBeforeAnythingIsRead) {
  TOrviAAC semNome;
  EXPECT_THROW(semNome.AbrirArquivo(), EOrviAAC_SemNomeArquivo);
  TOrviAAC ausente;
  Liga(ausente);
  try {
    ausente.AbrirArquivo();
    FAIL();
  } catch (const EOrviAAC_ArqNaoEncontrado& e) {
    EXPECT_EQ(e.Message(), "Arquivo Auxiliar Criptografado\r\n\"" + Nome() + "\"\r\nnão encontrado");
  }
  aac.OnGetChave = nullptr;
  EXPECT_THROW(aac.SalvarArquivo(), EOrviAAC_SemChave);
  EXPECT_FALSE(sys::FileExists(Nome()));
  aac.IdentPAF().Empresa.RazaoSocial.clear();
  try {
    aac.SalvarArquivo();
    FAIL();
  } catch (const EOrviAAC_ArquivoInvalido& e) {
    EXPECT_EQ(e.Message(), "SH_RazaoSocial e/ou SH_CNPJ não informados");
  }
}

TEST_F(AAC, GrandTotalCheck) {
  aac.SalvarArquivo();
  double gt = 1000.004;
  EXPECT_EQ(aac.VerificarGTECF("BE091010100011200001", gt), 0);
  gt = 1000.01;
  aac.IdentPAF().Paf.RecompoeGT = false;
  EXPECT_EQ(aac.VerificarGTECF("BE091010100011200001", gt), -2);
  EXPECT_DOUBLE_EQ(gt, 1000.00);
  gt = 5;
  EXPECT_EQ(aac.VerificarGTECF("NAOEXISTE", gt), -1);
}

TEST_F(AAC, RecomposingNeedsTheEventAndLeavesAnAuditLine) {
  aac.ArqLOG = dir.File("aac.log");
  aac.SalvarArquivo();
  aac.VerificarRecomporValorGT = [](const std::string&, double& gt) { gt = 1500.0; };
  double gt = 1500.0;
  EXPECT_EQ(aac.VerificarGTECF("BE091010100011200001", gt), 0);
  EXPECT_DOUBLE_EQ(aac.AchaECF("BE091010100011200001")->ValorGT(), 1500.0);

  aac.IdentPAF().Paf.RecompoeNumSerie = true;
  aac.VerificarRecomporNumSerie = [](const std::string&, double, int& cro, int& cni) {
    cro = 4;
    cni = 5;
  };
  gt = 10;
  EXPECT_EQ(aac.VerificarGTECF("NOVO123", gt), 0);
  TOrviAAC lido;
  Liga(lido);
  lido.AbrirArquivo();
  ASSERT_NE(lido.AchaECF("NOVO123"), nullptr);
  EXPECT_EQ(lido.AchaECF("NOVO123")->CRO, 4);
  std::string log = Le(aac.ArqLOG);
  EXPECT_NE(log.find("AUDITORIA - GT recomposto pelo sistema - NumSerie: BE091010100011200001 - De:1.000,00 Para:1.500,00"),
            std::string::npos);
  EXPECT_NE(log.find("AUDITORIA - NumSerie recomposto pelo sistema - NumSerie: NOVO123 - CRO: 4 - CNI: 5"),
            std::string::npos);
  EXPECT_NE(log.find(" - AtualizarGTECF - NumSerie: BE091010100011200001 - De:1.000,00 Para:1.500,00\r\n"),
            std::string::npos);
  EXPECT_EQ(log.find(chave), std::string::npos);
}

TEST_F(AAC, UnchangedGrandTotalWritesNothing) {
  aac.SalvarArquivo();
  TDateTime antes = aac.DtHrArquivo();
  struct stat st1 {};
  ::stat(Nome().c_str(), &st1);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  aac.AtualizarValorGT("BE091010100011200001", 1000.004);
  struct stat st2 {};
  ::stat(Nome().c_str(), &st2);
  EXPECT_EQ(aac.DtHrArquivo(), antes);
  EXPECT_EQ(st1.st_mtim.tv_nsec, st2.st_mtim.tv_nsec);
  EXPECT_THROW(aac.AtualizarValorGT("NAOEXISTE", 1), EOrviAAC_NumSerieNaoEncontrado);
}

TEST_F(AAC, OnlyTheUpdatedPrinterStaysWithoutGravarTodosECFs) {
  aac.GravarTodosECFs = false;
  aac.SalvarArquivo();
  aac.AtualizarValorGT("EP081000000000012345", 1.0);
  TOrviAAC lido;
  Liga(lido);
  lido.AbrirArquivo();
  ASSERT_EQ(lido.IdentPAF().ECFsAutorizados.Count(), 1);
  EXPECT_EQ(lido.AchaIndiceECF("EP081000000000012345"), 0);
}

TEST_F(AAC, FindsTrimmedSerialsOnlyThroughAchaECF) {
  aac.SalvarArquivo();
  EXPECT_NE(aac.AchaECF("  EP081000000000012345 "), nullptr);
  EXPECT_EQ(aac.AchaIndiceECF("  EP081000000000012345 "), -1);
  EXPECT_EQ(aac.AchaIndiceECF("EP081000000000012345"), 1);
}

TEST_F(AAC, ReloadsWhenTheFileChangesOnDisk) {
  aac.SalvarArquivo();
  TOrviAAC outro;
  Liga(outro);
  outro.AbrirArquivo();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  outro.IdentPAF().ECFsAutorizados[0]->SetValorGT(2000);
  outro.SalvarArquivo();
  EXPECT_DOUBLE_EQ(aac.AchaECF("BE091010100011200001")->ValorGT(), 2000);
}

TEST_F(AAC, TwoWritesLeaveOneBackupOfTheFirstVersion) {
  aac.SalvarArquivo();
  std::string primeira = Le(Nome());
  aac.IdentPAF().Empresa.RazaoSocial = "Segunda Versão";
  aac.SalvarArquivo();
  std::string bak = dir.File("config_paf.bak");
  ASSERT_TRUE(sys::FileExists(bak));
  EXPECT_EQ(Le(bak), primeira);
  EXPECT_NE(Le(Nome()), primeira);
  int arquivos = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.Path())) ++arquivos;
  EXPECT_EQ(arquivos, 2);
}

TEST_F(AAC, FailedWriteLeavesTheOldFileReadable) {
  aac.SalvarArquivo();
  std::string antes = Le(Nome());
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
  // Root writes anywhere: drop to another user for the write.
  bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::seteuid(65534), 0);
  }
  aac.IdentPAF().Empresa.RazaoSocial = "Nunca Gravada";
  EXPECT_THROW(aac.SalvarArquivo(), platform::sys::Exception);
  if (root) {
    ASSERT_EQ(::seteuid(0), 0);
  }
  ::chmod(dir.Path().c_str(), 0755);
  EXPECT_EQ(Le(Nome()), antes);
  TOrviAAC lido;
  Liga(lido);
  lido.AbrirArquivo();
  EXPECT_EQ(lido.IdentPAF().Empresa.RazaoSocial, "Orvi Sistemas Ltda");
}

TEST_F(AAC, AtualizarMD5TakesTheExecutableMD5FromTheFileList) {
  aac.IdentPAF().OutrosArquivos.Add("mvnfce.EXE");
  aac.IdentPAF().OutrosArquivos[0]->SetMD5("11111111111111111111111111111111");
  aac.SalvarArquivo();
  aac.AtualizarMD5("22222222222222222222222222222222");
  TOrviAAC lido;
  Liga(lido);
  lido.AbrirArquivo();
  EXPECT_EQ(lido.IdentPAF().ArquivoListaAutenticados.MD5(), "22222222222222222222222222222222");
  EXPECT_EQ(lido.IdentPAF().Paf.PrincipalExe.MD5(), "11111111111111111111111111111111");
}

TEST(ChavesPAF, OwnerOnlySettingsFile) {
  sys::TempFolder dir("paf-chaves");
  std::string arquivo = dir.File("paf_chaves.ini");
  TOrviPAFChaves chaves{testing::NovaChaveAAC(), "-----BEGIN RSA PRIVATE KEY-----\nAAAA\n-----END RSA PRIVATE KEY-----\n"};
  GravarChavesPAF(chaves, arquivo);
  struct stat st {};
  ASSERT_EQ(::stat(arquivo.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  TOrviPAFChaves lidas = LerChavesPAF(arquivo);
  EXPECT_EQ(lidas.ChaveAAC, chaves.ChaveAAC);
  EXPECT_EQ(lidas.ChavePrivadaPadrao, chaves.ChavePrivadaPadrao);
  ::chmod(arquivo.c_str(), 0644);
  EXPECT_THROW(LerChavesPAF(arquivo), EOrviPAFChaves);
  EXPECT_THROW(LerChavesPAF(dir.File("nenhum.ini")), EOrviPAFChaves);

  TOrviAAC aac;
  TOrviEAD ead;
  AplicarChavesPAF(lidas, aac, ead);
  EXPECT_EQ(aac.Chave(), chaves.ChaveAAC);
  EXPECT_EQ(ead.ChavePrivadaPadrao, chaves.ChavePrivadaPadrao);
}

}  // namespace
}  // namespace fiscal::paf
