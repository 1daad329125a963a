#pragma once
// TFrmMapaResumo (M021): the day's summary maps of the fiscal printers, one
// per cash register, with their totalisers by ICMS group; a new map starts
// from the register's previous one.
#include <backoffice/purchases/mapa_resumo.h>

#include <common/campo_codigo.h>
#include <memory>
#include <common/interposer.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

namespace backoffice::purchases {

namespace ui = platform::ui;

class TFrmMapaResumo : public common::TForm {
public:
    TFrmMapaResumo(ui::Component* owner, platform::db::Database& db, int codEmp);

    common::TMaskEdit *EdtDataMov, *EdtDataEmissao, *EdtHoraEmissao;
    ui::Button *BtnOK, *BtnSair, *BtnIncluir, *BtnAlterar, *BtnExcluir, *BtnGravar, *BtnVoltar, *BtnIncluir2,
        *BtnGravaTot, *BtnExcluiTot;
    ui::PageControl* Paginas;
    ui::TabSheet *PagLista, *PagMapa;
    ui::StringGrid *GridMapas, *GridTot;
    common::TEdit *EdtCodigo, *EdtCheck, *EdtSerie, *EdtCOOIni, *EdtCOOFin, *EdtCRZ, *EdtCancel, *EdtCRO, *EdtGrupo,
        *EdtNomeGrupo;
    common::TCurrencyEdit *EdtGTIni, *EdtGTFin, *EdtValor;
    ui::GroupBox* GBTot;
    ui::Label *LblTotalDia, *LblTotalDigitado, *LblDiferenca;

    void FormShow();
    void BtnOKClick();
    void BtnIncluirClick();
    void BtnAlterarClick();
    void BtnExcluirClick();
    void EdtCheckExit();
    void BtnGravarClick();
    void EdtGrupoExit();
    void BtnGravaTotClick();
    void BtnExcluiTotClick();
    const std::vector<MapaResumo>& Mapas() const { return mapas_; }

private:
    void LimpaMapa();
    void Totalizadores();
    platform::sys::TDateTime Movimento() const;
    platform::db::Database& db_;
    int codEmp_;
    bool incluindo_ = false;
    std::vector<MapaResumo> mapas_;
    std::vector<TotalizadorGravado> tot_;
    std::unique_ptr<common::CampoCodigo> campoGrupo_;
};

}  // namespace backoffice::purchases
