// Small things of the back office's screens seen as a user sees them, through
// the real program on a fresh demo station driven by its automation agent:
// the text a register proposes in a field when it is entered (the customer's
// nickname from the name, the product's coupon text from its name) is
// replaced by what the user types, not appended to; an amount the settings
// cannot read, left by the mouse, is refused at OK and nothing saved.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoCampos = {};

TEST_F(ShopDay, RetaguardaCamposPropostos) {
    Station& st = *station_;
    Steps steps(kAindaNaoCampos, {&ret});

    steps.Run("campos: entrar", [&] {
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("campos: o apelido proposto pelo nome é substituído pelo digitado", [&] {
        ret->Click("Cadastros > Cliente > Cliente");
        Espera(*ret, R"(\| TFrmCadCli [^\n]*\[active\])", "the customer register");
        Digita(*ret, "EdtNome", "JOANA CENARIO DOS CAMPOS");
        ret->Click("EdtFant");
        Espera(*ret, R"(EdtFant: JOANA CENARIO DOS CAMPOS)", "the nickname proposed from the name");
        ret->Keys("JOANINHA");
        Espera(*ret, R"(EdtFant: JOANINHA( \[focus\])?\n)", "the nickname typed over the proposed one");
        ret->Shot("campos-01-apelido");
        ret->Click("BtnCancelar");
        MensagensAgora(*ret);
        ret->Click("BtnSair");
        MensagensAteSumir(*ret, R"(\| TFrmCadCli)", "the customer register");
    });
    steps.Run("campos: a descrição do cupom proposta pelo nome é substituída pela digitada", [&] {
        ret->Click("Produtos");
        Espera(*ret, R"(\| TFrmCadProduto [^\n]*\[active\])", "the product form");
        Digita(*ret, "EdtNome", "CAFE CENARIO DOS CAMPOS 500G");
        ret->Click("EdtDescCupom");
        Espera(*ret, R"(EdtDescCupom: CAFE CENARIO DOS CAMPOS 500G)", "the coupon text proposed from the name");
        ret->Keys("CAFE CAMPOS");
        Espera(*ret, R"(EdtDescCupom: CAFE CAMPOS( \[focus\])?\n)", "the coupon text typed over the proposed one");
        ret->Shot("campos-02-cupom");
        ret->Click("BtnCancelar");
        MensagensAgora(*ret);
        ret->Click("BtnSair");
        MensagensAteSumir(*ret, R"(\| TFrmCadProduto)", "the product form");
    });
    steps.Run("campos: uma taxa que não se lê é recusada ao gravar as configurações", [&] {
        const Rows antes = Sql(st, "SELECT DELIVERY_TAXA_ENTREGA FROM PARAMETROS WHERE COD_EMP = 1");
        ret->Click("Configurações > Gerais");
        Espera(*ret, R"(\| TFrmConfiguracoes [^\n]*\[active\])", "the settings");
        ret->Click("Configurações Padrões");
        ret->Click("Restaurante");
        Digita(*ret, "edtTaxaEntrega", "9999999999999999");
        ret->Click("btnOK");  // the fee left by the mouse
        const std::string disse = Junta(MensagensAgora(*ret));
        Expect(disse.find("Valor Inválido no campo") != std::string::npos, "the fee refused:\n" + disse);
        Espera(*ret, R"(\| TFrmConfiguracoes [^\n]*\[active\])", "the settings still open");
        Expect(Sql(st, "SELECT DELIVERY_TAXA_ENTREGA FROM PARAMETROS WHERE COD_EMP = 1") == antes, "nothing saved");
        ret->Shot("campos-03-taxa");
        ret->Click("btnCancelar");
        MensagensAteSumir(*ret, R"(\| TFrmConfiguracoes)", "the settings");
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
