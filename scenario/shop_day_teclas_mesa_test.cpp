// Keys a cashier presses on a fresh demo station: on the sale screen Ctrl+Alt+M
// runs both commands of the key (the IMEI mark, then the fiscal menu); with the
// service product set in the back office's settings and the service off, Alt+C on
// the table screen charges it on the open table and hands the focus to the table field.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoTeclasMesa = {};

TEST_F(ShopDay, TeclasDaVendaEServicoDaMesa) {
    Station& st = *station_;
    Steps steps(kAindaNaoTeclasMesa);
    std::unique_ptr<Program> ret, pdv;
    std::string conta;
    steps.SetContext([&] {
        Program* p = pdv ? pdv.get() : ret.get();
        return !p ? std::string("(not started)") : p->Running() ? p->Text() : p->Ending();
    });

    steps.Run("teclas: o produto do serviço nas configurações da retaguarda", [&] {
        EntraNaRetaguarda(st, ret);
        ret->Click("Configurações > Gerais");
        Espera(*ret, R"(\| TFrmConfiguracoes [^\n]*\[active\])", "the settings");
        ret->Click("Configurações Padrões");
        ret->Click("Restaurante");
        // The product is typed with the service switched on, then the service switched off:
        // Alt+C charges it all the same.
        ret->Click("chkRest_comissao");
        Digita(*ret, "edtRest_codpro", "2703{Tab}");
        Espera(*ret, R"(edtRest_codpro: 2703)", "the service product typed");
        ret->Click("chkRest_comissao");
        ret->Click("btnOK");
        MensagensAteSumir(*ret, R"(\| TFrmConfiguracoes)", "the settings");
        const Rows p = Sql(st, "SELECT REST_SERVICO, REST_COMISSAO, REST_USA_COMISSAO FROM PARAMETROS WHERE COD_EMP = 1");
        Expect(p.size() == 1 && p[0][0] == "2703" && Db(p[0][1]) == 10 && p[0][2] != "S",
               "the service product 2703 at 10%, the service off");
        ret->Stop();
        ret.reset();
    });
    steps.Run("teclas: Ctrl+Alt+M na venda marca o IMEI e abre o menu fiscal", [&] {
        pdv = std::make_unique<Program>(st, "MVNFCe");
        AbreOCaixa(*pdv);
        Espera(*pdv, R"(\| TFrmVendasCaixa[^\n]*\[active\])", "the sale screen");
        pdv->Keys("{Ctrl+Alt+M}");
        Espera(*pdv, R"(\| TFrmMenuFiscal[^\n]*\[active\])", "the fiscal menu");
        pdv->Keys("{Esc}");
        Espera(*pdv, R"(\| TFrmVendasCaixa[^\n]*\[active\])", "the sale screen again");
        Espera(*pdv, R"(opValeok)", "the IMEI mark on");
        pdv->Shot("teclas-imei");
        pdv->Keys("{Ctrl+M}");
        EsperaSumir(*pdv, R"(opValeok)", "the IMEI mark off");
    });
    steps.Run("teclas: Alt+C na mesa cobra o serviço e volta ao campo da mesa", [&] {
        pdv->Keys("{F1}");
        Espera(*pdv, R"(\| TFrmPadraoPafECf[^\n]*\[active\])", "the main window");
        pdv->Click("Movimentos");
        pdv->Click("Atendimento Mesas");
        Espera(*pdv, R"(\| TFrmMesas[^\n]*\[active\])", "the table screen");
        pdv->Click("EdtMesa");
        pdv->Keys("4{Enter}");
        const std::vector<std::string> perguntas = Mensagens(*pdv, R"(EdtCodigo: \d+)", "table 4's account");
        Expect(perguntas.size() == 1 && perguntas[0].find("Iniciar o Atendimento da Mesa?") != std::string::npos,
               "one question to open table 4:\n" + Junta(perguntas));
        const Rows aberta = Sql(st, "SELECT CODIGO FROM CONTA_CLIENTE WHERE CONTA = 4 AND STATUS = 0");
        Expect(aberta.size() == 1, "table 4's open account");
        conta = aberta[0][0];
        pdv->Click("EdtCodPro");
        pdv->Keys("2702{Enter}");
        Espera(*pdv, "EdtNomePro: REFRIGERANTE COLA LATA 350ML", "the product");
        pdv->Keys("{Enter}");
        Espera(*pdv, R"(EdtTotal: 3,99)", "the account's total");
        pdv->Click("EdtCodPro");
        pdv->Keys("{Alt+C}");
        Espera(*pdv, R"(EdtMesa: [^\n]*\[focus\])", "the focus on the table field");
        const Rows s = Sql(st, "SELECT VALOR FROM ITENS_CONTA_CLIENTE WHERE COD_PRO = 2703 AND CODIGO = " + conta);
        Expect(s.size() == 1 && std::abs(Db(s[0][0]) - 0.40) < 1e-9,
               "the service item, 10% of 3,99 in cents: " + (s.empty() ? std::string("none") : s[0][0]));
        pdv->Shot("teclas-servico");
        const std::string erros = Junta(MensagensAgora(*pdv));
        Expect(erros.empty(), "Alt+C without a message:\n" + erros);
    });
}

}  // namespace
}  // namespace scenario
