#pragma once
// The user-group register TFrmCadGrupoUsuario ("Cadastro de Grupo de
// Usuário") and its lookup TFrmConsGrupoUsuario ("Consulta de Grupo de
// Usuários").
#include "backoffice/admin/consulta_lista.h"
#include "backoffice/base/contexto_forms.h"

#include <common/table_register_forms.h>

#include <functional>
#include <string>

namespace backoffice::admin {

class TFrmAcesso;

// A code-table register: the engine saves, reads and deletes its rows.
class TFrmCadGrupoUsuario : public common::TFrmCadastroTabela {
    ContextoForms cx_;  // the database and session it works on

public:
    TFrmCadGrupoUsuario(platform::ui::Component* owner, const ContextoForms& cx);
    common::TAlignedit*& cod_grupo = codigo;
    common::TEdit* EdtNome;
    platform::ui::CheckBox* CheckGrupo;

    void BtnConsultarClick() override;
    using TFrmCadastroTabela::Preenche;
    // Code, name and the super-group box of a group (the lookup's tag 0).
    void Preenche(int codigo, const std::string& nome, bool super);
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
