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
#include <memory>
#include <vector>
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

// The captions share two letters, as their Part gives them ("&Devolução" and
// "&Dados Venda", "Se&lecionar" and "&Lançar"): the letter presses the first
// of the two the window can reach, in its tab order.
TEST_F(TeclasReceberFim, SharedLetters) {
    const char* J = "Contas a Receber [Recebimento]";
    auto lista = [](ui::Form& j) { Cliente(j, "53"); };
    RodaTabela(
        {
            {J, "", "{Alt+d}", Efeito::Mensagem, "Não Habilitado", {}, 0, lista},
            {J, "", "{Alt+l}", Efeito::Confere, "", {}, 0, lista,
             [](ui::Form& j) { return Rec(j).DBGridARec->SelectedCount() == 3 ? "" : "the rows not all selected"; }},
            // Without a list "Se&lecionar" is off: the letter reaches "&Lançar".
            {J, "EdtCodCli", "{Alt+l}", Efeito::Abre, "FrmLancContasReceber"},
        },
        DoMenu("M009"));
}

// The boleto buttons: generated for the chosen instalments (the company's
// issuer chosen in the settings) and marked on the list, deleted, printed.
TEST_F(TeclasReceberFim, Boletos) {
    Configura("edtCodCedente", "1");
    const char* J = "Contas a Receber [Recebimento]";
    auto escolhidas = [this](ui::Form& j) {
        Cliente(j, "63");
        Rec(j).DBGridARec->ToggleRow(0);
        Rec(j).DBGridARec->ToggleRow(1);
    };
    auto clica = [](const char* botao) { return [botao](ui::Form& j) { Controle(j, botao).Click(); }; };
    auto boletos = [this] { return Um("SELECT COUNT(*) FROM BOLETOS WHERE COD_CLI = 63"); };
    auto marcas = [](ui::Form& j) {
        auto& g = *Rec(j).DBGridARec;
        int n = 0;
        for (int r = 0; r < g.RowCount(); ++r) n += g.CellPictures(0, r).empty() ? 0 : 1;
        return n;
    };
    RodaTabela(
        {
            // "Gerar Boletos": one boleto per chosen instalment, the list read again (no row chosen)
            // with the mark in " Boleto" where the text was the code.
            {J, "", "", Efeito::Confere, "", {}, 0, escolhidas,
             [this, boletos, marcas](ui::Form& j) -> std::string {
                 if (boletos() != "2") return "boletos: " + boletos();
                 if (Um("SELECT MIN(STATUS) || ' ' || MAX(OCORRENCIA) FROM BOLETOS WHERE COD_CLI = 63") !=
                     "RR Remessa Registrar ( Aguarda )")
                     return "not to be registered by a remittance";
                 auto& g = *Rec(j).DBGridARec;
                 if (!g.SelectedRows().empty()) return "rows still chosen";
                 if (marcas(j) != 2 || !g.CellText(0, 0).empty()) return "the boletos not marked on the list";
                 return "";
             },
             clica("btnBoletos")},
            // Again for the same rows: none more.
            {J, "", "", Efeito::Confere, "", {}, 0, escolhidas,
             [boletos](ui::Form&) { return boletos() == "2" ? "" : "a second boleto of an instalment"; },
             clica("btnBoletos")},
            // "Excluir Boleto": asked, then the chosen rows' boletos gone and their marks.
            {J, "", "", Efeito::Mensagem, "Confirma a exclusão dos boletos das parcelas selecionadas?", {}, ui::IDYES,
             escolhidas,
             [boletos, marcas](ui::Form& j) -> std::string {
                 if (boletos() != "0") return "boletos left: " + boletos();
                 return marcas(j) == 0 ? "" : "marks left";
             },
             clica("btnExcluiBoleto")},
        },
        DoMenu("M009"));
    // "Imprimir Boletos" on the "Boletos" tab: the chosen boletos into a PDF, its place said.
    auto disse = std::make_shared<std::string>();
    RodaTabela({{J, "", "", Efeito::Confere, "", {}, 0,
                 Depois(
                     [](ui::Form& j) {
                         Cliente(j, "53");
                         Rec(j).PageCredito->SetActivePage(Rec(j).TabBoletos);
                         ProcessEvents();
                         Grade(j, "DBGridBoletos").ToggleRow(0);
                     },
                     LeDialogo(disse)),
                 [disse](ui::Form&) -> std::string {
                     const std::string inicio = "Emissão Boletos: Boletos gravados em:\n";
                     if (disse->rfind(inicio, 0) != 0) return "the box said \"" + *disse + "\"";
                     const std::string arquivo = disse->substr(inicio.size());
                     return platform::sys::FileExists(arquivo) ? "" : "no file " + arquivo;
                 },
                 clica("btnImprime")}},
               DoMenu("M009"));
    Configura("edtCodCedente", "");
}

// The payment receipt: "Rec.&Pagto." on the received list, and the same offered when a settlement ends.
TEST_F(TeclasReceberFim, PaymentReceipt) {
    Configura("CheckRecibo", "S");
    const char* J = "Contas a Receber [Recebimento]";
    auto perguntou = [this](std::vector<std::string> textos) {
        return [this, textos](ui::Form&) -> std::string {
            std::size_t i = 0;
            for (const auto& m : Messages().Shown())
                if (i < textos.size() && m.text == textos[i]) ++i;
            return i == textos.size() ? "" : "not asked \"" + textos[i] + "\"";
        };
    };
    auto respostas = [this](std::vector<int> r) {
        return [this, r](ui::Form&) {
            for (int a : r) Messages().Answer(a);
        };
    };
    auto recebida = [this](ui::Form& j) {
        Reabre("53");
        Sql("UPDATE CONTAS_RECEBER SET DTPAGTO_CTR = CURRENT_DATE, VLRPAGO_CTR = 100 WHERE COD_CLI = 53 AND COD_CTR = 1");
        Cliente(j, "53");
        Rec(j).PageCredito->SetActivePage(Rec(j).TabRecebidas);
        ProcessEvents();
    };
    RodaTabela(
        {
            // "Rec.&Pagto.": asked, then the page receipt (No to 40 columns) or the roll's.
            {J, "", "{Alt+p}", Efeito::Abre, "FrmPreview", {}, 0, Depois(recebida, respostas({ui::IDYES, ui::IDNO})),
             perguntou({"Confirma a Impressão do Recibo?", "Imprimir em 40 colunas?"})},
            {J, "", "{Alt+p}", Efeito::Abre, "FrmPreview", {}, 0, Depois(recebida, respostas({ui::IDYES, ui::IDYES}))},
            // No to the first question: nothing printed.
            {J, "", "{Alt+p}", Efeito::Confere, "", {}, ui::IDNO, recebida,
             [](ui::Form& j) { return j.Showing() ? "" : "the screen closed"; }},
            // A settlement's end offers it: "&Receber ", its dialog's OK, then the receipt.
            {J, "", "{Alt+r}", Efeito::Abre, "FrmPreview", {}, 0,
             [this](ui::Form& j) {
                 Reabre("53");
                 Cliente(j, "53");
                 Rec(j).DBGridARec->ToggleRow(0);
                 OnNextModal([](ui::Form& d) { Controle(d, "BtnOk").Click(); });
                 for (int a : {ui::IDYES, ui::IDYES, ui::IDNO}) Messages().Answer(a);
             },
             perguntou({"Confirma o Recebimento?", "Confirma a Impressão do Recibo?", "Imprimir em 40 colunas?"})},
        },
        DoMenu("M009"));
    Reabre("53");
    Configura("CheckRecibo", "N");
}

}  // namespace
}  // namespace backoffice::testing
