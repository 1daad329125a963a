// The keys of the windows a sale's closing opens for its payment (the card
// data and the cheques), pressed on the running back office: the sale typed
// into the sale entry from its menu row as a clerk types it, its closing paid
// with the card or cheque form, and the window met as the closing opens it.
#include "backoffice/tests/estacao_teclas.h"

#include <common/data_digitada.h>
#include <platform/ui/grids.h>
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

    void FormaCadastrada(const std::string& nome, const std::string& tipo) {
        if (Um("SELECT COUNT(*) FROM FORMAS_PAGAMENTO WHERE DESCRICAO = '" + nome + "'") != "0") return;
        DoMenu("FormasdePagamentos1")([&](ui::Form& f) {
            Teclas("{F7}{F5}")(f);
            Type(nome);
            auto& combo = dynamic_cast<ui::ComboBox&>(Controle(f, "ComboTipo"));
            for (int i = 0; i < combo.Items().Count(); ++i)
                if (combo.Items()[i] == tipo) combo.SetItemIndex(i);
            Teclas("{F6}")(f);
            f.Close();
        });
        ASSERT_EQ(Um("SELECT COUNT(*) FROM FORMAS_PAGAMENTO WHERE DESCRICAO = '" + nome + "'"), "1")
            << "the payment form " << nome << " registered";
    }

    // A check box of the settings window ticked or cleared, and the settings saved with OK.
    void Configura(const std::string& marca, bool on) {
        DoMenu("B005")([&](ui::Form& f) {
            auto& c = dynamic_cast<ui::CheckBox&>(Controle(f, marca));
            if (c.Checked() != on) {
                common::MostraPaginasDe(&c);
                Focus(c);
                Teclas("{Space}")(f);
            }
            Controle(f, "btnOK").Click();
        });
    }

    // The sale entry from its menu row: a sale of 5 waters to `cliente` typed
    // field by field (the customer's situation answered when it shows: for
    // every customer but the consumer), the item saved, F12: the closing.
    AbreJanela Fechamento(const std::string& cliente) {
        return DeOutra(DoMenu("M002"), [this, cliente](ui::Form& v) {
            auto digita = [&](const char* campo, const std::string& texto) {
                Focus(Controle(v, campo));
                Type(texto);
                PressKey(ui::VK_TAB);
                ProcessEvents();
            };
            if (cliente != "1") OnNextModalFirst([](ui::Form& s) { Controle(s, "BtnOk").Click(); });
            digita("EdtCodcli", cliente);
            digita("EdtCodTPV", "1");
            digita("EdtCodVend", "1");
            Controle(v, "BtnGravar").Click();
            ProcessEvents();
            digita("EdtCodPro", "2704");
            digita("EdtQuant", "5");
            Controle(v, "BtnGrava").Click();
            ProcessEvents();
            Teclas("{F12}")(v);
        });
    }

    // The closing paid wholly with the form `forma` (its amount typed in the
    // forms' grid, the others 0), then "&OK": the window it opens (`aoVoltar`:
    // what the closing shows once that window is gone).
    AbreJanela Pago(const std::string& cliente, const std::string& forma,
                    std::function<std::string(ui::Form&)> aoVoltar = {}) {
        return DeOutra(Fechamento(cliente), [this, forma](ui::Form& f) {
            auto& grade = dynamic_cast<ui::StringGrid&>(Controle(f, "DBGridFormas"));
            const std::string total = Texto(f, "EdtTotalLiquido");
            Focus(grade);  // the amount editor on the first row
            for (int i = 0; i < grade.RowCount(); ++i) {
                Campo(f, "EdtValorForma").SetText(grade.Cells(0, i) == forma ? total : "0,00");
                PressKey(ui::VK_RETURN);
                ProcessEvents();
            }
            // The receipt the closing offers at its end is not the row's: declined.
            Messages().onUnanswered = [antes = Messages().onUnanswered](const ui::MessageRequest& r) {
                if (r.text == "Deseja imprimir comprovante não fiscal?") return ui::IDNO;
                return antes ? antes(r) : r.DefaultButton();
            };
            Messages().Clear();  // what the closing says from here on is what the flow's end reads
            Controle(f, "BtnOk").Click();
        }, std::move(aoVoltar));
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
    Configura("CheckCheque", true);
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
    Configura("CheckCheque", false);
}

}  // namespace
}  // namespace backoffice::testing
