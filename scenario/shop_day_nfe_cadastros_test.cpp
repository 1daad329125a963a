// A sale type met while typing an NF-e in MVNFe: F3 in the invoice's sale
// type opens the sale-type register, Esc closes it and the invoice is in front
// again; for a supplier recipient F3 in the recipient opens the supplier
// register.

#include "scenario/harness.h"
#include "scenario/notas_retaguarda.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoNfeCadastros = {};

TEST_F(ShopDay, ProgramaNFeAbreOsCadastrosDoTipoDeVendaEDoFornecedorPelaNota) {
    Station& st = *station_;
    Steps steps(kAindaNaoNfeCadastros, {&nfe});
    steps.Run("mvnfe: F3 no tipo de venda da nota abre o cadastro e Esc volta a nota", [&] {
        nfe = std::make_unique<Program>(st, "MVNFe");
        AteANotaNoMVNFe(*nfe);
        nfe->Click("EdtCodTPV");
        nfe->Keys("{F3}");
        Espera(*nfe, R"(\| TFrmCadTipoVenda [^\n]*\[active\])", "the sale-type register");
        nfe->Shot("nfe-tipo-venda-cadastro");
        nfe->Keys("{Esc}");
        EsperaSumir(*nfe, R"(\| TFrmCadTipoVenda)", "the sale-type register");
        Espera(*nfe, R"(\| TFrmNotaFiscal [^\n]*\[active\])", "the invoice in front again");
    });
    steps.Run("mvnfe: o + do cliente e F3 no fornecedor da nota abrem os seus cadastros", [&] {
        if (!nfe) return;
        nfe->Click("BtnCadCliFor");
        Espera(*nfe, R"(\| TFrmCadCli [^\n]*\[active\])", "the customer register of the '+'");
        nfe->Keys("{Esc}");
        EsperaSumir(*nfe, R"(\| TFrmCadCli)", "the customer register");
        nfe->Click("ComboCliFor");
        nfe->Keys("{Home}{Down}{Enter}");
        Espera(*nfe, "ComboCliFor: FORNECEDOR", "the supplier as the recipient");
        nfe->Click("EdtCliFor");
        nfe->Keys("{F3}");
        Espera(*nfe, R"(\| TFrmCadFor [^\n]*\[active\])", "the supplier register");
        nfe->Keys("{Esc}");
        EsperaSumir(*nfe, R"(\| TFrmCadFor)", "the supplier register");
        Espera(*nfe, R"(\| TFrmNotaFiscal [^\n]*\[active\])", "the invoice in front again");
    });
    if (nfe) nfe->Stop();
}

}  // namespace
}  // namespace scenario
