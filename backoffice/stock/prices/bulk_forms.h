#pragma once
// The forms the price maintenance list opens over its selection: the
// section and stock-sector move (F7) and the bulk tax change (F8).
#include "backoffice/stock/prices/bulk_change.h"
#include "backoffice/stock/prices/price_forms.h"

#include <backoffice/products/formularios.h>
#include <common/campo_codigo.h>

#include <platform/ui/stdctrls.h>

#include <functional>
#include <memory>
#include <vector>

namespace backoffice::stock::prices {

// The CFOP lookup belongs to the purchases; the program installs it.
using CriaConsulta = std::function<common::TFrmConsTabela*(ui::Component*, platform::db::Database&)>;
void DefineConsultaCfop(CriaConsulta f);

class TFrmAlterarSecao : public common::TForm {
public:
    TFrmAlterarSecao(ui::Component* owner, TFrmAlteraPreco& lista);

    common::TEdit *EdtCodSec, *EdtNomeSec, *EdtCodGrupo, *EdtNomeGrupo, *EdtCodSub, *EdtNomeSub, *EdtCodSetor,
        *EdtNomeSetor;
    ui::Button *BtnOK, *BtnCancelar;

    void BtnOKClick();
    bool SaiCodigo(common::TEdit& e);
    void Consulta(common::TEdit& e);

private:
    void Liga();
    TFrmAlteraPreco& lista_;
    std::vector<std::unique_ptr<common::CampoCodigo>> campos_;  // section, group, subgroup, sector
};

class TFrmAlterarGRP : public common::TForm {
public:
    TFrmAlterarGRP(ui::Component* owner, TFrmAlteraPreco& lista);

    // Groups, CFOPs and CSTs in the order of VendaIcms.
    std::array<common::TEdit*, 4> EdtICMS{}, EdtNomeICMS{}, EdtCFOP{}, EdtNomeCFOP{}, EdtCST{};
    common::TEdit *&EdtICMSContEst = EdtICMS[viContEst], *&EdtICMSContFora = EdtICMS[viContFora],
                  *&EdtICMSCFEst = EdtICMS[viCFEst], *&EdtICMSCFFora = EdtICMS[viCFFora];
    common::TEdit *&EdtCFOPVEstCont = EdtCFOP[viContEst], *&EdtCFOPVForaCont = EdtCFOP[viContFora],
                  *&EdtCFOPVEstCF = EdtCFOP[viCFEst], *&EdtCFOPVForaCF = EdtCFOP[viCFFora];
    common::TEdit *&EdtCSTContEst = EdtCST[viContEst], *&EdtCSTContFora = EdtCST[viContFora],
                  *&EdtCSTCFEst = EdtCST[viCFEst], *&EdtCSTCFFora = EdtCST[viCFFora];
    ui::Button *BtnOKGRP, *BtnCancelarGRP;
    common::TCurrencyEdit *EdtAliqPis, *EdtAliqCofins, *EdtAliqIR, *EdtAliqCSLL, *EdtAliqOutras;
    ui::CheckBox* CheckPisCofins;
    ui::Button *BtnOKImpostos, *BtnCancelarImpostos;

    void BtnOKGRPClick();
    void BtnOKImpostosClick();
    void CheckPisCofinsClick();

private:
    TFrmAlteraPreco& lista_;
    std::vector<std::unique_ptr<common::CampoCodigo>> campos_;  // group and CFOP of each sale
};

}  // namespace backoffice::stock::prices
