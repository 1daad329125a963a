// The keys of the card administrators, card receivables and their receipt,
// lookups, report and duplicates, pressed on the running back office.
#include "backoffice/tests/estacao_teclas.h"

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

class TeclasCartao : public EstacaoTeclas {};

TEST_F(TeclasCartao, AdministratorRegister) {
    const char* J = "Cadastro Administradoras de Cartão";
    Sql("INSERT INTO ADMINISTRADORA_CARTAO (CODIGO, DESCRICAO) VALUES (901, 'TECLAS LIVRE')");
    auto linhas = LinhasDoRegistro(
        {J, "EdtNome", "FrmConsAdmCartaoCredito", "Digite o Nome da Administradora", "Confirma a Exclusão da Administradora?",
         true, "TECLAS"});
    // The administrator shown: its brands' panel.
    auto mostrada = Depois(Teclas("{F7}"), Depois(EscolheNaConsulta("REDE"), Teclas("{F2}")));
    for (LinhaTecla l : std::vector<LinhaTecla>{
             // A brand loaded from the list by a double click: the focus on its name.
             {J, "", "", Efeito::Foco, "EdtNomeBandeira", {}, 0, mostrada, {}, DuploClique("DBGrid1")},
             // "&Gravar" of the brand panel on an empty brand; "&Excluir" asks first.
             {J, "EdtNomeBandeira", "{Alt+e}", Efeito::Mensagem, "Confirma a Exclusão da Bandeira?", {}, ui::IDNO,
              mostrada},
         })
        linhas.push_back(std::move(l));
    RodaTabela(linhas, DoMenu("C026"));
}

TEST_F(TeclasCartao, CardReceivableEntry) {
    const char* J = "Lançamentos Contas a Receber Adm.Cartão Crédito";
    RodaTabela(
        {
            {J, "", "{F7}{F5}", Efeito::Foco, "EdtEmissao"},
            {J, "", "{F7}{F2}", Efeito::Abre, "FrmConsCTRAdm"},
            {J, "", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtEmissao", "{Enter}", Efeito::Foco, "EdtVenc"},
            {J, "EdtNumDoc", "{Enter}", Efeito::Foco, "EdtValor"},
            {J, "EdtCodBandeira", "{F2}", Efeito::Abre, "FrmConsBandeiraCartao"},
            // A brand chosen (Tag 0): its name, due date and fee.
            {J, "EdtCodBandeira", "{F2}", Efeito::Confere, "", {}, 0, EscolheNaConsulta(),
             [](ui::Form& f) { return Texto(f, "EdtNomeBandeira").empty() ? "no brand's name" : ""; }},
            {J, "EdtCodCli", "{F2}", Efeito::Abre, "FrmConsCli"},
            // A customer chosen (Tag 41): the focus on the due date.
            {J, "EdtCodCli", "{F2}", Efeito::Foco, "EdtVenc", {}, 0, EscolheNaConsulta("MARIA DAS")},
            {J, "EdtCodVenda", "", Efeito::Abre, "FrmConsVendas", {}, 0, {}, {},
             [](ui::Form& f) { Controle(f, "BtnConsVenda").Click(); }},
        },
        DoMenu("M023"));
}

TEST_F(TeclasCartao, CardReceivableLookup) {
    const char* J = "FrmConsCTRAdm";
    RodaTabela(
        {
            {J, "", "{Esc}", Efeito::Fecha, ""},
        },
        DeOutra(DoMenu("M023"), Teclas("{F7}{F2}")));
}

TEST_F(TeclasCartao, CardReceipt) {
    const char* J = "Contas a Receber Adm.Cartão de Crédito";
    auto buscada = Depois(Poe("EdtCodAdm", "61"), [](ui::Form& f) {
        Controle(f, "BtnOk").Click();
        ProcessEvents();
    });
    RodaTabela(
        {
            {J, "EdtCodAdm", "{F2}", Efeito::Abre, "FrmConsAdmCartaoCredito"},
            // The administrator chosen (Tag 4): the focus on "&OK".
            {J, "EdtCodAdm", "{F2}", Efeito::Foco, "BtnOk", {}, 0, EscolheNaConsulta("REDE")},
            {J, "EdtCodAdm", "{Enter}", Efeito::Foco, "BtnConsAdm"},
            {J, "EdtCodAdm", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtCodAdm", "{Alt+s}", Efeito::Fecha, ""},
            // "Baixar" with rows selected: the receipt of the card instalments.
            {J, "", "", Efeito::Abre, "FrmCtrAdmRec", {}, 0,
             Depois(buscada, [](ui::Form& f) { Grade(f, "DBGrid1").ToggleRow(0); }), {},
             [](ui::Form& f) { Controle(f, "BtnRec").Click(); }},
        },
        DoMenu("M024"));
}

TEST_F(TeclasCartao, CardInstalmentsReceipt) {
    const char* J = "FrmCtrAdmRec";
    auto abre = DeOutra(DoMenu("M024"), [](ui::Form& f) {
        Campo(f, "EdtCodAdm").SetText("61");
        Controle(f, "BtnOk").Click();
        ProcessEvents();
        Grade(f, "DBGrid1").ToggleRow(0);
        Controle(f, "BtnRec").Click();
    });
    RodaTabela(
        {
            {J, "EdtCodConta", "{F2}", Efeito::Abre, "FrmConsConta"},
            // The account chosen (Tag 16): the focus on the cost-centre account.
            {J, "EdtCodConta", "{F2}", Efeito::Foco, "EdtCentroCusto", {}, 0, EscolheNaConsulta()},
            {J, "EdtCodConta", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtCodConta", "{Alt+c}", Efeito::Fecha, ""},
        },
        abre);
}

TEST_F(TeclasCartao, CardStatementAndReport) {
    RodaTabela(
        {
            {"Consulta do Contas a Receber [Adm.Cartão de Crédito]", "EdtCodAdm", "{F2}", Efeito::Abre,
             "FrmConsAdmCartaoCredito"},
            {"Consulta do Contas a Receber [Adm.Cartão de Crédito]", "EdtCodAdm", "{Enter}", Efeito::Foco, "BtnConsAdm"},
            {"Consulta do Contas a Receber [Adm.Cartão de Crédito]", "EdtCodAdm", "{Esc}", Efeito::Fecha, ""},
            {"Consulta do Contas a Receber [Adm.Cartão de Crédito]", "EdtCodAdm", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("C224"));
    const char* R = "Relatório Contas a Receber [Cartão]";
    RodaTabela(
        {
            {R, "EdtCodAdm", "{F2}", Efeito::Abre, "FrmConsAdmCartaoCredito"},
            // The administrator chosen (Tag 7): the focus back on its code.
            {R, "EdtCodAdm", "{F2}", Efeito::Foco, "EdtCodAdm", {}, 0, EscolheNaConsulta("REDE")},
            {R, "EdtCodAdm", "{Esc}", Efeito::Fecha, ""},
            {R, "EdtCodAdm", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("ContasaReceberCarto1"));
}

TEST_F(TeclasCartao, CardDuplicates) {
    const char* J = "Contas a Receber Cartão [Duplicata]";
    RodaTabela(
        {
            {J, "EdtCodVenda", "{F2}", Efeito::Abre, "FrmConsVendas"},
            {J, "EdtCodVenda", "{Enter}", Efeito::Foco, "BtnConsVenda"},
            {J, "EdtCodVenda", "{Esc}", Efeito::Fecha, ""},
            {J, "EdtCodVenda", "{Alt+s}", Efeito::Fecha, ""},
        },
        DoMenu("Duplicata1"));
}

}  // namespace
}  // namespace backoffice::testing
