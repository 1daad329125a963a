#pragma once
// TFrmConsTransferencia ("Consulta de Transferências"): the company's table
// transfers of a period, and the items moved into the chosen destination;
// the transfer window's "Histórico" opens it.
#include "pos/mesas/historico_transf.h"

#include <common/interposer.h>
#include <common/lookup_form.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <vector>

namespace pos {

// Its own layout over the lookup base: the transfers are the base's rows.
class TFrmConsTransferencia : public common::TFrmConsNovo {
public:
    TFrmConsTransferencia(platform::ui::Component* owner, mesas::TServicoMesas& servico, mesas::Modo modo);
    static void ShowHistorico(mesas::TServicoMesas& servico, mesas::Modo modo);

    platform::ui::DateTimePicker *edtDataIni, *edtDataFim;
    platform::ui::Button* btnConsultar;
    platform::ui::StringGrid *DBGrid1, *grdItens;
    common::TEdit* edtTotalItens;

    void FormShow();
    void btnConsultarClick();
    // The items of the current row's destination account.
    void MostraItens();

private:
    mesas::TServicoHistoricoTransf h_;
    mesas::Modo modo_;
    std::vector<mesas::TServicoHistoricoTransf::LinhaTransferencia> linhas_;
};

}  // namespace pos
