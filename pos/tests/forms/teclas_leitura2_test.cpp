// Key rows of the register's own windows read again against the running
// program: the sign-in's close refused and its user field clearing the
// password, the supervisor's refusals, the opening's negative supply, the
// withdrawal above the cash and the supply's end, the conference's amount.
#include "pos/tests/forms/teclas.h"

#include "pos/forms/abertura_caixa.h"
#include "pos/forms/autoriza_forms.h"
#include "pos/forms/caixa_fechamento_forms.h"
#include "pos/forms/caixa_relatorios_forms.h"
#include "pos/forms/caixa_valores_forms.h"
#include "pos/forms/login_form.h"

#include <platform/sys/datetime.h>
#include <platform/ui/application.h>

namespace pos {
namespace {

namespace ui = platform::ui;
using testing::Efeito;
using testing::LinhaTecla;

class TeclasLeitura2 : public testing::TeclasPDV {
protected:
    // The sign-in as the start-up makes it; a row that left it open signs ADM in.
    testing::AbreJanela Login() {
        return [this](const std::function<void(ui::Form&)>& naJanela) {
            OnNextModal([naJanela](ui::Form& f) {
                naJanela(f);
                auto& l = dynamic_cast<TFrmSenha&>(f);
                if (!l.Showing() || ui::Application::Terminated()) return;
                l.Edtusu->SetText("ADM");
                l.Edtsenha->SetText("1234");
                l.BtnOKClick();
            });
            TFrmSenha f(nullptr, *P().DM);
            f.ShowModal();
        };
    }
};

TEST_F(TeclasLeitura2, LoginESupervisor) {
    NoPrograma([&](Programa& p) {
        // The window's close button after a wrong password: refused, the window stays on screen.
        LinhaTecla fecha = Dialogo("sign-in: closed after a wrong password", "Edtsenha", "9{Enter}",
                                   "Senha Inválida");
        fecha.mouse = [](ui::Form& f) { f.Close(); };
        const auto responde = fecha.antes;
        const auto texto = fecha.confere;
        fecha.antes = [responde](ui::Form& f) {
            dynamic_cast<TFrmSenha&>(f).Edtusu->SetText("ADM");
            responde(f);
        };
        fecha.confere = [texto](ui::Form& f) -> std::string {
            if (std::string r = texto(f); !r.empty()) return r;
            return f.Showing() && f.ModalResult() == ui::mrNone ? "" : "the sign-in closed";
        };
        // Entering the user field clears the password.
        LinhaTecla limpa{"sign-in: back into the user", "Edtsenha", "abc{Shift+Tab}", Efeito::Valor, "", "Edtsenha"};
        RodaTabela({fecha, limpa}, Login());

        const auto abre = Modal([&p] {
            TfrmAuthUser f(nullptr, *p.DM, "Autenticação de supervisor - Cancelar Item");
            f.ShowModal();
        });
        const auto comUsuario = [](LinhaTecla l, const char* usuario) {
            const auto antes = l.antes;
            l.antes = [antes, usuario](ui::Form& f) {
                dynamic_cast<TfrmAuthUser&>(f).EdtUsuario->SetText(usuario);
                antes(f);
            };
            return l;
        };
        // The refusals keep the dialog open, on the field at fault.
        LinhaTecla nenhum = comUsuario(
            Dialogo("supervisor: an unknown user", "EdtSenha", "1234{Enter}", "Usuário não encontrado!"), "NINGUEM");
        const auto nenhumTexto = nenhum.confere;
        nenhum.confere = [nenhumTexto](ui::Form& f) -> std::string {
            if (std::string r = nenhumTexto(f); !r.empty()) return r;
            if (!f.Showing()) return "the dialog closed";
            return ui::testing::NomeDoFoco() == "EdtUsuario" ? "" : "focus on " + ui::testing::NomeDoFoco();
        };
        RodaTabela({nenhum}, abre);
    });
}

// Opening with a negative supply, the withdrawal above the cash, the supply
// answered Sim to its end.
TEST_F(TeclasLeitura2, ValoresDoCaixa) {
    NoPrograma([&](Programa&) {
        LinhaTecla negativo = Dialogo("opening: a negative supply", "BtnOk", "{Enter}",
                                      "Valor do suprimento não pode ser negativo");
        const auto responde = negativo.antes;
        const auto texto = negativo.confere;
        negativo.antes = [responde](ui::Form& f) {
            dynamic_cast<TFrmAberturaCaixa&>(f).EdtSuprimento->SetValue(-1);
            responde(f);
        };
        negativo.confere = [this, texto](ui::Form& f) -> std::string {
            if (std::string r = texto(f); !r.empty()) return r;
            if (Um("SELECT COUNT(*) FROM ABRE_FECHA_CAIXA") != "0") return "the day opened";
            return ui::testing::NomeDoFoco() == "EdtSuprimento" ? "" : "focus on " + ui::testing::NomeDoFoco();
        };
        RodaTabela({negativo}, PeloMenu("L001"));

        AbreODia();
        // The withdrawal asks first, then refuses more than the drawer holds.
        auto vistos = std::make_shared<std::vector<std::string>>();
        LinhaTecla acima{"withdrawal: above the cash", "BtnOK", "{Enter}", Efeito::Confere, ""};
        acima.antes = [this, vistos](ui::Form& f) {
            auto& s = dynamic_cast<TFrmEntradaValores&>(f);
            s.EdtValor->SetValue(s.EdtTotal->Value() + 1);
            Registra(vistos, 2)(f);
        };
        acima.confere = [this, vistos](ui::Form& f) -> std::string {
            DescartaModaisAlem(0);
            const std::vector<std::string> esperado{"Confirma o Valor da Sangria ?",
                                                    "Valor em caixa inferior ao digitado!"};
            if (*vistos != esperado) return "shown " + std::to_string(vistos->size()) + " windows";
            if (Um("SELECT COUNT(*) FROM SANGRIAS_ECF") != "0") return "the withdrawal recorded";
            if (!f.Showing()) return "the window closed";
            return ui::testing::NomeDoFoco() == "EdtValor" ? "" : "focus on " + ui::testing::NomeDoFoco();
        };
        RodaTabela({acima}, PeloMenu("L013"));

        // The supply answered Sim: recorded, "Processo Concluído", the window closed.
        LinhaTecla supre{"supply: OK answered Sim", "BtnOK", "{Enter}", Efeito::Fecha, ""};
        supre.antes = [this, vistos](ui::Form& f) {
            dynamic_cast<TFrmEntradaValores&>(f).EdtValor->SetValue(7);
            Registra(vistos, 2)(f);
        };
        supre.confere = [this, vistos](ui::Form&) -> std::string {
            DescartaModaisAlem(0);
            if (vistos->size() != 2 || (*vistos)[1] != "Processo Concluído") return "no \"Processo Concluído\"";
            return Um("SELECT COUNT(*) FROM SUPRIMENTOS_ECF WHERE VALOR = 7") == "1" ? "" : "no supply row";
        };
        RodaTabela({supre}, PeloMenu("L014"));
    });
}

// The sales summary shown on today's whole day; the per-user report on the
// signed-in user, its conference opened with the drawer's cash.
TEST_F(TeclasLeitura2, ResumoERelatorio) {
    NoPrograma([&](Programa&) {
        AbreODia();
        LinhaTecla periodo{"summary: shown on the whole day", "", "", Efeito::Confere, ""};
        periodo.confere = [](ui::Form& f) -> std::string {
            auto& r = dynamic_cast<TFrmConsVendasCaixa&>(f);
            const std::string dia = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date());
            if (r.EdtDataIni->Text() != dia || r.EdtDataFim->Text() != dia) return "the dates " + r.EdtDataIni->Text();
            if (r.edtHoraIni->Text() != "00:00:00" || r.EdtHoraFim->Text() != "23:59:59")
                return "the times " + r.edtHoraIni->Text() + " " + r.EdtHoraFim->Text();
            return "";
        };
        RodaTabela({periodo}, PeloMenu("C001"));

        LinhaTecla usuario{"per-user report: shown on the signed-in user", "", "", Efeito::Confere, ""};
        usuario.confere = [](ui::Form& f) -> std::string {
            const std::string t = dynamic_cast<TfrmRelUsuario&>(f).cbUsuario->Text();
            return t.size() > 6 && t.substr(t.size() - 6) == " - ADM" ? "" : "the user " + t;
        };
        // Yes to the question: the conference expects the opening's supply of 100.
        auto esperado = std::make_shared<std::string>();
        LinhaTecla confere{"per-user report: the conference's expected cash", "BtnImprimir", "{Enter}",
                           Efeito::Confere, ""};
        confere.antes = [this, esperado](ui::Form& f) {
            esperado->clear();
            Responde(std::make_shared<std::string>(), true)(f);
            OnNextModal([esperado](ui::Form& c) {
                *esperado = dynamic_cast<TfrmConfereCaixa&>(c).lblTotCaixa->Caption();
                c.SetModalResult(ui::mrCancel);
            });
        };
        confere.confere = [esperado](ui::Form&) {
            return *esperado == "R$ 100,00" ? "" : "expects \"" + *esperado + "\"";
        };
        RodaTabela({usuario, confere}, PeloMenu("RelatrioporUsurio1"));
    });
}

}  // namespace
}  // namespace pos
