// The reports of other entries and exits over a database made from db/,
// read back from the PDF with pdftotext: quantities per type and product in
// the period, and for exits the loss at today's sale price.
#include <backoffice/purchases/rel_outros.h>

#include <common/interposer.h>
#include <db/testing/temp_database.h>
#include <platform/db/query.h>
#include <platform/report/render.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <tuple>

namespace {

namespace ui = platform::ui;
namespace bp = backoffice::purchases;
namespace r = backoffice::reports;

// Runs a command and returns its output as text, or an empty string when the pipe does not open.
// fgets hands over at most 4095 characters at a time, so a longer line arrives in pieces that are
// joined again here.
std::string Executa(const std::string& cmd) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    if (!p) return out;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), p.get())) out += buf.data();
    return out;
}

// Sets up one exit type, one customer and one product, with two exits on either side of the end of
// December, and sends the reports to a PDF in a temporary home folder.
class RelOutros : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The skip leaves SetUp at once, so the templates and rows below are only made when the
        // PDF can be read back.
        if (Executa("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext is not installed";
        ::setenv("MV_HOME", home.Path().c_str(), 1);
        const std::filesystem::path src = std::string(std::getenv("MV_SOURCE_DIR")) + "/Report";
        std::filesystem::create_directories(home.File("Report"));
        for (const char* t : {"RelOutrasEntradas.rpt", "RelOutrasSaidas.rpt"})
            std::filesystem::copy_file(src / t, home.File("Report/") + t);
        // The records go in before the rows that name them: location 1 for the type, then the
        // type, customer and product for the exits.
        Sql("INSERT INTO LOCAIS_ESTOQUE (CODIGO, DESCRICAO) VALUES (1, 'LOJA')");
        Sql("INSERT INTO TIPO_ES (COD_ES, NOME_ES, TIPO_ES, CODIGO_LOCAL_ESTOQUE, TIPO_PRECO, CONTROLA_ESTOQUE, "
            "ATUALIZA_CUSTO_ENTRADAS) VALUES (2, 'BRINDE', 'S', 1, 'V', 'S', 'N')");
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI) VALUES (1, 'CLIENTE SP')");
        // The product sells at 12 today while the exit line below carries 10, so the two prices
        // give different totals in the report.
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO, UNIDADE_SAIDA_PRO, MARGEM_LUCRO_PRO) VALUES "
            "(10, 'CERVEJA LATA', 12, 'UN', 30)");
        // Dated on the last day of the period the test asks for, which must count as inside. Its
        // total of 50 is 5 units at 10.
        Sql("INSERT INTO OUTRAS_SAIDAS (COD_OUTRA, DATA_OUTRA, COD_ES, COD_CLI, COD_EMP, CANCELADA, TOTAL_OUTRA) "
            "VALUES (1, '2026-12-31', 2, 1, 1, 0, 50)");
        Sql("INSERT INTO ITENS_OUTRAS_SAIDAS (COD_OUTRA, ORDEM, COD_PRO, COD_EMP, QUANT_ITEM, VALOR_ITEM) VALUES "
            "(1, 1, 10, 1, 5, 10)");
        // One day past the period. Were it counted, the quantity would be 6 and not 5.
        Sql("INSERT INTO OUTRAS_SAIDAS (COD_OUTRA, DATA_OUTRA, COD_ES, COD_CLI, COD_EMP, CANCELADA, TOTAL_OUTRA) "
            "VALUES (2, '2027-01-01', 2, 1, 1, 0, 10)");
        Sql("INSERT INTO ITENS_OUTRAS_SAIDAS (COD_OUTRA, ORDEM, COD_PRO, COD_EMP, QUANT_ITEM, VALOR_ITEM) VALUES "
            "(2, 1, 10, 1, 1, 10)");
        // The button's report goes to a file in place of the normal output, where the test can
        // read it.
        r::DefineApresentacao([this](const platform::report::PreparedReport& p, r::SaidaRelatorio, const std::string&) {
            platform::report::exportPdf(p, home.File("rel.pdf"));
        });
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it must not outlive the test.
        r::DefineApresentacao({});
        ::unsetenv("MV_HOME");
        UiTest::TearDown();
    }
    // Runs one statement and commits it at once, so the rows are in the database before a form is
    // opened.
    void Sql(const std::string& sql) {
        platform::db::Query q(tdb.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    platform::sys::TempFolder home{"mvreloutros"};
    db::testing::TempDatabase tdb;
};

TEST_F(RelOutros, SaidasNoPeriodoComPerdaAoPrecoDeHoje) {
    bp::TFrmRelOutrasSaidas f(nullptr, tdb.Db(), {tdb.Db().DefaultTransaction(), "MERCADO DEMONSTRAÇÃO LTDA"}, 1);
    f.Show();
    // Both boxes stay ticked in this test, so no type or customer code is needed. The caption
    // shows that the party of an exit is a customer.
    EXPECT_TRUE(f.CheckTipo->Checked());
    EXPECT_EQ(f.CheckParte->Caption(), "Todos os Clientes");
    f.EdtDataIni->SetDate(platform::sys::EncodeDate(2026, 12, 1));
    f.EdtDataFin->SetDate(platform::sys::EncodeDate(2026, 12, 31));
    // The click runs the report and writes the PDF, so it has to come before pdftotext reads the
    // file.
    f.BtnVis->Click();
    const std::string t = Executa("pdftotext -layout '" + home.File("rel.pdf") + "' - 2>/dev/null");
    EXPECT_NE(t.find("Relatório de Outras Saídas no Período: 01/12/2026 a 31/12/2026"), std::string::npos) << t;
    EXPECT_NE(t.find("2 - BRINDE"), std::string::npos) << t;
    EXPECT_NE(t.find("CERVEJA LATA"), std::string::npos) << t;
    // 5 on the period's last day (the next day's exit is out): sale 60.00, cost 50.00, loss 10.00.
    EXPECT_NE(t.find("5,000"), std::string::npos) << t;
    EXPECT_NE(t.find("60,00"), std::string::npos) << t;
    EXPECT_NE(t.find("50,00"), std::string::npos) << t;
    EXPECT_NE(t.find("10,00"), std::string::npos) << t;
    EXPECT_EQ(t.find("6,000"), std::string::npos) << t;
}

// The selection's code fields: the type and the customer named, or their
// messages with the focus back (an empty code too).
// F2 in the type and in the party opens their lookups under the report's Tags.
TEST_F(RelOutros, F2AbreAsConsultasDoTipoEDaParte) {
    using Aberto = std::pair<std::string, int>;
    // Takes the form as auto, so the same steps serve the exits form and the entries form. It
    // returns the lookups asked for, in order.
    const auto abre = [&](auto& f) {
        std::vector<Aberto> abertos;
        // Records the class and Tag without opening a lookup. No choice comes back, so the code is
        // typed by hand further down.
        f.AbreForm = [&abertos](const std::string& classe, int tag) { abertos.emplace_back(classe, tag); };
        f.Show();
        for (auto [caixa, cod, texto] :
             {std::tuple{f.CheckTipo, f.EdtCodTipo, "2"}, std::tuple{f.CheckParte, f.EdtCodParte, "1"}}) {
            // A ticked box stands for all types or all parties, so it is cleared before its code
            // is used. Its click handler is called directly.
            caixa->SetChecked(false);
            caixa->OnClick(*caixa);
            Focus(*cod);
            PressKey(ui::VK_F2);
            cod->SetText(texto);  // a registered code: leaving it keeps the focus moving
        }
        f.Close();
        return abertos;
    };
    const r::ContextoRelatorio ctx{tdb.Db().DefaultTransaction(), "MERCADO DEMONSTRAÇÃO LTDA"};
    bp::TFrmRelOutrasSaidas saidas(nullptr, tdb.Db(), ctx, 1);
    // The whole list is compared, so each F2 must ask for exactly one lookup, the type first and
    // the party second.
    EXPECT_EQ(abre(saidas), (std::vector<Aberto>{{"TFrmConsTipoES", 6}, {"TFrmConsCli", 17}}));
    bp::TFrmRelOutrasEntradas entradas(nullptr, tdb.Db(), ctx, 1);
    // The entries form looks up suppliers where the exits form looks up customers, and the type
    // lookup gets a Tag of its own.
    EXPECT_EQ(abre(entradas), (std::vector<Aberto>{{"TFrmConsTipoES", 7}, {"TFrmConsFor", 15}}));
}

TEST_F(RelOutros, CodigosDoTipoEDoCliente) {
    bp::TFrmRelOutrasSaidas f(nullptr, tdb.Db(), {tdb.Db().DefaultTransaction(), "MERCADO DEMONSTRAÇÃO LTDA"}, 1);
    f.Show();
    // Unticked, each box gives its code the focus; the codes are typed as they come.
    for (auto [caixa, cod, texto] : {std::tuple{f.CheckTipo, f.EdtCodTipo, "2"}, std::tuple{f.CheckParte, f.EdtCodParte, "1"}}) {
        caixa->SetChecked(false);
        caixa->OnClick(*caixa);
        EXPECT_TRUE(cod->Focused());
        cod->SetText(texto);
    }
    // An empty mensagem marks a code that is accepted. For a refused one, corrige is a registered
    // code typed afterwards.
    struct Caso {
        common::TAlignedit* cod;
        common::TEdit* nome;
        const char *texto, *nomeEsperado, *mensagem, *corrige;
    };
    // Only type 2 and customer 1 are registered. The empty code is refused with the same message
    // as an unknown one.
    const Caso casos[] = {
        {f.EdtCodTipo, f.EdtNomeTipo, "2", "BRINDE", "", ""},
        {f.EdtCodTipo, f.EdtNomeTipo, "7", "", "Tipo de Outras Saídas não Cadastrado", "2"},
        {f.EdtCodTipo, f.EdtNomeTipo, "", "", "Tipo de Outras Saídas não Cadastrado", "2"},
        {f.EdtCodParte, f.EdtNomeParte, "1", "CLIENTE SP", "", ""},
        {f.EdtCodParte, f.EdtNomeParte, "5", "", "Cliente não Cadastrado", "1"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cod->Name() + " '" + k.texto + "'");
        Focus(*k.cod);
        // The mark proves that leaving the field rewrites the name: with the name when found, with
        // nothing when refused. A name left over from the case before could not pass.
        k.nome->SetText("?");
        k.cod->SetText(k.texto);
        // Cleared just before the focus moves, so the count below holds only what leaving this
        // field caused.
        Messages().Clear();
        Focus(*f.BtnVis);
        EXPECT_EQ(k.nome->Text(), k.nomeEsperado);
        if (*k.mensagem) {
            ASSERT_EQ(Messages().Shown().size(), 1u);
            EXPECT_EQ(Messages().Last().text, k.mensagem);
            EXPECT_TRUE(k.cod->Focused());
            // A refused code would pull the focus back when the next case moves to the other
            // field, so it is replaced with a good one first.
            k.cod->SetText(k.corrige);
        } else {
            EXPECT_TRUE(Messages().Shown().empty());
        }
    }
    // Leaving for Sair looks nothing up.
    Focus(*f.EdtCodParte);
    // This code was refused above when the focus went to the view button, so the silence below
    // comes from the button chosen.
    f.EdtCodParte->SetText("5");
    Messages().Clear();
    Focus(*f.BtnSair);
    EXPECT_TRUE(Messages().Shown().empty());
    // Two empty codes side by side: the one left is refused once and gets the
    // focus back; the other is not checked meanwhile (no endless to and fro).
    f.EdtCodTipo->SetText("");
    f.EdtCodParte->SetText("");
    Focus(*f.EdtCodTipo);
    Messages().Clear();
    Focus(*f.EdtCodParte);
    // Exactly one message: the customer field was empty too but was not checked.
    ASSERT_EQ(Messages().Shown().size(), 1u);
    EXPECT_EQ(Messages().Last().text, "Tipo de Outras Saídas não Cadastrado");
    EXPECT_TRUE(f.EdtCodTipo->Focused());
}

// Builds the query from options alone, with no database. Left at its default, the kind of report
// is entries, as the COD_FOR column and the model show.
TEST(RelOutrosConsulta, FiltrosComoParametros) {
    bp::OpcoesRelOutros o;
    o.codEs = 3;
    o.codParte = 9;
    o.nomeParte = "FORNECEDOR SP";
    o.codEmp = 1;
    const auto r = bp::MontaRelOutros(o);
    EXPECT_NE(r.consulta.Sql().find("AND O.COD_ES = :CODES AND O.COD_FOR = :CODPARTE AND O.COD_EMP = :CODEMP GROUP BY"),
              std::string::npos)
        << r.consulta.Sql();
    EXPECT_EQ(r.parte, "Fornecedor: FORNECEDOR SP");
    EXPECT_EQ(r.modelo, "RelOutrasEntradas.rpt");
    o.todasEmpresas = true;
    // Zero means no party. nomeParte keeps its text, so the empty label checked at the end depends
    // on the code and not on the name.
    o.codParte = 0;
    // Every company is the user's companies, not the database's.
    EXPECT_NE(bp::MontaRelOutros(o).consulta.Sql().find("AND O.COD_EMP IN (SELECT EU.COD_EMP FROM EMPRESA_USUARIO EU"),
              std::string::npos);
    // The list of companies replaces the single-company parameter, so the name must be gone from
    // the text.
    EXPECT_EQ(bp::MontaRelOutros(o).consulta.Sql().find(":CODEMP"), std::string::npos);
    EXPECT_EQ(bp::MontaRelOutros(o).parte, "");
}

}  // namespace
