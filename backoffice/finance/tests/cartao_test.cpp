// Card receivables: the split, the receipt's spreading, the duplicate's
// fields as rules, and CartaoReceber on a database made from db/.
#include <backoffice/finance/cartao.h>
#include <backoffice/finance/contas_corrente.h>
#include <backoffice/finance/registros.h>

#include <common/amount_words.h>
#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

namespace f = backoffice::finance;
namespace pdb = platform::db;
using platform::sys::Currency;
using platform::sys::EncodeDate;
using platform::sys::TDateTime;

// Builds an exact Currency from decimal text, so expected values never pass through a double.
Currency R(const char* s) { return Currency::FromString(s); }

// Each instalment gets the whole cents of value / n, and the cents left over go one at a time to
// the first ones. 200 in 3 is 6666 cents each with 2 left, giving 66.67, 66.67 and 66.66.
TEST(RegrasCartao, SplitAddsUpToTheAmountWithTheRemainderOnTheFirst) {
    struct Caso {
        const char* valor;
        int n;
        std::vector<const char*> partes;
    };
    // The table also holds the edges: one instalment takes everything, 0.05 in 2 puts the odd cent
    // first, and a count of 0 gives an empty list rather than a division by zero.
    for (const auto& c : std::vector<Caso>{{"100", 3, {"33.34", "33.33", "33.33"}},
                                           {"200", 3, {"66.67", "66.67", "66.66"}},
                                           {"10", 1, {"10"}},
                                           {"0.05", 2, {"0.03", "0.02"}},
                                           {"100", 0, {}}}) {
        const auto p = f::DivideCartao(R(c.valor), c.n, EncodeDate(2024, 1, 10), 30);
        ASSERT_EQ(p.size(), c.partes.size()) << c.valor;
        Currency soma;
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_EQ(p[i].valor, R(c.partes[i])) << c.valor << " " << i;
            EXPECT_EQ(p[i].numero, static_cast<int>(i) + 1);
            soma += p[i].valor;
        }
        // With no instalments there is nothing to add up, so the sum rule is checked only for a
        // positive count.
        if (c.n > 0) {
            EXPECT_EQ(soma, R(c.valor));
        }
    }
    // Due dates are multiples of the 30 days counted from the sale, not the same day of later
    // months: 10 January plus 30, 60 and 90 days is 9 February, 10 March and 9 April.
    const auto p = f::DivideCartao(R("100"), 3, EncodeDate(2024, 1, 10), 30);
    EXPECT_EQ(p[0].vencimento, EncodeDate(2024, 2, 9));
    EXPECT_EQ(p[1].vencimento, EncodeDate(2024, 3, 10));
    EXPECT_EQ(p[2].vencimento, EncodeDate(2024, 4, 9));
}

TEST(RegrasCartao, ReceiptSpreadsAdditionAndDiscountByNetValue) {
    // Arguments are the net values, the gross, the addition and the discount. The first share is
    // 60/100, so it gets 6 of the 10 and 3 of the 5, and receives 60 + 6 - 3 = 63.
    auto a = f::RateiaBaixaCartao({R("60"), R("40")}, R("100"), R("10"), R("5"));
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].acrescimo, R("6"));
    EXPECT_EQ(a[0].desconto, R("3"));
    EXPECT_EQ(a[0].recebido, R("63"));
    EXPECT_EQ(a[1].acrescimo, R("4"));
    EXPECT_EQ(a[1].desconto, R("2"));
    EXPECT_EQ(a[1].recebido, R("42"));
    // Shares keep four decimals and are not rounded to cents: 33.33 of 100 takes 0.3333 of the
    // addition of 1, and the two parts still add up to exactly 1.
    auto b = f::RateiaBaixaCartao({R("33.33"), R("66.67")}, R("100"), R("1"), R("0"));
    EXPECT_EQ(b[0].acrescimo, R("0.3333"));
    EXPECT_EQ(b[1].acrescimo, R("0.6667"));
    EXPECT_EQ(b[0].recebido, R("33.6633"));
    EXPECT_EQ(b[1].recebido, R("67.3367"));
    // One rounding of L × pa / 100: 0,3333 × 33,3333 / 100 = 0,111109... and a tie to the even digit.
    EXPECT_EQ(f::ParteDaTaxa(R("0.5"), R("0.0005")), R("0.0000"));  // 0,0000025 → 0
    EXPECT_EQ(f::ParteDaTaxa(R("1.5"), R("0.01")), R("0.0002"));     // 0,00015 → 0,0002
    // An ordinary rounding, no tie: 33.3333 × 0.3333 / 100 is 0.11110989, which becomes 0.1111.
    EXPECT_EQ(f::ParteDaTaxa(R("33.3333"), R("0.3333")), R("0.1111"));
    // A gross of 0 divides by nothing: each instalment gets its net value.
    auto z = f::RateiaBaixaCartao({R("0")}, R("0"), R("10"), R("0"));
    // The addition of 10 is not handed out here, because with a gross of 0 there is no proportion
    // to spread it by.
    EXPECT_EQ(z[0].recebido, Currency());

    // The fee is a percentage of each line's value: 3.33 on 100 and 0.2502 on 10.01, together
    // 3.5802.
    std::vector<f::LinhaCartao> l(2);
    l[0].valor = R("100"), l[0].taxa = R("3.33");
    l[1].valor = R("10.01"), l[1].taxa = R("2.5"), l[1].acrescimo = R("1"), l[1].desconto = R("0.5");
    const auto t = f::SomaTotaisCartao(l);
    EXPECT_EQ(t.bruto, R("110.01"));
    EXPECT_EQ(t.taxa, R("3.33") + R("0.2502"));  // 0.25025 rounds to the even digit
    // Net is gross less fee only. Addition and discount are summed beside it and do not enter it,
    // though the second line has both.
    EXPECT_EQ(t.liquido, t.bruto - t.taxa);
    EXPECT_EQ(t.acrescimo, R("1"));
    EXPECT_EQ(t.desconto, R("0.5"));
}

TEST(RegrasCartao, DuplicateInstalmentFieldAndWordsOnTwoLines) {
    EXPECT_EQ(f::ParcelaDuplicataCartao("CF 4521", 2, 3), "CF 4521-2/3-C");
    // An empty document still leaves the dash in front, so the field keeps its instalment part in
    // the same form.
    EXPECT_EQ(f::ParcelaDuplicataCartao("", 2, 3), "-2/3-C");
    const std::string setenta3(73, 'A');
    // Exactly 73 characters still fit on the first line, and the second stays empty.
    EXPECT_EQ(f::QuebraExtenso(setenta3), std::make_pair(setenta3, std::string()));
    // 82 characters in three words. Position 73 falls on the first C, so the break moves back to
    // the space before it and the whole last word goes to the second line.
    const std::string longo = std::string(60, 'A') + " " + std::string(10, 'B') + " CCCCCCCCCC";
    ASSERT_GE(longo.size(), 74u);
    const auto q = f::QuebraExtenso(longo);
    // The space at the break stays at the end of the first line. That is what lets the two parts
    // joined give back the original text, as checked below.
    EXPECT_EQ(q.first, std::string(60, 'A') + " " + std::string(10, 'B') + " ");
    EXPECT_EQ(q.second, "CCCCCCCCCC");
    EXPECT_EQ(q.first + q.second, longo);
    // Without a space to go back to, the text is cut at the limit of 73, in the middle of the
    // word.
    const auto sem = f::QuebraExtenso(std::string(80, 'X'));
    EXPECT_EQ(sem.first.size(), 73u);
}

// Two duplicates of a sale of three card instalments: a person's (no state
// registration) with a short value, a company's with the value in words on
// two lines. MV_UPDATE_GOLDEN=1 rewrites the golden file.
TEST(RegrasCartao, DuplicatePagesMatchTheGolden) {
    f::VendaDuplicataCartao venda;
    // The total is three times the 411522.63 used for the second duplicate, so that page shows a
    // true third of the sale.
    venda.codigo = 900, venda.codCli = 7, venda.total = R("1234567.89");
    f::ParcelaDuplicataLinha p;
    p.linha.emissao = EncodeDate(2024, 1, 10), p.linha.vencimento = EncodeDate(2024, 2, 9);
    p.linha.documento = "CF 4521", p.linha.parcela = 2, p.linha.valor = R("33.33");
    p.linha.codCli = 7, p.linha.nomeCli = "JOÃO DA SILVA";
    p.endereco = "RUA DAS FLORES, 10", p.bairro = "CENTRO", p.cidade = "SÃO PAULO", p.cep = "01001-000";
    p.estado = "SP", p.cnpj = "123.456.789-09", p.inscricao = "ISENTO", p.fj = "F";
    common::TMatriz m(140, 17, 36);
    f::MontaDuplicataCartao(m, venda, p, 3, 42);
    // The second duplicate starts on a page of its own in the same matrix. The line and column
    // checks at the end look at the first page only.
    m.NovaPagina();
    // The same p is reused, so dates, client and address carry over from the first duplicate; only
    // the fields set here and on the next line differ.
    p.linha.documento = "", p.linha.parcela = 3, p.linha.valor = R("411522.63");
    p.fj = "J", p.cnpj = "12.345.678/0001-95", p.inscricao = "110.042.490.114";
    f::MontaDuplicataCartao(m, venda, p, 3, 43);
    const std::string texto = m.Texto();
    const std::string arquivo = std::string(MV_CARTAO_GOLDEN) + "/duplicata_cartao.txt";
    // Any value of the variable counts, even an empty one, since only its presence is tested. The
    // temporary stream closes at the end of this statement, so the read below sees the full text;
    // in such a run the comparison cannot fail.
    if (std::getenv("MV_UPDATE_GOLDEN")) std::ofstream(arquivo, std::ios::binary) << texto;
    // Binary on both sides keeps line ends as they are; a translation on reading or writing would
    // make equal pages differ.
    std::ifstream in(arquivo, std::ios::binary);
    ASSERT_TRUE(in) << arquivo;
    std::stringstream esperado;
    esperado << in.rdbuf();
    EXPECT_EQ(texto, esperado.str());
    // Line 13 column 45 and the number padded to six digits at column 87.
    std::stringstream ss(texto);
    std::string l;
    // Thirteen reads leave the 13th line in l. substr counts from 0, hence 44 and 86 for columns
    // 45 and 87.
    for (int i = 0; i < 13; ++i) std::getline(ss, l);
    EXPECT_EQ(l.substr(44, 13), "CF 4521-2/3-C");
    EXPECT_EQ(l.substr(86, 6), "000042");
}

// Each test gets a fresh database holding one administrator, three brands, an account and a sale,
// plus an access check it can switch to refuse one right. Tests refer to these rows by their fixed
// codes 70 to 73, 10 and 900.
class Cartao : public ::testing::Test {
protected:
    void SetUp() override {
        // With negado empty every right is granted. Otherwise only the right whose two parts
        // joined equal it is refused, for example "M023I". The check reads the member at call
        // time, so a test may change it between two calls.
        common::DefineVerificaAcesso([this](std::string_view c, std::string_view t) {
            return negado.empty() || negado != std::string(c) + std::string(t);
        });
        // The demo rows come first, as the inserts below build on them, such as client 1 and
        // company 1 of the sale.
        db::RunDemoScripts(tdb.Db(), {"demo/0013_fornecedores_clientes.sql", "demo/0014_venda.sql",
                                      "demo/0050_financeiro.sql"});
        // Centro() picks from the cost centres, so they must be there before a receipt with
        // postings is built.
        f::SemeiaCentrosCusto(tdb.Db());
        // The signed-in user is tied to both companies of the rows ("Todas as Empresas").
        Sql("UPDATE OR INSERT INTO EMPRESA_USUARIO (COD_USU, COD_EMP) VALUES (1, 2) MATCHING (COD_USU, COD_EMP)");
        // Administrator 70 owns all three brands: 71 for credit, 72 of kind "A" with different
        // credit and debit terms, and 73 inactive.
        Sql("INSERT INTO ADMINISTRADORA_CARTAO (CODIGO, DESCRICAO, CODIGO_TEF) VALUES (70, 'ADM TESTE', '')");
        Sql("INSERT INTO BANDEIRAS_CARTAO (CODIGO, CODIGO_ADMINISTRADORA, DESCRICAO, ATIVO, TAXA_CREDITO, TAXA_DEBITO, "
            "DIAS_CREDITO, DIAS_DEBITO, TIPO_CARTAO, CODIGO_TEF) VALUES (71, 70, 'CREDITO 30', 'S', 2.5, 1, 30, 1, 'C', '')");
        Sql("INSERT INTO BANDEIRAS_CARTAO (CODIGO, CODIGO_ADMINISTRADORA, DESCRICAO, ATIVO, TAXA_CREDITO, TAXA_DEBITO, "
            "DIAS_CREDITO, DIAS_DEBITO, TIPO_CARTAO, CODIGO_TEF) VALUES (72, 70, 'AMBOS', 'S', 2.5, 1.5, 30, 2, 'A', '')");
        Sql("INSERT INTO BANDEIRAS_CARTAO (CODIGO, CODIGO_ADMINISTRADORA, DESCRICAO, ATIVO, TAXA_CREDITO, TAXA_DEBITO, "
            "DIAS_CREDITO, DIAS_DEBITO, TIPO_CARTAO, CODIGO_TEF) VALUES (73, 70, 'INATIVA', 'N', 2, 2, 30, 30, 'C', '')");
        Sql("INSERT INTO CONTAS_CORRENTE (COD_CONTA, NOME_CONTA) VALUES (10, 'CONTA TESTE')");
        Sql("INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CAI, DATA_VEN, COD_CLI, TOTAL_VEN, CUPOM_FISCAL_VEN) "
            "VALUES (900, 1, 1, '2024-01-10', 1, 150, 4521)");
    }
    // The installed check captures this fixture and is held outside it, so it must be replaced
    // before the fixture is destroyed.
    void TearDown() override { common::DefineVerificaAcesso({}); }
    // Runs one statement in its own transaction and commits it before returning, so that the calls
    // under test, which do not share this transaction, can see the change.
    void Sql(const std::string& sql, const pdb::Binds& b = {}) {
        pdb::Transaction t(tdb.Db());
        pdb::TransactionScope s(t);
        pdb::Query q(tdb.Db(), t);
        q.SetSQL(sql);
        for (const auto& [n, v] : b) q.ParamByName(n).SetValue(v);
        q.ExecSQL();
        s.Commit();
    }
    std::int64_t Int(const std::string& sql, const pdb::Binds& b = {}) { return pdb::QueryInt(tdb.Db(), sql, b); }
    // No result reads as zero, so an expected value other than zero also proves that the row was
    // found.
    Currency Valor(const std::string& sql, const pdb::Binds& b = {}) {
        auto v = pdb::QueryValue(tdb.Db(), sql, b);
        return v ? v->AsCurrency() : Currency();
    }
    // The lowest code of type 'A', looked up rather than fixed, so tests do not depend on how the
    // centres were numbered.
    int Centro() {
        return static_cast<int>(Int("SELECT CODIGO FROM CENTRO_CUSTO WHERE TIPO = 'A' ORDER BY CODIGO ROWS 1"));
    }
    // Must stay declared before cartao: members are built in this order and cartao's initializer
    // calls tdb.Db(). Destruction runs the other way round, so the database outlives its user.
    db::testing::TempDatabase tdb;
    std::string negado;
    // The 3 is the till that ends up on the instalments written by a sale split; the sale's own
    // row has till 1.
    f::CartaoReceber cartao{tdb.Db(), 1, 3, 1};
};

TEST_F(Cartao, SaleSplitIsWholeDueByTheBrandTermsAndRefusesAnInactiveBrand) {
    const f::VendaCartao venda{900, 1, EncodeDate(2024, 1, 10)};
    ASSERT_TRUE(cartao.GravaParcelasDaVenda(venda, 71, R("100"), 3).ok);
    const auto l = cartao.ParcelasDaVenda(900);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].valor, R("33.34"));
    EXPECT_EQ(l[1].valor, R("33.33"));
    // Brand 71 has 30 credit days, so the third instalment falls due 90 days after 10 January.
    EXPECT_EQ(l[2].vencimento, EncodeDate(2024, 4, 9));
    EXPECT_EQ(l[0].taxa, R("2.5"));
    EXPECT_EQ(l[2].parcela, 3);
    EXPECT_EQ(l[0].caixa, 3);
    // The sale has receipt number 4521, but the split does not copy it to the instalments.
    EXPECT_TRUE(l[0].documento.empty());
    // Codes rise with the instalment number.
    EXPECT_GT(l[1].codigo, l[0].codigo);
    EXPECT_EQ(Valor("SELECT SUM(VALOR) FROM CONTAS_RECEBER_ADM_CARTAO WHERE COD_VEN = 900"), R("100"));

    // Kind "A": the debit terms.
    ASSERT_TRUE(cartao.GravaParcelasDaVenda(venda, 72, R("10"), 1).ok);
    // The new instalment is the last of the list, after the three of brand 71. Brand 72's debit
    // terms are 1.5 % and 2 days, so 10 January gives 12 January.
    const auto a = cartao.ParcelasDaVenda(900).back();
    EXPECT_EQ(a.taxa, R("1.5"));
    EXPECT_EQ(a.vencimento, EncodeDate(2024, 1, 12));

    const auto r = cartao.GravaParcelasDaVenda(venda, 73, R("10"), 2);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, "Bandeira não cadastrada");
    // With true as second argument only active brands are found; with false brand 73 is found as
    // well.
    EXPECT_FALSE(cartao.Bandeira(73, true));
    EXPECT_TRUE(cartao.Bandeira(73, false));
    EXPECT_EQ(cartao.ParcelasDaVenda(900).size(), 4u);
    // Zero instalments is a success that writes nothing, so the count stays at 3 + 1.
    EXPECT_TRUE(cartao.GravaParcelasDaVenda(venda, 71, R("10"), 0).ok);
    EXPECT_EQ(cartao.ParcelasDaVenda(900).size(), 4u);
}

TEST_F(Cartao, SaleSplitFailingAtOneInstalmentWritesNone) {
    // A clash at the third code: the first two must not stay.
    Sql("INSERT INTO CONTAS_RECEBER_ADM_CARTAO (CODIGO, CODIGO_BANDEIRA, EMISSAO, VENCIMENTO, COD_CAI, COD_EMP, VALOR, "
        "VALOR_PAGO, ACRESCIMO, DESCONTO, TAXA, COD_CLI, PARCELA) VALUES (GEN_ID(GNT_COD_CTR_ADM, 0) + 3, 71, "
        "'2024-01-01', '2024-01-01', 1, 1, 1, 0, 0, 0, 0, 1, 1)");
    // GEN_ID with 0 reads the generator without moving it, so the row above holds the code that
    // the third instalment will draw. That row has no sale code, so the count of sale 900 below
    // covers the split alone.
    const auto r = cartao.GravaParcelasDaVenda({900, 1, EncodeDate(2024, 1, 10)}, 71, R("90"), 3);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, "Erro gravando parcela");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO WHERE COD_VEN = 900"), 0);
    negado = "M023I";
    EXPECT_EQ(cartao.GravaParcelasDaVenda({900, 1, EncodeDate(2024, 1, 10)}, 71, R("90"), 3).mensagem,
              common::kSemPermissao);
}

TEST_F(Cartao, HandEntryThroughTheProcedureKeepsInstalmentAndSaleOnChange) {
    f::LancamentoCartao l;
    l.emissao = EncodeDate(2024, 5, 1);
    l.vencimento = EncodeDate(2024, 5, 1);
    // The spaces and small letters are there to be normalised: the stored text is trimmed and in
    // capitals.
    l.documento = " cf 12 ";
    l.valor = R("50");
    l.taxa = R("2");
    l.bandeira = 73;  // an inactive brand is accepted here
    l.codCli = 1;
    l.parcela = 2;
    l.venda = 900;
    // A new entry writes its generated code back into l, and the changes and deletions below
    // depend on it. A due date equal to the issue date is accepted.
    ASSERT_TRUE(cartao.GravaLancamento(l, true).ok);
    ASSERT_GT(l.codigo, 0);
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT DOCUMENTO FROM CONTAS_RECEBER_ADM_CARTAO WHERE CODIGO = :C",
                               {{"C", l.codigo}}),
              "CF 12");
    // The refused cases work on copies, so that l still matches the stored row for the change
    // further down.
    f::LancamentoCartao cedo = l;
    cedo.vencimento = EncodeDate(2024, 4, 30);
    EXPECT_EQ(cartao.GravaLancamento(cedo, false).mensagem, "O vencimento não pode ser menor que a data de emissão");
    f::LancamentoCartao zero = l;
    zero.valor = Currency();
    EXPECT_EQ(cartao.GravaLancamento(zero, false).mensagem, "Digite o Valor");
    // A missing brand has no message of its own and comes back as the general failure to write.
    f::LancamentoCartao sem = l;
    sem.bandeira = 0;
    EXPECT_EQ(cartao.GravaLancamento(sem, true).mensagem, "Erro ao gravar o Lançamento");

    // A change takes the new value but ignores instalment and sale: 9 and 0 are passed, while the
    // row keeps 2 and 900.
    l.parcela = 9;
    l.venda = 0;
    l.valor = R("55");
    ASSERT_TRUE(cartao.GravaLancamento(l, false).ok);
    EXPECT_EQ(Int("SELECT PARCELA FROM CONTAS_RECEBER_ADM_CARTAO WHERE CODIGO = :C", {{"C", l.codigo}}), 2);
    EXPECT_EQ(Int("SELECT COD_VEN FROM CONTAS_RECEBER_ADM_CARTAO WHERE CODIGO = :C", {{"C", l.codigo}}), 900);

    negado = "M023E";
    EXPECT_EQ(cartao.ExcluiLancamento(l.codigo).mensagem, common::kSemPermissao);
    negado.clear();
    // A received instalment is neither changed nor deleted.
    Sql("UPDATE CONTAS_RECEBER_ADM_CARTAO SET DATA_PAGAMENTO = '2024-06-01' WHERE CODIGO = :C", {{"C", l.codigo}});
    // A payment date is what marks the row as received; the helper set only that column, and all
    // three operations now refuse.
    EXPECT_FALSE(cartao.GravaLancamento(l, false).ok);
    EXPECT_FALSE(cartao.ExcluiLancamento(l.codigo).ok);
    EXPECT_FALSE(cartao.AlteraParcela(l.codigo, l.emissao, l.vencimento, R("1"), f::kAcessoLancCtrAdm).ok);
    // Clearing the date opens the instalment again, which shows that the refusals came from the
    // date alone.
    Sql("UPDATE CONTAS_RECEBER_ADM_CARTAO SET DATA_PAGAMENTO = NULL WHERE CODIGO = :C", {{"C", l.codigo}});
    EXPECT_TRUE(cartao.AlteraParcela(l.codigo, l.emissao, EncodeDate(2024, 6, 5), R("12.5"), f::kAcessoLancCtrAdm).ok);
    EXPECT_EQ(Valor("SELECT VALOR FROM CONTAS_RECEBER_ADM_CARTAO WHERE CODIGO = :C", {{"C", l.codigo}}), R("12.5"));
    EXPECT_TRUE(cartao.ExcluiLancamento(l.codigo).ok);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO WHERE CODIGO = :C", {{"C", l.codigo}}), 0);
}

// Adds three open instalments of brand 71: 60 and 40 for company 1, and 5 for company 2, which
// shows up only in lookups over all companies.
class CartaoBaixa : public Cartao {
protected:
    void SetUp() override {
        // The rows below use brand 71, which the base sets up, so this call has to come first.
        Cartao::SetUp();
        // Net 60 and 40: gross 61,86 and 41,24 at 3 %, fee parts rounded.
        for (const char* v : {"60", "40"})
            Sql("INSERT INTO CONTAS_RECEBER_ADM_CARTAO (CODIGO, CODIGO_BANDEIRA, DOCUMENTO, EMISSAO, VENCIMENTO, COD_CAI, "
                "COD_EMP, VALOR, VALOR_PAGO, ACRESCIMO, DESCONTO, TAXA, COD_CLI, PARCELA) VALUES "
                "(GEN_ID(GNT_COD_CTR_ADM, 1), 71, 'CF 1', '2024-01-10', '2024-02-09', 1, 1, :V, 0, 0, 0, 0, 1, 1)",
                {{"V", R(v)}});
        Sql("INSERT INTO CONTAS_RECEBER_ADM_CARTAO (CODIGO, CODIGO_BANDEIRA, EMISSAO, VENCIMENTO, COD_CAI, COD_EMP, "
            "VALOR, VALOR_PAGO, ACRESCIMO, DESCONTO, TAXA, COD_CLI, PARCELA) VALUES "
            "(GEN_ID(GNT_COD_CTR_ADM, 1), 71, '2024-01-10', '2024-02-09', 1, 2, 5, 0, 0, 0, 0, 1, 1)");
    }
    // The gross of 100 equals the two open values of company 1, so their shares are 60 % and 40 %.
    // Account and cost centre are filled in together, because a receipt with an account but no
    // centre is refused.
    f::BaixaCartao Baixa(bool conta) {
        f::BaixaCartao b;
        b.data = EncodeDate(2024, 2, 9);
        b.bruto = R("100");
        b.acrescimo = R("10");
        b.desconto = R("5");
        if (conta) b.codConta = 10, b.codCentroCusto = Centro();
        return b;
    }
};

TEST_F(CartaoBaixa, ReceiptWithPostingsIsOneUnitOfWork) {
    // The last argument widens the list to all companies, and the middle one chooses received
    // instead of open instalments.
    EXPECT_EQ(cartao.ParcelasDaAdministradora(70, false, true).size(), 3u);
    auto abertas = cartao.ParcelasDaAdministradora(70, false, false);
    ASSERT_EQ(abertas.size(), 2u);
    EXPECT_EQ(cartao.Baixa({}, Baixa(true)).mensagem, "Nenhuma parcela selecionada");
    ASSERT_TRUE(cartao.Baixa(abertas, Baixa(true)).ok);
    // 60 + 6 - 3 = 63 here and 40 + 4 - 2 = 42 for the next one.
    EXPECT_EQ(Valor("SELECT VALOR_PAGO FROM CONTAS_RECEBER_ADM_CARTAO WHERE CODIGO = :C", {{"C", abertas[0].codigo}}),
              R("63"));
    EXPECT_EQ(Valor("SELECT VALOR_PAGO FROM CONTAS_RECEBER_ADM_CARTAO WHERE CODIGO = :C", {{"C", abertas[1].codigo}}),
              R("42"));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM LANCAMENTOS_CONTAS_CORRENTE WHERE COD_CONTA = 10"), 2);
    // The postings carry the received values, 63 + 42, and not the net 100.
    EXPECT_EQ(Valor("SELECT SUM(VALOR_LAN) FROM LANCAMENTOS_CONTAS_CORRENTE WHERE COD_CONTA = 10"), R("105"));
    // The history joins client name and document. Both instalments have the same ones, so it does
    // not matter which row comes first.
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT HISTORICO_LAN FROM LANCAMENTOS_CONTAS_CORRENTE WHERE COD_CONTA = 10 "
                                         "ROWS 1"),
              "Receb.CONSUMIDOR FINAL Cartão CF 1");
    // The join counts one cost centre entry for each account posting, tied by the posting's code.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM LANCAMENTOS_CENTRO_CUSTO L JOIN LANCAMENTOS_CONTAS_CORRENTE C "
                  "ON C.COD_LAN = L.COD_LAN WHERE C.COD_CONTA = 10"),
              2);
    const auto recebidas = cartao.ParcelasDaAdministradora(70, true, false);
    ASSERT_EQ(recebidas.size(), 2u);
    const auto t = f::SomaTotaisCartao(recebidas);
    // Adding the stored shares gives back the whole addition and discount, so the spreading lost
    // nothing.
    EXPECT_EQ(t.acrescimo, R("10"));
    EXPECT_EQ(t.desconto, R("5"));
    // Received already: the same selection again refuses everything.
    const auto de_novo = cartao.Baixa(abertas, Baixa(false));
    // The list was read before the receipt and still shows the rows as open; the refusal therefore
    // has to come from their state in the database.
    EXPECT_FALSE(de_novo.ok);
}

TEST_F(CartaoBaixa, FailureAtTheSecondPostingLeavesBothInstalmentsOpen) {
    auto abertas = cartao.ParcelasDaAdministradora(70, false, false);
    // The second posting's share clashes with a row already there.
    const int proximo = static_cast<int>(Int("SELECT GEN_ID(GNT_COD_CC, 0) FROM RDB$DATABASE")) + 2;
    // The generator is read without moving it, so the first posting draws the next code and
    // succeeds, while the second meets this row. That makes the failure come after work has
    // already been done.
    Sql("INSERT INTO LANCAMENTOS_CONTAS_CORRENTE (COD_LAN, COD_CONTA, DATAEMI_LAN, DATAVENC_LAN, VALOR_LAN, "
        "CONCILIADO_LAN, DC_LAN, HISTORICO_LAN, COD_DOC, COD_EMP) VALUES (:L, 10, '2024-01-01', '2024-01-01', 1, 0, 1, "
        "'X', 1, 1)",
        {{"L", proximo}});
    const auto r = cartao.Baixa(abertas, Baixa(true));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, "Erro ao Baixar as Parcelas");
    EXPECT_EQ(cartao.ParcelasDaAdministradora(70, false, false).size(), 2u);
    // The one row left is the clashing one inserted above; the first instalment's posting was
    // undone with the rest.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM LANCAMENTOS_CONTAS_CORRENTE WHERE COD_CONTA = 10"), 1);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM LANCAMENTOS_CENTRO_CUSTO"), 0);
    // Without account and cost centre only the instalments are marked; the right is asked.
    negado = "M024I";
    EXPECT_EQ(cartao.Baixa(abertas, Baixa(false)).mensagem, common::kSemPermissao);
    negado.clear();
    // An account without a cost centre is refused before anything is written, so the same
    // instalments can still be received below.
    auto so = Baixa(false);
    so.codConta = 10;
    EXPECT_EQ(cartao.Baixa(abertas, so).mensagem, "Digite o Centro de Custo");
    ASSERT_TRUE(cartao.Baixa(abertas, Baixa(false)).ok);
    // Still only the clashing row: a receipt without an account makes no posting.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM LANCAMENTOS_CONTAS_CORRENTE WHERE COD_CONTA = 10"), 1);
}

TEST_F(CartaoBaixa, LookupsByOptionCompanyAndPeriod) {
    const TDateTime jan = EncodeDate(2024, 1, 1), fev = EncodeDate(2024, 2, 28);
    struct Caso {
        int tipo;
        bool todas;
        std::size_t linhas;
    };
    // Each case gives the option, whether all companies are included, and the expected rows.
    // Company 2 has one of the three, so leaving it out turns 3 into 2.
    for (auto c : {Caso{0, true, 3}, {0, false, 2}, {1, true, 3}, {3, true, 3}, {3, false, 2}, {4, true, 3}}) {
        f::FiltroConsCartao fc;
        fc.tipo = c.tipo, fc.todasEmpresas = c.todas, fc.inicio = jan, fc.fim = fev;
        // All filter fields are filled in for each case, so whichever one an option uses matches
        // the same rows.
        fc.bandeira = 71, fc.administradora = 70, fc.codCli = 1;
        EXPECT_EQ(cartao.Consulta(fc).size(), c.linhas) << c.tipo << c.todas;
    }
    // Option 3 applies brand and administrator together: brand 71 belongs to administrator 70, so
    // pairing it with 1 finds nothing.
    f::FiltroConsCartao outra;
    outra.tipo = 3, outra.bandeira = 71, outra.administradora = 1, outra.inicio = jan, outra.fim = fev;
    EXPECT_TRUE(cartao.Consulta(outra).empty());
    auto abertas = cartao.ParcelasDaAdministradora(70, false, false);
    EXPECT_EQ(cartao.Extrato(70, 0, jan, fev, false).size(), 2u);
    // Receiving one of the two moves it from the open statement (0) to the received one (1).
    // Option 2 takes both states, and with all companies that is 3.
    ASSERT_TRUE(cartao.Baixa({abertas[0]}, Baixa(false)).ok);
    EXPECT_EQ(cartao.Extrato(70, 0, jan, fev, false).size(), 1u);
    EXPECT_EQ(cartao.Extrato(70, 1, jan, fev, false).size(), 1u);
    EXPECT_EQ(cartao.Extrato(70, 2, jan, fev, true).size(), 3u);
}

TEST_F(CartaoBaixa, DuplicateNumberIsGivenOnceAndKept) {
    auto abertas = cartao.ParcelasDaAdministradora(70, false, false);
    const int n = cartao.NumeroDuplicata(abertas[0].codigo);
    EXPECT_GT(n, 0);
    // A second call returns the stored number instead of drawing a new one, so a duplicate printed
    // again keeps its number.
    EXPECT_EQ(cartao.NumeroDuplicata(abertas[0].codigo), n);
    EXPECT_NE(cartao.NumeroDuplicata(abertas[1].codigo), n);
    EXPECT_EQ(Int("SELECT CODIGO_DUPLICATA FROM CONTAS_RECEBER_ADM_CARTAO WHERE CODIGO = :C", {{"C", abertas[0].codigo}}),
              n);
    EXPECT_THROW(cartao.NumeroDuplicata(999999), f::ErroFinanceiro);
    // The right is asked even when the instalment already has its number. Refusal and unknown code
    // are told apart by exception type.
    negado = "Duplicata1I";
    EXPECT_THROW(cartao.NumeroDuplicata(abertas[0].codigo), f::SemPermissao);
    negado.clear();
    ASSERT_TRUE(cartao.GravaDocumento(abertas[0].codigo, " x9 ").ok);
    EXPECT_EQ(pdb::QueryString(tdb.Db(), "SELECT DOCUMENTO FROM CONTAS_RECEBER_ADM_CARTAO WHERE CODIGO = :C",
                               {{"C", abertas[0].codigo}}),
              "X9");
    // A document of spaces only is stored as NULL, not as an empty string, so queries can test for
    // a missing document with IS NULL.
    ASSERT_TRUE(cartao.GravaDocumento(abertas[0].codigo, "  ").ok);
    EXPECT_TRUE(pdb::QueryRow(tdb.Db(), "SELECT DOCUMENTO FROM CONTAS_RECEBER_ADM_CARTAO WHERE CODIGO = :C",
                              {{"C", abertas[0].codigo}})
                    ->At(0)
                    .IsNull());
}

}  // namespace
