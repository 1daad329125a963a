// The finance, fiscal and manifest windows read again against their keys on
// the running back office: the rows a second reading found, each pressed.
#include "backoffice/tests/estacao_teclas.h"

#include <backoffice/purchases/livro.h>

#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>
#include <platform/ui/edits.h>
#include <platform/ui/stdctrls.h>

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

// Each helper returns a closure that outlives its own call, so the control name is captured by
// value. A check hands back an empty string when the row is right and the text of the complaint
// when it is not; an action returns nothing and works on the form it is given.
class LeituraFinanceiroFiscal : public EstacaoTeclas {
protected:
    // The focus still on `campo` after the row's keys.
    static std::function<std::string(ui::Form&)> FocoEm(std::string campo) {
        // The focus is read when the check runs, not when the row is built. The form argument is
        // ignored because the focused control's name is asked of the test support, so the check
        // still gives an answer when the focus has gone to another window.
        return [campo](ui::Form&) {
            return ui::testing::NomeDoFoco() == campo ? "" : "the focus left " + campo;
        };
    }
    // The button is looked up by name at each call, in the form passed in, so one built value can
    // serve a window that is opened again. It fits both the last column of a row, as the action
    // after the keys, and a preparation step, where Depois chains it after a field has been
    // filled.
    static std::function<void(ui::Form&)> Clica(std::string botao) {
        return [botao](ui::Form& f) { Controle(f, botao).Click(); };
    }
};

TEST_F(LeituraFinanceiroFiscal, CostCentres) {
    // A row gives the window, the control to start from, the keys, the effect expected and its
    // text; then the control that text is read from, the answer to a question, and three
    // callbacks: preparation, check and action. The row for the 3-digit code uses Efeito::Confere
    // because its pass shows no message: leaving EdtConta is the whole evidence that 123 was
    // taken.
    const char* J = "Cadastro Centro de Custo";
    RodaTabela(
        {
            // Novo: the four lists on their first choice.
            {J, "", "{F7}{F5}", Efeito::Valor, "ANALÍTICA", "ComboTipo"},
            {J, "", "{F7}{F5}", Efeito::Valor, "RECEITA", "ComboReceitaDespesa"},
            {J, "", "{F7}{F5}", Efeito::Valor, "DÉBITO", "ComboDebCred"},
            {J, "", "{F7}{F5}", Efeito::Valor, "OPERACIONAL", "ComboOperacional"},
            // A code of 2, 4 or 5 digits refused on leaving, the focus kept; 1, 3 and 6 pass.
            {J, "", "{F7}{F5}12{Tab}", Efeito::Mensagem, "Digite o número da contas corretamente", {}, 0, {},
             FocoEm("EdtConta")},
            {J, "", "{F7}{F5}1234{Tab}", Efeito::Mensagem, "Digite o número da contas corretamente", {}, 0, {},
             FocoEm("EdtConta")},
            {J, "", "{F7}{F5}12345{Tab}", Efeito::Mensagem, "Digite o número da contas corretamente", {}, 0, {},
             FocoEm("EdtConta")},
            {J, "", "{F7}{F5}123{Tab}", Efeito::Confere, "", {}, 0, {},
             [](ui::Form&) { return ui::testing::NomeDoFoco() == "EdtConta" ? "the code of 3 digits refused" : ""; }},
            // Gravar without a description.
            {J, "", "{F7}{F5}{F6}", Efeito::Mensagem, "Digite o Nome da Conta", {}, 0, {}, FocoEm("EdtDescricao")},
        },
        DoMenu("CentrodeCusto1"));
    // The lookup is reached from the register, so DeOutra first opens the menu item and then
    // presses {F7}{F2} on it. The second row tells the kinds apart: {Down} moves the list one
    // choice on, and the same Enter that led to EdtCons in the first row must now lead to
    // EdtConta.
    const char* L = "Consulta Centro de Custo";
    RodaTabela(
        {
            // Enter moves on; the account-number kind shows the masked field under its caption.
            {L, "ComboCons", "{Enter}", Efeito::Foco, "EdtCons"},
            {L, "ComboCons", "{Down}{Enter}", Efeito::Foco, "EdtConta"},
            {L, "EdtCons", "{Enter}", Efeito::Foco, "BtnOk"},
            {L, "", "{Alt+s}", Efeito::Fecha, ""},
        },
        DeOutra(DoMenu("CentrodeCusto1"), Teclas("{F7}{F2}")));
}

TEST_F(LeituraFinanceiroFiscal, CashBook) {
    // The first of two accounts that differ in TIPO. This one is 'S': the posting window must
    // refuse 909909 as "Conta Sintética", while the lookup further down must accept it and show
    // its description. Both tables read these rows, so they are deleted only after the second one
    // has run.
    Sql("INSERT INTO CENTRO_CUSTO (CODIGO, CONTA, DESCRICAO, TIPO, RECEITA_DESPESA, DEBCRED, OPERACIONAL) "
        "VALUES (9901, '909909', 'TECLAS SINTETICA', 'S', 'R', 1, 'O')");
    // TIPO 'A' is the kind that may be posted to, so 909910 fills EdtDescricao. The posting rows
    // go through the refusals in turn: 12 and 123 fail on the level, 808808 has six digits but
    // must not be registered, 909909 is registered but of the wrong kind, and 909910 passes.
    Sql("INSERT INTO CENTRO_CUSTO (CODIGO, CONTA, DESCRICAO, TIPO, RECEITA_DESPESA, DEBCRED, OPERACIONAL) "
        "VALUES (9902, '909910', 'TECLAS ANALITICA', 'A', 'D', 0, 'O')");
    const char* J = "Lançamento Fluxo de Caixa";
    RodaTabela(
        {
            {J, "EdtCentroCusto", "12{Tab}", Efeito::Mensagem, "Permitido somente lançamento de 3º nível!", {}, 0, {},
             FocoEm("EdtCentroCusto")},
            {J, "EdtCentroCusto", "123{Tab}", Efeito::Mensagem, "Permitido somente lançamento de 3º nível!", {}, 0, {},
             FocoEm("EdtCentroCusto")},
            {J, "EdtCentroCusto", "808808{Tab}", Efeito::Mensagem, "Centro de custo não cadastrado", {}, 0, {},
             FocoEm("EdtCentroCusto")},
            {J, "EdtCentroCusto", "909909{Tab}", Efeito::Mensagem, "Conta Sintética", {}, 0, {},
             FocoEm("EdtCentroCusto")},
            {J, "EdtCentroCusto", "909910{Tab}", Efeito::Valor, "TECLAS ANALITICA", "EdtDescricao"},
        },
        DoMenu("LanamentoFluxodecaixa1"));
    // The dialog reader and the check are separate callbacks copied into the row. A shared pointer
    // makes both copies refer to one string, so what the reader stores is what the check sees; a
    // string captured by value would still be empty there.
    auto disse = std::make_shared<std::string>();
    RodaTabela(
        {
            // Inserir with nothing typed: the warning (naming the first empty field), and nothing else.
            {J, "EdtMotivo", "", Efeito::Confere, "", {}, 0, LeDialogo(disse),
             [disse](ui::Form&) {
                 // rfind with position 0 can match only at the start, so this is a "begins with"
                 // test. The box goes on to name the first empty field, and an equality test would
                 // tie the row to that name and to the order of the fields.
                 return disse->rfind("Varnesk - Aviso: Preencha todos os campos!", 0) == 0 ? "" : "the box said \"" + *disse + "\"";
             },
             Clica("BtnInserir")},
        },
        DoMenu("LanamentoFluxodecaixa1"));
    // The same account field under another rule: the consultation looks an account up without
    // posting to it, so 909909, refused by the posting window, is expected here to give its
    // description. The unregistered 808808 is still refused with the focus kept.
    const char* C = "Consulta de Lançamento do Caixa";
    RodaTabela(
        {
            {C, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin"},
            {C, "EdtDataFin", "{Enter}", Efeito::Foco, "EdtCentroCusto"},
            {C, "EdtCentroCusto", "808808{Tab}", Efeito::Mensagem, "Centro de custo não cadastrado", {}, 0, {},
             FocoEm("EdtCentroCusto")},
            // Found, analytic or synthetic: its description.
            {C, "EdtCentroCusto", "909909{Tab}", Efeito::Valor, "TECLAS SINTETICA", "EdtDescricao"},
            // Digits only.
            {C, "EdtCentroCusto", "a1", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) {
                 // Looks for the letter in both cases, since a field may turn what is typed into
                 // capitals. With "a1" typed, the row passes as long as no a or A is left. A
                 // control that is not an edit makes the reference cast throw instead of passing
                 // quietly.
                 const std::string t = dynamic_cast<ui::CustomEdit&>(Controle(f, "EdtCentroCusto")).Text();
                 return t.find('a') == std::string::npos && t.find('A') == std::string::npos ? "" : "a letter typed: " + t;
             }},
        },
        DoMenu("menuLancamento"));
    Sql("DELETE FROM CENTRO_CUSTO WHERE CODIGO IN (9901, 9902)");
}

TEST_F(LeituraFinanceiroFiscal, CashOpeningAndClosing) {
    // The rows work on yesterday, today and tomorrow, and the condition has no upper end, so it
    // clears the three of them. A closing left over for today would make the window open as "Caixa
    // fechado" and spoil the rows that expect the day to be open.
    Sql("DELETE FROM FLUXO_ABRE_FECHA WHERE DATA >= CURRENT_DATE - 1");
    const char* J = "Abertura e fechamento do caixa";
    // Builds a step that moves the window's date by whole days from today: dia(-1) is yesterday,
    // dia(1) tomorrow. The events are processed before the row goes on, so that whatever the
    // change of date left queued has been handled when a button is clicked or the status is read.
    auto dia = [](int dias) {
        return [dias](ui::Form& f) {
            dynamic_cast<ui::DateTimePicker&>(Controle(f, "EdtData")).SetDate(
                platform::sys::IncDay(platform::sys::Date(), dias));
            ProcessEvents();
        };
    };
    auto disse = std::make_shared<std::string>();
    // Checks the label and the button together, because a day is closed properly only when both
    // say so. The return type is written out: the branches give a std::string in one place and a
    // literal in others, and a lambda cannot deduce one type from the two.
    auto fechado = [](const std::string& status, bool habilitado) {
        return [status, habilitado](ui::Form& f) -> std::string {
            if (Texto(f, "LStatus") != status) return "the status \"" + Texto(f, "LStatus") + "\"";
            if (Controle(f, "BtnFechar").Enabled() != habilitado) return "Fechar Caixa enabled or not as it should";
            return "";
        };
    };
    RodaTabela(
        {
            // Yesterday cannot be opened: said, no prompt.
            {J, "", "", Efeito::Confere, "", {}, 0, Depois(dia(-1), LeDialogo(disse)),
             [disse](ui::Form&) {
                 // The comparison is exact, with the window's caption before the text and the
                 // blank after "data" included. Trimming that blank from the literal would make
                 // the row fail.
                 return *disse == "Varnesk - Gestão: Você não pode abrir o caixa desta data " ? "" : "the box said \"" + *disse + "\"";
             },
             Clica("BtnAbrir")},
            // Tomorrow may be.
            {J, "", "", Efeito::Abre, "Abertura do caixa", {}, 0, dia(1), {}, Clica("BtnAbrir")},
            // The closing prompt; cancelled, the day stays open for closing.
            {J, "", "", Efeito::Abre, "Fechamento do caixa", {}, 0, {}, {}, Clica("BtnFechar")},
            {J, "", "", Efeito::Confere, "", {}, 0,
             [this](ui::Form&) { OnNextModal([](ui::Form& p) { Controle(p, "BtnCancelar").Click(); }); },
             fechado("Caixa ainda não foi fechado", true), Clica("BtnFechar")},
            // Closed with OK: said closed, the button off; another day has it back.
            {J, "", "", Efeito::Confere, "", {}, 0,
             [this](ui::Form&) {
                 // The handler is set in the preparation, before "BtnFechar" is clicked, because
                 // the prompt is modal and the click does not return until it has been answered.
                 // Here the prompt gets an amount and OK. This row must stay after the cancelled
                 // one, since it closes today for good and the earlier row needs the day still
                 // open.
                 OnNextModal([](ui::Form& p) {
                     Focus(Controle(p, "EdtValor"));
                     Type("5");
                     Controle(p, "BtnOk").Click();
                 });
             },
             fechado("Caixa fechado", false), Clica("BtnFechar")},
            {J, "", "", Efeito::Confere, "", {}, 0, dia(1), fechado("Caixa ainda não foi fechado", true)},
        },
        DoMenu("AbreCaixa1"));
    // The same range as at the start, so the closing made by the OK row does not stay behind for a
    // later test or a second run on the same day.
    Sql("DELETE FROM FLUXO_ABRE_FECHA WHERE DATA >= CURRENT_DATE - 1");
}

TEST_F(LeituraFinanceiroFiscal, ChequeDeposit) {
    const char* J = "Depósito de Cheques";
    // Sets both ends of the period as offsets in days from today, without clicking anything.
    // datas(0, -1) gives a start of today and an end of yesterday, the smallest inverted period.
    // The click on "BtnOk" comes later, as the row's action, and that is what raises the message.
    auto datas = [](int ini, int fim) {
        return [ini, fim](ui::Form& f) {
            dynamic_cast<ui::DateTimePicker&>(Controle(f, "EdtDataIni")).SetDate(platform::sys::IncDay(platform::sys::Date(), ini));
            dynamic_cast<ui::DateTimePicker&>(Controle(f, "EdtDataFin")).SetDate(platform::sys::IncDay(platform::sys::Date(), fim));
        };
    };
    // The two "BtnConf" rows depend on the order in which the window asks. With the account empty
    // it stops at the account. With account 1 put in, it gets past that question and stops at the
    // cheques, so account 1 must exist in the data. No row gets as far as making a deposit.
    RodaTabela(
        {
            // As shown: every company, the total nothing.
            {J, "", "", Efeito::Valor, "0,00", "LTotalGeral", 0, {},
             [](ui::Form& f) { return dynamic_cast<ui::CheckBox&>(Controle(f, "CheckEmp")).Checked() ? "" : "Todas as Empresas unticked"; }},
            // The end before the start: said, the focus on the end.
            {J, "", "", Efeito::Mensagem, "A data final não pode ser menor que a data inicial", {}, 0, datas(0, -1),
             FocoEm("EdtDataFin"), Clica("BtnOk")},
            // An unknown account (or none) on leaving: said, the focus back.
            {J, "EdtCodConta", "999{Tab}", Efeito::Mensagem, "Conta não Cadastrada", {}, 0, {}, FocoEm("EdtCodConta")},
            {J, "EdtCodConta", "{Tab}", Efeito::Mensagem, "Conta não Cadastrada", {}, 0, {}, FocoEm("EdtCodConta")},
            // Confirmar without an account, then without a cheque picked.
            {J, "", "", Efeito::Mensagem, "Digite Número da Conta", {}, 0, {}, FocoEm("EdtCodConta"), Clica("BtnConf")},
            {J, "EdtCodConta", "", Efeito::Mensagem, "Selecione o(s) Cheques", {}, 0, Poe("EdtCodConta", "1"), {},
             Clica("BtnConf")},
        },
        DoMenu("M004"));
}

TEST_F(LeituraFinanceiroFiscal, OpenChequesOfTheAccounts) {
    Sql("INSERT INTO LANCAMENTOS_CONTAS_CORRENTE (COD_LAN, COD_CONTA, DATAEMI_LAN, DATAVENC_LAN, NUM_CHEQUE_LAN, VALOR_LAN,"
        " CONCILIADO_LAN, DC_LAN, HISTORICO_LAN, COD_DOC, COD_EMP) VALUES (99901, 1, CURRENT_DATE, CURRENT_DATE - 400,"
        " '990001', 12.34, 1, 0, 'TECLAS CHEQUE', 1, 1)");
    const char* J = "Consulta de Cheque em Aberto [Contas Corrente]";
    // Order matters. The account is typed and left with Tab first, so that it is loaded; then
    // Space toggles "CheckTodos", which must start unticked for this to tick it; then "BtnOk" runs
    // the search. Real keys are used where the window's reaction to focus and typing is needed.
    auto todos = [](ui::Form& f) {
        Focus(Controle(f, "EdtCodConta"));
        Type("1");
        PressKey(ui::VK_TAB);
        Focus(Controle(f, "CheckTodos"));
        PressKey(ui::VK_SPACE);
        Controle(f, "BtnOk").Click();
        ProcessEvents();
    };
    // Puts the flag in the database and the total on the form into one string, such as "1 "
    // followed by the total. One comparison after "No" then proves both that nothing was written
    // and that the list was not changed.
    auto lista = [this](ui::Form& f) {
        return Um("SELECT CONCILIADO_LAN FROM LANCAMENTOS_CONTAS_CORRENTE WHERE COD_LAN = 99901") + " " +
               Texto(f, "EdtTotal");
    };
    // A lambda called on the spot, so that the total can be a const. DoMenu returns an opener, and
    // here it is called directly with a body instead of being handed to RodaTabela. It runs after
    // the insert, so the total already counts the new cheque and can be compared with the total
    // after "No".
    const std::string antes = [&] {
        std::string t;
        DoMenu("C219")([&](ui::Form& f) { todos(f); t = Texto(f, "EdtTotal"); });
        return t;
    }();
    RodaTabela(
        {
            {J, "EdtCodConta", "999{Tab}", Efeito::Mensagem, "Erro ao buscar a Conta", {}, 0, {}, FocoEm("EdtCodConta")},
            // "Todos": the due dates off; every open cheque of the account listed, an old one too.
            {J, "", "", Efeito::Confere, "", {}, 0, todos,
             [](ui::Form& f) -> std::string {
                 if (Controle(f, "GrpVencimento").Enabled()) return "the due dates still on";
                 return Grade(f, "DBGrid1").Source()->DataSet()->Locate("COD_LAN", 99901) ? "" : "the old cheque not listed";
             }},
            // "Baixar" answered No: nothing written.
            {J, "", "", Efeito::Mensagem, "Confirma a Baixa do Cheque?", {}, ui::IDNO,
             Depois(todos, [](ui::Form& f) {
                 // Makes the cheque the current row before "BtnBaixar" is clicked. The account may
                 // have other open cheques, and without this step the question would be asked
                 // about whichever row the search left current.
                 Grade(f, "DBGrid1").Source()->DataSet()->Locate("COD_LAN", 99901);
             }),
             [lista, antes](ui::Form& f) { return lista(f) == "1 " + antes ? "" : "after No: " + lista(f); },
             Clica("BtnBaixar")},
            // Yes: reconciled, off the list, the total less its value.
            {J, "", "", Efeito::Mensagem, "Confirma a Baixa do Cheque?", {}, ui::IDYES,
             Depois(todos, [](ui::Form& f) {
                 Grade(f, "DBGrid1").Source()->DataSet()->Locate("COD_LAN", 99901);
             }),
             [](ui::Form& f) -> std::string {
                 // After "Yes" the cheque must have dropped out of the grid's data. This looks at
                 // the list alone; the flag in the table is read once the rows are done.
                 if (Grade(f, "DBGrid1").Source()->DataSet()->Locate("COD_LAN", 99901)) return "still listed";
                 return "";
             },
             Clica("BtnBaixar")},
        },
        DoMenu("C219"));
    // The proof that "Yes" wrote to the database: the flag was inserted as 1 and must now be 0. It
    // has to come before the delete, which removes the row it reads.
    EXPECT_EQ(Um("SELECT CONCILIADO_LAN FROM LANCAMENTOS_CONTAS_CORRENTE WHERE COD_LAN = 99901"), "0");
    Sql("DELETE FROM LANCAMENTOS_CONTAS_CORRENTE WHERE COD_LAN = 99901");
}

TEST_F(LeituraFinanceiroFiscal, InvoiceCancellation) {
    // The notes need a company that exists, so the lowest code present is taken and not a fixed
    // number. The text is joined into the three inserts below.
    const std::string emp = Um("SELECT MIN(COD_EMP) FROM EMPRESA");
    // Three notes cover the cases of the search: 990001 has a supplier, 990002 has a customer, and
    // 990003 is already cancelled ('S'). The codes 99901 to 99903 are the keys in the table, while
    // the numbers 990001 to 990003 are what the user types; the checks use both.
    Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, COD_FOR, DATA_EMISSAO_NF, DATA_SAIDA_NF, VALOR_TOTAL_NF,"
        " CANCELADA_NF) VALUES (99901, " + emp + ", 990001, 1, '2027-01-01', '2027-01-01', 10, 'N')");
    Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, COD_CLI, DATA_EMISSAO_NF, DATA_SAIDA_NF, VALOR_TOTAL_NF,"
        " CANCELADA_NF) VALUES (99902, " + emp + ", 990002, 1, '2027-01-01', '2027-01-01', 20, 'N')");
    Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, COD_CLI, VALOR_TOTAL_NF, CANCELADA_NF)"
        " VALUES (99903, " + emp + ", 990003, 1, 30, 'S')");
    // The supplier's name is read from the data, so the expected value follows the record with
    // code 1 whatever it is called. The customer's row expects a fixed text, so that one depends
    // on how customer 1 is named in the data.
    const std::string fornecedor = Um("SELECT RAZAO_FOR FROM FORNECEDOR WHERE COD_FOR = 1");
    const char* J = "Cancelamento de Nota Fiscal";
    // Searches as a user would: the number typed into the focused field, then "BtnOK". It is used
    // as a preparation, so a row can start with the note already on the form and make "BtnCancela"
    // its action.
    auto procura = [](std::string numero) {
        return [numero](ui::Form& f) {
            Focus(Controle(f, "EdtNum"));
            Type(numero);
            Controle(f, "BtnOK").Click();
            ProcessEvents();
        };
    };
    // The state expected after a search that finds nothing usable: the cancel button off, so that
    // no note can be cancelled by mistake, and the focus back on the number for another try. An
    // unknown number and a note cancelled before must end the same way.
    auto semCancelar = [](ui::Form& f) -> std::string {
        if (Controle(f, "BtnCancela").Enabled()) return "Cancelar still enabled";
        return ui::testing::NomeDoFoco() == "EdtNum" ? "" : "the focus not on the number";
    };
    RodaTabela(
        {
            {J, "", "", Efeito::Mensagem, "Digite o número da Nota Fiscal", {}, 0, {}, FocoEm("EdtNum"), Clica("BtnOK")},
            // Only digits in the number.
            {J, "EdtNum", "1a2-3", Efeito::Valor, "123", "EdtNum"},
            // None, cancelled already: said, Cancelar off.
            {J, "EdtNum", "999999", Efeito::Mensagem, "Nota Fiscal não encontrada ou cancelada", {}, 0, {}, semCancelar,
             Clica("BtnOK")},
            {J, "EdtNum", "990003", Efeito::Mensagem, "Nota Fiscal não encontrada ou cancelada", {}, 0, {}, semCancelar,
             Clica("BtnOK")},
            // A supplier's note shows the supplier, a customer's the customer.
            {J, "", "", Efeito::Valor, fornecedor, "EdtCli", 0, procura("990001"),
             [](ui::Form& f) { return Controle(f, "BtnCancela").Enabled() ? "" : "Cancelar off"; }},
            {J, "", "", Efeito::Valor, "CONSUMIDOR FINAL", "EdtCli", 0, procura("990002")},
            // No to "Confirma?": nothing changed, the note still shown.
            {J, "", "", Efeito::Mensagem, "Confirma?", {}, ui::IDNO, procura("990002"),
             [this](ui::Form& f) -> std::string {
                 // The table is asked first, then the form: EdtCod must still hold 99902, the key,
                 // although the user searched by the number 990002. The "No" row has to come
                 // before the "Yes" row, because once the note is 'S' the search for 990002 no
                 // longer brings it up.
                 if (Um("SELECT CANCELADA_NF FROM NOTA_FISCAL WHERE COD_NF = 99902") != "N") return "cancelled on No";
                 return Texto(f, "EdtCod") == "99902" ? "" : "the note left the form";
             },
             Clica("BtnCancela")},
            // Yes: cancelled, the form cleared, the focus on the number.
            {J, "", "", Efeito::Mensagem, "Confirma?", {}, ui::IDYES, procura("990002"),
             [this](ui::Form& f) -> std::string {
                 // Three results of "Yes" in order of weight: the flag turned to 'S' in the table,
                 // both the key and the number blank on the form, and the focus ready for the next
                 // number.
                 if (Um("SELECT CANCELADA_NF FROM NOTA_FISCAL WHERE COD_NF = 99902") != "S") return "not cancelled";
                 if (!Texto(f, "EdtCod").empty() || !Texto(f, "EdtNum").empty()) return "the form not cleared";
                 return ui::testing::NomeDoFoco() == "EdtNum" ? "" : "the focus not on the number";
             },
             Clica("BtnCancela")},
        },
        DoMenu("M020"));
    Sql("DELETE FROM NOTA_FISCAL WHERE COD_NF IN (99901, 99902, 99903)");
}

TEST_F(LeituraFinanceiroFiscal, ExitsBookAndSummaryMaps) {
    // A period with nothing in it: the generation still ends with its box.
    auto vazio = [](ui::Form& f) {
        // Both ends are set to 1 January 2001, so the period is a single day. The rows rely on the
        // data having nothing on that day: the run is then short and its result known.
        for (const char* c : {"EdtDataIni", "EdtDataFin"})
            dynamic_cast<ui::DateTimePicker&>(Controle(f, c)).SetDate(platform::sys::EncodeDate(2001, 1, 1));
    };
    const char* D = "Gerar Reg.Saídas Mod.2 Série D";
    RodaTabela(
        {
            {D, "", "", Efeito::Foco, "EdtDataIni"},
            {D, "", "", Efeito::Mensagem, "Processo Concluído", {}, 0, vazio, {}, Clica("BtnGerar")},
        },
        DoMenu("P011"));
    const char* M = "Gerar Livro Saídas Mapa Resumo";
    RodaTabela(
        {
            {M, "", "", Efeito::Foco, "EdtDataIni"},
            {M, "", "", Efeito::Mensagem, "Confirma a geração do Livro de Saída?", {}, ui::IDNO, vazio,
             [this](ui::Form&) {
                 // Searches the messages shown for the one that announces the end. Finding it
                 // after "No" would mean that the generation ran anyway. The comparison minds
                 // capitals: this window writes the text in small letters, the Série D window with
                 // capitals. The "Yes" row, which does raise this box, comes after this one.
                 for (const auto& m : Messages().Shown())
                     if (m.text == "processo concluído") return std::string("generated on No");
                 // An explicit std::string, like the one in the loop above it, because the two
                 // returns of a lambda without a written return type must agree on one type.
                 return std::string();
             },
             Clica("Button1")},
            {M, "", "", Efeito::Mensagem, "processo concluído", {}, ui::IDYES, vazio, {}, Clica("Button1")},
        },
        DoMenu("GerarLivroSaidasMapaResumo1"));
    // The filter and the movement are tested in one row: "1a2" followed by Enter must leave "12"
    // in the number and take the focus to EdtResp. The other two fields turn small letters into
    // capitals as they are typed, so "gerente" is read back as "GERENTE".
    const char* O = "Relatório do Mapa Resumo";
    RodaTabela(
        {
            {O, "", "", Efeito::Foco, "EdtData"},
            {O, "EdtNumero", "1a2{Enter}", Efeito::Foco, "EdtResp", {}, 0, {},
             [](ui::Form& f) { return Texto(f, "EdtNumero") == "12" ? "" : "the number took " + Texto(f, "EdtNumero"); }},
            {O, "EdtFuncao", "gerente", Efeito::Valor, "GERENTE", "EdtFuncao"},
            {O, "EdtResp", "ana", Efeito::Valor, "ANA", "EdtResp"},
            // "&Imprimir" asks first; No prints nothing.
            {O, "", "", Efeito::Mensagem, "Confirma a Impressão?", {}, ui::IDNO, {}, {}, Clica("BtnImp")},
        },
        DoMenu("R133"));
    RodaTabela({{"Relatório do Resumo por Alíquota", "", "", Efeito::Foco, "EdtDataIni", {}, 0, {},
                 [](ui::Form& f) {
                     return dynamic_cast<ui::RadioGroup&>(Controle(f, "Rdg")).ItemIndex() == 0 ? "" : "not on Mapa Resumo";
                 }}},
               DoMenu("R134"));
    RodaTabela({{"Rel.Mapa Resumo", "", "", Efeito::Foco, "EdtDataIni", {}, 0, {},
                 [](ui::Form& f) -> std::string {
                     auto& c = dynamic_cast<ui::ComboBox&>(Controle(f, "ComboCaixa"));
                     // Without registers in the data there is nothing to choose, and the row
                     // passes on the focus alone. The later lines may then read item 0, which
                     // exists.
                     if (c.Items().Count() == 0) return "";
                     if (c.ItemIndex() != 0) return "the first register not chosen";
                     // A register is shown as two characters, a hyphen and something after it.
                     // "01-A" passes: four characters, with the hyphen at index 2. "1-A" fails,
                     // having three. The size is tested first, so index 2 is not read in a shorter
                     // text.
                     const std::string t = c.Items()[0];
                     return t.size() > 3 && t[2] == '-' ? "" : "the register shown as " + t;
                 }}},
               DoMenu("R026"));
}

TEST_F(LeituraFinanceiroFiscal, SintegraFile) {
    const char* J = "Gera Arquivo Sintegra";
    // Takes whole dates, not offsets from today, because the rows need both kinds: today with
    // yesterday for the inverted period, and January 2001 for the inventory. That last row ends
    // its period on 31/01/2001, and the expected message carries that end date, not the start.
    auto datas = [](platform::sys::TDateTime ini, platform::sys::TDateTime fim) {
        return [ini, fim](ui::Form& f) {
            dynamic_cast<ui::DateTimePicker&>(Controle(f, "Edtdataini")).SetDate(ini);
            dynamic_cast<ui::DateTimePicker&>(Controle(f, "Edtdatafin")).SetDate(fim);
        };
    };
    const auto hoje = platform::sys::Date();
    RodaTabela(
        {
            // As shown: the start date focused, all operations, a normal file, every record ticked.
            {J, "", "", Efeito::Foco, "Edtdataini", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 if (Texto(f, "ComboNatureza") != "[3] Totalidade das operações do informantes") return "the nature " + Texto(f, "ComboNatureza");
                 if (Texto(f, "ComboFinalidade") != "[1] Normal") return "the purpose " + Texto(f, "ComboFinalidade");
                 // The names are walked so that the complaint can say which box was found
                 // unticked; the first one ends the check. A name that is not a check box makes
                 // the cast throw. A record added to the window with its own box needs its name
                 // here to be covered.
                 for (const char* c : {"Check50", "Check54", "Check60M", "Check60A", "Check60D", "Check60I", "Check60R",
                                       "Check70", "Check74", "Check75", "Check61", "Check61R", "chkcanc"})
                     if (!dynamic_cast<ui::CheckBox&>(Controle(f, c)).Checked()) return std::string(c) + " unticked";
                 return "";
             }},
            // The end before the start: said, the focus on the end, no file.
            {J, "", "", Efeito::Mensagem, "A data final não pode ser menor que a data inicial", {}, 0,
             datas(hoje, platform::sys::IncDay(hoje, -1)), FocoEm("Edtdatafin"), Clica("BtnOK2")},
            // Record 74 ticked and no inventory on the end date.
            {J, "", "", Efeito::Mensagem,
             "Não existe Inventário Gerando no dia " + platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::EncodeDate(2001, 1, 31)),
             {}, 0, datas(platform::sys::EncodeDate(2001, 1, 1), platform::sys::EncodeDate(2001, 1, 31)), {}, Clica("BtnOK2")},
        },
        DoMenu("P003"));
}

TEST_F(LeituraFinanceiroFiscal, BankPosting) {
    // The posting rows lead through the refusals one by one. The history is asked for first; with
    // "teste" typed there and 5,00 put into EdtValor, what is left out is the account, and the
    // saving itself then fails with its general message. No posting is written by this table.
    const char* J = "Lançamento do Contas Corrente";
    const std::string hoje = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date());
    RodaTabela(
        {
            // Opened for a new posting: both dates today, a debit, the focus on the issue date.
            {J, "", "", Efeito::Foco, "EdtData", {}, 0, {},
             [hoje](ui::Form& f) -> std::string {
                 // The direction and the two dates are the defaults of a new posting. The dates
                 // are compared as text in the form dd/mm/yyyy, the same format used to build
                 // `hoje`.
                 if (Texto(f, "ComboDC") != "DÉBITO") return "the direction " + Texto(f, "ComboDC");
                 if (Texto(f, "EdtData") != hoje || Texto(f, "EdtVencimento") != hoje) return "the dates not today";
                 return "";
             }},
            // An unknown account or document type on leaving: said, the focus kept.
            {J, "EdtCodConta", "999{Tab}", Efeito::Mensagem, "Erro ao buscar a Conta", {}, 0, {}, FocoEm("EdtCodConta")},
            {J, "EdtCodTipoDoc", "999{Tab}", Efeito::Mensagem, "Erro ao buscar o tipo de documento", {}, 0, {},
             FocoEm("EdtCodTipoDoc")},
            // Codes take digits only.
            {J, "EdtCodConta", "1a", Efeito::Valor, "1", "EdtCodConta"},
            // Leaving the amount at zero.
            {J, "EdtValor", "{Tab}", Efeito::Mensagem, "Digite o Valor", {}, 0, {}, FocoEm("EdtValor")},
            // Gravar without a history, then without an account.
            {J, "EdtDocumento", "{F6}", Efeito::Mensagem, "Digite o Histórico", {}, 0, {}, FocoEm("EdtHistorico")},
            {J, "EdtHistorico", "teste{F6}", Efeito::Mensagem, "Erro ao Gravar o Lançamento", {}, 0, Poe("EdtValor", "5,00")},
        },
        DoMenu("M016"));
    const char* L = "Consulta os Lançamentos do Contas Corrente";
    RodaTabela(
        {
            {L, "", "{Esc}", Efeito::Fecha, ""},
            // "CÓDIGO" with no code: said, the focus kept.
            {L, "", "", Efeito::Mensagem, "Digite o Código do Lançamento", {}, 0,
             [](ui::Form& f) { dynamic_cast<ui::ComboBox&>(Controle(f, "ComboCons")).SetItemIndex(0); }, {}, Clica("BtnOk")},
            // "CONTA CORRENTE": the account field, an unknown one refused on leaving.
            {L, "EdtCodConta", "999{Tab}", Efeito::Mensagem, "Conta Corrente não Cadastrada", {}, 0,
             [](ui::Form& f) {
                 // Chooses the second kind as a user would. After the index is set, the OnChange
                 // handler is called by hand so that the form swaps its search fields; without
                 // that reaction EdtCodConta could not be relied on to take the focus. The test
                 // for an empty handler avoids calling one that was not set.
                 Focus(Controle(f, "ComboCons"));
                 auto& c = dynamic_cast<ui::ComboBox&>(Controle(f, "ComboCons"));
                 c.SetItemIndex(1);
                 if (c.OnChange) c.OnChange(c);
                 ProcessEvents();
             }},
            {L, "EdtCodConta", "{F2}", Efeito::Abre, "FrmConsConta", {}, 0,
             [](ui::Form& f) {
                 auto& c = dynamic_cast<ui::ComboBox&>(Controle(f, "ComboCons"));
                 c.SetItemIndex(1);
                 if (c.OnChange) c.OnChange(c);
                 ProcessEvents();
             }},
            // Enter moves on from the search fields.
            {L, "ComboCons", "{Enter}", Efeito::Confere, "", {}, 0, {},
             [](ui::Form&) { return ui::testing::NomeDoFoco() == "ComboCons" ? "Enter stayed on the kind" : ""; }},
            {L, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin", {}, 0,
             [](ui::Form& f) {
                 // Index 2 is the kind that searches by a period, which brings up EdtDataIni and
                 // EdtDataFin. The Enter between them can be tested only with this kind chosen.
                 auto& c = dynamic_cast<ui::ComboBox&>(Controle(f, "ComboCons"));
                 c.SetItemIndex(2);
                 if (c.OnChange) c.OnChange(c);
                 ProcessEvents();
             }},
            {L, "CheckEmp", "{Enter}", Efeito::Foco, "BtnOk"},
            // On the grid Enter still chooses: the posting goes to the form, the lookup closes.
            {L, "DBGrid1", "{Enter}", Efeito::Fecha, "", {}, 0,
             [](ui::Form& f) {
                 // Fills the grid before Enter is pressed on it. The period from 2000 to 2099 with
                 // every company ticked takes in whatever postings the data holds, and at least
                 // one is needed for Enter to have a row to choose. The search has to finish
                 // before the focus goes to the grid, hence the events processed at the end.
                 auto& c = dynamic_cast<ui::ComboBox&>(Controle(f, "ComboCons"));
                 c.SetItemIndex(2);
                 if (c.OnChange) c.OnChange(c);
                 dynamic_cast<ui::DateTimePicker&>(Controle(f, "EdtDataIni")).SetDate(platform::sys::EncodeDate(2000, 1, 1));
                 dynamic_cast<ui::DateTimePicker&>(Controle(f, "EdtDataFin")).SetDate(platform::sys::EncodeDate(2099, 1, 1));
                 dynamic_cast<ui::CheckBox&>(Controle(f, "CheckEmp")).SetChecked(true);
                 Controle(f, "BtnOk").Click();
                 ProcessEvents();
             }},
        },
        DeOutra(DoMenu("M016"), Teclas("{F7}{F2}")));
}

// Every window whose keys say Enter moves on: from where the window puts the
// focus, Enter takes it to another control and leaves the window open.
TEST_F(LeituraFinanceiroFiscal, EnterMovesOnFromTheFirstField) {
    // These are menu items, and the same text serves as the window's name in the row. A window
    // belongs here when Enter leaves its first field without conditions. Those that refuse an
    // empty code are tested on their own after the loop.
    const char* itens[] = {"M006", "M007", "C208", "C209", "C224", "ContasaReceberCarto1", "C230", "R127", "M031",
                           "M038", "R005", "R106", "R123", "R107", "R108", "R117",
                           "R109", "R110", "R129", "M037", "M010", "R301", "menuLancamento", "M022", "M004",
                           "R2", "M020", "R133"};
    // Where the window puts the focus when it shows, as the keys the table presses assume.
    const std::pair<const char*, const char*> focos[] = {{"R301", "EdtDataIni"}, {"R2", "chkNF"}};
    for (const char* item : itens) {
        std::string foco;
        for (const auto& [i, c] : focos)
            if (std::string(i) == item) foco = c;
        // Holds the control that Enter must leave. For "R2" it starts as "chkNF". For "M006" it
        // starts empty and the preparation fills it with the focus found at opening, before the
        // key is pressed. It is shared because the preparation writes it and the check reads it
        // later.
        auto antes = std::make_shared<std::string>(foco);
        RodaTabela({{item, foco, "{Enter}", Efeito::Confere, "", {}, 0,
                     [antes](ui::Form&) { if (antes->empty()) *antes = ui::testing::NomeDoFoco(); },
                     [antes](ui::Form& f) -> std::string {
                         // The order of the tests gives the right complaint: a window closed by
                         // Enter has no focus worth reading, and an empty name means that there
                         // was none to begin with. Only then does a comparison with the starting
                         // control say something about Enter.
                         if (!f.Showing()) return "closed by Enter";
                         if (antes->empty()) return "no focus at opening";
                         return ui::testing::NomeDoFoco() == *antes ? "Enter stayed on " + *antes : "";
                     }}},
                   DoMenu(item));
    }
    // The payment cancellation opens on its kind of search, not on the empty list.
    RodaTabela({{"Cancelamento de Pagamento", "", "", Efeito::Foco, "ComboCons"},
                {"Cancelamento de Pagamento", "", "{Enter}{Enter}", Efeito::Foco, "EdtDataFin"}},
               DoMenu("M007"));
    // Where an empty code keeps the focus by its own rule.
    RodaTabela({{"Cancelamento de Baixa [Vale]", "", "{Enter}", Efeito::Foco, "EdtCodVale"}}, DoMenu("M039"));
    // This window cannot be in the list above: Enter on the empty code raises a message and keeps
    // the focus, which the loop would report as Enter having stayed. The refusal and the kept
    // focus are the expected result here.
    RodaTabela({{"Relatório Convenio", "", "{Enter}", Efeito::Mensagem, "Digite o código do convênio", {}, 0, {},
                 FocoEm("EdtCodCon")}},
               DoMenu("R105"));
}

// The accounting entry of a receivable, to its end: posted by a standard posting until it balances, then it closes.
TEST_F(LeituraFinanceiroFiscal, AccountingEntryToItsEnd) {
    // With 'S', saving a receivable leads on to the accounting entry, which is the window under
    // test. The switch is turned back to 'N' after the two tables; left on, the other tests that
    // save receivables would meet this window too.
    Sql("UPDATE PARAMETROS SET LANC_CONTABIL = 'S' WHERE COD_EMP = 1");
    const char* J = "Lançamentos Contábeis - Contas a Receber";
    // On for the whole first table and off again before the second. In the second the closing is
    // itself the result being tested, so nothing but the window's own rule may decide it.
    FechaAForca(true);
    // The entry window cannot be opened alone: a receivable has to be filled in and saved with
    // {F6} first. Each opening therefore leaves one more receivable of 10,00 for customer 53,
    // which is why the cleaning at the end goes by customer and amount and not by a single code.
    auto abre = DeOutra(DoMenu("M008"), [](ui::Form& e) {
        Campo(e, "EdtCodCli").SetText("53");
        Campo(e, "EdtCodClassif").SetText("1");
        Campo(e, "EdtCodCob").SetText("1");
        Campo(e, "EdtValor").SetText("10,00");
        Teclas("{F6}")(e);
    });
    // Types standard posting 1 and leaves the field, which fills the accounts and the history.
    // Keys go to the focused control, so rows that start elsewhere put the focus on EdtCodLan
    // first. The row for an empty history runs this and then blanks EdtHistorico, so that the
    // history is the one thing lacking.
    auto padrao = Teclas("1{Tab}");
    RodaTabela(
        {
            // As shown: the focus on the standard posting, the amount the total.
            {J, "", "", Efeito::Foco, "EdtCodLan", {}, 0, {},
             [](ui::Form& f) { return Texto(f, "EdtValor") == Texto(f, "EdtValorTotal") ? "" : "the amount " + Texto(f, "EdtValor"); }},
            {J, "", "", Efeito::Mensagem, "Digite ao menos uma conta", {}, 0, {}, {}, Clica("BtnGravar")},
            // A standard posting fills both accounts and the history.
            {J, "EdtCodLan", "1{Tab}", Efeito::Valor, "VENDA A PRAZO CONFORME DOCUMENTO", "EdtHistorico", 0, {},
             [](ui::Form& f) { return Texto(f, "EdtContaDeb").empty() || Texto(f, "EdtContaCred").empty() ? "an account empty" : ""; }},
            // In the history Enter stays; a to z become capitals, accents as typed.
            {J, "EdtHistorico", "{Enter}", Efeito::Foco, "EdtHistorico"},
            {J, "EdtHistorico", "aé", Efeito::Confere, "", {}, 0, [](ui::Form& f) { Campo(f, "EdtHistorico").SetText(""); },
             [](ui::Form& f) { return Texto(f, "EdtHistorico") == "Aé" ? "" : "the history " + Texto(f, "EdtHistorico"); }},
            {J, "EdtHistorico", "", Efeito::Mensagem, "Digite o Histórico", {}, 0,
             Depois(Depois([](ui::Form& f) { Focus(Controle(f, "EdtCodLan")); }, padrao),
                    [](ui::Form& f) { Campo(f, "EdtHistorico").SetText(""); }),
             {}, Clica("BtnGravar")},
            // A history edited after the standard posting is the one saved.
            {J, "EdtHistorico", "{End} CONF. NF 12", Efeito::Confere, "", {}, 0,
             Depois([](ui::Form& f) { Focus(Controle(f, "EdtCodLan")); }, padrao),
             [this](ui::Form& f) -> std::string {
                 // Reads back the newest entry of this receivable: the highest COD_LAN first, and
                 // one row taken. The code comes from EdtCodigo on the form, since each opening
                 // makes a new receivable. With {End} the caret goes after the filled text, so the
                 // saved history must be that text followed by " CONF. NF 12".
                 const std::string h = Um("SELECT FIRST 1 HISTORICO_LAN FROM LANCAMENTOS_CONTABEIS WHERE COD_CONTAS_RECEBER = " +
                                          Texto(f, "EdtCodigo") + " ORDER BY COD_LAN DESC");
                 return h == "VENDA A PRAZO CONFORME DOCUMENTO CONF. NF 12" ? "" : "saved the history \"" + h + "\"";
             },
             Clica("BtnGravar")},
            // Posted: debit and credit each the total; now it closes with Esc.
            {J, "EdtCodLan", "1{Tab}", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 // The saving is done inside the check, after {Tab} has filled the accounts. With
                 // 10,00 as the total, one posting must bring both the debit and the credit to
                 // 10,00. Equal totals are what let the window close, which the next table relies
                 // on.
                 Controle(f, "BtnGravar").Click();
                 ProcessEvents();
                 if (Texto(f, "EdtTotalDeb") != Texto(f, "EdtValorTotal") || Texto(f, "EdtTotalCred") != Texto(f, "EdtValorTotal"))
                     return "the totals " + Texto(f, "EdtTotalDeb") + " / " + Texto(f, "EdtTotalCred");
                 return ui::testing::NomeDoFoco() == "EdtCodLan" || f.Showing() ? "" : "gone";
             }},
        },
        abre);
    FechaAForca(false);
    // The receivable just saved with its entries balanced: Esc closes the screen.
    RodaTabela(
        {
            {J, "EdtCodLan", "1{Tab}", Efeito::Fecha, "", {}, 0, {}, {},
             [](ui::Form& f) {
                 // The whole sequence is the row's action. "BtnGravar" balances the entry, the
                 // focus goes from the button back to a field, and only then is Esc pressed. Esc
                 // before the saving would meet an entry that does not balance.
                 Controle(f, "BtnGravar").Click();
                 ProcessEvents();
                 Focus(Controle(f, "EdtCodLan"));
                 PressKey(ui::VK_ESCAPE);
                 ProcessEvents();
             }},
        },
        abre);
    Sql("UPDATE PARAMETROS SET LANC_CONTABIL = 'N' WHERE COD_EMP = 1");
    // The entries go first, because they are found through the receivables they belong to. With
    // the receivables deleted first, the subquery would return nothing and the entries would stay
    // behind.
    Sql("DELETE FROM LANCAMENTOS_CONTABEIS WHERE COD_CONTAS_RECEBER IN (SELECT COD_CTR FROM CONTAS_RECEBER WHERE COD_CLI = 53 AND VALOR_CTR = 10)");
    Sql("DELETE FROM CONTAS_RECEBER WHERE COD_CLI = 53 AND VALOR_CTR = 10");
}

// A staff voucher settled and its settlement cancelled, through the two windows, to their ends.
TEST_F(LeituraFinanceiroFiscal, StaffVoucherSettledAndCancelled) {
    // DATA_PAGTO is not given, so the voucher starts open. It passes through both windows below:
    // settled by the "Yes" row of the first and opened again by the second. The two tables
    // therefore cannot change places.
    Sql("INSERT INTO VALES_FUNCIONARIO (COD_VALE, COD_FUN, DATA_VALE, VALOR_VALE, AUTORIZADO_VALE)"
        " VALUES (9901, 63, CURRENT_DATE, 7.5, 'TECLAS')");
    // Gives one word, "aberto", for a voucher without a payment date and the date itself
    // otherwise. The date is cast to text so that COALESCE has two values of one kind. The
    // database is asked again at each call, so a check sees what its own row did.
    auto pago = [this] { return Um("SELECT COALESCE(CAST(DATA_PAGTO AS VARCHAR(10)), 'aberto') FROM VALES_FUNCIONARIO WHERE COD_VALE = 9901"); };
    const char* B = "Vales [Baixa]";
    auto lista = [](ui::Form& f) {
        Focus(Controle(f, "EdtCodFun"));
        Type("63");
        PressKey(ui::VK_TAB);
        Controle(f, "BtnOk").Click();
        ProcessEvents();
    };
    // ToggleRow wants a row number, while the voucher is known by its key, so the data is walked
    // from the first row and counted along. If the voucher is third, linha becomes 2. If it is not
    // listed, linha stays -1 and nothing is ticked; the window would then ask for a selection and
    // the row would fail.
    auto marca = [](ui::Form& f) {
        auto& g = Grade(f, "DBGrid1");
        auto& d = *g.Source()->DataSet();
        int i = 0, linha = -1;
        for (d.First(); !d.Eof(); d.Next(), ++i)
            if (d.FieldByName("COD_VALE").AsInteger() == 9901) linha = i;
        if (linha >= 0) g.ToggleRow(linha);
    };
    RodaTabela(
        {
            {B, "", "", Efeito::Mensagem, "Digite o código do funcionário", {}, 0, {}, FocoEm("EdtCodFun"), Clica("BtnOk")},
            {B, "", "", Efeito::Mensagem, "Selecione o(s) Vale(s)", {}, 0, lista,
             [pago](ui::Form&) { return pago() == "aberto" ? "" : "settled with nothing selected"; }, Clica("BtnBaixar")},
            {B, "", "", Efeito::Mensagem, "Confirma a Baixa do(s) Vale(s)?", {}, ui::IDNO, Depois(lista, marca),
             [pago](ui::Form&) { return pago() == "aberto" ? "" : "settled on No"; }, Clica("BtnBaixar")},
            {B, "", "", Efeito::Mensagem, "Confirma a Baixa do(s) Vale(s)?", {}, ui::IDYES, Depois(lista, marca),
             [pago](ui::Form& f) -> std::string {
                 // Both sides of "Yes": a payment date in the table, and the voucher gone from the
                 // list of open ones without a new search by the test.
                 if (pago() == "aberto") return "not settled";
                 return Grade(f, "DBGrid1").Source()->DataSet()->Locate("COD_VALE", 9901) ? "still listed as open" : "";
             },
             Clica("BtnBaixar")},
        },
        DoMenu("M038"));
    // The lookup will not bring a settled voucher back into the register.
    const char* C = "Cancelamento de Baixa [Vale]";
    RodaTabela(
        {
            {C, "EdtCodVale", "9901{Tab}", Efeito::Valor, "CARLOS ROCHA", "EdtNomeFun"},
            {C, "EdtCodVale", "9901{Tab}", Efeito::Mensagem, "Confirma o cancelamento da baixa do vale?", {}, ui::IDYES, {},
             [pago](ui::Form& f) -> std::string {
                 // The cancellation must take the date out of the table, blank the employee's name
                 // and go back to the code. The next row types the same 9901 and expects it not to
                 // be found, which holds only because this row opened the voucher again.
                 if (pago() != "aberto") return "still settled";
                 if (!Texto(f, "EdtNomeFun").empty()) return "the fields kept";
                 return ui::testing::NomeDoFoco() == "EdtCodVale" ? "" : "the focus not on the code";
             },
             Clica("BtnOk")},
            // Open again: not found here.
            {C, "EdtCodVale", "9901{Tab}", Efeito::Mensagem, "Lançamento não encontrado"},
        },
        DoMenu("M039"));
    Sql("DELETE FROM VALES_FUNCIONARIO WHERE COD_VALE = 9901");
}

TEST_F(LeituraFinanceiroFiscal, BankStatementReconciled) {
    Sql("UPDATE PARAMETROS SET SALDO_CONCILIADO_CC = 'S' WHERE COD_EMP = 1");
    // A credit or debit of 40 alone on 1 March 2001, a day chosen so that the statement can be
    // narrowed to it. CONCILIADO_LAN starts at 1, which here means not yet reconciled: the first
    // double click must bring 0 and the second must bring back 1.
    Sql("INSERT INTO LANCAMENTOS_CONTAS_CORRENTE (COD_LAN, COD_CONTA, DATAEMI_LAN, DATAVENC_LAN, NUM_CHEQUE_LAN, VALOR_LAN,"
        " CONCILIADO_LAN, DC_LAN, HISTORICO_LAN, COD_DOC, COD_EMP) VALUES (99902, 1, DATE '2001-03-01', DATE '2001-03-01',"
        " NULL, 40, 1, 1, 'TECLAS EXTRATO', 1, 1)");
    const char* E = "Extrato Contas Corrente";
    // Loads the account by typing it and leaving the field, then narrows the period to the single
    // day of the inserted posting. That makes it the row the double click lands on, without having
    // to look for it in the grid.
    auto ok = [](ui::Form& f) {
        Focus(Controle(f, "EdtCodConta"));
        Type("1");
        PressKey(ui::VK_TAB);
        dynamic_cast<ui::DateTimePicker&>(Controle(f, "EdtDataIni")).SetDate(platform::sys::EncodeDate(2001, 3, 1));
        dynamic_cast<ui::DateTimePicker&>(Controle(f, "EdtDataFin")).SetDate(platform::sys::EncodeDate(2001, 3, 1));
        Controle(f, "BtnOk").Click();
        ProcessEvents();
    };
    auto conciliado = [this] { return Um("SELECT CONCILIADO_LAN FROM LANCAMENTOS_CONTAS_CORRENTE WHERE COD_LAN = 99902"); };
    RodaTabela(
        {
            // As shown: the account focused, every amount nothing, the status bar's hint.
            {E, "", "", Efeito::Foco, "EdtCodConta", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 // The six labels are read before an account is chosen, so a figure other than
                 // 0,00 would be left from elsewhere. The first one that differs is named in the
                 // complaint together with what it shows.
                 for (const char* c : {"LCreditos", "LDebitos", "LSaldoAnterior", "LSaldoAnteriorConc", "LSaldoAtual", "LSaldoAtualConc"})
                     if (Texto(f, c) != "0,00") return std::string(c) + " shows " + Texto(f, c);
                 return "";
             }},
            {E, "", "", Efeito::Mensagem, "A data final não pode ser menor que a data inicial", {}, 0,
             [](ui::Form& f) {
                 // The account is filled in so that the window gets as far as the dates. The start
                 // date is left as the window set it, and the end goes back to 1 January 2001,
                 // well before it.
                 Campo(f, "EdtCodConta").SetText("1");
                 dynamic_cast<ui::DateTimePicker&>(Controle(f, "EdtDataFin")).SetDate(platform::sys::EncodeDate(2001, 1, 1));
             },
             {}, Clica("BtnOk")},
            // A double click reconciles the posting, another one undoes it; the reconciled balance follows.
            {E, "", "", Efeito::Confere, "", {}, 0, ok,
             [conciliado](ui::Form& f) -> std::string {
                 // The table is checked first and the form second. With the posting reconciled,
                 // nothing in the period is left out of the reconciled balance, so it must show
                 // the same figure as the current one.
                 if (conciliado() != "0") return "not reconciled";
                 return Texto(f, "LSaldoAtualConc") == Texto(f, "LSaldoAtual") ? "" : "the reconciled balance " + Texto(f, "LSaldoAtualConc");
             },
             DuploClique("DBGrid1")},
            {E, "", "", Efeito::Confere, "", {}, 0, ok,
             [conciliado](ui::Form&) { return conciliado() == "1" ? "" : "not undone"; }, DuploClique("DBGrid1")},
        },
        DoMenu("C221"));
    Sql("DELETE FROM LANCAMENTOS_CONTAS_CORRENTE WHERE COD_LAN = 99902");
    Sql("UPDATE PARAMETROS SET SALDO_CONCILIADO_CC = 'N' WHERE COD_EMP = 1");
}

TEST_F(LeituraFinanceiroFiscal, InvoiceReportExport) {
    // Puts both ends on 1 January 2001, a day expected to have no notes. The export is started
    // with {Alt+g} and must answer with the message alone.
    auto vazio = [](ui::Form& f) {
        for (const char* c : {"EdtDataIni", "EdtDataFin"})
            dynamic_cast<ui::DateTimePicker&>(Controle(f, c)).SetDate(platform::sys::EncodeDate(2001, 1, 1));
    };
    RodaTabela(
        {
            {"Relatório das Notas Fiscais", "", "", Efeito::Foco, "EdtDataIni"},
            // "&Gerar TXT de notas e itens" over a period without notes: said, no file.
            {"Relatório das Notas Fiscais", "EdtDataIni", "{Alt+g}", Efeito::Mensagem, "Nehuma nota neste periodo!", {}, 0,
             vazio},
        },
        DoMenu("R143"));
}

TEST_F(LeituraFinanceiroFiscal, ChequeLookupsConsultAndReport) {
    const char* L = "FrmConsCheque";
    // Chooses a kind of search by its index and calls the handler so that the matching field comes
    // up: 0 brings the cheque's code, 1 the customer, 2 the bank. The rows focus that field
    // straight afterwards, so the kind has to be set in the preparation. A new kind in the middle
    // of the list would shift these numbers.
    auto tipo = [](int i) {
        return [i](ui::Form& f) {
            auto& c = dynamic_cast<ui::ComboBox&>(Controle(f, "ComboCons"));
            c.SetItemIndex(i);
            if (c.OnChange) c.OnChange(c);
            ProcessEvents();
        };
    };
    RodaTabela(
        {
            // Enter moves on.
            {L, "ComboCons", "{Enter}", Efeito::Confere, "", {}, 0, {},
             [](ui::Form&) { return ui::testing::NomeDoFoco() == "ComboCons" ? "Enter stayed on the kind" : ""; }},
            // A customer or a bank no one registered: said, the focus back.
            {L, "EdtCodCli", "999{Tab}", Efeito::Mensagem, "Cliente não Cadastrado", {}, 0, tipo(1), FocoEm("EdtCodCli")},
            {L, "EdtCodBanco", "999{Tab}", Efeito::Mensagem, "Banco não Cadastrado", {}, 0, tipo(2), FocoEm("EdtCodBanco")},
            // Nothing found: "&Localizar" off, the totals nothing.
            {L, "EdtCodigo", "999999", Efeito::Valor, "0,00", "LTotal", 0, tipo(0),
             [](ui::Form& f) { return Controle(f, "BtnLocalizar").Enabled() ? "Localizar on with nothing found" : ""; },
             Clica("BtnOk")},
        },
        DeOutra(DoMenu("M003"), Teclas("{F7}{F2}")));
    const char* C = "Consulta de Cheques";
    RodaTabela(
        {
            {C, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin"},
            {C, "", "", Efeito::Mensagem, "A data final não pode ser menor que a data inicial", {}, 0,
             [](ui::Form& f) {
                 // Only the end is moved, to yesterday; the start stays as the window opened it.
                 // This one step is enough to invert the period as long as the window starts from
                 // today.
                 dynamic_cast<ui::DateTimePicker&>(Controle(f, "EdtDataFin")).SetDate(platform::sys::IncDay(platform::sys::Date(), -1));
             },
             FocoEm("EdtDataFin"), Clica("BtnOk")},
        },
        DoMenu("C230"));
    const char* R = "Relatório de Cheques";
    RodaTabela(
        {
            // Every customer ticked on show; unticked, the code takes the focus.
            {R, "CheckCli", "{Space}", Efeito::Foco, "EdtCodCli", {}, 0, {},
             [](ui::Form& f) { return Controle(f, "GrpCliente").Enabled() ? "" : "the customer box off"; }},
            {R, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 // The tick and the group are opposites: while all customers are ticked, the box
                 // for a single customer must be closed. The row before this one takes the tick
                 // off with {Space} and expects the group open and the code focused.
                 if (!dynamic_cast<ui::CheckBox&>(Controle(f, "CheckCli")).Checked()) return "Todos os Clientes unticked";
                 return Controle(f, "GrpCliente").Enabled() ? "the customer box on" : "";
             }},
        },
        DoMenu("R127"));
}

TEST_F(LeituraFinanceiroFiscal, DuplicatesOfASale) {
    const char* J = "Contas a Receber [Duplicata]";
    const std::string venda = Um("SELECT MIN(COD_VEN) FROM VENDAS");
    // Ties the receivables of customer 53 to a sale that exists, so that the window has
    // instalments to load for it. The link and the document number written by the rows are both
    // set back to NULL at the end.
    Sql("UPDATE CONTAS_RECEBER SET COD_VENDA = " + venda + " WHERE COD_CLI = 53");
    auto carregada = [venda](ui::Form& f) {
        Campo(f, "EdtVenda").SetText(venda);
        Controle(f, "BtnOk").Click();
        ProcessEvents();
    };
    // The state after a sale that was not found: none of the four buttons may be used, since they
    // work on instalments and none are loaded. The complaint names the first button found on.
    auto desligados = [](ui::Form& f) -> std::string {
        for (const char* b : {"BtnNumDoc", "BtnImprime", "BtnSelTodas", "BtnAlterar"})
            if (Controle(f, b).Enabled()) return std::string(b) + " on without instalments";
        return "";
    };
    RodaTabela(
        {
            {J, "", "", Efeito::Mensagem, "Digite o código da venda", {}, 0, {}, FocoEm("EdtVenda"), Clica("BtnOk")},
            {J, "EdtVenda", "999999", Efeito::Mensagem, "Venda não encontrada", {}, 0, {}, desligados, Clica("BtnOk")},
            // The document number typed in its panel: written to the instalment, the panel gone, the grid focused.
            {J, "", "", Efeito::Foco, "DBGrid1", {}, 0,
             Depois(Depois(carregada, Teclas("{Alt+n}")), [](ui::Form& f) { Campo(f, "EdtNumDoc").SetText("dup-77"); }),
             [this](ui::Form& f) -> std::string {
                 // The panel must be gone and the number saved. "dup-77" was put in and 'DUP-77'
                 // is searched for, so the count proves the capitals; a count of exactly 1 proves
                 // that the number went to the current instalment and not to the others of the
                 // sale.
                 if (Controle(f, "PnlDocumento").Visible()) return "the panel still shows";
                 return Um("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CLI = 53 AND NUMDOCUMENTO_CTR = 'DUP-77'") == "1"
                            ? "" : "the number not written in capitals on one instalment";
             },
             Clica("BtnOkDoc")},
            // Nothing selected: the duplicates print nothing and say so.
            {J, "", "", Efeito::Mensagem, "Nenhuma parcela selecionada", {}, 0, carregada, {}, Clica("BtnImprime")},
        },
        DoMenu("M037"));
    Sql("UPDATE CONTAS_RECEBER SET COD_VENDA = NULL, NUMDOCUMENTO_CTR = NULL WHERE COD_CLI = 53");
}

TEST_F(LeituraFinanceiroFiscal, PaymentFormsSaleTypesAndAgreements) {
    const char* F = "Cadastro de Formas de Pagamentos";
    RodaTabela(
        {
            // Gravar without a description; an account no one registered on leaving it.
            {F, "", "{F7}{F5}{F6}", Efeito::Mensagem, "Digite o Nome da Conta", {}, 0, {}, FocoEm("EdtDescricao")},
        },
        DoMenu("FormasdePagamentos1"));
    const char* T = "Cadastro de Tipo de Venda";
    RodaTabela(
        {
            // Novo: with a down payment (its percentage open) on the normal price table.
            {T, "", "{F7}{F5}", Efeito::Valor, "SIM", "ComboEntrada", 0, {},
             [](ui::Form& f) -> std::string {
                 // The down payment and its percentage go together: with "SIM" shown in
                 // ComboEntrada, the percentage must be open for typing.
                 if (Texto(f, "ComboTabela") != "NORMAL") return "the price table " + Texto(f, "ComboTabela");
                 return Controle(f, "EdtPercEntrada").Enabled() ? "" : "% Entrada off";
             }},
            {T, "", "{F7}{F5}{F6}", Efeito::Mensagem, "Digite a classificação", {}, 0, {}, FocoEm("EdtCodClassif")},
            {T, "EdtCodClassif", "999{Tab}", Efeito::Mensagem, "Classificação não Cadastrada", {}, 0, {}, FocoEm("EdtCodClassif")},
            {T, "EdtQtdParc", "1a", Efeito::Valor, "1", "EdtQtdParc"},
        },
        DoMenu("C015"));
    // The number of fourteen ones has the right length but not the right check digits. The first
    // twelve digits times the weights 5 4 3 2 9 8 7 6 5 4 3 2 add up to 58; 58 leaves 3 when
    // divided by 11, so the first check digit should be 11 - 3 = 8 and not 1.
    const char* C = "Cadastro de Convênio";
    RodaTabela(
        {
            {C, "", "{F7}{F5}", Efeito::Valor, "SIM", "ComboAtivo"},
            {C, "", "{F7}{F5}{F6}", Efeito::Mensagem, "Digite o Nome do Convênio", {}, 0, {}, FocoEm("EdtNome")},
            {C, "EdtCNPJ", "11111111111111{Tab}", Efeito::Mensagem, "CNPJ Inválido", {}, 0, {}, FocoEm("EdtCNPJ")},
        },
        DoMenu("C003"));
    RodaTabela({{"Cadastro de Classificação de Cliente", "", "{F7}{F5}{F6}", Efeito::Mensagem,
                 "Digite o Nome da Classificação", {}, 0, {}, FocoEm("EdtNome")}},
               DoMenu("C008"));
}

TEST_F(LeituraFinanceiroFiscal, EntriesAndExitsRegisterAsShown) {
    const char* meses[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO", "SETEMBRO",
                           "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
    int ano = 0, mes = 0, dia = 0;
    platform::sys::DecodeDate(platform::sys::Date(), ano, mes, dia);
    // The months run from 1 to 12 and the array from 0, hence the minus one: in March mes is 3 and
    // meses[2] is "MARÇO". The names must match the list of the window letter for letter, accent
    // included.
    const std::string esperado = meses[mes - 1], anoTexto = std::to_string(ano);
    RodaTabela({{"Registro de Entrada e Saída", "", "", Efeito::Valor, esperado, "cbMes", 0, {},
                 [anoTexto](ui::Form& f) -> std::string {
                     if (Texto(f, "cbAno") != anoTexto) return "the year " + Texto(f, "cbAno");
                     auto marcado = [&f](const char* c) { return dynamic_cast<ui::CheckBox&>(Controle(f, c)).Checked(); };
                     // The two kinds of note are ticked on opening and the third box is not. One
                     // complaint covers the three, since the row is about the opening state as a
                     // whole.
                     if (!marcado("chkNF") || !marcado("chkNFCE") || marcado("chkEspelhoNFCE")) return "the kinds as shown";
                     auto& a = dynamic_cast<ui::ComboBox&>(Controle(f, "cbAno"));
                     // The list of years is checked by its two ends only: the first item must be
                     // 2015 and the last, at Count() - 1, must be 2500.
                     return a.Items()[0] == "2015" && a.Items()[a.Items().Count() - 1] == "2500" ? "" : "the years listed";
                 }}},
               DoMenu("R2"));
}

TEST_F(LeituraFinanceiroFiscal, AverageTermReports) {
    const std::string hoje = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date());
    // Two reports with the same opening state share one loop. The period starts as today at both
    // ends, and CheckEmp starts unticked, unlike the windows in this file that open with every
    // company ticked. The second row closes the window with {Esc} from the first date.
    for (const char* item : {"R029", "R030"}) {
        RodaTabela({{item, "", "", Efeito::Confere, "", {}, 0, {},
                     [hoje](ui::Form& f) -> std::string {
                         if (Texto(f, "EdtDataIni") != hoje || Texto(f, "EdtDataFin") != hoje) return "the period not today";
                         return dynamic_cast<ui::CheckBox&>(Controle(f, "CheckEmp")).Checked() ? "every company ticked" : "";
                     }},
                    {item, "EdtDataIni", "{Esc}", Efeito::Fecha, ""}},
                   DoMenu(item));
    }
}

TEST_F(LeituraFinanceiroFiscal, InstalmentAndChargeTypeChanges) {
    const char* J = "Alterar Parcelas";
    const std::string venda = Um("SELECT MIN(COD_VEN) FROM VENDAS");
    Sql("UPDATE CONTAS_RECEBER SET COD_VENDA = " + venda + " WHERE COD_CLI = 53");
    // The steps that lead from the duplicates window to the instalment of this sale. They need the
    // link made by the update above, since the instalment is found through the sale. The rows then
    // spoil one field at a time with Poe and leave the others as loaded, so that each message has
    // a single cause.
    const auto passos = AlteraParcelaDaVenda(venda);
    RodaTabela(
        {
            // From the duplicates the payment date is closed.
            {J, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) { return Controle(f, "EdtPagto").Enabled() ? "Data Pagto open in the duplicates" : ""; }},
            {J, "", "", Efeito::Mensagem, "Digite o valor", {}, 0, Poe("EdtValor", "0,00"), FocoEm("EdtValor"), Clica("BtnOk")},
                        // A blank date is named, not called wrong; the value is asked first.
            {J, "", "", Efeito::Mensagem, "Digite a data de emissão", {}, 0, Poe("EdtEmissao", ""), FocoEm("EdtEmissao"),
             Clica("BtnOk")},
            {J, "", "", Efeito::Mensagem, "Digite a data de vencimento", {}, 0, Poe("EdtVenc", ""), FocoEm("EdtVenc"),
             Clica("BtnOk")},
            {J, "", "", Efeito::Mensagem, "Digite o valor", {}, 0, Depois(Poe("EdtVenc", ""), Poe("EdtValor", "0,00")), {},
             Clica("BtnOk")},
            // A date that is none is still refused as such.
            {J, "", "", Efeito::Mensagem, "Data Inválida", {}, 0, Poe("EdtVenc", "31/02/2027"), {}, Clica("BtnOk")},
        },
        DeOutra(DoMenu("M037"), passos));
    Sql("UPDATE CONTAS_RECEBER SET COD_VENDA = NULL WHERE COD_CLI = 53");
    // LIST joins the charge types of the customer's instalments into one text, so a single
    // comparison notices a change in any of them. It is read before the dialog opens and compared
    // after the refusal.
    const std::string antes = Um("SELECT LIST(COD_COB) FROM CONTAS_RECEBER WHERE COD_CLI = 53");
    // Searches from 2000 to 2099 so that the list has instalments, ticks the first one and opens
    // the dialog for the charge type. Row 0 must exist, so the search has to be finished, with its
    // events processed, before the tick.
    auto consulta = [](ui::Form& f) {
        Campo(f, "EdtDataIni").SetText("01/01/2000");
        Campo(f, "EdtDataFim").SetText("31/12/2099");
        Controle(f, "BtnOk").Click();
        ProcessEvents();
        Grade(f, "DBGridAReceber").ToggleRow(0);
        Controle(f, "BtnTrocaCobranca").Click();
    };
    // "&OK" with no charge type typed: refused, no instalment changed.
    RodaTabela({{"Troca Tipo de Cobrança", "", "", Efeito::Mensagem, "Erro ao trocar o tipo de cobrança", {}, 0, {},
                 [this, antes](ui::Form&) {
                     return Um("SELECT LIST(COD_COB) FROM CONTAS_RECEBER WHERE COD_CLI = 53") == antes ? "" : "a charge type changed";
                 },
                 Clica("BtnOk")}},
               DeOutra(DoMenu("C209"), consulta));
}

// No to the cancellation question changes nothing, yet the dialog closes as after Yes.
TEST_F(LeituraFinanceiroFiscal, ReceiptCancellationAnsweredNo) {
    // Makes receivable 1 look received, with a date and an amount, because the window lists
    // payments that can be cancelled. The last line of the test takes both values off again.
    Sql("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = CURRENT_DATE, VLRPAGO_CTR = 100 WHERE COD_CTR = 1");
    // Index 2 is the search by code. The events are processed after the choice so that the code
    // field is ready before its text is set, and again after the search so that "BtnLocalizar" has
    // a row to act on. That last click opens the dialog under test.
    auto dialogo = DeOutra(DoMenu("M010"), [](ui::Form& l) {
        dynamic_cast<ui::RadioGroup&>(Controle(l, "RdgConsultar")).SetItemIndex(2);
        ProcessEvents();
        Campo(l, "EdtCodigo").SetText("1");
        Controle(l, "BtnOk").Click();
        ProcessEvents();
        Controle(l, "BtnLocalizar").Click();
    });
    RodaTabela({{"Cancelamento de Recebimento", "BtnOk", "{Enter}", Efeito::Fecha, "", {}, ui::IDNO}}, dialogo);
    // The closed dialog does not show which answer was carried out, so the table is asked: a count
    // of 1 means that the payment date is still there and "No" cancelled nothing.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CTR = 1 AND DTPAGTO_CTR IS NOT NULL"), "1");
    Sql("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = NULL, VLRPAGO_CTR = NULL WHERE COD_CTR = 1");
}

TEST_F(LeituraFinanceiroFiscal, CardInstalmentsReceivedToTheEnd) {
    // An account of TIPO 'A', which may be posted to, for the row that gives a cost centre without
    // a bank account. It has to be registered, so that leaving the field passes and the window
    // gets as far as asking for the account.
    Sql("INSERT INTO CENTRO_CUSTO (CODIGO, CONTA, DESCRICAO, TIPO, RECEITA_DESPESA, DEBCRED, OPERACIONAL) "
        "VALUES (9903, '909911', 'TECLAS CARTAO', 'A', 'R', 1, 'O')");
    const char* J = "Contas a Receber Adm.Cartão de Crédito";
    RodaTabela(
        {
            {J, "", "", Efeito::Mensagem, "Digite o código da Administradora", {}, 0, {}, FocoEm("EdtCodAdm"), Clica("BtnOk")},
            {J, "EdtCodAdm", "999{Tab}", Efeito::Mensagem, "Bandeira não cadastrada", {}, 0, {}, FocoEm("EdtCodAdm")},
            {J, "", "", Efeito::Mensagem, "Nenhuma parcela selecionada", {}, 0,
             Depois(Poe("EdtCodAdm", "61"), Clica("BtnOk")), {}, Clica("BtnRec")},
        },
        DoMenu("M024"));
    // Counted before anything is received. The "No" row must leave this number as it is, and the
    // "Yes" row must lower it by exactly one.
    const std::string abertas = Um("SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO WHERE DATA_PAGAMENTO IS NULL");
    const char* R = "FrmCtrAdmRec";
    // The first open instalment of the demo's administrator, "&Baixar".
    auto baixa = [](ui::Form& f) {
        Campo(f, "EdtCodAdm").SetText("61");
        Controle(f, "BtnOk").Click();
        ProcessEvents();
        Grade(f, "DBGrid1").ToggleRow(0);
        Controle(f, "BtnRec").Click();
    };
    auto abre = DeOutra(DoMenu("M024"), baixa);
    RodaTabela(
        {
            // Leaving the addition: the net value follows.
            {R, "EdtAcres", "{Tab}", Efeito::Confere, "", {}, 0, Poe("EdtAcres", "1,00"),
             [](ui::Form& f) {
                 // The addition is 1,00, so the net value must be the gross value plus one: with
                 // 250,00 gross it would be 251,00. The figures are read as numbers, so the
                 // separators on show do not matter, and the net value may follow only when the
                 // field is left.
                 const double b = dynamic_cast<ui::CurrencyEdit&>(Controle(f, "EdtTotalBruto")).Value();
                 const double l = dynamic_cast<ui::CurrencyEdit&>(Controle(f, "EdtTotalLiq")).Value();
                 return l == b + 1 ? std::string() : "the net value " + Texto(f, "EdtTotalLiq");
             }},
            {R, "EdtAcres", "{Enter}", Efeito::Foco, "EdtDesc"},
            // An account without a cost centre, and a cost centre without an account.
            {R, "", "", Efeito::Mensagem, "Digite o Centro de Custo", {}, 0, Poe("EdtCodConta", "1"), FocoEm("EdtCentroCusto"),
             Clica("BtnOK")},
            {R, "EdtCentroCusto", "909911{Tab}", Efeito::Mensagem, "Digite o Código da Conta", {}, 0, {}, FocoEm("EdtCodConta"),
             Clica("BtnOK")},
            // No to "Confirma o Recebimento?": nothing received.
            {R, "", "", Efeito::Mensagem, "Confirma o Recebimento?", {}, ui::IDNO, {},
             [this, abertas](ui::Form&) {
                 return Um("SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO WHERE DATA_PAGAMENTO IS NULL") == abertas ? "" : "received on No";
             },
             Clica("BtnOK")},
        },
        abre);
    // Yes: the instalment received, the form gone, the list loaded again without it.
    RodaTabela({{R, "", "", Efeito::Fecha, "", {}, ui::IDYES, {}, {}, Clica("BtnOK")}},
               DeOutra(DoMenu("M024"), baixa,
                       [this, abertas](ui::Form& f) -> std::string {
                           // This check runs on the list window once the receipt form has closed.
                           // The table must have one open instalment fewer than before. The grid
                           // must have as many rows as there are open instalments, which holds
                           // while they all belong to administrator 61.
                           const std::string agora = Um("SELECT COUNT(*) FROM CONTAS_RECEBER_ADM_CARTAO WHERE DATA_PAGAMENTO IS NULL");
                           if (std::stoi(agora) != std::stoi(abertas) - 1) return "open instalments " + agora;
                           return Grade(f, "DBGrid1").RowCount() == std::stoi(agora) ? "" : "the list not loaded again";
                       }));
    // Opens the received instalment again. It is found by its payment date of today, as the test
    // does not know the code of the one it ticked, and its amounts go back to zero.
    Sql("UPDATE CONTAS_RECEBER_ADM_CARTAO SET DATA_PAGAMENTO = NULL, VALOR_PAGO = 0, ACRESCIMO = 0, DESCONTO = 0 WHERE DATA_PAGAMENTO = CURRENT_DATE");
    Sql("DELETE FROM CENTRO_CUSTO WHERE CODIGO = 9903");
}

TEST_F(LeituraFinanceiroFiscal, EfdIcmsIpiFormAsShown) {
    const std::string hoje = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::Date());
    const char* J = "Sped Fiscal";
    // Joins the lines of the list into one text, each ended by a line break. The waiting state is
    // then a single comparison: one line and nothing before or after it. On failure the complaint
    // can show the whole list.
    auto lista = [](ui::Form& f) {
        auto& l = dynamic_cast<ui::ListBox&>(Controle(f, "ListaErro"));
        std::string t;
        for (int i = 0; i < l.Items().Count(); ++i) t += l.Items()[i] + "\n";
        return t;
    };
    RodaTabela(
        {
            // Today in both dates, the list waiting, the inventory dates blank and "Incluir Estoques Zerados" hidden.
            {J, "", "", Efeito::Confere, "", {}, 0, {},
             [hoje, lista](ui::Form& f) -> std::string {
                 if (Texto(f, "Data_INI") != hoje || Texto(f, "Data_Fim") != hoje) return "the period not today";
                 if (lista(f) != "Aguardando Geração\n") return "the list:\n" + lista(f);
                 // A masked date field that is blank still shows its mask, so the separators and
                 // underscores are turned into spaces before looking for anything else.
                 // "__/__/____" becomes blanks and passes; "01/__/____" still has 01 and fails,
                 // with the text as shown in the complaint.
                 for (const char* c : {"data_ini_inv", "data_fim_inv"}) {
                     std::string t = Texto(f, c);
                     for (char& ch : t)
                         if (ch == '/' || ch == '_') ch = ' ';
                     if (t.find_first_not_of(' ') != std::string::npos) return std::string(c) + " shows " + Texto(f, c);
                 }
                 return Controle(f, "chkZerados").Visible() ? "Incluir Estoques Zerados shown" : "";
             }},
            // "Gerar Inventário" ticked shows it, unticked hides it again.
            {J, "chkInventario", "{Space}", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) { return Controle(f, "chkZerados").Visible() ? "" : "Incluir Estoques Zerados hidden"; }},
            {J, "chkInventario", "{Space}{Space}", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) { return Controle(f, "chkZerados").Visible() ? "Incluir Estoques Zerados still shown" : ""; }},
        },
        DoBotao("BotaoSped"));
}

// The fiscal period reports as shown: the start date focused, the choices their Parts name.
TEST_F(LeituraFinanceiroFiscal, FiscalReportsAsShown) {
    // One line per report, so a report is added by writing its menu item and what it shows on
    // opening. The two other fields say what to compare, and each has a value that means there is
    // nothing to compare.
    struct Caso {
        const char* item;
        int rdg;                // the radio group's item on show (-1: none)
        const char* origem;     // ComboOrigem's text ("" = none)
    } casos[] = {
        {"R024", 0, ""}, {"R025", 0, ""}, {"R015", -1, ""}, {"R132", 1, "VENDAS CHECKOUT"}, {"R145", 1, ""},
        {"R142", -1, ""}, {"R144", -1, ""}, {"ApuracaoPisCofins1", -1, ""}, {"C229", -1, ""},
    };
    // The case is captured by value in the check, so the closure has its own copy and does not
    // hold a reference to the loop's variable.
    for (const auto& c : casos)
        RodaTabela({{c.item, "", "", Efeito::Foco, "EdtDataIni", {}, 0, {},
                     [c](ui::Form& f) -> std::string {
                         // The group is looked up only when an index is expected; with -1 the test
                         // stops before Controle is called, so a window without "Rdg" can be in
                         // the list.
                         if (c.rdg >= 0 && dynamic_cast<ui::RadioGroup&>(Controle(f, "Rdg")).ItemIndex() != c.rdg)
                             return "the radio group on another item";
                         // The first character tells an empty text from a filled one: "" skips the
                         // comparison, while "VENDAS CHECKOUT" is compared with the list on the
                         // form.
                         if (*c.origem && Texto(f, "ComboOrigem") != c.origem) return "the origin " + Texto(f, "ComboOrigem");
                         return "";
                     }}},
                   DoMenu(c.item));
}

TEST_F(LeituraFinanceiroFiscal, ReceivableLaunchLookup) {
    const char* L = "Cancelamento de Recebimento";
    RodaTabela(
        {
            // Opened with no kind chosen and its action off until a search finds rows.
            {L, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 // -1 is the index of a group with nothing chosen. The user has to pick a kind
                 // first, and the action stays off because there is no row for it to work on yet.
                 if (dynamic_cast<ui::RadioGroup&>(Controle(f, "RdgConsultar")).ItemIndex() != -1) return "a kind chosen at opening";
                 return Controle(f, "BtnLocalizar").Enabled() ? "the action on before a search" : "";
             }},
            // "CÓDIGO" with no code: said, nothing searched.
            {L, "", "", Efeito::Mensagem, "Digite o Código do Lançamento", {}, 0,
             [](ui::Form& f) {
                 // Index 2 searches by code and index 3, in the row after it, by customer.
                 // Choosing the kind is what opens the matching field, so it is done and its
                 // events processed before the button or the keys need that field.
                 dynamic_cast<ui::RadioGroup&>(Controle(f, "RdgConsultar")).SetItemIndex(2);
                 ProcessEvents();
             },
             FocoEm("EdtCodigo"), Clica("BtnOk")},
            // A customer no one registered.
            {L, "EdtCodCli", "999{Tab}", Efeito::Mensagem, "Cliente não Cadastrado", {}, 0,
             [](ui::Form& f) {
                 dynamic_cast<ui::RadioGroup&>(Controle(f, "RdgConsultar")).SetItemIndex(3);
                 ProcessEvents();
             },
             FocoEm("EdtCodCli")},
        },
        DoMenu("M010"));
}

TEST_F(LeituraFinanceiroFiscal, PaymentListRefusals) {
    const char* J = "Contas a Pagar - Pagamento";
    // Chooses the kind by its text and not by its index, so the rows do not depend on the order of
    // the list. The choice alone must move the focus to EdtCodFor, and the row that checks this
    // presses nothing else.
    auto fornecedor = [](ui::Form& f) { EscolheTipo(f, "FORNECEDOR"); };
    RodaTabela(
        {
            // As shown: "&Pagar" off, the total nothing, the first date focused.
            {J, "", "", Efeito::Foco, "EdtDataIni", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 // Nothing has been searched yet, so there is nothing to pay: the button is off
                 // and the total is 0,00.
                 if (Controle(f, "BtnPagar").Enabled()) return "Pagar on";
                 return Texto(f, "LTotal") == "0,00" ? "" : "the total " + Texto(f, "LTotal");
             }},
            {J, "", "", Efeito::Mensagem, "A data final não pode ser menor que a data incial", {}, 0,
             [](ui::Form& f) {
                 dynamic_cast<ui::DateTimePicker&>(Controle(f, "EdtDataFin")).SetDate(platform::sys::IncDay(platform::sys::Date(), -1));
             },
             {}, Clica("BtnOk")},
            // By supplier: the code focused; none typed is refused.
            {J, "", "", Efeito::Foco, "EdtCodFor", {}, 0, fornecedor},
            {J, "", "", Efeito::Mensagem, "Digite o código do fornecedor", {}, 0, fornecedor, {}, Clica("BtnOk")},
            {J, "EdtCodFor", "999{Tab}", Efeito::Mensagem, "Fornecedor não Cadastrado", {}, 0, fornecedor, FocoEm("EdtCodFor")},
        },
        DoMenu("M006"));
}

TEST_F(LeituraFinanceiroFiscal, ChequeRegisterRefusals) {
    // A customer whose credit is by the account only.
    Sql("INSERT INTO CLIENTE (COD_CLI, FJ_CLI, NOME_CLI, TIPO_CREDITO_CLI) VALUES (9901, 'F', 'TECLAS SO CONTA', 'CC')");
    // The deposit group is closed on a new cheque, and a field inside a disabled group cannot take
    // the focus. The row for the unknown account therefore enables the group itself before typing
    // 999 into it.
    const char* J = "Lançamento de Cheques";
    RodaTabela(
        {
            // New: the deposit group closed, the customer focused.
            {J, "", "", Efeito::Foco, "EdtCodCliente", {}, 0, {},
             [](ui::Form& f) { return Controle(f, "GroupDeposito").Enabled() ? "the deposit group open" : ""; }},
            {J, "EdtCodCliente", "9901{Tab}", Efeito::Mensagem, "Cliente não tem como tipo de crédito CHEQUE/TODOS"},
            {J, "EdtCodConta", "999{Tab}", Efeito::Mensagem, "Conta não Cadastrada", {}, 0,
             [](ui::Form& f) { Controle(f, "GroupDeposito").SetEnabled(true); }, FocoEm("EdtCodConta")},
            // Gravar with nothing typed: nothing written, its one message.
            {J, "", "{F6}", Efeito::Mensagem, "Erro ao Gravar o Cheque"},
        },
        DoMenu("M003"));
    Sql("DELETE FROM CLIENTE WHERE COD_CLI = 9901");
}

TEST_F(LeituraFinanceiroFiscal, PayablesOfAPurchaseEntryProposed) {
    const char* J = "Lançamento Contas a Pagar";
    // Taken once and used both for the proposal and for the expected due date, so the two sides
    // start from the same day.
    const auto emissao = platform::sys::Date();
    // This window is opened by a call with a filled proposal and not from a menu, so Por wraps
    // that call as the table's opener. The code of the entry is left at 0 and the supplier is 1.
    // The due date is the issue date plus 30 days, and the amount given as "100" must be shown as
    // "100,00".
    auto abre = Por([emissao] {
        purchases::PropostaContasPagar p;
        p.codEnt = 0;
        p.codFor = 1;
        p.fornecedor = "CEREALISTA SÃO JORGE LTDA";
        p.numero = "123";
        p.emissao = p.entrada = emissao;
        p.vencimento = platform::sys::IncDay(p.emissao, 30);
        p.valor = platform::sys::Currency::FromString("100");
        purchases::AbreLancamentoContasPagar(p);
    });
    const std::string venc = platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::IncDay(emissao, 30));
    RodaTabela(
        {
            // An entry without payables: the first one proposed, the focus on its issue date.
            {J, "", "", Efeito::Foco, "EdtEmissao", {}, 0, {},
             [venc](ui::Form& f) -> std::string {
                 // The proposal must arrive field by field: sequence 1 for the first payable, the
                 // amount with two decimals, the due date 30 days on and the document number. The
                 // box for a pending duplicate has no field in the proposal; the window ticks it
                 // itself.
                 if (Texto(f, "EdtSequencia") != "1") return "the sequence " + Texto(f, "EdtSequencia");
                 if (Texto(f, "EdtValor") != "100,00") return "the amount " + Texto(f, "EdtValor");
                 if (Texto(f, "EdtVencimento") != venc) return "the due date " + Texto(f, "EdtVencimento");
                 if (Texto(f, "EdtNumDoc") != "123") return "the document " + Texto(f, "EdtNumDoc");
                 return dynamic_cast<ui::CheckBox&>(Controle(f, "CheckPendente")).Checked() ? "" : "Duplicata Pendente unticked";
             }},
            {J, "EdtCodClassif", "999{Tab}", Efeito::Mensagem, "Classificação não Cadastrada", {}, 0, {}, FocoEm("EdtCodClassif")},
            {J, "", "", Efeito::Mensagem, "Digite a data de vencimento", {}, 0, Poe("EdtVencimento", ""), FocoEm("EdtVencimento"),
             Clica("BtnGravar")},
            {J, "", "", Efeito::Mensagem, "Digite o Valor", {}, 0, Poe("EdtValor", "0,00"), FocoEm("EdtValor"), Clica("BtnGravar")},
        },
        abre);
}

TEST_F(LeituraFinanceiroFiscal, CardLookupReportAndDuplicates) {
    // The same step as in the cheque lookup, with this window's own order: 0 searches by period, 2
    // by code and 3 by card brand. The rows rely on these positions.
    auto tipo = [](int i) {
        return [i](ui::Form& f) {
            auto& c = dynamic_cast<ui::ComboBox&>(Controle(f, "ComboCons"));
            c.SetItemIndex(i);
            if (c.OnChange) c.OnChange(c);
            ProcessEvents();
        };
    };
    const char* L = "FrmConsCTRAdm";
    RodaTabela(
        {
            // "BANDEIRA" with an administrator no one registered: its own text, the focus back.
            {L, "EdtCod", "999{Tab}", Efeito::Mensagem, "Banceira não cadastrada", {}, 0, tipo(3), FocoEm("EdtCod")},
            {L, "", "", Efeito::Mensagem, "Digite o Código do Lançamento", {}, 0, tipo(2), FocoEm("EdtCons"), Clica("BtnOk")},
            {L, "", "", Efeito::Mensagem, "A data final não pode ser menor que a data inicial", {}, 0,
             Depois(tipo(0), [](ui::Form& f) {
                 dynamic_cast<ui::DateTimePicker&>(Controle(f, "EdtDataFin")).SetDate(platform::sys::IncDay(platform::sys::Date(), -1));
             }),
             {}, Clica("BtnOk")},
        },
        DeOutra(DoMenu("M023"), Teclas("{F7}{F2}")));
    // The administrators' consult: none typed, none registered.
    const char* A = "C224";
    RodaTabela(
        {
            {A, "", "", Efeito::Mensagem, "Digite o código da Administradora", {}, 0, {}, {}, Clica("BtnOk")},
            {A, "EdtCodAdm", "999{Tab}", Efeito::Mensagem, "Bandeira não cadastrada", {}, 0, {}, FocoEm("EdtCodAdm")},
        },
        DoMenu("C224"));
    RodaTabela({{"Relatório Contas a Receber [Cartão]", "", "{Alt+v}", Efeito::Mensagem, "Digite o código da administradora",
                 {}, 0, {}, FocoEm("EdtCodAdm")}},
               DoMenu("ContasaReceberCarto1"));
    const char* D = "Duplicata1";
    RodaTabela(
        {
            {D, "", "", Efeito::Mensagem, "Digite o código da venda", {}, 0, {}, FocoEm("EdtCodVenda"), Clica("BtnConfirma")},
            {D, "EdtCodVenda", "999999", Efeito::Mensagem, "Venda não encontrada", {}, 0, {}, FocoEm("EdtCodVenda"),
             Clica("BtnConfirma")},
        },
        DoMenu("Duplicata1"));
}

TEST_F(LeituraFinanceiroFiscal, AgreementReceiptAsShown) {
    const char* J = "Recebimento de Convênio";
    RodaTabela(
        {
            // As shown: paid in cash, every company, the agreement focused.
            {J, "", "", Efeito::Foco, "EdtCodCon", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 if (Texto(f, "CmbTipoRec") != "DINHEIRO") return "the kind " + Texto(f, "CmbTipoRec");
                 if (!dynamic_cast<ui::CheckBox&>(Controle(f, "CheckEmp")).Checked()) return "Todas as Empresas unticked";
                 // A total not yet worked out may be shown as zero or as nothing at all, and both
                 // are accepted. Any other text would be an amount without a search behind it.
                 return Texto(f, "EdtTotal") == "0,00" || Texto(f, "EdtTotal").empty() ? "" : "the total " + Texto(f, "EdtTotal");
             }},
            {J, "", "", Efeito::Mensagem, "Digite o Código do Convênio", {}, 0, {}, FocoEm("EdtCodCon"), Clica("BtnOk")},
            {J, "EdtCodCon", "999{Tab}", Efeito::Mensagem, "Convênio não Cadastrado", {}, 0, {}, FocoEm("EdtCodCon")},
            {J, "EdtCodCli", "999{Tab}", Efeito::Mensagem, "Cliente não Cadastrado", {}, 0, {}, FocoEm("EdtCodCli")},
        },
        DoMenu("M017"));
}

TEST_F(LeituraFinanceiroFiscal, HandEntryDateAndReturnRefusals) {
    // Kept so that the setting can be put back as it was. The test needs returns switched on, or
    // the row for a return above the value would have no field to work with.
    const std::string devolucao = Um("SELECT HABILITAR_DEVOLUCAO FROM PARAMETROS WHERE COD_EMP = 1");
    Sql("UPDATE PARAMETROS SET HABILITAR_DEVOLUCAO = 'S' WHERE COD_EMP = 1");  // returns kept
    const char* J = "Lançamento de Contas a Receber";
    // A form that would be saved as it stands, so that the one value each row spoils is the only
    // reason for a refusal. The dates are one day apart, 02/01/2027 against 01/01/2027, and the
    // return of 10,01 is one cent above the 10,00, so both rows sit right at the edge of their
    // rule.
    auto preenchido = [](ui::Form& f) {
        Campo(f, "EdtCodCli").SetText("53");
        Campo(f, "EdtCodClassif").SetText("1");
        Campo(f, "EdtCodCob").SetText("1");
        Campo(f, "EdtValor").SetText("10,00");
    };
    const std::string antes = Um("SELECT COUNT(*) FROM CONTAS_RECEBER");
    // Counts the whole table, so a receivable saved under another customer or amount would be
    // noticed as well. The number is captured by value, as the closure is copied into both rows.
    auto nadaGravado = [this, antes](ui::Form&) {
        return Um("SELECT COUNT(*) FROM CONTAS_RECEBER") == antes ? "" : "a receivable saved";
    };
    RodaTabela(
        {
            // Due before the issue: refused, nothing written; the same day passes the check.
            {J, "", "{F6}", Efeito::Mensagem, "O vencimento não pode ser menor que a data de emissão", {}, 0,
             Depois(preenchido, Depois(Poe("EdtEmissao", "02/01/2027"), Poe("EdtVenc", "01/01/2027"))), nadaGravado},
            // A return above the value.
            {J, "", "{F6}", Efeito::Mensagem, "O valor da devolução não pode ser maior que o valor da parcela", {}, 0,
             Depois(preenchido, Poe("EdtDevolucao", "10,01")), nadaGravado},
        },
        DoMenu("M008"));
    // Um gives "<null>" as text for an empty column. It has to go back as the bare word NULL; in
    // quotes it would be stored as a string. Any other value is quoted as usual.
    Sql("UPDATE PARAMETROS SET HABILITAR_DEVOLUCAO = " + (devolucao == "<null>" ? std::string("NULL") : "'" + devolucao + "'") +
        " WHERE COD_EMP = 1");
    Sql("DELETE FROM CONTAS_RECEBER WHERE COD_CLI = 53 AND VALOR_CTR = 10");
}

TEST_F(LeituraFinanceiroFiscal, CardBrandsOfAnAdministrator) {
    const char* J = "Cadastro Administradoras de Cartão";
    // Brings an administrator onto the form. The choice of "REDE" is set up before {F2} opens the
    // lookup, because the lookup has to be answered while it is open. The steps run in the order
    // written, and each row adds its own step after them.
    auto mostrada = Depois(Teclas("{F7}"), Depois(EscolheNaConsulta("REDE"), Teclas("{F2}")));
    auto tipo = [](int i) {
        return [i](ui::Form& f) {
            auto& c = dynamic_cast<ui::ComboBox&>(Controle(f, "ComboTipoCartao"));
            c.SetItemIndex(i);
            if (c.OnChange) c.OnChange(c);
            ProcessEvents();
        };
    };
    // Checks the fee and the days as pairs, in both directions: a field that should be open and is
    // closed is as wrong as the reverse. The three rows give it credit alone, debit alone and
    // both, for the kinds 0, 1 and 2.
    auto abertos = [](bool credito, bool debito) {
        return [credito, debito](ui::Form& f) -> std::string {
            if (Controle(f, "EdtTaxaCredito").Enabled() != credito || Controle(f, "EdtDiasCredito").Enabled() != credito)
                return "the credit fee and days open or closed wrongly";
            if (Controle(f, "EdtTaxaDebito").Enabled() != debito || Controle(f, "EdtDiasDebito").Enabled() != debito)
                return "the debit fee and days open or closed wrongly";
            return "";
        };
    };
    RodaTabela(
        {
            // The kind of card opens only its own fee and days; both open both.
            {J, "", "", Efeito::Confere, "", {}, 0, Depois(mostrada, tipo(0)), abertos(true, false)},
            {J, "", "", Efeito::Confere, "", {}, 0, Depois(mostrada, tipo(1)), abertos(false, true)},
            {J, "", "", Efeito::Confere, "", {}, 0, Depois(mostrada, tipo(2)), abertos(true, true)},
            // A brand saved with no administrator shown.
            {J, "", "", Efeito::Mensagem, "Selecione uma Administradora", {}, 0,
             Depois(mostrada, [](ui::Form& f) {
                 // The administrator's code is blanked after one has been shown, and a brand name
                 // is filled in, so that the lack of an administrator is the only thing left to
                 // refuse.
                 Campo(f, "codigo").SetText("");
                 Campo(f, "EdtNomeBandeira").SetText("TECLAS");
             }),
             {}, Clica("BtnGrava")},
        },
        DoMenu("C026"));
}

TEST_F(LeituraFinanceiroFiscal, PayableClassificationLookup) {
    const char* L = "FrmConsClassifContasPagar";
    // The filter depends on the kind, so the kind is chosen before the keys are pressed. From
    // "a1.2b" the letters are dropped and "1.2" stays, the point being part of a classification
    // code.
    auto codigo = [](ui::Form& f) { EscolheTipo(f, "Código"); };
    RodaTabela(
        {
            // With the kind "Código" the text takes digits and "." only.
            {L, "EdtCons", "a1.2b", Efeito::Valor, "1.2", "EdtCons", 0, codigo},
            {L, "ComboCons", "{Enter}", Efeito::Foco, "EdtCons"},
        },
        DeOutra(DoMenu("C036"), Teclas("{F7}{F2}")));
}

}  // namespace
}  // namespace backoffice::testing
