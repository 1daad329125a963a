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

#include <platform/db/database.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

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
