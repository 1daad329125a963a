// A sale closed by the checkout (cash, instalments, a card in instalments)
// cancelled from the sales consult: nothing of its payment stays open.
#include "pos/checkout/cartao.h"
#include "pos/checkout/cliente.h"
#include "pos/checkout/demo_fechamento.h"
#include "pos/checkout/fechamento.h"
#include "pos/gerenciador/cons_vendas.h"
#include "pos/sale/tests/venda_fixture.h"

#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pos {
namespace {

// Shares the setup, the closing and the queries of the tests below. Each test closes a sale whose
// payment spreads over several tables, then cancels it through TConsVendas and compares the rows
// left. Stock of product 2701 starts at 10 and is the measure of whether the items went back.
class CancelaFechada : public testing::VendaTeste {
protected:
    // The base fixture goes first, since the statements below need its database. Customer 5 has a
    // limit of 500, well above the 20 bought on credit. Sale type 3 gives two instalments and no
    // down payment, so it leaves no receivable paid at the closing. Product 2701 must have stock
    // control on, or the stock checks would prove nothing.
    void SetUp() override {
        VendaTeste::SetUp();
        checkout::GravaDadosDemoFechamento(tdb.Db());
        Sql({"UPDATE CAIXA SET TP_EMISSAO = 2",
             "UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ATIVO_CLI, TIPO_CREDITO_CLI, LIMITE_CLI, "
             "CONTROLAR_LIMITE, CNPJ_CLI) VALUES (5, 'F', 'JOAO CREDITO', 'S', 'PR', 500, 'S', '111.444.777-35') "
             "MATCHING (COD_CLI)",
             "UPDATE OR INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, "
             "DIASENTREPARC_TPV, POSSUI_ENTRADA, PERC_ENTRADA, CODIGO_CLASSIFICACAO) VALUES (3, '2X', 'P', 2, 30, 30, "
             "'N', 0, 1) MATCHING (COD_TPV)",
             "INSERT INTO ADMINISTRADORA_CARTAO (CODIGO, DESCRICAO) VALUES (1, 'ADM')",
             "INSERT INTO BANDEIRAS_CARTAO (CODIGO, CODIGO_ADMINISTRADORA, DESCRICAO, ATIVO, TAXA_CREDITO, "
             "TAXA_DEBITO, DIAS_CREDITO, DIAS_DEBITO, TIPO_CARTAO) VALUES (1, 1, 'VISA', 'S', 2.5, 1.5, 30, 1, 'C')",
             "UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'S' WHERE COD_PRO = 2701",
             "UPDATE OR INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (2701, 1, 1, 10) "
             "MATCHING (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE)"});
        // Opened last, so the sale screen starts with the rows above already in the database.
        Abre();
    }
    // Summed over the stock locations and cast to an integer, so the text compares as "10"
    // whatever decimals the column has.
    std::string Estoque() {
        return Um("SELECT CAST(SUM(ESTOQUE) AS INTEGER) FROM ESTOQUE WHERE COD_PRO = 2701 AND COD_EMP = 1");
    }
    // The sale number is appended at the end, so `sql` has to finish with the comparison, as in
    // "... WHERE COD_VENDA = ".
    std::string Conta(const std::string& sql, int venda) { return Um(sql + std::to_string(venda)); }

    // Two items closed by the checkout: 17,80 cash, 20 on the sale type
    // `tipoVenda` for customer 5, 20 on a card in two instalments.
    void Fecha(int tipoVenda, int& venda) {
        // A test may call this several times. The end of a previous call dropped the screen and
        // may have left sale state, so both are renewed before the items are entered. The sale
        // number goes out through `venda` because the ASSERT macros need a function returning
        // void; a failure here only leaves this function, so callers must test HasFatalFailure().
        Venda() = EstadoVenda{};
        Abre();
        for (const char* codigo : {"7896006711117", "7896065880014", "7896006711117"}) tela->EntraCodigo(codigo);
        ASSERT_EQ(Venda().TotalVenda, C("57,80")) << Avisos();
        // Read before the closing, which clears the current sale.
        venda = Venda().CodVenda;
        Venda().CodCliente = 5;
        dm.config.MostraTelaFechamento = true;
        dm.sessao.TefCaixa = false;
        checkout::TFechaVenda c(dm, ecf, *fiscal);
        c.LimpaNovaVenda = [this](const std::string& nro) { tela->LimpaNovaVenda(nro); };
        c.Cria();
        c.Mostra();
        c.ZeraFormas();
        // Finds the payment form by its description, not by a fixed position, and returns whether
        // the grid took the value. A missing form is reported by name and gives false, so the
        // ASSERT_TRUE around the call stops there.
        const auto paga = [&](const std::string& descricao, const char* valor) {
            for (std::size_t i = 0; i < c.Grade.size(); ++i)
                if (c.Grade[i].DESCRICAO == descricao) return c.DefineValor(i, C(valor));
            ADD_FAILURE() << descricao << " not in the grid";
            return false;
        };
        // 17,80 + 20 + 20 = 57,80, the exact total: nothing is left to pay and there is no change
        // to give.
        ASSERT_TRUE(paga("DINHEIRO", "17,8"));
        ASSERT_TRUE(paga("A PRAZO", "20"));
        ASSERT_TRUE(paga("CARTAO CREDITO", "20"));
        // Takes the place of the customer window. Only the "PR" total, 20 here, is split into
        // instalments. The steps run in order and the first refusal returns false, which leaves
        // the instalments unconfirmed.
        c.DadosCliente = [&] {
            checkout::TDadosCliente d(dm);
            d.ValorParcelar = c.TotalizaFormasPagamento("PR");
            if (!d.BuscaCliente(5) || !d.BuscaTipoVenda(tipoVenda) || !d.Confirma()) return false;
            d.Sair();
            return true;
        };
        // Takes the place of the card window: brand 1, customer 5, two instalments, and Grava must
        // answer that it recorded 2. The ASSERT leaves only this lambda, so the closing would go
        // on after a failure.
        c.DadosAdm = [&](Currency valor) {
            checkout::TDadosAdm a(dm);
            ASSERT_TRUE(a.BuscaBandeira(1));
            EXPECT_EQ(a.Grava(5, valor, 2), 2);
        };
        // The callbacks above have to be set by now, since the confirmation is what calls them.
        ASSERT_EQ(c.BtnOkClick(), checkout::TFimConfirmacao::Fechada) << Avisos();
        // Dropped only after the closing, because LimpaNovaVenda uses the screen. The consult then
        // has to work from the database alone, with no sale in memory.
        tela.reset();
        Venda() = EstadoVenda{};
    }
    // Everything a cancellation would change, as one text.
    std::string Retrato(int venda) {
        // Joins the stock, the sale's state and total, and its payment, receivable, card, cheque
        // and item rows with "|". Two equal texts mean that none of these changed. COALESCE turns
        // an unset paid value into 0, as a null would make the whole concatenation null.
        const std::string v = std::to_string(venda);
        std::string r = Estoque();
        for (const std::string& sql :
             {"SELECT CANCELADA_VEN || '/' || TOTAL_VEN FROM VENDAS WHERE COD_VEN = " + v,
              "SELECT COUNT(*) FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = " + v,
              "SELECT LIST(COD_CTR || ':' || SEQUENCIA_CTR || ':' || COALESCE(VLRPAGO_CTR, 0)) FROM CONTAS_RECEBER "
              "WHERE COD_VENDA = " + v,
              "SELECT LIST(CODIGO || ':' || COALESCE(VALOR_PAGO, 0)) FROM CONTAS_RECEBER_ADM_CARTAO WHERE COD_VEN = " + v,
              "SELECT COUNT(*) FROM CHEQUE WHERE COD_VENDA = " + v,
              "SELECT COUNT(*) FROM ITENS_VENDA WHERE COALESCE(VENDA_CANCELADA, 0) = 0 AND COD_VEN = " + v})
            r += "|" + Um(sql);
        return r;
    }
};

// Follows a sale from the items to its cancellation, checking the rows before and after. The
// closing is written out here so that the intermediate states can be checked too.
TEST_F(CancelaFechada, DinheiroPrazoECartaoSaemComAVenda) {
    for (const char* codigo : {"7896006711117", "7896065880014", "7896006711117"}) tela->EntraCodigo(codigo);
    ASSERT_EQ(Venda().TotalVenda, C("57,80")) << Avisos();
    // The stock is already down from 10 to 8 before any payment: entering the items takes it, not
    // the closing.
    ASSERT_EQ(Estoque(), "8");
    // Kept now, because the closing sets Venda().CodVenda back to 0, as checked below.
    const int venda = Venda().CodVenda;
    Venda().CodCliente = 5;
    dm.config.MostraTelaFechamento = true;  // the card's instalment form
    dm.sessao.TefCaixa = false;

    checkout::TFechaVenda c(dm, ecf, *fiscal);
    c.LimpaNovaVenda = [this](const std::string& nro) { tela->LimpaNovaVenda(nro); };
    c.Cria();
    c.Mostra();
    c.ZeraFormas();
    const auto paga = [&](const std::string& descricao, const char* valor) {
        for (std::size_t i = 0; i < c.Grade.size(); ++i)
            if (c.Grade[i].DESCRICAO == descricao) return c.DefineValor(i, C(valor));
        ADD_FAILURE() << descricao << " not in the grid";
        return false;
    };
    ASSERT_TRUE(paga("DINHEIRO", "17,8"));
    ASSERT_TRUE(paga("A PRAZO", "20"));
    ASSERT_TRUE(paga("CARTAO CREDITO", "20"));
    c.DadosCliente = [&] {
        checkout::TDadosCliente d(dm);
        d.ValorParcelar = c.TotalizaFormasPagamento("PR");
        if (!d.BuscaCliente(5) || !d.BuscaTipoVenda(3) || !d.Confirma()) return false;
        d.Sair();
        return true;
    };
    c.DadosAdm = [&](Currency valor) {
        checkout::TDadosAdm a(dm);
        ASSERT_TRUE(a.BuscaBandeira(1));
        EXPECT_EQ(a.Grava(5, valor, 2), 2);
    };
    // Runs the two callbacks above, which record the instalments and the card receivables.
    ASSERT_EQ(c.BtnOkClick(), checkout::TFimConfirmacao::Fechada) << Avisos();
    ASSERT_EQ(Venda().CodVenda, 0);
    const char* kFormas = "SELECT COUNT(*) FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = ";
    const char* kAbertas = "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NULL AND COD_VENDA = ";
    const char* kCartao = "SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO WHERE COD_VEN = ";
    // These counts show that there is something to remove; without them the zeros expected after
    // the cancellation would also pass on a sale that never recorded its payment. The two open
    // receivables come from sale type 3, the two card rows from Grava.
    ASSERT_NE(Conta(kFormas, venda), "0");
    ASSERT_EQ(Conta(kAbertas, venda), "2");
    ASSERT_EQ(Conta(kCartao, venda), "2");

    gerenciador::TConsVendas cons(dm, ecf, *fiscal);
    // The period is today alone, and this test made one sale, so the search must give a single
    // line.
    cons.EdtDataIni = cons.EdtDataFin = platform::sys::Date();
    // Answers the supervisor's sign-in without a window, so the cancellation can go ahead.
    cons.Supervisor = [] { return TAuthUser{true, "ADM", 1}; };
    ASSERT_EQ(cons.BtnOKClick(), "");
    ASSERT_EQ(cons.Linhas.size(), 1u);
    EXPECT_EQ(cons.btnCancelarClick("desistiu"), "");
    // An empty message means cancelled. The reason typed is stored in upper case in the sale's
    // OBS.
    EXPECT_EQ(Conta("SELECT CANCELADA_VEN || '/' || OBS FROM VENDAS WHERE COD_VEN = ", venda), "1/DESISTIU");
    EXPECT_EQ(Conta(kFormas, venda), "0");
    // Counts the rows without the filter on the payment date used before: they must be gone, not
    // merely marked as paid.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_VENDA = ", venda), "0");
    EXPECT_EQ(Conta(kCartao, venda), "0");
    // An unset VENDA_CANCELADA counts as not cancelled, so an item the cancellation skipped would
    // show up here.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ITENS_VENDA WHERE COALESCE(VENDA_CANCELADA, 0) = 0 AND COD_VEN = ", venda),
              "0");
    // The 2 units taken by the sale are back: 8 + 2 = 10.
    EXPECT_EQ(Estoque(), "10");
}

// Money already received for a sale is never deleted by its cancellation:
// the cancellation is refused whole, naming what was received.
TEST_F(CancelaFechada, RecebimentoJaFeitoRecusaOCancelamento) {
    // One way of having received money, as statements run on a closed sale, and the exact refusal
    // expected. Besides {v} and {d}, the message may hold codes known only after the closing: {c1}
    // and {c2} for the receivables of instalments 1 and 2, {k2} for the card's second instalment,
    // {h} for the cheque.
    struct Caso {
        const char* nome;
        std::vector<std::string> recebe;  // {v} is the sale, {d} today as dd/mm/yyyy
        std::string mensagem;
    };
    // The cases cover the different marks of a receipt: a payment date with a value, part of an
    // instalment, a value with no date, a card instalment credited and a cheque deposited. A value
    // alone is enough to refuse, and the message then says the date was not informed. The partial
    // case leaves a second row, SEQUENCIA_CTR 2, for VALOR_CTR - 4 still open; the refusal must
    // name sequence 1, the one received.
    const std::vector<Caso> casos = {
        {"parcela recebida",
         {"UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = CURRENT_DATE, VLRPAGO_CTR = VALOR_CTR, COD_CAI = 1, "
          "CODIGO_FORMA_PAGAMENTO = 1 WHERE PARCELA_CTR = 1 AND COD_VENDA = {v}"},
         "Venda com conta a receber já recebida: parcela 1 (código {c1}/1), recebida em {d}. Estorne o recebimento "
         "antes de cancelar a venda."},
        {"parcela recebida em parte, o resto em aberto",
         {"UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = CURRENT_DATE, VLRPAGO_CTR = 4 WHERE PARCELA_CTR = 2 AND "
          "COD_VENDA = {v}",
          "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_VENDA, COD_CLI, VENCTO_CTR, "
          "VALOR_CTR, PARCELA_CTR, COD_COB, CODIGO_CLASSIFICACAO) SELECT COD_CTR, 2, COD_EMP, DATA_CTR, COD_VENDA, "
          "COD_CLI, VENCTO_CTR, VALOR_CTR - 4, PARCELA_CTR, COD_COB, CODIGO_CLASSIFICACAO FROM CONTAS_RECEBER "
          "WHERE PARCELA_CTR = 2 AND COD_VENDA = {v}"},
         "Venda com conta a receber já recebida: parcela 2 (código {c2}/1), recebida em {d}. Estorne o recebimento "
         "antes de cancelar a venda."},
        {"valor recebido sem data",
         {"UPDATE CONTAS_RECEBER SET VLRPAGO_CTR = 1 WHERE PARCELA_CTR = 2 AND COD_VENDA = {v}"},
         "Venda com conta a receber já recebida: parcela 2 (código {c2}/1), recebida em data não informada. Estorne "
         "o recebimento antes de cancelar a venda."},
        {"parcela do cartão creditada",
         {"UPDATE CONTAS_RECEBER_ADM_CARTAO SET DATA_PAGAMENTO = CURRENT_DATE, VALOR_PAGO = VALOR WHERE PARCELA = 2 "
          "AND COD_VEN = {v}"},
         "Venda com parcela de cartão já recebida da administradora: parcela 2 (código {k2}), recebida em {d}. "
         "Estorne o recebimento antes de cancelar a venda."},
        {"cheque depositado",
         {"INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, NUMERO_CHE, EMISSAO_CHE, VENCTO_CHE, "
          "VALOR_CHE, COD_EMP, COD_VENDA, PRIDEP_CHE) VALUES (GEN_ID(GNT_COD_CHEQUE, 1), 5, 5, 1, '000123', "
          "CURRENT_DATE, CURRENT_DATE, 5, 1, {v}, CURRENT_DATE)"},
         "Venda com cheque já depositado ou repassado: cheque 000123 (código {h}). Estorne o recebimento antes de "
         "cancelar a venda."},
    };
    // Replaces each occurrence, searching again from the start every time, so `para` must not
    // contain `de` or the loop would not end. The numbers and dates passed here hold no braces.
    const auto troca = [](std::string t, const std::string& de, const std::string& para) {
        for (std::size_t p; (p = t.find(de)) != std::string::npos;) t.replace(p, de.size(), para);
        return t;
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        int venda = 0;
        // Each case closes a sale of its own, and a refused one keeps its items. The stock
        // therefore falls by 2 per case, 10, 8, 6, 4, 2, 0, and is compared with the moment before
        // the cancellation, not with a fixed number. Type 3 has no down payment, so whatever is
        // received comes from the case's statements.
        Fecha(3, venda);
        // Without a closed sale the rest of the loop has nothing to work on.
        if (HasFatalFailure()) return;
        const std::string v = std::to_string(venda);
        // The order matters in the partial case: the update must run while instalment 2 is still
        // one row, and the insert then copies it. The other way round, the update would mark both
        // rows as received.
        for (const std::string& sql : caso.recebe) Sql({troca(sql, "{v}", v)});
        std::string esperada = troca(caso.mensagem, "{d}", platform::sys::DateToStr(platform::sys::Date()));
        esperada = troca(esperada, "{c1}", Um("SELECT COD_CTR FROM CONTAS_RECEBER WHERE PARCELA_CTR = 1 AND COD_VENDA = " + v));
        // MIN because the partial case has two rows for instalment 2; both carry the same COD_CTR,
        // so either gives the right code.
        esperada = troca(esperada, "{c2}", Um("SELECT MIN(COD_CTR) FROM CONTAS_RECEBER WHERE PARCELA_CTR = 2 AND COD_VENDA = " + v));
        esperada = troca(esperada, "{k2}", Um("SELECT CODIGO FROM CONTAS_RECEBER_ADM_CARTAO WHERE PARCELA = 2 AND COD_VEN = " + v));
        // Only the cheque case has a cheque. In the others the placeholder is absent from the
        // message, so the replacement changes nothing.
        esperada = troca(esperada, "{h}", Um("SELECT MAX(COD_CHE) FROM CHEQUE WHERE COD_VENDA = " + v));
        // Taken after the receipt is recorded and before the cancellation, so that only the
        // cancellation could make a difference.
        const std::string antes = Retrato(venda);

        gerenciador::TConsVendas cons(dm, ecf, *fiscal);
        cons.EdtDataIni = cons.EdtDataFin = platform::sys::Date();
        cons.ComboCons = "CÓDIGO";
        cons.EdtCodigo = v;
        cons.Supervisor = [] { return TAuthUser{true, "ADM", 1}; };
        ASSERT_EQ(cons.BtnOKClick(), "");
        ASSERT_EQ(cons.Linhas.size(), 1u);
        EXPECT_EQ(cons.btnCancelarClick("desistiu"), esperada);
        // A refusal must leave everything as it was; a cancellation that removed some rows before
        // finding the receipt would fail here.
        EXPECT_EQ(Retrato(venda), antes);
        // The reason must not be written either. OBS is not part of Retrato, so it is checked
        // apart.
        EXPECT_EQ(Conta("SELECT COALESCE(OBS, '') FROM VENDAS WHERE COD_VEN = ", venda), "");
    }
}

// The down payment the closing itself took is the sale's own cash: it goes
// with the sale like the cash payment.
TEST_F(CancelaFechada, EntradaDoFechamentoSaiComAVenda) {
    // A down payment of 50% and one instalment: of the 20 on credit, 10 is received at the closing
    // and 10 falls due later.
    Sql({"UPDATE OR INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, "
         "DIASENTREPARC_TPV, POSSUI_ENTRADA, PERC_ENTRADA, CODIGO_CLASSIFICACAO) VALUES (4, 'ENTRADA + 1X', 'P', 1, "
         "30, 30, 'S', 50, 1) MATCHING (COD_TPV)"});
    int venda = 0;
    Fecha(4, venda);
    if (HasFatalFailure()) return;
    // Shows that the down payment is recorded with a payment date, the same mark that refuses the
    // cancellation when an instalment is received later. The cancellation below must tell the two
    // apart.
    ASSERT_EQ(Conta("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NOT NULL AND COD_VENDA = ", venda), "1");
    gerenciador::TConsVendas cons(dm, ecf, *fiscal);
    cons.EdtDataIni = cons.EdtDataFin = platform::sys::Date();
    cons.Supervisor = [] { return TAuthUser{true, "ADM", 1}; };
    ASSERT_EQ(cons.BtnOKClick(), "");
    ASSERT_EQ(cons.Linhas.size(), 1u);
    EXPECT_EQ(cons.btnCancelarClick("desistiu"), "");
    EXPECT_EQ(Conta("SELECT CANCELADA_VEN FROM VENDAS WHERE COD_VEN = ", venda), "1");
    // Both receivables must go, the paid down payment as well as the open instalment.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_VENDA = ", venda), "0");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO WHERE COD_VEN = ", venda), "0");
    EXPECT_EQ(Estoque(), "10");
}

}  // namespace
}  // namespace pos
