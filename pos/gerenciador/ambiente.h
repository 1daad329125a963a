#pragma once
// The objects the NFC-e manager's windows work on, without windows: the data
// module, the NF-e component, the fiscal procedures, the printer and the
// printing hooks.
#include "pos/core/dm.h"
#include "pos/core/impressora.h"
#include "pos/sale/fiscal.h"

#include <fiscal/nfe/danfe/danfce.h>
#include <fiscal/nfe/webservices/orvinfe.h>

#include <functional>
#include <string>

namespace pos::gerenciador {

// The program's objects the manager's windows work on, registered by the
// program's start (or by whoever opens a window without it). Unset ones are
// made from the data module (DM()) when a window first needs them.
struct AmbienteNFCe {
    TDM* dm = nullptr;
    fiscal::nfe::TOrviNFe* nfce = nullptr;
    TProcedimentosFiscais* fiscal = nullptr;
    TFiscalECF* ecf = nullptr;
    // The DANFCe printer; preview when the flag is set.
    std::function<void(const fiscal::nfe::NotaFiscal&, bool visualizar)> ImprimeDANFCe;
    std::function<void(const std::string& evento, bool visualizar)> ImprimeEvento;
    std::function<void(int codVenda)> ImprimirCupom;
    // The second copy of a room's closing (the hotel data module's report).
    std::function<void(int conta)> ImprimeFechamentoHotel{};
    // The program's wait windows showing a text, hidden by "": "Comunicação com
    // WebService" (TfrmStatus) and "Aguarde..." (TfrmStatusGerando).
    std::function<void(const std::string& texto)> Status{}, StatusGerando{};
    // "Configurar NFC-e": the station configurator (TfrmPrincipal) with the fiscal
    // printer off and the main form hidden; unset, the register's NFC-e settings.
    std::function<void()> Reconfigura{};
};
AmbienteNFCe& Ambiente();
// Ambiente() with every object present.
AmbienteNFCe& AmbientePronto();
// "Dados da Venda/NFC-e": the sale's items, NCM, key and protocol window
// (set by the program's start-up).
std::function<void(int codVenda)>& ItensVendaNFCe();
// The manager's print of a document, or with `cancelamento` of its cancellation:
// "Visualizar" shows the preview (saved from there as PDF or HTML) and switches it
// off again; "Imprimir" writes its PDF, where the sale's receipt goes.
void ImprimeNoGerenciador(fiscal::nfe::danfe::TOrviNFeDANFCeFortes& d, const fiscal::nfe::TNFe& nfe, bool cancelamento,
                          bool visualizar);

}  // namespace pos::gerenciador
