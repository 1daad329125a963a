// The conference report and the surcharges consult on a database made from
// db/: change negated only for "TROCO", cancelled sales out of the
// conference but in the surcharges, the advances only on demand (their text
// and the null form as "DINHEIRO"); the conference form rendered to PDF and
// read back with pdftotext, its box kept in the settings file, both forms
// refused without their right.
#include <backoffice/sales/rel_conferencia.h>
#include <backoffice/sales/os_consulta.h>
#include <backoffice/sales/rel_clientes_form.h>
#include <backoffice/sales/rel_conferencia_form.h>
#include <common/dialog.h>
#include <common/register_forms.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/report/render.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include "rel_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

namespace v = backoffice::sales;
namespace ui = platform::ui;
namespace pdb = platform::db;
namespace r = backoffice::reports;
using platform::sys::Currency;
using platform::sys::EncodeDate;
using backoffice::sales::testing::Comando;
using backoffice::sales::testing::RelatorioBanco;

// Sale 1 is 40, paid with 50 less 10 of change; sale 2 is 20; sale 3 is cancelled; sale 4 belongs
// to company 2. The two good sales of company 1 add up to 60, by payment as well as by sale type.
class ConferenciaDb : public RelatorioBanco {
protected:
    void SetUp() override {
        RelatorioBanco::SetUp();
        // The user's companies use UPDATE OR INSERT, which works whether or not the new database
        // already links user 1 to them. Room 104 reaches sale 1 through account 9, which carries
        // the sale's company, station and coupon 301.
        Sql({
                 "INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (1, 'MARIA')",
                 "INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV) VALUES (1, 'A VISTA')",
                 "INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV) VALUES (2, 'HOSPEDAGEM')",
                 // "Todas as Empresas": user 1 of both companies.
                 "UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 1) MATCHING (COD_USU, COD_EMP)",
                 "UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)",
                 "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (1, 'DINHEIRO', 'DN')",
                 "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (2, 'TROCO', 'TR')",
                 "INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO) VALUES (3, 'TROCO CH', 'CH')",
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_USU, COD_CLI, COD_TPV, TOTAL_VEN,"
                 " ACRESCIMO_VEN, CANCELADA_VEN, CUPOM_FISCAL_VEN, COD_CONTA) VALUES (1, 1, 1, '2026-12-05', 1, 1, 2,"
                 " 40, 0, 0, 301, 9)",
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_USU, COD_CLI, COD_TPV, TOTAL_VEN,"
                 " ACRESCIMO_VEN, CANCELADA_VEN, CUPOM_FISCAL_VEN) VALUES (2, 1, 1, '2026-12-05', 1, 1, 1, 20, 2.5, 0,"
                 " 302)",
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_USU, COD_CLI, COD_TPV, TOTAL_VEN,"
                 " ACRESCIMO_VEN, CANCELADA_VEN) VALUES (3, 1, 1, '2026-12-06', 1, 1, 1, 70, 4, 1)",
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_USU, COD_CLI, COD_TPV, TOTAL_VEN,"
                 " ACRESCIMO_VEN, CANCELADA_VEN) VALUES (4, 2, 1, '2026-12-06', 1, 1, 1, 500, 10, 0)",
                 "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (1, 1, 50)",
                 "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (1, 2, 10)",
                 "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (2, 3, 20)",
                 "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (3, 1, 70)",
                 "INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DESCRICAO) VALUES (1, 1, '104')",
                 "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, COD_CAI, COO_VENDA) VALUES (9, 1, 1, 1, 301)",
                 "INSERT INTO ADIANTAMENTO_CONTA_CLIENTE (CODIGO, ORDEM, VALOR, DESCRICAO, FORMASPAGTO, DATA) VALUES"
                 " (9, 1, 25, 'SINAL', 'CARTAO', '2026-12-01')",
                 "INSERT INTO ADIANTAMENTO_CONTA_CLIENTE (CODIGO, ORDEM, VALOR, DESCRICAO, FORMASPAGTO, DATA) VALUES"
                 " (9, 2, 5, 'EXTRA', NULL, '2026-12-02')",
        });
    }
    // Advances and sale type keep their defaults, which leave out the advances and take all types;
    // a test changes its own copy.
    v::OpcoesRelConferencia Dezembro() const {
        v::OpcoesRelConferencia o;
        o.inicio = EncodeDate(2026, 12, 1);
        o.fim = EncodeDate(2026, 12, 31);
        o.codEmp = 1;
        return o;
    }
};

// Company 2's station 1 closed a room with the coupon of company 1's sale 2:
// not that sale's room.
TEST_F(ConferenciaDb, OQuartoDaVendaEDaSuaEmpresa) {
    // Account 10 matches sale 2 in station (1) and coupon (302) and differs only in company. A
    // join without the company would give that sale room 555.
    Sql({"INSERT INTO MESAS_ADICIONAIS (COD, COD_EMP, DESCRICAO) VALUES (2, 2, '555')",
         "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, COD_CAI, COO_VENDA) VALUES (10, 2, 2, 1, 302)"});
    // The space after the 2 is the separator before an empty QUARTO.
    EXPECT_EQ(Linhas(v::MontaRelConferencia(Dezembro()).vendas, {"COD_VEN", "QUARTO"}),
              (std::vector<std::string>{"1 104", "2 "}));
}

TEST_F(ConferenciaDb, TrocoNegativoEAdiantamentos) {
    auto o = Dezembro();
    auto rel = v::MontaRelConferencia(o);
    // With no room, sale 2 has two separators in a row. Sale 4 is out because it belongs to
    // company 2.
    EXPECT_EQ(Linhas(rel.vendas, {"COD_VEN", "QUARTO", "TOTAL_VEN"}),
              (std::vector<std::string>{"1 104 40", "2  20"}));  // the cancelled sale 3 is out
    // Only the form described exactly as TROCO is negated; TROCO CH stays positive. The 70 of the
    // cancelled sale is left out, or DINHEIRO would be 120.
    EXPECT_EQ(Linhas(rel.formasPagto, {"DESCRICAO", "TOTAL"}),
              (std::vector<std::string>{"DINHEIRO: 50", "TROCO: -10", "TROCO CH: 20"}));
    EXPECT_EQ(Linhas(rel.formas, {"FORMA", "TOTAL"}), (std::vector<std::string>{"A VISTA 20", "HOSPEDAGEM 40"}));
    // With the option off the statements still open and have their columns, but give no rows.
    EXPECT_TRUE(Linhas(rel.adiantamento, {"CODIGO"}).empty()) << "advances only on demand";
    EXPECT_TRUE(Linhas(rel.totAdiantamento, {"FORMASPAGTO"}).empty());
    // The option is read while the statements are built, so `rel` must be made again after it
    // changes.
    o.adiantamento = true;
    rel = v::MontaRelConferencia(o);
    // The amount inside the text has a decimal point, not the comma of the display texts. A null
    // form leaves the end of the text empty instead of making the whole text null, while the
    // totals below count it as DINHEIRO.
    EXPECT_EQ(Linhas(rel.adiantamento, {"TEXTO"}),
              (std::vector<std::string>{"* Adiantamento no valor de R$ 25.00 em CARTAO",
                                        "* Adiantamento no valor de R$ 5.00 em "}));
    EXPECT_EQ(Linhas(rel.totAdiantamento, {"FORMASPAGTO", "TOTAL"}),
              (std::vector<std::string>{"CARTAO 25", "DINHEIRO 5"}));
    // Type 1 is A VISTA, which leaves sale 2 and drops the lodging sale 1.
    o.codTpv = 1;
    EXPECT_EQ(Linhas(v::MontaRelConferencia(o).vendas, {"COD_VEN"}), (std::vector<std::string>{"2"}));
}

TEST_F(ConferenciaDb, AcrescimosContamACancelada) {
    // The query runs in this transaction, which must be started before AbreAcrescimos opens it.
    // The query stays open for TotalAcrescimos to add up its rows, and is closed before the
    // commit.
    pdb::Transaction t(tdb.Db());
    t.StartTransaction();
    pdb::Query q(tdb.Db(), t);
    v::AbreAcrescimos(q, EncodeDate(2026, 12, 1), EncodeDate(2026, 12, 31), 1);
    EXPECT_EQ(v::TotalAcrescimos(q), Currency::FromString("6,5"));  // 2,5 + 4 of the cancelled sale
    // Company 0 with user 1 takes the companies linked to that user, so the 10 of sale 4 joins the
    // 6,5 of company 1.
    v::AbreAcrescimos(q, EncodeDate(2026, 12, 1), EncodeDate(2026, 12, 31), 0, 1);
    EXPECT_EQ(v::TotalAcrescimos(q), Currency::FromString("16,5"));
    q.Close();
    t.Commit();

    v::TFrmConsAcrescimos f(nullptr, tdb.Db(), 1);
    f.Show();
    f.EdtDataIni->SetDate(EncodeDate(2026, 12, 1));
    f.BtnOK->Click();
    EXPECT_EQ(f.LblTotal->Caption(), "6,50");
    // A refused search must leave the form as it was: the total stays at company 1's 6,50 and does
    // not become 16,50.
    permite = false;
    f.CheckEmp->SetChecked(true);
    f.BtnOK->Click();
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
    EXPECT_EQ(f.LblTotal->Caption(), "6,50");
}

// The period lookups of the sales windows: "Sair" closes each, its list
// closed and its transaction ended with it.
TEST_F(ConferenciaDb, TheSalesLookupsLeaveBySairWithTheirListClosed) {
    const std::string ini = home.File("dovuzazodav.ini");
    // Declared ahead of the forms so that it outlives the service order form, whose report context
    // is made from it.
    pdb::Transaction tr(tdb.Db());
    // The forms share a base with the OK and Sair buttons, but each reaches its list by its own
    // method. `lista` casts without a check, so it must stay paired with the `cria` that makes
    // that type.
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<common::TFrmConsNovo>()> cria;
        std::function<pdb::Query&(common::TFrmConsNovo&)> lista;
    };
    // The return type is written out in the list lambdas because a deduced one would drop the
    // reference and try to return a Query by value.
    const Caso casos[] = {
        {"acrescimos", [&] { return std::make_unique<v::TFrmConsAcrescimos>(nullptr, tdb.Db(), 1); },
         [](common::TFrmConsNovo& f) -> pdb::Query& { return static_cast<v::TFrmConsAcrescimos&>(f).Dados(); }},
        {"aniversario", [&] { return std::make_unique<v::TFrmConsAniversario>(nullptr, tdb.Db(), Ctx("LOJA")); },
         [](common::TFrmConsNovo& f) -> pdb::Query& { return static_cast<v::TFrmConsAniversario&>(f).Dados(); }},
        {"ordem de servico",
         [&] {
             return std::make_unique<v::TFrmConsOrdemServico>(nullptr, tdb.Db(), r::ContextoRelatorio{tr, "LOJA"}, 1,
                                                              ini);
         },
         [](common::TFrmConsNovo& f) -> pdb::Query& { return static_cast<v::TFrmConsOrdemServico&>(f).Lista(); }},
    };
    for (const auto& c : casos) {
        auto f = c.cria();
        f->Show();
        // The cast gives null for the other two forms, so only the service order lookup gets a
        // search option chosen, with its change handler called here.
        if (auto* os = dynamic_cast<v::TFrmConsOrdemServico*>(f.get())) {
            os->ComboCons->SetItemIndex(1);
            os->ComboConsChange();
        }
        Messages().Clear();
        f->BtnOK->Click();
        // Asks for an open list, not for rows, so a period without results passes too. Without
        // this check the closed list below would prove nothing, as it might never have been
        // opened.
        EXPECT_TRUE(c.lista(*f).Active()) << c.nome;
        f->BtnSair->Click();
        // Closing does not destroy the form: `f` still owns it, so its state and its list can be
        // read here.
        EXPECT_FALSE(f->Showing()) << c.nome;
        EXPECT_FALSE(c.lista(*f).Active()) << c.nome;
    }
}

TEST_F(ConferenciaDb, FormularioImprimeEGuardaACaixa) {
    // No template is copied yet; the call is needed for the presentation that writes rel.pdf and
    // counts the prints.
    if (!ModelosEmPdf({})) GTEST_SKIP() << "pdftotext is not installed";
    const std::filesystem::path src = std::string(std::getenv("MV_SOURCE_DIR")) + "/Report/Hotel";
    // The folder is made but left empty, so that the first run meets a missing template.
    std::filesystem::create_directories(home.File("Report/Hotel"));
    const std::string ini = home.File("dovuzazodav.ini");
    // Each run makes a new form and closes it before returning, so a setting can pass from one run
    // to the next only through the ini file, which the checks read afterwards.
    auto roda = [&](bool adiantamento) {
        auto f = std::make_unique<v::TFrmRelConferencia>(
            nullptr, tdb.Db(), Ctx("HOTEL DEMO"), 1, ini);
        f->Show();
        f->EdtDataIni->SetDate(EncodeDate(2026, 12, 1));
        f->EdtDataFim->SetDate(EncodeDate(2026, 12, 31));
        f->chkAdiantamento->SetChecked(adiantamento);
        f->BtnVis->Click();
        f->Close();
        return Pdf();
    };
    std::string aviso;
    // Set before the run because the warning is modal and would appear inside the click on BtnVis.
    // The text is copied out, as the dialog is gone when the run returns.
    OnNextModal([&aviso](ui::Form& m) {
        aviso = static_cast<common::TfrmDialog&>(m).Men->Caption();
        m.SetModalResult(ui::mrOk);
    });
    roda(false);
    EXPECT_EQ(aviso, "Arquivo Conferencia.fr3 não encontrado!");
    // The missing template stops the report before the presentation is called.
    EXPECT_EQ(mostrados, 0);
    std::filesystem::copy_file(src / "Conferencia.fr3", home.File("Report/Hotel/Conferencia.fr3"));

    std::string t = roda(false);
    EXPECT_NE(t.find("HOTEL DEMO"), std::string::npos) << t;
    EXPECT_NE(t.find("TROCO:"), std::string::npos) << t;
    EXPECT_NE(t.find("-10,00"), std::string::npos) << t;
    // The payments net of change: 50 - 10 + 20, the same as sales of 40 and 20.
    EXPECT_NE(t.find("R$ 60,00"), std::string::npos) << t;
    EXPECT_EQ(t.find("Adiantamento no valor"), std::string::npos) << t;
    // The box is stored as text, "0" when clear and "-1" when checked.
    EXPECT_EQ(platform::sys::TIniFile(ini).ReadString("PosicaoCombobox", "FrmRelConferencia.chkAdiantamento"), "0");

    t = roda(true);
    EXPECT_NE(t.find("* Adiantamento no valor de R$ 25.00 em CARTAO"), std::string::npos) << t;
    EXPECT_EQ(platform::sys::TIniFile(ini).ReadString("PosicaoCombobox", "FrmRelConferencia.chkAdiantamento"), "-1");
    // The next show reads it back.
    v::TFrmRelConferencia g(nullptr, tdb.Db(), Ctx("HOTEL DEMO"), 1,
                            ini);
    // Nothing here sets the box: it can only be checked from the "-1" the last run stored.
    g.Show();
    EXPECT_TRUE(g.chkAdiantamento->Checked());
    permite = false;
    g.BtnVis->Click();
    // Two prints in all, one for each run with the template in place. Neither the run without it
    // nor this refused click is counted.
    EXPECT_EQ(mostrados, 2);
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
}

}  // namespace
