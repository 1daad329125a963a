#pragma once
// TFrmAcesso ("Definição de Acesso aos Grupos de Usuário"): grants and
// revokes the functions of a user group, with the insert, alter and delete
// flags chosen for functions of TIPO_MENU "S".
#include "backoffice/base/contexto_forms.h"
#include "backoffice/admin/acesso_service.h"

#include <common/campo_codigo.h>
#include <common/interposer.h>

#include <platform/db/memdataset.h>
#include <platform/ui/dbctrls.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/stdctrls.h>

#include <memory>

namespace backoffice::admin {

class TFrmAcesso : public common::TForm, private platform::db::DataSetListener {
    ContextoForms cx_;  // the database and session it works on

public:
    TFrmAcesso(platform::ui::Component* owner, const ContextoForms& cx);
    ~TFrmAcesso() override;

    platform::ui::Panel *PnlTopo, *PnlDisponiveis, *PnlUtilizadas;
    common::TAlignedit* Cod_grupo;
    platform::ui::SpeedButton* BtnConsGrupo;
    common::TEdit* EdtNomeGrupo;
    platform::ui::Button *BtnOK, *BtnSair, *BtnGrava, *BtnExcluir;
    platform::ui::GroupBox* GB1;
    platform::ui::CheckBox *CheckIncluir, *CheckAlterar, *CheckExcluir;
    platform::db::MemDataSet QFuncoesDisp, QFuncoesUtil;
    platform::ui::DataSource *DSDisp, *DSUtil;
    platform::ui::DBGrid *GridDisp, *GridUtil;

    void FormShow();
    void Cod_grupoExit();
    void BtnOKClick();
    void BtnGravaClick();
    void BtnExcluirClick();
    void QFuncoesDispAfterScroll();

private:
    void RecordMoved(platform::db::DataSet&) override { QFuncoesDispAfterScroll(); }
    void DataChanged(platform::db::DataSet&) override { QFuncoesDispAfterScroll(); }

    std::unique_ptr<AcessoService> service_;
    std::unique_ptr<common::CampoCodigo> campoGrupo_;
    bool superGrupo_ = false;  // of the group last checked
    int funcaoInicial_ = 0;    // the function the available list shows first
};

}  // namespace backoffice::admin
