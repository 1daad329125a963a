// Customer lists on a database made from db/: the birthday periods (day and
// month apart) for customers and children in the three orders, the general
// list without customers lacking an agreement, the blocked customers read
// from BLOQUEADO_CLI (an inactive customer is not blocked) with and without
// their unpaid receivables; the forms rendered to PDF and read back, the date
// check, the empty period and the right asked on each action.
#include <backoffice/sales/rel_clientes_form.h>
#include <platform/sys/datetime.h>

#include "rel_fixture.h"

namespace {

namespace v = backoffice::sales;
namespace r = backoffice::reports;
using platform::sys::EncodeDate;
using backoffice::sales::testing::RelatorioBanco;

// Five customers cover the filters between them: 2, 4 and 5 have no agreement and are blocked, 3
// is inactive but not blocked, and 1 is active with an agreement. Changing one row can move the
// expected lists of several tests.
class RelClientesDb : public RelatorioBanco {
protected:
    // The base goes first, since it sets the home folder and the rights hook. In the list,
    // agreement, seller and customers come before the children and receivables that name them.
    void SetUp() override {
        RelatorioBanco::SetUp();
        // The list runs in one transaction and is committed at its end, so the separate
        // transactions that Linhas opens can read the rows.
        Sql({
            "INSERT INTO CONVENIO (COD_CON, NOME_CON) VALUES (1, 'SINDICATO')",
            "INSERT INTO VENDEDOR (COD_VEND, NOME_VEND) VALUES (3, 'JOANA')",
            "INSERT INTO CLIENTE (COD_CLI, NOME_CLI, NASCIMENTO_CLI, TELRES_CLI, TELCOM_CLI, CNPJ_CLI, COD_CON,"
            " ATIVO_CLI, BLOQUEADO_CLI) VALUES (1, 'CARLOS', '1980-03-01', '1133334444', '1122220000', '11122233396',"
            " 1, 'S', 'N')",
            "INSERT INTO CLIENTE (COD_CLI, NOME_CLI, NASCIMENTO_CLI, COD_CON, ATIVO_CLI, BLOQUEADO_CLI) VALUES (2,"
            " 'ANA', '1990-03-31', NULL, 'S', 'S')",
            "INSERT INTO CLIENTE (COD_CLI, NOME_CLI, NASCIMENTO_CLI, COD_CON, ATIVO_CLI, BLOQUEADO_CLI) VALUES (3,"
            " 'BRUNO', '1975-03-15', 1, 'N', 'N')",
            "INSERT INTO CLIENTE (COD_CLI, NOME_CLI, NASCIMENTO_CLI, ATIVO_CLI, BLOQUEADO_CLI) VALUES (4, 'DORA',"
            " '1985-01-28', 'S', 'S')",
            "INSERT INTO CLIENTE (COD_CLI, NOME_CLI, NASCIMENTO_CLI, ATIVO_CLI, BLOQUEADO_CLI) VALUES (5, 'EDU',"
            " '1985-02-03', 'S', 'S')",
            "INSERT INTO FILHOS (NOME, DATA_NASCIMENTO, COD_CLI) VALUES ('LIA', '2010-03-20', 1)",
            "INSERT INTO FILHOS (NOME, DATA_NASCIMENTO, COD_CLI) VALUES ('BETO', '2012-03-05', 2)",
            "INSERT INTO FILHOS (NOME, DATA_NASCIMENTO, COD_CLI) VALUES ('CAIO', '2012-04-05', 2)",
            // ANA: two open receivables and a paid one; DORA: only a paid one; EDU: none.
            "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_VENDA, COD_CLI, VENCTO_CTR,"
            " VALOR_CTR, COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, COD_VEND) VALUES (70, 1, 1, '2026-01-10', 900, 2,"
            " '2026-02-10', 123.45, 1, 1, 1, 3)",
            "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
            " COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (71, 1, 2, '2026-01-10', 2, '2026-03-10', 50, 1, 2, 1)",
            "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
            " DTPAGTO_CTR, COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (72, 1, 1, '2026-01-10', 2, '2026-01-20',"
            " 999, '2026-01-20', 1, 3, 1)",
            "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
            " DTPAGTO_CTR, COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (73, 1, 1, '2026-01-10', 4, '2026-01-20',"
            " 888, '2026-01-20', 1, 1, 1)",
        });
    }
    // Takes day before month, while EncodeDate wants year, month, day. The year is always 2026: it
    // shows in the title but does not filter, as the birth years run from 1975 to 2012.
    static v::OpcoesAniversario Periodo(int d1, int m1, int d2, int m2, bool filhos,
                                        v::OrdemAniversario ordem = v::OrdemAniversario::Nome) {
        v::OpcoesAniversario o;
        o.inicio = EncodeDate(2026, m1, d1);
        o.fim = EncodeDate(2026, m2, d2);
        o.filhos = filhos;
        o.ordem = ordem;
        return o;
    }
    // Hides the base's Ctx, which takes the company name. The call must stay qualified, because
    // the bare name would find this version without parameters.
    r::ContextoRelatorio Ctx() { return RelatorioBanco::Ctx("MERCADO DEMO"); }
};

using Linhas_ = std::vector<std::string>;

TEST_F(RelClientesDb, Aniversariantes) {
    using O = v::OrdemAniversario;
    // Day and month are compared apart, not as one date. From 1/3 to 10/4 LIA (20/3) is left out
    // because 20 is above 10, while CAIO (5/4) is in. O::Data sorts by the full birth date, year
    // included: BRUNO of 1975 comes before CARLOS of 1980, though his day, 15, is later than 1.
    struct {
        int d1, m1, d2, m2;
        bool filhos;
        O ordem;
        Linhas_ esperado;
    } casos[] = {
        {1, 3, 31, 3, false, O::Nome, {"2 ANA", "3 BRUNO", "1 CARLOS"}},
        {1, 3, 31, 3, false, O::Codigo, {"1 CARLOS", "2 ANA", "3 BRUNO"}},
        {1, 3, 31, 3, false, O::Data, {"3 BRUNO", "1 CARLOS", "2 ANA"}},
        {25, 1, 5, 2, false, O::Nome, {}},  // the day must lie between 25 and 5
        {1, 1, 28, 2, false, O::Nome, {"4 DORA", "5 EDU"}},
        {1, 3, 30, 4, true, O::Nome, {"2 BETO", "2 CAIO", "1 LIA"}},
        {1, 3, 30, 4, true, O::Codigo, {"1 LIA", "2 BETO", "2 CAIO"}},
        {1, 3, 10, 4, true, O::Data, {"2 BETO", "2 CAIO"}},
    };
    for (const auto& c : casos) {
        const auto rel = v::MontaAniversario(Periodo(c.d1, c.m1, c.d2, c.m2, c.filhos, c.ordem));
        // Children have their name in NOME, customers in NOME_CLI. For a child COD_CLI is the
        // parent's code, so BETO and CAIO both read 2.
        EXPECT_EQ(Linhas(rel.consulta, {"COD_CLI", c.filhos ? "NOME" : "NOME_CLI"}), c.esperado)
            << c.d1 << "/" << c.m1 << " a " << c.d2 << "/" << c.m2 << (c.filhos ? " filhos" : "");
    }
    // The title prints the whole dates, year included, and changes its noun with the children
    // option.
    EXPECT_EQ(v::MontaAniversario(Periodo(1, 3, 31, 3, false)).titulo,
              "Relatorio de Cliente [Aniversariantes] no Período 01/03/2026 a 31/03/2026");
    EXPECT_EQ(v::MontaAniversario(Periodo(1, 3, 31, 3, true)).titulo,
              "Relatorio de Filhos [Aniversariantes] no Período 01/03/2026 a 31/03/2026");
}

TEST_F(RelClientesDb, GeralENegativados) {
    // Customers 2, 4 and 5 drop out for having no COD_CON; the inactive 3 stays, as this list does
    // not look at ATIVO_CLI. With false 1 comes before 3, with true BRUNO comes before CARLOS.
    EXPECT_EQ(Linhas(v::MontaRelClienteGeral(false).consulta, {"COD_CLI", "NOME_CON"}),
              (Linhas_{"1 SINDICATO", "3 SINDICATO"}));
    EXPECT_EQ(Linhas(v::MontaRelClienteGeral(true).consulta, {"NOME_CLI"}), (Linhas_{"BRUNO", "CARLOS"}));
    // BRUNO is inactive, not blocked; ANA, DORA and EDU are blocked.
    EXPECT_EQ(Linhas(v::MontaRelClienteNeg(false).consulta, {"COD_CLI", "NOME_CLI"}),
              (Linhas_{"2 ANA", "4 DORA", "5 EDU"}));
    // One line for each unpaid receivable, whatever its company: 71 belongs to company 2 and has
    // no seller, hence the blank at its end. Receivables 72 and 73 have a payment date and are
    // out, yet DORA and EDU keep a line with the three other columns empty, which leaves the code
    // and three spaces.
    EXPECT_EQ(Linhas(v::MontaRelClienteNeg(true).consulta, {"COD_CLI", "COD_CTR", "VALOR_CTR", "NOME_VEND"}),
              (Linhas_{"2 70 123,45 JOANA", "2 71 50 ", "4   ", "5   "}));
}

TEST_F(RelClientesDb, Formularios) {
    // Has to run before a report is printed: it copies the templates into the home folder and
    // installs the presentation that writes rel.pdf and counts in `mostrados`.
    if (!ModelosEmPdf({"RelAniverCliente.rpt", "RelAniverFilho.rpt", "RelCliGeral.rpt", "RelNegRes.rpt",
                       "RelNegDet.rpt"}))
        GTEST_SKIP() << "pdftotext is not installed";
    {
        v::TFrmConsAniversario f(nullptr, tdb.Db(), Ctx());
        f.Show();
        EXPECT_TRUE(f.DBGridCli->Visible());
        EXPECT_FALSE(f.DBGridFilho->Visible());
        f.EdtDataIni->SetDate(EncodeDate(2026, 3, 2));
        f.EdtDataFin->SetDate(EncodeDate(2026, 3, 1));
        f.BtnOK->Click();
        EXPECT_EQ(Messages().Last().text, "A data final não pode ser menor que a data inicial");
        // The empty case of the statement test again, now through the form: DORA's 28/1 lies
        // inside the period, but no day is both from 25 up and to 5 down.
        f.EdtDataIni->SetDate(EncodeDate(2026, 1, 25));
        f.EdtDataFin->SetDate(EncodeDate(2026, 2, 5));
        f.BtnOK->Click();
        EXPECT_EQ(Messages().Last().text, "Nenhum aniversariante neste período !");
        f.EdtDataIni->SetDate(EncodeDate(2026, 3, 1));
        f.EdtDataFin->SetDate(EncodeDate(2026, 4, 30));
        f.RdgTipo->SetItemIndex(1);
        // The grids change with the radio group itself, before a new search.
        EXPECT_TRUE(f.DBGridFilho->Visible());
        f.BtnOK->Click();
        // The walk leaves the list at its end. The report printed next must still hold all its
        // rows, which the search for CAIO, the last child by name, confirms.
        int n = 0;
        for (f.Dados().First(); !f.Dados().Eof(); f.Dados().Next()) ++n;
        EXPECT_EQ(n, 3);
        f.BtnImp->Click();
        const std::string t = Pdf();
        EXPECT_NE(t.find("Relatorio de Filhos [Aniversariantes] no Período 01/03/2026 a 30/04/2026"),
                  std::string::npos) << t;
        EXPECT_NE(t.find("MERCADO DEMO"), std::string::npos) << t;
        EXPECT_NE(t.find("CAIO"), std::string::npos) << t;
        EXPECT_NE(t.find("05/04/2012"), std::string::npos) << t;
        // The rights hook reads `permite` at each call, so the change reaches the form already
        // open. The count is compared because rel.pdf still holds the earlier print and could not
        // show a refusal.
        permite = false;
        const int antes = mostrados;
        f.BtnImp->Click();
        EXPECT_EQ(mostrados, antes);
        EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
        // The blocks below print in this same test and need the right back.
        permite = true;
    }
    {
        v::TFrmRelClienteGeral f(nullptr, tdb.Db(), Ctx());
        f.Show();
        f.Rdg->SetItemIndex(1);
        f.BtnVis->Click();
        const std::string t = Pdf();
        EXPECT_NE(t.find("Relatório de Cliente - Geral"), std::string::npos) << t;
        EXPECT_NE(t.find("SINDICATO"), std::string::npos) << t;
        // Compares positions in the extracted text, so it checks the name order chosen by item 1.
        EXPECT_LT(t.find("BRUNO"), t.find("CARLOS")) << t;
        // This works only while the report names no seller, since JOANA contains ANA too.
        EXPECT_EQ(t.find("ANA"), std::string::npos) << t;
        EXPECT_NE(t.find("01/03/1980"), std::string::npos) << t;
    }
    {
        v::TFrmRelClienteNeg f(nullptr, tdb.Db(), Ctx());
        f.Show();
        f.BtnVis->Click();
        std::string t = Pdf();
        EXPECT_NE(t.find("Relatório de Clientes Negativados - Resumido"), std::string::npos) << t;
        EXPECT_NE(t.find("EDU"), std::string::npos) << t;
        EXPECT_EQ(t.find("BRUNO"), std::string::npos) << t;
        // The same form prints again over rel.pdf, so the text has to be read anew before the
        // detailed checks.
        f.RdgTipo->SetItemIndex(1);
        f.BtnVis->Click();
        t = Pdf();
        EXPECT_NE(t.find("Relatório de Clientes Negativados - Detalhado"), std::string::npos) << t;
        EXPECT_NE(t.find("123,45"), std::string::npos) << t;
        EXPECT_NE(t.find("JOANA"), std::string::npos) << t;
        // Her only receivable is paid, so she is listed without its 888,00.
        EXPECT_NE(t.find("DORA"), std::string::npos) << t;
        EXPECT_EQ(t.find("888,00"), std::string::npos) << t;  // paid
        // It can stay false at the end: GoogleTest builds a new fixture for each test, and there
        // `permite` starts true.
        permite = false;
        const int antes = mostrados;
        f.BtnImp->Click();
        EXPECT_EQ(mostrados, antes);
    }
}

}  // namespace
