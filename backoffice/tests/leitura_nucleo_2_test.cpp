// A second reading of the core windows (shut-down, the register base's keys
// and colours, the list reports, the overdue notice and its summary, the
// backups, the XML backup): what the builders' tables left unpressed.
#include "backoffice/tests/estacao_teclas.h"

#include <backoffice/admin/popup_form.h>
#include <backoffice/admin/resumo_form.h>
#include <backoffice/base/abre_form.h>

#include <common/interposer.h>

#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/automation.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/testing/tabela_teclas.h>

namespace backoffice::testing {
namespace {

namespace ui = platform::ui;
namespace aut = platform::ui::automation;
using ui::testing::Efeito;
using ui::testing::LinhaTecla;

class LeituraNucleo2 : public EstacaoTeclas {
protected:
    // A row's check: the control's colour.
    static Juizo Cor(std::string nome, common::TColor cor) {
        return [nome, cor](ui::Form& f) -> std::string {
            const auto c = Controle(f, nome).Color();
            if (c == cor) return {};
            char b[64];
            std::snprintf(b, sizeof b, " is %06X, not %06X", static_cast<unsigned>(c), static_cast<unsigned>(cor));
            return nome + b;
        };
    }
    static Juizo Ambos(Juizo a, Juizo b) {
        return [a, b](ui::Form& f) { return a(f) + b(f); };
    }
    Juizo SemMensagens() {
        return [this](ui::Form&) { return Messages().Shown().empty() ? std::string() : "the box " + Messages().Last().text; };
    }
    Passo LimpaMensagens() {
        return [this](ui::Form&) { Messages().Clear(); };
    }
    // A combo's item chosen as a click chooses it.
    static Passo Combo(std::string nome, int i) {
        return [nome, i](ui::Form& f) {
            auto& c = dynamic_cast<ui::ComboBox&>(Controle(f, nome));
            c.SetItemIndex(i);
            if (c.OnChange) c.OnChange(c);
        };
    }
    // F6 on the empty new record: the required-field box (common's) closed with OK.
    Passo GravouVazio() {
        return [this](ui::Form& f) {
            OnNextModal([](ui::Form& d) { d.SetModalResult(ui::mrOk); });
            Teclas("{F6}")(f);
            ProcessEvents();
        };
    }
};

// The main form's closing: its close box asks as "Sair do Sistema" does;
// "Sair" of the Cadastros menu ends the program at once, without the question.
TEST_F(LeituraNucleo2, EncerramentoESair) {
    RodaLinha(Menu(), {"Menu", "", "", Efeito::Abre, "^Encerrar o Sistema", {}, 0,
                       {}, {}, [](ui::Form& m) { m.Close(); }});
    EXPECT_TRUE(Menu().Showing()) << "the close box answered by closing the question keeps the program";
    bool perguntou = false;
    OnNextModal([&perguntou](ui::Form& f) {
        perguntou = true;
        f.SetModalResult(ui::mrCancel);
    });
    Menu().Item("S002")->Click();
    ProcessEvents();
    DropModalSteps();
    EXPECT_FALSE(perguntou) << "\"Sair\" asked before ending";
    EXPECT_TRUE(ui::Application::Terminated());
    EXPECT_FALSE(Dm().IBDatabase().Connected()) << "the database left connected";
    ui::detail::ResetTerminated();
    Dm().IBDatabase().Open();
    if (!Menu().Showing()) Menu().Show();
}

// The register base on Cadastros > Empresa: the colours of the focused, the
// read-only and the required fields, a click focusing, the toolbar keys of
// disabled buttons doing nothing, the deletion question's default (No), and
// the lookup keeping its search kind.
TEST_F(LeituraNucleo2, BaseDoCadastro) {
    Sql("UPDATE OR INSERT INTO EMPRESA (COD_EMP, RAZAO_EMP, EST_EMP) VALUES (901, 'ZZ LEITURA DOIS', 'ES')");
    const char* j = "Cadastro de Empresa";
    const auto mostrado = Depois(Teclas("{F7}"), Depois(EscolheNaConsulta("ZZ LEITURA DOIS"), Teclas("{F2}")));
    RodaTabela(
        {
            // The read-only code: grey as the form is made, the register's grey after Cancelar.
            {j, "", "", Efeito::Confere, "", {}, 0, {}, Cor("cod_emp", common::COR_SOMENTE_LEITURA)},
            {j, "", "{F7}", Efeito::Confere, "", {}, 0, {}, Cor("cod_emp", common::COR_SOMENTE_LEITURA_CADASTRO)},
            // Tab: the field entered is amber, the one left back to its colour.
            {j, "EdtNome", "{Tab}", Efeito::Foco, "EdtFant", {}, 0, {},
             Ambos(Cor("EdtFant", common::COR_FOCO), Cor("EdtNome", ui::clWindow))},
            // The required name left empty: red, and red again after a visit; Cancelar repaints it.
            {j, "", "{F6}", Efeito::Mensagem, "Preencha todos os campos obrigatórios! campo: Razão Social", {}, 0, {},
             Cor("EdtNome", common::COR_OBRIGATORIO)},
            {j, "EdtNome", "{Tab}", Efeito::Foco, "EdtFant", {}, 0, GravouVazio(), Cor("EdtNome", common::COR_OBRIGATORIO)},
            {j, "", "{F7}", Efeito::Confere, "", {}, 0, GravouVazio(), Cor("EdtNome", ui::clWindow)},
            // A click focuses the field.
            {j, "EdtNome", "", Efeito::Foco, "EdtCep", {}, 0, {}, {}, "EdtCep"},
            // New record: Alterar, Excluir and Consultar are off, their keys do nothing.
            {j, "EdtFant", "{F8}{F9}{F2}", Efeito::Foco, "EdtFant", {}, 0, LimpaMensagens(), SemMensagens()},
            // Cancelled: Gravar is off.
            {j, "", "{F7}{F6}", Efeito::Confere, "", {}, 0, LimpaMensagens(), SemMensagens()},
            // Altering: no lookup (Novo is off).
            {j, "", "{F8}{F2}", Efeito::Foco, "EdtNome", {}, 0, mostrado},
            // The deletion question: No is its default button, and No deletes nothing.
            {j, "", "{F9}", Efeito::Mensagem, "Confirma a Exclusão?", {}, ui::IDNO, mostrado,
             [this](ui::Form& f) {
                 if (Messages().Last().DefaultButton() != ui::IDNO) return std::string("Yes is the default");
                 if (Um("SELECT COUNT(*) FROM EMPRESA WHERE COD_EMP = 901") != "1") return std::string("deleted");
                 return Texto(f, "EdtNome") == "ZZ LEITURA DOIS" ? std::string() : std::string("the company cleared");
             }},
        },
        DoMenu("C1"));
    // Consulta de Empresa closed on "Nome" opens on "Nome".
    const char* c = "Consulta de Empresa";
    RodaTabela({{c, "", "{Esc}", Efeito::Fecha, "", {}, 0, Combo("ComboCons", 1)},
                {c, "", "", Efeito::Valor, "Nome", "ComboCons"},
                {c, "", "{Esc}", Efeito::Fecha, "", {}, 0, Combo("ComboCons", 0)}},
               DoMenu("C101"));
    Sql("DELETE FROM EMPRESA WHERE COD_EMP = 901");
}

// A register list (Relatórios > Cadastro > Seção): Alt+V previews it with the
// company of the status bar, Alt+I prints it, Alt+S closes.
TEST_F(LeituraNucleo2, ListaDeCadastro) {
    ComRelatorios();
    const std::string empresa = Um("SELECT RAZAO_EMP FROM EMPRESA WHERE COD_EMP = 1");
    const char* j = "Relatório de Seção";
    RodaTabela({{j, "", "{Alt+v}", Efeito::Confere, "", {}, 0, {}, RelatorioCom("", empresa)},
                {j, "", "{Alt+i}", Efeito::Confere, "", {}, 0, {}, Relatorio("")},
                {j, "", "{Alt+s}", Efeito::Fecha, ""}},
               DoMenu("R011"));
}

// The overdue notice as the main form's ten-minute check shows it (the demo's
// customer owes): its close picture and its 20 seconds close it; a click on
// its text opens the summary, only on a financial notice. The summary's
// context menu hands over and closes the summary.
TEST_F(LeituraNucleo2, AvisoEResumoFinanceiro) {
    const auto aviso = Por([] {
        Menu().AbertoResumo = false;
        Menu().ResumoFinaceiro->OnTimer(*Menu().ResumoFinaceiro);
    });
    const auto popup = [](ui::Form& f) -> admin::TPopup& { return dynamic_cast<admin::TPopup&>(f); };
    const char* j = "Popup";
    RodaTabela(
        {
            {j, "", "", Efeito::Confere, "", {}, 0, {},
             [popup](ui::Form& f) -> std::string {
                 auto& p = popup(f);
                 if (p.Tit->Caption() != "Dravelin Financeiro") return "the title " + p.Tit->Caption();
                 if (!p.Financeiro) return "not a financial notice";
                 return p.Timer1->Enabled() && p.Timer1->Interval() == 20000 ? "" : "no 20 s timer";
             }},
            {j, "", "", Efeito::Fecha, "", {}, 0, {}, {}, "Image2"},
            {j, "", "", Efeito::Fecha, "", {}, 0, [popup](ui::Form& f) { popup(f).Timer1->OnTimer(*popup(f).Timer1); }},
            {j, "", "", Efeito::Confere, "", {}, 0, [popup](ui::Form& f) { popup(f).Financeiro = false; },
             [](ui::Form& f) { return f.Showing() ? "" : "closed"; }, "Men"},
        },
        aviso);
    RodaTabela({{j, "", "", Efeito::Abre, "^Resumo Financeiro", {}, 0, {}, {}, "Men"}}, aviso);
    EXPECT_TRUE(Menu().AbertoResumo) << "the main form not told the summary was opened";
    Menu().AbertoResumo = false;

    const auto menuNaLista = [](ui::Form& f) {
        auto& r = dynamic_cast<admin::TfrmResumo&>(f);
        ui::DBGrid* g = r.GridCTRVenc->RowCount() > 0 ? r.GridCTRVenc : r.GridCTR;
        g->SetFocus();
        r.MenuReceber->Popup(0, 0);
        ProcessEvents();
    };
    std::string aberto, recebimento;
    const char* r = "Resumo Financeiro";
    RodaTabela(
        {
            // The customer's register, modal; once it is closed, the summary goes too.
            {r, "", "", Efeito::Fecha, "", {}, 0,
             [this, menuNaLista, &aberto](ui::Form& f) {
                 menuNaLista(f);
                 OnNextModal([&aberto](ui::Form& c) {
                     aberto = c.Caption();
                     c.Close();
                 });
             },
             {}, "Abrir Cadastro do Cliente"},
            // The receipt, shown; the summary closes.
            {r, "", "", Efeito::Fecha, "", {}, 0,
             [menuNaLista, &recebimento](ui::Form& f) {
                 menuNaLista(f);
                 DefineAoAbrirForm([&recebimento](ui::Form& c, const AberturaForm&) { recebimento = c.Caption(); });
             },
             {}, "Abrir Contas a Receber"},
        },
        DoMenu("M300"));
    EXPECT_EQ(aberto.rfind("Cadastro de Cliente", 0), 0u) << aberto;
    DefineAoAbrirForm({});
    EXPECT_EQ(recebimento, "Contas a Receber [Recebimento]");
}

}  // namespace
}  // namespace backoffice::testing
