// The keys of the boleto issuers and remittances, the receivables and
// average-term reports, staff vouchers, payment forms, sale types,
// agreements and their receipt, and the accounting entries, pressed on the
// running back office.
#include "backoffice/tests/estacao_teclas.h"

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

class TeclasRegistros : public EstacaoTeclas {
protected:
    // A box "Todos ..." unticked as the user does, so its code can be typed.
    static std::function<void(ui::Form&)> Desmarca(std::string caixa) {
        return [caixa](ui::Form& f) {
            auto& b = dynamic_cast<ui::CheckBox&>(Controle(f, caixa));
            if (!b.Checked()) return;
            Focus(b);
            PressKey(ui::VK_SPACE);
        };
    }
};

TEST_F(TeclasRegistros, BoletoIssuers) {
    RodaTabela(
        {
            {"Cadastro de Cedentes", "", "{F7}{F5}", Efeito::Foco, "EdtNome"},
            {"Cadastro de Cedentes", "", "{F7}{F2}", Efeito::Abre, "frmConsSacado"},
            {"Cadastro de Cedentes", "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C1025"));
    // The menu's lookup (Tag 0): the chosen issuer opens its register.
    RodaTabela(LinhasDaConsulta({"Consulta de Cedentes", "", {}, Efeito::Abre, "frmCadSacadoBoleto"}), DoMenu("C1026"));
}

TEST_F(TeclasRegistros, Remittances) {
    const char* J = "Gerenciamento de Remessas";
    RodaTabela(
        {
            {J, "", "{Esc}", Efeito::Fecha, ""},
            // "Editar Remessa" opens the remittance; "Importar Retorno" the return import.
            {J, "", "", Efeito::Abre, "frmCadRemessa", {}, 0, {}, {},
             [](ui::Form& f) { Controle(f, "BtnEditar").Click(); }},
            {J, "", "", Efeito::Abre, "frmImportaRetorno", {}, 0, {}, {},
             [](ui::Form& f) { Controle(f, "BtnImportar").Click(); }},
        },
        DoMenu("C1027"));
}

TEST_F(TeclasRegistros, ReceivablesReports) {
    // The filter boxes: F2 opens each lookup once its "Todos" box is unticked; an unknown code is refused.
    struct Caso {
        const char *item, *janela, *caixa, *codigo, *consulta, *naoCadastrado;
    } casos[] = {
        {"R106", "Relatório de Contas a Receber", "CheckTodosCon", "EdtCodCon", "FrmConsConvenio",
         "Convênio não Cadastrado"},
        {"R106", "Relatório de Contas a Receber", "CheckTodosCob", "EdtCodCob", "FrmConsTipoCobranca",
         "Tipo de Cobrança não Cadastrado"},
        {"R106", "Relatório de Contas a Receber", "CheckTodosCli", "EdtCodCli", "FrmConsCli", "Cliente não Cadastrado"},
        {"R107", "Relatorio de Recebimento", "CheckTodosCon", "EdtCodCon", "FrmConsConvenio", "Convênio não Cadastrado"},
    };
    for (const auto& c : casos)
        RodaTabela(
            {
                {c.janela, c.codigo, "{F2}", Efeito::Abre, c.consulta, {}, 0, Desmarca(c.caixa)},
                {c.janela, c.codigo, "999999{Tab}", Efeito::Mensagem, c.naoCadastrado, {}, 0, Desmarca(c.caixa)},
            },
            DoMenu(c.item));
    for (const char* item : {"R106", "R123", "R107"})
        RodaTabela({{item, "EdtDataIni", "{Enter}", Efeito::Foco, "EdtDataFin"}}, DoMenu(item));
    for (const char* item : {"R106", "R123", "R107", "R128", "R029", "R030"})
        RodaTabela(
            {
                {item, "EdtDataIni", "{Esc}", Efeito::Fecha, ""},
                {item, "EdtDataIni", "{Alt+s}", Efeito::Fecha, ""},
            },
            DoMenu(item));
}

TEST_F(TeclasRegistros, StaffVouchers) {
    const char* J = "Vales Funcionário";
    RodaTabela(
        {
            {J, "", "{F7}{F5}", Efeito::Foco, "EdtCodFun"},
            {J, "", "{F7}{F2}", Efeito::Abre, "FrmConsValesFuncionario"},
            {J, "", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtCodFun", "{F2}", Efeito::Abre, "FrmConsFunc"},
            {J, "EdtCodFun", "{F3}", Efeito::Abre, "FrmCadFunc"},
            {J, "EdtCodFun", "999{Enter}", Efeito::Mensagem, "Funcionário não cadastrado"},
        },
        DoMenu("M031"));
    const char* B = "Vales [Baixa]";
    RodaTabela(
        {
            {B, "EdtCodFun", "{F2}", Efeito::Abre, "FrmConsFunc"},
            {B, "EdtCodFun", "999{Enter}", Efeito::Mensagem, "Funcionário não cadastrado"},
            {B, "EdtCodFun", "{Esc}", Efeito::Fecha, ""},
            {B, "EdtCodFun", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("M038"));
    const char* C = "Cancelamento de Baixa [Vale]";
    RodaTabela(
        {
            // Enter leaves the code (an empty one keeps the focus): a voucher not settled is not found.
            {C, "EdtCodVale", "{Enter}", Efeito::Foco, "EdtCodVale"},
            {C, "EdtCodVale", "999{Enter}", Efeito::Mensagem, "Lançamento não encontrado"},
            {C, "EdtCodVale", "{Esc}", Efeito::Fecha, ""},
            {C, "EdtCodVale", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("M039"));
}

TEST_F(TeclasRegistros, PaymentForms) {
    const char* J = "Cadastro de Formas de Pagamentos";
    RodaTabela(
        {
            {J, "", "{F7}{F5}", Efeito::Foco, "EdtDescricao"},
            {J, "", "{F7}{F2}", Efeito::Abre, "FrmConsFormasPagamento"},
            {J, "", "{Esc}", Efeito::Fecha, ""},
            // Ctrl+Tab to the accounts' page; there F2 in an account code opens the account lookup.
            {J, "EdtDescricao", "{Ctrl+Tab}", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) {
                 auto& p = dynamic_cast<ui::PageControl&>(Controle(f, "PageControl1"));
                 return p.ActivePageIndex() == 1 ? "" : "still on the first page";
             }},
        },
        DoMenu("FormasdePagamentos1"));
}

TEST_F(TeclasRegistros, SaleTypes) {
    const char* J = "Cadastro de Tipo de Venda";
    RodaTabela(
        {
            {J, "", "{F7}{F5}", Efeito::Foco, "EdtDescricao"},
            {J, "", "{F7}{F2}", Efeito::Abre, "FrmConsTipoVenda"},
            {J, "", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtCodClassif", "{F2}", Efeito::Abre, "FrmConsClassifContasReceber"},
            // A classification chosen (Tag 3): the focus on the price table.
            {J, "EdtCodClassif", "{F2}", Efeito::Foco, "ComboTabela", {}, 0, EscolheNaConsulta()},
            {J, "EdtCodClassif", "{F3}", Efeito::Abre, "FrmCadClassifContasReceber"},
        },
        DoMenu("C015"));
}

TEST_F(TeclasRegistros, AgreementsAndClasses) {
    RodaTabela(
        {
            {"Cadastro de Convênio", "", "{F7}{F5}", Efeito::Foco, "EdtNome"},
            {"Cadastro de Convênio", "", "{F7}{F2}", Efeito::Abre, "FrmConsConvenio"},
            {"Cadastro de Convênio", "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C003"));
    RodaTabela(
        {
            {"Cadastro de Classificação de Cliente", "", "{F7}{F5}", Efeito::Foco, "EdtNome"},
            {"Cadastro de Classificação de Cliente", "", "{F7}{F2}", Efeito::Abre, "FrmConsClassifCliente"},
            {"Cadastro de Classificação de Cliente", "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C008"));
    // The menu's agreement lookup (Tag 1): the chosen agreement opens its register.
    RodaTabela(LinhasDaConsulta({"Consulta de Convênio", "", {}, Efeito::Abre, "FrmCadConvenio"}), DoMenu("C103"));
}

TEST_F(TeclasRegistros, AgreementReceiptAndReports) {
    const char* J = "Recebimento de Convênio";
    RodaTabela(
        {
            {J, "EdtCodCon", "{F2}", Efeito::Abre, "FrmConsConvenio"},
            {J, "EdtCodCli", "{F2}", Efeito::Abre, "FrmConsCli"},
            {J, "EdtCodCon", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtCodCon", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("M017"));
    const char* R = "Relatório Convenio";
    RodaTabela(
        {
            {R, "EdtCodCon", "{F2}", Efeito::Abre, "FrmConsConvenio"},
            {R, "EdtCodCon", "53{Enter}", Efeito::Foco, "BtnConsCon"},
            {R, "EdtCodCon", "{Esc}", Efeito::Fecha, ""},
            {R, "EdtCodCon", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("R105"));
    const char* M = "Relatório de Cliente por Convênio";
    RodaTabela(
        {
            {M, "EdtCodConIni", "{F2}", Efeito::Abre, "FrmConsConvenio"},
            {M, "EdtCodConFin", "{F2}", Efeito::Abre, "FrmConsConvenio"},
            {M, "EdtCodConIni", "{Esc}", Efeito::Fecha, ""},
            {M, "EdtCodConIni", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("R005"));
}

// The accounting entry after a receivable's save, with the company's setting on.
TEST_F(TeclasRegistros, AccountingEntry) {
    Sql("UPDATE PARAMETROS SET LANC_CONTABIL = 'S' WHERE COD_EMP = 1");
    const char* J = "Lançamentos Contábeis - Contas a Receber";
    FechaAForca(true);  // short of its total the screen stays, by design
    auto abre = DeOutra(DoMenu("M008"), [](ui::Form& e) {
        Campo(e, "EdtCodCli").SetText("53");
        Campo(e, "EdtCodClassif").SetText("1");
        Campo(e, "EdtCodCob").SetText("1");
        Campo(e, "EdtValor").SetText("10,00");
        Teclas("{F6}")(e);
    });
    RodaTabela(
        {
            {J, "EdtCodLan", "{F2}", Efeito::Abre, "FrmConsLancPadrao"},
            {J, "EdtCodLan", "999{Tab}", Efeito::Mensagem, "Lançamento Padrão não Cadastrado"},
            // Leaving with debits and credits short of the total: refused, the screen stays.
            {J, "EdtCodLan", "{Esc}", Efeito::Mensagem, "O Valor dos Lançamentos difere do Total", {}, 0, {},
             [](ui::Form& f) { return f.Showing() ? "" : "closed"; }},
            {J, "EdtCodLan", "{Alt+s}", Efeito::Mensagem, "O Valor dos Lançamentos difere do Total"},
        },
        abre);
    Sql("UPDATE PARAMETROS SET LANC_CONTABIL = 'N' WHERE COD_EMP = 1");
    Sql("DELETE FROM CONTAS_RECEBER WHERE COD_CLI = 53 AND VALOR_CTR = 10");  // the instalment the entry saved
}

}  // namespace
}  // namespace backoffice::testing
