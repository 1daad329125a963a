/*
 * Ties the NF-e and boleto components to the data module: fixed settings are applied once on
 * construction, the company's and the boleto issuer's are loaded from the database on request.
 * ConfiguraNFe has to run for the chosen company before its documents are issued, and SetarCedente
 * before boletos are made for an issuer. While the NF-e component works, its status events come
 * back here, update the status window and mark the invoice being sent in NOTA_FISCAL. The database
 * work here shares the data module's one default transaction, and each operation restarts it
 * first.
 */
#include "backoffice/base/nfe_setup.h"

#include "backoffice/base/segredos.h"

#include <fiscal/nfe/webservices/pastasnfe.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/sys/error.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <thread>

namespace backoffice {

namespace nfe = ::fiscal::nfe;
namespace dfe = ::fiscal::dfe;

namespace {

// Column names are put into the statement text: only these may be.
constexpr std::array<std::string_view, 5> kCamposStatus = {"STATUS_TRANSMITIDA", "STATUS_RETORNO", "STATUS_CANCELADO",
                                                           "STATUS_INUTILIZADO", "STATUS_EMAIL"};

// Strips spaces only, so tabs and line breaks stay; a blank or empty text gives "". For "  SP " a
// is 2 and b is 3, and the two characters from 2 are "SP".
std::string Apara(std::string_view s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    const auto b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}

// Gives the caller a fresh transaction on an open connection. Work still pending on the default
// transaction is committed, not discarded, so nothing half done may be left on it when a method
// here is called.
void Reinicia(TDM& dm) {
    dm.GaranteConexao();
    auto& t = dm.IBTransaction();
    if (t.InTransaction()) t.Commit();
    t.StartTransaction();
}

// Maps the bank number of the issuer's row to the component's bank kind; 8, 33 and 353 all give
// Santander. A number not listed returns `atual`, the kind already set.
boleto::TOrviTipoCobranca CobrancaDoBanco(int banco, boleto::TOrviTipoCobranca atual) {
    switch (banco) {
        case 1: return boleto::cobBancoDoBrasil;
        case 4: return boleto::cobBancoDoNordeste;
        case 8: case 33: case 353: return boleto::cobSantander;
        case 21: return boleto::cobBanestes;
        case 41: return boleto::cobBanrisul;
        case 70: return boleto::cobBRB;
        case 104: return boleto::cobCaixaEconomica;
        case 237: return boleto::cobBradesco;
        case 341: return boleto::cobItau;
        case 389: return boleto::cobBancoMercantil;
        case 399: return boleto::cobHSBC;
        case 748: return boleto::cobSicred;
        case 756: return boleto::cobBancoob;
        case 1042: return boleto::cobCaixaSicob;
        default: return atual;
    }
}

// Not owned: whoever calls SetDMFiscal keeps the object alive for as long as it is set here.
TDMFiscal* gFiscal = nullptr;

}  // namespace

// Null until SetDMFiscal has been called, so code that can run before start-up ends has to test
// it.
TDMFiscal* DMFiscal() { return gFiscal; }
void SetDMFiscal(TDMFiscal* f) { gFiscal = f; }

// Exact comparison, upper case and without blanks: "STATUS_EMAIL" passes, "status_email" or "
// STATUS_EMAIL" does not. AtualizaStatus trims the name before asking.
bool CampoStatusNfeValido(std::string_view campo) {
    for (auto c : kCamposStatus)
        if (c == campo) return true;
    return false;
}

// The idle status falls to the default and gives "" like any unlisted one; OrviNFe1StatusChange
// tells the two apart by the status itself, not by the text.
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

// `dm` is kept by reference and must outlive this object. Inicia does not touch the database, so
// no connection is needed yet.
TDMFiscal::TDMFiscal(TDM& dm) : dm_(dm) { Inicia(); }

void TDMFiscal::Inicia() {
    // A reference to the component's own settings, so each assignment takes effect on it directly.
    // Only what is the same for every company is set here; ConfiguraNFe adds the rest.
    auto& c = OrviNFe1.Configuracoes();
    c.Geral().SetSSLLib(dfe::libWinCrypt);
    c.Geral().SetSSLCryptLib(dfe::cryWinCrypt);
    c.Geral().SetSSLHttpLib(dfe::httpWinHttp);
    c.Geral().SetSSLXmlSignLib(dfe::xsLibXml2);
    c.Geral().SetFormatoAlerta("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    c.Geral().ValidarDigest = false;
    c.Geral().VersaoQRCode = nfe::veqr000;
    c.Arquivos().AdicionarLiteral = true;
    c.Arquivos().EmissaoPathNFe = true;
    c.WebServices().AguardarConsultaRet = 15000;
    c.WebServices().AjustaAguardaConsultaRet = true;
    c.WebServices().QuebradeLinha = "|";
    c.RespTec().IdCSRT = 0;
    // The handlers hold `this`, so the object has to stay at one address while the component can
    // call them; the deleted copy operations keep to that.
    OrviNFe1.OnStatusChange = [this] { OrviNFe1StatusChange(); };
    // The waits for SEFAZ's answer run on the window thread: the windows keep painting meanwhile.
    OrviNFe1.Pausar = [this](unsigned ms) { Espera(ms); };

    // Both ways: the component prints through this DANFE, which reads the component's documents.
    OrviNFe1.SetDANFE(&OrviDanfe);
    OrviDanfe.MargemInferior = 8;
    OrviDanfe.MargemSuperior = 8;
    OrviDanfe.MargemEsquerda = 6;
    OrviDanfe.MargemDireita = 5.1;
    OrviDanfe.ExpandeLogoMarcaConfig = {};
    OrviDanfe.ExpandeLogoMarcaConfig.Esticar = true;
    OrviDanfe.CasasDecimais.Formato = nfe::danfe::tdetInteger;
    OrviDanfe.CasasDecimais.setqCom(2);
    OrviDanfe.CasasDecimais.setvUnCom(2);
    OrviDanfe.CasasDecimais.setAliquota(2);
    OrviDanfe.CasasDecimais.MaskqCom = OrviDanfe.CasasDecimais.MaskvUnCom = OrviDanfe.CasasDecimais.MaskAliquota =
        ",0.00";
    // No layout until ConfiguraNFe picks portrait or landscape from the company's row.
    OrviDanfe.SetTipoDANFE(dfe::tiSemGeracao);
    OrviDanfe.EspessuraBorda = 1;
    OrviDanfe.ThreadSafe() = false;

    Boleto.SetOrviBoletoFC(&BoletoImprime);
    // No bank until SetarCedente reads one from the issuer's row.
    Boleto.Banco().SetTipoCobranca(boleto::cobNenhum);
    // The design width, for no bank yet: each bank's layout brings its own.
    Boleto.Banco().SetTamanhoMaximoNossoNum(10);
    Boleto.Cedente().TipoInscricao = boleto::pJuridica;
    Boleto.NumeroArquivo = 0;
    BoletoImprime.ModoThread = false;
    BoletoImprime.IncorporarBackgroundPdf = false;
    BoletoImprime.IncorporarFontesPdf = false;

    // The installation's own texts.
    TelefoneCedente = TDM::LeIni("dovuzazodav.ini", "Boleto", "TELEFONE_CEDENTE");
    const std::string sistema = TDM::LeIni("dovuzazodav.ini", "NFe", "SISTEMA_DANFE");
    // An empty value leaves the text the DANFE component already has.
    if (!sistema.empty()) OrviDanfe.Sistema = sistema;
}

// Without a window layer the text is dropped, and the caller's false is then the only sign of the
// failure.
void TDMFiscal::Aviso(const std::string& texto, const std::string& titulo, const std::string& icone) {
    if (Mensagem) Mensagem(texto, titulo, icone);
}

// Values go straight into the components as they are read, so the rollback ends the transaction
// but restores no earlier setting. After a false the components may hold a mix of two companies'
// settings.
bool TDMFiscal::ConfiguraNFe() {
    auto& t = dm_.IBTransaction();
    auto& q = dm_.Consulta();
    try {
        // Inside the try, so a connection that cannot be opened also ends in false instead of an
        // exception.
        Reinicia(dm_);
        // The data module's shared query may still be open from another use; it is closed before
        // its statement is replaced.
        q.Close();
        q.SetSQL(
            "SELECT SENHA_CERTIFICADO, NUMERO_SERIE_CERTIFICADO, TIPO_IMPRESSAO_DANFE, FORMA_EMISSAO_DANFE, "
            "CAMINHO_LOGOMARCA_DANFE, SALVAR_LOG_DANFE, CAMINHO_LOG_DANFE, AMBIENTE_DANFE, ESTADO_NFE, "
            "PASTA_CANCELADAS_DANFE, PASTA_INUTILIZADAS_DANFE, PASTA_TRANSMITIDAS_DANFE, CAMINHO_ARQUIVOS_PDF, "
            "CAMINHO_RELATORIO_DANFE, CAMINHO_CERTIFICADO FROM PARAMETROS WHERE COD_EMP = :CODEMP");
        q.ParamByName("CODEMP").SetAsInteger(dm_.sessao.CodEmp);
        q.Open();
        // Trimmed because the flags below are compared with single letters: a stored "R " has to
        // count as "R".
        auto campo = [&q](const char* nome) { return Apara(q.FieldByName(nome).AsString()); };
        auto& c = OrviNFe1.Configuracoes();
        // Kept sealed by the settings form; an older clear value still reads.
        c.Certificados().SetSenha(
            AbreSegredoParametros("SENHA_CERTIFICADO", dm_.sessao.CodEmp, campo("SENHA_CERTIFICADO")));
        c.Certificados().SetNumeroSerie(campo("NUMERO_SERIE_CERTIFICADO"));
        OrviDanfe.SetTipoDANFE(campo("TIPO_IMPRESSAO_DANFE") == "R" ? dfe::tiRetrato : dfe::tiPaisagem);
        switch (q.FieldByName("FORMA_EMISSAO_DANFE").AsInteger()) {
            case 1: c.Geral().FormaEmissao = dfe::teNormal; break;
            case 2: c.Geral().FormaEmissao = dfe::teContingencia; break;
            case 3: c.Geral().FormaEmissao = dfe::teSCAN; break;
            case 4: c.Geral().FormaEmissao = dfe::teDPEC; break;
            case 5: c.Geral().FormaEmissao = dfe::teFSDA; break;
            default: break;  // left as the previous company had it
        }
        OrviDanfe.Logo = campo("CAMINHO_LOGOMARCA_DANFE");
        c.Geral().Salvar = campo("SALVAR_LOG_DANFE") == "S";
        // Only "P" selects production; blank or any other value falls to homologation, so a
        // half-filled row does not issue real invoices. In the same way only "S" turns saving on
        // and only "R" gives portrait.
        c.WebServices().Ambiente = campo("AMBIENTE_DANFE") == "P" ? dfe::taProducao : dfe::taHomologacao;
        c.WebServices().SetUF(campo("ESTADO_NFE"));
        c.WebServices().Visualizar = false;
        // The company's documents where the NF-e program keeps and looks for them (its folders, not
        // PARAMETROS' own, so a note issued here is consulted, corrected and cancelled there).
        // The company's CNPJ from its row when the session names none (a company set up without
        // a sign-in): an empty one would put every company's documents in one folder.
        std::string cnpj = dm_.sessao.CnpjEmp;
        // Runs on the same transaction while q is still open, since q has columns left to read
        // further down.
        if (Apara(cnpj).empty())
            cnpj = platform::db::QueryString(t, "SELECT CNPJ_EMP FROM EMPRESA WHERE COD_EMP = :E", {{"E", dm_.sessao.CodEmp}});
        const nfe::PastasNFe pastas =
            nfe::PastasNFeDaEmpresa(nfe::RaizPastasNFe(TDM::LeIni("dovuzazodav.ini", "MVNFe", "PastaRaiz")), cnpj);
        nfe::AplicarPastasNFe(OrviNFe1, pastas);
        c.Arquivos().EmissaoPathNFe = true;
        OrviDanfe.setPathPDF(pastas.pdf);
        // The document times carry the state's clock and offset, not the machine's.
        if (c.WebServices().TimeZoneConf.ModoDeteccao == dfe::tzSistema) c.WebServices().TimeZoneConf = {dfe::tzPCN, ""};
        // Has to follow the line above, so that events get the same zone as the documents. Only
        // the machine-clock mode is replaced; another mode already chosen stays.
        dfe::ConfigurarFusoHorario(c.WebServices().TimeZoneConf);  // the clock the events read (dhEvento)
        OrviDanfe.FastFile() = campo("CAMINHO_RELATORIO_DANFE");
        OrviNFe1.UsarSimuladorEstacao(platform::sys::ProgramFolder());  // the demo station's simulator, in homologation
        // Kept after the last campo(), which still reads from the open row.
        t.Commit();
        q.Close();
        return true;
    } catch (const std::exception&) {
        // Tested first because the failure may have come from Reinicia, before any transaction was
        // started.
        if (t.InTransaction()) t.Rollback();
        q.Close();
        return false;
    }
}

// Supplies only the statement; AtualizaStatus gives it the trimmed, checked column name and
// handles the transaction. With "STATUS_RETORNO" and "NULL" the text is UPDATE NOTA_FISCAL SET
// STATUS_RETORNO = 'S' WHERE COD_NF = :COD. Failures are not reported back to the caller.
void TDMFiscal::AtualizaStatusNfe(int codigoNfe, std::string_view campoStatus, const std::string& justificativa) {
    AtualizaStatus(
        [&](platform::db::Query& q, const std::string& campo, bool comJustificativa) {
            q.SetSQL("UPDATE NOTA_FISCAL SET " + campo + " = 'S'" +
                     (comJustificativa ? ", JUSTIFICATIVA_CANCEL_INUTIL = :J" : "") + " WHERE COD_NF = :COD");
            // :J is in the text only under this same condition; the two tests have to stay alike.
            if (comJustificativa) q.ParamByName("J").SetAsString(justificativa);
            q.ParamByName("COD").SetAsInteger(codigoNfe);
            q.ExecSQL();
        },
        campoStatus, justificativa);
}

void TDMFiscal::AtualizaStatusNfeInu(int ini, int fim, int serie, std::string_view campoStatus,
                                     const std::string& justificativa) {
    // Both ends are included: 10 to 12 runs the statement three times, and an error at 12 also
    // undoes 10 and 11. With ini above fim nothing is updated and the empty transaction is
    // committed. A number with no row simply changes nothing.
    AtualizaStatus(
        [&](platform::db::Query& q, const std::string& campo, bool comJustificativa) {
            q.SetSQL("UPDATE NOTA_FISCAL SET " + campo + " = 'S'" +
                     (comJustificativa ? ", JUSTIFICATIVA_CANCEL_INUTIL = :J" : "") +
                     " WHERE NUMERO_NOTA_NF = :NUM AND SERIE_NOTA = :SERIE");
            for (int n = ini; n <= fim; ++n) {
                if (comJustificativa) q.ParamByName("J").SetAsString(justificativa);
                q.ParamByName("NUM").SetAsInteger(n);
                q.ParamByName("SERIE").SetAsString(std::to_string(serie));
                q.ExecSQL();
            }
        },
        campoStatus, justificativa);
}

// Shared frame of the two marking methods: restart, check the name, execute, commit. Exceptions
// stop here and become one message, so a failed mark does not interrupt the sending of an invoice.
// Work pending before the call was already committed by Reinicia and is not undone by the
// rollback.
void TDMFiscal::AtualizaStatus(const std::function<void(platform::db::Query&, const std::string&, bool)>& executa,
                               std::string_view campoStatus, const std::string& justificativa) {
    auto& t = dm_.IBTransaction();
    try {
        Reinicia(dm_);
        const std::string campo = Apara(campoStatus);
        // Must come before executa, which joins the name into the SQL text, where it cannot be a
        // bound parameter. Thrown inside the try, a refused name ends like a database error.
        if (!CampoStatusNfeValido(campo)) throw platform::sys::Exception("coluna de status inválida: " + campo);
        platform::db::Query q(dm_.IBDatabase(), t);
        // "NULL" is a marker word, not a database null: "NULL" or " NULL " leaves the
        // justification column untouched, while "" is written over what it held.
        executa(q, campo, Apara(justificativa) != "NULL");
        t.Commit();
    } catch (const std::exception&) {
        if (t.InTransaction()) t.Rollback();
        if (dm_.Aviso) dm_.Aviso("erro atualizando status da NFe");
    }
}

// Only the stored state is trimmed: "SP " in the row matches uf "SP", but uf "sp" or "SP " gives
// false. Pending work is committed even though this only reads.
bool TDMFiscal::MovimentoMesmoUF(const std::string& uf) {
    Reinicia(dm_);
    const std::string est = Apara(dm_.RetornaStringTabela("EST_EMP", "EMPRESA", "COD_EMP", dm_.sessao.CodEmp));
    auto& t = dm_.IBTransaction();
    if (t.InTransaction()) t.Commit();
    return est == uf;
}

// The boleto list is emptied before the issuer is looked up, so it is empty after a failure too.
// Both checks come before any issuer data is assigned, so on false Boleto and the public fields
// still describe the previous issuer.
bool TDMFiscal::SetarCedente(int cod) {
    auto& t = dm_.IBTransaction();
    Reinicia(dm_);
    Boleto.ListadeBoletos().Clear();
    platform::db::Query q(dm_.IBDatabase(), t);
    q.SetSQL("SELECT * FROM BOLETOS_SACADO WHERE COD = :COD");
    q.ParamByName("COD").SetAsInteger(cod);
    q.Open();
    if (q.Eof()) {
        Aviso("Cedente não encontrado", "Emissão de boletos", "ERRO");
        q.Close();
        t.Rollback();
        return false;
    }
    // Unlike the one in ConfiguraNFe, this does not trim: blanks in the row reach the component,
    // except where Trim is called below.
    auto campo = [&q](const char* nome) { return q.FieldByName(nome).AsString(); };
    const std::string pasta = platform::sys::ProgramFolder();
    std::string modelo;
    // A kind outside 0 to 2 leaves `modelo` empty, which the next test reports as a missing
    // template.
    switch (q.FieldByName("TIPO_IMPRESSAO").AsInteger()) {
        case 0: modelo = pasta + "Report/BoletoFR.fr3"; break;
        case 1: modelo = pasta + "Report/BoletoCarne.fr3"; break;
        case 2: modelo = pasta + "Report/BoletoExtrato.fr3"; break;
        default: break;
    }
    if (modelo.empty() || !platform::sys::FileExists(modelo)) {
        Aviso("Arquivo de relatório não encontrado.\r" + modelo, "Emissão de boletos", "ERRO");
        q.Close();
        t.Rollback();
        return false;
    }
    BoletoImprime.FastReportFile = modelo;

    // The bank first: the agency and account widths follow it.
    // The layout keeps the bank's own nosso-número width: forcing another gives a number and
    // check digit no bank accepts (Bradesco's 11 digits cut to 10).
    Boleto.Banco().SetTipoCobranca(CobrancaDoBanco(q.FieldByName("BANCO").AsInteger(), Boleto.Banco().TipoCobranca()));
    auto& ced = Boleto.Cedente();
    ced.SetAgencia(campo("AGENCIA"));
    ced.AgenciaDigito = campo("AGENCIA_DIGITO");
    ced.Bairro = campo("SACADO_BAIRRO");
    ced.CEP = campo("SACADO_CEP");
    ced.Cidade = campo("SACADO_CIDADE");
    ced.SetCNPJCPF(campo("SACADO_CNPJ"));
    cnpj_cedente = campo("SACADO_CNPJ");
    ced.CodigoCedente = campo("CODIGO_CEDENTE");
    ced.SetConta(campo("CONTA"));
    ced.ContaDigito = campo("CONTA_DIGITO");
    ced.Logradouro = campo("SACADO_ENDERECO");
    ced.Nome = campo("SACADO_NOME");
    ced.NumeroRes = campo("SACADO_NUMERO");
    ced.UF = campo("SACADO_UF");
    ced.Convenio = campo("CONVENIO");
    // Santander's bar code and Banco do Brasil's remittances need the modality (variação);
    // Santander's remittance header its transmission code.
    ced.Modalidade = platform::util::Trim(campo("MODALIDADE"));
    ced.CodigoTransmissao = platform::util::Trim(campo("CODIGO_TRANSMISSAO"));
    // The telephone comes from the installation's INI file, read once at construction, not from
    // the issuer's row.
    ced.Telefone = TelefoneCedente;
    // 0 selects the 240 layout and any other number the 400 one; tipo_remessa below keeps the
    // number as stored.
    Boleto.LayoutRemessa = q.FieldByName("TIPO_REMESSA").AsInteger() == 0 ? boleto::c240 : boleto::c400;
    BoletoImprime.SetDirLogo(pasta + "Report/Logos/");

    // Copied into members because q is closed at the end of this method and the row is no longer
    // at hand when the forms need them.
    Mensagem_Pagamento = campo("MENSAGEM_PAGAMENTO");
    Instrucoes = campo("INSTRUCOES_DE_PAGAMENTO");
    MultaAtrazo = q.FieldByName("MULTA_ATRASO").AsCurrency();
    Valor_dia_Atraso = q.FieldByName("VALOR_DIA_ATRASO").AsCurrency();
    EspecieDoc = campo("ESPECIE_DOC");
    EspecieMoeda = campo("ESPECIE_MOEDA");
    Aceitee = campo("ACEITE");
    carteiraa = campo("CARTEIRA");
    dias_protesto = q.FieldByName("DIAS_PROTESTO").AsInteger();
    tipo_remessa = q.FieldByName("TIPO_REMESSA").AsInteger();
    q.Close();
    t.Commit();
    return true;
}

// The end is fixed at the start on a clock that is never set back, so time spent in Repinta counts
// towards the wait. A wait of 50 ms sleeps about 20, 20 and 10 ms, repainting before each; 0
// returns at once without a repaint.
void TDMFiscal::Espera(unsigned ms) {
    const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (auto agora = std::chrono::steady_clock::now(); agora < fim; agora = std::chrono::steady_clock::now()) {
        if (Repinta) Repinta();
        // The type is spelled out because the remaining time and the 20 ms may be different
        // duration types, which std::min cannot compare on its own.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(fim - agora, std::chrono::milliseconds(20)));
    }
}

void TDMFiscal::OrviNFe1StatusChange() {
    const nfe::TStatusOrviNFe status = OrviNFe1.Status();
    // A phase has ended when the status moves away from it: going from stNFeRecepcao to
    // stNFeRetRecepcao records the outcome of the first. A repeated event with the same status
    // records nothing, so one phase is not marked twice.
    if (anterior_ != status) RegistraResultado(anterior_);
    anterior_ = status;
    const std::string texto = TextoStatusNfe(status);
    // Idle hides the window; a working status without a label leaves it as it was.
    if (status == nfe::stIdle) {
        if (JanelaStatus) JanelaStatus({});
    } else if (!texto.empty()) {
        if (JanelaStatus) JanelaStatus(texto);
    }
    if (Repinta) Repinta();
}

// Writes through AtualizaStatusNfe, so it commits the default transaction in the middle of a
// transmission; a caller must not keep unfinished work there while sending.
void TDMFiscal::RegistraResultado(nfe::TStatusOrviNFe terminada) {
    const int cod = dm_.sessao.CodNFeEnvio;
    // 0 means no invoice is being sent, as in a plain status query. The count test protects the
    // index 0 below; only the first document is looked at.
    if (cod == 0 || OrviNFe1.NotasFiscais.Count() == 0) return;
    const bool autorizada = OrviNFe1.NotasFiscais[0].Confirmada();
    if (terminada == nfe::stNFeRecepcao) {
        // Received for processing (an asynchronous batch) or already authorised.
        const int cStat = OrviNFe1.WebServices->Enviar.cStat;
        // With cStat 103 the batch is marked as transmitted though not yet authorised; if the
        // later return phase finds it authorised, STATUS_RETORNO is marked as well. A rejected
        // invoice gets neither mark.
        if (cStat == 103 || autorizada) AtualizaStatusNfe(cod, "STATUS_TRANSMITIDA", "NULL");
    } else if (terminada == nfe::stNFeRetRecepcao) {
        if (autorizada) AtualizaStatusNfe(cod, "STATUS_RETORNO", "NULL");
    }
}

}  // namespace backoffice
