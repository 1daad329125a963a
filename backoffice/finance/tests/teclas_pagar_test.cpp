// The keys of the payables windows (entry, payment, lookups, reports,
// classification), pressed on the running back office.
#include "backoffice/tests/estacao_teclas.h"

#include <backoffice/purchases/livro.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/ui/edits.h>

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

// Shares one preparation among the payables tests. Buscada only runs the search, and a test that
// needs a marked row calls ToggleRow(0) after it. It is static and takes just the form, so it can
// be handed over as a row's preparation, chained with Depois, or called inside an opener.
class TeclasPagar : public EstacaoTeclas {
protected:
    // The payment list searched over every due date, its first payable marked.
    static void Buscada(ui::Form& f) {
        // The range runs from 1 January 2000 to 31 December 2099, so the list does not depend on
        // the day the test runs. The casts are to references: a control of another type throws
        // std::bad_cast here instead of passing a null on.
        dynamic_cast<ui::DateTimePicker&>(Controle(f, "EdtDataIni")).SetDate(platform::sys::EncodeDate(2000, 1, 1));
        dynamic_cast<ui::DateTimePicker&>(Controle(f, "EdtDataFin")).SetDate(platform::sys::EncodeDate(2099, 12, 31));
        Controle(f, "BtnOk").Click();
        // Handles what the click left queued, so the caller finds the list filled before it marks
        // row 0.
        ProcessEvents();
    }
};

// Keys that open a lookup appear twice: once to see the window open, once with EscolheNaConsulta
// choosing a row, to see where the focus lands afterwards. The refusal of 999999 holds only while
// no supplier has that code.
TEST_F(TeclasPagar, PayableEntry) {
    const char* J = "Lançamento do Contas a Pagar";
    // A row gives the window, the control it starts in (empty when it names none), the keys, the
    // effect and the text or name expected. After these may come the answer to a question, a
    // preparation and a check. A check returns "" when it passes and otherwise the reason shown
    // for the failure. "3102" stands for day 31 of month 02, a date no year has.
    RodaTabela(
        {
            {J, "", "{F7}", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) { return Controle(f, "BtnNovo").Enabled() ? "" : "Novo off"; }},
            {J, "", "{F7}{F5}", Efeito::Foco, "EdtData"},
            // F2 Consultar only while Novo is enabled too.
            {J, "", "{F7}{F2}", Efeito::Abre, "FrmConsLancPagar"},
            {J, "EdtData", "{F2}", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) { return f.Showing() ? "" : "closed"; }},
            {J, "", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtData", "{Enter}", Efeito::Foco, "EdtVenc"},
            {J, "EdtNumDoc", "{Enter}", Efeito::Foco, "EdtValor"},
            {J, "EdtVenc", "3102{Enter}", Efeito::Mensagem, "Data Inválida"},
            // The supplier: F2 its lookup (a choice moves on to the classification), F3 its register.
            {J, "EdtCodFor", "{F2}", Efeito::Abre, "FrmConsFor"},
            {J, "EdtCodFor", "{F2}", Efeito::Foco, "EdtCodClassif", {}, 0, EscolheNaConsulta()},
            {J, "EdtCodFor", "{F3}", Efeito::Abre, "FrmCadFor"},
            {J, "EdtCodFor", "999999{Enter}", Efeito::Mensagem, "Fornecedor não Cadastrado"},
            // The classification: a choice moves on to the cost-centre account.
            {J, "EdtCodClassif", "{F2}", Efeito::Abre, "FrmConsClassifContasPagar"},
            {J, "EdtCodClassif", "{F2}", Efeito::Foco, "EdtCentroCusto", {}, 0, EscolheNaConsulta()},
            {J, "EdtCodClassif", "{F3}", Efeito::Abre, "FrmCadClassifContasPagar"},
            // The cost centre: its lookup (Tag 8) and register.
            {J, "EdtCentroCusto", "{F2}", Efeito::Abre, "FrmConsCentroCusto"},
            {J, "EdtCentroCusto", "{F3}", Efeito::Abre, "FrmCadCentroCusto"},
        },
        DoMenu("M005"));
}

// The rows that start in EdtCodFor all carry the preparation fornecedor, because that box is in
// use only when the list is consulted by supplier. The date rows run on the window as it opens.
TEST_F(TeclasPagar, PaymentList) {
    const char* J = "Contas a Pagar - Pagamento";
    // "Consultar por" "FORNECEDOR": the supplier's box in use.
    auto fornecedor = [](ui::Form& f) {
        auto& c = dynamic_cast<ui::ComboBox&>(Controle(f, "ComboCons"));
        // Indexes count from 0, so 1 is the second entry.
        c.SetItemIndex(1);
        // The handler is called directly, so the window reacts to the new entry without relying on
        // SetItemIndex to raise the event. A box with no handler is passed over.
        if (c.OnChange) c.OnChange(c);
        ProcessEvents();
    };
    // Depois runs its steps in the order given. In the last row the search has to come before
    // ToggleRow(0), which needs a listed payable to mark.
    RodaTabela(
        {
            {J, "EdtCodFor", "{F2}", Efeito::Abre, "FrmConsFor", {}, 0, fornecedor},
            // The supplier chosen (Tag 3): the focus on "&OK".
            {J, "EdtCodFor", "{F2}", Efeito::Foco, "BtnOk", {}, 0, Depois(fornecedor, EscolheNaConsulta())},
            {J, "EdtCodFor", "{Enter}", Efeito::Foco, "BtnConsFor", {}, 0, fornecedor},
            {J, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin"},
            {J, "EdtDataIni", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtDataIni", "{Alt+s}", Efeito::Fecha, ""},
            // "&Pagar" on a marked payable: the payment dialog.
            {J, "", "{Alt+p}", Efeito::Abre, "FrmPagamento", {}, 0,
             Depois(Buscada, [](ui::Form& f) { Grade(f, "DBGrid1").ToggleRow(0); })},
        },
        DoMenu("M006"));
}

TEST_F(TeclasPagar, PaymentDialog) {
    const char* J = "Contas a Pagar - Pagamento";
    // The dialog is reached through the list: M006 opens it, then the search, the mark and
    // "BtnPagar" follow in that order. The caption in J is the same as the list's in PaymentList,
    // so it is this opener that brings the rows to the dialog.
    auto abre = DeOutra(DoMenu("M006"), [](ui::Form& f) {
        Buscada(f);
        Grade(f, "DBGrid1").ToggleRow(0);
        Controle(f, "BtnPagar").Click();
    });
    // The confirmation is answered No, so the payable stays unpaid and can be marked again. In the
    // discount row the keys start in EdtAcres; finding the focus on EdtDesc afterwards shows that
    // the refusal moved it.
    RodaTabela(
        {
            {J, "EdtPagto", "{Enter}", Efeito::Foco, "EdtTotal"},
            {J, "EdtDesc", "{Enter}", Efeito::Foco, "EdtAcres"},
            {J, "EdtPagto", "3102{Enter}", Efeito::Mensagem, "Data Inválida"},
            {J, "EdtPagto", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtPagto", "{Alt+c}", Efeito::Fecha, ""},
            FechaSemRecusa(J, "EdtPagto", "{Alt+c}"),
            FechaSemRecusa(J, "EdtPagto", "{Esc}"),
            // "&OK" with a discount it cannot read: refused naming it, nothing paid.
            {J, "EdtAcres", "{Alt+o}", Efeito::Mensagem, "Valor Inválido no campo \"Desconto\"", {}, 0,
             Poe("EdtDesc", "9999999999999999"),
             [](ui::Form&) { return ui::testing::NomeDoFoco() == "EdtDesc" ? "" : "the focus is not on the discount"; }},
            {J, "EdtAcres", "{Alt+o}", Efeito::Mensagem, "Confirma o Pagamento?", {}, ui::IDNO},
        },
        abre);
}

// Covers the lookups by three ways in: the menu items M007 and C208, and the F2 of the payable
// entry.
TEST_F(TeclasPagar, PayableLookups) {
    // The cancellation mode (M007): "&Cancelar" opens the payment's cancellation.
    const char* L = "Cancelamento de Pagamento";
    RodaTabela(
        {
            {L, "EdtDataIni", "{Esc}", Efeito::Fecha, ""},
            {L, "EdtDataIni", "{Alt+s}", Efeito::Fecha, ""},
            {L, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin"},
        },
        DoMenu("M007"));
    const char* C = "Consulta de Contas a Pagar";
    // A chosen supplier leads to EdtDataIni here, but to "BtnOk" in the payment list and to
    // EdtCodClassif in the entry.
    RodaTabela(
        {
            {C, "EdtCodFor", "{F2}", Efeito::Abre, "FrmConsFor"},
            // The supplier chosen (Tag 4): the focus on the first date.
            {C, "EdtCodFor", "{F2}", Efeito::Foco, "EdtDataIni", {}, 0, EscolheNaConsulta()},
            {C, "EdtCodFor", "{Esc}", Efeito::Fecha, ""},
            {C, "EdtCodFor", "{Alt+s}", Efeito::Fecha, ""},
            {C, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin"},
        },
        DoMenu("C208"));
    // From the entry's "Consultar" (Tag 0).
    RodaTabela({{"FrmConsLancPagar", "EdtDataIni", "{Esc}", Efeito::Fecha, ""}},
               DeOutra(DoMenu("M005"), Teclas("{F7}{F2}")));
}

TEST_F(TeclasPagar, PayableReports) {
    // One case per code box, so a report with several boxes comes up several times: R109 has
    // three, R110 two and R129 one.
    struct Caso {
        const char *item, *janela, *cod, *nome, *escolhido;
    } casos[] = {
        {"R109", "Relatório de Contas a Pagar", "EdtCodIni", "FrmConsFor", ""},
        {"R109", "Relatório de Contas a Pagar", "EdtCodFin", "FrmConsFor", ""},
        {"R109", "Relatório de Contas a Pagar", "EdtCodCla", "FrmConsClassifContasPagar", ""},
        {"R110", "Relatório de Contas Pagas", "EdtCodIni", "FrmConsFor", ""},
        {"R110", "Relatório de Contas Pagas", "EdtCodCla", "FrmConsClassifContasPagar", ""},
        {"R129", "Relatório de Extrato de Fornecedor", "EdtCod", "FrmConsFor", ""},
    };
    for (const auto& c : casos) {
        // The boxes "Todos ..." untick before the code can be typed.
        auto livre = [](ui::Form& f) {
            // The pointer cast gives null for anything that is not a check box, and such a name is
            // skipped. A box already unticked is left alone, since the space bar would tick it
            // again.
            for (const char* n : {"CheckFor", "CheckCla"})
                if (auto* b = dynamic_cast<ui::CheckBox*>(ui::testing::ControleDe(f, n)); b && b->Checked()) {
                    // The key goes to the focused control, so the focus must come first.
                    Focus(*b);
                    PressKey(ui::VK_SPACE);  // as the user unticks it
                }
            ProcessEvents();
        };
        // The check keeps its own std::string of the box's name, which also lets it build the
        // failure text with +. Even the Esc row unticks first, because it too starts in the code
        // box.
        RodaTabela(
            {
                {c.janela, c.cod, "{F2}", Efeito::Abre, c.nome, {}, 0, livre},
                {c.janela, c.cod, "{F2}", Efeito::Confere, "", {}, 0, Depois(livre, EscolheNaConsulta()),
                 [cod = std::string(c.cod)](ui::Form& f) { return Texto(f, cod).empty() ? cod + " empty" : ""; }},
                {c.janela, c.cod, "{Esc}", Efeito::Fecha, "", {}, 0, livre},
            },
            DoMenu(c.item));
    }
    // The closing keys run once per report, not once per case, and from wherever the focus is when
    // the window opens.
    for (const char* item : {"R109", "R110", "R129"})
        RodaTabela({{item, "", "{Alt+s}", Efeito::Fecha, ""}, {item, "", "{Esc}", Efeito::Fecha, ""}}, DoMenu(item));
}

// The payables of a purchase entry, as its "Finalizar" hands them over.
TEST_F(TeclasPagar, PayablesOfAPurchaseEntry) {
    const char* J = "Lançamento Contas a Pagar";
    // No menu item leads here: the opener fills a proposal and passes it to
    // AbreLancamentoContasPagar. The caption differs from that of the M005 entry only by the word
    // "do".
    auto abre = Por([] {
        purchases::PropostaContasPagar p;
        p.codEnt = 0;
        p.codFor = 1;
        p.fornecedor = "CEREALISTA SÃO JORGE LTDA";
        p.numero = "123";
        // The clock is read once for both dates, so they cannot fall on different days around
        // midnight.
        p.emissao = p.entrada = platform::sys::Date();
        // Counted in days, not as a month: issued on 1 March, it falls due on 31 March.
        p.vencimento = platform::sys::IncDay(p.emissao, 30);
        p.valor = platform::sys::Currency::FromString("100");
        purchases::AbreLancamentoContasPagar(p);
    });
    RodaTabela(
        {
            {J, "EdtEmissao", "{Enter}", Efeito::Foco, "EdtVencimento"},
            {J, "EdtNumDoc", "{Enter}", Efeito::Foco, "EdtValor"},
            {J, "EdtEmissao", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtCodClassif", "{F2}", Efeito::Abre, "FrmConsClassifContasPagar"},
            // The classification chosen (Tag 3): the focus on the cost-centre account.
            {J, "EdtCodClassif", "{F2}", Efeito::Foco, "EdtCentroCusto", {}, 0, EscolheNaConsulta()},
            {J, "EdtCodClassif", "{F3}", Efeito::Abre, "FrmCadClassifContasPagar"},
            {J, "EdtCentroCusto", "{F2}", Efeito::Abre, "FrmConsCentroCusto"},
            {J, "EdtCentroCusto", "{F3}", Efeito::Abre, "FrmCadCentroCusto"},
        },
        abre);
}

TEST_F(TeclasPagar, PayableClassification) {
    // Inserted before the rows run, so that the register has an entry of the test's own to work
    // on. Its description begins with "TECLAS", the text passed to LinhasDoRegistro below.
    Sql("INSERT INTO CLASSIFICACAO_CONTAS_PAGAR (CODIGO, DESCRICAO) VALUES (901, 'TECLAS LIVRE')");
    RodaTabela(LinhasDoRegistro({"Cadastro de Classificação do Contas a Pagar", "EdtNome",
                                 "FrmConsClassifContasPagar", "Digite o Nome da Classificação",
                                 "Confirma a Exclusão?", true, "TECLAS"}),
               DoMenu("C036"));
}

}  // namespace
}  // namespace backoffice::testing
