// The integrator between the outside management system and the station: a
// product of its PRODUTOS.TXT sold at the point of sale, and that sale in the
// VENDAS.TXT it writes back.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <thread>

namespace scenario {
namespace {

namespace fs = std::filesystem;

// Takes one product, code 9601, from the outside system's file into the database, through a sale,
// and out again in the export file. A single pointer holds the integrator, then the point of sale,
// then the integrator again, and each is stopped before the next starts. The second step stores
// the sale's code, which the third needs to find its records. EsperaArquivo turns a file's coming
// or going into the sign that an integrator cycle has done its work.
const std::map<std::string, std::string> kAindaNaoIntegradorVendas = {};


// Until the file is gone (taken up by an integrator's cycle) or there.
void EsperaArquivo(const std::string& arquivo, bool existir, const std::string& what) {
    const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(kJanela);
    // Returns at once when the file is already in the wanted state, so a leftover file would
    // satisfy a wait for a new one.
    while (fs::exists(arquivo) != existir) {
        if (std::chrono::steady_clock::now() > fim) throw StepFailure(what + " not seen in 60 s");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// A PRODUTOS.TXT line: the given fields, the others empty, 37 separators.
std::string LinhaProduto(const std::map<int, std::string>& campos) {
    std::string l;
    for (int i = 0; i <= 37; ++i) {
        if (i) l += "|";
        if (auto it = campos.find(i); it != campos.end()) l += it->second;
    }
    return l + "\r\n";
}

TEST_F(ShopDay, IntegradorProdutoVendido) {
    Station& st = *station_;
    std::unique_ptr<Program> p;
    Steps steps(kAindaNaoIntegradorVendas, {&p});
    const std::string pasta = st.Home() + "Integracao/";
    // Twelve digits go in; by the EAN-13 rule their weighted sum is 25 + 3 x 15 = 70, which calls
    // for the check digit 0.
    const std::string codigo = "9601", nome = "SUCO DE UVA INTEGRADO 1L", barras = Ean13("789000009601");
    std::string venda;

    steps.Run("integrador: PRODUTOS.TXT importado", [&] {
        // The file is written and closed before the integrator starts, so no cycle can find it
        // half done. Fields 5, 10 and 12 carry the price, stock and code checked below.
        std::ofstream(pasta + "PRODUTOS.TXT", std::ios::binary)
            << LinhaProduto({{0, "I"}, {2, barras}, {3, nome}, {4, "UN"}, {5, "7,50"}, {10, "20"}, {12, codigo},
                             {20, "18"}, {21, "00"}, {22, "2009.69.00"}});
        p = std::make_unique<Program>(st, "Integrador");
        Espera(*p, "Integrador MVPDV 7\\.12", "the integrator's window");
        EsperaArquivo(pasta + "PRODUTOS.TXT", false, "PRODUTOS.TXT taken up");
        p->Shot("integrador-01-importado");
        Expect(p->Stop(), "the integrator ends on SIGTERM");
        // The demo's earlier sales its cycle may have sent: taken, as the outside system would.
        fs::remove(pasta + "VENDAS.TXT");
        const Rows r = Sql(st, "SELECT TRIM(NOME_PRO), TRIM(CODIGO_BARRA_PRO), VALOR_PRO FROM PRODUTO WHERE COD_PRO = :C",
                           {{"C", codigo}});
        // Comparing with == is exact here because 7.5 has an exact binary form; a price such as
        // 7.90 would need a tolerance.
        Expect(r.size() == 1 && r[0][0] == nome && r[0][1] == barras && Db(r[0][2]) == 7.5,
               "the product in PRODUTO:\n" + ReadFile(st.Home() + "LogIntegrador.txt"));
        Expect(Estoque(st, codigo) == 20, "its stock of 20");
    });
    steps.Run("integrador: o produto vendido no ponto de venda", [&] {
        // The new program is started before the assignment destroys the old object, so without the
        // Stop in the step above both would run at once.
        p = std::make_unique<Program>(st, "MVNFCe");
        const std::string m = Junta(AbreOCaixa(*p));
        Expect(m.find("Deseja abrir o Caixa?") != std::string::npos && m.find("Erro") == std::string::npos,
               "the register opened:\n" + m);
        p->Keys(barras + "{Enter}");
        // The first twelve characters are enough, so a coupon line that cuts the name short still
        // matches.
        Espera(*p, "MemoItens: [\\s\\S]*" + Re(nome.substr(0, 12)), "the imported product on the coupon");
        Espera(*p, "EdtTotalVenda: 7,50", "its price");
        p->Shot("integrador-02-venda");
        p->Keys("{F5}");
        Espera(*p, R"(\| TFrmFechaVenda[^\n]*\[active\])", "the checkout");
        p->Keys("{Enter}");
        Espera(*p, "edtTotVenda: 0,00", "nothing left to pay");
        p->Keys("{F5}");
        // Its messages and the change window answered until the sale screen is back.
        const std::string troco = R"(\| TfrmTroco[^\n]*\[active\])";
        // The comma runs Mensagens first and drops its result; the look for the change window
        // alone decides whether to go round again.
        while (Mensagens(*p, std::string("(") + kVendas + ")|(" + troco + ")", "the sale screen after the checkout", 180000),
               p->Wait(troco, 0)) {
            p->Keys("{Enter}");
            EsperaSumir(*p, troco, "the change window");
        }
        Expect(p->Stop(), "the point of sale ends on SIGTERM");
        const Rows v = Sql(st, "SELECT FIRST 1 V.COD_VEN FROM VENDAS V JOIN ITENS_VENDA I ON I.COD_VEN = V.COD_VEN "
                               "WHERE I.COD_PRO = :C ORDER BY V.COD_VEN DESC", {{"C", codigo}});
        Expect(v.size() == 1, "the sale of the imported product");
        // Kept for the last step, which ages this sale and looks for its code in the export.
        venda = v[0][0];
        Expect(Estoque(st, codigo) == 19, "its stock down to 19");
    });
    steps.Run("integrador: a venda no VENDAS.TXT", [&] {
        // A sale of the last 200 s is left for a later pass: this one is made older, not waited for.
        Excecao(st, "venda-antiga", "UPDATE VENDAS SET DATA_HORA_INS = DATEADD(-300 SECOND TO CURRENT_TIMESTAMP) WHERE COD_VEN = :V",
                {{"V", venda}});
        p = std::make_unique<Program>(st, "Integrador");
        EsperaArquivo(pasta + "VENDAS.TXT", true, "VENDAS.TXT");
        // Stopped before the file is read, so that the integrator is no longer writing to it.
        Expect(p->Stop(), "the integrator ends on SIGTERM");
        const std::string txt = ReadFile(pasta + "VENDAS.TXT");
        fs::copy_file(pasta + "VENDAS.TXT", st.paths().output + "VENDAS.TXT", fs::copy_options::overwrite_existing);
        // The record letter must open a line and the code must end at a bar, so sale 12 is not
        // taken for 123.
        Expect(std::regex_search(txt, std::regex("(^|\\n)V\\|" + venda + "\\|")), "the sale's record:\n" + txt);
        Expect(std::regex_search(txt, std::regex("(^|\\n)I\\|" + venda + "\\|" + codigo + "\\|")), "its item's record:\n" + txt);
        Expect(std::regex_search(txt, std::regex("(^|\\n)F\\|" + venda + "\\|")), "its payment's record:\n" + txt);
        const Rows r = Sql(st, "SELECT STATUS_EXPORTA FROM VENDAS WHERE COD_VEN = :V", {{"V", venda}});
        Expect(r.size() == 1 && r[0][0] == "1", "the sale marked exported");
        const std::string log = ReadFile(st.Home() + "LogIntegrador.txt");
        Expect(log.find("   EXPORTA VENDA: Arquivo salvo em : + " + pasta + "VENDAS.TXT\r\n") != std::string::npos,
               "the export's line in the log:\n" + log);
    });
}

}  // namespace
}  // namespace scenario
