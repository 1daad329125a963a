// The keys of the receivables windows, pressed on the running back office:
// each window opened as its menu item (or its opener) opens it, each row a
// key of the window with the effect it has.
#include "backoffice/tests/estacao_teclas.h"

#include <backoffice/finance/duplicata_form.h>
#include <backoffice/finance/receber_form.h>

#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/ui/stdctrls.h>

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
namespace f = backoffice::finance;
using ui::testing::ControleDe;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

class TeclasReceber : public EstacaoTeclas {
protected:
    static f::TFrmContasRecRec& Rec(ui::Form& j) { return dynamic_cast<f::TFrmContasRecRec&>(j); }
    // The receipt screen on customer 53 (the demo's three open instalments), as typed.
    static void Cliente53(ui::Form& janela) {
        auto& r = Rec(janela);
        if (!r.RdgCliente->Checked()) r.RdgCliente->Click();  // the mode the last closing kept
        Focus(*r.EdtCodCli);
        Type("53");
        PressKey(ui::VK_TAB);
        ProcessEvents();
    }
    // The settlement dialog of the first open instalment of customer 53.
    ui::testing::AbreJanela Recebimento() {
        return DeOutra(DoMenu("M009"), [](ui::Form& j) {
            Cliente53(j);
            Rec(j).DBGridARec->ToggleRow(0);
            Rec(j).BtnRec->Click();
        });
    }
    static std::string Data(int dias) {
        return platform::sys::FormatDateTime("ddmmyyyy", platform::sys::IncDay(platform::sys::Date(), dias));
    }
};

TEST_F(TeclasReceber, ReceiptScreen) {
    const char* J = "Contas a Receber [Recebimento]";
    auto pagina = [](const char* qual) {
        return [qual](ui::Form& j) {
            auto& r = Rec(j);
            const std::string q = qual;
            if (q == "Cheque") r.PageControl1->SetActivePage(r.TabCheque);
            else r.PageCredito->SetActivePage(q == "Recebidas" ? r.TabRecebidas : r.TabBoletos);
            ProcessEvents();
        };
    };
    std::vector<LinhaTecla> linhas = {
        // F2 in the customer code: the customer lookup.
        {J, "EdtCodCli", "{F2}", Efeito::Abre, "FrmConsCli"},
        // The customer chosen there: code and name here, the list searched.
        {J, "EdtCodCli", "{F2}", Efeito::Valor, "53", "EdtCodCli", 0, EscolheNaConsulta("MARIA DAS")},
        // F2 in any grid: back to the customer code.
        {J, "DBGridARec", "{F2}", Efeito::Foco, "EdtCodCli", {}, 0, Cliente53},
        {J, "DBGridRec", "{F2}", Efeito::Foco, "EdtCodCli", {}, 0, Depois(Cliente53, pagina("Recebidas"))},
        {J, "DBGridBoletos", "{F2}", Efeito::Foco, "EdtCodCli", {}, 0, Depois(Cliente53, pagina("Boletos"))},
        {J, "DBGridCheque", "{F2}", Efeito::Foco, "EdtCodCli", {}, 0, Depois(Cliente53, pagina("Cheque"))},
        // Esc with the observation panel shown: the panel hidden, the focus on the grid.
        {J, "EdtObs", "{Esc}", Efeito::Foco, "DBGridARec", {}, 0,
         Depois(Cliente53, [](ui::Form& j) { Rec(j).BtnObs->Click(); }),
         [](ui::Form& j) { return Rec(j).PanelObs->Visible() ? "the panel still shows" : ""; }},
        // Esc otherwise: the screen closes.
        {J, "EdtCodCli", "{Esc}", Efeito::Fecha, ""},
        // Enter moves on: from the code (looked up and searched: the grid), the dates and the boxes.
        {J, "EdtCodCli", "53{Enter}", Efeito::Foco, "DBGridARec"},
        {J, "EdtDataRecebidas", "{Enter}", Efeito::Foco, "EdtDataJuros"},
        {J, "EdtDataJuros", "{Enter}", Efeito::Foco, "CheckEmp"},
        {J, "CheckEmp", "{Enter}", Efeito::Foco, "chkCalcJuros"},
        {J, "chkCalcJuros", "{Enter}", Efeito::Foco, "BtnOk"},
        // An unknown customer: its message, the focus back on the code.
        {J, "EdtCodCli", "999{Enter}", Efeito::Mensagem, "Cliente não Cadastrado", {}, 0, {},
         [](ui::Form&) { return ui::testing::NomeDoFoco() == "EdtCodCli" ? "" : "the focus left the code"; }},
        // A date before today is refused on leaving, the focus kept.
        {J, "EdtDataJuros", Data(-1) + "{Enter}", Efeito::Mensagem,
         "A data referência para juros não pode ser menor que hoje", {}, 0, {},
         [](ui::Form&) { return ui::testing::NomeDoFoco() == "EdtDataJuros" ? "" : "the focus left the date"; }},
        // Leaving the code unchanged after a later interest date: today again, and its totals.
        {J, "EdtCodCli", "{Tab}", Efeito::Valor, "305,00", "LblValorLiquido", 0,
         Depois(Cliente53, Depois(
                    [](ui::Form& j) {
                        Focus(*Rec(j).EdtDataJuros);
                        Type(Data(29));
                        Rec(j).BtnOk->Click();
                        ProcessEvents();
                    },
                    [](ui::Form& j) {
                        if (Rec(j).LblValorLiquido->Caption() != "311,00")
                            ADD_FAILURE() << "29 days on: " << Rec(j).LblValorLiquido->Caption();
                    }))},
        // Leaving the document field searches.
        {J, "EdtDocumento", "CARNE 530{Tab}", Efeito::Confere, "", {}, 0,
         [](ui::Form& j) { Rec(j).RdgDocumento->Click(); },
         [](ui::Form& j) { return Rec(j).DBGridARec->RowCount() == 3 ? "" : "the document's instalments not listed"; }},
        // "&Receber " ends in the settlement dialog; "&Lançar" in the hand entry.
        {J, "DBGridARec", "{Alt+r}", Efeito::Abre, "^Recebimento \\| FrmRecebimento$", {}, 0,
         Depois(Cliente53, [](ui::Form& j) { Rec(j).DBGridARec->ToggleRow(0); })},
        {J, "EdtCodCli", "{Alt+l}", Efeito::Abre, "FrmLancContasReceber"},
        // "&Ficha": the customer's register.
        {J, "", "{Alt+f}", Efeito::Abre, "FrmCadCli", {}, 0, Cliente53},
        // "&Extrato": asked for the 40 columns, then the statement shown.
        {J, "", "{Alt+e}", Efeito::Abre, "^Extrato do Cliente \\| FrmPreview$", {}, ui::IDYES, Cliente53,
         [this](ui::Form&) {
             for (const auto& m : Messages().Shown())
                 if (m.text == "Imprimir em 40 colunas?") return std::string();
             return std::string("not asked \"Imprimir em 40 colunas?\"");
         }},
    };
    // The buttons by the letters their captions mark (with the customer's list shown).
    for (auto& l : Atalhos(J, {{"BtnOk", 'o'}, {"BtnSair", 's'}, {"BtnAlterarSituacao", 'a'}, {"BtnExt", 'e'},
                               {"BtnItens", 'i'}, {"BtnObs", 'b'}})) {
        l.antes = Depois(Cliente53, l.antes);
        linhas.push_back(std::move(l));
    }
    RodaTabela(linhas, DoMenu("M009"));
}

// The notice of overdue accounts opens the screen on its customer, searched.
TEST_F(TeclasReceber, ReceiptScreenFromTheOverdueNotice) {
    const char* J = "Contas a Receber [Recebimento]";
    RodaTabela({{J, "", "", Efeito::Valor, "305,00", "LblValorLiquido"},
                {J, "", "{Esc}", Efeito::Fecha, ""}},
               Por([] {
                   AberturaForm a = Abertura("TFrmContasRecRec", Modo::Mostrado, 101);
                   a.prepara = [](ui::Form& f) { dynamic_cast<f::TFrmContasRecRec&>(f).codcod = 53; };
                   AbreForm(a);
               }));
}

TEST_F(TeclasReceber, Settlement) {
    const char* J = "Recebimento";
    RodaTabela(
        {
            // Enter moves on; Esc closes without settling.
            {J, "EdtAcres", "{Enter}", Efeito::Foco, "EdtDesc"},
            {J, "EdtValorRec", "{Enter}", Efeito::Foco, "EdtData"},
            {J, "EdtData", "{Enter}", Efeito::Foco, "ComboForma"},
            {J, "EdtAcres", "{Esc}", Efeito::Fecha, "", {}, 0, {},
             [this](ui::Form&) {
                 return Um("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CLI = 53 AND DTPAGTO_CTR IS NOT NULL") == "0"
                            ? "" : "an instalment received";
             }},
            // "&OK" with a receipt date it cannot read: refused, the focus on it.
            {J, "EdtValorRec", "{Alt+o}", Efeito::Mensagem, "Data Inválida", {}, 0,
             [](ui::Form& d) { Campo(d, "EdtData").SetText("31/02/2027"); },
             [](ui::Form&) { return ui::testing::NomeDoFoco() == "EdtData" ? "" : "the focus is not on the date"; }},
            // "&OK": asked first; No leaves the dialog open.
            {J, "BtnOk", "{Enter}", Efeito::Mensagem, "Confirma o Recebimento?", {}, ui::IDNO, {},
             [](ui::Form& d) { return d.Showing() ? "" : "the dialog closed"; }},
            {J, "EdtAcres", "{Alt+c}", Efeito::Fecha, ""},
        },
        Recebimento());
}

// The end of a settlement: the dialog closes, the screen shows what was
// received with the focus on the customer's code.
TEST_F(TeclasReceber, SettlementEndsOnTheReceivedList) {
    RodaTabela({{"Recebimento", "BtnOk", "{Enter}", Efeito::Fecha, "", {}, ui::IDYES}},
               DeOutra(
                   DoMenu("M009"),
                   [](ui::Form& j) {
                       Cliente53(j);
                       Rec(j).DBGridARec->ToggleRow(0);
                       Rec(j).BtnRec->Click();
                   },
                   [](ui::Form& j) -> std::string {
                       auto& r = Rec(j);
                       if (r.PageCredito->ActivePage() != r.TabRecebidas) return "not on \"Recebidas\"";
                       if (r.DBGridRec->RowCount() != 1) return "received " + std::to_string(r.DBGridRec->RowCount());
                       return r.EdtCodCli->Focused() ? "" : "the focus is not on the customer's code";
                   }));
    Sql("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = NULL, VLRPAGO_CTR = NULL, ACRESCIMO_RECEBIDO_CTR = NULL, "
        "DESCONTO_CONCEDIDO_CTR = NULL, ACRESCIMO_CTR = NULL, COD_CAI = NULL, CODIGO_FORMA_PAGAMENTO = NULL "
        "WHERE COD_CLI = 53");
}

TEST_F(TeclasReceber, HandEntry) {
    const char* J = "Lançamento de Contas a Receber";
    // The record shown: an open instalment chosen in the lookup by its code.
    auto mostrado = [this](ui::Form& j) {
        Teclas("{F7}")(j);
        OnNextModal([](ui::Form& m) {
            dynamic_cast<ui::RadioGroup*>(ControleDe(m, "RdgConsultar"))->SetItemIndex(2);  // "CÓDIGO"
            ProcessEvents();
            Campo(m, "EdtCodigo").SetText("1");
            ControleDe(m, "BtnOk")->Click();
            ProcessEvents();
            ControleDe(m, "BtnLocalizar")->Click();
            ProcessEvents();
        });
        Teclas("{F2}")(j);
    };
    std::vector<LinhaTecla> linhas = {
        // The base register's keys.
        {J, "", "{F7}", Efeito::Confere, "", {}, 0, {},
         [](ui::Form& f) { return ControleDe(f, "BtnNovo")->Enabled() ? "" : "Novo off"; }},
        {J, "", "{F7}{F5}", Efeito::Foco, "EdtEmissao"},
        {J, "", "{F7}{F2}", Efeito::Abre, "^Consulta de Lançamento do Contas a Receber \\| FrmConsLancReceber$"},
        {J, "", "{Esc}", Efeito::Fecha, ""},
        {J, "", "{F8}", Efeito::Foco, "EdtEmissao", {}, 0, mostrado},
        {J, "", "{F9}", Efeito::Mensagem, "Confirma a Exclusão do Lançamento?", {}, ui::IDNO, mostrado},
        // Enter moves on, field by field.
        {J, "EdtEmissao", "{Enter}", Efeito::Foco, "EdtParcela"},
        {J, "EdtParcela", "{Enter}", Efeito::Foco, "EdtCodCli"},
        {J, "EdtDocumento", "{Enter}", Efeito::Foco, "EdtValor"},
        {J, "EdtVenc", "{Enter}", Efeito::Foco, "EdtObs"},
        // The dates refused on leaving.
        {J, "EdtEmissao", "3102{Enter}", Efeito::Mensagem, "Data Inválida"},
        {J, "EdtVenc", "3102{Enter}", Efeito::Mensagem, "Data Inválida"},
        // Leaving the emission date while inserting: due 30 days later.
        {J, "EdtEmissao", "01012027{Enter}", Efeito::Valor, "31/01/2027", "EdtVenc"},
        // The code fields: F2 their lookups, F3 their registers, an unknown code refused.
        {J, "EdtCodCli", "{F2}", Efeito::Abre, "FrmConsCli"},
        {J, "EdtCodCli", "{F3}", Efeito::Abre, "FrmCadCli"},
        {J, "EdtCodCli", "999{Enter}", Efeito::Mensagem, "Cliente não Cadastrado"},
        {J, "EdtCodClassif", "{F2}", Efeito::Abre, "FrmConsClassifContasReceber"},
        {J, "EdtCodClassif", "{F3}", Efeito::Abre, "FrmCadClassifContasReceber"},
        {J, "EdtCodClassif", "999{Enter}", Efeito::Mensagem, "Classificação não Cadastrada"},
        {J, "EdtCodCob", "{F2}", Efeito::Abre, "FrmConsTipoCobranca"},
        {J, "EdtCodCob", "{F3}", Efeito::Abre, "FrmCadTipoCobranca"},
        {J, "EdtCodCob", "999{Enter}", Efeito::Mensagem, "Tipo de Cobrança não Cadastrado"},
        // A charge type chosen in its lookup (Tag 2): the focus on "Núm. Documento".
        {J, "EdtCodCob", "{F2}", Efeito::Foco, "EdtDocumento", {}, 0, EscolheNaConsulta()},
        // Gravar without a customer: the save's error, nothing saved.
        {J, "EdtObs", "{F6}", Efeito::Mensagem, "Erro ao gravar o Lançamento"},
    };
    RodaTabela(linhas, DoMenu("M008"));
}

TEST_F(TeclasReceber, ReceivablesConsult) {
    const char* J = "Consulta de Contas a Receber";
    auto buscou = [](ui::Form& f) {
        Campo(f, "EdtDataIni").SetText("01/01/2000");
        Campo(f, "EdtDataFim").SetText("31/12/2099");
        ControleDe(f, "BtnOk")->Click();
        ProcessEvents();
    };
    RodaTabela(
        {
            {J, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFim"},
            {J, "EdtCodCli", "{Enter}", Efeito::Foco, "EdtNomeCli"},
            {J, "EdtCodCli", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtCodCli", "{F2}", Efeito::Abre, "FrmConsCli"},
            // The customer chosen: the focus on "&OK".
            {J, "EdtCodCli", "{F2}", Efeito::Foco, "BtnOk", {}, 0, EscolheNaConsulta("MARIA DAS")},
            {J, "EdtCodCli", "999{Enter}", Efeito::Mensagem, "Cliente não Cadastrado"},
            // "&OK" with the end date before the start.
            {J, "EdtDataFim", "{Alt+o}", Efeito::Mensagem, "A data final não pode ser menor que a data inicial", {}, 0,
             [](ui::Form& f) { Campo(f, "EdtDataFim").SetText("01/01/2000"); },
             [](ui::Form&) { return ui::testing::NomeDoFoco() == "EdtDataFim" ? "" : "the focus is not on the end"; }},
            // "&OK" with rows: the focus on the grid, the amounts as money.
            {J, "", "{Alt+o}", Efeito::Foco, "DBGridAReceber", {}, 0,
             [](ui::Form& f) {
                 Campo(f, "EdtDataIni").SetText("01/01/2000");
                 Campo(f, "EdtDataFim").SetText("31/12/2099");
             },
             [](ui::Form& f) {
                 auto& g = Grade(f, "DBGridAReceber");
                 return g.ColumnTitle(7) == "VALOR" && g.CellText(7, 0) == "100,00" && g.CellText(11, 0).find(',') != std::string::npos
                            ? "" : "VALOR shows \"" + g.CellText(7, 0) + "\", TOTAL \"" + g.CellText(11, 0) + "\"";
             }},
            // A double click on the open list (rows selected) opens the charge-type change.
            {J, "", "", Efeito::Abre, "FrmTrocaCobranca", {}, 0, buscou, {}, DuploClique("DBGridAReceber")},
            {J, "", "{Alt+t}", Efeito::Abre, "FrmTrocaCobranca", {}, 0,
             Depois(buscou, [](ui::Form& f) {
                 Grade(f, "DBGridAReceber").ToggleRow(0);
             })},
            {J, "", "{Alt+i}", Efeito::Abre, "FrmContasRecItens", {}, 0, buscou},
            {J, "", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("C209"));
    // The received list shows its amounts as money too, with the company and the sale.
    Sql("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = CURRENT_DATE, VLRPAGO_CTR = 100 WHERE COD_CTR = 1");
    RodaTabela({{J, "", "{Alt+o}", Efeito::Confere, "", {}, 0,
                 [](ui::Form& f) {
                     dynamic_cast<ui::RadioButton&>(Controle(f, "RdgRecebidas")).SetChecked(true);
                     Campo(f, "EdtDataIni").SetText("01/01/2000");
                     Campo(f, "EdtDataFim").SetText("31/12/2099");
                 },
                 [](ui::Form& f) -> std::string {
                     auto& g = Grade(f, "DBGridRecebidas");
                     if (g.RowCount() != 1) return "the received instalment not listed";
                     if (g.ColumnTitle(11) != "VLR PAGO" || g.CellText(11, 0) != "100,00") return "VLR PAGO shows " + g.CellText(11, 0);
                     return g.ColumnTitle(g.ColCount() - 1) == "VENDA" ? "" : "no \"VENDA\" column";
                 }}},
               DoMenu("C209"));
    Sql("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = NULL, VLRPAGO_CTR = NULL WHERE COD_CTR = 1");
}

// A return on the current open instalment (returns enabled for the company).
TEST_F(TeclasReceber, ReturnDialog) {
    Sql("UPDATE PARAMETROS SET HABILITAR_DEVOLUCAO = 'S' WHERE COD_EMP = 1");
    const char* J = "Devolução";
    auto abre = DeOutra(DoMenu("M009"), [](ui::Form& j) {
        Cliente53(j);
        Rec(j).BtnDev->Click();
    });
    RodaTabela(
        {
            {J, "EdtDevolucao", "{Enter}", Efeito::Foco, "BtnOk"},
            {J, "EdtDevolucao", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtDevolucao", "{Alt+c}", Efeito::Fecha, ""},
            // More than the instalment: refused, the focus back on the field.
            {J, "EdtDevolucao", "{Alt+o}", Efeito::Mensagem, "O valor da devolução não pode ser maior que o valor da parcela",
             {}, 0, Poe("EdtDevolucao", "100,01"),
             [](ui::Form&) { return ui::testing::NomeDoFoco() == "EdtDevolucao" ? "" : "the focus left the return"; }},
        },
        abre);
    // Its end: the return saved and the screen searched again.
    RodaTabela({{J, "EdtDevolucao", "{Alt+o}", Efeito::Fecha, "", {}, 0, Poe("EdtDevolucao", "10,00")}},
               DeOutra(
                   DoMenu("M009"),
                   [](ui::Form& j) {
                       Cliente53(j);
                       Rec(j).BtnDev->Click();
                   },
                   [](ui::Form& j) { return Rec(j).LblValorDevolucao->Caption() == "10,00" ? "" : "not searched again"; }));
    Sql("UPDATE CONTAS_RECEBER SET DEVOLUCAO_CTR = 0 WHERE COD_CLI = 53");
    Sql("UPDATE PARAMETROS SET HABILITAR_DEVOLUCAO = 'N' WHERE COD_EMP = 1");
}

// The receipts' cancellation: the lookup in its cancellation mode (M010) and its dialog.
TEST_F(TeclasReceber, ReceiptCancellation) {
    Sql("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = CURRENT_DATE, VLRPAGO_CTR = 100 WHERE COD_CTR = 1");
    const char* L = "Cancelamento de Recebimento";
    auto porCodigo = [](ui::Form& f) {
        dynamic_cast<ui::RadioGroup&>(Controle(f, "RdgConsultar")).SetItemIndex(2);  // "CÓDIGO"
        ProcessEvents();
        Campo(f, "EdtCodigo").SetText("1");
        Controle(f, "BtnOk").Click();
        ProcessEvents();
    };
    RodaTabela(
        {
            {L, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFim"},
            {L, "EdtDataIni", "{Esc}", Efeito::Fecha, ""},
            {L, "EdtDataIni", "{Alt+s}", Efeito::Fecha, ""},
            // "&Cancelar" (the choice), Enter on the grid and a double click: the cancellation dialog.
            {L, "", "{Alt+c}", Efeito::Abre, "FrmCancelaRecebimento", {}, 0, porCodigo},
            {L, "DBGrid1", "{Enter}", Efeito::Abre, "FrmCancelaRecebimento", {}, 0, porCodigo},
            {L, "", "", Efeito::Abre, "FrmCancelaRecebimento", {}, 0, porCodigo, {}, DuploClique("DBGrid1")},
            // F2 in the customer code (kind "CLIENTE"): the customer lookup.
            {L, "EdtCodCli", "{F2}", Efeito::Abre, "FrmConsCli", {}, 0,
             [](ui::Form& f) {
                 dynamic_cast<ui::RadioGroup&>(Controle(f, "RdgConsultar")).SetItemIndex(3);
                 ProcessEvents();
             }},
        },
        DoMenu("M010"));
    const char* J = "Cancelamento de Recebimento";
    auto dialogo = DeOutra(DoMenu("M010"), [porCodigo](ui::Form& l) {
        porCodigo(l);
        Controle(l, "BtnLocalizar").Click();
    });
    RodaTabela({{J, "BtnOk", "{Esc}", Efeito::Fecha, ""},
                {J, "BtnOk", "{Alt+s}", Efeito::Fecha, ""},
                {J, "BtnOk", "{Enter}", Efeito::Mensagem, "Confirma o Cancelamento do Recebimento desta Parcela?", {},
                 ui::IDNO}},
               dialogo);
    // Its end: the receipt undone and the lookup searched again (the row gone from the receipts).
    RodaTabela({{J, "BtnOk", "{Enter}", Efeito::Fecha, "", {}, ui::IDYES}},
               DeOutra(
                   DoMenu("M010"),
                   [porCodigo](ui::Form& l) {
                       porCodigo(l);
                       Controle(l, "BtnLocalizar").Click();
                   },
                   [this](ui::Form& l) -> std::string {
                       if (Um("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CTR = 1 AND DTPAGTO_CTR IS NULL") != "1")
                           return "the receipt is still there";
                       return Grade(l, "DBGrid1").RowCount() == 0 ? "" : "the lookup was not searched again";
                   }));
    Sql("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = NULL, VLRPAGO_CTR = NULL WHERE COD_CTR = 1");
}

// The receivable lookup in its edit mode, from the hand entry's "Consultar".
TEST_F(TeclasReceber, LaunchLookupFromTheHandEntry) {
    const char* L = "Consulta de Lançamento do Contas a Receber";
    auto porCodigo = [](ui::Form& f) {
        dynamic_cast<ui::RadioGroup&>(Controle(f, "RdgConsultar")).SetItemIndex(2);
        ProcessEvents();
        Campo(f, "EdtCodigo").SetText("1");
        Controle(f, "BtnOk").Click();
        ProcessEvents();
    };
    auto abre = DeOutra(DoMenu("M008"), [](ui::Form& e) { Teclas("{F7}{F2}")(e); });
    ui::Form* entrada = nullptr;
    RodaTabela({{L, "EdtDataIni", "{Esc}", Efeito::Fecha, ""},
                {L, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFim"},
                // "&Localizar" loads the open instalment into the entry, which shows it saved.
                {L, "", "{Alt+l}", Efeito::Fecha, "", {}, 0, porCodigo}},
               abre);
    RodaTabela({{L, "", "", Efeito::Fecha, "", {}, 0, porCodigo, {}, DuploClique("DBGrid1")}},
               DeOutra(
                   DoMenu("M008"),
                   [&entrada](ui::Form& e) {
                       entrada = &e;
                       Teclas("{F7}{F2}")(e);
                   },
                   [](ui::Form& e) {
                       return Texto(e, "cod_ctr") == "1" && Controle(e, "BtnAlterar").Enabled() ? ""
                                                                                                 : "the instalment not loaded";
                   }));
    (void)entrada;
}

TEST_F(TeclasReceber, SaleDataAndItems) {
    const std::string venda = Um("SELECT MIN(COD_VEN) FROM VENDAS");
    Sql("UPDATE CONTAS_RECEBER SET COD_VENDA = " + venda + " WHERE COD_CTR = 2");
    // The row of the sale made current by the mouse, then its button.
    auto abre = [this](const char* botao) {
        return DeOutra(DoMenu("M009"), [botao](ui::Form& j) {
            Cliente53(j);
            ClickRow(*Rec(j).DBGridARec, 1);
            Controle(j, botao).Click();
        });
    };
    RodaTabela({{"Dados ref. Venda", "", "{Esc}", Efeito::Fecha, ""},
                {"Dados ref. Venda", "", "{Alt+s}", Efeito::Fecha, ""}},
               abre("BtnDadosVendas"));
    RodaTabela({{"Itens da Venda", "", "{Esc}", Efeito::Fecha, ""},
                {"Itens da Venda", "", "{Alt+s}", Efeito::Fecha, ""}},
               abre("BtnItens"));
    // No sale behind the current row: said, nothing opened.
    RodaTabela({{"Contas a Receber [Recebimento]", "", "", Efeito::Mensagem, "Parcela sem referência de venda", {}, 0,
                 Cliente53, {}, [](ui::Form& j) { Rec(j).BtnDadosVendas->Click(); }}},
               DoMenu("M009"));
    Sql("UPDATE CONTAS_RECEBER SET COD_VENDA = NULL WHERE COD_CTR = 2");
}

TEST_F(TeclasReceber, Duplicates) {
    const char* J = "Contas a Receber [Duplicata]";
    const std::string venda = Um("SELECT MIN(COD_VEN) FROM VENDAS");
    Sql("UPDATE CONTAS_RECEBER SET COD_VENDA = " + venda + " WHERE COD_CLI = 53");
    auto carregada = [venda](ui::Form& f) {
        Campo(f, "EdtVenda").SetText(venda);
        Controle(f, "BtnOk").Click();
        ProcessEvents();
    };
    auto avulsa = [](ui::Form& f) {
        auto& p = dynamic_cast<ui::PageControl&>(Controle(f, "PageControl1"));
        p.SetActivePage(dynamic_cast<ui::TabSheet*>(&Controle(f, "TabAvulsa")));
        ProcessEvents();
    };
    RodaTabela(
        {
            {J, "EdtVenda", "{F2}", Efeito::Abre, "FrmConsVendas"},
            {J, "EdtVenda", "{Enter}", Efeito::Foco, "BtnOk"},
            {J, "EdtVenda", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtVenda", "{Alt+s}", Efeito::Fecha, ""},
            // "&OK" loads the sale's instalments.
            {J, "EdtVenda", "{Alt+o}", Efeito::Confere, "", {}, 0, Poe("EdtVenda", venda),
             [](ui::Form& f) { return Grade(f, "DBGrid1").RowCount() == 3 ? "" : "the sale's instalments not listed"; }},
            // "&Num.Documento": the panel and its field; Esc hides the panel only.
            {J, "", "{Alt+n}", Efeito::Foco, "EdtNumDoc", {}, 0, carregada},
            {J, "EdtNumDoc", "{Esc}", Efeito::Confere, "", {}, 0, Depois(carregada, Teclas("{Alt+n}")),
             [](ui::Form& f) -> std::string {
                 if (!f.Showing()) return "the form closed";
                 return Controle(f, "PnlDocumento").Visible() ? "the panel still shows" : "";
             }},
            // "&Alterar Parcela": the instalment change.
            {J, "", "{Alt+a}", Efeito::Abre, "FrmAlteraParcela", {}, 0, carregada},
            // The single receivable's page: F2 in the code, Enter on.
            {J, "EdtCodigo", "{F2}", Efeito::Abre, "FrmConsVendas", {}, 0, avulsa},
            {J, "EdtSequencia", "{F2}", Efeito::Abre, "FrmConsVendas", {}, 0, avulsa},
            {J, "EdtCodigo", "{Enter}", Efeito::Foco, "EdtSequencia", {}, 0, avulsa},
            // "Lançamento": the hand entry, new (Tag 0).
            {J, "EdtCodigo", "", Efeito::Abre, "FrmLancContasReceber", {}, 0, avulsa,
             {}, [](ui::Form& f) { Controle(f, "BtnLancamento").Click(); }},
        },
        DoMenu("M037"));
    Sql("UPDATE CONTAS_RECEBER SET COD_VENDA = NULL WHERE COD_CLI = 53");
}

// The instalment change from the duplicates, and its end: the sale loaded again.
TEST_F(TeclasReceber, InstalmentChange) {
    const char* J = "Alterar Parcelas";
    const std::string venda = Um("SELECT MIN(COD_VEN) FROM VENDAS");
    Sql("UPDATE CONTAS_RECEBER SET COD_VENDA = " + venda + " WHERE COD_CLI = 53");
    const auto passos = AlteraParcelaDaVenda(venda);
    RodaTabela(
        {
            {J, "EdtEmissao", "{Enter}", Efeito::Foco, "EdtVenc"},
            {J, "EdtVenc", "{Enter}", Efeito::Foco, "EdtValor"},
            {J, "EdtEmissao", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtEmissao", "{Alt+s}", Efeito::Fecha, ""},
            {J, "EdtVenc", "3102{Enter}", Efeito::Mensagem, "Data Inválida"},
            FechaSemRecusa(J, "EdtVenc", "{Alt+s}"),
            FechaSemRecusa(J, "EdtEmissao", "{Esc}"),
        },
        DeOutra(DoMenu("M037"), passos));
    RodaTabela({{J, "EdtValor", "{Alt+o}", Efeito::Fecha, "", {}, ui::IDYES, Poe("EdtValor", "90,00")}},
               DeOutra(DoMenu("M037"), passos, [](ui::Form& f) {
                   return Grade(f, "DBGrid1").CellText(3, 0) == "90,00" ? "" : "the sale not loaded again";
               }));
    Sql("UPDATE CONTAS_RECEBER SET COD_VENDA = NULL, VALOR_CTR = 100 WHERE COD_CLI = 53");
}

// The charge-type change from the receivables consult, and its end: the consult searched again.
TEST_F(TeclasReceber, ChargeTypeChange) {
    const char* J = "Troca Tipo de Cobrança";
    auto passos = [](ui::Form& f) {
        Campo(f, "EdtDataIni").SetText("01/01/2000");
        Campo(f, "EdtDataFim").SetText("31/12/2099");
        Controle(f, "BtnOk").Click();
        ProcessEvents();
        Grade(f, "DBGridAReceber").ToggleRow(0);
        Controle(f, "BtnTrocaCobranca").Click();
    };
    RodaTabela(
        {
            {J, "EdtCodCob", "{F2}", Efeito::Abre, "FrmConsTipoCobranca"},
            {J, "EdtCodCob", "{F3}", Efeito::Abre, "FrmCadTipoCobranca"},
            // The charge type chosen (Tag 5): the focus on "&OK".
            {J, "EdtCodCob", "{F2}", Efeito::Foco, "BtnOk", {}, 0, EscolheNaConsulta()},
            {J, "EdtCodCob", "999{Enter}", Efeito::Mensagem, "Tipo de Cobrança não Cadastrado"},
            {J, "EdtCodCob", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtCodCob", "{Alt+c}", Efeito::Fecha, ""},
        },
        DeOutra(DoMenu("C209"), passos));
}

TEST_F(TeclasReceber, ReceivableRegisters) {
    // A row nothing refers to, for F8 and F9.
    Sql("INSERT INTO TIPO_COBRANCA (COD_COB, NOME_COB) VALUES (901, 'TECLAS LIVRE')");
    Sql("INSERT INTO CLASSIFICACAO_CONTAS_RECEBER (CODIGO, DESCRICAO) VALUES (901, 'TECLAS LIVRE')");
    Sql("INSERT INTO TIPO_DOCUMENTO (COD_DOC, NOME_DOC) VALUES (901, 'TECLAS LIVRE')");
    RodaTabela(LinhasDoRegistro({"Cadastro de Tipo de Cobrança", "EdtNome", "FrmConsTipoCobranca",
                                 "Digite o Nome do Tipo de Cobrança", "Confirma a Exclusão?", true, "TECLAS"}),
               DoMenu("C023"));
    RodaTabela(LinhasDoRegistro({"Cadastro de Classificação de Contas a Receber", "EdtNome",
                                 "FrmConsClassifContasReceber", "Digite o Nome da Classificação",
                                 "Confirma a Exclusão?", true, "TECLAS"}),
               DoMenu("ClassifContasReceber1"));
    RodaTabela(LinhasDoRegistro({"Cadastro de Tipo de Documento", "EdtNome", "FrmConsTipoDoc",
                                 "Digite o Nome do Tipo de Documento", "Confirma a Exclusão?", true, "TECLAS"}),
               DoMenu("C022"));
}

// The charge-type lookup of the menu (Tag 1): the chosen row opens its register.
TEST_F(TeclasReceber, ChargeTypeLookup) {
    RodaTabela(LinhasDaConsulta({"Consulta de Tipo de Cobrança", "", {}, Efeito::Abre, "FrmCadTipoCobranca"}),
               DoMenu("C117"));
}

}  // namespace
}  // namespace backoffice::testing
