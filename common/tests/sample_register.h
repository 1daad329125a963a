#pragma once
// A register form of user groups written the way every register of a code
// table is: the table described once (no window, no SQL of its own), the
// form a thin layer of inputs tied to its columns over the register base,
// which asks the rights, saves in one transaction under the typed or the
// next code and deletes after the confirmation. See "Writing a form" in
// common/README.md.
#include <common/table_register_forms.h>

#include <platform/db/database.h>

#include <memory>
#include <string>

namespace common::testing {

// The table: key, access code, columns, the save error. Required inputs are
// the form's (Obrigatorio), so no checks are listed here.
inline DefinicaoCadastro GrupoUsuario(std::string acesso = "B002") {
    DefinicaoCadastro d{"GRUPO_USUARIO", "COD_GRUPO", {}, std::move(acesso), {{"NOME_GRUPO"}, {"SUPER_GRUPO"}},
                        {}, "Erro ao Gravar o Grupo"};
    d.codigoDigitado = true;  // a typed code is kept; an empty one takes the next
    return d;
}

class TFrmCadGrupo : public TFrmCadastroTabela {
public:
    TFrmCadGrupo(platform::ui::Component* owner, platform::db::Database& db)
        : TFrmCadastroTabela(owner, db, std::make_unique<RegistroCadastro>(db, GrupoUsuario()), "cod_grupo", true) {
        SetName("FrmCadGrupo");
        SetCaption("Cadastro de Grupo");
        EdtNome = Texto("NOME_GRUPO", "EdtNome", "Nome(*)", 0, true, 280);
        EdtNome->SetObrigatorio(true);
        ComboSuper = Lista("SUPER_GRUPO", "ComboSuper", "Super(*)", {{"S - Sim", "S"}, {"N - Não", "N"}}, 120);
        ComboSuper->SetObrigatorio(true);
        EdtCadastro = Texto("", "EdtCadastro", "Cadastro", 0, false, 120);
        EdtCadastro->SetReadOnly(true);
        focoNovo_ = codigo;
        focoAlterar_ = EdtNome;
        Termina(420);
    }

    TAlignedit*& cod_grupo = codigo;
    TEdit* EdtNome;
    TComboBox* ComboSuper;
    TEdit* EdtCadastro;
};

}  // namespace common::testing
