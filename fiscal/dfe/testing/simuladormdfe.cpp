/*
 * Answers MDF-e SOAP requests from state kept in memory and, when GuardarEm was called, in a file.
 * Responder unwraps the envelope, picks a handler by the message's root element and wraps its
 * result. A business refusal travels as a cStat under HTTP 200; an unreadable envelope or unknown
 * root gives a SOAP fault with 500. Reception goes through Autorizar, and the later queries and
 * events work on what it recorded. The state is shared under mutex_, which Validar and Autorizar
 * lock themselves, so handlers call them before taking the lock. New authorisations, batches and
 * events are undone in memory when Persistir fails.
 */
#include "simuladormdfe.h"

#include <fiscal/dfe/testing/estadosimulador.h>
#include <fiscal/dfe/testing/textoxml.h>

#include <fiscal/dfe/gzip.h>

#include <platform/cert/crypto.h>
#include <platform/cert/xmlsign.h>
#include <platform/sys/datetime.h>
#include <platform/xml/document.h>

#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace fiscal::dfe::testing {

namespace {

using platform::net::testing::ReceivedRequest;

constexpr const char* kNs = "http://www.portalfiscal.inf.br/mdfe";
constexpr const char* kWsdl = "http://www.portalfiscal.inf.br/mdfe/wsdl/";
// The SOAP 1.2 namespace. Responder compares the request's Envelope and Body against it, so a SOAP
// 1.1 envelope ends in a fault.
constexpr const char* kSoap = "http://www.w3.org/2003/05/soap-envelope";

using detail::Campo;
using detail::Elemento;
using detail::Entre;

// tamanhoTag is the length of the element's tag name and must match the element passed: 4 for
// MDFe, 10 for eventoMDFe.
std::string ComNamespace(const std::string& elemento, std::size_t tamanhoTag) {
  return detail::ComNamespace(elemento, tamanhoTag, kNs);
}

// The service name completes the namespace of the result element: "MDFeConsulta" gives kWsdl
// followed by MDFeConsulta. ret goes in unescaped, so it must already be well-formed XML.
std::string Envelope(const std::string& servico, const std::string& resultado, const std::string& ret) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"" + std::string(kSoap) +
         "\"><soap:Body><" + resultado + " xmlns=\"" + kWsdl + servico + "\">" + ret + "</" + resultado +
         "></soap:Body></soap:Envelope>";
}

// Writes the 3.00 layout version into the root; the distribution answer has version 1.00 and
// builds its own root instead.
std::string Ret(const std::string& raiz, const std::string& corpo) {
  return "<" + raiz + " versao=\"3.00\" xmlns=\"" + kNs + "\">" + corpo + "</" + raiz + ">";
}

// The real time on the clock of the answering authority (SVRS, -03:00), whatever the machine's zone.
std::string Agora() {
  // Three hours are taken off before formatting as UTC, which yields local time at -03:00 without
  // consulting the machine's time zone: 15:00:00 UTC is written 12:00:00-03:00.
  const std::time_t t = std::time(nullptr) - 3 * 3600;
  std::tm g{};
  gmtime_r(&t, &g);
  char b[64];
  std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d-03:00", g.tm_year + 1900, g.tm_mon + 1, g.tm_mday, g.tm_hour,
                g.tm_min, g.tm_sec);
  return b;
}

// A message without tpAmb is answered as environment 2, so the answer's tpAmb is filled even when
// the request fails its schema.
std::string TpAmb(const std::string& msg) {
  const std::string t = Campo(msg, "tpAmb");
  return t.empty() ? "2" : t;
}

// An empty nProt or digVal leaves its element out altogether. Autorizar relies on this: a refused
// manifest has neither, and its protocol then carries just the key, the time and the reason.
std::string ProtMDFe(const std::string& tpAmb, const std::string& chave, const std::string& dh, const std::string& nProt,
                     const std::string& digVal, int cStat, const std::string& xMotivo) {
  std::string p = "<protMDFe versao=\"3.00\"><infProt><tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><chMDFe>" +
                  chave + "</chMDFe><dhRecbto>" + dh + "</dhRecbto>";
  if (!nProt.empty()) p += "<nProt>" + nProt + "</nProt>";
  if (!digVal.empty()) p += "<digVal>" + digVal + "</digVal>";
  return p + "<cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" + xMotivo + "</xMotivo></infProt></protMDFe>";
}

// The text may hold an exception's message or a root name taken from the request, so it is escaped
// to keep the fault well-formed.
std::string Falha(const std::string& texto) {
  return "<soap:Envelope xmlns:soap=\"" + std::string(kSoap) + "\"><soap:Body><soap:Fault><soap:Code><soap:Value>"
         "soap:Sender</soap:Value></soap:Code><soap:Reason><soap:Text xml:lang=\"pt\">" + platform::xml::escapeText(texto) +
         "</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>";
}

}  // namespace

ServicosMDFe::ServicosMDFe(std::string pastaSchemas) : schemas_(std::move(pastaSchemas)) {}

// Builds the lines of an INI file: a comment line, then 27 states × 2 environments = 54 sections.
// Each has its header, 8 services × 2 versions and the QR code address, 18 lines, so 54 × 18 + 1 =
// 973 in all.
std::vector<std::string> ServicosMDFe::TabelaServicos(const std::string& baseURL) {
  static const char* kServicos[] = {"MDFeStatusServico", "MDFeRecepcao",    "MDFeRecepcaoSinc", "MDFeRetRecepcao",
                                    "MDFeConsultaProtocolo", "RecepcaoEvento", "MDFeConsNaoEnc", "MDFeDistDFeInt"};
  static const char* kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                               "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
  std::vector<std::string> t{"; Serviços MDF-e apontados para o simulador da SEFAZ"};
  for (const char* uf : kUFs)
    for (const char* amb : {"P", "H"}) {
      t.push_back(std::string("[MDFe_") + uf + "_" + amb + "]");
      // Both versions of a service point to the same address, for example MDFeStatusServico_3.00
      // to baseURL/mdfe/MDFeStatusServico. Responder chooses by the message and not by the path.
      for (const char* versao : {"1.00", "3.00"})
        for (const char* s : kServicos) t.push_back(std::string(s) + "_" + versao + "=" + baseURL + "/mdfe/" + s);
      t.push_back("URL-QRCode=" + baseURL + "/mdfe/qrCode");
    }
  return t;
}

namespace {
// Goes with cStat 999 wherever Persistir failed and the change was taken back.
constexpr const char* kErroEstadoMDFe = "Rejeição: Erro não catalogado (estado do simulador não gravado)";
}  // namespace

// Loads the saved state and turns on saving to the same file. Records are told apart by their
// first field, and the layouts must stay in step with what Persistir writes.
void ServicosMDFe::GuardarEm(const std::string& arquivo) {
  const std::vector<Registro> registros = LerRegistros(arquivo);
  std::lock_guard lock(mutex_);
  // Reads eight consecutive fields starting at i, in the order Persistir inserts them. A missing
  // field or a cStat that is not a number throws, which the catch below reports as a damaged file.
  auto protocolo = [](const Registro& r, std::size_t i) {
    Protocolo p;
    p.chave = r.at(i);
    p.nProt = r.at(i + 1);
    p.digVal = r.at(i + 2);
    p.dhRecbto = r.at(i + 3);
    p.cnpj = r.at(i + 4);
    p.xml = r.at(i + 5);
    p.cStat = std::stoi(r.at(i + 6));
    p.xMotivo = r.at(i + 7);
    return p;
  };
  try {
    for (const Registro& r : registros) {
      const std::string& tipo = r.at(0);
      if (tipo == "seq") sequencia_ = std::stoll(r.at(1));
      else if (tipo == "aut") autorizados_[r.at(1)] = protocolo(r, 1);
      else if (tipo == "ev") eventos_[r.at(1)].push_back(r.at(2));
      else if (tipo == "enc") encerrados_.insert(r.at(1));
      else if (tipo == "canc") cancelados_.insert(r.at(1));
      else if (tipo == "lote") {
        Lote& l = lotes_[r.at(1)];
        l.emProcessamento = std::stoi(r.at(2));
        // A batch record has three leading fields and then groups of eight, one per protocol. With
        // 11 fields, i = 3 passes since 3 + 8 <= 11, and i = 11 stops the loop, giving one
        // protocol.
        for (std::size_t i = 3; i + 8 <= r.size(); i += 8) l.protocolos.push_back(protocolo(r, i));
      } else throw std::runtime_error(tipo);
    }
  } catch (const std::exception&) {
    throw std::runtime_error("estado do simulador danificado: " + arquivo);
  }
  // Set last, so a load that throws does not make this file the target of later saves.
  arquivoEstado_ = arquivo;
}

// Hands the whole state over for writing, not just the change. It reads the shared maps without
// locking, so the caller must hold mutex_. False means nothing can be relied on as saved, and the
// caller must take its change back and answer 999.
bool ServicosMDFe::Persistir() {
  // Without a state file the simulator works from memory alone, and that counts as success so that
  // callers do not roll back.
  if (arquivoEstado_.empty()) return true;
  auto protocolo = [](Registro& r, const Protocolo& p) {
    // The field order is the file format: GuardarEm reads these eight by position, so a field
    // added or moved here must be changed there too.
    r.insert(r.end(), {p.chave, p.nProt, p.digVal, p.dhRecbto, p.cnpj, p.xml, std::to_string(p.cStat), p.xMotivo});
  };
  // The counter is saved with the rest so that numbering continues after a reload instead of
  // issuing protocol and receipt numbers again.
  std::vector<Registro> registros{{"seq", std::to_string(sequencia_)}};
  for (const auto& [chave, p] : autorizados_) {
    Registro r{"aut"};
    protocolo(r, p);
    registros.push_back(std::move(r));
  }
  for (const auto& [chave, lista] : eventos_)
    for (const std::string& e : lista) registros.push_back({"ev", chave, e});
  for (const std::string& c : encerrados_) registros.push_back({"enc", c});
  for (const std::string& c : cancelados_) registros.push_back({"canc", c});
  for (const auto& [nRec, l] : lotes_) {
    Registro r{"lote", nRec, std::to_string(l.emProcessamento)};
    for (const Protocolo& p : l.protocolos) protocolo(r, p);
    registros.push_back(std::move(r));
  }
  try {
    GravarRegistros(arquivoEstado_, registros);
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "MvSimuladorSefaz: %s\n", e.what());
    return false;
  }
}

// Sets how many receipt queries answer "in processing" before the result. Recepcao copies the
// value into each new batch, so batches already received keep theirs. With 2, the first two
// queries give 105 and the third 104.
void ServicosMDFe::SetEmProcessamento(int vezes) {
  std::lock_guard lock(mutex_);
  emProcessamento_ = vezes;
}

// Counts requests by the root element of their message, including unknown roots and messages later
// refused by schema; those whose envelope could not be read are not counted. Uses find because
// operator[] would insert and cannot be called in a const method.
int ServicosMDFe::Pedidos(const std::string& raiz) const {
  std::lock_guard lock(mutex_);
  auto it = pedidos_.find(raiz);
  return it == pedidos_.end() ? 0 : it->second;
}

bool ServicosMDFe::Autorizado(const std::string& chave) const {
  std::lock_guard lock(mutex_);
  return autorizados_.count(chave) > 0;
}

bool ServicosMDFe::Encerrado(const std::string& chave) const {
  std::lock_guard lock(mutex_);
  return encerrados_.count(chave) > 0;
}

bool ServicosMDFe::Cancelado(const std::string& chave) const {
  std::lock_guard lock(mutex_);
  return cancelados_.count(chave) > 0;
}

// Returns an empty text for a valid message and the validator's message otherwise. It locks mutex_
// itself, so calling it with the lock held would lock the mutex twice in one thread.
std::string ServicosMDFe::Validar(const std::string& msg, const std::string& schema) {
  std::lock_guard lock(mutex_);
  platform::xml::ValidationResult r = schemas_.validate(msg, schema);
  return r.valid ? std::string() : r.message();
}

// Advances the counter, so the caller must hold mutex_. The result has 15 digits: 9352 and the
// counter padded to 11, so 1 gives 935200000000001.
std::string ServicosMDFe::NovoProtocolo() {
  char b[32];
  std::snprintf(b, sizeof b, "9352%011lld", ++sequencia_);
  return b;
}

// Handles one request from the body alone. Status starts at 200 and stays there for refusals by a
// service, since those are ordinary answers for the client to read in cStat.
std::string ServicosMDFe::Responder(const ReceivedRequest& r, int& status) {
  status = 200;
  // SOAP 1.2 with the message (or, for the synchronous reception, its gzip
  // member in Base64) inside mdfeDadosMsg.
  std::string msg;
  bool compactada = false;
  try {
    platform::xml::Document env = platform::xml::Document::parse(r.body);
    platform::xml::Node raiz = env.root();
    platform::xml::Node corpo = raiz.child("Body", kSoap);
    if (raiz.localName() != "Envelope" || raiz.namespaceUri() != kSoap || !corpo) throw std::runtime_error("not SOAP 1.2");
    // The first child may be the white space between tags, which has no name, so nodes are skipped
    // up to the first element.
    platform::xml::Node dados = corpo.firstChild();
    while (dados && dados.name().empty()) dados = dados.nextSibling();
    if (!dados || dados.localName() != "mdfeDadosMsg") throw std::runtime_error("sem mdfeDadosMsg");
    platform::xml::Node m = dados.firstChild();
    while (m && m.localName().empty()) m = m.nextSibling();
    // An element inside mdfeDadosMsg is the message itself; without one, the text content is taken
    // as Base64 of a gzip member.
    if (m) {
      msg = m.toString();
    } else {
      // A gzip member has at least 18 bytes, a 10-byte header and an 8-byte trailer. The expected
      // header is built with an explicit length because it contains NULs; as a plain C string it
      // would end after three bytes.
      const std::string gz = platform::cert::base64Decode(dados.text());
      // One gzip member, deflate, no flags, mtime 0, operating system "unknown".
      if (gz.size() < 18 || gz.compare(0, 10, std::string("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\xFF", 10)) != 0)
        throw std::runtime_error("cabeçalho gzip inesperado");
      msg = DescompactarGzip(gz, 16u << 20);
      compactada = true;
    }
  } catch (const std::exception& e) {
    // Everything that goes wrong while unwrapping, from XML parsing to Base64 and gzip, ends here
    // as one kind of fault.
    status = 500;
    return Falha(std::string("Envelope inválido: ") + e.what());
  }
  // Takes the text between "<" and the first space, ">" or "/". In "<consStatServMDFe xmlns=..."
  // the space is at index 17, so 16 characters are kept. The message must begin with its element:
  // an XML declaration would give "?xml" and be answered as unknown.
  const std::string raiz = msg.substr(1, msg.find_first_of(" >/") - 1);
  {
    // The lock is confined to this block because the handlers called below lock mutex_ themselves.
    std::lock_guard lock(mutex_);
    ++pedidos_[raiz];
  }
  // A bare MDFe is accepted just in compressed form, the form of the synchronous reception. Sent
  // as plain XML it matches no line below and gets the fault.
  if (compactada && raiz == "MDFe") return Envelope("MDFeRecepcaoSinc", "mdfeRecepcaoResult", RecepcaoSinc(msg));
  if (raiz == "consStatServMDFe") return Envelope("MDFeStatusServico", "mdfeStatusServicoMDFResult", Status(msg));
  if (raiz == "enviMDFe") return Envelope("MDFeRecepcao", "mdfeRecepcaoLoteResult", Recepcao(msg));
  if (raiz == "consReciMDFe") return Envelope("MDFeRetRecepcao", "mdfeRetRecepcaoResult", Recibo(msg));
  if (raiz == "consSitMDFe") return Envelope("MDFeConsulta", "mdfeConsultaMDFResult", Situacao(msg));
  if (raiz == "eventoMDFe") return Envelope("MDFeRecepcaoEvento", "mdfeRecepcaoEventoResult", Evento(msg));
  if (raiz == "consMDFeNaoEnc") return Envelope("MDFeConsNaoEnc", "mdfeConsNaoEncResult", NaoEncerrados(msg));
  if (raiz == "distDFeInt") return Envelope("MDFeDistribuicaoDFe", "mdfeDistDFeInteresseResult", Distribuicao(msg));
  status = 500;
  return Falha("mensagem MDF-e desconhecida: " + raiz);
}

std::string ServicosMDFe::Status(const std::string& msg) {
  const std::string base = "<tpAmb>" + TpAmb(msg) + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic>";
  if (!Validar(msg, "consStatServMDFe_v3.00.xsd").empty())
    return Ret("retConsStatServMDFe", base + "<cStat>215</cStat><xMotivo>Rejeição: Falha no schema XML</xMotivo><cUF>35</cUF>"
               "<dhRecbto>" + Agora() + "</dhRecbto>");
  return Ret("retConsStatServMDFe", base + "<cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo><cUF>35</cUF>"
             "<dhRecbto>" + Agora() + "</dhRecbto><tMed>1</tMed>");
}

// Judges one manifest in a fixed order: schema 225, signature 297, duplicate 204, then 100. The
// returned protocol carries the key, time and reason in every case, but nProt and digVal on
// success alone. It locks mutex_, so callers must not hold it.
ServicosMDFe::Protocolo ServicosMDFe::Autorizar(const std::string& mdfe) {
  Protocolo p;
  p.chave = Entre(mdfe, "Id=\"MDFe", "\"");
  p.dhRecbto = Agora();
  // The full text is kept because Distribuicao sends the manifest back inside its mdfeProc, and
  // the issuer's CNPJ because NaoEncerrados selects by it.
  p.xml = mdfe;
  p.cnpj = Campo(Elemento(mdfe, "emit"), "CNPJ");
  if (const std::string erro = Validar(mdfe, "mdfe_v3.00.xsd"); !erro.empty()) {
    p.cStat = 225;
    p.xMotivo = "Rejeição: Falha no Schema XML do MDF-e";
    return p;
  }
  platform::cert::VerifyOptions o;
  o.element = "infMDFe";
  if (!platform::cert::verifyXml(mdfe, o).valid) {
    p.cStat = 297;
    p.xMotivo = "Rejeição: Assinatura difere do calculado";
    return p;
  }
  // Taken after the schema and signature checks, and held from the duplicate search to the save,
  // so two requests with the same key cannot both be authorised.
  std::lock_guard lock(mutex_);
  auto it = autorizados_.find(p.chave);
  if (it != autorizados_.end()) {
    p.cStat = 204;
    // The refusal quotes the protocol and time of the earlier authorisation, which lets the client
    // recover them. The stored record stays as it was.
    p.xMotivo = "Rejeição: Duplicidade de MDF-e [nProt:" + it->second.nProt + "][dhAut:" + it->second.dhRecbto + "]";
    return p;
  }
  p.nProt = NovoProtocolo();
  p.digVal = Campo(mdfe, "DigestValue");
  p.cStat = 100;
  p.xMotivo = "Autorizado o uso do MDF-e";
  autorizados_[p.chave] = p;
  if (!Persistir()) {
    // Memory must not keep an authorisation the file lacks, so the entry is removed and the
    // protocol emptied into a refusal. The counter is not turned back; the number is simply
    // skipped.
    autorizados_.erase(p.chave);
    p.nProt.clear();
    p.digVal.clear();
    p.cStat = 999;
    p.xMotivo = kErroEstadoMDFe;
  }
  return p;
}

std::string ServicosMDFe::RecepcaoSinc(const std::string& mdfe) {
  const std::string tpAmb = TpAmb(mdfe);
  const Protocolo p = Autorizar(mdfe);
  // The answer's own status is 100 only when the manifest was authorised.
  return Ret("retMDFe", "<tpAmb>" + tpAmb + "</tpAmb><cUF>" + Campo(mdfe, "cUF") +
                            "</cUF><verAplic>SIMULADOR-1.0</verAplic><cStat>" + std::to_string(p.cStat) + "</cStat><xMotivo>" +
                            p.xMotivo + "</xMotivo>" +
                            ProtMDFe(tpAmb, p.chave, p.dhRecbto, p.nProt, p.digVal, p.cStat, p.xMotivo));
}

// Receives a batch with one manifest and answers with a receipt. The answer is 103 even when the
// manifest was refused: its own verdict is stored in the batch and comes out through Recibo.
std::string ServicosMDFe::Recepcao(const std::string& msg) {
  const std::string tpAmb = TpAmb(msg);
  auto cabecalho = [&](int cStat, const std::string& xMotivo) {
    return "<tpAmb>" + tpAmb + "</tpAmb><cUF>35</cUF><verAplic>SIMULADOR-1.0</verAplic><cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>" + xMotivo + "</xMotivo>";
  };
  if (!Validar(msg, "enviMDFe_v3.00.xsd").empty())
    return Ret("retEnviMDFe", cabecalho(225, "Rejeição: Falha no Schema XML do lote de MDF-e"));
  // Cut out of enviMDFe, the manifest would lack a namespace declared on the parent, and it has to
  // stand alone for the schema and signature checks.
  const std::string mdfe = ComNamespace(Elemento(msg, "MDFe"), 4);
  // Autorizar runs before the lock below since it takes mutex_ itself. The batch keeps the
  // resulting protocol, accepted or not.
  Lote lote{{Autorizar(mdfe)}, 0};
  std::lock_guard lock(mutex_);
  lote.emProcessamento = emProcessamento_;
  char nRec[32];
  // Receipts share the counter with protocols but have their own form, 35 and 13 digits. From a
  // fresh state, an accepted manifest takes 1 and its receipt is 350000000000002.
  std::snprintf(nRec, sizeof nRec, "35%013lld", ++sequencia_);
  lotes_[nRec] = lote;
  if (!Persistir()) {
    lotes_.erase(nRec);
    return Ret("retEnviMDFe", cabecalho(999, kErroEstadoMDFe));
  }
  return Ret("retEnviMDFe", cabecalho(103, "Lote recebido com sucesso") + "<infRec><nRec>" + nRec +
                                "</nRec><dhRecbto>" + Agora() + "</dhRecbto><tMed>1</tMed></infRec>");
}

// Answers a receipt query: 106 for an unknown number, 105 while the batch still counts down, then
// 104 with the protocols. The batch is not removed, so a finished receipt can be asked again with
// the same result.
std::string ServicosMDFe::Recibo(const std::string& msg) {
  const std::string tpAmb = TpAmb(msg), nRec = Campo(msg, "nRec");
  auto cabecalho = [&](int cStat, const std::string& xMotivo) {
    return "<tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><nRec>" + nRec + "</nRec><cStat>" +
           std::to_string(cStat) + "</cStat><xMotivo>" + xMotivo + "</xMotivo><cUF>35</cUF>";
  };
  if (!Validar(msg, "consReciMDFe_v3.00.xsd").empty())
    return Ret("retConsReciMDFe", cabecalho(225, "Rejeição: Falha no Schema XML"));
  std::lock_guard lock(mutex_);
  auto it = lotes_.find(nRec);
  if (it == lotes_.end()) return Ret("retConsReciMDFe", cabecalho(106, "Lote não localizado"));
  if (it->second.emProcessamento > 0) {
    // Each query uses up one "in processing" answer, so the client's polling moves the batch on,
    // not elapsed time.
    --it->second.emProcessamento;
    return Ret("retConsReciMDFe", cabecalho(105, "Lote em processamento"));
  }
  std::string r = cabecalho(104, "Lote processado");
  for (const Protocolo& p : it->second.protocolos)
    r += ProtMDFe(tpAmb, p.chave, p.dhRecbto, p.nProt, p.digVal, p.cStat, p.xMotivo);
  return Ret("retConsReciMDFe", r);
}

std::string ServicosMDFe::Situacao(const std::string& msg) {
  const std::string tpAmb = TpAmb(msg), chave = Campo(msg, "chMDFe");
  auto cabecalho = [&](int cStat, const std::string& xMotivo) {
    // The state code is the first two digits of the key; an empty key gives an empty cUF, as
    // substr at 0 is valid on an empty text.
    return "<tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>" + xMotivo + "</xMotivo><cUF>" + chave.substr(0, 2) + "</cUF>";
  };
  if (!Validar(msg, "consSitMDFe_v3.00.xsd").empty())
    return Ret("retConsSitMDFe", cabecalho(215, "Rejeição: Falha no schema XML"));
  std::lock_guard lock(mutex_);
  auto it = autorizados_.find(chave);
  if (it == autorizados_.end())
    return Ret("retConsSitMDFe", cabecalho(217, "Rejeição: MDF-e não consta na base de dados da SEFAZ"));
  const Protocolo& p = it->second;
  int cStat = 100;
  std::string xMotivo = "Autorizado o uso do MDF-e";
  // Cancellation is tested first because Evento lets a closed manifest be cancelled; one that is
  // in both sets answers 101, not 132.
  if (cancelados_.count(chave)) {
    cStat = 101;
    xMotivo = "Cancelamento de MDF-e homologado";
  } else if (encerrados_.count(chave)) {
    cStat = 132;
    xMotivo = "Encerramento de MDF-e homologado";
  }
  // The embedded protocol is that of the authorisation, so it stays at 100 even when the answer's
  // own status is 101 or 132.
  std::string r = cabecalho(cStat, xMotivo) + ProtMDFe(tpAmb, p.chave, p.dhRecbto, p.nProt, p.digVal, 100,
                                                       "Autorizado o uso do MDF-e");
  // Each event inside its holder, as the schema has it.
  for (const std::string& e : eventos_[chave]) r += "<procEventoMDFe versao=\"3.00\">" + e + "</procEventoMDFe>";
  return Ret("retConsSitMDFe", r);
}

// Registers an event on an authorised manifest. Types 110111 and 110112 also mark it cancelled or
// closed; other types that pass the schema are stored without changing its situation.
std::string ServicosMDFe::Evento(const std::string& msg) {
  const std::string tpAmb = TpAmb(msg), chave = Campo(msg, "chMDFe"), tipo = Campo(msg, "tpEvento"),
                    seq = Campo(msg, "nSeqEvento");
  auto resposta = [&](int cStat, const std::string& xMotivo, const std::string& nProt) {
    return Ret("retEventoMDFe", "<infEvento><tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><cOrgao>" +
                                    chave.substr(0, 2) + "</cOrgao><cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" +
                                    xMotivo + "</xMotivo><chMDFe>" + chave + "</chMDFe><tpEvento>" + tipo +
                                    "</tpEvento><nSeqEvento>" + seq + "</nSeqEvento><dhRegEvento>" + Agora() +
                                    "</dhRegEvento>" + (nProt.empty() ? std::string() : "<nProt>" + nProt + "</nProt>") +
                                    "</infEvento>");
  };
  // The length is checked along with the schema, since the key's first two digits give cOrgao and
  // the key indexes the state below.
  if (chave.size() != 44 || !Validar(msg, "eventoMDFe_v3.00.xsd").empty())
    return resposta(215, "Rejeição: Falha no schema XML", "");
  platform::cert::VerifyOptions o;
  o.element = "infEvento";
  if (!platform::cert::verifyXml(msg, o).valid) return resposta(297, "Rejeição: Assinatura difere do calculado", "");
  std::lock_guard lock(mutex_);
  if (!autorizados_.count(chave)) return resposta(217, "Rejeição: MDF-e não consta na base de dados da SEFAZ", "");
  // After cancellation every further event is refused, of whatever type. After closing, just a
  // second closing is, so cancellation remains possible.
  if (cancelados_.count(chave) || (tipo == "110112" && encerrados_.count(chave)))
    return resposta(631, "Rejeição: Duplicidade de evento", "");
  // Both flags record that this very call inserted the key, so the rollback below removes nothing
  // that an earlier event put there.
  const bool cancela = tipo == "110111" && cancelados_.insert(chave).second;
  const bool encerra = tipo == "110112" && encerrados_.insert(chave).second;
  char nProt[32];
  std::snprintf(nProt, sizeof nProt, "9352%011lld", ++sequencia_);
  // Built before storing because the stored procEventoMDFe joins the event and this answer, and
  // the client must receive the same text, with the same time and protocol.
  const std::string ret = resposta(135, "Evento registrado e vinculado a MDF-e", nProt);
  eventos_[chave].push_back("<procEventoMDFe versao=\"3.00\" xmlns=\"" + std::string(kNs) + "\">" +
                            ComNamespace(Elemento(msg, "eventoMDFe"), 10) + ret + "</procEventoMDFe>");
  if (!Persistir()) {
    if (cancela) cancelados_.erase(chave);
    if (encerra) encerrados_.erase(chave);
    // The last entry is the one just pushed, as the lock has been held since.
    eventos_[chave].pop_back();
    return resposta(999, kErroEstadoMDFe, "");
  }
  return ret;
}

// Lists the issuer's authorised manifests that are neither closed nor cancelled: 111 with the
// list, or 112 when none is left.
std::string ServicosMDFe::NaoEncerrados(const std::string& msg) {
  const std::string tpAmb = TpAmb(msg);
  std::string doc = Campo(msg, "CNPJ");
  if (doc.empty()) doc = Campo(msg, "CPF");
  auto cabecalho = [&](int cStat, const std::string& xMotivo) {
    return "<tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>" + xMotivo + "</xMotivo><cUF>35</cUF>";
  };
  if (!Validar(msg, "consMDFeNaoEnc_v3.00.xsd").empty())
    return Ret("retConsMDFeNaoEnc", cabecalho(215, "Rejeição: Falha no schema XML"));
  std::lock_guard lock(mutex_);
  std::string lista;
  for (const auto& [chave, p] : autorizados_)
    if (p.cnpj == doc && !encerrados_.count(chave) && !cancelados_.count(chave))
      lista += "<infMDFe><chMDFe>" + chave + "</chMDFe><nProt>" + p.nProt + "</nProt></infMDFe>";
  if (lista.empty()) return Ret("retConsMDFeNaoEnc", cabecalho(112, "Consulta não encerrados não localizou MDF-e"));
  return Ret("retConsMDFeNaoEnc", cabecalho(111, "Consulta não encerrados localizou MDF-e") + lista);
}

std::string ServicosMDFe::Distribuicao(const std::string& msg) {
  // Every manifest authorised here (with its events), numbered by NSU in key order.
  std::string docs;
  // Numbers are counted afresh in each request and belong to that answer alone. If manifest A has
  // one event and B none, A gets 1, its event 2 and B 3, and both ultNSU and maxNSU end in 3.
  int nsu = 0;
  auto doc = [&](const std::string& schema, const std::string& xml) {
    char n[32];
    std::snprintf(n, sizeof n, "%015d", ++nsu);
    docs += std::string("<docZip NSU=\"") + n + "\" schema=\"" + schema + "\">" +
            platform::cert::base64Encode(CompactarGzip(xml)) + "</docZip>";
  };
  {
    std::lock_guard lock(mutex_);
    for (const auto& [chave, p] : autorizados_) {
      // A key in the request narrows the answer to that manifest and its events. Those skipped
      // take no number, so the count still starts at 1.
      const std::string c = Campo(msg, "chMDFe");
      if (!c.empty() && c != chave) continue;
      doc("procMDFe_v3.00.xsd", "<mdfeProc versao=\"3.00\" xmlns=\"" + std::string(kNs) + "\">" + p.xml +
                                    ProtMDFe("2", p.chave, p.dhRecbto, p.nProt, p.digVal, 100, "Autorizado o uso do MDF-e") +
                                    "</mdfeProc>");
      for (const std::string& e : eventos_[chave]) doc("procEventoMDFe_v3.00.xsd", e);
    }
  }
  char ult[32];
  std::snprintf(ult, sizeof ult, "%015d", nsu);
  // The first 19 characters of Agora are YYYY-MM-DDThh:mm:ss, which leaves out the zone offset.
  // With nothing found, nsu is 0, the status is 137 and loteDistDFeInt is omitted rather than sent
  // empty.
  const std::string corpo = "<tpAmb>" + TpAmb(msg) + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><cStat>" +
                            (nsu ? "138</cStat><xMotivo>Documento(s) localizado(s)" : "137</cStat><xMotivo>Nenhum documento localizado") +
                            "</xMotivo><dhResp>" + Agora().substr(0, 19) + "</dhResp><ultNSU>" + ult + "</ultNSU><maxNSU>" + ult +
                            "</maxNSU>" + (docs.empty() ? std::string() : "<loteDistDFeInt>" + docs + "</loteDistDFeInt>");
  return "<retDistDFeInt versao=\"1.00\" xmlns=\"" + std::string(kNs) + "\">" + corpo + "</retDistDFeInt>";
}

}  // namespace fiscal::dfe::testing
