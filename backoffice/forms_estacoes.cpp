// The station settings in the menu's form registry: the stations register
// and lookup, the restaurant print locations, the fuel-station settings and
// the quick-key groups.
#include "backoffice/dm.h"
#include "backoffice/menu_registry.h"

#include <backoffice/stations/caixas_form.h>
#include <backoffice/stations/locais_impressao_form.h>
#include <backoffice/stations/postos_form.h>
#include <backoffice/stations/teclas_atalho_form.h>

#include <platform/report/printing.h>

namespace backoffice {

namespace {

namespace st = stations;

void AbreModal(const std::string& classe, int tag) {
    AberturaForm a;
    a.classe = classe;
    a.modo = Modo::Modal;
    a.tag = tag;
    AbreForm(a);
}

st::ContextoEstacoes Contexto() {
    return {DM()->IBDatabase(), DM()->sessao.CodEmp, AbreModal, [] { return platform::report::availablePrinters(); }};
}

}  // namespace

void RegistraFormsEstacoes() {
    RegistraForm("TFrmCadCaixa", [] { return new st::TFrmCadCaixa(nullptr, Contexto()); });
    RegistraForm("TFrmConsCaixa", [] { return st::CriaTFrmConsCaixa(nullptr, Contexto()); });
    RegistraForm("TfrmRestLocaisImpressao", [] { return new st::TfrmRestLocaisImpressao(nullptr, Contexto()); });
    RegistraForm("TfrmConfigPostos", [] { return new st::TfrmConfigPostos(nullptr, Contexto()); });
    RegistraForm("TfrmCadTeclasAtalho", [] { return new st::TfrmCadTeclasAtalho(nullptr, Contexto()); });
    st::RegistraReceptoresCaixa(Contexto);
}

}  // namespace backoffice
