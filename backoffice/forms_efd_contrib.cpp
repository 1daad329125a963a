// The EFD Contribuições run in the menu's form registry (ribbon "Sped PIS/Cofins"), on
// the start-up's TDMefd; the company register opens the settings window itself.
#include "backoffice/base/contexto_forms.h"
#include "backoffice/base/ini.h"
#include "backoffice/menu_registry.h"

#include <backoffice/fiscal/efd_contrib_form.h>

#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <memory>

namespace backoffice {

namespace {

// dovuzazodav.ini [EFD] PASTA_SPED_PIS_COFINS, a Windows or local folder; the
// default is the folder the files always went to, under the data folder.
std::string PastaSpedPisCofins() {
    const std::string v = platform::util::Trim(LeIni("dovuzazodav.ini", "EFD", "PASTA_SPED_PIS_COFINS"));
    if (v.empty()) return fiscal::PastaPadraoEfdContrib();
    return platform::sys::IncludeTrailingPathDelimiter(platform::sys::MapWindowsPath(v));
}

fiscal::TDMefd& ModuloEfd() {
    if (fiscal::TDMefd* dm = fiscal::DMefd()) return *dm;
    // Opened without the start-up's module (a form on its own): one kept here.
    static std::unique_ptr<fiscal::TDMefd> proprio = std::make_unique<fiscal::TDMefd>(false);
    return *proprio;
}

}  // namespace

void RegistraFormsEfdContrib(const ContextoForms& cx) {
    RegistraForm("TfrmSpedPis", [cx] {
        auto* f = new fiscal::TfrmSpedPis(nullptr, cx.Db(), ModuloEfd(), cx.CodEmp(), PastaSpedPisCofins());
        f->CodUsu = cx.CodUsu();
        return f;
    });
}

}  // namespace backoffice
