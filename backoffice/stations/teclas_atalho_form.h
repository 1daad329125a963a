#pragma once
// "Cadastro de Grupo de Teclas" and "Consulta Teclas Atalhos": the quick-key
// groups and, while a group is altered, its numbered products.
#include "backoffice/stations/contexto.h"
#include "backoffice/stations/teclas_atalho.h"

#include <common/campo_codigo.h>
#include <common/register_forms.h>
#include <common/table_register_forms.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>

#include <memory>

namespace backoffice::stations {

namespace ui = platform::ui;

class TfrmCadTeclasAtalho : public common::TFrmCadastroTabela {
public:
    TfrmCadTeclasAtalho(ui::Component* owner, ContextoEstacoes ctx);
    ~TfrmCadTeclasAtalho() override;

    common::TEdit *edtTecla, *edtDescricao;
    ui::Panel* pnlTeclas;
    ui::StringGrid* grdTeclas;
    common::TEdit *edtNum, *edtCodPro, *edtproduto;
    ui::Button *btnConsPro, *btnGravarTecla, *btnExcluirTecla;
    bool& bGrava = inserindo;

    void FormShow() override;
    void Botoes(char acao) override;
    void MostraTeclas();
    void btnGravarTeclaClick();
    void btnExcluirTeclaClick();

protected:
    common::TFrmConsTabela* CriaConsulta() override;
    // A group goes with its products at once, as it always did.
    bool ConfirmaExclusao() override { return true; }

private:
    ContextoEstacoes ctx_;
    TeclasAtalho servico_;
    std::unique_ptr<common::CampoCodigo> campoProduto_;
};

common::TFrmConsTabela* CriaTfrmConsTeclasAtalho(ui::Component* owner, platform::db::Database& db);

}  // namespace backoffice::stations
