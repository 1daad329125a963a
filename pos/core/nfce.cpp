/*
 * Prepares the NFC-e component for the company of the current session and supplies the wording
 * shown for its states and for PAF settings. ConfiguraNFCe takes its folders from PastasDaEmpresa,
 * sets the fixed options, then overlays what the company's PARAMETROS row holds, and finally
 * creates the folders and applies the station's own files. It returns the same folder set it
 * configured, so callers need not derive the paths again. The text functions are plain lookups
 * without state.
 */
#include "pos/core/nfce.h"
#include "pos/core/consulta.h"

#include <platform/cert/stored_secret.h>
#include <platform/db/query.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <filesystem>

namespace pos {

namespace nfe = fiscal::nfe;
namespace dfe = fiscal::dfe;

PastasNFCe PastasDaEmpresa(const std::string& cnpjNum) {
    const std::string raiz = "c:\\MVNFCe\\XMLs\\" + cnpjNum;
    // Each path is mapped from its Windows spelling and ends in a delimiter, so a file name can be
    // appended directly.
    auto pasta = [](const std::string& p) { return sys::IncludeTrailingPathDelimiter(sys::MapWindowsPath(p)); };
    // The values fill PastasNFCe by position: Eventos, Inutilizadas, Autorizadas, EnvioRetorno,
    // PDF. All are strings, so a swapped pair would still compile. The PDF folder lies outside the
    // CNPJ's tree and is shared by the companies.
    return {pasta(raiz + "\\NFCe\\Eventos\\"), pasta(raiz + "\\NFCe\\Inutilizadas\\"),
            pasta(raiz + "\\NFCe\\Autorizadas\\"), pasta(raiz + "\\Docs\\EnvioRetorno\\"),
            pasta("c:\\MVNFCe\\PDF\\NFCe")};
}

PastasNFCe ConfiguraNFCe(ContextoJanelas& dm, nfe::TOrviNFe& nfce) {
    const PastasNFCe p = PastasDaEmpresa(dm.sessao.CnpjEmpNum);
    auto& c = nfce.Configuracoes();
    c.Geral().AtualizarXMLCancelado = true;
    c.Geral().FormaEmissao = dfe::teNormal;
    c.Geral().Salvar = true;
    c.Geral().VersaoQRCode = nfe::veqr200;
    c.Geral().SetModeloDF(nfe::moNFCe);
    c.Geral().VersaoDF = nfe::ve400;
    c.Geral().ExibirErroSchema = true;
    c.Arquivos().SetPathSalvar(p.Eventos);
    c.Arquivos().SetPathSchemas(sys::IncludeTrailingPathDelimiter(sys::ProgramFolder()) + "Schemas/ve400/");

    // The scope covers the reading only; it is committed before the folders and files are touched.
    platform::db::TransactionScope scope(dm.IBTransaction());
    platform::db::Query q(dm.IBDatabaseServer());
    q.SetSQL("select NUMERO_SERIE_CERTIFICADO, SENHA_CERTIFICADO, NFCE_AMBIENTE, NFCE_ID_TOKEN, NFCE_TOKEN "
             "from parametros where cod_emp=:cod_emp");
    q.ParamByName("cod_emp").SetAsInteger(dm.sessao.CodEmp);
    q.Open();
    // Without a row for the company, the certificate, environment and CSC keep what the component
    // already had.
    if (!q.Eof()) {
        c.Certificados().SetNumeroSerie(util::Trim(q.FieldByName("NUMERO_SERIE_CERTIFICADO").AsString()));
        // The back office's settings form keeps these sealed with the installation key.
        const auto aberto = [&](const std::string& coluna) {
            // The column name both picks the field and, with the company code, forms the context
            // for opening it, as in "PARAMETROS.NFCE_TOKEN".
            return platform::cert::openStored(q.FieldByName(coluna).AsString(),
                                              platform::cert::storedContext("PARAMETROS." + coluna, dm.sessao.CodEmp));
        };
        c.Certificados().SetSenha(aberto("SENHA_CERTIFICADO"));
        // Only 0 selects production; 1 or another number selects homologation.
        c.WebServices().Ambiente = q.FieldByName("NFCE_AMBIENTE").AsInteger() == 0 ? dfe::taProducao
                                                                                    : dfe::taHomologacao;
        const std::string id = util::Trim(q.FieldByName("NFCE_ID_TOKEN").AsString());
        // The CSC and its id are set together or not at all: a blank id leaves both untouched and
        // the token unopened.
        if (!id.empty()) {
            c.Geral().SetCSC(aberto("NFCE_TOKEN"));
            c.Geral().SetIdCSC(id);
        }
    }
    q.Close();
    scope.Commit();
    if (!dm.sessao.UFEmp.empty()) c.WebServices().SetUF(util::Trim(dm.sessao.UFEmp));
    // Folders that exist are left as they are; one that can't be created throws, and the set-up
    // ends there.
    for (const std::string& d : {p.Eventos, p.Inutilizadas, p.Autorizadas, p.EnvioRetorno, p.PDF})
        std::filesystem::create_directories(d);
    const std::string servicos = sys::FindFileNoCase(sys::ProgramFolder(), "NFeConfig.ini");
    if (sys::FileExists(servicos)) c.Arquivos().SetIniServicos(servicos);
    nfce.UsarSimuladorEstacao(sys::ProgramFolder());  // the demo station's tax-service simulator, in homologation
    return p;
}

std::string TextoStatusNFCe(nfe::TStatusOrviNFe status) {
    switch (status) {
    case nfe::stNFeStatusServico: return "Verificando Status do servico...";
    case nfe::stNFeRecepcao: return "Enviando dados da NFCe...";
    case nfe::stNFeRetRecepcao: return "Recebendo dados da NFCe...";
    case nfe::stNFeConsulta: return "Consultando NFCe...";
    case nfe::stNFeCancelamento: return "Enviando cancelamento de NFCe...";
    case nfe::stNFeInutilizacao: return "Enviando pedido de Inutilização...";
    case nfe::stNFeRecibo: return "Consultando Recibo de Lote...";
    case nfe::stNFeCadastro: return "Consultando Cadastro...";
    case nfe::stNFeEmail: return "Enviando Email...";
    case nfe::stNFeCCe: return "Enviando Carta de Correção...";
    case nfe::stNFeEvento: return "Enviando Evento...";
    default: return "";
    }
}

std::string TextoSimNao(bool valor) { return valor ? ": S" : ": N"; }

// For example, 1 gives ": Sistema PED" and 4 gives "".
std::string TextoIntegracaoPAF(int valor) {
    switch (valor) {
        case 0: return ": Retaguarda";
        case 1: return ": Sistema PED";
        case 2: return ": Ambos";
        case 3: return ": Não Integrado";
        default: return "";
    }
}

std::string TextoTipoDesenvolvimento(int valor) {
    switch (valor) {
        case 0: return ": Comercializável";
        case 1: return ": Exclusivo-Próprio";
        case 2: return ": Exclusivo-Terceirizado";
        default: return "";
    }
}

std::string TextoTipoFuncionamento(int valor) {
    switch (valor) {
        case 0: return ": Stand-Alone";
        case 1: return ": Em Rede";
        case 2: return ": Parametrizável";
        default: return "";
    }
}

}  // namespace pos
