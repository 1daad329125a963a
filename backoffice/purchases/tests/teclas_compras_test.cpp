// The keys of the purchase, other-movement, code-register and fiscal-book
// windows, pressed on the real windows of the back office signed in on the
// demo station: each row puts the focus where a user has it, presses the key
// (or clicks) and checks what the window does (the next field, a lookup or
// register opened, a message, the window closed, the flow's last step).
#include "backoffice/tests/estacao_teclas.h"
#include "backoffice/purchases/tests/nota_fornecedor.h"

#include <platform/cert/tests/testpki.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/ui/grids.h>

#include <QComboBox>

#include <fstream>

namespace backoffice::testing {
namespace {

class TeclasCompras : public EstacaoTeclas {};

class TeclasOutrosMovimentos : public TeclasCompras {
protected:
    // A header typed and saved with F6, as a user does: the party, the type.
    static std::function<void(ui::Form&)> CabecalhoGravado(const char* parte, const char* tipo) {
        return [parte, tipo](ui::Form& f) {
            const bool entrada = ControleDe(f, "EdtCodFor") != nullptr;
            Focus(*ControleDe(f, entrada ? "EdtCodFor" : "EdtCodcli"));
            Type(parte);
            Focus(*ControleDe(f, "EdtCodTipo"));
            Type(tipo);
            PressKey(ui::VK_F6);
        };
    }
    // A line typed and saved with its button.
    static std::function<void(ui::Form&)> ComUmaLinha(std::function<void(ui::Form&)> cabecalho) {
        return [cabecalho](ui::Form& f) {
            cabecalho(f);
            Focus(*ControleDe(f, "EdtCodPro"));
            Type("2704");
            Focus(*ControleDe(f, "EdtQuant"));
            Type("2");
            Focus(*ControleDe(f, "EdtCodGRP"));
            static_cast<ui::Button*>(ControleDe(f, "BtnGrava"))->Click();
        };
    }
};

// Other entries (M014): a new movement's header, its lines, the tool bar's
// keys and "Finalizar" handing the movement to the invoice data form.
TEST_F(TeclasOutrosMovimentos, OutrasEntradas) {
    const auto gravado = CabecalhoGravado("1", "1");
    const auto comProduto = [gravado](ui::Form& f) {
        gravado(f);
        Type("2704");
    };
    int tag = -1;
    std::string caption;
    RodaTabela(
        {
            // Opening with Tag 0: the date has the focus.
            {"Outras Entradas", "", "", Efeito::Foco, "EdtData"},
            // Enter moves on to the next control: date, supplier, its name.
            {"Outras Entradas", "EdtData", "{Enter}", Efeito::Foco, "EdtCodFor"},
            {"Outras Entradas", "EdtCodFor", "1{Enter}", Efeito::Foco, "EdtNomeFor"},
            // Supplier F2: lookup Tag 13, the choice back in the field; F3: the supplier register.
            {"Outras Entradas", "EdtCodFor", "{F2}", Efeito::Abre, "FrmConsFor$"},
            {"Outras Entradas", "EdtCodFor", "{F2}", Efeito::Valor, "CEREALISTA SÃO JORGE LTDA", "EdtNomeFor", 0,
             EscolheNaConsulta("1", "Código")},
            {"Outras Entradas", "EdtCodFor", "{F3}", Efeito::Abre, "FrmCadFor$"},
            // An unknown supplier is refused on leaving.
            {"Outras Entradas", "EdtCodFor", "999{Tab}", Efeito::Mensagem, "Fornecedor não Cadastrado"},
            // Type F2: the classification lookup Tag 3, then the supplier; F3: its register.
            {"Outras Entradas", "EdtCodTipo", "{F2}", Efeito::Abre, "FrmConsTipoES$"},
            {"Outras Entradas", "EdtCodTipo", "{F2}", Efeito::Foco, "EdtCodFor", {}, 0, EscolheNaConsulta("1", "Código")},
            {"Outras Entradas", "EdtCodTipo", "{F3}", Efeito::Abre, "FrmCadTipoES$"},
            // An exit type is no entry type.
            {"Outras Entradas", "EdtCodTipo", "3{Tab}", Efeito::Mensagem, "Tipo de Outras Entradas não Cadastrado"},
            // F6 without a supplier.
            {"Outras Entradas", "EdtData", "{F6}", Efeito::Mensagem, "Digite o Código do Fornecedor"},
            // F6 saves the header: the product has the focus.
            {"Outras Entradas", "", "", Efeito::Foco, "EdtCodPro", {}, 0, gravado},
            // Product F2: lookup Tag 10, the choice then the quantity; F3: the product register.
            {"Outras Entradas", "EdtCodPro", "{F2}", Efeito::Abre, "FrmConsProd$", {}, 0, gravado},
            {"Outras Entradas", "EdtCodPro", "{F2}", Efeito::Foco, "EdtQuant", {}, 0, Depois(gravado, EscolheNaConsulta("2704", "Código"))},
            {"Outras Entradas", "EdtCodPro", "{F3}", Efeito::Abre, "FrmCadProduto$", {}, 0, gravado},
            {"Outras Entradas", "EdtCodPro", "99999{Tab}", Efeito::Mensagem, "Produto não Cadastrado", {}, 0, gravado},
            // A product found: Enter on to the next control, its name.
            {"Outras Entradas", "EdtCodPro", "2704{Enter}", Efeito::Foco, "EdtNomePro", {}, 0, gravado},
            // Leaving an empty product only takes the focus back.
            {"Outras Entradas", "EdtCodPro", "{Tab}", Efeito::Foco, "EdtCodPro", {}, 0, gravado},
            // ICMS group F2: lookup Tag 20; F3: the ICMS group register.
            {"Outras Entradas", "EdtCodGRP", "{F2}", Efeito::Abre, "FrmConsGRP$", {}, 0, comProduto},
            {"Outras Entradas", "EdtCodGRP", "{F3}", Efeito::Abre, "FrmCadGICMS$", {}, 0, comProduto},
            // An open movement is not left; F5 is refused.
            {"Outras Entradas", "EdtCodPro", "{Esc}", Efeito::Mensagem, "Outras Entradas Aberta", {}, 0, gravado},
            {"Outras Entradas", "EdtCodPro", "{F5}", Efeito::Mensagem, "Outras Entradas Aberta", {}, 0, gravado},
            // F8 alters the open header (the date has the focus); F7 then is refused.
            {"Outras Entradas", "EdtCodPro", "{F8}", Efeito::Foco, "EdtData", {}, 0, gravado},
            {"Outras Entradas", "EdtCodPro", "{F8}{F7}", Efeito::Mensagem, "Outras Entradas Aberta", {}, 0, gravado},
            // F7 on a header being typed cancels it; then F2 opens the consult (Tag 0).
            {"Outras Entradas", "EdtData", "{F7}{F2}", Efeito::Abre, "^Consulta Outras Entradas"},
            // Esc closes a window with nothing open.
            {"Outras Entradas", "EdtData", "{Esc}", Efeito::Fecha, ""},
            // "Finalizar" without lines.
            {"Outras Entradas", "", "", Efeito::Mensagem, "Nenhum Item Lançado", {}, 0, gravado, {}, "BtnFinaliza"},
            // Flow's end: "Finalizar" opens the invoice data form with Tag 2, modally; the
            // movement's window stays and may be closed.
            {"Outras Entradas", "", "", Efeito::Confere, "", {}, 0, Depois(ComUmaLinha(gravado), AnotaModal(tag, caption)),
             [&](ui::Form& f) -> std::string {
                 if (caption != "Dados Nota Fiscal" || tag != 2)
                     return "\"" + caption + "\" opened with Tag " + std::to_string(tag);
                 return f.Showing() ? "" : "the movement's window closed";
             },
             "BtnFinaliza"},
        },
        DoMenu("M014"));
}

// Other exits (M013): the customer in place of the supplier, the stock shown,
// "Finalizar" with Tag 1.
TEST_F(TeclasOutrosMovimentos, OutrasSaidas) {
    const auto gravado = CabecalhoGravado("2", "3");
    int tag = -1;
    std::string caption;
    RodaTabela(
        {
            {"Outras Saídas", "", "", Efeito::Foco, "EdtData"},
            {"Outras Saídas", "EdtData", "{Enter}", Efeito::Foco, "EdtCodcli"},
            {"Outras Saídas", "EdtCodcli", "2{Enter}", Efeito::Foco, "EdtNomecli"},
            // Customer F2: lookup Tag 15; F3: the customer register.
            {"Outras Saídas", "EdtCodcli", "{F2}", Efeito::Abre, "FrmConsCli$"},
            {"Outras Saídas", "EdtCodcli", "{F3}", Efeito::Abre, "FrmCadCli$"},
            {"Outras Saídas", "EdtCodcli", "999{Tab}", Efeito::Mensagem, "Cliente não Cadastrado"},
            // Type F2: Tag 2, then the customer; an entry type is refused there.
            {"Outras Saídas", "EdtCodTipo", "{F2}", Efeito::Foco, "EdtCodcli", {}, 0, EscolheNaConsulta("3", "Código")},
            {"Outras Saídas", "EdtCodTipo", "{F2}", Efeito::Mensagem, "Este tipo pertence a Entradas", {}, 0,
             EscolheNaConsulta("1", "Código")},
            {"Outras Saídas", "EdtCodTipo", "{F3}", Efeito::Abre, "FrmCadTipoES$"},
            {"Outras Saídas", "EdtCodTipo", "1{Tab}", Efeito::Mensagem, "Tipo de Outras Saídas não Cadastrado"},
            {"Outras Saídas", "EdtData", "{F6}", Efeito::Mensagem, "Digite o Código do Cliente"},
            {"Outras Saídas", "", "", Efeito::Foco, "EdtCodPro", {}, 0, gravado},
            // Product F2: Tag 9, the stock shown and the focus back on the product.
            {"Outras Saídas", "EdtCodPro", "{F2}", Efeito::Foco, "EdtCodPro", {}, 0, Depois(gravado, EscolheNaConsulta("2704", "Código"))},
            {"Outras Saídas", "EdtCodPro", "2704{Tab}", Efeito::Confere, "", {}, 0, gravado,
             [](ui::Form& f) -> std::string {
                 const std::string e = Um("SELECT SUM(ESTOQUE) FROM ESTOQUE WHERE COD_PRO = 2704 AND COD_EMP = 1");
                 const std::string v = Texto(f, "EdtEstoque");
                 return v == e + ",000" ? "" : "EdtEstoque shows " + v + ", the stock is " + e;
             }},
            {"Outras Saídas", "EdtCodPro", "{F3}", Efeito::Abre, "FrmCadProduto$", {}, 0, gravado},
            {"Outras Saídas", "EdtCodGRP", "{F2}", Efeito::Abre, "FrmConsGRP$", {}, 0,
             [gravado](ui::Form& f) {
                 gravado(f);
                 Type("2704");
             }},
            {"Outras Saídas", "EdtCodPro", "{Esc}", Efeito::Mensagem, "Outras Saídas Aberta", {}, 0, gravado},
            {"Outras Saídas", "EdtCodPro", "{F5}", Efeito::Mensagem, "Outras Saídas Aberta", {}, 0, gravado},
            {"Outras Saídas", "EdtData", "{F7}{F2}", Efeito::Abre, "^Consulta de Outras Saídas"},
            {"Outras Saídas", "EdtData", "{Esc}", Efeito::Fecha, ""},
            // Flow's end: the invoice data form with Tag 1.
            {"Outras Saídas", "", "", Efeito::Confere, "", {}, 0, Depois(ComUmaLinha(gravado), AnotaModal(tag, caption)),
             [&](ui::Form&) -> std::string {
                 if (caption != "Dados Nota Fiscal" || tag != 1)
                     return "\"" + caption + "\" opened with Tag " + std::to_string(tag);
                 return "";
             },
             "BtnFinaliza"},
        },
        DoMenu("M013"));
}

// The consults of other entries (C217) and exits (C216): kinds, lookups, Esc;
// a recorded movement chosen opens in its movement window.
TEST_F(TeclasOutrosMovimentos, ConsultasEListagens) {
    // A movement of each side, recorded as the windows record it.
    for (const char* item : {"M014", "M013"}) {
        DoMenu(item)([&](ui::Form& f) {
            CabecalhoGravado(item == std::string("M014") ? "1" : "2", item == std::string("M014") ? "1" : "3")(f);
            ComUmaLinha([](ui::Form&) {})(f);
            OnNextModal([](ui::Form& m) { m.SetModalResult(ui::mrCancel); });
            Clica("BtnFinaliza");
            f.Close();
        });
        ProcessEvents();
    }
    RodaTabela(
        {
            // Opening on the kind "DATA": the start date has the focus.
            {"Consulta Outras Entradas", "", "", Efeito::Foco, "EdtDataIni"},
            // F2 in the type: the classification lookup Tag 5.
            {"Consulta Outras Entradas", "EdtCodTipo", "{F2}", Efeito::Abre, "FrmConsTipoES$", {}, 0,
             [](ui::Form& f) { static_cast<ui::CheckBox*>(ControleDe(f, "CheckTodos"))->SetChecked(false); }},
            // The period the wrong way round.
            {"Consulta Outras Entradas", "EdtDataIni", "", Efeito::Mensagem,
             "A data final não pode ser menor que a data inicial", {}, 0,
             [](ui::Form& f) {
                 static_cast<ui::MaskEdit*>(ControleDe(f, "EdtDataIni"))->SetText("31/12/2099");
             },
             {}, "BtnOk"},
            // A recorded movement, double-clicked: the other-entries window shows it.
            {"Consulta Outras Entradas", "", "", Efeito::Abre, "^Outras Entradas \\| FrmOutrasEntradas$", {}, 0,
             [](ui::Form&) { Clica("BtnOk"); }, {}, "2x Grid"},
            {"Consulta Outras Entradas", "EdtDataIni", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C217"));
    RodaTabela(
        {
            {"Consulta de Outras Saídas", "", "", Efeito::Foco, "EdtDataIni"},
            {"Consulta de Outras Saídas", "", "", Efeito::Abre, "^Outras Saídas \\| FrmOutrasSaidas$", {}, 0,
             [](ui::Form&) { Clica("BtnOk"); }, {}, "Localizar"},
            {"Consulta de Outras Saídas", "EdtDataIni", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C216"));
    // The reports' filters: F2 in the type and the party, Esc.
    RodaTabela(
        {
            {"Relatório de Outras Entradas", "EdtCodTipo", "{F2}", Efeito::Abre, "FrmConsTipoES$", {}, 0,
             [](ui::Form& f) { static_cast<ui::CheckBox*>(ControleDe(f, "CheckTipo"))->SetChecked(false); }},
            {"Relatório de Outras Entradas", "EdtCodFor", "{F2}", Efeito::Abre, "FrmConsFor$", {}, 0,
             [](ui::Form& f) { static_cast<ui::CheckBox*>(ControleDe(f, "CheckParte"))->SetChecked(false); }},
            {"Relatório de Outras Entradas", "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R120"));
    RodaTabela(
        {
            {"Relatório de Outras Saídas", "EdtCodCli", "{F2}", Efeito::Abre, "FrmConsCli$", {}, 0,
             [](ui::Form& f) { static_cast<ui::CheckBox*>(ControleDe(f, "CheckParte"))->SetChecked(false); }},
            {"Relatório de Outras Saídas", "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R119"));
}

class TeclasEntradas : public TeclasCompras {
protected:
    // The header of a purchase typed and saved with F6.
    static std::function<void(ui::Form&)> CabecalhoDaCompra() {
        return Digita({{"EdtCodTipo", "1"}, {"EdtCodFor", "1"}, {"EdtTotalNF", "100"}},
                      [](ui::Form&) { PressKey(ui::VK_F6); });
    }
    // One item typed and saved with "&Grava", then the item list in front.
    static std::function<void(ui::Form&)> ComUmItem() {
        return Depois(CabecalhoDaCompra(), Digita({{"EdtCodPro", "2704"}, {"EdtCFOP", "1102"}, {"EdtCodGRP", "1"},
                                              {"EdtCST", "000"}, {"EdtUnidade", "1"}, {"EdtQuantidade", "10"},
                                              {"EdtValorUnidade", "10"}},
                                             [](ui::Form&) {
                                                 Clica("BtnGrava");
                                                 Clica("BtnItens");
                                             }));
    }
};

// The purchase entry (M001): header keys, the lookups' choices, the item
// panel and list, F12 "Finalizar" to the payables.
TEST_F(TeclasEntradas, Entradas) {
    const auto cabecalho = CabecalhoDaCompra();
    const auto tipo = Digita({{"EdtCodTipo", "1"}});
    RodaTabela(
        {
            {"Entradas", "", "", Efeito::Foco, "EdtCodTipo"},
            {"Entradas", "EdtCodTipo", "1{Enter}", Efeito::Foco, "EdtNomeTipo"},
            // Type F2 (Tag 8): the entry type back; F3 its register; an exit type refused.
            {"Entradas", "EdtCodTipo", "{F2}", Efeito::Valor, "COMPRA PARA REVENDA", "EdtNomeTipo", 0,
             EscolheNaConsulta("1", "Código")},
            {"Entradas", "EdtCodTipo", "{F3}", Efeito::Abre, "FrmCadTipoES$"},
            {"Entradas", "EdtCodTipo", "3{Tab}", Efeito::Mensagem, "Tipo não Cadastrado"},
            // Supplier F2 (Tag 6): then the products' total; F3 its register (the type typed first:
            // an empty type keeps the focus).
            {"Entradas", "EdtCodTipo", "{Tab}", Efeito::Foco, "EdtCodTipo"},
            {"Entradas", "EdtCodFor", "{F2}", Efeito::Foco, "EdtTotalProdutos", {}, 0, Depois(tipo, EscolheNaConsulta("1", "Código"))},
            {"Entradas", "EdtCodFor", "{F3}", Efeito::Abre, "FrmCadFor$", {}, 0, tipo},
            {"Entradas", "EdtCodFor", "999{Tab}", Efeito::Mensagem, "Fornecedor não Cadastrado", {}, 0, tipo},
            // A 14-character supplier text is a CNPJ.
            {"Entradas", "EdtCodFor", "12345678000195{Tab}", Efeito::Valor, "1", "EdtCodFor", 0, tipo},
            // Model F2 (Tag 2): then the series.
            {"Entradas", "EdtModelo", "{F2}", Efeito::Foco, "EdtSerie", {}, 0, Depois(tipo, EscolheNaConsulta("55", "Código"))},
            {"Entradas", "EdtModelo", "99{Tab}", Efeito::Mensagem, "Modelo de Nota Fiscal não Cadastrado", {}, 0, tipo},
            {"Entradas", "EdtEmissao", "{F6}", Efeito::Mensagem, "Digite o Total da Nota", {}, 0, tipo},
            // F6 saves the header: the item panel, the product focused.
            {"Entradas", "", "", Efeito::Foco, "EdtCodPro", {}, 0, cabecalho},
            // Product F2 (Tag 2): then the CFOP; F3 its register.
            {"Entradas", "EdtCodPro", "{F2}", Efeito::Foco, "EdtCFOP", {}, 0, Depois(cabecalho, EscolheNaConsulta("2704", "Código"))},
            {"Entradas", "EdtCodPro", "{F3}", Efeito::Abre, "FrmCadProduto$", {}, 0, cabecalho},
            // CFOP F2 (Tag 7): then the ICMS group; F3 its register.
            {"Entradas", "EdtCFOP", "{F2}", Efeito::Foco, "EdtCodGRP", {}, 0,
             Depois(cabecalho, Depois(Digita({{"EdtCodPro", "2704"}}), EscolheNaConsulta("1102", "Código")))},
            {"Entradas", "EdtCFOP", "{F3}", Efeito::Abre, "FrmCadCFOP$", {}, 0,
             Depois(cabecalho, Digita({{"EdtCodPro", "2704"}}))},
            {"Entradas", "EdtCFOP", "5102{Tab}", Efeito::Mensagem, "CFOP inválido para Entrada no Estado", {}, 0,
             Depois(cabecalho, Digita({{"EdtCodPro", "2704"}}))},
            // ICMS group F2 (Tag 4): then the CST.
            {"Entradas", "EdtCodGRP", "{F2}", Efeito::Foco, "EdtCST", {}, 0,
             Depois(cabecalho, Depois(Digita({{"EdtCodPro", "2704"}, {"EdtCFOP", "1102"}}), EscolheNaConsulta("1", "Código")))},
            {"Entradas", "EdtCodGRP", "{F3}", Efeito::Abre, "FrmCadGICMS$", {}, 0,
             Depois(cabecalho, Digita({{"EdtCodPro", "2704"}, {"EdtCFOP", "1102"}}))},
            // Esc with the item panel in front: back to the item list.
            {"Entradas", "EdtCodPro", "{Esc}", Efeito::Confere, "", {}, 0, cabecalho,
             [](ui::Form& f) -> std::string {
                 return ControleDe(f, "DBGrid1")->Visible() && !ControleDe(f, "PanelItens")->Visible()
                            ? ""
                            : "the item panel still in front";
             }},
            // In the item list: Enter edits the item (the CFOP focused); F3 the price formation.
            {"Entradas", "DBGrid1", "{Enter}", Efeito::Foco, "EdtCFOP", {}, 0, ComUmItem()},
            {"Entradas", "DBGrid1", "", Efeito::Foco, "EdtCFOP", {}, 0, ComUmItem(), {}, "2x DBGrid1"},
            {"Entradas", "DBGrid1", "{F3}", Efeito::Abre, "^Formação de Preço de Venda", {}, 0, ComUmItem()},
            // Esc in the item list: the entry is open, the window is not left.
            {"Entradas", "DBGrid1", "{Esc}", Efeito::Mensagem, "Nota Fiscal de Entrada Aberta", {}, 0, ComUmItem()},
            {"Entradas", "EdtCodPro", "{F5}", Efeito::Mensagem, "Entrada Aberta", {}, 0, cabecalho},
            // F8 alters the header: the emission date focused.
            {"Entradas", "EdtCodPro", "{F8}", Efeito::Foco, "EdtEmissao", {}, 0, cabecalho},
            // Flow's end: F12 "Finalizar" opens the payables of the purchase, modally.
            {"Entradas", "EdtCodPro", "{F12}", Efeito::Abre, "^Lançamento Contas a Pagar \\| FrmLancContasPagar$", {},
             0, cabecalho},
            // "Importar XML" (out of a header being typed) opens the importer shell.
            {"Entradas", "EdtCodTipo", "{F7}", Efeito::Abre, "^Importador XML Varnesk System", {}, 0, {}, {},
             "BtnImportarXML"},
            // F7 cancels the header being typed; F2 then the consult with Tag 0.
            {"Entradas", "EdtCodTipo", "{F7}{F2}", Efeito::Abre, "^Consulta das Entradas"},
            {"Entradas", "EdtCodTipo", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("M001"));
}

// The purchase consult (C201): Enter moves on, Esc leaves, "&Itens" and
// "&Localizar" open the items and the entry.
TEST_F(TeclasEntradas, ConsultaDasEntradas) {
    // A purchase finished, its payables left as proposed.
    DoMenu("M001")([this](ui::Form& f) {
        ComUmItem()(f);
        OnNextModal([](ui::Form& m) { m.SetModalResult(ui::mrCancel); });
        Clica("BtnFinalizar");  // from the item list: F12 is not its key
        f.Close();
    });
    RodaTabela(
        {
            {"Consulta das Entradas", "ComboCons", "{Enter}", Efeito::Foco, "EdtCons"},
            {"Consulta das Entradas", "ComboCons", "{Esc}", Efeito::Fecha, ""},
            // Supplier mode: F2 the supplier lookup (Tag 7).
            {"Consulta das Entradas", "EdtCodFor", "{F2}", Efeito::Abre, "FrmConsFor$", {}, 0,
             [](ui::Form& f) { EscolheTipo(f, "FORNECEDOR"); }},
            // The items of the current entry (Tag 3), modally; Esc closes them.
            {"Consulta das Entradas", "", "", Efeito::Abre, "^Itens da Entrada \\| FrmItensEntradas$", {}, 0,
             [](ui::Form& f) {
                 EscolheTipo(f, "DATA ENTRADA");
                 Clica("BtnOk");
             },
             {}, "BtnItens"},
            // Flow's end: the entry chosen (double click) opens in the purchase entry.
            {"Consulta das Entradas", "", "", Efeito::Abre, "^Entradas \\| FrmEntradas$", {}, 0,
             [](ui::Form& f) {
                 EscolheTipo(f, "DATA ENTRADA");
                 Clica("BtnOk");
             },
             {}, "2x DBGrid1"},
        },
        DoMenu("C201"));
    // From the purchase entry (Tag 0): "&Itens" as from the menu.
    RodaTabela(
        {
            {"Consulta das Entradas", "", "", Efeito::Abre, "^Itens da Entrada \\| FrmItensEntradas$", {}, 0,
             [](ui::Form& f) {
                 EscolheTipo(f, "DATA ENTRADA");
                 Clica("BtnOk");
             },
             {}, "BtnItens"},
        },
        DeOutra(DoMenu("M001"),
                 [](ui::Form&) {
                     PressKey(ui::VK_F7);
                     PressKey(ui::VK_F2);
                 }));
    RodaTabela({{"Itens da Entrada", "", "{Esc}", Efeito::Fecha, ""}},
               DeOutra(DoMenu("C201"),
                        [](ui::Form& f) {
                            EscolheTipo(f, "DATA ENTRADA");
                            Clica("BtnOk");
                            Clica("BtnItens");
                        }));
}

// The supplier XML import, opened as the purchase entry opens it ("Importar
// XML", the shell's "Importação Direta"), resolved, its entry taxes confirmed
// and saved; then the payables of the imported purchase.
class TeclasImportacao : public TeclasCompras {
protected:
    void SetUp() override {
        TeclasCompras::SetUp();
        // The station trusts the test authority that signs the suppliers' notes here.
        platform::sys::TIniFile(Home() + "dovuzazodav.ini")
            .WriteString("ImportacaoXML", "RAIZES_CONFIAVEIS", platform::cert::testing::TestPki::shared().caCert.string());
    }
    // A new note of the supplier in the program folder (its number keeps its key apart).
    std::string NovaNota() {
        static int numero = 7000;
        const std::string arquivo = Home() + "nota" + std::to_string(++numero) + ".xml";
        std::ofstream(arquivo) << backoffice::purchases::testing::NotaFornecedor(2, 2, numero);
        return arquivo;
    }
    // The import window of a new note: the entry's "Importar XML", the path typed, "Importar".
    AbreJanela PelaEntrada() {
        return [this](const std::function<void(ui::Form&)>& naJanela) { ImportacaoPelaEntrada(NovaNota())(naJanela); };
    }
    // "Tributos Produto" answered as the issue's clerk answers it: group 1, CST "00 -
    // Tributada integralmente", CFOP 1102 and 2102, origin and CST IPI, "Confirmar".
    // `semCst`: "Confirmar" pressed first with no CST chosen, its refusal kept in `recusa`.
    void TributosDoProduto(bool semCst, std::string* recusa) {
        OnNextModal([this, semCst, recusa](ui::Form& m) {
            try {
                EXPECT_EQ(m.Caption(), "Tributos Produto");
                if (semCst) {
                    Clica("Confirmar");
                    if (recusa) *recusa = Messages().Shown().empty() ? "" : Messages().Last().text;
                }
                EscolheItem(m, "EntOrigem", "0");
                EscolheItem(m, "EntCstIpi", "49");
                for (auto [pagina, grupo, cst, lista, cfop] :
                     {std::tuple{"Dentro do Estado", "EntIcmsDentro", "EntCstDentro", "EntCfopDentro", "1102"},
                      std::tuple{"Fora do Estado", "EntIcmsFora", "EntCstFora", "EntCfopFora", "2102"}}) {
                    Clica(pagina);
                    Focus(*ControleDe(m, grupo));
                    ui::automation::SendKeys("{Ctrl+A}1{Tab}");
                    EscolheItem(m, cst, "00 - Tributada integralmente");
                    OnNestedModal([](ui::Form& d) {  // "Pegar Tributações do CFOP?"
                        Clica("Não");
                        if (d.Showing() && d.ModalResult() == ui::mrNone) d.SetModalResult(ui::mrCancel);
                    });
                    EscolheItem(m, lista, cfop);
                }
                Clica("Confirmar");
            } catch (const std::exception& e) {
                ADD_FAILURE() << "Tributos Produto: " << e.what();
            }
            if (m.Showing() && m.ModalResult() == ui::mrNone) m.SetModalResult(ui::mrCancel);
        });
    }
    static void Resolve(ui::Form&) {
        Clica("Processar");
        Clica("Executar Ações");
    }
};

TEST_F(TeclasImportacao, ImportXML) {
    std::string recusa;
    RodaTabela(
        {
            // First, while the note's supplier and products are unknown to the station:
            // A line to associate: "Executar Ações" opens the product lookup (Tag 98) on it.
            {"ImportXML", "", "", Efeito::Abre, "^Consulta de Produto \\| FrmConsProd$", {}, 0,
             [](ui::Form& f) {
                 Clica("Processar");
                 Focus(*ControleDe(f, "GridProcessa"));
                 PressKey(ui::VK_DOWN);
                 EscolheItem(f, "ComboAcao", "ASSOCIAR");
             },
             {}, "Executar Ações"},
            // Type F2: the classification lookup (Tag 9); an exit type is refused there.
            {"ImportXML", "EdtCodTipo", "{F2}", Efeito::Abre, "FrmConsTipoES$"},
            {"ImportXML", "EdtCodTipo", "{F2}", Efeito::Mensagem, "Este tipo pertence a Saídas", {}, 0,
             TeclasCompras::EscolheNaConsulta("3", "Código")},
            {"ImportXML", "EdtCodTipo", "{F2}", Efeito::Valor, "COMPRA PARA REVENDA", "EdtNomeTipo", 0,
             TeclasCompras::EscolheNaConsulta("1", "Código")},
            {"ImportXML", "EdtCodTipo", "{F3}", Efeito::Abre, "FrmCadTipoES$"},
            {"ImportXML", "EdtCodTipo", "3{Tab}", Efeito::Mensagem, "Tipo não Cadastrado"},
            // Saved without the entry type.
            {"ImportXML", "", "", Efeito::Mensagem, "É necessário informar o Tipo de Entrada!", {}, 0, Resolve, {},
             "SalvaNota"},
            // A matched line's product: "Editar Fator de conversão" opens its register.
            {"ImportXML", "", "", Efeito::Abre, "FrmCadProduto$", {}, 0,
             [](ui::Form& f) {
                 Resolve(f);
                 Clica("Itens");
             },
             {}, "AdvGlowButton4"},
            // Flow's end: a note of CST 00 saved through "Tributos Produto" (an empty CST refused
            // first), the success said and the window closed.
            {"ImportXML", "", "", Efeito::Mensagem, "Nota importada com sucesso!", {}, 0,
             [&, this](ui::Form& f) {
                 Resolve(f);
                 Focus(*ControleDe(f, "EdtCodTipo"));
                 Type("1");
                 TributosDoProduto(true, &recusa);
                 TributosDoProduto(false, nullptr);
             },
             {}, "SalvaNota"},
        },
        PelaEntrada());
    EXPECT_EQ(recusa, "Informe o CST de entrada Dentro do Estado") << "a CST left empty";
    EXPECT_EQ(Um("SELECT LIST(DISTINCT T.CST_DENTRO || '/' || T.CST_FORA) FROM ITENS_ENTRADA I "
                 "JOIN PRODUTO_TRIBUTACOES_ENT T ON T.COD_PROD = I.COD_PRO AND T.COD_EMP = 1 "
                 "WHERE I.COD_ENT = (SELECT MAX(COD_ENT) FROM ENTRADAS)"),
              "00/00")
        << "the purchase's products hold the CST confirmed";
}

// The importer shell and the portal download: the key's check, Esc.
TEST_F(TeclasImportacao, ImportadorEPortal) {
    const auto shell = DeOutra(DoMenu("M001"),
                                [](ui::Form&) {
                                    PressKey(ui::VK_F7);
                                    Clica("BtnImportarXML");
                                });
    // "Download do XML": the key typed, "Importar" opens the portal window with it.
    RodaTabela({{"Importador XML Varnesk System", "", "", Efeito::Abre, "^Importa XML \\| Receita Federal", {}, 0,
                 [](ui::Form& f) {
                     Clica("BtnDownload");
                     Focus(*ControleDe(f, "EdtChave"));
                     ui::automation::SendKeys("{Ctrl+A}12345");
                 },
                 {}, "BtnImportarChave"}},
               shell);
    const auto portal = DeOutra(shell,
                                 [](ui::Form& f) {
                                     Clica("BtnDownload");
                                     Focus(*ControleDe(f, "EdtChave"));
                                     ui::automation::SendKeys("{Ctrl+A}12345");
                                     Clica("BtnImportarChave");
                                 });
    RodaTabela(
        {
            {"Importa XML", "edtChaveNFe", "{Esc}", Efeito::Fecha, ""},
        },
        portal);
}

// An imported purchase already owes its duplicates: "Finalizar" shows them
// and a payable of the invoice total again is asked, not launched silently.
TEST_F(TeclasImportacao, ContasAPagarDaCompraImportada) {
    PelaEntrada()([this](ui::Form& f) {
        Resolve(f);
        Focus(*ControleDe(f, "EdtCodTipo"));
        Type("1");
        TributosDoProduto(false, nullptr);
        TributosDoProduto(false, nullptr);
        Clica("SalvaNota");
    });
    const std::string codEnt = Um("SELECT MAX(COD_ENT) FROM ENTRADAS");
    const auto totalNota = platform::sys::Currency::FromString(Um("SELECT TOTAL_ENT FROM ENTRADAS WHERE COD_ENT = " + codEnt));
    const std::string total = platform::sys::FormatCurr("#,##0.00", totalNota);
    ASSERT_EQ(Um("SELECT COUNT(*) FROM CONTAS_PAGAR WHERE COD_ENTRADA = " + codEnt), "2");
    auto contas = [codEnt] { return Um("SELECT COUNT(*) FROM CONTAS_PAGAR WHERE COD_ENTRADA = " + codEnt); };
    // The purchase chosen in the entry's consult, then F12.
    auto entrada = [this, codEnt](const std::function<void(ui::Form&)>& naJanela) {
        DoMenu("M001")([&](ui::Form& f) {
            PressKey(ui::VK_F7);
            ProximaConsulta(codEnt, "CÓDIGO");
            PressKey(ui::VK_F2);
            naJanela(f);
        });
    };
    const auto digitaTotal = Digita({{"EdtValor", total}, {"EdtVencimento", "31122099"}, {"EdtCodClassif", "1"}});
    RodaTabela(
        {
            // The payables the entry has are listed, the list focused, nothing proposed.
            {"Lançamento Contas a Pagar", "", "", Efeito::Foco, "DBGrid1", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 const std::string v = Texto(f, "EdtValor");
                 return v == "0,00" ? "" : "EdtValor proposes " + v;
             }},
            // The invoice total once more: asked, and "Não" launches nothing.
            {"Lançamento Contas a Pagar", "", "", Efeito::Mensagem,
             "Esta entrada já tem contas a pagar de R$ " + total + ".\rCom este lançamento elas somam R$ " +
                 platform::sys::FormatCurr("#,##0.00", totalNota * 2) +
                 ", acima do total da nota (R$ " + total + ").\rConfirma o lançamento?",
             {}, ui::IDNO, digitaTotal,
             [&](ui::Form&) -> std::string { return contas() == "2" ? "" : contas() + " payables stored"; },
             "BtnGravar"},
            // "Sim" launches it, as the clerk wants.
            {"Lançamento Contas a Pagar", "", "", Efeito::Confere, "", {}, ui::IDYES, digitaTotal,
             [&](ui::Form&) -> std::string { return contas() == "3" ? "" : contas() + " payables stored"; },
             "BtnGravar"},
        },
        DeOutra(entrada, [](ui::Form&) { Clica("BtnFinalizar"); }));
}

class TeclasNotas : public TeclasCompras {
protected:
    // A note's header as a clerk types it (customer 2, sale type 1, model 01) and saves it with F6.
    static std::function<void(ui::Form&)> Cabecalho(const char* modelo = "01", const char* tipoVenda = "1") {
        return [modelo, tipoVenda](ui::Form& f) {
            Focus(*ControleDe(f, "EdtModelo"));
            ui::automation::SendKeys(std::string("{Ctrl+A}") + modelo);
            Digita({{"EdtCliFor", "2"}, {"EdtCodTPV", tipoVenda}, {"cod_tra", "1"}}, Tecla(ui::VK_TAB))(f);
            PressKey(ui::VK_F6);
        };
    }
    // One item of the water saved with "&Grava".
    static std::function<void(ui::Form&)> ComUmItem(const char* modelo = "01", const char* tipoVenda = "1") {
        return Depois(Cabecalho(modelo, tipoVenda), Digita({{"EdtCodPro", "2704"}, {"EdtQuant", "2"}, {"EdtCFOP", "5102"}},
                                           [](ui::Form&) { Clica("BtnGrava"); }));
    }
};

// The manual invoice (M019): header, items, billing and the finishing buttons.
TEST_F(TeclasNotas, EmissaoDeNotaFiscal) {
    const auto gravado = Cabecalho();
    const auto produto = Depois(gravado, Digita({{"EdtCodPro", "2704"}}));
    RodaTabela(
        {
            // Tag 0: a new note, the type focused; Enter moves on.
            {"Emissão de Nota Fiscal", "", "", Efeito::Foco, "ComboTipo"},
            {"Emissão de Nota Fiscal", "ComboTipo", "{Enter}", Efeito::Foco, "EdtNumero"},
            // Customer F2 (Tag 18): then the sale type; F3 the customer register.
            {"Emissão de Nota Fiscal", "EdtCliFor", "{F2}", Efeito::Foco, "EdtCodTPV", {}, 0, EscolheNaConsulta("2", "CÓDIGO")},
            {"Emissão de Nota Fiscal", "EdtCliFor", "{F3}", Efeito::Abre, "FrmCadCli$"},
            {"Emissão de Nota Fiscal", "EdtCliFor", "999{Tab}", Efeito::Mensagem, "Cliente não Cadastrado"},
            // Supplier kind: F2 the supplier lookup (Tag 17), F3 its register.
            {"Emissão de Nota Fiscal", "EdtCliFor", "{F2}", Efeito::Abre, "FrmConsFor$", {}, 0,
             [](ui::Form& f) { EscolheItem(f, "ComboCliFor", "FORNECEDOR"); }},
            {"Emissão de Nota Fiscal", "EdtCliFor", "{F3}", Efeito::Abre, "FrmCadFor$", {}, 0,
             [](ui::Form& f) { EscolheItem(f, "ComboCliFor", "FORNECEDOR"); }},
            // Sale type F2 (Tag 9): then the carrier; F3 its register.
            {"Emissão de Nota Fiscal", "EdtCodTPV", "{F2}", Efeito::Foco, "cod_tra", {}, 0, EscolheNaConsulta("1", "Código")},
            {"Emissão de Nota Fiscal", "EdtCodTPV", "{F3}", Efeito::Abre, "FrmCadTipoVenda$"},
            // Carrier F2 (Tag 2), F3 its register.
            {"Emissão de Nota Fiscal", "cod_tra", "{F2}", Efeito::Valor, "TRANSPORTES PAULISTA LTDA", "EdtNomeTra", 0,
             EscolheNaConsulta("1", "Código")},
            {"Emissão de Nota Fiscal", "cod_tra", "{F3}", Efeito::Abre, "FrmCadTransp$"},
            // Model F2 (Tag 5): then the series; model 02 is the PAF-ECF's.
            {"Emissão de Nota Fiscal", "EdtModelo", "{F2}", Efeito::Foco, "EdtSerie", {}, 0, EscolheNaConsulta("55", "Código")},
            {"Emissão de Nota Fiscal", "EdtModelo", "{Ctrl+A}02{Tab}", Efeito::Mensagem,
             "Modelo 2 tem que ser lançada no PAF-ECF"},
            {"Emissão de Nota Fiscal", "EdtHora", "9999{Tab}", Efeito::Mensagem, "Hora Inválida"},
            // In the complementary information Enter is a new line, letters are capitals.
            {"Emissão de Nota Fiscal", "MemoObs", "ab{Enter}c", Efeito::Valor, "AB\nC", "MemoObs", 0,
             Depois(gravado, [](ui::Form&) { Clica("Dados Complementares"); })},
            // F6 saves the header: the product of a new item focused.
            {"Emissão de Nota Fiscal", "", "", Efeito::Foco, "EdtCodPro", {}, 0, gravado},
            // Product F2 (Tag 31): the product back in its field; F3 its register.
            {"Emissão de Nota Fiscal", "EdtCodPro", "{F2}", Efeito::Foco, "EdtCodPro", {}, 0,
             Depois(gravado, EscolheNaConsulta("2704", "Código"))},
            {"Emissão de Nota Fiscal", "EdtCodPro", "{F3}", Efeito::Abre, "FrmCadProduto$", {}, 0, gravado},
            {"Emissão de Nota Fiscal", "EdtCodPro", "2704{Tab}", Efeito::Foco, "EdtQuant", {}, 0, gravado},
            // ICMS group F2 (Tag 12): then the CFOP; F3 its register.
            {"Emissão de Nota Fiscal", "EdtCodGrp", "{F2}", Efeito::Foco, "EdtCFOP", {}, 0,
             Depois(produto, EscolheNaConsulta("1", "Código"))},
            {"Emissão de Nota Fiscal", "EdtCodGrp", "{F3}", Efeito::Abre, "FrmCadGICMS$", {}, 0, produto},
            // CFOP F2 (Tag 10): then the CST; F3 its register; an entry CFOP on a sale.
            {"Emissão de Nota Fiscal", "EdtCFOP", "{F2}", Efeito::Foco, "EdtCST", {}, 0,
             Depois(produto, EscolheNaConsulta("5102", "Código"))},
            {"Emissão de Nota Fiscal", "EdtCFOP", "{F3}", Efeito::Abre, "FrmCadCFOP$", {}, 0, produto},
            {"Emissão de Nota Fiscal", "EdtCFOP", "{Ctrl+A}1102{Tab}", Efeito::Mensagem,
             "CFOP Inválido para Saídas no Estado", {}, 0, produto},
            {"Emissão de Nota Fiscal", "EdtCST", "{Ctrl+A}999{Tab}", Efeito::Mensagem, "CST Inválido", {}, 0, produto},
            // The ST box enables and focuses the MVA.
            {"Emissão de Nota Fiscal", "", "", Efeito::Foco, "EdtVrAgregado", {}, 0, produto, {}, "CheckST"},
            // A listed item double-clicked: the quantity focused.
            {"Emissão de Nota Fiscal", "", "", Efeito::Foco, "EdtQuant", {}, 0, ComUmItem(), {}, "2x DBGrid1"},
            // An open note is neither left nor followed by a new one.
            {"Emissão de Nota Fiscal", "EdtCodPro", "{Esc}", Efeito::Mensagem, "Nota Fiscal Aberta!, Finalize", {}, 0,
             gravado},
            {"Emissão de Nota Fiscal", "EdtCodPro", "{F5}", Efeito::Mensagem, "Nota Fiscal Aberta!, Finalize.", {}, 0,
             gravado},
            // F8 alters the header: the emission date focused.
            {"Emissão de Nota Fiscal", "EdtCodPro", "{F8}", Efeito::Foco, "EdtEmissao", {}, 0, gravado},
            // "Enviar NF-e" of an open note of model 01.
            {"Emissão de Nota Fiscal", "", "", Efeito::Mensagem, "Nota precisa ser modelo 55!", {}, 0, ComUmItem(), {},
             "BtnEnviarNFe"},
            {"Emissão de Nota Fiscal", "", "", Efeito::Mensagem, "NFe não transmitida", {}, 0, ComUmItem(), {},
             "BtnEnviarEmail"},
            // Flow's end: "Finalizar " of a note that is not model 55 asks for its print.
            {"Emissão de Nota Fiscal", "", "", Efeito::Confere, "", {}, ui::IDNO, ComUmItem(),
             [this](ui::Form& f) -> std::string {
                 const std::string esperado = "Confirma a Impressão da Nota Fiscal n. " + Texto(f, "EdtNumero");
                 for (const auto& m : Messages().Shown())
                     if (m.text == esperado) return "";
                 return "no box \"" + esperado + "\"";
             },
             "BtnFinalizar"},
            // Billing: "&Gerar" the instalments, "&Alterar" one: its due date focused.
            {"Emissão de Nota Fiscal", "", "", Efeito::Foco, "EdtVenc", {}, 0,
             Depois(ComUmItem("01", "2"),
               [](ui::Form&) {
                   Clica("Fatura");
                   Clica("BtnGerar");
               }),
             {}, "BtnAlterarParcela"},
            // F7 on a header being typed, then F2: the invoice lookup with Tag 0.
            {"Emissão de Nota Fiscal", "ComboTipo", "{F7}{F2}", Efeito::Abre, "^Consulta de Nota Fiscal"},
            {"Emissão de Nota Fiscal", "ComboTipo", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("M019"));
}

// "Finalizar " with "Gerar Sintegra" switched on in the settings window (Configurações > Gerais):
// the exits book's record of the note, shown with Tag 1.
TEST_F(TeclasNotas, FinalizarComLivroFiscal) {
    GeraSintegra(true);
    struct {
        std::string caption, nf;
        int tag = -1;
    } livro;
    RodaTabela({{"Emissão de Nota Fiscal", "", "", Efeito::Confere, "", {}, ui::IDNO,
                 Depois(ComUmItem(), [this, &livro](ui::Form&) {
                     OnNextModal([&livro](ui::Form& m) {
                         livro = {m.Caption(), Texto(m, "EdtNFInicial"), m.Tag()};
                         m.SetModalResult(ui::mrCancel);
                     });
                 }),
                 [&livro](ui::Form& f) -> std::string {
                     if (livro.caption != "Registro de Saídas" || livro.tag != 1)
                         return "\"" + livro.caption + "\" shown with Tag " + std::to_string(livro.tag);
                     const auto n = Texto(f, "EdtNumero");
                     return livro.nf == n ? "" : "the record of note " + livro.nf + ", not " + n;
                 },
                 "BtnFinalizar"}},
               DoMenu("M019"));
    GeraSintegra(false);
}

class TeclasLivros : public TeclasCompras {};

// The entries book (M035): header and lines, F2/F3 on the model, CNPJ and
// CFOP, the lookups' choices, the consult.
TEST_F(TeclasLivros, RegistroDeEntradas) {
    const auto cabecalho = Digita({{"EdtNumNF", "123"}, {"EdtCodModelo", "55"}, {"EdtCNPJ", "12345678000195"}},
                                  Depois(Tecla(ui::VK_TAB), Tecla(ui::VK_F6)));
    RodaTabela(
        {
            {"Registro de Entradas", "", "", Efeito::Foco, "EdtData"},
            {"Registro de Entradas", "EdtData", "{Enter}", Efeito::Foco, "EdtNumNF"},
            {"Registro de Entradas", "EdtCodModelo", "{F2}", Efeito::Abre, "FrmConsModelo$"},
            // Model chosen (Tag 3): code and description, then the series.
            {"Registro de Entradas", "EdtCodModelo", "{F2}", Efeito::Foco, "EdtSerie", {}, 0, EscolheNaConsulta("55", "Código")},
            {"Registro de Entradas", "EdtCodModelo", "99{Tab}", Efeito::Mensagem, "Modelo de Nota Fiscal não Cadastrado"},
            // CNPJ F3: the supplier register; an unknown CNPJ.
            {"Registro de Entradas", "EdtCNPJ", "{F3}", Efeito::Abre, "FrmCadFor$"},
            {"Registro de Entradas", "EdtCNPJ", "11111111000191{Tab}", Efeito::Mensagem, "Fornecedor não Cadastrado"},
            {"Registro de Entradas", "EdtCNPJ", "12345678000195{Tab}", Efeito::Valor, "CEREALISTA SÃO JORGE LTDA",
             "EdtNomeFor"},
            // Gravar: the lines open on the CFOP.
            {"Registro de Entradas", "", "", Efeito::Foco, "EdtCFOP", {}, 0, cabecalho},
            {"Registro de Entradas", "EdtCFOP", "{F2}", Efeito::Abre, "FrmConsCFOP$", {}, 0, cabecalho},
            // CFOP chosen (Tag 11): then the accounting value.
            {"Registro de Entradas", "EdtCFOP", "{F2}", Efeito::Foco, "EdtValorContabil", {}, 0,
             Depois(cabecalho, EscolheNaConsulta("1102", "Código"))},
            {"Registro de Entradas", "EdtCFOP", "{F3}", Efeito::Abre, "FrmCadCFOP$", {}, 0, cabecalho},
            {"Registro de Entradas", "EdtCFOP", "5102{Tab}", Efeito::Mensagem, "CFOP nao é Válido para Entradas", {}, 0,
             cabecalho},
            {"Registro de Entradas", "EdtCFOP", "1102{Enter}", Efeito::Foco, "EdtNomeCFOP", {}, 0, cabecalho},
            {"Registro de Entradas", "EdtData", "{F7}{F2}", Efeito::Abre, "^Consulta do Registro de Entradas"},
            {"Registro de Entradas", "EdtData", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("M035"));
    // The consult: dates today, the first has the focus; Esc closes.
    RodaTabela(
        {
            {"Consulta do Registro de Entradas", "", "", Efeito::Foco, "EdtDataIni"},
            {"Consulta do Registro de Entradas", "EdtDataIni", "{Esc}", Efeito::Fecha, ""},
        },
        DeOutra(DoMenu("M035"), [](ui::Form&) {
                     PressKey(ui::VK_F7);
                     PressKey(ui::VK_F2);
                 }));
}

// The exits book (M036): the same keys, the balance rule kept at closing.
TEST_F(TeclasLivros, RegistroDeSaidas) {
    const auto cabecalho = Digita(
        {{"EdtNFInicial", "77"}, {"EdtCodModelo", "55"}, {"EdtCNPJ", "45678912000155"}, {"EdtTotalNF", "100"}},
        Depois(Tecla(ui::VK_TAB), Tecla(ui::VK_F6)));
    RodaTabela(
        {
            {"Registro de Saídas", "", "", Efeito::Foco, "EdtData"},
            {"Registro de Saídas", "EdtData", "{Enter}", Efeito::Foco, "EdtNFInicial"},
            // Model F2 (Tag 4): then the series.
            {"Registro de Saídas", "EdtCodModelo", "{F2}", Efeito::Foco, "EdtSerie", {}, 0, EscolheNaConsulta("55", "Código")},
            {"Registro de Saídas", "EdtCNPJ", "45678912000155{Tab}", Efeito::Valor, "RESTAURANTE BOM SABOR LTDA",
             "EdtNome"},
            {"Registro de Saídas", "EdtCNPJ", "11111111000191{Tab}", Efeito::Mensagem,
             "Fornecedor/Cliente não Cadastrado"},
            {"Registro de Saídas", "", "", Efeito::Foco, "EdtCFOP", {}, 0, cabecalho},
            // CFOP F2 (Tag 12): then the accounting value; F3: the CFOP register.
            {"Registro de Saídas", "EdtCFOP", "{F2}", Efeito::Foco, "EdtValorContabil", {}, 0,
             Depois(cabecalho, EscolheNaConsulta("5102", "Código"))},
            {"Registro de Saídas", "EdtCFOP", "{F3}", Efeito::Abre, "FrmCadCFOP$", {}, 0, cabecalho},
            {"Registro de Saídas", "EdtCFOP", "1102{Tab}", Efeito::Mensagem, "CFOP nao é Válido para Saídas", {}, 0,
             cabecalho},
            // A record whose lines do not add up to its total is not left.
            {"Registro de Saídas", "EdtCFOP", "{Esc}", Efeito::Mensagem, "Verifique os valores digitados", {}, 0,
             cabecalho},
            {"Registro de Saídas", "EdtCFOP", "{F5}", Efeito::Mensagem, "Verifique os Valores Digitados", {}, 0,
             cabecalho},
            {"Registro de Saídas", "EdtData", "{F7}{F2}", Efeito::Abre, "^Consulta do Registro de Saídas"},
            {"Registro de Saídas", "EdtData", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("M036"));
    RodaTabela(
        {
            {"Consulta do Registro de Saídas", "", "{Esc}", Efeito::Fecha, ""},
        },
        DeOutra(DoMenu("M036"), [](ui::Form&) {
                     PressKey(ui::VK_F7);
                     PressKey(ui::VK_F2);
                 }));
}

// The summary map (M021): Enter moves on, Esc closes, F2 in the group once
// the map is saved.
TEST_F(TeclasLivros, MapaResumo) {
    const auto mapa = Depois([](ui::Form&) { Clica("BtnIncluir"); },
                        Digita({{"EdtCheck", "1"}, {"EdtCOOIni", "1"}, {"EdtCOOFin", "9"}, {"EdtGTIni", "0"},
                                {"EdtGTFin", "100"}, {"EdtCRZ", "1"}, {"EdtCRO", "1"}, {"EdtHoraEmissao", "100000"}},
                               [](ui::Form&) { Clica("BtnGravar"); }));
    RodaTabela(
        {
            {"Mapa Resumo", "", "", Efeito::Foco, "EdtDataMov"},
            {"Mapa Resumo", "EdtDataMov", "{Enter}", Efeito::Foco, "BtnOK"},
            // "&Incluir": the cash register has the focus.
            {"Mapa Resumo", "", "", Efeito::Foco, "EdtCheck", {}, 0, {}, {}, "BtnIncluir"},
            {"Mapa Resumo", "EdtCheck", "99{Tab}", Efeito::Mensagem, "Caixa não cadastrado", {}, 0,
             [](ui::Form&) { Clica("BtnIncluir"); }},
            // The map saved: the group has the focus; F2 its lookup (Tag 16).
            {"Mapa Resumo", "", "", Efeito::Foco, "EdtGrupo", {}, 0, mapa},
            {"Mapa Resumo", "EdtGrupo", "{F2}", Efeito::Abre, "FrmConsGRP$", {}, 0, mapa},
            {"Mapa Resumo", "EdtDataMov", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("M021"));
}

class TeclasCadastrosFiscais : public TeclasCompras {};

// Carriers (C025) and their lookup.
TEST_F(TeclasCadastrosFiscais, Transportadoras) {
    RodaTabela(
        {
            // A new carrier starts as a firm, the choice focused.
            {"Cadastro de Transportadora", "", "", Efeito::Foco, "ComboFJ"},
            {"Cadastro de Transportadora", "", "", Efeito::Valor, "J", "ComboFJ"},
            {"Cadastro de Transportadora", "ComboFJ", "{Enter}", Efeito::Foco, "EdtNome"},
            {"Cadastro de Transportadora", "EdtNome", "{F6}", Efeito::Mensagem, "Digite o Nome da Transportadora"},
            {"Cadastro de Transportadora", "EdtNome", "{F7}{F2}", Efeito::Abre, "^Consulta de Transportadora"},
            {"Cadastro de Transportadora", "EdtNome", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C025"));
    // Tag 0 from the register: Localizar loads the carrier into it.
    RodaTabela(
        {
            {"Consulta de Transportadora", "", "", Efeito::Fecha, "", {}, 0, [](ui::Form&) { Clica("OK"); }, {},
             "Localizar"},
            {"Consulta de Transportadora", "", "{Esc}", Efeito::Fecha, ""},
        },
        DeOutra(DoMenu("C025"), [](ui::Form&) {
                     PressKey(ui::VK_F7);
                     PressKey(ui::VK_F2);
                 }));
}

// CFOP register (C024), its lookup and the taxations.
TEST_F(TeclasCadastrosFiscais, CFOP) {
    RodaTabela(
        {
            {"Cadastro de CFOP", "", "", Efeito::Foco, "cod_cfo"},
            {"Cadastro de CFOP", "cod_cfo", "3102{Enter}", Efeito::Foco, "EdtNome"},
            {"Cadastro de CFOP", "EdtNome", "{F6}", Efeito::Mensagem, "Digite o Nome da Conta", {}, 0,
             Digita({{"cod_cfo", "3102"}})},
            // Enter in the memo is a new line, not the next control.
            {"Cadastro de CFOP", "MemoInf", "ab{Enter}c", Efeito::Valor, "AB\nC", "MemoInf"},
            {"Cadastro de CFOP", "EdtNome", "{F7}{F2}", Efeito::Abre, "^Consulta de CFOP"},
            {"Cadastro de CFOP", "EdtNome", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C024"));
    // A CFOP chosen in the lookup and altered: "Tributações" opens the taxations.
    RodaTabela(
        {
            {"Cadastro de CFOP", "", "{F8}", Efeito::Abre, "^Tributações CFOP", {}, 0,
             [this](ui::Form&) {
                 PressKey(ui::VK_F7);
                 ProximaConsulta("1102", "Código");
                 PressKey(ui::VK_F2);
             },
             {}, "BtnTributacoes"},
        },
        DoMenu("C024"));
    // The taxations of CFOP 5102: the ICMS group's lookup (Tag 21) and its description, "ST" and the
    // exemption, "Salvar" without a group, "Cancelar".
    // (the CFOP chosen in its lookup before the taxations' window is waited for)
    const AbreJanela cfop = [this](const std::function<void(ui::Form&)>& naJanela) {
        DoMenu("C024")([&](ui::Form& f) {
            PressKey(ui::VK_F7);
            ProximaConsulta("5102", "Código");
            PressKey(ui::VK_F2);
            PressKey(ui::VK_F8);
            naJanela(f);
        });
    };
    const auto tributacoes = DeOutra(cfop, [](ui::Form&) { Clica("BtnTributacoes"); });
    const char* t = "Tributações CFOP";
    const auto descricao = [](ui::Form& f) { return dynamic_cast<ui::Label&>(Controle(f, "edtDescICMS")).Caption(); };
    RodaTabela(
        {
            {t, "", "", Efeito::Abre, "FrmConsGRP$", {}, 0, {}, {}, "BtnConsICMS"},
            {t, "", "", Efeito::Valor, "1", "edtCodICMS", 0, EscolheNaConsulta("1", "Código"),
             [descricao](ui::Form& f) -> std::string {
                 const auto d = descricao(f);
                 return d.empty() || d == "Grupo não Encontrado" ? "the group's name \"" + d + "\"" : "";
             },
             "BtnConsICMS"},
            {t, "edtCodICMS", "{Ctrl+A}999{Tab}", Efeito::Confere, "", {}, 0, {},
             [descricao](ui::Form& f) -> std::string {
                 return descricao(f) == "Grupo não Encontrado" ? "" : "the group's name \"" + descricao(f) + "\"";
             }},
            {t, "", "", Efeito::Confere, "", {}, 0,
             [](ui::Form& f) {
                 if (dynamic_cast<ui::CheckBox&>(Controle(f, "CheckST")).Checked()) Clica("CheckST");
             },
             [](ui::Form& f) -> std::string { return Controle(f, "EdtAgreg").Enabled() ? "" : "\"Agreg.:\" disabled"; },
             "CheckST"},
            {t, "", "", Efeito::Confere, "", {}, 0,
             [](ui::Form& f) {
                 if (dynamic_cast<ui::CheckBox&>(Controle(f, "CheckIsento")).Checked()) Clica("CheckIsento");
             },
             [](ui::Form& f) -> std::string { return Controle(f, "PanelPisCofins").Visible() ? "the rates still shown" : ""; },
             "CheckIsento"},
            {t, "edtCodICMS", "{Ctrl+A}{Del}", Efeito::Mensagem, "Erro ao Gravar tributações", {}, 0, {},
             [](ui::Form& f) -> std::string { return f.Showing() ? "" : "the window closed"; }, "BtnSalvar"},
            {t, "", "", Efeito::Fecha, "", {}, 0, {}, {}, "BtnCancelar"},
        },
        tributacoes);
}

// Entry and exit classifications (C021) and their lookup (C215).
TEST_F(TeclasCadastrosFiscais, ClassificacaoEntradasSaidas) {
    RodaTabela(
        {
            {"Cadastro de Classificação de Entradas/Saídas", "", "", Efeito::Foco, "EdtNome"},
            {"Cadastro de Classificação de Entradas/Saídas", "EdtCFOPEstadoTrib", "{F2}", Efeito::Abre, "FrmConsCFOP$"},
            // CFOP chosen (Tag 21): then the in-state substitution CFOP.
            {"Cadastro de Classificação de Entradas/Saídas", "EdtCFOPEstadoTrib", "{F2}", Efeito::Foco,
             "EdtCFOPEstadoSub", {}, 0, EscolheNaConsulta("1102", "Código")},
            {"Cadastro de Classificação de Entradas/Saídas", "EdtCFOPEstadoSub", "{F2}", Efeito::Foco, "EdtCFOPForaTrib",
             {}, 0, EscolheNaConsulta("1403", "Código")},
            {"Cadastro de Classificação de Entradas/Saídas", "EdtCFOPForaTrib", "{F2}", Efeito::Foco, "EdtCFOPForaSub",
             {}, 0, EscolheNaConsulta("2102", "Código")},
            {"Cadastro de Classificação de Entradas/Saídas", "EdtCFOPEstadoTrib", "{F3}", Efeito::Abre, "FrmCadCFOP$"},
            {"Cadastro de Classificação de Entradas/Saídas", "EdtCodGRP", "{F2}", Efeito::Abre, "FrmConsGRP$"},
            {"Cadastro de Classificação de Entradas/Saídas", "EdtCodLocal", "{F2}", Efeito::Abre,
             "FrmConsLocaisEstoque$"},
            {"Cadastro de Classificação de Entradas/Saídas", "EdtCFOPEstadoTrib", "9999{Tab}", Efeito::Mensagem,
             "CFOP não Cadastrado"},
            {"Cadastro de Classificação de Entradas/Saídas", "EdtCodLocal", "{Tab}", Efeito::Mensagem,
             "Local de Estoque não Cadastrado"},
            {"Cadastro de Classificação de Entradas/Saídas", "EdtNome", "{F6}", Efeito::Mensagem,
             "Digite o Nome do Tipo de Entrada/Saída"},
            {"Cadastro de Classificação de Entradas/Saídas", "EdtNome", "{F7}{F2}", Efeito::Abre,
             "^Consulta de Classificação de Entradas/Saídas"},
            {"Cadastro de Classificação de Entradas/Saídas", "EdtNome", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C021"));
    // The lookup from the menu (Tag 1): the chosen row opens the register.
    RodaTabela(
        {
            {"Consulta de Classificação de Entradas/Saídas", "", "", Efeito::Abre,
             "^Cadastro de Classificação de Entradas/Saídas", {}, 0, [](ui::Form&) { Clica("OK"); }, {}, "Localizar"},
            {"Consulta de Classificação de Entradas/Saídas", "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C215"));
}

}  // namespace
}  // namespace backoffice::testing
