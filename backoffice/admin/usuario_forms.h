#pragma once
// The user register TFrmCadUsu ("Cadastro de Usuário") and its lookup
// TFrmConsUsu ("Consulta de Usuário"): thin windows over UsuarioService.
#include "backoffice/admin/consulta_lista.h"
#include "backoffice/base/contexto_forms.h"
#include "backoffice/admin/usuario_service.h"

#include <common/campo_codigo.h>
#include <common/lookup_form.h>
#include <common/register_forms.h>
#include <common/table_register_forms.h>

#include <platform/db/memdataset.h>
#include <platform/ui/extctrls.h>

#include <memory>
#include <string>

namespace backoffice::admin {

class TFrmCadUsu : public common::TFrmCadastroTabela {
    ContextoForms cx_;  // the database and session it works on

public:
    TFrmCadUsu(platform::ui::Component* owner, const ContextoForms& cx);
    platform::ui::PageControl* Paginas;
    platform::ui::TabSheet *PagUsuario, *PagEmail;
    platform::ui::Panel *PnlUsuario, *PnlEmpresas;
    common::TAlignedit*& cod_usu = codigo;
    common::TAlignedit *Cod_grupo, *cod_emp;
    common::TEdit *EdtNome, *EdtSenha, *EdtNomeGrupo, *EdtNomeEmp;
    platform::ui::CheckBox* CheckOperador;
    platform::ui::Button *BtnConsGrupo, *BtnConsEmp, *BtnGrava, *BtnExclui, *btnTeste;
    platform::db::MemDataSet QEmpresas;
    platform::ui::DataSource* DSEmpresas;
    platform::ui::DBGrid* GridEmpresas;
    common::TEdit *edtEmail, *edtRemetente, *edtSMTP, *edtPorta, *edtSenhaEmail, *edtEmailRetorno;
    platform::ui::RadioGroup *rgConexaoSegura, *rgSSL, *rgAutenticacao;
    void FormShow() override;
    void BtnAlterarClick() override;
    bool BtnGravarClick() override;
    void BtnCancelarClick() override;
    void BtnConsultarClick() override;
    void Botoes(char acao) override;
    void Cod_grupoExit();
    void cod_empExit();
    void BtnGravaClick();
    void BtnExcluiClick();
    void edtEmailExit();
    void btnTesteClick();
    void BuscaItem();
    // The user of the code, as the lookup's tag 0 shows it.
    void Preenche(int codigo);

protected:
    void Padroes() override;
    // The company links after every save: typed once the user is saved.
    void AposGravar(bool gravou) override;

private:
    DadosUsuario Dados() const;
    void Paineis(bool usuario, bool empresas);
    std::unique_ptr<UsuarioService> service_;
    std::unique_ptr<common::CampoCodigo> campoGrupo_, campoEmpresa_;
    bool senhaEmailIlegivel_ = false;
};

class TFrmConsUsu : public TFrmConsLista {
public:
    TFrmConsUsu(platform::ui::Component* owner, const ContextoForms& cx);
    // Tag 0: the register filled with the choice. Tag 1: the stock-sector
    // register's fields, set by the form that opened it (AoEscolher).
    TFrmCadUsu* Cadastro = nullptr;
    platform::db::MemDataSet& QUsu = Dados;  // the list, by its designed name

    void BtnOKClick() override;

private:
    void Entrega(int codigo, const std::string& nome) override;
};

}  // namespace backoffice::admin
