// The fiscal-book forms in the menu's form registry: the invoice
// cancellation, the exits-book generators and the map and book reports,
// with what they need of the program (company, company name of the status
// bar, the data module's default transaction).
#include "backoffice/dm.h"
#include "backoffice/menu_registry.h"

#include <backoffice/fiscal/cancela_nf_form.h>
#include <backoffice/fiscal/reg_saidas_form.h>
#include <backoffice/fiscal/rel_livros_form.h>
#include <backoffice/fiscal/rel_mapa_form.h>
#include <backoffice/finance/receber_form.h>

namespace backoffice {

namespace {

reports::ContextoRelatorio Relatorio() { return {DM()->IBTransaction(), DM()->sessao.RazaoEmp}; }

}  // namespace

void RegistraFormsFiscalLivros() {
    RegistraForm("TFrmCancNotaFiscal", [] {
        return new fiscal::TFrmCancNotaFiscal(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp,
                                              fiscal::ArquivoLogCancelamento());
    });
    RegistraForm("TFrmGerarRegSaidas",
                 [] { return new fiscal::TFrmGerarRegSaidas(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp); });
    RegistraForm("TFrmGerarRegSaidasMapaResumo", [] {
        return new fiscal::TFrmGerarRegSaidasMapaResumo(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp);
    });
    RegistraForm("TFrmRelMapaResumo", [] {
        // The station's matrix output: the preview first, or straight to its port.
        return new fiscal::TFrmRelMapaResumo(nullptr, DM()->IBDatabase(), DM()->sessao.CodEmp,
                                             [](platform::ui::Component* dono, const common::TMatriz& pagina) {
                                                 finance::SaidaMatriz(dono, "Mapa Resumo", pagina,
                                                                      common::LeSaidaMatricial(), false);
                                             });
    });
    RegistraForm("TFrmRelResumoMapa", [] {
        return new fiscal::TFrmRelResumoMapa(nullptr, DM()->IBDatabase(), Relatorio(), DM()->sessao.CodEmp);
    });
    RegistraForm("TFrmRelMapaDetalhado", [] {
        return new fiscal::TFrmRelMapaDetalhado(nullptr, DM()->IBDatabase(), Relatorio(), DM()->sessao.CodEmp);
    });
    RegistraForm("TFrmRelRegEntradas", [] {
        return new fiscal::TFrmRelRegEntradas(nullptr, DM()->IBDatabase(), Relatorio(), DM()->sessao.CodEmp);
    });
    RegistraForm("TFrmRelRegSaidas", [] {
        return new fiscal::TFrmRelRegSaidas(nullptr, DM()->IBDatabase(), Relatorio(), DM()->sessao.CodEmp);
    });
    RegistraForm("TFrmRelApuracaoICMS", [] {
        return new fiscal::TFrmRelApuracaoICMS(nullptr, DM()->IBDatabase(), Relatorio(), DM()->sessao.CodEmp);
    });
    RegistraForm("TFrmConsNFCFOP", [] {
        return new fiscal::TFrmConsNFCFOP(nullptr, DM()->IBDatabase(), Relatorio(), DM()->sessao.CodEmp);
    });
}

}  // namespace backoffice
