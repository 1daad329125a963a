#pragma once
// "Cadastro de Locais de Impressão Restaurantes": the company's print
// locations in a list with their editors, over LocaisImpressao.
#include "backoffice/stations/contexto.h"
#include "backoffice/stations/locais_impressao.h"

#include <common/interposer.h>

#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>

namespace backoffice::stations {

namespace ui = platform::ui;

class TfrmRestLocaisImpressao : public common::TForm {
public:
    TfrmRestLocaisImpressao(ui::Component* owner, ContextoEstacoes ctx);

    enum class Estado { Navegando, Inserindo, Editando };

    ui::ToolBar* ToolBar1;
    ui::ToolButton *BtnNovo, *BtnAlterar, *BtnSalvar, *BtnCancelar, *BtnExcluir, *BtnAtualizar, *BtnSair;
    common::TEdit* EdtLocal;
    common::TComboBox *ComboMonitor, *ComboImpressora;
    ui::StringGrid* Grid;

    void FormShow();
    void BtnNovoClick();
    void BtnSalvarClick();
    void BtnCancelarClick();
    void BtnExcluirClick();
    void Atualiza();
    void ComboMonitorChange();
    // A row of the list chosen: its values in the editors.
    void GridSelect(int linha);
    bool FormCloseQuery();
    Estado EstadoAtual() const { return estado_; }
    const std::vector<LocalImpressao>& Locais() const { return locais_; }

private:
    void Mostra(const LocalImpressao& l);
    void Editou();
    void Habilita();

    ContextoEstacoes ctx_;
    LocaisImpressao servico_;
    std::vector<LocalImpressao> locais_;
    Estado estado_ = Estado::Navegando;
    int atual_ = -1;
    bool carregando_ = false;
};

}  // namespace backoffice::stations
