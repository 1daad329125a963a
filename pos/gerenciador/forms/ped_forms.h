#pragma once
// The windows of the PED sales: the entry screen (TFrmVendasPED), its
// closing (TFrmFechaVendaPED) and the consult that cancels notes
// (TFrmConsVendasPED).
#include "pos/gerenciador/ped.h"

#include <common/interposer.h>

#include <platform/ui/edits.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <memory>

namespace pos::gerenciador {

class TFrmVendasPED : public common::TForm {
public:
    explicit TFrmVendasPED(platform::ui::Component* owner = nullptr);

    platform::ui::Panel *Panel3, *Panel4;
    platform::ui::DateTimePicker* EdtData;
    platform::ui::Edit *EdtCodcli, *EdtNomecli, *EdtCodVend, *EdtNomeVend, *EdtCodTPV, *EdtNomeTPV, *EdtNumero,
        *EdtModelo, *EdtSerie, *EdtCodigo, *EdtCodPro, *EdtNomePro, *EdtQuant, *EdtValorUnit, *EdtDescVr;
    platform::ui::Label *EdtTotalBruto, *EdtTotalDesc, *EdtTotalLiq;
    platform::ui::StringGrid* DBGrid1;
    platform::ui::Button *BtnGrava, *BtnCancelar, *BtnGravar, *BtnFechar, *BtnSair;

    TVendasPED& Logica() { return *ped_; }
    void LimpaNovaVenda();
    void BtnGravarClick();
    void BtnGravaClick();
    void BtnFecharClick();
    void Mostra();

private:
    std::unique_ptr<TVendasPED> ped_;
    TVendasPED::Produto produto_;
};

class TFrmFechaVendaPED : public common::TForm {
public:
    TFrmFechaVendaPED(platform::ui::Component* owner, TFrmVendasPED& tela);

    platform::ui::Edit *EdtValorDesconto, *EdtPercentualDesconto;
    platform::ui::Label* EdtTroco;
    platform::ui::StringGrid* DBGridFormas;
    platform::ui::Button* BtnOk;
    TFechaVendaPED& Logica() { return *fecha_; }
    void LeGrade();
    void Mostra();
    void BtnOkClick();

private:
    TFrmVendasPED& tela_;
    std::unique_ptr<TFechaVendaPED> fecha_;
};

class TFrmConsVendasPED : public common::TForm {
public:
    explicit TFrmConsVendasPED(platform::ui::Component* owner = nullptr);
    platform::ui::ComboBox* ComboCons;
    platform::ui::Edit* EdtCons;
    platform::ui::DateTimePicker *EdtDataInicio, *EdtDataFinal;
    platform::ui::StringGrid* DBGrid1;
    platform::ui::Button* BtnOk;
    TConsVendasPED& Logica() { return *cons_; }
    void BtnOkClick();
    void Cancela();
    void Mostra();

private:
    std::unique_ptr<TConsVendasPED> cons_;
};

}  // namespace pos::gerenciador
