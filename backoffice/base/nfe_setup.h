#pragma once
// TDMFiscal: the data module's fiscal components — the NF-e component with
// its DANFE printer and the boleto component with its printer — and what the
// data module does with them: the company's NF-e settings, the invoice
// status marks and the boleto issuer. Kept beside TDM so that the core of
// the back office links no fiscal library.
#include "backoffice/base/dm.h"

// The NF-e models have a member named emit, a keyword macro of the window
// library: hide it while they are read, whatever came first.
#pragma push_macro("emit")
#undef emit
#include <fiscal/nfe/danfe/danfefr.h>
#include <fiscal/nfe/danfe/orvinfedanfe.h>
#include <fiscal/nfe/webservices/orvinfe.h>
#pragma pop_macro("emit")

#include <boleto/boleto.h>
#include <boleto/print/boletofcfr.h>
#include <platform/sys/currency.h>

#include <functional>
#include <string>
#include <string_view>

namespace backoffice {

// The status columns of NOTA_FISCAL that may be marked; any other name is refused.
bool CampoStatusNfeValido(std::string_view campo);

// The label of the status window for a status of the NF-e component; "" for none.
std::string TextoStatusNfe(::fiscal::nfe::TStatusOrviNFe status);

class TDMFiscal {
public:
    explicit TDMFiscal(TDM& dm);
    TDMFiscal(const TDMFiscal&) = delete;
    TDMFiscal& operator=(const TDMFiscal&) = delete;

    ::fiscal::nfe::TOrviNFe OrviNFe1;
    ::fiscal::nfe::danfe::TOrviNFeDANFEFR OrviDanfe;
    boleto::TOrviBoleto Boleto;
    boleto::TOrviBoletoFCFR BoletoImprime;

    // The company's NF-e settings from its PARAMETROS row; false (rolled back)
    // on any database error, the settings applied before it kept.
    bool ConfiguraNFe();
    // Marks one invoice: the column named `campoStatus` := "S", with the
    // justification unless it is "NULL" (trimmed). A name outside the status
    // columns or a database error: rollback and "erro atualizando status da NFe".
    void AtualizaStatusNfe(int codigoNfe, std::string_view campoStatus, const std::string& justificativa);
    // The same for the numbers ini..fim of a series, in one unit of work.
    void AtualizaStatusNfeInu(int ini, int fim, int serie, std::string_view campoStatus,
                              const std::string& justificativa);
    // Whether the chosen company's state (trimmed) equals uf exactly.
    bool MovimentoMesmoUF(const std::string& uf);
    // Loads boleto issuer `cod` into Boleto; false with a message when the
    // issuer or its report template is missing.
    bool SetarCedente(int cod);

    // The NF-e component's status event (set as its OnStatusChange).
    void OrviNFe1StatusChange();
    // A wait of the component: Repinta every few milliseconds until it is over.
    void Espera(unsigned ms);

    // Filled by SetarCedente for the boleto forms.
    std::string Mensagem_Pagamento, Instrucoes, EspecieDoc, EspecieMoeda, Aceitee, carteiraa, cnpj_cedente;
    platform::sys::Currency MultaAtrazo, Valor_dia_Atraso;
    int dias_protesto = 0, tipo_remessa = 0;

    // The installation's issuer telephone and the DANFE's system text.
    std::string TelefoneCedente;
    std::string& SistemaDanfe() { return OrviDanfe.Sistema; }

    // The window layer: the message box (text, title, kind), the status
    // window shown with a text or hidden (""), and the repaint while the
    // component works. Empty: nothing shown.
    std::function<void(const std::string&, const std::string&, const std::string&)> Mensagem;
    std::function<void(const std::string&)> JanelaStatus;
    std::function<void()> Repinta;

private:
    void Inicia();
    // The outcome of the phase that just ended, marked on CodNFeEnvio.
    void RegistraResultado(::fiscal::nfe::TStatusOrviNFe terminada);
    // One unit of work marking a status column checked against the fixed list.
    void AtualizaStatus(const std::function<void(platform::db::Query&, const std::string&, bool)>& executa,
                        std::string_view campoStatus, const std::string& justificativa);
    void Aviso(const std::string& texto, const std::string& titulo, const std::string& icone);

    TDM& dm_;
    ::fiscal::nfe::TStatusOrviNFe anterior_ = ::fiscal::nfe::stIdle;
};

// The program's one set (set by the start-up beside DM()).
TDMFiscal* DMFiscal();
void SetDMFiscal(TDMFiscal* f);

}  // namespace backoffice
