// The station settings in the menu's form registry: the stations register
// and lookup, the restaurant print locations, the fuel-station settings and
// the quick-key groups.
#include "backoffice/base/contexto_forms.h"
#include "backoffice/menu_registry.h"

#include <backoffice/stations/caixas_form.h>
#include <backoffice/stations/locais_impressao_form.h>
#include <backoffice/stations/postos_form.h>
#include <backoffice/stations/teclas_atalho_form.h>

#include <platform/report/printing.h>

namespace backoffice {

namespace {

namespace st = stations;

st::ContextoEstacoes Contexto(const ContextoForms& cx) {
    return {cx.Db(), cx.CodEmp(), AbreModal, [] { return platform::report::availablePrinters(); }};
}

}  // namespace

void RegistraFormsEstacoes(const ContextoForms& cx) {
    RegistraForm("TFrmCadCaixa", [cx] { return new st::TFrmCadCaixa(nullptr, Contexto(cx)); });
    RegistraForm("TFrmConsCaixa", [cx] { return st::CriaTFrmConsCaixa(nullptr, Contexto(cx)); });
    RegistraForm("TfrmRestLocaisImpressao", [cx] { return new st::TfrmRestLocaisImpressao(nullptr, Contexto(cx)); });
    RegistraForm("TfrmConfigPostos", [cx] { return new st::TfrmConfigPostos(nullptr, Contexto(cx)); });
    RegistraForm("TfrmCadTeclasAtalho", [cx] { return new st::TfrmCadTeclasAtalho(nullptr, Contexto(cx)); });
    st::RegistraReceptoresCaixa([cx] { return Contexto(cx); });
}

}  // namespace backoffice
