// A second reading of the core windows (shut-down, the register base's keys
// and colours, the list reports, the overdue notice and its summary, the
// backups, the XML backup): what the builders' tables left unpressed.
#include "backoffice/tests/estacao_teclas.h"

#include <backoffice/admin/popup_form.h>
#include <backoffice/admin/resumo_form.h>
#include <backoffice/base/abre_form.h>
#include <backoffice/base/ini.h>

#include <common/interposer.h>

#include <platform/sys/paths.h>
#include <platform/util/text.h>
#include <platform/ui/application.h>
#include <platform/ui/automation.h>
#include <platform/ui/dialogs.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <QApplication>
#include <QEnterEvent>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <tuple>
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
    // A row's check: the text of the register's status bar.
    static Juizo Barra(std::string texto) {
        return [texto](ui::Form& f) -> std::string {
            const std::string t = dynamic_cast<ui::StatusBar&>(Controle(f, "SB")).SimpleText();
            return t == texto ? "" : "the status bar shows \"" + t + "\"";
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
    // A kind kept that is no number: the first.
    GravaIni("dovuzazodav.ini", "PosicaoCombobox", "FrmConsEmp.ComboCons", "x");
    RodaTabela({{c, "", "", Efeito::Valor, "Palavra Chave", "ComboCons"}}, DoMenu("C101"));
    Sql("DELETE FROM EMPRESA WHERE COD_EMP = 901");

    // A lookup's "Código" with nothing typed lists every row by code; the grid takes the focus.
    const std::string secoes = Um("SELECT COUNT(*) FROM SECAO");
    RodaTabela({{"Consulta de Seção", "", "", Efeito::Foco, "DBGrid", {}, 0,
                 Depois(Combo("ComboCons", 2), Poe("EdtCons", "")),
                 [secoes](ui::Form& f) {
                     auto& g = Grade(f, "DBGrid");
                     return std::to_string(g.RowCount()) == secoes ? "" : std::to_string(g.RowCount()) + " rows listed";
                 },
                 "BtnOK"}},
               DoMenu("C106"));

    // Cadastros > Seção: the toolbar's captions and hints (its keys named);
    // a new record saved with no code gets the highest plus one, shown; a
    // typed code is kept.
    Sql("DELETE FROM SECAO WHERE NOME_SEC STARTING WITH 'ZZ LEIT'");
    const std::string proximo = std::to_string(std::stoi(Um("SELECT COALESCE(MAX(COD_SEC), 0) FROM SECAO")) + 1);
    const auto codigo = [this](std::string esperado, std::string nome) {
        return [this, esperado, nome](ui::Form& f) -> std::string {
            if (Texto(f, "cod_sec") != esperado) return "the code shows " + Texto(f, "cod_sec");
            if (Um("SELECT NOME_SEC FROM SECAO WHERE COD_SEC = " + esperado) != nome) return "not saved as " + esperado;
            return Controle(f, "BtnAlterar").Enabled() ? "" : "not shown as saved";
        };
    };
    const char* s = "Cadastro de Seção";
    RodaTabela(
        {
            {s, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) -> std::string {
                 const std::vector<std::tuple<const char*, const char*, const char*>> botoes{
                     {"BtnNovo", "Novo", "Incluir Registro (F5)"},          {"BtnGravar", "Gravar", "Salvar Registro (F6)"},
                     {"BtnCancelar", "Cancelar", "Cancelar Registro (F7)"}, {"BtnAlterar", "Alterar", "Alterar Registro (F8)"},
                     {"BtnExcluir", "Excluir", "Excluir Registro (F9)"},    {"BtnConsultar", "Consultar", "Localizar Registro (F2)"},
                     {"BtnSair", "Sair", "Sair [ESC]"}};
                 std::string falta;
                 for (auto [n, c, h] : botoes) {
                     auto& b = Controle(f, n);
                     if (Texto(f, n) != c || b.Hint() != h) falta += std::string(" ") + n + " \"" + Texto(f, n) + "\" / \"" + b.Hint() + "\"";
                 }
                 return falta;
             }},
            // The mouse over a button: the status bar shows its hint; leaving it, nothing.
            {s, "", "", Efeito::Confere, "", {}, 0, {}, Barra("Incluir Registro (F5)"),
             [](ui::Form& f) {
                 QEnterEvent e(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
                 QApplication::sendEvent(Controle(f, "BtnNovo").Widget(), &e);
             }},
            {s, "", "", Efeito::Confere, "", {}, 0,
             [](ui::Form& f) {
                 QEnterEvent e(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
                 QApplication::sendEvent(Controle(f, "BtnGravar").Widget(), &e);
             },
             Barra(""),
             [](ui::Form& f) {
                 QEvent e(QEvent::Leave);
                 QApplication::sendEvent(Controle(f, "BtnGravar").Widget(), &e);
             }},
            {s, "EdtNome", "zz leit um{F6}", Efeito::Abre, "^Grupo/subGrupo da Seção", {}, 0, {}, codigo(proximo, "ZZ LEIT UM")},
            {s, "cod_sec", "9950{Tab}zz leit dois{F6}", Efeito::Abre, "^Grupo/subGrupo da Seção", {}, 0, {},
             codigo("9950", "ZZ LEIT DOIS")},
        },
        DoMenu("C006"));
    Sql("DELETE FROM SECAO WHERE NOME_SEC STARTING WITH 'ZZ LEIT'");

    // Two required fields left empty (Grupos de Teclas), the focus on the first:
    // both red, the box naming the later; both still red once left.
    const char* t = "Cadastro de Grupo de Teclas";
    const auto vermelhos = Ambos(Cor("edtTecla", common::COR_OBRIGATORIO), Cor("edtDescricao", common::COR_OBRIGATORIO));
    RodaTabela({{t, "edtTecla", "{F6}", Efeito::Mensagem, "Preencha todos os campos obrigatórios! campo: Descrição", {}, 0,
                 {}, vermelhos},
                {t, "edtTecla", "{Tab}{Tab}", Efeito::Confere, "", {}, 0, GravouVazio(), vermelhos}},
               DoMenu("C1031"));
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
                 if (p.ClientWidth() != 250 || p.ClientHeight() != 93 || p.Color() != 0xBFFFFF) return "not the light yellow 250 x 93";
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

// Backup/Restaurar (the ribbon's button): it opens on "Fazer Backup" with
// the configured folder; a missing folder is offered for creation, No ends
// with "Backup não executado!"; the restore tab lists a folder's archives by
// day, newest first; a day does nothing on a double click, an archive asks
// before restoring.
TEST_F(LeituraNucleo2, BackupERestauracao) {
    const auto doBotao = Por([] {
        std::string why;
        if (!aut::Click("Utilitários", &why) || !aut::Click("AdvGlowButton9", &why)) ADD_FAILURE() << why;
    });
    platform::sys::TempFolder pasta{"mvleitbkp"};
    std::string dir = pasta.Path();
    dir.pop_back();  // as the chooser gives it, without the last "/"
    // Two archives of one day and one of the day before, as earlier backups named them.
    for (const char* n : {"BackupBXSystem_01012027_0930.dts", "BackupBXSystem_02012027_1015.dts",
                          "BackupBXSystem_02012027_1130.dts"})
        std::fclose(std::fopen(pasta.File(n).c_str(), "w"));
    const auto noRestaurar = [dir](ui::Form& f) {
        Campo(f, "Local").SetText(dir);
        Clica("Restaurar Backup");
        ProcessEvents();
    };
    const auto itens = [](ui::Form& f) {
        auto& l = dynamic_cast<ui::ListBox&>(Controle(f, "Backups"));
        std::vector<std::string> v;
        for (int i = 0; i < l.Items().Count(); ++i) v.push_back(platform::util::Trim(l.Items()[i]));
        return v;
    };
    const auto duplo = [itens](std::string prefixo) {
        return [itens, prefixo](ui::Form& f) {
            auto& l = dynamic_cast<ui::ListBox&>(Controle(f, "Backups"));
            const auto v = itens(f);
            for (std::size_t i = 0; i < v.size(); ++i)
                if (v[i].rfind(prefixo, 0) == 0) {
                    l.SetItemIndex(static_cast<int>(i));
                    break;
                }
            aut::Click("Backups", nullptr, aut::Botao::Duplo);
            ProcessEvents();
        };
    };
    std::string inicio;
    const std::string antes = LeIni("dovuzazodav.ini", "ConfiguracaoBackup", "LOCAL_BACKUP");
    const char* j = "Backups";
    RodaTabela(
        {
            {j, "", "", Efeito::Confere, "", {}, 0, {},
             [](ui::Form& f) {
                 auto& p = dynamic_cast<ui::PageControl&>(Controle(f, "Paginas"));
                 if (Controle(f, "CheckXML").Enabled()) return "\"Incluir XMLs das NF-e\" can be ticked";
                 return p.ActivePageIndex() == 0 ? "" : "not on \"Fazer Backup\"";
             }},
            // Closed (its close box): the boxes go to the configuration.
            {j, "", "", Efeito::Fecha, "", {}, 0,
             [](ui::Form& f) {
                 for (const char* n : {"CheckFTP", "CheckDias"}) dynamic_cast<ui::CheckBox&>(Controle(f, n)).SetChecked(true);
                 dynamic_cast<ui::CheckBox&>(Controle(f, "RecuperaXML")).SetChecked(false);
             },
             {}, [](ui::Form& f) { f.Close(); }},
            {j, "", "", Efeito::Mensagem, "Backup não executado!", {}, 0,
             [this, dir](ui::Form& f) {
                 Campo(f, "Local").SetText(dir + "/nova");
                 Messages().Answer(ui::IDNO);
             },
             [this, dir](ui::Form&) -> std::string {
                 if (Messages().Shown().empty() || Messages().Shown()[0].text != "Pasta selecionada inexistente!\rCriar a pasta?")
                     return "not asked to create the folder";
                 return platform::sys::DirectoryExists(dir + "/nova") ? "the folder made" : "";
             },
             "sSpeedButton1"},
            {j, "", "", Efeito::Confere, "", {}, 0, noRestaurar,
             [itens](ui::Form& f) -> std::string {
                 const auto v = itens(f);
                 const std::vector<std::string> dias{"Dia 02 de 01 de 2027", "Dia 01 de 01 de 2027"};
                 std::vector<std::string> d;
                 for (const auto& i : v)
                     if (i.rfind("Dia ", 0) == 0) d.push_back(i);
                 if (v.size() != 5 || d != dias || v[0] != dias[0] || v[3] != dias[1]) {
                     std::string t;
                     for (const auto& i : v) t += " [" + i + "]";
                     return "the list" + t;
                 }
                 return v[1].find("11:30") != std::string::npos ? "" : "not newest first: " + v[1];
             }},
            {j, "", "", Efeito::Confere, "", {}, 0, Depois(noRestaurar, LimpaMensagens()), SemMensagens(),
             duplo("Dia 02")},
            {j, "", "", Efeito::Mensagem, "Esta prestes a restaurar os dados deste arquivo! Continuar?", {}, ui::IDNO,
             noRestaurar, {}, duplo("1 - ")},
            // "...": the chooser opens on the folder typed; the one chosen is kept in the
            // configuration and, on the restore tab, listed at once.
            {j, "", "", Efeito::Confere, "", {}, 0,
             [dir, &inicio](ui::Form& f) {
                 Campo(f, "Local").SetText("/tmp");
                 Clica("Restaurar Backup");
                 ProcessEvents();
                 ui::FileDialog::SetHook([dir, &inicio](const ui::FileDialog& d) -> std::optional<std::string> {
                     inicio = d.InitialDir();
                     return dir;
                 });
             },
             [dir, &inicio, itens](ui::Form& f) -> std::string {
                 ui::FileDialog::SetHook({});
                 if (inicio != "/tmp") return "the chooser opened on " + inicio;
                 if (Texto(f, "Local") != dir || LeIni("dovuzazodav.ini", "ConfiguracaoBackup", "LOCAL_BACKUP") != dir)
                     return "the folder not kept";
                 return itens(f).size() == 5 ? "" : "the list not rebuilt";
             },
             "..."},
        },
        doBotao);
    for (auto [chave, valor] : {std::pair{"FTP", "S"}, std::pair{"DIAS", "S"}, std::pair{"RECUPERA_XML", "N"}})
        EXPECT_EQ(LeIni("dovuzazodav.ini", "ConfiguracaoBackup", chave), valor) << chave;
    GravaIni("dovuzazodav.ini", "ConfiguracaoBackup", "LOCAL_BACKUP", antes);  // the station's folder again
    for (const char* chave : {"FTP", "DIAS"}) GravaIni("dovuzazodav.ini", "ConfiguracaoBackup", chave, "N");
}

// Backup XML (Utilitários): as it opens, the refusals of "Gerar Backup", a
// month without documents, and "Enviar Email" handing a month's archive to
// the e-mail form filled for the accountant.
TEST_F(LeituraNucleo2, BackupXmlPorEmail) {
    namespace fs = std::filesystem;
    // A month's NFC-e, as its authorisation left it (March 2016, no other documents then).
    const fs::path mes = fs::path(platform::sys::ProgramFolder()) / "XMLs/NFCe/Transmitidas/201603";
    fs::create_directories(mes / "NFCE");
    std::fclose(std::fopen((mes / "NFCE" / "32160300000000000000650010000000011000000019-nfe.xml").c_str(), "w"));
    // Its print, named after the key (year and month from its third character on).
    const fs::path pdfs = fs::path(platform::sys::ProgramFolder()) / "XMLs/NFCe/PDFs";
    fs::create_directories(pdfs);
    const fs::path pdf = pdfs / "32160300000000000000650010000000011000000019.pdf";
    std::fclose(std::fopen(pdf.c_str(), "w"));
    const auto marca = [](std::vector<std::pair<const char*, bool>> caixas) {
        return [caixas](ui::Form& f) {
            for (auto [n, on] : caixas) dynamic_cast<ui::CheckBox&>(Controle(f, n)).SetChecked(on);
        };
    };
    // The month chosen as a click chooses it: JANEIRO or MARÇO of 2016.
    const auto mesAno = [](int mesIndice) {
        return Depois(Combo("cbAno", 1), Combo("cbMes", mesIndice));
    };
    const auto marcadas = [](ui::Form& f) -> std::string {
        for (const char* n : {"chkNFe", "chkNFCe", "chkXML", "chkPDF"})
            if (!dynamic_cast<ui::CheckBox&>(Controle(f, n)).Checked()) return std::string(n) + " not ticked";
        int ano = 0, m = 0, d = 0;
        platform::sys::DecodeDate(platform::sys::Date(), ano, m, d);
        if (Texto(f, "cbAno") != std::to_string(ano)) return "the year " + Texto(f, "cbAno");
        if (dynamic_cast<ui::ComboBox&>(Controle(f, "cbMes")).ItemIndex() != m - 1) return "the month " + Texto(f, "cbMes");
        return Texto(f, "edtCaminho") == platform::sys::ProgramFolder() + "FISCAIS/XML/" ? "" : "the folder " + Texto(f, "edtCaminho");
    };
    struct Email {
        std::string para, assunto, texto;
        std::vector<std::string> anexos;
    };
    std::vector<Email> emails;
    const auto anotaEmail = [this, &emails](ui::Form&) {
        OnNextModal([&emails](ui::Form& e) {
            Email m{Texto(e, "EdtPara"), Texto(e, "EdtAssunto"), Texto(e, "MemoMensagem"), {}};
            auto& l = dynamic_cast<ui::ListBox&>(Controle(e, "LbAnexos"));
            for (int i = 0; i < l.Items().Count(); ++i) m.anexos.push_back(l.Items()[i]);
            emails.push_back(m);
            e.SetModalResult(ui::mrCancel);
        });
    };
    const char* j = "Backup XML";
    RodaTabela(
        {
            {j, "", "", Efeito::Confere, "", {}, 0, {}, marcadas},
            // "...": the folder chosen, with its separator; Cancel puts the default back.
            {j, "", "", Efeito::Valor, "/tmp/", "edtCaminho", 0,
             [](ui::Form&) {
                 ui::FileDialog::SetHook([](const ui::FileDialog& d) -> std::optional<std::string> {
                     if (d.Title() != "Selecione a pasta" || !d.IsFolder()) return std::nullopt;
                     return std::string("/tmp");
                 });
             },
             {}, "btnCaminho"},
            {j, "", "", Efeito::Valor, platform::sys::ProgramFolder() + "FISCAIS/XML/", "edtCaminho", 0,
             [](ui::Form& f) {
                 Campo(f, "edtCaminho").SetText("/tmp/");
                 ui::FileDialog::SetHook([](const ui::FileDialog&) -> std::optional<std::string> { return std::nullopt; });
             },
             [](ui::Form&) {
                 ui::FileDialog::SetHook({});
                 return std::string();
             },
             "btnCaminho"},
            {j, "", "", Efeito::Mensagem, "Nenhum tipo de XML selecionado!", {}, 0,
             marca({{"chkNFe", false}, {"chkNFCe", false}}), {}, "btnBackup"},
            {j, "", "", Efeito::Mensagem, "É necessário selecionar um tipo de arquivo!", {}, 0,
             marca({{"chkXML", false}, {"chkPDF", false}}), {}, "btnBackup"},
            {j, "", "", Efeito::Mensagem, "Backup não gerado. XMLs não foram encontrados ou não existe.", {}, 0,
             mesAno(0), {}, "btnBackup"},
            // Nothing to send: the refusals first, then nothing more.
            {j, "", "", Efeito::Mensagem, "Nenhum tipo de XML selecionado!", {}, 0,
             Depois(mesAno(0), marca({{"chkNFe", false}, {"chkNFCe", false}})), {}, "btnEnviar"},
            {j, "", "", Efeito::Mensagem, "Backup não gerado. XMLs não foram encontrados ou não existe.", {}, 0,
             mesAno(0), {}, "btnEnviar"},
            {j, "", "", Efeito::Mensagem, "Backup Concluído!", {}, 0, mesAno(2), {}, "btnBackup"},
            // The month built by the send itself: the e-mail form follows.
            {j, "", "", Efeito::Confere, "", {}, 0, Depois(mesAno(2), anotaEmail),
             [&emails](ui::Form&) { return emails.size() == 1 ? "" : std::to_string(emails.size()) + " e-mail forms"; },
             "btnEnviar"},
        },
        DoMenu("B1"));
    fs::remove_all(mes);
    fs::remove(pdf);
    ASSERT_EQ(emails.size(), 1u);
    const std::string razao = Um("SELECT RAZAO_EMP FROM EMPRESA WHERE COD_EMP = 1");
    const std::string cnpj = Um("SELECT CNPJ_EMP FROM EMPRESA WHERE COD_EMP = 1");
    const std::string contador = Um("SELECT COALESCE(EMAIL_CONTADOR, '') FROM EMPRESA WHERE COD_EMP = 1");
    EXPECT_EQ(emails[0].para, contador);
    EXPECT_EQ(emails[0].assunto, "Envio de XML - " + razao);
    EXPECT_EQ(emails[0].texto,
              "Segue em anexo o backup do XML referente ao mês de MARÇO/2016. Empresa: " + razao + " CNPJ: " + cnpj);
    const std::string saida = platform::sys::ProgramFolder() + "FISCAIS/XML/";
    EXPECT_EQ(emails[0].anexos, (std::vector<std::string>{saida + "201603_XML.zip", saida + "201603_PDF.zip"}));
}

}  // namespace
}  // namespace backoffice::testing
