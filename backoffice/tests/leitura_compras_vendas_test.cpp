// The purchase, invoice, book, sale, customer and station windows read
// again against their keys: each row presses what a user presses on the
// running back office and checks what the window's key list promises.
#include "backoffice/tests/estacao_teclas.h"

#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>
#include <platform/ui/edits.h>
#include <platform/ui/automation.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/messages.h>

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

class LeituraComprasVendas : public EstacaoTeclas {
protected:
    // Keys typed into a field, as the user types them there.
    static std::function<void(ui::Form&)> Em(std::string campo, std::string teclas) {
        return [campo, teclas](ui::Form& f) {
            Focus(Controle(f, campo));
            Teclas("{Ctrl+A}" + teclas)(f);
        };
    }
    // An item of a drop-down list chosen as the user picks it (its change runs).
    static std::function<void(ui::Form&)> Escolhe(std::string lista, std::string item) {
        return [lista, item](ui::Form& f) { EscolheItem(f, lista.c_str(), item, true); };
    }
    std::string ClientePadrao() { return Um("SELECT CLIENTE_PADRAO_VENDA FROM PARAMETROS WHERE COD_EMP = 1"); }
    // A sale header typed and saved (the default customer: no credit checks).
    std::function<void(ui::Form&)> Cabecalho(int tipo = 0) {
        const std::string cli = ClientePadrao();
        return [cli, tipo](ui::Form& f) {
            Em("EdtCodcli", cli)(f);
            Em("EdtCodTPV", "1")(f);
            Em("EdtCodVend", "1")(f);
            if (tipo) {
                auto& c = dynamic_cast<ui::ComboBox&>(Controle(f, "OPConsignada"));
                c.SetItemIndex(tipo);
                if (c.OnChange) c.OnChange(c);
            }
            Focus(Controle(f, "edtobs"));
            Controle(f, "BtnGravar").Click();
            ProcessEvents();
        };
    }
    std::function<void(ui::Form&)> ComUmItem(int tipo = 0) {
        return Depois(Cabecalho(tipo), Depois(Em("EdtCodPro", "2704{Tab}"), [](ui::Form& f) {
                          Em("EdtQuant", "1")(f);
                          Controle(f, "BtnGrava").Click();
                          ProcessEvents();
                      }));
    }
    static std::function<std::string(ui::Form&)> TextoDaBarra(int painel, std::string texto, std::string barra = "SB") {
        return [painel, texto, barra](ui::Form& f) -> std::string {
            auto* sb = dynamic_cast<ui::StatusBar*>(ui::testing::ControleDe(f, barra));
            if (!sb) return "no status bar";
            const std::string t = sb->PanelText(painel);
            return t == texto ? "" : "the status bar says \"" + t + "\"";
        };
    }
};

// The CFOP register (C024): its toolbar keys, "Tributações" only while a
// code is altered, the taxations' boxes and refused save; the lookup's kind kept.
TEST_F(LeituraComprasVendas, CFOPETributacoes) {
    const char* J = "Cadastro de CFOP";
    auto linhas = LinhasDoRegistro({J, "cod_cfo", "FrmConsCFOP", "Digite o Nome da Conta", "Confirma a Exclusão do CFOP?",
                                    true, "COMPRA P/ COMERCIALIZACAO", "EdtNome"});
    const auto mostrado = Depois(Teclas("{F7}"), Depois(EscolheNaConsulta("COMPRA P/ COMERCIALIZACAO"), Teclas("{F2}")));
    auto tributacoes = [](bool on) {
        return [on](ui::Form& f) -> std::string {
            return Controle(f, "BtnTributacoes").Enabled() == on ? "" : std::string("Tributações ") + (on ? "off" : "on");
        };
    };
    linhas.push_back({J, "", "{F7}{F5}", Efeito::Confere, "", {}, 0, {}, tributacoes(false)});
    linhas.push_back({J, "", "", Efeito::Confere, "", {}, 0, mostrado, tributacoes(false)});
    linhas.push_back({J, "", "{F8}", Efeito::Confere, "", {}, 0, mostrado, tributacoes(true)});
    RodaTabela(linhas, DoMenu("C024"));

    const char* T = "Tributações CFOP";
    // The register showing a code (chosen in its lookup), then F8 and "Tributações".
    const ui::testing::AbreJanela comCodigo = [this, mostrado](const std::function<void(ui::Form&)>& naJanela) {
        DoMenu("C024")([&](ui::Form& f) {
            mostrado(f);
            naJanela(f);
        });
    };
    const auto tributacao = DeOutra(comCodigo, [](ui::Form& f) {
        Teclas("{F8}")(f);
        Controle(f, "BtnTributacoes").Click();
    });
    RodaTabela(
        {
            // "ST" enables the margin (at 0), unticked disables it.
            {T, "", "", Efeito::Confere, "", {}, 0,
             [](ui::Form& f) {
                 auto& st = dynamic_cast<ui::CheckBox&>(Controle(f, "CheckST"));
                 if (st.Checked()) st.SetChecked(false);
             },
             [](ui::Form& f) { return Controle(f, "EdtAgreg").Enabled() ? "" : "Agreg. off with ST ticked"; }, "CheckST"},
            // "Isento Pis/Confins" hides the rates.
            {T, "", "", Efeito::Confere, "", {}, 0,
             [](ui::Form& f) {
                 auto& i = dynamic_cast<ui::CheckBox&>(Controle(f, "CheckIsento"));
                 if (i.Checked()) i.SetChecked(false);
             },
             [](ui::Form& f) { return Controle(f, "PanelPisCofins").Visible() ? "the rates still shown" : ""; },
             "CheckIsento"},
            // No group: not saved, the window stays.
            {T, "", "", Efeito::Mensagem, "Erro ao Gravar tributações", {}, 0, Poe("edtCodICMS", ""),
             [](ui::Form& f) { return f.Showing() ? "" : "closed"; }, "BtnSalvar"},
            {T, "", "", Efeito::Fecha, "", {}, 0, {}, {}, "BtnCancelar"},
        },
        tributacao);

    // The lookup's kind is kept between openings.
    const std::string ini = Home() + "dovuzazodav.ini";
    platform::sys::TIniFile(ini).WriteString("PosicaoCombobox", "FrmConsCFOP.ComboCons", "2");
    RodaTabela({{"Consulta de CFOP", "", "", Efeito::Valor, "Código", "ComboCons"}},
               DeOutra(DoMenu("C024"), Teclas("{F7}{F2}")));
}

// The sale entry (M002): the keys of its list the builder's table leaves out.
TEST_F(LeituraComprasVendas, VendaTeclasDaLista) {
    const char* J = "Vendas";
    const auto cab = Cabecalho();
    RodaTabela(
        {
            // The four code fields take digits only, and select their text on entry.
            {J, "", "", Efeito::Valor, "12", "EdtCodcli", 0, Em("EdtCodcli", "a1-b2")},
            {J, "", "", Efeito::Valor, "3", "EdtCodTPV", 0, Em("EdtCodTPV", "x3")},
            {J, "", "", Efeito::Valor, "4", "EdtCodVend", 0, Em("EdtCodVend", ",4")},
            {J, "", "", Efeito::Valor, "27", "EdtCodPro", 0, Depois(cab, Em("EdtCodPro", "2a7"))},
            {J, "EdtCodcli", "9", Efeito::Valor, "9", "EdtCodcli", 0, Poe("EdtCodcli", "12")},
            // Codes that are not there.
            {J, "EdtCodcli", "999999{Tab}", Efeito::Mensagem, "Cliente não Cadastrado"},
            {J, "EdtCodTPV", "999{Tab}", Efeito::Mensagem, "Tipo de Venda não Cadastrado", {}, 0,
             [this](ui::Form& f) { Em("EdtCodcli", ClientePadrao())(f); }},
            {J, "EdtCodVend", "{Tab}", Efeito::Mensagem, "digite o código do vendedor", {}, 0,
             [this](ui::Form& f) { Em("EdtCodcli", ClientePadrao() + "{Tab}1")(f); }},
            {J, "EdtCodVend", "999{Tab}", Efeito::Mensagem, "Vendedor não cadastrado ou desativado", {}, 0,
             [this](ui::Form& f) { Em("EdtCodcli", ClientePadrao() + "{Tab}1")(f); }},
            {J, "EdtCodPro", "999999{Tab}", Efeito::Mensagem, "Produto não Cadastrado", {}, 0, cab},
            // The item fields: a product found moves to the quantity, Enter moves on, a zero quantity is refused.
            {J, "EdtCodPro", "2704{Enter}", Efeito::Foco, "EdtQuant", {}, 0, cab},
            {J, "EdtQuant", "{Enter}", Efeito::Foco, "EdtValorUnit", {}, 0, Depois(cab, Em("EdtCodPro", "2704{Tab}"))},
            {J, "EdtQuant", "{Ctrl+A}0{Tab}", Efeito::Mensagem, "Digite a Quantidade", {}, 0,
             Depois(cab, Em("EdtCodPro", "2704{Tab}"))},
            // The status bar names Ctrl+P and Ctrl+Z; the pre-sale panel says how to close it.
            {J, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) {
                 const std::string a = TextoDaBarra(0, "CTRL + P [Consulta Produtos]")(f);
                 return a.empty() ? TextoDaBarra(1, "CTRL + Z [Busca Pre-Venda]")(f) : a;
             }},
            {J, "EdtData", "{Ctrl+Z}", Efeito::Confere, "", {}, 0, {}, TextoDaBarra(0, "ESC p/fechar")},
            // Items: a double click brings the item back to its fields; Exclui asks.
            {J, "", "", Efeito::Valor, "2704", "EdtCodPro", 0, ComUmItem(), {}, DuploClique("DBGrid1")},
            {J, "", "", Efeito::Mensagem, "Confirma a Exclusão do Item?", {}, ui::IDNO, ComUmItem(), {}, "BtnExclui"},
            // Yes takes the item just saved (the grid's current row) out of the sale.
            {J, "", "", Efeito::Mensagem, "Confirma a Exclusão do Item?", {}, ui::IDYES, ComUmItem(),
             [this](ui::Form& f) -> std::string {
                 const std::string n = Um("SELECT COUNT(*) FROM ITENS_VENDA WHERE COD_VEN = " + Texto(f, "EdtCod"));
                 return n == "0" ? "" : "the sale still has " + n + " item(s)";
             },
             "BtnExclui"},
            // The sale itself: Excluir by the mouse asks.
            {J, "", "", Efeito::Mensagem, "Confirma a Exclusão da Venda?", {}, ui::IDNO, cab, {}, "BtnExcluir"},
            // F12 on a consigned sale: no closing, the notice, and the window is free to close.
            {J, "EdtCodPro", "{F12}", Efeito::Mensagem,
             "Fenda finalizada como consignada... Finalizar venda posteriormente como normal!", {}, 0, ComUmItem(1)},
            {J, "EdtCodPro", "{F12}{Esc}", Efeito::Fecha, "", {}, 0, ComUmItem(2)},
        },
        DoMenu("M002"));
}

// The sale closing: Enter moves on through the discount and the payment
// amounts; the discount and the payments are checked as its list says.
TEST_F(LeituraComprasVendas, FechamentoDaVenda) {
    const char* J = "Fechamento da Venda";
    const auto fechamento = DeOutra(DoMenu("M002"), Depois(ComUmItem(), Teclas("{F12}")));
    const auto NaGrade = [](ui::Form& f) { Focus(Controle(f, "DBGridFormas")); };
    RodaTabela(
        {
            {J, "EdtPercentualDesconto", "{Enter}", Efeito::Foco, "EdtValorDesconto"},
            {J, "EdtPercentualDesconto", "{Ctrl+A}-1{Tab}", Efeito::Mensagem, "Valor do Desconto não pode ser negativo"},
            {J, "EdtValorDesconto", "{Ctrl+A}-1{Tab}", Efeito::Mensagem, "Valor do Desconto não pode ser negativo"},
            // No listed form grants the discount: said, and the total back to the subtotal.
            {J, "EdtPercentualDesconto", "10{Tab}", Efeito::Mensagem, "Formas de Pagamento não concedem desconto", {}, 0,
             {},
             [](ui::Form& f) {
                 return Texto(f, "EdtTotalLiquido") == Texto(f, "EdtSubTotal") ? "" : "the total is " + Texto(f, "EdtTotalLiquido");
             }},
            // The payment grid: its amount takes the focus, Enter goes down and from the last row to "&OK".
            {J, "", "", Efeito::Foco, "EdtValorForma", {}, 0, NaGrade},
            {J, "", "{Enter}", Efeito::Foco, "BtnOk", {}, 0, NaGrade},
            // Enter on "&OK" presses it: the payment recorded.
            {J, "BtnOk", "{Enter}", Efeito::Mensagem, "Deseja imprimir comprovante não fiscal?", {}, ui::IDNO,
             [this](ui::Form&) { Messages().Answer(ui::IDOK); }},  // "Venda atualizada com sucesso." first
            // Nothing left to cover the sale: refused, the grid's amount focused.
            {J, "", "{Ctrl+A}0{Enter}{Alt+o}", Efeito::Mensagem, "Verifique as formas de pagamento", {}, 0, NaGrade},
            {J, "", "{Esc}", Efeito::Fecha, ""},
        },
        fechamento);
}

// The sale and customer reports and consults: Enter moves on, the code
// fields take digits only, the customer lookup's choice puts the focus where
// each window's list says.
TEST_F(LeituraComprasVendas, RelatoriosEConsultasDeVendas) {
    struct Caso {
        const char *item, *janela, *de, *para;  // Enter from `de` to `para`
        const char *codigo, *aposEscolha;      // digits only; F2 and a choice: the focus then ("" = no lookup row)
        const char* todos = "";                // the box "Todos ..." unticked before the code is typed
    };
    const Caso casos[] = {
        {"R103", "Relatório de Vendas", "EdtDataIni", "EdtDataFin", "EdtCodCli", "BtnVis"},
        {"R401", "Relatório de Conferência", "EdtDataIni", "EdtDataFim", "EdtCodCli", "BtnVis"},
        {"R108", "Relatório de Extrato de Cliente", "EdtDataIni", "EdtDataFin", "EdtCodCli", "EdtDataIni"},
        {"R400", "Relatório de Estadia", "EdtDataIni", "EdtDataFin", "EdtCodCli", "", "chkTodosClientes"},
        {"C203", "Consulta de Vendas", "EdtDataIni", "EdtDataFin", "", ""},
        {"C211", "Produtos Vendidos", "EdtDataIni", "EdtDataFin", "EdtCodCli", ""},
        {"F1", "Relatório de Reabastecimento do Frigobar", "", "", "EdtQuarto", ""},
        {"R028", "Impressão Envelope", "", "", "EdtCod", ""},
    };
    for (const Caso& c : casos) {
        std::vector<LinhaTecla> linhas;
        if (*c.de) linhas.push_back({c.janela, c.de, "{Enter}", Efeito::Foco, c.para});
        auto solta = [todos = std::string(c.todos)](ui::Form& f) {
            if (todos.empty()) return;
            Focus(Controle(f, todos));
            PressKey(ui::VK_SPACE);
        };
        if (*c.codigo)
            linhas.push_back({c.janela, "", "", Efeito::Valor, "12", c.codigo, 0, Depois(solta, Em(c.codigo, "1a-2"))});
        if (*c.aposEscolha)
            linhas.push_back({c.janela, c.codigo, "{F2}", Efeito::Foco, c.aposEscolha, {}, 0, EscolheNaConsulta()});
        RodaTabela(linhas, DoMenu(c.item));
    }
}

// The purchase entry (M001): the toolbar keys on a saved header, the code
// fields' digits, F12 left to the item grid.
TEST_F(LeituraComprasVendas, EntradaTeclasDaLista) {
    const char* J = "Entradas";
    const auto tipo = Em("EdtCodTipo", "1");
    const auto cab = [](ui::Form& f) {
        Em("EdtCodTipo", "1")(f);
        Em("EdtCodFor", "1")(f);
        Em("EdtTotalNF", "100")(f);
        Teclas("{F6}")(f);
    };
    const auto item = Depois(cab, [](ui::Form& f) {
        for (const auto& [campo, texto] : std::vector<std::pair<const char*, const char*>>{
                 {"EdtCodPro", "2704"}, {"EdtCFOP", "1102"}, {"EdtCodGRP", "1"}, {"EdtCST", "000"},
                 {"EdtUnidade", "1"}, {"EdtQuantidade", "10"}, {"EdtValorUnidade", "10"}})
            Em(campo, texto)(f);
        Controle(f, "BtnGrava").Click();
        ProcessEvents();
        Controle(f, "BtnItens").Click();
        ProcessEvents();
    });
    RodaTabela(
        {
            // Digits only in the type and supplier codes, and in the item's group, CFOP and CST.
            {J, "", "", Efeito::Valor, "1", "EdtCodTipo", 0, Em("EdtCodTipo", "a1-")},
            {J, "", "", Efeito::Valor, "12", "EdtCodFor", 0, Depois(tipo, Em("EdtCodFor", "1/2"))},
            {J, "", "", Efeito::Valor, "1", "EdtCodGRP", 0, Depois(cab, Em("EdtCodGRP", "x1"))},
            {J, "", "", Efeito::Valor, "1102", "EdtCFOP", 0, Depois(cab, Em("EdtCFOP", "1.102"))},
            {J, "", "", Efeito::Valor, "60", "EdtCST", 0, Depois(cab, Em("EdtCST", "6a0"))},
            // A wrong date, a supplier left out.
            {J, "EdtEmissao", "3102{Tab}", Efeito::Mensagem, "Data Inválida", {}, 0, tipo},
            {J, "EdtTotalNF", "{Ctrl+A}100{F6}", Efeito::Mensagem, "Digite o Código do Fornecedor", {}, 0, tipo},
            // A saved header: F9 asks.
            {J, "EdtCodPro", "{F9}", Efeito::Mensagem, "Confirma a Exclusão da Entrada?", {}, ui::IDNO, cab},
            // F12 is not the item grid's: nothing opens, the grid keeps the focus.
            {J, "DBGrid1", "{F12}", Efeito::Foco, "DBGrid1", {}, 0, item},
        },
        DoMenu("M001"));
}

// The purchase consult (C201): the kept search kind, the search's focus,
// the supplier field, the letters of its buttons.
TEST_F(LeituraComprasVendas, ConsultaDasEntradas) {
    const char* J = "Consulta das Entradas";
    auto tipo = [](const char* t) { return Escolhe("ComboCons", t); };
    const std::string ini = Home() + "dovuzazodav.ini";
    auto guardado = [ini](const char* v) {
        return [ini, v] { platform::sys::TIniFile(ini).WriteString("PosicaoCombobox", "FrmConsEntrada.ComboCons", v); };
    };
    // The kind kept from the last closing is chosen at show; a kept text that is no number is "CÓDIGO".
    for (const auto& [v, texto] : std::vector<std::pair<const char*, const char*>>{{"2", "DATA ENTRADA"}, {"x", "CÓDIGO"}}) {
        guardado(v)();
        RodaTabela({{J, "", "", Efeito::Valor, texto, "ComboCons"}}, DoMenu("C201"));
    }
    guardado("0")();
    std::vector<LinhaTecla> linhas = {
        // "&OK": the rows found, the grid focused; nothing found totals 0.
        {J, "", "{Alt+o}", Efeito::Foco, "DBGrid1", {}, 0, tipo("DATA ENTRADA")},
        {J, "", "{Alt+o}", Efeito::Valor, "0,00", "EdtTotal", 0, Depois(tipo("CÓDIGO"), Poe("EdtCons", "999999"))},
        // The supplier: digits only, one not there refused with the focus back.
        {J, "", "", Efeito::Valor, "12", "EdtCodFor", 0, Depois(tipo("FORNECEDOR"), Em("EdtCodFor", "1a2"))},
        {J, "EdtCodFor", "999999{Tab}", Efeito::Mensagem, "Fornecedor não Cadastrado", {}, 0, tipo("FORNECEDOR")},
        {J, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin", {}, 0, tipo("DATA EMISSÃO")},
        {J, "", "{Alt+s}", Efeito::Fecha, ""},
    };
    for (auto& l : Atalhos(J, {{"BtnLocalizar", 'l'}, {"BtnItens", 'i'}})) linhas.push_back(std::move(l));
    RodaTabela(linhas, DoMenu("C201"));
    // The kind chosen is kept at the closing.
    RodaTabela({{J, "", "{Esc}", Efeito::Fecha, "", {}, 0, tipo("FORNECEDOR")}}, DoMenu("C201"));
    EXPECT_EQ(platform::sys::TIniFile(ini).ReadString("PosicaoCombobox", "FrmConsEntrada.ComboCons", ""), "3");
}

// The manual invoice (M019): the digits of its code fields, the names not
// found, the delete question, the seven lines of the complementary text.
TEST_F(LeituraComprasVendas, NotaFiscalTeclasDaLista) {
    const char* J = "Emissão de Nota Fiscal";
    const auto gravado = [](ui::Form& f) {
        Em("EdtModelo", "01")(f);
        Em("EdtCliFor", "2")(f);
        Em("EdtCodTPV", "1")(f);
        Em("cod_tra", "1{Tab}")(f);
        Teclas("{F6}")(f);
    };
    const auto fornecedor = Escolhe("ComboCliFor", "FORNECEDOR");
    std::vector<LinhaTecla> linhas = {
        {J, "EdtCodTPV", "999{Tab}", Efeito::Mensagem, "Tipo de Venda não Cadastrado", {}, 0, Em("EdtCliFor", "2")},
        {J, "cod_tra", "999{Tab}", Efeito::Mensagem, "Transportadora não Cadastrada", {}, 0, Em("EdtCliFor", "2")},
        {J, "EdtCliFor", "999{Tab}", Efeito::Mensagem, "Forncedor não Cadastrado", {}, 0, fornecedor},
        // F9 on a saved note asks.
        {J, "EdtCodPro", "{F9}", Efeito::Mensagem, "Confirma a Exclusão da Nota Fiscal", {}, ui::IDNO, gravado},
        // More than seven lines of complementary text: said, the typing goes on.
        {J, "MemoObs", "1{Enter}2{Enter}3{Enter}4{Enter}5{Enter}6{Enter}7{Enter}8", Efeito::Mensagem,
         "não ultrapasse 7 linhas", {}, 0, Depois(gravado, [](ui::Form&) {
             std::string why;
             if (!ui::automation::Click("Dados Complementares", &why)) ADD_FAILURE() << why;
         })},
    };
    // Digits only in the addressee, carrier, sale type and volumes' quantity.
    for (const char* campo : {"EdtCliFor", "cod_tra", "EdtCodTPV"})
        linhas.push_back({J, "", "", Efeito::Valor, "12", campo, 0, Em(campo, "1a,2")});
    linhas.push_back({J, "", "", Efeito::Valor, "12", "EdtQuantidade", 0, Depois(gravado, [](ui::Form& f) {
                          std::string why;
                          if (!ui::automation::Click("Dados Complementares", &why)) ADD_FAILURE() << why;
                          Em("EdtQuantidade", "1a,2")(f);
                      })});
    RodaTabela(linhas, DoMenu("M019"));
}

// The summary map (M021): the counters and the totalisers' group.
TEST_F(LeituraComprasVendas, MapaResumo) {
    const char* J = "Mapa Resumo";
    const auto inclui = [](ui::Form& f) {
        Controle(f, "BtnIncluir").Click();
        ProcessEvents();
    };
    const auto mapa = Depois(inclui, [](ui::Form& f) {
        for (const auto& [campo, texto] : std::vector<std::pair<const char*, const char*>>{
                 {"EdtCheck", "1"}, {"EdtCOOIni", "1"}, {"EdtCOOFin", "9"}, {"EdtGTIni", "0"}, {"EdtGTFin", "100"},
                 {"EdtCRZ", "1"}, {"EdtCRO", "1"}, {"EdtHoraEmissao", "100000"}})
            Em(campo, texto)(f);
        Controle(f, "BtnGravar").Click();
        ProcessEvents();
    });
    RodaTabela(
        {
            // Enter moves on through the counters; a counter's text is selected on entry.
            {J, "EdtCOOIni", "{Enter}", Efeito::Foco, "EdtCOOFin", {}, 0, inclui},
            {J, "EdtCOOFin", "7", Efeito::Valor, "7", "EdtCOOFin", 0, Depois(inclui, Poe("EdtCOOFin", "55"))},
            // The group: digits only, one not there refused, the lookup's choice on to "Valor".
            {J, "", "", Efeito::Valor, "12", "EdtGrupo", 0, Depois(mapa, Em("EdtGrupo", "1a2"))},
            {J, "EdtGrupo", "999{Tab}", Efeito::Mensagem, "Grupo não Cadastrado", {}, 0, mapa},
            {J, "EdtGrupo", "{F2}", Efeito::Foco, "EdtValor", {}, 0, Depois(mapa, EscolheNaConsulta())},
            // A totaliser without its group.
            {J, "", "", Efeito::Mensagem, "Digite o código do grupo", {}, 0, mapa, {}, "BtnGravaTot"},
            {J, "EdtDataMov", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("M021"));
}

// The customer lookup (C109): a letter in the grid goes to the first name
// with it, F2 back to the search, the kind kept, the agreement and class codes.
TEST_F(LeituraComprasVendas, ConsultaDeCliente) {
    const char* J = "Consulta de Cliente";
    auto tipo = [](const char* t) { return Escolhe("ComboCons", t); };
    const auto buscado = Depois(tipo("NOME"), [](ui::Form& f) {
        Poe("EdtCons", "")(f);
        std::string why;
        if (!ui::automation::Click("OK", &why)) ADD_FAILURE() << why;
        ProcessEvents();
    });
    const std::string ini = Home() + "dovuzazodav.ini";
    platform::sys::TIniFile(ini).WriteString("PosicaoCombobox", "FrmConsCli.ComboCons", "x");
    RodaTabela({{J, "", "", Efeito::Valor, "NOME", "ComboCons"}}, DoMenu("C109"));
    RodaTabela(
        {
            {J, "DBGrid1", "m", Efeito::Confere, "", {}, 0, buscado,
             [](ui::Form& f) -> std::string {
                 auto& g = Grade(f, "DBGrid1");
                 const std::string nome = g.Source()->DataSet()->FieldByName("NOME_CLI").AsString();
                 return !nome.empty() && (nome[0] == 'M' || nome[0] == 'm') ? "" : "the row is " + nome;
             }},
            {J, "DBGrid1", "{F2}", Efeito::Foco, "EdtCons", {}, 0, buscado},
            // Agreement and class: the code field, digits only, a code not there refused.
            {J, "", "", Efeito::Valor, "12", "edtcod", 0, Depois(tipo("CONVÊNIO"), Em("edtcod", "1a2"))},
            {J, "edtcod", "999{Tab}", Efeito::Mensagem, "Convênio não Cadastrado", {}, 0, tipo("CONVÊNIO")},
            {J, "edtcod", "999{Tab}", Efeito::Mensagem, "Classificação não Cadastrada", {}, 0, tipo("CLASSIFICAÇÃO")},
            {J, "ComboCons", "{Enter}", Efeito::Foco, "EdtCons", {}, 0, tipo("CIDADE")},
            {J, "EdtCons", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C109"));
}

// The customer register (C009): its code fields, names not found, the two
// notes in capitals with Enter a new line.
TEST_F(LeituraComprasVendas, CadastroDeCliente) {
    const char* J = "Cadastro de Cliente";
    std::vector<LinhaTecla> linhas = {
        {J, "cod_cla", "999{Tab}", Efeito::Mensagem, "Classificação não Cadastrada"},
        {J, "EdtCodConvenio", "999{Tab}", Efeito::Mensagem, "Convênio não Cadastrado"},
        {J, "cod_cla", "7", Efeito::Valor, "7", "cod_cla", 0, Poe("cod_cla", "12")},
        {J, "EdtCodConvenio", "7", Efeito::Valor, "7", "EdtCodConvenio", 0, Poe("EdtCodConvenio", "12")},
    };
    for (const char* campo : {"cod_cla", "EdtCodConvenio", "edtCodVend", "EdtAtraso"})
        linhas.push_back({J, campo, "1a,2", Efeito::Valor, "12", campo});
    for (const char* memo : {"MemoObs", "MemoObsVenda"})
        linhas.push_back({J, memo, "ab{Enter}c", Efeito::Valor, "AB\nC", memo});
    RodaTabela(linhas, DoMenu("C009"));
}

// The stations register (C016): its toolbar keys, the scale and TEF boxes,
// the ECF indices of a station shown.
TEST_F(LeituraComprasVendas, CadastroDeCaixa) {
    const char* J = "Cadastro de Caixa";
    Sql("UPDATE OR INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ICMS_SERVICO_GRP, ALIQUOTA_GRP, TIPO_GRP, CST, ECF) "
        "VALUES (901, 'TECLAS FORA DO ECF', 'N', 0, 'F', '040', 'N') MATCHING (COD_GRP)");
    // The demo's station has sales: its delete is refused before the question, as every register's in use.
    auto linhas = LinhasDoRegistro(
        {J, "cod_cai", "FrmConsCaixa", "", "Registro em uso: não pode ser excluído.", true, "", "EdtDescricao"});
    const auto mostrado = Depois(Teclas("{F7}"), Depois(EscolheNaConsulta(), Teclas("{F2}")));
    const std::vector<LinhaTecla> mais = {
        // No scale: its port and speed off.
        {J, "", "", Efeito::Confere, "", {}, 0, Escolhe("ComboBalanca", "SEM BALANÇA"),
         [](ui::Form& f) {
             return Controle(f, "ComboPortaBalanca").Enabled() || Controle(f, "ComboBaud").Enabled() ? "the scale's port on"
                                                                                                       : "";
         }},
        // "Habilita TEF" ticked: its fields on.
        {J, "", "", Efeito::Confere, "", {}, 0,
         [](ui::Form& f) {
             auto& t = dynamic_cast<ui::CheckBox&>(Controle(f, "CheckTEF"));
             if (t.Checked()) t.SetChecked(false);
         },
         [](ui::Form& f) { return Controle(f, "EdtIPTEF").Enabled() ? "" : "the TEF address off"; }, "CheckTEF"},
        // A station shown: its group and payment-form indices.
        {J, "EdtCodGrp", "999{Tab}", Efeito::Mensagem, "Grupo não Cadastrado", {}, 0, mostrado},
        {J, "EdtCodGrp", "901{Tab}", Efeito::Mensagem, "Grupo não usado em ECF", {}, 0, mostrado},
        {J, "EdtCodGrp", "1{Tab}", Efeito::Foco, "EdtIndiceECF", {}, 0, mostrado},
        {J, "EdtCodGrp", "{F2}", Efeito::Foco, "EdtIndiceECF", {}, 0, Depois(mostrado, EscolheNaConsulta("TRIBUTADO"))},
        {J, "EdtCodGrp", "1{Tab}", Efeito::Mensagem, "Digite o Índice ECF", {}, 0, mostrado, {}, "BtnGravaGrp"},
        {J, "EdtCodForma", "999{Tab}", Efeito::Mensagem, "Forma de Pagamento não Cadastrada", {}, 0, mostrado},
        {J, "EdtCodGrp", "1a2", Efeito::Valor, "12", "EdtCodGrp", 0, mostrado},
        {J, "EdtCodForma", "1a2", Efeito::Valor, "12", "EdtCodForma", 0, mostrado},
    };
    linhas.insert(linhas.end(), mais.begin(), mais.end());
    RodaTabela(linhas, DoMenu("C016"));
    // The lookup's kind is kept between openings.
    platform::sys::TIniFile(Home() + "dovuzazodav.ini").WriteString("PosicaoCombobox", "FrmConsCaixa.ComboCons", "2");
    RodaTabela({{"Consulta de Caixa", "", "", Efeito::Valor, "Código", "ComboCons"}}, DoMenu("C116"));
}


// F2 is a register's Consultar while another open window (a sale, a
// purchase, a note) keeps its focus in a code field of its own.
TEST_F(LeituraComprasVendas, ConsultarComOutraJanelaNumCampoDeCodigo) {
    struct Caso {
        const char* item;
        std::function<void(ui::Form&)> abre;
    };
    const Caso casos[] = {
        {"M002", ComUmItem()},
        {"M019", [](ui::Form& f) {
             Em("EdtModelo", "01")(f);
             Em("EdtCliFor", "2")(f);
             Em("EdtCodTPV", "1")(f);
             Em("cod_tra", "1{Tab}")(f);
             Teclas("{F6}")(f);
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        FechaAForca(true);
        DoMenu(c.item)([&](ui::Form& f) {
            c.abre(f);
            ASSERT_EQ(ui::testing::NomeDoFoco(), "EdtCodPro");
            RodaTabela({{"Transportadoras", "", "{F7}{F2}", Efeito::Abre, "FrmConsTransp"}}, DoMenu("C025"));
            RodaTabela({{"Cadastro de CFOP", "", "{F7}{F2}", Efeito::Abre, "FrmConsCFOP"}}, DoMenu("C024"));
            // The field's own window keeps its F2: the product lookup.
            Focus(Controle(f, "EdtCodPro"));
            RodaTabela({{f.Caption(), "EdtCodPro", "{F2}", Efeito::Abre, "FrmConsProd"}},
                       [&f](const std::function<void(ui::Form&)>& naJanela) { naJanela(f); });
        });
    }
}


// Sellers (modal), the minibar models on the grid register base, the
// customer sheet's letters.
TEST_F(LeituraComprasVendas, VendedoresFrigobarEFicha) {
    const char* V = "Cadastro de Vendedor";
    // The demo's first seller has sales: its delete is refused before the question.
    auto linhas = LinhasDoRegistro({V, "ComboAtivo", "FrmConsVend", "Digite o Nome do Vendedor",
                                    "Registro em uso: não pode ser excluído.", true, "", "ComboAtivo"});
    const std::vector<LinhaTecla> mais = {
        {V, "EdtCodRegiao", "1a2", Efeito::Valor, "12", "EdtCodRegiao"},
        {V, "EdtCodRegiao", "999{Tab}", Efeito::Mensagem, "Região não Encontrada", {}, 0, {},
         [](ui::Form& f) { return Texto(f, "EdtCodRegiao").empty() ? "" : "the code kept"; }},
        // The password typed shows as "*".
        {V, "EdtSenha", "abc", Efeito::Confere, "", {}, 0, {},
         [](ui::Form& f) -> std::string {
             auto* e = ui::testing::ControleDe(f, "EdtSenha");
             const std::string mostrado = ui::automation::WidgetText(e->Widget());
             return mostrado.find("abc") == std::string::npos ? "" : "the password shown: " + mostrado;
         }},
    };
    linhas.insert(linhas.end(), mais.begin(), mais.end());
    RodaTabela(linhas, DoMenu("Vendedor1"));

    const char* F = "Cadastro do Frigobar";
    const Clique filtrar{"btnFiltrar"};
    RodaTabela(
        {
            // Enter in the filter presses "Filtrar".
            {F, "edtFiltro", "{Enter}", Efeito::Confere, "", {}, 0, ContaCliques(filtrar), Clicado(filtrar)},
            // A double click on a row: "Manutenção", the model being edited, so Esc asks before closing.
            {F, "", "", Efeito::Mensagem, "Registro está sendo editado e será cancelado.", {}, ui::IDYES, {}, {},
             [](ui::Form& f) {
                 DuploClique("VisualizaConsulta")(f);
                 auto* p = dynamic_cast<ui::PageControl*>(ui::testing::ControleDe(f, "Paginas"));
                 if (!p || p->ActivePageIndex() != 1) ADD_FAILURE() << "the list still in front";
                 Teclas("{Esc}")(f);
             }},
            {F, "edtFiltro", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C1032"));

    // "&Avulsas" and "C&adastro" share their letter (as given): Alt+A only moves between them.
    auto linhasFicha =
        Atalhos("Ficha do Cliente", {{"BtnOK", 'o'}, {"BtnPrestacoes", 'p'}, {"BtnItens", 'i'}, {"BtnCheques", 'c'}});
    linhasFicha.push_back({"Ficha do Cliente", "EdtCodCli", "{Alt+s}", Efeito::Fecha, ""});
    linhasFicha.push_back({"Ficha do Cliente", "", "", Efeito::Valor, "12", "EdtCodCli", 0, Em("EdtCodCli", "1a2")});
    RodaTabela(linhasFicha, DoMenu("C226"));
}

// Mailing: the letters register (R135) and the envelope (R028).
TEST_F(LeituraComprasVendas, CartasEEnvelope) {
    const char* C = "Cadastro de Cartas";
    auto linhas = LinhasDoRegistro({C, "EdtNome", "FrmConsCartas", "Digite o Nome da Carta", "Confirma a Exclusão?", false});
    // Enter in the letter's text is a new line there.
    linhas.push_back({C, "MemoConteudo", "ab{Enter}c", Efeito::Valor, "ab\nc", "MemoConteudo"});
    linhas.push_back({C, "EdtNome", "{Enter}", Efeito::Foco, "MemoConteudo"});
    RodaTabela(linhas, DoMenu("R135"));

    const char* E = "Impressão Envelope";
    const auto fornecedor = Escolhe("ComboTipo", "FORNECEDOR");
    RodaTabela(
        {
            // The supplier kind: its captions, its lookup, a code not there.
            {E, "", "", Efeito::Valor, "Fornecedor", "GrpCodigo", 0, fornecedor},
            {E, "EdtCod", "{F2}", Efeito::Abre, "FrmConsFor", {}, 0, fornecedor},
            {E, "EdtCod", "999999{Tab}", Efeito::Mensagem, "Fornecedor não Cadastrado", {}, 0, fornecedor},
            {E, "EdtCod", "999999{Tab}", Efeito::Mensagem, "Cliente não Cadastrado"},
            {E, "EdtCod", "{F2}", Efeito::Abre, "FrmConsCli"},
            {E, "EdtNomeDest", "{Enter}", Efeito::Foco, "EdtEndereco"},
            {E, "EdtNomeDest", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("R028"));
}

// Entry and exit classifications (C021): the toolbar on a type shown, the
// code fields' digits and their text selected, the group not there, the lookup's kind.
TEST_F(LeituraComprasVendas, ClassificacaoEntradasSaidas) {
    const char* J = "Cadastro de Classificação de Entradas/Saídas";
    // A type no movement uses: its delete is asked.
    Sql("UPDATE OR INSERT INTO TIPO_ES (COD_ES, NOME_ES, TIPO_ES, CODIGO_LOCAL_ESTOQUE, TIPO_PRECO, CONTROLA_ESTOQUE, "
        "ATUALIZA_CUSTO_ENTRADAS) VALUES (901, 'TECLAS SEM MOVIMENTO', 'E', 1, 'V', 'N', 'N') MATCHING (COD_ES)");
    auto linhas = LinhasDoRegistro({J, "EdtNome", "FrmConsTipoES", "Digite o Nome do Tipo de Entrada/Saída",
                                    "Confirma a Exclusão?", true, "TECLAS SEM MOVIMENTO"});
    for (const char* campo : {"EdtCFOPEstadoTrib", "EdtCFOPEstadoSub", "EdtCFOPForaTrib", "EdtCFOPForaSub", "EdtCodGRP",
                              "EdtCodLocal"}) {
        linhas.push_back({J, campo, "1a2", Efeito::Valor, "12", campo});
        linhas.push_back({J, campo, "7", Efeito::Valor, "7", campo, 0, Poe(campo, "55")});
    }
    for (const char* campo : {"EdtCFOPEstadoSub", "EdtCFOPForaTrib", "EdtCFOPForaSub"})
        linhas.push_back({J, campo, "{F3}", Efeito::Abre, "FrmCadCFOP$"});
    linhas.push_back({J, "EdtCodGRP", "999{Tab}", Efeito::Mensagem, "Grupo de ICMS não Cadastrado"});
    RodaTabela(linhas, DoMenu("C021"));
    platform::sys::TIniFile(Home() + "dovuzazodav.ini").WriteString("PosicaoCombobox", "FrmConsTipoES.ComboCons", "2");
    RodaTabela({{"Consulta de Classificação de Entradas/Saídas", "", "", Efeito::Valor, "Código", "ComboCons"}},
               DoMenu("C215"));
}

// The pre-sale and budget consults: the kinds' layout and focus, the key's
// digits, an empty code searched, the kept kind, the status text; the items of a sale.
TEST_F(LeituraComprasVendas, ConsultasDePreVendaEOrcamento) {
    struct Caso {
        const char *item, *janela, *chave, *aberto;
    } casos[] = {
        {"PreVendasEmitidas1", "Consulta de Pré-Venda", "FrmConsPreVenda.ComboCons", "PRE-VENDA EM ABERTO"},
        {"OrcamentosEmitidos1", "Consulta de Orçamento", "FrmConsOrcamento.ComboCons", "ORÇAMENTO EM ABERTO"},
    };
    for (const auto& c : casos) {
        auto tipo = [](const char* t) { return Escolhe("ComboCons", t); };
        platform::sys::TIniFile(Home() + "dovuzazodav.ini").WriteString("PosicaoCombobox", c.chave, "1");
        RodaTabela(
            {
                {c.janela, "", "", Efeito::Valor, "DATA", "ComboCons"},
                {c.janela, "", "", Efeito::Foco, "EdtDataIni", {}, 0, tipo("DATA")},
                {c.janela, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin", {}, 0, tipo("DATA")},
                {c.janela, "", "", Efeito::Foco, "EdtCons", {}, 0, tipo("CÓDIGO")},
                {c.janela, "EdtCons", "1a2", Efeito::Valor, "12", "EdtCons", 0, tipo("CÓDIGO")},
                // "&OK" on an empty code: the code focused, nothing else.
                {c.janela, "ComboCons", "{Alt+o}", Efeito::Foco, "EdtCons", {}, 0, tipo("CÓDIGO")},
                {c.janela, "", "", Efeito::Confere, "", {}, 0, tipo(c.aberto),
                 [](ui::Form& f) { return Controle(f, "EdtCons").Enabled() ? "the key still on" : ""; }},
                {c.janela, "", "", Efeito::Confere, "", {}, 0, {}, TextoDaBarra(0, "ESC p/Sair", "StatusBar1")},
                {c.janela, "", "{Alt+s}", Efeito::Fecha, ""},
            },
            DoMenu(c.item));
    }
    // The items of the sales consult's sale: "ESC para sair" and Esc.
    RodaTabela({{"Itens da Venda", "", "", Efeito::Confere, "", {}, 0, {}, TextoDaBarra(0, "ESC para sair", "StatusBar1")},
                {"Itens da Venda", "", "{Esc}", Efeito::Fecha, ""}},
               DeOutra(DoMenu("C203"), [](ui::Form& f) {
                   dynamic_cast<ui::DateTimePicker&>(Controle(f, "EdtDataIni")).SetDate(platform::sys::EncodeDate(2000, 1, 1));
                   Controle(f, "BtnOK").Click();
                   ProcessEvents();
                   Controle(f, "BtnItens").Click();
               }));
}

// The sales consult (C203): an empty key said for each kind, DATA at show,
// Enter and Esc; by cash register (C204): the time boxes and "&Imprimir".
TEST_F(LeituraComprasVendas, ConsultaDeVendasEPorCaixa) {
    const char* J = "Consulta de Vendas";
    auto tipo = [](const char* t) { return Escolhe("ComboCons", t); };
    std::vector<LinhaTecla> linhas = {
        {J, "", "", Efeito::Valor, "DATA", "ComboCons"},
        {J, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin"},
        {J, "EdtCodCli", "1a2", Efeito::Valor, "12", "EdtCodCli", 0, tipo("CLIENTE")},
        {J, "EdtCodCli", "{F2}", Efeito::Abre, "FrmConsCli", {}, 0, tipo("CLIENTE")},
        {J, "EdtDataIni", "{Esc}", Efeito::Fecha, ""},
    };
    for (const auto& [kind, aviso] : std::vector<std::pair<const char*, const char*>>{
             {"CÓDIGO", "Digite o código da Venda"},
             {"CLIENTE", "Digite o Código do Cliente"},
             {"COO", "Digite o COO do Cupom"},
             {"CCF", "Digite o CCF do Cupom"},
             {"NOTA FISCAL", "Digite o Número da Nota Fiscal"}})
        linhas.push_back({J, "", "{Alt+o}", Efeito::Mensagem, aviso, {}, 0, tipo(kind)});
    RodaTabela(linhas, DoMenu("C203"));

    const char* C = "Vendas por Caixa";
    RodaTabela(
        {
            // "&Imprimir" waits for the first "&OK".
            {C, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) { return Controle(f, "BtnImp").Enabled() ? "Imprimir on before OK" : ""; }},
            // The time box: the times on and the start time focused; a wrong time refused.
            {C, "", "", Efeito::Foco, "EdtHoraIni", {}, 0,
             [](ui::Form& f) {
                 auto& h = dynamic_cast<ui::CheckBox&>(Controle(f, "CheckHora"));
                 if (h.Checked()) h.SetChecked(false);
             },
             {}, "CheckHora"},
            {C, "EdtHoraIni", "{Ctrl+A}9999{Tab}", Efeito::Mensagem, "Hora Inválida", {}, 0,
             [](ui::Form& f) {
                 auto& h = dynamic_cast<ui::CheckBox&>(Controle(f, "CheckHora"));
                 if (!h.Checked()) h.SetChecked(true);
                 ProcessEvents();
             }},
            {C, "", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("C204"));
}

// The print locations (C3): "Utiliza Monitor?" and its printer, Novo's
// defaults, Enter; the customer lists' Esc and letters (R007, R117).
TEST_F(LeituraComprasVendas, LocaisDeImpressaoEListas) {
    const char* J = "Cadastro de Locais de Impressão Restaurantes";
    auto monitor = [](int i) {
        return [i](ui::Form& f) {
            auto& c = dynamic_cast<ui::ComboBox&>(Controle(f, "ComboMonitor"));
            c.SetItemIndex(i);
            if (c.OnChange) c.OnChange(c);
            ProcessEvents();
        };
    };
    RodaTabela(
        {
            // Each change edits the row, so Esc then asks before closing.
            {J, "", "", Efeito::Mensagem, "Registro está sendo editado e será cancelado.", {}, ui::IDYES, monitor(0), {},
             [](ui::Form& f) {
                 if (Controle(f, "ComboImpressora").Enabled()) ADD_FAILURE() << "the printer on with a monitor";
                 Teclas("{Esc}")(f);
             }},
            {J, "", "", Efeito::Mensagem, "Registro está sendo editado e será cancelado.", {}, ui::IDYES, monitor(1), {},
             [](ui::Form& f) {
                 if (!Controle(f, "ComboImpressora").Enabled()) ADD_FAILURE() << "the printer off without a monitor";
                 Teclas("{Esc}")(f);
             }},
            // Novo: a monitor, the printer off, the description focused.
            {J, "", "", Efeito::Mensagem, "Registro está sendo editado e será cancelado.", {}, ui::IDYES, {}, {},
             [](ui::Form& f) {
                 Controle(f, "BtnNovo").Click();
                 ProcessEvents();
                 if (ui::testing::NomeDoFoco() != "EdtLocal") ADD_FAILURE() << "Novo: the focus on " << ui::testing::NomeDoFoco();
                 if (Controle(f, "ComboImpressora").Enabled()) ADD_FAILURE() << "Novo: the printer on";
                 Teclas("{Esc}")(f);
             }},
            {J, "EdtLocal", "{Enter}", Efeito::Foco, "ComboMonitor"},
        },
        DoMenu("C3"));
    for (const char* item : {"R007", "R117"}) {
        auto linhas = Atalhos(item, {{"BtnVis", 'v'}, {"BtnImp", 'i'}});
        linhas.push_back({item, "", "{Alt+s}", Efeito::Fecha, ""});
        RodaTabela(linhas, DoMenu(item));
    }
}

// The commissions' generation (C1028): "Selecionar" without a seller, and a
// period without sales, said in the log.
TEST_F(LeituraComprasVendas, GeracaoDeComissoes) {
    const char* J = "Gera Comissões de Vendedores";
    auto registra = [](std::string texto) {
        return [texto](ui::Form& f) -> std::string {
            const auto& itens = dynamic_cast<ui::ListBox&>(Controle(f, "ListLog")).Items();
            for (int i = 0; i < itens.Count(); ++i)
                if (itens[i] == texto) return "";
            return "the log has no line \"" + texto + "\"";
        };
    };
    const std::string vendedor = Um("SELECT FIRST 1 COD_VEND || ' - ' || NOME_VEND FROM VENDEDOR");
    RodaTabela(
        {
            {J, "", "", Efeito::Confere, "", {}, 0,
             [](ui::Form& f) { static_cast<ui::RadioGroup&>(Controle(f, "RdgTipo")).SetItemIndex(1); },
             registra("Selecione um vendedor"), "BtnGerar"},
            {J, "", "", Efeito::Confere, "", {}, 0,
             Depois(Em("EdtDataIni", "01012000"), Em("EdtDataFim", "01012000")),
             registra("Vendedor : " + vendedor + " Não possui vendas no periodo."), "BtnGerar"},
            {J, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFim"},
        },
        DoMenu("C1028"));
}

}  // namespace
}  // namespace backoffice::testing
