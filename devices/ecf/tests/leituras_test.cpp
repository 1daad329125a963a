#include <gtest/gtest.h>

#include <filesystem>

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/emulated/ecfvirtual.h"

namespace devices::ecf {
namespace {

namespace fs = std::filesystem;
namespace sys = platform::sys;

class RFDGravador : public TOrviECFRFD {
 public:
  std::vector<std::string> registros;
  bool Ativo() const override { return ativo; }
  bool IgnoraEcfMfd() const override { return false; }
  void Ativar() override { ativo = true; }
  void Desativar() override { ativo = false; }
  void VerificaParametros() override { registros.push_back("VerificaParametros"); }
  void AbreCupom() override {}
  void VendeItem(const std::string&, const std::string&, double, double, const std::string&, double,
                 const std::string&) override {}
  void CancelaItemVendido(int) override {}
  void SubTotalizaCupom(double) override {}
  void EfetuaPagamento(const std::string&, double) override {}
  void FechaCupom() override {}
  void CancelaCupom(int) override {}
  void Documento(const std::string& d) override { registros.push_back("Documento " + d); }
  void ReducaoZ(const std::string& dados) override { registros.push_back("ReducaoZ " + dados.substr(0, 5)); }
  bool ativo = false;
};

// The virtual printer, recording what reaches the memory downloads.
class Gravadora : public TOrviECFVirtualClass {
 public:
  Gravadora() : TOrviECFVirtualClass(nullptr) {}
  std::vector<std::string> downloads;
  void ArquivoMFD_Binario_DLL(TOrviECFTipoDownloadMFD tipo, const std::string& arq, const std::string& ini,
                              const std::string& fim) override {
    downloads.push_back(std::to_string(static_cast<int>(tipo)) + " " + arq + " " + ini + " " + fim);
  }
  bool falhaZ = false;
  void ReducaoZ(TDateTime d) override {
    TOrviECFVirtualClass::ReducaoZ(d);
    if (falhaZ) throw EOrviECFErro("falha depois do fechamento");
  }
  void LeituraX() override {
    TOrviECFVirtualClass::LeituraX();
    RespostaComando = "resposta da leitura";
  }
};

class LeiturasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = tmp_.Path();
    sys::SetFixedNow(sys::EncodeDateTime(2026, 3, 10, 9, 0, 0));
    ecf_.SetModelo(TOrviECFModelo::ecfMecaf);
    auto drv = std::make_unique<Gravadora>();
    drv->SetNomeArqINI((dir_ / "orviecf001.ini").string());
    virtual_ = drv.get();
    ecf_.UsaDriver(std::move(drv));
    ecf_.SetRFD(&rfd_);
    ecf_.Bobina().OnBobinaAdicionaLinhas = [this](const std::string& l, const std::string& op) {
      bobina_.push_back(op + ":" + l);
    };
    ecf_.Ativar();
  }
  void TearDown() override {
    ecf_.Desativar();
    sys::ClearFixedNow();
    fs::remove_all(dir_);
  }
  sys::TempFolder tmp_{"leituras"};
  fs::path dir_;
  TOrviECF ecf_;
  Gravadora* virtual_ = nullptr;
  RFDGravador rfd_;
  std::vector<std::string> bobina_;
};

TEST_F(LeiturasTest, ZReachesMirrorAndRFDOnlyWhenTheStateChanged) {
  ASSERT_TRUE(rfd_.ativo);
  ecf_.ReducaoZ();
  EXPECT_EQ(virtual_->Estado(), TOrviECFEstado::estBloqueada);
  std::string mirror;
  for (const auto& l : bobina_) mirror += l;
  EXPECT_EQ(mirror.rfind("reducaoz:", 0), 0u);
  EXPECT_NE(mirror.find("REDUCAO Z"), std::string::npos);
  EXPECT_EQ(rfd_.registros, (std::vector<std::string>{"VerificaParametros", "ReducaoZ [ECF]"}));

  // The next day's Z that the printer keeps in the same state: nothing recorded.
  sys::SetFixedNow(sys::EncodeDateTime(2026, 3, 11, 9, 0, 0));
  ecf_.LeituraX();
  bobina_.clear();
  rfd_.registros.clear();
  virtual_->QuandoMudarEstado = [](TOrviECFEstado, TOrviECFEstado& novo) { novo = TOrviECFEstado::estLivre; };
  bool depois = false;
  ecf_.OnDepoisReducaoZ = [&] { depois = true; };
  ecf_.ReducaoZ();
  EXPECT_TRUE(bobina_.empty());
  EXPECT_EQ(rfd_.registros, (std::vector<std::string>{"VerificaParametros"}));
  EXPECT_TRUE(depois);
}

TEST_F(LeiturasTest, XReadingKeepsItsOwnAnswerAndMFDDownloadsPadTheirArguments) {
  ecf_.LeituraX();
  EXPECT_EQ(ecf_.ECF().RespostaComando, "resposta da leitura");
  EXPECT_EQ(rfd_.registros, (std::vector<std::string>{"VerificaParametros", "Documento LX"}));

  ecf_.ArquivoMFD_Binario_DLL("mfd.bin", 12, 345);
  ecf_.ArquivoMFD_Binario_DLL("mfd.bin", sys::EncodeDate(2026, 3, 1), sys::EncodeDate(2026, 3, 9));
  ecf_.ArquivoMFD_Binario_DLL("mfd.bin");
  EXPECT_EQ(virtual_->downloads, (std::vector<std::string>{"2 mfd.bin 000012 000345", "1 mfd.bin 01032026 09032026",
                                                           "0 mfd.bin  "}));
  EXPECT_EQ(ecf_.ECF().ComandoLOG, "ArquivoMFD_Binario_DLL( mfd.bin ) ");

  // A printer without a detail memory stops before the driver.
  TOrviECF outro;
  outro.SetModelo(TOrviECFModelo::ecfMecaf);
  try {
    outro.ArquivoMFD_Binario_DLL("x", 1, 2);
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "ECF Mecaf não é MFD");
  }
}

TEST_F(LeiturasTest, AFailedZThatClosedTheDayIsStillRecorded) {
  virtual_->falhaZ = true;
  bool depois = false;
  ecf_.OnDepoisReducaoZ = [&] { depois = true; };
  EXPECT_THROW(ecf_.ReducaoZ(), EOrviECFErro);
  EXPECT_EQ(rfd_.registros, (std::vector<std::string>{"VerificaParametros", "ReducaoZ [ECF]"}));
  EXPECT_FALSE(bobina_.empty());
  EXPECT_FALSE(depois);
}

}  // namespace
}  // namespace devices::ecf
