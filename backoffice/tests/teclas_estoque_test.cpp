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

// Controle de Estoque > Acerto de Estoque (a register of the base: its toolbar
// keys are the sweep's): the header's and the lines' keys, and the lines
// opened by saving the header.
TEST_F(TeclasEstoque, AcertoDeEstoque) {
    Sql("INSERT INTO MOTIVO_ACERTO (COD_MOT, NOME_MOT, ENTSAI_MOT) VALUES (1, 'INVENTARIO', 'E')");
    const char* j = "Acerto de Estoque";
    const auto gravado = Antes("{Tab}1{Tab}1{F6}");  // the header saved: the lines open on the product
    RodaTabela(
        {
            {j, "EdtData", "{Enter}", Efeito::Foco, "EdtCodMot"},
            // The reason: F2 its lookup, F3 its register, a code not registered refused.
            {j, "EdtCodMot", "{F2}", Efeito::Abre, "^Consulta de Motivo de Acerto"},
            {j, "EdtCodMot", "{F3}", Efeito::Abre, "^Cadastro de Motivo de Acerto de Estoque"},
            {j, "EdtCodMot", "99{Tab}", Efeito::Mensagem, "Motivo de Acerto não Cadastrado", {}, 0, {},
             [](Form&) { return ui::testing::NomeDoFoco() == "EdtCodMot" ? "" : "the focus left the reason"; }},
            // A reason chosen in its lookup comes back with its name.
            {j, "EdtCodMot", "{F2}", Efeito::Valor, "INVENTARIO", "EdtNomeMot", 0, EscolheNaConsulta()},
            // The location: F2 its lookup, the one chosen comes back.
            {j, "EdtCodLocal", "{F2}", Efeito::Abre, "^Consulta de Locais de Estoque"},
            {j, "EdtCodLocal", "{F2}", Efeito::Valor, "LOJA", "EdtNomeLocal", 0, EscolheNaConsulta()},
            // The observation keeps Enter (a new line) and types capitals.
            {j, "MemoOBS", "obs{Enter}x", Efeito::Confere, "", {}, 0, {},
             [](Form& f) {
                 const std::string t = aut::WidgetText(ui::testing::ControleDe(f, "MemoOBS")->Widget());
                 if (ui::testing::NomeDoFoco() != "MemoOBS") return std::string("the focus left the memo");
                 return t == "OBS\nX" ? std::string() : "the memo shows \"" + t + "\"";
             }},
            // Gravar without a reason says so, the focus on the reason.
            {j, "EdtData", "{F6}", Efeito::Mensagem, "Digite o Motivo do Acerto", {}, 0, {},
             [](Form&) { return ui::testing::NomeDoFoco() == "EdtCodMot" ? "" : "the focus not on the reason"; }},
            // Gravar saves the header and opens the lines on the product.
            {j, "EdtData", "{Tab}1{Tab}1{F6}", Efeito::Foco, "EdtCodPro"},
            // The product: F2 its lookup, F3 the product register; a code found moves on to the quantity,
            // one not registered is refused.
            {j, "", "{F2}", Efeito::Abre, "^Consulta de Produto", {}, 0, gravado},
            {j, "", "{F3}", Efeito::Abre, "^Cadastro de Produto", {}, 0, gravado},
            {j, "", "2701{Tab}", Efeito::Foco, "EdtQuant", {}, 0, gravado},
            // A product chosen in its lookup: its code back, the focus on the quantity.
            {j, "", "{F2}", Efeito::Foco, "EdtQuant", {}, 0,
             [this, gravado](Form& f) {
                 gravado(f);
                 EscolheNaConsulta()(f);
             },
             [](Form& f) {
                 return aut::WidgetText(ui::testing::ControleDe(f, "EdtCodPro")->Widget()).empty() ? "no product back"
                                                                                                    : "";
             }},
            {j, "", "9999{Tab}", Efeito::Mensagem, "Produto não Cadastrado", {}, 0, gravado},
            // An expiry date that is no date is refused on leaving.
            {j, "EdtDataValidade", "{Home}31022027{Tab}", Efeito::Mensagem, "Data inválida", {}, 0, gravado,
             [](Form&) { return ui::testing::NomeDoFoco() == "EdtDataValidade" ? "" : "the focus left the date"; }},
            // "&Grava" writes the line: shown in the grid, the product cleared and focused for the next.
            {j, "", "2701{Tab}5{Alt+G}", Efeito::Foco, "EdtCodPro", {}, 0, gravado,
             [](Form& f) {
                 auto* g = dynamic_cast<ui::DBGrid*>(ui::testing::ControleDe(f, "DBGrid1"));
                 return g && g->RowCount() == 1 ? std::string() : std::string("no line in the grid");
             }},
            // Cancelled, F2 opens the adjustments' consult.
            {j, "", "{F2}", Efeito::Abre, "^Consulta de Acerto de Estoque", {}, 0, Antes("{F7}")},
        },
        DoMenu("M012"));
}

// The adjustments' consult (C206): Enter moves on, Esc presses "&Sair", a
// row chosen opens the adjustment saved; another company's row is refused.
TEST_F(TeclasEstoque, ConsultaAcertoDeEstoque) {
    Sql("INSERT INTO MOTIVO_ACERTO (COD_MOT, NOME_MOT, ENTSAI_MOT) VALUES (1, 'INVENTARIO', 'E')");
    DoMenu("M012")([this](Form& f) {
        aut::SendKeys("{Tab}1{Tab}1{F6}");
        Fecha(f);
    });
    const char* j = "Consulta de Acerto de Estoque";
    RodaTabela(
        {
            {j, "DtIni", "{Enter}", Efeito::Foco, "DtFin"},
            {j, "DtIni", "{Esc}", Efeito::Fecha, ""},
            // "&OK" and a double click on the row: the adjustment opens saved, this closes.
            {j, "", "", Efeito::Abre, "^Acerto de Estoque", {}, 0, [](Form&) { aut::Click("BtnOK"); }, {}, "DBGrid1",
             true},
        },
        DoMenu("C206"));
}

// Controle de Estoque > Transf.Entre Locais de Estoque.
TEST_F(TeclasEstoque, TransferenciaEntreLocais) {
    Sql("INSERT INTO LOCAIS_ESTOQUE (CODIGO, DESCRICAO) VALUES (2, 'DEPOSITO')");
    const char* j = "Transferência entre Locais de Estoque";
    RodaTabela(
        {
            // F2 in the origin and in the destination opens the locations; the origin chosen
            // moves the focus to the destination.
            {j, "EdtCodOrigem", "{F2}", Efeito::Abre, "^Consulta de Locais de Estoque"},
            {j, "EdtCodDestino", "{F2}", Efeito::Abre, "^Consulta de Locais de Estoque"},
            {j, "EdtCodOrigem", "{F2}", Efeito::Foco, "EdtCodDestino", {}, 0, EscolheNaConsulta()},
            // Gravar: an empty location refused, the same location on both sides refused.
            {j, "EdtCodOrigem", "{End}{Bs}{Bs}{F6}", Efeito::Mensagem, "Verifique os campos obrigatórios"},
            {j, "EdtCodOrigem", "{End}{Bs}{Bs}1{Tab}{Tab}{End}{Bs}{Bs}1{F6}", Efeito::Mensagem,
             "Local de Estoque de Origem igual o de Destino"},
            // Saved, the lines open on the product: F2 its lookup, F3 the product register.
            {j, "EdtCodOrigem", "{End}{Bs}{Bs}1{Tab}{Tab}{End}{Bs}{Bs}2{F6}", Efeito::Foco, "EdtCodPro"},
            {j, "EdtCodOrigem", "{End}{Bs}{Bs}1{Tab}{Tab}{End}{Bs}{Bs}2{F6}{F2}", Efeito::Abre, "^Consulta de Produto"},
            {j, "EdtCodOrigem", "{End}{Bs}{Bs}1{Tab}{Tab}{End}{Bs}{Bs}2{F6}{F3}", Efeito::Abre, "^Cadastro de Produto"},
        },
        DoMenu("ransfEntreLocaisdeEstoque1"));
}

// Utilitários > Recálculo Estoque.
TEST_F(TeclasEstoque, RecalculoDeEstoque) {
    const char* j = "Recálculo de Estoque";
    RodaTabela(
        {
            {j, "EdtCodLocal", "{F2}", Efeito::Abre, "^Consulta de Locais de Estoque"},
            // The location chosen moves the focus to the sector.
            {j, "EdtCodLocal", "{F2}", Efeito::Foco, "EdtCodSetor", {}, 0, EscolheNaConsulta()},
            {j, "EdtCodSetor", "{F2}", Efeito::Abre, "^Consulta de Setores de Estoque"},
            {j, "EdtCodLocal", "9{Tab}", Efeito::Mensagem, "Local de Estoque não Cadastrado"},
            {j, "EdtCodSetor", "9{Tab}", Efeito::Mensagem, "Setor de Estoque não Cadastrado"},
            // "&OK" with a field empty says so.
            {j, "EdtCodLocal", "{Alt+O}", Efeito::Mensagem, "Verifique o Campos obrigatórios"},
            {j, "EdtCodLocal", "{Enter}", Efeito::Confere, "", {}, 0, {},
             [](Form&) { return ui::testing::NomeDoFoco() == "EdtCodLocal" ? "the focus stayed" : ""; }},
        },
        DoMenu("P001"));
}

// Cadastros > Locais de Estoque and Motivo de Acerto: each register's empty
// description refused, and its lookup's choice shown in the register.
TEST_F(TeclasEstoque, LocaisEMotivos) {
    Sql("INSERT INTO MOTIVO_ACERTO (COD_MOT, NOME_MOT, ENTSAI_MOT) VALUES (1, 'INVENTARIO', 'E')");
    auto mostrado = [](Form& f) -> std::string {
        const std::string t = Botao("BtnAlterar", true)(f) + Botao("BtnGravar", false)(f);
        return t;
    };
    RodaTabela(
        {
            {"Cadastro de Locais de Estoque", "EdtNome", "{F6}", Efeito::Mensagem, "Digite o Nome da Classificação"},
            {"Cadastro de Locais de Estoque", "", "{F7}{F2}", Efeito::Valor, "LOJA", "EdtNome", 0, EscolheNaConsulta(),
             mostrado},
        },
        DoMenu("LocaisdeEstoque2"));
    RodaTabela(
        {
            // A new reason opens on "SAÍDA", the focus on the description.
            {"Cadastro de Motivo de Acerto de Estoque", "", "", Efeito::Valor, "SAÍDA", "ComboMotivo"},
            {"Cadastro de Motivo de Acerto de Estoque", "", "{F7}{F2}", Efeito::Valor, "ENTRADA", "ComboMotivo", 0,
             EscolheNaConsulta(), mostrado},
        },
        DoMenu("C012"));
    // The consult of the menu (Tag 1) opens the register on the reason chosen.
    RodaTabela({{"Consulta de Motivo de Acerto", "", "", Efeito::Abre, "^Cadastro de Motivo de Acerto de Estoque", {}, 0,
                 [](Form&) { aut::Click("BtnOK"); }, {}, "DBGrid", true}},
               DoMenu("C112"));
}

}  // namespace
