// Invoices on a database made from db/: the invoice of a movement in one
// transaction (taxes, totals from the items, book record, instalments tied
// to the note), the billing split, the exits-book balance, the stock check
// of other exits and the consult's refusal of an invoiced movement.
#include <backoffice/purchases/livro.h>
#include <backoffice/purchases/notas_fiscais.h>

#include <db/testing/temp_database.h>
#include <platform/db/query.h>

#include <gtest/gtest.h>

namespace {

namespace bp = backoffice::purchases;
using platform::sys::Currency;
using platform::sys::EncodeDate;

// Money texts here use a comma for the decimals, as in "66,67", while numbers inside the SQL
// strings use a point, as in 0.003. Keep the two apart when adding a case.
Currency C(const char* s) { return Currency::FromString(s); }

// The test framework builds a new fixture object for every test, so each test has its own database
// and SetUp fills it again. That is why tests can count whole tables without a filter and expect
// the first note to be number 1.
class Notas : public ::testing::Test {
public:
    // These rows are the common starting point: one exit movement of 100.00 for customer 1, with
    // one item. PARAMETROS is only updated, so its row for company 1 must already come with the
    // database. Tests change single columns afterwards instead of inserting a second set.
    void SetUp() override {
        Sql("UPDATE PARAMETROS SET CODIFICACAO_FISCAL = '01', SERIE_NF = '1', SAIDAS_ESTOQUE_NEGATIVO = 'N', "
            "INCLUIR_FRETE_PRIMEIRA_PARCELA = 'N' WHERE COD_EMP = 1");
        Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO, DESTACA_ICMS) VALUES (5102, 'VENDA', 'S')");
        Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO, DESTACA_ICMS) VALUES (5949, 'OUTRA', 'N')");
        Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP) "
            "VALUES (1, 'TRIBUTADO 18', 'N', 18, 'TRI')");
        // A company keeps its state registration in its registration column, as the register writes it.
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, FJ_CLI, CNPJ_CLI, DOC_CLI, INSC_ESTADUAL, ESTRES_CLI) "
            "VALUES (1, 'CLIENTE SP', 'J', '11.222.333/0001-81', '', '110.042.490.114', 'SP')");
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, FJ_CLI, CNPJ_CLI, DOC_CLI, ESTRES_CLI) "
            "VALUES (2, 'PESSOA RJ', 'F', '123.456.789-09', '', 'RJ')");
        Sql("INSERT INTO PRODUTO (COD_PRO, NOME_PRO, UNIDADE_SAIDA_PRO, CONTROLA_ESTOQUE_PRO) "
            "VALUES (10, 'PRODUTO', 'UN', 'S')");
        // Three instalments without a down payment, the first after 30 days and the others 30 days
        // apart. A note of 100.00 issued on 1 March gives 33.34, 33.33 and 33.33, the first due on
        // 31 March.
        Sql("INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, DIASENTREPARC_TPV, "
            "POSSUI_ENTRADA, PERC_ENTRADA, CODIGO_CLASSIFICACAO) VALUES (1, 'TRES VEZES', 3, 30, 30, 'N', 0, 1)");
        Sql("INSERT INTO OUTRAS_SAIDAS (COD_OUTRA, DATA_OUTRA, COD_ES, COD_CLI, COD_EMP, CANCELADA, TOTAL_OUTRA) "
            "VALUES (1, '2026-03-01', 1, 1, 1, 0, 100)");
        // The item carries both a rate of 18 and a REDUCAO_ICMS of 12, so tests can tell which one
        // decides the tax: 12.00 of ICMS on 100.00, and a base of 12 / 0.18 = 66.67. Tests that
        // want the full 18 % set REDUCAO_ICMS to 0 first.
        Sql("INSERT INTO ITENS_OUTRAS_SAIDAS (COD_OUTRA, ORDEM, COD_PRO, COD_EMP, QUANT_ITEM, VALOR_ITEM, CFOP, "
            "CODIGO_LOCAL_ESTOQUE, COD_GRP, CST, ALIQ_ICMS, REDUCAO_ICMS, IPI) "
            "VALUES (1, 1, 10, 1, 1, 100, 5102, 1, 1, '020', 18, 12, 0)");
    }
    // Reads the first column of the first row as an integer, so it serves for keys, numbers and
    // CFOPs as well as for counts. The value is taken before Close, and the default transaction is
    // committed so that a check does not leave it open for the next call.
    int Conta(const std::string& sql) {
        platform::db::Query q(tdb.Db());
        q.SetSQL(sql);
        q.Open();
        const int n = q.Fields(0).AsInteger();
        q.Close();
        tdb.Db().DefaultTransaction().Commit();
        return n;
    }
    // Works as Conta does, but returns the column as Currency, so amounts are compared exactly and
    // not as floating point.
    Currency Valor(const std::string& sql) {
        platform::db::Query q(tdb.Db());
        q.SetSQL(sql);
        q.Open();
        const Currency v = q.Fields(0).AsCurrency();
        q.Close();
        tdb.Db().DefaultTransaction().Commit();
        return v;
    }
    // Commits after each statement. The data a test prepares is therefore in place before the
    // service starts, and a rollback inside the service cannot take it away.
    void Sql(const std::string& sql) {
        platform::db::Query q(tdb.Db());
        q.SetSQL(sql);
        q.ExecSQL();
        tdb.Db().DefaultTransaction().Commit();
    }
    // Input for invoicing movement 1. The items are read from the database at the moment of the
    // call, so a test that changes ITENS_OUTRAS_SAIDAS must do so before calling this. The total
    // is fixed at 100.00 and does not follow such a change.
    bp::DadosMovimento Saida() {
        bp::DadosMovimento d;
        d.origem = bp::OrigemNota::OutraSaida;
        d.codEmp = 1;
        d.codParte = 1;
        d.codMovimento = 1;
        d.emissao = d.saida = EncodeDate(2026, 3, 1);
        d.horaSaida = platform::sys::EncodeTime(10, 30, 0);
        // One character, not empty: a blank here is refused with "Digite o código da
        // transportadora".
        d.codTransp.assign(1, '1');
        d.totalMovimento = C("100");
        // This value decides how the book line is taxed. With 1 the line carries the ICMS, 12.00
        // for the seeded item; the test that sets 0 expects a base of 100.00 and no ICMS.
        d.tipoEmp = 1;
        d.itens = bp::ItensOutroMovimento(tdb.Db(), bp::OrigemNota::OutraSaida, 1);
        return d;
    }
public:
    db::testing::TempDatabase tdb;
    platform::db::Database& tdbDb() { return tdb.Db(); }
    void Exec(const std::string& sql) { Sql(sql); }
};

// Follows one invoice through every table it touches: item, note, movement and book record. The
// expected amounts all come from the single seeded item of 100.00.
TEST_F(Notas, OutraSaidaViraNotaComImpostosTotaisELivro) {
    auto nota = bp::GeraNotaMovimento(tdb.Db(), Saida());
    EXPECT_GT(nota.codNf, 0);
    EXPECT_EQ(nota.numero, 1);
    // Customer 1 is in SP, which counts as inside the state for company 1; customer 2, in RJ,
    // gives false in a later test.
    EXPECT_TRUE(nota.dentroEstado);
    const auto n = std::to_string(nota.codNf);
    // REDUCAO_ICMS 12 read as the effective rate: ICMS 12, base 66.6667 stored as 66.67.
    EXPECT_EQ(Valor("SELECT VALOR_ICMS FROM ITENS_NOTA_FISCAL WHERE COD_NF = " + n), C("12"));
    EXPECT_EQ(Valor("SELECT BASE_CALCULO FROM ITENS_NOTA_FISCAL WHERE COD_NF = " + n), C("66,67"));
    EXPECT_EQ(Valor("SELECT VALOR_ICMS_NF FROM NOTA_FISCAL WHERE COD_NF = " + n), C("12"));
    EXPECT_EQ(Valor("SELECT VALOR_TOTAL_NF FROM NOTA_FISCAL WHERE COD_NF = " + n), C("100"));
    // The link is kept on both sides. The note holds the movement's code here, and the movement
    // holds the note's key and its number, checked further down.
    EXPECT_EQ(Conta("SELECT CODIGO_OUTRA_SAIDA FROM NOTA_FISCAL WHERE COD_NF = " + n), 1);
    // The data form's notes are a final consumer's, as it taxes them (its customer kind "F").
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM NOTA_FISCAL WHERE TIPO_CLIENTE = 'F' AND COD_NF = " + n), 1);
    EXPECT_EQ(Conta("SELECT COD_NF FROM OUTRAS_SAIDAS WHERE COD_OUTRA = 1"), nota.codNf);
    EXPECT_EQ(Conta("SELECT NUMERO_NOTA_FISCAL FROM OUTRAS_SAIDAS WHERE COD_OUTRA = 1"), 1);
    // An ASSERT, because the queries on the book lines are built from this key and would mean
    // nothing without a record.
    ASSERT_GT(nota.codRegistro, 0);
    const auto r = std::to_string(nota.codRegistro);
    // The book stores the documents as digits only: '11.222.333/0001-81' becomes '11222333000181',
    // and the registration loses its points too. The series is the SERIE_NF set in PARAMETROS, and
    // CODIGO_SAIDA holds the note's key, not its number.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_SAIDA = " + n +
                    " AND CNPJ = '11222333000181' AND INSCRICAO = '110042490114' AND SERIE_NOTA = '1'"),
              1);
    EXPECT_EQ(Valor("SELECT VALOR_TOTAL FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE CODIGO = " + r), C("100"));
    EXPECT_EQ(Valor("SELECT VALOR_ICMS FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE CODIGO = " + r), C("12"));
    EXPECT_TRUE(bp::RegistroEquilibrado(tdb.Db(), nota.codRegistro));
    // The invoiced movement is no longer handed to its form.
    EXPECT_THROW(bp::ConfereMovimentoSemNota(tdb.Db(), bp::OrigemNota::OutraSaida, 1), bp::ErroNota);
    // A second invoice takes the next number.
    EXPECT_EQ(bp::GeraNotaMovimento(tdb.Db(), Saida()).numero, 2);
}

// A movement whose total is not its items' values at the stored unit prices (3 000 units at
// 0,003 the unit are 9,00, the movement says 10,00): the book record carries the note's
// total, its lines' sum, so the register that shows it can be closed.
TEST_F(Notas, LivroDaNotaLevaOTotalDosItensEFechaEquilibrado) {
    // Must run before Saida(), which reads the items. Otherwise the note would be made from the
    // old item of 1 unit at 100.00.
    Sql("UPDATE ITENS_OUTRAS_SAIDAS SET QUANT_ITEM = 3000, VALOR_ITEM = 0.003, REDUCAO_ICMS = 0 WHERE COD_OUTRA = 1");
    auto d = Saida();
    d.totalMovimento = C("10");
    const auto nota = bp::GeraNotaMovimento(tdb.Db(), d);
    const auto n = std::to_string(nota.codNf), r = std::to_string(nota.codRegistro);
    EXPECT_EQ(Valor("SELECT VALOR_TOTAL_NF FROM NOTA_FISCAL WHERE COD_NF = " + n), C("9"));
    EXPECT_EQ(Valor("SELECT VALOR_TOTAL FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO = " + r), C("9"));
    EXPECT_TRUE(bp::RegistroEquilibrado(tdb.Db(), nota.codRegistro));
    // Had the header taken the movement's 10.00, its only line of 9.00 would not add up to it and
    // this check would throw.
    EXPECT_NO_THROW(bp::ConfereFechamentoRegistro(tdb.Db(), nota.codRegistro));
}

// Customer 2 is a person from another state without a state registration. The book then shows
// 'ISENTO' as the registration, the customer's own UF and the personal document without
// punctuation. The type of company is changed in the same test, which accounts for the two amounts
// at the end.
TEST_F(Notas, RegimeSemLucroRealLancaBaseSemIcmsEPessoaIsenta) {
    // The movement's customer is changed together with codParte below, so the stored movement and
    // the input name the same party.
    Sql("UPDATE OUTRAS_SAIDAS SET COD_CLI = 2");
    auto d = Saida();
    d.codParte = 2;
    d.tipoEmp = 0;
    auto nota = bp::GeraNotaMovimento(tdb.Db(), d);
    EXPECT_FALSE(nota.dentroEstado);
    const auto r = std::to_string(nota.codRegistro);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO = " + r +
                    " AND INSCRICAO = 'ISENTO' AND UF = 'RJ' AND CNPJ = '12345678909'"),
              1);
    EXPECT_EQ(Valor("SELECT BASE_CALCULO FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE CODIGO = " + r), C("100"));
    EXPECT_EQ(Valor("SELECT VALOR_ICMS FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE CODIGO = " + r), Currency());
}

// The book step fails after valid input has been accepted, so the test shows that the invoice is
// undone as a whole: no note, no items, and no COD_NF left on the movement. A movement still
// marked with a lost note would be refused by its form.
TEST_F(Notas, FalhaNoLivroNaoDeixaNota) {
    // A document longer than the book's CNPJ column fails the book step.
    Sql("UPDATE CLIENTE SET CNPJ_CLI = '123456789012345' WHERE COD_CLI = 1");
    // Caught by hand instead of with EXPECT_THROW because the message is part of what is tested.
    try {
        bp::GeraNotaMovimento(tdb.Db(), Saida());
        // FAIL leaves the test at once, so the counts below are not read after an invoice that
        // wrongly succeeded. The loops in other tests use ADD_FAILURE, which records the failure
        // and goes on to the next case.
        FAIL() << "no failure";
    } catch (const bp::ErroNota& e) {
        EXPECT_STREQ(e.what(), "Erro ao gravar na tabela registro_livro_saídas");
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM NOTA_FISCAL"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ITENS_NOTA_FISCAL"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM OUTRAS_SAIDAS WHERE COD_NF IS NOT NULL"), 0);
}

// Each case breaks one rule of an otherwise valid input and names the message expected for it. A
// new rule needs only a new row in the table.
TEST_F(Notas, RecusasAntesDeGravar) {
    struct Caso {
        const char* mensagem;
        // Takes the input by reference, since its job is to spoil it in place.
        std::function<void(bp::DadosMovimento&)> muda;
    };
    const Caso casos[] = {
        {"Digite o código da transportadora", [](auto& d) { d.codTransp.assign(1, ' '); }},
        {"Data da saída não pode ser menor que data da emissão",
         [](auto& d) { d.saida = EncodeDate(2026, 2, 28); }},
        {"Nenhum Item Lançado", [](auto& d) { d.itens.clear(); }},
    };
    for (const auto& c : casos) {
        // A fresh input for every turn, so the fault of one case does not carry over and hide the
        // message of the next.
        auto d = Saida();
        c.muda(d);
        try {
            bp::GeraNotaMovimento(tdb.Db(), d);
            ADD_FAILURE() << c.mensagem;
        } catch (const bp::ErroNota& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
    // Checked once after the loop: none of the refused inputs left a note behind.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM NOTA_FISCAL"), 0);
}

// Only the origin, the movement's code and the payment type differ from Saida(); the items are
// still those of the exit movement, which is enough for a total of 100.00 to split.
TEST_F(Notas, VendaGeraParcelasLigadasANota) {
    // The sale must exist, because invoicing writes the note's key back into VENDAS.
    Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CLI) VALUES (7, 1, 1)");
    auto d = Saida();
    d.origem = bp::OrigemNota::Venda;
    d.codMovimento = 7;
    d.codTpv = 1;
    auto nota = bp::GeraNotaMovimento(tdb.Db(), d);
    const auto n = std::to_string(nota.codNf);
    EXPECT_EQ(Conta("SELECT COD_NF FROM VENDAS WHERE COD_VEN = 7"), nota.codNf);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM NOTA_FISCAL WHERE TIPO_CLIENTE = 'F' AND COD_NF = " + n), 1);
    // With no down payment the stored instalments are numbered 2 to 4. 100.00 / 3 leaves one cent
    // over, and it goes to the first: 33.34 + 33.33 + 33.33 = 100.00.
    EXPECT_EQ(Valor("SELECT VALOR FROM FATURAS_NOTAS_FISCAIS WHERE PARCELA = 2 AND COD_NF = " + n), C("33,34"));
    EXPECT_EQ(Valor("SELECT VALOR FROM FATURAS_NOTAS_FISCAIS WHERE PARCELA = 4 AND COD_NF = " + n), C("33,33"));
    // Each instalment also has a receivable, tied to the note by COD_NF and by a document text
    // made of 'NF ' and the note's key.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_NF = " + n + " AND NUMDOCUMENTO_CTR = 'NF " + n +
                    "'"),
              3);
    // Another invoice's receivables stay when this one's billing is redone.
    Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
        "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, NUMDOCUMENTO_CTR, COD_NF) "
        "VALUES (9000, 1, 1, '2026-03-01', 1, '2026-04-01', 50, 1, 2, 1, 'NF 999', 999)");
    // Billing the same note again replaces its instalments: there are still 3 receivables
    // afterwards, not 6.
    auto parcelas = bp::GeraFaturaNota(tdb.Db(), nota.codNf, 1, 1);
    ASSERT_EQ(parcelas.size(), 3u);
    // 30 days after the issue date of 1 March 2026.
    EXPECT_EQ(parcelas[0].vencimento, EncodeDate(2026, 3, 31));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_NF = " + n), 3);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_NF = 999"), 1);
}

// Covers three rules of the split on one note, in order: freight charged wholly to the first
// instalment, no receivables for a note of an entry, and refusal of a zero total. Each part starts
// from the rows the one before it left.
TEST_F(Notas, FaturaComFreteNaPrimeiraESemReceberParaEntradas) {
    auto nota = bp::GeraNotaMovimento(tdb.Db(), Saida());
    const auto n = std::to_string(nota.codNf);
    Sql("UPDATE PARAMETROS SET INCLUIR_FRETE_PRIMEIRA_PARCELA = 'S'");
    Sql("UPDATE TIPO_VENDA SET QTDPARCELAS_TPV = 2");
    // The values are written straight into the note and its item stays at 100.00, since the split
    // works from the stored total. The freight is taken out before dividing: (1050 - 50) / 2 = 500
    // each, then 50 is added to the first, giving 550 and 500.
    Sql("UPDATE NOTA_FISCAL SET COD_TPV = 1, VALOR_TOTAL_NF = 1050, VALOR_FRETE_NF = 50 WHERE COD_NF = " + n);
    auto p = bp::GeraFaturaNota(tdb.Db(), nota.codNf, 1, 1);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].valor, C("550"));
    EXPECT_EQ(p[1].valor, C("500"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_NF = " + n), 2);

    // As a note of type 5 with a supplier, it keeps its two instalments, but the receivables made
    // by the previous call are removed and no new ones are written.
    Sql("UPDATE NOTA_FISCAL SET TIPO_NOTA_FISCAL = 5, COD_FOR = 1 WHERE COD_NF = " + n);
    bp::GeraFaturaNota(tdb.Db(), nota.codNf, 1, 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FATURAS_NOTAS_FISCAIS WHERE COD_NF = " + n), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_NF = " + n), 0);

    // The refusal must come without losing what was there: the two instalments of the last good
    // billing remain.
    Sql("UPDATE NOTA_FISCAL SET VALOR_TOTAL_NF = 0 WHERE COD_NF = " + n);
    EXPECT_THROW(bp::GeraFaturaNota(tdb.Db(), nota.codNf, 1, 1), bp::ErroNota);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM FATURAS_NOTAS_FISCAIS WHERE COD_NF = " + n), 2);
}

// Moves one record from unbalanced to balanced: a total of 1000.00 against a line of 600.00, then
// a second line of 400.00. Closing a record and starting a new one make the same check but have
// their own messages, which differ only in capitals, and EXPECT_STREQ tells capitals apart.
TEST_F(Notas, LivroSoFechaQuandoAsLinhasSomamOTotal) {
    Sql("INSERT INTO REGISTRO_LIVRO_SAIDAS (CODIGO, VALOR_TOTAL, CODIGO_EMPRESA) VALUES (50, 1000, 1)");
    Sql("INSERT INTO ITENS_REGISTRO_LIVRO_SAIDAS (CODIGO, ORDEM, CFOP, VALOR_TOTAL) VALUES (50, 1, 5102, 600)");
    EXPECT_FALSE(bp::RegistroEquilibrado(tdb.Db(), 50));
    try {
        bp::ConfereFechamentoRegistro(tdb.Db(), 50);
        ADD_FAILURE();
    } catch (const bp::ErroNota& e) {
        EXPECT_STREQ(e.what(), "Verifique os valores digitados");
    }
    try {
        bp::ConfereNovoRegistro(tdb.Db(), 50);
        ADD_FAILURE();
    } catch (const bp::ErroNota& e) {
        EXPECT_STREQ(e.what(), "Verifique os Valores Digitados");
    }
    Sql("INSERT INTO ITENS_REGISTRO_LIVRO_SAIDAS (CODIGO, ORDEM, CFOP, VALOR_TOTAL) VALUES (50, 2, 5102, 400)");
    EXPECT_NO_THROW(bp::ConfereFechamentoRegistro(tdb.Db(), 50));
    EXPECT_NO_THROW(bp::ConfereNovoRegistro(tdb.Db(), 50));
    // Only the header is deleted here, yet its lines are expected to be gone as well.
    Sql("DELETE FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO = 50");
    // A code without a record counts as balanced, so a deleted record does not block the form.
    EXPECT_TRUE(bp::RegistroEquilibrado(tdb.Db(), 50));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE CODIGO = 50"), 0);
}

// Goes through the limits of the stock check with 5 units in stock. Taking 6 would leave -1 and is
// refused, taking 5 leaves exactly 0 and is allowed, and once the parameter permits negative stock
// 2 more bring it to -2.
TEST_F(Notas, OutraSaidaAlemDoEstoque) {
    // Product, company and location must match those of the line below, as the stock is kept by
    // all three.
    Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (10, 1, 1, 5)");
    bp::LinhaOutraSaida l;
    l.codOutra = 1;
    l.codPro = 10;
    l.codEmp = 1;
    l.local = 1;
    l.quant = C("6");
    l.valor = C("10");
    try {
        bp::IncluiItemOutraSaida(tdb.Db(), l);
        ADD_FAILURE();
    } catch (const bp::ErroNota& e) {
        EXPECT_STREQ(e.what(), "Produto com estoque negativo");
    }
    // The refused line was not stored; the one counted is the seeded item.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ITENS_OUTRAS_SAIDAS"), 1);
    l.quant = C("5");  // to exactly zero
    // The result is the line's ORDEM within the movement. The seeded item holds 1, so the accepted
    // lines get 2 and 3, and the refused one used up no number.
    EXPECT_EQ(bp::IncluiItemOutraSaida(tdb.Db(), l), 2);
    EXPECT_EQ(Valor("SELECT ESTOQUE FROM ESTOQUE WHERE COD_PRO = 10"), Currency());
    Sql("UPDATE PARAMETROS SET SAIDAS_ESTOQUE_NEGATIVO = 'S'");
    l.quant = C("2");
    EXPECT_EQ(bp::IncluiItemOutraSaida(tdb.Db(), l), 3);
    EXPECT_EQ(Valor("SELECT ESTOQUE FROM ESTOQUE WHERE COD_PRO = 10"), C("-2"));
}

// A manual note of two groups (5102 at 18 % of 100.00, at 12 % of 50.00).
int NotaManual(Notas& f, int tipo) {
    // Starts from a normal invoice, which already has the 5102 item of 100.00 at 18 %, and then
    // turns it into the note wanted.
    auto nota = bp::GeraNotaMovimento(f.tdbDb(), f.Saida());
    const auto n = std::to_string(nota.codNf);
    // Invoicing has already written a book record. Without this delete, finalising would find it
    // and ask whether to replace it, instead of writing the first one.
    f.Exec("DELETE FROM REGISTRO_LIVRO_SAIDAS");
    f.Exec("UPDATE NOTA_FISCAL SET TIPO_NOTA_FISCAL = " + std::to_string(tipo) + " WHERE COD_NF = " + n);
    // With the seeded 12 left in place the first item would be taxed at 12 % and not at its rate
    // of 18. With 0, the two items give 18.00 + 6.00 = 24.00 of ICMS.
    f.Exec("UPDATE ITENS_NOTA_FISCAL SET REDUCAO_ICMS = 0 WHERE COD_NF = " + n);
    f.Exec("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_GRP, COD_CFO, QUANT, UNIT, ALIQ, "
           "REDUCAO_ICMS, SUB_TRIBUTARIA) VALUES (" + n + ", 2, 1, 10, 1, 5102, 1, 50, 12, 0, 'N')");
    return nota.codNf;
}

// Freight of 15.00 is shared by item value, 100 : 50, so the items get 10.00 and 5.00. The note's
// total becomes 150 + 15 = 165.00 and its ICMS 110 x 18 % + 55 x 12 % = 19.80 + 6.60 = 26.40.
TEST_F(Notas, FinalizarGravaTotaisELivroComFreteUmRegistroPorNota) {
    Sql("UPDATE PARAMETROS SET GERAR_SINTEGRA = 'S'");
    const int codNf = NotaManual(*this, 0);
    const auto n = std::to_string(codNf);
    bp::DadosFinalizacao f;
    f.frete = C("15");
    // The callback answers whether an existing book record may be replaced. NotaManual left none,
    // so the "no" given here does not keep the record from being written.
    auto r = bp::FinalizaNota(tdb.Db(), codNf, 1, f, [] { return false; });
    EXPECT_EQ(r.totais.totalNota, C("165"));
    EXPECT_EQ(Valor("SELECT VALOR_TOTAL_NF FROM NOTA_FISCAL WHERE COD_NF = " + n), C("165"));
    // Each item's freight share is in its ICMS base: 110 at 18 % and 55 at 12 %.
    EXPECT_EQ(Valor("SELECT BASE_CALCULO_ICMS_NF FROM NOTA_FISCAL WHERE COD_NF = " + n), C("165"));
    EXPECT_EQ(Valor("SELECT VALOR_ICMS_NF FROM NOTA_FISCAL WHERE COD_NF = " + n), C("26,4"));
    EXPECT_EQ(Valor("SELECT FRETE FROM ITENS_NOTA_FISCAL WHERE ORDEM = 1 AND COD_NF = " + n), C("10"));
    // An empty volumes quantity is stored as 1; a typed 0 stays 0.
    EXPECT_EQ(Conta("SELECT QUANTIDADE_NF FROM NOTA_FISCAL WHERE COD_NF = " + n), 1);
    const auto reg = std::to_string(r.codRegistro);
    // The book has one line for each rate, even under the same CFOP, and each line includes its
    // item's share of the freight.
    EXPECT_EQ(Valor("SELECT VALOR_TOTAL FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE ALIQUOTA = 18 AND CODIGO = " + reg),
              C("110"));
    EXPECT_EQ(Valor("SELECT VALOR_TOTAL FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE ALIQUOTA = 12 AND CODIGO = " + reg),
              C("55"));
    // Finalising again: "No" keeps the record, "Yes" replaces it; never two.
    f.quantidadeVolumes = 0;
    auto mantido = bp::FinalizaNota(tdb.Db(), codNf, 1, f, [] { return false; });
    EXPECT_EQ(Conta("SELECT QUANTIDADE_NF FROM NOTA_FISCAL WHERE COD_NF = " + n), 0);
    // When the answer is "no", the result says that a record was already there and returns its
    // key, not a new one.
    EXPECT_TRUE(mantido.registroExistente);
    EXPECT_EQ(mantido.codRegistro, r.codRegistro);
    auto refeito = bp::FinalizaNota(tdb.Db(), codNf, 1, f, [] { return true; });
    EXPECT_NE(refeito.codRegistro, r.codRegistro);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_SAIDA = " + n), 1);
    // Counted over the whole table, so it also shows that the lines of the replaced record went
    // away with it.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ITENS_REGISTRO_LIVRO_SAIDAS"), 2);

    // A stored access key marks the note as already sent, and from then on finalising it is
    // refused. No callback is passed, as the refusal does not depend on an answer.
    Sql("UPDATE NOTA_FISCAL SET CHAVE_ACESSO_NFE = '35260311222333000181550010000000011000000011' WHERE COD_NF = " + n);
    try {
        bp::FinalizaNota(tdb.Db(), codNf, 1, f, {});
        ADD_FAILURE();
    } catch (const bp::ErroNota& e) {
        EXPECT_STREQ(e.what(), "NF-e ja foi enviada não pode ser alterada!");
    }
}

// Under a CFOP of the Simples a CSOSN 102 item declares no ICMS in its NF-e: the stored
// item, the note's totals and its book line carry none, the value in
// "outras"; the item keeps its rate, so a CSOSN 900 item has its ICMS again.
TEST_F(Notas, FinalizarSemIcmsQueANFeNaoDeclara) {
    Sql("UPDATE PARAMETROS SET GERAR_SINTEGRA = 'S'");
    const int codNf = NotaManual(*this, 0);
    const auto n = std::to_string(codNf);
    Sql("UPDATE CFOP SET USA_CSOSN = 'S' WHERE COD_CFO = 5102");
    Sql("UPDATE PRODUTO SET CSOSN = '102' WHERE COD_PRO = 10");
    // Empty finishing data means no freight, so the note stays at 150.00. The callback says "yes"
    // because the same note is finalised a second time below and its record must then be replaced.
    auto r = bp::FinalizaNota(tdb.Db(), codNf, 1, {}, [] { return true; });
    EXPECT_EQ(Valor("SELECT SUM(VALOR_ICMS) FROM ITENS_NOTA_FISCAL WHERE COD_NF = " + n), Currency());
    EXPECT_EQ(Valor("SELECT SUM(BASE_CALCULO) FROM ITENS_NOTA_FISCAL WHERE COD_NF = " + n), Currency());
    EXPECT_EQ(Valor("SELECT VALOR_ICMS_NF FROM NOTA_FISCAL WHERE COD_NF = " + n), Currency());
    EXPECT_EQ(Valor("SELECT BASE_CALCULO_ICMS_NF FROM NOTA_FISCAL WHERE COD_NF = " + n), Currency());
    EXPECT_EQ(r.totais.valorIcms, Currency());
    const auto reg = std::to_string(r.codRegistro);
    EXPECT_EQ(Valor("SELECT SUM(VALOR_ICMS) FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE CODIGO = " + reg), Currency());
    // The highest rate being zero shows that no line of the record kept a rate.
    EXPECT_EQ(Valor("SELECT MAX(ALIQUOTA) FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE CODIGO = " + reg), Currency());
    // With no ICMS declared, the whole value of the lines moves to OUTRAS, so the two sums must be
    // equal.
    EXPECT_EQ(Valor("SELECT SUM(OUTRAS) FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE CODIGO = " + reg),
              Valor("SELECT SUM(VALOR_TOTAL) FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE CODIGO = " + reg));
    // Only the product changes between the two runs, so its CSOSN is read again on each
    // finalisation. The 24.00 that comes back is 100 x 18 % + 50 x 12 %, possible only because the
    // items kept their rates.
    Sql("UPDATE PRODUTO SET CSOSN = '900' WHERE COD_PRO = 10");
    r = bp::FinalizaNota(tdb.Db(), codNf, 1, {}, [] { return true; });
    EXPECT_EQ(Valor("SELECT VALOR_ICMS_NF FROM NOTA_FISCAL WHERE COD_NF = " + n), C("24"));
}

// A note issued for a fiscal coupon goes into the book with a total of zero. Its line takes the
// CFOP set for coupons in PARAMETROS: 5929 here, because customer 1 is inside the state, and not
// 6929.
TEST_F(Notas, FinalizarNotaComCupomENotaSemValor) {
    Sql("UPDATE PARAMETROS SET GERAR_SINTEGRA = 'S', CFOP_CUPOM_ESTADO = 5929, CFOP_CUPOM_FORA = 6929");
    const int codNf = NotaManual(*this, 1);
    const auto n = std::to_string(codNf);
    // The coupon's number, printer and date are the parts from which the note's information text
    // is built.
    Sql("INSERT INTO NOTA_FISCAL_CF (COD_NF, COD_VEN, COO, DATA, ECF) VALUES (" + n + ", 1, 123, '01/03/2026', 'BE01')");
    auto r = bp::FinalizaNota(tdb.Db(), codNf, 1, {}, {});
    EXPECT_EQ(r.informacoes, "LANÇAMENTO efetuado em decorrência de emissão do CUPOM FISCA N.123 ECF.BE01, de 01/03/2026");
    const auto reg = std::to_string(r.codRegistro);
    EXPECT_EQ(Valor("SELECT VALOR_TOTAL FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO = " + reg), Currency());
    EXPECT_EQ(Conta("SELECT CFOP FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE VALOR_TOTAL = 0 AND CODIGO = " + reg), 5929);

    // Finalising is refused both for a note whose items are worth nothing and, after the delete
    // below, for a note without items.
    Sql("UPDATE ITENS_NOTA_FISCAL SET UNIT = 0 WHERE COD_NF = " + n);
    EXPECT_THROW(bp::FinalizaNota(tdb.Db(), codNf, 1, {}, {}), bp::ErroNota);
    Sql("DELETE FROM ITENS_NOTA_FISCAL WHERE COD_NF = " + n);
    EXPECT_THROW(bp::FinalizaNota(tdb.Db(), codNf, 1, {}, {}), bp::ErroNota);
}

// The second map continues the first, which makes the proposal easy to check. From the map of 1
// March come COO 1520 + 1 = 1521, reduction counter 87 + 1 = 88, the restart counter unchanged at
// 2, and a starting grand total equal to the last final one, 150000.
TEST_F(Notas, MapaPropostoDoAnteriorEExclusaoComTotalizadores) {
    Sql("INSERT INTO MAPA_RESUMO (CODIGO, CHECKOUT, DATA, COO_INICIAL, COO_FINAL, GT_INICIAL, GT_FINAL, "
        "CONT_REDUCAO, CONTADOR_REINICIO_OPERACAO, COD_EMP) VALUES (1, 1, '2026-03-01', 1000, 1520, 140000, 150000, "
        "87, 2, 1)");
    Sql("INSERT INTO MAPA_RESUMO (CODIGO, CHECKOUT, DATA, COO_INICIAL, COO_FINAL, GT_INICIAL, GT_FINAL, "
        "CONT_REDUCAO, CONTADOR_REINICIO_OPERACAO, COD_EMP) VALUES (2, 1, '2026-03-02', 1521, 1600, 150000, 151000, "
        "88, 2, 1)");
    // A totals line for the second map, so that the deletion below has a dependent row to remove.
    Sql("INSERT INTO ITENS_MAPA_RESUMO (CODIGO, COD_GRP, VALOR, COD_EMP) VALUES (2, 1, 1000, 1)");
    // Only dates before the movement date count.
    auto anterior = bp::MapaAnterior(tdb.Db(), 1, 1, EncodeDate(2026, 3, 2));
    ASSERT_TRUE(anterior.has_value());
    auto p = bp::PropostaMapa({}, anterior);
    EXPECT_EQ(p.cooInicial, 1521);
    EXPECT_EQ(p.crz, 88);
    EXPECT_EQ(p.cro, 2);
    EXPECT_EQ(p.gtInicial, C("150000"));
    // The earliest map is itself of 1 March, so nothing comes before that date and the result is
    // empty.
    EXPECT_FALSE(bp::MapaAnterior(tdb.Db(), 1, 1, EncodeDate(2026, 3, 1)).has_value());
    // The date would let both maps in, but neither belongs to the combination asked for.
    EXPECT_FALSE(bp::MapaAnterior(tdb.Db(), 1, 2, EncodeDate(2026, 3, 9)).has_value());

    // Returns the number of maps deleted. The map of 2 March goes together with its totals line,
    // and the map of 1 March stays.
    EXPECT_EQ(bp::ExcluiMapas(tdb.Db(), 1, 1, EncodeDate(2026, 3, 2)), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ITENS_MAPA_RESUMO"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM MAPA_RESUMO"), 1);
}

}  // namespace

namespace {

// Adds what entries need to the base data: a supplier, an entry movement, a type of entry with its
// CFOPs, a substitution group and a stock of 5 units.
class OutrasEntradas : public Notas {
public:
    void SetUp() override {
        // Must come first: the statements below change product 10 and refer to group 1, both
        // inserted there.
        Notas::SetUp();
        for (auto [cfo, nome] : {std::pair{1102, "COMPRA"}, std::pair{1403, "COMPRA ST"}, std::pair{2102, "COMPRA FORA"},
                                 std::pair{2403, "COMPRA ST FORA"}})
            Sql("INSERT INTO CFOP (COD_CFO, NOME_CFO, DESTACA_ICMS) VALUES (" + std::to_string(cfo) + ", '" + nome +
                "', 'S')");
        Sql("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP) "
            "VALUES (2, 'SUBSTITUICAO', 'N', 0, 'ST')");
        Sql("INSERT INTO LOCAIS_ESTOQUE (CODIGO, DESCRICAO) VALUES (1, 'LOJA')");
        // Four CFOPs, chosen by two questions: whether the supplier is in the state and whether
        // the product is taxed or under substitution. In the state that is 1102 or 1403, outside
        // it 2102 or 2403.
        Sql("INSERT INTO TIPO_ES (COD_ES, NOME_ES, TIPO_ES, CODIGO_LOCAL_ESTOQUE, TIPO_PRECO, CFOP_ESTADO_TRIBUTADO, "
            "CFOP_ESTADO_SUBSTITUICAO, CFOP_FORA_TRIBUTADO, CFOP_FORA_SUBSTITUICAO, CONTROLA_ESTOQUE, "
            "ATUALIZA_CUSTO_ENTRADAS) VALUES (7, 'BONIFICACAO', 'E', 1, 'C', 1102, 1403, 2102, 2403, 'S', 'N')");
        // In the state the product is under substitution, out of it taxed.
        Sql("UPDATE PRODUTO SET ICMS_CF_EST = 2, ICMS_CF_FORA = 1 WHERE COD_PRO = 10");
        // The empty registration is deliberate test data: the book record must show it as
        // 'ISENTO'.
        Sql("INSERT INTO FORNECEDOR (COD_FOR, RAZAO_FOR, CNPJ_FOR, INSC_FOR, EST_FOR) VALUES (5, 'FORNECEDOR SP', "
            "'33.000.167/0001-01', '', 'SP')");
        Sql("INSERT INTO OUTRAS_ENTRADAS (COD_OUTRA, DATA_OUTRA, COD_ES, COD_FOR, COD_EMP, CANCELADA, TOTAL_OUTRA) "
            "VALUES (1, '2026-03-01', 7, 5, 1, 0, 0)");
        Sql("INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (10, 1, 1, 5)");
    }
    // A valid line of 3 units at 10.00. The flag alone decides which side of the state border is
    // tested; the group sent with the line is 1 in both cases, and no rate is filled in.
    bp::LinhaOutraEntrada Linha(bool dentro) {
        bp::LinhaOutraEntrada l;
        l.codOutra = 1;
        l.codPro = 10;
        l.codEmp = 1;
        l.codEs = 7;
        l.local = 1;
        l.dentroEstado = dentro;
        l.quant = C("3");
        l.valor = C("10");
        l.codGrp = 1;
        l.cst = "000";
        return l;
    }
};

// Follows the stock through the whole test: 5 + 3 = 8, + 3 = 11, and back to 8 when the first line
// is deleted. The five refused lines at the end leave it at 8.
TEST_F(OutrasEntradas, LinhaComCfopDoLadoQueValeAliquotaRelidaEEstoqueSomado) {
    // Out of the state the product's out-of-state group (taxed) decides.
    auto fora = bp::IncluiItemOutraEntrada(tdb.Db(), Linha(false));
    EXPECT_EQ(fora.ordem, 1);
    EXPECT_EQ(fora.cfop, 2102);
    // The line came without a rate, so this 18 was read from group 1 in the database.
    EXPECT_EQ(fora.aliqIcms, C("18"));
    EXPECT_EQ(Valor("SELECT ESTOQUE FROM ESTOQUE WHERE COD_PRO = 10"), C("8"));
    // The group's rate changed after the screen showed it: the line takes the new one.
    Sql("UPDATE GRUPO_ICMS SET ALIQUOTA_GRP = 12 WHERE COD_GRP = 1");
    auto dentro = bp::IncluiItemOutraEntrada(tdb.Db(), Linha(true));
    EXPECT_EQ(dentro.ordem, 2);
    // The CFOP follows the product's group for the state, which is under substitution, while the
    // rate follows the group sent with the line. That is how a line can have 1403 and still 12 %.
    EXPECT_EQ(dentro.cfop, 1403);
    EXPECT_EQ(Valor("SELECT ALIQ_ICMS FROM ITENS_OUTRAS_ENTRADAS WHERE ORDEM = 2"), C("12"));
    EXPECT_EQ(Valor("SELECT ESTOQUE FROM ESTOQUE WHERE COD_PRO = 10"), C("11"));
    // A deleted line takes its stock back.
    bp::ExcluiItemOutroMovimento(tdb.Db(), bp::OrigemNota::OutraEntrada, 1, 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ITENS_OUTRAS_ENTRADAS"), 1);
    EXPECT_EQ(Valor("SELECT ESTOQUE FROM ESTOQUE WHERE COD_PRO = 10"), C("8"));

    // The numbers only select which field is spoiled. Case 4 must stay last, because it clears the
    // CFOP in the database and the change is committed, so it would still apply to later cases.
    for (auto [campo, mensagem] : {std::pair{0, "Digite a quantidade"}, std::pair{1, "Digite o valor"},
                                   std::pair{2, "Grupo de ICMS Inválido"}, std::pair{3, "CST Inválido"},
                                   std::pair{4, "Verifique o CFOP no cadastro de Tipo de Outras Entradas"}}) {
        // An in-state line, so that it needs the very CFOP that case 4 removes.
        auto l = Linha(true);
        if (campo == 0) l.quant = Currency();
        if (campo == 1) l.valor = Currency();
        if (campo == 2) l.codGrp = 0;
        if (campo == 3) l.cst = " ";
        if (campo == 4) Sql("UPDATE TIPO_ES SET CFOP_ESTADO_SUBSTITUICAO = NULL");
        try {
            bp::IncluiItemOutraEntrada(tdb.Db(), l);
            ADD_FAILURE() << mensagem;
        } catch (const bp::ErroNota& e) {
            EXPECT_STREQ(e.what(), mensagem);
        }
    }
    EXPECT_EQ(Valor("SELECT ESTOQUE FROM ESTOQUE WHERE COD_PRO = 10"), C("8"));
}

// The counterpart of the exit invoice: the same call, given an entry as origin, writes to the
// entries book and leaves the exits book empty.
TEST_F(OutrasEntradas, NotaDaEntradaVaiAoLivroDeEntradas) {
    // Must be stored before the items are read below. Its 3 x 10.00 is the 30.00 given as the
    // movement's total.
    bp::IncluiItemOutraEntrada(tdb.Db(), Linha(true));
    bp::DadosMovimento d;
    d.origem = bp::OrigemNota::OutraEntrada;
    d.codEmp = 1;
    // For an entry the party is a supplier, so this is the code in FORNECEDOR, not one in CLIENTE.
    d.codParte = 5;
    d.codMovimento = 1;
    d.emissao = d.saida = EncodeDate(2026, 3, 1);
    d.codTransp.assign(1, '1');
    d.totalMovimento = C("30");
    d.itens = bp::ItensOutroMovimento(tdb.Db(), bp::OrigemNota::OutraEntrada, 1);
    const auto nota = bp::GeraNotaMovimento(tdb.Db(), d);
    ASSERT_GT(nota.codRegistro, 0);
    const auto n = std::to_string(nota.codNf);
    // The supplier's document is stored as digits only, as in the exits book.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTRO_LIVRO_ENTRADAS WHERE CODIGO_NOTA_FISCAL = " + n +
                    " AND COD_FOR = 5 AND EMITENTE = 'P' AND INSCRICAO = 'ISENTO' AND CNPJ = '33000167000101'"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS"), 0);
    EXPECT_EQ(Valor("SELECT VALOR_TOTAL FROM ITENS_REGISTRO_LIVRO_ENTRADAS WHERE CODIGO = " +
                    std::to_string(nota.codRegistro)),
              C("30"));
    EXPECT_EQ(Conta("SELECT COD_NF FROM OUTRAS_ENTRADAS WHERE COD_OUTRA = 1"), nota.codNf);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM NOTA_FISCAL WHERE TIPO_CLIENTE = 'F' AND COD_NF = " + n), 1);
    // The entries-book register reads the record back as it shows it.
    const bp::RegistroLivro reg = bp::LivroEntradasService(tdb.Db()).Le(nota.codRegistro);
    EXPECT_EQ(reg.codigo, nota.codRegistro);
    EXPECT_EQ(reg.numero, nota.numero);
    EXPECT_EQ(reg.codFor, 5);
    EXPECT_EQ(reg.fornecedor, "FORNECEDOR SP");
    EXPECT_EQ(reg.emitente, "P");
    EXPECT_EQ(reg.total, C("30"));
}

}  // namespace
