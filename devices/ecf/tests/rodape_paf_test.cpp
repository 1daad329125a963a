/*
 * Checks the footer text that GetRodapePaf composes from the data in InfoRodapeCupom. A stub
 * driver supplies the subtotal, CNPJ and clock, so the expected strings are constant. Tests change
 * the footer through r and call GetRodapePaf again; a call also consumes the fuel entries, so the
 * order of calls matters.
 */
#include <gtest/gtest.h>

#include "devices/ecf/component/ecf.h"

namespace devices::ecf {
namespace {

class Sub : public TOrviECFClass {
 public:
  Sub() : TOrviECFClass(nullptr) {}
  double subtotal = 10;
  double GetSubtotal() override { return subtotal; }
  std::string GetCNPJ() override { return "11.222.333/0001-81"; }
  TDateTime GetDataHora() override { return platform::sys::EncodeDateTime(2024, 5, 10, 9, 0, 0); }
};

class RodapePaf : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stub must be installed first, since r points at footer data reached through the current
    // driver.
    ecf.UsaDriver(std::make_unique<Sub>());
    r = &ecf.ECF().InfoRodapeCupom();
  }
  TOrviECF ecf;
  TOrviECFRodape* r = nullptr;
};

TEST_F(RodapePaf, ApproximateTaxes) {
  r->Imposto.ValorAproximadoFederal = 1.5;
  r->Imposto.ValorAproximadoEstadual = 2.0;
  // The last amount is what remains of the subtotal: 10 - 1.50 - 2.00 = 6.50.
  EXPECT_EQ(ecf.GetRodapePaf(),
            "Você pagou aproximadamente:\nR$ 1,50 de tributos federais\nR$ 2,00 de tributos estaduais\n"
            "R$ 6,50 pelos produtos/serviços");
  r->Imposto.ModoCompacto = true;
  r->Imposto.Fonte = "IBPT";
  EXPECT_EQ(ecf.GetRodapePaf(), "Trib aprox R$:1,50 Federal, 2,00 Estadual\nFonte:IBPT");
  // Texto replaces the standard wording and serves as a format: the federal amount, then its share
  // of the subtotal, 1.5 / 10 = 15.0%. Placeholders that do not fit the numbers raise
  // EOrviECFErro.
  r->Imposto.Texto = "Tributos: %.2f (%.1f%%)";
  EXPECT_EQ(ecf.GetRodapePaf(), "Tributos: 1,50 (15,0%)");
  r->Imposto.Texto = "%s %s";
  EXPECT_THROW(ecf.GetRodapePaf(), EOrviECFErro);
}

TEST_F(RodapePaf, ReferencesRestaurantFuelAndProgrammes) {
  r->SetMD5("ABC");
  r->PreVenda = "123";
  EXPECT_EQ(ecf.GetRodapePaf(), "MD-5:ABCPV123");
  ecf.QuebraLinhaRodape = true;
  EXPECT_EQ(ecf.GetRodapePaf(), "MD-5:ABC\r\nPV123");
  r->PreVenda.clear();
  r->Restaurante.Imprimir = true;
  r->Restaurante.Mesa = "12";
  r->PostoCombustivel.Imprimir = true;
  TORVIRodapeAbastecimento* a = r->PostoCombustivel.New();
  a->Bico = 3;
  a->EI = 1234.5;
  a->EF = 1244.5;
  a->Volume = 10;
  a->Manual = true;
  r->MinasLegal = true;
  // The MINAS LEGAL line takes the CNPJ digits only, the date as ddmmyyyy and the subtotal without
  // its separator, so 10.00 becomes 1000.
  EXPECT_EQ(ecf.GetRodapePaf(),
            "MD-5:ABC\n#CF:B03 EI0001234,500 EF0001244,500 V10,000M\nMesa 12 – SEM EMISSÃO DE CONFERÊNCIA DE MESA\n"
            "MINAS LEGAL: 11222333000181 10052024 1000");
  // Composing the footer emptied the fuel list, so a second call would not repeat these entries.
  EXPECT_EQ(r->PostoCombustivel.Count(), 0);
  r->Restaurante.COO = 45;
  r->Restaurante.ECF = 1;
  EXPECT_NE(ecf.GetRodapePaf().find("ECF:001 - Conf. de Mesa – COO:000045"), std::string::npos);
}

}  // namespace
}  // namespace devices::ecf
