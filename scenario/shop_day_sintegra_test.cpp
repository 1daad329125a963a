// The month's Sintegra holding its notes, through the real back office on a
// fresh demo station driven by its automation agent: "Gerar Sintegra" ticked
// in the settings (the demo leaves it off), a purchase finished in the
// purchase entry (its entries-book record), an invoice finished (its
// exits-book record), then "Gera Sintegra" writes the month's file with
// records 50 and 54, checked by the published-layout checker when present.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNao = {};

// Closes the windows named (each by Esc) as they come up in front, in any order, for a while.
void FechaJanelas(Program& p, const std::vector<std::string>& classes, int ms = 8000) {
    for (const auto& c : classes) {
        if (!p.Wait(R"(\| )" + c + R"( [^\n]*\[active\])", ms)) continue;
        p.Keys("{Esc}");
        EsperaSumir(p, R"(\| )" + c + " ", c);
    }
}

TEST_F(ShopDay, RetaguardaSintegraDoMes) {
    Station& st = *station_;
    Steps steps(kAindaNao);
    std::unique_ptr<Program> ret;
    steps.SetContext([&] { return !ret ? std::string("(not started)") : ret->Running() ? ret->Text() : ret->Ending(); });
    const std::string arquivo = st.Data() + "Sintegra/sintegra.txt";

    steps.Run("sintegra do mês: entrar", [&] {
        EntraNaRetaguarda(st, ret);
    });
    steps.Run("sintegra do mês: gerar sintegra ligado nas configurações", [&] {
        ret->Click("Configurações > Gerais");
        Espera(*ret, R"(\| TFrmConfiguracoes [^\n]*\[active\])", "the settings");
        ret->Click("Configurações Padrões");
        ret->Click("Contábil / Imposto");
        Espera(*ret, R"(CheckSintegra: Gerar Sintegra)", "the \"Gerar Sintegra\" box");
        if (ret->Text().find("CheckSintegra: Gerar Sintegra [x]") == std::string::npos) ret->Click("CheckSintegra");
        Espera(*ret, R"(CheckSintegra: Gerar Sintegra \[x\])", "\"Gerar Sintegra\" ticked");
        ret->Click("btnOK");
        MensagensAteSumir(*ret, R"(\| TFrmConfiguracoes)", "the settings");
    });
    steps.Run("sintegra do mês: compra finalizada", [&] {
        ret->Click("Controle de Estoque > Entradas");
        Espera(*ret, R"(\| TFrmEntradas[^\n]*\[active\])", "the purchase entry");
        Digita(*ret, "EdtCodTipo", "1{Tab}");
        Digita(*ret, "EdtCodFor", "1{Tab}");
        Espera(*ret, R"(EdtNomeFor: \S)", "the supplier's name");
        Digita(*ret, "EdtModelo", "55{Tab}");
        Digita(*ret, "EdtNumNF", "4522{Tab}");
        Digita(*ret, "EdtSerie", "1{Tab}");
        Digita(*ret, "EdtTotalProdutos", "195,00{Tab}");
        Digita(*ret, "EdtTotalNF", "195,00{Tab}");
        MensagensAgora(*ret);
        ret->Click("BtnGravar");
        std::string m = Junta(MensagensAgora(*ret));
        Expect(m.find("rro") == std::string::npos && m.find("Digite") == std::string::npos, "header saved:\n" + m);
        Digita(*ret, "EdtCodPro", "2701{Tab}");
        Espera(*ret, R"(EdtNomePro: \S)", "the product's name in the item");
        Digita(*ret, "EdtCodGRP", "1{Tab}");
        Digita(*ret, "EdtCST", "000{Tab}");
        Digita(*ret, "EdtUnidade", "10,00{Tab}");
        Digita(*ret, "EdtValorUnidade", "19,50{Tab}");
        MensagensAgora(*ret);
        ret->Click("BtnGrava");
        m = Junta(MensagensAgora(*ret));
        Expect(m.find("rro") == std::string::npos && m.find("Digite") == std::string::npos, "item saved:\n" + m);
        ret->Click("BtnFinalizar");
        // The book record shown, then the payables.
        FechaJanelas(*ret, {"TFrmRegEntradas", "TFrmLancContasPagar"}, 15000);
        Mensagens(*ret, R"(\| TFrmEntradas[^\n]*\[active\])", "the purchase entry after its finishing");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmEntradas)", "the purchase entry");
    });
    steps.Run("sintegra do mês: nota finalizada", [&] {
        ret->Click("Controle de Estoque > Nota Fiscal > Emissão");
        Espera(*ret, R"(\| TFrmNotaFiscal[^\n]*\[active\])", "the invoice");
        Digita(*ret, "EdtCliFor", "2{Tab}");
        Espera(*ret, R"(EdtNomeCliFor: \S)", "the customer's name");
        Digita(*ret, "EdtCodTPV", "1{Tab}");
        Digita(*ret, "cod_tra", "1{Tab}");
        Espera(*ret, R"(EdtNomeTra: \S)", "the carrier's name");
        MensagensAgora(*ret);
        ret->Click("BtnGravar");
        std::string m = Junta(MensagensAgora(*ret));
        Expect(m.find("rro") == std::string::npos && m.find("Digite") == std::string::npos, "header saved:\n" + m);
        Digita(*ret, "EdtCodPro", "2702{Tab}");
        Espera(*ret, R"(EdtNomePro: \S)", "the product's name in the item");
        Digita(*ret, "EdtQuant", "12,00{Tab}");
        ret->Click("BtnGrava");
        const std::string item = Junta(MensagensAgora(*ret));
        Expect(item.find("rro") == std::string::npos && item.find("Digite") == std::string::npos, "item saved:\n" + item);
        ret->Click("BtnFinalizar");
        // Its exits-book record shown.
        FechaJanelas(*ret, {"TFrmRegSaidas"}, 15000);
        Mensagens(*ret, R"(\| TFrmNotaFiscal[^\n]*\[active\])", "the invoice after its finishing");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmNotaFiscal)", "the invoice");
    });
    steps.Run("sintegra do mês: arquivo com os registros 50 e 54", [&] {
        ret->Click("Utilitários > Gera Sintegra");
        Espera(*ret, R"(\| TFrmSintegra [^\n]*\[active\])", "the Sintegra form");
        for (const char* c : {"Check60M", "Check60A", "Check60D", "Check60I", "Check60R", "Check70", "Check74", "Check61",
                              "Check61R"})
            ret->Click(c);
        ret->Shot("sintegra-mes-01");
        ret->Click("BtnOK2");
        // The save dialog proposes the file in the Sintegra folder: Enter takes it.
        Espera(*ret, R"(\[active\] \[modal\])", "the save dialog");
        ret->Keys("{Enter}");
        const std::string m = Junta(MensagensCom(*ret, "Arquivo Criado com Êxito"));
        Expect(m.find("Arquivo Criado com Êxito") != std::string::npos, "the file written:\n" + m);
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmSintegra)", "the Sintegra form");
        std::string texto = ReadFile(arquivo);
        Expect(texto.find("\n50") != std::string::npos && texto.find("\n54") != std::string::npos,
               "records 50 and 54 in " + arquivo + ":\n" + texto.substr(0, 2000));
        const char* dados = std::getenv("MV_SHARED_DATA");
        const std::string checker = dados ? std::string(dados) + "/../tools/check_sintegra.py" : std::string();
        if (!checker.empty() && std::filesystem::exists(checker))
            Expect(std::system(("python3 '" + checker + "' '" + arquivo + "' >/dev/null 2>&1").c_str()) == 0,
                   "check_sintegra.py took " + arquivo);
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
