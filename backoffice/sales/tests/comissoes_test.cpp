// Seller commissions: the band lookup and the item arithmetic as tables; the
// generation on a database made from db/ (two sellers in one sale, a second
// run of the same period, a failure in the middle of a run, the database's
// refusal of a second commission of an item); and the three windows
// offscreen (bands, generation log, report with its preview).
#include <backoffice/sales/comissoes.h>
#include <backoffice/sales/comissoes_form.h>
#include <backoffice/sales/vendedores.h>
#include <backoffice/sales/vendedores_form.h>
#include <common/dialog.h>
#include <common/register_forms.h>
#include <common/table_register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/report/preview/previewform.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace v = backoffice::sales;
namespace ui = platform::ui;
namespace pdb = platform::db;
using platform::sys::Currency;

// Pins down what a seller earns at three depths: the pure band and item arithmetic, a generation
// run that writes commission rows to a real database, and the windows that drive both. The
// database tests share one fixture whose sales are small enough to work out by hand, so the
// expected logs, sums and grid cells follow from its inserts. A run goes seller by seller, reads
// the uncancelled items of the period that have no commission yet, and stores them under one
// generation per seller. Window tests queue their answer to a modal form before the action that
// opens it.
Currency C(const char* t) { return Currency::FromString(t); }

TEST(Comissoes, BandLookupByDiscountPercentage) {
    // A band's percentage is the highest discount it covers: 3 % and 5 % both fall in the 5 % band
    // and pay 3, while 7 % goes on to the 10 % band and pays 2. Listing 10 before 5 makes sure the
    // lookup does not depend on the order it receives.
    const std::vector<v::FaixaComissao> faixas = {{10, 2}, {5, 3}};  // any order
    struct Caso {
        const char *desconto, *total;
        double esperado;
    };
    // The edges: no discount or a negative one keeps the base of 4, a discount above the highest
    // band (15 %) stays at that band's 2, and a total of zero gives the base because no percentage
    // can be computed from it.
    for (const Caso& c : {Caso{"0", "100", 4}, Caso{"3", "100", 3}, Caso{"5", "100", 3}, Caso{"7", "100", 2},
                          Caso{"15", "100", 2}, Caso{"-2", "100", 4}, Caso{"10", "0", 4}})
        EXPECT_DOUBLE_EQ(v::ComissaoDaFaixa(4, faixas, C(c.desconto), C(c.total)), c.esperado)
            << c.desconto << " of " << c.total;
    EXPECT_DOUBLE_EQ(v::ComissaoDaFaixa(4, {}, C("7"), C("100")), 4) << "no bands: the base";
}

TEST(Comissoes, ItemArithmeticRoundsOnceToFourDecimals) {
    const std::vector<v::FaixaComissao> faixas = {{5, 3}, {10, 2}};
    // The arguments run base, bands, quantity, unit price, discount: 3 × 33,3333 = 99,9999. The
    // band has to be chosen from the unrounded percentage; choosing it from the stored 5,0000
    // would pay 3 instead of 2.
    auto a = v::CalculaItemComissao(4, faixas, C("3"), C("33,3333"), C("5"));
    EXPECT_EQ(a.total, C("99,9999"));
    EXPECT_DOUBLE_EQ(a.percDesconto, 5);      // 500 / 99,9999 = 5,000005 stored as 5,0000
    EXPECT_DOUBLE_EQ(a.comissaoAplicada, 2);  // but just above the 5 % band
    EXPECT_EQ(a.subTotal, C("94,9999"));
    EXPECT_EQ(a.comissao, C("1,9"));  // 94,9999 × 2 / 100 = 1,899998
    // A negative discount: a negative percentage, the base, the subtotal above the total.
    auto n = v::CalculaItemComissao(4, faixas, C("1"), C("100"), C("-10"));
    // -10 / 100 gives -10 %, and 100 - (-10) = 110 is the amount that earns 4 %, hence 4,4.
    EXPECT_DOUBLE_EQ(n.percDesconto, -10);
    EXPECT_DOUBLE_EQ(n.comissaoAplicada, 4);
    EXPECT_EQ(n.subTotal, C("110"));
    EXPECT_EQ(n.comissao, C("4,4"));
    // A zero total divides nothing: no percentage, the base, and nothing earned.
    auto z = v::CalculaItemComissao(4, faixas, C("0"), C("10"), C("1"));
    EXPECT_DOUBLE_EQ(z.percDesconto, 0);
    EXPECT_DOUBLE_EQ(z.comissaoAplicada, 4);
    // The discount is still taken off, 0 × 10 - 1 = -1, but the commission is held at zero and not
    // at 4 % of -1, which would be -0,04.
    EXPECT_EQ(z.subTotal, C("-1"));
    EXPECT_EQ(z.comissao, Currency());
}

// Database and home folder are made anew for each test, so the counts below can be exact. Ana (2)
// has a base of 4 % and two bands; Beto (3) has 1 % and no band, which makes him the case where
// the discount does not change the rate.
class ComissoesDb : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        // The access check is global to the program. It grants everything here so that only the
        // rights test meets a refusal, and TearDown takes it away again.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        // Runs before the inserts because they lean on rows they do not create themselves, such as
        // company 1 and customer 1. Seller 1, CAIXA, who turns up in the generation log, is not
        // inserted here either.
        db::RunDemoScripts(tdb.Db(), {"demo/0014_venda.sql"});
        // Executed in order, one commit each: a seller precedes his bands, and products and sales
        // precede the items that point at them.
        for (const char* sql : {
                 "INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND, COMISSAO_VEND) VALUES (2, 'ANA', 'S', 4)",
                 "INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND, COMISSAO_VEND) VALUES (3, 'BETO', 'S', 1)",
                 "INSERT INTO VENDEDOR_DESC_COMISSAO (COD_VEND, PORC_DESCONTO, PORC_COMISSAO) VALUES (2, 5, 3)",
                 "INSERT INTO VENDEDOR_DESC_COMISSAO (COD_VEND, PORC_DESCONTO, PORC_COMISSAO) VALUES (2, 10, 2)",
                 "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM) VALUES (10, 'CAFE', 'CAFE 500G')",
                 "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM) VALUES (11, 'LEITE', 'LEITE 1L')",
                 // Sale 100: Ana's two items (no discount; 7 %), Beto's one, a cancelled one of Ana's.
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, CANCELADA_VEN, DESCONTO_VEN, COD_CLI) "
                 "VALUES (100, 1, '2026-03-02', 0, -1.5, 1)",
                 "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_EMP, COD_PRO, COD_VEND, QUANT, VALOR, DESCONTO, CANCELADO) "
                 "VALUES (100, 1, 1, 10, 2, 2, 50, 0, 0)",
                 "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_EMP, COD_PRO, COD_VEND, QUANT, VALOR, DESCONTO, CANCELADO) "
                 "VALUES (100, 2, 1, 11, 2, 1, 100, 7, 0)",
                 "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_EMP, COD_PRO, COD_VEND, QUANT, VALOR, DESCONTO, CANCELADO) "
                 "VALUES (100, 3, 1, 10, 3, 1, 40, 2, 0)",
                 "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_EMP, COD_PRO, COD_VEND, QUANT, VALOR, DESCONTO, CANCELADO) "
                 "VALUES (100, 4, 1, 11, 2, 1, 30, 1, 1)",
                 // Sale 101 cancelled, 102 outside the period, 103 of another company.
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, CANCELADA_VEN, COD_CLI) VALUES (101, 1, '2026-03-02', 1, 1)",
                 "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_EMP, COD_PRO, COD_VEND, QUANT, VALOR, DESCONTO, CANCELADO) "
                 "VALUES (101, 1, 1, 10, 2, 1, 10, 0, 0)",
                 "INSERT INTO VENDAS (COD_VEN, COD_EMP, DATA_VEN, CANCELADA_VEN, COD_CLI) VALUES (102, 1, '2026-04-02', 0, 1)",
                 "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_EMP, COD_PRO, COD_VEND, QUANT, VALOR, DESCONTO, CANCELADO) "
                 "VALUES (102, 1, 1, 10, 2, 1, 10, 0, 0)",
             })
            Sql(sql);
    }
    void TearDown() override {
        common::DefineVerificaAcesso({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    // Commits at once, so the rows or triggers it makes are visible to whatever transaction the
    // code under test starts afterwards.
    void Sql(const std::string& sql) {
        pdb::Query q(tdb.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    std::int64_t Int(const std::string& sql) { return pdb::QueryInt(tdb.Db(), sql); }
    std::string Texto(const std::string& sql) { return pdb::QueryString(tdb.Db(), sql); }
    // A request for the whole of March 2026, both end days given. By default it covers every
    // seller; Marco(false, n) asks for seller n alone, and n = 0 stands for no seller chosen.
    v::PedidoComissao Marco(bool todos = true, int vendedor = 0) {
        v::PedidoComissao p;
        p.inicio = platform::sys::EncodeDate(2026, 3, 1);
        p.fim = platform::sys::EncodeDate(2026, 3, 31);
        p.todos = todos;
        p.vendedor = vendedor;
        return p;
    }
    // The generation date, kept outside the requested period so that a stored DATA of 2026-04-05
    // can only have come from this argument and not from the period or a sale.
    double hoje = platform::sys::EncodeDate(2026, 4, 5);
    // Declared before the database, therefore destroyed after it.
    platform::sys::TempFolder home{"mvcom"};
    db::testing::TempDatabase tdb;
};

TEST_F(ComissoesDb, EverySellerOfThePeriodOnceAndASecondRunFindsNothing) {
    const auto r = v::GeraComissoes(tdb.Db(), 1, Marco(), hoje);
    ASSERT_TRUE(r.ok);
    // Sales totals are gross, commissions are net of discount. Ana: 2 × 50 + 100 = 200, earning
    // 4,00 + 1,86 = 5,86. Beto: 40 sold, 2 off, 38 × 1 % = 0,38. Seller 1 sold nothing and gets a
    // line in the log but no row, which is why two generations are counted below.
    EXPECT_EQ(r.log, (std::vector<std::string>{"Vendedor : 1 - CAIXA Não possui vendas no periodo.",
                                               "Gerando Comissoes Vendedor: 2 - ANA",
                                               "Comissoes Geradas!",
                                               "Total Vendas Periodo: R$ 200,00",
                                               "Total Comissões Periodo: R$ 5,86",
                                               "Gerando Comissoes Vendedor: 3 - BETO",
                                               "Comissoes Geradas!",
                                               "Total Vendas Periodo: R$ 40,00",
                                               "Total Comissões Periodo: R$ 0,38"}));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM COMISSOES"), 2);
    EXPECT_EQ(Texto("SELECT PAGO || '|' || DATA || '|' || TOTAL_VENDAS || '|' || TOTAL_COMISSOES FROM COMISSOES "
                    "WHERE VENDEDOR = 2"),
              "N|2026-04-05|200.00|5.86");
    // Ana's items: 100,00 at 4 %, 100,00 less 7,00 (7 %) at 2 %; the cancelled one left out.
    EXPECT_EQ(Texto("SELECT LIST(ORDEM || ':' || COMISSAO_APLICADA || ':' || SUB_TOTAL || ':' || TOTAL_COMISSAO, ' ') "
                    "FROM (SELECT I.* FROM COMISSOES_VENDAS_ITENS I JOIN COMISSOES C ON C.COD = I.COD_COMISSAO "
                    "WHERE C.VENDEDOR = 2 ORDER BY ORDEM)"),
              "1:4.000:100.00:4.00 2:2.000:93.00:1.86");
    // Both sellers' rows of the sale carry the same discounts: |7 + 2 + 1| + |-1,5|.
    EXPECT_EQ(Texto("SELECT LIST(TOTAL_DESCONTOS, ' ') FROM COMISSOES_VENDAS"), "11.50 11.50");

    // Ana's items already carry a commission, so they no longer qualify and the run reports her as
    // having no sales. That counts as a successful run: ok stays true and no empty generation is
    // written.
    const auto segunda = v::GeraComissoes(tdb.Db(), 1, Marco(false, 2), hoje);
    EXPECT_TRUE(segunda.ok);
    EXPECT_EQ(segunda.log, std::vector<std::string>{"Vendedor : 2 - ANA Não possui vendas no periodo."});
    EXPECT_EQ(Int("SELECT COUNT(*) FROM COMISSOES"), 2);
    // Asking for one seller without naming him yields just the prompt to select one.
    EXPECT_EQ(v::GeraComissoes(tdb.Db(), 1, Marco(false, 0), hoje).log, std::vector<std::string>{"Selecione um vendedor"});
    // A final date before the first: nothing qualifies.
    auto invertido = Marco(false, 3);
    std::swap(invertido.inicio, invertido.fim);
    EXPECT_EQ(v::GeraComissoes(tdb.Db(), 1, invertido, hoje).log.size(), 1u);
}

TEST_F(ComissoesDb, AFailureInTheRunLeavesNothingAndTheDatabaseRefusesASecondCommission) {
    // Beto's item fails as the database writes it: Ana's generation, done before, goes too.
    Sql("CREATE EXCEPTION E_TESTE_COMISSAO 'falha no item'");
    // ORDEM 3 exists only in Beto's item of sale 100. Sellers are handled in code order, so Ana's
    // rows have already been written when the trigger fires, and that is what makes the rollback
    // worth checking.
    Sql("CREATE TRIGGER T_TESTE_COMISSAO FOR COMISSOES_VENDAS_ITENS BEFORE INSERT AS BEGIN "
        "IF (NEW.ORDEM = 3) THEN EXCEPTION E_TESTE_COMISSAO; END");
    const auto r = v::GeraComissoes(tdb.Db(), 1, Marco(), hoje);
    EXPECT_FALSE(r.ok);
    // Stops the test here if the log is empty, since back() on an empty vector is undefined.
    ASSERT_FALSE(r.log.empty());
    // rfind with position 0 can match only at the start, so this is a prefix test. The database's
    // own message follows the prefix and the abort mark closes the line; 13 is the length of that
    // mark.
    EXPECT_EQ(r.log.back().rfind("Erro ao gerar comissões : ", 0), 0u) << r.log.back();
    EXPECT_NE(r.log.back().find("falha no item"), std::string::npos) << r.log.back();
    EXPECT_EQ(r.log.back().substr(r.log.back().size() - 13), " ( ABORTADO )");
    // Zero, not one: the whole run is a single unit, and Ana's finished generation may not survive
    // Beto's failure.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM COMISSOES"), 0);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM COMISSOES_VENDAS_ITENS"), 0);
    // The trigger would also stop later inserts of an item with ORDEM 3, so it goes before the
    // next run.
    Sql("DROP TRIGGER T_TESTE_COMISSAO");

    // Whatever another station's query saw, an item is commissioned once.
    ASSERT_TRUE(v::GeraComissoes(tdb.Db(), 1, Marco(false, 2), hoje).ok);
    pdb::Query q(tdb.Db());
    // COMISSOES holds exactly one row now, Ana's, so the SELECT yields a single insert: item 1 of
    // sale 100 once more, already commissioned by the run above. It bypasses GeraComissoes on
    // purpose, to leave the refusal to the database.
    q.SetSQL("INSERT INTO COMISSOES_VENDAS_ITENS (COD_COMISSAO, COD_EMP, COD_VENDA, ORDEM) "
             "SELECT COD, 1, 100, 1 FROM COMISSOES");
    EXPECT_THROW(q.ExecSQL(), std::exception);
    // Ends the transaction the failed insert was using before the next query reads through the
    // same database object.
    tdb.Db().DefaultTransaction().Rollback();
    // Keys come from the generators.
    EXPECT_GT(Int("SELECT MIN(COD) FROM COMISSOES_VENDAS_ITENS"), 0);
}

TEST_F(ComissoesDb, RightsAreAskedByTheActions) {
    // Refuses a single right and grants the others, so the result shows which right the generation
    // asks for.
    common::DefineVerificaAcesso([](std::string_view f, std::string_view) { return f != v::kAcessoGeraComissao; });
    const auto r = v::GeraComissoes(tdb.Db(), 1, Marco(), hoje);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.log, std::vector<std::string>{"Você não tem permissão para efetuar esta operação."});
    // Replaces the previous check, it does not add to it. Here the refusal arrives as an
    // exception, while GeraComissoes reports its own through ok and the log; callers have to
    // handle both forms.
    common::DefineVerificaAcesso([](std::string_view f, std::string_view) { return f != v::kAcessoVendedor; });
    EXPECT_THROW(v::IncluiFaixa(tdb.Db(), 2, 1, 1), std::exception);
}

TEST_F(ComissoesDb, BandWindowAddsAndRemovesBands) {
    v::TfrmCadComissosXDescontos f(nullptr, tdb.Db());
    // Seller code and name are set before Show, because the caption and the list of bands are
    // built from them when the window appears.
    f.cod_vend = 2;
    f.nome_vend = "ANA";
    f.Show();
    ProcessEvents();
    EXPECT_EQ(f.Caption(), "Cadastro Comissões X Desconto");
    EXPECT_EQ(f.LblVendedor->Caption(), "2 - ANA");
    ASSERT_EQ(f.GridFaixas->RowCount(), 2);
    EXPECT_EQ(f.GridFaixas->CellText(0, 0), "5,00 %");
    f.EdtDesconto->SetValue(7.5);
    f.BtnIncluirClick();  // no commission: nothing added
    EXPECT_EQ(f.GridFaixas->RowCount(), 2);
    // The discount of 7,5 is still in its field after the refused click, so filling in the
    // commission is enough to complete the band.
    f.EdtComissao->SetValue(2.5);
    f.BtnIncluirClick();
    ASSERT_EQ(f.GridFaixas->RowCount(), 3);
    // CellText takes column, then row. The bands are listed by discount, so 7,5 lands between 5
    // and 10, in row 1.
    EXPECT_EQ(f.GridFaixas->CellText(1, 1), "2,50 %");
    EXPECT_DOUBLE_EQ(f.EdtDesconto->Value(), 0);
    // Deleting acts on the current record of the dataset; First puts it on the 5 % band, leaving
    // 7,5 and 10.
    f.Faixas().First();
    f.BtnExcluirClick();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM VENDEDOR_DESC_COMISSAO WHERE COD_VEND = 2"), 2);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM VENDEDOR_DESC_COMISSAO WHERE COD_VEND = 2 AND PORC_DESCONTO = 5"), 0);
    // The buttons themselves, the percentages right-aligned, and the bands closed with the window.
    f.EdtDesconto->SetValue(9);
    f.EdtComissao->SetValue(1);
    // Click goes through the button's event, whereas the calls above ran the handler directly; a
    // button left unconnected would fail only here.
    f.BtnIncluir->Click();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM VENDEDOR_DESC_COMISSAO WHERE COD_VEND = 2 AND PORC_DESCONTO = 9"), 1);
    ASSERT_EQ(f.GridFaixas->RowCount(), 3);
    // The bands are now 7,5, 9 and 10, so the last is the 10 % one.
    f.Faixas().Last();
    f.BtnExcluir->Click();
    EXPECT_EQ(Int("SELECT COUNT(*) FROM VENDEDOR_DESC_COMISSAO WHERE COD_VEND = 2"), 2);
    for (const auto& c : f.GridFaixas->Columns()) EXPECT_EQ(c.alignment, ui::Alignment::RightJustify) << c.fieldName;
    EXPECT_LT(f.GridFaixas->TabOrder(), f.EdtDesconto->TabOrder());
    EXPECT_LT(f.BtnIncluir->TabOrder(), f.BtnExcluir->TabOrder());
    f.Close();
    EXPECT_FALSE(f.Faixas().Active()) << "closing the window closes the bands";
}

TEST_F(ComissoesDb, SellerRegisterOpensTheBandsOfTheSellerShown) {
    v::TFrmCadVend cad(nullptr, tdb.Db());
    cad.Show();
    ProcessEvents();
    EXPECT_EQ(cad.BtnComissoes->Caption(), "Cadastro de Comissões X Desconto");
    // With the variable set, the picture is kept in that folder for viewing; otherwise it goes to
    // the temporary home.
    const char* dir = std::getenv("MV_UI_PNG_DIR");
    SavePng(cad, std::string(dir ? dir : home.Path().c_str()) + "/TFrmCadVend.png");
    cad.BtnComissoesClick();  // no seller shown: nothing opens
    // The fields are typed in and no record is loaded: the button takes seller and name from what
    // the form shows.
    cad.codigo->SetText("2");
    cad.EdtNome->SetText("ANA");
    // -1 can't be a row count, so the final check also fails when the band window never opened.
    int linhas = -1;
    // Queued before the click, because a modal form holds its caller until it is closed; the
    // handler must therefore close it itself.
    OnNextModal([&linhas](ui::Form& m) {
        auto& b = dynamic_cast<v::TfrmCadComissosXDescontos&>(m);
        EXPECT_EQ(b.cod_vend, 2);
        EXPECT_EQ(b.LblVendedor->Caption(), "2 - ANA");
        linhas = b.GridFaixas->RowCount();
        m.Close();
    });
    cad.BtnComissoesClick();
    EXPECT_EQ(linhas, 2);
    cad.Close();
}

TEST_F(ComissoesDb, GenerationWindowLogsTheRunAndChecksTheSeller) {
    v::TfrmComissoesVendedores f(nullptr, tdb.Db(), 1);
    f.Show();
    ProcessEvents();
    EXPECT_EQ(f.Caption(), "Gera Comissões de Vendedores");
    EXPECT_FALSE(f.GroupVendedor->Visible());
    // Index 1 is the choice of a single seller, which needs the seller group; TrocaTipo then
    // applies the choice to the window.
    f.RdgTipo->SetItemIndex(1);
    f.TrocaTipo();
    EXPECT_TRUE(f.GroupVendedor->Visible());
    // No seller 9 exists. The check must refuse the code, say so and empty the field, so that an
    // unknown code can't stay behind for the run.
    f.EdtCodVend->SetText("9");
    Messages().Clear();
    EXPECT_FALSE(f.vendedor->Verifica());
    EXPECT_EQ(Messages().Last().text, "Vendedor não encontrato");
    EXPECT_EQ(f.EdtCodVend->Text(), "");
    // The button opens the seller lookup with Tag 5, which fills code and name.
    OnNextModal([](ui::Form& m) {
        auto& l = static_cast<common::TFrmConsTabela&>(m);
        EXPECT_EQ(l.Tag(), 5);
        // The lookup is worked as a user would: choose the search kind, type the key, search, then
        // accept the row found. Accepting before searching would leave nothing to choose.
        l.ComboCons->SetItemIndex(2);
        l.EdtCons->SetText("2");
        l.BtnOKClick();
        l.BtnLocalizarClick();
    });
    ASSERT_TRUE(f.vendedor->AbreConsulta());
    EXPECT_EQ(f.EdtNomeVend->Text(), "ANA");
    f.EdtDataIni->SetText("01/03/2026");
    f.EdtDataFim->SetText("31/03/2026");
    f.BtnGerarClick();
    // One seller with sales writes four lines: the heading, the confirmation and the two totals.
    ASSERT_EQ(f.ListLog->Items().Count(), 4);
    EXPECT_EQ(f.ListLog->Items()[0], "Gerando Comissoes Vendedor: 2 - ANA");
    EXPECT_FALSE(f.LblGerando->Visible());
    f.Close();
}

TEST_F(ComissoesDb, ReportWindowListsGenerationsSalesAndItemsAndPrints) {
    ASSERT_TRUE(v::GeraComissoes(tdb.Db(), 1, Marco(), hoje).ok);
    // The folder exists but is still empty, so the first print meets a missing template and not a
    // missing folder.
    std::filesystem::create_directories(home.File("Report"));
    v::TfrmRelComissoes f(nullptr, tdb.Db(), 1);
    // Queued before Show, since this window asks for the seller by itself as it opens.
    OnNextModal([](ui::Form& m) {
        auto& l = static_cast<common::TFrmConsTabela&>(m);
        EXPECT_EQ(l.Tag(), 6);
        l.ComboCons->SetItemIndex(2);
        l.EdtCons->SetText("2");
        l.BtnOKClick();
        l.BtnLocalizarClick();
    });
    f.Show();
    // The lookup is answered while events are processed, after Show has returned; the grids are
    // worth reading only once the seller code is filled in.
    WaitUntil([&] { return f.cod_vendedor != 0; });
    EXPECT_EQ(f.LblVendedor->Caption(), "2 - ANA");
    ASSERT_EQ(f.GridComissoes->RowCount(), 1);
    ASSERT_EQ(f.GridVendas->RowCount(), 1);
    EXPECT_EQ(f.GridVendas->CellText(2, 0), "CONSUMIDOR FINAL");
    // The three grids follow each other: Ana's one generation, its one sale, and that sale's two
    // commissioned items. The cancelled item has no row.
    ASSERT_EQ(f.GridItens->RowCount(), 2);
    EXPECT_EQ(f.GridItens->CellText(2, 1), "LEITE 1L");
    // The template missing: its message, nothing else.
    std::string visto;
    OnNextModal([&visto](ui::Form& m) {
        auto& d = dynamic_cast<common::TfrmDialog&>(m);
        visto = d.Men->Caption();
        d.SimClick();
    });
    f.BtnImprimirClick();
    EXPECT_EQ(visto, "Arquivo comissoes_vendedor.fr3 não encontrado");
    // The template comes from the source tree, whose path is fixed when the test is built.
    std::filesystem::copy_file(std::string(MV_FONTES) + "/Report/comissoes_vendedor.fr3",
                               home.File("Report/comissoes_vendedor.fr3"));
    int paginas = 0;
    OnNextModal([&paginas](ui::Form& m) {
        paginas = dynamic_cast<platform::report::PreviewForm&>(m).Pages().pageCount();
        m.Close();
    });
    f.BtnImprimirClick();
    EXPECT_EQ(paginas, 1);
    // Printing must leave the window's own list as it was.
    EXPECT_EQ(f.GridComissoes->RowCount(), 1);
    f.Close();

    // Leaving the lookup without a choice closes the window.
    v::TfrmRelComissoes n(nullptr, tdb.Db(), 1);
    bool aberta = false;
    OnNextModal([&aberta](ui::Form& m) {
        aberta = true;
        m.Close();
    });
    n.Show();
    // Waits for both events, as the window closes only after the lookup has been left; testing
    // Showing alone could pass before the lookup ever opened.
    WaitUntil([&] { return aberta && !n.Showing(); });
    EXPECT_TRUE(aberta);
    EXPECT_EQ(n.cod_vendedor, 0);
    EXPECT_FALSE(n.Showing());
}

}  // namespace
