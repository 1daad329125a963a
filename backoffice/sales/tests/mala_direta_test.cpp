// Mailing: the late interest as a table; on a database made from db/ each
// user's selection (by open instalments, this company's or every company's,
// by birthdays of customers or children, by hand) kept apart from another
// user's, the letter's rows with their interest, the letter rendered to PDF,
// the letter register (the name required, the text kept with CR LF), the
// envelope's bytes against their golden file, and the rights asked.
#include <backoffice/sales/mala_direta_form.h>
#include <common/register_forms.h>
#include <platform/sys/datetime.h>

#include "rel_fixture.h"

#include <fstream>
#include <sstream>

namespace {

namespace v = backoffice::sales;
namespace r = backoffice::reports;
namespace ui = platform::ui;
using platform::sys::Currency;
using platform::sys::EncodeDate;
using backoffice::sales::testing::RelatorioBanco;

TEST(MalaDiretaRegras, JurosEData) {
    // Amounts are built from text, so the expected values are exact decimals rather than rounded
    // doubles.
    const auto C = [](const char* t) { return Currency::FromString(t); };
    // The grace days are a threshold, not a deduction: 40 days late with 10 of grace is charged
    // for all 40, giving 4 and not 3, while exactly 10 days late is charged nothing.
    struct { const char *valor, *devolucao; double juros; int dias, carencia; const char* esperado; } casos[] = {
        {"100", "0", 3, 40, 10, "4"},     // 100 × 3 / 30 × 40 / 100
        {"100", "0", 3, 10, 10, "0"},     // not past the grace days
        {"100", "20", 3, 40, 10, "3.2"},  // on what was not returned
        {"100", "0", 3, 11, 10, "1.1"},
        {"100", "0", 2.5, 31, 0, "2.5833"},  // four decimals
        {"100", "0", 3, -5, 0, "0"},         // not yet due
    };
    for (const auto& c : casos)
        EXPECT_EQ(v::JurosCarta(C(c.valor), C(c.devolucao), c.juros, c.dias, c.carencia), C(c.esperado))
            << c.valor << " " << c.dias;
    // The day has no leading zero and the month is written in lower case, with its accent in
    // "março".
    EXPECT_EQ(v::DataDaCarta("Vitória", EncodeDate(2024, 5, 3)), "Vitória, 3 de maio de 2024");
    EXPECT_EQ(v::DataDaCarta("Serra", EncodeDate(2026, 12, 29)), "Serra, 29 de dezembro de 2026");
    EXPECT_EQ(v::DataDaCarta("Serra", EncodeDate(2026, 3, 1)), "Serra, 1 de março de 2026");
}

// Due dates are counted from the current day, so the days overdue, and the interest that follows
// from them, are the same whenever the tests run. Birthdays are fixed dates, because the tests
// pass fixed periods for them.
class MalaDiretaDb : public RelatorioBanco {
protected:
    void SetUp() override {
        RelatorioBanco::SetUp();
        // Company 1's parameters give 10 grace days and 3 per cent a month, which the instalment
        // rows below depend on. The user's companies are written with UPDATE OR INSERT, so it does
        // not matter whether the rows are already there.
        Sql({
            "INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP, FANTASIA_EMP, END_EMP, BAI_EMP, CID_EMP, EST_EMP, CEP_EMP)"
            " VALUES (1, 'MERCADO LTDA', 'MERCADO [DEMO]', 'RUA UM', 'CENTRO', 'VITORIA', 'ES', '29000-000')",
            // "Todas as Empresas": user 1 of both companies.
            "UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 1) MATCHING (COD_USU, COD_EMP)",
            "UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)",
            "INSERT INTO PARAMETROS (COD_EMP, CLIENTE_PADRAO_VENDA, TIPO_VENDA_PADRAO_VENDA, CODIGO_COBRANCA,"
            " DIAS_CARENCIA, DIAS_NEGATIVACAO, ATRASO_MAXIMO, LINHAS_FINAL, NUMERO_VIAS_COMPROVANTE,"
            " DATA_INICIO_ESTOQUE, CODIGO_LOCAL_ESTOQUE_VENDAS, DEFAULT_LOCAL_ORIGEM, DEFAULT_LOCAL_DESTINO, COD_DOC,"
            " JUROS_ATRASO) VALUES (1, 1, 1, 1, 10, 30, 0, 0, 1, '2026-01-01', 1, 1, 1, 1, 3)",
            "INSERT INTO CLIENTE (COD_CLI, NOME_CLI, NASCIMENTO_CLI, ENDRES_CLI, NUMRES_CLI, BAIRES_CLI, CIDRES_CLI,"
            " ESTRES_CLI, CEPRES_CLI, CONTATO_CLI) VALUES (1, 'CARLOS', '1980-03-10', 'RUA DOIS', '20', 'PRAIA',"
            " 'SERRA', 'ES', '29100-000', 'DONA MARIA')",
            "INSERT INTO CLIENTE (COD_CLI, NOME_CLI, NASCIMENTO_CLI) VALUES (2, 'ANA', '1990-04-20')",
            "INSERT INTO CLIENTE (COD_CLI, NOME_CLI, NASCIMENTO_CLI) VALUES (3, 'BRUNO', '1975-04-21')",
            "INSERT INTO CLIENTE (COD_CLI, NOME_CLI, NASCIMENTO_CLI) VALUES (4, 'DORA', '1985-12-28')",
            "INSERT INTO FILHOS (NOME, DATA_NASCIMENTO, COD_CLI) VALUES ('LIA', '2010-03-15', 4)",
            // CARLOS: three open instalments in the period (one 40 days overdue, one 10) and a paid one;
            // ANA: one of company 2; BRUNO: one due after the period.
            "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
            " COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (10, 1, 1, CURRENT_DATE - 70, 1, CURRENT_DATE - 40,"
            " 100, 1, 1, 1)",
            "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
            " COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (11, 1, 1, CURRENT_DATE - 70, 1, CURRENT_DATE - 10,"
            " 100, 1, 2, 1)",
            "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
            " DEVOLUCAO_CTR, COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (12, 1, 1, CURRENT_DATE - 70, 1,"
            " CURRENT_DATE - 20, 50, 10, 1, 3, 1)",
            "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
            " DTPAGTO_CTR, COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (13, 1, 1, CURRENT_DATE - 70, 1,"
            " CURRENT_DATE - 30, 999, CURRENT_DATE, 1, 4, 1)",
            "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
            " COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (20, 1, 2, CURRENT_DATE - 70, 2, CURRENT_DATE - 40,"
            " 70, 1, 1, 1)",
            "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
            " COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (30, 1, 1, CURRENT_DATE - 70, 3, CURRENT_DATE + 40,"
            " 80, 1, 1, 1)",
            "INSERT INTO CARTAS (COD_CARTA, NOME_CARTA, CONTEUDO_CARTA) VALUES (1, 'COBRANCA', 'Prezado cliente,' ||"
            " ASCII_CHAR(13) || ASCII_CHAR(10) || 'consta em aberto [sem campos].')",
        });
    }
    // From 60 days ago up to yesterday. The instalments due 40, 20 and 10 days ago fall inside it,
    // and BRUNO's, due in 40 days, falls outside.
    v::PeriodoCobranca Periodo(bool todas = false) const {
        const auto hoje = platform::sys::Date();
        return {platform::sys::IncDay(hoje, -60), platform::sys::IncDay(hoje, -1), todas};
    }
    // Reads the user's set back in a transaction of its own, so it shows what the selection
    // methods have stored rather than what the object remembers. The names are copied out before
    // the commit ends the reading.
    std::vector<std::string> Selecao(v::MalaDireta& m) {
        platform::db::Transaction t(tdb.Db());
        t.StartTransaction();
        platform::db::Query q(tdb.Db(), t);
        m.AbreSelecionados(q, true);
        std::vector<std::string> out;
        for (; !q.Eof(); q.Next()) out.push_back(q.FieldByName("NOME_CLI").AsString());
        t.Commit();
        return out;
    }
    // Opened as binary so that CR LF and control bytes reach the comparison unchanged. A file that
    // cannot be opened gives an empty string.
    static std::string Le(const std::string& arquivo) {
        std::ifstream in(arquivo, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // This hides the base's Ctx, so the call inside has to be qualified.
    r::ContextoRelatorio Ctx() { return RelatorioBanco::Ctx("MERCADO DEMO"); }
};

using Nomes = std::vector<std::string>;

TEST_F(MalaDiretaDb, SelecaoDeCadaUsuario) {
    v::MalaDireta u1(tdb.Db(), 1, 1), u2(tdb.Db(), 2, 1);
    // The result counts customers, not instalments: CARLOS has three open ones in the period and
    // counts once. ANA's belongs to company 2 and BRUNO's is not yet due.
    EXPECT_EQ(u1.SelecionaCobranca(Periodo()), 1);
    EXPECT_EQ(Selecao(u1), (Nomes{"CARLOS"}));
    EXPECT_EQ(u1.SelecionaCobranca(Periodo(true)), 1);  // ANA of company 2 joins; CARLOS is not added twice
    EXPECT_EQ(Selecao(u1), (Nomes{"ANA", "CARLOS"}));
    // Another user's birthdays do not touch the first user's set.
    EXPECT_EQ(u2.SelecionaAniversario(EncodeDate(2026, 3, 10), EncodeDate(2026, 4, 20), false), 2);
    // Only day and month are compared, and both ends are included: CARLOS on 10 March and ANA on
    // 20 April are in, BRUNO on 21 April is out by one day.
    EXPECT_EQ(Selecao(u2), (Nomes{"ANA", "CARLOS"}));
    u2.Limpa();
    // A period whose end comes before its start selects nobody, not even DORA, born on 28
    // December.
    EXPECT_EQ(u2.SelecionaAniversario(EncodeDate(2026, 12, 25), EncodeDate(2026, 1, 5), false), 0);
    // With the last argument true only the children's birthdays count: CARLOS, born in March
    // himself, is not added.
    EXPECT_EQ(u2.SelecionaAniversario(EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31), true), 1);  // LIA's mother
    EXPECT_EQ(Selecao(u2), (Nomes{"DORA"}));
    // Adding the same customer twice leaves one entry; the list below shows BRUNO once.
    u2.Inclui(3);
    u2.Inclui(3);
    u2.Exclui(4);
    EXPECT_EQ(Selecao(u2), (Nomes{"BRUNO"}));
    // The first user's set has survived the other's clearing, adding and removing.
    EXPECT_EQ(Selecao(u1), (Nomes{"ANA", "CARLOS"}));
}

TEST_F(MalaDiretaDb, ParcelasDaCarta) {
    v::MalaDireta m(tdb.Db(), 1, 1);
    // ANA is selected here through company 2, but the first load below asks for this company only,
    // so she has no row in it.
    m.SelecionaCobranca(Periodo(true));
    m.Inclui(3);  // selected, but nothing open in the period: no letter
    platform::db::MemDataSet d;
    m.CarregaParcelas(d, Periodo(), false);
    std::vector<std::string> linhas;
    for (d.First(); !d.Eof(); d.Next())
        linhas.push_back(d.FieldByName("COD_CTR").AsString() + " " + d.FieldByName("DIAS").AsString() + " " +
                         d.FieldByName("CALC_JUROS").AsString() + " " + d.FieldByName("CALC_VALORLIQ").AsString());
    // Oldest due date first. Document 12 is charged on 50 - 10 = 40, so 40 × 3 / 30 × 20 / 100 =
    // 0,8 and the net value is 40,8. Document 11 is exactly 10 days late, within the grace, and 13
    // is paid and left out.
    EXPECT_EQ(linhas, (Nomes{"10 40 4 104", "12 20 0,8 40,8", "11 10 0 100"}));
    m.CarregaParcelas(d, Periodo(true), true);
    int n = 0;
    for (d.First(); !d.Eof(); d.Next()) ++n;
    // The second load replaces the rows of the first: 3 of CARLOS and 1 of ANA, not 7.
    EXPECT_EQ(n, 4);  // ANA's instalment of company 2 with every company
    EXPECT_EQ(m.Empresa(EncodeDate(2024, 5, 3)).data, "VITORIA, 3 de maio de 2024");
    EXPECT_EQ(m.Empresa(EncodeDate(2024, 5, 3)).cep, "Cep: 29000-000 - VITORIA-ES");
    EXPECT_EQ(m.Conteudo(1), "Prezado cliente,\r\nconsta em aberto [sem campos].");
}

TEST_F(MalaDiretaDb, DireitosPedidos) {
    // Every right is refused from the start, so each call must throw before it changes or writes
    // anything.
    permite = false;
    v::MalaDireta m(tdb.Db(), 1, 1);
    EXPECT_THROW(m.SelecionaCobranca(Periodo()), v::MalaSemPermissao);
    EXPECT_THROW(m.Limpa(), v::MalaSemPermissao);
    platform::db::MemDataSet d;
    EXPECT_THROW(m.CarregaParcelas(d, Periodo(), false), v::MalaSemPermissao);
    EXPECT_THROW(v::ImprimeEnvelope(home.File("env.prn"), {}), v::MalaSemPermissao);
    // The refusal comes before the file is opened: not even an empty one is left behind.
    EXPECT_FALSE(std::filesystem::exists(home.File("env.prn")));
    // The window turns the same refusal into a message, and no exception leaves the click.
    v::TFrmMalaDireta f(nullptr, tdb.Db(), Ctx(), {1, 1, {}});
    f.Show();
    f.BtnSeleciona->Click();
    EXPECT_EQ(Messages().Last().text, "Você não tem permissão para efetuar esta operação.");
}

TEST_F(MalaDiretaDb, EnvelopeIgualAoGolden) {
    const auto d = v::LeEnvelope(tdb.Db(), false, 1);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->cidadeEstado, "SERRA - ES");
    // An unknown code gives an empty result, not an exception.
    EXPECT_FALSE(v::LeEnvelope(tdb.Db(), false, 999));
    v::DadosEnvelope e = *d;
    // The outer spaces are put in on purpose: the golden file also fixes how a padded name is
    // printed.
    e.nome = "  CARLOS  ";
    v::ImprimeEnvelope(home.File("env.prn"), e);
    const std::string golden = std::string(std::getenv("MV_SOURCE_DIR")) + "/backoffice/sales/tests/data/envelope.prn";
    EXPECT_EQ(Le(home.File("env.prn")), Le(golden));
    // An empty destination and a folder that does not exist both raise an error; the folder is not
    // created.
    EXPECT_THROW(v::ImprimeEnvelope("", e), std::exception);
    EXPECT_THROW(v::ImprimeEnvelope(home.File("nao/existe/env.prn"), e), std::exception);
}

// The envelope window: the customer's or the supplier's address, editable, to the port.
TEST_F(MalaDiretaDb, JanelaDoEnvelope) {
    Sql({"INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR, END_FOR, BAI_FOR, CID_FOR, CEP_FOR, EST_FOR, CONTATO_FOR) VALUES"
         " (7, 'DISTRIBUIDORA SUL', 'AV. TRES', 'PORTO', 'VILA VELHA', '29101-000', 'ES', 'CARLA')"});
    // A file path stands in for the printer port, so the bytes sent can be read back.
    v::TFrmRelEnvelope f(nullptr, tdb.Db(), {home.File("env.prn"), {}, {}});
    f.Show();
    EXPECT_EQ(f.GrpDados->Caption(), "Dados do Cliente");
    f.EdtCod->SetText("1");
    f.BtnOk->Click();
    EXPECT_EQ(f.EdtNomeDest->Text(), "CARLOS");
    EXPECT_EQ(f.EdtCidade->Text(), "SERRA - ES");
    EXPECT_EQ(f.EdtContato->Text(), "DONA MARIA");
    f.ComboTipo->SetItemIndex(1);
    // The change handler is called directly after the index is set. It switches both captions and
    // clears the address, so the customer's data cannot be printed as a supplier's.
    f.ComboTipoChange();
    EXPECT_EQ(f.GrpCodigo->Caption(), "Fornecedor");
    EXPECT_EQ(f.GrpDados->Caption(), "Dados do Fornecedor");
    EXPECT_EQ(f.EdtNomeDest->Text(), "");
    f.EdtCod->SetText("99");
    f.BtnOk->Click();
    EXPECT_EQ(Messages().Last().text, "Fornecedor não Cadastrado");
    f.EdtCod->SetText("7");
    f.BtnOk->Click();
    EXPECT_EQ(f.EdtNomeDest->Text(), "DISTRIBUIDORA SUL");
    f.EdtContato->SetText("SRA. CARLA");  // edited before printing
    f.BtnImprimir->Click();
    const std::string bytes = Le(home.File("env.prn"));
    // The contact printed is the edited one, not the CARLA that was read from the register. It
    // stands between the name and the street, each line indented by two spaces and ended with CR
    // LF.
    EXPECT_NE(bytes.find("  DISTRIBUIDORA SUL\r\n  A/C Sr(a).\r\n  SRA. CARLA\r\n  AV. TRES"), std::string::npos) << bytes;
    // The literal is split after \x1b because F is a hexadecimal digit and would otherwise be read
    // as part of the escape.
    EXPECT_NE(bytes.find("29101-000\x1b" "F\f"), std::string::npos) << bytes;
}

// The letter lookup fills the register (Tag 0); the typed text is a bound value.
TEST_F(MalaDiretaDb, ConsultaDeCartas) {
    v::TFrmCadCarta f(nullptr, tdb.Db());
    f.Show();
    bool aberta = false;
    // Set up before the click, since the lookup runs inside it. A failed ASSERT leaves only this
    // function, so aberta is set after the type check and tested outside.
    OnNextModal([&](ui::Form& m) {
        auto* c = dynamic_cast<common::TFrmConsTabela*>(&m);
        ASSERT_NE(c, nullptr);
        aberta = true;
        EXPECT_EQ(c->Caption(), "Consulta de Cartas");
        c->ComboCons->SetItemIndex(1);
        c->ComboConsChange();
        // Taken as plain text this matches no letter; as part of the SQL it would list them all.
        c->EdtCons->SetText("' OR 1=1 --");
        c->BtnOKClick();
        EXPECT_EQ(c->Dados().RecordCount(), 0u);
        // Part of the name is enough to find COBRANCA.
        c->EdtCons->SetText("COB");
        c->BtnOKClick();
        EXPECT_EQ(c->Dados().RecordCount(), 1u);
        c->BtnLocalizarClick();
    });
    f.BtnConsultarClick();
    EXPECT_TRUE(aberta);
    EXPECT_EQ(f.EdtNome->Text(), "COBRANCA");
    // The text is stored with CR LF, but the memo gives its line breaks as a single LF.
    EXPECT_EQ(f.MemoConteudo->Text(), "Prezado cliente,\nconsta em aberto [sem campos].");
    // The kind chosen is not kept: the next opening starts on "Palavra Chave" again.
    int tipo = -1;
    OnNextModal([&tipo](ui::Form& m) {
        auto& c = dynamic_cast<common::TFrmConsTabela&>(m);
        tipo = c.ComboCons->ItemIndex();
        m.Close();
    });
    // The first handler served one window only, so this opening has its own. It closes without
    // choosing; a tipo still at -1 would mean that no window had opened.
    f.BtnConsultarClick();
    EXPECT_EQ(tipo, 0);
}

TEST_F(MalaDiretaDb, Formularios) {
    {
        // The register: the name required, the letter's lines kept with CR LF.
        v::TFrmCadCarta f(nullptr, tdb.Db());
        f.Show();
        f.BtnNovo->Click();
        f.BtnGravar->Click();
        EXPECT_EQ(Messages().Last().text, "Digite o Nome da Carta");
        f.EdtNome->SetText("AVISO");
        f.MemoConteudo->SetText("linha 1\nlinha 2");
        f.BtnGravar->Click();
        v::MalaDireta m(tdb.Db(), 1, 1);
        // The new letter takes code 2, the one after the letter inserted in SetUp.
        EXPECT_EQ(m.Conteudo(2), "linha 1\r\nlinha 2");
    }
    // The skip comes after the register's checks, which need no PDF and so run on every machine.
    if (!ModelosEmPdf({"Carta.rpt"})) GTEST_SKIP() << "pdftotext is not installed";
    // The selection lives in the database under user 1, so it outlasts this temporary object and
    // the window opened below finds it.
    v::MalaDireta(tdb.Db(), 1, 1).Inclui(3);
    v::TFrmMalaDireta f(nullptr, tdb.Db(), Ctx(), {1, 1, {}});
    f.Show();
    f.EdtDataIni->SetDate(Periodo().inicio);
    f.EdtDataFin->SetDate(Periodo().fim);
    bool lista = false;
    // No to "Limpar a Seleção Anterior?": the list opens with the earlier set.
    Messages().Answer(ui::IDNO);
    OnNextModal([&](ui::Form& m) {
        auto* s = dynamic_cast<v::TFrmMalaSel*>(&m);
        ASSERT_NE(s, nullptr);
        lista = true;
        int n = 0;
        for (s->Dados().First(); !s->Dados().Eof(); s->Dados().Next()) ++n;
        // BRUNO alone: opening the list has not brought in CARLOS, although he has instalments due
        // in the period. He is added by hand further down.
        EXPECT_EQ(n, 1);
        s->EdtCodCarta->SetText("1");
        s->BtnVisualizar->Click();
        EXPECT_EQ(mostrados, 1);  // BRUNO has nothing open in the period: the run prints no letter
        s->BtnIncluirClick();
        s->EdtCodCli->SetText("1");
        s->BtnOK->Click();
        s->BtnVolta->Click();
        s->CheckParcelas->SetChecked(false);
        s->BtnVisualizar->Click();
        const std::string sem = Pdf();
        EXPECT_EQ(sem.find("Documento:"), std::string::npos) << sem;  // the instalment band hidden
        EXPECT_NE(sem.find("244,80"), std::string::npos) << sem;      // the totals still printed
        s->CheckParcelas->SetChecked(true);
        // The last run has the instalments shown again; it is the one that Pdf reads after the
        // window closes.
        s->BtnVisualizar->Click();
        s->Close();
    });
    f.BtnSeleciona->Click();
    EXPECT_TRUE(lista);
    bool perguntou = false;
    for (const auto& m : Messages().Shown()) perguntou = perguntou || m.text == "Limpar a Seleção Anterior?";
    EXPECT_TRUE(perguntou);
    const std::string t = Pdf();
    // Square brackets in the company's name and in the letter's text are printed as they are, not
    // evaluated as report fields.
    EXPECT_NE(t.find("MERCADO [DEMO]"), std::string::npos) << t;
    EXPECT_NE(t.find("RUA UM - CENTRO"), std::string::npos) << t;
    EXPECT_NE(t.find("Ao(a) Cliente"), std::string::npos) << t;
    EXPECT_NE(t.find("consta em aberto [sem campos]."), std::string::npos) << t;
    EXPECT_NE(t.find("104,00"), std::string::npos) << t;
    EXPECT_NE(t.find("Documento:"), std::string::npos) << t;
    EXPECT_NE(t.find("244,80"), std::string::npos) << t;  // 104 + 100 + 40,80
    EXPECT_NE(t.find("RUA DOIS"), std::string::npos) << t;
    // BRUNO's run without letters, the one without instalments and the one with them.
    EXPECT_EQ(mostrados, 3);
}

}  // namespace
