#include "common/matriz.h"

#include <gtest/gtest.h>

namespace {

TEST(Matriz, TextAtLinesAndColumnsCutAtTheEdgeWithAccentsTransliterated) {
    common::TMatriz m(55, 20);
    m.Imp(1, 1, "Descrição");
    m.ImpC(2, 28, "AÇÚCAR º 1ª");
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
    EXPECT_EQ(m.Texto().substr(m.Texto().size() - 4), "\n\f2\n");
    EXPECT_EQ(common::TMatriz(80, 10).EscP().substr(0, 5), "\x1b@\x1bP\x12");
    EXPECT_THROW(common::TMatriz(60, 10), std::exception);
    EXPECT_THROW(common::TMatriz(80, 15), std::exception);
}

}  // namespace
