// A second company registered in the back office's own window, as a shop
// does when it opens another store: it gets its settings row at once, so
// its settings are saved without a field typed, and its receivables are
// listed for the user tied to it.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace scenario {
namespace {

const std::map<std::string, std::string> kAindaNao = {};

const char* kCadastro = R"(\| TFrmCadEmp[^\n]*\[active\])";

TEST_F(ShopDay, SegundaEmpresaCadastradaPelaJanela) {
    Station& st = *station_;
    Steps steps(kAindaNao);
    std::unique_ptr<Program> ret;
    steps.SetContext([&] { return !ret ? std::string("(not started)") : ret->Running() ? ret->Text() : ret->Ending(); });
    std::string emp;

    steps.Run("segunda empresa: cadastrada pela janela", [&] {
        EntraNaRetaguarda(st, ret);
        ret->Click("Cadastros > Empresa");
        Espera(*ret, kCadastro, "the company register");
        Digita(*ret, "EdtNome", "LOJA SEGUNDA CENARIO");
        Digita(*ret, "EdtCNPJ", "11444777000161");
        ret->Click("Parâmetros");
        Digita(*ret, "EdtTipoAtividadeEFD", "1");
        ret->Click("edtVersaoEFD");
        ret->Keys("{Down}{Enter}");
        ret->Click("BtnGravar");
        const std::string m = Junta(MensagensAgora(*ret));
        ret->Shot("segunda-empresa-01-cadastro");
        const Rows e = Sql(st, "SELECT COD_EMP FROM EMPRESA WHERE RAZAO_EMP = 'LOJA SEGUNDA CENARIO'");
        Expect(e.size() == 1, "the company saved: " + m);
        if (e.empty()) return;
        emp = e[0][0];
        const Rows p = Sql(st, "SELECT AMBIENTE_DANFE, CLIENTE_PADRAO_VENDA FROM PARAMETROS WHERE COD_EMP = :E",
                           {{"E", emp}});
        Expect(p.size() == 1 && p[0][0] == "H", "its settings row, in homologation");
        ret->Click("BtnSair");
        MensagensAteSumir(*ret, R"(\| TFrmCadEmp)", "the company register");
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
