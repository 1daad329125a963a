// The checkout of an open sale on the demo database: the grid, the
// confirmation and the sale's payment rows, the quick sale, the card limits,
// and the NFC-e of a mixed payment against the tax-service simulator.
#include "pos/checkout/cliente.h"
#include "pos/checkout/demo_fechamento.h"
#include "pos/checkout/fechamento.h"
#include "pos/checkout/tests/grade.h"
#include "pos/checkout/tests/nfce_simulador.h"
#include "pos/sale/tests/venda_fixture.h"

#include <fiscal/dfe/fusohorario.h>
#include <fiscal/nfe/tests/schemafolder.h>
#include <platform/db/counters.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace pos::checkout {
namespace {

std::string Ler(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Fechamento : public pos::testing::VendaTeste {
protected:
    void SetUp() override {
        VendaTeste::SetUp();
        GravaDadosDemoFechamento(tdb.Db());
        // Mirror sales (no NFC-e) unless a test configures the simulator.
        Sql({"UPDATE CAIXA SET TP_EMISSAO = 2"});
        Abre();
    }
    // Three items: 27,90 + 2,00 + 27,90.
    void TresItens() {
        for (const char* codigo : {"7896006711117", "7896065880014", "7896006711117"}) tela->EntraCodigo(codigo);
        ASSERT_EQ(Venda().TotalVenda, C("57,80")) << Avisos();
    }
    std::unique_ptr<TFechaVenda> Checkout() {
        auto c = std::make_unique<TFechaVenda>(dm, ecf, *fiscal);
        c->LimpaNovaVenda = [this](const std::string& nro) {
            limpezas.push_back(nro);
            tela->LimpaNovaVenda(nro);
        };
        c->Cria();
        c->Mostra();
        return c;
    }
    std::size_t Linha(TFechaVenda& c, const std::string& descricao) { return testing::LinhaDaGrade(c, descricao); }
    void Paga(TFechaVenda& c, const std::string& descricao, const char* valor) {
        ASSERT_TRUE(c.DefineValor(Linha(c, descricao), C(valor)));
    }
    // COD_FORMA/VALOR/TEF_BANDEIRA/TEF_AUT of the sale's rows, null as "-".
    std::string Linhas(int venda) {
        std::string r;
        platform::db::Database& db = tdb.Db();
        platform::db::TransactionScope scope(db.DefaultTransaction());
        platform::db::Query q(db);
        q.SetSQL("SELECT COD_FORMA, VALOR, TEF_BANDEIRA, TEF_AUT FROM VENDAS_FORMAS_PAGAMENTO WHERE COD_VENDA = " +
                 std::to_string(venda) + " ORDER BY COD_FORMA");
        q.Open();
        for (; !q.Eof(); q.Next()) {
            r += q.Fields(0).AsString() + "/" + q.Fields(1).AsCurrency().ToString();
            for (int i = 2; i < 4; ++i) r += "/" + (q.Fields(i).IsNull() ? std::string("-") : q.Fields(i).AsString());
            r += ";";
        }
        q.Close();
        scope.Commit();
        return r;
    }
    std::vector<std::string> limpezas;
};

TEST_F(Fechamento, GradePeloTipoDeCreditoDoCliente) {
    TresItens();
    struct Caso {
        const char* credito;
        std::vector<std::string> tipos;
    };
    const Caso casos[] = {
        {"", {"DN", "CA", "CA", "PI", "TI", "CV", "CA", "CA"}},
        {"CH", {"DN", "CA", "CA", "PI", "CH", "CC", "TI", "CV", "CA", "CA"}},
        {"PR", {"DN", "CA", "CA", "PI", "PR", "TI", "CV", "CA", "CA"}},
        {"PC", {"DN", "CA", "CA", "PI", "CH", "CC", "PR", "BO", "TI", "CV", "CA", "CA"}},
    };
    for (const Caso& k : casos) {
        Sql({std::string("UPDATE CLIENTE SET TIPO_CREDITO_CLI = '") + k.credito + "' WHERE COD_CLI = 1"});
        auto c = Checkout();
        std::vector<std::string> tipos;
        for (const auto& f : c->Grade) tipos.push_back(f.TIPO);
        EXPECT_EQ(tipos, k.tipos) << k.credito;
        // The default form (cash) starts with the amount due.
        EXPECT_EQ(c->Grade[0].VALOR, C("57,80"));
        EXPECT_EQ(c->FaltaPagar, C("0"));
    }
}

TEST_F(Fechamento, DinheiroExatoGravaUmaLinhaETrocoZeroComLog) {
    std::filesystem::create_directory(pasta.Path() + "log");
    TresItens();
    const int venda = Venda().CodVenda;
    auto c = Checkout();
    // The printer's after-command hook runs once, at F50022, with the printer's model.
    std::vector<int> posComando;
    ecf.PosComandoECF = [&](int modelo) { posComando.push_back(modelo); };
    EXPECT_EQ(c->BtnOkClick(), TFimConfirmacao::Fechada) << Avisos();
    EXPECT_EQ(posComando, std::vector<int>{dm.sessao.ModeloECF});
    EXPECT_EQ(Linhas(venda), "1/57,8//;20/0/-/-;");
    EXPECT_EQ(Um("SELECT TOTAL_VEN FROM VENDAS WHERE COD_VEN = " + std::to_string(venda)), "57,8");
    EXPECT_EQ(limpezas, std::vector<std::string>{std::to_string(venda)});
    EXPECT_EQ(Venda().CodVenda, 0);
    EXPECT_TRUE(c->MostrarTroco);

    const std::string log = Ler(pasta.Path() + "log/venda" + std::to_string(venda) + ".txt");
    for (const char* linha : {"F5 - verificacao 0001: ", "Valor da venda       : 57,80", "Nro. Venda           : ",
                              "fim verficiação F50001: ", "verificação F50004 ", "verificação 0012: ",
                              "Fim verificação F50015: ", "Fim verificação F50025: ", "Tempo total: 00:00:0"})
        EXPECT_NE(log.find(linha), std::string::npos) << linha;
}

TEST_F(Fechamento, TrocoEmContraValeUsaAFormaTV) {
    TresItens();
    const int venda = Venda().CodVenda;
    auto c = Checkout();
    Paga(*c, "DINHEIRO", "60");
    EXPECT_EQ(c->Troco, C("2,20"));
    c->opVale = true;
    std::vector<std::vector<std::string>> impressos;
    c->ImprimeLinhas = [&](const std::vector<std::string>& l) { impressos.push_back(l); };
    EXPECT_EQ(c->BtnOkClick(), TFimConfirmacao::Fechada) << Avisos();
    EXPECT_EQ(Linhas(venda), "1/60//;21/2,2/-/-;");
    // The voucher: two copies in one job.
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_EQ(impressos[0].front(), "<n><ce>P R I M E I R A   V I A</ce></n>");
    EXPECT_NE(std::find(impressos[0].begin(), impressos[0].end(), "VALOR : R$ 2,20"), impressos[0].end());
    EXPECT_NE(std::find(impressos[0].begin(), impressos[0].end(), "<n><ce>S E G U N D A   V I A</ce></n>"),
              impressos[0].end());
    // No log folder: no trace.
    EXPECT_FALSE(std::filesystem::exists(pasta.Path() + "log"));
}

TEST_F(Fechamento, CupomRecusadoDevolveOsPagamentosSemDobrar) {
    TresItens();
    const int venda = Venda().CodVenda;
    auto c = Checkout();
    Paga(*c, "DINHEIRO", "60");
    // An NFC-e that cannot be issued (no certificate here): the coupon is not closed.
    fiscal->PastaEnvioRetorno = pasta.Path() + "EnvioRetorno/";
    Sql({"UPDATE CAIXA SET TP_EMISSAO = 1"});
    dm.config.VendaEspelho = false;
    EXPECT_EQ(c->BtnOkClick(), TFimConfirmacao::Grade);
    // Nothing was paid anywhere: the row keeps what was typed and stands for it alone.
    EXPECT_TRUE(Venda().PagamentosEfetuados.empty());
    EXPECT_EQ(Venda().TotalPagoVenda, C("0"));
    EXPECT_EQ(c->Grade[0].VALOR, C("60"));
    EXPECT_EQ(c->PagoExibido(), C("60"));
    EXPECT_EQ(c->Troco, C("2,2"));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VENDAS_FORMAS_PAGAMENTO"), "0");
    // The next OK closes with the payment made once.
    Sql({"UPDATE CAIXA SET TP_EMISSAO = 2"});
    dm.config.VendaEspelho = true;
    EXPECT_EQ(c->BtnOkClick(), TFimConfirmacao::Fechada) << Avisos();
    EXPECT_EQ(Linhas(venda), "1/60//;20/2,2/-/-;");
}

TEST_F(Fechamento, AdiantamentosDaContaViramPagamentos) {
    TresItens();
    Sql({"INSERT INTO ADIANTAMENTO_CONTA_CLIENTE (CODIGO, ORDEM, VALOR, FORMASPAGTO, DATA) VALUES (77, 1, 10, "
         "'DINHEIRO', CURRENT_DATE)",
         "INSERT INTO ADIANTAMENTO_CONTA_CLIENTE (CODIGO, ORDEM, VALOR, FORMASPAGTO, DATA) VALUES (77, 2, 5, 'PIX', "
         "CURRENT_DATE)",
         "INSERT INTO ADIANTAMENTO_CONTA_CLIENTE (CODIGO, ORDEM, VALOR, FORMASPAGTO, DATA) VALUES (77, 3, 2.5, "
         "'CARTAO DE CREDITO', CURRENT_DATE)"});
    Venda().CodContaCliente = 77;
    auto c = Checkout();
    const auto& p = Venda().PagamentosEfetuados;
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].DESCRICAO + "/" + p[0].VALOR.ToString(), "DINHEIRO/10");
    EXPECT_EQ(p[1].DESCRICAO + "/" + p[1].VALOR.ToString(), "PIX/5");
    EXPECT_EQ(p[2].DESCRICAO + "/" + p[2].VALOR.ToString(), "CARTAO/2,5");
    EXPECT_EQ(c->Grade[0].VALOR, C("40,3"));  // the rest of 57,80
    // Once per sale.
    EXPECT_TRUE(c->FazPagamentosAdiantamentos());
    EXPECT_EQ(p.size(), 3u);
    // The rest paid in cash is a row of its own beside the cash advance, as the account took it.
    const int venda = Venda().CodVenda;
    ASSERT_EQ(c->BtnOkClick(), TFimConfirmacao::Fechada) << Avisos();
    EXPECT_EQ(Um("SELECT LIST(CAST(VALOR AS NUMERIC(18,2)), ';') FROM (SELECT VALOR FROM VENDAS_FORMAS_PAGAMENTO WHERE "
                 "COD_VENDA = " + std::to_string(venda) + " AND COD_FORMA = 1 ORDER BY VALOR)"),
              "10.00;40.30");
}

// A room account received in hotel mode keeps the discount its checkout
// changed; elsewhere, or unchanged, the account is left as it was.
TEST_F(Fechamento, DescontoDoQuartoGravadoNaContaNoHotel) {
    struct Caso {
        const char* modo;
        const char* desconto;
        const char* gravado;
    };
    const Caso casos[] = {{"HOTEL", "4", "4"}, {"HOTEL", "3", "3"}, {"", "4", "3"}};
    int conta = 880;
    for (const Caso& k : casos) {
        ++conta;
        TresItens();
        Sql({"INSERT INTO CONTA_CLIENTE (CODIGO, DESCONTO) VALUES (" + std::to_string(conta) + ", 3)"});
        dm.sessao.REST_TIPO = k.modo;
        Venda().CodContaCliente = conta;
        auto c = Checkout();
        c->vDescontoFechaHotel = C("3");
        c->DescontoValor(C(k.desconto));
        EXPECT_EQ(c->BtnOkClick(), TFimConfirmacao::Fechada) << Avisos();
        EXPECT_EQ(Um("SELECT DESCONTO FROM CONTA_CLIENTE WHERE CODIGO = " + std::to_string(conta)), k.gravado)
            << k.modo << " " << k.desconto;
        Venda().CodContaCliente = 0;
    }
}

TEST_F(Fechamento, MoedaEstrangeiraEDivisao) {
    TresItens();
    Venda().TotalVenda = C("100");
    Sql({"DELETE FROM MOEDAS", "INSERT INTO MOEDAS (DESCRICAO, COTACAO, FATOR) VALUES ('DOLAR', 5, 'D')"});
    auto c = Checkout();
    c->ZeraFormas();
    const auto moedas = c->Moedas();
    ASSERT_EQ(moedas.size(), 1u);
    EXPECT_EQ(c->FaltaEmMoeda(moedas[0]), C("20"));
    c->PagaEmMoeda(moedas[0], C("10"));
    ASSERT_EQ(Venda().PagamentosEfetuados.size(), 1u);
    EXPECT_EQ(Venda().PagamentosEfetuados[0].VALOR, C("50"));
    EXPECT_EQ(Venda().PagamentosEfetuados[0].DESCRICAO, "DINHEIRO");
    EXPECT_EQ(c->FaltaPagar, C("50"));
    // The rest split between two: each pays cash; the change of the one paying more.
    TDivisao d;
    ASSERT_TRUE(d.Inicia(c->FaltaPagar, 2));
    const auto primeiro = d.Recebe(C("30"));
    ASSERT_TRUE(primeiro.Aceito);
    EXPECT_EQ(primeiro.Troco, C("5"));
    c->PagaEmDinheiro(C("30"));
    EXPECT_EQ(Venda().PagamentosEfetuados[0].VALOR, C("80"));  // the same cash index
    EXPECT_EQ(c->FaltaPagar, C("20"));
}

TEST_F(Fechamento, VendaAPrazoGeraParcelasEPromissoria) {
    Sql({"UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, ATIVO_CLI, TIPO_CREDITO_CLI, LIMITE_CLI, "
         "CONTROLAR_LIMITE, CNPJ_CLI) VALUES (5, 'F', 'JOAO CREDITO', 'S', 'PR', 500, 'S', '111.444.777-35') "
         "MATCHING (COD_CLI)",
         "UPDATE OR INSERT INTO TIPO_VENDA (COD_TPV, NOME_TPV, TABELA_PRECO_TPV, QTDPARCELAS_TPV, DIASPRIPARC_TPV, "
         "DIASENTREPARC_TPV, POSSUI_ENTRADA, PERC_ENTRADA, CODIGO_CLASSIFICACAO) VALUES (3, '3X', 'P', 3, 30, 30, 'N', "
         "0, 1) MATCHING (COD_TPV)"});
    TresItens();
    const int venda = Venda().CodVenda;
    Venda().CodCliente = 5;
    Venda().ImprimirComprovanteECF = true;
    auto c = Checkout();
    c->ZeraFormas();
    Paga(*c, "A PRAZO", "57,8");
    int formularios = 0;
    c->DadosCliente = [&] {
        ++formularios;
        TDadosCliente d(dm);
        d.ValorParcelar = c->TotalizaFormasPagamento("PR");
        if (!d.BuscaCliente(5) || !d.BuscaTipoVenda(3) || !d.Confirma()) return false;
        d.Sair();
        return true;
    };
    std::vector<std::vector<std::string>> impressos;
    c->ImprimeLinhas = [&](const std::vector<std::string>& l) { impressos.push_back(l); };
    ASSERT_EQ(c->BtnOkClick(), TFimConfirmacao::Fechada) << Avisos();
    EXPECT_EQ(formularios, 1);
    EXPECT_EQ(Linhas(venda), "7/57,8//;20/0/-/-;");
    EXPECT_EQ(Um("SELECT LIST(VALOR_CTR, ';') FROM (SELECT VALOR_CTR FROM CONTAS_RECEBER WHERE COD_VENDA = " +
                 std::to_string(venda) + " ORDER BY PARCELA_CTR)"),
              "19.27;19.27;19.26");
    EXPECT_EQ(Um("SELECT R04_NOME_CLIENTE FROM VENDAS WHERE COD_VEN = " + std::to_string(venda)), "JOAO CREDITO");
    // The promissory note of the instalments.
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_EQ(impressos[0][0], "Valor da Compra.:  R$ 57,80");
    EXPECT_EQ(impressos[0][2], "Valor Parcelado.:  R$ 57,80");
    EXPECT_EQ(impressos[0][7], "Cliente........: JOAO CREDITO");
}

TEST_F(Fechamento, FormasQueNaoCobremVoltamAGrade) {
    TresItens();
    auto c = Checkout();
    Paga(*c, "DINHEIRO", "50");
    EXPECT_EQ(c->BtnOkClick(), TFimConfirmacao::Grade);
    EXPECT_EQ(avisos.back(), "Verifique as formas de pagamento");
    EXPECT_TRUE(c->OkHabilitado);
    EXPECT_FALSE(c->DefineValor(Linha(*c, "PIX"), C("-1")));
    EXPECT_EQ(avisos.back(), "Não é permitido pagamento negativo!");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VENDAS_FORMAS_PAGAMENTO"), "0");
}

TEST_F(Fechamento, LimitesDoCartao) {
    TresItens();
    struct Caso {
        int cliente;
        const char *dinheiro, *cartao;
        const char* mensagem;  // empty: closed
        const char* h2;        // the change-on-card record, empty: none
        const char* linhas;
    };
    Sql({"UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, CNPJ_CLI) VALUES (2, 'F', 'MARIA', "
         "'111.444.777-35') MATCHING (COD_CLI)"});
    std::ofstream(pasta.File("PafEcf.ini"), std::ios::app) << "[TEFTROCO]\nCNPJ=20370190000146\nTITULO=TROCO\n";
    const Caso casos[] = {
        {1, "0", "105", "Pagamento com cartão não pode exceder valor a ser pago!", "", ""},
        {2, "0", "110,01", "Troco no cartão não pode exeder o valor de R$10,00", "", ""},
        // The cash covered the sale: the card after it is change in cash.
        {2, "50", "10", "", "", "1/50//;2/10/99/;20/10/-/-;"},
        {2, "0", "105", "", "5.0000/20370190000146/111.444.777-35/TROCO", "2/105/99/;20/5/-/-;"},
    };
    for (const Caso& k : casos) {
        if (Venda().CodVenda == 0) TresItens();  // the case before closed its sale
        EstadoVenda& v = Venda();
        v.TotalVenda = C("100");
        v.CodCliente = k.cliente;
        if (std::string(k.dinheiro) == "50") v.TotalVenda = C("50");
        auto c = Checkout();
        c->TrocoEmCartao = true;
        c->ZeraFormas();
        Paga(*c, "DINHEIRO", k.dinheiro);
        Paga(*c, "CARTAO CREDITO", k.cartao);
        avisos.clear();
        const int venda = v.CodVenda;
        const TFimConfirmacao fim = c->BtnOkClick();
        if (*k.mensagem) {
            EXPECT_EQ(fim, TFimConfirmacao::Grade) << k.cartao;
            ASSERT_FALSE(avisos.empty());
            EXPECT_EQ(avisos.back(), k.mensagem);
        } else {
            ASSERT_EQ(fim, TFimConfirmacao::Fechada) << Avisos();
            EXPECT_EQ(Um("SELECT VALOR || '/' || CNPJ_CRED || '/' || CPF || '/' || TITULO FROM TROCO_CARTAO_H2 "
                         "WHERE COO = 0"),
                      k.h2);
            EXPECT_EQ(Linhas(venda), k.linhas);
        }
    }
}

// The consumer (the register's default customer, as the sale screen holds it) pays a
// sale of 50 with 50 in cash and 10 on a card: no change comes out of a card, whichever
// card row, on a register with the card client or without. A card paid through the client
// after the covering row is refused first as a row beyond the amount due.
TEST_F(Fechamento, ConsumidorSemTrocoDeCartaoEmTodoCartao) {
    const std::string excede = "Pagamento com cartão não pode exceder valor a ser pago!";
    const std::string alem = "Verifique as formas de pagamento";
    const struct {
        const char* cartao;
        bool tefNoCaixa;
        const std::string& mensagem;
    } casos[] = {
        {"CARTAO CREDITO", false, excede},   {"CARTAO DEBITO", false, excede},
        {"CARTAO TEF", false, alem},         {"CARTAO TEF DEBITO", false, alem},
        {"CARTAO CREDITO", true, excede},    {"CARTAO DEBITO", true, excede},
        {"CARTAO TEF", true, alem},          {"CARTAO TEF DEBITO", true, alem},
    };
    TresItens();
    EstadoVenda& v = Venda();
    ASSERT_EQ(v.CodCliente, 1);
    ASSERT_EQ(v.CodClientePadrao, 1);
    const int venda = v.CodVenda;
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.cartao) + (k.tefNoCaixa ? " com TEF" : " sem TEF"));
        dm.sessao.TefCaixa = k.tefNoCaixa;
        v.TotalVenda = C("50");
        auto c = Checkout();
        c->ZeraFormas();
        Paga(*c, "DINHEIRO", "50");
        Paga(*c, k.cartao, "10");
        avisos.clear();
        EXPECT_EQ(c->BtnOkClick(), TFimConfirmacao::Grade);
        ASSERT_FALSE(avisos.empty());
        EXPECT_EQ(avisos.back(), k.mensagem);
        EXPECT_TRUE(c->OkHabilitado);
        EXPECT_TRUE(v.PagamentosEfetuados.empty());
        EXPECT_EQ(v.CodVenda, venda);
    }
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VENDAS_FORMAS_PAGAMENTO"), "0");
    // The card paying what the cash does not: closed, no change.
    dm.sessao.TefCaixa = false;
    auto c = Checkout();
    c->ZeraFormas();
    Paga(*c, "DINHEIRO", "40");
    Paga(*c, "CARTAO CREDITO", "10");
    ASSERT_EQ(c->BtnOkClick(), TFimConfirmacao::Fechada) << Avisos();
    EXPECT_EQ(Linhas(venda), "1/40//;2/10/99/;20/0/-/-;");
}

TEST_F(Fechamento, DescontoSoNasFormasQueConcedem) {
    TresItens();
    auto c = Checkout();
    c->TotalForaPromocao = C("57,80");
    ASSERT_TRUE(c->DescontoPercentual(C("10")));
    EXPECT_EQ(Venda().DescontoVenda, C("5,78"));
    // "A PRAZO" and "BOLETO" grant none and leave the grid; cash takes the new amount due.
    for (const auto& f : c->Grade) EXPECT_NE(f.TIPO, "PR");
    EXPECT_EQ(c->Grade[0].VALOR, C("52,02"));
    EXPECT_FALSE(c->DescontoValor(C("-1")));
    EXPECT_EQ(avisos.back(), "Valor do Desconto não pode ser negativo");
    const int venda = Venda().CodVenda;
    EXPECT_EQ(c->BtnOkClick(), TFimConfirmacao::Fechada) << Avisos();
    EXPECT_EQ(Um("SELECT DESCONTO_VEN || '/' || TOTAL_VEN FROM VENDAS WHERE COD_VEN = " + std::to_string(venda)),
              "5.78/52.02");
    EXPECT_EQ(Linhas(venda), "1/52,02//;20/0/-/-;");
}

TEST_F(Fechamento, VendaRapidaFechaComAGradeComoEsta) {
    std::filesystem::create_directory(pasta.Path() + "log");
    TresItens();
    const int venda = Venda().CodVenda;
    auto c = Checkout();
    EXPECT_EQ(c->FechaVendaRapida(), TFimConfirmacao::Fechada) << Avisos();
    EXPECT_FALSE(Venda().PressF3);
    EXPECT_EQ(Linhas(venda), "1/57,8//;20/0/-/-;");
    const std::string log = Ler(pasta.Path() + "log/venda" + std::to_string(venda) + ".txt");
    for (const char* linha : {"F3 - verificacao 0001: ", "verificacao F30002: ", "verificacao F30009: ",
                              "verificacao F30017.1: ", "fim verificação F30017.1: ", "verificacao F30018: "})
        EXPECT_NE(log.find(linha), std::string::npos) << linha;
    // While a quick sale runs OK does nothing.
    Venda().PressF3 = true;
    EXPECT_EQ(c->BtnOkClick(), TFimConfirmacao::Ignorada);
}

TEST(TextosDoFechamento, Promissoria) {
    TPromissoria p;
    p.Valor = Currency::FromString("300");
    p.Parcelado = Currency::FromString("270");
    p.Entrada = Currency::FromString("30");
    p.CodUsu = 7;
    p.CodCliente = 2;
    p.Nome = "MARIA DA SILVA SAURO PEREIRA";
    p.Documento = "111.444.777-35";
    p.Coo = 15;
    p.Agora = platform::sys::EncodeDateTime(2026, 12, 19, 14, 5, 0);
    const auto l = TextoPromissoria(p, {"Cod.: 1", "Venc.: 18/01/2027    Valor: 270,00", std::string(40, '-')});
    ASSERT_EQ(l.size(), 25u);
    EXPECT_EQ(l[0], "Valor da Compra.:  R$ 300,00");
    EXPECT_EQ(l[1], "Valor da Entrada:  R$ 30,00");
    EXPECT_EQ(l[4], "Operador: 007 - Data : 19/12/26 - 14:05");
    EXPECT_EQ(l[7], "Cliente........: MARIA DA SILVA SAURO PE");
    EXPECT_EQ(l[13], "                PARCELAS                ");
    EXPECT_EQ(l[16], "Venc.: 18/01/2027    Valor: 270,00");
    EXPECT_EQ(l.back(), "               ASSINATURA               ");
}

// The NFC-e of a sale paid by cash, card and PIX.
class FechamentoNFCe : public Fechamento {
protected:
    void SetUp() override {
        Fechamento::SetUp();
        schemas = fiscal::nfe::testing::NewestSchemaFolder();
        if (schemas.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
        Sql({"UPDATE CAIXA SET TP_EMISSAO = 1"});
        fuso = fiscal::dfe::FusoHorarioConfigurado();
        sim = std::make_unique<fiscal::dfe::testing::SimuladorSefaz>(schemas + "/");
        testing::EmiteNoSimulador(dm, *fiscal, nfce, pasta.Path(), schemas, *sim);
    }
    void TearDown() override {
        if (!schemas.empty()) fiscal::dfe::ConfigurarFusoHorario(fuso);
        Fechamento::TearDown();
    }
    std::string schemas;
    fiscal::dfe::TTimeZoneConf fuso;
    std::unique_ptr<fiscal::dfe::testing::SimuladorSefaz> sim;
};

TEST_F(FechamentoNFCe, DinheiroCartaoEPixNoDetPagComTroco) {
    TresItens();
    // An identified customer: the 5,00 paid beyond the sale is change on the card.
    Sql({"UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI) VALUES (2, 'F', 'MARIA') MATCHING (COD_CLI)"});
    Venda().CodCliente = 2;
    const int venda = Venda().CodVenda;
    auto c = Checkout();
    c->ZeraFormas();
    Paga(*c, "DINHEIRO", "25");
    Paga(*c, "CARTAO CREDITO", "27,80");
    Paga(*c, "PIX", "10");
    c->DadosPOS = [](const std::string&, Currency, std::string& bandeira, std::string& aut) {
        bandeira = "02";
        aut = "123456";
        return true;
    };
    dm.config.InformarDadosPOS = true;
    // Up to the record before sending only its own transaction starts (one more, a read-only
    // one for the payment forms, cost that commit a forced page write).
    const std::int64_t antes = dm.IBDatabaseServer().NextTransaction();
    std::int64_t noRegistro = -1;
    platform::db::SetCommitObserver([&](const platform::db::Transaction& t) {
        if (!t.ReadOnly() && noRegistro < 0) noRegistro = dm.IBDatabaseServer().NextTransaction() - antes;
    });
    const TFimConfirmacao fim = c->BtnOkClick();
    platform::db::SetCommitObserver(nullptr);
    ASSERT_EQ(fim, TFimConfirmacao::Fechada) << Avisos();
    EXPECT_EQ(noRegistro, 1);
    EXPECT_EQ(Um("SELECT NFCE_NUM FROM VENDAS WHERE COD_VEN = " + std::to_string(venda)), "1");
    EXPECT_EQ(Linhas(venda), "1/25//;2/27,8/02/123456;4/10//;20/5/-/-;");

    std::string arquivo;
    for (const auto& e : std::filesystem::recursive_directory_iterator(fiscal->PastaEnvioRetorno))
        // The sent document itself: the authorised copy beside it carries the protocol.
        if (e.path().extension() == ".xml" && Ler(e.path()).find("<infNFe") != std::string::npos &&
            Ler(e.path()).find("<enviNFe") == std::string::npos && Ler(e.path()).find("<nfeProc") == std::string::npos)
            arquivo = e.path();
    ASSERT_FALSE(arquivo.empty());
    const std::string xml = Ler(arquivo);
    for (const char* parte : {"<detPag><tPag>01</tPag><vPag>25.00</vPag></detPag>",
                              "<tPag>03</tPag><vPag>27.80</vPag><card><tpIntegra>2</tpIntegra>",
                              "<tBand>02</tBand><cAut>123456</cAut></card>",
                              "<detPag><tPag>17</tPag><vPag>10.00</vPag>", "<vTroco>5.00</vTroco>"})
        EXPECT_NE(xml.find(parte), std::string::npos) << parte << "\n" << xml.substr(xml.find("<pag>"), 600);
    const std::string cmd = "xmllint --noout --schema '" + schemas + "/nfe_v4.00.xsd' '" + arquivo + "' 2>" +
                            pasta.File("xmllint.txt");
    EXPECT_EQ(std::system(cmd.c_str()), 0) << Ler(pasta.File("xmllint.txt"));
}

// A delivery sale: the fee the tables screen recorded on the sale (5,00 on 57,80) is part of
// what the checkout asks, of the total stored and of the payments, so the NFC-e's payments
// are its vNF (the fee as the first item's vOutro) and the authority takes it.
TEST_F(FechamentoNFCe, TaxaDeEntregaNoDevidoNoTotalENosPagamentos) {
    TresItens();
    const int venda = Venda().CodVenda;
    Sql({"UPDATE VENDAS SET TAXA_ENTREGA = 5 WHERE COD_VEN = " + std::to_string(venda)});
    auto c = Checkout();
    EXPECT_EQ(c->TotalDaVenda(), C("62,80"));
    EXPECT_EQ(c->Grade[0].VALOR, C("62,80"));  // the default form proposes what is due
    EXPECT_EQ(c->FaltaPagar, C("0"));
    ASSERT_EQ(c->BtnOkClick(), TFimConfirmacao::Fechada) << Avisos();
    EXPECT_EQ(Um("SELECT TOTAL_VEN FROM VENDAS WHERE COD_VEN = " + std::to_string(venda)), "62,8");
    EXPECT_EQ(Linhas(venda), "1/62,8//;20/0/-/-;");
    const std::string chave = Um("SELECT CHAVE_NFCE FROM VENDAS WHERE COD_VEN = " + std::to_string(venda));
    std::string digitos;
    for (char ch : chave)
        if (ch >= '0' && ch <= '9') digitos += ch;
    ASSERT_EQ(digitos.size(), 44u) << chave;
    EXPECT_TRUE(sim->Autorizada(digitos)) << Avisos();
    std::string xml;
    for (const auto& e : std::filesystem::recursive_directory_iterator(fiscal->PastaEnvioRetorno))
        if (e.path().extension() == ".xml" && Ler(e.path()).find("<infNFe") != std::string::npos &&
            Ler(e.path()).find("<enviNFe") == std::string::npos && Ler(e.path()).find("<nfeProc") == std::string::npos)
            xml = Ler(e.path());
    ASSERT_FALSE(xml.empty());
    for (const char* parte : {"<vOutro>5.00</vOutro>", "<vNF>62.80</vNF>", "<vPag>62.80</vPag>"})
        EXPECT_NE(xml.find(parte), std::string::npos) << parte;
}

// A registered customer chosen (F11) after the sale opened, its first NFC-e refused: sent
// again once the screen has gone on (its customer back to the default), the document names
// the sale's customer, as the row keeps it.
TEST_F(FechamentoNFCe, ReenvioDaRecusadaLevaOClienteDaVenda) {
    Sql({"UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, CNPJ_CLI) VALUES (3, 'F', 'JOSE DA SILVA', "
         "'529.982.247-25') MATCHING (COD_CLI)"});
    TresItens();
    const int venda = Venda().CodVenda;
    Venda().CodCliente = 3;
    // The company's IE with a wrong check digit: the authority refuses the document.
    const std::string ie = Um("SELECT INSC_EMP FROM EMPRESA WHERE COD_EMP = 1");
    ASSERT_FALSE(ie.empty());
    const char ultimo = ie.back() == '9' ? '0' : static_cast<char>(ie.back() + 1);
    Sql({"UPDATE EMPRESA SET INSC_EMP = '" + ie.substr(0, ie.size() - 1) + ultimo + "' WHERE COD_EMP = 1"});
    respostaSim = false;
    auto c = Checkout();
    ASSERT_EQ(c->BtnOkClick(), TFimConfirmacao::Grade);
    ASSERT_EQ(Um("SELECT COALESCE(TRIM(NFCE_PROTOCOLO), '') FROM VENDAS WHERE COD_VEN = " + std::to_string(venda)), "");
    // The screen goes on to the next sale; the shop mends its IE and the manager sends it again.
    c.reset();
    tela->LimpaNovaVenda("");
    ASSERT_NE(Venda().CodCliente, 3);
    Sql({"UPDATE EMPRESA SET INSC_EMP = '" + ie + "' WHERE COD_EMP = 1"});
    nfce.NotasFiscais.Clear();
    ASSERT_TRUE(fiscal->EmiteNFCe(false, venda, true, nullptr, false)) << Avisos();
    ASSERT_EQ(nfce.NotasFiscais.Count(), 1);
    const auto& dest = nfce.NotasFiscais[0].NFe.Dest;
    EXPECT_EQ(dest.CNPJCPF, "52998224725");
    EXPECT_FALSE(dest.xNome.empty());  // the homologation's text in place of the name
    EXPECT_NE(Um("SELECT COALESCE(TRIM(NFCE_PROTOCOLO), '') FROM VENDAS WHERE COD_VEN = " + std::to_string(venda)), "");
}

// A sale after the first closes on what the first left ready: no statement is prepared again
// and only the document's two units of work start a transaction (another one, even a
// read-only one, costs the next forced-write commit a page).
TEST_F(FechamentoNFCe, VendaSeguinteNaoPreparaNadaNemComecaOutraTransacao) {
    for (int venda = 0; venda < 3; ++venda) {
        TresItens();
        auto c = Checkout();
        const std::uint64_t preparados = platform::db::StatementsPrepared();
        const std::int64_t transacoes = dm.IBDatabaseServer().NextTransaction();
        ASSERT_EQ(c->BtnOkClick(), TFimConfirmacao::Fechada) << Avisos();
        if (venda == 0) continue;
        EXPECT_EQ(platform::db::StatementsPrepared() - preparados, 0u) << "venda " << venda;
        EXPECT_EQ(dm.IBDatabaseServer().NextTransaction() - transacoes, 2) << "venda " << venda;
    }
}

}  // namespace
}  // namespace pos::checkout
