#include <gtest/gtest.h>

#include "devices/ecf/component/ecf.h"
#include "fakes.h"

namespace devices::ecf {
namespace {

using testing::RFDGravador;

// A printer that takes every step of a non-fiscal receipt.
class Recibos : public TOrviECFClass {
 public:
  Recibos() : TOrviECFClass(nullptr) { modeloStr_ = "Recibos"; }
  std::vector<std::string> passos;
  std::string falhaEm;
  void Passo(const std::string& p) {
    passos.push_back(p);
    if (p == falhaEm) throw EOrviECFErro("falhou " + p);
  }
  void CarregaComprovantesNaoFiscais() override {
    TOrviECFClass::CarregaComprovantesNaoFiscais();
    TOrviECFComprovanteNaoFiscal* c = ComprovantesNaoFiscais().New();
    c->Indice = "03";
    c->Descricao = "SANGRIA";
  }
  void CarregaFormasPagamento() override {
    TOrviECFClass::CarregaFormasPagamento();
    TOrviECFFormaPagamento* f = FormasPagamento().New();
    f->Indice = "01";
    f->Descricao = "DINHEIRO";
  }
  void AbreNaoFiscal(const std::string&, const std::string&, const std::string&) override { Passo("Abre"); }
  void RegistraItemNaoFiscal(const std::string& c, double v, const std::string&) override {
    Passo("Registra " + c + " " + std::to_string(static_cast<int>(v)));
  }
  void SubtotalizaCupom(double, const std::string&) override { Passo("Subtotaliza"); }
  void EfetuaPagamento(const std::string& c, double, const std::string&, bool, int) override { Passo("Paga " + c); }
  void FechaCupom(const std::string&, int) override { Passo("Fecha"); }
  void CancelaCupom(int) override { Passo("Cancela"); }
};

class NaoFiscal : public ::testing::Test {
 protected:
  void SetUp() override {
    auto d = std::make_unique<Recibos>();
    recibos = d.get();
    ecf.UsaDriver(std::move(d));
    rfd.gravaVerificacao = true;
    ecf.SetRFD(&rfd);
  }
  TOrviECF ecf;
  RFDGravador rfd;
  Recibos* recibos = nullptr;
};

TEST_F(NaoFiscal, WithdrawalRunsTheStepsThroughTheComponent) {
  std::vector<std::string> antes;
  ecf.OnAntesSangria = [&](double v, const std::string& o, const std::string& c, const std::string& f) {
    antes.push_back(std::to_string(static_cast<int>(v)) + "|" + o + "|" + c + "|" + f);
  };
  ecf.Sangria(50);
  EXPECT_EQ(antes, std::vector<std::string>{"50||SANGRIA|DINHEIRO"});
  EXPECT_EQ(recibos->passos, (std::vector<std::string>{"Abre", "Registra 03 50", "Subtotaliza", "Paga 01", "Fecha"}));
  EXPECT_EQ(rfd.registros, (std::vector<std::string>{"VerificaParametros", "Documento CN", "EfetuaPagamento DINHEIRO 50"}));
}

TEST_F(NaoFiscal, WholeReceiptWritesOneRFDDocument) {
  ecf.NaoFiscalCompleto(" 03 ", 12.345, "01", "obs  ", 0);
  int cn = 0;
  for (const auto& r : rfd.registros) cn += r == "Documento CN";
  EXPECT_EQ(cn, 1);

  // A printer that does it in one command: the component writes the document afterwards.
  class UmComando : public Recibos {
   public:
    void NaoFiscalCompleto(const std::string&, double, const std::string&, const std::string&, int) override {
      passos.push_back("UmComando");
    }
  };
  ecf.UsaDriver(std::make_unique<UmComando>());
  rfd.registros.clear();
  ecf.NaoFiscalCompleto("03", 1, "01", "", 0);
  EXPECT_EQ(rfd.registros, (std::vector<std::string>{"VerificaParametros", "Documento CN"}));
}

TEST_F(NaoFiscal, FailedStepCancelsAndHandledErrorsGoOn) {
  recibos->falhaEm = "Paga 01";
  EXPECT_THROW(ecf.Sangria(5), EOrviECFErro);
  EXPECT_EQ(recibos->passos.back(), "Cancela");
  EXPECT_EQ(rfd.registros.back(), "Documento NC");

  recibos->passos.clear();
  recibos->falhaEm = "Abre";
  bool depois = false;
  ecf.OnErrorAbreNaoFiscal = [](bool& tratado) { tratado = true; };
  ecf.OnDepoisAbreNaoFiscal = [&](const std::string&, const std::string&, const std::string&) { depois = true; };
  EXPECT_NO_THROW(ecf.AbreNaoFiscal("", "", ""));
  EXPECT_TRUE(depois);
  try {
    ecf.RegistraItemNaoFiscal("99", 1, "");
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Comprovante não fiscal: 99 inválido");
  }
  try {
    ecf.EfetuaPagamentoNaoFiscal("07", 1, "", false);
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Forma de Pagamento: 07 inválida");
  }
}

TEST_F(NaoFiscal, LogTextOfTheWithdrawal) {
  class SangriaPropria : public Recibos {
   public:
    std::string pedido;
    void Sangria(double v, const std::string& o, const std::string& c, const std::string& f, int) override {
      pedido = std::to_string(static_cast<int>(v)) + "|" + o + "|" + c + "|" + f;
      EnviaComando("S");  // the first command writes the operation's log text
    }
    std::string EnviaComando_ECF(const std::string&) override { return ""; }
  };
  auto d = std::make_unique<SangriaPropria>();
  SangriaPropria* s = d.get();
  ecf.UsaDriver(std::move(d));
  std::vector<std::string> log;
  s->OnGravarLog = [&](const std::string& l, bool& tratado) {
    log.push_back(l);
    tratado = true;
  };
  ecf.Sangria(50, "", "", "");
  EXPECT_EQ(s->pedido, "50||SANGRIA|DINHEIRO");
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], "Sangria( 50, , SANGRIA, DINHEIRO )");
}

}  // namespace
}  // namespace devices::ecf
