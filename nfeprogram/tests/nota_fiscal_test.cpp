// The invoice form's service on a database made from db/: the save and its
// taxes, totals and book in one unit, a failure at the third item, the
// claim of the form's own point-of-sale sales, the delete, the instalments.
#include <nfeprogram/nota_fiscal.h>

#include <common/register_forms.h>
#include <db/create_database.h>
#include <db/testing/exclusao_documentos.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <gtest/gtest.h>

namespace {

using namespace nfeprogram;
namespace pdb = platform::db;
using platform::sys::Currency;

// Amounts are written as text so that values such as 81.60 reach Currency as decimals, without
// passing through a double.
Currency C(const char* s) { return Currency::FromString(s); }

// Runs one statement in a transaction of its own and commits it before returning, so the service's
// later work sees the change. Tests use it to bring the database into states the service itself
// would not produce, such as an invoice already sent.
void Exec(pdb::Database& d, const std::string& sql, const pdb::Binds& binds = {}) {
    pdb::Transaction t(d);
    pdb::TransactionScope s(t);
    pdb::Query q(d, t);
    q.SetSQL(sql);
    for (const auto& [nome, valor] : binds) q.ParamByName(nome).SetValue(valor);
    q.ExecSQL();
    s.Commit();
}

std::int64_t Conta(pdb::Database& d, const std::string& sql, const pdb::Binds& binds = {}) {
    return pdb::QueryInt(d, sql, binds);
}

// Builds one typed line. RecalculaLinha must come after quantity and price are set, because it
// derives the line's amounts from them: 2 at 50 gives a gross of 100. A test that later changes
// quantity or discount has to call it again, or the amounts stay those of the old values.
ItemNotaFiscal Item(int cod, const char* q, const char* u, const char* aliq, const char* red, int cfop,
                    const char* unidade = "UN") {
    ItemNotaFiscal i;
    i.codPro = cod;
    i.quant = C(q);
    i.unit = C(u);
    i.aliqIcms = C(aliq);
    i.reducao = C(red);
    i.cfop = std::to_string(cfop);
    i.codGrp = 1;
    i.cst = "000";
    i.unidade = unidade;
    RecalculaLinha(i, ModoLinha::Quantidade);
    return i;
}

class NotaFiscalServiceTest : public db::testing::DatabaseTest {
protected:
    void SetUp() override {
        // The access check is a hook shared by the whole process. Every permission is granted
        // here, and TearDown clears the hook so that a test which replaces it leaves nothing
        // behind for the next one.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        ::db::RunDemoScripts(db(), {"demo/0010_cfop.sql", "demo/0013_fornecedores_clientes.sql", "demo/0014_venda.sql"});
        // 5929 is set as the in-state coupon CFOP, the one the coupon sales test expects on its
        // single book line.
        Exec(db(), "UPDATE PARAMETROS SET GERAR_SINTEGRA = 'S', CFOP_CUPOM_ESTADO = 5929, CFOP_CUPOM_FORA = 6929 "
                   "WHERE COD_EMP = 1");
        // Term 903 has three equal instalments, the first after 30 days and 30 days apart, with no
        // down payment.
        Exec(db(), "INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, DIASENTREPARC_TPV, "
                   "POSSUI_ENTRADA, PERC_ENTRADA, CODIGO_CLASSIFICACAO) VALUES (903, 'TRES VEZES', 3, 30, 30, 'N', 0, 1)");
        // Term 932 asks for 30 % down and two further instalments, so it yields three rows in all.
        Exec(db(), "INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, DIASENTREPARC_TPV, "
                   "POSSUI_ENTRADA, PERC_ENTRADA, CODIGO_CLASSIFICACAO) VALUES (932, 'ENTRADA', 2, 30, 30, 'S', 30, 1)");
    }
    void TearDown() override { common::DefineVerificaAcesso({}); }

    // The common starting point: lines of 100, 300 and 100, so products of 500, at 18 % with a 20
    // % reduction, 12 % and 0 %, the last on another CFOP. The code is left unset, which makes
    // Grava insert a new invoice. Each test alters its own copy, and the expected figures further
    // down depend on these amounts.
    NotaFiscalDigitada Nota(int tpv = 903) {
        NotaFiscalDigitada n;
        auto& c = n.cabecalho;
        c.tipo = 0;
        c.codCliFor = 2;
        c.contribuinte = true;
        c.codTpv = tpv;
        c.codTra = 1;
        c.modelo = "55";
        c.serie = "1";
        c.emissao = c.saida = platform::sys::EncodeDate(2026, 3, 2);
        // Just the separator of the time mask, as when no hour was typed; the save has to accept
        // it.
        c.hora = "  :  ";
        n.itens = {Item(1, "2", "50", "18", "20", 5102), Item(1, "1", "300", "12", "0", 5102),
                   Item(1, "1", "100", "0", "0", 5929)};
        return n;
    }
    // Built together with the fixture, before SetUp runs, so constructing the service must not
    // depend on the rows SetUp adds. Its company, 1, is the one whose parameters SetUp changes.
    NotaFiscalService svc{db(), 1};
};

TEST_F(NotaFiscalServiceTest, GravaItensImpostosTotaisELivro) {
    auto n = Nota();
    n.cabecalho.frete = C("10");
    n.itens[0].desconto = C("10");
    // Valor mode recalculates from the discount typed as an amount: 100 less 10 leaves a net of
    // 90, which the read-back below confirms.
    RecalculaLinha(n.itens[0], ModoLinha::Valor);
    // Typed with a hyphen and spaces; the row checked further down holds the bare 44 digits, so
    // the save strips the separators.
    n.referencias = {"3526-0312 3456 7800 0190 5500 1000 0001 2310 0001 2345"};
    auto g = svc.Grava(n);
    ASSERT_GT(g.codNf, 0);
    // Grava writes the new code back into the note it was given. Saving the same object again is
    // therefore a change to that invoice and not a second one; several tests below rely on this.
    EXPECT_EQ(n.cabecalho.codNf, g.codNf);
    EXPECT_GT(g.numero, 0);
    auto item1 = pdb::QueryRow(db(), "SELECT BASE_CALCULO, VALOR_ICMS, DESCONTO FROM ITENS_NOTA_FISCAL "
                                     "WHERE COD_NF = :N AND ORDEM = 1", {{"N", g.codNf}});
    ASSERT_TRUE(item1);
    // The gross 100 with its freight share 2 (10 over 500 of products), reduced by 20 %.
    EXPECT_EQ((*item1)["BASE_CALCULO"].AsCurrency(), C("81.60"));
    // 18 % of 81.60 is 14.688, rounded to 14.69. The discount of 10 does not lower the base; had
    // it done so, the base would be (90 + 2) × 0.8 = 73.60.
    EXPECT_EQ((*item1)["VALOR_ICMS"].AsCurrency(), C("14.69"));
    EXPECT_DOUBLE_EQ((*item1)["DESCONTO"].AsFloat(), 10.0);
    // CFOP 5929 does not show ICMS: the rate stored becomes 0.
    EXPECT_EQ(pdb::QueryValue(db(), "SELECT ALIQ FROM ITENS_NOTA_FISCAL WHERE COD_NF = :N AND ORDEM = 3",
                              {{"N", g.codNf}})->AsCurrency(), Currency());
    auto t = svc.Totais(g.codNf);
    EXPECT_EQ(t.totalProdutos, C("500"));
    EXPECT_EQ(t.desconto, C("10"));
    EXPECT_EQ(t.totalNota, C("500"));  // 500 − 10 + 10 freight
    EXPECT_EQ(t.quantidadeVolumes, "1");
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM NOTA_FISCAL_REF WHERE COD_NF = :N AND CHAVE = :K",
                    {{"N", g.codNf}, {"K", "35260312345678000190550010000001231000012345"}}), 1);
    // Three book lines: 5102 at 12 and 18 %, 5929 at 0.
    const auto reg = Conta(db(), "SELECT CODIGO FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_SAIDA = :N", {{"N", g.codNf}});
    ASSERT_GT(reg, 0);
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE CODIGO = :R", {{"R", reg}}), 3);
    EXPECT_EQ(Conta(db(), "SELECT MAX(ORDEM) FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE CODIGO = :R", {{"R", reg}}), 3);

    // The stored invoice reads back, and a second save keeps one book record.
    auto lida = svc.Le(g.codNf);
    ASSERT_TRUE(lida);
    ASSERT_EQ(lida->itens.size(), 3u);
    EXPECT_EQ(lida->itens[0].reducao, C("20"));
    EXPECT_EQ(lida->itens[0].desconto, C("10"));
    EXPECT_EQ(lida->itens[0].liquido, C("90"));
    EXPECT_EQ(lida->referencias.size(), 1u);
    // What Le returns carries the invoice's code, so this save updates. The counts after it show
    // that the old book record and reference are replaced, not joined by new ones.
    svc.Grava(*lida);
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_SAIDA = :N", {{"N", g.codNf}}), 1);
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM NOTA_FISCAL_REF WHERE COD_NF = :N", {{"N", g.codNf}}), 1);
}

TEST_F(NotaFiscalServiceTest, FalhaNoTerceiroItemDeixaANotaComoEstava) {
    auto n = Nota();
    n.itens.resize(2);
    auto g = svc.Grava(n);
    const auto antes = svc.Totais(g.codNf);

    // Copied after the first save, so it already holds the stored invoice's code and the next save
    // is an update.
    auto mudada = n;
    mudada.cabecalho.codTra = 1;
    mudada.cabecalho.serie = "1";
    // The first item is changed as well as a bad third one added. Saved item by item without a
    // common transaction, the 7 would stay in the database; the check below finds the old 2.
    mudada.itens[0].quant = C("7");
    RecalculaLinha(mudada.itens[0], ModoLinha::Quantidade);
    mudada.itens.push_back(Item(1, "1", "10", "18", "0", 5102, "UNIDADES"));  // longer than UNIDADE holds
    try {
        svc.Grava(mudada);
        FAIL() << "the third item should fail";
    } catch (const ErroNotaFiscal& e) {
        // rfind with position 0 tests only the start of the text, because what follows the prefix
        // comes from the underlying failure and is not fixed.
        EXPECT_EQ(std::string(e.what()).rfind("Erro ao gravar o item: ", 0), 0u) << e.what();
    }
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM ITENS_NOTA_FISCAL WHERE COD_NF = :N", {{"N", g.codNf}}), 2);
    EXPECT_EQ(pdb::QueryValue(db(), "SELECT QUANT FROM ITENS_NOTA_FISCAL WHERE COD_NF = :N AND ORDEM = 1",
                              {{"N", g.codNf}})->AsCurrency(), C("2"));
    EXPECT_EQ(svc.Totais(g.codNf).totalNota, antes.totalNota);

    // A new invoice that fails leaves no row and keeps its empty code.
    const auto notas = Conta(db(), "SELECT COUNT(*) FROM NOTA_FISCAL");
    auto nova = Nota();
    // The failure comes at the last item, when the header and two items have already been written,
    // so those rows have to be undone too.
    nova.itens[2].unidade = "UNIDADES";
    EXPECT_THROW(svc.Grava(nova), ErroNotaFiscal);
    // The code must stay 0 after a failure. If it kept the code of the undone row, the next
    // attempt would be taken for a change to an invoice that does not exist.
    EXPECT_EQ(nova.cabecalho.codNf, 0);
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM NOTA_FISCAL"), notas);
}

TEST_F(NotaFiscalServiceTest, RecusasDaGravacao) {
    // Each case spoils one thing in an otherwise valid note and names the exact message expected.
    // The lambdas capture nothing, which lets them convert to plain function pointers.
    struct Caso {
        void (*muda)(NotaFiscalDigitada&);
        const char* msg;
    } casos[] = {
        {[](NotaFiscalDigitada& n) { n.cabecalho.codCliFor = 987654; }, "Cliente não Cadastrado"},
        {[](NotaFiscalDigitada& n) { n.cabecalho.fornecedor = true; n.cabecalho.codCliFor = 987654; },
         "Forncedor não Cadastrado"},
        {[](NotaFiscalDigitada& n) { n.cabecalho.codTpv = 987654; }, "Tipo de Venda não Cadastrado"},
        {[](NotaFiscalDigitada& n) { n.cabecalho.codTra = 987654; }, "Transportadora não Cadastrada"},
        {[](NotaFiscalDigitada& n) { for (auto& i : n.itens) i.deletado = true; },
         "A NF-e está com valor ZERADO! por favor informe itens para salvar"},
        {[](NotaFiscalDigitada& n) { n.cabecalho.modelo = " 2"; }, "Modelo 2 tem que ser lançada no PAF-ECF"},
    };
    const auto notas = Conta(db(), "SELECT COUNT(*) FROM NOTA_FISCAL");
    for (const auto& c : casos) {
        // A fresh note for every case, so that no earlier change can cause the refusal being
        // checked.
        auto n = Nota();
        c.muda(n);
        try {
            svc.Grava(n);
            ADD_FAILURE() << c.msg;
        } catch (const ErroNotaFiscal& e) {
            EXPECT_STREQ(e.what(), c.msg);
        }
    }
    // One count after the loop covers all the cases: a row left behind by any of the refused saves
    // would show here.
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM NOTA_FISCAL"), notas);

    // A sent invoice is neither changed nor deleted.
    auto n = Nota();
    auto g = svc.Grava(n);
    // The access key is what marks an invoice as sent, so writing it directly is enough to reach
    // that state. The note still has the code from the save above, which makes the next Grava an
    // attempt to change it.
    Exec(db(), "UPDATE NOTA_FISCAL SET CHAVE_ACESSO_NFE = '35260312345678000190550010000001231000012345' "
               "WHERE COD_NF = :N", {{"N", g.codNf}});
    try { svc.Grava(n); ADD_FAILURE(); } catch (const ErroNotaFiscal& e) {
        EXPECT_STREQ(e.what(), "NF-e ja foi enviada não pode ser alterada!");
    }
    try { svc.Exclui(g.codNf); ADD_FAILURE(); } catch (const ErroNotaFiscal& e) {
        EXPECT_STREQ(e.what(), "NF-e ja foi enviada não pode ser excluida!");
    }
    // Both refusals come before any row is touched: the three items are still there.
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM ITENS_NOTA_FISCAL WHERE COD_NF = :N", {{"N", g.codNf}}), 3);

    // Now permission type \"E\" is denied. The invoice is still marked as sent, yet the message
    // expected is the one about permission, so Exclui checks the access before the sent state.
    common::DefineVerificaAcesso([](std::string_view, std::string_view t) { return t != "E"; });
    try { svc.Exclui(g.codNf); ADD_FAILURE(); } catch (const ErroNotaFiscal& e) {
        EXPECT_STREQ(e.what(), "Você não tem permissão para efetuar esta operação.");
    }
}

// A code emptied while its name still shows passes the name checks and is
// refused after the total's check, each with its own message; nothing is written.
TEST_F(NotaFiscalServiceTest, CodigosVaziosRecusadosDepoisDoTotal) {
    // Code 0 stands for the emptied field. It differs from the 987654 of the refusals above, a
    // code that is filled in but has no row and is stopped by the earlier name checks. An empty
    // supplier code gives the same message as an empty customer code.
    struct Caso {
        void (*muda)(NotaFiscalDigitada&);
        const char* msg;
    } casos[] = {
        {[](NotaFiscalDigitada& n) { n.cabecalho.codTpv = 0; }, "Falta inserir o tipo de venda da NF-e!"},
        {[](NotaFiscalDigitada& n) { n.cabecalho.codTra = 0; }, "Falta inserir a transportadora da NF-e!"},
        {[](NotaFiscalDigitada& n) { n.cabecalho.codCliFor = 0; }, "Falta inserir o cliente da NF-e!"},
        {[](NotaFiscalDigitada& n) { n.cabecalho.codCliFor = 0; n.cabecalho.fornecedor = true; },
         "Falta inserir o cliente da NF-e!"},
        // The zero total is named first.
        {[](NotaFiscalDigitada& n) {
             // Two reasons for refusal at once, which fixes the order of the checks: with the
             // total checked later, the message about the type of sale would come out instead.
             n.cabecalho.codTpv = 0;
             for (auto& i : n.itens) i.deletado = true;
         },
         "A NF-e está com valor ZERADO! por favor informe itens para salvar"},
    };
    const auto notas = Conta(db(), "SELECT COUNT(*) FROM NOTA_FISCAL");
    for (const auto& c : casos) {
        auto n = Nota();
        c.muda(n);
        try {
            svc.Grava(n);
            ADD_FAILURE() << c.msg;
        } catch (const ErroNotaFiscal& e) {
            EXPECT_STREQ(e.what(), c.msg);
        }
    }
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM NOTA_FISCAL"), notas);
}

// The exits book as the NF-e declares the note (one rule with the back office's book): a
// Simples Nacional item (its CFOP uses CSOSN) other than CSOSN 900 has no ICMS of its own,
// its base goes to "other"; and the registration is the customer's registration column.
TEST_F(NotaFiscalServiceTest, OLivroLevaOQueANotaDeclara) {
    // The expected amounts are for a single line of 100 at 18 %: either a base of 100 with ICMS of
    // 18, or nothing taxed and the 100 under OUTRAS.
    struct Caso {
        const char* usaCsosn;
        const char* csosn;
        const char* base;
        const char* icms;
        const char* outras;
    };
    // The registration is stored with dots and expected in the book as digits alone. DOC_CLI is
    // emptied so that the value can only have come from INSC_ESTADUAL.
    Exec(db(), "UPDATE CLIENTE SET FJ_CLI = 'J', INSC_ESTADUAL = '675.300.293.002', DOC_CLI = '' WHERE COD_CLI = 2");
    // The last case repeats CSOSN 102 with the CFOP's flag off: the code is then ignored and the
    // line is taxed as usual, 100 and 18. Only with the flag on does the CSOSN decide.
    for (const Caso& c : {Caso{"S", "102", "0", "0", "100"}, Caso{"S", "101", "0", "0", "100"},
                          Caso{"S", "900", "100", "18", "0"}, Caso{"N", "102", "100", "18", "0"}}) {
        SCOPED_TRACE(std::string(c.usaCsosn) + " " + c.csosn);
        // The flag belongs to the CFOP and not to the item, so it is rewritten for every case. The
        // last case leaves it at N for the saves after this loop.
        Exec(db(), "UPDATE CFOP SET USA_CSOSN = :U WHERE COD_CFO = 5102", {{"U", std::string(c.usaCsosn)}});
        auto n = Nota();
        n.itens = {Item(1, "1", "100", "18", "0", 5102)};
        n.itens[0].csosn = c.csosn;
        auto g = svc.Grava(n);
        auto reg = pdb::QueryRow(db(), "SELECT CODIGO, INSCRICAO FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_SAIDA = :N",
                                 {{"N", g.codNf}});
        ASSERT_TRUE(reg);
        EXPECT_EQ((*reg)["INSCRICAO"].AsString(), "675300293002");
        auto l = pdb::QueryRow(db(), "SELECT SUM(BASE_CALCULO) AS BC, SUM(VALOR_ICMS) AS VI, SUM(OUTRAS) AS OU "
                                     "FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE CODIGO = :R",
                               {{"R", (*reg)["CODIGO"].AsInteger()}});
        ASSERT_TRUE(l);
        EXPECT_EQ((*l)["BC"].AsCurrency(), C(c.base));
        EXPECT_EQ((*l)["VI"].AsCurrency(), C(c.icms));
        EXPECT_EQ((*l)["OU"].AsCurrency(), C(c.outras));
        // The invoice's own totals must show the same ICMS as the book, since both are meant to
        // follow what the note declares.
        EXPECT_EQ(svc.Totais(g.codNf).valorIcms, C(c.icms));
    }
    // A person without a registration, and a company whose registration is empty: ISENTO.
    for (const char* sql : {"UPDATE CLIENTE SET FJ_CLI = 'F', INSC_ESTADUAL = NULL WHERE COD_CLI = 2",
                            "UPDATE CLIENTE SET FJ_CLI = 'J', INSC_ESTADUAL = '', DOC_CLI = '12.345.678-9' WHERE COD_CLI = 2"}) {
        // The second statement puts a number in DOC_CLI while the registration is empty. ISENTO is
        // still expected, so that column is not used as a substitute.
        Exec(db(), sql);
        auto n = Nota();
        auto g = svc.Grava(n);
        EXPECT_EQ(pdb::QueryString(db(), "SELECT INSCRICAO FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_SAIDA = :N",
                                   {{"N", g.codNf}}),
                  "ISENTO")
            << sql;
    }
}

// Every combination of freight, insurance, other expenses and an item's discount: the items'
// freight shares add up to the freight, each ICMS base carries its item's shares, and the
// exits book's record and lines carry the note's total to the cent.
TEST_F(NotaFiscalServiceTest, AcrescimosDaNotaRateadosAoCentavoNoItemNaBaseENoLivro) {
    // The position of each amount is also its bit in m: 1 freight, 2 insurance, 4 other expenses,
    // 8 discount. The order must match campos below.
    const char* const digitados[] = {"6.00", "1.70", "2.33", "4.00"};  // freight, insurance, other, discount
    // Four independent amounts give 16 combinations, 0 being none of them. For m = 9, freight and
    // discount, the base is 42.77 + 6.00 = 48.77 and the total 42.77 - 4.00 + 6.00 = 44.77.
    for (int m = 0; m < 16; ++m) {
        SCOPED_TRACE(m);
        auto n = Nota();
        // Goods of 30, 5 and 7.77, 42.77 together, do not divide evenly. Shares of the 2.33
        // rounded one by one would be 1.63, 0.27 and 0.42, or 2.32, a cent short of the amount the
        // total must carry.
        n.itens = {Item(1, "3", "10", "18", "0", 5102), Item(1, "1", "5", "18", "0", 5102),
                   Item(1, "1", "7.77", "18", "0", 5102)};
        auto& c = n.cabecalho;
        // Pointers into the note's header through c, so the loop below fills n itself before it is
        // saved.
        Currency* campos[] = {&c.frete, &c.seguro, &c.outras};
        for (int k = 0; k < 3; ++k)
            if (m & (1 << k)) *campos[k] = C(digitados[k]);
        if (m & 8) {
            n.itens[0].desconto = C(digitados[3]);
            RecalculaLinha(n.itens[0], ModoLinha::Valor);
        }
        auto g = svc.Grava(n);
        const pdb::Binds nf{{"N", g.codNf}};
        // The cast is made on each row before the sum, so the shares are added as decimals and the
        // result can be compared with the freight for equality.
        EXPECT_EQ(pdb::QueryValue(db(), "SELECT SUM(CAST(FRETE AS NUMERIC(18,4))) FROM ITENS_NOTA_FISCAL WHERE COD_NF = :N",
                                  nf)->AsCurrency(), c.frete);
        // 18 % of the goods and the shares: the base is the value the document is taxed on.
        const Currency base = pdb::QueryValue(db(), "SELECT BASE_CALCULO_ICMS_NF FROM NOTA_FISCAL WHERE COD_NF = :N", nf)
                                  ->AsCurrency();
        // The discount is absent here on purpose: it lowers the note's total, checked next, but
        // not the ICMS base.
        EXPECT_EQ(base, C("42.77") + c.frete + c.seguro + c.outras);
        const auto t = svc.Totais(g.codNf);
        const Currency total =
            pdb::QueryValue(db(), "SELECT VALOR_TOTAL_NF FROM NOTA_FISCAL WHERE COD_NF = :N", nf)->AsCurrency();
        EXPECT_EQ(total, C("42.77") - (m & 8 ? C("4") : Currency()) + c.frete + c.seguro + c.outras);
        // The total computed by the service and the one stored in the invoice row must agree, and
        // below the book's record and the sum of its lines must equal the same figure. A cent lost
        // in sharing out the amounts would break one of these.
        EXPECT_EQ(t.totalNota, total);
        const auto reg = pdb::QueryRow(
            db(), "SELECT CODIGO, VALOR_TOTAL FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_SAIDA = :N", nf);
        ASSERT_TRUE(reg);
        EXPECT_EQ((*reg)["VALOR_TOTAL"].AsCurrency(), total);
        EXPECT_EQ(pdb::QueryValue(db(), "SELECT SUM(VALOR_TOTAL) FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE CODIGO = :R",
                                  {{"R", (*reg)["CODIGO"].AsInteger()}})->AsCurrency(),
                  total);
    }
}

TEST_F(NotaFiscalServiceTest, VendasReivindicadasPeloTokenDoFormulario) {
    // Each form has its own token. Two of them are used here so that a save claiming another
    // form's sales would be noticed.
    const std::string meu = NovoTokenVendas(), outro = NovoTokenVendas();
    EXPECT_EQ(meu.size(), 32u);
    EXPECT_NE(meu, outro);
    // The sales are linked before the invoice has a code. Until then their rows wait under the
    // placeholder code 99999 with the token, as the check on the other form's row shows.
    VinculaVendaCupom(db(), meu, 11, 101, "02/03/2026", "1");
    VinculaVendaCupom(db(), meu, 12, 102, "02/03/2026", "1");
    VinculaVendaCupom(db(), outro, 13, 103, "02/03/2026", "2");
    auto n = Nota();
    n.cabecalho.tipo = kTipoVendasCupom;
    // The token travels with the note. Grava moves the waiting rows that carry it to the new code,
    // here two, and leaves the third to its own form.
    n.tokenVendas = meu;
    auto g = svc.Grava(n);
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM NOTA_FISCAL_CF WHERE COD_NF = :N", {{"N", g.codNf}}), 2);
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM NOTA_FISCAL_CF WHERE COD_NF = 99999 AND TOKEN_NF = :T",
                    {{"T", outro}}), 1);
    // Type 1: an exits record of value 0 with one zero line on the coupon CFOP.
    auto reg = pdb::QueryRow(db(), "SELECT CODIGO, VALOR_TOTAL FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_SAIDA = :N",
                             {{"N", g.codNf}});
    ASSERT_TRUE(reg);
    EXPECT_EQ((*reg)["VALOR_TOTAL"].AsCurrency(), Currency());
    auto linha = pdb::QueryRow(db(), "SELECT COUNT(*) AS N, MAX(CFOP) AS CFOP, SUM(VALOR_TOTAL) AS VT "
                                     "FROM ITENS_REGISTRO_LIVRO_SAIDAS WHERE CODIGO = :R",
                               {{"R", (*reg)["CODIGO"].AsInteger()}});
    // The note has three items on two CFOPs, yet a single line is expected, so for this type the
    // book line does not come from the items. With one line, MAX(CFOP) is simply its CFOP.
    EXPECT_EQ((*linha)["N"].AsInteger(), 1);
    EXPECT_EQ((*linha)["CFOP"].AsInteger(), 5929);
    EXPECT_EQ((*linha)["VT"].AsCurrency(), Currency());
}

TEST_F(NotaFiscalServiceTest, FaturasEContasAReceber) {
    auto n = Nota();
    n.itens = {Item(1, "1", "100", "18", "0", 5102)};
    auto g = svc.Grava(n);
    auto segunda = Nota();
    auto outra = svc.Grava(segunda);  // another invoice's receivables stay
    // The first option says whether receivables are created along with the instalments; the second
    // is the code stored in COD_CAI, as the later call with 7 shows.
    ASSERT_TRUE(svc.GeraFaturas(outra.codNf, {true, 1}));

    ASSERT_TRUE(svc.GeraFaturas(g.codNf, {true, 1}));
    auto p = svc.Faturas(g.codNf);
    ASSERT_EQ(p.size(), 3u);
    // Numbering starts at 2 when there is no down payment, because parcel 1 is kept for it; term
    // 932 below does use 1.
    EXPECT_EQ(p[0].parcela, 2);
    // 100 over 3 is 33.33 with a cent left over. The first instalment takes the cent, so 33.34 +
    // 33.33 + 33.33 is again 100.
    EXPECT_EQ(p[0].valor, C("33.34"));
    EXPECT_EQ(p[2].parcela, 4);
    EXPECT_EQ(p[2].valor, C("33.33"));
    // This text, built from the invoice's code, is what ties a receivable to its invoice; the
    // queries below find the rows through it.
    const std::string doc = "NF " + std::to_string(g.codNf);
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = :D AND DTPAGTO_CTR IS NULL",
                    {{"D", doc}}), 3);
    // Again: replaced, not added.
    ASSERT_TRUE(svc.GeraFaturas(g.codNf, {true, 1}));
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = :D", {{"D", doc}}), 3);

    // Changing an instalment has to reach the receivable with the same parcel number, otherwise
    // the two tables would show different amounts for one debt.
    ASSERT_TRUE(svc.AlteraParcela(g.codNf, 3, platform::sys::EncodeDate(2026, 5, 5), C("40")));
    EXPECT_EQ(pdb::QueryValue(db(), "SELECT VALOR_CTR FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = :D AND PARCELA_CTR = 3",
                              {{"D", doc}})->AsCurrency(), C("40"));
    // The deletion also goes to both tables, leaving two rows in each.
    ASSERT_TRUE(svc.ExcluiParcela(g.codNf, 2));
    EXPECT_EQ(svc.Faturas(g.codNf).size(), 2u);
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = :D", {{"D", doc}}), 2);

    // Down payment 30 %: a paid receivable due at emission.
    Exec(db(), "UPDATE NOTA_FISCAL SET COD_TPV = 932 WHERE COD_NF = :N", {{"N", g.codNf}});
    // The term is read from the stored invoice, so the update above takes effect without another
    // save. Parcel 1 is 30 % of 100 and the remaining 70 is split into two of 35; the altered and
    // deleted instalments from before are replaced.
    ASSERT_TRUE(svc.GeraFaturas(g.codNf, {true, 7}));
    p = svc.Faturas(g.codNf);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].parcela, 1);
    EXPECT_EQ(p[0].valor, C("30"));
    EXPECT_EQ(p[1].valor, C("35"));
    auto entrada = pdb::QueryRow(db(), "SELECT VLRPAGO_CTR, COD_CAI FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = :D "
                                       "AND PARCELA_CTR = 1", {{"D", doc}});
    ASSERT_TRUE(entrada);
    // The down payment counts as received at once: its paid value is the full 30, booked under the
    // code 7 given in the options.
    EXPECT_EQ((*entrada)["VLRPAGO_CTR"].AsCurrency(), C("30"));
    EXPECT_EQ((*entrada)["COD_CAI"].AsInteger(), 7);

    // CONTAS_NOTA "N": instalments only; an entry invoice: no receivables.
    ASSERT_TRUE(svc.GeraFaturas(g.codNf, {false, 1}));
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = :D", {{"D", doc}}), 0);
    Exec(db(), "UPDATE NOTA_FISCAL SET TIPO_NOTA_FISCAL = 5 WHERE COD_NF = :N", {{"N", g.codNf}});
    // Type 5 is the entry invoice: even with receivables asked for, the three instalments of term
    // 932 are created alone.
    ASSERT_TRUE(svc.GeraFaturas(g.codNf, {true, 1}));
    EXPECT_EQ(svc.Faturas(g.codNf).size(), 3u);
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = :D", {{"D", doc}}), 0);

    ASSERT_TRUE(svc.ExcluiFaturas(g.codNf));
    EXPECT_TRUE(svc.Faturas(g.codNf).empty());
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = :D",
                    {{"D", "NF " + std::to_string(outra.codNf)}}), 3);

    // A CFOP registered on a coupon: nothing happens.
    Exec(db(), "UPDATE CFOP SET REGISTRADO_ECF = 'S' WHERE COD_CFO = 5102");
    // The items of this invoice are on CFOP 5102, so the flag covers it. The list was emptied just
    // above, and it stays empty because false means nothing was generated.
    EXPECT_FALSE(svc.GeraFaturas(g.codNf, {true, 1}));
    EXPECT_TRUE(svc.Faturas(g.codNf).empty());
}

TEST_F(NotaFiscalServiceTest, ExclusaoLevaItensReferenciasFaturasEContas) {
    auto n = Nota();
    // The reference, the instalments and the receivables are added so that the tables queried
    // after the delete have something to lose; a count of 0 would prove little otherwise.
    n.referencias = {"35260312345678000190550010000001231000012345"};
    auto g = svc.Grava(n);
    auto segunda = Nota();
    auto outra = svc.Grava(segunda);
    ASSERT_TRUE(svc.GeraFaturas(g.codNf, {true, 1}));
    // The second invoice gets receivables too, so a delete that matched too widely would show in
    // the last check.
    ASSERT_TRUE(svc.GeraFaturas(outra.codNf, {true, 1}));
    svc.Exclui(g.codNf);
    // CONTAS_RECEBER is matched by the document text, which the query builds from the code, unlike
    // the others, which are matched by the invoice code itself.
    for (const char* sql : {"SELECT COUNT(*) FROM NOTA_FISCAL WHERE COD_NF = :N",
                            "SELECT COUNT(*) FROM ITENS_NOTA_FISCAL WHERE COD_NF = :N",
                            "SELECT COUNT(*) FROM NOTA_FISCAL_REF WHERE COD_NF = :N",
                            "SELECT COUNT(*) FROM FATURAS_NOTAS_FISCAIS WHERE COD_NF = :N",
                            "SELECT COUNT(*) FROM REGISTRO_LIVRO_SAIDAS WHERE CODIGO_SAIDA = :N",
                            "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = 'NF ' || :N"})
        EXPECT_EQ(Conta(db(), sql, {{"N", g.codNf}}), 0) << sql;
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = 'NF ' || :N",
                    {{"N", outra.codNf}}), 3);
}

// The same delete over the rows the back office's invoice window checks:
// coupon references included, another note left whole.
TEST_F(NotaFiscalServiceTest, ExclusaoNaoDeixaNadaDaNota) {
    ::db::testing::ConfereExclusoes(
        temp(), {{"Nota Fiscal (MVNFe)", ::db::testing::Nota(900, 9001),
               [](pdb::Database& d) { NotaFiscalService(d, 1).Exclui(900); }, ::db::testing::FilhosNota(900, 9001)}});
}

// A new NF-e of series 1 takes its number from the company's counter (never
// below the highest stored); a failed save gives the number back; another
// model or series keeps the procedure's own numbering.
TEST_F(NotaFiscalServiceTest, ANewNFeTakesItsNumberFromTheCompanysCounter) {
    // UPDATE OR INSERT with MATCHING sets the counter whether or not the company already has a row
    // for this model and series, so the test does not depend on what the scripts loaded.
    Exec(db(), "UPDATE OR INSERT INTO NUMERACAO_NFE (COD_EMP, MODELO, SERIE, ULTIMO) VALUES (1, '55', '1', 500) "
               "MATCHING (COD_EMP, MODELO, SERIE)");
    auto n = Nota();
    EXPECT_EQ(svc.Grava(n).numero, 501);
    auto segunda = Nota();
    EXPECT_EQ(svc.Grava(segunda).numero, 502);
    // The number returned must be the one stored in the invoice row, not just the counter's value.
    EXPECT_EQ(Conta(db(), "SELECT NUMERO_NOTA_NF FROM NOTA_FISCAL WHERE COD_NF = :N", {{"N", segunda.cabecalho.codNf}}),
              502);
    auto recusada = Nota();
    recusada.itens[2].unidade = "UNIDADES";  // longer than UNIDADE holds: the save fails whole
    EXPECT_THROW(svc.Grava(recusada), ErroNotaFiscal);
    // The counter moves in the same transaction as the invoice. The refused save would have taken
    // 503; undone, the counter is back at 502 and the numbering has no gap.
    EXPECT_EQ(Conta(db(), "SELECT ULTIMO FROM NUMERACAO_NFE WHERE COD_EMP = 1 AND MODELO = '55' AND SERIE = '1'"), 502);
    auto serie2 = Nota();
    serie2.cabecalho.serie = "2";
    // The first invoice of series 2 gets 1 although series 1 is at 502, so the two are numbered
    // apart.
    EXPECT_EQ(svc.Grava(serie2).numero, 1);
}

// "Importar TXT": field 3 the ECF, field 4 the coupon, split at ";" only; one
// bad line refuses the whole file, naming the line.
TEST(CuponsReferenciados, LinhasDoArquivo) {
    using V = std::vector<CupomReferenciado>;
    // With erro empty, the coupons must match exactly; otherwise cupons is not looked at. The
    // accepted texts also show that 001 is read as 1, that spaces around a field are dropped and
    // that fields after the fourth are ignored.
    struct Caso {
        const char* texto;
        V cupons;
        const char* erro;  // start of the refusal, "" none
    } casos[] = {
        {"2D;01/03/2026;12;345\r\n2D;01/03/2026;001;999999\r\n", V{{12, 345}, {1, 999999}}, ""},
        {"\xEF\xBB\xBFx;y;7;8;9\n\n  \nx;y; 7 ;8\nx;y;7;9", V{{7, 8}, {7, 9}}, ""},  // BOM, blanks, duplicate
        {"", V{}, ""},
        {"x;y;1;2\nx;y;3\n", V{}, "Arquivo não importado: a linha 2 tem menos de 4 campos separados por \";\"."},
        {"x y 1 2", V{}, "Arquivo não importado: a linha 1 tem menos"},
        {"x;y;1;2\nx;y;1000;2", V{}, "Arquivo não importado: na linha 2, o ECF (campo 3) deve ser um número de 1 a 999 "
                                     "e o cupom (campo 4), um número de 1 a 999999."},
        {"x;y;1;1000000", V{}, "Arquivo não importado: na linha 1, o ECF"},
        {"x;y;1;0", V{}, "Arquivo não importado: na linha 1, o ECF"},
        {"x;y;A1;2", V{}, "Arquivo não importado: na linha 1, o ECF"},
        {"x;y;1;-2", V{}, "Arquivo não importado: na linha 1, o ECF"},
        {"x;y;;2", V{}, "Arquivo não importado: na linha 1, o ECF"},
    };
    for (const auto& c : casos) {
        // An empty text means that the file is accepted. The refused ones are compared by their
        // beginning, so a case may give just the part that names the line.
        if (!*c.erro) {
            EXPECT_EQ(LeCuponsReferenciados(c.texto), c.cupons) << c.texto;
            continue;
        }
        try {
            LeCuponsReferenciados(c.texto);
            ADD_FAILURE() << c.texto;
        } catch (const ErroNotaFiscal& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.erro, 0), 0u) << e.what();
        }
    }
    V lista{{12, 345}};
    // The result counts the coupons really added: 345 is already in the list and 346 comes twice,
    // so three candidates add one.
    EXPECT_EQ(AcrescentaCupons(lista, {{12, 345}, {12, 346}, {12, 346}}), 1);
    EXPECT_EQ(lista, (V{{12, 345}, {12, 346}}));
}

// Coupons are stored after the keys (ECF and COO, no key) in the save's one
// transaction and read back apart; one reference at a time goes, never from a
// sent invoice.
TEST_F(NotaFiscalServiceTest, CuponsReferenciadosGravadosEExcluidosUmAUm) {
    const std::string chave = "35260312345678000190550010000001231000012345";
    auto n = Nota();
    n.cabecalho.tipo = kTipoVendasCupom;
    n.referencias = {chave};
    // Deliberately not in numeric order: the rows read back must follow the order of the list,
    // which ORDEM keeps.
    n.cupons = {{12, 345}, {3, 7}};
    auto g = svc.Grava(n);
    // Reads the stored rows as ORDEM:key/ECF/COO in its own read-only transaction, so it sees what
    // was committed. COALESCE is needed because joining a NULL key to the text would make the
    // whole value NULL; a coupon shows as - and a key has 0 for ECF and COO.
    auto linhas = [&] {
        std::vector<std::string> r;
        pdb::Transaction t(db(), pdb::Isolation::ReadOnlyCommitted);
        t.StartTransaction();
        pdb::Query q(db(), t);
        q.SetSQL("SELECT ORDEM, COALESCE(CHAVE, '-') || '/' || ECF || '/' || COO FROM NOTA_FISCAL_REF "
                 "WHERE COD_EMP = 1 AND COD_NF = :N ORDER BY ORDEM");
        q.ParamByName("N").SetAsInteger(g.codNf);
        q.Open();
        for (; !q.Eof(); q.Next()) r.push_back(q.Fields(0).AsString() + ":" + q.Fields(1).AsString());
        return r;
    };
    EXPECT_EQ(linhas(), (std::vector<std::string>{"1:" + chave + "/0/0", "2:-/12/345", "3:-/3/7"}));
    auto lida = svc.Le(g.codNf);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->referencias, std::vector<std::string>{chave});
    EXPECT_EQ(lida->cupons, (std::vector<CupomReferenciado>{{12, 345}, {3, 7}}));
    svc.Grava(*lida);  // saved again: the same rows, not twice
    EXPECT_EQ(linhas().size(), 3u);

    // A coupon the layout cannot carry fails the save whole: the stored invoice stays as it was.
    auto ruim = *lida;
    ruim.cupons.push_back({1000, 1});
    // An item is also removed, so that a save that kept its items and lost only the references
    // would be caught by the count of three below.
    ruim.itens.pop_back();
    try {
        svc.Grava(ruim);
        ADD_FAILURE();
    } catch (const ErroNotaFiscal& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Erro ao Cadastrar chave referenciada na NF-e. ", 0), 0u) << e.what();
    }
    EXPECT_EQ(linhas().size(), 3u);
    EXPECT_EQ(Conta(db(), "SELECT COUNT(*) FROM ITENS_NOTA_FISCAL WHERE COD_NF = :N", {{"N", g.codNf}}), 3);

    svc.ExcluiReferencia(g.codNf, CupomReferenciado{12, 345});
    // The rows that remain keep their ORDEM: 1 and 3, with the gap left by the coupon. Code that
    // reads this table must not expect consecutive numbers.
    EXPECT_EQ(linhas(), (std::vector<std::string>{"1:" + chave + "/0/0", "3:-/3/7"}));
    // The overload taking a string removes a key, the one taking a CupomReferenciado removes a
    // coupon.
    svc.ExcluiReferencia(g.codNf, chave);
    EXPECT_EQ(linhas(), std::vector<std::string>{"3:-/3/7"});

    // From here the invoice counts as sent, and the last coupon must survive the refused removal.
    Exec(db(), "UPDATE NOTA_FISCAL SET CHAVE_ACESSO_NFE = :K WHERE COD_NF = :N", {{"K", chave}, {"N", g.codNf}});
    try {
        svc.ExcluiReferencia(g.codNf, CupomReferenciado{3, 7});
        ADD_FAILURE();
    } catch (const ErroNotaFiscal& e) {
        EXPECT_STREQ(e.what(), "NF-e ja foi enviada não pode ser alterada!");
    }
    EXPECT_EQ(linhas(), std::vector<std::string>{"3:-/3/7"});
}

}  // namespace
