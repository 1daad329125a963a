// The keys of the bank accounts, their postings, statement and balances, the
// cost centres and the cash book, pressed on the running back office.
#include "backoffice/tests/estacao_teclas.h"

#include <platform/sys/datetime.h>
#include <platform/ui/edits.h>

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

// Drives finance windows by keystroke and compares what happens with a table of expected effects:
// focus moved, window opened or closed, message shown. A test builds its rows and hands them to
// RodaTabela with an opener, either DoMenu for a menu entry or DeOutra for a window reached from
// another one. A row can also carry a preparation, a check that returns an empty string to pass or
// the reason to fail, and an action used in place of keys. Rows that close a window are followed
// by rows on the same window, so a row brings its own preparation.
class TeclasBancos : public EstacaoTeclas {};

TEST_F(TeclasBancos, AccountRegisterAndLookup) {
    // Must run before both tables: the register rows and the lookup rows are given the text
    // TECLAS, which is how the name of account 901 begins.
    Sql("INSERT INTO CONTAS_CORRENTE (COD_CONTA, NOME_CONTA) VALUES (901, 'TECLAS LIVRE')");
    RodaTabela(LinhasDoRegistro({"Cadastro de Contas Contas Corrente", "EdtNome", "FrmConsConta",
                                 "Digite o Nome da Conta", "Confirma a Exclusão?", true, "TECLAS"}),
               DoMenu("Contas1"));
    // The menu's lookup (Tag 3): the chosen account opens its register.
    RodaTabela(LinhasDaConsulta({"Consulta de Contas Corrente", "TECLAS", {}, Efeito::Abre, "FrmCadConta"}),
               DoMenu("C111"));
}

TEST_F(TeclasBancos, Posting) {
    const char* J = "Lançamento do Contas Corrente";
    // The refusal row sets both dates before F6 is pressed: issue 02/01/2027 and due 01/01/2027,
    // so the due date is the earlier one. The two EdtCodTipoDoc rows with F2 differ in
    // preparation: without one the lookup itself is the result, with EscolheNaConsulta the result
    // is where the focus lands after a choice.
    RodaTabela(
        {
            {J, "", "{F7}{F5}", Efeito::Foco, "EdtData"},
            {J, "", "{F7}{F2}", Efeito::Abre, "FrmConsLanCC"},
            {J, "", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtData", "{Enter}", Efeito::Foco, "EdtVencimento"},
            {J, "EdtDocumento", "{Enter}", Efeito::Foco, "EdtNumCheque"},
            {J, "EdtCodConta", "{F2}", Efeito::Abre, "FrmConsConta"},
            {J, "EdtCodConta", "{F3}", Efeito::Abre, "FrmCadConta"},
            {J, "EdtCodTipoDoc", "{F2}", Efeito::Abre, "FrmConsTipoDoc"},
            // A document type chosen (Tag 1): the focus on the document number.
            {J, "EdtCodTipoDoc", "{F2}", Efeito::Foco, "EdtDocumento", {}, 0, EscolheNaConsulta()},
            {J, "EdtCodTipoDoc", "{F3}", Efeito::Abre, "FrmCadTipoDoc"},
            // Gravar with the due date before the issue.
            {J, "EdtHistorico", "{F6}", Efeito::Mensagem, "A data de vencimento não pode ser menor que a data de emissão",
             {}, 0, Depois(Poe("EdtData", "02/01/2027"), Poe("EdtVencimento", "01/01/2027"))},
        },
        DoMenu("M016"));
    // Its lookup, from Consultar.
    RodaTabela({{"FrmConsLanCC", "", "{Esc}", Efeito::Fecha, ""}}, DeOutra(DoMenu("M016"), Teclas("{F7}{F2}")));
}

TEST_F(TeclasBancos, StatementBalancesAndPrintedStatement) {
    const char* E = "Extrato Contas Corrente";
    // Code 999 stands for an account that does not exist, so test data must leave it free. That
    // row verifies two things, the message and then, through its check, that the focus is still on
    // EdtCodConta; the message alone would not show that the user is held on the field.
    RodaTabela(
        {
            {E, "EdtCodConta", "{F2}", Efeito::Abre, "FrmConsConta"},
            {E, "EdtCodConta", "{F2}", Efeito::Confere, "", {}, 0, EscolheNaConsulta(),
             [](ui::Form& f) { return Texto(f, "EdtNomeConta").empty() ? "no account's name" : ""; }},
            // Leaving an unknown account: said, the focus kept.
            {E, "EdtCodConta", "999{Tab}", Efeito::Mensagem, "Erro ao buscar a Conta", {}, 0, {},
             [](ui::Form&) { return ui::testing::NomeDoFoco() == "EdtCodConta" ? "" : "the focus left the code"; }},
            {E, "EdtCodConta", "{Esc}", Efeito::Fecha, ""},
            {E, "EdtCodConta", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("C221"));
    RodaTabela({{"Consulta de Saldo das Contas", "", "{Esc}", Efeito::Fecha, ""},
                {"Consulta de Saldo das Contas", "", "{Alt+s}", Efeito::Fecha, ""}},
               DoMenu("C220"));
    const char* R = "Relatório de Extrato do Contas Corrente";
    // Here the 999 row verifies the message only; unlike the on-screen statement above, it has no
    // check on where the focus stays.
    RodaTabela(
        {
            {R, "EdtCodConta", "{F2}", Efeito::Abre, "FrmConsConta"},
            {R, "EdtCodConta", "999{Tab}", Efeito::Mensagem, "Erro ao buscar a Conta"},
            {R, "EdtCodConta", "{Esc}", Efeito::Fecha, ""},
            {R, "EdtCodConta", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("R126"));
}

TEST_F(TeclasBancos, CostCentres) {
    const char* J = "Cadastro Centro de Custo";
    RodaTabela(
        {
            {J, "", "{F7}{F5}", Efeito::Foco, "EdtConta"},
            {J, "", "{F7}{F2}", Efeito::Abre, "FrmConsCentroCusto"},
            {J, "", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtDescricao", "{Enter}", Efeito::Foco, "ComboTipo"},
        },
        DoMenu("CentrodeCusto1"));
    const char* L = "Consulta Centro de Custo";
    // The lookup is reached through the register, with the same F7 and F2 that the table above
    // expects to open FrmConsCentroCusto. If that row breaks, these break with it. This table
    // names the window by its caption instead.
    RodaTabela(
        {
            {L, "", "{Esc}", Efeito::Fecha, ""},
            {L, "", "{Alt+s}", Efeito::Fecha, ""},
        },
        DeOutra(DoMenu("CentrodeCusto1"), Teclas("{F7}{F2}")));
}

TEST_F(TeclasBancos, CashBook) {
    const char* J = "Lançamento Fluxo de Caixa";
    RodaTabela(
        {
            {J, "EdtCentroCusto", "{F2}", Efeito::Abre, "FrmConsCentroCusto"},
            {J, "EdtCentroCusto", "{F3}", Efeito::Abre, "FrmCadCentroCusto"},
        },
        DoMenu("LanamentoFluxodecaixa1"));
    const char* C = "Consulta de Lançamento do Caixa";
    // Two different fields, the cost centre's code and its description, lead to the same lookup on
    // F2. Enter on the code goes to the lookup button beside it, not to a further input field.
    RodaTabela(
        {
            {C, "EdtCentroCusto", "{F2}", Efeito::Abre, "FrmConsCentroCusto"},
            {C, "EdtDescricao", "{F2}", Efeito::Abre, "FrmConsCentroCusto"},
            {C, "EdtCentroCusto", "{Enter}", Efeito::Foco, "BtnConsCentro"},
            {C, "EdtMotivo", "{Enter}", Efeito::Foco, "BtnConsultar"},
            {C, "EdtMotivo", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("menuLancamento"));
}

TEST_F(TeclasBancos, CashOpeningAndClosing) {
    const char* J = "Abertura e fechamento do caixa";
    // With control and keys both empty, the click in the row's last slot is what triggers the
    // effect. The second table repeats that click in its opener to get to the prompt.
    RodaTabela(
        {
            // "  Abrir Caixa": the value prompt.
            {J, "", "", Efeito::Abre, "Abertura do caixa", {}, 0, {}, {},
             [](ui::Form& f) { Controle(f, "BtnAbrir").Click(); }},
        },
        DoMenu("AbreCaixa1"));
    const char* V = "Abertura do caixa";
    RodaTabela(
        {
            // Enter presses "&OK", the default button; "&Cancelar" closes.
            {V, "", "{Enter}", Efeito::Fecha, ""},
            {V, "", "{Alt+c}", Efeito::Fecha, ""},
        },
        DeOutra(DoMenu("AbreCaixa1"), [](ui::Form& f) { Controle(f, "BtnAbrir").Click(); }));
    // Comes after both tables because Enter on the prompt accepts an opening of the cash. It
    // clears whatever FLUXO_ABRE_FECHA holds for the database's current date, not just rows made
    // here, so later tests start the day without an opening.
    Sql("DELETE FROM FLUXO_ABRE_FECHA WHERE DATA = CURRENT_DATE");
}

TEST_F(TeclasBancos, CashFlowReports) {
    const char* M = "Relatório de Movimento do Fluxo de Caixa";
    RodaTabela(
        {
            {M, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin"},
            {M, "EdtDataIni", "{Esc}", Efeito::Fecha, ""},
            {M, "EdtDataIni", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("R301"));
}

}  // namespace
}  // namespace backoffice::testing
