// A back-office sale typed and closed by its keys, through the real program on
// a fresh demo station driven by its automation agent: Enter from field to
// field, the item saved by Enter on "&Grava", F12 to the closing, Enter to
// "&OK" and on it, then "Gerar NF" reached by Tab: its invoice data form opens
// dated as the sale. The header's "Gravar" is the one click: the sale entry's
// toolbar keys are not its own.

#include "scenario/harness.h"
#include "scenario/passos_retaguarda.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoVendaTeclado = {};

// `tecla` pressed (at most `vezes` times) until the control `nome` has the focus.
void AteOFoco(Program& p, const std::string& tecla, const std::string& nome, const std::string& what, int vezes = 12) {
    const std::regex foco(nome + R"(: [^\n]*\[focus\])");
    for (int i = 0; i < vezes && !std::regex_search(p.Text(), foco); ++i) p.Keys(tecla);
    Espera(p, nome + R"(: [^\n]*\[focus\])", what);
}

TEST_F(ShopDay, RetaguardaVendaPeloTecladoAteANota) {
    Station& st = *station_;
    Steps steps(kAindaNaoVendaTeclado, {&ret});
    std::string venda, data;

    steps.Run("teclado: entrar", [&] { EntraNaRetaguarda(st, ret); });
    steps.Run("teclado: o cabeçalho pelas teclas", [&] {
        AbreVendaDaRetaguarda(*ret);
        Espera(*ret, R"(EdtData: \d\d/\d\d/\d{4} \[focus\])", "the sale's date focused");
        std::smatch m;
        std::string t = ret->Text();
        if (std::regex_search(t, m, std::regex(R"(EdtData: (\d\d/\d\d/\d{4}))"))) data = m[1];
        ret->Keys("{Enter}1{Enter}");
        Espera(*ret, R"(EdtNomecli: CONSUMIDOR FINAL \[focus\])", "the customer's name, Enter past the lookup buttons");
        ret->Keys("{Enter}1{Enter}");
        Espera(*ret, R"(EdtNomeTPV: A VISTA \[focus\])", "the sale type's name");
        ret->Keys("{Enter}1{Enter}");
        Espera(*ret, R"(EdtNomeVend: CAIXA \[focus\])", "the seller's name");
        ret->Click("BtnGravar");
        Espera(*ret, R"(EdtCod: \d+)", "the sale's code");
        t = ret->Text();
        if (std::regex_search(t, m, std::regex(R"(EdtCod: (\d+))"))) venda = m[1];
        Espera(*ret, R"(EdtCodPro: [^\n]*\[focus\])", "the product's code focused");
    });
    steps.Run("teclado: o item e o fechamento pelas teclas", [&] {
        ret->Keys("2704{Enter}");
        Espera(*ret, R"(EdtNomePro: AGUA MINERAL)", "the product's name");
        // Enter on to the quantity, then on to "&Grava", which Enter presses.
        AteOFoco(*ret, "{Enter}", "EdtQuant", "the quantity focused");
        ret->Keys("{Ctrl+A}2{Enter}");
        AteOFoco(*ret, "{Enter}", "BtnGrava", "\"&Grava\" focused");
        ret->Keys("{Enter}");
        Espera(*ret, R"(EdtTotalLiquido: 4,40)", "the sale's net total (2 waters)");
        ret->Keys("{F12}");
        Espera(*ret, R"(\| TFrmFechaVenda [^\n]*\[active\])", "the sale closing");
        // Into the payment list, Enter down its rows to "&OK", Enter on it.
        AteOFoco(*ret, "{Enter}", "BtnOk", "\"&OK\" focused", 20);
        ret->Shot("teclado-01-fechamento");
        ret->Keys("{Enter}");
        const std::string msg = Junta(MensagensCom(*ret, "Venda atualizada com sucesso."));
        Expect(msg.find("Venda atualizada com sucesso.") != std::string::npos, "the payment recorded:\n" + msg);
        Mensagens(*ret, R"(\| TFrmFechaVenda [^\n]*\[active\])", "the closing on top again");
    });
    steps.Run("teclado: Gerar NF abre os dados da nota", [&] {
        AteOFoco(*ret, "{Tab}", "BtnGeraNF", "\"Gerar NF\" focused");
        ret->Keys("{Enter}");
        Espera(*ret, R"(Dados Nota Fiscal \| [^\n]*\[active\])", "the invoice data form");
        Espera(*ret, "EdtDataEmissao: " + data, "the note dated as the sale");
        ret->Shot("teclado-02-dados-nota");
    });
    steps.Run("teclado: a venda gravada", [&] {
        Expect(ret->Stop(), "the back office ended on SIGTERM");
        const Rows r = Sql(st, "SELECT TOTAL_VEN FROM VENDAS WHERE COD_VEN = :V", {{"V", venda}});
        std::string total = r.empty() ? "" : r[0][0];
        for (char& c : total)
            if (c == ',') c = '.';
        Expect(!total.empty() && Valor(std::stod(total)) == Valor(4.40), "the sale's total stored: " + total);
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
