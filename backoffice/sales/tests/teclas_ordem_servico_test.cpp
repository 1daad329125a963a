// The keys and buttons of the service-order windows (the order window, its
// settings, the deletion password, its printouts) and of the point of sale's
// orders consult, pressed on the real windows of the back office signed in on
// the demo station.
#include "backoffice/tests/estacao_teclas.h"

#include <algorithm>
#include <cstdio>

namespace backoffice::testing {
namespace {

class TeclasOrdemDeServico : public EstacaoTeclas {
protected:
    static constexpr const char* J = "Ordem de Serviço";
    static std::string Ordens() { return Um("SELECT COUNT(*) FROM MMA_ORDEM_SERVICO WHERE COD_EMP = 1"); }
    // "Nova ordem de serviço" clicked: the first number asked when the company
    // has no order yet (answered as offered), the opening panel shown.
    Passo Nova() {
        return [this](Form&) {
            if (Ordens() == "0")
                OnNextModal([](Form& m) {
                    m.SetModalResult(ui::mrOk);
                });
            Clica("BtnNovo");
        };
    }
    // A new order confirmed from the panel for customer 1 and seller 1, left in edit.
    Passo Aberta() {
        return Depois(Nova(), Digita({{"EdtAbCodCli", "1"}, {"EdtAbCodVend", "1"}}, [](Form&) { Clica("BtnAbConfirmar"); }));
    }
    // The same order saved with status `status`, the window browsing it.
    Passo Salva(std::string status) {
        return Depois(Aberta(), [status](Form& f) {
            EscolheItem(f, "CbStatus", status, true);
            Clica("BtnSalvar");
        });
    }
    static std::string Status(Form& f) {
        return Um("SELECT STATUS FROM MMA_ORDEM_SERVICO WHERE COD = " + Texto(f, "EdtCodigo"));
    }
};

// The order window (the main menu's "Ordem de Serviço" button): the search,
// the opening panel, save and cancel, the password on deletion, the settings,
// the printouts by status and the export to a sale.
TEST_F(TeclasOrdemDeServico, OrdemDeServico) {
    ComRelatorios();
    std::string antes;
    const auto conta = [&antes](Form&) { antes = Ordens(); };
    RodaTabela(
        {
            // Enter in the search box reloads the list by the search column: an order no one has, then
            // "Manutenção" with no order current.
            {J, "EdtBusca", "999999{Enter}", Efeito::Mensagem, "Você deve inserir um novo registro ou selecionar uma OS",
             {}, 0, {}, {}, "Manutenção"},
            // A date column searched with an impossible date (the column chosen by its title).
            {J, "EdtBusca", "31/02/2027{Enter}", Efeito::Mensagem, "Data informada inválida!", {}, 0,
             [](Form& f) { Grade(f, "DBGridOS").OnTitleClick(1); }},
            // "Nova ordem de serviço": the opening panel, its customer code focused.
            {J, "", "", Efeito::Foco, "EdtAbCodCli", {}, 0, Nova()},
            // The panel's codes: one no one has is named and cleared; F2 opens its lookup.
            {J, "EdtAbCodCli", "999{Tab}", Efeito::Mensagem, "Cliente não encontrado!", {}, 0, Nova()},
            {J, "EdtAbCodVend", "999{Tab}", Efeito::Mensagem, "Vendedor não encontrado!", {}, 0, Nova()},
            {J, "EdtAbCodCli", "{F2}", Efeito::Abre, "FrmConsCli$", {}, 0, Nova()},
            {J, "EdtAbCodVend", "{F2}", Efeito::Abre, "FrmConsVend$", {}, 0, Nova()},
            // "Cancelar" on the panel: nothing opened.
            {J, "", "", Efeito::Confere, "", {}, 0, Depois(conta, Nova()),
             [&](Form& f) -> std::string {
                 if (ControleDe(f, "PnlAbertura")->Visible()) return "the panel still shown";
                 return Ordens() == antes ? "" : "an order opened";
             },
             "BtnAbCancelar"},
            // "Confirmar": the order in edit on "Manutenção", "ABERTA"; "Cancelar alterações" deletes it again.
            {J, "", "", Efeito::Confere, "", {}, 0, Depois(conta, Aberta()),
             [&](Form& f) -> std::string {
                 if (Texto(f, "CbStatus") != "ABERTA") return "status " + Texto(f, "CbStatus");
                 if (!ControleDe(f, "BtnSalvar")->Visible()) return "not in edit";
                 return "";
             }},
            {J, "", "", Efeito::Confere, "", {}, 0, Depois(conta, Aberta()),
             [&](Form&) -> std::string { return Ordens() == antes ? "" : "the order opened is kept"; }, "BtnCancelar"},
            // "AUTORIZADO" chosen and its question cancelled: the whole edit goes.
            {J, "", "", Efeito::Confere, "", {}, 0,
             Depois(Salva("ABERTA"),
                    [this](Form& f) {
                        Clica("BtnEditar");
                        OnNextModal([](Form& m) { m.SetModalResult(ui::mrCancel); });
                        EscolheItem(f, "CbStatus", "AUTORIZADO", true);
                    }),
             [](Form& f) -> std::string {
                 if (ControleDe(f, "BtnSalvar")->Visible()) return "still in edit";
                 return Status(f) == "ABERTA" ? "" : "status " + Status(f);
             }},
            // "Excluir ordem de serviço": the password asked under "Excluir OS n"; a wrong one refused.
            {J, "", "", Efeito::Mensagem, "Senha inválida!", {}, 0,
             Depois(Salva("ABERTA"),
                    [this](Form&) {
                        OnNextModal([](Form& m) {
                            const auto cabecalho = dynamic_cast<ui::Panel&>(Controle(m, "PnlCabecalho")).Caption();
                            if (cabecalho.rfind("Excluir OS ", 0) != 0) ADD_FAILURE() << "the prompt's heading: " << cabecalho;
                            Focus(*ControleDe(m, "EdtSenha"));
                            ui::automation::SendKeys("nao-e-esta{Enter}");
                        });
                    }),
             {}, "BtnExcluir"},
            // The gear button: the order settings.
            {J, "", "", Efeito::Abre, "^Configuração da OS", {}, 0, {}, {}, "BtnConfig"},
            // "Imprimir": an open order prints its opening receipt, a budget the order report.
            {J, "", "", Efeito::Confere, "", {}, 0, Salva("ABERTA"), Relatorio("Ordem de Serviço"), "BtnImprimir"},
            {J, "", "", Efeito::Confere, "", {}, 0, Salva("ORÇAMENTO"), Relatorio("Ordem de Serviço"), "BtnImprimir"},
            // "Visualizar itens da OS anterior" on an order that returns none.
            {J, "", "", Efeito::Mensagem, "OS não  possue um código de retorno!", {}, 0,
             Depois(Salva("ABERTA"),
                    [](Form&) {
                        Clica("Manutenção");
                        Clica("Itens / Serviços");
                    }),
             {}, "BtnItensAnteriores"},
            // "Histórico interno": an event added, then deleted with a wrong password: refused, kept.
            {J, "", "", Efeito::Mensagem, "Senha inválida!", {}, 0,
             Depois(Salva("ABERTA"),
                    [this](Form& f) {
                        Clica("Manutenção");
                        Clica("Histórico interno");
                        Focus(Controle(f, "EdtEvento"));
                        ui::automation::SendKeys("LIGOU PARA O CLIENTE");
                        Clica("BtnAddEvento");
                        OnNextModal([](Form& m) {
                            const auto cabecalho = dynamic_cast<ui::Panel&>(Controle(m, "PnlCabecalho")).Caption();
                            if (cabecalho != "Excluir Histórico") ADD_FAILURE() << "the prompt's heading: " << cabecalho;
                            Focus(*ControleDe(m, "EdtSenha"));
                            ui::automation::SendKeys("nao-e-esta{Enter}");
                        });
                    }),
             [](Form& f) -> std::string {
                 const auto n = Um("SELECT COUNT(*) FROM MMA_ORDEM_HISTORICO WHERE COD_OS = " + Texto(f, "EdtCodigo") +
                                   " AND DESCRICAO = 'LIGOU PARA O CLIENTE'");
                 return n == "1" ? "" : n + " events kept";
             },
             "BtnExcluirEvento"},
            // The list's pop-up "Cancelar OS" on an open order: the reason asked, the order "CANCELADA".
            {J, "", "", Efeito::Confere, "", {}, 0,
             Depois(Salva("ABERTA"),
                    [this](Form& f) {
                        // The list searched for this order alone, so the click meets its row.
                        const std::string cod = Texto(f, "EdtCodigo");
                        Clica("Consulta");
                        Focus(Controle(f, "EdtBusca"));
                        ui::automation::SendKeys("{Ctrl+A}" + cod + "{Enter}");
                        OnNextModal([](Form& m) {
                            dynamic_cast<ui::CustomEdit&>(Controle(m, "Edit")).SetText("DESISTIU");
                            m.SetModalResult(ui::mrOk);
                        });
                    }),
             [](Form& f) -> std::string { return Status(f) == "CANCELADA" ? "" : "status " + Status(f); },
             "dir DBGridOS ; Cancelar OS"},
            // "Exportar Para Venda": an order "PRONTO FINALIZAR" becomes "EXPORTADO".
            {J, "", "", Efeito::Confere, "", {}, 0,
             Depois(Salva("PRONTO FINALIZAR"), [](Form&) { Clica("Fechamento"); }),
             [](Form& f) -> std::string { return Status(f) == "EXPORTADO" ? "" : "status " + Status(f); },
             "BtnExportar"},
        },
        DoBotao("AdvGlowButton4"));
}

// Delivery with payment, on a station whose orders move stock (OS_SEM_ESTOQUE=N):
// an order "PRONTO" with a line, "Entregar pronto" opens its closing.
TEST_F(TeclasOrdemDeServico, Fechamento) {
    ComRelatorios();
    struct Volta {
        bool& b;
        bool v;
        ~Volta() { b = v; }
    } volta{Dm().sessao.OsBaixaEstoque, Dm().sessao.OsBaixaEstoque};
    Dm().sessao.OsBaixaEstoque = true;
    // The company's first number answered once, so the closing is the first window the steps open.
    DoBotao("AdvGlowButton4")([this](Form& f) { Salva("ABERTA")(f); });
    int cod = 0;
    const auto fechamento = DeOutra(DoBotao("AdvGlowButton4"), Depois(Depois(Aberta(), [&cod](Form& f) {
        cod = std::stoi(Texto(f, "EdtCodigo"));
        Clica("Itens / Serviços");
        Focus(*ControleDe(f, "EdtCodPro"));
        ui::automation::SendKeys("2705{Tab}");
        Clica("BtnAdicionarItem");
        Clica("Ordem de serviço");
        EscolheItem(f, "CbStatus", "PRONTO", true);
        Clica("BtnSalvar");
        Clica("Manutenção");
        Clica("Fechamento");
        Clica("BtnEntregarPronto");
    }), [](Form&) {}));
    const auto contas = [&cod] { return Um("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_OS_MMA = " + std::to_string(cod)); };
    std::string troco;
    RodaTabela(
        {
            // Its caption names the order; the amount is the order's.
            {"Fechamento da OS", "", "", Efeito::Confere, "", {}, 0, {},
             [&cod](Form& f) -> std::string {
                 if (f.Caption() != "Fechamento da OS --> " + std::to_string(cod)) return "caption " + f.Caption();
                 const auto sub = Um("SELECT SUB_TOTAL FROM MMA_ORDEM_SERVICO WHERE COD = " + std::to_string(cod));
                 const auto v = dynamic_cast<ui::CustomEdit&>(Controle(f, "EdtValorTotal")).Text();
                 return std::stod(sub) > 0 ? "" : "amount " + sub + " shown " + v;
             }},
            // A down payment above the amount, on leaving it.
            {"Fechamento da OS", "EdtEntrada", "99999{Tab}", Efeito::Mensagem, "Entrada não pode ser maior que o valor total!"},
            // "Cancelar Fechamento": closed, nothing written.
            {"Fechamento da OS", "", "", Efeito::Fecha, "", {}, 0, {},
             [&](Form&) -> std::string { return contas() == "0" ? "" : contas() + " receivables"; }, "BtnCancelarFechamento"},
            // "Finalizar" paid in full: the change window (Enter in "Dinheiro :" gives the change), one
            // receivable paid, the delivery report, the order "ENTREGUE PRONTO".
            {"Fechamento da OS", "", "", Efeito::Mensagem, "Entrega efetuada com sucesso!", {}, 0,
             [this, &troco](Form& f) {
                 Focus(*ControleDe(f, "EdtEntrada"));
                 ui::automation::SendKeys("{Ctrl+A}" + Texto(f, "EdtValorTotal") + "{Tab}");
                 OnNextModal([&troco](Form& m) {
                     if (m.Caption() != "Calculo do troco") ADD_FAILURE() << "opened " << m.Caption();
                     Focus(*ControleDe(m, "EdtDinheiro"));
                     ui::automation::SendKeys("{Ctrl+A}1000{Enter}");
                     troco = dynamic_cast<ui::Label&>(Controle(m, "LblTroco")).Caption();
                     m.SetModalResult(ui::mrOk);
                 });
             },
             [&](Form& f) -> std::string {
                 const auto st = Um("SELECT STATUS FROM MMA_ORDEM_SERVICO WHERE COD = " + std::to_string(cod));
                 if (st != "ENTREGUE PRONTO") return "status " + st;
                 if (contas() != "1") return contas() + " receivables";
                 // The down payment is what the change window charges.
                 char esperado[32];
                 std::snprintf(esperado, sizeof esperado, "R$ %.2f",
                               1000 - std::stod(Um("SELECT SUB_TOTAL FROM MMA_ORDEM_SERVICO WHERE COD = " + std::to_string(cod))));
                 // (the station's decimal comma)
                 std::replace(std::begin(esperado), std::end(esperado), '.', ',');
                 if (troco != esperado) return "change shown \"" + troco + "\", not " + esperado;
                 return Relatorio("Ordem de Serviço")(f);
             },
             "BtnFinalizar"},
        },
        fechamento);
}

// The settings window: "Salvar alterações" keeps the terms typed, "Cancelar alterações" drops them.
TEST_F(TeclasOrdemDeServico, Configuracoes) {
    const auto config = DeOutra(DoBotao("AdvGlowButton4"), [](Form&) { Clica("BtnConfig"); });
    const auto termo = [](const char* t) { return Digita({{"MemoEntrada", t}}); };
    RodaTabela(
        {
            {"Configuração da OS", "", "", Efeito::Fecha, "", {}, 0, termo("TERMO DE ENTRADA UM"),
             [](Form&) -> std::string {
                 const auto t = Um("SELECT TERMO_ENTRADA FROM MMA_CONFIG");
                 return t == "TERMO DE ENTRADA UM" ? "" : "stored " + t;
             },
             "Salvar alterações"},
            {"Configuração da OS", "", "", Efeito::Fecha, "", {}, 0, termo("OUTRO"),
             [](Form&) -> std::string {
                 const auto t = Um("SELECT TERMO_ENTRADA FROM MMA_CONFIG");
                 return t == "TERMO DE ENTRADA UM" ? "" : "stored " + t;
             },
             "Cancelar alterações"},
        },
        config);
}

// The point of sale's orders ("OS Emitidas"): Enter moves on, digits only in
// the number, "&OK" with no number stays there, the kinds' fields, "&Imprimir".
TEST_F(TeclasOrdemDeServico, OsEmitidas) {
    ComRelatorios();
    const char* c = "Consulta de Ordem de Serviço";
    RodaTabela(
        {
            {c, "", "", Efeito::Foco, "EdtCons", {}, 0, [](Form& f) { EscolheItem(f, "ComboCons", "CÓDIGO", true); }},
            {c, "EdtCons", "a1b2", Efeito::Valor, "12", "EdtCons"},
            {c, "EdtCons", "12{Enter}", Efeito::Foco, "BtnOk"},
            {c, "", "", Efeito::Foco, "EdtCons", {}, 0, [](Form& f) { EscolheItem(f, "ComboCons", "CÓDIGO", true); }, {},
             "BtnOk"},
            {c, "", "{Alt+O}", Efeito::Foco, "EdtCons", {}, 0, [](Form& f) { EscolheItem(f, "ComboCons", "CÓDIGO", true); }},
            {c, "", "", Efeito::Foco, "EdtDataIni", {}, 0,
             [](Form& f) { EscolheItem(f, "ComboCons", "DATA ABERTURA", true); }},
            {c, "", "", Efeito::Valor, "Data Fechamento", "GB2", 0,
             [](Form& f) { EscolheItem(f, "ComboCons", "DATA FECHAMENTO", true); }},
            // An opening-date search with no rows: 0,00 in every total; "&Imprimir" prints its title.
            {c, "", "", Efeito::Valor, "0,00", "LblGeral", 0,
             [](Form& f) { EscolheItem(f, "ComboCons", "DATA ABERTURA", true); }, {}, "BtnOk"},
            {c, "", "{Alt+I}", Efeito::Confere, "", {}, 0,
             [](Form& f) {
                 EscolheItem(f, "ComboCons", "DATA ABERTURA", true);
                 Clica("BtnOk");
             },
             RelatorioCom("OS Emitidas", "OS Abertas no Período : ")},
            {c, "", "", Efeito::Confere, "", {}, 0, {},
             [](Form& f) -> std::string {
                 const auto t = dynamic_cast<ui::StatusBar&>(Controle(f, "StatusBar1")).SimpleText();
                 return t == "ESC p/Sair" ? "" : "the status bar says \"" + t + "\"";
             }},
            {c, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("OSEmitdas1"));
}

}  // namespace
}  // namespace backoffice::testing
