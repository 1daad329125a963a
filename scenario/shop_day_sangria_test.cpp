// A withdrawal and the sales consult on a fresh demo station, through the
// real point of sale: one sale in cash, the withdrawal from the readings
// menu refusing one cent above the cash in the drawer and taking all of it,
// recorded once; then the sales consult opened from the consults menu, which
// keeps its search kind in dovuzazodav.ini when closed.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace scenario {
namespace {

const std::map<std::string, std::string> kAindaNaoSangria = {};

const char* kSangria = R"(^window [^\n]*\| TFrmEntradaValores[^\n]*\[active\])";
const char* kConsulta = R"(^window [^\n]*\| TFrmConsVendas[^\n]*\[active\])";

TEST_F(ShopDay, SangriaDoCaixaEConsultaDeVendas) {
    Station& st = *station_;
    Steps steps(kAindaNaoSangria, {&pdv});
    double total = 0;

    steps.Run("sangria: o caixa aberto e uma venda em dinheiro", [&] {
        AbreOCaixa(st, pdv);
        VendeEmDinheiro(*pdv, kAgua);
        pdv->Click("imgF1");
        Espera(*pdv, kPrincipal, "the main window");
    });
    steps.Run("sangria: um centavo além do caixa é recusado", [&] {
        pdv->Click("Leituras ECF");
        pdv->Click("Sangria/Suprimento de Valores");
        pdv->Click("Sangria");
        Espera(*pdv, kSangria, "the withdrawal window");
        Espera(*pdv, "SANGRIAS", "the day's cash position");
        total = NumeroDaTela(CampoDaTela(pdv->Text(), "EdtTotal"));
        Expect(total >= 2, "the cash sold is in the drawer: " + CampoDaTela(pdv->Text(), "EdtTotal"));
        Digita(*pdv, "EdtValor", Valor(total + 0.01));
        pdv->Click("BtnOK");
        const std::string m = Junta(MensagensCom(*pdv, "Valor em caixa inferior ao digitado!"));
        Expect(m.find("Confirma o Valor da Sangria ?") != std::string::npos, "the withdrawal asked first:\n" + m);
        Espera(*pdv, kSangria, "the withdrawal window still open");
        const Rows n = Sql(st, "SELECT COUNT(*) FROM SANGRIAS_ECF");
        Expect(n.at(0).at(0) == "0", "nothing recorded for a refused withdrawal");
    });
    steps.Run("sangria: todo o caixa retirado e gravado uma vez", [&] {
        Digita(*pdv, "EdtValor", Valor(total));
        pdv->Click("BtnOK");
        const std::string m = Junta(MensagensAteSumir(*pdv, R"(\| TFrmEntradaValores)", "the withdrawal window"));
        Expect(m.find("Processo Concluído") != std::string::npos, "the withdrawal concluded:\n" + m);
        const Rows r = Sql(st, "SELECT COUNT(*), SUM(VALOR) FROM SANGRIAS_ECF");
        Expect(r.at(0).at(0) == "1" && std::fabs(Db(r.at(0).at(1)) - total) < 0.005,
               "one withdrawal of " + Valor(total) + ": " + r.at(0).at(0) + " / " + r.at(0).at(1));
    });
    steps.Run("sangria: a consulta de vendas guarda o tipo de busca", [&] {
        Espera(*pdv, kPrincipal, "the main window");
        pdv->Click("Consultas");
        pdv->Click("Consulta de Vendas");
        Espera(*pdv, kConsulta, "the sales consult");
        Espera(*pdv, "ComboCons[^:\\n]*: DATA", "the search by date");
        pdv->Click("BtnOK");
        MensagensAgora(*pdv);
        pdv->Keys("{Esc}");
        EsperaSumir(*pdv, kConsulta, "the sales consult");
        const std::string ini = ReadFile(st.Home() + "dovuzazodav.ini");
        Expect(ini.find("FrmConsVendas.ComboCons=1") != std::string::npos, "the search kind kept:\n" + ini);
    });
    steps.Run("sangria: o programa termina", [&] { Expect(pdv->Stop(), "the point of sale ends"); });
}

}  // namespace
}  // namespace scenario
