// The keys of the stock-movement windows (adjustment, recalculation,
// production, transfers, locations, reasons, price maintenance and its
// forms, sections, ICMS groups, stock reports) pressed on the real windows,
// opened from their menu items.
#include "backoffice/tests/estacao_teclas.h"

#include <platform/ui/automation.h>

namespace {

using namespace backoffice;
using namespace backoffice::testing;
namespace ui = platform::ui;
namespace aut = platform::ui::automation;

class TeclasEstoque : public EstacaoTeclas {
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
            {j, "", "", Efeito::Fecha, "", {}, 0, [](Form&) { aut::Click("BtnOK"); }, preenchido, "2x DBGrid1"},
        },
        DeOutra(DoMenu("RegistrodeProduo1"), [](Form&) { aut::SendKeys("{F7}{F2}"); }));
}

// Controle de Estoque > Acerto de Estoque (a register of the base: its toolbar
// keys are the sweep's): the header's and the lines' keys, and the lines
// opened by saving the header.
TEST_F(TeclasEstoque, AcertoDeEstoque) {
    Sql("UPDATE OR INSERT INTO MOTIVO_ACERTO (COD_MOT, NOME_MOT, ENTSAI_MOT) VALUES (1, 'INVENTARIO', 'E') MATCHING (COD_MOT)");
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
            {j, "EdtCodMot", "{F2}", Efeito::Valor, "INVENTARIO", "EdtNomeMot", 0, EscolheNaConsulta(Como::DuploClique)},
            // The location: F2 its lookup, the one chosen comes back.
            {j, "EdtCodLocal", "{F2}", Efeito::Abre, "^Consulta de Locais de Estoque"},
            {j, "EdtCodLocal", "{F2}", Efeito::Valor, "LOJA", "EdtNomeLocal", 0, EscolheNaConsulta(Como::DuploClique)},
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
                 EscolheNaConsulta(Como::DuploClique)(f);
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
    Sql("UPDATE OR INSERT INTO MOTIVO_ACERTO (COD_MOT, NOME_MOT, ENTSAI_MOT) VALUES (1, 'INVENTARIO', 'E') MATCHING (COD_MOT)");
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
            {j, "", "", Efeito::Abre, "^Acerto de Estoque", {}, 0, [](Form&) { aut::Click("BtnOK"); }, {}, "2x DBGrid1"},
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
            {j, "EdtCodOrigem", "{F2}", Efeito::Foco, "EdtCodDestino", {}, 0, EscolheNaConsulta(Como::DuploClique)},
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
            {j, "EdtCodLocal", "{F2}", Efeito::Foco, "EdtCodSetor", {}, 0, EscolheNaConsulta(Como::DuploClique)},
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
    Sql("UPDATE OR INSERT INTO MOTIVO_ACERTO (COD_MOT, NOME_MOT, ENTSAI_MOT) VALUES (1, 'INVENTARIO', 'E') MATCHING (COD_MOT)");
    auto mostrado = [](Form& f) -> std::string {
        const std::string t = Botao("BtnAlterar", true)(f) + Botao("BtnGravar", false)(f);
        return t;
    };
    RodaTabela(
        {
            {"Cadastro de Locais de Estoque", "EdtNome", "{F6}", Efeito::Mensagem, "Digite o Nome da Classificação"},
            // (another test's location may be listed too: the store's searched for)
            {"Cadastro de Locais de Estoque", "", "{F7}{F2}", Efeito::Valor, "LOJA", "EdtNome", 0,
             EscolheNaConsulta("LOJA", "", Como::DuploClique),
             mostrado},
        },
        DoMenu("LocaisdeEstoque2"));
    RodaTabela(
        {
            // A new reason opens on "SAÍDA", the focus on the description.
            {"Cadastro de Motivo de Acerto de Estoque", "", "", Efeito::Valor, "SAÍDA", "ComboMotivo"},
            {"Cadastro de Motivo de Acerto de Estoque", "", "{F7}{F2}", Efeito::Valor, "ENTRADA", "ComboMotivo", 0,
             EscolheNaConsulta(Como::DuploClique), mostrado},
        },
        DoMenu("C012"));
    // The consult of the menu (Tag 1) opens the register on the reason chosen.
    RodaTabela({{"Consulta de Motivo de Acerto", "", "", Efeito::Abre, "^Cadastro de Motivo de Acerto de Estoque", {}, 0,
                 [](Form&) { aut::Click("BtnOK"); }, {}, "2x DBGrid"}},
               DoMenu("C112"));
}

// Utilitários > Alterar Preço/Custo: the list's keys as its Part's table and
// status bar name them; each form it opens with its own keys.
TEST_F(TeclasEstoque, AlteracaoDePreco) {
    const char* j = "Alteração de Preço";
    // "PALAVRA CHAVE" listed: the grid focused on its first row (AGUA MINERAL 500ML).
    const auto lista = [](Form& f) {
        auto* c = dynamic_cast<ui::ComboBox*>(ui::testing::ControleDe(f, "ComboCons"));
        c->SetItemIndex(0);
        c->OnChange(*c);
        aut::Click("BtnOk");
    };
    auto status = [](Form& f) -> std::string {
        auto* sb = dynamic_cast<ui::StatusBar*>(ui::testing::ControleDe(f, "StatusBar1"));
        const char* esperados[] = {"[ENTER] Formação Preço", "[F2] Consultar", "[F3] Última Compra/Venda",
                                   "[F7] Alterar Seção/Setor Estoque", "[F8] Impostos", "[F9] Composição",
                                   "[F11] Est.Mínimo", "[F12] Ativar/Desativar"};
        for (std::size_t i = 0; i < std::size(esperados); ++i)
            if (sb->PanelText(static_cast<int>(i)) != esperados[i]) return "status bar panel " + std::to_string(i);
        return {};
    };
    RodaTabela(
        {
            {j, "ComboCons", "{Enter}", Efeito::Foco, "EdtCons", {}, 0, {}, status},
            // "COD.INTERNO" without a code, "SEÇÃO" without a section: each says so.
            {j, "ComboCons", "", Efeito::Mensagem, "digite o código do produto", {}, 0,
             [](Form& f) {
                 auto* c = dynamic_cast<ui::ComboBox*>(ui::testing::ControleDe(f, "ComboCons"));
                 c->SetItemIndex(3);
                 c->OnChange(*c);
             },
             {}, "BtnOk"},
            {j, "ComboCons", "", Efeito::Mensagem, "Digite a Seção", {}, 0,
             [](Form& f) {
                 auto* c = dynamic_cast<ui::ComboBox*>(ui::testing::ControleDe(f, "ComboCons"));
                 c->SetItemIndex(4);
                 c->OnChange(*c);
             },
             {}, "BtnOk"},
            // F2 in the section code opens the sections.
            {j, "EdtCodSec", "{F2}", Efeito::Abre, "^Consulta de Seção", {}, 0,
             [](Form& f) {
                 auto* c = dynamic_cast<ui::ComboBox*>(ui::testing::ControleDe(f, "ComboCons"));
                 c->SetItemIndex(4);
                 c->OnChange(*c);
             }},
            // The list: Enter and a double click the price change (Simples Nacional), F2 back to
            // the search, F3 the last purchase and sale, F7 the section move, F8 the taxes,
            // F9 the composition, F11 the minimum stock, F12 with nothing chosen says so, Esc closes.
            {j, "", "{Enter}", Efeito::Abre, "^Altera Preço", {}, 0, lista},
            {j, "", "", Efeito::Abre, "^Altera Preço", {}, 0, lista, {}, "2x DBGrid1"},
            {j, "", "{F2}", Efeito::Foco, "EdtCons", {}, 0, lista},
            {j, "", "{F3}", Efeito::Abre, "^Última Compra / Venda", {}, 0, lista},
            {j, "", "{F7}", Efeito::Abre, "^Alterar Seção/Setor Estoque", {}, 0, lista},
            {j, "", "{F8}", Efeito::Abre, "^Alterar Grupo de ICMS", {}, 0, lista},
            {j, "", "{F9}", Efeito::Abre, "^Produtos Composição", {}, 0, lista},
            {j, "", "{F11}", Efeito::Foco, "EdtEstMinimo", {}, 0, lista},
            {j, "", "{F11}{Esc}", Efeito::Confere, "", {}, 0, lista,
             [](Form& f) {
                 if (!f.Showing()) return std::string("the list closed");
                 return ui::testing::ControleDe(f, "PnlEstMinimo")->Visible() ? std::string("the panel still shown") : "";
             }},
            {j, "", "{F12}", Efeito::Mensagem, "Nenhum produto selecionado", {}, 0, lista},
            {j, "", "{Esc}", Efeito::Fecha, "", {}, 0, lista},
            // Without a list the list's keys open nothing.
            {j, "ComboCons", "{F7}{F8}{F9}{F11}", Efeito::Foco, "ComboCons"},
            // F12 on the chosen row: asked, the product deactivated (its prices kept: the module's
            // README), the list of the active ones read again without it.
            {j, "", "{Ctrl+Space}{F12}", Efeito::Mensagem, "Deseja Ativar/Desativar o(s) Produto(s)?", {}, ui::IDYES,
             lista,
             [this](Form& f) {
                 const std::string v = Um("SELECT ATIVO_PRO FROM PRODUTO WHERE COD_PRO = 2704");
                 if (v != "N") return "2704 is " + v;
                 auto* g = dynamic_cast<ui::DBGrid*>(ui::testing::ControleDe(f, "DBGrid1"));
                 return g->CellText(0, 0) != "2704" ? std::string() : std::string("2704 still listed");
             }},
        },
        DoMenu("C018"));
}

// The forms the price list opens, each with its keys.
TEST_F(TeclasEstoque, FormsDaAlteracaoDePreco) {
    const auto abre = [](const char* tecla) {
        return [tecla](Form& f) {
            auto* c = dynamic_cast<ui::ComboBox*>(ui::testing::ControleDe(f, "ComboCons"));
            c->SetItemIndex(0);
            c->OnChange(*c);
            aut::Click("BtnOk");
            aut::SendKeys(tecla);
        };
    };
    // The single-product price change: Enter moves on, Esc closes unsaved, "&OK" saves.
    RodaTabela(
        {
            {"Altera Preço", "EdtCusto", "{Enter}", Efeito::Foco, "EdtValor"},
            {"Altera Preço", "EdtValor", "{Esc}", Efeito::Fecha, ""},
        },
        DeOutra(DoMenu("C018"), abre("{Enter}")));
    // The section move: F2 in the section, the group and the sector's lookups; Enter, Esc.
    RodaTabela(
        {
            {"Alterar Seção/Setor Estoque", "EdtCodSec", "{F2}", Efeito::Abre, "^Consulta de Seção"},
            {"Alterar Seção/Setor Estoque", "EdtCodGrupo", "{F2}", Efeito::Abre, "FrmConsGrupo"},
            {"Alterar Seção/Setor Estoque", "EdtCodSec", "{Enter}", Efeito::Foco, "EdtCodGrupo"},
            {"Alterar Seção/Setor Estoque", "EdtCodSec", "{Esc}", Efeito::Fecha, ""},
        },
        DeOutra(DoMenu("C018"), abre("{F7}")));
    // The taxes: F2 in an ICMS group and in a CFOP; every input must be filled; Enter, Esc.
    RodaTabela(
        {
            {"Alterar Grupo de ICMS", "EdtICMSContEst", "{F2}", Efeito::Abre, "^Consulta de Grupo de ICMS"},
            {"Alterar Grupo de ICMS", "EdtCFOPVEstCont", "{F2}", Efeito::Abre, "^Consulta de CFOP"},
            {"Alterar Grupo de ICMS", "EdtCSTContEst", "{Enter}", Efeito::Foco, "EdtICMSCFEst"},
            {"Alterar Grupo de ICMS", "EdtCSTContEst", "{Esc}", Efeito::Fecha, ""},
        },
        DeOutra(DoMenu("C018"), abre("{F8}")));
    // The composition: F2 the product lookup, F3 the register, the empty code and quantity refused.
    RodaTabela(
        {
            {"Produtos Composição", "EdtCodPro", "{F2}", Efeito::Abre, "^Consulta de Produto"},
            {"Produtos Composição", "EdtCodPro", "{F3}", Efeito::Abre, "^Cadastro de Produto"},
            {"Produtos Composição", "EdtCodPro", "{Alt+G}", Efeito::Mensagem, "Digite o código do Produto"},
            {"Produtos Composição", "EdtCodPro", "2701{Tab}{Alt+G}", Efeito::Mensagem, "Verifique a quantidade"},
            {"Produtos Composição", "EdtCodPro", "{Esc}", Efeito::Fecha, ""},
        },
        DeOutra(DoMenu("C018"), abre("{F9}")));
    // The last purchase and sale: Esc closes ("ESC p/sair").
    RodaTabela({{"Última Compra / Venda", "", "{Esc}", Efeito::Fecha, ""}}, DeOutra(DoMenu("C018"), abre("{F3}")));
}

// Under Lucro Real the list's Enter opens the price formation: F4 its ICMS
// credit panel, Esc hides the panel, a second Esc closes.
TEST_F(TeclasEstoque, FormacaoDePreco) {
    // The company under Lucro Real for this test only: the station goes on to the next.
    const auto tipo = Dm().sessao.TipoEmp;
    Dm().sessao.TipoEmp = 1;
    struct Volta {
        int& t;
        int v;
        ~Volta() { t = v; }
    } volta{Dm().sessao.TipoEmp, tipo};
    const auto abre = [](Form& f) {
        auto* c = dynamic_cast<ui::ComboBox*>(ui::testing::ControleDe(f, "ComboCons"));
        c->SetItemIndex(0);
        c->OnChange(*c);
        aut::Click("BtnOk");
        aut::SendKeys("{Enter}");
    };
    const char* j = "Formação de Preço de Venda";
    RodaTabela(
        {
            {j, "", "{F4}", Efeito::Foco, "EdtCredito"},
            {j, "", "{F4}{Esc}", Efeito::Confere, "", {}, 0, {},
             [](Form& f) {
                 if (!f.Showing()) return std::string("the form closed");
                 return ui::testing::ControleDe(f, "PnlCredito")->Visible() ? std::string("the panel shown") : "";
             }},
            {j, "", "{Esc}", Efeito::Fecha, ""},
            {j, "EdtCusto", "{Enter}", Efeito::Foco, "EdtMargemLucro"},
        },
        DeOutra(DoMenu("C018"), abre));
}

// Cadastros > Seção/Grupo/SubGrupo: the empty name refused; a save opens the
// groups and subgroups of the section (its flow's end), whose double click on a
// group alters it.
TEST_F(TeclasEstoque, SecaoGrupoSubGrupo) {
    RodaTabela(
        {
            {"Cadastro de Seção", "cod_sec", "{F6}", Efeito::Mensagem, "Digite o Nome da Seção", {}, 0, {},
             [](Form&) { return ui::testing::NomeDoFoco() == "EdtNome" ? "" : "the focus not on the name"; }},
            {"Cadastro de Seção", "EdtNome", "hortifruti{F6}", Efeito::Abre, "^Grupo/subGrupo da Seção HORTIFRUTI"},
        },
        DoMenu("C006"));
    const char* j = "Grupo/subGrupo da Seção";
    RodaTabela(
        {
            {j, "", "", Efeito::Foco, "EdtCodGrupo"},
            {j, "EdtNomeGrupo", "", Efeito::Mensagem, "Digite o nome do grupo", {}, 0, {}, {}, "BtnGravaGrupo"},
            // A group saved, then its row double-clicked: altering it, the name focused.
            {j, "EdtNomeGrupo", "", Efeito::Foco, "EdtNomeGrupo", {}, 0,
             [](Form& f) {
                 dynamic_cast<ui::Edit*>(ui::testing::ControleDe(f, "EdtNomeGrupo"))->SetText("VERDURAS");
                 ui::testing::ControleDe(f, "BtnGravaGrupo")->Click();
             },
             [](Form& f) {
                 return ui::testing::ControleDe(f, "EdtCodGrupo")->Enabled() &&
                                !dynamic_cast<ui::Edit*>(ui::testing::ControleDe(f, "EdtCodGrupo"))->ReadOnly()
                            ? "the code not read-only"
                            : "";
             }, "2x DBGrid1"},
            {j, "EdtCodGrupo", "{Esc}", Efeito::Fecha, ""},
        },
        DeOutra(DoMenu("C006"), [](Form&) { aut::SendKeys("{Tab}mercearia 2{F6}"); }));
}

// Cadastros > Marca and Grupo ICMS: the empty name refused; the ICMS group
// opens on "Grupo Usado no ECF" and its consult of the menu (Tag 3) opens the
// register on the group chosen.
TEST_F(TeclasEstoque, MarcasEGruposDeIcms) {
    RodaTabela({{"Cadastro de Marcas", "EdtNome", "{F6}", Efeito::Mensagem, "Digite o Nome da Marca"}}, DoMenu("C028"));
    RodaTabela(
        {
            {"Cadastro de Grupo de ICMS", "", "", Efeito::Foco, "CheckECF"},
            {"Cadastro de Grupo de ICMS", "", "{F6}", Efeito::Mensagem, "Digite o Nome do Grupo"},
        },
        DoMenu("C005"));
    RodaTabela({{"Consulta de Grupo de ICMS", "", "", Efeito::Abre, "^Cadastro de Grupo de ICMS", {}, 0,
                 [](Form&) { aut::Click("BtnOK"); }, {}, "2x DBGrid"}},
               DoMenu("C105"));
}

// The stock, cost, ICMS-group, ABC-curve and price-table reports: their
// lookups by F2, their "all" boxes and Esc.
TEST_F(TeclasEstoque, RelatoriosDeEstoque) {
    const auto clica = [](const char* nome) { return [nome](Form&) { aut::Click(nome); }; };
    RodaTabela(
        {
            // "Todas as Seções" unticked: the section focused; F2 its lookup; a group without a section
            // sends the focus back to the section.
            {"Relatório de Estoque", "", "", Efeito::Foco, "EdtCodSec", {}, 0, {}, {}, "CheckSecao"},
            {"Relatório de Estoque", "EdtCodSec", "{F2}", Efeito::Abre, "^Consulta de Seção", {}, 0, clica("CheckSecao")},
            {"Relatório de Estoque", "EdtCodGrupo", "9{Tab}", Efeito::Foco, "EdtCodSec", {}, 0, clica("CheckSecao")},
            {"Relatório de Estoque", "EdtCodLocal", "{F2}", Efeito::Abre, "^Consulta de Locais de Estoque", {}, 0,
             clica("CheckLocal")},
            {"Relatório de Estoque", "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R118"));
    const auto tipo = [](int i) {
        return [i](Form& f) {
            auto* c = dynamic_cast<ui::ComboBox*>(ui::testing::ControleDe(f, "ComboTipo"));
            c->SetItemIndex(i);
            if (c->OnChange) c->OnChange(*c);
        };
    };
    RodaTabela(
        {
            {"Relatório de Custo/Custo Médio dos Produtos", "", "", Efeito::Foco, "EdtCodIni", {}, 0, tipo(1)},
            {"Relatório de Custo/Custo Médio dos Produtos", "EdtCodIni", "{F2}", Efeito::Abre, "^Consulta de Fabricante",
             {}, 0, tipo(1)},
            {"Relatório de Custo/Custo Médio dos Produtos", "EdtCodIni", "{F2}", Efeito::Abre, "^Consulta de Seção", {}, 0,
             tipo(2)},
            {"Relatório de Custo/Custo Médio dos Produtos", "EdtCodIni", "99{Tab}", Efeito::Mensagem,
             "Fabricante não Cadastrado", {}, 0, tipo(1)},
            {"Relatório de Custo/Custo Médio dos Produtos", "EdtCodIni", "{Enter}", Efeito::Confere, "", {}, 0, tipo(1),
             [](Form&) { return ui::testing::NomeDoFoco() == "EdtCodIni" ? "the focus stayed" : ""; }},
            {"Relatório de Custo/Custo Médio dos Produtos", "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R130"));
    RodaTabela(
        {
            {"Relatório de Produtos por Grupo de ICMS", "", "", Efeito::Foco, "BtnVis"},
            {"Relatório de Produtos por Grupo de ICMS", "", "", Efeito::Foco, "EdtCod", {}, 0, {}, {}, "CheckGrupos"},
            {"Relatório de Produtos por Grupo de ICMS", "EdtCod", "{F2}", Efeito::Abre, "^Consulta de Grupo de ICMS", {}, 0,
             clica("CheckGrupos")},
            {"Relatório de Produtos por Grupo de ICMS", "EdtCod", "99{Tab}", Efeito::Mensagem,
             "Grupo de ICMS não cadastrado", {}, 0, clica("CheckGrupos")},
            {"Relatório de Produtos por Grupo de ICMS", "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R023"));
    RodaTabela(
        {
            {"Relatório da Tabela de Preço", "", "", Efeito::Foco, "ComboTipo"},
            {"Relatório da Tabela de Preço", "", "", Efeito::Foco, "EdtCodIni", {}, 0, tipo(1)},
            {"Relatório da Tabela de Preço", "EdtCodIni", "{F2}", Efeito::Abre, "^Consulta de Fabricante", {}, 0, tipo(1)},
            {"Relatório da Tabela de Preço", "EdtCodIni", "{F2}", Efeito::Abre, "^Consulta de Seção", {}, 0, tipo(2)},
            // The first manufacturer chosen moves the focus to the last one.
            {"Relatório da Tabela de Preço", "EdtCodIni", "{F2}", Efeito::Foco, "EdtCodFin", {}, 0,
             [this, tipo](Form& f) {
                 tipo(1)(f);
                 EscolheNaConsulta(Como::DuploClique)(f);
             }},
            {"Relatório da Tabela de Preço", "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R020"));
    RodaTabela(
        {
            {"Relatório de Curva ABC", "", "", Efeito::Foco, "EdtDataIni"},
            {"Relatório de Curva ABC", "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin"},
            {"Relatório de Curva ABC", "EdtCodProd", "{F2}", Efeito::Abre, "^Consulta de Produto"},
            {"Relatório de Curva ABC", "EdtCodCli", "{F2}", Efeito::Abre, "^Consulta de Cliente"},
            {"Relatório de Curva ABC", "edtCodSecao", "{F2}", Efeito::Abre, "^Consulta de Seção"},
            // The section chosen enables the group, focused.
            {"Relatório de Curva ABC", "edtCodSecao", "{F2}", Efeito::Foco, "edtCodGrupo", {}, 0, EscolheNaConsulta(Como::DuploClique)},
            {"Relatório de Curva ABC", "EdtDataIni", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R115"));
}

}  // namespace
