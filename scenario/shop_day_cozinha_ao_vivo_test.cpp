// The point of sale and the kitchen monitor at once on a demo station with its
// Firebird server, as scripts/demo runs them, with the demo's own settings: an
// order closed at a table shows on the monitor, which prints its ticket, while
// both programs stay open.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoCozinhaAoVivo = {};

TEST_F(ShopDayServidor, CozinhaAoVivo) {
    Station& st = *station_;
    Steps steps(kAindaNaoCozinhaAoVivo);
    std::unique_ptr<Program> coz;
    steps.SetContext([&] {
        std::string s;
        for (auto* p : {pdv.get(), coz.get()})
            if (p) s += (p->Running() ? p->Text() : p->Ending()) + "\n";
        return s.empty() ? std::string("(not started)") : s;
    });
    // The product the demo prints in the kitchen (the day's table product).
    const Rows produto = Sql(st, "SELECT COD_PRO, TRIM(NOME_PRO) FROM PRODUTO WHERE COD_PRO = 2702");
    ASSERT_EQ(produto.size(), 1u) << "the demo's product 2702";
    const std::string codigo = produto[0][0], nome = produto[0][1];
    // The demo's print places are served by monitors, as shipped: the point of sale leaves
    // the lines to them (a line it printed at any place would count as delivered).
    const Rows locais = Sql(st, "SELECT LIST(COD || '=' || TRIM(UTILIZA_MONITOR)) FROM REST_LOCAIS_IMP WHERE COD_EMP = 1");
    ASSERT_EQ(locais.size(), 1u);
    EXPECT_EQ(locais[0][0], "1=SIM,2=SIM") << "the demo's print places";

    steps.Run("ao vivo: os dois programas na mesma base", [&] {
        pdv = std::make_unique<Program>(st, "MVNFCe");
        coz = std::make_unique<Program>(st, "MVVuzuDedovuv");
        Espera(*pdv, R"(\| TFrmSenha [^\n]*\[active\])", "the sign-in window");
        pdv->Keys("ADM{Enter}1234{Enter}");
        Espera(*pdv, R"(\| TFrmPadraoPafECf[^\n]*\n[\s\S]*: ADM\n)", "the main window with the user");
        Espera(*coz, "Descrição Produto", "the kitchen's order grid");
        Expect(coz->Running() && pdv->Running(), "both running");
        // And a query beside them, through the same server.
        const Rows n = Sql(st, "SELECT COUNT(*) FROM COZINHA");
        Expect(n.size() == 1 && n[0][0] == "0", "no kitchen order yet");
    });
    std::string conta;
    steps.Run("ao vivo: pedido da mesa 1 fechado com F4", [&] {
        RespondeAberturaDoCaixa(*pdv, "Nao", 3000);
        PeloMenuMovimentos(*pdv, "Atendimento Mesas", R"(\| TFrmMesas[^\n]*\[active\])", "the table screen");
        pdv->Click("EdtMesa");
        pdv->Keys("1{Enter}");
        const std::string m = Junta(Mensagens(*pdv, R"(EdtCodigo: \d+)", "the table's account"));
        Expect(m.find("Iniciar o Atendimento da Mesa?") != std::string::npos, "the question to open table 1:\n" + m);
        std::smatch c;
        const std::string tela = pdv->Text();
        if (std::regex_search(tela, c, std::regex(R"(EdtCodigo: (\d+))"))) conta = c[1];
        pdv->Click("EdtCodPro");
        pdv->Keys(codigo + "{Enter}");
        Espera(*pdv, "EdtNomePro: " + Re(nome), "the product's name");
        pdv->Keys("{Enter}");
        Espera(*pdv, R"(EdtTotal: [1-9][\d.]*,\d\d)", "the account's total");
        pdv->Keys("{F4}");
        const std::string erros = Junta(Mensagens(*pdv, R"(EdtCodigo:\s*(\[focus\])?\n)", "the screen cleared by F4"));
        Expect(erros.empty(), "the order closed without a message:\n" + erros);
    });
    steps.Run("ao vivo: o pedido aparece no monitor e o seu ticket sai", [&] {
        const Rows linhas = Sql(st,
                                "SELECT C.COD_PRO, C.PEDIDO_FECHADO, C.HORA_ENTREGUE, C.IMPRESSO, "
                                "(SELECT LIST(R.COD_LOCAL) FROM PRODUTO_REST_IMP R WHERE R.COD_PRO = C.COD_PRO) "
                                "FROM COZINHA C WHERE C.CODIGO = :C",
                                {{"C", conta}});
        std::string visto;
        for (const auto& l : linhas) visto += l[0] + " fechado=" + l[1] + " entregue=" + l[2] + " impresso=" + l[3] + " locais=" + l[4] + "\n";
        Expect(!linhas.empty(), "the order's kitchen line in the database (account " + conta + ")");
        Espera(*coz, Re(nome), "the order's product on the kitchen's grid (lines: " + visto + ")");
        // The monitor's own ticket (the station previews it: VISUALIZAR=S).
        Espera(*coz, R"(window Pedido \|)", "the kitchen's ticket");
        pdv->Shot("ao-vivo-pdv");
        coz->Shot("ao-vivo-cozinha");
        const Rows r = Sql(st, "SELECT COUNT(*) FROM COZINHA WHERE CODIGO = :C AND IMPRESSO = 'S'", {{"C", conta}});
        Expect(r.size() == 1 && r[0][0] != "0", "the order's line marked printed");
        Expect(pdv->Running(), "the point of sale still running beside the monitor");
    });
    steps.Run("ao vivo: os dois fecham", [&] {
        Expect(coz->Stop(), "the monitor ended on SIGTERM");
        Expect(pdv->Stop(), "the point of sale ended on SIGTERM");
    });
}

}  // namespace
}  // namespace scenario
