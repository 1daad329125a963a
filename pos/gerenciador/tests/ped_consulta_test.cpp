// PED sales and their closing; the sales consult that converts and cancels.
#include "pos/gerenciador/cons_vendas.h"
#include "pos/gerenciador/ped.h"
#include "pos/gerenciador/tests/fixture.h"

#include <platform/sys/datetime.h>
#include <platform/util/password.h>

namespace pos {
namespace {

namespace sys = platform::sys;
using gerenciador::FormaPED;

// Amounts are written as text with a decimal comma, such as "500,01", and parsed into Currency. No
// floating-point literal is involved, so the comparisons can be exact.
Currency C(const char* s) { return Currency::FromString(s); }

TEST(PagamentoPED, LinhaPositivaDepoisDoTotalRecusa) {
    // Builds payment rows that differ only in their value, all of the same type. The results below
    // therefore depend on the amounts and their order alone.
    const auto formas = [](std::initializer_list<const char*> valores) {
        std::vector<FormaPED> r;
        for (const char* v : valores) r.push_back({0, "", "", "", "", "DN", "", "", C(v)});
        return r;
    };
    // Rows are taken in order against 120. In the first case 150 already covers it, so the
    // positive 50 after it is refused. In the second, 100 leaves 20 open, so the 50 is needed and
    // its excess is change. Zero rows are ignored wherever they stand, and 100 + 10 falls short.
    EXPECT_FALSE(gerenciador::PagamentoPEDValido(formas({"150", "50"}), C("120")));
    EXPECT_TRUE(gerenciador::PagamentoPEDValido(formas({"100", "50"}), C("120")));
    EXPECT_TRUE(gerenciador::PagamentoPEDValido(formas({"0", "120", "0"}), C("120")));
    EXPECT_FALSE(gerenciador::PagamentoPEDValido(formas({"100", "10"}), C("120")));
    EXPECT_EQ(gerenciador::DescontoPercentualPED(C("20"), C("10")), C("2"));
    EXPECT_EQ(gerenciador::DescontoPercentualPED(C("0,25"), C("10")), C("0,02"));  // 0,025: the even neighbour
}

class PED : public testing::Gerenciamento {
protected:
    // The base setup runs first because it provides the database. A skip raised there only leaves
    // the base method, so IsSkipped has to be asked before running any SQL; without it the
    // statements would run with no database prepared.
    void SetUp() override {
        Gerenciamento::SetUp();
        if (IsSkipped()) return;
        // Form 1 grants a discount, form 2 (card) refuses it, form 3 is instalments and form 9
        // receives the change. Forms 1 to 3 get an index for register 1; form 9 gets none and is
        // not among the rows offered at closing. UPDATE OR INSERT with MATCHING works whether or
        // not the row already exists.
        Sql({"UPDATE FORMAS_PAGAMENTO SET USAR_PAF_ECF = 'S', CONCEDER_DESCONTO = 'S' WHERE CODIGO = 1",
             "UPDATE OR INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO, USA_TEF, USAR_PAF_ECF, CONCEDER_DESCONTO) "
             "VALUES (2, 'CARTAO', 'CA', 'N', 'S', 'N') MATCHING (CODIGO)",
             "UPDATE OR INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO, USA_TEF, USAR_PAF_ECF) VALUES (3, "
             "'PRAZO', 'PR', 'N', 'S') MATCHING (CODIGO)",
             "UPDATE OR INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO, USA_TEF, USAR_PAF_ECF) VALUES (9, "
             "'TROCO', 'TR', 'N', 'S') MATCHING (CODIGO)",
             "UPDATE OR INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE) VALUES (1, 1, 1, "
             "'01') MATCHING (COD_CAIXA, COD_EMP, COD_FORMA)",
             "UPDATE OR INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE) VALUES (1, 1, 2, "
             "'02') MATCHING (COD_CAIXA, COD_EMP, COD_FORMA)",
             "UPDATE OR INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE) VALUES (1, 1, 3, "
             "'03') MATCHING (COD_CAIXA, COD_EMP, COD_FORMA)"});
    }
    // Any existing customer will do, so the lowest code is taken. The base data must hold at least
    // one, since stoi needs a number.
    int Cliente() { return std::stoi(Um("SELECT MIN(COD_CLI) FROM CLIENTE")); }
};

TEST_F(PED, FechamentoRecusa150e50AceitaComTroco30EDescontoSoForaDaPromocao) {
    gerenciador::TVendasPED tela(dm, *fiscal);
    tela.LimpaNovaVenda();
    EXPECT_EQ(tela.BtnGravarClick(), "Digite o Número da Nota Fiscal");
    tela.EdtCodcli = Cliente();
    tela.EdtCodVend = 1;
    tela.EdtCodTPV = 1;
    tela.EdtNumero = "123";
    tela.EdtSerie = "";
    // Recording the header creates the sale and fills EdtCodigo. Items and closing hang on that
    // code, so the test stops here if it fails.
    ASSERT_EQ(tela.BtnGravarClick(), "");
    ASSERT_GT(tela.EdtCodigo, 0);
    const std::string venda = std::to_string(tela.EdtCodigo);
    // The empty series is stored as NULL, not as an empty string. COALESCE makes that visible;
    // without it the NULL would swallow the whole joined text.
    EXPECT_EQ(Um("SELECT CODIFICACAO_FISCAL || '/' || COALESCE(SERIE_NOTA_FISCAL, 'nula') || '/' || NUMERO_NOTA_FISCAL "
                 "FROM VENDAS WHERE COD_VEN = " + venda),
              "02/nula/123");
    // 80 in promotion items and 20 in others.
    EXPECT_EQ(tela.BtnGravaClick(2701, C("1"), C("0"), C("0"), false), "Digite o Valor Unitário");
    // The last argument marks a promotion item: 2 x 40 gives 80 inside the promotion, and the next
    // line adds 1 x 20 outside it. This split is the base of all the discount figures below.
    ASSERT_EQ(tela.BtnGravaClick(2701, C("2"), C("40"), C("0"), true), "");
    ASSERT_EQ(tela.BtnGravaClick(2702, C("1"), C("20"), C("0"), false), "");
    EXPECT_EQ(tela.EdtTotalLiq, C("100"));
    // The two items took positions 1 and 2. The entry refused for its missing unit price used
    // none, so the next position is 3.
    EXPECT_EQ(tela.ProximaOrdem, 3);

    gerenciador::TFechaVendaPED f(dm, *fiscal, tela);
    f.FormasPagamento();
    ASSERT_EQ(f.CDSFormas.size(), 2u) << f.Mensagem;  // the customer has no credit: no instalments
    // The whole total is placed in the first row, so a sale paid in one form can be confirmed
    // without typing an amount.
    EXPECT_EQ(f.CDSFormas[0].VALOR, C("100"));
    EXPECT_EQ(f.Promocao, C("80"));
    EXPECT_EQ(f.ForaPromocao, C("20"));
    // The percentage applies to the 20 outside promotion: 10 % is 2, and 100 - 2 leaves 98 to pay.
    // The payment rows are built again with it, so amounts typed before a discount should not be
    // expected to survive.
    f.DescontoPorPercentual(C("10"));
    EXPECT_EQ(f.Desconto, C("2"));
    ASSERT_EQ(f.CDSFormas.size(), 1u);  // the card grants no discount
    EXPECT_EQ(f.CDSFormas[0].VALOR, C("98"));
    // Taking the discount back to zero brings the card row back. The rows offered depend on the
    // current discount and are not removed for good.
    f.DescontoPorValor(C("0"));
    EXPECT_EQ(f.Desconto, C("0"));
    ASSERT_EQ(f.CDSFormas.size(), 2u);

    // For 120: 150 then 50 refused, 100 then 50 accepted with a change of 30.
    f.AValor = C("120");
    f.CDSFormas[0].VALOR = C("150");
    f.CDSFormas[1].VALOR = C("50");
    // A refused closing leaves its reason in Mensagem and the form still usable, so the operator
    // can correct the first row and confirm again.
    EXPECT_FALSE(f.BtnOkClick());
    EXPECT_EQ(f.Mensagem, "Verifique as formas de pagamento");
    f.CDSFormas[0].VALOR = C("100");
    ASSERT_TRUE(f.BtnOkClick()) << f.Mensagem;
    // 100 + 50 - 120 = 30. The change is stored as a payment row of its own, form 9, beside the
    // full amounts received, so adding up the rows of a sale without regard to form 9 gives 180
    // and not 120.
    EXPECT_EQ(f.EdtTroco, C("30"));
    EXPECT_EQ(Um("SELECT LIST(COD_FORMA || ':' || CAST(VALOR AS NUMERIC(18,2)), ' ') FROM VENDAS_FORMAS_PAGAMENTO "
                 "WHERE COD_VENDA = " + venda),
              "1:100.00 2:50.00 9:30.00");
    // The sale's total is the amount due, 120, and not the 150 received.
    EXPECT_EQ(Um("SELECT TOTAL_VEN FROM VENDAS WHERE COD_VEN = " + venda), "120");
    EXPECT_EQ(tela.EdtCodigo, 0);  // a new sale starts

    // The consult finds the note by its number and cancels it with its items.
    gerenciador::TConsVendasPED cons(dm, *fiscal);
    EXPECT_EQ(cons.Busca("NÚMERO DA NOTA FISCAL", "", 0, 0), "Digite o número da Nota Fiscal");
    ASSERT_EQ(cons.Busca("NÚMERO DA NOTA FISCAL", "123", 0, 0), "");
    ASSERT_EQ(cons.Linhas.size(), 1u);
    EXPECT_EQ(cons.Cancela(0, true), "");
    // Cancela updates the row already in the list, without a new search. That is also what lets
    // the second call below recognise the sale as cancelled and refuse it.
    EXPECT_EQ(cons.Linhas[0].CANCELADA_VEN, 1);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_VENDA WHERE VENDA_CANCELADA = 1 AND COD_VEN = " + venda), "2");
    EXPECT_EQ(cons.Cancela(0, true), "Nota Fiscal cancelada");
}

// The customer and salesman codes of the entry screen: the name, or why the
// code is refused.
TEST_F(PED, CodigosDeClienteEVendedor) {
    Sql({"UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ATIVO_CLI, BLOQUEADO_CLI) VALUES (901, 'ANA', 'S', 'N') "
         "MATCHING (COD_CLI)",
         "UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ATIVO_CLI, BLOQUEADO_CLI) VALUES (902, 'BIA', 'N', 'N') "
         "MATCHING (COD_CLI)",
         "UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ATIVO_CLI, BLOQUEADO_CLI) VALUES (903, 'CAIO', 'S', 'S') "
         "MATCHING (COD_CLI)",
         "UPDATE OR INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (91, 'JOAO', 'S') MATCHING (COD_VEND)",
         "UPDATE OR INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (92, 'LUIS', 'N') MATCHING (COD_VEND)"});
    gerenciador::TVendasPED tela(dm, *fiscal);
    // An empty erro means the code is accepted, and then nome is the name shown. For a refused
    // code erro is the exact message and the name must be empty.
    struct Caso {
        int codigo;
        const char *erro, *nome;
    };
    for (const Caso& c : {Caso{901, "", "ANA"}, Caso{902, "Cliente Desativado!", ""}, Caso{903, "Cliente Bloqueado", ""},
                          Caso{999999, "Cliente não Cadastrado", ""}}) {
        // One screen goes through all the cases, and the first is accepted. The refused code after
        // it therefore also shows that the earlier name is cleared; otherwise ANA would stay
        // beside another customer's code.
        tela.EdtCodcli = c.codigo;
        EXPECT_EQ(tela.EdtCodcliExit(), c.erro) << c.codigo;
        EXPECT_EQ(tela.EdtNomecli, c.nome) << c.codigo;
    }
    for (const Caso& c : {Caso{91, "", "JOAO"}, Caso{92, "Vendedor não Ativo", ""}, Caso{99, "Vendedor não Cadastrado", ""}}) {
        tela.EdtCodVend = c.codigo;
        EXPECT_EQ(tela.EdtCodVendExit(), c.erro) << c.codigo;
        EXPECT_EQ(tela.EdtNomeVend, c.nome) << c.codigo;
    }
}

TEST_F(PED, UltimoItemNaoSeCancela) {
    // Stock control is switched on for product 2701 and its stock set to 10, so that the sale and
    // the cancellation can be followed as 10, 9 and 10 again.
    Sql({"UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'S' WHERE COD_PRO = 2701",
         "UPDATE OR INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (2701, 1, 1, 10) "
         "MATCHING (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE)"});
    // Sums the product over the stock locations of company 1. The cast to integer drops the
    // decimals so that the text can be compared with "9" or "10".
    const auto estoque = [this] {
        return Um("SELECT CAST(SUM(ESTOQUE) AS INTEGER) FROM ESTOQUE WHERE COD_PRO = 2701 AND COD_EMP = 1");
    };
    gerenciador::TVendasPED tela(dm, *fiscal);
    tela.LimpaNovaVenda();
    tela.EdtCodcli = Cliente();
    tela.EdtCodVend = 1;
    tela.EdtCodTPV = 1;
    tela.EdtNumero = "7";
    ASSERT_EQ(tela.BtnGravarClick(), "");
    ASSERT_EQ(tela.BtnGravaClick(2701, C("1"), C("10"), C("1"), false), "");
    EXPECT_EQ(estoque(), "9");  // the item leaves the stock like any sale's
    // The first argument is the item's position. With a single item the cancellation is refused,
    // because it would leave a sale without items; once a second item is recorded, the same call
    // is accepted and 5 remains as the total.
    EXPECT_EQ(tela.BtnCancelarClick(1, true), "Não pode cancelar todos os itens, cancele a venda.");
    ASSERT_EQ(tela.BtnGravaClick(2702, C("1"), C("5"), C("0"), false), "");
    EXPECT_EQ(tela.BtnCancelarClick(1, true), "");
    EXPECT_EQ(tela.EdtTotalLiq, C("5"));
    EXPECT_EQ(estoque(), "10");  // and comes back when cancelled
}

// The hotel reprint follows CODCONTA: another station's or another company's
// account closed with the same coupon number is not the sale's.
TEST_F(PED, ConsultaDeVendasTomaAContaDoCaixaEDaEmpresaDaVenda) {
    Venda() = EstadoVenda{};
    Abre();
    tela->EntraCodigo("7896006711117");
    const std::string ven = std::to_string(Venda().CodVenda);
    fiscal->AtualizaTotalVenda(Venda().CodVenda, "", "", Currency(), Venda().TotalVenda);
    // The sale screen is closed and the sale in progress cleared, so the consult works from the
    // recorded rows alone.
    tela.reset();
    Venda() = EstadoVenda{};
    // Both decoys carry the sale's coupon number, 777. Account 41 has the right register but
    // company 2; account 42 has the right company but the next register. Neither may be taken, and
    // CODCONTA stays 0, which stands for no account.
    Sql({"UPDATE VENDAS SET CUPOM_FISCAL_VEN = 777 WHERE COD_VEN = " + ven,
         "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, COD_CAI, COO_VENDA) SELECT 41, 1, 2, COD_CAI, 777 FROM "
         "VENDAS WHERE COD_VEN = " + ven,
         "INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, COD_CAI, COO_VENDA) SELECT 42, 1, COD_EMP, COD_CAI + 1, "
         "777 FROM VENDAS WHERE COD_VEN = " + ven});
    gerenciador::TConsVendas c(dm, ecf, *fiscal);
    c.EdtDataIni = c.EdtDataFin = sys::Date();
    ASSERT_EQ(c.BtnOKClick(), "");
    ASSERT_EQ(c.Linhas.size(), 1u);
    EXPECT_EQ(c.Linhas[0].CODCONTA, 0);
    // Account 43 agrees in company, register and coupon. The search is run again because CODCONTA
    // is filled when the list is loaded and does not follow later inserts.
    Sql({"INSERT INTO CONTA_CLIENTE (CODIGO, CONTA, COD_EMP, COD_CAI, COO_VENDA) SELECT 43, 1, COD_EMP, COD_CAI, 777 "
         "FROM VENDAS WHERE COD_VEN = " + ven});
    ASSERT_EQ(c.BtnOKClick(), "");
    ASSERT_EQ(c.Linhas.size(), 1u);
    EXPECT_EQ(c.Linhas[0].CODCONTA, 43);
}

TEST_F(PED, ConsultaDeVendasConverteECancelaComSupervisor) {
    Venda() = EstadoVenda{};
    Abre();
    for (const char* codigo : {"7896006711117", "7896065880014"}) tela->EntraCodigo(codigo);
    const int venda = Venda().CodVenda;
    fiscal->AtualizaTotalVenda(venda, "", "", Currency(), Venda().TotalVenda);
    Sql({"INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) SELECT COD_VEN, 1, TOTAL_VEN FROM VENDAS "
         "WHERE COD_VEN = " + std::to_string(venda)});
    tela.reset();
    Venda() = EstadoVenda{};
    Venda().CodVenda = 0;

    gerenciador::TConsVendas c(dm, ecf, *fiscal);
    c.EdtDataIni = c.EdtDataFin = sys::Date();
    ASSERT_EQ(c.BtnOKClick(), "");
    ASSERT_EQ(c.Linhas.size(), 1u);
    EXPECT_TRUE(c.BotoesHabilitados());
    // ComboCons chooses what to search by. A search by code without a code is refused with a
    // message, so the search goes back to the date before continuing.
    c.ComboCons = "CÓDIGO";
    EXPECT_EQ(c.BtnOKClick(), "Digite o código da Venda");

    // Converted by EmiteNFCe, it leaves the list.
    c.ComboCons = "DATA";
    // The list is loaded again by date so that the conversion has a current row to work on.
    c.BtnOKClick();
    c.btnTransformarNFCeClick();
    EXPECT_TRUE(c.Linhas.empty()) << Avisos();
    EXPECT_FALSE(V("NFCE_PROTOCOLO", venda).empty());

    // Another sale without NFC-e: its cancel asks the supervisor and cancels the items.
    Venda() = EstadoVenda{};
    Abre();
    tela->EntraCodigo("7896006711117");
    const int outra = Venda().CodVenda;
    fiscal->AtualizaTotalVenda(outra, "", "", Currency(), Venda().TotalVenda);
    tela.reset();
    Venda() = EstadoVenda{};
    // User 7 has no group and so no right of his own to cancel. That is what makes the
    // cancellation turn to the Supervisor callback.
    Sql({"INSERT INTO USUARIO (COD_USU, NOME_USU, COD_GRUPO) VALUES (7, 'CAIXA', NULL)"});
    dm.sessao.CodUsu = 7;
    dm.sessao.NomeUsu = "CAIXA";
    c.BtnOKClick();
    ASSERT_EQ(c.Linhas.size(), 1u);
    // Counts how often a supervisor is asked for. There are three cancel attempts but only two
    // requests, since the blank reason is refused before anyone is called.
    int pedidos = 0;
    c.Supervisor = [&] {
        ++pedidos;
        return TAuthUser{false, "", 0};
    };
    EXPECT_EQ(c.btnCancelarClick("   "), "É obrigatório inforar um motivo para o cancelamento");
    // A supervisor's answer with false as its first field stops the cancellation, and the row's
    // flag is still 0 afterwards.
    EXPECT_EQ(c.btnCancelarClick("erro"), "Cancelamento não autorizado");
    EXPECT_EQ(V("CANCELADA_VEN", outra), "0");
    c.Supervisor = [&] {
        ++pedidos;
        return TAuthUser{true, "ADM", 1};
    };
    EXPECT_EQ(c.btnCancelarClick("cliente desistiu"), "");
    EXPECT_EQ(pedidos, 2);
    // The reason is stored in upper case whatever was typed, so a search on OBS has to allow for
    // it.
    EXPECT_EQ(V("CANCELADA_VEN || '/' || OBS", outra), "1/CLIENTE DESISTIU");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_VENDA WHERE VENDA_CANCELADA = 1 AND COD_VEN = " + std::to_string(outra)),
              "1");
    // A cancelled sale stays in the list with its buttons off, unlike a converted one, which
    // disappears from it.
    ASSERT_EQ(c.Linhas.size(), 1u);
    EXPECT_FALSE(c.BotoesHabilitados());  // a cancelled sale: no button
}

TEST_F(PED, ConsultaCancelaVendaFechadaComPagamentosParcelasECartao) {
    Sql({"UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'S' WHERE COD_PRO IN (2701, 7)",
         "UPDATE OR INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (2701, 1, 1, 10) "
         "MATCHING (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE)"});
    const auto estoque = [&] {
        return Um("SELECT CAST(SUM(ESTOQUE) AS INTEGER) FROM ESTOQUE WHERE COD_PRO = 2701 AND COD_EMP = 1");
    };
    Venda() = EstadoVenda{};
    Abre();
    tela->EntraCodigo("7896006711117");
    const int venda = Venda().CodVenda;
    // The item took one unit out of the stock. This 9 is the starting point for both cancellations
    // below: the refused one must leave it and the accepted one must bring it back to 10.
    ASSERT_EQ(estoque(), "9");
    fiscal->AtualizaTotalVenda(venda, "", "", Currency(), Venda().TotalVenda);
    const std::string ven = std::to_string(venda), cli = std::to_string(Cliente());
    // What the closing leaves for cash + two instalments + a card in two
    // instalments + a cheque.
    Sql({"INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (" + ven + ", 1, 10)",
         "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (" + ven + ", 3, 20)",
         "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR, TEF_BANDEIRA, TEF_AUT) VALUES (" + ven +
             ", 2, 20, '01', '123456')",
         "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_VENDA, COD_CLI, VENCTO_CTR, "
         "VALOR_CTR, PARCELA_CTR, COD_COB, CODIGO_CLASSIFICACAO) SELECT GEN_ID(GNT_COD_CONTAS_RECEBER, 1), 1, 1, "
         "CURRENT_DATE, " + ven + ", " + cli + ", CURRENT_DATE + 30 * N, 10, N, 1, 1 FROM (SELECT 1 N FROM "
         "RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE)",
         "INSERT INTO CONTAS_RECEBER_ADM_CARTAO (CODIGO, EMISSAO, VENCIMENTO, COD_EMP, COD_VEN, VALOR, PARCELA) "
         "SELECT GEN_ID(GNT_COD_CTR_ADM, 1), CURRENT_DATE, CURRENT_DATE + 30 * N, 1, " + ven + ", 10, N FROM "
         "(SELECT 1 N FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE)",
         "INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, EMISSAO_CHE, VENCTO_CHE, VALOR_CHE, COD_EMP, "
         "COD_VENDA) VALUES (GEN_ID(GNT_COD_CHEQUE, 1), " + cli + ", " + cli + ", 1, CURRENT_DATE, CURRENT_DATE, 5, 1, " +
             ven + ")",
         // Another sale's rows stay.
         "INSERT INTO VENDAS_FORMAS_PAGAMENTO (COD_VENDA, COD_FORMA, VALOR) VALUES (" + ven + " + 1000, 1, 7)"});
    tela.reset();
    Venda() = EstadoVenda{};

    gerenciador::TConsVendas c(dm, ecf, *fiscal);
    c.EdtDataIni = c.EdtDataFin = sys::Date();
    // Each request is approved at once, so a refusal further down cannot come from a missing
    // authorisation.
    c.Supervisor = [] { return TAuthUser{true, "ADM", 1}; };
    ASSERT_EQ(c.BtnOKClick(), "");
    ASSERT_EQ(c.Linhas.size(), 1u);

    // A sale of another company is refused and left whole.
    Sql({"UPDATE VENDAS SET COD_EMP = 2 WHERE COD_VEN = " + ven});
    // The listed row says company 1 while the table now says 2, so the refusal has to come from
    // the recorded sale and not from the list. Flag, stock and both instalments are then checked,
    // because a cancellation that stopped halfway would leave them disagreeing.
    c.Linhas[0].COD_EMP = 1;
    EXPECT_EQ(c.btnCancelarClick("troca"), "Erro ao Cancelar a Venda");
    EXPECT_EQ(V("CANCELADA_VEN", venda), "0");
    EXPECT_EQ(estoque(), "9");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_VENDA = " + ven), "2");
    // The company is put back, and the same call with the same reason now goes through.
    Sql({"UPDATE VENDAS SET COD_EMP = 1 WHERE COD_VEN = " + ven});

    EXPECT_EQ(c.btnCancelarClick("troca"), "");
    EXPECT_EQ(V("CANCELADA_VEN || '/' || OBS", venda), "1/TROCA");
    EXPECT_EQ(estoque(), "10");
    // Each query counts what must be gone after the cancellation, so all of them expect 0.
    // Instalments are counted only while unpaid and items only while not cancelled, which allows
    // such rows to stay in the table. The SQL is printed on failure to show which table kept
    // something.
    for (const std::string& sql :
         {"SELECT COUNT(*) FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = " + ven,
          "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NULL AND COD_VENDA = " + ven,
          "SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO WHERE COD_VEN = " + ven,
          "SELECT COUNT(*) FROM CHEQUE WHERE COD_VENDA = " + ven,
          "SELECT COUNT(*) FROM ITENS_VENDA WHERE COALESCE(VENDA_CANCELADA, 0) = 0 AND COD_VEN = " + ven})
        EXPECT_EQ(Um(sql), "0") << sql;
    // The neighbouring sale's payment carries the code plus 1000 and has to survive, which shows
    // that the deletion is limited to one sale.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = " + ven + " + 1000"), "1");
}

// The closing's discount: F3 gives the maximum percentage over the items
// outside promotion; the panel closed by DESCONTO_TOTAL_VENDA opens only on a
// supervisor's own sign-in and right (F4), recorded in LOGS; leaving the edits
// withdraws it; a row takes no more than VALOR_MAXIMO_VENDAS.
TEST_F(PED, DescontoMaximoELiberacaoDoSupervisor) {
    Sql({"UPDATE PARAMETROS SET DESCONTO_MAXIMO_VENDA = 5, DESCONTO_TOTAL_VENDA = 'N', VALOR_MAXIMO_VENDAS = 500 WHERE "
         "COD_EMP = 1",
         "UPDATE OR INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (2, 'CAIXAS', 'N') MATCHING "
         "(COD_GRUPO)",
         "UPDATE OR INSERT INTO USUARIO (COD_USU, NOME_USU, SENHA_USU, COD_GRUPO) VALUES (2, 'ANA', '" +
             platform::util::HashPassword("9", 1000) + "', 2) MATCHING (COD_USU)"});
    // The operator is user 2, whose group lacks the supervisor right. The discount panel would
    // otherwise not need anyone else to open it.
    dm.sessao.CodUsu = 2;
    gerenciador::TVendasPED tela(dm, *fiscal);
    tela.LimpaNovaVenda();
    tela.EdtCodcli = Cliente();
    tela.EdtCodVend = tela.EdtCodTPV = 1;
    tela.EdtNumero = "321";
    ASSERT_EQ(tela.BtnGravarClick(), "");
    ASSERT_EQ(tela.BtnGravaClick(2701, C("2"), C("40"), C("0"), true), "");
    ASSERT_EQ(tela.BtnGravaClick(2702, C("1"), C("20"), C("0"), false), "");

    gerenciador::TFechaVendaPED f(dm, *fiscal, tela);
    f.FormasPagamento();
    // FormShow brings in the company's parameters: the panel starts closed and the maximum is 5.
    // It has to run before the checks that follow.
    f.FormShow();
    ASSERT_EQ(f.Mensagem, "");
    EXPECT_FALSE(f.DescontoHabilitado);
    EXPECT_EQ(f.DescontoMaximo, C("5"));
    // The limit itself is still accepted: 500 passes and 500,01 does not.
    EXPECT_TRUE(f.ValorAceito(C("500")));
    EXPECT_FALSE(f.ValorAceito(C("500,01")));
    ASSERT_TRUE(f.DescontoMaximoAplicavel());
    // The maximum is given as a percentage to the same method that takes a typed one, so it
    // follows the same base: 5 % of 20 is 1, and 99 is left to pay.
    f.DescontoPorPercentual(f.DescontoMaximo);
    EXPECT_EQ(f.Desconto, C("1"));  // 5 % of the 20 outside promotion, not of the 100
    EXPECT_EQ(f.CDSFormas.front().VALOR, C("99"));

    struct Caso {
        const char *usuario, *senha, *mensagem;
    };
    // The refused cases come first because a release stays on the form; after an accepted one,
    // DescontoLiberado would already be true for the rest. The last case has blanks around a
    // lower-case name and is accepted, so the user name is trimmed and compared without regard to
    // case.
    for (const Caso& c : {Caso{"ANA", "9", "Senha Inválida"},  // a cashier's own password releases nothing
                          Caso{"ADM", "errada", "Senha Inválida"}, Caso{"NINGUEM", "1234", "Senha Inválida"},
                          Caso{" adm ", "1234", ""}}) {
        SCOPED_TRACE(c.usuario);
        // An empty expected message stands for success, so !*c.mensagem is true for the last case
        // only. Return value, release and panel must all agree with it.
        EXPECT_EQ(f.LiberaDesconto(c.usuario, c.senha), !*c.mensagem);
        EXPECT_EQ(f.Mensagem, c.mensagem);
        EXPECT_EQ(f.DescontoLiberado, !*c.mensagem);
        EXPECT_EQ(f.DescontoHabilitado, !*c.mensagem);
    }
    // LIST would join several records, so this also shows that the three refusals wrote no record
    // of release. The record is made under user 1, who released it, and names operator 2, who was
    // at the register.
    EXPECT_EQ(Um("SELECT LIST(USUARIO || '/' || ACAO || '/' || OBS) FROM LOGS WHERE ACAO = 'LIBERAR DESCONTO'"),
              "1/LIBERAR DESCONTO/Venda " + std::to_string(tela.EdtCodigo) + " liberada por ADM (operador 2)");
    f.RetiraLiberacao();
    EXPECT_FALSE(f.DescontoLiberado);
    EXPECT_FALSE(f.DescontoHabilitado);

    // No maximum, or nothing outside promotion: F3 gives nothing.
    f.DescontoMaximo = Currency();
    EXPECT_FALSE(f.DescontoMaximoAplicavel());
    // The maximum is restored before the base is set to zero, so each refusal has a single cause:
    // first no percentage, then nothing to apply it to.
    f.DescontoMaximo = C("5");
    f.ForaPromocao = Currency();
    EXPECT_FALSE(f.DescontoMaximoAplicavel());
}

// The customer's situation follows every customer found and not inactive
// other than the default one; over the maximum delay (never for a blocked
// one) the supervisor releases him.
TEST_F(PED, ClienteEmAtrasoPedeLiberacao) {
    Sql({"UPDATE PARAMETROS SET CLIENTE_PADRAO_VENDA = 901, ATRASO_MAXIMO = 10 WHERE COD_EMP = 1",
         "UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ATIVO_CLI, BLOQUEADO_CLI) VALUES (901, 'PADRAO', 'S', 'N') "
         "MATCHING (COD_CLI)",
         "UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ATIVO_CLI, BLOQUEADO_CLI) VALUES (902, 'ANA', 'S', 'N') "
         "MATCHING (COD_CLI)",
         "UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ATIVO_CLI, BLOQUEADO_CLI) VALUES (903, 'BIA', 'N', 'N') "
         "MATCHING (COD_CLI)",
         "UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ATIVO_CLI, BLOQUEADO_CLI) VALUES (904, 'CAIO', 'S', 'S') "
         "MATCHING (COD_CLI)"});
    gerenciador::TVendasPED tela(dm, *fiscal);
    // The default customer and the maximum delay are read from the company's parameters here. The
    // cases below depend on both.
    tela.LeParametros();
    EXPECT_EQ(tela.ClientePadrao, 901);
    EXPECT_EQ(tela.AtrasoMaximo, 10);
    struct Caso {
        int cliente;
        bool situacao;
        int dias;
        bool liberacao;
    };
    // The limit is 10 days: for customer 902, 10 is still within it and 11 needs a release.
    // Blocked customer 904 shows his situation but asks for no release at 30 days, so the two
    // answers have to be decided separately.
    for (const Caso& c : {Caso{901, false, 30, false}, Caso{902, true, 10, false}, Caso{902, true, 11, true},
                          Caso{903, false, 30, false}, Caso{904, true, 30, false}, Caso{999999, false, 30, false}}) {
        SCOPED_TRACE(std::to_string(c.cliente) + " " + std::to_string(c.dias));
        tela.EdtCodcli = c.cliente;
        // The exit handler looks the code up, and both answers below rest on what it found.
        // Changing EdtCodcli without calling it would judge the previous customer.
        tela.EdtCodcliExit();
        EXPECT_EQ(tela.MostraSituacao(), c.situacao);
        EXPECT_EQ(tela.AtrasoExcedido(c.dias), c.liberacao);
    }
    tela.AtrasoMaximo = 0;  // no limit
    tela.EdtCodcli = 902;
    tela.EdtCodcliExit();
    EXPECT_FALSE(tela.AtrasoExcedido(365));
    // The answer is a message and an empty one means released. LiberaDesconto, by contrast,
    // returns true for success, so the two results cannot be tested in the same way.
    EXPECT_EQ(tela.LiberaAtraso("ADM", "errada"), "Senha Inválida");
    EXPECT_EQ(tela.LiberaAtraso("ADM", "1234"), "");
}

// A payment with cheques opens their entry when the company enters cheques at
// the cash register, with the cheques' total.
TEST_F(PED, ChequesLancadosQuandoOCaixaLancaCheques) {
    Sql({"UPDATE OR INSERT INTO FORMAS_PAGAMENTO (CODIGO, DESCRICAO, TIPO, USA_TEF, USAR_PAF_ECF) VALUES (4, 'CHEQUE', "
         "'CH', 'N', 'S') MATCHING (CODIGO)",
         "UPDATE OR INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE) VALUES (1, 1, 4, '04') "
         "MATCHING (COD_CAIXA, COD_EMP, COD_FORMA)",
         "UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ATIVO_CLI, BLOQUEADO_CLI, TIPO_CREDITO_CLI) VALUES (905, "
         "'DUDA', 'S', 'N', 'CH') MATCHING (COD_CLI)"});
    // The two rounds differ only in the parameter, so a difference in the callback's calls can
    // only come from it.
    for (const char* lanca : {"N", "S"}) {
        SCOPED_TRACE(lanca);
        Sql({std::string("UPDATE PARAMETROS SET LANCAR_CHEQUE_CAIXA = '") + lanca + "' WHERE COD_EMP = 1"});
        gerenciador::TVendasPED tela(dm, *fiscal);
        tela.LimpaNovaVenda();
        tela.EdtCodcli = 905;
        tela.EdtCodVend = tela.EdtCodTPV = 1;
        tela.EdtNumero = "41";
        ASSERT_EQ(tela.BtnGravarClick(), "");
        ASSERT_EQ(tela.BtnGravaClick(2702, C("1"), C("50"), C("0"), false), "");
        gerenciador::TFechaVendaPED f(dm, *fiscal, tela);
        std::vector<Currency> lancados;
        // The callback stands in for the cheque entry window and records each total it is given,
        // which shows both whether it was opened and with what amount.
        f.LancaCheques = [&](Currency total) { lancados.push_back(total); };
        f.FormasPagamento();
        ASSERT_EQ(f.CDSFormas.back().TIPO, "CH");
        f.CDSFormas.front().VALOR = C("20");
        f.CDSFormas.back().VALOR = C("30");
        ASSERT_TRUE(f.BtnOkClick()) << f.Mensagem;
        // With S there is exactly one call, with 30, the cheque row's value and not the sale's 50.
        // With N there is none, and the closing succeeds just the same.
        EXPECT_EQ(lancados, *lanca == 'S' ? std::vector<Currency>{C("30")} : std::vector<Currency>{});
    }
}

// Instalment rows wait for their window: the sale is recorded only when it
// confirms them; card rows open the card data with the card total either way.
TEST_F(PED, ParcelasConfirmadasGravamAVendaECartoesAbremSeusDados) {
    Sql({"UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ATIVO_CLI, BLOQUEADO_CLI, TIPO_CREDITO_CLI) VALUES (906, "
         "'EVA', 'S', 'N', 'PR') MATCHING (COD_CLI)"});
    // Ausente means that no instalment window is connected at all, as opposed to Cancela, where it
    // opens and is not confirmed. Both must leave the sale unrecorded.
    enum class Janela { Confirma, Cancela, Ausente };
    for (const Janela janela : {Janela::Cancela, Janela::Ausente, Janela::Confirma}) {
        SCOPED_TRACE(static_cast<int>(janela));
        gerenciador::TVendasPED tela(dm, *fiscal);
        tela.LimpaNovaVenda();
        tela.EdtCodcli = 906;
        tela.EdtCodVend = tela.EdtCodTPV = 1;
        tela.EdtNumero = "42";
        ASSERT_EQ(tela.BtnGravarClick(), "");
        ASSERT_EQ(tela.BtnGravaClick(2702, C("1"), C("100"), C("0"), false), "");
        const int venda = tela.EdtCodigo;
        gerenciador::TFechaVendaPED f(dm, *fiscal, tela);
        std::vector<Currency> parcelas, cartoes;
        if (janela != Janela::Ausente)
            f.LancaParcelas = [&](Currency total) {
                // The total is noted before answering, so a cancelled window also shows what
                // amount it was opened with.
                parcelas.push_back(total);
                return janela == Janela::Confirma;
            };
        f.DadosAdm = [&](Currency total) { cartoes.push_back(total); };
        f.FormasPagamento();
        ASSERT_EQ(f.CDSFormas.size(), 3u);
        ASSERT_EQ(f.CDSFormas.back().TIPO, "PR");
        // 10 in cash, 30 by card and 60 in instalments make exactly 100, so there is no change and
        // each callback can be recognised by its amount.
        f.CDSFormas[0].VALOR = C("10");
        f.CDSFormas[1].VALOR = C("30");
        f.CDSFormas[2].VALOR = C("60");
        EXPECT_EQ(f.BtnOkClick(), janela == Janela::Confirma);
        EXPECT_EQ(f.PagamentoConfirmado, janela == Janela::Confirma);
        // A window that was not confirmed is the operator's choice and not an error, so there is
        // no message. A caller has to go by the return value or by PagamentoConfirmado.
        EXPECT_EQ(f.Mensagem, "");
        EXPECT_EQ(parcelas, janela == Janela::Ausente ? std::vector<Currency>{} : std::vector<Currency>{C("60")});
        EXPECT_EQ(cartoes, std::vector<Currency>{C("30")});
        // The change row of form 9 is written even when it is zero. For an unconfirmed sale LIST
        // finds no rows and gives NULL, which COALESCE turns into "-".
        EXPECT_EQ(Um("SELECT COALESCE(LIST(COD_FORMA || ':' || CAST(VALOR AS NUMERIC(18,2)), ' '), '-') FROM "
                     "VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = " + std::to_string(venda)),
                  janela == Janela::Confirma ? "1:10.00 2:30.00 3:60.00 9:0.00" : "-");
        // After an unconfirmed closing the entry screen still holds the same sale, so it can be
        // closed again. A confirmed one resets the code to 0 for the next sale.
        EXPECT_EQ(tela.EdtCodigo, janela == Janela::Confirma ? 0 : venda);
    }
}

}  // namespace
}  // namespace pos
