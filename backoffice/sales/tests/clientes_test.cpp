// The customer register and lookup without windows on a database made from
// db/: the CPF/CNPJ rule, the credit situation by days overdue, the save
// under the next code and the load back, the lookup's search kinds with the
// situation per row, its refusals by Tag and the dependants tree.
#include <backoffice/sales/clientes.h>

#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

namespace {

namespace v = backoffice::sales;
namespace pdb = platform::db;

// ValidaDocumento hands back nothing when it accepts the text and the exact message when it
// refuses, so each row compares an optional string and std::nullopt means accepted.
TEST(ValidaDocumento, TheLengthsTheEmptyAndTheCheckDigitsBySetting) {
    // The first flag lets an empty document through and the second turns on the check digits. The
    // same 111.222.333-44 therefore passes under nada and fails under valida.
    const v::RegrasDocumento nada{false, false}, valida{false, true}, semCpf{true, true};
    const std::string cpfLen = "CPF Inválido! Deve possuir 11 dígitos.";
    const std::string cnpjLen = "CNPJ Inválido! Deve possuir 14 dígitos.";
    const std::string vazio =
        "CPF/CNPJ não pode ser vazio!\rPara cadastrar em branco, altere o parâmetro no cadastro da empresa.";
    struct Caso {
        std::string texto;
        v::RegrasDocumento regras;
        std::optional<std::string> esperado;
    };
    // The digit count picks the message: 10 digits are refused as a CPF, while 12, 13 and 15 are
    // refused as a CNPJ. For 529.982.247-25 the weighted sums are 295 and 347, which leave 9 and 6
    // modulo 11, and 11 - 9 = 2 and 11 - 6 = 5 give the final 25. For 111.222.333 the sum is 90,
    // remainder 2, so the first check digit would be 9 and not 4.
    const Caso casos[] = {
        {"123.456.789-0", nada, cpfLen},                 // 10 digits
        {"123456789012", nada, cnpjLen},                 // 12
        {"1234567890123", nada, cnpjLen},                // 13
        {"123456789012345", nada, cnpjLen},              // 15
        {"111.222.333-44", nada, std::nullopt},          // wrong digits, not checked
        {"11.222.333/0001-00", nada, std::nullopt},
        {"111.222.333-44", valida, "CPF Inválido! Verifique os números digitados."},
        {"11.222.333/0001-00", valida, "CNPJ Inválido! Verifique os números digitados."},
        {"529.982.247-25", valida, std::nullopt},
        {"11.222.333/0001-81", valida, std::nullopt},
        {"   .   .   -  ", nada, vazio},                 // the empty mask
        {"", valida, vazio},
        {"   .   .   -  ", semCpf, std::nullopt},
        {"", semCpf, std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(v::ValidaDocumento(c.texto, c.regras), c.esperado);
    }
}

TEST(SituacaoCredito, ByTheDaysTheOldestOpenInstalmentIsOverdue) {
    // A fixed day keeps the result independent of the clock, as SituacaoCredito takes today as an
    // argument.
    const platform::sys::TDateTime hoje = platform::sys::EncodeDate(2026, 12, 28);
    struct Caso {
        std::optional<int> diasAtraso;
        const char* esperado;
    };
    // The limit passed below is 30 and still belongs to the milder side: 30 days late is ATRASADO
    // and 31 is NEGATIVADO. Due today or later is PENDENTE, and no due date at all is OK.
    for (const Caso& c : {Caso{std::nullopt, "OK"}, Caso{30, "ATRASADO"}, Caso{31, "NEGATIVADO"}, Caso{1, "ATRASADO"},
                          Caso{0, "PENDENTE"}, Caso{-5, "PENDENTE"}}) {
        // The -999 only labels the case without a date in a failure message; it never reaches the
        // function.
        SCOPED_TRACE(c.diasAtraso.value_or(-999));
        std::optional<platform::sys::TDateTime> venc;
        // TDateTime counts in days, so 30 gives 28/11/2026 and -5 gives a due date five days
        // ahead.
        if (c.diasAtraso) venc = hoje - *c.diasAtraso;
        EXPECT_EQ(v::SituacaoCredito(venc, hoje, 30), c.esperado);
    }
}

// GoogleTest builds a new fixture for each test, so each starts on its own database with all the
// rights restored, and the customer codes begin again at 1.
class Clientes : public ::testing::Test {
protected:
    void SetUp() override {
        // The check grants a right when its letter occurs in direitos, read at the time of the
        // call, so a test can change the rights between two saves. The callback holds this and
        // must not outlive the fixture.
        common::DefineVerificaAcesso([this](std::string_view, std::string_view t) { return direitos.find(t) != std::string::npos; });
        db::RunDemoScripts(tdb.Db(), {"demo/0050_financeiro.sql"});
        // Pessoa points each customer at class 1 and agreement 1. The lookup joins both tables, so
        // without these rows the saved customers would not be listed.
        Sql("INSERT INTO CLASSIF_CLIENTE (COD_CLA, NOME_CLA) VALUES (1, 'VAREJO')");
        Sql("INSERT INTO CONVENIO (COD_CON, NOME_CON) VALUES (1, 'PARTICULAR')");
    }
    // Replaces the callback that captured this before the fixture is destroyed.
    void TearDown() override { common::DefineVerificaAcesso({}); }
    // Commits after every statement, so that reads made in another transaction see the change.
    void Sql(const std::string& sql) {
        pdb::Query q(tdb.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    std::string Texto(const std::string& sql) { return pdb::QueryString(tdb.Db(), sql); }
    // Builds the form's values as typed text. The spaces around the name are deliberate: the tests
    // expect ANA back, which shows that the save trims it.
    common::Valores Pessoa(const std::string& nome, const std::string& cpf) {
        return {{"FJ_CLI", "F"},       {"NOME_CLI", " " + nome + " "}, {"COD_CLA", "1"},  {"COD_CON", "1"},
                {"CNPJ_CLI", cpf},     {"DOC_CLI", "12345"},          {"INSC_ESTADUAL", ""},
                {"ESTRES_CLI", "EX"},  {"ATIVO_CLI", "S"},            {"BLOQUEADO_CLI", "N"},
                {"NASCIMENTO_CLI", "  /  /    "}, {"DATACADASTRO_CLI", "28/12/2026"}, {"RENDA_CLI", "1500,5"},
                {"TIPO_CREDITO_CLI", "PR"}, {"COD_VENDEDOR", ""}, {"IMP_SALDO_PENDENTE_CLI", "N"},
                {"CONTROLAR_LIMITE", "S"}};
    }
    // Adds one instalment due diasAtraso days before the database's current date; 0 means due
    // today. With pago the payment date is filled, which takes the instalment out of the credit
    // situation.
    void Receber(int cli, int diasAtraso, bool pago = false) {
        // SEQUENCIA_CTR is fixed at 1, so the growing code is what tells the rows apart. The first
        // call uses 101, and the count runs on across tests.
        static int cod = 100;
        Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
            "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, DTPAGTO_CTR) VALUES (" +
            std::to_string(++cod) + ", 1, 1, CURRENT_DATE - 60, " + std::to_string(cli) + ", CURRENT_DATE - " +
            std::to_string(diasAtraso) + ", 10, 1, 1, 2, " + (pago ? "CURRENT_DATE" : "NULL") + ")");
    }
    std::string direitos = "IAE";
    db::testing::TempDatabase tdb;
};

TEST_F(Clientes, ANewCustomerTakesTheNextCodeAndLoadsBackAsSaved) {
    EXPECT_EQ(v::GravaCliente(tdb.Db(), true, Pessoa("ANA", "529.982.247-25")), 1);
    EXPECT_EQ(v::GravaCliente(tdb.Db(), true, Pessoa("BRUNO", "   .   .   -  ")), 2);
    const auto a = v::LeCliente(tdb.Db(), 1);
    // Stops the test here if the customer was not found, since the lines below dereference the
    // result.
    ASSERT_TRUE(a);
    EXPECT_EQ(a->at("NOME_CLI"), "ANA");
    EXPECT_EQ(a->at("CNPJ_CLI"), "529.982.247-25");
    EXPECT_EQ(a->at("ESTRES_CLI"), "EX");
    EXPECT_EQ(a->at("NOME_CLA"), "VAREJO");
    EXPECT_EQ(a->at("DATACADASTRO_CLI"), "28/12/2026");
    // The blank date mask counts as no date and loads back as empty text, not as the mask.
    EXPECT_EQ(a->at("NASCIMENTO_CLI"), "");
    EXPECT_EQ(a->at("RENDA_CLI"), "1500,5");
    // COALESCE tells NULL from an empty string: the fields left empty on the form must be stored
    // as NULL.
    EXPECT_EQ(Texto("SELECT COALESCE(INSC_ESTADUAL, '<null>') || '|' || COALESCE(COD_VENDEDOR, -1) FROM CLIENTE "
                    "WHERE COD_CLI = 1"),
              "<null>|-1");
    // The empty document is kept as the blank mask.
    EXPECT_EQ(Texto("SELECT CNPJ_CLI FROM CLIENTE WHERE COD_CLI = 2"), "   .   .   -  ");
    // The loaded map goes back whole, joined NOME_CLA included, so a save has to accept the values
    // in the form LeCliente returns them.
    auto alterado = *a;
    alterado["NOME_CLI"] = "ANA MARIA";
    alterado["COD_VENDEDOR"] = "";
    // With false the save updates the code given as the last argument and returns that same code.
    EXPECT_EQ(v::GravaCliente(tdb.Db(), false, alterado, 1), 1);
    EXPECT_EQ(Texto("SELECT NOME_CLI || '|' || ESTRES_CLI FROM CLIENTE WHERE COD_CLI = 1"), "ANA MARIA|EX");
    // The name is compared trimmed but whole: after the change ANA no longer matches, although the
    // stored name starts with it.
    EXPECT_TRUE(v::VerificaCliente(tdb.Db(), " ANA MARIA "));
    EXPECT_FALSE(v::VerificaCliente(tdb.Db(), "ANA"));
    EXPECT_TRUE(v::DocumentoCadastrado(tdb.Db(), "529.982.247-25"));
}

TEST_F(Clientes, ASaveRefusedOrFailedWritesNothingAndSaysWhy) {
    // Including needs the letter I, so with A alone the save must be refused.
    direitos = "A";
    try {
        v::GravaCliente(tdb.Db(), true, Pessoa("ANA", "529.982.247-25"));
        FAIL() << "saved without the right";
    } catch (const v::ErroGravarCliente& e) {
        EXPECT_STREQ(e.what(), common::kSemPermissao);
    }
    direitos = "I";
    auto ruim = Pessoa("ANA", "529.982.247-25");
    // Has the shape of a date but names a day that does not exist, so the save passes the right
    // and fails on the value.
    ruim["NASCIMENTO_CLI"] = "31/02/2000";
    try {
        v::GravaCliente(tdb.Db(), true, ruim);
        FAIL() << "saved a bad date";
    } catch (const v::ErroGravarCliente& e) {
        // rfind from position 0 tests only the start of the message, as the detail after the
        // prefix may vary.
        EXPECT_EQ(std::string(e.what()).rfind("Erro ao Gravar o Cliente:", 0), 0u) << e.what();
    }
    // Counts after both attempts, so neither may leave a row behind.
    EXPECT_EQ(pdb::QueryInt(tdb.Db(), "SELECT COUNT(*) FROM CLIENTE"), 0);
}

// GCC 12 takes the filters' texts of the table below for read before set (its
// inlined small-string copy): a false positive.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
TEST_F(Clientes, TheLookupFindsByEachKindWithTheSituationPerRow) {
    // The codes follow the order of these saves and the expected texts below name them, so another
    // customer must be added at the end.
    v::GravaCliente(tdb.Db(), true, Pessoa("ANA", "529.982.247-25"));     // 1: 30 days late
    v::GravaCliente(tdb.Db(), true, Pessoa("ANTONIO", "111.444.777-35"));  // 2: 31 days late
    v::GravaCliente(tdb.Db(), true, Pessoa("BEATRIZ", "11.222.333/0001-81"));  // 3: due today
    v::GravaCliente(tdb.Db(), true, Pessoa("CARLOS", "   .   .   -  "));  // 4: nothing open
    Sql("UPDATE CLIENTE SET TIPO_CREDITO_CLI = 'CH', BLOQUEADO_CLI = 'S', CIDRES_CLI = 'CAMPINAS' WHERE COD_CLI = 3");
    Sql("UPDATE CLIENTE SET ATIVO_CLI = 'N' WHERE COD_CLI = 4");
    Receber(1, 30);
    // If it counted, its 90 days would turn customer 1 from ATRASADO into NEGATIVADO.
    Receber(1, 90, true);  // paid: not counted
    Receber(2, 31);
    // The oldest open instalment decides: with 31 and 1 days late, customer 2 stays NEGATIVADO.
    Receber(2, 1);
    Receber(3, 0);
    // A customer without a class row is never listed.
    Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, COD_CLA, COD_CON, ATIVO_CLI) VALUES (9, 'ANDRE', 7, 1, 'S')");
    using T = v::TipoConsCli;
    struct Caso {
        v::FiltroConsCli f;
        std::string esperado;  // code:situation, in order
    };
    // The numbers after the text are filters in which 2 leaves everything in. In the first, 1
    // keeps the inactive customer 4; in the second, 1 keeps customer 3 and 0 drops it. The class
    // row with 0 and 0 thus loses both and leaves 1 and 2. Text that is no code, such as 3'--,
    // finds nothing and raises no error.
    const Caso casos[] = {
        {{T::Nome, "AN", 0, 2}, "1:ATRASADO 2:NEGATIVADO"},
        {{T::Codigo, "", 2, 2}, "1:ATRASADO 2:NEGATIVADO 3:PENDENTE 4:OK"},
        {{T::Codigo, "", 2, 1}, "3:PENDENTE"},
        {{T::Codigo, "3", 0, 2}, "3:PENDENTE"},
        {{T::Codigo, "3'--", 2, 2}, ""},
        {{T::Codigo, "", 1, 2}, "4:OK"},
        {{T::PalavraChave, "TON", 0, 2}, "2:NEGATIVADO"},
        {{T::Bloqueados, "", 2, 2}, "3:PENDENTE"},
        {{T::Cidade, "CAMP", 2, 2}, "3:PENDENTE"},
        {{T::CnpjCpf, "52998224725", 2, 2}, "1:ATRASADO"},
        {{T::CnpjCpf, "11.222.333/0001-81", 2, 2}, "3:PENDENTE"},
        {{T::Classificacao, "1", 0, 0}, "1:ATRASADO 2:NEGATIVADO"},
        {{T::Convenio, "2", 2, 2}, ""},
    };
    pdb::MemDataSet ds;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.f.texto + " kind " + std::to_string(static_cast<int>(c.f.tipo)));
        // The same dataset serves every case, so each search has to replace the rows of the one
        // before.
        v::PesquisaClientes(tdb.Db(), c.f, 30, platform::sys::Date(), ds);
        std::string visto;
        for (ds.First(); !ds.Eof(); ds.Next())
            visto += (visto.empty() ? "" : " ") + ds.FieldByName("COD_CLI").AsString() + ":" +
                     ds.FieldByName("CALC_SITUACAO").AsString();
        EXPECT_EQ(visto, c.esperado);
    }
    // The grid's dataset is filled as it is read: the first row at once, the rest when asked.
    v::PesquisaClientes(tdb.Db(), {T::Codigo, "", 2, 2}, 30, platform::sys::Date(), ds);
    // The order of these checks matters: RecordCount needs the total and so reads the remaining
    // rows, after which Filling is false.
    EXPECT_TRUE(ds.Filling());
    EXPECT_EQ(ds.FieldByName("CALC_SITUACAO").AsString(), "ATRASADO");
    EXPECT_EQ(ds.RecordCount(), 4u);
    EXPECT_FALSE(ds.Filling());
    ASSERT_TRUE(ds.Locate("COD_CLI", platform::db::Value(4)));
    EXPECT_EQ(ds.FieldByName("CALC_SITUACAO").AsString(), "OK");
}
#pragma GCC diagnostic pop

// The list reads only what the grid shows (its colour and the choice's code
// and name included); the choice reads the customer whole by its code, the
// listed row when it is gone since.
TEST_F(Clientes, TheListReadsWhatTheGridShowsAndTheChoiceTheWholeCustomer) {
    auto ana = Pessoa("ANA", "529.982.247-25");
    ana["NASCIMENTO_CLI"] = "05/04/1990";
    // OBS_CLI is not among the listed columns, so finding it in the choice proves that the
    // customer was read again by code.
    ana["OBS_CLI"] = "PAGA NO DIA 10";
    v::GravaCliente(tdb.Db(), true, ana);                                    // 1: 30 days late
    v::GravaCliente(tdb.Db(), true, Pessoa("BEATRIZ", "11.222.333/0001-81"));  // 2: nothing open
    v::GravaCliente(tdb.Db(), true, Pessoa("CARLOS", "   .   .   -  "));       // 3
    Sql("UPDATE CLIENTE SET CIDRES_CLI = 'CAMPINAS', TELRES_CLI = '(19)3232-0000', COD_DEPENDENTE = 1, "
        "BLOQUEADO_CLI = 'S' WHERE COD_CLI = 2");
    Receber(1, 30);
    const auto hoje = platform::sys::Date();
    v::ListaConsCli lista(tdb.Db());
    pdb::MemDataSet ds;
    lista.Pesquisa({v::TipoConsCli::Nome, "", 2, 2}, 30, hoje, ds);
    std::string campos;
    for (std::size_t i = 0; i < ds.FieldCount(); ++i) campos += (i ? " " : "") + ds.Fields(i).FieldName();
    // Compares the names in order, so adding, dropping or moving a column of the list fails here.
    EXPECT_EQ(campos, "COD_CLI TIPO_CREDITO_CLI NOME_CLI CIDRES_CLI TELRES_CLI NASCIMENTO_CLI CNPJ_CLI NOME_CON "
                      "NOME_CLA COD_DEPENDENTE BLOQUEADO_CLI ATIVO_CLI CALC_SITUACAO");
    // The whole row as a select of every column gives it.
    pdb::Transaction tr(tdb.Db(), pdb::Isolation::ReadOnlyCommitted);
    pdb::Query inteira(tdb.Db(), tr);
    inteira.SetSQL("SELECT C.*, CV.NOME_CON, CL.NOME_CLA FROM CLIENTE C INNER JOIN CONVENIO CV ON CV.COD_CON = "
                   "C.COD_CON INNER JOIN CLASSIF_CLIENTE CL ON CL.COD_CLA = C.COD_CLA WHERE C.COD_CLI = :C");
    std::string ordem;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const std::string cod = ds.FieldByName("COD_CLI").AsString();
        SCOPED_TRACE(cod);
        ordem += cod;
        const auto e = lista.Escolha(ds, 30, hoje);
        // The query is closed before it takes the next code and is opened again for each row.
        inteira.Close();
        inteira.ParamByName("C").SetAsString(cod);
        inteira.Open();
        const auto esperada = common::EscolhaAtual(inteira, "COD_CLI", "NOME_CLI");
        EXPECT_EQ(e.codigo, cod);
        EXPECT_EQ(e.nome, esperada.nome);
        // The one extra value is CALC_SITUACAO, which is computed and not a column of the select.
        EXPECT_EQ(e.linha.size(), esperada.linha.size() + 1);
        for (const auto& [coluna, valor] : esperada.linha) EXPECT_EQ(e[coluna], valor) << coluna;
        // What the grid showed must agree with the choice, with a null field given as empty text.
        for (std::size_t i = 0; i < ds.FieldCount(); ++i) {
            const auto& f = ds.Fields(i);
            EXPECT_EQ(e[f.FieldName()], f.IsNull() ? std::string() : f.AsString()) << f.FieldName();
        }
    }
    inteira.Close();
    tr.Commit();
    // Also proves that the loop ran for all three customers; an empty list would have passed the
    // checks inside it.
    EXPECT_EQ(ordem, "123");
    ASSERT_TRUE(ds.Locate("COD_CLI", pdb::Value(1)));
    const auto a = lista.Escolha(ds, 30, hoje);
    EXPECT_EQ(a["OBS_CLI"], "PAGA NO DIA 10");
    EXPECT_EQ(a["CALC_SITUACAO"], "ATRASADO");
    EXPECT_EQ(a["NOME_CLA"], "VAREJO");
    // Gone since it was listed: the listed row is handed over.
    Sql("DELETE FROM CLIENTE WHERE COD_CLI = 3");
    ASSERT_TRUE(ds.Locate("COD_CLI", pdb::Value(3)));
    const auto c = lista.Escolha(ds, 30, hoje);
    EXPECT_EQ(c.codigo, "3");
    EXPECT_EQ(c.nome, "CARLOS");
    // The size of the listed row, not of the whole customer, shows which of the two was handed
    // over.
    EXPECT_EQ(c.linha.size(), ds.FieldCount());
    // A second search of the same kind reuses the kept statement and sees the change.
    lista.Pesquisa({v::TipoConsCli::Nome, "", 2, 2}, 30, hoje, ds);
    EXPECT_EQ(ds.RecordCount(), 2u);
    pdb::MemDataSet outra;
    lista.Pesquisa({v::TipoConsCli::Nome, "", 2, 2}, 30, hoje, outra);  // while the first still reads: its own statement
    EXPECT_EQ(outra.RecordCount(), 2u);
    EXPECT_EQ(ds.RecordCount(), 2u);
}

TEST(ConsCli, TheChoiceRulesByTag) {
    // The trailing space in the blocked flag is deliberate: the rule has to recognise S in a
    // padded value.
    common::Escolha bloqueado{"3", "BEATRIZ", {{"BLOQUEADO_CLI", "S "}, {"TIPO_CREDITO_CLI", "PR"}}};
    common::Escolha cheque{"4", "CARLOS", {{"BLOQUEADO_CLI", "N"}, {"TIPO_CREDITO_CLI", "PC"}}};
    EXPECT_EQ(v::RegraConsCli(10, bloqueado)->mensagem, "Cliente Bloqueado");
    // The block depends on the Tag: the customer refused under 10 is accepted under 7.
    EXPECT_FALSE(v::RegraConsCli(7, bloqueado));
    EXPECT_EQ(v::NomeComTipoCredito(bloqueado), "BEATRIZ - PR");
    // These Tags look at the credit type, so PR is refused with the cheque message even though the
    // customer is also blocked, and PC passes.
    for (int tag : {1, 40}) {
        EXPECT_EQ(v::RegraConsCli(tag, bloqueado)->mensagem, "Cliente não tem como tipo de crédito CHEQUE/TODOS");
        EXPECT_FALSE(v::RegraConsCli(tag, cheque));
    }
    // A Tag the lookup does not serve hands nothing back and keeps it open.
    const auto e = common::Entregar(v::ConsCli(), 20, cheque, v::RegraConsCli);
    EXPECT_FALSE(e.entregue);
    EXPECT_FALSE(e.fecha);
}

TEST_F(Clientes, TheDependantsTreeOfAHolderAndOfADependant) {
    // The holder is saved first to take code 1, which the dependants carry in COD_DEPENDENTE;
    // FILHO and FILHA become 2 and 3.
    v::GravaCliente(tdb.Db(), true, Pessoa("TITULAR", "529.982.247-25"));
    for (const char* n : {"FILHO", "FILHA"}) {
        auto d = Pessoa(n, "   .   .   -  ");
        d["COD_DEPENDENTE"] = "1";
        d["NOME_DEPENDENTE"] = "TITULAR";
        d["GRAU_PARENTESCO"] = "FILHO(A)";
        v::GravaCliente(tdb.Db(), true, d);
    }
    const auto t = v::ArvoreDependentes(tdb.Db(), 1, false);
    // One title line and two dependants; the check stops the test before the indexes below could
    // run past the end.
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].texto, "Lista de clientes dependentes");
    EXPECT_EQ(t[1].texto, "2 - FILHO      -> FILHO(A)");
    EXPECT_EQ(t[2].nivel, 1);
    // The code is read back from the line's own text, and the title, having none, gives no value.
    EXPECT_EQ(v::CodigoDaLinha(t[2].texto), 3);
    EXPECT_FALSE(v::CodigoDaLinha(t[0].texto));
    // The last argument tells whether the customer is a dependant. Customer 3 is one too, but with
    // false it gets the message about having no dependants. Code 0 gives no lines at all.
    EXPECT_EQ(v::ArvoreDependentes(tdb.Db(), 2, true)[0].texto, "INFORMAÇÃO : Cliente pertence a um grupo de dependentes");
    EXPECT_EQ(v::ArvoreDependentes(tdb.Db(), 3, false)[0].texto, "INFORMAÇÃO : Cliente não possui dependentes");
    EXPECT_TRUE(v::ArvoreDependentes(tdb.Db(), 0, false).empty());
}

}  // namespace

namespace {

// The country lookup finds by the start of the name in both text kinds and
// by the start of the code's digits; it keeps no kind between openings.
TEST(ConsPais, EveryKindFindsByTheStart) {
    db::testing::TempDatabase tdb;
    const auto d = v::ConsPais();
    EXPECT_TRUE(d.ini.empty());
    // Kinds 0 and 1 search the name and 2 the code, with spaces around the text ignored. The
    // vectors are compared in order, so the alphabetical sequence is checked as well.
    const struct {
        int tipo;
        const char* texto;
        std::vector<std::string> achados;
    } casos[] = {
        {0, "AI", {}},  // ends PARAGUAI and URUGUAI only
        {0, "PAR", {"PARAGUAI"}},
        {1, "ES", {"ESPANHA", "ESTADOS UNIDOS"}},
        {2, "58", {"PARAGUAI", "PERU"}},  // not BRASIL's 1058
        {2, "1", {"BRASIL", "CHILE", "COLOMBIA"}},
        {2, " 1058 ", {"BRASIL"}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::to_string(k.tipo) + " " + k.texto);
        pdb::Query q(tdb.Db());
        common::Pesquisa(d, q, k.tipo, k.texto);
        std::vector<std::string> nomes;
        for (q.First(); !q.Eof(); q.Next()) nomes.push_back(q.FieldByName("DESCRICAO").AsString());
        EXPECT_EQ(nomes, k.achados);
    }
}

}  // namespace
