// The sale screen's and the checkout's rows read again against the running
// windows: the quick sale's flag and F3's hold on F5, F8 with nothing left to
// pay, a negative payment told once; the item entry's prefixes, packages,
// labels and refusals; the customer window of F11.
#include "pos/tests/forms/teclas_checkout.h"

#include "pos/forms/dav_orcamento.h"
#include "pos/forms/liberacao_forms.h"
#include "pos/forms/mesas.h"
#include "pos/forms/os_ordem_servico.h"
#include "pos/forms/parcelas_forms.h"
#include "pos/forms/pre_venda.h"
#include "pos/forms/seleciona_itens.h"
#include "pos/forms/tef_forms.h"
#include "pos/gerenciador/forms/ped_forms.h"
#include "pos/forms/venda_item_forms.h"

namespace pos {
namespace {

namespace ui = platform::ui;
using testing::Efeito;
using testing::LinhaTecla;

// Fixture for rows on the sale screen and the windows reached from it. Its helpers open the
// screen, sell an item, pay in the checkout grid, or build a LinhaTecla whose `antes` prepares the
// window and whose `confere` returns an empty string on success or the reason for the failure.
// What `antes` learns reaches `confere` through shared pointers captured by value, because a row
// is copied into the table and its callbacks run long after the helper has returned.
class TeclasLeitura4 : public testing::TeclasCheckout {
protected:
    // The menu opener with a step added behind it: once the row's work in the window is over,
    // VoltaAoMenu runs, so the next opening starts from the menu again. The lambda holds `this`,
    // so the opener must not outlive the fixture.
    testing::AbreJanela Vendas() {
        return [this](const std::function<void(ui::Form&)>& naJanela) {
            PeloMenu("M001")(naJanela);
            VoltaAoMenu();
        };
    }
    // Sells through the code field with real keys, so the sale is opened by the same path a
    // cashier uses. It leaves that sale open; a row that calls it needs a cleanup such as Desfaz
    // after it.
    static void Vende(ui::Form& f) {
        Tela(f).EdtCodBarra->SetFocus();
        EXPECT_TRUE(ui::automation::SendKeys("7896006711117{Enter}"));
    }
    // `valor` typed in the grid's first row of payment type `tipo` outside the card client.
    static void Paga(ui::Form& f, const std::string& tipo, const char* valor) {
        // The row is searched by type rather than by a fixed number, so the order of the payment
        // forms may change. A type can be in the grid both with and without the card client, which
        // is why the USA_TEF "S" rows are passed over.
        auto& c = Checkout(f);
        const auto& g = c.Fechamento.Grade;
        const auto linha = std::find_if(g.begin(), g.end(), [&tipo](const checkout::TFormaGrade& r) {
            return r.TIPO == tipo && r.USA_TEF != "S";
        });
        // ASSERT leaves this helper and not the test: after a missing form the caller goes on,
        // with the failure already recorded. It also keeps the end iterator from being turned into
        // a row number below.
        ASSERT_NE(linha, g.end()) << "no form " << tipo;
        // The position in Grade serves as the grid's row number, so a form found third is entered
        // as row 2.
        c.EntraGrade(static_cast<int>(linha - g.begin()));
        EXPECT_TRUE(ui::automation::SendKeys(std::string(valor) + "{Enter}"));
    }
    // `l` with `antes` run before its own set-up.
    static LinhaTecla Com(LinhaTecla l, std::function<void(ui::Form&)> antes) {
        // `proprio` copies the old set-up before the assignment replaces it, so the new lambda
        // does not call itself. The added step runs first and the row's own set-up last, right
        // before the keys; that one may be empty, hence the test before calling it.
        l.antes = [antes, proprio = l.antes](ui::Form& f) {
            antes(f);
            if (proprio) proprio(f);
        };
        return l;
    }
    // A row's set-up: the field `campo` given the text `t`, as typed before the row's keys.
    static std::function<void(ui::Form&)> Texto(const char* campo, const char* t) {
        // Both pointers are kept, not copied into strings, so pass literals. `campo` must name a
        // control that is a ui::Edit, since the cast's result is used at once.
        return [campo, t](ui::Form& f) { dynamic_cast<ui::Edit*>(ui::testing::ControleDe(f, campo))->SetText(t); };
    }
    // The last sale's items as "product x quantity" rows, the cancelled left out.
    std::string Itens() {
        // The cast fixes three decimals, so one unit reads "2701 x 1.000" and two items read "2701
        // x 1.000; 2702 x 6.000"; expected texts must follow that form. A null CANCELADO counts as
        // not cancelled. MAX(COD_VEN) takes the newest sale whether it is still open or not.
        return Um("SELECT LIST(COD_PRO || ' x ' || CAST(QUANT AS NUMERIC(15,3)), '; ') FROM ITENS_VENDA "
                  "WHERE COD_VEN = (SELECT MAX(COD_VEN) FROM VENDAS) AND COALESCE(CANCELADO, 0) = 0");
    }
    // A row whose keys sell: the sale's items checked.
    LinhaTecla Vendido(std::string nome, std::string teclas, std::string itens) {
        // Two things are checked: the focus is back on the code field, ready for the next item,
        // and the database holds the expected items.
        LinhaTecla l{std::move(nome), "EdtCodBarra", std::move(teclas), Efeito::Foco, "EdtCodBarra"};
        l.confere = [this, itens](ui::Form&) {
            // Without the test for an open sale, keys that sold nothing would be judged by the
            // newest sale in the table, which an earlier row may have left there with the very
            // same items.
            const std::string vistos = Venda().CodVenda > 0 ? Itens() : "(no sale)";
            return vistos == itens ? "" : "sold " + vistos;
        };
        return l;
    }
    // A row whose code asks the quantity and price prompt: which of its two fields it shows
    // ("Q", "P", "PQ"); the prompt cancelled.
    LinhaTecla Pede(std::string nome, std::string teclas, std::string campos) {
        // Written by the prompt's handler and read by `confere`, so it has to be shared. `antes`
        // resets it to "(none)"; a prompt that never opens is then reported as such instead of
        // passing on an older value.
        auto visto = std::make_shared<std::string>();
        LinhaTecla l{std::move(nome), "EdtCodBarra", std::move(teclas), Efeito::Confere, ""};
        l.antes = [this, visto](ui::Form&) {
            *visto = "(none)";
            // Queued before the keys go out, because the prompt is modal and would otherwise hold
            // up the row with nobody to answer it. The text is built with P ahead of Q whatever
            // was typed, so the expected value for both fields is "PQ", not "QP".
            OnNextModal([visto](ui::Form& f) {
                auto& p = dynamic_cast<TfrmQuantidadePreco&>(f);
                *visto = std::string(p.pnlValor->Visible() ? "P" : "") + (p.pnlQuantidade->Visible() ? "Q" : "");
                // Cancelling keeps the item from being sold: these rows look at the prompt, not at
                // the sale.
                f.SetModalResult(ui::mrCancel);
            });
        };
        l.confere = [visto, campos](ui::Form&) { return *visto == campos ? "" : "the prompt asked " + *visto; };
        return l;
    }
};

TEST_F(TeclasLeitura4, TelaDeVendas) {
    NoPrograma(
        [&](Programa&) {
            AbreODia();
            // F3 with the quick-sale flag an earlier checkout left set (something was paid, so
            // its quick sale did not run): "Venda Aberta", no checkout.
            LinhaTecla f3Rapida = Dialogo("sale: F3 with the quick-sale flag set", "EdtCodBarra", "{F3}",
                                          "Venda Aberta");
            // The sale is made first and the flag set after it, so the item is entered under
            // normal conditions and only F3 meets the flag. The row's own set-up comes last, as in
            // Com.
            f3Rapida.antes = [proprio = f3Rapida.antes](ui::Form& f) {
                Vende(f);
                Tela(f).Venda_.bVendaRapida = true;
                proprio(f);
            };
            // F5 typed while F3's checkout runs (the screen draws "Aguarde, fechando..." first):
            // no second checkout.
            auto checkouts = std::make_shared<int>(0);
            // The row sends F3 alone; the F5 comes from inside the checkout hook below, which is
            // the moment at which F3 is still being handled.
            LinhaTecla f5EmF3{"sale: F5 while F3's checkout runs", "EdtCodBarra", "{F3}", Efeito::Confere, ""};
            f5EmF3.antes = [checkouts](ui::Form& f) {
                Vende(f);
                *checkouts = 0;
                // The hook stands in for opening the checkout and counts the calls. An F5 that got
                // through would call it again, giving 2. Keys are sent on the first call alone,
                // otherwise a failing screen would nest one checkout inside another without end.
                Tela(f).AbreFechamento = [checkouts] {
                    if (++*checkouts == 1) {
                        EXPECT_TRUE(ui::automation::SendKeys("{F5}"));
                    }
                };
            };
            f5EmF3.confere = [checkouts](ui::Form& f) -> std::string {
                // Taken off before the checks, so that an early return does not leave the hook,
                // with its counter, on the screen for the cleanup.
                Tela(f).AbreFechamento = nullptr;
                if (*checkouts != 1) return std::to_string(*checkouts) + " checkouts opened";
                // PressF3 reads the other way round from its name: true here means F5 is free
                // again after the checkout, false that it is still held.
                return Venda().PressF3 ? "F5 still blocked after F3's checkout" : "";
            };
            // The screen as the menu opens it: free, on the code, the register and the seller on their lines.
            LinhaTecla aberta{"sale: shown free on the code", "", "", Efeito::Foco, "EdtCodBarra"};
            aberta.confere = [](ui::Form& f) -> std::string {
                auto& t = Tela(f);
                // Four captions are joined with "|" and compared in one go, so a failure prints
                // them all together, and the one that differs can be told from the output.
                const std::string r = t.PanelNomeProduto->Caption() + "|" + t.Caixa->Caption() + "|" +
                                      t.Atendido->Caption() + "|" + t.info2->Caption();
                return r == "CAIXA LIVRE|Caixa : 001|Atendido por : \nCAIXA|Cliente : CONSUMIDOR FINAL" ? "" : r;
            };
            // Desfaz runs after each row and clears the sale that Vende opened, so the rows do not
            // build on one another.
            RodaTabela({aberta, f3Rapida, f5EmF3}, Vendas(), Desfaz);
        },
        testing::kEspelhoSemTEF);
}

TEST_F(TeclasLeitura4, Checkout) {
    NoPrograma(
        [&](Programa&) {
            AbreODia();
            // F8 with the default form's proposal standing: nothing is left to pay, no split.
            LinhaTecla f8{"checkout: F8 with nothing left to pay", "", "{F8}", Efeito::Foco, "EdtValorForma"};
            // A default Currency is zero. The focus staying on the grid's amount shows that no
            // split window took over, and this check that there was indeed nothing to split.
            f8.confere = [](ui::Form& f) {
                return Checkout(f).Fechamento.FaltaPagar == Currency() ? "" : "something left to pay";
            };
            // A negative amount in the grid: told once, the old amount kept.
            auto vistos = std::make_shared<std::vector<std::string>>();
            // Number of modal handlers waiting before this row adds its own. The check trims the
            // queue back to it, so handlers queued by others stay in place.
            auto fila = std::make_shared<std::size_t>();
            LinhaTecla negativo{"checkout: a negative amount in the grid", "", "-1{Enter}", Efeito::Foco,
                                "EdtValorForma"};
            negativo.antes = [this, vistos, fila](ui::Form& f) {
                *fila = ModaisNaFila();
                // Handlers for three messages although one is expected: a refusal told twice then
                // lands in the list and fails the comparison, rather than stopping the run on an
                // unanswered window.
                Registra(vistos, 3)(f);
            };
            negativo.confere = [this, vistos, fila](ui::Form& f) -> std::string {
                // With a single message shown, two of the three handlers are still waiting. Left
                // there, they would take the next modal windows, which belong to other rows.
                DescartaModaisAlem(*fila);
                std::string r;
                for (const auto& v : *vistos) r += "[" + v + "] ";
                // The whole list is compared, so no message, a different one and the same one
                // twice all fail, and `r` shows what came up.
                if (*vistos != std::vector<std::string>{"Não é permitido pagamento negativo!"}) return "shown: " + r;
                return Checkout(f).Fechamento.Grade.at(0).VALOR == Currency::FromString("27,90")
                           ? ""
                           : "the old amount not kept";
            };
            // The confirmation's refusals: the grid again, OK enabled, the sale open.
            const auto naGrade = [](LinhaTecla l) {
                // Adds the state after a refusal to a row that already checks its message. The old
                // check is called without a test for empty, so use this on rows that have one, as
                // those from Dialogo do. It runs first: if the message was wrong, that is the more
                // useful thing to report.
                l.confere = [texto = l.confere](ui::Form& f) -> std::string {
                    if (std::string r = texto(f); !r.empty()) return r;
                    if (!Checkout(f).BtnOk->Enabled()) return "OK disabled";
                    if (Venda().CodVenda == 0) return "the sale closed";
                    return ui::testing::NomeDoFoco() == "EdtValorForma" ? "" : "the focus on " + ui::testing::NomeDoFoco();
                };
                return l;
            };
            LinhaTecla semFormas = Dialogo("checkout: F5 with nothing paid", "", "{F5}", "Verifique as formas de pagamento");
            // The checkout proposes the whole amount on the default form, so SemValor has to take
            // it away first; with the proposal standing F5 would find the sale paid.
            semFormas.antes = [proprio = semFormas.antes](ui::Form& f) {
                SemValor(f);
                proprio(f);
            };
            LinhaTecla cartao = Dialogo("checkout: F5 with a card above the amount for the default customer", "",
                                        "{F5}", "Pagamento com cartão não pode exceder valor a ser pago!");
            // SemValor empties the proposal so that the card is the sole payment. With 27,90 to
            // pay, 30 on the card is 2,10 too much, which is what the refusal is about; an amount
            // up to 27,90 would not meet it.
            cartao.antes = [proprio = cartao.antes](ui::Form& f) {
                SemValor(f);
                Paga(f, "CA", "30");
                proprio(f);
            };
            RodaTabela({f8, negativo, naGrade(semFormas), naGrade(cartao)}, Fechamento());
        },
        testing::kEspelhoSemTEF);
}

// The item entry by the code field: the Q and P prefixes, an empty code, a letter
// with no group, a package's barcode with a quantity, a scale label, and the
// refusals of the quantity, the stock and the price.
TEST_F(TeclasLeitura4, EntradaDeItens) {
    NoPrograma(
        [&](Programa&) {
            AbreODia();
            LinhaTecla vazio{"sale: Enter with no code", "EdtCodBarra", "{Enter}", Efeito::Foco, "EdtCodBarra"};
            // CodVenda stays 0 until a sale is opened, so this shows that Enter on an empty field
            // did not start one.
            vazio.confere = [](ui::Form&) { return Venda().CodVenda == 0 ? "" : "a sale opened"; };
            LinhaTecla letra{"sale: a letter with no group is typed", "EdtCodBarra", "x", Efeito::Confere, ""};
            // Either case is accepted, because the row is about the letter being kept in the field
            // and not about how the field writes it.
            letra.confere = [](ui::Form& f) {
                const std::string t = Tela(f).EdtCodBarra->Text();
                return t == "x" || t == "X" ? "" : "the field shows \"" + t + "\"";
            };
            LinhaTecla semValor = Dialogo("sale: a product with no price", "EdtCodBarra", "7896065880014{Enter}",
                                          "Produto sem Valor");
            // The price is zeroed in the database right before the keys, so the rows ahead of this
            // one still see the product with its price.
            semValor.antes = [this, proprio = semValor.antes](ui::Form& f) {
                Sql({"UPDATE PRODUTO SET VALOR_PRO = 0 WHERE COD_PRO = 2704"});
                proprio(f);
            };
            // The price goes back to 2 before anything is judged, so a failing row does not leave
            // the product without one. The value is written out here: if the test data's price for
            // 2704 changes, change this too.
            semValor.confere = [this, proprio = semValor.confere](ui::Form& f) {
                Sql({"UPDATE PRODUTO SET VALOR_PRO = 2 WHERE COD_PRO = 2704"});
                const std::string r = proprio(f);
                return !r.empty() ? r : Tela(f).EdtCodBarra->Text().empty() ? "" : "the item not cleared";
            };
            // The numbers rest on the settings passed at the end. The maximum is 50, so 51 is
            // refused at the quantity itself, while 41 gets past it and fails on the stock. Two
            // packages giving 24 means 12 units in each. The label's 12,34 divided by 39,90 is
            // 0.3093, kept as 0.309. "PQ" asks both fields but "qp" the quantity alone, so the
            // order of the prefixes counts.
            RodaTabela(
                {
                    Pede("sale: Q before the code asks the quantity", "q7896006711117{Enter}", "Q"),
                    Pede("sale: P then Q asks both", "PQ7896006711117{Enter}", "PQ"),
                    Pede("sale: q then p asks the quantity only", "qp7896006711117{Enter}", "Q"),
                    vazio,
                    letra,
                    Vendido("sale: a package's barcode times the quantity", "{F6}2{Enter}17894900011514{Enter}",
                            "2702 x 24.000"),
                    // Price labels, 5-digit codes: 12,34 of the 39,90 cheese, its code 123 filled to 000123.
                    Vendido("sale: a scale label", "2001230012345{Enter}", "2703 x 0.309"),
                    Dialogo("sale: a quantity above the maximum", "EdtCodBarra", "{F6}51{Enter}",
                            "A Quant.digitada ultrapassou a quantidade máxima"),
                    Dialogo("sale: more than the stock", "EdtCodBarra", "{F6}41{Enter}7896006711117{Enter}",
                            "Verifique o estoque do produto"),
                    semValor,
                    {"sale: a weighed product with a typed quantity asks a supervisor", "EdtCodBarra",
                     "{F6}3{Enter}000123{Enter}", Efeito::Abre, "Liberar Peso Balança"},
                },
                Vendas(), Desfaz);
        },
        {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2",
         "UPDATE PARAMETROS SET QUANT_MAXIMA_VENDAS = 50, SAIDAS_ESTOQUE_NEGATIVO = 'N'"});
}

// The DAV panel's Enter (Ctrl+P, Ctrl+O): nothing typed, a password or a number no
// document has, a number that is no number, and a budget sold whole.
TEST_F(TeclasLeitura4, PainelDAV) {
    NoPrograma(
        [&](Programa&) {
            AbreODia();
            // Lowest-numbered open budget, read from the data instead of being fixed here. It is
            // read before the table runs, and the last row expects exactly its two items, so an
            // open budget added with a lower number would break that row.
            const std::string seq =
                Um("SELECT MIN(SEQUENCIA_DAV) FROM ORCAMENTO WHERE STATUS = 0 AND COD_EMP = 1");
            LinhaTecla vazio{"sale: Enter in the DAV panel with nothing", "EdtCodBarra", "{Ctrl+P}{Enter}",
                             Efeito::Foco, "EdtAuxVenda"};
            vazio.confere = [](ui::Form& f) { return Tela(f).PanelAuxVenda->Visible() ? "" : "the panel hidden"; };
            // After a refusal the panel must stay up with the focus in its field, so that the
            // number can be typed again. The message is checked first, then the focus, then the
            // panel, and the first one that fails is reported.
            const auto noPainel = [](LinhaTecla l) {
                l.confere = [texto = l.confere](ui::Form& f) -> std::string {
                    if (std::string r = texto(f); !r.empty()) return r;
                    if (ui::testing::NomeDoFoco() != "EdtAuxVenda") return "the focus on " + ui::testing::NomeDoFoco();
                    return Tela(f).PanelAuxVenda->Visible() ? "" : "the panel hidden";
                };
                return l;
            };
            // The keys are put together at run time, since the budget's number is known only from
            // the query above. Vendido compares the items with those of the budget, quantities
            // included.
            LinhaTecla orcamento = Vendido("sale: a budget's number sells it", "{Ctrl+O}" + seq + "{Enter}",
                                           "2701 x 1.000; 2702 x 6.000");
            // The opposite of the refusals: once the budget is sold the panel has to be gone. The
            // items are checked first, because a panel still shown after a failed sale would
            // merely be a consequence.
            orcamento.confere = [proprio = orcamento.confere](ui::Form& f) -> std::string {
                if (std::string r = proprio(f); !r.empty()) return r;
                return Tela(f).PanelAuxVenda->Visible() ? "the panel still shown" : "";
            };
            RodaTabela(
                {
                    vazio,
                    noPainel(Dialogo("sale: an unknown pre-sale password", "EdtCodBarra", "{Ctrl+P}XYZ{Enter}",
                                     "pré-venda não encontrada")),
                    noPainel(Dialogo("sale: an unknown budget", "EdtCodBarra", "{Ctrl+O}999{Enter}",
                                     "Orçamento não encontrado")),
                    noPainel(Dialogo("sale: a budget number that is no number", "EdtCodBarra", "{Ctrl+O}A1{Enter}",
                                     "'A1' não é um número válido")),
                    orcamento,
                },
                Vendas(), Desfaz);
        },
        testing::kEspelhoSemTEF);
}

// The customer window of the sale screen's F11: the sale type and the customer
// checked as they are left, Enter through to the authorised person's OK, which
// names the customer on the screen; Esc, F2 and Alt+M.
TEST_F(TeclasLeitura4, ClienteDaVenda) {
    NoPrograma(
        [&](Programa&) {
            AbreODia();
            // The screen's customer line once the window closed, for each row.
            auto linhas = std::make_shared<std::vector<std::string>>();
            // The last callback gets the sale screen again after the customer window has closed.
            // The caption is read before Desfaz, which would undo the state being looked at. One
            // entry is added per table row, in table order.
            const auto janela = PelaTecla(Vendas(), "EdtCodBarra", "{F11}", {}, [linhas](ui::Form& f) {
                linhas->push_back(Tela(f).info2->Caption());
                Desfaz(f);
            });
            LinhaTecla semTipo = Dialogo("customer: no sale type", "EdtCodTPV", "{Enter}",
                                         "Digite o código do do Tipo de Venda");
            // The field comes with a sale type already in it, so it is emptied first; Enter alone
            // would otherwise pass.
            semTipo.antes = [proprio = semTipo.antes](ui::Form& f) {
                Texto("EdtCodTPV", "")(f);
                proprio(f);
            };
            LinhaTecla tipoDesconhecido = Dialogo("customer: an unknown sale type", "EdtCodTPV", "{Enter}",
                                                  "Tipo de Venda não Cadastrada");
            tipoDesconhecido.antes = [proprio = tipoDesconhecido.antes](ui::Form& f) {
                Texto("EdtCodTPV", "99")(f);
                proprio(f);
            };
            LinhaTecla bloqueado = Dialogo("customer: a blocked customer", "EdtCodCli", "3{Enter}",
                                           "Cliente Bloqueado,\rou está com o limite zerado\rVerifique com a Gerência");
            // Blocked just for this row. The field is emptied before the keys so that the typed 3
            // is the whole code and does not join what the window had put there.
            bloqueado.antes = [this, proprio = bloqueado.antes](ui::Form& f) {
                Sql({"UPDATE CLIENTE SET BLOQUEADO_CLI = 'S' WHERE COD_CLI = 3"});
                Texto("EdtCodCli", "")(f);
                proprio(f);
            };
            // Unblocked before the check is made, whatever its outcome: the next two rows choose
            // this same customer 3 and need him free.
            bloqueado.confere = [this, proprio = bloqueado.confere](ui::Form& f) {
                Sql({"UPDATE CLIENTE SET BLOQUEADO_CLI = 'N' WHERE COD_CLI = 3"});
                return proprio(f);
            };
            LinhaTecla desconhecido = Dialogo("customer: an unknown customer", "EdtCodCli", "9999{Enter}",
                                              "Cliente não Cadastrado");
            desconhecido.antes = [proprio = desconhecido.antes](ui::Form& f) {
                Texto("EdtCodCli", "")(f);
                proprio(f);
            };
            // Enter must do two things here, bring up the customer's name and move to the
            // authorised person. The focus is the row's effect, the name its extra check.
            LinhaTecla cliente{"customer: Enter in the customer", "EdtCodCli", "3{Enter}", Efeito::Foco,
                               "EdtAutorizado"};
            cliente.antes = Texto("EdtCodCli", "");
            cliente.confere = [](ui::Form& f) {
                const std::string n = dynamic_cast<ui::Edit*>(ui::testing::ControleDe(f, "EdtNomeCli"))->Text();
                return n == "MARIA APARECIDA DOS SANTOS" ? "" : "the name shows " + n;
            };
            // Enter in the authorised person is OK: the screen names the customer.
            LinhaTecla ok{"customer: Enter in the authorised person is OK", "EdtCodCli", "3{Enter}{Enter}",
                          Efeito::Fecha, ""};
            ok.antes = Texto("EdtCodCli", "");
            // Read from the sale and not from the window, which is closed by now. The caption of
            // the sale screen is checked separately, after the table.
            ok.confere = [](ui::Form&) {
                return Venda().CodCliente == 3 ? "" : "the sale's customer " + std::to_string(Venda().CodCliente);
            };
            // The order matters to the checks further down: `ok` is the ninth row, so its caption
            // is entry 8, and Esc has to stay last. A row put in ahead of `ok` moves that index.
            RodaTabela(
                {
                    {"customer: shown on the sale type", "", "", Efeito::Foco, "EdtCodTPV"},
                    {"customer: Enter in the sale type", "EdtCodTPV", "{Enter}", Efeito::Foco, "EdtCodCli"},
                    semTipo,
                    tipoDesconhecido,
                    {"customer: digits only in the customer", "EdtCodCli", "a3b", Efeito::Valor, "3", "EdtCodCli"},
                    desconhecido,
                    bloqueado,
                    cliente,
                    ok,
                    {"customer: F2 in the sale type", "EdtCodTPV", "{F2}", Efeito::Abre, "Tipo de Venda"},
                    {"customer: F2 in the customer", "EdtCodCli", "{F2}", Efeito::Abre, "FrmConsCli"},
                    {"customer: Alt+M", "EdtCodTPV", "{Alt+M}", Efeito::Abre, "FrmMenuFiscal"},
                    {"customer: Esc", "EdtCodTPV", "{Esc}", Efeito::Fecha, ""},
                },
                janela);
            // The credit reached on the sale screen: the next code asks a supervisor with the balance.
            LinhaTecla credito{"sale: the next item past the customer's credit asks a supervisor", "EdtCodBarra",
                               "7896065880014{Enter}", Efeito::Confere, ""};
            auto liberacao = std::make_shared<std::string>();
            // The preparation has three stages in a fixed order: queue the answer to the customer
            // window, send the keys that open it and sell 36 units, and only then queue the answer
            // to the supervisor's window that the row's own code should bring up.
            credito.antes = [this, liberacao](ui::Form& f) {
                // Must be waiting before {F11} is sent. The window is modal, so the rest of that
                // key string, {F6}36 and the code, can reach the sale screen only after this
                // handler has chosen customer 3 and pressed OK.
                OnNextModal([](ui::Form& c) {
                    auto& d = dynamic_cast<fechamento::TFrmDadosCliente&>(c);
                    d.EdtCodCli->SetFocus();
                    EXPECT_TRUE(ui::automation::SendKeys("3{Tab}"));
                    d.BtnOk->Click();
                });
                Tela(f).EdtCodBarra->SetFocus();
                EXPECT_TRUE(ui::automation::SendKeys("{F11}{F6}36{Enter}7896006711117{Enter}"));
                // Emptied after the 36 units are in, so that what the check reads comes from the
                // row's own key press.
                liberacao->clear();
                OnNextModal([liberacao](ui::Form& l) {
                    *liberacao = l.Caption() + " | " + dynamic_cast<fechamento::TFrmSenhaLiberaVenda&>(l).Status->Caption();
                    // The supervisor's window is cancelled, so the sale must stay unreleased and
                    // the item must not go in; the check looks at both sides of that.
                    l.SetModalResult(ui::mrCancel);
                });
            };
            credito.confere = [liberacao](ui::Form& f) -> std::string {
                // Caption and status are compared together, so the row proves that the right
                // window came up and that it showed the customer's balance. An empty text here
                // means that no release was asked.
                if (*liberacao != "Liberar Venda | Saldo do Cliente:   R$ 1.000,00") return "the release " + *liberacao;
                if (!Tela(f).EdtCodBarra->Text().empty()) return "the code kept: " + Tela(f).EdtCodBarra->Text();
                return Venda().VendaLiberada ? "released without a supervisor" : "";
            };
            RodaTabela({credito}, Vendas(), Desfaz);
            // Guards the fixed index on the next line: if rows were skipped the test stops here
            // instead of reading past the end of the vector.
            ASSERT_GT(linhas->size(), 8u);
            EXPECT_EQ((*linhas)[8], "Cliente : MARIA APARECIDA DOS SANTOS") << "the screen after OK";
            // The last entry is still the Esc row's, because the credit row runs through Vendas()
            // and not through `janela`, so it adds nothing to the list. Leaving by Esc has to keep
            // the default customer.
            EXPECT_EQ(linhas->back(), "Cliente : CONSUMIDOR FINAL") << "the screen after Esc";
        },
        testing::kEspelhoSemTEF);
}

// The account's item selection (the tables screen's F3) on a table with two
// cans: F2 to an item's quantity, a quantity above the account's refused, Enter
// on, F3 all, and F6 handing one can of the two to the sale screen.
TEST_F(TeclasLeitura4, SelecaoDeItens) {
    NoPrograma(
        [&](Programa&) {
            AbreODia();
            // Puts two units of 2702 on table 5 before F3 is pressed. The Yes is for the question
            // asked while the table is opened, and is withdrawn right after so that it cannot
            // answer a message belonging to the row.
            const auto comItens = [this](ui::Form& f) {
                auto& m = dynamic_cast<TFrmMesas&>(f);
                m.EdtMesa->SetFocus();
                Messages().Answer(ui::IDYES);
                EXPECT_TRUE(ui::automation::SendKeys("5{Enter}"));
                Messages().ClearAnswers();
                m.EdtCodPro->SetFocus();
                EXPECT_TRUE(ui::automation::SendKeys("2702{Enter}2{Enter}"));
            };
            const auto selecao = PelaTecla(PeloMenu("A1"), "EdtMesa", "{F3}", comItens);
            const auto sel = [](ui::Form& f) -> TfrmSelecionaItens& { return dynamic_cast<TfrmSelecionaItens&>(f); };
            LinhaTecla rotulo{"item selection: the account's quantity", "", "", Efeito::Valor, "x 2,000", "Label0"};
            // The account holds 2, so 3 is one too many.
            LinhaTecla maior = Dialogo("item selection: more than the account holds", "Check0", "{F2}3{Enter}",
                                       "Quantidade Informada Maior que a quantidade real");
            // Beyond the message, the refused 3 must be gone and the account's "2,000" back, with
            // the focus still in the quantity so that it can be corrected.
            maior.confere = [sel, proprio = maior.confere](ui::Form& f) -> std::string {
                if (std::string r = proprio(f); !r.empty()) return r;
                if (sel(f).Linhas[0].edit->Text() != "2,000") return "the quantity " + sel(f).Linhas[0].edit->Text();
                return sel(f).Linhas[0].edit->Focused() ? "" : "the focus on " + ui::testing::NomeDoFoco();
            };
            LinhaTecla todos{"item selection: F3 ticks all", "Check0", "{F3}", Efeito::Confere, ""};
            todos.confere = [sel](ui::Form& f) { return sel(f).Linhas[0].check->Checked() ? "" : "not ticked"; };
            // One of the two cans chosen, all ticked and confirmed: the sale screen sells that one (Tag 3).
            auto vendido = std::make_shared<std::string>();
            // Step by step: F2 goes to the quantity, 1 replaces the 2, Enter moves on to the box
            // that ticks all, the space ticks it and F6 confirms. The space between {Enter} and
            // {F6} is therefore a key press and not a separator.
            LinhaTecla uma{"item selection: F6 sells the quantity chosen", "Check0", "{F2}1{Enter} {F6}",
                           Efeito::Fecha, ""};
            uma.antes = [this, vendido, sel](ui::Form& f) {
                dynamic_cast<ui::Control&>(*sel(f).Linhas[0].check).SetFocus();
                vendido->clear();
                // This takes the sale screen, which opens after the selection has closed. It is
                // queued here because by the time the row's check runs it would be too late to
                // catch it.
                OnNextModal([this, vendido](ui::Form& v) {
                    auto& tela = dynamic_cast<TFrmVendasCaixa&>(v);
                    *vendido = std::to_string(tela.Tag()) + ": " + Itens();
                    // The sale is cancelled only after its items were read, since Itens() leaves
                    // cancelled ones out. Without the cancelling, the sale would stay open behind
                    // the test.
                    if (Venda().CodVenda > 0) tela.Venda_.CancelaTudo(false);
                    tela.SetModalResult(ui::mrCancel);
                });
            };
            uma.confere = [](ui::Form& f) { return f.ModalResult() == ui::mrOk ? "" : "not confirmed"; };
            // The rows share table 5 and the set-up posts two more units for each, so the last row
            // sees a line from every row before it. `uma` changes the first line alone, which is
            // why just the start of the sold list is compared below: "3: 2702 x 1.000; " is 17
            // characters.
            RodaTabela(
                {
                    {"item selection: shown on the first item", "", "", Efeito::Foco, "Check0"},
                    rotulo,
                    {"item selection: F2 on an item", "Check0", "{F2}", Efeito::Foco, "Edit0"},
                    maior,
                    {"item selection: Enter moves on", "Check0", "{Enter}", Efeito::Foco, "chkTodos"},
                    todos,
                    uma,
                },
                selecao, [](ui::Form&) {});
            // The sale screen the tables screen opened once the selection closed: the first line
            // (each row put two more cans on the account) sold as chosen.
            EXPECT_EQ(vendido->substr(0, 17), "3: 2702 x 1.000; ") << *vendido;
        },
        {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2"});
}

// The pre-sale entry and its closing pressed to their ends: Enter through the
// header, the codes no one has, a line of no quantity, the only line's cancel,
// leaving with the pre-sale open, the join's empty password; the closing's
// discount of the whole, a password in use, and its OK leaving a new entry.
TEST_F(TeclasLeitura4, PreVenda) {
    NoPrograma(
        [&](Programa&) {
            AbreODia();
            // An open pre-sale holding the password 901, needed by the closing's "password in use"
            // row further down.
            Sql({"INSERT INTO PRE_VENDA (COD_PRE, COD_EMP, DATA_PRE, COD_CLI, COD_VEND, COD_TPV, STATUS_PRE, "
                 "SENHA_FECHAR_VENDA, SEQUENCIA_PAF, TOTAL_PRE) VALUES (901, 1, CURRENT_DATE, 1, 1, 1, 0, '901', 901, "
                 "27.90)"});
            const auto entrada = [](ui::Form& f) -> TFrmPreVenda& { return dynamic_cast<TFrmPreVenda&>(f); };
            const auto digita = [](common::TEdit* c, const char* t) {
                c->SetFocus();
                EXPECT_TRUE(ui::automation::SendKeys(t));
            };
            // The three codes are typed, not set, because leaving each field is what checks it;
            // the Enter in the sale type completes the header. Rows that need an open pre-sale
            // without items stop here.
            const auto cabecalho = [entrada, digita](ui::Form& f) {
                auto& e = entrada(f);
                digita(e.EdtCodcli, "1{Tab}");
                digita(e.EdtCodVend, "1{Tab}");
                digita(e.EdtCodTPV, "1{Enter}");
            };
            // A header plus one line of 2701, the smallest pre-sale that has a total and can be
            // closed.
            const auto linha = [entrada, digita, cabecalho](ui::Form& f) {
                cabecalho(f);
                digita(entrada(f).EdtCodPro, "2701{Tab}");
                entrada(f).BtnGrava->Click();
            };
            // An entry left with its pre-sale open is closed through its closing; one with a header
            // only leaves by Sair, which deletes it.
            auto senhas = std::make_shared<int>(800);
            // Three cases: nothing open, nothing to do; a zero total, so a header without items,
            // which Sair removes; otherwise a pre-sale with a line, which has to go through the
            // closing with a password of its own.
            const auto desfaz = [this, entrada, senhas](ui::Form& f) {
                auto& p = entrada(f);
                if (!p.bPreVendaAberta()) return;
                if (p.cTotalPreVenda == Currency()) {
                    p.BotaoSair->Click();
                    return;
                }
                const std::string senha = std::to_string(++*senhas);
                // Queued before BtnFecharClick, which opens the closing as a modal window and
                // would not return without an answer.
                OnNextModal([senha](ui::Form& c) {
                    auto& fc = dynamic_cast<TFrmFechaPreVenda&>(c);
                    fc.EdtSenha->SetText(senha);
                    fc.BtnOKClick();
                });
                p.BtnFecharClick();
            };
            LinhaTecla vendedor{"pre-sale: Enter in the seller", "EdtCodVend", "1{Enter}", Efeito::Foco, "EdtCodTPV"};
            // The customer is set directly, so that the seller's Enter is judged on its own and
            // not stopped by an empty customer. The unknown seller's row below borrows this same
            // set-up.
            vendedor.antes = [entrada](ui::Form& f) { entrada(f).EdtCodcli->SetText("1"); };
            LinhaTecla quantidade = Dialogo("pre-sale: a line of no quantity", "BtnGrava", "{Enter}",
                                            "Digite a Quantidade");
            // The quantity is set to 0 after the product code was left with Tab, so that whatever
            // leaving the code fills in does not overwrite it. Com takes a copy of the row, so
            // assigning the result back to the same variable is fine.
            quantidade = Com(quantidade, [entrada, digita, cabecalho](ui::Form& f) {
                cabecalho(f);
                digita(entrada(f).EdtCodPro, "2701{Tab}");
                entrada(f).EdtQuant->SetText("0");
            });
            RodaTabela(
                {
                    {"pre-sale: shown on the customer", "", "", Efeito::Foco, "EdtCodcli"},
                    {"pre-sale: Enter in the customer", "EdtCodcli", "1{Enter}", Efeito::Foco, "EdtCodVend"},
                    vendedor,
                    Dialogo("pre-sale: an unknown customer", "EdtCodcli", "9999{Enter}", "Cliente não Cadastrado"),
                    Com(Dialogo("pre-sale: an unknown seller", "EdtCodVend", "999{Enter}",
                                     "Vendedor não Cadastrado"),
                             vendedor.antes),
                    Com(Dialogo("pre-sale: an unknown sale type", "EdtCodTPV", "99{Enter}",
                                     "Tipo de Venda não Cadastrado"),
                             [entrada](ui::Form& f) {
                                 entrada(f).EdtCodcli->SetText("1");
                                 entrada(f).EdtCodVend->SetText("1");
                             }),
                    quantidade,
                    Com(Dialogo("pre-sale: cancelling the only line", "BtnCancelar", "{Enter}",
                                     "Não pode cancelar todos os itens, cancele a pré-venda."),
                             linha),
                    Com(Dialogo("pre-sale: leaving with the pre-sale open", "BtnSair", "{Enter}",
                                     "Pré-Venda Aberta"),
                             linha),
                    Com(Dialogo("pre-sale: the join with no password", "EdtCodPro", "{F9}{Enter}{Enter}",
                                     "Digite a senha"),
                             cabecalho),
                },
                PeloMenu("M006"), desfaz);

            // The closing (F5 of a pre-sale with its line); after its OK the entry is a new one.
            auto depois = std::make_shared<std::vector<std::string>>();
            // Each opening makes a fresh pre-sale with one line and presses F5 on it. The last
            // callback sees the entry again once the closing is gone: it notes the focus and
            // whether a pre-sale is still open, and only then cleans up, since cleaning up changes
            // both.
            const auto fechamento = PelaTecla(PeloMenu("M006"), "EdtCodPro", "{F5}", linha,
                                              [depois, entrada, desfaz](ui::Form& f) {
                                                  auto& e = entrada(f);
                                                  // The window's own focus: the closing may still hold the activation.
                                                  ui::Control* foco = e.ActiveControl();
                                                  depois->push_back((foco ? foco->Name() : std::string()) + " " +
                                                                    (e.bPreVendaAberta() ? "open" : "new"));
                                                  desfaz(f);
                                              });
            // 27,90 is the total of the one line, so this is the "equal" edge of the rule: the
            // discount must stay below the total, not just avoid going above it.
            LinhaTecla tudo = Dialogo("pre-sale closing: a discount of the whole", "EdtDescValor", "27,90{Tab}",
                                      "Desconto não pode ser maior ou igual ao total da pre venda");
            LinhaTecla mesma = Dialogo("pre-sale closing: a password in use", "BtnOK", "{Enter}",
                                       "Tem pré-venda aberta com a mesma senha");
            // 901 is the password of the pre-sale inserted at the start of the test.
            mesma = Com(mesma, [](ui::Form& f) { dynamic_cast<TFrmFechaPreVenda&>(f).EdtSenha->SetText("901"); });
            // The focus has to go to the password, as that is the field to correct.
            mesma.confere = [proprio = mesma.confere](ui::Form& f) -> std::string {
                if (std::string r = proprio(f); !r.empty()) return r;
                return ui::testing::NomeDoFoco() == "EdtSenha" ? "" : "the focus on " + ui::testing::NomeDoFoco();
            };
            LinhaTecla ok{"pre-sale closing: OK leaves a new entry", "BtnOK", "{Enter}", Efeito::Fecha, ""};
            // Any password that no open pre-sale has will do: not the seeded 901, nor one from the
            // cleanup's 801 onwards.
            ok.antes = [](ui::Form& f) { dynamic_cast<TFrmFechaPreVenda&>(f).EdtSenha->SetText("4322"); };
            RodaTabela({tudo, mesma, ok}, fechamento);
            // One entry per closing row. The last belongs to `ok`: the focus on the customer and
            // "new" show that the entry started over, whereas a refused closing would leave the
            // pre-sale open.
            ASSERT_EQ(depois->size(), 3u);
            EXPECT_EQ(depois->back(), "EdtCodcli new") << "the entry after the closing's OK";
        },
        {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2"});
}

// The budget and the service order pressed to their ends: the codes no one has,
// the join's refusals, a line with no seller, the only line's cancel, F5 with no
// line and with one (a new document follows), leaving with one open.
TEST_F(TeclasLeitura4, OrcamentoEOrdemDeServico) {
    NoPrograma(
        [&](Programa&) {
            AbreODia();
            // Both windows are reached through this common base, so one set of helpers serves the
            // two tables; `ehOS` picks out the service order where its fields or steps differ.
            const auto entrada = [](ui::Form& f) -> TFrmEntradaDAV& { return dynamic_cast<TFrmEntradaDAV&>(f); };
            const auto ehOS = [](ui::Form& f) { return dynamic_cast<TFrmDAVOrdemServico*>(&f) != nullptr; };
            const auto digita = [](common::TEdit* c, const char* t) {
                c->SetFocus();
                EXPECT_TRUE(ui::automation::SendKeys(t));
            };
            // The headers differ. The budget takes customer, seller and sale type, and Enter in
            // the last one completes it. The service order takes customer, sale type, brand and
            // model, and is saved with its own button; its seller is asked with each line instead.
            const auto cabecalho = [entrada, ehOS, digita](ui::Form& f) {
                auto& e = entrada(f);
                if (ehOS(f)) {
                    auto& o = dynamic_cast<TFrmDAVOrdemServico&>(f);
                    for (common::TEdit* c : {e.EdtCodcli, e.EdtCodTPV, o.EdtCodMarca, o.EdtCodModelo}) digita(c, "1{Tab}");
                    auto* b = dynamic_cast<ui::Button*>(ui::testing::ControleDe(f, "BtnGravar"));
                    b->SetFocus();
                    EXPECT_TRUE(ui::automation::SendKeys("{Enter}"));
                    return;
                }
                digita(e.EdtCodcli, "1{Tab}");
                digita(e.EdtCodVend, "1{Tab}");
                digita(e.EdtCodTPV, "1{Enter}");
            };
            const auto linha = [entrada, ehOS, digita, cabecalho](ui::Form& f) {
                cabecalho(f);
                digita(entrada(f).EdtCodPro, "2701{Tab}");
                // Typed here for the service order because its header has no seller. The budget
                // already got one in the header.
                if (ehOS(f)) digita(entrada(f).EdtCodVend, "1{Tab}");
                entrada(f).BtnGrava->Click();
            };
            // A document with a saved header closes only once closed (F5): a line and F5.
            const auto desfaz = [this, entrada, ehOS, digita](ui::Form& f) {
                auto& e = entrada(f);
                if (!e.EdtCodPro->Enabled()) return;
                const std::size_t fila = ModaisNaFila();
                auto vistos = std::make_shared<std::vector<std::string>>();
                // F5 may bring up several messages; up to six are taken here and the unused
                // handlers dropped below, so none is left for the next row.
                Registra(vistos, 6)(f);
                digita(e.EdtCodPro, "2701{Tab}");
                if (ehOS(f)) digita(e.EdtCodVend, "1{Tab}");
                e.BtnGrava->Click();
                digita(e.EdtCodPro, "{F5}");
                DescartaModaisAlem(fila);
                // If the product field is still enabled, the closing did not go through. That is
                // reported as a failure here, with the window's name, because it would otherwise
                // surface in some later row.
                if (e.EdtCodPro->Enabled()) {
                    ADD_FAILURE() << f.Name() << " still open after a line and F5";
                    e.SetTag(0);
                }
            };
            // F5 with a line: the document recorded and a new one ready on its first field.
            const auto fecha = [this, entrada, linha](const std::string& nome, const char* primeiro) {
                auto vistos = std::make_shared<std::vector<std::string>>();
                auto fila = std::make_shared<std::size_t>();
                LinhaTecla l{nome + ": F5 with a line starts the next", "EdtCodPro", "{F5}", Efeito::Confere, ""};
                // The line is entered before the message handlers are queued, so that they are
                // there for F5 and cannot be used up by the preparation.
                l.antes = [this, linha, vistos, fila](ui::Form& f) {
                    linha(f);
                    *fila = ModaisNaFila();
                    Registra(vistos, 4)(f);
                };
                // Success shows in two steps: the product field is disabled, so the old document
                // is no longer open, and the focus is on the new one's first field. The messages
                // seen are added to the failure text, as they usually tell why it stayed open.
                l.confere = [this, entrada, vistos, fila, primeiro](ui::Form& f) -> std::string {
                    DescartaModaisAlem(*fila);
                    std::string r;
                    for (const auto& v : *vistos) r += "[" + v + "] ";
                    auto& e = entrada(f);
                    if (e.EdtCodPro->Enabled()) return "still open: " + r;
                    ui::Control* foco = e.ActiveControl();
                    const std::string n = foco ? foco->Name() : "";
                    return n == primeiro ? "" : "the new one's focus on " + n + " " + r;
                };
                return l;
            };

            // F9, then the budget's own number typed into the join.
            LinhaTecla proprioNumero = Com(Dialogo("budget: the join with its own number", "EdtCodPro", "{F9}",
                                                   "Verifique o Número do Orçamento"),
                                           cabecalho);
            // The budget's number exists only once the header has been saved, so it cannot be part
            // of the row's fixed keys. It is read from the window here, after F9 has opened the
            // join, and typed in.
            proprioNumero.mouse = [entrada](ui::Form& f) {
                EXPECT_TRUE(ui::automation::SendKeys(entrada(f).EdtSequencia->Text() + "{Enter}{Enter}"));
            };
            const std::string semLinhas = "Não pode cancelar todos os itens, \ro orçamento sera cancelado no "
                                          "fechamento do dia.";
            // The set-up follows what each refusal needs: the field checks get just the codes
            // ahead of them, the join, F5 without lines and leaving need a saved header, and
            // cancelling the only line needs that line.
            RodaTabela(
                {
                    {"budget: shown on the customer", "", "", Efeito::Foco, "EdtCodcli"},
                    {"budget: Enter in the customer", "EdtCodcli", "1{Enter}", Efeito::Foco, "EdtCodVend"},
                    Dialogo("budget: an unknown customer", "EdtCodcli", "9999{Enter}", "Cliente não Cadastrado"),
                    Com(Dialogo("budget: an unknown seller", "EdtCodVend", "999{Enter}", "Vendedor não Cadastrado"),
                        Texto("EdtCodcli", "1")),
                    Com(Dialogo("budget: an unknown sale type", "EdtCodTPV", "99{Enter}",
                                "Tipo de Venda não Cadastrado"),
                        [](ui::Form& f) {
                            Texto("EdtCodcli", "1")(f);
                            Texto("EdtCodVend", "1")(f);
                        }),
                    Com(Dialogo("budget: the join with no number", "EdtCodPro", "{F9}{Enter}{Enter}",
                                "Digite o Número do Orçamento"),
                        cabecalho),
                    proprioNumero,
                    Com(Dialogo("budget: cancelling the only line", "BtnCancelar", "{Enter}", semLinhas), linha),
                    Com(Dialogo("budget: F5 with no line", "EdtCodPro", "{F5}", "Orçamento sem itens"), cabecalho),
                    Com(Dialogo("budget: leaving it open", "BtnSair", "{Enter}", "Orçamento Aberto"), cabecalho),
                    fecha("budget", "EdtCodcli"),
                },
                PeloMenu("M012"), desfaz);

            LinhaTecla semVendedor = Dialogo("service order: a line with no seller", "BtnGrava", "{Enter}",
                                             "Digite o Código do Vendedor");
            // Stops short of the seller on purpose; `linha` would type it and the refusal would
            // not come.
            semVendedor = Com(semVendedor, [entrada, digita, cabecalho](ui::Form& f) {
                cabecalho(f);
                digita(entrada(f).EdtCodPro, "2701{Tab}");
            });
            // For the brand and the model, the fields ahead of them are filled first, so that the
            // refusal seen is the one of the field under test and not of an empty one before it.
            RodaTabela(
                {
                    {"service order: shown on the plate", "", "", Efeito::Foco, "EdtPlaca"},
                    Com(Dialogo("service order: an unknown brand", "EdtCodMarca", "99{Enter}", "Marca não Cadastrada"),
                        [](ui::Form& f) {
                            Texto("EdtCodcli", "1")(f);
                            Texto("EdtCodTPV", "1")(f);
                        }),
                    Com(Dialogo("service order: an unknown model", "EdtCodModelo", "99{Enter}",
                                "Modelo não Cadastrado"),
                        [](ui::Form& f) {
                            Texto("EdtCodcli", "1")(f);
                            Texto("EdtCodTPV", "1")(f);
                            Texto("EdtCodMarca", "1")(f);
                        }),
                    semVendedor,
                    Com(Dialogo("service order: the join with no number", "EdtCodPro", "{F9}{Enter}{Enter}",
                                "Digite o Número da OS"),
                        cabecalho),
                    Com(Dialogo("service order: the join with no such order", "EdtCodPro", "{F9}999999{Enter}{Enter}",
                                "OS não encontrada"),
                        cabecalho),
                    Com(Dialogo("service order: F5 with no line", "EdtCodPro", "{F5}", "Ordem de Serviço sem itens"),
                        cabecalho),
                    Com(Dialogo("service order: leaving it open", "BtnSair", "{Enter}", "OS Aberta"), cabecalho),
                    fecha("service order", "EdtPlaca"),
                },
                PeloMenu("M009"), desfaz);
        },
        {"UPDATE CAIXA SET TEF_CAI = 'N', TP_EMISSAO = 2"});
}

// The PED entry's codes no one has, and the closing's F4 released by a
// supervisor, which opens the discounts on the percentage.
TEST_F(TeclasLeitura4, VendaPED) {
    NoPrograma([&](Programa&) {
        // Prepares a closing in which a discount is possible at all: allowed on the total, with a
        // maximum, and on payment form 1. UPDATE OR INSERT with MATCHING works whether or not the
        // register already has an index for that form, so the statement does not depend on the
        // data.
        Sql({"UPDATE PARAMETROS SET CLIENTE_PADRAO_VENDA = 1, DESCONTO_MAXIMO_VENDA = 10, DESCONTO_TOTAL_VENDA = 'S'",
             "UPDATE FORMAS_PAGAMENTO SET USAR_PAF_ECF = 'S', CONCEDER_DESCONTO = 'S' WHERE CODIGO = 1",
             "UPDATE OR INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE) VALUES (1, 1, 1, "
             "'01') MATCHING (COD_CAIXA, COD_EMP, COD_FORMA)"});
        const auto ped = [](ui::Form& f) -> gerenciador::TFrmVendasPED& {
            return dynamic_cast<gerenciador::TFrmVendasPED&>(f);
        };
        RodaTabela(
            {
                {"PED: an unknown customer", "EdtCodcli", "9999{Enter}", Efeito::Mensagem, "Cliente não Cadastrado"},
                Com({"PED: an unknown seller", "EdtCodVend", "999{Enter}", Efeito::Mensagem, "Vendedor não Cadastrado"},
                    Texto("EdtCodcli", "1")),
                Com({"PED: an unknown sale type", "EdtCodTPV", "99{Enter}", Efeito::Mensagem,
                     "Tipo de Venda não Cadastrado"},
                    [](ui::Form& f) {
                        Texto("EdtNumero", "78")(f);
                        Texto("EdtCodcli", "1")(f);
                        Texto("EdtCodVend", "1")(f);
                    }),
            },
            PeloMenu("M003"));

        // The fields are set directly, since the header's checks have had their own rows above.
        // The number 79 differs from the 78 used there.
        const auto comItem = [ped](ui::Form& f) {
            auto& v = ped(f);
            v.EdtNumero->SetText("79");
            v.EdtCodcli->SetText("1");
            v.EdtCodVend->SetText("1");
            v.EdtCodTPV->SetText("1");
            // Two methods with near names: BtnGravarClick saves the header and tells whether it
            // could, BtnGravaClick below records the item. The header has to come first.
            EXPECT_TRUE(v.BtnGravarClick());
            v.EdtCodPro->SetFocus();
            EXPECT_TRUE(ui::automation::SendKeys("7896006711117{Enter}"));
            v.BtnGravaClick();
        };
        LinhaTecla libera{"PED closing: F4 released opens the percentage", "DBGridFormas", "{F4}", Efeito::Foco,
                          "EdtPercentualDesconto"};
        // Answers the supervisor's window that F4 opens: the user is set as text, the password
        // typed so that its Enter confirms. If the release failed, the focus would not reach the
        // percentage and the row would fail on that.
        libera.antes = [this](ui::Form&) {
            OnNextModal([](ui::Form& r) {
                dynamic_cast<ui::Edit*>(ui::testing::ControleDe(r, "EdtUsuario"))->SetText("ADM");
                dynamic_cast<ui::Edit*>(ui::testing::ControleDe(r, "EdtSenha"))->SetFocus();
                EXPECT_TRUE(ui::automation::SendKeys("1234{Enter}"));
            });
        };
        RodaTabela({libera}, PelaTecla(PeloMenu("M003"), "EdtCodPro", "{F5}", comItem));
    });
}

// The card client's dialogs: the menu's first option taken by Enter alone and
// its cancel keeping the choice, the numeric field shown with its answer, a
// month that is no number refused, the message window's Esc.
TEST_F(TeclasLeitura4, DialogosTEF) {
    NoPrograma([&](Programa& p) {
        // 5 lies outside the two options, which are 0 and 1, so a choice that was kept cannot be
        // mistaken for one that was made.
        auto item = std::make_shared<int>(5);
        auto escolheu = std::make_shared<bool>(false);
        // Opens the menu anew on each run with the current `item`, and stores the result once it
        // closes. The results are therefore read after RodaTabela and not in the rows.
        const auto menu = Modal([&p, item, escolheu] {
            *escolheu = fechamento::TFrmMenuTEF::Mostra(nullptr, *p.DM, "Escolha uma opção", {"CREDITO", "DEBITO"}, {},
                                                        *item);
        });
        // Esc goes before Enter, because Enter changes `item` to 0 and the check for the untouched
        // 5 would no longer hold.
        RodaTabela({{"TEF menu: Esc keeps the choice", "ListBox1", "{Esc}", Efeito::Fecha, ""}}, menu);
        EXPECT_FALSE(*escolheu);
        EXPECT_EQ(*item, 5) << "the choice after Esc";
        RodaTabela({{"TEF menu: Enter takes the first option", "ListBox1", "{Enter}", Efeito::Fecha, ""}}, menu);
        EXPECT_TRUE(*escolheu);
        EXPECT_EQ(*item, 0) << "the choice after Enter";

        auto resposta = std::make_shared<std::string>();
        // The answer is put back to `inicial` at each opening, so a row does not start with what
        // the previous one confirmed.
        const auto campo = [this, &p, resposta](checkout::TCampoTEF tipo, std::string inicial) {
            return Modal([&p, tipo, resposta, inicial] {
                *resposta = inicial;
                fechamento::TFrmCampoTEF::Mostra(nullptr, *p.DM, "Informe", tipo, *resposta);
            });
        };
        // The numeric edit, focused, with the answer it came with.
        LinhaTecla numero{"TEF field: the number shown with its answer", "", "", Efeito::Foco, "Edit1"};
        // The text "12,5" uses the decimal comma; comparing with 12.5 shows that it was read as a
        // number and not cut at the comma.
        numero.confere = [](ui::Form& f) {
            return dynamic_cast<fechamento::TFrmCampoTEF&>(f).Edit1->Value() == 12.5 ? "" : "another value";
        };
        RodaTabela(
            {
                numero,
                {"TEF field: Enter confirms the number", "Edit1", "{Enter}", Efeito::Fecha, ""},
            },
            campo(checkout::TCampoTEF::Numero, "12,5"));
        auto vistos = std::make_shared<std::vector<std::string>>();
        LinhaTecla semMes{"TEF field: a month that is no number", "EdtData", "{Enter}", Efeito::Confere, ""};
        semMes.antes = Registra(vistos, 1);
        // The handler is dropped if no message came, so that it does not stay behind. The wording
        // is left open: some text must have been shown, and a result of 0 means that the field is
        // still waiting for a valid month.
        semMes.confere = [this, vistos](ui::Form& f) -> std::string {
            DescartaModaisAlem(0);
            if (vistos->empty() || vistos->front().empty()) return "no refusal shown";
            return f.ModalResult() == 0 ? "" : "the field closed";
        };
        RodaTabela({semMes}, campo(checkout::TCampoTEF::MesAno, ""));

        // The message window is modeless: shown with a text, Esc asks to interrupt.
        const testing::AbreJanela mensagens = [&p, this](const std::function<void(ui::Form&)>& naJanela) {
            fechamento::TfrmMenTef m(nullptr, *p.DM);
            m.Mensagens("AGUARDE", "");
            ProcessEvents();
            naJanela(m);
            m.Mensagens("", "");
        };
        LinhaTecla esc{"TEF messages: Esc asks to interrupt", "", "{Esc}", Efeito::Confere, ""};
        // Esc does not close this window; it raises a flag that the running operation can ask for,
        // so the flag is what the row checks.
        esc.confere = [](ui::Form& f) {
            return dynamic_cast<fechamento::TfrmMenTef&>(f).Interrompido() ? "" : "no interruption asked";
        };
        RodaTabela({esc}, mensagens);
    });
}

}  // namespace
}  // namespace pos
