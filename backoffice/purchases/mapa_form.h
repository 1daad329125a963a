#pragma once
// TFrmMapaResumo (M021): the day's summary maps of the fiscal printers, one
// per cash register, with their totalisers by ICMS group; a new map starts
// from the register's previous one.
#include <backoffice/purchases/mapa_resumo.h>

#include <common/campo_codigo.h>
#include <common/interposer.h>
#include <common/master_detail_form.h>
#include <platform/ui/extctrls.h>
#include <platform/ui/grids.h>
#include <platform/ui/stdctrls.h>

#include <functional>

namespace backoffice::purchases {

namespace ui = platform::ui;

// The map is the header, its totalisers the lines (the base's text grid);
// the day's maps are another text grid to choose from. Its own buttons run
// its flow (barraPropria).
class TFrmMapaResumo : public common::TFrmMestreDetalhe {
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
    void BtnAlterarClick() override;
    void BtnExcluirClick() override;
    void EdtCheckExit();
    bool BtnGravarClick() override;  // true when the map was saved
    void EdtGrupoExit();
    void BtnGravaTotClick();
    void BtnExcluiTotClick();
    void BtnGravaClick() override { BtnGravaTotClick(); }
    void BtnExcluiClick() override { BtnExcluiTotClick(); }
    const std::vector<MapaResumo>& Mapas() const { return mapas_; }
    // Opens a form by class (the group lookup's F2), modally.
    std::function<void(const std::string& classe, int tag)> AbreForm;

private:
    static common::DefinicaoItens Totalizadores(TFrmMapaResumo& f);
    int Codigo() const override;
    bool GravaCabecalho() override;
    void ExcluiCabecalho() override;
    void LimpaItens() override;
    std::vector<std::vector<std::string>> LinhasDeTexto() override;
    void ItensLidos() override;  // the day's total, the typed total and their difference
    void TeclaDaJanela(platform::ui::Word& key, platform::ui::ShiftState shift) override;  // Esc closes
    const MapaResumo* MapaEscolhido() const;
    void LimpaMapa();
    platform::sys::TDateTime Movimento() const;
    int codEmp_;
    std::vector<MapaResumo> mapas_;
    std::vector<TotalizadorGravado> tot_;
    common::CampoCodigo* campoGrupo_ = nullptr;
};

}  // namespace backoffice::purchases
