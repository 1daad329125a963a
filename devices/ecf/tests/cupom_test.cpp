/*
 * Runs sales through the component with a driver that records each command, to compare what the
 * caller passes with what reaches the printer. The component cleans and checks the arguments,
 * calls the driver, then updates the authorised grand total and the fiscal record. The fixture
 * ties these together through one printer serial, BE01, and a grand total of 100 that must match
 * the printer's before a coupon may open. The closing test does the same for items with full
 * fiscal data.
 */
#include <random>

#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include "devices/ecf/component/ecf.h"
#include "fakes.h"

namespace devices::ecf {
namespace {

namespace paf = fiscal::paf;

using testing::RFDGravador;

// A printer that records what the component sends.
class Caixa : public testing::CaixaFalsa {
 public:
  // Payment methods of this fake do not allow a linked coupon, which the refusal of a payment that
  // asks for one relies on.
  Caixa() { fpgVinculado = false; }
  std::vector<std::string> comandos;
  void AbreCupom() override { comandos.push_back("AbreCupom"); }
  void VendeItem(const std::string& c, const std::string& d, const std::string& a, double q, double v, double dv,
                 const std::string& u, const std::string& t, const std::string& da, int) override {
    comandos.push_back("VendeItem " + c + "|" + d + "|" + a + "|" + std::to_string(q) + "|" + std::to_string(v) + "|" +
                       std::to_string(dv) + "|" + u + "|" + t + "|" + da);
    // The running total grows by the gross value, discount left out, as a printer's grand total
    // does.
    gt += q * v;
  }
  void SubtotalizaCupom(double d, const std::string& m) override {
    comandos.push_back("SubtotalizaCupom " + std::to_string(d) + "|" + m);
  }
  void EfetuaPagamento(const std::string& c, double, const std::string& o, bool, int) override {
    comandos.push_back("EfetuaPagamento " + c + "|" + o);
  }
  void FechaCupom(const std::string& o, int) override { comandos.push_back("FechaCupom " + o); }
  void CancelaCupom(int) override { comandos.push_back("CancelaCupom"); }
};

class Cupom : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // A new 20-letter key for each test; the callback below returns the same one every time, so
    // the file can be read back with the key it was saved with.
    for (int i = 0; i < 20; ++i) chave += static_cast<char>('a' + rd() % 26);
    aac.SetNomeArquivoAux(dir.File("config_paf.mvpdv"));
    aac.OnGetChave = [this](std::string& c) { c = chave; };
    aac.IdentPAF().Empresa.SetCNPJ("11222333000181");
    aac.IdentPAF().Empresa.RazaoSocial = "Orvi";
    aac.IdentPAF().Paf.Nome = "MVNFCe";
    aac.IdentPAF().Paf.SetVersao("1.0");
    aac.IdentPAF().ECFsAutorizados.New()->NumeroSerie = "BE01";
    aac.IdentPAF().ECFsAutorizados[0]->SetValorGT(100);
    // Identification, authorised printer and total must be filled in before the save, and the file
    // saved before the component is given the AAC object.
    aac.SalvarArquivo();
    auto d = std::make_unique<Caixa>();
    caixa = d.get();
    ecf.UsaDriver(std::move(d));
    ecf.SetAAC(&aac);
    ecf.SetRFD(&rfd);
  }
  platform::sys::TempFolder dir{"ecf-cupom"};
  std::string chave;
  paf::TOrviAAC aac;
  TOrviECF ecf;
  RFDGravador rfd;
  // Not owned: the component holds the driver, and this pointer is good only while that driver
  // stays in use.
  Caixa* caixa = nullptr;
};

TEST_F(Cupom, ACouponKeepsTheGrandTotalAndTheRFD) {
  ecf.AbreCupom();
  ecf.VendeItem("789", "Café", " ff ", 3, 1.0, 10, "  ", "", "");
  ecf.VendeItem("790", "Pão", "18", 1, 2.0);
  // The 10% discount on the first item does not lower the grand total: 100 + 3 x 1,00 + 1 x 2,00 =
  // 105.
  EXPECT_DOUBLE_EQ(aac.AchaECF("BE01")->ValorGT(), 105);
  ecf.SubtotalizaCupom(-2.349, "Volte|sempre");
  ecf.EfetuaPagamento("01", 10, "linha 1\r\nlinha 2  ");
  ecf.FechaCupom();
  EXPECT_EQ(caixa->comandos[0], "AbreCupom");
  // Accents are removed, " ff " is trimmed and becomes F1, and the blank unit, discount type and
  // direction fall back to UN, % and D. In the next sale, rate 18 reaches the printer as index 01.
  EXPECT_EQ(caixa->comandos[1], "VendeItem 789|Cafe|F1|3.000000|1.000000|10.000000|UN|%|D");
  EXPECT_EQ(caixa->comandos[2].substr(0, 22), "VendeItem 790|Pao|01|1");
  EXPECT_EQ(caixa->comandos[3], "SubtotalizaCupom -2.350000|Volte\nsempre");
  // The amount is rounded to two places, -2.349 to -2.35, and each bar in the message becomes a
  // line break.
  EXPECT_EQ(caixa->comandos[4], "EfetuaPagamento 01|linha 1linha 2");
  // Line breaks inside a payment note are dropped, not replaced by a space, and the trailing
  // blanks are trimmed.
  EXPECT_EQ(caixa->comandos[5], "FechaCupom Volte\nsempre\n");
  // FechaCupom was called without a message, so the one given at the subtotal is used.
  EXPECT_EQ(rfd.registros[0], "AbreCupom");
  // The fiscal record takes the discount as a signed amount, 10% of 3,00 being -0.3, and not as
  // the percentage. A rate index is recorded in its long form, 01T1800.
  EXPECT_EQ(rfd.registros[1], "VendeItem 789 UN F1 " + std::to_string(-0.3));
  EXPECT_EQ(rfd.registros[2], "VendeItem 790 UN 01T1800 " + std::to_string(0.0));
  EXPECT_EQ(rfd.registros.back(), "FechaCupom");
}

TEST_F(Cupom, RefusedBeforeThePrinter) {
  // One less than the authorised 100, so the coupon is refused before any command is sent.
  caixa->gt = 99;
  try {
    ecf.AbreCupom();
    FAIL();
  } catch (const paf::EOrviAAC_ValorGTInvalido& e) {
    EXPECT_STREQ(e.what(), "Divergência no Valor do Grande Total.");
  }
  EXPECT_TRUE(caixa->comandos.empty());
  caixa->gt = 100;
  // Each row breaks one rule and leaves the other arguments valid. The first quantity, 0.0004, is
  // above zero but becomes 0 when rounded to three decimals.
  struct Caso {
    double qtd, valor, desconto;
    const char* aliquota;
    const char* da;
    const char* tipo;
    const char* msg;
  } casos[] = {{0.0004, 1, 0, "18", "D", "%", "Quantidade deve ser superior a 0."},
               {1, 0, 0, "18", "D", "%", "Valor Unitario deve ser superior a 0."},
               {1, 1, -1, "18", "D", "%", "ValorDescontoAcrescimo deve ser positivo"},
               {1, 1, 0, " ", "D", "%", "Aliquota de ICMS não pode ser vazia."},
               {1, 1, 0, "18", "X", "%", "DescontoAcrescimo deve ser \"A\"-Acrescimo, ou \"D\"-Desconto"},
               {1, 1, 0, "18", "D", "#", "TipoDescontoAcrescimo deve ser \"%\"-Porcentagem, ou \"$\"-Valor"}};
  for (const auto& c : casos) {
    try {
      // The call takes the discount type before the direction, the reverse of the order of the
      // fields in Caso.
      ecf.VendeItem("1", "x", c.aliquota, c.qtd, c.valor, c.desconto, "UN", c.tipo, c.da);
      // ADD_FAILURE lets the remaining rows run, where FAIL would leave the test at the first one.
      ADD_FAILURE() << c.msg;
    } catch (const EOrviECFCMDInvalido& e) {
      EXPECT_STREQ(e.what(), c.msg);
    }
  }
  EXPECT_TRUE(caixa->comandos.empty());
  try {
    ecf.EfetuaPagamento("01", 1, "", true);
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Forma de Pagamento: 01 \nnão permite Cupom Vinculado");
  }
}

TEST_F(Cupom, ConsumerInTheFooterAndHandledErrors) {
  ecf.AbreCupom("123.456.789-09", "José", "Rua A");
  ecf.FechaCupom("Obrigado");
  // The consumer's lines follow the closing message, with accents removed from the name.
  EXPECT_EQ(caixa->comandos.back(), "FechaCupom Obrigado\nCPF/CNPJ consumidor: 123.456.789-09\nNome: Jose\nEndereco: Rua A\n");
  // The consumer is cleared on closing, so the next coupon does not print this one's data.
  EXPECT_FALSE(ecf.ECF().Consumidor().Atribuido());

  class Recusa : public Caixa {
   public:
    void VendeItem(const std::string&, const std::string&, const std::string&, double, double, double,
                   const std::string&, const std::string&, const std::string&, int) override {
      throw EOrviECFSemResposta("recusado");
    }
  };
  // From here on, caixa no longer points to the driver in use.
  ecf.UsaDriver(std::make_unique<Recusa>());
  bool depois = false;
  // Marking the error as handled keeps it from reaching the caller. The sale then goes on as if
  // accepted: the after-sale event fires and the item is recorded.
  ecf.OnErrorVendeItem = [](bool& tratado) { tratado = true; };
  ecf.OnDepoisVendeItem = [&](const std::string&, const std::string&, const std::string&, double, double, double,
                              const std::string&, const std::string&, const std::string&) { depois = true; };
  rfd.registros.clear();
  ecf.VendeItem("1", "x", "18", 1, 1);
  EXPECT_TRUE(depois);
  ASSERT_EQ(rfd.registros.size(), 1u);  // recorded although the printer refused it
}

}  // namespace
}  // namespace devices::ecf

namespace devices::ecf {
namespace {

TEST(CupomEx, FullFiscalDataGoesToTheDriver) {
  class Ex : public testing::CaixaFalsa {
   public:
    TOrviECFItemEx recebido;
    void VendeItemEx(const TOrviECFItemEx& i) override { recebido = i; }
  };
  TOrviECF ecf;
  auto d = std::make_unique<Ex>();
  Ex* ex = d.get();
  ecf.UsaDriver(std::move(d));
  TOrviECFItemEx item;
  item.Codigo = "1";
  item.Descricao = "Pão";
  item.AliquotaICMS = " 18 ";
  // Rounded to three decimals, 1.23456 goes to the driver as 1.235 and the count of decimal places
  // is set to 3.
  item.Qtd = 1.23456;
  item.ValorUnitario = 2;
  // Neither of the accepted letters, so it is replaced by 'T'. The unit is left unset and becomes
  // UN, while the NCM passes through unchanged.
  item.ArredondaTrunca = 'x';
  item.NCM = "19052090";
  ecf.VendeItemEx(item);
  EXPECT_EQ(ex->recebido.AliquotaICMS, "01");
  EXPECT_EQ(ex->recebido.Descricao, "Pao");
  EXPECT_DOUBLE_EQ(ex->recebido.Qtd, 1.235);
  EXPECT_EQ(ex->recebido.CasasDecimaisQtde, 3);
  EXPECT_EQ(ex->recebido.ArredondaTrunca, 'T');
  EXPECT_EQ(ex->recebido.Unidade, "UN");
  EXPECT_EQ(ex->recebido.NCM, "19052090");
}

}  // namespace
}  // namespace devices::ecf
