/*
 * Keeps one shared set of objects and printing hooks for the manager's windows and fills its gaps
 * on demand. A caller registers its own objects through Ambiente(); AmbientePronto() leaves those
 * in place and makes the others, holding them in a separate static so that the shared set carries
 * plain pointers. The data module comes first, since the fiscal objects are built on it. The
 * default cancellation hook prints through ImprimeNoGerenciador.
 */
#include "pos/gerenciador/ambiente.h"

#include "pos/core/nfce.h"
#include "pos/core/consulta.h"

#include <devices/ecf/component/ecf.h>
#include <fiscal/nfe/danfe/danfce.h>
#include <platform/sys/paths.h>

#include <memory>
#include <stdexcept>

namespace pos::gerenciador {

namespace {

// The objects made here when the program did not register its own.
struct Proprios {
    // Declaration order matters: members are destroyed in reverse, so fiscal goes before the ecf
    // and nfce it was built on, and ecf before componente.
    std::unique_ptr<fiscal::nfe::TOrviNFe> nfce;
    std::unique_ptr<devices::ecf::TOrviECF> componente;
    std::unique_ptr<TFiscalECF> ecf;
    std::unique_ptr<TProcedimentosFiscais> fiscal;
    std::unique_ptr<fiscal::nfe::danfe::TOrviNFeDANFCeFortes> danfce;
};
Proprios& Feitos() {
    static Proprios p;
    return p;
}

}  // namespace

std::function<void(int codVenda)>& ItensVendaNFCe() {
    static std::function<void(int)> f;
    return f;
}

AmbienteNFCe& Ambiente() {
    static AmbienteNFCe a;
    return a;
}

void ImprimeNoGerenciador(fiscal::nfe::danfe::TOrviNFeDANFCeFortes& d, const fiscal::nfe::TNFe& nfe, bool cancelamento,
                          bool visualizar) {
    if (!visualizar) {
        if (cancelamento) d.ImprimirEVENTOPDF(&nfe);
        else d.ImprimirDANFEPDF(&nfe);
        return;
    }
    // The destructor switches the preview off even when printing throws, so a later print on the
    // same printer does not inherit it.
    struct Volta {
        fiscal::nfe::danfe::TOrviNFeDANFCeFortes& d;
        ~Volta() { d.MostraPreview = false; }
    } volta{d};
    d.MostraPreview = true;
    if (cancelamento) d.ImprimirEVENTO(&nfe);
    else d.ImprimirDANFE(&nfe);
}

AmbienteNFCe& AmbientePronto() {
    AmbienteNFCe& a = Ambiente();
    if (!a.dm) a.dm = DM();
    // The constructors below dereference dm, so nothing is made without it.
    if (!a.dm) throw std::runtime_error("Módulo de dados não iniciado");
    Proprios& p = Feitos();
    if (!a.nfce) {
        p.nfce = std::make_unique<fiscal::nfe::TOrviNFe>();
        a.nfce = p.nfce.get();
    }
    if (!a.ecf) {
        p.componente = std::make_unique<devices::ecf::TOrviECF>();
        p.ecf = std::make_unique<TFiscalECF>(*a.dm, *p.componente);
        a.ecf = p.ecf.get();
    }
    // Built after nfce and ecf because it takes both by reference, whether registered or made
    // here.
    if (!a.fiscal) {
        p.fiscal = std::make_unique<TProcedimentosFiscais>(*a.dm, *a.ecf, *a.nfce);
        p.fiscal->PastaEnvioRetorno = PastasDaEmpresa(a.dm->sessao.CnpjEmpNum).EnvioRetorno;
        a.fiscal = p.fiscal.get();
    }
    if (!a.ImprimeEvento) {
        // The cancellation receipt of the loaded document, as a PDF like the station's DANFCe.
        if (!p.danfce) {
            auto& d = *(p.danfce = std::make_unique<fiscal::nfe::danfe::TOrviNFeDANFCeFortes>());
            d.MostraPreview = false;
            d.ImprimeQRCodeLateral = true;
            d.ImprimeLogoLateral = true;
            d.ImprimeNomeFantasia = true;
            d.Sistema = "MVNFCe v4.0";
        }
        // The pointers are copied now; registering another nfce later does not change a hook
        // already set.
        a.ImprimeEvento = [dm = a.dm, nfce = a.nfce, d = p.danfce.get()](const std::string& evento, bool visualizar) {
            if (nfce->NotasFiscais.Count() == 0) return;
            // The signed-in company's folder, whichever company the printer was made for.
            d->setPathPDF(PastasDaEmpresa(dm->sessao.CnpjEmpNum).PDF);
            // Cleared first, so a missing event file leaves no data from an earlier cancellation
            // to be printed.
            nfce->EventoNFe.Evento.Clear();
            if (sys::FileExists(evento)) nfce->EventoNFe.LerXML(evento);
            d->NFeCancelada = true;
            // Named as its event, beside the sale's DANFCe (kept: the customer's copy).
            d->setNomeDocumento("110111" + nfce->NotasFiscais[0].NumID() + "01-procEventoNFe.pdf");
            struct Volta {
                fiscal::nfe::danfe::TOrviNFeDANFCeFortes& d;
                ~Volta() {
                    d.NFeCancelada = false;
                    d.setNomeDocumento("");
                }
            } volta{*d};
            ImprimeNoGerenciador(*d, nfce->NotasFiscais[0].NFe, true, visualizar);
        };
    }
    return a;
}

}  // namespace pos::gerenciador
