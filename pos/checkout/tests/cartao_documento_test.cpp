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

#include <devices/tef/testing/simuladortef.h>
#include <devices/tef/tests/tef_teste.h>
#include <fiscal/dfe/fusohorario.h>
#include <fiscal/nfe/tests/schemafolder.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <gtest/gtest.h>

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

struct Configuracao {
    bool tefNoCaixa, impressora;
};

std::string Nome(const ::testing::TestParamInfo<Configuracao>& i) {
    return std::string(i.param.tefNoCaixa ? "ComTEF" : "SemTEF") + (i.param.impressora ? "Impressora" : "SoNFCe");
}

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
        if (GetParam().impressora) {
            impressora.Liga(ecfComponente, pasta.Path());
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
            host->Caixa = [](const std::string&, bool simNao) { return simNao ? tef::mrNo : tef::mrOK; };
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
    tef::teste::TRelogioTeste relogio;
    tef::TOrviTEFD componente;
    std::unique_ptr<tef::testing::TSimuladorTEF> simulador;
    std::unique_ptr<TFechaVenda> fv;
    std::unique_ptr<TTEFHost> host;
    int cancelamentos = 0;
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
        ASSERT_EQ(fv->BtnOkClick(), TFimConfirmacao::Fechada) << Avisos();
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
        if (GetParam().impressora) {
            EXPECT_EQ(ecf.EstadoECF(), devices::ecf::TOrviECFEstado::estLivre) << "the coupon left open";
        }
    }
    EXPECT_EQ(cancelamentos, 0);
    EXPECT_EQ(Um("SELECT COUNT(*) FROM VENDAS WHERE COALESCE(CANCELADA_VEN, 0) <> 0"), "0");
    if (GetParam().impressora) {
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

INSTANTIATE_TEST_SUITE_P(Caixas, CartaoComDocumento,
                         ::testing::Values(Configuracao{true, false}, Configuracao{false, false},
                                           Configuracao{true, true}, Configuracao{false, true}),
                         Nome);

}  // namespace
}  // namespace pos::checkout
