#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/sys/format.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/emulated/ecfvirtual.h"
#include "fiscal/paf/rfd.h"
#include "fiscal/paf/tests/testkeys.h"

namespace fiscal::paf {
namespace {

namespace fs = std::filesystem;
namespace sys = platform::sys;
using devices::ecf::TOrviECF;
using devices::ecf::TOrviECFModelo;
using devices::ecf::TOrviECFVirtualClass;

std::vector<std::string> Linhas(const std::string& arquivo) {
  std::ifstream f(arquivo, std::ios::binary);
  std::vector<std::string> r;
  std::string l;
  while (std::getline(f, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    r.push_back(l);
  }
  return r;
}

// A printer component on the virtual printer with an RFD journal linked.
class RFDTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = tmp_.Path();
    sys::SetFixedNow(sys::EncodeDateTime(2026, 3, 10, 9, 0, 0));
    ecf_.SetModelo(TOrviECFModelo::ecfMecaf);
    auto drv = std::make_unique<TOrviECFVirtualClass>(nullptr);
    drv->SetNomeArqINI((dir_ / "orviecf001.ini").string());
    drv->SetNumSerie("AB0123456789");
    virtual_ = drv.get();
    ecf_.UsaDriver(std::move(drv));
    rfd_.SetDirRFD((dir_ / "RFD").string() + "/");
    rfd_.IgnoraEcfMfdValor = false;
    rfd_.SetSH_RazaoSocial("SOFTWARE HOUSE LTDA");
    rfd_.SetSH_CNPJ("11.222.333/0001-81");
    rfd_.SetSH_NomeAplicativo("PDV");
    rfd_.SetSH_VersaoAplicativo("1.0");
    rfd_.OnGetKeyRSA() = [](std::string& k) { k = testing::Chaves().privada; };
    rfd_.SetECF(&ecf_);
    ecf_.Ativar();
    rfd_.SetECF_RFDID("be1x");
    rfd_.SetCONT_RazaoSocial("LOJA EXEMPLO");
    rfd_.SetCONT_CNPJ("12.345.678/0001-95");
    rfd_.SetCONT_Endereco("RUA A, 1");
    rfd_.CONT_NumUsuario = 1;
    rfd_.CONT_DataHoraCadastro = sys::EncodeDateTime(2020, 1, 2, 3, 4, 5);
    rfd_.CONT_CROCadastro = 1;
    rfd_.GravarINI();
  }
  void TearDown() override {
    ecf_.Desativar();
    sys::ClearFixedNow();
    fs::remove_all(dir_);
  }
  void Venda(double qtd, double preco, const std::string& un = "UN") {
    ecf_.AbreCupom();
    ecf_.VendeItem("7891", "ARROZ", "F1", qtd, preco, 0, un);
    ecf_.SubtotalizaCupom();
    ecf_.EfetuaPagamento("01", 100);
    ecf_.FechaCupom();
  }
  // The component reads the Z data first and hands them to the journal after the printer's Z.
  void Reducao() { ecf_.ReducaoZ(); }
  std::string Log(const char* nome) { return rfd_.DirECFLog() + "/" + nome; }

  sys::TempFolder tmp_{"rfd"};

  fs::path dir_;
  TOrviECF ecf_;
  TOrviECFVirtualClass* virtual_ = nullptr;
  TOrviRFD rfd_;
};

TEST_F(RFDTest, ADayWithCouponsAndAZGivesOneSignedFile) {
  ASSERT_TRUE(rfd_.Ativo());
  EXPECT_EQ(rfd_.ECF_RFDID(), "BE1");
  EXPECT_EQ(fs::path(rfd_.DirECF()).filename(), "B0123456.789");  // the last 11 of 12 characters
  Venda(1.5, 2);
  Venda(0.125, 8, " ");
  Reducao();

  std::string nome = devices::ecf::NomeArqCAT52("BE1", "AB0123456789", sys::EncodeDate(2026, 3, 10));
  ASSERT_EQ(rfd_.ArqRFD(), rfd_.DirECF() + "/202603/" + nome);
  ASSERT_TRUE(fs::exists(rfd_.ArqRFD()));
  std::vector<std::string> l = Linhas(rfd_.ArqRFD());
  ASSERT_GE(l.size(), 10u);
  std::map<std::string, std::vector<std::string>> por;
  for (const std::string& x : l) por[x.substr(0, 3)].push_back(x);
  EXPECT_EQ(por["E00"].at(0).size(), 297u);
  EXPECT_EQ(por["E01"].at(0).size(), 166u);
  EXPECT_EQ(por["E02"].at(0).size(), 272u);
  EXPECT_EQ(por["E12"].at(0).size(), 101u);
  ASSERT_GE(por["E13"].size(), 7u);
  for (const auto& x : por["E13"]) EXPECT_EQ(x.size(), 72u);
  EXPECT_TRUE(std::is_sorted(por["E13"].begin(), por["E13"].end()));
  EXPECT_NE(por["E00"][0].find("ECF-IF BEMATECH"), std::string::npos);
  ASSERT_EQ(por["E14"].size(), 2u);
  EXPECT_EQ(por["E14"][0].size(), 191u);
  ASSERT_EQ(por["E15"].size(), 2u);
  EXPECT_EQ(por["E15"][0].size(), 267u);
  // Quantity 1.5 with 2 places, 0.125 with 3; a blank unit is "UN".
  EXPECT_EQ(por["E15"][0].substr(46 + 129, 10), "0000150UN ");
  EXPECT_EQ(por["E15"][1].substr(46 + 129, 10), "0000125UN ");
  EXPECT_EQ(por["E15"][1].substr(267 - 3), "A32");
  ASSERT_EQ(por["E16"].size(), 1u);
  EXPECT_EQ(por["E16"][0].substr(46 + 28, 2), "RZ");
  EXPECT_EQ(por["E21"].size(), 2u);
  EXPECT_EQ(l.back().substr(0, 3), "EAD");
  EXPECT_EQ(por["E14"][0].find('?'), std::string::npos);

  // The signature holds for the public key, and the journal of the day is gone.
  TOrviEAD ead;
  ead.OnGetChavePublica = [](std::string& k) { k = testing::Chaves().publica; };
  EXPECT_TRUE(ead.VerificarEADArquivo(rfd_.ArqRFD()));
  for (const char* f : {"e14.txt", "e15.txt", "e16.txt", "e21.txt", "cupom.ini", "rfd.tmp"})
    EXPECT_FALSE(fs::exists(Log(f))) << f;
  EXPECT_TRUE(fs::exists(rfd_.ArqReducaoZ()));
}

// Every file the journal writes over a day, against tests/golden/rfd_dia.txt: the
// logs while the day runs, the open coupon, the day's file (its EAD line left
// out: the key is made per run; the signature is checked above) and the Z data.
// MV_UPDATE_GOLDEN=1 rewrites the golden file.
TEST_F(RFDTest, TheDaysFilesStayByteForByte) {
  std::string tudo;
  auto anexa = [&](const std::string& rotulo, const std::string& arquivo, bool semUltima = false) {
    std::ifstream f(arquivo, std::ios::binary);
    ASSERT_TRUE(f) << arquivo;
    std::stringstream ss;
    ss << f.rdbuf();
    std::string texto = ss.str();
    if (semUltima) {
      std::size_t fim = texto.rfind("\r\n", texto.size() >= 2 ? texto.size() - 3 : 0);
      texto = fim == std::string::npos ? "" : texto.substr(0, fim + 2);
    }
    tudo += "== " + rotulo + "\n" + texto;
  };
  Venda(1.5, 2);
  ecf_.AbreCupom("12345678909", "MARIA DA SILVA");
  ecf_.VendeItem("7891", "ARROZ TIPO 1", "F1", 2, 4.35, 0, "KG");
  ecf_.VendeItem("42", "FEIJÃO", "F1", 0.125, 8, 0.1, "UN", "$", "D");
  ecf_.CancelaItemVendido(1);
  ecf_.SubtotalizaCupom(-0.5);
  anexa("cupom.ini", Log("cupom.ini"));
  ecf_.EfetuaPagamento("01", 10);
  ecf_.FechaCupom();
  ecf_.LeituraX();
  for (const char* l : {"e14.txt", "e15.txt", "e16.txt", "e21.txt"}) anexa(l, Log(l));
  Reducao();
  anexa("RFD", rfd_.ArqRFD(), true);
  anexa("RZ", rfd_.ArqReducaoZ());
  anexa("OrviRFD.ini", rfd_.ArqINI());

  const char* src = std::getenv("MV_SOURCE_DIR");
  ASSERT_NE(src, nullptr) << "MV_SOURCE_DIR names the source tree (CTest sets it)";
  const fs::path golden = fs::path(src) / "devices/ecf/tests/golden/rfd_dia.txt";
  if (std::getenv("MV_UPDATE_GOLDEN")) {
    std::ofstream(golden, std::ios::binary) << tudo;
    return;
  }
  std::ifstream g(golden, std::ios::binary);
  ASSERT_TRUE(g) << golden;
  std::stringstream esperado;
  esperado << g.rdbuf();
  EXPECT_EQ(esperado.str(), tudo);
}

TEST_F(RFDTest, EditedLinesAreMarkedAndAFailedRenameKeepsTheLogs) {
  Venda(1, 3);
  ecf_.AbreCupom();  // flushes the first coupon into the logs
  ecf_.CancelaCupom();
  // Cancelling a coupon no longer open marks the last e14 line and keeps its hash valid.
  ecf_.AbreCupom();
  ecf_.VendeItem("1", "X", "F1", 1, 1, 0, "UN");
  ecf_.SubtotalizaCupom();
  ecf_.EfetuaPagamento("01", 1);
  ecf_.FechaCupom();
  rfd_.Documento("RG");  // flush
  rfd_.CancelaCupom(999);
  std::vector<std::string> e14 = Linhas(Log("e14.txt"));
  ASSERT_EQ(e14.size(), 3u);
  EXPECT_EQ(e14[2][76], 'S');
  std::string corpo = e14[2].substr(0, e14[2].find("|$|"));
  EXPECT_EQ(rfd_.SufixoHash(corpo), e14[2].substr(corpo.size()));

  // Hand-edit the first line's subtotal.
  e14[0][25] = e14[0][25] == '9' ? '8' : '9';
  {
    std::ofstream f(Log("e14.txt"), std::ios::binary);
    for (const auto& x : e14) f << x << "\r\n";
  }
  // A folder where the RFD file goes: the rename fails, the logs stay.
  fs::create_directories(rfd_.ArqRFD() + "/x");
  EXPECT_THROW(Reducao(), sys::Exception);
  for (const char* f : {"e14.txt", "e15.txt", "e16.txt", "e21.txt"}) EXPECT_TRUE(fs::exists(Log(f))) << f;

  fs::remove_all(rfd_.ArqRFD());
  rfd_.GerarRFD();
  std::vector<std::string> l = Linhas(rfd_.ArqRFD());
  std::vector<std::string> r14;
  for (const auto& x : l)
    if (x.rfind("E14", 0) == 0) r14.push_back(x);
  ASSERT_EQ(r14.size(), 3u);
  // Model field of the identification: characters 24 to 43 of the record.
  EXPECT_NE(r14[0].substr(24, 20).find('?'), std::string::npos);
  EXPECT_EQ(r14[1].substr(24, 20).find('?'), std::string::npos);
  EXPECT_FALSE(fs::exists(Log("e14.txt")));
}

TEST_F(RFDTest, ChecksAndDayChange) {
  // A payment with no coupon open goes straight to e21.
  rfd_.EfetuaPagamento("DINHEIRO", 5);
  EXPECT_EQ(Linhas(Log("e21.txt")).size(), 1u);
  // Missing taxpayer data stop the recorded operations.
  rfd_.SetCONT_Endereco("");
  try {
    rfd_.VerificaParametros();
    FAIL();
  } catch (const EOrviRFDINIIncompleto& e) {
    EXPECT_NE(std::string(e.what()).find("Endereço, \r\ndo Contribuinte, não definido(s)."), std::string::npos);
  }
  rfd_.SetCONT_Endereco("RUA A, 1");
  rfd_.VerificaParametros();
  EXPECT_EQ(rfd_.AchaRFDID("B"), "");
  EXPECT_EQ(rfd_.AchaRFDID("ZP2"), "ZPM | ZPM/2EFC");

  // A day without Z: at the next day's first document its file is written without E12/E13.
  Venda(1, 1);
  std::string dia1 = rfd_.ArqRFD();
  sys::SetFixedNow(sys::EncodeDateTime(2026, 3, 11, 9, 0, 0));
  virtual_->ReducaoZ(0);  // the printer's Z of the earlier day, outside the journal
  rfd_.Documento("LX");
  ASSERT_TRUE(fs::exists(dia1));
  for (const auto& x : Linhas(dia1)) EXPECT_NE(x.substr(0, 3), "E12");
  EXPECT_EQ(rfd_.DiaMov(), sys::EncodeDate(2026, 3, 11));
  EXPECT_NE(rfd_.ArqRFD(), dia1);
}

}  // namespace
}  // namespace fiscal::paf
