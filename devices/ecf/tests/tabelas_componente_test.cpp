#include <gtest/gtest.h>

#include "devices/ecf/component/ecf.h"

namespace devices::ecf {
namespace {

// A printer in code page 1252 with one payment form, recording what it is asked.
class Tabelas : public TOrviECFClass {
 public:
  Tabelas() : TOrviECFClass(nullptr) { PaginaDeCodigo = 1252; }
  std::vector<std::string> pedidos;
  void CarregaFormasPagamento() override {
    TOrviECFClass::CarregaFormasPagamento();
    TOrviECFFormaPagamento* f = FormasPagamento().New();
    f->Indice = "02";
    f->Descricao = "CART\xc3O";  // as the printer keeps it
  }
  void ProgramaFormaPagamento(std::string& d, bool, const std::string&) override { pedidos.push_back(d); }
  TOrviECFFormaPagamento* AchaFPGIndice(const std::string& i) override {
    pedidos.push_back("[" + i + "] " + ComandoLOG);
    return TOrviECFClass::AchaFPGIndice(i);
  }
};

TEST(TabelasComponente, TrimmedIndexesLogTextsAndCodePages) {
  TOrviECF ecf;
  auto d = std::make_unique<Tabelas>();
  Tabelas* t = d.get();
  ecf.UsaDriver(std::move(d));
  // Loaded descriptions are decoded once; the property read leaves its own log text.
  ASSERT_EQ(ecf.FormasPagamento().Count(), 1);
  EXPECT_EQ(ecf.FormasPagamento()[0]->Descricao, "CARTÃO");
  EXPECT_EQ(t->ComandoLOG, "FormasPagamento");
  ASSERT_NE(ecf.AchaFPGIndice(" 02 "), nullptr);
  EXPECT_EQ(t->pedidos.back(), "[02] FormasPagamento");  // an earlier text survives
  ecf.SetComandoLOG("");
  ecf.AchaFPGIndice("02");
  EXPECT_EQ(t->pedidos.back(), "[02] AchaFPGIndice( 02 )");

  std::string descricao = "CRÉDITO";
  ecf.ProgramaFormaPagamento(descricao, true, "");
  EXPECT_EQ(descricao, "CR\xc9" "DITO");
  EXPECT_EQ(t->pedidos.back(), "CR\xc9" "DITO");
}

}  // namespace
}  // namespace devices::ecf
