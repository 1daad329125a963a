// The bank, cash-book and payables windows offscreen on a database made
// from db/: the statement with its reconciliation (and a picture of it), the
// account lookup from the payment-form register, the balances, the cash
// opening and closing, the payment of payables.
#include <backoffice/finance/bancos_form.h>
#include <backoffice/finance/registros.h>

#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <cstdlib>

namespace {

namespace f = backoffice::finance;
namespace ui = platform::ui;
namespace pdb = platform::db;
using platform::sys::Currency;
using platform::sys::EncodeDate;
using platform::sys::TDateTime;

Currency R(const char* s) { return Currency::FromString(s); }

class BancosForms : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        db::RunDemoScripts(tdb.Db(), {"demo/0013_fornecedores_clientes.sql", "demo/0014_venda.sql",
                                      "demo/0050_financeiro.sql"});
        Sql("INSERT INTO CONTAS_CORRENTE (COD_CONTA, NOME_CONTA) VALUES (10, 'CONTA TESTE')");
    }
    void TearDown() override {
        common::DefineVerificaAcesso({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    void Sql(const std::string& sql) {
        pdb::Transaction t(tdb.Db());
        pdb::TransactionScope s(t);
        pdb::Query q(tdb.Db(), t);
        q.SetSQL(sql);
        q.ExecSQL();
        s.Commit();
    }
    std::int64_t Int(const std::string& sql) { return pdb::QueryInt(tdb.Db(), sql); }
    std::string Png(const std::string& nome) {
        const char* dir = std::getenv("MV_UI_PNG_DIR");
        return std::string(dir ? dir : home.Path().c_str()) + "/" + nome;
    }
    int Posta(int dc, const char* valor, TDateTime emi, TDateTime venc, const char* hist) {
        f::Lancamento l;
        l.codConta = 10, l.dc = dc, l.codDoc = 1, l.emissao = emi, l.vencimento = venc, l.valor = R(valor);
        l.historico = hist;
        return f::ContasCorrenteService(tdb.Db(), 1).GravaLancamento(l);
    }
    platform::sys::TempFolder home{"mvbanco"};
    db::testing::TempDatabase tdb;
};

TEST_F(BancosForms, StatementShowsBalancesAndReconcilesByDoubleClick) {
    Sql("UPDATE PARAMETROS SET SALDO_CONCILIADO_CC = 'S' WHERE COD_EMP = 1");
    const TDateTime d1 = EncodeDate(2026, 3, 1), d3 = EncodeDate(2026, 3, 3), d9 = EncodeDate(2026, 3, 9);
    Posta(1, "500", d1, d1, "SALDO INICIAL");
    Posta(1, "1200", d3, d3, "DEPOSITO EM DINHEIRO");
    const int cheque = Posta(0, "320.50", d3, d9, "CHEQUE 000123 AO FORNECEDOR");
    Posta(0, "45.90", d3, d3, "TARIFA BANCARIA");

    auto* f = new f::TFrmExtratoCC(nullptr, tdb.Db(), 1);
    f->Show();
    EXPECT_EQ(f->Caption(), "Extrato Contas Corrente");
    EXPECT_TRUE(f->ModoConciliacao());
    EXPECT_EQ(f->LSaldoAtual->Caption(), "0,00");
    // An account that does not exist: the message, the focus back.
    Focus(*f->Conta.cod);
    f->Conta.cod->SetText("99");
    Messages().Answer(ui::IDOK);
    Focus(*f->EdtDataIni);
    EXPECT_EQ(Messages().Last().text, "Erro ao buscar a Conta");
    f->Conta.cod->SetText("10");
    Focus(*f->EdtDataIni);
    EXPECT_EQ(f->Conta.nome->Text(), "CONTA TESTE");
    f->EdtDataIni->SetDate(EncodeDate(2026, 3, 2));
    f->EdtDataFin->SetDate(EncodeDate(2026, 3, 31));
    f->BtnOk->Click();
    ASSERT_EQ(f->DBGrid1->RowCount(), 3);
    EXPECT_EQ(f->LSaldoAnterior->Caption(), "500,00");
    EXPECT_EQ(f->LCreditos->Caption(), "1.200,00");
    EXPECT_EQ(f->LDebitos->Caption(), "366,40");
    EXPECT_EQ(f->LSaldoAtual->Caption(), "1.333,60");
    EXPECT_EQ(f->LSaldoAtualConc->Caption(), "1.654,10");  // the pending cheque left out
    const int linhaCheque = 2;  // by due date: the 3rd's two, then the 9th
    EXPECT_EQ(f->DBGrid1->CellText(0, linhaCheque), std::to_string(cheque));
    EXPECT_EQ(f->DBGrid1->RowColor(linhaCheque), std::optional<ui::TColor>(ui::clRed));
    EXPECT_EQ(f->DBGrid1->RowColor(0), std::nullopt);
    EXPECT_EQ(f->DBGrid1->CellText(5, 0), "CRÉDITO");
    f->SetClientSize(900, 560);
    SavePng(*f, Png("TFrmExtratoCC.png"));

    // Reconciling the cheque: the balances follow, the grid stays on it.
    f->DBGrid1->SelectRow(linhaCheque);
    f->DBGrid1DblClick();
    EXPECT_EQ(f->LSaldoAtualConc->Caption(), "1.333,60");
    EXPECT_EQ(f->Linhas().FieldByName("COD_LAN").AsInteger(), cheque);
    EXPECT_EQ(Int("SELECT CONCILIADO_LAN FROM LANCAMENTOS_CONTAS_CORRENTE WHERE COD_LAN = " + std::to_string(cheque)),
              0);
    f->DBGrid1DblClick();
    EXPECT_EQ(f->LSaldoAtualConc->Caption(), "1.654,10");
    // An inverted period.
    f->EdtDataIni->SetDate(EncodeDate(2026, 4, 1));
    f->BtnOk->Click();
    EXPECT_EQ(Messages().Last().text, "A data final não pode ser menor que a data inicial");
    f->Close();
}

TEST_F(BancosForms, WithoutTheReconciliationModeTheColumnIsHiddenAndClicksDoNothing) {
    Posta(0, "10", EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 5), "X");
    f::TFrmExtratoCC f(nullptr, tdb.Db(), 1);
    f.OnClose = nullptr;
    f.Show();
    EXPECT_FALSE(f.ModoConciliacao());
    EXPECT_FALSE(f.DBGrid1->Columns()[1].visible);
    f.Conta.campo->Define("10", "CONTA TESTE");
    f.EdtDataIni->SetDate(EncodeDate(2026, 3, 1));
    f.EdtDataFin->SetDate(EncodeDate(2026, 3, 31));
    f.BtnOk->Click();
    f.DBGrid1DblClick();
    EXPECT_EQ(Int("SELECT CONCILIADO_LAN FROM LANCAMENTOS_CONTAS_CORRENTE"), 1);
    EXPECT_EQ(f.LSaldoAtualConc->Caption(), "0,00");
    EXPECT_EQ(f.DBGrid1->RowColor(0), std::nullopt);
}

TEST_F(BancosForms, PaymentFormAccountsOpenTheAccountLookupWithTheirTag) {
    f::TFrmCadFormaPagamento p(nullptr, tdb.Db());
    p.Show();
    p.BtnNovo->Click();
    const auto& grupos = f::GruposContaForma();
    for (std::size_t i = 0; i < grupos.size(); ++i) {
        SCOPED_TRACE(grupos[i].conta);
        OnNextModal([](ui::Form& c) {
            auto& cons = dynamic_cast<common::TFrmConsTabela&>(c);
            EXPECT_EQ(cons.Caption(), "Consulta de Contas Corrente");
            cons.BtnOKClick();
            cons.BtnLocalizarClick();
        });
        EXPECT_TRUE(p.contas[i].campoConta->AbreConsulta());
        EXPECT_EQ(p.contas[i].conta->Text(), "10");
        EXPECT_EQ(p.contas[i].nomeConta->Text(), "CONTA TESTE");
        EXPECT_EQ(p.contas[i].campoConta->Definicao().tag, grupos[i].tagConta);
    }
}

TEST_F(BancosForms, BalancesListEveryAccount) {
    Posta(1, "10", EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 1), "X");
    Posta(0, "4", EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 2), "Y");
    auto* s = new f::TFrmSaldoCC(nullptr, tdb.Db());
    s->Show();
    ASSERT_EQ(s->DBGrid1->RowCount(), 1);
    EXPECT_EQ(s->DBGrid1->CellText(2, 0), "10,00");
    EXPECT_EQ(s->DBGrid1->CellText(3, 0), "6,00");
    s->Close();
}

}  // namespace
