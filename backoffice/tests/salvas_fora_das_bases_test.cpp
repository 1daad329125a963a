// The windows that save outside the register and master/detail bases, on
// the running back office: a date it cannot read, an amount it cannot read
// or a code its own lookup does not know, pasted and left by the mouse, is
// refused at the save with the shared field check's message and its focus;
// nothing is written (every table's rows counted, the written tables' rows
// compared, before and after).
#include "backoffice/tests/estacao_teclas.h"

#include <backoffice/finance/receber_form.h>
#include <backoffice/sales/os_mma.h>
#include <backoffice/sales/os_mma_form.h>
#include <common/data_digitada.h>
#include <common/master_detail_form.h>
#include <backoffice/stock/prices/price_forms.h>
#include <db/testing/contagens.h>
#include <platform/db/lookup.h>
#include <platform/sys/datetime.h>
#include <platform/ui/edits.h>
#include <platform/ui/stdctrls.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
namespace f = backoffice::finance;
using ui::testing::AbreJanela;
using ui::testing::ControleDe;

// What a table holds, row by row, as text.
std::string Conteudo(platform::db::Database& banco, const std::string& tabela) {
    // Each field is followed by "|" and each row by a line break, so a row holding 7, NULL and "A"
    // reads "7|<null>|A|". Writing NULL as "<null>" keeps it apart from an empty string, so a save
    // that swaps one for the other still shows as a change. Ordering by the first column keeps two
    // readings of an unchanged table comparable.
    std::string t;
    // The table name is joined into the statement as it stands, so it has to be a plain name, as
    // the literals in the cases below are.
    for (const auto& r : platform::db::QueryRows(banco, "SELECT * FROM " + tabela + " ORDER BY 1")) {
        for (std::size_t i = 0; i < r.Size(); ++i) t += (r.At(i).IsNull() ? "<null>" : r.At(i).AsString()) + "|";
        t += "\n";
    }
    return t;
}

// Runs the refusal cases of the tests below. A test builds openers, functions that bring a window
// to the state in which it would save, and lists them in Caso rows with one wrong value each;
// Varre then opens, spoils, saves and checks. Openers nest: DeOutra gives the case the window that
// its steps open from another one, while Preparada keeps the same window and adds steps to it.
class SalvasForaDasBases : public EstacaoTeclas {
protected:
    using Controle_ = std::function<ui::Control*(ui::Form&)>;
    // A control by its name, or by the window's own member (windows that name none).
    static Controle_ Nome(std::string n) {
        // The name is captured by value because the function outlives this call: the lookup runs
        // only when Varre has the window open. A null result is reported there as a missing
        // control.
        return [n](ui::Form& j) { return ControleDe(j, n); };
    }
    // Filled by position in the tests, so the order of the members matters. Its functions run when
    // Varre reaches the case and not when the list is built, which lets several cases share one
    // opener and still get a window opened anew.
    struct Caso {
        std::string nome;                        // the window and the field, as a failure names them
        AbreJanela abre;                         // the window as its opener opens it
        Controle_ campo;                         // the field given the wrong value
        std::string valor;                       // pasted, then the field left by the mouse
        Controle_ fora;                          // the control the mouse goes to
        std::function<void(ui::Form&)> salva;    // the save, as a click
        std::string recusa;                      // the refusal's message
        std::vector<std::string> tabelas;        // the tables the save writes
    };

    // For each case: open the window, record the database, put the wrong value in, leave the
    // field, save, then check the message, the focus and the data. The baseline is read inside the
    // opener's callback, after its preparing steps, so records those steps save are part of the
    // "before" and do not count as written by the save under test.
    void Varre(const std::vector<Caso>& casos) {
        auto& banco = Dm().IBDatabase();
        for (const auto& c : casos) {
            SCOPED_TRACE(c.nome);
            // The checks live in the callback, so an opener that never calls it would let the case
            // pass with nothing checked. This flag, tested after the opener returns, turns that
            // into a failure.
            bool aberta = false;
            c.abre([&](ui::Form& janela) {
                aberta = true;
                // Becomes null if the save destroys the window. It has to be tested before the
                // window or its controls are touched again, as a save wrongly accepted may close
                // the window.
                QPointer<QWidget> viva(janela.Widget());
                // Ends a transaction left open by the preparing steps, so the baseline is not read
                // inside it.
                if (banco.DefaultTransaction().InTransaction()) banco.DefaultTransaction().Commit();
                // The counts cover inserts and deletes in the whole database but miss an UPDATE,
                // which leaves them equal. The contents read next catch that for the tables named
                // in the case, so a case has to list the tables its save would alter.
                const auto linhas = db::testing::LinhasPorTabela(banco);
                std::map<std::string, std::string> antes;
                for (const auto& t : c.tabelas) antes[t] = Conteudo(banco, t);
                ui::Control* campo = c.campo(janela);
                ui::Control* fora = c.fora(janela);
                if (!campo || !fora) {
                    ADD_FAILURE() << "no such control (" << (campo ? "the one clicked" : "the field") << ")";
                    return;
                }
                // The field takes the focus before its text is set so that moving on really leaves
                // it and its exit handling runs. The text goes in whole, as a paste does, and not
                // key by key.
                Focus(*campo);
                // A control that is no edit is left as it is; the cast gives null and no value is
                // set.
                if (auto* e = dynamic_cast<ui::CustomEdit*>(campo)) e->SetText(c.valor);
                Focus(*fora);  // a click elsewhere: the field's own exit check is not trusted
                // Cleared after the field is left and before the save: the exit check may already
                // have shown the same text, and that message would otherwise pass for the refusal
                // of the save.
                Messages().Clear();
                // Every question of the save answered yes: only the field check may stop it.
                Messages().onUnanswered = [](const ui::MessageRequest& r) {
                    // More than one button marks a question, answered yes; a notice with a single
                    // button gets that button. Answering no could stop the save for a reason other
                    // than the wrong value and hide a missing check.
                    return r.Buttons().size() > 1 ? ui::IDYES : r.DefaultButton();
                };
                c.salva(janela);
                // Lets queued events run, so the focus and the messages are judged once the save
                // has settled.
                ProcessEvents();
                bool disse = false;
                // The whole text must match, but it may come anywhere among the messages shown.
                // The failure text below quotes just the first of them.
                for (const auto& m : Messages().Shown()) disse = disse || m.text == c.recusa;
                EXPECT_TRUE(disse) << "no \"" << c.recusa << "\"; shown: "
                                   << (Messages().Shown().empty() ? "" : Messages().Shown().front().text);
                // The window is tested first: if it is gone, the field went with it and must not
                // be asked for its focus.
                EXPECT_TRUE(viva && campo->Focused()) << "the focus is not back on the wrong field (it is on "
                                                      << ui::testing::NomeDoFoco() << ")";
                // Commits what the save may have left pending, so a write made without its own
                // commit is counted too, and the second reading starts outside the transaction of
                // the first.
                if (banco.DefaultTransaction().InTransaction()) banco.DefaultTransaction().Commit();
                EXPECT_EQ(db::testing::LinhasPorTabela(banco), linhas) << "rows written";
                for (const auto& t : c.tabelas) EXPECT_EQ(Conteudo(banco, t), antes[t]) << t << " changed";
                // Back to default answers before the window is closed, so that a question raised
                // by the closing is not answered yes by the handler above.
                Messages().onUnanswered = [](const ui::MessageRequest& r) { return r.DefaultButton(); };
                // The window normally remains open, since the save was refused. A modal one is
                // ended through its result, which lets its opener return; another is closed
                // directly. One that the save already closed is left alone.
                if (viva && janela.Showing()) {
                    if (janela.Modal()) janela.SetModalResult(ui::mrCancel);
                    else janela.Close();
                }
            });
            EXPECT_TRUE(aberta) << "the window did not open";
            // Lets the closing finish before the next case opens its window.
            ProcessEvents();
        }
    }

    // The window `abre` opens, after the steps that bring it to the state saved.
    static AbreJanela Preparada(AbreJanela abre, std::function<void(ui::Form&)> passos) {
        // Both functions are copied into the opener, which is run later and often more than once.
        // The steps run before the callback, so with nested calls the inner steps come first: the
        // entries book's line opener below fills the record, then saves it, and only then hands
        // the window to Varre.
        return [abre, passos](const std::function<void(ui::Form&)>& naJanela) {
            abre([&](ui::Form& j) {
                passos(j);
                naJanela(j);
            });
        };
    }

    static std::function<void(ui::Form&)> Clica(std::string botao) {
        // The button is looked up at the click, so one that appears during the preparing steps is
        // found as well.
        return [botao](ui::Form& j) { Controle(j, botao).Click(); };
    }
    // The receipt screen on customer 53 with its first instalment selected.
    static void Cliente53(ui::Form& j) {
        // Casting to a reference throws if another window was opened, which stops the case at once
        // instead of going on in the wrong place.
        auto& r = dynamic_cast<f::TFrmContasRecRec&>(j);
        // Clicked only when not yet chosen, so the option ends up checked whichever way the window
        // opens.
        if (!r.RdgCliente->Checked()) r.RdgCliente->Click();
        Focus(*r.EdtCodCli);
        Type("53");
        // Tab leaves the field as an operator would, so its exit handling has run before the
        // following steps use the customer's instalments.
        PressKey(ui::VK_TAB);
        ProcessEvents();
    }
    AbreJanela DaTelaDeRecebimento(std::function<void(ui::Form&)> passos) {
        // The customer is entered first and then the caller's steps run on the same screen; their
        // last click opens the window that the case receives.
        return DeOutra(DoMenu("M009"), [passos](ui::Form& j) {
            Cliente53(j);
            passos(j);
        });
    }
};

TEST_F(SalvasForaDasBases, ReceivablesWindows) {
    // Set before Varre runs the openers, because the return window is reached through a button of
    // the receipt screen that depends on this parameter. It is put back to 'N' at the end of the
    // test.
    Sql("UPDATE PARAMETROS SET HABILITAR_DEVOLUCAO = 'S' WHERE COD_EMP = 1");
    auto recebimento = DaTelaDeRecebimento([](ui::Form& j) {
        auto& r = dynamic_cast<f::TFrmContasRecRec&>(j);
        // The first instalment is marked before the button is clicked, as the settlement window
        // works on the marked rows.
        r.DBGridARec->ToggleRow(0);
        r.BtnRec->Click();
    });
    auto devolucao = DaTelaDeRecebimento([](ui::Form& j) { Controle(j, "BtnDev").Click(); });
    const std::vector<std::string> ctr = {"CONTAS_RECEBER"};
    // The wrong values fail in different ways. "31/02/2027" has the shape of a date but names no
    // real day; "12/__/____" is a mask left half filled; "12,3,4" has two commas, "1.2.3" is no
    // amount either, and "abc" has no digits. Sixteen nines are all digits, so nothing but their
    // size can be refused.
    Varre({
        {"settlement's date", recebimento, Nome("EdtData"), "31/02/2027", Nome("EdtValorRec"), Clica("BtnOk"), "Data Inválida", ctr},
        {"settlement's date, half typed", recebimento, Nome("EdtData"), "12/__/____", Nome("EdtValorRec"), Clica("BtnOk"),
         "Data Inválida", ctr},
        {"settlement's addition", recebimento, Nome("EdtAcres"), "12,3,4", Nome("EdtValorRec"), Clica("BtnOk"),
         "Valor Inválido no campo \"Acréscimo\"", ctr},
        {"settlement's discount", recebimento, Nome("EdtDesc"), "9999999999999999", Nome("EdtValorRec"), Clica("BtnOk"),
         "Valor Inválido no campo \"Desconto\"", ctr},
        {"settlement's amount received", recebimento, Nome("EdtValorRec"), "abc", Nome("EdtData"), Clica("BtnOk"),
         "Valor Inválido no campo \"Valor Recebido\"", ctr},
        {"return's amount", devolucao, Nome("EdtDevolucao"), "1.2.3", Nome("EdtValor"), Clica("BtnOk"),
         "Valor Inválido no campo \"Valor da Devolução\"", ctr},
    });
    Sql("UPDATE PARAMETROS SET HABILITAR_DEVOLUCAO = 'N' WHERE COD_EMP = 1");
}

TEST_F(SalvasForaDasBases, InstalmentAndChargeTypeChanges) {
    // Any existing sale serves; the lowest code is simply one that can be found without knowing
    // the data. Customer 53's instalments are then tied to it, because the instalment window
    // searches by sale.
    const std::string venda = Um("SELECT MIN(COD_VEN) FROM VENDAS");
    Sql("UPDATE CONTAS_RECEBER SET COD_VENDA = " + venda + " WHERE COD_CLI = 53");
    auto parcela = DeOutra(DoMenu("M037"), [venda](ui::Form& d) {
        // The sale's code is typed and confirmed first, and the events are run so the instalments
        // are listed before "BtnAlterar" is clicked.
        Campo(d, "EdtVenda").SetText(venda);
        Controle(d, "BtnOk").Click();
        ProcessEvents();
        Controle(d, "BtnAlterar").Click();
    });
    auto cobranca = DeOutra(DoMenu("C209"), [](ui::Form& c) {
        // A range from 2000 to 2099 keeps the dates from leaving out the receivables wanted, so
        // the grid has a first row to mark.
        Campo(c, "EdtDataIni").SetText("01/01/2000");
        Campo(c, "EdtDataFim").SetText("31/12/2099");
        Controle(c, "BtnOk").Click();
        ProcessEvents();
        Grade(c, "DBGridAReceber").ToggleRow(0);
        Controle(c, "BtnTrocaCobranca").Click();
    });
    const std::vector<std::string> ctr = {"CONTAS_RECEBER"};
    // In the charge type case the mouse goes to the same button that saves. Varre first only
    // focuses it, which leaves the field, then clears the messages and clicks, so a message from
    // the exit and one from the save are still told apart.
    Varre({
        {"instalment's due date", parcela, Nome("EdtVenc"), "31/02/2027", Nome("EdtValor"), Clica("BtnOk"), "Data Inválida", ctr},
        {"instalment's value", parcela, Nome("EdtValor"), "12,3,4", Nome("EdtEmissao"), Clica("BtnOk"),
         "Valor Inválido no campo \"Valor\"", ctr},
        {"charge type not registered", cobranca, Nome("EdtCodCob"), "999", Nome("BtnOk"), Clica("BtnOk"),
         "Tipo de Cobrança não Cadastrado", ctr},
    });
    // Undoes the link on the same rows that the UPDATE at the start of the test set.
    Sql("UPDATE CONTAS_RECEBER SET COD_VENDA = NULL WHERE COD_CLI = 53");
}

TEST_F(SalvasForaDasBases, PayablePayment) {
    auto pagamento = DeOutra(DoMenu("M006"), [](ui::Form& l) {
        // These are date pickers and not text edits, so the period is set as dates. It is wide
        // enough for the dates not to empty the list.
        dynamic_cast<ui::DateTimePicker&>(Controle(l, "EdtDataIni")).SetDate(platform::sys::EncodeDate(2000, 1, 1));
        dynamic_cast<ui::DateTimePicker&>(Controle(l, "EdtDataFin")).SetDate(platform::sys::EncodeDate(2099, 12, 31));
        Controle(l, "BtnOk").Click();
        ProcessEvents();
        // Marks the first payable listed; the payment window opened by the next click is for the
        // marked row.
        Grade(l, "DBGrid1").ToggleRow(0);
        Controle(l, "BtnPagar").Click();
    });
    const std::vector<std::string> ctp = {"CONTAS_PAGAR"};
    // All three cases leave for the cheque field, which none of them tests, so its own value plays
    // no part in the refusal.
    Varre({
        {"payment's discount", pagamento, Nome("EdtDesc"), "9999999999999999", Nome("EdtCheque"), Clica("BtnOk"),
         "Valor Inválido no campo \"Desconto\"", ctp},
        {"payment's addition", pagamento, Nome("EdtAcres"), "abc", Nome("EdtCheque"), Clica("BtnOk"),
         "Valor Inválido no campo \"Acréscimo\"", ctp},
        {"payment's date", pagamento, Nome("EdtPagto"), "31/02/2027", Nome("EdtCheque"), Clica("BtnOk"), "Data Inválida", ctp},
    });
}

TEST_F(SalvasForaDasBases, CardsCashAndAccounting) {
    // The card receipt of the administrator's first open instalment.
    auto cartao = DeOutra(DoMenu("M024"), [](ui::Form& r) {
        // The administrator is entered and the list is filled before its first row is marked; the
        // click on "BtnRec" then opens the receipt.
        Campo(r, "EdtCodAdm").SetText("61");
        Controle(r, "BtnOk").Click();
        ProcessEvents();
        Grade(r, "DBGrid1").ToggleRow(0);
        Controle(r, "BtnRec").Click();
    });
    // The brand panel of administrator 61 shown by its lookup.
    auto bandeira = Preparada(DoMenu("C026"), [this](ui::Form& a) {
        // The administrator is picked through the lookup before the panel is reached, and the
        // brand's name is filled in, so that the fee is the one wrong value left for the save to
        // find.
        Teclas("{F7}")(a);
        EscolheNaConsulta("REDE")(a);
        Teclas("{F2}")(a);
        Campo(a, "EdtNomeBandeira").SetText("TECLAS");
    });
    auto abertura = DeOutra(DoMenu("AbreCaixa1"), [](ui::Form& c) { Controle(c, "BtnAbrir").Click(); });
    auto fluxo = Preparada(DoMenu("LanamentoFluxodecaixa1"), [](ui::Form& l) {
        // Both fields start valid. The case then replaces "10,00" with "12,3,4", so a refusal
        // can't come from an empty motive.
        Campo(l, "EdtMotivo").SetText("TECLAS");
        Campo(l, "EdtValor").SetText("10,00");
    });
    // Switched on before the openers run, since the accounting entry is reached from the
    // receivable only under this setting; switched off again after the cases.
    Sql("UPDATE PARAMETROS SET LANC_CONTABIL = 'S' WHERE COD_EMP = 1");
    auto contabil = DeOutra(DoMenu("M008"), [](ui::Form& e) {
        // A complete receivable for customer 53 of 10,00 is entered, and F6 leads on to the
        // accounting entry, the window the two accounting cases test.
        Campo(e, "EdtCodCli").SetText("53");
        Campo(e, "EdtCodClassif").SetText("1");
        Campo(e, "EdtCodCob").SetText("1");
        Campo(e, "EdtValor").SetText("10,00");
        Teclas("{F6}")(e);
    });
    FechaAForca(true);  // the accounting entry stays open short of its total, by design
    // The standard posting case keeps the entry's amount as the window offers it, so the unknown
    // code "999" is the value refused. The deposit needs no preparing steps, and its opener is the
    // menu item itself.
    Varre({
        {"card receipt's addition", cartao, Nome("EdtAcres"), "12,3,4", Nome("EdtDesc"), Clica("BtnOK"),
         "Valor Inválido no campo \"Acréscimo\"", {"CONTAS_RECEBER_ADM"}},
        {"brand's credit fee", bandeira, Nome("EdtTaxaCredito"), "abc", Nome("EdtNomeBandeira"), Clica("BtnGrava"),
         "Valor Inválido no campo \"Taxa Crédito\"", {"BANDEIRAS_CARTAO"}},
        {"cash opening's amount", abertura, Nome("EdtValor"), "1.2.3", Nome("BtnCancelar"), Clica("BtnOk"),
         "Valor Inválido no campo \"Valor a colocar\"", {"FLUXO_ABRE_FECHA"}},
        {"cash movement's amount", fluxo, Nome("EdtValor"), "12,3,4", Nome("EdtMotivo"), Clica("BtnInserir"),
         "Valor Inválido no campo \"Valor do Movimento\"", {"FLUXO_CAIXA"}},
        {"accounting entry's amount", contabil, Nome("EdtValor"), "abc", Nome("EdtHistorico"), Clica("BtnGravar"),
         "Valor Inválido no campo \"Valor(*)\"", {"LANCAMENTOS_CONTABEIS"}},
        {"accounting entry's standard posting", contabil, Nome("EdtCodLan"), "999", Nome("EdtHistorico"),
         Clica("BtnGravar"), "Lançamento Padrão não Cadastrado", {"LANCAMENTOS_CONTABEIS"}},
        {"deposit's account", DoMenu("M004"), Nome("EdtCodConta"), "999", Nome("BtnOk"), Clica("BtnConf"),
         "Conta não Cadastrada", {"CHEQUE"}},
    });
    Sql("UPDATE PARAMETROS SET LANC_CONTABIL = 'N' WHERE COD_EMP = 1");
    // The accounting opener runs once for each of its two cases, entering its receivable anew, so
    // the clean-up goes by customer and amount instead of by one code.
    Sql("DELETE FROM CONTAS_RECEBER WHERE COD_CLI = 53 AND VALOR_CTR = 10");
}

TEST_F(SalvasForaDasBases, PricesShortcutKeysAndStockAdjustment) {
    namespace pr = backoffice::stock::prices;
    // Utilitários > Alterar Preço/Custo: every product listed, the price of the first.
    auto lista = [](ui::Form& l) {
        // Shared by the openers for the dialog and for the panel: both need the list filled before
        // a row can be chosen.
        auto& a = dynamic_cast<pr::TFrmAlteraPreco&>(l);
        a.BtnOk->Click();
        ProcessEvents();
    };
    auto preco = DeOutra(DoMenu("C018"), [lista](ui::Form& l) {
        lista(l);
        // A double click on the first row opens that product's price dialog, the window the case
        // is given.
        DoubleClickRow(*dynamic_cast<pr::TFrmAlteraPreco&>(l).DBGrid1, 0);
    });
    // Turns a function that picks a member of the price dialog into the kind of control finder a
    // case holds, for controls reached by member and not by name. If another window is open the
    // cast gives null, and Varre reports the missing control instead of crashing.
    auto membro = [](auto pega) {
        return [pega](ui::Form& j) -> ui::Control* {
            auto* d = dynamic_cast<pr::TFrmAltPreco*>(&j);
            return d ? pega(*d) : nullptr;
        };
    };
    // The list's minimum stock panel, on the first product.
    auto minimo = Preparada(DoMenu("C018"), [lista](ui::Form& l) {
        lista(l);
        auto& a = dynamic_cast<pr::TFrmAlteraPreco&>(l);
        // The row is clicked before the key is sent, because the panel works on the list's current
        // product.
        ClickRow(*a.DBGrid1, 0);
        Teclas("{F11}")(l);  // the list's key for it
    });
    // The same adapter as membro for the price list itself, whose panel is part of the list window
    // and not a dialog of its own.
    auto daLista = [](auto pega) {
        return [pega](ui::Form& j) -> ui::Control* {
            auto* a = dynamic_cast<pr::TFrmAlteraPreco*>(&j);
            return a ? pega(*a) : nullptr;
        };
    };
    // Cost and price each serve as the place the mouse goes to when the other is tested, so the
    // field being left holds the wrong value and the one entered keeps the product's own.
    Varre({
        {"price dialog's cost", preco, membro([](pr::TFrmAltPreco& d) { return d.EdtCusto; }), "9999999999999999",
         membro([](pr::TFrmAltPreco& d) { return d.EdtValor; }),
         [](ui::Form& j) { dynamic_cast<pr::TFrmAltPreco&>(j).BtnOK->Click(); },
         "Valor Inválido no campo \"Preço de Custo\"", {"PRODUTO"}},
        {"price dialog's price", preco, membro([](pr::TFrmAltPreco& d) { return d.EdtValor; }), "12,3,4",
         membro([](pr::TFrmAltPreco& d) { return d.EdtCusto; }),
         [](ui::Form& j) { dynamic_cast<pr::TFrmAltPreco&>(j).BtnOK->Click(); },
         "Valor Inválido no campo \"Valor\"", {"PRODUTO"}},
        {"minimum stock", minimo, daLista([](pr::TFrmAlteraPreco& a) { return a.EdtEstMinimo; }), "abc",
         daLista([](pr::TFrmAlteraPreco& a) { return a.BtnCancela; }),
         [](ui::Form& j) { dynamic_cast<pr::TFrmAlteraPreco&>(j).BtnConfirma->Click(); },
         "Valor Inválido no campo \"Estoque Mínimo\"", {"PRODUTO"}},
    });
    // Cadastros > Produto > Grupos de Teclas: a line with a product no one registered.
    Sql("INSERT INTO GRUPO_TECLAS (TECLA, DESCRICAO) VALUES ('Z', 'TECLAS LIVRE')");
    // Searches for "TECLAS", which the description of the group just inserted begins with, then
    // starts a line on it. The line's number is filled in so that the product code is what remains
    // to be refused.
    auto teclas = Preparada(DoMenu("C1031"), [this](ui::Form& t) {
        Teclas("{F7}")(t);
        EscolheNaConsulta("TECLAS")(t);
        Teclas("{F2}")(t);
        Teclas("{F8}")(t);
        Campo(t, "edtNum").SetText("1");
    });
    Varre({
        {"shortcut line's product", teclas, Nome("edtCodPro"), "99999", Nome("edtNum"), Clica("btnGravarTecla"),
         "Produto não Cadastrado", {"GRUPO_TECLAS_DETALHES"}},
    });
    // Controle de Estoque > Acerto de Estoque: a motive no one registered.
    Varre({
        {"adjustment's motive", DoMenu("M012"), Nome("EdtCodMot"), "99", Nome("MemoOBS"), Teclas("{F6}"),
         "Motivo de Acerto não Cadastrado", {"ACERTO_ESTOQUE"}},
    });
}

// A sale's closing and what it opens for the payment: the sale typed in the
// sale entry, closed with the card or the cheque form.
TEST_F(SalvasForaDasBases, SaleClosingAndItsPayment) {
    // The payment forms and settings have to exist before a closing is opened, as the closing
    // offers its fields and forms according to them.
    FormaCadastrada("CARTAO", "CARTÃO");
    FormaCadastrada("CHEQUE", "CHEQUE");
    Configura("CheckDescVenda", "S");  // the closing's discount offered
    Configura("CheckCheque", "S");
    Sql("UPDATE CLIENTE SET TIPO_CREDITO_CLI = 'PC' WHERE COD_CLI = 3");  // a customer who may pay by cheque
    // A closing accepted by mistake would write the sale, its payment forms and its receivables,
    // so all three tables are compared.
    const std::vector<std::string> venda = {"VENDAS", "VENDAS_FORMAS_PAGAMENTO", "CONTAS_RECEBER"};
    auto fechamento = Fechamento("1");
    // The amount editor of the forms' grid on its first row (DINHEIRO).
    auto editor = Preparada(Fechamento("1"), [](ui::Form& f) { Focus(Controle(f, "DBGridFormas")); });
    // One editor serves the rows of the forms' grid, so the refusal names the payment form of the
    // current row: "DINHEIRO" for the first, and not a fixed caption.
    Varre({
        {"closing's discount %", fechamento, Nome("EdtPercentualDesconto"), "abc", Nome("EdtValorDesconto"),
         Clica("BtnOk"), "Valor Inválido no campo \"%\"", venda},
        {"closing's discount R$", fechamento, Nome("EdtValorDesconto"), "12,3,4", Nome("EdtPercentualDesconto"),
         Clica("BtnOk"), "Valor Inválido no campo \"R$\"", venda},
        {"closing's form amount", editor, Nome("EdtValorForma"), "1.2.3", Nome("DBGridParcelasCTR"), Clica("BtnOk"),
         "Valor Inválido no campo \"DINHEIRO\"", venda},
    });
    const std::vector<std::string> cartao = {"CONTAS_RECEBER_ADM_CARTAO"};
    auto dados = Pago("1", "CARTAO");
    // Brand 61 is put in for the value case so that an empty brand can't be what stops the save.
    // The brand case starts from the plain opener, since it sets that field itself.
    auto comBandeira = Preparada(Pago("1", "CARTAO"), Poe("EdtCodBandeira", "61"));
    Varre({
        {"card data's value", comBandeira, Nome("EdtValor"), "abc", Nome("EdtParcelamento"), Clica("BtnOK"),
         "Valor Inválido no campo \"Valor\"", cartao},
        {"card data's brand", dados, Nome("EdtCodBandeira"), "999", Nome("EdtParcelamento"), Clica("BtnOK"),
         "Bandeira não cadastrada", cartao},
    });
    const std::vector<std::string> cheque = {"CHEQUE"};
    // Customer 3 was given the credit type that admits cheques above. The four fields start valid
    // and each case spoils one: the value case, for instance, turns "11,00" into "abc" and leaves
    // the bank and both dates good.
    auto cheques = Preparada(Pago("3", "CHEQUE"), [](ui::Form& c) {
        Campo(c, "cod_ban").SetText("77");
        Campo(c, "EdtDataEmi").SetText("02/01/2027");
        Campo(c, "EdtDataVenc").SetText("02/02/2027");
        Campo(c, "EdtValor").SetText("11,00");
    });
    Varre({
        {"cheque's value", cheques, Nome("EdtValor"), "abc", Nome("EdtEmitente"), Clica("BtnOK"),
         "Valor Inválido no campo \"Valor(*)\"", cheque},
        {"cheque's date", cheques, Nome("EdtDataVenc"), "31/02/2027", Nome("EdtEmitente"), Clica("BtnOK"),
         "Data Inválida", cheque},
        {"cheque's bank", cheques, Nome("cod_ban"), "999", Nome("EdtEmitente"), Clica("BtnOK"), "Banco não Cadastrado",
         cheque},
    });
    // Puts the two settings back to "N", so the tests that follow don't find the discount and
    // cheque options switched on.
    Configura("CheckCheque", "N");
    Configura("CheckDescVenda", "N");
}

// The service order's closing, "Entregar pronto" of a ready order on the order window.
TEST_F(SalvasForaDasBases, ServiceOrderClosing) {
    const auto& s = Dm().sessao;
    // The order is made through the service, on the same database and with the session's own
    // codes, instead of being typed: what is tested here is the closing, not the entry.
    backoffice::sales::OrdemServicoService os(Dm().IBDatabase(),
                                              {s.CodEmp, s.CodUsu, s.CodCaixa, {s.Lavanderia, s.Conserto, s.OsBaixaEstoque}});
    const int cod = os.Abre({1, "CONSUMIDOR FINAL", {}}, {1, "CAIXA", {}});
    // The order gets an item before its status changes, so the closing has something to charge
    // for.
    os.AdicionaItem(cod, {2705, "MAO DE OBRA REVISAO", "UN", platform::sys::Currency::FromString("1"),
                          platform::sys::Currency::FromString("300"), platform::sys::Currency(), true});
    os.MudaStatus(cod, "PRONTO", "");
    auto fechamento = DeOutra(DoBotao("AdvGlowButton4"), [cod](ui::Form& j) {
        auto& w = dynamic_cast<backoffice::sales::TFrmMMA_OS&>(j);
        // The order is found by the code the service returned, because it need not be the first in
        // the list. The outer page and then the inner one are brought up before the button on the
        // closing page is clicked.
        w.Lista().Locate("COD", cod);
        w.PgPrincipal->SetActivePage(w.TabManutencao);
        w.PgManutencao->SetActivePage(w.TabFechamento);
        ProcessEvents();
        w.BtnEntregarPronto->Click();
    });
    // The down payment would lead to receivables and change the order itself, hence both tables.
    Varre({
        {"closing's down payment", fechamento, Nome("EdtEntrada"), "abc", Nome("EdtParcelas"), Clica("BtnFinalizar"),
         "Valor Inválido no campo \"Valor da entrada\"", {"CONTAS_RECEBER", "MMA_ORDEM_SERVICO"}},
    });
}

// The fiscal books' records and lines, and the summary map with its totalisers.
TEST_F(SalvasForaDasBases, BooksAndSummaryMap) {
    // The entries book: a new record's model no one registered; a line's CFOP no one registered.
    auto entradas = Preparada(DoMenu("M035"), [this](ui::Form& l) {
        Teclas("{F7}{F5}")(l);
        // Date and number are valid, so the model given by the case is the wrong value. The same
        // opener is the base of the line opener further down.
        Campo(l, "EdtData").SetText("02/01/2027");
        Campo(l, "EdtNumNF").SetText("123");
    });
    const std::vector<std::string> livroE = {"REGISTRO_LIVRO_ENTRADAS", "ITENS_REGISTRO_LIVRO_ENTRADAS"};
    auto saidas = Preparada(DoMenu("M036"), [this](ui::Form& l) {
        Teclas("{F7}{F5}")(l);
        Campo(l, "EdtData").SetText("02/01/2027");
    });
    // These windows are saved with a key and not a button, which the case's save function allows:
    // it is anything that takes the window.
    Varre({
        {"entries book's model", entradas, Nome("EdtCodModelo"), "99", Nome("EdtNumNF"), Teclas("{F6}"),
         "Modelo de Nota Fiscal não Cadastrado", livroE},
        {"exits book's model", saidas, Nome("EdtCodModelo"), "99", Nome("EdtNFInicial"), Teclas("{F6}"),
         "Modelo de Nota Fiscal não Cadastrado", {"REGISTRO_LIVRO_SAIDAS"}},
    });
    // A line of a record saved: its CFOP no one registered.
    auto linhaEntradas = Preparada(entradas, [this](ui::Form& l) {
        // Cleared so that the loop below sees just the messages of this record's saving. Any
        // message there means the record was not stored, and a line can't be tested without its
        // record; the failure says so instead of blaming the line.
        Messages().Clear();
        Campo(l, "EdtCodModelo").SetText("55");
        Campo(l, "EdtCNPJ").SetText("12345678000195");
        Teclas("{F6}")(l);
        for (const auto& m : Messages().Shown()) ADD_FAILURE() << "the record not saved: " << m.text;
        // A valid amount for the line, needed by the CFOP case; the value case overwrites it with
        // "abc".
        Campo(l, "EdtValorContabil").SetText("10,00");
    });
    auto linhaSaidas = Preparada(saidas, [this](ui::Form& l) {
        Messages().Clear();
        // The exits book takes a range of invoice numbers where the entries book takes one; 1 to 1
        // is a range of a single invoice.
        Campo(l, "EdtNFInicial").SetText("1");
        Campo(l, "EdtNFFinal").SetText("1");
        Campo(l, "EdtCodModelo").SetText("55");
        Campo(l, "EdtCNPJ").SetText("12345678000195");
        Teclas("{F6}")(l);
        for (const auto& m : Messages().Shown()) ADD_FAILURE() << "the record not saved: " << m.text;
        Campo(l, "EdtValorContabil").SetText("10,00");
    });
    // The save of a line is the grid button of the master/detail base, reached through the base
    // class so that one function serves both books.
    auto gravaLinha = [](ui::Form& l) { dynamic_cast<common::TFrmMestreDetalhe&>(l).BtnGrava->Click(); };
    // The record was saved while the window was being prepared, before Varre read its baseline, so
    // the record's own row doesn't count as written; a new line or a change to the record would.
    Varre({
        {"entries book line's CFOP", linhaEntradas, Nome("EdtCFOP"), "1999", Nome("EdtValorContabil"), gravaLinha,
         "CFOP não Cadastrado", livroE},
        {"entries book line's value", linhaEntradas, Nome("EdtValorContabil"), "abc", Nome("EdtCFOP"), gravaLinha,
         "Valor Inválido no campo \"Valor Contábil\"", livroE},
        {"exits book line's CFOP", linhaSaidas, Nome("EdtCFOP"), "5999", Nome("EdtValorContabil"), gravaLinha,
         "CFOP não Cadastrado", {"REGISTRO_LIVRO_SAIDAS", "ITENS_REGISTRO_LIVRO_SAIDAS"}},
    });
    // The summary map: a new map's register and grand total; a saved map's totaliser group.
    auto mapa = Preparada(DoMenu("M021"), [](ui::Form& m) {
        Controle(m, "BtnIncluir").Click();
        ProcessEvents();
        // The fields set here are valid, with the range running from 1 to 10. The initial grand
        // total is not set, as the case that tests it supplies its own value.
        Campo(m, "EdtDataMov").SetText("02/01/2027");
        Campo(m, "EdtCheck").SetText("1");
        Campo(m, "EdtCOOIni").SetText("1");
        Campo(m, "EdtCOOFin").SetText("10");
        Campo(m, "EdtCRZ").SetText("1");
        Campo(m, "EdtCRO").SetText("1");
        Campo(m, "EdtCancel").SetText("0");
        Campo(m, "EdtDataEmissao").SetText("02/01/2027");
    });
    const std::vector<std::string> mapas = {"MAPA_RESUMO", "ITENS_MAPA_RESUMO"};
    // Adds to the opener above: the map is saved first because totalisers belong to a stored map,
    // then the totaliser's value is filled so the group is the wrong one.
    auto salvo = Preparada(mapa, [](ui::Form& m) {
        Controle(m, "BtnGravar").Click();
        ProcessEvents();
        Campo(m, "EdtValor").SetText("10,00");
    });
    Varre({
        {"map's grand total", mapa, Nome("EdtGTIni"), "abc", Nome("EdtCRZ"), Clica("BtnGravar"),
         "Valor Inválido no campo \"GT Inicial\"", mapas},
        {"map's register", mapa, Nome("EdtCheck"), "99", Nome("EdtCRZ"), Clica("BtnGravar"), "Caixa não cadastrado", mapas},
        {"map totaliser's group", salvo, Nome("EdtGrupo"), "999", Nome("EdtValor"), Clica("BtnGravaTot"),
         "Grupo não Cadastrado", mapas},
        {"map totaliser's value", salvo, Nome("EdtValor"), "1.2.3", Nome("EdtGrupo"), Clica("BtnGravaTot"),
         "Valor Inválido no campo \"Valor\"", mapas},
    });
}

// The price formation the price list opens for a company that forms its prices.
TEST_F(SalvasForaDasBases, PriceFormation) {
    namespace pr = backoffice::stock::prices;
    // A company of another kind than the demo's (0) forms its prices: the sign-in keeps the kind.
    const int tipo = Dm().sessao.TipoEmp;
    // Changed before the list opens: under this kind the double click that opens the price dialog
    // in the earlier test opens the price formation instead.
    Dm().sessao.TipoEmp = 1;
    auto formacao = DeOutra(DoMenu("C018"), [](ui::Form& l) {
        auto& a = dynamic_cast<pr::TFrmAlteraPreco&>(l);
        a.BtnOk->Click();
        ProcessEvents();
        DoubleClickRow(*a.DBGrid1, 0);
    });
    // Answers questions asked while the window is being opened; Varre installs its own handler
    // only just before the save and leaves default answers after each case.
    Messages().onUnanswered = [](const ui::MessageRequest& r) { return r.Buttons().size() > 1 ? ui::IDYES : r.DefaultButton(); };
    Varre({
        {"formation's cost", formacao, Nome("EdtCusto"), "9999999999999999", Nome("EdtPrecoVenda"), Clica("BtnGrava"),
         "Valor Inválido no campo \"Custo (R$)\"", {"PRODUTO"}},
        {"formation's margin", formacao, Nome("EdtMargemLucro"), "abc", Nome("EdtPrecoVenda"), Clica("BtnGrava"),
         "Valor Inválido no campo \"M.Lucro(%)\"", {"PRODUTO"}},
        {"formation's sale price", formacao, Nome("EdtPrecoVenda"), "12,3,4", Nome("EdtCusto"), Clica("BtnGrava"),
         "Valor Inválido no campo \"Pr.Venda\"", {"PRODUTO"}},
    });
    // The session is shared with the fixture, so the kind is put back for whatever runs after the
    // cases.
    Dm().sessao.TipoEmp = tipo;
}

// A CFOP's taxations, "Tributações" of a code altered in the CFOP register.
TEST_F(SalvasForaDasBases, CfopTaxations) {
    auto registro = Preparada(DoMenu("C024"), [this](ui::Form& c) {
        // Registered before the keys are sent, because the search dialog is modal: once it is up,
        // the key press doesn't return until the dialog ends, and this function is what ends it.
        OnNextModal([](ui::Form& m) {
            auto& tipo = dynamic_cast<ui::ComboBox&>(Controle(m, "ComboCons"));
            // The entry is found by its text, so the search doesn't depend on the order of the
            // list.
            for (int i = 0; i < tipo.Items().Count(); ++i)
                if (tipo.Items()[i] == "Código") tipo.SetItemIndex(i);
            Campo(m, "EdtCons").SetText("1102");
            Controle(m, "BtnOK").Click();
            ProcessEvents();
            Controle(m, "BtnLocalizar").Click();
            ProcessEvents();
            // If neither button ended the dialog it is cancelled here; otherwise its modal loop
            // would keep the test waiting. A result already given is left untouched.
            if (m.Showing() && m.ModalResult() == ui::mrNone) m.SetModalResult(ui::mrCancel);
        });
        Teclas("{F7}{F2}{F8}")(c);
    });
    // Two layers: the register is first brought to the altered code, then the button opens the
    // taxations window that the cases test.
    auto tributacoes = DeOutra(registro, Clica("BtnTributacoes"));
    const std::vector<std::string> trib = {"CFOP_TRIBUTACOES"};
    Varre({
        {"taxations' IPI", tributacoes, Nome("EdtIPI"), "12,3,4", Nome("EdtRedu"), Clica("BtnSalvar"),
         "Valor Inválido no campo \"IPI\"", trib},
        {"taxations' ICMS reduction", tributacoes, Nome("EdtRedu"), "abc", Nome("EdtIPI"), Clica("BtnSalvar"),
         "Valor Inválido no campo \"Redução ICMS\"", trib},
        {"taxations' PIS", tributacoes, Nome("EdtPIS"), "9999999999999999", Nome("EdtCOFINS"), Clica("BtnSalvar"),
         "Valor Inválido no campo \"PIS\"", trib},
        {"taxations' ICMS group", tributacoes, Nome("edtCodICMS"), "999", Nome("EdtIPI"), Clica("BtnSalvar"),
         "Grupo não Encontrado", trib},
    });
}

// The settings window's rates and limits, saved with OK.
TEST_F(SalvasForaDasBases, Settings) {
    auto pagina = [this](const std::string& campo) {
        // A field on a hidden page can't take the focus, and the refusal has to bring the focus
        // back to it, so the page holding the tested field is shown first.
        return Preparada(DoMenu("B005"), [campo](ui::Form& s) { common::MostraPaginasDe(&Controle(s, campo)); });
    };
    const std::vector<std::string> parametros = {"PARAMETROS"};
    Varre({
        {"settings' interest", pagina("EdtJuros"), Nome("EdtJuros"), "abc", Nome("EdtCarencia"), Clica("btnOK"),
         "Valor Inválido no campo \"Juros por Atraso (%)\"", parametros},
        {"settings' maximum discount", pagina("EdtDescMaximo"), Nome("EdtDescMaximo"), "12,3,4", Nome("EdtValorMaximo"),
         Clica("btnOK"), "Valor Inválido no campo \"Desconto Máximo nas Vendas(%)\"", parametros},
        {"settings' PIS rate", pagina("EdtAliqPis"), Nome("EdtAliqPis"), "9999999999999999", Nome("EdtAliqCofins"),
         Clica("btnOK"), "Valor Inválido no campo \"Pis (%) Saidas\"", parametros},
    });
}

// A promotion for the products marked in the product consult ("Promoção").
TEST_F(SalvasForaDasBases, PromotionOfMarkedProducts) {
    auto promocao = DeOutra(DoMenu("C107"), [](ui::Form& c) {
        Controle(c, "BtnOk").Click();
        ProcessEvents();
        // The grid must have the focus for the space key to reach it and mark the product; the
        // promotion window is opened for the marked ones.
        Focus(Controle(c, "DBGrid"));
        Teclas("{Space}")(c);  // the current product marked
        Controle(c, "BtnPromocao").Click();
    });
    // The date cases need a valid price, or the save could stop at the empty price and never reach
    // the date. The price case uses the plain opener.
    auto datas = Preparada(promocao, [](ui::Form& p) { Campo(p, "EdtPromocao").SetText("1,00"); });
    const std::vector<std::string> promocoes = {"PROMOCOES", "PRODUTO"};
    Varre({
        {"promotion's price", promocao, Nome("EdtPromocao"), "12,3,4", Nome("EdtInicio"), Clica("BtnOK"),
         "Valor Inválido no campo \"Pr.Promocional\"", promocoes},
        {"promotion's start", datas, Nome("EdtInicio"), "31/02/2027", Nome("EdtPromocao"), Clica("BtnOK"), "Data Inválida",
         promocoes},
        {"promotion's end", datas, Nome("EdtTermino"), "31/02/2027", Nome("EdtPromocao"), Clica("BtnOK"), "Data Inválida",
         promocoes},
    });
}

// The stock recalculation's place and sector, at OK.
TEST_F(SalvasForaDasBases, StockRecalculation) {
    auto com = [this](const char* campo, const char* codigo) {
        // Fills the other code with a registered one, so that of place and sector only the tested
        // field is wrong. The two texts are captured as pointers, which holds because the callers
        // pass literals.
        return Preparada(DoMenu("P001"), [campo, codigo](ui::Form& r) { Campo(r, campo).SetText(codigo); });
    };
    const std::vector<std::string> estoque = {"ESTOQUE", "PRODUTO"};
    // The refusal must come before the recalculation starts, so stock and products are both
    // compared row by row. As in the charge type case, the button is first focused to leave the
    // field and then clicked.
    Varre({
        {"recalculation's place", com("EdtCodSetor", "1"), Nome("EdtCodLocal"), "999", Nome("BtnOK"), Clica("BtnOK"),
         "Local de Estoque não Cadastrado", estoque},
        {"recalculation's sector", com("EdtCodLocal", "1"), Nome("EdtCodSetor"), "999", Nome("BtnOK"), Clica("BtnOK"),
         "Setor de Estoque não Cadastrado", estoque},
    });
}

}  // namespace
}  // namespace backoffice::testing
