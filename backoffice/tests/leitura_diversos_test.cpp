// A second reading of the customer sheet, the customer history and list
// windows and the hotel windows: the keys, openings and flow ends their
// builders' tables left unpressed, on the running back office.
#include "backoffice/tests/estacao_teclas.h"

#include "backoffice/purchases/tests/nota_fornecedor.h"

#include <common/testing/caixa_dialogo.h>
#include <platform/cert/tests/testpki.h>
#include <platform/sys/ini.h>

#include <platform/sys/datetime.h>
#include <platform/ui/automation.h>
#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <QPointer>
#include <QWidget>

#include <fstream>
#include <memory>

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

class LeituraDiversos : public EstacaoTeclas {
protected:
    // Keys typed into a field, what it held replaced.
    static Passo Em(std::string campo, std::string teclas) {
        return [campo, teclas](ui::Form& f) {
            Focus(Controle(f, campo));
            Teclas("{Ctrl+A}" + teclas)(f);
        };
    }
    static ui::DateTimePicker& Data(ui::Form& f, const std::string& nome) {
        return dynamic_cast<ui::DateTimePicker&>(Controle(f, nome));
    }
    // A row's check: the two dates today.
    static Juizo AbertoHoje(std::string ini, std::string fin) {
        return [ini, fin](ui::Form& f) -> std::string {
            const auto hoje = platform::sys::Date();
            return Data(f, ini).Date() == hoje && Data(f, fin).Date() == hoje ? "" : "the dates not today";
        };
    }
    // The period typed the wrong way round (the first date after the last).
    static void Invertidas(ui::Form& f) {
        Data(f, "EdtDataIni").SetDate(platform::sys::EncodeDate(2027, 1, 10));
        Data(f, "EdtDataFin").SetDate(platform::sys::EncodeDate(2027, 1, 5));
    }
    static bool Marcado(ui::Form& f, const std::string& nome) {
        return dynamic_cast<ui::CheckBox&>(Controle(f, nome)).Checked();
    }
};

// The entry taxes ("Tributos Produto") as the supplier XML import opens it for
// a line tied to a product: the purchase entry's "Importar XML", the note's
// lines resolved, the type typed, "SalvaNota".
TEST_F(LeituraDiversos, TributosDoProduto) {
    platform::sys::TIniFile(Home() + "dovuzazodav.ini")
        .WriteString("ImportacaoXML", "RAIZES_CONFIAVEIS", platform::cert::testing::TestPki::shared().caCert.string());
    int numero = 7600;
    const ui::testing::AbreJanela abre = [this, &numero](const std::function<void(ui::Form&)>& naJanela) {
        const std::string arquivo = Home() + "nota" + std::to_string(++numero) + ".xml";
        std::ofstream(arquivo) << backoffice::purchases::testing::NotaFornecedor(2, 2, numero);
        DeOutra(ImportacaoPelaEntrada(arquivo), [](ui::Form& f) {
            Clica("Processar");
            Clica("Executar Ações");
            Focus(*ControleDe(f, "EdtCodTipo"));
            Type("1");
            Clica("SalvaNota");
        })(naJanela);
    };
    const char* J = "Tributos Produto";
    const auto combo = [](ui::Form& f, const char* nome) -> ui::ComboBox& {
        return dynamic_cast<ui::ComboBox&>(Controle(f, nome));
    };
    RodaTabela(
        {
            // The opening: the line's product named; only entry CFOPs (1, 2, 3) on both pages.
            {J, "", "", Efeito::Confere, "", {}, 0, {},
             [combo](ui::Form& f) -> std::string {
                 if (Texto(f, "LProduto").empty()) return "no product named";
                 for (const char* lista : {"EntCfopDentro", "EntCfopFora"}) {
                     auto& c = combo(f, lista);
                     if (c.Items().Count() == 0) return std::string(lista) + " empty";
                     for (int i = 0; i < c.Items().Count(); ++i)
                         if (const char d = c.Items()[i].empty() ? '?' : c.Items()[i][0]; d < '1' || d > '3')
                             return std::string(lista) + " offers " + c.Items()[i];
                 }
                 return "";
             }},
            // "ST" enables "Agreg."; cleared, disables it and sets it to 0.
            {J, "", "", Efeito::Confere, "", {}, 0,
             [](ui::Form&) {
                 Clica("Dentro do Estado");
                 Clica("EntST");
             },
             [](ui::Form& f) { return Controle(f, "EntAgregDentro").Enabled() ? "" : "\"Agreg.\" still off"; }},
            {J, "", "", Efeito::Valor, "0,00", "EntAgregDentro", 0,
             [](ui::Form& f) {
                 Clica("Dentro do Estado");
                 Clica("EntST");
                 Focus(Controle(f, "EntAgregDentro"));
                 Teclas("{Ctrl+A}12")(f);
                 Clica("EntST");
             },
             [](ui::Form& f) { return Controle(f, "EntAgregDentro").Enabled() ? "\"Agreg.\" still on" : ""; }},
            // A group code that names none: its name says so, no box.
            {J, "EntIcmsDentro", "{Ctrl+A}999{Tab}", Efeito::Valor, "Grupo não Encontrado", "EntNomeIcmsDentro", 0,
             [](ui::Form&) { Clica("Dentro do Estado"); }},
            // A CFOP chosen asks to take its taxes.
            {J, "", "", Efeito::Mensagem, "Pegar Tributações do CFOP?", {}, ui::IDNO, {}, {},
             [](ui::Form& f) {
                 Clica("Dentro do Estado");
                 EscolheItem(f, "EntCfopDentro", "1102");
             }},
            // "Cadastro de CFOP": the CFOP register, modally.
            {J, "", "", Efeito::Abre, "FrmCadCFOP$", {}, 0, {}, {}, "Cadastro de CFOP"},
            // "Cancelar": the row the opening made is rolled back.
            {J, "", "", Efeito::Fecha, "", {}, 0, {}, {}, "Cancelar"},
            // Esc cancels as "Cancelar" does.
            {J, "", "{Esc}", Efeito::Fecha, ""},
        },
        abre);
}

// The service order's print button in laundry mode (LAVANDERIA = "S" at the
// start): only on "Manutenção" with an order current, no right asked; a budget
// prints the entry receipt, a delivered order the delivery receipt, the rest nothing.
TEST_F(LeituraDiversos, OrdemDeServicoLavanderia) {
    auto& sessao = Dm().sessao;
    const bool antes = sessao.Lavanderia;
    sessao.Lavanderia = true;
    const char* J = "Ordem de Serviço";
    const auto salva = [this](std::string status) {
        return [this, status](ui::Form& f) {
            if (Um("SELECT COUNT(*) FROM MMA_ORDEM_SERVICO WHERE COD_EMP = 1") == "0")
                OnNextModal([](ui::Form& m) { m.SetModalResult(ui::mrOk); });
            Clica("BtnNovo");
            Digita({{"EdtAbCodCli", "1"}, {"EdtAbCodVend", "1"}}, [](ui::Form&) { Clica("BtnAbConfirmar"); })(f);
            EscolheItem(f, "CbStatus", status, true);
            Clica("BtnSalvar");
        };
    };
    const auto naManutencao = [](std::string status, auto salvaEm) {
        return [status, salvaEm](ui::Form& f) {
            salvaEm(status)(f);
            Clica("Manutenção");
        };
    };
    const std::string visualiza = "^Visualização Ordem de Serviço \\| FrmVisualizaOS$";
    RodaTabela(
        {
            {J, "", "", Efeito::Abre, visualiza, {}, 0, naManutencao("ORÇAMENTO", salva), {}, "BtnImprimir"},
            // Delivered (the closing's status, not one of the list's): the delivery receipt.
            {J, "", "", Efeito::Abre, visualiza, {}, 0,
             [this, salva](ui::Form& f) {
                 salva("PRONTO")(f);
                 Sql("UPDATE MMA_ORDEM_SERVICO SET STATUS = 'ENTREGUE PRONTO' WHERE COD = " + Texto(f, "EdtCodigo"));
                 Clica("Manutenção");
             },
             {}, "BtnImprimir"},
            // Another status prints nothing; nor does the list's page.
            {J, "", "", Efeito::Confere, "", {}, 0, naManutencao("PRONTO", salva), {}, "BtnImprimir"},
            {J, "", "", Efeito::Confere, "", {}, 0,
             [salva](ui::Form& f) {
                 salva("ORÇAMENTO")(f);
                 Clica("Consulta");
             },
             {}, "BtnImprimir"},
        },
        DoBotao("AdvGlowButton4"));
    sessao.Lavanderia = antes;
}

// The customer sheet (C226): "&Avulsas" and "C&adastro" keep the one letter
// their captions give; Alt+A reaches each in turn and presses neither.
TEST_F(LeituraDiversos, FichaDoCliente) {
    const char* J = "Ficha do Cliente";
    const auto carregado = Em("EdtCodCli", "2{Enter}");
    RodaTabela(
        {
            {J, "EdtCodCli", "{Alt+a}", Efeito::Foco, "BtnAvulsas", {}, 0, carregado,
             [](ui::Form& f) { return Controle(f, "DBGridReceber").Visible() ? "the loose receivables shown" : ""; }},
            {J, "EdtCodCli", "{Alt+a}{Alt+a}", Efeito::Foco, "BtnCadastro", {}, 0, carregado,
             [](ui::Form& f) { return Controle(f, "DBGridReceber").Visible() ? "the loose receivables shown" : ""; }},
            // A third press comes back to "&Avulsas"; Enter there presses it.
            {J, "EdtCodCli", "{Alt+a}{Alt+a}{Alt+a}{Enter}", Efeito::Confere, "", {}, 0, carregado,
             [](ui::Form& f) { return Controle(f, "DBGridReceber").Visible() ? "" : "the loose receivables not shown"; }},
            // Enter on "C&adastro" so reached opens the register on the customer.
            {J, "EdtCodCli", "{Alt+a}{Alt+a}{Enter}", Efeito::Abre, "FrmCadCli$", {}, 0, carregado},
        },
        DoMenu("C226"));
    // The sheets' list from the settings window's "Consultar Código": modal, read-only, Esc closes it.
    const auto configuracoes = [](ui::Form& f) {
        auto& b = Controle(f, "btnCVFicha");
        for (ui::Control* p = b.Parent(); p; p = p->Parent())
            if (auto* t = dynamic_cast<ui::TabSheet*>(p))
                if (auto* pc = dynamic_cast<ui::PageControl*>(t->Parent())) pc->SetActivePage(t);
        ProcessEvents();
    };
    RodaTabela({{"Configurações", "", "", Efeito::Abre, "^Consulta de Fichas \\| FrmConsFicha$", {}, 0, configuracoes, {},
                 "btnCVFicha"}},
               DoMenu("B005"));
    RodaTabela({{"Consulta de Fichas", "", "{Esc}", Efeito::Fecha, ""}},
               DeOutra(DoMenu("B005"), [configuracoes](ui::Form& f) {
                   configuracoes(f);
                   Clica("btnCVFicha");
               }));
}

// The customer's statement (R108): its opening, the refusals of "&Visualizar"
// and "&Imprimir", a code not registered left with its text selected.
TEST_F(LeituraDiversos, ExtratoDoCliente) {
    const char* J = "Relatório de Extrato de Cliente";
    const auto invertidas = [](ui::Form& f) {
        Em("EdtCodCli", "2{Tab}")(f);
        Invertidas(f);
    };
    RodaTabela(
        {
            {J, "", "", Efeito::Foco, "EdtCodCli", {}, 0, {}, AbertoHoje("EdtDataIni", "EdtDataFin")},
            {J, "", "{Alt+v}", Efeito::Mensagem, "Digite o código do cliente"},
            {J, "", "{Alt+i}", Efeito::Mensagem, "Digite o código do cliente"},
            {J, "", "{Alt+v}", Efeito::Mensagem, "A data final não pode ser menor que a data inicial", {}, 0, invertidas,
             [](ui::Form& f) { return Controle(f, "EdtDataIni").Focused() ? "" : "the focus not on the first date"; }},
            // The code not registered: refused, its text selected, so the next digit replaces it.
            {J, "EdtCodCli", "999{Tab}2", Efeito::Valor, "2", "EdtCodCli", ui::IDOK},
            // Left for "&Sair": no word about the code, the form closes.
            {J, "EdtCodCli", "999", Efeito::Fecha, "", {}, 0, {}, {}, "BtnSair"},
            {J, "", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("R108"));
}

// The products bought (C211): its opening, "&OK" without a code, the dates
// the wrong way round, the sales of a listed product.
TEST_F(LeituraDiversos, ProdutosDoCliente) {
    const char* J = "Produtos Vendidos";
    const std::string cli = Um("SELECT FIRST 1 V.COD_CLI FROM VENDAS V JOIN ITENS_VENDA I ON I.COD_VEN = V.COD_VEN "
                               "WHERE I.CANCELADO = 0 ORDER BY V.COD_VEN");
    const auto listado = [cli](ui::Form& f) {
        Em("EdtCodCli", cli + "{Tab}")(f);
        Data(f, "EdtDataIni").SetDate(platform::sys::EncodeDate(2020, 1, 1));
        Data(f, "EdtDataFin").SetDate(platform::sys::EncodeDate(2030, 12, 31));
        Controle(f, "BtnOK").Click();
        ProcessEvents();
    };
    RodaTabela(
        {
            {J, "", "", Efeito::Foco, "EdtCodCli", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 if (Marcado(f, "CheckEmp")) return "\"Todas as Empresas\" ticked";
                 return AbertoHoje("EdtDataIni", "EdtDataFin")(f);
             }},
            // "&OK" with no code only focuses the code.
            {J, "EdtDataIni", "{Alt+o}", Efeito::Foco, "EdtCodCli"},
            {J, "", "{Alt+o}", Efeito::Mensagem, "A data final não pode ser menor que a data inicial", {}, 0,
             [](ui::Form& f) {
                 Em("EdtCodCli", "2{Tab}")(f);
                 Invertidas(f);
             },
             [](ui::Form& f) { return Controle(f, "EdtDataFin").Focused() ? "" : "the focus not on the last date"; }},
            // "&Vendas" on a listed product: its sales, modally.
            {J, "", "{Alt+v}", Efeito::Abre, "^Produto/Venda", {}, 0, listado},
            {J, "", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("C211"));
    // The sales of the product: "&Sair" and Esc close them.
    const auto vendas = DeOutra(DoMenu("C211"), [listado](ui::Form& f) {
        listado(f);
        Clica("BtnVendas");
    });
    RodaTabela({{"Produto/Venda", "", "{Alt+s}", Efeito::Fecha, ""}, {"Produto/Venda", "", "{Esc}", Efeito::Fecha, ""}},
               vendas);
}

// Products x customer (R1024): the customer lookup's choice opens the period's
// form with the customer; its report shown, the form closes.
TEST_F(LeituraDiversos, ProdutosXClientes) {
    ComRelatorios();
    const auto escolhe = [](ui::Form& f) {
        Campo(f, "EdtCons").SetText("");
        Controle(f, "BtnOk").Click();
        ProcessEvents();
    };
    // The lookup closes once it handed the customer over.
    const ui::testing::AbreJanela consulta = [this](const std::function<void(ui::Form&)>& naJanela) {
        DoMenu("R1024")([&](ui::Form& f) {
            QPointer<QWidget> w(f.Widget());
            naJanela(f);
            ProcessEvents();
            if (w && f.Showing()) ADD_FAILURE() << "the customer lookup still open";
        });
    };
    RodaTabela({{"Consulta de Clientes", "", "", Efeito::Abre, "^Relatório Produto X Cliente", {}, 0, escolhe, {},
                 "BtnLocalizar"}},
               consulta);
    const char* J = "Relatório Produto X Cliente";
    const auto sel = DeOutra(DoMenu("R1024"), [escolhe](ui::Form& f) {
        escolhe(f);
        Clica("BtnLocalizar");
    });
    RodaTabela(
        {
            {J, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) {
                 const std::string hoje = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date());
                 return Texto(f, "EdtDataIni") == hoje && Texto(f, "EdtDataFin") == hoje ? "" : "not today";
             }},
            {J, "", "", Efeito::Fecha, "", {}, 0, {}, {}, "BtnVisualizar"},
            {J, "", "{Esc}", Efeito::Fecha, ""},
        },
        sel);
    EXPECT_EQ(Relatorio("Relatório Produtos X Clientes")(Menu()), "");
}

// The hotel stays (R400): its opening, the two "Todos" boxes, the lookup's
// choice, the template missing.
TEST_F(LeituraDiversos, Estadia) {
    const char* J = "Relatório de Estadia";
    const auto solta = [](std::string caixa) {
        return [caixa](ui::Form& f) {
            Focus(Controle(f, caixa));
            PressKey(ui::VK_SPACE);
            ProcessEvents();
        };
    };
    RodaTabela(
        {
            {J, "", "", Efeito::Foco, "EdtDataIni", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 if (!Marcado(f, "chkTodosClientes") || !Marcado(f, "chkTodosQuartos")) return "a \"Todos\" box unticked";
                 if (Controle(f, "EdtCodCli").Enabled() || Controle(f, "BtnConsCli").Enabled()) return "the customer enabled";
                 if (Controle(f, "cbQuarto").Enabled()) return "the room list enabled";
                 return AbertoHoje("EdtDataIni", "EdtDataFin")(f);
             }},
            // Unticked: the customer's code enabled and focused; the room list its first room, focused.
            {J, "chkTodosClientes", "{Space}", Efeito::Foco, "EdtCodCli", {}, 0, {},
             [](ui::Form& f) { return Controle(f, "BtnConsCli").Enabled() ? "" : "the search button disabled"; }},
            {J, "chkTodosQuartos", "{Space}", Efeito::Foco, "cbQuarto", {}, 0, {},
             [](ui::Form& f) {
                 auto& c = dynamic_cast<ui::ComboBox&>(Controle(f, "cbQuarto"));
                 return c.ItemIndex() == 0 ? "" : "no room chosen";
             }},
            // The lookup's choice gives "&Visualizar" the focus.
            {J, "EdtCodCli", "{F2}", Efeito::Foco, "BtnVis", {}, 0,
             Depois(solta("chkTodosClientes"), EscolheNaConsulta())},
            // Entering the code selects it: typing replaces it.
            {J, "EdtCodCli", "2{Tab}{Shift+Tab}7", Efeito::Valor, "7", "EdtCodCli", 0, solta("chkTodosClientes")},
            // A code not registered: refused, the focus back on it.
            {J, "EdtCodCli", "999{Tab}", Efeito::Mensagem, "Cliente não Cadastrado", {}, 0, solta("chkTodosClientes"),
             [](ui::Form& f) { return Controle(f, "EdtCodCli").Focused() ? "" : "the focus not back on the code"; }},
            // The code left empty with the box unticked: ticked again; the template missing is said.
            {J, "", "{Alt+v}", Efeito::Mensagem, "Arquivo EstadiaHotel.fr3 não encontrado!", {}, 0,
             solta("chkTodosClientes"),
             [](ui::Form& f) { return Marcado(f, "chkTodosClientes") ? "" : "\"Todos os Clientes\" left unticked"; }},
            {J, "", "{Alt+i}", Efeito::Mensagem, "Arquivo EstadiaHotel.fr3 não encontrado!"},
            {J, "", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("R400"));
}

// The minibar report (F1), its restocking form and its room lookup.
TEST_F(LeituraDiversos, Frigobar) {
    const char* J = "Relatório de Reabastecimento do Frigobar";
    const std::string tipo101 =
        Um("SELECT P.NOME_PRO FROM MESAS_ADICIONAIS M JOIN PRODUTO P ON P.COD_PRO = M.COD_PRO WHERE M.COD = 101");
    RodaTabela(
        {
            {J, "EdtQuarto", "9999{Tab}", Efeito::Mensagem, "Quarto não existente", {}, 0, {},
             [](ui::Form& f) { return Controle(f, "EdtQuarto").Focused() ? "" : "the focus not back on the room"; }},
            {J, "EdtQuarto", "0{Tab}", Efeito::Valor, "", "EdtQuarto"},
            // A room by its number as a whole number: its type beside it.
            {J, "EdtQuarto", "101{Tab}", Efeito::Valor, tipo101, "EdtTipo"},
            {J, "", "", Efeito::Mensagem, "Arquivo Frigobar.fr3 não encontrado!", {}, 0, {}, {}, "BtnVisualizar"},
            {J, "", "", Efeito::Mensagem, "Arquivo Frigobar.fr3 não encontrado!", {}, 0, {}, {}, "BtnImprimir"},
            {J, "", "", Efeito::Abre, "^Reabastecimento do Frigobar", {}, 0, {}, {}, "BtnAbastecer"},
            {J, "EdtQuarto", "{Enter}", Efeito::Confere, "", {}, 0, {},
             [](ui::Form&) { return ui::testing::NomeDoFoco() != "EdtQuarto" ? "" : "Enter stayed on the room"; }},
            {J, "", "", Efeito::Fecha, "", {}, 0, {}, {}, "BtnSair"},
        },
        DoMenu("F1"));
    // The room lookup: a double click on a room writes it into the report's fields and closes.
    const std::string quarto = Um("SELECT FIRST 1 DESCRICAO FROM MESAS_ADICIONAIS ORDER BY DESCRICAO");
    RodaTabela({{"Consulta de Quartos", "", "", Efeito::Fecha, "", {}, 0, {}, {}, DuploClique("DBGrid1")}},
               DeOutra(DoMenu("F1"), Teclas("{F2}"), [quarto](ui::Form& f) {
                   return Texto(f, "EdtQuarto") == quarto ? "" : "the room shows " + Texto(f, "EdtQuarto");
               }));
    // The restocking form as "Abastecer" opens it.
    const char* R = "Reabastecimento do Frigobar";
    Sql("UPDATE MESAS_ADICIONAIS SET DATA_HORA_ABASTECIMENTO = NULL");
    auto pergunta = std::make_shared<std::string>();
    const std::string comFrigobar = Um("SELECT FIRST 1 DESCRICAO FROM MESAS_ADICIONAIS WHERE IDFRIGOBAR > 0");
    const auto abastecer = DeOutra(DoMenu("F1"), [](ui::Form&) { Clica("BtnAbastecer"); });
    RodaTabela(
        {
            {R, "", "", Efeito::Foco, "DBGridQuartos"},
            {R, "", "", Efeito::Mensagem, "Nenhum quarto selecionado!", {}, 0, {}, {}, "BtnReabastecer"},
            {R, "EdtQuarto", "9999{Tab}", Efeito::Mensagem, "Quarto não existente"},
            {R, "EdtQuarto", "1a0-1", Efeito::Valor, "101", "EdtQuarto"},
            {R, "EdtQuarto", "{Enter}", Efeito::Confere, "", {}, 0, {},
             [](ui::Form&) { return ui::testing::NomeDoFoco() != "EdtQuarto" ? "" : "Enter stayed on the room"; }},
            {R, "", "{Esc}", Efeito::Fecha, ""},
            // Every room marked by the pop-up and restocked; the room list searched again.
            {R, "", "", Efeito::Mensagem, "Frigobar do(s) quarto(s) reabastecido. ", {}, 0, {},
             [this](ui::Form&) {
                 return Um("SELECT COUNT(*) FROM MESAS_ADICIONAIS WHERE IDFRIGOBAR > 0 AND "
                           "CAST(DATA_HORA_ABASTECIMENTO AS DATE) = CURRENT_DATE") == "1"
                            ? ""
                            : "the room not restocked today";
             },
             "dir DBGridQuartos ; Marcar Todos ; BtnReabastecer"},
            // Restocked today: asked first; "Não" leaves it uncounted.
            {R, "", "", Efeito::Mensagem, "Nenhum quarto selecionado!", {}, 0,
             [this, pergunta](ui::Form&) {
                 OnNextModal([pergunta](ui::Form& m) { *pergunta = common::testing::CaixaDoDialogo(m, ui::IDNO).value_or(""); });
             },
             [pergunta, comFrigobar](ui::Form&) {
                 std::string p = *pergunta;
                 for (auto& ch : p)
                     if (ch == '\r') ch = '\n';
                 const std::string esperada = "Quarto " + comFrigobar + " já foi abastecido hoje. \nDeseja abastecer novamente?";
                 return p == esperada ? "" : "asked \"" + p + "\"";
             },
             "dir DBGridQuartos ; Marcar Todos ; BtnReabastecer"},
        },
        abastecer);
    RodaTabela({{"Consulta de Quartos", "EdtDescricao", "{Esc}", Efeito::Fecha, ""}}, DeOutra(DoMenu("F1"), Teclas("{F2}")));
    // The room lookup: the grid taking the focus (Tab from its search) hands the room over too.
    RodaTabela({{"Consulta de Quartos", "EdtDescricao", "{Tab}{Tab}", Efeito::Fecha, ""}},
               DeOutra(DoMenu("F1"), Teclas("{F2}"), [quarto](ui::Form& f) {
                   return Texto(f, "EdtQuarto") == quarto ? "" : "the room shows " + Texto(f, "EdtQuarto");
               }));
}

// The birthdays (C212), the general list (R007) and the blocked customers (R117).
TEST_F(LeituraDiversos, ListasDeClientes) {
    const char* J = "Consulta de Aniversariantes";
    RodaTabela(
        {
            {J, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 if (!Controle(f, "DBGridCli").Visible() || Controle(f, "DBGridFilho").Visible()) return "not the customers' grid";
                 return AbertoHoje("EdtDataIni", "EdtDataFin")(f);
             }},
            {J, "", "{Alt+o}", Efeito::Mensagem, "A data final não pode ser menor que a data inicial", {}, 0,
             Invertidas,
             [](ui::Form& f) { return Controle(f, "EdtDataIni").Focused() ? "" : "the focus not on the first date"; }},
            // The day must lie between 25 and 5: nobody.
            {J, "", "{Alt+o}", Efeito::Mensagem, "Nenhum aniversariante neste período !", {}, 0,
             [](ui::Form& f) {
                 Data(f, "EdtDataIni").SetDate(platform::sys::EncodeDate(2027, 1, 25));
                 Data(f, "EdtDataFin").SetDate(platform::sys::EncodeDate(2027, 2, 5));
             }},
            {J, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin"},
            {J, "", "{Esc}", Efeito::Fecha, ""},
            {J, "", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("C212"));
    // Its report over the period searched, titled with it.
    const std::string hoje = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date());
    ComRelatorios();
    RodaTabela({{J, "", "{Alt+i}", Efeito::Confere, "", {}, 0,
                 [](ui::Form& f) {
                     Data(f, "EdtDataIni").SetDate(platform::sys::EncodeDate(2027, 1, 1));
                     Data(f, "EdtDataFin").SetDate(platform::sys::EncodeDate(2027, 12, 31));
                     Controle(f, "BtnOK").Click();
                     ProcessEvents();
                 },
                 RelatorioCom("", "Relatorio de Cliente [Aniversariantes] no Período 01/01/2027 a 31/12/2027")}},
               DoMenu("C212"));
    RodaTabela({{"Relatório de Cliente - Geral", "", "{Alt+v}", Efeito::Confere, "", {}, 0, {},
                 Relatorio("Relatório de Cliente - Geral")}},
               DoMenu("R007"));
    const char* N = "Relatório de Clientes Negativados";
    RodaTabela(
        {
            {N, "", "{Alt+v}", Efeito::Confere, "", {}, 0, {}, Relatorio("Relatório de Clientes Negativados - Resumido")},
            {N, "", "{Alt+v}", Efeito::Confere, "", {}, 0,
             [](ui::Form& f) { dynamic_cast<ui::RadioGroup&>(Controle(f, "RdgTipo")).SetItemIndex(1); },
             Relatorio("Relatório de Clientes Negativados - Detalhado")},
            {N, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) {
                 return dynamic_cast<ui::RadioGroup&>(Controle(f, "RdgTipo")).ItemIndex() == 0 ? "" : "not \"Resumido\"";
             }},
            {N, "", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("R117"));
}

}  // namespace
}  // namespace backoffice::testing
