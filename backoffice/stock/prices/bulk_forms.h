#pragma once
// The forms the price maintenance list opens over its selection: the
// section and stock-sector move (F7) and the bulk tax change (F8).
#include "backoffice/stock/prices/bulk_change.h"
#include "backoffice/stock/prices/price_forms.h"

#include <backoffice/products/formularios.h>

#include <platform/ui/stdctrls.h>

#include <functional>

namespace backoffice::stock::prices {

// The CFOP lookup belongs to the purchases; the program installs it.
using CriaConsulta = std::function<common::TFrmConsTabela*(ui::Component*, platform::db::Database&)>;
void DefineConsultaCfop(CriaConsulta f);

// A code input with its read-only name: the name is looked up on leaving
// the code, and F2 opens the lookup, which hands code and name back.
struct CodigoComNome {
    common::TEdit* Codigo = nullptr;
    common::TEdit* Nome = nullptr;
    const char* Tabela = "";
    const char* ColunaCodigo = "";
    const char* ColunaNome = "";
    const char* Ausente = "";  // the message when the code is not registered
    CriaConsulta Consulta;
    int Tag = 0;
    ui::Control* Proximo = nullptr;  // the focus after a choice
};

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
    TFrmAlteraPreco& lista_;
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
    std::vector<CodigoComNome> codigos_;
};

}  // namespace backoffice::stock::prices
