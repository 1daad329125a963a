// The back-office sale entry: its rules as tables, the service on a database
// made from db/ (the sale opened through SP_INICIA_VENDA, items and their
// ORDEM, the pre-sale pulled in whole or not at all, the delete of a sale
// with what hangs on it) and the window offscreen (totals, stock refusal,
// the credit release that blocks saving).
#include <backoffice/sales/venda_form.h>
#include <backoffice/stock/recalculo.h>
#include <backoffice/sales/vendedores_form.h>

#include <db/testing/exclusao_documentos.h>
#include <db/testing/leituras.h>
#include <platform/db/counters.h>
#include <platform/sys/datetime.h>
#include <platform/util/password.h>

#include "venda_fixture.h"

namespace {

namespace v = backoffice::sales;
namespace ui = platform::ui;
using platform::sys::Currency;

Currency C(const char* s) { return Currency::FromString(s); }

TEST(VendaRegras, PriceChoiceCodeKindAndItemArithmetic) {
    struct Caso {
        bool aVista;
        const char *valor, *promocao, *prazo, *esperado;
        bool promo;
    };
    for (const auto& c : std::vector<Caso>{{true, "10", "0", "12", "10", false},
                                           {true, "10", "8,5", "12", "8,5", true},
                                           {false, "10", "8,5", "12", "12", false}}) {
        const auto p = v::EscolhePreco(c.aVista, C(c.valor), C(c.promocao), C(c.prazo));
        EXPECT_EQ(p.valor, C(c.esperado));
        EXPECT_EQ(p.promocao, c.promo);
    }
    EXPECT_FALSE(v::EhCodigoDeBarras("1234567"));
    EXPECT_TRUE(v::EhCodigoDeBarras("12345678"));
    EXPECT_FALSE(v::EhCodigoDeBarras(" 1234567 "));
    EXPECT_EQ(v::DescontoDoPercentual(C("2"), C("10"), C("10")), C("2"));
    EXPECT_EQ(v::TotalDoItem(C("2"), C("10"), C("2")), C("18"));
    EXPECT_TRUE(v::EstoqueInsuficiente(C("1"), C("2"), false));
    EXPECT_FALSE(v::EstoqueInsuficiente(C("1"), C("2"), true));
    EXPECT_FALSE(v::EstoqueInsuficiente(C("2"), C("2"), false));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(v::IndiceConsignada(v::LetraConsignada(i)), i);
    EXPECT_EQ(v::LetraConsignada(2), "F");
}

TEST(VendaRegras, CreditReleaseAskedPastTheMaximumOverdueAndBelowTheLimit) {
    struct Caso {
        int atrasoMaximo, dias;
        bool controla;
        const char* saldo;
        std::vector<int> tags;
    };
    for (const auto& c : std::vector<Caso>{{30, 31, false, "0", {2}},
                                           {30, 30, false, "0", {}},
                                           {0, 400, false, "0", {}},
                                           {30, 0, true, "-0,01", {4}},
                                           {30, 0, false, "-50", {}},
                                           {10, 11, true, "-1", {2, 4}}}) {
        std::vector<int> tags;
        for (const auto& m : v::MotivosLiberacao(c.atrasoMaximo, c.dias, c.controla, C(c.saldo))) tags.push_back(m.tag);
        EXPECT_EQ(tags, c.tags) << c.atrasoMaximo << " " << c.dias;
    }
    EXPECT_EQ(v::MotivosLiberacao(30, 31, false, {})[0].mensagem, "O Cliente ultrapassou o atraso máximo");
    EXPECT_EQ(v::MotivosLiberacao(0, 0, true, C("-1"))[0].mensagem,
              "Cliente sem Saldo, verifique o Limite do Cliente");
}

class VendaBase : public venda_teste::BaseVenda {
protected:
    VendaBase() {
        Sql("UPDATE PARAMETROS SET SAIDAS_ESTOQUE_NEGATIVO = 'N', ATRASO_MAXIMO = 30, CLIENTE_PADRAO_VENDA = 1, "
            "DESCONTO_ITEM_VENDA = 'S', SENHA_EXCLUIR_VENDA = '" +
            platform::util::HashPassword("LIBERA") + "' WHERE COD_EMP = 1");
    }
    v::CabecalhoVenda Cab(const char* consignada = "N") {
        v::CabecalhoVenda c;
        c.data = platform::sys::EncodeDate(2027, 3, 1);
        c.codCli = 1;
        c.codTpv = 1;
        c.codVend = 1;
        c.consignada = consignada;
        c.obs = std::string(70, 'o');
        return c;
    }
    v::ItemVenda Item(int codPro, const char* quant, const char* valor, const char* desconto = "0") {
        return {codPro, C(quant), C(valor), C(desconto), C("0,9"), false, 1};
    }
};

class VendaServico : public VendaBase, public ::testing::Test {};

TEST_F(VendaServico, OpensTheSaleThroughTheProcedureAndKeepsItsKindAndObservation) {
    v::VendaService s(tdb.Db(), 1, 1, 1);
    s.LeParametros();
    EXPECT_FALSE(v::Programa().SaidasEstoqueNegativo);
    const int cod = s.AbreVenda(Cab("F"), platform::sys::Now());
    ASSERT_GT(cod, 0);
    const auto w = " WHERE COD_VEN = " + std::to_string(cod);
    EXPECT_EQ(Texto("SELECT CONSIGNADA || '|' || COD_EMP || '|' || COD_CAI || '|' || COD_CLI || '|' || COD_TPV || '|' || "
                    "COD_VEND || '|' || TRIM(COALESCE(CODIFICACAO_FISCAL, '')) || '|' || CUPOM_FISCAL_VEN FROM VENDAS" + w),
              "F|1|1|1|1|1||0");
    EXPECT_EQ(Texto("SELECT OBS FROM VENDAS" + w), std::string(70, 'o'));
    auto c = Cab("F");
    c.codVen = cod;
    c.obs = std::string(255, 'x');
    s.AlteraCabecalho(c);
    EXPECT_EQ(Texto("SELECT CONSIGNADA FROM VENDAS" + w), "F");
    EXPECT_EQ(Texto("SELECT OBS FROM VENDAS" + w).size(), 255u);
    EXPECT_TRUE(s.VendaVista(1));
    EXPECT_FALSE(s.VendaVista(2));
    // Without the right nothing is opened.
    negado = "M002/I";
    const auto antes = Int("SELECT COUNT(*) FROM VENDAS");
    EXPECT_THROW(s.AbreVenda(Cab(), platform::sys::Now()), v::SemPermissaoVenda);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM VENDAS"), antes);
}

TEST_F(VendaServico, ItemsTakeTheNextOrderAndTotalGrossDiscountAndNet) {
    v::VendaService s(tdb.Db(), 1, 1, 1);
    const int cod = s.AbreVenda(Cab(), platform::sys::Now());
    EXPECT_EQ(s.InsereItem(cod, Item(2704, "2", "10", "2")), 1);
    EXPECT_EQ(s.InsereItem(cod, Item(2701, "1", "27,9")), 2);
    EXPECT_EQ(s.InsereItem(cod, Item(2702, "1", "4,5")), 3);
    s.ExcluiItem(cod, 2);
    EXPECT_EQ(s.InsereItem(cod, Item(2702, "3", "4,5")), 4);
    s.ExcluiItem(cod, 3);
    s.ExcluiItem(cod, 4);
    const auto t = s.Totais(cod);
    EXPECT_EQ(t.bruto, C("20"));
    EXPECT_EQ(t.desconto, C("2"));
    EXPECT_EQ(t.liquido, C("18"));
    s.AlteraItem(cod, 1, Item(2704, "3", "10", "0"));
    EXPECT_EQ(s.Totais(cod).liquido, C("30"));
    // Product look-up: 7 characters a code, 8 a bar code; the cash table's price.
    EXPECT_EQ(s.BuscaProduto("2704", true)->preco.valor, C("2"));
    EXPECT_EQ(s.BuscaProduto("7896065880014", true)->codPro, 2704);
    EXPECT_EQ(s.BuscaProduto("2702", false)->preco.valor, C("4,8"));
    EXPECT_TRUE(s.BuscaProduto("2702", true)->preco.promocao);
    EXPECT_EQ(s.BuscaProduto("0002704", true)->codPro, 2704);
    EXPECT_FALSE(s.BuscaProduto("99999999", true));
    EXPECT_EQ(s.Estoque(2704), C("117"));  // the 3 units the sale holds now
}

// A sale deleted from its window goes with its items, receivables, card
// instalments and payments (its stock given back, above), another invoice
// left whole.
TEST_F(VendaServico, AVendaExcluidaNaoDeixaNada) {
    db::testing::ConfereExclusoes(
        tdb, {{"Vendas",
               {"INSERT INTO VENDAS (COD_VEN, COD_EMP, COD_CLI, DATA_VEN) VALUES (900, 1, 1, '2026-12-01')",
                "INSERT INTO ITENS_VENDA (COD_VEN, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR) VALUES (900, 1, 2704, 1, 2, 5)",
                db::testing::Receber(9002, ", COD_VENDA", ", 900"),
                "INSERT INTO CONTAS_RECEBER_ADM_CARTAO (CODIGO, COD_VEN, COD_EMP, VALOR, PARCELA) VALUES (900, 900, 1, 10, 1)"},
               [](platform::db::Database& d) { v::VendaService(d, 1, 1, 1).ExcluiVenda(900); },
               {"SELECT COUNT(*) FROM VENDAS WHERE COD_VEN = 900", "SELECT COUNT(*) FROM ITENS_VENDA WHERE COD_VEN = 900",
                "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_VENDA = 900",
                "SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO WHERE COD_VEN = 900"}}});
}

// The stock follows the sale's items as the stock recalculation counts them:
// an item takes its quantity, a change takes the difference, a deleted item,
// and a deleted sale, give it back; a pre-sale's items taken over take theirs.
TEST_F(VendaServico, TheStockFollowsTheItemsOfTheSale) {
    v::VendaService s(tdb.Db(), 1, 1, 1);
    const Currency rice = s.Estoque(2704), other = s.Estoque(2702);
    const int cod = s.AbreVenda(Cab(), platform::sys::Now());
    s.InsereItem(cod, Item(2704, "9", "2"));
    EXPECT_EQ(s.Estoque(2704), rice - C("9"));
    s.InsereItem(cod, Item(2704, "10", "2"));
    EXPECT_EQ(s.Estoque(2704), rice - C("19"));
    s.InsereItem(cod, Item(2702, "1,5", "4,5"));
    s.AlteraItem(cod, 1, Item(2704, "4", "2"));
    EXPECT_EQ(s.Estoque(2704), rice - C("14"));
    s.ExcluiItem(cod, 2);
    EXPECT_EQ(s.Estoque(2704), rice - C("4"));
    EXPECT_EQ(s.Estoque(2702), other - C("1,5"));
    s.ExcluiVenda(cod);
    EXPECT_EQ(s.Estoque(2704), rice);
    EXPECT_EQ(s.Estoque(2702), other);

    Sql("INSERT INTO PRE_VENDA (COD_PRE, COD_CLI, COD_TPV, COD_VEND, COD_EMP, STATUS_PRE, SENHA_FECHAR_VENDA) "
        "VALUES (8, 1, 1, 1, 1, 0, '321')");
    Sql("INSERT INTO ITENS_PRE_VENDA (COD_PRE, ORDEM, COD_PRO, DESCONTO, COD_EMP, QUANT, VALOR, PRODUTO_PROMOCAO, "
        "CANCELADO) VALUES (8, 1, 2704, 0, 1, 5, 2, 'N', 0)");
    const int pre = s.AbreVenda(Cab(), platform::sys::Now());
    s.CopiaPreVenda(8, pre, 1);
    EXPECT_EQ(s.Estoque(2704), rice - C("5"));
}

// What the sale's items book is what the stock recalculation rebuilds from
// them: a kit's components included, a changed and a deleted item.
TEST_F(VendaServico, TheSalesStockIsWhatTheRecalculationRebuilds) {
    Sql("INSERT INTO SETORES_ESTOQUE (CODIGO, DESCRICAO, COD_USU, DATA_INICIO_ESTOQUE) VALUES (1, 'LOJA', 1, '2026-01-01')");
    Sql("UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'S', CODIGO_SETOR_ESTOQUE = 1 WHERE COD_PRO IN (2701, 2702, 2704)");
    Sql("INSERT INTO PRODUTOS_COMPOSICAO (COD_PRO, COD_PRO_COMPOSICAO, QUANT) VALUES (2701, 2702, 0.25)");
    Sql("INSERT INTO PRODUTOS_COMPOSICAO (COD_PRO, COD_PRO_COMPOSICAO, QUANT) VALUES (2701, 2704, 2)");
    const auto estoque = [this] {
        return Texto("SELECT LIST(COD_PRO || '=' || ESTOQUE, ' ') FROM (SELECT COD_PRO, ESTOQUE FROM ESTOQUE WHERE "
                     "COD_EMP = 1 AND CODIGO_LOCAL_ESTOQUE = 1 AND COD_PRO IN (2701, 2702, 2704) ORDER BY COD_PRO)");
    };
    backoffice::stock::RecalculaEstoque(tdb.Db(), {1, 1, 1});  // the stock as the movements give it
    const std::string antes = estoque();
    v::VendaService s(tdb.Db(), 1, 1, 1);
    const int cod = s.AbreVenda(Cab(), platform::sys::Now());
    s.InsereItem(cod, Item(2701, "3", "27,9"));
    s.InsereItem(cod, Item(2702, "2", "4,5"));
    s.InsereItem(cod, Item(2704, "1", "2"));
    s.ExcluiItem(cod, 2);
    s.AlteraItem(cod, 1, Item(2701, "1,5", "27,9"));
    const std::string vendido = estoque();
    EXPECT_NE(vendido, antes);
    Sql("UPDATE ESTOQUE SET ESTOQUE = 77");
    backoffice::stock::RecalculaEstoque(tdb.Db(), {1, 1, 1});
    EXPECT_EQ(estoque(), vendido);
}

// A sale's items come one by one: after the first, an item prepares no
// statement (its insert, its order and its stock booking, a kit's
// components included, stay prepared), reads its own rows however long the
// sale, writes its row and its stock rows alone, and the stock still
// follows them.
TEST_F(VendaServico, ItemsAfterTheFirstPrepareNoStatementNorReadBeyondTheirRowsAndStillBookTheStock) {
    Sql("UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'S' WHERE COD_PRO IN (2701, 2702, 2704)");
    Sql("INSERT INTO PRODUTOS_COMPOSICAO (COD_PRO, COD_PRO_COMPOSICAO, QUANT) VALUES (2701, 2702, 0.25)");
    Sql("UPDATE ESTOQUE SET ESTOQUE = 100 WHERE COD_EMP = 1 AND COD_PRO IN (2701, 2702)");
    const auto estoque = [this](int pro) {
        return platform::db::QueryValue(tdb.Db(), "SELECT SUM(ESTOQUE) FROM ESTOQUE WHERE COD_EMP = 1 AND COD_PRO = :P",
                                        {{"P", pro}})
            ->AsCurrency();
    };
    const auto gravados = [this] {
        return Int("SELECT R.MON$RECORD_INSERTS + R.MON$RECORD_UPDATES + R.MON$RECORD_DELETES FROM MON$ATTACHMENTS A "
                   "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    };
    const Currency kit = estoque(2701), componente = estoque(2702);
    v::VendaService s(tdb.Db(), 1, 1, 1);
    const int cod = s.AbreVenda(Cab(), platform::sys::Now());
    s.InsereItem(cod, Item(2701, "1", "27,9"));
    s.InsereItem(cod, Item(2702, "1", "4,5"));
    const auto lidas = [this] { return db::testing::RegistrosLidos(tdb.Db()); };
    std::uint64_t preparados = 0;
    std::vector<long long> leituras;
    std::vector<std::int64_t> escritos;
    std::int64_t paginas = 0;
    for (int metade = 0; metade < 2; ++metade) {
        const long long inicio = lidas();
        const auto registros = gravados();
        const auto antes = platform::db::StatementsPrepared();
        const auto escritas = tdb.Db().PageWrites();
        for (int i = 0; i < 5; ++i) {
            s.InsereItem(cod, Item(2701, "1", "27,9"));
            s.InsereItem(cod, Item(2702, "1", "4,5"));
        }
        paginas += tdb.Db().PageWrites() - escritas;
        preparados += platform::db::StatementsPrepared() - antes;
        escritos.push_back(gravados() - registros);
        leituras.push_back(lidas() - inicio);
    }
    EXPECT_EQ(preparados, 0u);
    // An item reads its own rows: asking whether the compositions' table
    // exists scanned the engine's list of tables for every item.
    EXPECT_LT(leituras[0], 10 * 30);
    // Ten items more on the sale read no more: the highest ORDEM is looked
    // for from the last one given (all the sale's items were read for it).
    EXPECT_LE(leituras[1] - leituras[0], 5) << leituras[0];
    // Ten items: ten rows, five kits with their component and five
    // components booked -- no header, total or second row per item.
    EXPECT_EQ(escritos, (std::vector<std::int64_t>{25, 25}));
    // The item's transaction and its rows: header, transaction mark, the
    // item's data and key pages, the stock rows' page and its pointer page.
    EXPECT_LE(paginas, 20 * 7);
    // 11 kits and 11 + 11 x 0.25 components taken.
    EXPECT_EQ(estoque(2701), kit - C("11"));
    EXPECT_EQ(estoque(2702), componente - C("13,75"));
}

// An item's unit of work starts with its stock: what it needs is read
// before, so nothing stands between the unit's start (when the engine's
// background cleaning of the stock row's previous version is due) and the
// booking that cleans it in the item's own page writes.
TEST_F(VendaServico, AnItemsUnitWritesItsStockBeforeItReadsAnything) {
    Sql("UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'S' WHERE COD_PRO IN (2701, 2702)");
    Sql("INSERT INTO PRODUTOS_COMPOSICAO (COD_PRO, COD_PRO_COMPOSICAO, QUANT) VALUES (2701, 2702, 0.25)");
    Sql("CREATE TABLE LIDAS_ANTES (TRANSACAO BIGINT, LIDAS BIGINT)");
    Sql("CREATE TRIGGER ESTOQUE_LIDAS_BU FOR ESTOQUE BEFORE UPDATE AS BEGIN INSERT INTO LIDAS_ANTES "
        "SELECT CURRENT_TRANSACTION, R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS FROM MON$TRANSACTIONS T "
        "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$STAT_ID WHERE T.MON$TRANSACTION_ID = CURRENT_TRANSACTION; END");
    v::VendaService s(tdb.Db(), 1, 1, 1);
    const int cod = s.AbreVenda(Cab(), platform::sys::Now());
    s.InsereItem(cod, Item(2701, "1", "27,9"));  // prepares what the items use
    Sql("DELETE FROM LIDAS_ANTES");
    for (int i = 0; i < 3; ++i) {
        s.InsereItem(cod, Item(2701, "1", "27,9"));
        s.InsereItem(cod, Item(2702, "1", "4,5"));
    }
    // One per unit (the engine's figures are taken once in a transaction):
    // the booking's own read of the stock row, nothing before it.
    EXPECT_EQ(Texto("SELECT LIST(DISTINCT LIDAS) FROM LIDAS_ANTES"), "1");
    EXPECT_EQ(Int("SELECT COUNT(DISTINCT TRANSACAO) FROM LIDAS_ANTES"), 6);
}

// The next item's ORDEM is above the sale's highest, whoever wrote or
// deleted the items before it; an item refused by the database leaves the
// stock as it was and the sale goes on.
TEST_F(VendaServico, TheNextOrderIsAboveTheHighestWhoeverChangedTheSaleAndAFailedItemBooksNothing) {
    v::VendaService s(tdb.Db(), 1, 1, 1), outra(tdb.Db(), 1, 1, 1);
    const int cod = s.AbreVenda(Cab(), platform::sys::Now());
    const auto insere = [&](v::VendaService& quem, int venda) { return quem.InsereItem(venda, Item(2704, "1", "2")); };
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(insere(s, cod), i);
    s.ExcluiItem(cod, 3);  // the last one this service gave
    EXPECT_EQ(insere(s, cod), 3);
    EXPECT_EQ(insere(outra, cod), 4);  // another window on the same sale
    EXPECT_EQ(insere(s, cod), 5);
    outra.ExcluiItem(cod, 5);
    outra.ExcluiItem(cod, 4);
    EXPECT_EQ(insere(s, cod), 4);
    const int segunda = s.AbreVenda(Cab(), platform::sys::Now());
    EXPECT_EQ(insere(s, segunda), 1);
    EXPECT_EQ(insere(s, cod), 5);

    Sql("UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'S' WHERE COD_PRO IN (2701, 2702)");
    Sql("INSERT INTO PRODUTOS_COMPOSICAO (COD_PRO, COD_PRO_COMPOSICAO, QUANT) VALUES (2701, 2702, 0.25)");
    Sql("CREATE EXCEPTION ITEM_RECUSADO 'recusado'");
    Sql("CREATE TRIGGER ITENS_VENDA_RECUSA_BI FOR ITENS_VENDA BEFORE INSERT AS BEGIN "
        "IF (NEW.QUANT = 7) THEN EXCEPTION ITEM_RECUSADO; END");
    const Currency kit = s.Estoque(2701), componente = s.Estoque(2702);
    EXPECT_ANY_THROW(s.InsereItem(cod, Item(2701, "7", "27,9")));
    EXPECT_EQ(s.Estoque(2701), kit);
    EXPECT_EQ(s.Estoque(2702), componente);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_VENDA WHERE COD_VEN = " + std::to_string(cod)), 5);
    EXPECT_EQ(s.InsereItem(cod, Item(2701, "2", "27,9")), 6);
    EXPECT_EQ(s.Estoque(2701), kit - C("2"));
    EXPECT_EQ(s.Estoque(2702), componente - C("0,5"));
}

TEST_F(VendaServico, APreSaleComesOverWholeOrNotAtAll) {
    Sql("INSERT INTO PRE_VENDA (COD_PRE, COD_CLI, COD_TPV, COD_VEND, COD_EMP, STATUS_PRE, SENHA_FECHAR_VENDA) "
        "VALUES (7, 1, 1, 1, 1, 0, '123')");
    Sql("INSERT INTO ITENS_PRE_VENDA (COD_PRE, ORDEM, COD_PRO, DESCONTO, COD_EMP, QUANT, VALOR, PRODUTO_PROMOCAO, "
        "CANCELADO) VALUES (7, 1, 2704, 0, 1, 2, 2, 'N', 0)");
    Sql("INSERT INTO ITENS_PRE_VENDA (COD_PRE, ORDEM, COD_PRO, DESCONTO, COD_EMP, QUANT, VALOR, PRODUTO_PROMOCAO, "
        "CANCELADO) VALUES (7, 2, 2701, 1, 1, 1, 27.9, 'N', 0)");
    v::VendaService s(tdb.Db(), 1, 1, 1);
    EXPECT_FALSE(s.BuscaPreVenda("999"));
    const auto p = s.BuscaPreVenda("123");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->codPre, 7);
    EXPECT_EQ(p->nomeVend, "CAIXA");
    // A sale that already holds ORDEM 2: the copy fails and nothing changes.
    const int ocupada = s.AbreVenda(Cab(), platform::sys::Now());
    s.InsereItem(ocupada, Item(2702, "1", "4,5"));
    s.InsereItem(ocupada, Item(2702, "1", "4,5"));
    EXPECT_ANY_THROW(s.CopiaPreVenda(7, ocupada, 1));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_VENDA WHERE COD_VEN = " + std::to_string(ocupada)), 2);
    EXPECT_EQ(Int("SELECT STATUS_PRE FROM PRE_VENDA WHERE COD_PRE = 7"), 0);
    EXPECT_EQ(Int("SELECT COALESCE(COD_VENDA, 0) FROM PRE_VENDA WHERE COD_PRE = 7"), 0);
    const int cod = s.AbreVenda(Cab(), platform::sys::Now());
    s.CopiaPreVenda(7, cod, 1);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_VENDA WHERE COD_VEN = " + std::to_string(cod)), 2);
    EXPECT_EQ(Int("SELECT CAST(VALOR_CUSTO * 100 AS INTEGER) FROM ITENS_VENDA WHERE ORDEM = 2 AND COD_VEN = " +
                  std::to_string(cod)),
              1950);
    EXPECT_EQ(Int("SELECT STATUS_PRE FROM PRE_VENDA WHERE COD_PRE = 7"), 1);
    EXPECT_EQ(Int("SELECT COD_VENDA FROM PRE_VENDA WHERE COD_PRE = 7"), cod);
    EXPECT_FALSE(s.BuscaPreVenda("123"));
}

TEST_F(VendaServico, DeletingASaleTakesItsRowsWithItAndASaleWithACouponStays) {
    v::VendaService s(tdb.Db(), 1, 1, 1);
    const int cod = s.AbreVenda(Cab(), platform::sys::Now());
    const auto c = std::to_string(cod);
    s.InsereItem(cod, Item(2704, "1", "2"));
    Sql("INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (" + c + ", 1, 2)");
    Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
        "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO, COD_VENDA) VALUES (900, 1, 1, CURRENT_DATE, 1, CURRENT_DATE, 2, 1, "
        "1, 1, " + c + ")");
    negado = "M002/E";
    EXPECT_THROW(s.ExcluiVenda(cod), v::SemPermissaoVenda);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM VENDAS WHERE COD_VEN = " + c), 1);
    negado.clear();
    s.ExcluiVenda(cod);
    for (const char* sql : {"SELECT COUNT(*) FROM VENDAS WHERE COD_VEN = ", "SELECT COUNT(*) FROM ITENS_VENDA WHERE COD_VEN = ",
                            "SELECT COUNT(*) FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = ",
                            "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_VENDA = "})
        EXPECT_EQ(Int(sql + c), 0) << sql;
    const int fiscal = s.AbreVenda(Cab(), platform::sys::Now());
    s.InsereItem(fiscal, Item(2704, "1", "2"));
    Sql("UPDATE VENDAS SET CUPOM_FISCAL_VEN = 15 WHERE COD_VEN = " + std::to_string(fiscal));
    EXPECT_ANY_THROW(s.ExcluiVenda(fiscal));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_VENDA WHERE COD_VEN = " + std::to_string(fiscal)), 1);
}

TEST_F(VendaServico, TheLargestOverdueDaysAndTheBalanceLeft) {
    Sql("UPDATE CLIENTE SET LIMITE_CLI = 100, CONTROLAR_LIMITE = 'S' WHERE COD_CLI = 3");
    Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
        "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (901, 1, 1, CURRENT_DATE - 60, 3, CURRENT_DATE - 31, 80, 1, "
        "1, 1)");
    Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
        "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (902, 1, 1, CURRENT_DATE - 60, 3, CURRENT_DATE - 1, 30, 1, "
        "2, 1)");
    v::VendaService s(tdb.Db(), 1, 1, 1);
    const auto sit = s.Situacao(3, platform::sys::Date());
    EXPECT_EQ(sit.diasAtraso, 31);
    EXPECT_EQ(sit.saldo, C("-10"));
    EXPECT_TRUE(s.BuscaCliente(3)->controlaLimite);
    // The default customer has no agreement and is still found.
    ASSERT_TRUE(s.BuscaCliente(1));
    EXPECT_EQ(s.BuscaCliente(1)->nome, "CONSUMIDOR FINAL");
}

// ---- the window -----------------------------------------------------------------

class VendaJanela : public venda_teste::JanelaVenda<VendaBase> {
protected:
    // Header typed and saved for a customer; the sale's code.
    int AbreCabecalho(v::TFrmVenda& f, const char* cli = "1") {
        f.EdtCodcli->SetText(cli);
        f.EdtCodcliExit();
        f.EdtCodTPV->SetText("1");
        f.EdtCodTPVExit();
        f.EdtCodVend->SetText("1");
        f.EdtCodVendExit();
        f.BtnGravarClick();
        return std::atoi(f.EdtCod->Text().c_str());
    }
    void Lanca(v::TFrmVenda& f, const char* pro, double quant, double valor, double perc = 0) {
        f.EdtCodPro->SetText(pro);
        f.EdtCodProExit();
        f.EdtQuant->SetValue(quant);
        f.EdtQuantExit();
        f.EdtValorUnit->SetValue(valor);
        f.EdtValorUnitExit();
        f.EdtDescPerc->SetValue(perc);
        f.EdtDescPercExit();
        f.EdtDescVrExit();
        f.BtnGrava->Click();
    }
    std::string Png(const std::string& nome) {
        const char* dir = std::getenv("MV_UI_PNG_DIR");
        return std::string(dir ? dir : home.Path().c_str()) + "/" + nome;
    }
};

TEST_F(VendaJanela, ASaleWithThreeItemsShowsItsTotalsAndRefusesAnItemWithoutStock) {
    v::TFrmVenda f(nullptr, tdb.Db(), {1, 1, 1});
    f.SetTag(0);
    f.Show();
    EXPECT_EQ(f.Caption(), "Vendas");
    EXPECT_TRUE(f.PanelCab->Enabled());
    const int cod = AbreCabecalho(f);
    ASSERT_GT(cod, 0);
    EXPECT_TRUE(f.VendaAberta);
    EXPECT_TRUE(f.PanelItens->Enabled());
    Lanca(f, "2704", 2, 10, 10);
    EXPECT_EQ(f.EdtTotalBruto->Value(), 20);
    EXPECT_EQ(f.EdtTotalDesconto->Value(), 2);
    EXPECT_EQ(f.EdtTotalLiquido->Value(), 18);
    EXPECT_EQ(f.EdtQuant->Value(), 1);  // the item fields start again
    // The bar code becomes the product's code; a price table other than "N" gives the term price.
    f.EdtCodPro->SetText("7896006711117");
    f.EdtCodProExit();
    EXPECT_EQ(f.EdtCodPro->Text(), "2701");
    EXPECT_EQ(f.EdtValorUnit->Value(), 29.9);
    Lanca(f, "2701", 1, 27.9);
    Lanca(f, "2702", 3, 4.5);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_VENDA WHERE COD_VEN = " + std::to_string(cod)), 3);
    EXPECT_NEAR(f.EdtTotalLiquido->Value(), 18 + 27.9 + 13.5, 1e-9);
    SavePng(f, Png("TFrmVenda.png"));
    // Stock 1 and quantity 2: refused unless the exits may go below zero.
    Sql("UPDATE ESTOQUE SET ESTOQUE = 1 WHERE COD_PRO = 2704");
    Lanca(f, "2704", 2, 2);
    EXPECT_EQ(Messages().Last().text, "Produto com estoque negativo");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_VENDA WHERE COD_VEN = " + std::to_string(cod)), 3);
    // The window refuses to close while the sale is open.
    f.Close();
    EXPECT_EQ(Messages().Last().text, "Venda Aberta");
    EXPECT_TRUE(f.Visible());
    // A consigned sale is finalised without a closing and frees the window.
    f.BtnAlterarClick();
    f.OPConsignada->SetItemIndex(1);
    f.BtnGravarClick();
    EXPECT_EQ(Texto("SELECT CONSIGNADA FROM VENDAS WHERE COD_VEN = " + std::to_string(cod)), "S");
    f.BtnFinalizaClick();
    EXPECT_EQ(Messages().Last().text, "Fenda finalizada como consignada... Finalizar venda posteriormente como normal!");
    EXPECT_EQ(Messages().Last().title, "Avisos Varnesk System");
    EXPECT_FALSE(f.VendaAberta);
}

TEST_F(VendaJanela, AnOverdueCustomerBlocksSavingUntilTheSupervisorReleasesTheSale) {
    Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
        "COD_COB, PARCELA_CTR, CODIGO_CLASSIFICACAO) VALUES (901, 1, 1, CURRENT_DATE - 60, 3, CURRENT_DATE - 31, 80, 1, "
        "1, 1)");
    auto situacao = [this] { OnNextModal([](ui::Form& m) { m.Close(); }); };
    auto senha = [this](const char* s) {
        OnNextModal([s](ui::Form& m) {
            auto& p = static_cast<v::TFrmSenhaLiberaVenda&>(m);
            EXPECT_EQ(p.Tag(), 2);
            p.EdtSenha->SetText(s);
            p.Confere();
            if (!p.Liberada) p.Close();
        });
    };
    v::TFrmVenda f(nullptr, tdb.Db(), {1, 1, 1});
    f.SetTag(0);
    f.Show();
    const auto vendas = Int("SELECT COUNT(*) FROM VENDAS");
    situacao();
    senha("ERRADA");
    f.EdtCodcli->SetText("3");
    f.EdtCodcliExit();
    EXPECT_EQ(f.LiberacoesPendentes().size(), 1u);
    f.EdtCodTPV->SetText("1");
    f.EdtCodTPVExit();
    f.EdtCodVend->SetText("1");
    f.EdtCodVendExit();
    // Saving asks again; refused again, nothing is written.
    senha("ERRADA");
    EXPECT_FALSE(f.BtnGravarClick());
    EXPECT_EQ(Messages().Last().text, "Senha Inválida");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM VENDAS"), vendas);
    senha("LIBERA");
    EXPECT_TRUE(f.BtnGravarClick());
    EXPECT_TRUE(f.LiberacoesPendentes().empty());
    EXPECT_EQ(Int("SELECT COUNT(*) FROM VENDAS"), vendas + 1);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM LOGS WHERE MODULO = 'MIRVANEL'"), 1);
    // At 30 days the same customer asks nothing.
    Sql("UPDATE CONTAS_RECEBER SET VENCTO_CTR = CURRENT_DATE - 30 WHERE COD_CTR = 901");
    f.BtnAlterarClick();
    situacao();
    f.EdtCodcli->SetText("1");
    f.EdtCodcliExit();
    f.EdtCodcli->SetText("3");
    f.EdtCodcliExit();
    EXPECT_TRUE(f.LiberacoesPendentes().empty());
}

TEST_F(VendaJanela, CtrlZPullsAPreSaleInOnceAndExcluirTakesTheSaleAway) {
    Sql("INSERT INTO PRE_VENDA (COD_PRE, COD_CLI, COD_TPV, COD_VEND, COD_EMP, STATUS_PRE, SENHA_FECHAR_VENDA) "
        "VALUES (8, 1, 2, 1, 1, 0, '4455')");
    Sql("INSERT INTO ITENS_PRE_VENDA (COD_PRE, ORDEM, COD_PRO, DESCONTO, COD_EMP, QUANT, VALOR, PRODUTO_PROMOCAO, "
        "CANCELADO) VALUES (8, 1, 2704, 0.4, 1, 2, 2.2, 'N', 0)");
    // Without "A001" the unit value is not typed.
    negado = "A001/I";
    v::TFrmVenda f(nullptr, tdb.Db(), {1, 1, 1});
    f.SetTag(0);
    f.Show();
    EXPECT_TRUE(f.EdtValorUnit->ReadOnly());
    negado.clear();
    auto ctrlZ = [&f] {
        ui::Word z = 90;
        f.OnKeyDown(f, z, ui::ssCtrl);
    };
    ctrlZ();
    EXPECT_TRUE(f.PanelAuxVenda->Visible());
    f.EdtAuxVenda->SetText("0000");
    f.EdtAuxVendaEnter();
    EXPECT_EQ(Messages().Last().text, "Pré-Venda não encontrada");
    ctrlZ();
    EXPECT_TRUE(f.PanelAuxVenda->Visible());
    f.EdtAuxVenda->SetText("4455");
    f.EdtAuxVendaEnter();
    EXPECT_FALSE(f.PanelAuxVenda->Visible());
    const int cod = std::atoi(f.EdtCod->Text().c_str());
    ASSERT_GT(cod, 0);
    EXPECT_EQ(f.EdtNomeTPV->Text(), "A PRAZO 30 DIAS");
    EXPECT_EQ(f.CodPreVenda, 8);
    EXPECT_EQ(f.EdtTotalLiquido->Value(), 4);
    EXPECT_EQ(Int("SELECT COD_VENDA FROM PRE_VENDA WHERE COD_PRE = 8"), cod);
    ctrlZ();
    EXPECT_EQ(Messages().Last().text, "Somente uma pre-venda por venda!");
    // Excluir: asked, then the sale and its item are gone and the window may close.
    Messages().Answer(ui::IDYES);
    f.BtnExcluirClick();
    EXPECT_EQ(Messages().Last().text, "Confirma a Exclusão da Venda?");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM VENDAS WHERE COD_VEN = " + std::to_string(cod)), 0);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM ITENS_VENDA WHERE COD_VEN = " + std::to_string(cod)), 0);
    EXPECT_FALSE(f.VendaAberta);
    EXPECT_EQ(f.CodPreVenda, 0);
    EXPECT_EQ(f.EdtCod->Text(), "");
}

}  // namespace
