#pragma once
// The user-group register TFrmCadGrupoUsuario ("Cadastro de Grupo de
// Usuário") and its lookup TFrmConsGrupoUsuario ("Consulta de Grupo de
// Usuários").
#include "backoffice/admin/consulta_lista.h"
#include "backoffice/base/contexto_forms.h"

#include <common/register_forms.h>

#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>

#include <functional>
#include <string>

namespace backoffice::admin {

class TFrmAcesso;

class TFrmCadGrupoUsuario : public common::TFrmCadastroNovo {
    ContextoForms cx_;  // the database and session it works on

public:
    TFrmCadGrupoUsuario(platform::ui::Component* owner, const ContextoForms& cx);
    common::TAlignedit* cod_grupo;
    common::TEdit* EdtNome;
    platform::ui::CheckBox* CheckGrupo;
    bool inserindo = false;

    void FormShow();
    void BtnNovoClick() override;
    void BtnAlterarClick() override;
    bool BtnGravarClick() override;
    void BtnExcluirClick() override;
    void BtnCancelarClick() override;
    void BtnConsultarClick() override;
    // Code, name and the super-group box of a group (the lookup's tag 0).
    void Preenche(int codigo, const std::string& nome, bool super);

private:
    void Grava(const std::string& sql, int codigo);
    platform::db::Transaction tr_;
    platform::db::Query stmt_, codigo_;
};

class TFrmConsGrupoUsuario : public TFrmConsLista {
public:
    TFrmConsGrupoUsuario(platform::ui::Component* owner, const ContextoForms& cx);
    // The forms a choice goes to: the register (tag 0) or the rights form (tag 2).
    TFrmCadGrupoUsuario* Cadastro = nullptr;
    TFrmAcesso* Acesso = nullptr;
    // Tag 1 hands the choice to the user register (AoEscolher).

    void BtnOKClick() override;

private:
    void Entrega(int codigo, const std::string& nome) override;
};

}  // namespace backoffice::admin
