// The budget DAV: its 48-column print and its recording.
#include "pos/paf/dav.h"
#include "pos/paf/prevenda.h"

#include "pos/tests/impressora_virtual.h"
#include "pos/tests/station.h"

#include <devices/ecf/component/ecf.h>
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include <gtest/gtest.h>

#include <tuple>

namespace pos::paf {
namespace {

TEST(OrcamentoDAV, PrintOfFortyEightColumns) {
    TCabecalhoDAV c{NumeroDAVOrcamento(42), " CAIXA ", "CONSUMIDOR FINAL", "123.456.789-09", "A VISTA"};
    std::vector<TItemDAV> itens(3);
    itens[0] = {1, "REFRIGERANTE COLA LATA 350ML", Currency(2), Currency::FromString("4,50"), Currency(), false};
    itens[1] = {2, "ARROZ", Currency(1), Currency::FromString("27,90"), Currency::FromString("1,90"), false};
    itens[2] = {3, "AGUA", Currency(1), Currency::FromString("2"), Currency(), true};
    const std::vector<std::string> l = LinhasOrcamentoECF(c, itens);
    const std::vector<std::string> esperado{
        "   DOCUMENTO AUXILIAR DE VENDA - ORÇAMENTO",
        " ",
        "Número..: 0000000042",
        "Vendedor: CAIXA",
        "Cliente.: CONSUMIDOR FINAL",
        "CNPJ/CFP: 123.456.789-09",
        "Forma...: A VISTA",
        std::string(48, '-'),
        "Item       Descrição       Qtd    Valor    Total",
        std::string(48, '-'),
        "001 REFRIGERANTE COLA   2,000     4,50      9,00",
        "002 ARROZ               1,000    27,90     27,90",
        "                      DESCONTO              1,90",
        "003 AGUA                1,000     2,00      2,00",
        "            CANCELADO ITEM 003             -2,00",
        std::string(48, '-'),
        "                                TOTAL:     35,00",
        " ",
        "NÃO É VÁLIDO COMO RECIBO",
        "E COMO GARANTIA DE MERCADORIA ",
        "NÃO COMPROVA PAGAMENTO",
        " ",
        "----É VEDADA A AUTENTICAÇÃO DESTE DOCUMENTO----"};
    EXPECT_EQ(l, esperado);
    for (std::size_t i = 7; i + 7 < l.size(); ++i) EXPECT_EQ(platform::util::Length(l[i]), 48u) << l[i];
    EXPECT_EQ(NumeroDAVOrcamento(12345678901), "12345678901");
}

class DAV : public pos::testing::Estacao {};

TEST_F(DAV, BudgetOpenedWithItsNumbersAndClosedWithoutAPrinter) {
    Sql({"INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI) VALUES (1, 'F', 'CONSUMIDOR FINAL')",
         "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM) VALUES (2702, 'REFRI', 'REFRI')"});
    TOrcamentoDAV o(dm);
    const int cod = o.Abre(1, 1, 1, platform::sys::Date());
    ASSERT_GT(cod, 0);
    TOrcamentoDAV outro(dm);
    outro.Abre(1, 1, 1, platform::sys::Date());
    EXPECT_NE(outro.Codigo(), cod);
    EXPECT_NE(outro.Sequencia(), o.Sequencia());
    EXPECT_THROW(o.Fecha(nullptr), std::runtime_error);  // "Orçamento sem itens"
    EXPECT_EQ(o.InsereItem(2702, Currency(2), Currency::FromString("4,50"), Currency(), false), 1);
    EXPECT_EQ(o.InsereItem(2702, Currency(1), Currency::FromString("4,50"), Currency(), false), 2);
    EXPECT_EQ(o.Fecha(nullptr), Currency::FromString("13,50"));
    const std::string c = std::to_string(cod);
    EXPECT_EQ(Um("SELECT CAST(TOTAL * 100 AS INTEGER) FROM ORCAMENTO WHERE CODIGO = " + c), "1350");
    EXPECT_EQ(Um("SELECT COALESCE(COO, -1) FROM ORCAMENTO WHERE CODIGO = " + c), "-1");
    EXPECT_EQ(Um("SELECT STATUS FROM ORCAMENTO WHERE CODIGO = " + c), "0");
    EXPECT_EQ(Um("SELECT COD_EMP FROM ORCAMENTO WHERE CODIGO = " + c), "1");
}

TEST_F(DAV, JoinedBudgetGoesWithItsItems) {
    Sql({"INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI) VALUES (1, 'F', 'CONSUMIDOR FINAL')",
         "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM) VALUES (2702, 'REFRI', 'REFRI')",
         "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM) VALUES (2701, 'ARROZ', 'ARROZ')"});
    TOrcamentoDAV a(dm), b(dm);
    a.Abre(1, 1, 1, platform::sys::Date());
    b.Abre(1, 1, 1, platform::sys::Date());
    a.InsereItem(2702, Currency(1), Currency(4), Currency(), false);
    b.InsereItem(2701, Currency(1), Currency(27), Currency(), false);
    b.InsereItem(2702, Currency(2), Currency(4), Currency(), false);
    Sql({"UPDATE ITENS_ORCAMENTO SET CANCELADO = 1 WHERE CODIGO = " + std::to_string(b.Codigo()) + " AND ORDEM = 2"});
    EXPECT_EQ(a.Junta(a.Sequencia()), "Verifique o Número do Orçamento");
    EXPECT_EQ(a.Junta(b.Sequencia()), "");
    const std::vector<TItemDAV> itens = a.Itens();
    ASSERT_EQ(itens.size(), 2u);  // the cancelled line is not copied
    EXPECT_EQ(itens[1].Ordem, 2);
    EXPECT_EQ(itens[1].Descricao, "ARROZ");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ORCAMENTO WHERE CODIGO = " + std::to_string(b.Codigo())), "0");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_ORCAMENTO WHERE CODIGO = " + std::to_string(b.Codigo())), "0");
    EXPECT_EQ(a.Junta(b.Sequencia()), "Verifique o Número do Orçamento");
}

// A join that fails copying or removing the other budget tells which, and
// leaves both budgets as they were: no line sold twice.
TEST_F(DAV, FailedJoinLeavesBothBudgetsAsTheyWere) {
    Sql({"INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI) VALUES (1, 'F', 'CONSUMIDOR FINAL')",
         "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM) VALUES (2702, 'REFRI', 'REFRI')",
         "CREATE EXCEPTION E_TESTE_JUNCAO 'recusado'"});
    TOrcamentoDAV a(dm), b(dm);
    a.Abre(1, 1, 1, platform::sys::Date());
    b.Abre(1, 1, 1, platform::sys::Date());
    a.InsereItem(2702, Currency(1), Currency(4), Currency(), false);
    b.InsereItem(2702, Currency(2), Currency(4), Currency(), false);
    const std::string linhas = "SELECT COUNT(*) FROM ITENS_ORCAMENTO WHERE CODIGO IN (" + std::to_string(a.Codigo()) +
                               ", " + std::to_string(b.Codigo()) + ")";
    struct Caso {
        const char *gatilho, *erro;
    };
    for (const Caso& c : {Caso{"CREATE TRIGGER T_TESTE_JUNCAO FOR ITENS_ORCAMENTO BEFORE INSERT AS BEGIN "
                               "EXCEPTION E_TESTE_JUNCAO; END",
                               "Erro ao buscar os itens do Orçamento"},
                          Caso{"CREATE TRIGGER T_TESTE_JUNCAO FOR ORCAMENTO BEFORE DELETE AS BEGIN "
                               "EXCEPTION E_TESTE_JUNCAO; END",
                               "Erro ao excluir o Orçamento"}}) {
        SCOPED_TRACE(c.erro);
        Sql({c.gatilho});
        EXPECT_EQ(a.Junta(b.Sequencia()), c.erro);
        EXPECT_EQ(Um(linhas), "2");
        EXPECT_EQ(Um("SELECT COUNT(*) FROM ORCAMENTO WHERE STATUS = 0"), "2");
        Sql({"DROP TRIGGER T_TESTE_JUNCAO"});
    }
    EXPECT_EQ(a.Junta(b.Sequencia()), "");
    EXPECT_EQ(Um(linhas), "2");  // the other's line in this one, the other gone
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ORCAMENTO"), "1");
}

TEST_F(DAV, WindowReadsOfCustomerSellerParametersAndObservation) {
    Sql({"INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ATIVO_CLI, BLOQUEADO_CLI) VALUES (91, 'F', ' ANA ', 'S', 'N')",
         "INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ATIVO_CLI, BLOQUEADO_CLI) VALUES (92, 'F', 'BETO', 'N', 'S')",
         "INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI) VALUES (93, 'F', 'CAIO')",
         "INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (91, 'DORA ', 'N')",
         "UPDATE PARAMETROS SET CLIENTE_PADRAO_VENDA = 91, ATRASO_MAXIMO = 7, SAIDAS_ESTOQUE_NEGATIVO = 'S' WHERE "
         "COD_EMP = 1",
         "INSERT INTO PRE_VENDA (COD_PRE, DATA_PRE, COD_EMP, STATUS_PRE, OBS_PRE) VALUES (91, CURRENT_DATE, 1, 0, "
         "'ENTREGAR')"});
    auto& db = dm.IBDatabaseServer();
    struct Caso {
        int cod;
        bool achou;
        std::string nome, ativo, bloqueado;
    } casos[] = {{91, true, "ANA", "S", "N"}, {92, true, "BETO", "N", "S"}, {93, true, "CAIO", "", ""},
                 {94, false, "", "", ""}};
    for (const Caso& c : casos) {
        const TClienteDAV l = LeClienteDAV(db, c.cod);
        EXPECT_EQ(l.Achou, c.achou) << c.cod;
        EXPECT_EQ(l.Nome, c.nome) << c.cod;
        EXPECT_EQ(l.Ativo, c.ativo) << c.cod;
        EXPECT_EQ(l.Bloqueado, c.bloqueado) << c.cod;
    }
    const TVendedorDAV v = LeVendedorDAV(db, 91);
    EXPECT_TRUE(v.Achou);
    EXPECT_EQ(v.Nome, "DORA");
    EXPECT_EQ(v.Ativo, "N");
    EXPECT_FALSE(LeVendedorDAV(db, 94).Achou);
    const TParametrosPreVenda p = ParametrosDAV(db, 1);
    EXPECT_EQ(p.ClientePadrao, 91);
    EXPECT_EQ(p.AtrasoMaximo, 7);
    EXPECT_TRUE(p.EstoqueNegativo);
    EXPECT_EQ(ParametrosPreVenda(dm).ClientePadrao, 91);
    EXPECT_EQ(ParametrosDAV(db, 99).ClientePadrao, 0);  // a company without parameters
    EXPECT_EQ(ObservacaoPreVenda(db, 91, 1), "ENTREGAR");
    EXPECT_EQ(ObservacaoPreVenda(db, 91, 2), "");  // another company's pre-sale
}

TEST_F(DAV, BudgetWindowReadsProductsByBarcodeOrCodeAndListsTheOpenOnes) {
    Sql({"INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV) VALUES (92, 'A VISTA', 'V')",
         "INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV) VALUES (93, 'A PRAZO', 'P')",
         "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, CODIGO_BARRA_PRO, VALOR_PRO, PRECO_PRAZO_PRO, PROMOCAO_PRO, ATIVO_PRO) "
         "VALUES (99911, 'CAFE', '99912', 10, 12, 0, 'S')",
         "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, CODIGO_BARRA_PRO, VALOR_PRO, PRECO_PRAZO_PRO, PROMOCAO_PRO, ATIVO_PRO) "
         "VALUES (99912, 'LEITE', '7899999999912', 5, 0, 4, 'S')",
         "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO, ATIVO_PRO) VALUES (99913, 'PARADO', 3, 'N')",
         "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, VALOR_PRO, ATIVO_PRO) VALUES (99914, 'SEM PRECO', 0, 'S')",
         "INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI) VALUES (1, 'F', 'CONSUMIDOR FINAL')"});
    struct Caso {
        std::string digitado;
        int tpv;
        const char* erro;
        int codPro;
        Currency valor;
        bool promocao;
    } casos[] = {
        {"99912", 92, "", 99911, Currency(10), false},         // the barcode first, not product 99912
        {"99912", 93, "", 99911, Currency(12), false},         // the term price on a term sale type
        {"7899999999912", 93, "", 99912, Currency(5), false},  // no term price: the regular one, not marked
        {"7899999999912", 92, "", 99912, Currency(5), true},   // on promotion: the regular price, marked
        {"99911", 92, "", 99911, Currency(10), false},         // by its code
        {"", 92, "Produto não Cadastrado", 0, Currency(), false},
        {"abc", 92, "Produto não Cadastrado", 0, Currency(), false},
        {"0000", 92, "Produto nao Cadastrado ou Desativado", 0, Currency(), false},
        {"99913", 92, "Produto nao Cadastrado ou Desativado", 0, Currency(), false},
        {"99914", 92, "Produto sem valor", 0, Currency(), false},
    };
    for (const Caso& c : casos) {
        TProdutoOrcamento p;
        EXPECT_EQ(ProdutoOrcamento(dm, c.digitado, c.tpv, p), c.erro) << c.digitado;
        EXPECT_EQ(p.CodPro, c.codPro) << c.digitado;
        EXPECT_EQ(p.Valor, c.valor) << c.digitado;
        EXPECT_EQ(p.Promocao, c.promocao) << c.digitado;
        EXPECT_EQ(p.Nome.empty(), *c.erro != 0) << c.digitado;
    }
    // Each register answers for its own codes only; 0 names nothing.
    Sql({"INSERT INTO VENDEDOR (COD_VEND, NOME_VEND, ATIVO_VEND) VALUES (95, 'ANA', 'S')"});
    const std::tuple<CadastroDAV, int, bool> cadastros[] = {
        {CadastroDAV::Cliente, 1, true},     {CadastroDAV::Cliente, 95, false},  {CadastroDAV::Cliente, 0, false},
        {CadastroDAV::Vendedor, 95, true},   {CadastroDAV::Vendedor, 93, false}, {CadastroDAV::Vendedor, 0, false},
        {CadastroDAV::TipoVenda, 93, true},  {CadastroDAV::TipoVenda, 94, false}, {CadastroDAV::TipoVenda, 95, false}};
    for (const auto& [cadastro, codigo, existe] : cadastros)
        EXPECT_EQ(ExisteCadastro(dm, cadastro, codigo), existe) << static_cast<int>(cadastro) << " " << codigo;
    TOrcamentoDAV o(dm);
    const int cod = o.Abre(1, 1, 92, platform::sys::Date());
    std::vector<int> abertos;
    OrcamentosAbertos(dm, [&](const TOrcamentoAberto& a) {
        abertos.push_back(a.Codigo);
        EXPECT_EQ(a.Cliente, "CONSUMIDOR FINAL");
    });
    EXPECT_EQ(abertos, std::vector<int>{cod});
}

class DAVNaImpressora : public pos::testing::Estacao {
protected:
    void SetUp() override {
        Estacao::SetUp();
        virtual_.Liga(impressora, pasta.Path());
        dm.sessao.ModeloECF = 1;
        Sql({"INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, CNPJ_CLI) VALUES (1, 'F', 'CONSUMIDOR FINAL', "
             "'123.456.789-09')",
             "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, CODIGO_BARRA_PRO) VALUES (2702, 'REFRI', 'REFRI', "
             "'789')",
             "INSERT INTO ORCAMENTO (CODIGO, SEQUENCIA_DAV, COD_EMP, DATA, COD_CLI, STATUS) VALUES (1, 7, 1, "
             "CURRENT_DATE, 1, 0)",
             "INSERT INTO ITENS_ORCAMENTO (CODIGO, ORDEM, COD_PRO, COD_EMP, QUANT, VALOR, DESCONTO, CANCELADO) VALUES "
             "(1, 1, 2702, 1, 2, 4.5, 0, 0)",
             "INSERT INTO ORCAMENTO (CODIGO, SEQUENCIA_DAV, COD_EMP, DATA, COD_CLI, STATUS) VALUES (2, 8, 2, "
             "CURRENT_DATE, 1, 0)"});
    }
    pos::testing::ImpressoraVirtualCom<devices::ecf::TOrviECFVirtualClass> virtual_;
    devices::ecf::TOrviECF impressora;
    TFiscalECF fiscal{dm, impressora};
};

TEST_F(DAVNaImpressora, FiscalPrintMarksThePrintedBudget) {
    ASSERT_TRUE(ImprimeDAVFiscal(dm, fiscal, 1));
    EXPECT_EQ(Um("SELECT STATUS FROM ORCAMENTO WHERE CODIGO = 1"), "3");
    EXPECT_EQ(Um("SELECT STATUS_ALTERADO FROM ORCAMENTO WHERE CODIGO = 1"), "0");
    EXPECT_EQ(Um("SELECT COD_CAI FROM ORCAMENTO WHERE CODIGO = 1"), "1");
    const std::string coo = Um("SELECT COO FROM ORCAMENTO WHERE CODIGO = 1");
    EXPECT_FALSE(coo.empty());
    EXPECT_GT(std::stoi(coo), 0);
    // Printed once: no longer open.
    EXPECT_FALSE(ImprimeDAVFiscal(dm, fiscal, 1));
    // Another company's budget is not found.
    EXPECT_FALSE(ImprimeDAVFiscal(dm, fiscal, 2));
    EXPECT_EQ(Um("SELECT STATUS FROM ORCAMENTO WHERE CODIGO = 2"), "0");
}

}  // namespace
}  // namespace pos::paf
