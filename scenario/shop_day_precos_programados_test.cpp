// Prices in the back office. Scheduled prices: the water's and the cola's
// scheduled price typed in the price change of the price maintenance, then
// the scheduled-prices update with the water alone marked by Space: the grid
// paints it, the status bar counts it, and only its price changes. The
// promotion register left by Esc with an impossible start date: it closes,
// the program goes on.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace scenario {
namespace {

const std::map<std::string, std::string> kAindaNaoPrecosProgramados = {};

const char* kManutencao = R"(\| TFrmAlteraPreco[^\n]*\[active\])";
const char* kAlteraPreco = R"(window Altera Preço[^\n]*\[active\])";
const char* kProgramados = R"(\| TFrmPrecosProgramados[^\n]*\[active\])";
const char* kCola = "7894900011517";

// A product's sale price and scheduled price, by barcode.
Rows Precos(const Station& st, const char* barra) {
    return Sql(st, "SELECT VALOR_PRO, PRECO_PROGRAMADO FROM PRODUTO WHERE CODIGO_BARRA_PRO = :B", {{"B", barra}});
}

TEST_F(ShopDay, PrecosProgramadosMarcadosNaRetaguarda) {
    Station& st = *station_;
    Steps steps(kAindaNaoPrecosProgramados, {&ret});
    const Rows agua = Precos(st, kAgua), cola = Precos(st, kCola);

    // The product found by name in the maintenance list, its price change opened with Enter,
    // the scheduled price typed and saved with OK.
    const auto programa = [&](const std::string& nome, const std::string& preco) {
        Digita(*ret, "EdtCons", nome);
        ret->Click("BtnOk");
        Espera(*ret, "DBGrid1 \\[0\\*?\\]: [^\\n]*" + nome, "the product listed first");
        ret->Click("DBGrid1");
        ret->Keys("{Enter}");
        Espera(*ret, kAlteraPreco, "the price change");
        Digita(*ret, "EdtProgramado", preco);
        ret->Click("BtnOK");
        Mensagens(*ret, kManutencao, "back to the maintenance list");
    };
    steps.Run("programado: os preços off da água e do refrigerante", [&] {
        Expect(agua.size() == 1 && cola.size() == 1, "the demo's water and cola");
        EntraNaRetaguarda(st, ret);
        ret->Click("Utilitários > Alterar Preço/Custo");
        Espera(*ret, kManutencao, "the price maintenance");
        programa("AGUA MINERAL", "2,50");
        programa("REFRIGERANTE COLA", "5,00");
        ret->Shot("programados-01-manutencao");
        ret->Click("BtnSair");
        EsperaSumir(*ret, kManutencao, "the price maintenance");
        const Rows a = Precos(st, kAgua), c = Precos(st, kCola);
        Expect(a.size() == 1 && Valor(Db(a[0][1])) == "2,50", "the water's scheduled price 2,50");
        Expect(c.size() == 1 && Valor(Db(c[0][1])) == "5,00", "the cola's scheduled price 5,00");
    });
    steps.Run("programado: só a água marcada e atualizada", [&] {
        ret->Click("Utilitários > Atualiza Preços Programados");
        Espera(*ret, kProgramados, "the scheduled prices");
        Espera(*ret, "DBGrid1 \\[0\\*?\\]: [^\\n]*AGUA", "the water first by name");
        ret->Click("DBGrid1");
        ret->Keys(" ");
        Espera(*ret, "1 selecionado\\(s\\)", "the mark counted in the status bar");
        ret->Shot("programados-02-marcada");
        ret->Keys("{Alt+A}");
        const std::string m = Junta(MensagensCom(*ret, "Confirma a Atualização?"));
        Espera(*ret, "ESC p/ Sair", "the list read again, no mark left");
        const Rows a = Precos(st, kAgua), c = Precos(st, kCola);
        Expect(a.size() == 1 && Valor(Db(a[0][0])) == "2,50" && Db(a[0][1]) == 0,
               "the water sold at 2,50, its scheduled price spent: " + m);
        Expect(c.size() == 1 && Db(c[0][0]) == Db(cola[0][0]) && Valor(Db(c[0][1])) == "5,00",
               "the cola unmarked: its price and its scheduled price kept");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, kProgramados, "the scheduled prices");
    });
}

TEST_F(ShopDay, PromocaoComDataImpossivelFechadaPorEsc) {
    Station& st = *station_;
    Steps steps(kAindaNaoPrecosProgramados, {&ret});
    const char* registro = R"(\| TFrmCadPromocao[^\n]*\[active\])";
    steps.Run("promoção: 31/02 no início e Esc", [&] {
        EntraNaRetaguarda(st, ret);
        ret->Click("Cadastros > Produto > Promoção");
        Espera(*ret, registro, "the promotions' register");
        Digita(*ret, "EdtCodProd", "2702{Tab}");
        Espera(*ret, "EdtNomeProd: REFRIGERANTE", "the cola's name");
        ret->Click("EdtInicio");
        ret->Keys("{Home}31022027");
        ret->Click("EdtPromocao");
        MensagensCom(*ret, "Data Inválida");
        ret->Keys("{Esc}");
        MensagensAteSumir(*ret, registro, "the register closed by Esc");
    });
    steps.Run("promoção: o programa segue e abre o cadastro outra vez", [&] {
        ret->Click("Cadastros > Produto > Promoção");
        Espera(*ret, registro, "the promotions' register again");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, registro, "the promotions' register");
    });
}

}  // namespace
}  // namespace scenario
