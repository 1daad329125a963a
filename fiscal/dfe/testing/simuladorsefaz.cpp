/*
 * Answers NF-e and NFC-e web-service calls over TLS from an in-memory store that can be mirrored
 * to disk. Each request enters through Responder, which picks authority and service from the path,
 * unwraps the SOAP message into a Pedido, notes any envelope refusal and passes it to the handler
 * of the root element. Handlers answer that early code first, then check the schema, then take
 * mutex_ and run the business rules against the state that Circ exposes. Whatever changes the
 * state calls Persistir while the lock is held and undoes the change if the write fails.
 */
#include "simuladorsefaz.h"

#include <fiscal/dfe/testing/estadosimulador.h>
#include <fiscal/dfe/testing/textoxml.h>

#include <fiscal/dfe/gzip.h>

#include <platform/cert/crypto.h>
#include <platform/cert/xmlsign.h>
#include <platform/xml/document.h>

#include <algorithm>
#include <iterator>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <stdexcept>

namespace fiscal::dfe::testing {

namespace {

using platform::net::testing::ReceivedRequest;
using platform::net::testing::SoapRule;

constexpr const char* kNs = "http://www.portalfiscal.inf.br/nfe";
constexpr const char* kWsdl = "http://www.portalfiscal.inf.br/nfe/wsdl/";
constexpr const char* kSoap = "http://www.w3.org/2003/05/soap-envelope";
// 500 * 1024 is 512000 bytes. Above it the service answers normally with code 214, whereas above
// kLimiteRequisicao the request ends in a SOAP fault with HTTP 500 and is not parsed.
constexpr std::size_t kLimiteMensagem = 500 * 1024;       // 214 above it
constexpr std::size_t kLimiteRequisicao = 4 * 1024 * 1024;  // refused before reading the envelope

// The official texts of the codes this simulator answers.
const std::map<int, std::string>& Textos() {
  static const std::map<int, std::string> t{
      {100, "Autorizado o uso da NF-e"},
      {101, "Cancelamento de NF-e homologado"},
      {102, "Inutilização de número homologado"},
      {103, "Lote recebido com sucesso"},
      {104, "Lote processado"},
      {105, "Lote em processamento"},
      {106, "Lote não localizado"},
      {107, "Serviço em Operação"},
      {128, "Lote de Evento Processado"},
      {135, "Evento registrado e vinculado a NF-e"},
      {136, "Evento registrado, mas não vinculado a NF-e"},
      {207, "Rejeição: CNPJ do emitente inválido"},
      {213, "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital"},
      {214, "Rejeição: Tamanho da mensagem excedeu o limite estabelecido"},
      {215, "Rejeição: Falha no schema XML"},
      {217, "Rejeição: NF-e não consta na base de dados da SEFAZ"},
      {222, "Rejeição: Protocolo de Autorização de Uso difere do cadastrado"},
      {225, "Rejeição: Falha no Schema XML do lote de NFe"},
      {226, "Rejeição: Código da UF do Emitente diverge da UF autorizadora"},
      {228, "Rejeição: Data de Emissão muito atrasada"},
      {236, "Rejeição: Chave de Acesso com dígito verificador inválido"},
      {241, "Rejeição: Um número da faixa já foi utilizado"},
      {252, "Rejeição: Ambiente informado diverge do Ambiente de recebimento"},
      {256, "Rejeição: Uma NF-e da faixa já está inutilizada na Base de dados da SEFAZ"},
      {297, "Rejeição: Assinatura difere do calculado"},
      {402, "Rejeição: XML da área de dados com codificação diferente de UTF-8"},
      {404, "Rejeição: Uso de prefixo de namespace não permitido"},
      {410, "Rejeição: UF informada no campo cUF não é atendida pelo Web Service"},
      {453, "Rejeição: Ano de inutilização não pode ser superior ao Ano atual"},
      {502, "Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes"},
      {573, "Rejeição: Duplicidade de Evento"},
      {577, "Rejeição: A data do evento não pode ser menor que a data de emissão da NF-e"},
      {578, "Rejeição: A data do evento não pode ser maior que a data do processamento"},
      {580, "Rejeição: O evento exige uma NF-e autorizada"},
      {594, "Rejeição: O número de sequencia do evento informado é maior que o permitido"},
      {703, "Rejeição: Data-Hora de Emissão posterior ao horário de recebimento"},
      {764, "Rejeição: Solicitada resposta síncrona para Lote com mais de uma NF-e (indSinc=1)"},
      {999, "Rejeição: Erro não catalogado (estado do simulador não gravado)"},
  };
  return t;
}

// Throws std::out_of_range for a code that Textos() does not list, so a handler that answers a new
// code through Texto needs the entry added first. Codes such as 137, 138 and 539 are answered with
// their text written in place.
const std::string& Texto(int cStat) { return Textos().at(cStat); }

// The authorities, their state code (0 for the shared ones) and clock offset in minutes.
struct Autoridade {
  const char* sigla;
  int cUF;
  // Minutes to add to UTC, negative west of Greenwich: -180 is printed by DataHora as -03:00 and
  // -300 as -05:00.
  int fuso;
};
constexpr Autoridade kAutoridades[] = {
    {"AC", 12, -300}, {"AL", 27, -180}, {"AM", 13, -240}, {"AP", 16, -180}, {"BA", 29, -180}, {"CE", 23, -180},
    {"DF", 53, -180}, {"ES", 32, -180}, {"GO", 52, -180}, {"MA", 21, -180}, {"MG", 31, -180}, {"MS", 50, -240},
    {"MT", 51, -240}, {"PA", 15, -180}, {"PB", 25, -180}, {"PE", 26, -180}, {"PI", 22, -180}, {"PR", 41, -180},
    {"RJ", 33, -180}, {"RN", 24, -180}, {"RO", 11, -240}, {"RR", 14, -240}, {"RS", 43, -180}, {"SC", 42, -180},
    {"SE", 28, -180}, {"SP", 35, -180}, {"TO", 17, -180}, {"SVRS", 0, -180}, {"SVAN", 0, -180},
    {"SVC-AN", 0, -180}, {"SVC-RS", 0, -180}, {"AN", 91, -180}};

const Autoridade* AutoridadePorSigla(const std::string& sigla) {
  for (const Autoridade& a : kAutoridades)
    if (sigla == a.sigla) return &a;
  return nullptr;
}

// Who authorises a state's documents of a model (the states with no service of their own use SVRS or SVAN).
std::string Autorizador(const std::string& modelo, const std::string& uf) {
  // Both sets hold the states that run their own service, one set per model. BA and PE are in the
  // first set only, so their NF-e stays at home while their NFC-e goes to SVRS.
  static const std::set<std::string> proprias55{"AM", "BA", "GO", "MG", "MS", "MT", "PE", "PR", "RS", "SP"};
  static const std::set<std::string> proprias65{"AM", "GO", "MG", "MS", "MT", "PR", "RS", "SP"};
  const Autoridade* a = AutoridadePorSigla(uf);
  // Unknown names, the shared services (code 0) and AN (91) stand for themselves, so a table
  // section for SVRS points at SVRS.
  if (!a || !a->cUF || a->cUF == 91) return uf;
  // RJ is in neither set and gives SVRS, MA gives SVAN, and SP gives SP.
  if (modelo == "NFe") return proprias55.count(uf) ? uf : uf == "MA" ? "SVAN" : "SVRS";
  return proprias65.count(uf) ? uf : "SVRS";
}

// Whether an authority takes documents of this state.
bool Atende(const Autoridade& a, int cUF) {
  // A state's own service takes that state's code and no other. Codes 0 and 91 fall through to the
  // search below, where a cUF that matches no state in the table ends as false.
  if (a.cUF && a.cUF != 91) return a.cUF == cUF;
  const std::string s = a.sigla;
  for (const Autoridade& e : kAutoridades)
    if (e.cUF == cUF && e.cUF != 91) {
      // One path serves both models, so it is enough that either of them is routed here. BA (29)
      // is accepted because its NFC-e goes to SVRS although its NF-e does not; SP (35) is refused
      // because it has its own service for both.
      if (s == "SVRS") return Autorizador("NFe", e.sigla) == "SVRS" || Autorizador("NFCe", e.sigla) == "SVRS";
      if (s == "SVAN") return Autorizador("NFe", e.sigla) == "SVAN";
      return true;  // the contingency and national services take every state
    }
  return false;
}

// Each service: the operation of its path, its message and its result element.
struct Servico {
  const char* chave;     // key of the service table
  const char* operacao;  // last part of the path and of the WSDL namespace
  const char* metodo;
  const char* raiz;      // its message
};
constexpr Servico kServicos[] = {
    {"NfeStatusServico_4.00", "NFeStatusServico4", "nfeStatusServicoNF", "consStatServ"},
    {"NfeAutorizacao_4.00", "NFeAutorizacao4", "nfeAutorizacaoLote", "enviNFe"},
    {"NfeRetAutorizacao_4.00", "NFeRetAutorizacao4", "nfeRetAutorizacaoLote", "consReciNFe"},
    {"NfeConsultaProtocolo_4.00", "NFeConsultaProtocolo4", "nfeConsultaNF", "consSitNFe"},
    {"NfeInutilizacao_4.00", "NFeInutilizacao4", "nfeInutilizacaoNF", "inutNFe"},
    {"RecepcaoEvento_1.00", "NFeRecepcaoEvento4", "nfeRecepcaoEvento", "envEvento"},
    {"EventoEPEC_1.00", "NFeRecepcaoEvento4", "nfeRecepcaoEvento", "envEvento"},
    {"NfeConsultaCadastro_2.00", "CadConsultaCadastro4", "consultaCadastro", "ConsCad"},
    {"NFeDistribuicaoDFe_1.01", "NFeDistribuicaoDFe", "nfeDistDFeInteresse", "distDFeInt"},
    {"AdministrarCSCNFCe_1.00", "CscNFCe", "admCscNFCe", "admCscNFCe"}};

const Servico* ServicoPorOperacao(const std::string& operacao) {
  // The first match wins. RecepcaoEvento_1.00 and EventoEPEC_1.00 share an operation, which does
  // no harm because their method and message root are the same too; if one of them changes, this
  // search can no longer tell them apart.
  for (const Servico& s : kServicos)
    if (operacao == s.operacao) return &s;
  return nullptr;
}

platform::net::testing::SoapTestServer::Options Opcoes(int porta) {
  platform::net::testing::SoapTestServer::Options o;
  o.tls = true;
  // The client certificate is needed beyond the handshake: Responder takes the caller's CNPJ from
  // its subject, and the rules receive it through Circ.
  o.requireClientCert = true;
  o.port = porta;
  o.keptRequests = 1000;  // a long-running demo must not keep every request it ever got
  return o;
}

using detail::Campo;
using detail::Elemento;
using detail::Entre;

std::string ComNamespace(const std::string& elemento, std::size_t tamanhoTag) {
  return detail::ComNamespace(elemento, tamanhoTag, kNs);
}

std::string FalhaSoap(const std::string& texto) {
  // The text is escaped because it may quote element names or parser messages that come from the
  // request itself.
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"" + std::string(kSoap) +
         "\"><soap:Body><soap:Fault><soap:Code><soap:Value>soap:Sender</soap:Value></soap:Code><soap:Reason>"
         "<soap:Text xml:lang=\"pt\">" + platform::xml::escapeText(texto) +
         "</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>";
}

// The answer in a SOAP 1.2 envelope, in the result element of the service.
std::string Envelope(const std::string& operacao, const std::string& ret) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"" + std::string(kSoap) + "\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
         "<soap:Body><nfeResultMsg xmlns=\"" + std::string(kWsdl) + operacao + "\">" + ret +
         "</nfeResultMsg></soap:Body></soap:Envelope>";
}

std::string Ret(const std::string& raiz, const std::string& versao, const std::string& corpo) {
  return "<" + raiz + " versao=\"" + versao + "\" xmlns=\"" + kNs + "\">" + corpo + "</" + raiz + ">";
}

long long AgoraUTC() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// "YYYY-MM-DDThh:mm:ss-03:00" of a UTC instant at an offset.
std::string DataHora(long long utc, int fuso) {
  // The offset is added first and the result broken down as if it were UTC, so the process's own
  // time zone has no influence. Instant 0 at -180 becomes -10800 seconds and prints
  // 1969-12-31T21:00:00-03:00.
  const std::time_t t = static_cast<std::time_t>(utc + fuso * 60LL);
  std::tm g{};
  gmtime_r(&t, &g);
  char b[64];
  // The sign is printed on its own, so hours and minutes are taken from the absolute value;
  // dividing a negative offset would put a second minus sign into the text.
  const int f = fuso < 0 ? -fuso : fuso;
  std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", g.tm_year + 1900, g.tm_mon + 1, g.tm_mday,
                g.tm_hour, g.tm_min, g.tm_sec, fuso < 0 ? '-' : '+', f / 60, f % 60);
  return b;
}

// The CNPJ of the client certificate's subject ("CN=NAME:11222333000181"), empty when it carries none.
std::string CNPJCertificado(const std::string& sujeito) {
  const std::size_t cn = sujeito.find("CN=");
  if (cn == std::string::npos) return {};
  // The name runs to the next slash. When there is none, the length computed is far larger than
  // the string and substr stops at its end.
  const std::string nome = sujeito.substr(cn + 3, sujeito.find('/', cn) - cn - 3);
  // The last colon is used, so a name that itself contains colons still yields its final part. In
  // NAME:11222333000181 that part has 14 digits and is returned; an 11-digit CPF gives an empty
  // result.
  const std::size_t p = nome.rfind(':');
  const std::string doc = p == std::string::npos ? std::string() : nome.substr(p + 1);
  return doc.size() == 14 && SoDigitos(doc) ? doc : std::string();
}

std::string ProtNFe(const std::string& tpAmb, const std::string& chave, const std::string& dh, const std::string& nProt,
                    const std::string& digVal, int cStat, const std::string& xMotivo) {
  std::string p = "<protNFe versao=\"4.00\"><infProt><tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><chNFe>" +
                  chave + "</chNFe><dhRecbto>" + dh + "</dhRecbto>";
  // A refused document has neither protocol number nor digest. Their elements are left out
  // entirely instead of being written empty.
  if (!nProt.empty()) p += "<nProt>" + nProt + "</nProt>";
  if (!digVal.empty()) p += "<digVal>" + digVal + "</digVal>";
  return p + "<cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" + platform::xml::escapeText(xMotivo) +
         "</xMotivo></infProt></protNFe>";
}

// A message's element names carry no prefix (the services refuse "<nfe:NFe>").
bool TemPrefixo(const std::string& msg) {
  for (std::size_t i = msg.find('<'); i != std::string::npos; i = msg.find('<', i + 1)) {
    std::size_t j = i + 1;
    if (j < msg.size() && msg[j] == '/') ++j;
    // What follows the bracket must start like a name, which skips comments, declarations and
    // processing instructions.
    if (j >= msg.size() || !(std::isalpha(static_cast<unsigned char>(msg[j])) || msg[j] == '_')) continue;
    // The scan ends at the first space, slash, bracket or colon, so a colon inside an attribute
    // does not count. <nfe:NFe> stops at the colon and is reported; <NFe xmlns:x="..."> stops at
    // the space and is not.
    while (j < msg.size() && !std::isspace(static_cast<unsigned char>(msg[j])) && msg[j] != '>' && msg[j] != '/' &&
           msg[j] != ':')
      ++j;
    if (j < msg.size() && msg[j] == ':') return true;
  }
  return false;
}

// The encoding of a text's XML declaration, lower case; empty when it names none.
std::string Codificacao(const std::string& texto) {
  // The declaration has to be the very first characters of the text. Otherwise the result is
  // empty, which Responder treats as no encoding named and lets through.
  if (texto.rfind("<?xml", 0) != 0) return {};
  const std::string decl = texto.substr(0, texto.find("?>"));
  std::size_t i = decl.find("encoding");
  if (i == std::string::npos) return {};
  i = decl.find_first_of("\"'", i);
  if (i == std::string::npos) return {};
  // The value ends at the same kind of quote that opened it, so both quoting styles work. UTF-8
  // comes back as utf-8, the form Responder compares with.
  const std::size_t f = decl.find(decl[i], i + 1);
  std::string e = decl.substr(i + 1, f == std::string::npos ? std::string::npos : f - i - 1);
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return std::tolower(c); });
  return e;
}

}  // namespace

struct SimuladorSefaz::Pedido {
  // Must be set before Agora or CUF is called, as both read through it without a check. It points
  // into the static kAutoridades table, so it stays valid for the whole run.
  const Autoridade* autoridade = nullptr;
  std::string tpAmbServico;  // "1" production, "2" homologation: the path's
  std::string msg;
  int previa = 0;  // a code of the envelope checks (402, 214, 404), answered before the schema
  std::string cnpjCertificado;
  long long agora = 0;  // UTC seconds
  std::string Agora() const { return DataHora(agora, autoridade->fuso); }
  // The answering state's code: its own, or for a shared service the state asked about.
  std::string CUF(const std::string& pedido) const {
    // AN has code 91 but answers like a shared service here, with the state of the request. A
    // request value that is not exactly two digits falls back to 43, which keeps a numeric state
    // code in the answer even when the message was refused before its schema was checked.
    if (autoridade->cUF && autoridade->cUF != 91) return std::to_string(autoridade->cUF);
    return SoDigitos(pedido) && pedido.size() == 2 ? pedido : "43";
  }
};

SimuladorSefaz::SimuladorSefaz(std::string pastaSchemas, int porta)
    : pastaSchemas_(std::move(pastaSchemas)), schemas_(pastaSchemas_), servidor_(Opcoes(porta)) {
  // Each switch becomes a rule with its own condition, read anew through an atomic load, and the
  // rule without a condition is added after them. The lambdas capture this, so the object must
  // stay at its address while the server can call them.
  SoapRule fora;
  fora.when = [this] { return fora_.load(); };
  fora.dropConnection = true;
  servidor_.addRule(fora);
  SoapRule lento;
  lento.when = [this] { return lento_.load(); };
  lento.delayMs = 3000;
  lento.responder = [this](const ReceivedRequest& r, int& status) { return Responder(r, status); };
  servidor_.addRule(lento);
  // The request is carried through Responder, so whatever it authorises or registers is kept
  // although the connection is dropped. A client that sends the same note again then meets the
  // duplicate answer 204, which is the situation this rule produces.
  SoapRule perdida;
  perdida.when = [this] { return respostasPerdidas_.load() > 0; };
  perdida.dropConnection = true;
  perdida.responder = [this](const ReceivedRequest& r, int& status) {
    --respostasPerdidas_;
    return Responder(r, status);
  };
  servidor_.addRule(perdida);
  SoapRule fecha;
  fecha.when = [this] { return fechaConexoes_.load(); };
  fecha.closeAfterAnswer = true;
  fecha.responder = [this](const ReceivedRequest& r, int& status) { return Responder(r, status); };
  servidor_.addRule(fecha);
  SoapRule normal;
  normal.responder = [this](const ReceivedRequest& r, int& status) { return Responder(r, status); };
  servidor_.addRule(normal);
}

void SimuladorSefaz::HabilitarMDFe(const std::string& pastaSchemasMDFe) {
  mdfe_ = std::make_unique<ServicosMDFe>(pastaSchemasMDFe);
  // Together with the matching line at the end of GuardarEm, this lets the two set-up calls come
  // in either order: whichever is second loads the MDF-e store.
  if (!pastaEstado_.empty()) mdfe_->GuardarEm(pastaEstado_ + "/mdfe.txt");
}

namespace {
// The number of fields one protocol takes in a record. It has to agree with the reading lambda in
// GuardarEm (offsets 0 to 6) and the writing one in Persistir; a field added to one belongs in all
// three places.
constexpr std::size_t kCamposProtocolo = 7;
}

void SimuladorSefaz::GuardarEm(const std::string& pasta) {
  const std::vector<Registro> registros = LerRegistros(pasta + "/nfe.txt");
  std::lock_guard lock(mutex_);
  auto protocolo = [](const Registro& r, std::size_t i) {
    Protocolo p;
    p.chave = r.at(i);
    p.nProt = r.at(i + 1);
    p.digVal = r.at(i + 2);
    p.dhRecbto = r.at(i + 3);
    p.cStat = std::stoi(r.at(i + 4));
    p.xMotivo = r.at(i + 5);
    p.dhEmi = r.at(i + 6);
    return p;
  };
  // Missing fields make at() throw, bad numbers make stoi or stoll throw, and an unknown record
  // type is thrown by hand. All of them end in the one message that names the damaged file.
  try {
    for (const Registro& r : registros) {
      const std::string& tipo = r.at(0);
      if (tipo == "seq") sequencia_ = std::stoll(r.at(1));
      else if (tipo == "aut") autorizadas_[r.at(1)] = protocolo(r, 1);
      else if (tipo == "canc") canceladas_.insert(r.at(1));
      else if (tipo == "ev") eventos_.insert(r.at(1));
      else if (tipo == "inut") inutilizadas_.insert(r.at(1));
      else if (tipo == "doc") {
        DocumentoGuardado& d = documentos_[r.at(1)];
        // The order of these eleven pointers is the order in which Persistir writes the doc
        // record, starting at field 2 after the type and the key. Changing one side alone would
        // load values into the wrong fields without an error.
        std::string* campos[] = {&d.emitCNPJ, &d.emitNome, &d.emitIE, &d.emitUF, &d.destDoc, &d.destNome,
                                 &d.destIE,   &d.destUF,   &d.vNF,    &d.tpNF,  &d.vICMS};
        for (std::size_t i = 0; i < std::size(campos); ++i) *campos[i] = r.at(2 + i);
      } else if (tipo == "evx") eventosGuardados_.push_back({r.at(1), r.at(2), r.at(3), r.at(4), r.at(5)});
      else if (tipo == "lote") {
        Lote& l = lotes_[r.at(1)];
        l.emProcessamento = std::stoi(r.at(2));
        // Protocols follow one another from field 3. A batch of two has 3 + 14 = 17 fields, so the
        // loop reads at 3 and 10 and stops at 17; an incomplete group at the end is ignored.
        for (std::size_t i = 3; i + kCamposProtocolo <= r.size(); i += kCamposProtocolo)
          l.protocolos.push_back(protocolo(r, i));
      } else throw std::runtime_error(tipo);
    }
  } catch (const std::exception&) {
    throw std::runtime_error("estado do simulador danificado: " + pasta + "/nfe.txt");
  }
  // A store of an earlier version holds no parties: the protocol's values only.
  for (const auto& [chave, p] : autorizadas_) {
    // The doc record holds only parties and values. The rest is filled in again from the protocol
    // and the cancellation set, so these facts have one source on disk.
    DocumentoGuardado& d = documentos_[chave];
    d.chave = chave;
    d.nProt = p.nProt;
    d.dhEmi = p.dhEmi;
    d.dhRecbto = p.dhRecbto;
    d.digVal = p.digVal;
    d.cancelado = canceladas_.count(chave) > 0;
    // Positions 6 to 19 of an access key are the issuer's CNPJ, so it can be recovered even when
    // no doc record was read.
    if (d.emitCNPJ.empty()) d.emitCNPJ = chave.substr(6, 14);
  }
  // Set after the whole file has been read. If loading throws, the folder is not adopted, and a
  // first attempt that fails leaves Persistir with nowhere to write, so the damaged file is not
  // replaced.
  pastaEstado_ = pasta;
  if (mdfe_) mdfe_->GuardarEm(pasta + "/mdfe.txt");
}

bool SimuladorSefaz::Persistir() {
  // Without a folder the simulator works in memory alone, and that counts as success. The callers
  // hold mutex_, which this method does not take itself, and they must undo their change when it
  // returns false.
  if (pastaEstado_.empty()) return true;
  auto protocolo = [](Registro& r, const Protocolo& p) {
    r.insert(r.end(), {p.chave, p.nProt, p.digVal, p.dhRecbto, std::to_string(p.cStat), p.xMotivo, p.dhEmi});
  };
  // The full state is written each time, not just the change. The sequence goes first so that
  // protocol and receipt numbers continue after a restart instead of repeating.
  std::vector<Registro> registros{{"seq", std::to_string(sequencia_)}};
  for (const auto& [chave, p] : autorizadas_) {
    Registro r{"aut"};
    protocolo(r, p);
    registros.push_back(std::move(r));
  }
  for (const auto& [chave, d] : documentos_)
    if (autorizadas_.count(chave))
      registros.push_back({"doc", chave, d.emitCNPJ, d.emitNome, d.emitIE, d.emitUF, d.destDoc, d.destNome, d.destIE,
                           d.destUF, d.vNF, d.tpNF, d.vICMS});
  for (const std::string& c : canceladas_) registros.push_back({"canc", c});
  for (const std::string& e : eventos_) registros.push_back({"ev", e});
  for (const EventoGuardado& e : eventosGuardados_) registros.push_back({"evx", e.chave, e.tipo, e.seq, e.evento, e.retEvento});
  for (const std::string& i : inutilizadas_) registros.push_back({"inut", i});
  for (const auto& [nRec, l] : lotes_) {
    Registro r{"lote", nRec, std::to_string(l.emProcessamento)};
    for (const Protocolo& p : l.protocolos) protocolo(r, p);
    registros.push_back(std::move(r));
  }
  try {
    GravarRegistros(pastaEstado_ + "/nfe.txt", registros);
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "MvSimuladorSefaz: %s\n", e.what());
    return false;
  }
}

void SimuladorSefaz::SetCSC(const std::string& id, const std::string& csc) {
  std::string i = id;
  // Leading zeros are dropped so that 000001 and 1 name the same entry. The bound of size - 1
  // keeps one digit, so 000 becomes 0, and an empty id stays empty.
  i.erase(0, std::min(i.find_first_not_of('0'), i.empty() ? 0 : i.size() - 1));
  std::lock_guard lock(mutex_);
  csc_[i] = csc;
}

// Must be called with mutex_ held, and the result used before it is released. The functions stored
// here read the live containers through this, and some return pointers into them.
Circunstancias SimuladorSefaz::Circ(const Pedido& p) {
  Circunstancias c;
  c.tpAmb = p.tpAmbServico;
  const Autoridade* a = p.autoridade;
  // Left empty for the shared and national services, which have no single state; for those, atende
  // is what decides whether a state is taken.
  c.ufServico = a->cUF && a->cUF != 91 ? a->sigla : "";
  c.atende = [a](int cUF) { return Atende(*a, cUF); };
  c.cnpjCertificado = p.cnpjCertificado;
  c.agora = p.agora;
  c.csc = csc_;
  // "ID" cUF(2) ano(2) CNPJ(14) mod(2) serie(3) nNFIni(9) nNFFin(9)
  auto naFaixa = [this](const std::string& cnpj, const std::string& mod, const std::string& serie, long long ini, long long fim) {
    for (const std::string& id : inutilizadas_) {
      // The offsets follow from the layout above: CNPJ at 6, model at 20, series at 22, first
      // number at 25 and last at 34, which makes 2 + 41 = 43 characters. An id of another length
      // is skipped because the cuts below would be meaningless.
      if (id.size() != 43 || id.compare(6, 14, cnpj) != 0 || id.compare(20, 2, mod) != 0 || id.compare(22, 3, serie) != 0) continue;
      // Two ranges overlap when each begins no later than the other ends. With 10 to 20 stored,
      // asking for 15 to 30 gives 10 <= 30 and 20 >= 15, a match; asking for 21 to 30 fails on 20
      // >= 21.
      if (std::stoll(id.substr(25, 9)) <= fim && std::stoll(id.substr(34, 9)) >= ini) return true;
    }
    return false;
  };
  c.faixaInutilizada = naFaixa;
  c.inutilizado = [naFaixa](const std::string& cnpj, const std::string& mod, const std::string& serie, long long n) {
    return naFaixa(cnpj, mod, serie, n, n);
  };
  c.faixaPedida = [this](const std::string& id) { return inutilizadas_.count(id) > 0; };
  // 1101401 is event type 110140 followed by sequence 1, the same key, type and sequence string
  // that Evento inserts into eventos_. The two must keep the same form or a prior-issue event
  // would not be found.
  c.temEPEC = [this](const std::string& chave) { return eventos_.count(chave + "1101401") > 0; };
  c.documento = [this](const std::string& chave) -> const DocumentoGuardado* {
    auto it = documentos_.find(chave);
    // A document counts only while its key is also in autorizadas_; otherwise the answer is null.
    // The pointer refers to the stored entry, not to a copy.
    return it == documentos_.end() || !autorizadas_.count(chave) ? nullptr : &it->second;
  };
  c.mesmoNumero = [this](const std::string& cnpj, const std::string& mod, const std::string& serie,
                         long long n) -> const DocumentoGuardado* {
    for (const auto& [chave, d] : documentos_)
      if (autorizadas_.count(chave) && chave.compare(6, 14, cnpj) == 0 && chave.compare(20, 2, mod) == 0 &&
          chave.compare(22, 3, serie) == 0 && std::stoll(chave.substr(25, 9)) == n)
        return &d;
    return nullptr;
  };
  c.numeroUsado = [this](const std::string& cnpj, const std::string& mod, const std::string& serie, long long ini, long long fim) {
    for (const auto& [chave, a] : autorizadas_) {
      if (chave.compare(6, 14, cnpj) != 0 || chave.compare(20, 2, mod) != 0 || chave.compare(22, 3, serie) != 0) continue;
      // In an access key the number sits at positions 25 to 33, right after CNPJ, model and
      // series. These offsets happen to equal those of the voiding id, although the two strings
      // start differently.
      const long long n = std::stoll(chave.substr(25, 9));
      if (n >= ini && n <= fim) return true;
    }
    return false;
  };
  c.eventoRegistrado = [this](const std::string& e) { return eventos_.count(e) > 0; };
  c.contribuinte = [this](const std::string& tipo, const std::string& valor, const std::string& uf) {
    return Contribuinte(tipo, valor, uf) != nullptr;
  };
  return c;
}

const DocumentoGuardado* SimuladorSefaz::Contribuinte(const std::string& tipo, const std::string& valor, const std::string& uf,
                                                      bool* comoEmitente) const {
  for (const auto& [chave, d] : documentos_) {
    if (!autorizadas_.count(chave)) continue;
    // A party can be found as issuer by IE or CNPJ, while a CPF can match only a recipient, since
    // destDoc holds either document. When one document names the party on both sides, the issuer's
    // side is reported.
    const bool emit = d.emitUF == uf && (tipo == "IE" ? d.emitIE == valor : tipo == "CNPJ" && d.emitCNPJ == valor);
    const bool dest = d.destUF == uf && (tipo == "IE" ? !d.destIE.empty() && d.destIE == valor : d.destDoc == valor);
    if (emit || dest) {
      // Written only when something is found. On a null result the caller's variable keeps the
      // value it had. The returned pointer refers to the stored document, so the caller has to
      // hold mutex_ while using it.
      if (comoEmitente) *comoEmitente = emit;
      return &d;
    }
  }
  return nullptr;
}

std::string SimuladorSefaz::URL() const { return servidor_.url(""); }

std::vector<std::string> SimuladorSefaz::TabelaServicos() const {
  static const char* kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                               "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO",
                               "SVAN", "SVRS", "SVC-AN", "SVC-RS", "AN"};
  // The lines form an INI text: one section per model, authority and environment, then two shared
  // sections with the WSDL addresses and SOAP actions. The URLs have the very shape that Responder
  // takes apart, so the path format must change in both places.
  const std::string base = URL();
  std::vector<std::string> t{"; Serviços apontados para o simulador da SEFAZ"};
  for (const char* modelo : {"NFe", "NFCe"})
    for (const char* uf : kUFs)
      for (const char* amb : {"P", "H"}) {
        t.push_back(std::string("[") + modelo + "_" + uf + "_" + amb + "]");
        t.push_back("WSDL=WSDL_SIMULADOR");
        t.push_back("SoapAction=SOAP_SIMULADOR");
        // For NFe, RJ and H the status line points at /ws/SVRS/H/NFeStatusServico4: the section
        // keeps the state's name while the path names the service that answers for it.
        const std::string autorizador = Autorizador(modelo, uf);
        for (const Servico& s : kServicos) {
          // The distribution and the prior-issue events are national services.
          const bool nacional = std::string(s.operacao) == "NFeDistribuicaoDFe" || std::string(s.chave) == "EventoEPEC_1.00";
          t.push_back(std::string(s.chave) + "=" + base + "/ws/" + (nacional ? "AN" : autorizador) + "/" + amb + "/" +
                      s.operacao);
        }
        if (std::string(modelo) == "NFCe") {
          t.push_back("URL-QRCode=" + base + "/nfce/qrcode");
          t.push_back("URL-ConsultaNFCe=" + base + "/nfce/consulta");
        }
      }
  t.push_back("[WSDL_SIMULADOR]");
  for (const Servico& s : kServicos) t.push_back(std::string(s.chave) + "=" + kWsdl + s.operacao);
  t.push_back("[SOAP_SIMULADOR]");
  for (const Servico& s : kServicos) t.push_back(std::string(s.chave) + "=" + kWsdl + s.operacao + "/" + s.metodo);
  return t;
}

int SimuladorSefaz::Pedidos(const std::string& raiz) const {
  std::lock_guard lock(mutex_);
  auto it = pedidos_.find(raiz);
  return it == pedidos_.end() ? 0 : it->second;
}

bool SimuladorSefaz::Autorizada(const std::string& chave) const {
  std::lock_guard lock(mutex_);
  return autorizadas_.count(chave) > 0;
}

bool SimuladorSefaz::Cancelada(const std::string& chave) const {
  std::lock_guard lock(mutex_);
  return canceladas_.count(chave) > 0;
}

std::string SimuladorSefaz::NovoProtocolo() {
  char b[32];
  // Four fixed digits and eleven padded ones make 15, so sequence 1 gives 135200000000001. Because
  // of the fixed width, comparing these numbers as text follows the order of issue, which
  // Distribuicao relies on when it sorts. The caller holds mutex_; receipts draw from the same
  // counter.
  std::snprintf(b, sizeof b, "1352%011lld", ++sequencia_);
  return b;
}

std::string SimuladorSefaz::Validar(const std::string& msg, const std::string& schema) {
  // The schemas have a mutex of their own, and the handlers validate before they take mutex_, so a
  // long validation does not block access to the state. An empty result means valid.
  std::lock_guard lock(mutexSchemas_);
  platform::xml::ValidationResult r = schemas_.validate(msg, schema);
  return r.valid ? std::string() : r.message();
}

std::string SimuladorSefaz::Responder(const ReceivedRequest& r, int& status) {
  status = 200;
  const std::string caminho = r.path.substr(0, r.path.find('?'));
  // Paths under /mdfe/ are handed over whole, and only once HabilitarMDFe has created the
  // services. Before that they run into the 404 below.
  if (mdfe_ && caminho.rfind("/mdfe/", 0) == 0) return mdfe_->Responder(r, status);
  // "/ws/<authority>/<P|H>/<operation>": anything else is no service of this host.
  const Autoridade* autoridade = nullptr;
  const Servico* servico = nullptr;
  std::string amb;
  if (caminho.rfind("/ws/", 0) == 0) {
    const std::string resto = caminho.substr(4);
    // In SVRS/H/NFeStatusServico4 the slashes are at 4 and 6, giving the authority, H and the
    // operation. Fewer or more parts leave autoridade and servico null, which ends in the 404.
    const std::size_t a = resto.find('/'), b = a == std::string::npos ? a : resto.find('/', a + 1);
    if (b != std::string::npos && resto.find('/', b + 1) == std::string::npos) {
      autoridade = AutoridadePorSigla(resto.substr(0, a));
      amb = resto.substr(a + 1, b - a - 1);
      servico = ServicoPorOperacao(resto.substr(b + 1));
    }
  }
  if (!autoridade || !servico || (amb != "P" && amb != "H") || r.method != "POST") {
    status = 404;
    return "Not Found";
  }
  auto falha = [&](const std::string& texto) {
    status = 500;
    return FalhaSoap(texto);
  };
  if (r.body.size() > kLimiteRequisicao) return falha("Requisição maior que o limite do serviço");

  Pedido p;
  p.autoridade = autoridade;
  p.tpAmbServico = amb == "P" ? "1" : "2";
  p.cnpjCertificado = CNPJCertificado(r.clientSubject);
  // The shift moves the whole request's clock. Receipt times and date rules both use p.agora, so
  // they agree with each other within one request.
  p.agora = AgoraUTC() + adiantamento_.load();
  std::string codificacao = Codificacao(r.body);
  // The envelope must be SOAP 1.2 with the service's data element as the body's first child.
  try {
    platform::xml::Document env = platform::xml::Document::parse(r.body);
    platform::xml::Node raiz = env.root();
    platform::xml::Node corpo = raiz.child("Body", kSoap);
    if (raiz.localName() != "Envelope" || raiz.namespaceUri() != kSoap || !corpo)
      throw std::runtime_error("não é um envelope SOAP 1.2");
    platform::xml::Node dados = corpo.firstChild();
    while (dados && dados.name().empty()) dados = dados.nextSibling();
    const std::string elemento = dados ? dados.localName() : std::string();
    if (elemento != "nfeDadosMsg" && elemento != "nfeDadosMsgZip" && elemento != "nfeDistDFeInteresse" &&
        elemento != "admCscNFCe")
      return falha("Mensagem desconhecida: " + elemento);
    if (elemento == "nfeDadosMsgZip") {
      p.msg = DescompactarGzip(platform::cert::base64Decode(dados.text()), 16u << 20);
      // A packed batch starts with its own declaration; the message is what follows it.
      if (const std::string c = Codificacao(p.msg); !c.empty()) codificacao = c;
      // The declaration is cut off so that the message starts with its root element; the name
      // extraction further down skips exactly one character and reads from there.
      if (p.msg.rfind("<?xml", 0) == 0) p.msg.erase(0, p.msg.find("?>") + 2);
    } else {
      platform::xml::Node m = dados.firstChild();
      while (m && m.localName().empty()) m = m.nextSibling();
      // The distribution and the CSC wrap their message once more.
      if (m && m.localName() == "nfeDadosMsg") {
        m = m.firstChild();
        while (m && m.localName().empty()) m = m.nextSibling();
      }
      if (!m) return falha("Mensagem vazia");
      p.msg = m.toString();
    }
  } catch (const std::exception& e) {
    return falha(std::string("Envelope inválido: ") + e.what());
  }
  const std::size_t fimNome = p.msg.find_first_of(" >/");
  // For <enviNFe versao="4.00"> the first space is at 8, so seven characters from position 1 give
  // enviNFe.
  std::string raiz = p.msg.size() > 1 && fimNome != std::string::npos ? p.msg.substr(1, fimNome - 1) : std::string();
  const std::size_t doisPontos = raiz.find(':');
  // A prefix is removed for the comparison only. A message with a prefix thus still reaches its
  // service and is refused there with code 404 instead of ending in a fault.
  if (doisPontos != std::string::npos) raiz.erase(0, doisPontos + 1);
  if (raiz != servico->raiz) return falha("Mensagem desconhecida para o serviço " + std::string(servico->operacao) + ": " + raiz);
  {
    std::lock_guard lock(mutex_);
    // Counted once the root fits the service, so a message refused later by schema or rule is
    // included while one that ended in a fault is not.
    ++pedidos_[raiz];
  }
  // The first check that applies decides, in the order encoding, size, prefix. Nothing is answered
  // yet: the code travels in the Pedido so that the service can put it into its own result
  // element.
  if (!codificacao.empty() && codificacao != "utf-8") p.previa = 402;
  // The limit is of the whole request as it arrives, envelope included.
  else if (p.msg.size() > kLimiteMensagem || r.body.size() > kLimiteMensagem) p.previa = 214;
  else if (TemPrefixo(p.msg)) p.previa = 404;

  const std::string operacao = servico->operacao;
  if (raiz == "consStatServ") return Envelope(operacao, Status(p));
  if (raiz == "enviNFe") return Envelope(operacao, Autorizacao(p));
  if (raiz == "consReciNFe") return Envelope(operacao, Recibo(p));
  if (raiz == "consSitNFe") return Envelope(operacao, Situacao(p));
  if (raiz == "inutNFe") return Envelope(operacao, Inutilizacao(p));
  if (raiz == "envEvento") return Envelope(operacao, Evento(p));
  if (raiz == "ConsCad") return Envelope(operacao, Cadastro(p));
  if (raiz == "distDFeInt")
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"" + std::string(kSoap) + "\">"
           "<soap:Body><nfeDistDFeInteresseResponse xmlns=\"" + std::string(kWsdl) + "NFeDistribuicaoDFe\"><nfeDistDFeInteresseResult>" +
           Distribuicao(p) + "</nfeDistDFeInteresseResult></nfeDistDFeInteresseResponse></soap:Body></soap:Envelope>";
  // The root was compared with the service's own message above, so what remains here is the CSC
  // request.
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"" + std::string(kSoap) + "\">"
         "<soap:Body><admCscNFCeResult xmlns=\"" + std::string(kWsdl) + "CscNFCe\">" + Csc(p) +
         "</admCscNFCeResult></soap:Body></soap:Envelope>";
}

std::string SimuladorSefaz::Status(const Pedido& p) {
  const std::string& msg = p.msg;
  const std::string cUF = p.CUF(Campo(msg, "cUF"));
  auto resposta = [&](int cStat, const std::string& extra = {}) {
    return Ret("retConsStatServ", "4.00", "<tpAmb>" + p.tpAmbServico + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><cStat>" +
                                              std::to_string(cStat) + "</cStat><xMotivo>" + Texto(cStat) + "</xMotivo><cUF>" +
                                              cUF + "</cUF><dhRecbto>" + p.Agora() + "</dhRecbto>" + extra);
  };
  if (p.previa) return resposta(p.previa);
  if (!Validar(msg, "consStatServ_v4.00.xsd").empty()) return resposta(215);
  if (Campo(msg, "tpAmb") != p.tpAmbServico) return resposta(252);
  // stoi relies on the schema check two lines earlier; before it, cUF could be empty or not a
  // number and the conversion would throw.
  if (!Atende(*p.autoridade, std::stoi(Campo(msg, "cUF")))) return resposta(410);
  return resposta(107, "<tMed>1</tMed>");
}

namespace {
std::string Valor(long long centavos) {
  char b[32];
  // Amounts are kept in whole centavos to avoid rounding: 12345 becomes 123.45, and 5 becomes 0.05
  // thanks to the two-digit padding.
  std::snprintf(b, sizeof b, "%lld.%02lld", centavos / 100, centavos % 100);
  return b;
}
}  // namespace

// Takes mutex_ itself, so the caller must not hold it. Parsing and the signature check come before
// the lock because they need nothing but the note. From the rules to the write the lock stays
// held, so two requests with the same key cannot both be authorised.
SimuladorSefaz::Protocolo SimuladorSefaz::Autorizar(const Pedido& ped, const std::string& nfe, const std::string& nRec) {
  Protocolo p;
  p.dhRecbto = ped.Agora();
  NotaLida n;
  try {
    // A note that cannot be read is refused as 225 with an empty key, since no key is known at
    // that point.
    n = LerNota(nfe);
  } catch (const std::exception&) {
    p.cStat = 225;
    p.xMotivo = Texto(225);
    return p;
  }
  p.chave = n.chave;
  p.dhEmi = n.dhEmi;
  platform::cert::VerifyOptions o;
  o.element = "infNFe";
  if (!platform::cert::verifyXml(nfe, o).valid) {
    p.cStat = 297;
    p.xMotivo = Texto(297);
    return p;
  }
  std::lock_guard lock(mutex_);
  if (const Regra<NotaLida>* r = PrimeiraRecusa(RegrasAutorizacao(), n, Circ(ped))) {
    p.cStat = r->cStat;
    p.xMotivo = r->texto;
    return p;
  }
  auto it = autorizadas_.find(p.chave);
  if (it != autorizadas_.end()) {
    p.cStat = 204;
    // The earlier protocol appears in the text only. p.nProt stays empty, so ProtNFe leaves the
    // element out and the refusal is not mistaken for an authorisation.
    p.xMotivo = "Rejeição: Duplicidade de NF-e [nProt:" + it->second.nProt + "][dhAut:" + it->second.dhRecbto + "]";
    return p;
  }
  // The same issuer, model, series and number under another key (another cNF).
  for (const auto& [chave, a] : autorizadas_)
    if (chave.compare(6, 28, p.chave, 6, 28) == 0) {
      // The 28 characters from position 6 are CNPJ (14), model (2), series (3) and number (9). An
      // identical key would match here as well, so the 204 check has to come first.
      p.cStat = 539;
      p.xMotivo = "Duplicidade de NF-e com diferença na Chave de Acesso [chNFe: " + chave + "][nRec:" + nRec + "]";
      return p;
    }
  p.nProt = NovoProtocolo();
  p.digVal = Campo(nfe, "DigestValue");
  p.cStat = 100;
  p.xMotivo = Texto(100);
  autorizadas_[p.chave] = p;
  DocumentoGuardado& d = documentos_[p.chave];
  // Starts from an empty value so that nothing of an entry already present under this key survives
  // in a field not set below.
  d = DocumentoGuardado{};
  d.chave = p.chave;
  d.nProt = p.nProt;
  d.dhEmi = p.dhEmi;
  d.dhRecbto = p.dhRecbto;
  d.digVal = p.digVal;
  d.emitCNPJ = n.emitCNPJ;
  d.emitNome = n.emitNome;
  d.emitIE = n.emitIE;
  d.emitUF = n.emitUF;
  d.destDoc = !n.destCNPJ.empty() ? n.destCNPJ : n.destCPF;
  d.destNome = n.destNome;
  d.destIE = n.destIE;
  d.destUF = n.destUF;
  d.vNF = Valor(n.totais["vNF"]);
  d.vICMS = Valor(n.totais["vICMS"]);
  d.tpNF = n.tpNF;
  // Both maps are rolled back and the answer loses protocol and digest, so the client is not told
  // of an authorisation that a restart would forget. The sequence number stays used, which leaves
  // a gap but cannot cause a repeat.
  if (!Persistir()) {
    autorizadas_.erase(p.chave);
    documentos_.erase(p.chave);
    p.nProt.clear();
    p.digVal.clear();
    p.cStat = 999;
    p.xMotivo = Texto(999);
  }
  return p;
}

std::string SimuladorSefaz::Autorizacao(const Pedido& ped) {
  const std::string& msg = ped.msg;
  const std::string tpAmb = ped.tpAmbServico;
  const std::string cUF = ped.CUF(Campo(Elemento(msg, "ide"), "cUF"));
  auto cabecalho = [&](int cStat) {
    return "<tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>" + Texto(cStat) + "</xMotivo><cUF>" + cUF + "</cUF><dhRecbto>" + ped.Agora() + "</dhRecbto>";
  };
  if (ped.previa) return Ret("retEnviNFe", "4.00", cabecalho(ped.previa));
  if (!Validar(msg, "enviNFe_v4.00.xsd").empty()) return Ret("retEnviNFe", "4.00", cabecalho(225));
  const bool sincrono = Campo(msg, "indSinc") == "1";
  // Looks for another opening tag after the first closing one, which means a second note. The
  // synchronous form is refused as a whole before any note is processed.
  if (sincrono && msg.find("<NFe", msg.find("</NFe>")) != std::string::npos) return Ret("retEnviNFe", "4.00", cabecalho(764));
  std::string nRec;
  {
    std::lock_guard lock(mutex_);
    char b[32];
    // State code plus 13 digits makes 15: state 43 and sequence 7 give 430000000000007. Recibo
    // later takes the state back from the first two digits. The lock ends with this block because
    // Autorizar takes it again.
    std::snprintf(b, sizeof b, "%s%013lld", cUF.c_str(), ++sequencia_);
    nRec = b;
  }
  std::vector<Protocolo> protocolos;
  for (std::size_t i = msg.find("<NFe"); i != std::string::npos; i = msg.find("<NFe", i + 1)) {
    std::size_t fim = msg.find("</NFe>", i);
    if (fim == std::string::npos) break;
    // The 6 is the length of the closing tag </NFe> and the 3 that of the name NFe. The note is
    // cut out as text, and so leaves behind the namespace declared on its parent; ComNamespace is
    // given kNs for that reason.
    protocolos.push_back(Autorizar(ped, ComNamespace(msg.substr(i, fim + 6 - i), 3), nRec));
    i = fim;
  }
  // The synchronous answer carries the protocols directly and stores no batch, so a receipt query
  // cannot be made for it.
  if (sincrono) {
    std::string r = cabecalho(104);
    for (const Protocolo& p : protocolos) r += ProtNFe(tpAmb, p.chave, p.dhRecbto, p.nProt, p.digVal, p.cStat, p.xMotivo);
    return Ret("retEnviNFe", "4.00", r);
  }
  std::lock_guard lock(mutex_);
  // The number of 105 answers is fixed for this receipt now. A later change of the setting affects
  // new batches, not this one.
  lotes_[nRec] = {protocolos, emProcessamento_.load()};
  if (!Persistir()) {
    lotes_.erase(nRec);
    return Ret("retEnviNFe", "4.00", cabecalho(999));
  }
  return Ret("retEnviNFe", "4.00", cabecalho(103) + "<infRec><nRec>" + nRec + "</nRec><tMed>1</tMed></infRec>");
}

std::string SimuladorSefaz::Recibo(const Pedido& ped) {
  const std::string& msg = ped.msg;
  const std::string tpAmb = ped.tpAmbServico, nRec = Campo(msg, "nRec");
  // This runs before the schema check, so the receipt may be empty or a single character. The min
  // bounds the cut, and CUF replaces anything other than two digits.
  const std::string cUF = ped.CUF(nRec.substr(0, std::min<std::size_t>(2, nRec.size())));
  auto cabecalho = [&](int cStat) {
    return "<tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><nRec>" + nRec + "</nRec><cStat>" +
           std::to_string(cStat) + "</cStat><xMotivo>" + Texto(cStat) + "</xMotivo><cUF>" + cUF + "</cUF><dhRecbto>" +
           ped.Agora() + "</dhRecbto>";
  };
  if (ped.previa) return Ret("retConsReciNFe", "4.00", cabecalho(ped.previa));
  if (!Validar(msg, "consReciNFe_v4.00.xsd").empty()) return Ret("retConsReciNFe", "4.00", cabecalho(215));
  if (Campo(msg, "tpAmb") != tpAmb) return Ret("retConsReciNFe", "4.00", cabecalho(252));
  std::lock_guard lock(mutex_);
  auto it = lotes_.find(nRec);
  if (it == lotes_.end()) return Ret("retConsReciNFe", "4.00", cabecalho(106));
  // A batch stored with 2 answers 105 twice and then 104. It is not removed afterwards, so asking
  // again returns the same protocols.
  if (it->second.emProcessamento > 0) {
    --it->second.emProcessamento;  // not worth a write: a restart only answers 105 once more
    return Ret("retConsReciNFe", "4.00", cabecalho(105));
  }
  std::string r = cabecalho(104);
  for (const Protocolo& p : it->second.protocolos)
    r += ProtNFe(tpAmb, p.chave, p.dhRecbto, p.nProt, p.digVal, p.cStat, p.xMotivo);
  return Ret("retConsReciNFe", "4.00", r);
}

std::string SimuladorSefaz::Situacao(const Pedido& ped) {
  const std::string& msg = ped.msg;
  const std::string tpAmb = ped.tpAmbServico, chave = Campo(msg, "chNFe");
  const std::string cUF = ped.CUF(chave.substr(0, std::min<std::size_t>(2, chave.size())));
  auto cabecalho = [&](int cStat) {
    return "<tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><cStat>" + std::to_string(cStat) +
           "</cStat><xMotivo>" + Texto(cStat) + "</xMotivo><cUF>" + cUF + "</cUF><dhRecbto>" + ped.Agora() +
           "</dhRecbto><chNFe>" + platform::xml::escapeText(chave) + "</chNFe>";
  };
  if (ped.previa) return Ret("retConsSitNFe", "4.00", cabecalho(ped.previa));
  if (!Validar(msg, "consSitNFe_v4.00.xsd").empty()) return Ret("retConsSitNFe", "4.00", cabecalho(215));
  if (Campo(msg, "tpAmb") != tpAmb) return Ret("retConsSitNFe", "4.00", cabecalho(252));
  // Refused before the forced answers and the store are consulted, so a wrong check digit gives
  // 236 and not 217.
  if (!ChaveValida(chave)) return Ret("retConsSitNFe", "4.00", cabecalho(236));
  // Takes one forced answer without a lock. The exchange succeeds only if the counter still holds
  // n, and otherwise reloads n and tries again, so simultaneous queries cannot push it below zero.
  // Being after the checks, a refused query does not use one up. respostaConsulta_ must be a code
  // listed in Textos().
  for (int n = consultasForcadas_.load(); n > 0;)
    if (consultasForcadas_.compare_exchange_weak(n, n - 1)) return Ret("retConsSitNFe", "4.00", cabecalho(respostaConsulta_));
  std::lock_guard lock(mutex_);
  auto it = autorizadas_.find(chave);
  if (it == autorizadas_.end()) return Ret("retConsSitNFe", "4.00", cabecalho(217));
  const Protocolo& p = it->second;
  const bool cancelada = canceladas_.count(chave) > 0;
  // The events registered for it, as the service lists them (the prior-issue ones have a layout of their own).
  std::string eventos;
  for (const EventoGuardado& e : eventosGuardados_)
    if (e.chave == chave && e.tipo != "110140")
      eventos += "<procEventoNFe versao=\"1.00\">" + e.evento + e.retEvento + "</procEventoNFe>";
  return Ret("retConsSitNFe", "4.00",
             cabecalho(cancelada ? 101 : 100) + ProtNFe(tpAmb, p.chave, p.dhRecbto, p.nProt, p.digVal, 100, Texto(100)) +
                 eventos);
}

std::string SimuladorSefaz::Inutilizacao(const Pedido& ped) {
  const std::string& msg = ped.msg;
  const std::string tpAmb = ped.tpAmbServico;
  // Read as the first Id attribute of the message. This 43-character string is the whole record of
  // a voided range, from which Circ later reads CNPJ, model, series and numbers.
  const std::string id = Entre(msg, "Id=\"", "\"");
  const std::string cUF = ped.CUF(Campo(msg, "cUF"));
  auto resposta = [&](int cStat, const std::string& texto, const std::string& nProt) {
    std::string r = "<infInut><tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><cStat>" +
                    std::to_string(cStat) + "</cStat><xMotivo>" + platform::xml::escapeText(texto) + "</xMotivo><cUF>" + cUF + "</cUF>";
    // The range is repeated only on success. The order of the elements follows the result's
    // layout, which is why the same condition is tested again for the protocol after the date.
    if (cStat == 102)
      r += "<ano>" + Campo(msg, "ano") + "</ano><CNPJ>" + Campo(msg, "CNPJ") + "</CNPJ><mod>" + Campo(msg, "mod") +
           "</mod><serie>" + Campo(msg, "serie") + "</serie><nNFIni>" + Campo(msg, "nNFIni") + "</nNFIni><nNFFin>" +
           Campo(msg, "nNFFin") + "</nNFFin>";
    r += "<dhRecbto>" + ped.Agora() + "</dhRecbto>";  // the schema wants it on a refusal too
    if (cStat == 102) r += "<nProt>" + nProt + "</nProt>";
    return Ret("retInutNFe", "4.00", r + "</infInut>");
  };
  if (ped.previa) return resposta(ped.previa, Texto(ped.previa), "");
  if (!Validar(msg, "inutNFe_v4.00.xsd").empty()) return resposta(215, Texto(215), "");
  const InutilizacaoLida inut = LerInutilizacao(msg);
  // Held from the rule check to the write, so two requests for overlapping ranges cannot both pass
  // before either is recorded.
  std::lock_guard lock(mutex_);
  if (const Regra<InutilizacaoLida>* r = PrimeiraRecusa(RegrasInutilizacao(), inut, Circ(ped)))
    return resposta(r->cStat, r->texto, "");
  inutilizadas_.insert(id);
  const std::string nProt = NovoProtocolo();
  if (!Persistir()) {
    inutilizadas_.erase(id);
    return resposta(999, Texto(999), "");
  }
  return resposta(102, Texto(102), nProt);
}

std::string SimuladorSefaz::Evento(const Pedido& ped) {
  const std::string& msg = ped.msg;
  const std::string tpAmb = ped.tpAmbServico;
  const std::string primeiraChave = Campo(msg, "chNFe");
  // Unlike CUF, this keeps 91 for the national service: an event answered by AN names AN as its
  // organ, not the state of the key.
  const std::string cOrgaoLote = ped.autoridade->cUF ? std::to_string(ped.autoridade->cUF)
                                                     : ped.CUF(primeiraChave.substr(0, std::min<std::size_t>(2, primeiraChave.size())));
  auto cabecalho = [&](int cStat) {
    return "<idLote>" + Campo(msg, "idLote") + "</idLote><tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic>"
           "<cOrgao>" + cOrgaoLote + "</cOrgao><cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" + Texto(cStat) +
           "</xMotivo>";
  };
  if (ped.previa) return Ret("retEnvEvento", "1.00", cabecalho(ped.previa));
  if (!Validar(msg, "envEvento_v1.00.xsd").empty()) return Ret("retEnvEvento", "1.00", cabecalho(215));
  // Each event's detail against the schema of its type.
  for (std::size_t i = msg.find("<evento"); i != std::string::npos; i = msg.find("<evento", i + 1)) {
    const std::size_t fim = msg.find("</evento>", i);
    if (fim == std::string::npos) break;
    const std::string evento = msg.substr(i, fim - i);
    // Type 110111 in version 1.00 gives e110111_v1.00.xsd. The loop checks each event before the
    // second one registers anything, so one bad detail refuses the batch with no event recorded.
    std::string esquema = "e" + Campo(evento, "tpEvento") + "_v" + Entre(evento, "<detEvento versao=\"", "\"") + ".xsd";
    // The prior-issue event's detail has a layout per model (the plain name is the NF-e's).
    const std::string chave = Campo(evento, "chNFe");
    if (Campo(evento, "tpEvento") == "110140" && chave.size() == 44) {
      // Positions 20 and 21 of the key are the model: 65 chooses the NFCe layout, anything else
      // the NFe one. The length test above makes the cut possible.
      const std::string proprio = "e110140" + std::string(chave.substr(20, 2) == "65" ? "NFCe" : "NFe") + "_v" +
                                  Entre(evento, "<detEvento versao=\"", "\"") + ".xsd";
      // Folder and file name are joined without a separator, so pastaSchemas_ has to end with one
      // for the file to be found. If there is no layout per model, the plain name stays in use.
      if (std::ifstream(pastaSchemas_ + proprio).good()) esquema = proprio;
    }
    const std::string det = Elemento(evento, "detEvento");
    // An event is passed on unchecked when its type is not numeric, its detail is empty or no
    // schema file exists for it. The 9 is the length of the name detEvento.
    if (SoDigitos(Campo(evento, "tpEvento")) && !det.empty() &&
        std::ifstream(pastaSchemas_ + esquema).good() && !Validar(ComNamespace(det, 9), esquema).empty())
      return Ret("retEnvEvento", "1.00", cabecalho(215));
    i = fim;
  }
  std::string r = cabecalho(128);
  for (std::size_t i = msg.find("<evento"); i != std::string::npos; i = msg.find("<evento", i + 1)) {
    std::size_t fim = msg.find("</evento>", i);
    if (fim == std::string::npos) break;
    // Here the closing tag is kept, 9 characters for </evento>, because this text is parsed and
    // later stored as the registered event. The first pass needed only the contents.
    const std::string texto = ComNamespace(msg.substr(i, fim + 9 - i), 6);
    i = fim;
    EventoLido e = LerEvento(texto);
    const bool epec = e.tpEvento == "110140";
    // A prior-issue event concerns a note that is not yet authorised, so it is registered without
    // a link (136); others are linked to theirs (135).
    int cStat = epec ? 136 : 135;
    std::string xMotivo = Texto(cStat), nProt;
    // The lock lives for one turn of the loop. Check and registration of an event are one step,
    // but other requests may come between two events of the same batch.
    std::lock_guard lock(mutex_);
    const Circunstancias c = Circ(ped);
    e.documento = c.documento(e.chave);
    const std::string cOrgao = e.cOrgao.empty() ? cOrgaoLote : e.cOrgao;
    // Captures by reference, so each call shows cStat, xMotivo and nProt as they are at that
    // moment. It is called once for the stored copy and again for the answer, which differ if the
    // write fails in between.
    auto retEvento = [&] {
      return "<retEvento versao=\"1.00\"><infEvento><tpAmb>" + tpAmb + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><cOrgao>" +
             cOrgao + "</cOrgao><cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" + platform::xml::escapeText(xMotivo) +
             "</xMotivo><chNFe>" + e.chave + "</chNFe><tpEvento>" + e.tpEvento + "</tpEvento><nSeqEvento>" + e.nSeq +
             "</nSeqEvento>" + (epec ? "<cOrgaoAutor>" + (e.cOrgaoAutor.empty() ? e.chave.substr(0, 2) : e.cOrgaoAutor) +
                                          "</cOrgaoAutor>"
                                    : std::string()) +
             "<dhRegEvento>" + ped.Agora() + "</dhRegEvento>" + (nProt.empty() ? std::string() : "<nProt>" + nProt + "</nProt>") +
             "</infEvento></retEvento>";
    };
    if (const Regra<EventoLido>* regra = PrimeiraRecusa(RegrasEvento(), e, c)) {
      cStat = regra->cStat;
      xMotivo = regra->texto;
    } else {
      // Key, type and sequence identify an event. eventoRegistrado and temEPEC look up this same
      // string.
      const std::string id = e.chave + e.tpEvento + e.nSeq;
      const bool cancelamento = e.tpEvento == "110111";
      // True only if this event added the key. Without that distinction, undoing a failed write
      // could also remove a cancellation recorded earlier.
      const bool novoCancelamento = cancelamento && canceladas_.insert(e.chave).second;
      if (novoCancelamento) documentos_[e.chave].cancelado = true;
      eventos_.insert(id);
      nProt = NovoProtocolo();
      // The protocol number has to be assigned before this line, because retEvento() is evaluated
      // here and its text is what Situacao later returns.
      eventosGuardados_.push_back({e.chave, e.tpEvento, e.nSeq, texto, retEvento()});
      if (!Persistir()) {
        if (novoCancelamento) {
          canceladas_.erase(e.chave);
          documentos_[e.chave].cancelado = false;
        }
        // Every change of this branch is taken back, and nProt is cleared so that the answer built
        // below carries 999 without a protocol number.
        eventos_.erase(id);
        eventosGuardados_.pop_back();
        nProt.clear();
        cStat = 999;
        xMotivo = Texto(999);
      }
    }
    r += retEvento();
  }
  return Ret("retEnvEvento", "1.00", r);
}

std::string SimuladorSefaz::Cadastro(const Pedido& ped) {
  const std::string& msg = ped.msg;
  ConsultaCadastroLida q{Campo(msg, "UF"), Campo(msg, "CNPJ"), Campo(msg, "CPF"), Campo(msg, "IE")};
  auto cabecalho = [&](int cStat, const std::string& texto) {
    // The schema wants the party asked about even on a refusal: the request's, else the certificate's.
    std::string quem = SoDigitos(q.ie) ? "<IE>" + q.ie + "</IE>" : SoDigitos(q.cnpj) && q.cnpj.size() == 14 ? "<CNPJ>" + q.cnpj + "</CNPJ>"
                       : SoDigitos(q.cpf) && q.cpf.size() == 11 ? "<CPF>" + q.cpf + "</CPF>"
                                                                 : "<CNPJ>" + (ped.cnpjCertificado.empty() ? std::string(14, '0')
                                                                                                           : ped.cnpjCertificado) + "</CNPJ>";
    // Answers given before the schema check may have an unusable UF in q. It is repeated only if
    // it is a known two-letter name; otherwise SP stands in.
    return "<infCons><verAplic>SIMULADOR-1.0</verAplic><cStat>" + std::to_string(cStat) + "</cStat><xMotivo>" +
           platform::xml::escapeText(texto) + "</xMotivo><UF>" + (AutoridadePorSigla(q.uf) && q.uf.size() == 2 ? q.uf : std::string("SP")) +
           "</UF>" + quem + "<dhCons>" + ped.Agora() + "</dhCons><cUF>" + ped.CUF("35") + "</cUF>";
  };
  auto recusa = [&](int cStat, const std::string& texto) { return Ret("retConsCad", "2.00", cabecalho(cStat, texto) + "</infCons>"); };
  if (ped.previa) return recusa(ped.previa, Texto(ped.previa));
  if (!Validar(msg, "consCad_v2.00.xsd").empty()) return recusa(215, Texto(215));
  std::lock_guard lock(mutex_);
  if (const Regra<ConsultaCadastroLida>* r = PrimeiraRecusa(RegrasCadastro(), q, Circ(ped))) return recusa(r->cStat, r->texto);
  // The party as the latest document held names it.
  const std::string tipo = !q.ie.empty() ? "IE" : !q.cnpj.empty() ? "CNPJ" : "CPF";
  const std::string valor = !q.ie.empty() ? q.ie : !q.cnpj.empty() ? q.cnpj : q.cpf;
  bool emitente = false;
  // The lines below read d directly, so they count on RegrasCadastro having refused, through
  // c.contribuinte, a party that no document names. Both go through Contribuinte under the same
  // lock, so they see the same documents.
  const DocumentoGuardado* d = Contribuinte(tipo, valor, q.uf, &emitente);
  // emitente says which side of the document matched, and all three values must come from that
  // side; the other one describes a different company.
  const std::string ie = emitente ? d->emitIE : d->destIE, doc = emitente ? d->emitCNPJ : d->destDoc;
  const std::string nome = emitente ? d->emitNome : d->destNome;
  std::string cad = "<infCad>";
  cad += ie.empty() || ie == "ISENTO" ? "<IE>ISENTO</IE>" : "<IE>" + ie + "</IE>";
  cad += doc.size() == 14 ? "<CNPJ>" + doc + "</CNPJ>" : "<CPF>" + doc + "</CPF>";
  cad += "<UF>" + q.uf + "</UF><cSit>1</cSit><indCredNFe>1</indCredNFe><indCredCTe>4</indCredCTe><xNome>" +
         platform::xml::escapeText(nome.empty() ? std::string("CONTRIBUINTE") : nome) + "</xNome></infCad>";
  return Ret("retConsCad", "2.00", cabecalho(111, "Consulta cadastro com uma ocorrência") + cad + "</infCons>");
}

std::string SimuladorSefaz::Distribuicao(const Pedido& ped) {
  const std::string& msg = ped.msg;
  DistribuicaoLida q{Campo(msg, "tpAmb"), Campo(msg, "cUFAutor"), Campo(msg, "CNPJ"), Campo(msg, "CPF"),
                     Campo(Elemento(msg, "distNSU"), "ultNSU"), Campo(Elemento(msg, "consNSU"), "NSU"),
                     Campo(Elemento(msg, "consChNFe"), "chNFe")};
  const std::string interessado = !q.cnpj.empty() ? q.cnpj : q.cpf;
  auto resposta = [&](int cStat, const std::string& texto, long long ult, long long max, const std::string& docs) {
    char u[32], m[32];
    std::snprintf(u, sizeof u, "%015lld", ult);
    std::snprintf(m, sizeof m, "%015lld", max);
    return Ret("retDistDFeInt", "1.01", "<tpAmb>" + ped.tpAmbServico + "</tpAmb><verAplic>SIMULADOR-1.0</verAplic><cStat>" +
                                            std::to_string(cStat) + "</cStat><xMotivo>" + platform::xml::escapeText(texto) +
                                            "</xMotivo><dhResp>" + ped.Agora() + "</dhResp><ultNSU>" + u + "</ultNSU><maxNSU>" +
                                            m + "</maxNSU>" + (docs.empty() ? std::string() : "<loteDistDFeInt>" + docs + "</loteDistDFeInt>"));
  };
  if (ped.previa) return resposta(ped.previa, Texto(ped.previa), 0, 0, "");
  if (!Validar(msg, "distDFeInt_v1.01.xsd").empty()) return resposta(215, Texto(215), 0, 0, "");
  std::lock_guard lock(mutex_);
  // The documents that name the party asked about as recipient, numbered by NSU in the order they were held.
  std::vector<const DocumentoGuardado*> seus;
  for (const auto& [chave, d] : documentos_)
    if (autorizadas_.count(chave) && !interessado.empty() && d.destDoc == interessado) seus.push_back(&d);
  // An NSU is simply the position in this list plus one. Protocol numbers grow with each
  // authorisation, so new documents join at the end and the numbers already given to a recipient
  // stay the same.
  std::sort(seus.begin(), seus.end(), [](const DocumentoGuardado* a, const DocumentoGuardado* b) { return a->nProt < b->nProt; });
  const long long maior = static_cast<long long>(seus.size());
  Circunstancias c = Circ(ped);
  // Must be set before the rules run, since only this service knows the highest NSU of the party
  // asked about; Circ does not fill it.
  c.maiorNSU = maior;
  if (const Regra<DistribuicaoLida>* r = PrimeiraRecusa(RegrasDistribuicao(), q, c)) return resposta(r->cStat, r->texto, 0, maior, "");
  long long de = 0, ate = maior;
  // The range is half open and counts from 0. With three documents, ultNSU 1 gives de 1 and ate 3,
  // hence NSU 2 and 3; a query for NSU 2 gives de 1 and ate 2, hence NSU 2 alone. A query by key
  // keeps the full range.
  if (!q.ultNSU.empty()) de = std::stoll(q.ultNSU);
  else if (!q.nsu.empty()) de = std::stoll(q.nsu) - 1, ate = std::min(maior, std::stoll(q.nsu));
  std::string docs;
  long long ultimo = de;
  // An answer covers at most 50 positions. With 120 documents and ultNSU 0 it returns NSU 1 to 50
  // with maxNSU 120, and the client goes on by asking again from 50.
  for (long long i = de; i < ate && i < de + 50; ++i) {
    const DocumentoGuardado& d = *seus[static_cast<std::size_t>(i)];
    if (!q.chave.empty() && d.chave != q.chave) continue;
    const std::string res = "<resNFe versao=\"1.01\" xmlns=\"" + std::string(kNs) + "\"><chNFe>" + d.chave + "</chNFe><CNPJ>" +
                            d.emitCNPJ + "</CNPJ><xNome>" + platform::xml::escapeText(d.emitNome.empty() ? "EMITENTE" : d.emitNome) +
                            "</xNome><IE>" + (d.emitIE.empty() ? std::string("ISENTO") : d.emitIE) + "</IE><dhEmi>" +
                            (d.dhEmi.empty() ? d.dhRecbto : d.dhEmi) + "</dhEmi><tpNF>" + (d.tpNF.empty() ? "1" : d.tpNF) +
                            "</tpNF><vNF>" + (d.vNF.empty() ? std::string("0.00") : d.vNF) + "</vNF><digVal>" + d.digVal +
                            "</digVal><dhRecbto>" + d.dhRecbto + "</dhRecbto><nProt>" + d.nProt + "</nProt><cSitNFe>" +
                            (d.cancelado ? "3" : "1") + "</cSitNFe></resNFe>";
    char n[32];
    std::snprintf(n, sizeof n, "%015lld", i + 1);
    docs += std::string("<docZip NSU=\"") + n + "\" schema=\"resNFe_v1.01.xsd\">" +
            platform::cert::base64Encode(CompactarGzip(res)) + "</docZip>";
    ultimo = i + 1;
  }
  // Also reached when the client is already up to date: the loop does not run, ultimo keeps the
  // value the client sent, and it can ask from there next time.
  if (docs.empty()) return resposta(137, "Nenhum documento localizado", ultimo, maior, "");
  return resposta(138, "Documento(s) localizado(s)", ultimo, maior, docs);
}

std::string SimuladorSefaz::Csc(const Pedido& ped) {
  // The codes of a query; a new code on request (the CSC schema is not in the package).
  const std::string op = Campo(ped.msg, "indOp");
  // The answer depends on indOp alone and touches no shared state, which is why no lock is taken.
  // Operation 3 returns no code data. The pairs are fixed and do not come from csc_, so SetCSC has
  // no effect on them.
  const std::string dados = op == "3" ? std::string() : "<dadosCsc><idCsc>000001</idCsc><codigoCsc>CSCSIMULADOR00000001</codigoCsc></dadosCsc>";
  return Ret("retAdmCscNFCe", "1.00", "<tpAmb>" + ped.tpAmbServico + "</tpAmb><indOp>" + platform::xml::escapeText(op) +
                                          "</indOp><cStat>" + (op == "1" ? "150" : op == "2" ? "151" : "152") +
                                          "</cStat><xMotivo>Processado</xMotivo>" + dados);
}

}  // namespace fiscal::dfe::testing
