// An invoice without a carrier, saved, given an item, finished and then
// deleted from the real back office on a fresh demo station: nothing of it is
// left in the database (its lines went with it).

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoExclusaoNota = {};

TEST_F(ShopDay, RetaguardaNotaSemTransportadoraExcluidaInteira) {
    Station& st = *station_;
    Steps steps(kAindaNaoExclusaoNota, {&ret});
    const auto linhas = [&] { return Sql(st, "SELECT COUNT(*) FROM ITENS_NOTA_FISCAL").at(0).at(0); };
    const auto notas = [&] { return Sql(st, "SELECT COUNT(*) FROM NOTA_FISCAL").at(0).at(0); };
    const std::string linhasAntes = linhas(), notasAntes = notas();

    steps.Run("nota excluída: entrar", [&] { EntraNaRetaguarda(st, ret); });
    steps.Run("nota excluída: gravada sem transportadora, com um item, finalizada", [&] {
        ret->Click("Controle de Estoque > Nota Fiscal > Emissão");
        Espera(*ret, R"(\| TFrmNotaFiscal[^\n]*\[active\])", "the invoice");
        Digita(*ret, "EdtCliFor", "2{Tab}");
        Espera(*ret, R"(EdtNomeCliFor: \S)", "the customer's name");
        Digita(*ret, "EdtCodTPV", "1{Tab}");
        MensagensAgora(*ret);
        ret->Click("BtnGravar");
        std::string m = Junta(MensagensAgora(*ret));
        Expect(m.find("rro") == std::string::npos && m.find("Digite") == std::string::npos,
               "header saved without a carrier:\n" + m);
        Digita(*ret, "EdtCodPro", "2701{Tab}");
        Espera(*ret, R"(EdtNomePro: \S)", "the product's name in the item");
        Digita(*ret, "EdtQuant", "2,00{Tab}");
        ret->Click("BtnGrava");
        m = Junta(MensagensAgora(*ret));
        Expect(m.find("rro") == std::string::npos && m.find("Digite") == std::string::npos, "item saved:\n" + m);
        ret->Click("BtnFinalizar");
        Mensagens(*ret, R"(\| TFrmNotaFiscal[^\n]*\[active\])", "the invoice after its finishing");
    });
    steps.Run("nota excluída: Excluir, Sim", [&] {
        ret->Click("BtnExcluir");
        const std::string m = Junta(MensagensCom(*ret, "Confirma a Exclusão da Nota Fiscal"));
        Expect(m.find("Erro") == std::string::npos, "deleted:\n" + m);
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmNotaFiscal)", "the invoice");
        ret->Stop();
        ret.reset();
        Expect(notas() == notasAntes, "the invoice gone: " + notas() + " notes, " + notasAntes + " before");
        Expect(linhas() == linhasAntes, "its lines gone: " + linhas() + " invoice lines, " + linhasAntes + " before");
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
