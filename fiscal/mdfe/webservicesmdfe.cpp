/*
 * Builds the requests to the MDF-e web services and turns their answers into fields, manifest
 * state and saved files. The service classes fill in the steps of a shared base: Clear fixes
 * status and layout, DefinirURL and DefinirServicoEAction choose where the call goes,
 * DefinirDadosMsg writes FPDadosMsg, and TratarResposta reads the answer and returns whether it
 * counts as success. The address step comes before the message step, which uses the version and
 * environment found there. Reception and situation query work on the owner's own manifest list, so
 * an accepted protocol ends up in that manifest's model and XML.
 */
#include "webservicesmdfe.h"
#include "webservicesmdfe_comum.h"

#include <fiscal/dfe/consstatserv.h>
#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/leitor.h>
#include <fiscal/dfe/gzip.h>
#include <fiscal/dfe/pcnconversao.h>
#include <fiscal/dfe/procdfe.h>
#include <fiscal/mdfe/orvimdfe.h>
#include <fiscal/mdfe/retornosmdfe.h>

#include <platform/cert/crypto.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cctype>
#include <cstdio>

namespace fiscal::mdfe {

namespace detail {

// Has no blanks around it; callers add the space that separates it from the tag name or the next
// attribute.
std::string NsAtributo() { return std::string("xmlns=\"") + kNamespaceMDFe + "\""; }

// The manifest's text becomes the mdfeProc of the document and the protocol,
// then the file is rewritten or saved under its own name.
void GravarAutorizado(TOrviMDFe& owner, TManifesto& m, const std::string& versao, std::string documento,
                      const std::string& protocolo) {
  const std::size_t decl = documento.find("?>");
  // The declaration is cut only when the text starts with it, because the document is about to be
  // placed inside mdfeProc, where a declaration is not allowed.
  if (documento.rfind("<?xml", 0) == 0 && decl != std::string::npos) documento = documento.substr(decl + 2);
  dfe::TProcDFe gerar(versao, NsAtributo(), "mdfeProc", "MDFe");
  gerar.XML_DFe = documento;
  gerar.XML_prot = protocolo;
  // Comes before the settings are looked at, so the manifest in memory carries its protocol even
  // when nothing is written to disk.
  m.SetXMLOriginal(gerar.GerarXML());
  const TArquivosConfMDFe& a = owner.Configuracoes().Arquivos();
  if (!a.Salvar || (a.SalvarApenasMDFeProcessados && !m.Processado())) return;
  std::string lembrado;
  // A file the manifest already came from or went to is overwritten in place. GravarXML then runs
  // as well if the computed name differs: with an existing /a/x.xml and a computed /b/y.xml, both
  // are written.
  if (!m.NomeArq.empty() && platform::sys::FileExists(m.NomeArq)) {
    owner.Gravar(m.NomeArq, m.XMLOriginal(), {}, true);
    lembrado = m.NomeArq;
  }
  if (lembrado.empty() || m.CalcularNomeArquivoCompleto() != lembrado) m.GravarXML();
}

}  // namespace detail

using detail::DataHoraLog;
using detail::GravarAutorizado;
using detail::NsAtributo;

namespace {

using platform::util::LowerCase;
using platform::util::Trim;
using dfe::ConteudoElemento;
using dfe::SubstituirSemCaixa;

}  // namespace

// --- base ---

TMDFeWebService::TMDFeWebService(TOrviMDFe& owner) : TDFeServico(owner), mdfe_(owner) {
  FPHeaderElement = "mdfeCabecMsg";
  FPBodyElement = "mdfeDadosMsg";
}

TConfiguracoesMDFe& TMDFeWebService::Conf() const { return mdfe_.Configuracoes(); }

// Sets the status to idle, so a derived Clear must call this first and Fixar afterwards; in the
// other order the service would lose its status.
void TMDFeWebService::Clear() {
  TDFeServico::Clear();
  Status = stMDFeIdle;
}

// Publishes this service's status on the owner; FinalizarServico puts it back to idle.
void TMDFeWebService::PrepararServico() {
  TDFeWebService::PrepararServico();
  mdfe_.SetStatus(Status);
}

void TMDFeWebService::FinalizarServico() { mdfe_.SetStatus(stMDFeIdle); }

// The default way to an address: the owner's parameters, looked up by Layout, give both the URL
// and the version. Services that depend on a state or a key override this and use the address
// table instead.
void TMDFeWebService::DefinirURL() {
  FPVersaoServico.clear();
  FPURL.clear();
  double versao = 0;
  mdfe_.LerServicoDeParams(Layout, versao, FPURL);
  FPVersaoServico = dfe::TextoVersao(versao);
}

std::string TMDFeWebService::GerarVersaoDadosSoap() {
  // Covers the case where no address step has filled in the version yet; the value is kept for the
  // message that follows.
  if (FPVersaoServico.empty()) FPVersaoServico = mdfe_.LerVersaoDeParams(Layout);
  return "<versaoDados>" + FPVersaoServico + "</versaoDados>";
}

// The first manifest decides. The configured version is used when the list is empty or when the
// manifest's number matches no known version.
TVersaoMDFe TMDFeWebService::VersaoDosManifestos(TManifestos& manifestos) const {
  if (manifestos.Count() > 0) {
    bool ok = false;
    const TVersaoMDFe v = DblToVersaoMDFe(ok, manifestos[0].MDFe.infMDFe.versao);
    if (ok) return v;
  }
  return Conf().Geral().VersaoDF;
}

// Finds the address for services that send manifests. The first manifest's state overrides the
// configured one: with SP configured and cUF 41 in the manifest, the address is looked up for 41.
// With an empty list the configured state applies.
void TMDFeWebService::DefinirURLDosManifestos(TManifestos& manifestos, TVersaoMDFe versaoDF, TLayOutMDFe layout,
                                              int& cUF, dfe::TOrviTipoAmbiente& tpAmb) {
  const auto& ws = Conf().WebServices();
  int uf = ws.UFCodigo();
  if (manifestos.Count() > 0) {
    const TMDFe& m = manifestos[0].MDFe;
    uf = m.Ide.cUF;
    // A manifest made for another environment stops the call here, before cUF, tpAmb or Layout has
    // been changed.
    if (m.Ide.tpAmb != ws.Ambiente)
      throw EOrviMDFeException(
          "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)");
  }
  cUF = uf;
  Layout = layout;
  tpAmb = ws.Ambiente;
  LerEnderecoDaTabela(mdfe_.GetNomeModeloDFe(), dfe::CodigoUFToUF(uf), tpAmb, LayOutMDFeToServico(Layout),
                      VersaoMDFeToDbl(versaoDF), false);
}

// Called at the end of the common part of each Clear here, to give the service its identity again
// after the base has reset it.
void TMDFeWebService::Fixar(TStatusOrviMDFe status, TLayOutMDFe layout, const char* arqEnv, const char* arqResp) {
  Status = status;
  Layout = layout;
  FPArqEnv = arqEnv;
  FPArqResp = arqResp;
}

// The operation brings its own slash: "MDFeStatusServico" and "/mdfeStatusServicoMDF" give an
// action ending in "MDFeStatusServico/mdfeStatusServicoMDF".
void TMDFeWebService::ServicoEAcao(const char* nome, const char* operacao) {
  FPServico = GerarURLWSDL() + nome;
  FPSoapAction = FPServico + operacao;
}

// --- status ---

TMDFeStatusServico::TMDFeStatusServico(TOrviMDFe& owner) : TDFeStatusServico(owner) { Clear(); }

void TMDFeStatusServico::Clear() {
  TMDFeWebService::Clear();
  Fixar(stMDFeStatusServico, LayMDFeStatusServico, "ped-sta", "sta");
  LimparCabecalho(versao, tpAmb, verAplic, cStat, xMotivo, cUF);
  xObs.clear();
  TMed = 0;
  dhRecbto = dhRetorno = 0;
}

void TMDFeStatusServico::DefinirServicoEAction() { ServicoEAcao("MDFeStatusServico", "/mdfeStatusServicoMDF"); }

// Sends the version found by the address step, and the configured environment, as no manifest is
// involved.
void TMDFeStatusServico::DefinirDadosMsg() {
  dfe::TConsStatServ c(FPVersaoServico, NsAtributo(), "MDFe", false);
  c.tpAmb = Conf().WebServices().Ambiente;
  FPDadosMsg = c.GerarXML();
}

bool TMDFeStatusServico::TratarResposta() {
  LerStatus({"mdfeStatusServicoMDFResult"}, "MDFe", tpAmb);
  return ConcluirStatus();
}

std::string TMDFeStatusServico::GerarMsgLog() {
  return "Versão Layout: " + versao + " \r\nAmbiente: " + dfe::TipoAmbienteToCodigo(tpAmb) +
         "\r\nVersão Aplicativo: " + verAplic + " \r\nStatus Código: " + std::to_string(cStat) +
         "\r\nStatus Descrição: " + xMotivo + "\r\nUF: " + dfe::CodigoUFToUF(cUF) + "\r\nRecebimento: " +
         DataHoraLog(dhRecbto) + "\r\nTempo Médio: " + std::to_string(TMed) + "\r\nRetorno: " +
         DataHoraLog(dhRetorno) + "\r\nObservação: " + xObs + "\r\n";
}

// --- synchronous reception ---

TMDFeRecepcao::TMDFeRecepcao(TOrviMDFe& owner, TManifestos& manifestos)
    : TMDFeWebService(owner), manifestos_(manifestos) {
  Clear();
}

void TMDFeRecepcao::Clear() {
  TMDFeWebService::Clear();
  Fixar(stMDFeRecepcao, LayMDFeRecepcao, "env-lot", "pro-lot");
  LimparCabecalho(versao, TpAmb, verAplic, cStat, xMotivo, cUF);
  Recibo.clear();
  Protocolo.clear();
  chMDFe_.clear();
  TMed = 0;
  dhRecbto = 0;
}

// The version is taken from the manifests before the base preparation, because DefinirURL reads
// versaoDF_. Sincrono becomes true here whatever value was stored before.
void TMDFeRecepcao::PrepararServico() {
  Sincrono = true;
  versaoDF_ = VersaoDosManifestos(manifestos_);
  TMDFeWebService::PrepararServico();
}

void TMDFeRecepcao::DefinirServicoEAction() { ServicoEAcao("MDFeRecepcaoSinc", "/mdfeRecepcao"); }

// Also changes Layout from the LayMDFeRecepcao set in Clear to the synchronous one.
void TMDFeRecepcao::DefinirURL() { DefinirURLDosManifestos(manifestos_, versaoDF_, LayMDFeRecepcaoSinc, cUF, TpAmb); }

// Turns the single manifest into the message: signed XML, cut to its MDFe element, given a
// namespace if it lacks one, compressed and Base64 encoded. An empty list passes the count check
// and leaves the text empty.
void TMDFeRecepcao::DefinirDadosMsg() {
  if (manifestos_.Count() > 1)
    GerarException("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: " +
                   std::to_string(manifestos_.Count()));
  std::string texto;
  if (manifestos_.Count() > 0) {
    TManifesto& m = manifestos_[0];
    // Signs only when there is no signed text yet, so an existing signature is kept.
    if (m.XMLAssinado().empty()) m.Assinar();
    const std::string& x = m.XMLAssinado();
    // The search is case-sensitive and therefore passes over a surrounding "<mdfeProc". Both ends
    // must be found, otherwise the text stays empty; the 7 added below is the length of "</MDFe>".
    const std::size_t i = x.find("<MDFe");
    const std::size_t f = i == std::string::npos ? std::string::npos : x.find("</MDFe>", i);
    if (f != std::string::npos) texto = x.substr(i, f + 7 - i);
    // Inside an mdfeProc the namespace is declared on the outer element only.
    const std::size_t fimTag = texto.find('>');
    // Only the opening tag is examined, since the signature further in declares a namespace of its
    // own. Position 5 is just after "<MDFe", so "<MDFe><infMDFe" becomes "<MDFe
    // xmlns=...><infMDFe".
    if (!texto.empty() && texto.substr(0, fimTag).find("xmlns=") == std::string::npos)
      texto.insert(5, " " + NsAtributo());
  }
  // Kept uncompressed for SalvarEnvio.
  MsgUnZip = texto;
  std::string gz = dfe::CompactarGzip(texto);
  // The reception expects the member marked "unknown operating system" (255); the
  // header carries no CRC of its own (flags 0), so the byte can be set afterwards.
  if (gz.size() > 9) gz[9] = '\xFF';
  FPDadosMsg = platform::cert::base64Encode(gz);
  // The limit applies to the Base64 text, which is a third longer than the compressed data: 3
  // bytes become 4 characters.
  if (FPDadosMsg.size() > kTamanhoMaximoDadosRecepcao)
    GerarException("Tamanho do XML de Dados superior a 2048 Kbytes. Tamanho atual: " +
                   std::to_string(FPDadosMsg.size() / 1024) + " Kbytes");
  Recibo.clear();
}

// The saved request is the manifest's XML itself; the packed text only travels (and is in the -soap copy).
void TMDFeRecepcao::SalvarEnvio() {
  // The base class saves whatever FPDadosMsg holds, so the readable text is swapped in for that
  // call. The packed text has to be put back on both ways out, or later steps would find the plain
  // XML in its place.
  const std::string enviado = FPDadosMsg;
  FPDadosMsg = MsgUnZip;
  try {
    TMDFeWebService::SalvarEnvio();
  } catch (...) {
    FPDadosMsg = enviado;
    throw;
  }
  FPDadosMsg = enviado;
}

// Reads the answer, fills the service's fields whatever the outcome, and only for an accepted
// protocol updates the manifest with the same key.
bool TMDFeRecepcao::TratarResposta() {
  ExtrairRetorno({"mdfeRecepcaoLoteResult", "mdfeRecepcaoResult"});
  VerificarSemResposta();
  std::string conteudo = FPRetWS;
  // The answer is read with the situation query's reader, so its root element is renamed to the
  // one that reader knows. The test ignores case, as the replacement does.
  if (LowerCase(conteudo).find("retmdfe") != std::string::npos)
    conteudo = SubstituirSemCaixa(conteudo, "retMDFe", "retConsSitMDFe");
  TRetConsSitMDFe r;
  r.XmlRetorno = conteudo;
  r.LerXml();
  const dfe::TProcDFe& p = r.protMDFe;
  versao = r.versao;
  TpAmb = r.tpAmb;
  verAplic = r.verAplic;
  cUF = r.cUF;
  // Key, status and message may be given by the answer or by the protocol inside it. For the key
  // the answer comes first; for code and text the protocol does, so an answer of 100 around a
  // protocol of 204 leaves cStat at 204.
  chMDFe_ = r.chMDFe.empty() ? p.chDFe : r.chMDFe;
  dhRecbto = p.dhRecbto;
  cStat = p.cStat > 0 ? p.cStat : r.cStat;
  xMotivo = !p.xMotivo.empty() ? p.xMotivo : r.xMotivo;
  FPMsg = xMotivo;
  // Both levels must agree: 100 outside, and a protocol code that cStatProcessado accepts.
  // Otherwise no manifest is touched, though the fields above stay filled for the caller.
  if (r.cStat != 100 || !TOrviMDFe::cStatProcessado(p.cStat)) return false;
  Protocolo = p.nProt;

  const std::string chave = platform::util::OnlyNumbers(p.chDFe);
  for (int i = 0; i < manifestos_.Count(); ++i) {
    TManifesto& m = manifestos_[i];
    // Keys are compared as digits only. The first match ends the loop; if nothing matches, the
    // result is still true and no manifest changes.
    if (m.NumID() != chave) continue;
    const TConfiguracoesMDFe& c = Conf();
    // Compared exactly, and only if the protocol carries a digest. It comes before the copy, so a
    // mismatch leaves the manifest's protocol data as it was.
    if (c.Geral().ValidarDigest && !p.digVal.empty() && p.digVal != m.MDFe.signature.DigestValue)
      throw EOrviMDFeException("DigestValue do documento " + m.NumID() + " não confere.");
    dfe::TProcDFe& proc = m.MDFe.procMDFe;
    detail::CopiarProtocolo(p, proc);
    proc.tpAmb = r.tpAmb;
    proc.verAplic = r.verAplic;
    // Protocol and state are in the model before anything below can fail.
    GravarAutorizado(MDFeOwner(), m, FPVersaoServico, m.XMLAssinado(), r.XMLprotMDFe);
    break;
  }
  return true;
}

std::string TMDFeRecepcao::GerarMsgLog() {
  return "Versão Layout: " + versao + " \r\nAmbiente: " + dfe::TipoAmbienteToCodigo(TpAmb) +
         " \r\nVersão Aplicativo: " + verAplic + " \r\nStatus Código: " + std::to_string(cStat) +
         " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " + dfe::CodigoUFToUF(cUF) + " \r\ndhRecbto: " +
         platform::sys::FormatDateTime("dd/mm/yyyy hh:nn:ss", dhRecbto) + " \r\nchMDFe: " + chMDFe_ + " \r\n";
}

// Besides returning the name it sets FPArqResp, so the two fit together: "pro-rec" with the
// receipt number, or "pro-lot" with the lot when the receipt is blank.
std::string TMDFeRecepcao::GerarPrefixoArquivo() {
  if (!Trim(Recibo).empty()) {
    FPArqResp = "pro-rec";
    return Trim(Recibo);
  }
  FPArqResp = "pro-lot";
  return Lote;
}

// --- request builders ---

std::string TConsSitMDFe::GerarXML() const {
  // The key is reduced to its digits, so one written with blanks or dots gives the same request.
  return "<consSitMDFe " + NsAtributo() + " versao=\"" + platform::xml::escapeText(Versao) + "\"><tpAmb>" +
         dfe::TipoAmbienteToCodigo(tpAmb) + "</tpAmb><xServ>CONSULTAR</xServ><chMDFe>" +
         platform::util::OnlyNumbers(chMDFe) + "</chMDFe></consSitMDFe>";
}

std::string TConsMDFeNaoEnc::GerarXML() const {
  const std::string doc = platform::util::OnlyNumbers(CNPJCPF);
  // Exactly 14 digits make a CNPJ; every other length is sent as CPF. "11.222.333/0001-81" is
  // first stripped to 11222333000181 and goes out as CNPJ.
  const char* tag = doc.size() == 14 ? "CNPJ" : "CPF";
  return "<consMDFeNaoEnc " + NsAtributo() + " versao=\"" + platform::xml::escapeText(Versao) + "\"><tpAmb>" +
         dfe::TipoAmbienteToCodigo(tpAmb) + "</tpAmb><xServ>CONSULTAR NÃO ENCERRADOS</xServ><" + tag + ">" + doc +
         "</" + tag + "></consMDFeNaoEnc>";
}

// --- situation query ---

TMDFeConsulta::TMDFeConsulta(TOrviMDFe& owner, TManifestos& manifestos)
    : TMDFeWebService(owner), manifestos_(manifestos) {
  Clear();
}

// Resets the results of the last query but leaves chave_ alone, so the key set by SetMDFeChave is
// still there for the next call.
void TMDFeConsulta::Clear() {
  TMDFeWebService::Clear();
  Fixar(stMDFeConsulta, LayMDFeConsulta, "ped-sit", "sit");
  LimparCabecalho(versao, TpAmb, verAplic, cStat, XMotivo, cUF);
  Protocolo.clear();
  RetMDFeDFe.clear();
  DhRecbto = 0;
  procInfraSA = TProcInfraSA();
  protMDFe = dfe::TProcDFe("3.00", NsAtributo(), "mdfeProc", "MDFe");
  procEventoMDFe.Clear();
}

// Only the digits are stored, which lets later code compare chave_ directly with NumID. An invalid
// key throws before the assignment, so the former key remains.
void TMDFeConsulta::SetMDFeChave(const std::string& chave) {
  if (chave == chave_) return;
  const std::string digitos = platform::util::OnlyNumbers(chave);
  if (!dfe::ValidarChave(digitos)) throw EOrviMDFeException("Chave \"" + chave + "\" inválida.");
  chave_ = digitos;
}

// The table names the service "MDFeConsultaProtocolo"; its namespace and action say "MDFeConsulta".
void TMDFeConsulta::DefinirServicoEAction() { ServicoEAcao("MDFeConsulta", "/mdfeConsultaMDF"); }

void TMDFeConsulta::DefinirURL() {
  // The state comes from the key itself, not from the configuration: a key that starts with 35 is
  // asked about at the service for SP.
  cUF = dfe::ExtrairUFChaveAcesso(chave_);
  TpAmb = manifestos_.Count() > 0 ? manifestos_[0].MDFe.Ide.tpAmb : Conf().WebServices().Ambiente;
  LerEnderecoDaTabela(MDFeOwner().GetNomeModeloDFe(), dfe::CodigoUFToUF(cUF), TpAmb,
                      LayOutMDFeToServico(LayMDFeConsulta), VersaoMDFeToDbl(Conf().Geral().VersaoDF), false);
}

std::string TMDFeConsulta::GerarUFSoap() { return "<cUF>" + std::to_string(dfe::ExtrairUFChaveAcesso(chave_)) + "</cUF>"; }

// TpAmb and FPVersaoServico are results of the address step.
void TMDFeConsulta::DefinirDadosMsg() { FPDadosMsg = TConsSitMDFe{TpAmb, chave_, FPVersaoServico}.GerarXML(); }

// Works in four stages: copy the answer, decide which protocol and date stand for the manifest,
// cut the events out of the raw text, then update and save the manifest with the queried key.
bool TMDFeConsulta::TratarResposta() {
  TRetConsSitMDFe r;
  LerResposta({"mdfeConsultaMDFResult"}, r);
  dfe::CopiarCabecalho(r, versao, TpAmb, verAplic, cStat, XMotivo, cUF);
  FPMsg = XMotivo;
  procInfraSA = r.procInfraSA;
  const dfe::TProcDFe& p = r.protMDFe;
  detail::CopiarProtocolo(p, protMDFe);
  // Events are replaced only if this answer brings some; otherwise the earlier ones stay until
  // Clear.
  if (r.procEventoMDFe.Count() > 0) {
    procEventoMDFe.Clear();
    for (const auto& item : r.procEventoMDFe) procEventoMDFe.New() = item;
  }
  // A cancellation or closing takes precedence over the authorisation for protocol, date and
  // message. If there are several, the last one in the answer wins: a closing ending in 02
  // followed by a cancellation ending in 03 leaves the one ending in 03.
  bool encerradoOuCancelado = false;
  for (const auto& item : r.procEventoMDFe) {
    for (const auto& ret : item.RetEventoMDFe->retEvento) {
      const auto& inf = ret.RetInfEvento;
      if (inf.tpEvento == dfe::teCancelamento || inf.tpEvento == dfe::teEncerramento) {
        Protocolo = inf.nProt;
        DhRecbto = inf.dhRegEvento;
        FPMsg = inf.xMotivo;
        encerradoOuCancelado = true;
      }
    }
  }
  if (!encerradoOuCancelado && !p.nProt.empty()) {
    Protocolo = p.nProt;
    DhRecbto = p.dhRecbto;
    FPMsg = p.xMotivo;
  }
  // Processed, cancelled and closed (132) count as success. With any other code the fields are
  // filled but no manifest or file changes.
  const bool ok = TOrviMDFe::cStatProcessado(cStat) || TOrviMDFe::cStatCancelado(cStat) || cStat == 132;
  if (!ok) return false;
  // The answer's events, each procEventoMDFe taken out of its holder when the
  // answer has the schema's form (procEventoMDFe[@versao]/procEventoMDFe).
  std::string eventos;
  {
    const std::string abre = "<procEventoMDFe", fecha = "</procEventoMDFe>";
    // Matches before the end of the answer element are the only ones taken. If that closing tag is
    // absent, fim is the largest value and does not limit the search.
    const std::size_t fim = FPRetWS.find("</retConsSitMDFe");
    for (std::size_t i = FPRetWS.find(abre); i != std::string::npos && i < fim; i = FPRetWS.find(abre, i)) {
      const std::size_t corpo = FPRetWS.find('>', i);
      if (corpo == std::string::npos) break;
      // Blanks between the outer tag and its first child are skipped, so an indented answer is
      // recognised as well.
      std::size_t dentro = corpo + 1;
      while (dentro < FPRetWS.size() && std::isspace(static_cast<unsigned char>(FPRetWS[dentro]))) ++dentro;
      // It is a holder if its first child has the same name. For holder(event) the copy starts at
      // the inner tag and ends at the first closing tag; for a flat event it starts at the tag
      // just found.
      const bool holder = FPRetWS.compare(dentro, abre.size(), abre) == 0;
      const std::size_t inicio = holder ? dentro : i;
      const std::size_t f = FPRetWS.find(fecha, inicio);
      if (f == std::string::npos) break;
      eventos += FPRetWS.substr(inicio, f + fecha.size() - inicio);
      i = f + fecha.size();
      if (holder) {  // past the holder's own closing tag
        // Without this step the search would still stand inside the holder; moving past its
        // closing tag makes each round start between events.
        const std::size_t h = FPRetWS.find(fecha, i);
        if (h == std::string::npos) break;
        i = h + fecha.size();
      }
    }
  }
  const TArquivosConfMDFe& arquivos = Conf().Arquivos();
  // With no manifest loaded there is no model to update, so only the event files can be saved.
  if (manifestos_.Count() == 0) {
    if (ExtrairEventos && arquivos.SalvarEvento && !eventos.empty()) SalvarEventos(eventos);
    return true;
  }
  for (int i = 0; i < manifestos_.Count(); ++i) {
    TManifesto& m = manifestos_[i];
    if (m.NumID() != chave_) continue;
    // The protocol is adopted only if the answer contains one and its code is not a cancelled one.
    const bool assumir = !r.XMLprotMDFe.empty() && !TOrviMDFe::cStatCancelado(p.cStat);
    const TConfiguracoesMDFe& c = Conf();
    // More lenient than in reception: case is ignored, and the check is left out if either side
    // has no digest.
    if (c.Geral().ValidarDigest && !p.digVal.empty() && !m.MDFe.signature.DigestValue.empty() &&
        platform::util::UpperCase(p.digVal) != platform::util::UpperCase(m.MDFe.signature.DigestValue))
      throw EOrviMDFeException("DigestValue do documento " + m.NumID() + " não confere.");
    dfe::TProcDFe& proc = m.MDFe.procMDFe;
    // Set even if the protocol is not adopted, so the manifest's state follows the query in either
    // case.
    proc.cStat = cStat;
    if (assumir) {
      proc.tpAmb = TpAmb;
      proc.verAplic = verAplic;
      proc.xMotivo = XMotivo;
      proc.chDFe = r.chMDFe;
      // Date and protocol number are those chosen above, so for a closed or cancelled manifest
      // they are the event's.
      proc.dhRecbto = DhRecbto;
      proc.nProt = Protocolo;
      proc.digVal = p.digVal;
      GravarAutorizado(MDFeOwner(), m, FPVersaoServico, m.XMLOriginal(), r.XMLprotMDFe);
      RetMDFeDFe.clear();
      // Has to follow GravarAutorizado, because the mdfeProc whose content is taken here is the
      // one just placed in XMLOriginal.
      if (!eventos.empty())
        RetMDFeDFe = "<MDFeDFe><procMDFe versao=\"" + versao + "\">" + ConteudoElemento(m.XMLOriginal(), "mdfeProc") +
                     "</procMDFe><procEventoMDFe versao=\"" + versao + "\">" + eventos + "</procEventoMDFe></MDFeDFe>";
    }
    if (arquivos.Salvar && (!arquivos.SalvarApenasMDFeProcessados || m.Processado())) {
      TArquivosConfMDFe& a = Conf().Arquivos();
      // The folder goes by the manifest's issue date or by today's, depending on EmissaoPathMDFe.
      const std::string pasta = platform::sys::IncludeTrailingPathDelimiter(a.GetPathMDFe(
          m.MDFe.emit.CNPJCPF, m.MDFe.emit.IE, a.EmissaoPathMDFe ? m.MDFe.Ide.dhEmi : platform::sys::Now()));
      if (!RetMDFeDFe.empty()) MDFeOwner().Gravar(pasta + chave_ + "-MDFeDFe.xml", RetMDFeDFe, {}, true);
      // SalvarEvento is not tested here; SalvarEventos does that itself before each write.
      if (ExtrairEventos && !eventos.empty()) SalvarEventos(eventos);
    }
    break;
  }
  return true;
}

// Takes its own copy of the text and consumes it from the front, one event per round, until no
// complete event is left or the rest starts with procInfraSA. The 17 is the length of the closing
// tag.
void TMDFeConsulta::SalvarEventos(std::string texto) {
  TArquivosConfMDFe& a = Conf().Arquivos();
  while (!texto.empty() && texto.rfind("<procInfraSA", 0) != 0) {
    const std::size_t i = texto.find("<procEventoMDFe");
    const std::size_t f = i == std::string::npos ? i : texto.find("</procEventoMDFe>", i);
    if (f == std::string::npos) break;
    const std::string peca = texto.substr(i, f + 17 - i);
    texto = texto.substr(f + 17);
    // The outer tag is written anew so that each file stands alone, with version and namespace
    // declared on its root.
    const std::string documento = "<procEventoMDFe versao=\"" + versao + "\" " + NsAtributo() + ">" +
                                  ConteudoElemento(peca, "procEventoMDFe") + "</procEventoMDFe>";
    const std::string tipo = ConteudoElemento(peca, "tpEvento");
    // An event without an Id is named by type, key and sequence, never by the clock.
    std::string nome;
    // Skips the 6 characters of Id="ID and takes 52: type (6), key (44) and two-digit sequence
    // (2). For a closing that gives 110112, the key and 01.
    if (const std::size_t id = documento.find("Id="); id != std::string::npos) nome = documento.substr(id + 6, 52);
    // An Id of another shape, such as "X", pulls in neighbouring markup; the non-digits reveal it
    // and the name is built from the fields instead.
    if (nome.empty() || platform::util::OnlyNumbers(nome) != nome) {
      char seq[8];
      std::snprintf(seq, sizeof seq, "%02d", std::atoi(ConteudoElemento(peca, "nSeqEvento").c_str()));
      nome = tipo + platform::util::OnlyNumbers(ConteudoElemento(peca, "chMDFe")) + seq;
    }
    bool ok = false;
    const dfe::TOrviTipoEvento tpEvento = StrToTpEventoMDFe(ok, tipo);
    std::string autor = ConteudoElemento(peca, "CNPJ");
    if (autor.empty()) autor = ConteudoElemento(peca, "CPF");
    const std::string dh = ConteudoElemento(peca, "dhEvento");
    platform::sys::TDateTime data = 0;
    // Uses only the leading yyyy-mm-dd: "2024-05-02T18:00:00-03:00" gives 2024, 5 and 2. A shorter
    // text leaves the date at zero.
    if (dh.size() >= 10)
      platform::sys::TryEncodeDate(std::atoi(dh.substr(0, 4).c_str()), std::atoi(dh.substr(5, 2).c_str()),
                                   std::atoi(dh.substr(8, 2).c_str()), data);
    const std::string pasta = platform::sys::IncludeTrailingPathDelimiter(a.GetPathEvento(tpEvento, autor, {}, data));
    if (a.SalvarEvento) MDFeOwner().Gravar(pasta + nome + "-procEventoMDFe.xml", documento, {}, true);
  }
}

std::string TMDFeConsulta::GerarMsgLog() {
  return "Versão Layout: " + versao + " \r\nIdentificador: " + chave_ + " \r\nAmbiente: " +
         dfe::TipoAmbienteToCodigo(TpAmb) + " \r\nVersão Aplicativo: " + verAplic + " \r\nStatus Código: " +
         std::to_string(cStat) + " \r\nStatus Descrição: " + XMotivo + " \r\nUF: " + dfe::CodigoUFToUF(cUF) +
         " \r\nChave Acesso: " + chave_ + " \r\nRecebimento: " + DataHoraLog(DhRecbto) + " \r\nProtocolo: " +
         Protocolo + " \r\n";
}

// --- events ---

namespace {

// Joins an event type's own schema with the element inside detEvento that this schema describes.
struct DetalheEvento {
  TSchemaMDFe schema;
  const char* tag;
};

DetalheEvento DetalheDoTipo(dfe::TOrviTipoEvento t) {
  switch (t) {
    case dfe::teCancelamento: return {schevCancMDFe, "evCancMDFe"};
    case dfe::teEncerramento: return {schevEncMDFe, "evEncMDFe"};
    case dfe::teInclusaoCondutor: return {schevIncCondutorMDFe, "evIncCondutorMDFe"};
    case dfe::teInclusaoDFe: return {schevInclusaoDFeMDFe, "evIncDFeMDFe"};
    case dfe::tePagamentoOperacao: return {schevPagtoOperMDFe, "evPagtoOperMDFe"};
    case dfe::teConfirmaServMDFe: return {schevConfirmaServMDFe, "evConfirmaServMDFe"};
    case dfe::teAlteracaoPagtoServMDFe: return {schevAlteracaoPagtoServMDFe, "evAlteracaoPagtoServMDFe"};
    // The schErro and empty tag tell the caller that no detail element can be cut out for this
    // type.
    default: return {schErro, ""};
  }
}

// The element with its tags, or empty.
std::string ElementoCompleto(const std::string& x, const std::string& nome) {
  const std::size_t i = x.find("<" + nome);
  const std::size_t f = i == std::string::npos ? i : x.find("</" + nome + ">", i);
  // The 3 stands for "</" and ">": for infEvento, 9 + 3 covers the 12 characters of
  // "</infEvento>".
  return f == std::string::npos ? std::string() : x.substr(i, f + nome.size() + 3 - i);
}

}  // namespace

TMDFeEnvEvento::TMDFeEnvEvento(TOrviMDFe& owner, TEventoMDFe& evento) : TMDFeWebService(owner), evento_(evento) {
  Clear();
}

// Replaces the answer object, so references into the former answer are no longer valid. The
// configured environment holds until DefinirURL takes the event's own.
void TMDFeEnvEvento::Clear() {
  TMDFeWebService::Clear();
  Fixar(stMDFeEvento, LayMDFeEvento, "ped-eve", "eve");
  cStat = 0;
  xMotivo.clear();
  TpAmb = Conf().WebServices().Ambiente;
  retorno_ = std::make_unique<TRetEventoMDFe>();
}

void TMDFeEnvEvento::DefinirServicoEAction() { ServicoEAcao("MDFeRecepcaoEvento", "/mdfeRecepcaoEvento"); }

// The first event decides for the whole lot: its environment, and the state in its key, choose the
// address. An empty lot is refused here, before DefinirDadosMsg indexes the first event.
void TMDFeEnvEvento::DefinirURL() {
  if (evento_.Evento.Count() == 0) GerarException("ERRO: Nenhum Evento adicionado ao Lote");
  const TInfEvento& ev = evento_.Evento[0].InfEvento;
  TpAmb = ev.tpAmb;
  Layout = LayMDFeEvento;
  LerEnderecoDaTabela(MDFeOwner().GetNomeModeloDFe(), dfe::CodigoUFToUF(dfe::ExtrairUFChaveAcesso(ev.chMDFe)), TpAmb,
                      LayOutMDFeToServico(Layout), VersaoMDFeToDbl(Conf().Geral().VersaoDF), false);
}

void TMDFeEnvEvento::DefinirDadosMsg() {
  // Formatting works on a copy; the caller's events receive only their generated Ids back, at the
  // end.
  TEventoMDFe pedido;
  dfe::CopiarEventos(evento_, pedido, idLote, FPVersaoServico, TpAmb);
  const TGeralConfMDFe& g = Conf().Geral();
  pedido.Opcoes().FormatoAlerta = g.FormatoAlerta();
  pedido.Opcoes().RetirarAcentos = g.RetirarAcentos;
  pedido.Opcoes().RetirarEspacos = g.RetirarEspacos;
  pedido.GerarXml();
  AssinarXML(pedido.XmlEnvio, "eventoMDFe", "infEvento", "Falha ao assinar o Envio de Evento ");

  const TInfEvento& ev = pedido.Evento[0].InfEvento;
  const DetalheEvento d = DetalheDoTipo(ev.tpEvento);
  std::string detalhe = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  if (d.schema != schErro) {
    // The detail is validated as a document of its own, so its element is lifted out of detEvento
    // and given the namespace it had inherited there.
    const std::string conteudo = ConteudoElemento(ConteudoElemento(FPDadosMsg, "detEvento"), d.tag);
    detalhe += "<" + std::string(d.tag) + " " + NsAtributo() + ">" + conteudo + "</" + d.tag + ">";
  }
  const double versao = std::atof(FPVersaoServico.c_str());
  std::string msg;
  platform::net::TDFeSSL& ssl = MDFeOwner().SSL();
  // Two checks: the whole signed event, then the first event's detail against the schema of its
  // type. The second runs only if the first passes, so msg describes the one that failed.
  bool ok = ssl.Validar(FPDadosMsg, MDFeOwner().GerarNomeArqSchema(LayMDFeEvento, versao), msg);
  if (ok) ok = ssl.Validar(detalhe, MDFeOwner().GerarNomeArqSchemaEvento(d.schema, versao), msg);
  if (!ok) throw EOrviMDFeException("Falha na validação dos dados do Evento: " + msg);
  for (int i = 0; i < evento_.Evento.Count() && i < pedido.Evento.Count(); ++i)
    evento_.Evento[i].InfEvento.Id = pedido.Evento[i].InfEvento.Id;
}

// Reads the results and, for an accepted answer, joins each event with its result into a
// procEventoMDFe.
bool TMDFeEnvEvento::TratarResposta() {
  evento_.idLote = idLote;
  ExtrairRetorno({"mdfeRecepcaoEventoResult"});
  VerificarSemResposta();
  retorno_ = std::make_unique<TRetEventoMDFe>();
  retorno_->XmlRetorno = FPRetWS;
  retorno_->LerXml();
  cStat = retorno_->cStat;
  xMotivo = retorno_->xMotivo;
  TpAmb = retorno_->tpAmb;
  FPMsg = xMotivo;
  // Other codes end here with code, message and environment already filled in.
  if (cStat != 135 && cStat != 136) return false;

  const std::string v = MDFeOwner().LerVersaoDeParams(LayMDFeEvento);
  // Cut from the message that was sent, so the signature taken next still belongs to this exact
  // text.
  const std::string infEventoPedido = ElementoCompleto(FPDadosMsg, "infEvento");
  const std::string assinatura = ConteudoElemento(FPDadosMsg, "Signature");
  for (auto& item : evento_.Evento) {
    TInfEvento& ev = item.InfEvento;
    for (auto& r : retorno_->retEvento) {
      TRetInfEvento& ret = r.RetInfEvento;
      // Event and result are paired by key alone, digits only; the first match is used and ends
      // the inner loop.
      if (platform::util::OnlyNumbers(ret.chMDFe) != platform::util::OnlyNumbers(ev.chMDFe)) continue;
      item.RetInfEvento.tpAmb = ret.tpAmb;
      item.RetInfEvento.nProt = ret.nProt;
      item.RetInfEvento.dhRegEvento = ret.dhRegEvento;
      item.RetInfEvento.cStat = ret.cStat;
      item.RetInfEvento.xMotivo = ret.xMotivo;
      const std::string proc =
          "<procEventoMDFe versao=\"" + v + "\" " + NsAtributo() + "><eventoMDFe versao=\"" + v + "\">" +
          infEventoPedido + "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">" + assinatura +
          "</Signature></eventoMDFe><retEventoMDFe versao=\"" + v + "\">" +
          ElementoCompleto(FPRetWS, "infEvento") + "</retEventoMDFe></procEventoMDFe>";
      if (Conf().Arquivos().SalvarEvento) {
        // An event without an Id is named by key, type and sequence, never by the clock.
        std::string nome = platform::util::OnlyNumbers(ev.Id);
        // The fallback gives the same name as a regular Id would: type, key, and sequence 1 as
        // "01".
        if (nome.empty()) {
          char seq[8];
          std::snprintf(seq, sizeof seq, "%02d", ev.nSeqEvento);
          nome = ev.TipoEvento() + platform::util::OnlyNumbers(ev.chMDFe) + seq;
        }
        const std::string pasta = platform::sys::IncludeTrailingPathDelimiter(
            Conf().Arquivos().GetPathEvento(evento_.Evento[0].InfEvento.tpEvento, ev.CNPJCPF));
        const std::string arquivo = pasta + nome + "-procEventoMDFe.xml";
        MDFeOwner().Gravar(arquivo, proc, {}, true);
        ret.NomeArquivo = arquivo;
        item.RetInfEvento.NomeArquivo = arquivo;
      }
      // Stored on both the answer and the caller's event, whether or not a file was written.
      ret.XML = proc;
      item.RetInfEvento.XML = proc;
      break;
    }
  }
  return true;
}

std::string TMDFeEnvEvento::GerarMsgLog() {
  return "Versão Layout: " + retorno_->versao + " \r\nAmbiente: " + dfe::TipoAmbienteToCodigo(retorno_->tpAmb) +
         " \r\nVersão Aplicativo: " + retorno_->verAplic + " \r\nStatus Código: " + std::to_string(cStat) +
         " \r\nStatus Descrição: " + xMotivo + " \r\n";
}

// --- manifests not closed ---

TMDFeConsultaMDFeNaoEnc::TMDFeConsultaMDFeNaoEnc(TOrviMDFe& owner) : TMDFeWebService(owner) { Clear(); }

void TMDFeConsultaMDFeNaoEnc::Clear() {
  TMDFeWebService::Clear();
  Fixar(stMDFeConsulta, LayMDFeConsNaoEnc, "ped-cons", "cons");
  LimparCabecalho(versao, tpAmb, verAplic, cStat, xMotivo, cUF);
  InfMDFe.Clear();
}

void TMDFeConsultaMDFeNaoEnc::DefinirServicoEAction() { ServicoEAcao("MDFeConsNaoEnc", "/mdfeConsNaoEnc"); }

// Needs no state or key, so it falls back on the lookup by Layout, which is set again first.
void TMDFeConsultaMDFeNaoEnc::DefinirURL() {
  Layout = LayMDFeConsNaoEnc;
  TMDFeWebService::DefinirURL();
}

void TMDFeConsultaMDFeNaoEnc::DefinirDadosMsg() {
  FPDadosMsg =
      TConsMDFeNaoEnc{Conf().WebServices().Ambiente, platform::util::OnlyNumbers(CNPJCPF), FPVersaoServico}.GerarXML();
}

bool TMDFeConsultaMDFeNaoEnc::TratarResposta() {
  TRetConsMDFeNaoEnc r;
  LerResposta({"mdfeConsNaoEncResult"}, r);
  dfe::CopiarCabecalho(r, versao, tpAmb, verAplic, cStat, xMotivo, cUF);
  FPMsg = xMotivo;
  // Entries are added to those already in the list; Clear is what empties it.
  for (const auto& i : r.InfMDFe) InfMDFe.New() = i;
  return cStat == 111 || cStat == 112;
}

std::string TMDFeConsultaMDFeNaoEnc::GerarMsgLog() {
  return "Versão Layout: " + versao + " \r\nAmbiente: " + dfe::TipoAmbienteToCodigo(tpAmb) +
         " \r\nVersão Aplicativo: " + verAplic + " \r\nStatus Código: " + std::to_string(cStat) +
         " \r\nStatus Descrição: " + xMotivo + " \r\nUF: " + dfe::CodigoUFToUF(cUF) + " \r\n";
}

// The exception's own text is not used; the message names the service as unavailable.
std::string TMDFeConsultaMDFeNaoEnc::GerarMsgErro(const std::exception&) {
  return dfe::MsgInoperante("WebService Consulta MDF-e nao Encerradas:");
}

// --- the set ---

TWebServices::TWebServices(TOrviMDFe& owner)
    : StatusServico(owner),
      Enviar(owner, owner.Manifestos),
      Retorno(owner, owner.Manifestos),
      Recibo(owner, owner.Manifestos),
      Consulta(owner, owner.Manifestos),
      EnvEvento(owner, owner.EventoMDFe),
      ConsMDFeNaoEnc(owner),
      DistribuicaoDFe(owner),
      EnvioWebService(owner),
      owner_(owner) {}

// Sends the manifests and leaves the outcome in Retorno, whichever path was taken. Clear runs
// before Lote and Sincrono are stored, so that what it resets cannot undo them.
bool TWebServices::Envia(const std::string& lote, bool sincrono) {
  Enviar.Clear();
  Retorno.Clear();
  Enviar.Lote = lote;
  Enviar.Sincrono = sincrono;
  if (!Enviar.Executar()) {
    // Retorno takes over the reception's data before the exception is raised, so the caller can
    // still read the refusal there.
    Retorno.AssumirRecepcao(Enviar);
    owner_.GerarException(Enviar.Msg());
  }
  // The receipt is queried only for an asynchronous call that returned a receipt with status 103;
  // in all other successful cases Retorno takes its data from the reception.
  if (!sincrono && !Trim(Enviar.Recibo).empty() && Enviar.cStat == 103) {
    Retorno.Recibo = Trim(Enviar.Recibo);
    if (!Retorno.Executar()) owner_.GerarException(Retorno.Msg());
    return true;
  }
  Retorno.AssumirRecepcao(Enviar);
  return true;
}

}  // namespace fiscal::mdfe
