/*
 * Feeds receipt markup to the paper-roll mirror and compares the blocks it hands to a memo, first
 * as plain text and then as HTML. The last test drives a whole coupon through the component with a
 * fake driver, whose subtotal and paid amount are set by hand between calls, because the mirror's
 * total and change depend on them.
 */
#include <gtest/gtest.h>

#include "devices/ecf/component/ecf.h"
#include "fakes.h"

namespace devices::ecf {
namespace {

// Keeps each block as one entry, so a test can count the calls as well as read the text.
class Memo : public TOrviECFMemo {
 public:
  std::vector<std::string> linhas;
  void Adiciona(const std::string& bloco) override { linhas.push_back(bloco); }
  std::string Tudo() const {
    std::string t;
    for (const auto& l : linhas) t += l + "\n";
    return t;
  }
};

TEST(Bobina, PlainTextJustifiedToTheColumns) {
  TOrviECFBobina b;
  Memo memo;
  b.MemoBobina = &memo;
  b.HTML = false;
  b.AdicionaLinha("<table width=100%><tr><td align=left>TOTAL  R$</td><td align=right>12,00</td></tr></table>");
  b.AdicionaLinha("<hr>");
  b.AdicionaLinha("<center>Obrigado</center>");
  ASSERT_EQ(memo.linhas.size(), 3u);
  // The row is filled to 48 columns: 9 characters of label, 34 spaces and 5 of value. The centred
  // line below follows the same width, 20 + 8 + 20.
  EXPECT_EQ(memo.linhas[0], "TOTAL  R$" + std::string(34, ' ') + "12,00");
  EXPECT_EQ(memo.linhas[1], std::string(48, '-'));
  EXPECT_EQ(memo.linhas[2], std::string(20, ' ') + "Obrigado" + std::string(20, ' '));
}

TEST(Bobina, HtmlLinesAndFields) {
  TOrviECFBobina b;
  Memo memo;
  b.MemoBobina = &memo;
  b.HTMLFont = "";
  b.CampoImpressora = [](const std::string& c) { return c == "numcupom" ? std::string("000123") : std::string("?"); };
  // Both NumCOO and numcupom end in the callback's "numcupom" answer, while an unknown field
  // prints its own name in lower case. The centred line gets no <br> after it; the other two do.
  b.AdicionaLinha("<center>x</center>\r\na  b\r\n<code>NumCOO</code> <code>numcupom</code> <code>Outro</code>");
  ASSERT_EQ(memo.linhas.size(), 1u);
  EXPECT_EQ(memo.linhas[0], "<center>x</center>a&nbsp;&nbsp;b<br>000123 000123 outro<br>");

  // LIN001 is absent, so reading stops at the gap and LIN002 is never reached.
  b.SetMemoParams({"[Cabecalho]", "LIN000=um", "LIN002=tres"});
  b.MemoLeParams();
  EXPECT_EQ(b.Cabecalho, "um\r\n");
  // The empty line is first widened to the mask's 8 positions, then the three Q positions receive
  // the last three characters of "12345".
  EXPECT_EQ(TOrviECFBobina::PreencheMascaraItem("", "xxDDDQQQ", 'Q', true, "12345"), "     345");
}

using Caixa = testing::CaixaFalsa;

TEST(Bobina, CouponLinesInTheMirror) {
  TOrviECF ecf;
  auto d = std::make_unique<Caixa>();
  // The component owns the driver after the move; this pointer only lets the test set the fake's
  // amounts.
  Caixa* caixa = d.get();
  ecf.UsaDriver(std::move(d));
  Memo memo;
  ecf.Bobina().MemoBobina = &memo;
  ecf.AbreCupom();
  // With no type given, 10 is a percentage: 3 x 1,00 less 0,30 leaves 2,70. The next sale gives an
  // amount instead, and the mirror works out the rate, 0,50 / 3,00 = 16,67%.
  ecf.VendeItem("789", "Cafe", "18", 3, 1.0, 10);
  std::string item = memo.linhas.back();
  EXPECT_NE(item.find("DESCONTO -10,00%</td><td align=center>-0,30</td><td align=right>2,70</td>"), std::string::npos)
      << item;
  ecf.VendeItem("789", "Cafe", "18", 3, 1.0, 0.5, "", "$", "A");
  EXPECT_NE(memo.linhas.back().find("ACRESCIMO 16,67%</td><td align=center>0,50</td><td align=right>3,50</td>"),
            std::string::npos);
  caixa->subtotal = 16;
  ecf.SubtotalizaCupom(0);
  EXPECT_NE(memo.linhas.back().find("TOTAL&nbsp;&nbsp;R$</td><td align=right>16,00"), std::string::npos);
  ecf.EfetuaPagamento("01", 10);
  // The second payment brings the sum to 20,00 against a subtotal of 16, hence the change of 4,00.
  caixa->pago = 10;
  ecf.EfetuaPagamento("01", 10);
  std::string tudo = memo.Tudo();
  EXPECT_NE(tudo.find("S O M A&nbsp;&nbsp;R$</b></td><td align=right>20,00"), std::string::npos);
  EXPECT_NE(tudo.find("TROCO&nbsp;&nbsp;R$</td><td align=right>4,00"), std::string::npos);
  EXPECT_NE(tudo.find("<h2><center>CUPOM FISCAL</center></h2>"), std::string::npos);
}

}  // namespace
}  // namespace devices::ecf
