#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/sys/ini.h>

#include "devices/ecf/component/ecf.h"
#include "devices/ecf/emulated/ecfvirtual.h"
#include "devices/ecf/protocol/descricao.h"

namespace devices::ecf {
namespace {

namespace fs = std::filesystem;
namespace sys = platform::sys;

class VirtualTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = tmp_.Path();
    sys::SetFixedNow(sys::EncodeDateTime(2026, 3, 10, 9, 0, 0));
    arq_ = (dir_ / "orviecf001.ini").string();
    v_ = std::make_unique<TOrviECFVirtual>();
    v_->SetNomeArqINI(arq_);
  }
  void TearDown() override {
    v_.reset();
    sys::ClearFixedNow();
    fs::remove_all(dir_);
  }
  TOrviECFVirtualClass& ecf() { return v_->ECFVirtualClass(); }
  std::string Ler(const std::string& secao, const std::string& chave) {
    sys::TIniFile ini(arq_);
    return ini.ReadString(secao, chave, "<ausente>");
  }
  void Venda(double total) {
    ecf().AbreCupom();
    ecf().VendeItem("1", "ITEM", "F1", 1, total, 0, "UN", "%", "D", 0);
    ecf().SubtotalizaCupom(0, "");
  }

  sys::TempFolder tmp_{"ecfvirtual"};

  fs::path dir_;
  std::string arq_;
  std::unique_ptr<TOrviECFVirtual> v_;
};

// The auxiliary file authorises the printer by its serial: a new start of
// the program (a new printer object over the same state file) keeps it.
// The virtual printer's port and printer settings are its model row.
TEST_F(VirtualTest, DriverTakesTheVirtualModelsRow) {
  const TOrviECFFichaModelo& f = FichaDoECFVirtual();
  EXPECT_EQ(ecf().ModeloStr(), "ECFVirtual");
  EXPECT_EQ(ecf().ModeloStr(), f.ModeloStr);
  EXPECT_TRUE(ecf().IdentificaConsumidorRodape());
  EXPECT_EQ(ecf().NumMaxLinhasRodape(), 0);
  EXPECT_EQ(ecf().Colunas(), 48);
  EXPECT_FALSE(ecf().MFD());
  EXPECT_EQ(ecf().RFDID(), "");
  EXPECT_TRUE(ecf().ArredondaItemMFD);
}

TEST_F(VirtualTest, SerialSurvivesANewStart) {
  ecf().Ativar();
  const std::string serial = ecf().NumSerie();
  ASSERT_EQ(serial, "ORVI01NF100326090000 ");
  ecf().Desativar();
  v_.reset();
  sys::SetFixedNow(sys::EncodeDateTime(2026, 3, 11, 8, 30, 0));
  v_ = std::make_unique<TOrviECFVirtual>();
  v_->SetNomeArqINI(arq_);
  ecf().Ativar();
  EXPECT_EQ(ecf().NumSerie(), serial);
  EXPECT_EQ(ecf().GetNumSerie(), serial);
}

TEST_F(VirtualTest, FirstActivationCreatesTheInitialMemory) {
  ecf().Ativar();
  ASSERT_TRUE(fs::exists(arq_));
  std::vector<std::string> aliq;
  for (const auto& a : ecf().Aliquotas()) aliq.push_back(a->Indice + std::string(1, a->Tipo()));
  EXPECT_EQ(aliq, (std::vector<std::string>{"F1T", "I1T", "N1T", "FS1S", "IS1S", "NS1S"}));
  ASSERT_EQ(ecf().FormasPagamento().Count(), 2);
  EXPECT_EQ(ecf().FormasPagamento()[0]->Indice + ecf().FormasPagamento()[0]->Descricao, "00TROCO");
  EXPECT_EQ(ecf().FormasPagamento()[1]->Indice + ecf().FormasPagamento()[1]->Descricao, "01DINHEIRO");
  EXPECT_FALSE(ecf().FormasPagamento()[1]->PermiteVinculado);
  EXPECT_EQ(ecf().RelatoriosGerenciais()[0]->Descricao, "DIVERSOS");
  EXPECT_EQ(ecf().ComprovantesNaoFiscais()[0]->Indice + ecf().ComprovantesNaoFiscais()[0]->Descricao, "01SANGRIA");
  EXPECT_EQ(ecf().ComprovantesNaoFiscais()[1]->Indice + ecf().ComprovantesNaoFiscais()[1]->Descricao,
            "02SUPRIMENTO");
  EXPECT_EQ(ecf().NumSerie(), "ORVI01NF100326090000 ");
  EXPECT_EQ(ecf().GetNumCupom(), "000000");
  EXPECT_EQ(ecf().GetNumCRZ(), "000000");
  EXPECT_EQ(Ler("Variaveis", "NumCupom"), "0");
  EXPECT_EQ(Ler("Aliquotas", "03").substr(0, 6), "4|FS1|");
  EXPECT_EQ(ecf().Estado(), TOrviECFEstado::estLivre);

  // The default file sits in the program's folder.
  EXPECT_EQ(fs::path(NomeArqINIPadrao(7)).filename(), "orviecf007.ini");
  ecf().SetNumECF(0);
  EXPECT_EQ(ecf().NumECF(), 1);
  ecf().SetNumECF(1500);
  EXPECT_EQ(ecf().NumECF(), 999);
}

TEST_F(VirtualTest, SubtotalDiscountIsApportionedAndChangeGoesToTroco) {
  ecf().Ativar();
  ecf().ProgramaAliquota(7, 'T', "");
  ecf().ProgramaAliquota(18, 't', "");
  ecf().ProgramaAliquota(18, 'T', "");  // already there
  ASSERT_EQ(ecf().Aliquotas().Count(), 8);
  EXPECT_EQ(ecf().Aliquotas()[6]->Indice, "07");
  ecf().AbreCupom();
  ecf().VendeItem("1", "ARROZ", "07", 1, 10, 0, "UN", "%", "D", 0);
  ecf().VendeItem("2", "FEIJAO", "08", 2, 10, 0, "UN", "%", "D", 0);
  ecf().SubtotalizaCupom(-3, "");
  auto& c = ecf().Cupom();
  ASSERT_EQ(c.Aliquotas.Count(), 2);
  EXPECT_DOUBLE_EQ(c.Aliquotas[0]->Rateio, -1.0);
  EXPECT_DOUBLE_EQ(c.Aliquotas[1]->Rateio, -2.0);
  EXPECT_DOUBLE_EQ(ecf().GetSubtotal(), 27.0);
  EXPECT_DOUBLE_EQ(ecf().GetTotalDescontos(), 3.0);
  c.SetDescAcresSubtotal(platform::sys::Currency(-3));  // same value: nothing
  EXPECT_DOUBLE_EQ(ecf().GetSubtotal(), 27.0);
  try {
    c.SetDescAcresSubtotal(platform::sys::Currency(-2));
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Desconto/Acrescimo de SubTotal já foi informado");
  }
  EXPECT_DOUBLE_EQ(ecf().Aliquotas()[6]->Total, 9.0);
  EXPECT_DOUBLE_EQ(ecf().Aliquotas()[7]->Total, 18.0);

  // The discount survives a reload from the state file.
  v_->LeArqINI();
  EXPECT_DOUBLE_EQ(ecf().GetSubtotal(), 27.0);
  try {
    ecf().EfetuaPagamento("00", 1, "", false, 0);
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Forma de Pagamento 00-TROCO não pode ser usada para Pagamentos");
  }
  ecf().EfetuaPagamento("01", 30, "", false, 0);
  ecf().FechaCupom("obs", 0);
  EXPECT_DOUBLE_EQ(ecf().FormasPagamento()[0]->Total, 3.0);
}

TEST(VirtualNoComponente, APortSearchIsRefused) {
  TOrviECF ecf;
  ecf.SetModelo(TOrviECFModelo::ecfMecaf);
  ecf.UsaDriver(std::make_unique<TOrviECFVirtualClass>(nullptr));
  ecf.Device().SetPorta("procurar");
  try {
    ecf.Ativar();
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Porta não definida");
  }
}

TEST_F(VirtualTest, TheComponentUsesTheLinkedVirtualPrinter) {
  TOrviECF comp;
  TOrviECF& ecf = comp;
  TOrviECFVirtualClass& drv = v_->ECFVirtualClass();
  v_->SetECF(&ecf);
  EXPECT_EQ(ecf.ECFVirtual(), v_.get());
  ecf.SetModelo(TOrviECFModelo::ecfECFVirtual);
  EXPECT_EQ(&ecf.ECF(), &drv);
  ecf.Ativar();
  ecf.AbreCupom();
  ecf.VendeItem("1", "A", "F1", 2, 1.5, 0, "UN");
  EXPECT_DOUBLE_EQ(drv.GetSubtotal(), 3.0);
  ecf.CancelaCupom();
  // The printer going away leaves the component inactive on no model.
  v_.reset();
  EXPECT_FALSE(ecf.Ativo());
  EXPECT_EQ(ecf.Modelo(), TOrviECFModelo::ecfNenhum);
  EXPECT_EQ(ecf.ECFVirtual(), nullptr);
}

// The model of the virtual printer needs one linked, and the link changes only while inactive.
TEST_F(VirtualTest, TheVirtualModelNeedsALinkedPrinter) {
  TOrviECF ecf;
  ecf.SetModelo(TOrviECFModelo::ecfBematech);
  try {
    ecf.SetModelo(TOrviECFModelo::ecfECFVirtual);
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "OrviECF.ECFVirtual não foi atribuido");
  }
  EXPECT_EQ(ecf.Modelo(), TOrviECFModelo::ecfBematech);
  EXPECT_EQ(ecf.ECF().ModeloStr(), "Bematech");

  ecf.SetModelo(TOrviECFModelo::ecfNenhum);
  ecf.SetECFVirtual(v_.get());
  ecf.SetModelo(TOrviECFModelo::ecfECFVirtual);
  ecf.Device().SetPorta(dir_.string() + "/ecf.txt");
  ecf.Ativar();
  TOrviECFVirtual outro;
  try {
    ecf.SetECFVirtual(&outro);
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Não é possível mudar OrviECF.ECFVirtual com o componente ativo");
  }
  EXPECT_EQ(ecf.ECFVirtual(), v_.get());
  ecf.Desativar();
}

TEST_F(VirtualTest, SubtotalRemainderGoesToTheLargestRow) {
  ecf().Ativar();
  ecf().ProgramaAliquota(7, 'T', "");
  ecf().ProgramaAliquota(18, 'T', "");
  ecf().AbreCupom();
  ecf().VendeItem("1", "A", "07", 1, 10, 0, "UN", "%", "D", 0);
  ecf().VendeItem("2", "B", "08", 1, 20, 0, "UN", "%", "D", 0);
  ecf().SubtotalizaCupom(-1, "");
  auto& c = ecf().Cupom();
  EXPECT_DOUBLE_EQ(c.Aliquotas[0]->Rateio, -0.33);
  EXPECT_NEAR(c.Aliquotas[1]->Rateio, -0.67, 1e-9);
  EXPECT_DOUBLE_EQ(ecf().GetSubtotal(), 29.0);
}

TEST_F(VirtualTest, ChangeRemainderAndTrocoRow) {
  ecf().Ativar();
  ecf().AbreCupom();
  ecf().VendeItem("1", "A", "F1", 1, 45.5, 0, "UN", "%", "D", 0);
  ecf().SubtotalizaCupom(0, "");
  ecf().EfetuaPagamento("01", 50, "", false, 0);
  auto& c = ecf().Cupom();
  ASSERT_EQ(c.Pagamentos.Count(), 2);
  EXPECT_EQ(c.Pagamentos[1]->Observacao, "TROCO");
  EXPECT_DOUBLE_EQ(c.Pagamentos[1]->ValorPago, 4.5);
  EXPECT_DOUBLE_EQ(ecf().GetTotalPago(), 50.0);
  EXPECT_DOUBLE_EQ(ecf().FormasPagamento()[0]->Total, 4.5);
  EXPECT_DOUBLE_EQ(ecf().FormasPagamento()[1]->Total, 50.0);
  // "troco" in any case does not count as paid after a reload.
  v_->LeArqINI();
  EXPECT_DOUBLE_EQ(ecf().GetTotalPago(), 50.0);
  try {
    ecf().EfetuaPagamento("01", 1, "", false, 0);
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Total pago já foi atingido Cupom deve ser encerrado");
  }
  ecf().FechaCupom("", 0);
  EXPECT_EQ(ecf().Estado(), TOrviECFEstado::estLivre);
  EXPECT_DOUBLE_EQ(ecf().GetGrandeTotal(), 45.5);
}

// An item sold with its IMEI on a second line of the description is recorded
// and comes back whole after a new start, with the next item beside it.
TEST_F(VirtualTest, AnItemWithAnImeiLineIsKeptWholeInTheStateFile) {
  ecf().Ativar();
  ecf().AbreCupom();
  ASSERT_NO_THROW(ecf().VendeItem("7896065880014", "AGUA MINERAL\r\nIMEI:356938035643809", "F1", 1, 2, 0, "UN", "%",
                                  "D", 0));
  ecf().VendeItem("2", "B", "F1", 2, 5, 0, "UN", "%", "D", 0);
  EXPECT_EQ(Ler("Cupom_Items", "000").find_first_of("\r\n"), std::string::npos);
  ecf().Desativar();
  v_.reset();
  v_ = std::make_unique<TOrviECFVirtual>();
  v_->SetNomeArqINI(arq_);
  ecf().Ativar();
  auto& c = ecf().Cupom();
  ASSERT_EQ(c.Itens.Count(), 2);
  EXPECT_EQ(c.Itens[0]->Codigo, "7896065880014");
  EXPECT_EQ(c.Itens[0]->Descricao, "AGUA MINERAL IMEI:356938035643809");
  EXPECT_DOUBLE_EQ(c.Itens[0]->ValorUnit, 2.0);
  EXPECT_EQ(c.Itens[1]->Codigo, "2");
  EXPECT_DOUBLE_EQ(ecf().GetSubtotal(), 12.0);
}

TEST_F(VirtualTest, ItemDiscountsAndCancellations) {
  ecf().Ativar();
  ecf().AbreCupom();
  ecf().VendeItem("1", "A", "F1", 3, 1, 10, "UN", "%", "D", 0);
  auto& c = ecf().Cupom();
  EXPECT_DOUBLE_EQ(c.Itens[0]->DescAcres, -0.3);
  EXPECT_DOUBLE_EQ(ecf().GetSubtotal(), 2.7);
  try {
    ecf().DescontoAcrescimoItemAnterior(1, "D", "$", 1);
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Item (001) já recebeu Desconto.");
  }
  ecf().VendeItem("2", "B", "F1", 1, 5, 0, "UN", "%", "D", 0);
  try {
    ecf().DescontoAcrescimoItemAnterior(100, "D", "%", 2);
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "DESCONTO maior do que 99,99%");
  }
  ecf().CancelaItemVendido(1);
  EXPECT_DOUBLE_EQ(ecf().GetSubtotal(), 5.0);
  EXPECT_DOUBLE_EQ(ecf().GetTotalDescontos(), 0.0);
  EXPECT_DOUBLE_EQ(ecf().GetTotalCancelamentosEmAberto(), 3.0);
  try {
    ecf().CancelaItemVendido(1);
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Item (001) já foi cancelado.");
  }
  EXPECT_THROW(ecf().CancelaItemVendido(3), EOrviECFErro);

  // Cancelled during the sale: no new COO, counted as open.
  std::string coo = ecf().GetNumCupom();
  ecf().CancelaCupom(0);
  EXPECT_EQ(ecf().GetNumCupom(), coo);
  EXPECT_EQ(ecf().GetNumCFC(), "000001");
  // Cancelled after closing: a new COO, counted as closed.
  Venda(8);
  ecf().EfetuaPagamento("01", 8, "", false, 0);
  ecf().FechaCupom("", 0);
  ecf().CancelaCupom(0);
  EXPECT_EQ(ecf().GetNumCupom(), "000003");
  EXPECT_DOUBLE_EQ(ecf().GetTotalCancelamentos(), 8.0);
  EXPECT_DOUBLE_EQ(ecf().FormasPagamento()[1]->Total, 0.0);
  EXPECT_THROW(ecf().CancelaCupom(0), EOrviECFErro);  // nothing left to cancel
}

TEST_F(VirtualTest, ACouponCancelledAfterItClosedLeavesTheDaysTotals) {
  ecf().Ativar();
  ecf().ProgramaAliquota(18, 'T', "");
  TOrviECFAliquota* aliquota = ecf().AchaICMSAliquota(18, 'T');
  ASSERT_NE(aliquota, nullptr);
  const std::string indice = aliquota->Indice;
  // 11,00 less 1,00, then 8,00.
  for (const auto& [preco, desconto] : {std::pair{11.0, 1.0}, std::pair{8.0, 0.0}}) {
    const double total = preco - desconto;
    ecf().AbreCupom();
    ecf().VendeItem("1", "ITEM", indice, 1, preco, desconto, "UN", "$", "D", 0);
    ecf().SubtotalizaCupom(0, "");
    ecf().EfetuaPagamento("01", total, "", false, 0);
    ecf().FechaCupom("", 0);
  }
  const std::string coo = ecf().GetNumCupom();
  ASSERT_DOUBLE_EQ(ecf().GetTotalDescontos(), 1.0);
  // The first coupon as it was sold (its document cancelled since).
  const double antes = aliquota->Total;
  TOrviECFVirtualClassCupom c(ecf());
  auto* item = c.VendeItem("1", "ITEM", 1, 11, "UN", 0, *aliquota);
  c.DescAcresItem(*item, -1);
  c.EfetuaPagamento(1, 10, "");
  ecf().CancelaCupomEmitido(c);
  EXPECT_DOUBLE_EQ(ecf().GetTotalCancelamentos(), 11.0);
  EXPECT_DOUBLE_EQ(ecf().GetTotalDescontos(), 0.0);
  EXPECT_DOUBLE_EQ(ecf().FormasPagamento()[1]->Total, 8.0);
  EXPECT_DOUBLE_EQ(aliquota->Total, antes - 10.0);
  EXPECT_EQ(ecf().GetNumCupom(), coo);  // no document of its own
  // The state file keeps it, and the last coupon can still be cancelled as before.
  ecf().LeArqINI();
  EXPECT_DOUBLE_EQ(ecf().GetTotalCancelamentos(), 11.0);
  ecf().CancelaCupom(0);
  EXPECT_DOUBLE_EQ(ecf().GetTotalCancelamentos(), 19.0);
  EXPECT_DOUBLE_EQ(ecf().FormasPagamento()[1]->Total, 0.0);
}

TEST_F(VirtualTest, ZBlocksTheDayAndXReopensTheNext) {
  ecf().Ativar();
  Venda(10);
  ecf().EfetuaPagamento("01", 10, "", false, 0);
  ecf().FechaCupom("", 0);
  ecf().ReducaoZ(0);
  EXPECT_EQ(ecf().Estado(), TOrviECFEstado::estBloqueada);
  EXPECT_EQ(ecf().GetNumCRZ(), "000001");
  EXPECT_DOUBLE_EQ(ecf().GetVendaBruta(), 0.0);
  EXPECT_DOUBLE_EQ(ecf().GetGrandeTotal(), 10.0);
  EXPECT_DOUBLE_EQ(ecf().Aliquotas()[0]->Total, 0.0);
  try {
    ecf().ReducaoZ(0);
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Dia já foi fechado. Redução Z já emitida");
  }
  EXPECT_THROW(ecf().AbreCupom(), EOrviECFErro);

  sys::SetFixedNow(sys::EncodeDateTime(2026, 3, 11, 8, 0, 0));
  EXPECT_EQ(ecf().Estado(), TOrviECFEstado::estRequerX);
  EXPECT_EQ(Ler("Variaveis", "Estado"), "8");
  ecf().LeituraX();
  EXPECT_EQ(ecf().Estado(), TOrviECFEstado::estLivre);
  EXPECT_EQ(Ler("Variaveis", "DiaMovimento"), "11/03/2026");
  EXPECT_EQ(ecf().GetNumCOOInicial(), "000002");  // the COO before the X

  // A day without Z asks for one; the Z of the earlier day opens the new one.
  sys::SetFixedNow(sys::EncodeDateTime(2026, 3, 12, 8, 0, 0));
  EXPECT_EQ(ecf().Estado(), TOrviECFEstado::estRequerZ);
  ecf().ReducaoZ(0);
  EXPECT_EQ(ecf().Estado(), TOrviECFEstado::estLivre);

  // A second printer object reading the same file has the same memory.
  TOrviECFVirtual outro;
  outro.SetNomeArqINI(arq_);
  outro.ECFVirtualClass().Ativar();
  auto& o = outro.ECFVirtualClass();
  EXPECT_EQ(o.GetNumCupom(), ecf().GetNumCupom());
  EXPECT_EQ(o.GetNumCRZ(), "000002");
  EXPECT_EQ(o.GetNumCCF(), "000001");
  EXPECT_EQ(o.GetNumCOOInicial(), ecf().GetNumCOOInicial());
  EXPECT_DOUBLE_EQ(o.GetGrandeTotal(), 10.0);
  EXPECT_EQ(o.Estado(), TOrviECFEstado::estLivre);
}

TEST_F(VirtualTest, TheThousandthItemIsRefused) {
  ecf().Ativar();
  // Built in memory: 999 writes of the state file would only make the test slow.
  ecf().QuandoGravarArqINI = [](std::vector<std::string>&, bool& tratado) { tratado = true; };
  ecf().AbreCupom();
  for (int i = 0; i < 999; ++i) ecf().VendeItem("1", "A", "F1", 1, 1, 0, "UN", "%", "D", 0);
  try {
    ecf().VendeItem("1", "A", "F1", 1, 1, 0, "UN", "%", "D", 0);
    FAIL();
  } catch (const EOrviECFErro& e) {
    EXPECT_STREQ(e.what(), "Máximo de Itens já atingido (999)");
  }
}

TEST_F(VirtualTest, FailedStepsReadTheFileBackAndHandlersTakeOver) {
  ecf().Ativar();
  ecf().AbreCupom();
  // A write that fails: memory goes back to the last state in the file.
  ecf().QuandoGravarArqINI = [](std::vector<std::string>&, bool&) { throw EOrviECFErro("disco cheio"); };
  EXPECT_THROW(ecf().VendeItem("1", "A", "F1", 1, 2, 0, "UN", "%", "D", 0), EOrviECFErro);
  EXPECT_EQ(ecf().Cupom().Itens.Count(), 0);
  EXPECT_DOUBLE_EQ(ecf().GetGrandeTotal(), 0.0);

  // A handler that writes the lines itself leaves the file as it was.
  std::vector<std::string> gravadas;
  ecf().QuandoGravarArqINI = [&](std::vector<std::string>& l, bool& tratado) {
    gravadas = l;
    tratado = true;
  };
  ecf().VendeItem("1", "A", "F1", 1, 2, 0, "UN", "%", "D", 0);
  EXPECT_EQ(Ler("Cupom_Items", "000"), "<ausente>");
  EXPECT_NE(std::find(gravadas.begin(), gravadas.end(), "000=1|1|A|1|2|0|UN|0|0|"), gravadas.end());
  // And a reading handler is used in place of the file.
  ecf().QuandoLerArqINI = [&](std::vector<std::string>& l, bool& tratado) {
    l = gravadas;
    tratado = true;
  };
  fs::remove(arq_);
  v_->LeArqINI();
  EXPECT_FALSE(fs::exists(arq_));
  EXPECT_EQ(ecf().Cupom().Itens.Count(), 1);

  // A state change the handler replaces is logged and kept.
  std::vector<std::string> log;
  ecf().OnGravarLog = [&](const std::string& l, bool&) { log.push_back(l); };
  ecf().QuandoMudarEstado = [](TOrviECFEstado, TOrviECFEstado& novo) {
    if (novo == TOrviECFEstado::estPagamento) novo = TOrviECFEstado::estVenda;
  };
  ecf().SubtotalizaCupom(0, "");
  EXPECT_EQ(ecf().Estado(), TOrviECFEstado::estVenda);
  EXPECT_NE(std::find(log.begin(), log.end(), "         Modificado: estVenda"), log.end());
}

TEST_F(VirtualTest, StateFileUsesTheExplicitFormatAndOldTablesAreRebuilt) {
  {
    std::ofstream f(arq_, std::ios::binary);
    f << "[Variaveis]\r\nEstado=2\r\nGrandeTotal=1234.5\r\nDiaMovimento=2026-03-10\r\n"
         "[Aliquotas]\r\n00=1|01|7|T|10.5|\r\n01=2|02|12|T|1|\r\n02=3|03|18|T|2|\r\n03=4|04|25|T|3|\r\n"
         "[Formas_Pagamento]\r\n00=01|DINHEIRO|0|7.25||||\r\n01=02|CHEQUE|1|1||||\r\n";
  }
  ecf().Formato.DecimalSeparator = '.';
  ecf().Formato.ShortDateFormat = "yyyy-mm-dd";
  ecf().Formato.DateSeparator = '-';
  ecf().Ativar();
  EXPECT_DOUBLE_EQ(ecf().GetGrandeTotal(), 1234.5);
  std::vector<std::string> aliq;
  for (const auto& a : ecf().Aliquotas()) aliq.push_back(a->Indice);
  EXPECT_EQ(aliq, (std::vector<std::string>{"F1", "I1", "N1", "FS1", "IS1", "NS1", "07"}));
  EXPECT_DOUBLE_EQ(ecf().Aliquotas()[0]->Total, 10.5);
  EXPECT_DOUBLE_EQ(ecf().Aliquotas()[6]->Aliquota, 25);
  ASSERT_EQ(ecf().FormasPagamento().Count(), 3);
  EXPECT_EQ(ecf().FormasPagamento()[0]->Descricao, "TROCO");
  EXPECT_DOUBLE_EQ(ecf().FormasPagamento()[1]->Total, 7.25);
  EXPECT_EQ(ecf().FormasPagamento()[2]->Descricao, "CHEQUE");
  EXPECT_EQ(Ler("Variaveis", "GrandeTotal"), "1234.5");
  EXPECT_EQ(Ler("Variaveis", "DiaMovimento"), "2026-03-10");
}

}  // namespace
}  // namespace devices::ecf
