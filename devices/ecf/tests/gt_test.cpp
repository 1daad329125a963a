#include <fstream>
#include <random>
#include <sstream>

#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include "devices/ecf/component/ecf.h"

namespace devices::ecf {
namespace {

namespace paf = fiscal::paf;

// A driver whose printer answers from fields.
class Falso : public TOrviECFClass {
 public:
  Falso() : TOrviECFClass(nullptr) { modeloStr_ = "Falso"; }
  std::string serie = "BE0001";
  double gt = 1000, subtotal = 0;
  bool gaveta = true, falhaPAF = false;
  std::vector<std::string> chamadas;
  std::string GetNumSerie() override { return serie; }
  double GetGrandeTotal() override { return gt; }
  double GetSubtotal() override { return subtotal; }
  bool GetGavetaAberta() override { return gaveta; }
  void IdentificaPAF(const std::string& nome, const std::string& md5) override {
    chamadas.push_back("IdentificaPAF " + nome + " " + md5);
    if (falhaPAF) throw EOrviECFCMDInvalido("sem suporte");
  }
  void ImprimeCheque(const std::string& banco, double valor, const std::string&, const std::string&, TDateTime,
                     const std::string& obs) override {
    chamadas.push_back("ImprimeCheque " + banco + " " + std::to_string(valor) + " " + obs);
  }
};

std::string ChaveAleatoria() {
  std::random_device rd;
  std::string c;
  for (int i = 0; i < 16; ++i) c += static_cast<char>('a' + rd() % 26);
  for (int i = 0; i < 4; ++i) c += static_cast<char>('0' + rd() % 10);
  return c;
}

class GT : public ::testing::Test {
 protected:
  void SetUp() override {
    chave = ChaveAleatoria();
    aac.SetNomeArquivoAux(dir.File("config_paf.mvpdv"));
    aac.OnGetChave = [this](std::string& c) { c = chave; };
    aac.IdentPAF().Empresa.SetCNPJ("11222333000181");
    aac.IdentPAF().Empresa.RazaoSocial = "Orvi";
    aac.IdentPAF().Paf.Nome = "MVNFCe";
    aac.IdentPAF().Paf.SetVersao("1.0");
    paf::TOrviAACECF* e = aac.IdentPAF().ECFsAutorizados.New();
    e->NumeroSerie = "BE0001";
    e->SetValorGT(1000);
    aac.SalvarArquivo();
    auto d = std::make_unique<Falso>();
    falso = d.get();
    ecf.UsaDriver(std::move(d));
    ecf.ECF().ArqLOG = dir.File("ecf.log");
    ecf.SetAAC(&aac);
  }
  std::string Log() {
    std::ifstream in(dir.File("ecf.log"), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  platform::sys::TempFolder dir{"ecf-gt"};
  std::string chave;
  paf::TOrviAAC aac;
  TOrviECF ecf;
  Falso* falso = nullptr;
};

TEST_F(GT, CheckAgainstTheAuxiliaryFile) {
  EXPECT_NO_THROW(ecf.DoVerificaValorGT());
  falso->gt = 1000.01;
  try {
    ecf.DoVerificaValorGT();
    FAIL();
  } catch (const paf::EOrviAAC_ValorGTInvalido& e) {
    EXPECT_STREQ(e.what(), "Divergência no Valor do Grande Total.");
  }
  ecf.DoAtualizarValorGT();
  EXPECT_DOUBLE_EQ(aac.AchaECF("BE0001")->ValorGT(), 1000.01);
  EXPECT_NO_THROW(ecf.DoVerificaValorGT());

  falso->serie = "XX9999";
  ecf.LimpaNumSerieCache();
  try {
    ecf.DoVerificaValorGT();
    FAIL();
  } catch (const paf::EOrviAAC_NumSerieNaoEncontrado& e) {
    EXPECT_STREQ(e.what(), "ECF de Número de série XX9999 não encontrado no Arquivo Auxiliar Criptografado.");
  }
}

TEST_F(GT, SerialOnlyIsLogged) {
  ecf.VerificarApenasNumeroSerieNoAAC = true;
  falso->gt = 5;
  EXPECT_NO_THROW(ecf.DoVerificaValorGT());
  ecf.DoAtualizarValorGT();
  EXPECT_DOUBLE_EQ(aac.AchaECF("BE0001")->ValorGT(), 1000);
  std::string log = Log();
  EXPECT_NE(log.find("GT não verificado (VerificarApenasNumeroSerieNoAAC) - ECF: BE0001"), std::string::npos);
  EXPECT_NE(log.find("GT não atualizado (VerificarApenasNumeroSerieNoAAC)"), std::string::npos);
  EXPECT_EQ(log.find(chave), std::string::npos);
}

TEST_F(GT, LinksAndSigning) {
  paf::TOrviEAD gerador;
  std::string pub, priv;
  gerador.GerarChaves(pub, priv);
  ecf.OnPAFGetKeyRSA = [&](std::string& c) { c = priv; };
  std::string arquivo = dir.File("leitura.txt");
  std::ofstream(arquivo) << "LEITURA X\r\n";
  EXPECT_TRUE(ecf.AssinaArquivoComEAD(arquivo));
  paf::TOrviEAD verifica;
  verifica.OnGetChavePublica = [&](std::string& c) { c = pub; };
  EXPECT_TRUE(verifica.VerificarEADArquivo(arquivo));

  ecf.SetModelo(TOrviECFModelo::ecfSweda);  // a real activation needs a model
  paf::TOrviAAC outro;
  ecf.SetAAC(nullptr);
  EXPECT_EQ(ecf.AAC(), nullptr);
  ecf.SetAAC(&outro);
  EXPECT_EQ(ecf.AAC(), &outro);
}

TEST_F(GT, IdentificationAndItemRounding) {
  ecf.IdentificaPAF("MVNFCe 1.0", "md-5:abc");
  ecf.IdentificaPAF("MVNFCe 1.0", "FEDC");
  EXPECT_EQ(falso->chamadas, (std::vector<std::string>{"IdentificaPAF MVNFCe 1.0 MD-5:abc",
                                                       "IdentificaPAF MVNFCe 1.0 MD-5:FEDC"}));
  falso->falhaPAF = true;
  ecf.IdentificaPAF("MVNFCe 1.0", "1234");
  EXPECT_EQ(ecf.ECF().InfoRodapeCupom().MD5(), "1234");

  EXPECT_DOUBLE_EQ(ecf.CalculaTotalItem(1, 1.239, 2, 'T'), 1.23);
  EXPECT_DOUBLE_EQ(ecf.CalculaTotalItem(1, 1.239, 2, 'a'), 1.24);
  double qtd = 0.333;
  ecf.ArredondarPorQtd(qtd, 3.0, -2);
  EXPECT_DOUBLE_EQ(qtd, 0.334);  // 0,999 truncates to 0,99; one more thousandth reaches 1,00
}

TEST_F(GT, PassThrough) {
  ecf.GavetaSinalInvertido = true;
  EXPECT_FALSE(ecf.GavetaAberta());
  falso->subtotal = 10.004999;
  EXPECT_DOUBLE_EQ(ecf.Subtotal(), 10.00);
  ecf.ImprimeCheque("341", 12.345, "Fulano", "Cidade", 0, "linha 1\r\nlinha 2  ");
  EXPECT_EQ(falso->chamadas.back(), "ImprimeCheque 341 " + std::to_string(12.34) + " linha 1linha 2");
  EXPECT_THROW(ecf.LeituraCMC7(), EOrviECFCMDInvalido);
  EXPECT_EQ(ecf.ECF().ComandoLOG, "LeituraCMC7");
}

}  // namespace
}  // namespace devices::ecf
