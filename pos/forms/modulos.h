#pragma once
// The objects the start-up and the menus name: the PAF register data, the
// NFC-e manager and pending sends, the receipt printer's data module and
// the modal opening of a form.
#include "pos/forms/hotel.h"
#include "pos/forms/janelas.h"
#include "pos/forms/leituras_mf.h"
#include "pos/forms/menu_fiscal.h"
#include "pos/gerenciador/forms/gerenciador_forms.h"
#include "pos/gerenciador/forms/ped_forms.h"

#include <common/interposer.h>

#include <functional>
#include <string>

namespace platform::report {
struct PreparedReport;
}
namespace platform::ui {
class Label;
class Button;
}  // namespace platform::ui

namespace pos {

class ContextoJanelas;

// The PAF-ECF register data (pos/paf).
using paf::TdmRegistrosdoPaf;

// The NFC-e manager and the pending sends.
using gerenciador::TfEnvioPendentes;
using gerenciador::TfrmGerenciador;

// TDMHotel (the hotel's closing report) is in forms/hotel.h.

// The 40-column line printer of receipts and vouchers: the lines of one
// document, from Abre_Simula to Fecha_Simula, go to `Saida` (a text file
// standing for the receipt printer, "" keeps them in memory only).
class TDMRelatorios {
public:
    void Abre_Simula();
    void Imprime_Strings(const std::string& linha);
    // One line; centred in 40 columns with blanks (trimmed first) when asked.
    void Imprime_Linha(const std::string& linha, bool centraliza);
    void Fecha_Simula();
    const std::vector<std::string>& Ultimo() const { return ultimo_; }
    std::string Saida;

    // The sale receipt from Report/PDV_Venda.rpt (PDV_VendaMod1.rpt for the
    // company's receipt layout 1). A missing template is reported and
    // nothing is printed. False when nothing was printed.
    bool ImprimirCupom(int codVenda, int tag);
    // The order tickets of the sale from Report/FichaPedido.rpt, when the
    // register prints them (CAIXA.IMPRIME_FICHA "S"); several units or items
    // ask whether each unit gets a ticket of its own. The number of tickets.
    int ImprimeFicha(int codVenda, int tipo);
    // The statement of a table account from Report/PDV_SemConsumo.rpt, or
    // the module's own when that file is missing. False when the account
    // does not exist.
    bool ImprimirSemConsumo(int conta);
    // The card vouchers of a sale (VIAS_TEF): appended one text each, printed
    // together by VerificaImpressaoTEF (the module's voucher report, no
    // dialog, no preview; nothing without a text), emptied by LimpaTEF.
    void InsereViaTEF(const std::string& texto) { viasTef_.push_back(texto); }
    void VerificaImpressaoTEF();
    void LimpaTEF() { viasTef_.clear(); }
    const std::vector<std::string>& ViasTEF() const { return viasTef_; }
    ContextoJanelas* dm = nullptr;
    // A PDF file in place of the printer (tests, saved copies); "" prints.
    // The second document of the module goes to NAME-2.pdf, and so on.
    std::string SaidaPdf;
    // With the station's preview switch on (FRXsVisualiza) the documents are
    // shown here in place of the preview window (tests); empty: the window.
    std::function<void(const platform::report::PreparedReport&)> Previa;
    // A document printed as the station prints its documents (the preview
    // switch, the print dialog's setting, the PDF in place of the printer).
    void Imprime(const platform::report::PreparedReport& pronto, bool dialogo = true);

private:
    std::vector<std::string> linhas_, ultimo_, viasTef_;
    bool aberto_ = false;
    int documentos_ = 0;
};

// Opens a form modally.
template <class F> void MostraModal() {
    F f;
    f.ShowModal();
}

}  // namespace pos
