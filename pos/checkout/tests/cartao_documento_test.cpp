// Every mix of card forms at checkout ends in a closed sale with its fiscal
// document: the NFC-e authorised by the tax-service simulator and, on the
// virtual fiscal printer, the coupon closed and counted as sold by the X,
// on a register with the card client and on one without.
#include "pos/checkout/demo_fechamento.h"
#include "pos/checkout/tef_host.h"
#include "pos/checkout/tests/grade.h"
#include "pos/checkout/tests/nfce_simulador.h"
#include "pos/sale/tests/venda_fixture.h"
#include "pos/tests/impressora_virtual.h"

#include <estacao/configurador.h>

#include <devices/ecf/emulated/ecfnaofiscal.h>
#include <devices/tef/testing/simuladortef.h>
#include <devices/tef/tests/tef_teste.h>
#include <fiscal/dfe/fusohorario.h>
#include <fiscal/nfe/tests/schemafolder.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pos::checkout {
namespace {

namespace tef = devices::tef;
namespace sys = platform::sys;

// The printers the station's configurator offers: none (the NFC-e alone), the
// virtual fiscal printer and the receipt printer of "NAO FISCAL".
enum class Impressora { Nenhuma, Virtual, NaoFiscal };

struct Configuracao {
    bool tefNoCaixa;
    Impressora impressora;
};

std::string Nome(const ::testing::TestParamInfo<Configuracao>& i) {
    const char* nomes[] = {"SoNFCe", "Impressora", "NaoFiscal"};
    return std::string(i.param.tefNoCaixa ? "ComTEF" : "SemTEF") + nomes[static_cast<int>(i.param.impressora)];
}

// The station's message boxes: the emulator's warning accepted, as the shop does.
class CaixasDaImpressora : public devices::ecf::TOrviECFMensagens {
public:
    bool Pergunta(const std::string&) override { return true; }
    void Erro(const std::string& texto) override { vistas.push_back(texto); }
    void Informa(const std::string& texto) override { vistas.push_back(texto); }
    std::vector<std::string> vistas;
};

class CartaoComDocumento : public pos::testing::VendaTeste, public ::testing::WithParamInterface<Configuracao> {
protected:
    void SetUp() override {
        VendaTeste::SetUp();
        schemas = fiscal::nfe::testing::NewestSchemaFolder();
        if (schemas.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
        setenv("MV_DATA", raiz.Path().c_str(), 1);
        GravaDadosDemoFechamento(tdb.Db());
        Sql({"UPDATE CAIXA SET TP_EMISSAO = 1"});
        fuso = fiscal::dfe::FusoHorarioConfigurado();
        sim = std::make_unique<fiscal::dfe::testing::SimuladorSefaz>(schemas + "/");
        testing::EmiteNoSimulador(dm, *fiscal, nfce, pasta.Path(), schemas, *sim);
        if (ComImpressora()) {
            if (GetParam().impressora == Impressora::Virtual) {
                impressora.Liga(ecfComponente, pasta.Path());
            } else {
                // As the configurator leaves it: the receipt printer on its file.
                ecfComponente.SetModelo(devices::ecf::TOrviECFModelo::ecfNaoFiscal);
                auto& nf = dynamic_cast<devices::ecf::TOrviECFNaoFiscal&>(ecfComponente.ECF());
                nf.SetNomeArqINI(pasta.Path() + "OrviECF001.INI");
                nf.Mensagens = &caixasImpressora;
                nf.ExibeMensagem = false;
                nf.Retentar = false;
                ecfComponente.Device().SetPorta(pasta.Path() + "ArquivoECF.txt");
                ecfComponente.Ativar();
            }
            dm.sessao.ModeloECF = 1;
            ecfComponente.ProgramaAliquota(18, 'T');
            Sql({"UPDATE INDICE_ECF SET INDICE_ECF = '18T'"});
            // The register's forms on the printer, in code order, and its indices from it, as the
            // station's configurator leaves them.
            ecfComponente.CarregaFormasPagamento();
            for (const std::string& f : platform::util::SplitString(
                     Um("SELECT LIST(TRIM(F.DESCRICAO), '|') FROM (SELECT F.DESCRICAO FROM FORMAS_PAGAMENTO F JOIN "
                        "INDICE_FORMA_PAGAMENTO I ON I.COD_FORMA = F.CODIGO WHERE F.TIPO NOT IN ('TR', 'TV') ORDER BY "
                        "F.CODIGO) F"),
                     "|")) {
                bool tem = false;
                for (const auto& p : ecfComponente.FormasPagamento())
                    tem = tem || platform::util::UpperCase(platform::util::Trim(p->Descricao)) == f;
                std::string descricao = f;
                if (!tem) ecfComponente.ProgramaFormaPagamento(descricao, true);
            }
            estacao::GravaIndicesFormas(tdb.Db(), ecfComponente, 1, 1);
        }
        Abre();
        dm.sessao.TefCaixa = GetParam().tefNoCaixa;
        fv = std::make_unique<TFechaVenda>(dm, ecf, *fiscal);
        fv->LimpaNovaVenda = [this](const std::string& n) { tela->LimpaNovaVenda(n); };
        fv->CancelaTudo = [this] { ++cancelamentos; };
        if (GetParam().tefNoCaixa) {
            simulador = std::make_unique<tef::testing::TSimuladorTEF>(tef::testing::ArquivosDoCliente(tef::gpTefDial));
            host = std::make_unique<TTEFHost>(dm, ecf, *fv, componente);
            host->Caixa = [this](const std::string& texto, bool simNao) {
                caixasTEF.push_back(texto);
                return simNao ? tef::mrNo : tef::mrOK;
            };
            host->Liga();
            relogio.Ligar(componente);
            const std::string req = sys::MapWindowsPath(componente.TEFDial().ArqReq());
            relogio.pedidoPendente = [req] { return std::filesystem::exists(req); };
            componente.SetPathBackup("C:\\PAF_ECF\\TEFBck");
            componente.SetEsperaSTS(60);
            std::filesystem::create_directories(sys::MapWindowsPath("C:\\PAF_ECF"));
            componente.Inicializar(tef::gpTefDial);
            fv->TEF = &componente;
        }
    }
    void TearDown() override {
        if (schemas.empty()) return;
        simulador.reset();
        if (ecfComponente.Ativo()) ecfComponente.Desativar();
        fiscal::dfe::ConfigurarFusoHorario(fuso);
        unsetenv("MV_DATA");
        VendaTeste::TearDown();
    }
    std::string CaixasTEF() const {
        std::string r;
        for (const auto& t : caixasTEF) r += "TEF: " + t + "\n";
        return r;
    }
    bool ComImpressora() const { return GetParam().impressora != Impressora::Nenhuma; }
    std::size_t Linha(const std::string& descricao) { return testing::LinhaDaGrade(*fv, descricao); }
    static std::string Centavos(Currency c) { return std::to_string(std::lround(c.ToDouble() * 100)); }
    // The amount at the right of the X's line that begins so.
    std::string NaLeituraX(const std::string& inicio) {
        for (const std::string& l : ecf.DocumentoLeituraX())
            if (l.rfind(inicio, 0) == 0) return platform::util::Trim(l.substr(inicio.size()));
        return "(sem " + inicio + ")";
    }

    std::string schemas;
    fiscal::dfe::TTimeZoneConf fuso{};
    std::unique_ptr<fiscal::dfe::testing::SimuladorSefaz> sim;
    platform::sys::TempFolder raiz{"pos-cartao-doc"};
    pos::testing::ImpressoraVirtualCom<devices::ecf::TOrviECFVirtualClass> impressora;
    CaixasDaImpressora caixasImpressora;
    tef::teste::TRelogioTeste relogio;
    tef::TOrviTEFD componente;
    std::unique_ptr<tef::testing::TSimuladorTEF> simulador;
    std::unique_ptr<TFechaVenda> fv;
    std::unique_ptr<TTEFHost> host;
    int cancelamentos = 0;
    std::vector<std::string> caixasTEF;
};

TEST_P(CartaoComDocumento, CadaMisturaDeCartoesFechaComNFCeECupom) {
    // A sale of 57,80; the cash row comes first in the grid, so it never covers alone.
    struct Mistura {
        const char* nome;
        std::vector<std::pair<const char*, const char*>> linhas;
        int cliente = 0;  // the sale's customer; 0: the consumer
    };
    // The cheque consultation is offered to a customer who pays by cheque.
    Sql({"UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, CNPJ_CLI, TIPO_CREDITO_CLI) VALUES (2, 'F', "
         "'MARIA', '111.444.777-35', 'CH') MATCHING (COD_CLI)"});
    const Mistura misturas[] = {
        {"dinheiro com troco", {{"DINHEIRO", "60"}}},
        {"cartao sem TEF e dinheiro", {{"DINHEIRO", "37,8"}, {"CARTAO CREDITO", "20"}}},
        {"cartao sem TEF exato", {{"CARTAO DEBITO", "57,8"}}},
        {"dois cartoes sem TEF e dinheiro", {{"DINHEIRO", "37,8"}, {"CARTAO CREDITO", "10"}, {"CARTAO DEBITO", "10"}}},
        {"cartao TEF e dinheiro", {{"DINHEIRO", "37,8"}, {"CARTAO TEF", "20"}}},
        {"cartao TEF e cartao sem TEF", {{"DINHEIRO", "27,8"}, {"CARTAO CREDITO", "10"}, {"CARTAO TEF", "20"}}},
        {"dois cartoes TEF", {{"CARTAO TEF", "30"}, {"CARTAO TEF DEBITO", "27,8"}}},
        {"consulta de cheque e dinheiro", {{"DINHEIRO", "37,8"}, {"CONSULTA CHEQUE", "20"}}, 2},
    };
    std::vector<int> vendas;
    for (const Mistura& m : misturas) {
        SCOPED_TRACE(m.nome);
        for (const char* codigo : {"7896006711117", "7896065880014", "7896006711117"}) tela->EntraCodigo(codigo);
        const int venda = Venda().CodVenda;
        ASSERT_GT(venda, 0) << Avisos();
        ASSERT_EQ(Venda().TotalVenda, C("57,8")) << Avisos();
        if (m.cliente) Venda().CodCliente = m.cliente;
        ASSERT_TRUE(fv->Cria());
        fv->Mostra();
        fv->ZeraFormas();
        for (const auto& [forma, valor] : m.linhas) ASSERT_TRUE(fv->DefineValor(Linha(forma), C(valor)));
        ASSERT_EQ(fv->BtnOkClick(), TFimConfirmacao::Fechada) << Avisos() << CaixasTEF();
        EXPECT_EQ(Venda().CodVenda, 0);
        vendas.push_back(venda);
        const std::string cod = std::to_string(venda);
        // The document of the sale: numbered and authorised.
        EXPECT_NE(Um("SELECT COALESCE(NFCE_NUM, 0) FROM VENDAS WHERE COD_VEN = " + cod), "0") << Avisos();
        EXPECT_NE(Um("SELECT COALESCE(TRIM(NFCE_PROTOCOLO), '') FROM VENDAS WHERE COD_VEN = " + cod), "") << Avisos();
        // The payments recorded once: what the rows typed, the change apart.
        Currency pago;
        for (const auto& l : m.linhas) pago += C(l.second);
        EXPECT_EQ(Um("SELECT CAST(SUM(P.VALOR) * 100 AS INTEGER) FROM VENDAS_FORMAS_PAGAMENTO P JOIN FORMAS_PAGAMENTO F "
                     "ON F.CODIGO = P.COD_FORMA WHERE F.TIPO <> 'TR' AND P.COD_VENDA = " + cod),
                  Centavos(pago));
        if (ComImpressora()) {
            EXPECT_EQ(ecf.EstadoECF(), devices::ecf::TOrviECFEstado::estLivre) << "the coupon left open";
        }
    }
    EXPECT_EQ(cancelamentos, 0) << CaixasTEF();
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VENDAS WHERE COALESCE(CANCELADA_VEN, 0) <> 0"), "0");
    if (GetParam().tefNoCaixa) {
        // Every card the documents name stays confirmed: a voucher the printer could not hold
        // (the receipt printer's linked receipt of the first of two cards, refused at "Não") is said
        // once and undoes nothing.
        for (const auto& t : simulador->Transacoes())
            EXPECT_TRUE(t.Header != "CNC" && t.Header != "NCN") << t.Header << " " << t.NSU << "\n" << CaixasTEF();
        int semComprovante = 0;
        for (const auto& t : caixasTEF) semComprovante += t.find("O comprovante do cartão não foi impresso") == 0;
        EXPECT_EQ(semComprovante, GetParam().impressora == Impressora::NaoFiscal ? 1 : 0) << CaixasTEF();
    }
    if (ComImpressora()) {
        // The X counts every sale as sold, as the database does.
        EXPECT_EQ(NaLeituraX("Cancelamentos:"), "0,00");
        EXPECT_EQ(Currency::FromString(NaLeituraX("Venda Líquida:")),
                  C("57,8") * static_cast<int>(vendas.size()));
        EXPECT_EQ(Um("SELECT CAST(SUM(TOTAL_VEN) * 100 AS INTEGER) FROM VENDAS"),
                  Centavos(C("57,8") * static_cast<int>(vendas.size())));
        // The next sale finds no coupon of an earlier one to cancel.
        tela->EntraCodigo("7896006711117");
        EXPECT_EQ(NaLeituraX("Cancelamentos:"), "0,00");
    }
}

// Cash and a card in every order (the one that covers alone, the other past the
// total; neither alone; exact), typed either way, for the consumer and for a
// named customer: each closes with its NFC-e and its change in cash, or is
// refused before anything reaches the printer; "Pago" and "Troco" are the rows'
// after every refusal, and the corrected rows then close the sale.
TEST_P(CartaoComDocumento, DinheiroECartaoEmCadaOrdemParaCadaCliente) {
    Sql({"UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, CNPJ_CLI) VALUES (3, 'F', 'JOSE DA SILVA', "
         "'529.982.247-25') MATCHING (COD_CLI)"});
    using Linhas = std::vector<std::pair<const char*, const char*>>;
    struct Caso {
        const char* nome;
        Linhas linhas;
        const char* troco;        // the change of a closed sale
        const char* recusaConsumidor;  // the consumer's refusal, "" when it closes
        const char* recusaCliente;     // the named customer's
        Linhas correcao;          // the rows after a refusal
    };
    const char* excede = "Pagamento com cartão não pode exceder valor a ser pago!";
    const char* verifique = "Verifique as formas de pagamento";
    const Caso casos[] = {
        {"dinheiro cobre, cartao a mais", {{"DINHEIRO", "57,8"}, {"CARTAO CREDITO", "10"}}, "10", excede, "",
         {{"CARTAO CREDITO", "0"}}},
        {"cartao cobre, dinheiro a mais", {{"CARTAO CREDITO", "57,8"}, {"DINHEIRO", "10"}}, "10", excede, "",
         {{"DINHEIRO", "0"}}},
        {"nenhum cobre sozinho, com troco", {{"DINHEIRO", "40"}, {"CARTAO DEBITO", "20"}}, "2,2", excede, "",
         {{"DINHEIRO", "37,8"}}},
        {"exato", {{"DINHEIRO", "37,8"}, {"CARTAO CREDITO", "20"}}, "0", "", "", {}},
        {"dinheiro cobre, cartao TEF a mais", {{"DINHEIRO", "57,8"}, {"CARTAO TEF", "10"}}, "10", verifique, verifique,
         {{"DINHEIRO", "47,8"}}},
        {"cartao TEF cobre, dinheiro a mais", {{"CARTAO TEF", "57,8"}, {"DINHEIRO", "10"}}, "10", excede, "",
         {{"DINHEIRO", "0"}}},
        {"nenhum cobre sozinho, cartao TEF e troco", {{"DINHEIRO", "40"}, {"CARTAO TEF", "20"}}, "2,2", excede, "",
         {{"DINHEIRO", "37,8"}}},
    };
    for (const Caso& k : casos)
        for (int cliente : {0, 3})
            for (bool invertida : {false, true}) {
                Linhas linhas = k.linhas;
                if (invertida) std::reverse(linhas.begin(), linhas.end());
                const std::string recusa = cliente ? k.recusaCliente : k.recusaConsumidor;
                SCOPED_TRACE(std::string(k.nome) + (cliente ? ", cliente" : ", consumidor") +
                             (invertida ? ", digitado ao contrário" : ""));
                for (const char* codigo : {"7896006711117", "7896065880014", "7896006711117"}) tela->EntraCodigo(codigo);
                const int venda = Venda().CodVenda;
                ASSERT_GT(venda, 0) << Avisos();
                if (cliente) Venda().CodCliente = cliente;
                ASSERT_TRUE(fv->Cria());
                fv->Mostra();
                for (const auto& [forma, valor] : linhas) ASSERT_TRUE(fv->DefineValor(Linha(forma), C(valor)));
                const std::string cod = std::to_string(venda);
                if (!recusa.empty()) {
                    avisos.clear();
                    ASSERT_EQ(fv->BtnOkClick(), TFimConfirmacao::Grade);
                    EXPECT_NE(Avisos().find(recusa), std::string::npos) << Avisos();
                    // Refused before the printer: nothing paid there or recorded, the screen is its rows.
                    if (ComImpressora()) {
                        EXPECT_EQ(ecfComponente.TotalPago(), 0.0);
                    }
                    EXPECT_TRUE(Venda().PagamentosEfetuados.empty());
                    Currency rows;
                    for (const auto& f : fv->Grade) rows += f.VALOR;
                    EXPECT_EQ(fv->PagoExibido(), rows);
                    EXPECT_EQ(fv->Troco, rows - C("57,8"));
                    for (const auto& [forma, valor] : k.correcao) ASSERT_TRUE(fv->DefineValor(Linha(forma), C(valor)));
                }
                ASSERT_EQ(fv->BtnOkClick(), TFimConfirmacao::Fechada) << Avisos() << CaixasTEF();
                EXPECT_NE(Um("SELECT COALESCE(TRIM(NFCE_PROTOCOLO), '') FROM VENDAS WHERE COD_VEN = " + cod), "")
                    << Avisos();
                const char* troco = recusa.empty() ? k.troco : "0";
                EXPECT_EQ(Um("SELECT CAST(SUM(P.VALOR) * 100 AS INTEGER) FROM VENDAS_FORMAS_PAGAMENTO P JOIN "
                             "FORMAS_PAGAMENTO F ON F.CODIGO = P.COD_FORMA WHERE F.TIPO = 'TR' AND P.COD_VENDA = " + cod),
                          Centavos(C(troco)));
                EXPECT_EQ(Um("SELECT CAST(SUM(P.VALOR) * 100 AS INTEGER) FROM VENDAS_FORMAS_PAGAMENTO P JOIN "
                             "FORMAS_PAGAMENTO F ON F.CODIGO = P.COD_FORMA WHERE F.TIPO <> 'TR' AND P.COD_VENDA = " +
                             cod),
                          Centavos(C("57,8") + C(troco)));
                if (ComImpressora()) {
                    EXPECT_EQ(ecf.EstadoECF(), devices::ecf::TOrviECFEstado::estLivre);
                }
            }
    EXPECT_EQ(cancelamentos, 0) << CaixasTEF();
    if (ComImpressora()) {
        EXPECT_EQ(NaLeituraX("Cancelamentos:"), "0,00");
    }
}

// A payment the printer refuses in the middle: what it took stays, the screen
// shows the rows, the refused row set to 0 is not sent again and a row can not
// go below what the printer has; the next OK sends only what is left.
TEST_P(CartaoComDocumento, RecusaDaImpressoraNoMeioNaoReenvia) {
    if (!ComImpressora()) GTEST_SKIP() << "no printer to refuse a payment";
    // The debit card's index is one the printer does not have.
    Sql({"UPDATE INDICE_FORMA_PAGAMENTO SET INDICE = '19' WHERE COD_FORMA = (SELECT CODIGO FROM FORMAS_PAGAMENTO "
         "WHERE DESCRICAO = 'CARTAO DEBITO')"});
    ASSERT_TRUE(fv->Cria());  // the grid with the changed index
    for (const char* codigo : {"7896006711117", "7896065880014", "7896006711117"}) tela->EntraCodigo(codigo);
    const std::string cod = std::to_string(Venda().CodVenda);
    // A named customer, who may take change in cash with a card.
    Sql({"UPDATE OR INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, CNPJ_CLI) VALUES (3, 'F', 'JOSE DA SILVA', "
         "'529.982.247-25') MATCHING (COD_CLI)"});
    Venda().CodCliente = 3;
    ASSERT_TRUE(fv->Cria());
    fv->Mostra();
    ASSERT_TRUE(fv->DefineValor(Linha("DINHEIRO"), C("37,8")));
    ASSERT_TRUE(fv->DefineValor(Linha("CARTAO DEBITO"), C("20")));
    avisos.clear();
    ASSERT_EQ(fv->BtnOkClick(), TFimConfirmacao::Grade);
    EXPECT_NE(Avisos().find("A impressora fiscal recusou o pagamento"), std::string::npos) << Avisos();
    EXPECT_EQ(ecfComponente.TotalPago(), 37.8);
    // "Pago" is the rows' sum, "Falta Pag." and "Troco" what they leave to pay or give back.
    auto figuras = [&](const char* pago, const char* falta, const char* troco) {
        Currency rows;
        for (const auto& f : fv->Grade) rows += f.VALOR;
        EXPECT_EQ(fv->PagoExibido(), rows);
        EXPECT_EQ(rows, C(pago));
        EXPECT_EQ(std::max(fv->FaltaExibida(), Currency()), C(falta));
        EXPECT_EQ(std::max(fv->Troco, Currency()), C(troco));
    };
    figuras("57,8", "0", "0");
    // A retry as it stands is refused again, and sends the cash no second time.
    EXPECT_EQ(fv->BtnOkClick(), TFimConfirmacao::Grade);
    EXPECT_EQ(ecfComponente.TotalPago(), 37.8);
    figuras("57,8", "0", "0");
    // The cash the printer has can not shrink; the debit row set to 0 and the credit card instead.
    avisos.clear();
    EXPECT_FALSE(fv->DefineValor(Linha("DINHEIRO"), C("30")));
    EXPECT_NE(Avisos().find("A impressora fiscal já recebeu R$ 37,80 em DINHEIRO"), std::string::npos) << Avisos();
    ASSERT_TRUE(fv->DefineValor(Linha("CARTAO DEBITO"), C("0")));
    figuras("37,8", "20", "0");
    ASSERT_TRUE(fv->DefineValor(Linha("CARTAO CREDITO"), C("25")));
    figuras("62,8", "0", "5");
    ASSERT_EQ(fv->BtnOkClick(), TFimConfirmacao::Fechada) << Avisos();
    EXPECT_EQ(Um("SELECT LIST(F.DESCRICAO || '=' || CAST(P.VALOR AS NUMERIC(18,2)), ';') FROM VENDAS_FORMAS_PAGAMENTO P "
                 "JOIN FORMAS_PAGAMENTO F ON F.CODIGO = P.COD_FORMA WHERE P.VALOR <> 0 AND P.COD_VENDA = " + cod),
              "DINHEIRO=37.80;CARTAO CREDITO=25.00;TROCO=5.00");
    EXPECT_EQ(ecf.EstadoECF(), devices::ecf::TOrviECFEstado::estLivre);
    EXPECT_NE(Um("SELECT COALESCE(TRIM(NFCE_PROTOCOLO), '') FROM VENDAS WHERE COD_VEN = " + cod), "") << Avisos();
}

// A delivery account's fee (5,00 on 57,80) is charged whatever the document:
// an NFC-e, a mirror sale, and a mirror sale paid by card that becomes an NFC-e
// at the question all ask, store and are paid 62,80; on a printer the fee is the
// coupon's item "TX", so the coupon comes to the same and gives no change.
TEST_P(CartaoComDocumento, TaxaDeEntregaCobradaEmQualquerDocumento) {
    struct Caso {
        const char* nome;
        bool espelho;
        const char* forma;
        bool nfce;  // the sale ends with an NFC-e
    };
    const Caso casos[] = {
        {"NFC-e", false, "DINHEIRO", true},
        {"venda espelho", true, "DINHEIRO", false},
        {"venda espelho no cartao que vira nota", true, "CARTAO CREDITO", true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        dm.config.VendaEspelho = k.espelho;
        for (const char* codigo : {"7896006711117", "7896065880014", "7896006711117"}) tela->EntraCodigo(codigo);
        const std::string cod = std::to_string(Venda().CodVenda);
        // As the tables screen hands a delivery account to the sale.
        Venda().TaxaEntrega = C("5");
        Sql({"UPDATE VENDAS SET TAXA_ENTREGA = 5 WHERE COD_VEN = " + cod});
        tela->InsereTaxaEntregaCupom();
        ASSERT_TRUE(fv->Cria());
        fv->Mostra();
        EXPECT_EQ(fv->TotalDaVenda(), C("62,8"));
        EXPECT_EQ(fv->Devido(), C("62,8"));
        fv->ZeraFormas();
        ASSERT_TRUE(fv->DefineValor(Linha(k.forma), C("62,8")));
        perguntas.clear();
        ASSERT_EQ(fv->BtnOkClick(), TFimConfirmacao::Fechada) << Avisos();
        EXPECT_EQ(Um("SELECT CAST(TOTAL_VEN * 100 AS INTEGER) FROM VENDAS WHERE COD_VEN = " + cod), "6280");
        EXPECT_EQ(Um("SELECT CAST(SUM(P.VALOR) * 100 AS INTEGER) FROM VENDAS_FORMAS_PAGAMENTO P JOIN FORMAS_PAGAMENTO F "
                     "ON F.CODIGO = P.COD_FORMA WHERE F.TIPO <> 'TR' AND P.COD_VENDA = " + cod),
                  "6280");
        EXPECT_EQ(Um("SELECT CAST(SUM(P.VALOR) * 100 AS INTEGER) FROM VENDAS_FORMAS_PAGAMENTO P JOIN FORMAS_PAGAMENTO F "
                     "ON F.CODIGO = P.COD_FORMA WHERE F.TIPO = 'TR' AND P.COD_VENDA = " + cod),
                  "0");
        EXPECT_EQ(Um("SELECT COALESCE(TRIM(NFCE_PROTOCOLO), '') FROM VENDAS WHERE COD_VEN = " + cod) != "", k.nfce)
            << Avisos();
        if (ComImpressora()) {
            EXPECT_EQ(ecf.EstadoECF(), devices::ecf::TOrviECFEstado::estLivre);
        }
    }
    dm.config.VendaEspelho = false;
    if (ComImpressora()) {
        // The printer's day: three coupons of 62,80 each, no change given.
        EXPECT_EQ(Currency::FromString(NaLeituraX("Venda Líquida:")), C("188,4"));
    }
}

// A delivery sale taken up at the next start: the coupon that holds the fee gets
// it no second time; one that lost it before the fee gets it now.
TEST_P(CartaoComDocumento, TaxaDeEntregaNoCupomRetomadoUmaVez) {
    if (!ComImpressora()) GTEST_SKIP() << "no printer's coupon to take up";
    for (bool naImpressora : {true, false}) {
        SCOPED_TRACE(naImpressora ? "a taxa ja no cupom" : "a taxa ainda fora do cupom");
        for (const char* codigo : {"7896006711117", "7896065880014", "7896006711117"}) tela->EntraCodigo(codigo);
        const std::string cod = std::to_string(Venda().CodVenda);
        Venda().TaxaEntrega = C("5");
        Sql({"UPDATE VENDAS SET TAXA_ENTREGA = 5 WHERE COD_VEN = " + cod});
        if (naImpressora) tela->InsereTaxaEntregaCupom();
        // The program's next start: a fresh sale state and screen.
        Venda() = EstadoVenda{};
        Abre();
        ASSERT_EQ(std::to_string(Venda().CodVenda), cod);
        EXPECT_TRUE(Venda().TaxaNoCupom);
        EXPECT_EQ(Venda().TotalVenda, C("62,8"));
        fv->LimpaNovaVenda = [this](const std::string& n) { tela->LimpaNovaVenda(n); };
        ASSERT_TRUE(fv->Cria());
        fv->Mostra();
        EXPECT_EQ(fv->TotalDaVenda(), C("62,8"));
        ASSERT_EQ(fv->BtnOkClick(), TFimConfirmacao::Fechada) << Avisos();
        EXPECT_EQ(Um("SELECT CAST(TOTAL_VEN * 100 AS INTEGER) FROM VENDAS WHERE COD_VEN = " + cod), "6280");
    }
    EXPECT_EQ(Currency::FromString(NaLeituraX("Venda Líquida:")), C("125,6"));
}

INSTANTIATE_TEST_SUITE_P(Caixas, CartaoComDocumento,
                         ::testing::Values(Configuracao{true, Impressora::Nenhuma}, Configuracao{false, Impressora::Nenhuma},
                                           Configuracao{true, Impressora::Virtual}, Configuracao{false, Impressora::Virtual},
                                           Configuracao{true, Impressora::NaoFiscal},
                                           Configuracao{false, Impressora::NaoFiscal}),
                         Nome);

}  // namespace
}  // namespace pos::checkout
