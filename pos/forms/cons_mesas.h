#pragma once
// TFrmConsMesasAbertas (F7 of the table screen): the company's accounts by
// state ("&Abertas", "&Fechadas", "&Canceladas", "&Todas"), the closed ones
// in a period, with the selected account's items below.
#include "pos/mesas/mesas.h"

#include <common/interposer.h>
#include <common/lookup_form.h>
#include <platform/ui/edits.h>
#include <platform/ui/grids.h>
#include <platform/ui/menus.h>
#include <platform/ui/stdctrls.h>

#include <functional>
#include <string>
#include <vector>

namespace pos {

// Its own layout over the lookup base: the accounts are the base's rows.
class TFrmConsMesasAbertas : public common::TFrmConsNovo {
public:
    TFrmConsMesasAbertas(platform::ui::Component* owner, mesas::TServicoMesas& servico, mesas::Modo modo);

    int StatusConsulta = 0;
    platform::ui::Button *BtnAbertas, *BtnFechadas, *BtnCanceladas, *BtnTodas;
    platform::ui::DateTimePicker *edtDataIni, *edtDataFin;
    common::TEdit* edtLozaliza;
    platform::ui::StringGrid *DBGrid1, *DBGridItens;
    platform::ui::Label *lblTotal, *lblValorTotal, *lblValorDiaria;
    // Hotel mode: "Imprimir" (enabled by "&Fechadas") and the list's pop-up item.
    platform::ui::Button* btnImprimir = nullptr;
    platform::ui::PopupMenu* PopupQuartos = nullptr;
    platform::ui::MenuItem* I1 = nullptr;

    void FormShow();
    // A state button (-1: the find field's Enter, the last state again).
    void BtnAbertasClick(int status);
    // The items of the account in list row `r` (1 = the first).
    void MostraItens(int r);
    // The second copy of the selected room's closing (STATUS 1 or 4 only).
    void I1Click();
    // The report shown by the reprint; by default the hotel data module's preview.
    std::function<void(int conta)> ImprimeFechamento;

private:
    mesas::TServicoMesas& s_;
    mesas::Modo modo_;
    std::vector<mesas::TServicoMesas::LinhaConsulta> linhas_;
};

}  // namespace pos
