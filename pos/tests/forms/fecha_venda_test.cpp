// The checkout window offscreen on the demo database: a mixed payment typed
// in the grid, its totals and a screenshot.
#include "pos/checkout/demo_fechamento.h"
#include "pos/forms/fecha_venda.h"
#include "pos/sale/demo_venda.h"

#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace pos {
namespace {

namespace sys = platform::sys;
using platform::sys::Currency;

class Fechamento : public platform::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::ofstream(pasta.File("PafEcf.ini")) << "[ConfiguracaoLocal]\nEmpresa=1\nCaixa=1\n";
        dm.Pasta = pasta.Path();
        dm.config = CarregaConfiguracao(pasta.Path());
        dm.Conecta(tdb.Settings());
        dm.sessao = {};
        dm.sessao.CodEmp = dm.sessao.CodCaixa = dm.sessao.CodUsu = 1;
        dm.Aviso = [this](const std::string& t, const std::string&, const std::string&) { avisos.push_back(t); };
        GravaDadosDemoVenda(tdb.Db());
        checkout::GravaDadosDemoFechamento(tdb.Db());
        platform::db::Query q(tdb.Db());
        q.SetSQL("UPDATE CLIENTE SET TIPO_CREDITO_CLI = 'CH' WHERE COD_CLI = 1");
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
        Venda() = EstadoVenda{};
    }
    void TearDown() override {
        Venda() = EstadoVenda{};
        UiTest::TearDown();
    }
    std::string Png(const std::string& nome) {
        const char* dir = std::getenv("MV_POS_PNG_DIR");
        return (dir && *dir ? sys::IncludeTrailingPathDelimiter(dir) : pasta.Path()) + nome;
    }
    static Currency C(const char* s) { return Currency::FromString(s); }

    db::testing::TempDatabase tdb;
    sys::TempFolder pasta{"pos-fechamento"};
    TDM dm;
    devices::ecf::TOrviECF componente;
    TFiscalECF ecf{dm, componente};
    fiscal::nfe::TOrviNFe nfce;
    TProcedimentosFiscais fiscal{dm, ecf, nfce};
    std::vector<std::string> avisos;
};

TEST_F(Fechamento, PagamentoMisto) {
    EstadoVenda& v = Venda();
    v.CodCliente = v.CodClientePadrao = 1;
    v.CodFormaPagamento = 1;
    v.TotalVenda = C("50");
    fechamento::TFrmFechaVenda f(nullptr, dm, ecf, fiscal);
    ASSERT_TRUE(f.Fechamento.Cria());
    f.Fechamento.Mostra();
    f.Atualiza();
    // Credit kind "CH": cheque and cheque consultation besides the five forms for all.
    ASSERT_EQ(f.DBGridFormas->RowCount(), 9);
    EXPECT_EQ(f.DBGridFormas->Cells(0, 4), "CHEQUE");
    EXPECT_EQ(f.DBGridFormas->Cells(0, 5), "CONSULTA CHEQUE");
    EXPECT_EQ(f.DBGridFormas->Cells(1, 0), "50,00");
    f.Show();
    ProcessEvents();
    f.DBGridFormas->SetCells(1, 0, "20,00");
    f.DBGridFormas->SetCells(1, 1, "25,00");
    f.DBGridFormas->SetCells(1, 3, "10,00");
    f.LeGrade();
    EXPECT_EQ(f.edtTotVenda->Value(), -5);
    EXPECT_EQ(f.EdtTroco->Value(), 5);
    // A negative value is refused and the old one shown again.
    f.DBGridFormas->SetCells(1, 3, "-1");
    f.LeGrade();
    EXPECT_EQ(avisos.back(), "Não é permitido pagamento negativo!");
    EXPECT_EQ(f.DBGridFormas->Cells(1, 3), "10,00");
    platform::ui::Word f9 = platform::ui::VK_F9;
    f.FormKeyDown(f9, {});
    EXPECT_TRUE(f.Fechamento.opVale);
    ProcessEvents();
    const std::string png = Png("pos-fechamento.png");
    SavePng(f, png);
    EXPECT_GT(std::filesystem::file_size(png), 3000u);
}

}  // namespace
}  // namespace pos
