// Key tables of the checkout and the windows it opens (change, split
// payment, currencies, the products' totals), opened by the sale screen's F5
// on a register of mirror sales without TEF, where a checkout closes with no
// service outside.
#include "pos/tests/forms/teclas_checkout.h"

#include "pos/forms/fecha_venda.h"
#include "pos/forms/troco_forms.h"
#include "pos/forms/vendas_caixa.h"

#include <algorithm>

namespace pos {
namespace {

namespace ui = platform::ui;
using testing::Efeito;
using testing::LinhaTecla;

using testing::kEspelhoSemTEF;

class TeclasFechamento : public testing::TeclasCheckout {};

// The checkout's key table; F5 confirms, and the change window follows.
TEST_F(TeclasFechamento, Checkout) {
    NoPrograma(
        [&](Programa&) {
            AbreODia();
            LinhaTecla f3{"checkout: F3", "EdtValorForma", "{F3}", Efeito::Valor, "10,00", "EdtPercentualDesconto"};
            LinhaTecla f4{"checkout: F4", "EdtValorForma", "{F4}", Efeito::Foco, "EdtPercentualDesconto"};
            LinhaTecla enterPerc{"checkout: Enter in the percentage", "EdtPercentualDesconto", "{F4}{Enter}",
                                 Efeito::Confere, ""};
            enterPerc.confere = [](ui::Form& f) {
                return Checkout(f).EdtPercentualDesconto->Focused() ? "the focus stayed" : "";
            };
            LinhaTecla f9{"checkout: F9", "EdtValorForma", "{F9}", Efeito::Confere, ""};
            f9.confere = [](ui::Form& f) { return Checkout(f).Fechamento.opVale ? "" : "no exchange voucher"; };
            LinhaTecla f6{"checkout: F6 in the grid", "", "{F6}", Efeito::Confere, ""};
            f6.antes = SemValor;
            f6.confere = [](ui::Form& f) {
                return Checkout(f).Fechamento.FaltaPagar == Currency() ? "" : "the rest not paid in the row";
            };
            LinhaTecla f8{"checkout: F8", "", "{F8}", Efeito::Abre, "frmDivide"};
            f8.antes = SemValor;
            LinhaTecla pgdn{"checkout: Page Down after F5", "EdtValorForma", "{PgDn}", Efeito::Confere, ""};
            pgdn.confere = [](ui::Form& f) {
                return f.Showing() && Venda().CodVenda > 0 ? "" : "confirmed by Page Down";
            };
            LinhaTecla del{"checkout: Delete in the grid", "EdtValorForma", "{Delete}", Efeito::Confere, ""};
            del.confere = [](ui::Form& f) {
                return Checkout(f).DBGridFormas->RowCount() > 1 ? "" : "a row deleted";
            };
            LinhaTecla enter{"checkout: Enter in the grid", "", "{Enter}", Efeito::Confere, ""};
            enter.antes = [](ui::Form& f) { Checkout(f).EntraGrade(0); };
            enter.confere = [](ui::Form& f) {
                return Checkout(f).LinhaEditor() == 1 ? "" : "on row " + std::to_string(Checkout(f).LinhaEditor());
            };
            // F5: the sale closed, then the change window with the change of 30,00 for 27,90.
            auto vistos = std::make_shared<std::vector<std::string>>();
            LinhaTecla f5{"checkout: F5 confirms", "", "{F5}", Efeito::Fecha, ""};
            // The mirror sale's receipt message, then the change window once the checkout closed.
            const auto registra = Registra(vistos, 2);
            f5.antes = [registra](ui::Form& f) {
                Checkout(f).EntraGrade(0);
                EXPECT_TRUE(ui::automation::SendKeys("30{Enter}"));
                registra(f);
            };
            f5.confere = [](ui::Form&) -> std::string {
                return Venda().CodVenda == 0 ? "" : "the sale still open";
            };
            RodaTabela(
                {
                    {"checkout: Ctrl+G", "EdtValorForma", "{Ctrl+G}", Efeito::Confere, ""},
                    {"checkout: F2", "EdtValorForma", "{F2}", Efeito::Abre, "FrmTotalProdutos"},
                    f3,
                    f4,
                    enterPerc,
                    {"checkout: Up in the value discount", "EdtValorDesconto", "{F4}{Up}", Efeito::Foco,
                     "EdtPercentualDesconto"},
                    f6,
                    f8,
                    f9,
                    {"checkout: F10", "EdtValorForma", "{F10}", Efeito::Abre, "pnlMoedas"},
                    pgdn,
                    del,
                    enter,
                    f5,
                    {"checkout: Esc", "EdtValorForma", "{Esc}", Efeito::Fecha, ""},
                },
                Fechamento());
            EXPECT_EQ(vistos->size(), 2u);
            EXPECT_EQ(vistos->empty() ? "" : vistos->back(), "(Troco | frmTroco)");
        },
        kEspelhoSemTEF);
}

// The windows the checkout opens: the change window after F5 (Esc or Enter
// close it, F10 the other currencies, Alt+M the fiscal menu once the sale
// closed), the split payment (F8) and the payment in another currency (F10).
TEST_F(TeclasFechamento, JanelasDoCheckout) {
    NoPrograma(
        [&](Programa&) {
            AbreODia();
            // F5 with 30,00 for 27,90; the mirror sale's receipt message answered first.
            auto visto = std::make_shared<std::string>();
            // The change window opens once the checkout closed, as the sale screen's F5 returns.
            const auto troco = [this, visto](const std::function<void(ui::Form&)>& naJanela) {
                Fechamento()([&](ui::Form& f) {
                    Checkout(f).EntraGrade(0);
                    EXPECT_TRUE(ui::automation::SendKeys("30{Enter}"));
                    Responde(visto, true)(f);
                    OnNextModal([&](ui::Form& t) { naJanela(t); });
                    EXPECT_TRUE(ui::automation::SendKeys("{F5}"));
                });
            };
            LinhaTecla moedas{"change: F10", "", "{F10}", Efeito::Confere, ""};
            moedas.confere = [](ui::Form& f) {
                return ui::testing::ControleDe(f, "lblOutrasMoedas") ? "" : "no other currencies";
            };
            RodaTabela(
                {
                    {"change: Esc", "", "{Esc}", Efeito::Fecha, ""},
                    {"change: Enter", "", "{Enter}", Efeito::Fecha, ""},
                    moedas,
                    {"change: Alt+M", "", "{Alt+M}", Efeito::Abre, "FrmMenuFiscal"},
                },
                troco);

            // Split payment: Enter in the people, Enter in the amount received.
            const auto divide = PelaTecla(Fechamento(), "", "{F8}", SemValor);
            LinhaTecla pessoas{"split: Enter in the people", "edtNumPessoas", "{Enter}", Efeito::Foco, "edtRecebido"};
            LinhaTecla menor{"split: an amount below the share", "edtNumPessoas", "{Enter}1{Enter}", Efeito::Confere,
                             ""};
            auto aviso = std::make_shared<std::string>();
            menor.antes = Responde(aviso, true);
            menor.confere = [aviso](ui::Form&) {
                return *aviso == "Valor menor do que o Total" ? "" : "said \"" + *aviso + "\"";
            };
            LinhaTecla recebe{"split: Enter with the whole share closes", "edtNumPessoas", "{Enter}27,90{Enter}",
                              Efeito::Fecha, ""};
            RodaTabela({pessoas, menor, recebe, {"split: Esc", "edtNumPessoas", "{Esc}", Efeito::Fecha, ""}}, divide);

            // Another currency: shown on the currency, Enter proposes the amount in it.
            LinhaTecla propoe{"currency: Enter in the currency", "cbbMoedas", "{Enter}", Efeito::Confere, ""};
            propoe.confere = [](ui::Form& f) {
                auto* v = dynamic_cast<ui::CurrencyEdit*>(ui::testing::ControleDe(f, "edtValor"));
                return v && v->Value() > 0 ? "" : "no amount proposed";
            };
            RodaTabela(
                {
                    {"currency: shown on the currency", "", "", Efeito::Foco, "cbbMoedas"},
                    propoe,
                    {"currency: Esc", "cbbMoedas", "{Esc}", Efeito::Fecha, ""},
                },
                PelaTecla(Fechamento(), "EdtValorForma", "{F10}"));
        },
        kEspelhoSemTEF);
}

// The customer and payment windows of the sale screen's keys: the coupon's
// consumer (Ctrl+C), the customer and sale type (F11), the price tables
// (F12), the cheque consult (Alt+H) and the customer lookup its F2 opens.
TEST_F(TeclasFechamento, ClienteEFormas) {
    NoPrograma(
        [&](Programa&) {
            AbreODia();
            const auto vendas = [this](const std::function<void(ui::Form&)>& naJanela) {
                PeloMenu("M001")(naJanela);
                VoltaAoMenu();
            };
            const auto tela = [&](const char* teclas, std::function<void(ui::Form&)> antes = {}) {
                return PelaTecla(vendas, "EdtCodBarra", teclas, std::move(antes), Desfaz);
            };
            const auto comItem = [](ui::Form& f) {
                Tela(f).EdtCodBarra->SetFocus();
                EXPECT_TRUE(ui::automation::SendKeys("7896006711117{Enter}"));
            };

            // The coupon's consumer: Enter on through its fields, "Gravar" checks the document.
            LinhaTecla grava{"consumer: Enter on Gravar", "EdtNome", "ANA{Enter}{Enter}{Enter}{Enter}", Efeito::Fecha,
                             ""};
            grava.confere = [](ui::Form&) { return Venda().DadosConsumidor.Nome == "ANA" ? "" : "no consumer"; };
            auto invalido = std::make_shared<std::string>();
            LinhaTecla documento{"consumer: a wrong document", "EdtCNPJ", "123{Enter}{Enter}", Efeito::Confere, ""};
            documento.antes = Responde(invalido, true);
            documento.confere = [this, invalido](ui::Form& f) {
                DescartaModaisAlem(0);
                if (*invalido != "CPF/CNPJ inválido") return "said \"" + *invalido + "\"";
                return f.Showing() ? std::string() : std::string("closed");
            };
            RodaTabela(
                {
                    {"consumer: Enter in the name", "EdtNome", "{Enter}", Efeito::Foco, "EdtEnd"},
                    {"consumer: Enter in the address", "EdtEnd", "{Enter}", Efeito::Foco, "EdtCNPJ"},
                    grava,
                    documento,
                },
                tela("{Ctrl+C}", comItem));

            // The customer and sale type (F11).
            LinhaTecla autorizado{"customer: Enter in the authorised runs OK", "EdtAutorizado", "{Enter}", Efeito::Confere,
                                  ""};
            auto aviso = std::make_shared<std::string>();
            autorizado.antes = Responde(aviso, true);
            autorizado.confere = [this, aviso](ui::Form&) {
                DescartaModaisAlem(0);
                return aviso->empty() ? "OK ran nothing" : "";
            };
            RodaTabela(
                {
                    {"customer: Enter in the sale type", "EdtCodTPV", "1{Enter}", Efeito::Foco, "EdtCodCli"},
                    {"customer: F2 in the sale type", "EdtCodTPV", "{F2}", Efeito::Abre, "FrmConsTipoVenda"},
                    {"customer: F2 in the customer", "EdtCodCli", "{F2}", Efeito::Abre, "FrmConsCli"},
                    {"customer: Alt+M", "EdtCodTPV", "{Alt+M}", Efeito::Abre, "FrmMenuFiscal"},
                    autorizado,
                    {"customer: Esc", "EdtCodTPV", "{Esc}", Efeito::Fecha, ""},
                },
                tela("{F11}"));

            // The price tables (F12): Enter on a row takes it.
            RodaTabela(
                {
                    {"price tables: Enter on a row", "Grid", "{Enter}", Efeito::Fecha, ""},
                    {"price tables: Esc", "Grid", "{Esc}", Efeito::Fecha, ""},
                },
                tela("{F12}"));

            // The cheque consult (Alt+H): F2 anywhere goes to the customer, F2 there looks him up.
            RodaTabela(
                {
                    {"cheque consult: F2 anywhere", "BtnSair", "{F2}", Efeito::Foco, "EdtCodCli"},
                    {"cheque consult: F2 in the customer", "EdtCodCli", "{F2}", Efeito::Abre, "FrmConsCli"},
                    {"cheque consult: Alt+M", "EdtCodCli", "{Alt+M}", Efeito::Abre, "FrmMenuFiscal"},
                    {"cheque consult: Esc", "EdtCodCli", "{Esc}", Efeito::Fecha, ""},
                },
                tela("{Alt+H}"));

            // The customer lookup the cheque consult's F2 opens: Enter searches, F2 in the
            // grid returns to the text, Enter in the grid goes to "&Localizar", which chooses.
            // The cheque consult's lookup lists customers of cheques.
            Sql({"UPDATE OR INSERT INTO CLIENTE (COD_CLI, NOME_CLI, ATIVO_CLI, BLOQUEADO_CLI, TIPO_CREDITO_CLI) VALUES "
                 "(960, 'CARLOS CHEQUE', 'S', 'N', 'CH') MATCHING (COD_CLI)"});
            const auto consulta = PelaTecla(tela("{Alt+H}"), "EdtCodCli", "{F2}");
            LinhaTecla escolhe{"customer lookup: Localizar chooses", "EdtCons", "C{Enter}{Enter}{Enter}", Efeito::Fecha,
                               ""};
            RodaTabela(
                {
                    {"customer lookup: Enter searches", "EdtCons", "C{Enter}", Efeito::Foco, "Grid"},
                    {"customer lookup: F2 in the grid", "EdtCons", "C{Enter}{F2}", Efeito::Foco, "EdtCons"},
                    {"customer lookup: Enter in the grid", "EdtCons", "C{Enter}{Enter}", Efeito::Foco, "BtnLocalizar"},
                    escolhe,
                    {"customer lookup: Alt+M", "EdtCons", "{Alt+M}", Efeito::Abre, "FrmMenuFiscal"},
                    {"customer lookup: Esc", "EdtCons", "{Esc}", Efeito::Fecha, ""},
                },
                consulta);

            // The cheque consult's "&Localizar" (the cheque chosen) and "&Cliente" windows: Esc closes them.
            Sql({"INSERT INTO CHEQUE (COD_CHE, COD_CLI, COD_EMITENTE, COD_BANCO, COD_EMP, VALOR_CHE, EMISSAO_CHE, "
                 "VENCTO_CHE, NUMERO_CHE) VALUES (9601, 960, 960, 1, 1, 50, CURRENT_DATE, CURRENT_DATE + 30, '123')"});
            const auto doCliente = [](ui::Form& f) {
                ui::testing::ControleDe(f, "EdtCodCli")->SetFocus();
                EXPECT_TRUE(ui::automation::SendKeys("960{Enter}"));
            };
            for (const char* botao : {"BtnLocalizar", "BtnCliente"})
                RodaTabela({{std::string(botao) + ": Esc", "", "{Esc}", Efeito::Fecha, ""}},
                           PelaTecla(tela("{Alt+H}"), botao, "{Enter}", doCliente));
        },
        kEspelhoSemTEF);
}

// The windows the checkout's confirmation opens on a register without TEF:
// the cheques' record (a cheque form, cheques recorded at the till) and the
// card's data (a card form, the closing windows on).
TEST_F(TeclasFechamento, ChequesECartao) {
    NoPrograma(
        [&](Programa& p) {
            AbreODia();
            // The sale's customer pays by cheque.
            Sql({"UPDATE PARAMETROS SET LANCAR_CHEQUE_CAIXA = 'S'",
                 "UPDATE CLIENTE SET TIPO_CREDITO_CLI = 'CH' WHERE COD_CLI = 1"});
            p.DM->config.MostraTelaFechamento = true;
            LinhaTecla dias{"cheques: the days give the due date", "EdtDias", "30{Enter}", Efeito::Confere, ""};
            dias.confere = [](ui::Form& f) -> std::string {
                auto* v = dynamic_cast<ui::MaskEdit*>(ui::testing::ControleDe(f, "EdtDataVenc"));
                if (!v || v->Text().find_first_of("123456789") == std::string::npos) return "no due date";
                return ui::testing::NomeDoFoco() != "EdtDias" ? "" : "the focus stayed on the days";
            };
            RodaTabela(
                {
                    {"cheques: opens on the days", "", "", Efeito::Foco, "EdtDias"},
                    dias,
                    {"cheques: Enter in the customer", "EdtCodCliente", "{Enter}", Efeito::Foco, "EdtCodEmitente"},
                    {"cheques: Enter in the bank", "EdtCodBanco", "{Enter}", Efeito::Foco, "EdtAgencia"},
                    {"cheques: F2 in the customer", "EdtCodCliente", "{F2}", Efeito::Abre, "FrmConsCli"},
                    {"cheques: F2 in the bank", "EdtCodBanco", "{F2}", Efeito::Abre, "FrmConsBanco"},
                    {"cheques: Esc", "EdtDias", "{Esc}", Efeito::Fecha, ""},
                },
                NaConfirmacao("CH", "FrmLancCheques"));

            RodaTabela(
                {
                    {"card data: Enter in the brand", "EdtCodBandeira", "{Enter}", Efeito::Foco, "EdtValor"},
                    {"card data: F2 in the brand", "EdtCodBandeira", "{F2}", Efeito::Abre, "FrmConsAdmCartaoCredito"},
                    {"card data: F2 in the customer", "EdtCodCli", "{F2}", Efeito::Abre, "FrmConsCli"},
                    {"card data: Esc", "EdtCodBandeira", "{Esc}", Efeito::Fecha, ""},
                },
                NaConfirmacao("CA", "FrmDadosAdm"));
        },
        kEspelhoSemTEF);
}

// The instalments of a sale on credit: the customer window the
// confirmation opens, and the change of one instalment ("&Alterar").
TEST_F(TeclasFechamento, Parcelas) {
    NoPrograma(
        [&](Programa&) {
            AbreODia();
            Sql({"UPDATE CLIENTE SET TIPO_CREDITO_CLI = 'PR', LIMITE_CLI = 1000, CONTROLAR_LIMITE = 'N' "
                 "WHERE COD_CLI = 1",
                 "UPDATE PARAMETROS SET ALTERAR_PARCELAS = 'S'"});
            const auto cliente = NaConfirmacao("PR", "FrmDadosCliente");
            // The sale type of three instalments, then OK.
            const auto prazo = [](ui::Form& f) {
                auto* tpv = dynamic_cast<ui::Edit*>(ui::testing::ControleDe(f, "EdtCodTPV"));
                tpv->SetText("3");
                tpv->SetFocus();
                EXPECT_TRUE(ui::automation::SendKeys("{Enter}"));
            };
            const auto gera = [prazo](ui::Form& f) {
                prazo(f);
                dynamic_cast<ui::Button*>(ui::testing::ControleDe(f, "BtnOk"))->Click();
            };
            LinhaTecla ok{"instalments' customer: Enter on OK makes the instalments", "BtnOk", "{Enter}", Efeito::Confere,
                          ""};
            ok.confere = [](ui::Form& f) -> std::string {
                auto* g = dynamic_cast<ui::StringGrid*>(ui::testing::ControleDe(f, "GridParcelas"));
                if (!g || g->Cells(0, 1).empty()) return "no instalment";
                return ui::testing::NomeDoFoco() == "BtnSair" ? "" : "the focus on " + ui::testing::NomeDoFoco();
            };
            ok.antes = prazo;
            LinhaTecla sair{"instalments' customer: Enter on sair", "BtnSair", "{Enter}", Efeito::Fecha, ""};
            sair.antes = gera;
            RodaTabela({ok, sair, {"instalments' customer: Esc", "", "{Esc}", Efeito::Fecha, ""}}, cliente);

            const auto altera = PelaTecla(cliente, "BtnAlterar", "{Enter}", [gera](ui::Form& f) {
                gera(f);
                dynamic_cast<ui::StringGrid*>(ui::testing::ControleDe(f, "GridParcelas"))->SetRow(1);
            });
            RodaTabela(
                {
                    {"instalment: opens on the issue date", "", "", Efeito::Foco, "EdtEmissao"},
                    {"instalment: Enter in the issue date", "EdtEmissao", "{Enter}", Efeito::Foco, "EdtVencimento"},
                    {"instalment: Enter in the value", "EdtValor", "{Enter}", Efeito::Foco, "BtnOk"},
                    Dialogo("instalment: a wrong date", "EdtVencimento", "99/99/9999{Enter}", "Data Inválida"),
                    Dialogo("instalment: Ok with no value", "EdtValor", "0{Enter}{Enter}", "Digite o valor"),
                    {"instalment: Esc", "EdtEmissao", "{Esc}", Efeito::Fecha, ""},
                },
                altera);
        },
        kEspelhoSemTEF);
}

}  // namespace
}  // namespace pos
