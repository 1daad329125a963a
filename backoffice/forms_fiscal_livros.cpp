// The fiscal-book forms in the menu's form registry: the invoice
// cancellation, the exits-book generators and the map and book reports,
// with what they need of the program (company, company name of the status
// bar, the data module's default transaction).
#include "backoffice/forms_relatorios.h"

#include <backoffice/fiscal/cancela_nf_form.h>
#include <backoffice/fiscal/reg_saidas_form.h>
#include <backoffice/fiscal/rel_livros_form.h>
#include <backoffice/fiscal/rel_mapa_form.h>
#include <backoffice/finance/receber_form.h>

namespace backoffice {

void RegistraFormsFiscalLivros(const ContextoForms& cx) {
    RegistraForm("TFrmCancNotaFiscal", [cx] {
        return new fiscal::TFrmCancNotaFiscal(nullptr, cx.Db(), cx.CodEmp(),
                                              fiscal::ArquivoLogCancelamento());
    });
    RegistraForm("TFrmGerarRegSaidas",
                 [cx] { return new fiscal::TFrmGerarRegSaidas(nullptr, cx.Db(), cx.CodEmp()); });
    RegistraForm("TFrmGerarRegSaidasMapaResumo", [cx] {
        return new fiscal::TFrmGerarRegSaidasMapaResumo(nullptr, cx.Db(), cx.CodEmp());
    });
    RegistraForm("TFrmRelMapaResumo", [cx] {
        // The station's matrix output: the preview first, or straight to its port.
        return new fiscal::TFrmRelMapaResumo(nullptr, cx.Db(), cx.CodEmp(),
                                             [](platform::ui::Component* dono, const common::TMatriz& pagina) {
                                                 finance::SaidaMatriz(dono, "Mapa Resumo", pagina,
                                                                      common::LeSaidaMatricial(), false);
                                             });
    });
    RegistraRelatorio<fiscal::TFrmRelResumoMapa>(cx, "TFrmRelResumoMapa");
    RegistraRelatorio<fiscal::TFrmRelMapaDetalhado>(cx, "TFrmRelMapaDetalhado");
    RegistraRelatorio<fiscal::TFrmRelRegEntradas>(cx, "TFrmRelRegEntradas");
    RegistraRelatorio<fiscal::TFrmRelRegSaidas>(cx, "TFrmRelRegSaidas");
    RegistraRelatorio<fiscal::TFrmRelApuracaoICMS>(cx, "TFrmRelApuracaoICMS");
    RegistraRelatorio<fiscal::TFrmConsNFCFOP>(cx, "TFrmConsNFCFOP");
}

}  // namespace backoffice
