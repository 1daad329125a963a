// The integrator on a fresh demo station, started as scripts/demo starts it.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoIntegrador = {};

// ---- Integrador: a payment plan comes in from FORMAS.TXT, customers from CLIENTES.TXT ----
TEST_F(ShopDay, Integrador) {
    Station& st = *station_;
    std::unique_ptr<Program> integ;
    Steps steps(kAindaNaoIntegrador, {&integ});
    const std::string formas = st.Home() + "Integracao/FORMAS.TXT";
    const std::string clientes = st.Home() + "Integracao/CLIENTES.TXT";
    // A customer of the outside system, and one whose code no register can hold.
    const auto cliente = [](const std::string& cod, const std::string& nome) {
        return "I||" + cod + "||||" + nome + "|Rua das Flores, 10|12345678901|MG123|Centro|30110012|Contagem|MG|"
               "(31)3333-4444||0|0|500|1|30|\r\n";
    };
    steps.Run("integrador: a janela", [&] {
        std::ofstream(formas, std::ios::binary) << "77|PLANO DO INTEGRADOR|1|20|3|30|30|\r\n";
        std::ofstream(clientes, std::ios::binary) << cliente("-5", "CODIGO NEGATIVO") << cliente("9077", "CLIENTE DO INTEGRADOR");
        integ = std::make_unique<Program>(st, "Integrador");
        Espera(*integ, "Integrador MVPDV 7\\.12", "the integrator's window");
        integ->Shot("integrador-01");
    });
    steps.Run("integrador: FORMAS.TXT importado", [&] {
        const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while ((std::filesystem::exists(formas) || std::filesystem::exists(clientes)) &&
               std::chrono::steady_clock::now() < fim)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Expect(!std::filesystem::exists(formas), "FORMAS.TXT taken up by a cycle");
        Expect(!std::filesystem::exists(clientes), "CLIENTES.TXT taken up by a cycle");
        Expect(integ->Stop(), "the integrator ends on SIGTERM");
        const std::string como = integ->Ending();
        Expect(como.find("exited with status 0") != std::string::npos, "the integrator's end:\n" + como);
        const Rows r = Sql(st, "SELECT NOME_TPV, QTDPARCELAS_TPV FROM TIPO_VENDA WHERE COD_TPV = 77");
        Expect(r.size() == 1 && r[0][0] == "PLANO DO INTEGRADOR" && r[0][1] == "3", "the plan in TIPO_VENDA");
        const std::string log = ReadFile(st.Home() + "LogIntegrador.txt");
        Expect(log.find("  ->  Importa\xE7\xE3o de FORMAS Concluida! ") != std::string::npos, "the log:\n" + log);
        // The customer -5 named in the log and left out; the file's other customer in.
        Expect(Sql(st, "SELECT COD_CLI FROM CLIENTE WHERE COD_CLI < 1 OR COD_CLI = 9077").size() == 1 &&
                   Sql(st, "SELECT NOME_CLI FROM CLIENTE WHERE COD_CLI = 9077")[0][0] == "CLIENTE DO INTEGRADOR",
               "only customer 9077 in CLIENTE");
        Expect(log.find("  M: C\xF3" "digo -5 n\xE3o serve de chave do cadastro") != std::string::npos,
               "the customer -5 named in the log:\n" + log);
    });
}

}  // namespace
}  // namespace scenario
