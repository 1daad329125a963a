// The ends of the receipt screen's flows, pressed on the running back office:
// the pending instalment a partial settlement asks for (the company's setting
// ticked in the settings window), the boletos generated, deleted and printed,
// and the payment receipt, each opened as the receipt screen opens it.
#include "backoffice/tests/estacao_teclas.h"

#include <backoffice/finance/receber_form.h>

#include <common/data_digitada.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/ui/stdctrls.h>
#include <platform/ui/testing/mouse.h>

#include <functional>
#include <string>

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
namespace f = backoffice::finance;
using ui::testing::AbreJanela;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

class TeclasReceberFim : public EstacaoTeclas {
protected:
    static f::TFrmContasRecRec& Rec(ui::Form& j) { return dynamic_cast<f::TFrmContasRecRec&>(j); }

    // A field of the settings window set (a check box ticked or cleared, a text
    // typed) and the settings saved with OK, as the shop sets its company up.
    void Configura(const std::string& campo, const std::string& valor) {
        DoMenu("B005")([&](ui::Form& s) {
            ui::Control& c = Controle(s, campo);
            common::MostraPaginasDe(&c);
            if (auto* m = dynamic_cast<ui::CheckBox*>(&c)) {
                if (m->Checked() != (valor == "S")) {
                    Focus(c);
                    Teclas("{Space}")(s);
                }
            } else {
                Campo(s, campo).SetText(valor);
            }
            Controle(s, "btnOK").Click();
        });
    }

    // The customer's open instalments as the demo has them: nothing received, no pending instalment.
    void Reabre(const std::string& cliente) {
        Sql("DELETE FROM CONTAS_RECEBER WHERE COD_CLI = " + cliente + " AND SEQUENCIA_CTR > 1");
        Sql("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = NULL, VLRPAGO_CTR = NULL, ACRESCIMO_RECEBIDO_CTR = NULL, "
            "DESCONTO_CONCEDIDO_CTR = NULL, ACRESCIMO_CTR = NULL, COD_CAI = NULL, CODIGO_FORMA_PAGAMENTO = NULL "
            "WHERE COD_CLI = " + cliente);
    }

    // The customer typed into the receipt screen (its lists searched).
    static void Cliente(ui::Form& j, const std::string& cod) {
        auto& r = Rec(j);
        if (!r.RdgCliente->Checked()) r.RdgCliente->Click();
        Focus(*r.EdtCodCli);
        Type(cod);
        PressKey(ui::VK_TAB);
        ProcessEvents();
    }

    // The pending instalment's dialog: customer 53's first instalment (100,00)
    // settled with 40,00, both questions answered yes.
    AbreJanela Pendente(std::function<std::string(ui::Form&)> aoVoltar = {}) {
        auto recebimento = DeOutra(DoMenu("M009"), [this](ui::Form& j) {
            Reabre("53");
            Rec(j).chkCalcJuros->SetChecked(true);  // 100,00 owed, no interest
            Cliente(j, "53");
            Rec(j).DBGridARec->ToggleRow(0);
            Rec(j).BtnRec->Click();
        }, std::move(aoVoltar));
        return DeOutra(recebimento, [this](ui::Form& d) {
            Campo(d, "EdtValorRec").SetText("40,00");
            Messages().Answer(ui::IDYES);  // "Confirma o Recebimento?"
            Messages().Answer(ui::IDYES);  // "Deseja Gerar a parcela do valor pendente?"
            Controle(d, "BtnOk").Click();
        });
    }
    std::string Pendentes() { return Um("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CLI = 53 AND SEQUENCIA_CTR > 1"); }
    static std::string Dia(int dias) {
        return platform::sys::FormatDateTime("dd/mm/yyyy", platform::sys::IncDay(platform::sys::Date(), dias));
    }
};

TEST_F(TeclasReceberFim, PendingInstalment) {
    Configura("CheckPergunta", "S");
    const char* J = "Parcela Pendente";
    auto focoEm = [](std::string campo) {
        return [campo](ui::Form&) { return ui::testing::NomeDoFoco() == campo ? "" : "the focus not on " + campo; };
    };
    RodaTabela(
        {
            // Opened with today, today + 30 and what the amount received leaves.
            {J, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& d) -> std::string {
                 if (Texto(d, "EdtEmissao") != Dia(0) || Texto(d, "EdtVenc") != Dia(30)) return "not today and today + 30";
                 return Texto(d, "EdtValor") == "60,00" ? "" : "not the 60,00 still owed";
             }},
            // Enter moves on; a date that is none is refused on leaving, unless for "&Cancelar".
            {J, "EdtEmissao", "{Enter}", Efeito::Foco, "EdtVenc"},
            {J, "EdtVenc", "{Enter}", Efeito::Foco, "EdtValor"},
            {J, "EdtValor", "{Enter}", Efeito::Foco, "BtnOk"},
            {J, "EdtVenc", "3102{Enter}", Efeito::Mensagem, "Data Inválida", {}, 0, Poe("EdtVenc", ""), focoEm("EdtVenc")},
            FechaSemRecusa(J, "EdtVenc", "{Alt+c}"),
            FechaSemRecusa(J, "EdtEmissao", "{Esc}"),
            [this, J] {
                auto l = FechaSemRecusa(J, "EdtVenc", "");
                l.mouse = [](ui::Form& d) { ui::testing::MouseClick(Controle(d, "BtnCancelar"), ui::MouseButton::Left); };
                return l;
            }(),
            // "&OK" refusals.
            {J, "EdtValor", "{Alt+o}", Efeito::Mensagem, "Digite o Valor da Parcela", {}, 0, Poe("EdtValor", "0,00"),
             focoEm("EdtValor")},
            {J, "EdtValor", "{Alt+o}", Efeito::Mensagem, "A data de vencimento não pode ser menor que a data de emissão", {},
             0, Poe("EdtVenc", Dia(-1)), focoEm("EdtVenc")},
        },
        Pendente());
    // Its ends: Esc and "&Cancelar" make no pending instalment; "&OK" makes it with the dialog's values,
    // and the screen ends on its received list.
    RodaTabela({{J, "EdtValor", "{Esc}", Efeito::Fecha, ""}},
               Pendente([this](ui::Form&) { return Pendentes() == "0" ? "" : "a pending instalment made"; }));
    RodaTabela({{J, "EdtValor", "{Alt+o}", Efeito::Fecha, "", {}, 0, Poe("EdtVenc", Dia(45))}},
               Pendente([this](ui::Form& j) -> std::string {
                   const std::string onde = " FROM CONTAS_RECEBER WHERE COD_CLI = 53 AND SEQUENCIA_CTR = 2 AND DTPAGTO_CTR IS NULL";
                   if (Um("SELECT VALOR_CTR" + onde) != "60" || Um("SELECT VENCTO_CTR" + onde) != Dia(45))
                       return "no pending instalment of 60,00 due in 45 days";
                   return Rec(j).PageCredito->ActivePage() == Rec(j).TabRecebidas ? "" : "not on \"Recebidas\"";
               }));
    Reabre("53");
    Configura("CheckPergunta", "N");
}

}  // namespace
}  // namespace backoffice::testing
