/*
 * Extends the sale fixture into a station that can issue an NFC-e against a simulated tax service
 * and then hand the result to the manager's classes. Set-up points the fiscal component and the
 * shared folder set at the same temporary folders, so what one saves the other can find. A test
 * normally issues a sale, passes its object through Prepara, runs an operation, and then reads the
 * recorded boxes, the VENDAS row or the saved XML. Prompts are answered from fixture fields, so no
 * window is needed.
 */
#pragma once
// A demo station with the tax-service simulator and the accounting
// simulator library: a sale can be issued, then managed.
#include "pos/contabil/entrega.h"
#include "pos/gerenciador/gerenciador.h"
#include "pos/sale/tests/venda_fixture.h"

#include <fiscal/dfe/fusohorario.h>
#include <fiscal/dfe/testing/simuladorsefaz.h>
#include <fiscal/nfe/tests/schemafolder.h>
#include <platform/cert/tests/testpki.h>
#include <common/testing/simulador_contabil.h>
#include <platform/lib/library.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace pos::testing {

// Binary mode keeps line endings as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
inline std::string Ler(const std::string& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using common::testing::SimuladorContabil;

class Gerenciamento : public VendaTeste {
protected:
    void SetUp() override {
        VendaTeste::SetUp();
        schemas = fiscal::nfe::testing::NewestSchemaFolder();
        // The skip leaves SetUp at once, so the simulators stay null and the time zone is not yet
        // read; TearDown still runs.
        if (schemas.empty()) GTEST_SKIP() << "NF-e schema package not found under $MV_SHARED_DATA/schemas/nfe";
        // Kept before the component's time zone is configured below, so that TearDown can put it
        // back for the tests that follow.
        fuso = fiscal::dfe::FusoHorarioConfigurado();
        sim = std::make_unique<fiscal::dfe::testing::SimuladorSefaz>(schemas + "/");
        const auto& pki = platform::cert::testing::TestPki::shared();
        dm.sessao.CnpjEmpNum = "11222333000181";
        dm.sessao.CnpjEmp = "11222333000181";
        pastas.Eventos = pasta.Path() + "eventos/";
        pastas.Inutilizadas = pasta.Path() + "inutilizadas/";
        pastas.Autorizadas = pasta.Path() + "nfce/";
        pastas.EnvioRetorno = pasta.Path() + "EnvioRetorno/";
        for (const std::string& d : {pastas.Eventos, pastas.Inutilizadas, pastas.Autorizadas, pastas.EnvioRetorno})
            std::filesystem::create_directories(d);
        auto& c = nfce.Configuracoes();
        c.ArquivoChaveCrypt = pasta.File("chave.key");
        c.Arquivos().SetPathSchemas(schemas);
        c.Arquivos().SetPathSalvar(pastas.Eventos);
        // These three must match the folders in pastas, which Prepara gives to the object under
        // test; otherwise documents would be saved in one place and looked for in another.
        c.Arquivos().PathNFe = pastas.Autorizadas;
        c.Arquivos().PathEvento = pastas.Eventos;
        c.Arquivos().PathInu = pastas.Inutilizadas;
        c.Arquivos().SalvarEvento = true;
        c.Geral().Salvar = true;
        c.Certificados().SetArquivoPFX(pki.company.p12.string());
        c.Certificados().SetSenha(pki.password);
        c.WebServices().Ambiente = fiscal::dfe::taHomologacao;
        c.WebServices().SetUF("SP");
        c.WebServices().TimeZoneConf = {fiscal::dfe::tzPCN, ""};
        c.WebServices().SetTimeOut(3000);
        c.Geral().SetIdCSC("1");
        c.Geral().SetCSC("CSCTESTE0123456789");
        c.Geral().SetModeloDF(fiscal::nfe::moNFCe);
        // The certificates come from a test PKI, so its CA has to be made known to the component.
        nfce.SSL().SetArquivoCA(pki.caCert.string());
        c.WebServices().Params = sim->TabelaServicos();
        nfce.CarregarIniServicos(false);
        // Waits return at once, so retries do not slow the tests.
        nfce.Pausar = [](unsigned) {};
        dm.config.ResponsavelTecnico = {true, "11222333000181", "SUPORTE", "suporte@example.com.br", "(11) 3333-4444"};
        fiscal->PastaEnvioRetorno = pastas.EnvioRetorno;
        fiscal->ImprimirDANFCe = [](const fiscal::nfe::NotaFiscal&) {};
        contabil = std::make_unique<SimuladorContabil>();
        contabil->Define("PASTA", pasta.Path());
    }
    void TearDown() override {
        // An empty schemas means SetUp skipped before fuso was read; restoring it then would set a
        // value never taken from the configuration.
        if (!schemas.empty()) fiscal::dfe::ConfigurarFusoHorario(fuso);
        VendaTeste::TearDown();
    }
    // A sale of three items, issued and authorised.
    int VendaAutorizada() {
        // Starts from a blank state, so a test can issue several sales in turn.
        Venda() = EstadoVenda{};
        Abre();
        for (const char* codigo : {"7896006711117", "7896065880014"}) tela->EntraCodigo(codigo);
        EstadoVenda& v = Venda();
        // The single payment equals the sale's total, so there is neither a balance nor change.
        v.PagamentosEfetuados.push_back({1, 0, 0, v.TotalVenda, "01", "DINHEIRO", "N", 1, "", ""});
        fiscal->AtualizaTotalVenda(v.CodVenda, "", "", Currency(), v.TotalVenda);
        const int venda = v.CodVenda;
        // EXPECT, because ASSERT cannot be used in a function that returns a value: a failed issue
        // is reported with the notices and the sale's code is still returned.
        EXPECT_TRUE(fiscal->EmiteNFCe(true, venda, false, nullptr, false)) << Avisos();
        return venda;
    }
    // The company's accounting settings and ATIVAONVIO.
    void Contabil(const std::string& tipo, const std::string& ativa) {
        // The type goes to the settings file and the switch to the database, so a test can vary
        // one without the other.
        Escreve(pasta.File("QUORVELA_01.ini"), "[GERAL]\r\nTIPO=" + tipo + "\r\n[DRAVELIN]\r\nTOKEN=TOKEN-A\r\n");
        Sql({"UPDATE PARAMETROS SET ATIVAONVIO = '" + ativa + "' WHERE COD_EMP = 1"});
    }
    // `simples`: the component as the test set it (else the program's own set-up runs).
    template <class T> void Prepara(T& g, bool simples = true) {
        if (simples) g.Configura = [] {};
        // The folders are copied, so a later change to the fixture's pastas does not reach an
        // object already prepared.
        g.pastas = pastas;
        g.Pausa = [](unsigned) {};
        g.Mensagem = [this](const std::string& t, const std::string& titulo, const std::string&) {
            caixas.push_back(titulo.empty() ? t : titulo + ": " + t);
        };
        // Classes without a Confirma member can use this template too: the branch is then
        // discarded at compile time. A class that has Confirma must also have PedeTexto.
        if constexpr (requires { g.Confirma; }) {
            // The operator says yes and keeps the justification offered, unless a test scripts it.
            g.Confirma = [this](const std::string& t, const std::string& titulo) {
                caixas.push_back(titulo + ": " + t);
                // Read when the question is asked, so a test may change confirma after Prepara.
                return confirma;
            };
            g.PedeTexto = [this](const std::string& titulo, const std::string& rotulo, std::string& valor) {
                // Recorded before any answer replaces it, so caixas shows the text that was
                // offered.
                caixas.push_back(titulo + ": " + rotulo + ": " + valor);
                if (respostas.empty()) return true;
                // Copied before the erase, which would invalidate a reference. Each prompt uses up
                // one entry, a cancelled one too: with {nullopt, "X"} the first prompt is
                // cancelled, the second returns X and the third accepts the text offered.
                const auto r = respostas.front();
                respostas.erase(respostas.begin());
                if (!r) return false;
                valor = *r;
                return true;
            };
        }
    }
    // Boxes come first in the order shown, then the notices, so the text does not tell how the two
    // were interleaved.
    std::string Caixas() {
        std::string r;
        for (const auto& c : caixas) r += c + "\n";
        return r + Avisos();
    }
    // The column text is pasted into the SELECT, so an SQL expression over the sale's row works as
    // well as a plain name.
    std::string V(const std::string& coluna, int venda) {
        return Um("SELECT " + coluna + " FROM VENDAS WHERE COD_VEN = " + std::to_string(venda));
    }
    // xmllint against a schema of the package; "" when valid.
    std::string Xsd(const std::string& xsd, const std::string& arquivo) {
        const std::string saida = pasta.File("xmllint.txt");
        const std::string cmd = "xmllint --noout --schema '" + schemas + "/" + xsd + "' '" + arquivo + "' 2>'" + saida + "'";
        // If xmllint cannot be started the exit status is not zero either, and the shell's message
        // is returned instead of a false "valid".
        return std::system(cmd.c_str()) == 0 ? "" : Ler(saida);
    }

    std::string schemas;
    fiscal::dfe::TTimeZoneConf fuso;
    std::unique_ptr<fiscal::dfe::testing::SimuladorSefaz> sim;
    std::unique_ptr<SimuladorContabil> contabil;
    PastasNFCe pastas;
    std::vector<std::string> caixas;
    bool confirma = true;
    // The texts typed in turn at the justification prompt (nullopt: Cancelar).
    std::vector<std::optional<std::string>> respostas;
};

}  // namespace pos::testing
