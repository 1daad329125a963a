// The keys of the back office's core windows (sign-in, company choice, main
// window, message box, users, rights, companies, settings, about, backup)
// pressed on the real windows, opened as their openers open them.
#include "backoffice/tests/estacao_teclas.h"

#include <backoffice/admin/backup_form.h>
#include <backoffice/admin/resumo_form.h>
#include <backoffice/startup.h>

#include <common/dialog.h>
#include <db/demo_station.h>
#include <platform/sys/paths.h>
#include <platform/ui/application.h>
#include <platform/ui/automation.h>

namespace {

using namespace backoffice;
using namespace backoffice::testing;
namespace ui = platform::ui;
namespace aut = platform::ui::automation;

class TeclasNucleo : public EstacaoTeclas {
protected:
    // The sign-in window as the start-up shows it, on a data module of its own;
    // what the start-up ended with is kept. A row that leaves it open ends it
    // with Esc, its only way out besides a sign-in, and the program goes on.
    AbreJanela NoLogin() {
        return [this](const std::function<void(Form&)>& naJanela) {
            TDM dm;
            bool saiu = false;
            OnNextModal([naJanela, &saiu](Form& f) {
                naJanela(f);
                if (f.Showing()) {
                    aut::SendKeys("{Esc}");
                    saiu = true;
                }
            });
            partida_ = CriaDataModule(dm);
            empresa_ = dm.sessao.CodEmp;
            if (saiu) ui::detail::ResetTerminated();
        };
    }
    std::function<void(Form&)> SemMensagens() {
        return [this](Form&) { Messages().Clear(); };
    }
    std::function<std::string(Form&)> NenhumaMensagem() {
        return [this](Form&) { return Messages().Shown().empty() ? std::string() : "the box " + Messages().Last().text; };
    }
    // A row's step: a new user saved, which opens its companies' panel.
    std::function<void(Form&)> UsuarioSalvo() {
        return [this](Form& f) {
            Poe("EdtNome", "CAIXA" + std::to_string(++usuarios_))(f);
            Poe("Cod_grupo", "1")(f);
            aut::SendKeys("{F6}");
        };
    }
    int usuarios_ = 0;

    Partida partida_ = Partida::Erro;
    int empresa_ = -1;
};

// The sign-in: Enter moves from the user to the password, signs in from the
// password (a wrong one refused), and the company choice follows; Esc ends
// the program.
TEST_F(TeclasNucleo, Login) {
    const char* j = "Usuário e Senha";
    RodaTabela({{j, "Edtusu", "{Enter}", Efeito::Foco, "Edtsenha"},
                {j, "Edtsenha", "errada{Enter}", Efeito::Mensagem, "Senha Inválida"}},
               NoLogin());
    // The right password: the company choice opens; Entrar there signs in.
    RodaTabela({{j, "Edtsenha", std::string(db::kDemoAdminPassword) + "{Enter}", Efeito::Fecha, "", {}, 0,
                 [this](Form&) { OnNextModal([](Form& c) { aut::Click("BtnOk"); (void)c; }); }}},
               NoLogin());
    EXPECT_EQ(partida_, Partida::Ok);
    EXPECT_EQ(empresa_, 1);
    RodaTabela({{j, "Edtusu", "{Esc}", Efeito::Fecha, ""}}, NoLogin());
    EXPECT_EQ(partida_, Partida::Saiu);
    EXPECT_TRUE(ui::Application::Terminated());
}

// Utilitários > Selecionar Empresa: Enter on the list moves to Entrar, Enter
// there chooses; a double click chooses; Esc is Sair, which closes it here.
TEST_F(TeclasNucleo, EscolhaDaEmpresa) {
    const char* j = "Selecionar Empresa";
    RodaTabela(
        {
            {j, "DBGrid1", "{Enter}", Efeito::Foco, "BtnOk"},
            {j, "BtnOk", "{Enter}", Efeito::Fecha, ""},
            {j, "", "", Efeito::Fecha, "", {}, 0, {}, {}, "2x DBGrid1"},
            {j, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("B001"));
}

// The main window: a double click on the updater's panel looks for the
// updater; on another panel it does nothing.
TEST_F(TeclasNucleo, JanelaPrincipal) {
    const std::string pasta = ui::Application::ExeFolder();
    RodaLinha(Menu(), {"Menu", "", "", Efeito::Mensagem, "Brandal_Updater não encontrado em " + pasta, {}, 0, {}, {}, "2x SB:7"});
    RodaLinha(Menu(), {"Menu", "", "", Efeito::Confere, "", {}, 0, SemMensagens(), NenhumaMensagem(), "2x SB:3"});
}

// The program's message box, as a question: it opens on Não, so Enter
// answers No; Esc is Não; Alt+S and Alt+N press the buttons. The answer is
// read from the register: Sim saves the product (and its specifications
// window follows), Não leaves the price to be typed.
TEST_F(TeclasNucleo, CaixaDeMensagem) {
    std::vector<std::string> salvos;
    // A name of its own for each save: a name already registered asks first on leaving it.
    int vez = 0;
    const auto pergunta = DeOutra(DoMenu("C007"), [this, &salvos, &vez](Form& cadastro) {
        const std::string nome = "PAO DE QUEIJO " + std::to_string(++vez);
        for (const char* n : {"EdtNome", "EdtDescCupom"}) Poe(n, nome)(cadastro);
        aut::SendKeys("{F6}");
        salvos.push_back(Um("SELECT COUNT(*) FROM PRODUTO WHERE NOME_PRO STARTING WITH 'PAO DE QUEIJO'"));
    });
    // Sim: the specifications window the save opens is closed.
    const auto fechaEspecificacoes = [this](Form&) { OnNextModal([](Form& e) { e.SetModalResult(ui::mrCancel); }); };
    const char* j = "Valor do produto";
    RodaTabela(
        {
            {j, "", "", Efeito::Foco, "Nao"},
            {j, "", "{Enter}", Efeito::Fecha, ""},
            {j, "", "{Esc}", Efeito::Fecha, ""},
            {j, "", "{Alt+S}", Efeito::Fecha, "", {}, 0, fechaEspecificacoes},
            {j, "", "{Alt+N}", Efeito::Fecha, ""},
            {j, "Sim", "{Enter}", Efeito::Fecha, "", {}, 0, fechaEspecificacoes},
        },
        pergunta);
    EXPECT_EQ(salvos, (std::vector<std::string>{"0", "0", "0", "1", "1", "2"}));
}

// Users, groups and rights.
TEST_F(TeclasNucleo, UsuariosGruposEAcesso) {
    const char* u = "Cadastro de Usuário";
    RodaTabela(
        {
            {u, "", "", Efeito::Foco, "EdtNome"},
            {u, "Cod_grupo", "{F2}", Efeito::Abre, "^Consulta de Grupo"},
            {u, "", "", Efeito::Abre, "^Consulta de Grupo", {}, 0, {}, {}, "BtnConsGrupo"},
            // A saved user's companies: F2 (and the button) the company lookup, the one chosen
            // moving the focus to "Grava"; Grava without a company asks for it.
            {u, "cod_emp", "{F2}", Efeito::Abre, "^Consulta de Empresa", {}, 0, UsuarioSalvo()},
            {u, "", "", Efeito::Abre, "^Consulta de Empresa", {}, 0, UsuarioSalvo(), {}, "BtnConsEmp"},
            {u, "cod_emp", "{F2}", Efeito::Foco, "BtnGrava", {}, 0,
             [this](Form& f) {
                 UsuarioSalvo()(f);
                 EscolheNaConsulta(Como::DuploClique)(f);
             }},
            {u, "", "", Efeito::Mensagem, "Digite o Código da Empresa", {}, 0, UsuarioSalvo(), {}, "BtnGrava"},
            {u, "EdtNome", "{F6}", Efeito::Mensagem, "Digite o Nome do Usuário", {}, 0, Poe("Cod_grupo", "1")},
            {u, "EdtNome", "{Enter}", Efeito::Foco, "EdtSenha"},
            {u, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("B003"));
    const char* g = "Cadastro de Grupo de Usuário";
    RodaTabela(
        {
            {g, "", "", Efeito::Foco, "EdtNome"},
            {g, "EdtNome", "{F6}", Efeito::Mensagem, "Digite o Nome do Grupo"},
            // F2 while a group is typed does nothing; Consultar once it is not; F6 then does nothing.
            {g, "EdtNome", "{F2}", Efeito::Foco, "EdtNome"},
            {g, "EdtNome", "{F7}{F2}", Efeito::Abre, "^Consulta de Grupo"},
            {g, "EdtNome", "{F7}{F6}", Efeito::Confere, "", {}, 0, SemMensagens(), NenhumaMensagem()},
            {g, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("B002"));
    const char* a = "Definição de Acesso aos Grupos de Usuário";
    RodaTabela(
        {
            {a, "", "", Efeito::Foco, "Cod_grupo"},
            {a, "Cod_grupo", "{F2}", Efeito::Abre, "^Consulta de Grupo"},
            // A group found moves the focus to OK; an unknown one is refused.
            {a, "Cod_grupo", "1{Tab}", Efeito::Foco, "BtnOK"},
            {a, "Cod_grupo", "99{Tab}", Efeito::Mensagem, "Grupo de Usuário não Cadastrado"},
            {a, "", "", Efeito::Mensagem, "Digite o Código do Grupo", {}, 0, {}, {}, "BtnOK"},
            // The super group gets nothing.
            {a, "Cod_grupo", "1{Tab}{Enter}", Efeito::Mensagem,
             "Este Grupo de Usuário é Super Grupo, tem acesso total ao sistema"},
            {a, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("B004"));
}

// Cadastros > Empresa and its lookup.
TEST_F(TeclasNucleo, CadastroDeEmpresa) {
    const char* j = "Cadastro de Empresa";
    RodaTabela(
        {
            {j, "", "", Efeito::Foco, "EdtNome"},
            {j, "EdtNome", "{Enter}", Efeito::Foco, "EdtFant"},
            {j, "EdtCNPJ", "{F2}", Efeito::Abre, "^Consultar Receita"},
            {j, "EdtCNPJ", "11111111111112{Tab}", Efeito::Mensagem, "CNPJ Inválido"},
            {j, "EdtNome", "{F6}", Efeito::Mensagem, "Preencha todos os campos obrigatórios! campo: Razão Social"},
            {j, "EdtNome", "   {F6}", Efeito::Mensagem, "Digite o Nome a Razão Social da Empresa"},
            {j, "EdtNome", "LOJA DOIS{F6}", Efeito::Mensagem, "Selecione a versão do EFD - Fiscal"},
            {j, "EdtNome", "{F7}{F2}", Efeito::Abre, "^Consulta de Empresa"},
            {j, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C1"));
    RodaTabela(
        {
            {"Consulta de Empresa", "", "", Efeito::Abre, "^Cadastro de Empresa", {}, 0, [](Form&) { aut::Click("BtnOK"); },
             {}, "BtnLocalizar"},
            {"Consulta de Empresa", "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("C101"));
}

// Cadastro Mensagens Caixa: the add button writes the message, reads the
// list again and empties the field; nothing with the field empty.
TEST_F(TeclasNucleo, MensagensDoCaixa) {
    const char* j = "Cadastro Mensagens Caixa";
    const auto mensagens = [this](const char* esperado) {
        return [this, esperado](Form& f) -> std::string {
            const std::string n = Um("SELECT COUNT(*) FROM MENSAGENS");
            if (n != esperado) return "messages " + n;
            const std::string e = aut::WidgetText(ui::testing::ControleDe(f, "Edit1")->Widget());
            return e.empty() ? std::string() : "the field keeps " + e;
        };
    };
    const std::string antes = Um("SELECT COUNT(*) FROM MENSAGENS");
    const std::string depois = std::to_string(std::stoi(antes) + 1);
    RodaTabela({{j, "", "", Efeito::Confere, "", {}, 0, {}, mensagens(antes.c_str()), "sSpeedButton1"},
                {j, "", "", Efeito::Confere, "", {}, 0, Poe("Edit1", "PROMOCAO DE PAO"), mensagens(depois.c_str()), "sSpeedButton1"}},
               DoMenu("C1023"));
}

// About: Esc closes. The XML backup wants its folder.
TEST_F(TeclasNucleo, SobreEBackupXml) {
    RodaTabela({{"Mirvanel - Gestão empresarial", "", "{Esc}", Efeito::Fecha, ""}}, DoMenu("Sobre1"));
    RodaTabela({{"Backup XML", "", "", Efeito::Mensagem, "Selecione um caminho para salvar o arquivo!", {}, 0,
                 Poe("edtCaminho", ""), {}, "btnBackup"}},
               DoMenu("B1"));
}

// Utilitários > Configurações > Gerais: F2 in the code fields opens their
// lookups; unknown codes refused; Esc closes without saving.
TEST_F(TeclasNucleo, Configuracoes) {
    const char* j = "Configurações";
    RodaTabela(
        {
            {j, "cod_cli", "{F2}", Efeito::Abre, "^Consulta de Cliente"},
            {j, "EdtCodTPV", "{F2}", Efeito::Abre, "^Consulta Tipo de Venda"},
            {j, "EdtCodTVPrazo", "{F2}", Efeito::Abre, "^Consulta Tipo de Venda"},
            {j, "EdtcodCob", "{F2}", Efeito::Abre, "^Consulta de Tipo de Cobran"},
            {j, "cod_doc", "{F2}", Efeito::Abre, "^Consulta de Tipo de Doc"},
            {j, "EdtCodLocal", "{F2}", Efeito::Abre, "^Consulta de Locais de Estoque"},
            {j, "EdtCodLocalOrigem", "{F2}", Efeito::Abre, "^Consulta de Locais de Estoque"},
            {j, "EdtCodLocalDestino", "{F2}", Efeito::Abre, "^Consulta de Locais de Estoque"},
            {j, "cod_cli", "{Ctrl+A}9999{Tab}", Efeito::Mensagem, "Cliente não Cadastrado"},
            {j, "EdtCodTPV", "{Ctrl+A}99{Tab}", Efeito::Mensagem, "Tipo de Venda não Cadastrado"},
            {j, "EdtcodCob", "{Ctrl+A}99{Tab}", Efeito::Mensagem, "Tipo de Cobrança não Cadastrada"},
            {j, "cod_doc", "{Ctrl+A}99{Tab}", Efeito::Mensagem, "Tipo de Documento não Cadastrado"},
            {j, "EdtCodLocal", "{Ctrl+A}99{Tab}", Efeito::Mensagem, "Local de Estoque não Cadastrado"},
            // OK with the stock's start date left empty asks for it and stays.
            {j, "", "", Efeito::Mensagem, "Digite a data do inicio do estoque", {}, 0, Poe("EdtIniEstoque", ""), {},
             "btnOK"},
            {j, "", "{Esc}", Efeito::Fecha, ""},
        },
        DoMenu("B005"));
}

// The financial summary: its receivable lists' context menu opens the
// customer register and the receipt of the row.
TEST_F(TeclasNucleo, ResumoFinanceiro) {
    const auto menuNaLista = [](Form& f) {
        auto& r = dynamic_cast<admin::TfrmResumo&>(f);
        ui::DBGrid* g = r.GridCTRVenc->RowCount() > 0 ? r.GridCTRVenc : r.GridCTR;
        g->SetFocus();
        r.MenuReceber->Popup(0, 0);
        ProcessEvents();
    };
    const char* j = "Resumo Financeiro";
    RodaTabela({{j, "", "", Efeito::Abre, "^Cadastro de Cliente", {}, 0, menuNaLista, {}, "Abrir Cadastro do Cliente"},
                {j, "", "", Efeito::Abre, "^Contas a Receber \\[Recebimento\\]", {}, 0, menuNaLista, {}, "Abrir Contas a Receber"}},
               DoMenu("M300"));
}

// Backup/Restaurar (the ribbon's button): a double click on the list's error
// node (a folder that cannot be read) says the restore failed.
TEST_F(TeclasNucleo, BackupERestauracao) {
    // The ribbon's "Utilitários" page, then its button.
    const auto doBotao = Por([] {
        std::string why;
        if (!aut::Click("Utilitários", &why) || !aut::Click("AdvGlowButton9", &why)) ADD_FAILURE() << why;
    });
    const auto restaurar = [](Form& f) {
        auto& b = dynamic_cast<admin::TfrmMMA_Backup&>(f);
        b.Local->SetText("/nao/existe/");
        b.Paginas->SetActivePageIndex(1);
        ProcessEvents();
        b.Backups->SetItemIndex(0);
    };
    RodaTabela({{"Backups", "", "", Efeito::Mensagem, "Erro na restauração", {}, 0, restaurar, {}, "2x Backups"}}, doBotao);
}

// "Sair do Sistema" asks through the shut-down window; "Cancelar" there
// keeps the program.
TEST_F(TeclasNucleo, EncerrarOSistema) {
    RodaLinha(Menu(), {"Menu", "", "", Efeito::Abre, "^Encerrar o Sistema", {}, 0, {}, {}, "AdvToolBarButton1"});
    bool aberta = false;
    OnNextModal([this, &aberta](Form& f) {
        aberta = true;
        RodaLinha(f, {"Encerrar o Sistema", "", "", Efeito::Fecha, "", {}, 0, {}, {}, "sBitBtn3"});
    });
    aut::Click("AdvToolBarButton1");
    ProcessEvents();
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(Menu().Showing());
}

}  // namespace
