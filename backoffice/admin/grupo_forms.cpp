/*
 * Keeps the user groups through a register and its lookup. The register only describes its table
 * and places its controls, leaving the rest to its base class. The lookup lists the groups and
 * hands the chosen one to a single receiver, picked by its Tag.
 */
#include "backoffice/admin/grupo_forms.h"

#include "backoffice/admin/acesso_form.h"

#include <platform/db/database.h>

namespace backoffice::admin {

namespace ui = platform::ui;

namespace {

// No right is asked: whoever opens the window may keep the groups.
common::DefinicaoCadastro GrupoUsuario() {
    return {"GRUPO_USUARIO", "COD_GRUPO", {}, "", {{"NOME_GRUPO"}, {"SUPER_GRUPO"}},
            {{"NOME_GRUPO", "Digite o Nome do Grupo"}}, "Erro ao Gravar o Grupo de Usuário"};
}

}  // namespace

TFrmCadGrupoUsuario::TFrmCadGrupoUsuario(ui::Component* owner, const ContextoForms& cx)
    : TFrmCadastroTabela(owner, cx.Db(), std::make_unique<common::RegistroCadastro>(cx.Db(), GrupoUsuario()),
                         "cod_grupo", false, {10, 90, 110}),
      cx_(cx) {
    SetName("FrmCadGrupoUsuario");
    SetCaption("Cadastro de Grupo de Usuário");
    EdtNome = Texto("NOME_GRUPO", "EdtNome", "Descrição", 50, true, 320);
    CheckGrupo = Marca("SUPER_GRUPO", "CheckGrupo", "Super Grupo");
    CheckGrupo->SetBounds(110, 70, 160, 20);
    focoNovo_ = EdtNome;
    // The base's handler is copied into the lambda before OnClose is replaced, so it still runs
    // first; whatever action it chose is then overwritten and the form is freed.
    OnClose = [fecha = OnClose](ui::Component& s, ui::CloseAction& a) {
        fecha(s, a);
        a = ui::CloseAction::Free;
    };
    Termina(460, 220);
}

void TFrmCadGrupoUsuario::BtnConsultarClick() {
    AbreConsultaDoCadastro<TFrmConsGrupoUsuario>(this, cx_);
}

void TFrmCadGrupoUsuario::Preenche(int codigo, const std::string& nome, bool super) {
    // The box travels as text, "S" or "N", the same values the lookup reads back from SUPER_GRUPO.
    Mostra({{"COD_GRUPO", std::to_string(codigo)}, {"NOME_GRUPO", nome}, {"SUPER_GRUPO", super ? "S" : "N"}});
    inserindo = false;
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
    // A tag whose receiver is not set does nothing. The super flag is not among the arguments, so
    // it comes from the current row of Dados, which must still be the chosen one.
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
