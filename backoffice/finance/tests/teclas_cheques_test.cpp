// The keys of the cheque windows (register, deposit, transfer, lookups,
// report, bank register) and the open cheques of the bank accounts, pressed
// on the running back office.
#include "backoffice/tests/estacao_teclas.h"

#include <platform/sys/datetime.h>
#include <platform/ui/edits.h>

#include <memory>

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

// Presses the keys of the cheque windows and compares the outcome with tables of expected effects,
// run by RodaTabela on a window opened from the menu or from another window. Periodo supplies the
// preparation for rows that need a filled list: it widens the date range, confirms it and lets the
// events run, and Depois chains further steps behind it. Checks return an empty string to pass or
// the reason to fail. The transfer test also carries a value from a row's preparation to its
// check, and two tests change the database first, since their rows depend on that data.
class TeclasCheques : public EstacaoTeclas {
protected:
    // Both date pickers over every date, then "&OK".
    static std::function<void(ui::Form&)> Periodo(const char* ok = "BtnOk") {
        // The closure keeps the pointer, not a copy of the text, so the button name must outlive
        // it; a string literal does. The name has to match the form's own spelling: the transfer
        // rows pass BtnOK in place of the default BtnOk.
        return [ok](ui::Form& f) {
            // The cast to a reference throws if the control is not a date picker, so a changed
            // form stops the row here instead of running it with an unset period. The span set is
            // 01/01/2000 to 31/12/2099; cheques dated outside it would not be covered.
            dynamic_cast<ui::DateTimePicker&>(Controle(f, "EdtDataIni")).SetDate(platform::sys::EncodeDate(2000, 1, 1));
            dynamic_cast<ui::DateTimePicker&>(Controle(f, "EdtDataFin")).SetDate(platform::sys::EncodeDate(2099, 12, 31));
            Controle(f, ok).Click();
            // Handles the pending events before returning, so a step chained after this one works
            // on the form as the confirmation left it.
            ProcessEvents();
        };
    }
};

TEST_F(TeclasCheques, ChequeRegister) {
    const char* J = "Lançamento de Cheques";
    // The first row presses F7 alone and looks at BtnNovo, which separates a failure of F7 from
    // one of the F5 in the next row. Customer and issuer share the same lookup and register, while
    // the bank has its own; code 999 must stay unregistered both as a customer and as a bank.
    RodaTabela(
        {
            {J, "", "{F7}", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) { return Controle(f, "BtnNovo").Enabled() ? "" : "Novo off"; }},
            {J, "", "{F7}{F5}", Efeito::Foco, "EdtCodCliente"},
            {J, "", "{F7}{F2}", Efeito::Abre, "FrmConsCheque"},
            {J, "", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtAgencia", "{Enter}", Efeito::Foco, "EdtConta"},
            {J, "EdtDataEmi", "{Enter}", Efeito::Foco, "EdtDataVenc"},
            {J, "EdtCodCliente", "{F2}", Efeito::Abre, "FrmConsCli"},
            {J, "EdtCodCliente", "{F3}", Efeito::Abre, "FrmCadCli"},
            {J, "EdtCodCliente", "999{Enter}", Efeito::Mensagem, "Cliente não Cadastrado"},
            {J, "EdtCodEmitente", "{F2}", Efeito::Abre, "FrmConsCli"},
            {J, "EdtCodEmitente", "{F3}", Efeito::Abre, "FrmCadCli"},
            {J, "EdtCodBanco", "{F2}", Efeito::Abre, "FrmConsBanco"},
            {J, "EdtCodBanco", "{F3}", Efeito::Abre, "FrmCadBanco"},
            {J, "EdtCodBanco", "999{Enter}", Efeito::Mensagem, "Banco não Cadastrado"},
        },
        DoMenu("M003"));
}

TEST_F(TeclasCheques, Deposit) {
    const char* J = "Depósito de Cheques";
    // The two lookups send the focus to different places once something is chosen: the customer to
    // the button that runs the search, the account to the deposit date. Code 999 must not belong
    // to a customer.
    RodaTabela(
        {
            {J, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin"},
            {J, "EdtDataIni", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtDataIni", "{Alt+s}", Efeito::Fecha, ""},
            {J, "edtcodCli", "{F2}", Efeito::Abre, "FrmConsCli"},
            // The customer chosen (Tag 3): the focus on "&OK".
            {J, "edtcodCli", "{F2}", Efeito::Foco, "BtnOk", {}, 0, EscolheNaConsulta("MARIA DAS")},
            {J, "edtcodCli", "999{Enter}", Efeito::Mensagem, "Cliente não Cadastrado"},
            {J, "EdtCodConta", "{F2}", Efeito::Abre, "FrmConsConta"},
            // The account chosen (Tag 2): the focus on the deposit date.
            {J, "EdtCodConta", "{F2}", Efeito::Foco, "EdtDataDep", {}, 0, EscolheNaConsulta()},
        },
        DoMenu("M004"));
}

TEST_F(TeclasCheques, Transfer) {
    const char* J = "Repasse de Cheques";
    // Unmarked as the form leaves them ("N"; an empty mark toggles to "N" too).
    Sql("UPDATE CHEQUE SET SELECIONADO_CHE = 'N'");
    // Shared by the two closures below: copies of them placed in the rows still point to the same
    // string, so what the preparation stores is what the check reads.
    auto total = std::make_shared<std::string>();
    auto guarda = [total](ui::Form& f) { *total = Texto(f, "EdtTotal"); };
    // Tests for a difference, not for an amount, so marking and unmarking both pass. If the total
    // reads 0,00 before and after the key, the row fails with that figure in its message. The
    // cheque toggled needs a value other than zero.
    auto mudou = [total](ui::Form& f) {
        return Texto(f, "EdtTotal") != *total ? "" : "the total stayed " + *total + ": the mark did not change";
    };
    // Periodo must come before guarda: the total is stored once the list is loaded, so a change
    // made by loading it cannot pass for the effect of Enter or the double click. Esc closes the
    // form from the date field but not from the list.
    RodaTabela(
        {
            {J, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin"},
            {J, "EdtDataIni", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtDataIni", "{Alt+s}", Efeito::Fecha, ""},
            // On the list, Enter and a double click mark or unmark the cheque (the total follows).
            {J, "DBGrid1", "{Enter}", Efeito::Confere, "", {}, 0, Depois(Periodo("BtnOK"), guarda), mudou},
            {J, "", "", Efeito::Confere, "", {}, 0, Depois(Periodo("BtnOK"), guarda), mudou, DuploClique("DBGrid1")},
            // Esc on the list leaves the form open.
            {J, "DBGrid1", "{Esc}", Efeito::Confere, "", {}, 0, Periodo("BtnOK"),
             [](ui::Form& f) { return f.Showing() ? "" : "closed"; }},
            {J, "EdtDestino", "{Enter}", Efeito::Foco, "EdtTotal", {}, 0, Periodo("BtnOK")},
        },
        DoMenu("M022"));
    const char* C = "Consulta de Repasse de Cheques";
    RodaTabela(
        {
            {C, "EdtDataIni", "{Esc}", Efeito::Fecha, ""},
            {C, "EdtDataIni", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("C231"));
}

TEST_F(TeclasCheques, ChequeLookupsAndReport) {
    const char* L = "FrmConsCheque";
    // This lookup is opened through the cheque register with the F7 and F2 that ChequeRegister
    // expects to work, so a fault there shows up here too.
    RodaTabela(
        {
            {L, "", "{Esc}", Efeito::Fecha, ""},
            {L, "", "{Alt+s}", Efeito::Fecha, ""},
        },
        DeOutra(DoMenu("M003"), Teclas("{F7}{F2}")));
    const char* C = "Consulta de Cheques";
    RodaTabela(
        {
            {C, "EdtDataIni", "{Esc}", Efeito::Fecha, ""},
            {C, "EdtDataIni", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("C230"));
    const char* R = "Relatório de Cheques";
    auto cliente = [](ui::Form& f) {
        auto& b = dynamic_cast<ui::CheckBox&>(Controle(f, "CheckCli"));
        // Space toggles the box, so it is pressed only when the box is checked; pressing it on a
        // clear one would check it. Either way the box ends up clear before the customer code is
        // used.
        if (b.Checked()) {
            Focus(b);
            PressKey(ui::VK_SPACE);
        }
    };
    RodaTabela(
        {
            {R, "EdtCodCli", "{F2}", Efeito::Abre, "FrmConsCli", {}, 0, cliente},
            // The customer chosen (Tag 39): the focus on "&Visualizar".
            {R, "EdtCodCli", "{F2}", Efeito::Foco, "BtnVis", {}, 0, Depois(cliente, EscolheNaConsulta("MARIA DAS"))},
            {R, "EdtDataIni", "{Esc}", Efeito::Fecha, ""},
            {R, "EdtDataIni", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("R127"));
}

TEST_F(TeclasCheques, BankRegisterAndLookup) {
    // Bank 901 has to exist before the tables run, as both are given TECLAS, the start of its
    // name.
    Sql("INSERT INTO BANCO (COD_BAN, NOME_BAN) VALUES (901, 'TECLAS LIVRE')");
    // The bank's code is typed on a new one, kept when altering.
    RodaTabela(LinhasDoRegistro({"Cadastro de Banco", "cod_ban", "FrmConsBanco", "", "Confirma a Exclusão?", true,
                                 "TECLAS", "EdtNome"}),
               DoMenu("C010"));
    // The menu's lookup (Tag 3): the chosen bank opens its register.
    RodaTabela(LinhasDaConsulta({"Consulta de Banco", "TECLAS", {}, Efeito::Abre, "FrmCadBanco"}), DoMenu("C110"));
}

TEST_F(TeclasCheques, OpenChequesOfTheAccounts) {
    const char* J = "Consulta de Cheque em Aberto [Contas Corrente]";
    // The second F2 row goes on to choose an account and passes only if EdtNomeConta is then
    // filled, so a lookup that opens but brings nothing back is caught.
    RodaTabela(
        {
            {J, "EdtCodConta", "{F2}", Efeito::Abre, "FrmConsConta"},
            {J, "EdtCodConta", "{F2}", Efeito::Confere, "", {}, 0, EscolheNaConsulta(),
             [](ui::Form& f) { return Texto(f, "EdtNomeConta").empty() ? "no account's name" : ""; }},
            {J, "EdtCodConta", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtCodConta", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("C219"));
    const char* R = "Relatório de Cheques em Aberto";
    // For the report, F2 is followed only as far as the lookup opening; no account is chosen here.
    RodaTabela(
        {
            {R, "EdtCodConta", "{F2}", Efeito::Abre, "FrmConsConta"},
            {R, "EdtCodConta", "{Esc}", Efeito::Fecha, ""},
            {R, "EdtCodConta", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("R124"));
}

}  // namespace
}  // namespace backoffice::testing
