#pragma once
// TFrmConsDelivery ("Consulta de Delivery"): the company's delivery orders by
// state and period with their items, and the delivery address ticket on the
// receipt printer; F7 of the table screen on its delivery grid opens it.
#include "pos/mesas/delivery.h"

#include <common/interposer.h>
#include <common/lookup_form.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/menus.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <vector>

namespace pos {

class TDMRelatorios;

// Its own layout over the lookup base: the orders are the base's rows.
class TFrmConsDelivery : public common::TFrmConsNovo {
public:
    TFrmConsDelivery(platform::ui::Component* owner, mesas::TServicoMesas& servico, TDMRelatorios* relatorios);
    static void ShowConsulta(mesas::TServicoMesas& servico, TDMRelatorios* relatorios);

    platform::ui::DateTimePicker *edtDataIni, *edtDataFim;
    common::TEdit *edtLozaliza, *edtTotal, *edtTotalItens;
    platform::ui::Button *BtnAbertas, *BtnFechadas, *BtnCanceladas, *BtnTodas, *BtnEmEntrega;
    platform::ui::StringGrid *DBGrid1, *grdItens;
    platform::ui::PopupMenu* PopupMenu1;
    platform::ui::MenuItem* menuImpCliente;
    int Estado = 0;

    void FormShow();
    // A state button: 0 open, 1 closed, 2 cancelled, 3 all, 5 out for delivery.
    void BtnAbertasClick(int estado);
    void QConsContaAfterScroll();
    void menuImpClienteClick();
    std::function<void(const std::string& texto, const std::string& titulo, const std::string& icone)> Aviso;

private:
    mesas::TServicoMesas& m_;
    mesas::TServicoDelivery d_;
    TDMRelatorios* rel_;
    std::vector<mesas::TServicoDelivery::LinhaPedido> pedidos_;
};

}  // namespace pos
