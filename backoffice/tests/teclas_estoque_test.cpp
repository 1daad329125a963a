// The keys of the stock-movement windows (adjustment, recalculation,
// production, transfers, locations, reasons, price maintenance and its
// forms, sections, ICMS groups, stock reports) pressed on the real windows,
// opened from their menu items.
#include "backoffice/tests/teclas_station.h"

#include <platform/ui/automation.h>

namespace {

using namespace backoffice;
using namespace backoffice::testing;
namespace ui = platform::ui;
namespace aut = platform::ui::automation;

class TeclasEstoque : public TeclasStation {
protected:
    // The named button's state, as a row's check.
    static std::function<std::string(Form&)> Botao(const char* nome, bool ligado) {
        return [nome, ligado](Form& f) -> std::string {
            auto* c = ui::testing::ControleDe(f, nome);
            if (!c) return std::string("no control ") + nome;
            return c->Enabled() == ligado ? std::string() : std::string(nome) + (ligado ? " disabled" : " enabled");
        };
    }
    // Keys pressed before the row's own (the state the row starts from).
    static std::function<void(Form&)> Antes(std::string teclas) {
        return [teclas](Form&) { aut::SendKeys(teclas); };
    }
};

// Controle de Estoque > Registro de Produção: its own toolbar and its keys.
TEST_F(TeclasEstoque, RegistroDeProducao) {
    const char* j = "Registro de Produção";
    RodaTabela(
        {
            // Enter moves on in the header.
            {j, "EdtData", "{Enter}", Efeito::Foco, "EdtCodLocal"},
            // F2 in the location opens its lookup.
            {j, "EdtCodLocal", "{F2}", Efeito::Abre, "^Consulta de Locais de Estoque"},
            // F2 is Consultar only while Novo is on too: nothing while a record is typed.
            {j, "EdtData", "{F2}", Efeito::Foco, "EdtData"},
            // F7 cancels: Novo and Consultar on, Gravar off.
            {j, "EdtData", "{F7}", Efeito::Confere, "", {}, 0, {},
             [](Form& f) { return Botao("BtnNovo", true)(f) + Botao("BtnGravar", false)(f) + Botao("BtnConsultar", true)(f); }},
            // Then F2 opens the consult, and so does the toolbar's Consultar under the mouse.
            {j, "", "{F2}", Efeito::Abre, "^Consulta Registro de Produção", {}, 0, Antes("{F7}")},
            {j, "", "", Efeito::Abre, "^Consulta Registro de Produção", {}, 0, Antes("{F7}"), {}, "Consultar"},
            // F5 starts a new record: the focus on the date.
            {j, "", "{F5}", Efeito::Foco, "EdtData", {}, 0, Antes("{F7}")},
            // F6 on a cancelled form does nothing (Gravar off).
            {j, "", "{F6}", Efeito::Confere, "", {}, 0, Antes("{F7}"), Botao("BtnGravar", false)},
            // Gravar saves the header: its code shown, the lines open on the product.
            {j, "EdtCodLocal", "1{F6}", Efeito::Foco, "EdtCodPro", {}, 0, {},
             [](Form& f) {
                 return aut::WidgetText(ui::testing::ControleDe(f, "EdtCodigo")->Widget()).empty() ? "no code shown"
                                                                                                      : "";
             }},
            // In the lines F2 opens the product lookup, F3 the product register.
            {j, "EdtCodLocal", "1{F6}{F2}", Efeito::Abre, "^Consulta de Produto"},
            {j, "EdtCodLocal", "1{F6}{F3}", Efeito::Abre, "^Cadastro de Produto"},
            // Esc closes.
            {j, "EdtData", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("RegistrodeProduo1"));
}

// The production consult, opened by the production form's Consultar: Enter
// moves on, Esc presses "&Sair", a double click on a row fills the form that
// opened it, shown saved.
TEST_F(TeclasEstoque, ConsultaRegistroDeProducao) {
    DoMenu("RegistrodeProduo1")([this](Form& f) {  // one record of today
        aut::SendKeys("{Tab}1{F6}");
        Fecha(f);
    });
    const char* j = "Consulta Registro de Produção";
    auto preenchido = [](Form& f) -> std::string {
        auto* origem = dynamic_cast<Form*>(f.Owner());
        if (!origem) return "no production form";
        if (aut::WidgetText(ui::testing::ControleDe(*origem, "EdtCodigo")->Widget()).empty()) return "no record shown";
        return Botao("BtnAlterar", true)(*origem) + Botao("BtnGravar", false)(*origem);
    };
    RodaTabela(
        {
            {j, "DtIni", "{Enter}", Efeito::Foco, "DtFin"},
            {j, "DtIni", "{Esc}", Efeito::Fecha, ""},
            {j, "", "", Efeito::Fecha, "", {}, 0, [](Form&) { aut::Click("BtnOK"); }, preenchido,
             "DBGrid1", true},
        },
        DeDentro("RegistrodeProduo1", [](Form&) { aut::SendKeys("{F7}{F2}"); }));
}

}  // namespace
