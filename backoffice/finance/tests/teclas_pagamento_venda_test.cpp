// The keys of the windows a sale's closing opens for its payment (the card
// data and the cheques), pressed on the running back office: the sale typed
// into the sale entry from its menu row as a clerk types it, its closing paid
// with the card or cheque form, and the window met as the closing opens it.
#include "backoffice/tests/estacao_teclas.h"

#include <platform/ui/stdctrls.h>

#include <functional>
#include <string>

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
using ui::testing::AbreJanela;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

class TeclasPagamentoVenda : public EstacaoTeclas {
protected:
    void SetUp() override {
        EstacaoTeclas::SetUp();
        // The forms the shop takes, registered in their register as a shop does before selling with them.
        FormaCadastrada("CARTAO", "CARTÃO");
        FormaCadastrada("CHEQUE", "CHEQUE");
    }

    // The closing's end once its payment window is gone: the sale recorded, "Gerar NF" offered.
    std::function<std::string(ui::Form&)> VendaGravada() {
        return [this](ui::Form& f) -> std::string {
            bool disse = false;
            for (const auto& m : Messages().Shown()) disse = disse || m.text == "Venda atualizada com sucesso.";
            if (!disse) return "not said \"Venda atualizada com sucesso.\"";
            return Controle(f, "BtnGeraNF").Enabled() ? "" : "\"Gerar NF\" not offered";
        };
    }
};

TEST_F(TeclasPagamentoVenda, CardDataOfTheSale) {
    const char* J = "Cartão";
    auto escolhida = [](const char* codigo) { return Poe("EdtCodBandeira", codigo); };
    RodaTabela(
        {
            // Opened with the card total and one instalment, the focus on the brand.
            {J, "", "", Efeito::Foco, "EdtCodBandeira", {}, 0, {},
             [](ui::Form& f) {
                 return Texto(f, "EdtValor") == "11,00" && Texto(f, "EdtParcelamento") == "1" ? ""
                                                                                             : "not the card total in one";
             }},
            // Enter moves on, field by field.
            {J, "EdtCodBandeira", "61{Enter}", Efeito::Foco, "BtnConsBandeira", {}, 0, {},
             [](ui::Form& f) { return Texto(f, "EdtTipo") == "CRÉDITO" ? "" : "the brand's kind not shown"; }},
            {J, "EdtValor", "{Enter}", Efeito::Foco, "EdtParcelamento"},
            {J, "EdtParcelamento", "{Enter}", Efeito::Foco, "BtnOK"},
            // F2 in the brand: its lookup.
            {J, "EdtCodBandeira", "{F2}", Efeito::Abre, "FrmCons"},
            // A brand no one registered: said, the focus back.
            {J, "EdtCodBandeira", "999{Enter}", Efeito::Mensagem, "Bandeira não cadastrada", {}, 0, {},
             [](ui::Form&) { return ui::testing::NomeDoFoco() == "EdtCodBandeira" ? "" : "the focus left the brand"; }},
            // "&OK" refusals, each with its field.
            {J, "EdtValor", "{Alt+o}", Efeito::Mensagem, "Digite o código da bandeira"},
            {J, "EdtParcelamento", "{Alt+o}", Efeito::Mensagem, "Digite o valor", {}, 0,
             Depois(escolhida("61"), Poe("EdtValor", "0,00")),
             [](ui::Form&) { return ui::testing::NomeDoFoco() == "EdtValor" ? "" : "the focus not on the value"; }},
            {J, "EdtValor", "{Alt+o}", Efeito::Mensagem, "Digite a quantidade de parcelas", {}, 0,
             Depois(escolhida("61"), Poe("EdtParcelamento", "")),
             [](ui::Form&) {
                 return ui::testing::NomeDoFoco() == "EdtParcelamento" ? "" : "the focus not on the count";
             }},
            // "&OK": the instalments written and listed, the fields cleared for a further card.
            {J, "EdtParcelamento", "{Alt+o}", Efeito::Foco, "EdtCodBandeira", {}, 0,
             Depois(escolhida("61"), Poe("EdtParcelamento", "2")),
             [](ui::Form& f) -> std::string {
                 if (Grade(f, "DBGrid1").RowCount() != 2) return "the sale's two instalments not listed";
                 if (!Texto(f, "EdtCodBandeira").empty() || Texto(f, "EdtParcelamento") != "1")
                     return "the fields not cleared";
                 return "";
             }},
            // "&Alterar" on a listed instalment: its change form.
            {J, "", "{Alt+a}", Efeito::Abre, "^Alterar Parcelas \\[Cartão\\] \\| ", {}, 0,
             Depois(escolhida("61"), [](ui::Form& f) {
                 Controle(f, "BtnOK").Click();
                 ProcessEvents();
             })},
            // "&Exclui" asks first (No keeps the instalment).
            {J, "", "{Alt+e}", Efeito::Mensagem, "Confirma a Exclusão da Parcela?", {}, ui::IDNO,
             Depois(escolhida("61"), [](ui::Form& f) {
                 Controle(f, "BtnOK").Click();
                 ProcessEvents();
             }),
             [](ui::Form& f) { return Grade(f, "DBGrid1").RowCount() == 1 ? "" : "the instalment went"; }},
            {J, "EdtValor", "{Alt+s}", Efeito::Fecha, ""},
        },
        Pago("1", "CARTAO"));
    // "ESC p/ Finalizar": the closing then offers "Gerar NF".
    RodaTabela({{J, "EdtCodBandeira", "{Esc}", Efeito::Fecha, ""}}, Pago("1", "CARTAO", VendaGravada()));
}

// The instalment change of the card data (Tag 0), and its end: the card data's list read again.
TEST_F(TeclasPagamentoVenda, CardInstalmentChange) {
    const char* J = "Alterar Parcelas [Cartão]";
    auto abre = [this](std::function<std::string(ui::Form&)> aoVoltar = {}) {
        return DeOutra(
            Pago("1", "CARTAO"),
            [](ui::Form& d) {
                Campo(d, "EdtCodBandeira").SetText("61");
                Controle(d, "BtnOK").Click();
                ProcessEvents();
                Controle(d, "BtnAlterar").Click();
            },
            std::move(aoVoltar));
    };
    RodaTabela(
        {
            {J, "EdtDataEmi", "{Enter}", Efeito::Foco, "EdtDataVen"},
            {J, "EdtDataVen", "{Enter}", Efeito::Foco, "EdtValor"},
            {J, "EdtDataVen", "3102{Enter}", Efeito::Mensagem, "Data Inválida"},
            {J, "EdtValor", "{Alt+o}", Efeito::Mensagem, "Digite o valor", {}, 0, Poe("EdtValor", "0,00")},
            {J, "EdtValor", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtValor", "{Alt+s}", Efeito::Fecha, ""},
            FechaSemRecusa(J, "EdtDataVen", "{Alt+s}"),
            FechaSemRecusa(J, "EdtDataEmi", "{Esc}"),
        },
        abre());
    RodaTabela({{J, "EdtValor", "{Alt+o}", Efeito::Fecha, "", {}, 0, Poe("EdtValor", "10,50")}},
               abre([](ui::Form& d) {
                   return Grade(d, "DBGrid1").CellText(3, 0) == "10,50" ? "" : "the card data's list not read again";
               }));
}

TEST_F(TeclasPagamentoVenda, ChequesOfTheSale) {
    Configura("CheckCheque", "S");
    Sql("UPDATE CLIENTE SET TIPO_CREDITO_CLI = 'PC' WHERE COD_CLI = 3");  // a customer who may pay by cheque
    const char* J = "Lançamento dos Cheques";
    auto cheque = Depois(Poe("cod_ban", "77"), Depois(Poe("EdtDataEmi", "02/01/2027"),
                                                      Depois(Poe("EdtDataVenc", "02/02/2027"), Poe("EdtValor", "11,00"))));
    RodaTabela(
        {
            // Shown with the inputs clear and the focus on the bank.
            {J, "", "", Efeito::Foco, "cod_ban"},
            // Enter moves on.
            {J, "cod_ban", "77{Enter}", Efeito::Foco, "EdtNomeBanco", {}, 0, {},
             [](ui::Form& f) { return Texto(f, "EdtNomeBanco") == "BANCO DA PRAÇA" ? "" : "the bank's name not shown"; }},
            {J, "EdtAgencia", "{Enter}", Efeito::Foco, "EdtConta"},
            {J, "EdtDataEmi", "{Enter}", Efeito::Foco, "EdtDataVenc"},
            // Entering the issuer while empty: the sale's customer.
            {J, "EdtValor", "{Enter}", Efeito::Valor, "MARIA APARECIDA DOS SANTOS", "EdtEmitente"},
            // F2 the bank lookup (Tag 4: chosen, the focus on the agency), F3 the bank register.
            {J, "cod_ban", "{F2}", Efeito::Abre, "FrmConsBanco"},
            {J, "cod_ban", "{F2}", Efeito::Foco, "EdtAgencia", {}, 0, EscolheNaConsulta()},
            {J, "cod_ban", "{F3}", Efeito::Abre, "FrmCadBanco"},
            {J, "cod_ban", "999{Enter}", Efeito::Mensagem, "Banco não Cadastrado"},
            {J, "EdtDataVenc", "3102{Enter}", Efeito::Mensagem, "Data Inválida"},
            // "&OK": the cheque saved, listed, the inputs cleared for the next one.
            {J, "EdtObs", "{Alt+o}", Efeito::Foco, "cod_ban", {}, 0, cheque,
             [](ui::Form& f) -> std::string {
                 if (Grade(f, "DBGrid1").RowCount() != 1) return "the cheque not listed";
                 return Texto(f, "EdtValor") == "0,00" && Texto(f, "cod_ban").empty() ? "" : "the inputs not cleared";
             }},
            // "&Excluir" asks first.
            {J, "", "{Alt+e}", Efeito::Mensagem, "Confirma a Exclusão do Cheque?", {}, ui::IDNO},
            {J, "cod_ban", "{Alt+s}", Efeito::Fecha, ""},
            FechaSemRecusa(J, "EdtDataEmi", "{Alt+s}"),
            FechaSemRecusa(J, "EdtDataVenc", "{Esc}"),
        },
        Pago("3", "CHEQUE"));
    // Its end: the closing goes on and records the sale.
    RodaTabela({{J, "cod_ban", "{Esc}", Efeito::Fecha, ""}}, Pago("3", "CHEQUE", VendaGravada()));
    Configura("CheckCheque", "N");
}

}  // namespace
}  // namespace backoffice::testing
