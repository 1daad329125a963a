// The hotel windows offscreen from the table screen in HOTEL mode, on a
// database made from db/: the check-in takes up a reservation and shows the
// guests, a cancelled check-in opens nothing, and the stays of a customer.
#include "pos/forms/hotel.h"
#include "pos/forms/mesas.h"
#include "pos/forms/shells.h"
#include "pos/mesas/demo_mesas.h"
#include "pos/sale/venda.h"

#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/report/prepared.h>
#include <platform/report/textoutput.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace pos {
namespace {

namespace ui = platform::ui;
namespace sys = platform::sys;
namespace pdb = platform::db;

class JanelasHotel : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        const char* fonte = std::getenv("MV_SOURCE_DIR");
        if (!fonte) GTEST_SKIP() << "MV_SOURCE_DIR is not set";
        std::ofstream(pasta.File("PafEcf.ini")) << "[ConfiguracaoLocal]\nEmpresa=1\nCaixa=1\n";
        std::filesystem::create_directories(pasta.File("Report"));
        for (const char* r : {"VuzuDedovuv.rpt", "RelReservas.rpt"})
            std::filesystem::copy_file(std::filesystem::path(fonte) / "Report" / r, pasta.File(std::string("Report/") + r));
        dm.Pasta = pasta.Path();
        dm.config = CarregaConfiguracao(pasta.Path());
        dm.Conecta(tdb.Settings());
        dm.sessao = {};
        dm.sessao.CodEmp = dm.sessao.CodCaixa = dm.sessao.CodUsu = 1;
        dm.Aviso = [](const std::string&, const std::string&, const std::string&) {};
        ::db::RunDemoScripts(tdb.Db(), {"demo/0010_cfop.sql", "demo/0011_secoes_fabricantes.sql", "demo/0012_tipos_es.sql",
                                        "demo/0013_fornecedores_clientes.sql", "demo/0014_venda.sql", "demo/0020_produtos.sql",
                                        "demo/0055_mesas.sql"});
        mesas::GravaDadosDemoMesas(tdb.Db());
        Sql("UPDATE PARAMETROS SET REST_TIPO = 'HOTEL', REST_HORA_SAI = '12:00' WHERE COD_EMP = 1");
        Sql("UPDATE PRODUTO SET TIPO_PRODUCAO = 'Q' WHERE COD_PRO = 2703");
        rel.dm = &dm;
        Venda() = EstadoVenda{};
    }
    void TearDown() override {
        Venda() = EstadoVenda{};
        UiTest::TearDown();
    }
    void Sql(const std::string& sql) {
        pdb::Transaction tr(tdb.Db());
        pdb::TransactionScope s(tr);
        pdb::Query q(tdb.Db(), tr);
        q.SetSQL(sql);
        q.ExecSQL();
        s.Commit();
    }
    std::int64_t Int(const std::string& sql) { return pdb::QueryInt(tdb.Db(), sql, {}, -1); }
    void Prepara(TFrmMesas& f) {
        f.Aviso = [this](const std::string& t, const std::string&, const std::string&) { avisos.push_back(t); };
        f.Pergunta = [](const std::string&, const std::string&) { return true; };
    }
    int Reserva(const char* nome, int diasAte) {
        mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
        mesas::TServicoMesas::Reserva r;
        r.quarto = 101;
        r.nome = nome;
        r.entrada = sys::Now() - 0.1;
        r.saida = sys::Date() + diasAte + 0.5;
        r.adultos = 2;
        r.criancas = 1;
        r.adiantamento = Currency::FromString("40");
        return s.Reserva_(r);
    }

    db::testing::TempDatabase tdb;
    sys::TempFolder pasta{"pos-janelas-hotel"};
    TDM dm;
    devices::ecf::TOrviECF componente;
    TFiscalECF ecf{dm, componente};
    TDMRelatorios rel;
    std::vector<std::string> avisos;
};

TEST_F(JanelasHotel, CheckInDaReservaEHospedesDaEstadia) {
    const int reserva = Reserva("ANA", 1);
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    std::vector<std::string> perguntas;
    bool confirma = false;
    OnNextModal([&](ui::Form& form) {
        auto& v = dynamic_cast<TfrmVerificaQuarto&>(form);
        EXPECT_EQ(v.Caption(), "Verifica Disponibilidade");
        EXPECT_EQ(v.Quarto, "000101");
        ASSERT_EQ(v.grdReservas->RowCount(), 2);
        EXPECT_EQ(v.grdReservas->Cells(1, 1), "ANA");
        v.Pergunta = [&](const std::string& t, const std::string&) {
            perguntas.push_back(t);
            return confirma;
        };
        v.btnConfirmaClick();  // refused: the window stays
        EXPECT_EQ(v.ModalResult(), ui::mrNone);
        confirma = true;
        v.btnConfirmaClick();
    });
    OnNextModal([&](ui::Form& form) {
        auto& h = dynamic_cast<TfrmDadosHospedesAcompanhates&>(form);
        EXPECT_EQ(h.edtAdultos->Text(), "2");
        EXPECT_EQ(h.edtCriancas->Text(), "1");
        EXPECT_EQ(h.edtBebes->Text(), "0");
        h.memoAcompanhantes->SetText("MARIA");
        h.btnGravaReserva->Click();
    });
    Focus(*f.EdtMesa);
    Type("101");
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    ASSERT_EQ(perguntas.size(), 2u);
    EXPECT_EQ(perguntas[0], "Tem certeza que deseja dar baixa na reserva de  \nANA");
    ASSERT_GT(f.CodContaAtual, 0);
    const std::string conta = std::to_string(f.CodContaAtual);
    EXPECT_EQ(Int("SELECT STATUS FROM HOTEL_RESERVAS WHERE COD_RESERVA = " + std::to_string(reserva)), 1);
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT DESCRICAO FROM ADIANTAMENTO_CONTA_CLIENTE WHERE CODIGO = " + conta),
              "ADIANTAMENTO RESERVA");
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT HOTEL_ACOMPANHANTES FROM CONTA_CLIENTE WHERE CODIGO = " + conta), "MARIA");
    EXPECT_EQ(Int("SELECT EXTRACT(DAY FROM DT_PREV_SAIDA) FROM CONTA_CLIENTE WHERE CODIGO = " + conta),
              Int("SELECT EXTRACT(DAY FROM CURRENT_DATE + 1) FROM RDB$DATABASE"));
    f.Hide();
}

TEST_F(JanelasHotel, CheckInCanceladoNaoAbreOQuarto) {
    TFrmMesas f(nullptr, dm, ecf, &rel);
    Prepara(f);
    f.Show();
    ProcessEvents();
    OnNextModal([&](ui::Form& form) {
        auto& v = dynamic_cast<TfrmVerificaQuarto&>(form);
        EXPECT_EQ(v.grdReservas->RowCount(), 1);  // no reservation: OK would open for a walk-in guest
        v.btnCancela->Click();
    });
    Focus(*f.EdtMesa);
    Type("101");
    PressKey(ui::VK_RETURN);
    ProcessEvents();
    EXPECT_EQ(f.CodContaAtual, 0);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTA_CLIENTE"), 0);
    f.Hide();
}

TEST_F(JanelasHotel, EstadiasDoClienteSoAsFechadas) {
    mesas::TServicoMesas s(tdb.Db(), {1, 1, 1});
    const int fechada = s.AbreConta(101, 1, {}, std::nullopt, "N");
    Sql("UPDATE CONTA_CLIENTE SET STATUS = 1, TOTAL = 250, DIARIAS_CALC = 2 WHERE CODIGO = " + std::to_string(fechada));
    s.AbreConta(101, 1, {}, std::nullopt, "N");
    mesas::TServicoHotel h(tdb.Db(), {1, 1, 1});
    OnNextModal([&](ui::Form& form) {
        auto& e = dynamic_cast<TfrmConsEstadiasCliente&>(form);
        EXPECT_EQ(e.Caption(), "Estadias do Cliente");
        int a = 0, m = 0, d = 0;
        sys::DecodeDate(e.edtDataIni->Date(), a, m, d);
        EXPECT_EQ(m * 100 + d, 101);
        ASSERT_EQ(e.grdEstadias->RowCount(), 2);
        EXPECT_EQ(e.grdEstadias->Cells(0, 1), "000101");
        EXPECT_EQ(e.grdEstadias->Cells(5, 1), "250,00");
        EXPECT_EQ(e.grdEstadias->Cells(6, 1), "2");
        e.Close();
    });
    TfrmConsEstadiasCliente::ShowEstadias(h, 1);
}

}  // namespace
}  // namespace pos
