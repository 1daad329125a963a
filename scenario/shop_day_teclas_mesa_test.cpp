// Keys a cashier presses on a fresh demo station: on the sale screen Ctrl+Alt+M
// runs both commands of the key (the IMEI mark, then the fiscal menu); with the
// service product set in the back office's settings, Alt+C on the table screen
// charges the service on the open table and hands the focus to the table field.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <regex>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNao = {};

TEST_F(ShopDay, TeclasDaVendaEServicoDaMesa) {
    Station& st = *station_;
    Steps steps(kAindaNao);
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
        Digita(*ret, "edtRest_codpro", "2703{Tab}");
        Espera(*ret, R"(edtRest_codpro: 2703)", "the service product typed");
        ret->Click("btnOK");
        MensagensAteSumir(*ret, R"(\| TFrmConfiguracoes)", "the settings");
        const Rows p = Sql(st, "SELECT REST_SERVICO, REST_COMISSAO FROM PARAMETROS WHERE COD_EMP = 1");
        Expect(p.size() == 1 && p[0][0] == "2703" && Db(p[0][1]) == 10, "the service product 2703 at 10%");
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
        pdv->Keys("2{Enter}");
        const std::string m = Junta(Mensagens(*pdv, R"(EdtCodigo: \d+)", "the table's account"));
        Expect(m.find("Iniciar o Atendimento da Mesa?") != std::string::npos, "the question to open table 2:\n" + m);
        std::smatch c;
        const std::string tela = pdv->Text();
        if (std::regex_search(tela, c, std::regex(R"(EdtCodigo: (\d+))"))) conta = c[1];
        Expect(!conta.empty(), "the account's code");
        pdv->Click("EdtCodPro");
        pdv->Keys("2702{Enter}");
        Espera(*pdv, "EdtNomePro: REFRIGERANTE COLA LATA 350ML", "the product");
        pdv->Keys("{Enter}");
        Espera(*pdv, R"(EdtTotal: 3,99)", "the account's total");
        pdv->Click("EdtCodPro");
        pdv->Keys("{Alt+C}");
        Espera(*pdv, R"(EdtMesa: [^\n]*\[focus\])", "the focus on the table field");
        const Rows s = Sql(st, "SELECT VALOR FROM ITENS_CONTA_CLIENTE WHERE COD_PRO = 2703 AND CODIGO = " + conta);
        Expect(s.size() == 1 && std::abs(Db(s[0][0]) - 0.399) < 1e-9, "the service item at 10% of 3,99");
        pdv->Shot("teclas-servico");
        const std::string erros = Junta(MensagensAgora(*pdv));
        Expect(erros.empty(), "Alt+C without a message:\n" + erros);
    });
}

}  // namespace
}  // namespace scenario
