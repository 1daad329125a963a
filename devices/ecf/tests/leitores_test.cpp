#include <gtest/gtest.h>

#include "devices/ecf/component/ecf.h"
#include "fakes.h"

namespace devices::ecf {
namespace {

class Leitora : public testing::CaixaFalsa {
 public:
  std::string serie = "BE0123A";
  std::string GetNumSerie() override { return serie; }
  double GetTotalDescontos() override { return 10.005; }
  std::string GetCliche() override { return std::string("Loja\0 Ltda", 10); }
  std::string GetCNPJ() override { return " 11222333000181 "; }
};

TEST(Leitores, RulesOfTheReaders) {
  TOrviECF ecf;
  auto d = std::make_unique<Leitora>();
  Leitora* l = d.get();
  ecf.UsaDriver(std::move(d));
  EXPECT_NO_THROW(ecf.SetDecimaisQtd(4));
  EXPECT_THROW(ecf.SetDecimaisPreco(4), EOrviECFErro);
  EXPECT_THROW(ecf.SetDecimaisQtd(-1), EOrviECFErro);
  EXPECT_EQ(ecf.ECF().DecimaisQtd(), 4);

  ecf.ECF().SetTimeOut(3);  // no device: TimeOut reads 0
  ecf.SetTempoInicioMsg(10);
  EXPECT_EQ(ecf.ECF().TempoInicioMsg, 0);

  EXPECT_EQ(ecf.MFAdicional(), "A");
  l->serie = "BE01234";
  EXPECT_EQ(ecf.MFAdicional(), "");
  EXPECT_DOUBLE_EQ(ecf.TotalDescontos(), 10.00);
  EXPECT_EQ(ecf.Cliche(), "Loja Ltda");
  EXPECT_EQ(ecf.CNPJ(), "11222333000181");

  ecf.SetComandoLOG("AbreCupom( )");
  ecf.NumCupom();
  EXPECT_EQ(ecf.ECF().ComandoLOG, "AbreCupom( )");
  ecf.NumCRO();
  EXPECT_EQ(ecf.ECF().ComandoLOG, "NumCRO");
}

}  // namespace
}  // namespace devices::ecf
