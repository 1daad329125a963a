// Key rows of the register's own windows read again against the running
// program: the sign-in's close refused and its user field clearing the
// password, the supervisor's refusals, the opening's negative supply, the
// withdrawal above the cash and the supply's end, the conference's amount.
#include "pos/tests/forms/teclas_checkout.h"

#include "pos/forms/abertura_caixa.h"
#include "pos/forms/autoriza_forms.h"
#include "pos/forms/caixa_fechamento_forms.h"
#include "pos/forms/caixa_relatorios_forms.h"
#include "pos/forms/caixa_valores_forms.h"
#include "pos/forms/cartao_forms.h"
#include "pos/forms/cliente_forms.h"
#include "pos/forms/formas_pagamento_forms.h"
#include "pos/forms/login_form.h"
#include "pos/forms/produto_forms.h"
#include "pos/forms/venda_item_forms.h"
#include "pos/forms/vendas_caixa.h"

#include <common/lookup_form.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>
#include <platform/ui/application.h>
#include <platform/ui/testing/mouse.h>

namespace pos {
namespace {

namespace ui = platform::ui;
using testing::Efeito;
using testing::LinhaTecla;

class TeclasLeitura2 : public testing::TeclasCheckout {
protected:
    // A window the sale screen's keys open, `itens` sold first; the sale undone after.
    testing::AbreJanela DaTela(const char* teclas, int itens = 0) {
        const auto vendas = [this](const std::function<void(ui::Form&)>& naJanela) {
            PeloMenu("M001")(naJanela);
            VoltaAoMenu();
        };
        const auto vende = [itens](ui::Form& f) {
            for (int i = 0; i < itens; ++i) {
                Tela(f).EdtCodBarra->SetFocus();
                EXPECT_TRUE(ui::automation::SendKeys("7896006711117{Enter}"));
            }
        };
        return PelaTecla(vendas, "EdtCodBarra", teclas, vende, Desfaz);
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

// A lookup of the form framework as the PED entry opens it (F2 in the sale
// type): the kind kept by the station, Enter on, upper case, digits under
// "Código", a new kind clearing the search, "&OK" to the grid, F2 back to
// the search, Alt+M, Esc, the double click handing the row back.
TEST_F(TeclasLeitura2, ConsultaDoFramework) {
    NoPrograma([&](Programa&) {
        const std::string ini = platform::sys::FindFileNoCase(home.Path(), "dovuzazodav.ini");
        platform::sys::TIniFile(ini).WriteString("PosicaoCombobox", "FrmConsTipoVenda.ComboCons", "1");
        const auto abre = PelaTecla(PeloMenu("M003"), "EdtCodTPV", "{F2}");
        const auto cons = [](ui::Form& f) -> common::TFrmConsNovo& { return dynamic_cast<common::TFrmConsNovo&>(f); };
        LinhaTecla guardado{"lookup: shown on the kept kind", "", "", Efeito::Foco, "ComboCons"};
        guardado.confere = [cons](ui::Form& f) {
            return cons(f).ComboCons->ItemIndex() == 1 ? "" : "the kind " + std::to_string(cons(f).ComboCons->ItemIndex());
        };
        const auto noCodigo = [cons](ui::Form& f) {
            cons(f).ComboCons->SetItemIndex(2);
            cons(f).ComboConsChange();
        };
        LinhaTecla digitos{"lookup: \"Código\" takes digits and the dot", "EdtCons", "a1.b2", Efeito::Valor, "1.2",
                           "EdtCons"};
        digitos.antes = noCodigo;
        LinhaTecla troca{"lookup: another kind clears the search", "ComboCons", "{Down}", Efeito::Confere, ""};
        // The kind the last row closed on comes back: "Nome" first, then Down.
        troca.antes = [cons](ui::Form& f) {
            cons(f).ComboCons->SetItemIndex(1);
            cons(f).ComboConsChange();
            cons(f).EdtCons->SetText("VENDA");
        };
        troca.confere = [cons](ui::Form& f) -> std::string {
            if (cons(f).LTipo->Caption() != "Código") return "the label " + cons(f).LTipo->Caption();
            return cons(f).EdtCons->Text().empty() ? "" : "the search kept " + cons(f).EdtCons->Text();
        };
        LinhaTecla ok{"lookup: \"&OK\" searches and focuses the grid", "EdtCons", "", Efeito::Foco, "DBGrid", {}, 0,
                      noCodigo};
        ok.mouse = "BtnOK";
        LinhaTecla f2{"lookup: F2 in the grid", "DBGrid", "{F2}", Efeito::Valor, "1", "EdtCons"};
        f2.antes = [cons](ui::Form& f) {
            cons(f).ComboCons->SetItemIndex(2);
            cons(f).ComboConsChange();
            cons(f).EdtCons->SetText("1");
            cons(f).BtnOK->Click();
        };
        f2.confere = [](ui::Form&) { return ui::testing::NomeDoFoco() == "EdtCons" ? "" : "focus on " + ui::testing::NomeDoFoco(); };
        LinhaTecla duplo{"lookup: double click on a row", "DBGrid", "", Efeito::Fecha, ""};
        duplo.antes = f2.antes;
        duplo.mouse = [cons](ui::Form& f) { ui::testing::MouseDoubleClick(*cons(f).DBGrid); };
        RodaTabela(
            {
                guardado,
                {"lookup: Enter in the kind", "ComboCons", "{Enter}", Efeito::Foco, "EdtCons"},
                {"lookup: the search in upper case", "EdtCons", "venda", Efeito::Valor, "VENDA", "EdtCons"},
                digitos,
                troca,
                ok,
                f2,
                {"lookup: Alt+M", "EdtCons", "{Alt+M}", Efeito::Abre, "FrmMenuFiscal"},
                {"lookup: Esc in the grid", "DBGrid", "{Esc}", Efeito::Fecha, ""},
                duplo,
            },
            abre);
        // Its close keeps the kind it was left on.
        platform::sys::TIniFile(ini).WriteString("PosicaoCombobox", "FrmConsTipoVenda.ComboCons", "0");
        LinhaTecla fica{"lookup: closed on \"Código\"", "EdtCons", "{Esc}", Efeito::Fecha, "", {}, 0, noCodigo};
        fica.confere = [ini](ui::Form&) {
            const std::string v = platform::sys::TIniFile(ini).ReadString("PosicaoCombobox", "FrmConsTipoVenda.ComboCons", "");
            return v == "2" ? "" : "kept \"" + v + "\"";
        };
        RodaTabela({fica}, abre);
    });
}

// The sale screen's small windows: an item already cancelled, the scale
// left before a reading, the product lookup's kinds.
TEST_F(TeclasLeitura2, JanelasDaVenda) {
    NoPrograma([&](Programa&) {
        AbreODia();
        // Refused before any supervisor is asked.
        LinhaTecla jaCancelado = Dialogo("item cancellation: an item already cancelled", "EdtItem", "1{Enter}",
                                         "Este item já esta cancelado");
        const auto responde = jaCancelado.antes;
        jaCancelado.antes = [this, responde](ui::Form& f) {
            Sql({"UPDATE ITENS_VENDA SET CANCELADO = 1 WHERE ORDEM = 1 AND COD_VEN = " +
                 std::to_string(Venda().CodVenda)});
            responde(f);
        };
        const auto texto = jaCancelado.confere;
        jaCancelado.confere = [texto](ui::Form& f) -> std::string {
            if (std::string r = texto(f); !r.empty()) return r;
            return f.Showing() ? "" : "the window closed";
        };
        RodaTabela({jaCancelado}, DaTela("{F9}", 2));

        // Esc before any reading: no weight, the error set.
        LinhaTecla balanca{"scale: Esc before a reading", "", "{Esc}", Efeito::Fecha, ""};
        balanca.confere = [](ui::Form& f) -> std::string {
            const auto& b = dynamic_cast<TfrmBalanca&>(f);
            return b.ErroBalanca() && b.Quant() == Currency() ? "" : "a weight kept";
        };
        RodaTabela({balanca}, DaTela("000123{Enter}"));

        // Clicking a kind clears the search and focuses it; "Código" takes digits only.
        LinhaTecla tipo{"product lookup: a kind clicked", "EdtConsulta", "ref", Efeito::Valor, "", "EdtConsulta"};
        tipo.mouse = "Código";
        tipo.confere = [](ui::Form&) {
            return ui::testing::NomeDoFoco() == "EdtConsulta" ? "" : "focus on " + ui::testing::NomeDoFoco();
        };
        LinhaTecla digitos{"product lookup: \"Código\" takes digits", "EdtConsulta", "a1b", Efeito::Valor, "1",
                           "EdtConsulta"};
        digitos.antes = [](ui::Form& f) { dynamic_cast<TFrmConsProd&>(f).RDG->SetItemIndex(0); };
        RodaTabela({tipo, digitos}, DaTela("{F2}"));

        // The customer lookup the cheque consult's F2 opens: on "Nome", the
        // search empty and focused, "&Localizar" not offered before a search.
        LinhaTecla cliente{"customer lookup: shown", "", "", Efeito::Foco, "EdtCons"};
        cliente.confere = [](ui::Form& f) -> std::string {
            auto& c = dynamic_cast<fechamento::TFrmConsCli&>(f);
            if (c.ComboCons->Text() != "Nome") return "the kind " + c.ComboCons->Text();
            if (!c.EdtCons->Text().empty()) return "the search " + c.EdtCons->Text();
            return c.BtnLocalizar->Enabled() ? "\"&Localizar\" enabled" : "";
        };
        RodaTabela({cliente}, PelaTecla(DaTela("{Alt+H}"), "EdtCodCli", "{F2}"));
        // The cheque consult itself: a customer it does not know, the focus back on the code.
        LinhaTecla desconhecido = Dialogo("cheque consult: an unknown customer", "EdtCodCli", "99999{Enter}",
                                          "Cliente não Cadastrado");
        const auto desconhecidoTexto = desconhecido.confere;
        desconhecido.confere = [desconhecidoTexto](ui::Form& f) -> std::string {
            if (std::string r = desconhecidoTexto(f); !r.empty()) return r;
            return ui::testing::NomeDoFoco() == "EdtCodCli" ? "" : "focus on " + ui::testing::NomeDoFoco();
        };
        RodaTabela({desconhecido}, DaTela("{Alt+H}"));

        // The price table (F12): Enter on a cash-table form (the first, cash) closes, on a
        // credit-table form (the last) the customer window follows, and the choice closes either way.
        Sql({"UPDATE FORMAS_PAGAMENTO SET TABELA_PRECO = 1 WHERE CODIGO = (SELECT MAX(CODIGO) FROM FORMAS_PAGAMENTO "
             "WHERE TIPO NOT IN ('TR', 'TV'))"});
        auto abertas = std::make_shared<std::vector<std::string>>();
        const auto linhaTabela = [&](const char* nome, const char* teclas, bool abreCliente) {
            LinhaTecla l{nome, "Grid", teclas, Efeito::Fecha, ""};
            l.antes = Registra(abertas, 1);
            l.confere = [this, abertas, abreCliente](ui::Form&) -> std::string {
                DescartaModaisAlem(0);
                const bool abriu = !abertas->empty() && abertas->front().find("FrmDadosCliente") != std::string::npos;
                if (abriu != abreCliente) return abertas->empty() ? "nothing opened" : "opened " + abertas->front();
                return "";
            };
            return l;
        };
        RodaTabela({linhaTabela("price table: Enter on a cash form", "{Ctrl+Home}{Enter}", false),
                    linhaTabela("price table: Enter on a credit form", "{Ctrl+End}{Enter}", true)},
                   DaTela("{F12}"));

        // A quick-key group left with Esc, a slot ticked: no result, nothing sold.
        LinhaTecla grupo{"quick keys: Esc with a slot ticked gives nothing", "", "1{Enter}{Esc}", Efeito::Fecha, ""};
        grupo.confere = [](ui::Form& f) -> std::string {
            if (f.ModalResult() == ui::mrOk) return "confirmed";
            return Venda().CodVenda == 0 ? "" : "a sale opened";
        };
        RodaTabela({grupo}, DaTela("b"));
    });
}

// The windows the checkout's confirmation opens: the card's data and the
// cheques' record refusing a brand, a customer or a bank they do not know.
TEST_F(TeclasLeitura2, CartaoECheques) {
    NoPrograma(
        [&](Programa& p) {
            AbreODia();
            Sql({"UPDATE PARAMETROS SET LANCAR_CHEQUE_CAIXA = 'S'",
                 "UPDATE CLIENTE SET TIPO_CREDITO_CLI = 'CH' WHERE COD_CLI = 1"});
            p.DM->config.MostraTelaFechamento = true;
            const auto naoSai = [this](LinhaTecla l, const char* campo) {
                const auto texto = l.confere;
                l.confere = [texto, campo](ui::Form& f) -> std::string {
                    if (std::string r = texto(f); !r.empty()) return r;
                    if (!f.Showing()) return "the window closed";
                    return ui::testing::NomeDoFoco() == campo ? "" : "focus on " + ui::testing::NomeDoFoco();
                };
                return l;
            };
            // OK's checks in their order, each on its field: the fields before it filled.
            const auto okSem = [this, naoSai](const char* falta, const char* texto, const char* campo,
                                              std::string ultimoPreenchido) {
                LinhaTecla l = naoSai(Dialogo(std::string("card data: OK with ") + falta, "BtnOk", "{Enter}",
                                              std::string(texto) + "\rAPERTE [ESC] PARA FECHAR VENDA SEM INFORMAR BANDEIRA"),
                                      campo);
                const auto responde = l.antes;
                const std::string bandeira = Um("SELECT MIN(CODIGO) FROM BANDEIRAS_CARTAO WHERE ATIVO = 'S'");
                l.antes = [responde, ultimoPreenchido, bandeira](ui::Form& f) {
                    auto& d = dynamic_cast<fechamento::TFrmDadosAdm&>(f);
                    // In the fields' order, up to the last one filled.
                    const std::vector<std::pair<std::string, std::function<void()>>> enche{
                        {"EdtCodBandeira", [&d, &bandeira] { d.EdtCodBandeira->SetText(bandeira); }},
                        {"EdtCodCli", [&d] { d.EdtCodCli->SetText("1"); }},
                        {"EdtValor", [&d] { d.EdtValor->SetValue(10); }},
                    };
                    d.EdtCodCli->SetText("");
                    d.EdtParcelamento->SetText("");
                    d.EdtValor->SetValue(0);
                    if (!ultimoPreenchido.empty())
                        for (const auto& [nome, faz] : enche) {
                            faz();
                            if (nome == ultimoPreenchido) break;
                        }
                    responde(f);
                };
                return l;
            };
            RodaTabela(
                {
                    naoSai(Dialogo("card data: an unknown brand", "EdtCodBandeira", "999{Enter}",
                                   "Bandeira não cadastrada"),
                           "EdtCodBandeira"),
                    okSem("no brand", "Digite o código da bandeira", "EdtCodBandeira", {}),
                    okSem("no customer", "Digite o código do cliente", "EdtCodCli", "EdtCodBandeira"),
                    okSem("no value", "Digite o valor", "EdtValor", "EdtCodCli"),
                    okSem("no instalments", "Digite a quantidade de parcelas", "EdtParcelamento", "EdtValor"),
                    naoSai(Dialogo("card data: an unknown customer", "EdtCodCli", "99999{Enter}",
                                   "Cliente não Cadastrado"),
                           "EdtCodCli"),
                },
                NaConfirmacao("CA", "FrmDadosAdm"));
            RodaTabela(
                {
                    naoSai(Dialogo("cheques: an unknown bank", "EdtCodBanco", "999{Enter}", "Banco não Cadastrado"),
                           "EdtCodBanco"),
                    naoSai(Dialogo("cheques: an unknown emitter", "EdtCodEmitente", "99999{Enter}",
                                   "Cliente não Cadastrado"),
                           "EdtCodEmitente"),
                },
                NaConfirmacao("CH", "FrmLancCheques"));
        },
        testing::kEspelhoSemTEF);
}

}  // namespace
}  // namespace pos
