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

class TfrmCadTeclasAtalho : public common::TFrmCadastroNovo {
public:
    TfrmCadTeclasAtalho(ui::Component* owner, ContextoEstacoes ctx);
    ~TfrmCadTeclasAtalho() override;

    common::TEdit *edtTecla, *edtDescricao;
    ui::Panel* pnlTeclas;
    ui::StringGrid* grdTeclas;
    common::TEdit *edtNum, *edtCodPro, *edtproduto;
    ui::Button *btnConsPro, *btnGravarTecla, *btnExcluirTecla;
    bool bGrava = false;

    void FormShow();
    void BtnNovoClick() override;
    void BtnAlterarClick() override;
    bool BtnGravarClick() override;
    void BtnCancelarClick() override;
    void BtnExcluirClick() override;
    void BtnConsultarClick() override;
    void Botoes(char acao) override;
    void MostraTeclas();
    void btnGravarTeclaClick();
    void btnExcluirTeclaClick();
    // A group chosen in the lookup, shown saved.
    void Mostra(const std::string& tecla, const std::string& descricao);

private:
    void Mensagem(const common::Resultado& r) const;
    ContextoEstacoes ctx_;
    TeclasAtalho servico_;
    std::unique_ptr<common::CampoCodigo> campoProduto_;
};

common::TFrmConsTabela* CriaTfrmConsTeclasAtalho(ui::Component* owner, platform::db::Database& db);

}  // namespace backoffice::stations
