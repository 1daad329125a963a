/*
 * Hands an authorised document to the accounting integration, combining the station's values, the
 * shared library and the path of the document's XML file.
 */
#include "pos/contabil/entrega.h"
#include "pos/core/consulta.h"

#include <platform/sys/paths.h>
#include <platform/util/text.h>

namespace pos::contabil {

// Built on the first call and kept until the program ends, so every caller shares one instance.
TQuorvela& Biblioteca() {
    static TQuorvela lib;
    return lib;
}

// The result points into dm and its callbacks capture dm by reference, so it must not outlive dm.
Estacao EstacaoPDV(ContextoJanelas& dm) {
    Estacao e;
    e.db = &dm.IBDatabaseServer();
    e.Pasta = dm.Pasta;
    e.CodEmp = dm.sessao.CodEmp;
    e.CnpjEmpNum = dm.sessao.CnpjEmpNum;
    e.Mensagem = [&dm](const std::string& t) {
        if (dm.Aviso) dm.Aviso(t, "", "");
    };
    e.Log = [&dm](const std::string& t) { dm.TextoLog(t); };
    return e;
}

void EntregaContabil(ContextoJanelas& dm, fiscal::nfe::TOrviNFe& nfce, int codVen, bool mostrar) {
    try {
        // Guards the [0] access below.
        if (nfce.NotasFiscais.Count() == 0) return;
        const std::string xml =
            sys::IncludeTrailingPathDelimiter(nfce.Configuracoes().Arquivos().GetPathNFe(sys::Now(), "", "", 65)) +
            util::Trim(nfce.NotasFiscais[0].NumID()) + "-nfe.xml";
        Estacao e = EstacaoPDV(dm);
        EntregaAutorizada(e, Biblioteca(), codVen, xml, mostrar);
    } catch (const std::exception& ex) {
        // A failure is only logged, so it doesn't interrupt the caller.
        dm.TextoLog(std::string("Integração contábil: ") + ex.what());
    }
}

}  // namespace pos::contabil
