/*
 * Holds the NF-e component's settings at two levels. The constructor fixes what is the same for
 * every company, and ConfiguraNFe then lays the current company's database row, state, folders,
 * templates and schemas over it. ConfiguraNFe works on the shared components and session of the
 * data module, so each run replaces what the previous company left, except where a value is
 * deliberately kept. The small functions around them convert margins, name statuses and read the
 * ini file.
 */
#include "nfeprogram/nfe_config.h"

#include <fiscal/nfe/webservices/pastasnfe.h>

#include <platform/cert/stored_secret.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

namespace nfeprogram {

namespace nfe = ::fiscal::nfe;
namespace dfe = ::fiscal::dfe;
namespace sys = platform::sys;
namespace util = platform::util;

// Nothing here needs the database or a signed-in company, so it can run before either exists.
ComponentesNFe::ComponentesNFe() {
    auto& c = OrviNFe1.Configuracoes();
    c.Geral().SetSSLLib(dfe::libWinCrypt);
    c.Geral().SetSSLCryptLib(dfe::cryWinCrypt);
    c.Geral().SetSSLHttpLib(dfe::httpWinHttp);
    c.Geral().SetSSLXmlSignLib(dfe::xsLibXml2);
    c.Geral().SetFormatoAlerta("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    // Answers' signatures are checked: an answer whose digest does not match is refused.
    c.Geral().ValidarDigest = true;
    c.Geral().VersaoQRCode = nfe::veqr000;
    c.Arquivos().SepararPorAno = true;
    c.Arquivos().SalvarEvento = true;
    c.WebServices().AguardarConsultaRet = 15000;
    c.WebServices().AjustaAguardaConsultaRet = true;
    c.WebServices().QuebradeLinha = "|";
    // Only Danfe is attached as the component's printer; danferl just receives its margins here.
    OrviNFe1.SetDANFE(&Danfe);
    // The band DANFE's own margins until ConfigImpressao.ini gives others.
    AplicaMargens(danferl, {0.7, 0.7, 0.7, 0.7});
    // The values go bottom, top, left, right in centimetres, so the right margin of 0.51 is kept
    // by the printer as 5.1 millimetres.
    AplicaMargens(Danfe, {0.8, 0.8, 0.6, 0.51});
}

// The inverse of AplicaMargens: 8 millimetres read as 0.8. The braces fill Margens by position, so
// they depend on the order of its fields.
Margens MargensDe(const nfe::danfe::TOrviDFeReport& r) {
    return {r.MargemInferior / 10, r.MargemSuperior / 10, r.MargemEsquerda / 10, r.MargemDireita / 10};
}

void AplicaMargens(nfe::danfe::TOrviDFeReport& r, const Margens& m) {
    r.MargemInferior = m.Inferior * 10;
    r.MargemSuperior = m.Superior * 10;
    r.MargemEsquerda = m.Esquerda * 10;
    r.MargemDireita = m.Direita * 10;
}

// A status without a case of its own gives the empty text.
std::string TextoStatusNfe(nfe::TStatusOrviNFe status) {
    switch (status) {
        case nfe::stNFeStatusServico: return "Verificando Status do servico...";
        case nfe::stNFeRecepcao: return "Enviando dados da NFe...";
        case nfe::stNFeRetRecepcao: return "Recebendo dados da NFe...";
        case nfe::stNFeConsulta: return "Consultando NFe...";
        case nfe::stNFeCancelamento: return "Enviando cancelamento de NFe...";
        case nfe::stNFeInutilizacao: return "Enviando pedido de Inutilização...";
        case nfe::stNFeRecibo: return "Consultando Recibo de Lote...";
        case nfe::stNFeCadastro: return "Consultando Cadastro...";
        case nfe::stNFeEmail: return "Enviando Email...";
        case nfe::stNFeCCe: return "Enviando Carta de Correção...";
        default: return {};
    }
}

std::string PastaRaizNFe(const TDM& dm) { return nfe::RaizPastasNFe(dm.LeIni(kIni, "MVNFe", "PastaRaiz")); }

CSRT CSRTDoAmbiente(const TDM& dm, bool producao) {
    const char* id = producao ? "ID_PRODUCAO" : "ID_HOMOLOGACAO";
    const char* token = producao ? "TOKEN_PRODUCAO" : "TOKEN_HOMOLOGACAO";
    CSRT r;
    int lido = 0;
    // The default identifier also replaces a text that is not a whole number, not just a missing
    // one. The token has no default and stays empty when the ini file gives none.
    r.Id = sys::TryStrToInt(util::Trim(dm.LeIni(kIni, "CSRT", id)), lido) ? lido : (producao ? 3 : 2);
    r.Token = util::Trim(dm.LeIni(kIni, "CSRT", token));
    return r;
}

// The note list is emptied before the try, so it is empty even when the result is false. Any
// exception inside, from the connection to the templates, ends as false with no message, and a
// company without a PARAMETROS row ends the same way.
bool ConfiguraNFe(TDM& dm, const AvisoNFe& aviso) {
    auto& componentes = dm.NFe();
    auto& nfe1 = componentes.OrviNFe1;
    auto& danfe = componentes.Danfe;
    auto& c = nfe1.Configuracoes();
    auto& s = dm.sessao;
    // 1.
    nfe1.NotasFiscais.Clear();
    try {
        dm.GaranteConexao();
        // 2.-3.
        platform::db::Transaction tr(dm.IBDatabase());
        platform::db::TransactionScope escopo(tr);
        platform::db::Query q(dm.IBDatabase(), tr);
        q.SetSQL(
            "SELECT SENHA_CERTIFICADO, NUMERO_SERIE_CERTIFICADO, TIPO_IMPRESSAO_DANFE, FORMA_EMISSAO_DANFE, "
            "CAMINHO_LOGOMARCA_DANFE, AMBIENTE_DANFE FROM PARAMETROS WHERE COD_EMP = :CODEMP");
        q.ParamByName("CODEMP").SetAsInteger(s.CodEmp);
        q.Open();
        if (q.Eof()) return false;
        // Reads from whatever row `q` holds at the time and captures it by reference, which is why
        // it also serves the EMPRESA query further down.
        auto campo = [&q](const char* nome) { return util::Trim(q.FieldByName(nome).AsString()); };
        // Sealed by the settings form; an older clear value still reads.
        c.Certificados().SetSenha(platform::cert::openStored(
            campo("SENHA_CERTIFICADO"), platform::cert::storedContext("PARAMETROS.SENHA_CERTIFICADO", s.CodEmp)));
        c.Certificados().SetNumeroSerie(campo("NUMERO_SERIE_CERTIFICADO"));
        // 4.
        danfe.SetTipoDANFE(campo("TIPO_IMPRESSAO_DANFE") == "R" ? dfe::tiRetrato : dfe::tiPaisagem);
        danfe.Logo = campo("CAMINHO_LOGOMARCA_DANFE");
        // 5.
        switch (q.FieldByName("FORMA_EMISSAO_DANFE").AsInteger()) {
            case 1: c.Geral().FormaEmissao = dfe::teNormal; break;
            case 2: c.Geral().FormaEmissao = dfe::teContingencia; break;
            case 3: c.Geral().FormaEmissao = dfe::teSCAN; break;
            case 4: c.Geral().FormaEmissao = dfe::teDPEC; break;
            case 5: c.Geral().FormaEmissao = dfe::teFSDA; break;
            default: break;  // left as it was
        }
        // Only "P" selects production, so an empty or unknown value falls to homologation.
        c.WebServices().Ambiente = campo("AMBIENTE_DANFE") == "P" ? dfe::taProducao : dfe::taHomologacao;
        q.Close();
        // 6. A value outside the 27 states leaves the previous one.
        q.SetSQL("SELECT EST_EMP FROM EMPRESA WHERE COD_EMP = :CODEMP");
        q.ParamByName("CODEMP").SetAsInteger(s.CodEmp);
        q.Open();
        // A company without an EMPRESA row empties the session's state instead of keeping the one
        // of the company before.
        s.UFEmp = q.Eof() ? std::string() : campo("EST_EMP");
        q.Close();
        c.WebServices().SetUF(s.UFEmp);
        // 7.
        c.WebServices().Visualizar = false;
        // The document times carry the state's clock and offset, not the machine's.
        if (c.WebServices().TimeZoneConf.ModoDeteccao == dfe::tzSistema) c.WebServices().TimeZoneConf = {dfe::tzPCN, ""};
        dfe::ConfigurarFusoHorario(c.WebServices().TimeZoneConf);  // the clock the events read (dhEvento)
        // 8.-9.
        const nfe::PastasNFe pastas = nfe::PastasNFeDaEmpresa(PastaRaizNFe(dm), s.CnpjEmp);
        s.PastaEventosNFe = pastas.eventos;
        s.PastaInutilizadasNFe = pastas.inutilizadas;
        s.PastaAutorizadasNFe = pastas.autorizadas;
        s.PastaPDF = pastas.pdf;
        nfe::AplicarPastasNFe(nfe1, pastas);
        danfe.setPathPDF(s.PastaPDF);
        // 10. Our templates stand in the program's Report folder.
        danfe.PastaRelatorios = sys::FindFileNoCase(dm.Pasta(), "Report");
        danfe.FastFile() = "DANFE.rpt";
        danfe.FastFileEvento() = "EventoNFe.rpt";
        danfe.FastFileInutilizacao() = "InutilizacaoNFe.rpt";
        c.Geral().ExibirErroSchema = true;
        c.Geral().SetModeloDF(nfe::moNFe);
        c.Geral().VersaoDF = nfe::ve400;
        c.Geral().ForcarGerarTagRejeicao938 = nfe::fgtSempre;
        c.Arquivos().SetIniServicos(sys::FindFileNoCase(dm.Pasta(), "NFeConfig.ini"));
        danfe.ExibeCampoFatura = true;
        // 11.
        c.Arquivos().SetPathSchemas(dm.Pasta() + "Schemas/ve400");
        // The certificate store: the PKCS#12 files beside the program.
        nfe1.SSL().SetPastaCertificados(dm.Pasta() + "Certificados/");
        // The demo station's tax-service simulator, in homologation only.
        nfe1.UsarSimuladorEstacao(dm.Pasta());
        // 12.
        try {
            // The expiry check only informs: an expired certificate still lets the set-up end with
            // true. A date of zero is taken as no date and gives no warning, and without `aviso`
            // nothing is shown.
            const sys::TDateTime vence = nfe1.SSL().CertDataVenc();
            if (vence > 0 && vence < sys::Now() && aviso)
                aviso("Certificado Vencido!\rData do Vencimento: " + sys::FormatDateTime("dd/mm/yyyy", vence), "",
                      "INFO");
        } catch (const std::exception&) {
            // A certificate that cannot be read shows itself at the signing;
            // everything else of the set-up is applied.
        }
        // The transaction has only read, so the commit just ends it; the settings on the component
        // do not depend on it.
        escopo.Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace nfeprogram
