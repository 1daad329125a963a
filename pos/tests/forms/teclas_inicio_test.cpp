// Key tables of the point of sale's own frame: sign-in and its dialogs, the
// main window, the register's day (opening, withdrawals and supplies,
// closing, reports, conference), the configurator and the certificate forms,
// each opened by its opener on the started program.
#include "pos/tests/forms/teclas.h"

#include "pos/forms/autoriza_forms.h"
#include "pos/forms/caixa_fechamento_forms.h"
#include "pos/forms/caixa_relatorios_forms.h"
#include "pos/forms/caixa_valores_forms.h"
#include "pos/forms/configurador.h"
#include "pos/forms/login_form.h"

#include <common/alterar_senha.h>
#include <platform/ui/application.h>

namespace pos {
namespace {

namespace ui = platform::ui;
using testing::Efeito;
using testing::LinhaTecla;

class TeclasInicio : public testing::TeclasPDV {};

// Sign-in: Enter from the user to the password, Enter there signs in, Alt+M
// the fiscal menu before anyone signs in, "Alterar a senha", Esc leaves.
TEST_F(TeclasInicio, Login) {
    NoPrograma([&](Programa&) {
        LinhaTecla entra{"sign-in: Enter in the password", "Edtsenha", "1234{Enter}", Efeito::Fecha, ""};
        entra.antes = [](ui::Form& f) { dynamic_cast<TFrmSenha&>(f).Edtusu->SetText("ADM"); };
        LinhaTecla errada = Dialogo("sign-in: a wrong password", "Edtsenha", "9{Enter}", "Senha Inválida");
        const auto antes = errada.antes;
        errada.antes = [antes, entra](ui::Form& f) {
            entra.antes(f);
            antes(f);
        };
        RodaTabela(
            {
                {"sign-in: shown on the user", "", "", Efeito::Foco, "Edtusu"},
                {"sign-in: Enter in the user", "Edtusu", "ADM{Enter}", Efeito::Foco, "Edtsenha"},
                entra,
                errada,
                {"sign-in: Alt+M", "Edtusu", "{Alt+M}", Efeito::Abre, "FrmMenuFiscal"},
            },
            Login());
        // Esc ends the program (the sign-in closes with it).
        RodaTabela({{"sign-in: Esc", "Edtusu", "{Esc}", Efeito::Fecha, ""}}, Login());
        EXPECT_TRUE(ui::Application::Terminated());
        ui::detail::ResetTerminated();
    });
}

// The password change the sign-in opens: Enter through its fields, Esc,
// Alt+M the fiscal menu, its OK's message.
TEST_F(TeclasInicio, AlterarSenha) {
    NoPrograma([&](Programa&) {
        // "Alterar a senha" is a picture button: clicked.
        const auto abre = [this](const std::function<void(ui::Form&)>& naJanela) {
            Login()([&](ui::Form& l) {
                OnNextModal([&](ui::Form& f) { naJanela(f); });
                dynamic_cast<TFrmSenha&>(l).BtnAlterarSenha->Click();
            });
        };
        LinhaTecla ok{"password change: Enter on OK", "BtnOK", "{Enter}", Efeito::Mensagem, "Digite o Nome do Usuário"};
        RodaTabela(
            {
                {"password change: Enter in the user", "EdtUsuario", "ADM{Enter}", Efeito::Foco, "EdtSenhaAtual"},
                {"password change: Enter in the password", "EdtSenhaAtual", "{Enter}", Efeito::Foco, "EdtNovaSenha"},
                {"password change: Enter in the new one", "EdtNovaSenha", "{Enter}", Efeito::Foco, "EdtNovaSenha1"},
                {"password change: Enter in the repetition", "EdtNovaSenha1", "{Enter}", Efeito::Foco, "BtnOK"},
                ok,
                {"password change: Alt+M", "EdtUsuario", "{Alt+M}", Efeito::Abre, "FrmMenuFiscal"},
                {"password change: Esc", "EdtUsuario", "{Esc}", Efeito::Fecha, ""},
            },
            abre);
    });
}

// The supervisor's authorisation: Enter from the user, Enter in the password
// confirms, Esc cancels.
TEST_F(TeclasInicio, AutorizacaoSupervisor) {
    NoPrograma([&](Programa& p) {
        const auto abre = Modal([&p] {
            TfrmAuthUser f(nullptr, *p.DM, "Autenticação de supervisor - Cancelar Item");
            f.ShowModal();
        });
        LinhaTecla confirma{"supervisor: Enter in the password", "EdtSenha", "1234{Enter}", Efeito::Fecha, ""};
        confirma.antes = [](ui::Form& f) { dynamic_cast<TfrmAuthUser&>(f).EdtUsuario->SetText("ADM"); };
        confirma.confere = [](ui::Form& f) {
            return dynamic_cast<TfrmAuthUser&>(f).ModalResult() == ui::mrOk ? "" : "not confirmed";
        };
        LinhaTecla errada = Dialogo("supervisor: a wrong password", "EdtSenha", "x{Enter}", "Senha inválida!");
        const auto responde = errada.antes;
        errada.antes = [responde](ui::Form& f) {
            dynamic_cast<TfrmAuthUser&>(f).EdtUsuario->SetText("ADM");
            responde(f);
        };
        RodaTabela(
            {
                {"supervisor: shown on the user", "", "", Efeito::Foco, "EdtUsuario"},
                {"supervisor: Enter in the user", "EdtUsuario", "ADM{Enter}", Efeito::Foco, "EdtSenha"},
                confirma,
                errada,
                {"supervisor: Esc", "EdtUsuario", "{Esc}", Efeito::Fecha, ""},
            },
            abre);
    });
}

// Ctrl+F anywhere on the main window: the TEF administration.
TEST_F(TeclasInicio, JanelaPrincipal) {
    NoPrograma([&](Programa& p) {
        TFrmPadraoPafECf& m = *p.FrmPadraoPafECf;
        LinhaTecla adm{"main window: Ctrl+F", "", "{Ctrl+F}", Efeito::Confere, ""};
        auto visto = std::make_shared<std::string>();
        adm.antes = [this, visto](ui::Form&) {
            OnNextModal([visto](ui::Form& f) {
                *visto = f.Caption() + " | " + f.Name();
                if (auto* d = dynamic_cast<common::TfrmDialog*>(&f)) d->SimClick();
                else f.SetModalResult(ui::mrCancel);
            });
        };
        adm.confere = [visto](ui::Form&) { return visto->empty() ? "nothing of the TEF administration" : ""; };
        RodaLinha(m, adm);
        DescartaModaisAlem(0);
    });
}

// Register opening: shown on the date, Enter on through the fields, Esc,
// "&Menu Fiscal"; its OK asks and opens the day, then closes.
TEST_F(TeclasInicio, AberturaCaixa) {
    NoPrograma([&](Programa&) {
        auto visto = std::make_shared<std::string>();
        LinhaTecla ok{"opening: Enter on OK", "BtnOk", "{Enter}", Efeito::Fecha, ""};
        ok.antes = Responde(visto, true);
        ok.confere = [this, visto](ui::Form&) -> std::string {
            if (*visto != "Deseja abrir o Caixa?") return "asked \"" + *visto + "\"";
            return Um("SELECT COUNT(*) FROM ABRE_FECHA_CAIXA WHERE DATA_ABRE = CURRENT_DATE") == "1" ? ""
                                                                                                   : "no opening row";
        };
        RodaTabela(
            {
                {"opening: shown on the date", "", "", Efeito::Foco, "EdtData"},
                {"opening: Enter in the date", "EdtData", "{Enter}", Efeito::Foco, "EdtHora"},
                {"opening: Enter in the time", "EdtHora", "{Enter}", Efeito::Foco, "EdtSuprimento"},
                {"opening: Enter in the supply", "EdtSuprimento", "{Enter}", Efeito::Foco, "BtnOk"},
                {"opening: Enter on Menu Fiscal", "BtnMenuFiscal", "{Enter}", Efeito::Abre, "FrmMenuFiscal"},
                {"opening: Esc", "EdtSuprimento", "{Esc}", Efeito::Fecha, ""},
                ok,
                Dialogo("opening: a second time", "BtnOk", "{Enter}", "Este Caixa já está Aberto"),
            },
            PeloMenu("L001"));
    });
}

// Withdrawal and supply: shown on the value, "ESC p/sair", Enter on the
// fields, "&Menu Fiscal", OK's question.
TEST_F(TeclasInicio, SangriaESuprimento) {
    NoPrograma([&](Programa&) {
        AbreODia();
        for (const char* item : {"L013", "L014"}) {
            const bool sangria = std::string(item) == "L013";
            LinhaTecla pergunta = Dialogo(std::string(item) + ": OK asks", "BtnOK", "{Enter}",
                                          sangria ? "Confirma o Valor da Sangria ?" : "Confirma o Valor do Suprimento ?",
                                          false);
            const auto responde = pergunta.antes;
            pergunta.antes = [responde](ui::Form& f) {
                dynamic_cast<TFrmEntradaValores&>(f).EdtValor->SetValue(5);
                responde(f);
            };
            RodaTabela(
                {
                    {std::string(item) + ": shown on the value", "", "", Efeito::Foco, "EdtValor"},
                    Dialogo(std::string(item) + ": OK with no value", "BtnOK", "{Enter}", "Verifique o Valor Digitado"),
                    pergunta,
                    {std::string(item) + ": Enter on Menu Fiscal", "BtnMenuFiscal", "{Enter}", Efeito::Abre,
                     "FrmMenuFiscal"},
                    {std::string(item) + ": Esc", "EdtValor", "{Esc}", Efeito::Fecha, ""},
                },
                PeloMenu(item));
        }
    });
}

// Closing: shown on the date, Enter on, "&Menu Fiscal", Esc; OK asks
// "Deseja fechar o Caixa?".
TEST_F(TeclasInicio, FechamentoDoCaixa) {
    NoPrograma([&](Programa&) {
        AbreODia();
        RodaTabela(
            {
                {"closing: shown on the date", "", "", Efeito::Foco, "EdtData"},
                {"closing: Enter in the date", "EdtData", "{Enter}", Efeito::Foco, "EdtHora"},
                {"closing: Enter in the time", "EdtHora", "{Enter}", Efeito::Foco, "BtnOk"},
                {"closing: Enter on Menu Fiscal", "BtnMenuFiscal", "{Enter}", Efeito::Abre, "FrmMenuFiscal"},
                Dialogo("closing: Enter on OK asks", "BtnOk", "{Enter}", "Deseja fechar o Caixa?", false),
                {"closing: Esc", "EdtData", "{Esc}", Efeito::Fecha, ""},
            },
            PeloMenu("L007"));
    });
}

// The sales summary: Enter through the period, "ESC p/Sair", "&Sair".
TEST_F(TeclasInicio, ResumoDeVendas) {
    NoPrograma([&](Programa&) {
        RodaTabela(
            {
                {"summary: Enter in the start date", "EdtDataIni", "{Enter}", Efeito::Foco, "edtHoraIni"},
                {"summary: Enter in the start time", "edtHoraIni", "{Enter}", Efeito::Foco, "EdtDataFim"},
                {"summary: Enter in the end date", "EdtDataFim", "{Enter}", Efeito::Foco, "EdtHoraFim"},
                {"summary: Enter in the end time", "EdtHoraFim", "{Enter}", Efeito::Foco, "ckSuprimento"},
                {"summary: Enter on Sair", "BtnSair", "{Enter}", Efeito::Fecha, ""},
                {"summary: Esc", "EdtDataIni", "{Esc}", Efeito::Fecha, ""},
            },
            PeloMenu("C001"));
    });
}

// The per-user report: its print ends asking for the conference, which Yes opens.
TEST_F(TeclasInicio, RelatorioPorUsuario) {
    NoPrograma([&](Programa&) {
        auto visto = std::make_shared<std::string>();
        LinhaTecla conferencia{"per-user report: Yes opens the conference", "BtnImprimir", "{Enter}", Efeito::Abre,
                               "frmConfereCaixa"};
        conferencia.antes = Responde(visto, true);
        conferencia.confere = [visto](ui::Form&) {
            return *visto == "Deseja Abrir a tela de Conferência?" ? "" : "asked \"" + *visto + "\"";
        };
        RodaTabela(
            {
                Dialogo("per-user report: Imprimir asks", "BtnImprimir", "{Enter}", "Deseja Abrir a tela de Conferência?",
                        false),
                conferencia,
                {"per-user report: Esc", "cbUsuario", "{Esc}", Efeito::Fecha, ""},
            },
            PeloMenu("RelatrioporUsurio1"));
    });
}

// The conference the per-user report opens: Enter in the currency moves to
// the amount, Enter there adds it and returns, Delete in the list removes.
TEST_F(TeclasInicio, ConfereCaixa) {
    NoPrograma([&](Programa&) {
        const auto abre = [this](const std::function<void(ui::Form&)>& naJanela) {
            OnNextModal([this, naJanela](ui::Form& r) {
                OnNextModal([this, naJanela](ui::Form& d) {
                    OnNextModal([naJanela](ui::Form& c) { naJanela(c); });
                    dynamic_cast<common::TfrmDialog&>(d).SimClick();
                });
                dynamic_cast<TfrmRelUsuario&>(r).Imprimir();
                Fecha(r);
            });
            Item(*P().FrmPadraoPafECf, "RelatrioporUsurio1").Click();
        };
        const auto soma = [](const char* esperado) {
            return [esperado](ui::Form& f) -> std::string {
                const std::string s = dynamic_cast<TfrmConfereCaixa&>(f).lblSOma->Caption();
                return s == esperado ? "" : "the sum " + s;
            };
        };
        LinhaTecla acrescenta{"conference: Enter in the amount", "edtValor", "100{Enter}", Efeito::Foco, "cbbMoedas"};
        acrescenta.confere = soma("R$ 100,00");
        LinhaTecla remove{"conference: Delete in the list", "tvConfere", "{Delete}", Efeito::Confere, ""};
        remove.antes = [](ui::Form& f) {
            auto& c = dynamic_cast<TfrmConfereCaixa&>(f);
            c.edtValor->SetValue(100);
            c.Acrescenta();
            c.tvConfere->SetItemIndex(0);
        };
        remove.confere = soma("R$ 0,00");
        RodaTabela(
            {
                {"conference: shown on the currency", "", "", Efeito::Foco, "cbbMoedas"},
                {"conference: Enter in the currency", "cbbMoedas", "{Enter}", Efeito::Foco, "edtValor"},
                acrescenta,
                remove,
            },
            abre);
    });
}

// The station configurator from the main window: Enter in the company moves
// to the register, which takes digits only and moves on to "Configurar Caixa".
TEST_F(TeclasInicio, Configurador) {
    NoPrograma([&](Programa&) {
        const auto conectado = ConfiguradorConectado;
        LinhaTecla empresa{"configurator: Enter in the company", "edtEmpresa", "{Enter}", Efeito::Foco, "edtNumCaixa"};
        empresa.antes = conectado;
        LinhaTecla digitos{"configurator: the register takes digits", "edtNumCaixa", "a2b", Efeito::Valor, "2",
                           "edtNumCaixa"};
        digitos.antes = conectado;
        LinhaTecla caixa{"configurator: Enter in the register", "edtNumCaixa", "2{Enter}", Efeito::Foco,
                         "btnGravaCaixa"};
        caixa.antes = conectado;
        RodaTabela({empresa, digitos, caixa}, PeloMenu("CFG1"));
    });
}

}  // namespace
}  // namespace pos
