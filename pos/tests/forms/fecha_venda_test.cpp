// The checkout window offscreen: the grid by credit kind and a mixed payment.
#include "pos/forms/fecha_venda.h"

#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace pos {
namespace {

namespace sys = platform::sys;
using checkout::TFormaGrade;
using platform::sys::Currency;

class Fechamento : public platform::ui::testing::UiTest {
protected:
    std::string Png(const std::string& nome) {
        const char* dir = std::getenv("MV_POS_PNG_DIR");
        return (dir && *dir ? sys::IncludeTrailingPathDelimiter(dir) : pasta.Path()) + nome;
    }
    static Currency C(const char* s) { return Currency::FromString(s); }
    const std::vector<TFormaGrade> formas = {
        {1, "DINHEIRO", "DN", "N", C("50")}, {2, "CARTAO", "CA", "S", {}}, {3, "PIX", "PI", "N", {}},
        {4, "CHEQUE", "CH", "N", {}},        {5, "CONSULTA CHEQUE", "CC", "N", {}}, {6, "PROMISSORIA", "PR", "N", {}},
    };
    sys::TempFolder pasta{"pos-fechamento"};
};

TEST_F(Fechamento, PagamentoMisto) {
    fechamento::TFrmFechaVenda f;
    f.FormasPagamento(formas, "CH", C("50"), C("0"));
    ASSERT_EQ(f.DBGridFormas->RowCount(), 5);
    EXPECT_EQ(f.DBGridFormas->Cells(0, 3), "CHEQUE");
    EXPECT_EQ(f.DBGridFormas->Cells(0, 4), "CONSULTA CHEQUE");
    EXPECT_EQ(f.EdtTroco->Value(), 0);
    f.Show();
    ProcessEvents();
    f.DBGridFormas->SetCells(1, 0, "20,00");
    f.DBGridFormas->SetCells(1, 1, "25,00");
    f.DBGridFormas->SetCells(1, 2, "10,00");
    f.CalcTrocoTemp();
    EXPECT_EQ(f.edtTotVenda->Value(), -5);
    EXPECT_EQ(f.EdtTroco->Value(), 5);
    f.DBGridFormas->SetCells(1, 2, "abc");
    f.CalcTrocoTemp();
    EXPECT_EQ(f.edtTotVenda->Value(), 5);
    f.DBGridFormas->SetCells(1, 2, "10,00");
    f.CalcTrocoTemp();
    ProcessEvents();
    const std::string png = Png("pos-fechamento.png");
    SavePng(f, png);
    EXPECT_GT(std::filesystem::file_size(png), 3000u);
}

}  // namespace
}  // namespace pos
