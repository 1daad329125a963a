/*
 * Checks a page of character cells that is filled by line and column, counted from 1, and then
 * rendered. Texto gives the bare characters, TextoComEstilos adds style marks, and EscP gives the
 * printer bytes, opening with ESC @ and the grid's pitch.
 */
#include "common/matriz.h"

#include <gtest/gtest.h>

namespace {

TEST(Matriz, TextAtLinesAndColumnsCutAtTheEdgeWithAccentsTransliterated) {
    common::TMatriz m(55, 20);
    m.Imp(1, 1, "Descrição");
    // Centring starts the 11 characters at 28 - 11 / 2 = 23 in integer division, hence the 22
    // blanks expected below.
    m.ImpC(2, 28, "AÇÚCAR º 1ª");
    // The field is as wide as its mask, so the value takes columns 46 to 53. Text may be added to
    // its left afterwards.
    m.ImpVal(3, 46, "#,##0.00", 1234.5);
    m.Imp(3, 1, "Total");
    m.Imp(4, 50, "0123456789");  // 6 columns left
    m.ImpF(5, 3, "NEGRITO");
    const std::string b1(22, ' '), b2(40, ' '), b3(49, ' ');
    EXPECT_EQ(m.Texto(), "Descricao\n" + b1 + "ACUCAR o 1a\nTotal" + b2 + "1.234,50\n" + b3 + "012345\n  NEGRITO\n");
    EXPECT_EQ(m.UltimaLinha(), 5);
    const std::string b = m.EscP();
    EXPECT_EQ(b.substr(0, 5), "\x1b@\x1bM\x0f");
    EXPECT_NE(b.find("  \x1b" "ENEGRITO\x1b" "F\r\n"), std::string::npos);
    EXPECT_EQ(b.back(), '\f');
}

TEST(Matriz, PagesAndTheGridsItAccepts) {
    common::TMatriz m(140, 17, 36);
    m.Imp(36, 140, "X");
    EXPECT_THROW(m.Imp(37, 1, "fora"), std::exception);
    m.NovaPagina();
    m.Imp(1, 1, "2");
    // The form feed stands between pages; Texto puts none after the last one.
    EXPECT_EQ(m.Texto().substr(m.Texto().size() - 4), "\n\f2\n");
    EXPECT_EQ(common::TMatriz(80, 10).EscP().substr(0, 5), "\x1b@\x1bP\x12");
    // Width and pitch are accepted as a pair: 80 columns go with 10, but not with 15.
    EXPECT_THROW(common::TMatriz(60, 10), std::exception);
    EXPECT_THROW(common::TMatriz(80, 15), std::exception);
}

}  // namespace

namespace {

// The receipts' styles: marked in the golden text, their pitch around the
// span in the bytes, and a page without them prints as it always did.
TEST(Matriz, PrintStylesMarkedInTheTextAndSentAroundTheirSpan) {
    using common::EstiloMatriz;
    common::TMatriz m(55, 20);
    m.ImpC(1, 28, "EMPRESA", EstiloMatriz::NegritoComp12);
    m.ImpF(2, 1, "Fone ", EstiloMatriz::Comp12);  // the blank at the end is trimmed
    // The mask is six wide, so 5,00 gets two leading blanks, and these belong to the styled span.
    m.ImpVal(3, 33, "##0.00", 5, EstiloMatriz::NegritoComp17);
    m.ImpF(4, 1, "B", EstiloMatriz::Negrito);
    m.ImpC(5, 28, "VOLTE", EstiloMatriz::Normal);
    m.Imp(6, 1, "plain");
    EXPECT_EQ(m.TextoComEstilos(), std::string(24, ' ') + "<N12>EMPRESA</>\n<C12>Fone</>\n" + std::string(32, ' ') +
                                       "<N17>  5,00</>\n<N>B</>\n" + std::string(25, ' ') + "VOLTE\nplain\n");
    EXPECT_EQ(m.Texto().substr(0, 32), std::string(24, ' ') + "EMPRESA\n");
    const std::string b = m.EscP();
    // After the text bold goes off and the page's own pitch, ESC M 0x0f, is sent again; without
    // that the rest of the page would keep the span's pitch.
    EXPECT_NE(b.find("\x1b" "E\x1bM\x12" "EMPRESA\x1b" "F\x1bM\x0f\r\n"), std::string::npos);
    EXPECT_NE(b.find("\x1bM\x12" "Fone\x1bM\x0f\r\n"), std::string::npos);
    EXPECT_NE(b.find("\x1b" "E\x1bP\x0f  5,00\x1b" "F\x1bM\x0f\r\n"), std::string::npos);
    EXPECT_NE(b.find("\x1b" "EB\x1b" "F\r\n"), std::string::npos);

    common::TMatriz antigo(80, 10);
    antigo.ImpF(1, 3, "NEGRITO");
    // The shorter text ends the bold at its own last cell: NEG prints bold, while RITO keeps its
    // letters but loses the style.
    antigo.ImpF(1, 3, "NEG");
    antigo.Imp(2, 1, "x");
    EXPECT_EQ(antigo.EscP(), "\x1b@\x1bP\x12  \x1b" "ENEG\x1b" "FRITO\r\nx\r\n\f");
}

// The pre-printed invoice's form: 88 lines at 8 lines per inch, the number
// bold expanded and the totals bold at 10 cpi on a 17 cpi page.
TEST(Matriz, FormLengthAndTheInvoiceStyles) {
    using common::EstiloMatriz;
    common::TMatriz m(140, 17, 88);
    m.ImpF(1, 3, "000123", EstiloMatriz::NegritoExpandido);
    m.ImpVal(2, 1, "#,##0.00", 1234.5, EstiloMatriz::NegritoNormal);
    EXPECT_EQ(m.TextoComEstilos(), "  <NE>000123</>\n<N10>1.234,50</>\n");
    EXPECT_EQ(m.EscP().substr(0, 5), "\x1b@\x1bP\x0f") << "no form set: the printer's own length";
    m.Formulario(8);
    const std::string b = m.EscP();
    // ESC C takes the page length as one byte of value 88, not as digits. At 8 lines per inch that
    // is an 11-inch form.
    EXPECT_EQ(b.substr(0, 10), std::string("\x1b@\x1bP\x0f\x1b" "0\x1b" "C") + char(88));
    // The explicit length is needed because the zero byte would otherwise end the search string.
    EXPECT_NE(b.find(std::string("  \x1b" "E\x1bW\x01" "000123\x1b" "F\x1bW\x00\r\n", 19)), std::string::npos);
    EXPECT_NE(b.find("\x1b" "E\x1bP\x12" "1.234,50\x1b" "F\x1bP\x0f\r\n"), std::string::npos);
    EXPECT_THROW(m.Formulario(7), std::exception);
    common::TMatriz continuo(80, 10);
    EXPECT_THROW(continuo.Formulario(6), std::exception) << "continuous paper has no page length";
}

}  // namespace
