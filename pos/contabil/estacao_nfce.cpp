#include "pos/contabil/estacao_nfce.h"
#include "pos/core/consulta.h"

#include <fiscal/dfe/fusohorario.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <filesystem>

namespace pos {

namespace dfe = fiscal::dfe;

void AjustaEstacaoNFCe(ContextoJanelas& dm, fiscal::nfe::TOrviNFe& nfce) {
    auto& c = nfce.Configuracoes();
    auto& a = c.Arquivos();
    const PastasNFCe p = PastasDaEmpresa(dm.sessao.CnpjEmpNum);
    if (sys::IncludeTrailingPathDelimiter(a.PathSalvar()) == p.Eventos) {
        const auto pasta = [](std::string& atual, const std::string& da_empresa) {
            if (!platform::util::Trim(atual).empty()) return;
            atual = da_empresa;
            std::filesystem::create_directories(da_empresa);
        };
        pasta(a.PathNFe, p.Autorizadas);
        pasta(a.PathEvento, p.Eventos);
        pasta(a.PathInu, p.Inutilizadas);
    }
    a.SalvarEvento = true;
    // The authorised folder holds authorised documents only (an accountant takes it as such).
    a.SalvarApenasNFeProcessadas = true;
    // A consultation of a cancelled NFC-e keeps its authorisation as it was.
    c.Geral().AtualizarXMLCancelado = false;
    // The machine may run in any zone; the documents carry the state's.
    auto& fuso = c.WebServices().TimeZoneConf;
    if (fuso.ModoDeteccao == dfe::tzSistema) fuso = {dfe::tzPCN, ""};
    dfe::ConfigurarFusoHorario(fuso);
}

sys::TDateTime AgoraNoEstado(fiscal::nfe::TOrviNFe& nfce, int cUF) {
    auto& w = nfce.Configuracoes().WebServices();
    dfe::ConfigurarFusoHorario(w.TimeZoneConf);
    return dfe::DataHoraNoFusoConfigurado(cUF > 0 ? cUF : w.UFCodigo());
}

}  // namespace pos
