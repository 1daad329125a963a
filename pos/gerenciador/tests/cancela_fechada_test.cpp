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

namespace pos {
namespace {

class CancelaFechada : public testing::VendaTeste {
protected:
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
        Abre();
    }
    std::string Estoque() {
        return Um("SELECT CAST(SUM(ESTOQUE) AS INTEGER) FROM ESTOQUE WHERE COD_PRO = 2701 AND COD_EMP = 1");
    }
    std::string Conta(const std::string& sql, int venda) { return Um(sql + std::to_string(venda)); }
};

TEST_F(CancelaFechada, DinheiroPrazoECartaoSaemComAVenda) {
    for (const char* codigo : {"7896006711117", "7896065880014", "7896006711117"}) tela->EntraCodigo(codigo);
    ASSERT_EQ(Venda().TotalVenda, C("57,80")) << Avisos();
    ASSERT_EQ(Estoque(), "8");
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
    ASSERT_EQ(c.BtnOkClick(), checkout::TFimConfirmacao::Fechada) << Avisos();
    ASSERT_EQ(Venda().CodVenda, 0);
    const char* kFormas = "SELECT COUNT(*) FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = ";
    const char* kAbertas = "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NULL AND COD_VENDA = ";
    const char* kCartao = "SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO WHERE COD_VEN = ";
    ASSERT_NE(Conta(kFormas, venda), "0");
    ASSERT_EQ(Conta(kAbertas, venda), "2");
    ASSERT_EQ(Conta(kCartao, venda), "2");

    gerenciador::TConsVendas cons(dm, ecf, *fiscal);
    cons.EdtDataIni = cons.EdtDataFin = platform::sys::Date();
    cons.Supervisor = [] { return TAuthUser{true, "ADM", 1}; };
    ASSERT_EQ(cons.BtnOKClick(), "");
    ASSERT_EQ(cons.Linhas.size(), 1u);
    EXPECT_EQ(cons.btnCancelarClick("desistiu"), "");
    EXPECT_EQ(Conta("SELECT CANCELADA_VEN || '/' || OBS FROM VENDAS WHERE COD_VEN = ", venda), "1/DESISTIU");
    EXPECT_EQ(Conta(kFormas, venda), "0");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_VENDA = ", venda), "0");
    EXPECT_EQ(Conta(kCartao, venda), "0");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ITENS_VENDA WHERE COALESCE(VENDA_CANCELADA, 0) = 0 AND COD_VEN = ", venda),
              "0");
    EXPECT_EQ(Estoque(), "10");
}

}  // namespace
}  // namespace pos
