// The DANFCe options and payment lines; the printed receipt itself is read
// back with pdftotext and zbarimg by the point of sale's NFC-e tests.
#include <fiscal/nfe/danfe/danfce.h>

#include <gtest/gtest.h>

namespace fiscal::nfe::danfe {
namespace {

TEST(DANFCe, OpcoesEPagamentos) {
  TOrviNFeDANFCeFortes d;
  EXPECT_EQ(d.LarguraBobina, 302);
  EXPECT_EQ(d.EspacoFinal, 38);
  EXPECT_EQ(d.MargemEsquerda, 6);
  EXPECT_EQ(d.MargemDireita, 5.1);
  d.SetImprimeEmUmaLinha(true);
  d.SetImprimeEmDuasLinhas(true);
  EXPECT_FALSE(d.ImprimeEmUmaLinha());
  EXPECT_TRUE(d.ImprimeEmDuasLinhas());
  d.SetImprimeEmDuasLinhas(false);
  EXPECT_FALSE(d.ImprimeEmUmaLinha());
  EXPECT_FALSE(d.ImprimeEmDuasLinhas());

  TpagCollectionItem cartao;
  cartao.tPag = fpCartaoCredito;
  bool ok = false;
  cartao.tBand = StrToBandeiraCartao(ok, "02");
  cartao.cAut = "123456";
  TpagCollectionItem dinheiro;
  const std::string meio = DescricaoPagamento(fpCartaoCredito, "");
  EXPECT_EQ(d.ManterDescricaoPagamentos(cartao), meio + " Mastercard ");
  EXPECT_EQ(d.ManterDescricaoPagamentos(dinheiro), DescricaoPagamento(fpDinheiro, "") + "  ");
  d.DescricaoPagamentos = {icaAutorizacao};
  EXPECT_EQ(d.ManterDescricaoPagamentos(cartao), "- Aut: 123456");
  EXPECT_EQ(d.ManterDescricaoPagamentos(dinheiro), "");
  d.DescricaoPagamentos = {};
  EXPECT_EQ(d.ManterDescricaoPagamentos(cartao), "");

  // Nothing to print and no component: the print refuses.
  try {
    d.ImprimirDANFEPDF();
    ADD_FAILURE() << "printed without a document";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Componente OrviNFe não atribuído");
  }
}

}  // namespace
}  // namespace fiscal::nfe::danfe
