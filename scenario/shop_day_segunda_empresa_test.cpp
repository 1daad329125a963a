// A second company registered in the back office's own window, as a shop
// does when it opens another store: it gets its settings row at once, and
// the user is tied to it from the user register's "Alterar" without a save
// of the user first; signed in to it, its settings save as they come and a
// receivable posted for it is listed at the receipt screen.

#include "scenario/harness.h"

#include <platform/sys/datetime.h>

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
    steps.Run("segunda empresa: o usuário ligado a ela", [&] {
        ret->Click("Configurações > Usuário");
        Espera(*ret, R"(\| TFrmCadUsu[^\n]*\[active\])", "the user register");
        ret->Click("BtnCancelar");  // it opens on a new user
        MensagensAgora(*ret);
        ret->Click("BtnConsultar");
        Espera(*ret, R"(\| TFrmConsUsu[^\n]*\[active\])", "the user lookup");
        Digita(*ret, "EdtCons", "ADM");
        ret->Click("BtnOK");
        Espera(*ret, R"(ADM)", "the user listed");
        ret->Click("BtnLocalizar");
        Espera(*ret, R"(\| TFrmCadUsu[^\n]*\[active\])", "the user register again");
        Espera(*ret, R"(EdtNome: ADM)", "the user shown");
        ret->Click("BtnAlterar");
        // The companies at once, before any save.
        Digita(*ret, "cod_emp", emp + "{Tab}");
        Espera(*ret, R"(EdtNomeEmp: LOJA SEGUNDA CENARIO)", "the new company's name");
        ret->Click("BtnGrava");
        const std::string m = Junta(MensagensAgora(*ret));
        ret->Shot("segunda-empresa-02-usuario");
        const Rows u = Sql(st, "SELECT COUNT(*) FROM EMPRESA_USUARIO EU JOIN USUARIO U ON U.COD_USU = EU.COD_USU "
                               "WHERE U.NOME_USU = 'ADM' AND EU.COD_EMP = :E", {{"E", emp}});
        Expect(!u.empty() && u[0][0] == "1", "the user tied to the new company: " + m);
        const Rows nome = Sql(st, "SELECT NOME_USU FROM USUARIO WHERE NOME_USU = 'ADM'");
        Expect(nome.size() == 1, "the user's name as it was");
        ret->Click("BtnCancelar");
        MensagensAgora(*ret);
        ret->Click("BtnSair");
        MensagensAteSumir(*ret, R"(\| TFrmCadUsu)", "the user register");
    });
    steps.Run("segunda empresa: entrar nela e gravar as configurações como vêm", [&] {
        ret->Stop();
        ret = std::make_unique<Program>(st, "Mirvanel");
        Espera(*ret, R"(\| TFrmSenha [^\n]*\[active\])", "the sign-in window");
        ret->Click("Edtusu");
        ret->Keys("{Home}{Shift+End}ADM{Tab}1234{Enter}");
        Espera(*ret, R"(\| TFrmSelEmp [^\n]*\[active\][\s\S]*LOJA SEGUNDA CENARIO)", "the new company offered");
        ret->Keys("{Down}{Enter}{Enter}");
        MensagensCom(*ret, "Empresa sem caixa cadastrado");  // a new company has no cash register yet
        Espera(*ret, R"(^window [^\n]*\| TFrmMenu [^\n]*\[active\][\s\S]*: LOJA SEGUNDA CENARIO\n)",
               "the main window in the new company");
        ret->Click("Configurações > Gerais");
        Espera(*ret, R"(\| TFrmConfiguracoes [^\n]*\[active\])", "the settings");
        ret->Click("btnOK");
        const std::string m = Junta(MensagensAteSumir(*ret, R"(\| TFrmConfiguracoes)", "the settings"));
        ret->Shot("segunda-empresa-03-configuracoes");
        Expect(m.find("Erro ao gravar") == std::string::npos, "the settings saved as they come: " + m);
    });
    steps.Run("segunda empresa: uma parcela de 500,00 lançada e achada no recebimento", [&] {
        const auto vence = platform::sys::IncDay(platform::sys::Date(), 30);
        ret->Click("Financeiro > Contas a Receber > Lançamento");
        Espera(*ret, R"(\| TFrmLancContasReceber [^\n]*\[active\])", "the receivables posting");
        Digita(*ret, "EdtCodCli", "3{Tab}");
        Espera(*ret, "EdtNomeCli: MARIA APARECIDA DOS SANTOS", "the customer's name");
        Digita(*ret, "EdtCodClassif", "2{Tab}");
        Espera(*ret, R"(EdtNomeClassif: \S)", "the classification's name");
        Digita(*ret, "EdtCodCob", "1{Tab}");
        Espera(*ret, R"(EdtNomeCob: \S)", "the collection type's name");
        Digita(*ret, "EdtDocumento", "SEGUNDA LOJA");
        Digita(*ret, "EdtValor", "500,00{Tab}");
        Digita(*ret, "EdtVenc", Digitos(platform::sys::DateToStr(vence)));
        ret->Keys("{F6}");
        const std::string m = Junta(MensagensAgora(*ret));
        Espera(*ret, R"(cod_ctr: \d+)", "the receivable's code");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmLancContasReceber )", "the receivables posting");
        const Rows r = Sql(st, "SELECT COUNT(*) FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = 'SEGUNDA LOJA' AND COD_EMP = :E",
                           {{"E", emp}});
        Expect(!r.empty() && r[0][0] == "1", "the receivable of the new company: " + m);
        ret->Click("Financeiro > Contas a Receber > Recebimento");
        Espera(*ret, R"(\| TFrmContasRecRec[^\n]*\[active\])", "the receipt screen");
        Digita(*ret, "EdtCodCli", "3{Tab}");
        Mensagens(*ret, R"(DBGridARec \[\d+\*?\]: [^\n]*SEGUNDA LOJA[^\n]*500,00)", "the new company's instalment listed");
        ret->Shot("segunda-empresa-04-recebimento");
        ret->Click("BtnSair");
        EsperaSumir(*ret, R"(\| TFrmContasRecRec)", "the receipt screen");
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
