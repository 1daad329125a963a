// A shop's first day in the back office, on the station scripts/demo makes
// (MvDemoStation's database and INI files) with the tax-service simulator the
// demo starts beside it: sign in and choose the company, create a product and
// find it again by name, enter a purchase of it from a supplier, issue the
// NF-e of an exit, and see stock and prices change. Each step runs the
// services the forms call, with the objects the program's start-up makes.
#include <backoffice/dm.h>
#include <backoffice/menu_registry.h>
#include <backoffice/nfe_setup.h>
#include <backoffice/products/consulta_produto.h>
#include <backoffice/products/produto_regras.h>
#include <backoffice/purchases/nota_nfe.h>
#include <backoffice/purchases/notas_fiscais.h>
#include <backoffice/purchases/outros_movimentos.h>
#include <backoffice/session.h>
#include <backoffice/stock/prices/price_change.h>
#include <backoffice/stock/prices/price_list.h>

#include <common/register_forms.h>
#include <db/demo_station.h>
#include <fiscal/nfe/tests/schemafolder.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/ui/testing/uitest.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace backoffice::testing {
struct Compra {
    int codEnt = 0, local = 0, cfop = 0;
};
// In dia_loja_compra.cpp: the purchase entry's header and one item, as the form saves them.
Compra CompraDoFornecedor(platform::db::Database& banco, int codPro, int quant, platform::sys::Currency unit);
}  // namespace backoffice::testing

namespace {

namespace fs = std::filesystem;
namespace bp = backoffice::purchases;
namespace pr = backoffice::products;
using platform::sys::Currency;

Currency C(const char* s) { return Currency::FromString(s); }

class DiaDaLoja : public platform::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ::setenv("MV_HOME", home_.Path().c_str(), 1);
        ::setenv("MV_DATA", data_.Path().c_str(), 1);
        ::setenv("MV_SECRETS_KEY", (data_.Path() + "segredos.key").c_str(), 1);
        station_ = db::PrepareDemoStation(home_.Path(), data_.Path());
        // What RunMirvanel makes before the login.
        backoffice::RegistraFormsBackoffice();
        dm_ = std::make_unique<backoffice::TDM>();
        backoffice::SetDM(dm_.get());
        fiscal_ = std::make_unique<backoffice::TDMFiscal>(*dm_);
        backoffice::SetDMFiscal(fiscal_.get());
        common::DefineVerificaAcesso([this](std::string_view f, std::string_view t) { return dm_->Acesso(f, t); });
    }
    void TearDown() override {
        common::DefineVerificaAcesso({});
        backoffice::SetDMFiscal(nullptr);
        fiscal_.reset();
        backoffice::SetDM(nullptr);
        dm_.reset();
        if (simulador_ > 0) {
            ::kill(simulador_, SIGTERM);
            int st = 0;
            ::waitpid(simulador_, &st, 0);
        }
        for (const char* v : {"MV_HOME", "MV_DATA", "MV_SECRETS_KEY"}) ::unsetenv(v);
        UiTest::TearDown();
    }
    // The simulator as scripts/demo starts it; false without the schema package.
    bool IniciaSimulador() {
        const std::string schemas = fiscal::nfe::testing::NewestSchemaFolder();
        if (schemas.empty()) return false;
        const std::string exe = MV_SIMULADOR_SEFAZ_EXE, home = home_.Path();
        const std::string log = home + "simulador.log";
        posix_spawn_file_actions_t acoes;
        posix_spawn_file_actions_init(&acoes);
        posix_spawn_file_actions_addopen(&acoes, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&acoes, 1, 2);
        std::vector<std::string> args = {exe, "--home", home, "--schemas", schemas};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int rc = posix_spawn(&simulador_, exe.c_str(), &acoes, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&acoes);
        if (rc != 0) {
            simulador_ = 0;
            ADD_FAILURE() << "the simulator did not start";
            return false;
        }
        for (int i = 0; i < 200 && !fs::exists(home + "NFeConfig.ini"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(fs::exists(home + "NFeConfig.ini")) << "the simulator wrote no NFeConfig.ini; see " << log;
        return fs::exists(home + "NFeConfig.ini");
    }
    std::string Um(const std::string& sql) {
        auto& t = dm_->IBDatabase().DefaultTransaction();
        if (t.InTransaction()) t.Commit();
        platform::db::Query q(dm_->IBDatabase());
        q.SetSQL(sql);
        q.Open();
        std::string v = q.Eof() ? "<none>" : (q.Fields(0).IsNull() ? "<null>" : q.Fields(0).AsString());
        q.Close();
        t.Commit();
        return v;
    }
    std::string Estoque(int codPro) {
        return Um("SELECT SUM(ESTOQUE) FROM ESTOQUE WHERE COD_EMP = 1 AND COD_PRO = " + std::to_string(codPro));
    }
    // The values the product register's fields hold for a new product once
    // the user typed name, prices and the codes the demo's registers offer.
    pr::Valores NovoProduto() {
        pr::Valores v;
        v["NOME_PRO"] = v["DESC_CUPOM"] = "CAFE TORRADO E MOIDO 500G";
        v["VALOR_PRO"] = "18,90";
        v["PRECO_CUSTO"] = "11,00";
        v["CODIGO_BARRA_PRO"] = "7891234567895";
        v["COD_SEC"] = v["COD_LAB"] = v["CODIGO_SETOR_ESTOQUE"] = "1";
        v["CODIGO_UNIDADE_ENTRADA"] = v["CODIGO_UNIDADE_SAIDA"] = "1";
        v["QUANT_UNIDADE_ENTRADA"] = "1";
        v["ICMS_CONT_EST"] = v["ICMS_CF_EST"] = v["ICMS_CONT_FORA"] = v["ICMS_CF_FORA"] =
            Um("SELECT PADROES_ICMS_D FROM PARAMETROS WHERE COD_EMP = 1");
        v["CFOP_VENDAS_CONT_EST"] = v["CFOP_VENDAS_CF_EST"] = Um("SELECT PADROES_CFOP_D FROM PARAMETROS WHERE COD_EMP = 1");
        v["CFOP_VENDAS_CONT_FORA"] = v["CFOP_VENDAS_CF_FORA"] =
            Um("SELECT PADROES_CFOP_F FROM PARAMETROS WHERE COD_EMP = 1");
        v["CST_CONT_EST"] = v["CST_CF_EST"] = v["CST_CONT_FORA"] = v["CST_CF_FORA"] = "000";
        v["CSOSN"] = "102";
        v["ORIG"] = "0";
        v["COD_NCM"] = "09012100";
        v["ATIVO_PRO"] = v["CONTROLA_ESTOQUE_PRO"] = "S";
        v["PRODUTO_PESADO_PRO"] = "N";
        v["DATA_VALIDADE"] = "  /  /    ";
        return v;
    }

    platform::sys::TempFolder home_{"mvdiahome"}, data_{"mvdiadata"};
    db::DemoStation station_;
    std::unique_ptr<backoffice::TDM> dm_;
    std::unique_ptr<backoffice::TDMFiscal> fiscal_;
    pid_t simulador_ = 0;
};

TEST_F(DiaDaLoja, ProdutoCompraNotaEstoqueEPrecos) {
    const bool comSimulador = IniciaSimulador();

    // Sign in and choose the company.
    dm_->LeConfiguracaoEConecta();
    ASSERT_EQ(backoffice::Entrar(*dm_, "ADM", db::kDemoAdminPassword), backoffice::ResultadoLogin::Ok);
    const auto empresas = backoffice::EmpresasDoUsuario(*dm_);
    ASSERT_EQ(empresas.size(), 1u);
    EXPECT_EQ(empresas[0].razao, "MERCADO DEMONSTRAÇÃO LTDA");
    EXPECT_EQ(backoffice::EscolheEmpresa(*dm_, empresas[0]), "");
    ASSERT_EQ(dm_->sessao.CodEmp, 1);
    dm_->AposLogin();
    ASSERT_TRUE(fiscal_->ConfiguraNFe()) << "step: company choice";
    auto& banco = dm_->IBDatabase();

    // The demo products are found, and a new one is found again by its name.
    {
        platform::db::Query q(banco);
        ASSERT_TRUE(pr::AbreConsProd(q, pr::MontaConsProd({pr::Nome, "", "", 0, pr::Ativos}, 1)));
        int n = 0;
        for (; !q.Eof(); q.Next()) ++n;
        q.Close();
        EXPECT_EQ(n, 4) << "step: product lookup of the demo products";
    }
    auto v = NovoProduto();
    const auto gravado = pr::GravacaoProduto(banco, 1).Gravar(true, v, [](const std::string&) { return true; });
    ASSERT_TRUE(gravado.ok) << "step: product save: " << gravado.mensagem;
    const int codPro = gravado.codigo;
    {
        platform::db::Query q(banco);
        ASSERT_TRUE(pr::AbreConsProd(q, pr::MontaConsProd({pr::Nome, "CAFE TORRADO", "", 0, pr::Ativos}, 1)));
        ASSERT_FALSE(q.Eof()) << "step: the new product found again by name";
        EXPECT_EQ(q.FieldByName("COD_PRO").AsInteger(), codPro);
        EXPECT_EQ(q.FieldByName("NOME_SEC").AsString(), "MERCEARIA");
        EXPECT_EQ(q.FieldByName("SETOR_ESTOQUE").AsString(), "LOJA");
        q.Close();
    }
    EXPECT_EQ(Estoque(codPro), "<null>");

    // A purchase of 24 from the first supplier, with the entry type "COMPRA PARA REVENDA".
    const auto compra = backoffice::testing::CompraDoFornecedor(banco, codPro, 24, C("11"));
    EXPECT_EQ(compra.local, 1);
    EXPECT_EQ(compra.cfop, 1102);
    EXPECT_EQ(Estoque(codPro), "24") << "step: stock after the purchase";

    // A new sale price through the price change; the price list shows it.
    backoffice::stock::prices::TAltPrecoModel preco;
    preco.Custo = C("11");
    preco.Preco = {C("19,90"), {}, {}};
    preco.Abrir();
    EXPECT_FALSE(preco.Gravar(banco, codPro).has_value()) << "step: price change";
    const auto lista = backoffice::stock::prices::ListaPrecos(
        banco, {backoffice::stock::prices::crCodInterno, std::to_string(codPro), "", "", backoffice::stock::prices::faTodos},
        1, platform::sys::Date());
    ASSERT_EQ(lista.Linhas.size(), 1u) << "step: price list";
    EXPECT_EQ(lista.Linhas[0].VALOR, C("19,90"));
    EXPECT_EQ(lista.Linhas[0].ESTOQUE, C("24"));

    // An exit of 3 to the company customer, its invoice and NF-e.
    const int codOutra = bp::GravaCabecalhoOutro(
        banco, {bp::OrigemNota::OutraSaida, 0, 1, platform::sys::Date(), "2", "3"});
    const auto tipo = bp::LeTipoOutro(banco, bp::OrigemNota::OutraSaida, 3, true);
    ASSERT_TRUE(tipo.has_value()) << "step: exit type";
    const auto produto = bp::LeProdutoOutro(banco, std::to_string(codPro), *tipo, true);
    ASSERT_TRUE(produto.has_value()) << "step: exit product";
    bp::LinhaOutraSaida linha;
    linha.codOutra = codOutra;
    linha.codPro = codPro;
    linha.codEmp = 1;
    linha.local = tipo->local;
    linha.quant = C("3");
    linha.valor = produto->valor;
    linha.cfop = tipo->cfopTributado;
    linha.codGrp = produto->codGrp;
    linha.cst = produto->cst;
    linha.aliqIcms = C("18");
    bp::IncluiItemOutraSaida(banco, linha);
    EXPECT_EQ(Estoque(codPro), "21") << "step: stock after the exit";
    const Currency total = bp::FinalizaOutroMovimento(banco, bp::OrigemNota::OutraSaida, codOutra);
    EXPECT_EQ(total, C("59,70"));
    bp::DadosMovimento d;
    d.origem = bp::OrigemNota::OutraSaida;
    d.codEmp = 1;
    d.codParte = 2;
    d.codMovimento = codOutra;
    d.emissao = d.saida = platform::sys::Date();
    d.totalMovimento = total;
    d.tipoEmp = dm_->sessao.TipoEmp;
    d.caixa = 1;
    d.codTpv = 1;
    d.codTransp = "1";
    d.itens = bp::ItensOutroMovimento(banco, bp::OrigemNota::OutraSaida, codOutra);
    const bp::NotaGerada nota = bp::GeraNotaMovimento(banco, d);
    ASSERT_GT(nota.codNf, 0) << "step: invoice of the exit";
    EXPECT_EQ(nota.modelo, "55");
    if (!comSimulador) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";

    std::vector<std::string> mensagens;
    bp::AmbienteNFe amb;
    amb.mensagem = [&](const std::string& m) { mensagens.push_back(m); };
    amb.justificativa = [] { return std::string(); };
    amb.imprime = [](fiscal::nfe::TOrviNFe&) {};
    bp::EmiteNFe(*dm_, *fiscal_, nota.codNf, amb);
    const std::string cod = std::to_string(nota.codNf);
    EXPECT_EQ(Um("SELECT CHAR_LENGTH(TRIM(CHAVE_ACESSO_NFE)) FROM NOTA_FISCAL WHERE COD_NF = " + cod), "44")
        << "step: NF-e authorised; messages: " << (mensagens.empty() ? "" : mensagens.back());
    EXPECT_NE(Um("SELECT PROTOCOLO_NFE FROM NOTA_FISCAL WHERE COD_NF = " + cod), "<null>");
}

}  // namespace
