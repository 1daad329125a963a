/*
 * Checks the Z reduction record on its own, with no printer: fields, tax rates and non-fiscal
 * totals are put into the object, then read back from the text MontaDadosReducaoZ builds or from
 * the totals CalculaValoresVirtuais derives. The text is compared by fragments, so line endings,
 * padding and decimal separators all count.
 */
#include "devices/ecf/driver/dadosrz.h"

#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

namespace devices::ecf {
namespace {

TEST(DadosRZ, TextRightAfterClear) {
  TOrviECFDadosRZ z;
  EXPECT_EQ(z.MontaDadosReducaoZ(), "[ECF]\r\n\r\n[Totalizadores]\r\n\r\n[OutrasICMS]\r\n\r\n");
}

TEST(DadosRZ, CountersAmountsAndTables) {
  TOrviECFDadosRZ z;
  z.COO = 123;
  // Zero is a value and is printed as 000000; CRO, which is left untouched, gives no line at all.
  z.CRZ = 0;
  z.GNFC = 4;
  z.SetDataDoMovimento(platform::sys::EncodeDateTime(2024, 3, 10, 15, 30, 0));
  EXPECT_EQ(z.DataDoMovimento(), platform::sys::EncodeDate(2024, 3, 10));
  auto a = std::make_unique<TOrviECFAliquota>();
  a->Aliquota = 17;
  a->Total = 1234.5;
  z.AdicionaAliquota(std::move(a));
  auto s = std::make_unique<TOrviECFAliquota>();
  s->SetTipo('S');
  s->Aliquota = 5;
  z.AdicionaAliquota(std::move(s));
  // The sequence counts within the ISSQN list, so this rate is 1 here although the text numbers it
  // 02, after the ICMS rate.
  EXPECT_EQ(z.ISSQN()[0]->Sequencia, 1);
  for (auto [i, d] : {std::pair{"1", "Sangria"}, {"AB", "Suprimento"}}) {
    TOrviECFComprovanteNaoFiscal* c = z.TotalizadoresNaoFiscais().New();
    c->Indice = i;
    c->Descricao = d;
    c->Total = 2;
  }
  std::string t = z.MontaDadosReducaoZ();
  EXPECT_NE(t.find("DataMovimento = 10/03/24\r\n"), std::string::npos);
  EXPECT_NE(t.find("NumCOO = 000123\r\n"), std::string::npos);
  EXPECT_NE(t.find("NumCRZ = 000000\r\n"), std::string::npos);
  // Only GNFC was set; both lines show its value.
  EXPECT_NE(t.find("NumNFC = 000004\r\nNumGNFC = 000004\r\n"), std::string::npos);
  EXPECT_EQ(t.find("NumCRO"), std::string::npos);
  EXPECT_NE(t.find("\r\n[Aliquotas]\r\n01T1700 = 1234,50\r\n02S0500 = 0,00\r\n"), std::string::npos);
  EXPECT_NE(t.find("[NaoFiscais]\r\n1 _Sangria = 2,00\r\nAB_Suprimento = 2,00\r\nCON_Sangria = 0000\r\n"),
            std::string::npos);

  // The text follows the settings given, not the process locale.
  platform::sys::FormatSettings ponto = platform::sys::InvariantFormatSettings();
  EXPECT_NE(z.MontaDadosReducaoZ(ponto).find("01T1700 = 1234.50\r\n"), std::string::npos);
}

TEST(DadosRZ, VirtualValues) {
  TOrviECFDadosRZ z;
  z.IsentoICMS = 10;
  auto a = std::make_unique<TOrviECFAliquota>();
  a->Aliquota = 18;
  a->Total = 90;
  z.AdicionaAliquota(std::move(a));
  // 10 exempt plus 90 taxed give 100 gross; totals with nothing behind them stay at -1.
  z.CalculaValoresVirtuais();
  EXPECT_DOUBLE_EQ(z.ValorVendaBruta, 100);
  EXPECT_DOUBLE_EQ(z.VendaLiquida, 100);
  EXPECT_DOUBLE_EQ(z.TotalICMS, 90);
  EXPECT_DOUBLE_EQ(z.TotalISSQN, -1);
  EXPECT_DOUBLE_EQ(z.TotalOperacaoNaoFiscal, -1);
}

}  // namespace
}  // namespace devices::ecf
