// Receipt polling and query, the distribution and the generic call.
#include "webservicesmdfe.h"
#include "webservicesmdfe_comum.h"

#include <fiscal/dfe/pcnconversao.h>
#include <fiscal/dfe/leitor.h>
#include <fiscal/mdfe/orvimdfe.h>

#include <platform/util/text.h>

#include <algorithm>
#include <filesystem>

namespace fiscal::mdfe {

using detail::DataHoraLog;
using detail::NsAtributo;
using platform::util::OnlyNumbers;

namespace {

// Asks for the result of a batch by its receipt, fetches distributed documents and prepares the
// generic call. The polling service repeats its query while the answer is 105 and, once it is 104,
// writes the protocols into the manifests with the same key. The single query shares the request,
// reading and log helpers but writes nothing into the manifests. Both keep the last answer in
// retorno_, which their logs read and which the polling Clear needs to find the manifests to undo.
// Manifests are matched by the digits of the key; the first match wins and an unknown key gives
// null.
TManifesto* ManifestoDaChave(TManifestos& manifestos, const std::string& chDFe) {
  const std::string chave = OnlyNumbers(chDFe);
  for (int i = 0; i < manifestos.Count(); ++i)
    if (manifestos[i].NumID() == chave) return &manifestos[i];
  return nullptr;
}

std::string PedidoRecibo(TMDFeWebService& ws, const std::string& versao, dfe::TOrviTipoAmbiente tpAmb,
                         const std::string& recibo) {
  dfe::TConsReciDFe c(versao, NsAtributo(), "MDFe");
  // The service's generator options have to be in place before GerarXML, which builds the text
  // returned below.
  ws.AjustarOpcoesGerador(c.Gerador.Opcoes);
  c.tpAmb = tpAmb;
  c.nRec = recibo;
  c.GerarXML();
  return c.Gerador.ArquivoFormatoXML;
}

// The receipt answer of "mdfeRetRecepcaoResult" into a fresh record, copied
// into the service's own fields (both receipt services have the same ones).
template <class S>
void LerRecibo(S& s, const std::string& conteudo, std::unique_ptr<dfe::TRetConsReciDFe>& retorno) {
  // Replacing the record keeps values of an earlier poll from mixing with this answer. It also
  // destroys the old one, so a reference taken from MDFeRetorno() is no longer valid after the
  // next query.
  retorno = std::make_unique<dfe::TRetConsReciDFe>("MDFe");
  retorno->Leitor.Arquivo = conteudo;
  retorno->LerXML();
  dfe::CopiarCabecalho(*retorno, s.versao, s.TpAmb, s.verAplic, s.cStat, s.xMotivo, s.cUF);
  s.cMsg = retorno->cMsg;
  s.xMsg = retorno->xMsg;
}

std::string LogRecibo(const dfe::TRetConsReciDFe& r, bool comMensagem) {
  std::string log = "Versão Layout: " + r.versao + " \r\nAmbiente: " + dfe::TipoAmbienteToCodigo(r.tpAmb) +
                    " \r\nVersão Aplicativo: " + r.verAplic + " \r\nRecibo: " + r.nRec + " \r\nStatus Código: " +
                    std::to_string(r.cStat) + " \r\nStatus Descrição: " + r.xMotivo + " \r\nUF: " +
                    dfe::CodigoUFToUF(r.cUF) + " \r\n";
  // Only the polling service asks for this extra line; the single query logs the common part
  // alone.
  if (comMensagem) log += "cMsg: " + std::to_string(r.cMsg) + " \r\nxMsg: " + r.xMsg + " \r\n";
  return log;
}

}  // namespace

// --- receipt polling ---

TMDFeRetRecepcao::TMDFeRetRecepcao(TOrviMDFe& owner, TManifestos& manifestos)
    : TMDFeWebService(owner), manifestos_(manifestos) {
  Clear();
}

TMDFeRetRecepcao::~TMDFeRetRecepcao() = default;

// Also called by the constructor, when retorno_ is still null and there is nothing to undo. Recibo
// is left as it is, so a receipt set beforehand survives a Clear.
void TMDFeRetRecepcao::Clear() {
  TMDFeWebService::Clear();
  Fixar(stMDFeRetRecepcao, LayMDFeRetRecepcao, "ped-rec", "pro-rec");
  LimparCabecalho(versao, TpAmb, verAplic, cStat, xMotivo, cUF);
  xMsg.clear();
  Protocolo.clear();
  ChaveMDFe.clear();
  cMsg = 0;
  // What the previous answer wrote into the manifests is undone first.
  if (retorno_)
    for (const auto& p : retorno_->ProtDFe)
      if (TManifesto* m = ManifestoDaChave(manifestos_, p.chDFe)) {
        dfe::TProcDFe& proc = m->MDFe.procMDFe;
        proc.verAplic.clear();
        proc.chDFe.clear();
        proc.nProt.clear();
        proc.digVal.clear();
        proc.xMotivo.clear();
        proc.dhRecbto = 0;
        proc.cStat = 0;
      }
  // This must come after the loop above, which reads the keys from the old record. From here on
  // retorno_ is never null, and GerarMsgLog, MDFeRetorno and Executar rely on that.
  retorno_ = std::make_unique<dfe::TRetConsReciDFe>("MDFe");
}

void TMDFeRetRecepcao::AssumirRecepcao(const TMDFeRecepcao& r) {
  TpAmb = r.TpAmb;
  verAplic = r.verAplic;
  cStat = r.cStat;
  xMotivo = r.xMotivo;
  cUF = r.cUF;
  FPMsg = r.Msg();
  // Trimming turns a receipt made only of blanks into an empty one, so a test for emptiness is
  // enough to tell that there is nothing to poll.
  Recibo = platform::util::Trim(r.Recibo);
  Protocolo = r.Protocolo;
}

void TMDFeRetRecepcao::PrepararServico() {
  // Taken from the list again on each preparation, because DefinirURL uses versaoDF_ to choose the
  // address and the manifests may have changed since the last call.
  versaoDF_ = VersaoDosManifestos(manifestos_);
  TMDFeWebService::PrepararServico();
}

void TMDFeRetRecepcao::DefinirServicoEAction() { ServicoEAcao("MDFeRetRecepcao", "/mdfeRetRecepcao"); }

void TMDFeRetRecepcao::DefinirURL() { DefinirURLDosManifestos(manifestos_, versaoDF_, LayMDFeRetRecepcao, cUF, TpAmb); }

void TMDFeRetRecepcao::DefinirDadosMsg() {
  FPDadosMsg = PedidoRecibo(*this, FPVersaoServico, Conf().WebServices().Ambiente, Recibo);
}

// True while the batch is still being processed (105), so the poll goes on.
bool TMDFeRetRecepcao::TratarResposta() {
  ExtrairRetorno({"mdfeRetRecepcaoResult"});
  VerificarSemResposta();
  LerRecibo(*this, FPRetWS, retorno_);
  FPMsg = xMotivo;
  return cStat == 105;
}

bool TMDFeRetRecepcao::Executar() {
  MDFeOwner().SetStatus(stMDFeRetRecepcao);
  // The destructor puts the component back to idle on every way out, including an exception from a
  // query or from the digest check. FinalizarServico is empty in this class, so the status is not
  // reset between polls.
  struct Ocioso {
    TOrviMDFe& m;
    ~Ocioso() { m.SetStatus(stMDFeIdle); }
  } ocioso{MDFeOwner()};
  const dfe::TWebServicesConf& ws = Conf().WebServices();
  MDFeOwner().Pausar(ws.AguardarConsultaRet);
  // The configured interval has a floor of 1000: a setting of 200 waits 1000, one of 3000 waits
  // 3000.
  const unsigned intervalo = std::max(ws.IntervaloTentativas(), 1000u);
  bool repetir = TDFeWebService::Executar();
  // The first query is not counted here. With Tentativas at 5 and a batch that stays at 105, there
  // is 1 query plus 5 repeats, and the result is false.
  for (int feitas = 0; repetir && feitas < ws.Tentativas(); ++feitas) {
    MDFeOwner().Pausar(intervalo);
    repetir = TDFeWebService::Executar();
  }
  return retorno_->cStat == 104 ? TratarRespostaFinal() : false;
}

// Runs once, after the last poll. Protocols are handled in the order of the answer, so an
// exception at the second one leaves the first already copied and, if authorized, saved.
bool TMDFeRetRecepcao::TratarRespostaFinal() {
  dfe::TProtDFeCollection& prots = retorno_->ProtDFe;
  if (prots.Count() > 0) FPMsg = xMotivo = prots[0].xMotivo;
  for (const auto& p : prots) {
    TManifesto* m = ManifestoDaChave(manifestos_, p.chDFe);
    if (!m) continue;
    // Compared before anything is copied, so a protocol for other content never reaches this
    // manifest. An answer without a digest is accepted without the comparison.
    if (Conf().Geral().ValidarDigest && !p.digVal.empty() && p.digVal != m->MDFe.signature.DigestValue)
      throw EOrviMDFeException("DigestValue do documento " + m->NumID() + " não confere.");
    detail::CopiarProtocolo(p, m->MDFe.procMDFe);
    // The protocol is copied whatever its status, so a rejection can be read from the manifest
    // too, but only status 100 builds and saves the authorized document.
    if (p.cStat == 100) detail::GravarAutorizado(MDFeOwner(), *m, FPVersaoServico, m->XMLAssinado(), p.XMLprotDFe);
  }
  const bool algum = dfe::ResumirConfirmacoes(
      manifestos_, "Manifesto(s) não confirmado(s):\r\n", [](const TManifesto& m) { return m.Confirmado(); },
      [](const TManifesto& m) { return m.MDFe.Ide.nMDF; }, FPMsg);
  // From here the service's cStat is that of the first protocol and no longer that of the batch:
  // with a batch at 104 and a first protocol at 100, cStat ends as 100 while retorno_->cStat stays
  // 104.
  if (prots.Count() > 0) {
    ChaveMDFe = prots[0].chDFe;
    Protocolo = prots[0].nProt;
    cStat = prots[0].cStat;
  }
  return algum;
}

std::string TMDFeRetRecepcao::GerarMsgLog() { return LogRecibo(*retorno_, true); }

// --- receipt query ---

TMDFeRecibo::TMDFeRecibo(TOrviMDFe& owner, TManifestos& manifestos)
    : TMDFeWebService(owner), manifestos_(manifestos) {
  Clear();
}

TMDFeRecibo::~TMDFeRecibo() = default;

void TMDFeRecibo::Clear() {
  TMDFeWebService::Clear();
  Fixar(stMDFeRecibo, LayMDFeRetRecepcao, "ped-rec", "pro-rec");
  LimparCabecalho(versao, TpAmb, verAplic, cStat, xMotivo, cUF);
  xMsg.clear();
  cMsg = 0;
  retorno_ = std::make_unique<dfe::TRetConsReciDFe>("MDFe");
}

void TMDFeRecibo::PrepararServico() {
  versaoDF_ = VersaoDosManifestos(manifestos_);
  TMDFeWebService::PrepararServico();
}

void TMDFeRecibo::DefinirServicoEAction() { ServicoEAcao("MDFeRetRecepcao", "/mdfeRetRecepcao"); }

void TMDFeRecibo::DefinirURL() { DefinirURLDosManifestos(manifestos_, versaoDF_, LayMDFeRetRecepcao, cUF, TpAmb); }

// The environment comes from this service's own TpAmb, whereas the polling request takes it from
// the configuration.
void TMDFeRecibo::DefinirDadosMsg() { FPDadosMsg = PedidoRecibo(*this, FPVersaoServico, TpAmb, Recibo); }

bool TMDFeRecibo::TratarResposta() {
  ExtrairRetorno({"mdfeRetRecepcaoResult"});
  VerificarSemResposta();
  LerRecibo(*this, FPRetWS, retorno_);
  FPMsg = xMotivo;
  // True means the batch is finished, unlike the polling service, where true means ask again; a
  // batch still at 105 gives false here.
  return cStat == 104;
}

std::string TMDFeRecibo::GerarMsgLog() { return LogRecibo(*retorno_, false); }

// --- distribution ---

TDistribuicaoDFe::TDistribuicaoDFe(TOrviMDFe& owner) : TMDFeWebService(owner) { Clear(); }

TDistribuicaoDFe::~TDistribuicaoDFe() = default;

void TDistribuicaoDFe::Clear() {
  TMDFeWebService::Clear();
  Fixar(stMDFeDistDFeInt, LayMDFeDistDFeInt, "con-dist-dfe", "dist-dfe");
  ret_ = std::make_unique<dfe::TRetDistDFeInt>(&MDFeOwner(), "MDFe");
  listaArqs_.clear();
}

void TDistribuicaoDFe::DefinirServicoEAction() { ServicoEAcao("MDFeDistribuicaoDFe", "/mdfeDistDFeInteresse"); }

void TDistribuicaoDFe::DefinirURL() {
  // Layout is a public field, so it is set again before the base class looks up the address.
  Layout = LayMDFeDistDFeInt;
  TMDFeWebService::DefinirURL();
}

void TDistribuicaoDFe::DefinirDadosMsg() {
  dfe::TDistDFeInt d(FPVersaoServico, NsAtributo(), "", "consChMDFe", "chMDFe", false);
  d.tpAmb = Conf().WebServices().Ambiente;
  d.CNPJCPF = CNPJCPF;
  d.ultNSU = ultNSU;
  d.NSU = NSU;
  d.Chave = platform::util::Trim(chMDFe);
  FPDadosMsg = d.GerarXML();
}

bool TDistribuicaoDFe::TratarResposta() {
  // A failed reading raises only when it left a message; without one, the code goes on with what
  // ret_ holds.
  if (!LerResposta({"mdfeDistDFeInteresseResult"}, *ret_) && !ret_->MsgErro.empty()) throw EOrviMDFeException(ret_->MsgErro);
  const TArquivosConfMDFe& a = Conf().Arquivos();
  for (auto& item : ret_->docZip) {
    if (item.XML.empty()) continue;
    // Only processed manifests and processed events are kept; summaries are not.
    const bool evento = item.schema == dfe::schprocEventoMDFe;
    if (!evento && item.schema != dfe::schprocMDFe) continue;
    if (item.NomeArq.empty()) continue;
    // Only the last part of the path is listed, so "a/b/x.xml" is kept as "x.xml", while the file
    // is written under the full name. The name is listed even when saving is off, and NomeArq()
    // ends with the last one.
    nomeArq_ = std::filesystem::path(item.NomeArq).filename().string();
    listaArqs_.push_back(nomeArq_);
    if (a.Salvar && (!evento || a.SalvarEvento)) MDFeOwner().Gravar(item.NomeArq, item.XML, {}, true);
  }
  FPMsg = ret_->xMotivo;
  // Both 137 and 138 count as success, so an answer can succeed with no file listed.
  return ret_->cStat == 137 || ret_->cStat == 138;
}

std::string TDistribuicaoDFe::GerarMsgLog() { return dfe::LogDistribuicao(*ret_); }

std::string TDistribuicaoDFe::GerarMsgErro(const std::exception&) {
  return dfe::MsgInoperante("WebService Distribuição de DFe:");
}

// --- generic call ---

TMDFeEnvioWebService::TMDFeEnvioWebService(TOrviMDFe& owner) : TDFeEnvioWebService(owner) { Clear(); }

void TMDFeEnvioWebService::Clear() {
  // The base Clear runs first so that the status and the empty file names set below are the ones
  // that remain.
  TDFeEnvioWebService::Clear();
  Status = stMDFeEnvioWebService;
  FPArqEnv.clear();
  FPArqResp.clear();
}

}  // namespace fiscal::mdfe
