#pragma once
// One register selling in a process of its own (the sale state is per
// process) on a server database, through the sale screen and checkout, with
// the NFC-e against a tax-service simulator of its own when `schemas` names
// the package: the child side of the tests and benchmarks of several
// registers at once. Starts selling once the file `vai` appears beside its
// folder; writes "messages notClosed slowestSeconds" to resultado.txt.
#include "pos/checkout/fechamento.h"
#include "pos/checkout/tests/nfce_simulador.h"
#include "pos/sale/vendas_caixa.h"

#include <db/testing/temp_database.h>
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/testing/firebird_server.h>
#include <platform/db/transaction.h>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace pos::checkout::testing {

inline std::string Ambiente(const char* nome) {
    const char* v = std::getenv(nome);
    return v ? v : "";
}

// The settings of a child in the environment (set by the parent before exec).
inline void PassaAoFilho(const std::string& pasta, int empresa, int caixa, const platform::db::ConnectionSettings& s,
                         const std::string& schemas, int vendas) {
    ::setenv("MV_TESTE_CAIXA_PASTA", pasta.c_str(), 1);
    ::setenv("MV_TESTE_EMPRESA", std::to_string(empresa).c_str(), 1);
    ::setenv("MV_TESTE_CAIXA", std::to_string(caixa).c_str(), 1);
    ::setenv("MV_TESTE_BANCO", s.database.c_str(), 1);
    ::setenv("MV_TESTE_USUARIO", s.user.c_str(), 1);
    ::setenv("MV_TESTE_SENHA", s.password.c_str(), 1);
    ::setenv("MV_TESTE_SCHEMAS", schemas.c_str(), 1);
    ::setenv("MV_TESTE_VENDAS", std::to_string(vendas).c_str(), 1);
}

// The parent's side.
//
// Stock kept, and the NFC-e issued (else the mirror sale) on every register: a named
// exception to driving the programs, as these are the station configurator's settings
// of the tills under test, set here before their processes start.
inline void CaixasComEstoqueENFCe(platform::db::Database& base, bool nfce) {
    platform::db::TransactionScope scope(base.DefaultTransaction());
    platform::db::Query q(base);
    for (const std::string& sql : {std::string("UPDATE PRODUTO SET CONTROLA_ESTOQUE_PRO = 'S'"),
                                   std::string("UPDATE CAIXA SET TP_EMISSAO = ") + (nfce ? "1" : "2")}) {
        q.SetSQL(sql);
        q.ExecSQL();
    }
    scope.Commit();
}

// The test database copied onto `server` as `arquivo` (closed first): the settings that reach it there.
inline platform::db::ConnectionSettings NoServidor(db::testing::TempDatabase& tdb,
                                                   platform::db::testing::FirebirdServer& server,
                                                   const std::string& arquivo) {
    tdb.Db().Close();
    std::filesystem::copy_file(tdb.Path(), server.DataDir() / arquivo);
    platform::db::ConnectionSettings s;
    s.database = server.DatabaseName(arquivo);
    s.user = server.User();
    s.password = server.Password();
    return s;
}

// Register 1 of each company in `empresas` selling `vendas` sales at once, each in a
// process of its own running `filtro` of this test program, in "empresa<N>/" under
// `pasta`; they start together (the file `vai`) and every one must end well.
inline void VendemAoMesmoTempo(const std::string& pasta, const std::vector<int>& empresas,
                               const platform::db::ConnectionSettings& s, const std::string& schemas, int vendas,
                               const char* programa, const std::string& filtro) {
    std::vector<pid_t> filhos;
    for (int empresa : empresas) {
        const std::string p = pasta + "empresa" + std::to_string(empresa) + "/";
        std::filesystem::create_directories(p);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            PassaAoFilho(p, empresa, 1, s, schemas, vendas);
            const std::string gtest = "--gtest_filter=" + filtro;
            ::execl("/proc/self/exe", programa, gtest.c_str(), nullptr);
            ::_exit(127);
        }
        filhos.push_back(pid);
    }
    std::ofstream(pasta + "vai") << "";
    for (pid_t pid : filhos) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

// The child's side, from the environment PassaAoFilho set.
inline void VendeNoCaixaDoAmbiente() {
    const std::string pasta = Ambiente("MV_TESTE_CAIXA_PASTA");
    const int empresa = std::stoi(Ambiente("MV_TESTE_EMPRESA"));
    const int caixa = std::stoi(Ambiente("MV_TESTE_CAIXA"));
    const int vendas = std::stoi(Ambiente("MV_TESTE_VENDAS"));
    std::ofstream(pasta + "PafEcf.ini") << "[ConfiguracaoLocal]\nEmpresa=" << empresa << "\nCaixa=" << caixa << "\n";
    TDM dm;
    dm.Pasta = pasta;
    dm.config = CarregaConfiguracao(pasta);
    dm.config.PastaPAF = pasta + "paf/";
    std::ofstream avisos(pasta + "avisos.txt");
    int erros = 0;
    dm.Aviso = [&](const std::string& t, const std::string&, const std::string&) {
        ++erros;
        avisos << t << "\n";
    };
    dm.Pergunta = [](const std::string&, const std::string&) { return false; };
    platform::db::ConnectionSettings s;
    s.database = Ambiente("MV_TESTE_BANCO");
    s.user = Ambiente("MV_TESTE_USUARIO");
    s.password = Ambiente("MV_TESTE_SENHA");
    dm.Conecta(s);
    dm.sessao.CodEmp = empresa;
    dm.sessao.CodCaixa = caixa;
    dm.sessao.CodUsu = 1;
    dm.sessao.NomeUsu = "ADM";
    dm.sessao.ModeloECF = 99;
    devices::ecf::TOrviECF componente;
    TFiscalECF ecf{dm, componente};
    fiscal::nfe::TOrviNFe nfce;
    TProcedimentosFiscais fiscal(dm, ecf, nfce);
    std::unique_ptr<fiscal::dfe::testing::SimuladorSefaz> sim;
    const std::string schemas = Ambiente("MV_TESTE_SCHEMAS");
    if (!schemas.empty()) {
        dm.config.VendaEspelho = false;
        sim = std::make_unique<fiscal::dfe::testing::SimuladorSefaz>(schemas + "/");
        ConfiguraSimulador(nfce, pasta, schemas, *sim);
        dm.config.ResponsavelTecnico = {true, "11222333000181", "SUPORTE", "suporte@example.com.br", "1133334444"};
        fiscal.PastaEnvioRetorno = pasta + "EnvioRetorno/";
    }
    Venda() = EstadoVenda{};
    TVendasCaixa tela(dm, ecf, fiscal);
    tela.Mensagem = [&](const std::string& m) {
        ++erros;
        avisos << m << "\n";
    };
    tela.QuantidadePreco = [](TVendasCaixa::TipoPQ, Currency&, Currency&) { return true; };
    tela.LiberaVenda = [](int) { return false; };
    tela.Inicia();
    while (!std::filesystem::exists(pasta + "../vai")) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    int naoFechadas = 0;
    double maisLenta = 0;
    for (int i = 0; i < vendas; ++i) {
        const auto inicio = std::chrono::steady_clock::now();
        // The screen shown again for each sale looks up this register's open sale each time.
        if (i > 0) tela.Inicia();
        for (const char* codigo : {"7896006711117", "7896065880014", "7896006711117"}) tela.EntraCodigo(codigo);
        TFechaVenda c(dm, ecf, fiscal);
        c.LimpaNovaVenda = [&](const std::string& nro) { tela.LimpaNovaVenda(nro); };
        c.Cria();
        c.Mostra();
        if (c.BtnOkClick() != TFimConfirmacao::Fechada) ++naoFechadas;
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        if (s > maisLenta) maisLenta = s;
    }
    std::ofstream(pasta + "resultado.txt") << erros << " " << naoFechadas << " " << maisLenta;
}

}  // namespace pos::checkout::testing
