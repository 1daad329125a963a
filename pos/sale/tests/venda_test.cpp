// The sale screen without its window on a demo database, on a station
// without a fiscal printer (model 99, NFC-e only).
#include "pos/sale/tests/venda_fixture.h"

#include <gtest/gtest.h>

#include <platform/util/text.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace pos {
namespace {

using testing::VendaTeste;

std::string Ler(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(VendaTeste, EtiquetaDeBalancaPorPesoEPorPreco) {
    // Weight labels: positions 8-12 are 01,234 kg of the product "123".
    Sql({"UPDATE PARAMETROS SET PRECO_PESO_BALANCA = 1 WHERE COD_EMP = 1",
         "UPDATE PRODUTO SET CODIGO_BARRA_PRO = '123' WHERE COD_PRO = 2703"});
    Abre();
    tela->EntraCodigo("2001230012345");
    ASSERT_EQ(Itens(), 1) << Avisos();
    EXPECT_EQ(Um("SELECT QUANT FROM ITENS_VENDA WHERE ORDEM = 1"), "1,234");
    EXPECT_EQ(Um("SELECT COD_PRO FROM ITENS_VENDA WHERE ORDEM = 1"), "2703");

    // Price labels with zero filling: the same label is 12,34 of a product at 10,00.
    Sql({"UPDATE PARAMETROS SET PRECO_PESO_BALANCA = 0 WHERE COD_EMP = 1",
         "UPDATE PRODUTO SET VALOR_PRO = 10, CODIGO_BARRA_PRO = '000123' WHERE COD_PRO = 2703"});
    dm.config.ColocaZeros = true;
    dm.config.NumZeros = 6;
    tela->BuscaParametros();
    tela->EntraCodigo("2001230012345");
    ASSERT_EQ(Itens(), 2) << Avisos();
    EXPECT_EQ(Um("SELECT QUANT FROM ITENS_VENDA WHERE ORDEM = 2"), "1,234");
    EXPECT_EQ(tela->MemoItens.back().substr(tela->MemoItens.back().size() - 9), "    12,34");
    EXPECT_EQ(balancaLida, 0);  // a label never asks the scale
}

TEST_F(VendaTeste, EmbalagemPrefixosEBalanca) {
    Abre();
    // A case of 12 with quantity 2 sells 24 cans.
    tela->EdtQuant = C("2");
    tela->EntraCodigo("17894900011514");
    ASSERT_EQ(Itens(), 1) << Avisos();
    EXPECT_EQ(Um("SELECT QUANT FROM ITENS_VENDA WHERE ORDEM = 1"), "24");

    // "q" then "p": only the quantity is asked; the form's 5 replaces 1.
    quantidadeNoFormulario = C("5");
    tela->EntraCodigo("qp7896006711117");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0], TVendasCaixa::TipoPQ::tQ);
    EXPECT_EQ(Um("SELECT QUANT FROM ITENS_VENDA WHERE ORDEM = 2"), "5");

    // A weighed product typed with quantity 1 reads the scale of the register.
    quantidadeNoFormulario = Currency();
    dm.sessao.IndiceBalanca = 0;
    peso = C("0,850");
    tela->EntraCodigo("000123");
    EXPECT_EQ(balancaLida, 1);
    EXPECT_EQ(Um("SELECT QUANT FROM ITENS_VENDA WHERE ORDEM = 3"), "0,85");
    // ... with a typed quantity it asks for the release, and without it sells nothing.
    tela->EdtQuant = C("3");
    tela->EntraCodigo("000123");
    EXPECT_EQ(liberacoes, std::vector<int>{3});
    EXPECT_EQ(Itens(), 3);
    // A scale error keeps the item out too.
    peso = Currency();
    tela->EntraCodigo("000123");
    EXPECT_EQ(Itens(), 3);
    EXPECT_TRUE(tela->EdtCodBarraHabilitado);
}

TEST_F(VendaTeste, PromocaoContaAQuantidadeFinal) {
    Abre();
    // 4,50 with the promotional 3,99: typed as one, changed to 5 in the form.
    quantidadeNoFormulario = C("5");
    tela->EntraCodigo("Q7894900011517");
    ASSERT_EQ(Itens(), 1) << Avisos();
    EXPECT_EQ(Um("SELECT DESCONTO FROM ITENS_VENDA WHERE ORDEM = 1"), "2,55");
    EXPECT_EQ(Um("SELECT PRODUTO_PROMOCAO FROM ITENS_VENDA WHERE ORDEM = 1"), "S");
    const auto& m = tela->MemoItens;
    EXPECT_NE(m[m.size() - 3].find("Pp REFRIGERANTE"), std::string::npos);
    EXPECT_EQ(m.back(), "Desconto Item                                   2,55");
    EXPECT_EQ(tela->EdtTotalVenda, C("19,95"));
}

TEST_F(VendaTeste, RecusasDoItem) {
    Abre();
    Sql({"UPDATE PRODUTO SET VALOR_PRO = 0 WHERE COD_PRO = 2704",
         "UPDATE PARAMETROS SET SAIDAS_ESTOQUE_NEGATIVO = 'N' WHERE COD_EMP = 1",
         "UPDATE OR INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (2701, 1, 1, 1) "
         "MATCHING (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE)"});
    tela->BuscaParametros();
    tela->EntraCodigo("999");
    EXPECT_EQ(naoCadastrado, 1);
    tela->EntraCodigo("7896065880014");
    tela->EdtQuant = C("2");
    tela->EntraCodigo("7896006711117");
    Sql({"DELETE FROM INDICE_ECF", "INSERT INTO ESTOQUE (COD_PRO, COD_EMP, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (2702, 1, 1, 9)"});
    tela->EntraCodigo("7894900011517");
    EXPECT_EQ(mensagens, (std::vector<std::string>{"Produto sem Valor", "Verifique o estoque do produto",
                                                   "Índice do grupo: 1 não está cadastrado! "}));
    EXPECT_EQ(Itens(), 0);
    // A refused first item (its discount too, and a scale that read nothing) opens no sale.
    Sql({"UPDATE PARAMETROS SET DESCONTO_MAXIMO_VENDA = 10 WHERE COD_EMP = 1",
         "INSERT INTO INDICE_ECF (COD_CAI, COD_EMP, COD_GRP, INDICE_ECF) VALUES (1, 1, 1, 'T01')"});
    tela->BuscaParametros();
    tela->sTipoDesc = "%";
    tela->EdtDescontoItem = C("20");
    tela->EntraCodigo("7894900011517");
    EXPECT_EQ(mensagens.back(), "Desconto Máximo: 10,00%");
    dm.sessao.IndiceBalanca = 0;
    tela->EntraCodigo("000123");
    EXPECT_EQ(balancaLida, 1);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VENDAS"), "0");
    EXPECT_EQ(Venda().CodVenda, 0);
    EXPECT_EQ(tela->PanelNomeProduto, "CAIXA LIVRE");
}

TEST_F(VendaTeste, CancelamentosComSupervisor) {
    Sql({"CREATE TABLE AUDITORIA_TESTE (USUARIO VARCHAR(30), ORDEM INTEGER)",
         "CREATE TRIGGER AUDITORIA_TESTE_AU FOR ITENS_VENDA AFTER UPDATE AS BEGIN IF (NEW.CANCELADO = 1 AND "
         "OLD.CANCELADO = 0) THEN INSERT INTO AUDITORIA_TESTE VALUES (RDB$GET_CONTEXT('USER_TRANSACTION', "
         "'TRANS_USER_NAME'), NEW.ORDEM); END"});
    Abre();
    EXPECT_EQ(*tela->VerificaCancelaItem(), "Venda não Aberta");
    tela->EntraCodigo("7896006711117");
    EXPECT_EQ(*tela->VerificaCancelaItem(), "Venda com 1 Item, tem que cancelar a venda");
    tela->EntraCodigo("7896065880014");
    EXPECT_FALSE(tela->VerificaCancelaItem());

    const TAuthUser supervisor{true, "GERENTE", 7};
    EXPECT_FALSE(tela->CancelaItem("2", [] { return TAuthUser{}; }));
    EXPECT_EQ(mensagens.back(), "Cancelamento não autorizado");
    ASSERT_TRUE(tela->CancelaItem("2", [&] { return supervisor; }));
    EXPECT_EQ(Um("SELECT CANCELADO FROM ITENS_VENDA WHERE ORDEM = 2"), "1");
    EXPECT_EQ(Um("SELECT USUARIO || ORDEM FROM AUDITORIA_TESTE"), "GERENTE2");
    EXPECT_EQ(tela->MemoItens.back(), "     Cancelamento do Item: 2");
    EXPECT_EQ(tela->EdtTotalVenda, C("27,90"));
    EXPECT_FALSE(tela->CancelaItem("2", [&] { return supervisor; }));
    EXPECT_EQ(mensagens[mensagens.size() - 1], "Este item já esta cancelado");
    EXPECT_FALSE(tela->CancelaItem("x", [&] { return supervisor; }));
    EXPECT_EQ(mensagens.back(), "Verifique o Número do item");

    // The whole sale.
    const int venda = Venda().CodVenda;
    ASSERT_TRUE(tela->CancelaTudo(true, supervisor));
    EXPECT_EQ(Um("SELECT CANCELADA_VEN FROM VENDAS WHERE COD_VEN = " + std::to_string(venda)), "1");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_VENDA WHERE VENDA_CANCELADA = 1"), "2");
    EXPECT_EQ(Venda().CodVenda, 0);
    EXPECT_EQ(tela->PanelNomeProduto, "CAIXA LIVRE");
}

TEST_F(VendaTeste, VendaSemTotalERetomada) {
    Abre();
    tela->EntraCodigo("7896006711117");
    tela->EntraCodigo("7894900011517");
    const int venda = Venda().CodVenda;
    ASSERT_GT(venda, 0);
    EXPECT_EQ(Um("SELECT CODIFICACAO_FISCAL || CONSIGNADA || CANCELADA_VEN FROM VENDAS"), "2DN0");
    // The program ends here; the next start finds the sale of today with TOTAL_VEN 0.
    Venda() = EstadoVenda{};
    Abre();
    EXPECT_EQ(Venda().CodVenda, venda);
    EXPECT_EQ(tela->Info1, "Venda : " + std::to_string(venda));
    ASSERT_EQ(tela->MemoItens.size(), 5u + 5u);  // the promotion's line too
    EXPECT_EQ(tela->MemoItens[5].substr(0, 19), "1   07896006711117 ");
    EXPECT_EQ(tela->EdtTotalVenda, C("31,89"));
    tela->EntraCodigo("7896065880014");
    EXPECT_EQ(Um("SELECT MAX(ORDEM) FROM ITENS_VENDA"), "3");

    // A finished sale leaves the screen free.
    Sql({"UPDATE VENDAS SET TOTAL_VEN = 10"});
    Venda() = EstadoVenda{};
    Abre();
    EXPECT_EQ(Venda().CodVenda, 0);
}

TEST_F(VendaTeste, RetomadaRedesenhaOsItensComoForamVendidos) {
    Sql({"UPDATE PARAMETROS SET DESCONTO_MAXIMO_VENDA = 10 WHERE COD_EMP = 1"});
    Abre();
    tela->EntraCodigo("7896006711117");
    quantidadeNoFormulario = C("3");
    tela->EntraCodigo("Q7894900011517");  // promotional, three cans
    tela->sTipoDesc = "%";
    tela->EdtDescontoItem = C("10");
    tela->EntraCodigo("7896065880014");
    tela->EdtQuant = C("2");
    tela->EntraCodigo("17894900011514");  // a case of 12, twice
    ASSERT_TRUE(tela->CancelaItem("1", [] { return TAuthUser{true, "GERENTE", 7}; }));
    ASSERT_EQ(Itens(), 4) << Avisos();
    const std::vector<std::string> memo = tela->MemoItens;
    const Currency total = tela->EdtTotalVenda;
    const int venda = Venda().CodVenda;

    // Killed here; the start-up makes a new screen on the same database.
    tela.reset();
    Venda() = EstadoVenda{};
    Abre();
    ASSERT_EQ(Venda().CodVenda, venda);
    EXPECT_EQ(tela->MemoItens, memo);
    EXPECT_EQ(tela->EdtTotalVenda, total);
    EXPECT_EQ(total, C("109,53"));  // 3 x 3,99 + 1,80 + 24 x 3,99
    EXPECT_EQ(tela->PanelNomeProduto, "REFRIGERANTE LATA 350ML");
    // The lines add to the total: items less their adjustment lines.
    Currency soma;
    for (std::size_t i = 5; i + 1 < memo.size(); ++i) {
        const std::string& l = memo[i];
        if (l.rfind("    ", 0) == 0 && l.find(" X ") != std::string::npos)
            soma += Currency::FromString(platform::util::Trim(l.substr(l.size() - 9)));
        else if (l.rfind("Desconto Item", 0) == 0) soma -= Currency::FromString(platform::util::Trim(l.substr(30)));
    }
    EXPECT_EQ(soma - C("27,90"), total);  // item 1 was cancelled
}

TEST_F(VendaTeste, CodigoSemProdutoNaoAbreVenda) {
    Abre();
    tela->EntraCodigo("2701");
    EXPECT_EQ(naoCadastrado, 1);
    EXPECT_EQ(codigoNaoCadastrado, "2701");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VENDAS"), "0");
    EXPECT_EQ(Venda().CodVenda, 0);
    EXPECT_EQ(tela->PanelNomeProduto, "CAIXA LIVRE");
    EXPECT_TRUE(tela->EdtCodBarraHabilitado);
    // With the sale open the notice names the code too, and the sale goes on.
    tela->EntraCodigo("7896065880014");
    EXPECT_EQ(tela->PanelNomeProduto, "AGUA MINERAL 500ML");
    tela->EntraCodigo("q 55 ");
    EXPECT_EQ(codigoNaoCadastrado, "55");
    EXPECT_EQ(Itens(), 1);
    EXPECT_NE(tela->PanelNomeProduto, "CAIXA LIVRE");
}

TEST_F(VendaTeste, DescontoDoItemRecusadoPelaVenda) {
    Sql({"UPDATE PARAMETROS SET DESCONTO_MAXIMO_VENDA = 10 WHERE COD_EMP = 1"});
    Abre();
    tela->EntraCodigo("7896065880014");
    ASSERT_EQ(Itens(), 1);
    struct Caso {
        const char* tipo;
        const char* desconto;
        const char* codigo;
        const char* mensagem;  // nullptr: sold
        const char* gravado;
    };
    const Caso casos[] = {
        {"$", "47,50", "7896065880014", "DESCONTO maior do que 99,99%", nullptr},
        {"%", "100", "7896065880014", "DESCONTO maior do que 99,99%", nullptr},
        {"$", "3,99", "7894900011517", "DESCONTO maior do que 99,99%", nullptr},  // with the promotion's 0,51
        {"%", "10,01", "7896006711117", "Desconto Máximo: 10,00%", nullptr},
        {"$", "2,80", "7896006711117", "Desconto Máximo: 10,00%", nullptr},
        {"$", "2,79", "7896006711117", nullptr, "2,79"},
        {"%", "10", "7896065880014", nullptr, "0,2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + c.desconto + " " + c.codigo);
        mensagens.clear();
        const int antes = Itens();
        tela->sTipoDesc = c.tipo;
        tela->EdtDescontoItem = C(c.desconto);
        tela->EntraCodigo(c.codigo);
        if (c.mensagem) {
            EXPECT_EQ(mensagens, std::vector<std::string>{c.mensagem});
            EXPECT_EQ(Itens(), antes);
            // Refused: the code stays for a new try, the discount is gone.
            EXPECT_EQ(tela->EdtDescontoItem, Currency());
            EXPECT_TRUE(tela->EdtCodBarraHabilitado);
            tela->EntraCodigo(c.codigo);
            ASSERT_EQ(Itens(), antes + 1) << Avisos();
            const std::string promo = c.codigo == std::string("7894900011517") ? "0,51" : "0";
            EXPECT_EQ(Um("SELECT DESCONTO FROM ITENS_VENDA WHERE ORDEM = " + std::to_string(antes + 1)), promo);
        } else {
            EXPECT_TRUE(mensagens.empty()) << Avisos();
            ASSERT_EQ(Itens(), antes + 1);
            EXPECT_EQ(Um("SELECT DESCONTO FROM ITENS_VENDA WHERE ORDEM = " + std::to_string(antes + 1)), c.gravado);
        }
    }
    // No maximum in the settings: only the whole item is refused.
    Sql({"UPDATE PARAMETROS SET DESCONTO_MAXIMO_VENDA = NULL WHERE COD_EMP = 1"});
    tela->BuscaParametros();
    mensagens.clear();
    tela->sTipoDesc = "%";
    tela->EdtDescontoItem = C("50");
    tela->EntraCodigo("7896006711117");
    EXPECT_TRUE(mensagens.empty()) << Avisos();
    EXPECT_EQ(Um("SELECT MAX(DESCONTO) FROM ITENS_VENDA WHERE COD_PRO = 2701"), "13,95");
}

TEST_F(VendaTeste, EspelhoVemDoCaixaSemInverter) {
    Sql({"UPDATE CAIXA SET TP_EMISSAO = 2"});
    Abre();
    EXPECT_TRUE(dm.config.VendaEspelho);
    Abre();  // shown again: still a mirror sale
    EXPECT_TRUE(dm.config.VendaEspelho);
    Sql({"UPDATE CAIXA SET TP_EMISSAO = 0"});
    Abre();
    EXPECT_TRUE(dm.config.VendaEspelho);  // 0 keeps the station's setting
    EXPECT_NE(Ler(dm.Pasta + "logPDV.txt").find("Venda espelho ligada pelo TP_EMISSAO do caixa"), std::string::npos);
}

TEST_F(VendaTeste, VendaEspelhoFechaSemNFCe) {
    dm.config.VendaEspelho = true;
    Abre();
    tela->EntraCodigo("7896006711117");
    dm.config.VendaEspelho = true;
    EXPECT_EQ(fiscal->FechaCupomFiscal(99, "JOSE", "123.456.789-09", "", 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(Um("SELECT R04_NOME_CLIENTE || '/' || COALESCE(CHAVE_NFCE, '-') FROM VENDAS"), "JOSE/-");
    EXPECT_EQ(nfce.NotasFiscais.Count(), 0);
}

TEST_F(VendaTeste, GrupoDeTeclas) {
    Abre();
    TGrupoTeclas g(dm, 'B', false);
    g.MostraBotoes();
    EXPECT_EQ(g.Caption, "Grupo ( BEBIDAS )");
    EXPECT_EQ(g.Status, "Pressione B Para confirmar");
    EXPECT_TRUE(g.Slots[1].visivel);
    EXPECT_FALSE(g.Slots[5].visivel);
    EXPECT_EQ(g.Tecla_('5'), TGrupoTeclas::Resultado::Nada);
    for (char k : {'2', '3', '\r'}) EXPECT_EQ(g.Tecla_(k), TGrupoTeclas::Resultado::Nada);
    ASSERT_EQ(g.Tecla_('b'), TGrupoTeclas::Resultado::OK);
    ASSERT_EQ(g.Produtos.size(), 1u);
    EXPECT_EQ(g.Produtos[0].CodigoProduto, 2704);
    EXPECT_EQ(g.Produtos[0].Quantidade, 3);
    tela->InsereItensGrupo(g.Produtos);
    EXPECT_EQ(Um("SELECT COD_PRO || '/' || QUANT FROM ITENS_VENDA"), "2704/3.000");

    // Without quantities a digit sells at once; a ticked slot at 0 is left out; Esc gives nothing.
    TGrupoTeclas semQtd(dm, 'B', true);
    semQtd.MostraBotoes();
    ASSERT_EQ(semQtd.Tecla_('1'), TGrupoTeclas::Resultado::OK);
    EXPECT_EQ(semQtd.Produtos.size(), 1u);
    TGrupoTeclas zero(dm, 'B', false);
    zero.MostraBotoes();
    for (char k : {'1', '0', '\r'}) zero.Tecla_(k);
    EXPECT_FALSE(zero.Slots[1].marcado);
    EXPECT_EQ(zero.Tecla_('B'), TGrupoTeclas::Resultado::OK);
    EXPECT_TRUE(zero.Produtos.empty());
    EXPECT_EQ(zero.Tecla_(27), TGrupoTeclas::Resultado::Cancel);
}

// The quantity of a ticked slot starts at 1, selected: Enter keeps it, typing
// replaces it; a slot left at no quantity is unticked, never dropped unseen.
TEST_F(VendaTeste, GrupoDeTeclasQuantidadeDoSlot) {
    Abre();
    const struct {
        const char* teclas;
        double quantidade;  // 0: slot 2 not in the result
        bool marcado;
    } casos[] = {
        {"2\r", 1, true},   {"23\r", 3, true},   {"2\b4\r", 4, true}, {"22,5\r", 2.5, true},
        {"20\r", 0, false}, {"2\b\r", 0, false}, {"2\r2", 0, false},
    };
    for (const auto& c : casos) {
        TGrupoTeclas g(dm, 'B', false);
        g.MostraBotoes();
        for (const char* k = c.teclas; *k; ++k) EXPECT_EQ(g.Tecla_(*k), TGrupoTeclas::Resultado::Nada) << c.teclas;
        EXPECT_FALSE(g.Foco) << c.teclas;
        EXPECT_EQ(g.Slots[2].marcado, c.marcado) << c.teclas;
        ASSERT_EQ(g.Tecla_('B'), TGrupoTeclas::Resultado::OK) << c.teclas;
        if (c.quantidade == 0) {
            EXPECT_TRUE(g.Produtos.empty()) << c.teclas;
            EXPECT_EQ(g.Slots[2].quantidade, 1) << c.teclas;  // ticked again it offers 1
        } else {
            ASSERT_EQ(g.Produtos.size(), 1u) << c.teclas;
            EXPECT_EQ(g.Produtos[0].CodigoProduto, 2704) << c.teclas;
            EXPECT_DOUBLE_EQ(g.Produtos[0].Quantidade, c.quantidade) << c.teclas;
        }
    }
    // The mouse ticks the same way: the quantity shown is the slot's, selected.
    TGrupoTeclas m(dm, 'B', false);
    m.MostraBotoes();
    m.Clique(2);
    EXPECT_EQ(m.QuantidadeDigitada, "1");
    m.Tecla_('\r');
    ASSERT_EQ(m.Tecla_('B'), TGrupoTeclas::Resultado::OK);
    ASSERT_EQ(m.Produtos.size(), 1u);
    EXPECT_EQ(m.Produtos[0].Quantidade, 1);
}

// After the first, an item starts one transaction, its own read-write one: its look-ups stay on
// the read-only transaction left open, which still sees what others commit in between.
TEST_F(VendaTeste, ItemIniciaSoASuaTransacao) {
    Abre();
    platform::db::Database& banco = dm.IBDatabaseServer();
    tela->EntraCodigo("7896006711117");
    ASSERT_GT(Venda().CodVenda, 0);
    for (const char* codigo : {"7896065880014", "7896006711117"}) {
        const std::int64_t antes = banco.NextTransaction();
        tela->EntraCodigo(codigo);
        EXPECT_EQ(banco.NextTransaction() - antes, 1) << codigo;
    }
    EXPECT_EQ(tela->iOrdemItens, 3);
    Sql({"UPDATE PRODUTO SET VALOR_PRO = 31.90 WHERE COD_PRO = 2701"});
    tela->EntraCodigo("7896006711117");
    EXPECT_EQ(tela->cUnitario, C("31,90"));
    EXPECT_EQ(Um("SELECT COUNT(*) || '/' || SUM(VALOR) FROM ITENS_VENDA"), "4/89.700");
}

// A shop's catalogue of thousands: the item is found by its bar code without reading the others.
TEST_F(VendaTeste, ItemDeUmCatalogoGrandeNaoLeOsOutrosProdutos) {
    Sql({"EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 3000) DO BEGIN I = I + 1; "
         "INSERT INTO PRODUTO (COD_PRO, NOME_PRO, DESC_CUPOM, VALOR_PRO, CODIGO_BARRA_PRO, ATIVO_PRO, ICMS_CF_EST, "
         "CODIGO_UNIDADE_SAIDA) SELECT 50000 + ::I, 'ITEM ' || ::I, 'ITEM ' || ::I, 1, '2' || LPAD(::I, 12, '0'), 'S', "
         "ICMS_CF_EST, CODIGO_UNIDADE_SAIDA FROM PRODUTO WHERE COD_PRO = 2701; END END"});
    Abre();
    tela->EntraCodigo("7896006711117");
    ASSERT_EQ(tela->iOrdemItens, 1);
    auto lidas = [&] {
        return std::stoll(Um("SELECT R.MON$RECORD_SEQ_READS FROM MON$DATABASE D JOIN MON$RECORD_STATS R "
                             "ON R.MON$STAT_ID = D.MON$STAT_ID"));
    };
    const long long antes = lidas();
    tela->EntraCodigo("7896065880014");
    tela->EntraCodigo("2000000002999");
    EXPECT_EQ(tela->iOrdemItens, 3);
    EXPECT_EQ(tela->sDescricao, "ITEM 2999");
    EXPECT_LT(lidas() - antes, 100);
}

TEST_F(VendaTeste, RegistrosDaVenda) {
    Abre();
    TProcedimentosFiscais& f = *fiscal;
    const int venda = f.AbreVendaFiscal(0, 0, 0, 1, 1, 1, 0);
    ASSERT_GT(venda, 0);
    // Model 99 stamps the sale with the station's clock.
    EXPECT_NEAR(DataHoraVenda(), platform::sys::Now(), 1.0 / 24 / 60);
    ASSERT_TRUE(f.RegistraItemFiscal(venda, 2701, 1, 1, 0, 0, C("3"), C("2,50"), C("10"), "%", false));
    ASSERT_TRUE(f.RegistraItemFiscal(venda, 2701, 2, 1, 0, 0, C("3"), C("2,50"), C("1,25"), "$", true));
    EXPECT_EQ(Um("SELECT LIST(DESCONTO, '/') FROM (SELECT DESCONTO FROM ITENS_VENDA ORDER BY ORDEM)"), "0.75/1.25");
    EXPECT_FALSE(f.RegistraItemFiscal(venda, 2701, 2, 1, 0, 0, C("1"), C("1"), C("0"), "$", false));
    ASSERT_FALSE(avisos.empty());
    EXPECT_EQ(avisos.back(), "Erro ao gravar o produto na venda");
    // The database's reason is kept in the station's log.
    EXPECT_NE(Ler(dm.Pasta + "logPDV.txt")
                  .find("Erro ao gravar o produto na venda (venda " + std::to_string(venda) +
                        ", item 2): violation of PRIMARY or UNIQUE KEY constraint"),
              std::string::npos);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM ITENS_VENDA"), "2");
    f.AtualizaTotalVenda(venda, std::string(50, 'N'), " 123.456.789-09 ", C("-4"), C("11"));
    EXPECT_EQ(Um("SELECT DESCONTO_VEN || '/' || TOTAL_VEN || '/' || CHAR_LENGTH(R04_NOME_CLIENTE) || '/' || "
                  "R04_CNPJ_CLIENTE FROM VENDAS"),
              "4.00/11.00/40/123.456.789-09");
}

TEST_F(VendaTeste, ContaRecebidaDaMesa) {
    // Tag 1: the tables form hands over account 41 of customer 7 with a delivery fee.
    Sql({"INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ENDRES_CLI, CNPJ_CLI) VALUES (7, 'F', 'MARIA SOUZA', "
         "'RUA A, 10', '123.456.789-09')",
         "UPDATE PARAMETROS SET IMPRIMIR_SEMCONSUMO = 'S' WHERE COD_EMP = 1"});
    Venda().CodContaCliente = 41;
    Venda().CodCliente = 7;
    Venda().TaxaEntrega = C("5");
    std::vector<std::string> chamadas;
    tela = std::make_unique<TVendasCaixa>(dm, ecf, *fiscal);
    tela->Mensagem = [this](const std::string& m) { mensagens.push_back(m); };
    tela->Tag = 1;
    tela->VendeItensContaCliente = [&](int conta) { chamadas.push_back("conta " + std::to_string(conta)); };
    tela->VendeItensSelecaoContaCliente = [&] { chamadas.push_back("selecao"); };
    tela->ImprimirSemConsumo = [&](int conta) { chamadas.push_back("sem consumo " + std::to_string(conta)); };
    tela->AtualizaContaCliente = [&](int conta) { chamadas.push_back("atualiza " + std::to_string(conta)); };
    tela->Inicia();
    ASSERT_GT(Venda().CodVenda, 0) << Avisos();
    EXPECT_EQ(Um("SELECT COD_CLI FROM VENDAS"), "7");
    EXPECT_EQ(tela->info2, "Cliente : MARIA SOUZA");
    EXPECT_EQ(Venda().DadosConsumidor.Documento, "123.456.789-09");
    EXPECT_EQ(tela->lblTaxaEntrega, "TAXA DE ENTREGA :\n5,00");
    // Nothing was sold from the account: its receipt without consumption, and the screen closes.
    EXPECT_EQ(chamadas, (std::vector<std::string>{"conta 41", "sem consumo 41"}));
    EXPECT_TRUE(tela->FecharTela);
    // Cancelling the sale of an account updates the account too.
    chamadas.clear();
    ASSERT_TRUE(tela->CancelaTudo(false));
    EXPECT_EQ(chamadas, std::vector<std::string>{"atualiza 41"});

    // Tag 3 sells the items selected in the account, with no sale open.
    Venda() = EstadoVenda{};
    chamadas.clear();
    tela->Tag = 3;
    tela->Inicia();
    EXPECT_EQ(chamadas, std::vector<std::string>{"selecao"});
    EXPECT_FALSE(tela->FecharTela);
    EXPECT_EQ(Venda().CodVenda, 0);
}

TEST_F(VendaTeste, ProgramasDaEstacaoEReimpressaoDeFicha) {
    Abre();
    std::string exe;
    std::vector<std::string> args;
    tela->Executar = [&](const std::string& e, const std::vector<std::string>& a) {
        exe = e;
        args = a;
    };
    // Alt+N: the user, a one-time token in place of the password, the company.
    ASSERT_TRUE(tela->IniciaPrograma("MVNFe.exe"));
    EXPECT_EQ(exe, pasta.Path() + "MVNFe.exe");
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0], "ADM");
    EXPECT_EQ(args[2], "1");
    EXPECT_EQ(Ler(args[1]), "ADM\n");
    EXPECT_TRUE(ConsomeTokenEntrada(args[1], "ADM"));
    // A program that cannot start leaves no token behind.
    tela->Executar = {};
    ASSERT_TRUE(tela->IniciaPrograma("MVBalcao.exe"));
    int tokens = 0;
    for (const auto& f : std::filesystem::directory_iterator(pasta.Path())) tokens += f.path().extension() == ".tok";
    EXPECT_EQ(tokens, 0);
    // With a document open (a budget) nothing starts.
    Venda().CodOrcamento = 3;
    EXPECT_FALSE(tela->IniciaPrograma("MVNFe.exe"));
    Venda().CodOrcamento = 0;

    // Ctrl+R on a register that does not print tickets, then on one that does, then with a sale open.
    EXPECT_EQ(*tela->VerificaReimpressaoFicha(),
              "Atenção! Caixa não habilitado para imprimir ficha!\rPara utilizar esta função habilite a impressão em "
              "\rMirvanel > Cadastros > Caixa");
    Sql({"UPDATE CAIXA SET IMPRIME_FICHA = 'S' WHERE COD_CAI = 1 AND COD_EMP = 1"});
    EXPECT_FALSE(tela->VerificaReimpressaoFicha());
    tela->EntraCodigo("7896065880014");
    EXPECT_EQ(*tela->VerificaReimpressaoFicha(), "Venda Aberta");
}

// The showing tells its four steps to the loading window, in order; the
// sale's reset traces its steps only where the station keeps a "log" folder.
TEST_F(VendaTeste, PartidaDaTelaComOsPassosDoCarregamentoEORegistroDaLimpeza) {
    const std::string arquivo = pasta.File("log/LimpaVendafrmshow.txt");
    for (const bool comPasta : {false, true}) {
        SCOPED_TRACE(comPasta);
        if (comPasta) std::filesystem::create_directory(pasta.File("log"));
        tela = std::make_unique<TVendasCaixa>(dm, ecf, *fiscal);
        std::vector<std::string> passos;
        tela->Carregando = [&](const std::string& t) { passos.push_back(t); };
        tela->Inicia();
        EXPECT_EQ(passos, (std::vector<std::string>{"Carregando Frente de Caixa", "Carregando Interface",
                                                   "Verificando vendas", "Finalizando carregamento"}));
        EXPECT_FALSE(tela->EncerrarPrograma);
        EXPECT_EQ(std::filesystem::exists(arquivo), comPasta);
    }
    std::ifstream in(arquivo, std::ios::binary);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(in, l);) linhas.push_back(platform::util::TrimRight(l));
    ASSERT_EQ(linhas.size(), 4u + 7 * 4);
    EXPECT_TRUE(linhas[0].starts_with("LimpaVenda - verificacao 0001: "));
    EXPECT_EQ(linhas[1], "Valor da venda       : 0,00");
    EXPECT_TRUE(linhas[2].starts_with("Data/Hora venda      : "));
    EXPECT_EQ(linhas[3], "Nro. Venda           : frmshow");
    for (int k = 1; k <= 7; ++k) {
        const std::size_t i = 4 + (k - 1) * 4;
        EXPECT_TRUE(linhas[i].starts_with("fim verificação 00" + std::to_string(k) + ": ")) << linhas[i];
        EXPECT_TRUE(linhas[i + 1].starts_with("Tempo total: ")) << linhas[i + 1];
        EXPECT_EQ(linhas[i + 2], "");
        EXPECT_TRUE(linhas[i + 3].starts_with("LimpaVenda - verificacao 000" + std::to_string(k + 1) + ": "));
    }
}

}  // namespace
}  // namespace pos
