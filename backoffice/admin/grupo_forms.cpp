#include "backoffice/admin/grupo_forms.h"

#include "backoffice/admin/acesso_form.h"

#include <common/data_helpers.h>
#include <platform/db/database.h>
#include <platform/sys/format.h>
#include <platform/ui/messages.h>
#include <platform/util/text.h>

namespace backoffice::admin {

namespace ui = platform::ui;

TFrmCadGrupoUsuario::TFrmCadGrupoUsuario(ui::Component* owner, const ContextoForms& cx)
    : TFrmCadastroNovo(owner), cx_(cx), tr_(cx.Db()), stmt_(cx.Db(), tr_), codigo_(cx.Db()) {
    SetName("FrmCadGrupoUsuario");
    SetCaption("Cadastro de Grupo de Usuário");
    SetClientSize(460, 220);
    auto rotulo = [this](const char* texto, int y) {
        auto* l = new ui::Label(this);
        l->SetParent(Panel1);
        l->SetCaption(texto);
        l->SetBounds(10, y + 3, 90, 16);
    };
    rotulo("Código", 10);
    cod_grupo = new common::TAlignedit(this);
    cod_grupo->SetName("cod_grupo");
    cod_grupo->SetParent(Panel1);
    cod_grupo->SetReadOnly(true);
    cod_grupo->SetBounds(110, 10, 80, 22);
    rotulo("Descrição", 40);
    EdtNome = new common::TEdit(this);
    EdtNome->SetName("EdtNome");
    EdtNome->SetParent(Panel1);
    EdtNome->SetCharCase(ui::CharCase::UpperCase);
    EdtNome->SetMaxLength(50);
    EdtNome->SetBounds(110, 40, 320, 22);
    CheckGrupo = new ui::CheckBox(this);
    CheckGrupo->SetName("CheckGrupo");
    CheckGrupo->SetParent(Panel1);
    CheckGrupo->SetCaption("Super Grupo");
    CheckGrupo->SetBounds(110, 70, 160, 20);
    OnShow = [this](ui::Component&) { FormShow(); };
    OnClose = [this](ui::Component&, ui::CloseAction& a) {
        if (tr_.InTransaction()) tr_.Commit();
        stmt_.Close();
        a = ui::CloseAction::Free;
    };
    Criado();
}

void TFrmCadGrupoUsuario::FormShow() {
    if (Tag() != 0) return;
    inserindo = true;
    Botoes('N');
    EdtNome->SetFocus();
}

void TFrmCadGrupoUsuario::BtnNovoClick() {
    TFrmCadastroNovo::BtnNovoClick();
    inserindo = true;
    Botoes('N');
    EdtNome->SetFocus();
}

void TFrmCadGrupoUsuario::BtnAlterarClick() {
    inserindo = false;
    Botoes('A');
    EdtNome->SetFocus();
}

void TFrmCadGrupoUsuario::Grava(const std::string& sql, int codigo) {
    stmt_.Close();
    stmt_.SetSQL(sql);
    stmt_.ParamByName("COD").SetAsInteger(codigo);
    stmt_.ParamByName("NOME").SetAsString(EdtNome->Text());
    stmt_.ParamByName("SUPER").SetAsString(CheckGrupo->Checked() ? "S" : "N");
    stmt_.ExecSQL();
}

bool TFrmCadGrupoUsuario::BtnGravarClick() {
    if (!TFrmCadastroNovo::BtnGravarClick()) return false;
    if (platform::util::Trim(EdtNome->Text()).empty()) {
        ui::ShowMessage("Digite o Nome do Grupo");
        EdtNome->SetFocus();
        return false;
    }
    try {
        if (inserindo) {
            const int codigo = common::GravaComProximoCodigo("GRUPO_USUARIO", "COD_GRUPO", codigo_, tr_, [&](int c) {
                Grava("INSERT INTO GRUPO_USUARIO (COD_GRUPO, NOME_GRUPO, SUPER_GRUPO) VALUES (:COD, :NOME, :SUPER)", c);
            });
            cod_grupo->SetText(std::to_string(codigo));
        } else {
            platform::db::TransactionScope escopo(tr_);
            Grava("UPDATE GRUPO_USUARIO SET NOME_GRUPO = :NOME, SUPER_GRUPO = :SUPER WHERE COD_GRUPO = :COD",
                  platform::sys::StrToInt(platform::util::Trim(cod_grupo->Text())));
            escopo.Commit();
        }
        stmt_.Close();
        inserindo = false;
        Botoes('G');
        return true;
    } catch (const std::exception&) {
        stmt_.Close();
        ui::ShowMessage("Erro ao Gravar o Grupo de Usuário");
        return false;
    }
}

void TFrmCadGrupoUsuario::BtnExcluirClick() {
    TFrmCadastroNovo::BtnExcluirClick();
    if (ExcluiRegistro("GRUPO_USUARIO", *cod_grupo, stmt_, tr_)) Botoes('E');
}

void TFrmCadGrupoUsuario::BtnCancelarClick() {
    TFrmCadastroNovo::BtnCancelarClick();
    Botoes('C');
}

void TFrmCadGrupoUsuario::BtnConsultarClick() {
    auto* consulta = new TFrmConsGrupoUsuario(nullptr, cx_);
    consulta->SetTag(0);
    consulta->Cadastro = this;
    consulta->ShowModal();
    delete consulta;
}

void TFrmCadGrupoUsuario::Preenche(int codigo, const std::string& nome, bool super) {
    SetTag(1);
    LimpaCampos();
    HabilitaCampos(false);
    cod_grupo->SetText(std::to_string(codigo));
    EdtNome->SetText(nome);
    CheckGrupo->SetChecked(super);
    inserindo = false;
    Botoes('G');
    BringToFront();
}

// ---- TFrmConsGrupoUsuario

TFrmConsGrupoUsuario::TFrmConsGrupoUsuario(ui::Component* owner, const ContextoForms& cx)
    : TFrmConsLista(owner, cx, "FrmConsGrupoUsuario", "Consulta de Grupo de Usuários",
                    {{"COD_GRUPO", platform::db::DataType::Integer, 0, "CÓD.", 50},
                     {"NOME_GRUPO", platform::db::DataType::String, 50, "DESCRIÇÃO", 300},
                     {"SUPER_GRUPO", platform::db::DataType::String, 1, "SUPER", 50}}) {
    Criado();
}

void TFrmConsGrupoUsuario::BtnOKClick() { Pesquisa("SELECT COD_GRUPO, NOME_GRUPO, SUPER_GRUPO FROM GRUPO_USUARIO"); }

void TFrmConsGrupoUsuario::Entrega(int codigo, const std::string& nome) {
    if (Tag() == 0 && Cadastro) {
        Cadastro->Preenche(codigo, nome, Dados.FieldByName("SUPER_GRUPO").AsString() == "S");
    } else if (Tag() == 1 && AoEscolher) {
        AoEscolher(codigo, nome);
    } else if (Tag() == 2 && Acesso) {
        Acesso->Cod_grupo->SetText(std::to_string(codigo));
        Acesso->Cod_grupo->SetFocus();
    }
}

}  // namespace backoffice::admin
